// NavigationBridge.cpp: a unit's travel medium, leg test and default
// threat-zone mask.
#include "bridge/NavigationBridge.h"

#include "core/gam2arena.h"
#include "simulation/ProcessUnitPathEvent.h"
#include "units/Unit.h"
#include "world/Nav2Game.h"
#include "world/Navigator.h"

namespace Nav2Game {

int16_t TravelMediumOf(uint16_t typeWord)
{
    // A leg test takes group 0x9000 under water; a path request gives it none.
    if ((typeWord & SimObject::SYMBOL_KIND_MASK) == 0x9000)
        return 4;
    return ProcessUnitPathEvent::PathValueOfType(typeWord);
}

}  // namespace Nav2Game

namespace Nav2Game_calls {

bool LegValidForUnit(uint16_t unitID, const LatLonPoint& from, const LatLonPoint& to)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr || gNavigator == nullptr)
        return false;
    return gNavigator->LegValid(from, to, Nav2Game::TravelMediumOf(unit->GetStateFlags()), unit->GetSideID(),
                                unit->defaultThreats);
}

}  // namespace Nav2Game_calls

namespace Nav2Game {

uint32_t GetDefaultThreats(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    return unit != nullptr ? GetDefaultThreats(unit->GetTypeLetter()) : 0;
}

}  // namespace Nav2Game
