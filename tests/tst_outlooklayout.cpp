// Where the navigation bar places its section buttons, its item column and
// scroll buttons, and what a point of the control hits.

#include "Application.h"
#include "Gx_outlook.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace {

// The rectangle of whatever got no place in the last layout: a hidden or scrolled-off item, or a
// scroll button that is not shown.
const TRect None = TRect{};
// A hidden section's button is marked with this instead of zeros, so the two cases must not be
// swapped in the expectations.
const TRect Hidden = Rect(-1, -1, -1, -1);

// Text measurement exactly as the bar's canvas does it.
int LineHeight(const TFont &font)
{
    // Only measures, so it needs no bitmap; the cast says which pointer type the null stands for.
    TCanvas canvas(static_cast<TBitmap *>(nullptr));
    canvas.Font.Assign(font);
    return canvas.TextHeight(QStringLiteral("Wg"));
}

int WrappedHeight(const TFont &font, const QString &text, int left, int right)
{
    TCanvas canvas(static_cast<TBitmap *>(nullptr));
    canvas.Font.Assign(font);
    TRect r = Rect(left, 0, right, 0);
    // DT_CALCRECT makes the call measure without drawing and return the height. DT_WORDBREAK wraps
    // at the width of r, 194 pixels for the caption bounds 3 to 197, so the result grows with the
    // number of lines.
    return canvas.DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
}

// Measured by layout() on the finished bar, then passed to the row's height function and to its
// expectation. Coordinates written in these terms hold for whatever font the machine provides.
struct Metrics {
    int bh = 0;   // section button height
    int line = 0; // line height of the caption font
    // Read from the bar itself, so the rows check where a scroll button is placed but not how
    // large it should be.
    int sz = 0;   // scroll button side
    TFont font;   // caption font, to measure wrapped captions
};

// One point to probe and the answer it must give. The index is a section for hrSection and an item
// for hrIcon and hrIconText; for hrButton it is 1 for up and 0 for down, and with hrNone it is -1.
struct Hit {
    int x;
    int y;
    TGXHitResult hit;
    int index;
};

// Fields a row leaves out still count: the rectangles start as zeros, so a row that names no
// scroll button demands that none is shown. Only an empty item list switches its check off.
struct Expected {
    // The section buttons' height when a row states it; else the caption
    // font's line and the button's padding as measured.
    int buttonHeight = 0;
    // One entry per section, hidden ones included, because the size is compared with the bar's
    // section count.
    QList<TRect> headers;
    TRect slider;
    // IconRect and TextRect of every item of the open section.
    QList<QPair<TRect, TRect>> items;
    TRect up;
    TRect down;
    QList<Hit> hits;
};

// A bar: per section its item captions ("-" before a caption hides the item);
// per section 'V' shown or 'h' hidden.
struct Setup {
    int width = 200;
    // A function of the metrics, so that a row can set the height to the exact pixel at which an
    // item just fits or just fails to.
    std::function<int(const Metrics &)> height = [](const Metrics &) { return 500; };
    QList<QStringList> sections;
    // Character i belongs to section i. A string shorter than the section list leaves the
    // remaining sections shown.
    QString visibility;
    int open = 0;
    int selected = -1;
    int topItem = 0;
    TGXOutlookFrameStyle style = fsButton;
    TGXScrollBtnStyle scroll = sbButton;
    bool wordWrap = false;
    bool allowEditing = false;
    int spacing = 10;
    int topSpacing = 4;
    int imageSize = 0; // 0: no image list
    int selectedFontSize = 0;
    int buttonFontSize = 0;
    // A face and size for the captions and the section buttons alike.
    QString fontName;
    // Applied only together with fontName; without a face it has no effect.
    int fontSize = 0;
};

using ExpectFn = std::function<Expected(const Metrics &)>;

QString HitName(TGXHitResult hit)
{
    // Indexed by the enum value without a check, so the names must keep the order and number of
    // the TGXHitResult values.
    static const char *names[] = {"hrNone", "hrSection", "hrIcon", "hrButton", "hrIconText"};
    return QString::fromLatin1(names[hit]);
}

QString RectText(const TRect &r)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

} // namespace

// Lets QtTest carry these types in its data columns through QVariant. The macro has to stand
// outside any namespace and ahead of the first use of the types in a column.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(ExpectFn)

class TestOutlookLayout : public QObject
{
    Q_OBJECT

