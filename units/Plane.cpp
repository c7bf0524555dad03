// Plane.cpp: the plane's fields, the unit operations it replaces, its status
// lines and its saved record.
#include "units/Plane.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "annex/AnnexTables.h"
#include "core/ScenarioAdmin.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "units/Status.h"
#include "units/StatusWeather.h"
#include "units/UnitComponents.h"
#include "units/UnitFactory.h"
#include "units/UnitFromAnnex.h"
#include "units/gam2side.h"
#include "units/ui2game.h"
#include "units/unit2gam.h"
#include "world/Nav2Game.h"

namespace {

// Resource texts of the plane's messages and status lines.
constexpr int32_t TEXT_SHOT_DOWN = 0x7B020D;
constexpr int32_t PLANE_TEXT_ENDURANCE_UNLIMITED = 0x7B020E;
constexpr int32_t TEXT_SETTING_OFF = 0x7B0199;        // setting -1; 0 to 3 follow

// The file version from which the climb rate is saved.
const VersionNumber CLIMB_RATE_SAVED(2, 1, 3, 0);
// Used twice: GetClimbRate never answers from a smaller rate, and LoadFields falls back on it when
// an older file leaves the rate at zero.
constexpr uint8_t LEAST_CLIMB_RATE = 100;

}  // namespace

// The blank plane the factory makes; LoadFields then fills it and works the cruise out again.
Plane::Plane()
{
    ComputeCruise();
}

// Builds a plane from its annex record. When the record is not found, the plane keeps its annex id
// and blank state, with no plants, sensors, mounts or stores built here.
Plane::Plane(uint16_t planeAnnexID, uint16_t loadout) : Plane()
{
    // Must come before FindRecord, which looks the record up by this id.
    SetAnnexID(planeAnnexID);
    const PlaneAnnex* const record = FindRecord();
    if (record == nullptr)
        return;
    UnitFromAnnex::TakeNames(*this, record->className, record->typeCode.Text());
    aircraftFlags = record->aircraftFlags;
    BuildPropulsionList(plants, record->propulsionIDs);
    UnitFromAnnex::BuildSensorsAndMounts(*this, record->sensorIDs, record->mountIDs);
    // A loadout the record does not list is passed over: no mount is built for it and loadoutID is
    // not set. The loadout's own flags are added to the record's, so aircraftFlags must already
    // hold those.
    if (record->HasLoadout(loadout)) {
        aircraftFlags |= BuildLoadoutMount(mounts, loadout, *this);
        loadoutID = loadout;
    }
    // The reach of the weapons it carries, as a loaded unit has it: a plane
    // launched in play otherwise had none against any target, and no
    // mission counted it in range to fire.
    RefreshWeaponReach();
    UnitFromAnnex::BuildCommLinks(*this, record->commIDs);
    // One link without the flag is enough to turn this false. With no links at all it stays true,
    // so EnableDataLink is called then too.
    bool allFlagged = true;
    for (const DatalinkRecord* link = datalinks.First(); link != nullptr; link = link->GetNext())
        allFlagged = allFlagged && (link->channelFlags & DatalinkRecord::FLAG_NEEDS_LINK_FLAG) != 0;
    if (allFlagged)
        EnableDataLink();
    UnitFromAnnex::MarkSensorsAndLinks(*this);
    UnitFromAnnex::BuildStores(*this, record->fuelIDs, nullptr);
    // Repeated here because the delegated constructor ran it before the plants were built.
    ComputeCruise();
    ComputeReserves();
    reserved32 = 0;
    UnitFromAnnex::CopyTriples(*this, record->triple1, record->triple2, record->triple3);
    climbRate = record->climbRate;
    // Comes after the flags and mounts are in place. A loaded plane does not pass here: LoadFields
    // reads taskFlags from the file.
    ComputeTaskFlags();
}

// Null when the plane table is not there or does not hold the id, so callers test the answer.
const PlaneAnnex* Plane::FindRecord() const
{
    const AnnexTable<PlaneAnnex>* const table = Annex::Tables().Planes();
    return table != nullptr ? table->Find(GetAnnexID()) : nullptr;
}

