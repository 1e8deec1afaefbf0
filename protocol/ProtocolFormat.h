#pragma once

// The protocol's file: JSON lines, one object a line, in the order things happened. The first
// line opens the session (with the format's version and the lab); then come the records, the
// deletions and their undoing, a change of the student's name, and a last line when the session
// is closed. A line is written whole and synced before the next is made, so a file cut off by a
// crash or a power cut loses at most its last line.

#include "Protocol.h"

#include <QByteArray>

namespace workbook {

// The version this program writes and the newest it reads.
constexpr int ProtocolVersion = 1;
// The largest protocol read: some hundred thousand records, ten times what a session makes.
constexpr qint64 ProtocolLimitBytes = 32 * 1024 * 1024;

// The lines, each ending in a newline.
QByteArray SessionLine(const SessionHeader &header);
QByteArray StudentLine(const QString &student, const QString &group);
QByteArray RecordLine(const Record &record);
QByteArray DeleteLine(int id, bool deleted);
QByteArray CloseLine(const QDateTime &time);

// The whole protocol as one file: the session, the records and their deletions, and the
// closing line when it is closed.
QByteArray ProtocolFile(const Protocol &protocol);

// What reading a protocol file gave.
struct ProtocolReading {
    Protocol protocol;
    // Empty when the file was read; otherwise why it was refused (a sentence for the error
    // box, without the file's name), and `protocol` is empty.
    QString problem;
    // The bytes up to the end of the last whole line read: a last line cut off lies beyond.
    qint64 goodBytes = 0;
    bool cutOff = false;
};

// Reads a protocol file of the lab `lab` ("chromabench"); refuses one that is not a protocol,
// of a newer version, of another lab, or with a damaged line before its last.
ProtocolReading ReadProtocol(const QByteArray &bytes, const QString &lab);

} // namespace workbook
