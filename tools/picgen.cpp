// picgen <output folder>
// picgen --colour <output folder>
// picgen --icons <folder>
//
// Writes the picture tree of the raster lab below the given folder (normally
// the folder of the rasterbench program):
//   Изображения/Эксперемент 1, 4, 5, 6, 8   the BMP pictures of the pages
//   Data1_files                              the figures of Data1.htm
// With --colour, the colour lab's files below the folder of the chromabench
// program: the figures of its Data1.htm (Data1_files) and the chromaticity
// diagram Data/1.bmp. With --icons, the desktop icons of both programs.
// Run it with QT_QPA_PLATFORM=offscreen: it needs a QGuiApplication for text.

#include "PicAppIcons.h"
#include "PicCommon.h"
#include "PicDiagram.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool makeFolder(const QString &path)
{
    if (QDir().mkpath(path))
        return true;
    std::fprintf(stderr, "picgen: cannot create %s\n", qPrintable(path));
    return false;
}

int writeColourLab(const QDir &out)
{
    const QString figures = out.filePath(QStringLiteral("Data1_files"));
    const QString data = out.filePath(QStringLiteral("Data"));
    if (!makeFolder(figures) || !makeFolder(data))
        return 1;
    int failures = picgen::writeColourIntro(figures);
    if (!picgen::writeDiagram(data + QStringLiteral("/1.bmp")))
        ++failures;
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.size() == 3 ? args.at(1) : QString();
    if (args.size() == 3 && mode == QLatin1String("--icons"))
        return picgen::writeAppIcons(args.at(2)) == 0 ? 0 : 1;
    if (args.size() == 3 && mode == QLatin1String("--colour"))
        return writeColourLab(QDir(args.at(2)));
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: picgen [--colour | --icons] <output folder>\n");
        return 2;
    }

    const QDir out(args.last());
    const QString pictures = out.filePath(QStringLiteral("Изображения"));
    struct Folder {
        QString path;
        int (*write)(const QString &);
    };
    const Folder folders[] = {
        {pictures + QStringLiteral("/Эксперемент 1"), picgen::writeObjects},
        {pictures + QStringLiteral("/Эксперемент 4"), picgen::writeTestChart},
        {pictures + QStringLiteral("/Эксперемент 5"), picgen::writeBars},
        {pictures + QStringLiteral("/Эксперемент 6"), picgen::writeGradations},
        {pictures + QStringLiteral("/Эксперемент 8"), picgen::writeDetail},
        {out.filePath(QStringLiteral("Data1_files")), picgen::writeIntro},
    };

    int failures = 0;
    for (const Folder &folder : folders) {
        if (!makeFolder(folder.path)) {
            ++failures;
            continue;
        }
        failures += folder.write(folder.path);
    }
    return failures == 0 ? 0 : 1;
}
