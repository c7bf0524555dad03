// UnitOrderEvents.cpp: what the altitude, speed and sensor orders do, their
// texts, saved forms and makers.
#include "simulation/UnitOrderEvents.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/DBEnum.h"
#include "core/AllocationCheck.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "units/AirGroup.h"
#include "units/Group.h"
#include "units/Plane.h"
#include "units/StationRecord.h"
#include "units/Submarine.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/Weapon.h"
#include "world/Nav2Game.h"
#include "world/game2ui.h"

namespace {

// The rate (tens of metres per ten game seconds of compression) at which a
// unit climbs (direction +1) or dives (-1); 0 for a unit that cannot. A
// submarine changes depth at one rate both ways; aircraft and weapons dive
// at twice their climb rate.
constexpr int32_t SUBMARINE_DEPTH_RATE = 10;

// The first class that matches decides, and a unit of no listed class gets 0. HandleEvent takes a
// rate of 0 as the end of the order.
int32_t ClimbRateOf(const Unit& unit, int32_t direction)
{
    if (const auto* plane = dynamic_cast<const Plane*>(&unit))
        return plane->GetClimbRate(direction);
    if (const auto* air = dynamic_cast<const AirGroup*>(&unit))
        return air->GetClimbRate(direction);
    if (dynamic_cast<const Submarine*>(&unit) != nullptr)
        return SUBMARINE_DEPTH_RATE;
    if (const auto* weapon = dynamic_cast<const Weapon*>(&unit))
        return weapon->GetCountermeasure(direction);   // the record's climb rate, doubled for a dive
    return 0;
}

// Copies text into the caller's buffer, cut to size - 1 characters.
void PutText(char* text, uint16_t size, const char* source)
{
    // With size 0, size - 1 would become a huge size_t below, and the copy would no longer be
    // bounded by the buffer.
    if (text == nullptr || size == 0)
        return;
    // One byte is held back for the terminator: a buffer of 8 takes "Set Spe" from "Set Speed",
    // then the zero.
    const size_t n = std::min<size_t>(size - 1, std::strlen(source));
    std::memcpy(text, source, n);
    text[n] = '\0';
}

// The unit's status bits of an emitting sensor class (its "emitter bit").
constexpr uint32_t RADAR_EMITTING = 0x20000;
constexpr uint32_t SONAR_EMITTING = 0x10000;
constexpr uint32_t ECM_EMITTING = 0x40000;
// The three bits together, 0x70000, set or cleared at once by an order for all sensors.
constexpr uint32_t ALL_EMITTING = RADAR_EMITTING | SONAR_EMITTING | ECM_EMITTING;
// The unit's status bit of an emitting unit, and its position-word bit.
constexpr uint32_t UNIT_EMITTING = 0x2000;
constexpr uint16_t POSITION_EMITTING = 0x100;
// A weapon of this kind loses UNIT_EMITTING when silent (a sonobuoy).
constexpr uint32_t SILENT_WEAPON_KIND = 0x100;

// The selecting class (1 radar, 5 sonar, 7 ECM) of a sensor type; 0 for a
// type no order selects.
uint32_t ClassOfSensorType(uint32_t type)
{
    // The answers are the same numbers that orders use as their type, so SwitchSensors and
    // Switches compare them directly with sensorType.
    switch (type) {
    case Sensor::TYPE_RADAR:
    case Sensor::TYPE_RADAR_SUITE:
        return SetSensorsEvent::TYPE_RADAR;
    case Sensor::TYPE_ACTIVE_SONAR:
    case Sensor::TYPE_SONAR_SUITE:
    case Sensor::TYPE_ACTIVE_VDS:
    case Sensor::TYPE_ACTIVE_ONLY_SONAR:
        return SetSensorsEvent::TYPE_SONAR;
    case Sensor::TYPE_ECM:
        return SetSensorsEvent::TYPE_ECM;
    default:
        return 0;
    }
}

// The emitter bit an order of a type sets or clears; 0 for none.
uint32_t EmitterBitOf(uint32_t orderType)
{
    // The order's type is read here as if it were a sensor type, so a suite type also finds its
    // bit, although SwitchSensors selects no sensor for it.
    switch (ClassOfSensorType(orderType)) {
    case SetSensorsEvent::TYPE_RADAR:
        return RADAR_EMITTING;
    case SetSensorsEvent::TYPE_SONAR:
        return SONAR_EMITTING;
    case SetSensorsEvent::TYPE_ECM:
        return ECM_EMITTING;
    default:
        return 0;
    }
}

// Calls f on every sensor of the unit, then on every sensor of its mounts.
template <class F>
void ForEachSensor(Unit& unit, F f)
{
    for (Sensor* s = unit.sensors.First(); s != nullptr; s = s->GetNext())
        f(*s);
    for (Mount* m = unit.mounts.First(); m != nullptr; m = m->GetNext())
        for (Sensor* s = m->sensors.First(); s != nullptr; s = s->GetNext())
            f(*s);
}

// The same walk as ForEachSensor, but it ends at the first sensor f accepts; a unit without
// sensors answers false.
template <class F>
bool AnySensor(const Unit& unit, F f)
{
    for (const Sensor* s = unit.sensors.First(); s != nullptr; s = s->GetNext())
        if (f(*s))
            return true;
    for (const Mount* m = unit.mounts.First(); m != nullptr; m = m->GetNext())
        for (const Sensor* s = m->sensors.First(); s != nullptr; s = s->GetNext())
            if (f(*s))
                return true;
    return false;
}

uint8_t UnitOrderEventsHoldJitter(uint8_t jitter)
{
    // 130 becomes 100. SwitchSensors relies on this bound: at jitter 100 and a draw of 99 its
    // divisor is still 200 - 198 = 2.
    return std::min(jitter, SetSensorsEvent::MAX_JITTER);
}

}  // namespace

