#pragma once

// Keys taken in a whole window, wherever its focus is: the student who answers a threshold run
// or grades a picture looks at the TV, not at the keyboard or at which control has the focus.
// While a WindowKeys lives, every key pressed in its window goes first to `take`, which returns
// whether it used the key (the focused control then never sees it). `take` runs through the
// application's dispatcher, so an exception in it is shown and the key counts as used.
// Auto-repeated presses come too: `take` decides whether a held key answers again.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace workbook {

class WindowKeys : public QObject
{
public:
    WindowKeys(QWidget *window, std::function<bool(const QKeyEvent &)> take,
               QObject *parent = nullptr);
    ~WindowKeys() override;

    // Gives the keys back at once; for an owner that ends the taking from inside `take` and
    // deletes this later.
    void Stop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inWindow(QObject *watched) const;

    QPointer<QWidget> window_;
    std::function<bool(const QKeyEvent &)> take_;
};

// The rest of a key press that answered: the key's auto-repeated presses and its releases in
// `window` go nowhere until the key is let go. A grade key held a moment too long must not type
// its digit into the edit that has the focus once the answers are gone, nor an arrow move the
// focused slider. Deletes itself when the key is released (a release with a time: at the next
// press of the key not at that time, as X's unmarked repeats are), or at the next fresh press of
// it (when its release went to another window).
class HeldKey : public QObject
{
public:
    HeldKey(QWidget *window, int key);
    ~HeldKey() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void end();

    QPointer<QWidget> window_;
    int key_;
    quint64 releasedAt_ = 0; // the time of the key's last release, while the press may go on
};

} // namespace workbook
