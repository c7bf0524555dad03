// NavigationBridge.cpp: a unit's travel medium, leg test and default
// threat-zone mask.
#include "bridge/NavigationBridge.h"

#include "core/gam2arena.h"
#include "units/Unit.h"
#include "world/Nav2Game.h"
#include "world/Navigator.h"

namespace Nav2Game {

int16_t TravelMediumOf(uint16_t typeWord)
{
    switch (typeWord & SimObject::SYMBOL_KIND_MASK) {
    case 0x0200:
    case 0x1000:
    case 0x2000:
        return 2;
    case 0x0400:
    case 0x5000:
    case 0x6000:
    case 0x7000:
        return 1;
    case 0x0600:
    case 0x3000:
    case 0x4000:
    case 0x9000:
        return 4;
    default:
        return 0;
    }
}

bool LegValidOnMap(uint16_t unitID, const LatLonPoint& from, const LatLonPoint& to)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr || gNavigator == nullptr)
        return false;
    return gNavigator->LegValid(from, to, TravelMediumOf(unit->GetStateFlags()), unit->GetSideID(),
                                unit->defaultThreats);
}

uint32_t GetDefaultThreats(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    return unit != nullptr ? GetDefaultThreats(unit->GetTypeLetter()) : 0;
}

}  // namespace Nav2Game
