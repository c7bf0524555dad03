// InterceptMissionTest.cpp: the intercept mission: its new form and saved
// form, validity notice, classification, re-check intervals, priorities,
// task tests and allocation rules, the assignment of free aircraft and the
// hand-back of spare ones, the end test, the unit step, the altitudes, the
// emission settings and the aircraft posture.
#include "missions/InterceptMission.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "PlanningWorld.h"
#include "annex/StockEntry.h"
#include "core/ConfigurationFileIO.h"
#include "core/NavMath.h"
#include "core/ResourceLoader.h"
#include "core/ResourceText.h"
#include "core/ScenarioAdmin.h"
#include "missions/MissionCalls.h"
#include "missions/MissionList.h"
#include "missions/OpsStaff.h"
#include "support/MissionsCallsGroups.h"
#include "support/TempTree.h"
#include "support/UnitsCallsGroups.h"
#include "units/Plane.h"
#include "units/PositionNode.h"
#include "units/PropulsionPlant.h"
#include "units/UnitEvents.h"
#include "units/UnitTestSupport.h"
#include "units/UnitsCalls.h"
#include "world/UncertainPoly.h"

namespace {

using unittest::TestEvent;

// Distances in these tests are written in nautical miles and multiplied by this factor, because
// the range values that NavMath takes and returns are in the finer unit.
constexpr int32_t NM = RANGE_PER_NM;
// The event makers installed by InterceptWorld stamp these codes on their TestEvents, and the
// expected lists compare against them. SET_SENSORS must also agree with the code the mission
// itself looks for: EmissionSettings queues an event of that code and expects SetUnitPosture to
// find and remove it.
constexpr uint8_t LAND = 0x10;
constexpr uint8_t MISSION_UNIT = 0x47;
constexpr uint8_t SET_ALTITUDE = 0x3E;
constexpr uint8_t SET_SPEED = 0x3D;
constexpr uint8_t SET_SENSORS = 0x08;
constexpr uint8_t DROP_SONOBUOY = 0x45;

// What the mission hands to the layers above.
struct Noted {
    // The text is held as a std::string, so a message can still be compared after the call that
    // passed the character pointer has returned.
    struct Message {
        uint16_t sideID, key;
        std::string text;
        uint16_t messageClass;
    };
    std::vector<Message> messages;
    std::vector<uint32_t> postures;
    // Describes only the first node of a path the mission hands over: where the first leg ends and
    // the codes of the events attached to that node. Events attached there do not show up in
    // Taken(), which reads the queue.
    struct Path {
        uint16_t unitID;
        LatLonPoint point;
        std::vector<uint8_t> events;
    };
    std::vector<Path> paths;
    std::vector<std::tuple<uint16_t, uint16_t, uint8_t>> timings;   // radar periodic: first time, variation
    std::vector<std::string> moves;
    // This is an input, not a note: the getCapabilities call answers with it. Set it after the
    // InterceptWorld has been made, because the constructor resets the whole structure.
    uint16_t capabilities = 0;
};
Noted& Notes()
{
    // One instance is shared because the lambdas put into the call tables capture nothing. The
    // InterceptWorld constructor clears it and the destructor does not. So making a second world
    // wipes what the first one noted, while the notes of a world made inside a loop can still be
    // read after the loop.
    static Noted notes;
    return notes;
}

// Speeds 5, 12, 20, 28 knots for settings 0..3 between -3 and 100 feet.
PropulsionPlant* SpeedPlant()
{
    // The caller takes ownership; InterceptUnit puts the plant into its own list at once.
    auto* plant = new PropulsionPlant();
    plant->SetKey(1);
    // One speed for each setting, so the table must hold at least PropulsionPlant::SETTINGS
    // entries. The tests rely on two of them: an idle unit is ordered to 5 knots (setting 0), and
    // a unit coming out of its dip to 12 knots (setting 1).
    const uint16_t speeds[] = {5, 12, 20, 28};
    // All bands of a row get the same limits and speed, which makes the speed depend on the
    // setting alone. A change of altitude within -3 to 100 feet therefore does not alter an
    // expected speed order.
    for (int row = 0; row < PropulsionPlant::SETTINGS; ++row)
        for (int band = 0; band < PropulsionPlant::BANDS; ++band)
            plant->speedTable[row][band] = {100, -3, speeds[row]};
    return plant;
}

// A unit with a plant, an envelope at setting 1, attack altitudes and a
// weapon count the test sets; it reaches every point.
class InterceptUnit : public planningtest::FakeUnit {
public:
    InterceptUnit(uint16_t id, char letter) : FakeUnit(id, letter) { plants.Insert(SpeedPlant()); }
    // For a setting other than 1 both output arguments stay as the caller set them. A mission that
    // asks for another setting sees its own starting values and not 10 and 90.
    void GetAltitudeEnvelope(int16_t setting, int16_t& low, int16_t& high) const override
    {
        if (setting == 1) {
            low = envelopeLow;
            high = envelopeHigh;
        }
    }
    // The range is 50 to 90 unless a test lowers or raises the floor. In the Altitudes test a
    // contact at 70 lies inside it and is met at 70, while one at 30 is below it and gives 50.
    void GetAttackAltitudes(uint32_t, int16_t& low, int16_t& high) const override
    {
        low = attackLow;
        high = 90;
    }
    // The same count is returned for whatever target class is asked. Setting weapons to 0 makes a
    // unit that cannot engage; with the default of 2, a target of strength 3 needs two units,
    // since 2 is too few and 4 is enough.
    int32_t SumWeaponRatings(uint32_t) const override { return weapons; }
    bool CanReachPoint(const LatLonPoint&, uint16_t, int32_t) override { return true; }

    int16_t envelopeLow = 10;
    int16_t envelopeHigh = 90;
    int16_t attackLow = 50;
    int32_t weapons = 2;
};

// A side that notes the unit moves the mission asks of it.
class NotingSide : public Side {
public:
    NotingSide() : Side(1) {}
    // The request is written down and nothing is moved, so the mission's unit records stay where
    // they are after a hand-back and the tests can still read their states.
    void ReturnUnitToStanding(uint16_t unitID, uint16_t missionID) override
    {
        Notes().moves.push_back("standing " + std::to_string(unitID) + " from " + std::to_string(missionID));
    }
    void MoveUnitToMission(uint16_t unitID, uint16_t missionID) override
    {
        Notes().moves.push_back("move " + std::to_string(unitID) + " to " + std::to_string(missionID));
    }
};

// The planning arena with the bridge and event calls noted, the sample
// texts, side 1 (hostile to 2, friendly to 3) as the player's, and an
// intercept mission (id 5) of that side.
class InterceptWorld : public planningtest::PlanningWorld {
public:
    InterceptWorld()
    {
        // Clears what an earlier test or world left behind. It has to come before the calls are
        // installed and before any test sets Notes().capabilities.
        Notes() = Noted{};
        // The second value is the relation: 1 makes side 2 hostile and 2 makes side 3 friendly.
        // Side 0 gets no entry, and contacts of side 0 are the unknown ones in ClassifiesContacts.
        noting.AddRelation(new SideEntry(2, 1));
        noting.AddRelation(new SideEntry(3, 2));
        // The tables are stacked: each copy starts from the one in force, changes some entries and
        // becomes the current one. A later block therefore keeps the entries set before it unless
        // it replaces them, and the destructor has to take the layers off in reverse.
        UnitsCalls events = WithoutUnitEvents(UnitsCallsSeam().Get());
        // The base becomes the event's value, so an expected entry such as {LAND, 1, 50} means
        // unit 1 landing at base 50.
        events.makeLandEvent = [](uint16_t unitID, uint16_t baseID, GameTime) -> Event* {
            return new TestEvent(LAND, unitID, baseID);
        };
        events.makeMissionUnitEvent = [](uint16_t unitID, GameTime) -> Event* {
            return new TestEvent(MISSION_UNIT, unitID);
        };
        // The altitude is narrowed to 16 unsigned bits to fit the event's value. Positive
        // altitudes read back unchanged, but one below the surface wraps: -10 would be read as
        // 65526.
        events.makeSetAltitudeEvent = [](uint16_t unitID, int32_t altitude, GameTime) -> Event* {
            return new TestEvent(SET_ALTITUDE, unitID, static_cast<uint16_t>(altitude));
        };
        events.makeSetSpeedEvent = [](uint16_t unitID, uint16_t knots, GameTime) -> Event* {
            return new TestEvent(SET_SPEED, unitID, knots);
        };
        // Only the unit is kept; the other arguments do not reach the event, so the tests can tell
        // that a buoy is dropped but not with which settings.
        events.makeDropSonobuoyEvent = [](uint16_t unitID, uint16_t, uint8_t) -> Event* {
            return new TestEvent(DROP_SONOBUOY, unitID);
        };
        previousEvents.emplace(UnitsCallsSeam(), events);
        MissionsCalls calls = WithoutMissionEventCalls(MissionsCallsSeam().Get());
        // Mode and type are packed into one value, the mode in the high byte, so that one number
        // identifies the order. Sensors() builds the expected value in the same way, and the two
        // must be changed together.
        calls.makeSetSensorsEvent = [](uint16_t unitID, uint32_t mode, uint32_t type, uint16_t first, uint8_t variation,
                                       uint16_t, uint8_t) -> Event* {
            if (first != 0)
                Notes().timings.emplace_back(unitID, first, variation);
            return new TestEvent(SET_SENSORS, unitID, static_cast<uint16_t>(mode << 8 | type));
        };
        missionCalls.emplace(MissionsCallsSeam(), calls);
        UnitsCalls bridge = UnitsCallsSeam().Get();
        // No other call of an aircraft in flight answers here.
        bridge.areFriendly = nullptr;
        bridge.getBaseName = nullptr;
        bridge.checkVictoryConditions = nullptr;
        // The last argument is dropped. Side, key, text and class are kept in the order of
        // posting, which lets a test index the messages.
        bridge.postGameMessage = [](uint16_t sideID, uint16_t key, const char* text, uint16_t messageClass, char) {
            Notes().messages.push_back({sideID, key, text, messageClass});
        };
        previousBridge.emplace(UnitsCallsSeam(), bridge);
        MissionsCalls aircraft = WithoutMissionAircraftCalls(MissionsCallsSeam().Get());
        // Postures are noted without the unit, so a test that expects several can check their
        // order and number but not who got which.
        aircraft.setPosture = [](Unit&, uint32_t posture) { Notes().postures.push_back(posture); };
        aircraft.getCapabilities = [](Unit&, uint16_t) { return Notes().capabilities; };
        aircraftCalls.emplace(MissionsCallsSeam(), aircraft);
        UnitsCalls unitBridge = WithoutUnitBridge(UnitsCallsSeam().Get());
        // Each leg is accepted, so a path the mission plans is not turned down for its geography
        // and the tests see the leg it chose.
        unitBridge.legValidForUnit = [](uint16_t, const LatLonPoint&, const LatLonPoint&) { return true; };
        // The path is looked at and not attached to the unit, nor kept or freed here. After a step
        // the unit still has just the path the test gave it, which the dipping test relies on when
        // it sets and clears the path by hand.
        unitBridge.setUnitPath = [](uint16_t unitID, const PositionNode* path) {
            Noted::Path seen{unitID, path->GetPosition(), {}};
            for (const Event* e = path->GetEvents().First(); e; e = e->GetNext())
                seen.events.push_back(e->TypeCode());
            Notes().paths.push_back(seen);
        };
        previousUnitBridge.emplace(UnitsCallsSeam(), unitBridge);
        UnitsCalls station = UnitsCallsSeam().Get();
        // Reports success and leaves the nodes alone, so the end point noted by setUnitPath is the
        // one the mission worked out.
        station.buildNavPath = [](uint16_t, PositionNode*) { return true; };
        previousStation.emplace(UnitsCallsSeam(), station);
        // A one-line resource list in a temporary file points the loader at the sample data.
        // Without it the ResourceString calls, both in the mission and in the expected texts,
        // would have no texts to read.
        tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + std::string(TESSARN_DATA_DIR) +
                                      "/RESOURCE\n");
        ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
        loader = std::make_unique<ResourceLoader>(ini);
        // The global is a plain pointer to a loader owned by this world. The destructor clears it
        // before the loader is freed.
        TheResourceLoader = loader.get();
        MakePlayerSide();
    }
    ~InterceptWorld()
    {
        // The mission has to go first, while the call tables and the texts it may use are still in
        // place. Left to the member order it would be destroyed after the overrides, because
        // mission_ is declared before them. The overrides then come off newest first, the reverse
        // of the constructor.
        mission_.reset();
        TheResourceLoader = nullptr;
        loader.reset();
        previousStation.reset();
        previousUnitBridge.reset();
        aircraftCalls.reset();
        previousBridge.reset();
        missionCalls.reset();
        previousEvents.reset();
    }

