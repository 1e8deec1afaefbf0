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
    void damagedLinePassedOver_data();
    void damagedLinePassedOver();
    void damagedSessionLineKeepsTheSession();
    void openedWithDamagedLinesNamed();
    void resumeCutsOnlyTheLineCutOff();
    void secondCopyStartsItsOwnSession();
    void unwritableFolderKeepsRecords();
    void longTextsWrittenAsTheyReadBack();
    void sessionFileGoesOnAfterACut();
    void failedAppendLeavesTheFileReadable();
    void deleteAndUndo();
    void openedFileStaysAsItWas();
    void sessionKilledIsFoundAgain();
    void terminationSignalClosesTheSession_data();
    void terminationSignalClosesTheSession();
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
}

void tst_Protocol::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    const ProtocolReading r = ReadProtocol(file, QStringLiteral("chromabench"));
    QCOMPARE(r.problem, problem);
    QVERIFY(r.protocol.records.empty());
}

// A damaged line between sound ones costs that line alone: the records around it are read, the
// line is named, and nothing in it reaches the protocol.
void tst_Protocol::damagedLinePassedOver_data()
{
    QTest::addColumn<QByteArray>("line");
    const Protocol p = ThreeRecords();
    const QByteArray second = RecordLine(p.records[1]).chopped(1);
    const auto with = [&second](const char *from, const QByteArray &to) {
        QByteArray line = second;
        line.replace(from, to);
        Q_ASSERT(line != second);
        return line;
    };
    QTest::newRow("cut in the middle") << second.left(second.size() / 2);
    QByteArray garbled = second;
    garbled[3] = '#';
    QTest::newRow("a byte garbled") << garbled;
    QTest::newRow("NaN") << with("0.67", "NaN");
    QTest::newRow("1e999") << with("0.67", "1e999");
    QTest::newRow("-1e999") << with("0.67", "-1e999");
    QTest::newRow("invalid UTF-8") << with("щелчок", "\xff\xfe\xc3");
    QTest::newRow("id 3.7") << with("\"id\":2", "\"id\":3.7");
    QTest::newRow("id 0") << with("\"id\":2", "\"id\":0");
    QTest::newRow("id as text") << with("\"id\":2", "\"id\":\"2\"");
    QTest::newRow("id again") << RecordLine(p.records[0]).chopped(1);
    QTest::newRow("deletion of no record") << DeleteLine(7, true).chopped(1);
    QTest::newRow("deletion of id 1.5")
        << with("\"kind\":\"record\"", "\"kind\":\"delete\"").replace("\"id\":2", "\"id\":1.5");
    QTest::newRow("fields not a list") << with("\"settings\":[", "\"settings\":5,\"x\":[");
    QTest::newRow("a field without a value") << with("\"value\":\"щелчок\"", "\"v\":1");
    QTest::newRow("a text of 1001 characters")
        << with("щелчок", QByteArray(ProtocolTextLimit + 1, 'a'));
    QTest::newRow("a text of 10 MB") << with("щелчок", QByteArray(10 * 1024 * 1024, 'a'));
    QTest::newRow("a name of 1 MB")
        << StudentLine(QString(1024 * 1024, QLatin1Char('x')), QStringLiteral("РТ-21")).chopped(1);
    QByteArray fields;
    for (int i = 0; i <= ProtocolFieldLimit; ++i)
        fields += "{\"name\":\"f\",\"value\":1},";
    QTest::newRow("201 fields") << with("\"settings\":[", "\"settings\":[" + fields);
}

void tst_Protocol::damagedLinePassedOver()
{
    QFETCH(QByteArray, line);
    const Protocol p = ThreeRecords();
    // Lines: the session, record 1, the damaged line, record 3.
    const QByteArray file =
        SessionLine(p.header) + RecordLine(p.records[0]) + line + '\n' + RecordLine(p.records[2]);
    const ProtocolReading r = ReadProtocol(file, QStringLiteral("chromabench"));
    QCOMPARE(r.problem, QString());
    QCOMPARE(r.skipped, std::vector<int>{3});
    QVERIFY(!r.cutOff);
    QCOMPARE(r.goodBytes, file.size());
    QCOMPARE(r.protocol.records.size(), std::size_t(2));
    CompareRecords(r.protocol.records[0], p.records[0]);
    CompareRecords(r.protocol.records[1], p.records[2]);
    QCOMPARE(r.protocol.header.student, p.header.student);
    QCOMPARE(SkippedText(r), QStringLiteral("Строка 3 повреждена и пропущена."));
}