// ---- SetAltitudeEvent ----

SetAltitudeEvent::SetAltitudeEvent(uint16_t unitID, int32_t altitude, GameTime due)
    : unitID(unitID), altitude(altitude)
{
    SetDueTime(due);
}

// Each call makes one step and, while the altitude is not reached, sets its own next due time and
// answers true. The order of work matters: correct the target, read the old speed figures, move,
// then adjust speed and sensors to the new height.
bool SetAltitudeEvent::HandleEvent()
{
    const int32_t compression = gam2arena::GetTimeCompression();
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr)
        return false;
    const int32_t current = unit->PositionObject::GetAltitude();
    // This compares the order before its correction. If only the corrected altitude equals the
    // present one, the call goes on, moves nothing and ends at next == wanted.
    if (current == altitude)
        return false;
    // Read again at every step, because the ground under a moving unit changes between steps.
    int32_t ground = Nav2Game::GetAltitudeAt(unit->GetPosition());
    // Only the first handling sees 0: the SetTime at the end gives a later due time, so the
    // following steps do not clear the queue again.
    if (GetTime().Get() == 0)   // a fresh order replaces the unit's older ones
        gam2arena::RemoveUnitEvents(unitID, EventCode::SET_ALTITUDE);

    int16_t low = 0;
    int16_t high = 0;
    unit->GetAltitudeEnvelope(1, low, high);
    int32_t wanted = altitude;
    // The same test serves land and sea floor: ordered to -40 over a floor at -30, a unit is sent
    // to -29.
    if (ground > wanted) {
        wanted = ground + 1;
    } else if (low > 0) {   // an aircraft keeps its least height over land
        // With a least height of 10 over ground at 50, an order for 55 becomes 60; over ground at
        // -200 the least height counts from 0, so the floor is 10.
        ground = std::max(ground, 0);
        wanted = std::max(wanted, low + ground);
    }
    // The upper limit is applied last and wins where the two disagree. The result always lies
    // within 16-bit limits, which the narrowing in SetAltitude below needs.
    wanted = std::min<int32_t>(std::max<int32_t>(wanted, low), high);
    // The corrected value replaces the ordered one, so the next step, Describe and Save start from
    // it and the figure first asked for is gone.
    altitude = wanted;

    const int32_t direction = wanted < current ? -1 : 1;
    const int32_t rate = ClimbRateOf(*unit, direction);
    if (rate == 0)
        return false;
    // Adding 9 rounds up, so a slow unit still moves: rate 3 at compression 1 gives 12 / 10 = 1,
    // rate 25 gives 34 / 10 = 3. Compression 0 gives 9 / 10 = 0, and the order just waits.
    const int32_t step = (rate * compression + 9) / 10;
    // Speed and top speed must be read before SetAltitude, since the test below asks whether the
    // unit ran at the top speed of its old height.
    const uint16_t speed = unit->speed;
    const int16_t setting = unit->GetPlantSetting();
    const uint16_t topBefore = unit->GetMaxSpeedAtAltitude(setting, static_cast<int16_t>(current));

    // The target bounds the step so that it cannot overshoot: from 100 to 107 with a step of 5 the
    // unit goes to 105, then to 107.
    const int32_t next = direction < 0 ? std::max(wanted, current - step) : std::min(wanted, current + step);
    unit->SetAltitude(static_cast<int16_t>(next));
    const int16_t now = unit->PositionObject::GetAltitude();
    if (step != 0) {
        const uint16_t topAfter = unit->GetMaxSpeedAtAltitude(setting, now);
        // If the top speed rises from 400 to 420, a unit at 400 goes to 420 and one at 350 keeps
        // 350; if it falls to 380, a unit at 390 is held to 380.
        if (speed == topBefore || topAfter < speed)
            unit->SetSpeed(topAfter, now);
    }
    if (unit->GetTypeLetter() == Submarine::TYPE_LETTER) {
        // This takes unit->speed and not the local speed, which is out of date once the block
        // above has changed it.
        unit->SetSpeed(unit->speed, now);
        // Submerged, the radar is switched off and the other kinds follow;
        // surfaced, the passive kinds are set passive.
        const bool submerged = unit->GetAltitude() < 0;
        static constexpr uint32_t SUBMERGED_TYPES[] = {1, 2, 3, 6};
        static constexpr uint32_t SURFACED_TYPES[] = {2, 3, 6};
        const uint32_t* const types = submerged ? SUBMERGED_TYPES : SURFACED_TYPES;
        // The counts must match the lengths of the two lists; change them together.
        const int count = submerged ? 4 : 3;
        for (int i = 0; i < count; ++i) {
            // These orders get no cycle, so each is handled once and then ends. They are posted
            // again at every step, also at one that moved nothing.
            auto* const order = new SetSensorsEvent();
            AllocationCheck(order);
            order->SetSubject(unitID);
            order->SetMode(submerged ? SetSensorsEvent::MODE_DEFAULT : SetSensorsEvent::MODE_PASSIVE);
            order->SetValue(types[i]);
            PostOrDrop(order);
        }
    }
    unit->UpdateSensorReach();
    unit->UpdateLabel();
    // The step that lands on the ordered altitude ends the order.
    if (next == wanted)
        return false;
    // The extra second keeps the due time ahead of the present one even at compression 0; at
    // compression 10 the next step comes 11 seconds on.
    SetTime(GameTime(gam2arena::GetGameTime() + static_cast<uint32_t>(compression) + 1));
    return true;
}

