// FerryMission.cpp: the ferry mission: construction, saved form, validity,
// the unit step toward the destination, emissions, the one launch of its
// aircraft references and the finish test.
#include "annex/SensorAnnex.h"
#include "missions/FerryMission.h"

#include <istream>
#include <ostream>
#include <string>

#include "core/NavMath.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/StandingMission.h"
#include "units/Game2UI.h"
#include "units/Nav2Game.h"
#include "units/Plane.h"
#include "units/PlaneRec.h"
#include "units/PositionNode.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/ui2game.h"
#include "world/game2ui.h"

namespace {

// Sensor types and modes of the emission orders.
constexpr uint16_t SENSOR_ON = 2;
constexpr uint16_t SENSOR_OFF = 3;
// Record flags all of which an aircraft record needs before it may go.
constexpr uint32_t READY_TO_GO = 0x10F;
// Record flag of aircraft kept back: they can go but are not launched.
constexpr uint32_t KEPT_BACK = 0x2000;
// The landing order's flags: no intercept, land.
constexpr uint8_t NO_INTERCEPT = 0;
constexpr uint8_t LAND = 1;
// PostEmission passes entries 1 and 3 through uint8_t, so those two must stay at 255 or below;
// entries 0 and 2 keep their full 16 bits, which the 1800 here needs.
constexpr uint16_t RADAR_TIMINGS[4] = {1800, 40, 120, 50};
constexpr uint16_t ECM_TIMINGS[4] = {180, 50, 120, 50};

// One emission order from the record's state override and the mission's
// three flags of the sensor: on, off, or on with the timings; none when no
// flag is set.
void PostEmission(MissionRecord& mission, uint16_t unitID, uint32_t sensor, bool forcedOn, uint32_t onFlag,
                  uint32_t offFlag, uint32_t periodicFlag, const uint16_t* timings)
{
    const uint32_t flags = mission.missionFlags;
    // The first match wins: the override, then on, then off, then periodic. A unit with forcedOn
    // is therefore switched on even while the mission's off flag is set, and a mission with both
    // the on and periodic flags gets plain on without timings.
    if (forcedOn || (flags & onFlag))
        mission.PostSensorSetting(unitID, SENSOR_ON, sensor, 0, 0, 0, 0);
    else if (flags & offFlag)
        mission.PostSensorSetting(unitID, SENSOR_OFF, sensor, 0, 0, 0, 0);
    else if (flags & periodicFlag)
        mission.PostSensorSetting(unitID, SENSOR_ON, sensor, timings[0], static_cast<uint8_t>(timings[1]),
                                  timings[2], static_cast<uint8_t>(timings[3]));
}

void ReplaceText(char*& target, const std::string& text)
{
    // The new buffer is filled before the old one is freed, so a failed allocation leaves target
    // as it was. std::string::copy adds no terminator, hence the extra byte and the explicit '\0'.
    char* const copy = new char[text.size() + 1];
    text.copy(copy, text.size());
    copy[text.size()] = '\0';
    delete[] target;
    target = copy;
}

} // namespace

FerryMission::FerryMission(const char* nameText, Side* owner, uint16_t kind, uint16_t destination)
    : MissionRecord(kind, nameText, owner), FerryDestination(destination)
{
    // FerryDestination is already set by the initializer list, which SaveName relies on when it
    // looks up the destination's name. The call runs this class's SaveName, as virtual calls in a
    // constructor do not reach further derived classes.
    missionType = TYPE;
    missionFlags = CREATION_FLAGS;
    SaveName();
    targetClasses = 0;
}

MissionRecord* FerryMission::MakeForKind(uint16_t kind, const char* name, const IDList*, uint16_t id, Side* side)
{
    return new FerryMission(name, side, kind, id);
}

// The destination stays 0 and no description is built here; Load fills in the destination.
FerryMission::FerryMission(uint16_t type, Side* owner)
{
    missionType = type;
    side = owner;
}

bool FerryMission::IsValid()
{
    // A destination of 0 ends the test before either lookup. An id that is not a contact of the
    // player gives null as well, so it is refused like a unit that no longer exists.
    const Unit* const destination = FerryDestination != 0 && game2ui::IsContactOfPlayer(FerryDestination)
                                        ? gam2arena::FindUnit(FerryDestination)
                                        : nullptr;
    if (destination && side && destination->GetSideID() == side->GetID())
        return true;
    // The mission name stands between the first two texts; a mission without a name leaves that
    // place empty.
    const std::string text = ResourceString(REFUSED_TEXT) + (name ? name : "") + ResourceString(REFUSED_MIDDLE_TEXT) +
                             ResourceString(REFUSED_END_TEXT);
    ui2game::PostStaffReport(side ? side->GetID() : 0, auxValue, text.c_str(), MissionRecord::MISSION_MESSAGE_CLASS, ' ');
    return false;
}

