// WeaponEvents.h: the gun burst (0x48) that weapon fire posts, with the
// fields it carries and its saved form, and the install of the weapon-fire
// events behind the engagement model's calls (InstallWeaponEvents). The new
// weapon unit (0x06) is NewUnitEvent.h; the transfer of rounds between
// stores (0x12) is ReloadEvents.h.
#pragma once

#include <cstdint>

#include "core/Event.h"
#include "engagement/WeaponFireCalls.h"

class GunFireEvent : public Event {
public:
    GunFireEvent() = default;
    GunFireEvent(uint16_t weaponID, uint16_t targetID, uint16_t firingID, uint8_t count);
    bool HandleEvent() override { return false; }
    uint8_t TypeCode() const override { return EventCode::GUN_FIRE; }
    // No Clone: a burst is never copied.
    // Saved form after the code: weaponID, targetID, firingID (u16 each),
    // count u8, due time.
    bool Load(std::istream& in) override;
    void Save(std::ostream& out) const override;

    uint16_t weaponID = 0;
    uint16_t targetID = 0;
    uint16_t firingID = 0;
    uint8_t count = 0;
};

// Installs the two event classes and the transfer of rounds (ReloadEvent,
// ReloadEvents.h) behind the weapon-fire calls, keeping the other calls;
// UninstallWeaponEvents takes them out. Start-up that installs these alone
// still has the stores' automatic reload; the aircraft readiness needs
// InstallReloadEvents.
void InstallWeaponEvents();
void UninstallWeaponEvents();
