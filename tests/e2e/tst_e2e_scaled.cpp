// Both labs on a desktop scaled to 125, 150 and 200 %, as many lab PCs and
// laptops run theirs: the X resource Xft.dpi is 120, 144 or 192 before a
// program starts, which Qt reads as a device pixel ratio of 1.25, 1.5 or 2
// for every screen (Xft.dpi rather than
// QT_SCALE_FACTOR, since it is what a desktop sets, and what the programs then
// find without being told). The TV window lies in the screens' own pixels:
// over the whole TV monitor, and every line and bar of its pictures is one
// line or pixel of the TV. The main window stays on the primary. At 150 % the
// primary is 682 x 512 logical pixels, less than some pages need: each page's
// last control (the lowest, or the rightmost) is brought into view with the
// page's scroll bars and used, and the TV picture answers.
// TVLAB_E2E_SHOTS, when set, names a folder for a screenshot of each page so.

#include "../BuildTree.h"
#include "VirtualDesktop.h"

#include <QDir>
#include <QTest>

#include <array>
#include <functional>
#include <vector>

namespace {

const QRect tv = VirtualDesktop::Tv;
const QRect primary = VirtualDesktop::Primary;

bool uniform(const QImage &shot, const QRect &r, QRgb colour)
{
    return countColour(shot, r, colour) == r.width() * r.height();
}

// A point of the navigation bar, laid out in logical pixels on the 1024 x 768
// primary shown at `scale` (at 150 %, 682 x 512 logical): section buttons 36
// high, the sections up to the open one at the top, the others at the bottom
// above the 24-high line that names the TV screen, the items of the open
// section 72 apart below its button.
QPoint sectionButton(qreal scale, int sections, int section, int open)
{
    const qreal height = primary.height() / scale - 24;
    const qreal top = section <= open ? 36 * section : height - 36 * (sections - section);
    return (QPointF(100, top + 18) * scale).toPoint();
}
QPoint itemIcon(qreal scale, int open, int item)
{
    return (QPointF(100, 36 * (open + 1) + 25 + 72 * item) * scale).toPoint();
}

// Eight bars of exactly 100 pixels on the 800-pixel TV, over all its lines.
bool showsColourBars(const QImage &s)
{
    static const std::array<QRgb, 8> bars = {
        qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(0, 255, 0),
        qRgb(255, 0, 255),   qRgb(255, 0, 0),   qRgb(0, 0, 255),   qRgb(0, 0, 0)};
    for (int j = 0; j < 8; ++j)
        if (!uniform(s, QRect(tv.left() + 100 * j, 0, 100, tv.height()), bars[std::size_t(j)]))
            return false;
    return true;
}

// The 25 Hz page at its start: black and white lines taking turns, one TV
// line each, over the whole TV monitor.
bool showsAlternateLines(const QImage &s)
{
    for (int y = 0; y < tv.height(); ++y) {
        const QRgb line = y % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        if (!uniform(s, QRect(tv.left(), y, tv.width(), 1), line))
            return false;
    }
    return true;
}

// A page of a lab at 150 % whose last control the student must reach: the
// page in the navigation bar, the scroll bars turned to their ends, and where
// the control then lies on the primary (device pixels). `answered` tells the
// TV's answer to the control; without it, any change of the TV picture.
struct PageReach {
    const char *name;
    int section, item;
    bool right, down;
    QPoint control;
    std::function<bool(const QImage &)> answered;
};

// The page's scroll bars at 150 %: the horizontal one along the page's foot,
// above the line that names the TV; the vertical one at the window's right.
constexpr QPoint horizontalBar(660, 721);
constexpr QPoint verticalBar(1013, 300);

} // namespace