    // The mission against `targetIDs`, made once the contacts are in place.
    InterceptMission& Make(std::initializer_list<uint16_t> targetIDs = {})
    {
        // The list lives only until Make returns, while the tests go on reading m.targets, so the
        // mission must hold targets of its own. The contacts should exist by now, because the
        // constructor builds the mission's name and its target classes from them.
        IDList list;
        for (const uint16_t id : targetIDs)
            list.Insert(new IDNode(id));
        mission_ = std::make_unique<InterceptMission>(InterceptMission::KIND, "Intercept", &list, &noting);
        // The key is the mission's id. It comes back in the saved form and in the notes of the
        // side, for example \"standing 1 from 5\".
        mission_->SetKey(5);
        return *mission_;
    }
    // Valid only after Make has been called; Craft goes through it too, so Make has to come before
    // the first Craft.
    InterceptMission& M() { return *mission_; }
    // A unit of the arena (own unit of the scanned record) in the mission.
    InterceptUnit& Craft(uint16_t id, char letter, const LatLonPoint& at = {},
                         int16_t state = MissionUnitState::IDLE)
    {
        // The unit is entered in three places that must agree: the arena's units, the side
        // record's own units, and the mission's units with the given state. Leaving one out would
        // give a unit that the mission lists but cannot look up, or the reverse. The arena list
        // takes the raw pointer, and the reference returned is for adjusting the unit afterwards.
        auto* u = new InterceptUnit(id, letter);
        u->SetPosition(at);
        u->sideEntryID = record->GetKey();
        units.Insert(u);
        record->ownUnits.Insert(new IDNode(id));
        auto* r = new MissionUnitRec(id);
        r->state = state;
        M().units.Insert(r);
        return *u;
    }
    // A point `nm` nautical miles north of the origin.
    static LatLonPoint North(double nm)
    {
        // Bearing 0 with the distance in range units. Fractions of a mile survive until the final
        // cast, which is what lets ClosesWithinOneMile tell 0.99 from 1.01 miles.
        return NavMath::Get_LatLonPoint_From_Vector({}, static_cast<int32_t>(nm * NM), 0);
    }
    // The queued events as (code, unit, value), head first; the queue is emptied.
    std::vector<std::tuple<uint8_t, uint16_t, uint16_t>> Taken()
    {
        std::vector<std::tuple<uint8_t, uint16_t, uint16_t>> seen;
        // No unit and any code match the head of the queue, so the loop drains it. Because of
        // that, a second call shows only what was posted since the first, and the step tests use
        // it to check one step at a time.
        while (Event* e = gam2arena::FindEvent(nullptr, EventCode::ANY)) {
            state.Queue().Remove(e);
            // The cast is unchecked: whatever reaches the queue in these tests must be a
            // TestEvent, which is why the event makers are replaced in the constructor.
            seen.emplace_back(e->TypeCode(), e->GetSubject(), static_cast<TestEvent*>(e)->Value());
            delete e;
        }
        return seen;
    }

    NotingSide noting;

private:
    std::unique_ptr<InterceptMission> mission_;
    std::optional<Seam<UnitsCalls>::Override> previousEvents;
    std::optional<Seam<MissionsCalls>::Override> missionCalls;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
    std::optional<Seam<MissionsCalls>::Override> aircraftCalls;
    std::optional<Seam<UnitsCalls>::Override> previousUnitBridge;
    std::optional<Seam<UnitsCalls>::Override> previousStation;
    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
};

using Events = std::vector<std::tuple<uint8_t, uint16_t, uint16_t>>;

// Mode in the high byte and type in the low one, as in the noted events: Sensors(2, 1) is 0x201.
// Going by the rows of EmissionSettings, mode 2 switches on and 3 off, and the types 1, 5 and 7
// are radar, sonar and ECM.
uint16_t Sensors(uint16_t mode, uint16_t type) { return static_cast<uint16_t>(mode << 8 | type); }

} // namespace

// ---- creation, saved form, validity ----

TEST(InterceptMission, NewMissionFromTheTargetsHeld)
{
    InterceptWorld world;
    Contact& air = world.AddContact(20, 0x4);
    air.name.Set("Bogey");
    air.contactNumber = 3;
    Contact& missile = world.AddContact(21, 0x8);
    missile.name.Set("Vampire");
    missile.contactNumber = 4;
    InterceptMission& m = world.Make({20, 21, 22});   // 22: no contact, adds nothing

    EXPECT_EQ(m.GetType(), 7);
    EXPECT_EQ(m.creationKind, 8);
    EXPECT_EQ(m.missionFlags, 0x2402u);
    // The classes of the targets with a contact, combined: 0x4 | 0x8 = 0xC. Target 22 has no
    // contact, so it adds neither a class nor a part of the name, yet it stays in the target list.
    EXPECT_EQ(m.targetClasses, 0xCu);
    EXPECT_NE(m.targets.Find(22), nullptr);
    // A part is the contact's name, a dash and its number. The parts follow the order in which the
    // targets were given, with a joining text between them.
    EXPECT_EQ(std::string(m.GetSavedName()),
              ResourceString(0x7B0105) + "Bogey-3" + ResourceString(0x7B0106) + "Vampire-4");

    // Empty setting groups take this type's defaults.
    MissionNameRecord settings;
    // Only the flags are filled in. The three setting groups stay empty, which is the case in
    // which the mission puts in its own defaults.
    settings.flagBits = OpsStaff::INTERCEPT_FLAGS;
    m.ApplySettings(settings);
    // One row for each setting group. The first two values of the first row, 1800 and 40, appear
    // again in EmissionSettings as first time and variation of the periodic radar.
    const uint16_t expected[3][4] = {{1800, 40, 120, 50}, {300, 50, 60, 50}, {90, 50, 60, 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.settingGroup1[i], expected[0][i]);
        EXPECT_EQ(m.settingGroup2[i], expected[1][i]);
        EXPECT_EQ(m.settingGroup3[i], expected[2][i]);
    }

    // The tables make the class for kind 8 and type 7.
    IDList targets;
    targets.Insert(new IDNode(20));
    // Creation kind and mission type are separate numberings: this class is made under kind 8 and
    // loaded under type 7. Mixing them up would fetch the maker of another entry.
    std::unique_ptr<MissionRecord> made(GetMissionKindMaker(8)(8, "I", &targets, 0, &world.noting));
    ASSERT_NE(dynamic_cast<InterceptMission*>(made.get()), nullptr);
    std::unique_ptr<MissionRecord> loaded(GetMissionLoadMaker(7)(7, &world.noting));
    ASSERT_NE(dynamic_cast<InterceptMission*>(loaded.get()), nullptr);
    EXPECT_EQ(loaded->GetType(), 7);
}

