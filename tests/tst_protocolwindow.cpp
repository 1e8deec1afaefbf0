// The protocol window over a book of its own: a tab for each page with records, a record
// deleted and brought back with Ctrl+Z, a new protocol only after asking, saved and opened.

#include "Application.h"
#include "Decimals.h"
#include "ProtocolFormat.h"
#include "ProtocolWindow.h"
#include "RecordsCsv.h"
#include "RecordsModel.h"
#include "Workbook.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace workbook;

using Records = std::vector<Record>;
// QTest passes a data column through QVariant, so the type must be known to the meta-type system
// before addColumn<Records> and QFETCH can use it. The alias keeps the type's name a single word
// for the macro, which has to stand outside any namespace.
Q_DECLARE_METATYPE(Records)

class tst_ProtocolWindow : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init before and cleanup after every test function, and for a data-driven one
    // around each of its rows, so a row never sees the records or tabs of the row before it. A
    // slot whose name ends in _data is not a test: it fills the table for the test it is named
    // after.
    void init();
    void cleanup();
    void tabsFollowTheRecords();
    void deleteAndUndo();
    void deleteSelectsTheNext_data();
    void deleteSelectsTheNext();
    void tabsInTheLabsOrder();
    void oneUnitAColumn();
    void numberColumnFitsItsNumbers();
    void clearNamesTheFileOpened();
    void suggestedNames_data();
    void suggestedNames();
    void russianUnderTheCLocale();
    void clearAsksFirst();
    void saveAndOpen();
    void openedWithDamagedLine();
    void shownValues_data();
    void shownValues();
    void fileNumbers_data();
    void fileNumbers();
    void csvOfTheShownSheet();
    void recordsCsv_data();
    void recordsCsv();
    void dialogsStartFolder_data();
    void dialogsStartFolder();

private:
    // What the application's error box would have shown. Tests compare it with an empty list after
    // a click, so an unexpected message fails with its text instead of blocking the run in a
    // dialog.
    QStringList errors;
    // One folder for the whole run, not one for each test, and removed with the test object. Files
    // left by one test are still there for the next, so a test that writes a file here gives it a
    // name of its own.
    QTemporaryDir dir;
    // Both are made in init and deleted in cleanup. The window is built on the book's pointer, so
    // the book has to outlive it.
    Workbook *book = nullptr;
    TProtocolWindow *window = nullptr;
};

// Builds a new book and window for the coming test. The window is not shown here; tests that need
// keys, focus or real column widths show it themselves.
void tst_ProtocolWindow::init()
{
    errors.clear();
    // The box is the application's, not the window's, so it is set again for every test and
    // collects into this object's list.
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
    SessionHeader lab;
    lab.lab = QStringLiteral("rasterbench");
    lab.labTitle = QStringLiteral("Исследование свойств ТВ-изображения");
    // Session files go to a subfolder of the temporary folder, away from the user's own protocols
    // and from the files the tests save by name.
    book = new Workbook(lab, dir.filePath(QStringLiteral("Протоколы")));
    window = new TProtocolWindow(book, nullptr);
    // Just this page gets a title. Tests rely on that: "motion" shows what happens to a page
    // without one, and flicker50 comes first in the lab's order of pages.
    window->SetPageTitle(QStringLiteral("flicker50"), QStringLiteral("Мерцание 50 Гц"));
}

void tst_ProtocolWindow::cleanup()
{
    // The remembered folder belongs to the process, not to the window. Without this, saveAndOpen
    // would not find its first dialog in the documents folder after a test that had saved
    // elsewhere.
    RememberDialogFolder(QString());
    // The window goes first, while the book it points to still exists.
    delete window;
    delete book;
}

