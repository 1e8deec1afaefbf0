/*
 * Runs the tvline command-line program as a separate process and checks its exit code, standard
 * output and standard error. A temporary folder is first filled with pictures and unusable files,
 * mostly derived from one in-memory image of eight bars; it is also the program's working
 * directory, so the tables can name files without a path. The data tables pair arguments with
 * expectations, and the test functions run the arguments and check what comes back. Some
 * expectations are fixed text; others come from calling the signal and measurement functions
 * directly on the same image row, so the program must agree with them to the last character.
 */
#include "BuildTree.h"
#include "EightBars.h"
#include "LineMeasure.h"
#include "LineSignal.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include <sys/stat.h>

using namespace tvsignal;

// Lets Standard be stored in a QVariant, which the test tables need for their "standard" column.
// The macro specialises a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(tvsignal::Standard)

namespace {

// What one run of the program left behind. The exit code stays -1 when the program did not start,
// crashed or ran out of time; the tests expect 0 or 2, so such a run fails at their first check.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Copies one image row, left to right, into the form the signal functions take. The row y must lie
// within the image, as pixel() is called without a check here.
std::vector<Rgb> RowOf(const QImage &image, int y)
{
    std::vector<Rgb> row;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        row.push_back({std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c))});
    }
    return row;
}

} // namespace

// Qt Test runs the private slots as tests: initTestCase once before the others, and each function
// ending in _data before its namesake, which then runs once per table row. Helpers therefore
// belong in the plain private section, or they would be run as tests too.
class TestTvLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsTheLine_data();
    void printsTheLine();
    void levels_data();
    void levels();
    void tvLine_data();
    void tvLine();
    void measures_data();
    void measures();
    void errors_data();
    void errors();

private:
    Run tvline(const QStringList &args) const;
    // Full path for files this process creates; the program itself is given bare names, which also
    // keeps the expected messages free of the temporary path.
    QString file(const QString &name) const { return dir.filePath(name); }

    // Lives as long as the test object, so the files stay there for all the tests; its destructor
    // removes the folder.
    QTemporaryDir dir;
    // The picture behind bars.bmp and bars.png, kept so that the expected text can be computed
    // from the same pixels the program reads.
    QImage bars;
};

