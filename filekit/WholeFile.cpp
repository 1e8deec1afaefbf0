#include "WholeFile.h"

#include "SysUtils.h"
#include "UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace workbook {

namespace {

[[noreturn]] void FailToSave(const QString &fileName, const QString &reason)
{
    throw Exception(QStringLiteral("Не удалось сохранить файл \"%1\": %2")
                        .arg(QDir::toNativeSeparators(fileName), reason));
}

// Why QSaveFile could not start the new file beside the old one: Qt says it in English only,
// so the folder and the file are looked at again.
QString OpenFailureReason(const QString &fileName, int systemError)
{
    const QFileInfo file(fileName);
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir())
        return WriteFailureReason(ENOENT, folder);
    if (QStorageInfo(folder).isReadOnly())
        return WriteFailureReason(EROFS, folder);
    if (file.exists() && !file.isWritable())
        return QStringLiteral("файл защищён от записи.");
    if (file.isDir())
        return QStringLiteral("под этим именем уже есть папка.");
    return WriteFailureReason(systemError ? systemError : EACCES, folder);
}

} // namespace

QString WriteFailureReason(int systemError, const QString &folder)
{
    const QString where = QDir::toNativeSeparators(folder);
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("на диске не хватает места. Освободите место или сохраните файл "
                              "на другой диск; прежний файл не изменён.");
    case EFBIG:
        return QStringLiteral("файл больше, чем разрешено записывать на этот диск; прежний "
                              "файл не изменён.");
    case EROFS:
        return QStringLiteral("диск с папкой «%1» доступен только для чтения. Сохраните файл "
                              "в другую папку.")
            .arg(where);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("папка «%1» не найдена (её удалили, переименовали или диск "
                              "отключён).")
            .arg(where);
    case EACCES:
    case EPERM:
        if (QStorageInfo(folder).isReadOnly())
            return WriteFailureReason(EROFS, folder);
        return QStringLiteral("нет прав на запись в папку «%1». Сохраните файл в другую "
                              "папку, например в «Документы».")
            .arg(where);
    case EIO:
        return QStringLiteral("ошибка ввода-вывода: диск неисправен или отключён; прежний "
                              "файл не изменён.");
    default:
        return QStringLiteral("ошибка записи (код системы %1); прежний файл не изменён.")
            .arg(systemError);
    }
}

QByteArray ReadChosenFile(const QString &fileName, qint64 maxBytes)
{
    UserFileBytes read = ReadUserFile(fileName, std::uint64_t(std::max<qint64>(maxBytes, 0)));
    if (!read.error.isEmpty())
        throw Exception(read.error);
    return std::move(read.bytes);
}

void WriteWholeFile(const QString &fileName, const QByteArray &bytes)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    QSaveFile file(fileName);
    // Unbuffered: the bytes go to the system as they are written below, so a full disk shows
    // at once, with its error number, not in a flush hidden inside commit().
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        FailToSave(fileName, OpenFailureReason(fileName, errno));
    // A file left unfinished is removed with `file`, and the old one stays.
    if (const int error = WriteAll(file.handle(), bytes))
        FailToSave(fileName, WriteFailureReason(error, folder));
    // A file system that allocates late (or over the network) may report the full disk only
    // when the data reach it.
    if (::fsync(file.handle()) != 0 && errno != EINVAL)
        FailToSave(fileName, WriteFailureReason(errno, folder));
    if (!file.commit())
        FailToSave(fileName, QFileInfo(folder).isDir()
                                 ? QStringLiteral("не удалось заменить прежний файл новым; "
                                                  "прежний файл не изменён.")
                                 : WriteFailureReason(ENOENT, folder));
}

int WriteAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        at += written;
        left -= written;
    }
    return 0;
}

} // namespace workbook
