/*
 * Builds the luminance sheet's part of a report and writes the processing window's own report from
 * it. LuminanceSection gathers the table, the share lines and the figures from the model and the
 * charts, and WriteProcessingReport wraps that section in a titled document and hands it to the
 * writer. The numbers come from the model as it stands, so nothing is recomputed here. The charts
 * go in as pictures of their widgets, while the trace goes in as a function that draws it.
 */
#include "ProcessingReport.h"

#include "Decimals.h"
#include "ProcessingCharts.h"
#include "ProcessingModel.h"
#include "ReportCharts.h"
#include "ReportWriter.h"

#include <QChartView>
#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace processing;

namespace {

// The two charts side by side, the trace across the text (page units).
constexpr double HalfWidth = 351;
// Two half widths take 702 of these 714 units, so 12 are left over between or beside the charts.
constexpr QSizeF TraceSize(714, 340);

// The sheet as the window shows it: a row a quantity, a column a colour.
workbook::report::Table SheetTable(const ProcessingModel &model)
{
    // The cells are the model's display texts, so the report repeats its rounding and dashes. With
    // twelve colours the header and each of the ten rows hold 13 cells, the first being the row's
    // name.
    workbook::report::Table t;
    t.keys = 1;
    t.headers << QStringLiteral("Цвет");
    for (int c = 0; c < model.columnCount(); ++c)
        t.headers << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int row = 0; row < ProcessingModel::RowCount; ++row) {
        QStringList cells{model.headerData(row, Qt::Vertical, Qt::DisplayRole).toString()};
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.data(model.index(row, c), Qt::DisplayRole).toString();
        t.rows.push_back(std::move(cells));
    }
    return t;
}

// Resizes the view itself when it is hidden or too narrow, so its size on the screen can change.
// The picture's proportions are kept: one of 560 by 370 comes out 351 wide and about 232 high.
workbook::report::Figure ChartFigure(QChartView *view)
{
    // Wide enough for the chart's title whole.
    if (!view->isVisible() || view->width() < 300)
        view->resize(560, 370);
    const QImage picture = workbook::report::ViewPicture(view);
    const QSizeF size = picture.deviceIndependentSize();
    return {picture, {}, QSizeF(HalfWidth, HalfWidth * size.height() / size.width()), {}};
}

void DrawTrace(QPainter &p, const QRectF &place, const ReportTrace &trace)
{
    // The margins hold the labels: 40 on the left for the volts, 30 below for the microseconds (2
    // to 14 under the box) and the caption (14 to 28 under it).
    const QRectF box = place.adjusted(40, 4, -10, -30);
    constexpr double low = -0.4, high = 1.3, lineUs = 64;
    // Maps time and level to page units, with y growing downwards. In a place of 714 by 340 the
    // box is 664 by 306, so 32 µs lies 332 from its left edge and 0 V lies 0.4 / 1.7 * 306 = 72
    // above its bottom.
    const auto at = [&box](double us, double volts) {
        return QPointF(box.left() + us / lineUs * box.width(),
                       box.bottom() - (volts - low) / (high - low) * box.height());
    };
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 6));
    for (int us = 0; us <= 64; us += 8) {
        p.setPen(QColor(210, 210, 210));
        p.drawLine(at(us, low), at(us, high));
        p.setPen(Qt::black);
        p.drawText(QRectF(at(us, low) + QPointF(-15, 2), QSizeF(30, 12)), Qt::AlignCenter,
                   QString::number(us));
    }
    // Counting in whole millivolts keeps the steps exact, so the zero line is found by a plain
    // comparison and drawn darker.
    for (int mv = -300; mv <= 1200; mv += 100) {
        p.setPen(mv == 0 ? QColor(120, 120, 120) : QColor(210, 210, 210));
        p.drawLine(at(0, mv / 1000.0), at(lineUs, mv / 1000.0));
        p.setPen(Qt::black);
        p.drawText(QRectF(at(0, mv / 1000.0) + QPointF(-38, -6), QSizeF(34, 12)),
                   Qt::AlignRight | Qt::AlignVCenter, QLocale().toString(mv / 1000.0, 'f', 1));
    }
    p.drawText(QRectF(box.left(), box.bottom() + 14, box.width(), 14), Qt::AlignCenter,
               QStringLiteral("время от начала строки, мкс; уровень, В над уровнем гашения"));
    QPainterPath path;
    // The first sample only places the pen; a line to it would start from the path's default
    // origin, (0, 0).
    for (std::size_t i = 0; i < trace.samples.size(); ++i) {
        const QPointF point = at(trace.samples[i].timeUs, trace.samples[i].volts);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    p.setPen(QPen(QColor(20, 110, 50), 1));
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPath(path);
}

} // namespace

