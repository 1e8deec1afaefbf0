// In-place editing of an item caption: a click arms an item, a later click
// on its caption opens a flat edit box exactly over the caption. Enter
// stores the text, Escape drops it, a left click on the bar stores it; the
// focus moving elsewhere leaves the box open.

#include "Application.h"
#include "Controls.h"
#include "Gx_outlook.h"

#include <QKeyEvent>
#include <QMouseEvent>

void TGXCustomOutlookBar::UpdateEditCandidate(TGXHitResult hit, int index)
{
    if (hit != hrIcon && hit != hrIconText)
        editCandidate_ = -1;
    else if (hit == hrIconText && index == editCandidate_)
        StartEditing();
    else
        editCandidate_ = index;
}

void TGXCustomOutlookBar::StartEditing()
{
    if (selectedButton_ < 0 || selectedButton_ >= GetCount())
        return;
    const TGXOutlookItems &section = *sections_[std::size_t(selectedButton_)];
    if (editCandidate_ < 0 || editCandidate_ >= section.Count())
        return;
    TGXOutlookItem *item = section.items_[std::size_t(editCandidate_)].get();
    editing_ = true;
    editedItem_ = item;
    if (!editor_) {
        editor_ = new TEdit(this);
        editor_->installEventFilter(this);
        // A flat one-pixel border instead of the sunken 3D one.
        editor_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; }"));
    }
    editor_->hide();
    const TRect text = item->TextRect();
    editor_->setGeometry(text.Left, text.Top, text.Right - text.Left, editor_->sizeHint().height());
    editor_->SetText(item->Caption());
    editor_->selectAll();
    editor_->show();
    editor_->setFocus();
}

void TGXCustomOutlookBar::StopEditing(bool commit)
{
    if (!editing_)
        return;
    editing_ = false;
    editor_->hide();
    // The edited item may have gone meanwhile (a handler rebuilt the
    // sections); the text then has nowhere to go.
    if (commit && editedItem_)
        editedItem_->SetCaption(editor_->Text());
    editedItem_ = nullptr;
    setFocus();
    if (commit)
        TextChange();
}

bool TGXCustomOutlookBar::ForwardEditorClick(QEvent *event)
{
    // The box covers the caption, so a click on the caption lands in the box:
    // it is the bar's click there (the edit is stored, and the caption's
    // editor opens again), not a move of the caret.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPointF at = editor_->mapTo(this, mouse->position());
    QMouseEvent onBar(type, at, mouse->scenePosition(), mouse->globalPosition(), mouse->button(),
                      mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    if (type == QEvent::MouseButtonPress)
        mousePressEvent(&onBar);
    else if (type == QEvent::MouseButtonDblClick)
        mouseDoubleClickEvent(&onBar);
    else
        mouseReleaseEvent(&onBar);
    return true;
}

void TGXCustomOutlookBar::EditKeyPress(TObject *, QChar &key)
{
    if (!editing_)
        return;
    if (key == QChar(13)) {
        key = QChar(0);
        StopEditing(true);
    } else if (key == QChar(27)) {
        key = QChar(0);
        StopEditing(false);
    }
}

bool TGXCustomOutlookBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor_ && ForwardEditorClick(event))
        return true;
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        QChar key;
        switch (keyEvent->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            key = QChar(13);
            break;
        case Qt::Key_Escape:
            key = QChar(27);
            break;
        default:
            return QWidget::eventFilter(watched, event);
        }
        Application()->Dispatch([&] { EditKeyPress(editor_, key); });
        return key.isNull();
    }
    return QWidget::eventFilter(watched, event);
}
