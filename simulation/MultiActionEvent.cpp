// MultiActionEvent.cpp: the damage actions, their repair draws, the report
// lines and the makers' install.
#include "simulation/MultiActionEvent.h"

#include <algorithm>
#include <string>
#include <vector>

#include "annex/AnnexEntry.h"
#include "annex/DBEnum.h"
#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/CombatReport.h"
#include "engagement/WeaponRun.h"
#include "units/Mount.h"
#include "units/PlaneRec.h"
#include "units/Facility.h"
#include "units/Sensor.h"
#include "units/Ship.h"
#include "units/Submarine.h"
#include "units/UnitEvents.h"
#include "units/Vessel.h"
#include "world/game2ui.h"

namespace {

// Plays out damage to a unit as a small state machine: HandleEvent finds the unit, and Act runs
// the handler of the current action. A handler may rewrite action, a, b, stage and due time and
// answer true, which keeps the event for another run, or answer false to end it. Typically the
// first stage does the harm and draws a repair delay, then the same event waits in REPAIR_STAGE to
// undo it. Fires and aircraft losses that a hit sets off are posted as events of their own. What a
// and b mean depends on the action: part keys, counts, fire levels or water still to pump.
constexpr uint32_t REPAIR_DELAYS[] = {3600, 43200, 86400, 172800};

// Status flags the actions set on the unit.
constexpr uint32_t BREAKDOWN_REPAIRING = 0x4;
constexpr uint32_t UNIT_DESTROYED = 0x40;   // the status flag of a destroyed unit
constexpr uint32_t MAJOR_BREAKDOWN_FLAG = 0x8;
constexpr uint32_t MINOR_BREAKDOWN_FLAG = 0x10;
constexpr uint32_t ON_FIRE = 0x20;
constexpr uint32_t AIRFIELD_DAMAGED = 0x200000;
constexpr uint32_t SENSOR_DAMAGED = 0x400000;
constexpr uint32_t FLOODING_FLAG = 0x800000;
constexpr uint32_t MOUNT_DAMAGED = 0x1000000;

// Damage kinds and the blast that sinks or wrecks a unit.
constexpr int32_t KILL_POINTS = 0xEFFF;
constexpr uint32_t KILL_KIND = 0x10;
constexpr uint32_t FLOODING_KIND = 0x100;
constexpr uint32_t FIRE_KIND = 0x200;

// Bits of GetHullBits. HULL_HOLDS takes a ship past the flooding test in LossCheck;
// HULL_FEEDS_FIRE doubles the damage of a fire that keeps burning.
constexpr uint32_t HULL_HOLDS = 0x1;
constexpr uint32_t HULL_FEEDS_FIRE = 0x4;

// Fire levels.
constexpr uint16_t OUT = 0, SMOULDERING = 5, BURNING = 20, RAGING = 35;

int32_t Text(int32_t entry)
{
    // The OR joins file and entry into one resource number, which works only while the entry
    // shares no bits with REPORT_FILE.
    return MultiActionEvent::REPORT_FILE | entry;
}

bool IsShip(const Unit& unit)
{
    return unit.GetTypeLetter() == Ship::TYPE_LETTER;
}

bool HoldsAirFacilities(const Unit& unit)
{
    return IsShip(unit) || unit.GetTypeLetter() == Facility::TYPE_LETTER;
}

// A ship whose class code is not 3 exposes every air facility and the
// aircraft aboard to a hit; any other unit only its catapults and elevators.
constexpr uint32_t SHELTERED_CLASS = 3;
constexpr uint32_t CATAPULT = 6, ELEVATOR = 7;

bool ExposesAirFacilities(const Unit& unit)
{
    // The type letter must be tested first, as the cast to Ship relies on it.
    return IsShip(unit) && static_cast<const Ship&>(unit).classCode != SHELTERED_CLASS;
}

// The first air facility of the list whose type lies in [low, high].
AnnexEntry* FirstOfTypes(AnnexEntryList& facilities, uint32_t low, uint32_t high)
{
    for (AnnexEntry* e = facilities.First(); e != nullptr; e = e->GetNext())
        if (e->typeCode >= low && e->typeCode <= high)
            return e;
    return nullptr;
}

template <class List>
size_t CountOf(const List& list)
{
    size_t n = 0;
    for (auto* e = list.First(); e != nullptr; e = e->GetNext())
        ++n;
    return n;
}

bool IsVessel(const Unit& unit)
{
    return IsShip(unit) || unit.GetTypeLetter() == Submarine::TYPE_LETTER;
}

int16_t Depth(const Unit& unit)
{
    // Depths are negative altitudes, so a deeper unit gives a smaller number. The qualified call
    // takes PositionObject's own altitude even if a derived class overrides it.
    return unit.PositionObject::GetAltitude();
}

// Damage, and the unit's answer to a non-zero result. Answers the result.
int32_t Damage(Unit& unit, int32_t points, uint32_t kind)
{
    const int32_t result = unit.ApplyDamage(points, kind, 0);
    if (result != 0)
        unit.HandleDamageResult(result);
    return result;
}

// The level a fire moves to on a draw of Random(10): below 5 one step down,
// 9 one step up, otherwise where it is. `top` is the highest level; a rise
// from it answers OUT (the blast).
uint16_t NextLevel(uint16_t level, uint16_t draw, bool twoLevels)
{
    // Draws 0 to 4 lower the fire and 5 to 8 leave it. A raging fire thus needs three low draws to
    // go out, by way of 20 and 5.
    if (draw < 5) {
        switch (level) {
        case RAGING: return BURNING;
        case BURNING: return SMOULDERING;
        default: return OUT;
        }
    }
    if (draw == 9) {
        switch (level) {
        case SMOULDERING: return BURNING;
        // With twoLevels a fire stays at BURNING instead of rising, so SmallFire never reaches the
        // level from which a blast comes.
        case BURNING: return twoLevels ? BURNING : RAGING;
        // OUT stands both for a fire gone out and for a blast, so a caller must look at the old
        // level and the draw to tell them apart.
        default: return OUT;   // a raging fire's rise is the blast
        }
    }
    return level;
}

uint16_t StartLevel()
{
    const uint16_t draw = gam2arena::Random(10);
    // Draws 0 to 2 give SMOULDERING, 3 to 7 BURNING, 8 and 9 RAGING. OUT is never answered, so a
    // fire that starts here has at least one turn.
    return draw < 3 ? SMOULDERING : (draw < 8 ? BURNING : RAGING);
}

Mount* FindMount(Unit& unit, uint16_t key)
{
    // Key 0 means that no mount was named.
    return key != 0 ? unit.mounts.Find(key) : nullptr;
}

// A struck part is destroyed whatever state it is in. The parts' own state
// orders leave a damaged part damaged until its repair, so a part struck
// again while under repair would stay damaged, and the repair still queued
// for it would bring it back.
void Destroy(Mount& mount)
{
    mount.state = Mount::STATE_DESTROYED;
}

}  // namespace

