#include "Forms.h"

#include "Application.h"
#include "DevicePixels.h"
#include "DockedSize.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>

namespace {

const char *const alignProperty = "tvlabAlign";
const char *const alignFilterProperty = "tvlabAlignFilter";
const char *const overlayProperty = "tvlabOverlay";

// The part of a parent that docked children share: a group box keeps its
// caption and frame free.
QRect clientArea(QWidget *parent)
{
    QRect area = parent->rect();
    if (auto *box = qobject_cast<QGroupBox *>(parent)) {
        const int captionHeight = box->fontMetrics().height();
        area.adjust(2, captionHeight, -2, -2);
    }
    return area;
}

void realign(QWidget *parent)
{
    QRect area = clientArea(parent);
    const QObjectList children = parent->children();
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (QObject *object : children) {
            auto *w = qobject_cast<QWidget *>(object);
            if (!w || w->isWindow() || Align(w) != pass)
                continue;
            switch (pass) {
            case alTop:
                w->setGeometry(area.left(), area.top(), area.width(), w->height());
                area.setTop(area.top() + w->height());
                break;
            case alBottom:
                w->setGeometry(area.left(), area.bottom() + 1 - w->height(), area.width(),
                               w->height());
                area.setBottom(area.bottom() - w->height());
                break;
            case alLeft:
                w->setGeometry(area.left(), area.top(), w->width(), area.height());
                area.setLeft(area.left() + w->width());
                break;
            case alRight:
                w->setGeometry(area.right() + 1 - w->width(), area.top(), w->width(),
                               area.height());
                area.setRight(area.right() - w->width());
                break;
            case alClient:
                w->setGeometry(area.left(), area.top(), std::max(area.width(), 0),
                               std::max(area.height(), 0));
                break;
            default:
                break;
            }
        }
    }
}

// Re-docks a parent's children whenever the parent changes size.
class AlignFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            realign(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void SetAlign(QWidget *control, TAlign align)
{
    control->setProperty(alignProperty, int(align));
    QWidget *parent = control->parentWidget();
    if (!parent)
        return;
    if (!parent->property(alignFilterProperty).toBool()) {
        parent->setProperty(alignFilterProperty, true);
        parent->installEventFilter(new AlignFilter(parent));
    }
    realign(parent);
}

void SetOverlay(QWidget *control) { control->setProperty(overlayProperty, true); }

QSize DockedMinimumSize(const QWidget *parent)
{
    const QRect area = clientArea(const_cast<QWidget *>(parent));
    const QRect whole = parent->rect();
    const QMargins frame(area.left() - whole.left(), area.top() - whole.top(),
                         whole.right() - area.right(), whole.bottom() - area.bottom());
    std::vector<DockedControl> controls;
    for (const QObject *object : parent->children()) {
        const auto *w = qobject_cast<const QWidget *>(object);
        if (!w || w->isWindow() || w->isHidden() || w->property(overlayProperty).toBool())
            continue;
        const TAlign align = Align(w);
        // A docked box or panel needs what its own controls need; any other
        // docked control (a picture, a text) what it asks for; one placed by
        // hand is taken as it stands.
        const bool holder =
            qobject_cast<const QGroupBox *>(w) || w->metaObject() == &QWidget::staticMetaObject;
        QSize minimum = w->minimumSize();
        if (align != alNone && holder)
            minimum = minimum.expandedTo(DockedMinimumSize(w));
        controls.push_back({align, w->geometry(), minimum});
    }
    return DockedMinimumSize(controls, frame);
}

TAlign Align(const QWidget *control)
{
    const QVariant v = control->property(alignProperty);
    return v.isValid() ? TAlign(v.toInt()) : alNone;
}

void SetBounds(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
}

void SetColor(QWidget *control, TColor color)
{
    QPalette pal = control->palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    control->setPalette(pal);
    control->setAutoFillBackground(true);
}

void SetEnabled(QWidget *control, bool enabled)
{
    // Qt would pass the focus on to the next control in the tab order, which
    // then takes keys meant for the one just disabled. With the focus taken
    // first, the window keeps it and no control has it.
    QWidget *focus = control->window()->focusWidget();
    if (!enabled && focus && (focus == control || control->isAncestorOf(focus)))
        focus->clearFocus();
    control->setEnabled(enabled);
}

QRect FirstPlaceOver(const QWidget *owner, QSize size)
{
    const QRect over = owner ? owner->geometry() : QRect(0, 0, 1024, 768);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(over.center());
    r.moveTop(std::max(over.top(), r.top()));
    return r;
}

QMargins FrameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry(), inside = window->geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

QRect ScreenFreeArea(const QWidget *window)
{
    const QScreen *on = window->screen();
    if (!on)
        on = QGuiApplication::primaryScreen();
    return on ? on->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect FitFrameInto(const QRect &client, const QMargins &frame, const QRect &area)
{
    const QRect room = area.marginsRemoved(frame);
    if (room.contains(client) || room.isEmpty())
        return client;
    QRect fitted(client.topLeft(), client.size().boundedTo(room.size()));
    fitted.moveLeft(std::clamp(fitted.left(), room.left(), room.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), room.top(), room.bottom() - fitted.height() + 1));
    return fitted;
}

// ---- TForm ---------------------------------------------------------------

TForm::TForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    if (!Application()->MainForm)
        Application()->MainForm = this;
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    Qt::WindowFlags flags = Qt::Window;
    switch (style) {
    case bsNoneBorder:
        flags |= Qt::FramelessWindowHint;
        break;
    case bsSingle:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        break;
    case bsSizeable:
        break;
    }
    borderStyle_ = style;
    setWindowFlags(flags);
}

