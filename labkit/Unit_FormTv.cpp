#include "Unit_FormTv.h"

#include "Application.h"
#include "Controls.h"
#include "DevicePixels.h"
#include "FirstExpose.h"
#include "Image.h"
#include "TvChoiceSettings.h"
#include "TvModeSwitch.h"

#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <QtMath>

TForm_Tv *Form_Tv = nullptr;

TForm_Tv::TForm_Tv(const TvLayout &layout, QWidget *parent)
    : TForm(parent), windowSize_(layout.WindowSize), chosen_(SavedTvChoice())
{
    setTvFlags(false);
    SetColor(clBtnFace);
    SetFontNameHeight(QStringLiteral("MS Sans Serif"), -11);
    // The user cannot close the TV window; it goes when the main window
    // closes.
    CanClose = false;
    setAttribute(Qt::WA_QuitOnClose, false);
    // Shown or shown again (above the main window), it leaves the keys to the
    // main window, whose F-keys and answers the student uses.
    setAttribute(Qt::WA_ShowWithoutActivating);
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
    // The outputs' modes are read once the window is first on the screen; until then the rates
    // are the toolkit's, and the pages and the screen line are told again when the modes come.
    // Each reading opens a connection of its own to the server, several of them before the window
    // was shown: the window's making went from 6-22 ms to under 1 ms, its placing with the
    // screen line and the pages' line from about 4 ms to under 1 ms (the raster lab's start
    // marks, TVLAB_STARTUP_PROBE, on bench/startup.sh's two-monitor Xvfb).
    outputs_ = std::make_unique<TvModeSwitch>(nullptr);
    AfterFirstExpose(this, [this] {
        if (outputsGiven_)
            return;
        SetOutputs(std::make_unique<TvModeSwitch>(SystemDisplayModes()));
        // A lab killed while the TV ran at 50 Hz left it so: its mode back first.
        outputs_->PutBackLeftMode();
    });
}

TForm_Tv::~TForm_Tv() = default;

void TForm_Tv::SetOutputs(std::unique_ptr<TvModeSwitch> outputs)
{
    outputs_ = std::move(outputs);
    outputsGiven_ = true;
    connect(outputs_.get(), &TvModeSwitch::ModeChanged, this, &TForm_Tv::RatesChanged);
    emit RatesChanged();
}

double TForm_Tv::RefreshRate() const
{
    if (tvScreen_)
        return outputs_->RateOf(tvScreen_);
    const QWindow *handle = windowHandle();
    return outputs_->RateOf(handle ? handle->screen() : screen());
}

namespace {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

TvScreenInfo InfoOf(const QScreen *screen)
{
    return {screen->name(), DeviceGeometry(screen), AvailableDeviceGeometry(screen),
            screen->devicePixelRatio(), LayoutGeometry(screen)};
}

// The screen under the middle of a window, by its device rectangle: known as
// soon as the window is given its place, before the window system says so.
// Under Wayland the compositor places windows and says which output a window
// is on; a scaled output's device rectangle may reach over its neighbour's.
// A widget's rectangle on the desktop in device pixels, from its window's.
QRect DeviceRectOf(const QWidget *widget)
{
    const QWidget *window = widget->window();
    const QRect client = DeviceGeometry(window);
    const double ratio = window->devicePixelRatio();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return QRect(client.topLeft() + QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio)),
                 QSize(qCeil(widget->width() * ratio), qCeil(widget->height() * ratio)));
}

int ScreenIndexOf(const QList<QScreen *> &screens, const QWidget *window)
{
    if (OnWayland())
        return int(screens.indexOf(window->screen()));
    const QPoint middle = DeviceGeometry(window).center();
    for (int i = 0; i < screens.size(); ++i) {
        if (DeviceGeometry(screens[i]).contains(middle))
            return i;
    }
    return int(screens.indexOf(window->screen()));
}

} // namespace

void TForm_Tv::KeepInSight(QWidget *part) { keepInSight_.emplace_back(part); }

std::vector<QRect> TForm_Tv::partsInSight() const
{
    std::vector<QRect> parts;
    for (const QPointer<QWidget> &part : keepInSight_) {
        if (part && part->isVisible())
            parts.push_back(DeviceRectOf(part));
    }
    return parts;
}

void TForm_Tv::SetChosenScreen(const QString &choice)
{
    if (choice == chosen_)
        return;
    chosen_ = choice;
    if (placed_)
        PlaceOnTv();
}

