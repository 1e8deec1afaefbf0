// The look table of an item: frame style, press, hover and selection give
// the frames, the fill and the font, without a window.

#include "GxOutlookLook.h"

#include <QTest>

// Checks OutlookItemLook and OutlookShownCaption against tables of inputs and expected results. Qt
// Test runs each test slot once per row added by the slot of the same name ending in _data, and
// QFETCH finds the columns by name and type, so both enums are registered as metatypes. For each
// row, look builds a fresh TGXLookState, asks about item 3 and folds the returned flags into a
// short string. No state passes from one row to the next.
Q_DECLARE_METATYPE(TGXOutlookFrameStyle)
Q_DECLARE_METATYPE(TGXHitResult)

class TestOutlookLook : public QObject
{
    Q_OBJECT

private slots:
    void look_data()
    {
        QTest::addColumn<TGXOutlookFrameStyle>("style");
        QTest::addColumn<TGXHitResult>("pressedHit");
        QTest::addColumn<int>("pressedIndex");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("selected");
        // Of item 3: r raised frame, f fill, s sunken frame, S selected look.
        QTest::addColumn<QString>("look");
        QTest::newRow("raised, hovered") << fsRaised << hrNone << -1 << true << false << "rf";
        QTest::newRow("row raised, hovered")
            << fsRowRaised << hrNone << -1 << true << false << "rf";
        QTest::newRow("button, hovered") << fsButton << hrNone << -1 << true << false << "rf";
        // Selection changes the hover result: the fill stays, but the raised frame of the plain
        // hovered button gives way to the selected look.
        QTest::newRow("row button, hovered and selected")
            << fsRowButton << hrNone << -1 << true << true << "fS";
        QTest::newRow("lowered, hovered") << fsLowered << hrNone << -1 << true << false << "fs";
        QTest::newRow("none, hovered") << fsNone << hrNone << -1 << true << false << "";
        QTest::newRow("none, selected") << fsNone << hrNone << -1 << false << true << "S";
        QTest::newRow("plain") << fsButton << hrNone << -1 << false << false << "";
        // A press on the item itself gives fill, sunken frame and selected look even with fsNone,
        // which draws nothing on hover.
        QTest::newRow("none, pressed") << fsNone << hrIcon << 3 << false << false << "fsS";
        QTest::newRow("raised, pressed and hovered")
            << fsRaised << hrIcon << 3 << true << false << "fsS";
        QTest::newRow("another icon pressed, this hovered")
            << fsRowButton << hrIcon << 5 << true << false << "fs";
        // While a different icon is held, the selected item loses its selected look; a held scroll
        // button, in the last row, leaves it in place.
        QTest::newRow("another icon pressed, this selected")
            << fsRowButton << hrIcon << 5 << false << true << "";
        QTest::newRow("section held, lowered, hovered")
            << fsRowLowered << hrSection << 0 << true << false << "fs";
        QTest::newRow("section held, button, hovered")
            << fsButton << hrSection << 0 << true << false << "";
        QTest::newRow("scroll button held, selected")
            << fsButton << hrButton << 1 << false << true << "S";
    }
    void look()
    {
        QFETCH(TGXOutlookFrameStyle, style);
        QFETCH(TGXHitResult, pressedHit);
        QFETCH(int, pressedIndex);
        QFETCH(bool, hovered);
        QFETCH(bool, selected);
        QFETCH(QString, look);
        TGXLookState state;
        state.frameStyle = style;
        state.pressedHit = pressedHit;
        state.pressedIndex = pressedIndex;
        state.hotHit = hovered ? hrIcon : hrNone;
        state.hotIndex = hovered ? 3 : -1;
        // 7 stands for a selection on some other item, so the item asked about, 3, is not the
        // selected one.
        state.selectedItem = selected ? 3 : 7;
        const TGXItemLook got = OutlookItemLook(state, 3);
        // Letters are appended in the fixed order r, f, s, S, so the expected strings must keep
        // that order: fill, sunken and selected give "fsS". One comparison then covers all four
        // flags, including those that must be off.
        QString text;
        if (got.raisedFrame)
            text += u'r';
        if (got.fill)
            text += u'f';
        if (got.sunkenFrame)
            text += u's';
        if (got.selected)
            text += u'S';
        QCOMPARE(text, look);
    }

    void shownCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("strip");
        QTest::addColumn<QString>("shown");
        // The doubled '&' is not kept as a literal one. Both go and the spaces around them stay,
        // which leaves two spaces in "File  Edit".
        QTest::newRow("every '&' removed") << "&File && &Edit" << true << "File  Edit";
        QTest::newRow("kept when not stripping") << "&File" << false << "&File";
    }
    void shownCaption()
    {
        QFETCH(QString, caption);
        QFETCH(bool, strip);
        QFETCH(QString, shown);
        QCOMPARE(OutlookShownCaption(caption, strip), shown);
    }
};

QTEST_MAIN(TestOutlookLook)
#include "tst_outlooklook.moc"
