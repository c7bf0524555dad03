// UnitDetection.cpp: a unit's look at another unit (DetectUnit), the
// unit-pair step (UpdatePairDetection), the full contacts a side gets without
// detection (base report, the options word), the jamming entries of active
// ECM, and the cheap range bound that lets the pair step pass over the
// sensors of far pairs. The data link itself is UnitDataLink.cpp.
#include "engagement/UnitDetection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "annex/SignatureRecord.h"
#include "core/AllocationCheck.h"
#include "core/ErrorReport.h"
#include "core/NavMath.h"
#include "core/PairDraws.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/ContactCalls.h"
#include "engagement/Decibel.h"
#include "engagement/DetectingSensor.h"
#include "engagement/PairBounds.h"
#include "engagement/PairGeometry.h"
#include "engagement/SensorClasses.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "engagement/SonobuoyDetection.h"
#include "engagement/SonarConditions.h"
#include "units/SonobuoyLine.h"
#include "units/Unit.h"
#include "units/DetectionOptions.h"
#include "units/UnitEvents.h"
#include "world/Map.h"

namespace {

// A facility with this flag is not a base the sides learn at once.
constexpr uint32_t FACILITY_NOT_BASE = 0x4;
// A base held as a contact is reported again once the contact is older.
constexpr uint32_t BASE_REVEAL_SECONDS = 14;
// Subtracted from the range loss to give the signal figure.
constexpr int32_t UNIT_DETECTION_SIGNAL_OFFSET = 34;
// Known bits of a contact made without detection: speed, course, altitude.
constexpr uint16_t UNIT_DETECTION_FULL_KNOWN_BITS = ContactKnown::SPEED | ContactKnown::COURSE | ContactKnown::ALTITUDE;
// Emitter kinds listed in such a contact, and the type flag that marks them.
constexpr uint32_t UNIT_DETECTION_EMITTER_KINDS = 0xFFF;
constexpr uint32_t UNIT_DETECTION_EMITTER_TYPE_FLAG = 0x10;
// Condition bits of a contact: damaged, on fire, badly damaged, destroyed.
constexpr uint32_t UNIT_DETECTION_CONDITION_DAMAGED = 0x1;
constexpr uint32_t UNIT_DETECTION_CONDITION_ON_FIRE = 0x2;
constexpr uint32_t UNIT_DETECTION_CONDITION_BADLY_DAMAGED = 0x4;
constexpr uint32_t UNIT_DETECTION_CONDITION_DESTROYED = 0x8;
// Jamming directions are kept in tenths of a degree.
constexpr int32_t ANGLE_PER_TENTH = ANGLE_PER_DEGREE / 10;   // 24576
constexpr int16_t HALF_TURN_TENTHS = 1800;
// A held course this many degrees from a report's is a course change.
constexpr int32_t BASE_COURSE_CHANGE_DEGREES = 15;
// Side relation that counts as friendly.
constexpr uint8_t RELATION_FRIENDLY = 2;

bool gShortcut = true;
bool gHeldBaseShortcut = true;

// AreFriendly's answers by side pair (0 not kept, 1 no, 2 yes) and the count
// of relation changes they were kept at; at namespace scope, so that the
// question asked of nearly every pair needs no guard of a function's static.
std::vector<uint8_t> gFriendlyAnswers(0x10000);
uint64_t gFriendlyAnswersKept = ~uint64_t{0};

// Asks the relation of a side pair not yet kept, after forgetting every
// answer when the relations changed since they were kept.
[[gnu::noinline]] bool AskFriendly(uint16_t side, uint16_t other)
{
    if (gFriendlyAnswersKept != SideRelations::Changes()) {
        std::fill(gFriendlyAnswers.begin(), gFriendlyAnswers.end(), uint8_t{0});
        gFriendlyAnswersKept = SideRelations::Changes();
    }
    uint8_t& answer = gFriendlyAnswers[side << 8 | (other & 0xFF)];
    if (answer == 0)
        answer = SideRelations::GetRelation(side, static_cast<uint8_t>(other)) == RELATION_FRIENDLY ? 2 : 1;
    return answer == 2;
}

// UnitDetection::AreFriendly. The pair step asks of nearly every pair: an
// answer kept since the relations last changed is read in line (forced:
// the compiler would otherwise call it from the pair step).
[[gnu::always_inline]] inline bool FriendlySides(uint16_t side, uint16_t other)
{
    if (side == other)
        return true;
    if (side > 0xFF)
        return SideRelations::GetRelation(side, static_cast<uint8_t>(other)) == RELATION_FRIENDLY;
    const uint8_t answer = gFriendlyAnswers[side << 8 | (other & 0xFF)];
    if (answer != 0 && gFriendlyAnswersKept == SideRelations::Changes()) [[likely]]
        return answer == 2;
    return AskFriendly(side, other);
}

// ---- the range bound of the pair step ----

// Each unit's point on the unit sphere, kept by unit id and worked out again
// whenever the unit has moved since. Kept at namespace scope: a function's
// own static is guarded on every call, and the pair step asks for two points
// of nearly every pair. Each point is aligned to its 32 bytes, so that it
// lies within one cache line (a plain allocation would leave every other
// point across two).
struct alignas(32) LinedSpherePoint : SpherePoint {};
static_assert(sizeof(LinedSpherePoint) == 32);
std::vector<LinedSpherePoint> gSpherePoints(0x10000);

inline const SpherePoint& SpherePointOf(const Unit& unit)
{
    SpherePoint& point = gSpherePoints[unit.GetID()];
    const LatLonPoint position = unit.GetPosition();
    if (point.lat != position.lat || point.lon != position.lon) [[unlikely]]
        PlaceSpherePoint(point, position);
    return point;
}

// The square of the straight chord between the two units on the unit
// sphere; the pair step works it out once and hands it to both bounds.
inline double SquaredChord(const Unit& a, const Unit& b)
{
    return SquaredChordOf(SpherePointOf(a), SpherePointOf(b));
}


// ---- small rules shared by both operations ----

bool HasDatalinks(const Unit& unit)
{
    return unit.datalinks.First() != nullptr;
}

// Asked twice of nearly every pair, and false for nearly all: kept small
// enough to be taken in line. Most units carry the flag, few are of the two
// letters: the letter is read first.
inline bool IsRevealedBase(const Unit& unit)
{
    const char letter = unit.TypeLetter();
    if (letter != 'F' && letter != 'B')
        return false;
    if (!unit.TestFlags(UnitFlag::BASE))
        return false;
    return letter == 'B' || (unit.GetFacilityFlags() & FACILITY_NOT_BASE) == 0;
}

// Whether a held contact shows a friendly unit: its side is the observer's
// or one friendly to it. A side not yet known is not friendly.
bool ContactIsFriendly(const Contact& contact, uint16_t side)
{
    return contact.sideId != 0 && FriendlySides(side, contact.sideId);
}

// Whether the observer's side record holds a contact on the target that
// shows a friendly unit (ContactIsFriendly); asked of nearly every pair, it
// is answered from the record's index of contacts by side.
inline bool HoldsFriendlyContact(const Unit& observer, const Unit& target)
{
    const SideContacts* const record = UnitDetection::RecordOf(observer);
    return record != nullptr && record->HoldsFriendlyContact(target.GetID(), observer.GetSideID(), &UnitDetection::AreFriendly);
}

Contact* HeldContact(const Unit& observer, const Unit& target)
{
    SideContacts* const record = UnitDetection::RecordOf(observer);
    return record != nullptr ? record->GetContact(target.GetID()) : nullptr;
}

NavVector Turned(const NavVector& vector)
{
    return NavVector(vector.range, UnitDetection::TurnedBearing(vector.bearing));
}

int32_t SignalOf(int32_t range)
{
    return static_cast<int32_t>(Log10Times100(static_cast<uint32_t>(std::max(range, 0)))) - UNIT_DETECTION_SIGNAL_OFFSET;
}

// Whether the sight between two units beyond each other's horizon, at these
// altitudes, is the terrain's answer: for a submerged unit with no airborne
// one, and not after a link step. Every other such pair has no sight.
inline bool TerrainTellsSightBeyondHorizon(int16_t altitudeA, int16_t altitudeB, bool linkRan)
{
    const bool airborne = altitudeA >= PairGeometry::AIRBORNE_ALTITUDE || altitudeB >= PairGeometry::AIRBORNE_ALTITUDE;
    const bool submerged = altitudeA < 0 || altitudeB < 0;
    return !linkRan && submerged && !airborne;
}

// The sight between a and b, worked out from a (PairGeometry::SightFrom).
// The terrain's and the map's answers are taken from `geometry` where it
// holds them for the units' altitudes and kind (PairGeometry.h); the highest
// point the terrain's answer passed is handed to the map's kept answers
// then, as asking the map would have. Taken in line into AskPendingSight,
// its one caller.
inline uint8_t SightOf(Unit& a, Unit& b, int32_t rangeNm, bool linkRan, const PairGeometry::Entry* geometry)
{
    const int16_t altitudeA = a.GetAltitude();
    const int16_t altitudeB = b.GetAltitude();
    if (geometry != nullptr && (geometry->altitudeA != altitudeA || geometry->altitudeB != altitudeB))
        geometry = nullptr;
    const auto terrain = [&]() -> uint8_t {
        if (geometry == nullptr || (geometry->bits & PairGeometry::TERRAIN) == 0)
            return a.HasTerrainLineOfSight(b);
        if (gMap != nullptr)
            gMap->KeepHighestPoint(a.GetPosition(), b.GetPosition(), geometry->peak);
        return (geometry->bits & PairGeometry::TERRAIN_CLEAR) != 0 ? 1 : 0;
    };
    const auto map = [&]() -> uint8_t {
        const bool facility = a.TypeLetter() == 'F' || b.TypeLetter() == 'F';
        if (geometry != nullptr && (geometry->bits & PairGeometry::MAP) != 0
            && ((geometry->bits & PairGeometry::FACILITY) != 0) == facility)
            return (geometry->bits & PairGeometry::MAP_CLEAR) != 0 ? 1 : 0;
        return facility ? a.LineOfSightToFacility(b) : a.LineOfSightTo(b);
    };
    const bool within = int32_t{a.GetHorizon()} + b.GetHorizon() >= rangeNm;
    return PairGeometry::SightFrom(altitudeA, altitudeB, within, linkRan, terrain, map);
}

// The sight WorkOutSight hands the sensors in its place: SightOf is asked
// only once a test could read it (RunSensors). Every sight SightOf gives is
// 0 or 1.
constexpr uint8_t SIGHT_NOT_WORKED_OUT = 0xFF;

// What the sight of the thread's last pair needs (WorkOutSight's
// arguments), and that sight once worked out.
struct PendingSight {
    Unit* a = nullptr;
    Unit* b = nullptr;
    int32_t rangeNm = 0;
    bool linkRan = false;
    const PairGeometry::Entry* geometry = nullptr;
    uint8_t sight = SIGHT_NOT_WORKED_OUT;
};
thread_local PendingSight gPendingSight;

// The sight of the thread's last pair, between the observer and the target
// (either way round), worked out at the first asking. The sensors ask it
// before any test of the pair runs, so that the units, the map and the
// geometry stand as they stood at WorkOutSight: only reads lie between.
[[gnu::noinline]] uint8_t AskPendingSight(const Unit& observer, const Unit& target)
{
    PendingSight& pending = gPendingSight;
    const bool ours = (pending.a == &observer && pending.b == &target) || (pending.a == &target && pending.b == &observer);
    if (!ours) {
        FatalError("RunSensors: a sight not worked out for another pair");
        return 0;   // FatalError may return
    }
    if (pending.sight == SIGHT_NOT_WORKED_OUT)
        pending.sight = SightOf(*pending.a, *pending.b, pending.rangeNm, pending.linkRan, pending.geometry);
    return pending.sight;
}

// The sight of the thread's last pair, between the observer and the target
// beyond each other's horizon, where the altitudes alone tell it: the
// answer already worked out, or else 0 where the terrain does not decide
// (TerrainTellsSightBeyondHorizon), which is then kept as worked out;
// SIGHT_NOT_WORKED_OUT where only the terrain's test can tell.
// Needs: the pair's within-horizon flag is 0.
inline uint8_t AskPendingSightBeyondHorizon(const Unit& observer, const Unit& target)
{
    PendingSight& pending = gPendingSight;
    const bool ours = (pending.a == &observer && pending.b == &target) || (pending.a == &target && pending.b == &observer);
    if (!ours)
        return AskPendingSight(observer, target);   // refuses it
    if (pending.sight == SIGHT_NOT_WORKED_OUT
        && !TerrainTellsSightBeyondHorizon(pending.a->GetAltitude(), pending.b->GetAltitude(), pending.linkRan))
        pending.sight = 0;
    return pending.sight;
}

// The sight and within-horizon flags of the sensors between a and b: the
// within-horizon flag at once, each within the other's horizon (after a link
// step too, whose own flag is the same); the sight (SightOf), the dear part,
// only once a sensor asks it: SIGHT_NOT_WORKED_OUT is handed on, with what
// SightOf needs kept for the thread. Only RunSensors reads the flags, and
// most pairs ask no test at all; the map's answers depend on the ends and
// the map alone (its kept answers only save a walk), so a sight never asked
// changes nothing. Taken in line into the pair step.
[[gnu::always_inline]] inline void WorkOutSight(Unit& a, Unit& b, int32_t rangeNm, bool linkRan, uint8_t& sight,
                                                uint8_t& within, const PairGeometry::Entry* geometry = nullptr)
{
    within = int32_t{a.GetHorizon()} + b.GetHorizon() >= rangeNm ? 1 : 0;
    sight = SIGHT_NOT_WORKED_OUT;
    gPendingSight = PendingSight{&a, &b, rangeNm, linkRan, geometry, SIGHT_NOT_WORKED_OUT};
}

// The rest of RunSensors's walk from the sensor after `asked`, reading each
// sensor's own gates: for a test that changed the list or a sensor's gates.
// Kept out of line, as it is hardly ever taken.
[[gnu::noinline]] void AskLiveSensorsAfter(Sensor* asked, Unit& observer, Unit& target, const NavVector& vector,
                                           uint16_t sector, int aspect, int32_t signal, bool flagA, bool flagB,
                                           Contact*& found)
{
    for (Sensor* sensor = asked->GetNext(); sensor != nullptr; sensor = sensor->GetNext()) {
        if ((sensor->targetClasses & sector) != 0 && sensor->MaySearch(vector.range, flagA, flagB) &&
            sensor->MayHear(target))
            UnitDetection::Absorb(found, sensor->Detect(observer, target, vector, aspect, signal, flagA, flagB, false));
    }
}

// RunSensors past its check that some sensor may be asked: every gate read
// again, with the sectors; the target's aspect is worked out before the
// first test, the signal figure before the first that reads it (a sonar's
// does not). With `unheard`, the pair's geometry found that every sonar
// passing the gates would end its test unheard (PairGeometry::UNHEARD_A):
// while its verdicts stand, the sonars are passed over. Kept out of line,
// as most pairs never get here.
[[gnu::noinline]] Contact* AskSensors(Unit& observer, Unit& target, const NavVector& vector, uint8_t sight,
                                      uint8_t within, bool unheard = false)
{
    const uint16_t sector = UnitDetection::SectorBit(vector.bearing, observer.GetCourse());
    int aspect = -1;   // not yet worked out
    const auto aspectNow = [&] {
        if (aspect < 0)
            aspect = UnitDetection::AspectOf(target.GetCourse(), vector.bearing);
        return aspect;
    };
    int32_t signal = 0;
    bool signalKnown = false;
    const auto signalNow = [&] {
        if (!signalKnown) {
            signal = SignalOf(vector.range);
            signalKnown = true;
        }
        return signal;
    };
    bool sightPending = sight == SIGHT_NOT_WORKED_OUT;
    const bool flagB = within != 0;
    // Beyond each other's horizon the altitudes mostly tell the sight at
    // once, at the first sensor that passes the gates; only where the
    // terrain's test is left is the sight still pending then.
    bool beyondUntold = sightPending && !flagB;
    uint8_t flags = SensorList::SearchEntry::FlagBits(sight != 0, flagB);
    Contact* found = nullptr;
    SensorList& sensors = observer.sensors;
    for (const SensorList::SearchEntry& entry : sensors.SearchEntries()) {
        if ((entry.targetClasses & sector) == 0 || !entry.MaySearchWith(flags, vector.range) ||
            !entry.MayHear(target))
            continue;
        // The answer holds while nothing the pass changed touches the pair,
        // asked again at each sonar: an earlier test may have changed it.
        if (unheard && entry.sonar && PairGeometry::VerdictsStandFor(*gPendingSight.a, *gPendingSight.b))
            continue;
        if (beyondUntold) {
            beyondUntold = false;
            const uint8_t told = AskPendingSightBeyondHorizon(observer, target);
            if (told != SIGHT_NOT_WORKED_OUT) {
                sightPending = false;
                sight = told;
                flags = SensorList::SearchEntry::FlagBits(sight != 0, flagB);
                if (!entry.MaySearchWith(flags, vector.range))
                    continue;
            }
        }
        if (sightPending) {
            const uint8_t code = entry.sensor->GetClassCode();
            if (code == SensorClass::SONAR || code == SensorClass::ACTIVE_SONAR) {
                // A sonar asks a pending sight itself, where its test goes
                // past its reads, and most end before: within each other's
                // horizon the sight takes the map's test, beyond it (where
                // the altitudes left it pending) the terrain's.
                auto* const sonar = static_cast<SonarSensor*>(entry.sensor);
                UnitDetection::Absorb(found, sonar->Listen(observer, target, vector, aspectNow(), &AskPendingSight));
                if (gPendingSight.sight != SIGHT_NOT_WORKED_OUT) {
                    sightPending = false;
                    sight = gPendingSight.sight;
                    flags = SensorList::SearchEntry::FlagBits(sight != 0, flagB);
                }
                if (sensors.SearchEntriesCurrent()) [[likely]]
                    continue;
                if (sightPending)
                    sight = AskPendingSight(observer, target);   // only read so far
                AskLiveSensorsAfter(sonar, observer, target, vector, sector, aspect, signalNow(), sight != 0, flagB,
                                    found);
                break;
            }
        }
        if (sightPending) {
            sightPending = false;
            sight = AskPendingSight(observer, target);
            flags = SensorList::SearchEntry::FlagBits(sight != 0, flagB);
            if (!entry.MaySearchWith(flags, vector.range))
                continue;
        }
        const bool flagA = sight != 0;
        Sensor* const asked = entry.sensor;
        UnitDetection::Absorb(found,
                              asked->Detect(observer, target, vector, aspectNow(), signalNow(), flagA, flagB, false));
        if (sensors.SearchEntriesCurrent()) [[likely]]
            continue;
        AskLiveSensorsAfter(asked, observer, target, vector, sector, aspect, signal, flagA, flagB, found);
        break;
    }
    if (gDefaultSensor != nullptr && (gDefaultSensor->targetClasses & sector) != 0) {
        if (sightPending)
            sight = AskPendingSight(observer, target);   // no test has run
        gDefaultSensor->SetOwner(&observer);
        UnitDetection::Absorb(found, gDefaultSensor->Detect(observer, target, vector, aspectNow(), signalNow(),
                                                            sight != 0, within != 0, false));
    }
    return found;
}

// RunSensors's gate check as the pair's geometry may already answer it
// (PairGeometry::ASKS_A, ASKS_B): not known, some sensor may be asked, or
// none.
enum GatesKnown : uint8_t { GATES_UNKNOWN, GATES_PASS, GATES_REFUSE };

// Every sensor of the observer whose sectors hold the target's bearing, then
// the shared lookout as the observer's; the first detection with the later
// ones merged into it, or null. `vector` runs from observer to target; the
// sensors work out the signal of its range (SignalOf) only once a test that
// reads it is to run (a sonar's does not), so that a pair that asks none
// needs none.
// A sensor whose search gates (state, flags, ranges) already refuse the pair
// is not asked, nor one that hears only emitters when the target emits nothing
// in its bands: its test would answer null before drawing or changing
// anything. The gates are read from the list's search entries, so that a
// sensor is read only when it is asked; should a test change the list or any
// sensor's gates, the rest of the list is walked reading the sensors
// themselves. A sight of SIGHT_NOT_WORKED_OUT counts as set until the first
// sensor that passes the gates so, or the lookout, asks it
// (AskPendingSight); the target's aspect is worked out then too. Both come
// before the first test runs, so that they are those the call found: most
// pairs ask no test. Beyond each other's horizon the altitudes alone mostly
// tell the sight (0), at the first sensor that passes the gates. A sonar
// asked with the sight still pending, within the horizon or beyond it with
// the terrain's test left, asks the sight itself (SonarSensor::Listen), and
// only where its test would draw a number, walk the sea bed or note
// anything: before that it only reads, so that a sight asked later is the
// same. The check that some sensor may be asked at all is taken in line into
// the pair step; the rest is AskSensors.
// The gate check alone: whether some sensor may be asked at `range`. It only
// reads (no vector is worked out, no bearing read), so that the pair step can
// leave the bearing unread for the many pairs it refuses.
[[gnu::always_inline]] inline bool SensorGatesPass(Unit& observer, const Unit& target, int32_t range,
                                                   uint8_t sight, uint8_t within, GatesKnown gates = GATES_UNKNOWN)
{
    // The gates' answer worked out ahead with the pair's geometry, where it
    // holds: the same answer the walk below gives.
    if (gates != GATES_UNKNOWN)
        return gates == GATES_PASS;
    // Most pairs pass no sensor's range, flag and emission gates (the
    // sectors take working out, and are left to AskSensors): such a pair
    // asks nothing. A pending sight counts as set.
    return UnitDetection::SensorsMayBeAsked(observer.sensors.SearchEntries(), target, range, sight != 0, within != 0,
                                            gDefaultSensor != nullptr);
}

[[gnu::always_inline]] inline Contact* RunSensors(Unit& observer, Unit& target, const NavVector& vector,
                                                  uint8_t sight, uint8_t within)
{
    if (!SensorGatesPass(observer, target, vector.range, sight, within))
        return nullptr;
    return AskSensors(observer, target, vector, sight, within);
}

// Condition bits from a damage percent and the fire flag.
void SetCondition(Contact& contact, const Unit& target, int32_t damagePercent)
{
    uint32_t bits = contact.conditionBits;
    if (target.TestFlags(UnitFlag::ON_FIRE))
        bits |= UNIT_DETECTION_CONDITION_ON_FIRE;
    if (damagePercent > 0)
        bits = (bits | UNIT_DETECTION_CONDITION_DAMAGED) & ~UNIT_DETECTION_CONDITION_BADLY_DAMAGED;
    if (damagePercent > 50)
        bits = (bits | UNIT_DETECTION_CONDITION_BADLY_DAMAGED) & ~UNIT_DETECTION_CONDITION_DAMAGED;
    if (damagePercent == 100)
        bits = UNIT_DETECTION_CONDITION_DESTROYED;
    contact.conditionBits = bits;
}

// The active emitters of `emitter` listed in the contact, with its type flag.
// They go into the list of sensors the side's merge carries over into the
// contact it holds.
void ListEmitters(Contact& contact, const Unit& emitter)
{
    emitter.CollectSensorsFor(contact.sensorsEver, UNIT_DETECTION_EMITTER_KINDS, 0);
    contact.targetMask |= UNIT_DETECTION_EMITTER_TYPE_FLAG;
}

// A contact of the target as the side would know it without detection:
// exact, with its motion and condition.
Contact* NewFullContact(const Unit& target, int32_t damagePercent)
{
    auto* const contact = new Contact(target, 0);
    AllocationCheck(contact);
    contact->SetSource(0, 1, 0, 0);
    contact->SetDetectionValue(0, 1);
    contact->speed = target.speed;
    contact->course = WholeDegrees(target.GetCourse());
    contact->knownBits |= UNIT_DETECTION_FULL_KNOWN_BITS;
    SetCondition(*contact, target, damagePercent);
    return contact;
}

// Hands the observer's detection of the target to the observer's side
// record as a contact-update event, with what the options word reveals.
void PostDetection(Contact* contact, Unit& observer, const Unit& target, uint16_t options)
{
    UnitDetection::RevealByOptions(*contact, target, options);
    contact->observerId = observer.GetID();
    // The area is built where the detection is merged, on the threads that
    // share the merges, rather than here on the pair pass's own thread.
    contact->SetDetectionPointLater(observer.GetPosition());
    PostOrDrop(MakeContactUpdateEvent(contact, observer.sideEntryID));
}

// Deletes the jammer's entry from a unit's jamming entries, if it has one.
void DropJammingEntry(SignatureList& entries, uint16_t jammerID)
{
    if (SignatureRecord* const old = entries.Find(jammerID)) {
        entries.Remove(old);
        delete old;
    }
}

// Whether the unit holds a jamming entry of the jammer, which the pair step
// of the two would drop.
inline bool HoldsJammingEntryOf(Unit& unit, uint16_t jammerID)
{
    SignatureList& entries = unit.JammingEntries();
    return entries.First() != nullptr && entries.Find(jammerID) != nullptr;
}

// Deletes the observer's jamming entry of the jammer; then, when given, puts
// `entry` in its place. Asked twice for nearly every pair, of units that
// mostly hold no entries: the test of the empty list is kept small enough to
// be taken in line.
inline void ReplaceJammingEntry(Unit& observer, uint16_t jammerID, SignatureRecord* entry)
{
    SignatureList& entries = observer.JammingEntries();
    if (entries.First() != nullptr)
        DropJammingEntry(entries, jammerID);
    if (entry != nullptr)
        entries.Insert(entry);
}

}  // namespace