MultiActionEvent::MultiActionEvent(uint32_t code, uint16_t unit) : action(code), unitID(unit) {}

// Tries the delays from short to long with a new draw for each, and the first success gives the
// delay. With rating 60, draws of 75 and then 40 fail at one hour and succeed at twelve, giving
// 43200. With reverse the draw must lie above the rating, so 75 would have given one hour at once,
// and a high rating makes repair less likely. longOnly leaves out the one-hour try. A draw equal
// to the rating fails either way.
uint32_t MultiActionEvent::RepairDelay(uint8_t rating, bool reverse, bool longOnly)
{
    for (size_t i = longOnly ? 1 : 0; i < std::size(REPAIR_DELAYS); ++i) {
        const uint16_t draw = gam2arena::Random(100);
        if (reverse ? rating < draw : draw < rating)
            return REPAIR_DELAYS[i];
    }
    // Zero means that no repair was drawn, not an instant one. Callers must test for it before
    // they queue a repair.
    return 0;
}

namespace {
// The place of the highest set bit, counted from 1: 0 gives 0, 1 gives 1, 5 gives 3.
uint32_t BitLength(uint32_t value)
{
    uint32_t bits = 0;
    for (; value != 0; value >>= 1)
        ++bits;
    return bits;
}
}  // namespace

// Spends the damage first on halving the kind, then on the size. Damage 3 on kind 16 and size 6
// starts with n at 3: a step costs 6 / 3 = 2, leaving damage 1 and kind 8. The next step would
// cost 3, which is too much, so the last point comes off the size and the answer is size 5, class
// 8.
MultiActionEvent::FacilityValue MultiActionEvent::FlightFacilityValue(uint32_t damage, uint32_t kind, uint8_t size)
{
    uint32_t d = damage;
    uint32_t v = kind;
    uint32_t z = size;
    // v / 4 keeps n bits while v is above 4, so n never reaches 0 here.
    uint32_t n = BitLength(v / 4);
    // The price z / n rises as n falls, so each further halving takes more damage than the last or
    // as much. With size 0 the steps cost nothing, and it is the falling v that ends the loop.
    while (v > 4 && n != 0 && z / n < d) {
        d -= z / n;
        v >>= 1;
        --n;
    }
    // From kind 4 down a halving costs the whole size. Damage 20 on kind 16 and size 6 comes here
    // with 15 left and kind 4, pays 6 twice to reach kind 1, and takes the last 3 off the size.
    while (z < d && v > 1) {
        d -= z;
        v >>= 1;
    }
    const uint32_t both = std::min(d, z);
    z -= both;
    return {static_cast<uint8_t>(z), v};
}

// Halves the kind once for each bit in damage / divisor, so every further halving needs about
// twice the damage. Kind 32 with size 6 has divisor 2: damage 1 gives 0 and leaves 32, damage 2
// gives 16, and damage 5 gives 2, two bits, and so 8.
uint32_t MultiActionEvent::AirfieldValue(uint32_t damage, uint32_t kind, uint8_t size)
{
    uint32_t divisor = 1;
    switch (kind) {
    case 1:
    case 8:
    case 16: divisor = size / 2u; break;
    case 2:
    case 32: divisor = size / 3u; break;
    case 4:
    case 64: divisor = size / 4u; break;
    case 128: divisor = size / 8u; break;
    default: break;
    }
    // A size smaller than the fraction gives 0, and the division below would then divide by zero.
    divisor = std::max<uint32_t>(divisor, 1);
    const uint32_t shift = BitLength(damage / divisor);
    // A shift by the full 32 bits is undefined in C++, so that case is answered with 0 directly.
    const uint32_t current = shift >= 32 ? 0 : kind >> shift;
    // The answer is never below 4, even for an undamaged entry of kind 1 or 2.
    return std::max<uint32_t>(current, 4);
}

// Removes the unit's queued events of one stage; a 0 for first, second or code matches any value.
// The handlers here ask for REPAIR_STAGE before they set their own stage, so the event that is
// running does not match itself. Keep that order when changing them.
void MultiActionEvent::CancelMatching(uint16_t unit, uint16_t first, uint16_t second, uint32_t code, uint8_t inStage)
{
    ArenaAccess* arena = gam2arena::GetArenaAccess();
    if (arena == nullptr)
        return;
    // The search resumes after the last event left in the queue, since a deleted one can no longer
    // serve as the starting point.
    Event* kept = nullptr;
    for (Event* event = gam2arena::FindEvent(nullptr, EventCode::MULTI_ACTION); event != nullptr;
         event = gam2arena::FindEvent(kept, EventCode::MULTI_ACTION)) {
        const auto* other = static_cast<const MultiActionEvent*>(event);
        const bool matches = other->unitID == unit && other->stage == inStage && (code == 0 || other->action == code)
                             && (first == 0 || other->a == first) && (second == 0 || other->b == second);
        if (matches) {
            // The event must leave the queue before it is deleted, or the queue would keep a
            // dangling pointer.
            arena->Queue().Remove(event);
            delete event;
        } else {
            kept = event;
        }
    }
}

