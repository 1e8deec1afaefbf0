#include "Workbook.h"

#include "Application.h"
#include "SysUtils.h"
#include "TerminationSignals.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDir>

namespace workbook {

Workbook::Workbook(SessionHeader lab, QString folder, QObject *parent)
    : QObject(parent), lab_(std::move(lab)), folder_(std::move(folder))
{
    protocol_.header = lab_;
}

Workbook::~Workbook() = default;

QString Workbook::FileName() const { return file_ ? file_->FileName() : QString(); }

namespace {

// A text as long as the reader takes: what is written always reads back (a cell typed full of
// text, a name pasted twice over).
QString Bounded(const QString &text) { return text.left(ProtocolTextLimit); }

void BoundTexts(std::vector<Field> &fields)
{
    for (Field &f : fields) {
        f.name = Bounded(f.name);
        f.unit = Bounded(f.unit);
        if (f.value.typeId() == QMetaType::QString)
            f.value = Bounded(f.value.toString());
    }
}

} // namespace

std::unique_ptr<SessionFile> Workbook::wholeFile(const QString &folder) const
{
    auto file = SessionFile::Create(folder, protocol_.header);
    // A protocol opened from a file, or kept while no file could be written, goes on in a file
    // of its own, whole.
    if (!protocol_.records.empty()) {
        Protocol open = protocol_;
        open.closed = false;
        file->Append(ProtocolFile(open).mid(SessionLine(open.header).size()));
    }
    return file;
}

void Workbook::flush()
{
    if (!file_ && unwritten_) {
        file_ = wholeFile(folder_);
        unwritten_ = false;
        pending_.clear();
    } else if (file_ && !pending_.isEmpty()) {
        file_->Append(pending_);
        pending_.clear();
    }
}

void Workbook::save(const QByteArray &line)
{
    if (file_)
        pending_ += line;
    else
        unwritten_ = true;
    try {
        flush();
    } catch (const Exception &e) {
        if (!ChooseFolder)
            throw;
        QString problem = e.Message();
        for (;;) {
            const QString folder = ChooseFolder(
                problem + QStringLiteral("\n\nЗаписи протокола (%1) хранятся в памяти программы, "
                                         "пока она открыта. Выберите другую папку, и протокол "
                                         "продолжится там со всеми записями.")
                              .arg(protocol_.records.size()));
            if (folder.isEmpty())
                return;
            try {
                MoveTo(folder);
                return;
            } catch (const Exception &again) {
                problem = again.Message();
            }
        }
    }
}

void Workbook::MoveTo(const QString &folder)
{
    std::unique_ptr<SessionFile> moved = wholeFile(folder);
    // The file left behind is closed where it can be: the session goes on in the new one, and
    // the old must not be offered back as one a crash left open.
    if (file_)
        file_->AppendIfCan(pending_ + CloseLine(QDateTime::currentDateTime()));
    file_ = std::move(moved);
    folder_ = folder;
    pending_.clear();
    unwritten_ = false;
}

const Record &Workbook::Add(const QString &page, std::vector<Field> settings,
                            std::vector<Field> answer)
{
    // A new session's header is made with its first record.
    if (protocol_.records.empty() && !file_) {
        protocol_.header.started = QDateTime::currentDateTime();
        if (DescribeEquipment)
            DescribeEquipment(protocol_.header);
    }
    Record r;
    r.id = protocol_.NextId();
    r.time = QDateTime::currentDateTime();
    r.page = page;
    r.settings = std::move(settings);
    r.answer = std::move(answer);
    BoundTexts(r.settings);
    BoundTexts(r.answer);
    const QByteArray line = RecordLine(r);
    protocol_.records.push_back(std::move(r));
    const int id = protocol_.records.back().id;
    undo_.push_back(id);
    emit Added(id);
    emit Changed();
    save(line);
    return *protocol_.Find(id);
}

void Workbook::SetDeleted(int id, bool deleted)
{
    Record *r = protocol_.Find(id);
    if (!r || r->deleted == deleted)
        return;
    r->deleted = deleted;
    undo_.push_back(deleted ? -id : id);
    emit Changed();
    save(DeleteLine(id, deleted));
}

bool Workbook::Undo()
{
    if (undo_.empty())
        return false;
    const int last = undo_.back();
    Record *r = protocol_.Find(std::abs(last));
    // Undoing an addition deletes the record; undoing a deletion brings it back.
    const bool deleted = last > 0;
    const bool change = r && r->deleted != deleted;
    if (change)
        r->deleted = deleted;
    undo_.pop_back();
    emit Changed();
    if (change)
        save(DeleteLine(r->id, deleted));
    return true;
}

void Workbook::SetStudent(const QString &typedStudent, const QString &typedGroup)
{
    const QString student = Bounded(typedStudent), group = Bounded(typedGroup);
    if (protocol_.header.student == student && protocol_.header.group == group)
        return;
    protocol_.header.student = student;
    protocol_.header.group = group;
    emit Changed();
    // Before the first record the name goes into the session's first line.
    if (file_)
        save(StudentLine(student, group));
}

void Workbook::Close()
{
    flush();
    if (file_)
        file_->Append(CloseLine(QDateTime::currentDateTime()));
    file_.reset();
    pending_.clear();
    unwritten_ = false;
    const QString student = protocol_.header.student, group = protocol_.header.group;
    protocol_ = {};
    protocol_.header = lab_;
    // The same student goes on at the same PC.
    protocol_.header.student = student;
    protocol_.header.group = group;
    undo_.clear();
    emit Changed();
}

void Workbook::CloseAtEnd()
{
    if (file_ && file_->AppendIfCan(pending_))
        file_->AppendIfCan(CloseLine(QDateTime::currentDateTime()));
    file_.reset();
    pending_.clear();
}

void Workbook::Resume(const OpenSession &session)
{
    file_ = SessionFile::Resume(session.fileName, session.reading, session.held);
    pending_.clear();
    unwritten_ = false;
    protocol_ = session.reading.protocol;
    undo_.clear();
    emit Changed();
}

QString Workbook::Open(const QString &fileName)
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
    return SkippedText(reading);
}

void Workbook::SaveAs(const QString &fileName) const
{
    Protocol saved = protocol_;
    saved.closed = true;
    WriteWholeFile(fileName, ProtocolFile(saved));
}

void CloseWhenProgramEnds(Workbook *book)
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, book,
                     [book] { Application()->Dispatch([book] { book->Close(); }); });
    // The desktop session ending sends a signal, not a quit: the session is closed all the
    // same, or the next start would offer it back as one a crash left open.
    AtTerminationSignal(book, [book] { book->CloseAtEnd(); });
}

} // namespace workbook
