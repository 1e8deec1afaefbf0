// The line scope: its mapping of time and level to the screen, its texts, the small picture
// that picks the row, its painting; and the window in the raster lab over a temporary
// program folder: F2, the row choice, following the TV picture, and saving what tvline
// prints.
#include "BuildTree.h"
#include "EightBars.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "LabScope.h"
#include "RasterLab.h"
#include "ScopeLayout.h"
#include "ScopePaint.h"
#include "Timer.h"
#include "TraceFiles.h"
#include "TvPicture.h"
#include "TwoScreens.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QProcess>
#include <QSpinBox>
#include <QTest>

using namespace linescope;

Q_DECLARE_METATYPE(linescope::TimeBase)
Q_DECLARE_METATYPE(linescope::TraceFormat)
Q_DECLARE_METATYPE(tvsignal::Standard)

class tst_LineScope : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Pure parts.
    void screenLayout();
    void mapping_data();
    void mapping();
    void oversampling_data();
    void oversampling();
    void texts_data();
    void texts();
    void levelBetweenSamples();
    void pickerMapping_data();
    void pickerMapping();
    void shrinkAveragesBlocks();
    void traceStaysOnTheScreen();
    void nextFrameLeavesNothingOfTheLast();
    void fileFormatByName_data();
    void fileFormatByName();
    void saveFailureNamesTheFile();

    // The window in the raster lab.
    void f2OpensAndHides();
    void f2LeavesTheEditsAlone();
    void rowBySpinBoxAndKeys();
    void rowStaysInsideASmallerTv();
    void rowByClickOnPicture_data();
    void rowByClickOnPicture();
    void followsThePicture_data();
    void followsThePicture();
    void tracedWhenShown();
    void followsTheMotion();
    void emptyPageShowsWhatTheTvShows();
    void pictureFromFileIsPartOfTheTvLine_data();
    void pictureFromFileIsPartOfTheTvLine();
    void screenReachesTheLinesEitherSide_data();
    void screenReachesTheLinesEitherSide();
    void readoutUnderThePointer();
    void savedCsvIsWhatTvlinePrints_data();
    void savedCsvIsWhatTvlinePrints();
    void savedPngIsTheScreen();
    void palScopeOnAnyPageContainer_data();
    void palScopeOnAnyPageContainer();

private:
    void start();
    void choose(int section, int item);
    TLineScope *openScope();

    std::optional<RasterLab> lab;
    QStringList errors;
};

