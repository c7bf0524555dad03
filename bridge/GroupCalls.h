// GroupCalls.h: installing the group bridge into the layers below it: the
// missions' group join (JoinUnits without station information), the unit
// model's detachment from a group, the stations' intercept solver and the
// contacts of a side record that a group's threat axes weigh.
#pragma once

#include <cstdint>
#include <vector>

struct ThreatContact;

// The contacts of the side record of that key as the threat axes weigh them:
// position, target-class bits, the first threat value, the side when known
// and whether an area of uncertainty is kept; false without the record.
bool CollectSideRecordContacts(uint16_t entryKey, std::vector<ThreatContact>& out);

// Installs the calls above, keeping every other call of their interfaces;
// Uninstall clears them again.
void InstallGroupCalls();
void UninstallGroupCalls();
