// WeaponEvents.cpp: the fields and saved forms of the weapon-fire events and
// their install.
#include "simulation/WeaponEvents.h"

#include <memory>
#include <sstream>

#include "annex/AnnexTables.h"
#include "annex/WeaponAnnex.h"
#include "core/AllocationCheck.h"
#include "core/NavMath.h"
#include "core/SoundPlayer.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/WeaponRun.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/gam2arena.h"
#include "simulation/NewUnitEvent.h"
#include "units/PositionNode.h"
#include "units/Weapon.h"

// Carries a burst of gun rounds from the shot to its impact, and builds the events that weapon
// fire asks for. The constructor freezes the firer's position, side and range at the moment of
// firing, because the firer may be gone when the burst falls due. HandleEvent then looks the
// target up afresh, builds a temporary weapon, gets one hit chance from HitChance and draws
// against it round by round. Save and Load carry the same frozen fields, so a burst in flight can
// resume from a saved game.
GunFireEvent::GunFireEvent(uint16_t weapon, uint16_t target, const Unit* firingUnit, uint16_t burst)
    : targetID(target), weaponID(weapon), rounds(burst)
{
    const Unit* targetUnit = gam2arena::FindUnit(targetID);
    uint32_t flight = 0;
    // With either unit missing, range, side, entry key and position keep their zero defaults and
    // `flight` stays 0.
    if (targetUnit != nullptr && firingUnit != nullptr) {
        const NavVector vector = NavMath::Get_Vector(firingUnit->GetPosition(), targetUnit->GetPosition());
        firingSideID = firingUnit->GetSideID();
        // The division drops the fraction: 2.9 nautical miles count as 2 and give 4 seconds of
        // flight, and anything under one mile falls due at once.
        rangeNm = static_cast<uint32_t>(vector.range / RANGE_PER_NM);
        firingEntryKey = firingUnit->sideEntryID;
        firingPosition = firingUnit->GetPosition();
        // The product is kept to 16 bits, as the saved clocks of old games
        // expect.
        flight = static_cast<uint16_t>(rangeNm * SECONDS_PER_NM);
    }
    SetTime(GameTime(gam2arena::GetGameTime() + flight));
}

// The result is not clamped. Below zero it means no round can hit, and from 100 up every round
// does, so the caller must compare it as a signed number.
int16_t GunFireEvent::HitChance(const Unit& target, const Weapon& weapon, uint32_t maxRangeTenths) const
{
    // Near means within half the maximum range, with whole miles set against tenths. For a maximum
    // of 50 tenths, 2 miles give 40 and are near, while 3 miles give 60 and are far.
    const bool near = rangeNm * 20u <= maxRangeTenths;
    const uint32_t targetClass = target.GetTargetMask();
    int32_t chance = 0;
    if (targetClass == 4 || targetClass == 8) {
        // The far value is reread as a signed byte, so a stored 200 counts as -56. A near modifier
        // of 10 gives 40 before the corrections below.
        chance = (near ? weapon.airHitModifier : static_cast<int8_t>(weapon.fourthHitValue)) + 30;
        // Only one branch of this chain applies, so a target at speed 0 never also gets the 15
        // points for its symbol kind.
        if (target.speed > 1300)
            chance -= 35;
        else if (target.speed == 0)
            chance += 35;
        else if ((target.GetStateFlags() & SimObject::SYMBOL_KIND_MASK) == 0x6000)
            chance += 15;
        const uint16_t band = target.GetAltitudeBand();
        if (band == 6)
            chance -= 15;
        else if (band >= 9 && band <= 11)
            chance -= 10;
        const LatLonPoint at = target.GetPosition();
        const NavVector toFirer = NavMath::Get_Vector(at, firingPosition);
        // The angle between the target's course and the line to the firer,
        // folded into 0..180 degrees.
        const int32_t off = WeaponRun::FoldedAngle(target.GetCourse() - toFirer.bearing);
        // Aspect 0 is a target heading within an eighth of a circle of the firer, 2 one heading
        // away from it, 1 anything between. Course 90 degrees with the firer at 100 degrees
        // differs by 10 and gives 0.
        const int aspect = off < ANGLE_EIGHTH ? 0 : (off < 3 * ANGLE_EIGHTH ? 1 : 2);
        if (target.GetAspectSignature(aspect) < -50)
            chance -= 20;
        // The distance the target covers in one second: speed per hour in range units, divided by
        // 3600.
        const int32_t step = static_cast<int32_t>(target.speed) * RANGE_PER_NM / 3600;
        const LatLonPoint ahead = NavMath::Get_LatLonPoint_From_Vector(at, step, target.GetCourse());
        const int32_t toAhead = NavMath::Get_Vector(firingPosition, ahead).bearing;
        // The bearing from firer to target is taken as the reverse of the one already found. A
        // bearing of 300 degrees becomes 480 and wraps to 120.
        int32_t toTarget = toFirer.bearing + ANGLE_HALF;
        if (toTarget > ANGLE_FULL)
            toTarget -= ANGLE_FULL;
        // When one second of flight shifts the target's bearing by a degree or more, it is
        // crossing and the chance is quartered: 40 becomes 10. The division comes last, so it acts
        // on all corrections above.
        if (WeaponRun::FoldedAngle(toAhead - toTarget) >= ANGLE_PER_DEGREE)
            chance = static_cast<int16_t>(chance) / 4;
    } else {
        chance = near ? weapon.surfaceHitChance : weapon.secondHitValue;
        // Speeds from 11 to 35 leave the chance unchanged.
        if (target.speed >= 36)
            chance -= 10;
        else if (target.speed <= 10)
            chance += 10;
    }
    return static_cast<int16_t>(chance);
}

