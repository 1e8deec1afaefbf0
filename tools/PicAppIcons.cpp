#include "PicAppIcons.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <functional>

namespace picgen {

namespace {

// Both icons are a television set; what its screen shows tells the programs
// apart: grey scanning lines over a grey scale for the raster lab, the eight
// colour bars for the colour lab. Drawn in a 256-unit box and scaled, so
// every size has the same picture.
void drawSet(QPainter &p, const std::function<void(QPainter &, const QRectF &)> &screen)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Legs.
    p.setPen(QPen(QColor(60, 60, 66), 14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(80, 226), QPointF(62, 248));
    p.drawLine(QPointF(176, 226), QPointF(194, 248));
    // Cabinet.
    QLinearGradient body(0, 24, 0, 232);
    body.setColorAt(0, QColor(112, 86, 60));
    body.setColorAt(1, QColor(72, 52, 34));
    p.setPen(QPen(QColor(40, 28, 18), 4));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(10, 28, 236, 200), 26, 26);
    // Screen with its rounded glass.
    const QRectF glass(28, 46, 168, 164);
    QPainterPath path;
    path.addRoundedRect(glass, 22, 22);
    p.save();
    p.setClipPath(path);
    screen(p, glass);
    QLinearGradient shine(glass.topLeft(), glass.bottomRight());
    shine.setColorAt(0, QColor(255, 255, 255, 70));
    shine.setColorAt(0.45, QColor(255, 255, 255, 0));
    p.fillRect(glass, shine);
    p.restore();
    p.setPen(QPen(QColor(20, 20, 20), 5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // Knobs.
    p.setPen(QPen(QColor(30, 30, 30), 3));
    p.setBrush(QColor(210, 200, 180));
    p.drawEllipse(QPointF(222, 82), 13, 13);
    p.drawEllipse(QPointF(222, 128), 13, 13);
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(QRectF(210, 160, 24, 44), 4, 4);
}

void rasterScreen(QPainter &p, const QRectF &r)
{
    QLinearGradient scale(r.topLeft(), r.topRight());
    scale.setColorAt(0, Qt::white);
    scale.setColorAt(1, QColor(20, 20, 20));
    p.fillRect(r, scale);
    // Scanning lines: dark gaps between the lines of the raster.
    for (qreal y = r.top() + 6; y < r.bottom(); y += 14)
        p.fillRect(QRectF(r.left(), y, r.width(), 5), QColor(0, 0, 0, 150));
}

void colourScreen(QPainter &p, const QRectF &r)
{
    static const std::array<QColor, 8> bars = {
        QColor(255, 255, 255), QColor(255, 255, 0), QColor(0, 255, 255), QColor(0, 255, 0),
        QColor(255, 0, 255),   QColor(255, 0, 0),   QColor(0, 0, 255),   QColor(0, 0, 0)};
    const qreal w = r.width() / bars.size();
    for (std::size_t i = 0; i < bars.size(); ++i)
        p.fillRect(QRectF(r.left() + w * qreal(i), r.top(), w + 0.5, r.height()), bars[i]);
}

QImage icon(int size, void (*screen)(QPainter &, const QRectF &))
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / 256.0, size / 256.0);
    drawSet(p, screen);
    return image;
}

} // namespace

int writeAppIcons(const QString &dir)
{
    struct Program {
        const char *name;
        void (*screen)(QPainter &, const QRectF &);
    };
    const Program programs[] = {{"tvlab-rasterbench", rasterScreen},
                                {"tvlab-chromabench", colourScreen}};
    int failures = 0;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2").arg(dir).arg(size);
        QDir().mkpath(folder);
        for (const Program &program : programs) {
            const QString path = folder + u'/' + QLatin1String(program.name) + ".png";
            if (!icon(size, program.screen).save(path, "PNG"))
                ++failures;
        }
    }
    return failures;
}

} // namespace picgen
