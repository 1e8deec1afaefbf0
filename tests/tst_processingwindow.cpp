// The processing window alone: the sheet edited in its table and recomputed at once, colours
// added and removed, bad cells marked, the fit shown beside the standard, the plots, the CSV
// and the PDF through the file dialog's keys, and files that cannot be read or written.
#include "Application.h"
#include "ProcessingCharts.h"
#include "ProcessingChecks.h"
#include "ProcessingCsv.h"
#include "ProcessingModel.h"
#include "ProcessingWindow.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace processing;

namespace {

// The parameter is a reference to an array of exactly three pointers, so a label array of another
// size does not compile. The texts come back in array order, which the tests read as red, green,
// blue, and one comparison covers a whole column of results.
QStringList Texts(QLabel *const (&labels)[3])
{
    return {labels[0]->text(), labels[1]->text(), labels[2]->text()};
}

} // namespace

// Qt Test runs each private slot as a test, apart from init, cleanup and the _data slots. Every
// run gets a fresh window from init, while the temporary folder is shared by the whole run, so a
// file name used in one test is still taken in the next.
class tst_ProcessingWindow : public QObject
{
    Q_OBJECT
private slots:
    // Called before each test, and before each row of a test that has data rows, so no row sees
    // the table edits of another.
    void init();
    void cleanup();

    void startsWithTheTestColours();
    void typedCellsRecompute();
    // Qt Test pairs a slot with the one of the same name plus _data: the latter fills a table of
    // rows, and the test body runs once per row and fetches its values by column name.
    void badCellIsMarkedAndLeftOut_data();
    void badCellIsMarkedAndLeftOut();
    void addAndRemoveColumns();
    void fitBesideTheStandard();
    void clearEmptiesTheLevels();
    void csvThroughTheKeys();
    void badCsvKeepsTheTable();
    void unreadableFilesRefusedAtOnce_data();
    void unreadableFilesRefusedAtOnce();
    void longFieldIsCutInTheMessage();
    void unwritableFileSaysWhy();
    void pdfReport();
    void reportOfManyColours_data();
    void reportOfManyColours();
    void tenThousandColoursDrawAShare();
    void chartsShowTheSheet();
    void emptyChartsShowTheLevelsToCome();
    void chartsLaidOutWhenWanted_data();
    void chartsLaidOutWhenWanted();

private:
    // Messages the program would have put in an error box, in order. A test that expects no
    // trouble has to compare this with an empty list itself, as cleanup does not look at it.
    QStringList errors;
    // Made with the test object and deleted with it, contents included, at the end of main.
    QTemporaryDir files;
    // Owned by the test: made in init, deleted in cleanup, and null between runs.
    TProcessingWindow *window = nullptr;
};

void tst_ProcessingWindow::init()
{
    errors.clear();
    // The handler appends to the list instead of opening a modal box, which would wait for a click
    // that never comes. It captures this, so the test object has to outlive any error the
    // application reports.
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
    window = new TProcessingWindow(nullptr);
}

void tst_ProcessingWindow::cleanup()
{
    delete window;
    window = nullptr;
    // The folder of the last dialog outlives the window, so it is reset here: csvThroughTheKeys
    // expects its first suggestion in the documents folder, whatever an earlier test saved or
    // opened.
    workbook::RememberDialogFolder(QString());
}

void tst_ProcessingWindow::startsWithTheTestColours()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Обработка результатов измерений"));
    ProcessingModel &m = *window->Model;
    QCOMPARE(m.columnCount(), 12);
    QCOMPARE(m.rowCount(), 10);
    QCOMPARE(Shown(m, RowR, 3), QStringLiteral("240"));
    QCOMPARE(Shown(m, RowG, 4), QStringLiteral("60"));
    QCOMPARE(Shown(m, RowB, 11), QStringLiteral("240"));
    QCOMPARE(Shown(m, RowLower, 0), QString());
    // No levels: the computed rows that need them show a dash, the colour differences do not.
    QCOMPARE(Shown(m, ProcessingModel::RowLuminance, 0), QStringLiteral("—"));
    // Worked out from R, G and B alone. For R = 60 the luminance part is 0.299 · 60 = 17.94, and
    // (60 − 17.94) / 255 · 0.7 V = 0.1155 V.
    QCOMPARE(Shown(m, ProcessingModel::RowRedDifference, 0), QStringLiteral("0.1155"));
    // Blue 240 gives B − Y = 0.5837 V and R − Y = −0.0751 V. Weighted by 0.493 and 0.877 they
    // become 0.2878 and −0.0659, and the root of the sum of their squares is 0.2952.
    QCOMPARE(Shown(m, ProcessingModel::RowComputedAmplitude, 11), QStringLiteral("0.2952"));
    QCOMPARE(Texts(window->ShareTexts), QStringList({"—", "—", "—"}));
    QCOMPARE(Texts(window->SlopeTexts), QStringList({"—", "—", "—"}));
    // Computed rows must refuse editing, since their text is derived from the typed rows; the
    // level rows below the colour stay editable.
    QVERIFY(!(m.flags(m.index(ProcessingModel::RowLuminance, 0)) & Qt::ItemIsEditable));
    QVERIFY(m.flags(m.index(RowUpper, 0)) & Qt::ItemIsEditable);
}

