// The line scope window on a page list of its own: the measuring cursors (their mapping to
// the screen, painting, dragging with the mouse and the read-out), the measurement between
// them, the folder "Сохранить…" starts in, and the window kept within its screen.
#include "Application.h"
#include "Controls.h"
#include "CursorPaint.h"
#include "EightBars.h"
#include "Forms.h"
#include "Image.h"
#include "LabScope.h"
#include "LineMeasure.h"
#include "LineScope.h"
#include "ScopeLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <optional>
#include <utility>

using namespace linescope;

// Tests how the line scope's two time cursors and two level cursors are hit, dragged, painted and
// written out as text, then how the complete window behaves. The first group calls the pure
// functions with a fixed 700 x 460 layout, so positions and volts can be worked out by hand. The
// second group builds a Program for each test or data row, opens the scope with F2 and drives it
// by mouse, check box and page changes. Messages for the error box go to a list that most window
// tests expect to stay empty. Both cursor types are registered as metatypes because data columns
// carry them.
Q_DECLARE_METATYPE(linescope::CursorLine)
Q_DECLARE_METATYPE(linescope::ScopeCursors)

namespace {

// As tst_linescope lays it out: a 700 x 460 widget has divisions of 50 pixels and the
// screen's top-left grid corner at (108, 30); the whole line is 6.4 us a division, 0.2 V a
// division with 0 V two divisions above the bottom (y = 330).
const QSize Widget(700, 460);

// Builds a visible cursor set in the order t1, t2, U1, U2, times in microseconds and levels in
// volts. A test of hidden cursors has to clear shown itself.
ScopeCursors Cursors(double t1, double t2, double u1, double u2)
{
    ScopeCursors c;
    c.shown = true;
    c.timeUs[0] = t1;
    c.timeUs[1] = t2;
    c.volts[0] = u1;
    c.volts[1] = u2;
    return c;
}

// A program of its own: a main window and a TV window whose second page shows the bars.
struct Program {
    TForm main;
    TForm tv;
    // Initialised with the address of tv, so it must stay declared after that member: members are
    // constructed in the order of declaration.
    TNotebook *pages = new TNotebook(&tv);
    ScopeKey *key = nullptr;
    TLineScope *scope = nullptr;

    explicit Program(tvsignal::Standard standard)
    {
        pages->AddPage(QStringLiteral("Start"));
        auto *image = new TImage(pages->AddPage(QStringLiteral("Exp1")));
        // Eight bars of 12 pixels make the 96 pixel width set below, so bar n, counted from 0,
        // covers pixels 12n to 12n + 12. The measuring test relies on this when it picks pixels 12
        // to 24 for the second bar.
        image->Picture().Assign(EightBars(12, 40));
        // The TV's picture is the bars alone.
        image->resize(96, 40);
        // The page with the bars is current before the scope is installed, so the scope starts
        // with a picture to show. Pages count from 0: "Start" is 0 and "Exp1" is 1.
        pages->SetPageIndex(1);
        key = InstallLineScope(&main, pages, standard);
        scope = key->Window();
    }
    // Brings the scope up as a user would and reports failure by its result, so callers wrap it in
    // QVERIFY. With fixedScreen the screen widget gets the size for which the pixel positions in
    // the data tables were worked out; without it the widget stays free to follow the window's
    // size.
    bool open(bool fixedScreen = true)
    {
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            return false;
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main))
            return false;
        // The key goes to the main window, and the scope must already be visible when keyClick
        // returns. Only its exposure by the window system is waited for.
        QTest::keyClick(&main, Qt::Key_F2);
        if (!scope->isVisible() || !QTest::qWaitForWindowExposed(scope))
            return false;
        if (!fixedScreen)
            return true;
        scope->Screen->setFixedSize(Widget);
        // Lets the layout deliver the new size before it is checked and before a test reads
        // positions from it.
        QCoreApplication::processEvents();
        return scope->Screen->size() == Widget;
    }
};

