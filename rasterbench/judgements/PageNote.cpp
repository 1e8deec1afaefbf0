/*
 * Shows a short message inside the window and hides it again after four seconds.
 */
#include "PageNote.h"

namespace workbook {

namespace {

constexpr int NoteShownMs = 4000;

} // namespace

PageNote::PageNote(QWidget *window) : QLabel(window)
{
    setObjectName(QStringLiteral("PageNote"));
    setStyleSheet(QStringLiteral("QLabel { background: #ffffdc; color: black; border: 1px "
                                 "solid #808080; padding: 2px 6px; }"));
    // Hidden explicitly, so that showing the window does not bring up an empty note.
    hide();
    hide_.setSingleShot(true);
    hide_.setInterval(NoteShownMs);
    connect(&hide_, &QTimer::timeout, this, &QWidget::hide);
}

void PageNote::Show(const QString &text, QWidget *over)
{
    setText(text);
    // Must come before the move, which needs the width for the new text: with the corner at 600
    // and a note 150 wide, x is 442.
    adjustSize();
    const QPoint corner = over->mapTo(parentWidget(), QPoint(over->width(), 0));
    move(std::max(0, corner.x() - width() - 8), corner.y());
    raise();
    show();
    // Restarts a running timer, so a new text gets its full time.
    hide_.start();
}

} // namespace workbook