    // Builds the bar of a row; `images` keeps its image list alive.
    static void Build(TFEGXOutlookBar &bar, const Setup &setup, TImageList *&images)
    {
        bar.SetSmoothScrolling(false);
        bar.SetFrameStyle(setup.style);
        bar.SetScrollBtnStyle(setup.scroll);
        bar.SetWordWrap(setup.wordWrap);
        bar.SetAllowEditing(setup.allowEditing);
        bar.SetSpacing(setup.spacing);
        bar.SetTopSpacing(setup.topSpacing);
        if (!setup.fontName.isEmpty()) {
            // Sets the three fonts to one face and size before the special sizes below, which
            // would be overwritten if they came first.
            for (TFont *font : {&bar.Font(), &bar.ButtonFont(), &bar.SelectedFont()}) {
                font->SetName(setup.fontName);
                font->SetSize(setup.fontSize);
            }
        }
        if (setup.selectedFontSize)
            bar.SelectedFont().SetSize(setup.selectedFontSize);
        if (setup.buttonFontSize)
            bar.ButtonFont().SetSize(setup.buttonFontSize);
        if (setup.imageSize) {
            images = new TImageList(setup.imageSize, setup.imageSize, &bar);
            bar.SetImages(images);
        }
        for (const QStringList &captions : setup.sections) {
            TGXOutlookItems *section = bar.Add();
            // Taken by value, so cutting off the leading "-" does not alter the row's own data.
            for (QString caption : captions) {
                TGXOutlookItem *item = section->Add();
                if (caption.startsWith(u'-')) {
                    item->SetVisible(false);
                    caption.remove(0, 1);
                }
                item->SetCaption(caption);
            }
        }
        // A bar without sections has nothing to open, so the call is left out for the "no
        // sections" row.
        if (!setup.sections.isEmpty())
            bar.SetSelectedButton(setup.open);
        bar.SetSelectedItem(setup.selected);
        // Runs after the open section is chosen. With "VhVhVh" and section 2 open, sections 1, 3
        // and 5 are hidden while 2 stays open.
        for (int i = 0; i < setup.visibility.size(); ++i)
            if (setup.visibility[i] == u'h')
                bar.GetIcons(i)->SetVisible(false);
        // Set last, when the items it refers to exist and their section is open.
        bar.SetTopItem(setup.topItem);
    }

private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    void layout_data()
    {
        QTest::addColumn<Setup>("setup");
        // Expectations are functions because the data is collected before any bar exists; layout()
        // calls them once the fonts of the row's bar are measured.
        QTest::addColumn<ExpectFn>("expect");

        // The client area of a 200-pixel bar runs from 1 to 199; a 32-pixel
        // icon cell is centred at cellLeft = 1 - 4 + (199 - 32) div 2 = 80.
        const QString shortA = QStringLiteral("Первый");
        const QString shortB = QStringLiteral("Второй");
        const QString shortC = QStringLiteral("Третий");
        const QString longCaption = QStringLiteral(
            "Исследование влияния верхней граничной частоты видеосигнала на визуально "
            "воспринимаемое качество реального изображения");

        {
            Setup s;
            // With no section there is neither a button nor an item area, and a point in the
            // middle hits as little as one in the corner.
            QTest::newRow("no sections") << s << ExpectFn([](const Metrics &) {
                Expected e;
                e.slider = None;
                e.hits = {{100, 100, hrNone, -1}, {0, 0, hrNone, -1}};
                return e;
            });
        }
        {
            Setup s;
            s.height = [](const Metrics &) { return 400; };
            s.sections = {{shortA, shortB}};
            QTest::newRow("one section, two items") << s << ExpectFn([](const Metrics &m) {
                Expected e;
                const int bh = m.bh;
                e.headers = {Rect(1, 1, 199, 1 + bh)};
                // The item area starts where the open section's button ends and stops one pixel
                // above the control's bottom, at 400 - 1.
                e.slider = Rect(1, 1 + bh, 199, 399);
                // One pixel of border, the button, one pixel of inset and the top spacing of 4. A
                // 37-pixel button puts the first item at 43.
                const int y0 = 1 + bh + 1 + 4;
                // Icon, a gap of 4, one caption line and the spacing of 10. A 13-pixel line gives
                // 59, so an item at 43 is followed by the next at 102.
                const int slot = 32 + 4 + m.line + 10;
                const int y1 = y0 + slot;
                // The icon's hit area is 40 pixels, the 32-pixel cell with 4 on each side. The
                // caption takes the rest of the slot, so it includes the spacing and ends exactly
                // where the next item begins.
                e.items = {{Rect(80, y0, 120, y0 + 40), Rect(3, y0 + 40, 197, y0 + slot)},
                           {Rect(80, y1, 120, y1 + 40), Rect(3, y1 + 40, 197, y1 + slot)}};
                // The points sit on both sides of the edges: left and top belong to a rectangle,
                // right and bottom do not. So x = 119 still hits the icon that ends at 120, and x
                // = 120 hits nothing.
                e.hits = {
                    {100, 1 + bh / 2, hrSection, 0}, {1, 1, hrSection, 0},
                    {198, bh, hrSection, 0},         {199, 10, hrNone, -1}, // the border column
                    {100, 1 + bh, hrNone, -1},       {80, y0, hrIcon, 0},
                    {119, y0 + 39, hrIcon, 0},       {120, y0 + 20, hrNone, -1},
                    {100, y0 + 40, hrIconText, 0},   {3, y0 + slot - 1, hrIconText, 0},
                    {197, y0 + 45, hrNone, -1},      {100, y1, hrIcon, 1},
                    {100, y1 + slot, hrNone, -1}};
                return e;
            });
        }
        {
            Setup s;
            s.sections = {{shortA}, {}, {shortC}};
            // Buttons up to and including the open section stack from the top, later ones from the
            // bottom. With 37-pixel buttons the second takes 38 to 75 and the third 462 to 499.
            s.open = 1;
            QTest::newRow("middle of three open") << s << ExpectFn([](const Metrics &m) {
                Expected e;
                const int bh = m.bh;
                // The open section has no items, so the item list stays empty and only buttons,
                // area and hits are compared.
                e.headers = {Rect(1, 1, 199, 1 + bh), Rect(1, 1 + bh, 199, 1 + 2 * bh),
                             Rect(1, 499 - bh, 199, 499)};
                e.slider = Rect(1, 1 + 2 * bh, 199, 499 - bh);
                e.hits = {{100, 1 + bh, hrSection, 1},
                          {100, 499 - bh - 1, hrNone, -1},
                          {100, 499 - bh, hrSection, 2},
                          {100, 498, hrSection, 2},
                          {100, 499, hrNone, -1}};
                return e;
            });
        }
        {
            Setup s;
            s.sections = {{shortA}, {shortA}, {shortA, shortB}, {shortA}, {shortA}, {shortA}};
            // Hidden sections keep their index, so the buttons of the shown ones answer with 2 and
            // 4 and not with their place on the screen.
            s.visibility = QStringLiteral("VhVhVh");
            s.open = 2;
            QTest::newRow("hidden sections take no room") << s << ExpectFn([](const Metrics &m) {
                Expected e;
                const int bh = m.bh;
                e.headers = {Rect(1, 1, 199, 1 + bh),          Hidden,
                             Rect(1, 1 + bh, 199, 1 + 2 * bh), Hidden,
                             Rect(1, 499 - bh, 199, 499),      Hidden};
                e.slider = Rect(1, 1 + 2 * bh, 199, 499 - bh);
                // Two shown buttons lie above the items, followed by the inset of 1 and the top
                // spacing of 4: 1 + 74 + 5 = 80 for 37-pixel buttons.
                const int y0 = 1 + 2 * bh + 5;
                const int slot = 46 + m.line;
                e.items = {{Rect(80, y0, 120, y0 + 40), Rect(3, y0 + 40, 197, y0 + slot)},
                           {Rect(80, y0 + slot, 120, y0 + slot + 40),
                            Rect(3, y0 + slot + 40, 197, y0 + 2 * slot)}};
                // The (-1,-1,-1,-1) of a hidden section holds no point.
                e.hits = {{-1, -1, hrNone, -1},
                          {100, 1 + bh, hrSection, 2},
                          {100, 499 - bh, hrSection, 4},
                          {100, y0 + slot + 1, hrIcon, 1}};
                return e;
            });
        }
        {
            Setup s;
            s.sections = {{shortA, QStringLiteral("-") + shortB, shortC}};
            QTest::newRow("hidden item leaves no gap") << s << ExpectFn([](const Metrics &m) {
                Expected e;
                const int bh = m.bh;
                e.headers = {Rect(1, 1, 199, 1 + bh)};
                e.slider = Rect(1, 1 + bh, 199, 499);
                const int y0 = bh + 6;
                const int slot = 46 + m.line;
                // The hidden item gets no rectangle and its successor moves up by a full slot, but
                // that successor still reports index 2.
                e.items = {{Rect(80, y0, 120, y0 + 40), Rect(3, y0 + 40, 197, y0 + slot)},
                           {None, None},
                           {Rect(80, y0 + slot, 120, y0 + slot + 40),
                            Rect(3, y0 + slot + 40, 197, y0 + 2 * slot)}};
                e.hits = {{100, y0 + slot + 1, hrIcon, 2}};
                return e;
            });
        }
        {
            Setup s;
            s.sections = {{shortA, shortB}};
            s.style = fsRowButton;
            QTest::newRow("row style: the row is the hit area")
                << s << ExpectFn([](const Metrics &m) {
                       Expected e;
                       const int bh = m.bh;
                       e.headers = {Rect(1, 1, 199, 1 + bh)};
                       e.slider = Rect(1, 1 + bh, 199, 499);
                       const int y0 = bh + 6;
                       const int slot = 46 + m.line;
                       const int y1 = y0 + slot;
                       // In this style IconRect() covers the client width and the full slot,
                       // caption included, and adjoining rows share no pixel and leave none free.
                       e.items = {{Rect(1, y0, 199, y0 + slot), Rect(3, y0 + 40, 197, y0 + slot)},
                                  {Rect(1, y1, 199, y1 + slot), Rect(3, y1 + 40, 197, y1 + slot)}};
                       // The first point lies inside the caption's rectangle as well, and the row
                       // wins over it: the answer is hrIcon and not hrIconText.
                       e.hits = {{100, y0 + 42, hrIcon, 0},
                                 {1, y0, hrIcon, 0},
                                 {198, y0 + slot - 1, hrIcon, 0},
                                 {0, y0, hrNone, -1},
                                 {100, y1, hrIcon, 1}};
                       return e;
                   });
        }
        {
            Setup s;
            s.sections = {{shortA, shortB}};
            s.style = fsRowLowered;
            // Editing needs the caption as a target of its own, so the row's hit area shrinks from
            // the full slot to the upper 40 pixels.
            s.allowEditing = true;
            QTest::newRow("row style with editing: captions apart")
                << s << ExpectFn([](const Metrics &m) {
                       Expected e;
                       const int bh = m.bh;
                       e.headers = {Rect(1, 1, 199, 1 + bh)};
                       e.slider = Rect(1, 1 + bh, 199, 499);
                       const int y0 = bh + 6;
                       const int slot = 46 + m.line;
                       const int y1 = y0 + slot;
                       e.items = {{Rect(1, y0, 199, y0 + 40), Rect(3, y0 + 40, 197, y0 + slot)},
                                  {Rect(1, y1, 199, y1 + 40), Rect(3, y1 + 40, 197, y1 + slot)}};
                       // The last point is below the shortened row and one pixel left of the
                       // caption, which starts at 3, so it hits nothing.
                       e.hits = {{100, y0 + 39, hrIcon, 0},
                                 {100, y0 + 40, hrIconText, 0},
                                 {2, y0 + 40, hrNone, -1}};
                       return e;
                   });
        }
        {
            Setup s;
            s.sections = {{longCaption, shortB}};
            s.wordWrap = true;
            s.style = fsRowButton;
            // The expectation captures the long caption by value, as it is called only after
            // layout_data() has returned and its locals are gone.
            QTest::newRow("word wrap: caption height as wrapped")
                << s << ExpectFn([longCaption](const Metrics &m) {
                       Expected e;
                       const int bh = m.bh;
                       e.headers = {Rect(1, 1, 199, 1 + bh)};
                       e.slider = Rect(1, 1 + bh, 199, 499);
                       const int t0 = WrappedHeight(m.font, longCaption, 3, 197);
                       const int t1 = WrappedHeight(m.font, QStringLiteral("Второй"), 3, 197);
                       const int y0 = bh + 6;
                       // The wrapped height takes the place of the single line. A caption of two
                       // 13-pixel lines would give 36 + 26 + 10 = 72, and the next item moves down
                       // by the difference.
                       const int slot0 = 36 + t0 + 10;
                       const int y1 = y0 + slot0;
                       e.items = {
                           {Rect(1, y0, 199, y0 + slot0), Rect(3, y0 + 40, 197, y0 + slot0)},
                           {Rect(1, y1, 199, y1 + 46 + t1), Rect(3, y1 + 40, 197, y1 + 46 + t1)}};
                       e.hits = {{100, y1 - 1, hrIcon, 0}, {100, y1, hrIcon, 1}};
                       return e;
                   });
        }
        {
            Setup s;
            s.sections = {{shortA, shortB, shortC}};
            s.style = fsRowButton;
            s.topItem = 1;
            QTest::newRow("scrolled column shows the up button")
                << s << ExpectFn([](const Metrics &m) {
                       Expected e;
                       const int bh = m.bh;
                       e.headers = {Rect(1, 1, 199, 1 + bh)};
                       e.slider = Rect(1, 1 + bh, 199, 499);
                       const int top = bh + 2; // A.Top
                       const int y0 = top + 4;
                       const int slot = 46 + m.line;
                       // Item 1 takes the first place and item 0 has no rectangle. Both remaining
                       // items fit into the 500 pixels, so no down button is expected.
                       e.items = {{None, None},
                                  {Rect(1, y0, 199, y0 + slot), Rect(3, y0 + 40, 197, y0 + slot)},
                                  {Rect(1, y0 + slot, 199, y0 + 2 * slot),
                                   Rect(3, y0 + slot + 40, 197, y0 + 2 * slot)}};
                       // The button keeps 4 pixels from the right and top edges of the area. A
                       // side of 16 would put it from x = 179 to 195.
                       e.up = Rect(199 - m.sz - 4, top + 4, 195, top + 4 + m.sz);
                       // The scroll button lies over item 1's row and wins.
                       e.hits = {{195 - m.sz, top + 4, hrButton, 1},
                                 {194, top + 3 + m.sz, hrButton, 1},
                                 {195, top + 4, hrIcon, 1},
                                 {100, top + 4, hrIcon, 1}};
                       return e;
                   });
        }
        {
            Setup s;
            s.sections = {{shortA, shortB, shortC}};
            s.scroll = sbSlider;
            s.topItem = 2;
            QTest::newRow("slider-style up button") << s << ExpectFn([](const Metrics &m) {
                Expected e;
                const int bh = m.bh;
                e.headers = {Rect(1, 1, 199, 1 + bh)};
                e.slider = Rect(1, 1 + bh, 199, 499);
                const int top = bh + 2;
                const int y0 = top + 4;
                e.items = {{None, None},
                           {None, None},
                           {Rect(80, y0, 120, y0 + 40), Rect(3, y0 + 40, 197, y0 + 46 + m.line)}};
                // This style uses a strip of 11 pixels across the client width, starting at the
                // top of the item area and not at the inset.
                e.up = Rect(1, top - 1, 199, top + 10);
                // The strip overlaps the first 6 pixels of the icon, which starts at top + 4, and
                // wins there: top + 9 is still the button and top + 10 the icon.
                e.hits = {{100, top - 1, hrButton, 1},
                          {100, top - 2, hrSection, 0},
                          {100, top + 9, hrButton, 1},
                          {100, top + 10, hrIcon, 2}};
                return e;
            });
        }
        {
            // A.Bottom = H - 2 and the first slot starts at bh + 6: an item
            // fits only while y + slot < A.Bottom.
            Setup s;
            // Makes the second slot end exactly on A.Bottom. With a 37-pixel button and 59-pixel
            // slots the height is 163 and A.Bottom 161, and 43 + 2 * 59 is 161 too, so the second
            // item is left out.
            s.height = [](const Metrics &m) { return m.bh + 6 + 2 * (46 + m.line) + 2; };
            s.sections = {{shortA, shortB, shortC}};
            QTest::newRow("slot ending on the area's bottom does not fit")
                << s << ExpectFn([](const Metrics &m) {
                       Expected e;
                       const int bh = m.bh;
                       // Repeats the row's height function, because an expectation receives the
                       // metrics but not the height; the two formulas must change together.
                       const int h = bh + 6 + 2 * (46 + m.line) + 2;
                       const int bottom = h - 2; // A.Bottom
                       e.headers = {Rect(1, 1, 199, 1 + bh)};
                       e.slider = Rect(1, 1 + bh, 199, h - 1);
                       const int y0 = bh + 6;
                       e.items = {
                           {Rect(80, y0, 120, y0 + 40), Rect(3, y0 + 40, 197, y0 + 46 + m.line)},
                           {None, None},
                           {None, None}};
                       // Mirrors the up button at the lower end of the area, 4 pixels from the
                       // right and the bottom.
                       e.down = Rect(199 - m.sz - 4, bottom - m.sz - 4, 195, bottom - 4);
                       e.hits = {{194, bottom - 5, hrButton, 0},
                                 {195 - m.sz, bottom - m.sz - 4, hrButton, 0},
                                 {195, bottom - 5, hrNone, -1}};
                       return e;
                   });
        }
        {
            Setup s;
            // With the numbers of the row before, the height is 164 and A.Bottom 162. The second
            // slot still ends at 161, now below the limit, so the item is placed.
            s.height = [](const Metrics &m) { return m.bh + 6 + 2 * (46 + m.line) + 3; };
            s.sections = {{shortA, shortB, shortC}};
            s.scroll = sbSlider;
            QTest::newRow("one pixel more fits the second item")
                << s << ExpectFn([](const Metrics &m) {
                       Expected e;
                       const int bh = m.bh;
                       const int h = bh + 6 + 2 * (46 + m.line) + 3;
                       const int bottom = h - 2;
                       const int slot = 46 + m.line;
                       e.headers = {Rect(1, 1, 199, 1 + bh)};
                       e.slider = Rect(1, 1 + bh, 199, h - 1);
                       const int y0 = bh + 6;
                       e.items = {{Rect(80, y0, 120, y0 + 40), Rect(3, y0 + 40, 197, y0 + slot)},
                                  {Rect(80, y0 + slot, 120, y0 + slot + 40),
                                   Rect(3, y0 + slot + 40, 197, y0 + 2 * slot)},
                                  {None, None}};
                       // The third item is still left out, so the strip is shown. It covers 11
                       // pixels and ends with the item area, one pixel past A.Bottom.
                       e.down = Rect(1, bottom - 10, 199, bottom + 1);
                       e.hits = {{100, bottom - 10, hrButton, 0},
                                 {100, bottom, hrButton, 0},
                                 {100, bottom + 1, hrNone, -1}};
                       return e;
                   });
        }
        {
            Setup s;
            // Makes the room beside the icon odd: 201 - 16 is 185, and the integer division drops
            // the half and gives 92.
            s.width = 202;
            s.sections = {{shortA}};
            s.imageSize = 16;
            s.spacing = 2;
            s.topSpacing = 0;
            QTest::newRow("small icons, odd client width, tight spacing")
                << s << ExpectFn([](const Metrics &m) {
                       Expected e;
                       const int bh = m.bh;
                       e.headers = {Rect(1, 1, 201, 1 + bh)};
                       e.slider = Rect(1, 1 + bh, 201, 499);
                       // cellLeft = 1 - 4 + (201 - 16) div 2 = 89
                       const int y0 = bh + 2;
                       // Image size, gap, line and spacing, 16 + 4 + 13 + 2 = 35 for a 13-pixel
                       // line. The icon's hit area takes 24 of it, so the caption's rectangle gets
                       // 11 pixels, less than its line.
                       const int slot = 16 + 4 + m.line + 2;
                       e.items = {{Rect(89, y0, 113, y0 + 24), Rect(3, y0 + 24, 199, y0 + slot)}};
                       e.hits = {{89, y0, hrIcon, 0}, {88, y0, hrNone, -1}};
                       return e;
                   });
        }
        {
            // Each caption is measured in the font the previous one was drawn
            // in: the selected item's large font sizes the slot after it.
            Setup s;
            s.sections = {{shortA, shortB, shortC}};
            s.selected = 0;
            s.selectedFontSize = 20;
            // Sets the button font apart from the caption font, so the buttons' height and the
            // slots come from different measurements.
            s.buttonFontSize = 12;
            QTest::newRow("selected font measures the next caption")
                << s << ExpectFn([](const Metrics &m) {
                       Expected e;
                       TFont large;
                       // Only the size is set, as Build() does for the selected font, so this
                       // measurement stands for the bar's own only while both start from the same
                       // default face.
                       large.SetSize(20);
                       const int big = LineHeight(large);
                       const int bh = m.bh;
                       e.headers = {Rect(1, 1, 199, 1 + bh)};
                       e.slider = Rect(1, 1 + bh, 199, 499);
                       const int y0 = bh + 6;
                       const int y1 = y0 + 46 + m.line;
                       // Item 1 is not selected itself but follows the selected item, so its slot
                       // takes the large line. Item 2 follows a normal caption and is back to the
                       // normal line.
                       const int y2 = y1 + 46 + big;
                       e.items = {
                           {Rect(80, y0, 120, y0 + 40), Rect(3, y0 + 40, 197, y1)},
                           {Rect(80, y1, 120, y1 + 40), Rect(3, y1 + 40, 197, y2)},
                           {Rect(80, y2, 120, y2 + 40), Rect(3, y2 + 40, 197, y2 + 46 + m.line)}};
                       return e;
                   });
        }
        {
            // Every rectangle as a number, in a face every lab PC has: the
            // rows above take the line height from the same measurement as
            // the bar, and would pass with a wrong padding on both sides.
            // An 8-point DejaVu Sans line is 13 pixels: a button is 13 + 24,
            // an item slot 32 + 4 + 13 + 10.
            Setup s;
            s.height = [](const Metrics &) { return 300; };
            s.sections = {{shortA, shortB}, {shortC}};
            s.fontName = QStringLiteral("DejaVu Sans");
            s.fontSize = 8;
            QTest::newRow("fixed font, literal rectangles") << s << ExpectFn([](const Metrics &) {
                Expected e;
                // A literal height takes the place of the measured one in the comparison, so a
                // wrong padding in the bar cannot be hidden by the same padding in layout().
                e.buttonHeight = 37;
                // The second section is not open, so its button stands at the bottom: 299 - 37 =
                // 262.
                e.headers = {Rect(1, 1, 199, 38), Rect(1, 262, 199, 299)};
                e.slider = Rect(1, 38, 199, 262);
                // The first item starts at 1 + 37 + 1 + 4 = 43 and the second at 43 + 59 = 102.
                // Each caption begins 40 pixels below its item's top, at 83 and 142.
                e.items = {{Rect(80, 43, 120, 83), Rect(3, 83, 197, 102)},
                           {Rect(80, 102, 120, 142), Rect(3, 142, 197, 161)}};
                e.hits = {
                    {100, 20, hrSection, 0},   {100, 37, hrSection, 0}, {100, 38, hrNone, -1},
                    {100, 262, hrSection, 1},  {100, 261, hrNone, -1},  {80, 43, hrIcon, 0},
                    {100, 101, hrIconText, 0}, {100, 102, hrIcon, 1},   {100, 161, hrNone, -1}};
                return e;
            });
        }
    }

