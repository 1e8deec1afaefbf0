#include "ProcessingReport.h"

#include "ProcessingCharts.h"
#include "ProcessingModel.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QChartView>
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

int DrawLine(QPainter &p, int y, const QString &text, int pointSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"), pointSize);
    font.setBold(bold);
    p.setFont(font);
    const QRect r = p.boundingRect(QRect(Margin, y, PageWidth, 1000), Qt::TextWordWrap, text);
    p.drawText(r, Qt::TextWordWrap, text);
    return r.bottom() + 6;
}

int DrawTable(QPainter &p, int y, const ProcessingModel &model)
{
    QFont font(QStringLiteral("DejaVu Sans"), 6);
    p.setFont(font);
    const int rowHeight = 15, nameWidth = 150;
    const int cell = (PageWidth - nameWidth) / ColumnsPerBlock;
    for (int first = 0; first < std::max(1, model.columnCount()); first += ColumnsPerBlock) {
        const int last = std::min(model.columnCount(), first + ColumnsPerBlock);
        const int rows = ProcessingModel::RowCount + 1;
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
    if (!view->isVisible() || view->width() < 300)
        view->resize(480, 330);
    view->render(&p, QRectF(target), view->viewport()->rect(), Qt::KeepAspectRatio);
}

void DrawTrace(QPainter &p, int y, const ReportTrace &trace)
{
    y = DrawLine(p, y, trace.title, 10, true);
    const QRect box(Margin + 40, y, PageWidth - 50, 300);
    constexpr double low = -0.4, high = 1.3, lineUs = 64;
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
        const std::optional<double> difference =
            share ? std::optional(*share - StandardShares[ch]) : std::nullopt;
        lines << QStringLiteral("c%1 = %2 (стандарт %3, разница %4); наклон s%1 = %5 мВ на "
                                "единицу")
                     .arg(names[ch], SheetNumber(share), standard, SheetNumber(difference),
                          slope ? QLocale().toString(*slope * 1000, 'f', 4) : QStringLiteral("—"));
    }
    return lines;
}

void WriteProcessingReport(const QString &fileName, const ReportContent &content)
{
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
        QPainter p(&pdf);
        int y = Margin;
        y = DrawLine(p, y, QStringLiteral("Обработка результатов измерений"), 14, true);
        y = DrawLine(p, y,
                     QStringLiteral("Сигналы яркости и цветности: уровни сигнала цветов, заданных "
                                    "R, G, B. ") +
                         QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
                     8);
        y = DrawTable(p, y + 4, *content.model);
        y = DrawLine(p, y,
                     QStringLiteral("Коэффициенты яркости по %1 цветам (МНК через начало "
                                    "координат: EY = sR·R + sG·G + sB·B; c = s / (sR + sG + sB))")
                         .arg(content.model->Fit().colours),
                     9, true);
        for (const QString &line : ShareLines(*content.model))
            y = DrawLine(p, y, line, 9);
        const int chartHeight = 280;
        const int half = PageWidth / 2 - 5;
        if (y + chartHeight > PageHeight - Margin) {
            pdf.newPage();
            y = Margin;
        }
        content.charts->LayOut();
        DrawChart(p, content.charts->LuminanceView, QRect(Margin, y + 6, half, chartHeight));
        DrawChart(p, content.charts->AmplitudeView,
                  QRect(Margin + half + 10, y + 6, half, chartHeight));
        y += chartHeight + 20;
        if (!content.trace.samples.empty()) {
            // The trace with its title and scale takes some 350.
            if (y + 350 > PageHeight - Margin) {
                pdf.newPage();
                y = Margin;
            }
            DrawTrace(p, y, content.trace);
        }
    }
    workbook::WriteWholeFile(fileName, bytes);
}
