// The slide between sections: its steps, the strips it moves, the areas it
// paints on the way, the pacing of the steps, and when it does not run.

#include "Application.h"
#include "GxOutlookSlide.h"
#include "Gx_outlook.h"
#include "System.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

const TColor Fill = RGBColor(10, 120, 200);

QImage Rgb(const QImage &image) { return image.convertToFormat(QImage::Format_RGB32); }

QRect Q(const TRect &r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// Records the picture the window shows at every pause between two steps.
class SlideRecorder : public TFEGXOutlookBar
{
public:
    std::vector<QImage> steps;
    QImage buffer;
    // The window itself, grabbed at this step (1-based), 0 for none.
    int grabAt = 0;
    QImage grabbed;

protected:
    void SlideWait() override
    {
        steps.push_back(Rgb(SlidePicture().Image()));
        if (steps.size() == 1)
            buffer = Rgb(Buffer().Image());
        if (int(steps.size()) == grabAt)
            grabbed = Rgb(grab().toImage());
    }
};

// A bar that draws its own background in the item area.
class GreenBackground : public SlideRecorder
{
public:
    static constexpr QRgb Green = 0xFF00C000;

protected:
    bool PaintBackground(TCanvas &canvas, const TRect &rect) override
    {
        canvas.Brush.Color = RGBColor(0, 0xC0, 0);
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(rect);
        return true;
    }
};

// Sections of two items each; the item area of an open section is 300
// pixels high once the bar is sized by SizeForArea.
void FillSections(TGXCustomOutlookBar &bar, int sections)
{
    bar.SetColor(Fill);
    for (int s = 0; s < sections; ++s) {
        TGXOutlookItems *section = bar.Add();
        section->SetCaption(QStringLiteral("Section %1").arg(s));
        for (int i = 0; i < 2; ++i)
            section->Add()->SetCaption(QStringLiteral("Item %1.%2").arg(s).arg(i));
    }
}

} // namespace

class TestOutlookSlide : public QObject
{
    Q_OBJECT

    // Shows the bar with an item area of exactly 300 pixels.
    static void ShowWithArea300(TGXCustomOutlookBar &bar)
    {
        bar.resize(120, 400);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.repaint();
        const int buttons = bar.GetCount() * bar.ButtonHeight();
        bar.resize(120, 2 + buttons + 300);
        bar.repaint();
        QCOMPARE(bar.SliderRect().Height(), 300);
    }

private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    void waitTicks_data()
    {
        QTest::addColumn<quint32>("start");
        QTest::addColumn<int>("delay");
        QTest::addColumn<quint32>("last");
        QTest::newRow("delay 1 waits for a growth of 2") << 100u << 1 << 102u;
        QTest::newRow("delay 0 waits for the next tick") << 100u << 0 << 101u;
        QTest::newRow("delay 5") << 7u << 5 << 13u;
        QTest::newRow("across the counter's wrap") << 0xFFFFFFFFu << 1 << 1u;
    }
    void waitTicks()
    {
        QFETCH(quint32, start);
        QFETCH(int, delay);
        QFETCH(quint32, last);
        // Each poll sees the counter one tick on, after a first repeated read.
        std::uint32_t now = start;
        int calls = 0;
        std::uint32_t seen = 0;
        WaitTicks(delay, [&] {
            seen = calls++ < 2 ? start : ++now;
            return seen;
        });
        QCOMPARE(seen, last);
    }

