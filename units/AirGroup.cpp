// AirGroup.cpp: the air group's construction and naming, its members
// joining, landing and leaving, the orders it passes to them (speed,
// altitude, destination, landing, task), the answers it gives for them and
// its saved record.
#include "units/AirGroup.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <ostream>
#include <string>

#include "core/AllocationCheck.h"
#include "core/NavMath.h"
#include "core/ResourceText.h"
#include "core/ScenarioAdmin.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "units/Plane.h"
#include "units/PositionNode.h"
#include "units/PropulsionPlant.h"
#include "units/UnitEvents.h"
#include "units/UnitFactory.h"
#include "units/UnitsCalls.h"
#include "units/gam2side.h"

namespace {

// Files of this version, and of versions up to the second, hold no flags
// byte after the group record.
const VersionNumber NO_FLAGS_VERSION(2, 0, 2, 0);
const VersionNumber LAST_VERSION_WITHOUT_FLAGS(2, 0, 1, 0);

// Tells whether the byte that SaveFields writes after the group record is there to be read.
// LoadFields relies on the answer: reading a byte the file lacks would take the first byte of
// whatever follows.
bool FileHasFlagsByte()
{
    // With no scenario admin there is no file version to ask, so the layout SaveFields writes is
    // assumed, flags byte included.
    if (gAdmin == nullptr)
        return true;
    const VersionNumber version = gAdmin->GetFileVersion();
    return version != NO_FLAGS_VERSION && version > LAST_VERSION_WITHOUT_FLAGS;
}

Unit* MakeAirGroup()
{
    return new AirGroup;
}

}  // namespace

AirGroup::AirGroup()
{
    // The group part is already constructed here, so this is the shared counter as that
    // construction left it. It is padded below 10 and cut to its last two digits from 100 on: 7
    // gives "07", 42 gives "42", 123 gives "23".
    const unsigned counter = Group::GetNameCounter();
    char number[8];
    if (counter < 10)
        std::snprintf(number, sizeof number, "0%u", counter);
    else
        std::snprintf(number, sizeof number, "%u", counter % 100);
    SetName((ResourceString(NAME_PREFIX_TEXT) + number).c_str());
}

void RegisterAirGroupClass()
{
    UnitFactory::Register(AirGroup::TYPE_LETTER, &MakeAirGroup);
}

// Null both when no lead is set (leadID 0) and when the lead's id no longer finds a unit, so
// callers have to test the result.
Unit* AirGroup::Lead() const
{
    return leadID != 0 ? gam2arena::FindUnit(leadID) : nullptr;
}

bool AirGroup::TakesSpeedOrder(const Unit&) const
{
    return true;
}

// ---- joining, landing and leaving ----

void AirGroup::AddMember(uint16_t unitID, const StationRecord* templateStation)
{
    // Units that cannot be found or are not of letter 'P' are passed over without any answer to
    // the caller.
    Unit* const plane = gam2arena::FindUnit(unitID);
    if (plane == nullptr || plane->GetTypeLetter() != 'P')
        return;
    // While the group has no lead, the joining plane shapes it: the group takes over its mission,
    // altitude, speed table and speed. Later planes change none of these.
    if (leadID == 0) {
        gam2side::SetPlaneMissions(GetID(), gam2side::GetUnitMissionID(unitID));
        SetGroupAltitude(plane->PositionObject::GetAltitude());
        PropulsionPlant* const own = OwnPlant();
        const PropulsionPlant* const theirs = plane->plants.First();
        // The first plane joins only when both it and the group have a propulsion plant; this
        // return comes before either call of Group::AddMember.
        if (own == nullptr || theirs == nullptr)
            return;
        // A two-dimensional array lies in one piece, so a single run of SETTINGS * BANDS entries
        // copies the whole table. It is copied before SetSpeed so that the speed is set with the
        // plane's figures already in place.
        std::copy(&theirs->speedTable[0][0], &theirs->speedTable[0][0] + PropulsionPlant::SETTINGS * PropulsionPlant::BANDS,
                  &own->speedTable[0][0]);
        // A group still forming is held at speed 0; SetForming(false) posts the event that gets it
        // going.
        SetSpeed(IsForming() ? 0 : plane->speed, GetAltitude());
    }
    if (templateStation != nullptr) {
        Group::AddMember(unitID, templateStation);
        return;
    }
    // Without a template the plane gets a formation station made here and is put at the group's
    // position first. The station is deleted right after the join, so Group::AddMember must not
    // keep the pointer.
    StationRecord* const station = StationRecord::CreateStation(StationKind::FORMATION);
    AllocationCheck(station);
    station->rightBearing = JOIN_RIGHT_BEARING;
    station->leftBearing = JOIN_LEFT_BEARING;
    station->maxRange = JOIN_MAX_RANGE;
    station->minRange = 0;
    station->axis = 0;
    plane->SetPosition(GetPosition());
    plane->UpdateXY();
    Group::AddMember(unitID, station);
    delete station;
}

