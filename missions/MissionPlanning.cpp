// MissionPlanning.cpp: the MissionRecord operations that look at the
// contacts of the sides of a mission's units, one side per step: which
// contacts are targets, which are watched, how soon each is looked at again,
// the tasks made for them, the units sent against them and the sensor
// postures that follow. Allocating attacks to the tasks is
// MissionAllocation.cpp.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/NavMath.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/ContactClasses.h"
#include "missions/MissionCalls.h"
#include "missions/MissionRecord.h"
#include "missions/MissionTask.h"
#include "missions/Side.h"
#include "units/Nav2Game.h"
#include "units/Unit.h"
#include "world/Game2UI2.h"

namespace {

// Contact class bits as the planning reads them.
constexpr uint32_t CLASS_NEVER_AGED = 0x7E0;
constexpr uint32_t CLASS_PLAYER_REACH = CLASS_AIR | CLASS_MISSILE | CLASS_TORPEDO;   // 0x80C

// Track word bits (Contact::knownBits) beyond ContactKnown's.
constexpr uint16_t TRACK_FIRM = 0x8;
constexpr uint16_t TRACK_PLOTTED = 0x200;

// Contact status bit: the contact is lost and missions drop it.
constexpr uint32_t MISSION_PLANNING_STATUS_LOST = 0x8;
// Pending-check bit set on a contact not reported for too long.
constexpr uint16_t CHECK_AGED = 0x40;

// Relations.
constexpr uint8_t MISSION_PLANNING_RELATION_HOSTILE = 1;
constexpr uint8_t MISSION_PLANNING_RELATION_FRIENDLY = 2;

// Classification answers.
constexpr uint16_t MISSION_PLANNING_ENGAGE = 1;
constexpr uint16_t MISSION_PLANNING_WATCH = 5;

// Reach of ReactToTasks: 30 nautical miles in range units.
constexpr int32_t REACT_RANGE = 30 * 4096;
// Sensor posture values of the set-sensors events posted here.
constexpr uint16_t SENSORS_MODE_ON = 2;
constexpr uint32_t MISSION_PLANNING_POSTURE_ENGAGING = 1;
constexpr uint32_t MISSION_PLANNING_POSTURE_ON_DUTY = 5;

bool MissionPlanningIsLetterOf(const Unit* unit, char a, char b)
{
    return unit != nullptr && (unit->GetTypeLetter() == a || unit->GetTypeLetter() == b);
}

// The unit that launched the contact's unit, or null (also when the
// contact's unit is gone).
const Unit* LauncherOf(const Contact& contact)
{
    const Unit* const unit = gam2arena::FindUnit(contact.GetKey());
    if (unit == nullptr || unit->GetLauncherID() == 0)
        return nullptr;
    return gam2arena::FindUnit(unit->GetLauncherID());
}

}  // namespace

bool MissionRecord::IsStrikeWorthy(const Contact& contact, uint16_t creationKind)
{
    if (creationKind != 1 && contact.GetArea() != nullptr && (contact.knownBits & TRACK_FIRM) == 0)
        return false;
    if (gam2arena::FindUnit(contact.GetKey()) == nullptr)
        return false;
    return !MissionPlanningIsLetterOf(LauncherOf(contact), 'P', 'W');
}

namespace {

// The age limit in seconds of a contact of class c (without 0x10).
uint32_t AgeLimitOf(uint32_t c)
{
    switch (c) {
    case 0: return 300;
    case CLASS_SURFACE: return 7200;
    case CLASS_SUBSURFACE: return 3600;
    case CLASS_AIR: return 180;
    case CLASS_MISSILE: return 120;
    case CLASS_TORPEDO: return 300;
    default: return 60;
    }
}

// MissionRecord::AgeContact at game time `now` (seconds): sets the aged
// bit of a contact not reported within its class's age limit. A scan ages
// all its contacts at the one time, read once.
void MarkIfAged(Contact& contact, uint32_t now)
{
    const uint32_t c = contact.GetTypeFlags();
    if ((c & CLASS_NEVER_AGED) != 0)
        return;
    const uint64_t limit = uint64_t{contact.lastDetection.Get()} + AgeLimitOf(c & ~CLASS_IGNORED);
    if (limit < now)
        contact.changeBits |= CHECK_AGED;
}

struct Estimate {
    uint16_t low;
    uint16_t high;
};

// The strength estimate of a contact not identified, by class and size.
Estimate EstimateOf(uint32_t c, uint8_t sizeClass)
{
    switch (c) {
    case CLASS_SURFACE:
        switch (sizeClass) {
        case 1: return {2, 20};
        case 2: return {2, 80};
        case 4: return {6, 120};
        case 8: return {12, 250};
        case 0x10: return {12, 500};
        default: return {1, 1};
        }
    case CLASS_SUBSURFACE: return {0, 20};
    case 0x20: return {0, 50};
    case 0x40: return {0, 10};
    case 0x80: return {0, 40};
    case 0x100: return {0, 10};
    case 0x200: return {0, 40};
    default: return {0, 0};
    }
}

bool IsOnTheEarth(LatLonPoint point)
{
    return point.lat >= -ANGLE_RIGHT && point.lat <= ANGLE_RIGHT;
}

// The difference of latitude beyond which a leg surely exceeds `limit` (range
// units) by SurelyBeyondByLatitude.
int64_t LatitudeBoundOf(uint32_t limit)
{
    return int64_t{limit} + limit / 16 + 16 * int64_t{RANGE_PER_NM};
}

// Whether the range NavMath::Get_Range would work out from `from` to `to`
// surely exceeds the limit whose LatitudeBoundOf is `bound`, told from the
// latitudes alone: no leg is shorter than its difference of latitude (a
// minute of arc and a nautical mile are both 4096 units), and the worked-out
// range, on integer trigonometry, is given a margin of a sixteenth and 16
// nautical miles. Only for points on the earth less than 90 degrees of
// longitude apart: the full test answers the others, and reports antipodal
// points. `to` must be on the earth (IsOnTheEarth); the caller checks that
// once for the many units it asks about one point.
bool SurelyBeyondByLatitude(LatLonPoint from, LatLonPoint to, int64_t bound)
{
    const int64_t dlat = int64_t{to.lat} - from.lat;
    if (dlat <= bound && -dlat <= bound)
        return false;
    if (!IsOnTheEarth(from))
        return false;
    int64_t dlon = int64_t{to.lon} - from.lon;
    if (dlon > ANGLE_HALF)
        dlon -= ANGLE_FULL;
    else if (dlon < -ANGLE_HALF)
        dlon += ANGLE_FULL;
    return dlon <= ANGLE_RIGHT && dlon >= -ANGLE_RIGHT;
}

// The bearing from the unit to the contact lies within 5 degrees of the
// contact's course (whole degrees).
bool IsOnContactCourse(int32_t bearing, const Contact& contact)
{
    return MissionRecord::IsBearingWithin5(bearing, static_cast<int32_t>(contact.course) * ANGLE_PER_DEGREE);
}

}  // namespace

