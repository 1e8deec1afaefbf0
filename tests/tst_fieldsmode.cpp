// The picture tube's fields as a mode of the TV output: whether an output
// has it on unless the lab's settings say otherwise, the setting's text, and
// what the line at the bottom says of it.

#include "FieldPresenter.h"
#include "FieldsMode.h"
#include "FieldsSetting.h"

#include <QTest>

// Drives the fields mode's free functions with tables of inputs and expected results. Qt Test
// calls a _data slot first, then the slot of the same name once for each row, where QFETCH picks
// the cells by column name, so names and types there must match the addColumn calls. The slots
// share no state, so a row can be added or moved without touching the others. A failing QCOMPARE
// ends the slot for that row only.
class tst_FieldsMode : public QObject
{
    Q_OBJECT
private slots:
    void defaultByOutput_data();
    void defaultByOutput();
    void settingText_data();
    void settingText();
    void lineText_data();
    void lineText();
    void refreshesWord_data();
    void refreshesWord();
    void swapTiming_data();
    void swapTiming();
};

void tst_FieldsMode::defaultByOutput_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("on");
    QTest::newRow("HDMI-1") << "HDMI-1" << true;
    QTest::newRow("HDMI-A-1 (a Wayland compositor's)") << "HDMI-A-1" << true;
    QTest::newRow("DP-2") << "DP-2" << true;
    QTest::newRow("DisplayPort-0 (amdgpu)") << "DisplayPort-0" << true;
    QTest::newRow("DVI-D-0") << "DVI-D-0" << true;
    QTest::newRow("DVI-I-1") << "DVI-I-1" << true;
    // The letters DVI alone don't decide: DVI-D and DVI-I are on, DVI-A is off.
    QTest::newRow("DVI-A is analogue") << "DVI-A-1" << false;
    QTest::newRow("eDP-1") << "eDP-1" << true;
    QTest::newRow("lower case hdmi") << "hdmi-1" << true;
    QTest::newRow("VGA-1") << "VGA-1" << false;
    QTest::newRow("Composite-1") << "Composite-1" << false;
    QTest::newRow("TV-1") << "TV-1" << false;
    QTest::newRow("S-video") << "S-video" << false;
    QTest::newRow("SVIDEO-1") << "SVIDEO-1" << false;
    // DPI-1 and HDMIX-1 start with the letters of accepted kinds, so a bare prefix test would
    // wrongly turn them on.
    QTest::newRow("DPI is not DP") << "DPI-1" << false;
    QTest::newRow("HDMIX is not HDMI") << "HDMIX-1" << false;
    QTest::newRow("a virtual screen") << "screen" << false;
    QTest::newRow("no output (the window on the monitor)") << "" << false;
}

void tst_FieldsMode::defaultByOutput()
{
    QFETCH(QString, output);
    QFETCH(bool, on);
    QCOMPARE(FieldsOnByDefault(output), on);
}

void tst_FieldsMode::settingText_data()
{
    QTest::addColumn<QString>("text");
    // An int rather than a bool, because the parser has three outcomes: true, false and no
    // setting.
    QTest::addColumn<int>("setting"); // -1: none
    QTest::newRow("true") << "true" << 1;
    QTest::newRow("false") << "false" << 0;
    QTest::newRow("capitals and spaces") << " TRUE " << 1;
    QTest::newRow("unset") << "" << -1;
    QTest::newRow("a number is no setting") << "1" << -1;
    QTest::newRow("a word in Russian is no setting") << "да" << -1;
}

void tst_FieldsMode::settingText()
{
    QFETCH(QString, text);
    QFETCH(int, setting);
    const std::optional<bool> read = FieldsSettingFromText(text);
    // For -1 the right side is false, so the optional must be empty. A mismatch returns here,
    // before the value is looked at.
    QCOMPARE(read.has_value(), setting >= 0);
    if (read)
        QCOMPARE(*read, setting == 1);
}

