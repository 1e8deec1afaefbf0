#include "ChromaticityReport.h"

#include "Decimals.h"
#include "ProtocolReport.h"

#include <QLocale>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

// Up to so many points carry their record's number on the diagram: more would cover it.
constexpr std::size_t NumberedPoints = 40;

// The page's diagram without its picture: the triangle of the primaries on white.
QImage PlainDiagram()
{
    QImage image(DiagramWidth, DiagramHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF triangle;
    for (const Chromaticity &c : {PrimaryR, PrimaryG, PrimaryB}) {
        const DiagramPixel at = PixelFromChromaticity(c);
        triangle << QPointF(at.X, at.Y);
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawPolygon(triangle);
    const DiagramPixel origin = PixelFromChromaticity({0, 0});
    p.drawLine(origin.X, origin.Y, DiagramWidth - 4, origin.Y);
    p.drawLine(origin.X, origin.Y, origin.X, 4);
    return image;
}

} // namespace

QImage DiagramWithPoints(const QImage &diagram, std::span<const DiagramPoint> points, int scale)
{
    const QImage base =
        diagram.isNull() ? PlainDiagram() : diagram.copy(0, 0, DiagramWidth, DiagramHeight);
    QImage image = base.convertToFormat(QImage::Format_RGB32)
                       .scaled(base.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(7 * scale);
    p.setFont(font);
    for (const DiagramPoint &d : points) {
        const DiagramPixel at = PixelFromChromaticity(d.point);
        // The centre of the pixel the page marks.
        const QPointF centre((at.X + 0.5) * scale, (at.Y + 0.5) * scale);
        p.setPen(QPen(Qt::black, scale * 0.75));
        p.setBrush(d.colour);
        p.drawEllipse(centre, 3.0 * scale, 3.0 * scale);
        if (points.size() <= NumberedPoints) {
            p.setPen(Qt::black);
            p.drawText(centre + QPointF(4 * scale, -3 * scale), QString::number(d.id));
        }
    }
    return image;
}

QString ErrorPercent(double found, double expected)
{
    if (expected == 0)
        return QStringLiteral("—");
    return QLocale().toString((found - expected) / expected * 100, 'f', 2);
}

workbook::report::Section ChromaticitySection(const workbook::Protocol &protocol,
                                              const QImage &diagram)
{
    using namespace workbook::report;
    Section s = SheetSection(protocol, ChromaticityPageKey, {});
    s.notes << QStringLiteral("Xc, Yc — точка, показанная на графике; Xc расч., Yc расч. — точка, "
                              "вычисленная по R, G, B; ошибка — их разность, % от расчётной.");
    s.table.headers << QStringLiteral("Ошибка Xc, %") << QStringLiteral("Ошибка Yc, %");
    std::vector<DiagramPoint> points;
    // The record whose point is furthest from the computed one, in Xc and in Yc.
    struct Worst {
        double found = 0, expected = 0, error = -1;
        int id = 0;
    } worst[2];
    const QString shown[2] = {QStringLiteral("Xc"), QStringLiteral("Yc")};
    const std::vector<const workbook::Record *> records = protocol.Live(ChromaticityPageKey);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const workbook::Record &r = *records[i];
        for (int k = 0; k < 2; ++k) {
            const auto found = r.Number(shown[k]);
            const auto expected = r.Number(shown[k] + QStringLiteral(" расч."));
            s.table.rows[i] << (found && expected ? ErrorPercent(*found, *expected)
                                                  : QStringLiteral("—"));
            if (found && expected && *expected != 0 &&
                std::abs(*found - *expected) / std::abs(*expected) > worst[k].error)
                worst[k] = {*found, *expected, std::abs(*found - *expected) / std::abs(*expected),
                            r.id};
        }
        const auto x = r.Number(shown[0]), y = r.Number(shown[1]);
        if (x && y)
            points.push_back({{*x, *y},
                              QColor(int(r.Number(QStringLiteral("R")).value_or(0)),
                                     int(r.Number(QStringLiteral("G")).value_or(0)),
                                     int(r.Number(QStringLiteral("B")).value_or(0))),
                              r.id});
    }
    s.results.push_back(
        {QStringLiteral("Точек на цветовом графике"), QString::number(points.size()), {}, {}});
    for (int k = 0; k < 2; ++k)
        if (worst[k].id)
            s.results.push_back({QStringLiteral("%1 с наибольшей ошибкой (запись %2)")
                                     .arg(shown[k])
                                     .arg(worst[k].id),
                                 workbook::ShownNumber(worst[k].found, {}),
                                 workbook::ShownNumber(worst[k].expected, {}),
                                 ErrorPercent(worst[k].found, worst[k].expected)});
    constexpr int Scale = 3;
    s.figures.push_back({DiagramWithPoints(diagram, points, Scale),
                         {},
                         QSizeF(DiagramWidth, DiagramHeight),
                         QStringLiteral("Записанные цвета на цветовом графике (номер — номер "
                                        "записи)")});
    return s;
}
