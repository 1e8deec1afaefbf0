// The answer strip over a page's options: keys 1 to 5 grade (and the arrows answer whether
// flicker shows) wherever the window's focus is and never reach the focused control, a click on
// an answer answers, Escape and leaving the page cancel, and the strip's cells lie where its
// clicks find them.

#include "AnswerStrip.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace workbook;

class TestAnswerStrip : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyGrades_data();
    void keyGrades();
    void clickGrades_data();
    void clickGrades();
    void seenByArrows_data();
    void seenByArrows();
    void heldKeyEndsWithItsPress_data();
    void heldKeyEndsWithItsPress();
    void repeatsGiveNoAnswer_data();
    void repeatsGiveNoAnswer();
    void escapeCancels();
    void leavingThePageCancels();
    void layout();
    void cellsPainted();

private:
    void ask();

    QWidget *window_ = nullptr;
    QGroupBox *options_ = nullptr;
    QLineEdit *inside_ = nullptr;  // a setting in the options box
    QLineEdit *outside_ = nullptr; // another control of the window
    AnswerStrip *strip_ = nullptr;
    std::vector<int> grades_;
};

void TestAnswerStrip::init()
{
    window_ = new QWidget;
    auto *column = new QVBoxLayout(window_);
    outside_ = new QLineEdit(window_);
    options_ = new QGroupBox(QStringLiteral("Опции эксперимента"), window_);
    options_->setFixedSize(800, 149);
    inside_ = new QLineEdit(options_);
    inside_->move(20, 30);
    column->addWidget(outside_);
    column->addWidget(options_);
    strip_ = new AnswerStrip(options_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    grades_.clear();
}

void TestAnswerStrip::cleanup() { delete window_; }

void TestAnswerStrip::ask()
{
    strip_->Ask(QStringLiteral("Оцените заметность смены кадров:"), GradeChoices(),
                [this](int grade) { grades_.push_back(grade); });
}

void TestAnswerStrip::keyGrades_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("focusInside");
    QTest::addColumn<int>("grade");
    QTest::newRow("1, focus in the options") << int(Qt::Key_1) << true << 1;
    QTest::newRow("3, focus elsewhere") << int(Qt::Key_3) << false << 3;
    QTest::newRow("5, focus elsewhere") << int(Qt::Key_5) << false << 5;
    QTest::newRow("4, focus in the options") << int(Qt::Key_4) << true << 4;
}

void TestAnswerStrip::keyGrades()
{
    QFETCH(int, key);
    QFETCH(bool, focusInside);
    QFETCH(int, grade);
    QLineEdit *focus = focusInside ? inside_ : outside_;
    focus->setFocus();
    ask();
    QVERIFY(strip_->isVisible());
    QCOMPARE(strip_->geometry(), options_->rect());
    QTest::keyClick(focus, Qt::Key(key));
    QCOMPARE(grades_, std::vector<int>{grade});
    QVERIFY(!strip_->isVisible());
    QVERIFY(focus->text().isEmpty()); // the digit was a grade, not typing
    // Keys 6 to 9 and 0 are no grades: they type as usual once the strip is gone, and did not
    // answer while it was up.
    ask();
    QTest::keyClick(focus, Qt::Key_7);
    QVERIFY(strip_->Asking());
    QCOMPARE(focus->text(), QStringLiteral("7"));
    QTest::keyClick(focus, Qt::Key_2);
    QCOMPARE(grades_, (std::vector<int>{grade, 2}));
    QTest::keyClick(focus, Qt::Key_2);
    QCOMPARE(grades_.size(), std::size_t(2));
    QCOMPARE(focus->text(), QStringLiteral("72"));
}

void TestAnswerStrip::clickGrades_data()
{
    QTest::addColumn<int>("grade");
    for (int g = 1; g <= 5; ++g)
        QTest::addRow("grade %d", g) << g;
}

void TestAnswerStrip::clickGrades()
{
    QFETCH(int, grade);
    ask();
    // Grade 5 is the first cell, grade 1 the last.
    const QPoint at = AnswerStripLayout::Of(strip_->size(), 5).answers[5 - grade].center();
    QTest::mouseClick(strip_, Qt::LeftButton, {}, at);
    QCOMPARE(grades_, std::vector<int>{grade});
    QVERIFY(!strip_->isVisible());
    // A click between the cells grades nothing.
    ask();
    QTest::mouseClick(strip_, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(grades_.size(), std::size_t(1));
    QVERIFY(strip_->Asking());
}

void TestAnswerStrip::seenByArrows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("→ видно") << int(Qt::Key_Right) << 1;
    QTest::newRow("← не видно") << int(Qt::Key_Left) << 0;
}

