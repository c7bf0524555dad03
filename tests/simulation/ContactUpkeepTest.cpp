// ContactUpkeepTest.cpp: the 15-second contact upkeep: ageing and the held
// state, the speed estimate, identification chances, the track restart on a
// change of speed or heading (also across north), the ladder of position
// offsets, the hold request, and every contact of every entry treated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iosfwd>

#include "core/IDNode.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "simulation/ContactUpkeep.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "world/UncertainPoly.h"
#include "world/game2ui.h"

namespace {

constexpr int32_t NM = RANGE_PER_NM;
const LatLonPoint TARGET_AT{50 * ANGLE_PER_DEGREE, 4 * ANGLE_PER_DEGREE};
constexpr uint16_t TARGET = 20;
constexpr uint16_t DETECTOR = 10;
constexpr uint16_t TARGET_ANNEX = 77;
constexpr uint16_t TARGET_SIDE = 0x0102;

// A ship whose mode letter and attribute byte the test sets.
class UpkeepUnit : public Unit {
public:
    explicit UpkeepUnit(uint16_t id) { SetKey(id); }
    char GetTypeLetter() const override { return 'S'; }
    char GetModeLetter() const override { return modeLetter; }
    uint8_t GetContactAttribute() const override { return attribute; }
    bool LoadFields(std::istream&) override { return true; }
    void SaveFields(std::ostream&) const override {}

    char modeLetter = 0;
    uint8_t attribute = 0;
};

// One entry (key 1) holding a contact on a ship at TARGET_AT, heading 90
// degrees at 20 knots, seen by a unit 40 nm to its west. The contact has an
// area, was last seen on that course and speed, and has empty histories.
class ContactUpkeep : public testing::Test {
protected:
    ContactUpkeep()
    {
        previousState = gam2arena::SetArenaState(&arena);
        previousUnits = UnitList::SetArenaList(&units);
        previousEntries = SideContactsList::SetArenaList(&entries);
        game2ui::ClearVisibility();
        arena.SetGameTime(GameTime(600));

        target = new UpkeepUnit(TARGET);
        target->SetPosition(TARGET_AT);
        target->course = 90 * ANGLE_PER_DEGREE;
        target->speed = 20;
        target->SetAnnexID(TARGET_ANNEX);
        target->SetSideID(TARGET_SIDE);
        units.Insert(target);
        detector = new UpkeepUnit(DETECTOR);
        detector->SetPosition(NavMath::Get_LatLonPoint_From_Vector(TARGET_AT, 40 * NM, 270 * ANGLE_PER_DEGREE));
        units.Insert(detector);

        entry = new SideContacts(1);
        entries.Insert(entry);
        contact = AddContact(*entry, *target);
    }
    ~ContactUpkeep() override
    {
        game2ui::ClearVisibility();
        entries.DeleteAll();
        units.DeleteAll();
        SideContactsList::SetArenaList(previousEntries);
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }

    Contact* AddContact(SideContacts& into, const Unit& unit)
    {
        auto* c = new Contact(unit, 1);
        c->observerId = DETECTOR;
        c->speed = 20;
        c->course = 90;
        c->SetArea(new Uncertain_Poly(unit.PositionObject::GetPosition(), 5 * NM));
        into.contacts.Insert(c);
        return c;
    }

    // Seeds the generator so that the upkeep's first draw below 100 is `draw`.
    void NextDrawIs(uint16_t draw)
    {
        for (uint32_t seed = 1;; ++seed) {
            RandomGen probe;
            probe.SetSeed(seed);
            if (probe.MPRandom(100) == draw) {
                arena.Generator().SetSeed(seed);
                return;
            }
        }
    }

    void Update() { UpdateEntryContacts(entries); }

