#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// Width and height of the primary display in pixels.
int ScreenWidth();
int ScreenHeight();

// The folder of the running executable with a trailing separator.
QString ProgramFolder();
// Makes ProgramFolder() answer `folder` instead (tests run the programs over a
// temporary folder); an empty text restores the executable's folder.
void OverrideProgramFolder(const QString &folder);

// Milliseconds since some fixed moment; wraps like a 32-bit tick counter.
std::uint32_t GetTickCount();

// Width of a vertical scroll bar: the side of a square scroll button.
int ScrollBarWidth();

// A uniformly distributed whole number from 0 to range - 1 from the run-time
// generator. Tests may seed it.
int Random(int range);
void RandSeed(std::uint32_t seed);

// An entry of a folder: its name as a list shows it, and the name's own bytes,
// which open the entry even when they are no valid UTF-8.
struct TSearchRec {
    QString Name;
    QByteArray NativeName;
};

// The readable form of a file name's bytes: UTF-8 where they are UTF-8, and
// every other byte as Windows-1251 (pictures copied from a machine with
// Russian Windows settings keep that code page in their names).
QString DisplayFileName(const QByteArray &nativeName);

// Entries (no folder) of a folder whose names match a pattern like "*.bmp",
// without regard to case, in the order the file system returns them. Hidden
// and system files and matching folders are listed too ("." and ".." never).
// A missing or empty folder gives an empty list.
QList<TSearchRec> FindFiles(const QString &folder, const QString &pattern);
