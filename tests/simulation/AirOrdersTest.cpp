// AirOrdersTest.cpp: the two clicks of the aircraft order, the air order
// event's landing, refuelling and intercept, its saved form and a record cut
// short.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "simulation/AirOrderWorld.h"
#include "simulation/AirOrders.h"
#include "simulation/AircraftEvents.h"
#include "simulation/EventFactory.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "simulation/TankerEvent.h"
#include "support/SimulationCallsGroups.h"
#include "support/UnitsCallsGroups.h"
#include "units/AirGroup.h"
#include "units/Group.h"
#include "units/Plane.h"
#include "units/UnitEvents.h"
#include "units/UnitsCalls.h"

using namespace airworld;

namespace {

// A plane whose fuel figures are given: what it can spare (as a tanker) and
// what it lacks (as a receiver).
class FuelPlane : public Plane {
public:
    // The two figures are fixed and do not fall as fuel is promised. What a tanker has already
    // promised must therefore be tracked by the code under test, through committedFuel or its own
    // count.
    FuelPlane(uint32_t flags, int32_t spare, int32_t room) : spare_(spare), room_(room) { aircraftFlags = flags; }
    int32_t GetSpareFuel(uint32_t fuel) const override
    {
        EXPECT_EQ(fuel, LandOrRefuelEvent::AIRCRAFT_FUEL);
        return spare_;
    }
    int32_t GetFuelRoom(uint32_t fuel) const override
    {
        EXPECT_EQ(fuel, LandOrRefuelEvent::AIRCRAFT_FUEL);
        return room_;
    }

private:
    int32_t spare_;
    int32_t room_;
};

// An air group with the same given fuel figures and refuelling abilities.
class FuelGroup : public AirGroup {
public:
    // For type 'P' the group answers CanAttackType as a giver of fuel and CanSupportType as a
    // taker. Any other letter gets false from both, so a caller asking about the wrong type finds
    // no tanker and no receiver.
    FuelGroup(bool tanker, bool receiver, int32_t spare, int32_t room)
        : tanker_(tanker), receiver_(receiver), spare_(spare), room_(room)
    {
    }
    bool CanAttackType(char letter) const override { return letter == 'P' && tanker_; }
    bool CanSupportType(char letter) const override { return letter == 'P' && receiver_; }
    int32_t GetSpareFuel(uint32_t) const override { return spare_; }
    int32_t GetFuelRoom(uint32_t) const override { return room_; }

private:
    bool tanker_;
    bool receiver_;
    int32_t spare_;
    int32_t room_;
};

// A queued refuelling as {receiver, tanker, fuel to pass}.
std::vector<int32_t> Served(const Event* queued)
{
    // An event of another type, or a null one, gives an empty vector, so the comparison in the
    // test fails instead of reading through a bad cast.
    const auto* refuel = dynamic_cast<const TankerEvent*>(queued);
    if (refuel == nullptr)
        return {};
    return {refuel->GetSubject(), refuel->GetTankerID(), static_cast<int32_t>(refuel->GetFuelToPass())};
}

constexpr uint32_t TANKER_FLAGS = 0x2;     // can refuel planes
constexpr uint32_t RECEIVER_FLAGS = 0x1;   // can take fuel from a plane

// Adds to the world what the air order event needs: the event makers, and a units table without
// unit events. The table is copied after the base SetUp has run, so that the message recorder
// stays in it. TearDown undoes the two overrides newest first for the same reason.
class AirOrders : public AirOrderWorld {
protected:
    void SetUp() override
    {
        AirOrderWorld::SetUp();
        previousEvents.emplace(UnitsCallsSeam(), WithoutUnitEvents(UnitsCallsSeam().Get()));
        InstallAircraftEventMakers();
        InstallAirOrderEventMakers();
    }
    void TearDown() override
    {
        previousEvents.reset();
        AirOrderWorld::TearDown();
    }

