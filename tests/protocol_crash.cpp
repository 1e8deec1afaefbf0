// A lab session that records and then dies: makes three records in the protocols folder given
// on its command line, says "3" on its output and waits to be killed (tst_protocol kills it
// with SIGKILL, as a crash or a power cut would end the program).

#include "Workbook.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    workbook::SessionHeader lab;
    lab.lab = QStringLiteral("chromabench");
    lab.labTitle = QStringLiteral("Цветное телевидение");
    workbook::Workbook book(lab, QString::fromLocal8Bit(argv[1]));
    book.SetStudent(QStringLiteral("Иванова А."), QStringLiteral("РТ-21"));
    for (int r : {60, 120, 180})
        book.Add(QStringLiteral("luminance"), {{QStringLiteral("R"), r, {}}},
                 {{QStringLiteral("Uн"), r / 1000.0, QStringLiteral("В")}});
    std::printf("3\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}
