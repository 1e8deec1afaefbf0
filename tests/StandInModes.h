#pragma once

// A stand-in for the window system's display modes: one screen's output
// with the modes a test gives it (no other screen has one). A switch makes
// the mode the output's current one, or is refused as the window system
// refuses; what it was asked to do is logged.

#include "DisplayModes.h"
#include "SysUtils.h"

#include <QStringList>

#include <memory>

struct ModesLog {
    QStringList switched;
    QStringList switchedBack;
    int restored = 0;
};

class StandInModes : public DisplayModes
{
public:
    StandInModes(QString screen, OutputModes output, bool refuse = false,
                 std::shared_ptr<ModesLog> log = std::make_shared<ModesLog>())
        : screen_(std::move(screen)), output_(std::move(output)), first_(output_.Current),
          refuse_(refuse), log_(std::move(log))
    {}
    OutputModes ModesOf(const QString &screen) override
    {
        return screen == screen_ ? output_ : OutputModes{};
    }
    void Switch(const QString &screen, const DisplayMode &mode) override
    {
        if (refuse_)
            throw Exception(QStringLiteral("Не удалось переключить режим экрана «%1»").arg(screen));
        log_->switched << QStringLiteral("%1 %2").arg(screen).arg(mode.Id);
        output_.Current = mode;
    }
    void SwitchBack(const QString &screen, const DisplayMode &mode) override
    {
        if (refuse_)
            throw Exception(QStringLiteral("Не удалось переключить режим экрана «%1»").arg(screen));
        log_->switchedBack << QStringLiteral("%1 %2").arg(screen).arg(mode.Id);
        output_.Current = mode;
        first_ = mode;
    }
    // Another program (xrandr, the desktop's settings) sets the output's mode.
    void SetFromOutside(const DisplayMode &mode)
    {
        output_.Current = mode;
        first_ = mode;
    }
    void Restore() override
    {
        if (!Switched())
            return;
        ++log_->restored;
        output_.Current = first_;
    }
    bool Switched() const override { return !(output_.Current == first_); }

private:
    QString screen_;
    OutputModes output_;
    DisplayMode first_;
    bool refuse_;
    std::shared_ptr<ModesLog> log_;
};