// Whether a column of the picture shows a dashed line of the colour over the screen's height.
int CountInColumn(const QImage &image, const QRect &screen, int x, QRgb colour)
{
    // Returns the number of matching pixels, not a yes or no, so that a caller can set a lower
    // bound for a dashed line or demand exactly 0. The mask drops the alpha byte, which need not
    // agree between the picture and the colour constant.
    int n = 0;
    for (int y = screen.top(); y <= screen.bottom(); ++y)
        n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// The same count along a row, for the level cursors, between the left and right edges of the
// screen area.
int CountInRow(const QImage &image, const QRect &screen, int y, QRgb colour)
{
    int n = 0;
    for (int x = screen.left(); x <= screen.right(); ++x)
        n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

class tst_ScopeWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();

    // Pure parts.
    void cursorUnderThePointer_data();
    void cursorUnderThePointer();
    void cursorMovesWithinTheScreen_data();
    void cursorMovesWithinTheScreen();
    void cursorTexts_data();
    void cursorTexts();
    void cursorsPainted();

    // The window.
    void cursorsShownAndHidden();
    void cursorsDraggedWithTheMouse_data();
    void cursorsDraggedWithTheMouse();
    void measuresBetweenTheTimeCursors_data();
    void measuresBetweenTheTimeCursors();
    void measuringSpanOfThePage();
    void saveStartsInThePicturesFolder();
    void staysWithinItsScreen_data();
    void staysWithinItsScreen();

private:
    QStringList errors;
};

void tst_ScopeWindow::init()
{
    errors.clear();
    // Messages are collected instead of being shown, as a box waiting for an answer would stall
    // the run. QTest calls init before each data row as well, so no row sees the messages of an
    // earlier one.
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
}

// ---- Pure parts -----------------------------------------------------------------------------

void tst_ScopeWindow::cursorUnderThePointer_data()
{
    // Times 12.8 and 32 us lie on x = 208 and 358, levels 0 and 0.4 V on y = 330 and 230.
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<CursorLine>("line");
    QTest::newRow("on t1") << QPointF(208, 100) << CursorLine::Time1;
    // x = 108 + 50 * 32 / 6.4 = 358 for t2, so 362 is 4 pixels off and still catches the line,
    // while 364 in the next row is 6 off and does not.
    QTest::newRow("4 px right of t2") << QPointF(362, 100) << CursorLine::Time2;
    QTest::newRow("6 px from t2") << QPointF(364, 100) << CursorLine::None;
    QTest::newRow("on U1") << QPointF(500, 330) << CursorLine::Level1;
    QTest::newRow("3 px above U2") << QPointF(500, 227) << CursorLine::Level2;
    // The point is 4 pixels from t1 (x = 208) and 1 pixel from U2 (y = 230). Both are within
    // reach, so the smaller distance decides and not the order in which the lines are tried.
    QTest::newRow("nearer U2 than t1") << QPointF(212, 231) << CursorLine::Level2;
    // Both distances are 0 here, which fixes the rule for a tie.
    QTest::newRow("crossing of t1 and U1: the time line") << QPointF(208, 330) << CursorLine::Time1;
    // y = 330 is exactly the height of U1, but x = 40 lies left of the screen's edge at 108: a
    // level line can be caught only where it is drawn.
    QTest::newRow("off the screen, left of the bezel") << QPointF(40, 330) << CursorLine::None;
}

void tst_ScopeWindow::cursorUnderThePointer()
{
    QFETCH(QPointF, at);
    QFETCH(CursorLine, line);
    const ScreenLayout l = LayOutScreen(Widget);
    const ScopeView v;
    QCOMPARE(CursorAt(l, v, Cursors(12.8, 32, 0, 0.4), at), line);
    // The same point must find nothing once the cursors are hidden, so an invisible line can't be
    // caught by accident.
    ScopeCursors hidden = Cursors(12.8, 32, 0, 0.4);
    hidden.shown = false;
    QCOMPARE(CursorAt(l, v, hidden, at), CursorLine::None);
}

void tst_ScopeWindow::cursorMovesWithinTheScreen_data()
{
    QTest::addColumn<CursorLine>("line");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<double>("t1");
    QTest::addColumn<double>("t2");
    QTest::addColumn<double>("u1");
    QTest::addColumn<double>("u2");
    // (258 - 108) / 50 = 3 divisions, times 6.4 us gives 19.2 us. The y of 0 lies above the screen
    // and has no effect on a time line.
    QTest::newRow("t1 to 19.2 us")
        << CursorLine::Time1 << QPointF(258, 0) << 19.2 << 32.0 << 0.0 << 0.4;
    // x = 690 is beyond the right edge at 108 + 10 * 50 = 608, so t2 stops at ten divisions, 64
    // us.
    QTest::newRow("t2 past the right edge")
        << CursorLine::Time2 << QPointF(690, 300) << 12.8 << 64.0 << 0.0 << 0.4;
    // y = 405 is 75 pixels, or 1.5 divisions, below the 0 V line at 330: -1.5 * 0.2 = -0.3 V.
    // Levels may be negative as long as they are on the screen.
    QTest::newRow("U1 to -0.3 V") << CursorLine::Level1 << QPointF(300, 405) << 12.8 << 32.0 << -0.3
                                  << 0.4;
    // The top edge at y = 30 is six divisions above 0 V, hence the limit of 6 * 0.2 = 1.2 V.
    QTest::newRow("U2 above the top")
        << CursorLine::Level2 << QPointF(300, 2) << 12.8 << 32.0 << 0.0 << 1.2;
}

void tst_ScopeWindow::cursorMovesWithinTheScreen()
{
    QFETCH(CursorLine, line);
    QFETCH(QPointF, to);
    QFETCH(double, t1);
    QFETCH(double, t2);
    QFETCH(double, u1);
    QFETCH(double, u2);
    const ScreenLayout l = LayOutScreen(Widget);
    ScopeCursors c = Cursors(12.8, 32, 0, 0.4);
    MoveCursor(l, ScopeView(), c, line, to);
    // All four values are compared, so a move that also disturbed one of the other three cursors
    // would fail.
    QCOMPARE(c.timeUs[0], t1);
    QCOMPARE(c.timeUs[1], t2);
    QCOMPARE(c.volts[0], u1);
    QCOMPARE(c.volts[1], u2);
    // The time base narrowed to 1 us a division from 10 us: the cursors come back to the
    // screen's edges (10 and 20 us), the levels stay.
    ScopeView narrow;
    narrow.timeBase = TimeBase::Us1;
    narrow.startUs = 10;
    // The narrowed screen spans 10 to 20 us. t1 is 12.8 or 19.2 us depending on the row, already
    // inside, and must keep its value; t2 is 32 or 64 us and is pulled back to 20.
    KeepCursorsOnScreen(l, narrow, c);
    QCOMPARE(c.timeUs[0], t1);
    QCOMPARE(c.timeUs[1], 20.0);
    QCOMPARE(c.volts[0], u1);
}

void tst_ScopeWindow::cursorTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("cursors");
    QTest::addColumn<QString>("pal");
    QTest::addColumn<QString>("mono");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    QTest::newRow("Russian: decimal comma")
        << ru
        << QStringLiteral("t1 = 12,80 мкс    t2 = 32,00 мкс    Δt = 19,20 мкс\n"
                          "U1 = 0,0000 В    U2 = 0,4000 В    ΔU = 0,4000 В")
        << QStringLiteral("Между t1 и t2: мин. 0,3071 В    макс. 0,9345 В    среднее 0,6200 В\n"
                          "Огибающая: нижний уровень 0,3075 В    верхний уровень 0,9336 В")
        << QStringLiteral("Между t1 и t2: мин. 0,3071 В    макс. 0,9345 В    среднее 0,6200 В");
    QTest::newRow("C: decimal point")
        << QLocale::c()
        << QStringLiteral("t1 = 12.80 мкс    t2 = 32.00 мкс    Δt = 19.20 мкс\n"
                          "U1 = 0.0000 В    U2 = 0.4000 В    ΔU = 0.4000 В")
        << QStringLiteral("Между t1 и t2: мин. 0.3071 В    макс. 0.9345 В    среднее 0.6200 В\n"
                          "Огибающая: нижний уровень 0.3075 В    верхний уровень 0.9336 В")
        << QStringLiteral("Между t1 и t2: мин. 0.3071 В    макс. 0.9345 В    среднее 0.6200 В");
}

