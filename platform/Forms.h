#pragma once

#include "Align.h"
#include "Graphics.h"
#include "SysUtils.h"

#include <QStackedWidget>
#include <QWidget>

// Docks a control at an edge of its parent (or makes it fill what is left), the
// way the forms lay out pages: the parent re-docks its children whenever it is
// resized. Children are docked in the order they were created, tops first,
// then bottoms, lefts, rights and the client.
void SetAlign(QWidget *control, TAlign align);
TAlign Align(const QWidget *control);

// Marks a control laid over others for a while (an answer strip over a
// page's options): the docking leaves it alone and it takes no room.
void SetOverlay(QWidget *control);

// Sets a control's place and size inside its parent: left, top, width, height.
void SetBounds(QWidget *control, int left, int top, int width, int height);

// Fills a control's background with a colour.
void SetColor(QWidget *control, TColor color);

// Where a window whose frame adds `frame` around its client area `client`
// goes to lie wholly inside `area` (a screen's free area): unchanged when it
// already does, else moved in and, where it is larger, made smaller.
QRect FitFrameInto(const QRect &client, const QMargins &frame, const QRect &area);

// The first place of a tool window of `size` (the line scope, the processing
// window): centred over its owner window, or over a 1024 x 768 desktop
// without one, its top not above the owner's.
QRect FirstPlaceOver(const QWidget *owner, QSize size);

// What the window system's frame adds around a window's client area (nothing while the window
// has no frame yet).
QMargins FrameMargins(const QWidget *window);

// The free area of the screen a window is on (the primary screen's before it is on one).
QRect ScreenFreeArea(const QWidget *window);

// Enables or disables a control. A control that holds the keyboard focus (or
// holds the control that does) gives it back to its form when disabled: the
// focus lands on no other control, so the keys that follow move nothing.
void SetEnabled(QWidget *control, bool enabled);

enum TFormBorderStyle { bsNoneBorder, bsSingle, bsSizeable };

// A top-level window. The derived window builds its controls in its
// constructor and assigns OnCreate/OnShow; TApplication::CreateForm runs
// OnCreate through the dispatcher once the window is built.
class TForm : public QWidget
{
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }
    // bsSingle: a fixed border with a title bar, the system menu and
    // minimize only: the window keeps the size it is shown with (its least
    // and greatest size are that size, so a window manager offers no edge to
    // drag); bsNoneBorder: no frame, no title bar.
    void SetBorderStyle(TFormBorderStyle style);
    void SetColor(TColor color);
    // The form font, inherited by its controls: name and height in pixels.
    void SetFontNameHeight(const QString &name, int height);
    // Close requests from the window manager are ignored when false.
    bool CanClose = true;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;

    // Runs OnCreate through the dispatcher (an exception there ends it and is shown).
    void DoCreate();

    // Maximizes the window anew over `deviceArea` (a screen's free area, in
    // device pixels): a fixed border lets go of the size it held and holds
    // the new one.
    void MaximizeOver(const QRect &deviceArea);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    TFormBorderStyle borderStyle_ = bsSizeable;
    // Shown maximized: the size is held when the window is first drawn.
    bool holdOnDraw_ = false;
    // A fitting of the frame into the screen is queued.
    bool fitQueued_ = false;
    void queueFitFrame();
};

// The page container. Setting a page number it does not have leaves the page
// unchanged.
class TNotebook : public QStackedWidget
{
    Q_OBJECT
public:
    explicit TNotebook(QWidget *parent = nullptr);

    // Pages added from now on scroll when the container is smaller than
    // their controls need (the main window on a small or scaled screen); a
    // TV window's pages never do.
    bool ScrollingPages = false;
    // Appends a page with its caption and returns it; controls go on the page.
    QWidget *AddPage(const QString &caption);
    QWidget *Page(int index) const;
    QString PageCaption(int index) const;
    int PageIndex() const { return currentIndex(); }
    void SetPageIndex(int index);
};