namespace unit_detection {

// ---- the installed operations ----

bool DetectUnitOf(Unit& self, Unit& other)
{
    // 1. What the side record knows.
    const uint16_t options = DetectionOptions::For(self);
    Contact* const held = HeldContact(self, other);
    const bool own = held == nullptr && self.sideEntryID == other.sideEntryID;
    const bool friendly = own || (held != nullptr && ContactIsFriendly(*held, self.GetSideID()));
    bool answer = held != nullptr;

    // 2. Bases are learnt at once.
    bool baseCase = false;
    if (!own && IsRevealedBase(other)) {
        if (held == nullptr || gam2arena::GetGameTime() > held->lastDetection.Get() + BASE_REVEAL_SECONDS)
            self.ReportToBase(other);
        baseCase = true;
    }

    // 3. The options word.
    const bool linkedPair = self.GetSideID() == other.GetSideID() && HasDatalinks(self) && HasDatalinks(other);
    bool optionsCase = false;
    bool optionsMakeNoContact = false;
    if ((options & DetectionOptions::KNOW_EVERY_UNIT) == 0) {
        if ((options & DetectionOptions::LINKED_SEE_EACH_OTHER) != 0 && linkedPair) {
            optionsCase = true;
            optionsMakeNoContact = true;
            if (!own)
                self.UpdateDataLink(other, 1, 1, 1, options);
        }
    } else {
        optionsCase = true;
        optionsMakeNoContact = linkedPair;
    }

    // 4. Jamming and the data link. The vector from self to other is
    // worked out when something reads it: a jamming entry, a link range
    // the cheap bounds leave open, the link itself, or the sensors within
    // their reach.
    NavVector vector;
    int32_t rangeNm = 0;
    bool haveVector = false;
    const auto needVector = [&]() {
        if (!haveVector) {
            vector = NavMath::Get_Vector(self.GetPosition(), other.GetPosition());
            rangeNm = vector.range / RANGE_PER_NM;
            haveVector = true;
        }
    };
    double chord2 = -1;
    const auto chord = [&]() {
        if (chord2 < 0)
            chord2 = SquaredChord(self, other);
        return chord2;
    };
    bool linkRan = false;
    if (!optionsCase) {
        // A unit that is not jamming builds no entry, whatever the vector.
        const bool jam = self.TestFlags(UnitFlag::KEEPS_JAMMING) && !own && other.IsJamming();
        if (jam || !gShortcut)
            needVector();
        ReplaceJammingEntry(self, other.GetID(), jam ? other.BuildJammingEntry(Turned(vector)) : nullptr);
        if (friendly || (self.TestFlags(UnitFlag::DATA_LINK)
                         && FriendlySides(self.GetSideID(), other.GetSideID()))) {
            const bool bothLink = self.TestFlags(UnitFlag::LINKS_RECORDS) && other.TestFlags(UnitFlag::LINKS_RECORDS);
            bool inLinkRange = false;
            if (bothLink && self.sideEntryID != other.sideEntryID) {
                const uint16_t reach = std::min(self.GetLinkReach1(), other.GetLinkReach1());
                if (haveVector || !gShortcut) {
                    needVector();
                    inLinkRange = rangeNm <= reach;
                } else if (!SurelyBeyond(chord(), reach)) {
                    inLinkRange = SurelyWithin(chord(), reach);
                    if (!inLinkRange) {
                        needVector();
                        inLinkRange = rangeNm <= reach;
                    }
                }
            }
            if ((bothLink && self.sideEntryID != other.sideEntryID && inLinkRange)
                || (self.attachedID != 0 && other.GetID() == self.attachedID)) {
                // The link reads only the range; the sight is the sensors'.
                needVector();
                self.UpdateDataLink(other, rangeNm, 1, 1, options);
                linkRan = true;
                if (self.sideEntryID == other.sideEntryID)
                    baseCase = true;
            }
        }
    }

    // 5. A known unit: a full contact only by the options word. Such a
    // contact is no detection: the answer stays what the record held.
    Contact* found = nullptr;
    bool detected = false;
    if (own || optionsCase || baseCase) {
        if (optionsCase && !optionsMakeNoContact) {
            found = NewFullContact(other, other.GetSeenDamagePercent());
            if (other.HasActiveEmitter())
                ListEmitters(*found, other);
        }
    } else if (const int32_t reach = self.GetDetectionReach(other);
               haveVector || !gShortcut || !SurelyBeyond(chord(), reach)) {
        needVector();
        if (reach >= rangeNm) {
            // 6 to 8. The sensors, within the detection reach.
            uint8_t sight = 0;
            uint8_t within = 0;
            WorkOutSight(self, other, rangeNm, linkRan, sight, within);
            found = RunSensors(self, other, vector, sight, within);
            detected = found != nullptr;
        }
    }

    // 9, 10.
    if (found != nullptr)
        PostDetection(found, self, other, options);
    return answer || detected;
}

}  // namespace unit_detection

