// The processing of the luminance page's measurements on plain values: what one colour gives,
// the fit of the luminance shares on exact, noisy, partial and degenerate data, the reading of
// typed cells, and the sheet's CSV there and back.
#include "LuminanceRecords.h"
#include "ProcessingCsv.h"
#include "ProcessingMaths.h"
#include "ProcessingSheet.h"

#include <QTest>

#include <optional>
#include <vector>

using namespace processing;

namespace {

using Colours = std::vector<ColourMeasurement>;
using Maybe = std::optional<double>;
using Triple = std::array<Maybe, 3>;

// The luminance level of a colour under the standard's shares, 255 being 0.7 V.
double Level(double r, double g, double b)
{
    // Gives volts: red 255 alone gives 0.299 × 0.7 = 0.2093, and white gives the full 0.7.
    return (0.299 * r + 0.587 * g + 0.114 * b) * 0.7 / 255;
}

// Puts the two levels symmetrically about `level`, so their mean gives the luminance back and half
// their difference gives `amplitude`. The fit should then see `level` itself, up to rounding.
ColourMeasurement Measured(double r, double g, double b, double level, double amplitude = 0.1)
{
    return {{r, g, b}, level - amplitude, level + amplitude};
}

// The twelve test colours at the standard's levels, each level moved by `noise[i]`.
Colours TwelveColours(const std::array<double, 12> &noise = {})
{
    Colours out;
    int i = 0;
    // The order is relied on elsewhere: 0 to 3 are red, 4 to 7 green, 8 to 11 blue, each from 60
    // to 240. The fit's rows blank the blue colours by index, and the sheet test spoils 0 (red 60)
    // and 5 (green 120).
    for (int ch = 0; ch < 3; ++ch)
        for (double v : {60.0, 120.0, 180.0, 240.0}) {
            const double r = ch == 0 ? v : 0, g = ch == 1 ? v : 0, b = ch == 2 ? v : 0;
            out.push_back(Measured(r, g, b, Level(r, g, b) + noise[std::size_t(i++)]));
        }
    return out;
}

// The tolerance is absolute, in the units of the values compared. Two missing values agree; a
// missing one against a number does not, so a result that should be absent cannot pass as zero.
bool Near(const Maybe &got, const Maybe &want, double tolerance)
{
    if (!got || !want)
        return !got && !want;
    return std::abs(*got - *want) <= tolerance;
}

QString Text(const Maybe &v) { return v ? QString::number(*v, 'g', 9) : QStringLiteral("—"); }

} // namespace

// Lets the types serve as test data columns. The declarations stand outside the unnamed namespace,
// and the aliases matter: written out, `std::array<Maybe, 3>` has a comma that the macro would
// take for a second argument.
Q_DECLARE_METATYPE(ColourMeasurement)
Q_DECLARE_METATYPE(Colours)
Q_DECLARE_METATYPE(Maybe)
Q_DECLARE_METATYPE(Triple)

class tst_Processing : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs a slot once for each row of the slot of the same name ending in `_data`; a slot
    // without one runs once.
    void processColour_data();
    void processColour();
    void fit_data();
    void fit();
    void readCell_data();
    void readCell();
    void sheetLeavesBadCellsOut();
    void testColours();
    void csvRoundTrip();
    void csvBadLines_data();
    void csvBadLines();
    void csvBlankLines();
    void overColours_data();
    void overColours();
    void sheetOfRecords_data();
    void sheetOfRecords();
    void manyMeasurementsReplay();
};

