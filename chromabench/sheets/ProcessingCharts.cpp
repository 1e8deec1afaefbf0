#include "ProcessingCharts.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

using namespace processing;

namespace processing {

std::vector<QPointF> LuminancePoints(std::span<const ColourMeasurement> colours,
                                     const LuminanceFit &fit, int channel)
{
    std::vector<QPointF> points;
    for (const ColourMeasurement &c : colours) {
        const ColourResults r = ProcessColour(c);
        const auto &value = c.rgb[std::size_t(channel)];
        if (!r.luminance || !value || *value == 0 || !(c.rgb[0] && c.rgb[1] && c.rgb[2]))
            continue;
        double level = *r.luminance;
        bool known = true;
        for (std::size_t other = 0; other < 3; ++other) {
            if (int(other) == channel || *c.rgb[other] == 0)
                continue;
            if (!fit.slopes[other])
                known = false;
            else
                level -= *fit.slopes[other] * *c.rgb[other];
        }
        if (known)
            points.emplace_back(*value, level);
    }
    return points;
}

QList<QPointF> PlottedPoints(std::span<const QPointF> points)
{
    // Every k-th point, k the smallest that keeps the plot within its limit; the scale
    // still comes from all of them.
    const std::size_t step = (points.size() + MaxPlottedPoints - 1) / MaxPlottedPoints;
    QList<QPointF> shown;
    shown.reserve(qsizetype(std::min(points.size(), MaxPlottedPoints)));
    for (std::size_t i = 0; i < points.size(); i += std::max<std::size_t>(step, 1))
        shown.append(points[i]);
    return shown;
}

std::vector<QPointF> AmplitudePoints(std::span<const ColourMeasurement> colours)
{
    std::vector<QPointF> points;
    for (const ColourMeasurement &c : colours) {
        const ColourResults r = ProcessColour(c);
        if (r.computedAmplitude && r.measuredAmplitude)
            points.emplace_back(*r.computedAmplitude, *r.measuredAmplitude);
    }
    return points;
}

} // namespace processing

namespace {

const QColor ChannelColours[3] = {QColor(210, 30, 30), QColor(20, 150, 40), QColor(30, 60, 220)};
const QString ChannelNames[3] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};

QChartView *NewView(const QString &title, const QString &xTitle, const QString &yTitle,
                    QWidget *parent)
{
    auto *chart = new QChart;
    // The view sizes the chart whenever it is laid out or drawn. Sized while it
    // is still empty, the chart is not resized again when its scene first
    // polishes it, which would lay the whole chart out in the first pass of the
    // event loop, shown or not. Measured in the colour lab, whose processing
    // window is made with its tools: 175.2 M instructions of the main thread
    // to 10 s after the first paint with this, 190.7 M without (-8 %).
    chart->resize(360, 260);
    chart->setTitle(title);
    // The axes' numbers with the user's decimal separator.
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *x = new QValueAxis;
    x->setTitleText(xTitle);
    x->setLabelFormat(QStringLiteral("%.3g"));
    auto *y = new QValueAxis;
    y->setTitleText(yTitle);
    y->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    auto *view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(360, 260);
    return view;
}

void Attach(QChart *chart, QAbstractSeries *series)
{
    chart->addSeries(series);
    for (QAbstractAxis *axis : chart->axes())
        series->attachAxis(axis);
}

QValueAxis *Axis(QChart *chart, Qt::Orientation o)
{
    return static_cast<QValueAxis *>(chart->axes(o).front());
}

// Before anything is measured the axes show the levels a measurement can
// reach: white's luminance, and the largest chrominance amplitude of the bars.
constexpr double EmptyLuminanceTop = 0.7;
constexpr double EmptyAmplitudeTop = 0.5;

// An axis from 0 to a round value above `top`, or above `emptyTop` while no
// point is there (an axis from 0 to 0 reads "0.00" at every tick).
void Range(QValueAxis *axis, double top, double emptyTop)
{
    axis->setRange(0, (top > 0 ? top : emptyTop) * 1.05);
    axis->applyNiceNumbers();
}

} // namespace