namespace {

void ReportToRecord(SideContacts& record, Contact* held, const Unit& self, const Unit& other);

// Step 3 of the pair for one direction: the observer's side learns a base
// at once, unless it saw it this very second.
// Needs: IsRevealedBase(observed).
// The report goes to the record and contact looked up here (the observer's
// ReportToBase, which is ReportToBaseOf wherever this pair step is
// installed, would look them up again).
void RevealBase(Unit& observer, Unit& observed)
{
    SideContacts* const record = UnitDetection::RecordOf(observer);
    if (record == nullptr)
        return;
    Contact* const held = record->GetContact(observed.GetID());
    if (held == nullptr || held->lastDetection.Get() < gam2arena::GetGameTime())
        ReportToRecord(*record, held, observer, observed);
}

// Step 3 of the pair: each way, the test in line, the report only for a
// base; which of the two was a base.
inline void RevealBasesOf(Unit& a, Unit& b, bool& baseA, bool& baseB)
{
    baseA = IsRevealedBase(b);   // a observing b
    if (baseA)
        RevealBase(a, b);
    baseB = IsRevealedBase(a);
    if (baseB)
        RevealBase(b, a);
}

}  // namespace

namespace unit_detection {

// The pair step. UnitDetection::PairVerdictOf (UnitDetection.h) tells
// ahead which pairs it leaves as they are, or changes only by step 3, from
// what it reads here: the two must change together.
void UpdatePairDetectionOf(Unit& a, Unit& b)
{
    // 1.
    const bool sameSide = a.GetSideID() == b.GetSideID();
    const uint16_t intelA = DetectionOptions::For(a);
    const uint16_t intelB = DetectionOptions::For(b);

    // 3. Bases, each way: the test in line, the report only for a base.
    bool baseA = false;   // a observing b
    bool baseB = false;
    RevealBasesOf(a, b, baseA, baseB);

    // 4. Known without detection.
    bool knownA = (intelA & DetectionOptions::KNOW_EVERY_UNIT) != 0;
    bool knownB = (intelB & DetectionOptions::KNOW_EVERY_UNIT) != 0;
    bool shared = false;
    if ((intelA & DetectionOptions::LINKED_SEE_EACH_OTHER) != 0 && sameSide && HasDatalinks(a)
        && HasDatalinks(b)) {
        knownA = knownB = shared = true;
        if (a.sideEntryID != b.sideEntryID)
            a.UpdateDataLink(b, 1, 1, 1, intelA);
    }

    Contact* contactA = nullptr;   // a's contact on b
    Contact* contactB = nullptr;
    if (!(knownA && knownB)) {
        // 5. The vector from b to a, worked out when something needs it.
        // When the pass worked it out ahead, it is taken from there, with
        // the sight's answers (PairGeometry.h).
        // Worked out here, its bearing is left to NavMath until read: the
        // jamming entries and the sensors read it, the link and the sight
        // only the range. Nothing between here and those reads works out
        // another vector that way.
        NavVector fromB;
        bool haveVector = false;
        int32_t rangeNm = 0;
        const PairGeometry::Entry* geometry = nullptr;
        const auto needVector = [&]() {
            if (!haveVector) {
                geometry = PairGeometry::Find(a, b);
                fromB = geometry != nullptr ? geometry->fromB
                                            : NavMath::VectorLeavingBearing(b.GetPosition(), a.GetPosition());
                rangeNm = fromB.range / RANGE_PER_NM;
                haveVector = true;
            }
        };
        const auto needBearing = [&]() {
            if (fromB.bearing == NavMath::BEARING_LEFT)
                fromB.bearing = NavMath::BearingOfLastVector();
        };
        // The squared chord of the range bounds, likewise worked out once.
        double chord2 = -1;
        const auto chord = [&]() {
            if (chord2 < 0)
                chord2 = SquaredChord(a, b);
            return chord2;
        };
        const bool jamA = a.TestFlags(UnitFlag::KEEPS_JAMMING) && b.IsJamming();
        const bool jamB = b.TestFlags(UnitFlag::KEEPS_JAMMING) && a.IsJamming();
        if (jamA || jamB) {
            needVector();
            needBearing();
        }
        ReplaceJammingEntry(a, b.GetID(), jamA ? b.BuildJammingEntry(fromB) : nullptr);
        ReplaceJammingEntry(b, a.GetID(), jamB ? a.BuildJammingEntry(Turned(fromB)) : nullptr);

        // 6. The data link.
        bool handled = false;
        bool linkRan = false;
        if (a.TestFlags(UnitFlag::LINKS_RECORDS) && b.TestFlags(UnitFlag::LINKS_RECORDS)) {
            // The step runs when the pair is known friendly or the sides are
            // friendly within link reach. Both tests only read, so the
            // cheaper one goes first: friendly sides within reach need no
            // look-up of the held contacts, and a's held contact showing a
            // friend needs none of b's. Link reaches run to thousands of
            // miles: the cheap range bounds settle nearly every pair without
            // the exact range.
            bool linkStep = false;
            if (a.TestFlags(UnitFlag::DATA_LINK) && FriendlySides(a.GetSideID(), b.GetSideID())) {
                const uint16_t reach = std::min(a.GetLinkReach1(), b.GetLinkReach1());
                if (haveVector || !gShortcut) {
                    needVector();
                    linkStep = rangeNm <= reach;
                } else if (!SurelyBeyond(chord(), reach)) {
                    linkStep = SurelyWithin(chord(), reach);
                    if (!linkStep) {
                        needVector();
                        linkStep = rangeNm <= reach;
                    }
                }
            }
            if (!linkStep)
                linkStep = HoldsFriendlyContact(a, b);
            if (!linkStep)
                linkStep = HoldsFriendlyContact(b, a);
            if (linkStep) {
                // The link reads only the range, and that only between two
                // records or toward the unit's attached partner; its sight
                // is worked out when the sensors run (WorkOutSight).
                if (!gShortcut || UnitDetection::LinkReadsRange(a, b))
                    needVector();
                a.UpdateDataLink(b, rangeNm, 1, 1, intelA);
                linkRan = true;
                if (a.sideEntryID == b.sideEntryID)
                    handled = shared = true;
            }
        }

        // 7. The sensors, each way within its detection reach.
        bool runA = !handled && !baseA && !knownA;
        bool runB = !handled && !baseB && !knownB;
        const int32_t reachA = runA ? a.GetDetectionReach(b) : -1;
        const int32_t reachB = runB ? b.GetDetectionReach(a) : -1;
        if ((runA || runB) && !haveVector && gShortcut && SurelyBeyond(chord(), std::max(reachA, reachB)))
            runA = runB = false;
        if (runA || runB) {
            needVector();
            runA = runA && reachA >= rangeNm;
            runB = runB && reachB >= rangeNm;
        }
        if (runA || runB) {
            uint8_t sight = 0;
            uint8_t within = 0;
            WorkOutSight(a, b, rangeNm, linkRan, sight, within, geometry);
            // The gates' answers the pair's geometry holds serve while the
            // verdicts they were worked out with stand.
            const auto gates = [&](uint8_t asks) {
                return geometry == nullptr || (geometry->bits & PairGeometry::GATES) == 0
                               || !PairGeometry::VerdictsStandFor(a, b)
                           ? GATES_UNKNOWN
                           : (geometry->bits & asks) != 0 ? GATES_PASS : GATES_REFUSE;
            };
            const auto unheard = [&](uint8_t bit) { return geometry != nullptr && (geometry->sonars & bit) != 0; };
            // The bearing is read only for a direction whose gates let a
            // sensor be asked: the gate checks read the range alone and work
            // out no vector, so NavMath's last vector is still this pair's
            // when b's direction reads it after a's refused; after a's
            // sensors ran it was read already.
            if (runA && SensorGatesPass(a, b, fromB.range, sight, within, gates(PairGeometry::ASKS_A))) {
                needBearing();
                contactA = AskSensors(a, b, Turned(fromB), sight, within, unheard(PairGeometry::UNHEARD_A));
            }
            if (runB && SensorGatesPass(b, a, fromB.range, sight, within, gates(PairGeometry::ASKS_B))) {
                needBearing();
                // b's look at a draws from the stream of its own direction.
                const DirectionDraws drawsOfB(b.GetID(), a.GetID());
                contactB = AskSensors(b, a, fromB, sight, within, unheard(PairGeometry::UNHEARD_B));
            }
        }
    }

    // 8. Known without detection.
    if (!shared) {
        if ((intelA & DetectionOptions::KNOW_EVERY_UNIT) != 0 && contactA == nullptr) {
            contactA = NewFullContact(b, b.GetDamagePercent());
            if (a.GetBandReach(UNIT_DETECTION_EMITTER_KINDS) > 0)
                ListEmitters(*contactA, a);
        }
        if ((intelB & DetectionOptions::KNOW_EVERY_UNIT) != 0 && contactB == nullptr) {
            contactB = NewFullContact(a, a.GetDamagePercent());
            if (b.GetBandReach(UNIT_DETECTION_EMITTER_KINDS) > 0)
                ListEmitters(*contactB, b);
        }
    }

    // 9.
    if (contactA != nullptr)
        PostDetection(contactA, a, b, intelA);
    if (contactB != nullptr)
        PostDetection(contactB, b, a, intelB);
}

}  // namespace unit_detection

