// The raster lab's pages recording into the protocol: F5 on each page that takes a judgement
// asks for it over the page's options, an answer by key records it with every setting of the
// page; the 50 Hz page's threshold run follows the staircase on the TV as the arrows answer and
// ends on the threshold; the chart pages record the reading beside what the chart holds; the
// vertical bars page records the scope's cursors; the lab's report gives each sheet with its
// processing.

#include "ComboBox.h"
#include "Decimals.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "JudgementFields.h"
#include "JudgementResults.h"
#include "JudgementSheetView.h"
#include "Judgements.h"
#include "LabProtocol.h"
#include "LineScope.h"
#include "PdfText.h"
#include "ProtocolFormat.h"
#include "ProtocolWindow.h"
#include "RasterLab.h"
#include "RecordsModel.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"
#include "Workbook.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace fields = workbook::judgement;

// Drives the raster lab's main form with keys and clicks and checks what reaches the protocol, the
// TV form and the protocol window. init builds a fresh lab for each test or data row, and cleanup
// tears it down and fails if an error box was raised. A test usually shows a page with choose(),
// sets its controls, presses F5 and answers. It then reads the newest record through last() and
// setting(), and the same record as the user sees it through shownRow(). Form1, Form_Tv, book and
// judgements are the shared state.
class tst_JudgementPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void motionGrade();
    void flicker50Seen_data();
    void flicker50Seen();
    void thresholdRunFollowsTheStaircase_data();
    void thresholdRunFollowsTheStaircase();
    void escapeStopsTheRun();
    void stoppedRunIsNotCounted();
    void heldArrowAnswersOnce();
    void flicker25Seen_data();
    void flicker25Seen();
    void chartReadings_data();
    void chartReadings();
    void cancelledReadingRecordsNothing();
    void bandwidthGrade_data();
    void bandwidthGrade();
    void barsRecordTheScopesCursors();
    void pagesThatRecordNothing();
    void protocolWindowShowsTheSheet();
    void protocolReportOfTheLab();
    void sheetNumbersShownWhole();

private:
    void choose(int section, int item);
    void pressF5() { QTest::keyClick(Form1, Qt::Key_F5); }
    // Needs at least one record, as back() on an empty vector is undefined; the tests check
    // records() first. The reference is good only until another record is added.
    const workbook::Record &last() const { return book->Current().records.back(); }
    QVariant setting(const QString &name) const { return last().Value(name); }
    // Cast to int so that QCOMPARE, which wants the same type on both sides, can take plain
    // numbers.
    int records() const { return int(book->Current().records.size()); }
    // The protocol window (F3) on the tab of `page`: its table's last row, each column after the
    // record's number and time as "name, unit = text".
    QStringList shownRow(const QString &page);
    // The TV's fields as the last record shows them: the TV's rate, the fields off (the suites'
    // settings have none, and the offscreen screens no digital output), no field rate, nothing
    // dropped.
    QStringList tvFieldsShown() const
    {
        return {"Частота кадров ТВ, Гц = " +
                    workbook::ShownValue(setting(fields::TvRefresh), QStringLiteral("Гц")),
                "Поля кинескопа = нет", "Частота полей, Гц = 0", "Пропущено обновлений = 0"};
    }

    // An optional, so that cleanup can destroy the lab at a chosen moment and init can build
    // another in its place.
    std::optional<RasterLab> lab;
    // This pointer and the next are looked up among Form1's children in init; the test does not
    // own them and must not keep them past cleanup.
    workbook::Workbook *book = nullptr;
    TJudgements *judgements = nullptr;
    QStringList errors;
};

