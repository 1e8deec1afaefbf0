/*
 * Assembles the printable report and draws its strip plots. GroupReport fills one section with the
 * table of protocols and another with a statistics line and a figure for each result that has
 * values. A figure holds a drawing function, not a picture, so DrawStrip runs when the document is
 * rendered and must find its rows still there. StatsText and DrawStrip each take their statistics
 * from StatsOf over the rows they are given.
 */
#include "GroupReport.h"

#include "Decimals.h"
#include "GroupCsv.h"
#include "GroupStats.h"

#include <QDir>
#include <QPainter>

#include <algorithm>

namespace tvgroup {

namespace {

QString Shown(double value) { return workbook::ShownNumber(value, {}); }

} // namespace

QString StatsText(std::span<const GroupRow> rows, std::size_t column)
{
    const ResultStats s = StatsOf(rows, column);
    if (s.count == 0)
        return QStringLiteral("нет значений");
    // The four numbers go in with a single call, which leaves %5 as the lowest place marker for
    // the count.
    return QStringLiteral("%1 ± %2 (%3 – %4), значений: %5")
        .arg(Shown(s.mean), Shown(s.deviation), Shown(s.min), Shown(s.max))
        .arg(s.count);
}

void DrawStrip(QPainter &painter, const QRectF &area, std::span<const GroupRow> rows,
               std::size_t column)
{
    const ResultStats stats = StatsOf(rows, column);
    const std::optional<double> standard = ResultColumns().at(column).standard;
    double low = stats.min, high = stats.max;
    // The standard value widens the axis so that its line is always inside the plot. With no
    // values the statistics' range is set aside and the axis closes on the standard alone.
    if (standard) {
        low = stats.count ? std::min(low, *standard) : *standard;
        high = stats.count ? std::max(high, *standard) : *standard;
    }
    // A single value, or equal ones, would give a range of zero and a division by zero in x(). A
    // lone value of 5 gets the range 4 to 6 instead.
    if (high - low < 1e-9) {
        low -= 1;
        high += 1;
    }
    // Five percent is added at each end so that the outermost dots do not sit on the border: a
    // range of 0 to 10 becomes -0.5 to 10.5, and 0 is drawn 0.5/11 of the width from the left.
    const double margin = (high - low) * 0.05;
    low -= margin;
    high += margin;
    // The 18 units taken off the bottom leave room for the two range labels under the axis.
    const QRectF plot = area.adjusted(8, 4, -8, -18);
    const auto x = [&](double v) { return plot.left() + (v - low) / (high - low) * plot.width(); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    painter.setFont(font);
    // The margin is added back here, and taken off for the right label, so the labels name the
    // range itself and not its padded ends.
    painter.drawText(QRectF(plot.left() - 8, plot.bottom() + 2, 80, 14), Qt::AlignLeft,
                     Shown(low + margin));
    painter.drawText(QRectF(plot.right() - 72, plot.bottom() + 2, 80, 14), Qt::AlignRight,
                     Shown(high - margin));
    if (standard) {
        painter.setPen(QPen(QColor(0, 140, 0), 2));
        painter.drawLine(QPointF(x(*standard), plot.top()), QPointF(x(*standard), plot.bottom()));
    }
    if (stats.count > 0) {
        painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        painter.drawLine(QPointF(x(stats.mean), plot.top()), QPointF(x(stats.mean), plot.bottom()));
    }
    // The dots spread down the strip in turn, so that equal values stay apart.
    int shown = 0;
    // The index i runs over all rows, empty ones included, because the far list refers to rows by
    // position; `shown` counts only the dots drawn.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::optional<double> &v = rows[i].results[column];
        if (!v)
            continue;
        const bool far = std::find(stats.far.begin(), stats.far.end(), i) != stats.far.end();
        // Five levels are used in turn. In an area 70 high the plot is 48 high, so the dots lie 5,
        // 14.5, 24, 33.5 and 43 below its top, and the sixth dot returns to the first level.
        const double y = plot.top() + 5 + (shown++ % 5) * (plot.height() - 10) / 4;
        painter.setPen(Qt::NoPen);
        painter.setBrush(far ? QColor(210, 0, 0) : QColor(30, 60, 160));
        painter.drawEllipse(QPointF(x(*v), y), 3, 3);
    }
    painter.restore();
}

workbook::report::Document GroupReport(std::span<const GroupRow> rows, const QString &folder)
{
    using namespace workbook::report;
    Document document;
    document.title = QStringLiteral("Сводка группы");
    document.subtitle = QDir::toNativeSeparators(folder);

    Section summary;
    summary.title = QStringLiteral("Протоколы");
    summary.table.headers << QStringLiteral("Студент") << QStringLiteral("Группа")
                          << QStringLiteral("Работа") << QStringLiteral("Дата")
                          << QStringLiteral("ПК") << QStringLiteral("Замечания")
                          << QStringLiteral("Оценка");
    summary.table.keys = 1;
    summary.table.wrapped = true;
    for (const GroupRow &row : rows)
        summary.table.rows.push_back({row.student, row.group, LabName(row.lab),
                                      row.started.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                                      row.pc, FlagsText(row), row.mark});
    document.sections.push_back(summary);

    Section group;
    group.title = QStringLiteral("Группа: результаты");
    group.notes << QStringLiteral("Среднее ± стандартное отклонение (наименьшее – наибольшее). "
                                  "На графиках: точка — студент, красная — дальше двух "
                                  "отклонений от среднего; зелёная линия — стандартное значение, "
                                  "пунктир — среднее группы.");
    // The span only borrows the caller's rows, while the figures are drawn after this function
    // returns; each drawing function therefore captures its own copy.
    const std::vector<GroupRow> kept(rows.begin(), rows.end());
    for (std::size_t c = 0; c < ResultColumns().size(); ++c) {
        const ResultColumn &column = ResultColumns()[c];
        // A result without values gets neither a line nor a figure, so a group that did only one
        // lab has no empty plots of the other.
        if (StatsOf(rows, c).count == 0)
            continue;
        group.results.push_back({column.title,
                                 StatsText(rows, c),
                                 column.standard ? Shown(*column.standard) : QString(),
                                 {}});
        group.figures.push_back(
            {{},
             [kept, c](QPainter &p, const QRectF &area) { DrawStrip(p, area, kept, c); },
             QSizeF(350, 70),
             column.title});
    }
    document.sections.push_back(group);
    return document;
}

} // namespace tvgroup
