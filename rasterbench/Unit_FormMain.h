#pragma once

#include "Controls.h"
#include "FilterPass.h"
#include "Forms.h"
#include "Image.h"
#include "ImageList.h"
#include "LabTools.h"
#include "Motion.h"
#include "StripePass.h"

#include <map>
#include <memory>
#include <vector>

class TComboBox;
class TFEGXOutlookBar;
class TExTrackBar;
class TTimer;
class TTrackBar;
class TWebBrowser;
class TSpeedButton;

// The main window of the raster lab: the navigation bar with the experiment
// catalogue on the left and the nine experiment pages beside it. Every page
// that has a picture draws it here first and then at the same place on the
// TV window's page of the same number.
class TForm1 : public TForm
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Made at construction (the navigation bar and the five sliders).
    TFEGXOutlookBar *OutLookBar;
    TExTrackBar *TrackBar_Exp1Redraw;
    TExTrackBar *TrackBar_Exp1Step;
    TExTrackBar *TrackBar_Exp2RGB;
    TExTrackBar *TrackBar_Exp3Black;
    TExTrackBar *TrackBar_Exp3White;
    int LastSelectedButton = -1;
    bool Exp1Running = false;
    // The TV window's screen and its rate are watched from the first show on.
    bool WatchingTvRefresh = false;

    // The designed controls.
    QWidget *Bevel1;
    TNotebook *Notebook;
    TImageList *ImageList_OutLookBarItems;
    TImageList *ImageList_OutLookBarButtons;
    TImageList *ImageList_Exp9Picture;
    // The motion page's timers: the draw timer wakes the page once a frame;
    // the step timer only while the steps tick without frames (Exp1Ticks).
    TTimer *Timer_Exp1Draw;
    TTimer *Timer_Exp1Step;

    TWebBrowser *CppWebBrowser;

    TImage *Image_Exp1Draw;
    TLabel *Label_Exp1;
    TGroupBox *GroupBox_Exp1Redraw;
    TEdit *Edit_Exp1Redraw;
    TUpDown *UpDown_Exp1Redraw;
    TGroupBox *GroupBox_Exp1Step;
    TEdit *Edit_Exp1Step;
    TUpDown *UpDown_Exp1Step;
    TCheckBox *CheckBox1;
    TListBox *ListBox_Exp1Pictures;
    // The TV's refresh rate under the picture of the motion and flicker pages.
    TLabel *Label_Exp1Refresh;

    TLabel *Label_Exp2Draw;
    TLabel *Label_Exp2;
    TLabel *Label_Exp2Refresh;
    TGroupBox *GroupBox_Exp2RGB;
    TEdit *Edit_Exp2RGB;
    TUpDown *UpDown_Exp2RGB;

    TImage *Image_Exp3Draw;
    TLabel *Label1;
    TLabel *Label_Exp3Refresh;
    TGroupBox *GroupBox4;
    TGroupBox *GroupBox_Exp3Black;
    TEdit *Edit_Exp3Black;
    TUpDown *UpDown_Exp3Black;
    TGroupBox *GroupBox_Exp3White;
    TEdit *Edit_Exp3White;
    TUpDown *UpDown_Exp3White;
    TLabel *Label_Exp3Light;
    TEdit *Edit_Exp3Light;
    TUpDown *UpDown_Exp3Light;
    // Beside the TV's refresh rate on the motion and flicker pages, while the
    // TV's output offers a 50 Hz mode of its size: switches the TV to it.
    TSpeedButton *SpeedButton_Exp1Tv50;
    TSpeedButton *SpeedButton_Exp2Tv50;
    TSpeedButton *SpeedButton_Exp3Tv50;
    TSpeedButton *SpeedButton_Exp4Tv50;

    TImage *Image_Exp4Draw;
    TLabel *Label_Exp4Refresh;
    TImage *Image_Exp5Draw;
    TListBox *ListBox_5;
    TImage *Image1;
    TImage *Image_Exp7Draw;
    TListBox *ListBox_7;

    TImage *Image_Exp9Draw;
    TComboBox *ComboBox_Exp9Filtr;
    TProgressBar *ProgressBar_Exp9;
    TListBox *ListBox_Exp9Pictures;

    // Experiment state.
    MotionState Exp1;
    MotionTicks Exp1Ticks;
    std::unique_ptr<TBitmap> Exp1Object;
    std::vector<Stripe> Exp3Stripes;
    const std::array<FilterRecord, 9> &Exp9Filters;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void OutLookBarChange(TObject *Sender);
    void OutLookBarItemClick(TObject *Sender);
    // The TV window took another size: the open page draws its TV picture
    // again for it.
    void TvSizeChanged();
    // Writes the TV's refresh rate on the motion and flicker pages (the test
    // chart's too), with what the rate means for each, or that there is no
    // TV; offers the switch to 50 Hz where it helps and the TV's output has
    // such a mode.
    void ShowTvRefresh();
    void SpeedButton_Tv50Click(TObject *Sender);

    void Timer_Exp1StepTimer(TObject *Sender);
    void Timer_Exp1DrawTimer(TObject *Sender);
    // The draw timer's event: the steps fallen by its frame, then the frame.
    void Timer_Exp1FrameTimer(TObject *Sender);
    // The step timer's own event, while the draw timer is stopped.
    void Timer_Exp1StepAloneTimer(TObject *Sender);
    // Switches both of the motion page's timers, the draw timer first; the
    // steps fallen by then run first.
    void SwitchExp1Timers(bool on);
    // Runs `steps` step ticks.
    void RunExp1Steps(std::int64_t steps);
    // Gives the two timers the intervals and switches Exp1Ticks says.
    void ApplyExp1Ticks();
    void TrackBar_Exp1RedrawChange(TObject *Sender);
    void TrackBar_Exp1StepChange(TObject *Sender);
    void Edit_Exp1RedrawChange(TObject *Sender);
    void Edit_Exp1StepChange(TObject *Sender);
    void CheckBox1Click(TObject *Sender);
    // Makes the TV's motion field the TV's size; a field that took another
    // size is cleared to the background.
    void FitExp1Field();
    void ListBox_Exp1PicturesClick(TObject *Sender);

    void TrackBar_Exp2RGBChange(TObject *Sender);
    void Edit_Exp2RGBChange(TObject *Sender);

    // Updates the stripe table and draws it on both windows; `intensity` is
    // the grey level of the grey stripes.
    void RedrawExp3Stripes(int intensity);
    void TrackBar_Exp3BlackChange(TObject *Sender);
    void TrackBar_Exp3WhiteChange(TObject *Sender);
    void Edit_Exp3BlackChange(TObject *Sender);
    void Edit_Exp3WhiteChange(TObject *Sender);
    void Edit_Exp3LightChange(TObject *Sender);
    void UpDown_Exp3LightChanging(TObject *Sender, bool &AllowChange, int NewValue);

    void ListBox_5Click(TObject *Sender);
    void ListBox_7Click(TObject *Sender);

    void ListBox_Exp9PicturesClick(TObject *Sender);
    void ComboBox_Exp9FiltrChange(TObject *Sender);
    void ComboBox_Exp9FiltrKeyPress(TObject *Sender, QChar &Key);

    // The scope (F2), the session's book and the protocol window (F3), made by
    // InstallRasterbenchTools.
    LabTools Tools;

