// MissionEventsTest.cpp: the mission, mission-unit, side-missions and
// station-set events: their hand-over through the side to one mission, the
// unit's other queued steps dropped, copies, due times, saved forms with cut
// records, and the makers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "missions/MissionCalls.h"
#include "missions/MissionRecord.h"
#include "missions/OpsStaff.h"
#include "missions/Side.h"
#include "simulation/MissionEvents.h"
#include "simulation/SimulationFills.h"
#include "support/InstalledSides.h"
#include "support/MissionsCallsGroups.h"
#include "support/UnitsCallsGroups.h"
#include "units/UnitEvents.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"

namespace {

// A mission that records the steps and codes it is handed.
class RecordingMission : public MissionRecord {
public:
    // The key is the id the events carry, so this mission is found only by events that name the
    // same number; the fixture uses 5.
    RecordingMission(uint16_t id, Side* owner) : MissionRecord(3, "R", owner) { SetKey(id); }
    // Only the unit and code are noted and nothing moves, so a test sees exactly what the event
    // handed over.
    void StepUnit(uint16_t unitID, uint8_t code) override { steps.push_back({unitID, code}); }
    void HandleMissionEvent(uint16_t code) override { codes.push_back(code); }

    std::vector<std::pair<uint16_t, uint8_t>> steps;
    std::vector<uint16_t> codes;
};

// A unit with just a key and a side. A mission-unit event carries a unit but no side, so the side
// set here belongs to what leads from the unit to its mission.
class PlainUnit : public Unit {
public:
    PlainUnit(uint16_t id, uint16_t side)
    {
        SetKey(id);
        SetSideID(side);
    }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }
};

// A small world in global state: one side (4) with one mission (5) that holds unit 30, the clock
// at 1000, and the mission event makers installed over calls that the destructor withdraws again.
class MissionEvents : public testing::Test {
protected:
    MissionEvents()
    {
        previousState = gam2arena::SetArenaState(&arena);
        previousUnits = UnitList::SetArenaList(&units);
        // Both overrides must stand before InstallMissionEventMakers runs, so that the makers go
        // into these temporary calls and not into the ones the next test starts from.
        previousUnitEvents.emplace(UnitsCallsSeam(), WithoutUnitEvents(UnitsCallsSeam().Get()));
        missionCalls.emplace(MissionsCallsSeam(), WithoutMissionEventCalls(MissionsCallsSeam().Get()));
        InstallMissionEventMakers();
        mission = new RecordingMission(5, &side);
        // Only unit 30 joins the mission. Unit 31 is on the same side but in no mission, which
        // makes it the counter-example in the tests below.
        mission->units.Insert(new MissionUnitRec(30));
        side.GetOpsStaff()->Insert(mission);
        units.Insert(new PlainUnit(30, 4));
        units.Insert(new PlainUnit(31, 4));
        // A start other than zero tells a delay from a due time: a delay of 60 must come out as
        // 1060.
        arena.SetGameTime(GameTime(1000));
    }
    ~MissionEvents() override
    {
        // The teardown runs backwards through the constructor: the overrides end in reverse order,
        // and the units go while their list and the arena are still the installed ones.
        missionCalls.reset();
        previousUnitEvents.reset();
        units.DeleteAll();
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }

    ArenaState arena;
    UnitList units;
    InstalledSides sides;
    // This reference is initialised from the member above it, so sides must stay declared before
    // side.
    Side& side = sides.Add(new Side(4));
    RecordingMission* mission = nullptr;   // owned by the side's ops staff

private:
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    // Optionals let the constructor body start the overrides after the arena is installed, and let
    // the destructor end them before the units are deleted.
    std::optional<Seam<UnitsCalls>::Override> previousUnitEvents;
    std::optional<Seam<MissionsCalls>::Override> missionCalls;
};

