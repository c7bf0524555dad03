// PairGeometry.cpp: the units' views taken as the pass begins, the rows of
// worked-out pairs (one row for each earlier unit, filled by whichever thread
// takes it) and the look-up of the pair step.
#include "engagement/PairGeometry.h"

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <thread>
#include <unordered_set>
#include <utility>

#include "annex/SignatureRecord.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "core/WorkerPool.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/ContactCalls.h"
#include "engagement/PairBounds.h"
#include "engagement/SensorClasses.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "engagement/UnitDetection.h"
#include "units/DatalinkRecord.h"
#include "units/DetectionOptions.h"
#include "units/PairInputs.h"
#include "units/Sensor.h"
#include "units/SensorList.h"
#include "units/Unit.h"
#include "world/Map.h"

namespace PairGeometry {
namespace {

// What the rows read of one unit, taken as the pass begins, so that no
// thread but the caller's reads a unit while the pass changes them. It
// answers DetectionReachBetween's questions as the unit does.
struct View {
    const Unit* unit = nullptr;
    uint16_t id = 0;
    uint16_t key = 0;
    uint8_t bits = 0;
    uint8_t partners = 0;    // PassUnit::partners
    uint8_t side = 0;        // its place in gSides
    bool facility = false;   // type letter 'F'
    bool links = false;      // links its side records (UnitFlag::LINKS_RECORDS)
    int16_t altitude = 0;    // Unit::GetAltitude
    uint16_t horizon = 0;    // nautical miles
    int32_t course = 0;      // angle units, for the sensors' sectors
    uint16_t altitudeBand = 0;
    uint16_t stateFlags = 0;
    uint32_t targetMask = 0;
    uint16_t searchReach6 = 0, searchReachAlt6 = 0;
    uint16_t searchReach1 = 0, searchReachAlt1 = 0;
    uint16_t searchReach8 = 0, searchReachAlt8 = 0;
    LatLonPoint position;
    SpherePoint sphere;
    // What the verdict reads (UnitDetection::PairVerdictOf), and the place of
    // the friendly-contact table of its record and side in gHolds
    // (NO_HOLDS: none usable, so no verdict on its pairs).
    UnitDetection::PairFacts facts;
    uint16_t holds = 0;
    // Its search entries, at gEntries[entryFirst] on; and for each band
    // mask of gEmissionMasks (bit k for mask k) whether it emits in it.
    uint32_t entryFirst = 0;
    uint32_t entryCount = 0;
    uint8_t emits = 0;
    // Whether any of its search entries is a sonar's.
    bool sonar = false;
    // Its datalink records, at gLinkRecords[linkFirst] on.
    uint32_t linkFirst = 0;
    uint32_t linkCount = 0;
    // The units its jamming entries are of, ascending, at gJammers[jammerFirst]
    // on (where facts.jammingEntries).
    uint32_t jammerFirst = 0;
    uint32_t jammerCount = 0;

    // As Unit::GetEmissionLevel answers the search entries' emission gate:
    // not 0 where it emits; a mask not listed counts as emitting.
    int16_t GetEmissionLevel(uint32_t bands) const;
    std::span<const SensorList::SearchEntry> SearchEntries() const;
    std::span<const UnitDetection::LinkRecordFacts> LinkRecords() const;
    // Whether it held, as the pass began, a jamming entry of the unit `id`.
    bool HoldsJammingEntryOf(uint16_t id) const;
    uint16_t GetAltitudeBand() const { return altitudeBand; }
    uint16_t GetStateFlags() const { return stateFlags; }
    int16_t GetAltitude() const { return altitude; }
    uint32_t GetTargetMask() const { return targetMask; }
    uint16_t GetHorizon() const { return horizon; }
};

unsigned gThreads = 1;
bool gOpen = false;
// Whether the rows hold verdicts: set as the pass begins, with the options
// word 0. The rows' threads read it; it changes only while none is at work.
bool gWorkVerdicts = false;
size_t gQuietCheckFailures = 0;
const Map* gMapWorkedOn = nullptr;
std::vector<View> gViews;
// What a row reads of every partner before its view, flat by place: a few
// bytes of each unit and its point on the sphere, so that the many pairs
// the range bounds settle (beyond both detection reaches, or of one record
// linking within the link reach) are settled without the views' lines. It
// answers DetectionReachBetween's questions as the view does.
struct Brief {
    uint16_t key = 0;
    uint8_t bits = 0;
    uint8_t partners = 0;     // PassUnit::partners
    uint8_t side = 0;         // View::side
    bool links = false;       // View::links
    // Both units plain (a verdict on their pairs, neither jamming, keeping
    // jamming, holding jamming entries nor a base its observers learn at
    // once): the verdict of a pair beyond both detection reaches that do
    // not both link their records is QUIET (PairVerdictOf without a range).
    bool plain = false;
    uint16_t id = 0;          // View::id
    uint16_t record = 0;      // View::facts.record
    uint16_t linkReach = 0;   // View::facts.linkReach
    int16_t altitude = 0;
    uint16_t horizon = 0;
    uint16_t altitudeBand = 0;
    uint16_t stateFlags = 0;
    uint32_t targetMask = 0;
    uint16_t searchReach6 = 0, searchReachAlt6 = 0;
    uint16_t searchReach1 = 0, searchReachAlt1 = 0;
    uint16_t searchReach8 = 0, searchReachAlt8 = 0;
    uint16_t holds = 0;       // View::holds
    uint8_t emits = 0;        // View::emits
    uint32_t entryFirst = 0;  // View::entryFirst
    uint32_t entryCount = 0;  // View::entryCount