bool FerryMission::Save(std::ostream& out)
{
    // SaveBase's own answer is not used, since a failed write shows in the stream state returned
    // below. The base record must come first because Load reads in the same order.
    SaveBase(out);
    SaveField(out, FerryDestination);
    return static_cast<bool>(out);
}

bool FerryMission::Load(std::istream& in)
{
    if (!LoadBase(in))
        return false;
    if (!LoadField(in, FerryDestination)) {
        // A record cut short keeps nothing of what it read.
        units.DeleteAll();
        // Only the three lists are emptied here; other fields that LoadBase has set keep their
        // values, so a mission whose Load answered false must not be used as loaded.
        planeRefs.DeleteAll();
        sideQueue.DeleteAll();
        return false;
    }
    return true;
}

void FerryMission::ReleaseUnit(Unit* unit) { StandingMission::MarkUnitDone(*this, unit); }

void FerryMission::HandleMissionEvent(uint16_t code)
{
    if (code == MissionEventCode::START) {
        // StepUnit ignores its events while this flag is set, so it is cleared before the units
        // are given new ones.
        missionFlags &= ~MissionFlag::DELAYED_START;
        PostUnitEvents();
    } else if (code == MissionEventCode::DELAYED_START) {
        // The flag holds the units until the START event posted below comes back to this method
        // and clears it.
        missionFlags |= MissionFlag::DELAYED_START;
        // Only the low 16 bits bound the delay: a delayTime of 0x1012C is cut to 0x012C, so the
        // start comes less than 300 time units later.
        const uint16_t delay = gam2arena::Random(static_cast<uint16_t>(delayTime & 0xFFFF));
        PostOrDrop(MakeMissionEvent(side ? side->GetID() : 0, GetID(), MissionEventCode::START, delay));
    }
}

int16_t FerryMission::GetPatrolAltitude(Unit* unit, uint16_t)
{
    const char letter = unit ? unit->GetTypeLetter() : '\0';
    if (IsSurfaceTypeLetter(letter))
        return 0;
    return IsAircraftTypeLetter(letter) ? AIRCRAFT_ALTITUDE : OTHER_ALTITUDE;
}

void FerryMission::DefaultSettingGroup1()
{
    // SetUnitPosture hands this group to PostEmission as the radar timings, and group 3 as the ECM
    // timings. Group 2 has no use there, which is why its default method is empty.
    for (int i = 0; i < 4; ++i)
        settingGroup1[i] = RADAR_TIMINGS[i];
}

void FerryMission::DefaultSettingGroup2() {}

void FerryMission::DefaultSettingGroup3()
{
    for (int i = 0; i < 4; ++i)
        settingGroup3[i] = ECM_TIMINGS[i];
}

void FerryMission::SetUnitPosture(uint16_t unitID, MissionUnitRec* record)
{
    // Non-zero markBits mean that the posture was already applied, so repeated steps do not post
    // the same orders again. A new posture needs the bits cleared first.
    if (!record || record->markBits != 0)
        return;
    // Earlier sensor events are dropped before new orders are posted; in the reverse order the
    // drop could take the new ones too.
    record->DropSensorEvents();
    if (missionFlags & MissionFlag::NO_DELAY) {
        const int16_t state = record->state;
        PostEmission(*this, unitID, SENSOR_TYPE_RADAR, state == MissionUnitState::ENGAGING, MissionFlag::RADAR_ON,
                     MissionFlag::RADAR_OFF, MissionFlag::RADAR_PERIODIC, settingGroup1);
        // ECM is forced on in one more state than radar: an ON_DUTY unit uses ECM whatever the
        // flags say, while its radar still follows them.
        PostEmission(*this, unitID, SENSOR_TYPE_ECM, state == MissionUnitState::ENGAGING || state == MissionUnitState::ON_DUTY,
                     MissionFlag::ECM_ON, MissionFlag::ECM_OFF, MissionFlag::ECM_PERIODIC, settingGroup3);
    }
    // The mark is set even if no order was posted, so changing the mission's emission flags later
    // does not reach this unit until markBits is cleared.
    record->markBits = UNIT_POSTURE_APPLIED;
}

