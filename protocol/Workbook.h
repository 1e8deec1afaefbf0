#pragma once

// The protocol of the running session: what the student records (F5) is added here, goes to
// the session's file at once, and can be deleted and the deletion undone. The window, the
// sheets and the report read it; it tells them of every change.

#include "Protocol.h"
#include "SessionFile.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace workbook {

class Workbook : public QObject
{
    Q_OBJECT
public:
    // `lab` fills the header's lab, its title, program and version; `folder` is where the
    // session files go (the protocols folder; a test's own folder in tests).
    Workbook(SessionHeader lab, QString folder, QObject *parent = nullptr);
    ~Workbook() override;

    const Protocol &Current() const { return protocol_; }
    // The session's file; empty until the first record makes it.
    QString FileName() const;
    const QString &Folder() const { return folder_; }

    // Fills in the equipment (the TV's and the monitor's screens) when a session starts.
    std::function<void(SessionHeader &)> DescribeEquipment;
    // Asked when the session's file cannot be written, with why (sentences for a message box):
    // the folder to go on in (MoveTo), or empty to keep the records in memory for now. Asked
    // again while the folder chosen fails too. Unset, the failure raises an Exception.
    std::function<QString(const QString &problem)> ChooseFolder;

    // Adds a record made now and writes it to the session's file (made with the first one).
    // A record that cannot be written is kept all the same (see ChooseFolder).
    const Record &Add(const QString &page, std::vector<Field> settings, std::vector<Field> answer);
    // Deletes a record or brings it back; both can be undone.
    void SetDeleted(int id, bool deleted);
    // Undoes the last addition or deletion made in this session; false when there is none.
    bool Undo();
    // Whether the session's file holds all of it.
    bool Written() const { return !unwritten_ && pending_.isEmpty(); }
    // Goes on in `folder`: a session file made there holds the session with every record so
    // far, and the file it leaves is closed. A failure raises an Exception and changes nothing.
    void MoveTo(const QString &folder);
    bool CanUndo() const { return !undo_.empty(); }
    void SetStudent(const QString &student, const QString &group);

    // Ends the session: its file says so, and the next record starts a new session. A session
    // that cannot be written raises an Exception and stays.
    void Close();
    // The program ends now (a termination signal): the session's file gets what it can of the
    // lines not yet in it and its closing line. Nothing raises and nothing is asked.
    void CloseAtEnd();
    // Goes on with a session left open (FindOpenSession), appending to its file.
    void Resume(const OpenSession &session);
    // Shows a protocol read from a file; the next change starts a new session file with it,
    // so the file opened stays as it was. Refusals raise an Exception naming the file. Returns
    // what was passed over (SkippedText), empty when every line was read.
    QString Open(const QString &fileName);
    // Writes the whole protocol to `fileName` (through the whole-file writer).
    void SaveAs(const QString &fileName) const;

signals:
    void Changed();
    void Added(int id);

private:
    // Writes a change already made: appended to the session's file, made with the whole
    // session when there is none. A failure keeps it for later and asks ChooseFolder.
    void save(const QByteArray &line);
    // Brings the file up to the session; a failure raises an Exception.
    void flush();
    std::unique_ptr<SessionFile> wholeFile(const QString &folder) const;

    SessionHeader lab_;
    QString folder_;
    Protocol protocol_;
    std::unique_ptr<SessionFile> file_;
    // Lines made that the file does not hold yet; with no file, whether the session has
    // changes that no file holds (it is written whole once there is one).
    QByteArray pending_;
    bool unwritten_ = false;
    // Ids of records: positive an addition, negative a deletion (of -id).
    std::vector<int> undo_;
};

// Closes `book`'s session when the program ends: through the event loop (the main window
// closed) or by a termination signal (the desktop session ends, `kill`, Ctrl+C).
void CloseWhenProgramEnds(Workbook *book);

} // namespace workbook
