#include "StartupProbe.h"

#include "DevicePixels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QExposeEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long wallClockNs()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

class StartupProbe : public QObject
{
public:
    StartupProbe(const QByteArray &file, QWidget *main, QWidget *tv)
        : QObject(qApp), file_(file), main_(main), tv_(tv)
    {}

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!tvSeen_ && event->type() == QEvent::Expose && tv_ && object == tv_->windowHandle() &&
            tv_->windowHandle()->isExposed()) {
            tvSeen_ = true;
            write("tv-mapped", wallClockNs());
        }
        if (tv_ && ((event->type() == QEvent::Expose && object == tv_->windowHandle()) ||
                    (event->type() == QEvent::Resize && object == tv_)))
            writeTvPlace();
        if (!mainSeen_ && event->type() == QEvent::Paint && object == main_) {
            // The window's own paint comes first in a paint pass: the pass
            // and its flush to the screen are done when the loop comes back.
            mainSeen_ = true;
            write("mark-main-paint-start", wallClockNs());
            QTimer::singleShot(0, this, [this] {
                write("main-painted", wallClockNs());
                // Counting instructions up to this moment: the program ends
                // here, and the count is what its start cost.
                if (!qgetenv("TVLAB_STARTUP_EXIT").isEmpty())
                    std::_Exit(0);
            });
        }
        return false;
    }

private:
    // Where the TV window is and the size its pages draw for, each time that
    // changes: "tv-shown SCREEN WxH fullscreen|window".
    void writeTvPlace()
    {
        const QSize size = DeviceGeometry(tv_).size();
        const QScreen *screen = tv_->screen();
        const QByteArray line = "tv-shown " + (screen ? screen->name().toUtf8() : "-") + ' ' +
                                QByteArray::number(size.width()) + 'x' +
                                QByteArray::number(size.height()) +
                                (tv_->isFullScreen() ? " fullscreen" : " window");
        if (line == lastTvPlace_)
            return;
        lastTvPlace_ = line;
        if (FILE *f = std::fopen(file_.constData(), "a")) {
            std::fprintf(f, "%s\n", line.constData());
            std::fclose(f);
        }
    }
    void write(const char *what, long long ns)
    {
        if (FILE *f = std::fopen(file_.constData(), "a")) {
            std::fprintf(f, "%s %lld\n", what, ns);
            std::fclose(f);
        }
    }
    QByteArray file_;
    QPointer<QWidget> main_, tv_;
    bool tvSeen_ = false, mainSeen_ = false;
    QByteArray lastTvPlace_;
};

} // namespace

void StartupMark(const char *what)
{
    static const QByteArray file = qgetenv("TVLAB_STARTUP_PROBE");
    if (file.isEmpty())
        return;
    if (FILE *f = std::fopen(file.constData(), "a")) {
        std::fprintf(f, "mark-%s %lld\n", what, wallClockNs());
        std::fclose(f);
    }
}

void InstallStartupProbe(QWidget *main, QWidget *tv)
{
    const QByteArray file = qgetenv("TVLAB_STARTUP_PROBE");
    if (file.isEmpty() || !qApp)
        return;
    qApp->installEventFilter(new StartupProbe(file, main, tv));
}
