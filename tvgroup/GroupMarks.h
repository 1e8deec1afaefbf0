#pragma once

// The teacher's marks, kept beside the protocols in a small file of the group's folder (the
// protocols themselves are never written): each mark under its protocol's path in the folder.

#include <QHash>
#include <QString>

namespace tvgroup {

// The marks file of a folder.
QString MarksFile(const QString &folder);
// The marks kept in `folder`; none when there is no marks file or it is not one.
QHash<QString, QString> ReadMarks(const QString &folder);
// Replaces the folder's marks file (through the whole-file writer); a failure raises an
// Exception naming the file.
void WriteMarks(const QString &folder, const QHash<QString, QString> &marks);

} // namespace tvgroup