    void steps_data()
    {
        QTest::addColumn<int>("sections");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("down to the next section") << 3 << 0 << 1;
        QTest::newRow("down past a section") << 3 << 0 << 2;
        QTest::newRow("up to the previous section") << 3 << 1 << 0;
        QTest::newRow("up past a section") << 3 << 2 << 0;
        QTest::newRow("up past two sections") << 4 << 3 << 0;
        QTest::newRow("up past a section, one below") << 4 << 2 << 0;
    }
    void steps()
    {
        QFETCH(int, sections);
        QFETCH(int, from);
        QFETCH(int, to);
        SlideRecorder bar;
        FillSections(bar, sections);
        bar.SetSmoothScrolling(false);
        bar.SetSelectedButton(from);
        bar.SetSmoothScrolling(true);
        bar.SetScrollDelay(0);
        ShowWithArea300(bar);

        const TRect slider = bar.SliderRect();
        const TRect target = bar.GetIcons(to)->HeaderRect();
        const int next = bar.GetNextSection(to);
        const int width = bar.width();
        int changes = 0;
        bar.OnChange = [&](TObject *) { ++changes; };
        bar.grabAt = 10;
        bar.SetSelectedButton(to);

        // 300 pixels at 5 a step.
        QCOMPARE(int(bar.steps.size()), 60);
        QCOMPARE(changes, 1);
        QCOMPARE(bar.SelectedButton(), to);
        QVERIFY(bar.SlidePicture().Empty());
        // The window showed the slide's picture.
        QCOMPARE(bar.grabbed, bar.steps[9]);

        const QColor fill = ToQColor(Fill);
        for (int k = 1; k <= 60; ++k) {
            const QImage &shown = bar.steps[std::size_t(k - 1)];
            const QString at = QStringLiteral("step %1").arg(k);
            TRect moved, source, opening;
            if (to > from) {
                // The strip from the old item area down to the target's
                // button moves up 5 pixels a step.
                moved = Rect(slider.Left, slider.Top, slider.Right, target.Bottom - 5 * k);
                source = Rect(slider.Left, slider.Top + 5 * k, slider.Right, target.Bottom);
                const int bottom =
                    next >= 0 ? bar.GetIcons(next)->HeaderRect().Top - 1 : bar.ClientHeight();
                opening = Rect(slider.Left, target.Bottom - 5 * k, slider.Right, bottom);
            } else {
                // The strip below the target's button moves down, cut at the
                // bottom of the old item area.
                moved = Rect(slider.Left, target.Bottom + 1 + 5 * k, slider.Right, slider.Bottom);
                source = Rect(slider.Left, target.Bottom + 1, slider.Right, slider.Bottom - 5 * k);
                opening = Rect(slider.Left, target.Bottom + 1, slider.Right, target.Bottom + 5 * k);
            }
            QVERIFY2(shown.copy(Q(moved)) == bar.buffer.copy(Q(source)), qPrintable(at));
            // The opening area: a black top line over the control's whole
            // inner width and the bar's colour inside, no items.
            for (int x = 0; x < width - 1; ++x)
                QVERIFY2(shown.pixelColor(x, opening.Top) == Qt::black, qPrintable(at));
            for (int y = opening.Top + 1; y < opening.Bottom - 1; ++y)
                for (int x = 1; x < width - 1; ++x)
                    QVERIFY2(shown.pixelColor(x, y) == fill,
                             qPrintable(at + QStringLiteral(" (%1, %2)").arg(x).arg(y)));
        }

        // The single paint after the slide shows the open section as a bar
        // opened without sliding does.
        TFEGXOutlookBar plain;
        FillSections(plain, sections);
        plain.SetSmoothScrolling(false);
        plain.SetSelectedButton(to);
        plain.resize(bar.size());
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        const QImage opened = Rgb(plain.grab().toImage());
        QCOMPARE(Rgb(bar.grab().toImage()), opened);

        // The last step leaves every button where that paint draws it (below
        // its top line, which the moving strip does not carry): the slide
        // ends on the opened bar, with no jump.
        const QImage &last = bar.steps.back();
        for (int s = 0; s < sections; ++s) {
            TRect button = plain.GetIcons(s)->HeaderRect();
            ++button.Top;
            QVERIFY2(last.copy(Q(button)) == opened.copy(Q(button)),
                     qPrintable(QStringLiteral("button %1").arg(s)));
        }
    }

