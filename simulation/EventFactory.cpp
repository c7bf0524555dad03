// EventFactory.cpp: the table of event makers by type code.
#include "simulation/EventFactory.h"

#include <new>

#include "core/AllocationCheck.h"

#include "missions/VictoryCheckEvent.h"
#include "simulation/AircraftEvents.h"
#include "simulation/AlarmEvents.h"
#include "simulation/CompressionEvents.h"
#include "simulation/ContactEvents.h"
#include "simulation/GroupEvents.h"
#include "simulation/MissionEvents.h"
#include "simulation/MultiActionEvent.h"
#include "simulation/OrderEvents.h"
#include "simulation/ProcessUnitPathEvent.h"
#include "simulation/ReloadEvents.h"
#include "simulation/RemovalEvents.h"
#include "simulation/ReplenishEvent.h"
#include "simulation/RequestPathEvent.h"
#include "simulation/ShareContactsEvent.h"
#include "simulation/SonobuoyEvents.h"
#include "simulation/StationEvents.h"
#include "simulation/UnitOrderEvents.h"
#include "simulation/WeaponEvents.h"
#include "simulation/WeaponRunEvents.h"
#include "world/PathReturnEvent.h"
#include "world/WeatherEvent.h"

namespace {

template <class T>
Event* MakeEmpty()
{
    Event* const event = new (std::nothrow) T();
    AllocationCheck(event);
    return event;
}

// One row per type code; the comment names the class the code stands for
// (Event.h, EventClassName) while its row is still empty.
constexpr EventMaker MAKERS[EVENT_FACTORY_ROWS] = {
    nullptr,                                // 0x00 no event
    MakeEmpty<RequestPathEvent>,            // 0x01
    MakeEmpty<ContactUpdateEvent>,          // 0x02
    MakeEmpty<SetTimeCompressionEvent>,     // 0x03
    MakeEmpty<PathReturnEvent>,             // 0x04
    MakeEmpty<MergeUnitEntriesEvent>,       // 0x05
    MakeEmpty<NewUnitEvent>,                // 0x06
    MakeEmpty<ProcessUnitPathEvent>,        // 0x07
    MakeEmpty<SetSensorsEvent>,             // 0x08
    MakeEmpty<WeaponTargetEvent>,           // 0x09
    MakeEmpty<MultiActionEvent>,            // 0x0a
    nullptr,                                // 0x0b no class
    nullptr,                                // 0x0c AttackEvent
    nullptr,                                // 0x0d AttackExecutionEvent
    MakeEmpty<UnitReadyEvent>,              // 0x0e
    nullptr,                                // 0x0f LaunchAircraftEvent
    MakeEmpty<LandEvent>,                   // 0x10
    nullptr,                                // 0x11 LandOrRefuelEvent
    MakeEmpty<ReloadEvent>,                 // 0x12
    nullptr,                                // 0x13 TankerEvent
    nullptr,                                // 0x14 EmitterSelectionEvent
    MakeEmpty<ReplenishEvent>,              // 0x15
    nullptr,                                // 0x16 TowedArrayEvent
    // 0x17..0x3b: no class (37 codes)
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr,
    MakeEmpty<StationUpdateEvent>,          // 0x3c
    MakeEmpty<SetSpeedEvent>,               // 0x3d
    MakeEmpty<SetAltitudeEvent>,            // 0x3e
    nullptr,                                // 0x3f StationMoveEvent
    nullptr,                                // 0x40 StationSetEvent
    nullptr,                                // 0x41 no class
    nullptr,                                // 0x42 GroupMemberCheckEvent
    MakeEmpty<DeleteUnitEvent>,             // 0x43
    nullptr,                                // 0x44 UpdateSideMissionsEvent
    MakeEmpty<DropSonobuoyEvent>,           // 0x45
    MakeEmpty<AlarmEvent>,                  // 0x46
    MakeEmpty<MissionUnitEvent>,            // 0x47
    MakeEmpty<GunFireEvent>,                // 0x48
    nullptr,                                // 0x49 TimesUpEvent
    MakeEmpty<VictoryCheckEvent>,           // 0x4a
    MakeEmpty<WeatherEvent>,                // 0x4b
    MakeEmpty<WeaponStepEvent>,             // 0x4c
    MakeEmpty<ClearPathEvent>,              // 0x4d
    MakeEmpty<GroupReviewEvent>,            // 0x4e
    MakeEmpty<SetCommunicationsEvent>,      // 0x4f
    MakeEmpty<RemoveEmptyEntryEvent>,       // 0x50
    nullptr,                                // 0x51 SetCurrentEntryEvent
    nullptr,                                // 0x52 GameMessageEvent
    MakeEmpty<ShareContactsEvent>,          // 0x53
    MakeEmpty<MissionEvent>,                // 0x54
    MakeEmpty<ContactAreaEvent>,            // 0x55
    nullptr,                                // 0x56 MissionSensorsEvent
};

static_assert(sizeof(MAKERS) / sizeof(MAKERS[0]) == 87);

} // namespace

EventMaker GetEventMaker(uint8_t typeCode)
{
    return typeCode < EVENT_FACTORY_ROWS ? MAKERS[typeCode] : nullptr;
}

Event* MakeEventOfCode(uint8_t typeCode)
{
    const EventMaker maker = GetEventMaker(typeCode);
    return maker != nullptr ? maker() : nullptr;
}

EventFactory InstallEventFactory()
{
    return SetEventFactory(&MakeEventOfCode);
}