    int16_t GetEmissionLevel(uint32_t bands) const;
    std::span<const SensorList::SearchEntry> SearchEntries() const;
    uint16_t GetAltitudeBand() const { return altitudeBand; }
    uint16_t GetStateFlags() const { return stateFlags; }
    int16_t GetAltitude() const { return altitude; }
    uint32_t GetTargetMask() const { return targetMask; }
    uint16_t GetHorizon() const { return horizon; }
};
std::vector<Brief> gBriefs;
std::vector<SpherePoint> gPoints;
// The same, as masks of the pass's places (bit p % 64 of word p / 64), so
// that a row walks a word of its partners at a time: the places seen with
// pair bit 2 (SEEN and BIT_2), seen with pair bit 4, and for each of the
// three pass's pair bits the places whose partners hold it; and for each
// place the next later place of the same key (SIZE_MAX: none).
std::vector<uint64_t> gSeen2Places;
std::vector<uint64_t> gSeen4Places;
std::vector<uint64_t> gPartnerPlaces[3];
std::vector<size_t> gNextOfKey;
// And the places of plain units (Brief::plain), of units that link their
// records (View::links), and of each side's units (by its place in gSides,
// words of gViews.size() places each).
std::vector<uint64_t> gPlainPlaces;
std::vector<uint64_t> gLinkingPlaces;
std::vector<uint64_t> gSidePlaces;
// The side records of the pass's units (View::facts.record), ascending, and
// each one's places (words of gViews.size() places each, in that order).
std::vector<uint16_t> gRecords;
std::vector<uint64_t> gRecordPlaces;
// The CPU time the rows took on every thread (RowNanoseconds).
std::atomic<uint64_t> gRowNanoseconds{0};
// The sides of the pass's units, and whether each two are friendly
// (UnitDetection::AreFriendly), by their places there.
std::vector<uint16_t> gSides;
std::vector<uint8_t> gFriendly;
// One row's tables (or one block's, indexed from the block's first place):
// the worked-out pairs in the order of their later units, and for each later
// unit the place of its pair there, counted from 1 (0: none), both empty for
// a row of no sensing unit; and the verdicts: bit j (of word j / 64) set
// where the pair step of the row's unit and the unit at place j would leave
// them as they are, the places the pass has to visit (Visits), and those
// visited for a base's reports alone.
struct RowTables {
    std::vector<Entry> entries;
    std::vector<uint16_t> places;
    std::vector<uint64_t> quiet, visits, reveals;
};
// Each row's tables as the workers (or the pair step's thread, taking an
// open row) make them.
std::vector<RowTables> gRows;
// A second set, which the pair step's thread fills for a row a worker held
// past the patience (SetRowPatience) instead of waiting for it; gOwnCopy[i]
// says that row i is read from here. Written and read on that thread alone.
std::vector<RowTables> gOwnRows;
std::vector<uint8_t> gOwnCopy;
// The friendly-contact tables of the pass: for one record and one asking
// side, a bit for each unit id the record holds a contact on that shows a
// side friendly to the asking one (SideContacts::HoldsFriendlyContact), as
// the record stood when the pass began.
struct HoldsTable {
    uint16_t record = 0;
    uint16_t side = 0;
    std::vector<uint64_t> bits = std::vector<uint64_t>(0x10000 / 64, 0);
    std::vector<uint16_t> keys;   // the bits set, to clear them again
    // Every unit id the record holds a contact on, with the contact's best
    // chance so far (auxB), which a sonar's test reads; ascending. For each,
    // whether a verdict of the pass was worked out from that best, or the
    // pair step has lowered it since (BEST_RELIED_ON, BEST_LOWERED): a best
    // lowered is read by no verdict worked out after, and one lowered after
    // a verdict read it is marked (HeldBestLowered).
    std::vector<std::pair<uint16_t, uint16_t>> bests;
    std::unique_ptr<std::atomic<uint8_t>[]> bestUses;
    size_t bestUseRoom = 0;
};
constexpr uint8_t BEST_UNREAD = 0;
constexpr uint8_t BEST_RELIED_ON = 1;
constexpr uint8_t BEST_LOWERED = 2;
constexpr uint16_t NO_HOLDS = 0xFFFF;          // no table usable
constexpr uint16_t HOLDS_NONE_HELD = 0xFFFE;   // no record: holds nothing
// The keys met so far while a table is built: a key met twice is found.
std::vector<uint64_t> gSeenKeys(0x10000 / 64, 0);
std::vector<HoldsTable> gHolds;
size_t gHoldsUsed = 0;
// The place in gHolds of the last table built for each record.
std::vector<uint16_t> gLastHoldsOf(0x10000, 0);
// The contact list of each record a table was built for, with the record's
// key, in the order of the lists' addresses once the views are taken: a mark
// of a contact of one of these lists touches the verdicts
// (PairInputs::ContactChanged); a mark of any other list, none.
std::vector<std::pair<std::uintptr_t, uint16_t>> gRecordLists;
// Whether a record is listed there, by its key.
std::vector<uint8_t> gRecordListed(0x10000, 0);
// The datalink records of the units whose verdicts are worked out, each
// with its unit's place, in the order of their addresses: a mark of one of
// them touches the verdicts of that unit (PairInputs::LinkRecordChanged).
std::vector<std::pair<std::uintptr_t, size_t>> gLinkOwners;
// The same units' moving objects, with their places, in the order of their
// addresses (PairInputs::ObjectChanged).
std::vector<std::pair<std::uintptr_t, size_t>> gObjectPlaces;
// The marks taken in so far (verdicts::TakeMarks): the places of the units
// marked; each record with a contact marked, and each unit some record's
// contact on which is marked, with the pairs of the two (record key << 16 |
// unit id); and the lists of those set, to clear them for the next pass.
std::vector<uint8_t> gPlaceMarked;
std::vector<uint16_t> gRecordMarked(0x10000, 0);   // its place in gRecordsMarked + 1
std::vector<uint8_t> gUnitMarked(0x10000, 0);
std::vector<uint16_t> gRecordsMarked;
std::vector<uint16_t> gUnitsMarked;
std::unordered_set<uint32_t> gContactsMarked;
// The same marks as masks of the pass's places (bit p % 64 of word p / 64),
// so that a row finds the partners a mark touches without walking them: the
// places marked; for each record with a contact marked (by its place in
// gRecordsMarked), the places of the units it has a contact marked on, and
// those of its own units.
std::vector<uint64_t> gPlaceMarkBits;
struct RecordMarks {
    std::vector<uint64_t> contacts;
    std::vector<uint64_t> units;
};
std::vector<RecordMarks> gRecordMarks;
// For each of the three pair bits, the places whose partners hold it; and
// each place by its key, sorted: a row's partners are the later places of
// another key holding any of its pair bits. Made for a pass when a row
// first needs them (gPartnersMade).
std::vector<uint64_t> gPartnerBits[3];
std::vector<std::pair<uint16_t, uint16_t>> gKeyPlaces;
bool gPartnersMade = false;
// The row verdicts::MarkedVisits last answered: its places to visit, and
// those of them whose verdict a mark holds back (verdicts::gHeld).
std::vector<uint64_t> gMarkedRowVisits;
std::vector<uint64_t> gMarkedRowHeld;
std::vector<uint64_t> gMarkedRowPartners;   // its later partners (verdicts::gHeldOf)
// The search entries of the pass's units (View::entryFirst), and the band
// masks their emission gates ask of a target (at most EMISSION_MASKS; the
// others count as emitting).
std::vector<SensorList::SearchEntry> gEntries;
// For each of gEntries that is a sonar's, what its test reads of the set.
std::vector<SonarSensor::Ear> gEars;
// For each of gEntries, the squared chord past which the range is surely
// beyond the entry's farthest (BeyondChord2 of its whole miles); past every
// chord where it has no farthest.
std::vector<double> gEntryBeyond;
// What a sonar's test reads of each unit of the pass, by its place (for the
// units with verdicts), and the game time the pass runs at.
std::vector<SonarSensor::Heard> gHeard;
uint32_t gPassTime = 0;
std::vector<UnitDetection::LinkRecordFacts> gLinkRecords;
std::vector<uint16_t> gJammers;
constexpr size_t EMISSION_MASKS = 8;
std::vector<uint32_t> gEmissionMasks;
// The shared lookout's sector mask (0 without one): every pair within reach
// whose target lies in a sector it holds asks it.
uint16_t gLookoutSectors = 0;

// The shared lookout's sector mask as it stands, 0 without one.
uint16_t LookoutSectors()
{
    return gDefaultSensor != nullptr ? static_cast<uint16_t>(gDefaultSensor->targetClasses) : uint16_t{0};
}
// An object's address as a number, for sorting and finding (pointers to
// unrelated objects have no order of their own).
std::uintptr_t AddressOf(const void* object)
{
    return reinterpret_cast<std::uintptr_t>(object);
}

// The place in the pass of each unit by id; read only through a view that
// shows the same unit.
std::vector<uint16_t> gPlaceOf(0x10000);
// Each row's state: not taken, being worked out (by a worker or the pair
// step's thread, whichever took it first), or done. A row done was written
// before its state said so.
constexpr uint8_t ROW_OPEN = 0;
constexpr uint8_t ROW_TAKEN = 1;
constexpr uint8_t ROW_DONE = 2;
std::unique_ptr<std::atomic<uint8_t>[]> gRowStates;
// How far the thread working out each row has come: the place it last
// reached, set at the first place it takes in each run of PROGRESS_PLACES
// places, so that the pair step's thread tells a worker still at work on a
// row from one that has lost its core. Read only to see whether it moves.
std::unique_ptr<std::atomic<uint32_t>[]> gRowProgress;
size_t gRowStateRoom = 0;
constexpr size_t PROGRESS_PLACES = 16;
// The first row that may still be open, for the pair step's thread looking
// for a row to work out while it waits (rows before it were all taken).
size_t gHelpFrom = 0;
// The row the pair step reads, kept apart from the rows' own vectors, whose
// neighbours the workers are writing meanwhile.
struct ReadRow {
    size_t row = SIZE_MAX;
    const Entry* entries = nullptr;
    const uint16_t* place = nullptr;
    size_t places = 0;
};
alignas(64) ReadRow gReading;
// Set while the pass is being closed: the rows not yet taken are left.
std::atomic<bool> gLeaveRows{false};
// Its destructor waits for the rows in hand, which read the tables here; the
// hook Pool sets at exit ends the pass before any of them goes.
std::unique_ptr<WorkerPool> gPool;

// The sight answers of one pair within the reach of the sensors, as
// UnitDetection.cpp's WorkOutSight asks them: the map's when both are within
// each other's horizon; the terrain's when within the horizon and the map's
// sight is clear with one unit submerged, or not clear with one airborne,
// or the data link may run between them; without, when one is submerged and
// neither airborne. None of these questions reports anything from the
// worker's thread: the one map error they could meet, a tile without a
// reference cell, is refused when the map loads.
void WorkOutSight(const View& a, const View& b, int32_t rangeNm, bool mayLink, Entry& entry)
{
    entry.altitudeA = a.altitude;
    entry.altitudeB = b.altitude;
    const bool within = int32_t{a.horizon} + b.horizon >= rangeNm;
    const bool airborne = a.altitude >= AIRBORNE_ALTITUDE || b.altitude >= AIRBORNE_ALTITUDE;
    const bool submerged = a.altitude < 0 || b.altitude < 0;
    const Map* const map = gMapWorkedOn;
    bool terrainAsked = submerged && !airborne;
    if (within) {
        entry.bits |= MAP;
        const bool facility = a.facility || b.facility;
        if (facility)
            entry.bits |= FACILITY;
        const bool clear = map == nullptr || (facility ? map->Crosses_Coast_At_Most_Once(a.position, b.position)
                                                       : map->Is_Path_Clear(a.position, b.position));
        if (clear)
            entry.bits |= MAP_CLEAR;
        terrainAsked = mayLink || (clear ? submerged : airborne);
    }
    if (terrainAsked) {
        entry.bits |= TERRAIN;
        uint8_t clear = 1;
        if (map != nullptr) {
            entry.peak = map->HighestPointNotKept(a.position, b.position);
            clear = TerrainClearPast(entry.peak, a.position, a.altitude, b.position, b.altitude);
        }
        if (clear != 0)
            entry.bits |= TERRAIN_CLEAR;
    }
}

// Whether a sonar of x's may listen to y at `range` (range units), as the
// pass began: its range gates pass and it may hear y. The flag gates are
// left out: a sonar they refuse only makes the bottom worked out unread.
bool SonarMayListen(const View& x, const View& y, int32_t range)
{
    if (!x.sonar)
        return false;
    const uint8_t allFlags = SensorList::SearchEntry::FlagBits(true, true);
    const std::span<const SensorList::SearchEntry> entries = x.SearchEntries();
    for (size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].sonar && entries[k].MaySearchWith(allFlags, range) && entries[k].MayHear(y))
            return true;
    }
    return false;
}

// The sea bed between the two units each way, for a sonar that may listen
// (SonarMayListen) where the gates let the direction ask any sensor and
// not every sonar would end unheard.
void WorkOutBottoms(const View& a, const View& b, int32_t range, Entry& entry)
{
    const Map* const map = gMapWorkedOn;
    if (map == nullptr)
        return;
    const bool gates = (entry.bits & GATES) != 0;
    if ((!gates || (entry.bits & ASKS_A) != 0) && (entry.sonars & UNHEARD_A) == 0 && SonarMayListen(a, b, range)) {
        entry.bottomA = (entry.bits & TERRAIN) != 0 ? entry.peak.value
                                                     : map->HighestPointNotKept(a.position, b.position).value;
        entry.sonars |= BOTTOM_A;
    }
    if ((!gates || (entry.bits & ASKS_B) != 0) && (entry.sonars & UNHEARD_B) == 0 && SonarMayListen(b, a, range)) {
        entry.bottomB = map->HighestPointNotKept(b.position, a.position).value;
        entry.sonars |= BOTTOM_B;
    }
}

// The emission level a unit's emission word `emits` gives for bands (one bit
// a mask of gEmissionMasks; 1 for bands no mask names), and its search
// entries in the pass's flat table: what a view and a brief both answer.
int16_t EmissionLevelOf(uint32_t emits, uint32_t bands)
{
    for (size_t k = 0; k < gEmissionMasks.size(); ++k) {
        if (gEmissionMasks[k] == bands)
            return (emits >> k & 1u) != 0 ? 1 : 0;
    }
    return 1;
}

std::span<const SensorList::SearchEntry> EntriesAt(uint32_t first, uint32_t count)
{
    return {gEntries.data() + first, count};
}

int16_t View::GetEmissionLevel(uint32_t bands) const
{
    return EmissionLevelOf(emits, bands);
}

std::span<const SensorList::SearchEntry> View::SearchEntries() const
{
    return EntriesAt(entryFirst, entryCount);
}

std::span<const UnitDetection::LinkRecordFacts> View::LinkRecords() const
{
    return {gLinkRecords.data() + linkFirst, linkCount};
}

int16_t Brief::GetEmissionLevel(uint32_t bands) const
{
    return EmissionLevelOf(emits, bands);
}

std::span<const SensorList::SearchEntry> Brief::SearchEntries() const
{
    return EntriesAt(entryFirst, entryCount);
}

bool View::HoldsJammingEntryOf(uint16_t id) const
{
    const uint16_t* const first = gJammers.data() + jammerFirst;
    return std::binary_search(first, first + jammerCount, id);
}

// x's facts for the verdict of its pair with y: a jamming entry counts only
// where it is y's, the one entry the pair step may drop (it builds one only
// where either unit jams, which the verdict reads apart). The entries the
// pass adds before the pair's own step are of other pairs.
UnitDetection::PairFacts FactsToward(const View& x, const View& y)
{
    UnitDetection::PairFacts facts = x.facts;
    facts.jammingEntries = facts.jammingEntries && x.HoldsJammingEntryOf(y.id);
    return facts;
}

// The contact x's record held on y as the pass began, for the sonars'
// tests of one direction of one pair: looked up at the first sonar's.
struct HeldLookup {
    bool known = false;
    bool held = false;
    size_t place = 0;   // its place in the table's bests, where held
};

// Whether x's k-th search entry, a sonar's, would end its test of y at
// `range` and `bearing` (from x to y) unheard, as the pass began
// (SonarSensor::EndsUnheard), with the contact x's record held on y
// (`lookup`, filled in at the first asking).
bool SonarUnheard(const View& x, const View& y, size_t k, int32_t range, int32_t bearing, HeldLookup& lookup)
{
    if (!gEntries[x.entryFirst + k].sonar || x.holds == NO_HOLDS)
        return false;
    const HoldsTable* table = x.holds != HOLDS_NONE_HELD ? &gHolds[x.holds] : nullptr;
    if (!lookup.known) {
        lookup.known = true;
        if (table != nullptr) {
            const auto found = std::lower_bound(table->bests.begin(), table->bests.end(),
                                                std::pair<uint16_t, uint16_t>{y.id, 0});
            lookup.held = found != table->bests.end() && found->first == y.id;
            lookup.place = static_cast<size_t>(found - table->bests.begin());
        }
    }
    const bool held = lookup.held;
    const size_t place = lookup.place;
    const size_t i = static_cast<size_t>(&x - gViews.data());
    const size_t j = static_cast<size_t>(&y - gViews.data());
    // The test read once for every best (SonarSensor::EndsUnheard with the
    // best at or above the least).
    const int32_t least =
        SonarSensor::LeastBestUnheard(gEars[x.entryFirst + k], gHeard[i], gHeard[j],
                                      UnitDetection::AspectOf(y.course, bearing), range, held, gPassTime);
    // Unheard whatever the best: nothing the pass does to it matters.
    if (least <= 0)
        return true;
    if (!held || int32_t{table->bests[place].second} < least)
        return false;
    // Unheard by the best as the pass began: an answer while the pair step
    // has not lowered it, and marked should it lower it later.
    std::atomic<uint8_t>& use = table->bestUses[place];
    uint8_t seen = BEST_UNREAD;
    return use.compare_exchange_strong(seen, BEST_RELIED_ON, std::memory_order_acq_rel) || seen == BEST_RELIED_ON;
}