void tst_Processing::processColour_data()
{
    QTest::addColumn<ColourMeasurement>("colour");
    QTest::addColumn<Maybe>("luminance");
    QTest::addColumn<Maybe>("redDifference");
    QTest::addColumn<Maybe>("blueDifference");
    QTest::addColumn<Maybe>("computed");
    QTest::addColumn<Maybe>("measured");
    // Luminance is the mean of the levels, (-0.2332 + 0.6518) / 2 = 0.2093, and the measured
    // amplitude is half their distance, 0.4425. The differences are 0.7 - 0.2093 and 0 - 0.2093.
    // The computed amplitude is the root of 0.769 × 0.4907² + 0.243 × 0.2093², that is 0.442504.
    QTest::newRow("red 255") << ColourMeasurement{{255, 0, 0}, -0.2332, 0.6518} << Maybe(0.2093)
                             << Maybe(0.4907) << Maybe(-0.2093) << Maybe(0.442504) << Maybe(0.4425);
    // Shows which luminance the differences use. The levels average to 0.0188, but blue 60
    // nominally gives 0.114 × 60 × 0.7 / 255 = 0.018776, and it is this value that is subtracted:
    // 0.164706 - 0.018776 = 0.145929.
    QTest::newRow("blue 60") << ColourMeasurement{{0, 0, 60}, -0.0550, 0.0926} << Maybe(0.0188)
                             << Maybe(-0.018776) << Maybe(0.145929) << Maybe(0.073796)
                             << Maybe(0.0738);
    QTest::newRow("yellow") << ColourMeasurement{{255, 255, 0}, 0.3066, 0.9338} << Maybe(0.6202)
                            << Maybe(0.0798) << Maybe(-0.6202) << Maybe(0.313634) << Maybe(0.3136);
    QTest::newRow("white: no chrominance")
        << ColourMeasurement{{255, 255, 255}, 0.7, 0.7} << Maybe(0.7) << Maybe(0.0) << Maybe(0.0)
        << Maybe(0.0) << Maybe(0.0);
    // One missing level takes away the luminance and the measured amplitude, which need both. The
    // differences and the computed amplitude need only R, G, B and stay: green 255 gives -0.587 ×
    // 0.7 = -0.4109 twice.
    QTest::newRow("levels missing")
        << ColourMeasurement{{0, 255, 0}, std::nullopt, 0.8} << Maybe() << Maybe(-0.4109)
        << Maybe(-0.4109) << Maybe(0.413358) << Maybe();
    // The reverse case: a missing channel takes away whatever is computed from R, G, B, while the
    // results from the levels remain.
    QTest::newRow("green missing") << ColourMeasurement{{255, std::nullopt, 0}, 0.1, 0.3}
                                   << Maybe(0.2) << Maybe() << Maybe() << Maybe() << Maybe(0.1);
}

void tst_Processing::processColour()
{
    QFETCH(ColourMeasurement, colour);
    const ColourResults r = ProcessColour(colour);
    QFETCH(Maybe, luminance);
    QFETCH(Maybe, redDifference);
    QFETCH(Maybe, blueDifference);
    QFETCH(Maybe, computed);
    QFETCH(Maybe, measured);
    // The expected numbers are written to six decimals at most, hence the tolerance of 1e-6. On a
    // failure the message shows the value obtained.
    QVERIFY2(Near(r.luminance, luminance, 1e-6), qPrintable(Text(r.luminance)));
    QVERIFY2(Near(r.redDifference, redDifference, 1e-6), qPrintable(Text(r.redDifference)));
    QVERIFY2(Near(r.blueDifference, blueDifference, 1e-6), qPrintable(Text(r.blueDifference)));
    QVERIFY2(Near(r.computedAmplitude, computed, 1e-6), qPrintable(Text(r.computedAmplitude)));
    QVERIFY2(Near(r.measuredAmplitude, measured, 1e-6), qPrintable(Text(r.measuredAmplitude)));
}

