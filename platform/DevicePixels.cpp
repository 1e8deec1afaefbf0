#include "DevicePixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <cmath>

int ScreenRightOf(const std::vector<QRect> &screens, int primary)
{
    if (primary < 0 || primary >= int(screens.size()))
        return -1;
    const QRect &left = screens[std::size_t(primary)];
    for (int i = 0; i < int(screens.size()); ++i) {
        const QRect &s = screens[std::size_t(i)];
        if (i != primary && s.left() == left.right() + 1 && s.top() <= left.bottom() &&
            s.bottom() >= left.top())
            return i;
    }
    return -1;
}

namespace {

QSize Scaled(QSize size, qreal ratio)
{
    return {int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio))};
}

} // namespace

QRect NativeToDevice(const QRect &native, double windowSystemScale)
{
    if (windowSystemScale <= 0 || windowSystemScale == 1)
        return native;
    return {native.topLeft(), Scaled(native.size(), windowSystemScale)};
}

namespace {

// The scale the window system applies itself to the screen's pictures: 1
// where Qt does the scaling (X11), the output's scale under Wayland.
double WindowSystemScale(const QScreen *screen)
{
    const QPlatformScreen *native = screen ? screen->handle() : nullptr;
    return native ? native->devicePixelRatio() : 1;
}

} // namespace

QRect DeviceGeometry(const QScreen *screen)
{
    if (!screen)
        return {};
    // The platform's own rectangle: Qt keeps each screen's device origin but
    // divides its size by the scale, so the logical rectangles overlap or
    // leave gaps.
    if (const QPlatformScreen *native = screen->handle())
        return NativeToDevice(native->geometry(), native->devicePixelRatio());
    return screen->geometry();
}

QRect LayoutGeometry(const QScreen *screen)
{
    if (!screen)
        return {};
    if (const QPlatformScreen *native = screen->handle())
        return native->geometry();
    return screen->geometry();
}

QRect PrimaryDeviceGeometry() { return DeviceGeometry(QGuiApplication::primaryScreen()); }

QRect PrimaryAvailableDeviceGeometry()
{
    return AvailableDeviceGeometry(QGuiApplication::primaryScreen());
}

QRect AvailableDeviceGeometry(const QScreen *screen)
{
    if (!screen)
        return {};
    if (const QPlatformScreen *native = screen->handle())
        return NativeToDevice(native->availableGeometry(), native->devicePixelRatio());
    return screen->availableGeometry();
}

namespace {

const QPlatformWindow *NativeWindow(const QWidget *window)
{
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    return handle ? handle->handle() : nullptr;
}

// The window system's scale for a window at `native`, in the window system's
// own units: that of the screen under its middle (the window lies on it).
double WindowSystemScaleAt(const QRect &native, const QWidget *window)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (LayoutGeometry(screen).contains(native.center()))
            return WindowSystemScale(screen);
    }
    return WindowSystemScale(window->screen());
}

} // namespace

QRect DeviceGeometry(const QWidget *window)
{
    if (const QPlatformWindow *native = NativeWindow(window))
        return NativeToDevice(native->geometry(), WindowSystemScaleAt(native->geometry(), window));
    const QRect logical = window->geometry();
    const qreal ratio = window->devicePixelRatioF();
    return {QPoint(int(std::lround(logical.x() * ratio)), int(std::lround(logical.y() * ratio))),
            Scaled(logical.size(), ratio)};
}

namespace {

// The screen whose device rectangle holds `point`, else the primary one.
QScreen *ScreenAtDevicePoint(QPoint point)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (DeviceGeometry(screen).contains(point))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

void SetDeviceGeometry(QWidget *window, const QRect &rect)
{
    QScreen *screen = ScreenAtDevicePoint(rect.topLeft());
    if (!screen) {
        window->setGeometry(rect);
        return;
    }
    // First the logical rectangle, which takes the window to the screen it
    // lies on (within a screen Qt scales from the screen's device origin)...
    const qreal ratio = screen->devicePixelRatio();
    const QRect device = DeviceGeometry(screen);
    const QPoint logicalOrigin = screen->geometry().topLeft();
    const QPointF offset = QPointF(rect.topLeft() - device.topLeft()) / ratio;
    window->setGeometry(QRect(logicalOrigin + offset.toPoint(), Scaled(rect.size(), 1 / ratio)));
    // ...then the device rectangle itself, which the rounding of a whole
    // logical size may miss by a pixel.
    window->winId();
    if (QWindow *handle = window->windowHandle(); handle && handle->handle()) {
        const double own = WindowSystemScale(screen);
        handle->handle()->setGeometry(
            own == 1 ? rect : QRect(rect.topLeft(), Scaled(rect.size(), 1 / own)));
    }
}

QSize DeviceSize(const QWidget *widget)
{
    const QWidget *window = widget->window();
    if (widget->size() == window->size())
        return DeviceGeometry(window).size();
    return Scaled(widget->size(), widget->devicePixelRatioF());
}