    // The name and class name given here are what the messages print, so plane 10 appears in them
    // as "Plane10 F-1".
    FuelPlane* AddPlane(uint16_t id, uint16_t side = 1, uint32_t flags = 0, int32_t spare = 0, int32_t room = 0)
    {
        return Add(new FuelPlane(flags, spare, room), id, side, ("Plane" + std::to_string(id)).c_str(), "F-1");
    }

    // The queued air orders.
    std::vector<LandOrRefuelEvent*> Orders() const
    {
        std::vector<LandOrRefuelEvent*> orders;
        // The cast needs no check, because Queued returns only events with this type code.
        for (Event* e : Queued(EventCode::LAND_OR_REFUEL))
            orders.push_back(static_cast<LandOrRefuelEvent*>(e));
        return orders;
    }

    // Pairs (plane, base) of the queued landing events.
    std::vector<std::pair<uint16_t, uint16_t>> Landings() const
    {
        std::vector<std::pair<uint16_t, uint16_t>> landings;
        for (Event* e : Queued(EventCode::LAND))
            landings.emplace_back(e->GetSubject(), static_cast<LandEvent*>(e)->GetBaseID());
        return landings;
    }

    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const Message& m : Calls().messages)
            texts.push_back(m.text);
        return texts;
    }

    // Runs one order handed in directly.
    void Handle(std::initializer_list<uint16_t> units, std::initializer_list<uint16_t> destinations,
                uint8_t intercept, uint8_t land, uint16_t side = 1)
    {
        // The event lives on the stack and never enters the queue, so what a test finds queued
        // afterwards was posted by the handler. Both flags 0 ask for refuelling. Each order run
        // this way must return false from HandleEvent.
        LandOrRefuelEvent event;
        Fill(event.Units, units);
        Fill(event.Destinations, destinations);
        event.InterceptFlag = intercept;
        event.LandFlag = land;
        event.SideID = side;
        EXPECT_FALSE(event.HandleEvent());
    }

    std::optional<Seam<UnitsCalls>::Override> previousEvents;
};

}  // namespace

// ---- the two clicks ----

TEST_F(AirOrders, TheFirstClickKeepsOnlyThePlayersAircraft)
{
    AddPlane(10);
    Add(new AirGroup(), 11, 1);
    AddPlane(12, 2);                       // another side's
    Add(new Base('S', 4, 1), 13, 1);       // not an aircraft
    IDList selection;
    // 99 names no unit and drops out, like the hostile plane and the ship. The clicked plane 10 is
    // taken as well as the selection. Destination 5 stands for a leftover of an earlier order,
    // which a new first click must clear.
    Fill(selection, {11, 12, 13, 99});
    Fill(AirOrderDestinations, {5});
    BeginAirOrder(10, &selection);
    EXPECT_EQ(IDs(AirOrderUnits), (std::vector<uint16_t>{10, 11}));
    EXPECT_EQ(AirOrderDestinations.First(), nullptr);
}

TEST_F(AirOrders, AHostileClickMakesAnInterceptOrderWhateverOwnShipsAreSelected)
{
    AddPlane(10);
    Add(new Base('S', 4, 1), 20, 1);
    Add(new Base('S', 4, 1), 21, 2);     // hostile
    Add(new Base('S', 4, 1), 22, 3);     // friendly side: no part
    IDList selection;
    Fill(selection, {20, 22, 77});       // 77 is gone: counts as hostile
    BeginAirOrder(10, nullptr);
    // One hostile unit among the targets decides the kind of order. Own ship 20 and friendly ship
    // 22 then fall out of the destinations, while the clicked 21 and the vanished 77 stay. The
    // order carries side 0, which the handler takes as the player's side. Both click lists are
    // empty afterwards, ready for the next order.
    CompleteAirOrder(21, &selection);
    const auto orders = Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]->InterceptFlag, 1);
    EXPECT_EQ(orders[0]->LandFlag, 0);
    EXPECT_EQ(orders[0]->SideID, 0);
    EXPECT_EQ(IDs(orders[0]->Units), (std::vector<uint16_t>{10}));
    EXPECT_EQ(IDs(orders[0]->Destinations), (std::vector<uint16_t>{21, 77}));
    EXPECT_EQ(AirOrderUnits.First(), nullptr);
    EXPECT_EQ(AirOrderDestinations.First(), nullptr);
}

