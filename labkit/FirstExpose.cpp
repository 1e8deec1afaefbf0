/*
 * Waits for a widget's window to be exposed, then queues a callback and deletes itself. The watch
 * filters the widget's events until a window handle exists, then the window's as well, and starts
 * over if the handle changes.
 */
#include "FirstExpose.h"

#include "Application.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the widget until it has a window, then the window until it is exposed.
class FirstExposeWatch : public QObject
{
public:
    FirstExposeWatch(QWidget *widget, std::function<void()> then)
        : QObject(widget), widget_(widget), then_(std::move(then))
    {
        widget->installEventFilter(this);
        // The window may exist already, even exposed, and then no event would tell of it.
        watchWindow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange))
            watchWindow();
        else if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed())
            done();
        return false;
    }

private:
    void watchWindow()
    {
        QWindow *window = widget_->windowHandle();
        if (!window || window == window_)
            return;
        if (window_)
            window_->removeEventFilter(this);
        window_ = window;
        window_->installEventFilter(this);
        if (window_->isExposed())
            done();
    }
    void done()
    {
        // A second call would queue the callback after it was moved away.
        if (finished_)
            return;
        finished_ = true;
        // The timer hangs on the widget, not on this object, which may be deleted before it fires;
        // if the widget goes first, the callback is dropped.
        QTimer::singleShot(0, widget_, Dispatched(std::move(then_)));
        widget_->removeEventFilter(this);
        if (window_)
            window_->removeEventFilter(this);
        deleteLater();
    }
    QWidget *widget_;
    QPointer<QWindow> window_;
    std::function<void()> then_;
    bool finished_ = false;
};

} // namespace

void AfterFirstExpose(QWidget *widget, std::function<void()> then)
{
    new FirstExposeWatch(widget, std::move(then));
}
