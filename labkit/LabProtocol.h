#pragma once

// The lab protocol in a lab program: the session's book in the protocols folder, with the
// equipment of the session (the TV's and the monitor's screens) in its header; a session the
// program left open (a crash, a power cut) is offered back at start; the session is closed when
// the program ends. Lab suites set a folder of their own (OverrideProtocolFolder) before
// they record.

#include "LabTools.h"
#include "Workbook.h"

#include <functional>

class QWidget;

using ProtocolKey = KeyWindow<workbook::TProtocolWindow>;

// Where the session files go: "Протоколы" in the user's documents folder, or the folder a test
// set (an empty one restores the default).
QString ProtocolFolder();
void OverrideProtocolFolder(const QString &folder);

// Makes the book of the program whose main window is `main` (F5 records into it before any
// window shows it), and F3 in the main window, which makes the protocol window on its first
// press, then opens and hides it; both belong to `main` and go into `tools`. `lab` is the
// program's name ("chromabench") and `labTitle` the lab's as the student knows it.
void InstallLabProtocol(LabTools &tools, QWidget *main, const QString &lab,
                        const QString &labTitle);

// The TV's and the monitor's screens now.
void DescribeScreens(workbook::SessionHeader &header);

// Offers back the newest session of the book's lab left open in its folder: asks
// "Продолжить протокол от …?" through `ask` and, on yes, goes on with it; on no, closes it so that
// it is not offered again (its file stays). Returns whether a session was taken back.
bool OfferOpenSession(workbook::Workbook &book, const std::function<bool(const QString &)> &ask);

// Where the session goes on when its folder cannot be written: shows `problem` over `main` with
// "Выбрать папку…" and "Позже", then a folder dialog; empty for none (the records stay in
// memory).
QString AskProtocolFolder(QWidget *main, const QString &problem);

// At the program's start, once its main window is shown: offers back the session of `book` left
// open, asking in a message box over `main`.
void AskToResumeSession(QWidget *main, workbook::Workbook &book);