void tst_JudgementPages::init()
{
    errors.clear();
    // Collects error messages in a list instead of showing a box, which would wait for a click;
    // cleanup then compares the list with an empty one.
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
    // A fixed seed makes whatever is drawn at random the same in every run.
    RandSeed(7);
    lab.emplace();
    // Both pictures are made before make() builds the lab; chartReadings later expects to find
    // them in the gradations page's list.
    lab->picture(6, QStringLiteral("Шкала 8 градаций.bmp"), {64, 48}, QColor(40, 40, 40));
    lab->picture(6, QStringLiteral("Таблица четкости.bmp"), {64, 48}, QColor(50, 50, 50));
    lab->make();
    book = Form1->findChild<workbook::Workbook *>();
    judgements = Form1->findChild<TJudgements *>();
    QVERIFY(book && judgements);
    Form1->show();
    // Tests look at visibility and send keys to focused controls, so the window must really be on
    // screen before they start.
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void tst_JudgementPages::cleanup()
{
    // Undoes the Russian locale of the bars test, here rather than there so that it also happens
    // when that test fails half-way.
    QLocale::setDefault(QLocale::c());
    // The lab goes first and the errors are compared after it, so a message raised while closing
    // counts too.
    lab.reset();
    QCOMPARE(errors, QStringList());
}

// Troubles are returned as a text in place of the row, because QVERIFY cannot be used in a
// function that returns a value; the caller's comparison then prints what went wrong.
QStringList tst_JudgementPages::shownRow(const QString &page)
{
    // F3 is pressed only if no protocol window is visible, and the window is looked up again
    // afterwards because the key may have just created it.
    auto *window = Form1->findChild<workbook::TProtocolWindow *>();
    if (!window || !window->isVisible())
        QTest::keyClick(Form1, Qt::Key_F3);
    window = Form1->findChild<workbook::TProtocolWindow *>();
    if (!window || !window->isVisible())
        return {QStringLiteral("no protocol window")};
    for (int i = 0; i < window->Tabs->count(); ++i) {
        QWidget *tab = window->Tabs->widget(i);
        // A tab is either the records table itself or a sheet that holds the table under a known
        // object name, so both are tried.
        auto *table = qobject_cast<QTableView *>(tab);
        if (!table)
            table = tab->findChild<QTableView *>(workbook::RecordsTableName);
        auto *model = table ? qobject_cast<workbook::RecordsModel *>(table->model()) : nullptr;
        if (!model || model->Page() != page)
            continue;
        // The tab is brought to the front first, since a table on a tab that is not current does
        // not count as visible.
        window->Tabs->setCurrentIndex(i);
        if (!table->isVisible() || model->rowCount() == 0)
            return {QStringLiteral("no record shown")};
        QStringList row;
        for (int c = 2; c < model->columnCount(); ++c)
            row << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() +
                       QStringLiteral(" = ") +
                       model->index(model->rowCount() - 1, c).data().toString();
        return row;
    }
    return {QStringLiteral("no tab of ") + page};
}

// Shows a page as a click in the outlook bar would. Section and item are set before the click
// handler is fired, because the handler is to find the new selection in place.
void tst_JudgementPages::choose(int section, int item)
{
    TFEGXOutlookBar *bar = Form1->OutLookBar;
    if (bar->SelectedButton() != section)
        bar->SetSelectedButton(section);
    bar->SetSelectedItem(item);
    Fire(bar->OnItemClick, bar);
}

void tst_JudgementPages::motionGrade()
{
    choose(1, 0);
    Form1->TrackBar_Exp1Redraw->SetPosition(7);
    Form1->TrackBar_Exp1Step->SetPosition(2);
    Form1->CheckBox1->SetChecked(true);
    // The step's length is √(3² + 4²) = 5 pixels; the minus sign gives the direction and must not
    // lower the speed.
    Form1->Exp1.StepX = 3; // the direction the object moves in now
    Form1->Exp1.StepY = -4;
    // With the focus in a numeric edit, the 4 would normally be typed into it; the strip has to
    // take the key first, which the edit's unchanged 7 shows.
    Form1->Edit_Exp1Redraw->setFocus();
    pressF5();
    workbook::AnswerStrip *strip = judgements->Strips.at(1);
    QVERIFY(strip->isVisible());
    QCOMPARE(strip->Choices().size(), std::size_t(5));
    // F5 only asks; nothing is recorded until the answer comes.
    QCOMPARE(records(), 0);
    QTest::keyClick(Form1->Edit_Exp1Redraw, Qt::Key_4);
    QVERIFY(!strip->isVisible());
    QCOMPARE(Form1->Edit_Exp1Redraw->Text(), QStringLiteral("7")); // the key graded, no typing
    QCOMPARE(records(), 1);
    const workbook::Record &r = last();
    QCOMPARE(r.page, fields::MotionPage);
    QCOMPARE(r.Value(fields::Frequency).toInt(), 7);
    QCOMPARE(r.Value(fields::Speed).toInt(), 2);
    QCOMPARE(r.Value(fields::ObjectPicture).toString(), QStringLiteral("Объект 1.bmp"));
    QCOMPARE(r.Value(fields::Inverted).toBool(), true);
    QVERIFY(r.Value(fields::TvRefresh).isValid());
    // 5 pixels a step every 20 ms: 250 pixels a second, 35.5 in a frame of 142 ms.
    QCOMPARE(r.Value(fields::PixelSpeed).toDouble(), 250.0);
    QCOMPARE(r.Value(fields::FrameShift).toDouble(), 35.5);
    QCOMPARE(r.Value(fields::Grade).toInt(), 4);
    // Frequency, speed, object, background, TV rate, pixel speed and shift per frame are the seven
    // settings; the grade is kept apart as the reading.
    QCOMPARE(r.settings.size(), std::size_t(7));
    QVERIFY(judgements->Note->isVisible());
    // The TV's rate depends on the screen the test runs on, so the expected text is made from the
    // record's own value.
    const QString refresh = workbook::ShownValue(r.Value(fields::TvRefresh), QStringLiteral("Гц"));
    QCOMPARE(shownRow(fields::MotionPage),
             QStringList({"Частота перерисовки, Гц = 7", "Скорость = 2", "Объект = Объект 1.bmp",
                          "Инвертированный фон = да", "Частота кадров ТВ, Гц = " + refresh,
                          "Перемещение за кадр, пкс = 35,5", "Скорость перемещения, пкс/с = 250",
                          "Оценка = 4"}));
}

// The right arrow means that flicker is seen and the left that it is not; the two rows also cover
// both entries of the vision list.
void tst_JudgementPages::flicker50Seen_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("vision");
    QTest::addColumn<bool>("seen");
    QTest::newRow("→ central") << int(Qt::Key_Right) << 0 << true;
    QTest::newRow("← peripheral") << int(Qt::Key_Left) << 1 << false;
}

