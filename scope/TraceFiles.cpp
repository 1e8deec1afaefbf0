/*
 * Settles the format of a trace file from its name and builds the contents in memory before one
 * call writes them out. FormatForName() has to run before saving, as it may extend the name, which
 * the save functions take as it is.
 */
#include "TraceFiles.h"

#include "SysUtils.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QDir>

namespace linescope {

namespace {

[[noreturn]] void Fail(const QString &fileName, const QString &reason)
{
    throw Exception(QStringLiteral("Не удалось сохранить файл \"%1\": %2")
                        .arg(QDir::toNativeSeparators(fileName), reason));
}

} // namespace

TraceFormat FormatForName(QString &fileName, TraceFormat chosenFilter)
{
    if (fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return TraceFormat::Png;
    if (fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return TraceFormat::Csv;
    // Another suffix is kept, not replaced: "line.v2" with the CSV filter becomes "line.v2.csv".
    fileName += chosenFilter == TraceFormat::Csv ? QStringLiteral(".csv") : QStringLiteral(".png");
    return chosenFilter;
}

void SaveTracePng(const QString &fileName, const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding comes before any writing, so a failure here leaves an existing file as it was.
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        Fail(fileName, QStringLiteral("рисунок не удалось закодировать"));
    workbook::WriteWholeFile(fileName, bytes);
}

void SaveTraceCsv(const QString &fileName, std::span<const tvsignal::LineSample> samples)
{
    const std::string csv = tvsignal::LineCsv(samples);
    workbook::WriteWholeFile(fileName, QByteArray(csv.data(), qsizetype(csv.size())));
}

} // namespace linescope
