// Reading a file the user names: a regular file within its limit is read whole; a pipe, a
// device, a folder and a file over the limit are refused at once, before a byte is read, with
// a message in Russian; running out of memory says the file is too large.
#include "UserFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Checks ReadUserFile, which returns a file's bytes or an error text, and SizeText, which writes a
// byte count in units of 1024. The files lie in one temporary folder that lives as long as the
// test object, so what one slot leaves there is still present for the next, and the slots use
// different file names. The refused paths are made in a data slot and read under a watchdog thread
// that can release a blocked reader. The memory slot skips itself where a huge allocation would
// not simply fail.
class tst_UserFile : public QObject
{
    Q_OBJECT
private slots:
    void readsARegularFileWhole_data();
    void readsARegularFileWhole();
    void refusesAtOnce_data();
    void refusesAtOnce();
    void outOfMemoryIsAFileTooLarge();
    void sizeText_data();
    void sizeText();

private:
    QTemporaryDir dir;
};

void tst_UserFile::readsARegularFileWhole_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("largest");
    // An empty file under a limit of 0 is still a success with no bytes: the limit is inclusive,
    // as the 4096 row shows too.
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("well inside the limit") << 1000 << 4096;
    QTest::newRow("exactly the limit") << 4096 << 4096;
}

void tst_UserFile::readsARegularFileWhole()
{
    QFETCH(int, size);
    QFETCH(int, largest);
    QByteArray bytes(size, '\0');
    // The values start 3, 10, 17 and go through all 256 before repeating, since 7 is odd. Zeros
    // and line ends are among them, so a reader that stops at a zero or converts line ends is
    // caught.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    const QString path = dir.filePath(QStringLiteral("таблица.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(size));
    // Closing flushes what QFile still buffers; without it the read by path could find a shorter
    // file.
    file.close();
    const UserFileBytes read = ReadUserFile(path, std::uint64_t(largest));
    QCOMPARE(read.error, QString());
    QCOMPARE(read.bytes, bytes);
}

void tst_UserFile::refusesAtOnce_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    const QString fifo = dir.filePath(QStringLiteral("канал"));
    // A pipe left under this name already serves as well as a new one, so EEXIST is accepted.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 || errno == EEXIST);
    QTest::newRow("a pipe with no writer")
        << fifo
        << QStringLiteral("Не удалось открыть файл \"%1\": это не файл, а устройство или канал.")
               .arg(fifo);
    // The device never reaches an end and reports no useful size, so it has to be refused by its
    // kind, not by the limit.
    QTest::newRow("an endless device")
        << "/dev/zero"
        << QStringLiteral("Не удалось открыть файл \"/dev/zero\": это не файл, а устройство или "
                          "канал.");
    const QString big = dir.filePath(QStringLiteral("большой.csv"));
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 200 MB without using the disk.
        QVERIFY(file.resize(200'000'000));
    }
    QTest::newRow("200 MB over a limit of 4 MB")
        << big
        << QStringLiteral("Не удалось открыть файл \"%1\": файл больше 4 МБ — это не файл "
                          "программы.")
               .arg(big);
    QTest::newRow("a folder")
        << dir.path()
        << QStringLiteral("Не удалось открыть файл \"%1\": это не файл.").arg(dir.path());
    const QString missing = dir.filePath(QStringLiteral("нет.csv"));
    QTest::newRow("missing")
        << missing
        << QStringLiteral("Не удалось открыть файл \"%1\": файл не найден.").arg(missing);
}

void tst_UserFile::refusesAtOnce()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    // A reader that blocks on the pipe is set free after a few seconds, so a
    // failure shows as a failed check rather than a hung suite.
    std::atomic<bool> done{false};
    std::atomic<bool> freed{false};
    std::thread watchdog([&] {
        // Waits at most 50 x 100 ms = 5 s, looking at done between the steps, so a quick refusal
        // costs about one step.
        for (int i = 0; i < 50 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            // Opening the write end releases a reader blocked in its own open, and closing it
            // gives that reader an end of file. O_NONBLOCK makes the open fail when no reader
            // waits, instead of blocking the watchdog too.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            // Set even if the open failed, so any read longer than the wait fails the row.
            freed = true;
        }
    });
    const UserFileBytes read = ReadUserFile(path, std::uint64_t(4) << 20);
    done = true;
    // The join comes before the checks: a failed check returns from the slot, and destroying a
    // thread not yet joined would end the program. It also makes freed final.
    watchdog.join();
    QCOMPARE(read.error, error);
    QVERIFY(read.bytes.isEmpty());
    QVERIFY2(!freed, "the reader waited on the pipe until the test set it free");
}

void tst_UserFile::outOfMemoryIsAFileTooLarge()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer ends the program on a failed allocation");
#endif
    // With the value 1 the kernel grants allocations of nearly any size, so the expected failure
    // would not come and the read would go on into real memory.
    QFile policy(QStringLiteral("/proc/sys/vm/overcommit_memory"));
    if (policy.open(QIODevice::ReadOnly) && policy.readAll().trimmed() == "1")
        QSKIP("the system promises any amount of memory");
    // 4 TiB (sparse: no disk is used), with no limit but the memory.
    const QString path = dir.filePath(QStringLiteral("огромный.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The cast comes before the shift because 4 << 40 does not fit an int.
        if (!file.resize(qint64(4) << 40))
            QSKIP("the file system keeps no file of 4 TiB");
    }
    // With the largest possible limit the size check cannot refuse the file, which leaves the
    // allocation as the step that fails.
    const UserFileBytes read = ReadUserFile(path, std::numeric_limits<std::uint64_t>::max());
    QCOMPARE(
        read.error,
        QStringLiteral("Не удалось открыть файл \"%1\": файл слишком велик — для его чтения не "
                       "хватает памяти.")
            .arg(path));
    QVERIFY(read.bytes.isEmpty());
    QFile::remove(path);
}

void tst_UserFile::sizeText_data()
{
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << 0ull << "0 Б";
    QTest::newRow("1023 bytes") << 1023ull << "1023 Б";
    QTest::newRow("1 KiB") << 1024ull << "1 КБ";
    QTest::newRow("1.5 KiB") << 1536ull << "1,5 КБ";
    QTest::newRow("4 MiB") << 4194304ull << "4 МБ";
    // 200000000 / 1048576 = 190.73, written with one decimal and a comma.
    QTest::newRow("200 MB") << 200000000ull << "190,7 МБ";
    // 1048575 / 1024 = 1023.999, which rounds to 1024 КБ, so the unit must be settled after
    // rounding to give 1 МБ.
    QTest::newRow("a byte short of 1 MiB") << 1048575ull << "1 МБ";
    QTest::newRow("1 GiB") << 1073741824ull << "1 ГБ";
}

void tst_UserFile::sizeText()
{
    QFETCH(qulonglong, bytes);
    QFETCH(QString, text);
    QCOMPARE(SizeText(bytes), text);
}

QTEST_MAIN(tst_UserFile)
#include "tst_userfile.moc"