void tst_JudgementPages::flicker50Seen()
{
    QFETCH(int, key);
    QFETCH(int, vision);
    QFETCH(bool, seen);
    choose(2, 0);
    Form1->TrackBar_Exp2RGB->SetPosition(140);
    judgements->VisionBox->setCurrentIndex(vision);
    pressF5();
    QVERIFY(judgements->Strips.at(2)->isVisible());
    QTest::keyClick(Form1->Edit_Exp2RGB, Qt::Key(key));
    QCOMPARE(records(), 1);
    QCOMPARE(last().page, fields::Flicker50Page);
    QCOMPARE(setting(fields::Level).toInt(), 140);
    QCOMPARE(setting(fields::Vision).toString(),
             vision == 0 ? fields::CentralVision : fields::PeripheralVision);
    // The type is checked besides the value because toBool() would also accept a number or a text.
    QCOMPARE(setting(fields::Seen).typeId(), QMetaType::Bool);
    QCOMPARE(setting(fields::Seen).toBool(), seen);
    QCOMPARE(Form1->TrackBar_Exp2RGB->Position(), 140); // the arrow moved no slider
    // The row has no columns for a run, trial or start: a single judgement by F5 belongs to no
    // threshold run.
    QCOMPARE(shownRow(fields::Flicker50Page),
             QStringList(
                 {"Уровень серого = 140",
                  "Зрение = " + (vision == 0 ? fields::CentralVision : fields::PeripheralVision)}) +
                 tvFieldsShown() +
                 QStringList(QStringLiteral("Мерцания видны = ") + (seen ? "да" : "нет")));
}

void tst_JudgementPages::thresholdRunFollowsTheStaircase_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("observer");
    // Used only as a flag: null means the edit, anything else the slider. The widgets themselves
    // cannot stand here, since Qt Test calls the data function before init has built the form.
    QTest::addColumn<QObject *>("focus");
    QTest::newRow("from the top, focus in the level's edit") << 0 << 100 << (QObject *)nullptr;
    QTest::newRow("from the bottom, focus on the slider") << 1 << 180 << (QObject *)this;
}

// An observer who sees flicker from a level on answers by the arrow keys while the focus is
// in a control that takes arrows itself; the TV's field shows each level of the staircase, the
// run ends on its threshold, and every trial is a record of the run.
void tst_JudgementPages::thresholdRunFollowsTheStaircase()
{
    QFETCH(int, start);
    QFETCH(int, observer);
    QFETCH(QObject *, focus);
    choose(2, 0);
    // Start and vision are chosen before F6, and every record of the run is then expected to carry
    // them.
    judgements->StartBox->setCurrentIndex(start);
    judgements->VisionBox->setCurrentIndex(1);
    QTest::keyClick(Form1, Qt::Key_F6);
    QVERIFY(judgements->Run->Running());
    QWidget *target = focus ? static_cast<QWidget *>(Form1->TrackBar_Exp2RGB)
                            : static_cast<QWidget *>(Form1->Edit_Exp2RGB);
    target->setFocus();
    std::vector<int> levels;
    // The limit of 50 trials keeps a staircase that does not settle from looping for ever; the
    // check after the loop then fails.
    while (judgements->Run->Running() && levels.size() < 50) {
        const TColor tv = Form_Tv->Label_Exp2->Color();
        const int level = Form1->TrackBar_Exp2RGB->Position();
        // The slider and the TV must agree on every trial, as the level recorded is worth nothing
        // if the observer saw another.
        QCOMPARE(tv, RGBColor(level, level, level));
        levels.push_back(level);
        // A perfect observer: every level from the chosen one up is answered as flickering, every
        // lower one as steady, so the threshold to be found is known in advance.
        QTest::keyClick(target, level >= observer ? Qt::Key_Right : Qt::Key_Left);
    }
    QVERIFY(!judgements->Run->Running());
    // The first level is the end of the scale the run was told to start from: 255 at the top, 0 at
    // the bottom.
    QCOMPARE(levels.front(), start == 0 ? 255 : 0);
    QCOMPARE(records(), int(levels.size()));
    for (int i = 0; i < records(); ++i) {
        const workbook::Record &r = book->Current().records[i];
        QCOMPARE(r.page, fields::Flicker50Page);
        QCOMPARE(r.Value(fields::Run).toInt(), 1);
        QCOMPARE(r.Value(fields::Trial).toInt(), i + 1);
        QCOMPARE(r.Value(fields::Level).toInt(), levels[i]);
        QCOMPARE(r.Value(fields::Vision).toString(), fields::PeripheralVision);
        QCOMPARE(r.Value(fields::RunStart).toString(),
                 start == 0 ? fields::FromTop : fields::FromBottom);
        // Each trial says what the TV showed: the fields off here, none dropped.
        QCOMPARE(r.Value(fields::FieldsOn).toBool(), false);
        QCOMPARE(r.Value(fields::FieldRate).toDouble(), 0.0);
        QCOMPARE(r.Value(fields::DroppedRefreshes).toInt(), 0);
        QVERIFY(r.Value(fields::TvRefresh).isValid());
    }
    // Dereferencing relies on the run having ended by its own rule; a run that was stopped has no
    // threshold.
    const double threshold = *judgements->Run->Threshold();
    QVERIFY(std::abs(threshold - observer) <= 4);
    // The threshold may fall between two levels, while the slider and the TV take whole ones, so
    // both are expected at the rounded value.
    const int shown = int(std::lround(threshold));
    QCOMPARE(Form1->TrackBar_Exp2RGB->Position(), shown);
    QCOMPARE(Form_Tv->Label_Exp2->Color(), RGBColor(shown, shown, shown));
    QVERIFY(judgements->ThresholdStatus->text().startsWith(QStringLiteral("Порог")));
    // The records read back give the same threshold for peripheral vision.
    const auto runs = fields::FlickerRunsOf(book->Current().Live(fields::Flicker50Page));
    // One row is given for each kind of vision with records, and this run was peripheral
    // throughout, so there is exactly one.
    const auto rows = workbook::VisionThresholds(runs);
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE(*rows[0].level, threshold);
    // After the run the arrows are the controls' own again.
    const int before = Form1->TrackBar_Exp2RGB->Position();
    Form1->TrackBar_Exp2RGB->setFocus();
    QTest::keyClick(Form1->TrackBar_Exp2RGB, Qt::Key_Right);
    QCOMPARE(records(), int(levels.size()));
    // One step up shows that the arrow moves the slider again; a threshold near 100 or 180 leaves
    // room below 255 for it.
    QCOMPARE(Form1->TrackBar_Exp2RGB->Position(), before + 1);
}

