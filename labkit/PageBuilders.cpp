#include "PageBuilders.h"

#include "Buttons.h"
#include "Controls.h"
#include "Forms.h"
#include "Image.h"
#include "KeepAtRightEnd.h"
#include "ShownPart.h"

#include <algorithm>

namespace {

// A page-wide label's margins, `own` and those that keep its text in the
// part of it in sight: on a page wider than its view the text is laid out
// where the student sees it, whatever the page is scrolled to.
QMargins MarginsInSight(const QWidget *label, QMargins own)
{
    const QRect shown = ShownPart(label);
    return own + QMargins(shown.left(), 0, label->width() - shown.left() - shown.width(), 0);
}

} // namespace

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
    FollowShownPart(label, [label] { label->setContentsMargins(MarginsInSight(label, {})); });
    return label;
}

namespace {

// The note line's space left and right of its text, and around its button.
constexpr int NoteMargin = 4;
constexpr int NoteButtonGap = 2;

// The note line's button while it shows, else null.
TSpeedButton *ShownNoteButton(const TLabel *label)
{
    auto *button = label->findChild<TSpeedButton *>(QString(), Qt::FindDirectChildrenOnly);
    return button && !button->isHidden() ? button : nullptr;
}

// Lays a note line out for its text, its button and the part of it in sight:
// the text centred in what the button leaves of that part, on one line
// where it fits, else word-wrapped onto as many as it needs.
void FitNoteLine(TLabel *label)
{
    const TSpeedButton *button = ShownNoteButton(label);
    const int buttonWidth = button ? button->sizeHint().width() + 2 * NoteButtonGap : 0;
    label->setContentsMargins(
        MarginsInSight(label, QMargins(NoteMargin, 2, NoteMargin + buttonWidth, 2)));
    label->setWordWrap(label->fontMetrics().horizontalAdvance(label->text()) >
                       label->contentsRect().width());
    // At least one line of the label's font as it is now (the form's font
    // comes after the pages are built), empty or not, so the picture above
    // keeps its size while the text changes.
    const QMargins margins = label->contentsMargins();
    int height =
        std::max(label->heightForWidth(label->width()),
                 label->fontMetrics().lineSpacing() + 1 + margins.top() + margins.bottom());
    if (button)
        height = std::max(height, button->sizeHint().height() + 2);
    if (label->height() != height) {
        label->resize(label->width(), height);
        SetAlign(label, alBottom);
    }
}

} // namespace

TLabel *AddNoteLine(QWidget *page)
{
    auto *label = new TLabel(page);
    label->setAlignment(Qt::AlignCenter);
    SetNoteLine(label, QString(), clWindowText);
    FollowShownPart(label, [label] { FitNoteLine(label); });
    return label;
}

void SetNoteLine(TLabel *label, const QString &text, TColor textColor)
{
    label->SetCaption(text);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ToQColor(textColor));
    label->setPalette(pal);
    FitNoteLine(label);
}

TSpeedButton *AddNoteButton(TLabel *note, const QString &caption)
{
    auto *button = new TSpeedButton(note);
    button->SetCaption(caption);
    button->hide();
    KeepAtRightEnd(button, note, NoteButtonGap, Qt::AlignVCenter, RightEnd::InSight);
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
