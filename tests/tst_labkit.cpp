// What both lab programs share: the TV window's page list, the
// catalogue on the navigation bar, the rule of a setting's edit, up-down and
// slider, the tool windows that a function key makes on its first press, and the session left
// open offered back at start.
#include "Application.h"
#include "Catalogue.h"
#include "Controls.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "Image.h"
#include "KeyWindow.h"
#include "LabProtocol.h"
#include "LabStart.h"
#include "ProtocolFormat.h"
#include "SettingTriple.h"
#include "SysUtils.h"
#include "Unit_FormTv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_Labkit : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        errors.clear();
        Application()->SetErrorBox([this](const QString &m) { errors << m; });
    }

    void tvWindowHoldsThePageList();
    void catalogueFillsTheBar();
    void editDrivesSetting_data();
    void editDrivesSetting();
    void keyMakesItsWindowOnce();
    void keyWindowComesBackOnScreen_data();
    void keyWindowComesBackOnScreen();
    void keyWindowThatFailsIsMadeOnTheNextPress();
    void sessionOfAnotherCopyNotOffered();
    void offerNamesWhatWasPassedOver();

private:
    QStringList errors;
};

void tst_Labkit::tvWindowHoldsThePageList()
{
    int created = 0;
    TvLayout layout;
    layout.DesignBounds = QRect(210, 195, 684, 442);
    layout.WindowSize = QSize(800, 600);
    layout.Pages = {
        {QStringLiteral("Start")},
        {QStringLiteral("Exp1"), &TForm_Tv::Image_Exp5},
        {QStringLiteral("Exp2"), nullptr, &TForm_Tv::Label_Exp2},
        {QStringLiteral("Exp3"), &TForm_Tv::Image1, nullptr, true},
    };
    layout.InitialPage = 2;
    layout.FormCreate = [&created](TForm_Tv &tv) { created += tv.Notebook->count(); };
    TForm_Tv tv(layout);
    QCOMPARE(tv.geometry(), QRect(210, 195, 684, 442));
    QVERIFY(tv.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(tv.Caption(), QStringLiteral("Form_Tv"));
    QCOMPARE(tv.Notebook->count(), 4);
    QCOMPARE(tv.Notebook->PageCaption(3), QStringLiteral("Exp3"));
    QCOMPARE(tv.Notebook->PageIndex(), 2);
    // Each control fills its page; the members no page names stay null.
    QCOMPARE(tv.Image_Exp5->parentWidget(), tv.Notebook->Page(1));
    QCOMPARE(tv.Label_Exp2->parentWidget(), tv.Notebook->Page(2));
    QCOMPARE(tv.Image1->parentWidget(), tv.Notebook->Page(3));
    QVERIFY(tv.Image1->Center);
    QVERIFY(!tv.Image_Exp5->Center);
    QVERIFY(tv.Notebook->Page(0)->children().isEmpty());
    for (TImage *unused : {tv.Image_Exp1, tv.Image_Exp2, tv.Image_Exp3, tv.Image_Exp4,
                           tv.Image_Exp6, tv.Image_Exp7, tv.Image_Exp8, tv.Image_Exp9})
        QVERIFY(!unused);
    // The creation handler runs only when the window is created.
    QCOMPARE(created, 0);
    tv.DoCreate();
    QCOMPARE(created, 4);
    // A page outside the list leaves the page alone.
    tv.Notebook->SetPageIndex(4);
    QCOMPARE(tv.Notebook->PageIndex(), 2);
}

void tst_Labkit::catalogueFillsTheBar()
{
    TFEGXOutlookBar bar;
    const std::vector<CatalogueSection> sections = {
        {QStringLiteral("A"), {{QStringLiteral("a0"), 0, true}}},
        {QStringLiteral("B"), {{QStringLiteral("b0"), 1, true}, {QStringLiteral("b1"), 1, false}}},
        {QStringLiteral("C"), {{QStringLiteral("c0"), 1, true}, {QStringLiteral("c1"), 0, true}}},
    };
    BuildCatalogue(&bar, sections);
    QCOMPARE(bar.GetCount(), 3);
    QCOMPARE(bar.GetIcons(1)->Caption(), QStringLiteral("B"));
    QCOMPARE(bar.GetIcons(1)->Count(), 2);
    QCOMPARE(bar.GetIcons(1)->GetItem(1)->Caption(), QStringLiteral("b1"));
    QVERIFY(!bar.GetIcons(1)->GetItem(1)->Visible());
    QCOMPARE(bar.GetIcons(2)->GetItem(1)->ImageIndex(), 0);
    // The hidden item still counts: the second item of C is page 4.
    bar.SetSelectedButton(2);
    bar.SetSelectedItem(1);
    QCOMPARE(SelectedCataloguePage(&bar), 4);
    bar.SetSelectedButton(1);
    bar.SetSelectedItem(0);
    QCOMPARE(SelectedCataloguePage(&bar), 1);
}

void tst_Labkit::editDrivesSetting_data()
{
    QTest::addColumn<int>("barMax");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("error");
    QTest::newRow("in range") << 255 << 0 << "128" << 128 << "128"
                              << "";
    QTest::newRow("above the range") << 255 << 10 << "300" << 255 << "255"
                                     << "";
    QTest::newRow("below the range") << 255 << 10 << "-5" << 0 << "0"
                                     << "";
    // The slider cannot move, so nothing rewrites the edit; the up-down, with
    // its wider range, keeps the typed number.
    QTest::newRow("slider at its end") << 3 << 3 << "7" << 3 << "7"
                                       << "";
    QTest::newRow("not a number") << 255 << 10 << "1x" << 10 << "1x"
                                  << "'1x' is not a valid integer value";
    QTest::newRow("empty") << 255 << 10 << "" << 10 << ""
                           << "'' is not a valid integer value";
}

void tst_Labkit::editDrivesSetting()
{
    QFETCH(int, barMax);
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(int, slider);
    QFETCH(QString, shown);
    QFETCH(QString, error);
    QWidget box;
    TEdit *edit = nullptr;
    TUpDown *upDown = nullptr;
    AddEditUpDown(&box, edit, upDown, QRect(8, 22, 33, 21), QRect(41, 22, 16, 21), 0, 255, 0,
                  QStringLiteral("0"));
    auto *bar = new TExTrackBar;
    int barChanges = 0;
    SetUpSlider({bar, &box, 65, 15, 750, 49, 0, barMax, -1, 15, 0, [&](TObject *) {
                     ++barChanges;
                     upDown->SetPosition(bar->Position());
                 }});
    edit->OnChange = [&](TObject *) { EditDrivesSetting(edit, bar, upDown); };
    QCOMPARE(bar->parentWidget(), &box);
    QCOMPARE(bar->geometry(), QRect(65, 15, 750, 49));
    QCOMPARE(bar->Font()->Name(), QStringLiteral("MS Serif"));
    QCOMPARE(bar->Font()->Size(), 7);
    QCOMPARE(bar->LabelsInterval(), 15);
    bar->SetPosition(before);
    QCOMPARE(edit->Text(), QString::number(before));
    barChanges = 0;

    Application()->Dispatch([&] { edit->SetText(typed); });
    QCOMPARE(errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(bar->Position(), slider);
    QCOMPARE(edit->Text(), shown);
    QCOMPARE(barChanges, slider == before ? 0 : 1);
}

namespace {

// A main window, shown and holding the keys, as a lab's is when the student presses a key.
bool ShowActive(QWidget &main)
{
    main.setGeometry(100, 80, 500, 400);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return false;
    main.activateWindow();
    return QTest::qWaitForWindowActive(&main);
}

} // namespace

void tst_Labkit::keyMakesItsWindowOnce()
{
    TForm main;
    int made = 0;
    QStringList ready;
    KeyWindow<QWidget> tool(&main, QKeySequence(Qt::Key_F2), [&] {
        ++made;
        auto *w = new QWidget(&main, Qt::Window);
        w->resize(300, 200);
        return w;
    });
    tool.WhenMade([&](QWidget *) { ready << QStringLiteral("before"); });
    QVERIFY(ShowActive(main));
    // Nothing is made before the key is pressed.
    QCOMPARE(made, 0);
    QVERIFY(!tool.Made());

    QTest::keyClick(&main, Qt::Key_F2);
    QCOMPARE(made, 1);
    QWidget *w = tool.Made();
    QVERIFY(w && w->isVisible() && w->isWindow());
    QCOMPARE(ready, QStringList({QStringLiteral("before")}));
    // The first time over the middle of the main window, its top not above the main window's.
    QCOMPARE(w->geometry(), QRect(200, 180, 300, 200));
    tool.WhenMade([&](QWidget *made) {
        ready << (made == w ? QStringLiteral("after") : QStringLiteral("another window"));
    });
    QCOMPARE(ready, QStringList({QStringLiteral("before"), QStringLiteral("after")}));

    // Moved, hidden by the key in its own window, shown by the key in the main window: the
    // same window, where the student left it.
    w->setGeometry(20, 30, 320, 240);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F2);
    QVERIFY(!w->isVisible());
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_F2);
    QVERIFY(w->isVisible());
    QCOMPARE(w->geometry(), QRect(20, 30, 320, 240));
    QCOMPARE(made, 1);
    QCOMPARE(tool.Window(), w);
    // Closed with the window's own button, it comes back where it was too.
    w->setGeometry(60, 70, 320, 240);
    QVERIFY(w->close());
    tool.Toggle();
    QCOMPARE(w->geometry(), QRect(60, 70, 320, 240));
    QCOMPARE(ready.size(), 2);
    QCOMPARE(errors, QStringList());
}

