// The colour lab as a student meets it: the real program on a desktop of a
// 1024 x 768 monitor and an 800 x 600 TV, driven by mouse and keys, checked on
// the screen's pixels.

#include "../BuildTree.h"
#include "BarLayout.h"
#include "VirtualDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>

namespace {

const QString mainTitle = QStringLiteral(
    "^Лабораторная работа \"Исследование свойств изображений и сигналов цветного ТВ\"$");
// The error box carries the application's title alone.
const QString errorTitle =
    QStringLiteral("^Исследование свойств изображений и сигналов цветного ТВ$");
// F3 opens the protocol window; the luminance sheet is its first tab.
const QString processingTitle = QStringLiteral("^Протокол лабораторной работы$");
const QString saveTitle = QStringLiteral("^Сохранить таблицу измерений$");
const QString saveProtocolTitle = QStringLiteral("^Сохранить протокол$");
const QString openProtocolTitle = QStringLiteral("^Открыть протокол$");
const QRect tv = VirtualDesktop::Tv;

// The pages of the records in a protocol file, in order.
QStringList recordPages(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no file ") + fileName};
    QStringList pages;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.value(QStringLiteral("kind")).toString() == QStringLiteral("record"))
            pages << o.value(QStringLiteral("page")).toString();
    }
    return pages;
}

bool uniform(const QImage &shot, const QRect &r, QRgb colour)
{
    return countColour(shot, r, colour) == r.width() * r.height();
}

// Columns of the TV, all 600 rows each.
QRect tvColumns(int from, int to) { return QRect(tv.left() + from, 0, to - from, tv.height()); }

// Eight bars of exactly 100 pixels on the 800-pixel TV.
bool showsColourBars(const QImage &s)
{
    static const std::array<QRgb, 8> bars = {
        qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(0, 255, 0),
        qRgb(255, 0, 255),   qRgb(255, 0, 0),   qRgb(0, 0, 255),   qRgb(0, 0, 0)};
    for (int j = 0; j < 8; ++j)
        if (!uniform(s, tvColumns(100 * j, 100 * j + 100), bars[std::size_t(j)]))
            return false;
    return true;
}

// White on the left quarter, black on the right quarter, the colour between.
bool showsStripes(const QImage &s, QRgb colour)
{
    return uniform(s, tvColumns(0, 200), qRgb(255, 255, 255)) &&
           uniform(s, tvColumns(200, 600), colour) &&
           uniform(s, tvColumns(600, 800), qRgb(0, 0, 0));
}

} // namespace