class MissionRecord::ReachMemo {
public:
    // The units are looked up when the first contact asks: most scans
    // consider none.
    // The hints name the unit each class tried first in the last scan; the
    // memo leaves there the unit that answered last this time. The order is
    // the one the units were sorted into by latitude in the last scan, and
    // the memo leaves there the order it sorts them into.
    // The bounds are the units' reach bounds, kept from scan to scan: the
    // memo makes again those that no longer hold.
    ReachMemo(const MissionUnitList& list, std::vector<ReachHint>& hints, std::vector<uint32_t>& order,
              UnitReachBoundList& bounds)
        : list_(list), hints_(hints), order_(order), bounds_(bounds)
    {
    }
    ~ReachMemo()
    {
        // A row with a unit to try first keeps it; one without, whose units
        // were all asked or bounded, leaves the mark that none reached.
        for (const Row& row : rows_) {
            const bool reached = row.lastReached < units_.size();
            if (!reached && (!IsCovered(row) || present_ == 0))
                continue;
            ReachHint* kept = nullptr;
            for (ReachHint& hint : hints_)
                kept = hint.targetClass == row.targetClass ? &hint : kept;
            if (kept == nullptr)
                kept = &hints_.emplace_back();
            if (reached)
                *kept = {row.targetClass, row.lastReached, units_[row.lastReached]->GetID(), false};
            else
                *kept = {row.targetClass, 0, 0, true};
        }
    }
    ReachMemo(const ReachMemo&) = delete;
    ReachMemo& operator=(const ReachMemo&) = delete;

    size_t Count()
    {
        if (!looked_)
            LookUpUnits();
        return units_.size();
    }
    // The unit of the mission's i-th record; null when it is gone.
    Unit* UnitAt(size_t i) const { return units_[i]; }

    // GetUnitReach of the i-th unit against the class, asked once.
    uint32_t Reach(size_t i, uint32_t targetClass) { return AnswerOf(i, targetClass).reach; }

    // Whether the leg from `from` to `to` is within the i-th unit's reach
    // against the class: Get_Range(from, to) <= Reach(i, targetClass), the
    // same answer without the arccosine of a long leg. The range of a leg may
    // differ by a unit with its direction, so each caller names the
    // direction its rule measures.
    bool IsWithinReach(size_t i, uint32_t targetClass, LatLonPoint from, LatLonPoint to)
    {
        return Reaches(AnswerOf(i, targetClass), from, to, IsOnTheEarth(to));
    }

    // Whether the memo holds `unit` as the mission's i-th unit.
    bool Holds(size_t i, const Unit* unit) { return unit != nullptr && i < Count() && units_[i] == unit; }

    // Whether any unit of the memo has `where` within its reach against the
    // class: IsWithinReach from the unit's position to `where`. The unit that
    // answered yes last is tried first, then the units are asked in order
    // until one answers yes (a unit gone is passed over); once every unit's
    // reach against the class is known, the row's latitude index answers
    // instead. The class's row is found once for the walk.
    bool AnyWithinReach(uint32_t targetClass, LatLonPoint where)
    {
        const size_t count = Count();
        if (count == 0)
            return false;
        Row& row = RowOf(targetClass);
        const bool onTheEarth = IsOnTheEarth(where);
        // The unit that reached the class's last contact (in this scan or
        // the last) is tried first: the contacts of a side tend to lie within
        // the reach of the same few units. Asking a unit's reach changes
        // nothing, so the order the units are tried in does not change the
        // answer.
        if (row.lastReached < count &&
            Reaches(Ask(row, row.lastReached), units_[row.lastReached]->GetPosition(), where, onTheEarth))
            return true;
        // A class no unit has reached yet most likely needs every unit's
        // answer again: asked (or bounded) at once, they let the index answer
        // the first contact too, without the walk below. Asking changes
        // nothing, so asking more units than the walk would, or fewer, changes
        // no answer.
        if (onTheEarth && row.expectsNone && !IsCovered(row))
            CoverAll(row);
        if (onTheEarth && IsCovered(row)) {
            if (!row.indexed)
                BuildIndex(row);
            if (IndexSettles(where))
                return AnyWithinReachByIndex(row, where);
        }
        for (size_t i = 0; i < count; ++i) {
            const Unit* const unit = units_[i];
            if (unit == nullptr)
                continue;
            if (Reaches(Ask(row, i), unit->GetPosition(), where, onTheEarth)) {
                row.lastReached = i;
                return true;
            }
        }
        return false;
    }

private:
    void LookUpUnits()
    {
        units_.reserve(order_.size());   // the last scan's count, near enough
        rows_.reserve(hints_.size() + 1);   // the classes the last scans met, and one
        for (const MissionUnitRec* r = list_.First(); r != nullptr; r = r->GetNext()) {
            units_.push_back(gam2arena::FindUnit(r->GetUnitID()));
            present_ += units_.back() != nullptr ? 1 : 0;
        }
        looked_ = true;
    }

