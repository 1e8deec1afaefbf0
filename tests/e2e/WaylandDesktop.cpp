/*
 * Runs an outer weston, a second weston nested in it and one program as child processes, which
 * share runtime_ for sockets, settings, logs, pictures and the probe file. start writes the nested
 * compositor's configuration and makes up to three attempts at bringing the pair up; success
 * leaves its socket name in socket_, which launch and shot need. What the program does is then
 * read in two ways: the pixels through shot and waitFor, and the TV window's place through
 * tvShown.
 */
#include "WaylandDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace {

// Ends a process of ours: asked first, killed when it does not listen.
void Stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        // The process must have ended before its QProcess can be started again, as start does with
        // both compositors on a new attempt.
        process.waitForFinished(1000);
    }
}

} // namespace

// From the inside out: the program is a client of the nested weston, which is itself a client of
// the outer one.
WaylandDesktop::~WaylandDesktop()
{
    Stop(program_);
    Stop(nested_);
    Stop(host_);
}

// The display is a socket name, looked up in XDG_RUNTIME_DIR, so each child finds only the sockets
// in runtime_. DISPLAY is removed so that nothing falls back to the user's X server, and HOME
// keeps files away from the user's folder.
QProcessEnvironment WaylandDesktop::environment(const QString &display) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), display);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("HOME"), runtime_.path());
    return env;
}

// The socket's file is the sign that a compositor takes clients; it is looked for every 50 ms for
// up to 10 seconds.
bool WaylandDesktop::waitForSocket(const QString &name, QString *error) const
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        if (QFile::exists(runtime_.filePath(name)))
            return true;
        QThread::msleep(50);
    }
    *error = QStringLiteral("weston did not open its socket %1").arg(name);
    return false;
}

bool WaylandDesktop::start(QString *error, const QList<Output> &outputs)
{
    for (const char *tool : {"weston", "weston-screenshooter"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            *error = QStringLiteral("%1 is missing (scripts/test.sh installs it)").arg(tool);
            return false;
        }
    }
    // Without this plugin a Qt program could not open a window here, and a suite would only see a
    // timeout.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/platforms/libqwayland-generic.so"))) {
        *error = QStringLiteral("Qt's Wayland plugin is missing (scripts/test.sh installs it)");
        return false;
    }
    QDir(runtime_.path()).mkpath(QStringLiteral("config"));
    // The outer compositor only holds the outputs' windows: one output with
    // room for all of them and their frames. (A 3840 x 2160 output was never
    // painted in this nesting, whatever the room: the suites keep to smaller.)
    int width = 0;
    int height = 0;
    QByteArray config = "[core]\nshell=desktop-shell.so\n"
                        "[shell]\npanel-position=none\nbackground-color=0xff002244\n";
    // Sizes are summed in device pixels, mode times scale: 1024 x 768 at scale 1 beside 800 x 600
    // at scale 2 needs 1024 + 1600 = 2624 by max(768, 1200) = 1200. The sections' names must be
    // those the nested weston gives its outputs, which count from WL1.
    for (int i = 0; i < outputs.size(); ++i) {
        const Output &o = outputs[i];
        width += o.Mode.width() * o.Scale;
        height = std::max(height, o.Mode.height() * o.Scale);
        config += QStringLiteral("[output]\nname=WL%1\nmode=%2x%3\nscale=%4\n")
                      .arg(i + 1)
                      .arg(o.Mode.width())
                      .arg(o.Mode.height())
                      .arg(o.Scale)
                      .toUtf8();
    }
    QFile ini(runtime_.filePath(QStringLiteral("weston.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(config) != config.size()) {
        *error = QStringLiteral("could not write weston.ini");
        return false;
    }
    // Closing flushes the file, so the nested weston reads all of it.
    ini.close();

    // Now and then the nested weston never paints an output (its window on
    // the outer one is never given a frame): such a desktop is started again.
    QList<QPoint> middles;
    int left = 0;
    for (const Output &o : outputs) {
        // The middle of each output in a shot, where the outputs stand side by side with their
        // tops aligned. In the example above they are (512, 384) and (1024 + 800, 600) = (1824,
        // 600).
        middles << QPoint(left + o.Mode.width() * o.Scale / 2, o.Mode.height() * o.Scale / 2);
        left += o.Mode.width() * o.Scale;
    }
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // The 400 extra pixels each way leave room for the window frames. The error text is that
        // of the last attempt.
        if (startCompositors(attempt, QSize(width + 400, height + 400), int(outputs.size()),
                             middles, error))
            return true;
        // Both are stopped after a failure, the nested one first, since the next attempt starts
        // the same QProcess objects.
        Stop(nested_);
        Stop(host_);
    }
    return false;
}

