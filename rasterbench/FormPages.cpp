// The designed controls of the raster lab's main window, page by page.
#include "ComboBox.h"
#include "Timer.h"
#include "Unit_FormMain.h"
#include "WebBrowser.h"

#include "Application.h"
#include "Buttons.h"
#include "CatalogueIcons.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "Handlers.h"
#include "ImageList.h"
#include "PageBuilders.h"
#include "SettingTriple.h"
#include "System.h"
#include "Unit_FormTv.h"

namespace {
// Shared by the note buttons of pages 1 to 4, which also share one click handler.
const QString Tv50Caption = QStringLiteral("Переключить ТВ на 50 Гц");
} // namespace

// Creates the image lists, the two timers of the motion page and then the notebook pages, storing
// the controls that other methods need in members of the form. Pages are added in the order of
// their numbers, 0 to 8, so moving a block that calls AddPage renumbers the pages after it. Within
// a page, controls are given their ranges and starting texts first and their handlers afterwards.
void TForm1::BuildPages()
{
    ImageList_OutLookBarItems = new TImageList(32, 32, this);
    ImageList_OutLookBarButtons = new TImageList(32, 32, this);
    // Its pictures are 320 x 240, the size of the bitmap that the bandwidth filter works on;
    // nothing is added to it here.
    ImageList_Exp9Picture = new TImageList(320, 240, this);
    for (int i = 0; i < 2; ++i)
        ImageList_OutLookBarItems->Add(CatalogueItemIcon(i));
    // The position in the list equals the picture's index, and 0 to 5 is the whole range
    // CatalogueSectionPicture is declared for.
    for (int i = 0; i < 6; ++i)
        ImageList_OutLookBarButtons->Add(CatalogueSectionPicture(i));

    Timer_Exp1Draw = new TTimer(this);
    // Switched off before the handler is attached, because the page controls do not exist yet at
    // this point; the step timer is treated the same way.
    Timer_Exp1Draw->SetEnabled(false);
    Timer_Exp1Draw->OnTimer = NotifyHandler(this, &TForm1::Timer_Exp1FrameTimer);
    Timer_Exp1Step = new TTimer(this);
    Timer_Exp1Step->SetEnabled(false);
    Timer_Exp1Step->OnTimer = NotifyHandler(this, &TForm1::Timer_Exp1StepAloneTimer);
    // Both intervals are set before ApplyExp1Ticks is called, so that call already finds 1000 for
    // drawing and 30 for stepping.
    Exp1Ticks.SetDrawInterval(0, 1000);
    Exp1Ticks.SetStepInterval(0, 30);
    ApplyExp1Ticks();

    Bevel1 = new QWidget(this);
    // Only the width is set here, to a strip of 3 pixels; the height is passed back unchanged and
    // left to the alignment.
    Bevel1->resize(3, Bevel1->height());
    SetAlign(Bevel1, alLeft);
    Notebook = new TNotebook(this);
    Notebook->ScrollingPages = true;
    // The strip takes the left edge and the notebook the area that remains, so the two do not
    // overlap.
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
        Label_Exp1Refresh = AddNoteLine(page);
        SpeedButton_Exp1Tv50 = AddNoteButton(Label_Exp1Refresh, Tv50Caption);
        SpeedButton_Exp1Tv50->OnClick = NotifyHandler(this, &TForm1::SpeedButton_Tv50Click);
        Image_Exp1Draw = AddDrawingArea(page, Pixels::Device);
        GroupBox_Exp1Redraw =
            new TGroupBox(QStringLiteral("Регулировка частоты перерисовки кадров"), options);
        GroupBox_Exp1Redraw->setGeometry(10, 23, 575, 58);
        // The edit and its up-down are created as a pair and stored in the two members. The
        // numbers are the lowest, highest and starting value, and the text repeats the starting
        // value, so both must be changed together. The edit spans x = 8 to 8 + 33 = 41, exactly
        // where the up-down begins.
        AddEditUpDown(GroupBox_Exp1Redraw, Edit_Exp1Redraw, UpDown_Exp1Redraw, QRect(8, 20, 33, 21),
                      QRect(41, 20, 15, 21), 1, 25, 1, QStringLiteral("1"));
        GroupBox_Exp1Step = new TGroupBox(QStringLiteral("Регулировка скорости движения"), options);
        // Starts where the redraw box ends, 23 + 58 = 81. Both boxes reach x = 10 + 575 = 585,
        // which leaves the check box at 600 and the list at 632 clear of them.
        GroupBox_Exp1Step->setGeometry(10, 81, 575, 58);
        AddEditUpDown(GroupBox_Exp1Step, Edit_Exp1Step, UpDown_Exp1Step, QRect(8, 22, 33, 21),
                      QRect(41, 22, 15, 21), 1, 25, 1, QStringLiteral("1"));
        CheckBox1 = new TCheckBox(QStringLiteral("Инвертировать фон"), options);
        CheckBox1->setGeometry(600, 16, 140, 17);
        ListBox_Exp1Pictures = new TListBox(options);
        ListBox_Exp1Pictures->setGeometry(632, 40, 215, 100);
        // Attached once all the controls of this page exist: the starting texts set above do not
        // reach these handlers, and a handler that does run finds no control of the page missing.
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
        Label_Exp2Refresh = AddNoteLine(page);
        SpeedButton_Exp2Tv50 = AddNoteButton(Label_Exp2Refresh, Tv50Caption);
        SpeedButton_Exp2Tv50->OnClick = NotifyHandler(this, &TForm1::SpeedButton_Tv50Click);
        // The area to watch on this page is a label that fills the space left over, not a drawing
        // area as on the pages with moving or striped pictures.
        Label_Exp2Draw = new TLabel(page);
        SetAlign(Label_Exp2Draw, alClient);
        GroupBox_Exp2RGB = new TGroupBox(QStringLiteral("Значение яркости в RGB (0-255)"), options);
        GroupBox_Exp2RGB->setGeometry(8, 41, 801, 66);
        // 0 to 255 is the full range of one 8-bit colour component; the page starts at 0, which is
        // black.
        AddEditUpDown(GroupBox_Exp2RGB, Edit_Exp2RGB, UpDown_Exp2RGB, QRect(8, 22, 33, 21),
                      QRect(41, 22, 16, 21), 0, 255, 0, QStringLiteral("0"));
        Edit_Exp2RGB->OnChange = NotifyHandler(this, &TForm1::Edit_Exp2RGBChange);
    }

    // Page 3: flicker at 25 Hz.
    {
        QWidget *page =
            Notebook->AddPage(QStringLiteral("Исследование заметности мерцаний с частотой 25 Гц"));
        // Kept in a member, unlike the options boxes of the other pages, which are locals owned by
        // their page.
        GroupBox4 = AddOptionsBox(page, 149);
        Label1 = AddTextBox(
            page, QStringLiteral("Задание"), 75,
            QStringLiteral("Оценить заметность мерцаний с частотой 25 Гц, создаваемых "
                           "чересстрочной разверткой, для различных размеров объектов по "
                           "вертикали и различных значений яркости. Видны ли мерцания на "
                           "экране монитора компьютера?"),
            clWindowText);
        Label_Exp3Refresh = AddNoteLine(page);
        SpeedButton_Exp3Tv50 = AddNoteButton(Label_Exp3Refresh, Tv50Caption);
        SpeedButton_Exp3Tv50->OnClick = NotifyHandler(this, &TForm1::SpeedButton_Tv50Click);
        Image_Exp3Draw = AddDrawingArea(page, Pixels::Device);
        GroupBox_Exp3Black = new TGroupBox(QStringLiteral("Ширина черных полос"), GroupBox4);
        // As far down as the motion page's first box: higher, its caption
        // would touch the options box's frame under that box's caption.
        GroupBox_Exp3Black->setGeometry(10, 23, 575, 58);
        // The lower limit is 1, so the up-down cannot take a band down to no width; the grey bands
        // below have the same limits.
        AddEditUpDown(GroupBox_Exp3Black, Edit_Exp3Black, UpDown_Exp3Black, QRect(8, 20, 33, 21),
                      QRect(41, 20, 15, 21), 1, 10, 1, QStringLiteral("1"));
        GroupBox_Exp3White = new TGroupBox(QStringLiteral("Ширина серых полос"), GroupBox4);
        GroupBox_Exp3White->setGeometry(10, 81, 575, 58);
        AddEditUpDown(GroupBox_Exp3White, Edit_Exp3White, UpDown_Exp3White, QRect(8, 22, 33, 21),
                      QRect(41, 22, 15, 21), 1, 10, 1, QStringLiteral("1"));
        Label_Exp3Light = new TLabel(GroupBox4);
        Label_Exp3Light->setText(QStringLiteral("Интенсивность (0-255)"));
        Label_Exp3Light->setGeometry(608, 72, 120, 13);
        // This pair sits directly in the options box, with the label as its caption: the label
        // ends at 608 + 120 = 728, where the edit starts, and the edit ends at 728 + 49 = 777,
        // where the up-down starts. It begins at its highest value, 255, while the flicker page
        // before it begins at 0.
        AddEditUpDown(GroupBox4, Edit_Exp3Light, UpDown_Exp3Light, QRect(728, 68, 49, 21),
                      QRect(777, 68, 15, 21), 0, 255, 255, QStringLiteral("255"));
        Edit_Exp3Black->OnChange = NotifyHandler(this, &TForm1::Edit_Exp3BlackChange);
        Edit_Exp3White->OnChange = NotifyHandler(this, &TForm1::Edit_Exp3WhiteChange);
        Edit_Exp3Light->OnChange = NotifyHandler(this, &TForm1::Edit_Exp3LightChange);
        // A lambda forwards this event because it carries more than the sender. `allow` is passed
        // by reference, so the method can refuse a new value.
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
        Label_Exp4Refresh = AddNoteLine(page);
        SpeedButton_Exp4Tv50 = AddNoteButton(Label_Exp4Refresh, Tv50Caption);
        SpeedButton_Exp4Tv50->OnClick = NotifyHandler(this, &TForm1::SpeedButton_Tv50Click);
        Image_Exp4Draw = AddDrawingArea(page, Pixels::Device);
        // Centres the chart in the drawing area, which takes whatever size the page leaves it.
        Image_Exp4Draw->Center = true;
    }

    // Pages 5 and 7: a picture chosen from a folder.
    const auto picturePage = [this](const QString &caption, const QString &task, TImage *&image,
                                    TListBox *&list) {
        // Adds the page itself, so each call of this lambda uses up the next page number. `image`
        // and `list` are references to members of the form and are filled in here; the caller
        // attaches the list's click handler afterwards, since that differs between the two pages.
        QWidget *page = Notebook->AddPage(caption);
        TGroupBox *options = AddOptionsBox(page, 86);
        AddTextBox(page, QStringLiteral("Задание"), 48, task, clBlack);
        image = AddDrawingArea(page, Pixels::Device);
        auto *label = new TLabel(options);
        label->setText(QStringLiteral("Выберите файл:"));
        label->setGeometry(8, 24, 265, 13);
        list = new TListBox(options);
        list->setGeometry(8, 40, 400, 41);
    };
    // This call must stay ahead of the page added below it and the second call after that one, or
    // pages 5, 6 and 7 change places.
    picturePage(QStringLiteral("Вертикальные полосы"),
                QStringLiteral("Наблюдайте на осциллографе и зарисуйте сигнал ТВ-строки с "
                               "гасящами и синхроимпульсами."),
                Image_Exp5Draw, ListBox_5);
    ListBox_5->OnClick = NotifyHandler(this, &TForm1::ListBox_5Click);

    // Page 6: the test chart page that no catalogue item opens.
    Image1 =
        AddDrawingArea(Notebook->AddPage(QStringLiteral("Испытательная таблица")), Pixels::Device);
    Image1->Center = true;

    picturePage(QStringLiteral("Исследование передачи градаций яркости"),
                QStringLiteral("Оцените по испытательным таблицам параметры, характеризующие "
                               "качество ТВ-изображения"),
                Image_Exp7Draw, ListBox_7);
    // The list was created by the call just above; before that call the member does not point to
    // this page's list.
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
        Image_Exp9Draw = AddDrawingArea(page, Pixels::Device);
        ComboBox_Exp9Filtr = new TComboBox(options);
        ComboBox_Exp9Filtr->setGeometry(8, 24, 145, 21);
        // Has to stay the first entry, because the filter records are counted from it: entry k
        // uses record k - 1, so entry 1 is record 0, cut-off 6, and entry 9 is record 8, cut-off
        // 0.5. The cut-off entries are not added here.
        ComboBox_Exp9Filtr->AddItem(QStringLiteral("Оригинал"));
        // The prompt is set as text and not added as an entry, so it does not shift that
        // numbering.
        ComboBox_Exp9Filtr->SetText(QStringLiteral("Выберите фильтрацию"));
        ProgressBar_Exp9 = new TProgressBar(options);
        ProgressBar_Exp9->setGeometry(160, 32, 201, 9);
        // One step for each row of a 240-row picture: FilterPass calls its row callback once after
        // every row, so a callback that steps the bar fills it exactly at the last row. Another
        // picture height would need another range.
        ProgressBar_Exp9->setRange(0, 240);
        ProgressBar_Exp9->Step = 1;
        ListBox_Exp9Pictures = new TListBox(options);
        ListBox_Exp9Pictures->setGeometry(8, 56, 353, 81);
        ComboBox_Exp9Filtr->OnChange = NotifyHandler(this, &TForm1::ComboBox_Exp9FiltrChange);
        // The key is passed on by reference, so the method can change it before the combo box goes
        // on with it.
        ComboBox_Exp9Filtr->OnKeyPress = [this](TObject *sender, QChar &key) {
            ComboBox_Exp9FiltrKeyPress(sender, key);
        };
        ListBox_Exp9Pictures->OnClick = NotifyHandler(this, &TForm1::ListBox_Exp9PicturesClick);
    }
}
