#include "Unit_FormMain.h"

#include "Application.h"
#include "CatalogueIcons.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "Handlers.h"
#include "LabStart.h"
#include "LineScope.h"
#include "Mirror.h"
#include "PageBuilders.h"
#include "RasterCatalogue.h"
#include "SettingTriple.h"
#include "System.h"
#include "TvPages.h"

#include <QCoreApplication>
#include <QFile>

TForm1 *Form1 = nullptr;

namespace {

const QString pictureRoot = QStringLiteral("Изображения/Эксперемент ");

// A picture folder below the program folder, with its trailing separator.
QString pictureFolder(int folder)
{
    return ProgramFolder() + pictureRoot + QString::number(folder) + u'/';
}

} // namespace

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

void TForm1::BuildPages()
{
    ImageList_OutLookBarItems = new TImageList(32, 32, this);
    ImageList_OutLookBarButtons = new TImageList(32, 32, this);
    ImageList_Exp9Picture = new TImageList(320, 240, this);
    for (int i = 0; i < 2; ++i)
        ImageList_OutLookBarItems->Add(CatalogueItemIcon(i));
    for (int i = 0; i < 6; ++i)
        ImageList_OutLookBarButtons->Add(CatalogueSectionPicture(i));

    Timer_Exp1Draw = new TTimer(this);
    Timer_Exp1Draw->SetEnabled(false);
    Timer_Exp1Draw->SetInterval(1000);
    Timer_Exp1Draw->OnTimer = NotifyHandler(this, &TForm1::Timer_Exp1DrawTimer);
    Timer_Exp1Step = new TTimer(this);
    Timer_Exp1Step->SetEnabled(false);
    Timer_Exp1Step->SetInterval(30);
    Timer_Exp1Step->OnTimer = NotifyHandler(this, &TForm1::Timer_Exp1StepTimer);

    Bevel1 = new QWidget(this);
    Bevel1->resize(3, Bevel1->height());
    SetAlign(Bevel1, alLeft);
    Notebook = new TNotebook(this);
    SetAlign(Notebook, alClient);

    // Page 0: the introduction.
    CppWebBrowser = new TWebBrowser(Notebook->AddPage(QStringLiteral("Что такое развертка")));
    SetAlign(CppWebBrowser, alClient);

    // Page 1: motion.
    {
        QWidget *page = Notebook->AddPage(QStringLiteral("Исследование передачи движения"));
        TGroupBox *options = AddOptionsBox(page, 149);
        Label_Exp1 = AddTextBox(
            page, QStringLiteral("Задание"), 75,
            QStringLiteral("Задавая значения частоты обновления кадров в диапазоне от 1 Гц до "
                           "25 Гц, оценить зависимости степени заметности смены отдельных "
                           "кадров от частоты смены кадров для различных видов движения"),
            clWindowText);
        Image_Exp1Draw = AddDrawingArea(page);
        GroupBox_Exp1Redraw =
            new TGroupBox(QStringLiteral("Регулировка частоты перерисовки кадров"), options);
        GroupBox_Exp1Redraw->setGeometry(10, 23, 575, 58);
        AddEditUpDown(GroupBox_Exp1Redraw, Edit_Exp1Redraw, UpDown_Exp1Redraw, QRect(8, 20, 33, 21),
                      QRect(41, 20, 15, 21), 1, 25, 1, QStringLiteral("1"));
        GroupBox_Exp1Step = new TGroupBox(QStringLiteral("Регулировка скорости движения"), options);
        GroupBox_Exp1Step->setGeometry(10, 81, 575, 58);
        AddEditUpDown(GroupBox_Exp1Step, Edit_Exp1Step, UpDown_Exp1Step, QRect(8, 22, 33, 21),
                      QRect(41, 22, 15, 21), 1, 25, 1, QStringLiteral("1"));
        CheckBox1 = new TCheckBox(QStringLiteral("Инвертировать фон"), options);
        CheckBox1->setGeometry(600, 16, 140, 17);
        ListBox_Exp1Pictures = new TListBox(options);
        ListBox_Exp1Pictures->setGeometry(632, 40, 215, 100);
        Edit_Exp1Redraw->OnChange = NotifyHandler(this, &TForm1::Edit_Exp1RedrawChange);
        Edit_Exp1Step->OnChange = NotifyHandler(this, &TForm1::Edit_Exp1StepChange);
        CheckBox1->OnClick = NotifyHandler(this, &TForm1::CheckBox1Click);
        ListBox_Exp1Pictures->OnClick = NotifyHandler(this, &TForm1::ListBox_Exp1PicturesClick);
    }

    // Page 2: flicker at 50 Hz.
    {
        QWidget *page =
            Notebook->AddPage(QStringLiteral("Исследование заметности мерцаний с частотой 50 Гц"));
        TGroupBox *options = AddOptionsBox(page, 149);
        Label_Exp2 = AddTextBox(
            page, QStringLiteral("Задание"), 75,
            QStringLiteral("Оценить заметность мерцаний с частотой 50 Гц на экране телевизора "
                           "для различных значений яркости. Сравнить заметность мерцаний при "
                           "наблюдениях центральным и периферическим зрением."),
            clWindowText);
        Label_Exp2Draw = new TLabel(page);
        SetAlign(Label_Exp2Draw, alClient);
        GroupBox_Exp2RGB = new TGroupBox(QStringLiteral("Значение яркости в RGB (0-255)"), options);
        GroupBox_Exp2RGB->setGeometry(8, 41, 801, 66);
        AddEditUpDown(GroupBox_Exp2RGB, Edit_Exp2RGB, UpDown_Exp2RGB, QRect(8, 22, 33, 21),
                      QRect(41, 22, 16, 21), 0, 255, 0, QStringLiteral("0"));
        Edit_Exp2RGB->OnChange = NotifyHandler(this, &TForm1::Edit_Exp2RGBChange);
    }

    // Page 3: flicker at 25 Hz.
    {
        QWidget *page =
            Notebook->AddPage(QStringLiteral("Исследование заметности мерцаний с частотой 25 Гц"));
        GroupBox4 = AddOptionsBox(page, 149);
        Label1 = AddTextBox(
            page, QStringLiteral("Задание"), 75,
            QStringLiteral("Оценить заметность мерцаний с частотой 25 Гц, создаваемых "
                           "чересстрочной разверткой, для различных размеров объектов по "
                           "вертикали и различных значений яркости. Видны ли мерцания на "
                           "экране монитора компьютера?"),
            clWindowText);
        Image_Exp3Draw = AddDrawingArea(page);
        GroupBox_Exp3Black = new TGroupBox(QStringLiteral("Ширина черных полос"), GroupBox4);
        GroupBox_Exp3Black->setGeometry(10, 15, 575, 58);
        AddEditUpDown(GroupBox_Exp3Black, Edit_Exp3Black, UpDown_Exp3Black, QRect(8, 20, 33, 21),
                      QRect(41, 20, 15, 21), 1, 10, 1, QStringLiteral("1"));
        GroupBox_Exp3White = new TGroupBox(QStringLiteral("Ширина серых полос"), GroupBox4);
        GroupBox_Exp3White->setGeometry(10, 81, 575, 58);
        AddEditUpDown(GroupBox_Exp3White, Edit_Exp3White, UpDown_Exp3White, QRect(8, 22, 33, 21),
                      QRect(41, 22, 15, 21), 1, 10, 1, QStringLiteral("1"));
        Label_Exp3Light = new TLabel(GroupBox4);
        Label_Exp3Light->setText(QStringLiteral("Интенсивность (0-255)"));
        Label_Exp3Light->setGeometry(608, 72, 120, 13);
        AddEditUpDown(GroupBox4, Edit_Exp3Light, UpDown_Exp3Light, QRect(728, 68, 49, 21),
                      QRect(777, 68, 15, 21), 0, 255, 255, QStringLiteral("255"));
        Edit_Exp3Black->OnChange = NotifyHandler(this, &TForm1::Edit_Exp3BlackChange);
        Edit_Exp3White->OnChange = NotifyHandler(this, &TForm1::Edit_Exp3WhiteChange);
        Edit_Exp3Light->OnChange = NotifyHandler(this, &TForm1::Edit_Exp3LightChange);
        UpDown_Exp3Light->OnChangingEx = [this](TObject *sender, bool &allow, int value) {
            UpDown_Exp3LightChanging(sender, allow, value);
        };
    }

    // Page 4: the test chart, centred.
    {
        QWidget *page = Notebook->AddPage(
            QStringLiteral("Исследование заметности мерцаний на испытательной таблице"));
        AddTextBox(page, QStringLiteral("Задание"), 134,
                   QStringLiteral("Оценить заметность мерцаний на различных участках "
                                  "испытательной таблицы на экране телевизора. Объяснить, почему "
                                  "мерцания болеезаметны на одних участках и менее заметны на "
                                  "других участках. Видны ли мерцания на экране монитора "
                                  "компьютера?"),
                   clWindowText);
        Image_Exp4Draw = AddDrawingArea(page);
        Image_Exp4Draw->Center = true;
    }

    // Pages 5 and 7: a picture chosen from a folder.
    const auto picturePage = [this](const QString &caption, const QString &task, TImage *&image,
                                    TListBox *&list) {
        QWidget *page = Notebook->AddPage(caption);
        TGroupBox *options = AddOptionsBox(page, 86);
        AddTextBox(page, QStringLiteral("Задание"), 48, task, clBlack);
        image = AddDrawingArea(page);
        auto *label = new TLabel(options);
        label->setText(QStringLiteral("Выберите файл:"));
        label->setGeometry(8, 24, 265, 13);
        list = new TListBox(options);
        list->setGeometry(8, 40, 400, 41);
    };
    picturePage(QStringLiteral("Вертикальные полосы"),
                QStringLiteral("Наблюдайте на осциллографе и зарисуйте сигнал ТВ-строки с "
                               "гасящами и синхроимпульсами."),
                Image_Exp5Draw, ListBox_5);
    ListBox_5->OnClick = NotifyHandler(this, &TForm1::ListBox_5Click);

    // Page 6: the test chart page that no catalogue item opens.
    Image1 = AddDrawingArea(Notebook->AddPage(QStringLiteral("Испытательная таблица")));
    Image1->Center = true;

    picturePage(QStringLiteral("Исследование передачи градаций яркости"),
                QStringLiteral("Оцените по испытательным таблицам параметры, характеризующие "
                               "качество ТВ-изображения"),
                Image_Exp7Draw, ListBox_7);
    ListBox_7->OnClick = NotifyHandler(this, &TForm1::ListBox_7Click);

    // Page 8: video bandwidth.
    {
        QWidget *page = Notebook->AddPage(
            QStringLiteral("Исследование влияния верхней граничной частоты видеосигнала на "
                           "визуально воспринимаемое качество реального изображения"));
        TGroupBox *options = AddOptionsBox(page, 149);
        AddTextBox(page, QStringLiteral("Задание"), 75,
                   QStringLiteral("Задавая разные значения верхней граничной частоты, оцените "
                                  "для каждого из этих значений визуально воспринимаемое "
                                  "качество изображения"),
                   clBlack);
        Image_Exp9Draw = AddDrawingArea(page);
        ComboBox_Exp9Filtr = new TComboBox(options);
        ComboBox_Exp9Filtr->setGeometry(8, 24, 145, 21);
        ComboBox_Exp9Filtr->AddItem(QStringLiteral("Оригинал"));
        ComboBox_Exp9Filtr->SetText(QStringLiteral("Выберите фильтрацию"));
        ProgressBar_Exp9 = new TProgressBar(options);
        ProgressBar_Exp9->setGeometry(160, 32, 201, 9);
        ProgressBar_Exp9->setRange(0, 240);
        ProgressBar_Exp9->Step = 1;
        ListBox_Exp9Pictures = new TListBox(options);
        ListBox_Exp9Pictures->setGeometry(8, 56, 353, 81);
        ComboBox_Exp9Filtr->OnChange = NotifyHandler(this, &TForm1::ComboBox_Exp9FiltrChange);
        ComboBox_Exp9Filtr->OnKeyPress = [this](TObject *sender, QChar &key) {
            ComboBox_Exp9FiltrKeyPress(sender, key);
        };
        ListBox_Exp9Pictures->OnClick = NotifyHandler(this, &TForm1::ListBox_Exp9PicturesClick);
    }
}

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
    Exp1Object->LoadFromFile(pictureRoot + QStringLiteral("1/Объект 1.bmp"));

    // Step 13: the cut-off values after "Оригинал".
    for (const FilterRecord &record : Exp9Filters)
        ComboBox_Exp9Filtr->AddItem(FloatToStr(record[0]));

    // Step 14: the test chart, looked up from the current folder.
    Image_Exp4Draw->Picture().LoadFromFile(pictureRoot +
                                           QStringLiteral("4/Испытательная таблица.bmp"));

    // Steps 15 and 16: the vertical bars and the gradations.
    ListFolder(5, ListBox_5);
    ListFolder(6, ListBox_7);
}

