#pragma once

// The protocol's file: JSON lines, one object a line, in the order things happened. The first
// line opens the session (with the format's version and the lab); then come the records, the
// deletions and their undoing, a change of the student's name, and a last line when the session
// is closed. A line is written whole and synced before the next is made, so a file cut off by a
// crash or a power cut loses at most its last line. A line damaged later (a disk's fault, an
// editor) costs that line alone: the reader passes over it and names it.

#include "Protocol.h"

#include <QByteArray>

namespace workbook {

// The version this program writes and the newest it reads.
constexpr int ProtocolVersion = 1;
// The largest protocol read: some hundred thousand records, ten times what a session makes.
constexpr qint64 ProtocolLimitBytes = 32 * 1024 * 1024;
// The longest text a line may hold in a value, and the most fields a record may have. The
// programs write names, pages, units and choices of some tens of characters and records of a
// few tens of fields; a line over either is damaged, read no further (a text of megabytes would
// hold up every window that shows it).
constexpr int ProtocolTextLimit = 1000;
constexpr int ProtocolFieldLimit = 200;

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
    // The bytes up to the end of the last whole line: a last line cut off by a crash (no
    // newline, not sound) lies beyond, and only it.
    qint64 goodBytes = 0;
    bool cutOff = false;
    // The numbers (from 1) of the whole lines passed over as damaged: not JSON, a value out of
    // bounds (a text over ProtocolTextLimit, a number not finite), a record's id not after the
    // one before, a deletion of no record. A damaged session line leaves its bad values empty.
    std::vector<int> skipped;
};

// Reads a protocol file of the lab `lab` ("chromabench"), every sound line of it; refuses one
// that is not a protocol (no session line), of a newer version or of another lab.
ProtocolReading ReadProtocol(const QByteArray &bytes, const QString &lab);

// What the reading passed over, a sentence for the user: "Строки 41, 57 повреждены и
// пропущены." (one line: "Строка 41 повреждена и пропущена."); the last record cut off by a
// crash is told too. Empty when every line was read.
QString SkippedText(const ProtocolReading &reading);

} // namespace workbook
