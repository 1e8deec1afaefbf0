/*
 * Runs a private X server, an optional window manager and one program under test as child
 * processes, and drives and inspects them with command-line tools or short Xlib connections. start
 * must succeed first: it sets display_, which environment() hands to the children and to which the
 * Xlib methods connect. startWindowManager and setDpi, where wanted, come before launch, so that
 * the program finds them in effect. The input methods report nothing back; their effect is seen by
 * polling with waitFor or windows. Settings and documents stay in the temporary folder runtime_.
 */
#include "VirtualDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The clients end before the server, so that none of them loses its display while it still runs.
VirtualDesktop::~VirtualDesktop()
{
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished(3000);
    }
    if (manager_.state() != QProcess::NotRunning) {
        manager_.kill();
        manager_.waitForFinished(3000);
    }
    if (server_.state() != QProcess::NotRunning) {
        // The server is asked first, so that it can remove its lock file and socket; it is killed
        // only when it has not ended after 3 seconds.
        server_.terminate();
        if (!server_.waitForFinished(3000))
            server_.kill();
        server_.waitForFinished(1000);
    }
}

// The order is fixed: folders, server, display number, monitors. The tools come and go, so the
// server is often without a client; -noreset makes it keep its monitors and resources then, where
// it would otherwise start afresh.
bool VirtualDesktop::start(QString *error, const QList<QRect> &monitors, int outputMonitor)
{
    // Checked before anything starts, so that a missing tool is named here and does not show up
    // later as a click or shot without effect. openbox is optional and checked in
    // startWindowManager.
    for (const char *tool : {"Xvfb", "xrandr", "xdotool", "import", "xrdb"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            *error = QStringLiteral("%1 is missing (scripts/test.sh installs it)").arg(tool);
            return false;
        }
    }
    // The programs' documents folder (where the lab protocols go) is one of the desktop's
    // own, never the user's.
    QDir(runtime_.path()).mkpath(QStringLiteral("config"));
    QDir(runtime_.path()).mkpath(QStringLiteral("Documents"));
    // Qt looks up the documents folder in this file below XDG_CONFIG_HOME, which environment()
    // points at the same config folder.
    QFile dirs(runtime_.filePath(QStringLiteral("config/user-dirs.dirs")));
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(runtime_.filePath("Documents")) +
                   "\"\n");
    dirs.close();
    // The root window covers every monitor.
    int width = 0;
    int height = 0;
    // QRect's right() and bottom() are the last pixel inside, hence the + 1. Primary and Tv give
    // 1023 + 1 = 1024, then 1823 + 1 = 1824 wide, and the greater of 768 and 600 high: a root
    // window of 1824 x 768.
    for (const QRect &m : monitors) {
        width = std::max(width, m.right() + 1);
        height = std::max(height, m.bottom() + 1);
    }
    // Xvfb picks a display number nobody uses and writes it to its output once
    // it listens there: two suites started together never pick the same one.
    server_.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!server_.waitForStarted(5000)) {
        *error = QStringLiteral("Xvfb did not start");
        return false;
    }
    // The number can arrive in pieces, so it is complete only with its newline. The loop also ends
    // when the server exits or is silent for 10 seconds; with nothing read, toInt then fails
    // below.
    QByteArray number;
    while (!number.contains('\n') && server_.waitForReadyRead(10000))
        number += server_.readAllStandardOutput();
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    if (!ok) {
        *error = QStringLiteral("Xvfb did not name its display");
        return false;
    }
    // Set before the first run(), whose environment takes the display from here.
    display_ = QStringLiteral(":%1").arg(n);
    QElapsedTimer clock;
    clock.start();
    int code = -1;
    // xrandr without arguments only queries the screen, so exit code 0 means that the server
    // answers clients.
    while (clock.elapsed() < 10000) {
        run(QStringLiteral("xrandr"), {}, &code);
        if (code == 0)
            break;
        QThread::msleep(100);
    }
    if (code != 0) {
        *error = QStringLiteral("the X server %1 does not answer").arg(display_);
        return false;
    }
    // The monitors, each with the physical size of a 96 dpi screen; the
    // first is the primary.
    for (int i = 0; i < monitors.size(); ++i) {
        const QRect &m = monitors[i];
        const QString name = i == 0   ? QStringLiteral("*LEFT")
                             : i == 1 ? QStringLiteral("RIGHT")
                                      : QStringLiteral("MON%1").arg(i);
        // The geometry is width/mm x height/mm + x + y. A 96 dpi pixel is 25.4 / 96 mm, here 254 /
        // 960, and adding 480, half the divisor, rounds to the nearest: 1024 pixels give 260576 /
        // 960 = 271 mm, 800 give 212 mm. Only the chosen monitor is tied to the server's output,
        // "screen".
        run(QStringLiteral("xrandr"),
            {QStringLiteral("--setmonitor"), name,
             QStringLiteral("%1/%2x%3/%4+%5+%6")
                 .arg(m.width())
                 .arg((m.width() * 254 + 480) / 960)
                 .arg(m.height())
                 .arg((m.height() * 254 + 480) / 960)
                 .arg(m.x())
                 .arg(m.y()),
             i == outputMonitor ? QStringLiteral("screen") : QStringLiteral("none")},
            &code);
        if (code != 0) {
            *error = QStringLiteral("xrandr could not lay out the monitors");
            return false;
        }
    }
    return true;
}