void tst_ScopeWindow::cursorTexts()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, cursors);
    QFETCH(QString, pal);
    QFETCH(QString, mono);
    QCOMPARE(CursorText(Cursors(12.8, 32, 0, 0.4), locale), cursors);
    // The values are min, max, mean, then lower and upper level of the envelope. 0.93449 and
    // 0.30749 have a fifth decimal so that rounding to four places is tested: they must read
    // 0.9345 and 0.3075.
    const tvsignal::LineMeasurement m{0.3071, 0.93449, 0.62, 0.30749, 0.9336};
    // The flag decides whether the second line, with the envelope, is added; the first line is the
    // same either way.
    QCOMPARE(MeasurementText(m, true, locale), pal);
    QCOMPARE(MeasurementText(m, false, locale), mono);
    // Differences the other way are negative; a level that rounds to zero has no sign.
    const QString back = CursorText(Cursors(32, 12.8, 0.4, -0.00001), locale);
    // The difference is t2 - t1 = 12.8 - 32 = -19.2. The sign expected is the typographic minus,
    // not the ASCII hyphen, so it is written out here and only the magnitude comes from the
    // locale.
    QVERIFY2(back.contains(QStringLiteral("Δt = −") + locale.toString(19.2, 'f', 2)),
             qPrintable(back));
    // -0.00001 V rounds to zero at four places. The text after "U2 = " must start with the digit,
    // so a "−0.0000" would not match.
    QVERIFY2(back.contains(QStringLiteral("U2 = ") + locale.toString(0.0, 'f', 4) + " В"),
             qPrintable(back));
}

