// SupportMission.cpp: the support mission's construction and saved form, its
// points and description, the commands, the altitudes, the emission orders
// and the launch of its aircraft. The unit step is SupportStep.cpp, the
// contacts SupportContacts.cpp.
#include "annex/SensorAnnex.h"
#include "missions/ContactClasses.h"
#include "missions/SupportMission.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "missions/MissionAircraftCalls.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/ui2game.h"

namespace {


// The propulsion setting whose envelope the altitudes read.
constexpr int16_t ENVELOPE_SETTING = 1;
// Depths of a submarine: transit, and the deepest it is sent to.
constexpr int16_t SUBMARINE_TRANSIT_DEPTH = -4;
constexpr int16_t SUPPORT_MISSION_SUBMARINE_DEEPEST = -10;

// Both values are zeroed first, so the altitude methods never read an unset number.
void Envelope(const Unit& unit, int16_t& low, int16_t& high)
{
    low = 0;
    high = 0;
    unit.GetAltitudeEnvelope(ENVELOPE_SETTING, low, high);
}

// Depths are negative, so the deeper limit is the smaller number and max() does the clamping: -40
// becomes -10, while -6 stays -6.
int16_t SupportMissionNotBelowDeepest(int16_t altitude) { return std::max(altitude, SUPPORT_MISSION_SUBMARINE_DEEPEST); }

// One sensor order from the mission's flags: active, passive or active on
// the group's timings (tested in that order), or no order.
void PostByFlags(MissionRecord& mission, uint16_t unitID, uint32_t sensor, uint32_t onFlag, uint32_t offFlag,
                 uint32_t periodicFlag, const uint16_t* group)
{
    // With none of the three flags set nothing is posted. The second and fourth timings are
    // narrowed to eight bits, so they must not exceed 255.
    const uint32_t flags = mission.missionFlags;
    if ((flags & onFlag) != 0)
        mission.PostSensorSetting(unitID, MissionRecord::SENSORS_ON, sensor, 0, 0, 0, 0);
    else if ((flags & offFlag) != 0)
        mission.PostSensorSetting(unitID, MissionRecord::SENSORS_OFF, sensor, 0, 0, 0, 0);
    else if ((flags & periodicFlag) != 0)
        mission.PostSensorSetting(unitID, MissionRecord::SENSORS_ON, sensor, group[0], static_cast<uint8_t>(group[1]), group[2],
                                  static_cast<uint8_t>(group[3]));
}

} // namespace

SupportMission::SupportMission(uint16_t kind, const char* nameText, const IDList* points, Side* owner)
    : MissionRecord(kind, nameText, owner)
{
    missionType = TYPE;
    missionFlags = NEW_FLAGS;
    // The points must be copied before SaveName, which writes their ids into the description.
    CopyIDList(points, &SupportPoints);
    SaveName();
    // MakeTask reads this mask: a Recon Ship gives contacts of class bit 1 the threat priority of
    // 90, while for other kinds the mask of 0 matches nothing.
    targetClasses = kind == KIND_RECON_SHIP ? 1 : 0;
}

MissionRecord* SupportMission::MakeForKind(uint16_t kind, const char* nameText, const IDList* points, uint16_t,
                                           Side* owner)
{
    return new SupportMission(kind, nameText, points, owner);
}

SupportMission::SupportMission(uint16_t, Side* owner)
{
    missionType = TYPE;
    side = owner;
}

// ---- saved form ----

bool SupportMission::Save(std::ostream& out)
{
    SaveBase(out);
    SupportPoints.Save(out);
    // The stream's state is the only result, so a failure in either part shows up here. The order
    // of the two parts must match Load.
    return static_cast<bool>(out);
}

