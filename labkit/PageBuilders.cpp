#include "PageBuilders.h"

#include "Forms.h"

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

TGroupBox *AddOptionsBox(QWidget *page, int height)
{
    auto *box = new TGroupBox(QStringLiteral("Опции эксперимента"), page);
    box->resize(box->width(), height);
    SetAlign(box, alBottom);
    return box;
}

TImage *AddDrawingArea(QWidget *page)
{
    auto *image = new TImage(page);
    SetAlign(image, alClient);
    return image;
}
