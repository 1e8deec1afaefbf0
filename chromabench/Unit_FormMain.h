#pragma once

#include "ApplicationEvents.h"
#include "Buttons.h"
#include "ColourPatterns.h"
#include "Controls.h"
#include "Forms.h"
#include "Image.h"
#include "ImageList.h"
#include "LabTools.h"
#include "OleContainer.h"

#include <array>
#include <memory>

class TFEGXOutlookBar;
class TExTrackBar;
class TWebBrowser;

// The main window of the colour lab: the navigation bar with the experiment
// catalogue on the left and six pages beside it. Every page that has a
// picture draws it here first and then at the same place on the TV window's
// page of the same number.
class TForm1 : public TForm
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Made at construction, in this order.
    TFEGXOutlookBar *OutLookBar;
    TExTrackBar *TrackBar_Exp3Brightness;
    TExTrackBar *TrackBar_Exp3R;
    TExTrackBar *TrackBar_Exp3G;
    TExTrackBar *TrackBar_Exp3B;
    TExTrackBar *TrackBar_Exp4R;
    TExTrackBar *TrackBar_Exp4G;
    TExTrackBar *TrackBar_Exp4B;
    int LastSelectedButton = -1;
    std::array<TColor, 8> BarColors = ColourBarTable;
    // The chromaticity diagram, loaded by FormCreate; empty if that failed.
    std::unique_ptr<TBitmap> DiagramBitmap;

    // The designed controls.
    TNotebook *Notebook;
    TImageList *ImageList_OutLookBarItems;
    TImageList *ImageList_OutLookBarButtons;
    TApplicationEvents *ApplicationEvents;

    TWebBrowser *CppWebBrowser;

    TImage *Image_Exp1Draw;
    TLabel *Label_Exp1;

    TImage *Image_Exp2Draw;
    TLabel *Label_Exp2;

    // Page 3: the luminance signal.
    TImage *Image_Exp4Draw;
    TLabel *Label2;
    TGroupBox *GroupBox_Exp4;
    TGroupBox *GroupBox_Exp4R;
    TGroupBox *GroupBox_Exp4G;
    TGroupBox *GroupBox_Exp4B;
    TEdit *Edit_Exp4R;
    TEdit *Edit_Exp4G;
    TEdit *Edit_Exp4B;
    TUpDown *UpDown_Exp4R;
    TUpDown *UpDown_Exp4G;
    TUpDown *UpDown_Exp4B;

    // Page 4: the chromaticity diagram.
    TImage *Image_Exp3Draw;
    TLabel *Label1;
    TGroupBox *GroupBox4_Exp3;
    TSpeedButton *SpeedButton_Exp3NewColor;
    TLabel *Label_Exp3XC;
    TLabel *Label_Exp3YC;
    TLabel *Label5;
    TGroupBox *GroupBox_Exp3R;
    TGroupBox *GroupBox_Exp3G;
    TGroupBox *GroupBox_Exp3B;
    TEdit *Edit_Exp3R;
    TEdit *Edit_Exp3G;
    TEdit *Edit_Exp3B;
    TUpDown *UpDown_Exp3R;
    TUpDown *UpDown_Exp3G;
    TUpDown *UpDown_Exp3B;
    // The colour's luminance shares and its point on the diagram, kept
    // between handler runs: the brightness slider scales the colour at this
    // point.
    double r = 0;
    double g = 0;
    double b = 0;
    double Xc = 0;
    double Yc = 0;
    // Raised while the brightness handler sets a colour slider, so that the
    // colour handler keeps the shares; and while the colour handler sets the
    // brightness slider, so that the brightness handler leaves the colour alone.
    bool FromBrightness = false;
    bool FromColour = false;

    // Page 5: the measurement data.
    TOleContainer *OleContainer;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void OutLookBarChange(TObject *Sender);
    void OutLookBarItemClick(TObject *Sender);

    // Pages 1 and 2: the eight colour bars on a page's picture and its TV picture.
    void DrawColourBars(TImage *main, TImage *tv);
    // The TV window took another size: the open page draws its TV picture
    // again for it.
    void TvSizeChanged();
    // Draws the picture of a page: on entering it, or again for another TV size.
    void DrawPage(int page, bool entering);

    // Page 3 (PageLuminance.cpp).
    void EnterLuminancePage();
    void TrackBar_Exp4RGBChange(TObject *Sender);
    void Edit_Exp4BChange(TObject *Sender);

    // Page 4 (PageChromaticity.cpp).
    void EnterChromaticityPage();
    // The white, colour and black stripes of both pictures, in the colour set.
    void DrawChromaticityStripes();
    void TrackBar_Exp3RGBChange(TObject *Sender);
    void TrackBar_Exp3BrightnessChange(TObject *Sender);
    void Edit_Exp3RChange(TObject *Sender);
    void Image_Exp3DrawMouseDown(TObject *Sender, Qt::MouseButton Button,
                                 Qt::KeyboardModifiers Shift, int X, int Y);
    void Image_Exp3DrawMouseMove(TObject *Sender, Qt::MouseButtons Buttons,
                                 Qt::KeyboardModifiers Shift, int X, int Y);
    void SpeedButton_Exp3NewColorClick(TObject *Sender);

    // The scope (F2), the session's book and the protocol window (F3) with the luminance sheet,
    // made by InstallChromabenchTools.
    LabTools Tools;

private:
    // Page builders (FormPages.cpp).
    void BuildPages();
    void BuildBarPage(const QString &name, const QString &text, TImage *&image, TLabel *&label);
    void BuildLuminancePage();
    void BuildChromaticityPage();
    // Fills a rectangle of a picture with a plain colour.
    static void Fill(TImage &image, const TRect &r, TColor colour);
};

extern TForm1 *Form1;

// Creates the colour lab's two windows: the main window (running its
// FormCreate), then the TV window.
void CreateChromabenchMainWindows();
// Makes the session's protocol, F2 and F3 (their windows are made on the first press) and the
// recording of F5; after the windows above.
void InstallChromabenchTools();
// All of it at once, as the program starts.
void CreateChromabenchWindows();
