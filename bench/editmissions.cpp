// editmissions.cpp: the cost of showing a mission in the Edit Missions
// window with 1,000 units listed: 400 of the shown mission and 600 of the
// standing mission, on a 1024 by 768 display. Measured as the window's
// refresh on coming to the front (the lists handed back to the side, then
// the mission shown again: both unit lists rebuilt from the side's lists,
// sorted by text), and the first showing of a mission after a click on its
// row. Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/ScenarioAdmin.h"
#include "missions/MissionRecord.h"
#include "missions/OpsStaff.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/WindowMessages.h"
#include "windows/DataButton.h"
#include "windows/EditMissionsWindow.h"
#include "world/WorldCalls.h"

#include "BenchDesk.h"
#include "BenchShip.h"

namespace {

constexpr uint16_t PLAYER = 1;
constexpr uint16_t SHOWN = 3;
constexpr uint16_t OTHER = 4;
constexpr uint16_t ASSIGNED = 400;
constexpr uint16_t UNASSIGNED = 600;
constexpr uint16_t FIRST_UNIT = 100;

class PlainMission : public MissionRecord {
public:
    PlainMission(uint16_t id, const char* name, Side* side) : MissionRecord(4, name, side)
    {
        SetKey(id);
        missionType = 4;
    }
};

// The player's side with missions 3 (400 ships) and 4 (none), 600 ships
// in the standing mission, and the editor open on mission 3.
class EditScene {
public:
    explicit EditScene(benchmark::State& state)
    {
        previousAdmin_ = gAdmin;
        gAdmin = &admin_;
        arena_ = std::make_unique<Arena>();
        Side* side = new Side("Blue", PLAYER);
        arena_->GetSideManager().AddSide(side);
        arena_->GetSideManager().SetPlayerSide(side);
        WorldCalls world = WorldCallsSeam().Get();
        previousSide_ = world.getCurrentSideID;
        world.getCurrentSideID = []() -> uint16_t { return PLAYER; };
        WorldCallsSeam().Set(world);
        OpsStaff& staff = *side->GetOpsStaff();
        staff.Insert(new PlainMission(SHOWN, "Alpha", side));
        staff.Insert(new PlainMission(OTHER, "Bravo", side));
        for (uint16_t i = 0; i < ASSIGNED + UNASSIGNED; ++i) {
            const uint16_t id = FIRST_UNIT + i;
            auto* ship = new BenchShip();
            ship->SetKey(id);
            ship->SetSideID(PLAYER);
            // Names out of id order, so that sorting has work to do.
            ship->SetName(("Ship " + std::to_string((i * 7919u) % 1000u)).c_str());
            ship->SetClassName("FFG");
            arena_->GetUnitList().Insert(ship);
            staff.Find(i < ASSIGNED ? SHOWN : STANDING_MISSION_ID)->units.Insert(new MissionUnitRec(id));
        }
        desk_ = std::make_unique<BenchDesk>();
        window = new EditMissionsWindow(SHOWN);
        desk_->desktop.Add(window);
        if (Rows(window->AssignedList()) != ASSIGNED || Rows(window->UnassignedList()) != UNASSIGNED)
            state.SkipWithError("the editor does not list the 1,000 units");
    }
    ~EditScene()
    {
        desk_->desktop.Remove(window);
        delete window;   // drops the edit
        desk_.reset();
        arena_.reset();
        WorldCalls world = WorldCallsSeam().Get();
        world.getCurrentSideID = previousSide_;
        WorldCallsSeam().Set(world);
        gAdmin = previousAdmin_;
    }

    static uint32_t Rows(const UI_LIST_BOX* list)
    {
        uint32_t rows = 0;
        for (const UI_NODE* row = list->First(); row != nullptr; row = row->next)
            ++rows;
        return rows;
    }

    EditMissionsWindow* window = nullptr;

private:
    ScenarioAdmin admin_;
    ScenarioAdmin* previousAdmin_ = nullptr;
    std::unique_ptr<Arena> arena_;
    uint16_t (*previousSide_)() = nullptr;   // the player side's answer found
    std::unique_ptr<BenchDesk> desk_;
};

// The refresh on coming to the front: StoreAssignments, then ShowMission.
void RefreshWithThousandUnits(benchmark::State& state)
{
    EditScene scene(state);
    for (auto _ : state) {
        scene.window->StoreAssignments();
        scene.window->ShowMission();
    }
    if (EditScene::Rows(scene.window->AssignedList()) + EditScene::Rows(scene.window->UnassignedList()) !=
        ASSIGNED + UNASSIGNED)
        state.SkipWithError("a refresh lost rows");
}
BENCHMARK(RefreshWithThousandUnits)->Unit(benchmark::kMillisecond);

// A click on another mission's row and back: each shows a mission anew
// (the second with its 400 ships and the 600 unassigned).
void ClickBetweenMissions(benchmark::State& state)
{
    EditScene scene(state);
    DataButton* rows[2] = {};
    for (UI_WIDGET* row = scene.window->MissionList()->First(); row != nullptr; row = AsWidget(row->next)) {
        auto* button = static_cast<DataButton*>(row);
        if (button->Data() == SHOWN)
            rows[0] = button;
        else if (button->Data() == OTHER)
            rows[1] = button;
    }
    if (rows[0] == nullptr || rows[1] == nullptr) {
        state.SkipWithError("the missions are not listed");
        return;
    }
    UI_MESSAGE select(UI_CODE_SELECT);
    for (auto _ : state) {
        EditMissionsWindow::OnControl(rows[1], &select, UI_CODE_SELECT);
        EditMissionsWindow::OnControl(rows[0], &select, UI_CODE_SELECT);
    }
}
BENCHMARK(ClickBetweenMissions)->Unit(benchmark::kMillisecond);

}  // namespace