void MultiActionEvent::Report(const Unit* unit, int32_t resource)
{
    // Damage is told only for units that the player has as a contact. The handlers rely on this
    // test and report without asking first.
    if (unit == nullptr || !game2ui::IsContactOfPlayer(unit->GetID()))
        return;
    std::string line = unit->GetName().Text();
    line += "  ";
    line += ResourceString(REPORT_HEAD);
    line += ResourceString(resource);
    if (line.size() > REPORT_WIDTH)
        line.resize(REPORT_WIDTH);
    PostToMessageLog(line.c_str());
}

void MultiActionEvent::DueIn(uint32_t seconds)
{
    // Counts from the present game time, not from the old due time, so a late event does not catch
    // up on missed turns.
    SetTime(GameTime(gam2arena::GetGameTime() + seconds));
}

bool MultiActionEvent::HandleEvent()
{
    Unit* unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr)
        return false;
    // A unit the stage destroys is told to the player as a weapon's kill is.
    // The line is made first: the destruction takes the unit out of every
    // side's contacts, by which the line names it.
    const bool intact = !unit->TestFlags(UNIT_DESTROYED);
    // A unit already destroyed before the stage gets no line, so its end is not told twice when
    // fires or repairs still run on it.
    const std::string killLine = intact ? CombatReport::KillLine(*unit) : std::string();
    const bool again = Act(*unit);
    if (intact && unit->TestFlags(UNIT_DESTROYED))
        CombatReport::PostKillLine(killLine);
    return again;
}

bool MultiActionEvent::Act(Unit& unit)
{
    // A handler that changes action and answers true is followed by another handler on the next
    // run. A struck part can go from STRUCK_PART to MOUNT_HIT and then wait as MOUNT_HIT in
    // REPAIR_STAGE. An action without a case ends the event.
    switch (action) {
    case STRUCK_PART: return StruckPart(unit);
    case AIR_FACILITY_HIT: return AirFacilityHit(unit);
    case AIRCRAFT_HIT: return AircraftHit(unit);
    case FLIGHT_FACILITY_HIT: return FlightFacilityHit(unit);
    case HANGAR_FACILITY_HIT: return HangarFacilityHit(unit);
    case MOUNT_HIT: return MountHit(unit);
    case SENSOR_HIT: return SensorHit(unit);
    case FLOODING: return Flooding(unit);
    case FIRE: return Fire(unit);
    case SMALL_FIRE: return SmallFire(unit);
    case FIRE_CHANCE: return FireChance();
    case MOUNT_FIRE: return MountFire(unit);
    case PROPULSION_HIT: return PropulsionHit(unit);
    case AIRFIELD_DAMAGE: return AirfieldDamage(unit);
    case MAJOR_BREAKDOWN: return MajorBreakdown(unit);
    case MINOR_BREAKDOWN: return MinorBreakdown(unit);
    case LOSS_CHECK:
    case LOSS_CHECK_2: return LossCheck(unit);
    default: return false;
    }
}

// The struck part: r = Random(count) walks the working mounts, then the air
// facilities, then the aircraft records. A mount or air facility must pass
// the chance check of its chance value (a mount's code, a facility's third
// code) with b as the value and a as the category.
bool MultiActionEvent::StruckPart(Unit& unit)
{
    unit.RefreshWeaponReach();
    std::vector<Mount*> working;
    for (Mount* m = unit.mounts.First(); m != nullptr; m = m->GetNext())
        if (m->GetState() != Mount::STATE_DESTROYED)
            working.push_back(m);
    AnnexEntryList* facilities = HoldsAirFacilities(unit) ? unit.GetAirFacilityList() : nullptr;
    PlaneRecList* aircraft = HoldsAirFacilities(unit) ? unit.GetPlaneRecList() : nullptr;
    const size_t facilityCount = facilities != nullptr ? CountOf(*facilities) : 0;
    const size_t aircraftCount = aircraft != nullptr ? CountOf(*aircraft) : 0;
    // One draw covers the three groups laid end to end. With 3 mounts, 2 facilities and 4 aircraft
    // records, a draw of 4 is the second facility and a draw of 7 the third record. Aircraft count
    // by record, not by plane.
    const size_t count = working.size() + facilityCount + aircraftCount;
    // With no part left to strike, the hit turns into a fire on the unit itself.
    if (count == 0) {
        action = FIRE;
        Report(&unit, Text(0x1D6));
        return true;
    }
    size_t r = gam2arena::Random(static_cast<uint16_t>(std::min<size_t>(count, UINT16_MAX)));
    if (r < working.size()) {
        Mount* mount = working[r];
        if (DBEnum::Chance_Check(b, a, mount->GetMountCode())) {
            action = MOUNT_HIT;
            // Until here a held the category for the chance check; from now on it is the key of
            // the part. The check must therefore come before this line.
            a = mount->GetKey();
            return true;
        }
        action = 0;
        return false;
    }
    r -= working.size();
    if (r < facilityCount) {
        AnnexEntry* facility = facilities->First();
        for (; r != 0; --r)
            facility = facility->GetNext();
        // Sheltered facilities are still part of the draw, so a strike that lands on one is spent
        // without effect instead of moving to another part.
        const bool exposed = ExposesAirFacilities(unit) || facility->typeCode == CATAPULT
                             || facility->typeCode == ELEVATOR;
        if (exposed && DBEnum::Chance_Check(b, a, facility->GetThirdCode())) {
            action = AIR_FACILITY_HIT;
            a = facility->GetKey();
            return true;
        }
        action = 0;
        return false;
    }
    r -= facilityCount;
    if (ExposesAirFacilities(unit) && r < aircraftCount) {
        PlaneRec* record = aircraft->First();
        for (; r != 0; --r)
            record = record->GetNext();
        // b stays as it is and now counts the aircraft hit; AircraftHit cuts it to what the record
        // holds.
        action = AIRCRAFT_HIT;
        a = record->GetKey();
        return true;
    }
    action = 0;
    return false;
}