    // Runs one row: builds the bar, measures its fonts, derives the size from them, lays the bar
    // out and compares first the rectangles and then the hits. The bar is never shown, so the
    // layout comes from the direct call to UpdateLayout() and not from painting.
    void layout()
    {
        QFETCH(Setup, setup);
        QFETCH(ExpectFn, expect);

        TFEGXOutlookBar bar;
        TImageList *images = nullptr;
        Build(bar, setup, images);

        Metrics m;
        // Must follow Build(), which sets the fonts. The 24 is the button's padding around its
        // text line, so a 13-pixel line makes a button of 37.
        m.bh = LineHeight(bar.ButtonFont()) + 24;
        m.line = LineHeight(bar.Font());
        m.sz = bar.ScrollButtonSize();
        m.font.Assign(bar.Font());
        // A side of zero would turn the expected scroll buttons into empty rectangles and make the
        // points on them meaningless.
        QVERIFY(m.sz > 0);
        bar.resize(setup.width, setup.height(m));
        bar.UpdateLayout();
        const Expected e = expect(m);

        QCOMPARE(bar.ButtonHeight(), e.buttonHeight ? e.buttonHeight : m.bh);
        QCOMPARE(bar.GetCount(), int(e.headers.size()));
        for (int i = 0; i < bar.GetCount(); ++i)
            QVERIFY2(bar.GetIcons(i)->HeaderRect() == e.headers[i],
                     qPrintable(QStringLiteral("section %1: %2, expected %3")
                                    .arg(i)
                                    .arg(RectText(bar.GetIcons(i)->HeaderRect()),
                                         RectText(e.headers[i]))));
        QVERIFY2(bar.SliderRect() == e.slider,
                 qPrintable(RectText(bar.SliderRect()) + " expected " + RectText(e.slider)));
        // Rows that give no items skip this block, among them the one without sections, for which
        // there is no open section to fetch.
        if (!e.items.isEmpty()) {
            // Items are compared for the open section only; rectangles in the other sections are
            // not looked at.
            const TGXOutlookItems *section = bar.GetIcons(bar.SelectedButton());
            QCOMPARE(section->Count(), int(e.items.size()));
            for (int j = 0; j < section->Count(); ++j) {
                const TGXOutlookItem *item = section->GetItem(j);
                QVERIFY2(
                    item->IconRect() == e.items[j].first,
                    qPrintable(QStringLiteral("item %1 icon %2, expected %3")
                                   .arg(j)
                                   .arg(RectText(item->IconRect()), RectText(e.items[j].first))));
                QVERIFY2(
                    item->TextRect() == e.items[j].second,
                    qPrintable(QStringLiteral("item %1 text %2, expected %3")
                                   .arg(j)
                                   .arg(RectText(item->TextRect()), RectText(e.items[j].second))));
            }
        }
        QVERIFY2(bar.UpButtonRect() == e.up, qPrintable(RectText(bar.UpButtonRect())));
        QVERIFY2(bar.DownButtonRect() == e.down, qPrintable(RectText(bar.DownButtonRect())));

        for (const Hit &h : e.hits) {
            // Starts as a pair no row expects, hrSection with -1, so a HitTest() that leaves its
            // results untouched fails even where nothing should be hit.
            TGXHitResult hit = hrSection;
            int index = -1;
            bar.HitTest(h.x, h.y, hit, index);
            const QString where = QStringLiteral("at (%1, %2): %3 %4, expected %5 %6")
                                      .arg(h.x)
                                      .arg(h.y)
                                      .arg(HitName(hit))
                                      .arg(index)
                                      .arg(HitName(h.hit))
                                      .arg(h.index);
            QVERIFY2(hit == h.hit && index == h.index, qPrintable(where));
        }
    }