namespace {

// The TV of the raster lab's suites.
const QSize TvSize(320, 240);

// A colour as tvline takes it, RRGGBB.
QString Hex(const QColor &c)
{
    return QStringLiteral("%1").arg(c.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// 800 x 600 as the screen is laid out in a 700 x 460 widget: divisions of 50 pixels, the
// screen's top-left grid corner at (108, 30).
const QSize Widget(700, 460);

ScopeView View(TimeBase base, double start, double voltsPerDiv, int zero)
{
    ScopeView v;
    v.timeBase = base;
    v.startUs = start;
    v.voltsPerDiv = voltsPerDiv;
    v.zeroDivision = zero;
    return v;
}

} // namespace

void tst_LineScope::init()
{
    errors.clear();
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
    lab.emplace();
}

void tst_LineScope::cleanup() { lab.reset(); }

void tst_LineScope::start()
{
    QVERIFY(lab->start());
    // The TV picture in its window on the monitor, made a small TV of 320 x 240: the
    // pictures from files are narrower and lower than its lines.
    QVERIFY(Form_Tv->InWindow());
    Form_Tv->resize(TvSize);
    QTRY_COMPARE(Form_Tv->TvDeviceSize(), TvSize);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void tst_LineScope::choose(int section, int item)
{
    TFEGXOutlookBar *bar = Form1->OutLookBar;
    if (bar->SelectedButton() != section)
        bar->SetSelectedButton(section);
    bar->SetSelectedItem(item);
    Fire(bar->OnItemClick, bar);
}

TLineScope *tst_LineScope::openScope()
{
    TLineScope *scope = Form1->Tools.Scope->Window();
    if (!scope->isVisible())
        QTest::keyClick(Form1, Qt::Key_F2);
    return scope;
}

// ---- Pure parts -----------------------------------------------------------------------------

void tst_LineScope::screenLayout()
{
    const ScreenLayout l = LayOutScreen(Widget);
    QCOMPARE(l.division, 50);
    QCOMPARE(l.screen, QRect(108, 30, 501, 401));
    // A small window keeps whole divisions.
    const ScreenLayout small = LayOutScreen(QSize(300, 200));
    QCOMPARE(small.division, 18);
    QCOMPARE(small.screen, QRect(68, 28, 181, 145));
}

void tst_LineScope::mapping_data()
{
    QTest::addColumn<TimeBase>("base");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("voltsPerDiv");
    QTest::addColumn<int>("zero");
    QTest::addColumn<double>("us");
    QTest::addColumn<double>("volts");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // The whole line always starts at 0, whatever the position says.
    QTest::newRow("line start, blanking")
        << TimeBase::WholeLine << 7.0 << 0.2 << 2 << 0.0 << 0.0 << 108.0 << 330.0;
    QTest::newRow("line end, white")
        << TimeBase::WholeLine << 0.0 << 0.2 << 2 << 64.0 << 0.7 << 608.0 << 155.0;
    QTest::newRow("mid line, sync tip")
        << TimeBase::WholeLine << 0.0 << 0.2 << 2 << 32.0 << -0.3 << 358.0 << 405.0;
    QTest::newRow("10 us/div from -20, 0.1 V/div")
        << TimeBase::Us10 << -20.0 << 0.1 << 3 << 0.0 << 0.7 << 208.0 << -70.0;
    QTest::newRow("5 us/div, active start")
        << TimeBase::Us5 << 10.0 << 0.2 << 2 << 12.05 << 0.35 << 128.5 << 242.5;
    QTest::newRow("2 us/div, start past the end clamped to 54")
        << TimeBase::Us2 << 100.0 << 0.2 << 0 << 64.0 << 0.0 << 358.0 << 430.0;
    QTest::newRow("1 us/div, start before -5 clamped")
        << TimeBase::Us1 << -9.0 << 0.1 << 8 << 0.0 << -0.3 << 358.0 << 180.0;
}

void tst_LineScope::mapping()
{
    QFETCH(TimeBase, base);
    QFETCH(double, start);
    QFETCH(double, voltsPerDiv);
    QFETCH(int, zero);
    QFETCH(double, us);
    QFETCH(double, volts);
    QFETCH(double, x);
    QFETCH(double, y);
    const ScreenLayout l = LayOutScreen(Widget);
    const ScopeView v = View(base, start, voltsPerDiv, zero);
    QCOMPARE(TimeToX(l, v, us), x);
    QCOMPARE(VoltsToY(l, v, volts), y);
    QVERIFY(qAbs(XToTime(l, v, x) - us) < 1e-9);
    QVERIFY(qAbs(YToVolts(l, v, y) - volts) < 1e-9);
}

void tst_LineScope::oversampling_data()
{
    QTest::addColumn<TimeBase>("base");
    QTest::addColumn<tvsignal::Standard>("standard");
    QTest::addColumn<int>("factor");
    // 50 pixels a division against 17.7 samples a microsecond.
    QTest::newRow("whole line") << TimeBase::WholeLine << tvsignal::Standard::Mono << 1;
    QTest::newRow("10 us") << TimeBase::Us10 << tvsignal::Standard::Mono << 1;
    QTest::newRow("5 us") << TimeBase::Us5 << tvsignal::Standard::Mono << 1;
    QTest::newRow("2 us") << TimeBase::Us2 << tvsignal::Standard::Mono << 2;
    QTest::newRow("1 us") << TimeBase::Us1 << tvsignal::Standard::Mono << 4;
    QTest::newRow("PAL whole line") << TimeBase::WholeLine << tvsignal::Standard::Pal << 4;
    QTest::newRow("PAL 1 us") << TimeBase::Us1 << tvsignal::Standard::Pal << 4;
}

void tst_LineScope::oversampling()
{
    QFETCH(TimeBase, base);
    QFETCH(tvsignal::Standard, standard);
    QFETCH(int, factor);
    QCOMPARE(OversamplingFor(LayOutScreen(Widget), View(base, 0, 0.2, 2), standard), factor);
}

void tst_LineScope::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("axis 6.4") << AxisNumber(6.4) << QStringLiteral("6,4");
    QTest::newRow("axis 64") << AxisNumber(64) << QStringLiteral("64");
    QTest::newRow("axis -0.3") << AxisNumber(-0.3) << QStringLiteral("−0,3");
    QTest::newRow("axis sum 0.1 + 0.2") << AxisNumber(0.1 + 0.2) << QStringLiteral("0,3");
    QTest::newRow("axis tiny negative") << AxisNumber(-1e-9) << QStringLiteral("0");
    QTest::newRow("header whole line") << HeaderText(120, View(TimeBase::WholeLine, 0, 0.2, 2))
                                       << QStringLiteral("Строка 120    0,2 В/дел    6,4 мкс/дел");
    QTest::newRow("header 1 us") << HeaderText(0, View(TimeBase::Us1, 0, 0.1, 2))
                                 << QStringLiteral("Строка 0    0,1 В/дел    1 мкс/дел");
    QTest::newRow("read-out") << ReadoutText(12.346, 0.5123, 0.7)
                              << QStringLiteral(
                                     "t = 12,35 мкс    U = 0,5123 В    сигнал: 0,7000 В");
    QTest::newRow("read-out negative")
        << ReadoutText(-3.5, -0.2004, -0.3)
        << QStringLiteral("t = −3,50 мкс    U = −0,2004 В    сигнал: −0,3000 В");
    QTest::newRow("read-out rounds to zero")
        << ReadoutText(-0.001, -0.00001, 0)
        << QStringLiteral("t = 0,00 мкс    U = 0,0000 В    сигнал: 0,0000 В");
}

void tst_LineScope::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void tst_LineScope::levelBetweenSamples()
{
    const std::vector<tvsignal::LineSample> s = {{0, 0}, {1, 1}, {2, 0.5}};
    QCOMPARE(LevelAt(s, 0.5), 0.5);
    QCOMPARE(LevelAt(s, 1.5), 0.75);
    QCOMPARE(LevelAt(s, -1), 0.0);
    QCOMPARE(LevelAt(s, 5), 0.5);
    QCOMPARE(LevelAt({}, 5), 0.0);
}

void tst_LineScope::pickerMapping_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("markerY");
    // An 800 x 600 picture in a 244 x 190 widget: 224 x 168 at (10, 11).
    QTest::newRow("above the picture") << 2 << 0 << 11;
    QTest::newRow("top row") << 11 << 0 << 11;
    QTest::newRow("middle") << 95 << 300 << 95;
    QTest::newRow("last pixel row") << 178 << 596 << 178;
    QTest::newRow("below the picture") << 189 << 599 << 178;
}

void tst_LineScope::pickerMapping()
{
    QFETCH(int, y);
    QFETCH(int, row);
    QFETCH(int, markerY);
    const QRect r = PickerPictureRect(QSize(244, 190), QSize(800, 600));
    QCOMPARE(r, QRect(10, 11, 224, 168));
    QCOMPARE(PickerRowAt(r, 600, y), row);
    QCOMPARE(PickerRowY(r, 600, row), markerY);
}

void tst_LineScope::shrinkAveragesBlocks()
{
    QImage picture(4, 2, QImage::Format_BGR888);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 255, 255));
    picture.setPixel(0, 1, qRgb(10, 20, 30));
    picture.setPixel(1, 1, qRgb(30, 40, 50));
    picture.setPixel(2, 0, qRgb(200, 0, 0));
    picture.setPixel(3, 0, qRgb(200, 0, 0));
    picture.setPixel(2, 1, qRgb(100, 0, 1));
    picture.setPixel(3, 1, qRgb(100, 0, 1));
    const QImage small = ShrinkPicture(picture, QSize(2, 1));
    QCOMPARE(small.size(), QSize(2, 1));
    QCOMPARE(small.pixel(0, 0), qRgb(74, 79, 84));
    QCOMPARE(small.pixel(1, 0), qRgb(150, 0, 1));
}

