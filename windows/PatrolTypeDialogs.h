// PatrolTypeDialogs.h: the four patrol-type dialogs that ask what a group
// member is to do on the station whose sector was drawn in a formation
// window: ships, planes, helicopters, and aircraft patrols.
#pragma once

#include <cstdint>

// Each opens its dialog, modal, for unitID and the formation window of
// window type formationWindowType (30000 to 65000).
void ShipPatrolType(uint16_t formationWindowType, uint16_t unitID);
void PlanePatrolType(uint16_t formationWindowType, uint16_t unitID);
void HeloPatrolType(uint16_t formationWindowType, uint16_t unitID);
void ACPatrolType(uint16_t formationWindowType, uint16_t unitID);