    void itemRowsCountsFullRows_data()
    {
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("rows");

        // With a 13-pixel line the pitch is 13 + 32 + 12 + 10 = 67, and the area becomes 4 * 67 +
        // 66 = 334 pixels.
        QTest::newRow("default spacing") << 10 << 4;
        // Here the pitch is 97 and the area 2 * 97 + 96 = 290, so the larger spacing must enter
        // the count.
        QTest::newRow("wide spacing") << 40 << 2;
    }

    void itemRowsCountsFullRows()
    {
        QFETCH(int, spacing);
        QFETCH(int, rows);

        // Item area height chosen as rows whole row pitches plus a little.
        TFEGXOutlookBar bar;
        bar.SetSpacing(spacing);
        bar.Add()->Add();
        const int bh = LineHeight(bar.ButtonFont()) + 24;
        // The pitch used for counting adds 12 to icon, line and spacing, where a slot in the
        // layout adds 4. It is therefore 8 pixels larger than the slot.
        const int pitch = LineHeight(bar.Font()) + 32 + 12 + spacing;
        // One pixel short of another full row, so a count that rounds up or to the nearest row
        // would be one too high.
        const int areaHeight = rows * pitch + pitch - 1;
        // A = (S.Top + 1, S.Bottom - 1), S from 1 + bh to H - 1.
        bar.resize(200, areaHeight + 2 + 1 + bh + 1);
        bar.UpdateLayout();
        // Confirms that the height worked out above really gives the intended area, so a failure
        // below points to the counting.
        QCOMPARE(bar.SliderRect().Height() - 2, areaHeight);
        QCOMPARE(bar.ItemRows(), rows);
    }

