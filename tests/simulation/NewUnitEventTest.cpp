// NewUnitEventTest.cpp: units entering play by the new-unit event in a small
// running game over the sample platform database: each letter's unit with
// its symbol, altitude, speed, record and path; the weapon's catch-up move,
// the sonobuoy's hour, the groups that must not form, the fatal reports
// that leave nothing built; the saved form round-tripped and cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/PlaneAnnex.h"
#include "core/NavMath.h"
#include "core/gam2arena.h"
#include "engagement/EngagementCalls.h"
#include "engagement/SensorClasses.h"
#include "engagement/WeaponFireCalls.h"
#include "engagement/WeaponRun.h"
#include "missions/MissionRecord.h"
#include "missions/Side.h"
#include "simulation/Arena.h"
#include "simulation/IniFile.h"
#include "simulation/gam2anim.h"
#include "simulation/NewUnitEvent.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "simulation/UnitOrderEvents.h"
#include "simulation/WeaponEvents.h"
#include "simulation/WeaponRunEvents.h"
#include "support/ReportCapture.h"
#include "support/SampleAnnex.h"
#include "support/SimulationCallsGroups.h"
#include "support/UnitsCallsGroups.h"
#include "units/AirGroup.h"
#include "units/Group.h"
#include "units/Plane.h"
#include "units/PlaneRec.h"
#include "units/PositionNode.h"
#include "units/Sensor.h"
#include "units/Ship.h"
#include "units/UnitEvents.h"
#include "units/UnitsCalls.h"
#include "units/Weapon.h"
#include "world/game2ui.h"

namespace {

// Sample records.
constexpr uint16_t SHIP_HULL_3 = 1;      // ship.dat "Varnhold", class code 3
constexpr uint16_t SHIP = 2;             // ship.dat "Kaldrum", class code 2
constexpr uint16_t SUB = 1;              // sub.dat "Harth"
constexpr uint16_t PLANE = 1;            // plane.dat "Vesk", none of the flags 0x3800
constexpr uint16_t PLANE_0x1000 = 7;     // plane.dat "Sendra", flag 0x1000
constexpr uint16_t FACILITY = 6;         // facility.dat: two datalink records
constexpr uint16_t MISSILE = 3;          // weapon.dat "Farsk", kind 1, flags 0x4000
constexpr uint16_t TORPEDO = 13;         // weapon.dat "Minnow", kind 16
constexpr uint16_t SONOBUOY = 20;        // weapon.dat "Seedpod", kind 256
constexpr uint16_t NO_RECORD = 999;
constexpr uint32_t NOW = 5000;

LatLonPoint At(int32_t minutesNorth, int32_t minutesEast)
{
    return LatLonPoint(minutesNorth * 4096, minutesEast * 4096);
}

// A two-node path: the start at `from` and altitude, the end 60' north.
PositionNode* TwoNodePath(const LatLonPoint& from, int16_t altitude = 0)
{
    auto* first = new PositionNode(from, altitude);
    auto* second = new PositionNode(LatLonPoint(from.lat + 60 * 4096, from.lon), 0);
    first->SetNext(second);
    second->SetPrev(first);
    return first;
}

class NewUnitWorld : public testing::Test {
protected:
    void SetUp() override
    {
        // The Arena empties the annex tables as it starts: the database
        // comes after it.
        arena = std::make_unique<Arena>();
        ASSERT_TRUE(sampleannex::NameReferences(sampleannex::SAMPLE_DIR, 1));
        ASSERT_TRUE(Annex::LoadDatabase(sampleannex::SAMPLE_DIR));
        arena->SetGameTime(GameTime(NOW));
        SideManager& sides = arena->GetSideManager();
        sides.AddSide(new Side("Blue", 1));
        sides.AddSide(new Side("Red", 2));
        sides.SetPlayerSide(sides.GetSide(1));
        previousEvents.emplace(UnitsCallsSeam(), WithoutUnitEvents(UnitsCallsSeam().Get()));
        InstallUnitOrderEventMakers();
        InstallWeaponRunEvents();
        // No map here: every point is open sea to a weapon's run.
        EngagementCalls sea = EngagementCallsSeam().Get();
        sea.pointValidForType = [](const LatLonPoint&, int16_t) { return true; };
        openSea.emplace(EngagementCallsSeam(), sea);
    }

