// The protocol window over a book of its own: a tab for each page with records, a record
// deleted and brought back with Ctrl+Z, a new protocol only after asking, saved and opened.

#include "Application.h"
#include "Decimals.h"
#include "ProtocolFormat.h"
#include "ProtocolWindow.h"
#include "RecordsModel.h"
#include "Workbook.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace workbook;

class tst_ProtocolWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tabsFollowTheRecords();
    void deleteAndUndo();
    void clearAsksFirst();
    void saveAndOpen();
    void shownValues_data();
    void shownValues();
    void fileNumbers_data();
    void fileNumbers();

private:
    QStringList errors;
    QTemporaryDir dir;
    Workbook *book = nullptr;
    TProtocolWindow *window = nullptr;
};

void tst_ProtocolWindow::init()
{
    errors.clear();
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
    SessionHeader lab;
    lab.lab = QStringLiteral("rasterbench");
    lab.labTitle = QStringLiteral("Исследование свойств ТВ-изображения");
    book = new Workbook(lab, dir.filePath(QStringLiteral("Протоколы")));
    window = new TProtocolWindow(book, nullptr);
    window->SetPageTitle(QStringLiteral("flicker50"), QStringLiteral("Мерцание 50 Гц"));
}

void tst_ProtocolWindow::cleanup()
{
    delete window;
    delete book;
}

void tst_ProtocolWindow::tabsFollowTheRecords()
{
    QVERIFY(window->Tabs->isHidden() && !window->Empty->isHidden());
    book->Add(QStringLiteral("flicker50"),
              {{QStringLiteral("уровень серого"), 128, {}},
               {QStringLiteral("зрение"), QStringLiteral("центральное"), {}}},
              {{QStringLiteral("видно"), true, {}}});
    book->Add(QStringLiteral("motion"), {{QStringLiteral("частота"), 12.5, QStringLiteral("Гц")}},
              {{QStringLiteral("оценка"), 4, {}}});
    QCOMPARE(window->Tabs->count(), 2);
    QVERIFY(!window->Tabs->isHidden() && window->Empty->isHidden());
    QCOMPARE(window->Tabs->tabText(0), QStringLiteral("Мерцание 50 Гц"));
    QCOMPARE(window->Tabs->tabText(1), QStringLiteral("motion"));
    QTableView *table = window->TableOf(QStringLiteral("motion"));
    QVERIFY(table);
    const QAbstractItemModel *m = table->model();
    QStringList heads;
    for (int c = 0; c < m->columnCount(); ++c)
        heads << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(heads, QStringList({"№", "Время", "частота, Гц", "оценка"}));
    QCOMPARE(m->data(m->index(0, 0), Qt::DisplayRole).toInt(), 2);
    QCOMPARE(m->data(m->index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("12.50"));
    const QAbstractItemModel *f = window->TableOf(QStringLiteral("flicker50"))->model();
    QCOMPARE(f->data(f->index(0, 4), Qt::DisplayRole).toString(), QStringLiteral("да"));
}

void tst_ProtocolWindow::deleteAndUndo()
{
    for (int grey : {100, 120, 140})
        book->Add(QStringLiteral("flicker50"), {{QStringLiteral("уровень серого"), grey, {}}},
                  {{QStringLiteral("видно"), grey > 110, {}}});
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTableView *table = window->TableOf(QStringLiteral("flicker50"));
    table->setFocus();
    table->setCurrentIndex(table->model()->index(1, 0));
    QTest::keyClick(window, Qt::Key_Delete);
    QCOMPARE(table->model()->rowCount(), 2);
    QVERIFY(book->Current().records[1].deleted);
    QCOMPARE(window->Status->text(), QStringLiteral("Запись 2 удалена; Ctrl+Z вернёт её."));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table->model()->rowCount(), 3);
    QVERIFY(!book->Current().records[1].deleted);
    // The last record gone, its page's tab goes with it.
    for (int row = 0; row < 3; ++row)
        book->SetDeleted(row + 1, true);
    QCOMPARE(window->Tabs->count(), 0);
    QVERIFY(!window->Empty->isHidden());
    QCOMPARE(errors, QStringList());
}

