// TimeCompression.cpp: the user's compression, the pause lock and the modal
// nesting, the compression dialog's command, and the weather alarm's upkeep.
#include "simulation/TimeCompression.h"

#include "core/AllocationCheck.h"
#include "core/CommandMessage.h"
#include "core/EventList.h"
#include "core/gam2arena.h"
#include "simulation/AlarmEvents.h"
#include "simulation/CompressionEvents.h"
#include "simulation/SimulationCalls.h"

namespace {

// Game seconds per real second the player can choose, slowest first.
constexpr int16_t LADDER[] = {1, 5, 15, 30, 60, 300, 900, 1800};
constexpr int LADDER_SIZE = static_cast<int>(sizeof LADDER / sizeof LADDER[0]);
// The weather alarm: every 900 game seconds, kind 1.
constexpr uint16_t WEATHER_ALARM_INTERVAL = 900;

int16_t gUserCompression = 15;    // the player's choice
int16_t gSavedCompression = 1;    // the user's when the first modal window opened
int16_t gModalDepth = 0;          // open modal windows that took real time
bool gTimeLock = true;            // the game is paused

// Posts the compression to the simulation, due at once. Without a simulation
// to take it the event is dropped.
void PostCompression(int16_t compression)
{
    auto* const event = new SetTimeCompressionEvent(static_cast<uint16_t>(compression));
    AllocationCheck(event);
    if (gam2arena::GetArenaAccess() == nullptr) {
        delete event;
        return;
    }
    gam2arena::PostEvent(event);
}

// The rung of the ladder holding value; -1 when it is off the ladder.
int LadderIndex(int16_t value)
{
    for (int i = 0; i < LADDER_SIZE; ++i) {
        if (LADDER[i] == value)
            return i;
    }
    return -1;
}

// The player's choice: while a modal window holds real time it is the one
// kept for its close, and the compression in force stays 1.
int16_t& ChosenCompression()
{
    return gModalDepth > 0 ? gSavedCompression : gUserCompression;
}

// Makes value the player's choice. Posted unless real time is held (the
// closing window posts it) or the time lock is set (the unpause posts it).
void ChooseCompression(int16_t value)
{
    ChosenCompression() = value;
    if (gModalDepth == 0 && !gTimeLock)
        PostCompression(gUserCompression);
}

} // namespace

int16_t GetUserTimeCompression() { return gUserCompression; }
void SetUserTimeCompression(int16_t compression) { gUserCompression = compression; }

bool IsTimeLocked() { return gTimeLock; }
void SetTimeLock(bool locked) { gTimeLock = locked; }

void StepTimeCompression(int8_t direction)
{
    int16_t chosen = ChosenCompression();
    const int index = LadderIndex(chosen);
    if (index >= 0) {
        const int next = direction < 0 ? index - 1 : index + 1;
        if (next >= 0 && next < LADDER_SIZE)
            chosen = LADDER[next];
    }
    ChooseCompression(chosen);
}


void PushRealTime()
{
    if (gTimeLock)
        return;
    if (gModalDepth == 0)
        gSavedCompression = gUserCompression;
    ++gModalDepth;
    gUserCompression = 1;
    PostCompression(gUserCompression);
}

void PopRealTime()
{
    // A window that opened while the game ran and closes while it stands
    // paused still leaves the nesting, and the last one still gives the
    // player's compression back, posted by the unpause: left counted, no
    // later window would give it back and the game would run at real time
    // after every message.
    if (gModalDepth == 1) {
        gUserCompression = gSavedCompression;
        if (!gTimeLock)
            PostCompression(gUserCompression);
    }
    if (gModalDepth > 0)
        --gModalDepth;
}

void EndRealTimeLock()
{
    if (!gTimeLock)
        gModalDepth = 0;
}

