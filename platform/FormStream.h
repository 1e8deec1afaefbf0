#pragma once

// The binary form stream: published properties as (name, value) records,
// each value led by a one-byte tag. Integers and lengths are little-endian.

#include "SysUtils.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

enum TValueType : std::uint8_t {
    vaNull = 0, // end of a list
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6, // one length byte, then Latin-1 text
    vaIdent = 7,  // a name: an enumeration value, a component or a method
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10, // four length bytes, then the data
    vaSet = 11,    // names, each a short string, up to an empty one
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
};

// A stream that cannot be read: cut short, a value of the wrong kind, or a
// property its reader does not know.
class EReadError : public Exception
{
    using Exception::Exception;
};

// The common side of reader and writer: a component declares here the
// properties it stores beyond its published ones.
class TFiler
{
public:
    virtual ~TFiler() = default;
    // `hasData` tells a writer whether to write the property at all.
    virtual void DefineProperty(const QString &name, const std::function<void()> &readData,
                                const std::function<void()> &writeData, bool hasData) = 0;
};

class TWriter : public TFiler
{
public:
    const QByteArray &Data() const { return data_; }

    void WriteValue(TValueType value);
    void WriteListBegin() { WriteValue(vaList); }
    void WriteListEnd() { WriteValue(vaNull); }
    // The smallest of the 8, 16 and 32-bit forms that holds the value.
    void WriteInteger(std::int32_t value);
    void WriteBoolean(bool value) { WriteValue(value ? vaTrue : vaFalse); }
    // Latin-1 text up to 255 characters as vaString, else UTF-8.
    void WriteString(const QString &value);
    void WriteIdent(const QString &value);
    void WriteSet(const QStringList &names);
    void WriteBinary(const QByteArray &value);
    // A property record's name: one length byte and the name, no tag.
    void WritePropName(const QString &name);

    void DefineProperty(const QString &name, const std::function<void()> &readData,
                        const std::function<void()> &writeData, bool hasData) override;

    // Names a handler for the stream; an empty answer writes none.
    std::function<QString(const TNotifyEvent &handler)> MethodName;

private:
    void WriteBytes(const char *bytes, int count) { data_.append(bytes, count); }
    void WriteShortString(const QByteArray &bytes);
    void WriteUInt32(std::uint32_t value);
    QByteArray data_;
};

// Every read checks what is left of the stream, so a truncated or garbled
// stream ends in EReadError, never past the end of the data.
class TReader : public TFiler
{
public:
    explicit TReader(QByteArray data) : data_(std::move(data)) {}

    TValueType NextValue() const;
    TValueType ReadValue();
    bool EndOfList() const { return NextValue() == vaNull; }
    void ReadListBegin() { CheckValue(vaList); }
    void ReadListEnd() { CheckValue(vaNull); }
    std::int32_t ReadInteger();
    bool ReadBoolean();
    QString ReadString();
    QString ReadIdent();
    QStringList ReadSet();
    QByteArray ReadBinary();
    QString ReadPropName();

    // Calls the read side of the defined property the reader is looking for
    // (BeginDefined); any other definition is passed over.
    void DefineProperty(const QString &name, const std::function<void()> &readData,
                        const std::function<void()> &writeData, bool hasData) override;
    // Starts a search for the defined property `name`; true when a
    // DefineProperty call since has read it.
    void BeginDefined(const QString &name);
    bool DefinedRead() const { return definedRead_; }

    // Looks up the components and handlers a stream names; unset, or an
    // unknown name, is a read error.
    std::function<QObject *(const QString &name)> FindComponent;
    std::function<TNotifyEvent(const QString &name)> FindMethod;

    bool AtEnd() const { return pos_ >= data_.size(); }

    [[noreturn]] static void ReadError();
    [[noreturn]] static void InvalidPropertyValue();
    [[noreturn]] static void UnknownProperty(const QString &name);

private:
    void CheckValue(TValueType expected);
    std::uint8_t ReadByte();
    std::uint32_t ReadUInt32();
    QByteArray ReadBytes(std::uint32_t count);
    QByteArray data_;
    qsizetype pos_ = 0;
    QString defining_;
    bool definedRead_ = false;
};