    void TearDown() override
    {
        openSea.reset();
        UninstallWeaponRunEvents();
        previousEvents.reset();
        arena.reset();
        Annex::Tables().Delete();
        Annex::ClearReferenceLists();
    }

    // Handles the event as the queue would, then deletes it.
    void Handle(NewUnitEvent* event)
    {
        EXPECT_FALSE(event->HandleEvent());
        delete event;
    }

    // The unit that entered last (the highest id), or null.
    Unit* Newest() const { return arena->GetUnitList().Last(); }

    size_t UnitCount() const
    {
        size_t n = 0;
        for (Unit* u = arena->GetUnitList().First(); u != nullptr; u = u->GetNext())
            ++n;
        return n;
    }

    size_t EntryCount() const
    {
        size_t n = 0;
        for (SideContacts* e = arena->GetEntryList().First(); e != nullptr; e = e->GetNext())
            ++n;
        return n;
    }

    std::vector<Event*> Queued(uint8_t code) const
    {
        std::vector<Event*> events;
        for (Event* e = gam2arena::FindEvent(nullptr, code); e != nullptr; e = gam2arena::FindEvent(e, code))
            events.push_back(e);
        return events;
    }

    // A ship of side 1 in play at the point, in no group.
    Unit* AddShip(const LatLonPoint& at)
    {
        Handle(new NewUnitEvent("", 'S', 1, SHIP, 0, new PositionNode(at), 0, 0, 0, 0));
        return Newest();
    }

    std::unique_ptr<Arena> arena;
    std::optional<Seam<EngagementCalls>::Override> openSea;
    ReportCapture reports;
    std::optional<Seam<UnitsCalls>::Override> previousEvents;
};

TEST_F(NewUnitWorld, EachLetterBuildsItsUnit)
{
    struct Row {
        char letter;
        uint16_t annexID;
        char typeLetter;
        uint16_t classBits;   // above the 0x00CF every unit gets
        int16_t altitude;     // tens of metres; INT16_MIN: not checked here
        bool ownEntry;        // a side record of its own (else its side's or a group's)
        bool takesPath;
        int32_t speed;        // knots; -1: not checked here
    };
    const Row rows[] = {
        // The first unit of the side opens its record; the others enter it.
        {'S', SHIP, 'S', 0x1000, 0, true, true, 15},
        {'S', SHIP_HULL_3, 'S', 0x2000, 0, false, true, 15},
        {'U', SUB, 'U', 0x3000, -10, false, true, 5},
        {'F', FACILITY, 'F', 0xFFFF, INT16_MIN, false, false, 0},   // its own symbol kind
        {'A', 0, 'A', 0x0400, 100, false, true, -1},
        {'B', 0, 'B', 0x8000, 0, false, false, 0},
        // A group's speed is then bounded by the members it takes.
        {'G', 0, 'G', 0x0200, 0, false, true, -1},
        {'W', MISSILE, 'W', 0x7000, INT16_MIN, true, true, -1},
        // A torpedo or buoy starting above the water goes to -1, then one
        // above the ground, which is 0 without a map.
        {'W', TORPEDO, 'W', 0x4000, 1, true, true, -1},
        {'W', SONOBUOY, 'W', 0x9000, 1, true, true, -1},
    };
    const LatLonPoint start = At(4440, 60);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.letter << " " << r.annexID);
        // An air base or group forms of one member: a ship of side 1.
        const bool formed = r.letter == 'B' || r.letter == 'G';
        const uint16_t member = formed ? AddShip(At(4430, 50))->GetID() : uint16_t{0};
        const size_t entries = EntryCount();
        Handle(new NewUnitEvent("Named", r.letter, 1, r.annexID, 0, TwoNodePath(start, 5), member, 0, 0, 0));
        Unit* const unit = Newest();
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetTypeLetter(), r.typeLetter);
        EXPECT_EQ(unit->GetSideID(), 1);
        if (r.classBits != 0xFFFF) {
            EXPECT_EQ(unit->GetStateFlags() & 0xFFCF, 0x00CF | r.classBits);
        } else {
            EXPECT_EQ(unit->GetStateFlags() & 0x00CF, 0x00CF);
        }
        if (r.altitude != INT16_MIN) {
            EXPECT_EQ(unit->PositionObject::GetAltitude(), r.altitude);
        }
        if (r.speed >= 0) {
            EXPECT_EQ(unit->speed, r.speed);
        }
        if (formed) {
            EXPECT_EQ(gam2arena::FindUnit(member)->GetParentID(), unit->GetID());
        }
        EXPECT_EQ(EntryCount(), entries + (r.ownEntry ? 1 : 0));
        if (r.ownEntry || r.typeLetter == 'S' || r.typeLetter == 'U' || r.typeLetter == 'F') {
            EXPECT_NE(unit->sideEntryID, 0);
        }
        const PositionNode* path = unit->GetPath();
        if (r.takesPath) {
            ASSERT_NE(path, nullptr);
            EXPECT_EQ(path->GetPosition().lat, start.lat + 60 * 4096);
            EXPECT_EQ(path->GetNext(), nullptr);
        } else {
            EXPECT_EQ(path, nullptr);
        }
    }
}

