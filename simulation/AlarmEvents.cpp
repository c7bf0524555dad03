// AlarmEvents.cpp: the repeating alarm, its handlers and its saved form.
#include "simulation/AlarmEvents.h"

#include "core/ErrorReport.h"
#include "core/StreamFields.h"
#include "world/gam2anim.h"

const AlarmHandler AlarmHandlerTable[ALARM_KIND_COUNT] = {
    nullptr,                          // 0: none
    &gam2anim::RequestWeatherUpdate,  // 1: weather update request
};

bool AlarmEvent::CanFire(uint16_t interval, uint16_t kind)
{
    return interval != 0 && kind < ALARM_KIND_COUNT && AlarmHandlerTable[kind] != nullptr;
}

AlarmEvent::AlarmEvent(uint16_t interval, uint16_t kind) : interval(interval), kind(kind)
{
    if (CanFire(interval, kind))
        valid = 1;
    else
        PostToMessageLog(INVALID_TEXT);
    // The first firing is at game time `interval`, whatever the time now.
    SetDueTime(GameTime(interval));
}

bool AlarmEvent::HandleEvent()
{
    if (valid == 0 || !CanFire(interval, kind))
        return false;
    AlarmHandlerTable[kind]();
    SetTime(GameTime(GetTime().Get() + interval));
    return true;
}

void AlarmEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, valid);
    SaveField(out, interval);
    SaveField(out, kind);
    SaveBase(out);
}

bool AlarmEvent::Load(std::istream& in)
{
    uint8_t readValid = 0;
    uint16_t readInterval = 0;
    uint16_t readKind = 0;
    LoadField(in, readValid);
    LoadField(in, readInterval);
    LoadField(in, readKind);
    if (!in || !LoadBase(in))
        return false;
    interval = readInterval;
    kind = readKind;
    // A damaged record marked valid that cannot fire would stay due for ever
    // (its due time never moves): it is read as invalid and leaves the queue.
    valid = (readValid != 0 && CanFire(readInterval, readKind)) ? 1 : 0;
    return true;
}