// The arrows answer even in a text field, whose cursor they would otherwise move; digits are no
// answer to this question and type as usual.
void TestAnswerStrip::seenByArrows()
{
    QFETCH(int, key);
    QFETCH(int, value);
    inside_->setText(QStringLiteral("12"));
    inside_->setFocus();
    inside_->setCursorPosition(1);
    strip_->Ask(QStringLiteral("Мерцания видны?"), SeenChoices(),
                [this](int v) { grades_.push_back(v); });
    QCOMPARE(strip_->Choices()[0].text, QStringLiteral("не видно"));
    QCOMPARE(strip_->Choices()[1].text, QStringLiteral("видно"));
    QTest::keyClick(inside_, Qt::Key_3);
    QVERIFY(strip_->Asking());
    QTest::keyClick(inside_, Qt::Key(key));
    QCOMPARE(grades_, std::vector<int>{value});
    QCOMPARE(inside_->cursorPosition(), 2); // moved by the typed 3 only
    QCOMPARE(inside_->text(), QStringLiteral("132"));
}

void TestAnswerStrip::heldKeyEndsWithItsPress_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("seen");     // asked whether flicker shows; else a grade
    QTest::addColumn<bool>("released"); // the release comes to this window
    QTest::addColumn<int>("cursor");    // in "12", before the press
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<int>("cursorAfter");
    QTest::addColumn<QString>("textAfterNext");
    QTest::addColumn<int>("cursorAfterNext");
    QTest::newRow("grade 3 held") << int(Qt::Key_3) << false << true << 2 << "12" << 2 << "123"
                                  << 3;
    QTest::newRow("grade 5 held, its release in another window")
        << int(Qt::Key_5) << false << false << 0 << "12" << 0 << "512" << 1;
    QTest::newRow("→ held") << int(Qt::Key_Right) << true << true << 0 << "12" << 0 << "12" << 1;
    QTest::newRow("← held") << int(Qt::Key_Left) << true << true << 2 << "12" << 2 << "12" << 1;
}

// A key held until it repeats answers once; its repeats and its release, after the strip has
// closed, reach no control: the edit keeps its text and cursor. The next press of it is the
// user's own again.
void TestAnswerStrip::heldKeyEndsWithItsPress()
{
    QFETCH(int, key);
    QFETCH(bool, seen);
    QFETCH(bool, released);
    QFETCH(int, cursor);
    QFETCH(QString, textAfter);
    QFETCH(int, cursorAfter);
    QFETCH(QString, textAfterNext);
    QFETCH(int, cursorAfterNext);
    inside_->setText(QStringLiteral("12"));
    inside_->setFocus();
    inside_->setCursorPosition(cursor);
    strip_->Ask(QStringLiteral("?"), seen ? SeenChoices() : GradeChoices(),
                [this](int v) { grades_.push_back(v); });
    const QString text = key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar(key)) : QString();
    auto send = [&](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
        QApplication::sendEvent(inside_, &event);
    };
    send(QEvent::KeyPress, false);
    QCOMPARE(grades_.size(), std::size_t(1));
    QVERIFY(!strip_->isVisible());
    for (int i = 0; i < 4; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    if (released)
        send(QEvent::KeyRelease, false);
    QCOMPARE(inside_->text(), textAfter);
    QCOMPARE(inside_->cursorPosition(), cursorAfter);
    QCOMPARE(grades_.size(), std::size_t(1));
    send(QEvent::KeyPress, false);
    send(QEvent::KeyRelease, false);
    QCOMPARE(inside_->text(), textAfterNext);
    QCOMPARE(inside_->cursorPosition(), cursorAfterNext);
}

void TestAnswerStrip::repeatsGiveNoAnswer_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("seen");   // asked whether flicker shows; else a grade
    QTest::addColumn<bool>("marked"); // X's repeats marked as such; else the unmarked pairs
    QTest::newRow("grade 4 held since before the asking") << int(Qt::Key_4) << false << true;
    QTest::newRow("→ held since before the asking") << int(Qt::Key_Right) << true << true;
    QTest::newRow("grade 2 held, repeats unmarked") << int(Qt::Key_2) << false << false;
    QTest::newRow("← held, repeats unmarked") << int(Qt::Key_Left) << true << false;
}