TEST_F(MissionEvents, AMissionEventReachesItsMissionThroughTheSide)
{
    // The arguments are side 4, mission 5, value 3 and a delay of 60. The value is what the
    // mission must receive, and the delay gives 1000 + 60 = 1060.
    MissionEvent event(4, 5, 3, 60);
    EXPECT_EQ(event.GetTime().Get(), 1060u);
    EXPECT_FALSE(event.HandleEvent());
    EXPECT_EQ(mission->codes, std::vector<uint16_t>{3});

    // An unknown side or mission does nothing.
    MissionEvent noSide(9, 5, 1, 0);
    // Here the side is found and only its mission 77 is missing, so the search fails one step
    // later than with side 9.
    MissionEvent noMission(4, 77, 1, 0);
    EXPECT_FALSE(noSide.HandleEvent());
    EXPECT_FALSE(noMission.HandleEvent());
    EXPECT_EQ(mission->codes.size(), 1u);
}

TEST_F(MissionEvents, AMissionUnitEventStepsTheUnitAndDropsItsOtherSteps)
{
    // Posted events are handed to the queue. The handling below takes this one out of it, so the
    // pointer must not be used after that; the check looks for null instead.
    auto* later = new MissionUnitEvent(30);
    later->SetDueTime(GameTime(2000));
    auto* other = new MissionUnitEvent(31);
    other->SetDueTime(GameTime(2000));
    gam2arena::PostEvent(later);
    gam2arena::PostEvent(other);

    // This event stays on the stack and is handled directly, so the queue holds just the two
    // posted steps, one of unit 30 and one of unit 31.
    MissionUnitEvent event(30);
    event.SetCode(2);
    EXPECT_FALSE(event.HandleEvent());
    EXPECT_EQ(mission->steps, (std::vector<std::pair<uint16_t, uint8_t>>{{30, 2}}));
    EXPECT_EQ(gam2arena::FindUnitEvent(30, nullptr, EventCode::MISSION_UNIT), nullptr);
    // Dropping goes by unit: a step of another unit must stay queued.
    EXPECT_EQ(gam2arena::FindUnitEvent(31, nullptr, EventCode::MISSION_UNIT), other);

    // A unit no mission holds, or no unit at all, does nothing.
    MissionUnitEvent unheld(31);
    // Unit 31 exists but no mission holds it, while 99 is not in the unit list at all.
    MissionUnitEvent gone(99);
    EXPECT_FALSE(unheld.HandleEvent());
    EXPECT_FALSE(gone.HandleEvent());
    EXPECT_EQ(mission->steps.size(), 1u);
}

TEST_F(MissionEvents, CopiesAndDueTimes)
{
    MissionEvent event(4, 5, 3, 60);
    std::unique_ptr<Event> copy(event.Clone());
    // This local hides the fixture's mission for the rest of the test. The cast proves that Clone
    // keeps the derived class.
    auto* const mission = dynamic_cast<MissionEvent*>(copy.get());
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->GetSideID(), 4);
    EXPECT_EQ(mission->GetMissionID(), 5);
    EXPECT_EQ(mission->GetValue(), 3);
    EXPECT_EQ(mission->GetTime().Get(), 1060u);

    // A unit step's stored time is a delay until a path point posts it.
    MissionUnitEvent step(30);
    step.SetCode(7);
    step.SetDueTime(GameTime(25));
    std::unique_ptr<Event> stepCopy(step.Clone());
    auto* const unitCopy = dynamic_cast<MissionUnitEvent*>(stepCopy.get());
    ASSERT_NE(unitCopy, nullptr);
    EXPECT_EQ(unitCopy->GetSubject(), 30);
    EXPECT_EQ(unitCopy->GetCode(), 7);
    // Unlike the mission event's copy, which keeps 1060, a copied step starts with time 0: the
    // stored 25 is not carried over.
    EXPECT_EQ(unitCopy->GetTime().Get(), 0u);
    // Resolving adds the clock to the stored delay: 1000 + 25 = 1025.
    step.ResolveDueTime();
    EXPECT_EQ(step.GetTime().Get(), 1025u);
}

