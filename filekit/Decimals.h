#pragma once

// How many decimals a quantity is written with: the same wherever it shows (the scope's
// read-out, a page's note after F5, the protocol's table) and in the files. On the screen a
// number is in Russian (a decimal comma); in a file always with a point.

#include <QLocale>
#include <QString>

namespace workbook {

// A level of the signal, to 0.1 mV: the luminance sheet's measurements are read to that.
inline constexpr int VoltsDecimals = 4;
// A time on the line, to 10 ns.
inline constexpr int MicrosecondsDecimals = 2;
// A chromaticity coordinate (Xc, Yc), as the diagram's page shows it.
inline constexpr int ChromaticityDecimals = 3;

// How a quantity of a unit is written: `decimals` after the point; a whole value with none
// when `wholeAsIs` (a setting such as 12 Гц or 25 пкс), else always with them (a measured level
// is 0,7000 В, not 0,7 В).
struct NumberForm {
    int decimals = 3;
    bool wholeAsIs = true;
};

// The form of a field's value by its unit ("В", "мкс", "Гц", "МГц", "пкс", "пкс/с"); a number
// without a unit (Xc, a count) has the chromaticity's decimals when it is not whole.
NumberForm FormOfUnit(const QString &unit);

// The locale of every number and date the screens and the reports show: Russian, whatever the
// system's locale is (under LANG=C a report would mix "18 Dec 2026" and decimal points into
// Russian sentences).
QLocale ShownLocale();
// `value` as the screens show it, in `locale`.
QString ShownNumber(double value, const QString &unit, const QLocale &locale = ShownLocale());
// The locale numbers are written to files in: a point, no group separators.
QLocale FileLocale();
// `value` as the files hold it (ShownNumber in FileLocale).
QString FileNumber(double value, const QString &unit);

} // namespace workbook
