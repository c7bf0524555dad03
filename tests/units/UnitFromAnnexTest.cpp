// UnitFromAnnexTest.cpp: ships, submarines, facilities and air bases built
// from their records: every sample platform against its records, the ship's
// sensor height and horizon, the rebuild, a facility's land line and radar
// order, an air base's facilities placed and registered, missing records.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "support/SampleAnnex.h"
#include "support/UnitsCallsGroups.h"
#include "units/AirBase.h"
#include "units/Facility.h"
#include "units/Ship.h"
#include "units/SideRecords.h"
#include "units/Submarine.h"
#include "units/UnitCreation.h"
#include "units/UnitEvents.h"
#include "units/UnitList.h"
#include "units/UnitTestSupport.h"
#include "units/UnitsCalls.h"
#include "world/Nav2Game.h"

namespace {

using namespace unittest;

// Gives the record ids in list order, for mounts and magazines alike. A mount whose record was not
// found shows up as 0.
std::vector<uint16_t> MountIdsOf(const Mount::MountList& list)
{
    std::vector<uint16_t> ids;
    for (const Mount* m = list.First(); m != nullptr; m = m->GetNext())
        ids.push_back(m->mountAnnexID);
    return ids;
}

// Set-sensors orders made while a scope stands: unit id, state, type.
struct SensorOrder {
    uint16_t unitID;
    uint32_t state;
    uint32_t type;
};
// Global because the replacement call below captures nothing and so has no other place to write
// to. Tests that count orders per platform clear it themselves.
std::vector<SensorOrder> gOrders;

// While it stands, set-sensors orders are written to gOrders instead of becoming events, so
// platforms can be built without a running game.
class CallsScope {
public:
    CallsScope()
    {
        gOrders.clear();
        UnitsCalls events = WithoutUnitEvents(UnitsCallsSeam().Get());
        events.makeSetSensorsEvent = [](uint16_t unitID, uint32_t state, uint32_t type) -> Event* {
            gOrders.push_back({unitID, state, type});
            // No event is made, so there is nothing for the caller to queue. The log entry is all
            // that remains of the order.
            return nullptr;
        };
        previousEvents_.emplace(UnitsCallsSeam(), events);
    }
    ~CallsScope()
    {
        previousEvents_.reset();
    }

private:
    // Optional because the override can only be made once the constructor's body has put the set
    // of calls together.
    std::optional<Seam<UnitsCalls>::Override> previousEvents_;
};

// The comm links' kinds of record as the land line (key 1: kind 40, reach
// 8000) and the comm.dat ids with their reaches, from key 2 on for a unit
// with a land line.
void ExpectCommLinks(const DatalinkList& links, const IDList& commIDs, bool landLine)
{
    const AnnexTables& t = Annex::Tables();
    const DatalinkRecord* d = links.First();
    if (landLine) {
        // A failed ASSERT leaves only this helper. The calling test goes on with its next check.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetKey(), 1);
        EXPECT_EQ(d->channelKind, DatalinkRecord::KIND_NO_REACH);
        EXPECT_EQ(d->linkRange, DatalinkRecord::LAND_LINE_RANGE);
        d = d->GetNext();
    }
    std::vector<uint16_t> comms, expected;
    // Keys run on without gaps: from 2 when the land line has taken key 1, otherwise from 1.
    uint16_t key = landLine ? 2 : 1;
    for (; d != nullptr; d = d->GetNext(), ++key) {
        EXPECT_EQ(d->GetKey(), key);
        // The link holds its comm record's id here, or 0 when there was no such record. Looking up
        // 0 then finds nothing, and the expected reach becomes 0 as well.
        comms.push_back(d->auxWord);
        const CommAnnex* comm = t.Comms()->Find(d->auxWord);
        EXPECT_EQ(d->linkRange, comm != nullptr ? comm->range : 0);
    }
    for (uint16_t id : IdsOf(commIDs))
        expected.push_back(t.Comms()->Find(id) != nullptr ? id : 0);
    // Sorting both sides compares the ids without regard to the order of the links, while an id
    // that occurs twice must still occur twice.
    std::sort(comms.begin(), comms.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(comms, expected);
}

// The record's own sensors that make a sensor, in list order.
void ExpectSensors(const Unit& unit, const IDRecordList& ids)
{
    // An id is expected only if its record exists and its type maps to a sensor class; the others
    // make no sensor.
    std::vector<uint16_t> sensors, expected;
    for (const IDRecord* s = ids.First(); s != nullptr; s = s->GetNext())
        if (const SensorAnnex* r = Annex::Tables().Sensors()->Find(s->GetKey()))
            if (SensorClassForType(r->GetSensorType(), false) != SensorClass::NONE)
                expected.push_back(s->GetKey());
    // Stops after as many sensors as are expected, so the record's own sensors must come first.
    // Anything further down the unit's list is not compared.
    for (const Sensor* s = unit.sensors.First(); s != nullptr && sensors.size() < expected.size(); s = s->GetNext())
        sensors.push_back(s->GetSensorID());
    EXPECT_EQ(sensors, expected);
}

// Fuel tanks as fuel type x 100000 + capacity, against the record's ids.
void ExpectTanks(const Unit& unit, const IDList& fuelIDs)
{
    std::vector<uint32_t> tanks, expected;
    for (const FuelTank* t = unit.fuelTanks.First(); t != nullptr; t = t->GetNext())
        tanks.push_back(t->GetFuelType() * 100000 + t->GetCapacity());
    // An id without a record still expects a tank, with type 0 and capacity 0. With a record, type
    // 1 and capacity 500 would read 100500.
    for (uint16_t id : IdsOf(fuelIDs)) {
        const FuelAnnex* fuel = Annex::Tables().Fuels()->Find(id);
        expected.push_back(fuel != nullptr ? fuel->fuelType * 100000 + fuel->capacity : 0);
    }
    EXPECT_EQ(tanks, expected);
}

// The air facilities against the record's ids, and the summed space of the
// hangars and open parking among them.
uint16_t ExpectAirFacilities(const AnnexEntryList& list, const IDList& ids)
{
    // Checks that each id made one entry in the same order, then returns the room added up from
    // the built entries. The caller compares that sum with the total the unit keeps for itself.
    std::vector<uint16_t> built;
    uint16_t space = 0;
    for (const AnnexEntry* e = list.First(); e != nullptr; e = e->GetNext()) {
        built.push_back(static_cast<uint16_t>(e->value1));
        if (e->typeCode == AIR_FACILITY_HANGAR || e->typeCode == AIR_FACILITY_PARKING)
            space = static_cast<uint16_t>(space + e->byte1);
    }
    EXPECT_EQ(built, IdsOf(ids));
    return space;
}

// Works for ship, submarine and facility records alike, since all three name these fields the
// same. The mount check also needs each mount record to exist, because a mount without one carries
// id 0.
template <class Record>
void ExpectCommonParts(const Unit& unit, const Record& record)
{
    EXPECT_EQ(MountIdsOf(unit.mounts), IdsOf(record.mounts));
    EXPECT_EQ(MountIdsOf(unit.magazines), IdsOf(record.magazineIDs));
    ExpectSensors(unit, record.sensors);
    ExpectTanks(unit, record.fuelIDs);
    EXPECT_EQ(unit.aspectValues[0], record.triple1);
    EXPECT_EQ(unit.aspectValues[1], record.triple2);
    EXPECT_EQ(unit.aspectValues[2], record.triple3);
}

// The id stays on the plant even when its propulsion record is not found, so the result can be
// compared directly with the record's list.
template <class Record>
std::vector<uint16_t> PlantIdsOf(const Unit& unit, const Record&)
{
    std::vector<uint16_t> plants;
    for (const PropulsionPlant* p = unit.plants.First(); p != nullptr; p = p->GetNext())
        plants.push_back(p->propulsionAnnexID);
    return plants;
}

class SamplePlatforms : public testing::Test {
protected:
    void SetUp() override
    {
        // Clears whatever tables an earlier test left before the sample files are read. The
        // ASSERTs stand in SetUp because a fatal failure here makes gtest skip the test body,
        // which a failure in a constructor's helper code could not do as simply.
        Annex::FreeScenarioAnnex();
        ASSERT_TRUE(sampleannex::NameReferences(sampleannex::SAMPLE_DIR, 1));
        ASSERT_TRUE(Annex::LoadDatabase(sampleannex::SAMPLE_DIR));
    }
    void TearDown() override { Annex::FreeScenarioAnnex(); }

    // As a member it is made before SetUp and destroyed after TearDown, so the replaced calls
    // cover the loading and the freeing too.
    CallsScope calls;
};

}  // namespace

TEST_F(SamplePlatforms, EveryShipMatchesItsRecords)
{
    // Counts the platforms so that the check after the loop fails on an empty table. Without it, a
    // load that found no ships would pass.
    int built = 0;
    for (const ShipAnnex* r = Annex::Tables().Ships()->First(); r != nullptr; r = r->GetNext(), ++built) {
        SCOPED_TRACE(r->className.Text());
        const Ship ship(r->GetKey());
        EXPECT_EQ(ship.GetAnnexID(), r->GetKey());
        EXPECT_STREQ(ship.GetName().Text(), r->className.Text());
        EXPECT_STREQ(ship.GetClassName().Text(), r->typeCode.Text());
        EXPECT_EQ(ship.classCode, r->shipCode);
        EXPECT_EQ(ship.damageClass[0], r->vesselCode1);
        EXPECT_EQ(ship.damageClass[2], r->vesselCode3);
        // The unit keeps its points as a signed 16-bit number, so the record's value is brought to
        // the same type before comparing.
        EXPECT_EQ(ship.maxDamagePoints, static_cast<int16_t>(r->damagePoints));
        EXPECT_EQ(ship.sonarTriples[0], r->vesselTriple1);
        EXPECT_EQ(ship.sonarTriples[1], r->vesselTriple2);
        EXPECT_EQ(PlantIdsOf(ship, *r), IdsOf(r->propulsionIDs));
        const uint16_t space = ExpectAirFacilities(ship.airFacilities, r->airFacilityIDs);
        // The room left and its upper limit both start at the full sum, since a new ship has no
        // aircraft aboard.
        EXPECT_EQ(ship.aircraftRoom, space);
        EXPECT_EQ(ship.aircraftRoomCap, space);
        ExpectCommLinks(ship.datalinks, r->commIDs, false);
        ExpectCommonParts(ship, *r);
        // The height depends on the full damage points as well as the length, so the points have
        // to be set before it is worked out.
        EXPECT_EQ(ship.sensorHeight, Ship::SensorHeightOf(r->length, ship.maxDamagePoints));
        EXPECT_EQ(ship.reserved32, 0u);
        // The pair pass of the Arena pairs units by these bits.
        EXPECT_EQ(ship.TestFlags(UnitFlag::SEEKER_ON), ship.sensors.First() != nullptr);
        // Both sensor bits follow from having any sensor, and the link bit from having any
        // datalink. A ship has no land line, so its first link already counts.
        EXPECT_EQ(ship.TestFlags(UnitFlag::SENSES_PAIRS), ship.sensors.First() != nullptr);
        EXPECT_EQ(ship.TestFlags(UnitFlag::LINKS_RECORDS), ship.datalinks.First() != nullptr);
    }
    EXPECT_GT(built, 0);
}

TEST_F(SamplePlatforms, EverySubmarineMatchesItsRecords)
{
    int built = 0;
    for (const SubAnnex* r = Annex::Tables().Subs()->First(); r != nullptr; r = r->GetNext(), ++built) {
        SCOPED_TRACE(r->className.Text());
        const Submarine boat(r->GetKey());
        EXPECT_EQ(boat.GetAnnexID(), r->GetKey());
        EXPECT_STREQ(boat.GetName().Text(), r->className.Text());
        EXPECT_STREQ(boat.GetClassName().Text(), r->typeCode.Text());
        EXPECT_EQ(boat.maxDepth, r->maxDepth);
        EXPECT_EQ(boat.maxDamagePoints, static_cast<int16_t>(r->damagePoints));
        EXPECT_EQ(boat.sonarTriples[1], r->vesselTriple2);
        EXPECT_EQ(PlantIdsOf(boat, *r), IdsOf(r->propulsionIDs));
        // No land line for a boat: its comm links start at key 1.
        ExpectCommLinks(boat.datalinks, r->commIDs, false);
        ExpectCommonParts(boat, *r);
        EXPECT_EQ(boat.TestFlags(UnitFlag::SEEKER_ON), boat.sensors.First() != nullptr);
        EXPECT_EQ(boat.TestFlags(UnitFlag::SENSES_PAIRS), boat.sensors.First() != nullptr);
        EXPECT_EQ(boat.TestFlags(UnitFlag::LINKS_RECORDS), boat.datalinks.First() != nullptr);
    }
    EXPECT_GT(built, 0);
}

TEST_F(SamplePlatforms, EveryFacilityMatchesItsRecordsAndOrdersItsRadars)
{
    int built = 0;
    for (const FacilityAnnex* r = Annex::Tables().Facilities()->First(); r != nullptr; r = r->GetNext(), ++built) {
        SCOPED_TRACE(r->name.Text());
        // The checks below count the orders of one facility, so those of the one before must not
        // linger.
        gOrders.clear();
        Facility facility(r->GetKey());
        EXPECT_EQ(facility.GetAnnexID(), r->GetKey());
        EXPECT_STREQ(facility.GetName().Text(), r->name.Text());
        // Facilities have no type code text of their own to show; the class name is the type
        // letter for each of them.
        EXPECT_STREQ(facility.GetClassName().Text(), "F");
        EXPECT_EQ(facility.facilityCode1, r->typeCode);
        EXPECT_EQ(facility.facilityCode2, r->secondCode);
        EXPECT_EQ(facility.damagePoints, r->damagePoints);
        EXPECT_EQ(facility.height, r->height);
        EXPECT_EQ(facility.plants.First(), nullptr);
        const uint16_t space = ExpectAirFacilities(facility.airFacilityList, r->airFacilityIDs);
        EXPECT_EQ(facility.aircraftSpace[0], space);
        EXPECT_EQ(facility.aircraftSpace[1], space);
        ExpectCommLinks(facility.datalinks, r->commIDs, true);
        ExpectCommonParts(facility, *r);
        // No order before the facility has its unit id; then one naming it.
        EXPECT_TRUE(gOrders.empty());
        // A number well away from the record ids and different for each facility, so an order
        // carrying the wrong kind of id is noticed.
        facility.SetKey(static_cast<uint16_t>(500 + built));
        facility.PostRadarsActive();
        // Any sensor brings the one order, whatever its type. The size is checked with ASSERT
        // because the next lines index the first order.
        if (facility.sensors.First() != nullptr) {
            ASSERT_EQ(gOrders.size(), 1u);
            EXPECT_EQ(gOrders[0].unitID, 500 + built);
            EXPECT_EQ(gOrders[0].state, Sensor::STATE_ACTIVE);
            EXPECT_EQ(gOrders[0].type, Sensor::TYPE_RADAR);
        } else {
            EXPECT_TRUE(gOrders.empty());
        }
    }
    EXPECT_GT(built, 0);
}

TEST_F(SamplePlatforms, EveryInstallationPlacesItsFacilities)
{
    UnitList units;
    // The air base's facilities are looked up by id through the arena list below, so the test's
    // own list has to be in place before the first base is made.
    UnitList* const previous = UnitList::SetArenaList(&units);
    int bases = 0;
    for (const InstallationAnnex* r = Annex::Tables().Installations()->First(); r != nullptr; r = r->GetNext()) {
        SCOPED_TRACE(r->name.Text());
        gOrders.clear();
        // The facilities are created and entered in the list while the base itself is being built.
        // The base is inserted by the test afterwards, under the id taken from NewKey().
        auto* base = new AirBase(r->GetKey(), LatLonPoint(1000, 2000), 0, units.NewKey());
        units.Insert(base);
        ++bases;
        EXPECT_EQ(base->installationID, r->GetKey());
        EXPECT_STREQ(base->GetName().Text(), r->name.Text());
        // Points that name a facility without a record are left out of the expected members. The
        // order of the remaining points must be kept.
        std::vector<uint16_t> expected, placed, withSensors, ordered;
        for (const IDPoint* p = r->points.First(); p != nullptr; p = p->GetNext())
            if (Annex::Tables().Facilities()->Find(p->GetKey()) != nullptr)
                expected.push_back(p->GetKey());
        for (const GroupEntry* e = base->members.First(); e != nullptr; e = e->GetNext()) {
            const Unit* member = gam2arena::FindUnit(e->GetKey());
            ASSERT_NE(member, nullptr);
            EXPECT_EQ(member->GetTypeLetter(), 'F');
            placed.push_back(member->GetAnnexID());
            // Collects unit ids here, not record ids, because that is what a radar order names.
            if (member->sensors.First() != nullptr)
                withSensors.push_back(member->GetID());
        }
        EXPECT_EQ(placed, expected);
        // The radar orders name the facilities by their final ids.
        for (const SensorOrder& o : gOrders)
            ordered.push_back(o.unitID);
        // One order for each facility with sensors, in the order of the members, and none for the
        // others.
        EXPECT_EQ(ordered, withSensors);
    }
    EXPECT_GT(bases, 0);
    // The local list is about to go out of scope, so the arena must stop pointing at it first.
    UnitList::SetArenaList(previous);
}

// ---------------------------------------------------------------------------

TEST(ShipSensorHeight, DivisorsByFullDamagePoints)
{
    struct Case {
        uint16_t length;
        int16_t points;
        uint16_t height;
        uint16_t horizon;
    };
    // The points pick the divisor: below 50 it is 300, from 50 it is 400, from 450 it is 500, and
    // the division drops the remainder (1200 / 500 gives 2). The horizons fit the rounded square
    // root of 170 x height: height 4 gives the root of 680, about 26.08, so 26; height 3 gives
    // about 22.58, so 23.
    const Case cases[] = {
        {1200, 49, 4, 26},    // / 300
        {1200, 50, 3, 23},    // / 400
        {1200, 449, 3, 23},   // / 400
        {1200, 450, 2, 18},   // / 500
        {250, 40, 1, 13},     // 0 raised to 1
        {1500, 500, 3, 23},   // square root of 510, rounded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.points));
        const uint16_t height = Ship::SensorHeightOf(c.length, c.points);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(Unit::HorizonOf(static_cast<int16_t>(height)), c.horizon);
    }
}

namespace {

// A small annex: a diesel, a fuel, two comm fits (one a radio), a radar, a
// mount and a magazine, a hangar and a runway; ship 1, submarine 1 and
// facility 1 carry them, facility 2 has only its land line, installation 1
// places facilities 1, 2 and a missing 9.
class SmallPlatformAnnex : public testing::Test {
protected:
    SmallPlatformAnnex()
    {
        Annex::Tables().Create();
        AnnexTables& t = Annex::Tables();
        auto* diesel = new PropulsionAnnex(1);
        diesel->primaryType = EngineType::DIESEL;
        // Each setting s runs at 10 x s in every band, so the top speed follows from the number of
        // settings. The rebuild test counts on that top being 30.
        for (int s = 0; s < PropulsionPlant::SETTINGS; ++s)
            for (int b = 0; b < PropulsionPlant::BANDS; ++b)
                diesel->speedTable[s][b] = {100, -100, static_cast<uint16_t>(10 * s)};
        t.Propulsions()->Insert(diesel);
        AddFuelRecord(1, FuelType::DIESEL, 500);
        auto* comm = new CommAnnex(1);
        comm->commType = 3;
        comm->range = 250;
        t.Comms()->Insert(comm);
        auto* radar = new SensorAnnex(1);
        radar->sensorType = Sensor::TYPE_RADAR;
        t.Sensors()->Insert(radar);
        t.Mounts()->Insert(new MountAnnex(1));
        auto* hangar = new AirFacilityAnnex(1);
        hangar->kindCode = AIR_FACILITY_HANGAR;
        // Basis 2 in size class 1 gives 2 x 2 = 4 units of room. The runway below has the same
        // value, so only its kind keeps it from being counted.
        hangar->value = 0x0201;
        t.AirFacilities()->Insert(hangar);
        auto* runway = new AirFacilityAnnex(2);
        runway->kindCode = AIR_FACILITY_RUNWAY;
        runway->value = 0x0201;
        t.AirFacilities()->Insert(runway);

        auto* ship = new ShipAnnex(1);
        // The class name becomes the ship's own name, and the type code becomes its class name.
        ship->className.Set("Tern");
        ship->typeCode.Set("FFG");
        // 300 points fall in the band that divides the length by 400, so the height is 1300 / 400
        // = 3.
        ship->damagePoints = 300;
        ship->length = 1300;
        Fill(ship->propulsionIDs, {1});
        Fill(ship->airFacilityIDs, {1, 2});
        FillRecords(ship->sensors, {1});
        FillRecords(ship->mounts, {1});
        Fill(ship->commIDs, {1});
        Fill(ship->fuelIDs, {1});
        // Only the mount table gets a record 1, so this magazine is built without one. It is still
        // an object in the list, which is all the rebuild test needs to compare its address.
        Fill(ship->magazineIDs, {1});
        t.Ships()->Insert(ship);
        // Each list names one id that has no record, a different number for each kind, so that a
        // builder reading the wrong list would show.
        auto* broken = new ShipAnnex(2);
        Fill(broken->propulsionIDs, {99});
        Fill(broken->airFacilityIDs, {98});
        FillRecords(broken->sensors, {97});
        FillRecords(broken->mounts, {96});
        Fill(broken->commIDs, {95});
        Fill(broken->fuelIDs, {94});
        Fill(broken->magazineIDs, {93});
        t.Ships()->Insert(broken);

        auto* boat = new SubAnnex(1);
        boat->damagePoints = 100;
        Fill(boat->propulsionIDs, {1});
        Fill(boat->magazineIDs, {1});
        t.Subs()->Insert(boat);

        auto* site = new FacilityAnnex(1);
        site->name.Set("Radar site");
        Fill(site->airFacilityIDs, {1});
        FillRecords(site->sensors, {1});
        Fill(site->commIDs, {1});
        Fill(site->magazineIDs, {1});
        t.Facilities()->Insert(site);
        // No lists at all: whatever links or orders this facility ends up with did not come from
        // its record.
        auto* shed = new FacilityAnnex(2);
        shed->name.Set("Shed");
        t.Facilities()->Insert(shed);

        auto* field = new InstallationAnnex(1);
        field->name.Set("North Field");
        // The key is the facility's record id and the point is an offset from the base, not a
        // position on the map.
        field->points.Insert(new IDPoint(1, LatLonPoint(10, 20)));
        field->points.Insert(new IDPoint(2, LatLonPoint(-10, 5)));
        field->points.Insert(new IDPoint(9, LatLonPoint(0, 0)));
        t.Installations()->Insert(field);

        previousList = UnitList::SetArenaList(&units);
    }
    ~SmallPlatformAnnex() override
    {
        // The units go first, while the arena list and the tables still stand, and only then are
        // the list and the tables put away.
        units.DeleteAll();
        UnitList::SetArenaList(previousList);
        Annex::Tables().Delete();
    }

