#include "Application.h"
#include "TrackBar.h"

#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>

#include <vector>

namespace {

// Records every OnChange with the position the handler saw.
struct ChangeLog {
    std::vector<int> seen;
    void attach(TTrackBar &bar)
    {
        bar.OnChange = [this](TObject *sender) {
            seen.push_back(static_cast<TTrackBar *>(sender)->Position());
        };
    }
    int count() const { return int(seen.size()); }
};

QPoint centre(const TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// The row of the band that crosses the tick marks: the lowest one with ink
// in the column of the first inner tick, below the thumb.
int tickRow(const QImage &image, const TTrackBar &bar, QRgb background)
{
    const int x = bar.TicPos(0);
    for (int y = std::min(bar.height(), TTrackBar::BandThickness) - 1; y >= bar.ThumbRect().Bottom;
         --y)
        if (image.pixel(x, y) != background)
            return y;
    return -1;
}

} // namespace

class TestTrackBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void defaults();
    void codeChanges_data();
    void codeChanges();
    void settingTripleSettles();
    void handlerExceptionFromCode_data();
    void handlerExceptionFromCode();

    void keys_data();
    void keys();
    void otherKeysReportNothing();
    void dragThumb();
    void clickChannel();
    void wheel();
    void handlerExceptionFromUser();
    void pressEndsWhenTheMouseIsTaken_data();
    void pressEndsWhenTheMouseIsTaken();

    void geometryInTopBand();
    void pressInLabelAreaDoesNothing();
    void ticksDrawnWhereReported_data();
    void ticksDrawnWhereReported();
    void tickStyles_data();
    void tickStyles();
    void verticalCountsDownwards();

private:
    QStringList errors_;
};

void TestTrackBar::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    Application()->SetErrorBox([this](const QString &message) { errors_ << message; });
}

void TestTrackBar::init() { errors_.clear(); }

void TestTrackBar::defaults()
{
    // The programs rely on these: the label interval starts at the page size,
    // and a bar that is only given a range ticks every value.
    TTrackBar bar;
    QCOMPARE(bar.Min(), 0);
    QCOMPARE(bar.Max(), 10);
    QCOMPARE(bar.Position(), 0);
    QCOMPARE(bar.Frequency(), 1);
    QCOMPARE(bar.PageSize(), 2);
    QCOMPARE(bar.LineSize(), 1);
    QCOMPARE(bar.TickMarks(), tmBottomRight);
    QCOMPARE(bar.TickStyle(), tsAuto);
    QCOMPARE(bar.Orientation(), trHorizontal);
    QCOMPARE(bar.size(), QSize(150, 45));
    QCOMPARE(bar.tickPosition(), QSlider::TicksBelow);
    QCOMPARE(bar.tickInterval(), 1);
    QCOMPARE(bar.NumTics(), 11);
}

void TestTrackBar::codeChanges_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("newMin");
    QTest::addColumn<int>("newMax");
    QTest::addColumn<int>("newPosition");
    QTest::addColumn<int>("changes");

    QTest::newRow("position moves") << 0 << 10 << 0 << "Position" << 5 << 0 << 10 << 5 << 1;
    QTest::newRow("position unchanged") << 0 << 10 << 5 << "Position" << 5 << 0 << 10 << 5 << 0;
    QTest::newRow("position above Max") << 0 << 10 << 0 << "Position" << 15 << 0 << 10 << 10 << 1;
    QTest::newRow("position below Min") << 0 << 10 << 5 << "Position" << -3 << 0 << 10 << 0 << 1;
    QTest::newRow("clamped onto itself") << 0 << 10 << 10 << "Position" << 99 << 0 << 10 << 10 << 0;
    QTest::newRow("Min pushes position") << 0 << 10 << 3 << "Min" << 5 << 5 << 10 << 5 << 1;
    QTest::newRow("Min under position") << 0 << 10 << 7 << "Min" << 5 << 5 << 10 << 7 << 0;
    QTest::newRow("Min above Max ignored") << 0 << 10 << 3 << "Min" << 11 << 0 << 10 << 3 << 0;
    QTest::newRow("Min equal to Max") << 0 << 10 << 3 << "Min" << 10 << 10 << 10 << 10 << 1;
    QTest::newRow("Max pulls position") << 0 << 10 << 8 << "Max" << 5 << 0 << 5 << 5 << 1;
    QTest::newRow("Max over position") << 0 << 10 << 8 << "Max" << 25 << 0 << 25 << 8 << 0;
    QTest::newRow("Max below Min ignored") << 2 << 10 << 3 << "Max" << 1 << 2 << 10 << 3 << 0;
    QTest::newRow("0..255 to 75") << 0 << 255 << 0 << "Position" << 75 << 0 << 255 << 75 << 1;
}

