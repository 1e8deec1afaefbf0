// The report of the whole protocol: its tables laid out on pages (the parts of a wide table, the
// columns of a table of words, the rows of each page) as plain numbers; the recorded colours on
// the chromaticity diagram, on pixels; and the PDF of a protocol with a sheet of each kind of
// both labs, read back as text: the header, every sheet with its results, every record of a long
// sheet, the teacher's field, and no empty page.
#include "Application.h"
#include "BuildTree.h"
#include "ChromaticityReport.h"
#include "JudgementFields.h"
#include "JudgementReport.h"
#include "LuminanceRecords.h"
#include "ProcessingChecks.h"
#include "ProcessingModel.h"
#include "ProcessingWindow.h"
#include "ProtocolReport.h"
#include "ProtocolWindow.h"
#include "ReportLayout.h"
#include "ReportWriter.h"
#include "Workbook.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace workbook;
using namespace workbook::report;
namespace f = workbook::judgement;

using Widths = std::vector<int>;
using Groups = std::vector<ColumnGroup>;
using Parts = std::vector<RowRange>;
Q_DECLARE_METATYPE(Widths)
Q_DECLARE_METATYPE(Groups)
Q_DECLARE_METATYPE(Parts)
Q_DECLARE_METATYPE(Chromaticity)

namespace {

SessionHeader LabHeader()
{
    SessionHeader h;
    h.lab = h.program = QStringLiteral("chromabench");
    h.labTitle = QStringLiteral("Исследование свойств изображений и сигналов цветного ТВ");
    h.version = QStringLiteral("1.4.0");
    h.student = QStringLiteral("Петрова А. С.");
    h.group = QStringLiteral("РТ-31");
    h.tv = {QStringLiteral("HDMI-1"), QSize(800, 600), 50};
    h.monitor = {QStringLiteral("DP-1"), QSize(1024, 768), 60};
    return h;
}

// Every page's text has something on it.
QString EmptyPages(const QString &text)
{
    QStringList pages = text.split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.pop_back();
    QStringList empty;
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].trimmed().isEmpty())
            empty << QString::number(i + 1);
    return empty.join(u',');
}

} // namespace

class tst_ProtocolReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void columnGroups_data();
    void columnGroups();
    void fittedWidths_data();
    void fittedWidths();
    void pageRows_data();
    void pageRows();
    void pointsOnTheDiagram();
    void wavelengthConstruction_data();
    void wavelengthConstruction();
    void stripeCrossTable();
    void chartsOfAWindowNeverShown();
    void wholeProtocolOfBothLabs();
    void everyRecordOfALongSheet_data();
    void everyRecordOfALongSheet();
    void reportButton();

private:
    // Where the reports go: TVLAB_REPORT_FOLDER keeps them to be looked at.
    QString reportPath(const QString &name) const
    {
        const QString kept = qEnvironmentVariable("TVLAB_REPORT_FOLDER");
        return kept.isEmpty() ? files.filePath(name) : QDir(kept).filePath(name);
    }

    QTemporaryDir files;
    QStringList errors;
};

void tst_ProtocolReport::initTestCase()
{
    QVERIFY(files.isValid());
    Application()->SetErrorBox([this](const QString &message) { errors << message; });
}

void tst_ProtocolReport::columnGroups_data()
{
    QTest::addColumn<Widths>("widths");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("width");
    QTest::addColumn<Groups>("groups");
    QTest::newRow("all fit") << Widths{30, 60, 100, 100} << 2 << 300 << Groups{{2, 4}};
    QTest::newRow("exactly the width") << Widths{50, 100, 150} << 1 << 300 << Groups{{1, 3}};
    QTest::newRow("one over") << Widths{50, 100, 151} << 1 << 300 << Groups{{1, 2}, {2, 3}};
    // Twelve colours of 45 beside the names' 150 on 714: the luminance sheet's blocks.
    QTest::newRow("blocks of twelve")
        << Widths{150, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45} << 1 << 714
        << Groups{{1, 13}, {13, 15}};
    QTest::newRow("a column too wide alone")
        << Widths{40, 500, 100, 100} << 1 << 300 << Groups{{1, 2}, {2, 4}};
    QTest::newRow("keys only") << Widths{40, 60} << 2 << 300 << Groups{{2, 2}};
    QTest::newRow("no keys") << Widths{100, 100, 100} << 0 << 250 << Groups{{0, 2}, {2, 3}};
}

