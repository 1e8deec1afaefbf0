// The grade strip over a page's options: keys 1 to 5 grade wherever the window's focus is and
// never reach the focused control, a click on a grade grades, Escape and leaving the page cancel,
// and the strip's cells lie where its clicks find them.

#include "GradeStrip.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace workbook;

class TestGradeStrip : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyGrades_data();
    void keyGrades();
    void clickGrades_data();
    void clickGrades();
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
    GradeStrip *strip_ = nullptr;
    std::vector<int> grades_;
};

void TestGradeStrip::init()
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
    strip_ = new GradeStrip(options_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    grades_.clear();
}

void TestGradeStrip::cleanup() { delete window_; }

void TestGradeStrip::ask()
{
    strip_->Ask(QStringLiteral("Оцените заметность смены кадров:"),
                [this](int grade) { grades_.push_back(grade); });
}

void TestGradeStrip::keyGrades_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("focusInside");
    QTest::addColumn<int>("grade");
    QTest::newRow("1, focus in the options") << int(Qt::Key_1) << true << 1;
    QTest::newRow("3, focus elsewhere") << int(Qt::Key_3) << false << 3;
    QTest::newRow("5, focus elsewhere") << int(Qt::Key_5) << false << 5;
    QTest::newRow("4, focus in the options") << int(Qt::Key_4) << true << 4;
}

void TestGradeStrip::keyGrades()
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

void TestGradeStrip::clickGrades_data()
{
    QTest::addColumn<int>("grade");
    for (int g = 1; g <= 5; ++g)
        QTest::addRow("grade %d", g) << g;
}

void TestGradeStrip::clickGrades()
{
    QFETCH(int, grade);
    ask();
    const QPoint at = GradeStripLayout::Of(strip_->size()).GradeRect(grade).center();
    QTest::mouseClick(strip_, Qt::LeftButton, {}, at);
    QCOMPARE(grades_, std::vector<int>{grade});
    QVERIFY(!strip_->isVisible());
    // A click between the cells grades nothing.
    ask();
    QTest::mouseClick(strip_, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(grades_.size(), std::size_t(1));
    QVERIFY(strip_->Asking());
}

void TestGradeStrip::escapeCancels()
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

void TestGradeStrip::leavingThePageCancels()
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
void TestGradeStrip::layout()
{
    const GradeStripLayout l = GradeStripLayout::Of(QSize(800, 149));
    QCOMPARE(l.question, QRect(6, 6, 788, 22));
    QCOMPARE(l.GradeRect(5), QRect(6, 34, 152, 109));
    QCOMPARE(l.GradeRect(4), QRect(164, 34, 152, 109));
    QCOMPARE(l.GradeRect(1), QRect(638, 34, 152, 109));
    QCOMPARE(l.GradeAt(QPoint(6, 34)), 5);
    QCOMPARE(l.GradeAt(QPoint(157, 142)), 5);
    QCOMPARE(l.GradeAt(QPoint(160, 80)), 0); // between 5 and 4
    QCOMPARE(l.GradeAt(QPoint(164, 80)), 4);
    QCOMPARE(l.GradeAt(QPoint(789, 80)), 1);
    QCOMPARE(l.GradeAt(QPoint(400, 20)), 0); // the question line
}

void TestGradeStrip::cellsPainted()
{
    ask();
    const QImage shot = strip_->grab().toImage();
    const GradeStripLayout l = GradeStripLayout::Of(strip_->size());
    const QColor base = strip_->palette().color(QPalette::Base);
    const QColor face = strip_->palette().color(QPalette::Window);
    QVERIFY(base != face);
    for (int grade = 1; grade <= 5; ++grade) // a corner inside each cell's border
        QCOMPARE(shot.pixelColor(l.GradeRect(grade).topLeft() + QPoint(2, 2)), base);
    QCOMPARE(shot.pixelColor(QPoint(161, 80)), face);
}

QTEST_MAIN(TestGradeStrip)
#include "tst_gradestrip.moc"
