#pragma once

#include "Forms.h"

#include <QScrollArea>
#include <QStringList>
#include <QWidget>

// The controls of a main window's page that the student cannot reach: one
// that sticks out of the page (cut off for good), or one that the page's
// scrolling cannot bring into sight. Each is named with where it lies.
inline QStringList ControlsOutOfReach(TNotebook *book, int index)
{
    book->SetPageIndex(index);
    QWidget *page = book->Page(index);
    auto *scroller = qobject_cast<QScrollArea *>(book->currentWidget());
    QStringList out;
    if (!scroller)
        return {QStringLiteral("page %1 does not scroll").arg(index)};
    QWidget *view = scroller->viewport();
    for (QWidget *control : page->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(page))
            continue;
        const QRect onPage(control->mapTo(page, QPoint(0, 0)), control->size());
        const QString name =
            QStringLiteral("%1 %2 at %3, %4, %5 x %6 of page %7 (%8 x %9)")
                .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName())
                .arg(onPage.x())
                .arg(onPage.y())
                .arg(onPage.width())
                .arg(onPage.height())
                .arg(index)
                .arg(page->width())
                .arg(page->height());
        if (!page->rect().contains(onPage)) {
            out << QStringLiteral("cut off: ") + name;
            continue;
        }
        // A control smaller than the view is brought into it whole.
        if (control->width() > view->width() || control->height() > view->height())
            continue;
        // Its whole rectangle (the scroll area's own call would bring an
        // edit's caret only).
        const QPoint centre = onPage.center();
        scroller->ensureVisible(centre.x(), centre.y(), control->width() / 2 + 1,
                                control->height() / 2 + 1);
        const QRect inView(control->mapTo(view, QPoint(0, 0)), control->size());
        if (!view->rect().contains(inView))
            out << QStringLiteral("not scrolled into sight: ") + name;
    }
    scroller->ensureVisible(0, 0);
    return out;
}
