// TankerEventTest.cpp: an air-to-air refuelling: the intercept leg and its
// timing, the climb or dive to the tanker's altitude, the fuel slices at a
// time compression, a tanker running dry, a receiver filling up, the
// tanker's refuelling bit with two receivers, the clean-up when the event
// goes, the saved form and the maker the air orders use.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ArenaState.h"
#include "core/NavMath.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "simulation/AirOrders.h"
#include "simulation/EventFactory.h"
#include "simulation/MarkerEvent.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "simulation/TankerEvent.h"
#include "support/Bytes.h"
#include "support/UnitsCallsGroups.h"
#include "units/PositionNode.h"
#include "units/PropulsionPlant.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"

namespace {

// Aircraft keys. The fixture adds RECEIVER and TANKER for each test, while SECOND exists only
// where a test adds it. Key 99, used further down, stands for a unit that is not in the list.
constexpr uint16_t RECEIVER = 30;
constexpr uint16_t SECOND = 31;
constexpr uint16_t TANKER = 40;
constexpr uint32_t NOW = 1000;
constexpr int32_t NM = 4096;   // angle units in a minute of latitude
constexpr int16_t LEVEL = 300;

// An aircraft with one tank of aircraft fuel, flying 360 knots at setting 1
// and 250 at setting 0 at every altitude.
class Aircraft : public Unit {
public:
    // Row 1 of the speed table gets 360 knots and the other rows get 250, so a speed order of 360
    // shows that setting 1 was chosen. Starting at LEVEL lets a test reach the fuel transfer
    // without a climb, unless it changes an altitude.
    Aircraft(uint16_t id, const char* name, uint32_t fuel, uint32_t capacity) : fuel(fuel), capacity(capacity)
    {
        SetKey(id);
        SetName(name);
        SetClassName("Tanker");
        SetSideID(1);
        auto* plant = new PropulsionPlant();
        plant->SetKey(1);
        for (int row = 0; row < PropulsionPlant::SETTINGS; ++row)
            for (auto& band : plant->speedTable[row])
                band = {10000, -10, static_cast<uint16_t>(row == 1 ? 360 : 250)};
        plants.Insert(plant);
        PositionObject::SetAltitude(LEVEL);
    }
    char GetTypeLetter() const override { return 'P'; }
    // Gives no more than the tank holds and returns what was really taken: asked for 250 with 100
    // left, it returns 100 and leaves 0. The second argument is ignored.
    uint32_t DrainFuel(uint32_t amount, uint32_t) override
    {
        const uint32_t taken = std::min(amount, fuel);
        fuel -= taken;
        return taken;
    }
    int32_t AddFuel(uint32_t amount, uint32_t) override
    {
        // The subtraction is unsigned, so fuel must not exceed capacity or the room would wrap to
        // a huge number. With 4900 of 5000 aboard, a 250 slice adds 100.
        const uint32_t added = std::min(amount, capacity - fuel);
        fuel += added;
        return static_cast<int32_t>(added);
    }
    bool CanReachPoint(const LatLonPoint&, uint16_t, int32_t) override { return reachable; }
    void SaveFields(std::ostream& out) const override { SaveUnitRecord(out); }
    bool LoadFields(std::istream& in) override { return LoadUnitRecord(in); }

