// The picture tree that picgen writes beside the raster lab, and the pictures
// of the navigation bar's image lists.

#include "BuildTree.h"
#include "CatalogueIcons.h"
#include "ChartFacts.h"
#include "IconChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QtEndian>

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void folders_data();
    void folders();
    void objects();
    void testChart();
    void bandwidthPictures();
    void chartFacts_data();
    void chartFacts();
    void introPage_data();
    void introPage();
    void icons_data();
    void icons();

private:
    static QString programFolder() { return BuildDir() + QStringLiteral("/rasterbench"); }
    // The folder name is spelled as it is on disk; corrected here alone, it would match no folder.
    static QString pictureFolder(int number)
    {
        return programFolder() + QStringLiteral("/Изображения/Эксперемент ") +
               QString::number(number);
    }
    // Gives bare names in name order, and an empty list when the folder is missing, so callers
    // check the count before they loop.
    static QStringList bitmaps(int number)
    {
        return QDir(pictureFolder(number))
            .entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    }
    // Bits per pixel from the BMP info header (offset 28), read from the file
    // itself: QImage would load any depth.
    static int bmpDepth(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        // The depth is the two bytes at offsets 28 and 29, hence 30 bytes. A file that can't be
        // opened, is shorter or lacks the "BM" mark gives -1, which fails the comparison with 24.
        const QByteArray header = file.read(30);
        if (header.size() < 30 || !header.startsWith("BM"))
            return -1;
        return qFromLittleEndian<quint16>(header.constData() + 28);
    }
};

void TestPictures::folders_data()
{
    QTest::addColumn<int>("number");
    for (const int n : {1, 4, 5, 6, 8})
        QTest::newRow(qPrintable(QStringLiteral("Эксперемент %1").arg(n))) << n;
}

void TestPictures::folders()
{
    QFETCH(int, number);
    QVERIFY2(QFileInfo(pictureFolder(number)).isDir(), qPrintable(pictureFolder(number)));
    const QStringList files = bitmaps(number);
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        const QString path = pictureFolder(number) + u'/' + name;
        QCOMPARE(bmpDepth(path), 24);
        QImage image;
        QVERIFY2(image.load(path), qPrintable(path));
        QVERIFY(!image.isNull());
    }
}

void TestPictures::objects()
{
    const QStringList files = bitmaps(1);
    QVERIFY(files.contains(QStringLiteral("Объект 1.bmp")));
    for (const QString &name : files) {
        // A file that doesn't load gives a null image of size 0 x 0, so the size check stops the
        // test before the corners are read.
        const QImage image(pictureFolder(1) + u'/' + name);
        QCOMPARE(image.size(), QSize(100, 100));
        // White is the transparent colour: the corners are background.
        for (const QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 99), QPoint(99, 99)})
            QCOMPARE(image.pixel(corner), qRgb(255, 255, 255));
    }
}

void TestPictures::testChart()
{
    const QImage chart(pictureFolder(4) + QStringLiteral("/Испытательная таблица.bmp"));
    QVERIFY(!chart.isNull());
    QCOMPARE(chart.size(), QSize(768, 576));
}

void TestPictures::bandwidthPictures()
{
    const QStringList files = bitmaps(8);
    // The lower bound keeps the loop from passing with nothing to check.
    QVERIFY(files.size() >= 4);
    for (const QString &name : files)
        QCOMPARE(QImage(pictureFolder(8) + u'/' + name).size(), QSize(320, 240));
}