class TestE2eChromabench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(desktop.start(&error), qPrintable(error));
        QVERIFY(desktop.launch(BuildDir() + QStringLiteral("/chromabench/chromabench")));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(mainTitle).size(), 1, 15000);
    }

    void windowsArePlaced()
    {
        QCOMPARE(desktop.geometry(desktop.windows(mainTitle).front()), QRect(0, 0, 1024, 768));
        // A fixed border: the window manager is told the opened size is the
        // only one, so it offers no edge to drag.
        // (The program sets them once the window is maximized, which may come
        // a little after the window is first found.)
        QTRY_COMPARE_WITH_TIMEOUT(desktop.sizeLimits(desktop.windows(mainTitle).front()),
                                  qMakePair(QSize(1024, 768), QSize(1024, 768)), 5000);
        const QStringList tvWindow = desktop.windows(QStringLiteral("^Form_Tv$"));
        QCOMPARE(tvWindow.size(), 1);
        // Right of the primary display, always 800 x 600.
        QCOMPARE(desktop.geometry(tvWindow.front()), QRect(1024, 0, 800, 600));
        // The diagram and the introduction were found: no error at start.
        QVERIFY(desktop.windows(errorTitle).isEmpty());
    }

    void barPages_data()
    {
        QTest::addColumn<int>("section");
        QTest::newRow("screen structure") << 1;
        QTest::newRow("PAL signal") << 2;
    }
    void barPages()
    {
        QFETCH(int, section);
        desktop.click(ColourBar.sectionButton(section, section - 1));
        QVERIFY(desktop.waitFor(showsColourBars, 5000));
    }

    void luminancePageShowsWhiteColourBlack()
    {
        desktop.click(ColourBar.sectionButton(3, 2));
        // All three values start at 0: the colour stripe is black.
        QVERIFY(
            desktop.waitFor([](const QImage &s) { return showsStripes(s, qRgb(0, 0, 0)); }, 5000));
    }

    void typedValuesReachTheTvAndANonNumberShowsTheErrorBox()
    {
        // The red edit, in the colour groups at the page's bottom (above the
        // line that names the TV screen).
        const QPoint red(225, 576);
        desktop.click(red);
        desktop.key(QStringLiteral("ctrl+a"));
        desktop.type(QStringLiteral("200"));
        QVERIFY(desktop.waitFor([](const QImage &s) { return showsStripes(s, qRgb(200, 0, 0)); },
                                5000));
        desktop.key(QStringLiteral("ctrl+a"));
        desktop.type(QStringLiteral("x"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(errorTitle).size(), 1, 5000);
        desktop.key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.windows(errorTitle).isEmpty(), 5000);
        // The program goes on.
        desktop.click(red);
        desktop.key(QStringLiteral("ctrl+a"));
        desktop.type(QStringLiteral("90"));
        QVERIFY(
            desktop.waitFor([](const QImage &s) { return showsStripes(s, qRgb(90, 0, 0)); }, 5000));
    }

    void f5RecordsTheColourAndCtrlSSavesTheSheet()
    {
        // The luminance page shows red 90 and the main window has the keyboard; F3 at once
        // after F5 reaches it too.
        desktop.key(QStringLiteral("F5"));
        desktop.key(QStringLiteral("F3"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(processingTitle).size(), 1, 5000);
        const QString csv = files.filePath(QStringLiteral("sheet.csv"));
        desktop.key(QStringLiteral("ctrl+s"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(saveTitle).size(), 1, 5000);
        // The dialog's name field has the keyboard, its suggested name selected.
        desktop.type(csv);
        desktop.key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(csv).size() > 0, 5000);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // Red 90: luminance 0.0739 V with the chrominance 0.1562 V around it, a new column
        // after the twelve test colours.
        QCOMPARE(lines.size(), 1 + 13 + 6 + 1);
        const QStringList red = lines[13].split(QLatin1Char(','));
        QCOMPARE(red.mid(0, 3), QStringList({"90", "0", "0"}));
        QVERIFY2(std::abs(red[3].toDouble() + 0.0823) < 0.002, qPrintable(lines[13]));
        QVERIFY2(std::abs(red[4].toDouble() - 0.2300) < 0.002, qPrintable(lines[13]));
        // Closing it only hides it.
        QVERIFY(desktop.requestClose(desktop.windows(processingTitle).front()));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.windows(processingTitle).isEmpty(), 5000);
    }

    void chromaticityPageShowsTheColourBetweenWhiteAndBlack()
    {
        desktop.click(ColourBar.sectionButton(4, 3));
        QVERIFY(desktop.waitFor(
            [](const QImage &s) {
                return uniform(s, tvColumns(0, 200), qRgb(255, 255, 255)) &&
                       uniform(s, tvColumns(200, 600), s.pixel(tv.left() + 400, 300)) &&
                       uniform(s, tvColumns(600, 800), qRgb(0, 0, 0));
            },
            5000));
    }

    // F5 on the chromaticity page records its point; F3, "Сохранить как…" (Ctrl+Shift+S) writes
    // both records to the file chosen, "Открыть…" (Ctrl+Shift+O) reads them back, and the next
    // record goes on from them in a session file of its own.
    void f5OnTheChromaticityPageSaveAsAndReopen()
    {
        desktop.key(QStringLiteral("F5"));
        desktop.key(QStringLiteral("F3"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(processingTitle).size(), 1, 5000);
        const QString saved = files.filePath(QStringLiteral("protocol.jsonl"));
        desktop.key(QStringLiteral("ctrl+shift+s"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(saveProtocolTitle).size(), 1, 5000);
        desktop.type(saved);
        desktop.key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(saved).size() > 0, 5000);
        QCOMPARE(recordPages(saved), QStringList({"luminance", "chromaticity"}));

        // With a dialog gone, a click on the window's status line gives it the keyboard again.
        const QRect window = desktop.geometry(desktop.windows(processingTitle).front());
        const QPoint statusLine(window.left() + 300, window.bottom() - 12);
        desktop.click(statusLine);
        desktop.key(QStringLiteral("ctrl+shift+o"));
        QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(openProtocolTitle).size(), 1, 5000);
        desktop.type(saved);
        desktop.key(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.windows(openProtocolTitle).isEmpty(), 5000);
        QVERIFY(desktop.windows(errorTitle).isEmpty());
        // Back in the main window, on the same page: one more point.
        desktop.click(statusLine);
        desktop.key(QStringLiteral("F3"));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.windows(processingTitle).isEmpty(), 5000);
        // (A click on the open section's own button gives the main window the keyboard.)
        desktop.click(ColourBar.sectionButton(4, 4));
        const QDir protocols(desktop.documents() + QStringLiteral("/Протоколы"));
        const int sessions = int(protocols.entryList(QDir::Files).size());
        desktop.key(QStringLiteral("F5"));
        QTRY_COMPARE_WITH_TIMEOUT(int(protocols.entryList(QDir::Files).size()), sessions + 1, 5000);
        const QString continued =
            protocols.filePath(protocols.entryList(QDir::Files, QDir::Time).front());
        QCOMPARE(recordPages(continued),
                 QStringList({"luminance", "chromaticity", "chromaticity"}));
        // The file opened stays as it was.
        QCOMPARE(recordPages(saved), QStringList({"luminance", "chromaticity"}));
        QVERIFY(desktop.windows(errorTitle).isEmpty());
    }

    void closingTheMainWindowEndsTheProgram()
    {
        QVERIFY(desktop.requestClose(desktop.windows(mainTitle).front()));
        QCOMPARE(desktop.waitForExit(10000), 0);
    }

private:
    VirtualDesktop desktop;
    QTemporaryDir files;
};

QTEST_GUILESS_MAIN(TestE2eChromabench)
#include "tst_e2e_chromabench.moc"
