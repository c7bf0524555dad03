// TransitMissionTest.cpp: the transit mission's creation, reference points
// and description, roles, release, aircraft attack class, suspension and
// resumption, emission defaults and saved form. The unit step is
// TransitStepTest.cpp, the contacts TransitContactsTest.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "missions/MissionList.h"
#include "missions/MissionNameRecord.h"
#include "missions/OpsStaff.h"
#include "TransitWorld.h"
#include "support/MissionsCallsGroups.h"

namespace {

using namespace transittest;

// Google Test builds a fresh fixture for each test, so no test sees another's units, points or
// flags. MakeTransit sets the mission that `transit` points to, Put adds a unit whose mission
// record Item reaches, Notes keeps what the code under test reported, and Taken hands over the
// pending events and empties the queue.
class Transit : public ::testing::Test, public TransitWorld {};

// The refusal is tried twice, through the staff with an empty list and through the constructor
// with no list. A good list then has to get the very first mission ID, which shows that the
// refused attempt used none up.
TEST_F(Transit, MadeWithoutPointsIsRefusedWithoutUsingAnID)
{
    const std::unique_ptr<MissionRecord> loaded(GetMissionLoadMaker(TransitMission::TYPE)(4, &side));
    EXPECT_EQ(loaded->GetType(), TransitMission::TYPE);
    OpsStaff staff(&side);
    const std::vector<std::string> notice{
        "The transit mission Ferry run, which has no reference points, was not created."};
    IDList none;
    // 0 is the staff's answer for "not created", so it can't serve as a mission ID.
    EXPECT_EQ(staff.CreateMission("Ferry run", TransitMission::KIND, nullptr, &none), 0);
    EXPECT_EQ(Notes().messages, notice);
    Notes().messages.clear();
    // The constructor reports the refusal itself but still leaves an object behind. Whoever builds
    // a mission directly has to ask IsValid before using it.
    TransitMission withoutList(TransitMission::KIND, "Ferry run", nullptr, &side);
    EXPECT_FALSE(withoutList.IsValid());
    EXPECT_EQ(Notes().messages, notice);
    IDList points;
    points.Insert(new IDNode(side.AddPoint(LatLonPoint(NM, 0))));
    const uint16_t id = staff.CreateMission("Ferry run", TransitMission::KIND, nullptr, &points);
    EXPECT_EQ(id, FIRST_CREATED_MISSION_ID);
    MissionRecord* const made = staff.Find(id);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), TransitMission::TYPE);
    // Only the low 16 bits are compared, so flags above them may change without failing this.
    EXPECT_EQ(made->missionFlags & 0xFFFF, 0x2402u);
    EXPECT_EQ(std::string(made->GetSavedName()), "Transit to reference points 1");
}

// The IDs go in as 40, 12 and come out as 12, 40, so the text follows the ID order and not the
// order of insertion. With no points the words "to reference points" go too, leaving just
// "Transit".
TEST_F(Transit, DescriptionListsThePointsInIdOrder)
{
    const struct {
        std::vector<uint16_t> ids;
        const char* text;
    } rows[] = {
        {{40, 12}, "Transit to reference points 12, 40"},
        {{7}, "Transit to reference points 7"},
        {{}, "Transit"},
    };
    for (const auto& row : rows) {
        IDList list;
        for (const uint16_t id : row.ids)
            list.Insert(new IDNode(id));
        TransitMission m(TransitMission::KIND, "Run", &list, &side);
        EXPECT_EQ(std::string(m.GetSavedName()), row.text);
        EXPECT_EQ(Ids(m.referencePoints).size(), row.ids.size());
    }
}