void tst_ProtocolWindow::tabsFollowTheRecords()
{
    // isHidden asks whether the widget itself was hidden. isVisible would be false for both here,
    // because the window has not been shown.
    QVERIFY(window->Tabs->isHidden() && !window->Empty->isHidden());
    book->Add(QStringLiteral("flicker50"),
              {{QStringLiteral("уровень серого"), 128, {}},
               {QStringLiteral("зрение"), QStringLiteral("центральное"), {}}},
              {{QStringLiteral("видно"), true, {}}});
    book->Add(QStringLiteral("motion"), {{QStringLiteral("частота"), 12.5, QStringLiteral("Гц")}},
              {{QStringLiteral("оценка"), 4, {}}});
    // The window follows the book by itself: the records were added to the book directly, with no
    // call to the window in between.
    QCOMPARE(window->Tabs->count(), 2);
    QVERIFY(!window->Tabs->isHidden() && window->Empty->isHidden());
    QCOMPARE(window->Tabs->tabText(0), QStringLiteral("Мерцание 50 Гц"));
    // A page without a title shows its key.
    QCOMPARE(window->Tabs->tabText(1), QStringLiteral("motion"));
    QTableView *table = window->TableOf(QStringLiteral("motion"));
    QVERIFY(table);
    const QAbstractItemModel *m = table->model();
    QStringList heads;
    for (int c = 0; c < m->columnCount(); ++c)
        heads << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The fixed columns are the number and the time, then come the settings and then the answers,
    // a unit written after the field's name. The column indexes in the other tests count on this
    // order.
    QCOMPARE(heads, QStringList({"№", "Время", "частота, Гц", "оценка"}));
    // The number is the record's id in the whole book, not its row on the sheet: the first row of
    // "motion" is the second record made.
    QCOMPARE(m->data(m->index(0, 0), Qt::DisplayRole).toInt(), 2);
    QCOMPARE(m->data(m->index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("12,50"));
    const QAbstractItemModel *f = window->TableOf(QStringLiteral("flicker50"))->model();
    // Column 4 follows the number, the time and the two settings, so it is the answer; true is
    // shown as a word.
    QCOMPARE(f->data(f->index(0, 4), Qt::DisplayRole).toString(), QStringLiteral("да"));
}

void tst_ProtocolWindow::deleteAndUndo()
{
    for (int grey : {100, 120, 140})
        book->Add(QStringLiteral("flicker50"), {{QStringLiteral("уровень серого"), grey, {}}},
                  {{QStringLiteral("видно"), grey > 110, {}}});
    window->show();
    // The keys below are sent to the window, and what they act on depends on the active window and
    // the focus. So it must be active before the table takes the focus.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTableView *table = window->TableOf(QStringLiteral("flicker50"));
    table->setFocus();
    // Row 1 is record 2, which is records[1] in the book: ids count from 1 and rows from 0.
    table->setCurrentIndex(table->model()->index(1, 0));
    QTest::keyClick(window, Qt::Key_Delete);
    // A deleted record leaves the table but stays in the book with its mark set, which is why
    // records[1] can still be read and later brought back under the same id.
    QCOMPARE(table->model()->rowCount(), 2);
    QVERIFY(book->Current().records[1].deleted);
    QCOMPARE(window->Status->text(), QStringLiteral("Запись 2 удалена; Ctrl+Z вернёт её."));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table->model()->rowCount(), 3);
    QVERIFY(!book->Current().records[1].deleted);
    QCOMPARE(window->Status->text(),
             QStringLiteral("Удаление записи 2 отменено: она снова в протоколе."));
    // Undone further back, the last record made is taken back.
    window->UndoButton->click();
    // The deletion and its undoing have cancelled out, so the next step back is the adding of
    // record 3. Undoing an addition also just marks the record deleted, and the status words it
    // differently from an undone deletion.
    QVERIFY(book->Current().records[2].deleted);
    QCOMPARE(window->Status->text(), QStringLiteral("Запись 3 отменена."));
    // The rest is undone through the book, so that the key press after it meets an empty history
    // and the window has to say so.
    while (book->CanUndo())
        book->Undo();
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->Status->text(), QStringLiteral("Отменять нечего."));
    // Undoing everything has left all three records marked deleted. They are brought back first,
    // so that the loop below really takes the sheet from three records to none.
    for (int id = 1; id <= 3; ++id)
        book->SetDeleted(id, false);
    // The last record gone, its page's tab goes with it.
    for (int row = 0; row < 3; ++row)
        book->SetDeleted(row + 1, true);
    // With no live record and no view of its own, the page loses its tab, and the notice for an
    // empty protocol returns.
    QCOMPARE(window->Tabs->count(), 0);
    QVERIFY(!window->Empty->isHidden());
    QCOMPARE(errors, QStringList());
}

void tst_ProtocolWindow::deleteSelectsTheNext_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("deleted"); // the ids Delete deletes, pressed until none is left
    // From the first row the selection moves on through 2, 3 and 4, each taking the place of the
    // one deleted.
    QTest::newRow("the first") << 0 << QList<int>{1, 2, 3, 4};
    // Deleting 2 selects 3, then 4. Once 4 is gone there is no next record, so the selection falls
    // back to the last one left, which is 1.
    QTest::newRow("one in the middle") << 1 << QList<int>{2, 3, 4, 1};
    // Here each deleted record was the last on the sheet, so the selection steps backwards: 4, 3,
    // 2, 1.
    QTest::newRow("the last") << 3 << QList<int>{4, 3, 2, 1};
}

// Delete leaves the next record selected (the last when the deleted one was the last), so that
// Delete pressed again deletes on, until the sheet is empty.
void tst_ProtocolWindow::deleteSelectsTheNext()
{
    QFETCH(int, row);
    QFETCH(QList<int>, deleted);
    for (int grey : {100, 120, 140, 160})
        book->Add(QStringLiteral("motion"), {{QStringLiteral("частота"), grey, {}}},
                  {{QStringLiteral("оценка"), 4, {}}});
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTableView *table = window->TableOf(QStringLiteral("motion"));
    table->setFocus();
    table->selectRow(row);
    QList<int> gone;
    // Four presses are enough for four records. The table is looked up anew each time because the
    // tab disappears with the last record, and the pointer taken above must not be used after
    // that.
    for (int press = 0; press < 4 && window->TableOf(QStringLiteral("motion")); ++press) {
        const int before = int(book->Current().Live().size());
        QTest::keyClick(window, Qt::Key_Delete);
        // A press that deleted nothing ends the loop, and the comparison below then shows how far
        // the selection carried.
        if (int(book->Current().Live().size()) == before)
            break;
        // The book does not tell the order of deletion, so after each press the marks are scanned
        // and newly deleted ids appended. One press adds one id, which makes the list the order of
        // the presses.
        for (const Record &r : book->Current().records)
            if (r.deleted && !gone.contains(r.id))
                gone << r.id;
    }
    QCOMPARE(gone, deleted);
}

