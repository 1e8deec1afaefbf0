// The processing window in the colour lab over a temporary program folder: F3 opens and hides
// it, F5 on the luminance page records the colour on the TV, the twelve test colours recorded
// from the TV give the standard's luminance shares, and the report takes the scope's trace.
#include "Application.h"
#include "ColourLab.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "LabProtocol.h"
#include "LineScope.h"
#include "ProcessingChecks.h"
#include "ProcessingCsv.h"
#include "ProcessingInstall.h"
#include "ProcessingModel.h"
#include "ProcessingWindow.h"
#include "ProtocolWindow.h"
#include "SessionFile.h"
#include "System.h"
#include "TwoScreens.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>

using namespace processing;

namespace {} // namespace

// Drives the whole colour lab through its widgets: keys, sliders and buttons go in, and the checks
// read the sheet model, the workbook, the TV picture, the notes and the text of the PDF reports.
// QTest calls init() and cleanup() around each test function and each data row, so a test starts
// with a newly made lab and an empty error list. F5 writes to the workbook, and the sheet and
// protocol window show what the workbook holds, so recording works before that window exists. The
// window is made on first demand, by F3 or by labWindow(), and tests that depend on its absence
// must not ask for it early. Error messages are gathered in one list, which the tests compare with
// what they expect.
class tst_ProcessingLab : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void f3OpensAndHides();
    void f5RecordsTheLuminancePage();
    void f5BeforeThePageWasDrawn();
    void twelveColoursThroughF5();
    void reportTakesTheScopeTrace();
    void f5OffTheLuminancePageRecordsNothing();
    void f5ThenF3ShowsTheColumn_data();
    void f5ThenF3ShowsTheColumn();
    void sheetComesBackAfterACrash();
    void undoBringsBackWhatWasRemoved();
    void reportAfterOpeningATable();
    void f5RecordsTheChromaticityPoint();
    void protocolReportOfTheLab();

private:
    TProcessingWindow *labWindow() const;
    void setColour(int r, int g, int b);

    // Messages the program would show in its error box, oldest first. A test that expects none
    // compares this with an empty list at its end, so an error raised during the start also fails
    // it.
    QStringList errors;
    // One folder for the whole run, not emptied between tests, so the tests use different file
    // names in it.
    QTemporaryDir files;
    // Declared last so that it is destroyed first, while the error list that the error box handler
    // writes to still exists. It is optional because the lab is made and dropped once per test,
    // inside the lifetime of the one test object.
    std::optional<ColourLab> lab;
};

// The order matters: the list is emptied and the handler set before the lab starts, so that
// messages from the start are caught as well. If start() fails, QVERIFY marks init() as failed and
// QTest does not run the test function.
void tst_ProcessingLab::init()
{
    errors.clear();
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
    // A white diagram, so that the start shows no error.
    lab.emplace(Qt::white);
    QVERIFY(lab->start());
}

void tst_ProcessingLab::cleanup() { lab.reset(); }

// Has a side effect: Window() makes the protocol window if it is not there yet, whereas Made()
// only tells whether it is. Call it again after the lab's windows were closed and made anew, since
// the earlier pointer belongs to the old window. The result is null if the sheet is not found.
TProcessingWindow *tst_ProcessingLab::labWindow() const
{
    // The sheet is made with the protocol window.
    return Form1->Tools.Protocol->Window()->findChild<TProcessingWindow *>();
}

// Moves the luminance page's sliders, and F5 then measures the resulting TV picture. The page need
// not be open: f5RecordsTheLuminancePage sets red 120 from another page, and that colour is
// recorded once the page is opened.
void tst_ProcessingLab::setColour(int r, int g, int b)
{
    Form1->TrackBar_Exp4R->SetPosition(r);
    Form1->TrackBar_Exp4G->SetPosition(g);
    Form1->TrackBar_Exp4B->SetPosition(b);
}