// A unit entering play takes the side record its side's units share: an
// aircraft its launcher's, any other the player's current record, and only
// the first unit of a side opens one; a weapon opens its own, which its data
// link joins. In records of their own until a link took them, the player's
// submarines and new aircraft were his own side's contacts, reported as new
// ones, and an aircraft attached by its link was split off again when it
// flew out of the link's reach.
TEST_F(NewUnitWorld, AUnitEntersTheRecordItsSideShares)
{
    Unit* const carrier = AddShip(At(4440, 60));
    ASSERT_NE(carrier->sideEntryID, 0);
    EXPECT_EQ(arena->GetEntryList().GetCurrent()->GetKey(), carrier->sideEntryID);
    // A second record of side 1 (a picture split off), not the current one.
    auto* const split = new SideContacts(arena->GetEntryList().NewKey());
    arena->GetEntryList().Insert(split);
    PlaneRec* const record = carrier->GetPlaneRecList()->AddPlaneRec(carrier->GetID(), PLANE, 2, 0, 0);
    ASSERT_NE(record, nullptr);
    struct Row {
        char letter;
        uint8_t side;
        uint16_t annexID;
        bool fromCarrier;
        int newRecords;
        bool carriersRecord;
    };
    const Row rows[] = {
        {'U', 1, SUB, false, 0, true},
        {'F', 1, FACILITY, false, 0, true},
        {'P', 1, PLANE, true, 0, true},
        {'S', 2, SHIP, false, 1, false},   // the first of side 2
        {'F', 2, FACILITY, false, 0, false},
        {'W', 1, MISSILE, true, 1, false},
    };
    uint16_t side2Record = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.letter << " of side " << int{r.side});
        const size_t entries = EntryCount();
        const uint16_t from = r.fromCarrier ? carrier->GetID() : uint16_t{0};
        const uint16_t key = r.letter == 'P' ? record->GetKey() : uint16_t{0};
        Handle(new NewUnitEvent("", r.letter, r.side, r.annexID, 1, TwoNodePath(At(4440, 60)), from, key, 0, 0));
        Unit* const unit = Newest();
        ASSERT_EQ(unit->GetTypeLetter(), r.letter);
        EXPECT_EQ(EntryCount(), entries + r.newRecords);
        EXPECT_EQ(unit->sideEntryID == carrier->sideEntryID, r.carriersRecord);
        EXPECT_EQ(unit->attachedID, 0);
        const SideContacts* const own = arena->GetEntryList().Find(unit->sideEntryID);
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own->ownUnits.Find(unit->GetID()), nullptr);
        if (r.side == 2 && side2Record == 0)
            side2Record = unit->sideEntryID;
        if (r.side == 2) {
            EXPECT_EQ(unit->sideEntryID, side2Record);
        }
    }
    EXPECT_TRUE(split->ownUnits.First() == nullptr);
}

std::vector<uint16_t>& Offered()
{
    static std::vector<uint16_t> offered;
    return offered;
}

// A ship that notes every unit its side offers it, and links with none.
class OfferedShip : public Ship {
public:
    int32_t UpdateDataLink(Unit& other, int32_t, uint8_t, uint8_t, uint16_t) override
    {
        Offered().push_back(other.GetID());
        return 0;
    }
};