void MultiActionEvent::AircraftLosses(Unit& unit, uint16_t facilityKey, int32_t step, int32_t base) const
{
    PlaneRecList* aircraft = unit.GetPlaneRecList();
    if (aircraft == nullptr)
        return;
    // One draw sets the percentage for the whole facility, and each aircraft is then tried against
    // it. Step 2 with base 0 gives 2 to 20 percent, and step 5 with base 25 gives 30 to 75. A draw
    // of 4 with step 2 means 10 percent.
    const int32_t chance = step * (gam2arena::Random(10) + 1) + base;
    for (PlaneRec* record = aircraft->First(); record != nullptr; record = record->GetNext()) {
        if (record->GetFacilityKey() != facilityKey)
            continue;
        uint16_t lost = 0;
        for (uint8_t i = 0; i < record->count; ++i)
            if (gam2arena::Random(100) < chance)
                ++lost;
        if (lost != 0) {
            // The losses are posted, not carried out here, because AircraftHit may empty and
            // delete a record while this loop is still walking the list.
            auto* hit = new MultiActionEvent(AIRCRAFT_HIT, unitID);
            hit->a = record->GetKey();
            hit->b = lost;
            gam2arena::PostEvent(hit);
        }
    }
}

bool MultiActionEvent::AirFacilityHit(Unit& unit)
{
    AnnexEntryList* facilities = HoldsAirFacilities(unit) ? unit.GetAirFacilityList() : nullptr;
    AnnexEntry* facility = facilities != nullptr ? facilities->Find(a) : nullptr;
    if (facility == nullptr)
        return false;
    if (stage == REPAIR_STAGE) {
        // A facility destroyed while its repair was queued stays destroyed.
        if (facility->state != AIR_STATE_DESTROYED) {
            Report(&unit, Text(0x1BC));
            facility->SetState(AIR_STATE_ACTIVE);
            unit.OnAction3();
        }
        return false;
    }
    // A repair left over from an earlier hit would otherwise mend the new damage before its own
    // delay is over.
    CancelMatching(unitID, a, 0, AIR_FACILITY_HIT, REPAIR_STAGE);
    const uint32_t delay = RepairDelay(unit.GetDamageControl());
    if (delay == 0) {
        facility->SetState(AIR_STATE_DESTROYED);
        Report(&unit, Text(0x1BE));
    } else {
        facility->SetState(AIR_STATE_DAMAGED);
        DueIn(delay);
        stage = REPAIR_STAGE;
        Report(&unit, Text(0x1BD));
    }
    unit.SetFlags(UnitFlag::AIR_OPS_DAMAGE);
    // The aircraft in the facility suffer whether or not the facility itself can be repaired.
    AircraftLosses(unit, a, 2, 0);
    return delay != 0;
}

// Each of the b aircraft hit is destroyed on an even draw, damaged
// otherwise; never more than the record holds. Burning fuel may start a
// fire on the holder. The record gives up the destroyed aircraft first,
// then the damaged ones are split off.
bool MultiActionEvent::AircraftHit(Unit& unit)
{
    PlaneRecList* aircraft = HoldsAirFacilities(unit) ? unit.GetPlaneRecList() : nullptr;
    PlaneRec* record = aircraft != nullptr ? aircraft->Find(a) : nullptr;
    if (record == nullptr)
        return false;
    // The cap also keeps the two counters below within the eight bits of the record's count.
    b = std::min<uint16_t>(b, record->count);
    uint8_t destroyed = 0;
    uint8_t damaged = 0;
    for (uint16_t i = 0; i < b; ++i) {
        if (gam2arena::Random(100) < 50)
            ++destroyed;
        else
            ++damaged;
        // Each aircraft gets its own fire draw: 0 to 6 no fire, 7 and 8 a smouldering one, 9 a
        // burning one. Several fires may come from one hit.
        const uint16_t draw = gam2arena::Random(10);
        if (draw >= 7) {
            auto* fire = new MultiActionEvent(SMALL_FIRE, unitID);
            fire->a = draw == 9 ? BURNING : SMOULDERING;
            gam2arena::PostEvent(fire);
        }
    }
    Report(&unit, Text(0x1DA));
    // The key is kept because the record may be gone after DestroyPlanes; it is looked up again
    // before the damaged planes are split off.
    const uint16_t key = record->GetKey();
    if (destroyed != 0)
        record->DestroyPlanes(destroyed);   // may delete an emptied record
    record = aircraft->Find(key);
    if (record != nullptr && damaged != 0)
        record->DamagePlanes(damaged);
    return false;
}

