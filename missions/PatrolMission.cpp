// PatrolMission.cpp: the patrol's construction and saved form, its area,
// threat zone and description, point edits, altitudes, unit tests, emission
// orders, engagement reports and aircraft launch.
#include "annex/SensorAnnex.h"
#include "missions/PatrolMission.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "core/Event.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "missions/ContactClasses.h"
#include "missions/MissionAircraftCalls.h"
#include "missions/Side.h"
#include "missions/StandingMission.h"
#include "units/Game2UI.h"
#include "units/PositionNode.h"
#include "units/ReferencePoint.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/ui2game.h"
#include "world/AreaPolygonList.h"

namespace {

// Threat masks by kind.


// Altitudes (feet; negative: depth).
constexpr int16_t TRANSIT_ALTITUDE = 61;
// Used for submarines on anti-air and anti-surface patrols, for their runs against surface
// targets, and as the search depth of an anti-submarine patrol.
constexpr int16_t SUBMARINE_PATROL_DEPTH = -4;
constexpr int16_t PATROL_MISSION_SUBMARINE_DEEPEST = -10;
constexpr int16_t SUBMARINE_LEG_DEPTH = -2;

// Set-sensors event type.
constexpr uint8_t SET_SENSORS_EVENT = 8;

// Contact conditionBits: the contact is lost.
constexpr uint32_t PATROL_MISSION_CONTACT_LOST = 0x8;

// The unit's altitude limits at propulsion setting 1.
void LimitsOf(const Unit& unit, int16_t& low, int16_t& high)
{
    low = 0;
    high = 0;
    unit.GetAltitudeEnvelope(1, low, high);
}

// Depths are negative, so the larger number is the shallower one: a lower limit of -40 becomes
// -10, while -6 stays -6.
int16_t PatrolMissionNotBelowDeepest(int16_t low) { return std::max(low, PATROL_MISSION_SUBMARINE_DEEPEST); }

// The contact's altitude when non-zero and at least low, else low; capped
// at high when `cap` is set.
int16_t ContactAltitudeWithin(const Contact* contact, int16_t low, int16_t high, bool cap)
{
    const int16_t altitude = contact != nullptr ? contact->GetAltitude() : 0;
    // With limits 100 and 5000, a contact at 50, at 0 or missing gives 100, and one at 3000 gives
    // 3000. One at 8000 gives 5000 with the cap and 8000 without it.
    if (altitude == 0 || altitude < low)
        return low;
    return cap ? std::min(altitude, high) : altitude;
}

} // namespace

MissionRecord* PatrolMission::Make(uint16_t kind, const char* nameText, const IDList* points, uint16_t, Side* owner)
{
    // The caller receives the new record and is responsible for it.
    return new PatrolMission(kind, nameText, points, owner);
}

// Builds a new patrol from its points. They must be copied before the area and the name are made,
// because both are derived from PatrolPoints.
PatrolMission::PatrolMission(uint16_t kind, const char* nameText, const IDList* points, Side* owner)
    : MissionRecord(kind, nameText, owner)
{
    missionType = TYPE;
    missionFlags = NEW_FLAGS;
    delete[] savedName;
    // Nulled at once so that SaveName, called below, never meets the pointer just freed.
    savedName = nullptr;
    // The class chosen here is the one MakeTask ranks at 90 and SetAircraftPosture compares
    // contacts with. Another kind keeps the member's default.
    switch (kind) {
    case KIND_AAW: targetClasses = CLASS_AIR; break;
    case KIND_ASU: targetClasses = CLASS_SURFACE; break;
    case KIND_ASW: targetClasses = CLASS_SUBSURFACE; break;
    default: break;
    }
    CopyIDList(points, &PatrolPoints);
    UpdateArea();
    SaveName();
}

// Makes a bare record with no points, area or zone. Load can fill these in afterwards.
PatrolMission::PatrolMission(uint16_t type, Side* owner)
{
    missionType = type;
    missionFlags = 0;
    side = owner;
}

