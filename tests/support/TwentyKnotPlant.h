// TwentyKnotPlant.h: a propulsion plant that makes 20 knots at every setting
// and altitude band, for the mission tests whose units plan their legs and
// approaches at one known speed.
#pragma once

#include "units/PropulsionPlant.h"

// A new plant under key 1, owned by the caller (a unit's plant list).
inline PropulsionPlant* MakeTwentyKnotPlant()
{
    auto* plant = new PropulsionPlant();
    plant->SetKey(1);
    for (int row = 0; row < PropulsionPlant::SETTINGS; ++row)
        for (int band = 0; band < PropulsionPlant::BANDS; ++band)
            plant->speedTable[row][band] = {100, -3, 20};
    return plant;
}
