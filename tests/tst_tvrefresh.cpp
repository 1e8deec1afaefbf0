// What the flicker and motion pages say about the TV's refresh rate: 50 Hz as
// it is, any other rate with what the page then cannot show, nothing when the
// rate is unknown, no advice to switch without a TV; and the 50 Hz mode the
// TV's output is offered to switch to.
#include "TvRefresh.h"

#include <QTest>

// Runs two functions against tables of rows: TvRefreshNote, which turns a rate, a page's topic and
// the presence of a TV into a text and a warning flag, and FiftyHzMode, which picks one of the
// modes an output offers or none. Each _data slot fills a table, and Qt Test calls the slot of the
// same name once per row, so a column must be fetched by the name and type it was added with. The
// metatypes declared here let the modes, the topic and the list of modes travel through those
// tables. Rows share no state, so their order does not matter.
Q_DECLARE_METATYPE(DisplayMode)
Q_DECLARE_METATYPE(RefreshTopic)
Q_DECLARE_METATYPE(std::vector<DisplayMode>)

class tst_TvRefresh : public QObject
{
    Q_OBJECT
private slots:
    void note_data();
    void note();
    void fiftyHzMode_data();
    void fiftyHzMode();
};

void tst_TvRefresh::note_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<RefreshTopic>("topic");
    QTest::addColumn<bool>("onTv"); // false: the picture in a window on the monitor
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("warning");
    const auto flicker = RefreshTopic::Flicker;
    const auto motion = RefreshTopic::Motion;
    const QString fifty = QStringLiteral("ТВ работает с частотой 50 Гц");
    // The rate comes in as ready text, not as a number, so each row also fixes how it is written:
    // a decimal comma, and no digits after it for a whole rate.
    const auto noFlicker = [](const QString &hz) {
        return QStringLiteral("ТВ работает с частотой %1 Гц: мерцания 50 и 25 Гц на нём не "
                              "наблюдаются, переключите ТВ на 50 Гц")
            .arg(hz);
    };
    QTest::newRow("50") << 50.0 << flicker << true << fifty << false;
    QTest::newRow("49.99, a PAL mode as drivers give it")
        << 49.99 << flicker << true << fifty << false;
    // Together with 50.6 below, this row puts the upper limit of what counts as 50 Hz between the
    // two.
    QTest::newRow("50.4") << 50.4 << flicker << true << fifty << false;
    QTest::newRow("60") << 60.0 << flicker << true << noFlicker(QStringLiteral("60")) << true;
    QTest::newRow("59.94") << 59.94 << flicker << true << noFlicker(QStringLiteral("59,94"))
                           << true;
    // The text is rounded to two decimals at most: 60.001 reads 60, while 59.94 keeps both digits.
    QTest::newRow("60.001, whole within the display")
        << 60.001 << flicker << true << noFlicker(QStringLiteral("60")) << true;
    QTest::newRow("50.6, no longer 50")
        << 50.6 << flicker << true << noFlicker(QStringLiteral("50,6")) << true;
    // A flicker at 25 Hz needs two different frames per period, that is 50 frames a second, so a
    // TV at 25 Hz is warned about like one at 60.
    QTest::newRow("25") << 25.0 << flicker << true << noFlicker(QStringLiteral("25")) << true;
    QTest::newRow("unknown") << 0.0 << flicker << true << QString() << false;
    QTest::newRow("negative") << -1.0 << flicker << true << QString() << false;

    // The motion page changes frames at 1 to 25 Hz, and shows no flicker.
    QTest::newRow("motion at 50") << 50.0 << motion << true << fifty << false;
    // 60 / 25 = 2.4 refreshes per picture: some pictures stay for two refreshes and others for
    // three, hence the warning.
    QTest::newRow("motion at 60")
        << 60.0 << motion << true
        << QStringLiteral("ТВ работает с частотой 60 Гц: смена кадров с частотой 25 Гц на нём "
                          "неравномерна, переключите ТВ на 50 Гц")
        << true;
    // 75 / 25 = 3 refreshes for every picture, so the rate is named without a warning or advice,
    // though it is not 50.
    QTest::newRow("motion at 75, frames even")
        << 75.0 << motion << true << QStringLiteral("ТВ работает с частотой 75 Гц") << false;
    // 100.02 / 25 = 4.0008, not quite whole, yet it must count as even: the check needs a
    // tolerance, while the text keeps the exact 100,02.
    QTest::newRow("motion at 100.02")
        << 100.02 << motion << true << QStringLiteral("ТВ работает с частотой 100,02 Гц") << false;
    QTest::newRow("motion, unknown") << 0.0 << motion << true << QString() << false;

    // No TV: nothing to switch, the page says what the monitor cannot show.
    const QString noTvFlicker =
        QStringLiteral("ТВ не подключён: изображение ТВ показано в окне на мониторе, мерцания "
                       "50 и 25 Гц ТВ в нём не наблюдаются");
    QTest::newRow("no TV, flicker, 60") << 60.0 << flicker << false << noTvFlicker << true;
    // Without a TV the flicker note does not depend on the rate: 50 Hz here and the unknown rate
    // below give the same text and warning as 60.
    QTest::newRow("no TV, flicker, monitor at 50")
        << 50.0 << flicker << false << noTvFlicker << true;
    QTest::newRow("no TV, flicker, unknown") << 0.0 << flicker << false << noTvFlicker << true;
    QTest::newRow("no TV, motion, 60")
        << 60.0 << motion << false
        << QStringLiteral("ТВ не подключён: изображение ТВ показано в окне на мониторе, монитор "
                          "работает с частотой 60 Гц: смена кадров с частотой 25 Гц на нём "
                          "неравномерна")
        << true;
    QTest::newRow("no TV, motion, 50")
        << 50.0 << motion << false
        << QStringLiteral("ТВ не подключён: изображение ТВ показано в окне на мониторе, монитор "
                          "работает с частотой 50 Гц")
        << false;
    // Unlike the flicker note, the motion note rests on the rate, so with an unknown one it stays
    // empty even without a TV.
    QTest::newRow("no TV, motion, unknown") << 0.0 << motion << false << QString() << false;
}