TEST(InterceptMission, SavedFormKeepsEveryTarget)
{
    InterceptWorld world;
    ScenarioAdmin admin;
    // The test runs with a fixed file version, so what is saved and loaded does not depend on a
    // ScenarioAdmin left by another test.
    admin.SetFileVersion(VersionNumber(3, 6, 3, 0));
    ScenarioAdmin* const previousAdmin = gAdmin;
    gAdmin = &admin;
    InterceptMission& m = world.Make({40, 41});   // no contact on either
    world.Craft(1, 'P');

    std::ostringstream saved;
    ASSERT_TRUE(m.Save(saved));
    std::ostringstream base;
    m.SaveBase(base);
    // The base part is written a second time by itself, and its length is used to cut the full
    // form. What remains is what this class adds.
    const std::string tail = saved.str().substr(base.str().size());
    // A two-byte count with the low byte first (2), then two bytes for each target: 0x28 is 40 and
    // 0x29 is 41. The explicit length 6 is needed because the text contains zero bytes, at which a
    // plain conversion would stop.
    EXPECT_EQ(tail, std::string("\x02\x00\x28\x00\x29\x00", 6));

    InterceptMission loaded(7, &world.noting);
    std::istringstream in(saved.str().substr(2));   // the list reads the type code
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_NE(loaded.targets.Find(40), nullptr);
    EXPECT_NE(loaded.targets.Find(41), nullptr);
    EXPECT_EQ(loaded.GetID(), 5);
    std::ostringstream again;
    loaded.Save(again);
    // Saving the loaded mission again must give the same bytes, which also covers fields that are
    // not compared one by one here.
    EXPECT_EQ(again.str(), saved.str());

    // Every cut fails and keeps no target.
    for (size_t n = 0; n + 2 < saved.str().size(); ++n) {
        std::istringstream cut(saved.str().substr(2, n));
        InterceptMission partial(7, &world.noting);
        EXPECT_FALSE(partial.Load(cut)) << n;
        EXPECT_EQ(partial.targets.First(), nullptr) << n;
    }
    // In a mission section a cut mission is never listed.
    std::string section = std::string("\x01\x00", 2) + saved.str();
    // Starts after the count, so the cut falls in the mission itself, and samples one length in
    // three.
    for (size_t n = 2; n < section.size(); n += 3) {
        std::istringstream cut(section.substr(0, n));
        MissionList list(&world.noting);
        EXPECT_FALSE(list.Load(cut)) << n;
        EXPECT_EQ(list.First(), nullptr) << n;
    }
    gAdmin = previousAdmin;
}

TEST(InterceptMission, ValidOnlyWithUnits)
{
    InterceptWorld world;
    InterceptMission& m = world.Make({20});
    // This value should come back as the key of the message, which ties the notice to the place it
    // was asked from.
    m.auxValue = 9;
    // The check has a side effect: on failure it posts a notice to the player. The end of the test
    // makes sure that a valid mission posts no further one.
    EXPECT_FALSE(m.IsValid());
    ASSERT_EQ(Notes().messages.size(), 1u);
    const Noted::Message& said = Notes().messages[0];
    EXPECT_EQ(said.text, ResourceString(0x7B0108) + "Intercept" + ResourceString(0x7B0107) + ResourceString(0x7B0109));
    EXPECT_EQ(said.sideID, 1);
    EXPECT_EQ(said.key, 9);
    EXPECT_EQ(said.messageClass, 0x100);
    // Guards the comparison of texts above, which would say little if the sample texts had not
    // been loaded.
    EXPECT_FALSE(ResourceString(0x7B0108).empty());

    world.Craft(1, 'P');
    EXPECT_TRUE(m.IsValid());
    EXPECT_EQ(Notes().messages.size(), 1u);
}

// ---- classification, re-checks, tasks ----

TEST(InterceptMission, ClassifiesContacts)
{
    // The results are codes: 1 for a contact to be engaged, 2 for a target whose position is too
    // vague and which goes to the interceptors, 5 for an unknown torpedo with a known course, 0
    // for nothing to do. Of the known bits, 0x8 makes a vague contact firm and 0x2 makes its
    // course count. In the far ship row, course 180 leads from the north straight to the unit at
    // the origin, which turns 0 into 1 in spite of the distance.
    struct Row {
        const char* what;
        uint32_t classBits;
        uint8_t sideID;
        bool target;
        bool area;
        uint16_t known;
        uint8_t hostileAct, bandFlag;
        double nm;
        uint16_t course;
        uint16_t expected;
    } rows[] = {
        {"hostile target, plain", 0x1, 2, true, false, 0, 0, 0, 10, 0, 1},
        {"hostile target, vague", 0x1, 2, true, true, 0, 0, 0, 10, 0, 2},
        {"hostile target, vague but firm", 0x1, 2, true, true, 0x8, 0, 0, 10, 0, 1},
        {"hostile torpedo target is never plain", 0x800, 2, true, false, 0, 0, 0, 10, 0, 2},
        {"hostile target far away", 0x1, 2, true, false, 0, 0, 0, 500, 0, 1},
        {"hostile ship, plain", 0x1, 2, false, false, 0, 0, 0, 10, 0, 1},
        {"hostile ship, vague", 0x1, 2, false, true, 0, 0, 0, 10, 0, 0},
        {"hostile ship, second mark", 0x1, 2, false, false, 0, 0, 1, 10, 0, 0},
        {"hostile ship out of reach", 0x1, 2, false, false, 0, 0, 0, 100, 0, 0},
        {"hostile ship far, heading for the unit", 0x1, 2, false, false, 0x2, 0, 0, 100, 180, 1},
        {"friendly target", 0x1, 3, true, false, 0, 0, 0, 10, 0, 0},
        {"unknown target, plain", 0x4, 0, true, false, 0, 0, 0, 10, 0, 1},
        {"unknown target, vague", 0x4, 0, true, true, 0, 0, 0, 10, 0, 2},
        {"unknown missile of a ship", 0x8, 0, false, false, 0, 0, 0, 10, 0, 1},
        {"unknown torpedo on course", 0x800, 0, false, false, 0x2, 0, 0, 10, 90, 5},
        {"unknown torpedo, no course", 0x800, 0, false, false, 0, 0, 0, 10, 0, 0},
        {"unknown ship that fired", 0x1, 0, false, false, 0, 1, 0, 10, 0, 1},
        {"unknown ship", 0x1, 0, false, false, 0, 0, 0, 10, 0, 0},
    };
    uint16_t id = 100;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        InterceptWorld world;
        world.AddUnit(id, 'S', InterceptWorld::North(r.nm), false);   // the contact's unit
        Contact& c = world.AddContact(id, r.classBits, InterceptWorld::North(r.nm), r.sideID);
        // It is having an area that makes the contact vague, even though the area is placed at the
        // contact's own position.
        if (r.area)
            c.SetArea(new Uncertain_Poly(InterceptWorld::North(r.nm), 0));
        c.knownBits = r.known;
        c.course = r.course;
        c.hostileAct = r.hostileAct;
        c.bandFlag = r.bandFlag;
        // The types are written out because the two braced lists of a conditional expression have
        // no type of their own.
        InterceptMission& m = world.Make(r.target ? std::initializer_list<uint16_t>{id} : std::initializer_list<uint16_t>{});
        // The reach is in tenths of a mile, so ships at 10 nm are inside it and those at 100 nm
        // outside. A target is not held to it: the row at 500 nm still gives 1.
        world.Craft(1, 'P').reachTenths = 200;   // 20 nm
        EXPECT_EQ(m.ClassifyContact(&c, world.record), r.expected);
        ++id;
    }

    // Lost contacts and air tracks of class 0x6000 are out of reach.
    InterceptWorld world;
    Contact& lost = world.AddContact(30, 0x1, InterceptWorld::North(1));
    // Condition bit 0x8 marks the contact as lost. That outweighs everything else: it is a target
    // and only a mile away, yet out of reach.
    lost.conditionBits = 0x8;
    Contact& track = world.AddContact(31, 0x4, InterceptWorld::North(1));
    track.bandWord = 0x6000;
    InterceptMission& m = world.Make({30, 31});
    world.Craft(1, 'P').reachTenths = 200;
    EXPECT_FALSE(m.IsContactInReach(&lost, world.record));
    EXPECT_TRUE(m.IsContactInReach(&track, world.record));   // a target
    // The same air track is asked about twice; the first time only its place in the target list
    // let it count as in reach.
    m.targets.DeleteAll();
    EXPECT_FALSE(m.IsContactInReach(&track, world.record));
}

