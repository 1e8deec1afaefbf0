#pragma once

// The text of a PDF, as pdftotext reads it (pages end with a form feed), for the suites that
// check a report.

#include <QProcess>
#include <QString>

inline QString PdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return QStringLiteral("pdftotext did not run");
    return QString::fromUtf8(p.readAllStandardOutput());
}