void TestTrackBar::codeChanges()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, position);
    QFETCH(QString, setter);
    QFETCH(int, value);

    TTrackBar bar;
    bar.SetMax(max);
    bar.SetMin(min);
    bar.SetPosition(position);
    ChangeLog log;
    log.attach(bar);

    if (setter == QLatin1String("Min"))
        bar.SetMin(value);
    else if (setter == QLatin1String("Max"))
        bar.SetMax(value);
    else
        bar.SetPosition(value);

    QTEST(bar.Min(), "newMin");
    QTEST(bar.Max(), "newMax");
    QTEST(bar.Position(), "newPosition");
    QTEST(bar.value(), "newPosition");
    // The handler has run before the setter returned, and saw the new position.
    QTEST(log.count(), "changes");
    for (int seen : log.seen)
        QCOMPARE(seen, bar.Position());
}

void TestTrackBar::settingTripleSettles()
{
    // Two bars kept in step by their handlers, as a slider and its up-down:
    // each handler sets the other, and the cycle ends because a bar set to
    // the value it holds reports nothing.
    TTrackBar slider;
    TTrackBar mirror;
    slider.SetMax(255);
    mirror.SetMax(255);
    int sliderChanges = 0;
    int mirrorChanges = 0;
    slider.OnChange = [&](TObject *) {
        ++sliderChanges;
        mirror.SetPosition(slider.Position());
    };
    mirror.OnChange = [&](TObject *) {
        ++mirrorChanges;
        slider.SetPosition(mirror.Position());
    };

    slider.SetPosition(75);
    QCOMPARE(sliderChanges, 1);
    QCOMPARE(mirrorChanges, 1);
    QCOMPARE(mirror.Position(), 75);

    mirror.SetPosition(300);
    QCOMPARE(slider.Position(), 255);
    QCOMPARE(sliderChanges, 2);
    QCOMPARE(mirrorChanges, 2);
}

void TestTrackBar::handlerExceptionFromCode_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::newRow("Position") << "Position" << 4 << 4;
    QTest::newRow("Min clamping") << "Min" << 6 << 6;
    QTest::newRow("Max clamping") << "Max" << 1 << 1;
}

void TestTrackBar::handlerExceptionFromCode()
{
    QFETCH(QString, setter);
    QFETCH(int, value);

    TTrackBar bar;
    bar.SetPosition(3);
    QSignalSpy valueSignals(&bar, &QAbstractSlider::valueChanged);
    bar.OnChange = [](TObject *) {
        throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
    };

    // A handler that code ran is a plain nested call: its exception reaches
    // the code that set the value, not the error box.
    if (setter == QLatin1String("Min"))
        QVERIFY_THROWS_EXCEPTION(EConvertError, bar.SetMin(value));
    else if (setter == QLatin1String("Max"))
        QVERIFY_THROWS_EXCEPTION(EConvertError, bar.SetMax(value));
    else
        QVERIFY_THROWS_EXCEPTION(EConvertError, bar.SetPosition(value));

    QTEST(bar.Position(), "position");
    QVERIFY(errors_.isEmpty());
    // Nothing went through Qt's signals on the way.
    QCOMPARE(valueSignals.count(), 0);
}

void TestTrackBar::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    // The native bar's keys: up and left towards Min, Page Up a page towards Min.
    QTest::newRow("Right") << int(Qt::Key_Right) << 3 << 4;
    QTest::newRow("Down") << int(Qt::Key_Down) << 3 << 4;
    QTest::newRow("Left") << int(Qt::Key_Left) << 3 << 2;
    QTest::newRow("Up") << int(Qt::Key_Up) << 3 << 2;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 3 << 5;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 3 << 1;
    QTest::newRow("Home") << int(Qt::Key_Home) << 3 << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 3 << 10;
    QTest::newRow("Right at Max") << int(Qt::Key_Right) << 10 << 10;
    QTest::newRow("Home at Min") << int(Qt::Key_Home) << 0 << 0;
}

