#include "Unit_FormTv.h"

#include "System.h"

#include <QGuiApplication>
#include <QScreen>

TForm_Tv *Form_Tv = nullptr;

QRect TvPlacement(QSize primary, QSize fixedSize)
{
    const QSize size = fixedSize.isEmpty() ? primary : fixedSize;
    return QRect(QPoint(primary.width(), 0), size);
}

TForm_Tv::TForm_Tv(const TvLayout &layout, QWidget *parent)
    : TForm(parent), fixedSize_(layout.FixedSize)
{
    SetCaption(QStringLiteral("Form_Tv"));
    SetBorderStyle(bsNoneBorder);
    SetColor(clBtnFace);
    SetFontNameHeight(QStringLiteral("MS Sans Serif"), -11);
    // The user can neither move, resize nor close the TV window; it goes
    // when the main window closes.
    CanClose = false;
    setAttribute(Qt::WA_QuitOnClose, false);
    const QRect design = layout.DesignBounds;
    SetBounds(this, design.left(), design.top(), design.width(), design.height());

    Notebook = new TNotebook(this);
    SetAlign(Notebook, alClient);
    for (const TvPage &entry : layout.Pages) {
        QWidget *page = Notebook->AddPage(entry.Caption);
        if (entry.Image) {
            auto *image = new TImage(page);
            image->Center = entry.Centred;
            SetAlign(image, alClient);
            this->*entry.Image = image;
        } else if (entry.Label) {
            auto *label = new TLabel(page);
            SetAlign(label, alClient);
            this->*entry.Label = label;
        }
    }
    Notebook->SetPageIndex(layout.InitialPage);

    if (layout.FormCreate)
        OnCreate = [this, create = layout.FormCreate](TObject *) { create(*this); };
}

void TForm_Tv::PlaceOnTv()
{
    const QRect place = TvPlacement(QSize(ScreenWidth(), ScreenHeight()), fixedSize_);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Wayland ignores window positions: go to the second screen instead.
        // With one screen there is nothing right of the desktop, and the
        // window (which the user cannot close) must not hide the main one.
        QScreen *primary = QGuiApplication::primaryScreen();
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen != primary) {
                setScreen(screen);
                resize(place.size());
                if (fixedSize_.isEmpty())
                    showFullScreen();
                return;
            }
        }
        showMinimized();
        return;
    }
    setGeometry(place);
}