// Reports one plane to its side's missions; lost is 1 from RemoveMember and 0 from RecallMember.
// The unit must not be null. One that is not a Plane is reported with loadout and home base 0.
// RecallMember uses the answer to decide whether the members are dropped.
bool AirGroup::ReportLanded(const Unit* unit, int32_t lost)
{
    const auto* const plane = dynamic_cast<const Plane*>(unit);
    return gam2side::MissionUnitEvent(GetID(), unit->GetAnnexID(), plane != nullptr ? plane->loadoutID : 0,
                                      plane != nullptr ? plane->homeBaseID : 0, lost);
}

void AirGroup::RemoveMember(uint16_t unitID)
{
    // The unit is looked up before the removal because the report needs it afterwards. Only the
    // removal that leaves the list empty reports: with three members the first two go silently and
    // the third is reported.
    const Unit* const unit = gam2arena::FindUnit(unitID);
    Group::RemoveMember(unitID);
    if (unit != nullptr && members.First() == nullptr)
        ReportLanded(unit, 1);
}

void AirGroup::RemoveAllMembers()
{
    // RemoveMember changes the list, so the loop starts from the first entry again each time
    // instead of stepping on from an entry that may be gone.
    while (const GroupEntry* const first = members.First())
        RemoveMember(first->GetKey());
}

void AirGroup::MarkReturned()
{
    needsStationPlan = RETURNED;
    UpdateLabel();
}

// Frees one plane from formation, and the group counts as returned once no station is left in
// another kind. With planes A and B, recalling A only frees it, as B still holds formation;
// recalling B then reports B and marks the group returned. A plane that is already free is passed
// over until the group has returned; after that a recall reports it again and drops the path.
void AirGroup::RecallMember(uint16_t unitID)
{
    const Unit* const plane = gam2arena::FindUnit(unitID);
    StationRecord* const station = GetMemberStation(unitID);
    if (station != nullptr && station->kind == StationKind::FREE) {
        if (!HasReturned() || plane == nullptr)
            return;
        if (ReportLanded(plane, 0))
            RemoveAllMembers();
        ClearPath();
        MarkReturned();
        return;
    }
    SetMemberStationKind(unitID, StationKind::FREE);
    if (StationRecord* const landed = GetMemberStation(unitID)) {
        landed->option = 0;
        landed->leg = StationKind::FORMATION;
    }
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        const StationRecord* const s = GetMemberStation(e->GetKey());
        // A member without a station does not hold back the group's return.
        if (s != nullptr && s->kind != StationKind::FREE)
            return;
    }
    if (plane == nullptr)
        return;
    if (ReportLanded(plane, 0))
        RemoveAllMembers();
    MarkReturned();
}

