#include "KeyWindow.h"

#include "Application.h"
#include "Forms.h"

#include <QEvent>
#include <QShortcut>
#include <QWidget>

namespace {

// The key as a shortcut of one window alone: the keys of its controls stay theirs.
void BindKey(QWidget *window, const QKeySequence &key, TKeyWindow *tool)
{
    auto *shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, tool, Dispatched([tool] { tool->Toggle(); }));
}

} // namespace

TKeyWindow::TKeyWindow(QWidget *owner, const QKeySequence &key, std::function<QWidget *()> make)
    : QObject(owner), owner_(owner), key_(key), make_(std::move(make))
{
    BindKey(owner_, key_, this);
}

QWidget *TKeyWindow::Window()
{
    if (window_)
        return window_;
    window_ = make_();
    make_ = nullptr;
    // The same key in the window hides it again.
    BindKey(window_, key_, this);
    window_->installEventFilter(this);
    // Whoever waited for the window may ask for it again from here.
    const std::vector<std::function<void(QWidget *)>> ready = std::move(ready_);
    ready_.clear();
    for (const auto &run : ready)
        run(window_);
    return window_;
}

void TKeyWindow::WhenMade(std::function<void(QWidget *)> ready)
{
    if (window_)
        ready(window_);
    else
        ready_.push_back(std::move(ready));
}

void TKeyWindow::Toggle()
{
    QWidget *window = Window();
    if (window->isVisible()) {
        window->hide();
        return;
    }
    if (place_.isNull())
        place_ = FirstPlaceOver(owner_, window->size());
    // Within the screen it goes to, frame and all, whatever it was left at (a screen unplugged,
    // another resolution).
    window->setGeometry(FitFrameInto(place_, FrameMargins(window), ScreenFreeArea(window)));
    window->show();
    window->raise();
    window->activateWindow();
}

bool TKeyWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The key shows it again where the student left it.
    if (watched == window_ && event->type() == QEvent::Hide)
        place_ = window_->geometry();
    return false;
}