TEST_F(NewUnitWorld, UnitsRegisteredWithTheirSideAreOfferedToItsOthers)
{
    // Side::AddUnit offers the new unit to the side's units in play in other
    // records than its own: a ship of side 1 stands by in a picture split
    // off the side's, and every offer made is noted.
    AddShip(At(4460, 60));   // in the side's record, the current one
    auto* const witness = new OfferedShip;
    witness->SetKey(arena->GetUnitList().NewKey());
    witness->SetSideID(1);
    witness->SetPosition(At(4450, 60));
    arena->GetUnitList().Insert(witness);
    auto* const apart = new SideContacts(arena->GetEntryList().NewKey());
    arena->GetEntryList().Insert(apart);
    apart->AddUnit(witness->GetID());
    witness->sideEntryID = apart->GetKey();
    struct Row {
        char letter;
        uint16_t annexID;
        bool registered;
    };
    const Row rows[] = {
        {'S', SHIP, true}, {'U', SUB, true},     {'F', FACILITY, true}, {'P', PLANE, true},
        {'B', 0, true},    {'A', 0, false},      {'G', 0, false},       {'W', MISSILE, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.letter);
        const bool formed = r.letter == 'B' || r.letter == 'G';
        const uint16_t member = formed ? AddShip(At(4430, 50))->GetID() : uint16_t{0};
        Offered().clear();
        Handle(new NewUnitEvent("", r.letter, 1, r.annexID, 0, TwoNodePath(At(4440, 60), 30), member, 0, 0, 0));
        Unit* const unit = Newest();
        ASSERT_NE(unit, witness);
        EXPECT_EQ(std::count(Offered().begin(), Offered().end(), unit->GetID()) != 0, r.registered);
    }
}

TEST_F(NewUnitWorld, MovingUnitsTakeTheirTableSpeedsAndFlags)
{
    Handle(new NewUnitEvent("Keel", 'S', 1, SHIP, 0, new PositionNode(At(4440, 60)), 0, 0, 0, 0));
    Unit* const ship = Newest();
    EXPECT_EQ(ship->speed, 15);
    EXPECT_EQ(ship->GetFlags() & 0x7000, 0x7000u);
    EXPECT_STREQ(ship->GetName().Text(), "Keel");   // the event's name wins
    Handle(new NewUnitEvent("", 'U', 1, SUB, 0, new PositionNode(At(4440, 70)), 0, 0, 0, 0));
    Unit* const sub = Newest();
    EXPECT_EQ(sub->speed, 5);
    EXPECT_STRNE(sub->GetName().Text(), "");        // an empty name keeps the record's
}

TEST_F(NewUnitWorld, APlaneFliesTheMiddleOfItsBandAtItsBestSpeed)
{
    for (const uint16_t type : {PLANE, PLANE_0x1000}) {
        SCOPED_TRACE(type);
        Handle(new NewUnitEvent("", 'P', 1, type, 0, TwoNodePath(At(4440, 60)), 0, 0, 0, 0));
        Unit* const plane = Newest();
        int16_t low = 0;
        int16_t high = 0;
        plane->GetAltitudeEnvelope(1, low, high);
        const auto middle = static_cast<int16_t>((low + high) / 2);
        EXPECT_EQ(plane->PositionObject::GetAltitude(), middle);
        EXPECT_EQ(plane->speed, plane->GetMaxSpeedAtAltitude(1, middle));
        EXPECT_EQ(plane->GetStateFlags() & 0xF000, type == PLANE ? 0x5000 : 0x6000);
        EXPECT_EQ(plane->GetFlags() & 0x7000, 0x7000u);
    }
}

TEST_F(NewUnitWorld, AWeaponCatchesUpWithItsLateness)
{
    struct Row {
        uint32_t due;
        uint8_t moved;
    };
    const Row rows[] = {
        {NOW - 40, 15},   // 40 s late: one move, bounded to 15 s
        {NOW, 1},         // on time: 1 s
        {0, 1},           // due at once: 1 s
        {NOW - 7, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.due);
        auto* event = new NewUnitEvent("", 'W', 1, MISSILE, 1, TwoNodePath(At(4440, 60), 30), 0, 0, 0, 0);
        event->SetTime(GameTime(r.due));
        Handle(event);
        // One move of that many seconds toward the path's end at the
        // weapon's speed.
        auto* const weapon = dynamic_cast<Weapon*>(Newest());
        ASSERT_NE(weapon, nullptr);
        EXPECT_NEAR(NavMath::Get_Vector_Planar(At(4440, 60), weapon->GetPosition()).range,
                    WeaponRun::RunDistance(weapon->speed, r.moved), 1);
    }
}

