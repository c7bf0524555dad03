// GroupMembers.cpp: units joining and leaving a group, the lead and the
// side, the speed limits and orders, the group's step along its path, and
// the operations the group answers for its members.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/FacilityAnnex.h"
#include "annex/PlaneAnnex.h"
#include "annex/SensorAnnex.h"
#include "annex/ShipAnnex.h"
#include "annex/SubAnnex.h"
#include "core/AllocationCheck.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "units/Game2UI.h"
#include "units/Group.h"
#include "units/Nav2Game.h"
#include "units/Plane.h"
#include "units/PropulsionPlant.h"
#include "units/Status.h"
#include "units/StatusWeather.h"
#include "units/UnitEvents.h"
#include "units/UnitsCalls.h"
#include "units/gam2side.h"
#include "units/ui2game.h"

namespace {

// The best sonar figure of a record's sensor list: the negated last of the
// sensor record's five 16-bit figures, over the sonars; not below 0.
int16_t SonarValueOf(const IDRecordList& sensors)
{
    const AnnexTable<SensorAnnex>* const table = Annex::Tables().Sensors();
    int32_t best = 0;
    if (table == nullptr)
        return 0;
    for (const IDRecord* r = sensors.First(); r != nullptr; r = r->GetNext()) {
        const SensorAnnex* const sensor = table->Find(r->GetKey());
        if (sensor == nullptr)
            continue;
        // Only these seven sensor types count as sonars; any other type in the list is passed
        // over, whatever its figure.
        const uint32_t type = sensor->GetSensorType();
        const bool sonar = type == 4 || type == 5 || (type >= 11 && type <= 15);
        // The margin is stored negated, so the lowest figure is the best: margins of -40 and -65
        // give 40 and then 65. A positive margin turns negative here and cannot beat the starting
        // 0.
        if (sonar)
            best = std::max<int32_t>(best, -int32_t{sensor->jamMargin});
    }
    // Negating the smallest 16-bit figure, -32768, gives 32768, which does not fit the return
    // type. The work is therefore done in 32 bits and cut to 32767 here.
    return static_cast<int16_t>(std::min<int32_t>(best, INT16_MAX));
}

// Copies the three capability bytes of whichever annex record type is passed. An id without a
// record arrives as null and leaves the entry's bytes as they were.
template <class Record>
void CopyCapability(GroupEntry& entry, const Record* record)
{
    if (record == nullptr)
        return;
    for (int i = 0; i < 3; ++i)
        entry.capability[i] = record->bytes[i];
}

// Fills the planning figures of a new entry from the member's annex record. Each table may be
// absent and each lookup may fail, and the field concerned then keeps the value the entry was
// built with. A sonar value is set for 'S' and 'U' members only, a load value for 'F' and 'S'
// only; PlanStations works the load value out again before it sorts the ships.
void FillEntry(GroupEntry& entry, Unit& member)
{
    const uint16_t id = member.GetAnnexID();
    AnnexTables& tables = Annex::Tables();
    switch (member.GetTypeLetter()) {
    case 'F':
        if (tables.Facilities() != nullptr)
            CopyCapability(entry, tables.Facilities()->Find(id));
        entry.loadValue = static_cast<uint16_t>(member.SumWeaponRatings(8));
        break;
    case 'P':
        if (tables.Planes() != nullptr)
            CopyCapability(entry, tables.Planes()->Find(id));
        break;
    case 'S':
        if (tables.Ships() != nullptr) {
            const ShipAnnex* const ship = tables.Ships()->Find(id);
            CopyCapability(entry, ship);
            if (ship != nullptr)
                entry.sonarValue = SonarValueOf(ship->sensors);
        }
        entry.loadValue = static_cast<uint16_t>(member.SumWeaponRatings(8));
        break;
    case 'U':
        if (tables.Subs() != nullptr) {
            const SubAnnex* const sub = tables.Subs()->Find(id);
            CopyCapability(entry, sub);
            if (sub != nullptr)
                entry.sonarValue = SonarValueOf(sub->sensors);
        }
        break;
    default:
        break;
    }
}

// Resource texts of the status lines: the setting names of settings 0 to 3,
// the text without a setting in force.
constexpr int32_t TEXT_SETTINGS[] = {0x7B01EF, 0x7B019B, 0x7B019C, 0x7B01F0};
constexpr int32_t TEXT_NO_SETTING = 0x7B01EE;

// The two letters whose joining or leaving calls for a new station plan, because PlanStations lays
// out the ships and submarines of the group.
bool IsVessel(char letter)
{
    return letter == 'S' || letter == 'U';
}

}  // namespace