    ArenaState arena;
    UnitList units;
    SideContactsList entries;
    UpkeepUnit* target = nullptr;
    UpkeepUnit* detector = nullptr;
    SideContacts* entry = nullptr;
    Contact* contact = nullptr;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    SideContactsList* previousEntries = nullptr;
};

constexpr uint16_t HELD = 0x08;
constexpr uint16_t NEWLY_HELD = 0x200;

// A contact not seen in the period just ended, or without an area, only
// ages: it keeps its position and loses the held state once none of the
// last nine periods saw it.
TEST_F(ContactUpkeep, AContactNotSeenLastPeriodOnlyAges)
{
    struct Row { uint32_t history; bool area; bool held; };
    const Row rows[] = {
        {0x000, true, false},
        {0x100, true, true},     // seen nine periods ago: still held
        {0x200, true, false},    // ten periods ago: dropped
        {0x0FF, false, true},    // seen lately but no area
        {0x0FFFFF, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.history << " area " << r.area);
        contact->detectionHistory = r.history;
        contact->trackHistory = r.history;
        contact->knownBits = HELD;
        contact->signalValue = 125;
        if (!r.area)
            contact->SetArea(nullptr);
        const LatLonPoint before = contact->PositionObject::GetPosition();
        Update();
        EXPECT_EQ(contact->detectionHistory, r.history << 1);
        EXPECT_EQ(contact->trackHistory, r.history << 1);
        EXPECT_EQ((contact->knownBits & HELD) != 0, r.held);
        EXPECT_EQ(contact->PositionObject::GetPosition(), before);
        EXPECT_EQ(contact->identifiedAs, 0);
        if (!r.area)
            contact->SetArea(new Uncertain_Poly(TARGET_AT, 5 * NM));
    }
}

// Four detections in a row give the unit's speed, identified or not; a gap
// in the last four periods does not. Too few hits drop the held state unless
// the contact's mask holds it.
TEST_F(ContactUpkeep, FourDetectionsInARowGiveTheSpeed)
{
    struct Row { uint32_t history; uint32_t mask; bool speed; bool held; uint16_t report; };
    const Row rows[] = {
        {0x0F, 0, true, false, 0},          // four hits, but no track: not held
        {0x0D, 0, false, false, 0},         // three hits, one gap
        {0x07, 0, false, false, 0},         // three in a row
        {0x07, 0x20, false, true, NEWLY_HELD},
        {0x07, 0x200, false, true, NEWLY_HELD},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.history << " mask " << r.mask);
        contact->detectionHistory = r.history;
        contact->trackHistory = 0;
        contact->knownBits = r.mask != 0 ? 0 : HELD;
        contact->changeBits = 0;
        contact->targetMask = r.mask;
        contact->speedEstimate = 0;
        Update();
        EXPECT_EQ((contact->knownBits & ContactKnown::SPEED) != 0, r.speed);
        EXPECT_EQ(contact->speedEstimate, r.speed ? 20 : 0);
        EXPECT_EQ((contact->knownBits & HELD) != 0, r.held);
        EXPECT_EQ(contact->changeBits, r.report);
        EXPECT_EQ(contact->identifiedAs, 0);
    }
}

// The chance is (quality - 75) / 5, at most 10, times half the hits in the
// last 20 periods, against a draw below 100.
TEST_F(ContactUpkeep, IdentificationChanceFollowsQualityAndHits)
{
    struct Row { uint32_t quality; uint32_t history; uint16_t draw; bool identified; };
    const Row rows[] = {
        {80, 0xFF, 3, true},         // 1 x 4 = 4 beats 3
        {80, 0xFF, 4, false},        // but not 4
        {125, 0xFFFFF, 99, true},    // 10 x 10 = 100: always
        {500, 0xFFFFF, 99, true},    // the quality step stops at 10
        {124, 0xFFFFF, 90, false},   // 9 x 10 = 90
        {79, 0xFFFFF, 0, false},     // below one step: never
        {60, 0xFFFFF, 0, false},
        {125, 0x0F, 19, true},       // 10 x 2 = 20
        {125, 0x0F, 20, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.quality << " " << std::hex << r.history << std::dec << " draw " << r.draw);
        contact->identifiedAs = 0;
        contact->changeBits = 0;
        contact->signalValue = r.quality;
        contact->detectionHistory = r.history;
        contact->trackHistory = 0;
        NextDrawIs(r.draw);
        Update();
        EXPECT_EQ(contact->identifiedAs, r.identified ? TARGET_ANNEX : 0);
        EXPECT_EQ((contact->changeBits & ContactChange::IDENTIFIED) != 0, r.identified);
    }
}

// Identification copies the class, the attribute and the kind of a unit in
// mode 'd'; the side only when the detector is not one the player sees. An
// identified contact is not drawn for again.
TEST_F(ContactUpkeep, IdentificationCopiesWhatTheUnitShows)
{
    struct Row { char mode; bool detectorVisible; uint32_t kind; uint8_t side; uint16_t report; };
    const Row rows[] = {
        {'d', false, 8, 0x02, 0x08 | 0x10 | 0x02},
        {'c', false, 1, 0x02, 0x08 | 0x10 | 0x02},
        {'d', true, 8, 0, 0x08 | 0x10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.mode << " visible " << r.detectorVisible);
        target->modeLetter = r.mode;
        target->attribute = 0x5A;
        game2ui::SetVisibleToPlayer(DETECTOR, r.detectorVisible);
        contact->identifiedAs = 0;
        contact->detectionKind = 1;
        contact->sideId = 0;
        contact->attributeByte = 0;
        contact->changeBits = 0;
        contact->signalValue = 125;
        contact->detectionHistory = 0xFFFFF;
        contact->trackHistory = 0;
        Update();
        EXPECT_EQ(contact->identifiedAs, TARGET_ANNEX);
        EXPECT_EQ(contact->detectionKind, r.kind);
        EXPECT_EQ(contact->attributeByte, 0x5A);
        EXPECT_EQ(contact->sideId, r.side);
        EXPECT_EQ(contact->changeBits, r.report);
    }
    const uint32_t seed = arena.Generator().QuerySeed();
    contact->changeBits = 0;
    contact->detectionHistory = 0xFFFFF;
    Update();
    EXPECT_EQ(arena.Generator().QuerySeed(), seed);
    EXPECT_EQ(contact->changeBits, 0);
}

