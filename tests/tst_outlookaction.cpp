// Items driven by actions: what the link passes on, what the host takes
// over, a destroyed action, and what a click runs.

#include "Application.h"
#include "Gx_outlook.h"

#include <QTest>

#include <memory>

// Links one outlook item to one action and checks which of the action's values reach the item and
// whose handler a click runs. init() builds a bar with a single item and an action whose handler
// counts into executed, while handlers set by the host count into ownClicks, so the two counters
// tell who answered a click. Several tests call the item's Click() directly; click() sends a mouse
// event to the shown bar instead. The item is a raw pointer taken from the bar, so it is renewed
// together with the bar.
class TestOutlookAction : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFEGXOutlookBar> bar;
    std::unique_ptr<TCustomAction> action;
    TGXOutlookItem *item = nullptr;
    int executed = 0;
    int ownClicks = 0;

private slots:
    // QtTest runs init() and cleanup() around each test function and around each data row, so no
    // row sees the counters or links of the row before.
    void init()
    {
        bar = std::make_unique<TFEGXOutlookBar>();
        bar->SetSmoothScrolling(false);
        item = bar->Add()->Add();
        action = std::make_unique<TCustomAction>();
        action->setObjectName(QStringLiteral("ActionOpen"));
        action->SetCaption(QStringLiteral("Open"));
        executed = ownClicks = 0;
        // The handler captures the test object and not the action, so a copy of it held by the
        // item can still count after the action is gone. actionDestroyed() relies on this.
        action->SetOnExecute([this](TObject *) { ++executed; });
    }
    void cleanup()
    {
        // The bar goes first, so the action still exists while the bar is torn down.
        // actionDestroyed() covers the opposite order; there the second reset here finds an empty
        // pointer and does nothing.
        bar.reset();
        action.reset();
    }

    void linkTakesTheActionsValues()
    {
        // Set before the link, so the check for "Open" shows that linking overwrites a caption the
        // item already had.
        item->SetCaption(QStringLiteral("Mine"));
        item->SetAction(action.get());
        QCOMPARE(item->Action(), action.get());
        QCOMPARE(item->Caption(), QStringLiteral("Open"));
        QVERIFY(item->Enabled());
        QVERIFY(IsExecuteHandlerOf(item->OnClick, action.get()));
    }

    // An action property changed after linking reaches the item while the
    // item still shows the action's old value.
    void driven_data()
    {
        QTest::addColumn<QString>("property");
        // True makes driven() overwrite the property on the item between linking and the action's
        // change. It has such a step for caption and execute only, so the other two properties
        // have no row with true.
        QTest::addColumn<bool>("hostChanged");
        QTest::addColumn<QString>("expected");
        QTest::newRow("caption driven") << "caption" << false << "Shut";
        QTest::newRow("caption set by the host") << "caption" << true << "Mine";
        QTest::newRow("enabled driven") << "enabled" << false << "false";
        QTest::newRow("visible driven") << "visible" << false << "false";
        QTest::newRow("handler driven") << "execute" << false << "new handler";
        QTest::newRow("handler set by the host") << "execute" << true << "own handler";
    }
    void driven()
    {
        QFETCH(QString, property);
        QFETCH(bool, hostChanged);
        QFETCH(QString, expected);
        // The link has to come before the host's own value, since linking itself overwrites the
        // item's caption.
        item->SetAction(action.get());
        if (hostChanged && property == QLatin1String("caption"))
            item->SetCaption(QStringLiteral("Mine"));
        if (hostChanged && property == QLatin1String("execute"))
            item->OnClick = [this](TObject *) { ++ownClicks; };
        // The action's new handler keeps a reference to this local, so it may run only while
        // driven() is still active.
        int newRuns = 0;
        if (property == QLatin1String("caption"))
            action->SetCaption(QStringLiteral("Shut"));
        else if (property == QLatin1String("enabled"))
            action->SetEnabled(false);
        else if (property == QLatin1String("visible"))
            action->SetVisible(false);
        else
            action->SetOnExecute([&](TObject *) { ++newRuns; });

        QString got;
        if (property == QLatin1String("caption")) {
            got = item->Caption();
        } else if (property == QLatin1String("enabled")) {
            got = item->Enabled() ? "true" : "false";
        } else if (property == QLatin1String("visible")) {
            got = item->Visible() ? "true" : "false";
        } else {
            item->Click();
            // One click must raise exactly one counter by one. Both, neither or a double run give
            // "other", which no row expects.
            got = ownClicks == 1 && newRuns == 0   ? "own handler"
                  : ownClicks == 0 && newRuns == 1 ? "new handler"
                                                   : "other";
            // The handler from init() was replaced on the action, so it must not run in either
            // case.
            QCOMPARE(executed, 0);
        }
        QCOMPARE(got, expected);
    }

    // The action's Change hands all its values to the item again, also
    // where the host had set its own.
    void changeTakesEverything()
    {
        item->SetAction(action.get());
        item->SetCaption(QStringLiteral("Mine"));
        item->SetEnabled(false);
        item->OnClick = [this](TObject *) { ++ownClicks; };
        // Unlike a single setter in driven(), Change() also overrides what the host set: the
        // caption returns to "Open", the item is enabled again and the click counts in executed.
        action->Change();
        QCOMPARE(item->Caption(), QStringLiteral("Open"));
        QVERIFY(item->Enabled());
        item->Click();
        QCOMPARE(executed, 1);
        QCOMPARE(ownClicks, 0);
    }

    // A destroyed action leaves the item with its caption, state and handler.
    void actionDestroyed()
    {
        item->SetAction(action.get());
        // Disabled first, so that the state kept after the destruction differs from the one the
        // link gave.
        action->SetEnabled(false);
        action.reset();
        QCOMPARE(item->Action(), nullptr);
        QCOMPARE(item->Caption(), QStringLiteral("Open"));
        QVERIFY(!item->Enabled());
        // The item is still disabled here, yet Click() runs the kept handler.
        item->Click();
        QCOMPARE(executed, 1);
    }

    void actionSetToNone()
    {
        item->SetAction(action.get());
        item->SetAction(nullptr);
        QCOMPARE(item->Action(), nullptr);
        QCOMPARE(item->Caption(), QStringLiteral("Open"));
        // Changed after the unlinking: the item keeps "Open" because nothing connects it to the
        // action any more.
        action->SetCaption(QStringLiteral("Shut"));
        QCOMPARE(item->Caption(), QStringLiteral("Open"));
    }

    void itemOfNoBarIgnoresTheAction()
    {
        // This section is created with a null bar, and the link is then refused: the action stays
        // null and the caption empty.
        TGXOutlookItems loose(nullptr);
        TGXOutlookItem *free = loose.Add();
        free->SetAction(action.get());
        QCOMPARE(free->Action(), nullptr);
        QCOMPARE(free->Caption(), QString());
    }

    void click_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("ownHandler");
        QTest::addColumn<int>("expectedExecuted");
        QTest::addColumn<int>("expectedOwn");
        QTest::newRow("action, no handler of its own executes the action")
            << true << false << 1 << 0;
        QTest::newRow("action and a handler of its own") << true << true << 0 << 1;
        QTest::newRow("no action, own handler") << false << true << 0 << 1;
        QTest::newRow("no action, no handler") << false << false << 0 << 0;
    }
    void click()
    {
        QFETCH(bool, linked);
        QFETCH(bool, ownHandler);
        QFETCH(int, expectedExecuted);
        QFETCH(int, expectedOwn);
        if (linked)
            item->SetAction(action.get());
        // Assigned after the link, because linking fills OnClick itself.
        if (ownHandler)
            item->OnClick = [this](TObject *) { ++ownClicks; };
        // Through the bar, as a user's click on the row.
        bar->SetFrameStyle(fsRowButton);
        bar->resize(150, 300);
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
        bar->repaint();
        // Read after the repaint at the final size. In the row style this rectangle spans the full
        // row, so its middle is a valid click target.
        const TRect row = item->IconRect();
        QTest::mouseClick(bar.get(), Qt::LeftButton, {},
                          QPoint((row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2));
        QCOMPARE(executed, expectedExecuted);
        QCOMPARE(ownClicks, expectedOwn);
    }

    void assignCopiesTheAction()
    {
        item->SetAction(action.get());
        TGXOutlookItem *copy = bar->GetIcons(0)->Add();
        copy->Assign(*item);
        QCOMPARE(copy->Action(), action.get());
        // A change made after Assign() shows that the copy holds a live link and not just the
        // caption of that moment.
        action->SetCaption(QStringLiteral("Shut"));
        QCOMPARE(copy->Caption(), QStringLiteral("Shut"));
    }
};

QTEST_MAIN(TestOutlookAction)
#include "tst_outlookaction.moc"