void tst_ProtocolReport::columnGroups()
{
    QFETCH(Widths, widths);
    QFETCH(int, keys);
    QFETCH(int, width);
    QFETCH(Groups, groups);
    QCOMPARE(ColumnGroups(widths, keys, width), groups);
}

void tst_ProtocolReport::fittedWidths_data()
{
    QTest::addColumn<Widths>("natural");
    QTest::addColumn<int>("width");
    QTest::addColumn<Widths>("fitted");
    QTest::newRow("fits") << Widths{200, 100} << 714 << Widths{200, 100};
    // A long quantity and its value on a page: the long one is narrowed, the short one kept.
    QTest::newRow("one long text") << Widths{900, 120} << 714 << Widths{594, 120};
    QTest::newRow("two long texts") << Widths{900, 800, 60, 60} << 714 << Widths{297, 297, 60, 60};
    QTest::newRow("nothing below the least") << Widths{300, 300, 300} << 150 << Widths{60, 60, 60};
}

void tst_ProtocolReport::fittedWidths()
{
    QFETCH(Widths, natural);
    QFETCH(int, width);
    QFETCH(Widths, fitted);
    QCOMPARE(FittedWidths(natural, width, 60), fitted);
}

void tst_ProtocolReport::pageRows_data()
{
    QTest::addColumn<Widths>("heights");
    QTest::addColumn<int>("room");
    QTest::addColumn<Parts>("parts");
    // Header 20, rows 10 each, 100 to a page.
    QTest::newRow("fits where it starts") << Widths(5, 10) << 80 << Parts{{0, 5}};
    QTest::newRow("rest on the next page") << Widths(12, 10) << 60 << Parts{{0, 4}, {4, 12}};
    QTest::newRow("over three pages") << Widths(22, 10) << 100 << Parts{{0, 8}, {8, 16}, {16, 22}};
    QTest::newRow("not one row fits here") << Widths(3, 10) << 25 << Parts{{0, 0}, {0, 3}};
    QTest::newRow("a row taller than a page")
        << Widths{10, 150, 10} << 100 << Parts{{0, 1}, {1, 2}, {2, 3}};
    QTest::newRow("rows of their texts' heights")
        << Widths{10, 30, 10, 30, 10} << 80 << Parts{{0, 3}, {3, 5}};
    QTest::newRow("no rows") << Widths{} << 50 << Parts{{0, 0}};
}

void tst_ProtocolReport::pageRows()
{
    QFETCH(Widths, heights);
    QFETCH(int, room);
    QFETCH(Parts, parts);
    QCOMPARE(PageRows(heights, 20, room, 100), parts);
}

