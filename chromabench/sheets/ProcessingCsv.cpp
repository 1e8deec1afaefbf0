/*
 * Turns the sheet's columns into CSV text and back. Writing runs each column through MeasurementOf
 * and ProcessColour, collects the measurements for one FitLuminance call, and puts the slopes and
 * shares after the colours. Reading takes only the typed cells from each colour line, checks the
 * shape of the rest and stops at the first line it cannot accept. Both directions depend on the
 * same header and summary names, so a change to one of those strings makes files saved earlier
 * unreadable.
 */
#include "ProcessingCsv.h"

#include "SysUtils.h"

#include <QLocale>
#include <QStringDecoder>
#include <QStringList>

namespace processing {

namespace {

const QString Header =
    QStringLiteral("R,G,B,нижний уровень В,верхний уровень В,уровень яркости В,ER-Y В,EB-Y В,"
                   "амплитуда цветности расчётная В,амплитуда цветности измеренная В");
const QString SlopeNames[3] = {QStringLiteral("наклон по R В/ед."),
                               QStringLiteral("наклон по G В/ед."),
                               QStringLiteral("наклон по B В/ед.")};
const QString ShareNames[3] = {QStringLiteral("cR"), QStringLiteral("cG"), QStringLiteral("cB")};

// QString::number writes a point whatever the user's locale; a decimal comma would split the value
// into two fields. A missing value becomes an empty field, so the later fields keep their places.
QString Number(const std::optional<double> &v)
{
    return v ? QString::number(*v, 'g', 10) : QString();
}

bool IsSummary(const QString &name)
{
    for (int ch = 0; ch < 3; ++ch)
        if (name == SlopeNames[ch] || name == ShareNames[ch])
            return true;
    return false;
}

} // namespace

// Every column gets its line, even an empty one: its nine commas are not a blank line to
// ReadSheetCsv, so the column keeps its position.
QByteArray SheetCsv(const std::vector<SheetColumn> &columns)
{
    QStringList lines{Header};
    std::vector<ColourMeasurement> measured;
    for (const SheetColumn &column : columns) {
        const ColourMeasurement m = MeasurementOf(column);
        const ColourResults r = ProcessColour(m);
        measured.push_back(m);
        lines << QStringList{Number(m.rgb[0]),
                             Number(m.rgb[1]),
                             Number(m.rgb[2]),
                             Number(m.lower),
                             Number(m.upper),
                             Number(r.luminance),
                             Number(r.redDifference),
                             Number(r.blueDifference),
                             Number(r.computedAmplitude),
                             Number(r.measuredAmplitude)}
                     .join(QLatin1Char(','));
    }
    const LuminanceFit fit = FitLuminance(measured);
    for (std::size_t ch = 0; ch < 3; ++ch)
        lines << SlopeNames[ch] + QLatin1Char(',') + Number(fit.slopes[ch]);
    for (std::size_t ch = 0; ch < 3; ++ch)
        lines << ShareNames[ch] + QLatin1Char(',') + Number(fit.shares[ch]);
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

SheetReading ReadSheetCsv(const QByteArray &csv)
{
    SheetReading out;
    // Drops the columns read so far, so a caller gets a whole sheet or none, never the part before
    // the bad line.
    const auto fail = [&out](int line, const QString &problem) {
        out.columns.clear();
        out.badLine = line;
        out.problem = problem;
        return out;
    };
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(csv);
    if (utf8.hasError())
        return fail(1, QStringLiteral("файл не в кодировке UTF-8"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The trim takes off the carriage return of a CRLF file, and a leading byte order mark is
    // removed, since the header is compared exactly.
    const QString first =
        lines.isEmpty() ? QString() : lines.front().trimmed().remove(QChar(0xFEFF));
    // Tested before the header, which such a file would fail too, to give the more useful message.
    if (first.contains(QLatin1Char(';')) && !first.contains(QLatin1Char(',')))
        return fail(1, QStringLiteral("поля разделены точкой с запятой; программа читает "
                                      "таблицы, какие сама сохраняет: поля через запятую, "
                                      "числа с точкой"));
    if (first != Header)
        return fail(1, QStringLiteral("нет строки заголовка «%1»").arg(Header));
    bool summary = false;
    for (int i = 1; i < lines.size(); ++i) {
        const int number = i + 1;
        const QString line = lines[i].trimmed();
        // Blank lines (an editor's at the end, say) carry nothing.
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        if (IsSummary(fields.front())) {
            // The summary is computed again; its numbers are not read.
            if (fields.size() != 2)
                return fail(number, QStringLiteral("ожидаются название и одно число"));
            summary = true;
            continue;
        }
        if (summary)
            return fail(number, QStringLiteral("строка цвета после итоговых строк"));
        // split keeps empty parts, so a colour with missing values still has ten fields.
        if (fields.size() != 10)
            return fail(
                number,
                QStringLiteral("ожидается 10 полей через запятую, а их %1").arg(fields.size()));
        SheetColumn column;
        for (int row = 0; row < TypedRows; ++row) {
            // The first fields stand in the order of the sheet's typed rows, so the field index
            // serves as the row index. The text must be empty or a number in the C locale,
            // whatever the user's separator, and must also pass ReadCell, as a typed cell does.
            // When both tests fail, the message says that it is not a number.
            const QString field = fields[row].trimmed();
            bool ok = field.isEmpty();
            if (!ok)
                QLocale::c().toDouble(field, &ok);
            const CellReading reading = ReadCell(field, row);
            if (!ok || !reading.problem.isEmpty())
                return fail(number,
                            QStringLiteral("поле %1: %2")
                                .arg(row + 1)
                                .arg(ok ? reading.reason
                                        : QStringLiteral("«%1» — не число").arg(Excerpt(field))));
            // Shown with the user's decimal separator, as typed cells are.
            column[std::size_t(row)] =
                reading.value ? QLocale().toString(*reading.value, 'g', 10) : QString();
        }
        out.columns.push_back(column);
    }
    return out;
}

} // namespace processing
