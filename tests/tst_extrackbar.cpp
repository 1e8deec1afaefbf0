#include "Application.h"
#include "Extrackbar.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleFactory>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// A slider as the lab programs set one up: size, range, label font, interval.
std::unique_ptr<TExTrackBar> programBar(QSize size, int min, int max, int interval, int frequency)
{
    auto bar = std::make_unique<TExTrackBar>();
    bar->resize(size);
    bar->SetMax(max);
    bar->SetMin(min);
    bar->Font()->SetName(QStringLiteral("MS Serif"));
    bar->Font()->SetSize(7);
    if (interval != 0)
        bar->SetLabelsInterval(interval);
    bar->SetFrequency(frequency);
    return bar;
}

int textWidth(const TExTrackBar &bar, const QString &text)
{
    return QFontMetrics(bar.Font()->ToQFont()).horizontalAdvance(text);
}

QStringList texts(const std::vector<TTrackLabel> &labels)
{
    QStringList out;
    for (const TTrackLabel &label : labels)
        out << label.Text;
    return out;
}

QStringList numbers(std::initializer_list<int> values)
{
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out;
}

// The strip under the ticks as the labels should leave it: the bar's own
// background with every label written where the placement puts it, the
// disabled ones embossed.
QImage expectedStrip(const TExTrackBar &bar, const QImage &grabbed, int top)
{
    QImage image(grabbed.size(), grabbed.format());
    image.fill(grabbed.pixel(grabbed.width() - 1, grabbed.height() - 1));
    QPainter p(&image);
    const QFont font = bar.Font()->ToQFont();
    const int ascent = QFontMetrics(font).ascent();
    p.setFont(font);
    for (const TTrackLabel &label : bar.LabelPlacement()) {
        if (bar.isEnabled()) {
            p.setPen(ToQColor(bar.Font()->Color()));
            p.drawText(label.X, label.Y + ascent, label.Text);
        } else {
            p.setPen(ToQColor(clBtnHighlight));
            p.drawText(label.X + 1, label.Y + 1 + ascent, label.Text);
            p.setPen(ToQColor(clBtnShadow));
            p.drawText(label.X, label.Y + ascent, label.Text);
        }
    }
    p.end();
    return image.copy(0, top, image.width(), image.height() - top);
}

bool inkBelow(const QImage &image, int fromRow)
{
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    for (int y = fromRow; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}

} // namespace

class TestExTrackBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void labelText_data();
    void labelText();
    void defaults();
    void factorAndInterval();

    void programBars_data();
    void programBars();
    void endLabelsKeptInside();
    void layoutVertical();
    void layoutSkipsValuesWithoutTick();

    void paintWritesPlacedLabels();
    void disabledLabelsEmbossed();
    void otherTickStyleSwitchesLabelsOff_data();
    void otherTickStyleSwitchesLabelsOff();
    void labelsBackRestoreTicks();
    void selectionRangeShown();
};

void TestExTrackBar::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    InstallFontSubstitutes();
}

void TestExTrackBar::labelText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("label");

    QTest::newRow("plain") << 7 << QString() << 1 << int(foMul) << "7";
    QTest::newRow("3 x 10 with unit") << 3 << " Гц" << 10 << int(foMul) << "30 Гц";
    QTest::newRow("negative product") << -3 << QString() << 5 << int(foMul) << "-15";
    QTest::newRow("32-bit product wraps")
        << 70000 << QString() << 70000 << int(foMul) << "605032704";
    QTest::newRow("5 / 2 to even") << 5 << QString() << 2 << int(foDiv) << "2";
    QTest::newRow("7 / 2 to even") << 7 << QString() << 2 << int(foDiv) << "4";
    QTest::newRow("-5 / 2 to even") << -5 << QString() << 2 << int(foDiv) << "-2";
    QTest::newRow("-7 / 2 to even") << -7 << QString() << 2 << int(foDiv) << "-4";
    QTest::newRow("5 / -2 to even") << 5 << QString() << -2 << int(foDiv) << "-2";
    QTest::newRow("2 / 3 up") << 2 << QString() << 3 << int(foDiv) << "1";
    QTest::newRow("1 / 3 down") << 1 << QString() << 3 << int(foDiv) << "0";
    QTest::newRow("256 / 64 with text") << 256 << "%" << 64 << int(foDiv) << "4%";
}

void TestExTrackBar::labelText()
{
    QFETCH(int, value);
    QFETCH(int, factor);
    QFETCH(int, operation);
    QFETCH(QString, text);
    QTEST(TrackLabelText(value, factor, TLabelsFactorOperation(operation), text), "label");
}