void tst_LineScope::traceStaysOnTheScreen()
{
    const ScreenLayout l = LayOutScreen(Widget);
    const ScopeView v = View(TimeBase::WholeLine, 0, 0.2, 2);
    const QImage background = PaintBackground(l, v, HeaderText(0, v));
    // Blanking across the line, then a jump far above the screen at 40 us.
    const std::vector<tvsignal::LineSample> samples = {{0, 0}, {40, 0}, {40.5, 2}, {64, 2}};
    TracePainter painter;
    QImage out;
    painter.Paint(background, l, v, samples, out);
    QCOMPARE(out.size(), background.size());
    // The flat part lies on row 330 at full phosphor brightness; ten rows off it the
    // screen is untouched.
    QCOMPARE(qGreen(out.pixel(200, 330)), 255);
    QCOMPARE(out.pixel(200, 320), background.pixel(200, 320));
    // Nothing of the jump reaches the bezel above the screen.
    for (int x = 0; x < out.width(); ++x)
        QCOMPARE(out.pixel(x, 29), background.pixel(x, 29));
}

void tst_LineScope::nextFrameLeavesNothingOfTheLast()
{
    const ScreenLayout l = LayOutScreen(Widget);
    const ScopeView v = View(TimeBase::WholeLine, 0, 0.2, 2);
    const QImage background = PaintBackground(l, v, HeaderText(0, v));
    // A line of bars, then the same bars a little higher (each new trace overlapping the
    // last from above), then a ramp that crosses where they were and leaves it.
    const std::vector<tvsignal::LineSample> bars = {{0, 0},       {10, 0},      {10.2, 0.7},
                                                    {30, 0.7},    {30.2, -0.3}, {50, -0.3},
                                                    {50.2, 0.35}, {64, 0.35}};
    std::vector<tvsignal::LineSample> higher = bars;
    for (tvsignal::LineSample &sample : higher)
        sample.volts += 0.012;
    const std::vector<tvsignal::LineSample> ramp = {{0, -0.3}, {32, 0.2}, {64, 0.7}};
    TracePainter following, fresh;
    QImage shown, alone;
    following.Paint(background, l, v, bars, shown);
    following.Paint(background, l, v, higher, shown);
    fresh.Paint(background, l, v, higher, alone);
    QCOMPARE(shown, alone);
    following.Paint(background, l, v, ramp, shown);
    TracePainter().Paint(background, l, v, ramp, alone);
    QCOMPARE(shown, alone);
    // And back to nothing: the screen as it is without a trace.
    following.Paint(background, l, v, {}, shown);
    QCOMPARE(shown, background);
}

