#pragma once

class QWidget;

// For the start-up measurement (bench/startup.sh): when the environment
// variable TVLAB_STARTUP_PROBE names a file, appends to it the wall-clock
// moment in nanoseconds at which the TV window is first exposed
// ("tv-mapped NS") and at which the main window's first paint is done
// ("main-painted NS"), and each place the TV window takes: its screen, its
// size in device pixels (the size its pages draw for) and whether it is full
// screen ("tv-shown SCREEN WxH fullscreen|window"; the end-to-end suites read
// it where they cannot read the window system). Without the variable it
// installs nothing.
void InstallStartupProbe(QWidget *main, QWidget *tv);

// With the same variable set, appends "mark WHAT NS": a step of the start-up
// done at that moment (for finding where the time goes).
void StartupMark(const char *what);
