#include "TraceFiles.h"

#include "SysUtils.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

namespace linescope {

namespace {

[[noreturn]] void Fail(const QString &fileName, const QString &reason)
{
    throw Exception(QStringLiteral("Не удалось сохранить файл \"%1\": %2")
                        .arg(QDir::toNativeSeparators(fileName), reason));
}

void Write(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        Fail(fileName, file.errorString());
    if (file.write(bytes) != bytes.size())
        Fail(fileName, file.errorString());
    if (!file.commit())
        Fail(fileName, file.errorString());
}

} // namespace

TraceFormat FormatForName(QString &fileName, TraceFormat chosenFilter)
{
    if (fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return TraceFormat::Png;
    if (fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return TraceFormat::Csv;
    fileName += chosenFilter == TraceFormat::Csv ? QStringLiteral(".csv") : QStringLiteral(".png");
    return chosenFilter;
}

void SaveTracePng(const QString &fileName, const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        Fail(fileName, QStringLiteral("рисунок не удалось закодировать"));
    Write(fileName, bytes);
}

void SaveTraceCsv(const QString &fileName, std::span<const tvsignal::LineSample> samples)
{
    const std::string csv = tvsignal::LineCsv(samples);
    Write(fileName, QByteArray(csv.data(), qsizetype(csv.size())));
}

} // namespace linescope
