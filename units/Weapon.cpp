// Weapon.cpp: a weapon's construction from its weapon.dat record, its
// warheads, the unit operations it replaces, its target bookkeeping, status
// text and record.
#include "units/Weapon.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <istream>
#include <ostream>

#include "annex/AnnexTables.h"
#include "annex/WarheadAnnex.h"
#include "annex/WeaponAnnex.h"
#include "core/AllocationCheck.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "units/GuidanceKey.h"
#include "units/SensorFactory.h"
#include "units/SonobuoyLine.h"
#include "units/Status.h"
#include "units/UnitComponents.h"
#include "units/UnitEvents.h"
#include "units/UnitFactory.h"

namespace {

// A running torpedo's radiated noise rises by this much at the settings
// above RUNNING_SETTING.
constexpr int16_t TORPEDO_NOISE_RISE = 20;
constexpr int16_t RUNNING_SETTING = 1;
// Low-flying weapons at these altitudes (tens of metres) are seen at 90.
constexpr int16_t SKIMMING_LOW = 9;
constexpr int16_t SKIMMING_HIGH = 10;
constexpr int16_t SKIMMING_VISUAL = 90;
// A decoy's attack mask, and the air bits that make it answer so.
constexpr uint32_t DECOY_AIR_BITS = 0x0C;
// Target classes of a weapon as a target of point defence.
constexpr uint32_t TARGET_ECM_WEAPON = 0x8;
constexpr uint32_t TARGET_TORPEDO = 0x800;
constexpr uint32_t TARGET_KIND_4096 = 0x1000;

// The class name of every weapon; its letter opens the label.
const char* const WEAPON_CLASS_NAME = "W";

}  // namespace

WarheadLink::WarheadLink(uint16_t warheadID)
{
    // Both the table pointer and the lookup can be null, for an annex that is not loaded or an id
    // it lacks. Either way the members keep their initial zeros, and the link still exists as an
    // entry without effect.
    const WarheadAnnex* const record =
        Annex::Tables().Warheads() != nullptr ? Annex::Tables().Warheads()->Find(warheadID) : nullptr;
    if (record == nullptr)
        return;
    warheadType = record->GetWarheadType();
    warheadValue = record->damage;
    warheadCount = record->count;
}

Weapon::Weapon()
{
    launchClock.Set(0);
}

// Delegating first puts the whole object in its default state, so the early return below leaves a
// weapon that can still be saved, asked for values and destroyed.
Weapon::Weapon(uint16_t weaponAnnexID) : Weapon()
{
    const WeaponAnnex* const record =
        Annex::Tables().Weapons() != nullptr ? Annex::Tables().Weapons()->Find(weaponAnnexID) : nullptr;
    if (record == nullptr)
        return;
    SetAnnexID(weaponAnnexID);
    weaponKind = record->GetWeaponKind();
    CopyTriple(signature4, record->triple1);
    CopyTriple(signature5, record->triple2);
    SetAttackMask(record->GetTargetMask());
    SetName(record->className.Text());
    // One link is appended per listed id, even when the id has no warhead record, so the chain
    // matches the record's list in length and order. The weapon owns the links; the destructor
    // frees them.
    for (const IDNode* id = record->warheadIDs.First(); id != nullptr; id = id->GetNext()) {
        auto* const link = new WarheadLink(id->GetKey());
        AllocationCheck(link);
        warheads.Append(link);
    }
    BuildPropulsionList(plants, record->propulsionIDs);
    BuildSensorList(sensors, record->sensors, this);
    BuildCommList(datalinks, record->commIDs);
    BuildFuelTanks(fuelTanks, record->fuelIDs);
    // Takes the whole weapon, so it comes after both the plants and the fuel tanks have been
    // built.
    HookUpFuel(*this);
    // The slot fixes the meaning: 0 is read by GetVisualSignature, 1 by GetInfraredSignature and 2
    // by GetRadarSignature. Changing the order here would swap those answers without any error.
    CopyTriple(aspectValues[0], record->triple3);
    CopyTriple(aspectValues[1], record->triple4);
    CopyTriple(aspectValues[2], record->triple5);
    surfaceHitChance = record->surfaceChance;
    secondHitValue = record->surfaceChanceFar;
    airHitModifier = record->airChance;
    fourthHitValue = static_cast<uint8_t>(record->airChanceLong);
    weaponFlags = record->weaponFlags;
    firstCounterValue = record->launchAltitude;
    secondCounterValue = record->climbRate;
    guidanceByte = record->value1;
    SetClassName(WEAPON_CLASS_NAME);
}