void tst_LineScope::fileFormatByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TraceFormat>("filter");
    QTest::addColumn<TraceFormat>("format");
    QTest::addColumn<QString>("written");
    QTest::newRow("png suffix, csv filter")
        << "a.PNG" << TraceFormat::Csv << TraceFormat::Png << "a.PNG";
    QTest::newRow("csv suffix") << "a.csv" << TraceFormat::Png << TraceFormat::Csv << "a.csv";
    QTest::newRow("no suffix, csv filter")
        << "a" << TraceFormat::Csv << TraceFormat::Csv << "a.csv";
    QTest::newRow("other suffix") << "a.txt" << TraceFormat::Png << TraceFormat::Png << "a.txt.png";
}

void tst_LineScope::fileFormatByName()
{
    QFETCH(QString, name);
    QFETCH(TraceFormat, filter);
    QFETCH(TraceFormat, format);
    QFETCH(QString, written);
    QCOMPARE(FormatForName(name, filter), format);
    QCOMPARE(name, written);
}

void tst_LineScope::saveFailureNamesTheFile()
{
    const QString path = lab->root() + QStringLiteral("нет такой папки/строка.csv");
    const std::vector<tvsignal::LineSample> samples = {{0, 0}};
    try {
        SaveTraceCsv(path, samples);
        QFAIL("saving into a missing folder succeeded");
    } catch (const Exception &e) {
        QVERIFY2(e.Message().startsWith(QStringLiteral("Не удалось сохранить файл")),
                 qPrintable(e.Message()));
        QVERIFY(e.Message().contains(QStringLiteral("строка.csv")));
    }
    QVERIFY(!QFile::exists(path));
}

// ---- The window -----------------------------------------------------------------------------

void tst_LineScope::f2OpensAndHides()
{
    start();
    // Made on the first press.
    QVERIFY(!Form1->findChild<TLineScope *>());
    QTest::keyClick(Form1, Qt::Key_F2);
    auto *scope = Form1->findChild<TLineScope *>();
    QVERIFY(scope && scope->isVisible());
    QCOMPARE(scope->windowTitle(), QStringLiteral("Осциллограф ТВ-строки"));
    QVERIFY(scope->isWindow());

    // Moved and resized (within the 800 x 600 screen), hidden by F2 in the scope itself,
    // shown again by F2 in the main window: at the same place.
    const QRect place(40, 50, 720, 520);
    scope->setGeometry(place);
    scope->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(scope));
    QTest::keyClick(scope, Qt::Key_F2);
    QVERIFY(!scope->isVisible());
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_F2);
    QVERIFY(scope->isVisible());
    QCOMPARE(scope->geometry(), place);

    // Closing only hides it.
    QVERIFY(scope->close());
    QVERIFY(!scope->isVisible());
    QVERIFY(Form1->isVisible());
    QCOMPARE(errors, QStringList());
}

void tst_LineScope::f2LeavesTheEditsAlone()
{
    start();
    choose(2, 0);
    Form1->Edit_Exp2RGB->setFocus();
    QTest::keyClick(Form1->Edit_Exp2RGB, Qt::Key_F2);
    auto *scope = Form1->findChild<TLineScope *>();
    QVERIFY(scope->isVisible());
    QCOMPARE(Form1->Edit_Exp2RGB->Text(), QStringLiteral("75"));
    // The edit still takes its keys.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->Edit_Exp2RGB->setFocus();
    QTest::keyClick(Form1->Edit_Exp2RGB, Qt::Key_Backspace);
    QTest::keyClicks(Form1->Edit_Exp2RGB, QStringLiteral("0"));
    QCOMPARE(Form1->Edit_Exp2RGB->Text(), QStringLiteral("70"));
    QCOMPARE(Form1->TrackBar_Exp2RGB->Position(), 70);
}

