// The stand-in action: its properties, execution and the notification of
// the objects that refer to it.

#include "Actions.h"
#include "Application.h"

#include <QTest>

#include <memory>

namespace {

// A link that records what the action passes on.
class RecordingLink : public TActionLink
{
public:
    RecordingLink() : TActionLink(nullptr) {}
    // What the link was told, in the order of the calls, so that one comparison checks both
    // content and order.
    QStringList seen;
    void SetCaption(const QString &value) override
    {
        // The action still holds its old caption when telling its links.
        seen << QStringLiteral("caption %1 (was %2)").arg(value, Action()->Caption());
    }
    void SetEnabled(bool value) override { seen << QStringLiteral("enabled %1").arg(value); }
    void SetVisible(bool value) override { seen << QStringLiteral("visible %1").arg(value); }
    void SetOnExecute(const TNotifyEvent &value) override
    {
        // A handler cannot be printed, so the entry says whether it is recognised as that of the
        // link's own action; the bool prints as 0 or 1.
        seen << QStringLiteral("execute %1").arg(IsExecuteHandlerOf(value, Action()));
    }
};

} // namespace

class TestActions : public QObject
{
    Q_OBJECT

private slots:
    void execute()
    {
        TCustomAction action;
        // Without a handler Execute has nothing to run and says so with false.
        QVERIFY(!action.Execute());
        QObject *sender = nullptr;
        action.SetOnExecute([&](TObject *s) { sender = s; });
        QVERIFY(action.Execute());
        QCOMPARE(sender, &action);
        // A trigger from a menu or a tool button runs the handler too.
        sender = nullptr;
        // QAction's own trigger has to end in the same handler, with the action as sender.
        action.trigger();
        QCOMPARE(sender, &action);
    }

    void linksSeeChangesBeforeTheActionTakesThem()
    {
        TCustomAction action;
        action.SetCaption(QStringLiteral("Old"));
        RecordingLink link;
        link.SetAction(&action);
        action.SetCaption(QStringLiteral("New"));
        // Setting the same caption again must not reach the links: the expected list holds a
        // single caption entry.
        action.SetCaption(QStringLiteral("New"));
        action.SetEnabled(false);
        action.SetVisible(false);
        action.SetOnExecute([](TObject *) {});
        QCOMPARE(link.seen,
                 (QStringList{"caption New (was Old)", "enabled 0", "visible 0", "execute 1"}));
        int changes = 0;
        // Adds 1 for a call with the action as sender and 0 for another sender, so a wrong sender
        // fails the count too.
        link.OnChange = [&](TObject *sender) { changes += sender == &action; };
        action.Change();
        QCOMPARE(changes, 1);
    }

    void lentHandler()
    {
        TCustomAction a, b;
        // An action with no handler has none to lend, and the result tests as false.
        QVERIFY(!LendExecuteHandler(a));
        int runs = 0;
        a.SetOnExecute([&](TObject *) { ++runs; });
        const TNotifyEvent lent = LendExecuteHandler(a);
        QVERIFY(IsExecuteHandlerOf(lent, &a));
        QVERIFY(!IsExecuteHandlerOf(lent, &b));
        QVERIFY(!IsExecuteHandlerOf([](TObject *) {}, &a));
        // Calling the lent handler runs the one set on the action, so the counter goes to 1.
        lent(nullptr);
        QCOMPARE(runs, 1);
    }

    void freeNotification()
    {
        auto action = std::make_unique<TCustomAction>();
        action->setObjectName(QStringLiteral("Open"));
        QObject receiver;
        auto gone = std::make_unique<QObject>();
        QStringList seen;
        const auto note = [&](QObject *c, TOperation op) {
            // The action is still whole when it is reported.
            seen << QStringLiteral("%1 %2").arg(c->objectName()).arg(op);
        };
        action->FreeNotification(&receiver, note);
        // Registered twice, the receiver is still told once: the expected list has one entry.
        action->FreeNotification(&receiver, note);
        action->FreeNotification(gone.get(), note);
        // This receiver dies before the action, and its registration must go with it, or a second
        // entry would appear.
        gone.reset();
        RecordingLink link;
        link.SetAction(action.get());
        action.reset();
        QCOMPARE(seen, QStringList{"Open 1"});
        // The link outlives its action and must have let go of it, not keep a dangling pointer.
        QCOMPARE(link.Action(), nullptr);
    }
};

QTEST_MAIN(TestActions)
#include "tst_actions.moc"