void TestExTrackBar::defaults()
{
    TExTrackBar bar;
    QVERIFY(bar.Labels());
    QVERIFY(bar.LabelsFirstLast());
    QCOMPARE(bar.LabelsLeftTop(), 30);
    QCOMPARE(bar.LabelsText(), QString());
    QCOMPARE(bar.LabelsFactor(), 1);
    QCOMPARE(bar.LabelsFactorOperation(), foMul);
    // The page size the bar was built with.
    QCOMPARE(bar.LabelsInterval(), 2);
    QVERIFY(!bar.SelEnable());
    QCOMPARE(bar.Color(), clWindow);
    QVERIFY(bar.ParentColor());
    QVERIFY(bar.ParentFont());
    // The 0..10 bar left at its defaults labels 2, 4, 6, 8 and both ends.
    QCOMPARE(texts(bar.LabelPlacement()), numbers({2, 4, 6, 8, 0, 10}));
}

void TestExTrackBar::factorAndInterval()
{
    TExTrackBar bar;
    bar.SetLabelsFactor(10);
    bar.SetLabelsFactor(0);
    QCOMPARE(bar.LabelsFactor(), 10);
    bar.SetLabelsFactor(-2);
    QCOMPARE(bar.LabelsFactor(), -2);

    bar.SetLabelsInterval(0);
    QCOMPARE(bar.LabelsInterval(), 1);
    bar.SetLabelsInterval(5);
    bar.SetLabelsInterval(-3);
    QCOMPARE(bar.LabelsInterval(), 1);

    // The bar's own labels follow: 3 x 10 followed by the text.
    bar.SetLabelsFactor(10);
    bar.SetLabelsText(QStringLiteral(" мс"));
    bar.SetMax(4);
    QCOMPARE(texts(bar.LabelPlacement()),
             QStringList({"10 мс", "20 мс", "30 мс", "0 мс", "40 мс"}));
    bar.SetLabelsFactor(2);
    bar.SetLabelsFactorOperation(foDiv);
    bar.SetLabelsText(QString());
    bar.SetMax(7);
    QCOMPARE(texts(bar.LabelPlacement()), numbers({0, 1, 2, 2, 2, 3, 0, 4}));
}

void TestExTrackBar::programBars_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QStringList>("inner");
    QTest::addColumn<QList<int>>("tickIndexes");

    QStringList redraw;
    QList<int> redrawTicks;
    for (int v = 2; v <= 24; ++v) {
        redraw << QString::number(v);
        redrawTicks << v - 2;
    }
    QStringList grey;
    QList<int> greyTicks;
    for (int v = 15; v <= 240; v += 15) {
        grey << QString::number(v);
        greyTicks << v - 1;
    }

    QTest::newRow("redraw 1..25 every 1")
        << QSize(500, 39) << 1 << 25 << 1 << 1 << redraw << redrawTicks;
    // Interval left at its default, 2.
    QTest::newRow("speed 1..3") << QSize(500, 39) << 1 << 3 << 0 << 1 << numbers({2})
                                << QList<int>{0};
    QTest::newRow("stripes 1..10")
        << QSize(500, 39) << 1 << 10 << 0 << 1 << numbers({2, 4, 6, 8}) << QList<int>{0, 2, 4, 6};
    QTest::newRow("grey 0..255 every 15")
        << QSize(725, 39) << 0 << 255 << 15 << 1 << grey << greyTicks;
    QTest::newRow("colour 0..255 on 750x49")
        << QSize(750, 49) << 0 << 255 << 15 << 1 << grey << greyTicks;
    // Under the 16th, 32nd and 48th tick.
    QTest::newRow("brightness 0..256 by 4 every 64")
        << QSize(350, 40) << 0 << 256 << 64 << 4 << numbers({64, 128, 192})
        << QList<int>{15, 31, 47};
    QTest::newRow("Max = Min + 1")
        << QSize(500, 39) << 4 << 5 << 1 << 1 << QStringList() << QList<int>();
}