void tst_LineScope::rowBySpinBoxAndKeys()
{
    start();
    choose(3, 0); // the vertical bars, 64 x 48, on the 320 x 240 TV
    TLineScope *scope = openScope();
    QVERIFY(scope);
    QTRY_COMPARE(scope->PictureSize(), QSize(320, 240));
    QCOMPARE(scope->RowBox->maximum(), 239);
    scope->RowBox->setValue(20);
    QCOMPARE(scope->Row(), 20);
    QCOMPARE(scope->Picker->Row(), 20);
    QTest::keyClick(scope->Picker, Qt::Key_Down);
    QCOMPARE(scope->Row(), 21);
    QTest::keyClick(scope->Picker, Qt::Key_Up);
    QTest::keyClick(scope->Picker, Qt::Key_Up);
    QCOMPARE(scope->Row(), 19);
    QCOMPARE(scope->RowBox->value(), 19);
    QTest::keyClick(scope->Picker, Qt::Key_End);
    QCOMPARE(scope->Row(), 239);
    QTest::keyClick(scope->Picker, Qt::Key_Down);
    QCOMPARE(scope->Row(), 239);
}

void tst_LineScope::rowStaysInsideASmallerTv()
{
    start();
    choose(2, 2); // the test chart, 200 x 150, on the 320 x 240 TV
    TLineScope *scope = openScope();
    QTRY_COMPARE(scope->PictureSize(), QSize(320, 240));
    scope->RowBox->setValue(200);
    QCOMPARE(scope->Row(), 200);
    // The TV's window made lower: its last line is the scope's.
    Form_Tv->resize(320, 160);
    QTRY_COMPARE(scope->PictureSize(), QSize(320, 160));
    QCOMPARE(scope->Row(), 159);
    QCOMPARE(scope->RowBox->value(), 159);
    QCOMPARE(scope->RowBox->maximum(), 159);
    QCOMPARE(scope->Picker->Row(), 159);
}

void tst_LineScope::rowByClickOnPicture_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<int>("releaseY");
    QTest::addColumn<int>("row");
    // The 320 x 240 TV drawn 224 x 168 at (10, 11) in the 244 x 190 small picture.
    QTest::newRow("click in the middle") << 95 << 95 << 120;
    QTest::newRow("click near the top") << 14 << 14 << 4;
    QTest::newRow("click on the last pixel row") << 178 << 178 << 238;
    QTest::newRow("drag down") << 20 << 60 << 70;
    QTest::newRow("drag below the picture") << 60 << 400 << 239;
}

void tst_LineScope::rowByClickOnPicture()
{
    QFETCH(int, pressY);
    QFETCH(int, releaseY);
    QFETCH(int, row);
    start();
    choose(3, 0);
    TLineScope *scope = openScope();
    QTRY_COMPARE(scope->PictureSize(), QSize(320, 240));
    QCOMPARE(scope->Picker->size(), QSize(244, 190));
    QTest::mousePress(scope->Picker, Qt::LeftButton, {}, QPoint(100, pressY));
    if (releaseY != pressY) {
        QMouseEvent move(QEvent::MouseMove, QPointF(100, releaseY),
                         scope->Picker->mapToGlobal(QPointF(100, releaseY)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(scope->Picker, &move);
    }
    QTest::mouseRelease(scope->Picker, Qt::LeftButton, {}, QPoint(100, releaseY));
    QCOMPARE(scope->Row(), row);
    QCOMPARE(scope->RowBox->value(), row);
}

void tst_LineScope::followsThePicture_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("item");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    // Levels at 17 us, in the middle of the 64 pixels of the bars on the 320 pixels of the
    // TV's line: 0.7 V times the grey level over 255. The bars pictures are greys 10 and 20;
    // the list shows them in the folder's order.
    QTest::newRow("another bars picture") << 3 << 0 << 0.0 << 0.0;
    QTest::newRow("the 50 Hz field's slider") << 2 << 0 << 0.205882 << 0.549020;
}

void tst_LineScope::tracedWhenShown()
{
    // The program starts without working out a trace nobody sees; a change
    // made while the scope is hidden shows as soon as it opens.
    start();
    choose(2, 0);
    TLineScope *scope = Form1->Tools.Scope->Window();
    QVERIFY(scope);
    QVERIFY(scope->Screen->Samples().empty());
    Form1->TrackBar_Exp2RGB->SetPosition(200);
    openScope();
    QVERIFY(!scope->Screen->Samples().empty());
    QVERIFY(qAbs(LevelAt(scope->Screen->Samples(), 38.0) - 0.549020) < 1e-4);
}

void tst_LineScope::followsThePicture()
{
    QFETCH(int, section);
    QFETCH(int, item);
    QFETCH(double, before);
    QFETCH(double, after);
    start();
    choose(section, item);
    TLineScope *scope = openScope();
    scope->RowBox->setValue(10);
    const auto middle = [scope] { return LevelAt(scope->Screen->Samples(), 17.0); };
    if (section == 3) {
        const auto level = [](const QString &name) {
            return name.contains(QLatin1Char('1')) ? 0.027451 : 0.054902;
        };
        before = level(Form1->ListBox_5->Item(0));
        after = level(Form1->ListBox_5->Item(1));
    }
    QTRY_VERIFY(qAbs(middle() - before) < 1e-4);
    if (section == 3) {
        Form1->ListBox_5->SetItemIndex(1);
        Form1->ListBox_5Click(Form1->ListBox_5);
    } else {
        Form1->TrackBar_Exp2RGB->SetPosition(200);
    }
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(middle() - after) < 1e-4, qPrintable(QString::number(middle())),
                              1000);
    QCOMPARE(scope->Row(), 10);
    QCOMPARE(errors, QStringList());
}

