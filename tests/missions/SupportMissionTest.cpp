// SupportMissionTest.cpp: the support mission's creation and points, its
// description, role answers, timing defaults, altitudes, emission orders,
// the launch of its aircraft and its saved form. The unit step is
// SupportStepTest.cpp, the contacts SupportContactsTest.cpp.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/StreamFields.h"
#include "missions/MissionList.h"
#include "missions/OpsStaff.h"
#include "units/PlaneRec.h"
#include "SupportWorld.h"

namespace {

using namespace supporttest;

// Each test builds its own world here, so missions, units and the records kept by Notes() do not
// carry over between tests. They do carry over between the rows of a table, which is why the loops
// clear those records, drain the event queue or use new ids. Tests act on the mission held in
// `support` and then compare its fields, the recorded messages and sensor orders, or the saved
// bytes.
class Support : public ::testing::Test, public SupportWorld {};

// The refused call comes first on purpose: when the next creation by the same staff still gets
// FIRST_CREATED_MISSION_ID, the refusal cannot have used up an id.
TEST_F(Support, MadeWithoutPointsIsRefusedWithoutUsingAnID)
{
    for (const uint16_t kind : {SupportMission::KIND_SUPPORT, SupportMission::KIND_RECON_SHIP}) {
        SCOPED_TRACE(kind);
        // The message record outlives the loop pass, so without this the second kind would be
        // compared with leftovers of the first.
        Notes().messages.clear();
        OpsStaff staff(&side);
        IDList none;
        EXPECT_EQ(staff.CreateMission("Eyes", kind, nullptr, &none), 0);
        EXPECT_EQ(Notes().messages,
                  std::vector<std::string>{"The reconnaissance mission Eyes has no reference points and has been "
                                           "cancelled."});

        IDList points;
        points.Insert(new IDNode(side.AddPoint(LatLonPoint(NM, 0))));
        const uint16_t id = staff.CreateMission("Eyes", kind, nullptr, &points);
        EXPECT_EQ(id, FIRST_CREATED_MISSION_ID);
        auto* made = dynamic_cast<SupportMission*>(staff.Find(id));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetType(), SupportMission::TYPE);
        EXPECT_EQ(made->creationKind, kind);
        EXPECT_EQ(made->missionFlags, SupportMission::NEW_FLAGS);
    }
    // Loading makes the mission through the registered maker, from an id and a side alone, with no
    // points needed. The maker hands over ownership, hence the unique_ptr.
    const std::unique_ptr<MissionRecord> loaded(GetMissionLoadMaker(MissionType::SUPPORT)(5, &side));
    EXPECT_EQ(loaded->GetType(), SupportMission::TYPE);
    EXPECT_NE(dynamic_cast<SupportMission*>(loaded.get()), nullptr);
}

// Repeated or unknown ids change nothing but the description; an empty list
// only tells the player. Either way the description is built again.
TEST_F(Support, AddAndRemovePoints)
{
    // Lists are given in mixed order with repeats and the result is ascending without duplicates:
    // adding 7 and 12 to 12, 40 gives 7, 12, 40. Removing 9 twice, which is not in the list,
    // leaves 12, 40, and removing both points may empty the list.
    const struct {
        bool add;
        std::vector<uint16_t> ids;
        std::vector<uint16_t> expected;
        const char* message;   // to the player, or null
    } rows[] = {
        {true, {}, {12, 40}, "Aid: there are no reference points to add."},
        {true, {12, 40}, {12, 40}, nullptr},
        {true, {7, 12}, {7, 12, 40}, nullptr},
        {false, {}, {12, 40}, "Aid: there are no reference points to remove."},
        {false, {9, 9}, {12, 40}, nullptr},
        {false, {40, 12}, {}, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.add ? "add" : "remove") << " " << row.ids.size());
        SupportMission& m = MakeSupport({}, {12, 40});
        // A missing description shows whether it was built again.
        delete[] m.savedName;
        // Null replaces the freed pointer so that nothing can read the old text, and a later
        // non-null name must come from AddPoints or RemovePoints.
        m.savedName = nullptr;
        Notes().messages.clear();
        IDList list;
        for (const uint16_t id : row.ids)
            list.Insert(new IDNode(id));
        if (row.add)
            m.AddPoints(&list);
        else
            m.RemovePoints(&list);
        EXPECT_EQ(Ids(m.SupportPoints), row.expected);
        EXPECT_EQ(Notes().messages, row.message ? std::vector<std::string>{row.message} : std::vector<std::string>{});
        ASSERT_NE(m.GetSavedName(), nullptr);
    }
    // A null list is treated like an empty one. Messages were not cleared since the last row, so
    // the check looks at the newest line alone.
    support->AddPoints(nullptr);
    EXPECT_EQ(Notes().messages.back(), "Aid: there are no reference points to add.");
}