void tst_ProcessingLab::f3OpensAndHides()
{
    // The luminance sheet is the first tab of the protocol window, which F3 opens and hides.
    TProcessingWindow *w = labWindow();
    auto *protocol = Form1->findChild<workbook::TProtocolWindow *>();
    // The sheet is a tab inside the protocol window and no window of its own, so the visibility
    // and geometry checks below are made on the protocol window.
    QVERIFY(w && protocol && !w->isWindow() && protocol->isWindow());
    QCOMPARE(protocol->Tabs->indexOf(w), 0);
    QCOMPARE(protocol->Tabs->tabText(0), QStringLiteral("Сигнал яркости"));
    QVERIFY(!protocol->isVisible());
    QTest::keyClick(Form1, Qt::Key_F3);
    QVERIFY(protocol->isVisible() && w->isVisible());
    const QRect place(30, 40, 960, 700);
    protocol->setGeometry(place);
    protocol->activateWindow();
    // Activation arrives through the event loop, so the test waits for it before sending F3 to
    // this window, and does the same for the main window below.
    QVERIFY(QTest::qWaitForWindowActive(protocol));
    QTest::keyClick(protocol, Qt::Key_F3);
    QVERIFY(!protocol->isVisible());
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_F3);
    QVERIFY(protocol->isVisible());
    // The window is hidden and not destroyed, so the place set before hiding must be back when F3
    // shows it again.
    QCOMPARE(protocol->geometry(), place);
    // Closing only hides it; the lab goes on.
    QVERIFY(protocol->close());
    QVERIFY(!protocol->isVisible() && Form1->isVisible());
    QCOMPARE(errors, QStringList());
}

void tst_ProcessingLab::f5RecordsTheLuminancePage()
{
    TProcessingWindow *w = labWindow();
    ProcessingModel &m = *w->Model;
    // Not on the luminance page: F5 in the main window records nothing.
    setColour(120, 0, 0);
    QTest::keyClick(Form1, Qt::Key_F5);
    // Column 1 is the sheet's own red 120, still without levels here. The same column is filled
    // below once the page is open, which shows that the page made the difference and not the
    // colour.
    QCOMPARE(Shown(m, RowLower, 1), QString());

    Form1->OutLookBar->SetSelectedButton(3);
    QCOMPARE(Form1->Notebook->PageIndex(), LuminancePage);
    QTest::keyClick(Form1, Qt::Key_F5);
    // Red 120: luminance 0.0985 V, chrominance 0.2082 V around it.
    QVERIFY2(std::abs(Shown(m, RowLower, 1).toDouble() + 0.1097) < 0.001,
             qPrintable(Shown(m, RowLower, 1)));
    QVERIFY2(std::abs(Shown(m, RowUpper, 1).toDouble() - 0.3067) < 0.001,
             qPrintable(Shown(m, RowUpper, 1)));
    // Red 120 is already among the twelve colours of the sheet, so its column is filled and none
    // is added.
    QCOMPARE(m.columnCount(), 12);
    // The window stays closed; a note over the page's options says what was recorded.
    QVERIFY(!w->isVisible());
    auto *note = Form1->findChild<QLabel *>(QStringLiteral("RecordedNote"));
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(),
             QStringLiteral("Записано в протокол (F3): R = 120, G = 0, B = 0; Uн = %1 В, "
                            "Uв = %2 В")
                 .arg(Shown(m, RowLower, 1), Shown(m, RowUpper, 1)));
    // The note goes away by itself. The macro keeps the event loop running and polls, so the test
    // goes on as soon as the note is hidden and fails after 6 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 6000);

    // A colour the sheet does not have goes into a new column; F5 in the window works too.
    setColour(30, 200, 90);
    QTest::keyClick(Form1, Qt::Key_F3);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F5);
    // Columns count from 0, so the thirteenth colour is in column 12, after the twelve the sheet
    // starts with.
    QCOMPARE(m.columnCount(), 13);
    QCOMPARE(QStringList({Shown(m, RowR, 12), Shown(m, RowG, 12), Shown(m, RowB, 12)}),
             QStringList({"30", "200", "90"}));
    // This colour has no levels written out by hand, so the measured ones are compared with those
    // computed from the standard, within 2 mV.
    const auto [lower, upper] = StandardLevels(30, 200, 90);
    QVERIFY(std::abs(Shown(m, RowLower, 12).toDouble() - lower) < 0.002);
    QVERIFY(std::abs(Shown(m, RowUpper, 12).toDouble() - upper) < 0.002);
    // Recording also moves the table's current cell to the recorded column, so the user sees where
    // the levels went.
    QCOMPARE(w->Table->currentIndex().column(), 12);
    // Again: the same column, not a new one.
    QTest::mouseClick(w->RecordButton, Qt::LeftButton);
    QCOMPARE(m.columnCount(), 13);
    QCOMPARE(errors, QStringList());
}