    // GetUnitReach never answers NOT_ASKED: the larger of its two reaches
    // is at most 65535 x 5 nautical miles. LeastCosineWithin never answers
    // NO_COSINE: a cosine is no less than -1.0. A bound not made is
    // UNBOUNDED, which bounds nothing.
    static constexpr uint32_t NOT_ASKED = UINT32_MAX;
    static constexpr int32_t NO_COSINE = INT32_MIN;
    struct Answer {
        uint32_t reach = NOT_ASKED;         // range units
        int32_t leastCosine = NO_COSINE;    // LeastCosineOf(reach)
        uint32_t bound = UnitReachBound::UNBOUNDED;   // range units: no less than reach
        uint32_t weaponBound = UnitReachBound::UNBOUNDED;   // range units: the bound's weapon half
    };

    // The answers of a class, one per unit, and the widest latitude bound
    // of the units sorted by latitude, once all the units present have been
    // asked.
    struct Row {
        Row(uint32_t cls, size_t count) : targetClass(cls), answers(count) {}
        uint32_t targetClass;
        std::vector<Answer> answers;
        size_t asked = 0;   // answers asked so far
        size_t lastReached = SIZE_MAX;   // the unit AnyWithinReach found last
        bool expectsNone = false;   // the hint's mark that no unit reached the class
        bool bounded = false;   // every unit present asked or given its bound (CoverAll)
        std::optional<UnitReachBound::Question> question;   // the bounds' question, once CoverAll asked it
        uint32_t boundsChecked = 0;   // the kept bounds' change count when CoverAll checked them
        bool indexed = false;
        int64_t widestBound = 0;   // the largest LatitudeBoundOf the reaches of byLatitude_
    };

    // The row of a class; a class not asked before gets a row of answers
    // not asked.
    Row& RowOf(uint32_t targetClass)
    {
        // A contact's test asks one class for unit after unit: the row of
        // the class asked last is tried before the others are searched.
        if (lastRow_ >= rows_.size() || rows_[lastRow_].targetClass != targetClass) {
            lastRow_ = rows_.size();
            for (size_t r = 0; r < rows_.size(); ++r) {
                if (rows_[r].targetClass == targetClass) {
                    lastRow_ = r;
                    break;
                }
            }
            if (lastRow_ == rows_.size()) {
                Row& row = rows_.emplace_back(targetClass, units_.size());
                for (const ReachHint& hint : hints_) {
                    if (hint.targetClass != targetClass)
                        continue;
                    if (hint.noneReached)
                        row.expectsNone = true;
                    else if (hint.index < units_.size() && units_[hint.index] != nullptr &&
                             units_[hint.index]->GetID() == hint.unitID)
                        row.lastReached = hint.index;
                }
            }
        }
        return rows_[lastRow_];
    }

    // The i-th answer of the row, asked of the unit the first time: its
    // sensor reach alone where that is no less than the bound of its weapon
    // reach, for GetUnitReach is then the sensor reach. A unit with a bound
    // has its sensor reach from its kept figures, which hold for the scan
    // (its lists do not change while a scan considers contacts), unless a
    // scan within this one, or another row's, has changed the kept bounds
    // since: then it is asked of the unit.
    Answer& Ask(Row& row, size_t i)
    {
        Answer& answer = row.answers[i];
        if (answer.reach == NOT_ASKED) {
            if (answer.weaponBound != UnitReachBound::UNBOUNDED) {
                const uint32_t sensors = row.boundsChecked == bounds_.changes
                                             ? bounds_.bounds[i].SensorReachOf(*row.question)
                                             : GetUnitSensorReach(units_[i], row.targetClass);
                answer.reach = answer.weaponBound <= sensors ? sensors : GetUnitReach(units_[i], row.targetClass);
            } else {
                answer.reach = GetUnitReach(units_[i], row.targetClass);
            }
            ++row.asked;
        }
        return answer;
    }

    Answer& AnswerOf(size_t i, uint32_t targetClass) { return Ask(RowOf(targetClass), i); }

    // Whether every unit present has its answer asked, or its bound.
    bool IsCovered(const Row& row) const { return row.bounded || row.asked == present_; }