class TestE2eScaled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(desktop.start(&error), qPrintable(error));
    }
    void cleanup()
    {
        // A failed check leaves its program running: the next one starts afresh.
        if (desktop.program().state() != QProcess::NotRunning) {
            desktop.program().kill();
            desktop.program().waitForFinished(3000);
        }
    }

    void colourLab_data() { scales(); }
    void colourLab()
    {
        QFETCH(int, dpi);
        const qreal scale = dpi / 96.0;
        QVERIFY(desktop.setDpi(dpi));
        const QString mainTitle = QStringLiteral("^Лабораторная работа \"Исследование свойств "
                                                 "изображений и сигналов цветного ТВ\"$");
        QVERIFY(desktop.launch(BuildDir() + QStringLiteral("/chromabench/chromabench")));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(mainTitle).size(), 1, 15000);
        const QStringList tvWindow = desktop.windows(QStringLiteral("^Form_Tv$"));
        QCOMPARE(tvWindow.size(), 1);
        // 800 x 600 pixels of the TV, not 1200 x 900, and not over the primary.
        QTRY_COMPARE_WITH_TIMEOUT(desktop.geometry(tvWindow.front()), QRect(1024, 0, 800, 600),
                                  5000);
        mainWindowOnThePrimary(mainTitle);
        desktop.click(sectionButton(scale, 5, 1, 0));
        QImage shot;
        QVERIFY2(desktop.waitFor(showsColourBars, 5000, &shot),
                 qPrintable(QStringLiteral("bars not shown; at (%1, 300): %2")
                                .arg(tv.left() + 150)
                                .arg(shot.pixel(tv.left() + 150, 300), 8, 16)));
        QVERIFY(desktop.requestClose(desktop.windows(mainTitle).front()));
        QCOMPARE(desktop.waitForExit(10000), 0);
    }

    void rasterLab_data() { scales(); }
    void rasterLab()
    {
        QFETCH(int, dpi);
        const qreal scale = dpi / 96.0;
        QVERIFY(desktop.setDpi(dpi));
        const QString mainTitle =
            QStringLiteral("^Лабораторная работа \"Исследование свойств ТВ-изображения\"$");
        QVERIFY(desktop.launch(BuildDir() + QStringLiteral("/rasterbench/rasterbench")));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(mainTitle).size(), 1, 15000);
        const QStringList tvWindow = desktop.windows(QStringLiteral("^Form_Tv$"));
        QCOMPARE(tvWindow.size(), 1);
        // The whole TV monitor in its device pixels.
        QTRY_COMPARE_WITH_TIMEOUT(desktop.geometry(tvWindow.front()), QRect(1024, 0, 800, 600),
                                  5000);
        mainWindowOnThePrimary(mainTitle);
        // The 25 Hz page: section 2, its second item.
        desktop.click(sectionButton(scale, 6, 2, 0));
        QTest::qWait(500);
        if (dpi < 192) {
            desktop.click(itemIcon(scale, 2, 1));
        } else {
            // At 200 % the 1024 x 768 primary is 512 x 384 logical: the open
            // section shows its first item whole, and the arrow at the bottom
            // right of its items scrolls the second into its place.
            desktop.click(QPoint(378, 474));
            QTest::qWait(500);
            desktop.click(itemIcon(scale, 2, 0));
        }
        QImage shot;
        QVERIFY2(desktop.waitFor(showsAlternateLines, 5000, &shot),
                 qPrintable(QStringLiteral("lines 0 to 3 at x = 1100: %1 %2 %3 %4")
                                .arg(shot.pixel(1100, 0), 8, 16)
                                .arg(shot.pixel(1100, 1), 8, 16)
                                .arg(shot.pixel(1100, 2), 8, 16)
                                .arg(shot.pixel(1100, 3), 8, 16)));
        QVERIFY(desktop.requestClose(desktop.windows(mainTitle).front()));
        QCOMPARE(desktop.waitForExit(10000), 0);
    }

    void rasterControlsReachedAt150()
    {
        // The motion page's "Инвертировать фон" turns the TV's field black; the 50 Hz
        // threshold run starts at full white; one step down the 25 Hz intensity makes
        // every grey line 254.
        const auto blackField = [](const QImage &s) {
            return countColour(s, tv, qRgb(0, 0, 0)) > tv.width() * tv.height() * 9 / 10;
        };
        const auto whiteField = [](const QImage &s) { return uniform(s, tv, qRgb(255, 255, 255)); };
        const auto greyLines254 = [](const QImage &s) {
            return uniform(s, QRect(tv.left(), 1, tv.width(), 1), qRgb(254, 254, 254));
        };
        const std::vector<PageReach> pages = {
            {"motion: Инвертировать фон", 1, 0, true, false, {709, 524}, blackField},
            {"50 Hz: Найти порог (F6)", 2, 0, true, false, {433, 675}, whiteField},
            {"25 Hz: the intensity's down arrow", 2, 1, true, false, {1010, 656}, greyLines254},
            // The last file of the list, shown without scrolling at this size.
            {"TV signal: the last file shown", 3, 0, false, false, {390, 713}, nullptr},
            {"picture parameters: the last file shown", 4, 0, false, false, {390, 713}, nullptr},
            {"bandwidth: the last picture", 5, 0, false, false, {360, 681}, nullptr},
        };
        reachEveryPage(
            QStringLiteral("/rasterbench/rasterbench"),
            QStringLiteral("^Лабораторная работа \"Исследование свойств ТВ-изображения\"$"), 6,
            pages);
    }

    void colourControlsReachedAt150()
    {
        // A click on the blue slider's groove steps it up from 0: the TV's middle
        // stripe, black, turns blue.
        const auto blueStripe = [](const QImage &s) {
            const QRgb middle = s.pixel(tv.center());
            return qRed(middle) == 0 && qGreen(middle) == 0 && qBlue(middle) > 0;
        };
        const std::vector<PageReach> pages = {
            {"luminance: the blue slider's right end", 3, 0, true, false, {990, 647}, blueStripe},
            {"chromaticity: the blue slider's right end", 4, 0, true, true, {990, 647}, nullptr},
        };
        reachEveryPage(QStringLiteral("/chromabench/chromabench"),
                       QStringLiteral("^Лабораторная работа \"Исследование свойств "
                                      "изображений и сигналов цветного ТВ\"$"),
                       5, pages);
    }

