#pragma once

#include "Graphics.h"
#include "Mouse.h"
#include "SysUtils.h"
#include "TickSchedule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRegion>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// An image control: shows its picture at natural size at the top-left corner,
// centred, or stretched over the control. Drawing on Canvas() draws into the
// picture, which is created on first use at the control's size at that moment.
// A drawing repaints only the part of the control it changed; a load, a
// resize or rows written directly repaint all of it.
class TImage : public QWidget
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    // The picture; loading it from a file replaces what is shown.
    TBitmap &Picture() { return picture_; }
    TCanvas *Canvas();
    bool Center = false;
    bool Stretch = false;
    // A picture in the screen's device pixels (the TV's): made at the
    // control's device size and painted one picture pixel to one screen
    // pixel, whatever scale the desktop runs at. Not stretched.
    bool DevicePixels = false;
    // The size the picture is made at and drawn in: the control's size, in
    // device pixels for a device-pixel image.
    int Width() const;
    int Height() const;

    // The pointer over the image, and the mouse going down on it or moving
    // over it, at the point of the picture under the pointer; raised through
    // the dispatcher (ImageMouse.cpp).
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    // The picture point shown at a point of the control.
    QPoint PicturePoint(QPoint controlPoint) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    // Where the picture's top-left corner lies on the control, unstretched,
    // in the pixels the picture is drawn in.
    QPoint pictureOrigin() const;
    // A rectangle of picture pixels as the control's (logical) pixels that
    // cover it, and the control's as device pixels.
    QRect toControl(const QRect &picturePixels) const;
    QRect toDevice(const QRect &controlPixels) const;
    // The parts of the control asked for, in the picture's pixels.
    void paintParts(QPainter &p, const QRegion &region);
    void pictureChanged(const std::optional<TRect> &area);
    // Asks for a repaint of `area` (control coordinates), joined with the
    // area asked before it since the last paint when the rectangle holding
    // both is at most twice as large as the two apart.
    void updateArea(const QRect &area);
    // Brings the screen copy up to date within `part` (picture coordinates).
    void refreshScreenCopy(const QRegion &part);
    TBitmap picture_;
    // The picture as the screen shows it, in the format the raster engine
    // paints without converting; copied from the picture's rows only where
    // they changed, and only when that part is painted.
    QImage screen_;
    // The parts of the screen copy the picture no longer matches.
    QRegion stale_;
    // The rectangle asked to be repainted since the last paint, which the
    // next drawing may join.
    QRect asked_;
    TCursor cursor_ = crDefault;
};

// A label; with a colour set it fills its whole area with that colour.
class TLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    void SetCaption(const QString &caption) { setText(caption); }

private:
    TColor color_ = clBtnFace;
};

// A group box with a bold caption; its controls keep the regular font, and
// so does the caption of a group box inside another.
class TGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    TGroupBox(const QString &caption, QWidget *parent);

protected:
    bool event(QEvent *event) override;
};

// A one-line edit. OnChange runs whenever the text changes: through the
// dispatcher when the user types, as a plain call when code sets the text.
class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);
    QString Text() const { return text(); }
    // Stores the text; a real change runs OnChange.
    void SetText(const QString &text);
    TNotifyEvent OnChange;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A blink of the caret repaints the caret inside the edit's own opaque
    // field: the boxes around the edit need not be painted again for it.
    bool caretBlink_ = false;
};

// Up and down arrows bound to an edit: the position is written into the edit
// as a plain number. OnChanging may refuse a change before it is taken.
class TUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit TUpDown(QWidget *parent = nullptr);

    // Binds the edit: the position is written into it, and its Up and Down
    // keys work the arrows.
    void SetAssociate(TEdit *edit);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int v) { min_ = v; }
    void SetMax(int v) { max_ = v; }
    int Position() const { return position_; }
    // Brings the value into range; a different value raises OnChanging, then
    // (if allowed) is stored and written into the edit.
    void SetPosition(int value);
    bool Wrap = false;
    bool Thousands = false;

    std::function<void(TObject *Sender, bool &AllowChange)> OnChanging;
    // As OnChanging, with the position about to be taken.
    std::function<void(TObject *Sender, bool &AllowChange, int NewValue)> OnChangingEx;

    // One step up (+1) or down (-1), as a click on an arrow does.
    void Click(int direction);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TEdit *associate_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int pressed_ = 0;
};