ProcessingCharts::ProcessingCharts(QWidget *parent) : QWidget(parent)
{
    LuminanceView =
        NewView(QStringLiteral("Уровень яркости EY от R, G, B: точки — измерения, прямые — МНК"),
                QStringLiteral("значение составляющей, 0…255"), QStringLiteral("EY, В"), this);
    AmplitudeView =
        NewView(QStringLiteral("Амплитуда сигнала цветности: измеренная и рассчитанная"),
                QStringLiteral("EC рассчитанная, В"), QStringLiteral("EC измеренная, В"), this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LuminanceView, 1);
    layout->addWidget(AmplitudeView, 1);
    for (QChartView *view : {LuminanceView, AmplitudeView}) {
        view->chart()->installEventFilter(this);
        view->chart()->legend()->installEventFilter(this);
    }
}

bool ProcessingCharts::eventFilter(QObject *watched, QEvent *event)
{
    if (!held_ || event->type() != QEvent::LayoutRequest)
        return false;
    for (QChartView *view : {LuminanceView, AmplitudeView})
        if (watched == view->chart() || watched == view->chart()->legend())
            return true;
    return false;
}

void ProcessingCharts::showEvent(QShowEvent *event)
{
    LayOut();
    QWidget::showEvent(event);
}

void ProcessingCharts::LayOut()
{
    if (!held_)
        return;
    held_ = false;
    for (QChartView *view : {LuminanceView, AmplitudeView}) {
        // The legend first: the chart's layout takes the legend's size.
        for (QObject *item : {static_cast<QObject *>(view->chart()->legend()),
                              static_cast<QObject *>(view->chart())}) {
            item->removeEventFilter(this);
            QEvent request(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(item, &request);
        }
    }
}

void ProcessingCharts::Show(std::span<const ColourMeasurement> colours, const LuminanceFit &fit)
{
    QChart *lum = LuminanceView->chart();
    lum->removeAllSeries();
    double top = 0;
    for (int ch = 0; ch < 3; ++ch) {
        auto *points = new QScatterSeries;
        points->setName(ChannelNames[ch]);
        points->setColor(ChannelColours[ch]);
        points->setBorderColor(ChannelColours[ch].darker());
        points->setMarkerSize(9);
        const std::vector<QPointF> all = LuminancePoints(colours, fit, ch);
        for (const QPointF &p : all)
            top = std::max(top, p.y());
        points->replace(PlottedPoints(all));
        Attach(lum, points);
        if (const auto &slope = fit.slopes[std::size_t(ch)]) {
            auto *line = new QLineSeries;
            line->setPen(QPen(ChannelColours[ch], 1.5));
            line->append(0, 0);
            line->append(FullScale, *slope * FullScale);
            top = std::max(top, *slope * FullScale);
            Attach(lum, line);
            // The channel's points name its colour in the legend; the line needs no entry.
            for (QLegendMarker *marker : lum->legend()->markers(line))
                marker->setVisible(false);
        }
    }
    QValueAxis *values = Axis(lum, Qt::Horizontal);
    values->setRange(0, FullScale);
    values->setTickType(QValueAxis::TicksDynamic);
    values->setTickAnchor(0);
    values->setTickInterval(50);
    Range(Axis(lum, Qt::Vertical), top, EmptyLuminanceTop);

    QChart *amp = AmplitudeView->chart();
    amp->removeAllSeries();
    auto *points = new QScatterSeries;
    points->setName(QStringLiteral("цвета таблицы"));
    points->setColor(QColor(120, 60, 160));
    points->setMarkerSize(9);
    double most = 0;
    const std::vector<QPointF> all = AmplitudePoints(colours);
    for (const QPointF &p : all)
        most = std::max({most, p.x(), p.y()});
    points->replace(PlottedPoints(all));
    Attach(amp, points);
    auto *equal = new QLineSeries;
    equal->setName(QStringLiteral("измеренная = рассчитанная"));
    equal->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    const double end = (most > 0 ? most : EmptyAmplitudeTop) * 1.05;
    equal->append(0, 0);
    equal->append(end, end);
    Attach(amp, equal);
    Range(Axis(amp, Qt::Horizontal), most, EmptyAmplitudeTop);
    Range(Axis(amp, Qt::Vertical), most, EmptyAmplitudeTop);
}