void tst_ProcessingLab::f5BeforeThePageWasDrawn()
{
    TProcessingWindow *w = labWindow();
    // The luminance page's TV picture is made when the page is first opened.
    QVERIFY(Form_Tv->Image_Exp5->Picture().Image().isNull());
    QTest::mouseClick(w->RecordButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList({QStringLiteral(
                         "На ТВ нет картинки страницы «Сигналы яркости и цветности»: откройте "
                         "её и задайте цвет, затем запишите уровни.")}));
    QCOMPARE(w->Model->columnCount(), 12);
}

void tst_ProcessingLab::twelveColoursThroughF5()
{
    TProcessingWindow *w = labWindow();
    ProcessingModel &m = *w->Model;
    Form1->OutLookBar->SetSelectedButton(3);
    for (int ch = 0; ch < 3; ++ch)
        for (int v : {60, 120, 180, 240}) {
            // One channel carries the value and the other two are 0, so channel 1 with 180 gives
            // (0, 180, 0). Four values for three channels make the twelve colours the sheet starts
            // with, which is why the column count stays 12 below.
            setColour(ch == 0 ? v : 0, ch == 1 ? v : 0, ch == 2 ? v : 0);
            QTest::keyClick(Form1, Qt::Key_F5);
        }
    QCOMPARE(errors, QStringList());
    QCOMPARE(m.columnCount(), 12);
    QCOMPARE(m.Fit().colours, 12);
    const std::array<double, 3> standard = {0.299, 0.587, 0.114};
    QStringList figures;
    for (std::size_t ch = 0; ch < 3; ++ch) {
        // A share is optional, so its presence is checked before it is read; a failed QVERIFY
        // leaves the function at once.
        QVERIFY(m.Fit().shares[ch]);
        figures << QString::number(*m.Fit().shares[ch], 'f', 5);
        QVERIFY2(std::abs(*m.Fit().shares[ch] - standard[ch]) <= 0.003, qPrintable(figures.back()));
    }
    qInfo("cR, cG, cB from the TV: %s", qPrintable(figures.join(QStringLiteral(", "))));
    double worst = 0;
    for (const ColourResults &r : m.Results()) {
        QVERIFY(r.computedAmplitude && r.measuredAmplitude);
        // The ratio is taken per colour, so a weak colour counts as much as a strong one: 0.102 V
        // measured against 0.100 V computed gives 0.02, the largest difference allowed below.
        worst = std::max(worst, std::abs(*r.measuredAmplitude / *r.computedAmplitude - 1));
    }
    qInfo("largest difference of measured from computed chrominance amplitude: %.3f %%",
          worst * 100);
    QVERIFY(worst <= 0.02);
}

