// SonobuoyLegs.cpp: the choice of a sonobuoy type and the laying of a
// sonobuoy leg along a path.
#include "bridge/SonobuoyLegs.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "annex/AnnexTables.h"
#include "annex/SensorAnnex.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "core/AllocationCheck.h"
#include "core/ErrorReport.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "simulation/SonobuoyEvents.h"
#include "units/Game2UI2.h"
#include "units/Group.h"
#include "units/Mount.h"
#include "units/PositionNode.h"
#include "units/Sensor.h"
#include "units/SonobuoyLine.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "units/Weapon.h"

namespace sonobuoy_legs {

// Sensor types that make a buoy of class 3.
constexpr uint32_t SONAR_SENSOR = 5;
constexpr uint32_t DIRECTIONAL_SENSOR = 17;
constexpr uint8_t SONAR_CLASS = 3;
// A sensor record flag that sets bit 1 of the class.
constexpr uint32_t CLASS_FLAG = 0x20;
constexpr uint8_t CLASS_BITS = 0x0F;

// Spacings in range units (4096 to the nautical mile).
constexpr uint32_t SHORT_SPACING = 0x3000;     // below 3 nm the reach is doubled
constexpr uint32_t NO_TYPE_SPACING = 0xA000;   // 10 nm
constexpr uint32_t ZERO_SPACING = 0x5000;      // 5 nm
// Object-flag bits of a new sonobuoy line.
constexpr uint16_t LINE_OBJECT_BITS = 0x9000;

// The buoys of one unit's mounts offered to the choice.
void OfferBuoys(const Unit& unit, uint8_t wanted, uint8_t& best, uint16_t& chosen)
{
    for (const Mount* mount = unit.mounts.First(); mount != nullptr; mount = mount->GetNext()) {
        for (const WeaponRec* record = mount->weapons.First(); record != nullptr; record = record->GetNext()) {
            if (record->shotsLeft == 0)
                continue;
            const WeaponAnnex* const weapon = Annex::FindWeapon(record->weaponID);
            if (weapon == nullptr || weapon->GetWeaponKind() != Game2UI2::SONOBUOY_KIND)
                continue;
            const uint8_t buoyClass = Game2UI2::SonobuoyClassOf(record->weaponID);
            if (buoyClass <= best && buoyClass >= wanted) {
                best = buoyClass;
                chosen = record->weaponID;
            }
        }
    }
}

// Moves the node toward target by the distance covered in one second at a
// speed of `spacing` knots (spacing x 4096 / 3600 range units): the node's
// own move while the spacing fits its 16-bit speed, the same step worked
// here for wider spacings. True when the target lay nearer than the step.
bool StepToward(PositionNode& node, const LatLonPoint& target, uint32_t spacing)
{
    if (spacing <= UINT16_MAX)
        return node.MoveToward(target, static_cast<uint16_t>(spacing), 1);
    const int64_t step = int64_t{spacing} * RANGE_PER_NM / 3600;
    const NavVector leg = NavMath::Get_Vector_Planar(node.GetPosition(), target);
    if (leg.range <= step) {
        node.SetPosition(target);
        return leg.range < step;
    }
    node.SetPosition(NavMath::Get_LatLonPoint_From_Vector(node.GetPosition(), static_cast<int32_t>(step),
                                                          leg.bearing));
    return false;
}

// The drop of one buoy of the line from the launcher.
Event* NewDrop(uint16_t launcherID, uint16_t lineID, uint16_t kind)
{
    auto* const drop = new DropSonobuoyEvent(launcherID, lineID, static_cast<uint8_t>(kind));
    AllocationCheck(drop);
    return drop;
}

// The name of a line the launcher lays: its buoys' names, "Seedpod
// Sonobuoy", so that the contacts the line hears tell by whom they were
// detected; empty when the launcher holds no buoy.
std::string LineName(const Unit& launcher, uint16_t kind)
{
    const WeaponAnnex* const buoy = Annex::FindWeapon(Game2UI2_calls::FindSonobuoyType(launcher, kind));
    if (buoy == nullptr)
        return {};
    std::string name = buoy->className.Text();
    const std::string second = buoy->secondName.Text();
    if (!second.empty())
        name += (name.empty() ? "" : " ") + second;
    return name.substr(0, NameString::MAX_LENGTH);
}

}  // namespace sonobuoy_legs

namespace Game2UI2 {

uint8_t SonobuoyClassOf(uint16_t weaponID)
{
    const WeaponAnnex* const weapon = Annex::FindWeapon(weaponID);
    const AnnexTable<SensorAnnex>* const sensors = Annex::Tables().Sensors();
    if (weapon == nullptr || sensors == nullptr)
        return 0;
    uint8_t buoyClass = 0;
    for (const IDRecord* id = weapon->sensors.First(); id != nullptr; id = id->GetNext()) {
        const SensorAnnex* const sensor = sensors->Find(id->GetKey());
        if (sensor == nullptr)
            continue;
        const uint32_t type = sensor->GetSensorType();
        buoyClass = (type == sonobuoy_legs::SONAR_SENSOR || type == sonobuoy_legs::DIRECTIONAL_SENSOR) ? sonobuoy_legs::SONAR_CLASS : 0;
        if ((sensor->recordFlags & sonobuoy_legs::CLASS_FLAG) != 0)
            buoyClass |= 1;
    }
    return buoyClass;
}

}  // namespace Game2UI2

