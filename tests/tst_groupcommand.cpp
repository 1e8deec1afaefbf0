// The summary from the command line, as a script runs it: `tvgroup FOLDER --csv FILE --pdf FILE`
// on a folder of protocols made by the labs' own code writes both and exits 0; what cannot be
// done exits 2 with the reason on the error output.

#include "BuildTree.h"
#include "GroupProtocols.h"
#include "PdfText.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace groupprotocols;

namespace {

// Runs the built tvgroup program as a child process and checks what a calling script sees: the
// exit code, the error text and the files left behind. initTestCase lays out one folder of
// protocols that both tests read, and RunTvgroup carries every run and hands back an Outcome. The
// refusals come from a table whose placeholder words are turned into real paths just before the
// run. Output files are placed beside the scanned folder, not inside it.
struct Outcome {
    int code = -1;
    QString errors;
};

// Waits up to a minute and ends the whole test program with qFatal if tvgroup hangs or could not
// be started, since waitForFinished returns false in both cases.
Outcome RunTvgroup(const QStringList &arguments)
{
    QProcess p;
    p.start(BuildDir() + QStringLiteral("/tvgroup/tvgroup"), arguments);
    if (!p.waitForFinished(60000))
        qFatal("tvgroup did not end");
    // An exit code means something only after a normal exit; a crash is turned into -1, which
    // matches neither the 0 nor the 2 the tests expect.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError()).trimmed()};
}

} // namespace

class TestGroupCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void csvAndPdfOfAFolder();
    void refusals_data();
    void refusals();

private:
    QTemporaryDir dir_;
    QString folder_;
};

void TestGroupCommand::initTestCase()
{
    // The name has a space and Cyrillic letters, so each run given this folder also shows that
    // such a path survives the command line.
    folder_ = dir_.filePath(QStringLiteral("группа ТВ-31"));
    QDir root(folder_);
    QVERIFY(root.mkpath(QStringLiteral("ПК-1")) && root.mkpath(QStringLiteral("ПК-2")));
    RasterProtocol(root.filePath(QStringLiteral("ПК-1")), QStringLiteral("Иванов И."), 110, true);
    RasterProtocol(root.filePath(QStringLiteral("ПК-2")), QStringLiteral("Сидоров С."), 130, false);
    const processing::ColourMeasurement grey{{100.0, 100.0, 100.0}, 0.2, 0.35};
    ColourProtocol(root.filePath(QStringLiteral("ПК-2")), std::span(&grey, 1));
}

void TestGroupCommand::csvAndPdfOfAFolder()
{
    const QString csv = dir_.filePath(QStringLiteral("сводка.csv"));
    const QString pdf = dir_.filePath(QStringLiteral("сводка.pdf"));
    const Outcome run =
        RunTvgroup({folder_, QStringLiteral("--csv"), csv, QStringLiteral("--pdf"), pdf});
    QVERIFY2(run.code == 0, qPrintable(run.errors));

    // trimmed() drops the final newline, which would otherwise give a fifth, empty piece: the
    // heading and three protocols make 4.
    const QStringList lines = QString::fromUtf8(ReadAll(csv)).trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith(QStringLiteral("Студент,Группа,Работа,Дата,ПК,")));
    QVERIFY(lines.filter(QStringLiteral("Иванов И.,ТВ-31,Свойства ТВ-изображения,")).size() == 1);
    QVERIFY(lines.filter(QStringLiteral("Петрова А.,ТВ-32,Цветное телевидение,")).size() == 1);
    // The commas on both sides match a whole field; ПК-2 holds one raster and one colour protocol,
    // hence 2.
    QVERIFY(lines.filter(QStringLiteral(",ПК-2,")).size() == 2);

    const QString text = PdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Сводка группы")), qPrintable(text.left(300)));
    QVERIFY(text.contains(QStringLiteral("Сидоров С.")));
    QVERIFY(text.contains(QStringLiteral("сеанс не закрыт")));
    QVERIFY(text.contains(QStringLiteral("Порог 50 Гц, центральное зрение")));
}

void TestGroupCommand::refusals_data()
{
    QTest::addColumn<QStringList>("arguments"); // "FOLDER", "EMPTY", "OUT" stand for the suite's
    QTest::addColumn<QString>("reason");
    QTest::newRow("no folder") << QStringList{QStringLiteral("--csv"), QStringLiteral("OUT")}
                               << QStringLiteral("Не указана папка с протоколами.");
    QTest::newRow("no such folder")
        << QStringList{QStringLiteral("/нет/такой"), QStringLiteral("--csv"), QStringLiteral("OUT")}
        << QStringLiteral("Папка «/нет/такой» не найдена.");
    QTest::newRow("nothing readable")
        << QStringList{QStringLiteral("EMPTY"), QStringLiteral("--pdf"), QStringLiteral("OUT")}
        << QStringLiteral("В папке «EMPTY» нет ни одного читаемого протокола.");
    QTest::newRow("file after --csv missing")
        << QStringList{QStringLiteral("FOLDER"), QStringLiteral("--csv")}
        << QStringLiteral("После --csv не указан файл.");
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("FOLDER"), QStringLiteral("--xls"), QStringLiteral("OUT")}
        << QStringLiteral("Неизвестный параметр «--xls».");
    // The folder is good here and only the output's parent is missing; the expected reason is just
    // the path, because the test looks for it within the message.
    QTest::newRow("csv cannot be written")
        << QStringList{QStringLiteral("FOLDER"), QStringLiteral("--csv"),
                       QStringLiteral("/нет/такой/сводка.csv")}
        << QStringLiteral("/нет/такой/сводка.csv");
}

void TestGroupCommand::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const QString empty = dir_.filePath(QStringLiteral("пустая"));
    QVERIFY(QDir().mkpath(empty));
    const QString out = dir_.filePath(QStringLiteral("не должен появиться.csv"));
    // Only an argument equal to a placeholder as a whole is replaced; options and literal paths
    // pass through as they are.
    for (QString &a : arguments)
        a = a == QStringLiteral("FOLDER")  ? folder_
            : a == QStringLiteral("EMPTY") ? empty
            : a == QStringLiteral("OUT")   ? out
                                           : a;
    reason.replace(QStringLiteral("EMPTY"), empty);

    const Outcome run = RunTvgroup(arguments);
    QCOMPARE(run.code, 2);
    QVERIFY2(run.errors.contains(reason), qPrintable(run.errors));
    // All rows share this output name, so a file left by one refusal would fail the rows after it
    // too.
    QVERIFY(!QFile::exists(out));
}

QTEST_MAIN(TestGroupCommand)
#include "tst_groupcommand.moc"
