// ContactMerge.cpp: Contact::Merge, which folds a fresh detection into the
// contact a side holds on the same unit, and Contact::IntersectArea, which
// narrows the held area of uncertainty to its overlap with the fresh one by
// walking round both outlines.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/AddressTable.h"
#include "core/LatLonRect.h"
#include "core/SegmentCrossing.h"
#include "core/WorkerPool.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/ContactCalls.h"
#include "engagement/PairGeometry.h"
#include "engagement/SideContacts.h"
#include "units/SideRecords.h"
#include "units/Unit.h"
#include "units/gam2arena.h"
#include "world/UncertainPoly.h"

namespace {

// Two detections this close in time (seconds) narrow each other's area.
constexpr uint32_t SAME_LOOK_SECONDS = 15;
// A course change of this many degrees is reported.
constexpr int32_t COURSE_CHANGE_DEGREES = 15;
// Sensor bits of the latest detection that refresh the condition bits.
constexpr uint32_t CONDITION_SENSOR_BITS = 4 | 8;
// The condition bit that survives a fresh look; a mask that clears even it.
constexpr uint32_t CONDITION_KEPT = 8;
constexpr uint32_t MASK_CLEARS_CONDITION = 0x60;
constexpr uint8_t CONTACT_MERGE_RELATION_HOSTILE = 1;

// Whether the unit the contact is on is a decoy.
bool IsDecoy(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    return unit != nullptr && unit->GetTypeLetter() == 'W' && unit->GetWeaponKind() == Contact::DECOY_WEAPON_KIND;
}

// Every side owning a unit of the observer's picture turns hostile toward
// the contact's side.
void TurnObserversHostile(uint16_t observerID, uint8_t towardSide)
{
    const Unit* const observer = gam2arena::FindUnit(observerID);
    if (observer == nullptr)
        return;
    const SideContacts* const record = gam2arena::FindSide(observer->sideEntryID);
    if (record == nullptr)
        return;
    for (const IDNode* id = record->ownUnits.First(); id != nullptr; id = id->GetNext()) {
        const Unit* const own = gam2arena::FindUnit(id->GetKey());
        if (own != nullptr && gam2arena::SideExists(own->GetSideID()))
            SideRelations::SetRelation(own->GetSideID(), towardSide, CONTACT_MERGE_RELATION_HOSTILE);
    }
}

// Where the calling thread keeps the hostile turns of its merges, and the
// place of the merge in hand (Contact::KeepHostileTurns); null: made at once.
thread_local std::vector<Contact::HostileTurn>* gKeptTurns = nullptr;
thread_local uint32_t gMergeOrder = 0;

void TurnOrKeep(uint16_t observerID, uint8_t towardSide)
{
    if (gKeptTurns != nullptr)
        gKeptTurns->push_back({gMergeOrder, observerID, towardSide});
    else
        TurnObserversHostile(observerID, towardSide);
}

// One outline of the walk: its vertices (the closing point left out), which
// lie inside the other outline, at which point of the result each was met,
// and its edges made ready for the other outline's segments to be met with.
// A vertex is inside when the segment from `seenFrom` reaches it without
// crossing the other outline (or crossing it exactly at the vertex). The
// marks are worked out as the walk first reads them: a walk that never
// comes near a vertex has no need of its mark, and a mark is a function of
// the two outlines and seenFrom alone, whenever it is worked out.
struct WalkOutline {
    const Uncertain_Poly* poly = nullptr;
    int16_t count = 0;                 // distinct vertices
    std::vector<int8_t> inside;        // count marks: 1 inside, 0 not, -1 not yet worked out
    std::vector<int32_t> visit;        // index in the result, -1 before
    WalkOutline* other = nullptr;
    Uncertain_Poly::Fan seenFrom;      // of the other outline