// Other objects may still refer to this weapon, so the sonobuoy line and the launcher are told
// while its ids are still readable. Both are looked up by id, and one that no longer exists is
// passed over.
Weapon::~Weapon()
{
    warheads.DeleteAll();
    if (weaponKind == WeaponKind::SONOBUOY && GetSideID() != 0 && guideID != 0) {
        Unit* const guide = gam2arena::FindUnit(guideID);
        // The type letter is tested before the cast because guideID may name a unit of another
        // class, for which the static_cast would be invalid.
        if (guide != nullptr && guide->GetTypeLetter() == SonobuoyLine::TYPE_LETTER)
            static_cast<SonobuoyLine*>(guide)->RemoveBuoy(*this);
    }
    if (targetID != 0)
        ClearTarget(targetID);
}

// With targetID and guideID at 0 the destructor skips both its line and its target steps, so a
// weapon dropped after this call does not touch units that merely happen to bear those ids.
void Weapon::ForgetMemberships()
{
    Unit::ForgetMemberships();
    targetID = 0;
    launcherID = 0;
    guideID = 0;
}

// Neither amount nor kind matters. The object is not deleted here: it gives up its target and is
// marked by status bits, so the caller's reference stays valid after the call.
int32_t Weapon::TakeDamage(int32_t, uint32_t)
{
    if (targetID != 0)
        ClearTarget(targetID);
    ClearFlags(HIT_CLEARS);
    SetFlags(DESTROYED);
    return 1;
}

int16_t Weapon::GetAltitude() const
{
    // The code is compared under the mask, so the other state flag bits do not disturb the test.
    // GetVisualSignature sees this 0, while GetEndurance reads the stored altitude directly.
    if ((GetStateFlags() & SimObject::SYMBOL_KIND_MASK) == SURFACE_CLASS_CODE)
        return 0;
    return PositionObject::GetAltitude();
}

int16_t Weapon::GetRadarSignature(int aspect) const
{
    return static_cast<int16_t>(aspectValues[2].Get(aspect));
}

int16_t Weapon::GetFirstSonarSignature(int aspect) const
{
    int16_t value = static_cast<int16_t>(signature4.Get(aspect));
    // The rise starts at setting 2: a signature of 60 stays 60 at settings 0 and 1 and becomes 80
    // above them. Other weapon kinds ignore the setting.
    if (weaponKind == WeaponKind::TORPEDO && GetPlantSetting() > RUNNING_SETTING)
        value = static_cast<int16_t>(value + TORPEDO_NOISE_RISE);
    return value;
}

int16_t Weapon::GetSecondSonarSignature(int aspect) const
{
    return static_cast<int16_t>(signature5.Get(aspect));
}

int16_t Weapon::GetVisualSignature(int aspect) const
{
    const int16_t altitude = GetAltitude();
    // Only the two exact values count, 90 m and 100 m, and the aspect is then ignored. At 8 or 11
    // the answer comes from the triple again.
    if (altitude == SKIMMING_LOW || altitude == SKIMMING_HIGH)
        return SKIMMING_VISUAL;
    return static_cast<int16_t>(aspectValues[0].Get(aspect));
}

int16_t Weapon::GetInfraredSignature(int aspect) const
{
    return static_cast<int16_t>(aspectValues[1].Get(aspect));
}

uint32_t Weapon::GetTargetMask() const
{
    switch (weaponKind) {
    case WeaponKind::ECM_COUNTERED:
        return TARGET_ECM_WEAPON;
    case WeaponKind::TORPEDO:
        return TARGET_TORPEDO;
    case WeaponKind::DECOY:
        // The raw mask, not GetAttackMask: a decoy with mask 0x04 answers 0x04 here as a target,
        // but DECOY_TARGET_MASK there as an attacker.
        return attackMask;
    case WeaponKind::KIND_4096:
        return TARGET_KIND_4096;
    default:
        return 0;
    }
}

uint32_t Weapon::GetAttackMask() const
{
    if (weaponKind == WeaponKind::DECOY && (attackMask & DECOY_AIR_BITS) != 0)
        return DECOY_TARGET_MASK;
    return attackMask;
}

