// The bar in a form stream: what it writes and in which order, reading it
// back, and what a cut or garbled stream leaves behind.

#include "Application.h"
#include "Gx_outlook.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

// Three sections, the middle one hidden; items with every property set.
void Build(TGXCustomOutlookBar &bar, TCustomAction *action)
{
    // None of these values can be taken for what a new bar happens to hold without roundTrip
    // noticing, since it reads them back one by one. FrameStyle matters most here: declaredOrder
    // finds no such record for a bar left as made, so it needs a bar set like this one to reach
    // the stream.
    bar.SetSmoothScrolling(false);
    bar.SetFrameStyle(fsRowButton);
    bar.SetWordWrap(true);
    bar.SetScrollDelay(1);
    bar.ButtonFont().SetBold(true);
    const QStringList captions{QStringLiteral("Передача движения"), QStringLiteral("B"),
                               QStringLiteral("C")};
    for (int s = 0; s < 3; ++s) {
        TGXOutlookItems *section = bar.Add();
        section->SetCaption(captions[s]);
        // Section s gets s + 1 items, so the sections hold 1, 2 and 3, and a count carried over
        // from the section before would show up in roundTrip.
        for (int i = 0; i <= s; ++i) {
            TGXOutlookItem *item = section->Add();
            item->SetCaption(QStringLiteral("Item %1.%2").arg(s).arg(i));
            // Image index and tag both encode the place: item 2 of section 2 gets 22 and 2002. A
            // value read into the wrong item is then visible in the text from Describe.
            item->SetImageIndex(s * 10 + i);
            item->SetTag(1000 * s + i);
            item->SetEnabled(i != 1);
        }
    }
    bar.GetIcons(2)->GetItem(2)->SetVisible(false);
    // Set after the captions, yet roundTrip expects this item to read back as "Open" and not "Item
    // 1.0": the action's caption wins, while image index 10 and tag 1000 stay the item's own.
    bar.GetIcons(1)->GetItem(0)->SetAction(action);
    // The item index counts within the selected section. Section 2 holds three items, so index 1
    // is in range.
    bar.SetSelectedButton(2);
    bar.SetSelectedItem(1);
    // Section 1 is written hidden but comes back visible, and roundTrip still gets identical bytes
    // when it writes the bar read back. The stream therefore carries no trace of a section's
    // visibility.
    bar.GetIcons(1)->SetVisible(false);
}

QByteArray Write(TGXCustomOutlookBar &bar)
{
    TWriter writer;
    bar.WriteState(writer);
    return writer.Data();
}

// Sections and items as text, to compare two bars.
QString Describe(TGXCustomOutlookBar &bar)
{
    QString text;
    for (int s = 0; s < bar.GetCount(); ++s) {
        const TGXOutlookItems *section = bar.GetIcons(s);
        text +=
            QStringLiteral("[%1%2]").arg(section->Caption(), section->Visible() ? "" : " hidden");
        for (int i = 0; i < section->Count(); ++i) {
            const TGXOutlookItem *item = section->GetItem(i);
            // Bools are formatted as 1 or 0, so a disabled, visible item without an action reads
            // {Item 2.1 21 2001 0 1 -}. Chained arg calls fill the lowest marker left, so a
            // caption that itself held a marker such as %1 would upset the ones after it.
            text += QStringLiteral(" {%1 %2 %3 %4 %5 %6}")
                        .arg(item->Caption())
                        .arg(item->ImageIndex())
                        .arg(item->Tag())
                        .arg(item->Enabled())
                        .arg(item->Visible())
                        .arg(item->Action() ? item->Action()->objectName() : QStringLiteral("-"));
        }
    }
    return text;
}

// The names of the top-level property records, up to and including "List".
QStringList Names(const QByteArray &data)
{
    TReader reader(data);
    QStringList names;
    while (!reader.EndOfList()) {
        names << reader.ReadPropName();
        // The list's value is nested sections, not a plain value the switch could step over, so
        // the walk stops at its name. A bar without sections ends at EndOfList instead.
        if (names.last() == QLatin1String("List"))
            break;
        // NextValue tells the type and leaves the value in place; the read in the chosen case
        // takes it. Skipping that read would make the next ReadPropName start in the middle of a
        // value.
        switch (reader.NextValue()) {
        case vaInt8:
        case vaInt16:
        case vaInt32:
            reader.ReadInteger();
            break;
        case vaFalse:
        case vaTrue:
            reader.ReadBoolean();
            break;
        case vaIdent:
            reader.ReadIdent();
            break;
        case vaSet:
            reader.ReadSet();
            break;
        case vaBinary:
            reader.ReadBinary();
            break;
        // Types without a case of their own are read as strings, so a property with a new kind of
        // value needs a case here.
        default:
            reader.ReadString();
        }
    }
    return names;
}

} // namespace

