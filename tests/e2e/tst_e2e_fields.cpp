// The picture tube's fields on a TV output running a 100 Hz mode, on a
// virtual desktop (no vertical blank: the TV paces itself). With the mode on,
// the 50 Hz page's samples are field 1 (the page's grey on rows 0, 2, 4 …,
// black between), field 2 (the reverse) or all black, about half of them
// black, and never anything else; the 25 Hz page's are one field of its
// stripes or black. With the mode off both pages show their steady picture.

#include "../BuildTree.h"
#include "BarLayout.h"
#include "VirtualDesktop.h"

#include <QDir>
#include <QSettings>
#include <QTest>

namespace {

const QString rasterTitle =
    QStringLiteral("^Лабораторная работа \"Исследование свойств ТВ-изображения\"$");

enum class Sample { Steady, Field1, Field2, Black, Other };

// What a shot of the TV shows, against the page's steady picture (a row of
// the page is one colour across the TV): the steady picture itself, one of
// its fields, all black, or something else.
Sample Classify(const QImage &shot, const QRect &tv, const QList<QRgb> &steadyRows)
{
    bool steady = true, field1 = true, field2 = true, black = true;
    for (int y = 0; y < tv.height(); ++y) {
        const QRgb first = shot.pixel(tv.left(), tv.top() + y) & 0xFFFFFF;
        for (int x = tv.left(); x <= tv.right(); x += 7) {
            if ((shot.pixel(x, tv.top() + y) & 0xFFFFFF) != first)
                return Sample::Other;
        }
        const QRgb page = steadyRows[y] & 0xFFFFFF;
        steady = steady && first == page;
        field1 = field1 && first == (y % 2 == 0 ? page : 0);
        field2 = field2 && first == (y % 2 == 1 ? page : 0);
        black = black && first == 0;
    }
    // The stripes' lit field is their steady picture, and their other field
    // all black: black and steady first, the fields after.
    if (black)
        return Sample::Black;
    if (steady)
        return Sample::Steady;
    if (field1)
        return Sample::Field1;
    if (field2)
        return Sample::Field2;
    return Sample::Other;
}

} // namespace

class tst_E2eFields : public QObject
{
    Q_OBJECT
private slots:
    void fieldsOnOneHundredHertz_data();
    void fieldsOnOneHundredHertz();

private:
    void startAtOneHundredHertz(VirtualDesktop &desktop, bool fieldsOn);
};

void tst_E2eFields::startAtOneHundredHertz(VirtualDesktop &desktop, bool fieldsOn)
{
    QString error;
    QVERIFY2(desktop.start(&error, {VirtualDesktop::Primary, VirtualDesktop::Tv}, 1),
             qPrintable(error));
    // A 100 Hz mode of the screen's size (1824 x 768): 187.92 MHz over 2400 x 783.
    QVERIFY(desktop.addScreenMode(QStringLiteral("tv100"), QStringLiteral("187.92")));
    int code = -1;
    desktop.run(QStringLiteral("xrandr"),
                {QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--mode"),
                 QStringLiteral("tv100")},
                &code);
    QCOMPARE(code, 0);
    // The lab's settings on this desktop, as a technician sets them.
    QSettings settings(
        QDir(desktop.documents()).filePath(QStringLiteral("../config/tvlab/rasterbench.conf")),
        QSettings::IniFormat);
    settings.setValue(QStringLiteral("tv/fields"),
                      fieldsOn ? QStringLiteral("true") : QStringLiteral("false"));
    settings.sync();
    QVERIFY(desktop.launch(BuildDir() + QStringLiteral("/rasterbench/rasterbench")));
    QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(rasterTitle).size(), 1, 15000);
}

void tst_E2eFields::fieldsOnOneHundredHertz_data()
{
    QTest::addColumn<bool>("fieldsOn");
    QTest::newRow("fields on") << true;
    QTest::newRow("fields off") << false;
}