// The classification code and the class of the contact together choose the wait. Missiles (0x8)
// come round soonest, 1 second when they matter and 5 when they do not, and ships (0x1) with code
// 0 wait 300. Class 0x14 contains the 0x4 bit and gets the interval of 0x4. Contacts of the
// friendly side wait 3600 seconds with either code tried.
TEST(InterceptMission, RecheckIntervals)
{
    struct Row {
        uint32_t classBits;
        uint16_t code;
        uint8_t sideID;
        uint32_t seconds;
    } rows[] = {
        {0x4, 1, 2, 5},    {0x8, 1, 2, 1},    {0x800, 1, 2, 15},  {0x1, 1, 2, 15},
        {0x4, 2, 2, 15},   {0x8, 2, 2, 1},    {0x800, 2, 2, 45},  {0x1, 2, 2, 45},
        {0x4, 5, 2, 5},    {0x8, 5, 2, 1},    {0x14, 5, 2, 5},
        {0x4, 0, 2, 60},   {0x8, 0, 2, 5},    {0x800, 0, 2, 120}, {0x1, 0, 2, 300},
        {0x8, 3, 0, 5},    {0x8, 0, 3, 3600}, {0x1, 4, 3, 3600},
    };
    InterceptWorld world;
    InterceptMission& m = world.Make();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.classBits << " code " << r.code);
        // The contact is not part of the world; class and side are enough, and the chosen interval
        // is read back from the contact itself.
        Contact c;
        c.SetTypeFlags(r.classBits);
        c.sideId = r.sideID;
        m.ScheduleContactCheck(&c, r.code);
        EXPECT_EQ(c.pendingHold, r.seconds);
    }
}

TEST(InterceptMission, TaskPrioritiesAndQueues)
{
    InterceptWorld world;
    // A target gets 100 whatever its class. Of the others, missiles get 90, aircraft 80 and the
    // rest 10. Class 0xC has both the missile and the aircraft bit and gets 90, so the missile bit
    // is decisive.
    struct Row {
        uint16_t id;
        uint32_t classBits;
        uint16_t priority;
    } rows[] = {{20, 0x1, 100}, {21, 0x4, 100}, {30, 0x8, 90}, {31, 0xC, 90}, {32, 0x4, 80}, {33, 0x1, 10}, {34, 0x2, 10}};
    for (const Row& r : rows)
        world.AddContact(r.id, r.classBits);
    InterceptMission& m = world.Make({20, 21});
    for (const Row& r : rows) {
        // MakeTask returns a task that belongs to the caller, hence the unique_ptr; it is not put
        // into one of the mission's queues.
        std::unique_ptr<MissionTask> task(m.MakeTask(world.record->GetContact(r.id)));
        EXPECT_EQ(task->priority, r.priority) << r.id;
    }

    // A plain hostile target is engaged, a vague one kept for interceptors;
    // a target no longer worth anything is given up.
    world.Craft(1, 'P').reachTenths = 200;
    Contact& vague = *world.record->GetContact(21);
    vague.SetArea(new Uncertain_Poly(LatLonPoint{}, 0));
    // Two marks are set so that the end of the test can show which one goes: giving the target up
    // clears 0x4, the mark of an assigned interceptor, and leaves 0x1, so 0x5 becomes 0x1.
    vague.stickyFlags = 0x5;
    m.ConsiderContact(world.record->GetContact(20), world.record);
    m.ConsiderContact(&vague, world.record);
    ASSERT_NE(m.engageTasks.First(), nullptr);
    EXPECT_EQ(m.engageTasks.First()->targetID, 20);
    ASSERT_NE(m.keptTasks.First(), nullptr);
    EXPECT_EQ(m.keptTasks.First()->targetID, 21);
    vague.sideId = 3;   // now friendly
    // A friendly contact classifies as 0 even when it is a target. This second look therefore
    // takes it out of the target list instead of queueing another task.
    m.ConsiderContact(&vague, world.record);
    EXPECT_EQ(m.targets.Find(21), nullptr);
    EXPECT_EQ(vague.stickyFlags, 0x1);
}

// ---- allocation ----

TEST(InterceptMission, TaskSatisfiedRules)
{
    // Against 0x2, 0x4 and 0x8 the count must exceed the need: with a need of 2, two allocated are
    // not enough and three are. Against ships the value must reach the need, so 49 of 50 fails
    // although the count is met. A target stays open whatever has been allocated, as the row with
    // 5 shows.
    struct Row {
        uint32_t classBits;
        bool target;
        uint16_t needCount, needValue, allocatedCount, allocatedValue;
        bool expected;
    } rows[] = {
        {0x2, false, 0, 0, 1, 0, true},     {0x2, false, 0, 0, 0, 0, false},
        {0x2, true, 0, 0, 5, 0, false},     // a target not yet held by the unit is open to it
        {0x4, false, 2, 0, 3, 0, true},     {0x4, false, 2, 0, 2, 0, false},   // one more than needed
        {0x8, false, 0, 0, 1, 0, true},     {0x14, false, 1, 0, 2, 0, true},
        {0x1, false, 9, 50, 9, 49, false},  // by value only, never by count
        {0x1, false, 0, 50, 0, 50, true},   {0x1, true, 0, 0, 0, 0, false},
    };
    InterceptWorld world;
    InterceptMission& m = world.Make({20});
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.classBits << " target " << r.target);
        // The mission has the single target 20, so the id alone decides whether the rules for
        // targets apply.
        MissionTask task(r.target ? 20 : 21);
        task.needCount = r.needCount;
        task.needValue = r.needValue;
        task.allocatedCount = r.allocatedCount;
        task.allocatedValue = r.allocatedValue;
        EXPECT_EQ(m.IsTaskSatisfied(&task, r.classBits, nullptr), r.expected);
    }
    // A unit already engaging the target finds it open.
    InterceptUnit& unit = world.Craft(1, 'P');
    // The attack set shows that the unit is already engaging target 20. The exception for targets
    // then no longer holds, and the usual rule decides: one allocated against a need of 0 is
    // satisfied, as in the first row of the table.
    unit.TargetingRecords().Insert(new AttackOptionSet(20));
    MissionTask task(20);
    task.allocatedCount = 1;
    EXPECT_TRUE(m.IsTaskSatisfied(&task, 0x2, &unit));
}

TEST(InterceptMission, AllocationByTimeAndByValue)
{
    using planningtest::Option;
    InterceptWorld world;
    InterceptMission& m = world.Make({20});
    world.Craft(1, 'P');
    world.Craft(2, 'P');
    StockEntry stock;
    // Large enough that stock does not limit the picks by time; what stops them there is the
    // number wanted and the need for an earlier time.
    stock.count = 50;
    Contact& air = world.AddContact(20, 0x4);

    // By time: want = needCount + 2, each pick earlier than the one before.
    const uint32_t times[] = {50, 30, 30, 40};
    for (const uint32_t t : times)
        m.timedRecords.Append(new TimedRecord(Option(1, 20, &stock, 0x1, 10, t)));
    m.timedRecords.Append(new TimedRecord(Option(2, 20, &stock, 0x2, 10, 10)));
    m.timedRecords.Append(new TimedRecord(Option(2, 20, &stock, 0x2, 10, 20)));
    MissionTask task(20);
    // The need is 0, so two picks are wanted. The 5 already allocated do not reduce that, and the
    // total ends at 5 + 2 = 7.
    task.allocatedCount = 5;   // not subtracted from what is wanted
    EXPECT_EQ(m.AllocateByTime(&task, &air), 30u);
    EXPECT_EQ(task.allocatedCount, 7);
    std::vector<int> quantities;
    for (const TimedRecord* o = m.timedRecords.First(); o; o = o->GetNext())
        quantities.push_back(o->quantity);
    // Two records have the time 30 and the first in the list is taken. The second pick must be
    // earlier than 30, and the 10 is preferred to the 20. The returned 30 equals the time of the
    // first pick.
    EXPECT_EQ(quantities, (std::vector<int>{0, 1, 0, 0, 1, 0}));   // 30 first, then the earliest below it
    m.timedRecords.DeleteAll();

    // A missile's own time limit bounds the first pick.
    world.AddUnit(21, 'W', {}, false).timeLimit = 25;
    Contact& missile = world.AddContact(21, 0x8);
    m.timedRecords.Append(new TimedRecord(Option(1, 21, &stock, 0x1, 10, 30)));
    m.timedRecords.Append(new TimedRecord(Option(1, 21, &stock, 0x1, 10, 24)));
    MissionTask missileTask(21);
    m.AllocateByTime(&missileTask, &missile);
    EXPECT_EQ(missileTask.allocatedCount, 1);
    EXPECT_EQ(m.timedRecords.First()->quantity, 0);
    m.timedRecords.DeleteAll();

    // By value: the largest values until needValue, count untouched.
    Contact& ship = world.AddContact(22, 0x1);
    MissionTask valued(22);
    // A need of 100 is filled from 0: 60 first, then 50 because 40 are still lacking. The 70
    // allocated before are not set against the need but do remain in the total, which becomes 180.
    valued.needValue = 100;
    valued.allocatedValue = 70;   // not subtracted
    StockEntry one;
    one.count = 1;   // the 60 goes once, then the 50
    m.timedRecords.Append(new TimedRecord(Option(1, 22, &one, 0x2, 60, 5)));
    m.timedRecords.Append(new TimedRecord(Option(1, 22, &stock, 0x4, 50, 5)));
    m.AllocateByValue(&valued, &ship);
    EXPECT_EQ(valued.allocatedValue, 70 + 60 + 50);
    EXPECT_EQ(valued.allocatedCount, 0);
    m.timedRecords.DeleteAll();

    // An option with a reason against the shot (out of range) is not taken:
    // the attack would drop it, and its value would stand in for a shot.
    MissionTask reasoned(22);
    reasoned.needValue = 100;
    TimedRecord outOfRange(Option(1, 22, &stock, 0x2, 90, 5));
    // A reason bit rules the option out although it has the highest value, 90. The need of 100 is
    // then met by the 50 taken twice.
    outOfRange.resultBits = ATTACK_OUT_OF_RANGE;
    m.timedRecords.Append(new TimedRecord(outOfRange));
    m.timedRecords.Append(new TimedRecord(Option(1, 22, &stock, 0x4, 50, 5)));
    m.AllocateByValue(&reasoned, &ship);
    EXPECT_EQ(m.timedRecords.First()->quantity, 0);
    EXPECT_EQ(reasoned.allocatedValue, 100);   // the 50 twice
    m.timedRecords.DeleteAll();

    // Then by count with a halving threshold, then fillers.
    MissionTask counted(22);
    counted.needValue = 100;
    // With a need for a count as well, two picks are wanted. The 20000 is passed over although it
    // is the largest value, and the 45 and the 30 go once each, which is all their stock allows.
    // The picks end at the count of 2, with 45 + 30 = 75 still below the 100.
    counted.needCount = 1;   // want 2
    m.timedRecords.Append(new TimedRecord(Option(1, 22, &stock, 0x1, 20000, 5)));
    StockEntry once45, once30;
    once45.count = 1;
    once30.count = 1;
    m.timedRecords.Append(new TimedRecord(Option(1, 22, &once45, 0x1, 45, 5)));
    m.timedRecords.Append(new TimedRecord(Option(1, 22, &once30, 0x1, 30, 5)));
    m.AllocateByValue(&counted, &ship);
    EXPECT_EQ(counted.allocatedCount, 2);
    quantities.clear();
    for (const TimedRecord* o = m.timedRecords.First(); o; o = o->GetNext())
        quantities.push_back(o->quantity);
    EXPECT_EQ(quantities, (std::vector<int>{0, 1, 1}));
    m.timedRecords.DeleteAll();

    StockEntry fillers;
    // More in stock than needed, so the value decides: two at 15 give 30, short of 40, and the
    // third reaches 45. The remaining two are not used.
    fillers.count = 5;
    MissionTask filled(22);
    filled.needValue = 40;
    m.timedRecords.Append(new TimedRecord(Option(1, 22, &fillers, 0x10, 15, 5)));
    m.AllocateByValue(&filled, &ship);
    EXPECT_EQ(m.timedRecords.First()->quantity, 3);
    EXPECT_EQ(filled.allocatedValue, 45);
    m.timedRecords.DeleteAll();
}

