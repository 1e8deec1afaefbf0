#include "PageBuilders.h"

#include "Buttons.h"
#include "Controls.h"
#include "Forms.h"
#include "Image.h"
#include "KeepAtRightEnd.h"

#include <algorithm>

TLabel *AddTextBox(QWidget *page, const QString &caption, int height, const QString &text,
                   TColor textColor, bool bold)
{
    auto *box = new TGroupBox(caption, page);
    box->resize(box->width(), height);
    SetAlign(box, alBottom);
    auto *label = new TLabel(box);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->SetColor(clInfoBk);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ToQColor(textColor));
    label->setPalette(pal);
    if (bold) {
        // The box gave its label the regular font when it took it in.
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    SetAlign(label, alClient);
    return label;
}

namespace {
// The note line's space left and right of its text, and around its button.
constexpr int NoteMargin = 4;
constexpr int NoteButtonGap = 2;
} // namespace

TLabel *AddNoteLine(QWidget *page)
{
    auto *label = new TLabel(page);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(NoteMargin, 2, NoteMargin, 2);
    SetNoteLine(label, QString(), clWindowText);
    return label;
}

namespace {

// The note line's button while it shows, else null.
TSpeedButton *ShownNoteButton(const TLabel *label)
{
    auto *button = label->findChild<TSpeedButton *>(QString(), Qt::FindDirectChildrenOnly);
    return button && !button->isHidden() ? button : nullptr;
}

} // namespace

void SetNoteLine(TLabel *label, const QString &text, TColor textColor)
{
    label->SetCaption(text);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ToQColor(textColor));
    label->setPalette(pal);
    // The text centred in what the button leaves of the line.
    const TSpeedButton *button = ShownNoteButton(label);
    const int buttonWidth = button ? button->sizeHint().width() + 2 * NoteButtonGap : 0;
    label->setContentsMargins(NoteMargin, 2, NoteMargin + buttonWidth, 2);
    // One line of the label's font as it is now (the form's font comes after
    // the pages are built), empty or not, so the picture above keeps its size
    // while the text changes.
    const QMargins margins = label->contentsMargins();
    int height = std::max(label->sizeHint().height(), label->fontMetrics().lineSpacing() + 1 +
                                                          margins.top() + margins.bottom());
    if (button)
        height = std::max(height, button->sizeHint().height() + 2);
    if (label->height() != height) {
        label->resize(label->width(), height);
        SetAlign(label, alBottom);
    }
}

TSpeedButton *AddNoteButton(TLabel *note, const QString &caption)
{
    auto *button = new TSpeedButton(note);
    button->SetCaption(caption);
    button->hide();
    KeepAtRightEnd(button, note, NoteButtonGap, Qt::AlignVCenter);
    return button;
}

TGroupBox *AddOptionsBox(QWidget *page, int height)
{
    auto *box = new TGroupBox(QStringLiteral("Опции эксперимента"), page);
    box->resize(box->width(), height);
    SetAlign(box, alBottom);
    return box;
}

TImage *AddDrawingArea(QWidget *page, Pixels pixels)
{
    auto *image = new TImage(page);
    image->DevicePixels = pixels == Pixels::Device;
    // However small the screen, a strip of the picture stays in sight above
    // the page's boxes; below that the page scrolls.
    image->setMinimumHeight(100);
    SetAlign(image, alClient);
    return image;
}
