// Which screen is the TV and where the TV window goes, on the display set-ups
// lab PCs have: TV right, left, above or below the monitor, none, the TV made
// primary, three monitors in each order, TVs smaller and larger than the
// monitor, desktops scaled to 100 to 200 %. All rectangles in device pixels.
#include "TvPlacement.h"

#include <QTest>

using Rects = QList<QRect>;

// Checks PlaceTv and MainWindowBack against tables of made-up screen layouts, so no real display
// is needed. Qt Test runs each test slot once for each row of the slot with the same name plus
// _data, and the values of a row must follow the order and types of the columns declared there.
// Three of the tests copy their row into a fresh TvPlacementInput, call PlaceTv and compare the
// screen index and the rectangle it returns; the fourth passes its rectangles straight to
// MainWindowBack. No state passes from one row to the next.
class tst_TvFinding : public QObject
{
    Q_OBJECT
private slots:
    void placesTheTv_data();
    void placesTheTv();
    void findsTheTvInTheCompositorsLayout_data();
    void findsTheTvInTheCompositorsLayout();
    void windowBesideTheMainWindowsParts_data();
    void windowBesideTheMainWindowsParts();
    void mainWindowBackFromTheTv_data();
    void mainWindowBackFromTheTv();
};

// The rows fix an order of preference: a usable screen named by the user, then the nearest screen
// on the right, then the largest other screen, then a window on the primary. A screen that
// overlaps the main window's screen, or is that screen, counts for none of the first three.
void tst_TvFinding::placesTheTv_data()
{
    QTest::addColumn<Rects>("screens"); // named S0, S1, S2
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("mainScreen");
    QTest::addColumn<QRect>("available"); // the primary's free area
    // Rows must write 1.0, not 1: QTest checks the streamed type against the column's, and an int
    // does not match a double column.
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QSize>("windowSize");
    // Index into screens, or -1 when the picture goes into a window instead of covering a screen.
    QTest::addColumn<int>("screen");
    // For a screen this is its whole rectangle. For -1 it is the window's content without the
    // frame, which takes 8 pixels left, right and below and 32 above, times the scale.
    QTest::addColumn<QRect>("rect");

    const QSize raster(1024, 768);
    const QSize colour(800, 600);
    const QString auto_;
    // With this choice the picture stays in a window even when a screen is free on the right, as
    // the row "chosen the window, raster" expects.
    const QString inWindow = QStringLiteral("в окне");

    // Two screens, the TV on each side of the monitor.
    QTest::newRow("TV right") << Rects{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}} << 0 << 0
                              << QRect(0, 0, 1280, 984) << 1.0 << auto_ << raster << 1
                              << QRect(1280, 0, 1920, 1080);
    // Nothing lies right of the monitor here, so the only other screen is taken wherever it is.
    // The same holds for the rows above and below.
    QTest::newRow("TV left") << Rects{{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}} << 0 << 0
                             << QRect(1920, 0, 1280, 984) << 1.0 << auto_ << raster << 1
                             << QRect(0, 0, 1920, 1080);
    QTest::newRow("TV above") << Rects{{0, 1080, 1280, 1024}, {0, 0, 1920, 1080}} << 0 << 0
                              << QRect(0, 1080, 1280, 984) << 1.0 << auto_ << raster << 1
                              << QRect(0, 0, 1920, 1080);
    // The monitor covers pixel rows 0 to 1023 and the TV starts at 1024: screens that share an
    // edge do not overlap.
    QTest::newRow("TV below") << Rects{{0, 0, 1280, 1024}, {0, 1024, 720, 576}} << 0 << 0
                              << QRect(0, 0, 1280, 984) << 1.0 << auto_ << raster << 1
                              << QRect(0, 1024, 720, 576);
    // A screen counts as right of the monitor even when its top is not level with it, here 300
    // pixels lower.
    QTest::newRow("TV right, lower down")
        << Rects{{0, 0, 1024, 768}, {1024, 300, 800, 600}} << 0 << 0 << QRect(0, 0, 1024, 728)
        << 1.0 << auto_ << colour << 1 << QRect(1024, 300, 800, 600);
    // The second screen listed first.
    QTest::newRow("TV right, primary second")
        << Rects{{1024, 0, 720, 576}, {0, 0, 1024, 768}} << 1 << 1 << QRect(0, 0, 1024, 728) << 1.0
        << auto_ << raster << 0 << QRect(1024, 0, 720, 576);

    // TVs smaller and larger than the monitor.
    QTest::newRow("PAL TV") << Rects{{0, 0, 1024, 768}, {1024, 0, 720, 576}} << 0 << 0
                            << QRect(0, 0, 1024, 728) << 1.0 << auto_ << colour << 1
                            << QRect(1024, 0, 720, 576);
    // The requested picture size plays no part once a screen is found: the expected rectangle is
    // all 3840 x 2160 pixels, not 1024 x 768.
    QTest::newRow("4K TV") << Rects{{0, 0, 1920, 1080}, {1920, 0, 3840, 2160}} << 0 << 0
                           << QRect(0, 0, 1920, 1040) << 1.0 << auto_ << raster << 1
                           << QRect(1920, 0, 3840, 2160);

    // The TV made primary: the main window opens on it, so the picture goes
    // to the other screen (the user can only pick the window then).
    QTest::newRow("TV primary") << Rects{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}} << 0 << 0
                                << QRect(0, 0, 1920, 1040) << 1.0 << auto_ << raster << 1
                                << QRect(1920, 0, 1280, 1024);

    // Three screens.
    QTest::newRow("monitor, TV, third")
        << Rects{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}, {3200, 0, 1280, 1024}} << 0 << 0
        << QRect(0, 0, 1280, 984) << 1.0 << auto_ << raster << 1 << QRect(1280, 0, 1920, 1080);
    // The nearest screen on the right wins over a larger one farther off: S1 at x 1280 is taken,
    // not the 1920 x 1080 one at 2560. Only a choice by the user reaches that one, as in "chosen
    // third".
    QTest::newRow("monitor, monitor, TV")
        << Rects{{0, 0, 1280, 1024}, {1280, 0, 1280, 1024}, {2560, 0, 1920, 1080}} << 0 << 0
        << QRect(0, 0, 1280, 984) << 1.0 << auto_ << raster << 1 << QRect(1280, 0, 1280, 1024);
    // Right beats size: the small S2 starts at 3200, exactly where the monitor ends (1920 + 1280),
    // and is taken before the larger screen on the left.
    QTest::newRow("TV, monitor, third")
        << Rects{{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}, {3200, 0, 1024, 768}} << 0 << 0
        << QRect(1920, 0, 1280, 984) << 1.0 << auto_ << raster << 2 << QRect(3200, 0, 1024, 768);
    // S2 starts at x 1280 like the monitor itself, so it lies below and not on the right. With
    // none on the right, 3840 x 2160 wins over 1280 x 1024.
    QTest::newRow("none right: the largest")
        << Rects{{1280, 0, 1280, 1024}, {0, 0, 1280, 1024}, {1280, 1024, 3840, 2160}} << 0 << 0
        << QRect(1280, 0, 1280, 984) << 1.0 << auto_ << raster << 2
        << QRect(1280, 1024, 3840, 2160);
    // The same rule with the largest screen at index 0 and the primary at 1, so that a search
    // favouring a position in the list would be caught.
    QTest::newRow("none right: the largest, listed first")
        << Rects{{0, 0, 1920, 1080}, {1280, 1080, 1280, 1024}, {0, 1080, 1280, 1024}} << 1 << 1
        << QRect(1280, 1080, 1280, 984) << 1.0 << auto_ << raster << 0 << QRect(0, 0, 1920, 1080);
    // The primary and the main window's screen differ here. S1 is nearest on the right of the
    // primary but holds the main window, so S2 is expected.
    QTest::newRow("main window on the screen right")
        << Rects{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}, {3200, 0, 1024, 768}} << 0 << 1
        << QRect(0, 0, 1280, 984) << 1.0 << auto_ << raster << 2 << QRect(3200, 0, 1024, 768);

    // A screen over the monitor (the TV a duplicate of the monitor, or laid
    // over it) would hide the main window under the borderless picture.
    QTest::newRow("TV mirrors the monitor")
        << Rects{{0, 0, 1024, 768}, {0, 0, 1024, 768}} << 0 << 0 << QRect(0, 0, 1024, 728) << 1.0
        << auto_ << colour << -1 << QRect(216, 32, 800, 600);
    // The second screen lies wholly inside the monitor, so the window goes to the primary's free
    // area: x = 1280 - 8 - 1024 = 248, y = 32.
    QTest::newRow("TV mirrors the monitor, smaller")
        << Rects{{0, 0, 1280, 1024}, {0, 0, 720, 576}} << 0 << 0 << QRect(0, 0, 1280, 984) << 1.0
        << auto_ << raster << -1 << QRect(248, 32, 1024, 768);
    QTest::newRow("TV mirrors the monitor, listed first")
        << Rects{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}} << 1 << 1 << QRect(0, 0, 1280, 984) << 1.0
        << auto_ << raster << -1 << QRect(248, 32, 1024, 768);
    // A partial overlap is enough to rule a screen out: the two share the columns 640 to 1279.
    QTest::newRow("TV over part of the monitor")
        << Rects{{0, 0, 1280, 1024}, {640, 0, 1920, 1080}} << 0 << 0 << QRect(0, 0, 1280, 984)
        << 1.0 << auto_ << raster << -1 << QRect(248, 32, 1024, 768);
    // An overlapping screen is only skipped; the search goes on to the next one.
    QTest::newRow("a mirror and a TV right")
        << Rects{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {1280, 0, 1920, 1080}} << 0 << 0
        << QRect(0, 0, 1280, 984) << 1.0 << auto_ << raster << 2 << QRect(1280, 0, 1920, 1080);
    // The overlapping screen must be dropped before sizes are compared, or its 1920 x 1080 would
    // beat the 720 x 576 of the TV below.
    QTest::newRow("a mirror larger than a TV below")
        << Rects{{0, 0, 1280, 1024}, {0, 0, 1920, 1080}, {0, 1080, 720, 576}} << 0 << 0
        << QRect(0, 0, 1280, 984) << 1.0 << auto_ << raster << 2 << QRect(0, 1080, 720, 576);
    // Naming a screen does not lift the overlap rule: the result is the window, as if no screen
    // were free.
    QTest::newRow("chosen the mirror")
        << Rects{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}} << 0 << 0 << QRect(0, 0, 1280, 984) << 1.0
        << QStringLiteral("S1") << raster << -1 << QRect(248, 32, 1024, 768);

    // The user's choice.
    QTest::newRow("chosen third") << Rects{{0, 0, 1280, 1024},
                                           {1280, 0, 1280, 1024},
                                           {2560, 0, 1920, 1080}}
                                  << 0 << 0 << QRect(0, 0, 1280, 984) << 1.0 << QStringLiteral("S2")
                                  << raster << 2 << QRect(2560, 0, 1920, 1080);
    // A name that matches none of the screens falls back to the automatic search, not to the
    // window.
    QTest::newRow("chosen screen gone")
        << Rects{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}} << 0 << 0 << QRect(0, 0, 1280, 984)
        << 1.0 << QStringLiteral("HDMI-9") << raster << 1 << QRect(1280, 0, 1920, 1080);
    // Choosing the screen that holds the main window also falls back to the automatic search,
    // which finds S1.
    QTest::newRow("chosen the main window's screen")
        << Rects{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}} << 0 << 0 << QRect(0, 0, 1280, 984)
        << 1.0 << QStringLiteral("S0") << raster << 1 << QRect(1280, 0, 1920, 1080);
    QTest::newRow("chosen the window, raster")
        << Rects{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}} << 0 << 0 << QRect(0, 0, 1280, 984)
        << 1.0 << inWindow << raster << -1 << QRect(248, 32, 1024, 768);

    // No TV: a window in the primary's free area, top right, room left for
    // its frame; on a small screen as large as the room.
    QTest::newRow("one screen, raster")
        << Rects{{0, 0, 1280, 1024}} << 0 << 0 << QRect(0, 0, 1280, 984) << 1.0 << auto_ << raster
        << -1 << QRect(248, 32, 1024, 768);
    QTest::newRow("one screen, colour")
        << Rects{{0, 0, 1024, 768}} << 0 << 0 << QRect(0, 0, 1024, 728) << 1.0 << auto_ << colour
        << -1 << QRect(216, 32, 800, 600);
    // The free area leaves 1024 - 2 * 8 = 1008 by 728 - 32 - 8 = 688 pixels inside the frame, less
    // than the picture in both directions, so both are cut.
    QTest::newRow("one small screen, raster")
        << Rects{{0, 0, 1024, 768}} << 0 << 0 << QRect(0, 0, 1024, 728) << 1.0 << auto_ << raster
        << -1 << QRect(8, 32, 1008, 688);
    // The free area starts at x 64 but still ends at 1280, so the window keeps to the right edge:
    // 1280 - 8 - 800 = 472.
    QTest::newRow("panel on the left")
        << Rects{{0, 0, 1280, 1024}} << 0 << 0 << QRect(64, 0, 1216, 1024) << 1.0 << auto_ << colour
        << -1 << QRect(472, 32, 800, 600);

    // Scaled desktops: the TV is covered in its device pixels; the window's
    // frame grows with the scale.
    QTest::newRow("125 %, TV right")
        << Rects{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}} << 0 << 0 << QRect(0, 0, 1280, 974)
        << 1.25 << auto_ << raster << 1 << QRect(1280, 0, 1920, 1080);
    QTest::newRow("150 %, TV left")
        << Rects{{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}} << 0 << 0 << QRect(1920, 0, 1280, 964)
        << 1.5 << auto_ << raster << 1 << QRect(0, 0, 1920, 1080);
    QTest::newRow("200 %, 4K TV below")
        << Rects{{0, 0, 1920, 1080}, {0, 1080, 3840, 2160}} << 0 << 0 << QRect(0, 0, 1920, 1000)
        << 2.0 << auto_ << raster << 1 << QRect(0, 1080, 3840, 2160);
    // The frame at 125 % is 10 pixels at the sides and 40 on top: x = 1280 - 10 - 1024 = 246. The
    // picture itself is not scaled.
    QTest::newRow("125 %, one screen")
        << Rects{{0, 0, 1280, 1024}} << 0 << 0 << QRect(0, 0, 1280, 984) << 1.25 << auto_ << raster
        << -1 << QRect(246, 40, 1024, 768);
    QTest::newRow("150 %, one screen")
        << Rects{{0, 0, 1280, 1024}} << 0 << 0 << QRect(0, 0, 1280, 984) << 1.5 << auto_ << raster
        << -1 << QRect(244, 48, 1024, 768);
    QTest::newRow("200 %, one screen")
        << Rects{{0, 0, 1280, 1024}} << 0 << 0 << QRect(0, 0, 1280, 984) << 2.0 << auto_ << raster
        << -1 << QRect(240, 64, 1024, 768);
    // Only the height is short: 728 - 40 - 10 = 678, while the width of 1024 fits and x is 1366 -
    // 10 - 1024 = 332. Each direction is cut on its own, without keeping the picture's
    // proportions.
    QTest::newRow("125 %, 1366 x 768 laptop")
        << Rects{{0, 0, 1366, 768}} << 0 << 0 << QRect(0, 0, 1366, 728) << 1.25 << auto_ << raster
        << -1 << QRect(332, 40, 1024, 678);
    QTest::newRow("200 %, small screen")
        << Rects{{0, 0, 1366, 768}} << 0 << 0 << QRect(0, 0, 1366, 728) << 2.0 << auto_ << raster
        << -1 << QRect(326, 64, 1024, 648);
}