TEST(InterceptMission, KeptTasks)
{
    // A task without options is kept even for a contact that is no target. With an option, the
    // kept case is a target whose option carries the flag 0x100 and whose contact has no
    // interceptor yet. A task already allocated, or a contact with the second mark, is refused
    // even without options.
    struct Row {
        const char* what;
        bool target, withOption, wantedFlag;
        uint8_t changed, bandFlag, marks;
        bool kept;
    } rows[] = {
        {"no options", false, false, false, 0, 0, 0, true},
        {"wanted target option", true, true, true, 0, 0, 0, true},
        {"wanted, interceptor already assigned", true, true, true, 0, 0, 0x4, false},
        {"option on a contact that is no target", false, true, true, 0, 0, 0, false},
        {"allocated", false, false, false, 1, 0, 0, false},
        {"second status mark", false, false, false, 0, 1, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        InterceptWorld world;
        Contact& c = world.AddContact(20, 0x4);
        c.bandFlag = r.bandFlag;
        c.stickyFlags = r.marks;
        InterceptMission& m = world.Make(r.target ? std::initializer_list<uint16_t>{20} : std::initializer_list<uint16_t>{});
        // The task is handed over to KeepTask, so the test does not free it and does not look at
        // it again; kept ones are released through the list below.
        auto* task = new MissionTask(20);
        task->changed = r.changed;
        if (r.withOption)
            task->options.Append(new TimedRecord(planningtest::Option(1, 20, nullptr, 1, 1, 1, r.wantedFlag ? 0x100 : 0)));
        m.KeepTask(task, 0x4, &c);
        EXPECT_EQ(m.keptTasks.First() != nullptr, r.kept);
        m.keptTasks.DeleteAll();
    }
}

// ---- assignment and end test ----

TEST(InterceptMission, AssignmentAndSpareAircraft)
{
    InterceptWorld world;
    Contact& target = world.AddContact(20, 0x1, InterceptWorld::North(40));
    // The strength is set the same in three threat entries, so the need for aircraft does not
    // depend on which of them is read.
    target.threat[2] = 3;
    target.threat[3] = 3;
    target.threat[4] = 3;   // strength 3: two aircraft of 2 weapons
    InterceptMission& m = world.Make({20});
    // Distances to the target decide the order: unit 1 is 40 nm away, unit 2 is 10 and unit 3 is
    // 20. So 2 and 3 go first, and their 2 + 2 weapons cover the strength of 3. Unit 1 follows
    // although the need is already met.
    world.Craft(1, 'P', InterceptWorld::North(0));
    world.Craft(2, 'P', InterceptWorld::North(30));
    world.Craft(3, 'P', InterceptWorld::North(20));
    // Nearer to the target than those that are sent, so the test shows that being close does not
    // make up for having no weapons.
    world.Craft(4, 'S', InterceptWorld::North(35)).weapons = 0;   // cannot engage
    // A home mission marks a unit that came from another created mission; it is handed back to
    // mission 6. Unit 5 has none and returns to the standing mission.
    m.units.Find(4)->homeMission = 6;
    world.Craft(5, 'P', InterceptWorld::North(39)).weapons = 0;   // cannot engage, from the standing mission
    world.Craft(6, 'P', InterceptWorld::North(39), 2);            // busy
    world.Craft(7, 'P', InterceptWorld::North(39));
    // The leader on the record means that the group disposes of the unit. It is not assigned,
    // reported as spare or moved, though it is idle, armed and one mile from the target.
    m.units.Find(7)->leaderID = 50;                                // left to its group
    m.keptTasks.Append(new MissionTask(20));

    // Assignment happens here: the scan works through the kept tasks, sends free units and then
    // hands the spare ones back.
    m.OnSideScanned(world.record);
    // The two nearest go first, the remaining free one is given the task too.
    for (const uint16_t id : {1, 2, 3}) {
        EXPECT_EQ(m.units.Find(id)->state, InterceptState::PROCEEDING) << id;
        EXPECT_EQ(m.units.Find(id)->targetID, 20) << id;
    }
    ASSERT_EQ(Notes().paths.size(), 3u);
    EXPECT_EQ(Notes().paths[0].unitID, 2);
    EXPECT_EQ(Notes().paths[1].unitID, 3);
    EXPECT_EQ(Notes().paths[2].unitID, 1);
    EXPECT_EQ(target.stickyFlags & 0x4, 0x4);
    // Posture 1 is the one AircraftPosture expects for a target of class 0x1, given once to each
    // of the three aircraft sent.
    EXPECT_EQ(Notes().postures, (std::vector<uint32_t>{1, 1, 1}));
    EXPECT_EQ(m.units.Find(7)->state, MissionUnitState::IDLE);
    EXPECT_EQ(m.units.Find(6)->state, 2);

    // The two that could not go are reported and sent back.
    ASSERT_EQ(Notes().messages.size(), 2u);
    EXPECT_NE(Notes().messages[0].text.find(ResourceString(0x7B0104)), std::string::npos);
    EXPECT_EQ(Notes().messages[0].messageClass, 0x20);
    EXPECT_EQ(Notes().moves, (std::vector<std::string>{"move 4 to 6", "standing 5 from 5"}));
    EXPECT_EQ(m.extraIDs.First(), nullptr);

    // A kept task the side no longer sees sends nobody.
    InterceptWorld lonely;
    InterceptMission& quiet = lonely.Make({20});
    lonely.Craft(1, 'P');
    quiet.keptTasks.Append(new MissionTask(20));
    quiet.OnSideScanned(lonely.record);
    EXPECT_EQ(quiet.units.Find(1)->state, MissionUnitState::IDLE);
    EXPECT_EQ(Notes().messages.size(), 1u);
}

TEST(InterceptMission, EndTestPrunesThenFinishes)
{
    InterceptWorld world;
    world.AddContact(20, 0x1);
    InterceptMission& m = world.Make({20, 21});
    world.Craft(1, 'P');

    // The first scan drops target 21, which has no contact, and keeps 20. The mission goes on
    // because a target is left.
    m.OnSideScanned(world.record);   // no kept tasks: the end test
    EXPECT_EQ(m.targets.Find(21), nullptr);
    EXPECT_NE(m.targets.Find(20), nullptr);
    EXPECT_EQ(m.IsFinished(), 0);
    Contact* const gone = world.record->GetContact(20);
    // Removing the contact from the record hands it back to the caller, so it has to be deleted
    // here.
    world.record->contacts.Remove(gone);
    delete gone;
    // Losing the last target and finishing are two separate steps: this scan empties the list, and
    // only a later scan that finds it empty ends the mission.
    m.OnSideScanned(world.record);   // pruned to empty: not finished yet
    EXPECT_EQ(m.targets.First(), nullptr);
    EXPECT_EQ(m.IsFinished(), 0);
    m.OnUnitRemoved(nullptr);        // no side: the targets are not looked at
    EXPECT_EQ(m.IsFinished(), 0);
    m.OnSideScanned(world.record);
    EXPECT_EQ(m.IsFinished(), 1);

    // Without units the mission is finished at once, but not while edited.
    InterceptWorld other;
    InterceptMission& empty = other.Make({20});
    // The unit list is empty, but a unit in the editing list stands for a selection still in
    // progress and holds the end back until it is cleared.
    empty.editUnits.Insert(new MissionUnitRec(3));
    empty.OnUnitRemoved(nullptr);
    EXPECT_EQ(empty.IsFinished(), 0);
    empty.editUnits.DeleteAll();
    empty.OnUnitRemoved(nullptr);
    EXPECT_EQ(empty.IsFinished(), 1);
}

TEST(InterceptMission, ReleaseAndQuery)
{
    InterceptWorld world;
    InterceptMission& m = world.Make({20});
    world.Craft(1, 'P', {}, InterceptState::CLOSING_PLAIN);
    m.units.Find(1)->targetID = 20;
    world.Craft(2, 'S', {}, InterceptState::SHADOWING);
    m.units.Find(2)->targetID = 20;
    m.units.Find(2)->homeMission = 7;
    world.Craft(3, 'P');
    m.units.Find(3)->homeMission = 8;
    // The answer depends on state and target together. Unit 1 is closing on 20 and answers 4 for
    // it but 0 for 21, while unit 2 has the same target and answers 0 because it is only
    // shadowing.
    EXPECT_EQ(m.QueryUnit(1, 20), 4);
    EXPECT_EQ(m.QueryUnit(1, 21), 0);
    EXPECT_EQ(m.QueryUnit(2, 20), 0);

    m.ReleaseAllUnits();
    // A unit with a home mission goes there and one without goes back to the standing mission.
    // Only unit 3, an idle aircraft with a home mission, is also marked done and told to land; its
    // base is 0 because this test unit has none.
    EXPECT_EQ(Notes().moves, (std::vector<std::string>{"standing 1 from 5", "move 2 to 7", "move 3 to 8"}));
    EXPECT_EQ(m.units.Find(3)->state, MissionUnitState::DONE);
    EXPECT_EQ(world.Taken(), (Events{{LAND, 3, 0}}));
}

// ---- unit step ----

TEST(InterceptMission, ClosesWithinOneMile)
{
    // Within a mile the known bit 0x8 chooses the state: a firm contact is closed on plainly, a
    // vague one is searched for. Beyond a mile it makes no difference and the unit keeps flying to
    // the point.
    struct Row {
        double nm;
        uint16_t known;
        int16_t expected;
    } rows[] = {
        {0.99, 0x8, InterceptState::CLOSING_PLAIN},
        {0.99, 0, InterceptState::CLOSING},
        {1.01, 0x8, InterceptState::PROCEEDING},   // just beyond a mile: still flies there
        {3.0, 0, InterceptState::PROCEEDING},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.nm << " nm, known " << r.known);
        InterceptWorld world;
        Contact& c = world.AddContact(20, 0x1, InterceptWorld::North(r.nm));
        c.SetArea(new Uncertain_Poly(InterceptWorld::North(r.nm), 0));
        c.knownBits = r.known;
        InterceptMission& m = world.Make({20});
        world.Craft(1, 'P', {}, InterceptState::PROCEEDING);
        m.units.Find(1)->targetID = 20;
        m.units.Find(1)->targetClass = 0x1;
        m.StepUnit(1, 0);
        EXPECT_EQ(m.units.Find(1)->state, r.expected);
        const bool closing = r.expected != InterceptState::PROCEEDING;
        EXPECT_EQ(Notes().paths.empty(), closing);
        const Events events = world.Taken();
        // The next step is posted last, behind any other orders of the same step, so only the tail
        // is checked. A unit that closes in gets this event and no path, and one still proceeding
        // gets a path instead.
        EXPECT_EQ(!events.empty() && std::get<0>(events.back()) == MISSION_UNIT, closing);
    }

    // A non-zero code gives the intercept up.
    InterceptWorld world;
    world.AddContact(20, 0x1, InterceptWorld::North(3));
    InterceptMission& m = world.Make({20});
    world.Craft(1, 'P', {}, InterceptState::PROCEEDING);
    m.units.Find(1)->targetID = 20;
    // The second argument is the step's code. While the unit is proceeding, a non-zero code frees
    // it and posts one more step, so it does not stay without orders.
    m.StepUnit(1, 1);
    EXPECT_EQ(m.units.Find(1)->state, MissionUnitState::IDLE);
    EXPECT_EQ(world.Taken(), (Events{{MISSION_UNIT, 1, 0}}));
}

