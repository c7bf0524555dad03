// Tests of detection between units: a unit's look at another, the unit-pair
// step, the data link's split, join and departure, the hostile-act note, and
// the range bound of the pair step against the exact pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <random>
#include <vector>

#include "ContactWorld.h"
#include "SensorWorld.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "engagement/Decibel.h"
#include "engagement/EngagementCalls.h"
#include "engagement/EngagementFills.h"
#include "engagement/PairGeometry.h"
#include "engagement/SensorClasses.h"
#include "engagement/UnitDetection.h"
#include "units/PairInputs.h"
#include "units/SonobuoyLine.h"
#include "units/UnitsCalls.h"
#include "units/Weapon.h"
#include "units/DetectionOptions.h"
#include "units/UnitEvents.h"
#include "world/Game2UI2.h"
#include "world/Map.h"

#include "support/DetectionScene.h"
#include "support/SampleMap.h"
#include "support/Sanitizers.h"
#include "support/UnitsCallsGroups.h"

namespace {

using contacttest::ContactWorld;
using contacttest::KeyedEvent;
using sensortest::SensorUnit;

constexpr uint16_t PLAYER = 1;
constexpr uint16_t ENEMY = 7;   // the contact world's one hostile side

// A sensor that records how it was asked and detects when told to.
class ProbeSensor : public Sensor {
public:
    explicit ProbeSensor(uint16_t sectors = ALL_SECTORS, uint8_t type = TYPE_RADAR) : Sensor(type)
    {
        targetClasses = sectors;
    }
    Contact* Detect(Unit&, Unit& target, const NavVector& vector, int selector, int32_t level, bool flagA,
                    bool flagB, bool) override
    {
        ++calls;
        if (onDetect)
            onDetect();
        lastLevel = level;
        lastSelector = selector;
        lastVector = vector;
        lastSight = flagA;
        lastWithin = flagB;
        return detects ? new Contact(target, 1) : nullptr;
    }
    bool TrackTarget(Unit&, Unit&, const NavVector&, int, bool, const ChannelEntry&, int16_t, bool, bool) override
    {
        return false;
    }
    bool CanTrack(Unit&, Unit&, const NavVector&, int, const ChannelEntry&, bool, bool) override { return false; }
    uint8_t GetClassCode() const override { return SensorClass::RADAR; }
    void SetContactSource(Contact&) const override {}
    void Save(std::ostream&) const override {}
    bool Load(std::istream&) override { return true; }

    int calls = 0;
    int lastSelector = -1;
    int32_t lastLevel = 0;
    NavVector lastVector;
    bool lastSight = false;
    bool lastWithin = false;
    bool detects = false;
    std::function<void()> onDetect;   // run by each test
};

// The contact world with the detection operations installed; what goes to a
// side record as a contact update is kept here instead of being queued.
class DetectionWorld : public ContactWorld {
public:
    struct Post {
        uint16_t recordKey;
        std::unique_ptr<Contact> contact;
    };

    DetectionWorld()
    {
        EngagementCalls calls = EngagementCallsSeam().Get();
        calls.makeContactUpdateEvent = [](Contact* contact, uint16_t key) -> Event* {
            static_cast<DetectionWorld*>(Active())->posted.push_back({key, std::unique_ptr<Contact>(contact)});
            return nullptr;
        };
        updateCalls.emplace(EngagementCallsSeam(), calls);
        SideRelations::NoteChange();
        UnitsCalls events = WithoutUnitEvents(UnitsCallsSeam().Get());
        events.makeMergeUnitEntriesEvent = [](uint16_t from, uint16_t) -> Event* { return new KeyedEvent(0x05, from); };
        events.makeSetCurrentEntryEvent = [](uint16_t side) -> Event* { return new KeyedEvent(0x51, side); };
        savedEvents.emplace(UnitsCallsSeam(), events);
        savedLookout = gDefaultSensor;
        gDefaultSensor = nullptr;
        Game2UI2::SetCurrentSideID(PLAYER);
        DetectionOptions::SetRealismLevel(0);
        SetTime(1000);
    }
    ~DetectionWorld()
    {
        DetectionOptions::SetRealismLevel(0);
        Game2UI2::SetCurrentSideID(0);
        gDefaultSensor = savedLookout;
        savedEvents.reset();
        updateCalls.reset();
        SideRelations::NoteChange();
    }

    // A unit of a side in a side record (made when missing), at a position
    // given in degrees.
    SensorUnit& Place(uint16_t id, char letter, uint32_t mask, uint16_t side, uint16_t recordKey, double lat,
                      double lon)
    {
        auto* unit = new SensorUnit(id, letter, mask);
        unit->SetSideID(side);
        unit->SetPosition(samplemap::At(lat, lon));
        units.Insert(unit);
        SideContacts* record = sides.Find(recordKey);
        if (record == nullptr)
            record = &AddRecord(recordKey);
        unit->SetSide(*record, 0);
        return *unit;
    }
    static ProbeSensor& Probe(Unit& unit, uint16_t key = 1, uint16_t sectors = Sensor::ALL_SECTORS)
    {
        auto* sensor = new ProbeSensor(sectors);
        sensor->SetKey(key);
        sensor->SetOwner(&unit);
        unit.sensors.Insert(sensor);
        return *sensor;
    }
    static DatalinkRecord& Link(Unit& unit, uint16_t key, uint16_t range)
    {
        auto* record = new DatalinkRecord(1);
        record->SetKey(key);
        record->linkRange = range;
        record->maxLinks = 10;
        unit.datalinks.Insert(record);
        unit.RefreshLinkReach();
        return *record;
    }

    // Both units link side records, with one open channel each reaching
    // 50 nm; the events queued so far are dropped.
    void MakeJoinable(Unit& a, Unit& b)
    {
        for (Unit* unit : {&a, &b}) {
            unit->SetFlags(UnitFlag::LINKS_RECORDS);
            Link(*unit, 1, 50);
        }
        TakeEvents();
    }

    std::vector<Post> posted;

private:
    std::optional<Seam<EngagementCalls>::Override> updateCalls;
    std::optional<Seam<UnitsCalls>::Override> savedEvents;
    Sensor* savedLookout = nullptr;
};

TEST(DetectUnit, OptionsWordCountsForThePlayersSideOnly)
{
    struct Row {
        uint16_t level;
        bool contactForPlayer;
        uint8_t side;
        bool named;
    };
    const Row rows[] = {
        {0, false, 0, false},
        {8, true, 0, false},
        {8 | 2, true, ENEMY, false},
        {8 | 4, true, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        DetectionWorld world;
        DetectionOptions::SetRealismLevel(r.level);
        SensorUnit& own = world.Place(1, 'S', 1, PLAYER, 1, 74.0, -3.0);
        SensorUnit& enemy = world.Place(2, 'S', 1, ENEMY, 2, 74.0, 3.0);
        enemy.SetName("Osterholm");
        enemy.SetAnnexID(33);
        enemy.sizeClass = 4;
        enemy.speed = 12;
        // A contact made without sensors is no detection: the answer is
        // false until the record holds a contact.
        EXPECT_FALSE(own.DetectUnit(enemy));
        EXPECT_FALSE(enemy.DetectUnit(own));
        ASSERT_EQ(world.posted.size(), r.contactForPlayer ? 1u : 0u);
        if (r.contactForPlayer) {
            const Contact& c = *world.posted[0].contact;
            EXPECT_EQ(world.posted[0].recordKey, 1);
            EXPECT_EQ(c.GetKey(), 2);
            EXPECT_EQ(c.knownBits & 0x13, 0x13);
            EXPECT_EQ(c.speed, 12);
            EXPECT_EQ(c.sideId, r.side);
            EXPECT_EQ(c.observerId, 1);
            EXPECT_EQ(std::string(c.name.Text()) == "Osterholm", r.named);
            EXPECT_EQ(c.identifiedAs, r.named ? 33 : 0);
        }
        // The pair step: the player's direction only.
        world.posted.clear();
        own.UpdatePairDetection(enemy);
        ASSERT_EQ(world.posted.size(), r.contactForPlayer ? 1u : 0u);
        if (r.contactForPlayer) {
            EXPECT_EQ(world.posted[0].contact->observerId, 1);
        }
    }
}

// The full contact of the options word lists the target's active emitters
// where the side record's merge takes them over into the contact it holds.
TEST(DetectUnit, AFullContactCarriesTheTargetsEmittersIntoTheHeldContact)
{
    class Emitter : public ProbeSensor {
    public:
        uint32_t GetPrimaryBandMask() const override { return 1; }
    };
    DetectionWorld world;
    DetectionOptions::SetRealismLevel(8);
    SensorUnit& own = world.Place(1, 'S', 1, PLAYER, 1, 74.0, -3.0);
    SensorUnit& enemy = world.Place(2, 'S', 1, ENEMY, 2, 74.0, 3.0);
    auto* radar = new Emitter;
    radar->SetKey(5);
    radar->SetOwner(&enemy);
    radar->SetState(Sensor::STATE_ACTIVE);
    enemy.sensors.Insert(radar);
    SideContacts& record = *world.sides.Find(1);
    record.contacts.Insert(new Contact(enemy, 1));
    EXPECT_TRUE(own.DetectUnit(enemy));   // the record held a contact
    ASSERT_EQ(world.posted.size(), 1u);
    Contact* fresh = world.posted[0].contact.release();
    EXPECT_NE(fresh->targetMask & 0x10, 0u);
    record.MergeContact(&fresh);
    const Contact* held = record.GetContact(2);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held->sensorsEver.Find(5), nullptr);
    EXPECT_NE(held->sensorsLatest.Find(5), nullptr);
}

TEST(DetectUnit, LinkedUnitsOfTheSameSideSeeEachOtherThroughTheOptions)
{
    for (const uint16_t side : {PLAYER, uint16_t{2}}) {
        SCOPED_TRACE(side);
        DetectionWorld world;
        DetectionOptions::SetRealismLevel(1);
        SensorUnit& a = world.Place(1, 'S', 1, side, 1, 74.0, -3.0);
        SensorUnit& b = world.Place(2, 'S', 1, side, 2, 74.0, -2.8);
        DetectionWorld::Link(a, 1, 100);
        DetectionWorld::Link(b, 1, 100);
        ProbeSensor& probe = DetectionWorld::Probe(a);
        a.searchReach1 = 100;
        a.DetectUnit(b);
        // The player's side shares through the options; another side looks.
        EXPECT_EQ(probe.calls, side == PLAYER ? 0 : 1);
        EXPECT_TRUE(world.posted.empty());
    }
}

TEST(DetectUnit, UnitsOfOneSideRecordMakeNoContact)
{
    DetectionWorld world;
    SensorUnit& a = world.Place(1, 'S', 1, PLAYER, 1, 74.0, -3.0);
    SensorUnit& b = world.Place(2, 'S', 1, PLAYER, 1, 74.0, -2.9);
    ProbeSensor& probe = DetectionWorld::Probe(a);
    probe.detects = true;
    a.searchReach1 = 100;
    EXPECT_FALSE(a.DetectUnit(b));
    EXPECT_EQ(probe.calls, 0);
    EXPECT_TRUE(world.posted.empty());
}

// The target lies to the north; its course is set against the bearing the
// sensor was given, so that each row sits exactly on or beside a boundary.
TEST(DetectUnit, AspectFoldsTheTargetsCourseAgainstTheBearingBack)
{
    struct Row {
        int32_t offFromFacing;   // angle units off the course straight at the observer
        int aspect;
    };
    const Row rows[] = {
        {0, 0},
        {ANGLE_EIGHTH - 1, 0},
        {ANGLE_EIGHTH, 1},
        {-ANGLE_EIGHTH, 1},
        {3 * ANGLE_EIGHTH, 1},
        {3 * ANGLE_EIGHTH + 1, 2},
        {-3 * ANGLE_EIGHTH - 1, 2},
        {ANGLE_HALF, 2},
    };
    DetectionWorld world;
    SensorUnit& own = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
    SensorUnit& target = world.Place(2, 'S', 1, ENEMY, 2, 74.2, 3.0);
    ProbeSensor& probe = DetectionWorld::Probe(own);
    own.searchReach1 = 100;
    own.DetectUnit(target);
    ASSERT_EQ(probe.calls, 1);
    const int32_t bearing = probe.lastVector.bearing;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.offFromFacing);
        int64_t course = (int64_t{bearing} + ANGLE_HALF + r.offFromFacing) % ANGLE_FULL;
        if (course < 0)
            course += ANGLE_FULL;
        target.course = static_cast<int32_t>(course);
        own.DetectUnit(target);
        EXPECT_EQ(probe.lastSelector, r.aspect);
        // The pair step gives the same aspect.
        own.UpdatePairDetection(target);
        EXPECT_EQ(probe.lastSelector, r.aspect);
    }
}