// The message is the label, a blank if the label is not empty, the name, `before` and the
// resource's text, in that order. Resource 0 adds no text, and snprintf cuts a message that is too
// long.
void Plane::PostMessage(uint16_t messageClass, const char* before, int32_t resource) const
{
    char words[UnitStatus::LINE_SIZE * 4] = {};
    if (resource != 0)
        CopyResourceText(resource, words, static_cast<int32_t>(sizeof words));
    const char* const label = GetLabel();
    char message[sizeof words + 4 * NameString::SIZE];
    std::snprintf(message, sizeof message, "%s%s%s%s%s", label, label[0] != '\0' ? " " : "", GetName().Text(), before,
                  words);
    ui2game::PostStaffReport(GetSideID(), sideEntryID, message, messageClass, 'P');
}

// Whatever the amount, the first hit destroys the plane and answers 1; a later one answers 0 and
// reports nothing.
int32_t Plane::TakeDamage(int32_t /*amount*/, uint32_t kind)
{
    if (TestFlags(DESTROYED))
        return 0;
    // Set before the victory check, so that the check already finds the plane destroyed. A silent
    // loss is still checked for victory; only its message is left out.
    SetFlags(DESTROYED);
    unit2gam::CheckVictoryConditions(GetID());
    if (kind != KIND_SILENT_LOSS)
        PostMessage(CLASS_LOSS, "", TEXT_SHOT_DOWN);
    return 1;
}

void Plane::RemoveFromPlay()
{
    gam2side::MissionReleaseUnit(GetID());
    Unit::RemoveFromPlay();
}

// A new path sets the cruise speed and a null one the idle speed, both for the present altitude.
// The speed goes through the plane's SetSpeed, so its least speed applies here too.
void Plane::SetPath(PositionNode* first)
{
    Unit::SetPath(first);
    const int16_t altitude = PositionObject::GetAltitude();
    SetSpeed(GetMaxSpeedAtAltitude(first != nullptr ? PlantSetting::CRUISE : PlantSetting::IDLE, altitude),
             altitude);
}

// In aspectValues, entry 0 is the visual signature, 1 the infrared and 2 the radar.
int16_t Plane::GetRadarSignature(int aspect) const
{
    return static_cast<int16_t>(aspectValues[2].Get(aspect));
}

int16_t Plane::GetVisualSignature(int aspect) const
{
    const int16_t altitude = PositionObject::GetAltitude();
    // Only altitudes 9 and 10 add the 90; 8 and 11 add nothing.
    const int32_t extra = altitude == 9 || altitude == 10 ? 90 : 0;
    return static_cast<int16_t>(aspectValues[0].Get(aspect) + extra);
}

int16_t Plane::GetInfraredSignature(int aspect) const
{
    return static_cast<int16_t>(aspectValues[1].Get(aspect));
}

// The label's third part is the speed padded to four columns and a blank;
// the plane puts its altitude band's name in the fourth.
void Plane::UpdateLabel()
{
    Unit::UpdateLabel();
    PutBandNameInLabel();
}

bool Plane::CanAttackType(char letter) const
{
    // The mask joins bits 0x2, 0x4 and 0x10; one of them is enough.
    return letter == 'P' && (aircraftFlags & 0x16) != 0;
}

bool Plane::CanSupportType(char letter) const
{
    if (letter == 'P')
        return (aircraftFlags & 0x9) != 0;
    if (letter == 'S')
        return (aircraftFlags & 0x200000) != 0;
    return false;
}

uint8_t Plane::GetSizeClass() const
{
    // The masked bits are compared whole, so two size bits set together match no case and give 0,
    // as none does.
    switch (aircraftFlags & SIZE_CLASS_BITS) {
    case 0x01000000:
        return 2;
    case 0x02000000:
        return 4;
    case 0x04000000:
        return 8;
    case 0x08000000:
        return 16;
    default:
        return 0;
    }
}

