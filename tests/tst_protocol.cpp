// The lab protocol on disk: its lines read back as written, a file cut off anywhere in its
// last line keeps every earlier record, files that are not ours (another lab, a newer version)
// are refused, and a session ended by a crash is found again with its records.

#include "ProtocolFormat.h"
#include "SessionFile.h"
#include "SysUtils.h"
#include "Workbook.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

using namespace workbook;

namespace {

SessionHeader ColourLab()
{
    SessionHeader h;
    h.lab = QStringLiteral("chromabench");
    h.labTitle = QStringLiteral("Цветное телевидение");
    h.program = QStringLiteral("chromabench");
    h.version = QStringLiteral("0.1");
    return h;
}

Protocol ThreeRecords()
{
    Protocol p;
    p.header = ColourLab();
    p.header.student = QStringLiteral("Петров П. П.");
    p.header.group = QStringLiteral("РТ-21");
    p.header.started = QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30, 250), Qt::UTC);
    p.header.tv = {QStringLiteral("HDMI-1"), QSize(800, 600), 50};
    p.header.monitor = {QStringLiteral("DP-1"), QSize(1920, 1080), 60};
    const QDateTime t = p.header.started.addSecs(60);
    p.records.push_back({1,
                         t,
                         QStringLiteral("luminance"),
                         {{QStringLiteral("R"), 60, {}}, {QStringLiteral("G"), 0, {}}},
                         {{QStringLiteral("Uн"), 0.0513, QStringLiteral("В")},
                          {QStringLiteral("Uв"), 0.1127, QStringLiteral("В")}},
                         false});
    p.records.push_back({2,
                         t.addSecs(30),
                         QStringLiteral("chromaticity"),
                         {{QStringLiteral("способ"), QStringLiteral("щелчок"), {}}},
                         {{QStringLiteral("Xc"), 0.67, {}}},
                         true});
    p.records.push_back({3,
                         t.addSecs(45),
                         QStringLiteral("flicker50"),
                         {{QStringLiteral("зрение"), QStringLiteral("периферическое"), {}}},
                         {{QStringLiteral("видно"), true, {}}},
                         false});
    return p;
}

void CompareRecords(const Record &a, const Record &b)
{
    QCOMPARE(a.id, b.id);
    QCOMPARE(a.time, b.time);
    QCOMPARE(a.page, b.page);
    QCOMPARE(a.deleted, b.deleted);
    QCOMPARE(a.settings.size(), b.settings.size());
    QCOMPARE(a.answer.size(), b.answer.size());
    for (const auto &[x, y] :
         {std::pair(&a.settings, &b.settings), std::pair(&a.answer, &b.answer)})
        for (std::size_t i = 0; i < x->size(); ++i) {
            QCOMPARE((*x)[i].name, (*y)[i].name);
            QCOMPARE((*x)[i].unit, (*y)[i].unit);
            QCOMPARE((*x)[i].value.toString(), (*y)[i].value.toString());
        }
}

QByteArray Contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class tst_Protocol : public QObject
{
    Q_OBJECT
private slots:
    void readsBackWhatItWrote();
    void cutAtEveryByteOfTheLastLine_data();
    void cutAtEveryByteOfTheLastLine();
    void refused_data();
    void refused();
    void sessionFileGoesOnAfterACut();
    void failedAppendLeavesTheFileReadable();
    void deleteAndUndo();
    void openedFileStaysAsItWas();
    void sessionKilledIsFoundAgain();
};

void tst_Protocol::readsBackWhatItWrote()
{
    const Protocol p = ThreeRecords();
    const ProtocolReading r = ReadProtocol(ProtocolFile(p), QStringLiteral("chromabench"));
    QCOMPARE(r.problem, QString());
    QVERIFY(!r.cutOff);
    const SessionHeader &h = r.protocol.header;
    QCOMPARE(h.student, QStringLiteral("Петров П. П."));
    QCOMPARE(h.group, QStringLiteral("РТ-21"));
    QCOMPARE(h.started, p.header.started);
    QCOMPARE(h.tv.name, QStringLiteral("HDMI-1"));
    QCOMPARE(h.tv.size, QSize(800, 600));
    QCOMPARE(h.tv.refreshHz, 50.0);
    QCOMPARE(h.monitor.size, QSize(1920, 1080));
    QCOMPARE(r.protocol.records.size(), std::size_t(3));
    for (std::size_t i = 0; i < 3; ++i)
        CompareRecords(r.protocol.records[i], p.records[i]);
    // Numbers, texts and yes/no keep their kinds.
    const Record &first = r.protocol.records[0];
    QCOMPARE(first.Number(QStringLiteral("Uв")), std::optional(0.1127));
    QCOMPARE(first.Number(QStringLiteral("R")), std::optional(60.0));
    QCOMPARE(r.protocol.records[2].Value(QStringLiteral("видно")), QVariant(true));
    QCOMPARE(r.protocol.records[1].Number(QStringLiteral("способ")), std::nullopt);
    // A number is written with a point, whatever the user's locale.
    QVERIFY(ProtocolFile(p).contains("\"value\":0.0513"));
}

