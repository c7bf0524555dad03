// ErrorServices.h: the window side of the three reports of core/ErrorReport.h
// (FatalError, ErrorBox, PostToMessageLog), installed behind that gateway by
// InstallWindowReports (WindowsFills.cpp), and the forms that work on a given root window
// (ErrorBoxOf, PostToMessageLogOf) with ClearMessageLog. Without a desktop
// the reports keep the gateway's standard-output behaviour: a fatal report
// is printed and returns, an error box and a log line show nothing.
#pragma once

#include "core/CoreCalls.h"
#include "core/ErrorReport.h"

class UI_WINDOW;

// The fatal report's closing line and the program's exit code after it.
constexpr const char* FATAL_ERROR_LAST_LINE = "Fatal Error.  Unable to continue.  Sorry.";
constexpr int FATAL_ERROR_EXIT_CODE = 100;
// A stop signal's exit code is this plus the signal's number.
constexpr int STOP_SIGNAL_EXIT_BASE = 128;

namespace WindowReports {

// With a desktop: posts "\n**** Fatal Error ****\n<text>\nPlease Quit
// Tessarn3 now.\n" as a game message (class MESSAGE_CLASS_ALWAYS), sends the
// front game message window (type 21) the activation event, runs the
// interface (Interface::Step, then the screen refresh) until the user quits,
// or until a stop signal (SIGINT, SIGTERM) comes, then writes the palette
// file, closes Allegro, deletes the world objects, prints
// FATAL_ERROR_LAST_LINE and ends the program with exit code 100 (after a stop
// signal 128 plus its number: 130, 143). A fatal report made while one is
// already running only reaches the message log: the running one ends the
// program.
void FatalError(const char* text);
// With a desktop: writes the text on standard error (a newline added
// unless it ends in one), then ErrorBoxOf the desktop. Nothing without one.
void ErrorBox(const char* text);
// PostToMessageLogOf the desktop, ignoring the answer.
void PostToMessageLog(const char* text);

}  // namespace WindowReports

// The error box on root: posts "\n**** Error ****\n<text>\n" as a modal game
// message (which waits until its window is closed), sends the front game
// message window still open under root (type 21) the activation event, waits
// for one further input event and drops it. False for a null root, true
// otherwise. A null text counts as empty.
bool ErrorBoxOf(UI_WINDOW* root, const char* text);

// Adds the text as one line to the first message log window (type 2) under
// root, refreshes the screen and copies the line to the after-action log.
// Without a log window the line is kept for the log opened again
// (MessageLogWindow::KeepLine) and copied to the after-action log, and the
// answer is false; a null root or text does nothing and answers false.
bool PostToMessageLogOf(UI_WINDOW* root, const char* text);

// Empties the first message log window on the desktop, if there is one, and
// forgets the lines a closed log kept: the game they belong to has ended.
void ClearMessageLog();
