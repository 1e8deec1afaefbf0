/*
 * Answers what the program asks of its surroundings: screen size, its own folder, elapsed time,
 * random numbers and folder listings. The override folder, the clock and the generator are statics
 * inside functions, made on first use and shared by later calls. FindFiles matches names as
 * DisplayFileName decodes them, which takes well-formed UTF-8 sequences whole and maps each
 * remaining byte by itself.
 */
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

// Handing out a reference lets one static serve both the setter and ProgramFolder.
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
    // The first call starts the clock, so it returns about 0. The cast wraps after 2^32 ms, some
    // 49.7 days; unsigned subtraction of two readings still gives the right span across one wrap.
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
    // The distribution needs its lower bound no greater than its upper one, and a range of 0 would
    // ask for 0 to -1. Both bounds are inclusive, so a range of 6 gives 0 to 5.
    if (range <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, range - 1)(generator());
}

void RandSeed(std::uint32_t seed) { generator().seed(seed); }

// Windows-1251 from 0x80 to 0xBF; from 0xC0 on it runs through А to я.
static const char16_t cp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// The length of the well-formed UTF-8 sequence at `at`, or 0.
static int utf8SequenceLength(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&bytes](qsizetype i) { return std::uint8_t(bytes[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80)
        return 1;
    int length = 0;
    // Only the second byte's range depends on the lead: E0 80 80 fails because 80 is below A0.
    // Later bytes take the plain 80 to BF.
    std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        // Above F4 8F the code points would pass U+10FFFF, the last one there is.
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below: a sequence cut short by the end of the name has no further
    // bytes to look at.
    if (at + length > bytes.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

QString DisplayFileName(const QByteArray &nativeName)
{
    QString shown;
    for (qsizetype i = 0; i < nativeName.size();) {
        const int length = utf8SequenceLength(nativeName, i);
        if (length > 0) {
            shown += QString::fromUtf8(nativeName.constData() + i, length);
            i += length;
            continue;
        }
        const std::uint8_t byte = std::uint8_t(nativeName[i++]);
        // Bytes below 0x80 always count as a sequence of length 1, so byte is at least 0x80 here
        // and the table index stays within 0 to 63. 0xE0 becomes 0x0410 + 0x20, that is 0x0430.
        shown +=
            byte >= 0xC0 ? QChar(char16_t(0x0410 + (byte - 0xC0))) : QChar(cp1251High[byte - 0x80]);
    }
    return shown;
}

QList<TSearchRec> FindFiles(const QString &folder, const QString &pattern)
{
    // readdir gives the file system's own order; QDir would sort.
    QList<TSearchRec> found;
    // The converted pattern is anchored and has to fit the whole name: "*.bmp" takes "A.BMP" but
    // not "a.bmp.txt".
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return found;
    while (const dirent *entry = readdir(dir)) {
        // The name's bytes are kept as they are: decoded lossily, a name that
        // is no UTF-8 would lead back to no file.
        const QByteArray native(entry->d_name);
        if (native == "." || native == "..")
            continue;
        // The pattern is tested against the readable name, so it also works on names that are not
        // UTF-8.
        const QString name = DisplayFileName(native);
        if (match.match(name).hasMatch())
            found.append({name, native});
    }
    closedir(dir);
    return found;
}