bool MultiActionEvent::FlightFacilityHit(Unit& unit)
{
    AnnexEntryList* facilities = IsShip(unit) ? unit.GetAirFacilityList() : nullptr;
    if (facilities == nullptr)
        return false;
    AnnexEntry* facility = a != 0 ? facilities->Find(a) : nullptr;
    if (stage == REPAIR_STAGE) {
        if (facility == nullptr)
            return false;
        // long3 counts the hits not yet repaired. Queued repairs are not cancelled in this
        // handler, so each hit that drew a delay later takes back its own count.
        if (facility->long3 > 0)
            --facility->long3;
        facility->SetState(AIR_STATE_ACTIVE);
        unit.OnAction16();
        Report(&unit, Text(0x1D0));
        return false;
    }
    // Without a usable key the hit goes to the first facility of types 1 to 4, and its key is kept
    // in a for the repair stage.
    if (facility == nullptr)
        facility = FirstOfTypes(*facilities, 1, 4);
    if (facility == nullptr)
        return false;
    a = facility->GetKey();
    // With the one-hour try left out, the shortest repair is twelve hours.
    const uint32_t delay = RepairDelay(unit.GetDamageControl(), false, true);
    ++facility->long3;
    unit.SetFlags(UnitFlag::FLIGHT_DECK_HIT);
    if (delay == 0) {
        Report(&unit, Text(0x1D2));
    } else {
        Report(&unit, Text(0x1D1));
        stage = REPAIR_STAGE;
        DueIn(delay);
    }
    AircraftLosses(unit, a, 2, 0);
    // The value must be worked out after long3 has been raised, so that this hit counts. A first
    // hit on kind 16 and size 6 takes one from the size, giving byte1 5 and long2 16.
    const FacilityValue value = FlightFacilityValue(facility->long3, facility->long1, facility->byte1);
    facility->byte1 = value.size;
    facility->long2 = value.current;
    return delay != 0;
}

bool MultiActionEvent::HangarFacilityHit(Unit& unit)
{
    AnnexEntryList* facilities = IsShip(unit) ? unit.GetAirFacilityList() : nullptr;
    if (facilities == nullptr)
        return false;
    if (stage == REPAIR_STAGE) {
        Report(&unit, Text(0x1D3));
        unit.OnAction17();
        return false;
    }
    AnnexEntry* facility = a != 0 ? facilities->Find(a) : nullptr;
    if (facility == nullptr)
        facility = FirstOfTypes(*facilities, 5, 5);
    if (facility == nullptr)
        return false;
    a = facility->GetKey();
    Report(&unit, Text(0x1D5));
    unit.SetFlags(UnitFlag::HANGAR_HIT);
    // Losses are heavier than in the other facilities, 30 to 75 percent for each aircraft. The hit
    // queues no repair and so ends the event.
    AircraftLosses(unit, a, 5, 25);
    return false;
}

bool MultiActionEvent::MountHit(Unit& unit)
{
    Mount* mount = FindMount(unit, a);
    if (mount == nullptr)
        return false;
    if (stage == REPAIR_STAGE) {
        // A later hit may have destroyed the mount while the repair waited; it then stays
        // destroyed and nothing is reported.
        if (mount->GetState() != Mount::STATE_DESTROYED) {
            Report(&unit, Text(0x1E5));
            mount->SetState(Mount::ORDER_REPAIR);
            unit.UpdateMountDamageFlag();
        }
        return false;
    }
    // The new hit draws its own delay, so an older repair of the same mount must not bring it back
    // early.
    CancelMatching(unitID, a, 0, MOUNT_HIT, REPAIR_STAGE);
    const uint32_t delay = RepairDelay(unit.GetDamageControl());
    if (delay == 0) {
        Destroy(*mount);
        Report(&unit, Text(0x1E7));
    } else {
        mount->SetState(static_cast<int32_t>(Mount::STATE_DAMAGED));
        DueIn(delay);
        stage = REPAIR_STAGE;
        Report(&unit, Text(0x1E6));
    }
    unit.SetFlags(MOUNT_DAMAGED);
    if (gam2arena::Random(10) == 0) {
        auto* fire = new MultiActionEvent(MOUNT_FIRE, unitID);
        // MountFire reads the mount's key from b, because a holds the level of the fire there.
        fire->b = a;
        gam2arena::PostEvent(fire);
        Report(&unit, Text(0x1E8));
    }
    return delay != 0;
}

bool MultiActionEvent::SensorHit(Unit& unit)
{
    Mount* carrier = FindMount(unit, b);
    Sensor* sensor = nullptr;
    if (stage == REPAIR_STAGE) {
        // a is the sensor's key and b the key of the mount that carries it, 0 for a sensor of the
        // unit itself. If that mount is gone nothing is repaired; the unit's own list is not tried
        // with a key meant for the mount's.
        sensor = b != 0 ? (carrier != nullptr ? carrier->sensors.Find(a) : nullptr) : unit.sensors.Find(a);
        if (sensor != nullptr && sensor->GetState() != Sensor::STATE_DESTROYED) {
            Report(&unit, Text(0x1DF));
            // A sensor struck twice has two repairs queued; the later one
            // finds it working, and the repair order would set a working
            // sensor to no mode at all.
            if (sensor->GetState() == Sensor::STATE_DAMAGED)
                sensor->SetState(Sensor::REQUEST_REPAIR);
            unit.UpdateSensorDamageFlag();
        }
        return false;
    }
    if (a != 0)
        sensor = b != 0 ? (carrier != nullptr ? carrier->sensors.Find(a) : nullptr) : unit.sensors.Find(a);
    uint16_t mountKey = sensor != nullptr ? b : 0;
    // A hit that names no sensor, or one that cannot be found, falls on a drawn one. Sensors of a
    // destroyed mount are left out, even those not destroyed themselves.
    if (sensor == nullptr) {
        // One drawn among the working sensors of the unit and its mounts.
        std::vector<std::pair<Sensor*, uint16_t>> candidates;
        for (Sensor* s = unit.sensors.First(); s != nullptr; s = s->GetNext())
            if (s->GetState() != Sensor::STATE_DESTROYED)
                candidates.emplace_back(s, 0);
        for (Mount* m = unit.mounts.First(); m != nullptr; m = m->GetNext()) {
            if (m->GetState() == Mount::STATE_DESTROYED)
                continue;
            for (Sensor* s = m->sensors.First(); s != nullptr; s = s->GetNext())
                if (s->GetState() != Sensor::STATE_DESTROYED)
                    candidates.emplace_back(s, m->GetKey());
        }
        if (candidates.empty())
            return false;
        const auto& chosen = candidates[gam2arena::Random(static_cast<uint16_t>(candidates.size()))];
        sensor = chosen.first;
        mountKey = chosen.second;
    }
    unit.SetFlags(SENSOR_DAMAGED);
    const uint32_t delay = RepairDelay(unit.GetDamageControl());
    if (delay == 0) {
        sensor->Destroy();
        Report(&unit, Text(0x1E1));
        return false;
    }
    Report(&unit, Text(0x1E0));
    sensor->SetState(Sensor::STATE_DAMAGED);
    stage = REPAIR_STAGE;
    // The drawn sensor and its mount are written back so that the repair stage finds the same one.
    a = sensor->GetKey();
    b = mountKey;
    DueIn(delay);
    return true;
}