// Takes a unit into the group: the list entry, the station in the formation, the common speed and
// the mission follow in that order. The group itself, an unknown id and a unit of another side are
// refused without any change.
void Group::AddMember(uint16_t unitID, const StationRecord* templateStation)
{
    if (unitID == GetID())
        return;
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr || unit->GetSideID() != GetSideID())
        return;
    // The first member gives the group its side record; a later member with
    // a record of its own still joins, and the group keeps the record it has
    // (the entry follow-up moves it to the lead's record when that changes).
    if (sideEntryID == 0) {
        // The test is for a missing side record, not for an empty list. The group is also entered
        // as a member of that record, which FollowLeadEntry later undoes when the lead's record
        // differs.
        sideEntryID = unit->sideEntryID;
        leadID = unitID;
        UnitEntry::AddMember(sideEntryID, GetID());
    }
    // A unit that is already a member keeps its entry and station; a second entry would make the
    // walks over the list count it twice.
    if (members.Find(unitID) != nullptr)
        return;
    auto* const entry = new GroupEntry(unitID);
    AllocationCheck(entry);
    // The list holds the entry from here on; RemoveMember takes it out and deletes it.
    members.Insert(entry);
    // The unit's own path is dropped, since from now on it keeps a station relative to the group.
    unit->ClearPath();
    FillEntry(*entry, *unit);
    StationRecord* const station = formation->AddMember(unitID, templateStation);
    unit->SetParentID(GetID());
    if (IsVessel(unit->GetTypeLetter()))
        needsStationPlan = 1;
    PostOrDrop(MakeStationEvent(EventCode::STATION_SET, unitID, GameTime(0)));
    if (station != nullptr)
        station->ApplyStationEvents();
    // The limits must include the new member before the speed is ordered again below, or the group
    // could hold a speed the newcomer cannot reach.
    RecomputeSpeedLimits();
    const uint16_t wanted = static_cast<uint16_t>(std::max(0, speed + speedCarry));
    speedCarry = 0;
    // SetSpeed passes the order to the group's own plant only when the agreed speed differs from
    // the one held. Putting the speed one off makes the same figure count as a change: with 12
    // wanted, 11 is held for a moment and the order for 12 goes through. A wanted speed of 0 wraps
    // to 65535, which differs as well.
    speed = static_cast<uint16_t>(wanted - 1);
    SetSpeed(wanted, GetAltitude());
    UpdateStations(false);
    const uint16_t mission = gam2side::GetUnitMissionID(GetID());
    // A unit already on the group's mission only needs its group noted; otherwise it is moved to
    // the group's mission.
    if (gam2side::GetUnitMissionID(unitID) == mission)
        gam2side::SetUnitGroup(unitID, GetID());
    else
        gam2side::SetPlaneMissions(unitID, mission);
}