TEST_F(AirOrders, EmptyWaterSendsTheOrderedPlanesHomeAndLeavesAirGroups)
{
    AddPlane(10)->homeBaseID = 30;
    AddPlane(12)->homeBaseID = 0;        // no home: an order that does nothing
    AddPlane(13)->homeBaseID = 77;       // a home that names no unit: the same
    Add(new AirGroup(), 11, 1);
    Add(new Base('F', 4, 1), 30, 1);
    IDList selection;
    Fill(selection, {10, 11, 12, 13});
    BeginAirOrder(0, &selection);
    // Id 0 is a click on no unit. Each plane gets an order of its own, since homes differ: 10 goes
    // to 30, while 12 and 13 get orders with no destination. Air group 11 gets none, so four
    // selected aircraft make three orders.
    CompleteAirOrder(0, &selection);
    const auto orders = Orders();
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(IDs(orders[0]->Units), (std::vector<uint16_t>{10}));
    EXPECT_EQ(IDs(orders[0]->Destinations), (std::vector<uint16_t>{30}));
    EXPECT_EQ(orders[0]->LandFlag, 1);
    EXPECT_EQ(orders[0]->SideID, 1);
    EXPECT_EQ(IDs(orders[1]->Units), (std::vector<uint16_t>{12}));
    EXPECT_EQ(orders[1]->Destinations.First(), nullptr);
    EXPECT_EQ(AirOrderUnits.First(), nullptr);

    EXPECT_EQ(IDs(orders[2]->Units), (std::vector<uint16_t>{13}));
    EXPECT_EQ(orders[2]->Destinations.First(), nullptr);

    // The homeless planes' orders do nothing when due.
    EXPECT_FALSE(orders[1]->HandleEvent());
    EXPECT_FALSE(orders[2]->HandleEvent());
    EXPECT_TRUE(Landings().empty());
    EXPECT_TRUE(Calls().messages.empty());
}

// The group's id is replaced by those of its members. Ship 42 and air group 43 can be landed on
// and stay; plane 41 drops out beside them, and 44 names no unit. The result is a landing order,
// not a refuelling one.
TEST_F(AirOrders, AGroupClickedStandsForItsMembers)
{
    AddPlane(10);
    auto* group = Add(new Group(), 40, 1);
    AddPlane(41);
    Add(new Base('S', 4, 1), 42, 1);
    Add(new AirGroup(), 43, 1);
    for (const uint16_t id : {41, 42, 43, 44})   // 44 is gone
        group->members.Insert(new GroupEntry(id));
    BeginAirOrder(10, nullptr);
    CompleteAirOrder(40, nullptr);
    const auto orders = Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]->LandFlag, 1);
    EXPECT_EQ(IDs(orders[0]->Destinations), (std::vector<uint16_t>{42, 43}));
}

// With only a plane to go to, neither flag is set, and that is how the event knows a refuelling
// order.
TEST_F(AirOrders, OwnAircraftBesideTheOrderedOnesMakeARefuellingOrder)
{
    AddPlane(10);
    AddPlane(11);
    BeginAirOrder(10, nullptr);
    CompleteAirOrder(11, nullptr);
    const auto orders = Orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]->InterceptFlag, 0);
    EXPECT_EQ(orders[0]->LandFlag, 0);
    EXPECT_EQ(IDs(orders[0]->Destinations), (std::vector<uint16_t>{11}));
}

