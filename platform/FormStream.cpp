/*
 * Turns typed values into a run of tagged bytes and back. TWriter only ever appends to its buffer,
 * while TReader moves one position forward through its data, so values must be read in the order
 * they were written. Both sides share DefineProperty: the writer puts out a name and its value,
 * the reader runs only the read side whose name was set by BeginDefined. A failed read throws
 * EReadError and does not move the position back.
 */
#include "FormStream.h"

#include <limits>

namespace {

bool IsLatin1(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

} // namespace

// ---- TWriter ----------------------------------------------------------------

void TWriter::WriteValue(TValueType value) { data_.append(char(value)); }

void TWriter::WriteUInt32(std::uint32_t value)
{
    // Shifting fixes the byte order whatever the machine's own: 0x12345678 goes out as 78 56 34
    // 12.
    const char bytes[4] = {char(value & 0xFF), char((value >> 8) & 0xFF),
                           char((value >> 16) & 0xFF), char((value >> 24) & 0xFF)};
    WriteBytes(bytes, 4);
}

void TWriter::WriteInteger(std::int32_t value)
{
    // The narrowest range is tried first: 127 takes two bytes with its tag, 128 takes three (03 80
    // 00), and 40000 takes five.
    if (value >= std::numeric_limits<std::int8_t>::min() &&
        value <= std::numeric_limits<std::int8_t>::max()) {
        WriteValue(vaInt8);
        data_.append(char(std::int8_t(value)));
    } else if (value >= std::numeric_limits<std::int16_t>::min() &&
               value <= std::numeric_limits<std::int16_t>::max()) {
        WriteValue(vaInt16);
        const auto v = std::uint16_t(std::int16_t(value));
        const char bytes[2] = {char(v & 0xFF), char(v >> 8)};
        WriteBytes(bytes, 2);
    } else {
        WriteValue(vaInt32);
        WriteUInt32(std::uint32_t(value));
    }
}

void TWriter::WriteShortString(const QByteArray &bytes)
{
    // One byte holds the length, so callers must keep the text within 255 bytes; a longer size
    // would wrap round.
    data_.append(char(std::uint8_t(bytes.size())));
    data_.append(bytes);
}

void TWriter::WriteString(const QString &value)
{
    // Latin-1 takes one byte a character, so the character count is also the byte count that must
    // fit the length byte.
    if (IsLatin1(value) && value.size() <= 255) {
        WriteValue(vaString);
        WriteShortString(value.toLatin1());
    } else {
        const QByteArray utf8 = value.toUtf8();
        WriteValue(vaUTF8String);
        // The length counts bytes, not characters: one Cyrillic letter counts as 2.
        WriteUInt32(std::uint32_t(utf8.size()));
        data_.append(utf8);
    }
}

void TWriter::WriteIdent(const QString &value)
{
    WriteValue(vaIdent);
    WriteShortString(value.toLatin1().left(255));
}

void TWriter::WriteSet(const QStringList &names)
{
    WriteValue(vaSet);
    for (const QString &name : names)
        WriteShortString(name.toLatin1().left(255));
    // The empty string is a lone zero byte that ends the set, so an empty name among the others
    // would end it early.
    WriteShortString({});
}

void TWriter::WriteBinary(const QByteArray &value)
{
    WriteValue(vaBinary);
    WriteUInt32(std::uint32_t(value.size()));
    data_.append(value);
}

void TWriter::WritePropName(const QString &name) { WriteShortString(name.toLatin1().left(255)); }

void TWriter::DefineProperty(const QString &name, const std::function<void()> &,
                             const std::function<void()> &writeData, bool hasData)
{
    // Without data not even the name is written, so the reader never meets the record.
    if (!hasData || !writeData)
        return;
    WritePropName(name);
    writeData();
}

// ---- TReader ----------------------------------------------------------------

void TReader::ReadError() { throw EReadError(QStringLiteral("Stream read error")); }

void TReader::InvalidPropertyValue() { throw EReadError(QStringLiteral("Invalid property value")); }

void TReader::UnknownProperty(const QString &name)
{
    throw EReadError(QStringLiteral("Property %1 does not exist").arg(name));
}

std::uint8_t TReader::ReadByte()
{
    if (pos_ >= data_.size())
        ReadError();
    return std::uint8_t(data_[pos_++]);
}

std::uint32_t TReader::ReadUInt32()
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(ReadByte()) << (8 * i);
    return v;
}

