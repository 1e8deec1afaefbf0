/*
 * Opens a file the user names, checks it and reads it whole, wording failures in Russian. The
 * RegularFile constructor leaves either an open descriptor or a failure code; ReadUserFile turns
 * the code into a message or reads through the descriptor, which the destructor closes on return.
 * SizeText words the limit in the message for an oversized file.
 */
#include "UserFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::RegularFile(const QByteArray &nativePath, std::uint64_t largest)
{
    // Without blocking: opening a pipe for reading waits for its writer.
    fd_ = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        failure_ = CannotOpen;
        error_ = errno;
        return;
    }
    struct stat info;
    // Asked of the open descriptor, not of the name, so the kind and size belong to the very file
    // that gets read, even if the name is replaced meanwhile.
    if (::fstat(fd_, &info) != 0) {
        failure_ = CannotOpen;
        error_ = errno;
    } else if (S_ISDIR(info.st_mode)) {
        // Opening a folder read-only succeeds, so no errno tells of it; EISDIR is put in by hand
        // for OpenFailure to word.
        failure_ = CannotOpen;
        error_ = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        failure_ = NotRegular;
    } else {
        size_ = std::uint64_t(info.st_size);
        if (size_ > largest)
            failure_ = TooLarge;
    }
    if (failure_ != None) {
        ::close(fd_);
        // The destructor closes any descriptor that is not negative; without this it would close
        // the same number a second time.
        fd_ = -1;
    }
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QString SizeText(std::uint64_t bytes)
{
    static const char *const units[] = {"Б", "КБ", "МБ", "ГБ", "ТБ"};
    double value = double(bytes);
    int unit = 0;
    // To a tenth of the unit: a value that rounds up to 1024 is one of the next.
    while (unit < 4 && std::round(value * 10) >= 1024 * 10) {
        // 1536 gives 1,5 КБ. 1048575 first divides to about 1023,999, whose tenths round to 10240,
        // so it is divided once more and reads 1 МБ.
        value /= 1024;
        ++unit;
    }
    QLocale russian(QLocale::Russian, QLocale::Russia);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    QString number = russian.toString(value, 'f', unit == 0 ? 0 : 1);
    if (number.endsWith(QStringLiteral(",0")))
        number.chop(2);
    return number + QLatin1Char(' ') + QString::fromUtf8(units[unit]);
}

namespace {

QString OpenFailure(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("файл не найден.");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на чтение файла.");
    case EISDIR:
        return QStringLiteral("это не файл.");
    default:
        return QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.');
    }
}

} // namespace

UserFileBytes ReadUserFile(const QString &fileName, std::uint64_t largest)
{
    UserFileBytes out;
    // Drops whatever was already read, so an error never comes with part of a file.
    const auto fail = [&](const QString &reason) {
        out.bytes.clear();
        out.error = QStringLiteral("Не удалось открыть файл \"%1\": %2")
                        .arg(QDir::toNativeSeparators(fileName), reason);
        return out;
    };
    const RegularFile file(QFile::encodeName(fileName), largest);
    switch (file.failure()) {
    case RegularFile::None:
        break;
    case RegularFile::CannotOpen:
        return fail(OpenFailure(file.error()));
    case RegularFile::NotRegular:
        return fail(QStringLiteral("это не файл, а устройство или канал."));
    case RegularFile::TooLarge:
        return fail(
            QStringLiteral("файл больше %1 — это не файл программы.").arg(SizeText(largest)));
    }
    const QString noMemory =
        QStringLiteral("файл слишком велик — для его чтения не хватает памяти.");
    try {
        out.bytes = QByteArray(qsizetype(file.size()), Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        return fail(noMemory);
    }
    if (out.bytes.size() != qsizetype(file.size()))
        return fail(noMemory);
    // The size the file had when it was opened: one that grows meanwhile is
    // read no further, one that shrinks is read to its end.
    qsizetype got = 0;
    // One read may bring fewer bytes than asked, so the next goes on from `got`.
    while (got < out.bytes.size()) {
        const ssize_t n =
            ::read(file.fd(), out.bytes.data() + got, std::size_t(out.bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(QStringLiteral("ошибка чтения с диска."));
        if (n == 0)
            break;
        got += n;
    }
    // Cuts off the uninitialised tail: a file of 100 bytes that shrank to 60 gives 60.
    out.bytes.truncate(got);
    return out;
}
