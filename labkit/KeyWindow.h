#pragma once

// A tool window that a function key of the main window opens and hides (the line scope on F2,
// the protocol on F3). The window is made on the key's first press, or when the program first
// asks for it; what it shows lives elsewhere from the start. It opens where the student left it
// (over the main window the first time), within its screen, and the same key hides it again
// from either window.

#include <QKeySequence>
#include <QObject>
#include <QRect>

#include <functional>
#include <vector>

class QWidget;

class TKeyWindow : public QObject
{
public:
    // `key` in `owner` (the main window) opens and hides the window that `make` builds (a window
    // of its own with `owner` as its parent). The helper belongs to `owner`.
    TKeyWindow(QWidget *owner, const QKeySequence &key, std::function<QWidget *()> make);

    // The window, made now if nobody has asked for it yet.
    QWidget *Window();
    // The window, or null while it is not made.
    QWidget *Made() const { return window_; }
    // Shows the window where it was last, within the free area of its screen, and gives it
    // the keys; or hides it when it is shown.
    void Toggle();
    // Runs `ready` with the window as soon as it is made (at once when it is).
    void WhenMade(std::function<void(QWidget *)> ready);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *owner_;
    QKeySequence key_;
    std::function<QWidget *()> make_;
    QWidget *window_ = nullptr;
    std::vector<std::function<void(QWidget *)>> ready_;
    QRect place_;
};

// The same for a window of a known class.
template <class W> class KeyWindow : public TKeyWindow
{
public:
    KeyWindow(QWidget *owner, const QKeySequence &key, std::function<W *()> make)
        : TKeyWindow(owner, key, [make]() -> QWidget * { return make(); })
    {}
    W *Window() { return static_cast<W *>(TKeyWindow::Window()); }
    W *Made() const { return static_cast<W *>(TKeyWindow::Made()); }
    void WhenMade(std::function<void(W *)> ready)
    {
        TKeyWindow::WhenMade([ready](QWidget *w) { ready(static_cast<W *>(w)); });
    }
};