    LatLonPoint Vertex(int16_t i) const { return poly->GetLatLonPoint(i); }
    int16_t After(int16_t i) const { return static_cast<int16_t>(i + 1 >= count ? 0 : i + 1); }
    // Whether vertex i lies inside the other outline; i == count is the
    // closing point, vertex 0 again.
    bool Inside(int16_t i)
    {
        int8_t& mark = inside[i == count ? 0 : i];
        if (mark < 0)
            mark = other->poly->Meets_Before(seenFrom, Vertex(i == count ? 0 : i), other->Edges()) ? 0 : 1;
        return mark != 0;
    }
    // The edges made ready for the other outline's segments, the first time
    // they are asked for.
    std::vector<SegmentCrossing::Edge>& Edges()
    {
        if (!edgesReady) {
            poly->PrepareEdges(edges);
            edgesReady = true;
        }
        return edges;
    }

    std::vector<SegmentCrossing::Edge> edges;   // Uncertain_Poly::PrepareEdges
    bool edgesReady = false;
};

// Readies `outline` for a walk against `otherOutline`, its vertices seen
// from `seenFrom`: no mark worked out yet, no edge made ready.
void PrepareMarks(WalkOutline& outline, WalkOutline& otherOutline, const LatLonPoint& seenFrom)
{
    outline.count = static_cast<int16_t>(outline.poly->GetPointCount() - 1);
    outline.inside.assign(static_cast<size_t>(outline.count), -1);
    outline.visit.assign(static_cast<size_t>(outline.count) + 1, -1);
    outline.other = &otherOutline;
    outline.seenFrom = otherOutline.poly->FanFrom(seenFrom);
    outline.edgesReady = false;
}

int16_t FirstInside(WalkOutline& outline)
{
    for (int16_t i = 0; i < outline.count; ++i) {
        if (outline.Inside(i))
            return i;
    }
    return -1;
}

// The walk round the overlap: the points it met, of which those from
// ringFirst on are the overlap's ring, and which outline it stood on when it
// stopped.
struct WalkResult {
    std::vector<LatLonPoint> points;
    size_t ringFirst = 0;
    bool endedOnFresh = false;

    size_t RingSize() const { return ringFirst < points.size() ? points.size() - ringFirst : 0; }
};

// Fills `result` (whose vector is reused from walk to walk).
void WalkOverlap(WalkOutline& held, WalkOutline& fresh, WalkResult& result)
{
    WalkOutline* current = &held;
    WalkOutline* other = &fresh;
    int16_t index = 0;
    if (const int16_t f = FirstInside(fresh); f >= 0) {
        current = &fresh;
        other = &held;
        index = f;
    } else if (const int16_t h = FirstInside(held); h >= 0) {
        index = h;
    }
    LatLonPoint point = current->Vertex(index);
    bool crossing = false;
    bool pointInside = current->Inside(index);
    int16_t next = current->After(index);
    const LatLonPoint start = point;
    int endCounter = 0;
    size_t ringFirst = 0;
    std::vector<LatLonPoint>& points = result.points;
    points.clear();

    // Each step visits one vertex or crossing; a sound pair of outlines ends
    // within a few rounds of both, so a damaged pair cannot hold the walk.
    const int32_t stepLimit = 4 * (int32_t{held.count} + fresh.count) + 16;
    int32_t steps = 0;
    while (true) {
        if (pointInside) {
            points.push_back(point);
            if (points.size() > 1 && point == points.front()) {
                endCounter = 3;
            } else if (!crossing) {
                int32_t& seen = current->visit[index];
                if (seen == -1) {
                    seen = static_cast<int32_t>(points.size() - 1);
                } else {
                    endCounter = 3;
                    ringFirst = static_cast<size_t>(seen);
                }
            }
        }
        // The move.
        bool toVertex = true;
        if (!(pointInside && current->Inside(next))) {
            LatLonPoint a = point;
            LatLonPoint b = current->Vertex(next);
            int16_t edge = -1;
            const LatLonPoint found = other->poly->Nearest_Crossing(a, b, edge, other->Edges());
            if (!found.IsNone() && edge >= 0) {
                toVertex = false;
                point = found;
                crossing = true;
                pointInside = true;
                if (!current->Inside(next) && other->Inside(static_cast<int16_t>(edge + 1))) {
                    std::swap(current, other);
                    index = edge;
                    next = current->After(edge);
                }
            }
        }
        if (toVertex) {
            index = next;
            point = current->Vertex(index);
            crossing = false;
            pointInside = current->Inside(index);
            next = current->After(index);
        }
        if (point == start || endCounter != 0)
            ++endCounter;
        if (endCounter >= 3)
            break;
        if (++steps > stepLimit) {
            points.clear();
            break;
        }
    }
    result.endedOnFresh = current == &fresh;
    result.ringFirst = ringFirst;
}

// Slots of the walks a thread worked out lately, and the slot of a walk by
// the two positions its vertices are seen from. A step works out a few
// thousand walks, and a contact seen by turns through two sensors meets the
// same walk again only a step or two later: the slots hold several steps'
// walks, so that one is still there then.
constexpr size_t RECENT_WALK_SLOTS = 16384;
// The calling thread's count of slots, taken when its table is first made
// (Contact::KeepFewerRecentWalks).
thread_local size_t gRecentWalkSlots = RECENT_WALK_SLOTS;

size_t RecentWalkSlot(const LatLonPoint& heldAt, const LatLonPoint& freshAt)
{
    uint64_t h = 0;
    for (const int32_t v : {heldAt.lat, heldAt.lon, freshAt.lat, freshAt.lon})
        h = (h ^ static_cast<uint32_t>(v)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 40) % RECENT_WALK_SLOTS;
}

}  // namespace

