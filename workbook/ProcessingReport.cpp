/*
 * Lays the measurement results out on A4 pages and writes them to disk as a PDF.
 * WriteProcessingReport drives it and hands one vertical position, y, from block to block:
 * DrawLine and DrawTable return the place below what they drew, and Room swaps y for the top of a
 * new page when the next block would not fit. Room therefore has to be asked before a block is
 * drawn, with a height that covers it. The document is built in memory first, and the file is
 * written only once it is complete.
 */
#include "ProcessingReport.h"

#include "ProcessingCharts.h"
#include "ProcessingModel.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QChartView>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>

using namespace processing;

namespace {

// Page units: 96 per inch, an A4 page of 794 x 1123 with 40 of margin.
constexpr int Dpi = 96;
constexpr int Margin = 40;
constexpr int PageWidth = 794 - 2 * Margin;
constexpr int PageHeight = 1123;
// Colours per block of the table: more go to the next block.
constexpr int ColumnsPerBlock = 12;

// The wrapped text is measured first and drawn in the rectangle found, so a long text takes as
// many lines as it needs and the returned y lies below the last of them. No room is asked for
// here: that is up to the caller.
int DrawLine(QPainter &p, int y, const QString &text, int pointSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"), pointSize);
    font.setBold(bold);
    p.setFont(font);
    const QRect r = p.boundingRect(QRect(Margin, y, PageWidth, 1000), Qt::TextWordWrap, text);
    p.drawText(r, Qt::TextWordWrap, text);
    return r.bottom() + 6;
}

// Starts a new page when `height` more does not fit below `y`; returns where to go on.
int Room(QPdfWriter &pdf, int y, int height)
{
    // The lowest usable y is 1123 - 40 = 1083: a block of 290 stays on the page at y = 793 and
    // goes to a new one from y = 794.
    if (y + height <= PageHeight - Margin)
        return y;
    pdf.newPage();
    return Margin;
}

// The sheet in blocks of twelve colours, each block whole on a page.
int DrawTable(QPdfWriter &pdf, QPainter &p, int y, const ProcessingModel &model)
{
    QFont font(QStringLiteral("DejaVu Sans"), 6);
    p.setFont(font);
    const int rowHeight = 15, nameWidth = 150;
    // (714 - 150) / 12 = 47 with nothing left over, so a full block spans the page width. Other
    // margins or block sizes may leave a remainder, and the table then ends short of the right
    // margin.
    const int cell = (PageWidth - nameWidth) / ColumnsPerBlock;
    // With no colours the max still gives one pass, which draws the column of names alone. With 30
    // colours the passes start at 0, 12 and 24, and the last stops at 30.
    for (int first = 0; first < std::max(1, model.columnCount()); first += ColumnsPerBlock) {
        const int last = std::min(model.columnCount(), first + ColumnsPerBlock);
        // One row more than the model has: row 0 holds the colours' headings, which is why the
        // model is asked for row - 1 below.
        const int rows = ProcessingModel::RowCount + 1;
        y = Room(pdf, y, rows * rowHeight);
        p.setFont(font);
        for (int row = 0; row < rows; ++row) {
            const int top = y + row * rowHeight;
            const QRect name(Margin, top, nameWidth, rowHeight);
            p.setPen(QColor(170, 170, 170));
            p.drawRect(name);
            p.setPen(Qt::black);
            if (row > 0)
                p.drawText(name.adjusted(3, 0, -2, 0), Qt::AlignVCenter,
                           model.headerData(row - 1, Qt::Vertical, Qt::DisplayRole).toString());
            for (int c = first; c < last; ++c) {
                const QRect r(Margin + nameWidth + (c - first) * cell, top, cell, rowHeight);
                p.setPen(QColor(170, 170, 170));
                p.drawRect(r);
                p.setPen(Qt::black);
                const QString text =
                    row == 0 ? model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()
                             : model.data(model.index(row - 1, c), Qt::DisplayRole).toString();
                p.drawText(r.adjusted(2, 0, -3, 0), Qt::AlignVCenter | Qt::AlignRight, text);
            }
        }
        y += rows * rowHeight + 10;
    }
    return y;
}

// A chart rendered into `target`, at the size of its view (at least a readable one).
void DrawChart(QPainter &p, QChartView *view, const QRect &target)
{
    // A hidden or narrow view gets a fixed size, so the plot stays readable whatever state the
    // window is in. This resizes the view itself, not a copy.
    if (!view->isVisible() || view->width() < 300)
        view->resize(480, 330);
    // The chart places its axes and points in posted events after a change of its series: a
    // report written right after a change (a table just opened) needs them done.
    QCoreApplication::sendPostedEvents();
    // Drawn into a picture at twice the screen's resolution, then placed: the chart's scene
    // drawn straight onto the PDF's painter lost its axes and scale.
    QImage picture(view->viewport()->size() * 2, QImage::Format_RGB32);
    // With this ratio the painter works in the view's own units, so a target of one viewport in
    // render fills the doubled picture.
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::white);
    {
        // The inner block ends this painter before the picture is drawn from.
        QPainter onPicture(&picture);
        onPicture.setRenderHint(QPainter::Antialiasing);
        view->render(&onPicture, QRectF(QPointF(0, 0), QSizeF(view->viewport()->size())),
                     view->viewport()->rect());
    }
    // The tighter side decides: a viewport of 480 x 330 in a target of 352 x 280 becomes 352 x
    // 242, set at the target's top left.
    const QSizeF size = QSizeF(view->viewport()->size()).scaled(target.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(QPointF(target.topLeft()), size), picture);
}

