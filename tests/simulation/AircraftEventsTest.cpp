// AircraftEventsTest.cpp: the launch of an aircraft record, the landing of a
// plane on a moving base (and of an air group's planes), the weapons a
// landed plane gives back, the saved forms of both events and the makers the
// unit model gets.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/PlaneAnnex.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "core/ArenaState.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/EngagementCalls.h"
#include "engagement/SensorClasses.h"
#include "engagement/WeaponFireCalls.h"
#include "simulation/gam2anim.h"
#include "simulation/AircraftEvents.h"
#include "simulation/Arena.h"
#include "simulation/EventFactory.h"
#include "simulation/IniFile.h"
#include "simulation/MarkerEvent.h"
#include "simulation/NewUnitEvent.h"
#include "simulation/ReloadEvents.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "support/Bytes.h"
#include "support/EngagementCallsGroups.h"
#include "support/SampleAnnex.h"
#include "support/SimulationCallsGroups.h"
#include "support/UnitsCallsGroups.h"
#include "units/AirGroup.h"
#include "units/AircraftLogistics.h"
#include "units/Mount.h"
#include "units/Plane.h"
#include "units/PlaneRec.h"
#include "units/PositionNode.h"
#include "units/PropulsionPlant.h"
#include "units/Ship.h"
#include "units/StationRecord.h"
#include "units/UnitEvents.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"
#include "world/game2ui.h"

namespace {

constexpr uint16_t FIGHTER = 21;    // size class 2, two hangar units
constexpr uint16_t BOMBER = 22;     // size class 8
constexpr uint16_t MISSILE = 11;    // goes back to the magazines
constexpr uint16_t SHELL = 12;      // does not
constexpr uint16_t LOADOUT = 5;
constexpr uint16_t CARRIER = 40;
constexpr uint16_t PLANE = 30;
constexpr uint32_t NOW = 1000;
constexpr int32_t NM = 4096;        // angle units in a minute of latitude

class Carrier : public Ship {
public:
    uint32_t GetMaxAircraftSize(bool, bool) const override { return maxSize; }
    int32_t GetAircraftRoom(uint32_t) const override { return room; }
    uint32_t maxSize = 8;
    int32_t room = 10;
};

class AircraftEvents : public testing::Test {
protected:
    AircraftEvents()
    {
        previousState = gam2arena::SetArenaState(&arena);
        previousList = UnitList::SetArenaList(&units);
        arena.SetGameTime(GameTime(NOW));
        previousEvents.emplace(UnitsCallsSeam(), WithoutUnitEvents(UnitsCallsSeam().Get()));
        UnitsCalls air = UnitsCallsSeam().Get();
        air.missionUnitEvent = nullptr;
        air.getLandDestination = nullptr;
        previousAir.emplace(UnitsCallsSeam(), air);
        fireCalls.emplace(EngagementCallsSeam(), engagementcalls::WithoutWeaponFireCalls());
        InstallReloadEvents();   // the readiness event a launch waits on
        InstallAircraftEventMakers();
        UnitsCalls calls = UnitsCallsSeam().Get();
        calls.makeSetSpeedEvent = [](uint16_t unit, uint16_t knots, GameTime) -> Event* {
            return new Marker(EventCode::SET_SPEED, unit, knots);
        };
        calls.makeSetAltitudeEvent = [](uint16_t unit, int32_t altitude, GameTime) -> Event* {
            return new Marker(EventCode::SET_ALTITUDE, unit, altitude);
        };
        calls.makeDeleteUnitEvent = [](uint16_t unit, GameTime) -> Event* {
            return new Marker(EventCode::DELETE_UNIT, unit, 0);
        };
        UnitsCallsSeam().Set(calls);
        previousLogistics = AircraftLogistics::IsOn();

        Annex::Tables().Create();
        auto* fighter = new PlaneAnnex(FIGHTER);
        fighter->className.Set("Hornet");
        fighter->aircraftFlags = 0x1000 | 0x01000000;
        Annex::Tables().Planes()->Insert(fighter);
        auto* bomber = new PlaneAnnex(BOMBER);
        bomber->className.Set("Heavy");
        bomber->aircraftFlags = 0x8000;
        Annex::Tables().Planes()->Insert(bomber);
        auto* missile = new WeaponAnnex(MISSILE);
        missile->weaponKind = WEAPON_KIND_MISSILE;
        Annex::Tables().Weapons()->Insert(missile);
        Annex::Tables().Weapons()->Insert(new WeaponAnnex(SHELL));

        carrier = new Carrier();
        carrier->SetKey(CARRIER);
        carrier->SetSideID(2);
        carrier->SetPosition(LatLonPoint(0, 0));
        units.Insert(carrier);
    }
    ~AircraftEvents() override
    {
        while (Event* e = arena.Queue().First()) {
            arena.Queue().Remove(e);
            delete e;
        }
        for (Unit* u = units.First(); u != nullptr; u = u->GetNext())
            u->ForgetMemberships();
        units.DeleteAll();
        Annex::Tables().Delete();
        AircraftLogistics::SetOn(previousLogistics);
        previousAir.reset();
        fireCalls.reset();
        previousEvents.reset();
        UnitList::SetArenaList(previousList);
        gam2arena::SetArenaState(previousState);
    }

