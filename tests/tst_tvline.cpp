#include "LineSignal.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace tvsignal;

Q_DECLARE_METATYPE(tvsignal::Standard)

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The eight 100 % colour bars, 800 pixels wide, 6 rows.
QImage BarPicture()
{
    const QRgb colours[8] = {qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(0, 255, 255),
                             qRgb(0, 255, 0),     qRgb(255, 0, 255), qRgb(255, 0, 0),
                             qRgb(0, 0, 255),     qRgb(0, 0, 0)};
    QImage image(800, 6, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[x / 100]);
    return image;
}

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

class TestTvLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsTheLine_data();
    void printsTheLine();
    void levels_data();
    void levels();
    void errors_data();
    void errors();

private:
    Run tvline(const QStringList &args) const;
    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QImage bars;
};

Run TestTvLine::tvline(const QStringList &args) const
{
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(TVLINE_PATH), args);
    Run r;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

void TestTvLine::initTestCase()
{
    QVERIFY(dir.isValid());
    bars = BarPicture();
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
    broken.write(whole.left(40));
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
    bmText.write("BMP pictures are in the other folder\n");
    bmText.close();
    QVERIFY(QDir(dir.path()).mkdir("folder.bmp"));
}

void TestTvLine::printsTheLine_data()
{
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
    static const QRegularExpression shape(QStringLiteral("^-?\\d+\\.\\d{4},-?\\d+\\.\\d{4}$"));
    for (int i = 1; i <= 1135; ++i)
        QVERIFY2(shape.match(QString::fromLatin1(lines[i])).hasMatch(), lines[i].constData());
    QCOMPARE(lines[1], QByteArray("0.0000,0.0000"));
    QVERIFY(lines[1135].startsWith("63.9433,"));

    LineOptions options;
    options.standard = standard;
    options.bandLimited = bandLimited;
    const std::string expected = LineCsv(MakeLineSignal(RowOf(bars, row), row, options));
    QCOMPARE(r.out, QByteArray::fromStdString(expected));
}

void TestTvLine::levels_data()
{
    // Levels read off the printed lines: line k + 1 holds sample k, 0.0563873 us apart.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("sample");
    QTest::addColumn<QStringList>("levels");
    QTest::newRow("sync tip") << QStringList{"bars.bmp", "--row", "0", "--mono"} << 71
                              << QStringList{"-0.3000", "-0.3000"};
    QTest::newRow("white bar") << QStringList{"bars.bmp", "--row", "0", "--mono"} << 271
                               << QStringList{"0.7000", "0.7000"};
    QTest::newRow("yellow bar, mono") << QStringList{"bars.bmp", "--row", "0", "--mono"} << 386
                                      << QStringList{"0.6202", "0.6202"};
    // The red bar at 47.8 us on the subcarrier's four phases: Y + V, Y + U, Y - V, Y - U,
    // with V negated on the odd line.
    QTest::newRow("red bar, line 0") << QStringList{"bars.bmp", "--row", "0", "--no-bandlimit"}
                                     << 848 << QStringList{"0.6396", "0.1061", "-0.2210", "0.3125"};
    QTest::newRow("red bar, line 1") << QStringList{"bars.bmp", "--row", "1", "--no-bandlimit"}
                                     << 848 << QStringList{"-0.2210", "0.1061", "0.6396", "0.3125"};
    QTest::newRow("black bar") << QStringList{"bars.bmp", "--row", "4"} << 1100
                               << QStringList{"0.0000", "0.0000", "0.0000", "0.0000"};
}

void TestTvLine::levels()
{
    QFETCH(QStringList, args);
    QFETCH(int, sample);
    QFETCH(QStringList, levels);
    const Run r = tvline(args);
    QCOMPARE(r.exitCode, 0);
    const QList<QByteArray> lines = r.out.split('\n');
    for (int i = 0; i < levels.size(); ++i)
        QCOMPARE(QString::fromLatin1(lines[sample + 1 + i].split(',')[1]), levels[i]);
}

void TestTvLine::errors_data()
{
    // Every refusal: exit code 2, nothing on stdout, the reason on stderr.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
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
    QTest::newRow("missing file") << QStringList{"gone.bmp", "--row", "0"}
                                  << "tvline: cannot open gone.bmp: No such file or directory\n";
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
    QTest::newRow("row below the picture")
        << QStringList{"bars.bmp", "--row", "6"}
        << "tvline: row 6 is outside the picture (rows 0 to 5)\n";
    QTest::newRow("negative row") << QStringList{"bars.bmp", "--row", "-1"}
                                  << "tvline: row -1 is outside the picture (rows 0 to 5)\n";
}

void TestTvLine::errors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run r = tvline(args);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(QString::fromLocal8Bit(r.err).startsWith(message), r.err.constData());
}

QTEST_GUILESS_MAIN(TestTvLine)
#include "tst_tvline.moc"