QStringList ShareLines(const ProcessingModel &model)
{
    const LuminanceFit &fit = model.Fit();
    const QString names[] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    QStringList lines;
    for (std::size_t ch = 0; ch < 3; ++ch) {
        const auto &slope = fit.slopes[ch];
        const auto &share = fit.shares[ch];
        const QString standard = QLocale().toString(StandardShares[ch], 'f', 3);
        // The error is relative to the standard share and rounded to a tenth of a percent: 0.305
        // against 0.299 gives 0.006 / 0.299 * 1000 = 20.07, rounded to 20, so 2.0 %. A difference
        // of -0.0001 rounds to minus zero, which adding 0.0 turns into plain zero.
        const std::optional<double> difference =
            share ? std::optional(*share - StandardShares[ch]) : std::nullopt;
        // Rounded first: a difference a little below zero is an error of 0,0 %, not -0,0 %.
        const double percent =
            difference ? std::round(*difference / StandardShares[ch] * 1000) / 10 + 0.0 : 0;
        const QString error =
            difference ? QLocale().toString(percent, 'f', 1) : QStringLiteral("—");
        // All six texts go in by one arg call, and the lone percent sign after %5 stays as it is
        // because no digit follows it. The slope is in volts per unit, hence the factor 1000 for
        // millivolts.
        lines << QStringLiteral("c%1 = %2 (стандарт %3, разница %4), ошибка %5 %; наклон s%1 = "
                                "%6 мВ на единицу")
                     .arg(names[ch], SheetNumber(share), standard, SheetNumber(difference), error,
                          slope ? QLocale().toString(*slope * 1000, 'f', 4) : QStringLiteral("—"));
    }
    return lines;
}

workbook::report::Section LuminanceSection(const ReportContent &content)
{
    workbook::report::Section s;
    s.notes << QStringLiteral("Сигналы яркости и цветности: уровни сигнала цветов, заданных R, G, "
                              "B (цветов: %1).")
                   .arg(content.model->columnCount());
    s.table = SheetTable(*content.model);
    s.resultsTitle = QStringLiteral("Коэффициенты яркости %1 (МНК через начало координат: EY = "
                                    "sR·R + sG·G + sB·B; c = s / (sR + sG + sB))")
                         .arg(OverColours(content.model->Fit().colours));
    s.resultLines = ShareLines(*content.model);
    // The charts are laid out before their pictures are taken, since ChartFigure copies what the
    // views show at that moment.
    content.charts->LayOut();
    s.figures.push_back(ChartFigure(content.charts->LuminanceView));
    s.figures.push_back(ChartFigure(content.charts->AmplitudeView));
    if (!content.trace.samples.empty()) {
        // The drawing function holds its own copy of the trace, so it can still run after the
        // caller's content is gone. An empty trace adds no figure.
        const ReportTrace trace = content.trace;
        s.figures.push_back(
            {{},
             [trace](QPainter &p, const QRectF &place) { DrawTrace(p, place, trace); },
             TraceSize,
             trace.title});
    }
    return s;
}

void WriteProcessingReport(const QString &fileName, const ReportContent &content)
{
    workbook::report::Document d;
    d.title = QStringLiteral("Обработка результатов измерений");
    d.subtitle =
        workbook::ShownLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    workbook::report::Section s = LuminanceSection(content);
    // LuminanceSection leaves the title unset, so whoever places the section in a document names
    // it.
    s.title = QStringLiteral("Сигнал яркости");
    d.sections.push_back(std::move(s));
    workbook::report::WriteReport(fileName, d);
}