PatrolMission::~PatrolMission()
{
    // An id of 0 means that no zone was made. The zone lives in the side's list, not in this
    // object, so it would outlast the patrol if it weren't deleted here.
    if (ThreatPolyID != 0 && side != nullptr && side->GetThreatZones() != nullptr)
        side->GetThreatZones()->Delete(static_cast<int16_t>(ThreatPolyID));
}

// Load reads the fields in exactly this order, so a change here needs the same change there. One
// check at the end is enough because a stream that has failed stays failed.
bool PatrolMission::Save(std::ostream& out)
{
    SaveBase(out);
    PatrolPoints.Save(out);
    PatrolArea.Save(out);
    SaveField(out, ThreatPolyID);
    return static_cast<bool>(out);
}

bool PatrolMission::Load(std::istream& in)
{
    if (!LoadBase(in))
        return false;
    // Read into locals first: a record cut short changes none of the fields.
    IDList points;
    LatLonRect area;
    uint16_t zone = 0;
    if (!points.Load(in) || !area.Load(in) || !LoadField(in, zone))
        return false;
    PatrolPoints.DeleteAll();
    // The nodes are moved, not copied. Each has to leave the local list before it joins the member
    // list, otherwise the local list's destructor would still hold it.
    while (IDNode* const node = points.First()) {
        points.Remove(node);
        PatrolPoints.Insert(node);
    }
    PatrolArea = area;
    // Only the id is restored: no polygon is created here, and the area is taken as saved rather
    // than worked out again from the points.
    ThreatPolyID = zone;
    return true;
}

// ---- validity and points ----

bool PatrolMission::IsValid() { return HasPointsOrTell(PatrolPoints, POINT_TEXTS, auxValue); }

void PatrolMission::AddPoints(IDList* ids)
{
    // The area and the name both depend on the points, so they are renewed together, and only when
    // the list was really changed.
    if (AddPointIDs(PatrolPoints, ids, POINT_TEXTS, auxValue)) {
        UpdateArea();
        SaveName();
    }
}

void PatrolMission::RemovePoints(IDList* ids)
{
    if (RemovePointIDs(PatrolPoints, ids, POINT_TEXTS, auxValue)) {
        UpdateArea();
        SaveName();
    }
}

// Has to run after every change to PatrolPoints, since IsContactInReach tests contacts against the
// resulting rectangle. An anti-submarine patrol also has its threat zone redrawn to match.
void PatrolMission::UpdateArea()
{
    const LatLonRect area = AreaOfPoints(PatrolPoints);
    PatrolArea = area;
    // Other kinds, and a patrol without points, stop after the rectangle, so ThreatPolyID keeps
    // its value.
    if (creationKind != KIND_ASW || PatrolPoints.First() == nullptr)
        return;
    // The zone's outline: north-west corner first, clockwise.
    const LatLonPoint corners[4] = {{area.north, area.west}, {area.north, area.east},
                                    {area.south, area.east}, {area.south, area.west}};
    // first keeps the head of the chain for the call below, while previous follows the tail so
    // that the corners stay in order.
    PositionNode* first = nullptr;
    PositionNode* previous = nullptr;
    for (const LatLonPoint& corner : corners) {
        auto* const node = new PositionNode(corner);
        if (previous == nullptr)
            first = node;
        else
            previous->InsertChainAfter(node);
        previous = node;
    }
    // The current id goes in and the returned one replaces it, so repeated edits carry on from the
    // zone this patrol already has. The id must be kept, because the destructor deletes the zone
    // by it.
    ThreatPolyID = static_cast<uint16_t>(
        Game2UI::SetThreatPoly(ThreatPolyID, first, THREAT_ZONE_TYPE, side != nullptr ? side->GetID() : 0));
    // The chain is only needed for the call above and is freed here by its head.
    DeletePositionNodes(&first);
}

void PatrolMission::SaveName()
{
    int32_t header = OTHER_KIND_TEXT;
    switch (creationKind) {
    case KIND_AAW: header = AAW_TEXT; break;
    case KIND_ASU: header = ASU_TEXT; break;
    case KIND_ASW: header = ASW_TEXT; break;
    default: break;
    }
    DescribePoints(header, PatrolPoints, POINT_TEXTS);
}

// ---- altitudes ----