// Each row starts again from points 12 and 40. Adding a point already there and removing one that
// isn't are both silent, and so is removing the last point. Only an empty list brings a message.
// The description has to follow each change at once.
TEST_F(Transit, AddAndRemovePoints)
{
    const struct {
        bool add;
        std::vector<uint16_t> ids;
        std::vector<uint16_t> expected;
        const char* message;   // to the player, or null
        const char* description;
    } rows[] = {
        {true, {}, {12, 40}, "Run: there are no reference points to add.", "Transit to reference points 12, 40"},
        {true, {12, 40}, {12, 40}, nullptr, "Transit to reference points 12, 40"},
        {true, {40, 7, 7}, {7, 12, 40}, nullptr, "Transit to reference points 7, 12, 40"},
        {false, {}, {12, 40}, "Run: there are no reference points to remove.", "Transit to reference points 12, 40"},
        {false, {9}, {12, 40}, nullptr, "Transit to reference points 12, 40"},
        {false, {40, 40}, {12}, nullptr, "Transit to reference points 12"},
        {false, {12, 40}, {}, nullptr, "Transit"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.add ? "add " : "remove ") << row.ids.size());
        IDList start;
        start.Insert(new IDNode(12));
        start.Insert(new IDNode(40));
        TransitMission m(TransitMission::KIND, "Run", &start, &side);
        // Cleared after construction, so that only the message of the one add or remove is
        // compared.
        Notes().messages.clear();
        IDList list;
        // Keeps the argument itself free of repeats: {40, 7, 7} is handed over as 7 and 40. The
        // duplicate the mission has to drop is 40, which it already holds.
        for (const uint16_t id : row.ids)
            if (list.Find(id) == nullptr)
                list.Insert(new IDNode(id));
        if (row.add)
            m.AddPoints(&list);
        else
            m.RemovePoints(&list);
        EXPECT_EQ(Ids(m.referencePoints), row.expected);
        EXPECT_EQ(Notes().messages, row.message ? std::vector<std::string>{row.message} : std::vector<std::string>{});
        EXPECT_EQ(std::string(m.GetSavedName()), row.description);
    }
    // An absent list counts as empty.
    TransitMission& m = MakeTransit({North(NM)});
    Notes().messages.clear();
    m.AddPoints(nullptr);
    m.RemovePoints(nullptr);
    EXPECT_EQ(Notes().messages.size(), 2u);
    EXPECT_EQ(Ids(m.referencePoints).size(), 1u);
}

// Role 8 needs both a matching target and one of the states 2, 9 or 11. State 2 with object 78
// gives 0 because the target is 77, and object 0 in state 11 gives 0 for the same reason. The
// state is changed in place between calls, so the answer must come from the current record.
TEST_F(Transit, RoleIsTheTargetsOnlyWhileInterceptingClosingOrFighting)
{
    MakeTransit({North(NM)});
    Put(5, 'S');
    Item(5).targetID = 77;
    const struct {
        int16_t state;
        uint16_t object;
        uint16_t role;
    } rows[] = {
        {0, 77, 0}, {1, 77, 0}, {2, 77, 8}, {3, 77, 0}, {6, 77, 0}, {9, 77, 8},
        {11, 77, 8}, {17, 77, 0}, {19, 77, 0}, {2, 78, 0}, {11, 0, 0},
    };
    for (const auto& row : rows) {
        Item(5).state = row.state;
        EXPECT_EQ(transit->QueryUnit(5, row.object), row.role) << row.state << " " << row.object;
    }
    EXPECT_EQ(transit->QueryUnit(6, 77), 0);   // no such unit in the mission
}

// Release leaves the target, the marks and the queued speed order as they were. Code that reads a
// released unit's record must therefore go by its state and not expect a cleared target.
TEST_F(Transit, ReleaseSetsOnlyTheStateWord)
{
    MakeTransit({North(NM)});
    ReconUnit& unit = Put(5, 'S', TransitState::INTERCEPT);
    Item(5).targetID = 77;
    Item(5).markBits = UNIT_POSTURE_APPLIED;
    gam2arena::PostEvent(new unittest::TestEvent(recontest::SET_SPEED, 5, 10));
    transit->ReleaseUnit(&unit);
    EXPECT_EQ(Item(5).state, TransitState::RELEASED);
    EXPECT_EQ(Item(5).targetID, 77);
    EXPECT_EQ(Item(5).markBits, UNIT_POSTURE_APPLIED);
    EXPECT_EQ(Taken().size(), 1u);   // the pending order stays
    // No result is checked: the call only has to return when given no unit.
    transit->ReleaseUnit(nullptr);
}

