// The pixels of the navigation bar: border, buttons, item looks, scroll
// arrows, icons and the tiled background.

#include "Application.h"
#include "Gx_outlook.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

#include <memory>

namespace {

// System colours made distinct from each other and from black and white, so
// a pixel tells which colour was meant.
const QColor Face(0xd4, 0xd0, 0xc8);
// These constants are compared only indirectly: initTestCase puts them into the palette, and the
// tests then ask for system colours such as clBtnShadow and resolve them with ColorToRGB.
const QColor Shadow(0x80, 0x80, 0x70);
const QColor Highlight(0xf4, 0xf4, 0xe8);
const QColor Light3D(0xe0, 0xe0, 0xa0);
const QColor DarkShadow3D(0x40, 0x40, 0x20);
const QColor WorkSpace(0x60, 0x60, 0x80);
// Passed to the bar as the item highlight and not part of the palette, so a pixel of this colour
// can only come from the highlight fill.
const TColor Fill = RGBColor(255, 230, 0);

// Grabbing makes the widget paint itself, even when it has not been shown. The conversion to RGB32
// leaves all images with the same opaque format, so whole images and raw pixel values can be
// compared directly.
QImage Shot(QWidget &w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Returns a plain RGB value without alpha. An expected colour given as a system colour has to go
// through ColorToRGB before it is compared with this result.
TColor At(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return RGBColor(qRed(p), qGreen(p), qBlue(p));
}

// Resolves system colours first, then puts red in the highest byte for reading: RGBColor(255, 230,
// 0) becomes "#ffe600". Padding to six digits keeps the leading zeros of a colour without red, as
// in "#0000ff".
QString Hex(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QStringLiteral("#%1").arg(GetRValue(rgb) << 16 | GetGValue(rgb) << 8 | GetBValue(rgb), 6,
                                     16, QLatin1Char('0'));
}

// The first pixel of a one-pixel 3D frame round r that has the wrong colour:
// the top colour on the left column and top row, the bottom colour on the
// right column and bottom row (which own the bottom-left and top-right corners).
QString FrameError(const QImage &image, const TRect &r, TColor top, TColor bottom)
{
    // An empty string means the pixel matches. The loops below test for that in their conditions,
    // so the first wrong pixel ends the search and is the one reported.
    auto check = [&](int x, int y, TColor want) -> QString {
        const TColor got = At(image, x, y);
        if (got == ColorToRGB(want))
            return {};
        return QStringLiteral("(%1, %2) is %3, expected %4").arg(x).arg(y).arg(Hex(got), Hex(want));
    };
    QString error;
    // The left column and top row stop one pixel short, leaving the shared corners to the bottom
    // colour. For Rect(0, 0, 60, 40) the top colour is expected at x = 0 for y 0 to 38 and at y =
    // 0 for x 0 to 58; the bottom colour at x = 59 and along the whole of y = 39.
    for (int y = r.Top; y < r.Bottom - 1 && error.isEmpty(); ++y)
        error = check(r.Left, y, top);
    for (int x = r.Left; x < r.Right - 1 && error.isEmpty(); ++x)
        error = check(x, r.Top, top);
    for (int y = r.Top; y < r.Bottom - 1 && error.isEmpty(); ++y)
        error = check(r.Right - 1, y, bottom);
    for (int x = r.Left; x < r.Right && error.isEmpty(); ++x)
        error = check(x, r.Bottom - 1, bottom);
    // Callers compare this with an empty QString, so a failing test prints the position and both
    // colours instead of a bare "false".
    return error;
}

// Moves all four sides inwards; with by = 1 it gives the rectangle of the inner frame that lies
// directly inside an outer one.
TRect Shrunk(const TRect &r, int by)
{
    return Rect(r.Left + by, r.Top + by, r.Right - by, r.Bottom - by);
}

QPoint Centre(const TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// RGB32 carries no transparency, so the icon covers its full 32 x 32 square and its edges can be
// located to the pixel.
QImage SolidIcon(QColor colour)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Look of an item row: frame colours (none when top is clNone) and what lies
// inside both possible frames.
enum Action {
    // How itemLooks drives the mouse and the selection before it takes the picture. The values
    // travel through the test table as int.
    Hover,
    Press,
    Select,
    HoverSelected,
    PressSelected,
    // The second item is pressed and kept down while the pointer moves to the first, which is the
    // one examined.
    HoverOtherPressed,
    // As above, but the button kept down is the section's header.
    HoverSectionHeld
};

} // namespace

// Each test configures a bar, drives it with simulated mouse events and compares grabbed pixels
// with computed positions. QtTest runs init and cleanup around every data row too, so no
// selection, hover or held button carries over from one row to the next.
class TestOutlookPaint : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFEGXOutlookBar> bar;

    // The second pass gives work queued by the handlers of the first its turn before a picture is
    // taken or a rectangle is read.
    void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Call this after the sections and options are set and before reading rectangles, since the
    // layout follows from the size given here. It leaves the pointer on the left border, over no
    // item, so a test starts without a hover look.
    void ShowBar(int width, int height)
    {
        bar->resize(width, height);
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
        Settle();
        // Moves to the last mouse position are dropped: start on the border.
        QTest::mouseMove(bar.get(), QPoint(0, height / 2));
    }

private slots:
    void initTestCase()
    {
        // Done once, before the first bar exists, so that all bars in the run draw their captions
        // with the same fonts.
        InstallFontSubstitutes();
        QPalette palette = QApplication::palette();
        // The palette roles do not share the names of the constants: Shadow goes to Mid,
        // DarkShadow3D to QPalette::Shadow and WorkSpace to Dark. Without a colour group, setColor
        // changes the active, inactive and disabled groups alike, so the expected colours do not
        // depend on which window has the focus.
        palette.setColor(QPalette::Button, Face);
        palette.setColor(QPalette::Mid, Shadow);
        palette.setColor(QPalette::Light, Highlight);
        palette.setColor(QPalette::Midlight, Light3D);
        palette.setColor(QPalette::Shadow, DarkShadow3D);
        palette.setColor(QPalette::Dark, WorkSpace);
        QApplication::setPalette(palette);
    }

    void init()
    {
        bar = std::make_unique<TFEGXOutlookBar>();
        // A change of section then takes effect at once, with no slide in between, so the next
        // grab shows the final state.
        bar->SetSmoothScrolling(false);
        bar->SetColor(clAppWorkSpace);
    }

    // Runs after a failed check as well, because QCOMPARE merely returns from the test function.
    void cleanup() { bar.reset(); }

    void emptyBarIsBorderAndColour()
    {
        bar->resize(60, 40);
        const QImage image = Shot(*bar);
        QCOMPARE(image.size(), QSize(60, 40));
        QCOMPARE(FrameError(image, Rect(0, 0, 60, 40), clBtnShadow, clBtnHighlight), QString());
        for (int y = 1; y < 39; ++y)
            for (int x = 1; x < 59; ++x)
                QCOMPARE(At(image, x, y), ColorToRGB(clAppWorkSpace));
        // The grab above has painted the bar, so its own buffer must now hold the same frame.
        QCOMPARE(FrameError(bar->Buffer().Image().convertToFormat(QImage::Format_RGB32),
                            Rect(0, 0, 60, 40), clBtnShadow, clBtnHighlight),
                 QString());
    }

    // Hiding the only section leaves it open but draws no button and no area.
    void hiddenOpenSectionDrawsNothing()
    {
        bar->resize(60, 80);
        // The reference is taken before the section exists; the later grab must match it in every
        // pixel, border included.
        const QImage empty = Shot(*bar);
        bar->Add()->Add()->SetCaption(QStringLiteral("Пункт"));
        bar->GetIcons(0)->SetVisible(false);
        QCOMPARE(bar->SelectedButton(), 0);
        QCOMPARE(Shot(*bar), empty);
    }

    // Checks the closed geometry of three buttons round one open area, then the look of a button
    // while it is held and after it is let go elsewhere.
    void sectionButtonsAndItemArea()
    {
        TImageList pictures(32, 32);
        pictures.Add(SolidIcon(Qt::red));
        pictures.Add(SolidIcon(Qt::green));
        bar->ButtonImages = &pictures;
        for (int i = 0; i < 3; ++i)
            bar->Add()->SetCaption(QStringLiteral("Раздел"));
        ShowBar(200, 300);
        const int bh = bar->ButtonHeight();
        const TRect s = bar->SliderRect();
        // Section 0 is open, so one button lies above the area and two below. Inside the one-pixel
        // border of a 200 x 300 bar that leaves rows 1 + bh up to, but not including, 299 - 2 *
        // bh, which is 298 - 3 * bh pixels in height.
        QCOMPARE(s, Rect(1, 1 + bh, 199, 299 - 2 * bh));

        QImage image = Shot(*bar);
        // The sunken border, except where the item area's frame lies on it.
        for (int y = 0; y < 299; ++y) {
            // In these rows the item area's frame occupies columns 0 and 199; it is checked
            // separately further down.
            if (y >= s.Top && y < s.Bottom)
                continue;
            QCOMPARE(At(image, 0, y), ColorToRGB(clBtnShadow));
            QCOMPARE(At(image, 199, y), ColorToRGB(clBtnHighlight));
        }
        for (int x = 0; x < 200; ++x) {
            QCOMPARE(At(image, x, 0), ColorToRGB(x < 199 ? clBtnShadow : clBtnHighlight));
            QCOMPARE(At(image, x, 299), ColorToRGB(clBtnHighlight));
        }
        for (int i = 0; i < 3; ++i)
            QCOMPARE(FrameError(image, bar->GetIcons(i)->HeaderRect(), clBtnHighlight, clBtnShadow),
                     QString());
        // Picture i one pixel inside button i; section 2 has none.
        QCOMPARE(At(image, 2, 2), RGBColor(255, 0, 0));
        // The first button starts at (1, 1) and its picture at (2, 2), so 32 pixels end at 33. The
        // next two checks, at 34, are the first pixels past the right and lower edges.
        QCOMPARE(At(image, 33, 33), RGBColor(255, 0, 0));
        QCOMPARE(At(image, 34, 2), ColorToRGB(clBtnFace));
        QCOMPARE(At(image, 2, 34), ColorToRGB(clBtnFace));
        // The second button begins at s.Bottom, directly under the area, and the third bh pixels
        // lower. The list holds two pictures, so index 2 leaves the button face bare.
        QCOMPARE(At(image, 2, s.Bottom + 1), RGBColor(0, 255, 0));
        QCOMPARE(At(image, 2, s.Bottom + bh + 1), ColorToRGB(clBtnFace));
        // The item area: a frame whose sides lie on the border columns, the
        // plain colour inside.
        QCOMPARE(FrameError(image, Rect(0, s.Top, 200, s.Bottom), clBlack, clBtnHighlight),
                 QString());
        for (int y = s.Top + 1; y < s.Bottom - 1; ++y)
            for (int x = 1; x < 199; ++x)
                QCOMPARE(At(image, x, y), ColorToRGB(clAppWorkSpace));

        // A held button is sunken, its picture one pixel further in.
        const TRect second = bar->GetIcons(1)->HeaderRect();
        // Only a press, with no release, so the grab that follows catches the button while it is
        // held.
        QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier, Centre(second));
        image = Shot(*bar);
        QCOMPARE(FrameError(image, second, clBtnShadow, clBtnHighlight), QString());
        QCOMPARE(FrameError(image, bar->GetIcons(0)->HeaderRect(), clBtnHighlight, clBtnShadow),
                 QString());
        // This was the picture's first pixel while the button was raised; now that the picture has
        // moved it shows the face. The moved picture runs from (3, Top + 2) to (34, Top + 33).
        QCOMPARE(At(image, 2, second.Top + 1), ColorToRGB(clBtnFace));
        QCOMPARE(At(image, 3, second.Top + 2), RGBColor(0, 255, 0));
        QCOMPARE(At(image, 34, second.Top + 33), RGBColor(0, 255, 0));

        // Released outside: raised again, nothing opened.
        QTest::mouseRelease(bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 150));
        image = Shot(*bar);
        QCOMPARE(bar->SelectedButton(), 0);
        QCOMPARE(FrameError(image, second, clBtnHighlight, clBtnShadow), QString());
    }

    void itemLooks_data()
    {
        // The colours describe three nested zones of an item's cell: the outer frame on its edge,
        // the inner frame one pixel in, and the inside from two pixels in.
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("action");
        QTest::addColumn<TColor>("highlight");
        QTest::addColumn<TColor>("outerTop");
        QTest::addColumn<TColor>("outerBottom");
        QTest::addColumn<TColor>("innerTop");
        QTest::addColumn<TColor>("innerBottom");
        QTest::addColumn<TColor>("inside");

        const TColor bg = clAppWorkSpace;
        // Raised means light on the left and top and dark on the right and bottom; sunken swaps
        // the same two colours.
        const TColor raisedT = cl3DLight, raisedB = cl3DDkShadow;
        const TColor sunkT = cl3DDkShadow, sunkB = cl3DLight;
        auto row = [&](const char *name, TGXOutlookFrameStyle style, Action action, TColor hl,
                       TColor oT, TColor oB, TColor iT, TColor iB, TColor inside) {
            // The values have to be streamed in the order of the addColumn calls above, since
            // QtTest matches them by position and type.
            QTest::newRow(name) << int(style) << int(action) << hl << oT << oB << iT << iB
                                << inside;
        };
        // Rows with clNone as a frame colour expect no frame: the pixels there
        // show what lies inside.
        row("row button: hover", fsRowButton, Hover, Fill, raisedT, raisedB, Fill, Fill, Fill);
        // Without a highlight colour the hover frame is still drawn, but the bar's colour stays
        // visible inside it.
        row("row button: hover, no fill", fsRowButton, Hover, clNone, raisedT, raisedB, bg, bg, bg);
        row("row button: selected", fsRowButton, Select, Fill, sunkT, sunkB, bg, bg, bg);
        row("row button: hover on the selected", fsRowButton, HoverSelected, Fill, sunkT, sunkB,
            Fill, Fill, Fill);
        row("row button: pressed, two sunken frames", fsRowButton, Press, Fill, sunkT, sunkB, sunkT,
            sunkB, Fill);
        row("row button: pressed while selected", fsRowButton, PressSelected, Fill, sunkT, sunkB,
            sunkT, sunkB, Fill);
        row("row button: hovered while another icon is held", fsRowButton, HoverOtherPressed, Fill,
            sunkT, sunkB, Fill, Fill, Fill);
        // Holding a section's button suppresses the hover look in this style, while the
        // fsRowLowered row further down keeps its frame and fill in the same situation.
        row("row button: hovered while a section is held", fsRowButton, HoverSectionHeld, Fill, bg,
            bg, bg, bg, bg);
        row("row raised: hover", fsRowRaised, Hover, Fill, raisedT, raisedB, Fill, Fill, Fill);
        row("row raised: selected has no frame", fsRowRaised, Select, Fill, bg, bg, bg, bg, bg);
        row("row raised: pressed", fsRowRaised, Press, Fill, sunkT, sunkB, Fill, Fill, Fill);
        row("row lowered: hover", fsRowLowered, Hover, Fill, sunkT, sunkB, Fill, Fill, Fill);
        row("row lowered: hovered while a section is held", fsRowLowered, HoverSectionHeld, Fill,
            sunkT, sunkB, Fill, Fill, Fill);
        row("none: hover draws nothing", fsNone, Hover, Fill, bg, bg, bg, bg, bg);
        // This style ignores hovering but still shows a press, with one sunken frame and the fill.
        row("none: pressed", fsNone, Press, Fill, sunkT, sunkB, Fill, Fill, Fill);
        row("button: hover", fsButton, Hover, Fill, raisedT, raisedB, Fill, Fill, Fill);
        row("button: selected", fsButton, Select, clNone, sunkT, sunkB, bg, bg, bg);
        row("button: pressed", fsButton, Press, Fill, sunkT, sunkB, sunkT, sunkB, Fill);
        row("lowered: hover", fsLowered, Hover, Fill, sunkT, sunkB, Fill, Fill, Fill);
        row("raised: hover", fsRaised, Hover, Fill, raisedT, raisedB, Fill, Fill, Fill);
    }

    void itemLooks()
    {
        QFETCH(int, style);
        QFETCH(int, action);
        QFETCH(TColor, highlight);
        QFETCH(TColor, outerTop);
        QFETCH(TColor, outerBottom);
        QFETCH(TColor, innerTop);
        QFETCH(TColor, innerBottom);
        QFETCH(TColor, inside);

        bar->SetFrameStyle(TGXOutlookFrameStyle(style));
        bar->SetItemHightlightColor(highlight);
        TGXOutlookItems *section = bar->Add();
        section->SetCaption(QStringLiteral("Раздел"));
        section->Add()->SetCaption(QStringLiteral("Первый"));
        section->Add()->SetCaption(QStringLiteral("Второй"));
        ShowBar(200, 400);
        // Read after ShowBar, because the horizontal place of a cell depends on the width of the
        // bar.
        const TRect cell = section->GetItem(0)->IconRect();
        const TRect other = section->GetItem(1)->IconRect();
        // Three pixels in from the corner is past both possible frames, so the pointer is clearly
        // within the cell.
        const QPoint target(cell.Left + 3, cell.Top + 3);

        // Selecting from code keeps the pointer on the border, so the selected look can be seen
        // without a hover or press mixed in. For Select alone the switch below then has nothing to
        // do.
        if (action == Select || action == HoverSelected || action == PressSelected)
            bar->SetSelectedItem(0);
        Settle();
        switch (action) {
        case Hover:
        case HoverSelected:
            QTest::mouseMove(bar.get(), target);
            break;
        case Press:
        case PressSelected:
            QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier, target);
            break;
        case HoverOtherPressed:
            // The order matters: the other item must already be held when the pointer reaches the
            // target, or this would be a plain hover.
            QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier, Centre(other));
            QTest::mouseMove(bar.get(), target);
            break;
        case HoverSectionHeld:
            QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier,
                              Centre(section->HeaderRect()));
            QTest::mouseMove(bar.get(), target);
            break;
        default:
            break;
        }
        const QImage image = Shot(*bar);
        // The picture is taken first because letting go would end a held look. The release comes
        // before the checks because a failed QCOMPARE returns at once and would skip it.
        QTest::mouseRelease(bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 300));

        QCOMPARE(FrameError(image, cell, outerTop, outerBottom), QString());
        QCOMPARE(FrameError(image, Shrunk(cell, 1), innerTop, innerBottom), QString());
        // The first and last pixels inside both frames. Right and Bottom are exclusive, so Right -
        // 1 is the outer frame, Right - 2 the inner one and Right - 3 the inside.
        QCOMPARE(At(image, cell.Left + 2, cell.Top + 2), ColorToRGB(inside));
        QCOMPARE(At(image, cell.Right - 3, cell.Bottom - 3), ColorToRGB(inside));
        if (action == HoverOtherPressed) {
            // The held item is pressed and, while held, drawn selected too.
            QCOMPARE(FrameError(image, other, cl3DDkShadow, cl3DLight), QString());
            QCOMPARE(FrameError(image, Shrunk(other, 1), cl3DDkShadow, cl3DLight), QString());
        } else {
            // The other item keeps the plain look.
            QCOMPARE(FrameError(image, other, clAppWorkSpace, clAppWorkSpace), QString());
        }
    }

    void scrollArrows_data()
    {
        QTest::addColumn<int>("scrollStyle");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("pressed");

        // Two styles, two directions and two states give eight rows.
        QTest::newRow("button, down") << int(sbButton) << false << false;
        QTest::newRow("button, down, pressed") << int(sbButton) << false << true;
        QTest::newRow("button, up") << int(sbButton) << true << false;
        QTest::newRow("button, up, pressed") << int(sbButton) << true << true;
        QTest::newRow("slider, down") << int(sbSlider) << false << false;
        QTest::newRow("slider, down, pressed") << int(sbSlider) << false << true;
        QTest::newRow("slider, up") << int(sbSlider) << true << false;
        QTest::newRow("slider, up, pressed") << int(sbSlider) << true << true;
    }

    void scrollArrows()
    {
        QFETCH(int, scrollStyle);
        QFETCH(bool, up);
        QFETCH(bool, pressed);

        bar->SetScrollBtnStyle(TGXScrollBtnStyle(scrollStyle));
        TGXOutlookItems *section = bar->Add();
        // Twenty items are more than a bar 300 pixels high can show, so there is something to
        // scroll to.
        for (int j = 0; j < 20; ++j)
            section->Add()->SetCaption(QStringLiteral("Пункт %1").arg(j));
        ShowBar(200, 300);
        if (up) {
            // The up arrow needs items above the visible ones, hence a first visible item other
            // than 0.
            bar->SetTopItem(3);
            Settle();
        }
        const TRect r = up ? bar->UpButtonRect() : bar->DownButtonRect();
        // An empty rectangle would make the loops of FrameError and the arrow check below run zero
        // times and pass without looking at a pixel.
        QVERIFY(!r.IsEmpty());
        if (pressed) {
            QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier, Centre(r));
            // Confirms that the press landed on the scroll button, so that a wrong look cannot be
            // blamed on a missed click.
            QCOMPARE(bar->PressedHit(), hrButton);
        }
        const QImage image = Shot(*bar);
        if (pressed)
            QTest::mouseRelease(bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 150));

        const bool slider = scrollStyle == sbSlider;
        // The two styles differ in their frame colours: black and white for sbButton, the softer
        // button shades for sbSlider. A press swaps light and dark in both.
        const TColor light = slider ? clBtnHighlight : clWhite;
        const TColor dark = slider ? clBtnShadow : clBlack;
        QCOMPARE(FrameError(image, r, pressed ? dark : light, pressed ? light : dark), QString());

        // The arrow: rows of 2, 4 and 6 pixels (6, 4 and 2 pointing down)
        // from its origin, which a press moves one pixel right and down.
        int cx = r.Left + (r.Right - r.Left) / 2 - 3 + (pressed ? 1 : 0);
        // For a button Rect(10, 20, 26, 36) the origin is (15, 27), and the arrow covers columns
        // 15 to 20 and rows 27 to 29. Pressed, the origin is (16, 28).
        int cy = r.Top + (r.Bottom - r.Top) / 2 - 1 + (pressed ? 1 : 0);
        auto inArrow = [&](int x, int y) {
            const int row = y - cy;
            if (row < 0 || row > 2)
                return false;
            // Half widths run 1, 2, 3 from the top row when pointing up and 3, 2, 1 when pointing
            // down. In the first row of an up arrow x is cx + 2 or cx + 3, two pixels round the
            // middle.
            const int half = up ? row + 1 : 3 - row; // half width of the row
            return x >= cx + 3 - half && x < cx + 3 + half;
        };
        QString error;
        for (int y = r.Top + 1; y < r.Bottom - 1 && error.isEmpty(); ++y) {
            for (int x = r.Left + 1; x < r.Right - 1 && error.isEmpty(); ++x) {
                const TColor want = ColorToRGB(inArrow(x, y) ? clBlack : clBtnFace);
                if (At(image, x, y) != want)
                    error = QStringLiteral("(%1, %2) is %3, expected %4")
                                .arg(x)
                                .arg(y)
                                .arg(Hex(At(image, x, y)), Hex(want));
            }
        }
        QCOMPARE(error, QString());
    }

    void backgroundTiles()
    {
        // Every pixel of the 7x5 picture has its own colour.
        QImage picture(7, 5, QImage::Format_RGB32);
        // Red rises by 30 a column, from 10 to 190, and green by 40 a row, from 20 to 180. A pixel
        // therefore tells its place in the tile, and a pattern shifted by even one pixel is
        // noticed.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                picture.setPixel(x, y, qRgb(30 * x + 10, 40 * y + 20, 200));
        TBitmap source;
        source.Assign(picture);
        bar->SetBackground(source);
        // Copied: later changes of the source do not reach the bar.
        source.Canvas()->Brush.Color = clRed;
        source.Canvas()->FillRect(Rect(0, 0, 7, 5));
        bar->Add()->SetCaption(QStringLiteral("Первый"));
        bar->Add()->SetCaption(QStringLiteral("Второй"));
        ShowBar(200, 300);

        // Opening the second section moves the area down by one button, so the pass with open = 1
        // shows that the tiling follows the area rather than staying fixed to the window.
        for (int open = 0; open < 2; ++open) {
            bar->SetSelectedButton(open);
            const QImage image = Shot(*bar);
            const TRect s = bar->SliderRect();
            QString error;
            // The first and last rows belong to the frame and are skipped. The columns run the
            // full width of the area, since the frame's sides lie outside it, on the border.
            for (int y = s.Top + 1; y < s.Bottom - 1 && error.isEmpty(); ++y) {
                for (int x = s.Left; x < s.Right && error.isEmpty(); ++x) {
                    // Tiles count from the area's top-left corner, not from the bar's. With s.Left
                    // = 1, column 9 shows picture column (9 - 1) % 7 = 1, and the first row
                    // checked shows picture row 1, because row 0 is under the frame.
                    const QRgb want = picture.pixel((x - s.Left) % 7, (y - s.Top) % 5);
                    if (image.pixel(x, y) != want)
                        error = QStringLiteral("(%1, %2)").arg(x).arg(y);
                }
            }
            QCOMPARE(error, QString());
            // The tiles stop at the area: its frame and the buttons are intact.
            QCOMPARE(FrameError(image, Rect(0, s.Top, 200, s.Bottom), clBlack, clBtnHighlight),
                     QString());
            // The second button lies below the area in the first pass and above it in the second,
            // so both edges of the tiling are covered.
            QCOMPARE(FrameError(image, bar->GetIcons(1)->HeaderRect(), clBtnHighlight, clBtnShadow),
                     QString());
        }
    }

    void iconsAtTheirPlace()
    {
        TImageList icons(32, 32);
        icons.Add(SolidIcon(Qt::blue));
        QImage masked(32, 32, QImage::Format_ARGB32);
        masked.fill(Qt::transparent);
        // An opaque 16 x 16 square, pixels 8 to 23 each way, in the middle of a fully transparent
        // icon.
        for (int y = 8; y < 24; ++y)
            for (int x = 8; x < 24; ++x)
                masked.setPixel(x, y, qRgba(0, 128, 0, 255));
        icons.Add(masked);
        bar->SetImages(&icons);
        bar->SetFrameStyle(fsRowButton);
        TGXOutlookItems *section = bar->Add();
        section->Add()->SetImageIndex(0);
        section->Add()->SetImageIndex(1);
        ShowBar(200, 400);

        const QImage image = Shot(*bar);
        // Cell left = 1 - 4 + (199 - 32) div 2 = 80; the icon 4 pixels in.
        const int y0 = section->GetItem(0)->IconRect().Top;
        // The icon covers columns 84 to 115 and rows y0 + 4 to y0 + 35. These two checks take its
        // opposite corners, the next three the pixels just outside.
        QCOMPARE(At(image, 84, y0 + 4), RGBColor(0, 0, 255));
        QCOMPARE(At(image, 115, y0 + 35), RGBColor(0, 0, 255));
        QCOMPARE(At(image, 83, y0 + 4), ColorToRGB(clAppWorkSpace));
        QCOMPARE(At(image, 116, y0 + 35), ColorToRGB(clAppWorkSpace));
        QCOMPARE(At(image, 84, y0 + 36), ColorToRGB(clAppWorkSpace));
        // Drawn by its mask: the clear part shows the area behind.
        const int y1 = section->GetItem(1)->IconRect().Top;
        QCOMPARE(At(image, 84, y1 + 4), ColorToRGB(clAppWorkSpace));
        // The first opaque pixel of the masked icon: 8 pixels in from the icon's own corner, which
        // is itself 4 pixels in from the cell's.
        QCOMPARE(At(image, 84 + 8, y1 + 4 + 8), RGBColor(0, 128, 0));
    }

    // Pairs of bars that must look the same, or must not.
    void sameLooks_data()
    {
        QTest::addColumn<QString>("captionA");
        QTest::addColumn<int>("imageA");
        // Only the first bar has this setting in the table; sameLooks renders the second with
        // stripping on.
        QTest::addColumn<bool>("stripA");
        QTest::addColumn<QString>("captionB");
        QTest::addColumn<int>("imageB");
        QTest::addColumn<bool>("same");

        const QString plain = QStringLiteral("Пример");
        const QString marked = QStringLiteral("Пр&им&ер");
        QTest::newRow("'&' removed from captions") << marked << -1 << true << plain << -1 << true;
        QTest::newRow("'&' marks an accelerator when kept")
            << marked << -1 << false << plain << -1 << false;
        // The list in sameLooks holds two icons, so 2 is the first index past its end, while -1
        // stands for no icon.
        QTest::newRow("icon index past the list draws no icon")
            << plain << 2 << true << plain << -1 << true;
        QTest::newRow("a real icon is drawn") << plain << 0 << true << plain << -1 << false;
    }

    void sameLooks()
    {
        QFETCH(QString, captionA);
        QFETCH(int, imageA);
        QFETCH(bool, stripA);
        QFETCH(QString, captionB);
        QFETCH(int, imageB);
        QFETCH(bool, same);

        TImageList icons(32, 32);
        icons.Add(SolidIcon(Qt::blue));
        icons.Add(SolidIcon(Qt::red));
        // Builds a separate bar for each picture and grabs it without showing it. Size, colour and
        // icon list are the same for both, so a difference can come only from the caption, the
        // image index or the stripping. The icon list is declared outside and outlives the bars
        // that point to it.
        auto render = [&](const QString &caption, int image, bool strip) {
            TFEGXOutlookBar b;
            b.SetColor(clAppWorkSpace);
            b.SetImages(&icons);
            b.SetStripAccChar(strip);
            b.resize(200, 200);
            TGXOutlookItem *item = b.Add()->Add();
            item->SetCaption(caption);
            item->SetImageIndex(image);
            return Shot(b);
        };
        const QImage a = render(captionA, imageA, stripA);
        const QImage b = render(captionB, imageB, true);
        // Compares the outcome rather than the images, because some rows expect the two to differ.
        QCOMPARE(a == b, same);
    }
};

// Supplies main with an application object and runs the private slots above. The moc file has to
// be included here because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestOutlookPaint)
#include "tst_outlookpaint.moc"
