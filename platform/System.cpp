#include "System.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>

#include <dirent.h>

#include <random>

int ScreenWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int ScreenHeight()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

static QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

void OverrideProgramFolder(const QString &folder) { programFolderOverride() = folder; }

QString ProgramFolder()
{
    QString folder = programFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath()
                                                       : programFolderOverride();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

std::uint32_t GetTickCount()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return std::uint32_t(clock.elapsed());
}

int ScrollBarWidth() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

static std::mt19937 &generator()
{
    static std::mt19937 gen(std::random_device{}());
    return gen;
}

int Random(int range)
{
    if (range <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, range - 1)(generator());
}

void RandSeed(std::uint32_t seed) { generator().seed(seed); }

QStringList FindFiles(const QString &folder, const QString &pattern)
{
    // readdir gives the file system's own order; QDir would sort.
    QStringList names;
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        if (match.match(name).hasMatch())
            names << name;
    }
    closedir(dir);
    return names;
}