void TestExTrackBar::programBars()
{
    QFETCH(QSize, size);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, interval);
    QFETCH(int, frequency);
    QFETCH(QStringList, inner);
    QFETCH(QList<int>, tickIndexes);

    const auto bar = programBar(size, min, max, interval, frequency);
    const std::vector<TTrackLabel> labels = bar->LabelPlacement();
    QCOMPARE(texts(labels), inner + numbers({min, max}));

    // Inner labels centred on the tick the slider itself reports.
    for (int i = 0; i < inner.size(); ++i) {
        const TTrackLabel &label = labels[std::size_t(i)];
        QCOMPARE(label.X, bar->TicPos(tickIndexes[i]) - textWidth(*bar, label.Text) / 2);
        QCOMPARE(label.Y, 30);
    }

    // The end labels under the thumb's centre at either end of the channel.
    const TRect channel = bar->ChannelRect();
    const int halfThumb = bar->ThumbRect().Width() / 2;
    const TTrackLabel &first = labels[labels.size() - 2];
    const TTrackLabel &last = labels.back();
    QCOMPARE(first.X, std::max(channel.Left + halfThumb - textWidth(*bar, first.Text) / 2, 1));
    // ... the last one ending one pixel inside the right edge where it would reach it.
    const int lastWidth = textWidth(*bar, last.Text);
    int lastX = channel.Right - halfThumb - lastWidth / 2;
    if (lastX + lastWidth >= size.width())
        lastX = size.width() - lastWidth - 1;
    QCOMPARE(last.X, lastX);
    QCOMPARE(first.Y, 30);
    QCOMPARE(last.Y, 30);

    // Readable: every label inside the control, below the ticks and clear of
    // its neighbours.
    std::vector<TTrackLabel> inOrder = labels;
    std::sort(inOrder.begin(), inOrder.end(),
              [](const TTrackLabel &a, const TTrackLabel &b) { return a.X < b.X; });
    for (std::size_t i = 0; i < inOrder.size(); ++i) {
        const int w = textWidth(*bar, inOrder[i].Text);
        QVERIFY(inOrder[i].X >= 1);
        QVERIFY(inOrder[i].X + w < size.width());
        if (i + 1 < inOrder.size())
            QVERIFY2(inOrder[i].X + w < inOrder[i + 1].X,
                     qPrintable(inOrder[i].Text + " runs into " + inOrder[i + 1].Text));
    }
    QVERIFY(bar->ThumbRect().Bottom <= 30);
}

void TestExTrackBar::endLabelsKeptInside()
{
    // Labels wider than a thumb: the first is stopped at x = 1, the last ends
    // one pixel inside the right edge.
    const auto bar = programBar(QSize(150, 45), 0, 10, 0, 1);
    bar->SetLabelsText(QStringLiteral(" кадров"));
    const std::vector<TTrackLabel> labels = bar->LabelPlacement();
    const TTrackLabel &first = labels[labels.size() - 2];
    const TTrackLabel &last = labels.back();
    QCOMPARE(first.Text, QStringLiteral("0 кадров"));
    QCOMPARE(first.X, 1);
    QCOMPARE(last.Text, QStringLiteral("10 кадров"));
    QCOMPARE(last.X, 150 - textWidth(*bar, last.Text) - 1);

    bar->SetLabelsFirstLast(false);
    QCOMPARE(texts(bar->LabelPlacement()),
             QStringList({"2 кадров", "4 кадров", "6 кадров", "8 кадров"}));
}

void TestExTrackBar::layoutVertical()
{
    // Axes exchanged: x is LabelsLeftTop, y centres the text height on the
    // tick; the channel comes as if the bar were horizontal.
    TTrackLabelsInput in;
    in.Min = 0;
    in.Max = 4;
    in.Interval = 2;
    in.LeftTop = 30;
    in.Vertical = true;
    in.Channel = Rect(0, 7, 100, 14);
    in.Thumb = Rect(3, 0, 18, 15);
    in.Width = 45;
    in.Height = 100;
    in.TickPos = [](int index) { return 7 + 20 * (index + 1); };
    in.TextWidth = [](const QString &s) { return 5 * int(s.size()); };
    in.TextHeight = [](const QString &) { return 10; };
    std::vector<TTrackLabel> expected = {{"2", 30, 42}, {"0", 30, 2}, {"4", 30, 88}};
    QCOMPARE(LayoutTrackLabels(in), expected);

    // A tall text: the first label is stopped at y = 1, the last moved to end
    // one pixel above the bottom edge.
    in.TextHeight = [](const QString &) { return 30; };
    expected = {{"2", 30, 32}, {"0", 30, 1}, {"4", 30, 69}};
    QCOMPARE(LayoutTrackLabels(in), expected);
}