void tst_Protocol::cutAtEveryByteOfTheLastLine_data()
{
    QTest::addColumn<QByteArray>("lastLine");
    QTest::addColumn<int>("recordsWithIt");
    const Protocol p = ThreeRecords();
    QTest::newRow("a record") << RecordLine(p.records[2]) << 3;
    QTest::newRow("a deletion") << DeleteLine(1, true) << 3;
    QTest::newRow("a name") << StudentLine(QStringLiteral("Сидоров"), QStringLiteral("РТ-22")) << 3;
}

void tst_Protocol::cutAtEveryByteOfTheLastLine()
{
    QFETCH(QByteArray, lastLine);
    QFETCH(int, recordsWithIt);
    Protocol p = ThreeRecords();
    p.records[1].deleted = false;
    const QByteArray before =
        SessionLine(p.header) + RecordLine(p.records[0]) + RecordLine(p.records[1]) +
        (lastLine.contains("\"record\"") ? QByteArray() : RecordLine(p.records[2]));
    const QByteArray whole = before + lastLine;
    const int earlier = lastLine.contains("\"record\"") ? 2 : 3;
    for (qsizetype cut = before.size(); cut <= whole.size(); ++cut) {
        const ProtocolReading r = ReadProtocol(whole.left(cut), QStringLiteral("chromabench"));
        const QByteArray where =
            "cut at " + QByteArray::number(cut) + " of " + QByteArray::number(whole.size());
        QVERIFY2(r.problem.isEmpty(), where + ": " + r.problem.toUtf8());
        // The line is whole once all of it but its newline is there.
        const bool lineWhole = cut >= whole.size() - 1;
        QCOMPARE(int(r.protocol.records.size()), lineWhole ? recordsWithIt : earlier);
        QCOMPARE(r.cutOff, cut > before.size() && !lineWhole);
        QCOMPARE(r.goodBytes, lineWhole ? cut : before.size());
        // Record 1 is deleted once the deletion's line is whole.
        std::vector<Record> expected = p.records;
        expected[0].deleted = lineWhole && lastLine.contains("delete");
        for (int i = 0; i < earlier; ++i)
            CompareRecords(r.protocol.records[std::size_t(i)], expected[std::size_t(i)]);
    }
}

void tst_Protocol::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem");
    const QString notOurs = QStringLiteral("это не файл протокола лабораторной работы.");
    const Protocol p = ThreeRecords();
    const QByteArray ours = ProtocolFile(p);
    QTest::newRow("empty") << QByteArray() << notOurs;
    QTest::newRow("a sheet's CSV")
        << QByteArray("R,G,B,нижний уровень В\n60,0,0,0.05\n") << notOurs;
    QTest::newRow("other JSON") << QByteArray("{\"kind\":\"session\",\"version\":1}\n") << notOurs;
    QTest::newRow("session line cut") << ours.left(40) << notOurs;
    QByteArray newer = ours;
    newer.replace("\"version\":1", "\"version\":2");
    QTest::newRow("newer version")
        << newer
        << QStringLiteral("протокол записан более новой версией программы (формат 2, эта "
                          "версия читает формат 1). Откройте его в новой версии.");
    QByteArray raster = ours;
    raster.replace("\"lab\":\"chromabench\"", "\"lab\":\"rasterbench\"");
    raster.replace("Цветное телевидение", "Свойства телевизионного изображения");
    QTest::newRow("other lab") << raster
                               << QStringLiteral("это протокол другой лабораторной работы "
                                                 "(«Свойства телевизионного изображения»); "
                                                 "откройте его в её программе.");
    QByteArray damaged = ours;
    const qsizetype second = damaged.indexOf('\n') + 1;
    damaged[second + 3] = '#';
    QTest::newRow("line 2 damaged") << damaged << QStringLiteral("строка 2 повреждена.");
    QTest::newRow("deletion of no record")
        << SessionLine(p.header) + DeleteLine(7, true) + RecordLine(p.records[0])
        << QStringLiteral("строка 2 повреждена.");
}

