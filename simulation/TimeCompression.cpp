// TimeCompression.cpp: the user's compression, the pause lock and the modal
// nesting, and the weather alarm's upkeep.
#include "simulation/TimeCompression.h"

namespace {
int16_t gUserCompression = 15;
}

int16_t GetUserTimeCompression() { return gUserCompression; }
void SetUserTimeCompression(int16_t compression) { gUserCompression = compression; }
void StepTimeCompression(int8_t) {}
void PushRealTime() {}
void PopRealTime() {}
void EndRealTimeLock() {}
void OpenTimeCompressionDialog() {}
void TimeCompressionDialogDone(CommandMessage*) {}
void RemoveAlarmEvents() {}
void ScheduleWeatherAlarm() {}