namespace {
// Writes to the after-action log only when that option is on. A side that cannot be found is given
// by its number instead of its name.
void ReportMissingWeapon(uint16_t weaponID, uint16_t sideID)
{
    if (!GetWeaponFireSettings().aaLog)
        return;
    std::ostringstream text;
    text << "**************************\n"
         << "***** Database Error *****\n"
         << "\n"
         << "GunFireEvent::HandleEvent tried to fire a Weapon with no matching Weapon in the Annex.\n"
         << "WeaponAnnexID = " << weaponID << "\n"
         << "Firing Side was ";
    if (const Side* side = gam2arena::GetSide(sideID))
        text << side->GetName();
    else
        text << "unknown...possible error.  Side ID Number was " << sideID;
    text << "\n"
         << "\n"
         << "*** End Database Error ***\n"
         << "\n"
         << "**************************\n"
         << "\n";
    WeaponRun::AddToAALog(text.str());
}
}  // namespace

bool GunFireEvent::HandleEvent()
{
    Unit* target = gam2arena::FindUnit(targetID);
    if (target == nullptr)
        return false;
    // The record is found again by key at impact. If it no longer exists, only the display is
    // lost; the hits still count.
    const SideContacts* firingEntry = gam2arena::FindSide(firingEntryKey);
    auto weapon = std::make_unique<Weapon>(weaponID);
    AllocationCheck(weapon.get());
    weapon->SetPosition(target->GetPosition());
    // The qualified name calls PositionObject's own version, even if a derived class overrides it.
    weapon->PositionObject::UpdateXY();
    weapon->SetSideID(firingSideID);
    // This test precedes the one for zero rounds, so a missing record is reported even for an
    // empty burst. Past it, `record` can be used without further checks.
    const WeaponAnnex* record = Annex::FindWeapon(weaponID);
    if (record == nullptr) {
        ReportMissingWeapon(weaponID, firingSideID);
        return false;
    }
    if (rounds == 0)
        return false;
    const uint32_t targetClass = target->GetTargetMask();
    // For the same two classes that HitChance treats apart, the course is the bearing from the
    // target back to where the burst was fired.
    if (targetClass == 4 || targetClass == 8)
        weapon->course = NavMath::Get_Vector(target->GetPosition(), firingPosition).bearing;
    // Worked out once before the loop, so all rounds share the chance even if an early hit slows
    // or alters the target.
    const int16_t chance = HitChance(*target, *weapon, record->maxRange);
    const bool shown = firingEntry != nullptr && firingEntry == gam2arena::GetCurrentSide();
    for (uint16_t round = 0; round < rounds; ++round) {
        // With a chance of 30, draws of 0 to 29 hit and the rest miss. The cast keeps the
        // comparison signed, which a negative chance needs.
        if (static_cast<int32_t>(gam2arena::Random(100)) >= chance)
            continue;
        if (shown) {
            WeaponRun::ShowWeaponImpact(targetID);
            if (GetWeaponRunSettings().weaponHit)
                WeaponFire::ShowWeaponAnimation(target->GetTypeLetter(), *record, target->GetPosition());
            else
                sndlink::PlaySound(HIT_SOUND);
        }
        // The impact may take the target out of play; the weapon's own
        // warhead list is walked, not the target.
        for (const WarheadLink* entry = weapon->warheads.First(); entry != nullptr; entry = entry->GetNext()) {
            if (static_cast<int32_t>(entry->warheadType) <= 2)
                continue;
            // Each hit of each warhead entry resolves separately against the same target.
            for (uint16_t hit = 0; hit < entry->Times(); ++hit)
                weapon->ResolveImpact(*target);
        }
    }
    return false;
}

// Reads in exactly the order Save writes, except for the type code, which has been consumed before
// this runs. A field added to one must be added to the other at the same place, or everything
// after it shifts.
bool GunFireEvent::Load(std::istream& in)
{
    LoadField(in, firingEntryKey);
    LoadField(in, targetID);
    LoadField(in, weaponID);
    LoadField(in, rangeNm);
    LoadField(in, firingPosition.lat);
    LoadField(in, firingPosition.lon);
    LoadField(in, rounds);
    LoadField(in, firingSideID);
    return in && LoadBase(in);
}

void GunFireEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, firingEntryKey);
    SaveField(out, targetID);
    SaveField(out, weaponID);
    SaveField(out, rangeNm);
    SaveField(out, firingPosition.lat);
    SaveField(out, firingPosition.lon);
    SaveField(out, rounds);
    SaveField(out, firingSideID);
    SaveBase(out);
}

namespace weapon_events {
// A weapon in flight: the launcher first, the target second, the guiding
// sensor third and the aim value fourth; the count rides in the spare byte.
// The weapon takes its name from its record.
Event* MakeNewUnit(const NewWeaponOrder& order)
{
    // Only the low 8 bits of the count travel in the event.
    auto* event = new NewUnitEvent("", NewUnitEvent::WEAPON_LETTER, order.side, order.weaponID,
                                   static_cast<uint8_t>(order.count), order.path, order.launcherID,
                                   order.targetID, order.guideSensorID, order.aimValue);
    event->SetTime(order.due);
    return event;
}

Event* MakeGunFire(uint16_t weaponID, uint16_t targetID, uint16_t firingID, uint8_t count)
{
    // An unknown firing id yields null, which the constructor accepts. The event is returned
    // unposted.
    return new GunFireEvent(weaponID, targetID, gam2arena::FindUnit(firingID), count);
}
}  // namespace weapon_events