TEST_F(NewUnitWorld, ASonobuoyLeavesPlayAfterAnHour)
{
    Handle(new NewUnitEvent("", 'W', 1, SONOBUOY, 1, TwoNodePath(At(4440, 60)), 0, 0, 0, 0));
    Unit* const buoy = Newest();
    ASSERT_EQ(buoy->GetTypeLetter(), 'W');
    EXPECT_TRUE(buoy->TestFlags(0x1000));
    EXPECT_EQ(static_cast<Weapon*>(buoy)->seekerActive, 1);
    std::vector<Event*> deletions = Queued(EventCode::DELETE_UNIT);
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_EQ(deletions[0]->GetSubject(), buoy->GetID());
    EXPECT_EQ(deletions[0]->GetTime().Get(), NOW + 3600);
}

TEST_F(NewUnitWorld, LettersAndGroupsThatBuildNothing)
{
    Unit* const a = AddShip(At(4440, 60));
    Unit* const b = AddShip(At(4441, 60));
    Handle(new NewUnitEvent("Grp.", 'G', 1, 0, 0, new PositionNode(a->GetPosition()), a->GetID(), b->GetID(), 0,
                            0));
    auto* const group = dynamic_cast<Group*>(Newest());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(a->GetParentID(), group->GetID());
    ASSERT_EQ(b->GetParentID(), group->GetID());
    EXPECT_EQ(Queued(EventCode::GROUP_REVIEW).size(), 1u);

    struct Row {
        const char* what;
        char letter;
        uint16_t annexID;
        uint16_t first;
        uint16_t second;
    };
    const Row rows[] = {
        {"both already in one group", 'G', 0, a->GetID(), b->GetID()},
        {"no first member and no base record", 'B', 0, 0, b->GetID()},
        {"a line letter", 'L', 0, 0, 0},
        {"an unknown letter", 'Q', 0, 0, 0},
        {"a weapon without its record", 'W', NO_RECORD, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const size_t units = UnitCount();
        const size_t entries = EntryCount();
        Handle(new NewUnitEvent("", r.letter, 1, r.annexID, 0, TwoNodePath(At(4440, 60)), r.first, r.second, 0, 0));
        EXPECT_EQ(UnitCount(), units);
        EXPECT_EQ(EntryCount(), entries);
        EXPECT_TRUE(reports.fatals.empty());
    }
}

TEST_F(NewUnitWorld, AGroupNeverTakesAWeapon)
{
    Unit* const a = AddShip(At(4440, 60));
    Handle(new NewUnitEvent("", 'W', 1, MISSILE, 1, TwoNodePath(At(4440, 60), 30), 0, 0, 0, 0));
    Unit* const weapon = Newest();
    const size_t units = UnitCount();
    Handle(new NewUnitEvent("Grp.", 'G', 1, 0, 0, new PositionNode(a->GetPosition()), a->GetID(), weapon->GetID(),
                            0, 0));
    EXPECT_EQ(UnitCount(), units);
}

TEST_F(NewUnitWorld, FatalReportsLeaveNothingBuilt)
{
    struct Row {
        char letter;
        uint8_t side;
        uint16_t annexID;
        const char* text;
    };
    const Row rows[] = {
        {'S', 9, SHIP, "NewUntEv::HandleEvent: mySide is NULL"},
        {'B', 9, 4, "NewUntEv::HandleEvent: mySide is NULL"},   // a base with facilities
        {'P', 1, NO_RECORD,
         "NewUnitEvent::HandleEvent: Plane AnnexID = 999 is not a valid number for this Database.  "
         "Most likely, this Scenario was not rebuilt for the current Database."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.letter);
        reports.Clear();
        const size_t units = UnitCount();
        const size_t entries = EntryCount();
        Handle(new NewUnitEvent("", r.letter, r.side, r.annexID, 0, TwoNodePath(At(4440, 60)), 0, 0, 0, 0));
        EXPECT_EQ(reports.fatals, std::vector<std::string>{r.text});
        EXPECT_EQ(UnitCount(), units);
        EXPECT_EQ(EntryCount(), entries);
    }
    // A missing side for a letter that builds nothing is no fault.
    reports.Clear();
    Handle(new NewUnitEvent("", 'L', 9, 0, 0, nullptr, 0, 0, 0, 0));
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(NewUnitWorld, NothingEntersWithoutAPlayerSide)
{
    arena.reset();
    arena = std::make_unique<Arena>();
    arena->GetSideManager().AddSide(new Side("Blue", 1));
    Handle(new NewUnitEvent("", 'S', 1, SHIP, 0, new PositionNode(At(4440, 60)), 0, 0, 0, 0));
    EXPECT_EQ(UnitCount(), 0u);
}

TEST_F(NewUnitWorld, AWeaponsFollowUpsGoByItsRecord)
{
    constexpr uint16_t GUIDED = 1;     // weapon.dat "Skylance": flags 0x2001, a seeker
    // weapon.dat "Leapfish": no sensors, a motor that carries it past its
    // first move (a bomb without one is lost on it).
    constexpr uint16_t UNSEEING = 19;
    constexpr uint16_t STRAIGHT = 14;  // weapon.dat "Barrel": flag 0x80000
    struct Row {
        uint16_t weapon;
        bool sensorOrder;   // a set-sensors event for the weapon, flag 0x1000
        bool endEvent;      // a target event on the last point of its path
        uint8_t seeker;     // the seeker state afterwards
    };
    const Row rows[] = {
        // The guided weapon's first move aims it at its target's intercept,
        // a new end point with its target event.
        {GUIDED, true, true, 1},
        {UNSEEING, false, true, 0},
        // The straight runner's seeker is on from the start; without a motor
        // it is lost on its first move and its path goes with it.
        {STRAIGHT, false, false, 1},
    };
    Unit* const launcher = AddShip(At(4440, 60));
    // The guided weapon's target, in its launcher's sight.
    Unit* const target = AddShip(At(4445, 60));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.weapon);
        const size_t ordersBefore = Queued(EventCode::SET_SENSORS).size();
        const size_t updatesBefore = Queued(EventCode::CONTACT_UPDATE).size();
        Handle(new NewUnitEvent("", 'W', 1, r.weapon, 1, TwoNodePath(At(4440, 60), 30), launcher->GetID(),
                                r.weapon == GUIDED ? target->GetID() : uint16_t{0}, 0, 0));
        auto* const weapon = dynamic_cast<Weapon*>(Newest());
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->launcherID, launcher->GetID());
        const std::vector<Event*> orders = Queued(EventCode::SET_SENSORS);
        EXPECT_EQ(orders.size(), ordersBefore + (r.sensorOrder ? 1u : 0u));
        if (r.sensorOrder && !orders.empty()) {
            EXPECT_EQ(orders.back()->GetSubject(), weapon->GetID());
            EXPECT_TRUE(weapon->TestFlags(0x1000));
            EXPECT_EQ(weapon->seekerActive, 1);
        }
        const PositionNode* end = weapon->GetPath();
        EXPECT_EQ(end != nullptr && end->GetEvents().First() != nullptr, r.endEvent);
        EXPECT_EQ(weapon->seekerActive, r.seeker);
        // The launcher learns of its weapon.
        EXPECT_EQ(Queued(EventCode::CONTACT_UPDATE).size(), updatesBefore + 1);
    }
}