// One press, one answer. A key held since before the strip asked sends only its repeats: they
// answer nothing. A held key whose repeats come unmarked (a release and a press at one time, as
// X sends them when Qt reads the release before the press has come) answers once, and its
// repeats reach no control after the strip has closed. The next press of the key, after it was
// let go, answers the next asking.
void TestAnswerStrip::repeatsGiveNoAnswer()
{
    QFETCH(int, key);
    QFETCH(bool, seen);
    QFETCH(bool, marked);
    inside_->setText(QStringLiteral("12"));
    inside_->setFocus();
    const QString text = key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar(key)) : QString();
    auto send = [&](QEvent::Type type, bool repeat, quint64 time) {
        QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
        event.setTimestamp(time);
        QApplication::sendEvent(inside_, &event);
    };
    const auto askAgain = [&] {
        strip_->Ask(QStringLiteral("?"), seen ? SeenChoices() : GradeChoices(),
                    [this](int v) { grades_.push_back(v); });
    };
    askAgain();
    quint64 time = 5000;
    if (marked) {
        for (int i = 0; i < 5; ++i, time += 40)
            send(QEvent::KeyPress, true, time);
        QVERIFY(grades_.empty());
        QVERIFY(strip_->Asking());
        send(QEvent::KeyRelease, false, time);
    } else {
        send(QEvent::KeyPress, false, time);
        QCOMPARE(grades_.size(), std::size_t(1));
        for (int i = 0; i < 5; ++i) {
            time += 40;
            send(QEvent::KeyRelease, false, time);
            send(QEvent::KeyPress, false, time);
        }
        send(QEvent::KeyRelease, false, time + 30);
        QCOMPARE(grades_.size(), std::size_t(1));
        QCOMPARE(inside_->text(), QStringLiteral("12"));
        QCOMPARE(inside_->cursorPosition(), 2);
        askAgain();
    }
    QCOMPARE(inside_->text(), QStringLiteral("12"));
    const std::size_t before = grades_.size();
    send(QEvent::KeyPress, false, time + 200);
    send(QEvent::KeyRelease, false, time + 260);
    QCOMPARE(grades_.size(), before + 1);
    QVERIFY(!strip_->Asking());
    QCOMPARE(inside_->text(), QStringLiteral("12"));
}

void TestAnswerStrip::escapeCancels()
{
    inside_->setFocus();
    ask();
    QTest::keyClick(inside_, Qt::Key_Escape);
    QVERIFY(!strip_->isVisible());
    QVERIFY(!strip_->Asking());
    QTest::keyClick(inside_, Qt::Key_3);
    QVERIFY(grades_.empty());
    QCOMPARE(inside_->text(), QStringLiteral("3"));
}

void TestAnswerStrip::leavingThePageCancels()
{
    outside_->setFocus();
    ask();
    options_->hide(); // another page shown
    QVERIFY(!strip_->Asking());
    options_->show();
    QVERIFY(!strip_->isVisible());
    QTest::keyClick(outside_, Qt::Key_4);
    QVERIFY(grades_.empty());
    QCOMPARE(outside_->text(), QStringLiteral("4"));
}

// A strip as wide as an options box of 800 x 149: the question on top, the five cells of 152
// pixels side by side with 6 between them, grade 5 on the left.
void TestAnswerStrip::layout()
{
    const AnswerStripLayout l = AnswerStripLayout::Of(QSize(800, 149), 5);
    QCOMPARE(l.question, QRect(6, 6, 788, 22));
    QCOMPARE(l.answers.size(), std::size_t(5));
    QCOMPARE(l.answers[0], QRect(6, 34, 152, 109));
    QCOMPARE(l.answers[1], QRect(164, 34, 152, 109));
    QCOMPARE(l.answers[4], QRect(638, 34, 152, 109));
    QCOMPARE(l.AnswerAt(QPoint(6, 34)), 0);
    QCOMPARE(l.AnswerAt(QPoint(157, 142)), 0);
    QCOMPARE(l.AnswerAt(QPoint(160, 80)), -1); // between 5 and 4
    QCOMPARE(l.AnswerAt(QPoint(164, 80)), 1);
    QCOMPARE(l.AnswerAt(QPoint(789, 80)), 4);
    QCOMPARE(l.AnswerAt(QPoint(400, 20)), -1); // the question line
    // Two answers share the width: 391 pixels each.
    const AnswerStripLayout two = AnswerStripLayout::Of(QSize(800, 149), 2);
    QCOMPARE(two.answers[0], QRect(6, 34, 391, 109));
    QCOMPARE(two.answers[1], QRect(403, 34, 391, 109));
}

void TestAnswerStrip::cellsPainted()
{
    ask();
    const QImage shot = strip_->grab().toImage();
    const AnswerStripLayout l = AnswerStripLayout::Of(strip_->size(), 5);
    const QColor base = strip_->palette().color(QPalette::Base);
    const QColor face = strip_->palette().color(QPalette::Window);
    QVERIFY(base != face);
    for (int grade = 1; grade <= 5; ++grade) // a corner inside each cell's border
        QCOMPARE(shot.pixelColor(l.answers[5 - grade].topLeft() + QPoint(2, 2)), base);
    QCOMPARE(shot.pixelColor(QPoint(161, 80)), face);
}

QTEST_MAIN(TestAnswerStrip)
#include "tst_answerstrip.moc"
