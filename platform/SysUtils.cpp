/*
 * Converts between text and numbers, shortens text for messages and raises the matching
 * exceptions. StrToInt quotes its input through Excerpt, so even a huge field gives a short error.
 */
#include "SysUtils.h"

#include <QLocale>

#include <cstring>
#include <limits>

// message_ is declared before utf8_ and so is filled first; utf8_ keeps the bytes that what()
// points to.
Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString())
{}

int StrToInt(const QString &text)
{
    const auto fail = [&]() -> int {
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Excerpt(text)));
    };
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return fail();
    long long value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return fail();
        value = value * 10 + (c.unicode() - u'0');
        // Tested after each digit, so value cannot overflow however long the text is. 2147483648
        // passes here because with a minus it is the smallest int; without one the range test
        // below refuses it.
        if (value > 2147483648LL)
            return fail();
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return fail();
    return int(value);
}

QString IntToStr(int value) { return QString::number(value); }

QString FloatToStr(double value)
{
    QString text = QString::number(value, 'g', 15);
    const QString point = QLocale::system().decimalPoint();
    if (point != QStringLiteral("."))
        text.replace(u'.', point);
    return text;
}

QString Excerpt(const QString &text, int most)
{
    if (text.size() <= most)
        return text;
    // One place goes to the ellipsis: with most 40, a text of 41 keeps 39.
    qsizetype keep = most - 1;
    // Never half a character beyond the basic plane.
    if (keep > 0 && text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

QString SysErrorMessage(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

void ListIndexError(int index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