    void noSlide_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("smooth scrolling off") << QStringLiteral("off");
        QTest::newRow("hiding the open section") << QStringLiteral("hide");
        QTest::newRow("bar not shown") << QStringLiteral("hidden bar");
        QTest::newRow("target hidden") << QStringLiteral("hidden target");
        QTest::newRow("open section hidden") << QStringLiteral("hidden open section");
    }
    void noSlide()
    {
        QFETCH(QString, how);
        SlideRecorder bar;
        FillSections(bar, 3);
        bar.SetScrollDelay(0);
        if (how != QLatin1String("hidden bar"))
            ShowWithArea300(bar);
        if (how == QLatin1String("hidden open section")) {
            // Section 0 stays open though hidden when no other is visible.
            bar.GetIcons(1)->SetVisible(false);
            bar.GetIcons(2)->SetVisible(false);
            bar.GetIcons(0)->SetVisible(false);
            QCOMPARE(bar.SelectedButton(), 0);
            bar.GetIcons(1)->SetVisible(true);
            bar.repaint();
            QVERIFY(bar.SmoothScrolling());
        }
        int changes = 0;
        bar.OnChange = [&](TObject *) { ++changes; };
        if (how == QLatin1String("off")) {
            bar.SetSmoothScrolling(false);
            bar.SetSelectedButton(2);
            QCOMPARE(bar.SelectedButton(), 2);
        } else if (how == QLatin1String("hide")) {
            bar.GetIcons(0)->SetVisible(false);
            QCOMPARE(bar.SelectedButton(), 1);
            QVERIFY(bar.SmoothScrolling());
        } else if (how == QLatin1String("hidden target")) {
            bar.SetSmoothScrolling(false);
            bar.GetIcons(2)->SetVisible(false);
            bar.SetSmoothScrolling(true);
            bar.SetSelectedButton(2);
            QCOMPARE(bar.SelectedButton(), 2);
        } else if (how == QLatin1String("hidden open section")) {
            bar.SetSelectedButton(1);
            QCOMPARE(bar.SelectedButton(), 1);
        } else {
            bar.SetSelectedButton(2);
            QCOMPARE(bar.SelectedButton(), 2);
        }
        QCOMPARE(int(bar.steps.size()), 0);
        QCOMPARE(changes, 1);
    }

    // A derived bar's own background fills the opening item area at every
    // step of the slide, and the item area of the opened bar.
    void derivedBackground_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("down") << 0 << 2;
        QTest::newRow("up") << 2 << 0;
    }
    void derivedBackground()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        GreenBackground bar;
        FillSections(bar, 3);
        bar.SetSmoothScrolling(false);
        bar.SetSelectedButton(from);
        bar.SetSmoothScrolling(true);
        bar.SetScrollDelay(0);
        ShowWithArea300(bar);
        const int x = bar.width() / 2;
        const TRect target = bar.GetIcons(to)->HeaderRect();
        bar.SetSelectedButton(to);
        QCOMPARE(int(bar.steps.size()), 60);
        for (int k = 1; k <= 60; ++k) {
            // A point inside the area opened by the first step: 5 rows over
            // the bottom edge going down, under the target's button going up.
            const int y = to > from ? bar.ClientHeight() - 3 : target.Bottom + 3;
            QCOMPARE(bar.steps[std::size_t(k - 1)].pixel(x, y), GreenBackground::Green);
        }
        const QImage opened = Rgb(bar.grab().toImage());
        QCOMPARE(opened.pixel(bar.width() - 4, bar.SliderRect().Bottom - 3),
                 GreenBackground::Green);
    }

    // The real pause: with ScrollDelay 1 every step waits for the tick
    // counter to grow by 2 or more, so 60 steps span at least 120 ticks.
    void pacedByScrollDelay()
    {
        TFEGXOutlookBar bar;
        FillSections(bar, 3);
        bar.SetScrollDelay(1);
        ShowWithArea300(bar);
        const std::uint32_t before = GetTickCount();
        bar.SetSelectedButton(1);
        QVERIFY(std::uint32_t(GetTickCount() - before) >= 120);
        QCOMPARE(bar.SelectedButton(), 1);
    }
};

QTEST_MAIN(TestOutlookSlide)
#include "tst_outlookslide.moc"