namespace Game2UI2_calls {

uint16_t FindSonobuoyType(const Unit& unit, uint16_t kind)
{
    const uint8_t wanted = static_cast<uint8_t>(kind & sonobuoy_legs::CLASS_BITS);
    uint8_t best = Game2UI2::NO_BUOY_CLASS;
    uint16_t chosen = 0;
    if (const auto* const group = dynamic_cast<const Group*>(&unit)) {
        for (const GroupEntry* member = group->members.First(); member != nullptr; member = member->GetNext()) {
            if (const Unit* const memberUnit = gam2arena::FindUnit(member->GetKey()))
                sonobuoy_legs::OfferBuoys(*memberUnit, wanted, best, chosen);
        }
    } else {
        sonobuoy_legs::OfferBuoys(unit, wanted, best, chosen);
    }
    return chosen;
}

}  // namespace Game2UI2_calls

namespace Game2UI2 {

uint16_t FindSonobuoyTypeOf(uint16_t unitID, uint8_t kind)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    return unit != nullptr ? Game2UI2_calls::FindSonobuoyType(*unit, kind) : 0;
}

uint32_t SonobuoySpacing(const Unit& launcher, uint16_t kind)
{
    const uint16_t type = Game2UI2_calls::FindSonobuoyType(launcher, kind);
    if (type == 0)
        return sonobuoy_legs::NO_TYPE_SPACING;
    uint32_t spacing = 0;
    {
        // The buoy's reach: the longest range of the sensors a buoy of the
        // type is built with (a buoy not yet in the water has none switched
        // on, so its working reach would always be 0).
        const Weapon buoy(type);
        uint16_t reach = 0;
        for (const Sensor* sensor = buoy.sensors.First(); sensor != nullptr; sensor = sensor->GetNext())
            reach = std::max(reach, sensor->maxRange.Get());
        spacing = uint32_t{reach} * RANGE_PER_NM;
    }
    if (spacing < sonobuoy_legs::SHORT_SPACING)
        spacing *= 2;
    return spacing != 0 ? spacing : sonobuoy_legs::ZERO_SPACING;
}

}  // namespace Game2UI2

namespace Game2UI2_calls {

PositionNode* CreateSonobuoyLeg(uint16_t launcherID, PositionNode* legPoint, uint16_t kind, SonobuoyLegLaid* laid)
{
    if (laid != nullptr)
        *laid = SonobuoyLegLaid{};
    if (legPoint == nullptr)
        return nullptr;
    PositionNode* const first = legPoint->FirstOfChain();
    PositionNode* const next = legPoint->GetNext();
    if (next == nullptr)
        return first;
    const Unit* const launcher = gam2arena::FindUnit(launcherID);
    if (launcher == nullptr) {
        ErrorBox("CreateSonobuoyLeg:: unit nonexistant");
        return first;
    }
    UnitList* const units = UnitList::GetArenaList();
    const uint16_t lineID = units != nullptr ? units->NewKey() : 0;
    if (lineID == 0)
        return first;   // no unit list, or no free unit id: no leg
    const uint32_t spacing = Game2UI2::SonobuoySpacing(*launcher, kind);

    auto* const line = new SonobuoyLine();
    AllocationCheck(line);
    line->SetKey(lineID);
    line->SetSideID(launcher->GetSideID());
    line->SetName(sonobuoy_legs::LineName(*launcher, kind).c_str());
    line->SetPosition(legPoint->GetPosition());
    line->SetStateFlags(static_cast<uint16_t>(line->GetStateFlags() | sonobuoy_legs::LINE_OBJECT_BITS));
    units->Insert(line);
    // What the line hears goes to the side record of the unit that laid it,
    // which it joins, so that the record stays while the line does; a line
    // without one would post its contacts to no record at all.
    if (SideContacts* const record = launcher->sideEntryID != 0 ? gam2arena::FindSide(launcher->sideEntryID) : nullptr)
        line->SetSide(*record, 0);
    if (laid != nullptr)
        *laid = SonobuoyLegLaid{lineID, spacing};

    legPoint->AddEvent(sonobuoy_legs::NewDrop(launcherID, lineID, kind));
    const LatLonPoint target = next->GetPosition();
    PositionNode* current = legPoint;
    int32_t remaining = NavMath::Get_Vector_Planar(current->GetPosition(), target).range;
    for (;;) {
        // A copy of the current point without its events.
        auto* const copy = new PositionNode(current->GetPosition(), current->GetAltitude());
        AllocationCheck(copy);
        const bool reached = sonobuoy_legs::StepToward(*copy, target, spacing);
        const int32_t left = NavMath::Get_Vector_Planar(copy->GetPosition(), target).range;
        // A step that brings the point no nearer ends the leg as well, so
        // that the loop always ends.
        if (reached || left >= remaining) {
            delete copy;
            break;
        }
        remaining = left;
        copy->AddEvent(sonobuoy_legs::NewDrop(launcherID, lineID, kind));
        current->InsertChainAfter(copy);
        current = copy;
    }
    return first;
}

}  // namespace Game2UI2_calls
