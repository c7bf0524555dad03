// MissionOrders.cpp: the orders a mission posts for its units (speed,
// altitude, sensors) and the shared routines the mission types call.
#include "annex/SensorAnnex.h"
#include "missions/MissionRecord.h"

#include <algorithm>
#include <cstdlib>

#include "core/Units.h"
#include "engagement/Contact.h"
#include "missions/MissionCalls.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

namespace {

// Speed settings of a propulsion plant: the four rows of its speed table.
constexpr int16_t LOWEST_SPEED_SETTING = 0;
constexpr int16_t HIGHEST_SPEED_SETTING = 3;

// Five degrees either side of a course.
constexpr int64_t FIVE_DEGREES = 5 * int64_t{ANGLE_PER_DEGREE};

} // namespace

// Makes a new node for each key, so source keeps its own nodes. Target is not emptied first: the
// keys are added to what it holds.
void MissionRecord::CopyIDList(const IDList* source, IDList* target)
{
    if (!source || !target)
        return;
    for (const IDNode* node = source->First(); node; node = node->GetNext())
        target->Insert(new IDNode(node->GetKey()));
}

// Returns the speed it posted, or 0 when the unit is null or the setting is outside 0..3 and no
// event was posted.
uint16_t MissionRecord::OrderUnitSpeed(uint16_t unitID, Unit* unit, int16_t setting, int16_t altitude)
{
    // A unit without a plant reports setting -1, and some orders ask for -1
    // as "keep the present speed": only the four table rows give a speed.
    if (!unit || setting < LOWEST_SPEED_SETTING || setting > HIGHEST_SPEED_SETTING)
        return 0;
    const uint16_t speed = unit->GetMaxSpeedAtAltitude(setting, altitude);
    PostOrDrop(MakeSetSpeedEvent(unitID, speed, GameTime(0)));
    return speed;
}

void MissionRecord::OrderUnitAltitude(uint16_t unitID, int16_t altitude)
{
    PostOrDrop(MakeSetAltitudeEvent(unitID, altitude, GameTime(0)));
}

void MissionRecord::PostSensorSetting(uint16_t unitID, uint16_t mode, uint32_t value, uint16_t firstTime,
                                      uint8_t firstVariation, uint16_t secondTime, uint8_t secondVariation)
{
    PostOrDrop(MakeSetSensorsEvent(unitID, mode, value, firstTime, firstVariation, secondTime, secondVariation));
}

void MissionRecord::PostUnitSensorsOn(uint16_t unitID)
{
    MissionUnitRec* const record = units.Find(unitID);
    if (!record)
        return;
    PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_RADAR, 0, 0, 0, 0);
    // Assigned, not or-ed, so other mark bits are dropped. While markBits is nonzero
    // SetUnitPosture returns at once; EngageIfInReach clears it to let a new posture through.
    record->markBits = UNIT_POSTURE_APPLIED;
}

// ReachMemo depends on this being the larger of the two reaches, since it skips the weapon half
// when the sensor reach already covers its bound, and on asking changing nothing.
uint32_t MissionRecord::GetUnitReach(Unit* unit, uint32_t targetClass)
{
    if (!unit)
        return 0;
    // 409 is a tenth of 4096 rounded down, so a reach of 100 gives 40900 units, just under the
    // 40960 of ten miles.
    const uint32_t weapons = uint32_t{unit->GetWeaponReach(targetClass)} * 409;   // tenths of a mile
    return std::max(weapons, GetUnitSensorReach(unit, targetClass));
}

uint32_t MissionRecord::GetUnitSensorReach(Unit* unit, uint32_t targetClass)
{
    if (!unit)
        return 0;
    // Against these two classes one step of sensor reach counts as five miles. Even 65535 steps,
    // 1342156800 units, fit in 32 bits.
    const uint32_t perMile = (targetClass == 0x2 || targetClass == 0x800) ? 5 * RANGE_PER_NM : RANGE_PER_NM;
    return uint32_t{unit->GetSensorReach(targetClass)} * perMile;
}

bool MissionRecord::IsBearingWithin5(int32_t bearing, int32_t reference)
{
    // Subtracted in 64 bits so that no pair of angles overflows. Bearing 359 against reference 2
    // gives 357 degrees, folded below to -3, which passes.
    int64_t difference = (int64_t{bearing} - reference) % ANGLE_FULL;
    if (difference > ANGLE_HALF)
        difference -= ANGLE_FULL;
    else if (difference < -int64_t{ANGLE_HALF})
        difference += ANGLE_FULL;
    return std::llabs(difference) <= FIVE_DEGREES;
}

bool MissionRecord::IsTrackClass6000(const Contact* contact)
{
    // The mask ignores the low nine bits, so 0x6000 to 0x61FF pass.
    return contact && (contact->bandWord & 0xFE00) == 0x6000;
}

uint16_t MissionRecord::AverageOfThree(const uint16_t* values)
{
    if (!values)
        return 0;
    return static_cast<uint16_t>((uint32_t{values[0]} + values[1] + values[2]) / 3);
}

void MissionRecord::SetContactCheck(Contact* contact, uint32_t seconds)
{
    if (contact && seconds != 0)
        contact->SetFirstDetection(seconds);
}

// For aircraft count must be above zero; for other units it is a ceiling, at most 1 for letter 'U'
// and 3 for the rest.
bool MissionRecord::MayAttack(const Unit* unit, int32_t count)
{
    if (!unit)
        return false;
    const char letter = unit->GetTypeLetter();
    if (IsAircraftTypeLetter(letter))
        return count > 0;
    if (letter == 'U')
        return count < 2;
    return count < 4;
}

// Aircraft steps run 2, 1, 3, 0, while other units just count up.
int32_t MissionRecord::NextAttackStep(const Unit* unit, int32_t step)
{
    if (!unit || !IsAircraftTypeLetter(unit->GetTypeLetter()))
        return step + 1;
    if (step == 1)
        return 3;
    if (step == 3)
        return 0;
    return step - 1;
}

void MissionRecord::NotifyTrackedUnits(const Contact* contact, uint32_t targetClass, const Unit* unit,
                                       uint16_t unitID)
{
    if (!contact || !unit || !(targetClass & 0xC) || !contact->GetArea() || unit->GetTypeLetter() == 'U')
        return;
    PostUnitSensorsOn(unitID);
}
