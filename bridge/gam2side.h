// gam2side.h: the side relations and mission forwarders of the bridge. The
// unit model, the contact records and the events hold only a unit id; each
// call finds the unit (gam2arena::FindUnit), its own side by the side id the
// unit carries (gam2arena::GetSide), and hands the command to that Side,
// which forwards it to its ops staff and the mission concerned. A missing
// unit or side makes a call do nothing and answer 0, false or null.
//
// A few of these calls are reached through the seams of the layers below
// (engagement/gam2side.h), which keeps the gam2side names
// at their call sites; InstallSideCalls (BridgeFills.h) puts the answers here
// (and the current side's mission sensor setting of UI2SIDE.h) behind them.
// The unit model's mission calls (units/gam2side.h) are answered by the
// missions themselves (missions/SideCalls.h). The calls declared below have
// no seam: the windows call them directly.
// AreHostile and AreFriendly are the side manager's own
// (InstallSideManagerCalls), IsKnownToCurrentSide engagement/SensorSettings.h's
// and the two intercept orders simulation/AirOrders.h's.
#pragma once

#include <cstdint>

namespace gam2side {

// False for id 0 and for an unknown unit; true when the Arena has no current
// contact record; otherwise false only for a unit of the current record (its
// sideEntryID is the record's key) that belongs to the player's side and is
// held by the standing mission 1 or 2; true in every other case.
bool IsOutsidePlayerStandingMission(uint16_t unitID);

// The unit goes back to its side's standing missions (the map and zoom
// windows' order).
void ReturnToStandingMission(uint16_t unitID);

// The aircraft reference of holder unitID and record recordID in mission
// missionID of the unit's side is brought up to date from the record (the
// side receives unit, record and mission in that order).
void MissionPlaneCall6(uint16_t missionID, uint16_t unitID, uint16_t recordID);

}  // namespace gam2side

// The answers behind the seams (InstallSideCalls, BridgeFills.h). The unit
// model's and the contact records' mission calls are the missions' own
// (missions/SideCalls.h).
namespace gam2side_calls {
// A weapon newly held by the contact record recordKey: when the record holds
// no contact on the weapon's launcher and the launcher is a submarine, the
// record gets a contact on the launcher, placed in a circle round it of the
// weapon's reach (its record's range field / 20 nautical miles, 10 without a
// record).
void OnNewContact(uint16_t recordKey, uint16_t weaponID);

}  // namespace gam2side_calls
