// TimeCompression.h: the player's choice of game seconds per real second
// (the user's compression), the pause lock, the drop to real time while modal
// windows are open, and the upkeep of the repeating weather alarm. Every
// change reaches the simulation as a time-compression event
// (CompressionEvents.h), due at once.
#pragma once

#include <cstdint>

class CommandMessage;

// The user's compression: 15 at program start.
int16_t GetUserTimeCompression();
void SetUserTimeCompression(int16_t compression);

// The time lock: set at program start and while the game is paused. While it
// is set nothing here posts a compression. SetTimeLock changes only the flag
// (the window layout of a saved game sets it on loading); pausing and
// unpausing is Game2UI2::SetTimeCompressionLock.
bool IsTimeLocked();
void SetTimeLock(bool locked);

// One rung of the ladder 1, 5, 15, 30, 60, 300, 900, 1800 down (direction
// below 0) or up. At the ends, and for a value off the ladder, the value
// stays. The value is posted (changed or not) unless the time lock is set.
// While a modal window holds real time the step moves the player's choice
// that the last window's close brings back, and nothing is posted: the
// game stays at 1 until then. The time-compression dialog's reply does the
// same.
void StepTimeCompression(int8_t direction);
// A modal window opens or closes: the first open drops the compression to 1
// and remembers the user's; the close that ends the last brings it back. A
// close without an open changes nothing. EndRealTimeLock forgets the nesting
// without bringing the compression back. An open and EndRealTimeLock do
// nothing while the time lock is set; a close then still leaves the nesting
// and gives the compression back unposted, for the unpause to post.
void PushRealTime();
void PopRealTime();
void EndRealTimeLock();

// The time-compression dialog: a command (code 6) of eight toggles in ladder
// order, the player's choice set (the first for a value off the ladder),
// with TimeCompressionDialogDone as its reply handler, handed to the dialog
// opener. Without an opener the command is destroyed and nothing opens.
void OpenTimeCompressionDialog();
// The dialog's reply: the first set toggle chooses the compression, which is
// posted unless the time lock is set or a modal window holds real time (no
// toggle set: nothing changes). The command is destroyed here.
void TimeCompressionDialogDone(CommandMessage* message);

// The dialog resource and command code of the time-compression dialog.
// The windows install the routine that opens a dialog resource with its
// command (SimulationCalls::openCompressionDialog).
constexpr int32_t TIME_COMPRESSION_DIALOG = 0x7B0229;
constexpr uint16_t TIME_COMPRESSION_COMMAND = 6;

// Takes every alarm event out of the queue and deletes it.
void RemoveAlarmEvents();
// Posts the repeating weather alarm (interval 900 s).
void ScheduleWeatherAlarm();
// Leaves exactly one weather alarm (a valid alarm of the weather kind) in
// the queue, as a loaded game needs: a game whose file brought none back
// gets one, first due at the next multiple of 900 s after the present game
// time, where a game that held one from its start has it (without it the
// weather would never step again); of several, the first in the queue stays
// and the others are taken out and deleted, so that the weather steps once
// per interval. The one kept, when due a whole interval or more before the
// present game time (a damaged file's clock far ahead of its events), is
// due again at the next multiple of its interval after it: it would
// otherwise catch up one firing a step, a weather step each, for as many
// steps as intervals lie between. Alarms of other kinds, and invalid ones,
// are left alone.
// Without an Arena it does nothing.
void KeepOneWeatherAlarm();

namespace Game2UI2 {
// The pause: true posts a compression of 0 and sets the time lock; false
// posts the user's compression and clears the lock.
void SetTimeCompressionLock(bool lock);
} // namespace Game2UI2
