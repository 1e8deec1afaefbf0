#include "Motion.h"

#include <QPoint>
#include <QTest>

#include <algorithm>
#include <random>
#include <vector>

Q_DECLARE_METATYPE(TRect)

char *toString(const TRect &r)
{
    return qstrdup(QStringLiteral("(%1, %2)-(%3, %4)")
                       .arg(r.Left)
                       .arg(r.Top)
                       .arg(r.Right)
                       .arg(r.Bottom)
                       .toUtf8()
                       .constData());
}

namespace {

// A random source that hands out a fixed sequence and counts what was taken.
struct Script {
    std::vector<int> values;
    int taken = 0;
    std::function<int()> source()
    {
        return [this] { return values[std::size_t(taken++) % values.size()]; };
    }
};

constexpr qint64 Ms = 1'000'000; // nanoseconds

// A periodic timer on an ideal clock: tick k falls at origin + k * interval.
struct IdealTimer {
    qint64 origin = 0, interval = 0, ticks = 0;
    qint64 next() const { return origin + (ticks + 1) * interval; }
    void restart(qint64 now, qint64 ms)
    {
        origin = now;
        interval = ms * Ms;
        ticks = 0;
    }
};

// A change of an interval while the page runs: the draw (0) or the step timer
// (1) restarted at `at` with `ms`.
struct IntervalChange {
    qint64 at;
    int timer;
    int ms;
};

struct Run {
    int drawMs, stepMs;
    std::vector<IntervalChange> changes;
    // How late each frame's event comes after its tick, less than a frame.
    qint64 late = 0;
};

constexpr int Width = 400, Height = 300;
constexpr qint64 RunFor = 6000 * Ms;
// The draw timer is switched on first, the step timer just after it.
constexpr qint64 StepStart = 1;

// The positions drawn at every frame with two timers, each waking the program
// at its own ticks, handled in the order of their times.
std::vector<QPoint> framesWithTwoTimers(const Run &run, quint32 seed)
{
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> pick(0, 2);
    const std::function<int()> random = [&] { return pick(engine); };
    MotionState m;
    m.Enter(random);
    IdealTimer draw, step;
    draw.restart(0, run.drawMs);
    step.restart(StepStart, run.stepMs);
    std::vector<QPoint> frames;
    std::size_t change = 0;
    for (;;) {
        const qint64 t = std::min(draw.next(), step.next());
        if (t > RunFor)
            return frames;
        if (change < run.changes.size() && run.changes[change].at < t) {
            const IntervalChange &c = run.changes[change++];
            (c.timer == 0 ? draw : step).restart(c.at, c.ms);
            continue;
        }
        if (step.next() < draw.next()) {
            ++step.ticks;
            m.Step(Width, Height, random);
        } else {
            ++draw.ticks;
            frames.push_back({m.X, m.Y});
        }
    }
}

// The same with the step ticks run as the page runs them: at each frame's
// event, and when an interval changes, as many as the page's ticks say.
std::vector<QPoint> framesWithStepsAtTheDraw(const Run &run, quint32 seed)
{
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> pick(0, 2);
    const std::function<int()> random = [&] { return pick(engine); };
    MotionState m;
    m.Enter(random);
    const auto step = [&](qint64 steps) {
        for (; steps > 0; --steps)
            m.Step(Width, Height, random);
    };
    MotionTicks ticks;
    IdealTimer draw;
    draw.restart(0, run.drawMs);
    step(ticks.SetDrawInterval(0, run.drawMs));
    step(ticks.SwitchDraw(0, true));
    step(ticks.SetStepInterval(StepStart, run.stepMs));
    step(ticks.SwitchSteps(StepStart, true));
    std::vector<QPoint> frames;
    std::size_t change = 0;
    while (draw.next() <= RunFor) {
        if (change < run.changes.size() && run.changes[change].at < draw.next()) {
            const IntervalChange &c = run.changes[change++];
            if (c.timer == 0) {
                draw.restart(c.at, c.ms);
                step(ticks.SetDrawInterval(c.at, c.ms));
            } else {
                step(ticks.SetStepInterval(c.at, c.ms));
            }
            continue;
        }
        ++draw.ticks;
        step(ticks.AtFrame(draw.origin + draw.ticks * draw.interval + run.late));
        frames.push_back({m.X, m.Y});
    }
    return frames;
}

// What the page is told of its timers, and when.
enum class TickCall { DrawOn, DrawOff, DrawMs, StepsOn, StepsOff, StepMs, Frame, StepTick };

// A call at `at` ns (`ms`: the new interval) and what it must give: the steps
// to run at once, and whether the steps then tick alone.
struct TickStep {
    TickCall call;
    qint64 at;
    int ms;
    qint64 steps;
    bool alone;
};
using TickScript = std::vector<TickStep>;

qint64 Call(MotionTicks &ticks, const TickStep &s)
{
    switch (s.call) {
    case TickCall::DrawOn:
        return ticks.SwitchDraw(s.at, true);
    case TickCall::DrawOff:
        return ticks.SwitchDraw(s.at, false);
    case TickCall::DrawMs:
        return ticks.SetDrawInterval(s.at, s.ms);
    case TickCall::StepsOn:
        return ticks.SwitchSteps(s.at, true);
    case TickCall::StepsOff:
        return ticks.SwitchSteps(s.at, false);
    case TickCall::StepMs:
        return ticks.SetStepInterval(s.at, s.ms);
    case TickCall::Frame:
        return ticks.AtFrame(s.at);
    case TickCall::StepTick:
        return ticks.AtStepTick(s.at);
    }
    return -1;
}

// The page entered at 25 Hz and speed 3: frames every 40 ms from 0, steps
// every 10 ms from 1 ns on (so a step tick falls just after each frame's);
// then `rest`.
TickScript Entered(const TickScript &rest)
{
    TickScript script = {{TickCall::DrawMs, 0, 40, 0, false},
                         {TickCall::DrawOn, 0, 0, 0, false},
                         {TickCall::StepMs, 1, 10, 0, false},
                         {TickCall::StepsOn, 1, 0, 0, false}};
    script.insert(script.end(), rest.begin(), rest.end());
    return script;
}

} // namespace