// Either side of the octant edges, a relative bearing that wraps, and
// bearings and courses beyond one turn or negative, which fold the long way.
TEST(SectorBit, FoldsTheRelativeBearingIntoItsOctant)
{
    struct Row { int32_t bearing, course; uint16_t bit; };
    const Row rows[] = {
        {ANGLE_EIGHTH - 1, 0, 0x01},       {ANGLE_EIGHTH, 0, 0x02},
        {4 * ANGLE_EIGHTH - 1, 0, 0x08},   {4 * ANGLE_EIGHTH, 0, 0x80},
        {ANGLE_FULL - 1, 0, 0x10},         {0, 1, 0x10},
        {0, ANGLE_FULL - 1, 0x01},         {ANGLE_FULL, 0, 0x01},
        {-1, 0, 0x10},                     {ANGLE_FULL + ANGLE_EIGHTH, 0, 0x02},
        {0, -ANGLE_EIGHTH, 0x02},          {INT32_MAX, INT32_MIN, 0x80},
        {INT32_MIN, INT32_MAX, 0x08},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.bearing << " from " << r.course);
        EXPECT_EQ(UnitDetection::SectorBit(r.bearing, r.course), r.bit);
    }
}

TEST(DetectUnit, OnlySensorsWhoseSectorsHoldTheBearingAreAsked)
{
    struct Row {
        int32_t relativeDegrees;
        uint16_t bit;
    };
    const Row rows[] = {{10, 0x01}, {50, 0x02}, {100, 0x04}, {170, 0x08},
                        {190, 0x80}, {260, 0x40}, {300, 0x20}, {350, 0x10}};
    DetectionWorld world;
    SensorUnit& own = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
    SensorUnit& target = world.Place(2, 'S', 1, ENEMY, 2, 74.2, 3.0);
    own.searchReach1 = 100;
    ProbeSensor& all = DetectionWorld::Probe(own, 1);
    own.DetectUnit(target);
    const int32_t bearing = all.lastVector.bearing;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.relativeDegrees);
        ProbeSensor& inside = DetectionWorld::Probe(own, 2, r.bit);
        ProbeSensor& outside = DetectionWorld::Probe(own, 3, static_cast<uint16_t>(0xFF & ~r.bit));
        own.course = bearing - r.relativeDegrees * ANGLE_PER_DEGREE;
        if (own.course < 0)
            own.course += ANGLE_FULL;
        own.DetectUnit(target);
        EXPECT_EQ(inside.calls, 1);
        EXPECT_EQ(outside.calls, 0);
        own.sensors.Remove(&inside);
        own.sensors.Remove(&outside);
        delete &inside;
        delete &outside;
    }
}

TEST(DetectUnit, ASensorsTestThatChangesTheListIsFollowedByTheListAsItStands)
{
    struct Row {
        const char* change;
        uint16_t laterSectors;   // the later sensor's mask before the change
        std::function<void(Unit&, ProbeSensor*&)> apply;
        int laterCalls;
    };
    const Row rows[] = {
        {"nothing", Sensor::ALL_SECTORS, [](Unit&, ProbeSensor*&) {}, 1},
        {"the later one's sectors emptied", Sensor::ALL_SECTORS,
         [](Unit&, ProbeSensor*& later) { later->targetClasses = 0; }, 0},
        {"the later one's sectors opened", 0,
         [](Unit&, ProbeSensor*& later) { later->targetClasses = Sensor::ALL_SECTORS; }, 1},
        {"the later one switched off for good", Sensor::ALL_SECTORS,
         [](Unit&, ProbeSensor*& later) {
             later->targetClasses = 0;
             later->Destroy();
         },
         0},
        {"the later one replaced", 0,
         [](Unit& own, ProbeSensor*& later) {
             own.sensors.Remove(later);
             delete later;
             later = &DetectionWorld::Probe(own, 3);
         },
         1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.change);
        DetectionWorld world;
        SensorUnit& own = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
        SensorUnit& target = world.Place(2, 'S', 1, ENEMY, 2, 74.2, 3.0);
        own.searchReach1 = 100;
        ProbeSensor& first = DetectionWorld::Probe(own, 1);
        ProbeSensor* later = &DetectionWorld::Probe(own, 2, r.laterSectors);
        own.DetectUnit(target);   // the list's search entries are made
        first.onDetect = [&] { r.apply(own, later); };
        later->calls = 0;
        own.DetectUnit(target);
        EXPECT_EQ(first.calls, 2);
        EXPECT_EQ(later->calls, r.laterCalls);
    }
}

TEST(DetectUnit, ABaseIsReportedWhenItsContactIsMoreThanFourteenSecondsOld)
{
    DetectionWorld world;
    SensorUnit& own = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
    SensorUnit& base = world.Place(2, 'B', 0x40, ENEMY, 2, 72.5, 3.0);
    base.SetFlags(UnitFlag::BASE);
    SideContacts& record = *world.sides.Find(1);
    world.SetTime(100);
    EXPECT_FALSE(own.DetectUnit(base));
    ASSERT_NE(record.GetContact(2), nullptr);
    EXPECT_EQ(record.GetContact(2)->sideId, ENEMY);
    world.SetTime(114);
    EXPECT_TRUE(own.DetectUnit(base));
    EXPECT_EQ(record.GetContact(2)->lastDetection.Get(), 100u);
    world.SetTime(115);
    own.DetectUnit(base);
    EXPECT_EQ(record.GetContact(2)->lastDetection.Get(), 115u);
    EXPECT_TRUE(world.posted.empty());
}

TEST(UpdatePairDetection, ABaseIsReportedWhenItsContactIsOlderThanNow)
{
    DetectionWorld world;
    SensorUnit& own = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
    SensorUnit& base = world.Place(2, 'F', 0x40, ENEMY, 2, 72.5, 3.0);
    base.SetFlags(UnitFlag::BASE);
    SideContacts& record = *world.sides.Find(1);
    world.SetTime(200);
    own.UpdatePairDetection(base);
    ASSERT_NE(record.GetContact(2), nullptr);
    record.GetContact(2)->sideId = 0;   // undone by a report
    own.UpdatePairDetection(base);
    EXPECT_EQ(record.GetContact(2)->sideId, 0);
    world.SetTime(201);
    base.UpdatePairDetection(own);   // either order of the pair
    EXPECT_EQ(record.GetContact(2)->sideId, ENEMY);
    EXPECT_EQ(record.GetContact(2)->lastDetection.Get(), 201u);
}

// A base report to a record that holds the base, with the held contact in
// place, against the report built and merged: the held contact's whole
// record, its unsaved history, the record's friendly-contact index and the
// relations set come out the same.
struct HeldBaseCase {
    const char* name;
    char letter = 'B';                  // the base's: 'B' airbase, 'F' facility
    bool held = true;
    std::function<void(Contact&)> shapeHeld;
    std::function<void(SensorUnit& own, SensorUnit& base)> shapeUnits;
};

struct HeldBaseOutcome {
    std::string record;                  // the held contact's saved form
    uint32_t detectionHistory = 0;
    uint32_t trackHistory = 0;
    size_t contacts = 0;
    bool indexSaysFriendly = false;      // asked while the pair pass is open
    bool lookupSaysFriendly = false;     // asked after it
    size_t relations = 0;

    bool operator==(const HeldBaseOutcome&) const = default;
};

constexpr uint16_t FRIEND = 3;   // friendly toward the player in the contact world

class BandEmitter : public ProbeSensor {
public:
    uint32_t GetPrimaryBandMask() const override { return 1; }
    uint16_t GetPrimaryReach() const override { return 40; }
};

HeldBaseOutcome ReportBaseOnce(const HeldBaseCase& c, bool shortcut)
{
    DetectionWorld world;
    SensorUnit& own = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
    SensorUnit& base = world.Place(2, c.letter, 0x40, ENEMY, 2, 72.5, 3.0);
    base.SetFlags(UnitFlag::BASE);
    base.SetAnnexID(41);
    base.SetName("Northern Field");
    base.sizeClass = 4;
    base.SetStateFlags(0x2003);
    if (c.shapeUnits)
        c.shapeUnits(own, base);
    SideContacts& record = *world.sides.Find(1);
    world.SetTime(300);
    if (c.held) {
        auto* held = new Contact(base, 1);
        held->lastDetection = GameTime(250);
        held->sideId = ENEMY;
        held->identifiedAs = 41;
        held->contactNumber = 5;
        held->signalValue = 77;
        held->observerId = 1;
        held->sensorBitsLatest = 0x4;
        held->SetPosition(samplemap::At(72.0, 2.0));
        held->UpdateXY();
        if (c.shapeHeld)
            c.shapeHeld(*held);
        record.contacts.Insert(held);
    }
    HeldBaseOutcome out;
    SideContacts::OpenPairPass();
    record.HoldsFriendlyContact(2, PLAYER, &UnitDetection::AreFriendly);   // builds the index
    const bool previous = SetHeldBaseShortcut(shortcut);
    own.ReportToBase(base);
    SetHeldBaseShortcut(previous);
    out.indexSaysFriendly = record.HoldsFriendlyContact(2, PLAYER, &UnitDetection::AreFriendly);
    SideContacts::ClosePairPass();
    out.lookupSaysFriendly = record.HoldsFriendlyContact(2, PLAYER, &UnitDetection::AreFriendly);
    out.contacts = record.contacts.InOrder().size();
    if (const Contact* held = record.GetContact(2)) {
        std::ostringstream saved;
        held->Save(saved);
        out.record = saved.str();
        out.detectionHistory = held->detectionHistory;
        out.trackHistory = held->trackHistory;
    }
    out.relations = world.relations.size();
    return out;
}

