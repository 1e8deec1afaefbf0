#pragma once

#include "SysUtils.h"

#include <QChar>
#include <QComboBox>

#include <functional>

// A drop-down combo box with an edit field. OnChange runs when the user picks
// an entry or changes the edit field's text; OnKeyPress sees every key that
// would change the text (characters, and the control characters of Backspace,
// Delete, paste, cut and undo) and may discard it by setting it to 0.
class TComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TComboBox(QWidget *parent = nullptr);
    void AddItem(const QString &text) { addItem(text); }
    int Count() const { return count(); }
    QString Item(int index) const { return itemText(index); }
    int ItemIndex() const { return currentIndex(); }
    // Selects an entry without running OnChange.
    void SetItemIndex(int index);
    QString Text() const { return currentText(); }
    void SetText(const QString &text);
    TNotifyEvent OnChange;
    std::function<void(TObject *Sender, QChar &Key)> OnKeyPress;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