void OpenTimeCompressionDialog()
{
    auto* const message = new CommandMessage(TIME_COMPRESSION_COMMAND, 0, 0, 0, &TimeCompressionDialogDone, nullptr);
    AllocationCheck(message);
    const int index = LadderIndex(ChosenCompression());
    const int chosen = index >= 0 ? index : 0;
    for (int i = 0; i < LADDER_SIZE; ++i)
        message->AddToggle(i == chosen ? 1 : 0, 0);
    if (SimulationCallsSeam().Get().openCompressionDialog == nullptr) {
        delete message;
        return;
    }
    SimulationCallsSeam().Get().openCompressionDialog(TIME_COMPRESSION_DIALOG, message);
}

void TimeCompressionDialogDone(CommandMessage* message)
{
    if (message == nullptr)
        return;
    message->FirstArgument();
    for (int i = 0; i < LADDER_SIZE; ++i) {
        if (message->GetNextChar() != 0) {
            ChooseCompression(LADDER[i]);
            break;
        }
    }
    delete message;
}

void RemoveAlarmEvents()
{
    // Each alarm is taken out whole, then deleted by its new owner here.
    while (Event* const alarm = gam2arena::FindEvent(nullptr, EventCode::ALARM)) {
        if (!RemoveQueuedEvent(alarm))
            break;
        delete alarm;
    }
}

void ScheduleWeatherAlarm()
{
    auto* const alarm = new AlarmEvent(WEATHER_ALARM_INTERVAL, ALARM_KIND_WEATHER);
    AllocationCheck(alarm);
    if (gam2arena::GetArenaAccess() == nullptr) {
        delete alarm;
        return;
    }
    gam2arena::PostEvent(alarm);
}

namespace time_compression {

// The first weather alarm of the queue, due again at the next multiple of
// its interval after the game time when it lags a whole interval or more.
// A lag of less is the ordinary catch-up of a step and stays as it is.
void MoveFarBehindAlarm()
{
    for (Event* e = gam2arena::FindEvent(nullptr, EventCode::ALARM); e != nullptr;
         e = gam2arena::FindEvent(e, EventCode::ALARM)) {
        auto* const alarm = static_cast<AlarmEvent*>(e);
        if (!alarm->IsValid() || alarm->GetKind() != ALARM_KIND_WEATHER)
            continue;
        const uint32_t now = gam2arena::GetGameTime();
        const uint32_t interval = alarm->GetInterval();
        const uint32_t due = alarm->GetTime().Get();
        if (interval == 0 || due > now || now - due < interval)
            return;
        if (!RemoveQueuedEvent(alarm))
            return;
        alarm->SetDueTime(GameTime((now / interval + 1) * interval));
        gam2arena::PostEvent(alarm);
        return;
    }
}

}  // namespace time_compression

void KeepOneWeatherAlarm()
{
    if (gam2arena::GetArenaAccess() == nullptr)
        return;
    bool kept = false;
    Event* alarm = gam2arena::FindEvent(nullptr, EventCode::ALARM);
    while (alarm != nullptr) {
        Event* const next = gam2arena::FindEvent(alarm, EventCode::ALARM);
        const auto* const timer = static_cast<const AlarmEvent*>(alarm);
        if (timer->IsValid() && timer->GetKind() == ALARM_KIND_WEATHER) {
            if (!kept) {
                kept = true;
            } else if (RemoveQueuedEvent(alarm)) {
                delete alarm;
            }
        }
        alarm = next;
    }
    if (kept) {
        time_compression::MoveFarBehindAlarm();
        return;
    }
    auto* const added = new AlarmEvent(WEATHER_ALARM_INTERVAL, ALARM_KIND_WEATHER);
    AllocationCheck(added);
    const uint32_t now = gam2arena::GetGameTime();
    added->SetDueTime(GameTime((now / WEATHER_ALARM_INTERVAL + 1) * WEATHER_ALARM_INTERVAL));
    gam2arena::PostEvent(added);
}

namespace Game2UI2 {

void SetTimeCompressionLock(bool lock)
{
    PostCompression(lock ? 0 : gUserCompression);
    gTimeLock = lock;
}

} // namespace Game2UI2