Q_DECLARE_METATYPE(TickScript)
Q_DECLARE_METATYPE(Run)

class TestMotion : public QObject
{
    Q_OBJECT

private slots:
    void redrawInterval_data();
    void redrawInterval();
    void stepInterval_data();
    void stepInterval();
    void enter();
    void step_data();
    void step();
    void bounceLimits_data();
    void bounceLimits();
    void framesAsWithTwoTimers_data();
    void framesAsWithTwoTimers();
    void stepsDueAtEachCall_data();
    void stepsDueAtEachCall();
    void rectOutside_data();
    void rectOutside();
};

void TestMotion::redrawInterval_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("ms");
    const int table[25] = {1000, 500, 333, 250, 200, 166, 142, 125, 111, 100, 90, 83, 76,
                           71,   66,  62,  58,  55,  52,  50,  47,  45,  43,  41, 40};
    for (int p = 1; p <= 25; ++p)
        QTest::addRow("%d Hz", p) << p << table[p - 1];
}

void TestMotion::redrawInterval()
{
    QFETCH(int, p);
    QFETCH(int, ms);
    QCOMPARE(RedrawIntervalMs(p), ms);
}

void TestMotion::stepInterval_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("ms");
    QTest::newRow("speed 1") << 1 << 30;
    QTest::newRow("speed 2") << 2 << 20;
    QTest::newRow("speed 3") << 3 << 10;
}

void TestMotion::stepInterval()
{
    QFETCH(int, p);
    QFETCH(int, ms);
    QCOMPARE(StepIntervalMs(p), ms);
}

void TestMotion::enter()
{
    // Two draws, the horizontal one first; the last drawn place stays for the first erase.
    MotionState m{57, 81, -3, 2, 40, 33};
    Script random{{2, 0}};
    m.Enter(random.source());
    QCOMPARE(random.taken, 2);
    QCOMPARE(m.StepX, 3);
    QCOMPARE(m.StepY, 1);
    QCOMPARE(m.X, 0);
    QCOMPARE(m.Y, 0);
    QCOMPARE(m.DrawnX, 40);
    QCOMPARE(m.DrawnY, 33);
}

