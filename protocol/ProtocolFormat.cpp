/*
 * Turns a protocol into lines of compact JSON and reads such a file back, containing damage line
 * by line. The writers build one object each and end it through Line, so ReadProtocol can split
 * the bytes at newlines and judge each piece alone. The first line must give the expected format,
 * version and lab, or the whole file is refused. Later lines pass through Sound and then
 * ApplyLine, which replays them onto the protocol being built. Order matters in that replay:
 * record ids must rise, and a deletion must follow its record. SkippedText words the damage for
 * the user.
 */
#include "ProtocolFormat.h"

#include "SysUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace workbook {

namespace {

// Written into the session line and compared by ReadProtocol, so changing it makes files already
// saved unreadable.
const QString FormatName = QStringLiteral("tvlab-protocol");

QByteArray Line(const QJsonObject &object)
{
    // Compact output has no line breaks and JSON escapes a newline inside a string, so the one
    // added here is the only one and marks the end of the object.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// The reader parses times with the same Qt::ISODateWithMs; the two must change together, or a
// record's time comes back invalid and its line counts as damaged.
QString TimeText(const QDateTime &time) { return time.toString(Qt::ISODateWithMs); }

QJsonObject ScreenObject(const ScreenInfo &s)
{
    return {{QStringLiteral("name"), s.name},
            {QStringLiteral("width"), s.size.width()},
            {QStringLiteral("height"), s.size.height()},
            {QStringLiteral("refreshHz"), s.refreshHz}};
}

// Whether a line's values are within what the programs write: texts up to ProtocolTextLimit,
// numbers finite, lists up to ProtocolFieldLimit. A line is checked whole before it is read.
bool Sound(const QJsonValue &value, int depth = 0)
{
    // The line is depth 0, its settings list 1, a field in that list 2 and the field's value 3, so
    // a written record fits with a level to spare. Deeper nesting fails here, which also bounds
    // the recursion.
    if (depth > 4)
        return false;
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString().size() <= ProtocolTextLimit;
    case QJsonValue::Double:
        return std::isfinite(value.toDouble());
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        return array.size() <= ProtocolFieldLimit &&
               std::all_of(array.begin(), array.end(),
                           [depth](const QJsonValue &v) { return Sound(v, depth + 1); });
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        return object.size() <= ProtocolFieldLimit &&
               std::all_of(object.begin(), object.end(),
                           [depth](const QJsonValue &v) { return Sound(v, depth + 1); });
    }
    default:
        // Booleans and null pass, and so does Undefined, which is what a missing key gives.
        // Whether a key was needed is decided where it is read.
        return true;
    }
}

// A value of the session line, or empty where it is not sound.
QString TextOf(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    // A value of another type, or a missing key, is sound but still gives an empty text, as
    // toString converts strings alone.
    return Sound(v) ? v.toString() : QString();
}

ScreenInfo ScreenOf(const QJsonObject &o)
{
    const auto number = [&o](const QString &key) {
        const QJsonValue v = o.value(key);
        return Sound(v) ? v.toDouble() : 0.0;
    };
    // The sizes are clamped as doubles before the cast, since converting a double outside the
    // range of int is undefined. A width of -5 becomes 0 and one of 1e12 becomes 1000000.
    return {TextOf(o, QStringLiteral("name")),
            QSize(int(std::clamp(number(QStringLiteral("width")), 0.0, 1e6)),
                  int(std::clamp(number(QStringLiteral("height")), 0.0, 1e6))),
            number(QStringLiteral("refreshHz"))};
}

QJsonArray FieldArray(const std::vector<Field> &fields)
{
    QJsonArray out;
    for (const Field &f : fields) {
        QJsonObject o{{QStringLiteral("name"), f.name},
                      {QStringLiteral("value"), QJsonValue::fromVariant(f.value)}};
        // An empty unit is left out of the line; ReadFields gets the same empty text back from the
        // missing key.
        if (!f.unit.isEmpty())
            o.insert(QStringLiteral("unit"), f.unit);
        out.append(o);
    }
    return out;
}

// The fields of a record's line; false when the line does not hold them as written.
bool ReadFields(const QJsonValue &value, std::vector<Field> &fields)
{
    if (!value.isArray())
        return false;
    for (const QJsonValue &v : value.toArray()) {
        // Anything but an object becomes an empty one here, whose missing name fails the check
        // below. On failure the fields already pushed stay in `fields`, so the caller must drop
        // them, as ApplyLine does with its whole record.
        const QJsonObject o = v.toObject();
        const QJsonValue name = o.value(QStringLiteral("name"));
        const QJsonValue field = o.value(QStringLiteral("value"));
        if (!name.isString() || !(field.isDouble() || field.isString() || field.isBool()))
            return false;
        fields.push_back(
            {name.toString(), field.toVariant(), o.value(QStringLiteral("unit")).toString()});
    }
    return true;
}

// Read also covers lines that change nothing, such as those of an unknown kind; Damaged makes
// ReadProtocol skip the line or treat it as cut off.
enum class LineResult { Read, Damaged };