void tst_Processing::fit_data()
{
    QTest::addColumn<Colours>("colours");
    QTest::addColumn<Triple>("slopes");
    QTest::addColumn<Triple>("shares");
    QTest::addColumn<int>("used");
    // Volts per unit of the standard: 0.299, 0.587, 0.114 of 0.7 V / 255.
    const Triple standardSlopes = {0.000820784, 0.001611373, 0.000312941};
    // A share is a slope divided by the sum of the three slopes. So one wrong reading moves all
    // three shares: in the row with red 240 read high only the red slope changes, yet the green
    // share falls from 0.587 to 0.581912.
    const Triple standardShares = {0.299, 0.587, 0.114};

    QTest::newRow("twelve colours, exact")
        << TwelveColours() << standardSlopes << standardShares << 12;
    // Noise that cancels in the sums of the fit through the origin (60 - 120 - 180 + 240 = 0).
    const double d = 0.004;
    // Green takes the signs the other way round from red and blue; its sum is still zero, so its
    // slope stays put too.
    QTest::newRow("twelve colours, noise that cancels")
        << TwelveColours({d, -d, -d, d, -d, d, d, -d, d, -d, -d, d}) << standardSlopes
        << standardShares << 12;
    // Red 240 reads 10.8 mV high: sR grows by 240 * 0.0108 / (60² + 120² + 180² + 240²).
    QTest::newRow("twelve colours, one reading high")
        << TwelveColours({0, 0, 0, 0.0108}) << Triple{0.000844784, 0.001611373, 0.000312941}
        << Triple{0.305076, 0.581912, 0.113012} << 12;
    // With two or three channels lit at once no slope can be read from one colour, so the three
    // have to be solved for together. Yellow, cyan and magenta already settle them; the grey is a
    // fourth colour that must agree.
    QTest::newRow("mixed colours, exact") << Colours{Measured(255, 255, 0, Level(255, 255, 0)),
                                                     Measured(0, 255, 255, Level(0, 255, 255)),
                                                     Measured(255, 0, 255, Level(255, 0, 255)),
                                                     Measured(100, 100, 100, Level(100, 100, 100))}
                                          << standardSlopes << standardShares << 4;
    // Blanks the upper level of the four blue colours. A colour lacking a level is not counted,
    // which leaves 8.
    Colours noBlue = TwelveColours();
    for (std::size_t i = 8; i < 12; ++i)
        noBlue[i].upper.reset();
    // The blue slope cannot be found, but red and green keep theirs. No share is given, not even
    // for red, since the sum of the slopes is unknown.
    QTest::newRow("no blue levels")
        << noBlue << Triple{0.000820784, 0.001611373, Maybe()} << Triple{} << 8;
    // R, G and B are equal in both colours, so the levels fix only the sum of the slopes. The
    // colours count as used, 2, although no slope comes out.
    QTest::newRow("grey alone tells no channel apart")
        << Colours{Measured(100, 100, 100, 0.2745), Measured(200, 200, 200, 0.549)} << Triple{}
        << Triple{} << 2;
    // The lower level is missing this time: either one is enough to leave a colour out.
    Colours noLevels = TwelveColours();
    for (ColourMeasurement &c : noLevels)
        c.lower.reset();
    QTest::newRow("no levels at all") << noLevels << Triple{} << Triple{} << 0;
    QTest::newRow("no colours") << Colours{} << Triple{} << Triple{} << 0;
}

void tst_Processing::fit()
{
    QFETCH(Colours, colours);
    QFETCH(Triple, slopes);
    QFETCH(Triple, shares);
    QFETCH(int, used);
    const LuminanceFit fit = FitLuminance(colours);
    QCOMPARE(fit.colours, used);
    for (std::size_t ch = 0; ch < 3; ++ch) {
        // Slopes are around 0.001 and written to nine decimals, so they get a tighter tolerance
        // than the shares, which are written to six.
        QVERIFY2(Near(fit.slopes[ch], slopes[ch], 1e-9),
                 qPrintable(QStringLiteral("slope %1: %2").arg(ch).arg(Text(fit.slopes[ch]))));
        QVERIFY2(Near(fit.shares[ch], shares[ch], 1e-6),
                 qPrintable(QStringLiteral("share %1: %2").arg(ch).arg(Text(fit.shares[ch]))));
    }
}