void AirGroup::SetMemberStationKind(uint16_t unitID, uint8_t kind)
{
    // Any other kind is ignored and the member's station stays as it is.
    if (kind == StationKind::FORMATION || kind == StationKind::FREE)
        Group::SetMemberStationKind(unitID, kind);
}

bool AirGroup::CheckStations(bool force)
{
    // The result is also kept in the STATIONS_FAILED bit, which is saved with the other flags.
    const bool onStation = Group::CheckStations(force);
    if (onStation)
        airGroupFlags &= static_cast<uint8_t>(~STATIONS_FAILED);
    else
        airGroupFlags |= STATIONS_FAILED;
    return onStation;
}

// ---- orders ----

void AirGroup::SetForming(bool forming)
{
    if (forming) {
        airGroupFlags |= FORMING;
    } else {
        airGroupFlags &= static_cast<uint8_t>(~FORMING);
        // Ending the forming posts events for the present time instead of acting at once. Without
        // a path the missions are asked, with one the group is ordered to its top speed for
        // setting 1. An empty group gets its deletion posted as well, after that event.
        const GameTime now(gam2arena::GetGameTime());
        if (GetPath() == nullptr)
            PostOrDrop(MakeMissionUnitEvent(GetID(), now));
        else
            PostOrDrop(MakeSetSpeedEvent(GetID(), GetMaxSpeedAtAltitude(1, GetAltitude()), now));
        if (members.First() == nullptr)
            PostOrDrop(MakeDeleteUnitEvent(GetID(), now));
    }
    UpdateStations(false);
}

void AirGroup::SetGroupAltitude(int16_t altitude)
{
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        if (Unit* const unit = gam2arena::FindUnit(e->GetKey())) {
            unit->SetAltitude(altitude);
            unit->UpdateLabel();
        }
    }
    // The qualified call skips any override and sets the altitude of the group itself, after the
    // members have theirs.
    PositionObject::SetAltitude(altitude);
}

void AirGroup::SetPath(PositionNode* target)
{
    const int16_t altitude = GetAltitude();
    Unit::SetPath(target);
    // Losing the path brings the group to its top speed for setting 0 and has the stations
    // updated.
    if (target == nullptr) {
        SetSpeed(GetMaxSpeedAtAltitude(0, altitude), altitude);
        UpdateStations(true);
        return;
    }
    course = NavMath::Get_Vector(GetPosition(), target->GetPosition()).bearing;
    // Only a group at or below its top speed for setting 0 is sped up. If that is 350 and setting
    // 1 gives 480, a group at 350 goes to 480 while one at 400 keeps its speed. A forming group is
    // left alone, as it has to stay at 0.
    if (speed <= GetMaxSpeedAtAltitude(0, altitude) && !IsForming())
        SetSpeed(GetMaxSpeedAtAltitude(1, altitude), altitude);
}

void AirGroup::LandAll(const Event* landEvent)
{
    // A destination of 0, also taken when there is no event, sends each plane to its own home
    // base.
    const uint16_t destination = landEvent != nullptr ? GetLandDestination(*landEvent) : 0;
    const GameTime now(gam2arena::GetGameTime());
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        uint16_t base = destination;
        if (base == 0) {
            if (const auto* const plane = dynamic_cast<const Plane*>(gam2arena::FindUnit(e->GetKey())))
                base = plane->homeBaseID;
        }
        PostOrDrop(MakeLandEvent(e->GetKey(), base, now));
    }
}

uint16_t AirGroup::GetLeadHomeBase() const
{
    const auto* const lead = dynamic_cast<const Plane*>(Lead());
    return lead != nullptr ? lead->homeBaseID : 0;
}

int32_t AirGroup::GetClimbRate(int32_t direction) const
{
    // The first entry of the list answers here, not the lead. When it is not a Plane that can be
    // found, the answer is 0 and no other member is asked.
    const GroupEntry* const first = members.First();
    const auto* const plane = first != nullptr ? dynamic_cast<const Plane*>(gam2arena::FindUnit(first->GetKey())) : nullptr;
    return plane != nullptr ? plane->GetClimbRate(direction) : 0;
}

