#pragma once

// What every catalogue picture of both labs must be: a 32 x 32 picture with
// alpha, transparent in its corners, and a drawing in it, not a blank square.

#include <QImage>
#include <QSet>
#include <QTest>

inline void CheckCatalogueIcon(const QImage &image)
{
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    // A good part of the square is opaque, in more than a few colours.
    int opaque = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (qAlpha(image.pixel(x, y)) == 255) {
                ++opaque;
                colours.insert(image.pixel(x, y));
            }
    QVERIFY2(opaque > 150, qPrintable(QString::number(opaque)));
    QVERIFY(colours.size() > 3);
}
