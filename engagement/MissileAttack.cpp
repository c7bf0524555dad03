// MissileAttack.cpp: the end of a weapon's run at its target: the guidance
// check, the chance with its lines, the target's point defence, the
// countermeasures, the roll, the report of a hit, the rules of engagement and
// the impact; the weapon always leaves play.
#include <algorithm>
#include <string>

#include "annex/AnnexTables.h"
#include "annex/PlaneAnnex.h"
#include "annex/WeaponAnnex.h"
#include "core/NavMath.h"
#include "core/SoundPlayer.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/CombatReport.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "engagement/WeaponFireCalls.h"
#include "engagement/WeaponRun.h"
#include "units/GuidanceKey.h"
#include "units/UnitEvents.h"
#include "units/Weapon.h"

namespace {
constexpr uint32_t MISSILE_ATTACK_GUIDED_BY_LAUNCHER = 0x2001;
constexpr uint32_t WEAPON_DESTROYED = 0x40;
constexpr int32_t HEADER_TEXT = 0x7B0239;
constexpr int32_t VERSUS_TEXT = 0x7B023A;
constexpr int32_t RULE_TEXT = 0x7B023B;
constexpr int32_t PERCENT_TEXT = 0x7B0224;
constexpr int32_t PLANE_CHANCE_TEXT = 0x7B023C;
constexpr int32_t LOW_TEXT = 0x7B023D;
constexpr int32_t EVASION_TEXT = 0x7B023E;
constexpr int32_t FAST_TEXT = 0x7B023F;
constexpr int32_t SMALL_TEXT = 0x7B0240;
constexpr int32_t WEAPON_CHANCE_TEXT = 0x7B0241;
constexpr int32_t SURFACE_CHANCE_TEXT = 0x7B0242;
constexpr int32_t PENALTY_TEXT = 0x7B0243;
constexpr int32_t FINAL_CHANCE_TEXT = 0x7B0244;
constexpr int32_t ROLL_TEXT = 0x7B0245;
constexpr int32_t HIT_TEXT = 0x7B0246;
constexpr int32_t MISS_TEXT = 0x7B0247;
constexpr int32_t STOPPED_TEXT = 0x7B024C;
constexpr int32_t NO_PLANE_RECORD_TEXT = 0x7B025F;
constexpr int32_t HIT_SOUND = 0x7000C;
constexpr uint32_t DAMAGE_ACTION = 5;
constexpr uint32_t TORPEDO_MASK = 16;
constexpr int32_t LINE_SIZE = 132;

// Either switch is enough. Write asks this for each line, while direct calls to PostMessage and
// AddToAALog do not pass through it.
bool LogOn()
{
    return GetWeaponRunSettings().attackResolution || GetWeaponFireSettings().aaLog;
}

// A line as the one 132-character buffer holds it.
void Write(std::string line)
{
    if (!LogOn())
        return;
    // Leaves room for a closing zero: 131 characters stay whole, 132 or more are cut to 131. The
    // line is a copy, so the caller's text is untouched.
    if (line.size() >= LINE_SIZE)
        line.resize(LINE_SIZE - 1);
    WeaponRun::WriteCombatLine(line);
}

// Whether the guidance of a weapon guided by its launcher still holds.
bool GuidanceHolds(const Weapon& weapon, bool& radarGuided)
{
    Unit* const target = gam2arena::FindUnit(weapon.targetID);
    Unit* const launcher = gam2arena::FindUnit(weapon.launcherID);
    if (target == nullptr || launcher == nullptr)
        return false;
    const NavVector vector = NavMath::Get_Vector(weapon.GetPosition(), target->GetPosition());
    const int aspect = WeaponRun::AspectClass(target->GetCourse(), vector.bearing);
    // Beyond the two horizons added together the guidance fails before any sensor is tried:
    // horizons of 20 and 5 allow a range of 25 nautical miles but not 26.
    if (vector.range / RANGE_PER_NM > int32_t{target->GetHorizon()} + weapon.GetHorizon())
        return false;
    if (weapon.guideSensorID == 0 || weapon.guidePlaneRecID != 0)
        return false;   // an aircraft record's sensors guide nothing here
    Sensor* const sensor = GuidanceKey::Find(*launcher, weapon.guideSensorID);
    if (sensor == nullptr)
        return false;
    // Filled in before the detection is known, so it can be true on a false answer. MissileAttack
    // uses it only after guidance has held, when it weighs the countermeasures.
    radarGuided = sensor->GetSensorType() == Sensor::TYPE_RADAR;
    // Only the existence of the contact matters here. It belongs to this function once returned,
    // so it is noted as a bool and then deleted.
    Contact* const seen = sensor->Detect(*launcher, *target, vector, aspect, 0, true, true, true);
    const bool detected = seen != nullptr;
    delete seen;
    return detected;
}

// The side records' contacts on the weapon go, and its deletion is posted.
void LeavePlay(Weapon& weapon)
{
    // The target and the contacts are let go while the weapon can still be asked for its ids; the
    // unit itself goes through the posted event, stamped with the current game time.
    weapon.ClearTarget(weapon.targetID);
    if (SideContactsList* sides = gam2arena::GetSideList())
        for (SideContacts* side = sides->First(); side != nullptr; side = side->GetNext())
            side->DeleteContacts(weapon.GetID());
    PostOrDrop(MakeDeleteUnitEvent(weapon.GetID(), GameTime(gam2arena::GetGameTime())));
}

}  // namespace