// The outer weston must have its socket open before the nested one starts, because that one
// connects to it at once to open its windows.
bool WaylandDesktop::startCompositors(int attempt, QSize room, int outputs,
                                      const QList<QPoint> &middles, QString *error)
{
    // Each attempt has names of its own, so a socket or log left by the one before cannot be taken
    // for a sign that the new compositor is ready.
    const QString host = QStringLiteral("tvlab-host-%1").arg(attempt);
    socket_ = QStringLiteral("tvlab-desktop-%1").arg(attempt);
    host_.setProcessEnvironment(environment(QString()));
    host_.setProcessChannelMode(QProcess::MergedChannels);
    // The output is thrown away, errors included through the merged channels; what weston reports
    // is in its log in runtime_.
    host_.setStandardOutputFile(QProcess::nullDevice());
    host_.start(QStringLiteral("weston"),
                {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                 QStringLiteral("--no-config"), QStringLiteral("--socket=") + host,
                 QStringLiteral("--width=%1").arg(room.width()),
                 QStringLiteral("--height=%1").arg(room.height()),
                 QStringLiteral("--log=") + runtime_.filePath(host + QStringLiteral(".log"))});
    if (!host_.waitForStarted(5000)) {
        *error = QStringLiteral("weston did not start");
        return false;
    }
    if (!waitForSocket(host, error))
        return false;

    // The desktop's compositor; its debugging interface lets the
    // screenshooter read the outputs.
    const QString log = runtime_.filePath(socket_ + QStringLiteral(".log"));
    // The outer socket as display makes this weston a client of the outer one; programs later
    // connect to socket_ instead.
    nested_.setProcessEnvironment(environment(host));
    nested_.setProcessChannelMode(QProcess::MergedChannels);
    nested_.setStandardOutputFile(QProcess::nullDevice());
    nested_.start(QStringLiteral("weston"),
                  {QStringLiteral("--backend=wayland-backend.so"), QStringLiteral("--use-pixman"),
                   QStringLiteral("--config=") + runtime_.filePath(QStringLiteral("weston.ini")),
                   QStringLiteral("--output-count=%1").arg(outputs),
                   QStringLiteral("--socket=") + socket_, QStringLiteral("--debug"),
                   QStringLiteral("--log=") + log});
    if (!nested_.waitForStarted(5000)) {
        *error = QStringLiteral("the nested weston did not start");
        return false;
    }
    if (!waitForSocket(socket_, error))
        return false;
    // Ready once the last output is on, and the shell's background drawn on
    // every output.
    const QByteArray last = QStringLiteral("Output 'WL%1' enabled").arg(outputs).toUtf8();
    QElapsedTimer clock;
    clock.start();
    // The log is read again each round, and a shot is taken only once it names the last output,
    // for example WL2 of two.
    while (clock.elapsed() < 5000) {
        QFile file(log);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(last)) {
            const QImage image = shot();
            const bool painted =
                !image.isNull() && std::all_of(middles.begin(), middles.end(), [&](QPoint p) {
                    // 0x002244 is the background colour written to weston.ini, without its alpha
                    // byte. The bounds come first, because a shot can be smaller than expected and
                    // pixel() needs a position inside the image.
                    return image.rect().contains(p) && (image.pixel(p) & 0xFFFFFF) == 0x002244;
                });
            if (painted)
                return true;
        }
        QThread::msleep(100);
    }
    *error = QStringLiteral("the nested weston did not paint its outputs");
    return false;
}

bool WaylandDesktop::launch(const QString &program)
{
    QProcessEnvironment env = environment(socket_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    // The program writes its TV window's places to this file, and tvShown reads them from it.
    env.insert(QStringLiteral("TVLAB_STARTUP_PROBE"), runtime_.filePath(QStringLiteral("probe")));
    program_.setProcessEnvironment(env);
    program_.setWorkingDirectory(program.section(u'/', 0, -2));
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(program, {});
    return program_.waitForStarted(5000);
}

QString WaylandDesktop::tvShown() const
{
    QFile probe(runtime_.filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::ReadOnly))
        return {};
    // Later lines replace earlier ones, so the newest place wins. "tv-shown " is 9 characters
    // long: "tv-shown WL2 800x600 window" gives "WL2 800x600 window".
    QString last;
    for (const QByteArray &line : probe.readAll().split('\n')) {
        if (line.startsWith("tv-shown "))
            last = QString::fromUtf8(line.mid(9));
    }
    return last;
}

QImage WaylandDesktop::shot() const
{
    const QString folder = runtime_.filePath(QStringLiteral("shot"));
    // Emptied before each shot, so that an old picture cannot pass for the new one. The file is
    // found by its ending, and anything but exactly one counts as a failure.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QProcess shooter;
    shooter.setProcessEnvironment(environment(socket_));
    shooter.setWorkingDirectory(folder);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    // A screenshooter that hangs, or ends with an error, gives a null image, which waitFor counts
    // as not passed.
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
        return {};
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files);
    if (files.size() != 1)
        return {};
    return QImage(folder + u'/' + files.front()).convertToFormat(QImage::Format_RGB32);
}

bool WaylandDesktop::waitFor(const std::function<bool(const QImage &)> &test, int ms,
                             QImage *last) const
{
    QElapsedTimer clock;
    clock.start();
    // The first shot is taken whatever ms is. The time is checked only after the pause, so the
    // call can outlast ms by a shot and 200 ms.
    do {
        const QImage image = shot();
        if (last)
            *last = image;
        if (!image.isNull() && test(image))
            return true;
        QThread::msleep(200);
    } while (clock.elapsed() < ms);
    return false;
}