TEST(ReportToBase, AHeldBaseChangesInPlaceAsTheMergedReportChangesIt)
{
    const LatLonPoint elsewhere = samplemap::At(72.2, 2.5);
    const HeldBaseCase cases[] = {
        {"airbase held with an area",
         'B', true,
         [&](Contact& c) {
             c.SetArea(contacttest::SquareArea(elsewhere, 4));
             c.hadArea = 1;
         },
         nullptr},
        {"airbase held without an area and never held with one", 'B', true, nullptr, nullptr},
        {"facility held without an area stays where first placed", 'F', true,
         [](Contact& c) { c.hadArea = 1; }, nullptr},
        {"facility held with an area", 'F', true,
         [&](Contact& c) { c.SetArea(contacttest::SquareArea(elsewhere, 4)); }, nullptr},
        {"not yet identified: identity, name and size class taken", 'B', true,
         [](Contact& c) {
             c.identifiedAs = 0;
             c.sizeClass = 1;
             c.name.Set("Contact");
         },
         nullptr},
        {"identified: the size class held stays", 'B', true, [](Contact& c) { c.sizeClass = 1; }, nullptr},
        {"base without an identity", 'B', true, [](Contact& c) { c.identifiedAs = 0; },
         [](SensorUnit&, SensorUnit& base) { base.SetAnnexID(0); }},
        {"course known far from north is a course change", 'F', true,
         [](Contact& c) {
             c.knownBits = ContactKnown::COURSE | ContactKnown::SPEED;
             c.course = 200;
             c.speed = 12;
             c.courseEstimate = 190;
         },
         nullptr},
        {"course known near north is none", 'F', true,
         [](Contact& c) {
             c.knownBits = ContactKnown::COURSE;
             c.course = 14;
         },
         nullptr},
        {"course known just past the wrap", 'F', true,
         [](Contact& c) {
             c.knownBits = ContactKnown::COURSE;
             c.course = 65530;
         },
         nullptr},
        {"base now on a friendly side", 'B', true, nullptr,
         [](SensorUnit&, SensorUnit& base) { base.SetSideID(FRIEND); }},
        {"base now on a hostile side", 'B', true, [](Contact& c) { c.sideId = FRIEND; }, nullptr},
        {"side not yet known, with a hostile act", 'B', true,
         [](Contact& c) {
             c.sideId = 0;
             c.hostileAct = 1;
         },
         nullptr},
        {"destroyed base: the condition held stays", 'F', true, [](Contact& c) { c.conditionBits = 0x2; },
         [](SensorUnit&, SensorUnit& base) {
             base.damage = 100;
             base.SetFlags(UnitFlag::ON_FIRE);
         }},
        {"reporting unit with an active emitter", 'B', true,
         [](Contact& c) {
             c.sensorsEver.Insert(new IDNode(3));
             c.sensorsLatest.Insert(new IDNode(3));
             c.sensorsLatest.Insert(new IDNode(9));
         },
         [](SensorUnit& own, SensorUnit&) {
             for (const uint16_t key : {9, 6}) {
                 auto* emitter = new BandEmitter;
                 emitter->SetKey(key);
                 emitter->SetOwner(&own);
                 emitter->SetState(Sensor::STATE_ACTIVE);
                 own.sensors.Insert(emitter);
             }
             own.UpdateBandReach();
             ASSERT_GT(own.GetBandReach(0xFFF), 0);
         }},
        {"held contact seen this very second", 'B', true,
         [](Contact& c) { c.lastDetection = GameTime(300); }, nullptr},
        {"held contact seen in the future", 'B', true,
         [](Contact& c) { c.lastDetection = GameTime(400); }, nullptr},
        {"hostile act, band flag, hold, threat and sticky flags", 'B', true,
         [](Contact& c) {
             c.hostileAct = 2;
             c.SetBandFlag(1);
             c.holdUntil = GameTime(500);
             c.threat[3] = 9;
             c.stickyFlags = 4;
             c.changeBits = ContactChange::AREA_APPEARED | ContactChange::NEW;
             c.detectionHistory = 6;
         },
         nullptr},
        {"base not held: listed as a new contact", 'B', false, nullptr, nullptr},
    };
    for (const HeldBaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HeldBaseOutcome merged = ReportBaseOnce(c, false);
        const HeldBaseOutcome inPlace = ReportBaseOnce(c, true);
        ASSERT_FALSE(merged.record.empty());
        EXPECT_EQ(inPlace.record, merged.record);
        EXPECT_EQ(inPlace.detectionHistory, merged.detectionHistory);
        EXPECT_EQ(inPlace.trackHistory, merged.trackHistory);
        EXPECT_EQ(inPlace.contacts, merged.contacts);
        EXPECT_EQ(inPlace.indexSaysFriendly, merged.indexSaysFriendly);
        EXPECT_EQ(inPlace.indexSaysFriendly, inPlace.lookupSaysFriendly);
        EXPECT_EQ(inPlace.relations, merged.relations);
    }
}

TEST(UpdatePairDetection, AJammersEntryIsRebuiltEveryPassFromItsActiveEcm)
{
    DetectionWorld world;
    SensorUnit& victim = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 2.0);
    SensorUnit& jammer = world.Place(2, 'S', 1, ENEMY, 2, 74.0, 3.0);   // to the east
    victim.SetFlags(UnitFlag::KEEPS_JAMMING);
    jammer.field6 = 1;
    auto* ecm = new ProbeSensor(Sensor::ALL_SECTORS, Sensor::TYPE_ECM);
    ecm->SetKey(1);
    ecm->SetState(Sensor::STATE_ACTIVE);
    ecm->searchBands = 0x30;
    ecm->jamMargin = 400;
    jammer.sensors.Insert(ecm);
    const NavVector toVictim = NavMath::Get_Vector(jammer.GetPosition(), victim.GetPosition());
    victim.UpdatePairDetection(jammer);
    const SignatureRecord* entry = victim.JammingEntries().Find(2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetBandMask(), 0x30u);
    EXPECT_EQ(entry->GetBandLevel(4),
              static_cast<int16_t>(400 - 2 * static_cast<int32_t>(Log10Times100(static_cast<uint32_t>(toVictim.range)))));
    // The direction is the jammer's bearing to the victim turned round, in
    // tenths of a degree: the way back to the jammer.
    EXPECT_EQ(entry->GetDirection(), (toVictim.bearing / 24576 + 1800) % 3600);
    EXPECT_EQ(jammer.JammingEntries().First(), nullptr);   // the jammer keeps none
    // The same pair the other way round replaces the entry, never adds one.
    jammer.UpdatePairDetection(victim);
    EXPECT_EQ(victim.JammingEntries().First()->GetNext(), nullptr);
    // A unit's own look builds the same entry along the bearing back from the
    // jammer (it used to take the bearing toward it, pointing the entry away).
    const NavVector toJammer = NavMath::Get_Vector(victim.GetPosition(), jammer.GetPosition());
    victim.DetectUnit(jammer);
    ASSERT_NE(victim.JammingEntries().Find(2), nullptr);
    EXPECT_EQ(victim.JammingEntries().Find(2)->GetDirection(), toJammer.bearing / 24576);
    // An ECM whose sectors miss the victim leaves no entry behind.
    ecm->targetClasses = 0;
    victim.UpdatePairDetection(jammer);
    EXPECT_EQ(victim.JammingEntries().First(), nullptr);
    ecm->targetClasses = Sensor::ALL_SECTORS;
    jammer.field6 = 0;   // not jamming
    victim.UpdatePairDetection(jammer);
    EXPECT_EQ(victim.JammingEntries().First(), nullptr);
}

TEST(UpdateDataLink, SplittingOffCopiesTheRecordsContacts)
{
    DetectionWorld world;
    SensorUnit& a = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
    SensorUnit& b = world.Place(2, 'S', 1, PLAYER, 1, 74.0, 3.1);
    world.Place(9, 'S', 1, ENEMY, 9, 74.5, 3.0);
    world.sides.Find(1)->contacts.Insert(new Contact(*world.units.Find(9), 1));
    a.attachedID = 2;
    DetectionWorld::Link(a, 1, 0);   // reaches nothing
    EXPECT_EQ(a.UpdateDataLink(b, 5, 1, 1, 0), 0);
    ASSERT_NE(a.sideEntryID, 1);
    EXPECT_EQ(a.attachedID, 0);
    SideContacts* const split = world.sides.Find(a.sideEntryID);
    ASSERT_NE(split, nullptr);
    EXPECT_NE(split->GetContact(9), nullptr);
    EXPECT_NE(world.sides.Find(1)->GetContact(9), nullptr);
    EXPECT_EQ(b.sideEntryID, 1);
}

TEST(UpdateDataLink, LinkedRecordsJoinIntoTheLargerOne)
{
    DetectionWorld world;
    SensorUnit& a = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
    SensorUnit& b = world.Place(2, 'S', 1, PLAYER, 2, 74.0, 3.2);
    world.Place(3, 'S', 1, PLAYER, 2, 74.0, 3.3);
    world.Place(9, 'S', 1, ENEMY, 9, 74.5, 3.0);
    world.sides.Find(2)->contacts.Insert(new Contact(*world.units.Find(9), 1));
    world.MakeJoinable(a, b);
    EXPECT_EQ(a.UpdateDataLink(b, 5, 1, 1, 0), 1);
    EXPECT_EQ(a.sideEntryID, 2);
    EXPECT_EQ(a.attachedID, 2);
    EXPECT_NE(world.sides.Find(2)->GetContact(9), nullptr);
    const auto events = world.TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), std::make_pair(uint8_t{0x05}, uint16_t{1})), events.end());
    // The pair step makes no contact between the joined units.
    world.posted.clear();
    a.UpdatePairDetection(b);
    EXPECT_TRUE(world.posted.empty());
}

// Records of one unit each: the other's record comes into this unit's.
TEST(UpdateDataLink, AnEqualRecordTakesTheOtherAndItsUnitStaysWhereItIs)
{
    DetectionWorld world;
    SensorUnit& a = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
    SensorUnit& b = world.Place(2, 'S', 1, PLAYER, 2, 74.0, 3.2);
    world.MakeJoinable(a, b);
    EXPECT_EQ(a.UpdateDataLink(b, 5, 1, 1, 0), 1);
    EXPECT_EQ(a.sideEntryID, 1);
    EXPECT_EQ(a.attachedID, 1);
    const auto events = world.TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), std::make_pair(uint8_t{0x05}, uint16_t{2})), events.end());
    // The unit is still one of its record's own units, counted once.
    const SideContacts& mine = *world.sides.Find(1);
    EXPECT_NE(mine.ownUnits.Find(1), nullptr);
    EXPECT_EQ(mine.ownUnitCount, 1);
}

// The unit that kept its record in a join is attached to itself; the partner
// pass then runs its link step with itself as the other unit. With its one
// channel now full no link test passes, yet it keeps the joined record.
TEST(UpdateDataLink, AUnitAttachedToItselfKeepsItsRecord)
{
    DetectionWorld world;
    SensorUnit& a = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
    SensorUnit& b = world.Place(2, 'S', 1, PLAYER, 2, 74.0, 3.2);
    world.MakeJoinable(a, b);
    a.datalinks.First()->maxLinks = 1;
    ASSERT_EQ(a.UpdateDataLink(b, 5, 1, 1, 0), 1);
    ASSERT_EQ(a.attachedID, 1);
    world.TakeEvents();
    const auto countRecords = [&world]() {
        int count = 0;
        for (const SideContacts* r = world.sides.First(); r != nullptr; r = r->GetNext())
            ++count;
        return count;
    };
    const int records = countRecords();
    for (const uint8_t sight : {uint8_t{0}, uint8_t{1}}) {
        EXPECT_EQ(a.UpdateDataLink(a, 0, sight, sight, 0), 1);
        EXPECT_EQ(a.sideEntryID, 1);
        EXPECT_EQ(a.attachedID, 1);
        EXPECT_EQ(countRecords(), records);
        EXPECT_FALSE(a.datalinks.First()->HoldsLink(1));
    }
}

// The partner pass's look at the attached unit: a unit that joined another's
// record stays while the link holds and leaves for a copy once the unit it
// joined is beyond the channel's reach; the unit that kept its record, which
// is attached to itself, keeps it wherever the other unit has gone.
TEST(UpdateDataLink, ThePartnerLookSplitsAJoinerOnlyBeyondLinkReach)
{
    struct Row {
        double otherLon;   // the other unit after the join (joined at 3.2)
        bool joinerSplits;
    };
    const Row rows[] = {{3.2, false}, {8.0, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.otherLon);
        DetectionWorld world;
        SensorUnit& a = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
        SensorUnit& b = world.Place(2, 'S', 1, PLAYER, 2, 74.0, 3.2);
        world.Place(3, 'S', 1, PLAYER, 2, 74.0, 3.3);
        world.MakeJoinable(a, b);
        ASSERT_EQ(a.UpdateDataLink(b, 5, 1, 1, 0), 1);
        ASSERT_EQ(a.sideEntryID, 2);
        ASSERT_EQ(a.attachedID, 2);
        world.TakeEvents();
        b.SetPosition(samplemap::At(74.0, r.otherLon));
        a.DetectUnit(b);
        EXPECT_EQ(b.sideEntryID, 2);
        if (r.joinerSplits) {
            EXPECT_NE(a.sideEntryID, 2);
            EXPECT_NE(world.sides.Find(a.sideEntryID), nullptr);
            EXPECT_EQ(a.attachedID, 0);
            EXPECT_FALSE(a.datalinks.First()->HoldsLink(2));
            EXPECT_FALSE(b.datalinks.First()->HoldsLink(1));
        } else {
            EXPECT_EQ(a.sideEntryID, 2);
            EXPECT_EQ(a.attachedID, 2);
            EXPECT_TRUE(a.datalinks.First()->HoldsLink(2));
        }
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.otherLon);
        DetectionWorld world;
        SensorUnit& a = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
        SensorUnit& b = world.Place(2, 'S', 1, PLAYER, 2, 74.0, 3.2);
        world.MakeJoinable(a, b);
        ASSERT_EQ(a.UpdateDataLink(b, 5, 1, 1, 0), 1);
        ASSERT_EQ(a.attachedID, 1);
        b.SetPosition(samplemap::At(74.0, r.otherLon));
        a.DetectUnit(a);
        EXPECT_EQ(a.sideEntryID, 1);
        EXPECT_EQ(a.attachedID, 1);
        EXPECT_TRUE(a.datalinks.First()->HoldsLink(2));
    }
}

