// SideChoiceSteps.h: SideChoiceSteps, what the side set-up window's accept
// does to the game once a side is chosen, one call a step, and
// RealSideChoiceSteps, the steps that do it. Each side set-up window holds
// its own (SideSetupWindow::steps, the real ones when it opens); a test
// replaces them on the window it opens to see which steps are taken, and in
// which order.
#pragma once

#include <cstdint>

// The steps in the order the accept takes them (SideSetupWindow::ApplyChoice).
// A null member is skipped.
struct SideChoiceSteps {
    // The map selection emptied (the player side changed): the selected
    // object, the further selected objects and the path copy.
    void (*clearSelection)() = nullptr;
    // The Arena's side becomes the side manager's player side.
    void (*setPlayerSide)(uint16_t sideID) = nullptr;
    // The side is given to the player: its scripted orders go (its
    // missions and loose reference points, Side::SetClearOrders).
    void (*clearOrders)(uint16_t sideID) = nullptr;
    // The contact picture shown becomes the side's own.
    void (*playerSideChanged)(uint16_t sideID) = nullptr;
    void (*setShowAll)(bool showAll) = nullptr;
    void (*setScenarioEditFlag)(uint8_t editing) = nullptr;
    // The side's units registered with it, the game windows refreshed.
    void (*registerPlayerUnits)() = nullptr;
    // The side's order of battle becomes the order-of-battle text (the
    // notes a saved game carries), replacing what an earlier game left.
    void (*writeOrderOfBattle)(uint16_t sideID) = nullptr;
    // ui2game::RefreshGameWindows.
    void (*refreshGameWindows)(uint8_t flag) = nullptr;
};

// The steps that change the game: every member set.
SideChoiceSteps RealSideChoiceSteps();

