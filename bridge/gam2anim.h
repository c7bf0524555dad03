// gam2anim.h: the animation and sound cues of the game's happenings (an
// aircraft launched or landed, a weapon fired, a weapon hit), and the
// database answers the game model asks of the bridge: the best loadout of
// an aircraft type against a target class on a unit, whether a unit's
// mounts can supply a loadout, a loadout's target class and a side's
// doctrine answer. The weather and light calls are world/gam2anim.h's.
//
// InstallAnimationCues (BridgeFills.h) puts these behind the seams the lower
// layers call them through:
//   ShowPlaneLaunchAnimation, ShowPlaneLandAnimation (simulation/
//     gam2anim.h, by those names);
//   EngagementCalls.showWeaponFire (the fire cue, ShowWeaponAnimation) and
//     showWeaponAnimation (the hit cue, ShowWeaponHitAnimation, with the
//     light at the place) (engagement/EngagementCalls.h);
//   UnitsCalls.canUnitEngage (ChooseLoadout) and findEngagingMount
//     (FindEngagingMount) (units/gam2anim.h); planeCapability
//     (PlaneRec::GetCapabilities, as without the call);
//   MissionsCalls.roleClass (GetLoadoutTargetClass), getCapabilities
//     (Plane::GetCapabilities) and setPosture (the plane's or air group's
//     postureCode) (missions/MissionsCalls.h).
#pragma once

#include <cstdint>
#include <vector>

#include "missions/Doctrine.h"

class PlaneAnnex;
class PlaneRec;
class Unit;
class WeaponAnnex;
struct LatLonPoint;

namespace gam2anim {

// What a happening gives the player: nothing, an animation cue
// (ui2game::PlayAnimationCue) or a sound resource (sndlink::PlaySound).
enum class CueKind : uint8_t { NONE, CUE, SOUND };
struct AnimationCue {
    CueKind kind = CueKind::NONE;
    uint32_t number = 0;
    bool operator==(const AnimationCue&) const = default;
};

// The light condition that adds NIGHT_CUE_OFFSET to a record's own cue.
constexpr uint8_t NIGHT_MODE = 2;
constexpr uint16_t NIGHT_CUE_OFFSET = 1000;

// The cues, from the type letter of the unit that launches, fires or is
// hit (F facility, P plane, S ship, U submarine, W weapon), the record and
// the light condition (mode). A record with an animation number n gives
// the base of its happening and letter plus n (plus NIGHT_CUE_OFFSET in
// NIGHT_MODE, except a weapon's fire); without one the plane's first
// propulsion kind (launch) or the weapon's kind (fire, hit) chooses a sound
// or a shared cue. A null record gives nothing.
AnimationCue PlaneLaunchCue(char launcherLetter, const PlaneAnnex* plane, uint8_t mode);
AnimationCue PlaneLandCue(char baseLetter, const PlaneAnnex* plane, uint8_t mode);
AnimationCue WeaponFireCue(char launcherLetter, const WeaponAnnex& weapon);
AnimationCue WeaponHitCue(char targetLetter, const WeaponAnnex& weapon, uint8_t mode);

// Plays a cue: the animation cue or the sound; nothing for NONE.
void PlayCue(const AnimationCue& cue);

// The error box of a launch cue without its aircraft record.
constexpr const char* NO_PLANE_RECORD_TEXT = "ShowPlaneLaunchAnimation:  planeAnnexEntry is NULL";

// The weapon fire cue (no light condition) and the hit cue, played.
void ShowWeaponAnimation(char launcherLetter, const WeaponAnnex& weapon);
void ShowWeaponHitAnimation(char targetLetter, const WeaponAnnex& weapon, uint8_t mode);

// The loadout of the aircraft type (plane.dat id) that serves the target
// class mask best on the unit; 0 without the unit, the record or such a
// loadout. A loadout qualifies when it exists and its own target classes
// meet the mask and, with the database-present flag set, the unit's mounts
// can supply it (MountAnnex::CanEngage); its value is the CanFireAt answer
// (the mask, guns allowed) of its last weapon record that exists, 0 with
// none. The first qualifying loadout stands until one of strictly greater
// value follows.
uint16_t ChooseLoadout(uint32_t targetMask, uint16_t planeAnnexID, uint16_t unitID);

// The target classes a loadout is tried against, in order.
constexpr uint32_t TARGET_CLASS_ORDER[] = {2, 1, 0x3E0, 4};

// The side's doctrine decision over the factors and options; -1 without
// the side.
int32_t SideQuery(uint16_t sideID, const std::vector<DoctrineValue>& factors,
                  const std::vector<DoctrineValue>& options);

}  // namespace gam2anim

// The bodies behind the seams of the same names (InstallAnimationCues,
// BridgeFills.h).
namespace gam2anim_calls {
// The first class of TARGET_CLASS_ORDER against which the loadout's weapon
// records can fire at all (their CanFireAt answers summed); 0 when none,
// without the aircraft record or without the loadout.
uint16_t GetRoleClass(uint16_t planeAnnexID, uint16_t loadoutID);

// The launch and landing cues; a launch without its aircraft record shows
// NO_PLANE_RECORD_TEXT in an error box.
void ShowPlaneLaunchAnimation(char launcherLetter, const PlaneAnnex* plane, uint8_t light);
void ShowPlaneLandAnimation(char baseLetter, const PlaneAnnex* plane, uint8_t light);
// The fire cue has no light condition; the hit cue takes the light at the
// place of the hit.
void ShowWeaponFire(char letter, const WeaponAnnex& weapon, const LatLonPoint&);
void ShowWeaponHit(char letter, const WeaponAnnex& weapon, const LatLonPoint& at);
// gam2anim::ChooseLoadout.
uint16_t CanUnitEngage(uint32_t roleBits, uint16_t aircraftType, uint16_t holderID);
// 0 when the aircraft type does not list the loadout; -1 when it does and no
// platform database is loaded (the supply is not counted); else how many
// loads the unit's mounts supply.
int32_t FindEngagingMount(uint16_t loadoutID, uint16_t planeAnnexID, uint16_t unitID);
// PlaneRec::GetCapabilities, as without the call.
uint32_t PlaneRecordCapability(const PlaneRec& record, uint16_t mission);
// A plane's capability bits for the kind, an air group's those of its lead
// plane; 0 for every other unit.
uint16_t UnitCapabilities(Unit& unit, uint16_t kind);
// The posture code stays on the plane or air group; other units keep none.
void SetPosture(Unit& unit, uint32_t posture);

}  // namespace gam2anim_calls