void tst_LineScope::followsTheMotion()
{
    start();
    choose(1, 0);
    TLineScope *scope = openScope();
    // The page's entry clears the TV's field; the object, 100 x 100, is first drawn a few
    // steps from the top-left corner, where the line through its middle leaves the plain
    // background's level.
    const auto offBackground = [scope](double background) {
        double most = 0;
        for (const tvsignal::LineSample &s : scope->Screen->Samples())
            if (s.timeUs > 14 && s.timeUs < 60)
                most = std::max(most, qAbs(s.volts - background));
        return most;
    };
    QTRY_VERIFY_WITH_TIMEOUT(Form1->Exp1.DrawnY > 0, 3000);
    Form1->SwitchExp1Timers(false);
    const int middle = Form1->Exp1.DrawnY + 50;
    scope->RowBox->setValue(middle > 100 ? middle - 100 : middle + 100);
    const double background = LevelAt(scope->Screen->Samples(), 14.0);
    QTRY_VERIFY(offBackground(background) < 0.02);
    scope->RowBox->setValue(middle);
    QTRY_VERIFY_WITH_TIMEOUT(offBackground(background) > 0.1, 2000);
    QCOMPARE(errors, QStringList());
}

void tst_LineScope::readoutUnderThePointer()
{
    start();
    TLineScope *scope = openScope();
    QVERIFY(QTest::qWaitForWindowExposed(scope));
    const ScreenLayout &l = scope->Screen->Layout();
    const ScopeView &v = scope->Screen->View();
    // The pointer two divisions below the top, on the 0.8 V line, at the middle of the line
    // (32 us), over the light grey of page 0 (the style's button face, 239 of 255).
    const QPoint at(l.screen.left() + 5 * l.division, l.screen.top() + 2 * l.division);
    const auto move = [scope](QPoint to) {
        QMouseEvent event(QEvent::MouseMove, QPointF(to), scope->Screen->mapToGlobal(QPointF(to)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(scope->Screen, &event);
    };
    move(at);
    QCOMPARE(scope->Readout->text(),
             QStringLiteral("t = 32,00 мкс    U = 0,8000 В    сигнал: 0,6561 В"));
    QCOMPARE(XToTime(l, v, at.x()), 32.0);
    // Off the screen the read-out asks for the pointer again.
    move(QPoint(2, 2));
    QVERIFY(!scope->Readout->text().contains(QStringLiteral("мкс")));
}

void tst_LineScope::screenReachesTheLinesEitherSide_data()
{
    QTest::addColumn<int>("timeBase"); // the entry of the time base list
    QTest::addColumn<double>("leftEdge");
    QTest::addColumn<double>("us");
    QTest::addColumn<double>("volts");
    // A white field: the line before ends in white, the line after starts with its sync.
    QTest::newRow("1 us/div: end of the line before") << 4 << -5.0 << -1.0 << 0.7;
    QTest::newRow("1 us/div: this line's sync") << 4 << -5.0 << 4.0 << -0.3;
    QTest::newRow("10 us/div: next line's sync") << 1 << 14.0 << 68.0 << -0.3;
    QTest::newRow("10 us/div: next line's white") << 1 << 14.0 << 100.0 << 0.7;
}

void tst_LineScope::screenReachesTheLinesEitherSide()
{
    QFETCH(int, timeBase);
    QFETCH(double, leftEdge);
    QFETCH(double, us);
    QFETCH(double, volts);
    start();
    choose(2, 0);
    Form1->TrackBar_Exp2RGB->SetPosition(255);
    TLineScope *scope = openScope();
    scope->TimeBaseBox->setCurrentIndex(timeBase);
    scope->StartBox->setValue(leftEdge);
    QCOMPARE(scope->StartBox->value(), leftEdge);
    QVERIFY(qAbs(LevelAt(scope->Screen->Samples(), us) - volts) < 0.001);
}

void tst_LineScope::emptyPageShowsWhatTheTvShows()
{
    start();
    TLineScope *scope = openScope();
    // Page 0 has no picture: the TV shows its background, a light grey field as big as the
    // TV window, and the scope the luminance of that grey.
    QCOMPARE(Form_Tv->Notebook->PageIndex(), 0);
    QCOMPARE(scope->PictureSize(), Form_Tv->Notebook->size());
    const QImage tv = Form_Tv->grab().toImage();
    const QRgb shown = tv.pixel(tv.width() / 2, tv.height() / 2);
    QVERIFY2(qGray(shown) > 180, "the TV shows a light grey");
    const double luminance =
        0.7 * (0.299 * qRed(shown) + 0.587 * qGreen(shown) + 0.114 * qBlue(shown)) / 255;
    QVERIFY2(qAbs(LevelAt(scope->Screen->Samples(), 38.0) - luminance) < 0.001,
             qPrintable(QString::number(LevelAt(scope->Screen->Samples(), 38.0))));
    QCOMPARE(LevelAt(scope->Screen->Samples(), 4.0), -0.3);
    // The small picture is that grey too.
    const QImage thumb = scope->Picker->grab().toImage();
    const QRect r = scope->Picker->PictureRect();
    QCOMPARE(QColor(thumb.pixel(r.left() + 2, r.top() + 2)).rgb() & 0xFFFFFF, shown & 0xFFFFFF);
}

void tst_LineScope::pictureFromFileIsPartOfTheTvLine_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("first row of the picture") << 0;
    QTest::newRow("white row") << 17;
    QTest::newRow("last row of the picture") << 39;
    QTest::newRow("first line below it") << 40;
    QTest::newRow("last line of the TV") << 239;
}

void tst_LineScope::pictureFromFileIsPartOfTheTvLine()
{
    // The bars, 96 x 40, at the top-left corner of the 320 x 240 TV: the scope's line is the
    // TV's, pixel for pixel, with the TV picture's background right of and below the bars.
    QFETCH(int, row);
    const QImage bars = EightBars(12, 40, 17);
    QVERIFY(bars.save(lab->folder(5) + QStringLiteral("Полосы 1.bmp"), "BMP"));
    QVERIFY(bars.save(lab->folder(5) + QStringLiteral("Полосы 2.bmp"), "BMP"));
    start();
    choose(3, 0);
    const QImage shown = ShownOnScreen(Form_Tv);
    QCOMPARE(shown.size(), TvSize);
    const std::vector<tvsignal::Rgb> line = TvPictureSource(Form_Tv->Notebook).Row(row);
    QCOMPARE(int(line.size()), 320);
    for (int x = 0; x < 320; ++x) {
        const QRgb tv = shown.pixel(x, row);
        const tvsignal::Rgb &p = line[std::size_t(x)];
        if (qRgb(p.r, p.g, p.b) != (tv | 0xFF000000))
            QFAIL(qPrintable(QStringLiteral("column %1: the scope has %2, the TV shows %3")
                                 .arg(x)
                                 .arg(qRgb(p.r, p.g, p.b) & 0xFFFFFF, 6, 16)
                                 .arg(tv & 0xFFFFFF, 6, 16)));
    }
    // Beside the bars is the background, not the bars stretched or black.
    const QColor background = Form_Tv->Image_Exp5->palette().color(QPalette::Window);
    QVERIFY(background != QColor(Qt::black));
    QCOMPARE(QColor(line[200].r, line[200].g, line[200].b), background);
    const QColor first = row < 40 ? QColor(Qt::white) : background;
    QCOMPARE(QColor(line[5].r, line[5].g, line[5].b), first);
    // The small picture is the TV's too: a tenth in each direction, the white bar in its
    // first column by the bars' rows, the background right of the bars and below them.
    const QImage thumb = TvPictureSource(Form_Tv->Notebook).Thumbnail(QSize(32, 24));
    QCOMPARE(thumb.pixelColor(0, 2), QColor(Qt::white));
    QCOMPARE(thumb.pixelColor(31, 2), background);
    QCOMPARE(thumb.pixelColor(0, 20), background);
    QCOMPARE(errors, QStringList());
}

void tst_LineScope::savedCsvIsWhatTvlinePrints_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("bandLimited");
    QTest::newRow("bars, band-limited") << 5 << true;
    QTest::newRow("white row, band-limited") << 17 << true;
    QTest::newRow("bars, ideal") << 39 << false;
    QTest::newRow("below the picture, band-limited") << 100 << true;
}

