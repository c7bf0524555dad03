// unit2gam.h: the unit functions of the victory bridge (a unit's altitude
// band, the game clock record, a side's reference point) and the installing
// of the bridge's answers behind the model's victory, side and mission
// aircraft seams: the evaluation pane's text, the cancelling of a unit's
// pending aircraft launches and the removal of one record's launch events.
#pragma once

#include <cstdint>

class ReferencePoint;
struct GameClockRecord;

namespace unit2gam {

// Altitude bands, one bit each so that a caller can test a band against a
// mask of bands. Bounds in the units of Unit::GetAltitude (tens of metres).
namespace AltitudeBand {
constexpr uint8_t DEEP = 1;      // below -30
constexpr uint8_t LOW = 2;       // -30 up to 150
constexpr uint8_t MEDIUM = 4;    // 151 up to 235
constexpr uint8_t HIGH = 8;      // 236 up to 284
constexpr uint8_t VERY_HIGH = 16;   // 285 and above
}  // namespace AltitudeBand

// The band of an altitude value.
uint8_t AltitudeBandOf(int16_t altitude);
// The band of the unit's altitude; 0 without an Arena or such a unit.
uint8_t GetAltitudeBand(uint16_t unitID);

// The date and time the game clock has reached from the scenario start, with
// compression 0; all zero without an Arena.
GameClockRecord& GetGameClockRecord(GameClockRecord& record);

// The reference point recordID of side sideID (0: the player's side); null
// when there is no such side or point.
ReferencePoint* FindSideRecord(uint16_t recordID, uint16_t sideID);

}  // namespace unit2gam

// The answers behind MissionsCalls.showEvaluationText, cancelAircraftLaunches
// and removeMissionEvents (InstallVictoryBridgeCalls, BridgeFills.h).
namespace unit2gam_calls {

// The evaluation window's text pane, through the windows (nothing without a
// desktop or a text).
void ShowEvaluationText(const char* text);

// unit2gam::CancelAircraftLaunches: a group's members each, else the unit's
// own aircraft records: their pending launches are taken back and the
// aircraft about to enter play return to their records.
void CancelAircraftLaunches(uint16_t unitID);

// unit2gam::RemoveMissionEvents: a record its launch had taken is free for a
// launch again (a free record keeps its station), and its queued launches go.
void RemoveMissionEvents(uint16_t holderID, uint16_t recordID);

}  // namespace unit2gam_calls
