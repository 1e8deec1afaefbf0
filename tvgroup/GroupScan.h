#pragma once

// Reading a group's folder: every protocol file in it and its sub-folders, one at a time, so
// that what is held at once is the one file being read and the rows made so far. Each file is
// read as its lab reads it (its damaged lines passed over and named); a file that is no
// protocol of either lab is set aside with why.

#include "GroupRows.h"

#include <QStringList>

#include <atomic>
#include <functional>

namespace tvgroup {

// The protocol files (*.jsonl) in `folder` and its sub-folders, by path.
QStringList ProtocolFiles(const QString &folder);

// The PC a protocol was made on: the host its session line names, else what its place tells:
// the sub-folder it lies in (the files gathered a folder per PC), else its file's name.
QString PcOf(const QByteArray &bytes, const QString &relativePath);

// A file read as a protocol of the lab its session line names.
struct FileReading {
    workbook::ProtocolReading reading;
    QString pc;
};
FileReading ReadProtocolFile(const QByteArray &bytes, const QString &relativePath);

struct GroupScan {
    std::vector<GroupRow> rows;
    // The files set aside: "путь: причина".
    QStringList refused;
    bool cancelled = false;
};

// Reads every protocol under `folder`. `progress` (when set) is told after each file how many
// are done of how many; a set `cancel` ends the scan after the file being read.
GroupScan ScanGroup(const QString &folder,
                    const std::function<void(int done, int total)> &progress = {},
                    const std::atomic_bool *cancel = nullptr);

} // namespace tvgroup