    // Gives every unit present not yet asked its bound against the row's
    // class, from the kept bounds (made again where they no longer hold);
    // a unit without a bound is asked.
    void CoverAll(Row& row)
    {
        row.bounded = true;
        std::vector<UnitReachBound>& bounds = bounds_.bounds;
        if (bounds.size() != units_.size()) {
            bounds.resize(units_.size());
            ++bounds_.changes;
        }
        const UnitReachBound::Question& question = row.question.emplace(row.targetClass);
        for (size_t i = 0; i < units_.size(); ++i) {
            const Unit* const unit = units_[i];
            if (unit == nullptr || row.answers[i].reach != NOT_ASKED)
                continue;
            if (!question.Unbounded()) {
                UnitReachBound& kept = bounds[i];
                if (!kept.Holds(*unit, question)) {
                    kept.Make(*unit, question);
                    ++bounds_.changes;
                }
                const UnitReachBound::Bound bound = kept.Of(question);
                row.answers[i].bound = bound.reach;
                row.answers[i].weaponBound = bound.weapons;
            }
            if (row.answers[i].bound == UnitReachBound::UNBOUNDED)
                Ask(row, i);
        }
        row.boundsChecked = bounds_.changes;
    }

    // Marks the row indexed, with the widest latitude bound of its units
    // sorted by latitude: by their reach where asked, else by their bound.
    void BuildIndex(Row& row)
    {
        row.indexed = true;
        if (!placed_)
            PlaceUnits();
        for (const auto& [lat, i] : byLatitude_) {
            const Answer& answer = row.answers[i];
            const uint32_t reach = answer.reach != NOT_ASKED ? answer.reach : answer.bound;
            row.widestBound = std::max(row.widestBound, LatitudeBoundOf(reach));
        }
    }

    // Sorts the units present by latitude, once for every row: the units
    // stay where they are while a scan considers its contacts, so the
    // positions read here hold for the whole walk. The units are taken in
    // the order the mission's last scan sorted them into, which the units'
    // moves since have seldom changed much, and sorted by insertion; a
    // first scan, or an order much changed, is sorted afresh.
    void PlaceUnits()
    {
        placed_ = true;
        const size_t count = units_.size();
        std::vector<uint8_t> seen(count, 0);
        byLatitude_.resize(count);
        size_t placed = 0;
        size_t taken = 0;   // the indices seen so far
        int32_t westmost = INT32_MAX, eastmost = INT32_MIN;
        const auto place = [&](size_t i) __attribute__((always_inline)) {
            seen[i] = 1;
            ++taken;
            const Unit* const unit = units_[i];
            if (unit == nullptr)
                return;
            const LatLonPoint at = unit->GetPosition();
            if (!IsOnTheEarth(at) || at.lon < -ANGLE_HALF || at.lon > ANGLE_HALF) {
                others_.push_back(static_cast<uint32_t>(i));
                return;
            }
            westmost = std::min(westmost, at.lon);
            eastmost = std::max(eastmost, at.lon);
            byLatitude_[placed++] = {at.lat, static_cast<uint32_t>(i)};
        };
        for (const uint32_t i : order_) {
            if (i < count && seen[i] == 0)
                place(i);
        }
        // The units the last order left out (gone then, off the index, or
        // added since), in their order; none when the last order held all.
        for (size_t i = 0; i < count && taken < count; ++i) {
            if (seen[i] == 0)
                place(i);
        }
        byLatitude_.resize(placed);
        if (placed != 0) {
            westmost_ = westmost;
            eastmost_ = eastmost;
        }
        // Entries are unique (by index), so any sort gives the one order.
        size_t shifts = order_.empty() ? SIZE_MAX : 0;
        const size_t shiftLimit = 4 * byLatitude_.size();
        for (size_t k = 1; k < byLatitude_.size() && shifts <= shiftLimit; ++k) {
            const std::pair<int32_t, uint32_t> entry = byLatitude_[k];
            size_t j = k;
            for (; j > 0 && entry < byLatitude_[j - 1]; --j)
                byLatitude_[j] = byLatitude_[j - 1];
            byLatitude_[j] = entry;
            shifts += k - j;
        }
        if (shifts > shiftLimit)
            std::sort(byLatitude_.begin(), byLatitude_.end());
        order_.resize(byLatitude_.size());
        for (size_t k = 0; k < byLatitude_.size(); ++k)
            order_[k] = byLatitude_[k].second;
    }

    // Whether the index may answer for `where` (on the earth): every unit
    // of byLatitude_ lies less than a quarter turn of longitude from it
    // without crossing the half turn, so that SurelyBeyondByLatitude settles
    // each of them on its difference of latitude alone.
    bool IndexSettles(LatLonPoint where) const
    {
        if (where.lon < -ANGLE_HALF || where.lon > ANGLE_HALF)
            return false;
        return int64_t{where.lon} - westmost_ <= ANGLE_RIGHT && int64_t{eastmost_} - where.lon <= ANGLE_RIGHT;
    }