QByteArray TReader::ReadBytes(std::uint32_t count)
{
    // A garbled length must not reach past the data (nor allocate for it).
    if (qsizetype(count) > data_.size() - pos_)
        ReadError();
    QByteArray bytes = data_.mid(pos_, qsizetype(count));
    pos_ += qsizetype(count);
    return bytes;
}

TValueType TReader::NextValue() const
{
    if (pos_ >= data_.size())
        ReadError();
    // The position stays put, so the end tag EndOfList has seen is still there for ReadListEnd to
    // take.
    return TValueType(std::uint8_t(data_[pos_]));
}

TValueType TReader::ReadValue() { return TValueType(ReadByte()); }

void TReader::CheckValue(TValueType expected)
{
    if (ReadValue() != expected)
        InvalidPropertyValue();
}

std::int32_t TReader::ReadInteger()
{
    switch (ReadValue()) {
    case vaInt8:
        // The signed cast restores negative values: byte FF becomes -1, not 255.
        return std::int8_t(ReadByte());
    case vaInt16: {
        const std::uint16_t lo = ReadByte();
        const std::uint16_t hi = ReadByte();
        return std::int16_t(std::uint16_t(lo | (hi << 8)));
    }
    case vaInt32:
        return std::int32_t(ReadUInt32());
    default:
        InvalidPropertyValue();
    }
}

bool TReader::ReadBoolean()
{
    switch (ReadValue()) {
    case vaFalse:
        return false;
    case vaTrue:
        return true;
    default:
        InvalidPropertyValue();
    }
}

QString TReader::ReadString()
{
    switch (ReadValue()) {
    case vaString:
        return QString::fromLatin1(ReadBytes(ReadByte()));
    // WriteString never makes this form or vaWString, but both are accepted here.
    case vaLString:
        return QString::fromLatin1(ReadBytes(ReadUInt32()));
    case vaUTF8String:
        return QString::fromUtf8(ReadBytes(ReadUInt32()));
    case vaWString: {
        const std::uint32_t chars = ReadUInt32();
        // Keeps the doubling below within 32 bits: 0x80000001 characters would wrap to 2 bytes,
        // and the loop would run far past them.
        if (chars > std::uint32_t(std::numeric_limits<std::int32_t>::max() / 2))
            ReadError();
        const QByteArray bytes = ReadBytes(chars * 2);
        QString s(qsizetype(chars), Qt::Uninitialized);
        // Each byte goes through uint8_t because a plain char may be signed, and a negative low
        // byte would set all the high bits.
        for (std::uint32_t i = 0; i < chars; ++i)
            s[qsizetype(i)] =
                QChar(char16_t(std::uint8_t(bytes[2 * i]) | (std::uint8_t(bytes[2 * i + 1]) << 8)));
        return s;
    }
    default:
        InvalidPropertyValue();
    }
}

QString TReader::ReadIdent()
{
    switch (ReadValue()) {
    case vaIdent:
        return QString::fromLatin1(ReadBytes(ReadByte()));
    case vaFalse:
        return QStringLiteral("False");
    case vaTrue:
        return QStringLiteral("True");
    case vaNil:
        return QStringLiteral("nil");
    // The same tag ends a list, so a caller must test EndOfList first or the end reads as a name.
    case vaNull:
        return QStringLiteral("Null");
    default:
        InvalidPropertyValue();
    }
}

QStringList TReader::ReadSet()
{
    CheckValue(vaSet);
    QStringList names;
    for (;;) {
        // Each turn takes at least the length byte, so a set without its end mark stops in a read
        // error instead of looping on.
        const QString name = QString::fromLatin1(ReadBytes(ReadByte()));
        if (name.isEmpty())
            return names;
        names << name;
    }
}

QByteArray TReader::ReadBinary()
{
    CheckValue(vaBinary);
    return ReadBytes(ReadUInt32());
}

QString TReader::ReadPropName()
{
    const QString name = QString::fromLatin1(ReadBytes(ReadByte()));
    // A zero length byte equals the vaNull tag, so asking for a name at the end of a list fails
    // here.
    if (name.isEmpty())
        InvalidPropertyValue();
    return name;
}

void TReader::BeginDefined(const QString &name)
{
    defining_ = name;
    definedRead_ = false;
}

void TReader::DefineProperty(const QString &name, const std::function<void()> &readData,
                             const std::function<void()> &, bool)
{
    // Once one definition has matched, a later one of the same name is passed over until
    // BeginDefined is called again.
    if (definedRead_ || name != defining_ || !readData)
        return;
    readData();
    // Set only after the read side returns, so one that throws leaves the property marked unread.
    definedRead_ = true;
}
