// The navigation bar on a scaled desktop (QT_SCALE_FACTOR, as on a screen at
// 125, 150 or 200 %): its picture is made in the screen's device pixels, so
// captions and frames are as sharp as the screen allows, while the mouse is
// still tested on the bar's own rectangles.

#include "Application.h"
#include "Gx_outlook.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// Aligned 2 x 2 blocks of a picture whose four pixels are not all alike:
// detail finer than one pixel of the bar's coordinates at 200 %. A picture
// made at 1 x and spread over the screen has none.
int finerBlocks(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                image.pixel(x + 1, y + 1) != p)
                ++count;
        }
    }
    return count;
}

} // namespace

class tst_OutlookScaled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    void pictureInDevicePixels_data();
    void pictureInDevicePixels();
};

void tst_OutlookScaled::pictureInDevicePixels_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("device");
    // The bar is 200 x 300 in its own coordinates.
    QTest::newRow("100 %") << 1.0 << QSize(200, 300);
    QTest::newRow("125 %") << 1.25 << QSize(250, 375);
    QTest::newRow("150 %") << 1.5 << QSize(300, 450);
    QTest::newRow("200 %") << 2.0 << QSize(400, 600);
}

void tst_OutlookScaled::pictureInDevicePixels()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, device);
    // One process runs at one scale: the rows of the other scales are theirs.
    auto bar = std::make_unique<TFEGXOutlookBar>();
    if (!qFuzzyCompare(bar->devicePixelRatioF(), ratio))
        QSKIP("another scale");
    bar->SetSmoothScrolling(false);
    bar->SetColor(clAppWorkSpace);
    for (const char *caption : {"Теоретическое введение", "Передача движения", "Заметность"})
        bar->Add()->SetCaption(QString::fromUtf8(caption));
    bar->GetIcons(0)->Add()->SetCaption(QStringLiteral("Принцип развертки ТВ-сигнала"));
    bar->resize(200, 300);
    bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
    bar->repaint();

    const QImage &buffer = bar->Buffer().Image();
    QCOMPARE(buffer.size(), device);
    QCOMPARE(buffer.devicePixelRatio(), ratio);
    // The screen gets the buffer one pixel to one pixel.
    const QImage shown = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), device);
    QCOMPARE(shown, buffer.convertToFormat(QImage::Format_RGB32));
    if (ratio == 2.0) {
        // The captions drawn at the screen's resolution.
        const TRect header = bar->GetIcons(1)->HeaderRect();
        const QRect caption(2 * header.Left + 80, 2 * header.Top + 4, 2 * header.Width() - 90,
                            2 * header.Height() - 8);
        QVERIFY2(finerBlocks(shown, caption) > 20,
                 qPrintable(QString::number(finerBlocks(shown, caption))));
    }

    // The mouse on the bar's own rectangles: section 2's button opens it.
    const TRect third = bar->GetIcons(2)->HeaderRect();
    QTest::mouseClick(bar.get(), Qt::LeftButton, Qt::NoModifier,
                      QPoint((third.Left + third.Right) / 2, (third.Top + third.Bottom) / 2));
    QCOMPARE(bar->SelectedButton(), 2);
    // The slide, too, moves the device picture: after it the bar shows the
    // open section at the screen's resolution again.
    bar->repaint();
    QCOMPARE(bar->Buffer().Image().size(), device);
}

QTEST_MAIN(tst_OutlookScaled)
#include "tst_outlookscaled.moc"