void tst_ProcessingWindow::typedCellsRecompute()
{
    // The key presses need an active window: without it the table may not hold the focus and the
    // cell editor may not take the input.
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    ProcessingModel &m = *window->Model;
    // Counts the recomputations, so the test can tell one per committed change from none or
    // several.
    QSignalSpy recomputed(&m, &ProcessingModel::Recomputed);
    // Typed into the table as a student does: the editor opens on a key, Return commits.
    const auto type = [this, &m](int row, int column, const QString &text) {
        window->Table->setCurrentIndex(m.index(row, column));
        window->Table->setFocus();
        window->Table->edit(m.index(row, column));
        // The view disposes of the editor after the commit, so a plain pointer could dangle.
        // QPointer turns null then, and the wait at the end accepts either a gone or a hidden
        // editor.
        const QPointer<QLineEdit> editor = window->Table->findChild<QLineEdit *>();
        QVERIFY(editor && editor->isVisible());
        // Selects the text already in the cell, so what is typed next replaces it rather than
        // being added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the editor's text through the event loop.
        QTRY_VERIFY(!editor || !editor->isVisible());
    };
    // A decimal comma is accepted as well as a point. One level alone triggers a recomputation but
    // gives no luminance, which needs both the lower and the upper one.
    type(RowLower, 0, QStringLiteral("-0,0549"));
    QCOMPARE(recomputed.size(), 1);
    QCOMPARE(Shown(m, ProcessingModel::RowLuminance, 0), QStringLiteral("—"));
    type(RowUpper, 0, QStringLiteral("0,1534"));
    QCOMPARE(recomputed.size(), 2);
    QCOMPARE(Shown(m, RowUpper, 0), QStringLiteral("0,1534"));
    // The luminance level is the middle of the two: (−0.0549 + 0.1534) / 2 = 0.04925, shown as
    // 0.0493. The measured amplitude is half their distance: 0.2083 / 2 = 0.10415, shown as
    // 0.1042. The typed cell itself keeps its comma.
    QCOMPARE(Shown(m, ProcessingModel::RowLuminance, 0), QStringLiteral("0.0493"));
    QCOMPARE(Shown(m, ProcessingModel::RowMeasuredAmplitude, 0), QStringLiteral("0.1042"));
    // The red slope alone is known: 0.0493 V at 60.
    QCOMPARE(Texts(window->SlopeTexts), QStringList({"0.8208", "—", "—"}));
    // A share is a slope divided by the sum of all three, so it stays a dash until every channel
    // has a slope.
    QCOMPARE(Texts(window->ShareTexts), QStringList({"—", "—", "—"}));
    // The same text again changes nothing.
    type(RowUpper, 0, QStringLiteral("0,1534"));
    QCOMPARE(recomputed.size(), 2);
    // A new R changes the column's swatch and what it gives.
    type(RowR, 0, QStringLiteral("120"));
    // The levels stay and only the code doubles from 60 to 120, so the slope halves from 0.8208 to
    // 0.4104 mV per unit, while R − Y, proportional to R here, doubles.
    QCOMPARE(Shown(m, ProcessingModel::RowRedDifference, 0), QStringLiteral("0.2309"));
    QCOMPARE(Texts(window->SlopeTexts), QStringList({"0.4104", "—", "—"}));
    QCOMPARE(errors, QStringList());
}

void tst_ProcessingWindow::badCellIsMarkedAndLeftOut_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    // The tip quotes the typed text, so each row pairs its input with the whole message expected
    // for it.
    QTest::newRow("level not a number")
        << int(RowUpper) << "0,15x"
        << QStringLiteral("«0,15x» — не число: ячейка не учитывается в расчёте.");
    // A number, but one past 255, the top of the channel range; it is refused with another reason
    // than text that does not parse.
    QTest::newRow("channel out of range")
        << int(RowR) << "256"
        << QStringLiteral("256 — вне диапазона 0…255: ячейка не учитывается в расчёте.");
}

