#include "PageBuilders.h"

#include "Controls.h"
#include "Forms.h"
#include "Image.h"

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

TLabel *AddNoteLine(QWidget *page)
{
    auto *label = new TLabel(page);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(4, 2, 4, 2);
    SetNoteLine(label, QString(), clWindowText);
    return label;
}

void SetNoteLine(TLabel *label, const QString &text, TColor textColor)
{
    label->SetCaption(text);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ToQColor(textColor));
    label->setPalette(pal);
    // One line of the label's font as it is now (the form's font comes after
    // the pages are built), empty or not, so the picture above keeps its size
    // while the text changes.
    const QMargins margins = label->contentsMargins();
    const int height = std::max(label->sizeHint().height(), label->fontMetrics().lineSpacing() + 1 +
                                                                margins.top() + margins.bottom());
    if (label->height() != height) {
        label->resize(label->width(), height);
        SetAlign(label, alBottom);
    }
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