    // With the open section hidden (nothing left to open), no item area is
    // laid out: the area keeps its last place and every button stacks from the top.
    void hiddenOpenSectionKeepsLastArea()
    {
        TFEGXOutlookBar bar;
        bar.resize(200, 400);
        bar.Add()->Add()->SetCaption(QStringLiteral("Пункт"));
        bar.UpdateLayout();
        // A copy taken while the section is still shown, to compare with after the layout without
        // an open section.
        const TRect area = bar.SliderRect();
        QVERIFY(!area.IsEmpty());
        TGXOutlookItems *section = bar.GetIcons(0);
        section->SetVisible(false);
        // Hiding does not move the selection when no other section exists: index 0 stays selected
        // although its button is gone.
        QCOMPARE(bar.SelectedButton(), 0);
        bar.resize(200, 300);
        bar.UpdateLayout();
        QCOMPARE(section->HeaderRect(), Hidden);
        // The area still ends where the 400-pixel height put it, although the bar is only 300
        // pixels high by now.
        QCOMPARE(bar.SliderRect(), area);
    }

    // Layout rectangles are what the last layout left: a click is tested
    // against them, so opening a section changes nothing until it is laid out.
    void hitTestReadsTheLastLayout()
    {
        TFEGXOutlookBar bar;
        bar.SetSmoothScrolling(false);
        bar.resize(200, 400);
        bar.Add()->Add();
        bar.Add()->Add();
        bar.UpdateLayout();
        // Copied while section 0 is open, so it holds the place of the second button at the bottom
        // of the bar.
        const TRect second = bar.GetIcons(1)->HeaderRect();
        bar.SetSelectedButton(1);
        TGXHitResult hit = hrNone;
        int index = -1;
        // Section 1 is open by now, but its button's rectangle has not moved yet, so the old place
        // still answers with it.
        bar.HitTest(second.Left + 5, second.Top + 5, hit, index);
        QCOMPARE(hit, hrSection);
        QCOMPARE(index, 1);
        bar.UpdateLayout();
        // After the new layout the button sits directly under the first one: one pixel of border
        // plus one button height.
        QCOMPARE(bar.GetIcons(1)->HeaderRect().Top, 1 + bar.ButtonHeight());
    }
};

// Provides main() with a QApplication and runs the test class. The class with Q_OBJECT is defined
// in this source file, which is why its moc output is included below.
QTEST_MAIN(TestOutlookLayout)
#include "tst_outlooklayout.moc"