// The session line holds a bad value but says it is this lab's: the value goes, not the
// session with its records.
void tst_Protocol::damagedSessionLineKeepsTheSession()
{
    Protocol p = ThreeRecords();
    p.header.student = QString(1024 * 1024, QLatin1Char('x'));
    p.header.tv.name = QString(ProtocolTextLimit + 1, QLatin1Char('y'));
    const QByteArray file = ProtocolFile(p);
    const ProtocolReading r = ReadProtocol(file, QStringLiteral("chromabench"));
    QCOMPARE(r.problem, QString());
    QCOMPARE(r.skipped, std::vector<int>{1});
    QCOMPARE(r.protocol.header.student, QString());
    QCOMPARE(r.protocol.header.group, QStringLiteral("РТ-21"));
    QCOMPARE(r.protocol.header.tv.name, QString());
    QCOMPARE(r.protocol.header.tv.refreshHz, 50.0);
    QCOMPARE(r.protocol.header.monitor.name, QStringLiteral("DP-1"));
    QCOMPARE(r.protocol.records.size(), std::size_t(3));
}

// "Открыть…" of a protocol with lines 41 and 57 damaged: every other record is shown, the two
// lines are named, and the file stays as it is.
void tst_Protocol::openedWithDamagedLinesNamed()
{
    QTemporaryDir dir;
    Protocol p = ThreeRecords();
    QByteArray file = SessionLine(p.header);
    Record r = p.records[0];
    for (int line = 2; line <= 60; ++line) {
        r.id = line - 1;
        QByteArray text = RecordLine(r);
        if (line == 41)
            text = text.left(25) + '\n';
        if (line == 57)
            text[10] = '\xff';
        file += text;
    }
    const QString name = dir.filePath(QStringLiteral("Петров.jsonl"));
    Put(name, file);
    Workbook book(ColourLab(), dir.filePath(QStringLiteral("Протоколы")));
    QCOMPARE(book.Open(name), QStringLiteral("Строки 41, 57 повреждены и пропущены."));
    QCOMPARE(book.Current().records.size(), std::size_t(57));
    QCOMPARE(book.Current().records[38].id, 39);
    QCOMPARE(book.Current().records[39].id, 41);
    QCOMPARE(Contents(name), file);

    // A file damaged all through is named by its first lines and a count.
    ProtocolReading many;
    for (int n = 2; n <= 30; ++n)
        many.skipped.push_back(n);
    many.cutOff = true;
    QCOMPARE(SkippedText(many),
             QStringLiteral("Строки 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 и ещё 19 повреждены и "
                            "пропущены. Последняя запись не была дописана (программа "
                            "прервалась) и пропущена."));
}

// A session left open goes on in its file: the line a crash cut off goes, a damaged whole line
// stays where it is.
void tst_Protocol::resumeCutsOnlyTheLineCutOff()
{
    QTemporaryDir dir;
    const Protocol p = ThreeRecords();
    QByteArray damaged = RecordLine(p.records[1]);
    damaged[5] = '#';
    const QByteArray kept =
        SessionLine(p.header) + RecordLine(p.records[0]) + damaged + RecordLine(p.records[2]);
    const QString name = dir.filePath(QStringLiteral("chromabench 2026-03-02 10-15-30.jsonl"));
    Put(name, kept + DeleteLine(3, true).left(12));
    const std::optional<OpenSession> open =
        FindOpenSession(dir.path(), QStringLiteral("chromabench"));
    QVERIFY(open);
    QCOMPARE(SkippedText(open->reading),
             QStringLiteral("Строка 3 повреждена и пропущена. Последняя запись не была "
                            "дописана (программа прервалась) и пропущена."));
    Workbook book(ColourLab(), dir.path());
    book.Resume(*open);
    book.Add(QStringLiteral("luminance"), {{QStringLiteral("R"), 240, {}}}, {});
    const QByteArray after = Contents(name);
    QVERIFY(after.startsWith(kept));
    const ProtocolReading r = ReadProtocol(after, QStringLiteral("chromabench"));
    QCOMPARE(r.skipped, std::vector<int>{3});
    QVERIFY(!r.cutOff);
    QCOMPARE(r.protocol.records.size(), std::size_t(3));
    QCOMPARE(r.protocol.records[2].id, 4);
}

