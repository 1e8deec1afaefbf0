#pragma once

// The build folder that a suite or benchmark was built in, found when it runs:
// the nearest folder at or above the executable's that holds CMakeCache.txt.
// Nothing of the checkout's place is compiled in, so a suite's object is the
// same in every clone and ccache shares it; the executables still find their
// files when started by hand from anywhere inside the build tree.

#include <QCoreApplication>
#include <QDir>
#include <QString>

inline QString BuildDir()
{
    static const QString found = [] {
        const QString start = QCoreApplication::applicationDirPath();
        QDir dir(start);
        do {
            if (dir.exists(QStringLiteral("CMakeCache.txt")))
                return dir.absolutePath();
        } while (dir.cdUp());
        qFatal("No build folder (CMakeCache.txt) at or above %s", qPrintable(start));
        return QString();
    }();
    return found;
}

// The line signal tool built beside the programs.
inline QString TvLinePath()
{
    return BuildDir() + QStringLiteral("/tools/tvline");
}