    uint32_t fuel;
    uint32_t capacity;
    // A test sets this to false to make CanReachPoint refuse every point.
    bool reachable = true;
};

struct Seen {
    std::vector<std::string> messages;
    std::vector<std::pair<uint16_t, LatLonPoint>> paths;
};
// The lambdas installed by the fixture capture nothing, so they reach their record through this
// function-local static. It outlives a test, which is why the fixture's constructor empties it.
Seen& Calls()
{
    static Seen seen;
    return seen;
}

class TankerEvents : public testing::Test {
protected:
    TankerEvents()
    {
        // The arena and the unit list go in first, and what they replace is kept for the
        // destructor. The three call overrides then stack up, each built from what the seam
        // returns at that moment.
        previousState = gam2arena::SetArenaState(&arena);
        previousList = UnitList::SetArenaList(&units);
        arena.SetGameTime(GameTime(NOW));
        // The slice of 250 and the next look 5 seconds later, expected in the tests below, belong
        // to this compression.
        arena.SetTimeCompression(5);
        Calls() = Seen();
        UnitsCalls calls = WithoutUnitEvents(UnitsCallsSeam().Get());
        // Speed and altitude orders become markers that carry the unit and the ordered value, so a
        // test can find them in the queue with Markers() and read the number.
        calls.makeSetSpeedEvent = [](uint16_t unit, uint16_t knots, GameTime) -> Event* {
            return new Marker(EventCode::SET_SPEED, unit, knots);
        };
        calls.makeSetAltitudeEvent = [](uint16_t unit, int32_t altitude, GameTime) -> Event* {
            return new Marker(EventCode::SET_ALTITUDE, unit, altitude);
        };
        previousEvents.emplace(UnitsCallsSeam(), calls);
        UnitsCalls bridge = UnitsCallsSeam().Get();
        // No other call of an aircraft in flight answers here.
        bridge.areFriendly = nullptr;
        bridge.getBaseName = nullptr;
        bridge.checkVictoryConditions = nullptr;
        bridge.postGameMessage = [](uint16_t, uint16_t, const char* text, uint16_t messageClass, char) {
            // Checked on every message posted, so a wrong message class fails whichever test
            // triggered it.
            EXPECT_EQ(messageClass, TankerEvent::MESSAGE_CLASS);
            Calls().messages.emplace_back(text);
        };
        previousBridge.emplace(UnitsCallsSeam(), bridge);
        UnitsCalls paths = WithoutUnitBridge(UnitsCallsSeam().Get());
        paths.setUnitPath = [](uint16_t unit, const PositionNode* path) {
            // Only the position of the node passed in is kept, and it is read at once, so the
            // record holds no pointer into the path.
            Calls().paths.emplace_back(unit, path->GetPosition());
        };
        previousPaths.emplace(UnitsCallsSeam(), paths);

        receiver = Add(new Aircraft(RECEIVER, "Eagle", 1000, 5000));
        tanker = Add(new Aircraft(TANKER, "Texaco", 20000, 20000));
        // Half a minute of latitude away is near enough for the first HandleEvent to pass fuel. A
        // test that wants an intercept leg moves the tanker further out.
        tanker->SetPosition(LatLonPoint(NM / 2, 0));
    }
    // Queue and units are emptied while the arena, the list and the calls are still installed,
    // then the overrides are undone in reverse order. Tanker events are locals of the test bodies,
    // so they are already gone and found their units when they gave back their promises.
    ~TankerEvents() override
    {
        ClearQueue();
        units.DeleteAll();
        previousPaths.reset();
        previousBridge.reset();
        previousEvents.reset();
        UnitList::SetArenaList(previousList);
        gam2arena::SetArenaState(previousState);
    }

    // The list takes the aircraft and DeleteAll frees it in the destructor; the returned pointer
    // is only for looking at it until then.
    Aircraft* Add(Aircraft* aircraft)
    {
        units.Insert(aircraft);
        return aircraft;
    }

    // Returns the matching markers in queue order. They stay in the queue, so the pointers hold
    // only until ClearQueue.
    std::vector<const Marker*> Markers(uint8_t code, uint16_t unit)
    {
        std::vector<const Marker*> found;
        for (Event* e = arena.Queue().First(); e != nullptr; e = e->GetNext())
            if (const auto* m = dynamic_cast<const Marker*>(e))
                if (m->TypeCode() == code && m->GetSubject() == unit)
                    found.push_back(m);
        return found;
    }

    void ClearQueue()
    {
        while (Event* e = arena.Queue().First()) {
            // The event must be unlinked before it is deleted, or the queue would still point at
            // freed memory.
            arena.Queue().Remove(e);
            delete e;
        }
    }

    // Counts the messages that contain the text, not its occurrences: a message holding it twice
    // counts once.
    size_t Count(const std::string& part) const
    {
        return static_cast<size_t>(std::count_if(Calls().messages.begin(), Calls().messages.end(),
                                                 [&](const std::string& m) { return m.find(part) != std::string::npos; }));
    }

    ArenaState arena;
    UnitList units;
    Aircraft* receiver = nullptr;
    Aircraft* tanker = nullptr;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousList = nullptr;
    std::optional<Seam<UnitsCalls>::Override> previousEvents;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
    std::optional<Seam<UnitsCalls>::Override> previousPaths;
};

}  // namespace

