#pragma once

// The two plots of the processing window: the luminance level against the value of each
// channel with the fitted lines, and the measured against the computed chrominance amplitude
// with the line where they are equal.

#include "ProcessingMaths.h"

#include <QList>
#include <QPointF>
#include <QWidget>

#include <span>
#include <vector>

class QChart;
class QChartView;

namespace processing {

// The points of channel `channel` on the luminance plot: for every usable colour that carries
// the channel, its value against its luminance level less what the other channels add by
// their fitted slopes (for a colour of one channel alone, its luminance level itself).
std::vector<QPointF> LuminancePoints(std::span<const ColourMeasurement> colours,
                                     const LuminanceFit &fit, int channel);
// A plot draws at most this many points of a series: a sheet of ten thousand colours is
// drawn as fast as one of a thousand (a scatter series draws each point as an item of its own).
constexpr std::size_t MaxPlottedPoints = 1000;
// The points a plot draws: all of them, or evenly spaced ones within the limit.
QList<QPointF> PlottedPoints(std::span<const QPointF> points);

// (computed, measured) amplitude of every colour that has both.
std::vector<QPointF> AmplitudePoints(std::span<const ColourMeasurement> colours);

} // namespace processing

class ProcessingCharts : public QWidget
{
    Q_OBJECT
public:
    explicit ProcessingCharts(QWidget *parent = nullptr);

    // Shows what `colours` and `fit` give.
    void Show(std::span<const processing::ColourMeasurement> colours,
              const processing::LuminanceFit &fit);

    // Lays both charts out now if that was held back: the report draws them
    // from a window that may never have been shown.
    void LayOut();

    QChartView *LuminanceView;
    QChartView *AmplitudeView;

protected:
    // Until the charts are first shown or drawn, their layout requests are
    // held: a chart that nobody sees is laid out once, when it is wanted,
    // not at program start after every change of the sheet.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool held_ = true;
};
