// The raster lab as a student meets it: the real program on a desktop of a
// 1024 x 768 monitor and an 800 x 600 TV, driven by mouse and keys, checked on
// the screen's pixels.

#include "../BuildTree.h"
#include "BarLayout.h"
#include "VirtualDesktop.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString mainTitle =
    QStringLiteral("^Лабораторная работа \"Исследование свойств ТВ-изображения\"$");
// The error box carries the application's title alone.
const QString errorTitle = QStringLiteral("^Исследование свойств ТВ-изображения$");
const QRect tv = VirtualDesktop::Tv;

QString programFolder() { return BuildDir() + QStringLiteral("/rasterbench/"); }

// True when every pixel of the rectangle has the colour.
bool uniform(const QImage &shot, const QRect &r, QRgb colour)
{
    return countColour(shot, r, colour) == r.width() * r.height();
}

// True when the picture file is shown with its top-left corner at `at` on the shot.
bool shows(const QImage &shot, QPoint at, const QString &file)
{
    const QImage picture = QImage(file).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull())
        return false;
    const QRect r = QRect(at, picture.size()).intersected(tv);
    for (int y = r.top(); y <= r.bottom(); y += 3)
        for (int x = r.left(); x <= r.right(); x += 3)
            if ((shot.pixel(x, y) & 0xFFFFFF) != (picture.pixel(x - at.x(), y - at.y()) & 0xFFFFFF))
                return false;
    return true;
}

bool showsOneOf(const QImage &shot, QPoint at, int folder)
{
    const QDir dir(programFolder() + QStringLiteral("Изображения/Эксперемент %1").arg(folder));
    for (const QString &name : dir.entryList({QStringLiteral("*.bmp")}, QDir::Files))
        if (shows(shot, at, dir.filePath(name)))
            return true;
    return false;
}

} // namespace