// Each class is saved, compared byte by byte, then loaded from every shorter length of its record.
// A cut record must be refused and leave the event as empty as it was made.
TEST_F(MissionEvents, SavedFormsRoundTripAndACutRecordChangesNothing)
{
    MissionEvent mission(4, 5, 3, 60);
    MissionUnitEvent step(30);
    step.SetCode(2);
    step.SetDueTime(GameTime(77));
    UpdateSideMissionsEvent sides;
    // The length 6 is needed because the record contains zero bytes, at the first of which a plain
    // C string would end. The bytes are side 4 and a time of 16, low byte first.
    std::istringstream sideRecord(std::string("\x04\x00\x10\x00\x00\x00", 6));
    ASSERT_TRUE(sides.Load(sideRecord));
    // Two different bytes in the time show the byte order: 0x0102 is saved as 02 01 00 00.
    StationSetEvent station(30, GameTime(0x0102));
    struct Row {
        const Event* original;
        std::string bytes;
        Event* (*makeEmpty)();
    };
    // Each record opens with its type code. In the first row mission 5 comes before side 4, the
    // reverse of the constructor's order, and 24 04 00 00 is the due time 1060.
    const Row rows[] = {
        {&mission, std::string("\x54\x05\x00\x04\x00\x03\x00\x24\x04\x00\x00", 11),
         []() -> Event* { return new MissionEvent; }},
        {&step, std::string("\x47\x1e\x00\x02\x4d\x00\x00\x00", 8),
         []() -> Event* { return new MissionUnitEvent; }},
        {&sides, std::string("\x44\x04\x00\x10\x00\x00\x00", 7),
         []() -> Event* { return new UpdateSideMissionsEvent; }},
        {&station, std::string("\x40\x1e\x00\x02\x01\x00\x00", 7),
         []() -> Event* { return new StationSetEvent; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.original->TypeCode()));
        std::ostringstream out;
        row.original->Save(out);
        EXPECT_EQ(out.str(), row.bytes);
        // The length counts the type code, so length 1 offers Load an empty stream. For the
        // 11-byte mission record, lengths 1 to 10 must fail and only 11 succeeds.
        for (size_t length = 1; length <= row.bytes.size(); ++length) {
            std::unique_ptr<Event> read(row.makeEmpty());
            // Load begins after the type code, so the first byte is left out here.
            std::istringstream in(row.bytes.substr(1, length - 1));
            const bool whole = length == row.bytes.size();
            EXPECT_EQ(read->Load(in), whole) << length;
            std::ostringstream again;
            read->Save(again);
            // After a refusal everything behind the type code must still be zero. A Load that
            // stored its fields one by one as it read them would fail here.
            if (whole)
                EXPECT_EQ(again.str(), row.bytes);
            else
                EXPECT_EQ(again.str().substr(1).find_first_not_of('\0'), std::string::npos) << length;
        }
    }
}

TEST_F(MissionEvents, SideMissionsOfAMissingSideDoNothing)
{
    // No side 9 is installed, so the event loads well but has nothing to act on.
    UpdateSideMissionsEvent event;
    std::istringstream record(std::string("\x09\x00\x00\x00\x00\x00", 6));
    ASSERT_TRUE(event.Load(record));
    EXPECT_EQ(event.GetSideID(), 9);
    EXPECT_EQ(event.GetSubject(), 0);
    // This class gives no copy, so whoever clones an event must be ready for null.
    EXPECT_EQ(event.Clone(), nullptr);
    EXPECT_FALSE(event.HandleEvent());
}

