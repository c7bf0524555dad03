// UnitsCalls.cpp: the one installed record of the unit model's upward calls.
#include "units/UnitsCalls.h"

Seam<UnitsCalls>& UnitsCallsSeam()
{
    static Seam<UnitsCalls> seam;
    return seam;
}