private:
    // Starts the lab at 150 % and, page by page, turns the page's scroll bars
    // to their ends with the wheel, clicks its last control and waits for the
    // TV to answer.
    void reachEveryPage(const QString &program, const QString &mainTitle, int sections,
                        const std::vector<PageReach> &pages)
    {
        const qreal scale = 1.5;
        QVERIFY(desktop.setDpi(144));
        QVERIFY(desktop.launch(BuildDir() + program));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(mainTitle).size(), 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(QStringLiteral("^Form_Tv$")).size(), 1, 5000);
        int open = 0;
        for (const PageReach &page : pages) {
            if (page.section != open) {
                desktop.click(sectionButton(scale, sections, page.section, open));
                open = page.section;
                QTest::qWait(300);
            }
            desktop.click(itemIcon(scale, open, page.item));
            QTest::qWait(700);
            if (page.down)
                turnWheel(verticalBar);
            if (page.right)
                turnWheel(horizontalBar);
            const QImage before = desktop.shot().copy(tv);
            desktop.click(page.control);
            QImage shot;
            const bool answered = desktop.waitFor(
                [&](const QImage &s) {
                    return page.answered ? page.answered(s) : s.copy(tv) != before;
                },
                5000, &shot);
            keepShot(shot, QString::fromUtf8(page.name).section(u':', 0, 0));
            QVERIFY2(answered, qPrintable(QStringLiteral("%1 at (%2, %3): the TV did not answer")
                                              .arg(QString::fromUtf8(page.name))
                                              .arg(page.control.x())
                                              .arg(page.control.y())));
            // A threshold run the click began ends here.
            desktop.key(QStringLiteral("Escape"));
        }
        QVERIFY(desktop.requestClose(desktop.windows(mainTitle).front()));
        QCOMPARE(desktop.waitForExit(10000), 0);
    }
    // Wheel turns over a scroll bar take it to its end.
    void turnWheel(QPoint bar) const
    {
        desktop.run(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(bar.x()),
                     QString::number(bar.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                     QStringLiteral("25"), QStringLiteral("--delay"), QStringLiteral("20"),
                     QStringLiteral("5")});
        QTest::qWait(300);
    }
    static void keepShot(const QImage &shot, const QString &name)
    {
        const QString folder = qEnvironmentVariable("TVLAB_E2E_SHOTS");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            shot.save(QDir(folder).filePath(QStringLiteral("reach-150-%1.png").arg(name)));
    }
    static void scales()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("125 %") << 120;
        QTest::newRow("150 %") << 144;
        QTest::newRow("200 %") << 192;
    }
    void mainWindowOnThePrimary(const QString &title)
    {
        const QRect main = desktop.geometry(desktop.windows(title).front());
        QVERIFY2(primary.contains(main), qPrintable(QStringLiteral("main window at %1, %2, %3 x %4")
                                                        .arg(main.x())
                                                        .arg(main.y())
                                                        .arg(main.width())
                                                        .arg(main.height())));
    }

    VirtualDesktop desktop;
};

QTEST_GUILESS_MAIN(TestE2eScaled)
#include "tst_e2e_scaled.moc"