void tst_Protocol::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    const ProtocolReading r = ReadProtocol(file, QStringLiteral("chromabench"));
    QCOMPARE(r.problem, problem);
    QVERIFY(r.protocol.records.empty());
}

void tst_Protocol::sessionFileGoesOnAfterACut()
{
    QTemporaryDir dir;
    const Protocol p = ThreeRecords();
    QString name;
    {
        auto file = SessionFile::Create(dir.path(), p.header);
        name = file->FileName();
        QCOMPARE(QFileInfo(name).fileName(),
                 QStringLiteral("chromabench 2026-03-02 10-15-30.jsonl"));
        file->Append(RecordLine(p.records[0]));
        file->Append(RecordLine(p.records[1]));
    }
    // A second session started in the same second gets a file of its own.
    QCOMPARE(QFileInfo(SessionFile::Create(dir.path(), p.header)->FileName()).fileName(),
             QStringLiteral("chromabench 2026-03-02 10-15-30 (2).jsonl"));
    const QByteArray whole = Contents(name);
    // Cut in the middle of the second record, and cut just before its newline.
    for (qsizetype cut : {whole.size() - 20, whole.size() - 1}) {
        Put(name, whole.left(cut));
        const ProtocolReading read = ReadProtocol(Contents(name), QStringLiteral("chromabench"));
        auto file = SessionFile::Resume(name, read);
        file->Append(RecordLine(p.records[2]));
        const ProtocolReading again = ReadProtocol(Contents(name), QStringLiteral("chromabench"));
        QCOMPARE(again.problem, QString());
        QVERIFY(!again.cutOff);
        QCOMPARE(int(again.protocol.records.size()), cut == whole.size() - 1 ? 3 : 2);
        CompareRecords(again.protocol.records.back(), p.records[2]);
    }
}

void tst_Protocol::failedAppendLeavesTheFileReadable()
{
    QTemporaryDir dir;
    const Protocol p = ThreeRecords();
    auto file = SessionFile::Create(dir.path(), p.header);
    file->Append(RecordLine(p.records[0]));
    const qint64 size = QFileInfo(file->FileName()).size();

    // The disk fills up in the middle of the next line (a limit on the file's size stands
    // in for it): the part written goes again.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto restore = qScopeGuard([&] {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldSignal);
    });
    rlimit limit = saved;
    limit.rlim_cur = rlim_t(size + 10);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    QString message;
    try {
        file->Append(RecordLine(p.records[1]));
    } catch (const Exception &e) {
        message = e.Message();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    QCOMPARE(message, QStringLiteral("Не удалось записать протокол в файл \"%1\": файл больше, "
                                     "чем разрешено записывать на этот диск; прежний файл не "
                                     "изменён.")
                          .arg(QDir::toNativeSeparators(file->FileName())));
    QCOMPARE(QFileInfo(file->FileName()).size(), size);
    // Room again: the next line follows the first whole.
    file->Append(RecordLine(p.records[2]));
    const ProtocolReading r =
        ReadProtocol(Contents(file->FileName()), QStringLiteral("chromabench"));
    QCOMPARE(r.problem, QString());
    QCOMPARE(r.protocol.records.size(), std::size_t(2));
    QCOMPARE(r.protocol.records[1].id, 3);
}

void tst_Protocol::deleteAndUndo()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Протоколы"));
    Workbook book(ColourLab(), folder);
    book.DescribeEquipment = [](SessionHeader &h) {
        h.tv = {QStringLiteral("TV"), {800, 600}, 50};
    };
    QVERIFY(book.FileName().isEmpty());
    QVERIFY(!QFileInfo::exists(folder));
    for (int r : {60, 120, 180})
        book.Add(QStringLiteral("luminance"), {{QStringLiteral("R"), r, {}}}, {});
    QVERIFY(QFileInfo(book.FileName()).absolutePath() == QDir(folder).absolutePath());
    book.SetDeleted(2, true);
    book.SetDeleted(1, true);
    QCOMPARE(book.Current().Live().size(), std::size_t(1));
    // Undo brings back the last deleted first, then the one before; one more takes back the
    // last record made.
    QVERIFY(book.Undo());
    QCOMPARE(book.Current().Live().size(), std::size_t(2));
    QVERIFY(!book.Current().records[0].deleted);
    QVERIFY(book.Undo());
    QCOMPARE(book.Current().Live().size(), std::size_t(3));
    QVERIFY(book.Undo());
    QVERIFY(book.Current().records[2].deleted);

    // The file says the same.
    const ProtocolReading r =
        ReadProtocol(Contents(book.FileName()), QStringLiteral("chromabench"));
    QCOMPARE(r.problem, QString());
    QCOMPARE(r.protocol.header.tv.size, QSize(800, 600));
    QCOMPARE(r.protocol.Live().size(), std::size_t(2));
    QVERIFY(r.protocol.records[2].deleted);
    QVERIFY(!r.protocol.closed);
    QVERIFY(FindOpenSession(folder, QStringLiteral("chromabench")));
    QVERIFY(!FindOpenSession(folder, QStringLiteral("rasterbench")));
    // A closed session is not offered back.
    book.Close();
    QVERIFY(!FindOpenSession(folder, QStringLiteral("chromabench")));
    QVERIFY(book.Current().records.empty());
    QVERIFY(!book.Undo());
}

