#include "JudgementCharts.h"

#include "Decimals.h"
#include "JudgementFields.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

namespace workbook::judgement {

namespace {

QChart *NewJudgementChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setLocale(ShownLocale());
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// A value axis of whole numbers: `ticks` evenly spaced over its range, or with `ticks` 0 one tick
// every `interval` from 0.
QValueAxis *WholeAxis(const QString &title, double from, double to, int ticks, double interval = 0)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(from, to);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    if (ticks > 0) {
        axis->setTickCount(ticks);
    } else {
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        axis->setTickInterval(interval);
    }
    return axis;
}

// Attaches the axes to every series of the chart.
void AddAxes(QChart *chart, QValueAxis *x, QValueAxis *y)
{
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

QValueAxis *GradeAxis() { return WholeAxis(QStringLiteral("Средняя оценка"), 1, 5, 5); }

QChart *MotionChart(std::span<const Record *const> records)
{
    const auto curves = MotionCurves(MotionGradesOf(records));
    if (curves.empty())
        return nullptr;
    QChart *chart = NewJudgementChart(QStringLiteral("Заметность смены кадров"));
    for (const MotionCurve &c : curves) {
        auto *line = new QLineSeries;
        line->setName(QStringLiteral("Скорость %1").arg(c.speed));
        line->setPointsVisible(true);
        for (const CurvePoint &p : c.points)
            line->append(p.x, p.mean);
        chart->addSeries(line);
    }
    AddAxes(chart, WholeAxis(QStringLiteral("Частота смены кадров, Гц"), 0, 25, 6), GradeAxis());
    return chart;
}

QChart *ThresholdChart(std::span<const Record *const> records)
{
    const auto runs = FlickerRunsOf(records);
    if (runs.empty())
        return nullptr;
    QChart *chart = NewJudgementChart(QStringLiteral("Поиск порога заметности мерцаний 50 Гц"));
    auto *turns = new QScatterSeries;
    turns->setName(QStringLiteral("Повороты"));
    turns->setMarkerSize(8);
    int longest = 1;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        auto *line = new QLineSeries;
        line->setName(QStringLiteral("Серия %1 (%2)").arg(runs[r].number).arg(runs[r].vision));
        const auto trials = MarkReversals(runs[r].trials);
        for (std::size_t t = 0; t < trials.size(); ++t) {
            line->append(double(t + 1), trials[t].level);
            if (trials[t].reversal)
                turns->append(double(t + 1), trials[t].level);
        }
        longest = std::max(longest, int(trials.size()));
        chart->addSeries(line);
    }
    chart->addSeries(turns);
    // A name a run, one under the other on the right: in a row along the bottom the names of
    // more than a few runs were cut to "Сери...".
    chart->legend()->setAlignment(Qt::AlignRight);
    if (runs.size() > 8) {
        // A dozen runs and the turns in the report's plot, 340 high.
        QFont smaller = chart->legend()->font();
        smaller.setPointSizeF(smaller.pointSizeF() * 0.8);
        chart->legend()->setFont(smaller);
    }
    // A tick every trial for a short run: ticks every 5 from 0 left a run of fewer than five
    // trials an axis without a tick, which the chart does not place (its labels were lost).
    AddAxes(chart,
            WholeAxis(QStringLiteral("Проба"), 1, std::max(2, longest), 0, longest < 10 ? 1 : 5),
            WholeAxis(QStringLiteral("Уровень серого"), 0, 255, 0, 32));
    return chart;
}

QChart *StripeChart(std::span<const Record *const> records)
{
    const StripeTable table = StripeFlickerTable(StripeJudgementsOf(records));
    if (table.heights.empty())
        return nullptr;
    QChart *chart = NewJudgementChart(
        QStringLiteral("Наименьшая интенсивность, при которой видны мерцания на ТВ"));
    auto *set = new QBarSet(QStringLiteral("Интенсивность"));
    QStringList categories;
    for (std::size_t i = 0; i < table.heights.size(); ++i) {
        // A height whose flicker was never seen stands at 0: no bar.
        *set << (table.lowestSeen[i] ? *table.lowestSeen[i] : 0);
        categories << QStringLiteral("%1/%2")
                          .arg(table.heights[i].blackLines)
                          .arg(table.heights[i].greyLines);
    }
    auto *bars = new QBarSeries;
    bars->append(set);
    chart->addSeries(bars);
    auto *x = new QBarCategoryAxis;
    x->append(categories);
    x->setTitleText(QStringLiteral("Высота черных/серых полос, строк"));
    QValueAxis *y = WholeAxis(QStringLiteral("Интенсивность"), 0, 255, 0, 32);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
    chart->legend()->hide();
    return chart;
}

QChart *BandwidthChart(std::span<const Record *const> records)
{
    const auto curves = BandwidthCurves(BandwidthGradesOf(records));
    if (curves.empty())
        return nullptr;
    QChart *chart = NewJudgementChart(QStringLiteral("Качество изображения и граничная частота"));
    for (const BandwidthCurve &c : curves) {
        auto *line = new QLineSeries;
        line->setName(c.picture);
        line->setPointsVisible(true);
        for (const CurvePoint &p : c.points)
            line->append(p.x, p.mean);
        chart->addSeries(line);
    }
    AddAxes(chart, WholeAxis(QStringLiteral("Граничная частота, МГц"), 0, 6, 7), GradeAxis());
    return chart;
}

} // namespace

QChart *ChartOf(const Protocol &protocol, const QString &page)
{
    const std::vector<const Record *> records = protocol.Live(page);
    if (page == MotionPage)
        return MotionChart(records);
    if (page == Flicker50Page)
        return ThresholdChart(records);
    if (page == Flicker25Page)
        return StripeChart(records);
    if (page == BandwidthPage)
        return BandwidthChart(records);
    return nullptr;
}

} // namespace workbook::judgement