    // AnyWithinReach by the index: a unit of byLatitude_ farther north or
    // south of `where` than the row's widest bound is beyond its reach by
    // SurelyBeyondByLatitude; so is a unit within that band beyond its own
    // bound, which is no less than its reach. The other units within the
    // band, and those off the index, are asked and tested one by one. The
    // answer is the same in whatever order the units are tested, as testing
    // one changes nothing.
    bool AnyWithinReachByIndex(Row& row, LatLonPoint where)
    {
        for (const uint32_t i : others_) {
            if (Reaches(Ask(row, i), units_[i]->GetPosition(), where, true)) {
                row.lastReached = i;
                return true;
            }
        }
        const int64_t south = int64_t{where.lat} - row.widestBound;
        const int64_t north = int64_t{where.lat} + row.widestBound;
        auto at = std::lower_bound(byLatitude_.begin(), byLatitude_.end(), south,
                                   [](const std::pair<int32_t, uint32_t>& entry, int64_t lat) { return entry.first < lat; });
        for (; at != byLatitude_.end() && at->first <= north; ++at) {
            const size_t i = at->second;
            const LatLonPoint from = units_[i]->GetPosition();
            if (row.answers[i].reach == NOT_ASKED &&
                SurelyBeyondByLatitude(from, where, LatitudeBoundOf(row.answers[i].bound)))
                continue;
            if (Reaches(Ask(row, i), from, where, true)) {
                row.lastReached = i;
                return true;
            }
        }
        return false;
    }

    // Get_Range(from, to) <= the answer's reach; toOnTheEarth is
    // IsOnTheEarth(to).
    static bool Reaches(Answer& answer, LatLonPoint from, LatLonPoint to, bool toOnTheEarth)
    {
        // Most contacts of a scan lie far north or south of most units.
        const uint32_t reach = answer.reach;
        if (toOnTheEarth && SurelyBeyondByLatitude(from, to, LatitudeBoundOf(reach)))
            return false;
        if (answer.leastCosine == NO_COSINE)
            answer.leastCosine = LeastCosineOf(reach);
        return NavMath::IsRangeWithin(from, to, reach, answer.leastCosine);
    }

    // NavMath::LeastCosineWithin of a reach, kept across scans: it depends
    // on the reach alone, and the reaches met are few. The reach asked last
    // is answered before the table is searched: the units of a class often
    // share one reach.
    static int32_t LeastCosineOf(uint32_t reach)
    {
        static uint32_t lastReach = NOT_ASKED;
        static int32_t lastCosine = NO_COSINE;
        if (reach == lastReach)
            return lastCosine;
        static std::unordered_map<uint32_t, int32_t> known;
        if (known.size() >= 4096)
            known.clear();
        const auto [at, added] = known.try_emplace(reach, 0);
        if (added)
            at->second = NavMath::LeastCosineWithin(reach);
        lastReach = reach;
        lastCosine = at->second;
        return at->second;
    }

    const MissionUnitList& list_;
    std::vector<ReachHint>& hints_;
    std::vector<uint32_t>& order_;   // byLatitude_'s indices, from scan to scan
    UnitReachBoundList& bounds_;   // per unit, from scan to scan
    bool looked_ = false;
    std::vector<Unit*> units_;
    size_t present_ = 0;   // the units of units_ not gone
    // The units on the earth whose longitude lies within the half turn either
    // side of 0, as (latitude, index) in that order, their longitudes' span,
    // and the other units present; built by PlaceUnits.
    bool placed_ = false;
    std::vector<std::pair<int32_t, uint32_t>> byLatitude_;
    int32_t westmost_ = 0, eastmost_ = 0;
    std::vector<uint32_t> others_;
    std::vector<Row> rows_;   // per class
    size_t lastRow_ = 0;   // the row RowOf found last; past the end: none
};

uint32_t MissionRecord::ScanReach(size_t index, Unit* unit, uint32_t targetClass)
{
    if (reachMemo != nullptr && reachMemo->Holds(index, unit))
        return reachMemo->Reach(index, targetClass);
    return GetUnitReach(unit, targetClass);
}

bool MissionRecord::IsInScanReach(size_t index, Unit* unit, uint32_t targetClass, LatLonPoint from, LatLonPoint to)
{
    if (reachMemo != nullptr && reachMemo->Holds(index, unit))
        return reachMemo->IsWithinReach(index, targetClass, from, to);
    return static_cast<uint32_t>(NavMath::Get_Range(from, to)) <= GetUnitReach(unit, targetClass);
}

bool MissionRecord::IsLaunched(const Contact* contact)
{
    if (contact == nullptr || (contact->knownBits & ContactKnown::COURSE) == 0)
        return false;
    if ((contact->GetTypeFlags() & CLASS_MISSILE) == 0)
        return true;
    return MissionPlanningIsLetterOf(LauncherOf(*contact), 'P', 'W');
}

bool MissionRecord::IsPlainContact(const Contact* contact)
{
    if (contact == nullptr || (contact->GetTypeFlags() & CLASS_TORPEDO) != 0)
        return false;
    return contact->GetArea() == nullptr || (contact->knownBits & (TRACK_PLOTTED | TRACK_FIRM)) != 0;
}

bool MissionRecord::InsertTaskByPriority(MissionTask* task)
{
    if (InsertTaskInOrder(engageTasks, task))
        return true;
    delete task;
    return false;
}

void MissionRecord::QueuePlanning()
{
    const auto queueSideOf = [this](uint16_t unitID) {
        const Unit* const unit = gam2arena::FindUnit(unitID);
        if (unit == nullptr)
            return;
        const uint16_t key = unit->sideEntryID;
        if (key != 0 && sideQueue.Find(key) == nullptr)
            sideQueue.Insert(new IDNode(key));
    };
    for (const MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext())
        queueSideOf(r->GetUnitID());
    for (const PlaneRecRef* ref = planeRefs.First(); ref != nullptr; ref = ref->GetNext())
        queueSideOf(ref->holderID);
}

