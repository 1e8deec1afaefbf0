#pragma once

// A temporary program folder for the raster lab with small pictures of its
// own, so window tests do not depend on the generated picture set.

#include "Application.h"
#include "System.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

struct LabFolder {
    QTemporaryDir dir;
    QString previousCurrent = QDir::currentPath();

    QString root() const { return dir.path() + '/'; }
    QString folder(int n) const
    {
        return root() + QStringLiteral("Изображения/Эксперемент %1/").arg(n);
    }

    // Writes a 24-bit picture filled with one colour, with an optional square
    // of another colour in its middle.
    void picture(int n, const QString &name, QSize size, QColor fill, QColor mark = QColor()) const
    {
        QDir().mkpath(folder(n));
        QImage image(size, QImage::Format_RGB888);
        image.fill(fill);
        if (mark.isValid()) {
            QPainter p(&image);
            p.fillRect(size.width() / 4, size.height() / 4, size.width() / 2, size.height() / 2,
                       mark);
        }
        image.save(folder(n) + name, "BMP");
    }

    // The usual set: objects, the test chart, bars, gradations and three
    // bandwidth pictures, one of them of the wrong size.
    void fill() const
    {
        picture(1, QStringLiteral("Объект 1.bmp"), {100, 100}, Qt::white, QColor(200, 0, 0));
        picture(1, QStringLiteral("Мяч.BMP"), {100, 100}, Qt::white, QColor(0, 0, 200));
        picture(4, QStringLiteral("Испытательная таблица.bmp"), {200, 150}, QColor(50, 60, 70));
        picture(5, QStringLiteral("Полосы 1.bmp"), {64, 48}, QColor(10, 10, 10));
        picture(5, QStringLiteral("Полосы 2.bmp"), {64, 48}, QColor(20, 20, 20));
        picture(6, QStringLiteral("Шкала.bmp"), {64, 48}, QColor(30, 30, 30));
        picture(8, QStringLiteral("Первая.bmp"), {320, 240}, QColor(0, 0, 128),
                QColor(255, 255, 0));
        picture(8, QStringLiteral("Вторая.bmp"), {320, 240}, QColor(90, 90, 90));
        picture(8, QStringLiteral("Маленькая.bmp"), {100, 100}, QColor(10, 200, 30));
    }

    // Programs read everything below their own folder, and the two
    // fixed-name pictures from the current folder: point both here.
    void enter() const
    {
        OverrideProgramFolder(root());
        QDir::setCurrent(root());
    }
    void leave() const
    {
        OverrideProgramFolder(QString());
        QDir::setCurrent(previousCurrent);
    }
};