void tst_ProcessingLab::reportTakesTheScopeTrace()
{
    TProcessingWindow *w = labWindow();
    Form1->OutLookBar->SetSelectedButton(3);
    setColour(0, 0, 200);
    const QString pdf = files.filePath(QStringLiteral("с осциллографом.pdf"));
    // Takes the place of the file question, so no dialog opens. The lambda refers to the local
    // path, which is enough because cleanup() drops the lab before another test can press the
    // button. Both reports of this test go to the same file, the second over the first.
    w->AskFileName = [&](const FileQuestion &) { return pdf; };
    // Without the scope: the TV's middle line.
    QTest::mouseClick(w->ReportButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    // Nothing was recorded in this test, so the report has no measured colour to go by and takes
    // the row at half the height of the TV picture. A picture of 576 rows would give row 288.
    const int middle = Form_Tv->Image_Exp5->Picture().Height() / 2;
    QVERIFY(PdfText(pdf).contains(QStringLiteral("ПЦТС PAL средней строки (%1)").arg(middle)));
    // With the scope open: its row.
    QTest::keyClick(Form1, Qt::Key_F2);
    auto *scope = Form1->findChild<TLineScope *>();
    QVERIFY(scope && scope->isVisible());
    // A row chosen by hand, so that the report's caption shows it was read from the scope.
    scope->SetRow(123);
    QTest::mouseClick(w->ReportButton, Qt::LeftButton);
    QVERIFY(PdfText(pdf).contains(QStringLiteral("Осциллограф: строка 123")));
    QCOMPARE(errors, QStringList());
}

void tst_ProcessingLab::f5OffTheLuminancePageRecordsNothing()
{
    TProcessingWindow *w = labWindow();
    workbook::Workbook *book = Form1->findChild<workbook::Workbook *>();
    QVERIFY(book);
    // The luminance page has been drawn on the TV; then the TV shows the PAL bars.
    Form1->OutLookBar->SetSelectedButton(3);
    // Opening page 3 first makes the luminance picture, so it is no longer empty as in
    // f5BeforeThePageWasDrawn. Recording has to be refused because the TV now shows another page.
    Form1->OutLookBar->SetSelectedButton(2);
    QVERIFY(Form1->Notebook->PageIndex() != LuminancePage);
    QTest::keyClick(Form1, Qt::Key_F5);
    auto *note = Form1->findChild<QLabel *>(QStringLiteral("RecordedNote"));
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("На этой странице записывать нечего: F5 записывает на "
                                          "страницах «Сигналы яркости и цветности»."));
    // The window's own F5 measures nothing while the TV shows another page's picture.
    QTest::mouseClick(w->RecordButton, Qt::LeftButton);
    // Exactly one message in total: F5 in the main window answered with a note and added none, and
    // the button in the sheet gave this one.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(QStringLiteral("На ТВ нет картинки страницы")),
             qPrintable(errors[0]));
    // Both places are checked, the workbook that F5 writes to and the sheet, which must still
    // equal the starting colours with no levels.
    QVERIFY(book->Current().records.empty());
    QCOMPARE(w->Model->Columns(), TestColours());
}

// QTest finds this by the _data ending and runs the test once per row, each with its own init()
// and cleanup().
void tst_ProcessingLab::f5ThenF3ShowsTheColumn_data()
{
    QTest::addColumn<bool>("madeFirst");
    QTest::newRow("sheet made before F5") << true;
    // F5 records into the book alone; the first F3 makes the sheet from it.
    QTest::newRow("sheet made by F3") << false;
}

void tst_ProcessingLab::f5ThenF3ShowsTheColumn()
{
    QFETCH(bool, madeFirst);
    // Reading the sheet here is what makes the protocol window; in the other row nothing may touch
    // labWindow() before F3.
    if (madeFirst)
        QCOMPARE(labWindow()->Model->columnCount(), 12);
    Form1->OutLookBar->SetSelectedButton(3);
    // None of these three colours is in the starting sheet, so each adds a column: 12 + 3 = 15,
    // with the last one, green 30, at index 14.
    for (int g : {10, 20, 30}) {
        setColour(0, g, 200);
        QTest::keyClick(Form1, Qt::Key_F5);
    }
    auto *note = Form1->findChild<QLabel *>(QStringLiteral("RecordedNote"));
    QVERIFY2(note->text().startsWith(
                 QStringLiteral("Записано в протокол (F3): R = 0, G = 30, B = 200; Uн = ")),
             qPrintable(note->text()));
    QCOMPARE(Form1->Tools.Book->Current().Live().size(), std::size_t(3));
    // F5 must not make the window by itself: it exists now only if the test made it first.
    QCOMPARE(bool(Form1->Tools.Protocol->Made()), madeFirst);
    QTest::keyClick(Form1, Qt::Key_F3);
    TProcessingWindow *w = labWindow();
    QCOMPARE(w->Model->columnCount(), 15);
    QCOMPARE(QStringList({Shown(*w->Model, RowR, 14), Shown(*w->Model, RowG, 14),
                          Shown(*w->Model, RowB, 14)}),
             QStringList({"0", "30", "200"}));
    QVERIFY(!Shown(*w->Model, RowUpper, 14).isEmpty());
    // The cell rectangles below depend on the layout of a shown window, so the test waits until it
    // is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The last colour recorded is in view, with its header.
    const QModelIndex last = w->Model->index(RowUpper, 14);
    QCOMPARE(w->Table->currentIndex().column(), 14);
    const QRect cell = w->Table->visualRect(last);
    QVERIFY2(w->Table->viewport()->rect().contains(cell), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(cell.x())
                                                                         .arg(cell.y())
                                                                         .arg(cell.width())
                                                                         .arg(cell.height())));
    // A negative position would mean that the left edge of the column's header is scrolled out of
    // view.
    QVERIFY(w->Table->horizontalHeader()->sectionViewportPosition(14) >= 0);
    QCOMPARE(errors, QStringList());
}

