// ReplenishEventTest.cpp: the replenishment of one unit by another: the
// rendezvous test, the intercept legs, a lost rendezvous, automatic rearming
// watched to its end, the player's transfer window, a rearm from the unit's
// own magazines, the saved form and the player's order; and the transfer
// lists, the window's command and its confirm and cancel routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StoreWorld.h"
#include "core/NavMath.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "engagement/EngagementFills.h"
#include "engagement/Intercept.h"
#include "simulation/ReplenishEvent.h"
#include "simulation/RequestPathEvent.h"
#include "support/ReportCapture.h"
#include "support/ResourceFolder.h"
#include "units/PositionNode.h"
#include "units/PropulsionPlant.h"
#include "units/UnitsCalls.h"

using namespace storeworld;

namespace {

constexpr uint16_t SUPPLIER = 60;
constexpr uint16_t REARMED = 61;
constexpr uint16_t REARMED_SIDE = 4;
constexpr uint16_t LONG_NAMED = 14;   // weapon.dat, long names, carried only by the rearmed unit
constexpr int32_t EAST = 90 * ANGLE_PER_DEGREE;

// A speed order as the unit model makes one, recorded.
class SpeedOrder : public Event {
public:
    SpeedOrder(uint16_t unit, uint16_t knots, GameTime due) : unitID(unit), knots(knots) { SetDueTime(due); }
    bool HandleEvent() override { return false; }
    uint16_t GetSubject() const override { return unitID; }
    uint8_t TypeCode() const override { return EventCode::SET_SPEED; }
    bool Load(std::istream& in) override { return LoadBase(in); }
    void Save(std::ostream& out) const override { SaveBase(out); }

    uint16_t unitID;
    uint16_t knots;
};

// A supplier steaming east at 12 knots with a hold of missiles, shells and
// a weapon without a record; the rearmed unit with a launcher of missiles
// (room for 6 more rounds, 4 more missiles), a busy launcher, a launcher
// without a record and a damaged one.
class Replenishment : public StoreWorld {
protected:
    Replenishment()
    {
        UnitsCalls calls = UnitsCallsSeam().Get();
        calls.makeSetSpeedEvent = [](uint16_t unit, uint16_t knots, GameTime due) -> Event* {
            return new SpeedOrder(unit, knots, due);
        };
        UnitsCallsSeam().Set(calls);
        auto* longNamed = new WeaponAnnex(LONG_NAMED);
        longNamed->className.Set("Extended Range Guided");
        longNamed->secondName.Set("Anti-Ship Missile");
        Annex::Tables().Weapons()->Insert(longNamed);

        supplier = &AddUnit(SUPPLIER);
        supplier->SetPosition(LatLonPoint(30 * 60 * RANGE_PER_NM, 10 * 60 * RANGE_PER_NM));
        supplier->course = EAST;
        supplier->speed = 12;
        hold = &AddStore(*supplier, 1, true, 100, 40, Mount::STATE_READY);
        AddWeapon(*hold, 3, MISSILE, 30, 60, 4, -2);
        AddWeapon(*hold, 4, SHELL, 100, 200);
        AddWeapon(*hold, 5, UNLISTED, 9, 9);

        rearmed = &AddUnit(REARMED);
        rearmed->SetSideID(REARMED_SIDE);
        launcher = &AddStore(*rearmed, 1, false, 10, 6, Mount::STATE_READY);
        AddWeapon(*launcher, 2, MISSILE, 4, 8);
        AddWeapon(*launcher, 6, LONG_NAMED, 1, 2);
        AddWeapon(*launcher, 7, UNLISTED, 1, 1);
        Mount& busy = AddStore(*rearmed, 4, false, 5, 5, Mount::STATE_BUSY);
        AddWeapon(busy, 1, SHELL, 0, 5);
        AddStore(*rearmed, 2, false, 5, 5, Mount::STATE_READY).mountAnnexID = 99;
        AddStore(*rearmed, 3, false, 5, 5, Mount::STATE_DAMAGED);
        PlaceRearmed(0.25, 0, EAST, 12);
    }

