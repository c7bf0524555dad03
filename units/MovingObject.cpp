// MovingObject.cpp: a moving object's reach caches (sensor and weapon reach
// per target kind, band reach), its altitude envelope and fuel figures, and
// its saved form.
#include "units/MovingObject.h"

#include <algorithm>
#include <bit>
#include <istream>
#include <ostream>

#include "core/StreamFields.h"
#include "units/MountListReach.h"
#include "units/PairInputs.h"

namespace {

// Sensor reach modes of the target kinds.
constexpr uint16_t MODE_SURFACE = 1;
constexpr uint16_t MODE_AIR = 2;
constexpr uint16_t MODE_SUBSURFACE = 8;
// Numerically MODE_SURFACE plus MODE_SUBSURFACE; GetSonarReach is its one user.
constexpr uint16_t MODE_SONAR = 9;

// Flag-word bits of a sensor whose search reach counts for the sensor reach.
constexpr uint32_t SEARCH_REACH_FLAGS = 0x180;

// Shared by CountsByOwnRange and GetSensorReach, so the rule given to those who bound the reach
// and the reach itself stay in step. It is wider than the two types GetSonarReach accepts.
bool IsSonarType(uint8_t type)
{
    return type == 4 || type == 5 || (type >= 11 && type <= 15);
}

}  // namespace

// Because both figures start at 0, the envelope includes altitude 0: bands running from 100 to 900
// give low 0 and high 900, and bands from -40 to -5 give low -40 and high 0.
void MovingObject::GetAltitudeEnvelope(int16_t setting, int16_t& low, int16_t& high) const
{
    low = 0;
    high = 0;
    // Guards the speedTable index. GetPlantSetting can answer -1 when no plant is chosen, and such
    // a setting ends here with both outputs already 0.
    if (setting < 0 || setting >= PropulsionPlant::SETTINGS)
        return;
    for (const PropulsionPlant* plant = plants.First(); plant != nullptr; plant = plant->GetNext()) {
        for (const PropulsionPlant::SpeedEntry& entry : plant->speedTable[setting]) {
            low = std::min(low, entry.floor);
            high = std::max(high, entry.ceiling);
        }
    }
}

// Rebuilds both fields from nothing, so a sensor that is switched off loses its share at the next
// call. A bit of bandMask is set exactly when its bandReach entry is not 0, which GetBandReach
// relies on to skip the other entries.
void MovingObject::UpdateBandReach()
{
    bandMask = 0;
    for (int bit = 0; bit < BAND_REACH_COUNT; ++bit) {
        // The one is unsigned so that the shift to bit 31 is well defined.
        const uint32_t kindBit = uint32_t{1} << bit;
        uint16_t reach = 0;
        for (const Sensor* sensor = sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
            if (sensor->GetState() != Sensor::STATE_ACTIVE)
                continue;
            if (sensor->GetPrimaryReach() != 0 && (sensor->GetPrimaryBandMask() & kindBit) != 0)
                reach = std::max(reach, sensor->GetPrimaryReach());
            if (sensor->HasRelays() && (sensor->GetRelayBandMask() & kindBit) != 0)
                reach = std::max(reach, sensor->GetRelayReach());
        }
        bandReach[bit] = static_cast<int16_t>(reach);
        if (reach != 0)
            bandMask |= kindBit;
    }
}

int16_t MovingObject::GetBandReach(uint32_t kindMask) const
{
    // Only the bits set in both are visited, lowest first.
    int16_t best = 0;
    // Each step clears the lowest set bit. With kindMask 14 and bandMask 6, bits runs 6, 4, 0 and
    // entries 1 and 2 are compared. The loop test keeps 0 away from countr_zero, which would
    // answer 32, one past the array.
    for (uint32_t bits = kindMask & bandMask; bits != 0; bits &= bits - 1)
        best = std::max(best, bandReach[std::countr_zero(bits)]);
    return best;
}