TEST_F(AirOrders, WithoutAPlayerSideTheSecondClickOrdersNothing)
{
    // A game with sides but none of them the player's.
    arena.reset();
    // The arena from SetUp is reset before this one is made, so the two never exist together. The
    // click lists are filled by hand because the first click is not what is tested. The second
    // click must report nothing fatal, post nothing and still clear both lists.
    arena = std::make_unique<Arena>();
    arena->GetSideManager().AddSide(new Side("Red", 2));
    AddPlane(10, 2);
    Add(new Base('S', 4, 1), 21, 2);
    Fill(AirOrderUnits, {10});
    Fill(AirOrderDestinations, {21});
    CompleteAirOrder(21, nullptr);
    EXPECT_TRUE(reports.fatals.empty());
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(AirOrderUnits.First(), nullptr);
    EXPECT_EQ(AirOrderDestinations.First(), nullptr);
}

// The target is valid and hostile, but nothing was ordered at the first click. The destinations
// must be cleared all the same, or they would wait for the next order.
TEST_F(AirOrders, AnOrderWithoutAircraftPostsNothing)
{
    Add(new Base('S', 4, 1), 21, 2);
    BeginAirOrder(0, nullptr);
    CompleteAirOrder(21, nullptr);
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(AirOrderDestinations.First(), nullptr);
}

// ---- the event ----

TEST_F(AirOrders, TheSingleAircraftFormTakesAGroupsMembersAndTheUnitsSide)
{
    AddPlane(10, 3);
    auto* group = Add(new Group(), 40, 1);
    group->members.Insert(new GroupEntry(41));
    group->members.Insert(new GroupEntry(42));
    Add(new Base('F', 4, 1), 30, 1);

    // The arguments are aircraft, destination, intercept flag and land flag. Members 41 and 42
    // name no units here and are still copied, so the constructor does not sift them; only the
    // handler can. The side comes from plane 10, which is of side 3, not from the group.
    const LandOrRefuelEvent toGroup(10, 40, 0, 1);
    EXPECT_EQ(IDs(toGroup.Destinations), (std::vector<uint16_t>{41, 42}));
    EXPECT_EQ(toGroup.SideID, 3);
    EXPECT_EQ(toGroup.GetSubject(), 10);
    const LandOrRefuelEvent toBase(10, 30, 1, 0);
    EXPECT_EQ(IDs(toBase.Destinations), (std::vector<uint16_t>{30}));
    EXPECT_EQ(toBase.InterceptFlag, 1);
    // A missing aircraft keeps its id in the order, but a missing destination is dropped, and with
    // no unit to ask the side stays 0.
    const LandOrRefuelEvent missing(99, 98, 0, 1);
    EXPECT_EQ(IDs(missing.Units), (std::vector<uint16_t>{99}));
    EXPECT_EQ(missing.Destinations.First(), nullptr);
    EXPECT_EQ(missing.SideID, 0);

    Event* made = MakeLandOrRefuelEvent(10, 30, 0, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeCode(), EventCode::LAND_OR_REFUEL);
    delete made;

    LandOrRefuelEvent several;
    // The subject is the aircraft's id only while there is exactly one. With two it is 0, so the
    // event belongs to no single unit.
    Fill(several.Units, {10, 11});
    EXPECT_EQ(several.GetSubject(), 0);
}

TEST_F(AirOrders, AnInterceptGoesToTheSideWithOnlyItsAircraft)
{
    AddPlane(10);
    Add(new AirGroup(), 11, 1);
    AddPlane(12, 2);                     // changed side
    Add(new Base('S', 4, 1), 13, 1);     // not an aircraft
    Add(new Base('S', 4, 1), 21, 2);
    // Units are checked again when the order is due, as they may have changed since the clicks. Of
    // the five, 12 is now of side 2, 13 is a ship and 99 is gone, which leaves 10 and 11. The
    // order reaches side 1 although the event names side 0.
    Handle({10, 11, 12, 13, 99}, {21}, 1, 0, 0);   // side 0: the player's
    ASSERT_EQ(Calls().intercepts.size(), 1u);
    EXPECT_EQ(Calls().intercepts[0].kind, 'S');
    EXPECT_EQ(Calls().intercepts[0].side, 1);
    EXPECT_EQ(Calls().intercepts[0].units, (std::vector<uint16_t>{10, 11}));
    EXPECT_EQ(Calls().intercepts[0].targets, (std::vector<uint16_t>{21}));
}

