// The display modes of an X server through its RandR extension. Kept apart
// from the rest of the layer: the X headers define macros (None, Status,
// Bool) that the toolkit's headers use as names.
#include "DisplayModes.h"

#include "SysUtils.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

#ifdef TVLAB_HAVE_XRANDR

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace {

// A connection of our own for each job, closed after it: the toolkit's is
// not ours to hold, and the server may be gone by the time modes are put back.
class ServerLink
{
public:
    ServerLink() : display_(XOpenDisplay(nullptr)) {}
    ~ServerLink()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    ServerLink(const ServerLink &) = delete;
    ServerLink &operator=(const ServerLink &) = delete;
    Display *display() const { return display_; }

private:
    Display *display_;
};

// The screen's outputs and modes as the server has them now, without asking
// the outputs again.
class Resources
{
public:
    explicit Resources(Display *display)
        : resources_(display ? XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display))
                             : nullptr)
    {}
    ~Resources()
    {
        if (resources_)
            XRRFreeScreenResources(resources_);
    }
    Resources(const Resources &) = delete;
    Resources &operator=(const Resources &) = delete;
    XRRScreenResources *get() const { return resources_; }

private:
    XRRScreenResources *resources_;
};

// X errors raised by a request of ours: counted, where the default handler
// would end the program.
int randrErrors = 0;
int CountError(Display *, XErrorEvent *)
{
    ++randrErrors;
    return 0;
}

// Runs `request` and waits for the server's answer; false when the server
// sent an error for it.
template <class F> bool WithoutXErrors(Display *display, F &&request)
{
    randrErrors = 0;
    XSync(display, False);
    const auto previous = XSetErrorHandler(CountError);
    request();
    XSync(display, False);
    XSetErrorHandler(previous);
    return randrErrors == 0;
}

double RefreshOf(const XRRModeInfo &mode)
{
    double lines = mode.vTotal;
    if (mode.modeFlags & RR_DoubleScan)
        lines *= 2;
    if (mode.modeFlags & RR_Interlace)
        lines /= 2;
    if (mode.hTotal == 0 || lines <= 0)
        return 0;
    return double(mode.dotClock) / (double(mode.hTotal) * lines);
}

DisplayMode ModeOf(const XRRScreenResources *resources, RRMode id)
{
    for (int i = 0; i < resources->nmode; ++i) {
        const XRRModeInfo &m = resources->modes[i];
        if (m.id == id)
            return {m.id, int(m.width), int(m.height), RefreshOf(m), unsigned(m.modeFlags)};
    }
    return {};
}

// The output that drives the screen of that name: the toolkit names a screen
// after its RandR monitor (which the server makes for each output, and a
// user may lay out; from RandR 1.5 on), else after the output itself.
RROutput OutputOf(Display *display, const XRRScreenResources *resources, const QString &screen,
                  bool monitors15)
{
    const QByteArray name = screen.toUtf8();
    RROutput found = 0;
    int count = 0;
    if (XRRMonitorInfo *monitors =
            monitors15 ? XRRGetMonitors(display, DefaultRootWindow(display), True, &count)
                       : nullptr) {
        for (int i = 0; i < count && !found; ++i) {
            char *monitorName = XGetAtomName(display, monitors[i].name);
            if (monitorName && name == monitorName && monitors[i].noutput > 0)
                found = monitors[i].outputs[0];
            if (monitorName)
                XFree(monitorName);
        }
        XRRFreeMonitors(monitors);
    }
    for (int i = 0; i < resources->noutput && !found; ++i) {
        if (XRROutputInfo *output = XRRGetOutputInfo(
                display, const_cast<XRRScreenResources *>(resources), resources->outputs[i])) {
            if (name == QByteArray(output->name, output->nameLen))
                found = resources->outputs[i];
            XRRFreeOutputInfo(output);
        }
    }
    return found;
}

// A CRTC as it was before the program switched it.
struct SavedCrtc {
    RRCrtc crtc = 0;
    RRMode mode = 0;
    int x = 0;
    int y = 0;
    Rotation rotation = RR_Rotate_0;
    std::vector<RROutput> outputs;
};

class RandrModes final : public DisplayModes
{
public:
    explicit RandrModes(bool monitors) : monitors_(monitors) {}