void TestTrackBar::keys()
{
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, to);

    TTrackBar bar;
    bar.SetPosition(from);
    ChangeLog log;
    log.attach(bar);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    // Every key press is a scroll notification, even one that cannot move
    // the thumb; the release ends the scroll and is reported as well.
    QTest::keyPress(&bar, Qt::Key(key));
    QCOMPARE(bar.Position(), to);
    QCOMPARE(log.seen, std::vector<int>{to});
    QTest::keyRelease(&bar, Qt::Key(key));
    QCOMPARE(bar.Position(), to);
    QCOMPARE(log.seen, (std::vector<int>{to, to}));
}

void TestTrackBar::otherKeysReportNothing()
{
    TTrackBar bar;
    ChangeLog log;
    log.attach(bar);
    QTest::keyClick(&bar, Qt::Key_A);
    QTest::keyClick(&bar, Qt::Key_5);
    QCOMPARE(log.count(), 0);
    QCOMPARE(bar.Position(), 0);
}

void TestTrackBar::dragThumb()
{
    TTrackBar bar;
    bar.resize(500, 39);
    bar.SetMin(1);
    bar.SetMax(25);
    ChangeLog log;
    log.attach(bar);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    const QPoint grip = centre(bar.ThumbRect());
    QTest::mousePress(&bar, Qt::LeftButton, {}, grip);
    QVERIFY(bar.isSliderDown());
    const int afterPress = log.count();
    for (int dx = 20; dx <= 200; dx += 20)
        QTest::mouseMove(&bar, grip + QPoint(dx, 0));
    QVERIFY(bar.Position() > 5);
    QVERIFY(log.count() > afterPress);
    QCOMPARE(log.seen.back(), bar.Position());

    // The end of the drag leaves the value as it was and is reported all the same.
    const int beforeRelease = log.count();
    const int position = bar.Position();
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, grip + QPoint(200, 0));
    QVERIFY(!bar.isSliderDown());
    QCOMPARE(bar.Position(), position);
    QCOMPARE(log.count(), beforeRelease + 1);
    QCOMPARE(log.seen.back(), position);
}

void TestTrackBar::clickChannel()
{
    TTrackBar bar;
    bar.resize(500, 39);
    ChangeLog log;
    log.attach(bar);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    // A click on the channel right of the thumb moves it a page towards Max.
    const TRect channel = bar.ChannelRect();
    const QPoint onChannel(channel.Right - 20, (channel.Top + channel.Bottom) / 2);
    QTest::mousePress(&bar, Qt::LeftButton, {}, onChannel);
    QCOMPARE(bar.Position(), 2);
    QCOMPARE(log.seen, std::vector<int>{2});
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, onChannel);
    QCOMPARE(bar.Position(), 2);
    QCOMPARE(log.seen, (std::vector<int>{2, 2}));
}

void TestTrackBar::wheel()
{
    TTrackBar bar;
    bar.SetPosition(5);
    ChangeLog log;
    log.attach(bar);
    const QPointF at = QPointF(centre(bar.ChannelRect()));
    QWheelEvent turn(at, bar.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&bar, &turn);
    QVERIFY(bar.Position() != 5);
    QCOMPARE(log.seen, std::vector<int>{bar.Position()});
}

void TestTrackBar::handlerExceptionFromUser()
{
    TTrackBar bar;
    bar.SetPosition(3);
    int calls = 0;
    bar.OnChange = [&](TObject *) {
        ++calls;
        throw EConvertError(QStringLiteral("'abc' is not a valid integer value"));
    };
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    // The user's scroll goes through the dispatcher: the error box shows the
    // message, the step stays done, and the bar goes on working.
    QTest::keyClick(&bar, Qt::Key_Right);
    QCOMPARE(bar.Position(), 4);
    QCOMPARE(calls, 2);
    QCOMPARE(errors_, QStringList(2, QStringLiteral("'abc' is not a valid integer value")));

    QTest::keyPress(&bar, Qt::Key_End);
    QCOMPARE(bar.Position(), 10);
    QCOMPARE(errors_.size(), 3);
    QTest::keyRelease(&bar, Qt::Key_End);
    QCOMPARE(errors_.size(), 4);
}