class TestE2eRasterbench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(desktop.start(&error), qPrintable(error));
        QVERIFY(desktop.launch(programFolder() + QStringLiteral("rasterbench")));
        QImage shot;
        // The introduction opens on the main window; the TV shows its empty page.
        QVERIFY2(
            desktop.waitFor(
                [](const QImage &s) { return !uniform(s, QRect(0, 0, 200, 36), s.pixel(0, 0)); },
                15000, &shot),
            "the main window did not appear");
    }

    void windowsArePlaced()
    {
        const QStringList main = desktop.windows(mainTitle);
        QCOMPARE(main.size(), 1);
        QCOMPARE(desktop.geometry(main.front()), QRect(0, 0, 1024, 768));
        // A fixed border: the window manager is told the opened size is the
        // only one, so it offers no edge to drag.
        // (The program sets them once the window is maximized, which may come
        // a little after the window is first found.)
        QTRY_COMPARE_WITH_TIMEOUT(desktop.sizeLimits(main.front()),
                                  qMakePair(QSize(1024, 768), QSize(1024, 768)), 5000);
        const QStringList tvWindow = desktop.windows(QStringLiteral("^Form_Tv$"));
        QCOMPARE(tvWindow.size(), 1);
        // Over the whole TV monitor, right of the primary.
        QCOMPARE(desktop.geometry(tvWindow.front()), QRect(1024, 0, 800, 600));
        QVERIFY(desktop.windows(errorTitle).isEmpty());
    }

    void motionPageMovesTheObject()
    {
        desktop.click(RasterBar.sectionButton(1, 0));
        QImage first;
        // The default object is a red ball on white.
        QVERIFY(desktop.waitFor(
            [](const QImage &s) {
                return countColour(s, tv, qRgb(255, 255, 255)) > 0 &&
                       !uniform(s, tv, qRgb(255, 255, 255));
            },
            5000, &first));
        // At the start's 1 Hz redraw the object moves once a second, on both windows.
        QVERIFY(
            desktop.waitFor([&](const QImage &s) { return s.copy(tv) != first.copy(tv); }, 5000));
    }

    void flickerPages_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("50 Hz field") << 0;
        QTest::newRow("25 Hz stripes") << 1;
        QTest::newRow("test chart") << 2;
    }
    void flickerPages()
    {
        QFETCH(int, item);
        if (item == 0)
            desktop.click(RasterBar.sectionButton(2, 1));
        else
            desktop.click(RasterBar.itemIcon(2, item));
        bool ok = false;
        switch (item) {
        case 0:
            // The uniform grey field of level 75 covers the TV.
            ok = desktop.waitFor([&](const QImage &s) { return uniform(s, tv, qRgb(75, 75, 75)); },
                                 5000);
            break;
        case 1:
            // Black and grey (intensity 255) rows alternate, one row each.
            ok = desktop.waitFor(
                [&](const QImage &s) {
                    const QRgb first = s.pixel(tv.left(), 0) & 0xFFFFFF;
                    const QRgb second = first == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                    for (int y = 0; y < tv.height(); ++y) {
                        if (!uniform(s, QRect(tv.left(), y, tv.width(), 1), y % 2 ? second : first))
                            return false;
                    }
                    return true;
                },
                5000);
            break;
        case 2:
            ok = desktop.waitFor(
                [&](const QImage &s) {
                    return shows(
                        s, tv.topLeft(),
                        programFolder() +
                            QStringLiteral("Изображения/Эксперемент 4/Испытательная таблица.bmp"));
                },
                5000);
            break;
        }
        QVERIFY(ok);
    }

    void picturePages_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("folder");
        QTest::newRow("vertical bars") << 3 << 5;
        QTest::newRow("gradations") << 4 << 6;
    }
    void picturePages()
    {
        QFETCH(int, section);
        QFETCH(int, folder);
        desktop.click(RasterBar.sectionButton(section, section - 1));
        // The first picture of the page's list, at the TV's top-left corner.
        QVERIFY(desktop.waitFor(
            [&](const QImage &s) { return showsOneOf(s, tv.topLeft(), folder); }, 5000));
    }

    void bandwidthPageShowsTwoCopies()
    {
        desktop.click(RasterBar.sectionButton(5, 4));
        QVERIFY(desktop.waitFor(
            [&](const QImage &s) {
                const QImage left = s.copy(tv.left() + 50, 100, 320, 240);
                const QImage right = s.copy(tv.left() + 400, 100, 320, 240);
                return left == right &&
                       !uniform(s, QRect(tv.left() + 50, 100, 320, 240), left.pixel(0, 0));
            },
            5000));
    }

    void nonNumberShowsTheErrorBoxAndTheProgramGoesOn()
    {
        // Back to the 50 Hz page and its brightness edit.
        desktop.click(RasterBar.sectionButton(2, 5));
        QVERIFY(desktop.waitFor([&](const QImage &s) { return uniform(s, tv, qRgb(75, 75, 75)); },
                                5000));
        const QPoint edit(235, 693);
        desktop.click(edit);
        desktop.key(QStringLiteral("ctrl+a"));
        desktop.type(QStringLiteral("x"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(errorTitle).size(), 1, 5000);
        desktop.key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.windows(errorTitle).isEmpty(), 5000);
        // The program goes on: a number now sets the field.
        desktop.click(edit);
        desktop.key(QStringLiteral("ctrl+a"));
        desktop.type(QStringLiteral("120"));
        QVERIFY(desktop.waitFor(
            [&](const QImage &s) { return uniform(s, tv, qRgb(120, 120, 120)); }, 5000));
    }

    // A threshold run on the 50 Hz page answered from the keyboard by an observer who sees the
    // flicker from level 100 up: the TV's field steps down by 32 from white until the first "не
    // видно", then by 16, 8 and 4 at each turn, and after the eighth turn shows the threshold,
    // the mean of the last six turns (100.3). Every trial is in the session's protocol file.
    void thresholdRunAnsweredByKeys()
    {
        QVERIFY(desktop.waitFor(
            [&](const QImage &s) { return uniform(s, tv, qRgb(120, 120, 120)); }, 5000));
        desktop.key(QStringLiteral("F6"));
        const int levels[] = {255, 223, 191, 159, 127, 95, 111, 103, 95, 99, 103, 99, 103, 99, 103};
        for (const int level : levels) {
            QImage shot;
            QVERIFY2(desktop.waitFor(
                         [&](const QImage &s) { return uniform(s, tv, qRgb(level, level, level)); },
                         5000, &shot),
                     qPrintable(QStringLiteral("the TV does not show level %1 but %2")
                                    .arg(level)
                                    .arg(qRed(shot.pixel(tv.center())))));
            desktop.key(level >= 100 ? QStringLiteral("Right") : QStringLiteral("Left"));
        }
        QVERIFY(desktop.waitFor(
            [&](const QImage &s) { return uniform(s, tv, qRgb(100, 100, 100)); }, 5000));
        // The arrows are the page's own again: the focus is where the run put it, and no
        // further trial is recorded.
        desktop.key(QStringLiteral("Right"));
        const QDir protocols(desktop.documents() + QStringLiteral("/Протоколы"));
        const QStringList files = protocols.entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QFile file(protocols.filePath(files.front()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        int trials = 0;
        for (const QByteArray &line : file.readAll().split('\n'))
            trials += line.contains("\"flicker50\"") ? 1 : 0;
        QCOMPARE(trials, int(std::size(levels)));
    }

    void closingTheMainWindowEndsTheProgram()
    {
        const QStringList main = desktop.windows(mainTitle);
        QCOMPARE(main.size(), 1);
        QVERIFY(desktop.requestClose(main.front()));
        QCOMPARE(desktop.waitForExit(10000), 0);
    }

private:
    VirtualDesktop desktop;
};

QTEST_GUILESS_MAIN(TestE2eRasterbench)
#include "tst_e2e_rasterbench.moc"