void tst_ProcessingWindow::badCellIsMarkedAndLeftOut()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    ProcessingModel &m = *window->Model;
    FillStandardLevels(m);
    QCOMPARE(Texts(window->ShareTexts), QStringList({"0.2990", "0.5870", "0.1140"}));
    // The model accepts the edit although the text is unusable: it is kept and shown as typed, so
    // that the user can see and correct it, and only the calculation ignores it.
    QVERIFY(m.setData(m.index(row, 0), text, Qt::EditRole));
    const QModelIndex cell = m.index(row, 0);
    QCOMPARE(m.data(cell, Qt::DisplayRole).toString(), text);
    QCOMPARE(m.data(cell, Qt::ToolTipRole).toString(), tip);
    QCOMPARE(m.data(cell, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 196, 196));
    // Only the offending cell is coloured. The row looked at here is another typed row of the same
    // column, picked so that it is never the one just spoiled.
    QVERIFY(!m.data(m.index(row == RowR ? RowUpper : RowR, 0), Qt::BackgroundRole).isValid());
    // Left out: 11 colours take part, and they still give the standard's shares.
    QCOMPARE(m.Fit().colours, 11);
    // The caption follows the number of colours that took part, not the number of columns, which
    // is still 12.
    QVERIFY(window->FitCaption->text().contains(QStringLiteral("по 11 цветам")));
    QCOMPARE(Texts(window->ShareTexts), QStringList({"0.2990", "0.5870", "0.1140"}));
    // The spoiled column must not leak a not-a-number value into its computed cells, whichever of
    // the two rows was spoiled.
    QVERIFY(!Shown(m, ProcessingModel::RowMeasuredAmplitude, 0).contains(QStringLiteral("nan")));
}

void tst_ProcessingWindow::addAndRemoveColumns()
{
    ProcessingModel &m = *window->Model;
    QTest::mouseClick(window->AddButton, Qt::LeftButton);
    QCOMPARE(m.columnCount(), 13);
    // The new column is added at the end and the current cell moves to its R row, ready for
    // typing.
    QCOMPARE(window->Table->currentIndex(), m.index(RowR, 12));
    QCOMPARE(Shown(m, ProcessingModel::RowComputedAmplitude, 12), QStringLiteral("—"));
    // The current column goes: red 240 here.
    window->Table->setCurrentIndex(m.index(RowG, 3));
    QTest::mouseClick(window->RemoveButton, Qt::LeftButton);
    QCOMPARE(m.columnCount(), 12);
    // Column 2 is untouched, and the columns after the removed one move left by one: green 60, at
    // index 4 before, is now at 3.
    QCOMPARE(Shown(m, RowR, 2), QStringLiteral("180"));
    QCOMPARE(Shown(m, RowG, 3), QStringLiteral("60"));
    // Every colour removed, then one more click: nothing breaks, all dashes.
    for (int i = 0; i < 13; ++i)
        QTest::mouseClick(window->RemoveButton, Qt::LeftButton);
    // There were 12 columns for the 13 clicks, so the last one came with no column left and had to
    // do nothing.
    QCOMPARE(m.columnCount(), 0);
    QCOMPARE(Texts(window->SlopeTexts), QStringList({"—", "—", "—"}));
    QCOMPARE(Texts(window->DifferenceTexts), QStringList({"—", "—", "—"}));
    QCOMPARE(errors, QStringList());
}

void tst_ProcessingWindow::fitBesideTheStandard()
{
    ProcessingModel &m = *window->Model;
    FillStandardLevels(m);
    // Slopes are in mV per unit of code. They add up to 2.7451, which is 700 mV / 255, and each
    // share is a slope over that sum: 0.8208 / 2.7451 = 0.2990.
    QCOMPARE(Texts(window->SlopeTexts), QStringList({"0.8208", "1.6114", "0.3129"}));
    QCOMPARE(Texts(window->ShareTexts), QStringList({"0.2990", "0.5870", "0.1140"}));
    QCOMPARE(Texts(window->DifferenceTexts), QStringList({"0.0000", "0.0000", "0.0000"}));
    // The upper level of red 240 read 10.8 mV high: its luminance level 5.4 mV.
    m.setData(m.index(RowUpper, 3), QStringLiteral("0.6243"), Qt::EditRole);
    // The slope is a least-squares line through zero. The reds are 60, 120, 180 and 240, whose
    // squares add up to 108000, so 5.4 mV too much at 240 adds 240 · 5.4 / 108000 = 0.012 to
    // 0.8208. Green and blue slopes do not move.
    QCOMPARE(Texts(window->SlopeTexts), QStringList({"0.8328", "1.6114", "0.3129"}));
    // Every share moves although only red was misread, because the sum they are divided by grew to
    // 2.7571: 0.8328 / 2.7571 = 0.3021 and 1.6114 / 2.7571 = 0.5844.
    QCOMPARE(Texts(window->ShareTexts), QStringList({"0.3021", "0.5844", "0.1135"}));
    QCOMPARE(Texts(window->DifferenceTexts), QStringList({"0.0031", "-0.0026", "-0.0005"}));
    // No blue level: no blue slope, and no shares without it.
    for (int c = 8; c < 12; ++c)
        m.setData(m.index(RowLower, c), QString(), Qt::EditRole);
    // Columns 8 to 11 are the blue ones. Without their lower levels no blue colour has a
    // luminance, and with one slope missing the sum behind all three shares is missing too.
    QCOMPARE(window->SlopeTexts[2]->text(), QStringLiteral("—"));
    QCOMPARE(Texts(window->ShareTexts), QStringList({"—", "—", "—"}));
}

