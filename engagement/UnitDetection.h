// UnitDetection.h: the engagement model's side of the unit's detection and
// data-link operations (a unit's look at another, the unit-pair step, the
// base report, the jamming entries in UnitDetection.cpp; the data link, its
// departure and the hostile-act note in UnitDataLink.cpp), which the unit's
// operations of the same names call (units/UnitDetection.cpp).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Units.h"
#include "engagement/PairBounds.h"
#include "units/DatalinkRecord.h"
#include "units/SensorList.h"

class Contact;
class SignatureRecord;
class SideContacts;
class Unit;
struct NavVector;

namespace unit_detection {
// The operations behind the unit's detection calls (Unit::DetectUnit and
// the others of units/UnitDetection.cpp): a unit's look at another, the
// unit-pair step, the base report, the jamming entry, and the spacing of the
// sonar rings.
bool DetectUnitOf(Unit& self, Unit& other);
void UpdatePairDetectionOf(Unit& a, Unit& b);
void ReportToBaseOf(Unit& self, Unit& other);
SignatureRecord* BuildJammingEntryOf(const Unit& self, const NavVector& vector);
uint16_t RingSpacing();
}  // namespace unit_detection

// The unit-pair step passes over the sensors of a pair that a cheap bound on
// the range puts beyond both units' detection reach. It is on at start; off,
// every such pair has its range worked out exactly (the same contacts and
// jamming entries, only slower). Answers the setting it replaces.
bool SetPairReachShortcut(bool on);
// A base report to a side record that holds a contact on the base changes
// that contact in place as merging the full report would, without building
// the report. On at start; off, every report is built and merged (the same
// contacts, only slower). Answers the setting it replaces.
bool SetHeldBaseShortcut(bool on);