// SonarUnheard of one direction of one pair, kept for its first 64 search
// entries once worked out: the gates ask it with and without the sight,
// and the entry again. The first answer stands: one the pair step's
// lowering of the best would undo is marked then (HeldBestLowered).
struct UnheardAnswers {
    uint64_t known = 0;     // bit k: entry k's answer is kept
    uint64_t unheard = 0;   // ... and is true
    HeldLookup lookup;
};

bool SonarUnheardOnce(UnheardAnswers& answers, const View& x, const View& y, size_t k, int32_t range,
                      int32_t bearing)
{
    if (k >= 64)
        return SonarUnheard(x, y, k, range, bearing, answers.lookup);
    const uint64_t bit = uint64_t{1} << k;
    if ((answers.known & bit) == 0) {
        answers.known |= bit;
        if (SonarUnheard(x, y, k, range, bearing, answers.lookup))
            answers.unheard |= bit;
    }
    return (answers.unheard & bit) != 0;
}

// Whether x's sensors would be asked of y at `range` (range units) and
// `bearing` (from x to y), as the pass began, with the sight `sight` (a
// pending one counts as set): the gates and the sectors, a sonar that would
// end its test unheard counting as not asked.
bool AsksSensors(const View& x, const View& y, int32_t range, int32_t rangeNm, int32_t bearing, bool sight,
                 UnheardAnswers& answers)
{
    const bool within = int32_t{x.horizon} + y.horizon >= rangeNm;
    return UnitDetection::SensorsMayBeAskedInSector(
        x.SearchEntries(), y, range, sight, within, gLookoutSectors, UnitDetection::SectorBit(bearing, x.course),
        [&](size_t k) { return SonarUnheardOnce(answers, x, y, k, range, bearing); });
}

// Whether every sonar of x's that passes the gates toward y at `range` and
// `bearing` (from x to y), the sight counted as set, would end its test
// unheard, as the pass began: the pair step's walk may pass them over.
bool SonarsUnheard(const View& x, const View& y, int32_t range, int32_t rangeNm, int32_t bearing,
                   UnheardAnswers& answers)
{
    if (!x.sonar)
        return true;
    const uint8_t flags = SensorList::SearchEntry::FlagBits(true, int32_t{x.horizon} + y.horizon >= rangeNm);
    const uint16_t sector = UnitDetection::SectorBit(bearing, x.course);
    const std::span<const SensorList::SearchEntry> entries = x.SearchEntries();
    for (size_t k = 0; k < entries.size(); ++k) {
        const SensorList::SearchEntry& entry = entries[k];
        if (entry.sonar && (entry.targetClasses & sector) != 0 && entry.MaySearchWith(flags, range)
            && entry.MayHear(y) && !SonarUnheardOnce(answers, x, y, k, range, bearing))
            return false;
    }
    return true;
}

// The sight the pair step of a and b works out without a link step, from
// what WorkOutSight put in `entry` (every answer that sight reads).
uint8_t SightWithoutLink(const View& a, const View& b, int32_t rangeNm, const Entry& entry)
{
    const bool within = int32_t{a.horizon} + b.horizon >= rangeNm;
    return SightFrom(
        a.altitude, b.altitude, within, false, [&]() -> uint8_t { return (entry.bits & TERRAIN_CLEAR) != 0 ? 1 : 0; },
        [&]() -> uint8_t { return (entry.bits & MAP_CLEAR) != 0 ? 1 : 0; });
}

// Whether x's record held, as the pass began, a contact on y showing a side
// friendly to x's.
// (Views or briefs.) Needs: x.holds is not NO_HOLDS.
template <class X, class Y>
bool HeldFriendly(const X& x, const Y& y)
{
    if (x.holds == HOLDS_NONE_HELD)
        return false;
    const std::vector<uint64_t>& bits = gHolds[x.holds].bits;
    return ((bits[y.id / 64u] >> (y.id % 64u)) & 1u) != 0;
}

// Row i's tables `row` emptied and sized for its places; false for a row of
// no sensing unit, which stays empty.
bool SetUpRow(size_t i, RowTables& row)
{
    row.entries.clear();
    row.places.clear();
    row.quiet.clear();
    row.visits.clear();
    row.reveals.clear();
    const View& a = gViews[i];
    if ((a.bits & SENSES) == 0)
        return false;
    row.places.resize(gViews.size());
    if (gWorkVerdicts && a.holds != NO_HOLDS) {
        row.quiet.resize((gViews.size() + 63) / 64);
        row.visits.resize(row.quiet.size());
        row.reveals.resize(row.quiet.size());
    }
    return true;
}

// Where WorkOutColumns writes: the entries, the places (index j - placeBase)
// and the verdicts' words (index j / 64 - wordBase; null without verdicts).
struct ColumnOut {
    std::vector<Entry>* entries = nullptr;
    uint16_t* places = nullptr;
    size_t placeBase = 0;
    uint64_t* quiet = nullptr;
    uint64_t* visits = nullptr;
    uint64_t* reveals = nullptr;
    size_t wordBase = 0;
    std::atomic<uint32_t>* progress = nullptr;   // the row's progress, or null
};

// A ColumnOut to the tables `out`, indexed from `from`; the verdict tables
// left out where they are empty (no verdicts).
ColumnOut OutTo(RowTables& out, size_t from)
{
    const bool verdicts = !out.quiet.empty();
    return ColumnOut{&out.entries,
                     out.places.data(),
                     from,
                     verdicts ? out.quiet.data() : nullptr,
                     verdicts ? out.visits.data() : nullptr,
                     verdicts ? out.reveals.data() : nullptr,
                     from / 64};
}

// Whether any of x's sensors passes the range, flag and emission gates
// toward y at `range` (range units), whatever the sectors, a pending sight
// counting as set: where none does and no shared lookout is there, no
// sensor of x's is asked of y, and the bearing need not be worked out.
bool AnyGatePasses(const View& x, const View& y, int32_t range, int32_t rangeNm)
{
    return UnitDetection::SensorsMayBeAsked(x.SearchEntries(), y, range, true,
                                            int32_t{x.horizon} + y.horizon >= rangeNm, false);
}

// Whether no sensor of x's may be asked of y whatever the range the
// squared chord `chord2` leaves open: the cheap bound puts the range beyond
// x's detection reach toward y (`reach`), or no shared lookout is there and
// each search entry refuses y by its emission gate, needs the within-horizon
// flag where the range is surely beyond the two horizons, or ends short of
// the range. The range gates read whole range units: a range beyond n
// whole miles is beyond every farthest below n + 1 miles.
// (Views or briefs.)
template <class X, class Y>
bool SilentByBounds(const X& x, const Y& y, int32_t reach, double chord2)
{
    if (SurelyBeyond(chord2, reach))
        return true;
    if (gLookoutSectors != 0)
        return false;
    const std::span<const SensorList::SearchEntry> entries = x.SearchEntries();
    const double* const beyond = gEntryBeyond.data() + x.entryFirst;
    int8_t horizonPast = -1;   // the range surely beyond the two horizons (-1: not yet known)
    for (size_t k = 0; k < entries.size(); ++k) {
        const SensorList::SearchEntry& entry = entries[k];
        if (chord2 > beyond[k])
            continue;
        if ((entry.flagsNeeded & Sensor::NEEDS_FLAG_B) != 0) {
            if (horizonPast < 0)
                horizonPast = SurelyBeyond(chord2, int32_t{x.horizon} + y.horizon) ? 1 : 0;
            if (horizonPast != 0)
                continue;
        }
        if (entry.MayHear(y))
            return false;
    }
    return true;
}

