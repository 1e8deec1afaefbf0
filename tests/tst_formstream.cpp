// The binary form stream: the encoding of each value, reading it back, and
// the reader's error for data cut short or of the wrong kind.

#include "FormStream.h"

#include <QTest>

#include <functional>

namespace {

using Write = std::function<void(TWriter &)>;
using Read = std::function<QString(TReader &)>;

} // namespace

// Checks the form stream's writer and reader against fixed bytes, so that an error made alike in
// both can't cancel out. Each row carries its own functions: encoding() runs the writing one,
// compares the bytes, then reads the expected bytes back and also tries them cut at every shorter
// length. The second pair of slots feeds hand-made bad bytes to the reader and compares the
// error's message. Writers and readers are created afresh inside the slots, so no row depends on
// another.
class TestFormStream : public QObject
{
    Q_OBJECT

private slots:
    void encoding_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Read>("read");
        QTest::addColumn<QString>("value");
        const Read integer = [](TReader &r) { return QString::number(r.ReadInteger()); };
        const Read string = [](TReader &r) { return r.ReadString(); };
        // The lambda is wrapped in Write because the cell's type must be the column's type; a bare
        // lambda has a type of its own. The bytes are a tag, 02, and the value in one byte.
        QTest::newRow("int8 -128") << Write([](TWriter &w) { w.WriteInteger(-128); })
                                   << QByteArray::fromHex("0280") << integer << "-128";
        QTest::newRow("int8 127") << Write([](TWriter &w) { w.WriteInteger(127); })
                                  << QByteArray::fromHex("027f") << integer << "127";
        // 128 is the first value too big for a signed byte, so the tag becomes 03 and two bytes
        // follow, low byte first: 80 00.
        QTest::newRow("int16 128") << Write([](TWriter &w) { w.WriteInteger(128); })
                                   << QByteArray::fromHex("038000") << integer << "128";
        QTest::newRow("int16 -32768") << Write([](TWriter &w) { w.WriteInteger(-32768); })
                                      << QByteArray::fromHex("030080") << integer << "-32768";
        // One past the 16-bit maximum of 32767, hence tag 04 and four bytes.
        QTest::newRow("int32 32768") << Write([](TWriter &w) { w.WriteInteger(32768); })
                                     << QByteArray::fromHex("0400800000") << integer << "32768";
        // -1000000 is FFF0BDC0 in two's complement, stored from the low byte up as c0 bd f0 ff.
        QTest::newRow("int32 -1 million")
            << Write([](TWriter &w) { w.WriteInteger(-1000000); })
            << QByteArray::fromHex("04c0bdf0ff") << integer << "-1000000";
        QTest::newRow("short string") << Write([](TWriter &w) { w.WriteString("Abc"); })
                                      << QByteArray::fromHex("0603416263") << string << "Abc";
        QTest::newRow("empty string") << Write([](TWriter &w) { w.WriteString(""); })
                                      << QByteArray::fromHex("0600") << string << "";
        // The length after tag 14 takes four bytes and counts encoded bytes, not letters: two
        // Cyrillic letters give 4.
        QTest::newRow("Cyrillic as UTF-8")
            << Write([](TWriter &w) { w.WriteString(QStringLiteral("Ая")); })
            << QByteArray::fromHex("1404000000d090d18f") << string << QStringLiteral("Ая");
        // The literal is split after \x0b because a hex escape takes in every hex digit that
        // follows, and the f of the name is one. 0b is the name's length, 11, so the whole is 13
        // bytes.
        QTest::newRow("ident") << Write([](TWriter &w) { w.WriteIdent("fsRowButton"); })
                               << QByteArray("\x07\x0b"
                                             "fsRowButton",
                                             13)
                               << Read([](TReader &r) { return r.ReadIdent(); }) << "fsRowButton";
        QTest::newRow("booleans") << Write([](TWriter &w) {
            w.WriteBoolean(false);
            w.WriteBoolean(true);
        }) << QByteArray::fromHex("0809")
                                  << Read([](TReader &r) {
                                         // Separate variables keep the two reads in stream order,
                                         // false before true.
                                         const bool a = r.ReadBoolean();
                                         const bool b = r.ReadBoolean();
                                         return QStringLiteral("%1 %2").arg(a).arg(b);
                                     })
                                  << "0 1";
        // A set stores no count: names with their lengths follow the tag until a zero length ends
        // them. The explicit size, 1 + 1 + 6 + 1 + 8 + 1 = 18, keeps that final zero in the array.
        QTest::newRow("set") << Write([](TWriter &w) {
            w.WriteSet({"fsBold", "fsItalic"});
        })
                             << QByteArray("\x0b\x06"
                                           "fsBold\x08"
                                           "fsItalic\x00",
                                           18)
                             << Read([](TReader &r) { return r.ReadSet().join(u','); })
                             << "fsBold,fsItalic";
        QTest::newRow("binary") << Write([](TWriter &w) { w.WriteBinary("xy"); })
                                << QByteArray::fromHex("0a020000007879")
                                << Read([](TReader &r) { return QString(r.ReadBinary()); }) << "xy";
        // A property name has no tag, just its length and letters, so the reader must know from
        // its place in the list that a name comes next. The final 00 closes the list.
        QTest::newRow("list of a property") << Write([](TWriter &w) {
            w.WriteListBegin();
            w.WritePropName("Tag");
            w.WriteInteger(5);
            w.WriteListEnd();
        }) << QByteArray("\x01\x03Tag\x02\x05\x00", 8)
                                            << Read([](TReader &r) {
                                                   r.ReadListBegin();
                                                   const QString name = r.ReadPropName();
                                                   const int v = r.ReadInteger();
                                                   r.ReadListEnd();
                                                   return QStringLiteral("%1=%2").arg(name).arg(v);
                                               })
                                            << "Tag=5";
    }
    void encoding()
    {
        QFETCH(Write, write);
        QFETCH(QByteArray, bytes);
        QFETCH(Read, read);
        QFETCH(QString, value);
        TWriter writer;
        write(writer);
        // Compared as hex so that a failure prints readable bytes.
        QCOMPARE(writer.Data().toHex(), bytes.toHex());
        TReader reader(bytes);
        QCOMPARE(read(reader), value);
        // Catches a reader that returns the right value but leaves bytes unread, which would throw
        // off whatever is read next.
        QVERIFY(reader.AtEnd());
        // Every shorter piece of the value is the reader's error.
        for (int n = 0; n < bytes.size(); ++n) {
            // Starts from no bytes at all. In rows with several reads the early ones may succeed,
            // as with one byte of the two booleans; the error must then come from a later read.
            TReader cut(bytes.left(n));
            QVERIFY_THROWS_EXCEPTION(EReadError, read(cut));
        }
    }

    void wrongKindOrGarbledLength_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Read>("read");
        QTest::addColumn<QString>("message");
        const Read integer = [](TReader &r) { return QString::number(r.ReadInteger()); };
        const Read string = [](TReader &r) { return r.ReadString(); };
        // The bytes are a well-formed string "A"; only the kind asked for is wrong.
        QTest::newRow("string read as integer")
            << QByteArray::fromHex("060141") << integer << "Invalid property value";
        QTest::newRow("unknown tag")
            << QByteArray::fromHex("7f") << string << "Invalid property value";
        // The length reads as 7fffffff, 2147483647, with a single byte behind it. The claimed
        // length must end in the reader's error.
        QTest::newRow("UTF-8 length past the end")
            << QByteArray::fromHex("14ffffff7f41") << string << "Stream read error";
        QTest::newRow("wide length past the end")
            << QByteArray::fromHex("12ffffffff4100") << string << "Stream read error";
        // Claims 16 bytes and supplies none.
        QTest::newRow("binary length past the end")
            << QByteArray::fromHex("0a10000000")
            << Read([](TReader &r) { return QString(r.ReadBinary()); }) << "Stream read error";
        // A zero byte is what ends a list, so where a name is due it is refused as a bad value,
        // not as data cut short.
        QTest::newRow("empty property name")
            << QByteArray::fromHex("00") << Read([](TReader &r) { return r.ReadPropName(); })
            << "Invalid property value";
    }
    void wrongKindOrGarbledLength()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Read, read);
        QFETCH(QString, message);
        TReader reader(bytes);
        // Caught by hand because the message is checked too, not just the type; it tells a wrong
        // kind from data that ran out.
        try {
            read(reader);
            QFAIL("no error");
        } catch (const EReadError &e) {
            QCOMPARE(e.Message(), message);
        }
    }
};

QTEST_MAIN(TestFormStream)
#include "tst_formstream.moc"