TEST(InterceptMission, ClosingLegAgainstSubmarines)
{
    // Toward a submarine (0x2) the leg is cut to 30 nm, so 50 becomes 30 while 20 stays 20. The
    // ship at 50 nm gets its full leg. Capability 0x4 leads to dipping only against the submarine,
    // as the last row has it too and keeps closing.
    struct Row {
        uint32_t targetClass;
        double nm;
        uint16_t capabilities;
        double legNm;
        int16_t state;
    } rows[] = {
        {0x2, 50, 0, 30, InterceptState::CLOSING},
        {0x2, 50, 0x4, 30, InterceptState::DIPPING},   // the dipping sonar goes down
        {0x2, 20, 0, 20, InterceptState::CLOSING},
        {0x1, 50, 0x4, 50, InterceptState::CLOSING},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.targetClass << std::dec << " at " << r.nm);
        InterceptWorld world;
        // Has to follow the making of the world, whose constructor resets the notes and this value
        // with them.
        Notes().capabilities = r.capabilities;
        Contact& c = world.AddContact(20, r.targetClass, InterceptWorld::North(r.nm));
        c.SetArea(new Uncertain_Poly(InterceptWorld::North(r.nm), 0));
        InterceptMission& m = world.Make({20});
        world.Craft(1, 'P', {}, InterceptState::CLOSING);
        m.units.Find(1)->targetID = 20;
        m.units.Find(1)->targetClass = r.targetClass;
        m.StepUnit(1, 0);
        ASSERT_EQ(Notes().paths.size(), 1u);
        const int32_t leg = NavMath::Get_Vector({}, Notes().paths[0].point).range;
        // The small margin allows for rounding, since the distance is turned into a position and
        // back.
        EXPECT_NEAR(leg, r.legNm * NM, 8);
        EXPECT_EQ(m.units.Find(1)->state, r.state);
    }

    // Against a plain submarine the closing unit drops a sonobuoy at its point.
    InterceptWorld world;
    world.AddContact(20, 0x2, InterceptWorld::North(5));
    InterceptMission& m = world.Make({20});
    world.Craft(1, 'P', {}, InterceptState::CLOSING_PLAIN);
    m.units.Find(1)->targetID = 20;
    m.units.Find(1)->targetClass = 0x2;
    m.StepUnit(1, 0);
    ASSERT_EQ(Notes().paths.size(), 1u);
    // The drop is attached to the path node, so it happens on reaching the point and is found in
    // the noted path, not in the queue.
    EXPECT_EQ(Notes().paths[0].events, (std::vector<uint8_t>{DROP_SONOBUOY}));
    EXPECT_EQ(m.units.Find(1)->state, InterceptState::DROPPING);
}

TEST(InterceptMission, StepGatesAndIdleUnits)
{
    InterceptWorld world;
    world.AddContact(20, 0x1, InterceptWorld::North(20));
    InterceptMission& m = world.Make({20});
    InterceptUnit& member = world.Craft(1, 'P', {}, InterceptState::PROCEEDING);
    member.SetParentID(50);
    m.units.Find(1)->targetID = 20;
    InterceptUnit& shadow = world.Craft(2, 'P', {}, InterceptState::ORDERED);
    shadow.SetParentID(50);
    world.Craft(3, 'P');
    InterceptUnit& ordered = world.Craft(4, 'P');
    // The flag stands for a path ordered directly, and the mission must not put its own orders
    // over it.
    ordered.SetStateFlags(SimObject::PATH_REQUESTED);

    m.StepUnit(1, 0);   // a group member in state 2 is the group's
    EXPECT_TRUE(world.Taken().empty());
    // Bit 0x1 of the mission flags shows that a step has really been carried out. The gate for
    // group members returns before it is set, and the step of unit 2 sets it.
    EXPECT_EQ(m.missionFlags & 0x1, 0u);
    m.StepUnit(2, 0);   // but one told to engage shadows
    EXPECT_EQ(m.units.Find(2)->state, InterceptState::SHADOWING);
    EXPECT_EQ(m.missionFlags & 0x1, 0x1u);
    m.StepUnit(4, 0);   // under direct orders
    // The queue was last emptied before unit 2 was stepped, so this also shows that the change to
    // shadowing posts no event.
    EXPECT_TRUE(world.Taken().empty());

    // An idle unit holds the lowest altitude of its envelope at speed 0.
    m.StepUnit(3, 0);
    // Radar and ECM are switched off first, with no sonar order for an aircraft. The altitude 10
    // is the lower end of the envelope, and 5 knots is the speed of setting 0.
    EXPECT_EQ(world.Taken(), (Events{{SET_SENSORS, 3, Sensors(3, 1)}, {SET_SENSORS, 3, Sensors(3, 7)},
                                     {SET_ALTITUDE, 3, 10}, {SET_SPEED, 3, 5}}));
}

