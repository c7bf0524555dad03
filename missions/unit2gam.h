// unit2gam.h: the victory entry points over the side manager's sides
// (unit2gam), which the windows and the unit model's victory members reach,
// and the missions' resets of a holder's aircraft launches, wrappers of
// MissionsCalls members (MissionsCalls.h) that the bridge fills. What the
// victory bookkeeping shows the player is ui2game.h's, a side's name
// gam2arena.h's. Until the owners install the calls there is no side manager
// and nothing is shown or reset. InstallVictoryBridge (MissionsFills.h)
// hands the entry points to the unit and weapon code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "missions/MissionsCalls.h"

class VictoryManager;

namespace unit2gam_calls {
// The victory entry points of the unit model's and the weapon code's call
// tables (InstallVictoryBridge, MissionsFills.h): the unit model's and the
// weapon code's forms of the kind-loss report, and the weapon code's
// violation and unit-pair records, which go to the manager of the weapon's
// side.
void RecordPlaneLoss(uint16_t sideID, uint16_t planeAnnexID, uint8_t code, uint16_t count);
void RecordWeaponsSpent(uint8_t side, uint16_t weaponID, char letter, uint16_t count);
void RecordWeaponViolation(uint16_t side, bool hostile, uint16_t otherSide, uint16_t violatedID,
                           uint16_t violatingID);
void RecordWeaponUnitEvent(uint16_t side, uint16_t otherSide, uint16_t unitID, uint16_t otherUnitID);
}  // namespace unit2gam_calls

namespace unit2gam {
// Side sideID's victory manager. No side manager, or no such side, is a
// fatal error ("unit2gam::GetVictoryManager : sideMan is NULL", "... side
// is NULL"); null then, and for a side without a manager.
VictoryManager* GetVictoryManager(uint16_t sideID);

// Every side's VictoryManager::Evaluate with the unit (unitID 0: the
// periodic check), then the all-units-lost check. A side without a manager
// is reported in an error box and skipped; without a side manager an error
// box is all. A unit id that finds no unit does nothing. (The unit model
// calls this through its own unit2gam::CheckVictoryConditions.)
void CheckVictoryConditionsOfSides(uint16_t unitID);

// Every side's VictoryManager::RecordKindLoss: count platforms of the kind
// (platformID, typeLetter) lost or expended by side loserSide. Nothing for
// a count of 0; missing managers as above.
void RecordKindLossOfSides(uint16_t loserSide, uint16_t platformID, uint16_t typeLetter, uint16_t count);

// The all-units-lost check: at most once per program run, and only while the
// Arena has no current side record, when no unit of the unit list belongs to
// the player's side, asks the player whether to go on (answer
// VictoryManager::OnVictoryAnswer, key 0).
void CheckAllUnitsLost();
// Lets the question be asked again (a test's fresh run).
void ResetAllUnitsLostQuestion();

// The short status (ShowVictoryStatus) or the full report (ShowEvaluation)
// of side sideID (0: the player's side) for the evaluation window's pane.
// Without a manager the status shows nothing and the report says so.
void ShowVictoryStatus(uint16_t sideID);
void ShowEvaluation(uint16_t sideID, uint8_t showOutcome);
// Their texts, for the windows, which show them themselves: the status
// (false, and nothing written, without a manager) and the report.
bool VictoryStatusText(uint16_t sideID, std::string& out);
std::string EvaluationText(uint16_t sideID, uint8_t showOutcome);

// Removes the holder's queued events for the aircraft record.
void RemoveMissionEvents(uint16_t holderID, uint16_t recordID);
// The unit's orders and aircraft launches are reset; nothing without the call.
void CancelAircraftLaunches(uint16_t unitID);
}  // namespace unit2gam
