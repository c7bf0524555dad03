// gam2anim.cpp: the animation and sound cues of launches, landings, weapon
// fire and hits (the cue tables below are data), the loadout choice and
// the mount, target-class and doctrine answers, and the bodies that
// InstallAnimationCues (BridgeFills.cpp) puts behind the seams.
#include "bridge/gam2anim.h"

#include <iterator>

#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "annex/MountAnnex.h"
#include "annex/PlaneAnnex.h"
#include "annex/PropulsionAnnex.h"
#include "annex/StockEntry.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "bridge/ui2game.h"
#include "core/ErrorReport.h"
#include "core/SoundPlayer.h"
#include "core/gam2arena.h"
#include "engagement/EngagementCalls.h"
#include "engagement/WeaponFireCalls.h"
#include "missions/MissionCalls.h"
#include "missions/MissionsCalls.h"
#include "missions/Side.h"
#include "missions/gam2arena.h"
#include "simulation/Arena.h"
#include "simulation/SimulationCalls.h"
#include "units/AirGroup.h"
#include "units/Plane.h"
#include "units/PlaneRec.h"
#include "units/Unit.h"
#include "units/UnitsCalls.h"
#include "world/gam2anim.h"

namespace gam2anim {

namespace gam2anim_file {

// ---- the cue tables ----

// The base of a record's own cue by happening and letter; a letter not
// listed has none.
struct CueBase {
    char letter;
    uint16_t base;
};
constexpr CueBase LAUNCH_BASES[] = {{'S', 11100}};
constexpr uint16_t LAUNCH_BASE_ELSEWHERE = 13100;
constexpr CueBase LAND_BASES[] = {{'S', 15100}};
constexpr uint16_t LAND_BASE_ELSEWHERE = 17100;
constexpr CueBase FIRE_BASES[] = {{'F', 10100}, {'P', 9100}, {'S', 8100}};
constexpr CueBase HIT_BASES[] = {{'F', 6100}, {'P', 2100}, {'S', 100}, {'U', 4100}};

// What a weapon without an animation number gives, by letter and weapon
// kind (kinds: a set of kind bits, any one of which matches).
struct KindCue {
    char letter;
    uint32_t kinds;
    CueKind kind;
    uint32_t number;
};
constexpr uint32_t SHARED_FIRE_SOUND = 0x7000C;
constexpr KindCue FIRE_BY_KIND[] = {
    {'F', 0x1, CueKind::CUE, 1},   {'F', 0x103E, CueKind::SOUND, SHARED_FIRE_SOUND},
    {'P', 0x1, CueKind::CUE, 0},   {'P', 0x103E, CueKind::SOUND, SHARED_FIRE_SOUND},
    {'S', 0x1, CueKind::CUE, 2},   {'S', 0x10, CueKind::CUE, 3},
    {'S', 0x102E, CueKind::SOUND, SHARED_FIRE_SOUND},
    {'U', 0x103F, CueKind::SOUND, SHARED_FIRE_SOUND},
    {'W', 0x1, CueKind::CUE, 0},   {'W', 0x8, CueKind::SOUND, SHARED_FIRE_SOUND},
};
constexpr KindCue HIT_BY_KIND[] = {
    {'F', 0x1, CueKind::SOUND, 0x70004},
    {'P', 0x1, CueKind::CUE, 4},
    {'S', 0x1, CueKind::CUE, 5},         {'S', 0x4, CueKind::SOUND, 0x70004},
    {'S', 0x8, CueKind::SOUND, 0x70005}, {'S', 0x10, CueKind::SOUND, 0x70006},
    {'U', 0x1, CueKind::SOUND, 0x70004},
};

// The launch sound of an aircraft without an animation, by the kind of its
// first propulsion record.
struct KindSound {
    uint32_t kind;
    uint32_t sound;
};
constexpr KindSound LAUNCH_SOUNDS[] = {{0x80, 0x70002}, {0x100, 0x70000}, {0x400, 0x70001}};

template <size_t N>
bool FindBase(const CueBase (&table)[N], char letter, uint16_t& base)
{
    for (const CueBase& row : table) {
        if (row.letter == letter) {
            base = row.base;
            return true;
        }
    }
    return false;
}

template <size_t N>
AnimationCue ByKind(const KindCue (&table)[N], char letter, uint32_t weaponKind)
{
    // A weapon has one kind bit; a value of several bits (or none) is no kind
    // the tables know.
    if (weaponKind == 0 || (weaponKind & (weaponKind - 1)) != 0)
        return {};
    for (const KindCue& row : table) {
        if (row.letter == letter && (row.kinds & weaponKind) != 0)
            return {row.kind, row.number};
    }
    return {};
}

AnimationCue OwnCue(uint16_t base, uint16_t number, uint8_t mode)
{
    return {CueKind::CUE, uint32_t{base} + number + (mode == NIGHT_MODE ? NIGHT_CUE_OFFSET : 0u)};
}

// ---- the unit's mounts ----

// The weapon entries of the unit's mounts and magazines, or of the unit
// that supplies it.
void CollectMounts(Unit& unit, StockChain& mounts)
{
    unit.CollectWeaponEntries(mounts, false);
}

// The value of a loadout against the mask: the CanFireAt answer of its last
// weapon record that exists.
uint32_t LoadoutValue(const LoadoutAnnex& loadout, uint32_t targetMask)
{
    uint32_t value = 0;
    for (const IDNode* id = loadout.weaponRecIDs.First(); id != nullptr; id = id->GetNext()) {
        if (const WeaponRec* rec = Annex::FindWeaponRecord(id->GetKey()))
            value = rec->CanFireAt(targetMask, true);
    }
    return value;
}

const PlaneAnnex* FindPlaneRecord(uint16_t planeAnnexID)
{
    const AnnexTable<PlaneAnnex>* const table = Annex::Tables().Planes();
    return table != nullptr ? table->Find(planeAnnexID) : nullptr;
}

}  // namespace gam2anim_file

// ---- cues ----

AnimationCue PlaneLaunchCue(char launcherLetter, const PlaneAnnex* plane, uint8_t mode)
{
    if (plane == nullptr)
        return {};
    if (const uint16_t number = plane->GetAnimationNumber(); number != 0) {
        uint16_t base = gam2anim_file::LAUNCH_BASE_ELSEWHERE;
        gam2anim_file::FindBase(gam2anim_file::LAUNCH_BASES, launcherLetter, base);
        return gam2anim_file::OwnCue(base, number, mode);
    }
    const IDNode* first = plane->propulsionIDs.First();
    const AnnexTable<PropulsionAnnex>* const table = Annex::Tables().Propulsions();
    const PropulsionAnnex* plant = first != nullptr && table != nullptr ? table->Find(first->GetKey()) : nullptr;
    if (plant == nullptr)
        return {};
    for (const gam2anim_file::KindSound& row : gam2anim_file::LAUNCH_SOUNDS) {
        if (row.kind == plant->primaryType)
            return {CueKind::SOUND, row.sound};
    }
    return {};
}

AnimationCue PlaneLandCue(char baseLetter, const PlaneAnnex* plane, uint8_t mode)
{
    if (plane == nullptr || plane->GetAnimationNumber() == 0)
        return {};
    uint16_t base = gam2anim_file::LAND_BASE_ELSEWHERE;
    gam2anim_file::FindBase(gam2anim_file::LAND_BASES, baseLetter, base);
    return gam2anim_file::OwnCue(base, plane->GetAnimationNumber(), mode);
}

AnimationCue WeaponFireCue(char launcherLetter, const WeaponAnnex& weapon)
{
    if (const uint16_t number = weapon.GetAnimationNumber(); number != 0) {
        uint16_t base = 0;
        return gam2anim_file::FindBase(gam2anim_file::FIRE_BASES, launcherLetter, base) ? gam2anim_file::OwnCue(base, number, 0) : AnimationCue{};
    }
    return gam2anim_file::ByKind(gam2anim_file::FIRE_BY_KIND, launcherLetter, weapon.GetWeaponKind());
}

AnimationCue WeaponHitCue(char targetLetter, const WeaponAnnex& weapon, uint8_t mode)
{
    if (const uint16_t number = weapon.GetAnimationNumber(); number != 0) {
        uint16_t base = 0;
        return gam2anim_file::FindBase(gam2anim_file::HIT_BASES, targetLetter, base) ? gam2anim_file::OwnCue(base, number, mode) : AnimationCue{};
    }
    return gam2anim_file::ByKind(gam2anim_file::HIT_BY_KIND, targetLetter, weapon.GetWeaponKind());
}

void PlayCue(const AnimationCue& cue)
{
    switch (cue.kind) {
    case CueKind::NONE: break;
    case CueKind::CUE: ui2game::PlayAnimationCue(static_cast<uint16_t>(cue.number)); break;
    case CueKind::SOUND: sndlink::PlaySound(cue.number); break;
    }
}

void ShowWeaponAnimation(char launcherLetter, const WeaponAnnex& weapon)
{
    PlayCue(WeaponFireCue(launcherLetter, weapon));
}

void ShowWeaponHitAnimation(char targetLetter, const WeaponAnnex& weapon, uint8_t mode)
{
    PlayCue(WeaponHitCue(targetLetter, weapon, mode));
}

// ---- database answers ----

uint16_t ChooseLoadout(uint32_t targetMask, uint16_t planeAnnexID, uint16_t unitID)
{
    Unit* const unit = gam2arena::FindUnit(unitID);
    const PlaneAnnex* const plane = gam2anim_file::FindPlaneRecord(planeAnnexID);
    if (unit == nullptr || plane == nullptr)
        return 0;
    const bool database = GetDatabasePresent() != 0;
    StockChain mounts;
    if (database)
        gam2anim_file::CollectMounts(*unit, mounts);
    uint16_t best = 0;
    uint32_t bestValue = 0;
    for (const NavIDNode* entry = plane->loadouts.First(); entry != nullptr; entry = entry->GetNext()) {
        const LoadoutAnnex* const loadout = Annex::FindLoadoutRecord(entry->GetKey());
        if (loadout == nullptr || (loadout->GetSecondCode() & targetMask) == 0)
            continue;
        if (database && MountAnnex::CanEngage(unitID, mounts, *loadout) == 0)
            continue;
        const uint32_t value = gam2anim_file::LoadoutValue(*loadout, targetMask);
        if (best == 0 || value > bestValue) {
            best = loadout->GetKey();
            bestValue = value;
        }
    }
    return best;
}

}  // namespace gam2anim