// The grey steps the chart sheet sets readings against are the steps the pictures show: the
// distinct levels along a row through the scale.
void TestPictures::chartFacts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("fromX");
    QTest::addColumn<int>("toX");
    QTest::addColumn<int>("steps");
    for (const chartfacts::Chart &c : chartfacts::Charts) {
        // The table's name is passed with its length and read as UTF-8, since it holds Cyrillic
        // letters.
        const QString name = QString::fromUtf8(c.file.data(), qsizetype(c.file.size()));
        // Charts with both TV lines and grey steps lie in folder 4, the others in folder 6. A
        // chart that fits none of the branches below gets no row and is merely checked for
        // existence.
        const bool testChart = c.horizontalTvLines > 0 && c.greySteps > 0;
        const QString path = pictureFolder(testChart ? 4 : 6) + u'/' + name;
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        // The chart is 768 pixels wide, so its centre is at 384. Columns 192 to 575 are 384
        // pixels, eight cells of 48.
        if (testChart) // the band of eight cells, four either side of the centre
            QTest::newRow(c.file.data()) << path << 168 << 384 - 192 << 384 + 192 << c.greySteps;
        else if (name.startsWith(QStringLiteral("Шкала")))
            QTest::newRow(c.file.data()) << path << 300 << 0 << 1024 << c.greySteps;
        else if (name.startsWith(QStringLiteral("Плавный")))
            QTest::newRow(c.file.data()) << path << 600 << 0 << 1024 << c.greySteps;
    }
}

void TestPictures::chartFacts()
{
    QFETCH(QString, path);
    QFETCH(int, row);
    QFETCH(int, fromX);
    QFETCH(int, toX);
    QFETCH(int, steps);
    const QImage chart(path);
    QVERIFY(!chart.isNull());
    // The set folds repeated colours together, so its size is the number of distinct levels
    // however wide each step is. One stray colour in the row would raise the count and fail the
    // test.
    QSet<QRgb> levels;
    for (int x = fromX; x < toX; ++x)
        levels.insert(chart.pixel(x, row));
    QCOMPARE(levels.size(), steps);
}

void TestPictures::introPage_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("topic");
    // The topic is a word stem without its ending, so it matches whatever grammatical form the
    // page uses.
    QTest::newRow("raster lab") << programFolder() << QStringLiteral("развертк");
    QTest::newRow("colour lab") << BuildDir() + QStringLiteral("/chromabench")
                                << QStringLiteral("кинескоп");
}

void TestPictures::introPage()
{
    // Every figure of the page is there, and the page gives the size it is
    // drawn at, so laying the page out needs no figure decoded.
    QFETCH(QString, folder);
    QFETCH(QString, topic);
    QFile page(folder + QStringLiteral("/Data1.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    QVERIFY(html.contains(topic));

    static const QRegularExpression img(QStringLiteral("<img[^>]*>"),
                                        QRegularExpression::CaseInsensitiveOption);
    // The space required before the name keeps width from matching the tail of a longer attribute.
    // A missing attribute gives an empty string, which equals no image size and so fails the
    // comparison.
    const auto attribute = [](const QString &tag, const char *name) {
        const QRegularExpression re(QStringLiteral("\\s%1=\"([^\"]+)\"").arg(QLatin1String(name)),
                                    QRegularExpression::CaseInsensitiveOption);
        return re.match(tag).captured(1);
    };
    int count = 0;
    for (auto it = img.globalMatch(html); it.hasNext(); ++count) {
        const QString tag = it.next().captured(0);
        const QString src = attribute(tag, "src");
        const QImage figure(folder + u'/' + src);
        // Catches a figure missing from the folder as well as a tag without src, where the path
        // ends in the folder itself.
        QVERIFY2(!figure.isNull(), qPrintable(src));
        QCOMPARE(attribute(tag, "width"), QString::number(figure.width()));
        QCOMPARE(attribute(tag, "height"), QString::number(figure.height()));
    }
    // If the pattern stopped matching the page's tags, the loop would check nothing; this bound
    // turns that into a failure.
    QVERIFY(count >= 2);
}

void TestPictures::icons_data()
{
    // The pictures are made while the rows are built and travel to icons() as column values, so a
    // failure is reported under the item or section it belongs to.
    QTest::addColumn<QImage>("image");
    for (int i = 0; i < 2; ++i)
        QTest::newRow(qPrintable(QStringLiteral("item %1").arg(i))) << CatalogueItemIcon(i);
    for (int i = 0; i < 6; ++i)
        QTest::newRow(qPrintable(QStringLiteral("section %1").arg(i)))
            << CatalogueSectionPicture(i);
}

void TestPictures::icons()
{
    QFETCH(QImage, image);
    CheckCatalogueIcon(image);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