namespace UnitDetection {
// Whether the cheap bound of the pair step puts the range worked out from a
// to b surely beyond `reach` nautical miles; always false with the bound off
// (SetPairReachShortcut). For the pair pass's own thread: the points it
// reads are kept by unit id and placed again when a unit has moved.
bool SurelyBeyondReach(const Unit& a, const Unit& b, int32_t reach);
// The sector bit of a bearing relative to a course, both in angle units:
// 0x01 to 0x08 from the bow aft to starboard, 0x10 to 0x80 from the bow aft
// to port (45-degree sectors).
uint16_t SectorBit(int32_t bearing, int32_t course);
// The target's aspect seen along `bearing` (observer to target, angle
// units): the angle between its course and the bearing back to the
// observer, folded to 0 to 180 degrees; 0 front below 45 degrees, 1 side
// up to 135 degrees, 2 rear.
int AspectOf(int32_t targetCourse, int32_t bearing);
// The bearing the other way round (angle units, within one turn).
inline int32_t TurnedBearing(int32_t bearing)
{
    bearing += ANGLE_HALF;
    return bearing >= ANGLE_FULL ? bearing - ANGLE_FULL : bearing;
}
// Whether the two side numbers are friendly: the same side, or a side whose
// relation toward the other is friendly (Side::GetRelation).
bool AreFriendly(uint16_t side, uint16_t other);
// Folds a later detection of a pass into the first one (`found`, null
// until then) and deletes it; a null detection changes nothing.
void Absorb(Contact*& found, Contact* detection);
// What the options word reveals of the target in a contact on it: its side
// (bit 2), its name, platform and size class (bit 4).
void RevealByOptions(Contact& contact, const Unit& target, uint16_t options);
// The unit's side record, or null when it has none.
SideContacts* RecordOf(const Unit& unit);
// The data-link operations (UnitDataLink.cpp), installed with the rest.
int32_t UpdateDataLink(Unit& self, Unit& other, int32_t range, uint8_t sight, uint8_t withinHorizon,
                       uint16_t options);
// Whether UpdateDataLink of the two could read the range it is given: a
// pair already in one record, neither attached to the other, needs none,
// nor a unit without records, nor a pair in two records where Connect
// would read no distance (DatalinkRecord::MayReadDistance).
bool LinkReadsRange(const Unit& self, const Unit& other);
void LeaveDataLink(Unit& self);
void NoteHostileAct(Unit& self, uint16_t attackerID);
// Whether the unit's link-active status bit already shows what
// UpdateDataLink would mark (a record that needs the data-link flag and
// holds links), so that marking it changes nothing.
bool LinkMarkCurrent(const Unit& unit);
// Whether the observer's side record holds a contact on the target showing
// a side friendly to the observer's (the pair step's link test).
bool HoldsFriendlyContactOn(const Unit& observer, const Unit& target);
// Starts fetching into the cache what the pair step reads first of the
// unit with id `id` beyond the unit itself (its point on the sphere, for the
// range bounds). Only fetches.
void FetchAhead(uint16_t id);
// The pair step's first step alone: each unit's side record learns the
// other unit when it is a base (unless seen this very second).
void RevealBases(Unit& a, Unit& b);
// The pair step (UpdatePairDetection, a the earlier) of two units of one
// side record where its only work is the link step's mark of a's link
// activity: both link their records, a may take part in a data link and
// the cheap bound puts them surely within the link reach, a is not attached
// to b, neither jams toward a unit that keeps jamming entries nor holds a
// jamming entry of the other, neither is a base its observers learn at
// once, and the options word is 0. Does that mark and
// answers true; answers false, changing nothing, for any other pair, whose
// step is the whole pair step's. The pair pass asks it of the many pairs of
// one record, to mark them without the whole step's reads.
bool StepLinkedPairOfOneRecord(Unit& a, Unit& b);

// What StepLinkedPairOfOneRecord reads of one unit, taken at once, so that
// the pair pass can tell from a table of them, without the units, which of
// a unit's pairs with units of its own record only mark its link activity
// where that mark already stands (OnlyMarksCurrentLink). It holds while the
// unit is as it was taken: its record, side, attached id, link reach,
// datalink records and pair flags note each change with PairInputs, the
// pair pass moves no unit, and jamming entries come only from the pair step
// of a unit that keeps jamming, which is never `plain`. Of the status
// flags, those the pair pass pairs by (PAIR_VERDICT_FLAGS) note theirs.
struct OwnRecordLink {
    SpherePoint point;        // its point on the unit sphere
    uint16_t id = 0;
    uint16_t record = 0;      // sideEntryID, 0 without a record
    uint16_t side = 0;
    uint16_t attached = 0;    // attachedID
    uint16_t linkReach = 0;   // GetLinkReach1
    uint32_t flags = 0;       // its status flags
    // It links records, neither jams nor keeps jamming entries nor holds
    // any, and is no base its observers learn at once; never with the pair
    // step's range bound off (SetPairReachShortcut) or detection options in
    // play (DetectionOptions::gRealismLevel not 0).
    bool plain = false;
    // Plain, on the data link, stepping pairs of its own (no group, no
    // sonobuoy line), and its link activity stands marked (LinkMarkCurrent):
    // marking it again changes nothing. Only a change of its datalink
    // records (noted with PairInputs) unmarks it: the mark itself is set
    // and cleared only by the link step, which leaves it standing.
    bool marked = false;
};
OwnRecordLink OwnRecordLinkOf(const Unit& unit);

// Whether the pair step of a and b (a the earlier, both as OwnRecordLinkOf
// took them, b's pair bits letting the pass step it with a) changes
// nothing: StepLinkedPairOfOneRecord takes it (one record, both plain and
// so neither jamming toward the other nor holding an entry, b not a's
// attached partner, one side, surely within both link reaches by the same
// bound of the same points), and its only work, a's mark, stands already.
[[gnu::always_inline]] inline bool OnlyMarksCurrentLink(const OwnRecordLink& a, const OwnRecordLink& b)
{
    return b.record == a.record && a.record != 0 && a.marked && b.plain && b.side == a.side && b.id != a.attached
           && SurelyWithin(SquaredChordOf(a.point, b.point), std::min(a.linkReach, b.linkReach));
}

// What the pair step reads of one unit to tell whether it would leave a
// pair as it is (PairIsQuiet), as the unit stands.
struct PairFacts {
    uint16_t id = 0;
    uint16_t side = 0;
    uint16_t record = 0;       // sideEntryID
    uint16_t attached = 0;     // attachedID
    uint16_t linkReach = 0;    // GetLinkReach1
    bool revealedBase = false; // a base its observers learn at once
    bool keepsJamming = false; // UnitFlag::KEEPS_JAMMING
    bool jamming = false;      // IsJamming
    // Holds any jamming entry (PairFactsOf); the pair geometry narrows it
    // to an entry of the pair's other unit, the only one its step drops.
    bool jammingEntries = false;
    bool links = false;        // UnitFlag::LINKS_RECORDS
    bool dataLink = false;     // UnitFlag::DATA_LINK
    bool datalinks = false;    // has datalink records
    bool linkMarkCurrent = false;  // LinkMarkCurrent
    bool weapon = false;           // type letter 'W'
    bool atOrAboveSurface = false; // PositionObject::GetAltitude at least 0
    bool stepsPairs = false;       // its UpdatePairDetection is the pair step (not a group's or a line's)
};
PairFacts PairFactsOf(const Unit& unit);

// What Connect reads of one of a unit's datalink records
// (DatalinkRecord::RecordsLink).
struct LinkRecordFacts {
    uint32_t linkState = 0;
    uint16_t channelKind = 0;
    uint32_t channelFlags = 0;
    uint16_t linkRange = 0;
};
// Appends the unit's datalink records, in their order, to `records`.
void AddLinkRecordFacts(const Unit& unit, std::vector<LinkRecordFacts>& records);

// Whether UpdateDataLink of a and b in two records would link them: a
// record of a and one of b link (DatalinkRecord::RecordsLink) at
// `distance`, where the depth rule lets them. Records: ranges of
// LinkRecordFacts (or of anything RecordsLink reads).
template <class OwnRecords, class OtherRecords>
bool RecordsWouldLink(const OwnRecords& own, const OtherRecords& other, const PairFacts& a, const PairFacts& b,
                      int32_t distance)
{
    if (!DatalinkRecord::DepthAllows(b.weapon, a.atOrAboveSurface, b.atOrAboveSurface))
        return false;
    for (const auto& mine : own) {
        for (const auto& theirs : other) {
            if (DatalinkRecord::RecordsLink(mine, theirs, a.dataLink, b.dataLink, distance))
                return true;
        }
    }
    return false;
}

// What the pair step of a and b would do (PairVerdictOf): its whole work;
// nothing at all; or only its first step, the reports of a base to the
// other unit's record (RevealBases).
enum class PairVerdict : uint8_t { STEP, QUIET, REVEALS };

// Whether the pair step of a and b (UpdatePairDetection, a the earlier)
// would change nothing, draw nothing and post nothing, with both options
// words 0, but for the reports of a base (REVEALS; QUIET without a base):
// no jamming entry to build or drop, no data link step but one that only
// marks a link activity already marked: of two units of one record (which
// also keeps the sensors out), or of two records that do not link
// (connects()), and no sensor asked for a test (SensorsMayBeAsked) within
// either detection reach, a unit looking at a base asking none. Else STEP.
// `friendly`: the sides are friendly; `rangeNm`: the range the step
// works out, or -1 where a cheap bound puts it beyond both detection
// reaches and the sides are not both linking and friendly; reachA and
// reachB: a's detection reach toward b and b's toward a. The callables are
// asked only where the step would ask the same: holdsAB() and holdsBA(),
// a's record holds a contact on b showing a friendly side, and b's on a;
// asksA() and asksB(), a's sensors may be asked of b, and b's of a;
// connects(), the two records would link (RecordsWouldLink) at rangeNm,
// asked only where rangeNm is the range itself.
template <class HoldsAB, class HoldsBA, class AsksA, class AsksB, class Connects>
PairVerdict PairVerdictOf(const PairFacts& a, const PairFacts& b, bool friendly, int32_t rangeNm, int32_t reachA,
                          int32_t reachB, HoldsAB&& holdsAB, HoldsBA&& holdsBA, AsksA&& asksA, AsksB&& asksB,
                          Connects&& connects)
{
    constexpr PairVerdict STEP = PairVerdict::STEP;
    if ((a.keepsJamming && b.jamming) || (b.keepsJamming && a.jamming) || a.jammingEntries || b.jammingEntries)
        return STEP;
    bool handled = false;
    if (a.links && b.links) {
        bool linkStep = a.dataLink && friendly && rangeNm >= 0 && rangeNm <= std::min(a.linkReach, b.linkReach);
        if (!linkStep)
            linkStep = holdsAB() || holdsBA();
        if (linkStep) {
            if (!a.linkMarkCurrent)
                return STEP;
            if (a.record == b.record) {
                if (b.id == a.attached && a.datalinks)
                    return STEP;
                handled = true;
            } else if (a.datalinks && (rangeNm < 0 || connects())) {
                return STEP;   // without the range no verdict on Connect
            }
        }
    }
    // A unit looking at a base reports it, and asks no sensor.
    if (!handled && rangeNm >= 0
        && ((!b.revealedBase && reachA >= rangeNm && asksA()) || (!a.revealedBase && reachB >= rangeNm && asksB())))
        return STEP;
    return a.revealedBase || b.revealedBase ? PairVerdict::REVEALS : PairVerdict::QUIET;
}

// Whether the pair step's sensors would ask any test of the target, given
// the observer's search entries (SensorList::SearchEntries, or a copy) and
// whether the shared lookout is there: the range gates at `range` (range
// units), the flag gates with the sight and within-horizon flags, and the
// emission gate on the target. The pair step asks it with the sight still
// pending, which counts as set.
template <class Entries, class Target>
[[gnu::always_inline]] inline bool SensorsMayBeAsked(const Entries& entries, const Target& target, int32_t range, bool sight,
                       bool withinHorizon, bool lookout)
{
    if (lookout)
        return true;
    const uint8_t flags = SensorList::SearchEntry::FlagBits(sight, withinHorizon);
    for (const SensorList::SearchEntry& entry : entries) {
        if (entry.MaySearchWith(flags, range) && entry.MayHear(target))
            return true;
    }
    return false;
}

// SensorsMayBeAsked with the sectors as well: whether the pair step's walk
// of the sensors would ask any test of the target lying in `sector`
// (SectorBit of the bearing to it and the observer's course). A sensor is
// asked where its sector mask holds that bit and it passes the gates, and
// the shared lookout where its mask (`lookoutSectors`, 0 without one) holds
// it. A pending sight counts as set, as above: a sight found clear lets no
// fewer sensors through.
// A sensor that passes them counts as not asked where unheard(k) tells
// that its test, the k-th entry's, would find and change nothing (a sonar's
// that ends unheard, SonarSensor::EndsUnheard).
template <class Entries, class Target, class Unheard>
bool SensorsMayBeAskedInSector(const Entries& entries, const Target& target, int32_t range, bool sight,
                               bool withinHorizon, uint16_t lookoutSectors, uint16_t sector, Unheard&& unheard)
{
    if ((lookoutSectors & sector) != 0)
        return true;
    const uint8_t flags = SensorList::SearchEntry::FlagBits(sight, withinHorizon);
    for (size_t k = 0; k < entries.size(); ++k) {
        const SensorList::SearchEntry& entry = entries[k];
        if ((entry.targetClasses & sector) != 0 && entry.MaySearchWith(flags, range) && entry.MayHear(target)
            && !unheard(k))
            return true;
    }
    return false;
}
}  // namespace UnitDetection
