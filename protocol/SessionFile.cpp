#include "SessionFile.h"

#include "SysUtils.h"
#include "UserFile.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace workbook {

namespace {

[[noreturn]] void FailToWrite(const QString &fileName, int systemError)
{
    throw Exception(QStringLiteral("Не удалось записать протокол в файл \"%1\": %2")
                        .arg(QDir::toNativeSeparators(fileName),
                             WriteFailureReason(systemError, QFileInfo(fileName).absolutePath())));
}

// Writes `bytes` at the end of the file and syncs them; 0 or the system's error number.
int AppendSynced(int fd, const QByteArray &bytes)
{
    if (const int error = WriteAll(fd, bytes))
        return error;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Takes the lock of a session file open as `fd`: false when another program holds it. A file
// system without locks (some network folders) holds nothing, as before there were locks.
bool Lock(int fd)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return false;
        if (errno != EINTR)
            return true;
    }
    return true;
}

// How many session files of the folder are looked at for one left open: the newest.
constexpr int SessionsLookedAt = 20;

} // namespace

QString DefaultProtocolFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Протоколы"));
}

HeldFile::~HeldFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::shared_ptr<HeldFile> HoldSessionFile(const QString &fileName)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return {};
    auto held = std::make_shared<HeldFile>(fd);
    return Lock(fd) ? held : nullptr;
}

SessionFile::SessionFile(QString fileName, int fd, qint64 size)
    : fileName_(std::move(fileName)), fd_(fd), size_(size)
{}

SessionFile::~SessionFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::unique_ptr<SessionFile> SessionFile::Create(const QString &folder, const SessionHeader &header)
{
    if (!QDir().mkpath(folder))
        FailToWrite(QDir(folder).filePath(QStringLiteral("…")), errno ? errno : EACCES);
    const QString stem = QStringLiteral("%1 %2").arg(
        header.lab, header.started.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
    for (int n = 1;; ++n) {
        const QString name =
            QDir(folder).filePath(n == 1 ? stem + QStringLiteral(".jsonl")
                                         : QStringLiteral("%1 (%2).jsonl").arg(stem).arg(n));
        const int fd = ::open(QFile::encodeName(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            FailToWrite(name, errno);
        // Held before its first line, so that no other copy ever sees it open and free.
        Lock(fd);
        std::unique_ptr<SessionFile> file(new SessionFile(name, fd, 0));
        file->Append(SessionLine(header));
        return file;
    }
}

std::unique_ptr<SessionFile> SessionFile::Resume(const QString &fileName,
                                                 const ProtocolReading &reading,
                                                 const std::shared_ptr<HeldFile> &held)
{
    int fd = held ? held->Take() : -1;
    if (fd < 0) {
        fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0)
            FailToWrite(fileName, errno);
        if (!Lock(fd)) {
            ::close(fd);
            throw Exception(QStringLiteral("Протокол \"%1\" ведёт другая запущенная копия "
                                           "программы; продолжить его здесь нельзя.")
                                .arg(QDir::toNativeSeparators(fileName)));
        }
    }
    std::unique_ptr<SessionFile> file(new SessionFile(fileName, fd, reading.goodBytes));
    // The line a crash cut off goes; a last line whole but for its newline gets it.
    if (::ftruncate(fd, reading.goodBytes) != 0)
        FailToWrite(fileName, errno);
    QFile check(fileName);
    if (reading.goodBytes > 0 && check.open(QIODevice::ReadOnly) &&
        check.seek(reading.goodBytes - 1) && check.read(1) != "\n")
        file->Append("\n");
    return file;
}

void SessionFile::Append(const QByteArray &line)
{
    if (const int error = append(line))
        FailToWrite(fileName_, error);
}

bool SessionFile::AppendIfCan(const QByteArray &line) { return append(line) == 0; }

int SessionFile::append(const QByteArray &line)
{
    if (const int error = AppendSynced(fd_, line)) {
        // Part of the line may be on the disk: it goes, or the next line would join it.
        if (::ftruncate(fd_, size_) == 0)
            ::fsync(fd_);
        return error;
    }
    size_ += line.size();
    return 0;
}

std::optional<OpenSession> FindOpenSession(const QString &folder, const QString &lab)
{
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.jsonl")}, QDir::Files, QDir::Time);
    for (int i = 0; i < files.size() && i < SessionsLookedAt; ++i) {
        const QFileInfo &info = files[i];
        // Held before it is read: a session another copy of the lab is writing is not ours to
        // offer, and once read none can take this one away.
        std::shared_ptr<HeldFile> held = HoldSessionFile(info.filePath());
        if (!held)
            continue;
        const UserFileBytes read = ReadUserFile(info.filePath(), ProtocolLimitBytes);
        if (!read.error.isEmpty())
            continue;
        ProtocolReading reading = ReadProtocol(read.bytes, lab);
        if (reading.problem.isEmpty() && !reading.protocol.closed &&
            !reading.protocol.records.empty())
            return OpenSession{info.filePath(), std::move(reading), std::move(held)};
    }
    return std::nullopt;
}

} // namespace workbook