// A negative direction is a descent, at twice the rate; zero counts as a climb. A stored rate of
// 60 gives 100 up and 200 down.
int32_t Plane::GetClimbRate(int32_t direction) const
{
    const int32_t rate = std::max<int32_t>(climbRate, LEAST_CLIMB_RATE);
    return direction < 0 ? rate * 2 : rate;
}

// Only the low end changes, and it is never lowered: a base low of 0 becomes 2, 4 or 10, while 12
// stays 12. FLOOR_2 wins when both flags are set.
void Plane::GetAltitudeEnvelope(int16_t setting, int16_t& low, int16_t& high) const
{
    Unit::GetAltitudeEnvelope(setting, low, high);
    if ((aircraftFlags & FLOOR_2) != 0)
        low = std::max<int16_t>(low, 2);
    else if ((aircraftFlags & FLOOR_4) != 0)
        low = std::max<int16_t>(low, 4);
    else
        low = std::max<int16_t>(low, 10);
}

// Takes the largest over the settings from idle to flank, so it does not rely on a higher setting
// being faster.
uint16_t Plane::TopSpeedAt(int16_t altitude) const
{
    uint16_t top = 0;
    for (int16_t setting = PlantSetting::IDLE; setting <= PlantSetting::FLANK; ++setting)
        top = std::max(top, GetMaxSpeedAtAltitude(setting, altitude));
    return top;
}

// Raises a speed below a fifth of the top speed to that fifth, or turns it into 0 for a plane with
// SLOW_MEANS_STOPPED. With a top of 500, a wanted 99 becomes 100 or 0, and 100 passes as it is. A
// speed above the top is not cut here.
uint16_t Plane::PlantSpeedFor(uint16_t wanted, int16_t altitude) const
{
    const uint16_t least = static_cast<uint16_t>(TopSpeedAt(altitude) / 5);
    if (wanted < least)
        return (aircraftFlags & SLOW_MEANS_STOPPED) != 0 ? 0 : least;
    return wanted;
}

uint16_t Plane::SetSpeed(uint16_t wanted, int16_t altitude)
{
    return Unit::SetSpeed(PlantSpeedFor(wanted, altitude), altitude);
}