namespace {

// The full contact of `other` that `self`'s side record gets without
// detection (ReportToBaseOf), filled in after its construction.
void FillBaseReport(Contact& contact, const Unit& self, const Unit& other)
{
    contact.sideId = static_cast<uint8_t>(other.GetSideID());
    contact.identifiedAs = other.GetAnnexID();
    contact.sizeClass = other.GetSizeClass();
    contact.name = other.GetName();
    contact.knownBits |= UNIT_DETECTION_FULL_KNOWN_BITS;
    SetCondition(contact, other, other.GetDamagePercent());
    if (self.GetBandReach(UNIT_DETECTION_EMITTER_KINDS) > 0)
        ListEmitters(contact, self);
}

// A base report to a record that holds a contact on the base, worked on
// that contact in place: what merging the report FillBaseReport fills in
// (Contact::Merge) changes, in the merge's order, without building it. The
// report is of kind 0, seen now, with no area, sensor bits, observer, hold,
// threat or estimates; its speed and course are 0 and known, and its
// condition bits are never read (no sensor bit of its latest look asks for
// them). Answers false, changing nothing, where the merge does more than
// this: a held contact seen this second or later, one whose side is not yet
// known (a hostile act then turns sides), or one on a decoy or on a unit
// the arena finds under another id.
bool RefreshHeldBase(SideContacts& record, Contact& held, const Unit& self, const Unit& other)
{
    const uint32_t now = gam2arena::GetGameTime();
    if (now <= held.lastDetection.Get() || held.sideId == 0 || gam2arena::FindUnit(other.GetID()) != &other)
        return false;
    if (other.GetTypeLetter() == 'W' && other.GetWeaponKind() == Contact::DECOY_WEAPON_KIND)
        return false;
    const bool emits = self.GetBandReach(UNIT_DETECTION_EMITTER_KINDS) > 0;
    record.ChangeHeld(held, [&](Contact& contact) {
        contact.signalValue = 0;
        if (contact.identifiedAs == 0)
            contact.sizeClass = other.GetSizeClass();
        contact.detectionKind = 0;
        contact.targetMask = other.GetTargetMask() | (emits ? UNIT_DETECTION_EMITTER_TYPE_FLAG : 0);
        const uint16_t identity = other.GetAnnexID();
        if (contact.identifiedAs == 0 && identity != 0) {
            contact.identifiedAs = identity;
            contact.name = other.GetName();
            contact.changeBits |= ContactChange::IDENTIFIED;
        }
        if (const auto side = static_cast<uint8_t>(other.GetSideID()); side != 0)
            contact.sideId = side;
        contact.speed = 0;
        contact.speedEstimate = 0;
        // The merge's course change, the held course against the report's 0
        // as 16-bit fields.
        if ((contact.knownBits & ContactKnown::COURSE) != 0
            && std::abs(int32_t{static_cast<int16_t>(contact.course)}) >= BASE_COURSE_CHANGE_DEGREES)
            contact.changeBits |= ContactChange::COURSE;
        contact.course = 0;
        contact.courseEstimate = 0;
        contact.sensorBitsLatest = 0;
        // A facility held without an area stays where it was first placed.
        if (!(contact.GetArea() == nullptr && contact.typeLetter == 'F')) {
            contact.SetPosition(other.PositionObject::GetPosition());
            contact.UpdateXY();
            contact.SetAltitude(other.PositionObject::GetAltitude());
            contact.SetArea(nullptr);
        }
        contact.bandWord = other.GetStateFlags();
        contact.knownBits = static_cast<uint16_t>((contact.knownBits | UNIT_DETECTION_FULL_KNOWN_BITS) & ~ContactKnown::AREA);
        if (contact.GetArea() != nullptr)
            contact.knownBits |= ContactKnown::AREA;
        contact.sensorsLatest.DeleteAll();
        if (emits) {
            IDList emitters;
            self.CollectSensorsFor(emitters, UNIT_DETECTION_EMITTER_KINDS, 0);
            for (const IDNode* id = emitters.First(); id != nullptr; id = id->GetNext()) {
                if (contact.sensorsEver.Find(id->GetKey()) == nullptr)
                    contact.sensorsEver.Insert(new IDNode(id->GetKey()));
                if (contact.sensorsLatest.Find(id->GetKey()) == nullptr)
                    contact.sensorsLatest.Insert(new IDNode(id->GetKey()));
            }
        }
        contact.observerId = 0;
        contact.hostileAct = contact.hostileAct != 0 ? 1 : 0;
        contact.lastDetection = GameTime(now);
        contact.CenterOnArea();
        contact.changeBits &= static_cast<uint16_t>(~(ContactChange::AREA_APPEARED | ContactChange::AREA_VANISHED));
        if (contact.hadArea == 0 && contact.GetArea() != nullptr)
            contact.changeBits |= ContactChange::AREA_APPEARED;
        else if (contact.hadArea != 0 && contact.GetArea() == nullptr)
            contact.changeBits |= ContactChange::AREA_VANISHED;
        contact.SetBandFlag(contact.bandFlag);
        contact.detectionHistory |= 1;
        contact.trackHistory |= 1;
    });
    return true;
}

// ReportToBaseOf for the self's record and the contact it holds on other
// (null: none), both looked up already.
void ReportToRecord(SideContacts& record, Contact* held, const Unit& self, const Unit& other)
{
    // A base is reported to nearly every record in every pair pass: when
    // the record holds it already, the held contact changes in place as the
    // merged report would change it (or, where that does not serve, the
    // report is built in place and merged); otherwise the report is built
    // once, where the record lists it. A record drops every report of its
    // own units unread, so none is built.
    if (record.ownUnits.Find(other.GetID()) != nullptr)
        return;
    if (held != nullptr) {
        if (gHeldBaseShortcut && RefreshHeldBase(record, *held, self, other))
            return;
        Contact report(other, 0);
        FillBaseReport(report, self, other);
        record.MergeIntoHeld(report);
        return;
    }
    auto* contact = new Contact(other, 0);
    AllocationCheck(contact);
    FillBaseReport(*contact, self, other);
    record.MergeContact(&contact);
}

}  // namespace

