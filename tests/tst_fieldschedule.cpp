// What each refresh of the TV shows for the picture tube's fields: at a
// multiple k of 50 Hz the field's rows lit in its first refresh and black in
// the others; a rate that is no multiple of 50 refused with the page's
// sentence, or shown at the nearest field rate when asked; the modes offered.
#include "FieldSchedule.h"

#include <QTest>

#include <cmath>
#include <limits>

// Checks ScheduleFields and FieldModesToOffer against tables of refresh rates. Each test is a pair
// of slots: the one ending in _data fills the rows, and Qt Test then runs its partner once per
// row, which fetches the columns by name. An accepted rate must give a schedule and an empty
// refusal, a refused one a sentence and no schedule. The picture order is compared as a string
// built by picturesOf. The two declarations make the column types known to QVariant, which carries
// the row values.
Q_DECLARE_METATYPE(FieldRate)
Q_DECLARE_METATYPE(std::vector<double>)

class tst_FieldSchedule : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name, so a test and its _data slot have to be renamed together.
    void schedule_data();
    void schedule();
    void refusal_data();
    void refusal();
    void modesToOffer_data();
    void modesToOffer();
};

namespace {

// The pictures of refreshes 0, 1, 2 …: '1' field 1, '2' field 2, 'B' black.
QString picturesOf(const FieldSchedule &schedule, int refreshes)
{
    // Stepping refresh by refresh gives a string such as "1B2B1" for two refreshes a field. A
    // value outside the three cases would add no character, so the string would come out short and
    // the comparison would fail.
    QString pictures;
    for (int n = 0; n < refreshes; ++n) {
        switch (schedule.PictureAt(std::uint64_t(n))) {
        case FieldPicture::Field1:
            pictures += QLatin1Char('1');
            break;
        case FieldPicture::Field2:
            pictures += QLatin1Char('2');
            break;
        case FieldPicture::Black:
            pictures += QLatin1Char('B');
            break;
        }
    }
    return pictures;
}

} // namespace

void tst_FieldSchedule::schedule_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<FieldRate>("rate");
    // The first 2k + 1 refreshes: both fields, then field 1 again.
    QTest::addColumn<QString>("pictures");
    // With k refreshes a field this is hz / k: 144 Hz at k = 3 gives 48.
    QTest::addColumn<double>("fieldHz");
    QTest::addColumn<bool>("fiftyHzFields");
    QTest::addColumn<bool>("largeAreasFlicker");
    // One lit refresh for half the rows out of 2k refreshes, so 1 / (2k): 0.5 at 50 Hz, 0.25 at
    // 100 Hz, 0.1 at 250 Hz.
    QTest::addColumn<double>("lightFactor");
    const FieldRate fifty = FieldRate::FiftyOnly;
    const FieldRate nearest = FieldRate::Nearest;
    QTest::newRow("50: exact interlace, large areas steady")
        << 50.0 << fifty << "121" << 50.0 << true << false << 0.5;
    QTest::newRow("49.99 is 50") << 49.99 << fifty << "121" << 49.99 << true << false << 0.5;
    QTest::newRow("100: a black refresh after each field")
        << 100.0 << fifty << "1B2B1" << 50.0 << true << true << 0.25;
    QTest::newRow("99.98 is 100") << 99.98 << fifty << "1B2B1" << 49.99 << true << true << 0.25;
    QTest::newRow("150") << 150.0 << fifty << "1BB2BB1" << 50.0 << true << true << 1.0 / 6;
    QTest::newRow("200") << 200.0 << fifty << "1BBB2BBB1" << 50.0 << true << true << 0.125;
    QTest::newRow("250") << 250.0 << fifty << "1BBBB2BBBB1" << 50.0 << true << true << 0.1;
    QTest::newRow("60 at the nearest: 60 fields/s")
        << 60.0 << nearest << "121" << 60.0 << false << false << 0.5;
    QTest::newRow("59.94 at the nearest")
        << 59.94 << nearest << "121" << 59.94 << false << false << 0.5;
    QTest::newRow("120 at the nearest: 60 fields/s")
        << 120.0 << nearest << "1B2B1" << 60.0 << false << true << 0.25;
    QTest::newRow("144 at the nearest: 48 fields/s")
        << 144.0 << nearest << "1BB2BB1" << 48.0 << false << true << 1.0 / 6;
    QTest::newRow("240 at the nearest: 48 fields/s")
        << 240.0 << nearest << "1BBBB2BBBB1" << 48.0 << false << true << 0.1;
    // 75 / 50 = 1.5 lies halfway between one and two refreshes a field; the row fixes the choice
    // at two, hence 37.5 fields/s and not 75.
    QTest::newRow("75 at the nearest: 37.5 fields/s")
        << 75.0 << nearest << "1B2B1" << 37.5 << false << true << 0.25;
    // 24 / 50 is nearer to 0 than to 1, but a field takes at least one refresh.
    QTest::newRow("24 at the nearest: one refresh a field")
        << 24.0 << nearest << "121" << 24.0 << false << false << 0.5;
    QTest::newRow("100 at the nearest is 50 fields/s")
        << 100.0 << nearest << "1B2B1" << 50.0 << true << true << 0.25;
}