    // Puts the rearmed unit `miles` from the supplier on the bearing, on a
    // course and speed.
    void PlaceRearmed(double miles, int32_t bearing, int32_t course, uint16_t speed)
    {
        rearmed->SetPosition(NavMath::Get_LatLonPoint_From_Vector(
            supplier->GetPosition(), static_cast<int32_t>(miles * RANGE_PER_NM), bearing));
        rearmed->course = course;
        rearmed->speed = speed;
    }

    // A replenishment that has run its last intercept leg: the rearmed unit
    // a tenth of a mile astern, closing at 30 knots.
    std::unique_ptr<ReplenishEvent> AtRendezvous()
    {
        PlaceRearmed(0.1, 270 * ANGLE_PER_DEGREE, EAST, 30);
        auto event = std::make_unique<ReplenishEvent>(SUPPLIER, REARMED);
        EXPECT_TRUE(event->HandleEvent());
        EXPECT_TRUE(event->RendezvousStarted());
        EmptyQueue();
        PlaceRearmed(0.25, 0, EAST, 12);
        Calls().normalCursors = 0;   // the approach's
        return event;
    }

    // The program's texts, for the lines the player is told.
    struct Texts {
        Texts() : previous(TheResourceLoader), loader(InstallBuiltResourceLoader(tree)) {}
        ~Texts() { TheResourceLoader = previous; }
        ResourceLoader* previous;
        TempTree tree;
        std::unique_ptr<ResourceLoader> loader;
    };

    StoreUnit* supplier = nullptr;
    StoreUnit* rearmed = nullptr;
    Mount* hold = nullptr;
    Mount* launcher = nullptr;
};

}  // namespace

TEST_F(Replenishment, AlongsideMeansCourseWithinADegreeEitherWaySameSpeedAndHalfAMileOrBothStopped)
{
    struct Row {
        const char* name;
        int32_t supplierCourse;
        int32_t rearmedCourse;
        uint16_t rearmedSpeed;
        double miles;
        bool alongside;
        uint16_t supplierSpeed = 12;
    };
    const int32_t DEGREE = ANGLE_PER_DEGREE;
    const Row rows[] = {
        {"alongside", EAST, EAST, 12, 0.25, true},
        {"supplier a degree ahead", EAST + DEGREE, EAST, 12, 0.25, false},
        {"supplier just under a degree ahead", EAST + DEGREE - 1, EAST, 12, 0.25, true},
        // Compared with its sign, -1 degree counted as alongside.
        {"supplier a degree behind", EAST - DEGREE, EAST, 12, 0.25, false},
        {"supplier just under a degree behind", EAST - DEGREE + 1, EAST, 12, 0.25, true},
        {"across north", ANGLE_FULL - DEGREE / 2, DEGREE / 4, 12, 0.25, true},
        {"across north the other way", DEGREE / 4, ANGLE_FULL - DEGREE / 2, 12, 0.25, true},
        // Compared with its sign, a unit steering 90 degrees away counted.
        {"rearmed unit turned 90 degrees away", EAST, 2 * EAST, 12, 0.25, false},
        {"rearmed unit turned 90 degrees the other way", EAST, 0, 12, 0.25, false},
        {"another speed", EAST, EAST, 11, 0.25, false},
        {"just inside half a mile", EAST, EAST, 12, 0.46, true},
        {"beyond half a mile", EAST, EAST, 12, 0.55, false},
        // Two ships lying stopped side by side are alongside whatever their
        // heads (they used to wait for good, the order silent).
        {"both lying stopped, heads apart", EAST, 0, 0, 0.25, true, 0},
        {"both lying stopped beyond half a mile", EAST, 0, 0, 0.55, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        supplier->speed = r.supplierSpeed;
        supplier->course = r.supplierCourse;
        PlaceRearmed(r.miles, 0, r.rearmedCourse, r.rearmedSpeed);
        EXPECT_EQ(ReplenishEvent::IsAlongside(*supplier, *rearmed), r.alongside);
    }
}

TEST_F(Replenishment, AFarUnitIsSteeredOntoTheInterceptAndHandledAgainHalfWay)
{
    PlaceRearmed(20, 270 * ANGLE_PER_DEGREE, 0, 24);
    rearmed->SetPath(new PositionNode(LatLonPoint(0, 0)));
    int32_t course = 0;
    int32_t seconds = 0;
    LatLonPoint meeting;
    ASSERT_TRUE(ComputeIntercept(supplier->GetPosition(), EAST, 12, rearmed->GetPosition(), &course, 24, &seconds,
                                 &meeting));

    ReplenishEvent event(SUPPLIER, REARMED);
    ASSERT_TRUE(event.HandleEvent());
    EXPECT_FALSE(event.RendezvousStarted());
    EXPECT_EQ(event.GetTime().Get(), NOW + static_cast<uint32_t>(seconds / 2));
    EXPECT_EQ(rearmed->GetPath(), nullptr);
    const auto requests = Queued<RequestPathEvent>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->start, rearmed->GetPosition());
    EXPECT_EQ(requests[0]->end, meeting);
    EXPECT_EQ(requests[0]->unitID, REARMED);
    // The navigation type of a sea leg as the value, the side as the mode:
    // the navigator plans for the side that the mode names.
    EXPECT_EQ(requests[0]->pathValue, 2);
    EXPECT_EQ(requests[0]->pathMode, REARMED_SIDE);
    EXPECT_TRUE(Queued<SpeedOrder>().empty());
    // The order is taken: the pick's busy pointer goes (it stayed on the
    // map through the whole approach).
    EXPECT_EQ(Calls().normalCursors, 1);
}