// A line's record id; 0 (no record's) unless a whole number from 1.
int IdOf(const QJsonObject &o)
{
    const double id = o.value(QStringLiteral("id")).toDouble();
    // The upper bound keeps the cast within int. An id of 12 gives 12, while 2.5, -3, a text or a
    // missing id all give 0.
    return id >= 1 && id <= 1e9 && id == std::floor(id) ? int(id) : 0;
}

// Replays one line, already checked by Sound, onto what the earlier lines built. A Damaged result
// leaves the protocol as it was.
LineResult ApplyLine(const QJsonObject &o, Protocol &protocol)
{
    const QString kind = o.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("record")) {
        Record r;
        r.id = IdOf(o);
        r.time =
            QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
        r.page = o.value(QStringLiteral("page")).toString();
        // After record 7, another 7 or a 5 is damage while a 9 is accepted, so gaps left by
        // skipped lines do no harm. The record is filled as a local and moved in only after all
        // these checks, so a half-read one is never kept.
        if (r.id <= 0 || (!protocol.records.empty() && r.id <= protocol.records.back().id) ||
            !r.time.isValid() || r.page.isEmpty() ||
            !ReadFields(o.value(QStringLiteral("settings")), r.settings) ||
            !ReadFields(o.value(QStringLiteral("answer")), r.answer))
            return LineResult::Damaged;
        protocol.records.push_back(std::move(r));
    } else if (kind == QLatin1String("delete") || kind == QLatin1String("restore")) {
        Record *r = protocol.Find(IdOf(o));
        // A record whose own line was damaged was never added, so a later deletion of it is
        // reported as damaged too.
        if (!r)
            return LineResult::Damaged;
        // The flag is set from the kind and not toggled, so a repeated deletion changes nothing.
        r->deleted = kind == QLatin1String("delete");
    } else if (kind == QLatin1String("student")) {
        // These replace the names from the session line; with several such lines the last one
        // wins.
        protocol.header.student = o.value(QStringLiteral("student")).toString();
        protocol.header.group = o.value(QStringLiteral("group")).toString();
    } else if (kind == QLatin1String("close")) {
        protocol.closed = true;
    } else if (kind != QLatin1String("session")) {
        // A kind of line this version does not know, within its own version: a later
        // program's addition that this one can pass over.
    }
    return LineResult::Read;
}

} // namespace

QByteArray SessionLine(const SessionHeader &h)
{
    return Line({{QStringLiteral("kind"), QStringLiteral("session")},
                 {QStringLiteral("format"), FormatName},
                 {QStringLiteral("version"), ProtocolVersion},
                 {QStringLiteral("lab"), h.lab},
                 {QStringLiteral("labTitle"), h.labTitle},
                 {QStringLiteral("program"), h.program},
                 {QStringLiteral("programVersion"), h.version},
                 {QStringLiteral("student"), h.student},
                 {QStringLiteral("group"), h.group},
                 {QStringLiteral("started"), TimeText(h.started)},
                 {QStringLiteral("tv"), ScreenObject(h.tv)},
                 {QStringLiteral("monitor"), ScreenObject(h.monitor)}});
}

QByteArray StudentLine(const QString &student, const QString &group)
{
    return Line({{QStringLiteral("kind"), QStringLiteral("student")},
                 {QStringLiteral("student"), student},
                 {QStringLiteral("group"), group}});
}

QByteArray RecordLine(const Record &r)
{
    return Line({{QStringLiteral("kind"), QStringLiteral("record")},
                 {QStringLiteral("id"), r.id},
                 {QStringLiteral("time"), TimeText(r.time)},
                 {QStringLiteral("page"), r.page},
                 {QStringLiteral("settings"), FieldArray(r.settings)},
                 {QStringLiteral("answer"), FieldArray(r.answer)}});
}

// A deletion is a further line, and the record's own line stays as written. Reading back a delete
// and then a restore of record 4 leaves it not deleted.
QByteArray DeleteLine(int id, bool deleted)
{
    return Line(
        {{QStringLiteral("kind"), deleted ? QStringLiteral("delete") : QStringLiteral("restore")},
         {QStringLiteral("id"), id}});
}

QByteArray CloseLine(const QDateTime &time)
{
    return Line({{QStringLiteral("kind"), QStringLiteral("close")},
                 {QStringLiteral("time"), TimeText(time)}});
}

QByteArray ProtocolFile(const Protocol &protocol)
{
    QByteArray out = SessionLine(protocol.header);
    for (const Record &r : protocol.records)
        out += RecordLine(r);
    // Deletions follow all the records because ApplyLine must find the record first. With records
    // 1, 2 and 3 and the second deleted, the file is the session, three records, then the deletion
    // of 2.
    for (const Record &r : protocol.records)
        if (r.deleted)
            out += DeleteLine(r.id, true);
    if (protocol.closed)
        out += CloseLine(QDateTime::currentDateTime());
    return out;
}

