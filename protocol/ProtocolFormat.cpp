#include "ProtocolFormat.h"

#include "SysUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace workbook {

namespace {

const QString FormatName = QStringLiteral("tvlab-protocol");

QByteArray Line(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

QString TimeText(const QDateTime &time) { return time.toString(Qt::ISODateWithMs); }

QJsonObject ScreenObject(const ScreenInfo &s)
{
    return {{QStringLiteral("name"), s.name},
            {QStringLiteral("width"), s.size.width()},
            {QStringLiteral("height"), s.size.height()},
            {QStringLiteral("refreshHz"), s.refreshHz}};
}

ScreenInfo ScreenOf(const QJsonObject &o)
{
    return {
        o.value(QStringLiteral("name")).toString(),
        QSize(o.value(QStringLiteral("width")).toInt(), o.value(QStringLiteral("height")).toInt()),
        o.value(QStringLiteral("refreshHz")).toDouble()};
}

QJsonArray FieldArray(const std::vector<Field> &fields)
{
    QJsonArray out;
    for (const Field &f : fields) {
        QJsonObject o{{QStringLiteral("name"), f.name},
                      {QStringLiteral("value"), QJsonValue::fromVariant(f.value)}};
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

enum class LineResult { Read, Damaged };

LineResult ApplyLine(const QJsonObject &o, Protocol &protocol)
{
    const QString kind = o.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("record")) {
        Record r;
        r.id = o.value(QStringLiteral("id")).toInt();
        r.time =
            QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
        r.page = o.value(QStringLiteral("page")).toString();
        if (r.id <= 0 || (!protocol.records.empty() && r.id <= protocol.records.back().id) ||
            !r.time.isValid() || r.page.isEmpty() ||
            !ReadFields(o.value(QStringLiteral("settings")), r.settings) ||
            !ReadFields(o.value(QStringLiteral("answer")), r.answer))
            return LineResult::Damaged;
        protocol.records.push_back(std::move(r));
    } else if (kind == QLatin1String("delete") || kind == QLatin1String("restore")) {
        Record *r = protocol.Find(o.value(QStringLiteral("id")).toInt());
        if (!r)
            return LineResult::Damaged;
        r->deleted = kind == QLatin1String("delete");
    } else if (kind == QLatin1String("student")) {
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
    const auto refuse = [&out](const QString &problem) {
        out.protocol = {};
        out.problem = problem;
        out.goodBytes = 0;
        return out;
    };
    const QString notOurs = QStringLiteral("это не файл протокола лабораторной работы.");
    qsizetype at = 0;
    int number = 0;
    while (at < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', at);
        const bool whole = end >= 0;
        const QByteArray text = bytes.mid(at, (whole ? end : bytes.size()) - at);
        const qsizetype next = whole ? end + 1 : bytes.size();
        ++number;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
        const bool last = next >= bytes.size();
        const bool parsed = error.error == QJsonParseError::NoError && doc.isObject();
        if (number == 1) {
            // The session line decides whether the file is one of ours at all.
            const QJsonObject o = doc.object();
            if (!parsed || o.value(QStringLiteral("format")).toString() != FormatName)
                return refuse(notOurs);
            const int version = o.value(QStringLiteral("version")).toInt();
            if (version > ProtocolVersion)
                return refuse(QStringLiteral("протокол записан более новой версией программы "
                                             "(формат %1, эта версия читает формат %2). "
                                             "Откройте его в новой версии.")
                                  .arg(version)
                                  .arg(ProtocolVersion));
            if (version < 1)
                return refuse(notOurs);
            if (o.value(QStringLiteral("lab")).toString() != lab)
                return refuse(QStringLiteral("это протокол другой лабораторной работы («%1»); "
                                             "откройте его в её программе.")
                                  .arg(Excerpt(o.value(QStringLiteral("labTitle")).toString())));
            SessionHeader &h = out.protocol.header;
            h.lab = lab;
            h.labTitle = o.value(QStringLiteral("labTitle")).toString();
            h.program = o.value(QStringLiteral("program")).toString();
            h.version = o.value(QStringLiteral("programVersion")).toString();
            h.student = o.value(QStringLiteral("student")).toString();
            h.group = o.value(QStringLiteral("group")).toString();
            h.started = QDateTime::fromString(o.value(QStringLiteral("started")).toString(),
                                              Qt::ISODateWithMs);
            h.tv = ScreenOf(o.value(QStringLiteral("tv")).toObject());
            h.monitor = ScreenOf(o.value(QStringLiteral("monitor")).toObject());
        } else if (!parsed || ApplyLine(doc.object(), out.protocol) == LineResult::Damaged) {
            // Only the last line can have been cut off by a crash while it was written; a
            // damaged line before it is not a cut but a damaged file.
            if (!last)
                return refuse(QStringLiteral("строка %1 повреждена.").arg(number));
            out.cutOff = true;
            return out;
        }
        at = next;
        out.goodBytes = next;
    }
    if (number == 0)
        return refuse(notOurs);
    return out;
}

} // namespace workbook
