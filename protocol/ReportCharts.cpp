#include "ReportCharts.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QPainter>

namespace workbook::report {

QImage ViewPicture(QChartView *view)
{
    // A view never shown holds back its resize until it is drawn, and the chart takes its size
    // from that resize: drawn once, the view is the size it was given, and the chart places
    // its axes and points in the posted events that follow (drawn at once, it was empty or
    // had its axes unplaced). The same events follow a change of the series: a report written
    // right after a change (a table just opened) needs them done.
    view->grab(QRect(0, 0, 1, 1));
    QCoreApplication::sendPostedEvents();
    // Into a picture at twice the page's resolution, then placed: the chart drawn straight
    // onto the PDF's painter lost its axes and scale.
    const QSize size = view->size();
    QImage picture(size * 2, QImage::Format_RGB32);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::white);
    QPainter onPicture(&picture);
    onPicture.setRenderHint(QPainter::Antialiasing);
    // On the page's white, not the window's grey round the chart.
    const QBrush background = view->backgroundBrush();
    view->setBackgroundBrush(Qt::white);
    static_cast<QWidget *>(view)->render(&onPicture, QPoint(), QRegion(), QWidget::DrawChildren);
    view->setBackgroundBrush(background);
    return picture;
}

QImage ChartPicture(QChart *chart, QSize size)
{
    // Made with the chart, which it then owns and deletes: a view made empty makes a chart of
    // its own, and setChart() lets that one go without deleting it.
    QChartView view(chart);
    view.setFrameShape(QFrame::NoFrame);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(size);
    return ViewPicture(&view);
}

} // namespace workbook::report