void tst_TvFinding::placesTheTv()
{
    QFETCH(Rects, screens);
    QFETCH(int, primary);
    QFETCH(int, mainScreen);
    QFETCH(QRect, available);
    QFETCH(double, scale);
    QFETCH(QString, chosen);
    QFETCH(QSize, windowSize);
    QFETCH(int, screen);
    QFETCH(QRect, rect);

    TvPlacementInput input;
    // The name carries the index, so a row can name a screen in its chosen column. Only the
    // primary gets the row's free area; the others are free in full.
    for (int i = 0; i < screens.size(); ++i) {
        input.Screens.push_back({QStringLiteral("S%1").arg(i), screens[i],
                                 i == primary ? available : screens[i], scale});
    }
    input.Primary = primary;
    input.MainScreen = mainScreen;
    input.Chosen = chosen;
    input.WindowSize = windowSize;
    const TvPlace place = PlaceTv(input);
    // QCOMPARE leaves the function on a failure, so a wrong screen is reported first and its
    // rectangle is not compared.
    QCOMPARE(place.Screen, screen);
    QCOMPARE(place.Rect, rect);
}

// Under Wayland the outputs lie side by side in the compositor's units, and an
// output it shows at 200 % has twice as many device pixels each way: the TV
// right of the primary is found in that layout, not by the device sizes.
void tst_TvFinding::findsTheTvInTheCompositorsLayout_data()
{
    QTest::addColumn<Rects>("layout"); // S0 (the primary, the main window's), S1, S2
    QTest::addColumn<QList<double>>("scales");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QRect>("rect");
    // By device pixels the primary would reach x 1919 and seem to overlap the TV at 960. In the
    // layout it ends at 959, so the TV is its right neighbour.
    QTest::newRow("primary at 200 %, TV right, a larger monitor right of it")
        << Rects{{0, 0, 960, 540}, {960, 0, 1920, 1080}, {2880, 0, 2560, 1440}}
        << QList<double>{2, 1, 1} << 1 << QRect(960, 0, 1920, 1080);
    // The expected rectangle mixes both units: the position 2560 comes from the layout, the size
    // is 960 x 540 doubled.
    QTest::newRow("all at 200 %, TV right, a larger monitor left")
        << Rects{{1280, 0, 1280, 720}, {2560, 0, 960, 540}, {0, 0, 1280, 720}}
        << QList<double>{2, 2, 2} << 1 << QRect(2560, 0, 1920, 1080);
    // Here the TV's device width would reach from 1280 to 3199, over the monitor that starts at
    // 2240. Picking that monitor for its size would be wrong as well, since the TV is nearer.
    QTest::newRow("TV at 200 % right, a larger monitor right of it")
        << Rects{{0, 0, 1280, 1024}, {1280, 0, 960, 540}, {2240, 0, 2560, 1440}}
        << QList<double>{1, 2, 1} << 1 << QRect(1280, 0, 1920, 1080);
}