// What IntersectArea worked out last, and from what: the outlines as stored
// (points and bounds, all the walk reads of them) and the two positions the
// vertices were seen from. The walk is a function of these alone, so the
// same ones give the same outcome. The points of both outlines and the ring
// share one array, so that a memo is copied (from a thread's slot into a
// contact's own, and back) as one block rather than three.
struct Contact::OverlapMemo {
    enum class Outcome : uint8_t {
        KEEP_HELD,    // no overlap to speak of, the walk ended on the fresh outline
        TAKE_FRESH,   // no overlap to speak of, the walk ended on the held outline
        RING,         // the overlap's ring
    };

    bool Same(const Uncertain_Poly& heldArea, const LatLonPoint& heldAt, const Uncertain_Poly& freshArea,
              const LatLonPoint& freshAt) const
    {
        return heldPosition == heldAt && freshPosition == freshAt && SameOutline(0, heldCount, heldBounds, heldArea)
               && SameOutline(heldCount, freshCount, freshBounds, freshArea);
    }
    // Keeps both outlines as they stand, with no ring yet.
    void Keep(const Uncertain_Poly& heldArea, const Uncertain_Poly& freshArea)
    {
        heldCount = static_cast<size_t>(heldArea.GetPointCount());
        freshCount = static_cast<size_t>(freshArea.GetPointCount());
        points.assign(heldArea.GetPoints(), heldArea.GetPoints() + heldCount);
        points.insert(points.end(), freshArea.GetPoints(), freshArea.GetPoints() + freshCount);
        heldBounds = heldArea.GetBounds();
        freshBounds = freshArea.GetBounds();
    }
    // The ring, with RING: the points after both outlines'.
    const LatLonPoint* Ring() const { return points.data() + heldCount + freshCount; }
    size_t RingSize() const { return points.size() - heldCount - freshCount; }

    std::vector<LatLonPoint> points;   // held's, fresh's, then the ring
    size_t heldCount = 0;
    size_t freshCount = 0;
    LatLonRect heldBounds;
    LatLonRect freshBounds;
    LatLonPoint heldPosition;
    LatLonPoint freshPosition;
    Outcome outcome = Outcome::KEEP_HELD;

private:
    // Whether the count points from `first` and `bounds` are the outline's.
    bool SameOutline(size_t first, size_t count, const LatLonRect& bounds, const Uncertain_Poly& poly) const
    {
        const size_t n = static_cast<size_t>(poly.GetPointCount());
        if (n != count || !(bounds == poly.GetBounds()))
            return false;
        static_assert(std::has_unique_object_representations_v<LatLonPoint>);
        // Two points are equal when their bytes are: compared as one block,
        // which the library does many points at a time.
        return n == 0 || std::memcmp(points.data() + first, poly.GetPoints(), n * sizeof(LatLonPoint)) == 0;
    }
};

// The walks the thread keeps lately stay: what they give is what a walk
// worked out afresh gives.
void Contact::ForgetOverlap()
{
    delete overlapMemo;
    overlapMemo = nullptr;
}

