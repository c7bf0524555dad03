// The End of Scenario Evaluation window drawn by the program's own display
// into a 640 by 480 memory page after All Losses over three sides, the
// scenario ended early, against the reference picture
// evaluation-all-losses (support/ReferencePicture.h).
#include <gtest/gtest.h>

#include <allegro.h>

#include <memory>
#include <string>

#include "bridge/BridgeFills.h"
#include "bridge/WindowCalls.h"
#include "bridge/unit2gam.h"
#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "support/MemoryScreen.h"
#include "support/ReferencePicture.h"
#include "support/ReportCapture.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/UI_WINDOW.h"
#include "windows/EvaluationWindow.h"
#include "windows/StandInMainWindow.h"
#include "windows/GameDisplay.h"
#include "widgets/WindowMessages.h"
#include "windows/WindowsFills.h"
#include "world/Game2UI2.h"

namespace {


// Sets up what the picture depends on: victory texts in a resource file, three sides in an arena,
// the bridge calls, and a desktop whose display draws into memory. The test sends events through
// desktop_ and reads the drawn pixels from Page().
class EvaluationPixels : public testing::Test {
protected:
    void SetUp() override
    {
        // The victory status texts of the data set.
        ResourceWriter texts(0x7B);
        texts.AddText(0x15A, "Victory status for side ");
        texts.AddText(0x15B, "Victory status: the side cannot be found.");
        texts.AddText(0x15C, "Units lost:");
        texts.AddText(0x15D, "\nWeapons expended:");
        tree_.Folder("RES");
        // The writer's 0x7B is 123 in decimal, the number in the file name. The RES folder is made
        // first because the file is written into it.
        ASSERT_TRUE(texts.WriteFile(tree_.root + "/RES/TEXT123.RES"));
        loader_ = InstallResourceLoader(tree_);

        new Arena;   // installs itself as gArena
        SideManager& sides = gArena->GetSideManager();
        sides.AddSide(new Side("Avel", 1));
        sides.AddSide(new Side("Brisk", 2));
        sides.AddSide(new Side("Corran", 3));
        sides.SetPlayerSide(sides.GetSide(1));
        InstallSideManagerCalls(&sides);
        Game2UI2::SetCurrentSideID(1);
        InstallVictoryBridgeCalls();
        InstallEvaluationWindowCalls();

        // Built from the bottom up: the input manager takes the display, and the desktop takes
        // both. If the display is not ready, the assertion leaves SetUp at once and the later
        // pointers stay null.
        display_ = std::make_unique<GameDisplay>(0, nullptr);
        ASSERT_EQ(display_->ready, 1);
        manager_ = std::make_unique<UI_INPUT_MANAGER>(display_.get(), 10);
        desktop_ = std::make_unique<UI_DESKTOP>(display_.get(), manager_.get());
        main_ = new StandInMainWindow;   // hands the bridge's texts to the window
        desktop_->Add(main_);
        // The 1 marks the scenario as ended early, so the early-end header comes before the losses
        // in the picture.
        window_ = new Evaluation_Window(1);
        desktop_->Add(window_);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the desktop or the window may
        // not exist yet.
        if (desktop_ != nullptr && window_ != nullptr) {
            desktop_->Remove(window_);
            delete window_;
        }
        // The reverse of the order in SetUp, so that neither the desktop nor the input manager
        // outlives what it was given.
        desktop_.reset();
        manager_.reset();
        display_.reset();
        UninstallVictoryBridgeCalls();
        WindowCallsSeam().Set(previousWindows_);
        Game2UI2::SetCurrentSideID(0);
        // The side manager comes from the arena, so the calls let go of it before the arena is
        // deleted.
        InstallSideManagerCalls(nullptr);
        delete gArena;
        gArena = nullptr;
        TheResourceLoader = previousLoader_;
    }

    static BITMAP* Page() { return fg_get_page(FG_PAGE_BACK); }

    ReportCapture reports_;
    TempTree tree_;
    std::unique_ptr<ResourceLoader> loader_;
    // Read when the fixture is constructed, before SetUp installs its own loader, so TearDown can
    // put the old one back. previousWindows_ works the same way.
    ResourceLoader* previousLoader_ = TheResourceLoader;
    WindowCalls previousWindows_ = WindowCallsSeam().Get();
    MemoryScreen memory_;
    std::unique_ptr<GameDisplay> display_;
    std::unique_ptr<UI_INPUT_MANAGER> manager_;
    std::unique_ptr<UI_DESKTOP> desktop_;
    Evaluation_Window* window_ = nullptr;
    StandInMainWindow* main_ = nullptr;
};

TEST_F(EvaluationPixels, AllLossesOverThreeSidesMatchesTheReferencePicture)
{
    UI_MESSAGE allLosses(EVALUATION_ALL_LOSSES);
    // The main window must still be on the desktop here, since it passes each side's text on to
    // the evaluation window.
    ASSERT_EQ(desktop_->Event(&allLosses), EVALUATION_ALL_LOSSES);
    // The picture is of the evaluation window alone.
    desktop_->Remove(main_);
    delete main_;
    main_ = nullptr;
    // Wipes anything drawn earlier, so that the redraw paints over one known colour.
    clear_to_color(Page(), 222);
    UI_MESSAGE redraw(UI_CODE_REDISPLAY);
    desktop_->Event(&redraw);
    // The five buttons stand inside the window, below the pane, whatever
    // room the border and the title bar take.
    int32_t buttons = 0;
    for (UI_WIDGET* child = window_->First(); child != nullptr; child = AsWidget(child->next)) {
        // Title bars are skipped even where they pass the button cast, or the count would exceed
        // the five command buttons.
        if (dynamic_cast<UI_BUTTON*>(child) == nullptr || dynamic_cast<UI_TITLE_BAR*>(child) != nullptr)
            continue;
        ++buttons;
        EXPECT_LT(child->screenRect.bottom, window_->screenRect.bottom);
        EXPECT_GT(child->screenRect.top, window_->Pane()->screenRect.bottom);
    }
    EXPECT_EQ(buttons, 5);
    BITMAP* page = Page();
    // Fatal checks, because the lines after them read through the pointer and the comparison
    // expects this page size.
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->w, 640);
    ASSERT_EQ(page->h, 480);

    ExpectMatchesReferencePicture(page, "evaluation-all-losses");
}

}  // namespace