Event* SetAltitudeEvent::Clone() const
{
    // The due time goes along, so a copy of a fresh order is itself fresh, and a copy of one
    // already climbing does not clear the unit's queue.
    auto* const copy = new SetAltitudeEvent(unitID, altitude, GetTime());
    AllocationCheck(copy);
    return copy;
}

bool SetAltitudeEvent::Describe(char* text, uint16_t size) const
{
    char line[48];
    // The literal 0 after %d turns tens of metres into metres: -5 reads "-50 meters." and 0 reads
    // "00 meters.". The longest value still fits in the 48 bytes.
    std::snprintf(line, sizeof line, "Set Altitude to %d0 meters.", static_cast<int>(altitude));
    PutText(text, size, line);
    return true;
}

void SetAltitudeEvent::Save(std::ostream& out) const
{
    // Load does not read the type code back, so it must be consumed before Load is called. The
    // fields after it must keep the same order in both methods.
    SaveField(out, TypeCode());
    SaveField(out, unitID);
    SaveField(out, altitude);
    SaveBase(out);
}

bool SetAltitudeEvent::Load(std::istream& in)
{
    uint16_t readUnit = 0;
    int32_t readAltitude = 0;
    LoadField(in, readUnit);
    LoadField(in, readAltitude);
    // A failed field read stops before LoadBase, so the due time is not touched; the members are
    // set only once everything has been read.
    if (!in || !LoadBase(in))
        return false;
    unitID = readUnit;
    altitude = readAltitude;
    return true;
}

