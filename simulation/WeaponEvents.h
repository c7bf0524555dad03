// WeaponEvents.h: the gun burst (0x48) that weapon fire posts, with the
// fields it carries and its saved form, and the install of the weapon-fire
// events behind the engagement model's calls (InstallWeaponEvents,
// SimulationFills.h). The new
// weapon unit (0x06) is NewUnitEvent.h; the transfer of rounds between
// stores (0x12) is ReloadEvents.h.
#pragma once

#include <cstdint>

#include "core/Event.h"
#include "engagement/WeaponFireCalls.h"

class Unit;
class Weapon;

// A burst of gun rounds at a target unit. Made when a mount fires rounds
// that do not fly as units of their own; falls due after the shells' time of
// flight (two game seconds per nautical mile), draws one number per round
// against the hit chance and applies the weapon's warheads for each hit
// through a temporary weapon unit. Always dropped after it has run.
class GunFireEvent : public Event {
public:
    // Flight time of the shells per whole nautical mile of range.
    static constexpr uint16_t SECONDS_PER_NM = 2;
    // The sound of a hit when the animated cue is off.
    static constexpr int32_t HIT_SOUND = 0x7000C;

    GunFireEvent() = default;
    // Takes range, firing position, side and entry key from `firingUnit`
    // (none: the burst falls due at once and carries only its ids).
    GunFireEvent(uint16_t weaponID, uint16_t targetID, const Unit* firingUnit, uint16_t rounds);
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::GUN_FIRE; }
    // No Clone: a burst is never copied.
    // Saved form after the code (26 bytes): firingEntryKey, targetID,
    // weaponID (u16 each), rangeNm u32, firing position (lat, lon i32),
    // rounds, firingSideID (u16 each), due time.
    bool Load(std::istream& in) override;
    void Save(std::ostream& out) const override;

    // The chance in percent that one round hits `target`, for a burst whose
    // temporary weapon carries the four hit percentages. Aspect and
    // crossing are taken from angles folded into a half circle, so a target
    // seen just across north is neither astern nor crossing.
    int16_t HitChance(const Unit& target, const Weapon& rounds, uint32_t maxRangeTenths) const;

    uint16_t firingEntryKey = 0;
    uint16_t targetID = 0;
    uint16_t weaponID = 0;
    uint32_t rangeNm = 0;
    LatLonPoint firingPosition{0, 0};
    uint16_t rounds = 0;
    uint16_t firingSideID = 0;
};

namespace weapon_events {
// The two event classes behind the weapon-fire calls, installed by
// InstallWeaponEvents (SimulationFills.h) with the transfer of rounds
// (reload_events::MakeReloadEvent, ReloadEvents.h).
Event* MakeNewUnit(const NewWeaponOrder& order);
Event* MakeGunFire(uint16_t weaponID, uint16_t targetID, uint16_t firingID, uint8_t count);
}  // namespace weapon_events