TEST(InterceptMission, Altitudes)
{
    // Aircraft use the attack range of 50 to 90: an air contact at 70 is met at 70, and one at 30
    // or 0 at the floor of 50. The types U and S go to -10 against submarines and to -4 against
    // surface targets.
    struct Row {
        char letter;
        uint32_t targetClass;
        int16_t contactAltitude;
        int16_t expected;
    } rows[] = {
        {'P', 0x2, 0, 50},  {'A', 0x12, 0, 50}, {'U', 0x2, 0, -10}, {'S', 0x2, 0, -10},
        {'P', 0x4, 70, 70}, {'U', 0x8, 70, 70}, {'P', 0x4, 30, 50}, {'P', 0x4, 0, 50},
        {'P', 0x1, 0, 50},  {'U', 0x1, 0, -4},  {'S', 0x20, 0, -4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.letter << " " << std::hex << r.targetClass);
        InterceptWorld world;
        Contact& c = world.AddContact(20, r.targetClass);
        c.SetAltitude(r.contactAltitude);
        InterceptMission& m = world.Make({20});
        InterceptUnit& unit = world.Craft(1, r.letter);
        EXPECT_EQ(m.GetTaskAltitude(&unit, 20, r.targetClass), r.expected);
    }
    InterceptWorld world;
    InterceptMission& m = world.Make();
    EXPECT_EQ(m.GetPatrolAltitude(&world.Craft(1, 'P'), 0), 10);
    EXPECT_EQ(m.GetPatrolAltitude(&world.Craft(2, 'U'), 0), 10);
    // Of the three types only the ship ignores the envelope and stays at 0; the others take its
    // lower end, 10.
    EXPECT_EQ(m.GetPatrolAltitude(&world.Craft(3, 'S'), 0), 0);
}