void MovingObject::CollectSensorsFor(IDList& out, uint32_t kindMask, int16_t minimumReach) const
{
    for (const Sensor* sensor = sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
        if (sensor->GetState() != Sensor::STATE_ACTIVE)
            continue;
        // The reach is widened to a signed 32-bit value so that a negative minimum compares as
        // negative. With a minimum of 0 or less, a matching band is enough, even at reach 0.
        const bool byPrimary = (sensor->GetPrimaryBandMask() & kindMask) != 0
                               && int32_t{sensor->GetPrimaryReach()} >= minimumReach;
        const bool byRelay = sensor->HasRelays() && (sensor->GetRelayBandMask() & kindMask) != 0
                             && int32_t{sensor->GetRelayReach()} >= minimumReach;
        // The search comes before the allocation, so a key already in the list, from an earlier
        // call too, costs no new node.
        if ((byPrimary || byRelay) && out.Find(sensor->GetKey()) == nullptr)
            out.Insert(new IDNode(sensor->GetKey()));
    }
}

// Gathers four figures in one walk of the sensors, then stores them in the caches of the kind. The
// shared default sensor feeds only the search figure, so an object without sensors can still have
// a search reach while its other figures are 0.
void MovingObject::UpdateKindReach(uint16_t kind)
{
    uint16_t search = gDefaultSensor != nullptr ? gDefaultSensor->GetRange(kind, false) : 0;
    uint16_t searchAlt = 0;
    uint16_t best = 0;
    uint16_t passive = 0;
    bool activeSonar = false;
    for (const Sensor* sensor = sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
        searchAlt = std::max(searchAlt, sensor->GetRange(kind, true));
        search = std::max(search, sensor->GetRange(kind, false));
        const uint16_t reach = sensor->GetRangeDefault(kind);
        best = std::max(best, reach);
        if (sensor->GetSensorType() == Sensor::TYPE_PASSIVE_SONAR)
            passive = std::max(passive, reach);
        if (sensor->GetSensorType() == Sensor::TYPE_ACTIVE_SONAR)
            activeSonar = true;
    }
    // One active sonar in the list, whatever its state, sets the passive figure to 0. The test
    // waits until after the loop because the active sonar may come later in the list than the
    // passive ones.
    if (activeSonar)
        passive = 0;
    PairInputs::ObjectChanged(this);
    switch (kind) {
    case 1:
        sensorReach1 = best;
        searchReach1 = search;
        searchReachAlt1 = searchAlt;
        // This field is shared with kind 8, so whichever of the two kinds is updated last decides
        // its value.
        passiveSonarReach = passive;
        break;
    case 8:
        sensorReach8 = best;
        searchReach8 = search;
        searchReachAlt8 = searchAlt;
        passiveSonarReach = passive;
        break;
    // The ranges were asked for the kind passed in, so the caches named 6 hold whatever kind
    // reached this case last; UpdateSensorReach passes 6.
    default:   // kinds 2, 4 and 6
        sensorReach6 = best;
        searchReach6 = search;
        searchReachAlt6 = searchAlt;
        break;
    }
}

void MovingObject::UpdateSensorReach()
{
    UpdateSpecialReach();
    UpdateKindReach(6);
    UpdateKindReach(1);
    // Runs after kind 1, so passiveSonarReach is left with the kind 8 figure.
    UpdateKindReach(8);
    UpdateBandReach();
}