void AirGroup::OnMissionOrder(int32_t order)
{
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        if (Unit* const unit = gam2arena::FindUnit(e->GetKey()))
            unit->OnMissionOrder(order);
    }
}

void AirGroup::PlaceAt(const LatLonPoint& point)
{
    Unit::TryMoveTo(point);
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        // Members go to where the group now stands, not to the point asked for, so they stay with
        // it even if its own move was not carried out.
        if (Unit* const unit = gam2arena::FindUnit(e->GetKey()))
            unit->TryMoveTo(GetPosition());
    }
    UpdateStations(true);
}

// ---- answers for the members ----

template <class Ask>
int32_t AirGroup::LastMemberAnswer(Ask ask) const
{
    // Each answer replaces the one before, so the last member that can be found decides: 100, 200
    // and 150 give 150, not a sum. Without such a member the answer is 0.
    int32_t answer = 0;
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        if (const Unit* const unit = gam2arena::FindUnit(e->GetKey()))
            answer = ask(*unit);
    }
    return answer;
}

int32_t AirGroup::GetFuelCapacity(uint32_t fuel) const
{
    return LastMemberAnswer([fuel](const Unit& unit) { return unit.GetFuelCapacity(fuel); });
}

int32_t AirGroup::GetFuelRoom(uint32_t fuel) const
{
    return LastMemberAnswer([fuel](const Unit& unit) { return unit.GetFuelRoom(fuel); });
}

int32_t AirGroup::GetSpareFuel(uint32_t fuel) const
{
    return LastMemberAnswer([fuel](const Unit& unit) { return unit.GetSpareFuel(fuel); });
}

// Offers each member an even share, rounded up, of what is still left, and returns what was really
// moved. 100 over three members is offered as 34, 33 and 33. If the first takes only 10, the other
// two are offered 45 each, so a shortfall passes to those later in the list.
template <class Offer>
int32_t AirGroup::SpreadFuel(uint32_t amount, Offer offer)
{
    uint32_t n = 0;
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext())
        ++n;
    int64_t left = amount;
    int64_t total = 0;
    // n counts the members still to come, this one included. It falls in the loop head so that a
    // member that cannot be found is counted off too, and its share goes to those after it.
    for (const GroupEntry* e = members.First(); e != nullptr && n > 0; e = e->GetNext(), --n) {
        Unit* const unit = gam2arena::FindUnit(e->GetKey());
        if (unit == nullptr)
            continue;
        // The sum is worked in 64 bits, and a negative remainder, left when a member moved more
        // than its share, becomes an offer of 0.
        const int64_t share = std::max<int64_t>(0, (n - 1 + left) / n);
        const int64_t moved = offer(*unit, static_cast<uint32_t>(share));
        left -= moved;
        total += moved;
    }
    return static_cast<int32_t>(total);
}

uint32_t AirGroup::DrainFuel(uint32_t amount, uint32_t fuel)
{
    return static_cast<uint32_t>(
        SpreadFuel(amount, [fuel](Unit& unit, uint32_t share) -> int64_t { return unit.DrainFuel(share, fuel); }));
}

int32_t AirGroup::AddFuel(uint32_t amount, uint32_t fuel)
{
    return SpreadFuel(amount, [fuel](Unit& unit, uint32_t share) -> int64_t { return unit.AddFuel(share, fuel); });
}

// The first member that can be found answers for the whole group; the others are not asked.
bool AirGroup::CanAttackType(char letter) const
{
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        if (const Unit* const unit = gam2arena::FindUnit(e->GetKey()))
            return unit->CanAttackType(letter);
    }
    return false;
}

bool AirGroup::CanSupportType(char letter) const
{
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        if (const Unit* const unit = gam2arena::FindUnit(e->GetKey()))
            return unit->CanSupportType(letter);
    }
    return false;
}

