// ContactUpkeep.cpp: the 15-second contact upkeep.
#include "simulation/ContactUpkeep.h"

void UpdateEntryContacts(SideContactsList&)
{
}
