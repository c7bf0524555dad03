// PairGeometry.cpp: the units' views taken as the pass begins, the rows of
// worked-out pairs (one row for each earlier unit, filled by whichever thread
// takes it) and the look-up of the pair step.
#include "engagement/PairGeometry.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>

#include "core/NavMath.h"
#include "core/Units.h"
#include "core/WorkerPool.h"
#include "engagement/PairBounds.h"
#include "engagement/UnitDetection.h"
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
    uint8_t side = 0;        // its place in gSides
    bool facility = false;   // type letter 'F'
    bool links = false;      // links its side records (UnitFlag::LINKS_RECORDS)
    int16_t altitude = 0;    // Unit::GetAltitude
    uint16_t horizon = 0;    // nautical miles
    uint16_t altitudeBand = 0;
    uint16_t stateFlags = 0;
    uint32_t targetMask = 0;
    uint16_t searchReach6 = 0, searchReachAlt6 = 0;
    uint16_t searchReach1 = 0, searchReachAlt1 = 0;
    uint16_t searchReach8 = 0, searchReachAlt8 = 0;
    LatLonPoint position;
    SpherePoint sphere;

    uint16_t GetAltitudeBand() const { return altitudeBand; }
    uint16_t GetStateFlags() const { return stateFlags; }
    int16_t GetAltitude() const { return altitude; }
    uint32_t GetTargetMask() const { return targetMask; }
    uint16_t GetHorizon() const { return horizon; }
};

unsigned gThreads = 1;
bool gOpen = false;
const Map* gMapWorkedOn = nullptr;
std::vector<View> gViews;
// The sides of the pass's units, and whether each two are friendly
// (UnitDetection::AreFriendly), by their places there.
std::vector<uint16_t> gSides;
std::vector<uint8_t> gFriendly;
// Each row's worked-out pairs in the order of their later units, and for
// each later unit the place of its pair there, counted from 1 (0: none);
// empty for a row of no sensing unit.
std::vector<std::vector<Entry>> gRows;
std::vector<std::vector<uint16_t>> gRowPlaces;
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
size_t gRowStateRoom = 0;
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
// Defined last, so that it is destroyed first: its destructor waits for the
// rows in hand, which read the tables above.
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

// Fills row i: the pairs of the unit at place i with the later units that
// the pair step may look at with it, within either unit's detection reach of
// the other, or of friendly sides and linking both records.
void WorkOutRow(size_t i)
{
    std::vector<Entry>& row = gRows[i];
    std::vector<uint16_t>& places = gRowPlaces[i];
    row.clear();
    places.clear();
    const View& a = gViews[i];
    if ((a.bits & SENSES) == 0)
        return;
    places.resize(gViews.size());
    const bool with4 = (a.bits & PAIRS_WITH_4) != 0;
    const uint8_t* const friendly = &gFriendly[size_t{a.side} * gSides.size()];
    for (size_t j = i + 1; j < gViews.size(); ++j) {
        const View& b = gViews[j];
        if (b.key == a.key || (b.bits & SEEN) == 0 || ((b.bits & BIT_2) == 0 && !(with4 && (b.bits & BIT_4) != 0)))
            continue;
        const int32_t reach = std::max(DetectionReachBetween(a, b), DetectionReachBetween(b, a));
        const bool mayLink = a.links && b.links && friendly[b.side] != 0;
        if (!mayLink && SurelyBeyond(SquaredChordOf(a.sphere, b.sphere), reach))
            continue;
        Entry& entry = row.emplace_back();
        places[j] = static_cast<uint16_t>(row.size());
        entry.fromB = NavMath::Get_Vector(b.position, a.position);
        const int32_t rangeNm = entry.fromB.range / RANGE_PER_NM;
        if (rangeNm <= reach)
            WorkOutSight(a, b, rangeNm, mayLink, entry);
    }
}

// A worker's part: row i, unless the pair step's thread took it first or the
// pass is being closed.
void TakeRow(size_t i)
{
    if (gLeaveRows.load(std::memory_order_relaxed))
        return;
    uint8_t open = ROW_OPEN;
    if (!gRowStates[i].compare_exchange_strong(open, ROW_TAKEN, std::memory_order_acquire))
        return;
    WorkOutRow(i);
    gRowStates[i].store(ROW_DONE, std::memory_order_release);
}

// The pair step's thread: row i done, worked out here when no worker took it
// yet, waited for when one is on it.
void AwaitRow(size_t i)
{
    std::atomic<uint8_t>& state = gRowStates[i];
    uint8_t seen = state.load(std::memory_order_acquire);
    if (seen == ROW_DONE) [[likely]]
        return;
    if (seen == ROW_OPEN && state.compare_exchange_strong(seen, ROW_TAKEN, std::memory_order_acquire)) {
        WorkOutRow(i);
        state.store(ROW_DONE, std::memory_order_release);
        return;
    }
    while (state.load(std::memory_order_acquire) != ROW_DONE)
        std::this_thread::yield();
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
    gPool.reset();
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
    gViews.resize(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit& unit = *units[i].unit;
        View& view = gViews[i];
        view.unit = &unit;
        view.id = unit.GetID();
        view.key = units[i].key;
        view.bits = units[i].bits;
        const size_t side = SidePlace(unit.GetSideID());
        if (side > 0xFF)
            return;   // more sides than a byte tells apart: nothing is worked out ahead
        view.side = static_cast<uint8_t>(side);
        view.facility = unit.GetTypeLetter() == 'F';
        view.links = unit.TestFlags(UnitFlag::LINKS_RECORDS);
        view.altitude = unit.GetAltitude();
        view.horizon = unit.GetHorizon();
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
    }
    const size_t sides = gSides.size();
    gFriendly.assign(sides * sides, 0);
    for (size_t k = 0; k < sides; ++k) {
        for (size_t m = 0; m < sides; ++m)
            gFriendly[k * sides + m] = UnitDetection::AreFriendly(gSides[k], gSides[m]) ? 1 : 0;
    }
    if (gRows.size() < gViews.size()) {
        gRows.resize(gViews.size());
        gRowPlaces.resize(gViews.size());
    }
    if (gRowStateRoom < gViews.size()) {
        gRowStates = std::make_unique<std::atomic<uint8_t>[]>(gViews.size());
        gRowStateRoom = gViews.size();
    }
    for (size_t i = 0; i < gViews.size(); ++i)
        gRowStates[i].store(ROW_OPEN, std::memory_order_relaxed);
    gMapWorkedOn = gMap;
    if (gPool == nullptr) {
        // A program that ends in the middle of a pass stops the workers
        // before the tables they read (here and in other files) go.
        static const bool closesAtExit = std::atexit([] { Close(); }) == 0;
        (void)closesAtExit;
        gPool = std::make_unique<WorkerPool>(gThreads);
    }
    gPool->Start(gViews.size(), &TakeRow);
    gOpen = true;
}

void Close()
{
    gOpen = false;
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
        gReading = {i, gRows[i].data(), gRowPlaces[i].data(), gRowPlaces[i].size()};
    }
    const size_t place = j < gReading.places ? gReading.place[j] : 0;
    return place != 0 ? &gReading.entries[place - 1] : nullptr;
}

}  // namespace PairGeometry
