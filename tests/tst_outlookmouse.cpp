// Clicks, presses, hovering and scrolling on a shown navigation bar.

#include "Application.h"
#include "Gx_outlook.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// Sends synthetic mouse events to a shown TFEGXOutlookBar and compares what it raises and what
// state it ends in. The setup before a test builds a bar with three sections and hooks its
// handlers to a shared list of event names. Tests take their target points from the bar's own
// rectangles, which painting fills in, so anything that changes the layout must be followed by
// Settle() before a rectangle is read. The handlers write to that list in call order, and tests
// compare it with an exact sequence, clearing it first where preparation may have added to it.
QPoint Centre(const TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// Everything the bar raised, in order.
struct Recorder {
    QStringList events;
    int Count(const QString &name) const { return int(events.count(name)); }
};

} // namespace

// Qt Test runs init() before and cleanup() after every test function and every data row, so no
// test sees a bar or selection left by another.
class TestOutlookMouse : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFEGXOutlookBar> bar;
    Recorder rec;
    // The OnChanging handler copies this into canChange; setting it to false makes the bar meet a
    // refusal.
    bool allowChange = true;

    // Lets the bar paint, which lays it out for the next hit test.
    void Settle()
    {
        // The second pass gives events posted while handling the first ones a turn before the
        // layout is read.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    TGXOutlookItems *Section(int i) { return bar->GetIcons(i); }
    // Rectangles are read from the bar at the moment of the call, so a point worked out before a
    // click may lie elsewhere after it.
    TRect Header(int i) { return Section(i)->HeaderRect(); }
    // The index counts within the open section: once section 2 opens, Icon(0) means item 2.0 and
    // no longer 0.0.
    TRect Icon(int j) { return Section(bar->SelectedButton())->GetItem(j)->IconRect(); }
    TRect Text(int j) { return Section(bar->SelectedButton())->GetItem(j)->TextRect(); }

    // Presses and releases at one point, then settles, so the caller can read the new layout at
    // once. Tests that look at the state between press and release call QTest directly instead.
    void Click(const QPoint &p)
    {
        QTest::mouseClick(bar.get(), Qt::LeftButton, Qt::NoModifier, p);
        Settle();
    }

private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    // The programs' bar: row buttons, no sliding; three sections.
    void init()
    {
        bar = std::make_unique<TFEGXOutlookBar>();
        rec = Recorder();
        allowChange = true;
        bar->SetSmoothScrolling(false);
        bar->SetFrameStyle(fsRowButton);
        bar->SetWordWrap(true);
        bar->resize(200, 500);
        // Section 0 gets items 0.0 to 0.2, section 1 gets 1.0 and 1.1, section 2 gets 2.0. Tests
        // rely on these numbers when they pick an index.
        const int counts[] = {3, 2, 1};
        for (int i = 0; i < 3; ++i) {
            TGXOutlookItems *section = bar->Add();
            section->SetCaption(QStringLiteral("Раздел %1").arg(i));
            for (int j = 0; j < counts[i]; ++j) {
                TGXOutlookItem *item = section->Add();
                item->SetCaption(QStringLiteral("Пункт %1.%2").arg(i).arg(j));
                // The loop counters are captured by value, because the handler runs long after the
                // loops have ended.
                item->OnClick = [this, i, j](TObject *) {
                    rec.events << QStringLiteral("Click %1.%2").arg(i).arg(j);
                };
            }
        }
        // QVERIFY inside a handler returns from the handler alone; a wrong sender marks the test
        // failed and also leaves the event out of the list.
        bar->OnChange = [this](TObject *sender) {
            QVERIFY(sender == bar.get());
            rec.events << QStringLiteral("OnChange");
        };
        bar->OnChanging = [this](TObject *sender, bool &canChange) {
            QVERIFY(sender == bar.get());
            // The bar must offer true as the starting answer; the handler then overwrites it with
            // allowChange.
            QVERIFY(canChange);
            rec.events << QStringLiteral("OnChanging");
            canChange = allowChange;
        };
        bar->OnItemClick = [this](TObject *) { rec.events << QStringLiteral("OnItemClick"); };
        bar->OnItemTextClick = [this](TObject *) {
            rec.events << QStringLiteral("OnItemTextClick");
        };
        bar->show();
        // Without an exposed window there is no paint, and without a paint the rectangles used
        // below are not laid out.
        QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
        Settle();
        // An element with no place in the layout has an empty rectangle, so this shows the last
        // section was laid out too.
        QVERIFY(!Header(2).IsEmpty());
        // Moves to where the mouse already is are dropped; start every test
        // from the border so the first move over an element arrives.
        QTest::mouseMove(bar.get(), QPoint(0, 250));
        // Confirms that the starting point lies on no element, which the hover tests build on.
        QCOMPARE(bar->HotHit(), hrNone);
    }

    void cleanup()
    {
        bar.reset();
        // Tests install boxes that hold references to their local lists; those lists are gone by
        // now, so the box must not stay for the next test.
        Application()->SetErrorBox(nullptr);
    }

    // Section 0 is open from the start. The bar asks before it compares, so OnChanging comes even
    // though nothing would change, and OnChange stays away.
    void clickOpenSectionAsksButDoesNotChange()
    {
        Click(Centre(Header(0)));
        QCOMPARE(rec.events, QStringList{QStringLiteral("OnChanging")});
        QCOMPARE(bar->SelectedButton(), 0);
    }

    // An item is selected first to show that opening another section drops the item selection to
    // -1. With section 2 open, the buttons of sections 0 and 1 sit above its own, hence a top of 1
    // plus two button heights.
    void clickOtherSectionOpensIt()
    {
        bar->SetSelectedItem(1);
        rec.events.clear();
        Click(Centre(Header(2)));
        QCOMPARE(rec.events,
                 (QStringList{QStringLiteral("OnChanging"), QStringLiteral("OnChange")}));
        QCOMPARE(bar->SelectedButton(), 2);
        QCOMPARE(bar->SelectedItem(), -1);
        // Section 2's button moved up under section 1's.
        QCOMPARE(Header(2).Top, 1 + 2 * bar->ButtonHeight());
    }

    void changingRefused_data()
    {
        QTest::addColumn<bool>("onItem");
        QTest::newRow("section button") << false;
        QTest::newRow("item") << true;
    }

    void changingRefused()
    {
        QFETCH(bool, onItem);
        allowChange = false;
        // Both rows aim at index 1, so the check of PressedIndex() below fits the section and the
        // item alike.
        const QPoint p = onItem ? Centre(Icon(1)) : Centre(Header(1));
        QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier, p);
        QCOMPARE(bar->PressedHit(), onItem ? hrIcon : hrSection);
        QCOMPARE(bar->PressedIndex(), 1);
        QTest::mouseRelease(bar.get(), Qt::LeftButton, Qt::NoModifier, p);
        Settle();
        // The refusal stops everything after the question: no OnChange, no item handler and no
        // OnItemClick.
        QCOMPARE(rec.events, QStringList{QStringLiteral("OnChanging")});
        QCOMPARE(bar->SelectedButton(), 0);
        QCOMPARE(bar->SelectedItem(), -1);
        // A refused click must still clear the pressed mark, or the element would stay drawn as
        // held down.
        QCOMPARE(bar->PressedHit(), hrNone);
        QCOMPARE(bar->HotHit(), hrNone);
    }

    void releaseDecides()
    {
        // Pressed on section 1, released on section 2: section 2 opens.
        QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier, Centre(Header(1)));
        // The press is noted with its element and index but does not make that element the hovered
        // one.
        QCOMPARE(bar->PressedHit(), hrSection);
        QCOMPARE(bar->PressedIndex(), 1);
        QCOMPARE(bar->HotHit(), hrNone);
        QTest::mouseMove(bar.get(), Centre(Header(2)));
        QTest::mouseRelease(bar.get(), Qt::LeftButton, Qt::NoModifier, Centre(Header(2)));
        Settle();
        QCOMPARE(bar->SelectedButton(), 2);
        QCOMPARE(bar->PressedHit(), hrNone);

        // Pressed on an item, released outside everything: nothing happens.
        rec.events.clear();
        // Section 2 is open now and has a single item, so 0 is its one valid index.
        QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier, Centre(Icon(0)));
        QTest::mouseRelease(bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
        Settle();
        QVERIFY(rec.events.isEmpty());
        QCOMPARE(bar->SelectedItem(), -1);
    }

    // Fixes the order for an enabled item: question, change report, the item's own handler, then
    // the bar's OnItemClick. On the second click the selection is already 1, so just the change
    // report drops out.
    void itemClicks()
    {
        Click(Centre(Icon(1)));
        QCOMPARE(rec.events,
                 (QStringList{QStringLiteral("OnChanging"), QStringLiteral("OnChange"),
                              QStringLiteral("Click 0.1"), QStringLiteral("OnItemClick")}));
        QCOMPARE(bar->SelectedItem(), 1);

        // The selected item again: clicked and reported, but no change.
        rec.events.clear();
        Click(Centre(Icon(1)));
        QCOMPARE(rec.events, (QStringList{QStringLiteral("OnChanging"), QStringLiteral("Click 0.1"),
                                          QStringLiteral("OnItemClick")}));
        QCOMPARE(bar->SelectedItem(), 1);
    }

    // A disabled item still passes through the question and OnItemClick, but it is not selected
    // and its own handler is not run.
    void disabledItemIsReportedOnly()
    {
        Section(0)->GetItem(2)->SetEnabled(false);
        Settle();
        Click(Centre(Icon(2)));
        QCOMPARE(rec.events,
                 (QStringList{QStringLiteral("OnChanging"), QStringLiteral("OnItemClick")}));
        QCOMPARE(bar->SelectedItem(), -1);
    }

    void captionClick_data()
    {
        // The enum values travel as int, which Qt Test can store and print without further
        // declarations; captionClick() casts the style back.
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("allowEditing");
        QTest::addColumn<int>("hit");
        QTest::addColumn<QStringList>("events");

        const QStringList asIcon = {QStringLiteral("OnChanging"), QStringLiteral("OnChange"),
                                    QStringLiteral("Click 0.1"), QStringLiteral("OnItemClick")};
        // A click on a separate caption selects the item without asking through OnChanging, and it
        // skips the item's own handler.
        const QStringList asText = {QStringLiteral("OnChange"), QStringLiteral("OnItemTextClick")};
        QTest::newRow("row button: the row is the item")
            << int(fsRowButton) << false << int(hrIcon) << asIcon;
        QTest::newRow("button: the caption apart")
            << int(fsButton) << false << int(hrIconText) << asText;
        QTest::newRow("row button with editing")
            << int(fsRowButton) << true << int(hrIconText) << asText;
    }

    void captionClick()
    {
        QFETCH(int, style);
        QFETCH(bool, allowEditing);
        QFETCH(int, hit);
        QFETCH(QStringList, events);

        bar->SetFrameStyle(TGXOutlookFrameStyle(style));
        // Allowing editing is only stored; the hit areas change at the next paint.
        bar->SetAllowEditing(allowEditing);
        bar->update();
        Settle();
        const TRect caption = Text(1);
        // The point is just inside the caption's top left corner: a caption starting at (10, 60)
        // is clicked at (11, 62).
        const QPoint p(caption.Left + 1, caption.Top + 2);
        // The starting values differ from every expected result, so a HitTest() that wrote nothing
        // would fail the checks.
        TGXHitResult result = hrNone;
        int index = -1;
        bar->HitTest(p.x(), p.y(), result, index);
        QCOMPARE(int(result), hit);
        QCOMPARE(index, 1);
        Click(p);
        QCOMPARE(rec.events, events);
        QCOMPARE(bar->SelectedItem(), 1);
    }

    // The button style is what gives the caption its own hit area. The text click is reported,
    // while the missing OnChange and the -1 show that the item was not selected.
    void disabledCaptionIsReportedOnly()
    {
        bar->SetFrameStyle(fsButton);
        Section(0)->GetItem(0)->SetEnabled(false);
        Settle();
        Click(Centre(Text(0)));
        QCOMPARE(rec.events, QStringList{QStringLiteral("OnItemTextClick")});
        QCOMPARE(bar->SelectedItem(), -1);
    }

    void scrollButtonsMoveTheColumn()
    {
        // A section with more items than fit.
        TGXOutlookItems *section = bar->Add();
        for (int j = 0; j < 20; ++j)
            section->Add()->SetCaption(QStringLiteral("Пункт %1").arg(j));
        // The bar already holds sections 0 to 2, so the added one has index 3.
        bar->SetSelectedButton(3);
        Settle();
        // At the top of the column there is nothing to scroll back to, so just the down button has
        // a rectangle.
        QVERIFY(!bar->DownButtonRect().IsEmpty());
        QVERIFY(bar->UpButtonRect().IsEmpty());
        rec.events.clear();

        // Each click moves the column by one item, so TopItem() goes 0, 1, 2, 1, 0. The button
        // rectangles are fetched again for every click.
        Click(Centre(bar->DownButtonRect()));
        QCOMPARE(bar->TopItem(), 1);
        QVERIFY(!bar->UpButtonRect().IsEmpty());
        Click(Centre(bar->DownButtonRect()));
        QCOMPARE(bar->TopItem(), 2);
        // The top item's icon starts 1 + 4 pixels below the slider's top: a slider at 80 puts it
        // at 85. Items scrolled off above have empty rectangles.
        QCOMPARE(section->GetItem(2)->IconRect().Top, bar->SliderRect().Top + 1 + 4);
        QVERIFY(section->GetItem(1)->IconRect().IsEmpty());
        Click(Centre(bar->UpButtonRect()));
        QCOMPARE(bar->TopItem(), 1);
        Click(Centre(bar->UpButtonRect()));
        QCOMPARE(bar->TopItem(), 0);
        QVERIFY(bar->UpButtonRect().IsEmpty());
        // Scrolling is neither asked for nor reported.
        QVERIFY(rec.events.isEmpty());
        QCOMPARE(bar->SelectedItem(), -1);
    }

    void pressingAScrollButtonMarksIt()
    {
        TGXOutlookItems *section = bar->Add();
        for (int j = 0; j < 20; ++j)
            section->Add();
        bar->SetSelectedButton(3);
        Settle();
        QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier, Centre(bar->DownButtonRect()));
        QCOMPARE(bar->PressedHit(), hrButton);
        // The down button is reported as index 0 of hrButton.
        QCOMPARE(bar->PressedIndex(), 0);
        QTest::mouseRelease(bar.get(), Qt::LeftButton, Qt::NoModifier,
                            Centre(bar->DownButtonRect()));
        QCOMPARE(bar->PressedHit(), hrNone);
    }

    void hoverFollowsTheMouse()
    {
        QTest::mouseMove(bar.get(), Centre(Icon(1)));
        QCOMPARE(bar->HotHit(), hrIcon);
        QCOMPARE(bar->HotIndex(), 1);
        QTest::mouseMove(bar.get(), Centre(Header(1)));
        QCOMPARE(bar->HotHit(), hrSection);
        QCOMPARE(bar->HotIndex(), 1);

        // Leaving the bar forgets a hovered item only.
        QEvent leave(QEvent::Leave);
        // The leave event is sent by hand and handled before sendEvent() returns, so the result
        // does not depend on where the real pointer is.
        QApplication::sendEvent(bar.get(), &leave);
        QCOMPARE(bar->HotHit(), hrSection);
        QTest::mouseMove(bar.get(), Centre(Icon(0)));
        QCOMPARE(bar->HotHit(), hrIcon);
        QApplication::sendEvent(bar.get(), &leave);
        QCOMPARE(bar->HotHit(), hrNone);
    }

    // The caption after a hovered item is measured in the highlight font.
    void hoverFontMeasuresTheNextCaption()
    {
        // Without wrapping a caption is one line high, which lets its height be compared with a
        // single measured line.
        bar->SetWordWrap(false);
        bar->ItemHightlightFont().SetSize(20);
        Settle();
        const int normal = Text(1).Height();
        QTest::mouseMove(bar.get(), Centre(Icon(0)));
        Settle();
        // This canvas has no bitmap behind it and is used just to measure text.
        TCanvas canvas(static_cast<TBitmap *>(nullptr));
        canvas.Font.SetSize(20);
        const int large = canvas.TextHeight(QStringLiteral("Wg"));
        canvas.Font.SetSize(8);
        // A caption is the line height plus 10 minus 4: a 13 pixel line would give 19. Unhovered
        // captions match font size 8.
        QCOMPARE(normal, canvas.TextHeight(QStringLiteral("Wg")) + 10 - 4);
        QCOMPARE(Text(1).Height(), large + 10 - 4);
        // Hovering item 0 changes the height of item 1 alone; the hovered item itself and item 2
        // keep the normal height.
        QCOMPARE(Text(0).Height(), normal);
        QCOMPARE(Text(2).Height(), normal);
    }

    void otherButtonsDoNothing()
    {
        const QPoint p = Centre(Header(1));
        QTest::mousePress(bar.get(), Qt::RightButton, Qt::NoModifier, p);
        QCOMPARE(bar->PressedHit(), hrNone);
        QTest::mouseRelease(bar.get(), Qt::RightButton, Qt::NoModifier, p);
        Settle();
        QVERIFY(rec.events.isEmpty());
        QCOMPARE(bar->SelectedButton(), 0);
    }

    void handlerErrorReachesTheErrorBox()
    {
        QStringList shown;
        // The box collects messages in a list, so the test can compare them without a dialog
        // waiting for an answer.
        Application()->SetErrorBox([&](const QString &message) { shown << message; });
        bar->OnItemClick = [](TObject *) {
            throw EFOpenError(QStringLiteral("Не удалось открыть файл"));
        };
        // OnItemClick is the last step of an item click, so by the time it throws, the selection
        // is made and the item's own handler has run.
        Click(Centre(Icon(2)));
        QCOMPARE(shown, QStringList{QStringLiteral("Не удалось открыть файл")});
        QCOMPARE(bar->SelectedItem(), 2);
        QVERIFY(rec.events.contains(QStringLiteral("Click 0.2")));
        // The item is not left drawn pressed.
        QCOMPARE(bar->PressedHit(), hrNone);

        // The bar goes on answering the mouse.
        bar->OnItemClick = nullptr;
        Click(Centre(Header(1)));
        QCOMPARE(bar->SelectedButton(), 1);
        // Still one message: the second click raised no further error.
        QCOMPARE(shown.size(), 1);
    }

    void otherButtonsAndDoubleClicksAreTheHosts()
    {
        QStringList seen;
        bar->OnMouseDown = [&](TObject *, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
            seen << QStringLiteral("down %1").arg(int(b));
        };
        bar->OnMouseUp = [&](TObject *, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
            seen << QStringLiteral("up %1").arg(int(b));
        };
        bar->OnDblClick = [&](TObject *) { seen << QStringLiteral("double"); };
        QTest::mouseClick(bar.get(), Qt::RightButton, Qt::NoModifier, Centre(Header(1)));
        Settle();
        // Qt::RightButton has the value 2, hence the numbers in the texts.
        QCOMPARE(seen, (QStringList{"down 2", "up 2"}));
        QCOMPARE(bar->SelectedButton(), 0);
        QVERIFY(rec.events.isEmpty());
        seen.clear();
        const QPoint at = Centre(Header(1));
        QTest::mouseClick(bar.get(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(bar.get(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(bar.get(), Qt::LeftButton, Qt::NoModifier, at);
        Settle();
        // The left presses and releases do not reach OnMouseDown or OnMouseUp; the bar handles
        // them itself, and the host sees just the double click.
        QCOMPARE(seen, QStringList{"double"});
        QCOMPARE(bar->SelectedButton(), 1);
        QCOMPARE(bar->PressedHit(), hrNone);
    }

    void changeHandlerRebuildingTheBarDuringAClick()
    {
        // The click selects, the change handler rebuilds the sections, and the
        // item clicked no longer exists: an error, not a crash.
        QStringList shown;
        Application()->SetErrorBox([&](const QString &message) { shown << message; });
        const QPoint at = Centre(Icon(2));
        bar->OnChange = [this](TObject *) {
            bar->OnChange = nullptr;
            bar->Clear();
            bar->Add()->Add();
        };
        Click(at);
        // The click was on item 2, but the rebuilt section has item 0 alone. The bar looks the
        // item up again by index after OnChange, and that lookup fails with the old index.
        QCOMPARE(shown, QStringList{QStringLiteral("List index out of bounds (2)")});
        QCOMPARE(bar->GetCount(), 1);
    }

    // The section is already open when OnChange is called, so an exception there reaches the error
    // box without undoing the change.
    void changeHandlerErrorReachesTheErrorBox()
    {
        QStringList shown;
        Application()->SetErrorBox([&](const QString &message) { shown << message; });
        bar->OnChange = [](TObject *) { throw Exception(QStringLiteral("Сбой")); };
        Click(Centre(Header(2)));
        QCOMPARE(shown, QStringList{QStringLiteral("Сбой")});
        QCOMPARE(bar->SelectedButton(), 2);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestOutlookMouse)
#include "tst_outlookmouse.moc"