namespace gam2anim_calls {

uint16_t GetRoleClass(uint16_t planeAnnexID, uint16_t loadoutID)
{
    const LoadoutAnnex* const loadout = Annex::FindLoadoutRecord(loadoutID);
    if (gam2anim::gam2anim_file::FindPlaneRecord(planeAnnexID) == nullptr || loadout == nullptr)
        return 0;
    for (const uint32_t targetClass : gam2anim::TARGET_CLASS_ORDER) {
        uint32_t sum = 0;
        for (const IDNode* id = loadout->weaponRecIDs.First(); id != nullptr; id = id->GetNext()) {
            if (const WeaponRec* rec = Annex::FindWeaponRecord(id->GetKey()))
                sum += rec->CanFireAt(targetClass, true);
        }
        if (sum != 0)
            return static_cast<uint16_t>(targetClass);
    }
    return 0;
}

}  // namespace gam2anim_calls

namespace gam2anim {

int32_t SideQuery(uint16_t sideID, const std::vector<DoctrineValue>& factors,
                  const std::vector<DoctrineValue>& options)
{
    const Side* const side = gam2arena::GetSide(sideID);
    if (side == nullptr)
        return -1;
    return DecideByDoctrine(side->GetSideDoctrine(), factors, options);
}

}  // namespace gam2anim