// Needs some 350 free below y, which the caller secures through Room: the box takes 300, the title
// and the captions the rest.
void DrawTrace(QPainter &p, int y, const ReportTrace &trace)
{
    y = DrawLine(p, y, trace.title, 10, true);
    const QRect box(Margin + 40, y, PageWidth - 50, 300);
    constexpr double low = -0.4, high = 1.3, lineUs = 64;
    // Levels grow upwards while y grows downwards, hence the subtraction from the bottom. 32 µs
    // falls in the middle of the box, and 0 V lies 0.4 / 1.7 of its height, about 71, above the
    // bottom.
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
    // Counted in whole millivolts, so the zero line is met exactly and gets its darker pen; adding
    // up steps of 0.1 V in a double could miss it.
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
    for (std::size_t i = 0; i < trace.samples.size(); ++i) {
        const QPointF point = at(trace.samples[i].timeUs, trace.samples[i].volts);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    p.setPen(QPen(QColor(20, 110, 50), 1));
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
        // There is a difference only where the fit gave a share; without one, subtracting would
        // read an empty optional.
        const std::optional<double> difference =
            share ? std::optional(*share - StandardShares[ch]) : std::nullopt;
        // The five values go into one arg call, which fills the places in a single pass and does
        // not search the inserted text for further places. The slope is multiplied by 1000 to be
        // shown in millivolts: 0.25 gives 250.
        lines << QStringLiteral("c%1 = %2 (стандарт %3, разница %4); наклон s%1 = %5 мВ на "
                                "единицу")
                     .arg(names[ch], SheetNumber(share), standard, SheetNumber(difference),
                          slope ? QLocale().toString(*slope * 1000, 'f', 4) : QStringLiteral("—"));
    }
    return lines;
}

// The model and the charts must be set, as both are used without a check; a trace with no samples
// is left out.
void WriteProcessingReport(const QString &fileName, const ReportContent &content)
{
    // At the end of the inner block the painter, the writer and the buffer are destroyed in that
    // order, which completes the PDF in `bytes`. Writing the file any earlier could store a
    // cut-off document.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(Dpi);
        pdf.setTitle(QStringLiteral("Обработка результатов измерений"));
        pdf.setCreator(QStringLiteral("chromabench"));
        // The painter starts the first page, so the page setup comes before it; the layout
        // constants hold only for that size, zero writer margins and 96 per inch.
        QPainter p(&pdf);
        int y = Margin;
        y = DrawLine(p, y, QStringLiteral("Обработка результатов измерений"), 14, true);
        y = DrawLine(p, y,
                     QStringLiteral("Сигналы яркости и цветности: уровни сигнала цветов, заданных "
                                    "R, G, B. ") +
                         QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
                     8);
        y = DrawTable(pdf, p, y + 4, *content.model);
        // The coefficients' heading and lines stay together.
        y = Room(pdf, y, 110);
        y = DrawLine(p, y,
                     QStringLiteral("Коэффициенты яркости %1 (МНК через начало "
                                    "координат: EY = sR·R + sG·G + sB·B; c = s / (sR + sG + sB))")
                         .arg(OverColours(content.model->Fit().colours)),
                     9, true);
        for (const QString &line : ShareLines(*content.model))
            y = DrawLine(p, y, line, 9);
        const int chartHeight = 280;
        // 714 / 2 - 5 = 352 for each plot, with 10 between: they start at 40 and 402, and the
        // second ends at 754, the right margin.
        const int half = PageWidth / 2 - 5;
        y = Room(pdf, y, chartHeight + 10);
        content.charts->LayOut();
        DrawChart(p, content.charts->LuminanceView, QRect(Margin, y + 6, half, chartHeight));
        DrawChart(p, content.charts->AmplitudeView,
                  QRect(Margin + half + 10, y + 6, half, chartHeight));
        y += chartHeight + 20;
        if (!content.trace.samples.empty()) {
            // The trace with its title and scale takes some 350.
            y = Room(pdf, y, 350);
            DrawTrace(p, y, content.trace);
        }
    }
    workbook::WriteWholeFile(fileName, bytes);
}
