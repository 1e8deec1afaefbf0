// The designed controls of the colour lab's main window, page by page.
#include "ColourIcons.h"
#include "Handlers.h"
#include "PageBuilders.h"
#include "SettingTriple.h"
#include "Unit_FormMain.h"
#include "WebBrowser.h"

namespace {

const QString explanation = QStringLiteral("Пояснение");

// A colour group of an options box: 66 high at its bottom, holding the edit
// and up-down of one channel (0..255); the slider joins it at FormCreate.
TGroupBox *addColourGroup(QWidget *options, const QString &caption, TEdit *&edit, TUpDown *&upDown)
{
    auto *group = new TGroupBox(caption, options);
    group->resize(group->width(), 66);
    SetAlign(group, alBottom);
    // The edit and up-down touch: 8 + 33 = 41. Both pointers are references to the form's members,
    // through which the page's handlers reach the new controls.
    AddEditUpDown(group, edit, upDown, QRect(8, 22, 33, 21), QRect(41, 22, 16, 21), 0, 255, 0,
                  QStringLiteral("0"));
    return group;
}

TLabel *addExplanation(QWidget *page, const QString &text)
{
    return AddTextBox(page, explanation, 75, text, clBlack, true);
}

} // namespace

// The order of the AddPage calls, here and in the three page builders, numbers the pages from 0.
// The catalogue opens page n for its item n, so a page added or moved among the first five would
// send the later items to the wrong experiment.
void TForm1::BuildPages()
{
    ImageList_OutLookBarItems = new TImageList(32, 32, this);
    ImageList_OutLookBarButtons = new TImageList(32, 32, this);
    for (int i = 0; i < 2; ++i)
        ImageList_OutLookBarItems->Add(CatalogueItemIcon(i));
    // Added in index order, so a picture's place in the list is its number in
    // ColourSectionPicture. The catalogue has five sections; the sixth picture is the data sheet.
    for (int i = 0; i < 6; ++i)
        ImageList_OutLookBarButtons->Add(ColourSectionPicture(i));
    ApplicationEvents = new TApplicationEvents(this);

    // Made before any page, since each builder adds its page to this notebook.
    Notebook = new TNotebook(this);
    Notebook->ScrollingPages = true;
    SetAlign(Notebook, alClient);

    // Page 0: the introduction.
    CppWebBrowser =
        new TWebBrowser(Notebook->AddPage(QStringLiteral("Устройство цветных кинескопов")));
    SetAlign(CppWebBrowser, alClient);

    BuildBarPage(QStringLiteral("Изучение принципов формирования цветных изображений на экранах "
                                "кинескопов "),
                 QStringLiteral("Зарисовать структуру экранов телевизора и монитора в пределах "
                                "каждой из 8 полос. Оценить размеры зерен люминофоров"),
                 Image_Exp1Draw, Label_Exp1);
    BuildBarPage(QStringLiteral("Изучение формы ПЦТС системы PAL"),
                 QStringLiteral("Зарисовать с экрана осциллографа ПЦТС одной строки"),
                 Image_Exp2Draw, Label_Exp2);
    // These two add pages 3 and 4, so they must run after the two bar pages and before the data
    // page.
    BuildLuminancePage();
    BuildChromaticityPage();

    // Page 5: the measurement data; nothing leads here.
    OleContainer =
        new TOleContainer(Notebook->AddPage(QStringLiteral("Получение и обработка данных")));
    OleContainer->SetCaption(QStringLiteral("OleContainer"));
    SetAlign(OleContainer, alClient);
}

// Builds pages 1 and 2, which differ only in name and text. The image and label come back through
// the references into the form's members, so each call needs its own pair.
void TForm1::BuildBarPage(const QString &name, const QString &text, TImage *&image, TLabel *&label)
{
    QWidget *page = Notebook->AddPage(name);
    label = addExplanation(page, text);
    // The screen's structure is studied within each bar on the monitor too.
    image = AddDrawingArea(page, Pixels::Device);
}

void TForm1::BuildLuminancePage()
{
    QWidget *page =
        Notebook->AddPage(QStringLiteral("Изучение закономерностей формирования сигнала яркости"));
    GroupBox_Exp4 = AddOptionsBox(page, 223);
    Label2 = addExplanation(page, QStringLiteral("Задавая значения R,G,B измерять с помощью "
                                                 "осциллографа нижний и верхний уровни сигнала "
                                                 "цветности"));
    Image_Exp4Draw = AddDrawingArea(page);
    Image_Exp4Draw->Stretch = true;
    Image_Exp4Draw->Center = true;
    // Docked from the bottom up: blue lowest, red on top.
    GroupBox_Exp4B =
        addColourGroup(GroupBox_Exp4, QStringLiteral("Синий"), Edit_Exp4B, UpDown_Exp4B);
    GroupBox_Exp4G =
        addColourGroup(GroupBox_Exp4, QStringLiteral("Зеленый"), Edit_Exp4G, UpDown_Exp4G);
    GroupBox_Exp4R =
        addColourGroup(GroupBox_Exp4, QStringLiteral("Красный"), Edit_Exp4R, UpDown_Exp4R);
    // One handler serves all three channels, whichever edit changed. It is attached only once the
    // three groups are built, so filling in their first texts does not call it.
    for (TEdit *edit : {Edit_Exp4R, Edit_Exp4G, Edit_Exp4B})
        edit->OnChange = NotifyHandler(this, &TForm1::Edit_Exp4BChange);
}