void TForm_Tv::setTvFlags(bool inWindow)
{
    Qt::WindowFlags flags = Qt::Window;
    if (inWindow) {
        // An ordinary window the user can move and resize; it goes with the
        // program, so it offers no close button. On X11 a window manager
        // keeps a window above the one it is transient for only when it is a
        // dialog's (the toolkit names no other window's owner).
        if (OnX11())
            flags = Qt::Dialog;
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint;
    } else {
        flags |= Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
        // Over the TV the window is the screen's picture and no more: a window
        // manager would let it be dragged away, list it among the student's
        // windows, and stack other windows over it. On X11 it passes the window
        // manager by, and takes its place itself.
        if (OnX11())
            flags |= Qt::X11BypassWindowManagerHint;
    }
    SetCaption(inWindow ? QStringLiteral("ТВ") : QStringLiteral("Form_Tv"));
    if (windowFlags() != flags) {
        const bool shown = isVisible();
        setWindowFlags(flags);
        if (shown)
            show();
    }
}

TvPlacementInput TForm_Tv::placementInput() const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    TvPlacementInput input;
    for (const QScreen *screen : screens)
        input.Screens.push_back(InfoOf(screen));
    input.Primary = int(screens.indexOf(QGuiApplication::primaryScreen()));
    const TForm *main = Application()->MainForm;
    input.MainScreen = main && main != this ? ScreenIndexOf(screens, main) : input.Primary;
    input.Chosen = chosen_;
    input.WindowSize = windowSize_;
    input.KeepInSight = partsInSight();
    return input;
}

void TForm_Tv::PlaceOnTv()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const TvPlace place = PlaceTv(placementInput());

    placed_ = true;
    {
        const QScopedValueRollback placing(placing_, true);
        tvScreen_ = place.Screen >= 0 ? screens[place.Screen] : nullptr;
        if (tvScreen_)
            coverScreen(place.Rect);
        else if (!inWindow_)
            showInWindow(place.Rect);
        inWindow_ = !tvScreen_;
        tvRect_ = place.Rect;
    }
    followScreens();
    watchMainWindow();
    noteDeviceSize();
    emit Placed();
}

void TForm_Tv::coverScreen(const QRect &rect)
{
    setTvFlags(false);
    if (OnWayland()) {
        // Wayland keeps window positions to itself: the window goes full
        // screen on the TV's output instead.
        keepAboveMainWindow(false);
        setScreen(tvScreen_);
        resize(rect.size() / tvScreen_->devicePixelRatio());
        showFullScreen();
        return;
    }
    keepAboveMainWindow(false);
    if (!isVisible())
        show();
    if (DeviceGeometry(this) != rect)
        SetDeviceGeometry(this, rect);
    raise();
}

void TForm_Tv::showInWindow(const QRect &rect)
{
    // Once open, the window stays where the user moves it and at the size
    // the user gives it; only a change from the TV places it anew.
    setTvFlags(true);
    if (OnWayland()) {
        // The compositor stacks windows as it likes, and the maximized main
        // window, mapped last, would hide the picture; a window of the main
        // window's own stays above it.
        keepAboveMainWindow(true);
        setScreen(QGuiApplication::primaryScreen());
        resize(rect.size() / QGuiApplication::primaryScreen()->devicePixelRatio());
    } else {
        SetDeviceGeometry(this, rect);
        // A window manager keeps a window of the main window's own above it;
        // without one, the window mapped last is on top, and the main window,
        // shown maximized after this one, would hide it whole.
        if (OnX11()) {
            keepAboveMainWindow(true);
            QTimer::singleShot(0, this, [this] {
                if (inWindow_)
                    raise();
            });
        }
    }
    showNormal();
}

void TForm_Tv::keepAboveMainWindow(bool above)
{
    TForm *main = Application()->MainForm;
    if (!main || main == this)
        return;
    winId();
    main->winId();
    QWindow *parent = above ? main->windowHandle() : nullptr;
    if (parent && !parent->isVisible()) {
        // The main window is being shown (the TV is placed from its show
        // handler) and is not yet the compositor's: once it is.
        QTimer::singleShot(0, this, [this] {
            if (inWindow_)
                keepAboveMainWindow(true);
        });
        return;
    }
    if (windowHandle()->transientParent() == parent)
        return;
    // The compositor learns of the parent when the window is mapped.
    const bool shown = isVisible();
    if (shown)
        hide();
    windowHandle()->setTransientParent(parent);
    if (shown)
        show();
}