// A single-selection list of texts. OnClick runs at every mouse click on the
// list (also on the entry already chosen) and when the keyboard moves the
// selection; taking the focus chooses nothing. A click on the empty part below
// the entries keeps the choice and raises nothing.
class TListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TListBox(QWidget *parent = nullptr);
    void AddItem(const QString &text) { addItem(text); }
    int Count() const { return count(); }
    // The entry's text; an index outside the list raises the list index error.
    QString Item(int index) const;
    // The chosen entry, or -1 when none is chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);
    TNotifyEvent OnClick;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    void click();
    bool pressed_ = false;
};

// A drop-down combo box with an edit field. OnChange runs when the user picks
// an entry or changes the edit field's text; OnKeyPress sees every key that
// would change the text (characters, and the control characters of Backspace,
// Delete, paste, cut and undo) and may discard it by setting it to 0.
class TComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TComboBox(QWidget *parent = nullptr);
    void AddItem(const QString &text) { addItem(text); }
    int Count() const { return count(); }
    QString Item(int index) const { return itemText(index); }
    int ItemIndex() const { return currentIndex(); }
    // Selects an entry without running OnChange.
    void SetItemIndex(int index);
    QString Text() const { return currentText(); }
    void SetText(const QString &text);
    TNotifyEvent OnChange;
    std::function<void(TObject *Sender, QChar &Key)> OnKeyPress;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A check box; OnClick runs whenever Checked changes, by the user or by code.
class TCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    TCheckBox(const QString &caption, QWidget *parent);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on);
    TNotifyEvent OnClick;
};

// A progress bar stepped by code.
class TProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit TProgressBar(QWidget *parent = nullptr);
    int Position() const { return value(); }
    void SetPosition(int v) { setValue(v); }
    int Step = 10;
    void StepIt();
};

// A periodic timer of the message loop, precise to the millisecond.
class TTimer : public QObject
{
    Q_OBJECT
public:
    explicit TTimer(QObject *parent = nullptr);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    int Interval() const { return interval_; }
    // A new interval takes effect at once on a running timer.
    void SetInterval(int ms);
    TNotifyEvent OnTimer;

    // While `leader` runs, this timer wakes the program no more: each tick of
    // the leader first runs this timer's ticks that have fallen by the time
    // the leader's tick stands for, so the handlers see the same ticks in the
    // same order as with two timers. Ticks still due when this timer stops or
    // changes its interval run then. With the leader stopped it ticks alone.
    void FollowTicksOf(TTimer *leader);

private:
    bool following() const;
    void restart();
    // The leader started, stopped or changed its interval.
    void leaderChanged();
    void tick();
    // Runs the ticks that fell by `time` while this timer followed its leader.
    void runDue(std::int64_t time);
    QTimer timer_;
    TickSchedule schedule_;
    TTimer *leader_ = nullptr;
    TTimer *follower_ = nullptr;
    bool enabled_ = true;
    int interval_ = 1000;
};

// Shows a local HTML page. Scripts never run; a missing file shows an error
// page of its own. The page's BMP figures are read straight into the
// screen's pixel format (see loadResource).
class TWebBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit TWebBrowser(QWidget *parent = nullptr);
    void Navigate(const QString &fileName);

    // A local BMP image comes as a pixmap decoded by the programs' own reader,
    // in the 32-bit format the screen takes: no image plugin, no conversion
    // while the page is laid out. Anything else, or a BMP that reader refuses,
    // is loaded as the text browser loads it.
    QVariant loadResource(int type, const QUrl &name) override;

    // A page loaded before the control is shown is laid out by its first
    // paint as far as the view reaches; the rest follows once that paint is
    // done. HeldFrom() is where the part not yet laid out starts, or -1 once
    // all of it is.
    int HeldFrom() const { return heldFrom_; }
    void LayOutWholePage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void holdPage();
    void reveal(int upTo);
    qreal shownBottom() const;

    int heldFrom_ = -1;
};
