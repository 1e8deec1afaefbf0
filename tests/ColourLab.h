#pragma once

// The colour lab in a suite, started as the program starts it: a program folder with its
// introductory page, the chromaticity diagram (Data/1.bmp, a plain field) in the folder the lab
// is started in, a protocols folder of its own (never the user's documents), the windows made
// by the lab's own CreateChromabenchWindows and the main window shown maximized; the destructor
// takes it all down, windows first. One per test (`std::optional<ColourLab>` made in init()),
// or one per suite for suites whose cases each make their own windows.

#include "LabProtocol.h"
#include "System.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

struct ColourLab {
    QTemporaryDir program;
    QTemporaryDir current;
    QTemporaryDir protocols;
    QString previousCurrent = QDir::currentPath();

    // `diagram` is the diagram's colour; an invalid colour leaves it out.
    explicit ColourLab(QColor diagram = QColor(250, 250, 250))
    {
        QFile page(program.filePath("Data1.htm"));
        if (page.open(QIODevice::WriteOnly))
            page.write("<html><body><h1>Основы цветного ТВ</h1></body></html>");
        if (diagram.isValid()) {
            QDir().mkpath(current.filePath("Data"));
            QImage image(400, 380, QImage::Format_RGB888);
            image.fill(diagram);
            image.save(current.filePath("Data/1.bmp"), "BMP");
        }
        OverrideProgramFolder(program.path());
        OverrideProtocolFolder(protocols.path());
        QDir::setCurrent(current.path());
    }
    ~ColourLab()
    {
        closeWindows();
        OverrideProtocolFolder(QString());
        OverrideProgramFolder(QString());
        QDir::setCurrent(previousCurrent);
    }
    ColourLab(const ColourLab &) = delete;
    ColourLab &operator=(const ColourLab &) = delete;

    // The windows made, the TV window hidden until the main window shows.
    void make() const { CreateChromabenchWindows(); }
    // Made and the main window shown maximized, as the program shows it; false when it was
    // never exposed.
    [[nodiscard]] bool start() const
    {
        make();
        Form1->showMaximized();
        return QTest::qWaitForWindowExposed(Form1);
    }
    // Both windows gone, the folders kept: for a suite that starts the lab in each case.
    static void closeWindows()
    {
        delete Form_Tv;
        Form_Tv = nullptr;
        delete Form1;
        Form1 = nullptr;
    }
};