TEST_F(MissionEvents, AStationSetDropsItsUnitsTwinsAndCopiesWithItsTime)
{
    auto* twin = new StationSetEvent(30, GameTime(2000));
    auto* other = new StationSetEvent(31, GameTime(2000));
    // The same unit but another kind of event: it must survive, which shows that twins are matched
    // by type as well as by unit.
    auto* move = new MissionUnitEvent(30);
    move->SetDueTime(GameTime(2000));
    gam2arena::PostEvent(twin);
    gam2arena::PostEvent(other);
    gam2arena::PostEvent(move);

    StationSetEvent event(30, GameTime(1500));
    EXPECT_EQ(event.GetSubject(), 30);
    std::unique_ptr<Event> copy(event.Clone());
    ASSERT_NE(dynamic_cast<StationSetEvent*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetSubject(), 30);
    // The copy keeps its due time of 1500, where a copied unit step would start from 0.
    EXPECT_EQ(copy->GetTime().Get(), 1500u);

    // Unit 30 is in no group: nothing acts, but its pending twin goes.
    EXPECT_FALSE(event.HandleEvent());
    EXPECT_EQ(gam2arena::FindUnitEvent(30, nullptr, EventCode::STATION_SET), nullptr);
    EXPECT_EQ(gam2arena::FindUnitEvent(31, nullptr, EventCode::STATION_SET), other);
    EXPECT_EQ(gam2arena::FindUnitEvent(30, nullptr, EventCode::MISSION_UNIT), move);
}

// The makers differ in how they read time: the unit step and the station event take the due time
// as given (5 and 1), while the mission event takes a delay, 1000 + 10 = 1010.
TEST_F(MissionEvents, TheMakersMakeTheseClasses)
{
    std::unique_ptr<Event> step(MakeMissionUnitEvent(30, GameTime(5)));
    ASSERT_NE(dynamic_cast<MissionUnitEvent*>(step.get()), nullptr);
    EXPECT_EQ(step->GetSubject(), 30);
    EXPECT_EQ(step->GetTime().Get(), 5u);
    std::unique_ptr<Event> event(MakeMissionEvent(4, 5, 1, 10));
    ASSERT_NE(dynamic_cast<MissionEvent*>(event.get()), nullptr);
    EXPECT_EQ(event->GetTime().Get(), 1010u);
    std::unique_ptr<Event> station(MakeStationEvent(EventCode::STATION_SET, 30, GameTime(1)));
    ASSERT_NE(dynamic_cast<StationSetEvent*>(station.get()), nullptr);
    EXPECT_EQ(station->GetTime().Get(), 1u);
    // The mission maker answers STATION_SET itself and passes other codes on; with the fixture's
    // calls nobody behind it makes one.
    EXPECT_EQ(MakeStationEvent(EventCode::STATION_MOVE, 30, GameTime(1)), nullptr);
}

TEST_F(MissionEvents, StationEventsOfOtherCodesGoToTheMakerBefore)
{
    // The counter is static because a lambda without captures, as a function pointer needs, can
    // still reach it. It is set back to 0 since it outlives one run of the test.
    static int asked = 0;
    asked = 0;
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.makeStationEvent = [](uint8_t code, uint16_t unitID, GameTime due) -> Event* {
        ++asked;
        auto* const event = new MissionUnitEvent(unitID);
        event->SetDueTime(due);
        // The asked code is stored as the step's code, so the test can read back what was
        // forwarded.
        event->SetCode(code);
        return event;
    };
    // This must come before the installation, which takes the maker it finds here as the one to
    // forward to.
    UnitsCallsSeam().Set(calls);
    InstallMissionEventMakers();
    InstallMissionEventMakers();   // a second installation keeps the first maker behind it

    std::unique_ptr<Event> set(MakeStationEvent(EventCode::STATION_SET, 30, GameTime(0)));
    EXPECT_NE(dynamic_cast<StationSetEvent*>(set.get()), nullptr);
    // Had the second installation kept its own maker as the one behind it, this call would forward
    // to itself without end.
    std::unique_ptr<Event> moved(MakeStationEvent(EventCode::STATION_MOVE, 30, GameTime(4)));
    auto* const forwarded = dynamic_cast<MissionUnitEvent*>(moved.get());
    ASSERT_NE(forwarded, nullptr);
    EXPECT_EQ(forwarded->GetCode(), EventCode::STATION_MOVE);
    // One call, for STATION_MOVE: the STATION_SET request did not reach the older maker.
    EXPECT_EQ(asked, 1);
}

}  // namespace
