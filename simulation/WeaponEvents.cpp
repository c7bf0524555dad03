// WeaponEvents.cpp: the fields and saved forms of the weapon-fire events and
// their install.
#include "simulation/WeaponEvents.h"

#include "core/StreamFields.h"
#include "simulation/NewUnitEvent.h"
#include "simulation/ReloadEvents.h"

GunFireEvent::GunFireEvent(uint16_t weapon, uint16_t target, uint16_t firing, uint8_t shots)
    : weaponID(weapon), targetID(target), firingID(firing), count(shots)
{
}

bool GunFireEvent::Load(std::istream& in)
{
    LoadField(in, weaponID);
    LoadField(in, targetID);
    LoadField(in, firingID);
    LoadField(in, count);
    return in && LoadBase(in);
}

void GunFireEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, weaponID);
    SaveField(out, targetID);
    SaveField(out, firingID);
    SaveField(out, count);
    SaveBase(out);
}

namespace {
// A weapon in flight: the launcher first, the target second, the guiding
// sensor third and the aim value fourth; the count rides in the spare byte.
// The weapon takes its name from its record.
Event* MakeNewUnit(const NewWeaponOrder& order)
{
    auto* event = new NewUnitEvent("", NewUnitEvent::WEAPON_LETTER, order.side, order.weaponID,
                                   static_cast<uint8_t>(order.count), order.path, order.launcherID,
                                   order.targetID, order.guideSensorID, order.aimValue);
    event->SetTime(order.due);
    return event;
}

Event* MakeGunFire(uint16_t weaponID, uint16_t targetID, uint16_t firingID, uint8_t count)
{
    return new GunFireEvent(weaponID, targetID, firingID, count);
}

Event* MakeReload(const RoundTransferOrder& order)
{
    return new ReloadEvent(order);
}
}  // namespace

void InstallWeaponEvents()
{
    WeaponFireCalls calls = GetWeaponFireCalls();
    calls.makeNewUnitEvent = &MakeNewUnit;
    calls.makeGunFireEvent = &MakeGunFire;
    calls.makeReloadEvent = &MakeReload;
    SetWeaponFireCalls(calls);
}

void UninstallWeaponEvents()
{
    WeaponFireCalls calls = GetWeaponFireCalls();
    calls.makeNewUnitEvent = nullptr;
    calls.makeGunFireEvent = nullptr;
    calls.makeReloadEvent = nullptr;
    SetWeaponFireCalls(calls);
}
