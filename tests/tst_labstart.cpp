// The start both labs share: the suite runs inside RunLab, as a lab's windows
// would, and looks at what the start has set up by then.
#include "Forms.h"
#include "LabStart.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class tst_LabStart : public QObject
{
    Q_OBJECT
private slots:
    void qtTextsAreRussian_data();
    void qtTextsAreRussian();
};

void tst_LabStart::qtTextsAreRussian_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Отмена");
    QTest::newRow("Save") << int(QDialogButtonBox::Save) << QStringLiteral("Сохранить");
    QTest::newRow("Open") << int(QDialogButtonBox::Open) << QStringLiteral("Открыть");
}

void tst_LabStart::qtTextsAreRussian()
{
    // The standard buttons of Qt's dialogs, as the file dialog of the line
    // scope and the message boxes show them.
    QFETCH(int, button);
    QFETCH(QString, text);
    QDialogButtonBox box{QDialogButtonBox::StandardButton(button)};
    QCOMPARE(box.button(QDialogButtonBox::StandardButton(button))->text().remove('&'), text);
}

int main(int argc, char *argv[])
{
    int failed = 1;
    RunLab(argc, argv, [&] {
        tst_LabStart suite;
        failed = QTest::qExec(&suite, argc, argv);
        // The lab's message loop ends as soon as it starts.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return new TForm;
    });
    return failed;
}

#include "tst_labstart.moc"
