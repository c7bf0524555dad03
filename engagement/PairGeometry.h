// PairGeometry.h: the pure geometry of the pair pass's pairs, worked out on
// a pool of threads as the pass begins: for each pair the pair step
// (UnitDetection.cpp) may look at, the vector between the two units and,
// where the sensors may look, the terrain's and the map's answers on the
// sight between them, and for a sonar that may listen the sea bed between
// them. The pair step (and the sonar) read them in place of working them out.
// Each answer is handed out only while both units still stand where it was
// worked out from (and, for the sight, at the altitudes it was worked out
// from), so the step gets exactly what it would have worked out itself,
// whatever changed in between. The same threads tell which pairs the pair
// step would leave as they are (Quiet), from views of the units taken as the
// pass begins. With one thread nothing is worked out ahead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/ElevationPoint.h"
#include "core/NavVector.h"
#include "engagement/ContactCalls.h"
#include "units/PairInputs.h"

class Unit;
class WorkerPool;

namespace PairGeometry {

// A unit at or above this altitude (tens of metres) is airborne, for the
// pair step's sight and the geometry worked out for it alike.
constexpr int16_t AIRBORNE_ALTITUDE = 3;

// The pair step's sight between two units at these altitudes, `within`
// each other's horizon or not: after a link step, 0 when they are not
// within it or the terrain blocks it; otherwise 0 beyond the horizons (but
// the terrain's answer for a submerged unit with no airborne one), else the
// map's line of sight, and the terrain for a submerged or airborne unit (the
// terrain alone for a submerged unit with an airborne one, whose answer it
// is either way: a clear line asks it for the submerged unit, a blocked one
// for the airborne). terrain() and map() give those answers (0 or 1), each
// asked only where the sight reads it. The pair step and the geometry
// worked out ahead of it both decide the sight here, so that the two agree.
template <class Terrain, class MapSight>
uint8_t SightFrom(int16_t altitudeA, int16_t altitudeB, bool within, bool linkRan, Terrain&& terrain,
                  MapSight&& map)
{
    if (linkRan && (!within || terrain() == 0))
        return 0;
    const bool airborne = altitudeA >= AIRBORNE_ALTITUDE || altitudeB >= AIRBORNE_ALTITUDE;
    const bool submerged = altitudeA < 0 || altitudeB < 0;
    if (!within)
        return !linkRan && submerged && !airborne ? terrain() : 0;
    if (submerged && airborne)
        return terrain();
    uint8_t sight = map();
    if (sight != 0 && submerged)
        sight = terrain();
    if (sight == 0 && airborne)
        sight = terrain();
    return sight;
}

// The most threads the pair pass runs on.
constexpr unsigned MOST_THREADS = 8;

// What the pass tells of one unit, in the order of the unit list: its
// group key (units of one key are never paired) and what it may do in the
// pass's pair step (the bits below).
struct PassUnit {
    const Unit* unit = nullptr;
    uint16_t key = 0;
    uint8_t bits = 0;
    // The pass's own pair bits (at most the low three): the pass takes up
    // two units of other keys that share any of them.
    uint8_t partners = 0;
    uint16_t id = 0;   // the unit's id, for fetching its tables ahead
};
// As the earlier unit of a pair: due in this pass, a sensing unit (pair
// bit 2), no weapon; and whether it pairs with units of pair bit 4.
constexpr uint8_t SENSES = 0x01;
constexpr uint8_t PAIRS_WITH_4 = 0x02;
// As the later unit: pair bit 1, 2 or 4, and no weapon.
constexpr uint8_t SEEN = 0x04;
constexpr uint8_t BIT_2 = 0x08;
constexpr uint8_t BIT_4 = 0x10;

// The threads of the pair pass, the pass's own among them: 1 (or 0) works
// nothing out ahead; n (at most MOST_THREADS) starts n - 1 threads that work
// the geometry out.
// Changing the count closes the pass's geometry (Close).
void SetThreadCount(unsigned threads);
unsigned GetThreadCount();
// The cores this process may run on, at most MOST_THREADS.
unsigned DefaultThreadCount();
// The pool of the pass's other threads while no pass is open, for other
// work of the pass's own thread to hand out (which it waits for before the
// next pass); null with one thread, or while a pass is open.
WorkerPool* IdlePool();

// Starts working out the geometry of the pairs whose earlier unit SENSES and
// whose later unit is SEEN, of another key, with pair bit 2 or pair bit 4
// where the earlier pairs with it, and within either unit's detection reach
// of the other or of friendly sides linking both records. The work goes on
// on the other threads, a row of pairs (one earlier unit) at a time, the
// first rows, which the pass needs at once, a block of partners at a time,
// while the pass runs; Find works out the row it asks of (or its blocks)
// itself where no thread took them yet, and while another thread holds it,
// the later rows no thread took (see SetPatience). Forgets what an earlier
// pass worked out.
void Prepare(const std::vector<PassUnit>& units);
// Forgets it, leaving the rows not yet taken and waiting for those in hand:
// the pass is over, or is left (the map and the units may change once this
// returns).
void Close();

// One pair's geometry, a the earlier unit and b the later.
struct Entry {
    NavVector fromB;        // from b to a (NavMath::Get_Vector)
    ElevationPoint peak;    // Map::Get_Highest_Point_Between(a, b), with TERRAIN
    int16_t altitudeA = 0;  // the altitudes (Unit::GetAltitude) the sight was
    int16_t altitudeB = 0;  // worked out from
    uint16_t column = 0;    // b's place in the pass
    uint8_t bits = 0;       // the answers below
    // Where a sonar of a may listen to b (or of b to a): the altitude of
    // Map::Get_Highest_Point_Between(a, b) (of (b, a)), the sea bed the
    // sonar's path type reads (BOTTOM_A, BOTTOM_B); and where every sonar of
    // a that passes the gates would end its test of b unheard (of b's, of
    // a), as the pass began: an answer that holds while VerdictsStandFor
    // the pair (UNHEARD_A, UNHEARD_B).
    uint8_t sonars = 0;
    int16_t bottomA = 0;
    int16_t bottomB = 0;
};
constexpr uint8_t TERRAIN = 0x01;        // a.HasTerrainLineOfSight(b) is known
constexpr uint8_t TERRAIN_CLEAR = 0x02;  // ... and is 1
constexpr uint8_t MAP = 0x04;            // the map's sight (Unit::LineOfSightTo or,
constexpr uint8_t MAP_CLEAR = 0x08;      // with a facility, LineOfSightToFacility) ... is 1
constexpr uint8_t FACILITY = 0x10;       // ... was asked with a facility ('F') in the pair
// Where the pair is within a detection reach and its verdict was worked out
// (Quiet), whether the pair step's sensors may be asked
// (UnitDetection::SensorsMayBeAsked) of b by a, and of a by b: answers that
// hold while VerdictsStandFor the pair.
constexpr uint8_t GATES = 0x20;
constexpr uint8_t ASKS_A = 0x40;
constexpr uint8_t ASKS_B = 0x80;

constexpr uint8_t BOTTOM_A = 0x01;
constexpr uint8_t BOTTOM_B = 0x02;
constexpr uint8_t UNHEARD_A = 0x04;
constexpr uint8_t UNHEARD_B = 0x08;

// The geometry of the pair (a, b), a before b in the pass, or null when none
// was worked out or either unit has moved since. The sight answers hold
// only while both altitudes are those of the entry.
const Entry* Find(const Unit& a, const Unit& b);

// Starts fetching into the cache what Find will read of the pair at places
// i < j, the later unit's id `id`: its place, its view and, where row i is
// the one being read, the row's place of it. Only fetches.
void FetchAhead(size_t i, size_t j, uint16_t id);

// The pair step has lowered the best so far (Contact::auxB) of the contact
// the side record keyed `record` holds on the unit `unit`: whether a verdict
// of the pass was worked out from that best as the pass began, so that the
// change must be marked (PairInputs::ContactChanged) to hold it back; true
// too where no pass is open. No verdict worked out after reads that best.
bool HeldBestLowered(uint16_t record, uint16_t unit);

// The altitude of Map::Get_Highest_Point_Between(from's position, to's
// position) into `altitude`, where the pair's geometry worked it out and both
// units still stand where it was worked out from; false otherwise.
bool KnownBottom(const Unit& from, const Unit& to, int16_t& altitude);

// What Quiet reads, kept by PairGeometry.cpp.
namespace verdicts {
inline bool gOn = false;             // handed out in this pass
inline uint64_t gInputs = 0;         // PairInputs::Changes() as the pass began
inline uint64_t gRelations = 0;      // SideRelations::Changes() then
inline size_t gCount = 0;            // the pass's units
inline size_t gRow = SIZE_MAX;       // the row gBits holds
inline const uint64_t* gBits = nullptr;
inline const uint64_t* gVisits = nullptr;   // the same row's places to visit
inline const uint64_t* gReveals = nullptr;  // ... and of those, the base reports alone
inline bool gCheck = false;          // SetQuietCheck
inline size_t gMarksTaken = 0;       // the pass's marks (PairInputs::MarkCount) taken in so far
inline bool gMarked = false;         // some mark taken in touches a verdict of the pass
// Takes in the marks made since the last taking.
void TakeMarks();
// Whether a mark taken in touches the verdict of the pair at places i, j:
// either unit changed, or the contact on either that the other's record
// holds.
bool PairMarked(size_t i, size_t j);
// PairMarked for the pair's units (a before b), whatever their places.
bool UnitsMarked(const Unit& a, const Unit& b);
// Row i's places to visit (gVisits, read already) once marks touch some
// verdict: with every later partner whose verdict a mark holds back added;
// null where the row has to walk every partner (its own unit is marked).
const uint64_t* MarkedVisits(size_t i);
// What MarkedVisits worked out last: for row gHeldRow, as of gHeldMarks
// marks taken, the later partners whose verdict a mark holds back (null
// where every pair of the row is held back), and the later partners it
// answers for.
inline size_t gHeldRow = SIZE_MAX;
inline size_t gHeldMarks = 0;
inline const uint64_t* gHeld = nullptr;
inline const uint64_t* gHeldOf = nullptr;
// Row i's verdicts into gRow and gBits, once the row is worked out.
void ReadRow(size_t i);
// SetQuietCheck's check of one verdict handed out: QUIET, or REVEALS.
void Check(const Unit& a, const Unit& b, size_t i, size_t j, bool reveals);
}  // namespace verdicts

// Whether the verdicts worked out as the pass began still stand: nothing
// they read has been counted as changed since (PairInputs.h, which counts
// the unit list's changes too, and the side relations), and the pass has run
// unbroken. A change marked instead of counted holds back only the verdicts
// of the pairs it touches (PairStands).
inline bool VerdictsStand()
{
    using namespace verdicts;
    return gOn && PairInputs::Changes() == gInputs && SideRelations::Changes() == gRelations;
}

// Whether no mark made since the pass began touches the verdict of the pair
// at places i, j (PairInputs::AddMark). Asked while VerdictsStand; in line,
// since it is asked of nearly every pair the pass steps.
inline bool PairStands(size_t i, size_t j)
{
    using namespace verdicts;
    if (PairInputs::MarkCount() != gMarksTaken)
        TakeMarks();
    if (!gMarked)
        return true;
    if (i == gHeldRow && gHeldMarks == gMarksTaken && gHeld != nullptr && j < gCount
        && ((gHeldOf[j / 64] >> (j % 64)) & 1u) != 0)
        return ((gHeld[j / 64] >> (j % 64)) & 1u) == 0;
    return !PairMarked(i, j);
}

// VerdictsStand and PairStands for the pair of units a and b (a before b in
// the pass): whether answers worked out with the pair's verdict (the gates
// of its geometry, GATES) still hold.
inline bool VerdictsStandFor(const Unit& a, const Unit& b)
{
    using namespace verdicts;
    if (!VerdictsStand())
        return false;
    if (PairInputs::MarkCount() != gMarksTaken)
        TakeMarks();
    return !gMarked || !UnitsMarked(a, b);
}

// Whether the pair step of (a, b), the units at places i < j of the pass
// (the order of PassUnit), would leave the pair as it is
// (UnitDetection::PairVerdictOf), as worked out from the units as the pass
// began: answered only while VerdictsStand; false otherwise, and wherever no
// verdict was worked out. The pair step may then be passed over. Asked of
// nearly every pair: in line.
inline bool Quiet(const Unit& a, const Unit& b, size_t i, size_t j)
{
    using namespace verdicts;
    if (!VerdictsStand() || j >= gCount || i >= j || !PairStands(i, j))
        return false;
    if (i != gRow)
        ReadRow(i);
    if (gBits == nullptr || ((gBits[j / 64] >> (j % 64)) & 1u) == 0)
        return false;
    if (gCheck)
        Check(a, b, i, j, false);
    return true;
}
// The places of row i's partners the pass has to visit, as a bit for each
// place (bit j % 64 of word j / 64): every later unit of another key sharing
// a pair bit with the row's unit (PassUnit::partners), but those whose pair
// step Quiet would pass over, and those whose verdict a mark holds back;
// null where Quiet would answer nothing, and for a row whose own unit a mark
// touches (the pass then walks every partner and asks Quiet of each). With
// the verdicts current, the pass may go straight from one such place to the
// next.
inline const uint64_t* Visits(size_t i)
{
    using namespace verdicts;
    if (!VerdictsStand() || i >= gCount)
        return nullptr;
    if (PairInputs::MarkCount() != gMarksTaken)
        TakeMarks();
    if (i != gRow)
        ReadRow(i);
    return gMarked && gVisits != nullptr ? MarkedVisits(i) : gVisits;
}
// Whether the visit at place j of row i (Visits, just asked) only reports
// a base (UnitDetection::RevealBases): the pair's step would do nothing
// else. Asked of the places Visits gives, and of a pair Quiet did not pass
// over on a walk of the row, while VerdictsStand.
inline bool RevealsOnly(const Unit& a, const Unit& b, size_t i, size_t j)
{
    using namespace verdicts;
    if (!VerdictsStand() || i != gRow || j >= gCount || gReveals == nullptr
        || ((gReveals[j / 64] >> (j % 64)) & 1u) == 0 || !PairStands(i, j))
        return false;
    if (gCheck)
        Check(a, b, i, j, true);
    return true;
}
// How long (microseconds) the pass's own thread waits for a block of the
// pass's first rows that another thread holds, or for a row whose worker
// has stood still that long, before it works it out itself (a block: the
// first done is taken; a row: its own copy is read); below 0, the default
// (100). While a worker is at work on the row it waits for, the pass's own
// thread works out the later rows no thread has begun. For the tests, which
// set 0 to have blocks and rows worked out twice; setting it starts the
// counts of those so worked out, and of the rows taken ahead, again.
void SetPatience(int64_t microseconds);
size_t WorkedOutTwice();
size_t WorkedOutAhead();
// The pass was broken off, and whatever runs before it goes on may change
// the units uncounted: no verdict is handed out until the next Prepare.
void Interrupt();
// With the check on, every verdict handed out is worked out again from the
// units as they stand, and each one that no longer holds is counted: for the
// tests. Setting it starts the count again.
void SetQuietCheck(bool on);
size_t QuietCheckFailures();
// The CPU time (nanoseconds) every thread has spent working out rows and
// blocks of rows since the program began, counted in the timing build
// (TESSARN_STEP_TIMING) alone, 0 in others: for the benchmarks.
uint64_t RowNanoseconds();

}  // namespace PairGeometry
