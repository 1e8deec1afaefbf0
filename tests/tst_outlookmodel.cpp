// The navigation bar's sections, items, selection rules and events.

#include "Application.h"
#include "Gx_outlook.h"
#include "System.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <functional>

namespace {

using BarAction = std::function<void(TGXCustomOutlookBar &)>;

// Sections with the given item counts, captioned "Раздел i" / "Пункт i.j".
void Fill(TGXCustomOutlookBar &bar, const QList<int> &itemCounts)
{
    // Numbering starts at 0 on every call, whatever the bar already holds. On an empty bar the
    // first Add also opens section 0, so a filled bar has an open section without any further
    // call.
    for (int i = 0; i < itemCounts.size(); ++i) {
        TGXOutlookItems *section = bar.Add();
        section->SetCaption(QStringLiteral("Раздел %1").arg(i));
        for (int j = 0; j < itemCounts[i]; ++j)
            section->Add()->SetCaption(QStringLiteral("Пункт %1.%2").arg(i).arg(j));
    }
}

// Visibility pattern: one letter per section, 'V' shown, 'h' hidden.
void HideByPattern(TGXCustomOutlookBar &bar, const QString &pattern)
{
    // Only 'h' acts; any other letter leaves the section as it is and does not show a hidden one
    // again. The pattern must not be longer than the section list, because GetIcons raises
    // EListError past the end. Hiding the open section would move the selection, so callers that
    // care keep a 'V' there.
    for (int i = 0; i < pattern.size(); ++i)
        if (pattern[i] == u'h')
            bar.GetIcons(i)->SetVisible(false);
}

// Counts paint events reaching the bar.
class PaintCounter : public QObject
{
public:
    // Only ever grows, so a later reading includes the paints of an earlier one.
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the bar, which therefore still paints normally while being
        // counted.
        return false;
    }
};

} // namespace

// Lets a BarAction be a test data column, which addColumn and QFETCH handle through the metatype
// system.
Q_DECLARE_METATYPE(BarAction)

class TestOutlookModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test function, so the substitutes are in place
    // before any bar is created.
    void initTestCase() { InstallFontSubstitutes(); }

    void newBarState()
    {
        TFEGXOutlookBar bar;
        QCOMPARE(bar.GetCount(), 0);
        QCOMPARE(bar.GetVisibleCount(), 0);
        QCOMPARE(bar.SelectedButton(), -1);
        QCOMPARE(bar.SelectedItem(), -1);
        QCOMPARE(bar.TopItem(), 0);
        QCOMPARE(bar.width(), 100);
        QCOMPARE(bar.height(), 300);
        QCOMPARE(bar.GetClientRect(), Rect(1, 1, 99, 299));
        // These equal the right and bottom edges of the client rectangle, 99 and 299, and not its
        // extent of 98 by 298 between the edges.
        QCOMPARE(bar.ClientWidth(), 99);
        QCOMPARE(bar.ClientHeight(), 299);
        // Compared with the function's result and not with a number, so the check holds whatever
        // scroll bar width is in use.
        QCOMPARE(bar.ScrollButtonSize(), ScrollBarWidth());
        QCOMPARE(bar.Color(), clBtnShadow);
        QCOMPARE(bar.ButtonColor(), clBtnFace);
        QCOMPARE(bar.ItemHightlightColor(), clNone);
        QCOMPARE(bar.FrameStyle(), fsButton);
        QCOMPARE(bar.ScrollBtnStyle(), sbButton);
        QCOMPARE(bar.StripAccChar(), true);
        QCOMPARE(bar.WordWrap(), false);
        QCOMPARE(bar.Spacing(), 10);
        QCOMPARE(bar.TopSpacing(), 4);
        QCOMPARE(bar.SmoothScrolling(), true);
        QCOMPARE(bar.ScrollDelay(), 5);
        QCOMPARE(bar.AllowEditing(), false);
        QVERIFY(bar.Images() == nullptr);
        QVERIFY(bar.ButtonImages == nullptr);
        QVERIFY(bar.Background().Empty());
        QCOMPARE(bar.PressedHit(), hrNone);
        QCOMPARE(bar.HotHit(), hrNone);

        // Nothing to select without an open section.
        int changes = 0;
        // Assigned before the two setters, so that a rejected selection that still raised the
        // event would be counted.
        bar.OnChange = [&](TObject *) { ++changes; };
        bar.SetSelectedItem(0);
        bar.SetSelectedButton(0);
        QCOMPARE(bar.SelectedItem(), -1);
        QCOMPARE(bar.SelectedButton(), -1);
        QCOMPARE(changes, 0);
    }

    void firstAddOpensSectionZeroSilently()
    {
        TFEGXOutlookBar bar;
        int changes = 0;
        // Assigned before the first Add, because the step being checked is the opening of section
        // 0 from the initial -1, which must not raise OnChange.
        bar.OnChange = [&](TObject *) { ++changes; };
        TGXOutlookItems *first = bar.Add();
        QCOMPARE(bar.SelectedButton(), 0);
        QCOMPARE(bar.GetCount(), 1);
        QVERIFY(bar.GetIcons(0) == first);
        QVERIFY(first->Visible());
        QCOMPARE(first->Count(), 0);
        QCOMPARE(first->Caption(), QString());
        QCOMPARE(first->HeaderRect(), TRect{});
        // Later sections are added without being opened: the selection stays on 0 and the event
        // count at zero.
        bar.Add();
        bar.Add();
        QCOMPARE(bar.SelectedButton(), 0);
        QCOMPARE(changes, 0);

        // An item starts empty, enabled and visible, with no icon.
        TGXOutlookItem *item = first->Add();
        QCOMPARE(item->ImageIndex(), -1);
        QVERIFY(item->Enabled());
        QVERIFY(item->Visible());
        QCOMPARE(item->Tag(), 0);
        QCOMPARE(item->Index(), 0);
        QVERIFY(item->GetOutlookBar() == &bar);
        QCOMPARE(changes, 0);
    }

    void openSectionChange()
    {
        TFEGXOutlookBar bar;
        bar.SetSmoothScrolling(false);
        Fill(bar, {3, 2, 4});
        // Both values are moved away from their defaults so that the section change below has
        // something to reset: the item from 2 to -1 and the top row from 1 to 0.
        bar.SetSelectedItem(2);
        bar.SetTopItem(1);
        int changes = 0;
        // -2 is not a value the bar reports here, so it would remain visible if the handler never
        // ran.
        int seenButton = -2, seenItem = -2;
        bar.OnChange = [&](TObject *sender) {
            QVERIFY(sender == &bar);
            ++changes;
            // The state is read inside the handler to pin the order: by the time OnChange runs,
            // the new section is open and the old item selection is already cleared. Both changes
            // are reported by a single event.
            seenButton = bar.SelectedButton();
            seenItem = bar.SelectedItem();
        };
        bar.SetSelectedButton(2);
        QCOMPARE(changes, 1);
        QCOMPARE(seenButton, 2);
        QCOMPARE(seenItem, -1);
        QCOMPARE(bar.TopItem(), 0);

        // The same section, one beyond the last and a negative value (which
        // means section 0 while any section is visible).
        bar.SetSelectedButton(2);
        bar.SetSelectedButton(3);
        QCOMPARE(changes, 1);
        // Negative and too large indexes differ: 3 is ignored and leaves section 2 open, while -7
        // opens section 0 and raises the second event.
        bar.SetSelectedButton(-7);
        QCOMPARE(changes, 2);
        QCOMPARE(bar.SelectedButton(), 0);

        // With sliding on the change lands the same way, at once.
        bar.SetSmoothScrolling(true);
        bar.SetSelectedButton(1);
        QCOMPARE(changes, 3);
        QCOMPARE(bar.SelectedButton(), 1);
        QCOMPARE(bar.SelectedItem(), -1);
    }

    void selectItem_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("changes");

        // Items: 0 visible, 1 hidden, 2 disabled, 3 visible.
        QTest::newRow("visible item") << -1 << 0 << 0 << 1;
        // Asking for a hidden item clears the selection. The event depends on whether that changes
        // anything: from 3 to -1 it is raised once, from -1 to -1 it is not.
        QTest::newRow("hidden item deselects") << 3 << 1 << -1 << 1;
        QTest::newRow("hidden item, nothing selected") << -1 << 1 << -1 << 0;
        QTest::newRow("disabled item can be selected from code") << -1 << 2 << 2 << 1;
        QTest::newRow("negative deselects") << 0 << -5 << -1 << 1;
        // With four items, 4 is the first index past the end. It leaves item 0 selected, unlike a
        // negative index, which deselects.
        QTest::newRow("beyond the last item ignored") << 0 << 4 << 0 << 0;
        QTest::newRow("same item is silent") << 3 << 3 << 3 << 0;
    }

    void selectItem()
    {
        QFETCH(int, start);
        QFETCH(int, value);
        QFETCH(int, expected);
        QFETCH(int, changes);

        TFEGXOutlookBar bar;
        Fill(bar, {4});
        TGXOutlookItems *section = bar.GetIcons(0);
        section->GetItem(1)->SetVisible(false);
        section->GetItem(2)->SetEnabled(false);
        // The starting selection is made before OnChange is assigned, so its own event is not
        // counted in seen. For a start of -1 the call changes nothing.
        bar.SetSelectedItem(start);
        QCOMPARE(bar.SelectedItem(), start);

        int seen = 0;
        bar.OnChange = [&](TObject *) { ++seen; };
        bar.SetSelectedItem(value);
        QCOMPARE(bar.SelectedItem(), expected);
        QCOMPARE(seen, changes);
        // A hidden item still counts in its section.
        QCOMPARE(section->Count(), 4);
    }

    void selectedItemScrollsIntoView()
    {
        TFEGXOutlookBar bar;
        bar.resize(200, 300);
        Fill(bar, {12});
        bar.UpdateLayout();
        const int rows = bar.ItemRows();
        // The number of rows comes from the layout, so the test works relative to it and only
        // checks bounds. Twelve items end at index 11, and the step below that selects 2 + rows
        // needs rows to be at most 9; with 10 it would ask for item 12, which is ignored.
        QVERIFY2(rows >= 2 && rows < 10, qPrintable(QString::number(rows)));

        int changes = 0;
        bar.OnChange = [&](TObject *) { ++changes; };

        // An item in view leaves the column where it is.
        bar.SetSelectedItem(rows - 1);
        QCOMPARE(bar.TopItem(), 0);

        // Beyond the fitting rows: the item moves to the last fitting row.
        bar.SetSelectedItem(10);
        // With 4 fitting rows, for example, the top becomes 10 - 4 + 1 = 7, so rows 7 to 10 are
        // shown and item 10 is the last of them.
        QCOMPARE(bar.TopItem(), 10 - rows + 1);
        QCOMPARE(changes, 2);
        // The rectangles checked next are results of the layout, so it is run again after the
        // scroll.
        bar.UpdateLayout();
        QVERIFY(!bar.UpButtonRect().IsEmpty());
        QVERIFY(!bar.GetIcons(0)->GetItem(10)->IconRect().IsEmpty());
        // Item 10 - rows is the one directly above the new top row. Items scrolled out of view
        // have an empty icon rectangle.
        QVERIFY(bar.GetIcons(0)->GetItem(10 - rows)->IconRect().IsEmpty());

        // At or above the top row: the item becomes the top row.
        bar.SetSelectedItem(2);
        QCOMPARE(bar.TopItem(), 2);
        // With the top at 2, this is the last fitting row, so nothing moves. The next item down
        // scrolls the column by exactly one row.
        bar.SetSelectedItem(2 + rows - 1);
        QCOMPARE(bar.TopItem(), 2);
        bar.SetSelectedItem(2 + rows);
        QCOMPARE(bar.TopItem(), 3);

        // Deselecting scrolls back to the top.
        bar.SetSelectedItem(-1);
        QCOMPARE(bar.TopItem(), 0);
        bar.UpdateLayout();
        QVERIFY(bar.UpButtonRect().IsEmpty());
    }

    void hideOpenSection_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("hide");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("selectedItem");

        // The search goes backwards first: hiding open section 2 opens 1, not a follower. Only
        // when no visible section comes before it does the search go forward, as in the rows that
        // hide section 0.
        QTest::newRow("prior visible section opens") << "VVV" << 2 << 2 << 1 << 1 << -1;
        QTest::newRow("hidden prior sections are skipped") << "VhVV" << 2 << 2 << 0 << 1 << -1;
        QTest::newRow("next one when none before") << "VVV" << 0 << 0 << 1 << 1 << -1;
        QTest::newRow("next one skipping hidden") << "VhV" << 0 << 0 << 2 << 1 << -1;
        // Nothing left to open: none is open for a moment, and the redraw
        // request opens section 0 although it is hidden; both report.
        QTest::newRow("last visible falls back to section 0") << "hV" << 1 << 1 << 0 << 2 << -1;
        QTest::newRow("only section") << "V" << 0 << 0 << 0 << 2 << -1;
        // Hiding a section that is not open leaves the open section and its selected item 0 alone,
        // with no event.
        QTest::newRow("hiding a closed section") << "VVV" << 1 << 2 << 1 << 0 << 0;
    }

    void hideOpenSection()
    {
        QFETCH(QString, pattern);
        QFETCH(int, open);
        QFETCH(int, hide);
        QFETCH(int, expected);
        QFETCH(int, changes);
        QFETCH(int, selectedItem);

        TFEGXOutlookBar bar;
        QList<int> counts(pattern.size(), 2);
        Fill(bar, counts);
        // The open section and its item are set while everything is still visible, and the other
        // sections are hidden afterwards. OnChange is assigned only after that, so the count
        // covers just the final SetVisible call.
        bar.SetSelectedButton(open);
        bar.SetSelectedItem(0);
        HideByPattern(bar, pattern);
        QCOMPARE(bar.SelectedButton(), open);

        int seen = 0;
        bar.OnChange = [&](TObject *) { ++seen; };
        bar.GetIcons(hide)->SetVisible(false);
        QCOMPARE(bar.SelectedButton(), expected);
        QCOMPARE(bar.SelectedItem(), selectedItem);
        QCOMPARE(seen, changes);
        // The hidden index points at a 'V' in every row, so exactly one visible section is lost:
        // "VhVV" has three and leaves two.
        QCOMPARE(bar.GetVisibleCount(), int(pattern.count(u'V')) - 1);
        // The section change never slides, and sliding is switched back on.
        QVERIFY(bar.SmoothScrolling());
    }

    void visibleNeighbours_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("prior");

        // Pattern "VhVhV".
        QTest::newRow("first") << 0 << 2 << 2 << -1;
        QTest::newRow("hidden second") << 1 << 2 << 2 << 0;
        QTest::newRow("middle") << 2 << 1 << 4 << 0;
        QTest::newRow("hidden fourth") << 3 << 1 << 4 << 2;
        QTest::newRow("last") << 4 << 0 << -1 << 2;
        // -1 works as a starting point before the list: all three visible sections come after it
        // and the next one is section 0.
        QTest::newRow("before the first") << -1 << 3 << 0 << -1;
    }

    void visibleNeighbours()
    {
        QFETCH(int, index);
        QFETCH(int, after);
        QFETCH(int, next);
        QFETCH(int, prior);

        TFEGXOutlookBar bar;
        Fill(bar, {1, 1, 1, 1, 1});
        HideByPattern(bar, QStringLiteral("VhVhV"));
        QCOMPARE(bar.GetVisibleCount(), 3);
        QCOMPARE(bar.GetVisibleAfter(index), after);
        QCOMPARE(bar.GetNextSection(index), next);
        QCOMPARE(bar.GetPriorSection(index), prior);
    }

    void visibleCountFollowsShowHideAndDelete()
    {
        TFEGXOutlookBar bar;
        Fill(bar, {1, 1, 1, 1});
        TGXOutlookItems *third = bar.GetIcons(2);
        third->SetVisible(false);
        // Hiding an already hidden section must not lower the count again: it stays at 3 of 4, and
        // one SetVisible(true) brings it back to 4.
        third->SetVisible(false);
        QCOMPARE(bar.GetVisibleCount(), 3);
        third->SetVisible(true);
        QCOMPARE(bar.GetVisibleCount(), 4);
        bar.GetIcons(1)->SetVisible(false);
        // Removing a hidden section does not change how many are visible.
        bar.Delete(1);
        QCOMPARE(bar.GetCount(), 3);
        QCOMPARE(bar.GetVisibleCount(), 3);
        // Leaves two of the three sections visible before Clear. The single section added
        // afterwards must give 1, which shows that Clear also resets the visible count.
        bar.GetIcons(0)->SetVisible(false);
        bar.Clear();
        bar.Add();
        QCOMPARE(bar.GetVisibleCount(), 1);
    }

    void deleteSection_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expectedButton");
        QTest::addColumn<int>("expectedItem");
        QTest::addColumn<QString>("openCaption");
        QTest::addColumn<int>("count");

        // Four sections "Раздел 0".."Раздел 3", two items each.
        QTest::newRow("open section: its follower takes its number")
            << 1 << 1 << 1 << 1 << -1 << "Раздел 2" << 3;
        // Removing section 0 shifts the open section from number 2 to 1. The caption proves that
        // the same section is still open, and its selected item 1 is kept.
        QTest::newRow("earlier section") << 2 << 1 << 0 << 1 << 1 << "Раздел 2" << 3;
        QTest::newRow("later section") << 1 << 1 << 3 << 1 << 1 << "Раздел 1" << 3;
        // No section follows the last one, so the open number drops from 3 to 2 and the item
        // selection is cleared.
        QTest::newRow("open last section") << 3 << 0 << 3 << 2 << -1 << "Раздел 2" << 3;
        QTest::newRow("index past the end ignored") << 1 << 1 << 4 << 1 << 1 << "Раздел 1" << 4;
        QTest::newRow("negative index ignored") << 1 << 1 << -1 << 1 << 1 << "Раздел 1" << 4;
    }

    void deleteSection()
    {
        QFETCH(int, open);
        QFETCH(int, item);
        QFETCH(int, index);
        QFETCH(int, expectedButton);
        QFETCH(int, expectedItem);
        QFETCH(QString, openCaption);
        QFETCH(int, count);

        TFEGXOutlookBar bar;
        bar.SetSmoothScrolling(false);
        Fill(bar, {2, 2, 2, 2});
        bar.SetSelectedButton(open);
        bar.SetSelectedItem(item);
        // Set last, because opening a section puts the top row back to 0 and selecting an item can
        // scroll as well.
        bar.SetTopItem(1);
        int changes = 0;
        bar.OnChange = [&](TObject *) { ++changes; };
        bar.Delete(index);
        QCOMPARE(bar.GetCount(), count);
        QCOMPARE(bar.SelectedButton(), expectedButton);
        QCOMPARE(bar.SelectedItem(), expectedItem);
        QCOMPARE(bar.GetIcons(bar.SelectedButton())->Caption(), openCaption);
        // The top row is left as it was in every row of the table, even where a different section
        // becomes the open one.
        QCOMPARE(bar.TopItem(), 1);
        // Delete is silent, even when it clears the item selection or changes the number of the
        // open section.
        QCOMPARE(changes, 0);
    }

    void deleteOnlySectionAndClear()
    {
        TFEGXOutlookBar bar;
        Fill(bar, {2});
        // With no section left to take over, the open number returns to -1, as on a new bar.
        bar.Delete(0);
        QCOMPARE(bar.GetCount(), 0);
        QCOMPARE(bar.SelectedButton(), -1);

        // The emptied bar is filled again, which also shows that it can be reused; its first Add
        // opens section 0 once more.
        Fill(bar, {2, 3});
        bar.SetSelectedButton(1);
        bar.SetSelectedItem(2);
        int changes = 0;
        bar.OnChange = [&](TObject *) { ++changes; };
        bar.Clear();
        QCOMPARE(bar.GetCount(), 0);
        QCOMPARE(bar.SelectedButton(), -1);
        QCOMPARE(bar.SelectedItem(), -1);
        // Clear drops both selections, section 1 and item 2, without raising OnChange.
        QCOMPARE(changes, 0);
    }

    void deleteItem_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expectedItem");
        QTest::addColumn<int>("changes");

        // Section 0 is open with item 1 selected.
        QTest::newRow("selected item of the open section") << 0 << 1 << -1 << 1;
        QTest::newRow("another item of the open section") << 0 << 2 << 1 << 0;
        // The selected index refers to the open section only, so deleting item 1 of section 1
        // leaves item 1 of section 0 selected and raises nothing.
        QTest::newRow("same index in a closed section") << 1 << 1 << 1 << 0;
    }

    void deleteItem()
    {
        QFETCH(int, section);
        QFETCH(int, index);
        QFETCH(int, expectedItem);
        QFETCH(int, changes);

        TFEGXOutlookBar bar;
        Fill(bar, {3, 3});
        bar.SetSelectedItem(1);
        int seen = 0;
        bar.OnChange = [&](TObject *) { ++seen; };
        TGXOutlookItems *items = bar.GetIcons(section);
        // Remembers the caption of the item that should move into the freed place. Deleting index
        // 2 has no follower; item 0 is read then only to keep the index valid, and the comparison
        // at the end is skipped.
        const QString nextCaption = items->GetItem(index + 1 < 3 ? index + 1 : 0)->Caption();
        items->Delete(index);
        QCOMPARE(items->Count(), 2);
        QCOMPARE(bar.SelectedItem(), expectedItem);
        QCOMPARE(seen, changes);
        if (index + 1 < 3)
            QCOMPARE(items->GetItem(index)->Caption(), nextCaption);
    }

    void deleteItemRemovedByTheChangeHandler()
    {
        // Deleting the selected item first clears the selection; a change
        // handler that removes items meanwhile leaves the index out of range.
        TFEGXOutlookBar bar;
        Fill(bar, {3});
        bar.SetSelectedItem(2);
        TGXOutlookItems *items = bar.GetIcons(0);
        // Runs inside Delete(2), after the selection has been cleared. It shortens the list from
        // three items to two, so index 2 no longer exists when the outer call goes on to remove
        // it.
        bar.OnChange = [&](TObject *) { items->Delete(0); };
        try {
            items->Delete(2);
            QFAIL("no error raised");
        } catch (const EListError &e) {
            QCOMPARE(e.Message(), QStringLiteral("List index out of bounds (2)"));
        }
        // Only the handler's deletion took effect; the outer one raised its error without removing
        // anything.
        QCOMPARE(items->Count(), 2);
    }

    void listIndexErrors_data()
    {
        QTest::addColumn<BarAction>("action");
        QTest::addColumn<QString>("message");

        // Three sections of two items each.
        QTest::newRow("GetIcons below") << BarAction([](TGXCustomOutlookBar &b) { b.GetIcons(-1); })
                                        << "List index out of bounds (-1)";
        QTest::newRow("GetIcons past the end")
            << BarAction([](TGXCustomOutlookBar &b) { b.GetIcons(3); })
            << "List index out of bounds (3)";
        // The source section is valid, so the index 7 is the only thing that can raise the error.
        // The SetItem row follows the same idea.
        QTest::newRow("SetIcons") << BarAction([](TGXCustomOutlookBar &b) {
            b.SetIcons(7, b.GetIcons(0));
        }) << "List index out of bounds (7)";
        QTest::newRow("GetItem past the end")
            << BarAction([](TGXCustomOutlookBar &b) { b.GetIcons(1)->GetItem(2); })
            << "List index out of bounds (2)";
        QTest::newRow("SetItem below") << BarAction([](TGXCustomOutlookBar &b) {
            b.GetIcons(1)->SetItem(-1, b.GetIcons(0)->GetItem(0));
        }) << "List index out of bounds (-1)";
        QTest::newRow("item Delete")
            << BarAction([](TGXCustomOutlookBar &b) { b.GetIcons(0)->Delete(5); })
            << "List index out of bounds (5)";
        // Index 0 is valid here, so the message must name the second index, 9.
        QTest::newRow("Swap second index")
            << BarAction([](TGXCustomOutlookBar &b) { b.GetIcons(2)->Swap(0, 9); })
            << "List index out of bounds (9)";
    }

    void listIndexErrors()
    {
        QFETCH(BarAction, action);
        QFETCH(QString, message);

        TFEGXOutlookBar bar;
        Fill(bar, {2, 2, 2});
        // Without this flag a call that raised nothing would pass, since the comparison of the
        // message sits inside the handler.
        bool raised = false;
        try {
            action(bar);
        } catch (const EListError &e) {
            raised = true;
            QCOMPARE(e.Message(), message);
        }
        QVERIFY(raised);
        // A failed call must leave the bar untouched: the same sections, two items in each, the
        // first captions in place and section 0 still open.
        QCOMPARE(bar.GetCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(bar.GetIcons(i)->Count(), 2);
            QCOMPARE(bar.GetIcons(i)->GetItem(0)->Caption(), QStringLiteral("Пункт %1.0").arg(i));
        }
        QCOMPARE(bar.SelectedButton(), 0);
    }

    void swapExchangesLooksOnly()
    {
        TFEGXOutlookBar bar;
        Fill(bar, {3});
        TGXOutlookItems *section = bar.GetIcons(0);
        TGXOutlookItem *a = section->GetItem(0);
        TGXOutlookItem *b = section->GetItem(2);
        // The two items differ in caption, image index, enabled state, visibility and tag, so each
        // value shows whether it was exchanged or stayed.
        a->SetCaption(QStringLiteral("Первый"));
        a->SetImageIndex(1);
        a->SetEnabled(false);
        a->SetTag(11);
        b->SetCaption(QStringLiteral("Третий"));
        b->SetImageIndex(0);
        b->SetVisible(false);
        b->SetTag(33);
        QList<QString> clicks;
        a->OnClick = [&](TObject *) { clicks << QStringLiteral("a"); };
        b->OnClick = [&](TObject *) { clicks << QStringLiteral("b"); };

        section->Swap(0, 2);
        QCOMPARE(section->Count(), 3);
        // The item objects keep their places in the list and only their looks are exchanged, so
        // pointers held by callers still refer to the same positions.
        QVERIFY(section->GetItem(0) == a);
        QCOMPARE(a->Caption(), QStringLiteral("Третий"));
        QCOMPARE(a->ImageIndex(), 0);
        QVERIFY(a->Enabled());
        QVERIFY(!a->Visible());
        QCOMPARE(b->Caption(), QStringLiteral("Первый"));
        QCOMPARE(b->ImageIndex(), 1);
        QVERIFY(!b->Enabled());
        QVERIFY(b->Visible());
        // Tag and the click handler stay with the item.
        QCOMPARE(a->Tag(), 11);
        QCOMPARE(b->Tag(), 33);
        // After the swap a is hidden and b is disabled, yet both handlers run: Click itself checks
        // neither state.
        a->Click();
        b->Click();
        QCOMPARE(clicks, (QList<QString>{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(section->GetItem(1)->Caption(), QStringLiteral("Пункт 0.1"));
    }

    void assignCopiesSection()
    {
        TFEGXOutlookBar bar;
        Fill(bar, {2, 3});
        TGXOutlookItems *source = bar.GetIcons(0);
        source->GetItem(1)->SetImageIndex(4);
        source->GetItem(1)->SetEnabled(false);
        source->GetItem(1)->SetTag(7);
        // The target starts with three items and the source has two. Ending with two shows that
        // assigning replaces the old items and does not append to them.
        TGXOutlookItems *target = bar.GetIcons(1);
        target->SetVisible(false);

        bar.SetIcons(1, source);
        QCOMPARE(target->Caption(), QStringLiteral("Раздел 0"));
        QCOMPARE(target->Count(), 2);
        QCOMPARE(target->GetItem(0)->Caption(), QStringLiteral("Пункт 0.0"));
        QCOMPARE(target->GetItem(1)->Caption(), QStringLiteral("Пункт 0.1"));
        QCOMPARE(target->GetItem(1)->ImageIndex(), 4);
        QVERIFY(!target->GetItem(1)->Enabled());
        // The tag set to 7 on the source is not copied; the new item has the default 0.
        QCOMPARE(target->GetItem(1)->Tag(), 0);
        // The target gets items of its own, so later changes to one section do not reach the
        // other.
        QVERIFY(target->GetItem(1) != source->GetItem(1));
        // Visibility is not copied.
        QVERIFY(!target->Visible());
        QVERIFY(source->Visible());
        QCOMPARE(source->Count(), 2);

        // The item-level copy through the section's indexed property.
        source->SetItem(0, target->GetItem(1));
        QCOMPARE(source->GetItem(0)->ImageIndex(), 4);
        QVERIFY(!source->GetItem(0)->Enabled());
    }

    void itemClickRaisesOnClick()
    {
        TFEGXOutlookBar bar;
        Fill(bar, {1});
        TGXOutlookItem *item = bar.GetIcons(0)->GetItem(0);
        item->Click(); // nothing assigned: nothing happens
        TObject *sender = nullptr;
        item->OnClick = [&](TObject *s) { sender = s; };
        item->Click();
        // The sender is the item that was clicked, not the bar that contains it.
        QVERIFY(sender == item);
    }

    // Which property changes redraw at once, which ask for a later redraw and
    // which are only stored.
    void redraws_data()
    {
        QTest::addColumn<BarAction>("action");
        QTest::addColumn<QString>("kind");

        // Passing the lambda as a BarAction parameter converts it, so each row streams the
        // column's type without an explicit wrap.
        auto row = [](const char *name, BarAction action, const char *kind) {
            QTest::newRow(name) << action << QString::fromLatin1(kind);
        };
        row(
            "Color", [](TGXCustomOutlookBar &b) { b.SetColor(clRed); }, "repaint");
        // The "unchanged" rows pass the value a new bar already has, as listed in newBarState.
        // They would stop testing an unchanged value if that default moved.
        row(
            "Color unchanged", [](TGXCustomOutlookBar &b) { b.SetColor(clBtnShadow); }, "none");
        row(
            "FrameStyle", [](TGXCustomOutlookBar &b) { b.SetFrameStyle(fsRowButton); }, "repaint");
        row(
            "FrameStyle unchanged", [](TGXCustomOutlookBar &b) { b.SetFrameStyle(fsButton); },
            "none");
        row(
            "Spacing", [](TGXCustomOutlookBar &b) { b.SetSpacing(3); }, "repaint");
        row(
            "Spacing unchanged", [](TGXCustomOutlookBar &b) { b.SetSpacing(10); }, "none");
        row(
            "TopSpacing", [](TGXCustomOutlookBar &b) { b.SetTopSpacing(0); }, "repaint");
        row(
            "WordWrap", [](TGXCustomOutlookBar &b) { b.SetWordWrap(true); }, "repaint");
        row(
            "ButtonColor", [](TGXCustomOutlookBar &b) { b.SetButtonColor(clRed); }, "invalidate");
        row(
            "ButtonColor unchanged", [](TGXCustomOutlookBar &b) { b.SetButtonColor(clBtnFace); },
            "none");
        row(
            "ItemHightlightColor", [](TGXCustomOutlookBar &b) { b.SetItemHightlightColor(clBlue); },
            "invalidate");
        row(
            "StripAccChar", [](TGXCustomOutlookBar &b) { b.SetStripAccChar(false); }, "invalidate");
        row(
            "StripAccChar unchanged", [](TGXCustomOutlookBar &b) { b.SetStripAccChar(true); },
            "none");
        row(
            "ScrollBtnStyle", [](TGXCustomOutlookBar &b) { b.SetScrollBtnStyle(sbSlider); },
            "invalidate");
        row(
            "ButtonFont assigned", [](TGXCustomOutlookBar &b) { b.SetButtonFont(TFont()); },
            "repaint");
        row(
            "SelectedFont assigned", [](TGXCustomOutlookBar &b) { b.SetSelectedFont(TFont()); },
            "repaint");
        // Unlike the button and selected fonts, assigning this one only asks for a later redraw.
        row(
            "ItemHightlightFont assigned",
            [](TGXCustomOutlookBar &b) { b.SetItemHightlightFont(TFont()); }, "invalidate");
        // Changing a font through its accessor goes past the bar's setter, yet the bar still has
        // to notice it. The redraw is then deferred, even for fonts whose assignment repaints at
        // once.
        row(
            "ButtonFont changed in place",
            [](TGXCustomOutlookBar &b) { b.ButtonFont().SetSize(12); }, "invalidate");
        row(
            "SelectedFont changed in place",
            [](TGXCustomOutlookBar &b) { b.SelectedFont().SetBold(true); }, "invalidate");
        row(
            "ItemHightlightFont changed in place",
            [](TGXCustomOutlookBar &b) { b.ItemHightlightFont().SetColor(clBlue); }, "invalidate");
        row(
            "Font changed in place", [](TGXCustomOutlookBar &b) { b.Font().SetSize(10); },
            "invalidate");
        row(
            "Background assigned",
            [](TGXCustomOutlookBar &b) {
                TBitmap picture(4, 4);
                b.SetBackground(picture);
            },
            "repaint");
        row(
            "Images", [](TGXCustomOutlookBar &b) { b.SetImages(new TImageList(16, 16, &b)); },
            "invalidate");
        // These three settings affect behaviour and not the current picture, so they are stored
        // without any redraw.
        row(
            "ScrollDelay", [](TGXCustomOutlookBar &b) { b.SetScrollDelay(1); }, "none");
        row(
            "SmoothScrolling", [](TGXCustomOutlookBar &b) { b.SetSmoothScrolling(false); }, "none");
        row(
            "AllowEditing", [](TGXCustomOutlookBar &b) { b.SetAllowEditing(true); }, "none");
        // A section caption asks for a redraw on every assignment, while the item caption below
        // compares first and stays quiet when the text is the same.
        row(
            "section caption, even unchanged",
            [](TGXCustomOutlookBar &b) { b.GetIcons(0)->SetCaption(QStringLiteral("Раздел 0")); },
            "invalidate");
        row(
            "item caption",
            [](TGXCustomOutlookBar &b) {
                b.GetIcons(0)->GetItem(0)->SetCaption(QStringLiteral("Другой"));
            },
            "invalidate");
        row(
            "item caption unchanged",
            [](TGXCustomOutlookBar &b) {
                b.GetIcons(0)->GetItem(0)->SetCaption(QStringLiteral("Пункт 0.0"));
            },
            "none");
        row(
            "item enabled unchanged",
            [](TGXCustomOutlookBar &b) { b.GetIcons(0)->GetItem(0)->SetEnabled(true); }, "none");
        // Adding an item requests no redraw by itself, so the new item appears with the next paint
        // that something else causes.
        row(
            "item added", [](TGXCustomOutlookBar &b) { b.GetIcons(0)->Add(); }, "none");
        row(
            "section deleted", [](TGXCustomOutlookBar &b) { b.Delete(1); }, "repaint");
        row(
            "item selected", [](TGXCustomOutlookBar &b) { b.SetSelectedItem(1); }, "invalidate");
    }

    void redraws()
    {
        QFETCH(BarAction, action);
        QFETCH(QString, kind);

        TFEGXOutlookBar bar;
        Fill(bar, {2, 2});
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // Showing the window causes paints of its own. They are processed here, before the filter
        // is installed, so that the counter sees only what the action causes.
        QCoreApplication::processEvents();
        PaintCounter counter;
        bar.installEventFilter(&counter);

        action(bar);
        // Read before the event loop runs again, so it holds only the paints that happened inside
        // the action, which is what tells a repaint from an invalidate.
        const int atOnce = counter.paints;
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const int later = counter.paints;
        if (kind == u"repaint") {
            // At least one and not exactly one, because an action may paint more than once.
            QVERIFY(atOnce >= 1);
        } else if (kind == u"invalidate") {
            QCOMPARE(atOnce, 0);
            QVERIFY(later >= 1);
        } else {
            // The count never goes down, so zero here also rules out a paint during the action.
            QCOMPARE(later, 0);
        }
    }

    void destroyedImageListIsForgotten()
    {
        TFEGXOutlookBar bar;
        Fill(bar, {1});
        // Created on the heap because the test deletes it while the bar still exists; the bar has
        // to drop its pointer by itself.
        auto *images = new TImageList(24, 24);
        bar.SetImages(images);
        QVERIFY(bar.Images() == images);
        delete images;
        QVERIFY(bar.Images() == nullptr);
        bar.resize(200, 300);
        // The layout runs after the list is gone, so a pointer still kept by the bar would be used
        // here.
        bar.UpdateLayout();
        // Back to the 32-pixel cell of a bar without icons.
        QCOMPARE(bar.GetIcons(0)->GetItem(0)->IconRect().Width(), 40);
    }
};

QTEST_MAIN(TestOutlookModel)
#include "tst_outlookmodel.moc"