void TestExTrackBar::layoutSkipsValuesWithoutTick()
{
    // Labels are written under ticks: with a tick every 4 values, a label
    // every 6 only finds a tick at 12.
    TTrackLabelsInput in;
    in.Min = 0;
    in.Max = 16;
    in.Frequency = 4;
    in.Interval = 6;
    in.FirstLast = false;
    in.TickPos = [](int index) { return 100 + index; };
    in.TextWidth = [](const QString &) { return 0; };
    in.TextHeight = [](const QString &) { return 0; };
    const std::vector<TTrackLabel> expected = {{"12", 102, 30}};
    QCOMPARE(LayoutTrackLabels(in), expected);
}

void TestExTrackBar::paintWritesPlacedLabels()
{
    const auto bar = programBar(QSize(500, 39), 1, 25, 1, 1);
    bar->Font()->SetColor(clBlack);
    const QImage image = bar->grab().toImage();
    const QImage strip = image.copy(0, 30, image.width(), image.height() - 30);
    QCOMPARE(strip, expectedStrip(*bar, image, 30));
    QVERIFY(inkBelow(image, 30));
}

void TestExTrackBar::disabledLabelsEmbossed()
{
    // Colours that cannot be mistaken for anything else the style draws.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Light, QColor(255, 255, 0));
    palette.setColor(QPalette::Mid, QColor(0, 0, 160));
    QApplication::setPalette(palette);

    const auto bar = programBar(QSize(500, 39), 1, 10, 0, 1);
    bar->setEnabled(false);
    const QImage image = bar->grab().toImage();
    const QImage expected = expectedStrip(*bar, image, 30);
    QApplication::setPalette(saved);

    // Every label twice: the highlight copy one pixel down and right, the
    // shadow copy at the label's place on top of it.
    const QImage strip = image.copy(0, 30, image.width(), image.height() - 30);
    QCOMPARE(strip, expected);
    QVERIFY(inkBelow(image, 30));
}

void TestExTrackBar::otherTickStyleSwitchesLabelsOff_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("none") << int(tsNone);
    QTest::newRow("manual") << int(tsManual);
}

void TestExTrackBar::otherTickStyleSwitchesLabelsOff()
{
    QFETCH(int, style);
    const auto bar = programBar(QSize(500, 39), 1, 25, 1, 1);
    QVERIFY(inkBelow(bar->grab().toImage(), 30));

    bar->SetTickStyle(TTickStyle(style));
    QVERIFY(bar->Labels());
    // The next paint writes nothing and leaves the labels off.
    QVERIFY(!inkBelow(bar->grab().toImage(), 30));
    QVERIFY(!bar->Labels());
    QVERIFY(!inkBelow(bar->grab().toImage(), 30));

    // Back on: automatic ticks again, and the labels with them.
    bar->SetLabels(true);
    QCOMPARE(bar->TickStyle(), tsAuto);
    QVERIFY(inkBelow(bar->grab().toImage(), 30));
}

void TestExTrackBar::labelsBackRestoreTicks()
{
    TExTrackBar bar;
    bar.SetTickMarks(tmTopLeft);
    QVERIFY(bar.Labels());
    // Only switching the labels on moves the ticks.
    bar.SetLabels(true);
    QCOMPARE(bar.TickMarks(), tmTopLeft);
    bar.SetLabels(false);
    bar.SetLabels(true);
    QCOMPARE(bar.TickMarks(), tmBottomRight);

    bar.SetTickMarks(tmBoth);
    bar.SetLabels(false);
    bar.SetLabels(true);
    QCOMPARE(bar.TickMarks(), tmBoth);
}

void TestExTrackBar::selectionRangeShown()
{
    const auto bar = programBar(QSize(500, 39), 0, 10, 0, 1);
    bar->SetSelStart(2);
    bar->SetSelEnd(6);
    const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
    const TRect channel = bar->ChannelRect();
    const int y = (channel.Top + channel.Bottom) / 2;
    const int inside = (bar->TicPos(1) + bar->TicPos(3)) / 2;
    const int outside = (bar->TicPos(6) + bar->TicPos(7)) / 2;

    // The thumb stands at Min, so the selection is the only highlight on the channel.
    QVERIFY(bar->grab().toImage().pixel(inside, y) != highlight);
    bar->SetSelEnable(true);
    QVERIFY(bar->SelEnable());
    const QImage shown = bar->grab().toImage();
    QCOMPARE(shown.pixel(inside, y), highlight);
    QVERIFY(shown.pixel(outside, y) != highlight);
}

QTEST_MAIN(TestExTrackBar)
#include "tst_extrackbar.moc"