// The pair step works out the range for the link only where LinkReadsRange
// says the link may read it: wherever it says no, the link must come out the
// same for a range within the channels' 50 nm reach and one beyond it.
TEST(UpdateDataLink, ARangeTheLinkDoesNotReadChangesNothing)
{
    struct Row {
        const char* name;
        bool oneRecord;      // both units in record 1 (else b in record 2)
        uint16_t attachedTo; // a's partner in the data link
        bool withItself;     // the other unit is a itself
        bool aHasChannel;
        uint8_t aChannel;    // 0 open, 1 full, 2 needing the data-link flag a lacks
        char bLetter;
        int16_t bAltitude;
        bool reads;
    };
    const Row rows[] = {
        {"two records", false, 0, false, true, 0, 'S', 0, true},
        {"two records, the other submerged", false, 0, false, true, 0, 'S', -30, false},
        {"two records, a submerged weapon", false, 0, false, true, 0, 'W', -30, true},
        {"two records, no channel of a", false, 0, false, false, 0, 'S', 0, false},
        {"two records, a's channel full", false, 0, false, true, 1, 'S', 0, false},
        {"two records, a may not use its channel", false, 0, false, true, 2, 'S', 0, false},
        {"one record, not attached", true, 0, false, true, 0, 'S', 0, false},
        {"one record, attached to the other", true, 2, false, true, 0, 'S', 0, true},
        {"one record, attached to the other, no channel", true, 2, false, false, 0, 'S', 0, false},
        {"attached to itself, with itself", true, 1, true, true, 0, 'S', 0, false},
    };
    struct Outcome {
        int32_t answer;
        uint16_t record;
        uint16_t attached;
        bool holds;
        bool operator==(const Outcome&) const = default;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto run = [&r](int32_t range, bool& reads) {
            DetectionWorld world;
            SensorUnit& a = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
            SensorUnit& b = world.Place(2, r.bLetter, 1, PLAYER, r.oneRecord ? 1 : 2, 74.0, 3.2);
            b.At(r.bAltitude);
            for (Unit* unit : {static_cast<Unit*>(&a), static_cast<Unit*>(&b)}) {
                unit->SetFlags(UnitFlag::LINKS_RECORDS);
                if (unit != &a || r.aHasChannel)
                    DetectionWorld::Link(*unit, 1, 50);
            }
            if (r.aChannel == 1)
                a.datalinks.First()->SetState(DatalinkRecord::STATE_FULL);
            if (r.aChannel == 2) {
                a.datalinks.First()->channelFlags = DatalinkRecord::FLAG_NEEDS_LINK_FLAG;
                a.DisableDataLink();
            }
            a.attachedID = r.attachedTo;
            world.TakeEvents();
            Unit& other = r.withItself ? static_cast<Unit&>(a) : b;
            reads = UnitDetection::LinkReadsRange(a, other);
            const int32_t answer = a.UpdateDataLink(other, range, 1, 1, 0);
            const DatalinkRecord* const channel = a.datalinks.First();
            return Outcome{answer, a.sideEntryID, a.attachedID, channel != nullptr && channel->HoldsLink(2)};
        };
        bool readsNear = false;
        bool readsFar = false;
        const Outcome near = run(5, readsNear);
        const Outcome far = run(500, readsFar);
        EXPECT_EQ(readsNear, r.reads);
        EXPECT_EQ(readsFar, r.reads);
        if (!r.reads) {
            EXPECT_TRUE(near == far);
        }
    }
}

TEST(LeaveDataLink, EveryLinkIsDroppedAndEachLinkedUnitGetsARecord)
{
    DetectionWorld world;
    SensorUnit& a = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
    SensorUnit& b = world.Place(2, 'S', 1, PLAYER, 1, 74.0, 3.1);
    SensorUnit& buoy = world.Place(3, 'W', 0, PLAYER, 1, 74.0, 3.2);
    buoy.weaponKind = 256;
    buoy.attachedID = 1;
    world.Place(9, 'S', 1, ENEMY, 9, 74.5, 3.0);
    world.sides.Find(1)->contacts.Insert(new Contact(*world.units.Find(9), 1));
    DatalinkRecord& links = DetectionWorld::Link(a, 1, 50);
    DetectionWorld::Link(b, 1, 50).AddLink(1);
    DetectionWorld::Link(buoy, 1, 50).AddLink(1);
    links.AddLink(2);
    links.AddLink(3);
    links.AddLink(77);   // a unit that is gone
    world.TakeEvents();
    a.LeaveDataLink();
    EXPECT_EQ(links.links.First(), nullptr);
    EXPECT_FALSE(b.datalinks.First()->HoldsLink(1));
    EXPECT_FALSE(buoy.datalinks.First()->HoldsLink(1));
    // The linked ship moves into a copy of the record; the sonobuoy leaves.
    ASSERT_NE(b.sideEntryID, 1);
    EXPECT_NE(world.sides.Find(b.sideEntryID)->GetContact(9), nullptr);
    EXPECT_EQ(buoy.sideEntryID, 0);
    EXPECT_EQ(buoy.attachedID, 0);
    EXPECT_EQ(a.sideEntryID, 1);   // not attached: it keeps its record
    const auto events = world.TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), std::make_pair(uint8_t{0x51}, PLAYER)), events.end());
}

TEST(LeaveDataLink, ALinkedBuoyLeavesOnlyItsRecordAndKeepsItsLineLauncherAndTarget)
{
    DetectionWorld world;
    SensorUnit& a = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
    auto* buoy = new Weapon;
    buoy->SetKey(3);
    buoy->weaponKind = WeaponKind::SONOBUOY;
    buoy->SetSideID(PLAYER);
    buoy->SetPosition(samplemap::At(74.0, 3.2));
    world.units.Insert(buoy);
    buoy->SetSide(*world.sides.Find(1), 1);
    buoy->launcherID = 1;
    buoy->guideID = 40;
    buoy->targetID = 9;
    DetectionWorld::Link(a, 1, 50).AddLink(3);
    DetectionWorld::Link(*buoy, 1, 50).AddLink(1);
    a.LeaveDataLink();
    EXPECT_EQ(buoy->sideEntryID, 0);
    EXPECT_EQ(buoy->attachedID, 0);
    EXPECT_EQ(buoy->launcherID, 1);
    EXPECT_EQ(buoy->guideID, 40);
    EXPECT_EQ(buoy->targetID, 9);
    buoy->targetID = 0;
}

TEST(LeaveDataLink, TheUnitAttachedToKeepsItsRecordAndTheUnitMoves)
{
    DetectionWorld world;
    SensorUnit& a = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
    SensorUnit& host = world.Place(2, 'S', 1, PLAYER, 1, 74.0, 3.1);
    a.attachedID = 2;
    DetectionWorld::Link(a, 1, 50).AddLink(2);
    DetectionWorld::Link(host, 1, 50).AddLink(1);
    a.LeaveDataLink();
    EXPECT_FALSE(host.datalinks.First()->HoldsLink(1));
    EXPECT_EQ(host.sideEntryID, 1);
    EXPECT_NE(a.sideEntryID, 1);
    EXPECT_NE(world.sides.Find(a.sideEntryID), nullptr);
    EXPECT_EQ(a.attachedID, 0);
}

TEST(LeaveDataLink, AUnitWithoutLinksOrAttachmentChangesNothing)
{
    DetectionWorld world;
    SensorUnit& a = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
    const size_t records = world.sides.First() != nullptr ? 1 : 0;
    a.LeaveDataLink();
    EXPECT_EQ(a.sideEntryID, 1);
    EXPECT_EQ(world.sides.First()->GetNext() == nullptr, records == 1);
}

TEST(NoteHostileAct, MarksAFreshContactOfTheAttacker)
{
    struct Row {
        uint32_t age;
        bool area;
        uint32_t mask;
        uint32_t sensorBits;
        bool marked;
    };
    const Row rows[] = {
        {30, false, 1, 0, true},
        {31, false, 1, 0, false},
        {0, true, 1, 0x10, false},   // a surface contact with an area
        {0, true, 2, 0x10, true},    // a submerged one heard by a passive sonar
        {0, true, 2, 0x02, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.age << " " << r.area << " " << r.mask);
        DetectionWorld world;
        SensorUnit& own = world.Place(1, 'S', 1, PLAYER, 1, 74.0, 3.0);
        SensorUnit& attacker = world.Place(9, 'S', r.mask, ENEMY, 9, 74.5, 3.0);
        world.SetTime(500);
        auto* contact = new Contact(attacker, 1);
        contact->sideId = ENEMY;
        contact->targetMask = r.mask;
        contact->sensorBitsLatest = r.sensorBits;
        if (r.area)
            contact->SetArea(contacttest::SquareArea(attacker.GetPosition(), 5));
        world.sides.Find(1)->contacts.Insert(contact);
        world.SetTime(500 + r.age);
        own.NoteHostileAct(9);
        EXPECT_EQ(contact->hostileAct, r.marked ? 1 : 0);
        EXPECT_EQ((contact->changeBits & 0x20) != 0, r.marked);
        EXPECT_EQ(world.relations.size(), r.marked ? 1u : 0u);
        if (r.marked) {
            EXPECT_EQ(world.relations[0].side, PLAYER);
            EXPECT_EQ(world.relations[0].toward, ENEMY);
            EXPECT_EQ(world.relations[0].relation, 1);
        }
    }
}

// Line of sight over the sample map's island, and between units on one spot
// of land.
class SightOnSampleMap : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        map = samplemap::LoadSampleMap(error, &detectionscene::SceneCell);
        ASSERT_TRUE(map) << error;
        previous = gMap;
        gMap = map.get();
    }
    void TearDown() override { gMap = previous; }

    std::unique_ptr<Map> map;
    Map* previous = nullptr;
};

TEST_F(SightOnSampleMap, TheIslandHidesShipsButNotAnAircraftAboveIt)
{
    DetectionWorld world;
    SensorUnit& west = world.Place(1, 'S', 1, PLAYER, 1, 74.9, -2.0);
    SensorUnit& east = world.Place(2, 'S', 1, ENEMY, 2, 74.9, 2.5);
    const int16_t peak = gMap->Get_Highest_Point_Between(west.GetPosition(), east.GetPosition()).value;
    ASSERT_GT(peak, 0);
    EXPECT_EQ(west.LineOfSightTo(east), 0);
    EXPECT_EQ(west.HasTerrainLineOfSight(east), 0);
    // An illuminator's own test of its target is the same terrain test.
    EXPECT_FALSE(west.Unit::CanSeeTarget(east));
    west.At(static_cast<int16_t>(peak * 40));
    EXPECT_EQ(west.HasTerrainLineOfSight(east), 1);
    EXPECT_EQ(east.HasTerrainLineOfSight(west), 1);
    EXPECT_TRUE(west.Unit::CanSeeTarget(east));
    EXPECT_TRUE(east.Unit::CanSeeTarget(west));
    // Open sea on one side of the island: clear.
    SensorUnit& south = world.Place(3, 'S', 1, ENEMY, 2, 74.0, -2.0);
    west.At(0);
    EXPECT_EQ(west.LineOfSightTo(south), 1);
    EXPECT_EQ(west.HasTerrainLineOfSight(south), 1);
}

// A probe whose search needs the sight (its first gate, as the sonar's).
class SightedProbe : public ProbeSensor {
public:
    SightedProbe() { SetSearchGates(ALL_STATES, NEEDS_FLAG_A); }
};

// The pair step hands both units' sensors the sight the map gives between
// them, and the horizons' flag: the island hides the ships to the east, the
// open sea to the south does not. A sensor that needs the sight is asked
// only where there is sight.
TEST_F(SightOnSampleMap, ThePairStepHandsBothUnitsSensorsTheSightBetweenThem)
{
    struct Row {
        double lat, lon;
        bool sight;
    };
    const Row rows[] = {{74.9, 2.5, false}, {74.0, -2.0, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.lat << ", " << r.lon);
        DetectionWorld world;
        SensorUnit& west = world.Place(1, 'S', 1, PLAYER, 1, 74.9, -2.0);
        SensorUnit& other = world.Place(2, 'S', 1, ENEMY, 2, r.lat, r.lon);
        ProbeSensor& fromWest = DetectionWorld::Probe(west);
        ProbeSensor& fromOther = DetectionWorld::Probe(other);
        auto* sighted = new SightedProbe;
        sighted->SetKey(2);
        sighted->SetOwner(&west);
        west.sensors.Insert(sighted);
        for (SensorUnit* unit : {&west, &other}) {
            unit->searchReach1 = 500;
            unit->SetHorizon(200);
        }
        west.UpdatePairDetection(other);
        for (const ProbeSensor* probe : {&fromWest, &fromOther}) {
            EXPECT_EQ(probe->calls, 1);
            EXPECT_EQ(probe->lastSight, r.sight);
            EXPECT_TRUE(probe->lastWithin);
        }
        EXPECT_EQ(sighted->calls, r.sight ? 1 : 0);
        // Beyond the horizons: no sight, and the flag clear.
        for (SensorUnit* unit : {&west, &other})
            unit->SetHorizon(1);
        west.UpdatePairDetection(other);
        EXPECT_EQ(fromWest.calls, 2);
        EXPECT_FALSE(fromWest.lastSight);
        EXPECT_FALSE(fromWest.lastWithin);
        EXPECT_EQ(sighted->calls, r.sight ? 1 : 0);
    }
}