// Builds the controls of page 4: the diagram's drawing area, the random colour button, the
// coordinate labels and the three channel groups. The colour and brightness sliders are not made
// here, though the handlers attached below drive them.
void TForm1::BuildChromaticityPage()
{
    QWidget *page = Notebook->AddPage(
        QStringLiteral("Изучение закономерностей формирования сигнала цветности"));
    GroupBox4_Exp3 = AddOptionsBox(page, 268);
    Label1 = addExplanation(page, QStringLiteral("Задавая значения R,G,B, исследовать связь "
                                                 "цветового тона и насыщености цвета с "
                                                 "координатами X,Y на цветовом графике"));
    // Unlike on page 3, Stretch is not set: the mouse handlers take X and Y directly as pixels of
    // the picture, with the diagram drawn at 0, 0, so scaling would make clicks pick the wrong
    // point.
    Image_Exp3Draw = AddDrawingArea(page);
    // The diagram whole: on a smaller screen the page scrolls.
    Image_Exp3Draw->setMinimumSize(360, 376);
    // Only the starting cursor: the move handler switches between the cross and the default as the
    // pixel under the mouse does or does not pick a colour.
    Image_Exp3Draw->SetCursor(crCross);
    // The mouse handlers take five arguments, so they are forwarded by lambdas that hold the
    // form's pointer; the form must outlive these callbacks.
    Image_Exp3Draw->OnMouseDown = [this](TObject *sender, Qt::MouseButton button,
                                         Qt::KeyboardModifiers shift, int x, int y) {
        Image_Exp3DrawMouseDown(sender, button, shift, x, y);
    };
    // A move brings the set of buttons held down, not the one pressed. The handler tests it for
    // the left button and then calls the press handler itself, which is how dragging picks
    // colours.
    Image_Exp3Draw->OnMouseMove = [this](TObject *sender, Qt::MouseButtons buttons,
                                         Qt::KeyboardModifiers shift, int x, int y) {
        Image_Exp3DrawMouseMove(sender, buttons, shift, x, y);
    };

    SpeedButton_Exp3NewColor = new TSpeedButton(GroupBox4_Exp3);
    SpeedButton_Exp3NewColor->SetCaption(QStringLiteral("Новый цвет"));
    SpeedButton_Exp3NewColor->setGeometry(8, 24, 225, 25);
    // The same handler also runs when the page is entered, so the page opens with a random colour.
    SpeedButton_Exp3NewColor->OnClick = NotifyHandler(this, &TForm1::SpeedButton_Exp3NewColorClick);
    // The row runs without overlap: the button ends at 8 + 225 = 233, this label spans 240 to 340
    // and the next starts at 345. The colour handler writes both texts.
    Label_Exp3XC = new TLabel(GroupBox4_Exp3);
    Label_Exp3XC->setGeometry(240, 24, 100, 25);
    Label_Exp3XC->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label_Exp3YC = new TLabel(GroupBox4_Exp3);
    Label_Exp3YC->setGeometry(345, 24, 100, 25);
    Label_Exp3YC->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label5 = new TLabel(GroupBox4_Exp3);
    Label5->setText(QStringLiteral("Значение суммарной яркости"));
    Label5->setGeometry(496, 16, 233, 13);
    Label5->setAlignment(Qt::AlignCenter);

    // Blue is docked first, as on page 3, so it lies lowest. The three groups take 3 x 66 = 198 at
    // the bottom of the box, below the button and labels.
    GroupBox_Exp3B =
        addColourGroup(GroupBox4_Exp3, QStringLiteral("Синий"), Edit_Exp3B, UpDown_Exp3B);
    GroupBox_Exp3G =
        addColourGroup(GroupBox4_Exp3, QStringLiteral("Зеленый"), Edit_Exp3G, UpDown_Exp3G);
    GroupBox_Exp3R =
        addColourGroup(GroupBox4_Exp3, QStringLiteral("Красный"), Edit_Exp3R, UpDown_Exp3R);
    // The handler goes through all three edits and also sets the sliders, which exist only from
    // FormCreate on. Attaching it after the groups are built keeps their first texts from running
    // it too early.
    for (TEdit *edit : {Edit_Exp3R, Edit_Exp3G, Edit_Exp3B})
        edit->OnChange = NotifyHandler(this, &TForm1::Edit_Exp3RChange);
}
