// WeaponEvents.h: the events weapon fire posts: a new weapon unit (0x06) and
// a gun burst (0x48), with the fields they carry and their saved form. What
// each does when it falls due belongs to the event handlers of the
// simulation step; until they exist each does nothing and is dropped.
// Installed at start-up behind the engagement model's weapon-fire calls
// (InstallWeaponEvents). The transfer of rounds between stores (0x12) is
// ReloadEvents.h.
#pragma once

#include <cstdint>

#include "core/Event.h"
#include "engagement/WeaponFireCalls.h"

class PositionNode;
class Unit;
class Weapon;

class NewUnitEvent : public Event {
public:
    static constexpr char WEAPON_LETTER = 'W';
    NewUnitEvent() = default;
    // Takes the order's path over.
    explicit NewUnitEvent(const NewWeaponOrder& order);
    ~NewUnitEvent() override;
    NewUnitEvent(const NewUnitEvent&) = delete;
    NewUnitEvent& operator=(const NewUnitEvent&) = delete;

    bool HandleEvent() override { return false; }
    uint8_t TypeCode() const override { return EventCode::NEW_UNIT; }
    // Saved form after the code: letter u8, side u8, weaponID, count,
    // launcherID, targetID, guideMountID, guideSensorID, aimValue (u16
    // each), the path (u16 node count, each node's saved form), due time.
    bool Load(std::istream& in) override;
    void Save(std::ostream& out) const override;

    char letter = WEAPON_LETTER;
    NewWeaponOrder order;
};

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

// Installs the two event classes and the transfer of rounds (ReloadEvent,
// ReloadEvents.h) behind the weapon-fire calls, keeping the other calls;
// UninstallWeaponEvents takes them out. Start-up that installs these alone
// still has the stores' automatic reload; the aircraft readiness needs
// InstallReloadEvents.
void InstallWeaponEvents();
void UninstallWeaponEvents();
