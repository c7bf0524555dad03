// ShareContactsEvent.cpp: the share-contacts event's record and its maker.
#include "simulation/ShareContactsEvent.h"

#include <algorithm>
#include <cstring>

#include "core/AllocationCheck.h"
#include "core/StreamFields.h"
#include "missions/MissionCalls.h"

ShareContactsEvent::ShareContactsEvent(uint16_t unitID) : unitID(unitID) {}

bool ShareContactsEvent::HandleEvent() { return false; }

Event* ShareContactsEvent::Clone() const
{
    auto* const copy = new ShareContactsEvent(unitID);
    copy->SetDueTime(GetTime());
    return copy;
}

bool ShareContactsEvent::Describe(char* text, uint16_t size) const
{
    if (text == nullptr || size == 0)
        return true;
    static const char kText[] = "Delete Unit";
    const size_t n = std::min<size_t>(size - 1, sizeof(kText) - 1);
    std::memcpy(text, kText, n);
    text[n] = '\0';
    return true;
}

void ShareContactsEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, unitID);
    SaveBase(out);
}

bool ShareContactsEvent::Load(std::istream& in)
{
    uint16_t readUnit = 0;
    LoadField(in, readUnit);
    if (!in || !LoadBase(in))
        return false;
    unitID = readUnit;
    return true;
}

void InstallShareContactsEventMaker()
{
    MissionCalls missions = SetMissionCalls(MissionCalls());
    missions.makeShareContactsEvent = [](uint16_t unitID) -> Event* {
        auto* const event = new ShareContactsEvent(unitID);
        AllocationCheck(event);
        return event;
    };
    SetMissionCalls(missions);
}