// damagePoints is what the hull has left, and a is the water that can be pumped out again. While
// the vessel is fast or deep, each turn costs hull points and adds half of them to a. Once it is
// slow and near the surface, the event changes to pumping for good and gives points back until a
// is used up. At most half of the loss from flooding thus returns, apart from what a held at the
// start.
bool MultiActionEvent::Flooding(Unit& unit)
{
    auto* vessel = dynamic_cast<Vessel*>(&unit);
    if (vessel == nullptr || !IsVessel(unit) || vessel->damagePoints <= 0)
        return false;
    // A fortieth of the full hull, rounded up: 400 points give 10, 100 give 3. This is the damage
    // of one turn in shallow water.
    const int32_t k = (int32_t{vessel->maxDamagePoints} + 39) / 40;
    if (stage == REPAIR_STAGE) {
        // At least one point a minute, so that a small hull is pumped dry
        // too rather than being looked at again for ever.
        const int32_t p = std::max(k / 5, 1);
        auto pump = [&](int32_t points) {
            vessel->damagePoints = static_cast<int16_t>(
                std::min<int32_t>(int32_t{vessel->damagePoints} + points, vessel->maxDamagePoints));
        };
        // With a at 5 and p at 2 the turns give back 2, 2 and 1, and the last one ends the event.
        if (a > p) {
            pump(p);
            a = static_cast<uint16_t>(a - p);
            Report(&unit, Text(0x1CD));
            DueIn(FLOODING_SECONDS);
            return true;
        }
        pump(a);
        a = 0;
        Report(&unit, Text(0x1CC));
        unit.UpdateAction7Flag();
        return false;
    }
    const uint16_t speed = unit.GetPath() != nullptr ? unit.speed : 0;
    // A unit without a path counts as standing still. Both conditions must hold, so a submarine
    // that has stopped at depth goes on flooding.
    if (speed < 20 && Depth(unit) > -2) {
        stage = REPAIR_STAGE;
        DueIn(FLOODING_SECONDS);
        Report(&unit, Text(0x1CE));
        return true;
    }
    // Damage doubles below -10 and is fourfold below -30. With k at 10, a vessel at -40 loses 40
    // points and a grows by 20.
    int32_t points = k;
    if (Depth(unit) < -30)
        points = 4 * k;
    else if (Depth(unit) < -10)
        points = 2 * k;
    const int32_t result = unit.ApplyDamage(points, FLOODING_KIND, 0);
    a = static_cast<uint16_t>(std::min<int32_t>(a + points / 2, UINT16_MAX));
    DueIn(FLOODING_SECONDS);
    Report(&unit, Text(0x1CF));
    // A result of 0 means that the damage had no further consequence, so the flooding goes on.
    // Otherwise the unit answers the result and the event is over.
    if (result == 0) {
        unit.SetFlags(FLOODING_FLAG);
        return true;
    }
    unit.HandleDamageResult(result);
    return false;
}

void MultiActionEvent::Blast(Unit& unit) const
{
    // The two dice are thrown only when the kill damage has a result, and they replace that
    // result: draws of 2 and 4 hand over (2 + 4 + 2) * 10 = 80. The range is 20 to 120.
    if (unit.ApplyDamage(KILL_POINTS, KILL_KIND, 0) != 0) {
        const int32_t d1 = gam2arena::Random(6);
        const int32_t d2 = gam2arena::Random(6);
        unit.HandleDamageResult((d1 + d2 + 2) * 10);
    }
}

// a is the level now and b the level of the turn before. A fire without a level draws one first.
// Each turn does damage equal to the level, then one draw moves the level, and the event comes
// back after SPREAD_SECONDS until the level is OUT.
bool MultiActionEvent::Fire(Unit& unit)
{
    if (a == OUT)
        a = StartLevel();
    unit.SetFlags(ON_FIRE);
    int32_t points = a;
    // Both this turn and the last must have been at BURNING or above, so a fire that has just
    // flared up does single damage. Level 20 then does 40 points and level 35 does 70.
    if (a >= BURNING && b >= BURNING && IsShip(unit) && (unit.GetHullBits() & HULL_FEEDS_FIRE) != 0)
        points *= 2;
    Damage(unit, points, FIRE_KIND);
    const uint16_t draw = gam2arena::Random(10);
    // The old level is kept before the new one is drawn; the report below and the doubling in the
    // next turn read it from b.
    b = a;
    a = NextLevel(b, draw, false);
    if (draw < 5) {
        Report(&unit, Text(b == SMOULDERING ? 0x1C6 : (b == BURNING ? 0x1C7 : 0x1C8)));
    } else if (draw == 9) {
        // NextLevel has answered OUT for this rise, so the event ends after the blast.
        if (b == RAGING) {
            Report(&unit, Text(0x1CB));
            Blast(unit);
        } else {
            Report(&unit, Text(b == SMOULDERING ? 0x1C9 : 0x1CA));
        }
    }
    if (a == OUT)
        return false;
    DueIn(SPREAD_SECONDS);
    return true;
}

