// UnitsCalls.cpp: the installed calls of the unit model.
#include "units/UnitsCalls.h"

Seam<UnitsCalls>& UnitsCallsSeam()
{
    static Seam<UnitsCalls> seam;
    return seam;
}