// Each recorded point is marked at the pixel where the page marks it, in its colour within a
// black ring, on the page's diagram picture; without one, on the triangle of the primaries.
void tst_ProtocolReport::pointsOnTheDiagram()
{
    QImage diagram(DiagramWidth, DiagramHeight, QImage::Format_RGB32);
    diagram.fill(QColor(200, 220, 240));
    const DiagramPoint points[] = {{{0.31, 0.316}, QColor(255, 255, 0), 1},
                                   {{0.5, 0.2}, QColor(0, 128, 255), 2}};
    const QImage marked = DiagramWithPoints(diagram, points, 3);
    QCOMPARE(marked.size(), QSize(1080, 1128));
    // (0.31, 0.316) is the page's pixel (154, 224); at three times, its centre is (463.5, 673.5).
    QCOMPARE(PixelFromChromaticity({0.31, 0.316}), (DiagramPixel{154, 224}));
    QCOMPARE(marked.pixelColor(463, 673), QColor(255, 255, 0));
    QCOMPARE(marked.pixelColor(463, 673 - 9), QColor(0, 0, 0));
    QCOMPARE(marked.pixelColor(463, 673 - 14), QColor(200, 220, 240));
    // (0.5, 0.2): pixel (232, 272).
    QCOMPARE(marked.pixelColor(697, 817), QColor(0, 128, 255));
    QCOMPARE(marked.pixelColor(30, 30), QColor(200, 220, 240));

    const QImage plain = DiagramWithPoints(QImage(), {}, 1);
    QCOMPARE(plain.size(), QSize(DiagramWidth, DiagramHeight));
    // Inside the triangle, outside it, and on its side from blue to red.
    QCOMPARE(plain.pixelColor(154, 224), QColor(250, 250, 250));
    QCOMPARE(plain.pixelColor(40, 40), QColor(255, 255, 255));
    const DiagramPixel b = PixelFromChromaticity(PrimaryB), r = PixelFromChromaticity(PrimaryR);
    QVERIFY(plain.pixelColor((b.X + r.X) / 2, (b.Y + r.Y) / 2).lightness() < 128);
}

void tst_ProtocolReport::wavelengthConstruction_data()
{
    QTest::addColumn<Chromaticity>("point");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("complementary");
    QTest::newRow("the green primary") << PrimaryG << QStringLiteral("535 нм") << false;
    QTest::newRow("a purple") << Chromaticity{0.5, 0.2} << QStringLiteral("498 нм (доп.)") << true;
}

// From the white C a line runs through the point to the edge of the diagram, the wavelength
// written by the locus; a purple's line ends on the line of purples, and a dashed one runs back
// from C to its complementary wavelength.
void tst_ProtocolReport::wavelengthConstruction()
{
    QFETCH(Chromaticity, point);
    QFETCH(QString, label);
    QFETCH(bool, complementary);
    QVERIFY(!ConstructionOf(IlluminantC, 3));
    const auto c = ConstructionOf(point, 3);
    QVERIFY(c);
    QCOMPARE(c->label, label);
    QCOMPARE(c->complementary, complementary);
    const DiagramPlace white = PlaceFromChromaticity(IlluminantC);
    QCOMPARE(c->white, QPointF(white.X, white.Y) * 3);
    QCOMPARE(c->spectral == c->edge, !complementary);

    QImage diagram(DiagramWidth, DiagramHeight, QImage::Format_RGB32);
    const QColor paper(200, 220, 240);
    diagram.fill(paper);
    const DiagramPoint points[] = {{point, QColor(255, 0, 255), 1}};
    const QImage marked = DiagramWithPoints(diagram, points, 3);
    const auto pixel = [&marked](QPointF at) {
        return marked.pixelColor(int(at.x()), int(at.y()));
    };
    const DiagramPlace at = PlaceFromChromaticity(point);
    const QPointF mark = QPointF(at.X, at.Y) * 3;
    // Beyond the point's mark, on the way to the edge, and off the line.
    const QPointF beyond = mark + (c->edge - mark) * 0.6;
    QVERIFY(pixel(beyond).lightness() < 150);
    const QPointF across(-(c->edge - mark).y(), (c->edge - mark).x());
    QCOMPARE(pixel(beyond + across / std::hypot(across.x(), across.y()) * 8), paper);
    // The dashed line: some of its way drawn, not all of it.
    int drawn = 0;
    for (int k = 20; k < 80; ++k)
        if (pixel(c->white + (c->spectral - c->white) * (k / 100.0)).lightness() < 150)
            ++drawn;
    if (complementary)
        QVERIFY2(drawn > 10 && drawn < 55, qPrintable(QString::number(drawn)));
    else
        QCOMPARE(drawn, 60);
}