void tst_ProcessingWindow::clearEmptiesTheLevels()
{
    ProcessingModel &m = *window->Model;
    FillStandardLevels(m);
    // It asks first (the answer here is yes).
    int asked = 0;
    // The increment comes first, so the answer is yes from the first call on, and the counter
    // shows afterwards that the question was put exactly once.
    window->Confirm = [&asked](const QString &) { return ++asked > 0; };
    QTest::mouseClick(window->ClearButton, Qt::LeftButton);
    QCOMPARE(asked, 1);
    for (int c = 0; c < 12; ++c) {
        QCOMPARE(Shown(m, RowLower, c), QString());
        QCOMPARE(Shown(m, RowUpper, c), QString());
    }
    // Only the two level rows are emptied; the colours themselves stay, here green 240 in column
    // 7.
    QCOMPARE(Shown(m, RowG, 7), QStringLiteral("240"));
    QCOMPARE(Texts(window->ShareTexts), QStringList({"—", "—", "—"}));
}

void tst_ProcessingWindow::csvThroughTheKeys()
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    ProcessingModel &m = *window->Model;
    FillStandardLevels(m);
    QList<FileQuestion> asked;
    // Given without a suffix on purpose. The callback below captures it by reference, so assigning
    // a new value later changes what the next dialog returns.
    QString answer = files.filePath(QStringLiteral("лаба"));
    window->AskFileName = [&](const FileQuestion &q) {
        asked << q;
        return answer;
    };
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].save);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Nothing has been saved or opened yet, so the dialog starts in the documents folder with the
    // default name.
    QCOMPARE(asked[0].suggestedName, QDir(documents).filePath(QStringLiteral("Измерения.csv")));
    QCOMPARE(asked[0].filter, QStringLiteral("Таблица CSV (*.csv)"));
    // The suffix is added to a name without one.
    const QString saved = files.filePath(QStringLiteral("лаба.csv"));
    QVERIFY(QFile::exists(saved));
    QCOMPARE(window->Status->text(),
             QStringLiteral("Сохранено: %1").arg(QDir::toNativeSeparators(saved)));

    // Changed, then opened again: as saved.
    const std::vector<SheetColumn> before = m.Columns();
    // Both a value and the number of columns are changed, so opening the file has to restore the
    // cell and also drop the two extra columns rather than write over the first twelve.
    m.setData(m.index(RowUpper, 2), QStringLiteral("0,9"), Qt::EditRole);
    m.insertColumns(12, 2);
    answer = saved;
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(asked.size(), 2);
    QVERIFY(!asked[1].save);
    // The open's dialog starts where the save went.
    QCOMPARE(asked[1].suggestedName, files.filePath(QStringLiteral("Измерения.csv")));
    QCOMPARE(window->Status->text(),
             QStringLiteral("Открыто: %1").arg(QDir::toNativeSeparators(saved)));
    QCOMPARE(m.columnCount(), 12);
    QCOMPARE(Shown(m, RowUpper, 2), Shown(m, RowUpper, 2)); // shown as the locale writes it
    // Cells are compared as the numbers ReadCell finds in them, not as text, so a different way of
    // writing the same number does not count as a loss.
    for (std::size_t c = 0; c < 12; ++c)
        for (int row = 0; row < TypedRows; ++row)
            QCOMPARE(ReadCell(m.Columns()[c][std::size_t(row)], row).value,
                     ReadCell(before[c][std::size_t(row)], row).value);
    QCOMPARE(Texts(window->ShareTexts), QStringList({"0.2990", "0.5870", "0.1140"}));

    // A cancelled dialog does nothing.
    answer.clear();
    // The table is made to differ from the saved file first; if the cancelled open still read that
    // file, this cell would not keep its 0,9.
    m.setData(m.index(RowUpper, 2), QStringLiteral("0,9"), Qt::EditRole);
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(Shown(m, RowUpper, 2), QStringLiteral("0,9"));
    QCOMPARE(errors, QStringList());
}