TEST_F(TankerEvents, TheFuelIsPromisedAtOnceAndTakenBackWhenTheEventGoes)
{
    {
        TankerEvent refuel(RECEIVER, TANKER, 1000);
        EXPECT_EQ(tanker->committedFuel, 1000u);
        EXPECT_TRUE(refuel.IsCommitted());
        // The event is never handled here, so the bits are set by hand to give its destructor
        // something to clear.
        receiver->SetFlags(TankerEvent::REFUELLING);
        tanker->SetFlags(TankerEvent::REFUELLING);
    }
    EXPECT_EQ(tanker->committedFuel, 0u);
    EXPECT_FALSE(tanker->TestFlags(TankerEvent::REFUELLING));
    EXPECT_FALSE(receiver->TestFlags(TankerEvent::REFUELLING));
    const auto speeds = Markers(EventCode::SET_SPEED, TANKER);
    ASSERT_EQ(speeds.size(), 1u);
    EXPECT_EQ(speeds[0]->Value(), 360) << "the tanker speeds up again";
    // No unit has key 99, so there is no tanker to promise fuel and the event stays uncommitted.
    TankerEvent none(RECEIVER, 99, 1000);
    EXPECT_FALSE(none.IsCommitted());
}

TEST_F(TankerEvents, AReceiverThreeMilesOutAt360KnotsIsSteeredAndLookedAtAgain29SecondsLater)
{
    // The point the navigation measures as exactly three miles away.
    LatLonPoint at(3 * NM, 0);
    // Rounding can make the starting point measure slightly more than three miles, so it moves
    // back one angle unit at a time. The assertion after the loop catches a step that jumps past
    // the exact range.
    while (NavMath::Get_Vector(receiver->GetPosition(), at).range > 3 * NM)
        --at.lat;
    ASSERT_EQ(NavMath::Get_Vector(receiver->GetPosition(), at).range, 3 * NM);
    tanker->SetPosition(at);
    TankerEvent refuel(RECEIVER, TANKER, 1000);
    EXPECT_TRUE(refuel.HandleEvent());
    // Three miles at 360 knots take 30 seconds exactly; truncation makes it 29.
    EXPECT_EQ(refuel.GetTime().Get(), NOW + 29) << "both fixed-point steps truncate";
    ASSERT_EQ(Calls().paths.size(), 1u);
    EXPECT_EQ(Calls().paths[0].first, RECEIVER);
    EXPECT_EQ(Calls().paths[0].second, at);
    EXPECT_EQ(receiver->fuel, 1000u) << "no fuel yet";
    // The tanker's bit is already set on the intercept leg, before any fuel flows.
    EXPECT_TRUE(tanker->TestFlags(TankerEvent::REFUELLING));
    EXPECT_EQ(Count(" is now attempting to intercept "), 1u);
    const auto speeds = Markers(EventCode::SET_SPEED, RECEIVER);
    ASSERT_EQ(speeds.size(), 1u);
    EXPECT_EQ(speeds[0]->Value(), 360);
    // Looked at again: the intercept message is not repeated.
    EXPECT_TRUE(refuel.HandleEvent());
    EXPECT_EQ(Count(" is now attempting to intercept "), 1u);
}

TEST_F(TankerEvents, AtCompressionFiveEachSliceMoves250)
{
    // 1000 at 250 a slice takes four calls. The first three return true to be looked at again, and
    // the fourth passes the last slice and returns false, leaving the receiver at 1000 + 1000 =
    // 2000.
    TankerEvent refuel(RECEIVER, TANKER, 1000);
    EXPECT_TRUE(refuel.HandleEvent());
    EXPECT_EQ(receiver->fuel, 1250u);
    EXPECT_EQ(tanker->fuel, 19750u);
    EXPECT_EQ(refuel.GetFuelToPass(), 750u);
    // The promise shrinks with each slice, so it matches what this event still has to pass.
    EXPECT_EQ(tanker->committedFuel, 750u);
    EXPECT_EQ(refuel.GetTime().Get(), NOW + 5);
    EXPECT_TRUE(receiver->TestFlags(TankerEvent::REFUELLING));
    EXPECT_EQ(Count(" is now starting to refuel from "), 1u);
    // The last slices end it; the receiver's landing flag goes with it.
    receiver->SetFlags(TankerEvent::RETURNING);
    EXPECT_TRUE(refuel.HandleEvent());
    EXPECT_TRUE(refuel.HandleEvent());
    EXPECT_FALSE(refuel.HandleEvent());
    EXPECT_EQ(receiver->fuel, 2000u);
    EXPECT_EQ(tanker->committedFuel, 0u);
    EXPECT_FALSE(receiver->TestFlags(TankerEvent::REFUELLING | TankerEvent::RETURNING));
    EXPECT_FALSE(tanker->TestFlags(TankerEvent::REFUELLING));
    EXPECT_EQ(Count(" is now starting to refuel from "), 1u);
}

