/*
 * Turns a folder of protocol files into summary rows, holding one file's bytes at a time.
 * ScanGroup lists the files and reads each in turn; ReadProtocolFile takes the lab and the PC from
 * the first line and leaves the rest to the workbook reader. A file that reads well becomes a row,
 * and one with a problem becomes a line in the refused list, so the scan goes on past it.
 */
#include "GroupScan.h"

#include "SysUtils.h"
#include "WholeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace tvgroup {

namespace {

// The session line, the file's first, as an object; empty when it is no JSON object.
QJsonObject SessionObject(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    const QByteArray first = end < 0 ? bytes : bytes.left(end);
    return QJsonDocument::fromJson(first).object();
}

} // namespace

QStringList ProtocolFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.jsonl")}, QDir::Files | QDir::Readable,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The directory iterator promises no order; sorting keeps rows and refusals in the same order
    // from scan to scan.
    std::sort(files.begin(), files.end());
    return files;
}

QString PcOf(const QByteArray &bytes, const QString &relativePath)
{
    // A missing host, or one that is not a string, gives an empty string here and so falls through
    // to the path.
    const QString host = SessionObject(bytes).value(QStringLiteral("host")).toString();
    if (!host.isEmpty())
        return host;
    // For "PC3/a.jsonl" this is "PC3", for "x/PC3/a.jsonl" the whole "x/PC3"; a file directly in
    // the folder gives ".", and its base name "a" is used instead.
    const QString folder = QFileInfo(relativePath).path();
    if (!folder.isEmpty() && folder != QStringLiteral("."))
        return folder;
    return QFileInfo(relativePath).completeBaseName();
}

FileReading ReadProtocolFile(const QByteArray &bytes, const QString &relativePath)
{
    FileReading file;
    QString lab = SessionObject(bytes).value(QStringLiteral("lab")).toString();
    // A session line too damaged to name its lab is read as the raster lab's, which refuses
    // it in the protocol's own words.
    if (lab != ColourLab)
        lab = RasterLab;
    file.reading = workbook::ReadProtocol(bytes, lab);
    file.pc = PcOf(bytes, relativePath);
    return file;
}

GroupScan ScanGroup(const QString &folder, const std::function<void(int, int)> &progress,
                    const std::atomic_bool *cancel)
{
    GroupScan scan;
    const QStringList files = ProtocolFiles(folder);
    const QDir root(folder);
    for (int i = 0; i < files.size(); ++i) {
        // Looked at before each file, so a cancel set from the progress callback stops the scan
        // before the next one and the rows already made are kept.
        if (cancel && cancel->load()) {
            scan.cancelled = true;
            break;
        }
        // The relative path also becomes the row's file, the key GroupWindow looks the marks up
        // by; another form of path would lose the saved marks.
        const QString relative = root.relativeFilePath(files[i]);
        try {
            const FileReading file = ReadProtocolFile(
                workbook::ReadChosenFile(files[i], workbook::ProtocolLimitBytes), relative);
            if (file.reading.problem.isEmpty())
                scan.rows.push_back(RowOf(file.reading, relative, file.pc));
            else
                scan.refused << QStringLiteral("%1: %2").arg(relative, file.reading.problem);
        } catch (const Exception &e) {
            scan.refused << QStringLiteral("%1: %2").arg(relative, e.Message());
        }
        // Outside the try, so refused files are counted too and the count reaches the total.
        if (progress)
            progress(i + 1, int(files.size()));
    }
    return scan;
}

} // namespace tvgroup