TEST_F(Replenishment, ACloseUnitRunsBesideTheSupplierAtItsSpeed)
{
    PlaceRearmed(0.1, 270 * ANGLE_PER_DEGREE, EAST, 30);
    ReplenishEvent event(SUPPLIER, REARMED);
    ASSERT_TRUE(event.HandleEvent());
    EXPECT_TRUE(event.RendezvousStarted());
    EXPECT_EQ(event.GetTime().Get(), NOW + 15);
    const auto requests = Queued<RequestPathEvent>();
    ASSERT_EQ(requests.size(), 1u);
    // Two hours at the supplier's speed along its course.
    EXPECT_EQ(requests[0]->end, NavMath::Get_LatLonPoint_From_Vector(rearmed->GetPosition(), 24 * RANGE_PER_NM, EAST));
    const auto speeds = Queued<SpeedOrder>();
    ASSERT_EQ(speeds.size(), 1u);
    EXPECT_EQ(speeds[0]->unitID, REARMED);
    EXPECT_EQ(speeds[0]->knots, 12);
    EXPECT_EQ(speeds[0]->GetTime().Get(), NOW + 30);
}

// A rearmed unit lying stopped, or too slow to catch her supplier, sets out
// at the first of her cruise, full and flank speeds that reaches it (she
// used to be told she could not come alongside at her present speed, and a
// ship without a course cannot be given a speed); one that can reach it
// keeps her own speed.
TEST_F(Replenishment, AStoppedOrSlowUnitSetsOutAtTheFirstSpeedThatReachesTheSupplier)
{
    auto* plant = new PropulsionPlant();
    const uint16_t speeds[] = {3, 10, 20, 28};   // idle, cruise, full, flank
    for (int setting = 0; setting < PropulsionPlant::SETTINGS; ++setting)
        plant->speedTable[setting][0] = {100, -100, speeds[setting]};
    rearmed->plants.Insert(plant);
    const Texts texts;
    supplier->SetName("Keldmar");
    rearmed->SetName("Brannoch");
    game2ui::SetVisibleToPlayer(REARMED, true);
    struct Row {
        const char* what;
        uint16_t supplierSpeed;
        uint16_t rearmedSpeed;
        uint16_t approach;   // 0: she keeps her speed
    };
    const Row rows[] = {
        {"stopped, the supplier too", 0, 0, 10},
        {"stopped, the supplier ahead faster than her cruise", 12, 0, 20},
        {"too slow to catch the supplier", 12, 5, 20},
        {"fast enough", 12, 24, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EmptyQueue();
        supplier->speed = r.supplierSpeed;
        PlaceRearmed(20, 270 * ANGLE_PER_DEGREE, 0, r.rearmedSpeed);
        const uint16_t knots = r.approach != 0 ? r.approach : r.rearmedSpeed;
        EXPECT_EQ(ReplenishEvent::ApproachSpeed(*supplier, *rearmed), knots);
        int32_t course = 0;
        int32_t seconds = 0;
        LatLonPoint meeting;
        ASSERT_TRUE(ComputeIntercept(supplier->GetPosition(), EAST, r.supplierSpeed, rearmed->GetPosition(), &course,
                                     knots, &seconds, &meeting));
        ReplenishEvent event(SUPPLIER, REARMED);
        ReportCapture log;
        ASSERT_TRUE(event.HandleEvent());
        EXPECT_EQ(event.GetTime().Get(), NOW + static_cast<uint32_t>(seconds / 2));
        const auto requests = Queued<RequestPathEvent>();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]->end, meeting);
        const auto orders = Queued<SpeedOrder>();
        if (r.approach == 0) {
            EXPECT_TRUE(orders.empty());
            EXPECT_TRUE(log.posts.empty());
            continue;
        }
        // The message log tells the player why she moves.
        EXPECT_EQ(log.posts, std::vector<std::string>{"Brannoch comes alongside Keldmar at "
                                                      + std::to_string(r.approach) + " knots."});
        ASSERT_EQ(orders.size(), 1u);
        EXPECT_EQ(orders[0]->unitID, REARMED);
        EXPECT_EQ(orders[0]->knots, r.approach);
        EXPECT_EQ(orders[0]->GetTime().Get(), NOW);
    }
    // Slower than the supplier at her best, she cannot come alongside.
    supplier->speed = 30;
    PlaceRearmed(20, 270 * ANGLE_PER_DEGREE, 0, 0);
    EXPECT_EQ(ReplenishEvent::ApproachSpeed(*supplier, *rearmed), 0);
}

