// CreateMissionWindow.h: the Create Mission window (item-table window 29):
// its proposed name (MissionNames.h), the mission type, the delay, the
// emission settings and the "1/3 Rule"; confirming it creates the mission
// for the player's side and, with "Edit now", hands the new mission to the
// mission editor through a hook that editor fills.
#pragma once

#include <cstdint>
#include <string>

#include "missions/MissionNameRecord.h"

class CommandMessage;
class ItemTableWindow;
class UI_WIDGET;

// The item table and command code of the window.
constexpr uint16_t CREATE_MISSION_WINDOW = 29;

// Mission type bits: one per radio item; the mission kind each stands for is
// MissionKindOfType's.
constexpr uint32_t MISSION_TYPE_PATROL_AAW = 0x01;
constexpr uint32_t MISSION_TYPE_PATROL_ASU = 0x02;
constexpr uint32_t MISSION_TYPE_PATROL_ASW = 0x04;
constexpr uint32_t MISSION_TYPE_TRANSIT = 0x08;
constexpr uint32_t MISSION_TYPE_RECON_GROUND = 0x10;
constexpr uint32_t MISSION_TYPE_SUPPORT = 0x20;
constexpr uint32_t MISSION_TYPE_RECON_SHIP = 0x40;
constexpr uint32_t MISSION_TYPE_AIR_INTERCEPT = 0x100;
constexpr uint32_t MISSION_TYPE_GROUND_STRIKE = 0x200;
constexpr uint32_t MISSION_TYPE_SHIP_STRIKE = 0x400;
constexpr uint32_t MISSION_TYPE_SUB_STRIKE = 0x800;
constexpr uint32_t MISSION_TYPE_FERRY = 0x1000;

// The new mission's settings flags (MissionNameRecord::flagBits).
constexpr uint32_t MISSION_RADAR_PASSIVE = 0x0002;
constexpr uint32_t MISSION_RADAR_ACTIVE = 0x0004;
constexpr uint32_t MISSION_RADAR_INTERMITTENT = 0x0008;
constexpr uint32_t MISSION_SONAR_PASSIVE = 0x0400;
constexpr uint32_t MISSION_SONAR_ACTIVE = 0x0800;
constexpr uint32_t MISSION_SONAR_INTERMITTENT = 0x1000;
constexpr uint32_t MISSION_ECM_PASSIVE = 0x2000;
constexpr uint32_t MISSION_ECM_ACTIVE = 0x4000;
constexpr uint32_t MISSION_ECM_INTERMITTENT = 0x8000;
constexpr uint32_t MISSION_ONE_THIRD_RULE = 0x10000;

// The largest delay fields: days, hours, minutes.
constexpr int16_t MISSION_DELAY_DAYS_MAX = 1000;
constexpr int16_t MISSION_DELAY_HOURS_MAX = 59;
constexpr int16_t MISSION_DELAY_MINUTES_MAX = 59;

// The user's last mission type (one bit, 0 at start): the window shows it
// when it opens and keeps the user's choice. "Edit now" opens off every
// time, so that the same clicks always make the same choice.
extern uint32_t gLastMissionType;

// The mission kind of a mission type: 1..7 for the area and transit
// missions, 9..13 for the strikes and the ferry; 0 for no bit, several bits
// or a bit outside the table.
uint16_t MissionKindOfType(uint32_t missionType);

// What the window's arguments say, read in their order.
struct CreateMissionChoice {
    std::string name;             // at most 40 characters
    uint32_t missionType = 0;     // the bit of the first item on; 0: none on
    uint8_t editNow = 0;
    MissionNameRecord settings;   // defaults, with flagBits and delay (game seconds) set
};
// Reads the command's arguments from the first; delay fields outside their
// ranges are taken at the nearest end.
CreateMissionChoice ReadCreateMissionChoice(CommandMessage* command);

// Opens the window, not modal, centred, for the asking window (null: none;
// carried in the header's first parameter): a proposed name, the last
// mission type, "Edit now", "1/3 Rule" on, no delay, every emission
// passive. Null when nothing opened (no desktop).
ItemTableWindow* OpenCreateMissionWindow(UI_WIDGET* asker);

// The window's result routine: keeps the mission type and "Edit now",
// creates the mission of the chosen kind for the player's side (area and
// transit missions over the map's pick list, which is then emptied; strikes
// and ferries at the selected object and the selection, which are then
// cleared), refreshes the game windows, deletes the command, and with "Edit
// now" opens the Edit Missions window on a new mission
// (OpenEditMissionsWindow) while the main map window is open and no mission
// editor is.
void ApplyCreateMission(CommandMessage* command);