    PlaneRec& AddRecord(uint16_t key, uint16_t type, uint8_t count, bool ready = true)
    {
        auto* record = new PlaneRec(key);
        record->planeAnnexID = type;
        record->unitID = CARRIER;
        record->count = count;
        record->loadoutID = LOADOUT;
        if (ready)
            record->flags = PlaneRec::READY_FLAGS;
        carrier->aircraft.Insert(record);
        return *record;
    }

    // A plane `miles` north of the carrier, on its way home at 360 knots.
    Plane& AddPlane(uint16_t id, int32_t lat)
    {
        auto* plane = new Plane();
        plane->SetKey(id);
        plane->SetAnnexID(FIGHTER);
        plane->loadoutID = LOADOUT;
        plane->cruiseSpeed = 360;
        plane->cruiseBandLow = 50;
        plane->homeBaseID = CARRIER;
        plane->SetFlags(LandEvent::RETURNING);
        plane->SetPosition(LatLonPoint(lat, 0));
        units.Insert(plane);
        return *plane;
    }

    void DropUnit(uint16_t id)
    {
        Unit* const unit = units.Find(id);
        unit->ForgetMemberships();
        units.Remove(unit);
        delete unit;
    }

    // Takes the queued events of a class out of the queue, head first.
    template <class E>
    std::vector<std::unique_ptr<E>> Take()
    {
        std::vector<std::unique_ptr<E>> found;
        for (Event* e = arena.Queue().First(); e != nullptr;) {
            Event* const next = e->GetNext();
            if (auto* typed = dynamic_cast<E*>(e)) {
                arena.Queue().Remove(e);
                found.emplace_back(typed);
            }
            e = next;
        }
        return found;
    }

    std::vector<const Marker*> Markers(uint8_t code)
    {
        std::vector<const Marker*> found;
        for (Event* e = arena.Queue().First(); e != nullptr; e = e->GetNext())
            if (const auto* m = dynamic_cast<const Marker*>(e); m != nullptr && m->TypeCode() == code)
                found.push_back(m);
        return found;
    }

    ArenaState arena;
    UnitList units;
    Carrier* carrier = nullptr;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousList = nullptr;
    std::optional<Seam<UnitsCalls>::Override> previousEvents;
    std::optional<Seam<UnitsCalls>::Override> previousAir;
    std::optional<Seam<EngagementCalls>::Override> fireCalls;
    bool previousLogistics = false;
};

LatLonPoint SecondPoint(const PositionNode* path)
{
    return path != nullptr && path->GetNext() != nullptr ? path->GetNext()->GetPosition() : LatLonPoint::None();
}

}  // namespace

// ---- launch ----