TEST_F(Replenishment, NoInterceptOrAUnitThatIsGoneEndsIt)
{
    PlaceRearmed(20, 270 * ANGLE_PER_DEGREE, 0, 0);   // a rearmed unit that does not move
    for (auto [supplierID, rearmedID] :
         {std::pair<uint16_t, uint16_t>{SUPPLIER, REARMED}, {99, REARMED}, {SUPPLIER, 99}, {0, 99}}) {
        ReplenishEvent event(supplierID, rearmedID);
        EXPECT_FALSE(event.HandleEvent());
    }
    EXPECT_EQ(arena.Queue().First(), nullptr);
    // The order's busy pointer goes each time (it stayed on the map).
    EXPECT_EQ(Calls().normalCursors, 4);
}

// The player is told the outcome of a replenishment that comes to nothing:
// the rearmed unit cannot come alongside at any speed she can make, needs
// nothing (her launchers full: the transfer window used to open with
// nothing to choose), has no launcher to fill, or her supplier has nothing
// she can take. Another side's units are not the player's to tell.
TEST_F(Replenishment, ThePlayerIsToldWhyAReplenishmentCameToNothing)
{
    const Texts texts;
    supplier->SetName("Keldmar");
    rearmed->SetName("Brannoch");
    struct Row {
        const char* what;
        std::function<void()> arrange;
        bool atRendezvous;
        std::string said;
    };
    const std::vector<Row> rows = {
        {"lying stopped without engines", [this] { PlaceRearmed(20, 270 * ANGLE_PER_DEGREE, 0, 0); }, false,
         "Brannoch cannot come alongside Keldmar at any speed she can make."},
        {"every launcher full",
         [this] {
             for (Mount* mount = rearmed->mounts.First(); mount != nullptr; mount = mount->GetNext())
                 mount->emptySpace = 0;
         },
         true, "Brannoch needs nothing from Keldmar: her launchers are full."},
        {"room in the launchers, each weapon the supplier holds at its most",
         [this] {
             for (Mount* mount = rearmed->mounts.First(); mount != nullptr; mount = mount->GetNext()) {
                 mount->emptySpace = 1;
                 for (WeaponRec* weapon = mount->weapons.First(); weapon != nullptr; weapon = weapon->GetNext())
                     weapon->shotsLeft = weapon->secondValue;
             }
         },
         true, "Brannoch needs nothing from Keldmar: her launchers are full."},
        {"no launcher to fill",
         [this] {
             for (Mount* mount = rearmed->mounts.First(); mount != nullptr; mount = mount->GetNext())
                 mount->state = Mount::STATE_DESTROYED;
         },
         true, "Brannoch has no launcher to fill."},
        {"a supplier without the launchers' weapons",
         [this] {
             launcher->state = Mount::STATE_READY;   // after the row before
             for (WeaponRec* stock = hold->weapons.First(); stock != nullptr; stock = stock->GetNext())
                 stock->shotsLeft = 0;
         },
         true, "Keldmar has nothing to give Brannoch."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Calls().messages.clear();
        game2ui::SetVisibleToPlayer(REARMED, true);
        r.arrange();
        std::unique_ptr<ReplenishEvent> event =
            r.atRendezvous ? AtRendezvous() : std::make_unique<ReplenishEvent>(SUPPLIER, REARMED);
        EXPECT_FALSE(event->HandleEvent());
        ASSERT_EQ(Calls().messages.size(), 1u);
        EXPECT_EQ(Calls().messages[0].text, r.said);
        EXPECT_EQ(Calls().messages[0].side, REARMED_SIDE);
        EXPECT_TRUE(Calls().windows.empty());
    }
}

TEST_F(Replenishment, LosingTheRendezvousStartsTheApproachOver)
{
    auto event = AtRendezvous();
    const GameTime due = event->GetTime();
    PlaceRearmed(1, EAST, EAST, 12);   // drifted a mile ahead
    ASSERT_TRUE(event->HandleEvent());
    EXPECT_FALSE(event->RendezvousStarted());
    EXPECT_FALSE(event->TransferStarted());
    EXPECT_EQ(event->GetTime(), due);
    EXPECT_EQ(arena.Queue().First(), nullptr);
    ASSERT_TRUE(event->HandleEvent());   // the next handling: a new leg
    EXPECT_EQ(Queued<RequestPathEvent>().size(), 1u);
}

TEST_F(Replenishment, AutomaticRearmingIsWatchedUntilNoTransferIsLeft)
{
    auto event = AtRendezvous();
    ASSERT_TRUE(event->HandleEvent());
    EXPECT_TRUE(event->TransferStarted());
    EXPECT_EQ(event->GetTime().Get(), NOW + 60);
    // Missiles into the launcher, shells into the busy mount.
    const auto reloads = Queued<ReloadEvent>();
    ASSERT_EQ(reloads.size(), 2u);
    for (const ReloadEvent* reload : reloads) {
        EXPECT_EQ(reload->GetSubject(), REARMED);
        EXPECT_EQ(reload->GetGivingUnitID(), SUPPLIER);
        EXPECT_EQ(reload->GetToMove(), reload->GetReceiverStoreKey() == 1 ? 4 : 5);
    }
    EXPECT_EQ(Calls().normalCursors, 1);
    EXPECT_TRUE(Calls().windows.empty());

    arena.SetGameTime(GameTime(NOW + 60));
    ASSERT_TRUE(event->HandleEvent());   // a transfer is still queued
    EXPECT_EQ(event->GetTime().Get(), NOW + 120);
    EmptyQueue();
    EXPECT_FALSE(event->HandleEvent());
}

TEST_F(Replenishment, ThePlayersUnitsGetTheTransferWindow)
{
    game2ui::SetVisibleToPlayer(REARMED, true);
    auto event = AtRendezvous();
    EXPECT_FALSE(event->HandleEvent());
    ASSERT_EQ(Calls().windows.size(), 1u);
    const CommandHeader* header = Calls().windows[0]->GetHeader();
    EXPECT_EQ(header->code, 0);
    EXPECT_EQ(header->param1, REARMED);
    EXPECT_EQ(header->param2, SUPPLIER);
    EXPECT_TRUE(rearmed->TestFlags(0x8000));
    EXPECT_TRUE(supplier->TestFlags(0x8000));
    EXPECT_EQ(Calls().normalCursors, 1);
    EXPECT_TRUE(Queued<ReloadEvent>().empty());
    // The window gone, neither is in a weapon transfer any more (the mark
    // keeps the rearmed ship's idle report from standing over the window).
    delete Calls().windows[0];
    Calls().windows.clear();
    EXPECT_FALSE(rearmed->TestFlags(0x8000));
    EXPECT_FALSE(supplier->TestFlags(0x8000));
}

TEST_F(Replenishment, ASupplierOfZeroRearmsTheUnitFromItsOwnMagazines)
{
    Mount& own = AddStore(*rearmed, 1, true, 50, 10, Mount::STATE_READY);
    AddWeapon(own, 1, MISSILE, 20, 40, 2, -2);
    for (uint16_t supplierID : {uint16_t{0}, REARMED}) {
        SCOPED_TRACE(supplierID);
        EmptyQueue();
        ReplenishEvent event(supplierID, REARMED);
        EXPECT_FALSE(event.HandleEvent());
        const auto reloads = Queued<ReloadEvent>();
        ASSERT_EQ(reloads.size(), 1u);
        EXPECT_EQ(reloads[0]->GetSubject(), REARMED);
        EXPECT_EQ(reloads[0]->GetGivingUnitID(), REARMED);
        EXPECT_TRUE(reloads[0]->GiverIsMagazine());
        EXPECT_EQ(reloads[0]->GetReceiverStoreKey(), launcher->GetKey());
        EXPECT_TRUE(Queued<RequestPathEvent>().empty());
        launcher->inTransfer = 0;
        launcher->weapons.Find(2)->thirdValue = 0;
        own.inTransfer = 0;
        own.weapons.Find(1)->thirdValue = 0;
    }
    EXPECT_EQ(Calls().normalCursors, 2);
}

TEST_F(Replenishment, TheSavedFormLeavesTheRendezvousOut)
{
    auto event = AtRendezvous();
    event->SetDueTime(GameTime(0x11223344));
    const std::string bytes = Saved(*event);
    EXPECT_EQ(bytes, std::string("\x15\x44\x33\x22\x11\x00\x3C\x00\x3D\x00", 10));
    ReplenishEvent back;
    ASSERT_TRUE(ReadBack(bytes, back));
    EXPECT_EQ(Saved(back), bytes);
    EXPECT_FALSE(back.RendezvousStarted());
    EXPECT_EQ(back.GetSubject(), REARMED);
    EXPECT_EQ(back.GetSupplierID(), SUPPLIER);
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        ReplenishEvent part;
        EXPECT_FALSE(ReadBack(bytes.substr(0, cut), part)) << cut;
        EXPECT_EQ(part.GetSubject(), 0) << cut;
    }
}

