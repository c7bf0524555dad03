// UnitOperations.cpp: the unit operations on fuel stores, reach, targeting
// records and weapon tallies, the condition flags the multi-action events
// drive, the weapons listing and text, the condition text, the damage level
// and the sonar rings.
#include "units/Unit.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

#include "annex/AnnexTables.h"
#include "core/AllocationCheck.h"
#include "core/NavMath.h"
#include "core/ResourceLoader.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/UnitDetection.h"
#include "units/Game2UI.h"
#include "units/Nav2Game.h"
#include "units/SideRecords.h"
#include "units/UnitEvents.h"
#include "units/UnitsCalls.h"

namespace {

// Multi-action code whose queued event marks a unit as flooding.
constexpr uint32_t FLOODING_ACTION = 7;

// Weapon kind that never sets attack altitudes.
constexpr uint32_t KIND_WITHOUT_RELEASE_ALTITUDES = 8;

// The condition texts, in the order the condition text lists them.
struct ConditionText {
    uint32_t bits;
    int32_t text;
};
// A flag without a row here never reaches the condition text, since GetConditionText walks this
// table and nothing else.
constexpr ConditionText CONDITIONS[] = {
    {UnitFlag::ENGINE_FAILURE, 0x7B0267},
    {UnitFlag::STEERING_FAILURE, 0x7B0268},
    {UnitFlag::ON_FIRE, 0x7B01B9},
    {UnitFlag::HANGAR_HIT, 0x7B0269},
    {UnitFlag::FLIGHT_DECK_HIT, 0x7B026A},
    {UnitFlag::AIRFIELD_HIT, 0x7B026B},
    {UnitFlag::SENSOR_DAMAGE, 0x7B026C},
    {UnitFlag::FLOODING, 0x7B026D},
    {UnitFlag::MOUNT_DAMAGE, 0x7B026E},
    {UnitFlag::AIR_OPS_DAMAGE, 0x7B026F},
};

// Appends resource text `number` to out (size bytes, length so far in
// `used`), cutting it to fit and keeping out terminated. A text that cannot
// be had appends nothing.
void AppendText(char* out, int32_t size, int32_t& used, int32_t number)
{
    if (TheResourceLoader == nullptr)
        return;
    const char* const text = TheResourceLoader->Get(number);
    if (text == nullptr)
        return;
    // One byte is held back for the closing zero. With size 134 and used 130 there is room for 3:
    // a text of 10 characters gives its first 3, used becomes 133 and the zero goes into the last
    // byte. Once the buffer is full, further texts add nothing.
    const int32_t room = size - 1 - used;
    const int32_t length = static_cast<int32_t>(std::strlen(text));
    const int32_t taken = std::max(0, std::min(room, length));
    std::memcpy(out + used, text, static_cast<size_t>(taken));
    used += taken;
    out[used] = '\0';
    // The text is released by its number, and only after the copy is made. The early returns above
    // have obtained nothing to release.
    TheResourceLoader->Free(number);
}

// Resource text of the magazine heading in the weapons text.
constexpr int32_t MAGAZINES_TEXT = 0x7B022D;

// Resource text of a sensor state in the sensor list.
int32_t SensorStateText(uint32_t state)
{
    switch (state) {
    case Sensor::STATE_ACTIVE: return 0x7B022E;
    case Sensor::STATE_PASSIVE: return 0x7B022F;
    case Sensor::STATE_OFF: return 0x7B0232;
    case Sensor::STATE_DAMAGED: return 0x7B0230;
    case Sensor::STATE_DESTROYED: return 0x7B0231;
    default: return 0x7B0233;
    }
}

// The name of a sensor.dat record; empty when the record (or table) is missing.
const char* SensorRecordName(uint16_t sensorID)
{
    // A missing table or record gives an empty string rather than null, so the result can be
    // streamed without a test.
    const AnnexTable<SensorAnnex>* table = Annex::Tables().Sensors();
    const SensorAnnex* record = table != nullptr ? table->Find(sensorID) : nullptr;
    return record != nullptr ? record->name.Text() : "";
}

// Columns the sensor's name is padded to in the sensor list.
constexpr int SENSOR_NAME_COLUMNS = 32;

// UpdateMountDamageFlag passes mount states here as well, so mounts and sensors must keep the same
// numbers for damaged and destroyed.
bool IsDamagedState(uint32_t state)
{
    return state == Sensor::STATE_DAMAGED || state == Sensor::STATE_DESTROYED;
}

}  // namespace