TEST_F(AircraftEvents, FourAircraftInFlightsOfTwoLeaveTwoMinutesApartWithAnAirGroupPerFlight)
{
    PlaneRec& record = AddRecord(7, FIGHTER, 4);
    carrier->aircraftRoomCap = 0;
    Event* made = MakeLaunchAircraftEvent(CARRIER, 7, 2);
    ASSERT_NE(made, nullptr);
    std::unique_ptr<LaunchAircraftEvent> launch(dynamic_cast<LaunchAircraftEvent*>(made));
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->GetFlightSize(), 2);
    EXPECT_EQ(record.onStation, 1) << "the record is taken by the launch";

    std::string letters;
    for (uint32_t step = 0; step < 4; ++step) {
        const uint32_t now = NOW + 120 * step;
        arena.SetGameTime(GameTime(now));
        const bool again = launch->HandleEvent();
        EXPECT_EQ(again, step < 3) << step;
        if (again) {
            EXPECT_EQ(launch->GetTime().Get(), now + 120) << step;
        }
        for (const auto& unit : Take<NewUnitEvent>()) {
            letters += unit->letter;
            EXPECT_EQ(unit->sideID, 2);
            EXPECT_EQ(unit->spare, 1);
            EXPECT_EQ(unit->firstID, CARRIER);
            EXPECT_EQ(unit->secondID, 7);
            EXPECT_EQ(unit->thirdValue, LOADOUT);
            EXPECT_EQ(unit->GetStartPath()->GetPosition(), LatLonPoint(0, 0));
            if (unit->letter == 'A') {
                EXPECT_EQ(unit->GetTime().Get(), 0u) << "an air group comes at once";
                EXPECT_STREQ(unit->name.Text(), "AirG");
                EXPECT_EQ(unit->annexID, 0);
                EXPECT_EQ(SecondPoint(unit->GetStartPath()), LatLonPoint(NM, NM));
            } else {
                EXPECT_EQ(unit->GetTime().Get(), now + 119) << step;
                EXPECT_STREQ(unit->name.Text(), "Hornet");
                EXPECT_EQ(unit->annexID, FIGHTER);
                EXPECT_EQ(SecondPoint(unit->GetStartPath()), LatLonPoint(NM, 0));
            }
        }
    }
    EXPECT_EQ(letters, "APPAPP");
    EXPECT_EQ(record.count, 0);
    EXPECT_FALSE(record.HasFlags(PlaneRec::READY_FLAGS));
    EXPECT_EQ(carrier->aircraftRoomCap, 8) << "four aircraft of two hangar units left";
}

TEST_F(AircraftEvents, ASingleAircraftFormsNoAirGroupWhateverTheFlightSize)
{
    for (uint16_t size : {0, 1, 2, 4}) {
        AddRecord(7, FIGHTER, 1);
        LaunchAircraftEvent launch(CARRIER, 7, nullptr);
        launch.SetFlightSize(size);
        EXPECT_FALSE(launch.HandleEvent()) << "the last aircraft ends the launch";
        const auto made = Take<NewUnitEvent>();
        ASSERT_EQ(made.size(), 1u) << size;
        EXPECT_EQ(made[0]->letter, 'P');
        carrier->aircraft.DeleteAll();
    }
}

TEST_F(AircraftEvents, ALaunchOfARecordNotReadyWaitsForItsReadinessOrEnds)
{
    AddRecord(7, FIGHTER, 2, false);
    AddRecord(8, FIGHTER, 2, false);
    auto* ready = new UnitReadyEvent(7, LOADOUT, CARRIER, 30);
    ready->SetDueTime(GameTime(NOW + 500));
    gam2arena::PostEvent(ready);

    LaunchAircraftEvent waiting(CARRIER, 7, nullptr);
    EXPECT_TRUE(waiting.HandleEvent());
    EXPECT_EQ(waiting.GetTime().Get(), NOW + 501);
    LaunchAircraftEvent none(CARRIER, 8, nullptr);
    EXPECT_FALSE(none.HandleEvent()) << "no readiness event of its own record";
    EXPECT_TRUE(Take<NewUnitEvent>().empty());
}

TEST_F(AircraftEvents, ALaunchThatCannotGoEndsAndLaunchesNothing)
{
    struct Case {
        const char* what;
        uint16_t unit, key, type;
        uint8_t count;
    };
    const Case cases[] = {
        {"no launching unit", 99, 7, FIGHTER, 2},
        {"no such record", CARRIER, 9, FIGHTER, 2},
        {"too large for the launching unit", CARRIER, 7, BOMBER, 2},
        {"no aircraft left", CARRIER, 7, FIGHTER, 0},
        {"no plane record: no air group, no aircraft lost", CARRIER, 7, 77, 2},
    };
    carrier->maxSize = 4;
    for (const Case& c : cases) {
        PlaneRec& record = AddRecord(7, c.type, c.count);
        LaunchAircraftEvent launch(c.unit, c.key, nullptr);
        launch.SetFlightSize(2);
        EXPECT_FALSE(launch.HandleEvent()) << c.what;
        EXPECT_TRUE(Take<NewUnitEvent>().empty()) << c.what;
        if (c.type != FIGHTER) {
            EXPECT_EQ(record.count, c.count) << "never launched";
        }
        carrier->aircraft.DeleteAll();
    }
}

