// PatrolTypeDialogs.h: the four patrol-type dialogs that ask what a group
// member is to do on the station whose sector was drawn in a formation
// window: ships, planes, helicopters, and aircraft patrols.
#pragma once

#include <cstdint>

// Each opens its dialog, modal, for unitID and the formation window of
// window type formationWindowType (30000 to 65000), showing the choice of
// the unit's current patrol type; a formation window that is not open is a
// fatal error. OK gives unitID the window's station axis and drawn sector
// and the chosen patrol type; ACPatrolType's OK instead opens the sensor
// dialog in its patrol mode, which ends in the sector launch. OK does
// nothing once the formation window has closed; Cancel changes nothing.
void ShipPatrolType(uint16_t formationWindowType, uint16_t unitID);
void PlanePatrolType(uint16_t formationWindowType, uint16_t unitID);
void HeloPatrolType(uint16_t formationWindowType, uint16_t unitID);
void ACPatrolType(uint16_t formationWindowType, uint16_t unitID);