TEST_F(NewUnitWorld, LaunchedAircraftFormTheirFlight)
{
    Unit* const carrier = AddShip(At(4440, 60));
    PlaneRec* const record = carrier->GetPlaneRecList()->AddPlaneRec(carrier->GetID(), PLANE, 2, 0, 0);
    ASSERT_NE(record, nullptr);
    const uint16_t key = record->GetKey();
    Handle(new NewUnitEvent("AirG", 'A', 1, 0, 1, TwoNodePath(At(4440, 60)), carrier->GetID(), key, 0, 0));
    auto* const flight = dynamic_cast<AirGroup*>(Newest());
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(record->airGroupID, flight->GetID());
    EXPECT_TRUE(flight->IsForming());

    // The first aircraft leaves one behind; the second takes the last and
    // the record goes, which ends the forming.
    for (uint8_t left : {1, 0}) {
        SCOPED_TRACE(static_cast<int>(left));
        record->count = left;
        Handle(new NewUnitEvent("Vesk", 'P', 1, PLANE, 1, TwoNodePath(At(4440, 60)), carrier->GetID(), key, 0, 0));
        Unit* const plane = Newest();
        ASSERT_EQ(plane->GetTypeLetter(), 'P');
        EXPECT_EQ(plane->GetParentID(), flight->GetID());
        EXPECT_EQ(static_cast<Plane*>(plane)->homeBaseID, carrier->GetID());
    }
    EXPECT_EQ(carrier->GetPlaneRecList()->Find(key), nullptr);
    EXPECT_FALSE(flight->IsForming());
}