TEST_F(AircraftEvents, ASecondLaunchOfARecordAlreadyTakenDoesNothing)
{
    PlaneRec& record = AddRecord(7, FIGHTER, 2);
    PositionNode* path = new PositionNode(LatLonPoint(5, 5));
    LaunchAircraftEvent first(CARRIER, 7, path);
    EXPECT_EQ(first.GetSubject(), CARRIER);
    EXPECT_EQ(first.GetPath(), path) << "the path is carried";
    EXPECT_EQ(first.GetTime().Get(), LaunchAircraftEvent::FIRST_DUE);
    LaunchAircraftEvent second(CARRIER, 7, nullptr);
    EXPECT_EQ(second.GetSubject(), 0);
    EXPECT_FALSE(second.HandleEvent());
    EXPECT_EQ(record.count, 2);
}

// ---- landing ----

TEST_F(AircraftEvents, APlaneFarOutIsSteeredToItsBaseAndLookedAtAgainHalfTheTimeLater)
{
    // 10 nautical miles at 360 knots: 100 seconds.
    Plane& plane = AddPlane(PLANE, 10 * NM);
    LandEvent land(PLANE, CARRIER, GameTime(NOW));
    EXPECT_TRUE(land.HandleEvent());
    const uint32_t wait = land.GetTime().Get() - NOW;
    EXPECT_GE(wait, 49u);
    EXPECT_LE(wait, 50u);
    ASSERT_NE(plane.GetPath(), nullptr);
    EXPECT_EQ(plane.GetPath()->GetPosition(), LatLonPoint(0, 0));
    const auto speeds = Markers(EventCode::SET_SPEED);
    const auto altitudes = Markers(EventCode::SET_ALTITUDE);
    ASSERT_EQ(speeds.size(), 1u);
    ASSERT_EQ(altitudes.size(), 1u);
    EXPECT_EQ(speeds[0]->Value(), 360);
    EXPECT_EQ(altitudes[0]->Value(), 50);
    EXPECT_TRUE(carrier->aircraft.First() == nullptr);
}

TEST_F(AircraftEvents, APlaneLessThanThirtySecondsOutLandsAndLeavesPlay)
{
    struct Case {
        int32_t room;
        uint16_t space, spaceAfter;
    };
    // Two hangar units: taken off the vacated space while the base has room
    // for more than two aircraft, else the space is used up.
    for (const Case c : {Case{10, 6, 4}, Case{2, 6, 0}, Case{10, 1, 0}}) {
        AddPlane(PLANE, 29 * NM / 10);   // 2.9 nautical miles: 29 seconds
        carrier->room = c.room;
        carrier->aircraftRoomCap = c.space;
        LandEvent land(PLANE, CARRIER, GameTime(NOW));
        EXPECT_FALSE(land.HandleEvent());
        const PlaneRec* record = carrier->aircraft.First();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->planeAnnexID, FIGHTER);
        EXPECT_EQ(record->count, 1);
        EXPECT_EQ(record->sizeFactor, 2);
        EXPECT_EQ(carrier->aircraftRoomCap, c.spaceAfter) << c.room << " " << c.space;
        const auto deletions = Markers(EventCode::DELETE_UNIT);
        ASSERT_EQ(deletions.size(), 1u);
        EXPECT_EQ(deletions[0]->GetSubject(), PLANE);
        while (Event* e = arena.Queue().First()) {
            arena.Queue().Remove(e);
            delete e;
        }
        carrier->aircraft.DeleteAll();
        DropUnit(PLANE);
    }
}

TEST_F(AircraftEvents, ABaseGoneDestroyedOrNoShipEndsTheLandingAndTheReturn)
{
    auto* notABase = new Plane();   // neither a ship nor a facility
    notABase->SetKey(41);
    units.Insert(notABase);
    for (uint16_t base : {uint16_t{99}, CARRIER, uint16_t{41}}) {
        Plane& plane = AddPlane(PLANE, 2 * NM);
        if (base == CARRIER)
            carrier->SetFlags(LandEvent::BASE_DESTROYED);
        LandEvent land(PLANE, base, GameTime(NOW));
        EXPECT_FALSE(land.HandleEvent()) << base;
        EXPECT_FALSE(plane.TestFlags(LandEvent::RETURNING)) << base;
        EXPECT_EQ(plane.homeBaseID, 0) << base;
        EXPECT_EQ(carrier->aircraft.First(), nullptr);
        carrier->ClearFlags(LandEvent::BASE_DESTROYED);
        DropUnit(PLANE);
    }
}