// Each row varies one condition. The ship rows have limit 8 for a plane that already fits limit 1
// at the air base, so only the deck bit can decide them: 0x100800 is 0x800 with 0x100000 added. A
// size equal to the limit still fits, as 8 at 8 shows. In the last row five places do not help,
// because limit 0 takes no plane, not even one without size bits.
TEST_F(AirOrders, ALandingNeedsRoomADeckForShipsAndAirGroupsAndASmallEnoughPlane)
{
    struct Row {
        const char* what;
        char letter;
        uint32_t limit;
        int32_t places;
        uint32_t flags;
        bool lands;
    };
    const Row rows[] = {
        {"air base, any plane", 'F', 1, 1, 0x800, true},
        {"ship without deck bits", 'S', 8, 1, 0x800, false},
        {"ship, bit 0x100000", 'S', 8, 1, 0x100800, true},
        {"air group, bit 0x20000000", 'A', 8, 1, 0x20000800, true},
        {"size bit 0x4000 counts 4", 'F', 4, 1, 0x4000, true},
        {"size bit 0x8000 counts 8", 'F', 4, 1, 0x8000, false},
        {"size 8 at limit 8", 'F', 8, 1, 0x8000, true},
        {"no places", 'F', 8, 0, 0x800, false},
        {"limit 0", 'F', 0, 5, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Calls().messages.clear();
        AddPlane(10, 1, r.flags);
        Add(new Base(r.letter, r.limit, r.places), 30, 1);
        Handle({10}, {30}, 0, 1);
        const auto landings = Landings();
        if (r.lands) {
            EXPECT_EQ(landings, (std::vector<std::pair<uint16_t, uint16_t>>{{10, 30}}));
            EXPECT_TRUE(Calls().messages.empty());
        } else {
            EXPECT_TRUE(landings.empty());
            ASSERT_EQ(Calls().messages.size(), 1u);
            EXPECT_EQ(Calls().messages[0].text, "Plane10 F-1 cannot land at any of the selected destinations.");
            EXPECT_EQ(Calls().messages[0].side, 1);
            EXPECT_EQ(Calls().messages[0].messageClass, LandOrRefuelEvent::MESSAGE_CLASS);
        }
        // Remove only unlinks an event, so it is deleted by hand. The queue is emptied before the
        // units, and both before the next row, which uses ids 10 and 30 again.
        while (Event* e = arena->Queue().First()) {
            arena->Queue().Remove(e);
            delete e;
        }
        arena->GetUnitList().DeleteAll();
    }
}

TEST_F(AirOrders, ALandingAirGroupLandsPlaneByPlaneAndOneBaseTakesEveryPlaneThatFits)
{
    auto* group = Add(new AirGroup(), 11, 1);
    for (const uint16_t id : {12, 13}) {
        AddPlane(id, 1, 0x800);
        group->members.Insert(new GroupEntry(id));
    }
    AddPlane(14, 1, 0x800);
    Add(new Base('F', 0, 1), 30, 1);     // takes nothing
    Add(new Base('F', 2, 1), 31, 1);
    // Base 30 is tried first and refuses because its limit is 0. Base 31 reports one place yet
    // gets all three planes, so the places are not counted down within an order. The landing
    // events name planes 12 and 13, not air group 11.
    Handle({11, 14}, {30, 31}, 0, 1);
    EXPECT_EQ(Landings(), (std::vector<std::pair<uint16_t, uint16_t>>{{12, 31}, {13, 31}, {14, 31}}));
}

TEST_F(AirOrders, AnAircraftNamedTwiceLandsOnce)
{
    // The air group and one of its planes both ordered; plane 14 twice.
    auto* group = Add(new AirGroup(), 11, 1);
    for (const uint16_t id : {12, 13}) {
        AddPlane(id, 1, 0x800);
        group->members.Insert(new GroupEntry(id));
    }
    AddPlane(14, 1, 0x800);
    Add(new Base('F', 2, 1), 31, 1);
    // Plane 12 comes once through air group 11 and once by itself, and 14 is listed twice. Each
    // still gets one landing event, and the repeats must not bring a "cannot land" message either.
    Handle({11, 12, 14, 14}, {31}, 0, 1);
    EXPECT_EQ(Landings(), (std::vector<std::pair<uint16_t, uint16_t>>{{12, 31}, {13, 31}, {14, 31}}));
    EXPECT_TRUE(Calls().messages.empty());
}

TEST_F(AirOrders, ATankerAmongTheReceiversDoesNotFillItself)
{
    // Tanker 20 was ordered and is still selected when tanker 21 is
    // clicked: 20 fills 10, and 21 fills 20.
    AddPlane(10, 1, RECEIVER_FLAGS, 0, 16);
    AddPlane(20, 1, TANKER_FLAGS | RECEIVER_FLAGS, 100, 8);
    AddPlane(21, 1, TANKER_FLAGS, 100);
    // A receiver is promised its room plus a quarter: 16 + 4 = 20 for plane 10, and 8 + 2 = 10 for
    // plane 20. Tanker 20 passes over itself and serves 10. When 21 has its turn, 10 is already
    // served, so it fills 20.
    Handle({10, 20}, {20, 21}, 0, 0);
    std::vector<std::vector<int32_t>> served;
    for (Event* e : Queued(EventCode::TANKER))
        served.push_back(Served(e));
    EXPECT_EQ(served, (std::vector<std::vector<int32_t>>{{10, 20, 20}, {20, 21, 10}}));
    EXPECT_TRUE(Calls().messages.empty());
}

TEST_F(AirOrders, AnAirGroupsSecondNameIsLeftOutOfTheShortOfFuelMessage)
{
    Add(new FuelGroup(true, false, 10, 0), 20, 1, "Wing", "W-2");      // tanker air group
    AddPlane(21, 3, TANKER_FLAGS, 10);                                  // a friend's tanker plane
    Add(new FuelGroup(false, true, 0, 16), 11, 1, "Flight", "F-3");    // receiver air group
    AddPlane(10, 1, RECEIVER_FLAGS, 0, 16);
    // Each receiver needs 16 + 4 = 20 and each tanker has 10, so all four pairs fail and each pair
    // gives one message. An air group is printed by its name and the space after it, without "W-2"
    // or "F-3". The closing "cannot refuel" line comes for plane 10 but not for air group 11.
    // Plane 21 shows that a friendly side's tanker may be asked.
    Handle({10, 11}, {20, 21}, 0, 0);
    EXPECT_TRUE(Queued(EventCode::TANKER).empty());
    const std::string text = Text(LandOrRefuelEvent::TEXT_NO_FUEL_TO_GIVE);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                  "Wing " + text + "Plane10 F-1.",
                                  "Wing " + text + "Flight .",
                                  "Plane21 F-1" + text + "Plane10 F-1.",
                                  "Plane21 F-1" + text + "Flight .",
                                  "Plane10 F-1 cannot refuel from any of the selected units.",
                              }));
    // A short-of-fuel message goes to the receiver's side.
    EXPECT_EQ(Calls().messages[2].side, 1);
}