int16_t PatrolMission::GetPatrolAltitude(Unit* unit, uint16_t)
{
    // Surface units have no altitude to choose, so they get 0, the same answer as for no unit.
    if (unit == nullptr || IsSurfaceTypeLetter(unit->GetTypeLetter()))
        return 0;
    int16_t low = 0, high = 0;
    LimitsOf(*unit, low, high);
    const bool submarine = unit->GetTypeLetter() == 'U';
    // On anti-air and anti-surface patrols aircraft fly at their upper limit and submarines stay
    // at -4. An anti-submarine patrol uses the lower limit, so a submarine able to reach -40 is
    // held at -10.
    if (creationKind == KIND_AAW || creationKind == KIND_ASU)
        return submarine ? SUBMARINE_PATROL_DEPTH : high;
    if (creationKind == KIND_ASW)
        return submarine ? PatrolMissionNotBelowDeepest(low) : low;
    return submarine ? PatrolMissionNotBelowDeepest(low) : TRANSIT_ALTITUDE;
}

int16_t PatrolMission::GetTaskAltitude(Unit* unit, uint16_t value, uint32_t targetClass)
{
    if (unit == nullptr || IsSurfaceTypeLetter(unit->GetTypeLetter()))
        return 0;
    // The class is compared as a whole once the ignored bits are gone, so a target with two class
    // bits equals none of the single classes and falls to the last choice of each branch.
    const uint32_t c = targetClass & ~CLASS_IGNORED;
    const bool submarine = unit->GetTypeLetter() == 'U';
    const bool airOrMissile = c == CLASS_AIR || c == CLASS_MISSILE;
    int16_t low = 0, high = 0;
    // The value is a patrol state. An attack takes its limits from the weapons-related query for
    // the target class, any other state from the unit's general envelope.
    if (static_cast<int16_t>(value) == PatrolState::ATTACKING) {
        unit->GetAttackAltitudes(targetClass, low, high);
        if (submarine && c == CLASS_SUBSURFACE)
            return PatrolMissionNotBelowDeepest(low);
        if (submarine && !airOrMissile)
            return SUBMARINE_PATROL_DEPTH;
        if (!airOrMissile)
            return low;
        // Against air and missile targets the unit goes to the contact's own altitude, kept within
        // the attack limits. Without a known contact this gives the lower limit.
        return ContactAltitudeWithin(TaskAltitudeContact(*unit), low, high, true);
    }
    LimitsOf(*unit, low, high);
    if (submarine) {
        if (c == CLASS_SUBSURFACE)
            return PatrolMissionNotBelowDeepest(low);
        return airOrMissile ? high : SUBMARINE_PATROL_DEPTH;
    }
    return c == CLASS_SUBSURFACE ? low : high;
}

int16_t PatrolMission::GetAttackRunAltitude(Unit* unit, const MissionUnitRec* record)
{
    if (unit == nullptr || record == nullptr || IsSurfaceTypeLetter(unit->GetTypeLetter()))
        return 0;
    const uint32_t c = record->targetClass & ~CLASS_IGNORED;
    int16_t low = 0, high = 0;
    LimitsOf(*unit, low, high);
    // Anything but air or missiles is attacked from the lower limit, which for a submarine is no
    // deeper than -10.
    if (c != CLASS_AIR && c != CLASS_MISSILE)
        return unit->GetTypeLetter() == 'U' ? PatrolMissionNotBelowDeepest(low) : low;
    // No cap is applied here, unlike in GetTaskAltitude, so a contact above the unit's upper limit
    // gives its own altitude unchanged.
    return ContactAltitudeWithin(StandingMission::FindTargetContact(*unit, *record), low, high, false);
}

int16_t PatrolMission::GetTransitAltitude(Unit* unit)
{
    if (unit == nullptr || IsSurfaceTypeLetter(unit->GetTypeLetter()))
        return 0;
    if (unit->GetTypeLetter() != 'U')
        return TRANSIT_ALTITUDE;
    int16_t low = 0, high = 0;
    LimitsOf(*unit, low, high);
    // In transit the submarine's lower limit is used as it is: one with a limit of -40 gets -40
    // here but -10 from GetPatrolAltitude on an anti-submarine patrol.
    return low;
}

