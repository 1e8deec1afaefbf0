// A navigation bar on its own, with the slide and caption editing on: for
// looking at the slide between sections and at the caption editor.

#include "Application.h"
#include "Gx_outlook.h"

#include <QApplication>
#include <QPainter>

namespace {

QImage Icon(int n)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor::fromHsv((n * 47) % 360, 200, 230));
    p.setPen(QPen(Qt::black, 1));
    if (n % 2)
        p.drawEllipse(3, 3, 26, 26);
    else
        p.drawRoundedRect(3, 3, 26, 26, 5, 5);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallFontSubstitutes();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Gx_outlook"));
    window.setGeometry(40, 40, 420, 600);

    auto *images = new TImageList(32, 32, &window);
    for (int i = 0; i < 12; ++i)
        images->Add(Icon(i));

    auto *bar = new TFEGXOutlookBar(&window);
    bar->setGeometry(0, 0, 200, 600);
    bar->SetColor(clAppWorkSpace);
    bar->SetImages(images);
    bar->SetFrameStyle(fsRowButton);
    bar->SetWordWrap(true);
    bar->ItemHightlightFont().SetColor(clBlue);
    // Slow enough to be seen: 60 steps over a second and a half.
    bar->SetSmoothScrolling(true);
    bar->SetScrollDelay(25);
    bar->SetAllowEditing(true);

    const QStringList sections{QStringLiteral("Развёртка"), QStringLiteral("Мерцание"),
                               QStringLiteral("Полоса")};
    int icon = 0;
    for (int s = 0; s < sections.size(); ++s) {
        TGXOutlookItems *section = bar->Add();
        section->SetCaption(sections[s]);
        for (int i = 0; i < 3; ++i) {
            TGXOutlookItem *item = section->Add();
            item->SetCaption(QStringLiteral("Опыт %1.%2").arg(s + 1).arg(i + 1));
            item->SetImageIndex(icon++ % images->Count());
        }
    }

    window.show();
    return app.exec();
}
