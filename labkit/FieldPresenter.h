#pragma once

#include "FieldPictures.h"
#include "FieldSchedule.h"
#include "PacingClock.h"
#include "RefreshLog.h"

#include <QImage>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <memory>
#include <optional>

class QOpenGLContext;
class QOpenGLTexture;
class QOpenGLTextureBlitter;

// How the presenter learns whether its swaps wait for the vertical blank: a
// software renderer (Mesa's llvmpipe or softpipe, as on a virtual X server)
// never waits; otherwise the first swaps are timed, and swaps returning in
// less than half a period on average do not wait either.
bool RendererWaitsForBlank(const QString &renderer);
constexpr int SwapsTimed = 30;
bool SwapsWaitForBlank(double meanIntervalMs, double periodMs);

// The TV's picture one refresh at a time, for the picture tube's fields: an
// OpenGL window with a swap interval of 1 that draws, each refresh, the
// field picture the schedule names (uploaded as a texture once a page
// picture), and time-stamps every refresh it presents into a refresh log.
// Where the swap does not wait for the vertical blank, it paces itself on a
// precise timer at the mode's rate.
class FieldPresenter : public QWindow
{
    Q_OBJECT
public:
    explicit FieldPresenter(QWindow *parent = nullptr);
    ~FieldPresenter() override;

    // The page's picture, in the TV's device pixels; its fields are made now
    // and uploaded before the next refresh.
    void SetPicture(const QImage &page);
    // The schedule of the TV's mode; the refreshes count and the log begin
    // again.
    void SetSchedule(const FieldSchedule &schedule);
    const FieldSchedule &Schedule() const { return schedule_; }

    // Presents refreshes while shown and given a schedule.
    void Start();
    void Stop();

    RefreshTiming Timing() const { return timing_; }
    // The log of the refreshes presented since the schedule was given.
    RefreshLog &Log() { return *log_; }

signals:
    // The presenter found that its swaps do not wait for the blank, or was
    // given another mode.
    void TimingChanged();

protected:
    void exposeEvent(QExposeEvent *event) override;

private:
    bool makeReady();
    void tick();
    void present(std::uint64_t refresh);
    void armPaced();
    void restartLog();
    static std::chrono::nanoseconds now();

    FieldSchedule schedule_;
    RefreshTiming timing_ = RefreshTiming::VerticalBlank;
    bool timingKnown_ = false;
    std::unique_ptr<RefreshLog> log_;
    std::optional<PacingClock> clock_;
    FieldPictures pictures_;
    bool uploadDue_ = false;
    bool running_ = false;
    std::optional<std::uint64_t> lastRefresh_;
    std::chrono::nanoseconds lastSwap_{0};
    int swapsTimed_ = 0;
    std::chrono::nanoseconds timedSince_{0};
    QTimer timer_;
    QOpenGLContext *context_ = nullptr;
    std::unique_ptr<QOpenGLTextureBlitter> blitter_;
    std::unique_ptr<QOpenGLTexture> textures_[3];
};
