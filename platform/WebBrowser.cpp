// The HTML page control: a local page, its BMP figures read by the programs' own reader.
#include "Controls.h"

#include "BmpFile.h"

#include <QFile>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

TWebBrowser::TWebBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setOpenExternalLinks(false);
    setOpenLinks(true);
    // Like the browser control, the page keeps its vertical scroll bar. A bar
    // that appears only once the page is found longer than the view narrows
    // the view and makes the whole page be laid out a second time.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TWebBrowser::Navigate(const QString &fileName)
{
    if (!QFile::exists(fileName)) {
        setHtml(QStringLiteral("<h2>Страница недоступна</h2><p>Не удалось открыть файл "
                               "<b>%1</b>.</p>")
                    .arg(fileName.toHtmlEscaped()));
        return;
    }
    setSource(QUrl::fromLocalFile(fileName));
}

QVariant TWebBrowser::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::ImageResource) {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (url.isLocalFile() && url.path().endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) {
            BmpFileResult read =
                ReadBmpFile(QFile::encodeName(url.toLocalFile()), {QImage::Format_RGB32});
            if (read.failure == BmpFileResult::None)
                return QPixmap::fromImage(std::move(read.image), Qt::NoFormatConversion);
        }
    }
    return QTextBrowser::loadResource(type, name);
}
