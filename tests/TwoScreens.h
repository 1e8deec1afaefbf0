#pragma once

// Makes the offscreen platform show two screens side by side, a primary at
// (0, 0) and a TV screen right of it, as a lab PC drives its TV set. Call it
// before the application object is made; false when the settings file could
// not be written.

#include <QBackingStore>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

inline bool UseTwoOffscreenScreens(const QString &name, QSize primary, QSize tv)
{
    const QString config = QDir::temp().filePath(name + QStringLiteral(".json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral(R"({
        "synchronousWindowSystemEvents": true,
        "windowFrameMargins": false,
        "screens": [
            {"name": "LEFT", "x": 0, "y": 0, "width": %1, "height": %2,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "RIGHT", "x": %1, "y": 0, "width": %3, "height": %4,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
        ]
    })")
                   .arg(primary.width())
                   .arg(primary.height())
                   .arg(tv.width())
                   .arg(tv.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    return true;
}

// The desktop's scale as the suite was started with it (QT_SCALE_FACTOR,
// which the offscreen platform takes as every screen's device pixel ratio).
inline qreal DesktopScale()
{
    bool ok = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

// What a top-level window shows on its screen, in device pixels: its backing
// store, the image the window system puts on the screen.
inline QImage ShownOnScreen(QWidget *window)
{
    window->repaint();
    QBackingStore *store = window->backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return {};
    QImage shown = static_cast<QImage *>(device)->convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    return shown;
}
