// selection.cpp: fuzz target of the Scenario Selection's readers of a
// scenario set's file (LoadZadadiViv: its description and the list of its
// scenarios) and of a scenario's description in its header
// (LoadScenarioDescription). The input is both files joined, the scenario
// file first; the window is made once on a desktop and reads them in turn.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/RecordingDesk.h"
#include "platform/DirSearch.h"
#include "simulation/IniFile.h"
#include "tests/support/ZadadiVivBytes.h"
#include "widgets/UI_WINDOW.h"
#include "windows/ScenarioSelectionWindow.h"

namespace {

struct Desk : fuzz::RecordingDesk {
    ScenarioSelectionWindow* window = nullptr;
};

// The scenario folder, with a scenario the sets may name, and the window
// over it; made on the first input.
Desk& TheDesk()
{
    static Desk desk;
    if (desk.window == nullptr) {
        const std::string folder = fuzz::WorkDir() + "/selection/";
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        fuzz::WriteFile(folder + "still.scn", fuzz::ReadFile(fuzz::DataDir() + "/SCENARIO/still.scn"));
        gIniSettings.scenarioDir = folder;
        desk.window = new ScenarioSelectionWindow;
        desk.desktop.Add(desk.window);
    }
    return desk;
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    const std::string folder = fuzz::DataDir() + "/SCENARIO/";
    // The head of a sample scenario: what the description is read from.
    const std::string still = fuzz::ReadFile(folder + "still.scn").substr(0, 512);
    platform::DirSearch search;
    for (bool found = search.FindFirst(folder + "*.dsd"); found; found = search.FindNext())
        seeds.Add(search.Current().name, fuzz::Join({still, fuzz::ReadFile(folder + search.Current().name)}));
    const std::string longDescription(5000, 'w');
    seeds.Add("long-description",
              fuzz::Join({std::string(8, '\1') + dsd::Field("Long", 36) + dsd::U16(5001) + longDescription + '\0',
                          dsd::File("A set", "About it.", {{"Still", "still.scn"}, {"Gone", "gone.scn"},
                                                           {"Up", "../selection/still.scn"}})}));
    seeds.Add("empty", fuzz::Join({"", ""}));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> files = fuzz::Split(fuzz::Bytes(data, size), 2);
    Desk& desk = TheDesk();
    const std::string scenario = fuzz::WorkDir() + "/input.scn";
    const std::string set = fuzz::WorkDir() + "/input.dsd";
    if (!fuzz::WriteFile(scenario, files[0]) || !fuzz::WriteFile(set, files[1]))
        return 0;
    fuzz::Guarded([&] {
        desk.Forget();
        desk.window->LoadScenarioDescription(scenario.c_str());
        desk.window->LoadZadadiViv(set.c_str());
    });
    return 0;
}
