// SonobuoyPatrolTest.cpp: an anti-submarine patrol's aircraft with sonobuoys
// in the built demo: flying its sonar legs over the submarine's waters it
// lays its lines, buoy by buoy at the spacing its buoys give, the lines hold
// their buoys, and what the buoys hear reaches the aircraft's side.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/SonobuoyLegs.h"
#include "bridge/UI2SIDE.h"
#include "core/IDNode.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/MissionNameRecord.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "simulation/NewUnitEvent.h"
#include "simulation/RemovalEvents.h"
#include "units/PositionNode.h"
#include "units/SonobuoyLine.h"
#include "units/Unit.h"
#include "units/Weapon.h"
#include "windows/CreateMissionWindow.h"
#include "DataSetWorld.h"

namespace {

constexpr uint16_t VARN = 1;
// plane.dat: the Varn maritime patrol aircraft, with its anti-submarine
// loadout of torpedoes and sonobuoys (data/annex).
constexpr uint16_t MARITIME_PATROL = 6;
constexpr uint16_t ANTI_SUBMARINE_LOADOUT = 13;
constexpr uint8_t DROP_SONOBUOY = 0x45;

class SonobuoyPatrolTest : public DataSetWorld {
protected:
    static Unit* Find(const char* name)
    {
        for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext())
            if (std::string(unit->GetName().Text()) == name)
                return unit;
        return nullptr;
    }
    static HeadlessReport Run(uint32_t seconds)
    {
        HeadlessOptions options;
        options.unpaced = true;
        options.compression = 15;
        options.gameSeconds = seconds;
        // Seeded here: a run's seed option is applied by the program, not
        // by the run.
        gArena->Generator().SetSeed(1);
        return RunHeadless(options, "demo.scn");
    }
    static std::vector<SonobuoyLine*> Lines(uint16_t side)
    {
        std::vector<SonobuoyLine*> lines;
        for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext())
            if (auto* line = dynamic_cast<SonobuoyLine*>(unit); line != nullptr && line->GetSideID() == side)
                lines.push_back(line);
        return lines;
    }
};

}  // namespace