// Takes a unit out of the group, and with it the member planes based on it. The unit itself may no
// longer exist: its entry and station are still removed, which the planning relies on when it
// drops vanished members.
void Group::RemoveMember(uint16_t unitID)
{
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit != nullptr) {
        if (IsVessel(unit->GetTypeLetter())) {
            needsStationPlan = 1;
        } else if (auto* const plane = dynamic_cast<Plane*>(unit)) {
            for (StationRecord* s = airStations.First(); s != nullptr; s = s->GetNext()) {
                if (s->mode == StationMode::FLYING && s->unitID == unitID) {
                    // The station goes back to wanting an aircraft, and two fields change their
                    // meaning with the mode: unitID now holds the plane's annex id and leg its
                    // loadout id. RequestReplacements reads them that way to launch a like
                    // aircraft, so mode and fields must change together.
                    s->mode = StationMode::WANTED;
                    s->unitID = plane->GetAnnexID();
                    s->leg = plane->loadoutID;
                    break;
                }
            }
        }
    }
    GroupEntry* const entry = members.Find(unitID);
    if (entry == nullptr)
        return;
    members.Remove(entry);
    delete entry;
    // When the lead leaves, the first entry left in the list takes over and the group adopts its
    // side record. When nobody is left, the group has no lead and schedules its own deletion.
    if (unitID == leadID || members.First() == nullptr) {
        if (members.First() == nullptr) {
            leadID = 0;
            ScheduleDeletion(0);
        } else {
            leadID = members.First()->GetKey();
            if (const Unit* const lead = gam2arena::FindUnit(leadID))
                sideEntryID = lead->sideEntryID;
        }
    }
    formation->RemoveMember(unitID);
    if (unit != nullptr)
        unit->SetParentID(0);
    gam2side::SetUnitGroup(unitID, 0);
    // Planes based on the leaver go with it and land there. The ids are
    // copied first: each removal changes the list.
    std::vector<uint16_t> ids;
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext())
        ids.push_back(e->GetKey());
    for (uint16_t id : ids) {
        const auto* const plane = dynamic_cast<const Plane*>(gam2arena::FindUnit(id));
        // Membership is tested again because an earlier removal in this loop runs the whole method
        // for its plane and may already have taken out later ids of the copy.
        if (plane == nullptr || plane->homeBaseID != unitID || members.Find(id) == nullptr)
            continue;
        RemoveMember(id);
        // The landing is posted after the removal, so the plane has left the group when the event
        // is handled.
        PostOrDrop(MakeLandEvent(id, unitID, gam2arena::GetGameTime()));
    }
    // An emptied group has nothing left to limit or place. For the others the limits are worked
    // out anew, as the leaver may have been the slowest.
    if (members.First() != nullptr && needsStationPlan != 0) {
        RecomputeSpeedLimits();
        UpdateStations(false);
    }
}

void Group::SetMemberStationKind(uint16_t unitID, uint8_t kind)
{
    if (GetMemberStation(unitID) != nullptr)
        formation->SetStationKind(unitID, kind);
}

// Builds the group's speed table as the minimum over its members. Each row is first raised to the
// ceiling and then lowered member by member; without the reset, a slow unit that has left would go
// on holding the group back.
void Group::RecomputeSpeedLimits()
{
    PropulsionPlant* const plant = OwnPlant();
    if (plant == nullptr)
        return;
    for (auto& row : plant->speedTable)
        row[0].speed = GetSpeedCeiling();
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext())
        LimitSpeedByMember(e->GetKey());
}

// The member's speeds at its position's altitude (see SetSpeed).
void Group::LimitSpeedByMember(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    PropulsionPlant* const plant = OwnPlant();
    // Planes do not slow a group of ships: they count only in a group of letter 'A'.
    if (unit == nullptr || plant == nullptr || (unit->GetTypeLetter() == 'P' && GetGroupLetter() != 'A'))
        return;
    for (int16_t s = 0; s < PropulsionPlant::SETTINGS; ++s) {
        const uint16_t v = unit->GetMaxSpeedAtAltitude(s, unit->PositionObject::GetAltitude());
        // Limits only go down here, so the order of the members does not matter: members with 30
        // and 22 knots at a setting leave 22 in that row.
        if (v < plant->speedTable[s][0].speed)
            plant->speedTable[s][0].speed = v;
    }
}