TEST(InterceptMission, EmissionSettings)
{
    // Flags and state decide together. The first two rows differ only in bit 0x1: until the
    // mission has been stepped no order is given. A plane gets no sonar order under the same flags
    // as the ship.
    struct Row {
        const char* what;
        char letter;
        int16_t state;
        uint32_t flags;
        bool withPath;
        Events expected;
    } rows[] = {
        {"not yet stepped", 'S', 2, 0x2404, false, {}},
        {"ship, radar on, sonar and ECM off", 'S', 2, 0x2405, false,
         {{SET_SENSORS, 1, Sensors(2, 1)}, {SET_SENSORS, 1, Sensors(3, 7)}, {SET_SENSORS, 1, Sensors(3, 5)}}},
        {"plane: no sonar order", 'P', 2, 0x2405, false, {{SET_SENSORS, 1, Sensors(2, 1)}, {SET_SENSORS, 1, Sensors(3, 7)}}},
        {"attacking: radar and ECM on", 'P', 6, 0x2403, false, {{SET_SENSORS, 1, Sensors(2, 1)}, {SET_SENSORS, 1, Sensors(2, 7)}}},
        {"shadowing ship: ECM and sonar on", 'S', 3, 0x1, false, {{SET_SENSORS, 1, Sensors(2, 7)}, {SET_SENSORS, 1, Sensors(2, 5)}}},
        {"closing ship on the move", 'S', 9, 0x401, true, {{SET_SENSORS, 1, Sensors(2, 5)}}},
        {"closing ship at rest", 'S', 9, 0x1, false, {{SET_SENSORS, 1, Sensors(3, 5)}}},
        {"periodic radar", 'P', 2, 0x9, false, {{SET_SENSORS, 1, Sensors(2, 1)}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        InterceptWorld world;
        InterceptMission& m = world.Make();
        InterceptUnit& unit = world.Craft(1, r.letter, {}, r.state);
        if (r.withPath)
            unit.SetPath(new PositionNode(LatLonPoint{}));
        m.missionFlags = r.flags;
        // Needed for the periodic row, which takes its first time and variation from this group.
        m.DefaultSettingGroup1();
        // A stale order with a value no row expects. It must be gone afterwards, even in the first
        // row, where nothing replaces it.
        gam2arena::PostEvent(new TestEvent(SET_SENSORS, 1, 0xFFFF));   // an older order, removed
        m.SetUnitPosture(1, m.units.Find(1));
        EXPECT_EQ(world.Taken(), r.expected);
        // The record is marked as done even if no order was posted, so a later call with the same
        // state changes nothing.
        EXPECT_EQ(m.units.Find(1)->markBits, 1);
    }
    // The notes still hold those of the last row, because a world clears them only when it is
    // made. 1800 and 40 are the defaults of the first setting group.
    EXPECT_EQ(Notes().timings, (std::vector<std::tuple<uint16_t, uint16_t, uint8_t>>{{1, 1800, 40}}));

    // Once applied, nothing is posted or removed until the state changes.
    InterceptWorld world;
    InterceptMission& m = world.Make();
    world.Craft(1, 'S', {}, 2);
    m.missionFlags = 0x2405;
    m.units.Find(1)->markBits = 1;
    // The same stale order as in the loop, but with the mark already set it must survive, and none
    // of the orders that flags 0x2405 would call for may join it.
    gam2arena::PostEvent(new TestEvent(SET_SENSORS, 1, 0xFFFF));
    m.SetUnitPosture(1, m.units.Find(1));
    EXPECT_EQ(world.Taken(), (Events{{SET_SENSORS, 1, 0xFFFF}}));
}

TEST(InterceptMission, AircraftPosture)
{
    // Single classes have postures of their own. Class 0x14 is treated like 0x4 and gives 8, while
    // 0x2 together with 0x4 gives the posture 4, the same as class 0x20. A ship gets no call at
    // all, which the empty list checks.
    struct Row {
        char letter;
        uint32_t classBits;
        std::vector<uint32_t> expected;
    } rows[] = {
        {'P', 0x0, {0}},  {'P', 0x1, {1}},     {'A', 0x2, {2}},  {'P', 0x4, {8}}, {'P', 0x8, {0x10}},
        {'P', 0x14, {8}}, {'P', 0x6, {4}},     {'P', 0x20, {4}}, {'S', 0x4, {}},
    };
    for (const Row& r : rows) {
        InterceptWorld world;
        InterceptMission& m = world.Make();
        InterceptUnit& unit = world.Craft(1, r.letter);
        m.SetAircraftPosture(&unit, r.classBits);
        EXPECT_EQ(Notes().postures, r.expected) << r.letter << " " << std::hex << r.classBits;
    }
}

TEST(InterceptMission, AttackerStateChanges)
{
    // The same flag has different weight by state: with sameUnit set, a proceeding aircraft stays
    // on its way, but a free one starts attacking. A closing aircraft keeps its state.
    struct Row {
        const char* what;
        int16_t state;
        uint8_t sameUnit;
        int16_t expected;
        Events events;
    } engageRows[] = {
        {"proceeding aircraft engages", InterceptState::PROCEEDING, 0, InterceptState::ENGAGING, {{MISSION_UNIT, 1, 0}}},
        {"its own launch is no engagement", InterceptState::PROCEEDING, 1, InterceptState::PROCEEDING, {}},
        {"free aircraft attacks", MissionUnitState::IDLE, 1, InterceptState::ATTACKING, {{MISSION_UNIT, 1, 0}}},
        {"closing aircraft only sets its emissions", InterceptState::CLOSING, 0, InterceptState::CLOSING, {}},
    };
    for (const Row& r : engageRows) {
        SCOPED_TRACE(r.what);
        InterceptWorld world;
        Contact& c = world.AddContact(20, 0x4);
        InterceptMission& m = world.Make({20});
        world.Craft(1, 'P', {}, r.state);
        // The emissions count as already set, so the expected events need to name only the next
        // step.
        m.units.Find(1)->markBits = 1;
        m.OnEngageResult(1, 1, &c, r.sameUnit);
        EXPECT_EQ(m.units.Find(1)->state, r.expected);
        EXPECT_EQ(world.Taken(), r.events);
        // A free unit had no target before, so it has to take over the one it is shooting at. The
        // other rows start without one and are not checked.
        if (r.state == MissionUnitState::IDLE) {
            EXPECT_EQ(m.units.Find(1)->targetID, 20);
        }
    }

    // The idle check of attackers: no weapons left, or no contacts left.
    struct IdleRow {
        const char* what;
        int16_t state;
        int32_t weapons;
        bool engaged;
        int16_t expected;
        uint16_t targetID;
    } idleRows[] = {
        {"no weapons left", InterceptState::ENGAGING, 0, true, MissionUnitState::IDLE, 0},
        {"still engaging", InterceptState::ENGAGING, 2, true, InterceptState::ENGAGING, 20},
        {"engagement over: after the target again", InterceptState::ENGAGING, 2, false, InterceptState::PROCEEDING, 20},
        {"attack over: free", InterceptState::ATTACKING, 2, false, MissionUnitState::IDLE, 0},
        {"other states are left alone", InterceptState::CLOSING, 0, false, InterceptState::CLOSING, 20},
    };
    for (const IdleRow& r : idleRows) {
        SCOPED_TRACE(r.what);
        InterceptWorld world;
        InterceptMission& m = world.Make({20});
        InterceptUnit& unit = world.Craft(1, 'P', {}, r.state);
        unit.weapons = r.weapons;
        if (r.engaged)
            unit.TargetingRecords().Insert(new AttackOptionSet(20));
        m.units.Find(1)->targetID = 20;
        m.CheckIdleState(m.units.Find(1));
        EXPECT_EQ(m.units.Find(1)->state, r.expected);
        EXPECT_EQ(m.units.Find(1)->targetID, r.targetID);
    }

    // News of a target: lost, or firm again for a closing unit.
    struct NewsRow {
        const char* what;
        int16_t state;
        uint32_t condition;
        uint16_t known;
        int16_t expected;
        bool stepped;
    } newsRows[] = {
        {"proceeding, target lost", InterceptState::PROCEEDING, 0x8, 0, MissionUnitState::IDLE, false},
        {"proceeding, target moved", InterceptState::PROCEEDING, 0, 0, InterceptState::PROCEEDING, true},
        {"closing, target firm again", InterceptState::CLOSING, 0, 0x8, InterceptState::PROCEEDING, true},
        {"closing, target still vague", InterceptState::CLOSING, 0, 0, InterceptState::CLOSING, true},
        {"engaging without contacts", InterceptState::ENGAGING, 0, 0, InterceptState::PROCEEDING, true},
        {"engaging, target lost", InterceptState::ENGAGING, 0x8, 0, MissionUnitState::IDLE, false},
    };
    for (const NewsRow& r : newsRows) {
        SCOPED_TRACE(r.what);
        InterceptWorld world;
        Contact& c = world.AddContact(20, 0x1, InterceptWorld::North(5));
        c.SetArea(new Uncertain_Poly(InterceptWorld::North(5), 0));
        c.conditionBits = r.condition;
        c.knownBits = r.known;
        c.changeBits = 0x4;
        // The mark of an assigned interceptor. It must go when the unit gives up and stay
        // otherwise, because KeepTask refuses a wanted target that still carries it and no
        // replacement would be sent.
        c.stickyFlags = 0x4;
        InterceptMission& m = world.Make({20});
        world.Craft(1, 'P', {}, r.state);
        m.units.Find(1)->targetID = 20;
        m.ConsiderContact(&c, world.record);
        EXPECT_EQ(m.units.Find(1)->state, r.expected);
        const Events events = world.Taken();
        EXPECT_EQ(!events.empty() && std::get<0>(events.back()) == MISSION_UNIT, r.stepped);
        EXPECT_EQ(c.stickyFlags & 0x4, r.expected == MissionUnitState::IDLE ? 0 : 0x4);
    }
}

TEST(InterceptMission, ShadowEngageAndDipSteps)
{
    // A shadowing unit the engagement test refuses goes free: alone it is
    // stepped again, in a group its group is told.
    for (const uint16_t leader : {0, 50}) {
        InterceptWorld world;
        InterceptMission& m = world.Make({20});
        world.AddContact(20, 0x1, InterceptWorld::North(40));
        // Group membership is held twice, as the parent on the unit and as the leader on the
        // mission's record, and both are set alike here. With 0 the unit is alone.
        world.Craft(1, 'S', {}, InterceptState::SHADOWING).SetParentID(leader);
        m.units.Find(1)->targetID = 20;
        m.units.Find(1)->leaderID = leader;
        m.StepUnit(1, 0);
        EXPECT_EQ(m.units.Find(1)->state, MissionUnitState::IDLE) << leader;
        const Events events = world.Taken();
        EXPECT_EQ(!events.empty() && std::get<0>(events.back()) == MISSION_UNIT, leader == 0) << leader;
    }

    // An engaging unit: lost target, no contacts left, no home base.
    struct Row {
        const char* what;
        bool contact;
        bool engaged;
        int16_t expected;
    } rows[] = {
        {"target gone", false, true, MissionUnitState::IDLE},
        {"no contacts left", true, false, InterceptState::PROCEEDING},
        {"still engaging, no base to pull back to", true, true, MissionUnitState::IDLE},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        InterceptWorld world;
        if (r.contact)
            world.AddContact(20, 0x4, InterceptWorld::North(5));
        InterceptMission& m = world.Make({20});
        InterceptUnit& unit = world.Craft(1, 'P', {}, InterceptState::ENGAGING);
        if (r.engaged)
            unit.TargetingRecords().Insert(new AttackOptionSet(20));
        m.units.Find(1)->targetID = 20;
        m.units.Find(1)->targetClass = 0x4;
        m.StepUnit(1, 0);
        EXPECT_EQ(m.units.Find(1)->state, r.expected);
        EXPECT_TRUE(Notes().paths.empty());
    }

    // A dipping unit waits two minutes at the end of its path, then closes.
    InterceptWorld world;
    world.AddContact(20, 0x2, InterceptWorld::North(5));
    InterceptMission& m = world.Make({20});
    InterceptUnit& unit = world.Craft(1, 'P', {}, InterceptState::DIPPING);
    m.units.Find(1)->targetID = 20;
    m.units.Find(1)->targetClass = 0x2;
    unit.SetPath(new PositionNode(InterceptWorld::North(1)));
    m.StepUnit(1, 0);
    // The wait is an event on the unit's own path node, not one in the queue, so it runs from the
    // arrival there. The state does not change yet.
    const Event* waiting = unit.GetPath()->GetEvents().First();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->TypeCode(), MISSION_UNIT);
    EXPECT_EQ(waiting->GetTime().Get(), 120u);
    EXPECT_EQ(m.units.Find(1)->state, InterceptState::DIPPING);
    // Clearing the path stands for the wait being over; the same step on a unit without a path now
    // ends the dip.
    unit.ClearPath();
    m.units.Find(1)->markBits = 1;
    m.StepUnit(1, 0);
    EXPECT_EQ(m.units.Find(1)->state, InterceptState::CLOSING);
    // 50 is the floor of the attack altitudes, used against class 0x2, and 12 knots is the speed
    // of setting 1. The next step comes after both, so the unit closes in with its new orders
    // already given.
    EXPECT_EQ(world.Taken(), (Events{{SET_ALTITUDE, 1, 50}, {SET_SPEED, 1, 12}, {MISSION_UNIT, 1, 0}}));
}

// A plane with a home base draws back toward it by a share of the way that
// depends on its step, and one that no target takes lands there.
TEST(InterceptMission, PlanesWithAHomeBase)
{
    // The plane at the origin, its base 100 nm north: the leg ends the share
    // in percent of the way, in nautical miles.
    const auto addPlane = [](InterceptWorld& world, int16_t state) -> Plane& {
        // With the base 100 nm away, one percent of the way is one mile, so the shares in the
        // table can be read as distances. A real Plane is used because it has a home base. As with
        // Craft, the mission must already exist.
        world.AddUnit(50, 'B', InterceptWorld::North(100), false);
        auto* plane = new Plane();
        plane->SetKey(1);
        plane->homeBaseID = 50;
        plane->sideEntryID = world.record->GetKey();
        world.units.Insert(plane);
        world.record->ownUnits.Insert(new IDNode(1));
        auto* r = new MissionUnitRec(1);
        r->state = state;
        r->targetID = 20;
        r->targetClass = 0x4;
        world.M().units.Insert(r);
        return *plane;
    };
    // The share is checked as a range, with a tenth of a mile allowed at either end for rounding.
    // Drawing back is a move within the step and not a change of it, so the state is expected to
    // stay the same.
    struct Row {
        const char* what;
        int16_t state;
        uint8_t code;
        bool engaged;
        int lowPercent, highPercent;
    } rows[] = {
        {"plain target, non-zero code", InterceptState::CLOSING_PLAIN, 1, false, 5, 14},
        {"engaging", InterceptState::ENGAGING, 0, true, 10, 29},
        {"closing on a target at its own position", InterceptState::CLOSING, 0, false, 1, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        InterceptWorld world;
        // Placed at the origin like the plane, so the leg measured below comes from the pull
        // toward the base and not from flying to the target.
        world.AddContact(20, 0x4);   // at the plane
        InterceptMission& m = world.Make({20});
        Plane& plane = addPlane(world, r.state);
        if (r.engaged)
            plane.TargetingRecords().Insert(new AttackOptionSet(20));
        m.StepUnit(1, r.code);
        EXPECT_EQ(m.units.Find(1)->state, r.state);
        ASSERT_EQ(Notes().paths.size(), 1u);
        const int32_t range = NavMath::Get_Vector({}, Notes().paths[0].point).range;
        EXPECT_GE(range, r.lowPercent * NM - NM / 10);
        EXPECT_LE(range, r.highPercent * NM + NM / 10);
    }

    // A spare plane from a created mission is sent to land at its base and
    // is not moved by the side.
    InterceptWorld world;
    world.AddContact(20, 0x1, InterceptWorld::North(40));
    InterceptMission& m = world.Make({20});
    addPlane(world, MissionUnitState::IDLE);
    // In AssignmentAndSpareAircraft a spare ship with a home mission was moved there by the side.
    // The plane instead gets a landing order for base 50, and the list of moves must stay empty.
    m.units.Find(1)->homeMission = 7;
    m.keptTasks.Append(new MissionTask(20));
    m.OnSideScanned(world.record);
    ASSERT_EQ(Notes().messages.size(), 1u);
    EXPECT_TRUE(Notes().moves.empty());
    EXPECT_EQ(world.Taken(), (Events{{LAND, 1, 50}}));
}