bool MissionRecord::PlanStep()
{
    IDNode* const node = sideQueue.First();
    if (node != nullptr) {
        const uint16_t key = node->GetKey();
        sideQueue.Remove(node);
        delete node;
        if (SideContacts* const scanned = gam2arena::FindSide(key))
            ScanSide(*scanned);
    }
    if (node != nullptr && sideQueue.First() != nullptr)
        return true;
    MissionUnitRec* next = nullptr;
    for (MissionUnitRec* r = units.First(); r != nullptr; r = next) {
        next = r->GetNext();
        CheckIdleState(r);
    }
    return false;
}

void MissionRecord::ScanSide(SideContacts& scanned)
{
    const uint32_t now = gam2arena::GetGameTime();
    {
        // The memo lives for this walk only; the pointer goes back to what it
        // was (an outer scan's memo, or none) however the walk ends.
        ReachMemo memo(units, reachHints, latitudeOrder, reachBounds);
        struct Restore {
            ReachMemo*& slot;
            ReachMemo* previous;
            ~Restore() { slot = previous; }
        } restore{reachMemo, reachMemo};
        reachMemo = &memo;
        for (Contact* c = scanned.contacts.First(); c != nullptr; c = c->GetNext()) {
            const uint32_t due = c->holdUntil.Get();
            if (c->changeBits != 0 || (due != 0 && due <= now))
                ConsiderContact(c, &scanned);
        }
    }
    const uint32_t agedAt = gam2arena::GetGameTime();
    for (Contact* c = scanned.contacts.First(); c != nullptr; c = c->GetNext())
        MarkIfAged(*c, agedAt);
    PlanAttacks(&scanned);
    ReactToTasks(&scanned);
    if ((missionFlags & MissionFlag::DELAYED_START) == 0) {
        OnSideScanned(&scanned);
        SetAircraftWait();
    }
    engageTasks.DeleteAll();
    keptTasks.DeleteAll();
    watchTasks.DeleteAll();
}

void MissionRecord::AgeContact(Contact* contact)
{
    if (contact != nullptr)
        MarkIfAged(*contact, gam2arena::GetGameTime());
}

void MissionRecord::ConsiderContact(Contact* contact, SideContacts* scanned)
{
    uint16_t r = ClassifyContact(contact, scanned);
    if (r == MISSION_PLANNING_ENGAGE) {
        if (weaponsFree != 0 || scanned != gam2arena::GetCurrentSide()) {
            ScheduleContactCheck(contact, MISSION_PLANNING_ENGAGE);
            InsertTaskByPriority(MakeTask(contact));
            return;
        }
        ScheduleContactCheck(contact, 0);
        r = MISSION_PLANNING_WATCH;
    }
    if (r == MISSION_PLANNING_WATCH) {
        ScheduleContactCheck(contact, MISSION_PLANNING_WATCH);
        MissionTask* const task = MakeTask(contact);
        if (!InsertTaskInOrder(watchTasks, task))
            delete task;
        return;
    }
    ScheduleContactCheck(contact, 0);
}

uint16_t MissionRecord::ClassifyContact(Contact* contact, SideContacts* scanned)
{
    if (contact == nullptr || contact->GetTypeFlags() == 0)
        return 0;
    const uint32_t c = contact->GetTypeFlags();
    // A contact that no answer below takes on, wherever it lies, is passed
    // over without its reach walk, which costs most: one of a side that is
    // not hostile, or one of no side, neither missile nor torpedo, with no
    // hostile act or a band flag. Its reach test's position is still had,
    // since it may be drawn from the game's generator.
    const bool neverTaken =
        contact->sideId != 0
            ? side == nullptr || side->GetRelation(contact->sideId) != MISSION_PLANNING_RELATION_HOSTILE
            : (c & (CLASS_MISSILE | CLASS_TORPEDO)) == 0 && (contact->hostileAct == 0 || contact->bandFlag != 0);
    if (neverTaken) {
        LatLonPoint where;
        PlaceForReach(*contact, scanned, where);
        return 0;
    }
    if (!IsContactInReach(contact, scanned))
        return 0;
    if (contact->sideId == 0) {
        if ((c & CLASS_MISSILE) != 0 && contact->bandFlag == 0) {
            if (IsStrikeWorthy(*contact, creationKind))
                return MISSION_PLANNING_ENGAGE;
            return IsLaunched(contact) ? MISSION_PLANNING_WATCH : 0;
        }
        if ((c & CLASS_TORPEDO) == 0)
            return contact->hostileAct != 0 && contact->bandFlag == 0 && IsPlainContact(contact) ? MISSION_PLANNING_ENGAGE : 0;
        return IsLaunched(contact) ? MISSION_PLANNING_WATCH : 0;
    }
    // A contact of a hostile side.
    if ((c & CLASS_MISSILE) != 0) {
        if (contact->bandFlag != 0)
            return 0;
        if (IsStrikeWorthy(*contact, creationKind))
            return MISSION_PLANNING_ENGAGE;
        return IsLaunched(contact) ? MISSION_PLANNING_WATCH : 0;
    }
    if ((c & CLASS_TORPEDO) == 0)
        return IsPlainContact(contact) ? MISSION_PLANNING_ENGAGE : 0;
    return IsLaunched(contact) ? MISSION_PLANNING_WATCH : 0;
}

bool MissionRecord::IsContactInReach(Contact* contact, SideContacts* scanned)
{
    LatLonPoint where;
    return contact != nullptr && PlaceForReach(*contact, scanned, where) && IsPlaceInReach(*contact, where);
}