void tst_ScopeWindow::cursorsPainted()
{
    const ScreenLayout l = LayOutScreen(Widget);
    QImage picture(Widget, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ScopeCursors c = Cursors(12.8, 32, 0, 0.4);
    c.shown = false;
    QImage hidden = picture;
    PaintCursors(hidden, l, ScopeView(), c);
    // Comparing whole images proves that hidden cursors leave every pixel alone, including the bar
    // of the measured span.
    QCOMPARE(hidden, picture);

    c.shown = true;
    PaintCursors(picture, l, ScopeView(), c);
    // Dashed lines, 5 of every 8 pixels lit, down the screen at t1 and t2 and across it at
    // U1 and U2; nothing of them a pixel beside.
    for (int x : {208, 358}) {
        // The screen is 8 divisions of 50 pixels high, so 5 lit of every 8 gives about 250 pixels.
        // The bound is a little lower to allow for places where another line is painted over this
        // one.
        QVERIFY(CountInColumn(picture, l.screen, x, TimeCursorColour) >= 240);
        QCOMPARE(CountInColumn(picture, l.screen, x + 1, TimeCursorColour), 0);
    }
    for (int y : {330, 230}) {
        // Ten divisions make 500 columns, of which about 312 are lit; 300 leaves the same kind of
        // margin.
        QVERIFY(CountInRow(picture, l.screen, y, LevelCursorColour) >= 300);
        QCOMPARE(CountInRow(picture, l.screen, y + 1, LevelCursorColour), 0);
    }
    // The dashes start at the screen's top edge: offsets 0 to 4 are lit and 5 to 7 dark, so y = 30
    // is lit and y = 36, at offset 6, is in the gap.
    QCOMPARE(picture.pixel(208, 30) & 0xFFFFFF, TimeCursorColour & 0xFFFFFF);
    QCOMPARE(picture.pixel(208, 36) & 0xFFFFFF, 0u); // a gap of the dashes
    // The measured span: a bar along the top, half the cursor colour over the glass.
    QCOMPARE(picture.pixel(300, 32) & 0xFFFFFF, qRgb(127, 92, 32) & 0xFFFFFF);
    QCOMPARE(picture.pixel(400, 32) & 0xFFFFFF, 0u);
    // Nothing outside the screen.
    for (int x = 0; x < l.screen.left(); ++x)
        QCOMPARE(picture.pixel(x, 330) & 0xFFFFFF, 0u);
}

// ---- The window ---------------------------------------------------------------------------

void tst_ScopeWindow::cursorsShownAndHidden()
{
    Program program(tvsignal::Standard::Pal);
    QVERIFY(program.open());
    TLineScope *scope = program.scope;
    const ScreenLayout &l = scope->Screen->Layout();
    // 20 us is where t1 stands by default: 108 + 50 * 20 / 6.4 = 264.25, rounded to column 264.
    const int x = int(std::lround(TimeToX(l, scope->Screen->View(), 20.0)));
    QVERIFY(!scope->CursorBox->isChecked());
    QVERIFY(!scope->CursorReadout->isVisible());
    QCOMPARE(CountInColumn(scope->Screen->Picture(), l.screen, x, TimeCursorColour), 0);

    // The click is aimed near the left end, at the indicator. QCheckBox reacts only on its
    // indicator and label, and the middle of a box stretched by the layout may lie beyond both.
    QTest::mouseClick(scope->CursorBox, Qt::LeftButton, {},
                      QPoint(8, scope->CursorBox->height() / 2));
    QVERIFY(scope->CursorBox->isChecked());
    QVERIFY(scope->Screen->Cursors().shown);
    QVERIFY(scope->CursorReadout->isVisible());
    // The suite runs in the C locale, which has no number format of a user: the Russian one.
    QVERIFY2(scope->CursorReadout->text().startsWith(QStringLiteral("t1 = 20,00 мкс")),
             qPrintable(scope->CursorReadout->text()));
    QVERIFY(CountInColumn(scope->Screen->Picture(), l.screen, x, TimeCursorColour) >= 250);

    QTest::mouseClick(scope->CursorBox, Qt::LeftButton, {},
                      QPoint(8, scope->CursorBox->height() / 2));
    QVERIFY(!scope->Screen->Cursors().shown);
    QVERIFY(!scope->CursorReadout->isVisible());
    QCOMPARE(CountInColumn(scope->Screen->Picture(), l.screen, x, TimeCursorColour), 0);

    // A user who writes numbers with a decimal point reads them so.
    scope->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    scope->CursorBox->click();
    QVERIFY2(scope->CursorReadout->text().startsWith(QStringLiteral("t1 = 20.00 мкс")),
             qPrintable(scope->CursorReadout->text()));
    QCOMPARE(errors, QStringList());
}

void tst_ScopeWindow::cursorsDraggedWithTheMouse_data()
{
    // The cursors start at 20 and 40 us (x = 264, 420) and 0 and 0.7 V (y = 330, 155).
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<ScopeCursors>("expected");
    QTest::addColumn<QString>("text");
    QTest::newRow("t1 to 32 us") << QPoint(264, 250) << QPoint(358, 250) << Cursors(32, 40, 0, 0.7)
                                 << QStringLiteral("t1 = 32,00 мкс");
    // The y changes from 100 to 120 on the way and must not matter to a time line. (508 - 108) /
    // 50 * 6.4 = 51.2 us, and 51.2 - 20 gives the 31.20 in the text.
    QTest::newRow("t2 to 51.2 us") << QPoint(420, 100) << QPoint(508, 120)
                                   << Cursors(20, 51.2, 0, 0.7) << QStringLiteral("Δt = 31,20 мкс");
    QTest::newRow("U1 to 0.2 V") << QPoint(150, 330) << QPoint(160, 280)
                                 << Cursors(20, 40, 0.2, 0.7) << QStringLiteral("ΔU = 0,5000 В");
    // The press is one pixel off the line at y = 155 and the release is above the widget itself,
    // so the drag has to go on outside it and stop at the top of the scale.
    QTest::newRow("U2 off the top stops at 1.2 V")
        << QPoint(560, 156) << QPoint(560, -40) << Cursors(20, 40, 0, 1.2)
        << QStringLiteral("U2 = 1,2000 В");
    QTest::newRow("a press beside the lines moves none")
        << QPoint(300, 200) << QPoint(500, 300) << Cursors(20, 40, 0, 0.7)
        << QStringLiteral("t1 = 20,00 мкс");
}

void tst_ScopeWindow::cursorsDraggedWithTheMouse()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(ScopeCursors, expected);
    QFETCH(QString, text);
    Program program(tvsignal::Standard::Pal);
    QVERIFY(program.open());
    TLineScope *scope = program.scope;
    scope->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    scope->ShowCursors(true);
    // Kept as a copy, not a reference, because the drag replaces the measurement and the old mean
    // is compared with the new one afterwards.
    const tvsignal::LineMeasurement before = scope->Measurement();

    QTest::mousePress(scope->Screen, Qt::LeftButton, {}, from);
    // An intermediate move makes the drag arrive in steps, as with a real mouse; the end result
    // must depend only on the last position.
    QTest::mouseMove(scope->Screen, (from + to) / 2);
    QTest::mouseMove(scope->Screen, to);
    QTest::mouseRelease(scope->Screen, Qt::LeftButton, {}, to);
    const ScopeCursors &c = scope->Screen->Cursors();
    for (int i = 0; i < 2; ++i) {
        // An absolute tolerance is used because QCOMPARE on doubles is relative and would reject
        // the smallest rounding error against an expected 0.
        QVERIFY2(qAbs(c.timeUs[i] - expected.timeUs[i]) < 1e-9,
                 qPrintable(QString::number(c.timeUs[i])));
        QVERIFY2(qAbs(c.volts[i] - expected.volts[i]) < 1e-9,
                 qPrintable(QString::number(c.volts[i])));
    }
    QVERIFY2(scope->CursorReadout->text().contains(text), qPrintable(scope->CursorReadout->text()));
    // Moving a time line measures the new span: from the white bar into the yellow one.
    if (expected.timeUs[0] != 20 || expected.timeUs[1] != 40)
        QVERIFY(scope->Measurement().meanVolts != before.meanVolts);
    // A later move without the button moves nothing.
    QTest::mouseMove(scope->Screen, from);
    // In the row that drags t1 to 32 us, a drag still alive after the release would have taken it
    // back to about 20 us.
    QVERIFY(qAbs(scope->Screen->Cursors().timeUs[0] - expected.timeUs[0]) < 1e-9);
    QCOMPARE(errors, QStringList());
}

