// UnitClasses.cpp: registering every unit class with the unit factory.
#include "units/UnitClasses.h"

#include "units/AirBase.h"
#include "units/AirGroup.h"
#include "units/Facility.h"
#include "units/Group.h"
#include "units/Plane.h"
#include "units/Ship.h"
#include "units/SonobuoyLine.h"
#include "units/Submarine.h"
#include "units/Weapon.h"

// Calls the registration function of each of the nine unit classes in turn, keeping no state of
// its own; a new unit class needs its call added here.
void RegisterUnitClasses()
{
    RegisterAirGroupClass();
    RegisterAirBaseClass();
    RegisterFacilityClass();
    RegisterGroupClass();
    RegisterSonobuoyLineClass();
    RegisterPlaneClass();
    RegisterShipClass();
    RegisterSubmarineClass();
    RegisterWeaponClass();
}
