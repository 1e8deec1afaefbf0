// A lab session that records and then dies: makes three records in the protocols folder given
// on its command line, says "3" on its output and waits to be killed (tst_protocol kills it
// with SIGKILL, as a crash or a power cut would end the program). With "--signals" it closes
// its session when the program ends, as the labs do, and waits in its event loop for the
// signal that ends it (SIGTERM when the desktop session ends), with the TV's mode put back
// before.

#include "TerminationSignals.h"
#include "Workbook.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const bool closesAtEnd = argc > 2 && QByteArray(argv[2]) == "--signals";
    workbook::SessionHeader lab;
    lab.lab = QStringLiteral("chromabench");
    lab.labTitle = QStringLiteral("Цветное телевидение");
    workbook::Workbook book(lab, QString::fromLocal8Bit(argv[1]));
    if (closesAtEnd) {
        workbook::CloseWhenProgramEnds(&book);
        // The TV's mode switched to 50 Hz and put back, as a student may do first: the work
        // for its signals comes and goes, the session's stays.
        OnTerminationSignal([] {});
        ForgetTerminationSignals();
    }
    book.SetStudent(QStringLiteral("Иванова А."), QStringLiteral("РТ-21"));
    for (int r : {60, 120, 180})
        book.Add(QStringLiteral("luminance"), {{QStringLiteral("R"), r, {}}},
                 {{QStringLiteral("Uн"), r / 1000.0, QStringLiteral("В")}});
    std::printf("3\n");
    std::fflush(stdout);
    if (closesAtEnd)
        return app.exec();
    for (;;)
        QThread::sleep(1);
}
