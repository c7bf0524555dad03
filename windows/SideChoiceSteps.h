// SideChoiceSteps.h: SideChoiceSteps, what the side set-up window's accept
// does to the game once a side is chosen, one call a step. The class's own
// steps are the real ones; each side set-up window holds one
// (SideSetupWindow::steps, the real steps when it opens), and a test gives
// the window it opens a subclass that records which steps are taken, and in
// which order. The steps go down to the bridge and the model: nothing here
// is a call to a layer above.
#pragma once

#include <cstdint>

// The steps in the order the accept takes them (SideSetupWindow::ApplyChoice).
class SideChoiceSteps {
public:
    virtual ~SideChoiceSteps() = default;

    // The map selection emptied (the player side changed): the selected
    // object, the further selected objects and the path copy.
    virtual void ClearSelection();
    // The Arena's side becomes the side manager's player side.
    virtual void SetPlayerSide(uint16_t sideID);
    // The side is given to the player: its scripted orders go (its
    // missions and loose reference points, Side::SetClearOrders).
    virtual void ClearOrders(uint16_t sideID);
    // The contact picture shown becomes the side's own.
    virtual void PlayerSideChanged(uint16_t sideID);
    virtual void SetShowAll(bool showAll);
    virtual void SetScenarioEditFlag(uint8_t editing);
    // The side's units registered with it, the game windows refreshed.
    virtual void RegisterPlayerUnits();
    // The side's order of battle becomes the order-of-battle text (the
    // notes a saved game carries), replacing what an earlier game left.
    virtual void WriteOrderOfBattle(uint16_t sideID);
    // ui2game::RefreshGameWindows.
    virtual void RefreshGameWindows(uint8_t flag);
};
