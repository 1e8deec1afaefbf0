/*
 * Moves whole byte arrays to and from disk, turning a failed open, write or commit into an
 * Exception.
 */
#include "ProcessingFiles.h"

#include "SysUtils.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

[[noreturn]] void Fail(const QString &what, const QString &fileName, const QString &reason)
{
    // One two-argument call fills both places, so a %2 within the path is not replaced by the
    // reason.
    throw Exception(what.arg(QDir::toNativeSeparators(fileName), reason));
}

} // namespace

void WriteWholeFile(const QString &fileName, const QByteArray &bytes)
{
    const QString what = QStringLiteral("Не удалось сохранить файл \"%1\": %2");
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        Fail(what, fileName, file.errorString());
    if (file.write(bytes) != bytes.size())
        Fail(what, fileName, file.errorString());
    // Until commit the bytes sit in a temporary file; a throw above drops it and keeps the old
    // target.
    if (!file.commit())
        Fail(what, fileName, file.errorString());
}

QByteArray ReadWholeFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("Не удалось открыть файл \"%1\": %2"), fileName, file.errorString());
    return file.readAll();
}