// The 25 Hz judgements on the TV as heights against grey levels; the monitor's are not the TV's.
void tst_ProtocolReport::stripeCrossTable()
{
    const StripeJudgement judgements[] = {
        {2, 1, 180, true, true},  {2, 1, 90, true, false}, {3, 3, 180, true, true},
        {3, 3, 180, true, false}, {3, 3, 60, false, true},
    };
    const Table t = StripeCrossTable(StripeFlickerTable(judgements));
    QCOMPARE(t.keys, 1);
    QCOMPARE(t.headers, QStringList({QStringLiteral("Черные / серые полосы, строк"),
                                     QStringLiteral("90"), QStringLiteral("180")}));
    QCOMPARE(t.rows.size(), std::size_t(2));
    QCOMPARE(t.rows[0],
             QStringList({QStringLiteral("2 / 1"), QStringLiteral("нет"), QStringLiteral("да")}));
    QCOMPARE(t.rows[1],
             QStringList({QStringLiteral("3 / 3"), QString(), QStringLiteral("да и нет")}));
}

namespace {

// Pixels of a strong colour (the plotted points and lines), not the white, greys and black of
// the chart's frame, grid and text.
int ColouredPixels(const QImage &picture)
{
    int count = 0;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixelColor(x, y).hsvSaturation() > 150 && rgb.pixelColor(x, y).value() > 80)
                ++count;
    return count;
}

} // namespace

// The luminance sheet's plots in a report from a window that was never shown (the protocol
// window closed, its tab never opened) show their points; they came out empty.
void tst_ProtocolReport::chartsOfAWindowNeverShown()
{
    TProcessingWindow luminance(nullptr);
    FillStandardLevels(*luminance.Model);
    QVERIFY(!luminance.isVisible());
    const Section s = luminance.ReportSection();
    QCOMPARE(s.figures.size(), std::size_t(2));
    for (const Figure &f : s.figures) {
        QVERIFY(!f.picture.isNull());
        QVERIFY2(ColouredPixels(f.picture) > 200,
                 qPrintable(QString::number(ColouredPixels(f.picture))));
    }
}

