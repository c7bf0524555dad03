// PassiveSensors.cpp: the detection tests of the visual (and the shared
// lookout), infrared, ESM, MAD, laser designator and semi-active sensors.
#include <algorithm>
#include <cstdlib>

#include "annex/AnnexTables.h"
#include "annex/FacilityAnnex.h"
#include "annex/ShipAnnex.h"
#include "annex/SubAnnex.h"
#include "annex/WeaponAnnex.h"
#include "core/NavMath.h"
#include "core/NavVector.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SensorClasses.h"
#include "engagement/SensorSettings.h"
#include "units/GuidanceKey.h"
#include "units/Unit.h"
#include "world/gam2anim.h"

namespace {

constexpr uint8_t LIGHT_DIM = 2;       // the two reduced-light values
constexpr uint8_t LIGHT_DUSK = 4;
constexpr uint32_t ON_FIRE = 0x20;     // a target's flag seen as damage 0x2
constexpr uint16_t PASSIVE_SENSORS_SIDE_TOLD = 2;
constexpr uint16_t IDENTIFIED = 8;
constexpr uint16_t EMITTER_HEARD = 0x10;
constexpr int32_t PASSIVE_SENSORS_ANGLE_UNITS_PER_DEGREE = 245760;
// vector.range counts 4096 units to the mile, as the other tests here divide it, so this reach is
// half a mile and the shallow one a quarter.
constexpr int32_t MAD_REACH = 2048;    // range units
constexpr int32_t MAD_SHALLOW_REACH = 1024;

// Both units at or above the surface.
bool BothAbove(const Unit& own, const Unit& target)
{
    return own.GetAltitude() >= 0 && target.GetAltitude() >= 0;
}

// The damage a lookout sees on the target, into the contact's condition bits.
void SeeDamage(Contact& contact, const Unit& target)
{
    // Bits 0x1 and 0x4 exclude each other: damage of 1 to 50 leaves 0x1, and 51 to 99 sets 0x1 and
    // then swaps it for 0x4. Zero damage clears nothing, so bits already on the contact stay.
    const int32_t damage = target.GetDamagePercent();
    if (damage > 0) {
        contact.conditionBits |= 0x1;
        contact.conditionBits &= ~0x4u;
    }
    if (damage > 50) {
        contact.conditionBits |= 0x4;
        contact.conditionBits &= ~0x1u;
    }
    // This assigns instead of adding, dropping every earlier bit. The fire test has to stay after
    // it: a burning target at 100 percent ends as 0xA, and in the other order the fire bit would
    // be lost.
    if (damage == 100)
        contact.conditionBits = 0x8;
    if (target.TestFlags(ON_FIRE))
        contact.conditionBits |= 0x2;
}

// The record name of the target's database entry by its letter; false when
// there is none.
bool CopyRecordName(Contact& contact, const Unit& target)
{
    // A table may be absent and an id may have no record. Both give false and leave the contact's
    // name as it was, as does a letter outside the four handled.
    const AnnexTables& tables = Annex::Tables();
    const uint16_t id = target.GetAnnexID();
    switch (target.GetTypeLetter()) {
    case 'S':
        if (const ShipAnnex* r = tables.Ships() != nullptr ? tables.Ships()->Find(id) : nullptr) {
            contact.name = r->className;
            return true;
        }
        return false;
    case 'U':
        if (const SubAnnex* r = tables.Subs() != nullptr ? tables.Subs()->Find(id) : nullptr) {
            contact.name = r->className;
            return true;
        }
        return false;
    case 'W':
        if (const WeaponAnnex* r = tables.Weapons() != nullptr ? tables.Weapons()->Find(id) : nullptr) {
            contact.name = r->className;
            return true;
        }
        return false;
    case 'F':
        if (const FacilityAnnex* r = tables.Facilities() != nullptr ? tables.Facilities()->Find(id) : nullptr) {
            contact.name = r->name;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Folds a difference of whole degrees into 0 to 180.
int32_t FoldDegrees(int32_t degrees)
{
    // The remainder keeps the sign of its operand, hence the correction below. A difference of
    // -350 becomes 10, and one of 340 folds to 20, so the order of the two bearings does not
    // matter.
    degrees %= 360;
    if (degrees < 0)
        degrees += 360;
    return degrees > 180 ? 360 - degrees : degrees;
}

}  // namespace

// Three kinds of target are tested differently: class 1 by distance alone, class 2 by a chance
// that falls with distance, and the others by signature against noise. The contact is made only
// after the kind's own test has passed, so a refusal leaves nothing behind.
Contact* VisualSensor::Detect(Unit& own, Unit& target, const NavVector& vector, int selector, int32_t rangeLoss,
                              bool flagA, bool, bool)
{
    // 1. Gates: the horizon here is three quarters of the summed horizons.
    const int32_t miles = vector.range / 4096;
    // Adding 3 before dividing by 4 rounds the three quarters up: summed horizons of 10 give 8,
    // not 7.
    int32_t horizon = ((int32_t{own.GetHorizon()} + target.GetHorizon()) * 3 + 3) / 4;
    if (state_ != STATE_PASSIVE || !flagA || miles > horizon || miles > int32_t{maxRange}
        || vector.range < 2 * int32_t{minRange} || !BothAbove(own, target))
        return nullptr;

    // 2. By the class of target.
    const int weather = WeatherClass(own, target);
    const uint8_t light = gam2anim::GetLightAt(own.PositionObject::GetPosition());
    const uint8_t visibility = target.GetWeather().cloudCover;
    const uint32_t targetClass = target.GetTargetMask();
    // Both stay 0 for target classes 1 and 2, which are judged without a signature. Their contacts
    // therefore carry a signal of 0 and the size class RadarSizeClass gives for 0.
    int32_t raw = 0;
    int32_t signal = 0;
    if (targetClass == 1) {
        static constexpr int32_t DISTANCE[4] = {10000, 7500, 5000, 2500};
        static constexpr int32_t CLEARNESS[4] = {100, 83, 66, 50};
        // The percentage of the horizon that can be seen over, cut in turn by weather, light and
        // cloud, each step dropping fractions. Weather class 1 at dusk with cloud cover 1 gives
        // 75, then 49, then 40. The floor of 10 keeps the worst conditions from hiding everything.
        int32_t distance = DISTANCE[weather] / 100;
        distance = distance * (light == LIGHT_DIM ? 33 : light == LIGHT_DUSK ? 66 : 100) / 100;
        distance = distance * (visibility <= 3 ? CLEARNESS[visibility] : 100) / 100;
        distance = std::max(distance, int32_t{10});
        // For an observer of this type the target's speed, held to 10 to 35, takes the place of
        // the horizon in the distance test below. The gate at the top has already used the real
        // horizon, so both limits apply.
        if (own.GetTypeLetter() == 'P')
            horizon = std::clamp<int32_t>(target.speed, 10, 35);
        // Adding 9 carries to the next mile only a product within 9 of it. A horizon of 20 at 40
        // percent gives 809 / 100, a limit of 8 miles.
        if (miles > (horizon * distance + 9) / 100)
            return nullptr;
    } else if (targetClass == 2) {
        if (miles > 6)
            return nullptr;
        // At 3 miles in sea state 2 this is 30 - 9 - 10 = 11 percent. Far out or in rough water
        // the sum drops below 1 and is held there, so within 6 miles some chance remains.
        const int32_t chance = std::max(30 - miles * miles - 5 * int32_t{own.GetWeather().seaState}, int32_t{1});
        if (gam2arena::Random(100) >= chance)
            return nullptr;
    } else {
        raw = target.GetVisualSignature(selector);
        signal = raw - 2 * rangeLoss;
        static constexpr int32_t WEATHER[4] = {0, -12, -30, -60};
        static constexpr int32_t VISIBILITY[4] = {0, -8, -18, -30};
        int32_t adjustment = WEATHER[weather];
        adjustment += light == LIGHT_DIM ? -48 : light == LIGHT_DUSK ? -18 : 0;
        adjustment += visibility <= 3 ? VISIBILITY[visibility] : 0;
        // A margin of 0 or more is seen without a draw. Below that, and unless no3XEyeballs is
        // set, a draw decides: a margin of -40 needs one below 60, and from -100 down none can
        // succeed. Reordering these tests would change how many random numbers are used.
        const int32_t margin = signal - jamMargin + adjustment;
        if (margin < 0
            && (GetSensorSettings().no3XEyeballs || gam2arena::Random(100) >= margin + 100))
            return nullptr;
    }

    // 3. What the lookout sees.
    Contact* const contact = NewContact(target, GetClassCode());
    contact->statusValue = 0;
    contact->signalValue = static_cast<uint32_t>(signal);
    SetSensorBits(*contact, BITS_VISUAL);
    if (target.GetAltitude() >= 0) {
        FillIdentity(*contact, target);
        if (HiddenFromPlayer(own)) {
            contact->sideId = static_cast<uint8_t>(target.GetSideID());
            contact->changeBits |= PASSIVE_SENSORS_SIDE_TOLD;
        }
    }
    FillMotion(*contact, target, (capabilities & CAP_HEIGHT_FINDING) != 0);
    contact->SetSource(0, 1, 0, maxRange);
    contact->SetDetectionValue(0, 1);
    contact->sizeClass = RadarSizeClass(raw);
    SeeDamage(*contact, target);
    return contact;
}

// Unlike the visual test this one draws nothing: the same signature, loss, jamming and weather
// give the same answer each time.
Contact* InfraredSensor::Detect(Unit& own, Unit& target, const NavVector& vector, int selector, int32_t rangeLoss,
                                bool flagA, bool flagB, bool)
{
    if (state_ != STATE_PASSIVE || !flagA || !flagB || vector.range / 4096 > int32_t{maxRange}
        || vector.range < 2 * int32_t{minRange} || !BothAbove(own, target))
        return nullptr;
    static constexpr int32_t WEATHER[4] = {0, -10, -22, -40};
    const int32_t signal = target.GetInfraredSignature(selector) - 2 * rangeLoss;
    // The weather term is subtracted as written: a worse class raises the
    // margin.
    if (signal - jamMargin - WEATHER[WeatherClass(own, target)] < 0)
        return nullptr;

    Contact* const contact = NewContact(target, GetClassCode());
    contact->statusValue = 0;
    contact->signalValue = static_cast<uint32_t>(signal);
    SetSensorBits(*contact, BITS_INFRARED);
    // Sized from the signal after range loss, so the same target looks smaller from farther off:
    // 130 gives 16, and 30 more of rangeLoss brings it to 70 and gives 8.
    contact->sizeClass = signal >= 121 ? 16 : signal >= 21 ? 8 : signal >= -49 ? 4 : signal >= -149 ? 2 : 1;
    if ((capabilities & CAP_IDENTIFY_FRIENDS) != 0) {
        contact->sideId = static_cast<uint8_t>(target.GetSideID());
        contact->changeBits |= PASSIVE_SENSORS_SIDE_TOLD;
    }
    if ((capabilities & CAP_CLASSIFY) != 0) {
        contact->name = target.GetName();
        contact->identifiedAs = target.GetAnnexID();
        // Replaces the size estimated from the signal with the target's own, so this block has to
        // follow that estimate.
        contact->sizeClass = target.GetSizeClass();
        contact->changeBits |= IDENTIFIED;
        if (HiddenFromPlayer(own)) {
            contact->sideId = static_cast<uint8_t>(target.GetSideID());
            contact->changeBits |= PASSIVE_SENSORS_SIDE_TOLD;
        }
    }
    FillMotion(*contact, target, (capabilities & CAP_HEIGHT_FINDING) != 0);
    // Cleared only now, after the size class has been worked out from the local signal. The
    // contact then carries a size but no strength.
    if ((capabilities & CAP_SOURCE_FLAG) != 0)
        contact->signalValue = 0;
    if (target.TestFlags(ON_FIRE))
        contact->conditionBits |= 0x2;
    SetContactSource(*contact);
    return contact;
}

Contact* ESMSensor::Detect(Unit& own, Unit& target, const NavVector& vector, int, int32_t rangeLoss, bool flagA,
                           bool flagB, bool)
{
    // The gates read nothing that changes and draw nothing, so the one that
    // refuses most pairs, a target silent in the bands searched, comes
    // before the horizon and the altitudes.
    // These few steps are kept apart from the rest of the test, which most
    // pairs never reach, so that the call stays light.
    if (vector.range / 4096 > int32_t{maxRange} || state_ != STATE_PASSIVE)
        return nullptr;
    // Only exactly 0 means silence. Levels may be negative and still be heard, as the size steps
    // in Hear show, so this must not become a test for 0 or less.
    const int32_t level = target.GetEmissionLevel(searchBands);
    if (level == 0)
        return nullptr;
    return Hear(own, target, vector, level, rangeLoss, flagA, flagB);
}

// Runs only for a target in range that emits in the searched bands, both checked by Detect. It
// draws nothing at random, and it may grant flagB itself where the caller did not.
Contact* ESMSensor::Hear(const Unit& own, Unit& target, const NavVector& vector, int32_t level, int32_t rangeLoss,
                         bool flagA, bool flagB) const
{
    // An emitter is heard a little beyond the optical horizon.
    if (!flagB)
        flagB = (int64_t{vector.range} * 10 / 11) / 4096 <= int32_t{own.GetHorizon()} + target.GetHorizon();
    if (!flagB || !BothAbove(own, target))
        return nullptr;
    // Lowers the level itself, not just the signal, so the size class drops as well: a level of 50
    // becomes -50 and is sized 8 instead of 16.
    if (!flagA)
        level -= 100;
    const int32_t signal = level - 2 * rangeLoss;
    if (signal - jamMargin < 0)
        return nullptr;

    Contact* const contact = NewContact(target, GetClassCode());
    contact->statusValue = 0;
    contact->signalValue = static_cast<uint32_t>(signal);
    // Taken from the level before range loss, unlike the infrared size, so distance alone does not
    // shrink an emitter.
    contact->sizeClass = level >= 1 ? 16 : level >= -99 ? 8 : level >= -199 ? 4 : level >= -299 ? 2 : 1;
    SetSensorBits(*contact, BITS_ESM);
    // The threshold is the gate above solved for the level: with a jamMargin of 10 and a rangeLoss
    // of 40, an emitter needs 90.
    target.FillEmitterList(*contact, searchBands, jamMargin + 2 * rangeLoss);
    contact->changeBits |= EMITTER_HEARD;
    SetContactSource(*contact);
    contact->observerId = own.GetID();
    // Overwrites the estimated size and adds the identity, so it has to come after the steps
    // above. Where CopyRecordName finds no record the name stays as it was, but the contact is
    // still marked identified.
    if (HiddenFromPlayer(own)) {
        CopyRecordName(*contact, target);
        contact->identifiedAs = target.GetAnnexID();
        contact->sizeClass = target.GetSizeClass();
        contact->sideId = static_cast<uint8_t>(target.GetSideID());
        contact->changeBits |= IDENTIFIED | PASSIVE_SENSORS_SIDE_TOLD;
    }
    return contact;
}

Contact* MADSensor::Detect(Unit&, Unit& target, const NavVector& vector, int, int32_t, bool, bool, bool)
{
    // Only bands 2 to 5 can give a contact, and band 2 at half the reach: a range of 1500 is
    // detected in band 3 but not in band 2. The observing unit and the sensor's maxRange play no
    // part.
    const uint16_t depthBand = target.GetAltitudeBand();
    if (state_ != STATE_PASSIVE || depthBand >= 6 || vector.range > MAD_REACH || target.GetTypeLetter() == 'W')
        return nullptr;
    // The deepest bands are out of reach; the band just below them halves it.
    if (depthBand < 2 || vector.range > (depthBand == 2 ? MAD_SHALLOW_REACH : MAD_REACH))
        return nullptr;
    Contact* const contact = NewContact(target, GetClassCode());
    contact->statusValue = 0;
    contact->signalValue = 1;
    SetSensorBits(*contact, BITS_MAD);
    SetContactSource(*contact);
    return contact;
}

Contact* LaserDesignatorSensor::Detect(Unit& own, Unit& target, const NavVector& vector, int, int32_t, bool flagA,
                                       bool flagB, bool flagC)
{
    const int32_t miles = vector.range / 4096;
    if (state_ != STATE_ACTIVE || !BothAbove(own, target) || !flagA || !flagB || !flagC
        || miles > int32_t{maxRange})
        return nullptr;
    static constexpr int32_t REACH_PERCENT[4] = {100, 64, 36, 16};
    // Weather shortens the reach, fractions dropped: a maxRange of 10 miles becomes 6 in class 1,
    // 3 in class 2 and 1 in class 3.
    if (miles > int32_t{maxRange} * REACH_PERCENT[WeatherClass(own, target)] / 100)
        return nullptr;
    Contact* const contact = NewContact(target, GetClassCode());
    contact->statusValue = 0;
    contact->signalValue = 1;
    SetSensorBits(*contact, BITS_LASER);
    SetContactSource(*contact);
    return contact;
}

// The weapon measures no signal of its own. It gets a contact only if another unit's sensor, named
// by the weapon's guidance key, can track the target from where that unit stands.
Contact* SemiActiveSensor::Detect(Unit& own, Unit& target, const NavVector& vector, int, int32_t, bool flagA,
                                  bool flagB, bool)
{
    const int32_t miles = vector.range / 4096;
    if (state_ != STATE_PASSIVE || own.GetTypeLetter() != 'W' || !flagA || !flagB || miles > int32_t{maxRange}
        || vector.range < 2 * int32_t{minRange})
        return nullptr;

    // 2. The illuminator and its sensor.
    const uint16_t guide = own.GetGuidanceUnitID() != 0 ? own.GetGuidanceUnitID() : own.GetLauncherID();
    Unit* const illuminator = gam2arena::FindUnit(guide);
    if (illuminator == nullptr)
        return nullptr;
    Sensor* const sensor = GuidanceKey::Find(*illuminator, own.GetGuidanceSensorKey());
    if (sensor == nullptr)
        return nullptr;

    // 3. Geometry.
    const NavVector lit = NavMath::Get_Vector(illuminator->PositionObject::GetPosition(),
                                              target.PositionObject::GetPosition());
    // The angle between the illuminator's bearing to the target and the weapon's, each cut to
    // whole degrees first. Bearings of 350 and 10 fold to 20; anything above 120 is refused below.
    const int32_t off = FoldDegrees(lit.bearing / PASSIVE_SENSORS_ANGLE_UNITS_PER_DEGREE - vector.bearing / PASSIVE_SENSORS_ANGLE_UNITS_PER_DEGREE);
    const int32_t aspectAngle = FoldDegrees(WholeDegrees(target.GetCourse()) + WholeDegrees(vector.bearing));
    // The folded angle falls into three sectors for TrackTarget: 0 to 44, 45 to 135, and 136 to
    // 180.
    const int aspect = aspectAngle < 45 ? 0 : aspectAngle < 136 ? 1 : 2;
    const bool sees = illuminator->CanSeeTarget(target);
    const bool inHorizon = miles <= int32_t{target.GetHorizon()} + illuminator->GetHorizon();

    // 4, 5. The illuminator must hold the target for the weapon's flight.
    const uint32_t now = gam2arena::GetGameTime();
    // Seconds of flight at the present speed: 10 miles at a speed of 600 gives 60. A weapon at
    // rest would divide by zero, so it gets 0 and a request that starts and ends now.
    const uint32_t flight = own.speed != 0 ? static_cast<uint32_t>(miles) * 3600 / own.speed : 0;
    const ChannelEntry request(target.GetID(), GameTime(now), GameTime(now + flight));
    // TrackTarget stands last so that the illuminator's sensor is asked only once sight, horizon
    // and angle have all passed.
    if (!sees || !inHorizon || off > 120
        || !sensor->TrackTarget(*illuminator, target, lit, aspect, false, request, 0, true, true))
        return nullptr;

    // 6. The contact, sized on the radar scale by the illuminator's answer.
    Contact* const contact = NewContact(target, SensorClass::RADAR);
    contact->statusValue = 0;
    contact->signalValue = 1;
    SetSensorBits(*contact, BITS_SEMI_ACTIVE);
    contact->sizeClass = RadarSizeClass(1);
    contact->SetSource(0, 1, 0, maxRange);
    contact->SetDetectionValue(0, 1);
    return contact;
}