bool MissionRecord::PlaceForReach(const Contact& contact, const SideContacts* scanned, LatLonPoint& where) const
{
    if ((contact.conditionBits & MISSION_PLANNING_STATUS_LOST) != 0)
        return false;
    if (scanned != nullptr && scanned == gam2arena::GetCurrentSide() && side != nullptr &&
        side->GetID() == Game2UI2::GetCurrentSideID() && (contact.GetTypeFlags() & CLASS_PLAYER_REACH) == 0)
        return false;
    contact.GetPosition(where);
    return true;
}

bool MissionRecord::IsPlaceInReach(const Contact& contact, LatLonPoint where)
{
    const uint32_t c = contact.GetTypeFlags();
    const bool trackable = (c & CLASS_PLAYER_REACH) != 0 && (contact.knownBits & ContactKnown::COURSE) != 0;
    const uint32_t targetClass = c & ~CLASS_IGNORED;
    // Within the unit's reach, or heading for it; the reach is asked only
    // when the range is known, the bearing only when the course is.
    const auto reaches = [&](const Unit& unit, const auto& reachOf) {
        if (!trackable)
            return static_cast<uint32_t>(NavMath::Get_Range(unit.GetPosition(), where)) <= reachOf();
        const NavVector v = NavMath::Get_Vector(unit.GetPosition(), where);
        return static_cast<uint32_t>(v.range) <= reachOf() || IsOnContactCourse(v.bearing, contact);
    };
    if (reachMemo != nullptr) {
        if (!trackable)
            return reachMemo->AnyWithinReach(targetClass, where);
        const size_t count = reachMemo->Count();   // considering a contact adds no unit
        for (size_t i = 0; i < count; ++i) {
            const Unit* const unit = reachMemo->UnitAt(i);
            if (unit != nullptr && reaches(*unit, [&] { return reachMemo->Reach(i, targetClass); }))
                return true;
        }
        return false;
    }
    for (const MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext()) {
        Unit* const unit = gam2arena::FindUnit(r->GetUnitID());
        if (unit != nullptr && reaches(*unit, [&] { return GetUnitReach(unit, targetClass); }))
            return true;
    }
    return false;
}

MissionTask* MissionRecord::MakeTask(Contact* contact)
{
    if (contact == nullptr)
        return nullptr;
    const uint32_t c = contact->GetTypeFlags();
    auto* const task = new MissionTask(contact->GetKey());
    if ((c & CLASS_MISSILE) != 0 || (c & CLASS_TORPEDO) != 0)
        task->priority = 100;
    else if ((c & CLASS_AIR) != 0)
        task->priority = 90;
    else if (((c & ~CLASS_IGNORED) & targetClasses) != 0)
        task->priority = 80;
    else
        task->priority = 10;
    FillTaskEstimate(task, contact, c & ~CLASS_IGNORED);
    return task;
}

void MissionRecord::FillTaskEstimate(MissionTask* task, Contact* contact, uint32_t targetClass)
{
    if (task == nullptr || contact == nullptr)
        return;
    task->allocatedCount = contact->threat[0];
    task->allocatedValue = contact->threat[1];
    if (contact->identifiedAs != 0) {
        const Unit* const unit = gam2arena::FindUnit(contact->GetKey());
        if (unit == nullptr)
            return;
        task->needCount = unit->GetStrengthEstimateLow();
        task->needValue = unit->GetStrengthEstimateHigh();
        return;
    }
    const Estimate e = EstimateOf(targetClass, contact->sizeClass);
    task->needCount = e.low;
    task->needValue = e.high;
}

void MissionRecord::ScheduleContactCheck(Contact* contact, uint16_t code)
{
    if (contact == nullptr)
        return;
    const uint32_t c = contact->GetTypeFlags() & ~CLASS_IGNORED;
    uint32_t seconds = 0;
    if (code == 0) {
        if (contact->sideId != 0 && side != nullptr && side->GetRelation(contact->sideId) == MISSION_PLANNING_RELATION_FRIENDLY)
            seconds = 3600;
        else if (c == CLASS_AIR)
            seconds = 60;
        else if (c == CLASS_MISSILE)
            seconds = 5;
        else if (c == CLASS_TORPEDO)
            seconds = 120;
        else
            seconds = 300;
    } else if (code == MISSION_PLANNING_ENGAGE || code == MISSION_PLANNING_WATCH) {
        seconds = c == CLASS_AIR ? 15 : c == CLASS_MISSILE ? 1 : 120;
    } else {
        return;
    }
    contact->SetFirstDetection(seconds);
}

void MissionRecord::ReactToTasks(SideContacts* scanned)
{
    if (scanned == nullptr)
        return;
    for (MissionTask* task = engageTasks.First(); task != nullptr; task = task->GetNext()) {
        Contact* const contact = scanned->GetContact(task->targetID);
        if (contact == nullptr)
            continue;
        const uint32_t c = contact->GetTypeFlags();
        for (MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext()) {
            const int16_t s = r->state;
            if (s == MissionUnitState::ORDERED || s == MissionUnitState::ON_DUTY || s == MissionUnitState::DONE ||
                s == MissionUnitState::WAITING)
                continue;
            if (scanned->ownUnits.Find(r->GetUnitID()) == nullptr)
                continue;
            Unit* const unit = gam2arena::FindUnit(r->GetUnitID());
            if (unit == nullptr)
                continue;
            const char letter = unit->GetTypeLetter();
            const bool fits = (letter == 'P' && (c & CLASS_MISSILE) != 0) ||
                              ((letter == 'S' || letter == 'U') && (c & CLASS_TORPEDO) != 0) ||
                              (letter == 'U' && (c & CLASS_MISSILE) != 0 && unit->GetAltitude() == 0);
            if (fits)
                EngageIfInReach(r, unit, contact, REACT_RANGE);
        }
    }
}

