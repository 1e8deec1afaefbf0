#pragma once

#include "Forms.h"
#include "TvPlacement.h"

#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

class TForm_Tv;
class TImage;
class TLabel;
class QTimer;
class TvModeSwitch;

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

// What a program gives the TV window: its design place, the picture's size
// in a window on the monitor when there is no TV (in device pixels), its
// pages and the page shown at creation, and an optional creation handler.
struct TvLayout {
    QRect DesignBounds;
    QSize WindowSize;
    std::vector<TvPage> Pages;
    int InitialPage = 0;
    std::function<void(TForm_Tv &)> FormCreate;
};

// The TV output window of both programs: borderless over the whole TV screen
// (PlaceTv finds it), or an ordinary window "ТВ" on the monitor when there is
// no TV, with one page for each page of the main window. The main window draws
// on its pictures; the window has no logic of its own beyond what the
// program's creation handler loads.
class TForm_Tv : public TForm
{
    Q_OBJECT
public:
    explicit TForm_Tv(const TvLayout &layout, QWidget *parent = nullptr);
    ~TForm_Tv() override;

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

    // Places the window, which the caller has shown, over the TV screen (or
    // in its window on the monitor), and keeps it there when screens come and
    // go, change or the window is moved off its place.
    void PlaceOnTv();

    // A part of the main window (the navigation bar, the line at the bottom)
    // that the window "ТВ" on the monitor never covers: it opens beside it,
    // and moves off it when the main window changes.
    void KeepInSight(QWidget *part);

    // The screen the user chose for the TV picture, TvInWindowChoice(), or
    // empty (found by itself); a change places the window again.
    QString ChosenScreen() const { return chosen_; }
    void SetChosenScreen(const QString &choice);

    // The screen that shows the TV picture; null while it is in a window on
    // the monitor (InWindow).
    QScreen *TvScreen() const { return tvScreen_; }
    bool InWindow() const { return inWindow_; }

    // The window's client size in device pixels: the size the TV pages draw for.
    QSize TvDeviceSize() const;

    // The screens' outputs as the window system runs them: every screen's
    // refresh rate, and the TV's switch to 50 Hz. A test gives the window a
    // stand-in; the one it replaces puts back the modes it switched.
    TvModeSwitch &Outputs() const { return *outputs_; }
    void SetOutputs(std::unique_ptr<TvModeSwitch> outputs);
    // The refresh rate of the screen that shows the TV picture (the monitor's
    // while it is in a window there), in hertz; 0 when not known.
    double RefreshRate() const;

signals:
    // The window was placed: on a screen, or in its window on the monitor.
    void Placed();

    // The client size in device pixels changed after the window was placed
    // (another screen, another mode of it, the window resized): the open page
    // draws its picture again for the new size.
    void DeviceSizeChanged(QSize deviceSize);

    // An output was switched to another mode or put back, or other outputs
    // were given: the screens' refresh rates may have changed.
    void RatesChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void coverScreen(const QRect &rect);
    void showInWindow(const QRect &rect);
    void setTvFlags(bool inWindow);
    void keepAboveMainWindow(bool above);
    void followScreens();
    void placeAgain();
    void checkPlace();
    void noteDeviceSize();
    std::vector<QRect> partsInSight() const;
    TvPlacementInput placementInput() const;
    void watchMainWindow();
    void checkMainWindow();
    QSize windowSize_;
    QString chosen_;
    QPointer<QScreen> tvScreen_;
    QRect tvRect_;
    bool placed_ = false;
    bool inWindow_ = false;
    bool placing_ = false;
    bool following_ = false;
    bool againQueued_ = false;
    QSize lastDeviceSize_;
    std::vector<QPointer<QWidget>> keepInSight_;
    QPointer<QWidget> watchedMain_;
    QTimer *mainSettled_ = nullptr;
    std::unique_ptr<TvModeSwitch> outputs_;
    // Outputs given by SetOutputs: the modes read after the first show do not replace them.
    bool outputsGiven_ = false;
};

// The one TV window of the running program.
extern TForm_Tv *Form_Tv;