void TForm::SetColor(TColor color) { ::SetColor(this, color); }

void TForm::SetFontNameHeight(const QString &name, int height)
{
    TFont f;
    f.SetName(name);
    f.SetHeight(height);
    setFont(f.ToQFont());
}

void TForm::DoCreate()
{
    Application()->Dispatch([this] { Fire(OnCreate, this); });
}

void TForm::MaximizeOver(const QRect &deviceArea)
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowState(windowState() & ~Qt::WindowMaximized);
    // The geometry first, for desktops without a window manager.
    SetDeviceGeometry(this, deviceArea);
    setWindowState(windowState() | Qt::WindowMaximized);
    if (borderStyle_ == bsSingle) {
        holdOnDraw_ = true;
        update();
    }
}

void TForm::showEvent(QShowEvent *event)
{
    // The size the program gave the window is held: a fixed border cannot
    // be dragged. A window that opens maximized is held at the size the
    // window manager maximizes it to, known once it is resized or drawn;
    // held at once, a window manager would refuse to maximize it.
    if (borderStyle_ == bsSingle && !event->spontaneous()) {
        if (windowState() & Qt::WindowMaximized)
            holdOnDraw_ = true;
        else
            setFixedSize(size());
    }
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Application()->Dispatch([this] { Fire(OnShow, this); });
}

void TForm::resizeEvent(QResizeEvent *event)
{
    // Maximized by the window system after it was shown, the window holds
    // its maximized size instead.
    if (borderStyle_ == bsSingle && isVisible() && (windowState() & Qt::WindowMaximized))
        setFixedSize(size());
    queueFitFrame();
    QWidget::resizeEvent(event);
}

void TForm::moveEvent(QMoveEvent *event)
{
    queueFitFrame();
    QWidget::moveEvent(event);
}

void TForm::queueFitFrame()
{
    // A window manager that will not maximize a window of fixed size leaves
    // it where it was shown, its client area over the whole screen and its
    // title bar above the screen's top. Once the frame is known, the window
    // is moved and shrunk so that the frame lies on the screen.
    if (borderStyle_ != bsSingle || !isVisible() || fitQueued_)
        return;
    fitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        fitQueued_ = false;
        const QScreen *s = screen();
        const QRect client = geometry();
        const QMargins margins = FrameMargins(this);
        if (!s || !isVisible() || (windowState() & Qt::WindowMaximized) || margins.isNull())
            return;
        const QRect fitted = FitFrameInto(client, margins, s->availableGeometry());
        if (fitted == client)
            return;
        setFixedSize(fitted.size());
        move(fitted.topLeft() - QPoint(margins.left(), margins.top()));
    });
}

void TForm::paintEvent(QPaintEvent *event)
{
    // Without a window manager a maximized window keeps the size it was
    // shown with, and is first drawn at it.
    if (holdOnDraw_) {
        holdOnDraw_ = false;
        setFixedSize(size());
    }
    QWidget::paintEvent(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (!CanClose) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // Leave the message loop directly: a plain quit would first ask every
    // window to close, and the TV window refuses.
    if (event->isAccepted() && Application()->MainForm == this)
        QCoreApplication::exit(0);
}

// ---- TNotebook -----------------------------------------------------------

namespace {

// A page in a scrolling area: as large as the area while the area holds the
// page's controls, else as large as they need, with scroll bars.
class PageScroller : public QScrollArea
{
public:
    explicit PageScroller(QWidget *page)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(page);
        // The area is no control of its own: the focus goes to the page's
        // first control as it did without it, and the keys the controls
        // leave go on to the window (the arrows answer a judgement there).
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override { event->ignore(); }
    // The page's controls may be placed or resized after it is made (the
    // sliders go into their boxes when the window is created, the caption
    // font comes later): what they need is taken whenever the page is shown
    // or its area changes size.
    void showEvent(QShowEvent *event) override
    {
        fitPage();
        QScrollArea::showEvent(event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        fitPage();
        QScrollArea::resizeEvent(event);
    }

private:
    void fitPage()
    {
        if (QWidget *page = widget())
            page->setMinimumSize(DockedMinimumSize(page));
    }
};

} // namespace

TNotebook::TNotebook(QWidget *parent) : QStackedWidget(parent) {}

QWidget *TNotebook::AddPage(const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(caption);
    page->setProperty("tvlabCaption", caption);
    if (ScrollingPages)
        addWidget(new PageScroller(page));
    else
        addWidget(page);
    return page;
}

QWidget *TNotebook::Page(int index) const
{
    QWidget *page = widget(index);
    if (auto *scroller = qobject_cast<QScrollArea *>(page))
        return scroller->widget();
    return page;
}

QString TNotebook::PageCaption(int index) const
{
    const QWidget *page = Page(index);
    return page ? page->property("tvlabCaption").toString() : QString();
}

void TNotebook::SetPageIndex(int index)
{
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}
