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

bool WindowKeys::inWindow(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && window_ && widget->window() == window_;
}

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

} // namespace workbook