// Each member is offered the speed at its position's altitude: the virtual
// GetAltitude of a ship is its sensor height, above the surface band of its
// plant, where every offer would be answered with the plant's idle speed.
// The walks repeat until one leaves the offer unchanged. Members that cannot
// agree (one cannot go as slow as another can go fast) would make the walks
// go round for ever: a walk that ends on an offer an earlier walk ended on
// shows that, and the group then takes the slowest answer of that walk.
uint16_t Group::SetSpeed(uint16_t wanted, int16_t altitude)
{
    const uint16_t before = speed;
    uint16_t offer = wanted;
    // Holds the offer at the end of each walk that changed it. If one member answers 5 at most and
    // the next 10 at least, an offer of 8 ends the first walk on 10, and so does the second: the
    // repeat is found and the slowest answer, 5, is taken.
    std::vector<uint16_t> walkEnds;
    for (;;) {
        bool changed = false;
        uint16_t slowest = UINT16_MAX;
        for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
            Unit* const unit = gam2arena::FindUnit(e->GetKey());
            const StationRecord* const station = formation->Find(e->GetKey());
            // Members that take no speed order, have no station or are steering to their station
            // are not asked, so they neither lower the offer nor keep the walks going.
            if (unit == nullptr || !TakesSpeedOrder(*unit) || station == nullptr
                || station->mode == StationMode::STEERING)
                continue;
            const uint16_t answer = unit->SetSpeed(offer, unit->PositionObject::GetAltitude());
            slowest = std::min(slowest, answer);
            if (answer != offer) {
                // The changed offer goes to the members after this one in the same walk; those
                // before it hear of it in the next walk. With limits of 30 and 22 and an offer of
                // 25, the first walk ends on 22 and the second confirms it.
                offer = answer;
                changed = true;
            }
        }
        if (!changed)
            break;
        if (std::find(walkEnds.begin(), walkEnds.end(), offer) != walkEnds.end()) {
            offer = slowest;
            break;
        }
        walkEnds.push_back(offer);
    }
    uint16_t result = offer;
    // The group's own plant is ordered only when the agreed speed is new. Its answer, not the
    // offer, is then returned and decides whether the station update is told of a change.
    if (offer != before) {
        result = Unit::SetSpeed(offer, altitude);
        speedCarry = 0;
    }
    UpdateStations(result != before);
    return result;
}

// Counts the member ships only; the weapons of submarines, planes and facilities do not enter the
// group's sum.
int32_t Group::SumWeaponRatings(uint32_t target) const
{
    int32_t sum = 0;
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        const Unit* const unit = gam2arena::FindUnit(e->GetKey());
        if (unit != nullptr && unit->GetTypeLetter() == 'S')
            sum += unit->SumWeaponRatings(target);
    }
    return sum;
}

// Moves the group itself along its path for the elapsed seconds and then turns the axes that track
// something. The members are not moved here; they learn of changes through UpdateStations.
void Group::Move(uint8_t elapsed)
{
    PositionNode* const next = GetPath();
    if (next != nullptr && plants.First() == nullptr)
        return;
    const PropulsionPlant* const plant = OwnPlant();
    // A negative setting is looked up as setting 0. Without a speed band in force at the group's
    // altitude the group stays where it is, though its axes are still served below.
    if (next != nullptr && plant != nullptr && plant->BandInForce(plant->setting < 0 ? 0 : plant->setting,
                                                                  GetAltitude()) >= 0) {
        // The speed is read as a signed figure, so a value of 32768 or more, such as 65535, comes
        // out negative and counts as standing still.
        const int32_t knots = std::max<int32_t>(0, static_cast<int16_t>(speed));
        const NavVector v = NavMath::Get_Vector(GetPosition(), next->GetPosition());
        course = v.bearing;
        // Knots times seconds over 3600 is the distance in nautical miles, here in range units: 18
        // knots for 10 seconds are a twentieth of a mile. The product is formed in 64 bits and
        // divided last, so that short steps are not lost to rounding.
        const int64_t step = int64_t{knots} * RANGE_PER_NM * elapsed / 3600;
        // A step that reaches the node ends exactly on it, and what is left of the step is
        // dropped; the next leg starts with the next call. The node must leave the path before it
        // is deleted, and its events are posted while it still exists.
        if (step >= v.range) {
            SetPosition(next->GetPosition());
            path.Remove(next);
            next->PostEvents();
            delete next;
            ui2game::PathChanged(GetID());
            UpdateStations(true);
        } else if (step > 0) {
            SetPosition(NavMath::Get_LatLonPoint_From_Vector(GetPosition(), static_cast<int32_t>(step), v.bearing));
        }
    }
    bool tracking = false;
    for (uint16_t i = 0; i < AXIS_COUNT; ++i) {
        if (axes[i] != nullptr && axes[i]->tracking == 1) {
            ReaimAxis(i);
            tracking = true;
        }
    }
    // Tracking axes turn with each call, but the stations follow them only after more than
    // TRACKING_REFRESH has passed since their last update.
    if (tracking && lastStationUpdate.Get() + TRACKING_REFRESH < gam2arena::GetGameTime())
        UpdateStations(true);
}