void tst_Processing::readCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<Maybe>("value");
    QTest::addColumn<QString>("problem");
    // The row decides the range allowed: 0 to 255 for R, G, B and -0.5 to 1.5 V for the two
    // levels. A refused cell gives no value and a message; an accepted one gives a value and an
    // empty message.
    QTest::newRow("channel value") << "120" << int(RowR) << Maybe(120) << QString();
    QTest::newRow("decimal comma") << "0,35" << int(RowUpper) << Maybe(0.35) << QString();
    QTest::newRow("decimal point") << "0.35" << int(RowUpper) << Maybe(0.35) << QString();
    // The minus here is the typographic character, not the ASCII hyphen, and it comes together
    // with outer spaces and a decimal comma.
    QTest::newRow("typographic minus, spaces")
        << QStringLiteral(" −0,1 ") << int(RowLower) << Maybe(-0.1) << QString();
    // A blank cell has no value, but that is not a problem to report: the sheet starts with its
    // levels empty.
    QTest::newRow("empty") << "  " << int(RowG) << Maybe() << QString();
    QTest::newRow("not a number") << "0,2x" << int(RowLower) << Maybe()
                                  << QStringLiteral("«0,2x» — не число: ячейка не учитывается в "
                                                    "расчёте.");
    QTest::newRow("channel above 255")
        << "300" << int(RowB) << Maybe()
        << QStringLiteral("300 — вне диапазона 0…255: ячейка не учитывается в расчёте.");
    QTest::newRow("negative channel") << "-1" << int(RowG) << Maybe()
                                      << QStringLiteral("-1 — вне диапазона 0…255: ячейка не "
                                                        "учитывается в расчёте.");
    // 350 is a plausible level in millivolts, so the message names the unit expected as well as
    // the range.
    QTest::newRow("level in millivolts")
        << "350" << int(RowUpper) << Maybe()
        << QStringLiteral("350 В — уровень вне −0,5…1,5 В (уровни вводятся в вольтах над "
                          "уровнем гашения): ячейка не учитывается в расчёте.");
    // Qt's own conversion accepts "inf" as a number, so a successful conversion alone does not
    // make a cell valid. The message is the one for text that is not a number, not the one for the
    // range.
    QTest::newRow("infinity") << "inf" << int(RowLower) << Maybe()
                              << QStringLiteral("«inf» — не число: ячейка не учитывается в "
                                                "расчёте.");
}

void tst_Processing::readCell()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(Maybe, value);
    QFETCH(QString, problem);
    const CellReading r = ReadCell(text, row);
    QVERIFY2(Near(r.value, value, 1e-12), qPrintable(Text(r.value)));
    QCOMPARE(r.problem, problem);
}

void tst_Processing::sheetLeavesBadCellsOut()
{
    // Red 60 with a typo in its lower level and exact levels elsewhere: that colour is left out
    // and the rest still give the standard's shares.
    std::vector<SheetColumn> sheet;
    for (const ColourMeasurement &c : TwelveColours()) {
        SheetColumn column;
        // Uses the channel number as the row number, so the R, G and B rows must stay the first
        // three of a column, in this order.
        for (int ch = 0; ch < 3; ++ch)
            column[std::size_t(ch)] = QString::number(*c.rgb[std::size_t(ch)]);
        // Twelve digits instead of the default six: the shares are checked to 1e-9 below, and
        // levels rounded to six digits would be too coarse for that.
        column[RowLower] = QString::number(*c.lower, 'g', 12);
        column[RowUpper] = QString::number(*c.upper, 'g', 12);
        sheet.push_back(column);
    }
    sheet[0][RowLower] = QStringLiteral("0,2x");
    // A second fault, in a channel this time: green 120 keeps good levels but loses its G, and is
    // left out as well. Hence 10 colours in the fit, not 11.
    sheet[5][RowG] = QStringLiteral("abc");
    Colours measured;
    for (const SheetColumn &c : sheet)
        measured.push_back(MeasurementOf(c));
    QVERIFY(!measured[0].lower);
    QVERIFY(!measured[5].rgb[1]);
    const LuminanceFit fit = FitLuminance(measured);
    QCOMPARE(fit.colours, 10);
    QVERIFY(Near(fit.shares[0], 0.299, 1e-9));
    QVERIFY(Near(fit.shares[1], 0.587, 1e-9));
    QVERIFY(Near(fit.shares[2], 0.114, 1e-9));
}

