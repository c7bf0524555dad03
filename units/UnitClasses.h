// UnitClasses.h: registering every unit class of the program with the unit
// factory, so that unit records of all nine type letters load.
#pragma once

// Registers the makers of 'A' air group, 'B' air base, 'F' facility, 'G'
// group, 'L' sonobuoy line, 'P' plane, 'S' ship, 'U' submarine and 'W'
// weapon.
void RegisterUnitClasses();
