#pragma once

#include <QImage>

// The eight 100 % colour bars, `barWidth` pixels each, `rows` rows: a picture whose line
// levels the signal tests know. With `whiteRow`, that row is white across, for a row
// that differs from the rest.
inline QImage EightBars(int barWidth, int rows, int whiteRow = -1)
{
    const QRgb colours[8] = {qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(0, 255, 255),
                             qRgb(0, 255, 0),     qRgb(255, 0, 255), qRgb(255, 0, 0),
                             qRgb(0, 0, 255),     qRgb(0, 0, 0)};
    QImage image(8 * barWidth, rows, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, y == whiteRow ? qRgb(255, 255, 255) : colours[x / barWidth]);
    return image;
}
