// TimeCompression.h: the player's choice of game seconds per real second
// (the user's compression), the pause lock, the drop to real time while modal
// windows are open, and the upkeep of the repeating weather alarm. Every
// change reaches the simulation as a time-compression event.
#pragma once

#include <cstdint>

class CommandMessage;

// The user's compression: 15 at program start.
int16_t GetUserTimeCompression();
void SetUserTimeCompression(int16_t compression);

// One rung of the ladder 1, 5, 15, 30, 60, 300, 900, 1800 down (direction
// below 0) or up.
void StepTimeCompression(int8_t direction);
// A modal window opens or closes; EndRealTimeLock forgets the nesting.
void PushRealTime();
void PopRealTime();
void EndRealTimeLock();

// The time-compression dialog and its reply handler.
void OpenTimeCompressionDialog();
void TimeCompressionDialogDone(CommandMessage* message);

// Takes every alarm event out of the queue and deletes it.
void RemoveAlarmEvents();
// Posts the repeating weather alarm (interval 900 s).
void ScheduleWeatherAlarm();