void tst_ScopeWindow::measuresBetweenTheTimeCursors_data()
{
    // Over the yellow bar, clear of its edges: luminance 0.620 V, the chrominance's envelope
    // 0.307 to 0.934 V.
    QTest::addColumn<int>("standard");
    QTest::addColumn<int>("component");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<QString>("text");
    // The composite is the sum of the two parts: 0.6202 V of luminance with a chrominance of
    // 0.3137 V amplitude gives 0.3065 and 0.9339 V. The chrominance row below therefore swings
    // evenly about 0.
    QTest::newRow("PAL composite")
        << int(tvsignal::Standard::Pal) << 0 << 0.307 << 0.934 << 0.620 << 0.307 << 0.934
        << QStringLiteral("Огибающая: нижний уровень 0,3065 В    верхний уровень 0,9339 В");
    QTest::newRow("PAL chrominance alone")
        << int(tvsignal::Standard::Pal) << 2 << -0.314 << 0.314 << 0.0 << -0.314 << 0.314
        << QStringLiteral("Огибающая: нижний уровень −0,3137 В    верхний уровень 0,3137 В");
    QTest::newRow("PAL luminance alone: no envelope")
        << int(tvsignal::Standard::Pal) << 1 << 0.620 << 0.620 << 0.620 << 0.620 << 0.620
        << QStringLiteral("мин. 0,6202 В    макс. 0,6202 В    среднее 0,6202 В");
    // A component of -1 leaves the component box untouched in this row.
    QTest::newRow("mono") << int(tvsignal::Standard::Mono) << -1 << 0.620 << 0.620 << 0.620 << 0.620
                          << 0.620
                          << QStringLiteral("мин. 0,6202 В    макс. 0,6202 В    среднее 0,6202 В");
}