void tst_FieldsMode::lineText_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<bool>("selfPaced");
    QTest::addColumn<QString>("text");
    // 100 Hz over 50 fields a second gives 2 refreshes for each field.
    QTest::newRow("100 Hz") << 100.0 << false << "Поля кинескопа: 50 полей/с, 2 обновления на поле";
    QTest::newRow("50 Hz") << 50.0 << false << "Поля кинескопа: 50 полей/с, 1 обновление на поле";
    QTest::newRow("250 Hz") << 250.0 << false << "Поля кинескопа: 50 полей/с, 5 обновлений на поле";
    // The rate need not be an exact multiple of 50: two refreshes a field at 99.9 Hz make 99.9 / 2
    // = 49.95 fields a second, written with a decimal comma.
    QTest::newRow("99.9 Hz, the field rate to two decimals")
        << 99.9 << false << "Поля кинескопа: 49,95 полей/с, 2 обновления на поле";
    QTest::newRow("100 Hz self-paced")
        << 100.0 << true
        << "Поля кинескопа: 50 полей/с, 2 обновления на поле; без кадрового гасящего импульса: "
           "ТВ отсчитывает обновления сам";
    // 60 / 50 = 1.2 is not near a whole number of refreshes, so the line gives the refusal instead
    // of a field rate.
    QTest::newRow("60 Hz refused")
        << 60.0 << false << "ТВ работает с частотой 60 Гц: поля 50 Гц на нём показать нельзя";
    QTest::newRow("60 Hz refused whatever the timing")
        << 60.0 << true << "ТВ работает с частотой 60 Гц: поля 50 Гц на нём показать нельзя";
}

void tst_FieldsMode::lineText()
{
    QFETCH(double, hz);
    QFETCH(bool, selfPaced);
    QFETCH(QString, text);
    QCOMPARE(FieldsLineText(ScheduleFields(hz),
                            selfPaced ? RefreshTiming::SelfPaced : RefreshTiming::VerticalBlank),
             text);
}

void tst_FieldsMode::refreshesWord_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("word");
    // Russian picks the noun's form by the number's ending: 1 and 21 share one form, 3 and 22
    // another. 11 and 12 take the form of 5, so the last digit alone is not enough.
    QTest::newRow("1") << 1 << "обновление";
    QTest::newRow("3") << 3 << "обновления";
    QTest::newRow("5") << 5 << "обновлений";
    QTest::newRow("11") << 11 << "обновлений";
    QTest::newRow("12") << 12 << "обновлений";
    QTest::newRow("21") << 21 << "обновление";
    QTest::newRow("22") << 22 << "обновления";
}

void tst_FieldsMode::refreshesWord()
{
    QFETCH(int, n);
    QFETCH(QString, word);
    QCOMPARE(RefreshesWord(n), word);
}

void tst_FieldsMode::swapTiming_data()
{
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<double>("meanMs");
    QTest::addColumn<bool>("waits");
    QTest::newRow("a hardware driver, swaps a period apart")
        << "Mesa Intel(R) UHD Graphics 620" << 10.0 << true;
    // Half a period, 5 ms of 10, still counts as waiting; the 1 ms of the next row does not.
    QTest::newRow("a hardware driver, swaps at half a period") << "AMD Radeon" << 5.0 << true;
    QTest::newRow("a hardware driver without vsync") << "NVIDIA GeForce" << 1.0 << false;
    // The first row shows that 10 ms passes the timing test, so the false expected here has to
    // come from the renderer's name.
    QTest::newRow("llvmpipe never waits, however slow")
        << "llvmpipe (LLVM 15.0.6, 256 bits)" << 10.0 << false;
    QTest::newRow("softpipe") << "softpipe" << 10.0 << false;
}

void tst_FieldsMode::swapTiming()
{
    QFETCH(QString, renderer);
    QFETCH(double, meanMs);
    QFETCH(bool, waits);
    const double periodMs = 10;
    // Both conditions must hold: a renderer that can wait, and swaps measured slow enough to show
    // that it does.
    QCOMPARE(RendererWaitsForBlank(renderer) && SwapsWaitForBlank(meanMs, periodMs), waits);
}

QTEST_MAIN(tst_FieldsMode)
#include "tst_fieldsmode.moc"