// The action belongs to the fixture and the bars are locals of the tests, so the pointer the items
// hold stays valid until cleanup, after the bars are gone.
class TestOutlookStream : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCustomAction> action;

    std::unique_ptr<TFEGXOutlookBar> Reader(TReader &reader)
    {
        // The stream names an action and the reader asks this hook for the object. "ActionOpen"
        // gives the fixture's action; another name, such as one with a flipped byte, gives null.
        reader.FindComponent = [this](const QString &name) -> QObject * {
            return name == action->objectName() ? action.get() : nullptr;
        };
        // The bar is handed back unread, which lets readingAppends add a section before it calls
        // ReadState.
        auto bar = std::make_unique<TFEGXOutlookBar>();
        return bar;
    }

    QByteArray Valid()
    {
        TFEGXOutlookBar bar;
        Build(bar, action.get());
        return Write(bar);
    }

private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void init()
    {
        // Made afresh for each test, because loadedFillsDefaultsFromActions renames and disables
        // it and gives it a handler that refers to that test's locals.
        action = std::make_unique<TCustomAction>();
        action->setObjectName(QStringLiteral("ActionOpen"));
        action->SetCaption(QStringLiteral("Open"));
    }
    void cleanup() { action.reset(); }

    void declaredOrder()
    {
        TFEGXOutlookBar bar;
        // One section is enough to get the List record written; emptyBarWritesNoList covers the
        // bar without it.
        bar.Add();
        // One arg call replaces all four %1, giving "ButtonFont.Color ButtonFont.Name
        // ButtonFont.Size ButtonFont.Style". The property names below must match the stream letter
        // for letter, odd spelling included.
        const QString font = QStringLiteral("%1.Color %1.Name %1.Size %1.Style");
        const QString expected =
            QStringLiteral("AllowEditing ") + font.arg("ButtonFont") + QStringLiteral(" Enabled ") +
            font.arg("Font") + QStringLiteral(" ItemHightlightColor ") +
            font.arg("ItemHightlightFont") + " " + font.arg("SelectedFont") +
            QStringLiteral(" ScrollDelay SmoothScrolling Spacing TopSpacing WordWrap "
                           "SelectedButton SelectedItem List");
        QCOMPARE(Names(Write(bar)).join(u' '), expected);
    }

    void emptyBarWritesNoList()
    {
        TFEGXOutlookBar bar;
        const QByteArray data = Write(bar);
        QVERIFY(!Names(data).contains(QStringLiteral("List")));
        TReader reader(data);
        auto back = Reader(reader);
        back->ReadState(reader);
        QCOMPARE(back->GetCount(), 0);
        QCOMPARE(back->SelectedButton(), -1);
    }

    void roundTrip()
    {
        TFEGXOutlookBar bar;
        Build(bar, action.get());
        const QByteArray data = Write(bar);
        TReader reader(data);
        auto back = Reader(reader);
        back->ReadState(reader);
        QVERIFY(reader.AtEnd());
        QVERIFY(!back->IsLoading());
        // Every section comes back visible; the rest as written.
        QCOMPARE(Describe(*back),
                 QStringLiteral("[Передача движения] {Item 0.0 0 0 1 1 -}"
                                "[B] {Open 10 1000 1 1 ActionOpen} {Item 1.1 11 1001 0 1 -}"
                                "[C] {Item 2.0 20 2000 1 1 -} {Item 2.1 21 2001 0 1 -}"
                                " {Item 2.2 22 2002 1 0 -}"));
        QCOMPARE(back->FrameStyle(), fsRowButton);
        QVERIFY(back->WordWrap());
        QVERIFY(!back->SmoothScrolling());
        QCOMPARE(back->ScrollDelay(), 1);
        QVERIFY(back->ButtonFont().Bold());
        QCOMPARE(back->SelectedButton(), 2);
        QCOMPARE(back->SelectedItem(), 1);
        // Written again, the bar gives the same stream.
        QCOMPARE(Write(*back), data);
    }

    void readingAppends()
    {
        TReader reader(Valid());
        auto bar = Reader(reader);
        // Reading adds the three streamed sections behind this one: "C", index 2 when written,
        // ends up at index 3.
        bar->Add()->SetCaption(QStringLiteral("Already here"));
        bar->ReadState(reader);
        QCOMPARE(bar->GetCount(), 4);
        QCOMPARE(bar->GetIcons(0)->Caption(), QStringLiteral("Already here"));
        QCOMPARE(bar->GetIcons(3)->Caption(), QStringLiteral("C"));
    }

    // Items take their action's values where the stream left the defaults.
    void loadedFillsDefaultsFromActions()
    {
        TFEGXOutlookBar bar;
        TGXOutlookItems *section = bar.Add();
        TGXOutlookItem *blank = section->Add();
        blank->SetAction(action.get());
        // Cleared after the action is set, so the caption goes into the stream empty whatever
        // SetAction put there.
        blank->SetCaption(QString());
        TGXOutlookItem *own = section->Add();
        own->SetAction(action.get());
        own->SetCaption(QStringLiteral("Own"));
        const QByteArray data = Write(bar);

        int executed = 0;
        // Changed between writing and reading: "Renamed" is nowhere in the bytes, so the first
        // item can get it from the action at load time alone. Its Enabled was left at true and
        // follows the action too.
        action->SetCaption(QStringLiteral("Renamed"));
        action->SetEnabled(false);
        action->SetOnExecute([&](TObject *) { ++executed; });
        TReader reader(data);
        auto back = Reader(reader);
        back->ReadState(reader);
        TGXOutlookItem *first = back->GetIcons(0)->GetItem(0);
        TGXOutlookItem *second = back->GetIcons(0)->GetItem(1);
        QCOMPARE(first->Caption(), QStringLiteral("Renamed"));
        QCOMPARE(second->Caption(), QStringLiteral("Own"));
        QVERIFY(!first->Enabled());
        first->Click();
        QCOMPARE(executed, 1);
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("cutAfter");
        // A section counts once it is read whole. The cut inside the third section's last item
        // leaves two, with the half-read third dropped.
        QTest::addColumn<int>("sections");
        // Cut just after these bytes of the valid stream.
        QTest::newRow("in the first section's caption")
            << QByteArray("\x14\x21\x00\x00\x00", 5) << 0;
        // The literal is split before "B" because a \x escape takes in all the hex digits that
        // follow, and B is one. The length is passed explicitly, as in the row above, whose bytes
        // contain zeros.
        QTest::newRow("at the second section's caption") << QByteArray("\x06\x01"
                                                                       "B",
                                                                       3)
                                                         << 1;
        QTest::newRow("in the third section's last item") << QByteArray("Item 2.2") << 2;
    }
    void malformed()
    {
        QFETCH(QByteArray, cutAfter);
        QFETCH(int, sections);
        const QByteArray data = Valid();
        const qsizetype at = data.indexOf(cutAfter);
        // Rules out -1 for bytes not found, which would otherwise make the cut land somewhere
        // arbitrary.
        QVERIFY(at > 0);
        TReader reader(data.left(at + cutAfter.size()));
        auto bar = Reader(reader);
        QVERIFY_THROWS_EXCEPTION(EReadError, bar->ReadState(reader));
        QCOMPARE(bar->GetCount(), sections);
        QVERIFY(!bar->IsLoading());
        for (int s = 0; s < sections; ++s)
            QVERIFY(bar->GetIcons(s)->Visible());
    }

    void unknownProperty()
    {
        QByteArray data = Valid();
        // The new name has the same 11 letters as the length byte in front says, so nothing after
        // it shifts and the name is the first thing wrong.
        data.replace(QByteArray("\x0bScrollDelay"), QByteArray("\x0bScrollDelaz"));
        TReader reader(data);
        auto bar = Reader(reader);
        try {
            bar->ReadState(reader);
            QFAIL("no error");
        } catch (const EReadError &e) {
            QCOMPARE(e.Message(), QStringLiteral("Property ScrollDelaz does not exist"));
        }
    }

    // Every cut of a valid stream is the reader's error, never more.
    void everyTruncation()
    {
        const QByteArray data = Valid();
        // Stops one byte short of the full stream, which reads without an error.
        for (qsizetype n = 0; n < data.size(); ++n) {
            TReader reader(data.left(n));
            auto bar = Reader(reader);
            QVERIFY_THROWS_EXCEPTION(EReadError, bar->ReadState(reader));
            QVERIFY(!bar->IsLoading());
            bar->UpdateLayout();
        }
    }

    // Garbled bytes are read or refused with the reader's error; the bar is
    // left with a selection it holds.
    void randomFlips()
    {
        const QByteArray data = Valid();
        // The fixed seed gives the same garbled streams on each run, so a failure can be repeated.
        QRandomGenerator random(20261215);
        int refused = 0;
        for (int round = 0; round < 3000; ++round) {
            QByteArray garbled = data;
            const int flips = 1 + int(random.bounded(3));
            for (int f = 0; f < flips; ++f) {
                const qsizetype at = random.bounded(int(garbled.size()));
                // The mask lies between 1 and 255, never 0, so a single flip really changes its
                // byte.
                garbled[at] = char(garbled[at] ^ char(1 + random.bounded(255)));
            }
            TReader reader(garbled);
            auto bar = Reader(reader);
            try {
                bar->ReadState(reader);
            } catch (const EReadError &) {
                ++refused;
            }
            QVERIFY(!bar->IsLoading());
            // -1 stands for no selection, and then the item must be -1 as well. Otherwise the item
            // index has to lie below the count of the section selected.
            QVERIFY(bar->SelectedButton() >= -1 && bar->SelectedButton() < bar->GetCount());
            if (bar->SelectedButton() >= 0)
                QVERIFY(bar->SelectedItem() < bar->GetIcons(bar->SelectedButton())->Count());
            else
                QCOMPARE(bar->SelectedItem(), -1);
            bar->UpdateLayout();
        }
        // Without a refusal in 3000 rounds the error path would have gone untested.
        QVERIFY(refused > 0);
    }
};

QTEST_MAIN(TestOutlookStream)
#include "tst_outlookstream.moc"