// Runs the program to its end and collects its output. Failures to start, to finish or to exit
// normally come back as the default Run.
Run TestTvLine::tvline(const QStringList &args) const
{
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(TvLinePath(), args);
    Run r;
    // The limit of 30 seconds turns a hang, for instance on the pipe or the endless device, into a
    // failed test. On the early return the QProcess destructor kills a program that is still
    // running.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Builds the files that the tables refer to by name. A failed check here keeps the test functions
// from running on an incomplete folder.
void TestTvLine::initTestCase()
{
    QVERIFY(dir.isValid());
    bars = EightBars(100, 6); // 800 pixels wide
    QVERIFY(bars.save(file("bars.bmp"), "BMP"));
    QVERIFY(bars.save(file("bars.png"), "PNG"));
    // PNG content under a BMP name, a file that starts like a BMP and breaks off, an empty
    // one, texts.
    QVERIFY(QFile::copy(file("bars.png"), file("png inside.bmp")));
    QFile bmp(file("bars.bmp"));
    QVERIFY(bmp.open(QIODevice::ReadOnly));
    const QByteArray whole = bmp.readAll();
    QFile broken(file("broken.bmp"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // A 24-bit BMP of this size has 54 bytes of headers (14454 - 800 x 3 x 6), so 40 bytes break
    // off inside them, before any pixel.
    broken.write(whole.left(40));
    // Closing writes out QFile's buffer; the program reads the file from another process and would
    // otherwise miss bytes still held here.
    broken.close();
    QFile empty(file("empty.bmp"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile text(file("notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("Pictures are in the other folder\n");
    text.close();
    QFile bmText(file("bm.txt"));
    QVERIFY(bmText.open(QIODevice::WriteOnly));
    // The first two letters are the BMP signature, so this text has to be refused at a later stage
    // than notes.txt, with a different message.
    bmText.write("BMP pictures are in the other folder\n");
    bmText.close();
    QVERIFY(QDir(dir.path()).mkdir("folder.bmp"));
    // A picture whose rows break off, one padded past the size of any picture
    // (sparse, so it takes no disk), and a pipe that nobody writes to.
    QFile cut(file("cut rows.bmp"));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // The headers stay whole and still declare 14454 bytes, while only 14354 are there; the
    // message expected in errors_data quotes both numbers.
    cut.write(whole.left(whole.size() - 100));
    cut.close();
    QFile huge(file("huge.bmp"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write(whole);
    // Grows the file to 2^30 + 1 = 1073741825 bytes behind a valid picture, so its size is the one
    // thing wrong with it.
    QVERIFY(huge.resize((qint64(1) << 30) + 1));
    huge.close();
    QVERIFY(::mkfifo(QFile::encodeName(file("pipe.bmp")).constData(), 0600) == 0);
}

void TestTvLine::printsTheLine_data()
{
    // The last three columns say again what the arguments ask for, defaults included, so that the
    // expected text can be computed without parsing the arguments. They must be kept in step with
    // them.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("row");
    QTest::addColumn<Standard>("standard");
    QTest::addColumn<bool>("bandLimited");
    QTest::newRow("default: PAL, band-limited")
        << QStringList{"bars.bmp", "--row", "0"} << 0 << Standard::Pal << true;
    QTest::newRow("--pal, odd row")
        << QStringList{"bars.bmp", "--row", "3", "--pal"} << 3 << Standard::Pal << true;
    QTest::newRow("--mono") << QStringList{"--mono", "--row", "5", "bars.bmp"} << 5
                            << Standard::Mono << true;
    QTest::newRow("--no-bandlimit")
        << QStringList{"bars.bmp", "--no-bandlimit", "--row", "2"} << 2 << Standard::Pal << false;
    QTest::newRow("--mono --no-bandlimit")
        << QStringList{"bars.bmp", "--row", "1", "--no-bandlimit", "--mono"} << 1 << Standard::Mono
        << false;
}

void TestTvLine::printsTheLine()
{
    // A header, then 1135 lines of time and level, the very text of the signal maker's CSV
    // for the same row.
    QFETCH(QStringList, args);
    QFETCH(int, row);
    QFETCH(Standard, standard);
    QFETCH(bool, bandLimited);
    const Run r = tvline(args);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());

    const QList<QByteArray> lines = r.out.split('\n');
    QCOMPARE(lines.size(), 1137); // the last newline leaves an empty piece
    QCOMPARE(lines.front(), QByteArray("time_us,level_V"));
    QVERIFY(lines.back().isEmpty());
    // Exactly four decimals with a point, whatever the locale; exponents, "nan" and a carriage
    // return at the end of a line do not match.
    static const QRegularExpression shape(QStringLiteral("^-?\\d+\\.\\d{4},-?\\d+\\.\\d{4}$"));
    for (int i = 1; i <= 1135; ++i)
        QVERIFY2(shape.match(QString::fromLatin1(lines[i])).hasMatch(), lines[i].constData());
    QCOMPARE(lines[1], QByteArray("0.0000,0.0000"));
    QVERIFY(lines[1135].startsWith("63.9433,"));

    LineOptions options;
    options.standard = standard;
    options.bandLimited = bandLimited;
    // The row number goes in beside the pixels because the signal depends on it: in PAL the V
    // component changes sign on odd lines. This comparison shows that the program passes on row
    // and options correctly; the levels themselves are pinned by the fixed numbers in levels_data.
    const std::string expected = LineCsv(MakeLineSignal(RowOf(bars, row), row, options));
    QCOMPARE(r.out, QByteArray::fromStdString(expected));
}

void TestTvLine::levels_data()
{
    // Levels read off the printed lines: line k + 1 holds sample k, 0.0563873 us apart.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("sample");
    // Levels of consecutive samples, starting at the one in the "sample" column.
    QTest::addColumn<QStringList>("levels");
    // Sample 71 lies at 71 x 0.0563873 = 4.00 us. In mono two neighbours are enough to show a flat
    // level without subcarrier.
    QTest::newRow("sync tip") << QStringList{"bars.bmp", "--row", "0", "--mono"} << 71
                              << QStringList{"-0.3000", "-0.3000"};
    QTest::newRow("white bar") << QStringList{"bars.bmp", "--row", "0", "--mono"} << 271
                               << QStringList{"0.7000", "0.7000"};
    // Yellow is full red and green, so its luminance is 0.7 x (0.299 + 0.587) = 0.6202 V.
    QTest::newRow("yellow bar, mono") << QStringList{"bars.bmp", "--row", "0", "--mono"} << 386
                                      << QStringList{"0.6202", "0.6202"};
    // The red bar at 47.8 us on the subcarrier's four phases: Y + V, Y + U, Y - V, Y - U,
    // with V negated on the odd line.
    QTest::newRow("red bar, line 0") << QStringList{"bars.bmp", "--row", "0", "--no-bandlimit"}
                                     << 848 << QStringList{"0.6396", "0.1061", "-0.2210", "0.3125"};
    QTest::newRow("red bar, line 1") << QStringList{"bars.bmp", "--row", "1", "--no-bandlimit"}
                                     << 848 << QStringList{"-0.2210", "0.1061", "0.6396", "0.3125"};
    // Runs in PAL with the filter on: four samples span a whole subcarrier cycle, so four zeros
    // show that black carries no chrominance.
    QTest::newRow("black bar") << QStringList{"bars.bmp", "--row", "4"} << 1100
                               << QStringList{"0.0000", "0.0000", "0.0000", "0.0000"};
}

void TestTvLine::levels()
{
    QFETCH(QStringList, args);
    QFETCH(int, sample);
    QFETCH(QStringList, levels);
    // A failed QCOMPARE leaves the function, so a run that failed is not indexed for lines it
    // never printed.
    const Run r = tvline(args);
    QCOMPARE(r.exitCode, 0);
    const QList<QByteArray> lines = r.out.split('\n');
    // The 1 skips the header line. Levels are compared as text, so the fourth decimal counts and
    // "-0.0000" would not pass for "0.0000".
    for (int i = 0; i < levels.size(); ++i)
        QCOMPARE(QString::fromLatin1(lines[sample + 1 + i].split(',')[1]), levels[i]);
}

void TestTvLine::tvLine_data()
{
    // The 800 x 6 bars on a TV twice as wide and a little higher: the bars fill the first
    // half of its lines 0 to 5 (the white bar 12.05 to 15.30 us), the background the rest.
    // Line k + 1 holds sample k, 0.0563877 us apart: sample 260 is 14.66 us, 1100 62.03 us.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("sample");
    QTest::addColumn<QString>("level");
    // Without colour and filter each level depends on one pixel's brightness alone, which allows
    // exact values close to an edge.
    const QStringList tv = {"--mono", "--no-bandlimit", "--tv", "1600x8"};
    const QStringList grey = tv + QStringList{"--background", "808080"};
    QTest::newRow("white bar") << QStringList{"bars.bmp", "--row", "0"} + grey << 260 << "0.7000";
    // 0x80 is 128 of 255, and 128 / 255 x 0.7 V = 0.3514 V.
    QTest::newRow("grey beside the bars")
        << QStringList{"bars.bmp", "--row", "0"} + grey << 1100 << "0.3514";
    // With --tv the row counts lines of the TV, not of the picture: row 7 is valid here although
    // the picture ends at row 5.
    QTest::newRow("grey below the bars")
        << QStringList{"bars.bmp", "--row", "7"} + grey << 260 << "0.3514";
    QTest::newRow("black unless given")
        << QStringList{"bars.bmp", "--row", "0"} + tv << 1100 << "0.0000";
    // The TV shows the picture's first 200 pixels, so the white bar fills half the visible line.
    // Sample 450 is at about 25.4 us, where the picture on its own would already be past its first
    // two bars of 6.5 us each.
    QTest::newRow("a TV narrower than the bars shows the white bar wider")
        << QStringList{"bars.bmp", "--row", "0", "--mono", "--no-bandlimit", "--tv", "200x6"} << 450
        << "0.7000";
}

void TestTvLine::tvLine()
{
    QFETCH(QStringList, args);
    QFETCH(int, sample);
    QFETCH(QString, level);
    const Run r = tvline(args);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    const QList<QByteArray> lines = r.out.split('\n');
    QCOMPARE(lines.size(), 1137);
    QCOMPARE(QString::fromLatin1(lines[sample + 1].split(',')[1]), level);
}

void TestTvLine::measures_data()
{
    // --measure prints a header and one line: the measurement of the signal maker over the
    // span, read off the same row and options.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("row");
    QTest::addColumn<Standard>("standard");
    QTest::addColumn<bool>("bandLimited");
    QTest::addColumn<double>("t0");
    QTest::addColumn<double>("t1");
    // The fixed second line of the output. Left empty where no numbers are pinned; the result is
    // then compared only with the one computed in the test.
    QTest::addColumn<QByteArray>("line");
    // The yellow bar (pixels 100..199): luminance 0.620, envelope 0.307..0.934; over 15.5
    // subcarrier cycles the mean takes in half a cycle of the chrominance.
    QTest::newRow("yellow bar, PAL")
        << QStringList{"bars.bmp", "--row", "2", "--measure", "20", "23.5"} << 2 << Standard::Pal
        << true << 20.0 << 23.5 << QByteArray("0.3067,0.9337,0.6239,0.3065,0.9339");
    // A flat, unfiltered luminance leaves nothing to vary, so all five values coincide. The order
    // of the arguments also shows that the picture may come last.
    QTest::newRow("yellow bar, mono, ideal, options first")
        << QStringList{"--mono", "--no-bandlimit", "--measure", "20",
                       "23.5",   "--row",          "3",         "bars.bmp"}
        << 3 << Standard::Mono << false << 20.0 << 23.5
        << QByteArray("0.6202,0.6202,0.6202,0.6202,0.6202");
    QTest::newRow("sync to picture, fractions and exponent")
        << QStringList{"bars.bmp", "--row", "1", "--measure", "0.5", "1.5e1"} << 1 << Standard::Pal
        << true << 0.5 << 15.0 << QByteArray();
    // Both ends of the allowed span are included: 64 is accepted although the last sample lies at
    // 63.94 us.
    QTest::newRow("the whole line") << QStringList{"bars.bmp", "--row", "0", "--measure", "0", "64"}
                                    << 0 << Standard::Pal << true << 0.0 << 64.0 << QByteArray();
}

void TestTvLine::measures()
{
    QFETCH(QStringList, args);
    QFETCH(int, row);
    QFETCH(Standard, standard);
    QFETCH(bool, bandLimited);
    QFETCH(double, t0);
    QFETCH(double, t1);
    QFETCH(QByteArray, line);
    const Run r = tvline(args);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    const QList<QByteArray> lines = r.out.split('\n');
    // The header, the measurement and the empty piece after the last newline.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QByteArray("min_V,max_V,mean_V,lower_V,upper_V"));
    // Four numbers each followed by a comma, then a fifth without one.
    static const QRegularExpression shape(QStringLiteral("^(-?\\d+\\.\\d{4},){4}-?\\d+\\.\\d{4}$"));
    QVERIFY2(shape.match(QString::fromLatin1(lines[1])).hasMatch(), lines[1].constData());
    if (!line.isEmpty())
        QCOMPARE(lines[1], line);
    LineOptions options;
    options.standard = standard;
    options.bandLimited = bandLimited;
    const std::string expected =
        MeasurementCsv(MeasureLine(RowOf(bars, row), row, options, t0, t1));
    QCOMPARE(r.out, QByteArray::fromStdString(expected));
}

void TestTvLine::errors_data()
{
    // Every refusal: exit code 2, nothing on stdout, the reason on stderr.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // Only the start of the usage text, since errors() compares beginnings. Complaints about the
    // command line expect it after the reason; those about a file or a row out of range expect the
    // reason alone.
    const QString usage = QStringLiteral("usage: tvline PICTURE.bmp --row N");
    QTest::newRow("nothing") << QStringList{} << "tvline: no picture given\n" + usage;
    QTest::newRow("no row") << QStringList{"bars.bmp"}
                            << "tvline: no row given (--row N)\n" + usage;
    QTest::newRow("row without number")
        << QStringList{"bars.bmp", "--row"} << "tvline: --row needs a row number\n" + usage;
    QTest::newRow("row not a number")
        << QStringList{"bars.bmp", "--row", "two"}
        << "tvline: the row must be a whole number, not 'two'\n" + usage;
    QTest::newRow("row with a fraction")
        << QStringList{"bars.bmp", "--row", "1.5"}
        << "tvline: the row must be a whole number, not '1.5'\n" + usage;
    QTest::newRow("row given twice") << QStringList{"bars.bmp", "--row", "1", "--row", "2"}
                                     << "tvline: --row is given twice\n" + usage;
    QTest::newRow("pal and mono") << QStringList{"bars.bmp", "--row", "1", "--pal", "--mono"}
                                  << "tvline: give one of --pal and --mono, once\n" + usage;
    QTest::newRow("unknown option") << QStringList{"bars.bmp", "--row", "1", "--ntsc"}
                                    << "tvline: unknown option '--ntsc'\n" + usage;
    QTest::newRow("two pictures") << QStringList{"bars.bmp", "bars.png", "--row", "1"}
                                  << "tvline: one picture only, not also 'bars.png'\n" + usage;
    QTest::newRow("measure without times")
        << QStringList{"bars.bmp", "--row", "1", "--measure", "2"}
        << "tvline: --measure needs two times in us, T0 T1\n" + usage;
    QTest::newRow("measure not a number")
        << QStringList{"bars.bmp", "--row", "1", "--measure", "2", "4,5"}
        << "tvline: the times must be numbers in us, not '4,5'\n" + usage;
    // Number parsers such as strtod accept "nan", and order comparisons with it are false, so it
    // needs a refusal of its own apart from the checks on the span.
    QTest::newRow("measure not finite")
        << QStringList{"bars.bmp", "--row", "1", "--measure", "nan", "4"}
        << "tvline: the times must be numbers in us, not 'nan'\n" + usage;
    QTest::newRow("measure reversed")
        << QStringList{"bars.bmp", "--row", "1", "--measure", "5", "4"}
        << "tvline: the span must start before it ends (T0 < T1)\n" + usage;
    // The span must have a length: equal times are refused like reversed ones.
    QTest::newRow("measure empty")
        << QStringList{"bars.bmp", "--row", "1", "--measure", "5", "5"}
        << "tvline: the span must start before it ends (T0 < T1)\n" + usage;
    // The value after --measure is taken as a time even with a leading minus; it is refused for
    // its range, not as an unknown option.
    QTest::newRow("measure before the line")
        << QStringList{"bars.bmp", "--row", "1", "--measure", "-1", "5"}
        << "tvline: the span must lie within the line, 0 to 64 us\n" + usage;
    QTest::newRow("measure past the line")
        << QStringList{"bars.bmp", "--row", "1", "--measure", "60", "64.5"}
        << "tvline: the span must lie within the line, 0 to 64 us\n" + usage;
    QTest::newRow("measure twice")
        << QStringList{"bars.bmp", "--row", "1", "--measure", "1", "2", "--measure", "3", "4"}
        << "tvline: --measure is given twice\n" + usage;
    QTest::newRow("measure, row outside")
        << QStringList{"bars.bmp", "--row", "6", "--measure", "1", "2"}
        << "tvline: row 6 is outside the picture (rows 0 to 5)\n";
    QTest::newRow("missing file") << QStringList{"gone.bmp", "--row", "0"}
                                  << "tvline: cannot open gone.bmp: No such file or directory\n";
    // The expected text stops before the reason, so any wording after the name passes.
    QTest::newRow("a folder") << QStringList{"folder.bmp", "--row", "0"}
                              << "tvline: cannot open folder.bmp";
    QTest::newRow("PNG picture") << QStringList{"bars.png", "--row", "0"}
                                 << "tvline: bars.png is not a BMP picture\n";
    QTest::newRow("PNG content named .bmp") << QStringList{"png inside.bmp", "--row", "0"}
                                            << "tvline: png inside.bmp is not a BMP picture\n";
    QTest::newRow("empty file") << QStringList{"empty.bmp", "--row", "0"}
                                << "tvline: empty.bmp is not a BMP picture\n";
    QTest::newRow("text") << QStringList{"notes.txt", "--row", "0"}
                          << "tvline: notes.txt is not a BMP picture\n";
    QTest::newRow("text starting with BM")
        << QStringList{"bm.txt", "--row", "0"} << "tvline: cannot read the BMP picture bm.txt: ";
    QTest::newRow("broken BMP") << QStringList{"broken.bmp", "--row", "0"}
                                << "tvline: cannot read the BMP picture broken.bmp: ";
    QTest::newRow("cut-off rows")
        << QStringList{"cut rows.bmp", "--row", "0"}
        << "tvline: cannot read the BMP picture cut rows.bmp: the file is cut off: 14354 bytes "
           "of the 14454 its header declares\n";
    QTest::newRow("larger than any picture")
        << QStringList{"huge.bmp", "--row", "0"}
        << "tvline: huge.bmp is too large for a BMP picture: a file of 1073741825 bytes is "
           "larger than any picture\n";
    // Opening a pipe for reading normally waits for a writer, so the program has to find out what
    // kind of file it is without getting stuck there.
    QTest::newRow("a pipe") << QStringList{"pipe.bmp", "--row", "0"}
                            << "tvline: cannot open pipe.bmp: not a regular file\n";
    QTest::newRow("an endless device") << QStringList{"/dev/zero", "--row", "0"}
                                       << "tvline: cannot open /dev/zero: not a regular file\n";
    QTest::newRow("row below the picture")
        << QStringList{"bars.bmp", "--row", "6"}
        << "tvline: row 6 is outside the picture (rows 0 to 5)\n";
    QTest::newRow("TV size without its height")
        << QStringList{"bars.bmp", "--row", "0", "--tv", "800"}
        << "tvline: the TV's size must be WxH in pixels, not '800'\n" + usage;
    QTest::newRow("TV of no width")
        << QStringList{"bars.bmp", "--row", "0", "--tv", "0x600"}
        << "tvline: the TV's size must be WxH in pixels, not '0x600'\n" + usage;
    QTest::newRow("TV without a size") << QStringList{"bars.bmp", "--row", "0", "--tv"}
                                       << "tvline: --tv needs the TV's size, WxH\n" + usage;
    QTest::newRow("background without a TV")
        << QStringList{"bars.bmp", "--row", "0", "--background", "808080"}
        << "tvline: --background goes with --tv\n" + usage;
    QTest::newRow("background by name")
        << QStringList{"bars.bmp", "--row", "0", "--tv", "800x600", "--background", "grey"}
        << "tvline: the background must be RRGGBB in hex, not 'grey'\n" + usage;
    // The limit comes from the TV's 8 lines here, not from the picture's 6 rows.
    QTest::newRow("row below the TV") << QStringList{"bars.bmp", "--row", "8", "--tv", "1600x8"}
                                      << "tvline: row 8 is outside the TV (rows 0 to 7)\n";
    // "-1" is a whole number, so it gets past the parsing and is refused against the picture's
    // rows, without the usage text.
    QTest::newRow("negative row") << QStringList{"bars.bmp", "--row", "-1"}
                                  << "tvline: row -1 is outside the picture (rows 0 to 5)\n";
}

void TestTvLine::errors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run r = tvline(args);
    // Code 2 tells a deliberate refusal from a crash or a timeout, which leave -1.
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    // The table gives only the beginning of the message; when the check fails, the whole of stderr
    // is shown.
    QVERIFY2(QString::fromLocal8Bit(r.err).startsWith(message), r.err.constData());
}

// Needs no display: the test starts a QCoreApplication, which is enough for QProcess and for
// working with QImage.
QTEST_GUILESS_MAIN(TestTvLine)
#include "tst_tvline.moc"