bool MultiActionEvent::SmallFire(Unit& unit)
{
    // Unlike Fire, no level is drawn here: whoever posts a small fire must set a, or it ends at
    // once.
    if (a == OUT)
        return false;
    int32_t points = a;
    // BURNING is the highest level a small fire rises to, so equality is enough here, and 40 is
    // twice that level.
    if (a == BURNING && b == BURNING && IsShip(unit) && (unit.GetHullBits() & HULL_FEEDS_FIRE) != 0)
        points = 40;
    Damage(unit, points, FIRE_KIND);
    const uint16_t draw = gam2arena::Random(10);
    b = a;
    a = NextLevel(b, draw, true);
    if (draw < 5)
        Report(&unit, Text(b == SMOULDERING ? 0x1D7 : 0x1D8));
    else if (draw == 9 && b == SMOULDERING)
        Report(&unit, Text(0x1D9));
    if (a == OUT)
        return false;
    DueIn(SPREAD_SECONDS);
    return true;
}

bool MultiActionEvent::FireChance()
{
    const uint16_t draw = gam2arena::Random(10);
    // Draws 0 to 2 pass without a fire, 3 to 5 start a smouldering one and 6 to 9 a burning one.
    if (draw < 3)
        return false;
    action = FIRE;
    a = draw < 6 ? SMOULDERING : BURNING;
    return true;   // due time unchanged: the fire starts at once
}

bool MultiActionEvent::MountFire(Unit& unit)
{
    if (a == OUT)
        a = StartLevel();
    const int32_t result = unit.ApplyDamage(a, FIRE_KIND, 0);
    if (result != 0) {
        // OUT is used here as a mark for a damage result, and the line for from turns it into
        // RAGING. StartLevel never gives OUT, so nothing else leaves it there.
        a = OUT;
        unit.HandleDamageResult(result);
    }
    // No reports here; a fire that has done its worst counts as raging.
    const uint16_t from = a == OUT ? RAGING : a;
    const uint16_t draw = gam2arena::Random(10);
    a = NextLevel(from, draw, false);
    if (from == RAGING && draw == 9)
        Blast(unit);
    // A mount fire that reaches or keeps RAGING destroys its mount and becomes a fire of the whole
    // unit. The mount must be looked up before b is overwritten, since b changes here from mount
    // key to previous fire level. BURNING there lets Fire double its damage from the first turn.
    if (a == RAGING) {
        if (Mount* mount = FindMount(unit, b))
            Destroy(*mount);
        b = BURNING;
        action = FIRE;
    }
    if (a == OUT)
        return false;
    DueIn(SPREAD_SECONDS);
    return true;
}

bool MultiActionEvent::PropulsionHit(Unit& unit)
{
    auto* vessel = dynamic_cast<Vessel*>(&unit);
    if (vessel == nullptr || !IsVessel(unit))
        return false;
    if (stage == REPAIR_STAGE) {
        Report(&unit, Text(0x1C2));
        vessel->ChangeSpeedLoss(false);
        return false;
    }
    const uint32_t delay = RepairDelay(unit.GetDamageControl());
    // Without a repair the event ends after this run, and the speed loss set below is not taken
    // back by it.
    if (delay == 0) {
        Report(&unit, Text(0x1C4));
    } else {
        DueIn(delay);
        stage = REPAIR_STAGE;
        Report(&unit, Text(0x1C3));
    }
    vessel->ChangeSpeedLoss(true);
    // The fire needs an event of its own, as this one must keep its action to wait for the repair.
    gam2arena::PostEvent(new MultiActionEvent(FIRE, unitID));
    Report(&unit, Text(0x1C5));
    return delay != 0;
}

// Air facility entries hold the figures the damage reads: byte1 the size
// in aircraft spaces, long1 the kind code (the aircraft size class served),
// long2 the class still served, long3 the count of damage done.
bool MultiActionEvent::AirfieldDamage(Unit& unit)
{
    AnnexEntryList* facilities = unit.GetAirFacilityList();
    if (facilities == nullptr)
        return false;
    AnnexEntry* entry = a != 0 ? facilities->Find(a) : nullptr;
    // long2 is worked out afresh from the kind, the size and the hit count, so repairs raise it
    // again. For kind 32 and size 6, going from 4 hits to 3 brings it from 8 back to 16.
    auto revalue = [](AnnexEntry& e) { e.long2 = AirfieldValue(e.long3, e.long1, e.byte1); };
    if (stage == REPAIR_STAGE) {
        if (entry == nullptr)
            return false;
        Report(&unit, Text(0x1DB));
        // Each hit queues its own repair, and each repair takes off one hit, so damage from
        // several hits goes away step by step.
        if (entry->long3 > 0)
            --entry->long3;
        revalue(*entry);
        unit.OnAction15();
        return false;
    }
    if (entry == nullptr) {
        std::vector<AnnexEntry*> runways;
        for (AnnexEntry* e = facilities->First(); e != nullptr; e = e->GetNext())
            if (e->typeCode >= 1 && e->typeCode <= 4)
                runways.push_back(e);
        if (runways.empty())
            return false;
        entry = runways[gam2arena::Random(static_cast<uint16_t>(runways.size()))];
    }
    uint32_t delay = 0;
    // Each step is added before the draw, so the delay is at least one AIRFIELD_STEP and a repair
    // always follows. Draws of 33 and above add another step until AIRFIELD_LONGEST is reached.
    do {
        delay += AIRFIELD_STEP;
    } while (gam2arena::Random(100) >= 33 && delay < AIRFIELD_LONGEST);
    Report(&unit, Text(0x1DC));
    ++entry->long3;
    revalue(*entry);
    unit.SetFlags(AIRFIELD_DAMAGED);
    stage = REPAIR_STAGE;
    a = entry->GetKey();
    DueIn(delay);
    return true;
}