TEST_F(AirOrders, ATankerFillsReceiversWhileItHasMoreThanTheyNeed)
{
    AddPlane(20, 1, TANKER_FLAGS, 100);
    AddPlane(10, 1, RECEIVER_FLAGS, 0, 64);   // needs 80 with the quarter
    AddPlane(11, 1, RECEIVER_FLAGS, 0, 16);   // needs 20: 20 left is not more
    AddPlane(12, 1, 0, 0, 4);                 // cannot take fuel from a plane
    // Plane 10 needs 64 + 16 = 80, and 100 is more, so it is served and 20 is left. Plane 11 needs
    // 16 + 4 = 20, and the 20 left is not more than that, so it is refused. Plane 12 needs little
    // but lacks the receiver flag. The tanker's own refusals come first, then one closing line for
    // each plane left unserved.
    Handle({10, 11, 12}, {20}, 0, 0);
    const auto tankers = Queued(EventCode::TANKER);
    ASSERT_EQ(tankers.size(), 1u);
    EXPECT_EQ(Served(tankers[0]), (std::vector<int32_t>{10, 20, 80}));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                  "Plane20 F-1" + Text(LandOrRefuelEvent::TEXT_NO_FUEL_TO_GIVE) + "Plane11 F-1.",
                                  "Plane12 F-1" + Text(LandOrRefuelEvent::TEXT_CANNOT_TAKE_FUEL),
                                  "Plane11 F-1 cannot refuel from any of the selected units.",
                                  "Plane12 F-1 cannot refuel from any of the selected units.",
                              }));
    EXPECT_FALSE(Text(LandOrRefuelEvent::TEXT_NO_FUEL_TO_GIVE).empty());
}