// The tabs go in the lab's order of its pages (the order their titles were given), whichever
// page was recorded first; a page without a title comes after them.
void tst_ProtocolWindow::tabsInTheLabsOrder()
{
    // init has already titled flicker50, so the lab's order is flicker50, flicker25, bandwidth.
    // The records below are added in the reverse of the expected tabs.
    window->SetPageTitle(QStringLiteral("flicker25"), QStringLiteral("Мерцание 25 Гц"));
    window->SetPageTitle(QStringLiteral("bandwidth"), QStringLiteral("Полоса частот"));
    for (const QString page : {"extra", "bandwidth", "flicker25", "flicker50"})
        book->Add(page, {}, {{QStringLiteral("оценка"), 4, {}}});
    // A page may have a widget of its own in place of the table of records. It is set after the
    // page already has a record, so it must replace the table in the same place. The tab widget
    // becomes its parent and deletes it with the window.
    auto *own = new QLabel;
    window->SetSheetView(QStringLiteral("flicker25"), own);
    QStringList tabs;
    for (int i = 0; i < window->Tabs->count(); ++i)
        tabs << window->Tabs->tabText(i);
    QCOMPARE(tabs, QStringList({"Мерцание 50 Гц", "Мерцание 25 Гц", "Полоса частот", "extra"}));
    QCOMPARE(window->Tabs->widget(1), own);
}

