#pragma once

#include "SysUtils.h"

#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

// The application object: its title, its standard error box and the one
// dispatcher through which user, timer and window-system events reach the
// programs' handlers.
class TForm;

class TApplication
{
public:
    QString Title;
    // The first window created: closing it ends the program, whatever other
    // windows (the TV window) are still shown.
    QPointer<TForm> MainForm;

    // Shows the error box with the exception's message (modal). Tests replace
    // the box with SetErrorBox to record the messages instead.
    void ShowException(const std::exception &e);
    void SetErrorBox(std::function<void(const QString &message)> box);

    // Runs a handler for an event that came from outside the program's own code.
    // An exception ends the handler and is shown; it never crosses Qt's event
    // loop. Handlers that code runs (a position set from a handler) are plain
    // calls instead, so their exceptions go up to the code that set the value.
    template <class F> void Dispatch(F &&handler) noexcept
    {
        try {
            std::forward<F>(handler)();
        } catch (const std::exception &e) {
            ShowException(e);
        } catch (...) {
            ShowException(Exception(QStringLiteral("Unknown error")));
        }
    }

private:
    std::function<void(const QString &)> box_;
};

TApplication *Application();

// A handler for a control's signal or a key, run through the dispatcher; what the signal
// carries is left to the handler's own captures.
template <class F> auto Dispatched(F f)
{
    return [f](auto &&...) { Application()->Dispatch(f); };
}

// Calls an event handler if one is assigned (a plain call).
inline void Fire(const TNotifyEvent &event, TObject *sender)
{
    if (event)
        event(sender);
}

// Maps the form library's font names onto installed fonts with full Cyrillic
// coverage. Called once when the application starts.
void InstallFontSubstitutes();

// The installed family a form's font name stands for once the substitutes are
// in: the first of its stand-ins that is installed, looked up once. Other
// names, and every name before the substitutes are installed, come back as
// they are. (Asking the font database for a family that is not installed
// makes it search its fallbacks each time a new size or style is loaded.)
QString InstalledFamily(const QString &name);
