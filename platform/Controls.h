#pragma once

#include "SysUtils.h"
#include "Types.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QWidget>

#include <functional>

// A label; with a colour set it fills its whole area with that colour.
class TLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    void SetCaption(const QString &caption) { setText(caption); }

private:
    TColor color_ = clBtnFace;
};

// A group box with a bold caption; its controls keep the regular font, and
// so does the caption of a group box inside another.
class TGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    TGroupBox(const QString &caption, QWidget *parent);

protected:
    bool event(QEvent *event) override;
};

// A one-line edit. OnChange runs whenever the text changes: through the
// dispatcher when the user types, as a plain call when code sets the text.
class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);
    QString Text() const { return text(); }
    // Stores the text; a real change runs OnChange.
    void SetText(const QString &text);
    TNotifyEvent OnChange;
};

// Up and down arrows bound to an edit: the position is written into the edit
// as a plain number. OnChanging may refuse a change before it is taken.
class TUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit TUpDown(QWidget *parent = nullptr);

    // Binds the edit: the position is written into it, and its Up and Down
    // keys work the arrows.
    void SetAssociate(TEdit *edit);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int v) { min_ = v; }
    void SetMax(int v) { max_ = v; }
    int Position() const { return position_; }
    // Brings the value into range; a different value raises OnChanging, then
    // (if allowed) is stored and written into the edit.
    void SetPosition(int value);
    bool Wrap = false;
    bool Thousands = false;

    std::function<void(TObject *Sender, bool &AllowChange)> OnChanging;
    // As OnChanging, with the position about to be taken.
    std::function<void(TObject *Sender, bool &AllowChange, int NewValue)> OnChangingEx;

    // One step up (+1) or down (-1), as a click on an arrow does.
    void Click(int direction);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TEdit *associate_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int pressed_ = 0;
};

// A single-selection list of texts. OnClick runs at every mouse click on the
// list (also on the entry already chosen) and when the keyboard moves the
// selection; taking the focus chooses nothing. A click on the empty part below
// the entries keeps the choice and raises nothing.
class TListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TListBox(QWidget *parent = nullptr);
    void AddItem(const QString &text) { addItem(text); }
    int Count() const { return count(); }
    // The entry's text; an index outside the list raises the list index error.
    QString Item(int index) const;
    // The chosen entry, or -1 when none is chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);
    TNotifyEvent OnClick;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    void click();
    bool pressed_ = false;
};

// A check box; OnClick runs whenever Checked changes, by the user or by code.
class TCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    TCheckBox(const QString &caption, QWidget *parent);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on);
    TNotifyEvent OnClick;
};

// A progress bar stepped by code.
class TProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit TProgressBar(QWidget *parent = nullptr);
    int Position() const { return value(); }
    void SetPosition(int v) { setValue(v); }
    int Step = 10;
    void StepIt();
};