void tst_Protocol::openedFileStaysAsItWas()
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("Петров.jsonl"));
    Put(saved, ProtocolFile(ThreeRecords()));
    const QByteArray before = Contents(saved);
    Workbook book(ColourLab(), dir.filePath(QStringLiteral("Протоколы")));
    book.Open(saved);
    QCOMPARE(book.Current().Live().size(), std::size_t(2));
    QCOMPARE(book.Current().header.student, QStringLiteral("Петров П. П."));
    book.Add(QStringLiteral("luminance"), {{QStringLiteral("R"), 240, {}}}, {});
    QCOMPARE(Contents(saved), before);
    // The session goes on in a file of its own that holds the opened records too.
    const ProtocolReading r =
        ReadProtocol(Contents(book.FileName()), QStringLiteral("chromabench"));
    QCOMPARE(r.protocol.records.size(), std::size_t(4));
    QVERIFY(r.protocol.records[1].deleted);
    QCOMPARE(r.protocol.records[3].Number(QStringLiteral("R")), std::optional(240.0));

    // Another lab's protocol is refused and the one shown stays.
    QByteArray raster = ProtocolFile(ThreeRecords());
    raster.replace("\"lab\":\"chromabench\"", "\"lab\":\"rasterbench\"");
    const QString other = dir.filePath(QStringLiteral("растр.jsonl"));
    Put(other, raster);
    QString message;
    try {
        book.Open(other);
    } catch (const Exception &e) {
        message = e.Message();
    }
    QCOMPARE(message, QStringLiteral("Протокол \"%1\" не открыт: это протокол другой "
                                     "лабораторной работы («Цветное телевидение»); откройте его "
                                     "в её программе.")
                          .arg(QDir::toNativeSeparators(other)));
    QCOMPARE(book.Current().records.size(), std::size_t(4));
}

void tst_Protocol::sessionKilledIsFoundAgain()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Протоколы"));
    QProcess lab;
    lab.start(QCoreApplication::applicationDirPath() + QStringLiteral("/protocol_crash"), {folder});
    QVERIFY2(lab.waitForStarted(), qPrintable(lab.errorString()));
    QVERIFY(lab.waitForReadyRead(10000));
    QCOMPARE(lab.readAll(), QByteArray("3\n"));
    lab.kill(); // SIGKILL
    QVERIFY(lab.waitForFinished(10000));
    QCOMPARE(lab.exitStatus(), QProcess::CrashExit);

    const std::optional<OpenSession> open = FindOpenSession(folder, QStringLiteral("chromabench"));
    QVERIFY(open);
    QCOMPARE(open->reading.problem, QString());
    const Protocol &p = open->reading.protocol;
    QCOMPARE(p.header.student, QStringLiteral("Иванова А."));
    QCOMPARE(p.records.size(), std::size_t(3));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(p.records[std::size_t(i)].Number(QStringLiteral("R")),
                 std::optional(double(60 * (i + 1))));

    // Taken back, the session goes on in the same file.
    Workbook book(ColourLab(), folder);
    book.Resume(*open);
    book.Add(QStringLiteral("luminance"), {{QStringLiteral("R"), 240, {}}}, {});
    QCOMPARE(book.FileName(), open->fileName);
    book.Close();
    const ProtocolReading r = ReadProtocol(Contents(open->fileName), QStringLiteral("chromabench"));
    QCOMPARE(r.protocol.records.size(), std::size_t(4));
    QVERIFY(r.protocol.closed);
    QVERIFY(!FindOpenSession(folder, QStringLiteral("chromabench")));
}

QTEST_GUILESS_MAIN(tst_Protocol)
#include "tst_protocol.moc"