void tst_E2eFields::fieldsOnOneHundredHertz()
{
    QFETCH(bool, fieldsOn);
    VirtualDesktop desktop;
    startAtOneHundredHertz(desktop, fieldsOn);
    if (QTest::currentTestFailed())
        return;
    const QRect tv = VirtualDesktop::Tv;
    if (fieldsOn) {
        // The line at the bottom (and the presenter's title, which says the same):
        // 50 fields a second, 2 refreshes a field, no vertical blank here.
        QTRY_COMPARE_WITH_TIMEOUT(
            desktop
                .windows(QStringLiteral("^ТВ: Поля кинескопа: 50 полей/с, 2 обновления на поле; "
                                        "без кадрового гасящего импульса"))
                .size(),
            1, 10000);
    }

    struct Page {
        const char *name;
        QPoint button;
        QList<QRgb> rows;
    };
    const QList<QRgb> grey(tv.height(), qRgb(75, 75, 75));
    Page pages[] = {{"50 Hz", RasterBar.sectionButton(2, 0), grey},
                    {"25 Hz", RasterBar.itemIcon(2, 1), {}}};
    for (Page &page : pages) {
        desktop.click(page.button);
        if (page.rows.isEmpty()) {
            // The stripes' phase: which rows are lit, from the first sample
            // that is not black.
            QImage shot;
            QVERIFY(desktop.waitFor(
                [&](const QImage &s) {
                    const QRgb a = s.pixel(tv.left() + 5, 0) & 0xFFFFFF;
                    const QRgb b = s.pixel(tv.left() + 5, 1) & 0xFFFFFF;
                    return (a == 0xFFFFFF && b == 0) || (a == 0 && b == 0xFFFFFF);
                },
                5000, &shot));
            const bool evenLit = (shot.pixel(tv.left() + 5, 0) & 0xFFFFFF) != 0;
            for (int y = 0; y < tv.height(); ++y)
                page.rows << ((y % 2 == 0) == evenLit ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        } else {
            QTest::qWait(1000);
        }
        int counts[5] = {};
        const int samples = 40;
        QImage other;
        for (int i = 0; i < samples; ++i) {
            const QImage shot = desktop.shot();
            const Sample sample = Classify(shot, tv, page.rows);
            ++counts[int(sample)];
            if (sample == Sample::Other)
                other = shot;
        }
        const QString seen = QStringLiteral("%1: steady %2, field 1 %3, field 2 %4, black %5, "
                                            "other %6")
                                 .arg(QLatin1String(page.name))
                                 .arg(counts[0])
                                 .arg(counts[1])
                                 .arg(counts[2])
                                 .arg(counts[3])
                                 .arg(counts[4]);
        qInfo("%s", qPrintable(seen));
        if (!other.isNull())
            other.save(QDir::temp().filePath(QStringLiteral("tst_e2e_fields-other.png")));
        QVERIFY2(counts[int(Sample::Other)] == 0, qPrintable(seen));
        if (!fieldsOn) {
            QVERIFY2(counts[int(Sample::Steady)] == samples, qPrintable(seen));
            continue;
        }
        if (page.rows == grey) {
            // Field 1, black, field 2, black: about half the samples black, the
            // steady picture never.
            const int black = counts[int(Sample::Black)];
            QVERIFY2(counts[int(Sample::Steady)] == 0, qPrintable(seen));
            QVERIFY2(black >= samples / 4 && black <= samples * 3 / 4, qPrintable(seen));
            QVERIFY2(counts[int(Sample::Field1)] > 0 && counts[int(Sample::Field2)] > 0,
                     qPrintable(seen));
        } else {
            // The stripes' lit field (their steady picture) or black: three
            // refreshes of four black.
            QVERIFY2(counts[int(Sample::Black)] > 0, qPrintable(seen));
            QVERIFY2(counts[int(Sample::Steady)] > 0, qPrintable(seen));
        }
    }
}

QTEST_GUILESS_MAIN(tst_E2eFields)
#include "tst_e2e_fields.moc"