// Fills the places [from, to) of row i, set up already: the pairs of the
// unit at place i with the later units that the pair step may look at with
// it, within either unit's detection reach of the other, or of friendly
// sides and linking both records; and, with the verdicts on, which of those
// pairs the pair step would leave as they are or change only by a base's
// reports, and which of the row's partners the pass has to visit. A pair
// passed over gets no geometry. The entries, places and verdicts go to
// `out`, the places counting in its entries.
// The cheap range bounds settle what they can before any exact vector,
// from the flat briefs and points alone where they can: a pair beyond both
// detection reaches, and a pair of one record that links within the link
// reach (whose link step keeps the sensors out); a pair whose sensors the
// bounds refuse both ways. The bearing is worked out only where a sensor's
// sector or the entry reads it.
void WorkOutColumns(size_t i, size_t from, size_t to, const ColumnOut& out)
{
    std::vector<Entry>& row = *out.entries;
    // The tables written, held apart from `out`: a word of a table might
    // otherwise be the base read back after each store.
    uint16_t* const placesOut = out.places;
    const size_t placeBase = out.placeBase;
    uint64_t* const quietOut = out.quiet;
    uint64_t* const visitsOut = out.visits;
    uint64_t* const revealsOut = out.reveals;
    const size_t wordBase = out.wordBase;
    std::atomic<uint32_t>* const progress = out.progress;
    const auto places = [&](size_t j) -> uint16_t& { return placesOut[j - placeBase]; };
    const auto reveals = [&](size_t j) -> uint64_t& { return revealsOut[j / 64 - wordBase]; };
    const View& a = gViews[i];
    const Brief& briefA = gBriefs[i];
    const SpherePoint& pointA = gPoints[i];
    const bool verdicts = gWorkVerdicts && a.holds != NO_HOLDS;
    const bool with4 = (a.bits & PAIRS_WITH_4) != 0;
    const uint8_t* const friendly = &gFriendly[size_t{a.side} * gSides.size()];
    const size_t sides = gSides.size();
    const size_t placeWords = (gViews.size() + 63) / 64;
    // The places of a's own record, where a links its record over a data
    // link with its mark current: the pairs the link shortcut below may take.
    const uint64_t* ownRecord = nullptr;
    if (a.facts.dataLink && a.facts.linkMarkCurrent) {
        const size_t record = static_cast<size_t>(
            std::lower_bound(gRecords.begin(), gRecords.end(), a.facts.record) - gRecords.begin());
        ownRecord = gRecordPlaces.data() + record * placeWords;
    }
    // The place from which the next place taken is told as reached (the
    // first taken in each run of PROGRESS_PLACES places), none without a
    // progress to tell.
    size_t told = progress == nullptr ? SIZE_MAX : (from + PROGRESS_PLACES - 1) / PROGRESS_PLACES * PROGRESS_PLACES;
    // The later places of a's key, ascending: never paired with a.
    size_t ownKey = gNextOfKey[i];
    while (ownKey < from)
        ownKey = gNextOfKey[ownKey];
    // A word of places at a time: the partners (later places of another key
    // sharing a pass's pair bit with a) are visited unless the pair step
    // they go to (the later unit seen and sensing) would leave them as they
    // are, which is settled below for the places the geometry takes: those
    // seen with pair bit 2, or with pair bit 4 where a pairs with it, of
    // another key; the others are passed over.
    for (size_t word = from / 64; word * 64 < to; ++word) {
        uint64_t inRange = ~uint64_t{0};
        if (word * 64 < from)
            inRange &= ~uint64_t{0} << (from % 64);
        if ((word + 1) * 64 > to)
            inRange &= ~uint64_t{0} >> (64 - to % 64);
        uint64_t sameKey = 0;
        while (ownKey < (word + 1) * 64 && ownKey < to) {
            sameKey |= uint64_t{1} << (ownKey % 64);
            ownKey = gNextOfKey[ownKey];
        }
        const uint64_t others = inRange & ~sameKey;
        if (verdicts) {
            uint64_t partners = 0;
            for (size_t k = 0; k < 3; ++k) {
                if (((a.partners >> k) & 1u) != 0)
                    partners |= gPartnerPlaces[k][word];
            }
            visitsOut[word - wordBase] |= partners & others;
        }
        uint64_t taken = (gSeen2Places[word] | (with4 ? gSeen4Places[word] : 0)) & others;
        // The word's places of plain units (where a's is plain, with the
        // verdicts on), and of units of sides friendly to a's that link their
        // records (where a links its own).
        const uint64_t plainWord = verdicts && briefA.plain ? gPlainPlaces[word] : 0;
        uint64_t linkingWord = 0;
        if (a.links && taken != 0) {
            for (size_t side = 0; side < sides; ++side) {
                if (friendly[side] != 0)
                    linkingWord |= gSidePlaces[side * placeWords + word];
            }
            linkingWord &= gLinkingPlaces[word];
        }
        // Of those, the plain units of a's record (both plain, the two may
        // link, a links over a data link with its mark current, one record).
        const uint64_t linkedWord = ownRecord != nullptr ? plainWord & linkingWord & ownRecord[word] : 0;
        // The word's quiet places, and the partners among them no longer to
        // visit, written once the word is done.
        uint64_t quietWord = 0;
        uint64_t unvisited = 0;
        for (; taken != 0; taken &= taken - 1) {
            const size_t j = word * 64 + static_cast<size_t>(std::countr_zero(taken));
            if (j >= told) {
                progress->store(static_cast<uint32_t>(j), std::memory_order_relaxed);
                told = (j / PROGRESS_PLACES + 1) * PROGRESS_PLACES;
            }
            const Brief& briefB = gBriefs[j];
            const uint64_t bit = uint64_t{1} << (j % 64);
            const bool mayLink = (linkingWord & bit) != 0;   // a.links && b.links && friendly sides
            const double chord2 = SquaredChordOf(pointA, gPoints[j]);
            const bool plain = (plainWord & bit) != 0;   // verdicts && both plain
            const auto quiets = [&] {
                quietWord |= bit;
                if ((briefB.bits & BIT_2) != 0)
                    unvisited |= bit;
            };
            // Two plain units of one record, linking within the link reach by
            // the bound: the link step runs and keeps the sensors out, and with
            // a's mark current and a not attached to b, the pair step only marks
            // it again (PairVerdictOf), whatever the range.
            if ((linkedWord & bit) != 0 && !(briefB.id == a.facts.attached && a.facts.datalinks)
                && SurelyWithin(chord2, std::min(a.facts.linkReach, briefB.linkReach))) {
                quiets();
                continue;
            }
            const int32_t reachA = DetectionReachBetween(briefA, briefB);
            const int32_t reachB = DetectionReachBetween(briefB, briefA);
            const int32_t reach = std::max(reachA, reachB);
            const bool beyond = SurelyBeyond(chord2, reach);
            // Two plain units with no link step (not friendly and linking, and
            // neither record holding the other unit as a friend) whose sensors
            // the bounds refuse both ways, beyond both reaches or by their
            // gates: PairVerdictOf without a range finds nothing to jam, no base
            // and no sensor to ask.
            // The bounds are asked first, the held contacts only of a pair
            // they leave silent. A pair of two plain units with no link step
            // that the bounds leave open (`sensorsOpen`) is within them, with
            // some sensor not silent by them: the views answer the bounds'
            // questions as the briefs do, so that the verdict below need not
            // ask them again.
            bool sensorsOpen = false;
            if (plain && !mayLink) {
                if (beyond
                    || (SilentByBounds(briefA, briefB, reachA, chord2)
                        && SilentByBounds(briefB, briefA, reachB, chord2))) {
                    if (!(briefA.links && briefB.links
                          && (HeldFriendly(briefA, briefB) || HeldFriendly(briefB, briefA)))) {
                        quiets();
                        continue;
                    }
                } else {
                    sensorsOpen = true;
                }
            }
            if (!verdicts && !mayLink && beyond)
                continue;   // no geometry beyond the reaches without a link
            const View& b = gViews[j];
            // The range the verdict reads: where the cheap bounds settle every
            // test of it (beyond both detection reaches, and for a linking
            // friendly pair surely within the link reach), a stand-in that
            // passes them the same way; else the range itself, worked out with
            // the pair's geometry. The bearing is left until read.
            int32_t rangeNm = -1;
            int32_t range = 0;
            NavVector fromB;
            bool worked = false;
            const auto workOutVector = [&] {
                fromB = NavMath::VectorLeavingBearing(b.position, a.position);
                range = fromB.range;
                rangeNm = range / RANGE_PER_NM;
                worked = true;
            };
            // The vector's bearing, worked out at the first reading: nothing
            // between the vector and here works out another vector on this
            // thread (NavMath::BearingOfLastVector).
            const auto bearing = [&] {
                if (fromB.bearing == NavMath::BEARING_LEFT)
                    fromB.bearing = NavMath::BearingOfLastVector();
                return fromB.bearing;
            };
            // The pair step's sight as no link step leaves it, worked out once a
            // sensor that passes the other gates may need it (-1: not yet), into
            // `sighted` (as the entry would have it). A link step may only take
            // the sight away (SightFrom), so that none without it is none.
            std::optional<Entry> sighted;
            int8_t sight = -1;
            const auto sightNow = [&] {
                if (sight < 0) {
                    sighted.emplace();
                    WorkOutSight(a, b, rangeNm, mayLink, *sighted);
                    sight = static_cast<int8_t>(SightWithoutLink(a, b, rangeNm, *sighted));
                }
                return sight != 0;
            };
            // Whether a's sensors would be asked of b, and b's of a: asked by the
            // verdict and by the gates below, worked out once (-1: not yet). A
            // sensor that needs the sight is not asked where there is none: the
            // pair step's walk finds the sight and passes it over. Where no
            // sensor passes the gates but the sectors, none is asked whatever the
            // bearing.
            int8_t asksA = -1;
            int8_t asksB = -1;
            UnheardAnswers unheardA;
            UnheardAnswers unheardB;
            const auto asks = [&](const View& x, const View& y, bool fromA) -> int8_t {
                if (gLookoutSectors == 0 && !AnyGatePasses(x, y, range, rangeNm))
                    return 0;
                const int32_t toward = fromA ? UnitDetection::TurnedBearing(bearing()) : bearing();
                UnheardAnswers& answers = fromA ? unheardA : unheardB;
                return AsksSensors(x, y, range, rangeNm, toward, true, answers)
                               && (sightNow() || AsksSensors(x, y, range, rangeNm, toward, false, answers))
                           ? 1
                           : 0;
            };
            const auto sensorsOfA = [&] {
                if (asksA < 0)
                    asksA = asks(a, b, true);
                return asksA != 0;
            };
            const auto sensorsOfB = [&] {
                if (asksB < 0)
                    asksB = asks(b, a, false);
                return asksB != 0;
            };
            if (verdicts && b.holds != NO_HOLDS) {
                const bool sameRecord = mayLink && a.facts.record == b.facts.record;
                const bool linkWithin =
                    sameRecord && SurelyWithin(chord2, std::min(a.facts.linkReach, b.facts.linkReach));
                // Two records may link at the range, which Connect reads.
                if (beyond && linkWithin)
                    rangeNm = reach + 1;   // past both reaches, within the link's
                else if (linkWithin && a.facts.dataLink)
                    rangeNm = 0;   // the link step runs, and keeps the sensors out or steps the pair
                else if (mayLink || sensorsOpen
                         || (!beyond
                             && ((a.links && b.links && (HeldFriendly(a, b) || HeldFriendly(b, a)))
                                 || !SilentByBounds(a, b, reachA, chord2) || !SilentByBounds(b, a, reachB, chord2))))
                    workOutVector();
                // Otherwise the bounds leave no sensor to ask either way, and
                // no link step runs (unfriendly sides, and neither record holds
                // the other unit as a friend): the verdict reads no range.
                // Few units hold jamming entries: the others' facts serve as
                // they are.
                const bool entries = a.facts.jammingEntries || b.facts.jammingEntries;
                std::optional<UnitDetection::PairFacts> towardA;
                std::optional<UnitDetection::PairFacts> towardB;
                if (entries) {
                    towardA = FactsToward(a, b);
                    towardB = FactsToward(b, a);
                }
                const UnitDetection::PairFacts& factsA = entries ? *towardA : a.facts;
                const UnitDetection::PairFacts& factsB = entries ? *towardB : b.facts;
                const UnitDetection::PairVerdict verdict = UnitDetection::PairVerdictOf(
                    factsA, factsB, friendly[b.side] != 0, rangeNm, reachA, reachB,
                    [&] { return HeldFriendly(a, b); }, [&] { return HeldFriendly(b, a); },
                    sensorsOfA, sensorsOfB,
                    [&] {
                        return UnitDetection::RecordsWouldLink(a.LinkRecords(), b.LinkRecords(), factsA, factsB,
                                                               rangeNm);
                    });
                if (verdict == UnitDetection::PairVerdict::QUIET) {
                    quiets();
                    continue;   // the pair step passes it over: no geometry wanted
                }
                // A pair whose step only reports a base is visited for that
                // alone (the pass's own pair step, with pair bit 2).
                if (verdict == UnitDetection::PairVerdict::REVEALS && (b.bits & BIT_2) != 0 && a.facts.stepsPairs) {
                    reveals(j) |= uint64_t{1} << (j % 64);
                    continue;
                }
            }
            if (!mayLink && beyond)
                continue;
            if (!worked)
                workOutVector();
            Entry& entry = row.emplace_back();
            places(j) = static_cast<uint16_t>(row.size());
            if (rangeNm <= reach) {
                // Only a sensor asks the sight: where the gates refuse every
                // sensor both ways, none is worked out.
                bool asks = true;
                if (verdicts && b.holds != NO_HOLDS) {
                    entry.bits |= GATES;
                    if (sensorsOfA()) {
                        entry.bits |= ASKS_A;
                        if (SonarsUnheard(a, b, range, rangeNm, UnitDetection::TurnedBearing(bearing()), unheardA))
                            entry.sonars |= UNHEARD_A;
                    }
                    if (sensorsOfB()) {
                        entry.bits |= ASKS_B;
                        if (SonarsUnheard(b, a, range, rangeNm, bearing(), unheardB))
                            entry.sonars |= UNHEARD_B;
                    }
                    asks = (entry.bits & (ASKS_A | ASKS_B)) != 0;
                }
                if (asks) {
                    if (sight >= 0) {
                        // Worked out already for the gates, the same way.
                        entry.bits |= sighted->bits;
                        entry.altitudeA = sighted->altitudeA;
                        entry.altitudeB = sighted->altitudeB;
                        entry.peak = sighted->peak;
                    } else {
                        WorkOutSight(a, b, rangeNm, mayLink, entry);
                    }
                    WorkOutBottoms(a, b, range, entry);
                }
            }
            // The pair step reads the whole vector.
            bearing();
            entry.fromB = fromB;
        }
        if (quietWord != 0) {
            quietOut[word - wordBase] |= quietWord;
            visitsOut[word - wordBase] &= ~unvisited;
        }
    }
}

