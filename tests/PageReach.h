#pragma once

#include "Forms.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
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

// The page-wide texts of a main window's page (a task's box, the note under
// the picture) that the student cannot read in one view with the page
// scrolled sideways to `scrollX` (clamped to the scroll bar's range): a
// label wider than the view whose text lies partly outside the view, or is
// cut (a line longer than its room, wrapped lines higher than the label), or
// whose button lies outside the view or over the text. Each is named with
// where it lies in the view.
inline QStringList TextsOutOfSight(TNotebook *book, int index, int scrollX)
{
    book->SetPageIndex(index);
    QWidget *page = book->Page(index);
    auto *scroller = qobject_cast<QScrollArea *>(book->currentWidget());
    if (!scroller)
        return {QStringLiteral("page %1 does not scroll").arg(index)};
    scroller->horizontalScrollBar()->setValue(scrollX);
    QWidget *view = scroller->viewport();
    const auto across = [view](const QRect &r) {
        return r.left() >= 0 && r.right() < view->width();
    };
    const auto where = [](const QRect &r) {
        return QStringLiteral("%1..%2").arg(r.left()).arg(r.right());
    };
    QStringList out;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(page) || label->text().isEmpty() || label->width() <= view->width())
            continue;
        const QString name = QStringLiteral("\"%1\" (%2 wide, the view %3, scrolled %4)")
                                 .arg(label->text().left(30))
                                 .arg(label->width())
                                 .arg(view->width())
                                 .arg(scroller->horizontalScrollBar()->value());
        const QRect text(label->mapTo(view, label->contentsRect().topLeft()),
                         label->contentsRect().size());
        if (!across(text))
            out << QStringLiteral("text at %1 out of sight: %2").arg(where(text), name);
        const bool cut = label->wordWrap()
                             ? label->heightForWidth(label->width()) > label->height()
                             : label->fontMetrics().horizontalAdvance(label->text()) > text.width();
        if (cut)
            out << QStringLiteral("text cut: ") + name;
        for (QAbstractButton *button :
             label->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!button->isVisibleTo(page))
                continue;
            const QRect r(button->mapTo(view, QPoint(0, 0)), button->size());
            if (!across(r))
                out << QStringLiteral("button at %1 out of sight: %2").arg(where(r), name);
            if (r.left() <= text.right())
                out << QStringLiteral("button at %1 over the text at %2: %3")
                           .arg(where(r), where(text), name);
        }
    }
    scroller->horizontalScrollBar()->setValue(0);
    return out;
}
