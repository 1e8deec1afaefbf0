#include "Unit_FormMain.h"

#include "Application.h"
#include "Buttons.h"
#include "CatalogueIcons.h"
#include "ComboBox.h"
#include "Extrackbar.h"
#include "FieldsMode.h"
#include "Gx_outlook.h"
#include "Handlers.h"
#include "Judgements.h"
#include "LabProtocol.h"
#include "LabScope.h"
#include "LabStart.h"
#include "PageBuilders.h"
#include "PictureFolders.h"
#include "RasterCatalogue.h"
#include "SettingTriple.h"
#include "System.h"
#include "Timer.h"
#include "TvModeSwitch.h"
#include "TvPages.h"
#include "TvRefresh.h"
#include "TvScreenChoice.h"
#include "WebBrowser.h"

#include <QScreen>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : TForm(parent), Exp9Filters(Exp9FilterTable())
{
    // Made before the designed controls' handlers exist, like the run-time members.
    OutLookBar = new TFEGXOutlookBar(nullptr);
    TrackBar_Exp1Redraw = new TExTrackBar(nullptr);
    TrackBar_Exp1Step = new TExTrackBar(nullptr);
    TrackBar_Exp2RGB = new TExTrackBar(nullptr);
    TrackBar_Exp3Black = new TExTrackBar(nullptr);
    TrackBar_Exp3White = new TExTrackBar(nullptr);
    Exp3Stripes = MakeStripeTable();
    // Empty until FormCreate loads it: a start that fails before that step
    // leaves a motion page that draws nothing rather than a dangling object.
    Exp1Object = std::make_unique<TBitmap>();

    SetCaption(QStringLiteral("Лабораторная работа \"Исследование свойств ТВ-изображения\""));
    SetBorderStyle(bsSingle);
    SetColor(clBtnFace);
    SetFontNameHeight(QStringLiteral("MS Sans Serif"), -11);
    SetBounds(this, 253, 105, 767, 542);
    BuildPages();

    OnCreate = NotifyHandler(this, &TForm1::FormCreate);
    OnShow = NotifyHandler(this, &TForm1::FormShow);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(TObject *)
{
    // Steps 1 to 5: the sliders.
    const SliderSetup sliders[] = {
        {TrackBar_Exp1Redraw, GroupBox_Exp1Redraw, 65, 15, 500, 39, 1, 25, -1, 1, 0,
         NotifyHandler(this, &TForm1::TrackBar_Exp1RedrawChange)},
        {TrackBar_Exp1Step, GroupBox_Exp1Step, 65, 15, 500, 39, 1, 3, -1, 0, 0,
         NotifyHandler(this, &TForm1::TrackBar_Exp1StepChange)},
        {TrackBar_Exp2RGB, GroupBox_Exp2RGB, 65, 15, 725, 39, 0, 255, -1, 15, 0,
         NotifyHandler(this, &TForm1::TrackBar_Exp2RGBChange)},
        {TrackBar_Exp3Black, GroupBox_Exp3Black, 65, 15, 500, 39, 1, 10, -1, 0, 0,
         NotifyHandler(this, &TForm1::TrackBar_Exp3BlackChange)},
        {TrackBar_Exp3White, GroupBox_Exp3White, 65, 15, 500, 39, 1, 10, -1, 0, 0,
         NotifyHandler(this, &TForm1::TrackBar_Exp3WhiteChange)},
    };
    for (const SliderSetup &s : sliders)
        SetUpSlider(s);

    // Step 6: the navigation bar.
    SetUpNavigationBar(OutLookBar, this,
                       {clAppWorkSpace, ImageList_OutLookBarItems, ImageList_OutLookBarButtons,
                        NotifyHandler(this, &TForm1::OutLookBarChange),
                        NotifyHandler(this, &TForm1::OutLookBarItemClick)},
                       [this] { SetAlign(Bevel1, alLeft); });

    // Step 7: the catalogue.
    BuildCatalogue(OutLookBar, RasterCatalogue());

    // Step 8: the introduction page.
    CppWebBrowser->Navigate(ProgramFolder() + QStringLiteral("Data1.htm"));

    // Step 9.
    SetAlign(UpDown_Exp3Light, alRight);

    // Step 10: the object pictures of the motion page.
    ListFolder(1, ListBox_Exp1Pictures);
    ListBox_Exp1Pictures->move(600, ListBox_Exp1Pictures->y());

    // Step 11: the pictures of the bandwidth page.
    ListFolder(8, ListBox_Exp9Pictures, ImageList_Exp9Picture);
    ListBox_Exp9Pictures->SetItemIndex(0);

    // Step 12: the default moving object, drawn opaque.
    Exp1Object->LoadFromFile(PictureRoot() + QStringLiteral("1/Объект 1.bmp"));

    // Step 13: the cut-off values after "Оригинал".
    for (const FilterRecord &record : Exp9Filters)
        ComboBox_Exp9Filtr->AddItem(FloatToStr(record[0]));

    // Step 14: the test chart, looked up from the current folder.
    Image_Exp4Draw->Picture().LoadFromFile(PictureRoot() +
                                           QStringLiteral("4/Испытательная таблица.bmp"));

    // Steps 15 and 16: the vertical bars and the gradations.
    ListFolder(5, ListBox_5);
    ListFolder(6, ListBox_7);
}

void TForm1::FormShow(TObject *sender)
{
    Form_Tv->show();
    Form_Tv->PlaceOnTv();
    if (!WatchingTvRefresh) {
        WatchingTvRefresh = true;
        WatchRefreshRate(Form_Tv, [this] { ShowTvRefresh(); });
        // A switch to 50 Hz (or the mode put back) says its rate at once.
        connect(Form_Tv, &TForm_Tv::RatesChanged, this,
                [this] { Application()->Dispatch([this] { ShowTvRefresh(); }); });
    }
    ShowTvRefresh();
    OutLookBarChange(sender);
    TrackBar_Exp2RGB->SetPosition(75);
}

void TForm1::OutLookBarChange(TObject *sender)
{
    if (TakeNewSection(OutLookBar, LastSelectedButton))
        OutLookBarItemClick(sender);
}

void TForm1::OutLookBarItemClick(TObject *)
{
    const int page = OpenSelectedPage(OutLookBar, Notebook, Form_Tv->Notebook);
    // The TV's mode as it is now: another tool may have changed it unseen.
    ShowTvRefresh();
    if (page != 1 && Exp1Running)
        SwitchExp1Timers(false);
    Exp1Running = false;

    switch (page) {
    case 1:
        FitExp1Field();
        Exp1.Enter([] { return Random(3); });
        Exp1Running = true;
        SwitchExp1Timers(true);
        break;
    case 3:
        TrackBar_Exp3WhiteChange(TrackBar_Exp3White);
        break;
    case 5:
        EnterPicturePage(ListBox_5, Image_Exp5Draw, Form_Tv->Image_Exp5);
        break;
    case 7:
        EnterPicturePage(ListBox_7, Image_Exp7Draw, Form_Tv->Image_Exp7);
        break;
    case 8:
        DrawExp9Copies(ListBox_Exp9Pictures->ItemIndex());
        break;
    default:
        break;
    }
}

namespace {

// The screen the TV picture is on; empty while it is in a window on the
// monitor, whose mode is not the TV's to switch.
QString TvScreenName()
{
    if (!Form_Tv || Form_Tv->InWindow() || !Form_Tv->TvScreen())
        return {};
    return Form_Tv->TvScreen()->name();
}

} // namespace

void TForm1::ShowTvRefresh()
{
    const double hz = Form_Tv->RefreshRate();
    const bool onTv = !TvScreenName().isEmpty();
    const bool offer = onTv && Form_Tv->Outputs().StateOf(TvScreenName()).FiftyHz.has_value();
    const struct {
        TLabel *label;
        TSpeedButton *button;
        RefreshTopic topic;
    } lines[] = {{Label_Exp1Refresh, SpeedButton_Exp1Tv50, RefreshTopic::Motion},
                 {Label_Exp2Refresh, SpeedButton_Exp2Tv50, RefreshTopic::Flicker},
                 {Label_Exp3Refresh, SpeedButton_Exp3Tv50, RefreshTopic::Flicker},
                 {Label_Exp4Refresh, SpeedButton_Exp4Tv50, RefreshTopic::Flicker}};
    for (const auto &line : lines) {
        const RefreshNote note = TvRefreshNote(hz, line.topic, onTv);
        // A rate the page's task cannot be done at stands out; the switch is
        // offered where it helps.
        line.button->setVisible(offer && note.Warning);
        SetNoteLine(line.label, note.Text, note.Warning ? clRed : clWindowText);
    }
}

void TForm1::SpeedButton_Tv50Click(TObject *)
{
    // The pages and the line under them follow through RatesChanged.
    Form_Tv->Outputs().SwitchToFiftyHz(TvScreenName());
}

void TForm1::TvSizeChanged()
{
    // Another size may be another TV, or the same one in another mode.
    ShowTvRefresh();
    // The pictures drawn for the TV's size follow it; the pages not open do
    // when they are next entered. Pictures from files keep their own size.
    switch (Notebook->PageIndex()) {
    case 1:
        FitExp1Field();
        break;
    case 3:
        RedrawExp3Stripes(UpDown_Exp3Light->Position());
        break;
    default:
        break;
    }
}

// ---- Start ------------------------------------------------------------------

void CreateRasterbenchMainWindows()
{
    Application()->Title = QStringLiteral("Исследование свойств ТВ-изображения");
    InstallFontSubstitutes();
    Form1 = new TForm1;
    Form1->DoCreate();
    Form_Tv = new TForm_Tv(RasterTvLayout(&Form1->Image_Exp4Draw->Picture()));
    Form_Tv->DoCreate();
    // Queued: the window system may give the window its size in steps (a
    // logical size, then the exact device one); the page draws once, for the
    // size the window has when the events are done.
    QObject::connect(
        Form_Tv, &TForm_Tv::DeviceSizeChanged, Form1,
        [] { Application()->Dispatch([] { Form1->TvSizeChanged(); }); }, Qt::QueuedConnection);
    InstallFieldsMode(Form1, Form_Tv, InstallTvScreenChoice(Form1, Form_Tv));
    // The window "ТВ" on the monitor leaves the catalogue in sight.
    Form_Tv->KeepInSight(Form1->OutLookBar);
}

void InstallRasterbenchTools()
{
    LabTools &tools = Form1->Tools;
    tools.Scope = InstallLineScope(Form1, Form_Tv->Notebook, tvsignal::Standard::Mono);
    InstallLabProtocol(tools, Form1, QStringLiteral("rasterbench"),
                       QStringLiteral("Исследование свойств ТВ-изображения"));
    InstallJudgements(Form1, tools);
}

void CreateRasterbenchWindows()
{
    CreateRasterbenchMainWindows();
    InstallRasterbenchTools();
}