void tst_TvRefresh::note()
{
    QFETCH(double, hz);
    QFETCH(RefreshTopic, topic);
    QFETCH(bool, onTv);
    QFETCH(QString, note);
    QFETCH(bool, warning);
    const RefreshNote made = TvRefreshNote(hz, topic, onTv);
    // The whole text is compared, so a change of wording in TvRefreshNote must be repeated in the
    // rows above.
    QCOMPARE(made.Text, note);
    QCOMPARE(made.Warning, warning);
    // Only a TV can be switched to 50 Hz.
    if (!onTv)
        QVERIFY(!made.Text.contains(QStringLiteral("переключите")));
}

namespace {

// The X mode flags of the modes below: sync polarities and interlace.
constexpr unsigned PlusSyncs = 0x1 | 0x4;
constexpr unsigned MinusSyncs = 0x2 | 0x8;
// Comes to 0x15, the plus polarities with one bit more, so the interlace rows differ from the
// default flags in nothing but the interlace.
constexpr unsigned Interlaced = PlusSyncs | 0x10;

// Ids must not be 0, because the chosen column uses 0 for no mode.
DisplayMode Mode(unsigned long id, int width, int height, double hz, unsigned flags = PlusSyncs)
{
    return {id, width, height, hz, flags};
}

} // namespace