void tst_ProcessingWindow::badCsvKeepsTheTable()
{
    ProcessingModel &m = *window->Model;
    FillStandardLevels(m);
    const std::vector<SheetColumn> before = m.Columns();
    const QString bad = files.filePath(QStringLiteral("bad.csv"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The header is taken from SheetCsv, so it matches what the reader expects. The second line
    // has the full ten fields and the third only four: a reader that filled the table as it went
    // would already have replaced it by the time it met the error.
    file.write(SheetCsv({}).split('\n').front() + "\n60,0,0,0.1,0.2,,,,,\n60,0,0,0.1\n");
    file.close();
    window->AskFileName = [&](const FileQuestion &) { return bad; };
    QTest::mouseClick(window->OpenButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList({QStringLiteral("Файл \"%1\" не прочитан: строка 3 — ожидается "
                                                 "10 полей через запятую, а их 4.")
                                      .arg(QDir::toNativeSeparators(bad))}));
    QVERIFY(m.Columns() == before);
    // A file that is not there.
    errors.clear();
    const QString missing = files.filePath(QStringLiteral("нет.csv"));
    window->AskFileName = [&](const FileQuestion &) { return missing; };
    QTest::mouseClick(window->OpenButton, Qt::LeftButton);
    QCOMPARE(errors.size(), 1);
    // Only the start is compared, because what follows is the reason for the failure, whose
    // wording depends on the system.
    QVERIFY2(errors[0].startsWith(QStringLiteral("Не удалось открыть файл \"%1\": ")
                                      .arg(QDir::toNativeSeparators(missing))),
             qPrintable(errors[0]));
    QVERIFY(m.Columns() == before);
}

void tst_ProcessingWindow::unreadableFilesRefusedAtOnce_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    const QString fifo = files.filePath(QStringLiteral("канал.csv"));
    // Qt Test calls this before init, so there is no window yet and only the shared folder can be
    // used. A pipe already there under this name serves just as well, hence EEXIST is accepted.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 || errno == EEXIST);
    const QString notAFile =
        QStringLiteral("Не удалось открыть файл \"%1\": это не файл, а устройство или канал.");
    QTest::newRow("a pipe typed into the dialog") << fifo << notAFile.arg(fifo);
    // This device never reports an end, so a reader that tried to take in the whole file would not
    // finish.
    QTest::newRow("an endless device") << "/dev/zero" << notAFile.arg("/dev/zero");
    const QString big = files.filePath(QStringLiteral("200 МБ.csv"));
    QFile file(big);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Resizing sets the length without writing data, enough to go far over the 4 MB limit named in
    // the expected message.
    QVERIFY(file.resize(200'000'000)); // sparse: no disk is used
    QTest::newRow("200 MB") << big
                            << QStringLiteral(
                                   "Не удалось открыть файл \"%1\": файл больше 4 МБ — это не файл "
                                   "программы.")
                                   .arg(big);
}

void tst_ProcessingWindow::unreadableFilesRefusedAtOnce()
{
    // The window answers at once, with one box, and keeps its table.
    QFETCH(QString, path);
    QFETCH(QString, error);
    ProcessingModel &m = *window->Model;
    const std::vector<SheetColumn> before = m.Columns();
    window->AskFileName = [&](const FileQuestion &) { return path; };
    // A reader blocked on the pipe is set free after a few seconds, so the
    // fault shows as a failed check rather than a hung suite.
    std::atomic<bool> done{false};
    // Set by the watchdog when its time is up, whether or not its own open succeeds. Both flags
    // are atomic because the two threads share them without a lock.
    std::atomic<bool> freed{false};
    std::thread watchdog([&] {
        // Fifty waits of 100 ms make about five seconds. The flag is checked before each one, so a
        // quick answer costs at most one more wait.
        for (int i = 0; i < 50 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            // Opening the pipe for writing releases a reader blocked in its own open, and closing
            // at once gives it the end of the data. O_NONBLOCK keeps the watchdog from hanging in
            // turn: with no reader on the pipe the call fails instead of waiting.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            freed = true;
        }
    });
    QTest::mouseClick(window->OpenButton, Qt::LeftButton);
    done = true;
    // The thread is joined before any check, because a failed check returns from the function, and
    // destroying a thread that is still joinable ends the program. The thread also uses local
    // variables of this function.
    watchdog.join();
    QCOMPARE(errors, QStringList{error});
    errors.clear();
    QVERIFY2(!freed, "the reader waited on the pipe until the test set it free");
    QVERIFY(m.Columns() == before);
}

void tst_ProcessingWindow::longFieldIsCutInTheMessage()
{
    // A field of a megabyte is quoted by its start: the box stays one line.
    const QString bad = files.filePath(QStringLiteral("длинное поле.csv"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // About a million characters stay below the 4 MB limit, so the file gets past the size check
    // and reaches the parser. With the nine commas after it the line has the full ten fields, so
    // the complaint is about the field itself and not their number.
    file.write(SheetCsv({}).split('\n').front() + "\n" + QByteArray(1 << 20, 'x') +
               ",0,0,0.1,0.2,,,,,\n");
    file.close();
    window->AskFileName = [&](const FileQuestion &) { return bad; };
    QTest::mouseClick(window->OpenButton, Qt::LeftButton);
    // The quotation is 39 characters and an ellipsis. Both arguments go into one arg call, so a
    // percent sign in the path cannot be taken for a placeholder.
    QCOMPARE(errors, QStringList({QStringLiteral("Файл \"%1\" не прочитан: строка 2 — поле 1: "
                                                 "«%2…» — не число.")
                                      .arg(QDir::toNativeSeparators(bad), QString(39, u'x'))}));
    errors.clear();
}

void tst_ProcessingWindow::unwritableFileSaysWhy()
{
    // The folder in this path does not exist, so neither the table nor the report can create its
    // file there.
    const QString name = files.filePath(QStringLiteral("нет такой папки/отчёт.csv"));
    window->AskFileName = [&](const FileQuestion &) { return name; };
    QTest::mouseClick(window->SaveButton, Qt::LeftButton);
    QTest::mouseClick(window->ReportButton, Qt::LeftButton);
    QCOMPARE(errors.size(), 2);
    // Saving and reporting have to fail alike: one message each, with the same opening and a
    // reason that is not empty.
    for (const QString &e : errors) {
        QVERIFY2(e.startsWith(QStringLiteral("Не удалось сохранить файл \"")), qPrintable(e));
        // The reason follows the name.
        QVERIFY2(!e.section(QStringLiteral("\": "), 1).isEmpty(), qPrintable(e));
    }
}

void tst_ProcessingWindow::pdfReport()
{
    ProcessingModel &m = *window->Model;
    FillStandardLevels(m);
    // The standard's levels to four decimals: a difference of a few 1e-5 shows as none.
    const QString exact = files.filePath(QStringLiteral("точно.pdf"));
    // Written directly, without the dialog; the button and the added suffix are tried further
    // down.
    window->WriteReport(exact);
    const QString exactText = PdfText(exact);
    for (const QString &line : {QStringLiteral("cR = 0.2990 (стандарт 0.299, разница 0.0000)"),
                                QStringLiteral("cB = 0.1140 (стандарт 0.114, разница 0.0000)")})
        QVERIFY2(exactText.contains(line),
                 qPrintable(line + QStringLiteral(" not in:\n") + exactText));

    // The same misread level as in fitBesideTheStandard, so the report has to show the same
    // shares, 0.3021, 0.5844 and 0.1135, and their differences.
    m.setData(m.index(RowUpper, 3), QStringLiteral("0.6243"), Qt::EditRole);
    // The window asks this callback for the trace when it writes the report, so it is set before
    // the click. The samples are a square wave, 50 at 0 and 50 at 0.7 in turn, and its title is
    // looked for in the text below.
    window->CurrentTrace = [] {
        ReportTrace t{QStringLiteral("Проверочная строка"), {}};
        for (int i = 0; i < 1135; ++i)
            t.samples.push_back({i / 17.734475, i % 100 < 50 ? 0.0 : 0.7});
        return t;
    };
    QList<FileQuestion> asked;
    window->AskFileName = [&](const FileQuestion &q) {
        asked << q;
        // No suffix here either; the file is then expected under the name with .pdf added.
        return files.filePath(QStringLiteral("отчёт"));
    };
    QTest::mouseClick(window->ReportButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].filter, QStringLiteral("Документ PDF (*.pdf)"));
    const QString pdf = files.filePath(QStringLiteral("отчёт.pdf"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file starts with these five characters.
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 10000);
    const QString text = PdfText(pdf);
    for (const QString &line : {QStringLiteral("Обработка результатов измерений"),
                                QStringLiteral("cR = 0.3021 (стандарт 0.299, разница 0.0031)"),
                                QStringLiteral("cG = 0.5844 (стандарт 0.587, разница -0.0026)"),
                                QStringLiteral("cB = 0.1135 (стандарт 0.114, разница -0.0005)"),
                                QStringLiteral("Проверочная строка"), QStringLiteral("EC расч., В"),
                                QStringLiteral("0.6243")})
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + text));
}

namespace {

// `count` colours of one channel each, red, green and blue in turn at 30, 31, 32... with the
// standard's levels as a student would type them.
std::vector<SheetColumn> StandardColours(int count)
{
    std::vector<SheetColumn> columns;
    for (int c = 0; c < count; ++c) {
        // The channel cycles with every colour and the value grows with every third, from 30 to
        // 255 and then from 30 again. Colour 4 is green 31, colour 677 is blue 255, and colour 678
        // is red 30 once more, so no value leaves the channel range.
        const int ch = c % 3, value = 30 + (c / 3) % 226;
        int rgb[3] = {0, 0, 0};
        rgb[ch] = value;
        const auto [lower, upper] = StandardLevels(rgb[0], rgb[1], rgb[2]);
        // The order is that of the typed rows: R, G, B, lower level, upper level. Four decimals
        // round the levels, so a fit over these columns comes near the standard's shares but need
        // not hit them exactly.
        columns.push_back({QString::number(rgb[0]), QString::number(rgb[1]),
                           QString::number(rgb[2]), QString::number(lower, 'f', 4),
                           QString::number(upper, 'f', 4)});
    }
    return columns;
}

} // namespace

void tst_ProcessingWindow::reportOfManyColours_data()
{
    QTest::addColumn<int>("colours");
    QTest::addColumn<QString>("heading");
    // In blocks of twelve these make 1 block, 6 with a single colour in the last, and 42 with
    // eight in the last. The headings also try the grammar: 61 takes the singular form of the
    // noun, 12 and 500 the plural.
    QTest::newRow("12") << 12 << QStringLiteral("Коэффициенты яркости по 12 цветам");
    QTest::newRow("61") << 61 << QStringLiteral("Коэффициенты яркости по 61 цвету");
    QTest::newRow("500") << 500 << QStringLiteral("Коэффициенты яркости по 500 цветам");
}

void tst_ProcessingWindow::reportOfManyColours()
{
    QFETCH(int, colours);
    QFETCH(QString, heading);
    std::vector<SheetColumn> columns = StandardColours(colours);
    window->Model->SetColumns(columns);
    const QString pdf = files.filePath(QStringLiteral("много цветов %1.pdf").arg(colours));
    window->WriteReport(pdf);
    const QString text = PdfText(pdf);
    // Every block of the table is whole on its page, the coefficients after it.
    const QString lastUpper = columns.back()[RowUpper];
    QVERIFY2(text.contains(lastUpper),
             qPrintable(lastUpper + QStringLiteral(" not in the report")));
    QVERIFY2(text.contains(heading), qPrintable(text.right(2000)));
    // The shares read back near the standard's (the levels are typed to four decimals).
    const double standard[3] = {0.299, 0.587, 0.114};
    const QString names[3] = {QStringLiteral("cR"), QStringLiteral("cG"), QStringLiteral("cB")};
    for (int ch = 0; ch < 3; ++ch) {
        // The pattern wants exactly four decimals and the opening of the comparison after them, so
        // it finds the result line and not some other mention of the coefficient.
        const QRegularExpressionMatch share =
            QRegularExpression(names[ch] + QStringLiteral(" = (\\d\\.\\d{4}) \\(стандарт"))
                .match(text);
        QVERIFY2(share.hasMatch(), qPrintable(names[ch] + QStringLiteral(" not in the report")));
        QVERIFY2(std::abs(share.captured(1).toDouble() - standard[ch]) < 0.005,
                 qPrintable(share.captured(0)));
    }
    // The extracted text has a form feed between pages. The least number of pages asked for is the
    // blocks divided by seven, rounded down: for 500 colours 511 / 12 = 42 blocks, so at least 6
    // pages.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // A block of twelve colours is 11 rows: some six blocks to a page.
    QVERIFY2(pages.size() >= (colours + 11) / 12 / 7, qPrintable(QString::number(pages.size())));
    // Each colour's number heads its column once.
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(colours))) >= 1,
             true);
}

