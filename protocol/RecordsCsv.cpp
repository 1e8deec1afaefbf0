/*
 * Builds the CSV text in memory: the columns are gathered over the whole span first, then each
 * record is asked for its value under every column's name, which keeps the fields of all lines
 * under their headings.
 */
#include "RecordsCsv.h"

#include "Decimals.h"
#include "RecordsModel.h"

#include <QStringList>

namespace workbook {

QString CsvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, so the outer ones stay single: 5"
    // screen, left becomes "5"" screen, left".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray RecordsCsv(std::span<const Record *const> records)
{
    const std::vector<FieldColumn> columns = FieldColumns(records);
    QStringList head{QStringLiteral("№"), QStringLiteral("Время")};
    for (const FieldColumn &c : columns)
        head << CsvField(c.Heading());
    QStringList lines{head.join(QLatin1Char(','))};
    const QLocale file = FileLocale();
    for (const Record *r : records) {
        QStringList line{QString::number(r->id),
                         r->time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
        for (const FieldColumn &c : columns)
            line << CsvField(ShownValue(r->Value(c.name), c.unit, file));
        lines << line.join(QLatin1Char(','));
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

} // namespace workbook