// The promise is booked on the tanker as soon as the order is handled, before any fuel moves, so
// that later orders can count it. Removing the queued event must give it back, 80 to 0, or the
// tanker would hold back fuel for a receiver that is not coming.
TEST_F(AirOrders, ARefuellingOrderPostsTheTankerEventWithTheFuelPromised)
{
    FuelPlane* tanker = AddPlane(20, 1, TANKER_FLAGS, 100);
    AddPlane(10, 1, RECEIVER_FLAGS, 0, 64);   // needs 80 with the quarter
    Handle({10}, {20}, 0, 0);
    const auto queued = Queued(EventCode::TANKER);
    ASSERT_EQ(queued.size(), 1u);
    auto* refuel = dynamic_cast<TankerEvent*>(queued[0]);
    ASSERT_NE(refuel, nullptr);
    EXPECT_EQ(refuel->GetSubject(), 10);
    EXPECT_EQ(refuel->GetTankerID(), 20);
    EXPECT_EQ(refuel->GetFuelToPass(), 80u);
    EXPECT_EQ(refuel->GetTime().Get(), 0u) << "due at once";
    EXPECT_EQ(tanker->committedFuel, 80u) << "promised when the order is given";
    // Cancelled (a new path for the receiver): the promise is taken back.
    gam2arena::RemoveUnitEvents(10, EventCode::TANKER);
    EXPECT_EQ(tanker->committedFuel, 0u);
}

TEST_F(AirOrders, ATankerThatCannotRefuelServesNobody)
{
    AddPlane(20, 1, 0, 500);
    AddPlane(10, 1, RECEIVER_FLAGS, 0, 10);
    Add(new AirGroup(), 11, 1);
    // Plenty of spare fuel does not help without the tanker flag. The tanker is reported once, not
    // once for each receiver, and air group 11 gets no closing line of its own.
    Handle({10, 11}, {20}, 0, 0);
    EXPECT_TRUE(Queued(EventCode::TANKER).empty());
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                  "Plane20 F-1" + Text(LandOrRefuelEvent::TEXT_CANNOT_REFUEL),
                                  "Plane10 F-1 cannot refuel from any of the selected units.",
                              }));
    EXPECT_FALSE(Text(LandOrRefuelEvent::TEXT_CANNOT_REFUEL).empty());
}