TEST_F(AircraftEvents, AnAirGroupSendsEachPlaneToTheBaseOrItsOwnHome)
{
    auto* group = new AirGroup();
    group->SetKey(50);
    units.Insert(group);
    for (uint16_t id : {31, 32}) {
        Plane& plane = AddPlane(id, 20 * NM);
        plane.homeBaseID = static_cast<uint16_t>(id + 100);
        group->members.Insert(new GroupEntry(id));
    }
    for (uint16_t base : {CARRIER, uint16_t{0}}) {
        LandEvent land(50, base, GameTime(NOW));
        EXPECT_FALSE(land.HandleEvent());
        const auto landings = Take<LandEvent>();
        ASSERT_EQ(landings.size(), 2u);
        for (const auto& each : landings)
            EXPECT_EQ(each->GetBaseID(), base != 0 ? base : each->GetSubject() + 100);
    }
}

TEST_F(AircraftEvents, ALandedPlaneGivesItsWeaponsBackOnlyWithAircraftLogistics)
{
    struct Case {
        const char* what;
        bool logistics;
        bool magazine;           // the base has a magazine entry of the weapon
        uint16_t count, capacity, carried, weapon;
        uint16_t slotAfter;      // the magazine entry's count after
        uint16_t newEntry;       // count of an entry made for the return; 0 none
    };
    const Case cases[] = {
        {"into the entry", true, true, 10, 20, 4, MISSILE, 14, 0},
        {"capped at the capacity", true, true, 18, 20, 4, MISSILE, 20, 0},
        {"capped on a 16-bit wrap", true, true, 100, 200, 65500, MISSILE, 200, 0},
        {"a full entry gives way to a new one", true, true, 20, 20, 4, MISSILE, 20, 4},
        {"no magazine: one is made", true, false, 0, 0, 4, MISSILE, 0, 4},
        {"a weapon of another kind stays", true, true, 10, 20, 4, SHELL, 10, 0},
        {"logistics off: the weapons go", false, true, 10, 20, 4, MISSILE, 10, 0},
    };
    for (const Case& c : cases) {
        AircraftLogistics::SetOn(c.logistics);
        carrier->magazines.DeleteAll();
        WeaponRec* slot = nullptr;
        if (c.magazine) {
            auto* magazine = new Mount(3);
            magazine->capabilities = Mount::MAGAZINE;
            carrier->magazines.Insert(magazine);
            slot = new WeaponRec(1);
            slot->weaponID = c.weapon;
            slot->shotsLeft = c.count;
            slot->secondValue = c.capacity;
            magazine->weapons.Insert(slot);
        }
        Plane& plane = AddPlane(PLANE, NM);
        auto* rack = new Mount(1);
        plane.mounts.Insert(rack);
        auto* carried = new WeaponRec(1);
        carried->weaponID = c.weapon;
        carried->shotsLeft = c.carried;
        rack->weapons.Insert(carried);

        LandEvent land(PLANE, CARRIER, GameTime(NOW));
        EXPECT_FALSE(land.HandleEvent()) << c.what;
        if (slot != nullptr) {
            EXPECT_EQ(slot->shotsLeft, c.slotAfter) << c.what;
        }
        const Mount* magazine = carrier->magazines.First();
        const WeaponRec* made = nullptr;
        if (magazine != nullptr)
            for (const WeaponRec* r = magazine->weapons.First(); r != nullptr; r = r->GetNext())
                if (r != slot)
                    made = r;
        if (c.newEntry == 0) {
            EXPECT_EQ(made, nullptr) << c.what;
        } else {
            ASSERT_NE(made, nullptr) << c.what;
            EXPECT_EQ(made->shotsLeft, c.newEntry) << c.what;
            EXPECT_EQ(made->secondValue, 0xFFFF) << c.what;
            EXPECT_EQ(made->weaponID, c.weapon) << c.what;
            if (!c.magazine) {
                EXPECT_EQ(magazine->GetKey(), 1) << c.what;
                EXPECT_EQ(magazine->capabilities, Mount::MAGAZINE) << c.what;
            }
        }
        while (Event* e = arena.Queue().First()) {
            arena.Queue().Remove(e);
            delete e;
        }
        carrier->aircraft.DeleteAll();
        DropUnit(PLANE);
    }
}