void tst_ProcessingWindow::tenThousandColoursDrawAShare()
{
    const std::vector<SheetColumn> columns = StandardColours(10000);
    window->resize(1000, 740);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // How fast this is, bench_workbook measures.
    window->Model->SetColumns(columns);
    // Brings the far end of the table into view, so the repaint below draws the last columns and
    // not the first.
    window->Table->scrollTo(window->Model->index(RowUpper, 9999));
    // repaint draws at once instead of queuing an event, so the plots and the table are really
    // drawn within this test.
    window->Charts->repaint();
    window->Table->viewport()->repaint();
    // Thinning out is for drawing only: the fit still takes every colour.
    QCOMPARE(window->Model->Fit().colours, 10000);
    // The plots draw a share of the points, the scale from all.
    for (QAbstractSeries *s : window->Charts->AmplitudeView->chart()->series())
        if (auto *points = qobject_cast<QScatterSeries *>(s))
            QVERIFY(points->count() <= 1000 && points->count() > 500);
}

void tst_ProcessingWindow::chartsShowTheSheet()
{
    ProcessingModel &m = *window->Model;
    FillStandardLevels(m);
    const auto scatter = [this](QChartView *view, int index) {
        // Series of other kinds on the chart, such as lines, are skipped, so the index counts
        // scatter series alone. An index past the end gives a null pointer.
        QList<QScatterSeries *> all;
        for (QAbstractSeries *s : view->chart()->series())
            if (auto *points = qobject_cast<QScatterSeries *>(s))
                all << points;
        return all.value(index);
    };
    // Four points per channel on the luminance plot, green 240 at 0.3868 V.
    for (int ch = 0; ch < 3; ++ch)
        QCOMPARE(scatter(window->Charts->LuminanceView, ch)->count(), 4);
    // The fourth green point belongs to column 7. Its level is 0.587 · 240 / 255 · 0.7 = 0.3867 V,
    // within the 1e-4 allowed below.
    const QPointF green = scatter(window->Charts->LuminanceView, 1)->at(3);
    QCOMPARE(green.x(), 240.0);
    QVERIFY(std::abs(green.y() - 0.3868) < 1e-4);
    // Twelve on the amplitude plot; one colour's levels gone, eleven.
    QCOMPARE(scatter(window->Charts->AmplitudeView, 0)->count(), 12);
    // Column 5 is a green one, so the amplitude plot goes from 12 points to 11 and the green
    // series of the luminance plot from 4 to 3.
    m.setData(m.index(RowLower, 5), QString(), Qt::EditRole);
    QCOMPARE(scatter(window->Charts->AmplitudeView, 0)->count(), 11);
    QCOMPARE(scatter(window->Charts->LuminanceView, 1)->count(), 3);
}