// The CPU time this thread has taken so far, in nanoseconds.
#ifdef TESSARN_STEP_TIMING
uint64_t ThreadNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}
#endif

// Counts the CPU time of the thread from its making to its end into
// gRowNanoseconds, in the timing build alone: a thread's CPU clock is a
// system call, two for each row and block, which the ordinary build spares.
class RowClock {
public:
#ifdef TESSARN_STEP_TIMING
    RowClock() : start_(ThreadNanoseconds()) {}
    ~RowClock() { gRowNanoseconds.fetch_add(ThreadNanoseconds() - start_, std::memory_order_relaxed); }
#else
    RowClock() = default;
#endif
    RowClock(const RowClock&) = delete;
    RowClock& operator=(const RowClock&) = delete;

private:
    [[maybe_unused]] uint64_t start_ = 0;
};

// Row i whole, on one thread, into `row`, telling its progress as it goes.
void WorkOutRow(size_t i, RowTables& row)
{
    const RowClock clock;
    if (!SetUpRow(i, row))
        return;
    ColumnOut out = OutTo(row, 0);
    out.progress = &gRowProgress[i];
    WorkOutColumns(i, i + 1, gViews.size(), out);
}

// Row `block.row`'s places [block.from, block.to): the first rows of a pass
// are worked out a block at a time on every thread, since the pair step
// needs them at once and a whole row takes a thread up to a millisecond or
// more. Blocks end at whole words of the verdicts' bits. Each block is
// worked out into a slot of its own, one for the workers and one for the
// pair step's thread, which works out again a block a worker has held too
// long (a worker's thread may lose its core for milliseconds); the first
// slot done is taken. The thread that takes a row's last block gathers the
// blocks into the row, in the order of their places, as one thread would
// have made it.
struct Block {
    size_t row = 0;
    size_t from = 0;
    size_t to = 0;
};
constexpr size_t SPLIT_ROWS = 8;
constexpr size_t BLOCK_PLACES = 128;
std::vector<Block> gBlocks;
using BlockSlot = RowTables;
constexpr size_t WORKERS_SLOT = 0;
constexpr size_t OWN_SLOT = 1;
std::vector<std::array<BlockSlot, 2>> gBlockSlots;
// Each block's state (ROW_OPEN, ROW_TAKEN) and the slot taken, counted from
// 1 (0: none yet).
std::unique_ptr<std::atomic<uint8_t>[]> gBlockStates;
std::unique_ptr<std::atomic<uint8_t>[]> gBlockTaken;
size_t gBlockStateRoom = 0;
// How long the pair step's thread waits for a block or a row a worker holds
// before it works it out itself (SetPatience), and how many blocks and rows
// it has worked out so.
constexpr auto PATIENCE = std::chrono::microseconds(100);
std::chrono::microseconds gPatience = PATIENCE;
size_t gWorkedOutTwice = 0;
size_t gWorkedOutAhead = 0;   // rows the pair step's thread took from the workers
std::atomic<size_t> gBlocksLeft[SPLIT_ROWS];
size_t gSplitRows = 0;   // rows 0 to gSplitRows - 1 go by blocks
// Each split row's first block in gBlocks, and the end of its blocks.
size_t gFirstBlock[SPLIT_ROWS + 1] = {};

// Lists the blocks of the pass's first rows and sets those rows up (on the
// pair step's thread, before any is handed out).
void SplitFirstRows()
{
    gBlocks.clear();
    gSplitRows = std::min(SPLIT_ROWS, gViews.size());
    for (size_t i = 0; i < gSplitRows; ++i) {
        gFirstBlock[i] = gBlocks.size();
        if (SetUpRow(i, gRows[i])) {
            for (size_t from = i + 1; from < gViews.size();) {
                const size_t to = std::min(gViews.size(), (from / BLOCK_PLACES + 1) * BLOCK_PLACES);
                gBlocks.push_back({i, from, to});
                from = to;
            }
        }
        gBlocksLeft[i].store(gBlocks.size() - gFirstBlock[i], std::memory_order_relaxed);
        if (gBlocks.size() == gFirstBlock[i])
            gRowStates[i].store(ROW_DONE, std::memory_order_relaxed);   // nothing to work out
    }
    gFirstBlock[gSplitRows] = gBlocks.size();
    if (gBlockSlots.size() < gBlocks.size())
        gBlockSlots.resize(gBlocks.size());
    if (gBlockStateRoom < gBlocks.size()) {
        gBlockStates = std::make_unique<std::atomic<uint8_t>[]>(gBlocks.size());
        gBlockTaken = std::make_unique<std::atomic<uint8_t>[]>(gBlocks.size());
        gBlockStateRoom = gBlocks.size();
    }
    for (size_t k = 0; k < gBlocks.size(); ++k) {
        gBlockStates[k].store(ROW_OPEN, std::memory_order_relaxed);
        gBlockTaken[k].store(0, std::memory_order_relaxed);
    }
}

// Row i's blocks gathered from the slots taken into the row, its places
// counted there.
void GatherBlocks(size_t i)
{
    RowTables& tables = gRows[i];
    std::vector<Entry>& row = tables.entries;
    std::vector<uint16_t>& places = tables.places;
    const bool verdicts = !tables.quiet.empty();
    for (size_t k = gFirstBlock[i]; k < gFirstBlock[i + 1]; ++k) {
        const Block& block = gBlocks[k];
        const BlockSlot& slot = gBlockSlots[k][gBlockTaken[k].load(std::memory_order_relaxed) - 1u];
        const auto before = static_cast<uint16_t>(row.size());
        for (size_t j = block.from; j < block.to; ++j) {
            const uint16_t place = slot.places[j - block.from];
            places[j] = place != 0 ? static_cast<uint16_t>(place + before) : uint16_t{0};
        }
        row.insert(row.end(), slot.entries.begin(), slot.entries.end());
        if (verdicts) {
            const size_t first = block.from / 64;
            for (size_t w = 0; w < slot.quiet.size(); ++w) {
                tables.quiet[first + w] |= slot.quiet[w];
                tables.visits[first + w] |= slot.visits[w];
                tables.reveals[first + w] |= slot.reveals[w];
            }
        }
    }
}

// Block k worked out into slot `s`; taken, unless the other slot was taken
// first, and the row gathered and marked done where it was the row's last.
void WorkOutBlock(size_t k, size_t s)
{
    const Block& block = gBlocks[k];
    BlockSlot& slot = gBlockSlots[k][s];
    slot.entries.clear();
    slot.places.assign(block.to - block.from, 0);
    const bool verdicts = !gRows[block.row].quiet.empty();
    const size_t words = verdicts ? (block.to - 1) / 64 - block.from / 64 + 1 : 0;
    slot.quiet.assign(words, 0);
    slot.visits.assign(words, 0);
    slot.reveals.assign(words, 0);
    {
        const RowClock clock;
        WorkOutColumns(block.row, block.from, block.to, OutTo(slot, block.from));
    }
    uint8_t none = 0;
    if (!gBlockTaken[k].compare_exchange_strong(none, static_cast<uint8_t>(s + 1), std::memory_order_acq_rel))
        return;
    if (gBlocksLeft[block.row].fetch_sub(1, std::memory_order_acq_rel) == 1) {
        try {
            GatherBlocks(block.row);
        } catch (const std::bad_alloc&) {
            // The block is given back untaken: the pair step's thread works
            // it out again and gathers the row itself.
            gBlocksLeft[block.row].fetch_add(1, std::memory_order_acq_rel);
            gBlockTaken[k].store(0, std::memory_order_release);
            throw;
        }
        gRowStates[block.row].store(ROW_DONE, std::memory_order_release);
    }
}

// Block k worked out into slot `s`, unless some thread began it first.
void TakeBlock(size_t k, size_t s)
{
    uint8_t open = ROW_OPEN;
    if (gBlockStates[k].compare_exchange_strong(open, ROW_TAKEN, std::memory_order_acquire))
        WorkOutBlock(k, s);
}

// Row i worked out into its tables on this thread, unless some thread took
// it first; false then. A failed allocation (a worker's is raised by the
// pool's waiting thread) gives the row back, for the pair step's thread to
// work out.
bool TakeRow(size_t i)
{
    uint8_t open = ROW_OPEN;
    if (!gRowStates[i].compare_exchange_strong(open, ROW_TAKEN, std::memory_order_acquire))
        return false;
    try {
        WorkOutRow(i, gRows[i]);
    } catch (const std::bad_alloc&) {
        gRowStates[i].store(ROW_OPEN, std::memory_order_release);
        throw;
    }
    gRowStates[i].store(ROW_DONE, std::memory_order_release);
    return true;
}

// A worker's part, by the pass's order of work: the first rows' blocks,
// then the other rows one by one; row i, unless the pair step's thread took
// it first or the pass is being closed.
void TakeWork(size_t task)
{
    if (gLeaveRows.load(std::memory_order_relaxed))
        return;
    if (task < gBlocks.size()) {
        TakeBlock(task, WORKERS_SLOT);
        return;
    }
    TakeRow(task - gBlocks.size() + gSplitRows);
}


// A pause within a spin: lets the other hardware thread of the core run.
inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// The pool, started when first asked for.
WorkerPool& Pool()
{
    if (gPool == nullptr) {
        // A program that ends in the middle of a pass, or of the events'
        // overlap walks, stops the workers before the tables they read
        // (here and in other files) go; the walks are ended first, so that
        // the wait takes none on this thread, whose own buffers may be gone.
        static const bool closesAtExit = std::atexit([] {
            Contact::EndPrewalks();
            Close();
        }) == 0;
        (void)closesAtExit;
        gPool = std::make_unique<WorkerPool>(gThreads);
    }
    return *gPool;
}

constexpr int ROW_SPINS = 4000;

// The pair step's thread, waiting for row i: the first later row no thread
// has begun, worked out here as a worker would (the worker's turn for it
// then passes it by); false when every later row is taken.
bool WorkOutRowAhead(size_t i)
{
    for (size_t k = std::max(i + 1, gHelpFrom); k < gViews.size(); ++k) {
        gHelpFrom = k + 1;
        if (gRowStates[k].load(std::memory_order_relaxed) == ROW_OPEN && TakeRow(k)) {
            ++gWorkedOutAhead;
            return true;
        }
    }
    return false;
}