void Contact::Merge(Contact& fresh)
{
    const bool decoy = IsDecoy(GetKey());
    const bool heldIdentified = identifiedAs != 0;
    const bool freshIdentified = fresh.identifiedAs != 0;
    const uint32_t heldTime = lastDetection.Get();
    const uint32_t freshTime = fresh.lastDetection.Get();
    const bool newer = freshTime > heldTime;
    const bool sameTime = freshTime == heldTime;

    signalValue = fresh.signalValue;
    if (!heldIdentified)
        sizeClass = fresh.sizeClass;
    detectionKind = fresh.detectionKind;

    if (newer)
        targetMask = fresh.targetMask;
    else if (decoy && (heldIdentified || freshIdentified))
        targetMask = 0;
    else
        targetMask |= fresh.targetMask;

    if (sideId == 0 && fresh.sideId != 0) {
        changeBits |= ContactChange::SIDE_KNOWN;
        if (hostileAct)
            TurnOrKeep(fresh.observerId, fresh.sideId);
    }
    if (identifiedAs == 0 && fresh.identifiedAs != 0) {
        identifiedAs = fresh.identifiedAs;
        name = fresh.name;
        changeBits |= ContactChange::IDENTIFIED;
    }
    if (fresh.sideId != 0)
        sideId = fresh.sideId;

    if (fresh.knownBits & ContactKnown::SPEED) {
        speed = fresh.speed;
        speedEstimate = fresh.speed;
    }
    // The difference as the 16-bit course fields give it, with no wrap at
    // 360: a turn from 350 through north to 5 counts as 345 degrees.
    if ((knownBits & fresh.knownBits & ContactKnown::COURSE) != 0) {
        const int16_t turned = static_cast<int16_t>(course - fresh.course);
        if (std::abs(int32_t{turned}) >= COURSE_CHANGE_DEGREES)
            changeBits |= ContactChange::COURSE;
    }
    if (fresh.knownBits & ContactKnown::COURSE) {
        course = fresh.course;
        courseEstimate = fresh.course;
    }
    if (fresh.detectionKind == 4) {
        if (fresh.courseEstimate != 0)
            courseEstimate = fresh.courseEstimate;
        if (fresh.speedEstimate != 0)
            speedEstimate = fresh.speedEstimate;
    }

    if (newer)
        sensorBitsLatest = fresh.sensorBitsLatest;
    else if (sameTime)
        sensorBitsLatest |= fresh.sensorBitsLatest;
    sensorBitsEver |= fresh.sensorBitsEver;
    sensorBitsEver2 |= fresh.sensorBitsEver2;

    // Position and area. A facility seen without an area stays where it was
    // first placed. Two looks within 15 seconds narrow the area; an older
    // detection (a picture joined over a data link) never moves the contact
    // back to where it was.
    if (!(area == nullptr && typeLetter == 'F')) {
        const uint32_t later = freshTime - heldTime;   // unsigned: huge when fresh is older
        if (fresh.area != nullptr && later <= SAME_LOOK_SECONDS) {
            if (area != nullptr)
                IntersectArea(fresh);
        } else if (!(freshTime < heldTime)) {
            MoveTo(fresh.PositionObject::GetPosition());
            SetAltitude(fresh.PositionObject::GetAltitude());
            SetArea(fresh.area);
            fresh.area = nullptr;
            fresh.knownBits &= static_cast<uint16_t>(~ContactKnown::AREA);
        }
    }

    if (!(decoy && heldIdentified))
        bandWord = fresh.bandWord;
    // The area bit follows the area held, not the detection's.
    knownBits = static_cast<uint16_t>((knownBits | (fresh.knownBits & ~ContactKnown::AREA)) & ~ContactKnown::AREA);
    if (area != nullptr)
        knownBits |= ContactKnown::AREA;

    if (newer)
        sensorsLatest.DeleteAll();
    for (const IDNode* id = fresh.sensorsEver.First(); id != nullptr; id = id->GetNext()) {
        if (sensorsEver.Find(id->GetKey()) == nullptr)
            sensorsEver.Insert(new IDNode(id->GetKey()));
        if (sensorsLatest.Find(id->GetKey()) == nullptr)
            sensorsLatest.Insert(new IDNode(id->GetKey()));
    }
    observerId = fresh.observerId;

    if (fresh.sensorBitsLatest & CONDITION_SENSOR_BITS) {
        conditionBits = fresh.targetMask == MASK_CLEARS_CONDITION ? 0 : (conditionBits & CONDITION_KEPT);
        conditionBits |= fresh.conditionBits;
    }
    if (fresh.holdUntil.Get() != 0) {
        if (holdUntil.Get() == 0 || fresh.holdUntil.Get() < holdUntil.Get())
            holdUntil = fresh.holdUntil;
    }
    if (decoy && sideId == 0)
        hostileAct = 1;
    else
        hostileAct = (hostileAct != 0 || fresh.hostileAct != 0) ? 1 : 0;
    stickyFlags |= fresh.stickyFlags;
    if (freshTime > heldTime)
        lastDetection = fresh.lastDetection;
    CenterOnArea();
    for (int i = 0; i < 6; ++i) {
        if (fresh.threat[i] > threat[i])
            threat[i] = fresh.threat[i];
    }

    changeBits &= static_cast<uint16_t>(~(ContactChange::AREA_APPEARED | ContactChange::AREA_VANISHED));
    if (hadArea == 0 && area != nullptr)
        changeBits |= ContactChange::AREA_APPEARED;
    else if (hadArea != 0 && area == nullptr)
        changeBits |= ContactChange::AREA_VANISHED;
    SetBandFlag(bandFlag);

    detectionHistory |= 1;
    if (fresh.knownBits & (ContactKnown::SPEED | ContactKnown::COURSE))
        trackHistory |= 1;
}