void tst_JudgementPages::escapeStopsTheRun()
{
    choose(2, 0);
    // The button starts a run just as F6 does in the other tests.
    judgements->ThresholdButton->click();
    QVERIFY(judgements->Run->Running());
    QTest::keyClick(Form1->Edit_Exp2RGB, Qt::Key_Right); // 255 seen: down to 223
    QCOMPARE(Form_Tv->Label_Exp2->Color(), RGBColor(223, 223, 223));
    QTest::keyClick(Form1->Edit_Exp2RGB, Qt::Key_Escape);
    QVERIFY(!judgements->Run->Running());
    QCOMPARE(records(), 1);
    // The stopped run must not take this arrow as an answer, so the count stays at 1.
    QTest::keyClick(Form1->Edit_Exp2RGB, Qt::Key_Left);
    QCOMPARE(records(), 1);
    // A second run has the next number.
    QTest::keyClick(Form1, Qt::Key_F6);
    QTest::keyClick(Form1->Edit_Exp2RGB, Qt::Key_Left);
    // A stopped run keeps its number, so the next one is 2 and the records of the two cannot be
    // mixed up.
    QCOMPARE(setting(fields::Run).toInt(), 2);
    // Another page shown ends the run: its arrows are its own.
    choose(2, 1);
    QTest::keyClick(Form1->Edit_Exp3Light, Qt::Key_Right);
    QVERIFY(!judgements->Run->Running());
    // One answer from each run and nothing from the arrow on the other page make 2.
    QCOMPARE(records(), 2);
}

// A run ended by Escape after a few turns found no threshold: the sheet lists it as unfinished
// and counts none.
void tst_JudgementPages::stoppedRunIsNotCounted()
{
    choose(2, 0);
    QTest::keyClick(Form1, Qt::Key_F6);
    // Each answer contradicts the one before it, so the staircase turns every time and its step
    // halves: 32 down to 223, 16 up to 239, 8 down to 231.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Left})
        QTest::keyClick(Form1->Edit_Exp2RGB, key); // 255, 223, 239, 231: three turns
    QTest::keyClick(Form1->Edit_Exp2RGB, Qt::Key_Escape);
    QVERIFY(!judgements->Run->Running());
    QVERIFY(!judgements->Run->Threshold());
    QVERIFY2(judgements->ThresholdStatus->text().contains(QStringLiteral("серия не завершена")),
             qPrintable(judgements->ThresholdStatus->text()));
    QStringList shown;
    // The sheet's first row sums up, no run counted and one unfinished; the second is the run's
    // own line.
    for (const auto &row : fields::ResultsOf(book->Current(), fields::Flicker50Page))
        shown << row.value;
    QCOMPARE(shown,
             QStringList({"не найден (серий: 0; не завершены и не учтены: 1)", "не завершена"}));
}

// A held → answers once: its repeats, marked or come as a release and a press at one time, go
// nowhere; the next press after it was let go answers the next trial.
void tst_JudgementPages::heldArrowAnswersOnce()
{
    choose(2, 0);
    QTest::keyClick(Form1, Qt::Key_F6);
    QWidget *focus = Form1->Edit_Exp2RGB;
    focus->setFocus();
    // Events are built by hand because the test needs to choose both the repeat mark and the time
    // stamp of each one.
    auto send = [&](QEvent::Type type, bool repeat, quint64 time) {
        QKeyEvent event(type, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        event.setTimestamp(time);
        QApplication::sendEvent(focus, &event);
    };
    quint64 time = 1000;
    // The true press of the key, and the only one in the held stretch that may record anything.
    send(QEvent::KeyPress, false, time);
    QCOMPARE(records(), 1);
    time += 500;
    for (int i = 0; i < 30; ++i, time += 40) {
        // In rounds 3, 10, 17 and 24 the repeat arrives unmarked, as a release and a press with
        // equal times; only those times tell it from a new press. The other rounds carry the
        // repeat mark.
        if (i % 7 == 3) {
            send(QEvent::KeyRelease, false, time);
            send(QEvent::KeyPress, false, time);
        } else {
            send(QEvent::KeyRelease, true, time);
            send(QEvent::KeyPress, true, time);
        }
    }
    send(QEvent::KeyRelease, false, time);
    QCOMPARE(records(), 1);
    QVERIFY(judgements->Run->Running());
    // A gap of 300 ms after the release makes this a new press, which answers trial 2.
    send(QEvent::KeyPress, false, time + 300);
    send(QEvent::KeyRelease, false, time + 380);
    QCOMPARE(records(), 2);
    QCOMPARE(setting(fields::Trial).toInt(), 2);
}

// The arrow tells both where and what: left and right judge the TV, down and up the monitor, with
// right and up meaning that flicker is seen.
void tst_JudgementPages::flicker25Seen_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("seen");
    QTest::newRow("← not on the TV") << int(Qt::Key_Left) << fields::OnTv << false;
    QTest::newRow("→ on the TV") << int(Qt::Key_Right) << fields::OnTv << true;
    QTest::newRow("↓ not on the monitor") << int(Qt::Key_Down) << fields::OnMonitor << false;
    QTest::newRow("↑ on the monitor") << int(Qt::Key_Up) << fields::OnMonitor << true;
}

