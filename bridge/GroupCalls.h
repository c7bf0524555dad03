// GroupCalls.h: the group bridge's answers to the layers below it: the
// missions' group join (JoinUnits without station information) and the
// contacts of a side record that a group's threat axes weigh. InstallGroupCalls
// (BridgeFills.h) puts them, the unit model's detachment from a group and the
// stations' intercept solver behind the seams.
#pragma once

#include <cstdint>
#include <vector>

struct ThreatContact;

// The contacts of the side record of that key as the threat axes weigh them:
// position, target-class bits, the first threat value, the side when known
// and whether an area of uncertainty is kept; false without the record.
bool CollectSideRecordContacts(uint16_t entryKey, std::vector<ThreatContact>& out);

// The missions' join (MissionsCalls.joinGroup, missions/gam2grp.h).
namespace gam2grp_calls {
// The missions join with the value 0 only: no station information.
void JoinGroup(uint16_t firstUnitID, uint16_t secondUnitID, uint16_t value);
}  // namespace gam2grp_calls