// Beyond each other's horizon only a submerged unit with no airborne one
// has a sight, the terrain's; every other pair has none, told by the
// altitudes alone. Within it the map's line of sight gives the sight, and
// the terrain's test follows it for a submerged unit (a clear line) or an
// airborne one (a blocked line): a submerged unit and an aircraft high above
// the island see each other across it, one just above the surface does not.
// A sensor that needs the sight is asked only where there is sight, and one
// that does not is handed it.
TEST_F(SightOnSampleMap, TheSightFollowsTheHorizonsTheAltitudesAndTheTerrain)
{
    const int16_t peak =
        gMap->Get_Highest_Point_Between(samplemap::At(74.9, -2.0), samplemap::At(74.9, 2.5)).value;
    ASSERT_GT(peak, 0);
    const auto high = static_cast<int16_t>(peak * 40);
    constexpr uint16_t BEYOND = 1;   // the horizons
    constexpr uint16_t WITHIN = 200;
    struct Row {
        uint16_t horizon;
        double lat, lon;
        int16_t altitudeWest, altitudeOther;
        bool sight;
    };
    const Row rows[] = {
        {BEYOND, 74.0, -2.0, 0, 0, false},       // both on the surface
        {BEYOND, 74.0, -2.0, -10, 0, true},      // open sea to the south
        {BEYOND, 74.0, -2.0, -10, -20, true},
        {BEYOND, 74.0, -2.0, 0, -20, true},
        {BEYOND, 74.0, -2.0, -10, 100, false},   // an aircraft above the other
        {BEYOND, 74.0, -2.0, 100, -20, false},
        {BEYOND, 74.9, 2.5, -10, 0, false},      // the island between
        {WITHIN, 74.0, -2.0, 0, 0, true},        // open sea to the south
        {WITHIN, 74.9, 2.5, 0, 0, false},        // the island between
        {WITHIN, 74.0, -2.0, -10, 0, true},
        {WITHIN, 74.9, 2.5, -10, 0, false},
        {WITHIN, 74.0, -2.0, -10, high, true},
        {WITHIN, 74.9, 2.5, -10, high, true},    // over the island, the terrain's answer
        {WITHIN, 74.9, 2.5, -10, 5, false},
        {WITHIN, 74.9, 2.5, 0, high, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "horizons " << r.horizon << ", " << r.lat << ", " << r.lon << " at "
                                        << r.altitudeWest << ", " << r.altitudeOther);
        DetectionWorld world;
        SensorUnit& west = world.Place(1, 'S', 1, PLAYER, 1, 74.9, -2.0);
        SensorUnit& other = world.Place(2, 'S', 1, ENEMY, 2, r.lat, r.lon);
        west.At(r.altitudeWest);
        other.At(r.altitudeOther);
        ProbeSensor& told = DetectionWorld::Probe(west);
        auto* sighted = new SightedProbe;
        sighted->SetKey(2);
        sighted->SetOwner(&west);
        west.sensors.Insert(sighted);
        for (SensorUnit* unit : {&west, &other}) {
            unit->searchReach1 = unit->searchReach6 = unit->searchReach8 = 500;
            unit->SetHorizon(r.horizon);
        }
        west.UpdatePairDetection(other);
        EXPECT_EQ(told.calls, 1);
        EXPECT_EQ(told.lastSight, r.sight);
        EXPECT_EQ(told.lastWithin, r.horizon == WITHIN);
        EXPECT_EQ(sighted->calls, r.sight ? 1 : 0);
    }
}

TEST_F(SightOnSampleMap, UnitsOnOneSpotOfLandSeeEachOther)
{
    DetectionWorld world;
    // The first spot of the island the grid gives a height.
    LatLonPoint spot;
    int16_t ground = 0;
    for (double lat = 74.6; lat <= 75.2 && ground <= 0; lat += 0.1) {
        for (double lon = -0.6; lon <= 1.2 && ground <= 0; lon += 0.1) {
            spot = samplemap::At(lat, lon);
            ground = gMap->Get_Altitude(spot);
        }
    }
    ASSERT_GT(ground, 0);
    SensorUnit& launcher = world.Place(1, 'F', 0x40, PLAYER, 1, 0, 0);
    SensorUnit& missile = world.Place(2, 'W', 8, PLAYER, 1, 0, 0);
    launcher.SetPosition(spot);
    missile.SetPosition(spot);
    launcher.At(0);
    missile.At(static_cast<int16_t>(ground + 10));
    // Used to divide by the zero distance between the two.
    EXPECT_EQ(launcher.HasTerrainLineOfSight(missile), 1);
    EXPECT_EQ(missile.HasTerrainLineOfSight(launcher), 1);
}

// The contacts posted and the jamming entries left by two passes over a
// scene, at 60 and 75 s, with the cheap range bounds on or off: the pair
// pass, or each unit's own look.
struct TwoPasses {
    std::vector<detectionscene::Posted> contacts;
    std::vector<detectionscene::Jamming> jamming;
};

TwoPasses RunTwoPasses(detectionscene::Scene& scene, bool bounds, bool look = false)
{
    const bool previous = SetPairReachShortcut(bounds);
    for (const int32_t seconds : {60, 75}) {
        scene.arena.SetGameTime(GameTime(seconds));
        if (look)
            scene.LookPass();
        else
            scene.Pass();
    }
    SetPairReachShortcut(previous);
    return {scene.posted, scene.JammingEntries()};
}

// The passes with the bounds gave what the exact passes gave, contact by
// contact and entry by entry.
void ExpectSamePasses(const TwoPasses& bounded, const TwoPasses& exact)
{
    for (size_t i = 0; i < std::min(bounded.contacts.size(), exact.contacts.size()); ++i) {
        ASSERT_EQ(bounded.contacts[i], exact.contacts[i]) << "contact " << i;
    }
    ASSERT_EQ(bounded.contacts.size(), exact.contacts.size());
    ASSERT_EQ(bounded.jamming.size(), exact.jamming.size());
    for (size_t i = 0; i < bounded.jamming.size(); ++i) {
        ASSERT_EQ(bounded.jamming[i], exact.jamming[i]) << "jamming entry " << i;
    }
}

TEST(UpdatePairDetection, TheRangeBoundGivesTheSameContactsAndJammingAsTheExactPass)
{
    TwoPasses passes[2];
    for (int exact = 0; exact < 2; ++exact) {
        // Fewer units under the sanitizers: the pairs grow as their square.
        detectionscene::Scene scene(UNDER_SANITIZERS ? 300 : 500, 2024);
        ASSERT_TRUE(scene.ok);
        passes[exact] = RunTwoPasses(scene, exact == 0);
    }
    EXPECT_GT(passes[0].contacts.size(), 100u);
    EXPECT_GT(passes[0].jamming.size(), 100u);
    ExpectSamePasses(passes[0], passes[1]);
}

// The link step's range bounds: friendly pairs within, beyond and about a
// link reach, in one record and in two, give what the exact ranges give.
TEST(UpdatePairDetection, TheLinkRangeBoundsGiveTheSameContactsAndJammingAsTheExactPass)
{
    TwoPasses passes[2];
    for (int exact = 0; exact < 2; ++exact) {
        detectionscene::Scene scene(UNDER_SANITIZERS ? 300 : 500, 2024);
        ASSERT_TRUE(scene.ok);
        scene.AddLinks();
        passes[exact] = RunTwoPasses(scene, exact == 0);
    }
    size_t unlinked = 0;
    {
        detectionscene::Scene scene(UNDER_SANITIZERS ? 300 : 500, 2024);
        ASSERT_TRUE(scene.ok);
        unlinked = RunTwoPasses(scene, false).contacts.size();
    }
    // The links took pairs off the sensors.
    EXPECT_GT(passes[0].contacts.size(), 100u);
    EXPECT_LT(passes[0].contacts.size(), unlinked);
    ExpectSamePasses(passes[0], passes[1]);
}

// The scene's data links, half the linking units with a record in use that
// needs the flag, and every other unit with a link mark, which is stale
// where the records do not call for it, so that the marks tell.
void AddLinksInUseAndStaleMarks(detectionscene::Scene& scene)
{
    scene.AddLinks();
    for (Unit* u = scene.units.First(); u != nullptr; u = u->GetNext()) {
        if (DatalinkRecord* link = u->datalinks.First(); link != nullptr && u->GetID() % 2 == 0)
            link->channelFlags |= DatalinkRecord::FLAG_NEEDS_LINK_FLAG | DatalinkRecord::FLAG_IN_USE;
        if (u->GetID() % 4 < 2)
            u->SetFlags(UnitFlag::LINK_ACTIVE);
    }
}

// A pair of one record whose step only marks the earlier unit's link
// activity is stepped by StepLinkedPairOfOneRecord, which declines every
// other pair (two records, beyond the bound of the link reach, a jammer's
// pair, the holder of the other's jamming entry): passes that try it first give the contacts,
// jamming entries and link marks of whole pair steps. Half the linking
// units have a record in use that needs the flag, and every other one
// starts with a mark that is stale, so that the marks tell.
TEST(UpdatePairDetection, PairsOfOneRecordThatOnlyMarkTheLinkGiveTheWholeStepsPasses)
{
    struct Outcome {
        TwoPasses passes;
        std::vector<bool> marks;
        int64_t taken = 0;
    };
    Outcome outcomes[2];
    for (int shortcut = 0; shortcut < 2; ++shortcut) {
        detectionscene::Scene scene(UNDER_SANITIZERS ? 200 : 500, 2024);
        ASSERT_TRUE(scene.ok);
        AddLinksInUseAndStaleMarks(scene);
        Outcome& outcome = outcomes[shortcut];
        for (const int32_t seconds : {60, 75}) {
            scene.arena.SetGameTime(GameTime(seconds));
            for (Unit* a = scene.units.First(); a != nullptr; a = a->GetNext()) {
                for (Unit* b = a->GetNext(); b != nullptr; b = b->GetNext()) {
                    if (shortcut != 0 && UnitDetection::StepLinkedPairOfOneRecord(*a, *b))
                        ++outcome.taken;
                    else
                        a->UpdatePairDetection(*b);
                }
            }
        }
        outcome.passes = {scene.posted, scene.JammingEntries()};
        for (const Unit* u = scene.units.First(); u != nullptr; u = u->GetNext())
            outcome.marks.push_back(u->TestFlags(UnitFlag::LINK_ACTIVE));
    }
    // Fewer units under the sanitizers take fewer such pairs.
    EXPECT_GT(outcomes[1].taken, UNDER_SANITIZERS ? 10 : 100);
    EXPECT_GT(outcomes[1].passes.contacts.size(), 100u);
    ExpectSamePasses(outcomes[1].passes, outcomes[0].passes);
    EXPECT_EQ(outcomes[1].marks, outcomes[0].marks);
}

