/*
 * Builds the chromaticity section of the report: a table extended with wavelength and purity, and
 * a picture of the recorded points. ChromaticitySection walks the live records once, filling the
 * table rows and collecting the drawable points, then passes these to DiagramWithPoints. That
 * function enlarges the diagram, draws the wavelength constructions and puts the marks on top.
 * Geometry is worked out in diagram pixels and multiplied by the scale, so lines, text and marks
 * grow together.
 */
#include "ChromaticityReport.h"

#include "DominantWavelength.h"
#include "ProtocolReport.h"

#include <QLocale>
#include <QPainter>
#include <QPolygonF>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Up to so many points carry their record's number on the diagram: more would cover it.
constexpr std::size_t NumberedPoints = 40;

// The page's diagram without its picture: the triangle of the primaries on white.
QImage PlainDiagram()
{
    // Has the same size and pixel mapping as the page's picture, so points can be drawn over
    // either without a special case.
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
    // The axes start at pixel (27, 354) and stop 4 pixels short of the right edge and 4 below the
    // top.
    const DiagramPixel origin = PixelFromChromaticity({0, 0});
    p.drawLine(origin.X, origin.Y, DiagramWidth - 4, origin.Y);
    p.drawLine(origin.X, origin.Y, origin.X, 4);
    // The white C, as the page's picture marks it.
    const DiagramPlace c = PlaceFromChromaticity(IlluminantC);
    // Without this the ring would be filled with the triangle's grey.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(c.X, c.Y), 3, 3);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    p.setFont(font);
    p.drawText(QPointF(c.X + 5, c.Y + 12), QStringLiteral("C"));
    return image;
}

QPointF Scaled(const Chromaticity &c, int scale)
{
    // Scales the unrounded place; truncating to a pixel first would bend the rays away from their
    // true direction.
    const DiagramPlace at = PlaceFromChromaticity(c);
    return QPointF(at.X, at.Y) * scale;
}

// Draws the constructions of the points' wavelengths: the lines, then each wavelength written
// once over them on a light ground, clear of those written before.
void DrawConstructions(QPainter &p, std::span<const DiagramPoint> points, int scale,
                       const QRectF &picture)
{
    const QColor ink(40, 40, 90);
    // Labels wait until all lines are drawn, otherwise a later point's ray would run across an
    // earlier label.
    std::vector<WavelengthConstruction> labels;
    QSet<QString> written;
    for (const DiagramPoint &d : points) {
        const auto c = ConstructionOf(d.point, scale);
        if (!c)
            continue;
        p.setPen(QPen(ink, 0.6 * scale));
        p.drawLine(c->white, c->edge);
        if (c->complementary) {
            p.setPen(QPen(ink, 0.6 * scale, Qt::DashLine));
            p.drawLine(c->white, c->spectral);
        }
        // Compared by the rounded text: points at 469.6 and 470.3 nm both read 470, so both get
        // lines, but only the first one's label is written.
        if (!written.contains(c->label)) {
            written.insert(c->label);
            labels.push_back(*c);
        }
    }
    std::vector<QRectF> taken;
    for (const WavelengthConstruction &c : labels) {
        // The text leans outward from the locus, and stays in the picture.
        QRectF box = QRectF(p.fontMetrics().boundingRect(c.label)).adjusted(-scale, 0, scale, 0);
        const QPointF out = c.spectral - c.white;
        // The length is not zero, since ConstructionOf gives nothing for the white and other
        // constructions end on the locus.
        const QPointF unit = out / std::hypot(out.x(), out.y());
        // Shifts the centre by half the box along the direction of the lean. For a ray going
        // straight right the box's left edge touches the anchor; for one going straight up its
        // bottom edge does.
        box.moveCenter(c.labelAt +
                       QPointF(unit.x() * box.width() / 2, unit.y() * box.height() / 2));
        // Over a wavelength written before, it moves on the way it leans, up or down.
        const double step = unit.y() < 0 ? -box.height() : box.height();
        // At most eight moves of one box height, so the search ends even when labels crowd
        // together.
        for (int tries = 0;
             tries < 8 && std::any_of(taken.begin(), taken.end(),
                                      [&box](const QRectF &t) { return t.intersects(box); });
             ++tries)
            box.translate(0, step);
        // Clamping comes after the search, so staying inside the picture takes priority over
        // keeping clear of other labels. It needs a box no larger than the picture.
        box.moveLeft(std::clamp(box.left(), picture.left(), picture.right() - box.width()));
        box.moveTop(std::clamp(box.top(), picture.top(), picture.bottom() - box.height()));
        taken.push_back(box);
        p.fillRect(box, QColor(255, 255, 255, 210));
        p.setPen(ink);
        p.drawText(box, Qt::AlignCenter, c.label);
    }
}

} // namespace

