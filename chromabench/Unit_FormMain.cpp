#include "Unit_FormMain.h"

#include "Application.h"
#include "ColourCatalogue.h"
#include "ColourPatterns.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "Handlers.h"
#include "LabScope.h"
#include "LabStart.h"
#include "LineMeasure.h"
#include "Mirror.h"
#include "ProcessingInstall.h"
#include "SettingTriple.h"
#include "StdRandom.h"
#include "System.h"
#include "TvPages.h"
#include "TvPictures.h"
#include "TvScreenChoice.h"
#include "WebBrowser.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : TForm(parent)
{
    // Made before the designed controls' handlers exist, like the run-time members.
    OutLookBar = new TFEGXOutlookBar(nullptr);
    TrackBar_Exp3Brightness = new TExTrackBar(nullptr);
    TrackBar_Exp3R = new TExTrackBar(nullptr);
    TrackBar_Exp3G = new TExTrackBar(nullptr);
    TrackBar_Exp3B = new TExTrackBar(nullptr);
    TrackBar_Exp4R = new TExTrackBar(nullptr);
    TrackBar_Exp4G = new TExTrackBar(nullptr);
    TrackBar_Exp4B = new TExTrackBar(nullptr);
    DiagramBitmap = std::make_unique<TBitmap>();

    SetCaption(QStringLiteral("Лабораторная работа \"Исследование свойств изображений и "
                              "сигналов цветного ТВ\""));
    SetBorderStyle(bsSingle);
    SetColor(clBtnFace);
    SetFontNameHeight(QStringLiteral("MS Sans Serif"), -11);
    resize(1024, 719);
    BuildPages();

    OnCreate = NotifyHandler(this, &TForm1::FormCreate);
    OnShow = NotifyHandler(this, &TForm1::FormShow);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(TObject *)
{
    // Step 1: the random colours of the chromaticity page.
    SeedRandFromTime();

    // Step 2: the sliders; each handler comes last, so the start position raises none.
    const auto colour = [this](TExTrackBar *bar, TGroupBox *box,
                               void (TForm1::*change)(TObject *)) {
        return SliderSetup{bar, box, 65, 15, 750, 49,
                           0,   255, -1, 15, 0,   NotifyHandler(this, change)};
    };
    const SliderSetup sliders[] = {
        {TrackBar_Exp3Brightness, GroupBox4_Exp3, 445, 30, 350, 40, 0, 256, 128, 64, 4,
         NotifyHandler(this, &TForm1::TrackBar_Exp3BrightnessChange)},
        colour(TrackBar_Exp3R, GroupBox_Exp3R, &TForm1::TrackBar_Exp3RGBChange),
        colour(TrackBar_Exp3G, GroupBox_Exp3G, &TForm1::TrackBar_Exp3RGBChange),
        colour(TrackBar_Exp3B, GroupBox_Exp3B, &TForm1::TrackBar_Exp3RGBChange),
        colour(TrackBar_Exp4R, GroupBox_Exp4R, &TForm1::TrackBar_Exp4RGBChange),
        colour(TrackBar_Exp4G, GroupBox_Exp4G, &TForm1::TrackBar_Exp4RGBChange),
        colour(TrackBar_Exp4B, GroupBox_Exp4B, &TForm1::TrackBar_Exp4RGBChange),
    };
    for (const SliderSetup &s : sliders)
        SetUpSlider(s);

    // Step 3: the navigation bar, the leftmost control.
    SetUpNavigationBar(OutLookBar, this,
                       {RGBColor(211, 229, 250), ImageList_OutLookBarItems,
                        ImageList_OutLookBarButtons, NotifyHandler(this, &TForm1::OutLookBarChange),
                        NotifyHandler(this, &TForm1::OutLookBarItemClick)},
                       [this] { SetAlign(Notebook, alClient); });

    // Step 4: the catalogue.
    BuildCatalogue(OutLookBar, ColourCatalogue());

    // Step 5: the introduction, beside the program.
    CppWebBrowser->Navigate(ProgramFolder() + QStringLiteral("Data1.htm"));

    // Step 6: the diagram, looked up from the current folder (not the
    // program's); a failure here leaves everything else set up.
    DiagramBitmap->LoadFromFile(QStringLiteral("Data/1.bmp"));
}

void TForm1::FormShow(TObject *sender)
{
    Form_Tv->show();
    Form_Tv->PlaceOnTv();
    OutLookBarChange(sender);
}

void TForm1::OutLookBarChange(TObject *sender)
{
    if (TakeNewSection(OutLookBar, LastSelectedButton))
        OutLookBarItemClick(sender);
}

void TForm1::OutLookBarItemClick(TObject *)
{
    const int page = OpenSelectedPage(OutLookBar, Notebook, Form_Tv->Notebook);
    // Every click runs the entry, also on the item already open.
    DrawPage(page, true);
}

void TForm1::DrawPage(int page, bool entering)
{
    switch (page) {
    case 1:
        DrawColourBars(Image_Exp1Draw, Form_Tv->Image_Exp1);
        break;
    case 2:
        DrawColourBars(Image_Exp2Draw, Form_Tv->Image_Exp2);
        break;
    case LuminancePage:
        EnterLuminancePage();
        break;
    case ChromaticityPage:
        // Entering the page draws a new colour; a redraw keeps the one the student set.
        if (entering)
            EnterChromaticityPage();
        else
            DrawChromaticityStripes();
        break;
    default:
        break;
    }
}

void TForm1::Fill(TImage &image, const TRect &r, TColor colour)
{
    TCanvas *canvas = image.Canvas();
    canvas->Brush.Color = colour;
    canvas->FillRect(r);
}

void TForm1::DrawColourBars(TImage *main, TImage *tv)
{
    FitToTv(tv);
    // The monitor mirrors the TV's picture at the TV's coordinates, in
    // device pixels both: the bars are laid out for the TV's width, and the
    // main picture holds as much of them as its area does. Beside a TV
    // picture narrower than the area the window's own colour shows, so that
    // no ninth bar appears where the TV has none.
    const auto bars = ColourBarRects(tv->Picture().Width(), tv->Picture().Height());
    Fill(*main, Rect(0, 0, main->Width(), main->Height()), clBtnFace);
    for (std::size_t j = 0; j < BarColors.size(); ++j)
        Mirror(main, tv, [&](TImage &image) { Fill(image, bars[j], BarColors[j]); });
}

void TForm1::TvSizeChanged()
{
    // The pictures drawn for the TV's size follow it; the pages not open do
    // when they are next entered.
    DrawPage(Notebook->PageIndex(), false);
}

void CreateChromabenchMainWindows()
{
    Application()->Title =
        QStringLiteral("Исследование свойств изображений и сигналов цветного ТВ");
    InstallFontSubstitutes();
    Form1 = new TForm1;
    Form1->DoCreate();
    Form_Tv = new TForm_Tv(ColourTvLayout());
    // Queued: the window system may give the window its size in steps (a
    // logical size, then the exact device one); the page draws once, for the
    // size the window has when the events are done.
    QObject::connect(
        Form_Tv, &TForm_Tv::DeviceSizeChanged, Form1,
        [] { Application()->Dispatch([] { Form1->TvSizeChanged(); }); }, Qt::QueuedConnection);
    InstallTvScreenChoice(Form1, Form_Tv);
    // The window "ТВ" on the monitor leaves the catalogue in sight.
    Form_Tv->KeepInSight(Form1->OutLookBar);
}

void InstallChromabenchTools()
{
    // F2: the PAL composite signal of a line of the TV picture. On the luminance page the student
    // measures the levels of the chosen colour: the time cursors start over the middle stripe.
    LabTools &tools = Form1->Tools;
    tools.Scope = InstallLineScope(Form1, Form_Tv->Notebook, tvsignal::Standard::Pal);
    tools.Scope->WhenMade([](TLineScope *scope) {
        scope->SetMeasuringSpans(
            [](int page, QSize picture) -> std::optional<std::pair<double, double>> {
                if (page != LuminancePage)
                    return std::nullopt;
                const TRect colour = StripeRects(0, picture.width(), picture.height()).Colour;
                return tvsignal::PixelSpanUs(colour.Left, colour.Right, picture.width());
            });
    });
    // F3: the protocol, with the processing of the luminance page's measurements.
    InstallProcessing(Form1);
}

void CreateChromabenchWindows()
{
    CreateChromabenchMainWindows();
    InstallChromabenchTools();
}
