// EventFactory.cpp: the table of event makers by type code.
#include "simulation/EventFactory.h"

#include <new>

#include "core/AllocationCheck.h"

#include "missions/VictoryCheckEvent.h"
#include "simulation/AirOrders.h"
#include "simulation/AircraftEvents.h"
#include "simulation/AlarmEvents.h"
#include "simulation/AttackEvents.h"
#include "simulation/CompressionEvents.h"
#include "simulation/ContactEvents.h"
#include "simulation/EmitterSelection.h"
#include "simulation/GroupEvents.h"
#include "simulation/MissionEvents.h"
#include "simulation/NewUnitEvent.h"
#include "simulation/MultiActionEvent.h"
#include "simulation/OrderEvents.h"
#include "simulation/ProcessUnitPathEvent.h"
#include "simulation/ReloadEvents.h"
#include "simulation/RemovalEvents.h"
#include "simulation/ReplenishEvent.h"
#include "simulation/RequestPathEvent.h"
#include "simulation/ScheduledEvents.h"
#include "simulation/ShareContactsEvent.h"
#include "simulation/SonobuoyEvents.h"
#include "simulation/StationEvents.h"
#include "simulation/TankerEvent.h"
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
    MakeEmpty<AttackEvent>,                 // 0x0c
    MakeEmpty<AttackExecutionEvent>,        // 0x0d
    MakeEmpty<UnitReadyEvent>,              // 0x0e
    MakeEmpty<LaunchAircraftEvent>,         // 0x0f
    MakeEmpty<LandEvent>,                   // 0x10
    MakeEmpty<LandOrRefuelEvent>,           // 0x11
    MakeEmpty<ReloadEvent>,                 // 0x12
    MakeEmpty<TankerEvent>,                 // 0x13
    MakeEmpty<EmitterSelectionEvent>,       // 0x14
    MakeEmpty<ReplenishEvent>,              // 0x15
    MakeEmpty<TowedArrayEvent>,             // 0x16
    // 0x17..0x3b: no class (37 codes)
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr,
    MakeEmpty<StationUpdateEvent>,          // 0x3c
    MakeEmpty<SetSpeedEvent>,               // 0x3d
    MakeEmpty<SetAltitudeEvent>,            // 0x3e
    MakeEmpty<StationMoveEvent>,            // 0x3f
    MakeEmpty<StationSetEvent>,             // 0x40
    nullptr,                                // 0x41 no class
    MakeEmpty<GroupMemberCheckEvent>,       // 0x42
    MakeEmpty<DeleteUnitEvent>,             // 0x43
    MakeEmpty<UpdateSideMissionsEvent>,     // 0x44
    MakeEmpty<DropSonobuoyEvent>,           // 0x45
    MakeEmpty<AlarmEvent>,                  // 0x46
    MakeEmpty<MissionUnitEvent>,            // 0x47
    MakeEmpty<GunFireEvent>,                // 0x48
    MakeEmpty<TimesUpEvent>,                // 0x49
    MakeEmpty<VictoryCheckEvent>,           // 0x4a
    MakeEmpty<WeatherEvent>,                // 0x4b
    MakeEmpty<WeaponStepEvent>,             // 0x4c
    MakeEmpty<ClearPathEvent>,              // 0x4d
    MakeEmpty<GroupReviewEvent>,            // 0x4e
    MakeEmpty<SetCommunicationsEvent>,      // 0x4f
    MakeEmpty<RemoveEmptyEntryEvent>,       // 0x50
    MakeEmpty<SetCurrentEntryEvent>,        // 0x51
    MakeEmpty<GameMessageEvent>,            // 0x52
    MakeEmpty<ShareContactsEvent>,          // 0x53
    MakeEmpty<MissionEvent>,                // 0x54
    MakeEmpty<ContactAreaEvent>,            // 0x55
    MakeEmpty<MissionSensorsEvent>,         // 0x56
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