QImage DiagramWithPoints(const QImage &diagram, std::span<const DiagramPoint> points, int scale)
{
    // The page's picture may hold more than the diagram; the crop keeps its top left part, where
    // the pixel mapping applies.
    const QImage base =
        diagram.isNull() ? PlainDiagram() : diagram.copy(0, 0, DiagramWidth, DiagramHeight);
    // Fast transformation repeats pixels, so each becomes a sharp block of scale by scale and the
    // diagram's lines are not blurred.
    QImage image = base.convertToFormat(QImage::Format_RGB32)
                       .scaled(base.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    // The font must be set before DrawConstructions, which measures its labels with the painter's
    // current font.
    font.setPixelSize(7 * scale);
    p.setFont(font);
    DrawConstructions(p, points, scale, QRectF(image.rect()));
    for (const DiagramPoint &d : points) {
        const DiagramPixel at = PixelFromChromaticity(d.point);
        // The centre of the pixel the page marks.
        const QPointF centre((at.X + 0.5) * scale, (at.Y + 0.5) * scale);
        p.setPen(QPen(Qt::black, scale * 0.75));
        p.setBrush(d.colour);
        p.drawEllipse(centre, 3.0 * scale, 3.0 * scale);
        // The limit counts all points: 40 are all numbered, with 41 none is.
        if (points.size() <= NumberedPoints) {
            p.setPen(Qt::black);
            p.drawText(centre + QPointF(4 * scale, -3 * scale), QString::number(d.id));
        }
    }
    return image;
}

std::optional<WavelengthConstruction> ConstructionOf(const Chromaticity &point, int scale)
{
    const DominantWavelength d = DominantWavelengthOf(point);
    // White also covers points too close to C for a hue, so they get a mark in the picture but no
    // lines.
    if (d.kind == DominantWavelength::Kind::White)
        return std::nullopt;
    WavelengthConstruction c;
    c.white = Scaled(IlluminantC, scale);
    c.edge = Scaled(d.edge, scale);
    c.spectral = Scaled(d.spectral, scale);
    c.complementary = d.kind == DominantWavelength::Kind::Complementary;
    c.label = WavelengthText(d);
    // Measured towards the spectral end, so a purple's label sits behind the white, on the side
    // away from the point itself.
    const QPointF out = c.spectral - c.white;
    // The anchor lies 3 diagram pixels beyond the locus, which is 9 image pixels at scale 3.
    c.labelAt = c.spectral + out / std::hypot(out.x(), out.y()) * (3.0 * scale);
    return c;
}

workbook::report::Section ChromaticitySection(const workbook::Protocol &protocol,
                                              const QImage &diagram)
{
    using namespace workbook::report;
    // The loop below indexes this section's rows by position in Live, so there must be a row for
    // each live record, in the same order.
    Section s = SheetSection(protocol, ChromaticityPageKey, {});
    s.notes << QStringLiteral("Xc, Yc — точка, показанная на графике; Xc расч., Yc расч. — точка, "
                              "вычисленная по R, G, B.")
            << QStringLiteral("Длина волны — доминирующая: луч из белого C (x = %1, y = %2) через "
                              "точку до линии спектральных цветов; у пурпурных, чей луч уходит на "
                              "линию пурпурных, — дополнительная (доп.): продолжение луча за C до "
                              "линии спектральных цветов.")
                   .arg(QLocale().toString(IlluminantC.x, 'f', 4),
                        QLocale().toString(IlluminantC.y, 'f', 4))
            << QStringLiteral("Чистота — чистота цвета по возбуждению: расстояние от C до "
                              "точки, делённое на расстояние от C до конца луча (1 — на линии "
                              "спектральных цветов или пурпурных, 0 — белый).");
    s.table.headers << QStringLiteral("Длина волны") << QStringLiteral("Чистота");
    std::vector<DiagramPoint> points;
    const std::vector<const workbook::Record *> records = protocol.Live(ChromaticityPageKey);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const workbook::Record &r = *records[i];
        const auto x = r.Number(QStringLiteral("Xc")), y = r.Number(QStringLiteral("Yc"));
        // Tests whether the values are present, not whether they are zero. A record lacking either
        // coordinate still gets two cells, to keep the row in line with the headers, but no mark.
        if (!x || !y) {
            s.table.rows[i] << QStringLiteral("—") << QStringLiteral("—");
            continue;
        }
        const DominantWavelength d = DominantWavelengthOf({*x, *y});
        s.table.rows[i] << WavelengthText(d) << PurityText(d);
        // A missing channel is drawn as 0; the table is not affected by this.
        points.push_back({{*x, *y},
                          QColor(int(r.Number(QStringLiteral("R")).value_or(0)),
                                 int(r.Number(QStringLiteral("G")).value_or(0)),
                                 int(r.Number(QStringLiteral("B")).value_or(0))),
                          r.id});
    }
    // Counts the points drawn, which can be fewer than the table's rows.
    s.results.push_back(
        {QStringLiteral("Точек на цветовом графике"), QString::number(points.size()), {}, {}});
    constexpr int Scale = 3;
    // The image is 1080 x 1128 pixels, while the size given beside it stays 360 x 376, so the
    // extra pixels serve sharpness.
    s.figures.push_back({DiagramWithPoints(diagram, points, Scale),
                         {},
                         QSizeF(DiagramWidth, DiagramHeight),
                         QStringLiteral("Записанные цвета на цветовом графике (номер — номер "
                                        "записи) и их длины волн: лучи из белого C")});
    return s;
}