// The one-thread pair pass passes over the pairs of one record whose step
// would only mark a link activity that stands marked (OnlyMarksCurrentLink
// of the OwnRecordLink table it takes, again after any change PairInputs
// notes): passes that do so give the contacts, jamming entries, records and
// marks of passes that step every pair (StepLinkedPairOfOneRecord first).
// Jammers, units keeping jamming entries, partners attached across a record,
// stale marks, two records of a side and link reaches short of many pairs
// leave pairs the table must hand to the step; the attached partners split
// records off in the first pass, which the table must be taken again for.
TEST(UpdatePairDetection, PairsPassedOverAsOnlyMarkingAStandingLinkGiveTheSteppedPasses)
{
    struct Outcome {
        TwoPasses passes;
        std::vector<bool> marks;
        std::vector<uint16_t> records;
        int64_t passedOver = 0;
        int64_t takings = 0;
    };
    Outcome outcomes[2];
    for (int table = 0; table < 2; ++table) {
        detectionscene::Scene scene(UNDER_SANITIZERS ? 300 : 500, 2024);
        ASSERT_TRUE(scene.ok);
        AddLinksInUseAndStaleMarks(scene);
        for (Unit* u = scene.units.First(); u != nullptr; u = u->GetNext()) {
            const uint16_t id = u->GetID();
            if (id % 4 != 0)
                u->ClearFlags(UnitFlag::KEEPS_JAMMING);
            if (id % 9 == 0)
                u->attachedID = static_cast<uint16_t>(id + 6);   // a later unit of its side, linking
        }
        Outcome& outcome = outcomes[table];
        std::vector<UnitDetection::OwnRecordLink> links(0x10000);
        for (const int32_t seconds : {60, 75}) {
            scene.arena.SetGameTime(GameTime(seconds));
            bool taken = false;
            uint64_t takenAt = 0;
            for (Unit* a = scene.units.First(); a != nullptr; a = a->GetNext()) {
                for (Unit* b = a->GetNext(); b != nullptr; b = b->GetNext()) {
                    if (table != 0) {
                        if (!taken || PairInputs::UnitChanges() != takenAt) {
                            for (const Unit* u = scene.units.First(); u != nullptr; u = u->GetNext())
                                links[u->GetID()] = UnitDetection::OwnRecordLinkOf(*u);
                            taken = true;
                            takenAt = PairInputs::UnitChanges();
                            ++outcome.takings;
                        }
                        if (UnitDetection::OnlyMarksCurrentLink(links[a->GetID()], links[b->GetID()])) {
                            ++outcome.passedOver;
                            continue;
                        }
                    }
                    if (!UnitDetection::StepLinkedPairOfOneRecord(*a, *b))
                        a->UpdatePairDetection(*b);
                }
            }
        }
        outcome.passes = {scene.posted, scene.JammingEntries()};
        for (const Unit* u = scene.units.First(); u != nullptr; u = u->GetNext()) {
            outcome.marks.push_back(u->TestFlags(UnitFlag::LINK_ACTIVE));
            outcome.records.push_back(u->sideEntryID);
        }
    }
    // Fewer units under the sanitizers pass over fewer pairs; the records
    // split off in the first pass took the table again.
    EXPECT_GT(outcomes[1].passedOver, UNDER_SANITIZERS ? 10 : 50);
    EXPECT_GT(outcomes[1].takings, 2);
    EXPECT_GT(outcomes[0].passes.contacts.size(), 100u);
    ExpectSamePasses(outcomes[1].passes, outcomes[0].passes);
    EXPECT_EQ(outcomes[1].marks, outcomes[0].marks);
    EXPECT_EQ(outcomes[1].records, outcomes[0].records);
}

// A unit's own look (DetectUnit) works out the range only when its
// jamming, link or sensors read it: with and without links, the cheap
// bounds give what the exact ranges give.
TEST(DetectUnit, TheRangeBoundsGiveTheSameContactsAndJammingAsTheExactLook)
{
    for (const bool links : {false, true}) {
        TwoPasses passes[2];
        for (int exact = 0; exact < 2; ++exact) {
            detectionscene::Scene scene(UNDER_SANITIZERS ? 200 : 400, 2025);
            ASSERT_TRUE(scene.ok);
            if (links)
                scene.AddLinks();
            passes[exact] = RunTwoPasses(scene, exact == 0, true);
        }
        SCOPED_TRACE(links ? "with links" : "without links");
        EXPECT_GT(passes[0].contacts.size(), 100u);
        EXPECT_GT(passes[0].jamming.size(), 10u);
        ExpectSamePasses(passes[0], passes[1]);
    }
}

// ---- the pair geometry worked out ahead ----

// The scene's units as a pass hands them to the pair geometry: each senses
// and is seen, of a key of its own, a partner of every other.
std::vector<PairGeometry::PassUnit> PassUnitsOf(const UnitList& units)
{
    std::vector<PairGeometry::PassUnit> pass;
    for (const Unit* u = units.First(); u != nullptr; u = u->GetNext())
        pass.push_back({u, u->GetID(),
                        PairGeometry::SENSES | PairGeometry::SEEN | PairGeometry::BIT_2 | PairGeometry::BIT_4
                            | PairGeometry::PAIRS_WITH_4,
                        0x07, u->GetID()});
    return pass;
}

// The threads of the pair geometry for a test's life.
class GeometryThreads {
public:
    explicit GeometryThreads(unsigned threads) { PairGeometry::SetThreadCount(threads); }
    ~GeometryThreads() { PairGeometry::SetThreadCount(1); }
};

// Two passes as RunTwoPasses makes them (with the bounds), each with the
// pair geometry worked out ahead on `threads` threads.
TwoPasses RunTwoPassesAhead(detectionscene::Scene& scene, unsigned threads)
{
    const GeometryThreads using_(threads);
    for (const int32_t seconds : {60, 75}) {
        scene.arena.SetGameTime(GameTime(seconds));
        PairGeometry::Prepare(PassUnitsOf(scene.units));
        scene.Pass();
        PairGeometry::Close();
    }
    return {scene.posted, scene.JammingEntries()};
}

// With and without links, on one thread (nothing worked out ahead) and on
// several, the passes give the same contacts and jamming entries.
TEST(PairGeometry, PassesWithTheGeometryWorkedOutAheadGiveTheSameContactsAndJamming)
{
    for (const bool links : {false, true}) {
        SCOPED_TRACE(links ? "with links" : "without links");
        TwoPasses passes[2];
        const unsigned threads[2] = {1, 3};
        for (int run = 0; run < 2; ++run) {
            detectionscene::Scene scene(UNDER_SANITIZERS ? 200 : 500, 2024);
            ASSERT_TRUE(scene.ok);
            if (links)
                scene.AddLinks();
            passes[run] = RunTwoPassesAhead(scene, threads[run]);
        }
        EXPECT_GT(passes[0].contacts.size(), 50u);
        ExpectSamePasses(passes[1], passes[0]);
    }
}

// The first rows of a pass go by blocks on every thread, and the pass's own
// thread works out again a block or a row another thread still holds past
// its patience (a block: the first done is taken; a row: its own copy is
// read): with no patience at all blocks and rows are worked out twice (as
// often as the workers hold one when it looks), and the passes give the
// same contacts and jamming entries as one thread working out nothing
// ahead. While a worker holds the row it waits for, the pass's own thread
// works out later rows no worker began: those passes are the same too.
TEST(PairGeometry, RowsAndBlocksWorkedOutTwiceGiveTheSamePasses)
{
    TwoPasses passes[2];
    size_t twice = 0;
    size_t ahead = 0;
    for (int run = 0; run < 2; ++run) {
        detectionscene::Scene scene(UNDER_SANITIZERS ? 200 : 500, 2024);
        ASSERT_TRUE(scene.ok);
        scene.AddLinks();
        const GeometryThreads using_(run == 0 ? 1 : 3);
        PairGeometry::SetPatience(0);
        for (int32_t seconds = 60; seconds < 60 + 15 * 12; seconds += 15) {
            scene.arena.SetGameTime(GameTime(seconds));
            PairGeometry::Prepare(PassUnitsOf(scene.units));
            scene.Pass();
            PairGeometry::Close();
        }
        twice = PairGeometry::WorkedOutTwice();
        ahead = PairGeometry::WorkedOutAhead();
        PairGeometry::SetPatience(-1);
        passes[run] = {scene.posted, scene.JammingEntries()};
    }
    // Whether a block is worked out twice depends on the workers getting a
    // core while the pass's own thread looks: on a loaded machine they may
    // not, and the passes must then be the same all the same.
    if (twice == 0)
        std::printf("note: no block or row was worked out twice in this run (the workers ran late)\n");
    if (ahead == 0)
        std::printf("note: the pass's own thread took no row ahead from the workers in this run\n");
    EXPECT_GT(passes[0].contacts.size(), 50u);
    ExpectSamePasses(passes[1], passes[0]);
}

// Each worked-out pair holds what the pair step would work out: the vector
// from the later unit to the earlier, the terrain's and the map's sight
// (with a facility among the units), and where a sonar may listen the sea
// bed between them each way; a unit that moved, or stands at another
// altitude, is worked out again by the step itself.
TEST(PairGeometry, AWorkedOutPairHoldsTheStepsOwnAnswersUntilAUnitMoves)
{
    detectionscene::Scene scene(UNDER_SANITIZERS ? 150 : 300, 2024);
    ASSERT_TRUE(scene.ok);
    auto* base = new detectionscene::SceneUnit('F', 0x40);
    base->SetKey(999);
    base->SetSideID(1);
    base->SetPosition(samplemap::At(74.9, 0.5));   // on the island
    base->SetAltitude(5);
    base->SetHorizon(20);
    scene.units.Insert(base);
    const GeometryThreads using_(4);
    PairGeometry::Prepare(PassUnitsOf(scene.units));
    size_t found = 0;
    size_t terrain = 0;
    size_t map = 0;
    size_t facility = 0;
    size_t bottoms = 0;
    for (Unit* a = scene.units.First(); a != nullptr; a = a->GetNext()) {
        for (Unit* b = a->GetNext(); b != nullptr; b = b->GetNext()) {
            const PairGeometry::Entry* entry = PairGeometry::Find(*a, *b);
            if (entry == nullptr)
                continue;
            ++found;
            ASSERT_EQ(entry->fromB, NavMath::Get_Vector(b->GetPosition(), a->GetPosition()));
            if ((entry->bits & PairGeometry::TERRAIN) != 0) {
                ++terrain;
                ASSERT_EQ(entry->altitudeA, a->GetAltitude());
                ASSERT_EQ(entry->altitudeB, b->GetAltitude());
                ASSERT_EQ((entry->bits & PairGeometry::TERRAIN_CLEAR) != 0, a->HasTerrainLineOfSight(*b) != 0);
                ASSERT_EQ(entry->peak.value, gMap->Get_Highest_Point_Between(a->GetPosition(), b->GetPosition()).value);
            }
            if ((entry->bits & PairGeometry::MAP) != 0) {
                ++map;
                const bool withFacility = a->GetTypeLetter() == 'F' || b->GetTypeLetter() == 'F';
                facility += withFacility ? 1 : 0;
                ASSERT_EQ((entry->bits & PairGeometry::FACILITY) != 0, withFacility);
                const uint8_t sight = withFacility ? a->LineOfSightToFacility(*b) : a->LineOfSightTo(*b);
                ASSERT_EQ((entry->bits & PairGeometry::MAP_CLEAR) != 0, sight != 0);
            }
            // The sea bed each way, as the sonar asks it: from the listener
            // to the unit heard.
            for (const auto& [from, to, bit] : {std::tuple{a, b, PairGeometry::BOTTOM_A},
                                                std::tuple{b, a, PairGeometry::BOTTOM_B}}) {
                int16_t bottom = 0;
                ASSERT_EQ(PairGeometry::KnownBottom(*from, *to, bottom), (entry->sonars & bit) != 0);
                if ((entry->sonars & bit) == 0)
                    continue;
                ++bottoms;
                ASSERT_EQ(bottom, gMap->Get_Highest_Point_Between(from->GetPosition(), to->GetPosition()).value);
            }
        }
    }
    EXPECT_GT(bottoms, 10u);
    EXPECT_GT(found, 100u);
    EXPECT_GT(terrain, 10u);
    EXPECT_GT(map, 10u);
    EXPECT_GT(facility, 0u);

    // Moved: nothing is handed out for its pairs; the others stay.
    Unit* const first = scene.units.First();
    Unit* const second = first->GetNext();
    Unit* partner = nullptr;
    for (Unit* b = second; b != nullptr && partner == nullptr; b = b->GetNext()) {
        if (PairGeometry::Find(*first, *b) != nullptr)
            partner = b;
    }
    ASSERT_NE(partner, nullptr);
    const LatLonPoint was = partner->GetPosition();
    partner->SetPosition(LatLonPoint(was.lat + 1, was.lon));
    EXPECT_EQ(PairGeometry::Find(*first, *partner), nullptr);
    int16_t bottom = 0;
    EXPECT_FALSE(PairGeometry::KnownBottom(*first, *partner, bottom));
    EXPECT_FALSE(PairGeometry::KnownBottom(*partner, *first, bottom));
    partner->SetPosition(was);
    EXPECT_NE(PairGeometry::Find(*first, *partner), nullptr);
    // Asked the wrong way round, or after the pass: nothing.
    EXPECT_EQ(PairGeometry::Find(*partner, *first), nullptr);
    PairGeometry::Close();
    EXPECT_EQ(PairGeometry::Find(*first, *partner), nullptr);
}

