#pragma once

// A screen plugged in and out while a suite runs, as a display cable is: the
// platform layer is told of a new screen at a device rectangle, and later of
// its going.

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

class ExtraPlatformScreen : public QPlatformScreen
{
public:
    explicit ExtraPlatformScreen(const QRect &geometry) : geometry_(geometry) {}
    QRect geometry() const override { return geometry_; }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }
    QString name() const override { return QStringLiteral("EXTRA"); }

private:
    QRect geometry_;
};

inline QScreen *AddOffscreenScreen(const QRect &geometry)
{
    auto *platform = new ExtraPlatformScreen(geometry);
    QWindowSystemInterface::handleScreenAdded(platform);
    return platform->screen();
}

// The platform screen goes with it.
inline void RemoveOffscreenScreen(QScreen *screen)
{
    QWindowSystemInterface::handleScreenRemoved(screen->handle());
}