void tst_TvFinding::findsTheTvInTheCompositorsLayout()
{
    QFETCH(Rects, layout);
    QFETCH(QList<double>, scales);
    QFETCH(int, screen);
    QFETCH(QRect, rect);

    TvPlacementInput input;
    // Only the size is multiplied by the scale, the corner stays in layout units. The layout
    // rectangle goes in as a fifth value, which the other tests leave out. Each row needs as many
    // scales as rectangles.
    for (int i = 0; i < layout.size(); ++i) {
        const QRect &l = layout[i];
        const QRect device(l.topLeft(), l.size() * scales[i]);
        input.Screens.push_back({QStringLiteral("WL%1").arg(i + 1), device, device, scales[i], l});
    }
    // Primary and MainScreen are not set, so the rows count on the defaults of TvPlacementInput
    // meaning screen 0.
    input.WindowSize = QSize(1024, 768);
    const TvPlace place = PlaceTv(input);
    QCOMPARE(place.Screen, screen);
    QCOMPARE(place.Rect, rect);
}

// Without a TV the window "ТВ" on the monitor leaves the main window's
// navigation bar and its bottom line in sight, frame and all: beside them,
// smaller where the monitor has no room for the whole picture there.
void tst_TvFinding::windowBesideTheMainWindowsParts_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("windowSize");
    // The parts of the main window to leave uncovered, in the same device pixels as the free area.
    QTest::addColumn<Rects>("keep");
    QTest::addColumn<QRect>("rect");
    const QSize raster(1024, 768);
    const QSize colour(800, 600);
    // The main window maximized: the bar 200 pixels wide on the left, the
    // line 24 high at the bottom.
    const auto parts = [](const QRect &main, double scale = 1) {
        // The bar stops where the line begins, so the two do not overlap. QRect::bottom() is the
        // last pixel row inside, hence the + 1 when the line's top is worked out.
        const int bar = int(200 * scale);
        const int line = int(24 * scale);
        return Rects{QRect(main.left(), main.top(), bar, main.height() - line),
                     QRect(main.left(), main.bottom() + 1 - line, main.width(), line)};
    };
    // The frame starts after the bar, so x = 200 + 8 = 208 and the width is 1024 - 8 - 208 = 808.
    // The line takes 24 from the height: 768 - 24 - 8 - 32 = 704.
    QTest::newRow("1024 x 768 without a window manager, raster")
        << QRect(0, 0, 1024, 768) << 1.0 << raster << parts(QRect(0, 0, 1024, 768))
        << QRect(208, 32, 808, 704);
    // The top right place already clears the bar: x = 1024 - 8 - 800 = 216, and the frame starts
    // at 208. Nothing shrinks.
    QTest::newRow("1024 x 768 without a window manager, colour")
        << QRect(0, 0, 1024, 768) << 1.0 << colour << parts(QRect(0, 0, 1024, 768))
        << QRect(216, 32, 800, 600);
    QTest::newRow("1024 x 768 over a panel, raster")
        << QRect(0, 0, 1024, 728) << 1.0 << raster << parts(QRect(0, 0, 1024, 728))
        << QRect(208, 32, 808, 664);
    QTest::newRow("1280 x 1024: room beside them as it is")
        << QRect(0, 0, 1280, 984) << 1.0 << raster << parts(QRect(0, 0, 1280, 984))
        << QRect(248, 32, 1024, 768);
    // Bar, line and frame all grow: 300, 36 and 12 or 48 pixels. The width fits at x = 1366 - 12 -
    // 1024 = 330, but the height is cut to 728 - 36 - 12 - 48 = 632.
    QTest::newRow("150 %, 1366 x 768")
        << QRect(0, 0, 1366, 728) << 1.5 << raster << parts(QRect(0, 0, 1366, 728), 1.5)
        << QRect(330, 48, 1024, 632);
    // Both parts lie beyond x 1024, outside this free area, so they take no room and the window
    // gets all of it but the frame.
    QTest::newRow("the main window elsewhere")
        << QRect(0, 0, 1024, 768) << 1.0 << raster << parts(QRect(1024, 0, 800, 600))
        << QRect(8, 32, 1008, 728);
}