// A row walks its partners a word of places at a time, from masks of the
// pass's keys and pair bits: over drawn keys (units of one key are never
// paired), pair bits and partners, each row visits exactly the later units
// of another key sharing a pair bit with its own, but those whose verdict
// lets the pass over them; the geometry and the verdicts are worked out
// only of the later units seen with pair bit 2, or with pair bit 4 where the
// row's unit pairs with it, of another key; and each verdict handed out
// holds. The first rows, worked out a block at a time, are worked out again
// by the pass's own thread.
TEST(PairGeometry, ARowVisitsThePartnersItsKeysAndPairBitsGive)
{
    detectionscene::Scene scene(UNDER_SANITIZERS ? 150 : 300, 2024);
    ASSERT_TRUE(scene.ok);
    std::mt19937 draw(5);
    std::vector<PairGeometry::PassUnit> pass;
    uint16_t key = 0;
    for (const Unit* u = scene.units.First(); u != nullptr; u = u->GetNext()) {
        if (draw() % 3 != 0)
            ++key;   // runs of one key, some of several units
        uint8_t bits = 0;
        for (const uint8_t bit : {PairGeometry::SENSES, PairGeometry::PAIRS_WITH_4, PairGeometry::SEEN,
                                  PairGeometry::BIT_2, PairGeometry::BIT_4}) {
            if (draw() % 4 != 0)
                bits |= bit;
        }
        pass.push_back({u, key, bits, static_cast<uint8_t>(1 + draw() % 7), u->GetID()});
    }
    const GeometryThreads using_(3);
    PairGeometry::SetPatience(0);
    PairGeometry::SetQuietCheck(true);
    PairGeometry::Prepare(pass);
    size_t rows = 0;
    size_t visited = 0;
    size_t quiet = 0;
    for (size_t i = 0; i < pass.size(); ++i) {
        const uint64_t* const visits = PairGeometry::Visits(i);
        if (visits == nullptr)
            continue;
        ++rows;
        for (size_t j = i + 1; j < pass.size(); ++j) {
            const PairGeometry::PassUnit& a = pass[i];
            const PairGeometry::PassUnit& b = pass[j];
            const bool partner = b.key != a.key && (b.partners & a.partners) != 0;
            const bool taken = b.key != a.key && (b.bits & PairGeometry::SEEN) != 0
                               && ((b.bits & PairGeometry::BIT_2) != 0
                                   || ((a.bits & PairGeometry::PAIRS_WITH_4) != 0
                                       && (b.bits & PairGeometry::BIT_4) != 0));
            const bool passedOver = PairGeometry::Quiet(*a.unit, *b.unit, i, j);
            ASSERT_TRUE(taken || (!passedOver && PairGeometry::Find(*a.unit, *b.unit) == nullptr))
                << "row " << i << " place " << j;
            const bool visit = ((visits[j / 64] >> (j % 64)) & 1u) != 0;
            ASSERT_EQ(visit, partner && !(passedOver && (b.bits & PairGeometry::BIT_2) != 0))
                << "row " << i << " place " << j;
            visited += visit;
            quiet += passedOver;
        }
    }
    PairGeometry::Close();
    EXPECT_EQ(PairGeometry::QuietCheckFailures(), 0u);
    PairGeometry::SetQuietCheck(false);
    PairGeometry::SetPatience(-1);
    EXPECT_GT(rows, 50u);
    EXPECT_GT(visited, 100u);
    EXPECT_GT(quiet, 100u);
}

// A pair with no sight between its units, whose sensors all need it, is
// passed over by the pass worked out ahead, as a pair whose gates refuse
// every sensor is: the island hides the ships to the east, also where both
// link records (a link step only takes a sight away). The ships to the
// south see each other, and their pair is stepped. Each verdict handed out
// still holds.
TEST_F(SightOnSampleMap, APairWithoutTheSightItsSensorsAllNeedIsPassedOver)
{
    struct Row {
        double lat, lon;
        bool links;
        bool quiet;
    };
    const Row rows[] = {{74.9, 2.5, false, true}, {74.9, 2.5, true, true}, {74.0, -2.0, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.lat << ", " << r.lon << (r.links ? ", linking" : ""));
        DetectionWorld world;
        SensorUnit& west = world.Place(1, 'S', 1, PLAYER, 1, 74.9, -2.0);
        SensorUnit& other = world.Place(2, 'S', 1, ENEMY, 2, r.lat, r.lon);
        std::vector<SightedProbe*> probes;
        for (SensorUnit* unit : {&west, &other}) {
            auto* sighted = new SightedProbe;
            sighted->SetKey(1);
            sighted->SetOwner(unit);
            unit->sensors.Insert(sighted);
            unit->searchReach1 = 500;
            unit->SetHorizon(200);
            probes.push_back(sighted);
        }
        if (r.links)
            world.MakeJoinable(west, other);
        const GeometryThreads using_(2);
        PairGeometry::SetQuietCheck(true);
        PairGeometry::Prepare(PassUnitsOf(world.units));
        const bool quiet = PairGeometry::Quiet(west, other, 0, 1);
        EXPECT_EQ(quiet, r.quiet);
        if (!quiet)
            west.UpdatePairDetection(other);
        PairGeometry::Close();
        EXPECT_EQ(PairGeometry::QuietCheckFailures(), 0u);
        PairGeometry::SetQuietCheck(false);
        for (const SightedProbe* probe : probes)
            EXPECT_EQ(probe->calls, r.quiet ? 0 : 1);
    }
}