void Group::ClearPath()
{
    Unit::ClearPath();
    UpdateStations(true);
}

void Group::BuildEngagementList(uint32_t mask, uint16_t targetID, const NavVector& toTarget, Chain<TimedRecord>& out,
                                uint32_t flags)
{
    if (sideEntryID == 0)
        return;
    LatLonPoint reference;
    // The side's own contact gives the target's place. Without one it is worked out from the
    // vector passed in, which starts at the group's position.
    if (!UnitEntry::FindContact(sideEntryID, targetID, reference))
        reference = NavMath::Get_LatLonPoint_From_Vector(GetPosition(), toTarget.range, toTarget.bearing);
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        Unit* const unit = gam2arena::FindUnit(e->GetKey());
        // Each member gets a vector from its own position to the common point; the caller's vector
        // would be off by the member's distance from the group's position.
        if (unit != nullptr)
            unit->BuildEngagementList(mask, targetID, NavMath::Get_Vector(unit->GetPosition(), reference), out, flags);
    }
}

int32_t Group::GetSensorTypeState(uint8_t sensorType) const
{
    int32_t best = 0;
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        // The member's answer is read as a signed byte: 255 becomes -1 and loses to the starting
        // 0, so the result is never negative.
        if (const Unit* const unit = gam2arena::FindUnit(e->GetKey()))
            best = std::max<int32_t>(best, static_cast<int8_t>(unit->GetSensorTypeState(sensorType)));
    }
    return best;
}

bool Group::HasActiveEmitter() const
{
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        const Unit* const unit = gam2arena::FindUnit(e->GetKey());
        if (unit != nullptr && unit->HasActiveEmitter())
            return true;
    }
    return false;
}

uint32_t Group::GetMaxAircraftSize(bool first, bool second) const
{
    // A member's answer may lead back to this group. The flag makes such a nested question return
    // 0 instead of walking the members again without end. GetAircraftRoom shares the flag, so a
    // question of either kind stops the other too.
    if (aircraftWalk_)
        return 0;
    auto& guard = const_cast<Group*>(this)->aircraftWalk_;
    guard = true;
    uint32_t best = 0;
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        if (const Unit* const unit = gam2arena::FindUnit(e->GetKey()))
            best = std::max(best, unit->GetMaxAircraftSize(first, second));
    }
    // The flag must be lowered on each way out of the walk; left set, later questions of both
    // kinds would be answered with 0.
    guard = false;
    return best;
}

int32_t Group::GetAircraftRoom(uint32_t flags) const
{
    if (aircraftWalk_)
        return 0;
    auto& guard = const_cast<Group*>(this)->aircraftWalk_;
    guard = true;
    int32_t sum = 0;
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        if (const Unit* const unit = gam2arena::FindUnit(e->GetKey()))
            sum += unit->GetAircraftRoom(flags);
    }
    guard = false;
    return sum;
}

void Group::EnableDataLink()
{
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        if (Unit* const unit = gam2arena::FindUnit(e->GetKey()))
            unit->EnableDataLink();
    }
}

void Group::DisableDataLink()
{
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        if (Unit* const unit = gam2arena::FindUnit(e->GetKey()))
            unit->DisableDataLink();
    }
}

namespace {

// The lead of a group as a reach question goes to it; null without one.
Unit* LeadOf(uint16_t leadID)
{
    // A lead id can outlive its unit, so callers must test the result even when the id is not 0.
    return leadID != 0 ? gam2arena::FindUnit(leadID) : nullptr;
}

}  // namespace

// The lead answers for the whole group; the other members are not asked. A plane is asked about
// the way there and back, any other lead only whether it can reach the point. A group without a
// lead answers no.
bool Group::CanReachAndReturn(const LatLonPoint& point, uint16_t knots, int32_t altitude)
{
    Unit* const lead = LeadOf(leadID);
    if (const auto* const plane = dynamic_cast<const Plane*>(lead))
        return plane->CanReachAndReturn(point, knots, static_cast<int16_t>(altitude));
    return lead != nullptr && lead->CanReachPoint(point, knots, altitude);
}

