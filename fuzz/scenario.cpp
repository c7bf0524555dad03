// scenario.cpp: fuzz target of the whole scenario and saved-game file
// (ScenarioLoader): header, settings, map, weather, arena, navigator, the
// launch-list text and the window layout's end marker, each section checked
// before the next and a refused file leaving the running world in place. A
// file that loads is saved again. The seeds are saves of a small world: two
// sides' ships in their standing missions over four tiles of the sample sea.
// The target runs about a hundred inputs a second: what is set up once is,
// and the rest is the load's own work (a fresh Arena with its tables of every
// unit ID for each side, the annex read from its files) and the fuzzer's
// bookkeeping of the many branches one load passes.
#include <cstdint>
#include <sstream>
#include <string>

#include "annex/AnnexTables.h"
#include "core/LaunchListText.h"
#include "core/ScenarioAdmin.h"
#include "engagement/SensorClasses.h"
#include "engagement/SideContacts.h"
#include "fuzz/FuzzTarget.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "simulation/IniFile.h"
#include "simulation/ScenarioFile.h"
#include "tests/support/SampleAnnex.h"
#include "tests/support/SampleMap.h"
#include "units/Ship.h"
#include "units/UnitClasses.h"
#include "world/Environment.h"
#include "world/Map.h"
#include "world/Navigator.h"
#include "world/OpenedFilePath.h"

namespace {

void SetUp()
{
    static const bool done = [] {
        fuzz::UseSampleResources();
        fuzz::UseEventFactory();
        RegisterUnitClasses();
        Annex::SetAnnexDir(fuzz::DataDir() + "/ANNEX/");
        gIniSettings.mapDir = fuzz::DataDir() + "/MAPS/";
        // The overlays are looked for, and their log written, beside the file.
        SetOpenedFilePath((fuzz::WorkDir() + "/scenario.sav").c_str());
        return true;
    }();
    (void)done;
}

// Four one-degree tiles of the sample sea, 2000 m deep.
Map* MakeSmallMap()
{
    using samplemap::Deg;
    std::ostringstream out(std::ios::binary);
    for (int i = 0; i < 3; ++i)
        samplemap::WriteName(out, "SAMPLE");
    LatLonRect(Deg(75), Deg(0), Deg(73), Deg(2)).Save(out);
    XYRect().Save(out);
    SaveField(out, uint8_t{1});
    LatLonPoint(0, 0).Save(out);
    SaveField(out, uint16_t{1});
    SaveField(out, uint16_t{4});
    for (int16_t north : {74, 75}) {
        for (int16_t west : {0, 1}) {
            SaveField(out, north);
            SaveField(out, west);
        }
    }
    for (int32_t lat = Deg(75); lat >= Deg(73); lat -= samplemap::HALF_DEGREE)
        for (int32_t lon = Deg(0); lon <= Deg(2); lon += samplemap::HALF_DEGREE)
            SaveField(out, int16_t{-2000});
    std::string error;
    return samplemap::LoadSection(out, error).release();
}

void AddShip(uint16_t shipClass, uint16_t id, uint16_t side, const LatLonPoint& position)
{
    auto* ship = new Ship(shipClass);
    ship->SetKey(id);
    ship->SetSideID(side);
    ship->SetPosition(position);
    ship->UpdateSpecialReach();
    gArena->GetUnitList().Insert(ship);
    auto* entry = new SideContacts(id);
    gArena->GetEntryList().Insert(entry);
    ship->SetSide(*entry, 0);
    gArena->GetSideManager().GetSide(side)->MoveUnitToMission(id, 1);
}

// The small world's file, written by the program's own save.
std::string SaveSmallWorld(bool withShips)
{
    gAdmin = new ScenarioAdmin;
    ScenarioAdmin::SetScenarioName("Still Water");
    ScenarioAdmin::SetScenarioDescription("Two fleets at anchor.");
    gMap = MakeSmallMap();
    gEnvironment = new Environment;
    new Arena;
    gArena->SetSonarStartValues();
    SideManager& sides = gArena->GetSideManager();
    sides.AddSide(new Side("Blue", 1));
    sides.AddSide(new Side("Red", 2));
    sides.GetSide(1)->SetRelation(2, 1);
    sides.GetSide(2)->SetRelation(1, 1);
    sides.SetPlayerSide(sides.GetSide(1));
    gNavigator = new Navigator;
    LaunchListText::Set("Blue: two frigates");
    Annex::ClearReferenceLists();
    if (withShips && sampleannex::NameReferences(Annex::GetAnnexDir(), 1)) {
        // Every record of the sample set named: the ship class and its equipment.
        Annex::LoadDatabase();
        const AnnexTable<ShipAnnex>* ships = Annex::Tables().Ships();
        if (ships != nullptr && ships->First() != nullptr) {
            AddShip(ships->First()->GetKey(), 11, 1, samplemap::At(74, 1));
            AddShip(ships->First()->GetKey(), 21, 2, samplemap::At(73.5, 1.5));
        }
    }
    const std::string path = fuzz::WorkDir() + "/seed.sav";
    const std::string bytes = SaveScenarioFile(path.c_str()) ? fuzz::ReadFile(path) : std::string();
    delete gEnvironment;
    gEnvironment = nullptr;
    delete gNavigator;
    gNavigator = nullptr;
    delete gArena;
    delete gMap;
    gMap = nullptr;
    delete gAdmin;
    gAdmin = nullptr;
    return bytes;
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    SetUp();
    seeds.Add("two-ships", SaveSmallWorld(true));
    const std::string empty = SaveSmallWorld(false);
    seeds.Add("no-units", empty);

    // The same as a short-header file: flag 1, no settings, no notes.
    const size_t header = 79 + std::string("Two fleets at anchor.").size() + 1;
    const size_t notes = 2 + std::string("Blue: two frigates").size();
    if (empty.size() > header + 5 + notes + 16) {
        std::string shortFile = empty.substr(0, header) +
                                empty.substr(header + 5, empty.size() - 16 - notes - header - 5) +
                                empty.substr(empty.size() - 16);
        shortFile[header - 33] = 1;
        seeds.Add("short-header", shortFile);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetUp();
    const std::string bytes = fuzz::Bytes(data, size);
    fuzz::Guarded([&] {
        std::istringstream in(bytes, std::ios::binary);
        if (!ScenarioLoader(in))
            return;
        const std::string path = fuzz::WorkDir() + "/again.sav";
        SaveScenarioFile(path.c_str());
    });
    return 0;
}
