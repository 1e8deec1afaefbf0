/*
 * A key press reaches `eventFilter` before the edit field, and `OnKeyPress` may drop it there. If
 * it goes through and changes the text, `textEdited` clears the selection and runs `OnChange`.
 */
#include "ComboBox.h"

#include "Application.h"

#include <QKeyEvent>
#include <QLineEdit>

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent)
{
    // `lineEdit()` is null until the box is editable, so this comes first.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    // `activated` is also sent when the entry already selected is picked again, so `OnChange` runs
    // then too.
    connect(this, &QComboBox::activated, this, [this](int index) {
        {
            const QSignalBlocker block(this);
            setCurrentIndex(index);
        }
        Application()->Dispatch([this] { Fire(OnChange, this); });
    });
    // Text put into the edit field another way (pasted with the mouse) leaves
    // no entry selected.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        {
            const QSignalBlocker block(this);
            setCurrentIndex(-1);
            // Dropping the selection empties the edit field, so the text is put back; `setText`
            // sends no `textEdited`, so this does not repeat.
            lineEdit()->setText(text);
        }
        Application()->Dispatch([this] { Fire(OnChange, this); });
    });
}

void TComboBox::SetItemIndex(int index)
{
    const QSignalBlocker block(this);
    setCurrentIndex(index);
}

void TComboBox::SetText(const QString &text)
{
    const QSignalBlocker block(this);
    // Before the text is set, since deselecting an entry would wipe it.
    setCurrentIndex(-1);
    setEditText(text);
}

bool TComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && OnKeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The character the key would type, or the control character of an
        // editing key, so the handler sees every change to the text.
        QChar typed;
        const QString text = key->text();
        if (key->matches(QKeySequence::Paste))
            typed = QChar(0x16);
        else if (key->matches(QKeySequence::Cut))
            typed = QChar(0x18);
        else if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            typed = QChar(0x1A);
        else if (key->key() == Qt::Key_Backspace)
            typed = QChar(0x08);
        else if (key->key() == Qt::Key_Delete)
            typed = QChar(0x7F);
        else if (!text.isEmpty() && text[0].isPrint())
            typed = text[0];
        // Arrows, Tab and the like leave `typed` null and pass without asking the handler.
        if (!typed.isNull()) {
            // Only a null result matters: a handler that turns "a" into "b" still lets "a" be
            // typed.
            Application()->Dispatch([&] { OnKeyPress(this, typed); });
            if (typed.isNull())
                return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}