// The pair step's thread: row i done, worked out here when no worker took it
// yet (for a row by blocks, each block no thread began, and again each one a
// worker has held past the patience), and again when a worker has held it
// past the patience.
void AwaitRow(size_t i)
{
    std::atomic<uint8_t>& state = gRowStates[i];
    uint8_t seen = state.load(std::memory_order_acquire);
    if (seen == ROW_DONE) [[likely]]
        return;
    if (i < gSplitRows) {
        // Its blocks not yet begun are worked out here; those a worker holds
        // past PATIENCE, again.
        for (size_t k = gFirstBlock[i]; k < gFirstBlock[i + 1]; ++k)
            TakeBlock(k, OWN_SLOT);
        // Past the patience, and again whenever a worker whose allocation
        // failed gives a block back, the blocks no slot holds yet.
        const auto start = std::chrono::steady_clock::now();
        bool patient = true;
        for (int spins = 0; state.load(std::memory_order_acquire) != ROW_DONE; ++spins) {
            if (spins < ROW_SPINS)
                CpuRelax();
            else
                std::this_thread::yield();
            if (spins % 64 != 63 || (patient && std::chrono::steady_clock::now() - start < gPatience))
                continue;
            patient = false;
            for (size_t k = gFirstBlock[i]; k < gFirstBlock[i + 1]; ++k) {
                if (gBlockTaken[k].load(std::memory_order_acquire) == 0) {
                    WorkOutBlock(k, OWN_SLOT);
                    ++gWorkedOutTwice;
                }
            }
        }
        return;
    }
    if (gOwnCopy[i] != 0)
        return;
    // While a worker works the row out, the thread works out the rows ahead
    // that no thread has begun, which it needs next: the workers are behind
    // it, and waiting would leave its core idle. With none left it spins
    // while the worker's progress moves; once it has stood still for the
    // patience the worker has likely lost its core, and the row is worked
    // out here into the second set of tables, read from there; the worker's
    // copy, when it comes, is left unread. A row a worker gave back (its
    // allocation failed) is worked out here as well.
    uint32_t progress = gRowProgress[i].load(std::memory_order_relaxed);
    auto still = std::chrono::steady_clock::now();
    for (int spins = 0; seen != ROW_DONE; ++spins, seen = state.load(std::memory_order_acquire)) {
        if (seen == ROW_OPEN && TakeRow(i))
            return;
        if (WorkOutRowAhead(i)) {
            progress = gRowProgress[i].load(std::memory_order_relaxed);
            still = std::chrono::steady_clock::now();
            continue;
        }
        CpuRelax();
        if (spins % 64 != 63)
            continue;
        const auto now = std::chrono::steady_clock::now();
        const uint32_t reached = gRowProgress[i].load(std::memory_order_relaxed);
        if (reached != progress) {
            progress = reached;
            still = now;
        } else if (now - still >= gPatience) {
            WorkOutRow(i, gOwnRows[i]);
            gOwnCopy[i] = 1;
            ++gWorkedOutTwice;
            return;
        }
    }
}

// The tables row i is read from, done (AwaitRow).
const RowTables& RowRead(size_t i)
{
    return gOwnCopy[i] != 0 ? gOwnRows[i] : gRows[i];
}

// The place in gHolds of the friendly-contact table of the record keyed
// `record` asked by `side`, built when new: NO_HOLDS when the record lists a
// key twice (the pair step then answers from one of those contacts alone).
uint16_t HoldsPlace(uint16_t record, uint16_t side)
{
    const SideContacts* const contacts = SideContactsList::FindInArena(record);
    if (record == 0 || contacts == nullptr)
        return HOLDS_NONE_HELD;
    // Nearly every record is asked by one side alone: its last table is
    // tried first.
    const uint16_t last = gLastHoldsOf[record];
    if (last < gHoldsUsed && gHolds[last].record == record && gHolds[last].side == side)
        return gHolds[last].bits.empty() ? NO_HOLDS : last;
    for (size_t k = 0; k < gHoldsUsed; ++k) {
        if (gHolds[k].record == record && gHolds[k].side == side)
            return gHolds[k].bits.empty() ? NO_HOLDS : static_cast<uint16_t>(k);
    }
    if (gHoldsUsed >= HOLDS_NONE_HELD)
        return NO_HOLDS;
    if (gHoldsUsed == gHolds.size())
        gHolds.emplace_back();
    HoldsTable& table = gHolds[gHoldsUsed];
    const uint16_t place = static_cast<uint16_t>(gHoldsUsed++);
    if (gRecordListed[record] == 0) {
        gRecordListed[record] = 1;
        gRecordLists.emplace_back(AddressOf(&contacts->contacts), record);
    }
    gLastHoldsOf[record] = place;
    table.record = record;
    table.side = side;
    if (table.bits.empty())
        table.bits.assign(0x10000 / 64, 0);
    bool twice = false;
    for (const Contact* contact : contacts->contacts.InOrder()) {
        const uint16_t key = contact->GetKey();
        const uint64_t bit = uint64_t{1} << (key % 64u);
        if ((gSeenKeys[key / 64u] & bit) != 0) {
            twice = true;
            break;
        }
        gSeenKeys[key / 64u] |= bit;
        table.keys.push_back(key);
        table.bests.emplace_back(key, contact->auxB);
        if (contact->sideId != 0 && UnitDetection::AreFriendly(side, contact->sideId))
            table.bits[key / 64u] |= bit;
    }
    for (const uint16_t key : table.keys)
        gSeenKeys[key / 64u] = 0;
    if (twice) {
        // A key listed twice: the table answers nothing.
        for (const uint16_t key : table.keys)
            table.bits[key / 64u] = 0;
        table.keys.clear();
        table.bits.clear();
        table.bests.clear();
        return NO_HOLDS;
    }
    std::sort(table.bests.begin(), table.bests.end());
    if (table.bestUseRoom < table.bests.size()) {
        table.bestUseRoom = table.bests.size() * 2;
        table.bestUses = std::make_unique<std::atomic<uint8_t>[]>(table.bestUseRoom);
    }
    for (size_t k = 0; k < table.bests.size(); ++k)
        table.bestUses[k].store(BEST_UNREAD, std::memory_order_relaxed);
    return place;
}

// Forgets the marks taken in, for the next pass.
void ClearMarks()
{
    for (const uint16_t record : gRecordsMarked)
        gRecordMarked[record] = 0;
    for (const uint16_t id : gUnitsMarked)
        gUnitMarked[id] = 0;
    gRecordsMarked.clear();
    gUnitsMarked.clear();
    gContactsMarked.clear();
    gPlaceMarked.assign(gViews.size(), 0);
    const size_t words = (gViews.size() + 63) / 64;
    gPlaceMarkBits.assign(words, 0);
    gPartnersMade = false;
    verdicts::gHeldRow = SIZE_MAX;
    verdicts::gMarksTaken = 0;
    verdicts::gMarked = false;
}

// The pass's partner masks and keys' places (gPartnerBits, gKeyPlaces).
void MakePartners()
{
    const size_t words = (gViews.size() + 63) / 64;
    gKeyPlaces.clear();
    for (std::vector<uint64_t>& bits : gPartnerBits)
        bits.assign(words, 0);
    for (size_t p = 0; p < gViews.size(); ++p) {
        for (size_t k = 0; k < 3; ++k) {
            if (((gViews[p].partners >> k) & 1u) != 0)
                gPartnerBits[k][p / 64] |= uint64_t{1} << (p % 64);
        }
        gKeyPlaces.emplace_back(gViews[p].key, static_cast<uint16_t>(p));
    }
    std::sort(gKeyPlaces.begin(), gKeyPlaces.end());
    gPartnersMade = true;
}

// The unit at `place` marked: every verdict of its pairs is held back.
void MarkPlace(size_t place)
{
    gPlaceMarked[place] = 1;
    gPlaceMarkBits[place / 64] |= uint64_t{1} << (place % 64);
    verdicts::gMarked = true;
}

// Whether the record keyed `record` has had its contact on the unit `id`
// marked.
bool ContactMarked(uint16_t record, uint16_t id)
{
    return gRecordMarked[record] != 0 && gUnitMarked[id] != 0
           && gContactsMarked.contains(uint32_t{record} << 16 | id);
}

// Empties the friendly-contact tables for the next pass.
void ClearHolds()
{
    for (const auto& [list, record] : gRecordLists)
        gRecordListed[record] = 0;
    gRecordLists.clear();
    for (size_t k = 0; k < gHoldsUsed; ++k) {
        HoldsTable& table = gHolds[k];
        if (table.bits.empty())
            table.bits.assign(0x10000 / 64, 0);
        for (const uint16_t key : table.keys)
            table.bits[key / 64u] = 0;
        table.keys.clear();
        table.bests.clear();
    }
    gHoldsUsed = 0;
}

// The check of a verdict handed out: the pair's units as they stand now
// must give it too; a verdict that no longer holds means a change went
// uncounted (PairInputs.h), and is counted.
void CheckVerdict(const Unit& unitA, const Unit& unitB, size_t i, size_t j, UnitDetection::PairVerdict expected)
{
    const View& a = gViews[i];
    const View& b = gViews[j];
    if (a.unit != &unitA || b.unit != &unitB) {
        ++gQuietCheckFailures;
        return;
    }
    const NavVector fromB = NavMath::Get_Vector(unitB.GetPosition(), unitA.GetPosition());
    const int32_t rangeNm = fromB.range / RANGE_PER_NM;
    const bool within = int32_t{unitA.GetHorizon()} + unitB.GetHorizon() >= rangeNm;
    const uint16_t lookout = LookoutSectors();
    Unit& liveA = const_cast<Unit&>(unitA);   // the search entries are made again when stale
    Unit& liveB = const_cast<Unit&>(unitB);
    // The sight as the pair step works it out from the units themselves
    // without a link step (which may only take it away).
    int sight = -1;
    const auto sightNow = [&] {
        if (sight < 0) {
            const bool facility = unitA.GetTypeLetter() == 'F' || unitB.GetTypeLetter() == 'F';
            sight = SightFrom(
                unitA.GetAltitude(), unitB.GetAltitude(), within, false,
                [&] { return liveA.HasTerrainLineOfSight(liveB); },
                [&] { return facility ? liveA.LineOfSightToFacility(liveB) : liveA.LineOfSightTo(liveB); });
        }
        return sight != 0;
    };
    const auto asks = [&](Unit& x, const Unit& y, int32_t bearing) {
        const uint16_t sector = UnitDetection::SectorBit(bearing, x.GetCourse());
        const std::span<const SensorList::SearchEntry> entries = x.sensors.SearchEntries();
        // A sonar's test that would end unheard, read from the units, the
        // set and the contact held as they stand.
        const auto unheard = [&](size_t k) {
            if (!entries[k].sonar)
                return false;
            const auto* const sonar = static_cast<const SonarSensor*>(entries[k].sensor);
            const SideContacts* const record = UnitDetection::RecordOf(x);
            const Contact* const held = record != nullptr ? record->GetContact(y.GetID()) : nullptr;
            return SonarSensor::EndsUnheard(sonar->EarOf(), SonarSensor::HeardOf(x), SonarSensor::HeardOf(y),
                                            UnitDetection::AspectOf(y.GetCourse(), bearing), fromB.range,
                                            held != nullptr, held != nullptr ? held->auxB : 0,
                                            gam2arena::GetGameTime());
        };
        const auto gates = [&](bool withSight) {
            return UnitDetection::SensorsMayBeAskedInSector(entries, y, fromB.range, withSight, within, lookout,
                                                            sector, unheard);
        };
        return gates(true) && (sightNow() || gates(false));
    };
    // The verdict reads the entries of the one unit held by the other as
    // the pass began; those the pass adds since are of other pairs, and only
    // such an entry counts here too.
    UnitDetection::PairFacts factsA = UnitDetection::PairFactsOf(unitA);
    UnitDetection::PairFacts factsB = UnitDetection::PairFactsOf(unitB);
    factsA.jammingEntries = unitA.JammingEntries().Find(unitB.GetID()) != nullptr;
    factsB.jammingEntries = unitB.JammingEntries().Find(unitA.GetID()) != nullptr;
    const UnitDetection::PairVerdict verdict = UnitDetection::PairVerdictOf(
        factsA, factsB, UnitDetection::AreFriendly(unitA.GetSideID(), unitB.GetSideID()), rangeNm,
        unitA.GetDetectionReach(unitB), unitB.GetDetectionReach(unitA),
        [&] { return UnitDetection::HoldsFriendlyContactOn(unitA, unitB); },
        [&] { return UnitDetection::HoldsFriendlyContactOn(unitB, unitA); },
        [&] { return asks(liveA, unitB, UnitDetection::TurnedBearing(fromB.bearing)); },
        [&] { return asks(liveB, unitA, fromB.bearing); },
        [&] {
            std::vector<UnitDetection::LinkRecordFacts> own;
            std::vector<UnitDetection::LinkRecordFacts> other;
            UnitDetection::AddLinkRecordFacts(unitA, own);
            UnitDetection::AddLinkRecordFacts(unitB, other);
            return UnitDetection::RecordsWouldLink(own, other, factsA, factsB, rangeNm);
        });
    if (verdict != expected || !(a.position == unitA.GetPosition()) || !(b.position == unitB.GetPosition()))
        ++gQuietCheckFailures;
}

