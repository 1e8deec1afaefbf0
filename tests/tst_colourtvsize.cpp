// The colour lab's TV pictures when the TV window takes another size while a
// page is open (another TV plugged in, another mode of it, the window resized):
// the open page draws its picture again for the TV's new size, through the
// dispatcher, and the pictures cover the TV whole.
#include "Application.h"
#include "ColourLab.h"
#include "DevicePixels.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "StandInModes.h"
#include "System.h"
#include "TvModeSwitch.h"
#include "TvScreenChoice.h"
#include "TwoScreens.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"
#include "Workbook.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

TColor tvPixel(TImage *image, int x, int y) { return image->Picture().Canvas()->Pixel(x, y); }

// The first column of row y of the picture, within [from, to), that is not `colour`; -1
// when all are.
int firstOtherColumn(TImage *image, int y, int from, int to, TColor colour)
{
    for (int x = from; x < to; ++x)
        if (tvPixel(image, x, y) != colour)
            return x;
    return -1;
}

} // namespace

class tst_ColourTvSize : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void barsCoverTheTv_data();
    void barsCoverTheTv();
    void luminanceStripesCoverTheTv();
    void chromaticityStripesKeepTheColour();
    void rateOfTheTvsOutput();

private:
    void clickSection(int section);
    // Gives the TV window another client size in device pixels, as the window
    // system does, and waits until the page has drawn for it.
    void resizeTv(QSize size, TImage *picture);

    std::optional<ColourLab> lab;
    QStringList errors;
};

void tst_ColourTvSize::init()
{
    errors.clear();
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
    lab.emplace();
    QVERIFY(lab->start());
}

void tst_ColourTvSize::cleanup() { lab.reset(); }

void tst_ColourTvSize::clickSection(int section)
{
    Form1->OutLookBar->UpdateLayout();
    const TRect r = Form1->OutLookBar->GetIcons(section)->HeaderRect();
    QTest::mouseClick(Form1->OutLookBar, Qt::LeftButton, Qt::NoModifier,
                      QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
}

void tst_ColourTvSize::resizeTv(QSize size, TImage *picture)
{
    // Over a TV screen the window keeps to the screen's size: the picture in
    // its window on the monitor instead, resized by the user to the size.
    Form_Tv->SetChosenScreen(TvInWindowChoice());
    SetDeviceGeometry(Form_Tv, QRect(DeviceGeometry(Form_Tv).topLeft(), size));
    QTRY_COMPARE(Form_Tv->TvDeviceSize(), size);
    QTRY_COMPARE(QSize(picture->Picture().Width(), picture->Picture().Height()), size);
}

void tst_ColourTvSize::barsCoverTheTv_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QSize>("tv");
    // The left edges of the eight bars and the right edge of the last.
    QTest::addColumn<QList<int>>("edges");
    QTest::newRow("screen structure, PAL 720 x 576")
        << 1 << QSize(720, 576) << QList<int>{0, 90, 180, 270, 360, 450, 540, 630, 720};
    QTest::newRow("screen structure, 1920 x 1080")
        << 1 << QSize(1920, 1080) << QList<int>{0, 240, 480, 720, 960, 1200, 1440, 1680, 1920};
    QTest::newRow("PAL signal, 1920 x 1080")
        << 2 << QSize(1920, 1080) << QList<int>{0, 240, 480, 720, 960, 1200, 1440, 1680, 1920};
    // 1366 = 8 * 170 + 6: the bars differ by one column at most.
    QTest::newRow("PAL signal, 1366 x 768")
        << 2 << QSize(1366, 768) << QList<int>{0, 170, 341, 512, 683, 853, 1024, 1195, 1366};
}

void tst_ColourTvSize::barsCoverTheTv()
{
    QFETCH(int, section);
    QFETCH(QSize, tv);
    QFETCH(QList<int>, edges);
    clickSection(section);
    TImage *picture = section == 1 ? Form_Tv->Image_Exp1 : Form_Tv->Image_Exp2;
    resizeTv(tv, picture);
    const TColor colours[8] = {
        RGBColor(255, 255, 255), RGBColor(255, 255, 0), RGBColor(0, 255, 255), RGBColor(0, 255, 0),
        RGBColor(255, 0, 255),   RGBColor(255, 0, 0),   RGBColor(0, 0, 255),   RGBColor(0, 0, 0)};
    for (const int y : {0, tv.height() / 2, tv.height() - 1}) {
        for (int j = 0; j < 8; ++j) {
            const int other = firstOtherColumn(picture, y, edges[j], edges[j + 1], colours[j]);
            if (other >= 0)
                QFAIL(qPrintable(QStringLiteral("bar %1, row %2: column %3 is %4")
                                     .arg(j)
                                     .arg(y)
                                     .arg(other)
                                     .arg(tvPixel(picture, other, y), 6, 16)));
        }
    }
    // The monitor mirrors the same bars at the same columns, as far as its
    // page's picture reaches; right of the TV's last column, the window's colour.
    TImage *main = section == 1 ? Form1->Image_Exp1Draw : Form1->Image_Exp2Draw;
    const int mainWidth = main->Picture().Width();
    const int rows = std::min(main->Picture().Height(), tv.height());
    for (const int y : {0, rows - 1}) {
        for (int j = 0; j < 8 && edges[j] < mainWidth; ++j) {
            const int other =
                firstOtherColumn(main, y, edges[j], std::min(edges[j + 1], mainWidth), colours[j]);
            if (other >= 0)
                QFAIL(qPrintable(QStringLiteral("monitor, bar %1, row %2: column %3 is %4")
                                     .arg(j)
                                     .arg(y)
                                     .arg(other)
                                     .arg(tvPixel(main, other, y), 6, 16)));
        }
        if (mainWidth > tv.width())
            QCOMPARE(firstOtherColumn(main, y, tv.width(), mainWidth, ColorToRGB(clBtnFace)), -1);
    }
    // Back to the size the page was first drawn for.
    resizeTv(QSize(800, 600), picture);
    QCOMPARE(tvPixel(picture, 99, 599), colours[0]);
    QCOMPARE(tvPixel(picture, 100, 599), colours[1]);
    QCOMPARE(tvPixel(picture, 799, 0), colours[7]);
    QCOMPARE(errors, QStringList());
}

