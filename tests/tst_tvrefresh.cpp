// What the flicker and motion pages say about the TV's refresh rate: 50 Hz as
// it is, any other rate with why the flicker tasks need 50 Hz, nothing when
// the rate is unknown.
#include "TvRefresh.h"

#include <QTest>

class tst_TvRefresh : public QObject
{
    Q_OBJECT
private slots:
    void note_data();
    void note();
};

void tst_TvRefresh::note_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<QString>("note");
    const QString fifty = QStringLiteral("ТВ работает с частотой 50 Гц");
    QTest::newRow("50") << 50.0 << fifty;
    QTest::newRow("49.99, a PAL mode as drivers give it") << 49.99 << fifty;
    QTest::newRow("50.4") << 50.4 << fifty;
    QTest::newRow("60") << 60.0
                        << QStringLiteral("ТВ работает с частотой 60 Гц: мерцания 50 и 25 Гц на "
                                          "нём не наблюдаются, переключите ТВ на 50 Гц");
    QTest::newRow("59.94") << 59.94
                           << QStringLiteral(
                                  "ТВ работает с частотой 59,94 Гц: мерцания 50 и 25 Гц на нём не "
                                  "наблюдаются, переключите ТВ на 50 Гц");
    QTest::newRow("60.001, whole within the display")
        << 60.001
        << QStringLiteral("ТВ работает с частотой 60 Гц: мерцания 50 и 25 Гц на нём не "
                          "наблюдаются, переключите ТВ на 50 Гц");
    QTest::newRow("50.6, no longer 50")
        << 50.6
        << QStringLiteral("ТВ работает с частотой 50,6 Гц: мерцания 50 и 25 Гц на нём не "
                          "наблюдаются, переключите ТВ на 50 Гц");
    QTest::newRow("25") << 25.0
                        << QStringLiteral("ТВ работает с частотой 25 Гц: мерцания 50 и 25 Гц на "
                                          "нём не наблюдаются, переключите ТВ на 50 Гц");
    QTest::newRow("unknown") << 0.0 << QString();
    QTest::newRow("negative") << -1.0 << QString();
}

void tst_TvRefresh::note()
{
    QFETCH(double, hz);
    QFETCH(QString, note);
    QCOMPARE(TvRefreshNote(hz), note);
}

QTEST_MAIN(tst_TvRefresh)
#include "tst_tvrefresh.moc"
