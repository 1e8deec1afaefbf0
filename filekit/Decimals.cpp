/*
 * Turns a number into text in two steps: the unit picks how many decimals it gets and whether a
 * whole value drops them, then the locale picks the decimal sign. Screen and file text both pass
 * through ShownNumber, so their digits agree and only the locale differs.
 */
#include "Decimals.h"

#include <cmath>

namespace workbook {

NumberForm FormOfUnit(const QString &unit)
{
    if (unit == QStringLiteral("В"))
        return {VoltsDecimals, false};
    if (unit == QStringLiteral("мкс"))
        return {MicrosecondsDecimals, false};
    if (unit == QStringLiteral("Гц") || unit == QStringLiteral("МГц"))
        return {2, true};
    if (unit == QStringLiteral("пкс") || unit == QStringLiteral("пкс/с"))
        return {1, true};
    return {ChromaticityDecimals, true};
}

QString ShownNumber(double value, const QString &unit, const QLocale &locale)
{
    const NumberForm form = FormOfUnit(unit);
    // The bound keeps the cast to qint64 in range. With Гц, 12.0 becomes 12, while 12.5 falls
    // through and gets two decimals.
    if (form.wholeAsIs && value == std::round(value) && std::abs(value) < 1e9)
        return locale.toString(qint64(value));
    const QString text = locale.toString(value, 'f', form.decimals);
    // A small negative rounded to "-0,0000" is a zero.
    const QString zero = locale.toString(0.0, 'f', form.decimals);
    return text == locale.negativeSign() + zero ? zero : text;
}

QLocale ShownLocale() { return QLocale(QLocale::Russian, QLocale::Russia); }

QLocale FileLocale()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    return c;
}

QString FileNumber(double value, const QString &unit)
{
    return ShownNumber(value, unit, FileLocale());
}

} // namespace workbook