void Contact::WalkOverlapInto(OverlapMemo& memo, const Uncertain_Poly& heldArea, const LatLonPoint& heldAt,
                              const Uncertain_Poly& freshArea, const LatLonPoint& freshAt)
{
    // The outlines' marks and the walk's points are kept from one walk to
    // the next on each thread, so that a walk allocates nothing.
    static thread_local WalkOutline held;
    static thread_local WalkOutline seen;
    static thread_local WalkResult walk;
    held.poly = &heldArea;
    seen.poly = &freshArea;
    PrepareMarks(held, seen, freshAt);
    PrepareMarks(seen, held, heldAt);
    WalkOverlap(held, seen, walk);

    memo.Keep(heldArea, freshArea);
    memo.heldPosition = heldAt;
    memo.freshPosition = freshAt;
    const size_t ringSize = walk.RingSize();
    if (ringSize <= 3 || ringSize > 0x7FFE) {
        memo.outcome = walk.endedOnFresh ? OverlapMemo::Outcome::KEEP_HELD : OverlapMemo::Outcome::TAKE_FRESH;
    } else {
        memo.outcome = OverlapMemo::Outcome::RING;
        memo.points.insert(memo.points.end(), walk.points.begin() + static_cast<std::ptrdiff_t>(walk.ringFirst),
                           walk.points.end());
    }
}

// ---- the walks worked out ahead ----

// The walks handed out, each with copies of both areas, the positions and
// its outcome once done (the first `used`; the others are kept for their
// room, as are the copies' blocks and the memos' points); and an index of
// them by their two positions (the first of each slot's chain in `heads`,
// the next in `next`, -1 ending it).
struct Contact::Prewalks {
    struct Walk {
        std::unique_ptr<Uncertain_Poly> held;
        std::unique_ptr<Uncertain_Poly> fresh;
        LatLonPoint heldAt;
        LatLonPoint freshAt;
        OverlapMemo memo;
        std::atomic<bool> done{false};
    };
    std::vector<std::unique_ptr<Walk>> walks;
    size_t used = 0;
    std::vector<int32_t> heads;
    std::vector<int32_t> next;
    // The held contacts met while the walks are handed out.
    AddressTable met;
    std::atomic<bool> leave{false};
    WorkerPool* pool = nullptr;   // the pool they run on, while any is handed out
    size_t taken = 0;             // PrewalksTaken
};