void tst_Labkit::keyWindowComesBackOnScreen_data()
{
    // The offscreen desktop is one 800 x 800 screen; a window's frame adds 2 pixels each side.
    QTest::addColumn<QRect>("left");
    QTest::addColumn<QRect>("shown");
    QTest::newRow("on the screen") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200);
    QTest::newRow("past the right edge") << QRect(5000, 40, 300, 200) << QRect(498, 40, 300, 200);
    QTest::newRow("above and left") << QRect(-100, -50, 300, 200) << QRect(2, 2, 300, 200);
    QTest::newRow("below, half out") << QRect(200, 700, 300, 200) << QRect(200, 598, 300, 200);
    QTest::newRow("bigger than the screen") << QRect(100, 100, 1000, 900) << QRect(2, 2, 796, 796);
}

void tst_Labkit::keyWindowComesBackOnScreen()
{
    // Left where the screen no longer reaches (a monitor of another resolution, a window
    // dragged off), the window shows within the screen the next time.
    QFETCH(QRect, left);
    QFETCH(QRect, shown);
    TForm main;
    KeyWindow<QWidget> tool(&main, QKeySequence(Qt::Key_F3), [&] {
        auto *w = new QWidget(&main, Qt::Window);
        w->resize(300, 200);
        return w;
    });
    QVERIFY(ShowActive(main));
    tool.Toggle();
    QWidget *w = tool.Made();
    QVERIFY(w && w->isVisible());
    w->setGeometry(left);
    tool.Toggle();
    QVERIFY(!w->isVisible());
    tool.Toggle();
    QVERIFY(w->isVisible());
    QCOMPARE(w->geometry(), shown);
    QCOMPARE(errors, QStringList());
}

