// The writer of whole files: a save that fails (a full disk, a disk mounted read-only, a
// folder that has gone) says why in Russian and leaves the old file as it was.

#include "SysUtils.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using workbook::ReadChosenFile;
using workbook::WriteWholeFile;

namespace {

QByteArray Contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(не открыт)");
}

void Put(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The message of the Exception that `save` raises; empty when it raises none.
template <class F> QString FailureOf(F save)
{
    try {
        save();
    } catch (const Exception &e) {
        return e.Message();
    }
    return {};
}

// A small tmpfs at `folder`, mounted in a mount namespace of this process alone (so nothing
// outlives the suite); false where the system does not let the suite mount.
bool MountSmallDisk(const QString &folder, int kib)
{
    static bool ownNamespace = false;
    if (!ownNamespace) {
        if (::unshare(CLONE_NEWNS) != 0)
            return false;
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return false;
        ownNamespace = true;
    }
    const QByteArray options = "size=" + QByteArray::number(kib) + "k";
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                   options.constData()) == 0;
}

} // namespace

class tst_WholeFile : public QObject
{
    Q_OBJECT
private slots:
    void replacesTheFile();
    void fileSizeLimitKeepsTheOldFile_data();
    void fileSizeLimitKeepsTheOldFile();
    void fullDiskKeepsTheOldFile();
    void readOnlyDiskKeepsTheOldFile();
    void vanishedFolder();
    void readChosenFile();
};

void tst_WholeFile::replacesTheFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("Измерения.csv"));
    Put(name, QByteArray(5000, 'x'));
    WriteWholeFile(name, "R,G,B\n60,0,0\n");
    QCOMPARE(Contents(name), QByteArray("R,G,B\n60,0,0\n"));
    // Nothing else is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Измерения.csv")});
}

void tst_WholeFile::fileSizeLimitKeepsTheOldFile_data()
{
    QTest::addColumn<int>("size");
    // The process may write files of at most 64 KiB (the stand-in for a disk with 64 KiB
    // free): a file just over it, one of a megabyte (written in one call) and of 20 MB.
    QTest::newRow("64 KiB + 1") << 64 * 1024 + 1;
    QTest::newRow("1 MiB") << 1024 * 1024;
    QTest::newRow("20 MiB") << 20 * 1024 * 1024;
}

void tst_WholeFile::fileSizeLimitKeepsTheOldFile()
{
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("Отчёт.pdf"));
    const QByteArray old = "%PDF old report\n";
    Put(name, old);

    // A write past the limit fails with EFBIG instead of ending the process.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 64 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const QString message = FailureOf([&] { WriteWholeFile(name, QByteArray(size, 'n')); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);

    QCOMPARE(message, QStringLiteral("Не удалось сохранить файл \"%1\": файл больше, чем "
                                     "разрешено записывать на этот диск; прежний файл не "
                                     "изменён.")
                          .arg(QDir::toNativeSeparators(name)));
    QCOMPARE(Contents(name), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Отчёт.pdf")});
}

void tst_WholeFile::fullDiskKeepsTheOldFile()
{
    QTemporaryDir dir;
    if (!MountSmallDisk(dir.path(), 128))
        QSKIP("this system does not let the suite mount a small disk");
    const QByteArray where = QFile::encodeName(dir.path());
    const auto unmount = qScopeGuard([&where] { ::umount(where.constData()); });
    const QString name = dir.filePath(QStringLiteral("Измерения.csv"));
    const QByteArray old = "R,G,B\n60,0,0\n";
    Put(name, old);
    // A file as big as the disk cannot be written beside the old one.
    const QString message = FailureOf([&] { WriteWholeFile(name, QByteArray(200 * 1024, '1')); });
    QCOMPARE(message, QStringLiteral("Не удалось сохранить файл \"%1\": на диске не хватает "
                                     "места. Освободите место или сохраните файл на другой "
                                     "диск; прежний файл не изменён.")
                          .arg(QDir::toNativeSeparators(name)));
    QCOMPARE(Contents(name), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Измерения.csv")});
    // A smaller file still fits.
    WriteWholeFile(name, QByteArray(20 * 1024, '2'));
    QCOMPARE(Contents(name), QByteArray(20 * 1024, '2'));
}

void tst_WholeFile::readOnlyDiskKeepsTheOldFile()
{
    QTemporaryDir dir;
    if (!MountSmallDisk(dir.path(), 128))
        QSKIP("this system does not let the suite mount a small disk");
    const QString name = dir.filePath(QStringLiteral("Отчёт.pdf"));
    Put(name, "old");
    const QByteArray where = QFile::encodeName(dir.path());
    const auto unmount = qScopeGuard([&where] { ::umount(where.constData()); });
    QCOMPARE(::mount("tmpfs", where.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const QString message = FailureOf([&] { WriteWholeFile(name, "new"); });
    QCOMPARE(message,
             QStringLiteral("Не удалось сохранить файл \"%1\": диск с папкой «%2» "
                            "доступен только для чтения. Сохраните файл в другую "
                            "папку.")
                 .arg(QDir::toNativeSeparators(name), QDir::toNativeSeparators(dir.path())));
    QCOMPARE(Contents(name), QByteArray("old"));
}

void tst_WholeFile::vanishedFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Флешка"));
    QVERIFY(QDir().mkdir(folder));
    const QString name = QDir(folder).filePath(QStringLiteral("Отчёт.pdf"));
    QVERIFY(QDir(folder).removeRecursively());
    const QString message = FailureOf([&] { WriteWholeFile(name, "new"); });
    QCOMPARE(message, QStringLiteral("Не удалось сохранить файл \"%1\": папка «%2» не найдена "
                                     "(её удалили, переименовали или диск отключён).")
                          .arg(QDir::toNativeSeparators(name), QDir::toNativeSeparators(folder)));
    QVERIFY(!QFileInfo::exists(folder));
}

void tst_WholeFile::readChosenFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("Протокол.jsonl"));
    constexpr qint64 MiB = 1024 * 1024;
    Put(name, QByteArray(MiB, 'a'));
    QCOMPARE(ReadChosenFile(name, MiB), QByteArray(MiB, 'a'));

    const auto reason = [](const QString &fileName, qint64 limit) {
        return FailureOf([&] { ReadChosenFile(fileName, limit); });
    };
    QCOMPARE(reason(name, MiB - 1),
             QStringLiteral("Не удалось открыть файл \"%1\": файл больше 1 МБ — это не файл "
                            "программы.")
                 .arg(QDir::toNativeSeparators(name)));
    const QString missing = dir.filePath(QStringLiteral("нет.jsonl"));
    QCOMPARE(reason(missing, MiB), QStringLiteral("Не удалось открыть файл \"%1\": файл не "
                                                  "найден.")
                                       .arg(QDir::toNativeSeparators(missing)));
    QCOMPARE(reason(dir.path(), MiB), QStringLiteral("Не удалось открыть файл \"%1\": это не "
                                                     "файл.")
                                          .arg(QDir::toNativeSeparators(dir.path())));
}

QTEST_GUILESS_MAIN(tst_WholeFile)
#include "tst_wholefile.moc"
