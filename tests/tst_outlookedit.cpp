// In-place caption editing: arming by clicks, the edit box over the
// caption, and how Enter, Escape and clicks end an edit.

#include "Application.h"
#include "Controls.h"
#include "Gx_outlook.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// Integer midpoint, so Rect(1, 1, 199, 38) gives (100, 19). An all-zero rectangle gives (0, 0), so
// the item or section must have been laid out before its centre is clicked.
QPoint Centre(const TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

} // namespace

// Plays clicks and keys into a real, active window and reads back the edit candidate, the editing
// state, the box, the captions and the number of text change events. The window is the parent of
// both the bar and the second line edit, so resetting it deletes them too. Clicks aim at
// rectangles the bar keeps from its last layout, which is why the bar is repainted after each step
// that may move something.
class TestOutlookEdit : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    TFEGXOutlookBar *bar = nullptr;
    QLineEdit *other = nullptr;
    int textChanges = 0;

    TGXOutlookItem *Item(int i) { return bar->GetIcons(0)->GetItem(i); }

    // A click given by name: "icon N", "text N", "section N", "empty". It
    // goes to the window as the window system gives it, so it reaches
    // whatever lies at that point: the edit box when it covers the caption.
    void Click(const QString &where)
    {
        // The words icon, text and section need a number after them, as parts[1] is read
        // unchecked. Any other word ends up as the empty area, 5 pixels above the bottom of the
        // item area, which is free only while the three items do not fill it.
        const QStringList parts = where.split(u' ');
        QPoint p;
        if (parts[0] == QLatin1String("icon"))
            p = Centre(Item(parts[1].toInt())->IconRect());
        else if (parts[0] == QLatin1String("text"))
            p = Centre(Item(parts[1].toInt())->TextRect());
        else if (parts[0] == QLatin1String("section"))
            p = Centre(bar->GetIcons(parts[1].toInt())->HeaderRect());
        else
            p = QPoint(bar->width() / 2, bar->SliderRect().Bottom - 5);
        // The click goes to the QWindow, so Qt looks up the child widget at that point. Sent to
        // the bar as a widget, it would reach the bar even where the edit box lies on top.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, bar->mapTo(window.get(), p));
        bar->repaint();
    }

