#include "Unit_FormTv.h"

#include "System.h"

#include <QGuiApplication>
#include <QScreen>

TForm_Tv *Form_Tv = nullptr;

TForm_Tv::TForm_Tv(QWidget *parent) : TForm(parent)
{
    SetCaption(QStringLiteral("Form_Tv"));
    SetBorderStyle(bsNoneBorder);
    SetColor(clBtnFace);
    SetFontNameHeight(QStringLiteral("MS Sans Serif"), -11);
    // The user can neither move, resize nor close the TV window; it goes
    // when the main window closes.
    CanClose = false;
    setAttribute(Qt::WA_QuitOnClose, false);
    SetBounds(this, 156, 138, 684, 442);

    Notebook = new TNotebook(this);
    SetAlign(Notebook, alClient);
    const auto imagePage = [this](const QString &caption) {
        auto *image = new TImage(Notebook->AddPage(caption));
        SetAlign(image, alClient);
        return image;
    };
    Notebook->AddPage(QStringLiteral("Start"));
    Image_Exp1 = imagePage(QStringLiteral("Exp1"));
    Label_Exp2 = new TLabel(Notebook->AddPage(QStringLiteral("Exp2")));
    SetAlign(Label_Exp2, alClient);
    Image_Exp3 = imagePage(QStringLiteral("Exp3"));
    Image_Exp4 = imagePage(QStringLiteral("Exp4"));
    Image_Exp5 = imagePage(QStringLiteral("Exp5"));
    Image1 = imagePage(QStringLiteral("Exp6"));
    Image1->Center = true;
    Image_Exp7 = imagePage(QStringLiteral("Exp7"));
    Image_Exp9 = imagePage(QStringLiteral("Exp9"));
    Notebook->SetPageIndex(0);

    OnCreate = [this](TObject *sender) { FormCreate(sender); };
}

void TForm_Tv::FormCreate(TObject *)
{
    // Looked up from the current folder, like the main window's copy.
    Image_Exp4->Picture().LoadFromFile(
        QStringLiteral("Изображения/Эксперемент 4/Испытательная таблица.bmp"));
}

void TForm_Tv::PlaceOnTv()
{
    const int w = ScreenWidth();
    const int h = ScreenHeight();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Wayland ignores window positions: cover the second screen instead.
        // With one screen there is nothing right of the desktop, and the
        // window (which the user cannot close) must not hide the main one.
        QScreen *primary = QGuiApplication::primaryScreen();
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen != primary) {
                setScreen(screen);
                resize(w, h);
                showFullScreen();
                return;
            }
        }
        showMinimized();
        return;
    }
    setGeometry(w, 0, w, h);
}
