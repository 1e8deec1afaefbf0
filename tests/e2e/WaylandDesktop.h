#pragma once

// A virtual Wayland desktop of several outputs side by side, as a lab PC with
// its TV has under a Wayland session: the weston compositor with one output
// per monitor, each of a size and a scale. Weston's own headless backend
// drives one output only, so the desktop is a weston nested in a headless one
// (its outputs are windows of the outer weston, in memory). The suites start
// the real programs on it and read the screen's pixels with weston's
// screenshooter; where the window system keeps windows' places to itself,
// the program tells where its TV window went through its start-up probe.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class WaylandDesktop
{
public:
    // One output: its mode in the compositor's units and the scale the
    // compositor shows it at (its pictures have mode × scale device pixels).
    struct Output {
        QSize Mode;
        int Scale = 1;
    };

    WaylandDesktop() = default;
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop &) = delete;
    WaylandDesktop &operator=(const WaylandDesktop &) = delete;

    // Starts the compositor with these outputs, the first at the left, named
    // WL1, WL2, ...; the error says what failed.
    bool start(QString *error, const QList<Output> &outputs);

    // Starts a program on the desktop from the folder it is in.
    bool launch(const QString &program);
    // The last place the program's TV window took: "SCREEN WxH fullscreen"
    // or "SCREEN WxH window" (the size in device pixels); empty before it
    // showed.
    QString tvShown() const;

    // Every output as it is on the screen now, side by side in device pixels;
    // a null image when the screenshooter failed.
    QImage shot() const;
    // Takes shots until test passes or the time is up; the last shot is kept in last.
    bool waitFor(const std::function<bool(const QImage &)> &test, int ms,
                 QImage *last = nullptr) const;

private:
    QProcessEnvironment environment(const QString &display) const;
    bool waitForSocket(const QString &name, QString *error) const;
    bool startCompositors(int attempt, QSize room, int outputs, const QList<QPoint> &middles,
                          QString *error);
    QTemporaryDir runtime_;
    QProcess host_;
    QProcess nested_;
    QProcess program_;
    // The desktop's socket, in runtime_.
    QString socket_;
};
