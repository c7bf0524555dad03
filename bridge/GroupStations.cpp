// GroupStations.cpp: the group bridge's stations and axes: a member's patrol
// type, axis slot and sector, the group's axes and their sectors, the
// sectors of the formation window and the map square of a group.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bridge/GroupByID.h"
#include "bridge/gam2grp.h"
#include "core/AllocationCheck.h"
#include "core/NavMath.h"
#include "core/gam2arena.h"
#include "simulation/ScheduledEvents.h"
#include "units/Group.h"
#include "units/StationRecord.h"
#include "units/Unit.h"
#include "world/Nav2Game.h"

namespace group_stations {

// A member's group and its station there; both null when the unit, its
// group or the station is missing.
struct Membership {
    Group* group = nullptr;
    // Set together with the group or not at all, so callers test the station alone.
    StationRecord* station = nullptr;
};

// Goes from the unit to its parent id, to the group of that id, to the station the group keeps for
// the unit. The pointers lead into the group's own data, so a change made through them changes the
// group.
Membership MembershipOf(uint16_t unitID)
{
    const Unit* const unit = unitID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
    Group* const group = unit != nullptr ? GroupByID(unit->GetParentID()) : nullptr;
    StationRecord* const station = group != nullptr ? group->GetMemberStation(unitID) : nullptr;
    if (station == nullptr)
        return {};
    return {group, station};
}

// A bearing turned by the axis, brought below a full circle.
int32_t Turned(int32_t bearing, int32_t axis)
{
    // Summed in 64 bits so that two large angles cannot overflow. One subtraction is enough when
    // both are below a full circle: in degrees, 20 turned by an axis of 350 is 370, which becomes
    // 10.
    int64_t sum = int64_t{bearing} + axis;
    if (sum >= gam2grp::FULL_CIRCLE)
        sum -= gam2grp::FULL_CIRCLE;
    return static_cast<int32_t>(sum);
}

// A true bearing made relative to the axis, brought to 0 or above.
int32_t Relative(int32_t bearing, int32_t axis)
{
    // Undoes Turned: in degrees, a true 10 against an axis of 350 is -340, which becomes 20.
    int64_t difference = int64_t{bearing} - axis;
    if (difference < 0)
        difference += gam2grp::FULL_CIRCLE;
    return static_cast<int32_t>(difference);
}

// How far up and right of a group's map point the view square's direction
// is probed (map units).
constexpr int32_t VIEW_PROBE = 4096;

}  // namespace group_stations