void TestMotion::step_data()
{
    // One tick from (x, y) with steps (sx, sy) on a w x h picture; the script hands out
    // 2, 0, 1 in turn, so the result shows which test took which draw.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("sx");
    QTest::addColumn<int>("sy");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("ny");
    QTest::addColumn<int>("nsx");
    QTest::addColumn<int>("nsy");
    QTest::addColumn<int>("draws");

    QTest::newRow("inside: no draw")
        << 50 << 60 << 3 << -2 << 400 << 300 << 53 << 58 << 3 << -2 << 0;
    QTest::newRow("exactly at the right limit")
        << 297 << 60 << 3 << 1 << 400 << 300 << 300 << 61 << 3 << 1 << 0;
    QTest::newRow("past the right edge")
        << 299 << 60 << 2 << 1 << 400 << 300 << 301 << 61 << -3 << 1 << 1;
    QTest::newRow("past the bottom edge")
        << 50 << 199 << 1 << 3 << 400 << 300 << 51 << 202 << 1 << -3 << 1;
    QTest::newRow("right, then bottom")
        << 300 << 200 << 1 << 1 << 400 << 300 << 301 << 201 << -3 << -1 << 2;
    QTest::newRow("left edge at 1 is still inside")
        << 4 << 60 << -3 << 1 << 400 << 300 << 1 << 61 << -3 << 1 << 0;
    QTest::newRow("past the left edge")
        << 2 << 60 << -3 << 1 << 400 << 300 << -1 << 61 << 3 << 1 << 1;
    QTest::newRow("past the top edge")
        << 50 << 1 << 1 << -2 << 400 << 300 << 51 << -1 << 1 << 3 << 1;
    QTest::newRow("left, then top") << 1 << 2 << -2 << -3 << 400 << 300 << -1 << -1 << 3 << 1 << 2;
    QTest::newRow("right, bottom turned back by left, top")
        << 0 << 0 << 0 << 0 << 90 << 80 << 0 << 0 << 2 << 3 << 4;
}

void TestMotion::step()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, sx);
    QFETCH(int, sy);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, nx);
    QFETCH(int, ny);
    QFETCH(int, nsx);
    QFETCH(int, nsy);
    QFETCH(int, draws);

    MotionState m{x, y, sx, sy, 7, 9};
    Script random{{2, 0, 1}};
    m.Step(w, h, random.source());
    QCOMPARE(m.X, nx);
    QCOMPARE(m.Y, ny);
    QCOMPARE(m.StepX, nsx);
    QCOMPARE(m.StepY, nsy);
    QCOMPARE(random.taken, draws);
    QCOMPARE(m.DrawnX, 7);
    QCOMPARE(m.DrawnY, 9);
}

void TestMotion::bounceLimits_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    // Whether the full overshoot of 3 pixels past each limit occurs; on a picture just one
    // pixel wider than the object the turning points leave no room for it.
    QTest::addColumn<bool>("fullOvershoot");
    QTest::newRow("400 x 300") << 400 << 300 << true;
    QTest::newRow("1024 x 600") << 1024 << 600 << true;
    QTest::newRow("1920 x 931") << 1920 << 931 << true;
    QTest::newRow("just the object, 100 x 100") << 100 << 100 << true;
    QTest::newRow("101 x 101") << 101 << 101 << false;
}

void TestMotion::bounceLimits()
{
    // The position is never clamped, so it overshoots each limit by up to a step: the left
    // edge stays within -2 .. w - 97 (-2 .. 303 at 400 wide), the top within -2 .. h - 97.
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(bool, fullOvershoot);
    std::mt19937 engine(quint32(w * 7919 + h));
    std::uniform_int_distribution<int> pick(0, 2);
    const std::function<int()> random = [&] { return pick(engine); };

    MotionState m;
    m.Enter(random);
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int tick = 0; tick < 200000; ++tick) {
        m.Step(w, h, random);
        minX = std::min(minX, m.X);
        maxX = std::max(maxX, m.X);
        minY = std::min(minY, m.Y);
        maxY = std::max(maxY, m.Y);
        if (m.X < -2 || m.X > w - 97 || m.Y < -2 || m.Y > h - 97)
            QFAIL(qPrintable(QStringLiteral("tick %1 left the picture at (%2, %3)")
                                 .arg(tick)
                                 .arg(m.X)
                                 .arg(m.Y)));
        const int ax = std::abs(m.StepX), ay = std::abs(m.StepY);
        QVERIFY(ax >= 1 && ax <= 3 && ay >= 1 && ay <= 3);
    }
    // The object really travels from edge to edge and passes each limit.
    QVERIFY(minX < 1 && minY < 1);
    QVERIFY(maxX > w - 100 && maxY > h - 100);
    if (fullOvershoot) {
        QCOMPARE(minX, -2);
        QCOMPARE(minY, -2);
        QCOMPARE(maxX, w - 97);
        QCOMPARE(maxY, h - 97);
    }
}
void TestMotion::framesAsWithTwoTimers_data()
{
    QTest::addColumn<Run>("run");
    QTest::newRow("25 Hz, speed 3: a step falls with every frame") << Run{40, 10, {}};
    QTest::newRow("25 Hz, speed 1") << Run{40, 30, {}};
    QTest::newRow("10 Hz, speed 2") << Run{100, 20, {}};
    QTest::newRow("7 Hz, speed 1") << Run{142, 30, {}};
    QTest::newRow("1 Hz, speed 3") << Run{1000, 10, {}};
    QTest::newRow("speed changed twice while running")
        << Run{40, 10, {{1234'567'000, 1, 30}, {2500'000'100, 1, 20}}};
    // Restarted just after a step tick, the draw timer's ticks fall a moment
    // after the step ticks of the same millisecond: those steps come first.
    QTest::newRow("redraw changed just after a step")
        << Run{40, 10, {{1000 * Ms + 2, 0, 50}, {3000 * Ms + 2, 0, 20}}};
    QTest::newRow("redraw and speed changed")
        << Run{76, 20, {{800 * Ms + 5, 0, 40}, {1700'300'000, 1, 10}, {4100 * Ms + 3, 0, 1000}}};
    // A late event stands for the frame's tick: the steps fallen while it
    // waited come after the frame, as they would with two timers.
    QTest::newRow("25 Hz, speed 3, each frame's event 35 ms late") << Run{40, 10, {}, 35 * Ms};
    QTest::newRow("7 Hz, speed 2, each frame's event 130 ms late") << Run{142, 20, {}, 130 * Ms};
}