TEST_F(TankerEvents, AReceiverNotLevelIsOrderedToTheTankersAltitudeFirst)
{
    // 100 below the tanker but within range: the first look orders only the climb, with no path
    // and no fuel, and comes back 5 seconds later.
    receiver->PositionObject::SetAltitude(LEVEL - 100);
    TankerEvent refuel(RECEIVER, TANKER, 1000);
    EXPECT_TRUE(refuel.HandleEvent());
    const auto climbs = Markers(EventCode::SET_ALTITUDE, RECEIVER);
    ASSERT_EQ(climbs.size(), 1u);
    EXPECT_EQ(climbs[0]->Value(), LEVEL);
    EXPECT_EQ(receiver->fuel, 1000u);
    EXPECT_EQ(refuel.GetTime().Get(), NOW + 5);
    EXPECT_TRUE(Calls().paths.empty());
}

TEST_F(TankerEvents, ADryTankerEndsTheRefuellingWithoutTheFinishedReport)
{
    // The slice asks for 250 and gets 100. Coming up short ends the event, and the whole promise
    // of 1000 is released although only 100 was passed.
    tanker->fuel = 100;
    TankerEvent refuel(RECEIVER, TANKER, 1000);
    EXPECT_FALSE(refuel.HandleEvent());
    EXPECT_EQ(receiver->fuel, 1100u);
    EXPECT_EQ(tanker->committedFuel, 0u);
    EXPECT_FALSE(tanker->TestFlags(TankerEvent::REFUELLING));
    EXPECT_EQ(Count(" has finished refueling "), 0u);
}

TEST_F(TankerEvents, ADryTankerTakesBackWhatAReceiverFillingUpCouldNotTake)
{
    tanker->fuel = 100;
    receiver->fuel = 4950;   // room for 50 of the 100 the tanker still had
    TankerEvent refuel(RECEIVER, TANKER, 1000);
    EXPECT_FALSE(refuel.HandleEvent());
    EXPECT_EQ(receiver->fuel, 5000u);
    // The tanker gave its last 100, the receiver took 50 and the other 50 went back. The receiver
    // is full too, but the dry tanker decides the ending, so no finished report follows.
    EXPECT_EQ(tanker->fuel, 50u) << "no fuel is lost in the air";
    EXPECT_EQ(tanker->committedFuel, 0u);
    EXPECT_EQ(Count(" has finished refueling "), 0u);
}

TEST_F(TankerEvents, AFullReceiverGivesTheRestBackAndIsReportedOnce)
{
    receiver->fuel = 4900;   // room for 100 of a 250 slice
    TankerEvent refuel(RECEIVER, TANKER, 1000);
    EXPECT_FALSE(refuel.HandleEvent());
    EXPECT_EQ(receiver->fuel, 5000u);
    // 20000 less a slice of 250, plus the 150 that did not fit, is 19900. The 900 never passed is
    // dropped: both the fuel to pass and the promise go to 0.
    EXPECT_EQ(tanker->fuel, 19900u) << "150 went back";
    EXPECT_EQ(tanker->committedFuel, 0u);
    EXPECT_EQ(refuel.GetFuelToPass(), 0u);
    EXPECT_EQ(Count("Texaco has finished refueling Eagle."), 1u);
}

