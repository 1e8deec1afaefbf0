#include "Unit_FormMain.h"

#include "Application.h"
#include "Catalogue.h"
#include "CatalogueIcons.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "LineScope.h"
#include "System.h"
#include "Unit_FormTv.h"

#include <QCoreApplication>

TForm1 *Form1 = nullptr;

namespace {

const QString pictureRoot = QStringLiteral("Изображения/Эксперемент ");

// A picture folder below the program folder, with its trailing separator.
QString pictureFolder(int folder)
{
    return ProgramFolder() + pictureRoot + QString::number(folder) + u'/';
}

// The "Задание" box of a page: one label filling it with the task text.
TLabel *addTaskBox(QWidget *page, int height, const QString &text, TColor textColor)
{
    auto *box = new TGroupBox(QStringLiteral("Задание"), page);
    box->resize(box->width(), height);
    SetAlign(box, alBottom);
    auto *label = new TLabel(box);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->SetColor(clInfoBk);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ToQColor(textColor));
    label->setPalette(pal);
    SetAlign(label, alClient);
    return label;
}

// The "Опции эксперимента" box at the bottom of a page.
TGroupBox *addOptionsBox(QWidget *page, int height)
{
    auto *box = new TGroupBox(QStringLiteral("Опции эксперимента"), page);
    box->resize(box->width(), height);
    SetAlign(box, alBottom);
    return box;
}

TImage *addDrawingArea(QWidget *page)
{
    auto *image = new TImage(page);
    SetAlign(image, alClient);
    return image;
}

// An edit with its up-down, as the setting boxes hold them.
void addEditUpDown(QWidget *parent, TEdit *&edit, TUpDown *&upDown, QRect editPlace,
                   QRect upDownPlace, int min, int max, int position, const QString &text)
{
    edit = new TEdit(parent);
    edit->setGeometry(editPlace);
    edit->setText(text);
    upDown = new TUpDown(parent);
    upDown->setGeometry(upDownPlace);
    upDown->SetMin(min);
    upDown->SetMax(max);
    upDown->SetAssociate(edit);
    upDown->SetPosition(position);
}

// A setting's edit drives its slider, then its up-down, each from the text as
// it stands at that moment: the slider's handler may already have rewritten it.
// Neither reports a value it already holds, which ends the cycle.
void EditDrivesSetting(TEdit *edit, TTrackBar *bar, TUpDown *upDown)
{
    bar->SetPosition(StrToInt(edit->Text()));
    upDown->SetPosition(StrToInt(edit->Text()));
}