bool Group::CanReachAndReturnHalf(const LatLonPoint& point, uint16_t knots, int32_t altitude)
{
    Unit* const lead = LeadOf(leadID);
    if (const auto* const plane = dynamic_cast<const Plane*>(lead))
        return plane->CanReachAndReturnHalf(point, knots, static_cast<int16_t>(altitude));
    return lead != nullptr && lead->CanReachPoint(point, knots, altitude);
}

// The answer is 1 as soon as one member ship has a sensor reach of the kind asked for, otherwise
// 0; it is not a mask, and members other than ships are not asked.
uint32_t Group::GetCapabilities(uint32_t kind) const
{
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        const Unit* const unit = gam2arena::FindUnit(e->GetKey());
        if (unit == nullptr || unit->GetTypeLetter() != 'S')
            continue;
        if (const uint32_t answer = unit->HasSensorReach(kind) ? 1u : 0u)
            return answer;
    }
    return 0;
}

namespace {

// A record's aircraft are ready when all of PlaneRec::READY_FLAGS are set.
uint32_t CountAircraftOf(Unit& unit, bool readyOnly)
{
    const PlaneRecList* const list = unit.GetPlaneRecList();
    if (list == nullptr)
        return 0;
    return readyOnly ? list->CountReadyAircraft() : list->CountAircraft();
}


// The aircraft of the member ships and facilities, all or the ready ones.
uint32_t CountMembersAircraft(const Group& group, bool readyOnly)
{
    uint32_t n = 0;
    for (const GroupEntry* e = group.members.First(); e != nullptr; e = e->GetNext()) {
        Unit* const unit = gam2arena::FindUnit(e->GetKey());
        // Aircraft are counted on the ships and facilities that carry them; planes that are group
        // members themselves are not in the figure.
        if (unit != nullptr && (unit->GetTypeLetter() == 'S' || unit->GetTypeLetter() == 'F'))
            n += CountAircraftOf(*unit, readyOnly);
    }
    return n;
}

}  // namespace

uint32_t Group::CountMemberAircraft() const
{
    return CountMembersAircraft(*this, false);
}

uint32_t Group::CountMemberReadyAircraft() const
{
    return CountMembersAircraft(*this, true);
}

Group::MemberTally Group::TallyMembers() const
{
    MemberTally tally;
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        const Unit* const unit = gam2arena::FindUnit(e->GetKey());
        if (unit == nullptr)
            continue;
        tally.ships += unit->GetTypeLetter() == 'S' ? 1 : 0;
        tally.subs += unit->GetTypeLetter() == 'U' ? 1 : 0;
        // Damage is counted apart from the type, so a damaged ship raises two counters, and a
        // damaged plane or facility raises this one alone.
        tally.damaged += unit->GetSeenDamagePercent() != 0 ? 1 : 0;
    }
    return tally;
}

void Group::FollowLeadEntry()
{
    const Unit* const lead = LeadOf(leadID);
    if (lead != nullptr && lead->sideEntryID != sideEntryID) {
        // The old record id is needed to leave the old record, so the group's field is changed
        // last.
        UnitEntry::RemoveMember(sideEntryID, GetID());
        UnitEntry::AddMember(lead->sideEntryID, GetID());
        sideEntryID = lead->sideEntryID;
    }
    // The next check is posted on each call, whether or not the record changed.
    PostOrDrop(MakeStationEvent(EventCode::GROUP_MEMBER_CHECK, GetID(),
                                GameTime(gam2arena::GetGameTime() + MEMBER_CHECK_DELAY)));
}