TEST_F(TankerEvents, WithTwoReceiversTheTankerKeepsItsBitUntilBothAreDone)
{
    Aircraft* second = Add(new Aircraft(SECOND, "Falcon", 0, 5000));
    auto first = std::make_unique<TankerEvent>(RECEIVER, TANKER, 250);
    auto other = std::make_unique<TankerEvent>(SECOND, TANKER, 1000);
    // Promises of several events add up on the tanker: 250 + 1000.
    EXPECT_EQ(tanker->committedFuel, 1250u);
    EXPECT_FALSE(first->HandleEvent()) << "one slice passes all of it";
    EXPECT_EQ(tanker->committedFuel, 1000u);
    // The second event still has 1000 promised, so the end of the first must neither clear the bit
    // nor order the tanker back to speed. A speed-up would show as a second marker in the check
    // below.
    EXPECT_TRUE(tanker->TestFlags(TankerEvent::REFUELLING));
    EXPECT_TRUE(Markers(EventCode::SET_SPEED, TANKER).size() == 1u) << "only the slow-down of the first look";
    // This event was never handled, so its destructor alone returns the 1000 and, with no promise
    // left, clears the bit.
    other.reset();   // a new path for the second receiver cancels it
    EXPECT_EQ(tanker->committedFuel, 0u);
    EXPECT_FALSE(tanker->TestFlags(TankerEvent::REFUELLING));
    EXPECT_EQ(second->fuel, 0u);
}

TEST_F(TankerEvents, AReceiverThatCannotReachOrAUnitGoneEndsTheRefuelling)
{
    receiver->reachable = false;
    TankerEvent refuel(RECEIVER, TANKER, 1000);
    EXPECT_FALSE(refuel.HandleEvent());
    EXPECT_EQ(Count("Eagle Tanker"), 1u) << "names and class names in the report";
    EXPECT_EQ(Count("Texaco Tanker.\n"), 1u);
    // A missing tanker and then a missing receiver: both must end the event rather than be looked
    // at again.
    TankerEvent gone(RECEIVER, 99, 1000);
    EXPECT_FALSE(gone.HandleEvent());
    TankerEvent noReceiver(99, TANKER, 1000);
    EXPECT_FALSE(noReceiver.HandleEvent());
}

TEST_F(TankerEvents, ItRoundTripsWithoutItsFlagsAndRefusesARecordCutShort)
{
    // The promise is not limited to the fuel aboard: 123456 is accepted from a tanker holding
    // 20000.
    TankerEvent original(RECEIVER, TANKER, 123456);
    original.SetDueTime(GameTime(4321));
    std::ostringstream out;
    original.Save(out);
    const std::string bytes = out.str();
    ASSERT_EQ(bytes.size(), 13u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), EventCode::TANKER);
    // Code, due time, receiver, tanker, fuel to pass.
    EXPECT_EQ(bytes, Bytes({0x13, 0xE1, 0x10, 0x00, 0x00, 0x1E, 0x00, 0x28, 0x00, 0x40, 0xE2, 0x01, 0x00}));
    std::unique_ptr<Event> read(MakeEventOfCode(EventCode::TANKER));
    ASSERT_NE(read, nullptr);
    // The code byte is skipped because it has already served to choose the maker; Load begins at
    // the due time.
    std::istringstream in(bytes.substr(1));
    ASSERT_TRUE(read->Load(in));
    std::ostringstream again;
    read->Save(again);
    EXPECT_EQ(again.str(), bytes);
    EXPECT_FALSE(static_cast<TankerEvent&>(*read).IsCommitted()) << "promised again when next handled";
    EXPECT_EQ(original.Clone(), nullptr);
    // Tries each short length, from an empty record up to 11 of the 12 bytes that Load needs. The
    // subject of 5 set beforehand shows whether a failed load overwrote anything.
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        TankerEvent partial;
        partial.SetSubject(5);
        std::istringstream shortIn(bytes.substr(1, cut - 1));
        EXPECT_FALSE(partial.Load(shortIn)) << cut;
        EXPECT_EQ(partial.GetSubject(), 5) << "nothing half-read is kept";
    }
    // The original is still alive and its promise is on the tanker. Zeroing the count leaves only
    // what the loaded event promises when handled: 123456 - 250 = 123206.
    tanker->committedFuel = 0;
    static_cast<TankerEvent&>(*read).HandleEvent();
    EXPECT_EQ(tanker->committedFuel, 123456u - 250u) << "promised again, less one slice";
}

TEST_F(TankerEvents, TheAirOrdersMakerPromisesTheFuelAtOnce)
{
    // The caller owns the event that the maker returns. The promise is made without HandleEvent
    // being called.
    std::unique_ptr<Event> made(tanker_event::MakeTankerEvent(RECEIVER, TANKER, 500));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeCode(), EventCode::TANKER);
    EXPECT_EQ(made->GetSubject(), RECEIVER);
    EXPECT_EQ(tanker->committedFuel, 500u);
}