namespace unit_detection {

void ReportToBaseOf(Unit& self, Unit& other)
{
    if (SideContacts* const record = UnitDetection::RecordOf(self))
        ReportToRecord(*record, record->GetContact(other.GetID()), self, other);
}

SignatureRecord* BuildJammingEntryOf(const Unit& self, const NavVector& vector)
{
    if (!self.IsJamming())
        return nullptr;
    const uint16_t sector = UnitDetection::SectorBit(vector.bearing, self.GetCourse());
    const int32_t loss = 2 * static_cast<int32_t>(Log10Times100(static_cast<uint32_t>(std::max(vector.range, 0))));
    SignatureRecord* entry = nullptr;
    for (const Sensor* sensor = self.sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
        if (sensor->GetSensorType() != Sensor::TYPE_ECM || sensor->GetState() != Sensor::STATE_ACTIVE
            || (sensor->targetClasses & sector) == 0)
            continue;
        if (entry == nullptr) {
            entry = new SignatureRecord(self.GetID());
            AllocationCheck(entry);
        }
        const int32_t level = std::clamp<int32_t>(sensor->jamMargin - loss, -32768, 32767);
        entry->SetBandLevel(sensor->searchBands, static_cast<int16_t>(level));
    }
    if (entry != nullptr) {
        int32_t bearing = vector.bearing % ANGLE_FULL;
        if (bearing < 0)
            bearing += ANGLE_FULL;
        const int16_t tenths = static_cast<int16_t>(bearing / ANGLE_PER_TENTH);
        entry->SetDirection(tenths >= HALF_TURN_TENTHS ? static_cast<int16_t>(tenths - HALF_TURN_TENTHS)
                                                       : static_cast<int16_t>(tenths + HALF_TURN_TENTHS));
    }
    return entry;
}

uint16_t RingSpacing()
{
    return SonarConditions::GetHalfInterval();
}

}  // namespace unit_detection