void tst_ProtocolReport::wholeProtocolOfBothLabs()
{
    QTemporaryDir dir;
    Workbook book(LabHeader(), dir.path());
    // The luminance sheet: the twelve test colours typed with the standard's levels.
    TProcessingWindow luminance(nullptr);
    luminance.Bind(&book);
    FillStandardLevels(*luminance.Model);
    // Colours on the chromaticity page: the point shown, and the one computed (white's shown off
    // by 0.01 in Xc).
    const auto colour = [&](int r, int g, int b, double shownX, double x, double y) {
        return book.Add(ChromaticityPageKey,
                        {{QStringLiteral("R"), r, {}},
                         {QStringLiteral("G"), g, {}},
                         {QStringLiteral("B"), b, {}},
                         {QStringLiteral("яркость"), 128, {}}},
                        {{QStringLiteral("Xc"), shownX, {}},
                         {QStringLiteral("Yc"), y, {}},
                         {QStringLiteral("Xc расч."), x, {}},
                         {QStringLiteral("Yc расч."), y, {}}});
    };
    colour(255, 0, 0, 0.67, 0.67, 0.33);
    colour(255, 255, 255, 0.3206, 0.3106, 0.3164);
    colour(128, 128, 128, 0.3106, 0.3106, 0.3164);
    const Chromaticity magenta = ChromaticityFromShares(LuminanceOfColour({255, 0, 255}).shares);
    colour(255, 0, 255, magenta.x, magenta.x, magenta.y);
    // The raster lab's sheets.
    for (const auto &[hz, grade] : {std::pair(5, 2), std::pair(10, 4), std::pair(15, 5)})
        book.Add(f::MotionPage,
                 {{f::Frequency, hz, QStringLiteral("Гц")},
                  {f::Speed, 1, {}},
                  {f::ObjectPicture, QStringLiteral("Объект 1.bmp"), {}},
                  {f::Inverted, false, {}},
                  {f::TvRefresh, 50, QStringLiteral("Гц")},
                  {f::FrameShift, 4, QStringLiteral("пкс")},
                  {f::PixelSpeed, 200, QStringLiteral("пкс/с")}},
                 {{f::Grade, grade, {}}});
    int trial = 0;
    for (const auto &[level, seen] :
         {std::pair(100, false), std::pair(108, true), std::pair(100, false), std::pair(104, true)})
        book.Add(f::Flicker50Page,
                 {{f::Level, level, {}},
                  {f::Vision, f::CentralVision, {}},
                  {f::Run, 1, {}},
                  {f::Trial, ++trial, {}},
                  {f::RunStart, f::FromTop, {}}},
                 {{f::Seen, seen, {}}});
    book.Add(f::Flicker25Page,
             {{f::BlackLines, 2, QStringLiteral("строк")},
              {f::GreyLines, 1, QStringLiteral("строк")},
              {f::GreyLevel, 180, {}},
              {f::JudgedOn, f::OnTv, {}}},
             {{f::Seen, true, {}}});
    book.Add(f::TestChartPage,
             {{f::Picture, QStringLiteral("Испытательная таблица.bmp"), {}},
              {f::HeldHorizontal, 650, {}},
              {f::HeldVertical, 576, {}}},
             {{f::HorizontalResolution, 450, {}}, {f::VerticalResolution, 600, {}}});
    book.Add(f::GradationsPage,
             {{f::Picture, QStringLiteral("Градации.bmp"), {}}, {f::HeldSteps, 10, {}}},
             {{f::GreySteps, 9, {}}});
    for (const double cutoff : {1.5, 2.5, 3.5})
        book.Add(f::BandwidthPage,
                 {{f::Picture, QStringLiteral("Лицо.bmp"), {}},
                  {f::Cutoff, cutoff, QStringLiteral("МГц")}},
                 {{f::Grade, cutoff > 2 ? 4 : 2, {}}});
    book.Add(f::BarsPage, {{f::Picture, QStringLiteral("Полосы.bmp"), {}}, {f::ScopeRow, 288, {}}},
             {{QStringLiteral("t1"), 12.5, QStringLiteral("мкс")},
              {QStringLiteral("U1"), 0.7, QStringLiteral("В")}});

    const std::map<QString, QString> titles = {
        {processing::LuminancePageKey, QStringLiteral("Сигнал яркости")},
        {ChromaticityPageKey, QStringLiteral("Цветовой график")},
        {f::MotionPage, QStringLiteral("Передача движения")},
        {f::Flicker50Page, QStringLiteral("Мерцания 50 Гц")},
        {f::Flicker25Page, QStringLiteral("Мерцания 25 Гц")},
        {f::TestChartPage, QStringLiteral("Испытательная таблица")},
        {f::GradationsPage, QStringLiteral("Градации яркости")},
        {f::BandwidthPage, QStringLiteral("Полоса частот")},
        {f::BarsPage, QStringLiteral("Вертикальные полосы")}};
    // The colour lab's diagram picture, as the page shows it.
    const QImage diagram(BuildDir() + QStringLiteral("/chromabench/Data/1.bmp"));
    QVERIFY(!diagram.isNull());
    std::map<QString, SheetReport> own = {
        {processing::LuminancePageKey,
         [&luminance](const Protocol &) { return luminance.ReportSection(); }},
        {ChromaticityPageKey,
         [&diagram](const Protocol &p) { return ChromaticitySection(p, diagram); }}};
    own.merge(f::SheetReports());
    const QString pdf = reportPath(QStringLiteral("протокол.pdf"));
    // Dates and numbers in Russian under the C locale too.
    QLocale::setDefault(QLocale::c());
    WriteReport(pdf, ProtocolDocument(book.Current(), titles, own));
    const QString text = PdfText(pdf);
    for (const QString &dated :
         {QStringLiteral("Дата и время работы: "), QStringLiteral("Отчёт составлен: ")}) {
        const QRegularExpression russian(
            dated + QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d\\n"));
        QVERIFY2(text.contains(russian),
                 qPrintable(dated + QStringLiteral(" not Russian in:\n") + text));
    }
    const QString lines[] = {
        // The header.
        QStringLiteral("Протокол лабораторной работы"),
        QStringLiteral("Исследование свойств изображений и сигналов цветного ТВ"),
        QStringLiteral("Студент: Петрова А. С."), QStringLiteral("Группа: РТ-31"),
        QStringLiteral("Программа: chromabench, версия 1.4.0"),
        QStringLiteral("ТВ: HDMI-1, 800 × 600 пикселей, 50 Гц"),
        QStringLiteral("Монитор: DP-1, 1024 × 768 пикселей, 60 Гц"),
        // Every sheet, with its results against what is expected.
        QStringLiteral("Сигнал яркости"), QStringLiteral("Коэффициенты яркости по 12 цветам"),
        QStringLiteral("cR = 0.2990 (стандарт 0.299, разница 0.0000), ошибка 0.0 %"),
        QStringLiteral("EC расч., В"), QStringLiteral("Цветовой график"),
        QStringLiteral("Xc расч."), QStringLiteral("0,321"), QStringLiteral("0,311"),
        QStringLiteral("Длина волны"), QStringLiteral("Чистота"),
        QStringLiteral("C (x = 0.3101, y = 0.3162)"),
        QStringLiteral("Записанные цвета на цветовом графике"), QStringLiteral("Передача движения"),
        QStringLiteral("частота, начиная с которой смена кадров незаметна"),
        QStringLiteral("12,5 Гц"), QStringLiteral("средняя оценка достигает 4,5"),
        QStringLiteral("Мерцания 50 Гц"),
        QStringLiteral("Порог заметности мерцаний, центральное зрение"),
        // A run stopped after four trials is listed, and counted in no threshold.
        QStringLiteral("Серия 1: центральное зрение, начало сверху, проб: 4, поворотов: 3"),
        QStringLiteral("не завершена"), QStringLiteral("не найден (серий: 0"),
        QStringLiteral("завершённые по правилу (8"), QStringLiteral("Мерцания 25 Гц"),
        QStringLiteral("Мерцания на ТВ видны: высота полос × интенсивность серых полос"),
        QStringLiteral("Испытательная таблица"), QStringLiteral("на таблице 650, разница -200"),
        QStringLiteral("Градации яркости"), QStringLiteral("Полоса частот"),
        QStringLiteral("граница заметности искажений"), QStringLiteral("2,5 МГц (195 ТВ-строк)"),
        QStringLiteral("средняя оценка ещё не ниже 4"), QStringLiteral("Вертикальные полосы"),
        QStringLiteral("Строка"),
        // The teacher's field.
        QStringLiteral("Оценка преподавателя:"), QStringLiteral("Подпись преподавателя:")};
    for (const QString &line : lines)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + text));
    QCOMPARE(EmptyPages(text), QString());
    // Each colour's wavelength, then its purity: red's on the locus, the grey without a hue,
    // magenta's complementary.
    for (const auto &[wavelength, purity] :
         {std::pair(QStringLiteral("611 нм"), QStringLiteral("1.00")),
          std::pair(QStringLiteral("нет (белый)"), QStringLiteral("0.00")),
          std::pair(QStringLiteral("535 нм (доп.)"), QStringLiteral("0.63"))})
        QVERIFY2(text.contains(QRegularExpression(QRegularExpression::escape(wavelength) +
                                                  QStringLiteral("\\s+") +
                                                  QRegularExpression::escape(purity))),
                 qPrintable(wavelength));
    // The chromaticity sheet's points come from one sum: no column of their difference.
    QVERIFY(!text.contains(QStringLiteral("Ошибка Xc")));
    // The last page is the teacher's, after every sheet.
    QVERIFY(text.indexOf(QStringLiteral("Оценка преподавателя:")) >
            text.indexOf(QStringLiteral("Вертикальные полосы")));
}