TEST_F(Transit, AttackClassOfAircraftOnly)
{
    std::vector<std::pair<uint16_t, uint32_t>> set;
    // The replacement call is a lambda without captures, so it reaches the local vector through
    // this static pointer, which is set anew on each run.
    static std::vector<std::pair<uint16_t, uint32_t>>* seen = nullptr;
    seen = &set;
    MissionsCalls calls = WithoutMissionAircraftCalls(MissionsCallsSeam().Get());
    calls.setPosture = [](Unit& unit, uint32_t code) { seen->emplace_back(unit.GetKey(), code); };
    const Seam<MissionsCalls>::Override installed(MissionsCallsSeam(), calls);
    MakeTransit({North(NM)});
    ReconUnit& plane = Put(5, 'P');
    ReconUnit& group = Put(6, 'A');
    // Bit 0x10 is ignored: 0x11 gives the same code as 1, and 0x18 the same as 8. The single
    // classes 1, 2, 4 and 8 give 1, 2, 8 and 0x10. What is left, such as 0x20 or the mix 6 (2 and
    // 4 together), gives 4. Class 0 still makes the call, with code 0.
    const struct {
        uint32_t classBits;
        uint32_t code;
    } rows[] = {{0, 0}, {0x10, 0}, {1, 1}, {0x11, 1}, {2, 2}, {4, 8}, {8, 0x10}, {0x18, 0x10}, {0x20, 4}, {6, 4}};
    for (const auto& row : rows) {
        set.clear();
        transit->SetAircraftPosture(&plane, row.classBits);
        transit->SetAircraftPosture(&group, row.classBits);
        // One entry, for unit 5, shows that the group with letter A got no call at all.
        EXPECT_EQ(set, (std::vector<std::pair<uint16_t, uint32_t>>{{5, row.code}})) << row.classBits;
    }
}

TEST_F(Transit, SuspendedUntilResumed)
{
    MakeTransit({North(100 * NM)});
    Put(5, 'S', TransitState::TRAVEL);
    Put(6, 'S', TransitState::NEW);
    transit->delayTime = 0x10000 + 600;   // only the low 16 bits count
    // Suspending a mission that is already suspended posts a resume event again. Taken empties the
    // queue on each pass, so the count stays at one.
    for (int draw = 0; draw < 20; ++draw) {
        transit->HandleMissionEvent(TransitEventCode::SUSPEND);
        const auto events = Taken();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(std::get<0>(events[0]), recontest::MISSION_EVENT);
        EXPECT_EQ(std::get<1>(events[0]), 6);   // the mission id
        EXPECT_EQ(std::get<2>(events[0]), TransitEventCode::RESUME);
    }
    EXPECT_NE(transit->missionFlags & TransitFlag::SUSPENDED, 0u);
    // A suspended mission's step ends before it does anything: no path, no event, and not even the
    // STARTED flag, for a travelling unit and a new one alike.
    transit->StepUnit(5, 0);
    transit->StepUnit(6, 0);
    EXPECT_TRUE(Notes().paths.empty());
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(transit->missionFlags & TransitFlag::STARTED, 0u);

    transit->HandleMissionEvent(2);   // any other code: nothing
    EXPECT_NE(transit->missionFlags & TransitFlag::SUSPENDED, 0u);
    EXPECT_TRUE(Taken().empty());

    // Resuming clears the flag and queues two events for the two units. The test has taken them
    // off the queue, so it makes the next step by hand to see that travel goes on.
    transit->HandleMissionEvent(TransitEventCode::RESUME);
    EXPECT_EQ(transit->missionFlags & TransitFlag::SUSPENDED, 0u);
    const auto woken = Taken();
    ASSERT_EQ(woken.size(), 2u);
    EXPECT_EQ(std::get<0>(woken[0]), recontest::MISSION_UNIT);
    transit->StepUnit(5, 0);
    EXPECT_EQ(Notes().paths.size(), 1u);
}

// The resumption comes after a random number of seconds below the delay
// setting: never at or past it.
TEST_F(Transit, ResumptionDelayStaysBelowTheSetting)
{
    MakeTransit({North(NM)});
    transit->delayTime = 5;
    uint32_t longest = 0;
    // A setting of 5 allows delays of 0 to 4. With even draws the chance that 200 of them all miss
    // 4 is about 4 in 10^20, so the check for exactly 4 is steady.
    for (int draw = 0; draw < 200; ++draw) {
        transit->HandleMissionEvent(TransitEventCode::SUSPEND);
        Event* const e = gam2arena::FindEvent(nullptr, EventCode::ANY);
        ASSERT_NE(e, nullptr);
        // Read before Taken empties the queue, which also lets the next pass find its own event.
        longest = std::max(longest, e->GetTime().Get());
        Taken();
    }
    EXPECT_EQ(longest, 4u);
}

