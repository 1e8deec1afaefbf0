#pragma once

// Whole files the programs write (a table, a report, a trace, a saved protocol): the new
// contents replace the file all at once or not at all. Every write, the flush and the sync to
// the disk are checked before the new file takes the old one's place, so a full disk, a
// folder that cannot be written or one that has gone leaves the old file as it was.

#include <QByteArray>
#include <QString>

namespace workbook {

// Replaces `fileName` with `bytes`; a failure raises an Exception naming the file and saying
// why in the user's words ("на диске не хватает места", "папка … не найдена").
void WriteWholeFile(const QString &fileName, const QByteArray &bytes);

// Reads a file the user chose, whole, through the shared reader (ReadUserFile): a file that is
// not a regular file (a pipe, a device), cannot be read or is over `maxBytes` is refused before
// a byte is read, and raises an Exception naming the file.
QByteArray ReadChosenFile(const QString &fileName, qint64 maxBytes);

// Why a file could not be made or written, from the system's error number (errno) and the
// folder it was to go into: a sentence for the error box.
QString WriteFailureReason(int systemError, const QString &folder);

// Writes all of `bytes` to the open descriptor, going on after a write cut short or broken
// by a signal; 0 or the system's error number.
int WriteAll(int fd, const QByteArray &bytes);

} // namespace workbook
