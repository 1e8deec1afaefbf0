#pragma once

#include "System.h"

#include <QString>

// The raster lab's picture folders. The start-up pictures are looked up from
// the current folder, the listed ones below the program folder.
inline const QString &PictureRoot()
{
    static const QString root = QStringLiteral("Изображения/Эксперемент ");
    return root;
}

// A picture folder below the program folder, with its trailing separator.
inline QString PictureFolder(int folder)
{
    return ProgramFolder() + PictureRoot() + QString::number(folder) + u'/';
}