ProtocolReading ReadProtocol(const QByteArray &bytes, const QString &lab)
{
    ProtocolReading out;
    // Clearing the result first drops everything gathered so far, so a refusal carries its problem
    // and nothing else.
    const auto refuse = [&out](const QString &problem) {
        out = {};
        out.problem = problem;
        return out;
    };
    const QString notOurs = QStringLiteral("это не файл протокола лабораторной работы.");
    qsizetype at = 0;
    int number = 0;
    while (at < bytes.size()) {
        // For "ab\ncd" the first pass finds the newline at 2 and goes on from 3; the second finds
        // none, so `whole` is false, the text is "cd" and `next` is the size, 5, which ends the
        // loop.
        const qsizetype end = bytes.indexOf('\n', at);
        const bool whole = end >= 0;
        const QByteArray text = bytes.mid(at, (whole ? end : bytes.size()) - at);
        const qsizetype next = whole ? end + 1 : bytes.size();
        ++number;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
        const bool parsed = error.error == QJsonParseError::NoError && doc.isObject();
        const QJsonObject o = doc.object();
        if (number == 1) {
            // The session line decides whether the file is one of ours at all.
            if (!parsed || o.value(QStringLiteral("format")).toString() != FormatName)
                return refuse(notOurs);
            // A missing or non-numeric version gives 0 and is refused below as not a protocol.
            const int version = o.value(QStringLiteral("version")).toInt();
            if (version > ProtocolVersion)
                return refuse(QStringLiteral("протокол записан более новой версией программы "
                                             "(формат %1, эта версия читает формат %2). "
                                             "Откройте его в новой версии.")
                                  .arg(version)
                                  .arg(ProtocolVersion));
            if (version < 1)
                return refuse(notOurs);
            // The lab is compared before the line is checked by Sound, so the title quoted here
            // goes through TextOf: one over the limit is shown as empty.
            if (o.value(QStringLiteral("lab")).toString() != lab)
                return refuse(QStringLiteral("это протокол другой лабораторной работы («%1»); "
                                             "откройте его в её программе.")
                                  .arg(Excerpt(TextOf(o, QStringLiteral("labTitle")))));
            // Ours: a bad value in it costs that value, not the session.
            if (!Sound(o))
                out.skipped.push_back(number);
            // Each value is checked on its own through TextOf and ScreenOf, so an overlong student
            // name comes back empty while the rest of the header is kept.
            SessionHeader &h = out.protocol.header;
            h.lab = lab;
            h.labTitle = TextOf(o, QStringLiteral("labTitle"));
            h.program = TextOf(o, QStringLiteral("program"));
            h.version = TextOf(o, QStringLiteral("programVersion"));
            h.student = TextOf(o, QStringLiteral("student"));
            h.group = TextOf(o, QStringLiteral("group"));
            h.started =
                QDateTime::fromString(TextOf(o, QStringLiteral("started")), Qt::ISODateWithMs);
            h.tv = ScreenOf(o.value(QStringLiteral("tv")).toObject());
            h.monitor = ScreenOf(o.value(QStringLiteral("monitor")).toObject());
        } else if (!parsed || !Sound(o) || ApplyLine(o, out.protocol) == LineResult::Damaged) {
            // A crash cuts off the line it was writing, the last, before its newline: that
            // one goes (the session's file is cut back to the line before when it goes on).
            // Any other damaged line is passed over where it is.
            if (!whole) {
                // Returning before goodBytes moves leaves it at the end of the previous line:
                // after 300 bytes of whole lines and a 40-byte fragment it is 300. The fragment is
                // told by cutOff and not listed in `skipped`.
                out.cutOff = true;
                return out;
            }
            out.skipped.push_back(number);
        }
        at = next;
        // This moves past damaged whole lines too, and past a last line that lacks its newline but
        // was read.
        out.goodBytes = next;
    }
    // Empty input never enters the loop, so its missing session line is caught here.
    if (number == 0)
        return refuse(notOurs);
    return out;
}

QString SkippedText(const ProtocolReading &reading)
{
    QStringList parts;
    if (!reading.skipped.empty()) {
        // A file damaged all through is named by its first lines and a count.
        constexpr std::size_t named = 10;
        QStringList numbers;
        for (std::size_t i = 0; i < reading.skipped.size() && i < named; ++i)
            numbers << QString::number(reading.skipped[i]);
        QString list = numbers.join(QStringLiteral(", "));
        if (reading.skipped.size() > named)
            list += QStringLiteral(" и ещё %1").arg(reading.skipped.size() - named);
        parts << (reading.skipped.size() == 1
                      ? QStringLiteral("Строка %1 повреждена и пропущена.").arg(list)
                      : QStringLiteral("Строки %1 повреждены и пропущены.").arg(list));
    }
    // Both sentences can apply to one file, the cut-off one coming second.
    if (reading.cutOff)
        parts << QStringLiteral("Последняя запись не была дописана (программа прервалась) и "
                                "пропущена.");
    return parts.join(QLatin1Char(' '));
}

} // namespace workbook
