#pragma once

// The raster lab in a suite, started as the program starts it: a program folder with
// LabFolder's usual pictures, a protocols folder of its own (never the user's documents), the
// windows made by the lab's own CreateRasterbenchWindows and the main window shown; the
// destructor takes it all down, windows first. One per test: `std::optional<RasterLab>` made in
// init() and reset in cleanup().

#include "LabFixture.h"
#include "LabProtocol.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

struct RasterLab : LabFolder {
    QTemporaryDir protocols;

    RasterLab()
    {
        fill();
        enter();
        OverrideProtocolFolder(protocols.path());
    }
    ~RasterLab()
    {
        delete Form_Tv;
        Form_Tv = nullptr;
        delete Form1;
        Form1 = nullptr;
        OverrideProtocolFolder(QString());
        leave();
    }
    RasterLab(const RasterLab &) = delete;
    RasterLab &operator=(const RasterLab &) = delete;

    // The windows made, the TV window hidden until the main window shows.
    void make() const { CreateRasterbenchWindows(); }
    // Made and the main window shown at its fixed size; false when it was never exposed.
    [[nodiscard]] bool start() const
    {
        make();
        Form1->show();
        return QTest::qWaitForWindowExposed(Form1);
    }
};