// A change of more than 4 knots, or of more than 15 degrees of heading, since
// the last detection restarts the track from the period just ended, so the
// position is not refined. The heading is compared across north.
TEST_F(ContactUpkeep, ASpeedOrHeadingChangeRestartsTheTrack)
{
    struct Row { uint16_t speed; int32_t headingDeg; uint16_t lastCourse; bool restarted; };
    const Row rows[] = {
        {25, 90, 90, true},      // 5 knots faster
        {15, 90, 90, true},      // 5 knots slower
        {24, 90, 90, false},
        {16, 90, 90, false},
        {20, 106, 90, true},     // 16 degrees
        {20, 74, 90, true},
        {20, 105, 90, false},    // 15 degrees exactly
        {20, 359, 0, false},     // restarted every period before the fold across north
        {20, 1, 359, false},
        {20, 350, 5, false},     // 15 degrees across north
        {20, 349, 5, true},      // 16 degrees across north
        {20, 180, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.speed << " kn, heading " << r.headingDeg << " after " << r.lastCourse);
        target->speed = r.speed;
        target->course = r.headingDeg * ANGLE_PER_DEGREE;
        contact->course = r.lastCourse;
        contact->SetArea(new Uncertain_Poly(TARGET_AT, 5 * NM));
        contact->knownBits = HELD;
        contact->detectionHistory = 0x3F;
        contact->trackHistory = 0x3F;
        Update();
        if (r.restarted) {
            EXPECT_EQ(contact->trackHistory, 2u);
            EXPECT_NE(contact->GetArea(), nullptr);   // not refined
        } else {
            EXPECT_EQ(contact->trackHistory, 0x7Eu);
            EXPECT_EQ(contact->GetArea(), nullptr);   // refined: the position is fixed
        }
    }
}

// With m track hits the contact is placed m-dependent offset beyond the unit
// on the line from the detector: range / 10 and / 20 at 4 and 5 hits only for
// a held contact, then / 5, x 3 / 20, / 10 and / 20 from 6 hits, and / 20 for
// 10 and more. A refined contact is held and knows course and speed.
TEST_F(ContactUpkeep, TheOffsetLadder)
{
    const NavVector seen = NavMath::Get_Vector(detector->PositionObject::GetPosition(), TARGET_AT);
    const int32_t range = seen.range;
    struct Row { int hits; bool held; int32_t offset; };
    const Row rows[] = {
        {4, false, 0},
        {5, false, 0},
        {4, true, range / 10},
        {5, true, range / 20},
        {6, false, range / 5},
        {7, false, range * 3 / 20},
        {8, false, range / 10},
        {9, false, range / 20},
        {10, false, range / 20},
        {15, true, range / 20},
        {20, false, range / 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.hits << " hits, held " << r.held);
        contact->SetArea(new Uncertain_Poly(TARGET_AT, 5 * NM));
        contact->SetPosition(TARGET_AT);
        contact->knownBits = r.held ? HELD : 0;
        contact->changeBits = 0;
        contact->courseEstimate = 0;
        contact->speedEstimate = 0;
        contact->detectionHistory = 0x3F;
        contact->trackHistory = (1u << r.hits) - 1;
        Update();
        EXPECT_EQ(contact->trackHistory, ((1u << r.hits) - 1) << 1);   // the fix is no detection
        EXPECT_EQ(contact->detectionHistory, 0x7Eu);
        if (r.offset == 0) {
            EXPECT_NE(contact->GetArea(), nullptr);
            EXPECT_EQ(contact->knownBits & HELD, 0);
            continue;
        }
        EXPECT_EQ(contact->GetArea(), nullptr);
        const NavVector moved = NavMath::Get_Vector(TARGET_AT, contact->PositionObject::GetPosition());
        EXPECT_NEAR(moved.range, r.offset, 40);
        EXPECT_NEAR(moved.bearing, seen.bearing, ANGLE_PER_DEGREE / 2);   // beyond the unit
        EXPECT_EQ(contact->knownBits & (HELD | ContactKnown::SPEED | ContactKnown::COURSE),
                  HELD | ContactKnown::SPEED | ContactKnown::COURSE);
        EXPECT_EQ(contact->changeBits & NEWLY_HELD, r.held ? 0 : NEWLY_HELD);
        EXPECT_EQ(contact->courseEstimate, 90);
        EXPECT_EQ(contact->speedEstimate, 20);
    }
}