// Two copies of the lab with one protocols folder: the second never takes the session the first
// is writing, and each file reads back whole. The first one gone, its session is offered.
void tst_Protocol::secondCopyStartsItsOwnSession()
{
    QTemporaryDir dir;
    const QString lab = QStringLiteral("chromabench");
    auto first = std::make_unique<Workbook>(ColourLab(), dir.path());
    for (int r : {60, 120, 180})
        first->Add(QStringLiteral("luminance"), {{QStringLiteral("R"), r, {}}}, {});
    QVERIFY(!FindOpenSession(dir.path(), lab));
    ProtocolReading read = ReadProtocol(Contents(first->FileName()), lab);
    QString message;
    try {
        SessionFile::Resume(first->FileName(), read);
    } catch (const Exception &e) {
        message = e.Message();
    }
    QCOMPARE(message, QStringLiteral("Протокол \"%1\" ведёт другая запущенная копия программы; "
                                     "продолжить его здесь нельзя.")
                          .arg(QDir::toNativeSeparators(first->FileName())));

    Workbook second(ColourLab(), dir.path());
    for (int r : {20, 40})
        second.Add(QStringLiteral("luminance"), {{QStringLiteral("R"), r, {}}}, {});
    first->Add(QStringLiteral("luminance"), {{QStringLiteral("R"), 240, {}}}, {});
    QVERIFY(second.FileName() != first->FileName());
    for (const auto &[book, ids] : {std::pair(first.get(), 4), std::pair(&second, 2)}) {
        const ProtocolReading r = ReadProtocol(Contents(book->FileName()), lab);
        QCOMPARE(r.problem, QString());
        QCOMPARE(r.skipped, std::vector<int>{});
        QCOMPARE(int(r.protocol.records.size()), ids);
        for (int i = 0; i < ids; ++i)
            QCOMPARE(r.protocol.records[std::size_t(i)].id, i + 1);
    }
    // The first copy ends without closing its session (a crash): the file is free.
    const QString left = first->FileName();
    first.reset();
    const std::optional<OpenSession> open = FindOpenSession(dir.path(), lab);
    QVERIFY(open);
    QCOMPARE(open->fileName, left);
    // Found, it is held until it is resumed or let go: no third copy takes it meanwhile.
    QVERIFY(!FindOpenSession(dir.path(), lab));
}

// A folder that cannot be written: every record is kept, and the session goes on in a folder
// chosen then, whole.
void tst_Protocol::unwritableFolderKeepsRecords()
{
    QTemporaryDir dir;
    // A folder under a file can never be made, whoever runs the suite.
    Put(dir.filePath(QStringLiteral("файл")), "x");
    const QString blocked = dir.filePath(QStringLiteral("файл/Протоколы"));
    Workbook book(ColourLab(), blocked);
    const auto add = [&book](int r) {
        book.Add(QStringLiteral("luminance"), {{QStringLiteral("R"), r, {}}}, {});
    };
    // With no one to ask, the failure is said, and the record stays.
    QString message;
    try {
        add(60);
    } catch (const Exception &e) {
        message = e.Message();
    }
    QVERIFY2(message.startsWith(QStringLiteral("Не удалось записать протокол")),
             qPrintable(message));
    QCOMPARE(book.Current().records.size(), std::size_t(1));
    QVERIFY(!book.Written());

    QStringList asked;
    // No folder chosen ("Позже") until the answers say one.
    QStringList answers;
    book.ChooseFolder = [&](const QString &problem) {
        asked << problem;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    };
    add(120);
    book.SetDeleted(1, true);
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked[1].contains(QStringLiteral("Записи протокола (2) хранятся в памяти программы")),
             qPrintable(asked[1]));
    QCOMPARE(book.Current().records.size(), std::size_t(2));
    QVERIFY(book.FileName().isEmpty());

    // The first folder chosen fails too and is said; the second takes the session.
    const QString chosen = dir.filePath(QStringLiteral("флешка"));
    answers = QStringList{dir.filePath(QStringLiteral("файл/другая")), chosen};
    add(180);
    QCOMPARE(asked.size(), 4);
    QVERIFY2(asked[3].contains(QStringLiteral("другая")), qPrintable(asked[3]));
    QVERIFY(book.Written());
    QCOMPARE(QFileInfo(book.FileName()).absolutePath(), QDir(chosen).absolutePath());
    add(240);
    book.Close();
    QCOMPARE(asked.size(), 4);
    const ProtocolReading r = ReadProtocol(
        Contents(QDir(chosen).entryInfoList({QStringLiteral("*.jsonl")})[0].filePath()),
        QStringLiteral("chromabench"));
    QCOMPARE(r.problem, QString());
    QVERIFY(r.protocol.closed);
    QCOMPARE(r.protocol.records.size(), std::size_t(4));
    QVERIFY(r.protocol.records[0].deleted);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(r.protocol.records[std::size_t(i)].Number(QStringLiteral("R")),
                 std::optional(60.0 * (i + 1)));
}