void tst_LineScope::savedCsvIsWhatTvlinePrints()
{
    QFETCH(int, row);
    QFETCH(bool, bandLimited);
    // Both bars pictures the same, whichever the list shows first.
    const QString bars = lab->folder(5) + QStringLiteral("Полосы 1.bmp");
    QVERIFY(EightBars(12, 40, 17).save(bars, "BMP"));
    QVERIFY(EightBars(12, 40, 17).save(lab->folder(5) + QStringLiteral("Полосы 2.bmp"), "BMP"));
    start();
    choose(3, 0);
    TLineScope *scope = openScope();
    QTRY_COMPARE(scope->PictureSize(), QSize(320, 240));
    scope->RowBox->setValue(row);
    scope->BandLimitBox->setChecked(bandLimited);
    const QString csv = lab->root() + QStringLiteral("строка.csv");
    scope->SaveCsv(csv);
    QFile saved(csv);
    QVERIFY(saved.open(QIODevice::ReadOnly));

    QProcess tvline;
    // The TV's line: the picture at its top-left corner, the TV picture's background
    // beside it.
    const QColor background = Form_Tv->Image_Exp5->palette().color(QPalette::Window);
    QStringList args = {bars,
                        QStringLiteral("--row"),
                        QString::number(row),
                        QStringLiteral("--mono"),
                        QStringLiteral("--tv"),
                        QStringLiteral("320x240"),
                        QStringLiteral("--background"),
                        Hex(background)};
    if (!bandLimited)
        args << QStringLiteral("--no-bandlimit");
    tvline.start(TvLinePath(), args);
    QVERIFY(tvline.waitForFinished(30000));
    QCOMPARE(tvline.exitCode(), 0);
    const QByteArray printed = tvline.readAllStandardOutput();
    QVERIFY(printed.count('\n') > 1000);
    QCOMPARE(saved.readAll(), printed);
}