void tst_ProcessingLab::sheetComesBackAfterACrash()
{
    TProcessingWindow *w = labWindow();
    Form1->OutLookBar->SetSelectedButton(3);
    setColour(120, 0, 0);
    QTest::keyClick(Form1, Qt::Key_F5);
    // Green 77 is not in the starting sheet and becomes a thirteenth column; the removal below
    // brings the count back to 12.
    setColour(0, 77, 0);
    QTest::keyClick(Form1, Qt::Key_F5);
    ProcessingModel &m = *w->Model;
    m.setData(m.index(RowUpper, 0), QStringLiteral("0,21"), Qt::EditRole);
    // Text that is no number is kept as typed. It must come back from the session file unchanged,
    // which is checked at the end.
    m.setData(m.index(RowR, 4), QStringLiteral("abc"), Qt::EditRole);
    w->Table->setCurrentIndex(m.index(RowR, 8));
    QTest::mouseClick(w->RemoveButton, Qt::LeftButton);
    const std::vector<SheetColumn> before = m.Columns();
    QCOMPARE(before.size(), std::size_t(12));
    QCOMPARE(errors, QStringList());

    // The program dies without closing its session: its windows go, its file stays.
    ColourLab::closeWindows();
    // From here on w and m belong to the closed windows, so the checks use labWindow() again and
    // the copy of the columns taken before.
    lab->make();
    QStringList asked;
    workbook::Workbook *book = Form1->findChild<workbook::Workbook *>();
    QVERIFY(OfferOpenSession(*book, [&asked](const QString &q) {
        asked << q;
        return true;
    }));
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].startsWith(QStringLiteral("Продолжить протокол от ")), qPrintable(asked[0]));
    // The five records are the test's five actions: two colours by F5, two edited cells and one
    // removed column.
    QVERIFY2(asked[0].contains(QStringLiteral("В нём 5 записей")), qPrintable(asked[0]));
    QVERIFY(labWindow()->Model->Columns() == before);
    QCOMPARE(Shown(*labWindow()->Model, RowR, 4), QStringLiteral("abc"));
    // Declined, a session is not offered again.
    book->Close();
    // The question would be answered with yes, so false means that there was no session left to
    // offer after Close().
    QVERIFY(!OfferOpenSession(*book, [](const QString &) { return true; }));
}

void tst_ProcessingLab::undoBringsBackWhatWasRemoved()
{
    TProcessingWindow *w = labWindow();
    ProcessingModel &m = *w->Model;
    Form1->OutLookBar->SetSelectedButton(3);
    for (int v : {60, 120}) {
        setColour(v, 0, 0);
        QTest::keyClick(Form1, Qt::Key_F5);
    }
    const std::vector<SheetColumn> measured = m.Columns();
    QTest::keyClick(Form1, Qt::Key_F3);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // "Очистить" asks first; no keeps the levels.
    QStringList asked;
    // Captured by reference, so changing it below changes what the next question is answered
    // without setting Confirm again.
    bool answer = false;
    w->Confirm = [&](const QString &q) {
        asked << q;
        return answer;
    };
    QTest::mouseClick(w->ClearButton, Qt::LeftButton);
    QCOMPARE(asked, QStringList(QStringLiteral("Стереть измеренные уровни всех цветов? Цвета "
                                               "останутся; вернуть уровни можно клавишами "
                                               "Ctrl+Z.")));
    QVERIFY(m.Columns() == measured);
    answer = true;
    QTest::mouseClick(w->ClearButton, Qt::LeftButton);
    QCOMPARE(Shown(m, RowLower, 0), QString());
    w->Table->setCurrentIndex(m.index(RowR, 1));
    QTest::mouseClick(w->RemoveButton, Qt::LeftButton);
    QCOMPARE(m.columnCount(), 11);
    // Ctrl+Z brings the column back, then the levels.
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m.columnCount(), 12);
    // Undo goes backwards one action at a time. The removed column returns first, while the levels
    // are still cleared; the second Ctrl+Z brings those back.
    QCOMPARE(Shown(m, RowLower, 0), QString());
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(m.Columns() == measured);
    QCOMPARE(errors, QStringList());
}

