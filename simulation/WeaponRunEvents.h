// WeaponRunEvents.h: the events of a weapon's run: the weapon reaching its
// target point (0x09), the switch to the seeker's best target at the next
// 15-second mark (0x4C) and the clearing of a weapon's target and path
// (0x4D), with their saved forms. Installed at start-up, with the deletion
// of a unit (RemovalEvents.h), behind the unit model's delete-unit maker and
// the weapon run's hooks (InstallWeaponRunEvents, SimulationFills.h).
#pragma once

#include <cstdint>

#include "core/Event.h"
#include "simulation/RemovalEvents.h"

class Weapon;

class WeaponTargetEvent : public Event {
public:
    WeaponTargetEvent() = default;
    WeaponTargetEvent(uint16_t weapon, uint16_t target) : targetID(target), weaponID(weapon) {}
    // For the weapon and the target it has now; due at once.
    explicit WeaponTargetEvent(const Weapon& weapon);
    // The weapon at the end of its path. Without a target unit: with target
    // id 0 it attacks blind; with another id it has lost its target and
    // leaves play (gone from every side record's contacts, its deletion
    // posted, its target released). With both: nothing while the range is at
    // least 16 x the weapon's speed (range units); else it attacks when the
    // target's class bits meet its attack mask, or, with attack mask 0x10,
    // when its surface chance is set and the bits meet 0x7C3 or its air
    // chance is set and they meet 0x0C (no attack otherwise, the target
    // kept); any other weapon has lost its target. Answers false.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return weaponID; }
    void SetSubject(uint16_t subject) override { weaponID = subject; }
    uint8_t TypeCode() const override { return EventCode::WEAPON_TARGET; }
    // Both ids; the copy is due at once.
    Event* Clone() const override { return new WeaponTargetEvent(weaponID, targetID); }
    // Saved form after the code: due time u32, targetID u16, weaponID u16.
    // Load on a short read fails the stream, changes nothing and answers
    // false; so do the two classes below.
    bool Load(std::istream& in) override;
    void Save(std::ostream& out) const override;

    uint16_t targetID = 0;
    uint16_t weaponID = 0;
};

class WeaponStepEvent : public Event {
public:
    WeaponStepEvent() = default;
    // Due at the next multiple of 15 game seconds after now.
    explicit WeaponStepEvent(uint16_t weapon);
    // The seeker's candidate, when it still exists, becomes the target, and
    // the weapon heads for it; the candidate fields are cleared.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return weaponID; }
    uint8_t TypeCode() const override { return EventCode::WEAPON_STEP; }
    // Saved form after the code: weaponID u16, due time u32.
    bool Load(std::istream& in) override;
    void Save(std::ostream& out) const override;

    uint16_t weaponID = 0;
};

class ClearPathEvent : public Event {
public:
    ClearPathEvent() = default;
    explicit ClearPathEvent(uint16_t unit) : unitID(unit) {}
    // Clears a weapon's target id and lock, its path, then its seeker's
    // candidate and score.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::CLEAR_PATH; }
    // Saved form after the code: unitID u16, due time u32.
    bool Load(std::istream& in) override;
    void Save(std::ostream& out) const override;

    uint16_t unitID = 0;
};

namespace weapon_run_events {
// The four classes behind the unit model's delete-unit maker and the weapon
// run's event hooks, installed by InstallWeaponRunEvents (SimulationFills.h).
Event* MakeDeleteUnit(uint16_t unitID, GameTime due);
Event* MakeWeaponTarget(uint16_t weaponID, uint16_t targetID);
Event* MakeWeaponStep(uint16_t weaponID);
Event* MakeClearPath(uint16_t unitID);
}  // namespace weapon_run_events