// ---- SetSpeedEvent ----

SetSpeedEvent::SetSpeedEvent(uint16_t unitID, uint16_t knots, GameTime due) : unitID(unitID), knots(knots)
{
    SetDueTime(due);
}

bool SetSpeedEvent::HandleEvent()
{
    // The altitude is that of the moment of handling, so an order that waited in the queue uses
    // the height the unit has by then.
    if (Unit* const unit = gam2arena::FindUnit(unitID))
        unit->SetSpeed(knots, unit->PositionObject::GetAltitude());
    return false;
}

Event* SetSpeedEvent::Clone() const
{
    auto* const copy = new SetSpeedEvent(unitID, knots, GetTime());
    AllocationCheck(copy);
    return copy;
}

bool SetSpeedEvent::Describe(char* text, uint16_t size) const
{
    char line[40];
    std::snprintf(line, sizeof line, "Set Speed  to %u knots.", unsigned{knots});
    PutText(text, size, line);
    return true;
}

void SetSpeedEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, unitID);
    SaveField(out, knots);
    SaveBase(out);
}

bool SetSpeedEvent::Load(std::istream& in)
{
    uint16_t readUnit = 0;
    uint16_t readKnots = 0;
    LoadField(in, readUnit);
    LoadField(in, readKnots);
    // As in SetAltitudeEvent::Load, the due time comes last in the saved form and is read only if
    // the fields before it were good.
    if (!in || !LoadBase(in))
        return false;
    unitID = readUnit;
    knots = readKnots;
    return true;
}

// ---- SetSensorsEvent ----

void SetSensorsEvent::SetCycle(uint16_t activeSeconds, uint8_t activeSpread, uint16_t passiveSeconds,
                               uint8_t passiveSpread)
{
    // Periods are kept as given and only the jitters are held. Load passes through here as well,
    // so saved values obey the same bound.
    activePeriod = activeSeconds;
    activeJitter = UnitOrderEventsHoldJitter(activeSpread);
    passivePeriod = passiveSeconds;
    passiveJitter = UnitOrderEventsHoldJitter(passiveSpread);
}

bool SetSensorsEvent::HandleEvent()
{
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr)
        return false;
    // The group's own order ends here even when it is intermittent: the cycle lives on in the
    // members' copies, each flipping and drawing its jitter by itself.
    if (dynamic_cast<Group*>(unit) != nullptr) {
        OrderMembers(*unit);
        return false;
    }
    return SwitchSensors(*unit);
}