void TestTrackBar::pressEndsWhenTheMouseIsTaken_data()
{
    QTest::addColumn<QString>("taker");
    QTest::addColumn<bool>("onThumb");
    for (bool onThumb : {false, true}) {
        const char *where = onThumb ? "thumb" : "channel";
        for (const char *taker : {"error box", "hide", "deactivate", "modal window"})
            QTest::addRow("%s on the %s", taker, where) << QString::fromLatin1(taker) << onThumb;
    }
}

void TestTrackBar::pressEndsWhenTheMouseIsTaken()
{
    // The button stays down while something else takes the mouse, so the bar
    // never sees the release: it must stop stepping on its own. (The press on
    // the channel repeats after half a second, every 50 ms, while held.)
    QFETCH(QString, taker);
    QFETCH(bool, onThumb);
    QWidget window;
    window.resize(520, 60);
    TTrackBar bar(&window);
    bar.resize(500, 39);
    bar.SetMax(100);
    bar.SetPosition(2);
    int calls = 0;
    bar.OnChange = [&](TObject *) {
        ++calls;
        if (taker == QLatin1String("error box"))
            throw EConvertError(QStringLiteral("'0r' is not a valid integer value"));
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const TRect channel = bar.ChannelRect();
    const QPoint at = onThumb ? centre(bar.ThumbRect())
                              : QPoint(channel.Right - 20, (channel.Top + channel.Bottom) / 2);
    QTest::mousePress(&bar, Qt::LeftButton, {}, at);
    // A press on the channel steps at once; a press on the thumb steps when
    // the drag begins.
    if (onThumb && taker == QLatin1String("error box"))
        QTest::mouseMove(&bar, at + QPoint(40, 0));
    const int position = bar.Position();
    QWidget modal;
    if (taker == QLatin1String("hide")) {
        bar.hide();
    } else if (taker == QLatin1String("deactivate")) {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&window, &deactivate);
    } else if (taker == QLatin1String("modal window")) {
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
    }
    const int callsAfterPress = calls;
    QTest::qWait(1200);
    // A drag would go on with the mouse; it does not.
    if (bar.isVisible())
        QTest::mouseMove(&bar, at + QPoint(120, 0));
    QCOMPARE(bar.Position(), position);
    QCOMPARE(calls, callsAfterPress);
    QVERIFY(!bar.isSliderDown());
    if (taker == QLatin1String("error box"))
        QCOMPARE(errors_, QStringList{QStringLiteral("'0r' is not a valid integer value")});
    else
        QCOMPARE(errors_, QStringList());
    modal.hide();

    // The next press works as ever.
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, at);
    bar.show();
    bar.OnChange = nullptr;
    const QPoint right(bar.ChannelRect().Right - 5, at.y());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, right);
    QVERIFY(bar.Position() > position);
}

void TestTrackBar::geometryInTopBand()
{
    // The labels start 30 pixels down; channel, thumb and ticks stay above them.
    TTrackBar bar;
    bar.resize(500, 39);
    const TRect channel = bar.ChannelRect();
    const TRect thumb = bar.ThumbRect();
    QVERIFY(!channel.IsEmpty());
    QVERIFY(!thumb.IsEmpty());
    QVERIFY(channel.Bottom <= TTrackBar::BandThickness);
    QVERIFY(thumb.Bottom <= TTrackBar::BandThickness);
    QVERIFY(thumb.Top >= 0);
    // The thumb runs the whole channel: at Min its centre is half a thumb in.
    QCOMPARE(thumb.Left, channel.Left);
    bar.SetPosition(10);
    QCOMPARE(bar.ThumbRect().Right, channel.Right);

    // Grabbing the thumb where it is reported to be takes it.
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QTest::mousePress(&bar, Qt::LeftButton, {}, centre(bar.ThumbRect()));
    QVERIFY(bar.isSliderDown());
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, centre(bar.ThumbRect()));
}

void TestTrackBar::pressInLabelAreaDoesNothing()
{
    TTrackBar bar;
    bar.resize(500, 39);
    ChangeLog log;
    log.attach(bar);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Under the thumb, in the strip where the labels are written.
    const QPoint below(centre(bar.ThumbRect()).x(), 35);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, below);
    QVERIFY(!bar.isSliderDown());
    QCOMPARE(bar.Position(), 0);
    QCOMPARE(log.count(), 0);
}