int32_t MovingObject::SumWeaponRatings(uint32_t target) const
{
    // Summed in 64 bits and held at the 32-bit limits.
    int64_t sum = 0;
    for (const Mount* mount = mounts.First(); mount != nullptr; mount = mount->GetNext())
        sum += mount->SumWeaponRatings(target, 1);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Must list the same kinds as the cached cases of GetWeaponReach. The match is on the whole value:
// 0x12 becomes 2 and is cached, while a mixed mask such as 3 is not.
bool MovingObject::WeaponReachIsCached(uint32_t kind)
{
    switch (kind & ~KIND_IGNORED_BIT) {
    case 1: case 2: case 0x800: case 4: case 8: case 12:
        return true;
    default:
        return false;
    }
}

// Kind numbers and mode numbers differ: kind 2 asks mode 8, and kind 0x14 first becomes 4 and then
// asks mode 2.
uint16_t MovingObject::SensorReachMode(uint32_t kind)
{
    kind &= ~KIND_IGNORED_BIT;
    if (kind == 2 || kind == 0x800 || kind == 0x1000)
        return MODE_SUBSURFACE;
    if (kind == 4 || kind == 8)
        return MODE_AIR;
    return MODE_SURFACE;
}

bool MovingObject::CountsByOwnRange(uint8_t sensorType)
{
    return IsSonarType(sensorType);
}

uint16_t MovingObject::GetWeaponReach(uint32_t kind) const
{
    kind &= ~KIND_IGNORED_BIT;
    switch (kind) {
    case 1:
        // The cache holds whole miles, so the last digit is lost: a mount reach of 127 is cached
        // as 12 and answered as 120. The uncached default case would answer 127. The product fits
        // 16 bits, since a cache holds at most 6553.
        return static_cast<uint16_t>(weaponReach1 * 10);
    case 2:
    case 0x800:
        return static_cast<uint16_t>(weaponReach2 * 10);
    case 4:
    case 8:
    case 12:
        return static_cast<uint16_t>(weaponReach4 * 10);
    default:
        return MountListReach::Longest(mounts, kind);
    }
}

uint16_t MovingObject::GetShortestWeaponReach(uint32_t kind) const
{
    kind &= ~KIND_IGNORED_BIT;
    uint16_t shortest = 0;
    for (const Mount* mount = mounts.First(); mount != nullptr; mount = mount->GetNext()) {
        const uint16_t reach = mount->GetShortestReach(kind);
        // A reach of 0 means the mount does not count, so it must not win as the smallest: reaches
        // 0, 80 and 30 give 30.
        if (reach != 0 && (shortest == 0 || reach < shortest))
            shortest = reach;
    }
    return shortest;
}

uint16_t MovingObject::GetSensorReach(uint32_t kind) const
{
    const uint16_t mode = SensorReachMode(kind);
    uint16_t best = gDefaultSensor != nullptr ? gDefaultSensor->GetRange(mode, false) : 0;
    for (const Sensor* sensor = sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
        // Either flag bit is enough, and this test comes first, so a sonar that carries one counts
        // by GetRange and not by GetRangeDefault. A sensor that meets neither test adds nothing.
        if ((sensor->GetFlagWord() & SEARCH_REACH_FLAGS) != 0)
            best = std::max(best, sensor->GetRange(mode, false));
        else if (IsSonarType(sensor->GetSensorType()))
            best = std::max(best, sensor->GetRangeDefault(mode));
    }
    return best;
}

int32_t MovingObject::GetFuelPercent() const
{
    uint64_t contents = 0;
    uint64_t capacities = 0;
    for (const FuelTank* tank = fuelTanks.First(); tank != nullptr; tank = tank->GetNext()) {
        contents += tank->GetCount();
        capacities += tank->GetCapacity();
    }
    // Whole counts only, rounded down: 150 of 400 gives 37. Partial amounts in the tanks are left
    // out.
    return capacities == 0 ? 0 : static_cast<int32_t>(contents * 100 / capacities);
}

uint16_t MovingObject::GetSonarReach(bool active)
{
    const uint32_t wanted = active ? Sensor::STATE_ACTIVE : Sensor::STATE_PASSIVE;
    uint16_t best = 0;
    for (Sensor* sensor = sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
        const uint8_t type = sensor->GetSensorType();
        if (type != Sensor::TYPE_PASSIVE_SONAR && type != Sensor::TYPE_ACTIVE_SONAR)
            continue;
        const uint32_t previous = sensor->GetState();
        sensor->SetState(wanted);
        // SetState may not take effect, so the state is read back before the range is counted.
        if (sensor->GetState() == wanted)
            best = std::max(best, sensor->GetRangeDefault(MODE_SONAR));
        // Restored before the next sensor is tried, and also when the wanted state was not taken,
        // so at most one sonar is away from its own state at a time.
        sensor->SetState(previous);
    }
    return best;
}

int16_t MovingObject::GetPlantSetting() const
{
    // Key 0 means no plant and skips the search; a key that is not in the list gives the same
    // answer, OFF.
    const PropulsionPlant* plant = plantKey != 0 ? plants.Find(plantKey) : nullptr;
    return plant != nullptr ? plant->setting : PlantSetting::OFF;
}

uint16_t MovingObject::GetMaxSpeedAtAltitude(int16_t setting, int16_t altitude) const
{
    if (setting < 0 || setting >= PropulsionPlant::SETTINGS)
        return 0;
    uint16_t best = 0;
    for (const PropulsionPlant* plant = plants.First(); plant != nullptr; plant = plant->GetNext()) {
        for (const PropulsionPlant::SpeedEntry& entry : plant->speedTable[setting]) {
            // Both edges belong to the band, and the first match ends the row. With bands 0 to 100
            // at 400 knots and 100 to 300 at 480, altitude 100 gives 400.
            if (entry.floor <= altitude && altitude <= entry.ceiling) {
                best = std::max(best, entry.speed);
                break;
            }
        }
    }
    return best;
}

void MovingObject::UpdateWeaponReach(uint32_t kind)
{
    const uint16_t longest = MountListReach::Longest(mounts, kind);
    const uint16_t cached = static_cast<uint16_t>(longest / 10);
    if (kind == 2)
        weaponReach2 = cached;
    else if (kind == 4 || kind == 8 || kind == 12)
        weaponReach4 = cached;
    else
        weaponReach1 = cached;
}

void MovingObject::RefreshWeaponReach()
{
    // The three kinds in one walk of the mounts, each into its cache as
    // UpdateWeaponReach puts it.
    static constexpr uint32_t KINDS[] = {2, 4, 1};
    // Filled in the order of KINDS, so the last entry belongs to weaponReach1. A change to KINDS
    // must also change this size, the count passed below and the three stores.
    uint16_t longest[3];
    MountListReach::LongestEach(mounts, KINDS, longest, 3);
    weaponReach2 = static_cast<uint16_t>(longest[0] / 10);
    weaponReach4 = static_cast<uint16_t>(longest[1] / 10);
    weaponReach1 = static_cast<uint16_t>(longest[2] / 10);
}

bool MovingObject::LoadSensors(std::istream& in)
{
    return LoadSensorList(sensors, in, this, "MovingObject::LoadSensors");
}

// An index at or past the end of the chain gives null, as does an empty chain.
FuelTank* MovingObject::TankAt(uint16_t index) const
{
    FuelTank* tank = fuelTanks.First();
    for (uint16_t i = 0; tank != nullptr && i < index; ++i)
        tank = tank->GetNext();
    return tank;
}

// The record carries no field names here, so the order and widths must match Load step for step.
void MovingObject::Save(std::ostream& out) const
{
    for (int16_t reach : bandReach)
        SaveField(out, reach);
    SaveField(out, bandMask);
    plants.Save(out);
    SaveSensorList(sensors, out);
    mounts.Save(out);
    datalinks.Save(out);
    magazines.Save(out);
    fuelTanks.Save(out);
    path.Save(out);
    SaveField(out, reserved32);
    SaveField(out, plantKey);
    SaveField(out, mainTank);
    SaveField(out, secondTank);
    SaveField(out, speed);
    SaveField(out, sideEntryID);
    SaveField(out, parentID);
    SaveField(out, attachedID);
    for (const ShortTriple& triple : aspectValues)
        triple.Save(out);
    SaveField(out, static_cast<uint32_t>(course));
    SimObject::Save(out);
}

bool MovingObject::Load(std::istream& in)
{
    for (int16_t& reach : bandReach)
        LoadField(in, reach);
    LoadField(in, bandMask);
    // Stops at the first list that fails, leaving the object partly filled.
    if (!in || !plants.Load(in) || !LoadSensors(in) || !mounts.Load(in))
        return false;
    // Must come before RefreshWeaponReach below, because mounts ask their owner when they answer a
    // reach question.
    for (Mount* mount = mounts.First(); mount != nullptr; mount = mount->GetNext())
        mount->SetOwner(this);
    if (!datalinks.Load(in) || !magazines.Load(in) || !fuelTanks.Load(in) || !path.Load(in))
        return false;
    LoadField(in, reserved32);
    LoadField(in, plantKey);
    LoadField(in, mainTank);
    LoadField(in, secondTank);
    LoadField(in, speed);
    LoadField(in, sideEntryID);
    LoadField(in, parentID);
    LoadField(in, attachedID);
    for (ShortTriple& triple : aspectValues)
        triple.Load(in);
    uint32_t savedCourse = 0;
    LoadField(in, savedCourse);
    course = static_cast<int32_t>(savedCourse);
    // The single field reads above go unchecked one by one; a failed stream stays failed, so this
    // one test covers them.
    if (!in || !SimObject::Load(in))
        return false;
    // Also replaces the bandReach and bandMask values just read with figures from the loaded
    // sensors.
    UpdateSensorReach();
    RefreshWeaponReach();
    return true;
}
