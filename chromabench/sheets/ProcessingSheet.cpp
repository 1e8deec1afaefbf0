/*
 * Turns the typed texts of the sheet into checked numbers and supplies the starting colours.
 * ReadCell judges one cell by its row, and MeasurementOf applies it to a whole column, keeping the
 * numbers and dropping the reasons. A rejected cell therefore reaches the processing exactly as an
 * empty one does.
 */
#include "ProcessingSheet.h"

#include "SysUtils.h"

#include <QLocale>

#include <cmath>

namespace processing {

namespace {

const QString Ignored = QStringLiteral("ячейка не учитывается в расчёте.");

QString Shown(double v) { return QLocale().toString(v, 'g', 6); }

} // namespace

QString OverColours(int colours)
{
    // Russian takes the singular after 1, 21 or 101 but not after 11 or 111, hence the second
    // test; 0 and 12 take the plural.
    const bool one = colours % 10 == 1 && colours % 100 != 11;
    return QStringLiteral("по %1 %2")
        .arg(colours)
        .arg(one ? QStringLiteral("цвету") : QStringLiteral("цветам"));
}

namespace {

CellReading Unusable(const QString &reason)
{
    return {std::nullopt, reason + QStringLiteral(": ") + Ignored, reason};
}

} // namespace

CellReading ReadCell(const QString &text, int row)
{
    const QString trimmed = text.trimmed();
    // An empty or blank cell is no error: it has neither a number nor a problem.
    if (trimmed.isEmpty())
        return {};
    // After the replacements the C locale reads the text the same way under any user locale:
    // "0,35" becomes 0.35, while "1,234.5" becomes "1.234.5" and is refused.
    QString c = trimmed;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    c.replace(QChar(0x2212), QLatin1Char('-')); // the typographic minus
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    if (!ok || !std::isfinite(v))
        return Unusable(QStringLiteral("«%1» — не число").arg(Excerpt(trimmed)));
    // Both limits are themselves allowed, and fractions such as 12.5 pass.
    if (row <= RowB && (v < 0 || v > FullScale))
        return Unusable(QStringLiteral("%1 — вне диапазона 0…255").arg(Shown(v)));
    if (row >= RowLower && (v < -0.5 || v > 1.5))
        return Unusable(QStringLiteral("%1 В — уровень вне −0,5…1,5 В (уровни вводятся в "
                                       "вольтах над уровнем гашения)")
                            .arg(Shown(v)));
    return {v, QString(), QString()};
}

ColourMeasurement MeasurementOf(const SheetColumn &column)
{
    ColourMeasurement m;
    // The channel number doubles as the row number, since R, G and B are rows 0 to 2.
    for (int ch = 0; ch < 3; ++ch)
        m.rgb[std::size_t(ch)] = ReadCell(column[std::size_t(ch)], ch).value;
    m.lower = ReadCell(column[RowLower], RowLower).value;
    m.upper = ReadCell(column[RowUpper], RowUpper).value;
    return m;
}

std::vector<SheetColumn> TestColours()
{
    std::vector<SheetColumn> columns;
    for (int ch = 0; ch < 3; ++ch)
        for (int value : {60, 120, 180, 240}) {
            // The fifth column, for example, is "0", "60", "0" with both level texts left empty.
            SheetColumn c;
            for (int k = 0; k < 3; ++k)
                c[std::size_t(k)] = QString::number(k == ch ? value : 0);
            columns.push_back(c);
        }
    return columns;
}

} // namespace processing