void FerryMission::SaveName()
{
    std::string text;
    if (FerryDestination == 0) {
        text = ResourceString(NO_DESTINATION_TEXT);
    } else {
        // The name is copied into the description, so a destination lost or renamed later shows
        // only after SaveName runs again.
        const Unit* const destination = gam2arena::FindUnit(FerryDestination);
        text = ResourceString(DESCRIPTION_TEXT) +
               (destination ? std::string(destination->GetName().Text()) : ResourceString(DESTINATION_GONE_TEXT));
    }
    ReplaceText(savedName, text);
}

void FerryMission::OnUnitRemoved(MissionUnitRec*)
{
    // Units and aircraft moved in an open edit may still come back.
    if (editUnits.First() || editPlaneRefs.First())
        return;
    // A lost destination finishes the mission even if units or references remain.
    if (!gam2arena::FindUnit(FerryDestination)) {
        missionFlags |= MissionFlag::FINISHED;
        return;
    }
    if (units.First())
        return;
    for (const PlaneRecRef* reference = planeRefs.First(); reference; reference = reference->GetNext()) {
        const Unit* const holder = gam2arena::FindUnit(reference->holderID);
        // Aircraft count as delivered when their holder is the destination or sits on it. With
        // destination 40, a holder 41 whose parent is 40 does not keep the mission open, and
        // neither does a holder that no longer exists.
        if (holder && reference->holderID != FerryDestination && holder->GetParentID() != FerryDestination)
            return;   // aircraft still to move
    }
    missionFlags |= MissionFlag::FINISHED;
}

bool FerryMission::CanReferenceGo(const PlaneRecRef& reference, const Unit& destination) const
{
    const PlaneRec* const record = FindAircraftRecord(reference.holderID, reference.recordID);
    // Comparing with the whole mask demands every bit of 0x10F: flags 0x10E fail and 0x210F pass.
    // KEPT_BACK is not judged here but in SetAircraftWait.
    if (!record || (reference.recordFlags & READY_TO_GO) != READY_TO_GO)
        return false;
    // The whole record must fit at once: 6 aircraft of size factor 3 need a room of 18. Free room
    // alone is not enough, so the size class is tested separately below.
    if (destination.GetAircraftRoom(record->GetAnnexFlags()) < int32_t{record->count} * record->sizeFactor)
        return false;
    if (destination.GetMaxAircraftSize(true, false) < record->GetSizeClass())
        return false;
    const Unit* const holder = gam2arena::FindUnit(reference.holderID);
    if (!holder || reference.holderID == FerryDestination || holder->GetParentID() == FerryDestination)
        return false;
    const NavVector leg = NavMath::Get_Vector(holder->GetPosition(), destination.GetPosition());
    // The radius is scaled from nautical miles to range units in 64 bits, so the product cannot
    // overflow 32 bits. A destination exactly at the radius is still in reach.
    return int64_t{leg.range} <= int64_t{record->GetRadius()} * RANGE_PER_NM;
}

void FerryMission::SetAircraftWait()
{
    if (missionFlags & MissionFlag::AIRCRAFT_WAIT)
        return;
    // Set before the walk, this flag makes every later call return at once, so references added
    // afterwards are not looked at by this method.
    missionFlags |= MissionFlag::AIRCRAFT_WAIT;
    const Unit* const destination = gam2arena::FindUnit(FerryDestination);
    // The walk still runs after this: with no destination each HELD reference takes the hand-back
    // branch, so a finished ferry does not hold on to aircraft.
    if (!destination)
        missionFlags |= MissionFlag::FINISHED;
    PlaneRecRef* next = nullptr;
    for (PlaneRecRef* reference = planeRefs.First(); reference; reference = next) {
        next = reference->GetNext();   // a reference handed back leaves the list
        if (reference->refState != PlaneRecRef::HELD)
            continue;
        if (!destination || !CanReferenceGo(*reference, *destination)) {
            if (side)
                side->MoveReference(reference->holderID, reference->recordID, GetID(), STANDING_MISSION_ID);
        } else if (!(reference->recordFlags & KEPT_BACK)) {
            // A KEPT_BACK reference that could go is neither launched nor handed back; it stays in
            // the list. The others launch their full count in one go.
            LaunchFromReference(reference, reference->count, GetDefaultState(0));
        }
    }
}

bool FerryMission::IsUnitBusy(Unit& unit) const
{
    return (unit.GetStateFlags() & SimObject::PATH_REQUESTED) != 0 || StandingMission::WakeAtPathEnd(unit);
}

