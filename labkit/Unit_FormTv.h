#pragma once

#include "Controls.h"
#include "Forms.h"

#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

class TForm_Tv;

// One page of the TV window: its caption and the one control that fills it
// (an image, a label, or nothing). The control is one of the window's named
// members, so each program reaches it by the name its page list gives it.
struct TvPage {
    QString Caption;
    TImage *TForm_Tv::*Image = nullptr;
    TLabel *TForm_Tv::*Label = nullptr;
    // The image shows its picture centred instead of at the top-left corner.
    bool Centred = false;
};

// What a program gives the TV window: its design place, its size on the TV
// (an empty size: the primary display's size), its pages and the page shown
// at creation, and an optional creation handler.
struct TvLayout {
    QRect DesignBounds;
    QSize FixedSize;
    std::vector<TvPage> Pages;
    int InitialPage = 0;
    std::function<void(TForm_Tv &)> FormCreate;
};

// Where the TV window goes, all in device pixels: at the top-left corner of
// the screen right of the primary (without one, just right of the primary, off
// the visible desktop), at the fixed size, or at the primary's size when no
// fixed size is given.
QRect TvPlacement(const QRect &primary, const std::optional<QRect> &tvScreen, QSize fixedSize);

// The TV output window of both programs: borderless, over the display right
// of the primary one, with one page for each page of the main window. The
// main window draws on its pictures; the window has no logic of its own
// beyond what the program's creation handler loads.
class TForm_Tv : public TForm
{
    Q_OBJECT
public:
    explicit TForm_Tv(const TvLayout &layout, QWidget *parent = nullptr);

    TNotebook *Notebook;
    // The page controls; a program's page list places the ones it uses and
    // leaves the others null.
    TImage *Image_Exp1 = nullptr;
    TImage *Image_Exp2 = nullptr;
    TImage *Image_Exp3 = nullptr;
    TImage *Image_Exp4 = nullptr;
    TImage *Image_Exp5 = nullptr;
    TImage *Image_Exp6 = nullptr;
    TImage *Image_Exp7 = nullptr;
    TImage *Image_Exp8 = nullptr;
    TImage *Image_Exp9 = nullptr;
    TImage *Image1 = nullptr;
    TLabel *Label_Exp2 = nullptr;

    // Shows the window at its place on the TV (TvPlacement), and keeps it
    // there when screens come and go or the window lands on another screen.
    void PlaceOnTv();

    // The window's client size in device pixels: the size the TV pages draw for.
    QSize TvDeviceSize() const;

signals:
    // The client size in device pixels changed after the window was placed
    // (another screen, another mode of it, the window resized): the open page
    // draws its picture again for the new size.
    void DeviceSizeChanged(QSize deviceSize);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void followScreens();
    void placeAgain();
    QSize fixedSize_;
    bool placed_ = false;
    bool placing_ = false;
    bool following_ = false;
    QSize lastDeviceSize_;
};

// The one TV window of the running program.
extern TForm_Tv *Form_Tv;
