// ProbeMain.cpp: the program Tessarn3 as the window tests start it: its own
// start-up, loader and main loop in a window, in which the first press of the
// screenshot key (Alt-F1) opens one dialog instead, as the map windows'
// commands open it (every later press takes the screenshot):
//   --open=sensors   the sensor dialog (mode 1) for the player's first ship;
//   --open=threats   the threat types dialog for the ship;
//   --open=reload    the weapon transfer of the ship from its own magazines
//                    (the reload dialog), once a round has left a launcher;
//   --open=mapprefs  the Map Preferences of the overview window;
//   --open=member    no window: the player's first ship in a group becomes
//                    the current object, and its pixel in the overview is
//                    printed ("probe: member at X Y").
// The option is taken off the command line; the rest goes to the program.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ProgramMain.h"
#include "bridge/InterfaceState.h"
#include "bridge/Notice.h"
#include "mapwin/Main_Window.h"
#include "mapwin/MapPrefs.h"
#include "mapwin/Map_Window.h"
#include "mapwin/MapwinFills.h"
#include "mapwin/Screenshot.h"
#include "simulation/Arena.h"
#include "simulation/ReplenishPlan.h"
#include "tests/support/RoundFired.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "windows/Interface.h"
#include "windows/WindowLookup.h"
#include "windows/ThreatTypesDialog.h"
#include "windows/SensorDialog.h"
#include "windows/WindowsCalls.h"
#include "world/Game2UI2.h"

namespace {

std::string gOpen;
bool gOpened = false;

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

// The player's first ship that belongs to a group becomes the current object;
// its pixel in the overview window is printed.
void PrintGroupMember()
{
    const uint16_t player = Game2UI2::GetCurrentSideID();
    UI_WIDGET* overview = nullptr;
    if (gArena == nullptr || player == 0 || UI_WIDGET::desktop == nullptr ||
        !FindWindowByType(UI_WIDGET::desktop, WINDOW_MAIN_ZOOM, overview))
        return;
    auto* map = dynamic_cast<Map_Window*>(overview);
    if (map == nullptr)
        return;
    for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
        if (unit->GetSideID() != player || unit->GetTypeLetter() != 'S' || unit->GetParentID() == 0)
            continue;
        XYPoint at;
        unit->GetXY(at, true);
        const XYPoint pixel = map->MapToPixel(at);
        ClearSelection();
        gCurrentObjectID = unit->GetID();
        std::printf("probe: member at %d %d\n", pixel.x, pixel.y);
        std::fflush(stdout);
        return;
    }
}

void OpenProbedDialog()
{
    if (gOpened) {
        TakeScreenShot();
        return;
    }
    gOpened = true;
    if (gOpen == "mapprefs") {
        std::printf("probe: opening mapprefs over the overview\n");
        std::fflush(stdout);
        OpenMapPreferences(WINDOW_MAIN_ZOOM);
        return;
    }
    if (gOpen == "member") {
        PrintGroupMember();
        return;
    }
    Unit* const ship = FirstShipOfPlayer();
    if (ship == nullptr)
        return;
    std::printf("probe: opening %s over unit %u\n", gOpen.c_str(), unsigned{ship->GetID()});
    std::fflush(stdout);
    gCurrentObjectID = ship->GetID();
    if (gOpen == "sensors")
        Sensor1::OpenSensorDialog(SENSOR_MODE_UNIT, 0, 0);
    else if (gOpen == "threats")
        OpenThreatTypesDialog();
    else if (gOpen == "reload") {
        // The transfer window opens only where a launcher has room: a round
        // gone, as after a shot.
        TakeOneRoundToReload(*ship);
        PlanWeaponTransfer(*ship, *ship);
    }
}

// The map windows' main window, whose screenshot (the notice Alt-F1 sends it)
// is the probe's.
class ProbedMainWindow : public Main_Window {
public:
    using Main_Window::Main_Window;

    int32_t Event(UI_MESSAGE* event) override
    {
        if (IsNotice(*event, NoticeCode::SAVE_SCREENSHOT)) {
            OpenProbedDialog();
            return event->code;
        }
        return Main_Window::Event(event);
    }
};

UI_WINDOW* MakeProbedMainWindow()
{
    return new ProbedMainWindow(UI_WIDGET::screen);
}

void InstallProbe()
{
    InstallMapScreenSeams();
    WindowsCalls calls = WindowsCallsSeam().Get();
    calls.makeMainWindow = &MakeProbedMainWindow;
    WindowsCallsSeam().Set(calls);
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
