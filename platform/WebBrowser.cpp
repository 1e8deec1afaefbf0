// The HTML page control: a local page, its BMP figures read by the programs' own reader.
#include "WebBrowser.h"

#include "BmpFile.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <climits>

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
    // The page before goes, held paragraphs and all.
    heldFrom_ = -1;
    if (!QFile::exists(fileName)) {
        setHtml(QStringLiteral("<h2>Страница недоступна</h2><p>Не удалось открыть файл "
                               "<b>%1</b>.</p>")
                    .arg(fileName.toHtmlEscaped()));
        return;
    }
    setSource(QUrl::fromLocalFile(fileName));
    if (!isVisible())
        holdPage();
}

// A page is laid out whole when the control first gets its width, though its
// first paint shows only the top of it: at program start that is most of the
// time to the first picture. So a page loaded before the control is shown is
// hidden from the layout, paragraph by paragraph, and shown again by its first
// paint as far as the view reaches; the rest once that paint is done. The held
// part starts at a paragraph of the page itself and is shown again only up to
// another one, so that a table is never shown with part of its cells.
// Main-thread instructions to the first paint (bench/startup_instructions.sh):
// the raster lab 126.2 M so, about 138 M with the page laid out whole (-8 %);
// the colour lab, whose introduction is shorter, about 5.9 M fewer (-5 %).
namespace {

// The first paint's steps, in characters: the first, then the bounds of the
// later ones.
constexpr int FirstStepChars = 2000;
constexpr int MinStepChars = 300;
constexpr int MaxStepChars = 1000;

bool OnPageItself(const QTextBlock &block)
{
    return QTextCursor(block).currentFrame() == block.document()->rootFrame();
}

} // namespace

void TWebBrowser::holdPage()
{
    QTextDocument *doc = document();
    QTextBlock b = doc->begin();
    while (b.isValid() && !OnPageItself(b))
        b = b.next();
    if (!b.isValid())
        return;
    heldFrom_ = b.position();
    for (; b.isValid(); b = b.next())
        b.setVisible(false);
    doc->markContentsDirty(heldFrom_, doc->characterCount() - heldFrom_);
}

// Shows the held paragraphs that start before `upTo`, and those after them up
// to the next paragraph of the page itself; to the page's end when `upTo` is
// past it.
void TWebBrowser::reveal(int upTo)
{
    if (heldFrom_ < 0)
        return;
    QTextDocument *doc = document();
    const int from = heldFrom_;
    QTextBlock b = doc->findBlock(from);
    for (; b.isValid() && (b.position() < upTo || !OnPageItself(b)); b = b.next())
        b.setVisible(true);
    heldFrom_ = b.isValid() ? b.position() : -1;
    const int to = b.isValid() ? b.position() : doc->characterCount();
    doc->markContentsDirty(from, to - from);
}

void TWebBrowser::LayOutWholePage() { reveal(INT_MAX); }

// Where the shown part ends: the bottom of its last paragraph, or of the
// table that ends it. (A table in the held part still takes the height of its
// borders, below that.)
qreal TWebBrowser::shownBottom() const
{
    const QTextDocument *doc = document();
    const QTextBlock last = doc->findBlock(heldFrom_).previous();
    if (!last.isValid())
        return 0;
    QTextFrame *frame = QTextCursor(last).currentFrame();
    if (frame == doc->rootFrame())
        return doc->documentLayout()->blockBoundingRect(last).bottom();
    while (frame->parentFrame() != doc->rootFrame())
        frame = frame->parentFrame();
    return doc->documentLayout()->frameBoundingRect(frame).bottom();
}

void TWebBrowser::paintEvent(QPaintEvent *event)
{
    if (heldFrom_ >= 0) {
        // What the view shows is laid out first, however tall the view: a
        // first step, then as many characters as the height still missing
        // took so far, within bounds (a figure takes height without text).
        const qreal bottom = verticalScrollBar()->value() + viewport()->height();
        while (heldFrom_ >= 0) {
            const qreal laidOut = shownBottom();
            if (laidOut >= bottom)
                break;
            const int shown = heldFrom_;
            const int step = shown == 0 || laidOut <= 0
                                 ? FirstStepChars
                                 : std::clamp(int((bottom - laidOut) / laidOut * shown),
                                              MinStepChars, MaxStepChars);
            reveal(shown + step);
        }
        if (heldFrom_ >= 0)
            QTimer::singleShot(0, this, &TWebBrowser::LayOutWholePage);
    }
    QTextBrowser::paintEvent(event);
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
