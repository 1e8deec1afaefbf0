#pragma once

// The sheets' charts (Qt Charts) as pictures for the report. Apart from the report's writer: only
// what draws a chart links Qt Charts.

#include <QImage>
#include <QSize>

class QChart;
class QChartView;

namespace workbook::report {

// A chart drawn into a picture of `size` page units (at twice the resolution, for print). Takes
// the chart, which goes with the view drawing it.
QImage ChartPicture(QChart *chart, QSize size);
// The chart of a view as it shows it, at the view's size.
QImage ViewPicture(QChartView *view);

} // namespace workbook::report