void tst_ProcessingLab::reportAfterOpeningATable()
{
    TProcessingWindow *w = labWindow();
    // A table saved in another session, opened while the TV shows its start page.
    std::vector<SheetColumn> saved = TestColours();
    // Column 3 is red 240, and it is the only column with levels, so it is the last measured
    // colour that the report must name.
    saved[3][RowLower] = QStringLiteral("-0.1306");
    saved[3][RowUpper] = QStringLiteral("0.4161");
    const QString csv = files.filePath(QStringLiteral("прошлые.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SheetCsv(saved));
    file.close();
    // The same question serves opening and saving, so the answer is the table's path here and is
    // replaced by the report's path before the next click.
    w->AskFileName = [&](const FileQuestion &) { return csv; };
    QTest::mouseClick(w->OpenButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    const QString pdf = files.filePath(QStringLiteral("после открытия.pdf"));
    w->AskFileName = [&](const FileQuestion &) { return pdf; };
    QTest::mouseClick(w->ReportButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    // The luminance page was not opened, so there is no TV picture of it to take a line from. The
    // report uses the line for the last measured colour instead of the middle line that
    // reportTakesTheScopeTrace expects.
    QVERIFY(PdfText(pdf).contains(
        QStringLiteral("ПЦТС PAL строки для последнего измеренного цвета R = 240, G = 0, B = 0")));
}

void tst_ProcessingLab::f5RecordsTheChromaticityPoint()
{
    workbook::Workbook *book = Form1->findChild<workbook::Workbook *>();
    Form1->OutLookBar->SetSelectedButton(4);
    QCOMPARE(Form1->Notebook->PageIndex(), ChromaticityPage);
    Form1->TrackBar_Exp3R->SetPosition(255);
    Form1->TrackBar_Exp3G->SetPosition(0);
    Form1->TrackBar_Exp3B->SetPosition(0);
    QTest::keyClick(Form1, Qt::Key_F5);
    QCOMPARE(errors, QStringList());
    // The record is looked up in the workbook and not through labWindow(), which would make the
    // protocol window and spoil the check of Made() further down.
    QCOMPARE(book->Current().records.size(), std::size_t(1));
    const workbook::Record &r = book->Current().records[0];
    QCOMPARE(r.page, QStringLiteral("chromaticity"));
    QCOMPARE(r.Number(QStringLiteral("R")), std::optional(255.0));
    // The luminance of full red: 0.299 * 255 = 76.2, recorded as 76.
    QCOMPARE(r.Number(QStringLiteral("яркость")), std::optional(76.0));
    // Red: the point shown and the one the colour gives are the red primary's.
    for (const auto &[name, value] :
         {std::pair(QStringLiteral("Xc"), 0.670), std::pair(QStringLiteral("Yc"), 0.330),
          std::pair(QStringLiteral("Xc расч."), 0.670),
          std::pair(QStringLiteral("Yc расч."), 0.330)})
        QVERIFY2(std::abs(*r.Number(name) - value) < 0.0005, qPrintable(name));
    auto *note = Form1->findChild<QLabel *>(QStringLiteral("RecordedNote"));
    QCOMPARE(note->text(), QStringLiteral("Записано в протокол (F3), запись 1: R = 255, G = 0, "
                                          "B = 0; Xc = 0.670, Yc = 0.330"));
    // Both recording pages name their keys in a line on their options box, right of its
    // caption, clear of its controls.
    for (QWidget *options : {static_cast<QWidget *>(Form1->GroupBox_Exp4),
                             static_cast<QWidget *>(Form1->GroupBox4_Exp3)}) {
        auto *hint = options->findChild<QLabel *>(QStringLiteral("KeyHint"));
        QVERIFY(hint);
        QCOMPARE(hint->text(), QStringLiteral("F2 — осциллограф, F5 — записать, F3 — протокол"));
    }
    auto *hint = Form1->GroupBox4_Exp3->findChild<QLabel *>(QStringLiteral("KeyHint"));
    QVERIFY(hint->isVisible());
    // QRect::right() is the last pixel inside the rectangle. In a box 300 wide the pixels end at
    // 299 and the hint ends at 289, which leaves a margin of 10 pixels.
    QCOMPARE(hint->geometry().right(), Form1->GroupBox4_Exp3->width() - 11);
    for (QWidget *control : {static_cast<QWidget *>(Form1->Label5),
                             static_cast<QWidget *>(Form1->SpeedButton_Exp3NewColor)})
        QVERIFY(!hint->geometry().intersects(control->geometry()));
    // Recorded before the protocol window is made; its tab shows the record once F3 makes it.
    QVERIFY(!Form1->Tools.Protocol->Made());
    QTest::keyClick(Form1, Qt::Key_F3);
    workbook::TProtocolWindow *protocol = Form1->Tools.Protocol->Made();
    QVERIFY(protocol && protocol->isVisible());
    // The luminance sheet stays the first tab, and the page with a record gets the second.
    QCOMPARE(protocol->Tabs->count(), 2);
    QCOMPARE(protocol->Tabs->tabText(1), QStringLiteral("Цветовой график"));
    QCOMPARE(protocol->TableOf(QStringLiteral("chromaticity"))->model()->rowCount(), 1);
}

// The protocol window's report: the header, the luminance sheet measured on the TV and the
// chromaticity page's colour with its dominant wavelength, each with its results, and the
// teacher's field.
void tst_ProcessingLab::protocolReportOfTheLab()
{
    // Red 120 gives the upper level 0.3067 V that the report is searched for below; full blue on
    // the next page gives the dominant wavelength.
    Form1->OutLookBar->SetSelectedButton(3);
    setColour(120, 0, 0);
    QTest::keyClick(Form1, Qt::Key_F5);
    Form1->OutLookBar->SetSelectedButton(4);
    Form1->TrackBar_Exp3R->SetPosition(0);
    Form1->TrackBar_Exp3G->SetPosition(0);
    Form1->TrackBar_Exp3B->SetPosition(255);
    QTest::keyClick(Form1, Qt::Key_F5);
    // Both recorded before the window is made.
    QVERIFY(!Form1->Tools.Protocol->Made());
    // Makes the window without showing it: the report is built from the records and the fields,
    // with no F3 before it.
    workbook::TProtocolWindow *protocol = Form1->Tools.Protocol->Window();
    protocol->Student->setText(QStringLiteral("Кузнецов Д. Е."));
    protocol->Group->setText(QStringLiteral("РТ-32"));
    const QString pdf = files.filePath(QStringLiteral("протокол лаборатории.pdf"));
    protocol->AskFileName = [&](const FileQuestion &) { return pdf; };
    QTest::mouseClick(protocol->ReportButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    const QString text = PdfText(pdf);
    for (const QString &line :
         {QStringLiteral("Протокол лабораторной работы"),
          QStringLiteral("Исследование свойств изображений и сигналов цветного ТВ"),
          QStringLiteral("Студент: Кузнецов Д. Е."), QStringLiteral("Группа: РТ-32"),
          QStringLiteral("Программа: chromabench"), QStringLiteral("Сигнал яркости"),
          QStringLiteral("0.3067"), QStringLiteral("Коэффициенты яркости"),
          QStringLiteral("Цветовой график"), QStringLiteral("Xc расч."),
          // The blue primary's dominant wavelength.
          QStringLiteral("470 нм"), QStringLiteral("Записанные цвета на цветовом графике"),
          QStringLiteral("Оценка преподавателя:")})
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + text));
}

int main(int argc, char *argv[])
{
    // Must come before QApplication, whose constructor loads the platform plugin and reads the
    // screens. If the screens cannot be set up, the program ends with 1 and no test runs.
    if (!UseTwoOffscreenScreens(QStringLiteral("tvlab-processing-screens"), QSize(1024, 768),
                                QSize(800, 600)))
        return 1;
    QApplication app(argc, argv);
    // Made after the application object and so destroyed before it, as widgets need a living
    // QApplication. qExec returns the number of failed tests, which becomes the exit code, with 0
    // for success.
    tst_ProcessingLab test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_processinglab.moc"