void TestMotion::framesAsWithTwoTimers()
{
    // The step ticks run at the frame they fell before, no longer at their own
    // wake-ups: every frame still shows the same place, tick for tick, with
    // the same random draws.
    QFETCH(Run, run);
    for (const quint32 seed : {1u, 7u, 2024u}) {
        const std::vector<QPoint> expected = framesWithTwoTimers(run, seed);
        const std::vector<QPoint> actual = framesWithStepsAtTheDraw(run, seed);
        QVERIFY(expected.size() > 5);
        QCOMPARE(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (actual[i] != expected[i])
                QFAIL(qPrintable(QStringLiteral("seed %1, frame %2: (%3, %4), two timers (%5, %6)")
                                     .arg(seed)
                                     .arg(i)
                                     .arg(actual[i].x())
                                     .arg(actual[i].y())
                                     .arg(expected[i].x())
                                     .arg(expected[i].y())));
    }
}

void TestMotion::stepsDueAtEachCall_data()
{
    QTest::addColumn<TickScript>("script");
    using enum TickCall;
    QTest::newRow("25 Hz, speed 3: three steps before the first frame, then four a frame")
        << Entered({{Frame, 40 * Ms, 0, 3, false},
                    {Frame, 80 * Ms, 0, 4, false},
                    {Frame, 120 * Ms, 0, 4, false}});
    QTest::newRow("a late frame's event stands for its own tick")
        << Entered({{Frame, 47 * Ms, 0, 3, false},
                    {Frame, 119 * Ms, 0, 4, false},
                    {Frame, 120 * Ms, 0, 4, false}});
    QTest::newRow("an event later than a whole frame stands for the latest tick")
        << Entered({{Frame, 95 * Ms, 0, 7, false}, {Frame, 120 * Ms, 0, 4, false}});
    QTest::newRow("speed changed between frames: the steps fallen by then run first")
        << Entered({{Frame, 40 * Ms, 0, 3, false},
                    {StepMs, 65 * Ms, 20, 3, false},
                    {Frame, 80 * Ms, 0, 0, false},
                    {Frame, 120 * Ms, 0, 2, false}});
    QTest::newRow("redraw changed: the steps wait for the first frame at the new rate")
        << Entered({{Frame, 40 * Ms, 0, 3, false},
                    {DrawMs, 50 * Ms, 100, 0, false},
                    {Frame, 150 * Ms, 0, 11, false}});
    QTest::newRow("the step timer stopped and started again between frames")
        << Entered({{Frame, 40 * Ms, 0, 3, false},
                    {StepsOff, 65 * Ms, 0, 3, false},
                    {Frame, 80 * Ms, 0, 0, false},
                    {StepsOn, 90 * Ms, 0, 0, false},
                    {Frame, 120 * Ms, 0, 3, false}});
    QTest::newRow("the draw timer stopped: the steps due run, then tick alone until frames come")
        << Entered({{Frame, 40 * Ms, 0, 3, false},
                    {DrawOff, 65 * Ms, 0, 3, true},
                    {StepTick, 75 * Ms, 0, 1, true},
                    {StepTick, 85 * Ms, 0, 1, true},
                    {DrawOn, 90 * Ms, 0, 0, false},
                    {Frame, 130 * Ms, 0, 4, false}});
    QTest::newRow("a late tick of the steps alone runs one step for all that fell")
        << Entered({{Frame, 40 * Ms, 0, 3, false},
                    {DrawOff, 65 * Ms, 0, 3, true},
                    {StepTick, 97 * Ms, 0, 1, true},
                    {DrawOn, 100 * Ms, 0, 0, false},
                    {Frame, 140 * Ms, 0, 4, false}});
    QTest::newRow("leaving the page: the draw timer stops first, then the steps")
        << Entered({{Frame, 40 * Ms, 0, 3, false},
                    {DrawOff, 55 * Ms, 0, 2, true},
                    {StepsOff, 55 * Ms, 0, 0, false},
                    {Frame, 80 * Ms, 0, 0, false},
                    {StepTick, 80 * Ms, 0, 0, false}});
    QTest::newRow("steps started without frames tick alone, then the frames take them over")
        << TickScript{{DrawMs, 0, 40, 0, false},       {StepMs, 0, 10, 0, false},
                      {StepsOn, 0, 0, 0, true},        {StepTick, 10 * Ms, 0, 1, true},
                      {StepTick, 20 * Ms, 0, 1, true}, {DrawOn, 25 * Ms, 0, 0, false},
                      {Frame, 65 * Ms, 0, 4, false}};
    QTest::newRow("a switch or an interval that stays as it was changes nothing")
        << Entered({{Frame, 40 * Ms, 0, 3, false},
                    {StepsOn, 50 * Ms, 0, 0, false},
                    {StepMs, 55 * Ms, 10, 0, false},
                    {DrawMs, 60 * Ms, 40, 0, false},
                    {DrawOn, 60 * Ms, 0, 0, false},
                    {Frame, 80 * Ms, 0, 4, false}});
}

void TestMotion::stepsDueAtEachCall()
{
    QFETCH(TickScript, script);
    MotionTicks ticks;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const qint64 steps = Call(ticks, script[i]);
        if (steps != script[i].steps || ticks.StepsAlone() != script[i].alone)
            QFAIL(qPrintable(QStringLiteral("call %1: %2 steps, alone %3; expected %4, %5")
                                 .arg(i)
                                 .arg(steps)
                                 .arg(ticks.StepsAlone())
                                 .arg(script[i].steps)
                                 .arg(script[i].alone)));
    }
}