// The fix only moves the contact: identified and refined in one upkeep, it
// still names its detector and the sensors that saw it last, which the side's
// report of the identification shows; an unidentified one keeps its quality
// and size class, which the threat values and the size text read.
TEST_F(ContactUpkeep, AFixKeepsTheDetectorSensorsQualityAndSize)
{
    contact->signalValue = 70;   // too weak to identify
    contact->sizeClass = 4;
    contact->detectionHistory = 0xFFFFF;
    contact->trackHistory = 0x3F;
    Update();
    ASSERT_EQ(contact->GetArea(), nullptr);   // refined
    EXPECT_EQ(contact->identifiedAs, 0);
    EXPECT_EQ(contact->signalValue, 70u);
    EXPECT_EQ(contact->sizeClass, 4);
    EXPECT_EQ(contact->observerId, DETECTOR);

    contact->SetArea(new Uncertain_Poly(TARGET_AT, 5 * NM));
    contact->signalValue = 125;
    contact->sensorBitsLatest = 0x44;
    for (uint16_t id : {3, 5, 9})
        contact->sensorsEver.Insert(new IDNode(id));
    for (uint16_t id : {3, 5})
        contact->sensorsLatest.Insert(new IDNode(id));
    contact->detectionHistory = 0xFFFFF;
    contact->trackHistory = 0x3F;
    Update();
    ASSERT_EQ(contact->GetArea(), nullptr);   // refined
    EXPECT_EQ(contact->identifiedAs, TARGET_ANNEX);
    EXPECT_EQ(contact->observerId, DETECTOR);
    EXPECT_EQ(contact->sensorBitsLatest, 0x44u);
    EXPECT_NE(contact->sensorsLatest.Find(3), nullptr);
    EXPECT_NE(contact->sensorsLatest.Find(5), nullptr);
    EXPECT_EQ(contact->sensorsLatest.Find(9), nullptr);
    EXPECT_NE(contact->sensorsEver.Find(9), nullptr);
}

// Without its detector, or without its unit, a contact is not refined.
TEST_F(ContactUpkeep, NoRefinementWithoutTheUnitOrTheDetector)
{
    const uint16_t gone[] = {DETECTOR, TARGET};
    for (uint16_t id : gone) {
        SCOPED_TRACE(id);
        contact->SetArea(new Uncertain_Poly(TARGET_AT, 5 * NM));
        contact->knownBits = HELD;
        contact->detectionHistory = 0x3F;
        contact->trackHistory = 0x3F;
        Unit* unit = units.Find(id);
        units.Remove(unit);
        Update();
        units.Insert(unit);
        EXPECT_NE(contact->GetArea(), nullptr);
        EXPECT_EQ(contact->detectionHistory, 0x7Eu);
    }
}

// A pending hold request (seconds) becomes a hold ending that long from now,
// also for a contact last seen in the game's first second (stamp 0): that
// one lost its hold, and the mission that had set it never looked at the
// contact again.
TEST_F(ContactUpkeep, APendingHoldBecomesTheHold)
{
    struct Row { uint32_t pending; uint32_t stamp; uint32_t holdBefore; uint32_t holdAfter; };
    const Row rows[] = {
        {120, 500, 0, 720},
        {120, 0, 300, 720},
        {1, 0, 624, 601},
        {0, 500, 300, 300},
        {0, 0, 624, 624},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.pending << " stamp " << r.stamp);
        contact->pendingHold = r.pending;
        contact->lastDetection = GameTime(r.stamp);
        contact->holdUntil = GameTime(r.holdBefore);
        Update();
        EXPECT_EQ(contact->holdUntil.Get(), r.holdAfter);
        EXPECT_EQ(contact->pendingHold, 0u);
    }
}

// One call treats every contact of every entry.
TEST_F(ContactUpkeep, EveryContactOfEveryEntryIsTreated)
{
    auto* second = new SideContacts(2);
    entries.Insert(second);
    UpkeepUnit* other = new UpkeepUnit(30);
    other->SetPosition(TARGET_AT);
    units.Insert(other);
    Contact* contacts[] = {contact, AddContact(*entry, *other), AddContact(*second, *target),
                           AddContact(*second, *other)};
    for (Contact* c : contacts)
        c->detectionHistory = 0x0F;
    Update();
    for (Contact* c : contacts) {
        EXPECT_EQ(c->detectionHistory, 0x1Eu);
        EXPECT_NE(c->knownBits & ContactKnown::SPEED, 0);
    }
}

}  // namespace
