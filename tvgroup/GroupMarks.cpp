/*
 * Loads and saves the marks as one JSON object of strings. Saving replaces the whole file, so the
 * caller must pass every mark to be kept, not just the changed ones.
 */
#include "GroupMarks.h"

#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace tvgroup {

namespace {
// Marks of some hundred students are a few kilobytes.
constexpr qint64 MarksLimitBytes = 1024 * 1024;
} // namespace

QString MarksFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("оценки.json"));
}

QHash<QString, QString> ReadMarks(const QString &folder)
{
    QHash<QString, QString> marks;
    QFile file(MarksFile(folder));
    // A missing, oversized or unopenable file yields an empty hash, not an error, and so does text
    // that is not a JSON object.
    if (file.size() > MarksLimitBytes || !file.open(QIODevice::ReadOnly))
        return marks;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.value().isString())
            marks.insert(it.key(), it.value().toString());
    }
    return marks;
}

void WriteMarks(const QString &folder, const QHash<QString, QString> &marks)
{
    QJsonObject o;
    for (auto it = marks.begin(); it != marks.end(); ++it) {
        // A cleared mark is left out, which removes its key from the file.
        if (!it.value().isEmpty())
            o.insert(it.key(), it.value());
    }
    workbook::WriteWholeFile(MarksFile(folder), QJsonDocument(o).toJson());
}

} // namespace tvgroup