// Launched aircraft go to the mission their record names; from a record
// that names none, to the standing mission: in no mission at all, the
// player could not pick them to attack.
TEST_F(NewUnitWorld, LaunchedAircraftJoinTheirRecordsMissionOrTheStandingOne)
{
    struct Row {
        char letter;
        uint16_t recordMission;
        uint16_t expected;
    };
    const Row rows[] = {
        {'P', 0, STANDING_MISSION_ID},
        {'P', STANDING_MISSION2_ID, STANDING_MISSION2_ID},
        {'A', 0, STANDING_MISSION_ID},
        {'A', STANDING_MISSION2_ID, STANDING_MISSION2_ID},
    };
    Side* const side = arena->GetSideManager().GetSide(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, row.letter) + " from a record of mission " + std::to_string(row.recordMission));
        Unit* const carrier = AddShip(At(4440, 60));
        PlaneRec* const record = carrier->GetPlaneRecList()->AddPlaneRec(carrier->GetID(), PLANE, 2, 0, 0);
        ASSERT_NE(record, nullptr);
        record->missionID = row.recordMission;
        Handle(new NewUnitEvent(row.letter == 'A' ? "AirG" : "Vesk", row.letter, 1, row.letter == 'A' ? 0 : PLANE, 1,
                                TwoNodePath(At(4440, 60)), carrier->GetID(), record->GetKey(), 0, 0));
        Unit* const aircraft = Newest();
        ASSERT_EQ(aircraft->GetTypeLetter(), row.letter);
        EXPECT_EQ(side->FindMissionOfUnit(aircraft->GetID()), row.expected);
    }
}

struct Cue {
    char letter;
    const PlaneAnnex* record;
    uint8_t light;
};
std::vector<Cue>& Cues()
{
    static std::vector<Cue> cues;
    return cues;
}

TEST_F(NewUnitWorld, TheLaunchCueShowsWhatThePlayerSees)
{
    Unit* const carrier = AddShip(At(4440, 60));
    SimulationCalls cueCalls = simulationcalls::WithoutAircraftCues(SimulationCallsSeam().Get());
    cueCalls.showPlaneLaunchAnimation = [](char letter, const PlaneAnnex* record, uint8_t light) {
        Cues().push_back({letter, record, light});
    };
    const Seam<SimulationCalls>::Override cues(SimulationCallsSeam(), cueCalls);
    struct Row {
        bool seen;        // the launcher is one of the player's own
        bool setting;     // PlaneLaunch in the INI file
        size_t cues;
    };
    const Row rows[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.seen << r.setting);
        Cues().clear();
        game2ui::SetContactOfPlayer(carrier->GetID(), r.seen);
        gIniSettings.planeLaunch = r.setting;
        Handle(new NewUnitEvent("", 'P', 1, PLANE, 1, TwoNodePath(At(4440, 60)), carrier->GetID(), 0, 0, 0));
        ASSERT_EQ(Cues().size(), r.cues);
        if (r.cues != 0) {
            EXPECT_EQ(Cues()[0].letter, 'S');
            ASSERT_NE(Cues()[0].record, nullptr);
            EXPECT_EQ(Cues()[0].record->GetKey(), PLANE);
            EXPECT_EQ(Cues()[0].light, 1);   // day without an environment
        }
    }
    gIniSettings.planeLaunch = true;
    game2ui::ClearContactsOfPlayer();
}