// The sum is worked in 64 bits and held to the largest int32_t. Tanks of 1500000000 and 1000000000
// together answer 2147483647 instead of wrapping to a negative capacity.
int32_t Unit::GetFuelCapacity(uint32_t fuel) const
{
    int64_t total = 0;
    for (const FuelTank* tank = fuelTanks.First(); tank != nullptr; tank = tank->GetNext()) {
        if (tank->GetFuelType() == fuel)
            total += tank->GetCapacity();
    }
    return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

// Sums the free space of the tanks of this fuel, less a single count if at least one of them is
// partly drawn. Two tanks of 100 holding 40 and 70, both with a partial amount, answer 60 + 30 - 1
// = 89. AddFuel holds a count back in each such tank, so it would put in 59 + 29 = 88.
int32_t Unit::GetFuelRoom(uint32_t fuel) const
{
    int64_t room = 0;
    bool busy = false;
    for (const FuelTank* tank = fuelTanks.First(); tank != nullptr; tank = tank->GetNext()) {
        if (tank->GetFuelType() != fuel)
            continue;
        // The subtraction is done in 64 bits, so a tank holding more than its capacity counts as
        // negative room and lowers the total instead of wrapping.
        room += int64_t{tank->GetCapacity()} - tank->GetCount();
        busy = busy || tank->GetPartial() != 0;
    }
    if (busy)
        room -= 1;
    return static_cast<int32_t>(std::clamp<int64_t>(room, INT32_MIN, INT32_MAX));
}

// Empties the tanks of this fuel in list order until the amount is met, and answers what was
// really taken, which is less when they run dry. Asking 50 of tanks holding 30 and 40 leaves 0 and
// 20. Partial amounts are not touched.
uint32_t Unit::DrainFuel(uint32_t amount, uint32_t fuel)
{
    uint32_t taken = 0;
    for (FuelTank* tank = fuelTanks.First(); tank != nullptr && taken < amount; tank = tank->GetNext()) {
        if (tank->GetFuelType() != fuel)
            continue;
        const uint32_t given = std::min(amount - taken, tank->GetCount());
        tank->SetCount(tank->GetCount() - given);
        taken += given;
    }
    return taken;
}

// A tank that holds a partial amount (a count being drawn) never takes its
// last count back.
int32_t Unit::AddFuel(uint32_t amount, uint32_t fuel)
{
    uint32_t added = 0;
    for (FuelTank* tank = fuelTanks.First(); tank != nullptr && added < amount; tank = tank->GetNext()) {
        if (tank->GetFuelType() != fuel)
            continue;
        // A tank of 100 holding 98 has room for 2, or for 1 while a partial amount is being drawn.
        int64_t room = int64_t{tank->GetCapacity()} - tank->GetCount();
        if (tank->GetPartial() != 0)
            room -= 1;
        // This test must come before the cast below: a negative room turned unsigned would become
        // a huge amount to put in.
        if (room <= 0)
            continue;
        const uint32_t put = static_cast<uint32_t>(std::min<int64_t>(amount - added, room));
        tank->SetCount(tank->GetCount() + put);
        added += put;
    }
    return static_cast<int32_t>(std::min<uint32_t>(added, INT32_MAX));
}

int32_t Unit::GetSpareFuel(uint32_t fuel) const
{
    // Capacity less room is the fuel held, a partial count being reckoned as a whole one. With
    // capacity 200, room 90 and a reserve of 20 the spare is 90; if the main tank burns this fuel
    // and the task needs 30, it is 60. The answer is negative when the unit holds less than she
    // must keep.
    int64_t spare = int64_t{GetFuelCapacity(fuel)} - GetFuelRoom(fuel) - GetFuelReserve();
    const FuelTank* const main = TankAt(mainTank);
    if (main != nullptr && main->GetFuelType() == fuel)
        spare -= GetTaskFuel();
    return static_cast<int32_t>(std::clamp<int64_t>(spare, INT32_MIN, INT32_MAX));
}

// The run takes range (whole nautical miles) x 3600 / knots seconds, worked
// in 64 bits: a Q23 quotient of range over speed would not hold 256 hours or
// more. The endurance is the unit's own plants' at `knots`, as her class
// would ask them for it, worked out without an order: the planners ask this
// of units and groups alike, and an order would change the unit's plant and
// tanks and a group's members' speeds and stations. An endurance of -1
// (nuclear) compares as the largest unsigned value.
bool Unit::CanReachAtSpeed(const LatLonPoint& point, uint16_t knots)
{
    // Besides keeping the division below from a zero divisor, this makes a unit at zero knots
    // reach nothing, not even the point she stands on.
    if (knots == 0)
        return false;
    const NavVector leg = NavMath::Get_Vector(GetPosition(), point);
    // The division drops any part of a mile, so a leg shorter than one nautical mile takes 0
    // seconds. A negative range counts as 0, as it would turn into a huge unsigned one.
    const uint64_t range = static_cast<uint64_t>(std::max(leg.range, 0)) / RANGE_PER_NM;
    // 100 miles at 15 knots take 100 x 3600 / 15 = 24000 seconds. Multiplying first keeps the
    // precision that range / knots in whole numbers would lose.
    const uint64_t seconds = range * 3600 / knots;
    // The base class is named on purpose: a class's own GetAltitude may answer a sensor height,
    // and the plant's bands go by the altitude of the unit's place.
    const int16_t altitude = PositionObject::GetAltitude();
    const uint64_t endurance = static_cast<uint32_t>(EnduranceAtSpeed(PlantSpeedFor(knots, altitude), altitude));
    return seconds <= endurance;
}

// The third argument has no part in the answer, which is that of CanReachAtSpeed.
bool Unit::CanReachPoint(const LatLonPoint& point, uint16_t knots, int32_t /*b*/)
{
    const LatLonPoint copy = point;
    return CanReachAtSpeed(copy, knots);
}

// A weapon's 32-bit rating, by which the best weapon is chosen, is its
// maximum range.
void Unit::GetAttackAltitudes(uint32_t mask, int16_t& low, int16_t& high) const
{
    // The cruise envelope is stored first, so the early returns below leave the caller with valid
    // limits when there is no weapon table or no fitting weapon.
    GetAltitudeEnvelope(PlantSetting::CRUISE, low, high);
    const AnnexTable<WeaponAnnex>* table = Annex::Tables().Weapons();
    if (table == nullptr)
        return;
    const WeaponAnnex* best = nullptr;
    for (const Mount* mount = mounts.First(); mount != nullptr; mount = mount->GetNext()) {
        for (const WeaponRec* rec = mount->weapons.First(); rec != nullptr; rec = rec->GetNext()) {
            if (rec->shotsLeft == 0)
                continue;
            const WeaponAnnex* const weapon = table->Find(rec->weaponID);
            if (weapon == nullptr || weapon->GetWeaponKind() == KIND_WITHOUT_RELEASE_ALTITUDES
                || (weapon->GetTargetMask() & mask) == 0)
                continue;
            // The comparison is strict, so of weapons with equal range the first one met in mount
            // order is kept.
            if (best == nullptr || weapon->maxRange > best->maxRange)
                best = weapon;
        }
    }
    if (best == nullptr)
        return;
    // The weapon can only narrow the envelope. Cruise limits of 100 to 12000 and launch limits of
    // 500 to 8000 give 500 to 8000. Where the two do not overlap, low comes out above high.
    low = std::max(low, best->minLaunchAltitude);
    high = std::min(high, best->maxLaunchAltitude);
}

void Unit::TryMoveTo(const LatLonPoint& point)
{
    // The leg is checked from the present position, so this must precede SetPosition. A refused
    // leg leaves the unit and her path as they were.
    if (!Nav2Game::LegValidForUnit(GetID(), GetPosition(), point))
        return;
    SetPosition(point);
    UpdateXY();
    if (GetPath() != nullptr)
        Game2UI::SetUnitPath(GetID(), GetPath());
}

// The flag is worked out afresh from the event queue, so it goes out by itself once no flooding
// event is queued for the unit. It must be called again after such an event is added or removed.
void Unit::UpdateAction7Flag()
{
    ClearFlags(UnitFlag::FLOODING);
    // A null event starts the search, and each later call goes on from the event found before.
    for (Event* event = gam2arena::FindUnitEvent(GetID(), nullptr, EventCode::MULTI_ACTION); event != nullptr;
         event = gam2arena::FindUnitEvent(GetID(), event, EventCode::MULTI_ACTION)) {
        if (GetMultiAction(*event) == FLOODING_ACTION) {
            SetFlags(UnitFlag::FLOODING);
            return;
        }
    }
}

// Clears first and sets again at the first damaged or destroyed sensor, so a repair of the last
// one puts the flag out at the next call.
void Unit::UpdateSensorDamageFlag()
{
    ClearFlags(UnitFlag::SENSOR_DAMAGE);
    for (const Sensor* sensor = sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
        if (IsDamagedState(sensor->GetState())) {
            SetFlags(UnitFlag::SENSOR_DAMAGE);
            return;
        }
    }
}

// Works as UpdateSensorDamageFlag does, over the mounts alone: a damaged magazine does not raise
// the flag.
void Unit::UpdateMountDamageFlag()
{
    ClearFlags(UnitFlag::MOUNT_DAMAGE);
    for (const Mount* mount = mounts.First(); mount != nullptr; mount = mount->GetNext()) {
        if (IsDamagedState(mount->GetState())) {
            SetFlags(UnitFlag::MOUNT_DAMAGE);
            return;
        }
    }
}

// Adds one new entry for each weapon record on the mounts, after whatever the list already holds.
// Records with no shots left are listed too; magazines are not, and CollectWeaponEntries covers
// those.
void Unit::ListWeapons(Chain<WeaponListEntry>& list) const
{
    for (const Mount* mount = mounts.First(); mount != nullptr; mount = mount->GetNext()) {
        for (const WeaponRec* rec = mount->weapons.First(); rec != nullptr; rec = rec->GetNext()) {
            auto* const entry = new WeaponListEntry;
            entry->unitID = GetID();
            entry->mountKey = mount->GetKey();
            entry->weaponID = rec->weaponID;
            entry->rounds = rec->shotsLeft;
            entry->fifthValue = rec->thirdValue;
            list.Append(entry);
        }
    }
}

void Unit::CollectWeaponEntries(StockChain& chain, bool /*own*/)
{
    for (const Mount* magazine = magazines.First(); magazine != nullptr; magazine = magazine->GetNext()) {
        for (const WeaponRec* rec = magazine->weapons.First(); rec != nullptr; rec = rec->GetNext())
            chain.Append(new StockEntry(GetID(), magazine->GetKey(), rec->weaponID, rec->shotsLeft, rec->secondValue));
    }
}

// The status record takes the text into its damage report: the text is cut
// at size - 1 characters, never past out's end.
void Unit::GetConditionText(char* out, int32_t size) const
{
    // With a size of 0 there is no byte even for the closing zero, so the buffer is left
    // untouched.
    if (out == nullptr || size <= 0)
        return;
    out[0] = '\0';
    int32_t used = 0;
    bool first = true;
    for (const ConditionText& condition : CONDITIONS) {
        if (!TestFlags(condition.bits))
            continue;
        // The separator goes before each condition but the first, so two conditions read as text,
        // separator, text with none trailing.
        if (!first)
            AppendText(out, size, used, CONDITION_SEPARATOR_TEXT);
        AppendText(out, size, used, condition.text);
        first = false;
    }
}

void Unit::GetWeaponsListText(char* out, int32_t size) const
{
    if (out == nullptr || size <= 0)
        return;
    out[0] = '\0';
    // The line size is passed on in 16 bits. Without the limit a size of 65536 would be cut to 0.
    const uint16_t lineSize = static_cast<uint16_t>(std::min<int32_t>(size, 0xFFFF));
    std::string lines;
    std::string scratch(lineSize, '\0');
    // The scratch buffer is reused at full length for every mount, so its text is appended through
    // c_str, which stops at the first zero. Appending the string itself would bring in the unused
    // bytes and the remains of longer lines.
    const auto appendStatus = [&](const Mount& mount) {
        GetMountStatusText(mount, scratch.data(), lineSize);
        lines += scratch.c_str();
    };
    for (const Mount* mount = mounts.First(); mount != nullptr; mount = mount->GetNext())
        appendStatus(*mount);
    // The heading appears only when there is a magazine to list. The line break after it is added
    // even if the heading text cannot be had.
    if (magazines.First() != nullptr) {
        if (const char* heading = TheResourceLoader != nullptr ? TheResourceLoader->Get(MAGAZINES_TEXT) : nullptr) {
            lines += heading;
            TheResourceLoader->Free(MAGAZINES_TEXT);
        }
        lines += '\n';
        for (const Mount* magazine = magazines.First(); magazine != nullptr; magazine = magazine->GetNext())
            appendStatus(*magazine);
    }
    const size_t length = std::min(lines.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, lines.data(), length);
    out[length] = '\0';
}

// Each bound belongs to the higher level: 24 percent answers 0, 25 answers 1, 74 answers 2, 75
// answers 3 and 90 answers 4.
int32_t Unit::GetDamageLevel() const
{
    const uint8_t percent = static_cast<uint8_t>(GetDamagePercent());
    if (percent >= 90)
        return 4;
    if (percent >= 75)
        return 3;
    if (percent >= 50)
        return 2;
    if (percent >= 25)
        return 1;
    return 0;
}

uint16_t Unit::GetSonarRingSpacing() const
{
    return unit_detection::RingSpacing();
}

// The largest ring count among the passive sonars, whatever their state, so one that is off or
// damaged still counts. A unit without passive sonar answers 0.
uint16_t Unit::GetSonarRingCount() const
{
    uint16_t largest = 0;
    for (const Sensor* sensor = sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
        if (sensor->GetSensorType() == Sensor::TYPE_PASSIVE_SONAR)
            largest = std::max(largest, sensor->GetRingCount());
    }
    return largest;
}

// Both lists are keyed by the target's id, so a queued attack option or a weapon in flight is
// enough.
bool Unit::IsTargeted(uint16_t unitID) const
{
    return targetingRecords.Find(unitID) != nullptr || weaponTallies.Find(unitID) != nullptr;
}

// This relies on empty entries never being left behind: RemoveTargetingRecord and
// RemoveWeaponInFlight delete a set or tally with its last member, or the answer would stay true.
bool Unit::HasContacts() const
{
    return targetingRecords.First() != nullptr || weaponTallies.First() != nullptr;
}

void Unit::GetSensorListText(char* out, int32_t size) const
{
    if (out == nullptr || size <= 0)
        return;
    std::ostringstream text;
    for (const Sensor* sensor = sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
        // The width holds for the next item only, so it is set again for each name. Shorter names
        // are padded to 32 columns, longer ones are not cut, and a missing name leaves 32 blanks
        // before the state.
        text << std::left << std::setw(SENSOR_NAME_COLUMNS) << SensorRecordName(sensor->GetSensorID());
        const int32_t number = SensorStateText(sensor->GetState());
        if (const char* state = TheResourceLoader != nullptr ? TheResourceLoader->Get(number) : nullptr) {
            text << state;
            TheResourceLoader->Free(number);
        }
        text << '\n';
    }
    const std::string lines = text.str();
    const size_t length = std::min(lines.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, lines.data(), length);
    out[length] = '\0';
}

// Adds this unit's queued options and weapons in flight against the contact into one threat. 2
// options weighing 30 and 1 weapon of damage 20 add a count of 3 and a damage of 50. Mind the
// argument order: both sums below give damage first, while AddThreat takes the count first.
void Unit::AddRecordCounts(Contact& contact) const
{
    const uint16_t key = contact.GetKey();
    uint32_t count = 0;
    uint32_t damage = 0;
    if (const AttackOptionSet* const set = targetingRecords.Find(key)) {
        int32_t weighted = 0;
        int32_t options = 0;
        set->SumAttackOptions(weighted, options);
        count += static_cast<uint32_t>(options);
        damage += static_cast<uint32_t>(weighted);
    }
    if (const TargetTally* const tally = weaponTallies.Find(key)) {
        uint32_t tallyDamage = 0;
        uint32_t tallyCount = 0;
        tally->GetTotals(tallyDamage, tallyCount);
        count += tallyCount;
        damage += tallyDamage;
    }
    contact.AddThreat(static_cast<uint16_t>(count), static_cast<uint16_t>(damage));
}

// The record itself is linked in, not a copy, so the caller must not delete it or keep it in
// another chain. It goes to the end of its target's set, which lets ResolveFireOrders put kept
// options back in their order.
void Unit::AddTargetingRecord(TimedRecord* record)
{
    if (record == nullptr)
        return;
    AttackOptionSet* set = targetingRecords.Find(record->idD);
    if (set == nullptr) {
        set = new AttackOptionSet(record->idD);
        AllocationCheck(set);
        targetingRecords.Insert(set);
    }
    set->Options().Append(record);
}

// Only unlinks the record; deleting it is left to the caller, as DropAssignmentCopy does. Its idD
// must still be the one it was added under, or its set is not found.
void Unit::RemoveTargetingRecord(TimedRecord* record)
{
    if (record == nullptr)
        return;
    AttackOptionSet* const set = targetingRecords.Find(record->idD);
    if (set == nullptr)
        return;
    bool held = false;
    // The search is by address, so a record with equal fields that is not in this set is left
    // alone and never unlinked from a chain it does not belong to.
    for (const TimedRecord* r = set->Options().First(); r != nullptr && !held; r = r->GetNext())
        held = r == record;
    if (!held)
        return;
    set->Options().Remove(record);
    // The set goes with its last record, so a pointer to it or a walk through its options must not
    // be used after this call.
    if (set->Options().First() == nullptr) {
        targetingRecords.Remove(set);
        delete set;
    }
}

void Unit::AddWeaponInFlight(const Unit& weapon, uint16_t targetID)
{
    TargetTally* tally = weaponTallies.Find(targetID);
    if (tally == nullptr) {
        tally = new TargetTally(targetID);
        AllocationCheck(tally);
        weaponTallies.Insert(tally);
    }
    tally->AddWeapon(weapon);
    // The side evaluates the target after the tally has changed, so whatever it reads there
    // already counts this weapon. A unit in no side record has nobody to tell.
    if (SideContacts* const side = gam2arena::FindSide(sideEntryID))
        side->EvaluateContact(targetID);
}

void Unit::RemoveWeaponInFlight(const Unit& weapon, uint16_t targetID)
{
    TargetTally* const tally = weaponTallies.Find(targetID);
    if (tally == nullptr)
        return;
    tally->RemoveWeapon(weapon);
    // An emptied tally is unlinked before it is deleted, and both come before the side's
    // evaluation, which then meets no tally for a target with no weapon left on its way.
    if (tally->IsEmpty()) {
        weaponTallies.Remove(tally);
        delete tally;
    }
    if (SideContacts* const side = gam2arena::FindSide(sideEntryID))
        side->EvaluateContact(targetID);
}