// The members' older orders of this type go in one walk of the queue, then
// each member gets its copy; the result is that of taking each member in
// turn, since a member's deletion touches only that member's orders.
void SetSensorsEvent::OrderMembers(Unit& unit)
{
    // The cast is unchecked; HandleEvent calls this only after its dynamic_cast has shown the unit
    // to be a Group.
    Group& group = static_cast<Group&>(unit);
    const bool visible = game2ui::IsVisibleToPlayer(group.GetID());
    std::vector<uint16_t> ordered;
    for (const GroupEntry* e = group.members.First(); e != nullptr; e = e->GetNext()) {
        const StationRecord* const station = visible ? group.GetMemberStation(e->GetKey()) : nullptr;
        if (station != nullptr && station->HasSetSensorsEvent())
            continue;   // the station's own sensor orders stand
        ordered.push_back(e->GetKey());
    }
    if (ordered.empty())
        return;
    // The sorted copy serves the binary search during the queue walk, while ordered keeps the
    // group's own sequence for posting.
    std::vector<uint16_t> sorted = ordered;
    std::sort(sorted.begin(), sorted.end());
    // Without an arena only the clearing of older orders is skipped; the copies are still posted.
    if (ArenaAccess* const arena = gam2arena::GetArenaAccess()) {
        EventQueue& queue = arena->Queue();
        for (Event* e = queue.First(); e != nullptr;) {
            // The successor is taken first, because e may be deleted before the loop moves on.
            Event* const next = e->GetNext();
            const auto* const order = e->TypeCode() == EventCode::SET_SENSORS ? dynamic_cast<SetSensorsEvent*>(e)
                                                                              : nullptr;
            // The type must match exactly, so a new radar order leaves a member's sonar order
            // queued. The sensorID is not compared: an order of type 0 also removes queued ones
            // for a single sensor.
            if (order != nullptr && order->sensorType == sensorType
                && std::binary_search(sorted.begin(), sorted.end(), order->unitID)) {
                queue.Remove(e);
                delete e;
            }
            e = next;
        }
    }
    for (uint16_t member : ordered) {
        // Clone carries over mode, cycle and due time; only the subject differs from member to
        // member.
        Event* const copy = Clone();
        copy->SetSubject(member);
        PostOrDrop(copy);
    }
}

// Three stages: apply the mode to the emitter bits and the chosen sensors, prepare the next phase
// of a cycle, then work out the unit's emitting state from all its sensors.
bool SetSensorsEvent::SwitchSensors(Unit& unit)
{
    bool carries[3] = {false, false, false};   // radar, sonar, ECM
    // Anything but radar or sonar maps to 2, so callers must rule out class 0 first, or it would
    // count as ECM.
    auto slot = [](uint32_t cls) { return cls == TYPE_RADAR ? 0 : cls == TYPE_SONAR ? 1 : 2; };
    if (sensorType == TYPE_ALL) {
        // With a sensorID, only the unit's own list is searched, not its mounts; an unknown ID
        // switches nothing, and the emitter bits stay as they were.
        if (sensorID == 0) {
            if (mode == MODE_ACTIVE)
                unit.SetFlags(ALL_EMITTING);
            else
                unit.ClearFlags(ALL_EMITTING);
            ForEachSensor(unit, [this](Sensor& s) { s.SetState(mode); });
        } else if (Sensor* const one = unit.sensors.Find(sensorID)) {
            one->SetState(mode);
        }
    } else {
        if (const uint32_t bit = EmitterBitOf(sensorType)) {
            if (mode == MODE_ACTIVE)
                unit.SetFlags(bit);
            else
                unit.ClearFlags(bit);
        }
        // For a type that selects nothing this is 0, which no sensor reaching the comparison below
        // can have, so no state changes.
        const uint32_t selected = sensorType == TYPE_RADAR || sensorType == TYPE_SONAR || sensorType == TYPE_ECM
                                      ? sensorType
                                      : 0;
        ForEachSensor(unit, [&](Sensor& s) {
            const uint32_t cls = ClassOfSensorType(s.GetSensorType());
            if (cls == 0)
                return;
            // Every class found is marked, not only the selected one; the cycle test below then
            // asks for the order's own class.
            carries[slot(cls)] = true;
            if (cls == selected)
                s.SetState(mode);
        });
    }

    bool cycling = false;
    if (activePeriod != 0 && (sensorType == TYPE_RADAR || sensorType == TYPE_SONAR || sensorType == TYPE_ECM)
        && carries[slot(sensorType)]) {
        uint16_t period = 0;
        uint8_t jitter = 0;
        // The sensors already have the present mode, so the flip only stores what the next
        // handling will apply. Any mode other than active flips to active.
        if (mode == MODE_ACTIVE) {
            mode = MODE_PASSIVE;
            period = passivePeriod;
            jitter = passiveJitter;
        } else {
            mode = MODE_ACTIVE;
            period = activePeriod;
            jitter = activeJitter;
        }
        jitter = UnitOrderEventsHoldJitter(jitter);
        const int32_t draw = gam2arena::Random(jitter);
        // With the jitter at most 100 the divisor runs from 2 to 200.
        const int32_t divisor = (jitter + 100 - 2 * draw) % 256;
        // A larger draw makes a longer wait. For a period of 60 and jitter 20, a draw of 0 gives
        // 6000 / 120 = 50 seconds and a draw of 19 gives 6000 / 82 = 73.
        const uint32_t wait = static_cast<uint32_t>(int32_t{period} * 100 / divisor);
        SetTime(GameTime(gam2arena::GetGameTime() + wait));
        cycling = true;
    }

    // The state is read back from the sensors and not taken from the mode, since sensors this
    // order did not touch may still be active.
    bool emitting = false;
    bool jamming = false;
    ForEachSensor(unit, [&](const Sensor& s) {
        if (s.GetState() != Sensor::STATE_ACTIVE)
            return;
        emitting = true;
        if (s.GetSensorType() == Sensor::TYPE_ECM)
            jamming = true;
    });
    uint16_t position = unit.GetStateFlags();
    position = emitting ? (position | POSITION_EMITTING) : (position & ~POSITION_EMITTING);
    unit.SetStateFlags(position);
    // The two marks differ when the unit falls silent: the position bit is always cleared, but
    // UNIT_EMITTING only on a weapon of the silent kind.
    if (emitting)
        unit.SetFlags(UNIT_EMITTING);
    else if (unit.GetTypeLetter() == Weapon::TYPE_LETTER && unit.GetWeaponKind() == SILENT_WEAPON_KIND)
        unit.ClearFlags(UNIT_EMITTING);
    unit.field6 = jamming ? 1 : 0;   // the jamming byte
    unit.UpdateSensorReach();
    return cycling;
}