void tst_JudgementPages::flicker25Seen()
{
    QFETCH(int, key);
    QFETCH(QString, where);
    QFETCH(bool, seen);
    choose(2, 1);
    Form1->TrackBar_Exp3Black->SetPosition(3);
    Form1->TrackBar_Exp3White->SetPosition(2);
    Form1->UpDown_Exp3Light->SetPosition(128);
    pressF5();
    QVERIFY(judgements->Strips.at(3)->isVisible());
    // The key goes to the form rather than to one of the page's controls, and the strip has to
    // receive it there as well.
    QTest::keyClick(Form1, Qt::Key(key));
    QCOMPARE(records(), 1);
    QCOMPARE(last().page, fields::Flicker25Page);
    QCOMPARE(setting(fields::BlackLines).toInt(), 3);
    QCOMPARE(setting(fields::GreyLines).toInt(), 2);
    QCOMPARE(setting(fields::GreyLevel).toInt(), 128);
    // The place judged comes from the arrow pressed; no control on the page is set for it here.
    QCOMPARE(setting(fields::JudgedOn).toString(), where);
    QCOMPARE(setting(fields::Seen).toBool(), seen);
    QCOMPARE(shownRow(fields::Flicker25Page),
             QStringList({"Высота черных полос, строк = 3", "Высота серых полос, строк = 2",
                          "Интенсивность = 128", "Где наблюдали = " + where}) +
                 tvFieldsShown() +
                 QStringList(QStringLiteral("Мерцания видны = ") + (seen ? "да" : "нет")));
}

void tst_JudgementPages::chartReadings_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("resolution");
    // Here and in the next column 0 means that the record has no such value; the test then skips
    // that check.
    QTest::addColumn<int>("heldHorizontal");
    QTest::addColumn<int>("heldSteps");
    QTest::addColumn<QStringList>("shown"); // the record in the protocol window's table
    QTest::newRow("test chart") << 2 << 2 << QStringLiteral("Испытательная таблица.bmp") << true
                                << 650 << 0
                                << QStringList({"Изображение = Испытательная таблица.bmp",
                                                "На таблице по горизонтали, ТВ-строк = 650",
                                                "На таблице по вертикали, ТВ-строк = 576",
                                                "Четкость по горизонтали, ТВ-строк = 450",
                                                "Четкость по вертикали, ТВ-строк = 400"});
    QTest::newRow("grey scale") << 4 << 0 << QStringLiteral("Шкала 8 градаций.bmp") << false << 0
                                << 8
                                << QStringList({"Изображение = Шкала 8 градаций.bmp",
                                                "Градаций на таблице = 8",
                                                "Различимых градаций = 7"});
    QTest::newRow("sharpness chart")
        << 4 << 0 << QStringLiteral("Таблица четкости.bmp") << true << 850 << 0
        << QStringList({"Изображение = Таблица четкости.bmp",
                        "На таблице по горизонтали, ТВ-строк = 850",
                        "На таблице по вертикали, ТВ-строк = 850",
                        "Четкость по горизонтали, ТВ-строк = 450",
                        "Четкость по вертикали, ТВ-строк = 400"});
    // A picture for which no held values are expected: the reading is still recorded, but only the
    // picture's name stands beside it.
    QTest::newRow("a picture of our own")
        << 4 << 0 << QStringLiteral("Шкала.bmp") << false << 0 << 0
        << QStringList({"Изображение = Шкала.bmp", "Различимых градаций = 7"});
}