// Needs a started server. Windows may get a frame from then on, so their position is better read
// with clientGeometry than with geometry.
bool VirtualDesktop::startWindowManager(QString *error)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
        *error = QStringLiteral("openbox is missing (scripts/test.sh installs it)");
        return false;
    }
    manager_.setProcessEnvironment(environment());
    manager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    manager_.start(QStringLiteral("openbox"), {});
    if (!manager_.waitForStarted(5000)) {
        *error = QStringLiteral("openbox did not start");
        return false;
    }
    // Running once it has named itself on the root window.
    QElapsedTimer clock;
    clock.start();
    // xprop prints "window id" with the property's value only once the property is set; until then
    // its answer lacks these words. A started process alone does not yet manage windows.
    while (clock.elapsed() < 10000) {
        if (run(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id")))
            return true;
        QThread::msleep(100);
    }
    *error = QStringLiteral("openbox did not take the screen");
    return false;
}

bool VirtualDesktop::setDpi(int dpi) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral("xrdb"), {QStringLiteral("-merge")});
    if (!p.waitForStarted(5000))
        return false;
    // xrdb reads the resource from its standard input and acts at the end of it, so the channel
    // must be closed before the wait. -merge leaves other resources in place.
    p.write(QStringLiteral("Xft.dpi: %1\n").arg(dpi).toLatin1());
    p.closeWriteChannel();
    p.waitForFinished(10000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Starts from the tests' own environment and overrides what would lead a child to the user's
// desktop or settings. QT_QPA_PLATFORM is set so that Qt programs open real X windows even if the
// tests run with another platform.
QProcessEnvironment VirtualDesktop::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime_.filePath(QStringLiteral("config")));
    return env;
}

bool VirtualDesktop::launch(const QString &program, const QString &workingFolder)
{
    program_.setProcessEnvironment(environment());
    // Everything before the last slash: "/build/lab/lab" gives "/build/lab".
    program_.setWorkingDirectory(workingFolder.isEmpty() ? program.section(u'/', 0, -2)
                                                         : workingFolder);
    program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program_.start(program, {});
    // True means only that the process runs. Its windows come later, so the caller polls windows()
    // for them.
    return program_.waitForStarted(5000);
}

// The client belongs to the caller, and the destructor does not end it.
bool VirtualDesktop::startClient(QProcess &client, const QString &tool,
                                 const QStringList &args) const
{
    client.setProcessEnvironment(environment());
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(tool, args);
    return client.waitForStarted(5000);
}

int VirtualDesktop::waitForExit(int ms)
{
    // After a timeout the program is left running; the destructor kills it if nothing else ends
    // it.
    if (!program_.waitForFinished(ms))
        return -1;
    return program_.exitStatus() == QProcess::NormalExit ? program_.exitCode() : -1;
}

// The size is fixed, so it fits only a 1824 x 768 root window, as the default monitors give. The
// rate is the clock over the total pixels of a frame: 93.96 MHz / (2400 x 783 = 1879200) = 50 Hz.
// --newmode only defines the mode and --addmode then offers it on the output; neither switches to
// it.
bool VirtualDesktop::addScreenMode(const QString &name, const QString &clockMHz) const
{
    int code = -1;
    run(QStringLiteral("xrandr"),
        {QStringLiteral("--newmode"), name, clockMHz, QStringLiteral("1824"), QStringLiteral("1920"),
         QStringLiteral("2112"), QStringLiteral("2400"), QStringLiteral("768"),
         QStringLiteral("771"), QStringLiteral("781"), QStringLiteral("783")},
        &code);
    if (code != 0)
        return false;
    run(QStringLiteral("xrandr"), {QStringLiteral("--addmode"), QStringLiteral("screen"), name},
        &code);
    return code == 0;
}

