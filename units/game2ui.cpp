// game2ui.cpp: the unit model's questions about the player's view: the
// player's side is the world's (Game2UI2.h), the game options come through
// UnitsCalls.
#include "units/game2ui.h"

#include "units/UnitsCalls.h"
#include "world/Game2UI2.h"

namespace game2ui {

uint16_t GetCurrentSideID()
{
    return Game2UI2::GetCurrentSideID();
}

uint16_t GetGameOptions()
{
    return UnitsCallsSeam().Get().getGameOptions != nullptr ? UnitsCallsSeam().Get().getGameOptions() : 0;
}

}  // namespace game2ui