void TestTrackBar::ticksDrawnWhereReported_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("numTics");

    QTest::newRow("1..25 on 500") << QSize(500, 39) << 1 << 25 << 1 << 25;
    QTest::newRow("1..3 on 500") << QSize(500, 39) << 1 << 3 << 1 << 3;
    QTest::newRow("0..255 on 725") << QSize(725, 39) << 0 << 255 << 1 << 256;
    QTest::newRow("0..256 every 4 on 350") << QSize(350, 40) << 0 << 256 << 4 << 65;
    // The last tick is drawn at Max though Max is no multiple of the frequency.
    QTest::newRow("0..10 every 4") << QSize(200, 39) << 0 << 10 << 4 << 4;
}

void TestTrackBar::ticksDrawnWhereReported()
{
    QFETCH(QSize, size);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, frequency);
    QFETCH(int, numTics);

    TTrackBar bar;
    bar.resize(size);
    bar.SetMax(max);
    bar.SetMin(min);
    bar.SetFrequency(frequency);
    QCOMPARE(bar.tickInterval(), frequency);
    QCOMPARE(bar.NumTics(), numTics);

    const QImage image = bar.grab().toImage();
    const QRgb background = image.pixel(size.width() - 1, size.height() - 1);
    const int row = tickRow(image, bar, background);
    QVERIFY(row >= 0);
    QVERIFY(row < TTrackBar::BandThickness);

    // One run of ink per tick along the tick row, and one at every reported
    // inner tick position.
    int runs = 0;
    for (int x = 0; x < size.width(); ++x)
        if (image.pixel(x, row) != background && (x == 0 || image.pixel(x - 1, row) == background))
            ++runs;
    QCOMPARE(runs, numTics);
    for (int i = 0; i < numTics - 2; ++i) {
        const int x = bar.TicPos(i);
        QVERIFY2(image.pixel(x, row) != background,
                 qPrintable(QString("tick %1 at x %2").arg(i).arg(x)));
    }
    QCOMPARE(bar.TicPos(numTics - 2), -1);
    QCOMPARE(bar.TicPos(-1), -1);
}

void TestTrackBar::tickStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("marks");
    QTest::addColumn<int>("tickPosition");
    QTest::addColumn<int>("numTics");
    QTest::addColumn<int>("firstTicPos");

    QTest::newRow("none") << int(tsNone) << int(tmBottomRight) << int(QSlider::NoTicks) << 0 << -1;
    QTest::newRow("manual: the ends")
        << int(tsManual) << int(tmBottomRight) << int(QSlider::TicksBelow) << 2 << -1;
    QTest::newRow("auto, top") << int(tsAuto) << int(tmTopLeft) << int(QSlider::TicksAbove) << 11
                               << 0;
    QTest::newRow("auto, both") << int(tsAuto) << int(tmBoth) << int(QSlider::TicksBothSides) << 11
                                << 0;
}

void TestTrackBar::tickStyles()
{
    QFETCH(int, style);
    QFETCH(int, marks);
    QFETCH(int, firstTicPos);

    TTrackBar bar;
    bar.SetTickStyle(TTickStyle(style));
    bar.SetTickMarks(TTickMark(marks));
    QTEST(int(bar.tickPosition()), "tickPosition");
    QTEST(bar.NumTics(), "numTics");
    if (firstTicPos < 0)
        QCOMPARE(bar.TicPos(0), -1);
    else
        QVERIFY(bar.TicPos(0) > 0);
}

void TestTrackBar::verticalCountsDownwards()
{
    TTrackBar bar;
    bar.SetOrientation(trVertical);
    // Turned on its corner, and Min at the top as on the native bar.
    QCOMPARE(bar.size(), QSize(45, 150));
    const TRect channel = bar.ChannelRect();
    QVERIFY(channel.Right - channel.Left > 100);
    QVERIFY(bar.ThumbRect().Right <= TTrackBar::BandThickness);
    QVERIFY(bar.TicPos(0) < bar.TicPos(1));
    QVERIFY(bar.ThumbRect().Top < bar.TicPos(0));
    bar.SetPosition(10);
    QVERIFY(bar.ThumbRect().Top > bar.TicPos(7));
    ChangeLog log;
    log.attach(bar);
    QTest::keyClick(&bar, Qt::Key_Up);
    QCOMPARE(bar.Position(), 9);
}

QTEST_MAIN(TestTrackBar)
#include "tst_trackbar.moc"