// There are five ways out, each through one call of LeavePlay: no target, guidance lost, stopped
// by point defence, a miss and a hit. A new early return must make that call too. The target may
// be null only up to the first of these exits; everything after it uses the pointer unchecked.
void WeaponRun::MissileAttack(Weapon& weapon, Unit* target)
{
    if (LogOn()) {
        PostMessage(Text(RULE_TEXT));
        Write(Text(HEADER_TEXT) + weapon.GetName().Text() + Text(VERSUS_TEXT)
              + (target != nullptr ? target->GetName().Text() : "No Target:  BOL attack"));
    }
    bool radarGuided = false;
    if (target == nullptr) {
        // Without a target only a weapon that carries no sensors detonates; one with sensors of
        // its own just leaves play.
        if (weapon.sensors.First() == nullptr)
            DetonateWithoutTarget(weapon);
        LeavePlay(weapon);
        return;
    }
    // The flag test comes first, so GuidanceHolds runs only for weapons with a bit of this mask;
    // for the others radarGuided stays false.
    if ((weapon.weaponFlags & MISSILE_ATTACK_GUIDED_BY_LAUNCHER) != 0 && !GuidanceHolds(weapon, radarGuided)) {
        LeavePlay(weapon);
        return;
    }

    ChanceInput input;
    input.targetLetter = target->GetTypeLetter();
    input.airHitModifier = weapon.airHitModifier;
    input.surfaceHitChance = weapon.surfaceHitChance;
    // The qualified name calls PositionObject's own version, whatever a derived class may
    // override.
    input.targetAltitude = target->PositionObject::GetAltitude();
    input.weaponFlags = weapon.weaponFlags;
    input.targetSpeed = target->speed;
    input.targetSignature = target->GetRadarSignature(0);
    const bool air = input.targetLetter == 'P' || input.targetLetter == Weapon::TYPE_LETTER;
    const std::string percent = Text(PERCENT_TEXT);
    if (input.targetLetter == 'P') {
        const PlaneAnnex* plane =
            Annex::Tables().Planes() != nullptr ? Annex::Tables().Planes()->Find(target->GetAnnexID()) : nullptr;
        input.evasionKnown = plane != nullptr;
        input.evasion = plane != nullptr ? plane->airValueUnloaded : uint8_t{0};
        const SideContacts* side = gam2arena::FindSide(target->sideEntryID);
        // Detected means that the target's side holds a contact on this very weapon; a target
        // without a side record counts as not having seen it.
        input.weaponDetected = side != nullptr && side->GetContact(weapon.GetID()) != nullptr;
    }
    if (air) {
        // This sum is only for the line: a modifier of 20 is written as 50. The tests in this
        // block likewise choose lines, while the chance that is rolled starts from BaseChance, so
        // changing a threshold here alters the log and not the result.
        const int32_t start = input.airHitModifier + 30;
        Write(Text(input.targetLetter == 'P' ? PLANE_CHANCE_TEXT : WEAPON_CHANCE_TEXT) + std::to_string(start)
              + percent);
        if (input.targetAltitude < 4 && (input.weaponFlags & 0x4000) == 0)
            Write(Text(LOW_TEXT));
        if (input.targetLetter == 'P') {
            if (!input.evasionKnown) {
                PostMessage(Text(NO_PLANE_RECORD_TEXT));
            } else {
                Write(Text(EVASION_TEXT) + std::to_string(input.evasion));
                // Written whatever the log switches say: to the message log
                // window with "-W", else to the after-action log when kept.
                if (!input.weaponDetected) {
                    const char* const unseen = "Incoming Missile wasn't detected.  Plane lost DATA evasion bonus.";
                    if (GetWeaponRunSettings().attackResolution)
                        PostMessage(unseen);
                    else
                        AddToAALog(unseen);
                }
            }
        }
        if (input.targetSpeed >= 1300)
            Write(Text(FAST_TEXT));
        if (input.targetSignature < -50)
            Write(Text(SMALL_TEXT));
    } else {
        Write(Text(SURFACE_CHANCE_TEXT) + std::to_string(input.surfaceHitChance) + percent);
    }
    int32_t chance = BaseChance(input);

    // Both counters are read again for the countermeasure penalty, so they start at 0 and nothing
    // left from earlier counts in this attack.
    weapon.firstCounterValue = 0;
    weapon.secondCounterValue = 0;
    if (target->PointDefense(weapon)) {
        Write(Text(STOPPED_TEXT));
        // Marked before the report and the removal, so both meet the weapon with the flag already
        // on.
        weapon.SetFlags(WEAPON_DESTROYED);   // shot down, not spent
        CombatReport::Kill(weapon);
        LeavePlay(weapon);
        return;
    }
    bool radarSeeker = false;
    bool infraredSeeker = false;
    // One sensor of a kind is enough, and a weapon carrying both kinds counts as both.
    for (const Sensor* sensor = weapon.sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
        radarSeeker = radarSeeker || sensor->GetSensorType() == Sensor::TYPE_RADAR;
        infraredSeeker = infraredSeeker || sensor->GetSensorType() == Sensor::TYPE_INFRARED;
    }
    const int32_t penalty = CountermeasurePenalty(weapon.firstCounterValue, weapon.secondCounterValue,
                                                  weapon.weaponKind, radarSeeker, radarGuided, infraredSeeker);
    // A penalty of 100 or more is neither subtracted nor written: from a chance of 60, a penalty
    // of 25 leaves 35, while 100 leaves 60.
    if (penalty < 100) {
        chance -= penalty;
        Write(Text(PENALTY_TEXT) + std::to_string(penalty) + percent);
    }
    // The floor comes after the penalty, so no subtraction can take the chance below
    // MINIMUM_CHANCE, and the line shows the number actually rolled against.
    chance = std::max(chance, MINIMUM_CHANCE);
    Write(Text(FINAL_CHANCE_TEXT) + std::to_string(chance) + percent);
    const int32_t roll = gam2arena::Random(100);
    if (LogOn()) {
        Write(Text(ROLL_TEXT) + std::to_string(roll) + Text(roll < chance ? HIT_TEXT : MISS_TEXT));
        Write(Text(RULE_TEXT));
    }
    // The roll must be below the chance: at 35, a roll of 34 hits and 35 misses, the same
    // comparison as in the line above.
    if (roll >= chance) {
        LeavePlay(weapon);
        return;
    }
    // The answer decides only what is shown and heard below; the hit is recorded and the impact
    // resolved either way.
    const bool known = CombatReport::Hit(weapon, *target);
    if (target->GetTypeLetter() != Weapon::TYPE_LETTER)
        RecordHit(weapon, *target);
    // A target already marked destroyed gets no display, sound or action event, but its impact is
    // still resolved.
    if (!target->TestFlags(WEAPON_DESTROYED)) {
        if (known) {
            ShowWeaponImpact(target->GetID());
            const WeaponAnnex* record = Annex::FindWeapon(weapon.GetAnnexID());
            // The switch is tested again in the else branch so that a missing weapon record, with
            // the animation on, does not fall through to the sound.
            if (GetWeaponRunSettings().weaponHit && record != nullptr)
                WeaponFire::ShowWeaponAnimation(target->GetTypeLetter(), *record, target->GetPosition());
            else if (!GetWeaponRunSettings().weaponHit)
                sndlink::PlaySound(HIT_SOUND);
        }
        // The whole mask must equal this value; a weapon with further bits set posts no event.
        if (weapon.GetAttackMask() == TORPEDO_MASK)
            PostOrDrop(MakeMultiActionEvent(target->GetID(), DAMAGE_ACTION, weapon.guideSensorID));
    }
    // Resolved before LeavePlay, which clears the weapon's target and the sides' contacts on it.
    ResolveImpact(weapon, *target);
    LeavePlay(weapon);
}
