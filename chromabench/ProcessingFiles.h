#pragma once

// Whole files of the processing window: written all at once or not at all, read all at once;
// a failure raises an Exception naming the file and saying why.

#include <QByteArray>
#include <QString>

void WriteWholeFile(const QString &fileName, const QByteArray &bytes);
QByteArray ReadWholeFile(const QString &fileName);