// The place of `side` in gSides, added when new.
size_t SidePlace(uint16_t side)
{
    for (size_t k = 0; k < gSides.size(); ++k) {
        if (gSides[k] == side)
            return k;
    }
    gSides.push_back(side);
    return gSides.size() - 1;
}

}  // namespace

void SetThreadCount(unsigned threads)
{
    threads = std::clamp(threads, 1u, MOST_THREADS);
    if (threads == gThreads)
        return;
    gThreads = threads;
    Close();
    Contact::EndPrewalks();
    gPool.reset();
}

WorkerPool* IdlePool()
{
    return gThreads > 1 && !gOpen ? &Pool() : nullptr;
}

unsigned GetThreadCount()
{
    return gThreads;
}

unsigned DefaultThreadCount()
{
    // The cores this process may run on (a run pinned to two cores of a
    // larger machine counts two), else the machine's.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int allowed = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 0;
    const unsigned count = allowed > 0 ? static_cast<unsigned>(allowed) : std::thread::hardware_concurrency();
    return std::clamp(count, 1u, MOST_THREADS);
}

void Prepare(const std::vector<PassUnit>& units)
{
    Close();
    if (gThreads <= 1 || units.empty() || units.size() > gPlaceOf.size())
        return;
    gSides.clear();
    ClearHolds();
    gEntries.clear();
    gEars.clear();
    gEntryBeyond.clear();
    gLinkRecords.clear();
    gLinkOwners.clear();
    gObjectPlaces.clear();
    gJammers.clear();
    gEmissionMasks.clear();
    gLookoutSectors = LookoutSectors();
    // The verdicts read the options word as 0 for every unit.
    const bool verdicts = DetectionOptions::gRealismLevel == 0;
    gViews.resize(units.size());
    gHeard.resize(units.size());
    gPassTime = gam2arena::GetGameTime();
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit& unit = *units[i].unit;
        View& view = gViews[i];
        view.unit = &unit;
        view.id = unit.GetID();
        view.key = units[i].key;
        view.bits = units[i].bits;
        view.partners = units[i].partners;
        const size_t side = SidePlace(unit.GetSideID());
        if (side > 0xFF)
            return;   // more sides than a byte tells apart: nothing is worked out ahead
        view.side = static_cast<uint8_t>(side);
        view.facility = unit.GetTypeLetter() == 'F';
        view.links = unit.TestFlags(UnitFlag::LINKS_RECORDS);
        view.altitude = unit.GetAltitude();
        view.horizon = unit.GetHorizon();
        view.course = unit.GetCourse();
        view.altitudeBand = unit.GetAltitudeBand();
        view.stateFlags = unit.GetStateFlags();
        view.targetMask = unit.GetTargetMask();
        view.searchReach6 = unit.searchReach6;
        view.searchReachAlt6 = unit.searchReachAlt6;
        view.searchReach1 = unit.searchReach1;
        view.searchReachAlt1 = unit.searchReachAlt1;
        view.searchReach8 = unit.searchReach8;
        view.searchReachAlt8 = unit.searchReachAlt8;
        view.position = unit.GetPosition();
        PlaceSpherePoint(view.sphere, view.position);
        gPlaceOf[view.id] = static_cast<uint16_t>(i);
        view.holds = NO_HOLDS;
        view.entryFirst = static_cast<uint32_t>(gEntries.size());
        view.entryCount = 0;
        view.sonar = false;
        view.linkFirst = static_cast<uint32_t>(gLinkRecords.size());
        view.linkCount = 0;
        view.jammerFirst = static_cast<uint32_t>(gJammers.size());
        view.jammerCount = 0;
        view.facts = UnitDetection::PairFacts{};
        if (verdicts && (view.bits & (SENSES | SEEN)) != 0) {
            view.facts = UnitDetection::PairFactsOf(unit);
            gHeard[i] = SonarSensor::HeardOf(unit);
            view.holds = HoldsPlace(view.facts.record, view.facts.side);
            if (view.facts.jammingEntries) {
                for (const SignatureRecord* entry = unit.JammingEntries().First(); entry != nullptr;
                     entry = entry->GetNext())
                    gJammers.push_back(entry->GetKey());
                view.jammerCount = static_cast<uint32_t>(gJammers.size() - view.jammerFirst);
                std::sort(gJammers.begin() + view.jammerFirst, gJammers.end());
            }
            // Made again here when stale, as the pair step would at its
            // first asking: only the list's copy of the gates changes.
            view.sonar = false;
            for (const SensorList::SearchEntry& entry : const_cast<Unit&>(unit).sensors.SearchEntries()) {
                gEntries.push_back(entry);
                gEntryBeyond.push_back(entry.farthest == INT32_MAX
                                           ? std::numeric_limits<double>::infinity()
                                           : BeyondChord2(entry.farthest / RANGE_PER_NM));
                gEars.push_back(entry.sonar ? static_cast<const SonarSensor*>(entry.sensor)->EarOf()
                                            : SonarSensor::Ear{});
                view.sonar = view.sonar || entry.sonar;
                if (entry.needsEmission && gEmissionMasks.size() < EMISSION_MASKS
                    && std::find(gEmissionMasks.begin(), gEmissionMasks.end(), entry.searchBands)
                           == gEmissionMasks.end())
                    gEmissionMasks.push_back(entry.searchBands);
            }
            view.entryCount = static_cast<uint32_t>(gEntries.size() - view.entryFirst);
            UnitDetection::AddLinkRecordFacts(unit, gLinkRecords);
            view.linkCount = static_cast<uint32_t>(gLinkRecords.size() - view.linkFirst);
            for (const DatalinkRecord* record = unit.datalinks.First(); record != nullptr; record = record->GetNext())
                gLinkOwners.emplace_back(AddressOf(record), i);
            gObjectPlaces.emplace_back(AddressOf(static_cast<const MovingObject*>(&unit)), i);
        }
    }
    gBriefs.resize(gViews.size());
    gPoints.resize(gViews.size());
    for (size_t i = 0; i < gViews.size(); ++i) {
        const View& view = gViews[i];
        Brief& brief = gBriefs[i];
        brief.key = view.key;
        brief.bits = view.bits;
        brief.partners = view.partners;
        brief.side = view.side;
        brief.links = view.links;
        brief.plain = view.holds != NO_HOLDS && !view.facts.keepsJamming && !view.facts.jamming
                      && !view.facts.jammingEntries && !view.facts.revealedBase;
        brief.id = view.id;
        brief.record = view.facts.record;
        brief.linkReach = view.facts.linkReach;
        brief.altitude = view.altitude;
        brief.horizon = view.horizon;
        brief.altitudeBand = view.altitudeBand;
        brief.stateFlags = view.stateFlags;
        brief.targetMask = view.targetMask;
        brief.searchReach6 = view.searchReach6;
        brief.searchReachAlt6 = view.searchReachAlt6;
        brief.searchReach1 = view.searchReach1;
        brief.searchReachAlt1 = view.searchReachAlt1;
        brief.searchReach8 = view.searchReach8;
        brief.searchReachAlt8 = view.searchReachAlt8;
        brief.holds = view.holds;
        brief.entryFirst = view.entryFirst;
        brief.entryCount = view.entryCount;
        gPoints[i] = view.sphere;
    }
    const size_t placeWords = (gViews.size() + 63) / 64;
    gSeen2Places.assign(placeWords, 0);
    gSeen4Places.assign(placeWords, 0);
    for (std::vector<uint64_t>& bits : gPartnerPlaces)
        bits.assign(placeWords, 0);
    gNextOfKey.assign(gViews.size(), SIZE_MAX);
    gPlainPlaces.assign(placeWords, 0);
    gLinkingPlaces.assign(placeWords, 0);
    gSidePlaces.assign(gSides.size() * placeWords, 0);
    gRecords.clear();
    for (const Brief& brief : gBriefs)
        gRecords.push_back(brief.record);
    std::sort(gRecords.begin(), gRecords.end());
    gRecords.erase(std::unique(gRecords.begin(), gRecords.end()), gRecords.end());
    gRecordPlaces.assign(gRecords.size() * placeWords, 0);
    for (size_t p = 0; p < gViews.size(); ++p) {
        const uint64_t bit = uint64_t{1} << (p % 64);
        const size_t record = static_cast<size_t>(
            std::lower_bound(gRecords.begin(), gRecords.end(), gBriefs[p].record) - gRecords.begin());
        gRecordPlaces[record * placeWords + p / 64] |= bit;
        if (gBriefs[p].plain)
            gPlainPlaces[p / 64] |= bit;
        if (gBriefs[p].links)
            gLinkingPlaces[p / 64] |= bit;
        gSidePlaces[size_t{gBriefs[p].side} * placeWords + p / 64] |= bit;
    }
    {
        // The last place met of each key, walking back.
        std::vector<size_t> laterOfKey(0x10000, SIZE_MAX);
        for (size_t p = gViews.size(); p-- > 0;) {
            const View& view = gViews[p];
            const uint64_t bit = uint64_t{1} << (p % 64);
            if ((view.bits & SEEN) != 0 && (view.bits & BIT_2) != 0)
                gSeen2Places[p / 64] |= bit;
            if ((view.bits & SEEN) != 0 && (view.bits & BIT_4) != 0)
                gSeen4Places[p / 64] |= bit;
            for (size_t k = 0; k < 3; ++k) {
                if (((view.partners >> k) & 1u) != 0)
                    gPartnerPlaces[k][p / 64] |= bit;
            }
            gNextOfKey[p] = laterOfKey[view.key];
            laterOfKey[view.key] = p;
        }
    }
    std::sort(gLinkOwners.begin(), gLinkOwners.end());
    std::sort(gObjectPlaces.begin(), gObjectPlaces.end());
    std::sort(gRecordLists.begin(), gRecordLists.end());
    for (size_t i = 0; i < gViews.size(); ++i) {
        View& view = gViews[i];
        view.emits = 0;
        for (size_t k = 0; k < gEmissionMasks.size(); ++k) {
            if (view.unit->GetEmissionLevel(gEmissionMasks[k]) != 0)
                view.emits |= static_cast<uint8_t>(1u << k);
        }
        gBriefs[i].emits = view.emits;
    }
    const size_t sides = gSides.size();
    gFriendly.assign(sides * sides, 0);
    for (size_t k = 0; k < sides; ++k) {
        for (size_t m = 0; m < sides; ++m)
            gFriendly[k * sides + m] = UnitDetection::AreFriendly(gSides[k], gSides[m]) ? 1 : 0;
    }
    if (gRows.size() < gViews.size()) {
        gRows.resize(gViews.size());
        gOwnRows.resize(gViews.size());
    }
    gOwnCopy.assign(gViews.size(), 0);
    gWorkVerdicts = verdicts;
    verdicts::gOn = verdicts;
    ClearMarks();
    PairInputs::SetMarking(verdicts);
    verdicts::gInputs = PairInputs::Changes();
    verdicts::gRelations = SideRelations::Changes();
    verdicts::gCount = gViews.size();
    if (gRowStateRoom < gViews.size()) {
        gRowStates = std::make_unique<std::atomic<uint8_t>[]>(gViews.size());
        gRowProgress = std::make_unique<std::atomic<uint32_t>[]>(gViews.size());
        gRowStateRoom = gViews.size();
    }
    for (size_t i = 0; i < gViews.size(); ++i) {
        gRowStates[i].store(ROW_OPEN, std::memory_order_relaxed);
        gRowProgress[i].store(0, std::memory_order_relaxed);
    }
    gHelpFrom = 0;
    gMapWorkedOn = gMap;
    SplitFirstRows();
    Pool().Start(gBlocks.size() + gViews.size() - gSplitRows, &TakeWork);
    gOpen = true;
}