void tst_Labkit::keyWindowThatFailsIsMadeOnTheNextPress()
{
    // A window that cannot be made says why in the error box; the key tries again next time.
    TForm main;
    int tries = 0;
    KeyWindow<QWidget> tool(&main, QKeySequence(Qt::Key_F3), [&]() -> QWidget * {
        if (++tries == 1)
            throw Exception(QStringLiteral("Окно не создано"));
        return new QWidget(&main, Qt::Window);
    });
    QVERIFY(ShowActive(main));
    QTest::keyClick(&main, Qt::Key_F3);
    QCOMPARE(errors, QStringList{QStringLiteral("Окно не создано")});
    QVERIFY(!tool.Made());
    QTest::keyClick(&main, Qt::Key_F3);
    QCOMPARE(tries, 2);
    QVERIFY(tool.Made() && tool.Made()->isVisible());
    QCOMPARE(errors.size(), 1);
}

namespace {

workbook::SessionHeader ColourLab()
{
    workbook::SessionHeader h;
    h.lab = QStringLiteral("chromabench");
    h.labTitle = QStringLiteral("Цветное телевидение");
    h.started = QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30));
    return h;
}

QByteArray Contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A second copy of the lab started while the first records: nothing is offered (the session is
// not one a crash left), nothing is written into the first one's file, and the second records
// into a file of its own.
void tst_Labkit::sessionOfAnotherCopyNotOffered()
{
    QTemporaryDir dir;
    workbook::Workbook first(ColourLab(), dir.path());
    for (int r : {60, 120})
        first.Add(QStringLiteral("luminance"), {{QStringLiteral("R"), r, {}}}, {});
    const QByteArray written = Contents(first.FileName());
    workbook::Workbook second(ColourLab(), dir.path());
    int asked = 0;
    QVERIFY(!OfferOpenSession(second, [&asked](const QString &) { return ++asked, false; }));
    QCOMPARE(asked, 0);
    QCOMPARE(Contents(first.FileName()), written);
    second.Add(QStringLiteral("luminance"), {{QStringLiteral("R"), 20, {}}}, {});
    QVERIFY(second.FileName() != first.FileName());
    QCOMPARE(second.Current().records.front().id, 1);
}

// A session left open with a damaged line and its last record cut off by the crash: the
// question says both; declined, the session is closed with its damaged line kept.
void tst_Labkit::offerNamesWhatWasPassedOver()
{
    QTemporaryDir dir;
    workbook::Record r{1,
                       QDateTime(QDate(2026, 3, 2), QTime(10, 20)),
                       QStringLiteral("luminance"),
                       {{QStringLiteral("R"), 60, {}}},
                       {},
                       false};
    QByteArray file = workbook::SessionLine(ColourLab()) + workbook::RecordLine(r);
    file += "{\"kind\":\"record\",#\n";
    r.id = 3;
    file += workbook::RecordLine(r);
    r.id = 4;
    const QString name = dir.filePath(QStringLiteral("chromabench 2026-03-02 10-15-30.jsonl"));
    QFile out(name);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file + workbook::RecordLine(r).left(30));
    out.close();

    workbook::Workbook book(ColourLab(), dir.path());
    QString question;
    QVERIFY(!OfferOpenSession(book, [&question](const QString &q) { return question = q, false; }));
    QVERIFY2(question.endsWith(QStringLiteral("В нём 2 записи; программа была закрыта, не "
                                              "завершив его. Строка 3 повреждена и пропущена. "
                                              "Последняя запись не была дописана (программа "
                                              "прервалась) и пропущена.")),
             qPrintable(question));
    const QByteArray after = Contents(name);
    QVERIFY(after.startsWith(file));
    QVERIFY(after.mid(file.size()).startsWith("{\"kind\":\"close\""));
    QVERIFY(!OfferOpenSession(book, [](const QString &) { return true; }));
}

QTEST_MAIN(tst_Labkit)
#include "tst_labkit.moc"