void tst_FieldSchedule::schedule()
{
    QFETCH(double, hz);
    QFETCH(FieldRate, rate);
    QFETCH(QString, pictures);
    QFETCH(double, fieldHz);
    QFETCH(bool, fiftyHzFields);
    QFETCH(bool, largeAreasFlicker);
    QFETCH(double, lightFactor);
    const FieldScheduleResult result = ScheduleFields(hz, rate);
    // QVERIFY leaves the function on failure, so the schedule is not dereferenced below when there
    // is none.
    QVERIFY(result.Schedule);
    QVERIFY(result.Refusal.empty());
    const FieldSchedule &schedule = *result.Schedule;
    // The expected string sets how many refreshes are asked for, so its length must be 2k + 1 to
    // reach the return to field 1.
    QCOMPARE(picturesOf(schedule, int(pictures.size())), pictures);
    QCOMPARE(schedule.FieldHz(), fieldHz);
    QCOMPARE(schedule.FiftyHzFields(), fiftyHzFields);
    QCOMPARE(schedule.LargeAreasFlicker(), largeAreasFlicker);
    QCOMPARE(schedule.LightFactor(), lightFactor);
    // Far on, the fields keep alternating: refresh 2k·m shows field 1 again.
    const std::uint64_t k = std::uint64_t(schedule.RefreshesPerField);
    // From k = 3 on, this index no longer fits in 32 bits. Cut to 32 bits, 6000000042 would become
    // 1705032746, which is refresh 2 of the cycle of six, a black one.
    QCOMPARE(schedule.PictureAt(2 * k * 1'000'000'007ull), FieldPicture::Field1);
    QCOMPARE(schedule.PictureAt(2 * k * 1'000'000'007ull + k), FieldPicture::Field2);
}

void tst_FieldSchedule::refusal_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<FieldRate>("rate");
    QTest::addColumn<QString>("refusal");
    const FieldRate fifty = FieldRate::FiftyOnly;
    const auto sentence = [](const char *hz) {
        return QStringLiteral("ТВ работает с частотой %1 Гц: поля 50 Гц на нём показать нельзя")
            .arg(QLatin1String(hz));
    };
    QTest::newRow("60") << 60.0 << fifty << sentence("60");
    QTest::newRow("59.94") << 59.94 << fifty << sentence("59,94");
    // The sentence shows the rate rounded, while 59.94 above keeps its decimals, written with a
    // comma.
    QTest::newRow("60.001, whole as the outputs give it") << 60.001 << fifty << sentence("60");
    QTest::newRow("120") << 120.0 << fifty << sentence("120");
    QTest::newRow("144") << 144.0 << fifty << sentence("144");
    QTest::newRow("240") << 240.0 << fifty << sentence("240");
    QTest::newRow("75") << 75.0 << fifty << sentence("75");
    QTest::newRow("50.6, past the tolerance") << 50.6 << fifty << sentence("50,6");
    QTest::newRow("101.2, past it at 100") << 101.2 << fifty << sentence("101,2");
    // Half of 50 is no multiple of it: a field cannot last less than one refresh.
    QTest::newRow("25") << 25.0 << fifty << sentence("25");
    const QString unknown = QStringLiteral("Частота ТВ неизвестна: поля 50 Гц показать нельзя");
    QTest::newRow("unknown") << 0.0 << fifty << unknown;
    // Nearest does not rescue a rate that is zero, negative or not finite; these get the sentence
    // for an unknown rate.
    QTest::newRow("unknown at the nearest") << 0.0 << FieldRate::Nearest << unknown;
    QTest::newRow("negative") << -50.0 << FieldRate::Nearest << unknown;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << FieldRate::Nearest
                                  << unknown;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << FieldRate::Nearest
                              << unknown;
}

void tst_FieldSchedule::refusal()
{
    QFETCH(double, hz);
    QFETCH(FieldRate, rate);
    QFETCH(QString, refusal);
    const FieldScheduleResult result = ScheduleFields(hz, rate);
    QVERIFY(!result.Schedule);
    QCOMPARE(QString::fromStdString(result.Refusal), refusal);
}

void tst_FieldSchedule::modesToOffer_data()
{
    QTest::addColumn<std::vector<double>>("rates");
    // Indexes into the rates, best first.
    QTest::addColumn<QList<int>>("offered");
    QTest::newRow("HDMI TV: 100 before 50, the rest left out")
        << std::vector{60.0, 50.0, 100.0, 120.0, 144.0, 59.94, 24.0} << QList{2, 1};
    QTest::newRow("every multiple, ascending from 100, then 50")
        << std::vector{50.0, 200.0, 100.0, 150.0} << QList{2, 3, 1, 0};
    // 99.98 is 0.02 from 100 and 100.3 is 0.3 away, so index 2 comes before index 0; 49.99 counts
    // as 50 and stays last.
    QTest::newRow("of one multiple the nearest first")
        << std::vector{100.3, 49.99, 99.98} << QList{2, 0, 1};
    // Equal rates keep their input order, so index 0 stays ahead of index 2.
    QTest::newRow("the same rate twice in its order")
        << std::vector{100.0, 50.0, 100.0} << QList{0, 2, 1};
    QTest::newRow("50 Hz only") << std::vector{60.0, 50.0} << QList{1};
    QTest::newRow("no multiple of 50") << std::vector{60.0, 75.0, 144.0} << QList<int>{};
    QTest::newRow("unknown rates left out") << std::vector{0.0, -100.0} << QList<int>{};
    // An empty list gives nothing to deduce the element type from, so it is spelled out here to
    // match the column.
    QTest::newRow("no modes") << std::vector<double>{} << QList<int>{};
}

void tst_FieldSchedule::modesToOffer()
{
    QFETCH(std::vector<double>, rates);
    QFETCH(QList<int>, offered);
    QList<int> indexes;
    // The returned positions are std::size_t and are converted to int to compare with the column's
    // QList<int>, order included.
    for (std::size_t i : FieldModesToOffer(rates))
        indexes.append(int(i));
    QCOMPARE(indexes, offered);
}

QTEST_MAIN(tst_FieldSchedule)
#include "tst_fieldschedule.moc"