void TForm1::FormShow(TObject *sender)
{
    Form_Tv->show();
    Form_Tv->PlaceOnTv();
    OutLookBarChange(sender);
    TrackBar_Exp2RGB->SetPosition(75);
}

void TForm1::OutLookBarChange(TObject *sender)
{
    if (OutLookBar->SelectedButton() == LastSelectedButton)
        return;
    LastSelectedButton = OutLookBar->SelectedButton();
    OutLookBar->SetSelectedItem(0);
    OutLookBarItemClick(sender);
}

void TForm1::OutLookBarItemClick(TObject *)
{
    const int page = SelectedCataloguePage(OutLookBar);
    Notebook->SetPageIndex(page);
    Form_Tv->Notebook->SetPageIndex(page);
    if (page != 1 && Exp1Running) {
        Timer_Exp1Draw->SetEnabled(false);
        Timer_Exp1Step->SetEnabled(false);
    }
    Exp1Running = false;

    switch (page) {
    case 1:
        Exp1.Enter([] { return Random(3); });
        Exp1Running = true;
        Timer_Exp1Draw->SetEnabled(true);
        Timer_Exp1Step->SetEnabled(true);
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

// ---- Motion ---------------------------------------------------------------

void TForm1::Timer_Exp1StepTimer(TObject *)
{
    Exp1.Step(Image_Exp1Draw->width(), Image_Exp1Draw->height(), [] { return Random(3); });
}

void TForm1::Timer_Exp1DrawTimer(TObject *)
{
    Mirror(Image_Exp1Draw, Form_Tv->Image_Exp1, [this](TImage &image) {
        TCanvas *canvas = image.Canvas();
        canvas->FillRect(Rect(Exp1.DrawnX, Exp1.DrawnY, Exp1.DrawnX + 100, Exp1.DrawnY + 100));
        canvas->Draw(Exp1.X, Exp1.Y, *Exp1Object);
    });
    Exp1.DrawnX = Exp1.X;
    Exp1.DrawnY = Exp1.Y;
}

void TForm1::TrackBar_Exp1RedrawChange(TObject *)
{
    const int p = TrackBar_Exp1Redraw->Position();
    UpDown_Exp1Redraw->SetPosition(p);
    Timer_Exp1Draw->SetInterval(RedrawIntervalMs(p));
}

void TForm1::TrackBar_Exp1StepChange(TObject *)
{
    const int p = TrackBar_Exp1Step->Position();
    UpDown_Exp1Step->SetPosition(p);
    Timer_Exp1Step->SetInterval(StepIntervalMs(p));
}

void TForm1::Edit_Exp1RedrawChange(TObject *)
{
    EditDrivesSetting(Edit_Exp1Redraw, TrackBar_Exp1Redraw, UpDown_Exp1Redraw);
}

void TForm1::Edit_Exp1StepChange(TObject *)
{
    EditDrivesSetting(Edit_Exp1Step, TrackBar_Exp1Step, UpDown_Exp1Step);
}

void TForm1::CheckBox1Click(TObject *)
{
    const TColor background = CheckBox1->Checked() ? clBlack : clWhite;
    Mirror(Image_Exp1Draw, Form_Tv->Image_Exp1, [background](TImage &image) {
        TCanvas *canvas = image.Canvas();
        canvas->Brush.Color = background;
        canvas->FillRect(Rect(0, 0, image.width(), image.height()));
    });
}

void TForm1::ListBox_Exp1PicturesClick(TObject *)
{
    const PictureFile &file = ChosenFile(ListBox_Exp1Pictures);
    Exp1Object->LoadFromFile(file.Path, file.Shown);
    Exp1Object->TransparentColor = clWhite;
    Exp1Object->Transparent = true;
}

// ---- Flicker at 50 Hz -----------------------------------------------------

void TForm1::TrackBar_Exp2RGBChange(TObject *)
{
    const int p = TrackBar_Exp2RGB->Position();
    UpDown_Exp2RGB->SetPosition(p);
    Mirror(Label_Exp2Draw, Form_Tv->Label_Exp2,
           [p](TLabel &field) { field.SetColor(RGBColor(p, p, p)); });
}

void TForm1::Edit_Exp2RGBChange(TObject *)
{
    EditDrivesSetting(Edit_Exp2RGB, TrackBar_Exp2RGB, UpDown_Exp2RGB);
}

// ---- Flicker at 25 Hz -----------------------------------------------------

void TForm1::RedrawExp3Stripes(int intensity)
{
    // The pass fills every stripe here and then on the TV, so it takes both
    // pictures at once; their drawing surfaces are made on first use.
    TImage *main = Image_Exp3Draw;
    TImage *tv = Form_Tv->Image_Exp3;
    Mirror(main, tv, [](TImage &image) { image.Canvas(); });
    RedrawStripes(Exp3Stripes, TrackBar_Exp3Black->Position(), TrackBar_Exp3White->Position(),
                  intensity, main->Picture().View(), tv->Picture().View());
    Mirror(main, tv, [](TImage &image) { image.Picture().Changed(); });
}

void TForm1::TrackBar_Exp3BlackChange(TObject *)
{
    UpDown_Exp3Black->SetPosition(TrackBar_Exp3Black->Position());
    RedrawExp3Stripes(UpDown_Exp3Light->Position());
}

void TForm1::TrackBar_Exp3WhiteChange(TObject *)
{
    UpDown_Exp3White->SetPosition(TrackBar_Exp3White->Position());
    RedrawExp3Stripes(UpDown_Exp3Light->Position());
}

void TForm1::Edit_Exp3BlackChange(TObject *)
{
    EditDrivesSetting(Edit_Exp3Black, TrackBar_Exp3Black, UpDown_Exp3Black);
}

void TForm1::Edit_Exp3WhiteChange(TObject *)
{
    EditDrivesSetting(Edit_Exp3White, TrackBar_Exp3White, UpDown_Exp3White);
}

void TForm1::Edit_Exp3LightChange(TObject *)
{
    if (Edit_Exp3Light->Text().isEmpty())
        return;
    UpDown_Exp3Light->SetPosition(StrToInt(Edit_Exp3Light->Text()));
}

void TForm1::UpDown_Exp3LightChanging(TObject *, bool &, int NewValue)
{
    // The up-down asks before it takes the new intensity; the stripes show
    // the intensity that the setting is about to have.
    RedrawExp3Stripes(NewValue);
}

// ---- Picture pages --------------------------------------------------------

void TForm1::ListFolder(int folder, TListBox *list, TImageList *store)
{
    const QString dir = pictureFolder(folder);
    const QByteArray nativeDir = QFile::encodeName(dir);
    std::vector<PictureFile> &files = PictureFiles[list];
    for (const TSearchRec &entry : FindFiles(dir, QStringLiteral("*.bmp"))) {
        PictureFile file{nativeDir + entry.NativeName, dir + entry.Name};
        if (store) {
            TBitmap picture;
            picture.LoadFromFile(file.Path, file.Shown);
            store->Add(picture);
        }
        list->AddItem(entry.Name);
        files.push_back(std::move(file));
    }
}

const TForm1::PictureFile &TForm1::ChosenFile(const TListBox *list) const
{
    const int index = list->ItemIndex();
    const auto files = PictureFiles.find(list);
    if (files == PictureFiles.end() || index < 0 || index >= int(files->second.size()))
        ListIndexError(index);
    return files->second[std::size_t(index)];
}

void TForm1::LoadChosenPicture(TListBox *list, TImage *main, TImage *tv)
{
    const PictureFile &file = ChosenFile(list);
    Mirror(main, tv,
           [&file](TImage &image) { image.Picture().LoadFromFile(file.Path, file.Shown); });
}

void TForm1::EnterPicturePage(TListBox *list, TImage *main, TImage *tv)
{
    if (list->Count() == 0)
        return;
    list->SetItemIndex(0);
    LoadChosenPicture(list, main, tv);
}

void TForm1::ListBox_5Click(TObject *)
{
    LoadChosenPicture(ListBox_5, Image_Exp5Draw, Form_Tv->Image_Exp5);
}

void TForm1::ListBox_7Click(TObject *)
{
    LoadChosenPicture(ListBox_7, Image_Exp7Draw, Form_Tv->Image_Exp7);
}

// ---- Video bandwidth ------------------------------------------------------

void TForm1::DrawExp9Copies(int n)
{
    if (n < 0 || n >= ImageList_Exp9Picture->Count())
        return;
    Mirror(Image_Exp9Draw, Form_Tv->Image_Exp9, [this, n](TImage &image) {
        ImageList_Exp9Picture->Draw(*image.Canvas(), 50, 100, n);
        ImageList_Exp9Picture->Draw(*image.Canvas(), 400, 100, n);
    });
}

void TForm1::DrawExp9Left(const TBitmap &work)
{
    Mirror(Image_Exp9Draw, Form_Tv->Image_Exp9,
           [&work](TImage &image) { image.Canvas()->Draw(50, 100, work); });
}

void TForm1::ListBox_Exp9PicturesClick(TObject *)
{
    DrawExp9Copies(ListBox_Exp9Pictures->ItemIndex());
    Image_Exp9Draw->repaint();
    Form_Tv->Image_Exp9->repaint();
    ComboBox_Exp9Filtr->SetItemIndex(0);
}

void TForm1::ComboBox_Exp9FiltrChange(TObject *)
{
    const int e = ComboBox_Exp9Filtr->ItemIndex();
    const int n = ListBox_Exp9Pictures->ItemIndex();
    // Text pasted into the edit field selects no entry: there is no kernel to apply.
    if (e < 0 || n < 0 || n >= ImageList_Exp9Picture->Count())
        return;
    TBitmap work;
    ImageList_Exp9Picture->GetBitmap(n, work);
    if (e > 0) {
        FilterPass(work.View(), Exp9Filters[std::size_t(e - 1)], [this] {
            ProgressBar_Exp9->StepIt();
            ProgressBar_Exp9->repaint();
        });
    }
    DrawExp9Left(work);
    if (e > 0)
        ProgressBar_Exp9->SetPosition(0);
}

void TForm1::ComboBox_Exp9FiltrKeyPress(TObject *, QChar &Key)
{
    // Entries are chosen from the list only.
    Key = QChar();
}

// ---- Start ------------------------------------------------------------------

void CreateRasterbenchWindows()
{
    Application()->Title = QStringLiteral("Исследование свойств ТВ-изображения");
    InstallFontSubstitutes();
    Form1 = new TForm1;
    Form1->DoCreate();
    Form_Tv = new TForm_Tv(RasterTvLayout());
    Form_Tv->DoCreate();
    InstallLineScope(Form1, Form_Tv->Notebook, tvsignal::Standard::Mono);
}