void tst_Processing::testColours()
{
    const std::vector<SheetColumn> colours = TestColours();
    QCOMPARE(colours.size(), std::size_t(12));
    const QStringList want = {"60 0 0",  "120 0 0", "180 0 0", "240 0 0", "0 60 0",  "0 120 0",
                              "0 180 0", "0 240 0", "0 0 60",  "0 0 120", "0 0 180", "0 0 240"};
    // The order is part of the check, as records refer to a column by its number. The levels must
    // start empty, so that nothing unmeasured enters the fit.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        QCOMPARE(QStringList({colours[i][RowR], colours[i][RowG], colours[i][RowB]}).join(' '),
                 want[qsizetype(i)]);
        QVERIFY(colours[i][RowLower].isEmpty() && colours[i][RowUpper].isEmpty());
    }
}

void tst_Processing::csvRoundTrip()
{
    std::vector<SheetColumn> sheet = TestColours();
    sheet[0][RowLower] = QStringLiteral("-0.0550");
    sheet[0][RowUpper] = QStringLiteral("0.1536");
    sheet[4][RowLower] = QStringLiteral("0,2x"); // bad: written empty
    sheet[4][RowUpper] = QStringLiteral("0.3");
    sheet.push_back({QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("0"),
                     QStringLiteral("0.3066"), QStringLiteral("0.9338")});
    const QByteArray csv = SheetCsv(sheet);
    const QList<QByteArray> lines = csv.split('\n');
    // One header, 13 colours (the twelve and the yellow added), three slopes with three shares,
    // and the empty piece.
    QCOMPARE(lines.size(), 1 + 13 + 6 + 1); // the last one empty after the final newline
    QCOMPARE(QString::fromUtf8(lines[0]),
             QStringLiteral("R,G,B,нижний уровень В,верхний уровень В,уровень яркости В,ER-Y В,"
                            "EB-Y В,амплитуда цветности расчётная В,амплитуда цветности "
                            "измеренная В"));
    // Numbers are written anew rather than copied as typed: "-0.0550" becomes -0.055. The fifth
    // figure after R, G, B and the levels' results follows from them: the mean is 0.0493 and half
    // the distance 0.1043.
    QCOMPARE(lines[1], QByteArray("60,0,0,-0.055,0.1536,0.0493,0.1154588235,-0.04924705882,"
                                  "0.1041185877,0.1043"));
    // The bad lower level leaves its own field empty along with the luminance and the measured
    // amplitude; the fields that come from R, G, B are still filled.
    QCOMPARE(lines[5], QByteArray("0,60,0,,0.3,,-0.09668235294,-0.09668235294,0.09726071714,"));
    QCOMPARE(lines[13], QByteArray("255,255,0,0.3066,0.9338,0.6202,0.0798,-0.6202,0.3136343356,"
                                   "0.3136"));
    // Only red 60 and the yellow have both levels. Red alone sets its slope, 0.0493 / 60 =
    // 0.00082166667; yellow then gives the green one. Blue has no reading, so its slope and the
    // shares stay empty.
    QCOMPARE(QString::fromUtf8(lines[14]), QStringLiteral("наклон по R В/ед.,0.0008216666667"));
    QCOMPARE(QString::fromUtf8(lines[16]), QStringLiteral("наклон по B В/ед.,"));
    QCOMPARE(QString::fromUtf8(lines[17]), QStringLiteral("cR,"));

    const SheetReading back = ReadSheetCsv(csv);
    // Lines are numbered from 1, so 0 means that no line was refused.
    QCOMPARE(back.badLine, 0);
    QCOMPARE(back.columns.size(), sheet.size());
    sheet[4][RowLower].clear();
    // Compares the values read, not the texts, because the writing changes the form of a number.
    for (std::size_t c = 0; c < sheet.size(); ++c)
        for (int row = 0; row < TypedRows; ++row)
            QCOMPARE(ReadCell(back.columns[c][std::size_t(row)], row).value,
                     ReadCell(sheet[c][std::size_t(row)], row).value);
}