namespace {

// `copy` made alike in every part of `area`'s state, in the block it holds
// when it has room; false when memory runs out.
bool CopyAreaInto(std::unique_ptr<Uncertain_Poly>& copy, const Uncertain_Poly& area)
{
    if (copy == nullptr) {
        copy = area.ExactCopy();
        return copy != nullptr;
    }
    return copy->TakeStateOf(area);
}

}  // namespace

void Contact::KeepHostileTurns(std::vector<HostileTurn>* into, uint32_t order)
{
    gKeptTurns = into;
    gMergeOrder = order;
}

void Contact::KeepFewerRecentWalks(size_t slots)
{
    gRecentWalkSlots = std::clamp<size_t>(slots, 1, RECENT_WALK_SLOTS);
}

void Contact::MakeHostileTurn(const HostileTurn& turn)
{
    TurnObserversHostile(turn.observerId, turn.towardSide);
}

Contact::Prewalks& Contact::PrewalkTable()
{
    // Kept on the heap and never freed, so that a walk still in hand as the
    // program ends never reads a table already gone.
    static Prewalks* const table = new Prewalks;
    return *table;
}

void Contact::RunPrewalk(size_t k)
{
    Prewalks& table = PrewalkTable();
    if (table.leave.load(std::memory_order_relaxed))
        return;
    Prewalks::Walk& walk = *table.walks[k];
    WalkOverlapInto(walk.memo, *walk.held, walk.heldAt, *walk.fresh, walk.freshAt);
    walk.done.store(true, std::memory_order_release);
}

void Contact::PrewalkOverlaps(const std::vector<std::pair<const Contact*, const Contact*>>& merges)
{
    EndPrewalks();
    WorkerPool* const pool = PairGeometry::IdlePool();
    if (pool == nullptr || merges.empty())
        return;
    Prewalks& table = PrewalkTable();
    table.met.Reset(merges.size());
    for (const auto& [held, fresh] : merges) {
        // A held contact's first merge alone: the later ones start from
        // what the earlier leave. Of those, the ones Merge and IntersectArea
        // would walk: both areas of two points or more, the detection at most
        // SAME_LOOK_SECONDS the later.
        bool firstMerge = false;
        table.met.Find(held, 0, firstMerge);
        if (!firstMerge || held->area == nullptr || fresh->area == nullptr
            || held->area->GetPointCount() < 2 || fresh->area->GetPointCount() < 2
            || fresh->lastDetection.Get() - held->lastDetection.Get() > SAME_LOOK_SECONDS)
            continue;
        const LatLonPoint heldAt = held->PositionObject::GetPosition();
        const LatLonPoint freshAt = fresh->PositionObject::GetPosition();
        // Seen from the same two positions as its last walk: most likely the
        // same walk, which the contact keeps.
        if (held->overlapMemo != nullptr && held->overlapMemo->heldPosition == heldAt
            && held->overlapMemo->freshPosition == freshAt)
            continue;
        if (table.used == table.walks.size())
            table.walks.push_back(std::make_unique<Prewalks::Walk>());
        Prewalks::Walk& walk = *table.walks[table.used];
        if (!CopyAreaInto(walk.held, *held->area) || !CopyAreaInto(walk.fresh, *fresh->area))
            continue;
        walk.heldAt = heldAt;
        walk.freshAt = freshAt;
        walk.done.store(false, std::memory_order_relaxed);
        ++table.used;
    }
    if (table.used == 0)
        return;
    size_t slots = 16;
    while (slots < 2 * table.used)
        slots *= 2;
    table.heads.assign(slots, -1);
    table.next.assign(table.used, -1);
    for (size_t k = 0; k < table.used; ++k) {
        const Prewalks::Walk& walk = *table.walks[k];
        int32_t& head = table.heads[RecentWalkSlot(walk.heldAt, walk.freshAt) & (slots - 1)];
        table.next[k] = head;
        head = static_cast<int32_t>(k);
    }
    table.pool = pool;
    pool->Start(table.used, &Contact::RunPrewalk);
}

void Contact::EndPrewalks()
{
    Prewalks& table = PrewalkTable();
    if (table.pool != nullptr) {
        table.leave.store(true, std::memory_order_relaxed);
        table.pool->Wait();
        table.leave.store(false, std::memory_order_relaxed);
        table.pool = nullptr;
    }
    table.used = 0;
    table.heads.clear();
    table.next.clear();
}