TEST_F(Replenishment, ThePickOfTheSupplierPostsItForThePendingPartner)
{
    SetReplenishPartner(REARMED);
    PostReplenishment(SUPPLIER);
    SetReplenishPartner(0);
    const auto queued = Queued<ReplenishEvent>();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->GetSubject(), REARMED);
    EXPECT_EQ(queued[0]->GetSupplierID(), SUPPLIER);
    EXPECT_EQ(queued[0]->GetTime().Get(), 0u);
    EXPECT_FALSE(queued[0]->TransferStarted());
    EXPECT_EQ(Calls().busyCursors, 1);
}

// ---- the transfer lists and the window's routines ----

TEST_F(Replenishment, TheListsHoldTheUsableMountsAndTheSuppliersMagazines)
{
    std::unique_ptr<TransferList> mounts(BuildMountList(*rearmed));
    ASSERT_NE(mounts, nullptr);
    // The launcher and the busy mount; not the mount without a record or
    // the damaged one.
    const TransferStoreEntry* first = FirstStore(*mounts);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name.Text(), "Launcher");
    EXPECT_EQ(first->counts.unitID, REARMED);
    EXPECT_EQ(first->counts.storeKey, 1);
    EXPECT_EQ(first->counts.count, 4);   // used: capacity 10, free 6
    EXPECT_EQ(first->counts.capacity, 10);
    const TransferStoreEntry* second = NextStore(*first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->counts.storeKey, 4);
    EXPECT_EQ(NextStore(*second), nullptr);

    // Weapons with a record only; "first second" cut to 31 characters.
    const TransferWeaponEntry* missile = FirstWeapon(*first);
    ASSERT_NE(missile, nullptr);
    EXPECT_STREQ(missile->name.Text(), "Sea Lance");
    EXPECT_EQ(missile->weaponKey, 2);
    EXPECT_EQ(missile->counts.weaponID, MISSILE);
    EXPECT_EQ(missile->counts.count, 4);
    EXPECT_EQ(missile->counts.capacity, 8);
    const TransferWeaponEntry* longNamed = NextWeapon(*missile);
    ASSERT_NE(longNamed, nullptr);
    EXPECT_STREQ(longNamed->name.Text(), "Extended Range Guided Anti-Ship");
    EXPECT_EQ(NextWeapon(*longNamed), nullptr);

    std::unique_ptr<TransferList> magazines(BuildMagazineList(*supplier));
    const TransferStoreEntry* store = FirstStore(*magazines);
    ASSERT_NE(store, nullptr);
    EXPECT_STREQ(store->name.Text(), "Forward Hold");
    EXPECT_EQ(store->counts.count, 60);
    EXPECT_EQ(store->counts.capacity, 100);
    const TransferWeaponEntry* stock = FirstWeapon(*store);
    ASSERT_NE(stock, nullptr);
    EXPECT_STREQ(stock->name.Text(), "Sea Lance");
    const TransferWeaponEntry* shells = NextWeapon(*stock);
    ASSERT_NE(shells, nullptr);
    EXPECT_STREQ(shells->name.Text(), "Shell");   // no first name
    EXPECT_EQ(shells->counts.count, 100);
    EXPECT_EQ(NextWeapon(*shells), nullptr);
}