void tst_Processing::csvBadLines_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("problem");
    // The header is taken from an empty sheet's CSV, so these rows follow the writer if its column
    // names change.
    const QByteArray header = SheetCsv({}).split('\n').front() + '\n';
    // Ten fields, the five computed ones left empty: the reader accepts them so.
    const QByteArray good = "60,0,0,0.01,0.1,,,,,\n";
    QTest::newRow("empty file")
        << QByteArray() << 1
        << QStringLiteral("нет строки заголовка «%1»").arg(QString::fromUtf8(header.trimmed()));
    QTest::newRow("another table")
        << QByteArray("time_us,level_V\n0,0\n") << 1
        << QStringLiteral("нет строки заголовка «%1»").arg(QString::fromUtf8(header.trimmed()));
    QTest::newRow("too few fields")
        << header + good + "60,0,0,0.01\n"
        << 3 << QStringLiteral("ожидается 10 полей через запятую, а их 4");
    QTest::newRow("not a number") << header + "60,0,0,abc,0.1,,,,,\n"
                                  << 2 << QStringLiteral("поле 4: «abc» — не число");
    // A cell of the sheet may hold a decimal comma, but in the file the comma separates fields:
    // 0,01 counts as two, making 11.
    QTest::newRow("decimal comma splits the field")
        << header + "60,0,0,0,01,0.1,,,,,\n"
        << 2 << QStringLiteral("ожидается 10 полей через запятую, а их 11");
    QTest::newRow("channel out of range")
        << header + good + good + "260,0,0,,,,,,,\n"
        << 4 << QStringLiteral("поле 1: 260 — вне диапазона 0…255");
    QTest::newRow("colour after the summary")
        << header + good + QStringLiteral("cR,0.3\n").toUtf8() + good << 4
        << QStringLiteral("строка цвета после итоговых строк");
    // Semicolons get a message of their own instead of the one about a missing header.
    QTest::newRow("fields split by semicolons")
        << QByteArray("R;G;B;нижний уровень В\n60;0;0;0,01\n") << 1
        << QStringLiteral("поля разделены точкой с запятой; программа читает таблицы, какие "
                          "сама сохраняет: поля через запятую, числа с точкой");
    // Blank lines are skipped but still counted, so the line named is the one an editor shows:
    // header 1, blank 2, good 3, bad 4.
    QTest::newRow("a blank line does not hide a bad one")
        << header + "\n" + good + "60,0,0\n\n\n"
        << 4 << QStringLiteral("ожидается 10 полей через запятую, а их 3");
    QTest::newRow("not UTF-8") << header + "60,0,0,\xff,,,,,,\n"
                               << 1 << QStringLiteral("файл не в кодировке UTF-8");
}

void tst_Processing::csvBadLines()
{
    QFETCH(QByteArray, csv);
    QFETCH(int, line);
    QFETCH(QString, problem);
    const SheetReading r = ReadSheetCsv(csv);
    QCOMPARE(r.badLine, line);
    QCOMPARE(r.problem, problem);
    // A refusal gives no columns, not even the good ones before the bad line.
    QVERIFY(r.columns.empty());
}

void tst_Processing::csvBlankLines()
{
    // Blank lines, two at the end as an editor may leave them, are passed over.
    const QByteArray csv = SheetCsv(TestColours());
    // The inner search finds the end of the header and the outer one the end of the first colour,
    // so `second` is where the second colour starts. A blank line goes in there, between two
    // colours.
    const qsizetype second = csv.indexOf('\n', csv.indexOf('\n') + 1) + 1;
    const SheetReading r = ReadSheetCsv(csv.left(second) + "\n" + csv.mid(second) + "\n\n");
    QCOMPARE(r.problem, QString());
    QCOMPARE(r.columns.size(), std::size_t(12));
}

