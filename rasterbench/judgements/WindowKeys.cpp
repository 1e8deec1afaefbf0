#include "WindowKeys.h"

#include "Application.h"

#include <QApplication>
#include <QKeyEvent>

namespace workbook {

WindowKeys::WindowKeys(QWidget *window, std::function<bool(const QKeyEvent &)> take,
                       QObject *parent)
    : QObject(parent), window_(window), take_(std::move(take))
{
    qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys() { Stop(); }

void WindowKeys::Stop()
{
    qApp->removeEventFilter(this);
    take_ = nullptr;
}

namespace {

bool InWindow(QObject *watched, const QWidget *window)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && window && widget->window() == window;
}

} // namespace

bool WindowKeys::inWindow(QObject *watched) const { return InWindow(watched, window_); }

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    // A key goes from the focused control up to the window: the first of them that is in our
    // window asks `take`, and a key it used goes no further.
    if (event->type() != QEvent::KeyPress || !take_ || !inWindow(watched))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // `take` may stop the taking (and so clear itself) while it runs: it runs from a copy.
    const auto take = take_;
    bool used = true;
    Application()->Dispatch([&] { used = take(*key); });
    return used;
}

HeldKey::HeldKey(QWidget *window, int key) : QObject(window), window_(window), key_(key)
{
    qApp->installEventFilter(this);
}

HeldKey::~HeldKey() { qApp->removeEventFilter(this); }

void HeldKey::end()
{
    qApp->removeEventFilter(this);
    deleteLater();
}

bool HeldKey::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !InWindow(watched, window_))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != key_)
        return false;
    if (key->isAutoRepeat())
        return true;
    // X repeats a held key as a release and a press at the same server time; Qt marks them as
    // repeats only when the press has already come in when it reads the release, which a busy
    // machine misses now and then. A press at its release's time is that key still held.
    if (type == QEvent::KeyPress && key->timestamp() != 0 && key->timestamp() == releasedAt_)
        return true;
    if (type == QEvent::KeyRelease && key->timestamp() != 0) {
        // Let go, or a repeat not marked: the next press tells.
        releasedAt_ = key->timestamp();
        return true;
    }
    // Let go (the release ends the press it belongs to), or pressed anew: that press is a new
    // one and goes where the focus is.
    end();
    return type == QEvent::KeyRelease;
}

} // namespace workbook