TEST_F(Replenishment, AUnitWithoutAUsableMountGetsNoWindow)
{
    game2ui::SetVisibleToPlayer(REARMED, true);
    for (Mount* mount = rearmed->mounts.First(); mount != nullptr; mount = mount->GetNext())
        mount->state = Mount::STATE_DESTROYED;
    EXPECT_EQ(BuildReloadCommand(*supplier, *rearmed), nullptr);
    EXPECT_FALSE(PlanWeaponTransfer(*supplier, *rearmed));
    EXPECT_TRUE(Calls().windows.empty());
    EXPECT_EQ(Calls().normalCursors, 1);
}

TEST_F(Replenishment, ConfirmingTurnsEachEditedCountIntoATransfer)
{
    struct Row {
        const char* name;
        uint16_t weaponKey;   // the launcher's weapon edited
        uint16_t newCount;
        bool transfer;
        bool loading;         // from the hold into the launcher
        uint16_t count;
    };
    const Row rows[] = {
        {"more missiles", 2, 7, true, true, 3},
        {"fewer missiles", 2, 1, true, false, 3},
        {"unchanged", 2, 4, false, false, 0},
        {"a weapon the hold does not carry", 6, 2, false, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EmptyQueue();
        launcher->inTransfer = hold->inTransfer = 0;
        launcher->state = hold->state = Mount::STATE_READY;
        for (Mount* store : {launcher, hold}) {
            for (WeaponRec* w = store->weapons.First(); w != nullptr; w = w->GetNext())
                w->thirdValue = 0;
        }
        std::unique_ptr<CommandMessage> command(BuildReloadCommand(*supplier, *rearmed));
        ASSERT_NE(command, nullptr);
        TransferList* mounts = GetTransferList(*command, MOUNT_LIST);
        ASSERT_NE(mounts, nullptr);
        for (TransferWeaponEntry* row = FirstWeapon(*FirstStore(*mounts)); row != nullptr; row = NextWeapon(*row)) {
            if (row->weaponKey == r.weaponKey)
                row->counts.count = r.newCount;
        }
        rearmed->SetName("Brannoch");
        supplier->SetName("Keldmar");
        ReportCapture log;
        const Texts texts;
        ConfirmTransfer(command.get());
        EXPECT_EQ(GetTransferList(*command, MOUNT_LIST), nullptr);   // freed
        // The player is told what the rearmed unit takes on or gives back.
        EXPECT_EQ(log.posts, !r.transfer ? std::vector<std::string>{"Brannoch takes on nothing from Keldmar."}
                        : std::vector<std::string>{"Brannoch " + std::string(r.loading ? "takes on " : "returns ")
                                                   + std::to_string(r.count) + " Sea Lance"
                                                   + (r.loading ? " from " : " to ") + "Keldmar."});
        EXPECT_EQ(GetTransferList(*command, MAGAZINE_LIST), nullptr);

        const auto reloads = Queued<ReloadEvent>();
        if (!r.transfer) {
            EXPECT_TRUE(reloads.empty());
            EXPECT_EQ(launcher->GetState(), Mount::STATE_READY);
            continue;
        }
        ASSERT_EQ(reloads.size(), 1u);
        const ReloadEvent& reload = *reloads[0];
        EXPECT_EQ(reload.GetToMove(), r.count);
        EXPECT_EQ(reload.GiverIsMagazine(), r.loading);
        EXPECT_EQ(reload.ReceiverIsMagazine(), !r.loading);
        EXPECT_EQ(reload.GetSubject(), r.loading ? REARMED : SUPPLIER);
        EXPECT_EQ(reload.GetGivingUnitID(), r.loading ? SUPPLIER : REARMED);
        EXPECT_EQ(reload.GetReceiverWeaponKey(), r.loading ? 2 : 3);
        EXPECT_EQ(reload.GetGiverWeaponKey(), r.loading ? 3 : 2);
        EXPECT_EQ(launcher->GetState(), Mount::STATE_BUSY);
        EXPECT_EQ(hold->GetState(), Mount::STATE_BUSY);
        EXPECT_EQ(launcher->inTransfer, r.count);
        EXPECT_EQ(hold->inTransfer, r.count);
        EXPECT_EQ(launcher->weapons.Find(2)->thirdValue, r.count);
        EXPECT_EQ(hold->weapons.Find(3)->thirdValue, r.count);
    }
}

// With the weapon in two magazines, a load the player took from the second
// magazine's row comes from that magazine; a load with no magazine row moved
// comes from the first, and one larger than the moved row's edit takes the
// rest from the first too.
TEST_F(Replenishment, ALoadComesFromTheMagazineWhoseRowThePlayerMoved)
{
    Mount& second = AddStore(*supplier, 2, true, 100, 90, Mount::STATE_READY);
    AddWeapon(second, 8, MISSILE, 5, 10);
    struct Row {
        const char* name;
        uint16_t mountCount;    // the launcher's missiles, 4 now
        uint16_t secondCount;   // the second magazine's row, 5 now
        std::vector<std::pair<uint16_t, uint16_t>> transfers;   // magazine key, count
    };
    const std::vector<Row> rows = {
        {"two from the second", 6, 3, {{2, 2}}},
        {"no magazine row moved", 6, 5, {{1, 2}}},
        {"more than the second gave", 7, 3, {{2, 2}, {1, 1}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EmptyQueue();
        std::unique_ptr<CommandMessage> command(BuildReloadCommand(*supplier, *rearmed));
        ASSERT_NE(command, nullptr);
        for (TransferWeaponEntry* row = FirstWeapon(*FirstStore(*GetTransferList(*command, MOUNT_LIST)));
             row != nullptr; row = NextWeapon(*row)) {
            if (row->weaponKey == 2)
                row->counts.count = r.mountCount;
        }
        TransferList* const magazines = GetTransferList(*command, MAGAZINE_LIST);
        for (TransferStoreEntry* store = FirstStore(*magazines); store != nullptr; store = NextStore(*store)) {
            for (TransferWeaponEntry* row = FirstWeapon(*store); row != nullptr; row = NextWeapon(*row)) {
                if (row->counts.storeKey == 2 && row->weaponKey == 8)
                    row->counts.count = r.secondCount;
            }
        }
        ConfirmTransfer(command.get());
        const auto reloads = Queued<ReloadEvent>();
        std::vector<std::pair<uint16_t, uint16_t>> made;
        for (const ReloadEvent* reload : reloads)
            made.emplace_back(reload->GetGiverStoreKey(), reload->GetToMove());
        std::sort(made.begin(), made.end(), std::greater<>());
        EXPECT_EQ(made, r.transfers);
        for (const ReloadEvent* reload : reloads)
            EXPECT_EQ(reload->GetGiverWeaponKey(), reload->GetGiverStoreKey() == 2 ? 8 : 3);
        for (Mount* store : {launcher, hold, &second}) {
            store->inTransfer = 0;
            store->state = Mount::STATE_READY;
            for (WeaponRec* w = store->weapons.First(); w != nullptr; w = w->GetNext())
                w->thirdValue = 0;
        }
    }
}

TEST_F(Replenishment, CancellingFreesTheListsAndChangesNothing)
{
    CommandMessage* command = BuildReloadCommand(*supplier, *rearmed);
    ASSERT_NE(command, nullptr);
    FirstWeapon(*FirstStore(*GetTransferList(*command, MOUNT_LIST)))->counts.count = 8;
    delete command;   // the window closed by Cancel
    EXPECT_EQ(arena.Queue().First(), nullptr);
    EXPECT_EQ(launcher->inTransfer, 0);
    EXPECT_EQ(launcher->GetState(), Mount::STATE_READY);
}