// A text longer than the reader takes (a cell typed full, a name pasted over and over) is
// written cut to that length, so the line reads back instead of being passed over.
void tst_Protocol::longTextsWrittenAsTheyReadBack()
{
    QTemporaryDir dir;
    Workbook book(ColourLab(), dir.path());
    const QString longText(5000, QLatin1Char('a'));
    book.Add(QStringLiteral("luminance"), {{QStringLiteral("R"), longText, {}}}, {});
    book.SetStudent(longText, QStringLiteral("РТ-21"));
    const ProtocolReading r =
        ReadProtocol(Contents(book.FileName()), QStringLiteral("chromabench"));
    QCOMPARE(r.skipped, std::vector<int>{});
    QCOMPARE(r.protocol.records.size(), std::size_t(1));
    QCOMPARE(r.protocol.records[0].Value(QStringLiteral("R")).toString(),
             longText.left(ProtocolTextLimit));
    QCOMPARE(r.protocol.header.student, longText.left(ProtocolTextLimit));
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
    // Open, but held by the book writing it: not another copy's to offer.
    QVERIFY(!FindOpenSession(folder, QStringLiteral("chromabench")));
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
    // While it runs, its session is its own.
    QVERIFY(!FindOpenSession(folder, QStringLiteral("chromabench")));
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

// The desktop session ending (SIGTERM), Ctrl+C (SIGINT) or the terminal closed (SIGHUP): the
// session is closed before the program goes, and not offered back.
void tst_Protocol::terminationSignalClosesTheSession_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void tst_Protocol::terminationSignalClosesTheSession()
{
    QFETCH(int, signal);
    QTemporaryDir dir;
    QProcess lab;
    lab.start(QCoreApplication::applicationDirPath() + QStringLiteral("/protocol_crash"),
              {dir.path(), QStringLiteral("--signals")});
    QVERIFY2(lab.waitForStarted(), qPrintable(lab.errorString()));
    QVERIFY(lab.waitForReadyRead(10000));
    QCOMPARE(lab.readAll(), QByteArray("3\n"));
    QCOMPARE(::kill(pid_t(lab.processId()), signal), 0);
    QVERIFY(lab.waitForFinished(10000));
    QCOMPARE(lab.exitStatus(), QProcess::CrashExit);
    const QFileInfoList files = QDir(dir.path()).entryInfoList({QStringLiteral("*.jsonl")});
    QCOMPARE(files.size(), 1);
    const ProtocolReading r =
        ReadProtocol(Contents(files[0].filePath()), QStringLiteral("chromabench"));
    QCOMPARE(r.problem, QString());
    QCOMPARE(r.protocol.records.size(), std::size_t(3));
    QVERIFY(r.protocol.closed);
    QVERIFY(!FindOpenSession(dir.path(), QStringLiteral("chromabench")));
}

QTEST_GUILESS_MAIN(tst_Protocol)
#include "tst_protocol.moc"
