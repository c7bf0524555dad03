// ContactUpkeep.cpp: the 15-second contact upkeep. Each contact's two
// histories (one bit per 15-second period, bit 0 the newest, set by the
// contact's merge of a detection) decide whether it is held, whether its
// unit's class may be identified, and how far its position is pulled toward
// the unit's true position.
#include "simulation/ContactUpkeep.h"

#include <bit>
#include <cstdint>

#include "core/IDList.h"
#include "core/IDNode.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "units/Unit.h"
#include "world/game2ui.h"

namespace {

// Contact state bits (knownBits) this upkeep uses beyond speed and course.
constexpr uint16_t STATE_HELD = 0x08;
// Report bits (changeBits) it sets beyond side known and identified.
constexpr uint16_t REPORT_ATTRIBUTE = 0x10;
constexpr uint16_t REPORT_NEWLY_HELD = 0x200;
// Target-mask bits that hold a contact whatever its histories say.
constexpr uint32_t HELD_MASK_A = 0x20;
constexpr uint32_t HELD_MASK_B = 0x200;

// History windows.
constexpr uint32_t RECENT_PERIODS = 0x3FF;      // the low 10 bits
constexpr uint32_t LAST_FOUR_PERIODS = 0x1E;    // bits 1 to 4
// The last 20 periods: once the histories have moved on, bit 0 (the period
// just begun) is always clear, so the count runs over bits 1 to 20. Counting
// bits 0 to 19 would cap it at 19 hits, and a contact seen in every one of 20
// periods would never reach its full chance of identification.
constexpr uint32_t COUNTED_PERIODS = 0x1FFFFE;
constexpr uint32_t ONLY_LAST_PERIOD = 0x2;
constexpr int MIN_HITS = 4;

// A change above these restarts the track: knots, angle units (15 degrees).
constexpr int32_t SPEED_CHANGE = 4;
constexpr int32_t COURSE_CHANGE = 15 * ANGLE_PER_DEGREE;

// Identification: quality from QUALITY_BASE upward gives one step of chance
// per QUALITY_STEP, at most MAX_QUALITY_STEPS.
constexpr int32_t QUALITY_BASE = 75;
constexpr int32_t QUALITY_STEP = 5;
constexpr int32_t MAX_QUALITY_STEPS = 10;
constexpr uint16_t CHANCE_RANGE = 100;
// Detection kind of a contact whose unit shows the mode letter 'd'.
constexpr uint32_t KIND_OF_MODE_D = 8;

// The refinement's fresh detection: its kind, the range-error fields, and
// the scale of its bearing error (tenths of a degree per unit of offset /
// range, about 1800 / pi).
constexpr uint32_t REFINE_KIND = 4;
constexpr uint32_t REFINE_NEAREST = 0;
constexpr uint16_t REFINE_FARTHEST = 30;
constexpr uint64_t BEARING_ERROR_SCALE = 573;
constexpr uint32_t MAX_U16 = 0xFFFF;

int CountHits(uint32_t history)
{
    return std::popcount(history & COUNTED_PERIODS);
}

// The heading in angle units brought into one turn, [0, ANGLE_FULL).
int32_t FoldHeading(int32_t heading)
{
    int32_t folded = heading % ANGLE_FULL;
    if (folded < 0)
        folded += ANGLE_FULL;
    return folded;
}

// True when the unit has turned more than COURSE_CHANGE from the course of
// the contact's last detection (whole degrees). The difference is folded
// into -180..180 degrees first, so a heading of 359 degrees against a last
// course of 0 is a change of 1 degree, not 359.
bool CourseChanged(int32_t heading, uint16_t lastCourse)
{
    int64_t turn = (int64_t{FoldHeading(heading)} - int64_t{lastCourse} * ANGLE_PER_DEGREE) % ANGLE_FULL;
    if (turn > ANGLE_HALF)
        turn -= ANGLE_FULL;
    else if (turn < -ANGLE_HALF)
        turn += ANGLE_FULL;
    return (turn < 0 ? -turn : turn) > COURSE_CHANGE;
}

// Speeds compared as the 16-bit values they are stored in.
bool SpeedChanged(uint16_t unitSpeed, uint16_t lastSpeed)
{
    const int32_t change = int32_t{static_cast<int16_t>(unitSpeed)} - int32_t{static_cast<int16_t>(lastSpeed)};
    return (change < 0 ? -change : change) > SPEED_CHANGE;
}

// The pull toward the true position for m track hits in the counted
// periods: none below 4, the short ladder at 4 and 5 only for a held
// contact, then range / 5 at 6 hits down to range / 20 at 9 hits and above.
uint32_t RefinementOffset(int m, uint32_t range, bool held)
{
    switch (m) {
    case 4: return held ? range / 10 : 0;
    case 5: return held ? range / 20 : 0;
    case 6: return range / 5;
    case 7: return static_cast<uint32_t>(uint64_t{range} * 3 / 20);
    case 8: return range / 10;
    default: return m > 8 ? range / 20 : 0;
    }
}

// The pending hold request becomes the contact's hold: a request is kept in
// seconds, the hold as the game time it ends, as the side upkeep keeps them.
// Every contact is stamped with the game time of its detection, and the
// clock starts at 0: a stamp of 0 is a contact seen in the game's first
// second, which keeps its request like any other. A mission looks again at
// an unchanged contact only when its hold ends, so a hold lost here would
// leave the contact alone for good.
void MovePendingHold(Contact& contact)
{
    if (contact.pendingHold == 0)
        return;
    contact.holdUntil = GameTime(gam2arena::GetGameTime() + contact.pendingHold);
    contact.pendingHold = 0;
}

// Identification of an unidentified contact with n detection hits.
void TryIdentify(Contact& contact, const Unit& unit, int n)
{
    const int32_t quality = static_cast<int32_t>(contact.signalValue);
    if (contact.identifiedAs != 0 || quality < QUALITY_BASE)
        return;
    int32_t steps = (quality - QUALITY_BASE) / QUALITY_STEP;
    if (steps < 1)
        return;
    if (steps > MAX_QUALITY_STEPS)
        steps = MAX_QUALITY_STEPS;
    const int32_t chance = steps * (n / 2);
    if (chance <= int32_t{gam2arena::Random(CHANCE_RANGE)})
        return;
    contact.identifiedAs = unit.GetAnnexID();
    if (unit.GetModeLetter() == 'd')
        contact.detectionKind = KIND_OF_MODE_D;
    contact.changeBits |= ContactChange::IDENTIFIED;
    contact.attributeByte = unit.GetContactAttribute();
    contact.changeBits |= REPORT_ATTRIBUTE;
    if (!game2ui::IsVisibleToPlayer(contact.observerId)) {
        contact.sideId = static_cast<uint8_t>(unit.GetSideID());
        contact.changeBits |= ContactChange::SIDE_KNOWN;
    }
}

// Pulls the contact toward the unit's true position: a fresh detection of
// the unit placed `offset` beyond it on the line from the detector is merged
// in. The merge is the upkeep's own position fix, not a sensor report, so
// it adds nothing to the histories.
void Refine(Contact& contact, const Unit& unit, const NavVector& toUnit, uint32_t offset)
{
    Contact fresh(unit, REFINE_KIND);
    // The range error field is 16 bits wide: an offset beyond 16 nm (a
    // detector more than 80 nm off) is recorded as the widest error rather
    // than wrapping round to a small one.
    fresh.SetSource(static_cast<uint16_t>(offset > MAX_U16 ? MAX_U16 : offset), 1, REFINE_NEAREST,
                    REFINE_FARTHEST);
    // offset <= range / 5, so the bearing error stays within 573 / 5 tenths.
    const uint64_t bearingError = BEARING_ERROR_SCALE * offset / static_cast<uint32_t>(toUnit.range);
    fresh.SetDetectionValue(static_cast<uint16_t>(bearingError), 1);
    fresh.SetPosition(NavMath::Get_LatLonPoint_From_Vector(unit.PositionObject::GetPosition(),
                                                           static_cast<int32_t>(offset), toUnit.bearing));
    fresh.UpdateXY();
    // The fix is the detector's own track of the unit: it carries the
    // contact's detector, latest sensor bits, quality and size class, so that
    // the merge moves the contact without forgetting them: the reports and
    // the threat values made of this upkeep's changes still name who holds
    // the contact, with what, and how large it looks.
    fresh.observerId = contact.observerId;
    fresh.signalValue = contact.signalValue;
    fresh.sizeClass = contact.sizeClass;
    fresh.sensorBitsLatest = contact.sensorBitsLatest;
    // The latest sensors are set aside across the merge (which empties them
    // for a newer detection) and put back, node by node, without allocating.
    IDList latest;
    MoveIDList(contact.sensorsLatest, latest);
    const uint32_t detections = contact.detectionHistory;
    const uint32_t tracks = contact.trackHistory;
    contact.Merge(fresh);
    contact.detectionHistory = detections;
    contact.trackHistory = tracks;
    MoveIDList(latest, contact.sensorsLatest);
}

void UpdateContact(Contact& contact)
{
    MovePendingHold(contact);
    contact.detectionHistory <<= 1;
    contact.trackHistory <<= 1;

    const bool wasHeld = (contact.knownBits & STATE_HELD) != 0;
    if (contact.GetArea() == nullptr || (contact.detectionHistory & ONLY_LAST_PERIOD) == 0) {
        if ((contact.detectionHistory & RECENT_PERIODS) == 0)
            contact.knownBits &= static_cast<uint16_t>(~STATE_HELD);
        return;
    }
    const Unit* const unit = gam2arena::FindUnit(contact.GetKey());
    if (unit == nullptr)
        return;

    const int32_t heading = unit->GetCourse();
    if (SpeedChanged(unit->speed, contact.speed) || CourseChanged(heading, contact.course))
        contact.trackHistory = ONLY_LAST_PERIOD;

    const bool heldByMask = (contact.targetMask & (HELD_MASK_A | HELD_MASK_B)) != 0;
    if (heldByMask && !wasHeld) {
        contact.changeBits |= REPORT_NEWLY_HELD;
        contact.knownBits |= STATE_HELD;
    }
    const auto dropHeld = [&] {
        if (!heldByMask)
            contact.knownBits &= static_cast<uint16_t>(~STATE_HELD);
    };

    if ((contact.detectionHistory & LAST_FOUR_PERIODS) == LAST_FOUR_PERIODS) {
        contact.knownBits |= ContactKnown::SPEED;
        contact.speedEstimate = unit->speed;
    }

    const int n = CountHits(contact.detectionHistory);
    if (n < MIN_HITS) {
        dropHeld();
        return;
    }
    TryIdentify(contact, *unit, n);

    const int m = CountHits(contact.trackHistory);
    if (m < MIN_HITS) {
        dropHeld();
        return;
    }
    const Unit* const detector = gam2arena::FindUnit(contact.observerId);
    if (detector == nullptr)
        return;
    const NavVector toUnit =
        NavMath::Get_Vector(detector->PositionObject::GetPosition(), unit->PositionObject::GetPosition());
    const bool held = (contact.knownBits & STATE_HELD) != 0;
    const uint32_t offset = RefinementOffset(m, static_cast<uint32_t>(toUnit.range), held);
    if (offset == 0)
        return;
    Refine(contact, *unit, toUnit, offset);
    if (!held)
        contact.changeBits |= REPORT_NEWLY_HELD;
    contact.knownBits |= ContactKnown::SPEED | ContactKnown::COURSE | STATE_HELD;
    contact.speedEstimate = unit->speed;
    contact.courseEstimate = static_cast<uint16_t>(FoldHeading(heading) / ANGLE_PER_DEGREE);
}

}  // namespace

void UpdateEntryContacts(SideContactsList& entries)
{
    for (SideContacts* entry = entries.First(); entry != nullptr; entry = entry->GetNext())
        entry->contacts.ForEachAhead([](Contact& contact) { UpdateContact(contact); });
}
