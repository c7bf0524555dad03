// SensorDialog.h: the sensor dialog, which sets for each of four sensor
// categories (radars, sonars, jammers, the communications link) whether a
// unit emits (passive, intermittent with its periods, active): for the
// selected unit, at once or from its current waypoint on (mode 1), for its
// station in its group (mode 2) or for an aircraft patrol being set up in a
// formation window (mode 3), or for every unit of the selection. An
// item-table window (window id 15) over a CommandMessage; its OK routine
// orders the settings through the bridge, its clean-up routine frees the
// copies the command carries. The tool buttons open it directly.
#pragma once

#include <cstdint>

class CommandMessage;

// The command code and item table of the dialog, and its title's text.
constexpr uint16_t SENSOR_DIALOG_CODE = 15;
constexpr int32_t SENSOR_DIALOG_TITLE_TEXT = 0x7B006E;
// The first parameter of a command over the selection list (the list form).
constexpr uintptr_t SENSOR_DIALOG_LIST_FORM = ~uintptr_t{0};

// The four rows, their policies and the modes of the dialog.
constexpr int SENSOR_ROWS = 4;
constexpr int SENSOR_ROW_COMMUNICATIONS = 3;
constexpr uint8_t SENSOR_PASSIVE = 0;
constexpr uint8_t SENSOR_INTERMITTENT = 1;
constexpr uint8_t SENSOR_ACTIVE = 2;
constexpr int32_t SENSOR_MODE_UNIT = 1;
constexpr int32_t SENSOR_MODE_STATION = 2;
constexpr int32_t SENSOR_MODE_PATROL = 3;

namespace Sensor1 {

// Opens the dialog, modal, centred, titled by SENSOR_DIALOG_TITLE_TEXT. With
// a selected unit (gCurrentObjectID) it works on that unit and on a copy of
// its current waypoint's path (when a waypoint is chosen); otherwise on a
// copy of the selection list, showing for each row the highest policy of its
// visible units, and nothing opens when none of them is visible. The periods
// shown are those of the unit's first pending order of the row (in whole
// minutes), else active 1, passive 5 and shares 0. The mode, windowType and
// value ride at the end of the command: mode 3 hands windowType and value to
// ContinuePatrolSetup once the dialog closes, whichever way.
void OpenSensorDialog(int32_t mode, uint16_t windowType, int8_t value);

// The OK routine, handed the returned command (which it deletes). A null
// command is a fatal error. Mode 3 first empties the patrol event
// collection. Each row is ordered for every visible unit of the list (list
// form), or for the unit when it is visible: without a waypoint its sensors
// first go back to the player for the rows 0 to 2; with one each of those
// rows also leaves at that waypoint a mission-sensors event (0x56) of the
// unit. Rows not intermittent carry periods and shares of 0. The copies are
// freed here, once, and mode 3 then continues the patrol set-up.
void SensDial1Creator(CommandMessage* command);

}  // namespace Sensor1

// The command's clean-up routine, run when the command is deleted without
// an answer (Cancel, the window closed, no desktop): frees the list or path
// copy and, in mode 3, still continues the patrol set-up (the collection as
// it stands), unless the game windows are closing, which drops the
// collection. A null command is a fatal error.
void SensorDialog1CleanUp(CommandMessage* command);