    OutputModes ModesOf(const QString &screen) override
    {
        OutputModes result;
        const ServerLink connection;
        Display *display = connection.display();
        const Resources resources(display);
        if (!resources.get())
            return result;
        XRRScreenResources *res = resources.get();
        const RROutput id = OutputOf(display, res, screen, monitors_);
        XRROutputInfo *output = id ? XRRGetOutputInfo(display, res, id) : nullptr;
        if (!output)
            return result;
        // The X server of a Wayland session only pretends a mode for the
        // program's own windows: the compositor keeps the output's.
        if (QByteArray(output->name, output->nameLen).startsWith("XWAYLAND")) {
            XRRFreeOutputInfo(output);
            return result;
        }
        for (int i = 0; i < output->nmode; ++i) {
            const DisplayMode mode = ModeOf(res, output->modes[i]);
            if (mode.Id)
                result.Offered.push_back(mode);
        }
        if (output->crtc) {
            if (XRRCrtcInfo *crtc = XRRGetCrtcInfo(display, res, output->crtc)) {
                result.Current = ModeOf(res, crtc->mode);
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(output);
        return result;
    }

    void Switch(const QString &screen, const DisplayMode &mode) override
    {
        SavedCrtc was = apply(screen, mode);
        // The mode found first is the one to go back to, however often the
        // output is switched.
        const bool known = std::any_of(saved_.begin(), saved_.end(),
                                       [&](const SavedCrtc &s) { return s.crtc == was.crtc; });
        if (!known)
            saved_.push_back(std::move(was));
    }

    void SwitchBack(const QString &screen, const DisplayMode &mode) override
    {
        apply(screen, mode);
    }

    void Restore() override
    {
        if (saved_.empty())
            return;
        const std::vector<SavedCrtc> saved = std::move(saved_);
        saved_.clear();
        const ServerLink connection;
        Display *display = connection.display();
        const Resources resources(display);
        if (!resources.get())
            return;
        for (const SavedCrtc &s : saved) {
            WithoutXErrors(display, [&] {
                XRRSetCrtcConfig(display, resources.get(), s.crtc, CurrentTime, s.x, s.y, s.mode,
                                 s.rotation, const_cast<RROutput *>(s.outputs.data()),
                                 int(s.outputs.size()));
            });
        }
    }

    bool Switched() const override { return !saved_.empty(); }

private:
    // Switches the screen's output to the mode; the CRTC as it was before.
    SavedCrtc apply(const QString &screen, const DisplayMode &mode)
    {
        const QString failed =
            QStringLiteral("Не удалось переключить режим экрана «%1»").arg(screen);
        const ServerLink connection;
        Display *display = connection.display();
        const Resources resources(display);
        if (!resources.get())
            throw Exception(failed + QStringLiteral(": нет связи с X-сервером"));
        XRRScreenResources *res = resources.get();
        const RROutput id = OutputOf(display, res, screen, monitors_);
        XRROutputInfo *output = id ? XRRGetOutputInfo(display, res, id) : nullptr;
        const RRCrtc crtcId = output ? output->crtc : 0;
        if (output)
            XRRFreeOutputInfo(output);
        XRRCrtcInfo *crtc = crtcId ? XRRGetCrtcInfo(display, res, crtcId) : nullptr;
        if (!crtc)
            throw Exception(failed + QStringLiteral(": экран не подключён"));
        SavedCrtc was{
            crtcId,         crtc->mode,
            crtc->x,        crtc->y,
            crtc->rotation, std::vector<RROutput>(crtc->outputs, crtc->outputs + crtc->noutput)};
        XRRFreeCrtcInfo(crtc);
        Status status = RRSetConfigFailed;
        const bool clean = WithoutXErrors(display, [&] {
            status =
                XRRSetCrtcConfig(display, res, was.crtc, CurrentTime, was.x, was.y, RRMode(mode.Id),
                                 was.rotation, was.outputs.data(), int(was.outputs.size()));
        });
        if (!clean || status != RRSetConfigSuccess)
            throw Exception(failed + QStringLiteral(": X-сервер отказал"));
        return was;
    }

    bool monitors_;
    std::vector<SavedCrtc> saved_;
};

} // namespace

namespace {

// The toolkit's connection asks for the RandR events of the root window (it
// follows the screens by them); this filter sees them pass, and leaves them
// to the toolkit.
class OutputChangeFilter final : public QObject, public QAbstractNativeEventFilter
{
public:
    OutputChangeFilter(QObject *context, int eventBase, std::function<void()> changed)
        : QObject(context), eventBase_(eventBase), changed_(std::move(changed))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~OutputChangeFilter() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        // The event's type is its first byte; the top bit marks one sent by
        // another client.
        const int type = static_cast<const unsigned char *>(message)[0] & 0x7f;
        if (type != eventBase_ + RRScreenChangeNotify && type != eventBase_ + RRNotify)
            return false;
        if (!queued_) {
            queued_ = true;
            QTimer::singleShot(0, this, [this] {
                queued_ = false;
                changed_();
            });
        }
        return false;
    }

private:
    int eventBase_;
    std::function<void()> changed_;
    bool queued_ = false;
};

// The first event number of the RandR extension on the X server, the same
// for every connection; -1 without the extension or outside X11.
int RandrEventBase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return -1;
    const ServerLink connection;
    int event = 0, error = 0;
    if (!connection.display() || !XRRQueryExtension(connection.display(), &event, &error))
        return -1;
    return event;
}

} // namespace

void WatchOutputChanges(QObject *context, std::function<void()> changed)
{
    const int base = RandrEventBase();
    if (base >= 0)
        new OutputChangeFilter(context, base, std::move(changed));
}

std::unique_ptr<DisplayModes> SystemDisplayModes()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const ServerLink connection;
    Display *display = connection.display();
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XRRQueryExtension(display, &event, &error) ||
        !XRRQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 2))
        return nullptr;
    return std::make_unique<RandrModes>(major > 1 || minor >= 5);
}

#else

std::unique_ptr<DisplayModes> SystemDisplayModes() { return nullptr; }

void WatchOutputChanges(QObject *, std::function<void()>) {}

#endif