void tst_ProtocolReport::everyRecordOfALongSheet_data()
{
    QTest::addColumn<int>("records");
    QTest::newRow("12") << 12;
    QTest::newRow("61") << 61;
    QTest::newRow("500") << 500;
}

// A sheet of many records and many columns: every record comes out, with every column (the
// columns over the width in a part of their own), on pages none of which is empty.
void tst_ProtocolReport::everyRecordOfALongSheet()
{
    QFETCH(int, records);
    QTemporaryDir dir;
    Workbook book(LabHeader(), dir.path());
    for (int i = 1; i <= records; ++i)
        book.Add(f::BarsPage,
                 {{f::Picture, QStringLiteral("Кадр-%1").arg(i), {}}, {f::ScopeRow, 288, {}}},
                 {{QStringLiteral("t1"), 10.5, QStringLiteral("мкс")},
                  {QStringLiteral("t2"), 52.25, QStringLiteral("мкс")},
                  {QStringLiteral("Δt"), 41.75, QStringLiteral("мкс")},
                  {QStringLiteral("U1"), 0.125, QStringLiteral("В")},
                  {QStringLiteral("U2"), 0.625, QStringLiteral("В")},
                  {QStringLiteral("ΔU"), 0.5, QStringLiteral("В")},
                  {QStringLiteral("Uмин"), 0.0625, QStringLiteral("В")},
                  {QStringLiteral("Uмакс"), 0.6875, QStringLiteral("В")},
                  {QStringLiteral("Uср"), 0.375, QStringLiteral("В")},
                  {QStringLiteral("Примечание"),
                   QStringLiteral("полосы видны чётко, переходы без выбросов, запись %1").arg(i),
                   {}}});
    const QString pdf = reportPath(QStringLiteral("записей %1.pdf").arg(records));
    WriteReport(pdf, ProtocolDocument(book.Current(), {}, {}));
    const QString text = PdfText(pdf);
    QStringList missing;
    for (int i = 1; i <= records; ++i)
        for (const QString &cell :
             {QStringLiteral("Кадр-%1").arg(i), QStringLiteral("без выбросов, запись %1").arg(i)})
            if (!text.contains(cell + QLatin1Char('\n')))
                missing << cell;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.mid(0, 10).join(u';')));
    for (const QString &column : {QStringLiteral("Uср, В"), QStringLiteral("Примечание")})
        QVERIFY2(text.contains(column), qPrintable(column));
    QCOMPARE(EmptyPages(text), QString());
    QVERIFY(text.contains(QStringLiteral("Оценка преподавателя:")));
}

