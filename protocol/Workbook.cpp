#include "Workbook.h"

#include "SysUtils.h"
#include "WholeFile.h"

#include <QDir>

namespace workbook {

Workbook::Workbook(SessionHeader lab, QString folder, QObject *parent)
    : QObject(parent), lab_(std::move(lab)), folder_(std::move(folder))
{
    protocol_.header = lab_;
}

Workbook::~Workbook() = default;

QString Workbook::FileName() const { return file_ ? file_->FileName() : QString(); }

void Workbook::ensureFile()
{
    if (file_)
        return;
    const bool fresh = protocol_.records.empty();
    if (fresh) {
        protocol_.header.started = QDateTime::currentDateTime();
        if (DescribeEquipment)
            DescribeEquipment(protocol_.header);
    }
    auto file = SessionFile::Create(folder_, protocol_.header);
    // A protocol opened from a file goes on in a file of its own, whole.
    if (!fresh) {
        Protocol open = protocol_;
        open.closed = false;
        file->Append(ProtocolFile(open).mid(SessionLine(open.header).size()));
    }
    file_ = std::move(file);
}

void Workbook::append(const QByteArray &line)
{
    ensureFile();
    file_->Append(line);
}

const Record &Workbook::Add(const QString &page, std::vector<Field> settings,
                            std::vector<Field> answer)
{
    Record r;
    r.id = protocol_.NextId();
    r.time = QDateTime::currentDateTime();
    r.page = page;
    r.settings = std::move(settings);
    r.answer = std::move(answer);
    append(RecordLine(r));
    protocol_.records.push_back(std::move(r));
    undo_.push_back(protocol_.records.back().id);
    emit Added(protocol_.records.back().id);
    emit Changed();
    return protocol_.records.back();
}

void Workbook::SetDeleted(int id, bool deleted)
{
    Record *r = protocol_.Find(id);
    if (!r || r->deleted == deleted)
        return;
    append(DeleteLine(id, deleted));
    r->deleted = deleted;
    undo_.push_back(deleted ? -id : id);
    emit Changed();
}

bool Workbook::Undo()
{
    if (undo_.empty())
        return false;
    const int last = undo_.back();
    Record *r = protocol_.Find(std::abs(last));
    // Undoing an addition deletes the record; undoing a deletion brings it back.
    const bool deleted = last > 0;
    if (r && r->deleted != deleted) {
        append(DeleteLine(r->id, deleted));
        r->deleted = deleted;
    }
    undo_.pop_back();
    emit Changed();
    return true;
}

void Workbook::SetStudent(const QString &student, const QString &group)
{
    if (protocol_.header.student == student && protocol_.header.group == group)
        return;
    protocol_.header.student = student;
    protocol_.header.group = group;
    // Before the first record the name goes into the session's first line.
    if (file_)
        file_->Append(StudentLine(student, group));
    emit Changed();
}

void Workbook::Close()
{
    if (file_)
        file_->Append(CloseLine(QDateTime::currentDateTime()));
    file_.reset();
    const QString student = protocol_.header.student, group = protocol_.header.group;
    protocol_ = {};
    protocol_.header = lab_;
    // The same student goes on at the same PC.
    protocol_.header.student = student;
    protocol_.header.group = group;
    undo_.clear();
    emit Changed();
}

void Workbook::Resume(const OpenSession &session)
{
    file_.reset();
    file_ = SessionFile::Resume(session.fileName, session.reading);
    protocol_ = session.reading.protocol;
    undo_.clear();
    emit Changed();
}

void Workbook::Open(const QString &fileName)
{
    const ProtocolReading reading =
        ReadProtocol(ReadChosenFile(fileName, ProtocolLimitBytes), lab_.lab);
    if (!reading.problem.isEmpty())
        throw Exception(QStringLiteral("Протокол \"%1\" не открыт: %2")
                            .arg(QDir::toNativeSeparators(fileName), reading.problem));
    Close();
    protocol_ = reading.protocol;
    protocol_.closed = false;
    emit Changed();
}

void Workbook::SaveAs(const QString &fileName) const
{
    Protocol saved = protocol_;
    saved.closed = true;
    WriteWholeFile(fileName, ProtocolFile(saved));
}

} // namespace workbook