TEST_F(AircraftEvents, WeaponsReturnedTwiceIntoAFullEntryGoToTheEntryMadeForThem)
{
    // The first landing finds the magazine's entry full and makes a second
    // entry of the same weapon; the second landing adds to that one and
    // leaves the full entry as it was.
    AircraftLogistics::SetOn(true);
    auto* magazine = new Mount(3);
    magazine->capabilities = Mount::MAGAZINE;
    carrier->magazines.Insert(magazine);
    auto* full = new WeaponRec(1);
    full->weaponID = MISSILE;
    full->shotsLeft = 20;
    full->secondValue = 20;
    magazine->weapons.Insert(full);
    for (int landing = 0; landing < 2; ++landing) {
        Plane& plane = AddPlane(PLANE, NM);
        auto* rack = new Mount(1);
        plane.mounts.Insert(rack);
        auto* carried = new WeaponRec(1);
        carried->weaponID = MISSILE;
        carried->shotsLeft = 4;
        rack->weapons.Insert(carried);
        LandEvent land(PLANE, CARRIER, GameTime(NOW));
        EXPECT_FALSE(land.HandleEvent());
        DropUnit(PLANE);
    }
    EXPECT_EQ(full->shotsLeft, 20);
    const WeaponRec* made = full->GetNext();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->shotsLeft, 8);
    EXPECT_EQ(made->GetNext(), nullptr);
}

TEST_F(AircraftEvents, AnAirGroupMemberFlyingHomeStaysInItsGroupUntilItLands)
{
    auto* group = new AirGroup();
    group->SetKey(50);
    units.Insert(group);
    Plane& far = AddPlane(31, 10 * NM);
    Plane& near = AddPlane(32, 2 * NM);
    // The first member lends the group its speed table.
    auto* plant = new PropulsionPlant();
    plant->SetKey(1);
    far.plants.Insert(plant);
    group->AddMember(31, nullptr);
    group->AddMember(32, nullptr);
    // Joining puts a plane at its group: back where they fly.
    far.SetPosition(LatLonPoint(10 * NM, 0));
    near.SetPosition(LatLonPoint(2 * NM, 0));

    LandEvent farLanding(31, CARRIER, GameTime(NOW));
    EXPECT_TRUE(farLanding.HandleEvent());
    EXPECT_EQ(far.GetParentID(), 50) << "it still belongs to its flight";
    const StationRecord* station = group->GetMemberStation(31);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->kind, StationKind::FREE) << "marked as home";

    LandEvent nearLanding(32, CARRIER, GameTime(NOW));
    EXPECT_FALSE(nearLanding.HandleEvent());
    EXPECT_EQ(near.GetParentID(), 0) << "a landed aircraft leaves its air group";
    EXPECT_EQ(group->members.Find(32), nullptr);
    EXPECT_TRUE(group->HasReturned()) << "every member is home";
}

TEST_F(AircraftEvents, AStationAircraftThatLandsIsSentBackToItsStationWhenNoReliefCame)
{
    auto* group = new Group();
    group->SetKey(60);
    units.Insert(group);
    Plane& plane = AddPlane(PLANE, 29 * NM / 10);
    StationRecord* cap = StationRecord::CreateStation(StationKind::CAP);
    ASSERT_NE(cap, nullptr);
    cap->relief = 1;
    group->AddMember(PLANE, cap);
    delete cap;
    plane.SetPosition(LatLonPoint(29 * NM / 10, 0));

    LandEvent land(PLANE, CARRIER, GameTime(NOW));
    EXPECT_FALSE(land.HandleEvent());
    PlaneRec* record = carrier->aircraft.First();
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->GetStation(), nullptr) << "the record takes the station the aircraft left";
    EXPECT_EQ(record->GetStation()->kind, StationKind::CAP);
    const auto relaunches = Take<LaunchAircraftEvent>();
    ASSERT_EQ(relaunches.size(), 1u);
    EXPECT_EQ(relaunches[0]->GetSubject(), CARRIER);
    EXPECT_EQ(relaunches[0]->GetRecordKey(), record->GetKey());
    EXPECT_EQ(relaunches[0]->GetTime().Get(), NOW + 30);
    EXPECT_EQ(plane.GetParentID(), 0) << "the landed plane leaves the group";
    EXPECT_EQ(group->members.Find(PLANE), nullptr);
}

struct LandingCue {
    char letter;
    uint16_t planeType;
};
std::vector<LandingCue>& LandingCues()
{
    static std::vector<LandingCue> cues;
    return cues;
}