// A column has one unit though the records of its field differ: the bandwidth page's cut-off
// of the unfiltered picture is the text "Оригинал", recorded without one; its numbers have
// the decimals of МГц.
void tst_ProtocolWindow::oneUnitAColumn()
{
    const QString cutoff = QStringLiteral("Граничная частота");
    // The record without a unit comes first on purpose: a heading taken from the first record
    // alone would lack МГц.
    book->Add(QStringLiteral("bandwidth"), {{cutoff, QStringLiteral("Оригинал"), {}}},
              {{QStringLiteral("Оценка"), 5, {}}});
    book->Add(QStringLiteral("bandwidth"), {{cutoff, 6, QStringLiteral("МГц")}},
              {{QStringLiteral("Оценка"), 5, {}}});
    book->Add(QStringLiteral("bandwidth"), {{cutoff, 2.5, QStringLiteral("МГц")}},
              {{QStringLiteral("Оценка"), 3, {}}});
    const QAbstractItemModel *m = window->TableOf(QStringLiteral("bandwidth"))->model();
    // Column 2 is the first field after the number and the time.
    QCOMPARE(m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Граничная частота, МГц"));
    QStringList cells;
    for (int row = 0; row < m->rowCount(); ++row)
        cells << m->index(row, 2).data().toString();
    // Text is shown as it was recorded, a whole frequency without decimals and a broken one with
    // two, so 6 stays "6" and 2.5 becomes "2,50".
    QCOMPARE(cells, QStringList({"Оригинал", "6", "2,50"}));
}

// The № column is as wide as its widest number, though the columns are sized from their first
// rows: a sheet whose first records are numbered 1 to 60 and whose last 1061 to 1063.
void tst_ProtocolWindow::numberColumnFitsItsNumbers()
{
    // The protocol is put together by hand and opened from a file, so the sheet arrives with all
    // its rows at once and its columns are sized for the full list, not grown record by record.
    Protocol p;
    p.header = book->Current().header;
    p.header.lab = QStringLiteral("rasterbench");
    const auto add = [&p](const QString &page) {
        // The id is worked out before the record is pushed, so an empty list gives 1 and the ids
        // run without gaps over both pages.
        p.records.push_back({int(p.records.size()) + 1,
                             QDateTime(QDate(2026, 12, 16), QTime(10, 0)),
                             page,
                             {{QStringLiteral("частота"), 10, {}}},
                             {{QStringLiteral("оценка"), 4, {}}}});
    };
    for (int i = 0; i < 60; ++i)
        add(QStringLiteral("motion"));
    // These records belong to another page and only use up numbers: 60 + 1000 + 3 = 1063. On
    // "motion" rows 0 to 59 hold 1 to 60, and rows 60 to 62 hold 1061 to 1063.
    for (int i = 0; i < 1000; ++i)
        add(QStringLiteral("flicker50"));
    for (int i = 0; i < 3; ++i)
        add(QStringLiteral("motion"));
    const QString file = dir.filePath(QStringLiteral("длинный.jsonl"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(ProtocolFile(p));
    // Closing writes out what is still buffered; the window reads the file by its name right
    // after.
    out.close();
    window->AskFileName = [&](const FileQuestion &) { return file; };
    QTest::mouseClick(window->OpenButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    window->resize(1000, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTableView *table = window->TableOf(QStringLiteral("motion"));
    window->Tabs->setCurrentWidget(table);
    // Makes sure the wide number is where the test supposes, in the last of 63 rows. Otherwise the
    // width check below could pass for the wrong reason.
    QCOMPARE(table->model()->index(62, 0).data().toString(), QStringLiteral("1063"));
    // The margin Qt's common style leaves on either side of an item's text. A column narrower than
    // the text and both margins would show the number cut short.
    const int margin =
        table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const int needed = table->fontMetrics().horizontalAdvance(QStringLiteral("1063")) + 2 * margin;
    QVERIFY2(table->columnWidth(0) >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(table->columnWidth(0)).arg(needed)));
}

// "Очистить" on a protocol opened from a file names that file: it stays there.
void tst_ProtocolWindow::clearNamesTheFileOpened()
{
    book->Add(QStringLiteral("motion"), {}, {{QStringLiteral("оценка"), 5, {}}});
    const QString file = dir.filePath(QStringLiteral("сохранённый.jsonl"));
    // The saved copy is a different file from the book's session file. The question asked later
    // must name this one, since it was the one opened.
    book->SaveAs(file);
    book->Close();
    window->AskFileName = [&](const FileQuestion &) { return file; };
    QTest::mouseClick(window->OpenButton, Qt::LeftButton);
    QStringList asked;
    // Stands in for the question box: it records the wording and agrees at once, so no modal
    // dialog holds up the test.
    window->Confirm = [&](const QString &q) {
        asked << q;
        return true;
    };
    QTest::mouseClick(window->ClearButton, Qt::LeftButton);
    QCOMPARE(asked, QStringList(QStringLiteral("Начать новый протокол? Записей в этом: 1; он "
                                               "останется в файле «%1».")
                                    .arg(QDir::toNativeSeparators(file))));
    QVERIFY(book->Current().records.empty());
    // Started anew, the next protocol names its own session file.
    book->Add(QStringLiteral("motion"), {}, {{QStringLiteral("оценка"), 4, {}}});
    // Read before the click, because agreeing to clear starts yet another protocol and the book
    // would no longer name this file.
    const QString session = book->FileName();
    asked.clear();
    QTest::mouseClick(window->ClearButton, Qt::LeftButton);
    // value(0) gives an empty string if nothing was asked, so the test fails here and does not
    // read past the end of the list.
    QVERIFY(
        asked.value(0).endsWith(QStringLiteral("«%1».").arg(QDir::toNativeSeparators(session))));
    QCOMPARE(errors, QStringList());
}

void tst_ProtocolWindow::suggestedNames_data()
{
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("protocol");
    // The name ends in a dot, and adding ".pdf" to it would give "И..pdf". The last dot is
    // dropped, while the one after the first initial stays.
    QTest::newRow("initials") << "Иванов И. И."
                              << "Иванов И. И.pdf"
                              << "Иванов И. И.jsonl";
    QTest::newRow("a name alone") << "Петров"
                                  << "Петров.pdf"
                                  << "Петров.jsonl";
    // Without a name the two dialogs differ in more than the suffix: each falls back to a word for
    // what it saves.
    QTest::newRow("no name") << ""
                             << "Отчёт.pdf"
                             << "Протокол.jsonl";
}

// The names the report's and the protocol's dialogs suggest: the student's, without a dot
// doubled before the suffix.
void tst_ProtocolWindow::suggestedNames()
{
    QFETCH(QString, student);
    QFETCH(QString, report);
    QFETCH(QString, protocol);
    window->Student->setText(student);
    // setText does not emit editingFinished, which Qt sends on Return or when the field loses the
    // focus, so the test sends it to have the name entered.
    emit window->Student->editingFinished();
    QStringList asked;
    // An empty answer means the dialog was cancelled, so neither button writes a file. Just the
    // file name is kept, because the folder depends on the machine.
    window->AskFileName = [&](const FileQuestion &q) {
        asked << QFileInfo(q.suggestedName).fileName();
        return QString();
    };
    QTest::mouseClick(window->ReportButton, Qt::LeftButton);
    QTest::mouseClick(window->SaveButton, Qt::LeftButton);
    QCOMPARE(asked, QStringList({report, protocol}));
}

// Under the C locale (LANG=C) the window's dates and numbers are Russian as its words are.
void tst_ProtocolWindow::russianUnderTheCLocale()
{
    QLocale::setDefault(QLocale::c());
    Protocol p;
    p.header = book->Current().header;
    // A fixed start time, so that the text can be compared exactly. The single-digit hour and
    // minute show that both are padded: 9:05 must appear as "09:05".
    p.header.started = QDateTime(QDate(2026, 12, 18), QTime(9, 5));
    p.header.tv = {QStringLiteral("HDMI-1"), QSize(800, 600), 50};
    p.header.monitor = {QStringLiteral("DP-1"), QSize(1024, 768), 60};
    p.records.push_back({1,
                         p.header.started,
                         QStringLiteral("motion"),
                         {{QStringLiteral("частота"), 12.5, QStringLiteral("Гц")}},
                         {{QStringLiteral("оценка"), 4, {}}}});
    const QString file = dir.filePath(QStringLiteral("декабрь.jsonl"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(ProtocolFile(p));
    out.close();
    window->AskFileName = [&](const FileQuestion &) { return file; };
    QTest::mouseClick(window->OpenButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    // The date has the day first and dots between its parts, which the C locale would not give.
    // The rest of the text around it is left free.
    QVERIFY2(window->SessionText->text().contains(
                 QStringLiteral("Начат: 18.12.2026 09:05. ТВ: HDMI-1, 800 × 600, 50 Гц")),
             qPrintable(window->SessionText->text()));
    const QAbstractItemModel *m = window->TableOf(QStringLiteral("motion"))->model();
    QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("12,50"));
}

void tst_ProtocolWindow::clearAsksFirst()
{
    book->Add(QStringLiteral("motion"), {}, {{QStringLiteral("оценка"), 5, {}}});
    // Taken before clearing, to find the old protocol on disk after the book has moved on to a new
    // one.
    const QString file = book->FileName();
    QStringList asked;
    bool answer = false;
    window->Confirm = [&](const QString &q) {
        asked << q;
        return answer;
    };
    QTest::mouseClick(window->ClearButton, Qt::LeftButton);
    QCOMPARE(asked, QStringList(QStringLiteral("Начать новый протокол? Записей в этом: 1; он "
                                               "останется в файле «%1».")
                                    .arg(QDir::toNativeSeparators(file))));
    // A refusal leaves the record where it was.
    QCOMPARE(book->Current().Live().size(), std::size_t(1));
    answer = true;
    QTest::mouseClick(window->ClearButton, Qt::LeftButton);
    QVERIFY(book->Current().records.empty());
    QCOMPARE(window->Tabs->count(), 0);
    // The old protocol is in its file, closed.
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file is read back from disk with the lab's name given in init, so this checks what was
    // written and not what the book still holds in memory.
    const ProtocolReading r = ReadProtocol(saved.readAll(), QStringLiteral("rasterbench"));
    QVERIFY(r.protocol.closed);
    QCOMPARE(r.protocol.records.size(), std::size_t(1));
}

void tst_ProtocolWindow::saveAndOpen()
{
    // No signal is sent for this field, just for the group below. The name must still reach the
    // saved protocol, as the suggested file name at the end shows.
    window->Student->setText(QStringLiteral("Петров П."));
    window->Group->setText(QStringLiteral("РТ-21"));
    emit window->Group->editingFinished();
    book->Add(QStringLiteral("motion"), {}, {{QStringLiteral("оценка"), 3, {}}});
    const QString name = dir.filePath(QStringLiteral("Петров"));
    QList<FileQuestion> asked;
    window->AskFileName = [&](const FileQuestion &q) {
        asked << q;
        // The save is answered without a suffix, which the window has to add; the open is given
        // the full name of the file that must then exist.
        return q.save ? name : name + ".jsonl";
    };
    QTest::mouseClick(window->SaveButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    QCOMPARE(window->Status->text(),
             QStringLiteral("Сохранено: %1.jsonl").arg(QDir::toNativeSeparators(name)));
    book->Close();
    // Closing the book does not empty the student's field.
    QCOMPARE(window->Student->text(), QStringLiteral("Петров П."));
    QTest::mouseClick(window->OpenButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    QCOMPARE(book->Current().header.group, QStringLiteral("РТ-21"));
    QCOMPARE(window->TableOf(QStringLiteral("motion"))->model()->rowCount(), 1);
    // The save's dialog started in the documents folder, the open's where the save went.
    QCOMPARE(asked.size(), 2);
    // cleanup has forgotten the folder of earlier tests, so the first dialog of this one has
    // nothing to return to and uses the documents folder.
    QCOMPARE(QFileInfo(asked[0].suggestedName).absolutePath(),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QCOMPARE(QFileInfo(asked[0].suggestedName).fileName(), QStringLiteral("Петров П.jsonl"));
    // To open, the dialog gets a folder and no file name, hence the slash at the end.
    QCOMPARE(asked[1].suggestedName, dir.path() + QStringLiteral("/"));
}

// A protocol with a damaged line opens with every other record, and the window says which line
// was passed over.
void tst_ProtocolWindow::openedWithDamagedLine()
{
    book->Add(QStringLiteral("motion"), {}, {{QStringLiteral("оценка"), 3, {}}});
    book->Add(QStringLiteral("motion"), {}, {{QStringLiteral("оценка"), 4, {}}});
    book->Add(QStringLiteral("motion"), {}, {{QStringLiteral("оценка"), 5, {}}});
    QFile file(book->FileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype third = bytes.indexOf('\n', bytes.indexOf('\n') + 1) + 1;
    // One byte is replaced and none added, so the line ends stay in place and the lines before and
    // after are untouched.
    bytes[third + 2] = '#';
    const QString name = dir.filePath(QStringLiteral("повреждён.jsonl"));
    QFile damaged(name);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes);
    damaged.close();
    book->Close();
    QStringList told;
    // A partly read protocol is told through Tell and not through the error box: the list of
    // errors stays empty although a line was lost.
    window->Tell = [&told](const QString &message) { told << message; };
    window->AskFileName = [&name](const FileQuestion &) { return name; };
    QTest::mouseClick(window->OpenButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    QCOMPARE(told, QStringList{QStringLiteral("Протокол \"%1\" открыт не весь. Строка 3 "
                                              "повреждена и пропущена.")
                                   .arg(QDir::toNativeSeparators(name))});
    // Three records were added and one line was damaged, so two rows remain.
    QCOMPARE(window->TableOf(QStringLiteral("motion"))->model()->rowCount(), 2);
}

// "CSV…" saves the sheet of the tab shown: its records as a table, or what the page's own sheet
// writes; the dialog starts where the last file went, and the status line names the file.
void tst_ProtocolWindow::csvOfTheShownSheet()
{
    book->Add(QStringLiteral("motion"), {{QStringLiteral("частота"), 12, QStringLiteral("Гц")}},
              {{QStringLiteral("оценка"), 4, {}}});
    book->Add(QStringLiteral("flicker50"), {{QStringLiteral("уровень серого"), 128, {}}},
              {{QStringLiteral("видно"), true, {}}});
    // This page has no records in the book; its table comes from the function given here. That is
    // why its CSV can be saved while the sheet without records at the end cannot.
    window->SetSheetCsv(QStringLiteral("luminance"), [] { return QByteArray("R,G,B\n"); });
    auto *luminance = new QLabel;
    window->SetSheetView(QStringLiteral("luminance"), luminance);
    // Takes the path of a file and remembers its folder, so the next dialog starts in the
    // temporary folder.
    RememberDialogFolder(dir.filePath(QStringLiteral("раньше.jsonl")));
    QList<FileQuestion> asked;
    // Given without a suffix, so ".csv" is added. The variable is caught by reference and changed
    // for the later clicks.
    QString answer = dir.filePath(QStringLiteral("мерцания"));
    window->AskFileName = [&](const FileQuestion &q) {
        asked << q;
        return answer;
    };
    window->Tabs->setCurrentWidget(window->TableOf(QStringLiteral("flicker50")));
    QCOMPARE(window->ShownPage(), QStringLiteral("flicker50"));
    QTest::mouseClick(window->CsvButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].save);
    // The name suggested is the tab's title, in the folder remembered above.
    QCOMPARE(asked[0].suggestedName, dir.filePath(QStringLiteral("Мерцание 50 Гц.csv")));
    QFile written(answer + QStringLiteral(".csv"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    QCOMPARE(lines.size(), 3); // the heading, one record, the last line's end
    QCOMPARE(QString::fromUtf8(lines[0]), QStringLiteral("№,Время,уровень серого,видно"));
    // The number is 2 since this is the second record of the book. The time between the two
    // checked ends is the moment of the test, so it is not compared.
    QVERIFY2(lines[1].startsWith("2,") && lines[1].endsWith(",128,да"), lines[1].constData());
    QCOMPARE(window->Status->text(),
             QStringLiteral("Сохранено: %1.csv").arg(QDir::toNativeSeparators(answer)));
    // The page's own sheet writes its own table.
    window->Tabs->setCurrentWidget(luminance);
    QCOMPARE(window->ShownPage(), QStringLiteral("luminance"));
    // This answer has its suffix already, and it must not be added twice: the file is looked for
    // under exactly this name.
    answer = dir.filePath(QStringLiteral("яркость.csv"));
    QTest::mouseClick(window->CsvButton, Qt::LeftButton);
    QFile own(answer);
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("R,G,B\n"));
    // A cancelled dialog writes nothing and says nothing new.
    answer.clear();
    window->Tabs->setCurrentWidget(window->TableOf(QStringLiteral("motion")));
    QTest::mouseClick(window->CsvButton, Qt::LeftButton);
    // The dialog did open before it was cancelled. For a page without a title, the key serves as
    // the name.
    QCOMPARE(asked.last().suggestedName, dir.filePath(QStringLiteral("motion.csv")));
    QVERIFY(window->Status->text().endsWith(QStringLiteral("яркость.csv")));
    // A sheet without records has nothing to save: no dialog.
    window->SetPageTitle(QStringLiteral("flicker25"), QStringLiteral("Мерцание 25 Гц"));
    auto *empty = new QLabel;
    // A page with a view of its own gets a tab even with no records, so the button can be pressed
    // on an empty sheet.
    window->SetSheetView(QStringLiteral("flicker25"), empty);
    window->Tabs->setCurrentWidget(empty);
    QCOMPARE(window->ShownPage(), QStringLiteral("flicker25"));
    QTest::mouseClick(window->CsvButton, Qt::LeftButton);
    // Still the three questions of flicker50, luminance and the cancelled "motion": the last click
    // opened no dialog.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(window->Status->text(), QStringLiteral("На листе «Мерцание 25 Гц» пока нет записей."));
    QCOMPARE(errors, QStringList());
}

void tst_ProtocolWindow::recordsCsv_data()
{
    QTest::addColumn<Records>("records");
    QTest::addColumn<QStringList>("lines");
    const QDateTime at(QDate(2026, 12, 16), QTime(10, 12, 41));
    const auto record = [&](int id, std::vector<Field> settings, std::vector<Field> answer) {
        Record r;
        r.id = id;
        // The id is added as seconds, which gives every record its own predictable time: record 1
        // is at 10:12:42, record 3 at 10:12:44.
        r.time = at.addSecs(id);
        r.settings = std::move(settings);
        r.answer = std::move(answer);
        return r;
    };
    const QString hz = QStringLiteral("Гц"), volts = QStringLiteral("В"),
                  us = QStringLiteral("мкс");
    // A heading with a unit contains a comma, so it is quoted, while a plain one is not. Decimals
    // appear where they are needed: 250.0 is written "250", 35.5 stays "35.5".
    QTest::newRow("motion")
        << Records{record(1,
                          {{"Частота перерисовки", 7, hz},
                           {"Скорость", 2, {}},
                           {"Объект", QStringLiteral("Объект 1.bmp"), {}},
                           {"Инвертированный фон", true, {}},
                           {"Частота кадров ТВ", 59.94, hz},
                           {"Перемещение за кадр", 35.5, QStringLiteral("пкс")},
                           {"Скорость перемещения", 250.0, QStringLiteral("пкс/с")}},
                          {{"Оценка", 4, {}}})}
        << QStringList{"№,Время,\"Частота перерисовки, Гц\",Скорость,Объект,Инвертированный фон,"
                       "\"Частота кадров ТВ, Гц\",\"Перемещение за кадр, пкс\","
                       "\"Скорость перемещения, пкс/с\",Оценка",
                       "1,2026-12-16 10:12:42,7,2,Объект 1.bmp,да,59.94,35.5,250,4"};
    // The second record has no vision, run or start. Its cells are left empty and not closed up,
    // "255,,,,да", so that the answer stays under its heading.
    QTest::newRow("threshold trials, one without its run's start")
        << Records{record(3,
                          {{"Уровень серого", 223, {}},
                           {"Зрение", QStringLiteral("периферическое"), {}},
                           {"Серия", 1, {}},
                           {"Начало", QStringLiteral("сверху"), {}}},
                          {{"Мерцания видны", false, {}}}),
                   record(4, {{"Уровень серого", 255, {}}}, {{"Мерцания видны", true, {}}})}
        << QStringList{"№,Время,Уровень серого,Зрение,Серия,Начало,Мерцания видны",
                       "3,2026-12-16 10:12:44,223,периферическое,1,сверху,нет",
                       "4,2026-12-16 10:12:45,255,,,,да"};
    // Times have two decimals and voltages four, whole or not: 20.0 becomes "20.00" and 12.345
    // "12.35". -0.00004 rounds to zero and loses its minus, giving "0.0000".
    QTest::newRow("scope's cursors")
        << Records{record(2, {{"Изображение", QStringLiteral("Полосы, 8 шт.bmp"), {}}},
                          {{"t1", 20.0, us},
                           {"Δt", 12.345, us},
                           {"U2", 0.7, volts},
                           {"ΔU", -0.00004, volts},
                           {"Uср", 0.13274, volts}})}
        << QStringList{"№,Время,Изображение,\"t1, мкс\",\"Δt, мкс\",\"U2, В\",\"ΔU, В\","
                       "\"Uср, В\"",
                       "2,2026-12-16 10:12:43,\"Полосы, 8 шт.bmp\",20.00,12.35,0.7000,0.0000,"
                       "0.1327"};
    // Fractions without a unit get three decimals, so 0.63986 becomes "0.640", while whole numbers
    // such as 255 stay whole.
    QTest::newRow("chromaticity") << Records{record(5, {{"R", 255, {}}, {"G", 0, {}}, {"B", 0, {}}},
                                                    {{"Xc", 0.63986, {}}, {"Yc", 0.33, {}}})}
                                  << QStringList{"№,Время,R,G,B,Xc,Yc",
                                                 "5,2026-12-16 10:12:46,255,0,0,0.640,0.330"};
    // A quote inside a field is doubled and the whole field is quoted, the usual CSV rule.
    QTest::newRow("a chart of the student's own, quoted")
        << Records{record(6, {{"Изображение", QStringLiteral("Таблица \"А\".bmp"), {}}},
                          {{"Различимых градаций", 7, {}}})}
        << QStringList{"№,Время,Изображение,Различимых градаций",
                       "6,2026-12-16 10:12:47,\"Таблица \"\"А\"\".bmp\",7"};
}

// A sheet's CSV in a locale of decimal commas: the columns of the protocol window's table, the
// numbers with a point and their quantity's decimals, a field with a comma or a quote quoted.
void tst_ProtocolWindow::recordsCsv()
{
    QFETCH(Records, records);
    QFETCH(QStringList, lines);
    // RecordsCsv takes pointers, which point into the fetched list; that list must stay unchanged
    // until the call is done.
    std::vector<const Record *> live;
    for (const Record &r : records)
        live.push_back(&r);
    // Under this default locale a number formatted the ordinary way gets a decimal comma, which
    // would also split it into two fields.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QByteArray csv = RecordsCsv(live);
    // Put back before the comparison, because a failing QCOMPARE returns from the function and
    // would leave the Russian locale to the tests after it.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(QString::fromUtf8(csv), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void tst_ProtocolWindow::dialogsStartFolder_data()
{
    QTest::addColumn<bool>("lastThere");
    QTest::addColumn<bool>("firstThere");
    QTest::addColumn<bool>("documentsCanBeMade");
    QTest::addColumn<QString>("start"); // "last", "first", "documents" or "home"
    QTest::newRow("the last folder") << true << true << true << "last";
    // Documents could be made in this row too, but the second choice exists and comes before it.
    QTest::newRow("the last folder gone") << false << true << true << "first";
    QTest::newRow("no documents folder yet") << false << false << true << "documents";
    QTest::newRow("no documents folder can be made") << false << false << false << "home";
}

void tst_ProtocolWindow::dialogsStartFolder()
{
    QFETCH(bool, lastThere);
    QFETCH(bool, firstThere);
    QFETCH(bool, documentsCanBeMade);
    QFETCH(QString, start);
    QTemporaryDir home;
    const QString last = home.filePath(QStringLiteral("отчёты"));
    const QString first = home.filePath(QStringLiteral("Изображения"));
    // Documents in a folder that a file stands in the place of cannot be made.
    const QString documents = home.filePath(documentsCanBeMade ? QStringLiteral("Документы")
                                                               : QStringLiteral("файл/Документы"));
    // A plain file under the name the documents path needs as a folder. mkpath fails on it whoever
    // runs the test, which a folder with its rights taken away would not ensure for an
    // administrator.
    QFile blocker(home.filePath(QStringLiteral("файл")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    if (lastThere)
        QVERIFY(QDir().mkpath(last));
    if (firstThere)
        QVERIFY(QDir().mkpath(first));
    const QString folder = StartFolder(last, first, documents);
    const QMap<QString, QString> expected{
        {"last", last}, {"first", first}, {"documents", documents}, {"home", QDir::homePath()}};
    QCOMPARE(folder, expected[start]);
    // The documents folder is created when it is the one chosen, and not otherwise: the rows that
    // end in "last" or "first" must leave no new folder behind.
    QCOMPARE(QFileInfo(documents).isDir(), start == "documents");
}

void tst_ProtocolWindow::shownValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("russian"); // the system's locale; else C, and the screen is Russian
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << QVariant(25) << "" << false << "25";
    QTest::newRow("whole as double") << QVariant(25.0) << "" << false << "25";
    // Without a unit a fraction gets three decimals, filled up with zeros: 0.31 is shown as
    // "0,310".
    QTest::newRow("fraction") << QVariant(0.31) << "" << false << "0,310";
    QTest::newRow("negative") << QVariant(-0.1097) << "" << false << "-0,110";
    QTest::newRow("Xc, comma") << QVariant(0.3127) << "" << true << "0,313";
    QTest::newRow("level") << QVariant(0.7) << "В" << false << "0,7000";
    QTest::newRow("level, comma") << QVariant(0.13274) << "В" << true << "0,1327";
    // A voltage keeps its four decimals even when the value is a whole number, unlike the
    // frequency of 12 below.
    QTest::newRow("level zero") << QVariant(0) << "В" << true << "0,0000";
    // Rounded to four decimals this is zero, and zero is shown without a minus; -10 keeps its own.
    QTest::newRow("level a hair below zero") << QVariant(-0.00004) << "В" << false << "0,0000";
    QTest::newRow("level below zero") << QVariant(-10.0) << "В" << true << "-10,0000";
    QTest::newRow("time, comma") << QVariant(20) << "мкс" << true << "20,00";
    QTest::newRow("frequency set") << QVariant(12) << "Гц" << true << "12";
    QTest::newRow("TV refresh") << QVariant(59.94) << "Гц" << true << "59,94";
    QTest::newRow("cut-off") << QVariant(0.75) << "МГц" << true << "0,75";
    // A shift in pixels has one decimal, where a frequency has two.
    QTest::newRow("shift in a frame") << QVariant(35.5) << "пкс" << true << "35,5";
    QTest::newRow("yes") << QVariant(true) << "" << true << "да";
    // A yes or no is decided by the value's type before the unit is looked at, so the volts here
    // change nothing.
    QTest::newRow("no") << QVariant(false) << "В" << false << "нет";
    QTest::newRow("text") << QVariant(QStringLiteral("периферическое")) << "" << true
                          << "периферическое";
    // Thousands are parted by a no-break space, so the number cannot be broken over two lines. An
    // ordinary space in the expected text would not match.
    QTest::newRow("a count of thousands") << QVariant(12000) << "" << false << "12\u00a0000";
}

void tst_ProtocolWindow::shownValues()
{
    QFETCH(QVariant, value);
    QFETCH(QString, unit);
    QFETCH(bool, russian);
    QFETCH(QString, shown);
    // Both locales must lead to the same Russian text; the rows differ in the default to show that
    // it has no effect.
    QLocale::setDefault(russian ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c());
    const QString text = ShownValue(value, unit);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(text, shown);
}

void tst_ProtocolWindow::fileNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("written");
    QTest::newRow("level") << 0.13274 << "В"
                           << "0.1327";
    QTest::newRow("level, whole") << 1.0 << "В"
                                  << "1.0000";
    QTest::newRow("level a hair below zero") << -0.00004 << "В"
                                             << "0.0000";
    QTest::newRow("time") << 51.2 << "мкс"
                          << "51.20";
    QTest::newRow("TV refresh") << 59.94 << "Гц"
                                << "59.94";
    // The same count that the screen shows with a no-break space is written here in one piece.
    QTest::newRow("a count of thousands") << 12000.0 << ""
                                          << "12000";
    QTest::newRow("Yc") << 0.329 << ""
                        << "0.329";
}

// Files hold a point and no group separators whatever the user's locale.
void tst_ProtocolWindow::fileNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(QString, written);
    // The locale most likely to spoil a file: it has a decimal comma and parts the thousands. It
    // is reset before the comparison, so that a failure does not carry it into other tests.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString text = FileNumber(value, unit);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(text, written);
}

// Supplies main with a QApplication, which must exist before init makes the first widget. The moc
// output is included after it because the class with Q_OBJECT is declared in a source file and not
// in a header.
QTEST_MAIN(tst_ProtocolWindow)
#include "tst_protocolwindow.moc"