int32_t Plane::SumWeaponRatings(uint32_t target) const
{
    // Summed in 64 bits and clamped at the end, so that many mounts cannot wrap the 32-bit answer.
    int64_t sum = 0;
    const uint8_t flag = (target & 0x4) != 0 ? 1 : 0;
    for (const Mount* mount = mounts.First(); mount != nullptr; mount = mount->GetNext())
        sum += mount->SumWeaponRatings(target, flag);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void Plane::SetAltitudeAboveGround(int16_t altitude)
{
    // Ground below zero counts as 0. The altitude is not added to the ground but raised to it:
    // over ground at 30 a wanted 5 becomes 30, over ground at -20 it stays 5.
    const int16_t ground = std::max<int16_t>(Nav2Game::GetAltitudeAt(GetPosition()), 0);
    PositionObject::SetAltitude(std::max(altitude, ground));
}

// The status record: name, side, course, speed and setting, altitude band,
// endurance, emitting or silent, the mission text (when there is one), the
// loadout, the weather and the two link reaches, each in its row; the
// conditions go into the damage report and the kind word stays the cleared
// one.
void Plane::GetStatus(UnitStatus& status) const
{
    ClearUnitStatus(status);
    constexpr size_t SIZE = UnitStatus::LINE_SIZE;
    SetStatusRow(status, UnitStatus::ROW_NAME, GetName().Text());
    SetStatusRow(status, UnitStatus::ROW_SIDE, gam2side::GetBaseName(GetSideID()));
    char text[SIZE * 2] = {};
    std::snprintf(text, sizeof text, "%d", static_cast<int>(GetCourse() / ANGLE_PER_DEGREE));
    SetStatusRow(status, UnitStatus::ROW_COURSE, text);
    char setting[SIZE] = {};
    const int16_t plantSetting = std::clamp<int16_t>(GetPlantSetting(), PlantSetting::OFF, PlantSetting::FLANK);
    // The clamp keeps the id within the five setting texts: setting -1 gives TEXT_SETTING_OFF
    // itself, 3 the fourth id after it.
    CopyResourceText(TEXT_SETTING_OFF + 1 + plantSetting, setting, static_cast<int32_t>(SIZE));
    std::snprintf(text, sizeof text, "%u %s", unsigned{speed}, setting);
    SetStatusRow(status, UnitStatus::ROW_SPEED, text);
    GetAltitudeBandName(text);
    SetStatusRow(status, UnitStatus::ROW_ALTITUDE, text);
    const int32_t endurance = GetEndurance();
    // -1 stands for endurance without limit and must not reach the time format.
    if (endurance == -1)
        CopyResourceText(PLANE_TEXT_ENDURANCE_UNLIMITED, text, static_cast<int32_t>(SIZE));
    else
        FormatStatusTime(endurance, text);
    SetStatusRow(status, UnitStatus::ROW_FUEL, text);
    CopyResourceText(HasActiveEmitter() ? STATUS_EMITTING_TEXT : STATUS_SILENT_TEXT, text, static_cast<int32_t>(SIZE));
    SetStatusRow(status, UnitStatus::ROW_EMCON, text);
    SetStatusRow(status, UnitStatus::ROW_MISSION, gam2side::GetUnitMissionInfo(GetID()));
    const AnnexTable<LoadoutAnnex>* const loadouts = Annex::Tables().Loadouts();
    // A missing table and an unknown loadout id both show as "Minimal".
    const LoadoutAnnex* const loadout = loadouts != nullptr ? loadouts->Find(loadoutID) : nullptr;
    SetStatusRow(status, UnitStatus::ROW_LOADOUT, loadout != nullptr ? loadout->name.Text() : "Minimal");
    PutWeatherLines(status, GetPosition());
    SetStatusRowNumber(status, UnitStatus::ROW_ACTIVE_COMM, GetBestLinkRange(true));
    SetStatusRowNumber(status, UnitStatus::ROW_PASSIVE_COMM, GetBestLinkRange(false));
    GetConditionText(status.damageReport, UnitStatus::DAMAGE_REPORT_SIZE);
}

// LoadFields reads these in the same order, starting after the letter, which is the one
// RegisterPlaneClass registers. A change to the order or a type here must be made there too.
void Plane::SaveFields(std::ostream& out) const
{
    SaveField(out, uint8_t{'P'});
    SaveField(out, GetAnnexID());
    SaveField(out, loadoutID);
    SaveField(out, aircraftFlags);
    SaveField(out, homeBaseID);
    SaveField(out, taskFlags);
    SaveField(out, climbRate);
    SaveUnitRecord(out);
}

bool Plane::LoadFields(std::istream& in)
{
    uint16_t annex = 0;
    LoadField(in, annex);
    LoadField(in, loadoutID);
    LoadField(in, aircraftFlags);
    LoadField(in, homeBaseID);
    LoadField(in, taskFlags);
    // One test serves all five reads, since a failed stream fails the reads after it. Fields read
    // before the failure keep their new values.
    if (!in)
        return false;
    SetAnnexID(annex);
    // An older file holds no climb rate, so it comes from the annex record, which needs the id set
    // above. Without gAdmin the file is taken to hold the rate, and the else branch reads it.
    if (gAdmin != nullptr && gAdmin->GetFileVersion() < CLIMB_RATE_SAVED) {
        if (const PlaneAnnex* record = FindRecord())
            climbRate = record->climbRate;
        if (climbRate == 0)
            climbRate = LEAST_CLIMB_RATE;
    } else if (!LoadField(in, climbRate)) {
        return false;
    }
    if (!LoadUnitRecord(in))
        return false;
    // Neither result is read in this method, so both are worked out once the unit record is in.
    ComputeCruise();
    ComputeReserves();
    return true;
}

void RegisterPlaneClass()
{
    // Until this has run, the factory has no maker for 'P' from here.
    UnitFactory::Register('P', []() -> Unit* { return new Plane(); });
}