// Blocks until the tool ends, for up to 20 seconds. Only standard output is returned, and a crash
// gives exit code -1.
QString VirtualDesktop::run(const QString &tool, const QStringList &args, int *exitCode) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(tool, args);
    p.waitForFinished(20000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// import writes the picture as a PNG to its standard output. When that cannot be decoded the image
// stays null, which waitFor counts as not passed.
QImage VirtualDesktop::shot() const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    p.waitForFinished(20000);
    QImage image;
    image.loadFromData(p.readAllStandardOutput(), "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}

bool VirtualDesktop::waitFor(const std::function<bool(const QImage &)> &test, int ms,
                             QImage *last) const
{
    QElapsedTimer clock;
    clock.start();
    // The time is checked after the test, so at least one shot is taken even with ms = 0, and the
    // call can outlast ms by the length of a shot.
    for (;;) {
        const QImage image = shot();
        if (last)
            *last = image;
        if (!image.isNull() && test(image))
            return true;
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(150);
    }
}

// One command moves and clicks, so the pointer is in place before the button goes down. It stays
// there afterwards.
void VirtualDesktop::click(QPoint at) const
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
         QStringLiteral("click"), QStringLiteral("1")});
}

// The text goes to the window with the keyboard, one key every 30 ms; the caller sees to the focus
// first.
void VirtualDesktop::type(const QString &text) const
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void VirtualDesktop::key(const QString &keys) const
{
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

// xdotool prints one id per line. Dropping empty parts removes the piece after the last newline,
// so the list's size is the number of windows, 0 when none matches.
QStringList VirtualDesktop::windows(const QString &titlePattern) const
{
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                titlePattern})
        .split(u'\n', Qt::SkipEmptyParts);
}

QRect VirtualDesktop::geometry(const QString &window) const
{
    // "Window N\n  Position: X,Y (screen: 0)\n  Geometry: WxH"
    const QString text =
        run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window});
    // Position and size are on different lines, so the dot must match newlines too. "Position:
    // 1024,0 (screen: 0)" and "Geometry: 800x600" give QRect(1024, 0, 800, 600); the signs allow
    // for windows partly left of or above the desktop.
    static const QRegularExpression re(
        QStringLiteral("Position: (-?\\d+),(-?\\d+).*Geometry: (\\d+)x(\\d+)"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return QRect();
    return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                 m.captured(4).toInt());
}

QRect VirtualDesktop::clientGeometry(const QString &window) const
{
    Display *x = XOpenDisplay(display_.toLatin1().constData());
    if (!x)
        return QRect();
    Window root = 0, child = 0;
    int at = 0, atY = 0, rootX = 0, rootY = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    QRect rect;
    const Window id = Window(window.toULong());
    // XGetGeometry gives the position relative to the parent, which is the frame under a window
    // manager, so only its size and root are used. Translating the window's own corner (0, 0) to
    // the root gives its place on the desktop. The window must exist: Xlib's default error handler
    // ends the process on a bad id.
    if (XGetGeometry(x, id, &root, &at, &atY, &width, &height, &border, &depth) &&
        XTranslateCoordinates(x, id, root, 0, 0, &rootX, &rootY, &child))
        rect = QRect(rootX, rootY, int(width), int(height));
    XCloseDisplay(x);
    return rect;
}

bool VirtualDesktop::requestClose(const QString &window) const
{
    // There is no window manager on this desktop: send the window the
    // WM_DELETE_WINDOW message that a title bar's close button would make it send.
    Display *x = XOpenDisplay(display_.toLatin1().constData());
    if (!x)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window.toULong());
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    // Format 32 makes the receiver read the data as longs: the protocol's atom, then the time.
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window. True means
    // that it was sent, not that the window has closed, so callers wait for that separately.
    const bool sent = XSendEvent(x, event.xclient.window, False, NoEventMask, &event) != 0;
    XFlush(x);
    XCloseDisplay(x);
    return sent;
}

QPair<QSize, QSize> VirtualDesktop::sizeLimits(const QString &window) const
{
    QPair<QSize, QSize> limits;
    Display *x = XOpenDisplay(display_.toLatin1().constData());
    if (!x)
        return limits;
    XSizeHints hints = {};
    long supplied = 0;
    if (XGetWMNormalHints(x, Window(window.toULong()), &hints, &supplied)) {
        // The flags tell which fields the window filled in. A limit not given stays a default
        // QSize, which is invalid and so differs from every real size.
        if (hints.flags & PMinSize)
            limits.first = QSize(hints.min_width, hints.min_height);
        if (hints.flags & PMaxSize)
            limits.second = QSize(hints.max_width, hints.max_height);
    }
    XCloseDisplay(x);
    return limits;
}

// The rectangle is clipped to the image, so a part outside counts nothing and a null image gives
// 0. The mask drops the alpha byte, so only red, green and blue are compared.
int countColour(const QImage &image, const QRect &rect, QRgb colour)
{
    int n = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

bool samePixels(const QImage &a, const QImage &b)
{
    // Checked first, so that every position in a is also inside b. Two null images count as the
    // same.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return false;
    return true;
}