// "Отчёт (PDF)…" in the protocol window: the report of the book, with the name typed and not
// yet entered, and the file named in the window's status line.
void tst_ProtocolReport::reportButton()
{
    QTemporaryDir dir;
    SessionHeader header = LabHeader();
    header.student.clear();
    Workbook book(header, dir.path());
    book.Add(f::GradationsPage,
             {{f::Picture, QStringLiteral("Градации.bmp"), {}}, {f::HeldSteps, 10, {}}},
             {{f::GreySteps, 9, {}}});
    TProtocolWindow window(&book, nullptr);
    window.SetPageTitle(f::GradationsPage, QStringLiteral("Градации яркости"));
    window.SetSheetReport(f::GradationsPage, f::SheetReports().at(f::GradationsPage));
    window.Student->setText(QStringLiteral("Сидоров В. В."));
    const QString pdf = files.filePath(QStringLiteral("из окна"));
    QList<FileQuestion> asked;
    window.AskFileName = [&](const FileQuestion &q) {
        asked << q;
        return pdf;
    };
    errors.clear();
    QTest::mouseClick(window.ReportButton, Qt::LeftButton);
    QCOMPARE(errors, QStringList());
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked[0].save);
    QCOMPARE(asked[0].filter, QStringLiteral("Документ PDF (*.pdf)"));
    // The file is suggested under the name typed.
    QCOMPARE(QFileInfo(asked[0].suggestedName).fileName(), QStringLiteral("Сидоров В. В.pdf"));
    const QString text = PdfText(pdf + QStringLiteral(".pdf"));
    for (const QString &line :
         {QStringLiteral("Студент: Сидоров В. В."), QStringLiteral("Градации яркости"),
          QStringLiteral("Различимых градаций"), QStringLiteral("Оценка преподавателя:")})
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + text));
    QVERIFY2(window.Status->text().startsWith(QStringLiteral("Сохранено: ")),
             qPrintable(window.Status->text()));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tst_ProtocolReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_protocolreport.moc"