    // Declared before the unit list and so destroyed after it: the replaced calls are still in
    // force when the list goes.
    CallsScope calls;
    UnitList units;
    UnitList* previousList = nullptr;
};

// What the side calls saw: the ids the side records opened with, and the
// hand-overs and joins by side.
struct SideLog {
    std::vector<uint16_t> recordIDs;
    std::vector<uint16_t> handedOver;
    std::vector<uint16_t> added;
    uint16_t existingSide = 0;
};
// Global for the same reason as gOrders: the replacement calls capture nothing.
SideLog gSides;

// Replaces the four side calls and keeps the rest of the set in force. Inside the fixture that
// includes the set-sensors call of CallsScope, so orders are still logged while this stands.
class SideScope {
public:
    // Passing 0 means that no side exists, because the sideExists call below turns down 0 before
    // it compares.
    explicit SideScope(uint16_t existingSide)
    {
        gSides = {};
        gSides.existingSide = existingSide;
        UnitsCalls creation = UnitsCallsSeam().Get();
        // Logs first and numbers afterwards, so the first record is 101 and the second 102.
        creation.openSideRecord = [](Unit& unit) -> uint16_t {
            gSides.recordIDs.push_back(unit.GetID());
            // Each facility opens a side record of its own.
            return static_cast<uint16_t>(100 + gSides.recordIDs.size());
        };
        creation.processUnitMission = [](uint16_t, uint16_t unitID, int32_t) { gSides.handedOver.push_back(unitID); };
        creation.addUnitToSide = [](uint16_t, uint16_t unitID) { gSides.added.push_back(unitID); };
        creation.sideExists = [](uint16_t side) { return side != 0 && side == gSides.existingSide; };
        previous_.emplace(UnitsCallsSeam(), creation);
    }

private:
    std::optional<Seam<UnitsCalls>::Override> previous_;
};

}  // namespace

TEST_F(SmallPlatformAnnex, TheShipTakesItsRecord)
{
    const Ship ship(1);
    EXPECT_STREQ(ship.GetName().Text(), "Tern");
    EXPECT_STREQ(ship.GetClassName().Text(), "FFG");
    // Only the hangar's space counts: 2 steps of its size class.
    EXPECT_GT(ship.aircraftRoom, 0);
    EXPECT_EQ(ship.aircraftRoom, ship.aircraftRoomCap);
    // The literal divisor is right only for 50 to 449 points; changing the fixture's 300 points
    // past either end needs another one here.
    EXPECT_EQ(ship.sensorHeight, 1300 / 400);
    EXPECT_EQ(ship.GetHorizon(), Unit::HorizonOf(3));
    ASSERT_NE(ship.magazines.First(), nullptr);
}

TEST_F(SmallPlatformAnnex, MissingComponentRecordsBuildCleared)
{
    const Ship ship(2);
    // A component without a record still takes its place in the list, so each list has to be
    // non-empty, with its values cleared.
    ASSERT_NE(ship.plants.First(), nullptr);
    EXPECT_EQ(ship.plants.First()->propulsionAnnexID, 99);
    ASSERT_NE(ship.airFacilities.First(), nullptr);
    // Kind 0 is neither hangar nor parking, which is why the entry adds no room.
    EXPECT_EQ(ship.airFacilities.First()->typeCode, 0u);
    EXPECT_EQ(ship.aircraftRoom, 0);
    ASSERT_NE(ship.mounts.First(), nullptr);
    ASSERT_NE(ship.magazines.First(), nullptr);
    ASSERT_NE(ship.datalinks.First(), nullptr);
    EXPECT_EQ(ship.datalinks.First()->linkRange, 0);
    ASSERT_NE(ship.fuelTanks.First(), nullptr);
    EXPECT_EQ(ship.fuelTanks.First()->GetCapacity(), 0u);
}

TEST_F(SmallPlatformAnnex, MissingPlatformRecordsLeaveClearedUnits)
{
    // The three kinds differ here: a ship and a facility fall back to record id 0, while a
    // submarine keeps the id it was asked for.
    const Ship ship(50);
    EXPECT_EQ(ship.GetAnnexID(), 0);
    EXPECT_EQ(ship.plants.First(), nullptr);
    EXPECT_FALSE(ship.TestFlags(UnitFlag::SEEKER_ON | UnitFlag::SENSES_PAIRS | UnitFlag::LINKS_RECORDS));
    const Submarine boat(50);
    EXPECT_EQ(boat.GetAnnexID(), 50);
    EXPECT_EQ(boat.plants.First(), nullptr);
    const Facility facility(50);
    EXPECT_EQ(facility.GetAnnexID(), 0);
    // The land line needs no record, so even a facility that found none has this one link.
    ASSERT_NE(facility.datalinks.First(), nullptr);   // the land line alone
    EXPECT_EQ(facility.datalinks.First()->GetNext(), nullptr);
    EXPECT_TRUE(gOrders.empty());
    // Without an installation record the base places nothing and does not take the id 40 it was
    // given.
    const AirBase base(50, LatLonPoint(0, 0), 3, 40);
    EXPECT_EQ(base.members.First(), nullptr);
    EXPECT_EQ(base.installationID, 0);
    EXPECT_NE(base.GetID(), 40);
}

TEST_F(SmallPlatformAnnex, RebuildKeepsMagazinesAndAircraftAndReappliesTheSpeed)
{
    // Side 4 exists and the ship belongs to it, so the rebuild is expected to join the ship to its
    // side again.
    SideScope sides(4);
    auto* ship = new Ship(1);
    ship->SetKey(7);
    ship->SetSideID(4);
    units.Insert(ship);
    ship->SetName("Renamed");
    // The address is kept to compare after the rebuild: the same pointer means that the magazine,
    // and so its contents, was left alone and not built afresh.
    Mount* const magazine = ship->magazines.First();
    ASSERT_NE(magazine, nullptr);
    ship->aircraft.Insert(new PlaneRec(3));
    // Above the plant's top speed, so that applying the speed again after the rebuild has
    // something to limit.
    ship->speed = 40;
    ship->RebuildFromAnnex();
    EXPECT_EQ(ship->magazines.First(), magazine);
    EXPECT_NE(ship->aircraft.Find(3), nullptr);
    EXPECT_STREQ(ship->GetName().Text(), "Renamed");
    EXPECT_EQ(ship->datalinks.First()->GetNext(), nullptr);   // not doubled
    EXPECT_EQ(ship->speed, 30);   // limited to the plant's top speed
    EXPECT_EQ(gSides.added, std::vector<uint16_t>{7});

    // This boat is given no side. The log must therefore still hold just the ship's entry after
    // its rebuild.
    auto* boat = new Submarine(1);
    boat->SetKey(8);
    units.Insert(boat);
    Mount* const boatMagazine = boat->magazines.First();
    boat->RebuildFromAnnex();
    EXPECT_EQ(boat->magazines.First(), boatMagazine);
    EXPECT_EQ(gSides.added.size(), 1u);   // side 0 does not exist
}

TEST_F(SmallPlatformAnnex, FacilityRebuildOrdersRadarsAndSetsTheLinkBit)
{
    SideScope sides(0);
    Facility site(1);
    site.SetKey(12);
    // The constructor leaves the radars alone because the unit id may not be set yet. The rebuild
    // runs on a facility that has its id and posts the order itself.
    EXPECT_TRUE(gOrders.empty());
    site.RebuildFromAnnex();
    ASSERT_EQ(gOrders.size(), 1u);
    EXPECT_EQ(gOrders[0].unitID, 12);
    ASSERT_NE(site.datalinks.Find(1), nullptr);
    EXPECT_EQ(site.datalinks.Find(1)->channelKind, DatalinkRecord::KIND_NO_REACH);
    EXPECT_NE(site.datalinks.Find(2), nullptr);
    // The land line and one comm link are all there should be; a key 3 would mean that the old
    // links were kept alongside the new.
    EXPECT_EQ(site.datalinks.Find(3), nullptr);
    EXPECT_TRUE(site.TestFlags(UnitFlag::LINKS_RECORDS));
    Facility shed(2);
    // Set by hand to prove that the rebuild also takes the bit away: for a facility a land line
    // alone does not count as a link.
    shed.SetFlags(UnitFlag::LINKS_RECORDS);
    shed.RebuildFromAnnex();
    EXPECT_FALSE(shed.TestFlags(UnitFlag::LINKS_RECORDS));
}

TEST_F(SmallPlatformAnnex, AirBasePlacesAndRegistersItsFacilities)
{
    SideScope sides(3);
    auto* base = new AirBase(1, LatLonPoint(1000, 2000), 3, 40);
    units.Insert(base);
    EXPECT_EQ(base->GetID(), 40);
    EXPECT_EQ(base->GetSideID(), 3);
    EXPECT_STREQ(base->GetName().Text(), "North Field");
    // The base flag belongs to the facilities placed, as checked further down, and not to the air
    // base that holds them.
    EXPECT_FALSE(base->TestFlags(UnitFlag::BASE));

    std::vector<uint16_t> memberIDs;
    for (const GroupEntry* e = base->members.First(); e != nullptr; e = e->GetNext())
        memberIDs.push_back(e->GetKey());
    ASSERT_EQ(memberIDs.size(), 2u);   // the missing facility 9 is skipped
    // Each side record opened with the facility's final id, not 0.
    EXPECT_EQ(gSides.recordIDs, memberIDs);
    EXPECT_EQ(gSides.handedOver, memberIDs);
    // Only the site has sensors: its radar order names its final id.
    ASSERT_EQ(gOrders.size(), 1u);
    // The order of the points puts the site first and the shed second, so index 0 is the site
    // throughout this test.
    EXPECT_EQ(gOrders[0].unitID, memberIDs[0]);
    EXPECT_NE(gOrders[0].unitID, 0);

    auto* site = static_cast<Facility*>(units.Find(memberIDs[0]));
    auto* shed = static_cast<Facility*>(units.Find(memberIDs[1]));
    EXPECT_EQ(site->GetSideID(), 3);
    // Every facility joins, each with its own side record; the base keeps the
    // first one's.
    EXPECT_EQ(site->sideEntryID, 101);
    EXPECT_EQ(shed->sideEntryID, 102);
    EXPECT_EQ(base->sideEntryID, 101);
    // The first facility placed leads the base, just as its side record is the one the base keeps.
    EXPECT_EQ(base->leadID, site->GetID());
    // Base position plus the point's offset: 1000 + 10 and 2000 + 20 for the site, 1000 - 10 and
    // 2000 + 5 for the shed.
    EXPECT_EQ(site->GetPosition(), LatLonPoint(1010, 2020));
    EXPECT_EQ(shed->GetPosition(), LatLonPoint(990, 2005));
    EXPECT_TRUE(site->TestFlags(UnitFlag::BASE));
    EXPECT_TRUE(site->TestFlags(UnitFlag::SEEKER_ON));
    EXPECT_FALSE(shed->TestFlags(UnitFlag::SEEKER_ON));
    // The site has a radio link (key 2); the shed only its land line.
    EXPECT_TRUE(site->TestFlags(UnitFlag::LINKS_RECORDS));
    EXPECT_FALSE(shed->TestFlags(UnitFlag::LINKS_RECORDS));
    // The default for type letter F, which the last test in this file checks by itself.
    EXPECT_EQ(site->defaultThreats, 0u);

    // The rebuild keeps the members and settles them again.
    Mount* const magazine = site->magazines.First();
    // Rebuilding the base goes through its existing members, so the pointers to site and shed stay
    // valid and can be checked again.
    base->RebuildFromAnnex();
    EXPECT_EQ(site->magazines.First(), magazine);
    EXPECT_TRUE(site->TestFlags(UnitFlag::BASE));
    EXPECT_FALSE(shed->TestFlags(UnitFlag::LINKS_RECORDS));
}

TEST_F(SmallPlatformAnnex, ABaseWithoutASideHandsNothingOver)
{
    // The base asks for side 5 but no side exists. The side records are still opened, one for each
    // of the two facilities; only the hand-over depends on the side.
    SideScope sides(0);
    auto* base = new AirBase(1, LatLonPoint(0, 0), 5, 40);
    units.Insert(base);
    EXPECT_NE(base->members.First(), nullptr);
    EXPECT_TRUE(gSides.handedOver.empty());
    EXPECT_EQ(gSides.recordIDs.size(), 2u);
}

TEST(DefaultThreats, ByTypeLetter)
{
    EXPECT_EQ(Nav2Game::GetDefaultThreats('P'), 0xFFF0000Fu);
    EXPECT_EQ(Nav2Game::GetDefaultThreats('S'), 0xF0000FFFu);
    EXPECT_EQ(Nav2Game::GetDefaultThreats('g'), 0xF00FF00Fu);
    EXPECT_EQ(Nav2Game::GetDefaultThreats('F'), 0u);
}
