#pragma once

// The session's file in the protocols folder: each line is appended and synced to the disk the
// moment it is made, so that a crash or a power cut loses at most the line being written.

#include "ProtocolFormat.h"

#include <QString>

#include <memory>
#include <optional>

namespace workbook {

// The folder of protocols: "Протоколы" in the user's documents folder.
QString DefaultProtocolFolder();

class SessionFile
{
public:
    // Starts a new session file in `folder` (made if missing), named for the lab and the time
    // the session started, with its session line. A failure raises an Exception.
    static std::unique_ptr<SessionFile> Create(const QString &folder, const SessionHeader &header);
    // Goes on with a session read from `fileName`: a last line cut off is cut away first.
    static std::unique_ptr<SessionFile> Resume(const QString &fileName,
                                               const ProtocolReading &reading);
    ~SessionFile();
    SessionFile(const SessionFile &) = delete;
    SessionFile &operator=(const SessionFile &) = delete;

    // Appends a line and syncs it to the disk. A failure raises an Exception and takes back
    // whatever part of the line reached the file, so the lines after it stay readable.
    void Append(const QByteArray &line);
    const QString &FileName() const { return fileName_; }

private:
    SessionFile(QString fileName, int fd, qint64 size);
    QString fileName_;
    int fd_ = -1;
    qint64 size_ = 0;
};

// A session of `lab` in `folder` with records that was not closed (the program ended without
// closing it), the newest of them, with its file's name.
struct OpenSession {
    QString fileName;
    ProtocolReading reading;
};
std::optional<OpenSession> FindOpenSession(const QString &folder, const QString &lab);

} // namespace workbook