bool SetSensorsEvent::Switches(const Unit& unit, uint8_t type) const
{
    // The choice of sensors must stay in step with SwitchSensors, including that a single sensorID
    // is looked up among the unit's own sensors only.
    if (sensorType == TYPE_ALL) {
        if (sensorID != 0) {
            const Sensor* const one = unit.sensors.Find(sensorID);
            return one != nullptr && one->GetSensorType() == type;
        }
        return AnySensor(unit, [type](const Sensor& s) { return s.GetSensorType() == type; });
    }
    // The class decides whether the order applies, but the unit must carry the exact type: a radar
    // order answers true for a radar suite only if a suite is aboard.
    const uint32_t cls = ClassOfSensorType(type);
    return cls != 0 && cls == sensorType
           && AnySensor(unit, [type](const Sensor& s) { return s.GetSensorType() == type; });
}

Event* SetSensorsEvent::Clone() const
{
    auto* const copy = new SetSensorsEvent(*this);
    AllocationCheck(copy);
    return copy;
}

bool SetSensorsEvent::Describe(char* text, uint16_t size) const
{
    char line[96];
    if (sensorType == TYPE_ALL && sensorID == 0) {
        std::snprintf(line, sizeof line, "Set all sensors ");
    } else if (sensorType == TYPE_ALL) {
        const Unit* const unit = gam2arena::FindUnit(unitID);
        const Sensor* const sensor = unit != nullptr ? unit->sensors.Find(sensorID) : nullptr;
        // Leaves before PutText, so the caller's buffer keeps what it held.
        if (sensor == nullptr)
            return false;
        const AnnexTable<SensorAnnex>* const table = Annex::Tables().Sensors();
        const SensorAnnex* const record = table != nullptr ? table->Find(sensor->GetSensorID()) : nullptr;
        std::snprintf(line, sizeof line, "Set %s ", record != nullptr ? record->name.Text() : "");
    } else {
        char name[DBEnum::NAME_SIZE] = {};
        DBEnum::GetSensorTypeName(sensorType, name);
        std::snprintf(line, sizeof line, "Set %s ", name);
    }
    const char* tail = "";
    // A cycle hides the present phase, because mode flips at each handling. This tail brings its
    // own leading blank, so two blanks follow the name.
    if (activePeriod != 0)
        tail = " intermittant.";
    else if (mode == MODE_ACTIVE)
        tail = "Active.";
    else if (mode == MODE_PASSIVE)
        tail = "Passive.";
    // The last argument is the room left without the terminator, which strncat adds itself; a name
    // that fills the line leaves 0 and no tail.
    std::strncat(line, tail, sizeof line - std::strlen(line) - 1);
    PutText(text, size, line);
    return true;
}

void SetSensorsEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    // The base goes directly after the type code here, while the altitude and speed orders save it
    // last; Load depends on that place.
    SaveBase(out);
    SaveField(out, mode);
    SaveField(out, sensorType);
    SaveField(out, activePeriod);
    SaveField(out, activeJitter);
    SaveField(out, passivePeriod);
    SaveField(out, passiveJitter);
    SaveField(out, unitID);
    SaveField(out, sensorID);
}

bool SetSensorsEvent::Load(std::istream& in)
{
    // LoadBase replaces the due time before the other fields are read, so the old one is kept to
    // be put back if a later read fails.
    const GameTime before = GetTime();
    if (!LoadBase(in))
        return false;
    // A scratch event takes the fields, so a short read cannot leave this one half filled.
    SetSensorsEvent read;
    LoadField(in, read.mode);
    LoadField(in, read.sensorType);
    LoadField(in, read.activePeriod);
    LoadField(in, read.activeJitter);
    LoadField(in, read.passivePeriod);
    LoadField(in, read.passiveJitter);
    LoadField(in, read.unitID);
    LoadField(in, read.sensorID);
    if (!in) {
        SetDueTime(before);
        return false;
    }
    mode = read.mode;
    sensorType = read.sensorType;
    unitID = read.unitID;
    sensorID = read.sensorID;
    SetCycle(read.activePeriod, read.activeJitter, read.passivePeriod, read.passiveJitter);
    return true;
}

// ---- makers ----

namespace unit_order_events {

Event* MakeSpeed(uint16_t unitID, uint16_t knots, GameTime due)
{
    auto* const event = new SetSpeedEvent(unitID, knots, due);
    AllocationCheck(event);
    return event;
}

Event* MakeAltitude(uint16_t unitID, int32_t altitude, GameTime due)
{
    // A due time of 0 makes the order fresh: when handled it clears the unit's other altitude
    // orders.
    auto* const event = new SetAltitudeEvent(unitID, altitude, due);
    AllocationCheck(event);
    return event;
}

Event* MakeSensors(uint16_t unitID, uint32_t mode, uint32_t sensorType, uint16_t activePeriod, uint8_t activeJitter,
                   uint16_t passivePeriod, uint8_t passiveJitter)
{
    // There is no due time or sensorID to pass, so the order is due at once and covers every
    // sensor of its type.
    auto* const event = new SetSensorsEvent();
    AllocationCheck(event);
    event->SetSubject(unitID);
    event->SetMode(mode);
    event->SetValue(sensorType);
    event->SetCycle(activePeriod, activeJitter, passivePeriod, passiveJitter);
    return event;
}

Event* MakePlainSensors(uint16_t unitID, uint32_t mode, uint32_t sensorType)
{
    // An active period of 0 means no cycle, so the order is handled once.
    return MakeSensors(unitID, mode, sensorType, 0, 0, 0, 0);
}

uint32_t SensorTypeOf(const Event& event)
{
    const auto* const order = dynamic_cast<const SetSensorsEvent*>(&event);
    // 0 stands both for an event that is no sensor order and for an order for all sensors; the
    // value alone does not tell them apart.
    return order != nullptr ? order->GetValue() : 0;
}

bool OrderSwitches(const Event& event, const Unit& unit, uint8_t sensorType)
{
    const auto* const order = dynamic_cast<const SetSensorsEvent*>(&event);
    // Switches looks only at the unit it is given and not at the order's subject, so the ID must
    // be compared here. An order still addressed to a group does not count for its members.
    return order != nullptr && order->GetSubject() == unit.GetID() && order->Switches(unit, sensorType);
}

}  // namespace unit_order_events