void tst_JudgementPages::chartReadings()
{
    QFETCH(int, section);
    QFETCH(int, item);
    QFETCH(QString, picture);
    QFETCH(bool, resolution);
    QFETCH(int, heldHorizontal);
    QFETCH(int, heldSteps);
    QFETCH(QStringList, shown);
    choose(section, item);
    // Only the gradations page has its picture picked from a list here; the test chart page is
    // used with the picture it shows.
    if (section == 4) {
        const auto found = Form1->ListBox_7->findItems(picture, Qt::MatchExactly);
        // Exactly one match is required, since found[0] is used on the next line and an empty list
        // would be read out of bounds.
        QCOMPARE(found.size(), 1);
        Form1->ListBox_7->SetItemIndex(Form1->ListBox_7->row(found[0]));
    }
    ChartQuestion asked;
    // Stands in for the dialog that asks for the reading: it keeps the question for the checks
    // below and answers at once. It holds a reference to a local variable, so it must not be
    // called after this test returns.
    judgements->AskReading = [&](QWidget *, const ChartQuestion &q) {
        asked = q;
        // The answer follows the question: two resolutions in TV lines, 450 and 400, or the number
        // of grey steps, 7, which has no unit.
        return std::optional<std::vector<workbook::Field>>(
            q.askResolution ? std::vector<workbook::Field>{{fields::HorizontalResolution, 450,
                                                            fields::TvLinesUnit},
                                                           {fields::VerticalResolution, 400,
                                                            fields::TvLinesUnit}}
                            : std::vector<workbook::Field>{{fields::GreySteps, 7, {}}});
    };
    pressF5();
    QCOMPARE(asked.picture, picture);
    // Each picture is asked about one thing only, resolution or grey steps, so the two flags are
    // opposite.
    QCOMPARE(asked.askResolution, resolution);
    QCOMPARE(asked.askSteps, !resolution);
    QCOMPARE(records(), 1);
    QCOMPARE(last().page, section == 2 ? fields::TestChartPage : fields::GradationsPage);
    QCOMPARE(setting(fields::Picture).toString(), picture);
    if (heldHorizontal > 0)
        QCOMPARE(setting(fields::HeldHorizontal).toInt(), heldHorizontal);
    if (heldSteps > 0)
        QCOMPARE(setting(fields::HeldSteps).toInt(), heldSteps);
    // With nothing known of the chart, the picture's name is the only setting; an empty or zero
    // "held" field must not be added.
    if (heldHorizontal == 0 && heldSteps == 0)
        QCOMPARE(last().settings.size(), std::size_t(1));
    QCOMPARE(setting(resolution ? fields::HorizontalResolution : fields::GreySteps).toInt(),
             resolution ? 450 : 7);
    QCOMPARE(shownRow(last().page), shown);
}

void tst_JudgementPages::cancelledReadingRecordsNothing()
{
    choose(2, 2);
    judgements->AskReading = [](QWidget *, const ChartQuestion &) {
        // An empty optional is the dialog cancelled, unlike a list with no fields in it.
        return std::optional<std::vector<workbook::Field>>();
    };
    pressF5();
    QCOMPARE(records(), 0);
}

void tst_JudgementPages::bandwidthGrade_data()
{
    QTest::addColumn<int>("entry");
    // A QVariant because the column holds either a frequency in MHz or the text for the unfiltered
    // picture.
    QTest::addColumn<QVariant>("cutoff");
    QTest::addColumn<QString>("shownCutoff"); // in the protocol window's table
    QTest::newRow("4 MHz") << 3 << QVariant(4.0) << "Граничная частота, МГц = 4";
    QTest::newRow("0.75 MHz") << 8 << QVariant(0.75) << "Граничная частота, МГц = 0,75";
    // The unfiltered picture's column has the unit of the others: one unit a column.
    QTest::newRow("original") << 0 << QVariant(fields::Original)
                              << "Граничная частота, МГц = Оригинал";
    // The entry -1 leaves the filter's list untouched, and the page then counts as showing the
    // original.
    QTest::newRow("nothing chosen yet")
        << -1 << QVariant(fields::Original) << "Граничная частота, МГц = Оригинал";
}

void tst_JudgementPages::bandwidthGrade()
{
    QFETCH(int, entry);
    QFETCH(QVariant, cutoff);
    QFETCH(QString, shownCutoff);
    choose(5, 0);
    if (entry >= 0)
        Form1->ComboBox_Exp9Filtr->SetItemIndex(entry);
    // The picture's name is taken from the list as it stands, so the test does not depend on which
    // one is selected first.
    const QString picture =
        Form1->ListBox_Exp9Pictures->item(Form1->ListBox_Exp9Pictures->ItemIndex())->text();
    pressF5();
    workbook::AnswerStrip *strip = judgements->Strips.at(8);
    QVERIFY(strip->isVisible());
    // Grade 2 by a click on its cell, the fourth from the left.
    const auto layout = workbook::AnswerStripLayout::Of(strip->size(), 5);
    // The cells run from 5 down to 1, so index 3 is grade 2; the click takes its place from the
    // same layout the strip has at its present size.
    QTest::mouseClick(strip, Qt::LeftButton, {}, layout.answers[3].center());
    QCOMPARE(records(), 1);
    QCOMPARE(last().page, fields::BandwidthPage);
    QCOMPARE(setting(fields::Picture).toString(), picture);
    QCOMPARE(setting(fields::Cutoff), cutoff);
    QCOMPARE(setting(fields::Grade).toInt(), 2);
    QCOMPARE(shownRow(fields::BandwidthPage),
             QStringList({"Изображение = " + picture, shownCutoff, "Оценка = 2"}));
}

