// ReloadDuelTest.cpp: the duel as the program opens it, with a desktop: the
// frigate's rearming from its own magazines, once she has fired a torpedo,
// opens the reload dialog through
// the installed calls (the simulation's, the bridge's and the window's),
// listing her mounts and each weapon of her magazines; the dialog's Cancel
// leaves her stores as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/AppFills.h"
#include "app/ProgramMain.h"
#include "core/AllocationCheck.h"
#include "core/ResourceLoader.h"
#include "simulation/Arena.h"
#include "simulation/ReplenishPlan.h"
#include "simulation/ScenarioFileWorld.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StartupCalls.h"
#include "simulation/TimeCompression.h"
#include "support/ButtonByText.h"
#include "support/RoundFired.h"
#include "support/SeamsInstalled.h"
#include "support/WindowSession.h"
#include "units/Mount.h"
#include "units/Unit.h"
#include "widgets/UI_LIST_BOX.h"
#include "windows/ReloadDialog.h"
#include "windows/WindowLookup.h"
#include "world/game2ui.h"

namespace {

const std::string DATA = TESSARN_DATA_DIR;

class ReloadDuel : public scenarioworld::ScenarioFileWorld {
protected:
    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        savedCalls = SimulationCallsSeam().Get();
        scenarioworld::WriteBytes("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + DATA +
                                                      "/RESOURCE\nAnnexDir " + DATA + "/ANNEX/\nMapDir " + DATA +
                                                      "/MAPS/\n");
        ShutdownWorld();
    }
    void TearDown() override
    {
        while (UI_WIDGET* window = session.desktop.First()) {
            session.desktop.Remove(window);
            delete window;
        }
        EndRealTimeLock();
        RemoveOutOfMemoryHandler();
        SimulationCallsSeam().Set(savedCalls);
        delete TheResourceLoader;
        TheResourceLoader = nullptr;
        ScenarioFileWorld::TearDown();
    }

    // The duel opened as the command line opens it, over the program's
    // start-up seams and the window seams of a start with a screen.
    ::testing::AssertionResult OpenDuel()
    {
        std::filesystem::copy_file(DATA + "/SCENARIO/duel.scn", "duel.scn",
                                   std::filesystem::copy_options::overwrite_existing);
        gAdmin = new ScenarioAdmin;
        InstallStartupSeams(false);
        windowSeams.emplace();
        if (::BuildWorld() != ExitCode::NORMAL)
            return ::testing::AssertionFailure() << "no world";
        if (!OpenCommandLineScenario("duel.scn"))
            return ::testing::AssertionFailure() << "duel.scn not opened";
        return ::testing::AssertionSuccess();
    }

    static Unit* UnitNamed(const char* name)
    {
        for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext())
            if (std::string(unit->GetName().Text()) == name)
                return unit;
        return nullptr;
    }

    static size_t Rows(UI_LIST_BOX* list)
    {
        size_t rows = 0;
        for (UI_WIDGET* row = list->First(); row != nullptr; row = AsWidget(row->next))
            ++rows;
        return rows;
    }

    SimulationCalls savedCalls;
    std::optional<SeamsInstalled> windowSeams;
    WindowSession session;
};

TEST_F(ReloadDuel, TheFrigatesRearmingFromHerOwnMagazinesOpensTheDialog)
{
    ASSERT_TRUE(OpenDuel());
    Unit* const frigate = UnitNamed("Keldmar");
    ASSERT_NE(frigate, nullptr);
    ASSERT_TRUE(game2ui::IsVisibleToPlayer(frigate->GetID()));

    // She sails with every launcher full: nothing to choose, no dialog.
    EXPECT_FALSE(PlanWeaponTransfer(*frigate, *frigate));
    EXPECT_FALSE(HasWindowOfType(&session.desktop, WINDOW_RELOAD_DIALOG));
    // One round gone from a launcher of a weapon her magazines hold, as
    // after a shot: room to fill.
    WeaponRec* const fired = TakeOneRoundToReload(*frigate);
    ASSERT_NE(fired, nullptr);

    EXPECT_FALSE(PlanWeaponTransfer(*frigate, *frigate));
    auto* dialog = dynamic_cast<ReloadDialog*>(session.desktop.First());   // in front
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Title(), "Reload Weapon Selection");
    ASSERT_NE(dialog->MountList()->First(), nullptr);
    EXPECT_NE(dialog->SelectedMount(), nullptr);   // a mount to reload, not "NO MOUNT"
    // Every mount of hers is ready with its record in the sample data: one
    // row each; one row for each weapon of each of her magazines.
    size_t mounts = 0;
    for (Mount* mount = frigate->mounts.First(); mount != nullptr; mount = mount->GetNext())
        ++mounts;
    size_t magazineWeapons = 0;
    for (Mount* magazine = frigate->magazines.First(); magazine != nullptr; magazine = magazine->GetNext())
        for (WeaponRec* weapon = magazine->weapons.First(); weapon != nullptr; weapon = weapon->GetNext())
            ++magazineWeapons;
    EXPECT_GT(magazineWeapons, 1u);
    EXPECT_EQ(Rows(dialog->MountList()), mounts);
    EXPECT_EQ(Rows(dialog->MagazineList()), magazineWeapons);

    uint32_t transfersBefore = 0;
    for (Mount* mount = frigate->mounts.First(); mount != nullptr; mount = mount->GetNext())
        transfersBefore += mount->inTransfer;
    UI_BUTTON* cancel = ButtonByText(dialog, "&Cancel");
    ASSERT_NE(cancel, nullptr);
    UI_MESSAGE choose(UI_CODE_SELECT);
    cancel->Event(&choose);
    session.Pump();
    // Behind it stands the side set-up window the duel opens with.
    EXPECT_FALSE(HasWindowOfType(&session.desktop, WINDOW_RELOAD_DIALOG));
    uint32_t transfersAfter = 0;
    for (Mount* mount = frigate->mounts.First(); mount != nullptr; mount = mount->GetNext())
        transfersAfter += mount->inTransfer;
    EXPECT_EQ(transfersAfter, transfersBefore);
}

}  // namespace