std::string Saved(const Event& event)
{
    std::ostringstream out;
    event.Save(out);
    return out.str();
}

bool Reload(const std::string& bytes, NewUnitEvent& into)
{
    std::istringstream in(bytes.substr(1));
    return into.Load(in);
}

TEST(NewUnitEventRecord, RoundTripsAndRefusesEveryCut)
{
    NewUnitEvent event("Flight 7", 'P', 2, 0x1234, 0xA5, TwoNodePath(At(100, 200), 12)->GetNext(), 40, 41, 42,
                       43);
    event.SetTime(GameTime(300));
    const std::string bytes = Saved(event);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), EventCode::NEW_UNIT);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 44);   // the due time comes right after the code

    NewUnitEvent back;
    ASSERT_TRUE(Reload(bytes, back));
    EXPECT_EQ(Saved(back), bytes);
    EXPECT_EQ(back.spare, 0xA5);   // carried though never read
    EXPECT_EQ(back.letter, 'P');
    EXPECT_EQ(back.sideID, 2);
    EXPECT_EQ(back.annexID, 0x1234);
    EXPECT_STREQ(back.name.Text(), "Flight 7");
    EXPECT_EQ(back.fourthValue, 43);
    ASSERT_NE(back.GetStartPath(), nullptr);   // the whole chain, from its first node
    EXPECT_EQ(back.GetStartPath()->GetAltitude(), 12);
    EXPECT_NE(back.GetStartPath()->GetNext(), nullptr);

    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        NewUnitEvent part;
        EXPECT_FALSE(Reload(bytes.substr(0, cut), part));
        EXPECT_EQ(part.GetStartPath(), nullptr);
    }
}

TEST(NewUnitEventRecord, SavesItsFieldsInOrderLittleEndian)
{
    NewUnitEvent event("Ab", 'S', 2, 0x0102, 0x7E, new PositionNode(At(3, 4), 9), 0x1112, 0x2122, 0x3132, 0x4142);
    event.SetTime(GameTime(0x01020304));
    std::ostringstream node;
    PositionNode(At(3, 4), 9).Save(node);
    const std::string expected = std::string("\x06\x04\x03\x02\x01"   // code, due time
                                             "S\x02\x01\x02\x7E"         // letter, annex, side, spare
                                             "\x01\x00",                  // one path node
                                             12)
                                 + node.str()
                                 + std::string("\x03\x00" "Ab\x00"        // name with its zero
                                               "\x12\x11\x22\x21\x32\x31\x42\x41",
                                               13);
    EXPECT_EQ(Saved(event), expected);
}

TEST(NewUnitEventRecord, APathCountBeyondTheStreamIsRefused)
{
    NewUnitEvent event;
    std::string bytes = Saved(event);
    bytes[10] = '\x30';   // the node count, after code, time, letter, annex, side and spare
    NewUnitEvent back;
    EXPECT_FALSE(Reload(bytes, back));
    EXPECT_EQ(back.GetStartPath(), nullptr);
}

TEST(NewUnitEventRecord, WeaponFireMakesAWeaponArrival)
{
    InstallWeaponEvents();
    NewWeaponOrder order;
    order.side = 2;
    order.weaponID = 17;
    order.launcherID = 40;
    order.targetID = 41;
    order.guideSensorID = 5;
    order.aimValue = 9;
    order.due = GameTime(300);
    order.path = TwoNodePath(At(1, 2));
    Event* const made = EngagementCallsSeam().Get().makeNewUnitEvent(order);
    UninstallWeaponEvents();
    auto* const event = dynamic_cast<NewUnitEvent*>(made);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->letter, 'W');
    EXPECT_EQ(event->sideID, 2);
    EXPECT_EQ(event->annexID, 17);
    EXPECT_EQ(event->spare, 1);   // the count
    EXPECT_EQ(event->firstID, 40);
    EXPECT_EQ(event->secondID, 41);
    EXPECT_EQ(event->thirdValue, 5);
    EXPECT_EQ(event->fourthValue, 9);
    EXPECT_EQ(event->GetTime().Get(), 300u);
    EXPECT_EQ(event->GetStartPath(), order.path);
    delete made;
}

}  // namespace