void tst_ColourTvSize::luminanceStripesCoverTheTv()
{
    clickSection(3);
    Form1->TrackBar_Exp4R->SetPosition(200);
    TImage *picture = Form_Tv->Image_Exp5;
    resizeTv(QSize(1920, 1080), picture);
    // White over the first quarter, the colour over the middle half, black to the right.
    for (const int y : {0, 1079}) {
        QCOMPARE(firstOtherColumn(picture, y, 0, 480, clWhite), -1);
        QCOMPARE(firstOtherColumn(picture, y, 480, 1440, RGBColor(200, 0, 0)), -1);
        QCOMPARE(firstOtherColumn(picture, y, 1440, 1920, clBlack), -1);
    }
    // The monitor's picture is the TV's, shown stretched into the page.
    TImage *main = Form1->Image_Exp4Draw;
    QCOMPARE(QSize(main->Picture().Width(), main->Picture().Height()), QSize(1920, 1080));
    for (const int y : {0, 1079}) {
        QCOMPARE(firstOtherColumn(main, y, 0, 480, clWhite), -1);
        QCOMPARE(firstOtherColumn(main, y, 480, 1440, RGBColor(200, 0, 0)), -1);
        QCOMPARE(firstOtherColumn(main, y, 1440, 1920, clBlack), -1);
    }
    QCOMPARE(errors, QStringList());
}

void tst_ColourTvSize::chromaticityStripesKeepTheColour()
{
    clickSection(4);
    TImage *picture = Form_Tv->Image_Exp4;
    const TColor colour =
        RGBColor(Form1->TrackBar_Exp3R->Position(), Form1->TrackBar_Exp3G->Position(),
                 Form1->TrackBar_Exp3B->Position());
    resizeTv(QSize(720, 576), picture);
    // A new size is no new colour: the student's colour is drawn again.
    QCOMPARE(RGBColor(Form1->TrackBar_Exp3R->Position(), Form1->TrackBar_Exp3G->Position(),
                      Form1->TrackBar_Exp3B->Position()),
             colour);
    for (const int y : {0, 575}) {
        QCOMPARE(firstOtherColumn(picture, y, 0, 180, clWhite), -1);
        QCOMPARE(firstOtherColumn(picture, y, 180, 540, colour), -1);
        QCOMPARE(firstOtherColumn(picture, y, 540, 720, clBlack), -1);
    }
    QCOMPARE(errors, QStringList());
}

void tst_ColourTvSize::rateOfTheTvsOutput()
{
    // The colour lab offers no switch, but a TV set to 50 Hz outside it (its menu, a
    // tool) runs a mode the toolkit's screen may not know of: the line under the pages
    // and the protocol's header say the rate of the mode the TV's output runs.
    if (Form_Tv->InWindow())
        QSKIP("the main window reaches the TV's screen at this scale");
    QCOMPARE(Form_Tv->TvScreen()->name(), QStringLiteral("RIGHT"));
    const DisplayMode pal{3, 1920, 1080, 50.0, 0x5};
    Form_Tv->SetOutputs(std::make_unique<TvModeSwitch>(
        std::make_unique<StandInModes>(QStringLiteral("RIGHT"), OutputModes{{pal}, pal})));
    const auto *line = Form1->findChild<TTvScreenChoice *>();
    QVERIFY(line);
    const QString named = line->List()->currentText();
    QVERIFY2(named.startsWith(QLatin1String("RIGHT, ")) &&
                 named.endsWith(QStringLiteral(", 50 Гц")),
             qPrintable(named));
    auto *book = Form1->findChild<workbook::Workbook *>();
    QVERIFY(book && book->DescribeEquipment);
    workbook::SessionHeader header;
    book->DescribeEquipment(header);
    QCOMPARE(header.tv.name, QStringLiteral("RIGHT"));
    QCOMPARE(header.tv.refreshHz, 50.0);
    QCOMPARE(header.monitor.name, QStringLiteral("LEFT"));
    QCOMPARE(header.monitor.refreshHz, 60.0);
    QCOMPARE(errors, QStringList());
}

int main(int argc, char *argv[])
{
    // A TV screen large enough for every size the window takes here.
    if (!UseTwoOffscreenScreens(QStringLiteral("tvlab-colour-tv-size"), QSize(1280, 1024),
                                QSize(1920, 1080)))
        return 1;
    QApplication app(argc, argv);
    tst_ColourTvSize test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_colourtvsize.moc"
