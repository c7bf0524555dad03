// unit2gam.cpp: the unit model's calls to the victory conditions, through
// UnitsCalls.
#include "units/unit2gam.h"

#include "units/UnitsCalls.h"

namespace unit2gam {

void CheckVictoryConditions(uint16_t unitID)
{
    if (UnitsCallsSeam().Get().checkVictoryConditions != nullptr)
        UnitsCallsSeam().Get().checkVictoryConditions(unitID);
}

void CheckVictoryConditions2(uint16_t sideID, uint16_t planeAnnexID, uint8_t code, uint16_t count)
{
    if (UnitsCallsSeam().Get().checkVictoryConditions2 != nullptr)
        UnitsCallsSeam().Get().checkVictoryConditions2(sideID, planeAnnexID, code, count);
}

}  // namespace unit2gam