void TestMotion::rectOutside_data()
{
    // A 100 x 100 square's last place at (40, 30) and the rectangle the object
    // covers now.
    QTest::addColumn<TRect>("covered");
    QTest::addColumn<QList<TRect>>("parts");
    const TRect last = Rect(40, 30, 140, 130);
    QTest::newRow("moved down and right")
        << Rect(52, 38, 152, 138) << QList<TRect>{Rect(40, 30, 140, 38), Rect(40, 38, 52, 130)};
    QTest::newRow("moved up and left")
        << Rect(37, 28, 137, 128) << QList<TRect>{Rect(40, 128, 140, 130), Rect(137, 30, 140, 128)};
    QTest::newRow("moved right only")
        << Rect(43, 30, 143, 130) << QList<TRect>{Rect(40, 30, 43, 130)};
    QTest::newRow("not moved") << last << QList<TRect>{};
    QTest::newRow("a smaller object inside")
        << Rect(60, 50, 100, 90)
        << QList<TRect>{Rect(40, 30, 140, 50), Rect(40, 90, 140, 130), Rect(40, 50, 60, 90),
                        Rect(100, 50, 140, 90)};
    QTest::newRow("a larger object over all of it") << Rect(0, 0, 200, 200) << QList<TRect>{};
    QTest::newRow("far away") << Rect(300, 30, 400, 130) << QList<TRect>{last};
    QTest::newRow("touching at the edge") << Rect(140, 30, 240, 130) << QList<TRect>{last};
    QTest::newRow("nothing covered (a transparent object)") << TRect{} << QList<TRect>{last};
}

void TestMotion::rectOutside()
{
    QFETCH(TRect, covered);
    QFETCH(QList<TRect>, parts);
    const TRect last = Rect(40, 30, 140, 130);
    const RectParts outside = RectOutside(last, covered);
    QCOMPARE(QList<TRect>(outside.begin(), outside.end()), parts);
    // Whatever the rectangles, every pixel of the last place is either
    // covered or in exactly one part.
    for (int y = last.Top; y < last.Bottom; ++y)
        for (int x = last.Left; x < last.Right; ++x) {
            const int in = int(std::count_if(outside.begin(), outside.end(),
                                             [&](const TRect &r) { return r.Contains(x, y); }));
            if (in != (covered.Contains(x, y) ? 0 : 1))
                QFAIL(
                    qPrintable(QStringLiteral("(%1, %2) lies in %3 parts").arg(x).arg(y).arg(in)));
        }
}

QTEST_MAIN(TestMotion)
#include "tst_motion.moc"