// Narrows the band to what suits every member found: the highest low and the lowest high. 500 to
// 8000 with 1000 to 6000 gives 1000 to 6000. Bands that do not meet leave low above high. With no
// member found both values stay as the caller passed them.
void AirGroup::GetAttackAltitudes(uint32_t mask, int16_t& low, int16_t& high) const
{
    bool first = true;
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        const Unit* const unit = gam2arena::FindUnit(e->GetKey());
        if (unit == nullptr)
            continue;
        int16_t memberLow = 0;
        int16_t memberHigh = 0;
        unit->GetAttackAltitudes(mask, memberLow, memberHigh);
        low = first ? memberLow : std::max(low, memberLow);
        high = first ? memberHigh : std::min(high, memberHigh);
        first = false;
    }
}

void AirGroup::GetAltitudeEnvelope(int16_t setting, int16_t& low, int16_t& high) const
{
    low = 0;
    high = 0;
    if (const Unit* const lead = Lead())
        lead->GetAltitudeEnvelope(setting, low, high);
}

bool AirGroup::CanReachPoint(const LatLonPoint& point, uint16_t knots, int32_t altitude)
{
    Unit* const lead = Lead();
    // A lead that is the group itself would call this method again without end, hence the test
    // against this.
    return lead != nullptr && lead != this && lead->CanReachPoint(point, knots, altitude);
}

uint16_t AirGroup::GetWeaponReach(uint32_t kind) const
{
    const Unit* const lead = Lead();
    return lead != nullptr ? lead->GetWeaponReach(kind) : 0;
}

uint16_t AirGroup::GetShortestWeaponReach(uint32_t kind) const
{
    const Unit* const lead = Lead();
    return lead != nullptr ? lead->GetShortestWeaponReach(kind) : 0;
}

bool AirGroup::HasSensorReach(uint32_t kind) const
{
    const Unit* const lead = Lead();
    return lead != nullptr && lead->HasSensorReach(kind);
}

uint32_t AirGroup::GetCapabilities(uint32_t kind) const
{
    // Unlike the reach answers around it, this one needs the lead to be a Plane; any other lead
    // gives 0.
    const auto* const lead = dynamic_cast<const Plane*>(Lead());
    return lead != nullptr ? lead->GetCapabilities(kind) : 0;
}

uint16_t AirGroup::GetSensorReach(uint32_t kind) const
{
    const Unit* const lead = Lead();
    return lead != nullptr ? lead->GetSensorReach(kind) : 0;
}

uint16_t AirGroup::GetSonarReach(bool active)
{
    Unit* const lead = Lead();
    return lead != nullptr ? lead->GetSonarReach(active) : 0;
}

int32_t AirGroup::SumWeaponRatings(uint32_t target) const
{
    // Here all members count, not only the lead; one that cannot be found adds nothing.
    int32_t sum = 0;
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext()) {
        if (const Unit* const unit = gam2arena::FindUnit(e->GetKey()))
            sum += unit->SumWeaponRatings(target);
    }
    return sum;
}

// ---- saved record ----

void AirGroup::SaveFields(std::ostream& out) const
{
    Group::SaveFields(out);
    // The flags byte follows the group record, and LoadFields reads in the same order.
    SaveField(out, airGroupFlags);
}

bool AirGroup::LoadFields(std::istream& in)
{
    // The group record ends with the shared name counter: a record cut short
    // after it must not leave its counter behind.
    const uint8_t counter = GetNameCounter();
    // Cleared first, so that a file without the flags byte leaves no flags from before the load.
    airGroupFlags = 0;
    if (Group::LoadFields(in) && (!FileHasFlagsByte() || LoadField(in, airGroupFlags)))
        return true;
    SetNameCounter(counter);
    airGroupFlags = 0;
    return false;
}