TEST_F(AircraftEvents, TheLandingCueShowsWhatThePlayerSees)
{
    SimulationCalls cueCalls = simulationcalls::WithoutAircraftCues(SimulationCallsSeam().Get());
    cueCalls.showPlaneLandAnimation = [](char letter, const PlaneAnnex* type, uint8_t) {
        LandingCues().push_back({letter, type != nullptr ? type->GetKey() : uint16_t{0}});
    };
    const Seam<SimulationCalls>::Override cues(SimulationCallsSeam(), cueCalls);
    const bool previousSetting = gIniSettings.planeLand;
    struct Row {
        uint16_t seen;    // the unit the player knows of; 0 none
        bool setting;     // PlaneLand in the INI file
        size_t cues;
    };
    const Row rows[] = {{CARRIER, true, 1}, {PLANE, true, 1}, {0, true, 0}, {CARRIER, false, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.seen << r.setting);
        LandingCues().clear();
        game2ui::ClearContactsOfPlayer();
        if (r.seen != 0)
            game2ui::SetContactOfPlayer(r.seen, true);
        gIniSettings.planeLand = r.setting;
        AddPlane(PLANE, NM);
        LandEvent land(PLANE, CARRIER, GameTime(NOW));
        EXPECT_FALSE(land.HandleEvent());
        ASSERT_EQ(LandingCues().size(), r.cues);
        if (r.cues != 0) {
            EXPECT_EQ(LandingCues()[0].letter, 'S');
            EXPECT_EQ(LandingCues()[0].planeType, FIGHTER);
        }
        carrier->aircraft.DeleteAll();
        DropUnit(PLANE);
    }
    game2ui::ClearContactsOfPlayer();
    gIniSettings.planeLand = previousSetting;
}

// ---- saved forms and makers ----

TEST_F(AircraftEvents, BothRoundTripThroughTheFactoryAndRefuseARecordCutShort)
{
    AddRecord(7, FIGHTER, 2);
    auto* path = new PositionNode(LatLonPoint(10, 20), 3);
    auto* next = new PositionNode(LatLonPoint(30, 40), 4);
    path->SetNext(next);
    next->SetPrev(path);
    LaunchAircraftEvent launch(CARRIER, 7, path);
    launch.SetFlightSize(3);
    launch.SetDueTime(GameTime(777));
    const LandEvent land(PLANE, CARRIER, GameTime(77));
    for (const Event* original : {static_cast<const Event*>(&launch), static_cast<const Event*>(&land)}) {
        std::ostringstream out;
        original->Save(out);
        const std::string bytes = out.str();
        EXPECT_EQ(static_cast<uint8_t>(bytes[0]), original->TypeCode());
        std::unique_ptr<Event> read(MakeEventOfCode(original->TypeCode()));
        ASSERT_NE(read, nullptr);
        std::istringstream in(bytes.substr(1));
        ASSERT_TRUE(read->Load(in));
        std::ostringstream again;
        read->Save(again);
        EXPECT_EQ(again.str(), bytes);
        EXPECT_EQ(original->Clone(), nullptr);
        for (size_t cut = 1; cut < bytes.size(); ++cut) {
            std::unique_ptr<Event> partial(MakeEventOfCode(original->TypeCode()));
            partial->SetSubject(5);
            std::istringstream shortIn(bytes.substr(1, cut - 1));
            EXPECT_FALSE(partial->Load(shortIn)) << cut;
            EXPECT_EQ(partial->GetSubject(), 5) << "nothing half-read is kept";
        }
    }
}

TEST_F(AircraftEvents, TheSavedFormsAreLaidOutFieldByField)
{
    AddRecord(7, FIGHTER, 2);
    LaunchAircraftEvent launch(CARRIER, 7, nullptr);
    launch.SetFlightSize(3);
    launch.SetDueTime(GameTime(0x01020304));
    std::ostringstream launchOut;
    launch.Save(launchOut);
    EXPECT_EQ(launchOut.str(), Bytes({0x0F,                    // type code
                                      0x04, 0x03, 0x02, 0x01,  // due time first
                                      0x00, 0x00,              // no path nodes
                                      0x28, 0x00,              // launching unit 40
                                      0x07, 0x00,              // record key
                                      0x00, 0x00, 0x00, 0x00,  // the two carried values
                                      0x00, 0x00,              // empty id list
                                      0x03, 0x00,              // flight size
                                      0x00, 0x00}));           // flight position

    const LandEvent land(0x1E, CARRIER, GameTime(0x0A0B0C0D));
    std::ostringstream landOut;
    land.Save(landOut);
    EXPECT_EQ(landOut.str(), Bytes({0x10, 0x1E, 0x00, 0x28, 0x00, 0x0D, 0x0C, 0x0B, 0x0A}))
        << "plane, base, then the due time";
}

