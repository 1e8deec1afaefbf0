#pragma once

// A virtual X desktop laid out as a lab PC drives its TV: a 1024 x 768 primary
// monitor at (0, 0) and an 800 x 600 TV monitor right of it, made with Xvfb and
// xrandr monitors. The end-to-end suites start the real programs on it, drive
// them with xdotool and read the screen's pixels.

#include <QImage>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

class VirtualDesktop
{
public:
    static constexpr QRect Primary{0, 0, 1024, 768};
    static constexpr QRect Tv{1024, 0, 800, 600};

    VirtualDesktop() = default;
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop &) = delete;
    VirtualDesktop &operator=(const VirtualDesktop &) = delete;

    // Starts the X server and lays out the monitors, the first the primary
    // (by default Primary and Tv); the error says what failed. The server has
    // one output, with the modes of its whole screen: `outputMonitor` is the
    // monitor it drives (the others have none).
    bool start(QString *error, const QList<QRect> &monitors = {Primary, Tv}, int outputMonitor = 0);
    // Starts the openbox window manager on the desktop; false when it is
    // missing or did not take the screen.
    bool startWindowManager(QString *error);
    QString display() const { return display_; }
    // The programs' documents folder on this desktop (the lab protocols go below it).
    QString documents() const { return runtime_.filePath(QStringLiteral("Documents")); }

    // Sets the desktop's font resolution (the X resource Xft.dpi), by which Qt
    // scales the programs started afterwards: 120 is 125 %, 144 is 150 %, 192
    // is 200 %. False when xrdb failed.
    bool setDpi(int dpi) const;

    // Starts a program on the desktop from the folder it is in, and stops it.
    bool launch(const QString &program, const QString &workingFolder = QString());
    QProcess &program() { return program_; }
    // Starts another X client on the desktop in `client` (an ordinary window
    // such as xmessage); the caller stops it.
    bool startClient(QProcess &client, const QString &tool, const QStringList &args) const;
    // Waits for the program to end; its exit code, or -1 if it did not end or crashed.
    int waitForExit(int ms);

    // Runs a helper (xdotool, ...) on the desktop and returns its output.
    QString run(const QString &tool, const QStringList &args, int *exitCode = nullptr) const;
    // Adds a mode `name` of the screen's whole size (1824 x 768, over 2400 x 783) to its one
    // output, its rate set by the pixel clock `clockMHz` (93.96 gives 50 Hz); true when xrandr
    // took it.
    bool addScreenMode(const QString &name, const QString &clockMHz) const;
    // The whole desktop as it is on the screen now.
    QImage shot() const;
    // Takes shots until test passes or the time is up; the last shot is kept in last.
    bool waitFor(const std::function<bool(const QImage &)> &test, int ms,
                 QImage *last = nullptr) const;

    // xdotool: clicks (left button) at a desktop point, types text, presses keys.
    void click(QPoint at) const;
    void type(const QString &text) const;
    void key(const QString &keys) const;
    // The ids of the visible windows whose title matches the pattern (a regular expression).
    QStringList windows(const QString &titlePattern) const;
    // Window geometry as xdotool reports it (position and size).
    QRect geometry(const QString &window) const;
    // A window's client rectangle on the desktop, exactly, also inside a
    // window manager's frame (where xdotool's position is off by the frame).
    QRect clientGeometry(const QString &window) const;
    // Asks a window to close, as the close button of its title bar does.
    bool requestClose(const QString &window) const;
    // The least and greatest size a window tells the window manager
    // (WM_NORMAL_HINTS); empty sizes for limits it does not give.
    QPair<QSize, QSize> sizeLimits(const QString &window) const;

private:
    QProcessEnvironment environment() const;
    QProcess server_;
    QProcess manager_;
    QProcess program_;
    QString display_;
    QTemporaryDir runtime_;
};

// Counts the pixels of a colour in a rectangle of a shot.
int countColour(const QImage &image, const QRect &rect, QRgb colour);

// True when both pictures have the same size and the same colour at every
// pixel (a shot carries the screen's colour space, a file none, so QImage's
// own comparison would call them different).
bool samePixels(const QImage &a, const QImage &b);