int32_t Weapon::GetCountermeasure(int32_t argument) const
{
    // A stored 7 gives 14 for argument -1 and 7 for 0 or above. Widening before the doubling keeps
    // even 65535 exact, at 131070.
    return argument < 0 ? 2 * int32_t{secondCounterValue} : int32_t{secondCounterValue};
}

int32_t Weapon::GetEndurance() const
{
    const PropulsionPlant* const plant = plantKey != 0 ? plants.Find(plantKey) : nullptr;
    if (plant == nullptr)
        return 0;
    const int16_t altitude = PositionObject::GetAltitude();
    uint32_t fuel = plant->MainFuelType();
    uint32_t use = plant->MainFuelUse(60, altitude);
    // The second fuel is consulted only when the plant names no main fuel. Type and rate are
    // replaced together, since the rate belongs to the fuel it was asked for.
    if (fuel == 0) {
        fuel = plant->SecondFuelType();
        use = plant->SecondFuelUse(60, altitude);
    }
    if (fuel == 0)
        return 0;
    // Tanks holding the plant's fuel add up as if emptied one after another: two that last 600 and
    // 300 seconds give 900. The sum is 64 bits wide and capped at the end, so a tiny rate of use
    // cannot turn the answer negative.
    uint64_t total = 0;
    for (const FuelTank* tank = fuelTanks.First(); tank != nullptr; tank = tank->GetNext()) {
        if (tank->GetFuelType() == fuel)
            total += tank->GetRemaining(use, false, false);
    }
    return static_cast<int32_t>(std::min<uint64_t>(total, INT32_MAX));
}

void Weapon::SetTarget(uint16_t id)
{
    targetLocked = 1;
    targetID = id;
    if (Unit* const launcher = gam2arena::FindUnit(launcherID))
        launcher->AddWeaponInFlight(*this, id);
}

Sensor* Weapon::FindGuidingSensor() const
{
    // A sensor in an aircraft record has no list to search here: the
    // launcher's records keep their sensors themselves.
    if (guideSensorID == 0 || guidePlaneRecID != 0)
        return nullptr;
    // A guide that is set takes precedence over the launcher: with guideID 12 and launcherID 5,
    // unit 12 is searched. The key lookup may itself find nothing, so callers must test the
    // result.
    Unit* const holder = gam2arena::FindUnit(guideID != 0 ? guideID : launcherID);
    return holder != nullptr ? GuidanceKey::Find(*holder, guideSensorID) : nullptr;
}

// The id is passed by value, so ClearTarget(targetID) still compares correctly when the member is
// zeroed last. Given some other id, the lock goes but targetID stays.
void Weapon::ClearTarget(uint16_t id)
{
    targetLocked = 0;
    if (Unit* const launcher = gam2arena::FindUnit(launcherID)) {
        launcher->RemoveWeaponInFlight(*this, id);
        if (Sensor* const sensor = FindGuidingSensor())
            sensor->ReleaseTarget(id);
    }
    if (id == targetID)
        targetID = 0;
}

void Weapon::EndRun()
{
    // Removal goes through an event stamped with the present game time and carrying the id, so the
    // weapon is still there for the next line and for the caller. Since targetID is 0 afterwards,
    // the destructor does not clear the target a second time.
    PostOrDrop(MakeDeleteUnitEvent(GetID(), GameTime(static_cast<int32_t>(gam2arena::GetGameTime()))));
    ClearTarget(targetID);
}