int16_t PatrolMission::GetSearchAltitude(Unit* unit) const
{
    // A searching submarine on an anti-submarine patrol takes -4 instead of the deeper patrol
    // depth; every other case is the patrol altitude.
    if (unit != nullptr && creationKind == KIND_ASW && unit->GetTypeLetter() == 'U')
        return SUBMARINE_PATROL_DEPTH;
    // The cast is needed because GetPatrolAltitude isn't const, though it changes no member.
    return const_cast<PatrolMission*>(this)->GetPatrolAltitude(unit, 0);
}

int16_t PatrolMission::GetSubmarineLegAltitude(Unit* unit)
{
    return unit != nullptr && unit->GetTypeLetter() == 'U' ? SUBMARINE_LEG_DEPTH : 0;
}

Contact* PatrolMission::TaskAltitudeContact(const Unit& unit) const
{
    // The planned target comes first because SendCandidate plans for units whose record doesn't
    // name the contact yet. Outside planning the pointer is null and the record's target is used.
    if (plannedTarget != nullptr)
        return plannedTarget;
    const MissionUnitRec* const record = units.Find(unit.GetKey());
    return record != nullptr ? StandingMission::FindTargetContact(unit, *record) : nullptr;
}

// ---- unit tests ----

bool PatrolMission::CanUnitAttackClass(Unit* unit, const MissionUnitRec* record)
{
    if (unit == nullptr || record == nullptr)
        return false;
    const char letter = unit->GetTypeLetter();
    // Must stay ahead of the submarine test: aircraft may attack submerged targets, while every
    // other unit is refused them.
    if (IsAircraftTypeLetter(letter))
        return true;
    const uint32_t c = record->targetClass & ~CLASS_IGNORED;
    if (c == CLASS_SUBSURFACE)
        return false;
    if (c == CLASS_AIR || c == CLASS_MISSILE)
        return true;
    // What remains is mainly surface targets, which a submarine is not allowed to attack here.
    return letter != 'U';
}

bool PatrolMission::IsUnitEligible(Unit* unit) const
{
    if (unit == nullptr)
        return false;
    // An anti-submarine patrol accepts aircraft only. The other kinds accept whatever isn't a
    // submarine.
    if (creationKind == KIND_ASW)
        return IsAircraftTypeLetter(unit->GetTypeLetter());
    return unit->GetTypeLetter() != 'U';
}

bool PatrolMission::IsNotSubmarine(Unit* unit) { return unit != nullptr && unit->GetTypeLetter() != 'U'; }

// ---- emissions ----

void PatrolMission::DefaultSettingGroup1() { SetSettingGroup(settingGroup1, 900, 50, 300, 50); }
void PatrolMission::DefaultSettingGroup2() { SetSettingGroup(settingGroup2, 600, 50, 60, 50); }
void PatrolMission::DefaultSettingGroup3() { SetSettingGroup(settingGroup3, 60, 50, 30, 50); }

void PatrolMission::PostSensorFlags(uint16_t unitID, uint32_t sensor, uint32_t onFlag, uint32_t offFlag,
                                    uint32_t periodicFlag, const uint16_t* group)
{
    // On wins over off, and off over periodic. With none of the three flags set nothing is posted
    // and the sensor stays as it is. The second and fourth group values are cut to a byte, so they
    // must not exceed 255.
    if ((missionFlags & onFlag) != 0)
        PostSensorSetting(unitID, MissionRecord::SENSORS_ON, sensor, 0, 0, 0, 0);
    else if ((missionFlags & offFlag) != 0)
        PostSensorSetting(unitID, MissionRecord::SENSORS_OFF, sensor, 0, 0, 0, 0);
    else if ((missionFlags & periodicFlag) != 0)
        PostSensorSetting(unitID, MissionRecord::SENSORS_ON, sensor, group[0], static_cast<uint8_t>(group[1]), group[2],
                          static_cast<uint8_t>(group[3]));
}

