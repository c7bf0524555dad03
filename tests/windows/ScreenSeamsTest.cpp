// ScreenSeamsTest.cpp: what a start with a screen installs beside Allegro's
// own calls: every call of the lists below has an answer afterwards, and the
// calls in force before are put back by the test.
#include <gtest/gtest.h>

#include "bridge/WindowCalls.h"
#include "core/CoreCalls.h"
#include "simulation/Arena.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StartupCalls.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "windows/ARMTargetWindow.h"
#include "windows/SideSetupWindow.h"
#include "windows/SymbolSet.h"
#include "windows/WeaponAllocationWindow.h"
#include "windows/WindowsCalls.h"
#include "windows/WindowsFills.h"

namespace {

TEST(ScreenSeams, TheWindowsAnswerTheGameAndStartUp)
{
    const SimulationCalls simulation = SimulationCallsSeam().Get();
    const WindowCalls windows = WindowCallsSeam().Get();
    const UI_COLOUR_ENTRY* const background = UI_FG_DISPLAY::programBackground;
    // The scenario hooks and the report handlers come back at the end.
    const Seam<CoreCalls>::Override core(CoreCallsSeam(), CoreCallsSeam().Get());
    SimulationCalls withoutDialog = simulation;
    withoutDialog.openCompressionDialog = nullptr;
    SimulationCallsSeam().Set(withoutDialog);
    // The windows' own calls come back at the end too.
    const Seam<WindowsCalls>::Override own(WindowsCallsSeam(), WindowsCallsSeam().Get());

    InstallWindowSeams();
    const SimulationCalls& s = SimulationCallsSeam().Get();
    EXPECT_NE(s.loadPaletteFile, nullptr);
    EXPECT_NE(s.savePaletteFile, nullptr);
    EXPECT_NE(s.buildSoundManager, nullptr);
    EXPECT_NE(s.playIntroSample, nullptr);
    EXPECT_NE(s.stopIntroSample, nullptr);
    EXPECT_NE(s.playTitleAnimation, nullptr);
    const WindowCalls& w = WindowCallsSeam().Get();
    ASSERT_NE(w.findWindowByType, nullptr);
    EXPECT_EQ(w.findWindowByType(2), nullptr);   // no desktop: no window
    // The animation window of the cues; without an Interface animations are off.
    EXPECT_NE(w.makeAnimationWindow, nullptr);
    EXPECT_NE(w.canPlayCue, nullptr);
    EXPECT_NE(w.cueSound, nullptr);
    ASSERT_NE(w.animationsOn, nullptr);
    EXPECT_FALSE(w.animationsOn());
    // The attack order's dialogs: the ARM target and weapon allocation windows.
    EXPECT_EQ(w.openARMTargetSelection, &ARMTargetWindow::Open);
    EXPECT_EQ(SimulationCallsSeam().Get().allocateWeapons, &ui2game_calls::AllocateWeapons);
    EXPECT_NE(SimulationCallsSeam().Get().isWindowKindOpen, nullptr);
    EXPECT_FALSE(SimulationCallsSeam().Get().isWindowKindOpen(2));   // no desktop: nothing open
    const CoreCalls& installed = CoreCallsSeam().Get();
    EXPECT_NE(installed.fatal, nullptr);
    EXPECT_NE(installed.error, nullptr);
    EXPECT_NE(installed.post, nullptr);

    // The scenario file switches and saves the map symbol sets' own set.
    EXPECT_EQ(installed.loadSymbolSet, &LoadSymbolSet);
    EXPECT_EQ(installed.symbolSet, &StoredSymbolSet);

    // The time-compression dialog has its window.
    EXPECT_NE(SimulationCallsSeam().Get().openCompressionDialog, nullptr);

    SimulationCallsSeam().Set(simulation);
    WindowCallsSeam().Set(windows);
    UI_FG_DISPLAY::programBackground = background;
}

}  // namespace