bool MissionRecord::EngageIfInReach(MissionUnitRec* record, Unit* unit, Contact* contact, int32_t distance)
{
    if (record == nullptr || unit == nullptr || contact == nullptr)
        return false;
    LatLonPoint where;
    contact->GetPosition(where);
    const NavVector v = NavMath::Get_Vector(unit->GetPosition(), where);
    bool accepted = false;
    if (v.range < distance &&
        ((contact->knownBits & ContactKnown::COURSE) == 0 || IsOnContactCourse(v.bearing, *contact))) {
        accepted = unit->EvadeThreat(*contact);
        if (accepted) {
            record->SetState(MissionUnitState::ORDERED, contact->GetKey(), contact->GetTypeFlags());
            record->markBits = 0;
            SetUnitPosture(record->GetUnitID(), record);
        }
    }
    return accepted;
}

void MissionRecord::SetUnitPosture(uint16_t unitID, MissionUnitRec* record)
{
    if (record == nullptr || (missionFlags & MissionFlag::DELAYED_START) != 0 || record->markBits != 0)
        return;
    if (record->state == MissionUnitState::ENGAGING) {
        PostSensorSetting(unitID, SENSORS_MODE_ON, MISSION_PLANNING_POSTURE_ENGAGING, 0, 0, 0, 0);
    } else if (record->state == MissionUnitState::ON_DUTY || record->state == MissionUnitState::ORDERED) {
        const Unit* const unit = gam2arena::FindUnit(unitID);
        if (unit == nullptr)
            return;
        if (!MissionPlanningIsLetterOf(unit, 'P', 'A'))
            PostSensorSetting(unitID, SENSORS_MODE_ON, MISSION_PLANNING_POSTURE_ON_DUTY, 0, 0, 0, 0);
    }
    record->markBits = UNIT_POSTURE_APPLIED;
}

void MissionRecord::OnEngageResult(uint16_t unitID, uint8_t clearMark, Contact* contact, uint8_t done)
{
    MissionUnitRec* record = nullptr;
    Unit* unit = nullptr;
    if (!OpenEngageResult(unitID, clearMark, false, record, unit))
        return;
    const bool counts = done != 0 && MissionPlanningIsLetterOf(unit, 'P', 'A');
    if ((record->state == MissionUnitState::ADDED || record->state == MissionUnitState::IDLE) && !counts) {
        const uint16_t targetID = contact != nullptr ? contact->GetKey() : 0;
        const uint32_t targetClass = contact != nullptr ? contact->GetTypeFlags() : 0;
        record->ChangeState(MissionUnitState::ENGAGING, targetID, targetClass);
        SetAircraftPosture(unit, targetClass);
        SetUnitPosture(unitID, record);
    } else if (record->state != MissionUnitState::ADDED && record->state != MissionUnitState::IDLE &&
               record->isFormation == 0) {
        SetUnitPosture(unitID, record);
    }
}

bool MissionRecord::IsFirmContact(const Contact* contact)
{
    if (contact == nullptr)
        return false;
    if ((contact->GetTypeFlags() & CLASS_TORPEDO) != 0)
        return true;
    return contact->GetArea() == nullptr || (contact->knownBits & (TRACK_PLOTTED | TRACK_FIRM)) != 0;
}

MissionRecord::InterceptorChoice MissionRecord::ChooseInterceptor(Contact& contact, EngageTest canEngage,
                                                                 uint16_t planValue, bool legChecked)
{
    constexpr uint16_t WORST_RANK = 1000;
    constexpr uint32_t NO_TIME_YET = 0x7FFFFFFF;
    uint32_t bestTime = NO_TIME_YET;
    uint16_t bestRank = WORST_RANK;
    InterceptorChoice choice;
    for (const IDNode* n = extraIDs.First(); n != nullptr; n = n->GetNext()) {
        MissionUnitRec* const record = units.Find(n->GetKey());
        Unit* const unit = gam2arena::FindUnit(n->GetKey());
        if (record == nullptr || unit == nullptr || record->memberCount > bestRank ||
            !(this->*canEngage)(record, unit, &contact))
            continue;
        uint32_t setting = 0;
        int16_t altitude = 0;
        uint32_t time = 0;
        LatLonPoint point;
        PlanApproach(&contact, unit, planValue, setting, altitude, time, point);
        if (time == 0 || time >= bestTime ||
            (legChecked && !Nav2Game::LegValidForUnit(n->GetKey(), unit->GetPosition(), point)))
            continue;
        bestTime = time;
        bestRank = record->memberCount;
        choice.unitID = n->GetKey();
        choice.setting = setting;
        choice.altitude = altitude;
        choice.point = point;
    }
    if (choice.unitID == 0)
        return choice;
    if (IDNode* const node = extraIDs.Find(choice.unitID)) {
        extraIDs.Remove(node);
        delete node;
    }
    choice.record = units.Find(choice.unitID);
    choice.unit = gam2arena::FindUnit(choice.unitID);
    return choice;
}