void tst_ScopeWindow::measuresBetweenTheTimeCursors()
{
    QFETCH(int, standard);
    QFETCH(int, component);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, mean);
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(QString, text);
    Program program{tvsignal::Standard(standard)};
    QVERIFY(program.open());
    TLineScope *scope = program.scope;
    scope->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    if (component >= 0)
        scope->ComponentBox->setCurrentIndex(component);
    // Puts the cursors on pixels 12 to 24, the second bar, using the picture width the scope
    // passes in. It is set before the cursors are shown so that the first read-out is already for
    // this span.
    scope->SetMeasuringSpans([](int, QSize picture) {
        return std::optional(tvsignal::PixelSpanUs(12, 24, picture.width()));
    });
    scope->ShowCursors(true);
    const tvsignal::LineMeasurement &m = scope->Measurement();
    // The numbers have a tolerance in volts, while the text below is compared to its fourth
    // decimal and so pins the values more tightly.
    QVERIFY2(qAbs(m.minVolts - min) < 0.002, qPrintable(QString::number(m.minVolts)));
    QVERIFY2(qAbs(m.maxVolts - max) < 0.002, qPrintable(QString::number(m.maxVolts)));
    QVERIFY2(qAbs(m.meanVolts - mean) < 0.005, qPrintable(QString::number(m.meanVolts)));
    QVERIFY2(qAbs(m.lowerVolts - lower) < 0.002, qPrintable(QString::number(m.lowerVolts)));
    QVERIFY2(qAbs(m.upperVolts - upper) < 0.002, qPrintable(QString::number(m.upperVolts)));
    const QString readout = scope->CursorReadout->text();
    QVERIFY2(readout.contains(text), qPrintable(readout));
    // Checked in both directions: the envelope line must be present for the composite and the
    // chrominance, and absent for luminance alone and for mono.
    QCOMPARE(readout.contains(QStringLiteral("Огибающая")), text.contains("Огибающая"));
}