TEST_F(Support, DescriptionByKindAndPoints)
{
    // Kinds 6 and 7 have their own wording and 9 falls back to the general one. The ids are listed
    // in ascending order, so 40, 12 reads "12, 40", and without points the colon goes too.
    const struct {
        uint16_t kind;
        std::vector<uint16_t> ids;
        const char* expected;
    } rows[] = {
        {6, {12, 40}, "Support around reference points: 12, 40"},
        {7, {40, 12}, "Recon ship around reference points: 12, 40"},
        {9, {12}, "Support mission: 12"},
        {6, {}, "Support around reference points"},
    };
    for (const auto& row : rows) {
        SupportMission& m = MakeSupport({}, row.ids, row.kind);
        if (row.ids.empty()) {
            // Emptying the list directly goes round RemovePoints, so the description has to be
            // built again by hand before it is compared.
            m.SupportPoints.DeleteAll();
            m.SaveName();
        }
        EXPECT_EQ(std::string(m.GetSavedName()), row.expected);
    }
}

// The kinds differ in two places. Kind 7 alone sets the mask to 1, and kind 6 alone has 900, 25 as
// the second pair of the first group where the others have 300, 50. Groups two and three are the
// same for all three kinds.
TEST_F(Support, KindSetsThreatMaskAndFirstTimingGroup)
{
    const struct {
        uint16_t kind;
        uint32_t mask;
        std::vector<uint16_t> timings;
    } rows[] = {
        {6, 0, {900, 50, 900, 25, 300, 50, 60, 50, 90, 50, 60, 50}},
        {7, 1, {900, 50, 300, 50, 300, 50, 60, 50, 90, 50, 60, 50}},
        {8, 0, {900, 50, 300, 50, 300, 50, 60, 50, 90, 50, 60, 50}},
    };
    for (const auto& row : rows) {
        SupportMission& m = MakeSupport({}, {1}, row.kind);
        EXPECT_EQ(m.targetClasses, row.mask);
        m.DefaultSettingGroup1();
        m.DefaultSettingGroup2();
        m.DefaultSettingGroup3();
        // The three groups are joined into one list of twelve, four values each, so places 0 to 3
        // of a row are group one, 4 to 7 group two and 8 to 11 group three.
        std::vector<uint16_t> timings(m.settingGroup1, m.settingGroup1 + 4);
        timings.insert(timings.end(), m.settingGroup2, m.settingGroup2 + 4);
        timings.insert(timings.end(), m.settingGroup3, m.settingGroup3 + 4);
        EXPECT_EQ(timings, row.timings) << row.kind;
    }
}

TEST_F(Support, RoleIsTwoWhileClosingWatchingOrApproachingThatContact)
{
    MakeSupport({}, {1});
    Join(7);
    // Two conditions must hold together for the answer 2: the state is one of the three, and the
    // contact asked about is the unit's own target. Closing on 30 but asked about 31 gives 0, as
    // does shadowing 30 itself.
    const struct {
        int16_t state;
        uint16_t target;
        uint16_t asked;
        uint16_t expected;
    } rows[] = {
        {SupportState::CLOSING, 30, 30, 2},   {SupportState::WATCHING, 30, 30, 2},
        {SupportState::APPROACHING, 30, 30, 2}, {SupportState::CLOSING, 30, 31, 0},
        {SupportState::SHADOW, 30, 30, 0},    {SupportState::TRAVEL, 30, 30, 0},
        {SupportState::JOINING, 30, 30, 0},
    };
    for (const auto& row : rows) {
        Entry(7).state = row.state;
        Entry(7).targetID = row.target;
        EXPECT_EQ(support->QueryUnit(7, row.asked), row.expected) << row.state;
    }
    // Unit 8 never joined the mission, so there is no entry to read and the answer is 0.
    EXPECT_EQ(support->QueryUnit(8, 30), 0);
}