namespace UnitDetection {

bool SurelyBeyondReach(const Unit& a, const Unit& b, int32_t reach)
{
    return gShortcut && SurelyBeyond(SquaredChord(a, b), reach);
}

int AspectOf(int32_t targetCourse, int32_t bearing)
{
    int64_t angle = (int64_t{targetCourse} - bearing - ANGLE_HALF) % ANGLE_FULL;
    if (angle < 0)
        angle += ANGLE_FULL;
    if (angle > ANGLE_HALF)
        angle = ANGLE_FULL - angle;
    if (angle < ANGLE_EIGHTH)
        return 0;
    return angle <= 3 * int64_t{ANGLE_EIGHTH} ? 1 : 2;
}

// The pair step asks it of every pair each way: bearings and courses within
// one turn, as the pair step's are, fold with one addition; others take the
// 64-bit remainder.
uint16_t SectorBit(int32_t bearing, int32_t course)
{
    // The bit of each octant of the relative bearing, clockwise from the bow.
    static constexpr uint16_t OCTANT_BITS[8] = {0x01, 0x02, 0x04, 0x08, 0x80, 0x40, 0x20, 0x10};
    int32_t relative = 0;
    if (static_cast<uint32_t>(bearing) < uint32_t{ANGLE_FULL} && static_cast<uint32_t>(course) < uint32_t{ANGLE_FULL}) {
        relative = bearing - course;   // within one turn either side
        if (relative < 0)
            relative += ANGLE_FULL;
    } else {
        int64_t folded = (int64_t{bearing} - course) % ANGLE_FULL;
        if (folded < 0)
            folded += ANGLE_FULL;
        relative = static_cast<int32_t>(folded);
    }
    return OCTANT_BITS[static_cast<uint32_t>(relative) / uint32_t{ANGLE_EIGHTH}];
}

SideContacts* RecordOf(const Unit& unit)
{
    return unit.sideEntryID != 0 ? SideContactsList::FindInArena(unit.sideEntryID) : nullptr;
}

void RevealBases(Unit& a, Unit& b)
{
    bool baseA = false;
    bool baseB = false;
    RevealBasesOf(a, b, baseA, baseB);
}

bool StepLinkedPairOfOneRecord(Unit& a, Unit& b)
{
    // The pair step's own tests, in the order it reads them: no base to
    // report (a record's own units are never reported to it either), no
    // options, no jamming entry to build or drop, and a link step that needs
    // no range and takes the sensors out (handled).
    if (!gShortcut || a.sideEntryID != b.sideEntryID || a.sideEntryID == 0 || DetectionOptions::gRealismLevel != 0
        || !a.TestFlags(UnitFlag::LINKS_RECORDS) || !a.TestFlags(UnitFlag::DATA_LINK)
        || !b.TestFlags(UnitFlag::LINKS_RECORDS) || b.GetID() == a.attachedID)
        return false;
    if ((a.TestFlags(UnitFlag::KEEPS_JAMMING) && b.IsJamming()) || (b.TestFlags(UnitFlag::KEEPS_JAMMING) && a.IsJamming())
        || HoldsJammingEntryOf(a, b.GetID()) || HoldsJammingEntryOf(b, a.GetID()))
        return false;
    if (IsRevealedBase(a) || IsRevealedBase(b) || !FriendlySides(a.GetSideID(), b.GetSideID())
        || !SurelyWithin(SquaredChord(a, b), std::min(a.GetLinkReach1(), b.GetLinkReach1())))
        return false;
    // No range was worked out: the pair step hands the link 0.
    a.UpdateDataLink(b, 0, 1, 1, 0);
    return true;
}

OwnRecordLink OwnRecordLinkOf(const Unit& unit)
{
    OwnRecordLink link;
    link.point = SpherePointOf(unit);
    link.id = unit.GetID();
    link.record = unit.sideEntryID;
    link.side = unit.GetSideID();
    link.attached = unit.attachedID;
    link.linkReach = unit.GetLinkReach1();
    link.flags = unit.GetFlags();
    link.plain = gShortcut && DetectionOptions::gRealismLevel == 0 && unit.TestFlags(UnitFlag::LINKS_RECORDS)
                 && !unit.IsJamming() && !unit.TestFlags(UnitFlag::KEEPS_JAMMING)
                 && unit.JammingEntries().First() == nullptr && !IsRevealedBase(unit);
    link.marked = link.plain && unit.TestFlags(UnitFlag::DATA_LINK) && !unit.IsGroup()
                  && unit.GetTypeLetter() != SonobuoyLine::TYPE_LETTER && LinkMarkCurrent(unit);
    return link;
}

void FetchAhead(uint16_t id)
{
    __builtin_prefetch(&gSpherePoints[id]);
}

bool HoldsFriendlyContactOn(const Unit& observer, const Unit& target)
{
    return HoldsFriendlyContact(observer, target);
}

PairFacts PairFactsOf(const Unit& unit)
{
    PairFacts facts;
    facts.id = unit.GetID();
    facts.side = unit.GetSideID();
    facts.record = unit.sideEntryID;
    facts.attached = unit.attachedID;
    facts.linkReach = unit.GetLinkReach1();
    facts.revealedBase = IsRevealedBase(unit);
    facts.keepsJamming = unit.TestFlags(UnitFlag::KEEPS_JAMMING);
    facts.jamming = unit.IsJamming();
    facts.jammingEntries = unit.JammingEntries().First() != nullptr;
    facts.links = unit.TestFlags(UnitFlag::LINKS_RECORDS);
    facts.dataLink = unit.TestFlags(UnitFlag::DATA_LINK);
    facts.datalinks = HasDatalinks(unit);
    facts.linkMarkCurrent = LinkMarkCurrent(unit);
    facts.weapon = unit.GetTypeLetter() == 'W';
    facts.atOrAboveSurface = unit.PositionObject::GetAltitude() >= 0;
    // A group and a sonobuoy line step no pair of their own.
    facts.stepsPairs = !unit.IsGroup() && unit.GetTypeLetter() != SonobuoyLine::TYPE_LETTER;
    return facts;
}

void AddLinkRecordFacts(const Unit& unit, std::vector<LinkRecordFacts>& records)
{
    for (const DatalinkRecord* r = unit.datalinks.First(); r != nullptr; r = r->GetNext())
        records.push_back({r->linkState, r->channelKind, r->channelFlags, r->linkRange});
}

bool AreFriendly(uint16_t side, uint16_t other)
{
    // The answers are kept by side pair until the relations change: the pair
    // step asks of nearly every pair, and the relation itself is found by
    // two searches.
    return FriendlySides(side, other);
}

}  // namespace UnitDetection

void UnitDetection::RevealByOptions(Contact& contact, const Unit& target, uint16_t options)
{
    if ((options & DetectionOptions::TRUE_SIDE) != 0)
        contact.sideId = static_cast<uint8_t>(target.GetSideID());
    if ((options & DetectionOptions::TRUE_IDENTITY) != 0) {
        contact.name = target.GetName();
        contact.identifiedAs = target.GetAnnexID();
        contact.sizeClass = target.GetSizeClass();
    }
}

void UnitDetection::Absorb(Contact*& found, Contact* detection)
{
    if (detection == nullptr)
        return;
    if (found == nullptr) {
        found = detection;
        return;
    }
    found->Merge(*detection);
    found->MergeDetectionValue(*detection);
    delete detection;
}

bool SetHeldBaseShortcut(bool on)
{
    const bool previous = gHeldBaseShortcut;
    gHeldBaseShortcut = on;
    return previous;
}

bool SetPairReachShortcut(bool on)
{
    const bool previous = gShortcut;
    gShortcut = on;
    return previous;
}