void Contact::AwaitPrewalks()
{
    Prewalks& table = PrewalkTable();
    if (table.pool != nullptr)
        table.pool->Wait();
}

size_t Contact::PrewalksTaken()
{
    return PrewalkTable().taken;
}

size_t Contact::PrewalksHandedOut()
{
    return PrewalkTable().used;
}

const Contact::OverlapMemo* Contact::PrewalkedOverlap(const Uncertain_Poly& heldArea, const LatLonPoint& heldAt,
                                                      const Uncertain_Poly& freshArea, const LatLonPoint& freshAt)
{
    Prewalks& table = PrewalkTable();
    if (table.heads.empty())
        return nullptr;
    for (int32_t k = table.heads[RecentWalkSlot(heldAt, freshAt) & (table.heads.size() - 1)]; k >= 0;
         k = table.next[static_cast<size_t>(k)]) {
        const Prewalks::Walk& walk = *table.walks[static_cast<size_t>(k)];
        if (walk.done.load(std::memory_order_acquire) && walk.memo.Same(heldArea, heldAt, freshArea, freshAt)) {
            ++table.taken;
            return &walk.memo;
        }
    }
    return nullptr;
}

void Contact::IntersectArea(Contact& fresh)
{
    if (area == nullptr)
        return;
    if (fresh.area == nullptr || fresh.area->GetPointCount() < 2 || area->GetPointCount() < 2) {
        if (fresh.area == nullptr) {
            DropArea();
            MoveTo(fresh.PositionObject::GetPosition());
        }
        return;
    }
    const LatLonPoint heldAt = PositionObject::GetPosition();
    const LatLonPoint freshAt = fresh.PositionObject::GetPosition();
    if (overlapMemo == nullptr || !overlapMemo->Same(*area, heldAt, *fresh.area, freshAt)) {
        if (overlapMemo == nullptr)
            overlapMemo = new OverlapMemo;
        // A detection passed over a data link is merged into every picture
        // holding a contact on the unit, and pictures kept alike hold alike
        // areas: the same walk comes up again in other contacts. The walks a
        // thread worked out lately are kept by their positions, each with all
        // it depends on, as a contact keeps its own last one; a slot takes
        // the latest walk that falls to it.
        static thread_local std::unique_ptr<OverlapMemo[]> recentWalks;
        static thread_local size_t slots = 0;
        if (recentWalks == nullptr) {
            slots = gRecentWalkSlots;
            recentWalks = std::make_unique<OverlapMemo[]>(slots);
        }
        OverlapMemo& recent = recentWalks[RecentWalkSlot(heldAt, freshAt) % slots];
        if (recent.Same(*area, heldAt, *fresh.area, freshAt)) {
            *overlapMemo = recent;
        } else if (const OverlapMemo* prewalked = PrewalkedOverlap(*area, heldAt, *fresh.area, freshAt)) {
            *overlapMemo = *prewalked;
            recent = *prewalked;
        } else {
            WalkOverlapInto(*overlapMemo, *area, heldAt, *fresh.area, freshAt);
            recent = *overlapMemo;
        }
    }

    switch (overlapMemo->outcome) {
    case OverlapMemo::Outcome::KEEP_HELD:
        // No overlap to speak of: keep the outline the walk was not on.
        CenterOnArea();
        CenterOnArea();
        break;
    case OverlapMemo::Outcome::TAKE_FRESH:
        if (fresh.area->IsAsBuiltFromSources()) {
            // The copy would be built again from the fresh outline's source
            // points, which gives the outline as it stands: it is taken over.
            SetArea(fresh.area);
            fresh.area = nullptr;
            fresh.knownBits &= static_cast<uint16_t>(~ContactKnown::AREA);
        } else {
            CopyArea(fresh.area);
        }
        CenterOnArea();
        break;
    case OverlapMemo::Outcome::RING:
        // The overlap becomes the area in the block the area already holds.
        area->Rebuild(overlapMemo->Ring(), static_cast<int16_t>(overlapMemo->RingSize()));
        break;
    }
}