void tst_ScopeWindow::measuringSpanOfThePage()
{
    Program program(tvsignal::Standard::Pal);
    QVERIFY(program.open());
    TLineScope *scope = program.scope;
    // The program gives a span for page 1 only; it applies at once to the page shown.
    scope->SetMeasuringSpans([](int page, QSize) -> std::optional<std::pair<double, double>> {
        if (page != 1)
            return std::nullopt;
        return std::pair(32.0, 35.0);
    });
    QCOMPARE(scope->Screen->Cursors().timeUs[0], 32.0);
    QCOMPARE(scope->Screen->Cursors().timeUs[1], 35.0);
    scope->ShowCursors(true);
    // t2 at 35 us is some 23 pixels to the right and the levels are well above and below y = 200,
    // so the press can only catch t1.
    const QPoint t1(358, 200); // 32 us
    QTest::mousePress(scope->Screen, Qt::LeftButton, {}, t1);
    QTest::mouseMove(scope->Screen, t1 + QPoint(-50, 0));
    QTest::mouseRelease(scope->Screen, Qt::LeftButton, {}, t1 + QPoint(-50, 0));
    // 50 pixels to the left is one division: 32 - 6.4 = 25.6 us. This value, different from the
    // span's 32, shows later whether the cursors were reset.
    QCOMPARE(scope->Screen->Cursors().timeUs[0], 25.6);
    // Another page without a span leaves the cursors; back on page 1 they start over.
    program.pages->SetPageIndex(0);
    // The first page has no image, so the scope takes the whole notebook as its picture. Waiting
    // for that size makes sure the page change has arrived before t1 is checked for having stayed.
    QTRY_COMPARE(scope->PictureSize(), program.pages->size());
    QCOMPARE(scope->Screen->Cursors().timeUs[0], 25.6);
    program.pages->SetPageIndex(1);
    QTRY_COMPARE(scope->Screen->Cursors().timeUs[0], 32.0);
    QCOMPARE(scope->Screen->Cursors().timeUs[1], 35.0);
}

