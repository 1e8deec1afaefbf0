// The window "Сводка группы" on a folder of protocols made by the labs' own code: the rows
// filtered by group, lab and date and sorted; a value far from the group's marked; a mark typed
// in the table kept beside the protocols, which stay as they were.

#include "GroupMarks.h"
#include "GroupProtocols.h"
#include "GroupWindow.h"

#include <QComboBox>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace tvgroup;
using namespace groupprotocols;

// Opens GroupWindow on a folder of three protocols and checks the table as a teacher would see it,
// through the filter and the sorting. initTestCase makes the files once; each test builds its own
// window, so choices and sorting do not carry over. Model() holds every row, while Filter() and
// the table's model show the chosen ones in their current order, so a row number belongs to one of
// them only. The far-value test skips the folder and fills a GroupModel directly.
class TestGroupWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void filteredByGroupAndLab_data();
    void filteredByGroupAndLab();
    void sortedByStudent();
    void farValueMarked();
    void markKeptBesideTheProtocols();

private:
    QTemporaryDir dir_;
    // The paths as the protocol makers returned them, kept so that the mark test can compare each
    // file's bytes before and after.
    QStringList files_;
};

void TestGroupWindow::initTestCase()
{
    QDir root(dir_.path());
    QVERIFY(root.mkpath(QStringLiteral("ПК-1")) && root.mkpath(QStringLiteral("ПК-2")));
    files_ << RasterProtocol(root.filePath(QStringLiteral("ПК-1")), QStringLiteral("Яковлев Я."),
                             110, true)
           << RasterProtocol(root.filePath(QStringLiteral("ПК-2")), QStringLiteral("Андреев А."),
                             130, false);
    const processing::ColourMeasurement grey{{100.0, 100.0, 100.0}, 0.2, 0.35};
    files_ << ColourProtocol(root.filePath(QStringLiteral("ПК-2")), std::span(&grey, 1));
}

// An empty text stands for the "all" entry of either list. The last row shows that the choices are
// combined: ТВ-31 has two raster protocols and none in the colour lab, so nothing is left.
void TestGroupWindow::filteredByGroupAndLab_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("lab");
    QTest::addColumn<int>("rows");
    QTest::newRow("all") << QString() << QString() << 3;
    QTest::newRow("raster lab") << QString() << RasterLab << 2;
    QTest::newRow("colour lab") << QString() << ColourLab << 1;
    QTest::newRow("group ТВ-31") << QStringLiteral("ТВ-31") << QString() << 2;
    QTest::newRow("ТВ-31 in the colour lab") << QStringLiteral("ТВ-31") << ColourLab << 0;
}

void TestGroupWindow::filteredByGroupAndLab()
{
    QFETCH(QString, group);
    QFETCH(QString, lab);
    QFETCH(int, rows);
    GroupWindow window;
    window.OpenFolder(dir_.path());
    // The model keeps its three rows whatever is chosen; only the filter's count is compared with
    // the table's number.
    QCOMPARE(window.Model()->rowCount(), 3);
    QCOMPARE(window.GroupChoice()->count(), 3); // all, ТВ-31, ТВ-32
    // Entries are found by the data they carry, not by the text shown; a value absent from the
    // list would give -1.
    window.GroupChoice()->setCurrentIndex(window.GroupChoice()->findData(group));
    window.LabChoice()->setCurrentIndex(window.LabChoice()->findData(lab));
    QCOMPARE(window.Filter()->rowCount(), rows);
}

void TestGroupWindow::sortedByStudent()
{
    GroupWindow window;
    window.OpenFolder(dir_.path());
    window.Table()->sortByColumn(0, Qt::DescendingOrder);
    const QAbstractItemModel *shown = window.Table()->model();
    QCOMPARE(shown->index(0, 0).data().toString(), QStringLiteral("Яковлев Я."));
    QCOMPARE(shown->index(2, 0).data().toString(), QStringLiteral("Андреев А."));
}

void TestGroupWindow::farValueMarked()
{
    // Seven students at 100 and one at 180: 180 is 2.47 deviations off.
    std::vector<GroupRow> rows(8);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].lab = RasterLab;
        // Both vectors must be as long as the column lists, since the model's columns are laid out
        // from those.
        rows[i].sheetRecords.resize(SheetColumns().size());
        rows[i].results.resize(ResultColumns().size());
        // The mean is 110 and the deviation √(5600 / 7) ≈ 28.3, so 180 lies 70 / 28.3 ≈ 2.47
        // deviations off and each 100 only 0.35.
        rows[i].results[0] = i == 5 ? 180.0 : 100.0;
    }
    GroupModel model;
    model.SetRows(rows);
    // Six columns come before the sheets', and each sheet takes one; a column added in front of
    // the results moves this number.
    const int first = 6 + int(SheetColumns().size()); // the first result's column
    for (int r = 0; r < 8; ++r) {
        QCOMPARE(model.index(r, first).data(GroupModel::FarRole).toBool(), r == 5);
        QCOMPARE(model.index(r, first).data(Qt::BackgroundRole).isValid(), r == 5);
    }
    QCOMPARE(model.headerData(first, Qt::Horizontal, Qt::DisplayRole).toString(),
             ResultColumns()[0].title);
}

void TestGroupWindow::markKeptBesideTheProtocols()
{
    std::vector<QByteArray> before;
    for (const QString &f : files_)
        before.push_back(ReadAll(f));

    {
        // The block destroys the first window before the second one opens, so the mark seen later
        // can only come from disk.
        GroupWindow window;
        window.OpenFolder(dir_.path());
        // Sorting puts Андреев in row 0; the second window is sorted the same way so that row 0 is
        // again his.
        window.Table()->sortByColumn(0, Qt::AscendingOrder);
        QAbstractItemModel *shown = window.Table()->model();
        const QModelIndex mark = shown->index(0, window.Model()->MarkColumn());
        QVERIFY(shown->flags(mark) & Qt::ItemIsEditable);
        QVERIFY(!(shown->flags(shown->index(0, 0)) & Qt::ItemIsEditable));
        // The mark is typed with spaces around it and is expected back as a bare 5.
        QVERIFY(shown->setData(mark, QStringLiteral(" 5 ")));
    }
    QVERIFY(QFile::exists(MarksFile(dir_.path())));

    GroupWindow later;
    later.OpenFolder(dir_.path());
    later.Table()->sortByColumn(0, Qt::AscendingOrder);
    const QAbstractItemModel *shown = later.Table()->model();
    QCOMPARE(shown->index(0, 0).data().toString(), QStringLiteral("Андреев А."));
    QCOMPARE(shown->index(0, later.Model()->MarkColumn()).data().toString(), QStringLiteral("5"));
    QCOMPARE(shown->index(1, later.Model()->MarkColumn()).data().toString(), QString());

    // The mark has its own file, so each protocol must still be the same byte for byte.
    for (std::size_t i = 0; i < files_.size(); ++i)
        QCOMPARE(ReadAll(files_[i]), before[i]);
}

QTEST_MAIN(TestGroupWindow)
#include "tst_groupwindow.moc"