namespace gam2anim_calls {

// The bodies behind the seams of the same names.

void ShowPlaneLaunchAnimation(char launcherLetter, const PlaneAnnex* plane, uint8_t light)
{
    if (plane == nullptr) {
        ErrorBox(gam2anim::NO_PLANE_RECORD_TEXT);
        return;
    }
    gam2anim::PlayCue(gam2anim::PlaneLaunchCue(launcherLetter, plane, light));
}

void ShowPlaneLandAnimation(char baseLetter, const PlaneAnnex* plane, uint8_t light)
{
    gam2anim::PlayCue(gam2anim::PlaneLandCue(baseLetter, plane, light));
}

// The fire cue has no light condition; the hit cue takes the light at the
// place of the hit.
void ShowWeaponFire(char letter, const WeaponAnnex& weapon, const LatLonPoint&)
{
    gam2anim::ShowWeaponAnimation(letter, weapon);
}

void ShowWeaponHit(char letter, const WeaponAnnex& weapon, const LatLonPoint& at)
{
    gam2anim::ShowWeaponHitAnimation(letter, weapon, gam2anim::GetLightAt(at));
}

uint16_t CanUnitEngage(uint32_t roleBits, uint16_t aircraftType, uint16_t holderID)
{
    return gam2anim::ChooseLoadout(roleBits, aircraftType, holderID);
}

// 0 when the aircraft type does not list the loadout; -1 when it does and no
// platform database is loaded (the supply is not counted); else how many
// loads the unit's mounts supply.
int32_t FindEngagingMount(uint16_t loadoutID, uint16_t planeAnnexID, uint16_t unitID)
{
    const PlaneAnnex* const plane = gam2anim::gam2anim_file::FindPlaneRecord(planeAnnexID);
    if (plane == nullptr || loadoutID == 0 || !plane->HasLoadout(loadoutID))
        return 0;
    if (GetDatabasePresent() == 0)
        return -1;
    Unit* const unit = gam2arena::FindUnit(unitID);
    const LoadoutAnnex* const loadout = Annex::FindLoadoutRecord(loadoutID);
    if (unit == nullptr || loadout == nullptr)
        return 0;
    StockChain mounts;
    gam2anim::gam2anim_file::CollectMounts(*unit, mounts);
    return MountAnnex::CanEngage(unitID, mounts, *loadout);
}

uint32_t PlaneRecordCapability(const PlaneRec& record, uint16_t mission)
{
    return record.GetCapabilities(mission);
}

// A plane's capability bits for the kind, an air group's those of its lead
// plane (the group flies and works as its lead does); 0 for every other unit.
uint16_t UnitCapabilities(Unit& unit, uint16_t kind)
{
    if (const auto* const group = dynamic_cast<const AirGroup*>(&unit))
        return static_cast<uint16_t>(group->GetCapabilities(kind));
    const auto* const plane = dynamic_cast<const Plane*>(&unit);
    return plane != nullptr ? static_cast<uint16_t>(plane->GetCapabilities(kind)) : uint16_t{0};
}

// The posture code stays on the plane or air group; other units keep none.
void SetPosture(Unit& unit, uint32_t posture)
{
    if (auto* const plane = dynamic_cast<Plane*>(&unit))
        plane->postureCode = posture;
    else if (auto* const group = dynamic_cast<AirGroup*>(&unit))
        group->postureCode = posture;
}

}  // namespace gam2anim_calls