void tst_TvRefresh::fiftyHzMode_data()
{
    QTest::addColumn<DisplayMode>("current");
    QTest::addColumn<std::vector<DisplayMode>>("offered");
    QTest::addColumn<unsigned long>("chosen"); // 0: none
    const DisplayMode hd60 = Mode(1, 1920, 1080, 60.0);
    QTest::newRow("HDMI TV at 60 Hz with 1080p50")
        << hd60
        << std::vector{hd60, Mode(2, 1920, 1080, 50.0), Mode(3, 1280, 720, 50.0),
                       Mode(4, 1920, 1080, 24.0)}
        << 2ul;
    // The second mode has the right width but 1200 lines instead of 1080: both dimensions must
    // match.
    QTest::newRow("50 Hz only at another size")
        << hd60 << std::vector{hd60, Mode(3, 1280, 720, 50.0), Mode(5, 1920, 1200, 50.0)} << 0ul;
    // 49.99 already counts as 50, so nothing is chosen, although the list holds that very mode.
    QTest::newRow("runs at 50 Hz already")
        << Mode(2, 1920, 1080, 49.99) << std::vector{hd60, Mode(2, 1920, 1080, 49.99)} << 0ul;
    QTest::newRow("49.6 Hz is 50 Hz")
        << hd60 << std::vector{hd60, Mode(6, 1920, 1080, 49.6)} << 6ul;
    // 49.4 is 0.6 away from 50 and refused, 49.6 above is 0.4 away and taken.
    QTest::newRow("49.4 Hz is not") << hd60 << std::vector{hd60, Mode(7, 1920, 1080, 49.4)} << 0ul;
    // The distances from 50 are 0.3, 0.05 and 0.1. The winner stands in the middle of the list, so
    // taking the first or the last match would fail.
    QTest::newRow("the nearest to 50")
        << hd60
        << std::vector{Mode(8, 1920, 1080, 50.3), Mode(9, 1920, 1080, 49.95),
                       Mode(10, 1920, 1080, 50.1)}
        << 9ul;
    // The interlaced mode is exactly 50 Hz and comes first, yet the progressive one, 0.3 off,
    // wins: the kind of scan counts before the distance.
    QTest::newRow("progressive stays progressive")
        << hd60 << std::vector{Mode(11, 1920, 1080, 50.0, Interlaced), Mode(12, 1920, 1080, 50.3)}
        << 12ul;
    QTest::newRow("interlaced stays interlaced")
        << Mode(13, 1920, 1080, 60.0, Interlaced)
        << std::vector{Mode(14, 1920, 1080, 50.0), Mode(15, 1920, 1080, 50.2, Interlaced)} << 15ul;
    // Polarities also outrank the distance: mode 17 is 0.2 off but has the current flags, mode 16
    // is exact but has the opposite ones.
    QTest::newRow("the same sync polarities before a nearer rate")
        << hd60 << std::vector{Mode(16, 1920, 1080, 50.0, MinusSyncs), Mode(17, 1920, 1080, 50.2)}
        << 17ul;
    // Polarity is a preference and not a condition, unlike the size: the same mode 16 is taken
    // once it has no rival.
    QTest::newRow("other polarities when nothing else")
        << hd60 << std::vector{Mode(16, 1920, 1080, 50.0, MinusSyncs)} << 16ul;
    QTest::newRow("PAL TV at 60 Hz")
        << Mode(20, 720, 576, 60.0) << std::vector{Mode(21, 720, 576, 50.0)} << 21ul;
    // With no current mode there is no size to keep, so even a plain 50 Hz mode must not be
    // chosen.
    QTest::newRow("output's mode not known")
        << DisplayMode{} << std::vector{Mode(2, 1920, 1080, 50.0)} << 0ul;
    QTest::newRow("nothing offered") << hd60 << std::vector<DisplayMode>{} << 0ul;
}

void tst_TvRefresh::fiftyHzMode()
{
    QFETCH(DisplayMode, current);
    QFETCH(std::vector<DisplayMode>, offered);
    QFETCH(unsigned long, chosen);
    const std::optional<DisplayMode> mode = FiftyHzMode({offered, current});
    // An empty result is turned into 0 to compare with the column, so one check covers both a
    // chosen mode and none.
    QCOMPARE(mode ? mode->Id : 0ul, chosen);
}

QTEST_MAIN(tst_TvRefresh)
#include "tst_tvrefresh.moc"
