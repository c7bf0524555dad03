// ProbeMain.cpp: the program Tessarn3 as the window tests start it: its own
// start-up, loader and main loop in a window, in which the screenshot key
// (Alt-F1) opens one dialog over the player's first ship instead, as the map
// windows' commands open it:
//   --open=sensors   the sensor dialog (mode 1) for the ship;
//   --open=threats   the threat types dialog for the ship;
//   --open=reload    the weapon transfer of the ship from its own magazines
//                    (the reload dialog).
// The option is taken off the command line; the rest goes to the program.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ProgramMain.h"
#include "bridge/InterfaceState.h"
#include "simulation/Arena.h"
#include "simulation/ReplenishPlan.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "windows/MapWindowCalls.h"
#include "windows/ScreenSeams.h"
#include "windows/ThreatTypesDialog.h"
#include "windows/ToolCommandCalls.h"
#include "world/Game2UI2.h"

namespace {

std::string gOpen;

Unit* FirstShipOfPlayer()
{
    const uint16_t player = Game2UI2::GetCurrentSideID();
    if (gArena == nullptr || player == 0)
        return nullptr;
    for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext())
        if (unit->GetSideID() == player && unit->GetTypeLetter() == 'S')
            return unit;
    return nullptr;
}

void OpenProbedDialog()
{
    Unit* const ship = FirstShipOfPlayer();
    if (ship == nullptr)
        return;
    std::printf("probe: opening %s over unit %u\n", gOpen.c_str(), unsigned{ship->GetID()});
    std::fflush(stdout);
    gCurrentObjectID = ship->GetID();
    if (gOpen == "sensors")
        OpenSensorDialog(1, 0, 0);
    else if (gOpen == "threats")
        OpenThreatTypesDialog();
    else if (gOpen == "reload")
        PlanWeaponTransfer(*ship, *ship);
}

void InstallProbe()
{
    InstallScreenSeams();
    MapWindowCalls calls = GetMapWindowCalls();
    calls.saveScreenshot = &OpenProbedDialog;
    SetMapWindowCalls(calls);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--open=", 7) == 0)
            gOpen = argv[i] + 7;
        else
            rest.push_back(argv[i]);
    }
    rest.push_back(nullptr);
    return RunProgram(static_cast<int>(rest.size()) - 1, rest.data(), &InstallProbe);
}