void FerryMission::StepUnit(uint16_t unitID, uint8_t)
{
    if (missionFlags & MissionFlag::DELAYED_START)
        return;
    MissionUnitRec* const record = units.Find(unitID);
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (!record || !unit)
        return;
    // A unit that has a parent is stepped only in these two states; otherwise it waits until it
    // has left the parent.
    const bool engaging = record->state == MissionUnitState::ON_DUTY || record->state == MissionUnitState::ORDERED;
    if (unit->GetParentID() != 0 && !engaging)
        return;
    // SetUnitPosture posts emission orders only with this flag set, so it has to come before the
    // switch.
    missionFlags |= MissionFlag::NO_DELAY;

    switch (record->state) {
    case MissionUnitState::ADDED:
        if (!IsAircraftTypeLetter(unit->GetTypeLetter())) {
            if (side)
                side->ReturnUnitToStanding(unitID, GetID());
            // The record may have left with the unit, so nothing of it is read after the move.
            return;
        }
        // A busy unit stays ADDED, and a later step tries again.
        if (!IsUnitBusy(*unit))
            StartTrip(unitID, record, *unit);
        break;
    case ON_THE_WAY:
        if (IsUnitBusy(*unit))
            return;
        // StartTrip has already applied the posture, so this does something only when markBits was
        // cleared since, as a change of state may require.
        SetUnitPosture(unitID, record);
        // Without a destination the landing has nowhere to go: hand
        // everything back as a new unit's step would.
        if (!gam2arena::FindUnit(FerryDestination))
            ReleaseAllUnits();
        else
            OrderLanding(unitID, *unit);
        break;
    case MissionUnitState::ORDERED:
        // The order takes one step to become a running engagement; the search for the contact
        // begins with the next step.
        record->state = MissionUnitState::ON_DUTY;
        break;
    case MissionUnitState::ON_DUTY:
        StepEngagingUnit(unitID, record, *unit);
        break;
    default:
        break;
    }
}

void FerryMission::StartTrip(uint16_t unitID, MissionUnitRec* record, Unit& unit)
{
    SetUnitPosture(unitID, record);
    const Unit* const destination = gam2arena::FindUnit(FerryDestination);
    if (!destination) {
        // Releasing can take this unit's record out of the mission, so the method returns without
        // touching it again.
        ReleaseAllUnits();
        return;
    }
    record->state = ON_THE_WAY;
    const NavVector leg = NavMath::Get_Vector(unit.GetPosition(), destination->GetPosition());
    // The halving is in whole range units: a leg of 1001 gives a point 500 along the bearing. Once
    // that path is flown, the ON_THE_WAY step orders the landing.
    const LatLonPoint halfway = NavMath::Get_LatLonPoint_From_Vector(unit.GetPosition(), leg.range / 2, leg.bearing);
    const int16_t altitude = GetPatrolAltitude(&unit, 0);
    OrderUnitAltitude(unitID, altitude);
    OrderUnitSpeed(unitID, &unit, 1, altitude);
    const PositionNode point(halfway);
    Game2UI::SetUnitPath(unitID, &point);
}

void FerryMission::OrderLanding(uint16_t unitID, Unit& unit)
{
    const char letter = unit.GetTypeLetter();
    if (letter == 'A') {
        // An air group is not itself a Plane, so the home base goes to each member that names this
        // unit as leader. Members whose unit is gone or is not a Plane are skipped. The landing is
        // still ordered once, for the group.
        for (const MissionUnitRec* member = units.First(); member; member = member->GetNext()) {
            if (member->leaderID != unitID)
                continue;
            if (auto* const plane = dynamic_cast<Plane*>(gam2arena::FindUnit(member->GetUnitID())))
                plane->homeBaseID = FerryDestination;
        }
    } else if (letter == 'P') {
        if (auto* const plane = dynamic_cast<Plane*>(&unit))
            plane->homeBaseID = FerryDestination;
    } else {
        return;
    }
    PostOrDrop(MakeLandOrRefuelEvent(unitID, FerryDestination, NO_INTERCEPT, LAND));
}

void FerryMission::StepEngagingUnit(uint16_t unitID, MissionUnitRec* record, Unit& unit)
{
    Contact* const contact = StandingMission::FindTargetContact(unit, *record);
    if (contact && EngageIfInReach(record, &unit, contact, ENGAGE_REACH))
        return;
    // Back in ON_THE_WAY, the unit gets no second halfway point: its next step that finds it not
    // busy orders the landing from where it is.
    record->ChangeState(ON_THE_WAY, 0, 0);
    // A unit with a leader is left to it.
    if (record->leaderID == 0) {
        Nav2Game::StopUnit(unitID);
        PostOrDrop(MakeMissionUnitEvent(unitID, GameTime(0)));
    }
}
