/*
 * Draws one field picture per refresh and logs when each was shown. The work runs as a chain of
 * single-shot timer ticks: a tick makes the OpenGL state ready, picks the refresh number, presents
 * it and arms the next tick. It begins in vertical-blank mode, where the swap sets the pace, and
 * changes to a clock when the renderer's name or the first timed swaps show that swaps return at
 * once. Setting a schedule or changing the mode restarts the numbering and the log together.
 */
#include "FieldPresenter.h"

#include <QExposeEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QOpenGLTextureBlitter>
#include <QSurfaceFormat>

using namespace std::chrono;

bool RendererWaitsForBlank(const QString &renderer)
{
    // An empty name counts as a renderer that waits; the timing of the first swaps then decides.
    const QString name = renderer.toLower();
    return !(name.contains(u"llvmpipe") || name.contains(u"softpipe") ||
             name.contains(u"software rasterizer") || name.contains(u"swrast"));
}

bool SwapsWaitForBlank(double meanIntervalMs, double periodMs)
{
    // At 50 Hz the period is 20 ms, so a mean of 10 ms or more counts as waiting.
    return meanIntervalMs >= periodMs / 2;
}

FieldPresenter::FieldPresenter(QWindow *parent) : QWindow(parent)
{
    setSurfaceType(QSurface::OpenGLSurface);
    QSurfaceFormat format;
    format.setSwapInterval(1);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    setFormat(format);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &FieldPresenter::tick);
    restartLog();
}

FieldPresenter::~FieldPresenter()
{
    // OpenGL objects can be freed only while their context is current, so this happens before the
    // members are destroyed.
    if (context_ && context_->makeCurrent(this)) {
        for (auto &texture : textures_)
            texture.reset();
        if (blitter_)
            blitter_->destroy();
        context_->doneCurrent();
    }
}

nanoseconds FieldPresenter::now()
{
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch());
}

void FieldPresenter::SetPicture(const QImage &page)
{
    RemakeFieldPictures(pictures_, page);
    // The upload is left to makeReady, where the context is current; several pictures set between
    // two ticks cost one upload.
    uploadDue_ = true;
}

void FieldPresenter::SetSchedule(const FieldSchedule &schedule)
{
    schedule_ = schedule;
    restartLog();
}

void FieldPresenter::restartLog()
{
    // The log takes the current timing mode, so timing_ has to be set before this is called. A
    // schedule without a rate counts as 50 Hz.
    log_ = std::make_unique<RefreshLog>(schedule_.RefreshHz > 0 ? schedule_.RefreshHz : 50,
                                        schedule_.RefreshesPerField, timing_);
    lastRefresh_.reset();
    // The clock is built for one rate and start time; the next self-paced tick makes a new one.
    clock_.reset();
    swapsTimed_ = 0;
}

void FieldPresenter::Start()
{
    running_ = true;
    if (!timer_.isActive())
        timer_.start(0);
}

void FieldPresenter::Stop()
{
    running_ = false;
    timer_.stop();
}

void FieldPresenter::exposeEvent(QExposeEvent *)
{
    // A tick that finds the window hidden returns without arming the timer, which ends the chain;
    // this starts it again.
    if (running_ && isExposed() && !timer_.isActive())
        timer_.start(0);
}

bool FieldPresenter::makeReady()
{
    if (!isExposed())
        return false;
    if (!context_) {
        context_ = new QOpenGLContext(this);
        context_->setFormat(requestedFormat());
        if (!context_->create())
            return false;
    }
    if (!context_->makeCurrent(this))
        return false;
    if (!blitter_) {
        blitter_ = std::make_unique<QOpenGLTextureBlitter>();
        blitter_->create();
        const auto *renderer =
            reinterpret_cast<const char *>(context_->functions()->glGetString(GL_RENDERER));
        // Decided before tick chooses its branch, so on a software renderer even the first refresh
        // is paced by the clock.
        if (!RendererWaitsForBlank(QString::fromLatin1(renderer ? renderer : ""))) {
            timing_ = RefreshTiming::SelfPaced;
            timingKnown_ = true;
            restartLog();
            emit TimingChanged();
        }
    }
    if (uploadDue_) {
        // Once a page picture: every refresh after only draws a texture.
        const QImage *images[3] = {&pictures_.Field1, &pictures_.Field2, &pictures_.Black};
        // The index here is the one present derives from FieldPicture, so the order of the images
        // must match that enumeration.
        for (int i = 0; i < 3; ++i) {
            textures_[i] = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
            if (!images[i]->isNull())
                textures_[i]->setData(*images[i], QOpenGLTexture::DontGenerateMipMaps);
            // One picture pixel to one screen pixel: a row of a field never
            // bleeds into its neighbours.
            textures_[i]->setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
        }
        uploadDue_ = false;
    }
    return true;
}