void tst_ProtocolWindow::clearAsksFirst()
{
    book->Add(QStringLiteral("motion"), {}, {{QStringLiteral("оценка"), 5, {}}});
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
    QCOMPARE(book->Current().Live().size(), std::size_t(1));
    answer = true;
    QTest::mouseClick(window->ClearButton, Qt::LeftButton);
    QVERIFY(book->Current().records.empty());
    QCOMPARE(window->Tabs->count(), 0);
    // The old protocol is in its file, closed.
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const ProtocolReading r = ReadProtocol(saved.readAll(), QStringLiteral("rasterbench"));
    QVERIFY(r.protocol.closed);
    QCOMPARE(r.protocol.records.size(), std::size_t(1));
}

void tst_ProtocolWindow::saveAndOpen()
{
    window->Student->setText(QStringLiteral("Петров П."));
    window->Group->setText(QStringLiteral("РТ-21"));
    emit window->Group->editingFinished();
    book->Add(QStringLiteral("motion"), {}, {{QStringLiteral("оценка"), 3, {}}});
    const QString name = dir.filePath(QStringLiteral("Петров"));
    window->AskFileName = [&](const FileQuestion &q) { return q.save ? name : name + ".jsonl"; };
    QTest::mouseClick(window->SaveButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    QCOMPARE(window->Status->text(),
             QStringLiteral("Протокол сохранён: %1.jsonl").arg(QDir::toNativeSeparators(name)));
    book->Close();
    QCOMPARE(window->Student->text(), QStringLiteral("Петров П."));
    QTest::mouseClick(window->OpenButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    QCOMPARE(book->Current().header.group, QStringLiteral("РТ-21"));
    QCOMPARE(window->TableOf(QStringLiteral("motion"))->model()->rowCount(), 1);
}

void tst_ProtocolWindow::shownValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("russian"); // else the C locale
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << QVariant(25) << "" << false << "25";
    QTest::newRow("whole as double") << QVariant(25.0) << "" << false << "25";
    QTest::newRow("fraction") << QVariant(0.31) << "" << false << "0.310";
    QTest::newRow("negative") << QVariant(-0.1097) << "" << false << "-0.110";
    QTest::newRow("Xc, comma") << QVariant(0.3127) << "" << true << "0,313";
    QTest::newRow("level") << QVariant(0.7) << "В" << false << "0.7000";
    QTest::newRow("level, comma") << QVariant(0.13274) << "В" << true << "0,1327";
    QTest::newRow("level zero") << QVariant(0) << "В" << true << "0,0000";
    QTest::newRow("level a hair below zero") << QVariant(-0.00004) << "В" << false << "0.0000";
    QTest::newRow("level below zero") << QVariant(-10.0) << "В" << true << "-10,0000";
    QTest::newRow("time, comma") << QVariant(20) << "мкс" << true << "20,00";
    QTest::newRow("frequency set") << QVariant(12) << "Гц" << true << "12";
    QTest::newRow("TV refresh") << QVariant(59.94) << "Гц" << true << "59,94";
    QTest::newRow("cut-off") << QVariant(0.75) << "МГц" << true << "0,75";
    QTest::newRow("shift in a frame") << QVariant(35.5) << "пкс" << true << "35,5";
    QTest::newRow("yes") << QVariant(true) << "" << true << "да";
    QTest::newRow("no") << QVariant(false) << "В" << false << "нет";
    QTest::newRow("text") << QVariant(QStringLiteral("периферическое")) << "" << true
                          << "периферическое";
}

void tst_ProtocolWindow::shownValues()
{
    QFETCH(QVariant, value);
    QFETCH(QString, unit);
    QFETCH(bool, russian);
    QFETCH(QString, shown);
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
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString text = FileNumber(value, unit);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(text, written);
}

QTEST_MAIN(tst_ProtocolWindow)
#include "tst_protocolwindow.moc"