void tst_LineScope::savedPngIsTheScreen()
{
    start();
    choose(3, 0);
    TLineScope *scope = openScope();
    const QString png = lab->root() + QStringLiteral("строка.png");
    scope->SavePng(png);
    QImage saved(png);
    QVERIFY(!saved.isNull());
    QCOMPARE(saved.size(), scope->Screen->size());
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), scope->Screen->Picture());
}

void tst_LineScope::palScopeOnAnyPageContainer_data()
{
    QTest::addColumn<int>("component"); // the entry of the signal list
    QTest::addColumn<bool>("bandLimited");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QStringList>("tvlineOptions"); // empty: tvline has no such signal
    // Over the middle of the yellow bar (t = 20.5 to 23 us): luminance 0.620 V, chrominance
    // peaks 0.934 and 0.307 V.
    QTest::newRow("composite, band-limited")
        << 0 << true << 0.307 << 0.934 << QStringList{QStringLiteral("--pal")};
    QTest::newRow("composite, ideal")
        << 0 << false << 0.307 << 0.934
        << QStringList{QStringLiteral("--pal"), QStringLiteral("--no-bandlimit")};
    QTest::newRow("luminance alone") << 1 << true << 0.620 << 0.620 << QStringList();
    QTest::newRow("chrominance alone") << 2 << true << -0.314 << 0.314 << QStringList();
}

void tst_LineScope::palScopeOnAnyPageContainer()
{
    QFETCH(int, component);
    QFETCH(bool, bandLimited);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QStringList, tvlineOptions);
    // A program of its own: a main window and a TV window whose second page shows the bars.
    TForm main;
    TForm tv;
    auto *pages = new TNotebook(&tv);
    pages->AddPage(QStringLiteral("Start"));
    auto *image = new TImage(pages->AddPage(QStringLiteral("Exp1")));
    image->Picture().Assign(EightBars(12, 40, 17));
    // The TV as big as the picture.
    image->resize(96, 40);
    pages->SetPageIndex(1);
    TLineScope *scope = InstallLineScope(&main, pages, tvsignal::Standard::Pal)->Window();
    QVERIFY(scope->ComponentBox);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_F2);
    QVERIFY(scope->isVisible());
    QCOMPARE(scope->PictureSize(), QSize(96, 40));

    scope->RowBox->setValue(6);
    scope->ComponentBox->setCurrentIndex(component);
    scope->BandLimitBox->setChecked(bandLimited);
    double lowest = 10, highest = -10;
    for (const tvsignal::LineSample &s : scope->Screen->Samples()) {
        if (s.timeUs >= 20.5 && s.timeUs <= 23) {
            lowest = std::min(lowest, s.volts);
            highest = std::max(highest, s.volts);
        }
    }
    QVERIFY2(qAbs(lowest - low) < 0.01, qPrintable(QString::number(lowest)));
    QVERIFY2(qAbs(highest - high) < 0.01, qPrintable(QString::number(highest)));

    if (tvlineOptions.isEmpty())
        return;
    const QString bars = lab->root() + QStringLiteral("bars.bmp");
    QVERIFY(EightBars(12, 40, 17).save(bars, "BMP"));
    const QString csv = lab->root() + QStringLiteral("pal.csv");
    scope->SaveCsv(csv);
    QFile saved(csv);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QProcess tvline;
    tvline.start(TvLinePath(),
                 QStringList{bars, QStringLiteral("--row"), QStringLiteral("6")} + tvlineOptions);
    QVERIFY(tvline.waitForFinished(30000));
    QCOMPARE(tvline.exitCode(), 0);
    QCOMPARE(saved.readAll(), tvline.readAllStandardOutput());
}

QTEST_MAIN(tst_LineScope)
#include "tst_linescope.moc"