TEST_F(Support, AltitudesByUnitAndContactClass)
{
    MakeSupport({}, {1});
    // The floor limits how deep a submarine is sent: against a submarine it goes to -10 with a
    // floor of -30, but stops at -6 when the floor is -6. The ship row has a floor of -30 as well
    // and stays at 0. Aircraft rows travel at 301 and drop to their own floor, -1 or 0, against
    // submarines.
    const struct {
        char letter;
        int16_t floor;   // the lowest altitude of the unit's bands
        int16_t transit, againstSubmarine, againstOther, watch;
    } rows[] = {
        {'S', -30, 0, 0, 0, 0},
        {'G', 0, 0, 0, 0, 0},
        {'B', 0, 0, 0, 0, 0},
        {'F', 0, 0, 0, 0, 0},
        {'U', -30, -4, -10, -4, -10},
        {'U', -6, -4, -6, -4, -6},
        {'A', -1, 301, -1, 301, -1},
        {'P', 0, 301, 0, 301, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.letter << " " << row.floor);
        SupportUnit unit(1, row.letter);
        unit.SetFloor(row.floor);
        EXPECT_EQ(support->GetPatrolAltitude(&unit, 0), row.transit);
        EXPECT_EQ(support->GetTaskAltitude(&unit, 0, 0x2), row.againstSubmarine);
        // Class bits are tested in combination: 0x12 still counts as a submarine contact, while
        // 0x6, which also holds the 0x2 bit, gets the altitude for other contacts.
        EXPECT_EQ(support->GetTaskAltitude(&unit, 0, 0x12), row.againstSubmarine);
        EXPECT_EQ(support->GetTaskAltitude(&unit, 0, 0x1), row.againstOther);
        EXPECT_EQ(support->GetTaskAltitude(&unit, 0, 0x6), row.againstOther);
        EXPECT_EQ(SupportMission::GetWatchAltitude(&unit), row.watch);
    }
    // Both range queries accept a null unit and answer 0 instead of reading it.
    EXPECT_EQ(support->GetUnitRange(nullptr, 1), 0u);
    EXPECT_EQ(support->GetPlaneRange(nullptr, 1), 0u);
}

// Sensor orders as (mode << 8 | sensor class, first time): radar 1, sonar 5,
// ECM 7; mode 2 active, 3 passive.
TEST_F(Support, EmissionsByStateAndFlags)
{
    constexpr uint32_t ON = 0x200, OFF = 0x300;
    constexpr uint32_t RADAR = 1, SONAR = 5, ECM = 7;
    using Orders = std::vector<std::pair<uint32_t, uint16_t>>;
    // Three flag sets are used: in the rows where the state does not interfere, 0x2402 makes the
    // sensors passive, 0x9008 periodic, and 0x4804 stands for active. The last two rows combine
    // them to show precedence: 0xFC0E is all three and ends active, 0xB40A is passive with
    // periodic and ends passive. Shadowing and watching override the flags with radar passive, ECM
    // and sonar active.
    const struct {
        const char* name;
        char letter;
        int16_t state;
        uint32_t flags;
        Orders expected;
    } rows[] = {
        {"new mission's flags", 'S', 1, 0x2402, {{OFF | RADAR, 0}, {OFF | ECM, 0}, {OFF | SONAR, 0}}},
        {"air group: no sonar", 'A', 1, 0x2402, {{OFF | RADAR, 0}, {OFF | ECM, 0}}},
        {"plane shadowing: no sonar", 'P', 3, 0x2402, {{OFF | RADAR, 0}, {ON | ECM, 0}}},
        {"engaging", 'S', 6, 0x2402, {{ON | RADAR, 0}, {ON | ECM, 0}, {OFF | SONAR, 0}}},
        {"watching", 'S', 7, 0x4804, {{OFF | RADAR, 0}, {ON | ECM, 0}, {ON | SONAR, 0}}},
        {"shadowing", 'U', 3, 0x2402, {{OFF | RADAR, 0}, {ON | ECM, 0}, {ON | SONAR, 0}}},
        {"shadow begun, no flags", 'U', 0x13, 0, {{ON | SONAR, 0}}},
        {"periodic", 'U', 1, 0x9008, {{ON | RADAR, 901}, {ON | ECM, 903}, {ON | SONAR, 902}}},
        {"active before passive before periodic", 'S', 5, 0xFC0E, {{ON | RADAR, 0}, {ON | ECM, 0}, {ON | SONAR, 0}}},
        {"passive before periodic", 'S', 5, 0xB40A, {{OFF | RADAR, 0}, {OFF | ECM, 0}, {OFF | SONAR, 0}}},
    };
    uint16_t id = 10;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MakeSupport({}, {1});
        // Three different first times show which group feeds which sensor: 901 reaches radar, 902
        // sonar and 903 ECM. They appear in the periodic row alone; the other orders start at 0.
        support->settingGroup1[0] = 901;
        support->settingGroup2[0] = 902;
        support->settingGroup3[0] = 903;
        Join(++id, row.letter, row.state);
        for (const bool managed : {false, true}) {
            Notes().sensors.clear();
            // The applied mark from the previous pass would make SetUnitPosture do nothing, so it
            // is cleared before the managed pass.
            Entry(id).markBits = 0;
            // Without EMISSIONS_MANAGED no order may go out whatever the other flags say, yet the
            // unit is still marked as handled.
            support->missionFlags = row.flags | (managed ? SupportMission::EMISSIONS_MANAGED : 0);
            support->SetUnitPosture(id, &Entry(id));
            Orders orders;
            for (const auto& [unitID, order, first] : Notes().sensors)
                orders.emplace_back(order, first);
            // The comparison covers sequence as well as content: radar, then ECM, then sonar.
            EXPECT_EQ(orders, managed ? row.expected : Orders{});
            EXPECT_EQ(Entry(id).markBits & UNIT_POSTURE_APPLIED, UNIT_POSTURE_APPLIED);
            // Once per state: nothing more until the mark is cleared.
            support->SetUnitPosture(id, &Entry(id));
            EXPECT_EQ(Notes().sensors.size(), managed ? row.expected.size() : 0u);
        }
        // Drains the event queue so that this row's events do not pile up into the next.
        Taken();
    }
}