bool SupportMission::Load(std::istream& in)
{
    // Cleared before the base is read, so a failure there does not leave points from an earlier
    // state.
    SupportPoints.DeleteAll();
    if (!LoadBase(in))
        return false;
    SupportPoints.Load(in);
    if (!in) {
        // Nothing of a damaged record stays behind.
        SupportPoints.DeleteAll();
        // The base part had already loaded by now, so its lists are emptied along with the points.
        units.DeleteAll();
        planeRefs.DeleteAll();
        sideQueue.DeleteAll();
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

// ---- points and description ----

bool SupportMission::IsValid() { return HasPointsOrTell(SupportPoints, POINT_TEXTS, settingCode); }

void SupportMission::AddPoints(IDList* ids)
{
    AddPointIDs(SupportPoints, ids, POINT_TEXTS, settingCode);
    // The description lists the point ids, so it has to be rebuilt after the list changes.
    SaveName();
}

void SupportMission::RemovePoints(IDList* ids)
{
    RemovePointIDs(SupportPoints, ids, POINT_TEXTS, settingCode);
    SaveName();
}

void SupportMission::SaveName()
{
    const int32_t kindText = creationKind == KIND_SUPPORT       ? SUPPORT_TEXT
                             : creationKind == KIND_RECON_SHIP ? RECON_SHIP_TEXT
                                                               : OTHER_KIND_TEXT;
    DescribePoints(kindText, SupportPoints, POINT_TEXTS);
}

// ---- unit questions ----

uint16_t SupportMission::QueryUnit(uint16_t unitID, uint16_t contactID)
{
    const MissionUnitRec* const record = units.Find(unitID);
    // A unit that is on another contact answers 0, even if it is closing or watching there.
    if (record == nullptr || record->targetID != contactID)
        return 0;
    switch (record->state) {
    case SupportState::CLOSING:
    case SupportState::WATCHING:
    case SupportState::APPROACHING:
        return 2;
    default:
        return 0;
    }
}

void SupportMission::SetAircraftPosture(Unit* unit, uint32_t)
{
    if (unit != nullptr && unit->GetTypeLetter() == 'P')
        SetPlanePosture(*unit, 0);
}

uint32_t SupportMission::GetUnitRange(Unit*, uint32_t) { return 0; }

uint32_t SupportMission::GetPlaneRange(PlaneRec*, uint32_t) { return 0; }

// ---- altitudes ----

int16_t SupportMission::GetPatrolAltitude(Unit* unit, uint16_t)
{
    if (unit == nullptr || IsSurfaceTypeLetter(unit->GetTypeLetter()))
        return 0;
    // Submarines must be caught before the envelope is read, or they would be given its top
    // instead of the transit depth.
    if (unit->GetTypeLetter() == 'U')
        return SUBMARINE_TRANSIT_DEPTH;
    int16_t low = 0, high = 0;
    Envelope(*unit, low, high);
    return high;
}

int16_t SupportMission::GetTaskAltitude(Unit* unit, uint16_t value, uint32_t targetClass)
{
    if (unit == nullptr || IsSurfaceTypeLetter(unit->GetTypeLetter()))
        return 0;
    // Only a pure subsurface class, ignored bits aside, takes the low altitude; a mixed class is
    // flown at patrol altitude.
    if ((targetClass & ~CLASS_IGNORED) != CLASS_SUBSURFACE)
        return GetPatrolAltitude(unit, value);
    int16_t low = 0, high = 0;
    Envelope(*unit, low, high);
    return unit->GetTypeLetter() == 'U' ? SupportMissionNotBelowDeepest(low) : low;
}

// Same result as GetTaskAltitude against a subsurface contact, but for any class of contact being
// watched.
int16_t SupportMission::GetWatchAltitude(Unit* unit)
{
    if (unit == nullptr || IsSurfaceTypeLetter(unit->GetTypeLetter()))
        return 0;
    int16_t low = 0, high = 0;
    Envelope(*unit, low, high);
    return unit->GetTypeLetter() == 'U' ? SupportMissionNotBelowDeepest(low) : low;
}

void SupportMission::DefaultSettingGroup1()
{
    const bool support = creationKind == KIND_SUPPORT;
    // Kind 6 gets 900, 50, 900, 25 and every other kind 900, 50, 300, 50. SetUnitPosture uses this
    // group for radar, and only when the periodic flag decides.
    SetSettingGroup(settingGroup1, 900, 50, support ? 900 : 300, support ? 25 : 50);
}

void SupportMission::DefaultSettingGroup2() { SetSettingGroup(settingGroup2, 300, 50, 60, 50); }

void SupportMission::DefaultSettingGroup3() { SetSettingGroup(settingGroup3, 90, 50, 60, 50); }

// ---- commands ----

void SupportMission::HandleMissionEvent(uint16_t code)
{
    if (code == MissionEventCode::START) {
        missionFlags &= ~MissionFlag::DELAYED_START;
        PostUnitEvents();
    } else if (code == MissionEventCode::DELAYED_START) {
        missionFlags |= MissionFlag::DELAYED_START;
        // Only the low 16 bits count: a delayTime of 70000 is drawn as 70000 - 65536 = 4464. Until
        // the START event arrives, the flag set above keeps OnSideScanned from sending units out.
        const uint32_t delay = gam2arena::Random(static_cast<uint16_t>(delayTime & 0xFFFF));
        PostOrDrop(MakeMissionEvent(side ? side->GetID() : 0, GetID(), MissionEventCode::START, delay));
    }
}

// ---- emissions ----

void SupportMission::SetUnitPosture(uint16_t unitID, MissionUnitRec* record)
{
    // The bit makes repeated calls harmless; it has to be cleared elsewhere before new orders are
    // given.
    if (record == nullptr || (record->markBits & UNIT_POSTURE_APPLIED) != 0)
        return;
    // Orders still queued from the previous state go first, or they could fall due later and undo
    // the ones posted below.
    record->DropSensorEvents();
    if ((missionFlags & EMISSIONS_MANAGED) != 0) {
        const int16_t state = record->state;
        // The unit's state outranks the mission's flags: radar is on while engaging and off while
        // watching, and only in other states do the flags decide.
        if (state == MissionUnitState::ENGAGING)
            PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_RADAR, 0, 0, 0, 0);
        else if (state == SupportState::WATCHING)
            PostSensorSetting(unitID, MissionRecord::SENSORS_OFF, SENSOR_TYPE_RADAR, 0, 0, 0, 0);
        else
            PostByFlags(*this, unitID, SENSOR_TYPE_RADAR, MissionFlag::RADAR_ON, MissionFlag::RADAR_OFF,
                        MissionFlag::RADAR_PERIODIC, settingGroup1);

        // SHADOW_BEGUN is not listed here, so ECM still follows the flags in that state, whereas
        // sonar below is already switched on.
        if (state == MissionUnitState::ENGAGING || state == SupportState::SHADOW)
            PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_ECM, 0, 0, 0, 0);
        else
            PostByFlags(*this, unitID, SENSOR_TYPE_ECM, MissionFlag::ECM_ON, MissionFlag::ECM_OFF, MissionFlag::ECM_PERIODIC,
                        settingGroup3);

        // Aircraft carry no sonar of their own to switch.
        const Unit* const unit = gam2arena::FindUnit(unitID);
        const char letter = unit != nullptr ? unit->GetTypeLetter() : 0;
        if (unit != nullptr && letter != 'P' && letter != 'A') {
            if (state == SupportState::SHADOW || state == SupportState::SHADOW_BEGUN)
                PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_ACTIVE_PASSIVE_SONAR, 0, 0, 0, 0);
            else
                PostByFlags(*this, unitID, SENSOR_TYPE_ACTIVE_PASSIVE_SONAR, MissionFlag::SONAR_ON, MissionFlag::SONAR_OFF,
                            MissionFlag::SONAR_PERIODIC, settingGroup2);
        }
    }
    // Set even when emissions are not managed and no order was posted.
    record->markBits |= UNIT_POSTURE_APPLIED;
}

// ---- aircraft launch ----

void SupportMission::SetAircraftWait()
{
    LaunchHeldAircraftOnce();
}