TEST_F(AircraftEvents, TheMakersFindAndReaddressALaunchAndAnAirGroupReadsALandingsBase)
{
    AddRecord(7, FIGHTER, 2);
    Event* launch = MakeLaunchAircraftEvent(CARRIER, 7, 0);
    ASSERT_NE(launch, nullptr);
    gam2arena::PostEvent(launch);
    EXPECT_EQ(FindLaunchEvent(CARRIER, 7), launch);
    ReaddressLaunchEvent(*launch, 45, 9);
    EXPECT_EQ(FindLaunchEvent(45, 9), launch);
    EXPECT_EQ(GetLandDestination(LandEvent(30, 40, GameTime(0))), 40);
    EXPECT_EQ(GetLandDestination(*launch), 0);
}

// ---- a launch in a running game ----

namespace {

// A small running game over the sample platform database: the player's
// side 1 and its carrier "Varnhold", whose deck takes the "Vesk".
class LaunchInPlay : public testing::Test {
protected:
    static constexpr uint16_t VARNHOLD = 1;   // ship.dat: catapults and an angled deck
    static constexpr uint16_t VESK = 1;       // plane.dat: a medium aircraft

    void SetUp() override
    {
        arena = std::make_unique<Arena>();
        ASSERT_TRUE(sampleannex::NameReferences(sampleannex::SAMPLE_DIR, 1));
        ASSERT_TRUE(Annex::LoadDatabase(sampleannex::SAMPLE_DIR));
        arena->SetGameTime(GameTime(NOW));
        SideManager& sides = arena->GetSideManager();
        sides.AddSide(new Side("Blue", 1));
        sides.SetPlayerSide(sides.GetSide(1));
        previousEvents.emplace(UnitsCallsSeam(), WithoutUnitEvents(UnitsCallsSeam().Get()));
    }
    void TearDown() override
    {
        previousEvents.reset();
        arena.reset();
        Annex::Tables().Delete();
        Annex::ClearReferenceLists();
    }

    // Every event due up to `until`, second by second, as the game runs them.
    void RunUntil(uint32_t until)
    {
        for (uint32_t t = arena->GetGameTime().Get(); t <= until; ++t) {
            arena->SetGameTime(GameTime(t));
            while (!arena->Queue().ProcessDueEvents(GameTime(t))) {
            }
        }
    }

    std::unique_ptr<Arena> arena;

private:
    std::optional<Seam<UnitsCalls>::Override> previousEvents;
};

}  // namespace

TEST_F(LaunchInPlay, EachFlightOfARecordFormsAnAirGroupOfItsOwn)
{
    auto* ship = new NewUnitEvent("", 'S', 1, VARNHOLD, 0, new PositionNode(LatLonPoint(4440 * NM, 60 * NM)), 0, 0,
                                  0, 0);
    EXPECT_FALSE(ship->HandleEvent());
    delete ship;
    Unit* const carrier = arena->GetUnitList().Last();
    ASSERT_NE(carrier, nullptr);
    PlaneRec* const record = carrier->GetPlaneRecList()->AddPlaneRec(carrier->GetID(), VESK, 4, 0, 0);
    ASSERT_NE(record, nullptr);
    auto* launch = new LaunchAircraftEvent(carrier->GetID(), record->GetKey(), nullptr);
    launch->SetFlightSize(2);
    launch->SetDueTime(GameTime(NOW));
    gam2arena::PostEvent(launch);

    RunUntil(NOW + 600);
    std::vector<const AirGroup*> flights;
    std::vector<const Unit*> planes;
    for (const Unit* u = arena->GetUnitList().First(); u != nullptr; u = u->GetNext()) {
        if (u->GetTypeLetter() == 'A')
            flights.push_back(dynamic_cast<const AirGroup*>(u));
        else if (u->GetTypeLetter() == 'P')
            planes.push_back(u);
    }
    ASSERT_EQ(flights.size(), 2u);
    ASSERT_EQ(planes.size(), 4u);
    for (size_t i = 0; i < planes.size(); ++i)
        EXPECT_EQ(planes[i]->GetParentID(), flights[i / 2]->GetID()) << "plane " << i;
    EXPECT_FALSE(flights[0]->IsForming()) << "released when the second flight began";
    EXPECT_FALSE(flights[1]->IsForming()) << "released with the last aircraft";
}