// In a locale of decimal commas, the scope's read-out, the note after F5 and the protocol's table
// write each quantity with the same decimals: 4 for a level, 2 for a time.
void tst_JudgementPages::barsRecordTheScopesCursors()
{
    // Setting the default locale tells nobody about it; the event sent to the application
    // afterwards lets the code that keeps formatted text or separators catch up.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QEvent changed(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &changed);
    choose(3, 0);
    // Without the oscilloscope there are no cursors to record, so F5 leaves the protocol alone and
    // the note points to F2, the key that opens it.
    pressF5();
    QCOMPARE(records(), 0);
    QVERIFY(judgements->Note->isVisible());
    QVERIFY(judgements->Note->text().contains(QStringLiteral("F2")));
    QTest::keyClick(Form1, Qt::Key_F2);
    auto *scope = Form1->findChild<TLineScope *>();
    QVERIFY(scope && scope->isVisible());
    // The cursors are switched on before the second F5, since their positions are what gets
    // recorded.
    scope->ShowCursors(true);
    pressF5();
    QCOMPARE(records(), 1);
    QCOMPARE(last().page, fields::BarsPage);
    QCOMPARE(setting(fields::ScopeRow).toInt(), scope->Row());
    QCOMPARE(setting(fields::Picture).toString(), Form1->ListBox_5->item(0)->text());
    // The cursors where they start: 20 and 40 µs, 0 and 0.7 V.
    QCOMPARE(setting(QStringLiteral("t1")).toDouble(), 20.0);
    QCOMPARE(setting(QStringLiteral("Δt")).toDouble(), 20.0);
    QCOMPARE(setting(QStringLiteral("ΔU")).toDouble(), 0.7);
    // Only the presence of the mean is checked here; its value depends on the picture's line and
    // is compared as text further down.
    QVERIFY(setting(QStringLiteral("Uср")).isValid());
    const QString readout = scope->CursorReadout->text();
    QVERIFY2(readout.contains(QStringLiteral("t2 = 40,00 мкс")), qPrintable(readout));
    QVERIFY2(readout.contains(QStringLiteral("ΔU = 0,7000 В")), qPrintable(readout));
    QVERIFY2(judgements->Note->text().contains(QStringLiteral("t2: 40,00 мкс")),
             qPrintable(judgements->Note->text()));
    QVERIFY2(judgements->Note->text().contains(QStringLiteral("ΔU: 0,7000 В")),
             qPrintable(judgements->Note->text()));
    const QStringList row = shownRow(fields::BarsPage);
    QCOMPARE(row.mid(0, 8), QStringList({"Изображение = " + Form1->ListBox_5->item(0)->text(),
                                         "Строка = " + QString::number(scope->Row()),
                                         "t1, мкс = 20,00", "t2, мкс = 40,00", "Δt, мкс = 20,00",
                                         "U1, В = 0,0000", "U2, В = 0,7000", "ΔU, В = 0,7000"}));
    // The mean between the cursors as the scope measured it, to the same decimals.
    QCOMPARE(row.size(), 11);
    // The part after the equals sign, «0,1234» in a cell such as «Uср, В = 0,1234»; the same
    // digits must appear in the scope's read-out.
    const QString mean = row[10].section(QStringLiteral(" = "), 1);
    QVERIFY2(row[10].startsWith(QStringLiteral("Uср, В = ")), qPrintable(row[10]));
    QVERIFY2(readout.contains(QStringLiteral("среднее ") + mean + QStringLiteral(" В")),
             qPrintable(readout + " / " + mean));
    // Four digits after the decimal comma, as for the other levels.
    QCOMPARE(mean.section(QLatin1Char(','), 1).size(), 4);
}

void tst_JudgementPages::pagesThatRecordNothing()
{
    choose(0, 0);
    pressF5();
    QCOMPARE(records(), 0);
    QCOMPARE(judgements->Note->text(), QStringLiteral("На этой странице записывать нечего"));
    // A strip left asking on a page that is left records nothing later.
    choose(1, 0);
    pressF5();
    QVERIFY(judgements->Strips.at(1)->Asking());
    choose(2, 0);
    // Leaving the page withdraws the question, so the 3 pressed next, a valid grade a moment ago,
    // finds nobody to answer.
    QVERIFY(!judgements->Strips.at(1)->Asking());
    QTest::keyClick(Form1, Qt::Key_3);
    QCOMPARE(records(), 0);
}

// F5 and a grade on the motion page, then F3: the protocol window has the motion sheet's tab with
// the record in its table and the results under it; Delete there deletes the record.
void tst_JudgementPages::protocolWindowShowsTheSheet()
{
    choose(1, 0);
    Form1->TrackBar_Exp1Redraw->SetPosition(12);
    pressF5();
    QTest::keyClick(Form1, Qt::Key_5);
    QTest::keyClick(Form1, Qt::Key_F3);
    auto *window = Form1->findChild<workbook::TProtocolWindow *>();
    QVERIFY(window && window->isVisible());
    int tab = -1;
    // The tab is found by its title, not by its place, as the order of the tabs is no part of this
    // test.
    for (int i = 0; i < window->Tabs->count(); ++i)
        if (window->Tabs->tabText(i) == QStringLiteral("Передача движения"))
            tab = i;
    QVERIFY(tab >= 0);
    window->Tabs->setCurrentIndex(tab);
    auto *sheet = qobject_cast<workbook::JudgementSheetView *>(window->Tabs->widget(tab));
    QVERIFY(sheet);
    // This variable hides the test's own records() for the rest of the function, so the protocol
    // is counted through book instead.
    auto *records = sheet->findChild<QTableView *>(workbook::RecordsTableName);
    QVERIFY(records && records->isVisible());
    QCOMPARE(records->model()->rowCount(), 1);
    QCOMPARE(sheet->ResultRows->rowCount(), 1);
    // A single grade of 5 at 12 Hz makes 12 Hz the frequency from which the change of frames goes
    // unnoticed; column 1 holds the value.
    QCOMPARE(sheet->ResultRows->index(0, 1).data().toString(), QStringLiteral("12 Гц"));
    // DeleteSelected acts on the selection, so a cell of the record must be made current first.
    records->setCurrentIndex(records->model()->index(0, 0));
    window->DeleteSelected();
    // Live() leaves deleted records out. The table and the results under it must follow at once,
    // without the window being opened again.
    QCOMPARE(book->Current().Live().size(), std::size_t(0));
    QCOMPARE(records->model()->rowCount(), 0);
    QCOMPARE(sheet->ResultRows->rowCount(), 0);
}

