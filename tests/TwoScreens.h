#pragma once

// Makes the offscreen platform show two screens side by side, a primary at
// (0, 0) and a TV screen right of it, as a lab PC drives its TV set. Call it
// before the application object is made; false when the settings file could
// not be written.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QString>

inline bool UseTwoOffscreenScreens(const QString &name, QSize primary, QSize tv)
{
    const QString config = QDir::temp().filePath(name + QStringLiteral(".json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral(R"({
        "synchronousWindowSystemEvents": true,
        "windowFrameMargins": false,
        "screens": [
            {"name": "LEFT", "x": 0, "y": 0, "width": %1, "height": %2,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "RIGHT", "x": %1, "y": 0, "width": %3, "height": %4,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
        ]
    })")
                   .arg(primary.width())
                   .arg(primary.height())
                   .arg(tv.width())
                   .arg(tv.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    return true;
}