void tst_TvFinding::windowBesideTheMainWindowsParts()
{
    QFETCH(QRect, available);
    QFETCH(double, scale);
    QFETCH(QSize, windowSize);
    QFETCH(Rects, keep);
    QFETCH(QRect, rect);
    TvPlacementInput input;
    // The one screen is its own free area, so no other screen can be picked and the result must be
    // -1.
    input.Screens.push_back({QStringLiteral("S0"), available, available, scale});
    input.WindowSize = windowSize;
    input.KeepInSight.assign(keep.begin(), keep.end());
    const TvPlace place = PlaceTv(input);
    QCOMPARE(place.Screen, -1);
    QCOMPARE(place.Rect, rect);
    // Its frame meets none of them.
    const double s = scale;
    // Rebuilds the outer frame from the content rectangle with the margins the expected values
    // use. At 150 % the frame of 330, 48, 1024 x 632 ends at row 691, just above the line that
    // starts at 692.
    const QRect frame = rect.adjusted(-int(8 * s), -int(32 * s), int(8 * s), int(8 * s));
    for (const QRect &part : keep) {
        // A part that lies off this monitor sets no limit on the window and is not checked.
        if (available.intersects(part))
            QVERIFY2(!frame.intersects(part), qPrintable(QStringLiteral("%1, %2 %3 x %4")
                                                             .arg(part.x())
                                                             .arg(part.y())
                                                             .arg(part.width())
                                                             .arg(part.height())));
    }
}