void PatrolMission::SetUnitPosture(uint16_t unitID, MissionUnitRec* record)
{
    // A non-zero mark means the posture has already been applied, which makes repeated calls
    // harmless. Whoever wants it applied again has to clear the mark first, as
    // EndListeningToNothing does.
    if (record == nullptr || record->markBits != 0)
        return;
    // Sensor orders still waiting from an earlier state are removed first, so that they can't fire
    // later and undo the ones given below. This happens even when the mission doesn't manage
    // emissions.
    gam2arena::RemoveUnitEvents(unitID, SET_SENSORS_EVENT);
    if ((missionFlags & EMISSIONS_MANAGED) != 0) {
        const int16_t state = record->state;
        const Unit* const unit = gam2arena::FindUnit(unitID);
        const bool aircraft = unit != nullptr && IsAircraftTypeLetter(unit->GetTypeLetter());
        // A unit in REPORTED gets its radar switched on whatever the mission's radar flags say;
        // other states follow the flags.
        if (state == PatrolState::REPORTED)
            PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_RADAR, 0, 0, 0, 0);
        else
            PostSensorFlags(unitID, SENSOR_TYPE_RADAR, MissionFlag::RADAR_ON, MissionFlag::RADAR_OFF,
                            MissionFlag::RADAR_PERIODIC, settingGroup1);
        if (state == PatrolState::REPORTED || state == PatrolState::ENGAGING)
            PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_ECM, 0, 0, 0, 0);
        else
            PostSensorFlags(unitID, SENSOR_TYPE_ECM, MissionFlag::ECM_ON, MissionFlag::ECM_OFF, MissionFlag::ECM_PERIODIC,
                            settingGroup3);
        // In these two states units other than aircraft get sonar on regardless of the flags, and
        // for aircraft no sonar order is posted at all.
        if (state == PatrolState::ENGAGING || state == PatrolState::ORDERED) {
            if (!aircraft)
                PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_ACTIVE_PASSIVE_SONAR, 0, 0, 0, 0);
        } else if (state == PatrolState::NEAR_ATTACKED) {
            // Near an attacked contact, sonar is on if the mission says so or if a single unit
            // still has a path, and is otherwise switched off. The periodic flag has no say in
            // this state.
            const bool on = (missionFlags & MissionFlag::SONAR_ON) != 0 ||
                            (record->isFormation == 0 && unit != nullptr && unit->GetPath() != nullptr);
            PostSensorSetting(unitID, on ? MissionRecord::SENSORS_ON : MissionRecord::SENSORS_OFF, SENSOR_TYPE_ACTIVE_PASSIVE_SONAR, 0, 0, 0, 0);
        } else {
            PostSensorFlags(unitID, SENSOR_TYPE_ACTIVE_PASSIVE_SONAR, MissionFlag::SONAR_ON, MissionFlag::SONAR_OFF,
                            MissionFlag::SONAR_PERIODIC, settingGroup2);
        }
    }
    // Set even when emissions aren't managed, so the next call returns at once.
    record->markBits = UNIT_POSTURE_APPLIED;
}

void PatrolMission::SetAircraftPosture(Unit* unit, uint32_t targetClass)
{
    if (unit == nullptr || !IsAircraftTypeLetter(unit->GetTypeLetter()))
        return;
    const uint32_t c = targetClass & ~CLASS_IGNORED;
    const uint32_t m = targetClasses;
    uint32_t posture = 0;
    // The contact is of the class this patrol hunts. A submarine hunter gets 0x22 if its weapons
    // reach submerged targets, and plain 2 if they don't.
    if (c == m) {
        if (m == CLASS_SURFACE)
            posture = 1;
        else if (m == CLASS_SUBSURFACE)
            posture = unit->GetWeaponReach(CLASS_SUBSURFACE) != 0 ? 0x22 : 2;
        else
            posture = 8;
    } else if (unit->SumWeaponRatings(m) == 0) {
        // Only an aircraft with no weapons for the mission's own class adapts to the contact. On
        // an anti-surface patrol, one with anti-surface weapons that meets an aircraft gets
        // posture 0, and one without gets 8.
        switch (c) {
        case CLASS_SURFACE: posture = 1; break;
        case CLASS_SUBSURFACE: posture = 2; break;
        case CLASS_AIR: posture = 8; break;
        case CLASS_MISSILE: posture = 0x10; break;
        default: break;
        }
    }
    SetPlanePosture(*unit, posture);
}