TEST_F(Support, UnitGoneGetsNoSonarOrder)
{
    MakeSupport({}, {1});
    // The entry is inserted by hand instead of through Join, so the mission knows a unit 9 that
    // does not exist in the world. Sonar depends on the unit itself and is left out, while the
    // other two of the three orders still go.
    support->units.Insert(new MissionUnitRec(9));
    support->missionFlags = 0x2402 | SupportMission::EMISSIONS_MANAGED;
    support->SetUnitPosture(9, support->units.Find(9));
    EXPECT_EQ(Notes().sensors.size(), 2u);
}

// Holders of aircraft records for the launch.
class Holder : public unittest::TestUnit {
public:
    explicit Holder(uint16_t id) : TestUnit('S') { SetKey(id); }
    // The launch reaches the aircraft through this override, so the records a test puts into
    // `records` are the ones it finds.
    PlaneRecList* GetPlaneRecList() override { return &records; }
    PlaneRecList records;
};

class SupportLaunch : public Support {
protected:
    SupportLaunch()
    {
        MakeSupport({}, {1});
        for (const uint16_t id : {30, 31}) {
            // Holders are stored by id minus 30, the same arithmetic AddRef uses, so AddRef
            // accepts the holder ids 30 and 31 and no others.
            holders[id - 30] = new Holder(id);
            units.Insert(holders[id - 30]);
        }
        // Holder 31 moves with a group.
        auto* grouped = new MissionUnitRec(31);
        grouped->leaderID = 50;
        support->units.Insert(grouped);
    }
    // Builds both halves of one aircraft group: the record at the holder and the mission's
    // reference to it, tied by holder and record id. Count and flags are written alike to both, so
    // that the two sides agree when the launch starts.
    void AddRef(uint16_t holderID, uint16_t recordID, uint8_t count, uint32_t flags = 0x10F)
    {
        auto* planes = new PlaneRec(recordID);
        planes->unitID = holderID;
        planes->count = count;
        planes->flags = flags;
        holders[holderID - 30]->records.Insert(planes);
        auto* ref = new PlaneRecRef(support->planeRefs.NewKey());
        ref->holderID = holderID;
        ref->recordID = recordID;
        ref->count = count;
        ref->recordFlags = flags;
        support->planeRefs.Insert(ref);
    }
    // Returns the counts in list order, so references added by a launch show up after the existing
    // ones.
    std::vector<uint8_t> Counts() const
    {
        std::vector<uint8_t> counts;
        for (const PlaneRecRef* r = support->planeRefs.First(); r != nullptr; r = r->GetNext())
            counts.push_back(r->count);
        return counts;
    }

    Holder* holders[2] = {};
};