// The protocol's report from the lab's window: the judgement sheets come with their processing
// (the results, the 25 Hz judgements on the TV as a table), which the lab gives the window.
void tst_JudgementPages::protocolReportOfTheLab()
{
    choose(1, 0);
    Form1->TrackBar_Exp1Redraw->SetPosition(12);
    pressF5();
    QTest::keyClick(Form1, Qt::Key_5);
    choose(2, 1);
    Form1->TrackBar_Exp3Black->SetPosition(3);
    Form1->TrackBar_Exp3White->SetPosition(2);
    Form1->UpDown_Exp3Light->SetPosition(128);
    pressF5();
    // The right arrow judges the TV and says flicker is seen, which is what the table of 25 Hz
    // judgements and the lowest intensity in the report need.
    QTest::keyClick(Form1, Qt::Key_Right);
    QCOMPARE(records(), 2);
    // Taken from the lab's own tools rather than made anew, because the processing of the
    // judgement sheets is what the lab has given this window.
    workbook::TProtocolWindow *protocol = Form1->Tools.Protocol->Window();
    const QString pdf = lab->protocols.filePath(QStringLiteral("протокол.pdf"));
    // Answers the question for a file name with a path in the lab's temporary folder, so that no
    // dialog opens and the button's click runs straight through.
    protocol->AskFileName = [&](const FileQuestion &) { return pdf; };
    QTest::mouseClick(protocol->ReportButton, Qt::LeftButton);
    const QString text = PdfText(pdf);
    // A title, a result with its value, the table's heading and the line for the teacher's mark
    // each stand for one part of the report; on failure the whole text is printed.
    for (const QString &line :
         {QStringLiteral("Передача движения"),
          QStringLiteral("частота, начиная с которой смена кадров незаметна"),
          QStringLiteral("12 Гц"),
          QStringLiteral("Мерцания на ТВ видны: высота полос × интенсивность серых полос"),
          QStringLiteral("наименьшая интенсивность с мерцаниями на ТВ"),
          QStringLiteral("Оценка преподавателя:")})
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + text));
}

// A sheet's records table sizes its columns from its first rows; its № column is as wide as its
// widest number all the same: a motion sheet numbered 1 to 60, then 1061 to 1063.
void tst_JudgementPages::sheetNumbersShownWhole()
{
    workbook::Protocol p;
    p.header = book->Current().header;
    // Numbers each record by the count so far plus one, so numbers run on through the whole
    // protocol whatever page a record belongs to.
    const auto add = [&p](const QString &page) {
        p.records.push_back(
            {int(p.records.size()) + 1,
             QDateTime(QDate(2026, 12, 16), QTime(10, 0)),
             page,
             {{fields::Frequency, 10, QStringLiteral("Гц")}, {fields::Speed, 1, {}}},
             {{fields::Grade, 4, {}}}});
    };
    // 60 motion records, 1000 of the bars and 3 more of motion give numbers up to 1063, while the
    // motion sheet itself has 63 rows: its first ones have at most two digits, its last three have
    // four.
    for (int i = 0; i < 60; ++i)
        add(fields::MotionPage);
    for (int i = 0; i < 1000; ++i)
        add(fields::BarsPage);
    for (int i = 0; i < 3; ++i)
        add(fields::MotionPage);
    const QString file = lab->protocols.filePath(QStringLiteral("длинный.jsonl"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The protocol is written as a file and opened, which is far quicker than making a thousand
    // records through the pages.
    out.write(workbook::ProtocolFile(p));
    out.close();
    book->Open(file);
    QTest::keyClick(Form1, Qt::Key_F3);
    auto *window = Form1->findChild<workbook::TProtocolWindow *>();
    QVERIFY(window && window->isVisible());
    QTableView *records = nullptr;
    // The sheet is recognised by its object name, which ends with the page's key, and its tab is
    // made current so that the table is visible and laid out.
    for (int i = 0; i < window->Tabs->count(); ++i)
        if (auto *sheet = qobject_cast<workbook::JudgementSheetView *>(window->Tabs->widget(i));
            sheet && sheet->objectName().endsWith(fields::MotionPage)) {
            window->Tabs->setCurrentIndex(i);
            records = sheet->findChild<QTableView *>(workbook::RecordsTableName);
        }
    QVERIFY(records && records->isVisible());
    // Row 62 is the sheet's 63rd and last, so this is the widest number, well below the rows that
    // set the width at first.
    QCOMPARE(records->model()->index(62, 0).data().toString(), QStringLiteral("1063"));
    // The same margin that Qt's item views leave on each side of a cell's text, the style's focus
    // frame margin plus one pixel; a column without it would cut the number short.
    const int margin =
        records->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, records) + 1;
    const int needed =
        records->fontMetrics().horizontalAdvance(QStringLiteral("1063")) + 2 * margin;
    QVERIFY2(records->columnWidth(0) >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(records->columnWidth(0)).arg(needed)));
}

QTEST_MAIN(tst_JudgementPages)
#include "tst_judgementpages.moc"