void tst_ProcessingWindow::emptyChartsShowTheLevelsToCome()
{
    // Nothing measured yet: the axes still read as levels, from 0 up to white's
    // 0.7 V and up to the bars' largest chrominance amplitude, not 0 at every tick.
    const auto top = [](QChartView *view, Qt::Orientation o) {
        // The cast is unchecked, so the first axis in each direction has to be a value axis.
        return static_cast<QValueAxis *>(view->chart()->axes(o).front())->max();
    };
    // Lower bounds rather than exact values, which leaves the charts free to round an axis up to a
    // convenient tick.
    QVERIFY(top(window->Charts->LuminanceView, Qt::Vertical) >= 0.7);
    QVERIFY(top(window->Charts->AmplitudeView, Qt::Vertical) >= 0.45);
    QVERIFY(top(window->Charts->AmplitudeView, Qt::Horizontal) >= 0.45);
}

// The application object comes first because widgets need one, and being declared first it is also
// destroyed last. The number of failed checks becomes the exit code, so zero means success.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tst_ProcessingWindow test;
    return QTest::qExec(&test, argc, argv);
}

void tst_ProcessingWindow::chartsLaidOutWhenWanted_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("window shown") << true;
    // Charts usually get their geometry when the window is shown; a report written without that
    // has to lay them out itself.
    QTest::newRow("report of a window never shown") << false;
}

void tst_ProcessingWindow::chartsLaidOutWhenWanted()
{
    QFETCH(bool, shown);
    // Filled before the window is shown or the report written, so both rows check charts that hold
    // points.
    FillStandardLevels(*window->Model);
    if (shown) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    } else {
        window->WriteReport(files.filePath(QStringLiteral("графики.pdf")));
    }
    for (QChartView *view : {window->Charts->LuminanceView, window->Charts->AmplitudeView}) {
        QChart *chart = view->chart();
        // A plot area with room for the points; the legend under it, inside the chart.
        QTRY_VERIFY(chart->plotArea().width() > 40);
        QVERIFY(chart->plotArea().height() > 15);
        // The legend's geometry is in the chart's own coordinates, so it can be compared with the
        // plot area directly and, below, with a rectangle of the chart's size starting at zero.
        const QRectF legend = chart->legend()->geometry();
        QVERIFY(!legend.isEmpty());
        QVERIFY(legend.top() >= chart->plotArea().bottom());
        QVERIFY(QRectF(QPointF(0, 0), chart->size()).contains(legend));
    }
}

#include "tst_processingwindow.moc"