// A pair whose only sensor, a sonar, would end its test unheard is passed
// over, with a contact held on the target or without; a pair whose sonar
// may hear the target, or whose held contact's best lies below what the
// test reaches, is stepped. A verdict that read the held contact's best is
// held back once the pass lowers that best; a best no verdict read is
// lowered unmarked. Each verdict handed out still holds.
TEST_F(SightOnSampleMap, APairWhoseSonarWouldEndUnheardIsPassedOver)
{
    struct Row {
        const char* name;
        int16_t radiated;
        bool hold;
        uint16_t best;
        bool quiet;
        bool readsBest;   // the verdict read the held contact's best
    };
    const Row rows[] = {
        {"faint", 60, false, 0, true, false},
        {"faint, held", 60, true, 65535, true, true},
        {"fainter, held", 20, true, 65535, true, false},
        {"faint, held below", 60, true, 0, false, false},
        {"loud", 200, false, 0, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DetectionWorld world;
        SensorUnit& boat = world.Place(1, 'U', 2, PLAYER, 1, 74.0, -3.0);
        SensorUnit& other = world.Place(2, 'U', 2, ENEMY, 2, 74.0, -2.0);
        for (SensorUnit* unit : {&boat, &other}) {
            unit->At(-10);
            unit->SetHorizon(0);
        }
        other.radiated = r.radiated;
        auto* sonar = new SonarSensor;
        sonar->SetKey(1);
        sonar->searchBands = SonarSensor::MIDDLE_BAND_BIT;
        sonar->band = SonarSensor::BAND_MIDDLE;
        sonar->maxRange = 100;
        sonar->targetClasses = Sensor::ALL_SECTORS;
        sonar->SetOwner(&boat);
        sonar->SetState(Sensor::STATE_PASSIVE);
        boat.sensors.Insert(sonar);
        boat.UpdateSensorReach();
        if (r.hold) {
            auto* held = new Contact(other, 4);
            held->auxB = r.best;
            world.sides.Find(1)->contacts.Insert(held);
        }
        const GeometryThreads using_(2);
        PairGeometry::SetQuietCheck(true);
        PairGeometry::Prepare(PassUnitsOf(world.units));
        const bool quiet = PairGeometry::Quiet(boat, other, 0, 1);
        EXPECT_EQ(quiet, r.quiet);
        if (r.hold) {
            // Another test of the pass lowers the best, as Listen does.
            const bool marks = PairGeometry::HeldBestLowered(1, other.GetID());
            EXPECT_EQ(marks, r.readsBest);
            if (marks)
                PairInputs::ContactChanged(&world.sides.Find(1)->contacts, other.GetID());
            EXPECT_EQ(PairGeometry::Quiet(boat, other, 0, 1), r.quiet && !r.readsBest);
        }
        if (!quiet)
            boat.UpdatePairDetection(other);
        PairGeometry::Close();
        EXPECT_EQ(PairGeometry::QuietCheckFailures(), 0u);
        PairGeometry::SetQuietCheck(false);
    }
}

// Passing over the pairs the geometry found would be left as they are, and
// only reporting the bases of those that would do nothing else, gives the
// same contacts, jamming entries and base contacts as stepping every pair;
// each verdict handed out still holds for the units as they stand at its
// pair. With sensors that search some sectors only, the pairs whose sensors
// the sectors all refuse are passed over too.
TEST(PairGeometry, PassingOverQuietPairsGivesTheSameContactsAndJamming)
{
    for (const bool links : {false, true}) {
        int64_t passedBySectors[2] = {};
        for (const bool narrow : {false, true}) {
            SCOPED_TRACE(links ? "with links" : "without links");
            SCOPED_TRACE(narrow ? "some sectors" : "every sector");
            TwoPasses passes[2];
            size_t baseContacts[2] = {};
            int64_t passed = 0;
            int64_t revealed = 0;
            for (int run = 0; run < 2; ++run) {
                detectionscene::Scene scene(UNDER_SANITIZERS ? 200 : 500, 2024);
                ASSERT_TRUE(scene.ok);
                if (links)
                    scene.AddLinks();
                if (narrow)
                    scene.NarrowSectors();
                scene.AddBases();
                const GeometryThreads using_(run == 0 ? 1 : 3);
                PairGeometry::SetQuietCheck(true);
                for (const int32_t seconds : {60, 75}) {
                    scene.arena.SetGameTime(GameTime(seconds));
                    PairGeometry::Prepare(PassUnitsOf(scene.units));
                    passed += scene.QuietPass(revealed);
                    PairGeometry::Close();
                }
                EXPECT_EQ(PairGeometry::QuietCheckFailures(), 0u);
                PairGeometry::SetQuietCheck(false);
                passes[run] = {scene.posted, scene.JammingEntries()};
                const SideContacts* const enemy = scene.sides.Find(2);
                baseContacts[run] =
                    (enemy->GetContact(998) != nullptr ? 1 : 0) + (enemy->GetContact(999) != nullptr ? 1 : 0);
            }
            EXPECT_EQ(baseContacts[1], baseContacts[0]);
            EXPECT_EQ(baseContacts[0], 2u);
            // The first pass's new base contacts end its verdicts; the second
            // has them to the end.
            EXPECT_GT(passed, 100);
            EXPECT_GT(revealed, 0);
            EXPECT_GT(passes[0].contacts.size(), 50u);
            ExpectSamePasses(passes[1], passes[0]);
            passedBySectors[narrow ? 1 : 0] = passed;
        }
        EXPECT_GT(passedBySectors[1], passedBySectors[0]);
    }
}

// A unit holding a jamming entry of a unit that no longer jams has that
// one pair stepped, which drops the entry; its other pairs are passed over
// as they would be without the entry. Each verdict handed out still holds.
TEST(PairGeometry, AJammingEntryKeepsOnlyItsOwnPairFromBeingPassedOver)
{
    int64_t passed[2] = {};
    for (const bool entry : {false, true}) {
        SCOPED_TRACE(entry ? "with an entry" : "without");
        detectionscene::Scene scene(UNDER_SANITIZERS ? 150 : 300, 2024);
        ASSERT_TRUE(scene.ok);
        // The holder and the unit its entry is of: the first two that do
        // not jam, far enough apart in the list to hold other units between.
        Unit* holder = nullptr;
        Unit* jammer = nullptr;
        size_t place = 0;
        for (Unit* u = scene.units.First(); u != nullptr && jammer == nullptr; u = u->GetNext(), ++place) {
            if (u->IsJamming())
                continue;
            if (holder == nullptr)
                holder = u;
            else if (place > 20)
                jammer = u;
        }
        ASSERT_NE(jammer, nullptr);
        if (entry)
            holder->JammingEntries().Insert(new SignatureRecord(jammer->GetID()));
        const GeometryThreads using_(3);
        PairGeometry::SetQuietCheck(true);
        scene.arena.SetGameTime(GameTime(60));
        PairGeometry::Prepare(PassUnitsOf(scene.units));
        int64_t revealed = 0;
        passed[entry ? 1 : 0] = scene.QuietPass(revealed);
        PairGeometry::Close();
        EXPECT_EQ(PairGeometry::QuietCheckFailures(), 0u);
        PairGeometry::SetQuietCheck(false);
        EXPECT_EQ(holder->JammingEntries().Find(jammer->GetID()), nullptr);
    }
    EXPECT_GT(passed[0], 100);
    EXPECT_GE(passed[1], passed[0] - 1);
    EXPECT_LE(passed[1], passed[0]);
}

// A verdict is handed out only while nothing it read has changed since the
// pass began, and only while the pass runs unbroken. A change counted
// withholds every verdict; a change of one unit alone (its status bits,
// record, link reach, sensors' reach or datalink record), or of one
// record's contact on one unit, withholds the verdicts of the pairs that
// read it and leaves every other verdict standing. The places a row visits
// take in every partner whose verdict is withheld, and no other: the pass's
// units share keys by threes and hold one to three pair bits, so that some
// later units are no partners.
TEST(PairGeometry, AChangeSinceThePassBeganWithholdsTheVerdictsThatReadIt)
{
    using Scene = detectionscene::Scene;
    // Which pairs a change touches, given the changed unit.
    using Touches = std::function<bool(const Unit& a, const Unit& b, const Unit& changed)>;
    const Touches every = [](const Unit&, const Unit&, const Unit&) { return true; };
    const Touches itsPairs = [](const Unit& a, const Unit& b, const Unit& u) { return &a == &u || &b == &u; };
    // The contact on u of the record keyed 2 (or 1, u's own being 2).
    const auto otherRecord = [](const Unit& u) { return static_cast<uint16_t>(u.sideEntryID == 2 ? 1 : 2); };
    const Touches recordsPairs = [&](const Unit& a, const Unit& b, const Unit& u) {
        return (&b == &u && a.sideEntryID == otherRecord(u)) || (&a == &u && b.sideEntryID == otherRecord(u));
    };
    struct Case {
        const char* name;
        std::function<void(Scene&, Unit&)> change;
        Touches touches;
        bool counted = false;   // withholds every verdict
    };
    const std::vector<Case> cases = {
        {"a status bit read", [](Scene&, Unit& u) { u.SetFlags(UnitFlag::BASE); }, itsPairs},
        {"another record", [](Scene& s, Unit& u) { u.SetSide(*s.sides.Find(2), 0); }, itsPairs},
        {"the link reach", [](Scene&, Unit& u) { u.RefreshLinkReach(); }, itsPairs},
        {"a datalink record's state", [](Scene&, Unit& u) { u.datalinks.First()->SetState(DatalinkRecord::STATE_OPEN); },
         itsPairs},
        {"the sensors' reach", [](Scene&, Unit& u) { u.UpdateSensorReach(); }, itsPairs},
        {"a record's contacts",
         [&](Scene& s, Unit& u) {
             auto* contact = new Contact(u, 0);
             s.sides.Find(otherRecord(u))->MergeContact(&contact);
         },
         recordsPairs},
        {"the relations", [](Scene&, Unit&) { SideRelations::NoteChange(); }, every, true},
        {"the unit list", [](Scene& s, Unit& u) { s.units.Remove(&u); s.units.Insert(&u); }, every, true},
        {"a break in the pass", [](Scene&, Unit&) { PairGeometry::Interrupt(); }, every, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(100, 2024);
        ASSERT_TRUE(scene.ok);
        scene.AddLinks();
        // A unit with a datalink record (AddLinks gives every third one),
        // from the middle of the list on: rows before and after it.
        Unit* changed = scene.units.First();
        for (int k = 0; k < 50 && changed != nullptr; ++k)
            changed = changed->GetNext();
        while (changed != nullptr && changed->datalinks.First() == nullptr)
            changed = changed->GetNext();
        ASSERT_NE(changed, nullptr);
        const GeometryThreads using_(3);
        PairGeometry::SetQuietCheck(true);
        std::vector<PairGeometry::PassUnit> pass = PassUnitsOf(scene.units);
        for (size_t p = 0; p < pass.size(); ++p) {
            pass[p].key = static_cast<uint16_t>(1 + p / 3);
            pass[p].partners = static_cast<uint8_t>(1 + p % 7);
        }
        PairGeometry::Prepare(pass);
        const auto partners = [&](size_t i, size_t j) {
            return pass[i].key != pass[j].key && (pass[i].partners & pass[j].partners) != 0;
        };
        // The verdicts handed out, a bit per pair in the order of the walk,
        // and the partners each row visits (all of them where it has no
        // places to visit), asked row by row as the pass asks them: the
        // places first (as a jump asks), or every verdict first (as a walk).
        std::vector<bool> visited;
        const auto quietPairs = [&] {
            std::vector<bool> quiet;
            visited.clear();
            size_t i = 0;
            for (Unit* a = scene.units.First(); a != nullptr; a = a->GetNext(), ++i) {
                const bool placesFirst = i % 2 == 0;
                const uint64_t* visits = placesFirst ? PairGeometry::Visits(i) : nullptr;
                size_t j = i + 1;
                for (Unit* b = a->GetNext(); b != nullptr; b = b->GetNext(), ++j)
                    quiet.push_back(PairGeometry::Quiet(*a, *b, i, j));
                if (!placesFirst)
                    visits = PairGeometry::Visits(i);
                for (j = i + 1; j < pass.size(); ++j)
                    visited.push_back(visits == nullptr ? partners(i, j) : ((visits[j / 64] >> (j % 64)) & 1u) != 0);
            }
            return quiet;
        };
        const std::vector<bool> before = quietPairs();
        const std::vector<bool> visitedBefore = visited;
        // The pairs the change touches, while the list is as it was.
        std::vector<bool> touched;
        for (Unit* a = scene.units.First(); a != nullptr; a = a->GetNext()) {
            for (Unit* b = a->GetNext(); b != nullptr; b = b->GetNext())
                touched.push_back(c.touches(*a, *b, *changed));
        }
        c.change(scene, *changed);
        const std::vector<bool> after = quietPairs();
        ASSERT_EQ(after.size(), before.size());
        size_t withheld = 0;
        size_t standing = 0;
        size_t k = 0;
        for (size_t i = 0; i < pass.size(); ++i) {
            for (size_t j = i + 1; j < pass.size(); ++j, ++k) {
                if (touched[k]) {
                    EXPECT_FALSE(after[k]) << "pair " << k;
                    EXPECT_EQ(visited[k], partners(i, j)) << "pair " << k;
                    withheld += before[k] ? 1 : 0;
                } else {
                    EXPECT_EQ(after[k], before[k]) << "pair " << k;
                    if (!c.counted) {
                        EXPECT_EQ(visited[k], visitedBefore[k]) << "pair " << k;
                    }
                    standing += after[k] ? 1 : 0;
                }
            }
        }
        EXPECT_GT(withheld, 0u);
        if (!c.counted) {
            EXPECT_GT(standing, 100u);
        }
        PairGeometry::Close();
        EXPECT_EQ(PairGeometry::QuietCheckFailures(), 0u);
        PairGeometry::SetQuietCheck(false);
    }
}

// ---- sonobuoy lines ----

// A line of the player's side laid in play from two buoys 20 nm apart on
// the equator, the first hearing through a probe of 10 nm.
struct LaidLine {
    explicit LaidLine(DetectionWorld& world) : w(world)
    {
        line = new SonobuoyLine;
        line->SetKey(50);
        w.units.Insert(line);
        line->SetSide(w.AddRecord(1), 0);
        for (uint16_t id : {51, 52}) {
            auto* buoy = new Weapon;
            buoy->SetKey(id);
            buoy->weaponKind = WeaponKind::SONOBUOY;
            buoy->SetSideID(PLAYER);
            buoy->SetPosition(LatLonPoint(0, (id - 51) * 20 * ANGLE_PER_MINUTE));
            w.units.Insert(buoy);
            buoys.push_back(buoy);
        }
        probe = &DetectionWorld::Probe(*buoys[0]);
        probe->maxRange = 10;
        probe->detects = true;
        for (Weapon* buoy : buoys)
            line->AddBuoy(*buoy);
    }
    SensorUnit& Target(uint16_t side, int32_t latMinutes, int32_t lonMinutes)
    {
        auto* target = new SensorUnit(nextTarget++, 'S', 1);
        target->SetSideID(side);
        target->SetPosition(LatLonPoint(latMinutes * ANGLE_PER_MINUTE, lonMinutes * ANGLE_PER_MINUTE));
        w.units.Insert(target);
        return *target;
    }

    DetectionWorld& w;
    SonobuoyLine* line = nullptr;
    std::vector<Weapon*> buoys;
    ProbeSensor* probe = nullptr;
    uint16_t nextTarget = 60;
};

TEST(SonobuoyLineDetect, ALaidLineHearsATargetAbeamAndNothingOutsideItsArea)
{
    DetectionWorld world;
    LaidLine laid(world);
    // Abeam of the middle, 6 nm off: heard across the line, with line of
    // sight taken as given under water.
    SensorUnit& abeam = laid.Target(ENEMY, 6, 10);
    EXPECT_TRUE(laid.line->DetectUnit(abeam));
    EXPECT_EQ(laid.probe->calls, 1);
    EXPECT_TRUE(laid.probe->lastSight);
    const int32_t expected = static_cast<int32_t>(Log10Times100(6 * RANGE_PER_NM)) - 34;
    EXPECT_NEAR(laid.probe->lastLevel, expected, 2);
    ASSERT_EQ(world.posted.size(), 1u);
    EXPECT_EQ(world.posted[0].contact->observerId, 50);
    EXPECT_EQ(world.posted[0].recordKey, 1);
    // 15 nm off lies outside the area (10 nm round the ends): not examined.
    SensorUnit& far = laid.Target(ENEMY, 15, 10);
    EXPECT_FALSE(laid.line->DetectUnit(far));
    EXPECT_EQ(laid.probe->calls, 1);
}

TEST(SonobuoyLineDetect, OptionBit8CountsOnlyForThePlayersSide)
{
    for (uint16_t side : {PLAYER, ENEMY}) {
        DetectionWorld world;
        LaidLine laid(world);
        laid.line->SetSideID(side);
        DetectionOptions::SetRealismLevel(DetectionOptions::KNOW_EVERY_UNIT);
        SensorUnit& far = laid.Target(ENEMY, 600, 600);
        far.speed = 12;
        EXPECT_FALSE(laid.line->DetectUnit(far));
        EXPECT_EQ(laid.probe->calls, 0);
        if (side == PLAYER) {
            ASSERT_EQ(world.posted.size(), 1u) << side;
            EXPECT_EQ(world.posted[0].contact->speed, 12);
            EXPECT_EQ(world.posted[0].contact->knownBits & 0x3, 0x3);
        } else {
            EXPECT_TRUE(world.posted.empty()) << side;
        }
    }
}

TEST(SonobuoyLineDetect, AnEmptyOrInactiveLineHearsNothing)
{
    DetectionWorld world;
    auto* line = new SonobuoyLine;
    line->SetKey(50);
    world.units.Insert(line);
    SensorUnit& target = world.Place(61, 'S', 1, ENEMY, 7, 0, 0);
    EXPECT_FALSE(line->DetectUnit(target));
    EXPECT_TRUE(world.posted.empty());
}

TEST(WeaponConstruction, ARadarSuiteInAWeaponBecomesARadarSensor)
{
    sensortest::SensorWorld sensors;
    auto* suite = new SensorAnnex(40);
    suite->sensorType = Sensor::TYPE_RADAR_SUITE;
    Annex::Tables().Sensors()->Insert(suite);
    auto* record = new WeaponAnnex(41);
    record->sensors.Insert(new IDRecord(40, 0));
    Annex::Tables().Weapons()->Insert(record);
    Weapon weapon(41);
    ASSERT_NE(weapon.sensors.First(), nullptr);
    EXPECT_NE(dynamic_cast<RadarSensor*>(weapon.sensors.First()), nullptr);
    EXPECT_EQ(weapon.sensors.First()->GetOwner(), &weapon);
}

}  // namespace