TEST_F(AirOrders, TheSidesInterceptOrdersFirstDateTheCurrentPicturesContactsOnTheTargets)
{
    // The orders as built, up to the side's own step.
    AddPlane(10);
    arena->SetGameTime(GameTime(500));
    // The picture has key 5 while the orders come from side 1: the contacts dated are those of
    // whichever picture is current, not of a picture looked up by the ordering side.
    auto* picture = new SideContacts(5);
    arena->GetEntryList().Insert(picture);
    for (const uint16_t id : {21, 22}) {
        auto* contact = new Contact();
        contact->SetKey(id);
        contact->lastDetection = GameTime(100);
        picture->contacts.Insert(contact);
    }
    IDList units;
    Fill(units, {10});
    IDList targets;
    // 21 is a target with a contact. 23 is a target without one, which must do no harm, and 22 is
    // a contact that is not a target, so its date must stay 100.
    Fill(targets, {21, 23});
    struct Row {
        const char* what;
        void (*order)(uint16_t, const IDList&, const IDList&);
        uint16_t side;
        bool current;
        uint32_t dated;
    };
    const Row rows[] = {
        {"air order", &gam2side::OrderSideMission, 1, true, 500},
        {"intercept question", &gam2side::OrderIntercept, 1, true, 500},
        {"no such side", &gam2side::OrderSideMission, 9, true, 100},
        {"no current picture", &gam2side::OrderIntercept, 1, false, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Put back to 100 for each row, or the 500 written by an earlier row would show up in the
        // rows that expect no change. A side that does not exist, or no current picture, leaves
        // the date alone.
        picture->GetContact(21)->lastDetection = GameTime(100);
        gam2arena::SetCurrentSide(r.current ? picture : nullptr);
        r.order(r.side, units, targets);
        EXPECT_EQ(picture->GetContact(21)->lastDetection.Get(), r.dated);
        EXPECT_EQ(picture->GetContact(22)->lastDetection.Get(), 100u);   // not a target
    }
    // The current side is a global pointing into this arena's entry list, so it is cleared before
    // TearDown destroys the arena.
    gam2arena::SetCurrentSide(nullptr);
}

// ---- the saved form ----

TEST_F(AirOrders, TheRecordRoundTripsAndARecordCutShortIsRefused)
{
    LandOrRefuelEvent event;
    Fill(event.Units, {3, 10});
    Fill(event.Destinations, {0x1234});
    event.InterceptFlag = 1;
    event.LandFlag = 0;
    event.SideID = 2;
    std::ostringstream out(std::ios::binary);
    event.Save(out);
    const std::string bytes = out.str();
    // Fifteen bytes, low byte first: the type code 0x11, the count 2 with ids 3 and 10, the count
    // 1 with 0x1234 as 34 12, one byte for each flag, and the side in two. The length is given
    // because the text holds zero bytes and would otherwise end at the first.
    EXPECT_EQ(bytes, std::string("\x11\x02\x00\x03\x00\x0a\x00\x01\x00\x34\x12\x01\x00\x02\x00", 15));

    // Load starts behind the type code, which has already been used to choose the maker, so the
    // first byte is left off.
    std::istringstream in(bytes.substr(1), std::ios::binary);
    Event* loaded = MakeEventOfCode(EventCode::LAND_OR_REFUEL);
    ASSERT_NE(loaded, nullptr);
    // The record holds no time. A due time set beforehand shows that Load itself sets it to 0.
    loaded->SetDueTime(GameTime(500));
    ASSERT_TRUE(loaded->Load(in));
    EXPECT_EQ(loaded->GetTime().Get(), 0u);   // due at once
    std::ostringstream again(std::ios::binary);
    loaded->Save(again);
    EXPECT_EQ(again.str(), bytes);
    EXPECT_EQ(loaded->Clone(), nullptr);
    delete loaded;

    // The record without its type code is 14 bytes, so the lengths run from 0 to 13 and cut it at
    // each possible place. A failed Load must leave the event as it was: unit 7 is still there and
    // no destination has been added, even when the cut comes after both lists.
    for (size_t length = 0; length + 1 < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        std::istringstream cut(bytes.substr(1, length), std::ios::binary);
        LandOrRefuelEvent fresh;
        Fill(fresh.Units, {7});
        EXPECT_FALSE(fresh.Load(cut));
        EXPECT_EQ(IDs(fresh.Units), (std::vector<uint16_t>{7}));
        EXPECT_EQ(fresh.Destinations.First(), nullptr);
    }
}