void Group::PlaceAt(const LatLonPoint& point)
{
    // A leg from the point to itself tests the point alone. If the group may not be there, neither
    // it nor its members are moved.
    if (!Nav2Game::LegValidForUnit(GetID(), point, point))
        return;
    SetPosition(point);
    UpdateXY();
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        Unit* const unit = gam2arena::FindUnit(e->GetKey());
        StationRecord* const station = formation->Find(e->GetKey());
        if (unit == nullptr || station == nullptr)
            continue;
        LatLonPoint at;
        station->GetStationPoint(at, point, GetAxisBearing(0));
        // The station's own point may lie where this unit cannot go; the station then looks for
        // another point within reach and replaces the one in hand.
        if (!Nav2Game::LegValidForUnit(unit->GetID(), at, at))
            station->FindReachablePoint(at, point, GetAxisBearing(0));
        unit->ClearPath();
        // The point is tested once more because the search may fail. The unit then stays where it
        // is, but its path is gone all the same.
        unit->SetPosition(Nav2Game::LegValidForUnit(unit->GetID(), at, at) ? at : unit->GetPosition());
        unit->UpdateXY();
    }
    if (GetPath() != nullptr)
        Game2UI::SetUnitPath(GetID(), GetPath());
}

void Group::UpdateLabel()
{
    char text[2 * LABEL_SIZE];   // cut to the label by SetLabelText
    // The remainder of a negative course is negative in C++, so a full circle is added and the
    // remainder taken again: -90 degrees become 270, and 450 become 90.
    const int64_t folded = ((int64_t{course} % ANGLE_FULL) + ANGLE_FULL) % ANGLE_FULL;
    // A group named TF1 on course 45 at 18 knots reads "TF1  045   18", with the fields padded to
    // fixed widths so that labels line up.
    std::snprintf(text, sizeof text, "%-4s %03u %4u    ", GetName().Text(),
                  static_cast<unsigned>(folded / ANGLE_PER_DEGREE), static_cast<unsigned>(speed));
    SetLabelText(text);
}

void Group::GetStatus(UnitStatus& status) const
{
    ClearUnitStatus(status);
    constexpr int32_t SIZE = UnitStatus::LINE_SIZE;
    SetStatusRow(status, UnitStatus::ROW_NAME, GetName().Text());
    SetStatusRow(status, UnitStatus::ROW_SIDE, gam2side::GetBaseName(GetSideID()));
    const int64_t folded = ((int64_t{course} % ANGLE_FULL) + ANGLE_FULL) % ANGLE_FULL;
    SetStatusRowNumber(status, UnitStatus::ROW_COURSE, static_cast<uint32_t>(folded / ANGLE_PER_DEGREE));
    // A group lying stopped reads "Stopped", not the setting its plant keeps.
    const int16_t setting = speed == 0 ? -1 : GetPlantSetting();
    char settingText[SIZE] = {};
    // The range test guards the table: -1, used for a stopped group, and any setting beyond the
    // last one get the text without a setting.
    CopyResourceText(setting >= 0 && setting < PropulsionPlant::SETTINGS ? TEXT_SETTINGS[setting] : TEXT_NO_SETTING,
                     settingText, SIZE);
    char text[2 * SIZE];
    std::snprintf(text, sizeof text, "%u %s", unsigned{speed}, settingText);
    SetStatusRow(status, UnitStatus::ROW_SPEED, text);
    const MemberTally tally = TallyMembers();
    SetStatusRowNumber(status, UnitStatus::ROW_SHIP_COUNT, tally.ships);
    SetStatusRowNumber(status, UnitStatus::ROW_SUB_COUNT, tally.subs);
    SetStatusRowNumber(status, UnitStatus::ROW_DAMAGED_UNITS, tally.damaged);
    CopyResourceText(HasActiveEmitter() ? STATUS_EMITTING_TEXT : STATUS_SILENT_TEXT, text, SIZE);
    SetStatusRow(status, UnitStatus::ROW_EMCON, text);
    SetStatusRow(status, UnitStatus::ROW_MISSION, gam2side::GetUnitMissionInfo(GetID()));
    // Ready aircraft come before the total, so "4/12" means that 4 of 12 are ready.
    std::snprintf(text, sizeof text, "%u/%u", static_cast<unsigned>(CountMemberReadyAircraft()),
                  static_cast<unsigned>(CountMemberAircraft()));
    SetStatusRow(status, UnitStatus::ROW_READY_AIRCRAFT, text);
    PutWeatherLines(status, GetPosition());
    GetConditionText(status.damageReport, UnitStatus::DAMAGE_REPORT_SIZE);
    status.lineCount = UnitStatus::KIND_WORD_GROUP;
}