namespace gam2grp {

// An unchanged type returns early, which spares the group a station update.
void SetPatrolType(uint16_t unitID, uint8_t type)
{
    const group_stations::Membership m = group_stations::MembershipOf(unitID);
    if (m.station == nullptr || m.station->kind == type)
        return;
    m.group->SetMemberStationKind(unitID, type);
    // Comes after the change, so that the copy carries the new type.
    m.group->CopyStationToAirStation(unitID);
    m.group->UpdateStations(true);
}

// The answer 0 also stands for a unit without a station.
uint8_t GetPatrolType(uint16_t unitID)
{
    const group_stations::Membership m = group_stations::MembershipOf(unitID);
    return m.station != nullptr ? m.station->kind : uint8_t{0};
}

void SetStationAxis(uint16_t unitID, uint16_t slot)
{
    const group_stations::Membership m = group_stations::MembershipOf(unitID);
    if (m.station == nullptr || slot >= Group::AXIS_COUNT)
        return;
    // The station's stored bearings stay as they are, so from here on they count from the new
    // slot's axis.
    m.station->axis = slot;
    m.group->CopyStationToAirStation(unitID);
}

// Answers a slot, or one of two codes: NOT_A_GROUP for a unit with no parent, NO_UNIT for a
// missing unit and also for one whose parent is no group or keeps no station for it.
int32_t GetStationAxis(uint16_t unitID)
{
    const Unit* const unit = unitID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
    if (unit == nullptr)
        return NO_UNIT;
    if (unit->GetParentID() == 0)
        return NOT_A_GROUP;
    const group_stations::Membership m = group_stations::MembershipOf(unitID);
    return m.station != nullptr ? m.station->axis : NO_UNIT;
}

void MoveStation(uint16_t unitID, NavVector first, NavVector second, uint8_t kind)
{
    // Whole vectors are swapped, so each bearing stays with its range: the nearer corner gives the
    // left bearing and the farther one the right, whichever way the caller drew them.
    if (second.range < first.range)
        std::swap(first, second);
    const group_stations::Membership m = group_stations::MembershipOf(unitID);
    if (m.station == nullptr)
        return;
    StationRecord& s = *m.station;
    s.minRange = first.range;
    s.leftBearing = first.bearing;
    s.maxRange = second.range;
    s.rightBearing = second.bearing;
    const int32_t axis = m.group->GetAxisBearing(s.axis);
    if (axis == -1)
        return;
    // Bearings are kept relative to the axis, so the station turns with it. In degrees, corners at
    // true 10 and 40 on an axis of 350 are stored as 20 and 50.
    s.leftBearing = group_stations::Relative(s.leftBearing, axis);
    s.rightBearing = group_stations::Relative(s.rightBearing, axis);
    s.option = kind;
    s.mode = StationMode::IN;
    s.leg = 0;
    m.group->CopyStationToAirStation(unitID);
    // Posted once the record is complete and copied, so that whatever the event sets off finds the
    // new limits.
    auto* const move = new StationMoveEvent(unitID, GameTime(0));
    AllocationCheck(move);
    gam2arena::PostEvent(move);
    m.group->UpdateStations(true);
}

// The reverse of MoveStation: stored 20 on an axis of 350 degrees comes back as true 10. Without
// an axis bearing (-1) the stored bearings are given unturned. On false, both vectors are left
// untouched.
bool GetStationRange(uint16_t unitID, NavVector& first, NavVector& second)
{
    const group_stations::Membership m = group_stations::MembershipOf(unitID);
    if (m.station == nullptr)
        return false;
    const StationRecord& s = *m.station;
    first = {s.minRange, s.leftBearing};
    second = {s.maxRange, s.rightBearing};
    const int32_t axis = m.group->GetAxisBearing(s.axis);
    if (axis != -1) {
        first.bearing = group_stations::Turned(first.bearing, axis);
        second.bearing = group_stations::Turned(second.bearing, axis);
    }
    return true;
}

int32_t GetAxisBearing(uint16_t groupID, uint16_t slot)
{
    const Group* const group = GroupByID(groupID);
    return group != nullptr ? group->GetAxisBearing(slot) : NO_UNIT;
}

void SetAxisBearing(uint16_t groupID, uint16_t slot, int32_t bearing)
{
    Group* const group = GroupByID(groupID);
    if (group == nullptr || slot >= Group::AXIS_COUNT)
        return;
    // Asked before the call below, which creates a missing axis and would make the answer true in
    // every case.
    const bool existed = group->HasAxis(slot);
    group->SetAxisBearing(slot, bearing);   // an existing slot refreshes the stations itself
    if (!existed)
        group->UpdateStations(true);
}

void SetAxisReference(uint16_t groupID, uint16_t slot, uint16_t contactID)
{
    if (Group* const group = GroupByID(groupID))
        group->SetAxisContact(slot, contactID);
}

void SetAxisWidth(uint16_t groupID, uint16_t slot, int32_t offset)
{
    Group* const group = GroupByID(groupID);
    if (group == nullptr || slot >= Group::AXIS_COUNT)
        return;
    if (!group->HasAxis(slot))
        group->SetAxisWidth(slot, Group::AXIS_HALF_WIDTH);   // created at bearing 0
    // Read after the axis is sure to exist; the default width given above is replaced at the end.
    const int32_t bearing = group->GetAxisBearing(slot);
    const int32_t widened = static_cast<int32_t>(int64_t{bearing} + offset);
    // The offset is an angle on the map's scale, while the group keeps the real angle at its
    // position; GetAxisSector converts back with Add_Real_Angle.
    group->SetAxisWidth(slot, NavMath::Real_Angle_Between(group->GetPosition(), bearing, widened));
}

// The slot is tested first, so a bad slot answers BAD_SLOT even for a missing unit; an axis not
// set answers the same. The edges are written only on success, and the width returned reaches to
// each side, so the sector spans twice that.
int32_t GetAxisSector(uint16_t groupID, uint16_t slot, int32_t& left, int32_t& right)
{
    if (slot >= Group::AXIS_COUNT)
        return BAD_SLOT;
    const Unit* const unit = groupID != 0 ? gam2arena::FindUnit(groupID) : nullptr;
    if (unit == nullptr)
        return NO_UNIT;
    const Group* const group = GroupByID(groupID);
    if (group == nullptr)
        return NOT_A_GROUP;
    if (!group->HasAxis(slot))
        return BAD_SLOT;
    const int32_t bearing = group->GetAxisBearing(slot);
    const int32_t width = group->GetAxisWidth(slot);
    right = NavMath::Add_Real_Angle(group->GetPosition(), bearing, width);
    left = NavMath::Add_Real_Angle(group->GetPosition(), bearing, -width);
    return width;
}

void GetStationRects(uint16_t groupID, uint8_t patrolType, std::unique_ptr<Group::StationSector[]>& out,
                     uint16_t& count)
{
    // Cleared first, so an early return leaves a null array and a count of 0.
    out.reset();
    count = 0;
    const Group* const group = GroupByID(groupID);
    if (group == nullptr)
        return;
    const std::vector<Group::StationSector> sectors = group->GetStationSectors(patrolType);
    if (sectors.empty())
        return;
    // The count is capped at 65535 to fit its type, and the array and the copy both use the capped
    // value.
    count = static_cast<uint16_t>(std::min<size_t>(sectors.size(), UINT16_MAX));
    out = std::make_unique<Group::StationSector[]>(count);
    std::copy_n(sectors.begin(), count, out.get());
}

// Finds the half side by projecting a point twice the formation radius away, along the map's
// diagonal, and taking the larger of its x and y distances from the centre.
bool GetGroupViewRect(uint16_t groupID, XYRect& out)
{
    const Group* const group = GroupByID(groupID);
    if (group == nullptr)
        return false;
    int32_t radius = group->GetFormationRadius();
    // A formation without extent still gets a square, as if its radius were one nautical mile.
    if (radius == 0)
        radius = RANGE_PER_NM;
    const LatLonPoint at = group->GetPosition();
    const XYPoint centre = Nav2Game::LatLonToXY(at);
    // Probing in map units gives the true bearing of the map's diagonal at this place, which the
    // projection need not keep at 45 degrees.
    const LatLonPoint corner = Nav2Game::XYToLatLon(XYPoint(centre.x + group_stations::VIEW_PROBE, centre.y + group_stations::VIEW_PROBE));
    const int32_t bearing = NavMath::Get_Vector(at, corner).bearing;
    const LatLonPoint reach =
        NavMath::Get_LatLonPoint_From_Vector(at, static_cast<int32_t>(std::min<int64_t>(2 * int64_t{radius}, INT32_MAX)),
                                             bearing);
    const XYPoint far = Nav2Game::LatLonToXY(reach);
    const int64_t h = std::max(std::llabs(int64_t{far.x} - centre.x), std::llabs(int64_t{far.y} - centre.y));
    // Capped so that the full side, twice the half, still fits in 32 bits.
    const auto half = static_cast<int32_t>(std::min<int64_t>(h, INT32_MAX / 2));
    // The larger y goes first. A centre of (1000, 2000) and a reach of (1300, 2250) give a half of
    // 300 and the corners (700, 2300) and (1300, 1700).
    out = XYRect(centre.x - half, centre.y + half, centre.x + half, centre.y - half);
    return true;
}

}  // namespace gam2grp
