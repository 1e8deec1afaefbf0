/*
 * Turns records into CSV text in UTF-8, a heading line followed by one line per record. The
 * headings and the lines walk the same column list, so each line has as many fields as the
 * heading; no records leave just the heading line.
 */
#include "RecordsCsv.h"

#include "Decimals.h"
#include "RecordsModel.h"

#include <QStringList>

namespace workbook {

// Quotes only where a separator, quote or line break requires it: a"b becomes "a""b".
QString CsvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

// Bool is tested before the numeric path, where it would turn into 1 or 0. A missing value gives
// an empty field.
QString FileValue(const QVariant &value, const QString &unit)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("да") : QStringLiteral("нет");
    if (value.typeId() == QMetaType::QString || !value.isValid())
        return value.toString();
    return FileNumber(value.toDouble(), unit);
}

} // namespace

QByteArray RecordsCsv(std::span<const Record *const> records)
{
    const std::vector<FieldColumn> columns = FieldColumns(records);
    QStringList head{QStringLiteral("№"), QStringLiteral("Время")};
    for (const FieldColumn &c : columns)
        head << CsvField(c.Heading());
    QStringList lines{head.join(QLatin1Char(','))};
    for (const Record *r : records) {
        QStringList line{QString::number(r->id),
                         r->time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
        for (const FieldColumn &c : columns)
            line << CsvField(FileValue(r->Value(c.name), c.unit));
        lines << line.join(QLatin1Char(','));
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

} // namespace workbook