void Weapon::FormatTimeToGo(uint32_t seconds, char* out, int32_t size)
{
    // 3725 seconds give 01:02:05. Hours are not wrapped at 24, and from 100 hours on the text
    // needs a tenth byte; snprintf cuts it to size and still terminates it.
    std::snprintf(out, static_cast<size_t>(size), "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
}

void Weapon::GetStatus(UnitStatus& status) const
{
    ClearUnitStatus(status);
    constexpr size_t SIZE = UnitStatus::LINE_SIZE;
    SetStatusRow(status, UnitStatus::ROW_NAME, GetName().Text());
    SetStatusRow(status, UnitStatus::ROW_CLASS, GetClassName().Text());
    std::snprintf(status.lines[UnitStatus::ROW_COURSE], SIZE, "%d", static_cast<int>(GetCourse() / ANGLE_PER_DEGREE));
    SetStatusRowNumber(status, UnitStatus::ROW_SPEED, speed);
    // Altitude is held in tens of metres and the format supplies the last digit: 12 shows as 120m,
    // 0 as 00m.
    std::snprintf(status.lines[UnitStatus::ROW_ALTITUDE], SIZE, "%d0m", int{GetAltitude()});
    std::snprintf(status.lines[UnitStatus::ROW_FUEL], SIZE, "%d", static_cast<int>(GetEndurance()));
    FormatTimeToGo(timeToGo, status.lines[UnitStatus::ROW_ETA], SIZE);
    GetConditionText(status.damageReport, UnitStatus::DAMAGE_REPORT_SIZE);
    // The kind word travels in lineCount, which therefore does not tell how many rows were filled.
    status.lineCount = UnitStatus::KIND_WORD_WEAPON;
}

// Order and widths must match LoadFields exactly, as the record carries no field names. The type
// letter is the exception: LoadFields starts at attackMask, so the letter must have been consumed
// before it is called.
void Weapon::SaveFields(std::ostream& out) const
{
    SaveField(out, static_cast<uint8_t>(TYPE_LETTER));
    SaveField(out, attackMask);
    SaveField(out, weaponKind);
    uint16_t count = 0;
    for (const WarheadLink* link = warheads.First(); link != nullptr; link = link->GetNext())
        ++count;
    SaveField(out, count);
    for (const WarheadLink* link = warheads.First(); link != nullptr; link = link->GetNext()) {
        SaveField(out, link->warheadType);
        SaveField(out, link->warheadValue);
        SaveField(out, link->warheadCount);
    }
    SaveField(out, targetID);
    SaveField(out, targetLocked);
    SaveField(out, seekerTargetID);
    SaveField(out, seekerScore);
    SaveField(out, seekerActive);
    SaveField(out, launcherID);
    SaveField(out, guideID);
    SaveField(out, guidePlaneRecID);
    SaveField(out, guideSensorID);
    signature4.Save(out);
    signature5.Save(out);
    SaveField(out, surfaceHitChance);
    SaveField(out, secondHitValue);
    SaveField(out, airHitModifier);
    SaveField(out, fourthHitValue);
    SaveField(out, guidanceByte);
    SaveField(out, firstCounterValue);
    SaveField(out, weaponFlags);
    SaveField(out, secondCounterValue);
    SaveField(out, timeToGo);
    SaveUnitRecord(out);
}

// Most reads are not tested singly: a failed stream stays failed, so the later tests catch an
// earlier failure. Warheads are appended, not replaced, which is why loading expects a newly made
// weapon.
bool Weapon::LoadFields(std::istream& in)
{
    LoadField(in, attackMask);
    LoadField(in, weaponKind);
    uint16_t count = 0;
    if (!LoadField(in, count))
        return false;
    // Each warhead is read whole before it is kept: a count beyond the
    // stream fails at the first warhead that is not there.
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t type = 0;
        uint16_t value = 0;
        uint16_t hits = 0;
        LoadField(in, type);
        LoadField(in, value);
        if (!LoadField(in, hits))
            return false;
        // Allocated only after the three values have arrived, so the early return leaks nothing.
        // Links already appended belong to the chain and go with the weapon.
        auto* const link = new WarheadLink;
        AllocationCheck(link);
        link->warheadType = type;
        link->warheadValue = value;
        link->warheadCount = hits;
        warheads.Append(link);
    }
    LoadField(in, targetID);
    LoadField(in, targetLocked);
    LoadField(in, seekerTargetID);
    LoadField(in, seekerScore);
    LoadField(in, seekerActive);
    LoadField(in, launcherID);
    LoadField(in, guideID);
    LoadField(in, guidePlaneRecID);
    LoadField(in, guideSensorID);
    signature4.Load(in);
    signature5.Load(in);
    LoadField(in, surfaceHitChance);
    LoadField(in, secondHitValue);
    LoadField(in, airHitModifier);
    LoadField(in, fourthHitValue);
    LoadField(in, guidanceByte);
    LoadField(in, firstCounterValue);
    LoadField(in, weaponFlags);
    LoadField(in, secondCounterValue);
    LoadField(in, timeToGo);
    launchClock.Set(0);
    // The stream is tested before the unit's part is read, so a record cut short in the weapon's
    // own fields fails here.
    return in && LoadUnitRecord(in);
}

namespace {

// Default construction suffices because LoadFields fills in the rest; no annex record is
// consulted.
Unit* MakeWeapon()
{
    return new Weapon;
}

}  // namespace

void RegisterWeaponClass()
{
    UnitFactory::Register(Weapon::TYPE_LETTER, &MakeWeapon);
}