// Each method fills its own group of four values. Groups 2 and 3 differ only in the third, 60
// against 120, so that value alone would show the two being swapped.
TEST_F(Transit, EmissionDefaults)
{
    MakeTransit({North(NM)});
    transit->DefaultSettingGroup1();
    transit->DefaultSettingGroup2();
    transit->DefaultSettingGroup3();
    EXPECT_EQ(std::vector<uint16_t>(transit->settingGroup1, transit->settingGroup1 + 4),
              (std::vector<uint16_t>{1800, 40, 120, 50}));
    EXPECT_EQ(std::vector<uint16_t>(transit->settingGroup2, transit->settingGroup2 + 4),
              (std::vector<uint16_t>{900, 50, 60, 50}));
    EXPECT_EQ(std::vector<uint16_t>(transit->settingGroup3, transit->settingGroup3 + 4),
              (std::vector<uint16_t>{900, 50, 120, 50}));
}

TEST_F(Transit, SavedFormRoundTripsAndCutRecordsKeepNothing)
{
    TransitMission& m = MakeTransit({North(NM), North(2 * NM), North(3 * NM)}, {3, 1});
    Put(5, 'S', TransitState::CLOSING);
    m.missionFlags |= TransitFlag::TASKED;
    std::ostringstream out;
    ASSERT_TRUE(m.Save(out));
    const std::string bytes = out.str();

    // The base record ends where the point count starts: nothing between.
    std::ostringstream base;
    m.SaveBase(base);
    // After the base record come a 16-bit count and one 16-bit ID for each point. Two points make
    // 2 + 2 * 2 = 6 bytes.
    ASSERT_EQ(bytes.size(), base.str().size() + 2 + 2 * 2);
    EXPECT_EQ(bytes.substr(0, base.str().size()), base.str());
    // The length 6 is given because a string built from the bare literal would stop at the first
    // zero byte. The bytes are the count 2 and the IDs 1 and 3, low byte first and in ID order,
    // though the points were named as 3, 1.
    EXPECT_EQ(bytes.substr(base.str().size()), std::string("\x02\x00\x01\x00\x03\x00", 6));

    std::istringstream in(bytes.substr(2));   // the list loader reads the type
    TransitMission back(TransitMission::TYPE, &side);
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(Ids(back.referencePoints), (std::vector<uint16_t>{1, 3}));
    EXPECT_EQ(back.missionFlags, m.missionFlags);
    // Saving the loaded mission again also covers the fields that aren't compared one by one.
    std::ostringstream again;
    ASSERT_TRUE(back.Save(again));
    EXPECT_EQ(again.str(), bytes);

    // The cuts run from no input at all to one byte short of the full record, so the input ends
    // once inside or before each field.
    for (size_t cut = 2; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::istringstream shortIn(bytes.substr(2, cut - 2));
        TransitMission partial(TransitMission::TYPE, &side);
        // Point 99 marks the state before loading. It must survive and no unit may appear, so Load
        // can't replace the points or leave units behind until the whole record has been read.
        partial.referencePoints.Insert(new IDNode(99));
        EXPECT_FALSE(partial.Load(shortIn));
        EXPECT_TRUE(shortIn.fail());
        EXPECT_EQ(Ids(partial.referencePoints), std::vector<uint16_t>{99});
        EXPECT_EQ(partial.units.First(), nullptr);
    }
}

// Here the list writes the type and picks the class to build from it when loading, a step the
// mission's own round trip leaves out.
TEST_F(Transit, MissionListRoundTripsATransit)
{
    MissionList list(&side);
    IDList points;
    points.Insert(new IDNode(12));
    points.Insert(new IDNode(40));
    auto* m = new TransitMission(TransitMission::KIND, "Run", &points, &side);
    m->SetKey(3);
    list.Insert(m);
    std::ostringstream out;
    ASSERT_TRUE(list.Save(out));
    MissionList back(&side);
    std::istringstream in(out.str());
    ASSERT_TRUE(back.Load(in));
    MissionRecord* const loaded = back.Find(3);
    ASSERT_NE(loaded, nullptr);
    // Stops the test on a wrong type, since the static_cast that follows is valid only for a
    // TransitMission.
    ASSERT_EQ(loaded->GetType(), TransitMission::TYPE);
    EXPECT_EQ(Ids(static_cast<TransitMission*>(loaded)->referencePoints), (std::vector<uint16_t>{12, 40}));
    std::ostringstream again;
    ASSERT_TRUE(back.Save(again));
    EXPECT_EQ(again.str(), out.str());
}

} // namespace