bool MultiActionEvent::MajorBreakdown(Unit& unit)
{
    if (stage == REPAIR_STAGE) {
        // The flag tells the two passes of the repair stage apart. The first finds it set,
        // exchanges it for BREAKDOWN_REPAIRING and waits; the second finds it clear, ends the
        // repairing and the event. A unit without the flag finishes on the first pass.
        if (unit.TestFlags(MAJOR_BREAKDOWN_FLAG)) {
            Report(&unit, Text(0x1BF));
            unit.ClearFlags(MAJOR_BREAKDOWN_FLAG);
            unit.SetFlags(BREAKDOWN_REPAIRING);
            // If no delay is drawn the due time stays as it is, already reached, so the second
            // pass follows without a wait.
            if (const uint32_t delay = RepairDelay(unit.GetDamageControl(), false, true))
                DueIn(delay);
            return true;
        }
        unit.ClearFlags(BREAKDOWN_REPAIRING);
        return false;
    }
    CancelMatching(unitID, 0, 0, MAJOR_BREAKDOWN, REPAIR_STAGE);
    stage = REPAIR_STAGE;
    // No wait here: the repair stage itself draws the delay once it has exchanged the flags.
    DueIn(0);
    Report(&unit, Text(0x1C0));
    gam2arena::PostEvent(new MultiActionEvent(FIRE, unitID));
    Report(&unit, Text(0x1C1));
    return true;
}

bool MultiActionEvent::MinorBreakdown(Unit& unit)
{
    if (stage == REPAIR_STAGE) {
        Report(&unit, Text(0x1DD));
        unit.ClearFlags(MINOR_BREAKDOWN_FLAG);
        return false;
    }
    CancelMatching(unitID, 0, 0, MINOR_BREAKDOWN, REPAIR_STAGE);
    // Drawn in reverse: with rating 70 a draw of 80 gives one hour, while 50 fails and goes on to
    // the twelve-hour try.
    const uint32_t delay = RepairDelay(unit.GetDamageControl(), true);
    Report(&unit, Text(0x1DE));
    unit.SetFlags(MINOR_BREAKDOWN_FLAG);
    // The flag has been set by now, and without a repair stage this event does not clear it.
    if (delay == 0)
        return false;
    stage = REPAIR_STAGE;
    DueIn(delay);
    return true;
}

// Decides whether a unit is lost outright. Below -10 it is lost in any case; a ship of more than
// 40 hull points without HULL_HOLDS may get off with flooding; other ships are lost if the kill
// damage has a result. Units that are not ships are destroyed with a drawn result of 1 to 5.
bool MultiActionEvent::LossCheck(Unit& unit)
{
    if (Depth(unit) < -10) {
        unit.ApplyDamage(KILL_POINTS, KILL_KIND, 0);
        unit.HandleDamageResult(0);
        Report(&unit, Text(0x1E4));
        return false;
    }
    auto* vessel = dynamic_cast<Vessel*>(&unit);
    if (IsShip(unit) && vessel != nullptr) {
        const int32_t hull = vessel->maxDamagePoints;
        if ((unit.GetHullBits() & HULL_HOLDS) == 0 && hull > 40) {
            // The scaled b must stay below a third of the full hull for the ship to survive: 66
            // for a hull of 200.
            if (DBEnum::Scale_By_Class(b, 16, 0) < hull / 3) {
                action = FLOODING;
                // The flooding starts with this much water to pump: 15 for a hull of 60, and 20
                // from a hull of 80 upwards. The due time is unchanged, so Flooding runs next
                // without a wait.
                a = static_cast<uint16_t>(std::min(hull / 4, 20));
                Report(&unit, Text(0x1E3));
                return true;
            }
            unit.ApplyDamage(KILL_POINTS, KILL_KIND, 0);
            unit.HandleDamageResult(1);
            Report(&unit, Text(0x1E2));
            return false;
        }
        if (unit.ApplyDamage(KILL_POINTS, KILL_KIND, 0) != 0) {
            unit.HandleDamageResult(1);
            Report(&unit, Text(0x1E2));
        }
        return false;
    }
    unit.ApplyDamage(KILL_POINTS, KILL_KIND, 0);
    unit.HandleDamageResult(gam2arena::Random(5) + 1);
    return false;
}

// Reads in the order in which Save writes, after the type code. The members are filled directly,
// so an event whose Load answers false may be partly read and must be dropped.
bool MultiActionEvent::Load(std::istream& in)
{
    LoadField(in, action);
    LoadField(in, stage);
    LoadField(in, unitID);
    LoadField(in, a);
    LoadField(in, b);
    return in && LoadBase(in);
}

void MultiActionEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, action);
    SaveField(out, stage);
    SaveField(out, unitID);
    SaveField(out, a);
    SaveField(out, b);
    SaveBase(out);
}

namespace multi_action_event {
uint32_t ActionOf(const Event& event)
{
    // The type code is tested before the cast, and an event of another class answers 0, the value
    // that the handlers use for no action.
    return event.TypeCode() == EventCode::MULTI_ACTION ? static_cast<const MultiActionEvent&>(event).GetAction() : 0;
}

Event* MakeWithAmounts(uint16_t unitID, uint32_t action, uint16_t first, uint16_t second)
{
    auto* event = new MultiActionEvent(action, unitID);
    event->a = first;
    event->b = second;
    return event;
}

Event* MakeWithValue(uint16_t unitID, uint32_t action, uint16_t value)
{
    // The value goes into b, where LossCheck reads it. The 0 in a means no key for the facility
    // and sensor hits and makes Fire draw its own level.
    return MakeWithAmounts(unitID, action, 0, value);
}
}  // namespace multi_action_event