void Close()
{
    gOpen = false;
    verdicts::gOn = false;
    PairInputs::SetMarking(false);
    verdicts::gRow = SIZE_MAX;
    verdicts::gBits = nullptr;
    verdicts::gVisits = nullptr;
    verdicts::gReveals = nullptr;
    gReading = {};
    if (gPool != nullptr) {
        gLeaveRows.store(true, std::memory_order_relaxed);
        gPool->Wait();
        gLeaveRows.store(false, std::memory_order_relaxed);
    }
}

const Entry* Find(const Unit& a, const Unit& b)
{
    if (!gOpen || gMap != gMapWorkedOn)
        return nullptr;
    const size_t i = gPlaceOf[a.GetID()];
    const size_t j = gPlaceOf[b.GetID()];
    if (i >= j || j >= gViews.size())
        return nullptr;
    const View& viewA = gViews[i];
    const View& viewB = gViews[j];
    if (viewA.unit != &a || viewB.unit != &b || !(viewA.position == a.GetPosition())
        || !(viewB.position == b.GetPosition()))
        return nullptr;
    if (i != gReading.row) {
        AwaitRow(i);
        const RowTables& row = RowRead(i);
        gReading = {i, row.entries.data(), row.places.data(), row.places.size()};
    }
    const size_t place = j < gReading.places ? gReading.place[j] : 0;
    return place != 0 ? &gReading.entries[place - 1] : nullptr;
}

void FetchAhead(size_t i, size_t j, uint16_t id)
{
    if (!gOpen || j >= gViews.size())
        return;
    __builtin_prefetch(&gPlaceOf[id]);
    const View& view = gViews[j];
    __builtin_prefetch(&view.unit);
    __builtin_prefetch(&view.position);
    if (i == gReading.row && j < gReading.places)
        __builtin_prefetch(gReading.place + j);
}

bool HeldBestLowered(uint16_t record, uint16_t unit)
{
    if (!gOpen || !gWorkVerdicts)
        return true;
    // A contact not held as the pass began came since, which holds back
    // every verdict of its pairs already; and a record with no table has no
    // verdict on its pairs.
    bool relied = false;
    for (size_t k = 0; k < gHoldsUsed; ++k) {
        HoldsTable& table = gHolds[k];
        if (table.record != record || table.bits.empty())
            continue;
        const auto at =
            std::lower_bound(table.bests.begin(), table.bests.end(), std::pair<uint16_t, uint16_t>{unit, 0});
        if (at == table.bests.end() || at->first != unit)
            continue;
        const size_t place = static_cast<size_t>(at - table.bests.begin());
        relied = table.bestUses[place].exchange(BEST_LOWERED, std::memory_order_acq_rel) == BEST_RELIED_ON || relied;
    }
    return relied;
}

bool KnownBottom(const Unit& from, const Unit& to, int16_t& altitude)
{
    if (!gOpen || gMap != gMapWorkedOn)
        return false;
    const size_t i = gPlaceOf[from.GetID()];
    const size_t j = gPlaceOf[to.GetID()];
    const bool forward = i < j;
    const Entry* const entry = forward ? Find(from, to) : Find(to, from);
    const uint8_t bit = forward ? BOTTOM_A : BOTTOM_B;
    if (entry == nullptr || (entry->sonars & bit) == 0)
        return false;
    altitude = forward ? entry->bottomA : entry->bottomB;
    return true;
}

void verdicts::ReadRow(size_t i)
{
    AwaitRow(i);
    gRow = i;
    const RowTables& row = RowRead(i);
    gBits = row.quiet.empty() ? nullptr : row.quiet.data();
    gVisits = row.visits.empty() ? nullptr : row.visits.data();
    gReveals = row.reveals.empty() ? nullptr : row.reveals.data();
}

void verdicts::Check(const Unit& a, const Unit& b, size_t i, size_t j, bool reveals)
{
    // Kept beside the views it reads.
    CheckVerdict(a, b, i, j, reveals ? UnitDetection::PairVerdict::REVEALS : UnitDetection::PairVerdict::QUIET);
}

void verdicts::TakeMarks()
{
    const size_t count = PairInputs::MarkCount();
    for (; gMarksTaken < count; ++gMarksTaken) {
        const PairInputs::Mark mark = PairInputs::gMarks[gMarksTaken];
        if (mark.kind == PairInputs::Mark::UNIT) {
            // A unit outside the pass is in no pair of its verdicts.
            const size_t place = gPlaceOf[mark.unit];
            if (place < gViews.size() && gViews[place].id == mark.unit)
                MarkPlace(place);
            continue;
        }
        if (mark.kind == PairInputs::Mark::LINK_RECORD || mark.kind == PairInputs::Mark::OBJECT) {
            // A record or an object of no unit with verdicts touches none.
            const auto& owners = mark.kind == PairInputs::Mark::OBJECT ? gObjectPlaces : gLinkOwners;
            const std::uintptr_t object = AddressOf(mark.object);
            const auto owner = std::lower_bound(owners.begin(), owners.end(), std::pair<std::uintptr_t, size_t>{object, 0});
            if (owner != owners.end() && owner->first == object)
                MarkPlace(owner->second);
            continue;
        }
        // A contact of a list no table was built for touches no verdict.
        const std::uintptr_t list = AddressOf(mark.object);
        const auto known = std::lower_bound(gRecordLists.begin(), gRecordLists.end(),
                                            std::pair<std::uintptr_t, uint16_t>{list, 0});
        if (known == gRecordLists.end() || known->first != list)
            continue;
        const uint16_t record = known->second;
        if (gRecordMarked[record] == 0) {
            // The record's first mark: its masks, its own units' set.
            if (gRecordMarks.size() == gRecordsMarked.size())
                gRecordMarks.emplace_back();
            RecordMarks& masks = gRecordMarks[gRecordsMarked.size()];
            masks.contacts.assign(gPlaceMarkBits.size(), 0);
            masks.units.assign(gPlaceMarkBits.size(), 0);
            for (size_t p = 0; p < gViews.size(); ++p) {
                if (gViews[p].facts.record == record)
                    masks.units[p / 64] |= uint64_t{1} << (p % 64);
            }
            gRecordsMarked.push_back(record);
            gRecordMarked[record] = static_cast<uint16_t>(gRecordsMarked.size());
        }
        const size_t place = gPlaceOf[mark.unit];
        if (place < gViews.size() && gViews[place].id == mark.unit)
            gRecordMarks[gRecordMarked[record] - 1].contacts[place / 64] |= uint64_t{1} << (place % 64);
        if (gUnitMarked[mark.unit] == 0) {
            gUnitMarked[mark.unit] = 1;
            gUnitsMarked.push_back(mark.unit);
        }
        gContactsMarked.insert(uint32_t{record} << 16 | mark.unit);
        gMarked = true;
    }
}

const uint64_t* verdicts::MarkedVisits(size_t i)
{
    if (gHeldRow == i && gHeldMarks == gMarksTaken)
        return gHeld != nullptr ? gMarkedRowVisits.data() : nullptr;
    gHeldRow = i;
    gHeldMarks = gMarksTaken;
    gHeld = nullptr;
    // A row whose own unit is marked has every pair held back: it is walked.
    if (gPlaceMarked[i] != 0)
        return nullptr;
    const View& a = gViews[i];
    // The later partners whose verdict a mark holds back (PairMarked): a
    // partner marked, one the row's record has its contact marked on, and
    // each unit of a record whose contact on the row's unit is marked.
    std::vector<uint64_t>& held = gMarkedRowHeld;
    held = gPlaceMarkBits;
    const auto add = [&](const std::vector<uint64_t>& bits) {
        for (size_t w = 0; w < held.size(); ++w)
            held[w] |= bits[w];
    };
    if (gRecordMarked[a.facts.record] != 0)
        add(gRecordMarks[gRecordMarked[a.facts.record] - 1].contacts);
    if (gUnitMarked[a.id] != 0) {
        for (size_t r = 0; r < gRecordsMarked.size(); ++r) {
            if (gContactsMarked.contains(uint32_t{gRecordsMarked[r]} << 16 | a.id))
                add(gRecordMarks[r].units);
        }
    }
    if (!gPartnersMade)
        MakePartners();
    std::vector<uint64_t>& partners = gMarkedRowPartners;
    partners.assign(held.size(), 0);
    for (size_t k = 0; k < 3; ++k) {
        if (((a.partners >> k) & 1u) != 0) {
            for (size_t w = 0; w < held.size(); ++w)
                partners[w] |= gPartnerBits[k][w];
        }
    }
    const auto sameKey = std::equal_range(gKeyPlaces.begin(), gKeyPlaces.end(), std::pair<uint16_t, uint16_t>{a.key, 0},
                                          [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto k = sameKey.first; k != sameKey.second; ++k)
        partners[k->second / 64] &= ~(uint64_t{1} << (k->second % 64));
    for (size_t w = 0; w < i / 64; ++w)
        partners[w] = 0;
    partners[i / 64] &= ~uint64_t{0} << (i % 64) << 1;
    gMarkedRowVisits.resize(held.size());
    for (size_t w = 0; w < held.size(); ++w) {
        held[w] &= partners[w];
        gMarkedRowVisits[w] = gVisits[w] | held[w];
    }
    gHeld = held.data();
    gHeldOf = partners.data();
    return gMarkedRowVisits.data();
}

bool verdicts::PairMarked(size_t i, size_t j)
{
    if (gPlaceMarked[i] != 0 || gPlaceMarked[j] != 0)
        return true;
    const View& a = gViews[i];
    const View& b = gViews[j];
    return ContactMarked(a.facts.record, b.id) || ContactMarked(b.facts.record, a.id);
}

bool verdicts::UnitsMarked(const Unit& a, const Unit& b)
{
    const size_t i = gPlaceOf[a.GetID()];
    const size_t j = gPlaceOf[b.GetID()];
    if (i >= gViews.size() || j >= gViews.size() || gViews[i].unit != &a || gViews[j].unit != &b)
        return true;   // not the pass's units: nothing of theirs holds
    return PairMarked(i, j);
}

void SetPatience(int64_t microseconds)
{
    gPatience = microseconds < 0 ? PATIENCE : std::chrono::microseconds(microseconds);
    gWorkedOutTwice = 0;
    gWorkedOutAhead = 0;
}

size_t WorkedOutTwice()
{
    return gWorkedOutTwice;
}

size_t WorkedOutAhead()
{
    return gWorkedOutAhead;
}

void Interrupt()
{
    verdicts::gOn = false;
    PairInputs::SetMarking(false);
}

void SetQuietCheck(bool on)
{
    verdicts::gCheck = on;
    gQuietCheckFailures = 0;
}

size_t QuietCheckFailures()
{
    return gQuietCheckFailures;
}

uint64_t RowNanoseconds()
{
    return gRowNanoseconds.load(std::memory_order_relaxed);
}

}  // namespace PairGeometry