template <class Form, class Handler> TNotifyEvent handler(Form *form, Handler method)
{
    return [form, method](TObject *sender) { (form->*method)(sender); };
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

    OnCreate = handler(this, &TForm1::FormCreate);
    OnShow = handler(this, &TForm1::FormShow);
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
    Timer_Exp1Draw->OnTimer = handler(this, &TForm1::Timer_Exp1DrawTimer);
    Timer_Exp1Step = new TTimer(this);
    Timer_Exp1Step->SetEnabled(false);
    Timer_Exp1Step->SetInterval(30);
    Timer_Exp1Step->OnTimer = handler(this, &TForm1::Timer_Exp1StepTimer);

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
        TGroupBox *options = addOptionsBox(page, 149);
        Label_Exp1 = addTaskBox(
            page, 75,
            QStringLiteral("Задавая значения частоты обновления кадров в диапазоне от 1 Гц до "
                           "25 Гц, оценить зависимости степени заметности смены отдельных "
                           "кадров от частоты смены кадров для различных видов движения"),
            clWindowText);
        Image_Exp1Draw = addDrawingArea(page);
        GroupBox_Exp1Redraw =
            new TGroupBox(QStringLiteral("Регулировка частоты перерисовки кадров"), options);
        GroupBox_Exp1Redraw->setGeometry(10, 23, 575, 58);
        addEditUpDown(GroupBox_Exp1Redraw, Edit_Exp1Redraw, UpDown_Exp1Redraw, QRect(8, 20, 33, 21),
                      QRect(41, 20, 15, 21), 1, 25, 1, QStringLiteral("1"));
        GroupBox_Exp1Step = new TGroupBox(QStringLiteral("Регулировка скорости движения"), options);
        GroupBox_Exp1Step->setGeometry(10, 81, 575, 58);
        addEditUpDown(GroupBox_Exp1Step, Edit_Exp1Step, UpDown_Exp1Step, QRect(8, 22, 33, 21),
                      QRect(41, 22, 15, 21), 1, 25, 1, QStringLiteral("1"));
        CheckBox1 = new TCheckBox(QStringLiteral("Инвертировать фон"), options);
        CheckBox1->setGeometry(600, 16, 140, 17);
        ListBox_Exp1Pictures = new TListBox(options);
        ListBox_Exp1Pictures->setGeometry(632, 40, 215, 100);
        Edit_Exp1Redraw->OnChange = handler(this, &TForm1::Edit_Exp1RedrawChange);
        Edit_Exp1Step->OnChange = handler(this, &TForm1::Edit_Exp1StepChange);
        CheckBox1->OnClick = handler(this, &TForm1::CheckBox1Click);
        ListBox_Exp1Pictures->OnClick = handler(this, &TForm1::ListBox_Exp1PicturesClick);
    }

    // Page 2: flicker at 50 Hz.
    {
        QWidget *page =
            Notebook->AddPage(QStringLiteral("Исследование заметности мерцаний с частотой 50 Гц"));
        TGroupBox *options = addOptionsBox(page, 149);
        Label_Exp2 = addTaskBox(
            page, 75,
            QStringLiteral("Оценить заметность мерцаний с частотой 50 Гц на экране телевизора "
                           "для различных значений яркости. Сравнить заметность мерцаний при "
                           "наблюдениях центральным и периферическим зрением."),
            clWindowText);
        Label_Exp2Draw = new TLabel(page);
        SetAlign(Label_Exp2Draw, alClient);
        GroupBox_Exp2RGB = new TGroupBox(QStringLiteral("Значение яркости в RGB (0-255)"), options);
        GroupBox_Exp2RGB->setGeometry(8, 41, 801, 66);
        addEditUpDown(GroupBox_Exp2RGB, Edit_Exp2RGB, UpDown_Exp2RGB, QRect(8, 22, 33, 21),
                      QRect(41, 22, 16, 21), 0, 255, 0, QStringLiteral("0"));
        Edit_Exp2RGB->OnChange = handler(this, &TForm1::Edit_Exp2RGBChange);
    }

    // Page 3: flicker at 25 Hz.
    {
        QWidget *page =
            Notebook->AddPage(QStringLiteral("Исследование заметности мерцаний с частотой 25 Гц"));
        GroupBox4 = addOptionsBox(page, 149);
        Label1 = addTaskBox(
            page, 75,
            QStringLiteral("Оценить заметность мерцаний с частотой 25 Гц, создаваемых "
                           "чересстрочной разверткой, для различных размеров объектов по "
                           "вертикали и различных значений яркости. Видны ли мерцания на "
                           "экране монитора компьютера?"),
            clWindowText);
        Image_Exp3Draw = addDrawingArea(page);
        GroupBox_Exp3Black = new TGroupBox(QStringLiteral("Ширина черных полос"), GroupBox4);
        GroupBox_Exp3Black->setGeometry(10, 15, 575, 58);
        addEditUpDown(GroupBox_Exp3Black, Edit_Exp3Black, UpDown_Exp3Black, QRect(8, 20, 33, 21),
                      QRect(41, 20, 15, 21), 1, 10, 1, QStringLiteral("1"));
        GroupBox_Exp3White = new TGroupBox(QStringLiteral("Ширина серых полос"), GroupBox4);
        GroupBox_Exp3White->setGeometry(10, 81, 575, 58);
        addEditUpDown(GroupBox_Exp3White, Edit_Exp3White, UpDown_Exp3White, QRect(8, 22, 33, 21),
                      QRect(41, 22, 15, 21), 1, 10, 1, QStringLiteral("1"));
        Label_Exp3Light = new TLabel(GroupBox4);
        Label_Exp3Light->setText(QStringLiteral("Интенсивность (0-255)"));
        Label_Exp3Light->setGeometry(608, 72, 120, 13);
        addEditUpDown(GroupBox4, Edit_Exp3Light, UpDown_Exp3Light, QRect(728, 68, 49, 21),
                      QRect(777, 68, 15, 21), 0, 255, 255, QStringLiteral("255"));
        Edit_Exp3Black->OnChange = handler(this, &TForm1::Edit_Exp3BlackChange);
        Edit_Exp3White->OnChange = handler(this, &TForm1::Edit_Exp3WhiteChange);
        Edit_Exp3Light->OnChange = handler(this, &TForm1::Edit_Exp3LightChange);
        UpDown_Exp3Light->OnChangingEx = [this](TObject *sender, bool &allow, int value) {
            UpDown_Exp3LightChanging(sender, allow, value);
        };
    }

    // Page 4: the test chart, centred.
    {
        QWidget *page = Notebook->AddPage(
            QStringLiteral("Исследование заметности мерцаний на испытательной таблице"));
        addTaskBox(page, 134,
                   QStringLiteral("Оценить заметность мерцаний на различных участках "
                                  "испытательной таблицы на экране телевизора. Объяснить, почему "
                                  "мерцания болеезаметны на одних участках и менее заметны на "
                                  "других участках. Видны ли мерцания на экране монитора "
                                  "компьютера?"),
                   clWindowText);
        Image_Exp4Draw = addDrawingArea(page);
        Image_Exp4Draw->Center = true;
    }

    // Pages 5 and 7: a picture chosen from a folder.
    const auto picturePage = [this](const QString &caption, const QString &task, TImage *&image,
                                    TListBox *&list) {
        QWidget *page = Notebook->AddPage(caption);
        TGroupBox *options = addOptionsBox(page, 86);
        addTaskBox(page, 48, task, clBlack);
        image = addDrawingArea(page);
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
    ListBox_5->OnClick = handler(this, &TForm1::ListBox_5Click);

    // Page 6: the test chart page that no catalogue item opens.
    Image1 = addDrawingArea(Notebook->AddPage(QStringLiteral("Испытательная таблица")));
    Image1->Center = true;

    picturePage(QStringLiteral("Исследование передачи градаций яркости"),
                QStringLiteral("Оцените по испытательным таблицам параметры, характеризующие "
                               "качество ТВ-изображения"),
                Image_Exp7Draw, ListBox_7);
    ListBox_7->OnClick = handler(this, &TForm1::ListBox_7Click);

    // Page 8: video bandwidth.
    {
        QWidget *page = Notebook->AddPage(
            QStringLiteral("Исследование влияния верхней граничной частоты видеосигнала на "
                           "визуально воспринимаемое качество реального изображения"));
        TGroupBox *options = addOptionsBox(page, 149);
        addTaskBox(page, 75,
                   QStringLiteral("Задавая разные значения верхней граничной частоты, оцените "
                                  "для каждого из этих значений визуально воспринимаемое "
                                  "качество изображения"),
                   clBlack);
        Image_Exp9Draw = addDrawingArea(page);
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
        ComboBox_Exp9Filtr->OnChange = handler(this, &TForm1::ComboBox_Exp9FiltrChange);
        ComboBox_Exp9Filtr->OnKeyPress = [this](TObject *sender, QChar &key) {
            ComboBox_Exp9FiltrKeyPress(sender, key);
        };
        ListBox_Exp9Pictures->OnClick = handler(this, &TForm1::ListBox_Exp9PicturesClick);
    }
}

