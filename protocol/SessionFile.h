#pragma once

// The session's file in the protocols folder: each line is appended and synced to the disk the
// moment it is made, so that a crash or a power cut loses at most the line being written.
// The program writing a session file holds it (an exclusive lock on the open file, which the
// system lets go however the program ends): a second copy of the lab started meanwhile never
// offers, continues or closes it, and starts a session of its own.

#include "ProtocolFormat.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace workbook {

// The folder of protocols: "Протоколы" in the user's documents folder.
QString DefaultProtocolFolder();

// A session file held by this program: open for appending, locked against other copies.
class HeldFile
{
public:
    explicit HeldFile(int fd) : fd_(fd) {}
    ~HeldFile();
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    // The open file, now the caller's to close; -1 once taken.
    int Take() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Holds the session file `fileName` for appending; empty when another program holds it or it
// cannot be opened for writing.
std::shared_ptr<HeldFile> HoldSessionFile(const QString &fileName);

class SessionFile
{
public:
    // Starts a new session file in `folder` (made if missing), named for the lab and the time
    // the session started, with its session line. A failure raises an Exception.
    static std::unique_ptr<SessionFile> Create(const QString &folder, const SessionHeader &header);
    // Goes on with a session read from `fileName`: a last line cut off is cut away first. It
    // goes on through `held` (HoldSessionFile), or holds the file now; a file another program
    // holds raises an Exception, as does a failure.
    static std::unique_ptr<SessionFile> Resume(const QString &fileName,
                                               const ProtocolReading &reading,
                                               const std::shared_ptr<HeldFile> &held = {});
    ~SessionFile();
    SessionFile(const SessionFile &) = delete;
    SessionFile &operator=(const SessionFile &) = delete;

    // Appends a line and syncs it to the disk. A failure raises an Exception and takes back
    // whatever part of the line reached the file, so the lines after it stay readable.
    void Append(const QByteArray &line);
    // The same where nothing can be said of a failure (the program is ending): false when the
    // line did not go, and nothing of it is in the file.
    bool AppendIfCan(const QByteArray &line);
    const QString &FileName() const { return fileName_; }

private:
    SessionFile(QString fileName, int fd, qint64 size);
    // 0, or the system's error number with nothing of the line left in the file.
    int append(const QByteArray &line);
    QString fileName_;
    int fd_ = -1;
    qint64 size_ = 0;
};

// A session of `lab` in `folder` with records that was not closed and that no running program
// holds (the program ended without closing it), the newest of them, with its file's name. The
// file is held from the moment it is found until `held` goes or the session is resumed.
struct OpenSession {
    QString fileName;
    ProtocolReading reading;
    std::shared_ptr<HeldFile> held;
};
std::optional<OpenSession> FindOpenSession(const QString &folder, const QString &lab);

} // namespace workbook