void tst_Processing::overColours_data()
{
    QTest::addColumn<int>("colours");
    QTest::addColumn<QString>("text");
    // The Russian noun takes the singular after a number ending in 1, but not in 11: 21 is
    // singular, 11 and 111 are plural.
    QTest::newRow("1") << 1 << QStringLiteral("по 1 цвету");
    QTest::newRow("2") << 2 << QStringLiteral("по 2 цветам");
    QTest::newRow("11") << 11 << QStringLiteral("по 11 цветам");
    QTest::newRow("12") << 12 << QStringLiteral("по 12 цветам");
    QTest::newRow("21") << 21 << QStringLiteral("по 21 цвету");
    QTest::newRow("111") << 111 << QStringLiteral("по 111 цветам");
    QTest::newRow("0") << 0 << QStringLiteral("по 0 цветам");
}

void tst_Processing::overColours()
{
    QFETCH(int, colours);
    QFETCH(QString, text);
    QCOMPARE(OverColours(colours), text);
}

namespace {

using Changes = std::vector<RecordFields>;

std::vector<workbook::Record> RecordsOf(const Changes &changes)
{
    std::vector<workbook::Record> records;
    // Numbers the records from 1 in the order of the changes; the size is read before the new
    // record is added.
    for (const RecordFields &f : changes)
        records.push_back(
            {int(records.size()) + 1, QDateTime(), LuminancePageKey, f.settings, f.answer, false});
    return records;
}

// The sheet's columns as "R G B lower upper" lines.
QStringList Lines(const std::vector<SheetColumn> &columns)
{
    QStringList out;
    // An empty cell leaves its separator behind, so "60 0 0  0,21" with two spaces means an empty
    // lower level. Outer spaces are trimmed: a column with only an upper level reads "0.5".
    for (const SheetColumn &c : columns)
        out << QStringList(c.begin(), c.end()).join(QLatin1Char(' ')).trimmed();
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Changes)

void tst_Processing::sheetOfRecords_data()
{
    QTest::addColumn<Changes>("changes");
    // Columns to look at, by number from 1, as "R G B lower upper"; "-" for a column beyond
    // the sheet's end.
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<int>("columns");
    // The column the last change measured a colour into, by number from 1; 0 when the last
    // change was another.
    QTest::addColumn<int>("lastMeasured");
    // With no records the sheet is the twelve test colours, which the other rows start from.
    QTest::newRow("nothing") << Changes{} << QStringList{"1: 60 0 0", "12: 0 0 240", "13: -"} << 12
                             << 0;
    // The levels go into the column that has the same R, G, B, rounded to four decimals: -0.10971
    // becomes -0.1097.
    QTest::newRow("a test colour measured") << Changes{MeasuredFields(120, 0, 0, -0.10971, 0.30672)}
                                            << QStringList{"2: 120 0 0 -0.1097 0.3067"} << 12 << 2;
    QTest::newRow("measured twice: the last levels")
        << Changes{MeasuredFields(120, 0, 0, -0.1, 0.3), MeasuredFields(120, 0, 0, -0.2, 0.4)}
        << QStringList{"2: 120 0 0 -0.2000 0.4000"} << 12 << 2;
    QTest::newRow("a new colour at the end")
        << Changes{MeasuredFields(30, 200, 90, 0.1, 0.6)}
        << QStringList{"13: 30 200 90 0.1000 0.6000"} << 13 << 13;
    // Typed text is kept as it is, even when it is no number; it is judged only when the cell is
    // read. The helpers count columns from 0, the expected lines from 1.
    QTest::newRow("typed cells, a bad one kept as typed")
        << Changes{TypedFields(0, RowUpper, "0,21"), TypedFields(4, RowR, "abc")}
        << QStringList{"1: 60 0 0  0,21", "5: abc 60 0"} << 12 << 0;
    // Removal leaves 11 columns, none of them 60 0 0, so the measurement adds a twelfth instead of
    // going back to the first place.
    QTest::newRow("a colour removed, the next measured goes by its R, G, B")
        << Changes{ColumnRemovedFields(0), MeasuredFields(60, 0, 0, 0.1, 0.2)}
        << QStringList{"1: 120 0 0", "12: 60 0 0 0.1000 0.2000"} << 12 << 12;
    QTest::newRow("a column typed into a measured colour's")
        << Changes{ColumnAddedFields(12), TypedFields(12, RowR, "5"), TypedFields(12, RowG, "5"),
                   TypedFields(12, RowB, "5"), MeasuredFields(5, 5, 5, 0.1, 0.2)}
        << QStringList{"13: 5 5 5 0.1000 0.2000"} << 13 << 13;
    QTest::newRow("levels cleared")
        << Changes{MeasuredFields(120, 0, 0, -0.1, 0.3), LevelsClearedFields()}
        << QStringList{"2: 120 0 0"} << 12 << 0;
    QTest::newRow("a table opened replaces the sheet")
        << Changes{MeasuredFields(120, 0, 0, -0.1, 0.3),
                   SheetOpenedFields("a.csv",
                                     {{"1", "2", "3", "0.1", ""}, {"", "", "", "", "0.5"}})}
        << QStringList{"1: 1 2 3 0.1", "2: 0.5", "3: -", "12: -"} << 2 << 0;
    // A record naming a column the sheet does not have is passed over, leaving the sheet as it
    // was.
    QTest::newRow("out of the sheet: nothing")
        << Changes{TypedFields(40, RowR, "1"), ColumnRemovedFields(40)}
        << QStringList{"1: 60 0 0", "12: 0 0 240"} << 12 << 0;
}

void tst_Processing::sheetOfRecords()
{
    QFETCH(Changes, changes);
    QFETCH(QStringList, changed);
    QFETCH(int, columns);
    QFETCH(int, lastMeasured);
    const std::vector<workbook::Record> records = RecordsOf(changes);
    std::vector<const workbook::Record *> live;
    // Pointers are taken only once the vector is complete: adding to it afterwards could move the
    // records and leave them dangling.
    for (const workbook::Record &r : records)
        live.push_back(&r);
    const QStringList sheet = Lines(SheetOfRecords(live));
    QStringList differ;
    for (const QString &entry : changed) {
        const int c = entry.section(QLatin1Char(':'), 0, 0).toInt() - 1;
        // Rebuilds each expected line from the real sheet under the same number, so that a
        // mismatch shows both texts.
        differ << QStringLiteral("%1: %2").arg(c + 1).arg(c < sheet.size() ? sheet[c]
                                                                           : QStringLiteral("-"));
    }
    QCOMPARE(differ, changed);
    QCOMPARE(int(sheet.size()), columns);
    SheetReplay replay;
    // Feeds the same records one at a time to a replay of its own, since the sheet alone does not
    // tell which column was measured last.
    for (const workbook::Record *r : live)
        replay.Apply(*r);
    // Columns count from 0 here and -1 stands for none, so adding 1 gives the table's numbering
    // with its 0.
    QCOMPARE(replay.LastMeasured() + 1, lastMeasured);
}

void tst_Processing::manyMeasurementsReplay()
{
    // Ten thousand colours measured, each once: the sheet a session file gives back.
    std::vector<workbook::Record> records;
    for (int i = 0; i < 10000; ++i) {
        // R and G together spell out `i` in base 256, so no colour repeats, and B = 7 keeps them
        // apart from the test colours. Each therefore adds a column after the twelve. The last,
        // 9999 = 39 × 256 + 15, has R = 15.
        const RecordFields f = MeasuredFields(i % 256, i / 256, 7, 0.1, 0.2);
        records.push_back({i + 1, QDateTime(), LuminancePageKey, f.settings, f.answer, false});
    }
    std::vector<const workbook::Record *> live;
    for (const workbook::Record &r : records)
        live.push_back(&r);
    // How fast this is, bench_workbook measures.
    const std::vector<SheetColumn> sheet = SheetOfRecords(live);
    QCOMPARE(sheet.size(), std::size_t(12 + 10000));
    QCOMPARE(sheet.back()[RowR], QStringLiteral("15"));
}

// No application object is created: these tests work on plain values and need neither widgets nor
// an event loop.
QTEST_APPLESS_MAIN(tst_Processing)
#include "tst_processing.moc"
