// game2ui.cpp: the unit model's questions about the player's view, through
// UnitsCalls.
#include "units/game2ui.h"

#include "units/UnitsCalls.h"

namespace game2ui {

uint16_t GetCurrentSideID()
{
    return UnitsCallsSeam().Get().getCurrentSideID != nullptr ? UnitsCallsSeam().Get().getCurrentSideID() : 0;
}

uint16_t GetGameOptions()
{
    return UnitsCallsSeam().Get().getGameOptions != nullptr ? UnitsCallsSeam().Get().getGameOptions() : 0;
}

}  // namespace game2ui
