/*
 * Builds the summary as UTF-8 CSV text and supplies the headings that the table model shows too. A
 * heading and its value are matched only by position: six head columns, the sheets, the results,
 * then four texts. A column added to the headings must be added at the same place in the row loop
 * and in GroupModel.
 */
#include "GroupCsv.h"

#include "Decimals.h"
#include "RecordsCsv.h"

#include <QStringList>

namespace tvgroup {

QStringList SummaryHeadings()
{
    QStringList headings{QStringLiteral("Студент"), QStringLiteral("Группа"),
                         QStringLiteral("Работа"),  QStringLiteral("Дата"),
                         QStringLiteral("ПК"),      QStringLiteral("Файл")};
    for (const SheetColumn &sheet : SheetColumns())
        headings << QStringLiteral("%1: записей").arg(sheet.title);
    for (const ResultColumn &result : ResultColumns())
        headings << result.title;
    headings << QStringLiteral("Пороги 50 Гц по сериям") << QStringLiteral("Точки (x; y)")
             << QStringLiteral("Замечания") << QStringLiteral("Оценка");
    return headings;
}

QByteArray GroupCsv(std::span<const GroupRow> rows)
{
    QStringList head;
    for (const QString &heading : SummaryHeadings())
        head << workbook::CsvField(heading);
    QStringList lines{head.join(QLatin1Char(','))};
    for (const GroupRow &row : rows) {
        QStringList line{row.student,      row.group,
                         LabName(row.lab), row.started.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                         row.pc,           row.file};
        for (const std::optional<int> &records : row.sheetRecords)
            line << SheetText(records);
        // A missing result still takes an empty field, so that later values stay under their
        // headings.
        for (const std::optional<double> &result : row.results)
            line << (result ? workbook::FileNumber(*result, {}) : QString());
        line << row.runThresholds << row.points << FlagsText(row) << row.mark;
        for (QString &field : line)
            field = workbook::CsvField(field);
        lines << line.join(QLatin1Char(','));
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

} // namespace tvgroup
