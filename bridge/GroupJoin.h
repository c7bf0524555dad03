// GroupJoin.h: the group join the missions ask for (gam2grp::JoinGroup,
// missions/MissionCalls.h): a unit put into the group of another, or a
// group's members handed over one by one. InstallGroupJoin makes it the
// missions' call.
#pragma once

#include <cstdint>

// Puts the second unit into the first unit's group: the first unit itself
// when it is a group, else the group it belongs to; the second unit leaves
// its old group first. A group as second unit hands each of its members
// over in turn. Nothing without a current side record, when that record
// holds a contact on either unit, when either is missing or a weapon, or
// when the first unit belongs to something other than a group. A first
// unit in no group forms a new group "Grp." with the second at its place
// (an air base round a facility, an air group of two aircraft, else a
// group), through a new-unit event handled at once. `value` is kept for
// the callers; the members join with the group's own station choice.
void JoinUnitsInGroup(uint16_t firstUnitID, uint16_t secondUnitID, uint16_t value);

// Makes JoinUnitsInGroup the missions' group join, keeping the other
// mission calls.
void InstallGroupJoin();