// ---- engagement reports ----

void PatrolMission::FollowUp(uint16_t unitID, Unit* unit, MissionUnitRec* record)
{
    // A formation only has its posture renewed. A single unit loses its path and gets a mission
    // event at once, so that the next step plans from the new state. The unit must not be null in
    // that second case.
    if (record->isFormation != 0) {
        SetUnitPosture(unitID, record);
        return;
    }
    unit->ClearPath();
    PostOrDrop(MakeMissionUnitEvent(unitID, GameTime(0)));
}

void PatrolMission::OnEngageResult(uint16_t unitID, uint8_t clearMark, Contact* contact, uint8_t done)
{
    MissionUnitRec* record = nullptr;
    Unit* unit = nullptr;
    if (!OpenEngageResult(unitID, clearMark, true, record, unit))
        return;
    // An aircraft that reports done is not put on hold: its attack state stays, and next remains
    // -1.
    const bool counts = done != 0 && IsAircraftTypeLetter(unit->GetTypeLetter());
    int16_t next = -1;
    if (record->state == PatrolState::ATTACKING && !counts)
        next = PatrolState::HOLDING;
    else if (record->state == PatrolState::ADDED || record->state == PatrolState::PATROLLING)
        next = PatrolState::REPORTED;
    // -1 stands for no change of state. Without a change, or without a contact to record as
    // target, a single unit has its posture renewed and nothing else happens.
    if (next < 0 || contact == nullptr) {
        if (record->isFormation == 0)
            SetUnitPosture(unitID, record);
        return;
    }
    // The state comes first because SetUnitPosture, reached through FollowUp, chooses the sensor
    // orders by it.
    record->ChangeState(next, contact->GetKey(), contact->GetTypeFlags());
    SetAircraftPosture(unit, contact->GetTypeFlags());
    FollowUp(unitID, unit, record);
}

void PatrolMission::CheckIdleState(MissionUnitRec* record)
{
    // Listening ends by a rule of its own, so such records never reach the general release below.
    if (record != nullptr && record->state == PatrolState::LISTENING) {
        EndListeningToNothing(record);
        return;
    }
    static constexpr EngagedStates STATES{PatrolState::REPORTED, PatrolState::HOLDING, PatrolState::ATTACKING,
                                          PatrolState::PATROLLING};
    // A null result means there is nothing to follow up. Otherwise the returned unit is passed on
    // so that it acts on the new state.
    if (Unit* const unit = ReleaseFromEngagement(record, STATES))
        FollowUp(record->GetUnitID(), unit, record);
}

void PatrolMission::EndListeningToNothing(MissionUnitRec* record)
{
    const uint16_t unitID = record->GetUnitID();
    // Without a target the unit isn't looked up, so one null test covers both a missing target and
    // a missing unit.
    Unit* const unit = record->targetID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
    if (unit == nullptr)
        return;
    const Contact* const contact = StandingMission::FindTargetContact(*unit, *record);
    // Listening goes on only while the contact is still held, isn't lost and its unit still
    // exists. If any of these fails, the unit returns to patrol.
    if (contact != nullptr && (contact->conditionBits & PATROL_MISSION_CONTACT_LOST) == 0 &&
        gam2arena::FindUnit(record->targetID) != nullptr)
        return;
    // The listening's end, posted for later or waiting on the run's last
    // point, goes with the run: the unit is stepped now.
    gam2arena::RemoveUnitEvents(unitID, EventCode::MISSION_UNIT);
    record->ChangeState(PatrolState::PATROLLING, 0, 0);
    // SetUnitPosture does nothing while a mark is set, so without this a formation would keep its
    // listening posture after FollowUp.
    record->markBits &= static_cast<uint8_t>(~UNIT_POSTURE_APPLIED);
    // Comes after the removal of the mission events above, because for a single unit it posts a
    // new one that the removal would otherwise take away.
    FollowUp(unitID, unit, record);
}

// ---- aircraft launch ----

void PatrolMission::SetAircraftWait()
{
    LaunchHeldAircraftOnce();
}