void tst_ScopeWindow::saveStartsInThePicturesFolder()
{
    // The user's folders as the desktop names them.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString pictures = home.filePath(QStringLiteral("Изображения"));
    const QString other = home.filePath(QStringLiteral("отчёт"));
    QVERIFY(QDir().mkpath(pictures) && QDir().mkpath(other) &&
            QDir().mkpath(home.filePath("config")));
    // On Linux, Qt looks up the pictures folder in this file under XDG_CONFIG_HOME. The variable
    // is set before the program is created, and the file is closed first so that its content is on
    // disk.
    QFile dirs(home.filePath("config/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_PICTURES_DIR=\"" + pictures.toUtf8() + "\"\n");
    dirs.close();
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    // The guard puts the variable back on every way out, including the early return of a failed
    // QVERIFY, so later tests don't use the temporary folder.
    const auto restore = qScopeGuard([previous] { qputenv("XDG_CONFIG_HOME", previous); });

    Program program(tvsignal::Standard::Pal);
    QVERIFY(program.open());
    TLineScope *scope = program.scope;
    QStringList starts;
    QString answer = QDir(other).filePath(QStringLiteral("строка.csv"));
    // Stands in for the file dialog: it records the proposed path and returns the current answer.
    // answer is captured by reference, so clearing it further down turns the later calls into
    // cancelled dialogs.
    scope->AskSaveName = [&](QWidget *, const QString &, const QString &start, const QString &,
                             QString *) {
        starts << start;
        return answer;
    };
    scope->RowBox->setValue(7);
    QTest::mouseClick(scope->SaveButton, Qt::LeftButton);
    QVERIFY(QFile::exists(answer));
    // The next save starts where the last one went; cancelling changes nothing.
    answer.clear();
    QTest::mouseClick(scope->SaveButton, Qt::LeftButton);
    QTest::mouseClick(scope->SaveButton, Qt::LeftButton);
    // The first start is the pictures folder, the second the folder of the saved CSV file, and the
    // third is the same again, since the cancelled save in between did not change it. The name
    // proposed follows the row number set above.
    QCOMPARE(starts, QStringList({QDir(pictures).filePath(QStringLiteral("Строка 7.png")),
                                  QDir(other).filePath(QStringLiteral("Строка 7.png")),
                                  QDir(other).filePath(QStringLiteral("Строка 7.png"))}));
    QCOMPARE(errors, QStringList());
}

void tst_ScopeWindow::staysWithinItsScreen_data()
{
    QTest::addColumn<bool>("byWindowSystem");
    QTest::newRow("resized by the program") << false;
    QTest::newRow("resized by the window system") << true;
}

void tst_ScopeWindow::staysWithinItsScreen()
{
    QFETCH(bool, byWindowSystem);
    Program program(tvsignal::Standard::Pal);
    // The screen widget is not fixed here, because the test needs it to grow and shrink with the
    // window.
    QVERIFY(program.open(false));
    TLineScope *scope = program.scope;
    const QRect area = scope->screen()->availableGeometry();
    // Away from the screen's corner, so that the bigger window must move to fit.
    scope->move(area.topLeft() + QPoint(60, 40));
    if (byWindowSystem)
        scope->windowHandle()->resize(16000, 12000);
    else
        scope->resize(16000, 12000);
    QCoreApplication::processEvents();
    // The correction may take further trips through the event loop, so the size is polled rather
    // than checked once.
    QTRY_VERIFY2(scope->width() <= area.width() && scope->height() <= area.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(scope->width()).arg(scope->height())));
    QVERIFY(scope->Screen->width() <= area.width());
    // The frame, with title bar and borders, has to fit, not just the contents.
    QVERIFY(area.contains(scope->frameGeometry()));
    // Hidden and shown again, it is still within the screen.
    program.key->Toggle();
    QVERIFY(!scope->isVisible());
    program.key->Toggle();
    QVERIFY(scope->isVisible());
    QVERIFY2(area.contains(scope->frameGeometry()),
             qPrintable(QStringLiteral("%1 %2 %3 x %4")
                            .arg(scope->frameGeometry().x())
                            .arg(scope->frameGeometry().y())
                            .arg(scope->frameGeometry().width())
                            .arg(scope->frameGeometry().height())));
    QCOMPARE(errors, QStringList());
}

QTEST_MAIN(tst_ScopeWindow)
#include "tst_scopewindow.moc"