// Taking a third splits each ready reference: 7 becomes 5 with a new reference of 2, and 2 becomes
// 1 and 1, because a third of 2 cut short is 0 but at least one aircraft goes. The new references
// stand at the end, giving 5, 1, 5, 5, 4, 2, 1. Launching whole leaves the counts as they were.
TEST_F(SupportLaunch, ReadyReferencesLaunchOnceWholeOrAThird)
{
    for (const bool third : {false, true}) {
        SCOPED_TRACE(third);
        // Both the references and the holders' records go, since the next pass adds records 1 to 5
        // again under the same ids.
        support->planeRefs.DeleteAll();
        for (Holder* h : holders)
            h->records.DeleteAll();
        AddRef(30, 1, 7);
        AddRef(30, 2, 2);
        AddRef(30, 3, 5, 0x10F | 0x2000);   // held back
        AddRef(30, 4, 5, 0x10E);            // not ready
        AddRef(31, 5, 4);                   // its holder moves with a group
        // Plain assignment also removes the AIRCRAFT_WAIT flag left by the previous pass; with it
        // still set, SetAircraftWait would launch nothing.
        support->missionFlags = third ? MissionFlag::THIRD_AT_A_TIME : 0;
        support->SetAircraftWait();
        EXPECT_EQ(Counts(), third ? (std::vector<uint8_t>{5, 1, 5, 5, 4, 2, 1}) : (std::vector<uint8_t>{7, 2, 5, 5, 4}));
        const auto launches = Taken();
        ASSERT_EQ(launches.size(), 2u);
        EXPECT_EQ(std::get<0>(launches[0]), LAUNCH);
        EXPECT_EQ(support->missionFlags & MissionFlag::AIRCRAFT_WAIT, MissionFlag::AIRCRAFT_WAIT);
        support->SetAircraftWait();
        EXPECT_TRUE(Taken().empty());
    }
}

// The saved form: the base record, the point count, the ids in ascending
// order; a record cut anywhere is refused with nothing kept.
TEST_F(Support, SavedFormRoundTripsAndRefusesACutRecord)
{
    MakeSupport({}, {12, 40, 7});
    Join(7);
    support->missionFlags = 0x2403;
    std::ostringstream out;
    ASSERT_TRUE(support->Save(out));
    const std::string bytes = out.str();
    ASSERT_GT(bytes.size(), 8u);
    // The tail is read as 16-bit values, low byte first: count 3, then 7, 12 and 40 (0x28),
    // although the points were given as 12, 40, 7. The length 8 is passed explicitly because the
    // literal contains zero bytes.
    EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("\x03\x00\x07\x00\x0C\x00\x28\x00", 8));

    SupportMission loaded(5, &side);
    std::istringstream in(bytes);
    uint16_t type = 0;
    // The type stands at the front of the record and Load expects it to have been read already, so
    // it is taken off the stream first.
    LoadField(in, type);
    EXPECT_EQ(type, SupportMission::TYPE);
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_EQ(Ids(loaded.SupportPoints), (std::vector<uint16_t>{7, 12, 40}));
    EXPECT_EQ(loaded.GetID(), 5);
    EXPECT_EQ(loaded.creationKind, SupportMission::KIND_RECON_SHIP);
    EXPECT_NE(loaded.units.Find(7), nullptr);
    loaded.SaveName();
    EXPECT_EQ(std::string(loaded.GetSavedName()), std::string(support->GetSavedName()));
    std::ostringstream again;
    loaded.Save(again);
    // Saving the loaded mission must give the same bytes again, which also covers base fields that
    // are not compared one by one.
    EXPECT_EQ(again.str(), bytes);

    // Starts at 2 because the type takes the first two bytes and has to be readable. Every shorter
    // length than the full record is then tried, so a cut inside the base record, the count or an
    // id is covered.
    for (size_t length = 2; length < bytes.size(); ++length) {
        std::istringstream cut(bytes.substr(0, length));
        LoadField(cut, type);
        SupportMission refused(5, &side);
        EXPECT_FALSE(refused.Load(cut)) << length;
        EXPECT_TRUE(cut.fail());
        EXPECT_EQ(refused.SupportPoints.First(), nullptr);
        EXPECT_EQ(refused.units.First(), nullptr);
    }
}

TEST_F(Support, MissionListLoadsTheTypeAndDropsACutOne)
{
    MissionList list(&side);
    MakeSupport({}, {12, 40, 7});
    // release() hands the mission to the list and leaves `support` null, so the fixture must not
    // be used to reach it afterwards.
    list.Insert(support.release());
    std::ostringstream out;
    ASSERT_TRUE(list.Save(out));
    const std::string bytes = out.str();

    MissionList back(&side);
    std::istringstream in(bytes);
    ASSERT_TRUE(back.Load(in));
    auto* loaded = dynamic_cast<SupportMission*>(back.Find(5));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Ids(loaded->SupportPoints), (std::vector<uint16_t>{7, 12, 40}));

    MissionList cut(&side);
    // A single missing byte at the end is enough: the load fails and the list stays empty instead
    // of keeping a half-read mission.
    std::istringstream shortened(bytes.substr(0, bytes.size() - 1));
    EXPECT_FALSE(cut.Load(shortened));
    EXPECT_TRUE(shortened.fail());
    EXPECT_EQ(cut.First(), nullptr);
}

} // namespace
