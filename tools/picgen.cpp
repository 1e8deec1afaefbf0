// picgen <output folder>
// picgen --colour <output folder>
//
// Writes the picture tree of the raster lab below the given folder (normally
// the folder of the rasterbench program):
//   Изображения/Эксперемент 1, 4, 5, 6, 8   the BMP pictures of the pages
//   Data1_files                              the figures of Data1.htm
// With --colour, the figures of the colour lab's Data1.htm (Data1_files)
// below the folder of the chromabench program.
// Run it with QT_QPA_PLATFORM=offscreen: it needs a QGuiApplication for text.

#include "PicCommon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool colour = args.size() == 3 && args.at(1) == QLatin1String("--colour");
    if (args.size() != 2 && !colour) {
        std::fprintf(stderr, "usage: picgen [--colour] <output folder>\n");
        return 2;
    }

    const QDir out(args.last());
    if (colour) {
        const QString figures = out.filePath(QStringLiteral("Data1_files"));
        if (!QDir().mkpath(figures)) {
            std::fprintf(stderr, "picgen: cannot create %s\n", qPrintable(figures));
            return 1;
        }
        return picgen::writeColourIntro(figures) == 0 ? 0 : 1;
    }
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
        if (!QDir().mkpath(folder.path)) {
            std::fprintf(stderr, "picgen: cannot create %s\n", qPrintable(folder.path));
            ++failures;
            continue;
        }
        failures += folder.write(folder.path);
    }
    return failures == 0 ? 0 : 1;
}
