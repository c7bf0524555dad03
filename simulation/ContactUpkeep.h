// ContactUpkeep.h: the upkeep of every contact of every unit entry, run once
// in each step of the simulation that crosses a 15-second mark: ageing of
// the detection and track histories, the held state, identification and
// the refinement of the contact's position.
#pragma once

class SideContactsList;

// Treats every contact of every entry of the list, entries and contacts in
// key order.
void UpdateEntryContacts(SideContactsList& entries);