void TForm1::BuildCatalogue()
{
    for (const CatalogueSection &section : RasterCatalogue()) {
        TGXOutlookItems *items = OutLookBar->Add();
        items->SetCaption(section.Caption);
        for (const CatalogueItem &entry : section.Items) {
            TGXOutlookItem *item = items->Add();
            item->SetImageIndex(entry.Icon);
            item->SetCaption(entry.Caption);
            if (!entry.Visible)
                item->SetVisible(false);
        }
    }
}

void TForm1::FormCreate(TObject *)
{
    struct SliderSetup {
        TExTrackBar *bar;
        QWidget *parent;
        int width, min, max, labelsInterval;
        void (TForm1::*change)(TObject *);
    };
    const SliderSetup sliders[] = {
        {TrackBar_Exp1Redraw, GroupBox_Exp1Redraw, 500, 1, 25, 1,
         &TForm1::TrackBar_Exp1RedrawChange},
        {TrackBar_Exp1Step, GroupBox_Exp1Step, 500, 1, 3, 0, &TForm1::TrackBar_Exp1StepChange},
        {TrackBar_Exp2RGB, GroupBox_Exp2RGB, 725, 0, 255, 15, &TForm1::TrackBar_Exp2RGBChange},
        {TrackBar_Exp3Black, GroupBox_Exp3Black, 500, 1, 10, 0, &TForm1::TrackBar_Exp3BlackChange},
        {TrackBar_Exp3White, GroupBox_Exp3White, 500, 1, 10, 0, &TForm1::TrackBar_Exp3WhiteChange},
    };
    // Steps 1 to 5: the sliders. Their handlers come last, so the clamping
    // by the new minimum runs none.
    for (const SliderSetup &s : sliders) {
        s.bar->setParent(s.parent);
        s.bar->resize(s.width, s.bar->height());
        s.bar->move(65, 15);
        s.bar->resize(s.bar->width(), 39);
        s.bar->SetMin(s.min);
        s.bar->SetMax(s.max);
        if (s.labelsInterval > 0)
            s.bar->SetLabelsInterval(s.labelsInterval);
        s.bar->Font()->SetName(QStringLiteral("MS Serif"));
        s.bar->Font()->SetSize(7);
        s.bar->OnChange = handler(this, s.change);
        s.bar->show();
    }

    // Step 6: the navigation bar.
    OutLookBar->setParent(this);
    OutLookBar->SetColor(clAppWorkSpace);
    OutLookBar->resize(200, OutLookBar->height());
    SetAlign(OutLookBar, alLeft);
    OutLookBar->show();
    // Docked before the spacer and the pages, as the bar is the leftmost control.
    OutLookBar->lower();
    SetAlign(Bevel1, alLeft);
    OutLookBar->SetScrollDelay(1);
    OutLookBar->SetSmoothScrolling(false);
    OutLookBar->SetImages(ImageList_OutLookBarItems);
    OutLookBar->ButtonImages = ImageList_OutLookBarButtons;
    OutLookBar->SetFrameStyle(fsRowButton);
    OutLookBar->SetWordWrap(true);
    OutLookBar->ItemHightlightFont().SetColor(clBlue);
    OutLookBar->OnChange = handler(this, &TForm1::OutLookBarChange);
    OutLookBar->OnItemClick = handler(this, &TForm1::OutLookBarItemClick);

    // Step 7: the catalogue.
    BuildCatalogue();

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
    std::vector<int> counts;
    for (int i = 0; i < OutLookBar->GetCount(); ++i)
        counts.push_back(OutLookBar->GetIcons(i)->Count());
    const int page =
        CataloguePage(counts, OutLookBar->SelectedButton(), OutLookBar->SelectedItem());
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
        EnterPicturePage(ListBox_5, 5, Image_Exp5Draw, Form_Tv->Image_Exp5);
        break;
    case 7:
        EnterPicturePage(ListBox_7, 6, Image_Exp7Draw, Form_Tv->Image_Exp7);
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
    const QString name = ListBox_Exp1Pictures->Item(ListBox_Exp1Pictures->ItemIndex());
    Exp1Object->LoadFromFile(pictureFolder(1) + name);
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
    for (const QString &name : FindFiles(dir, QStringLiteral("*.bmp"))) {
        if (store) {
            TBitmap picture;
            picture.LoadFromFile(dir + name);
            store->Add(picture);
        }
        list->AddItem(name);
    }
}

void TForm1::LoadChosenPicture(TListBox *list, int folder, TImage *main, TImage *tv)
{
    const QString name = list->Item(list->ItemIndex());
    const QString path = pictureFolder(folder) + name;
    Mirror(main, tv, [&path](TImage &image) { image.Picture().LoadFromFile(path); });
}

void TForm1::EnterPicturePage(TListBox *list, int folder, TImage *main, TImage *tv)
{
    if (list->Count() == 0)
        return;
    list->SetItemIndex(0);
    LoadChosenPicture(list, folder, main, tv);
}

void TForm1::ListBox_5Click(TObject *)
{
    LoadChosenPicture(ListBox_5, 5, Image_Exp5Draw, Form_Tv->Image_Exp5);
}

void TForm1::ListBox_7Click(TObject *)
{
    LoadChosenPicture(ListBox_7, 6, Image_Exp7Draw, Form_Tv->Image_Exp7);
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
    Form_Tv = new TForm_Tv;
    Form_Tv->DoCreate();
    InstallLineScope(Form1, Form_Tv->Notebook, tvsignal::Standard::Mono);
}