void TForm_Tv::followScreens()
{
    // A screen plugged in or out, changed, made primary, or the window taken
    // to another screen (the window system may move it when its screen
    // goes): back to the TV, once the screens have settled.
    for (QScreen *screen : QGuiApplication::screens()) {
        connect(screen, &QScreen::geometryChanged, this, &TForm_Tv::placeAgain,
                Qt::UniqueConnection);
    }
    if (following_ || !windowHandle())
        return;
    following_ = true;
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &TForm_Tv::placeAgain);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &TForm_Tv::placeAgain);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &TForm_Tv::placeAgain);
}

void TForm_Tv::placeAgain()
{
    if (againQueued_)
        return;
    againQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        againQueued_ = false;
        if (placed_ && isVisible())
            Application()->Dispatch([this] { PlaceOnTv(); });
    });
}

void TForm_Tv::checkPlace()
{
    // Moved or resized off the TV (a window manager, a tool, the window
    // taken to another screen): back in place.
    if (placed_ && !placing_ && !inWindow_ && tvScreen_ && !OnWayland() && isVisible() &&
        DeviceGeometry(this) != tvRect_)
        placeAgain();
}

QSize TForm_Tv::TvDeviceSize() const { return DeviceGeometry(this).size(); }

void TForm_Tv::noteDeviceSize()
{
    const QSize size = TvDeviceSize();
    if (!placed_ || size == lastDeviceSize_)
        return;
    const bool first = lastDeviceSize_.isEmpty();
    lastDeviceSize_ = size;
    if (!first)
        emit DeviceSizeChanged(size);
}

void TForm_Tv::resizeEvent(QResizeEvent *event)
{
    TForm::resizeEvent(event);
    // While the window is being placed it passes through sizes of whole
    // logical pixels; the size is told once it is in place.
    if (!placing_)
        noteDeviceSize();
    checkPlace();
}

void TForm_Tv::moveEvent(QMoveEvent *event)
{
    TForm::moveEvent(event);
    checkPlace();
}

void TForm_Tv::watchMainWindow()
{
    QWidget *main = Application()->MainForm;
    if (!main || main == this || watchedMain_ == main)
        return;
    if (watchedMain_)
        watchedMain_->removeEventFilter(this);
    watchedMain_ = main;
    main->installEventFilter(this);
    if (!mainSettled_) {
        // Once the main window has stopped moving: a window manager moves it
        // step by step while it is dragged.
        mainSettled_ = new QTimer(this);
        mainSettled_->setSingleShot(true);
        mainSettled_->setInterval(300);
        connect(mainSettled_, &QTimer::timeout, this,
                [this] { Application()->Dispatch([this] { checkMainWindow(); }); });
    }
}

bool TForm_Tv::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedMain_ &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        mainSettled_->start();
    return TForm::eventFilter(watched, event);
}

void TForm_Tv::checkMainWindow()
{
    auto *main = qobject_cast<TForm *>(watchedMain_.data());
    if (!main || !main->isVisible() || !placed_ || !isVisible())
        return;
    if (tvScreen_ && !inWindow_) {
        // The borderless TV picture stays on top: a main window dragged onto
        // the TV would be lost under it.
        QScreen *primary = QGuiApplication::primaryScreen();
        const QRect monitor =
            primary && primary != tvScreen_ ? AvailableDeviceGeometry(primary) : QRect();
        if (const std::optional<QRect> back =
                MainWindowBack(DeviceGeometry(main), tvRect_, monitor)) {
            // Once: a main window larger than the monitor (a desktop at
            // 200 %) reaches onto the TV wherever it is.
            if (DeviceGeometry(main) != *back)
                main->MaximizeOver(*back);
        }
        return;
    }
    if (inWindow_ && !OnWayland()) {
        // The main window took another place or size: the window on the
        // monitor moves off its navigation bar and bottom line where it now
        // covers them, and stays where the user put it otherwise.
        const std::vector<QRect> parts = partsInSight();
        const QRect frame = frameGeometry();
        const double ratio = devicePixelRatio();
        const QRect frameDevice(QPoint(qRound(frame.x() * ratio), qRound(frame.y() * ratio)),
                                QSize(qCeil(frame.width() * ratio), qCeil(frame.height() * ratio)));
        const bool covers = std::any_of(parts.begin(), parts.end(), [&](const QRect &part) {
            return part.intersects(frameDevice);
        });
        const TvPlace place = PlaceTv(placementInput());
        if (covers && place.Screen < 0) {
            const QScopedValueRollback placing(placing_, true);
            SetDeviceGeometry(this, place.Rect);
        }
    }
}