private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(300, 400);
        bar = new TFEGXOutlookBar(window.get());
        bar->setGeometry(0, 0, 150, 400);
        // Placed beside the bar, which ends at x = 150, it gives the focus somewhere to go in the
        // "focus elsewhere" row.
        other = new QLineEdit(window.get());
        other->setGeometry(160, 10, 100, 24);
        bar->SetSmoothScrolling(false);
        bar->SetAllowEditing(true);
        TGXOutlookItems *section = bar->Add();
        section->SetCaption(QStringLiteral("Section"));
        for (const char *caption : {"Alpha", "Beta", "Gamma"})
            section->Add()->SetCaption(QLatin1String(caption));
        bar->Add()->SetCaption(QStringLiteral("Second"));
        textChanges = 0;
        // Connected only after the captions are set, so the counter starts from the edits made by
        // a test.
        bar->OnItemTextChange = [this](TObject *) { ++textChanges; };
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks need this wait.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        bar->repaint();
    }
    void cleanup() { window.reset(); }

    void arming_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("clicks");
        // Index of the item that EditCandidate() must name after the last click, or -1 for none.
        QTest::addColumn<int>("candidate");
        QTest::addColumn<bool>("editing");
        const QString button = QStringLiteral("button"), row = QStringLiteral("row");
        QTest::newRow("icon arms") << button << QStringList{"icon 0"} << 0 << false;
        QTest::newRow("caption first arms only") << button << QStringList{"text 1"} << 1 << false;
        QTest::newRow("icon then caption opens")
            << button << QStringList{"icon 0", "text 0"} << 0 << true;
        // With editing allowed, the row's hit area stops above the caption, so row and caption are
        // still two different targets.
        QTest::newRow("row style: row then caption opens")
            << row << QStringList{"icon 2", "text 2"} << 2 << true;
        QTest::newRow("caption of another item arms it")
            << button << QStringList{"icon 0", "text 1"} << 1 << false;
        // Only a click on the caption opens the box; a second one on the icon leaves item 0 armed.
        QTest::newRow("icon again keeps it armed, no edit")
            << button << QStringList{"icon 0", "icon 0"} << 0 << false;
        QTest::newRow("section button disarms")
            << button << QStringList{"icon 0", "section 0"} << -1 << false;
        QTest::newRow("empty area disarms")
            << button << QStringList{"icon 0", "empty"} << -1 << false;
        // After the disarming, the caption click counts as a first click again: it arms item 0 but
        // opens nothing.
        QTest::newRow("disarmed caption does not open")
            << button << QStringList{"icon 0", "empty", "text 0"} << 0 << false;
    }
    void arming()
    {
        QFETCH(QString, style);
        QFETCH(QStringList, clicks);
        QFETCH(int, candidate);
        QFETCH(bool, editing);
        bar->SetFrameStyle(style == QLatin1String("row") ? fsRowButton : fsButton);
        // The frame style changes the size of IconRect(), so the new rectangles must be in place
        // before the first click aims at them.
        bar->repaint();
        for (const QString &click : clicks)
            Click(click);
        QCOMPARE(bar->EditCandidate(), candidate);
        QCOMPARE(bar->Editing(), editing);
        // Editor() can still be null when no edit was opened; the && then yields false, which
        // matches the rows without an edit.
        QCOMPARE(bar->Editor() && bar->Editor()->isVisible(), editing);
    }

    void noArmingWithoutAllowEditing()
    {
        bar->SetAllowEditing(false);
        Click(QStringLiteral("icon 0"));
        Click(QStringLiteral("text 0"));
        QCOMPARE(bar->EditCandidate(), -1);
        QVERIFY(!bar->Editing());
        // The same two clicks that open an edit otherwise must not even create the box.
        QVERIFY(!bar->Editor());
    }

    // The box lies exactly over the caption, holds it all selected and has the focus.
    void editBoxOverCaption()
    {
        Click(QStringLiteral("icon 1"));
        Click(QStringLiteral("text 1"));
        const TRect text = Item(1)->TextRect();
        TEdit *editor = bar->Editor();
        QVERIFY(editor);
        QCOMPARE(editor->parentWidget(), bar);
        QCOMPARE(editor->geometry().topLeft(), QPoint(text.Left, text.Top));
        QCOMPARE(editor->width(), text.Right - text.Left);
        // The height follows the line edit's own size hint, while position and width come from the
        // caption.
        QCOMPARE(editor->height(), editor->sizeHint().height());
        QCOMPARE(editor->text(), QStringLiteral("Beta"));
        // Since the full text is selected, the first typed key replaces it. ending() depends on
        // that when it types "Delta" without clearing "Alpha".
        QCOMPARE(editor->selectedText(), QStringLiteral("Beta"));
        QCOMPARE(QApplication::focusWidget(), editor);
    }

    void ending_data()
    {
        // An empty value means that no key is typed before the edit ends.
        QTest::addColumn<QString>("typed");
        // Either "enter", "escape" or "focus", or else a target name that is handed to Click().
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("changes");
        QTest::addColumn<bool>("editingAfter");
        QTest::newRow("Enter stores") << "Delta"
                                      << "enter"
                                      << "Delta" << 1 << false;
        // The event reports the end of the edit by Enter and not a difference in the text, so the
        // count is 1 with "Alpha" unchanged.
        QTest::newRow("Enter unchanged still reports") << ""
                                                       << "enter"
                                                       << "Alpha" << 1 << false;
        QTest::newRow("Escape cancels") << "Delta"
                                        << "escape"
                                        << "Alpha" << 0 << false;
        // The box covers the caption, so this click lands on the box. The edit is stored once and
        // opens again on the same item.
        QTest::newRow("click on the caption stores and reopens") << "Delta"
                                                                 << "text 0"
                                                                 << "Delta" << 1 << true;
        QTest::newRow("click on a section button stores") << "Delta"
                                                          << "section 0"
                                                          << "Delta" << 1 << false;
        QTest::newRow("click on another item stores") << "Delta"
                                                      << "icon 2"
                                                      << "Delta" << 1 << false;
        // Losing the focus neither stores nor cancels: the box stays open and the item keeps
        // "Alpha" for now.
        QTest::newRow("focus elsewhere keeps the edit") << "Delta"
                                                        << "focus"
                                                        << "Alpha" << 0 << true;
    }
    void ending()
    {
        QFETCH(QString, typed);
        QFETCH(QString, end);
        QFETCH(QString, caption);
        QFETCH(int, changes);
        QFETCH(bool, editingAfter);
        Click(QStringLiteral("icon 0"));
        Click(QStringLiteral("text 0"));
        QVERIFY(bar->Editing());
        // Kept across the end of the edit: the box is hidden then and not deleted, so isVisible()
        // below can still be asked.
        TEdit *editor = bar->Editor();
        if (!typed.isEmpty())
            QTest::keyClicks(editor, typed);
        if (end == QLatin1String("enter"))
            QTest::keyClick(editor, Qt::Key_Return);
        else if (end == QLatin1String("escape"))
            QTest::keyClick(editor, Qt::Key_Escape);
        else if (end == QLatin1String("focus"))
            other->setFocus();
        else
            Click(end);
        QCOMPARE(Item(0)->Caption(), caption);
        QCOMPARE(textChanges, changes);
        QCOMPARE(bar->Editing(), editingAfter);
        QCOMPARE(editor->isVisible(), editingAfter);
        // The reopened box must start from the caption just stored, selected in full again.
        if (end == QLatin1String("text 0"))
            QCOMPARE(editor->selectedText(), QStringLiteral("Delta"));
        if (!editingAfter)
            QCOMPARE(QApplication::focusWidget(), bar);
    }

    // A handler that removes the edited item leaves nothing to store into.
    void editedItemRemoved()
    {
        Click(QStringLiteral("icon 0"));
        Click(QStringLiteral("text 0"));
        QTest::keyClicks(bar->Editor(), QStringLiteral("Zeta"));
        // Removing "Alpha" moves "Beta" to index 0, the index that was being edited. Enter must
        // not write "Zeta" into it, yet the edit ends and its event is still counted once.
        bar->GetIcons(0)->Delete(0);
        QTest::keyClick(bar->Editor(), Qt::Key_Return);
        QVERIFY(!bar->Editing());
        QCOMPARE(Item(0)->Caption(), QStringLiteral("Beta"));
        QCOMPARE(textChanges, 1);
    }
};

QTEST_MAIN(TestOutlookEdit)
#include "tst_outlookedit.moc"
