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

    // Adds a record made now and writes it to the session's file (made with the first one).
    // A failure to write raises an Exception and adds nothing.
    const Record &Add(const QString &page, std::vector<Field> settings, std::vector<Field> answer);
    // Deletes a record or brings it back; both can be undone.
    void SetDeleted(int id, bool deleted);
    // Undoes the last addition or deletion made in this session; false when there is none.
    bool Undo();
    bool CanUndo() const { return !undo_.empty(); }
    void SetStudent(const QString &student, const QString &group);

    // Ends the session: its file says so, and the next record starts a new session.
    void Close();
    // Goes on with a session left open (FindOpenSession), appending to its file.
    void Resume(const OpenSession &session);
    // Shows a protocol read from a file; the next change starts a new session file with it,
    // so the file opened stays as it was. Refusals raise an Exception naming the file.
    void Open(const QString &fileName);
    // Writes the whole protocol to `fileName` (through the whole-file writer).
    void SaveAs(const QString &fileName) const;

signals:
    void Changed();
    void Added(int id);

private:
    void ensureFile();
    void append(const QByteArray &line);

    SessionHeader lab_;
    QString folder_;
    Protocol protocol_;
    std::unique_ptr<SessionFile> file_;
    // Ids of records: positive an addition, negative a deletion (of -id).
    std::vector<int> undo_;
};

} // namespace workbook
