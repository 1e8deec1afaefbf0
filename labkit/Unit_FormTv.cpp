#include "Unit_FormTv.h"

#include "Application.h"
#include "DevicePixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

TForm_Tv *Form_Tv = nullptr;

QRect TvPlacement(const QRect &primary, const std::optional<QRect> &tvScreen, QSize fixedSize)
{
    const QSize size = fixedSize.isEmpty() ? primary.size() : fixedSize;
    const QPoint corner =
        tvScreen ? tvScreen->topLeft() : QPoint(primary.right() + 1, primary.top());
    return QRect(corner, size);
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
            // The experiments are about the TV's own lines and pixels.
            image->DevicePixels = true;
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
    QScreen *tv = ScreenRightOfPrimary();
    const QRect place = TvPlacement(
        PrimaryDeviceGeometry(), tv ? std::optional(DeviceGeometry(tv)) : std::nullopt, fixedSize_);
    placed_ = true;
    placing_ = true;
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Wayland ignores window positions: go to the second screen instead.
        // With one screen there is nothing right of the desktop, and the
        // window (which the user cannot close) must not hide the main one.
        QScreen *primary = QGuiApplication::primaryScreen();
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen != primary) {
                setScreen(screen);
                resize(place.size() / screen->devicePixelRatio());
                if (fixedSize_.isEmpty())
                    showFullScreen();
                placing_ = false;
                followScreens();
                return;
            }
        }
        showMinimized();
        placing_ = false;
        followScreens();
        return;
    }
    if (DeviceGeometry(this) != place)
        SetDeviceGeometry(this, place);
    placing_ = false;
    followScreens();
}

void TForm_Tv::followScreens()
{
    if (following_ || !windowHandle())
        return;
    following_ = true;
    // A screen plugged in or out, or the window taken to another screen (the
    // window system may move it when its screen goes): back to the TV, once
    // the screens have settled.
    auto later = [this] { QTimer::singleShot(0, this, [this] { placeAgain(); }); };
    connect(qGuiApp, &QGuiApplication::screenAdded, this, later);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, later);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, later);
    connect(windowHandle(), &QWindow::screenChanged, this, [this, later] {
        if (!placing_)
            later();
    });
}

void TForm_Tv::placeAgain()
{
    if (placed_ && isVisible())
        Application()->Dispatch([this] { PlaceOnTv(); });
}

QSize TForm_Tv::TvDeviceSize() const { return DeviceGeometry(this).size(); }

void TForm_Tv::resizeEvent(QResizeEvent *event)
{
    TForm::resizeEvent(event);
    const QSize size = TvDeviceSize();
    if (placed_ && size != lastDeviceSize_) {
        const bool first = lastDeviceSize_.isEmpty();
        lastDeviceSize_ = size;
        if (!first)
            emit DeviceSizeChanged(size);
    }
}