private:
    // The file behind an entry of a picture list: the list shows a readable
    // name, the page opens the file by its path's own bytes.
    struct PictureFile {
        QByteArray Path;
        QString Shown;
    };
    // Every picture list's files, in list order.
    std::map<const TListBox *, std::vector<PictureFile>> PictureFiles;
    // The file of the chosen entry; with none chosen, the list index error.
    const PictureFile &ChosenFile(const TListBox *list) const;
    // Lists "Изображения/Эксперемент <folder>/*.bmp" below the program folder
    // into the list box; for the bandwidth page also loads every picture.
    void ListFolder(int folder, TListBox *list, TImageList *store = nullptr);
    // Loads the chosen file of a picture page into the page's image here and
    // then on the TV.
    void LoadChosenPicture(TListBox *list, TImage *main, TImage *tv);
    void EnterPicturePage(TListBox *list, TImage *main, TImage *tv);
    // Draws picture n of the store at both places of the bandwidth page.
    void DrawExp9Copies(int n);
    // Shows a working bitmap as the left copy of the bandwidth page.
    void DrawExp9Left(const TBitmap &work);
    void BuildPages();
};

extern TForm1 *Form1;

// Creates the raster lab's two windows: the main window (running its
// FormCreate), then the TV window.
void CreateRasterbenchMainWindows();
// Makes the session's protocol, F2 and F3 (their windows are made on the first press) and the
// pages' recording (F5, F6); after the windows above.
void InstallRasterbenchTools();
// All of it at once, as the program starts.
void CreateRasterbenchWindows();
