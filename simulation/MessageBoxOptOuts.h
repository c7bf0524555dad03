// MessageBoxOptOuts.h: the kinds of staff message that the player has turned
// off in the game options dialog, so that they open no message window, kept
// from one run to the next as files in the folder "options" of the working
// directory, beside the user options' files (UserOptions.h): the file
// "<name>.opt" exists while its kind is off. As with the user options, the
// file's content is never read. Which message classes each kind covers is the
// dialog's (windows/OptionsDialog.h).
#pragma once

#include <string>

// The four kinds, in the dialog's order: "Platform Hit/Destroyed", "New
// Contacts", "Contact Change", "General Info".
constexpr int MESSAGE_BOX_KINDS = 4;
extern const char* const gMessageBoxOptOutNames[MESSAGE_BOX_KINDS];

// The path of a kind's file, ".\options\<name>.opt"; "" for a kind out of
// range.
std::string MessageBoxOptOutPath(int kind);

// True when the kind's file opens for reading (the kind is off); false for a
// kind out of range.
bool IsMessageBoxOptedOut(int kind);

// Makes the kind's file (off: the folder too, when it is missing) or removes
// it. True when the file stands as asked afterwards; false, also for a kind
// out of range, when it could not be made or removed.
bool KeepMessageBoxOptOut(int kind, bool off);
