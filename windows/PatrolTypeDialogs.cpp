// PatrolTypeDialogs.cpp: the patrol-type dialogs.
#include "windows/PatrolTypeDialogs.h"

void ShipPatrolType(uint16_t, uint16_t) {}
void PlanePatrolType(uint16_t, uint16_t) {}
void HeloPatrolType(uint16_t, uint16_t) {}
void ACPatrolType(uint16_t, uint16_t) {}
