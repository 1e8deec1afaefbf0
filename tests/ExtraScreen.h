#pragma once

// A screen plugged in and out while a suite runs, as a display cable is: the
// platform layer is told of a new screen at a device rectangle, and later of
// its going.

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

// `windowSystemScale`: the scale the window system gives the screen's
// pictures itself, as a Wayland compositor does for an output at 200 %
// (the rectangle is then in the compositor's units, not device pixels).
class ExtraPlatformScreen : public QPlatformScreen
{
public:
    explicit ExtraPlatformScreen(const QRect &geometry, qreal windowSystemScale = 1)
        : geometry_(geometry), scale_(windowSystemScale)
    {}
    QRect geometry() const override { return geometry_; }
    qreal devicePixelRatio() const override { return scale_; }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }
    QString name() const override { return QStringLiteral("EXTRA"); }

private:
    QRect geometry_;
    qreal scale_;
};

inline QScreen *AddOffscreenScreen(const QRect &geometry, qreal windowSystemScale = 1)
{
    auto *platform = new ExtraPlatformScreen(geometry, windowSystemScale);
    QWindowSystemInterface::handleScreenAdded(platform);
    return platform->screen();
}

// The platform screen goes with it.
inline void RemoveOffscreenScreen(QScreen *screen)
{
    QWindowSystemInterface::handleScreenRemoved(screen->handle());
}