// A main window dragged onto the TV goes back over the monitor's free area.
void tst_TvFinding::mainWindowBackFromTheTv_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("tv");
    QTest::addColumn<QRect>("monitor");
    QTest::addColumn<QRect>("back"); // null: it stays
    const QRect tv(1024, 0, 800, 600);
    const QRect monitor(0, 0, 1024, 728);
    QTest::newRow("on the monitor") << monitor << tv << monitor << QRect();
    QTest::newRow("wholly on the TV") << QRect(1100, 50, 600, 400) << tv << monitor << monitor;
    // One shared pixel area is enough to move the window: it covers the TV's columns from 1024 and
    // rows 500 to 599. It is then given the whole free area, not shifted at its old size.
    QTest::newRow("a corner on the TV") << QRect(900, 500, 600, 400) << tv << monitor << monitor;
    // The last column is 424 + 600 - 1 = 1023 and the TV starts at 1024, so touching is not
    // overlapping. The next row tests the same at the bottom edge, 599 against 600.
    QTest::newRow("touching the TV's edge") << QRect(424, 0, 600, 400) << tv << monitor << QRect();
    QTest::newRow("below the TV") << QRect(1100, 600, 600, 100) << tv << monitor << QRect();
    // A null TV rectangle stands for no TV, so the window stays wherever it is.
    QTest::newRow("no TV") << QRect(1100, 50, 600, 400) << QRect() << monitor << QRect();
    // The TV covers the monitor's free area too, so moving there would not get the window out from
    // under it; it stays.
    QTest::newRow("the monitor under the TV")
        << QRect(100, 50, 600, 400) << QRect(0, 0, 1024, 768) << monitor << QRect();
}

void tst_TvFinding::mainWindowBackFromTheTv()
{
    QFETCH(QRect, main);
    QFETCH(QRect, tv);
    QFETCH(QRect, monitor);
    QFETCH(QRect, back);
    // An absent result becomes the null rectangle, the value the rows use for a window that stays.
    QCOMPARE(MainWindowBack(main, tv, monitor).value_or(QRect()), back);
}

// The guiless main sets up a QCoreApplication, enough for plain rectangle arithmetic, so the test
// runs without a display. The .moc include after it is needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_TvFinding)
#include "tst_tvfinding.moc"