// Varn's two ships leave play, so that only the buoys can hear the
// submarine; a maritime patrol aircraft takes off over her waters and joins
// an ASW patrol whose box is drawn round her. Its sonar legs lay lines of
// buoys one step of the leg apart (the spacing its buoys give, flown for one
// second as a speed); once the submarine comes near a line, what its buoy
// hears reaches the aircraft's side. Before, the legs ended where the
// aircraft stood and no buoy was laid; and a line's contacts went to no
// side record.
TEST_F(SonobuoyPatrolTest, AnAswPatrolAircraftLaysItsLinesAndTheirBuoysHearTheSubmarine)
{
    ASSERT_TRUE(Open(Copy("demo")));
    Run(1);
    Unit* const submarine = Find("Dravik");
    ASSERT_NE(submarine, nullptr);
    const uint16_t submarineID = submarine->GetID();
    for (const char* ship : {"Keldmar", "Brannoch"}) {
        Unit* const unit = Find(ship);
        ASSERT_NE(unit, nullptr);
        gam2arena::PostEvent(new DeleteUnitEvent(unit->GetID()));
    }
    const LatLonPoint waters = submarine->GetPosition();
    auto* start = new PositionNode(NavMath::Get_LatLonPoint_From_Vector(waters, 6 * RANGE_PER_NM, ANGLE_HALF));
    gam2arena::PostEvent(new NewUnitEvent("", 'P', VARN, MARITIME_PATROL, 0, start, 0, 0,
                                          ANTI_SUBMARINE_LOADOUT, 0));
    Run(1);
    ASSERT_EQ(Find("Keldmar"), nullptr);
    Unit* aircraft = nullptr;
    for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext())
        if (unit->GetTypeLetter() == 'P' && unit->GetSideID() == VARN)
            aircraft = unit;
    ASSERT_NE(aircraft, nullptr);
    const uint16_t aircraftID = aircraft->GetID();
    // One step along the leg: the spacing (range units) as a speed in knots
    // for one second.
    const int32_t step = static_cast<int32_t>(int64_t{Game2UI2::SonobuoySpacing(*aircraft, 0)} * RANGE_PER_NM / 3600);
    ASSERT_GT(step, 0);

    // The patrol's box: four points 15 nm from the submarine, so that its
    // legs are long enough for several buoys.
    Side* const varn = gArena->GetSideManager().GetSide(VARN);
    ASSERT_NE(varn, nullptr);
    IDList box;
    for (int32_t corner = 0; corner < 4; ++corner)
        box.Insert(new IDNode(varn->AddPoint(NavMath::Get_LatLonPoint_From_Vector(
            waters, 15 * RANGE_PER_NM, ANGLE_FULL / 8 + corner * ANGLE_RIGHT))));
    MissionNameRecord settings;
    const uint16_t patrol =
        UI2SIDE::CREATENEWMISSION(VARN, "ASW", MissionKindOfType(MISSION_TYPE_PATROL_ASW), settings, &box);
    ASSERT_NE(patrol, 0);
    varn->MoveUnitToMission(aircraftID, patrol);
    ASSERT_EQ(varn->FindMissionOfUnit(aircraftID), patrol);

    // Two game hours at most for a line of two buoys or more.
    SonobuoyLine* laid = nullptr;
    uint64_t drops = 0;
    for (int minute = 0; minute < 120 && laid == nullptr; ++minute) {
        drops += Run(60).eventsByType[DROP_SONOBUOY];
        for (SonobuoyLine* line : Lines(VARN))
            if (line->Buoys().First() != nullptr && line->Buoys().First()->GetNext() != nullptr)
                laid = line;
    }
    ASSERT_NE(laid, nullptr) << drops << " buoys dropped, none in a line of two";
    EXPECT_TRUE(laid->IsActive());
    EXPECT_EQ(laid->sideEntryID, gam2arena::FindUnit(aircraftID)->sideEntryID) << "its contacts go to the layer's record";
    // Each buoy falls where the aircraft stands as it reaches its drop
    // point: a pass's flight off the point at most.
    std::vector<LatLonPoint> buoys;
    for (const IDNode* id = laid->Buoys().First(); id != nullptr; id = id->GetNext()) {
        const auto* const buoy = dynamic_cast<const Weapon*>(gam2arena::FindUnit(id->GetKey()));
        ASSERT_NE(buoy, nullptr);
        EXPECT_EQ(buoy->GetSideID(), VARN);
        EXPECT_EQ(buoy->guideID, laid->GetID());
        buoys.push_back(buoy->GetPosition());
    }
    for (size_t i = 1; i < buoys.size(); ++i)
        EXPECT_NEAR(NavMath::Get_Vector(buoys[i - 1], buoys[i]).range, step, RANGE_PER_NM / 4) << "buoys " << i;

    // The sample buoys' hydrophones hear the quiet submarine only from a few
    // yards: she is stopped right beside the line's listening buoy, and
    // within a quarter hour her contact, reported by the line, is the
    // aircraft's side's.
    Unit* const listening = gam2arena::FindUnit(laid->GetListeningBuoyID());
    ASSERT_NE(listening, nullptr);
    Unit* const quiet = gam2arena::FindUnit(submarineID);
    ASSERT_NE(quiet, nullptr);
    quiet->ClearPath();
    quiet->SetSpeed(0, quiet->PositionObject::GetAltitude());
    quiet->SetPosition(NavMath::Get_LatLonPoint_From_Vector(listening->GetPosition(), 16, laid->GetLineBearing()));
    const uint16_t lineID = laid->GetID();
    bool heard = false;
    for (int minute = 0; minute < 15 && !heard; ++minute) {
        Run(60);
        const Unit* const flying = gam2arena::FindUnit(aircraftID);
        ASSERT_NE(flying, nullptr);
        const SideContacts* const record = gam2arena::FindSide(flying->sideEntryID);
        ASSERT_NE(record, nullptr);
        const Contact* const contact = record->GetContact(submarineID);
        heard = contact != nullptr && contact->observerId == lineID;
    }
    EXPECT_TRUE(heard) << "no contact of the line on the submarine reached Varn";
}