void FieldPresenter::tick()
{
    if (!running_ || !makeReady())
        return;
    if (timing_ == RefreshTiming::SelfPaced) {
        const nanoseconds start = now();
        if (!clock_)
            clock_.emplace(start, schedule_.RefreshHz > 0 ? schedule_.RefreshHz : 50);
        const PacedRefresh next = clock_->Next(start, lastRefresh_);
        // The wait is cut to whole milliseconds, so a tick may come early. With 3.7 ms to go the
        // timer waits 3; the 0.7 ms left is still over the 0.5 ms tolerance, so it is armed again
        // with 0.
        if (next.Due > start + microseconds(500)) {
            armPaced();
            return;
        }
        present(next.Refresh);
        armPaced();
        return;
    }
    // The swap waits for the blank: each swap is the next refresh, numbered on
    // past the ones a late swap missed, so the fields keep time.
    std::uint64_t refresh = 0;
    if (lastRefresh_) {
        const double periods = double((now() - lastSwap_).count()) / (log_->PeriodMs() * 1e6);
        // The first refresh is 0. If the last was 10 and two were dropped, the next is 13.
        refresh = *lastRefresh_ + 1 + std::uint64_t(std::max(0, DroppedRefreshes(periods)));
    }
    present(refresh);
    // The first swap only marks the start: 31 swaps enclose the 30 intervals that the mean is
    // taken over.
    if (!timingKnown_ && ++swapsTimed_ == 1)
        timedSince_ = lastSwap_;
    else if (!timingKnown_ && swapsTimed_ > SwapsTimed) {
        const double meanMs = double((lastSwap_ - timedSince_).count()) / 1e6 / SwapsTimed;
        timingKnown_ = true;
        if (!SwapsWaitForBlank(meanMs, log_->PeriodMs())) {
            timing_ = RefreshTiming::SelfPaced;
            // Forgets the refreshes numbered so far, so the next tick starts a clock and counts
            // from 0.
            restartLog();
            emit TimingChanged();
        }
    }
    // No delay is needed in vertical-blank mode, as the swap itself holds the pace.
    timer_.start(0);
}

void FieldPresenter::armPaced()
{
    const nanoseconds at = now();
    const PacedRefresh next = clock_->Next(at, lastRefresh_);
    const auto wait = duration_cast<milliseconds>(next.Due - at);
    // A refresh already due gives a negative wait, which is raised to 0 so that it is presented at
    // once.
    timer_.start(int(std::max<milliseconds::rep>(0, wait.count())));
}

void FieldPresenter::present(std::uint64_t refresh)
{
    const FieldPicture picture = schedule_.PictureAt(refresh);
    QOpenGLTexture *texture = textures_[int(picture)].get();
    // The viewport and the target are in device pixels, so the window's logical size is scaled
    // first.
    const QSize device = size() * devicePixelRatio();
    QOpenGLFunctions *gl = context_->functions();
    gl->glViewport(0, 0, device.width(), device.height());
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    if (texture && texture->isCreated()) {
        const QSize picture = QSize(texture->width(), texture->height());
        // At the top-left corner, unscaled, as the TV window draws its pages.
        const QRect target(QPoint(0, 0), picture);
        blitter_->bind();
        blitter_->blit(texture->textureId(),
                       QOpenGLTextureBlitter::targetTransform(target, QRect(QPoint(), device)),
                       QOpenGLTextureBlitter::OriginTopLeft);
        blitter_->release();
    }
    context_->swapBuffers(this);
    // Taken after the swap returns, so that a swap that waits is stamped near the blank; the next
    // tick measures missed periods from here.
    lastSwap_ = now();
    lastRefresh_ = refresh;
    log_->Add(refresh, lastSwap_);
}
