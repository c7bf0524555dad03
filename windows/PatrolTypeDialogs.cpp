// PatrolTypeDialogs.cpp: the four patrol-type dialogs, their commands and
// their OK routines.
#include "windows/PatrolTypeDialogs.h"

#include <string>

#include "bridge/gam2grp.h"
#include "core/CommandMessage.h"
#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "windows/ItemTableWindow.h"
#include "windows/PatrolSetup.h"
#include "windows/SensorDialog.h"
#include "windows/ToolBarWindow.h"

namespace patrol_type_dialogs {

// The title of all four dialogs.
constexpr int32_t PATROL_TYPE_TITLE_TEXT = 0x7B006D;
// The kind of station move a patrol-type choice makes.
constexpr uint8_t STATION_MOVE_KIND = 1;

// One dialog: its command code (and item table), its choices' patrol types
// in table order, the choice shown for a current patrol type, and the type
// the OK routine starts from.
struct PatrolDialog {
    uint16_t code;
    const char* name;          // for the fatal text
    uint8_t choices[5];
    int choiceCount;
    uint8_t okDefault;
    int (*shownChoice)(uint8_t current);
};

constexpr uint8_t SPRINT_DRIFT = 2;
constexpr uint8_t STATION_KEEP = 3;
constexpr uint8_t CAP = 4;
constexpr uint8_t RANDOM = 5;
constexpr uint8_t DIPPING_SONAR = 6;
constexpr uint8_t AEW = 7;
constexpr uint8_t SONOBUOY = 8;
constexpr uint8_t SUCAP = 11;

int ShipChoice(uint8_t current)
{
    return current == SPRINT_DRIFT ? 0 : current == RANDOM ? 2 : 1;
}

int AircraftChoice(uint8_t current)
{
    switch (current) {
    case AEW: return 1;
    case DIPPING_SONAR: return 2;
    case SONOBUOY: return 3;
    case SUCAP: return 4;
    default: return 0;
    }
}

int PlaneChoice(uint8_t current)
{
    return current == AEW ? 1 : current == SUCAP ? 2 : 0;
}

int HeloChoice(uint8_t current)
{
    switch (current) {
    case AEW: return 0;
    case SONOBUOY: return 2;
    case SUCAP: return 3;
    default: return 1;
    }
}

constexpr PatrolDialog SHIP_DIALOG = {30, "ShipPatrolType", {SPRINT_DRIFT, STATION_KEEP, RANDOM}, 3,
                                      STATION_KEEP, &ShipChoice};
constexpr PatrolDialog AIRCRAFT_DIALOG = {31, "ACPatrolType", {CAP, AEW, DIPPING_SONAR, SONOBUOY, SUCAP}, 5,
                                          CAP, &AircraftChoice};
constexpr PatrolDialog PLANE_DIALOG = {32, "PlanePatrolType", {CAP, AEW, SUCAP}, 3, CAP, &PlaneChoice};
constexpr PatrolDialog HELO_DIALOG = {33, "HeloPatrolType", {AEW, DIPPING_SONAR, SONOBUOY, SUCAP}, 4,
                                      DIPPING_SONAR, &HeloChoice};

const PatrolDialog* DialogOfCode(uint16_t code)
{
    for (const PatrolDialog* dialog : {&SHIP_DIALOG, &AIRCRAFT_DIALOG, &PLANE_DIALOG, &HELO_DIALOG})
        if (dialog->code == code)
            return dialog;
    return nullptr;
}

// The patrol type chosen: the dialog's default, or the last choice that is on.
uint8_t ChosenType(const PatrolDialog& dialog, CommandMessage& command)
{
    uint8_t chosen = dialog.okDefault;
    command.FirstArgument();
    for (int i = 0; i < dialog.choiceCount; ++i)
        if (command.GetNextChar() > 0)
            chosen = dialog.choices[i];
    return chosen;
}

// The OK routine of the ship, plane and helicopter dialogs: the unit the
// dialog was opened for takes the formation window's station axis and
// sector, then the chosen patrol type. Nothing when the window has gone.
void ApplyStationPatrolType(CommandMessage* command)
{
    if (command == nullptr)
        return;
    const CommandHeader& head = *command->GetHeader();
    const PatrolDialog* const dialog = DialogOfCode(head.code);
    const ToolBarWindow* const window = FindFormationWindow(static_cast<uint16_t>(head.param1));
    if (dialog != nullptr && window != nullptr) {
        const uint8_t chosen = ChosenType(*dialog, *command);
        const auto unitID = static_cast<uint16_t>(head.param2);
        gam2grp::SetStationAxis(unitID, window->mCurrentAxis);
        gam2grp::MoveStation(unitID, window->mDragStart, window->mDragCurrent, STATION_MOVE_KIND);
        gam2grp::SetPatrolType(unitID, chosen);
    }
    delete command;
}

// The OK routine of the aircraft patrol dialog: the sensor dialog follows,
// in its patrol mode, with the window's type and the chosen patrol type.
void ApplyAircraftPatrolType(CommandMessage* command)
{
    if (command == nullptr)
        return;
    const auto windowType = static_cast<uint16_t>(command->GetHeader()->param1);
    const uint8_t chosen = ChosenType(AIRCRAFT_DIALOG, *command);
    delete command;
    if (FindFormationWindow(windowType) != nullptr)
        Sensor1::OpenSensorDialog(SENSOR_MODE_PATROL, windowType, static_cast<int8_t>(chosen));
}

// Opens the dialog for the unit and the formation window of that type; a
// window that is not open is a fatal error.
void OpenPatrolDialog(const PatrolDialog& dialog, CommandRoutine onResult, uint16_t formationWindowType,
                      uint16_t unitID)
{
    if (FindFormationWindow(formationWindowType) == nullptr) {
        const std::string text = std::string("patrltyp.cpp::") + dialog.name + ": no window";
        FatalError(text.c_str());
        return;
    }
    // The unit rides in the second parameter, so that OK applies to the
    // unit the sector was drawn for.
    auto* command = new CommandMessage(dialog.code, formationWindowType, unitID, 0, onResult, nullptr);
    const int shown = dialog.shownChoice(gam2grp::GetPatrolType(unitID));
    for (int i = 0; i < dialog.choiceCount; ++i)
        command->AddToggle(i == shown ? 1 : 0, 0);
    const std::string title = ResourceString(PATROL_TYPE_TITLE_TEXT);
    OpenItemTableWindow(title.c_str(), dialog.code, command, 1);
}

}  // namespace patrol_type_dialogs

void ShipPatrolType(uint16_t formationWindowType, uint16_t unitID)
{
    patrol_type_dialogs::OpenPatrolDialog(patrol_type_dialogs::SHIP_DIALOG, &patrol_type_dialogs::ApplyStationPatrolType, formationWindowType, unitID);
}

void PlanePatrolType(uint16_t formationWindowType, uint16_t unitID)
{
    patrol_type_dialogs::OpenPatrolDialog(patrol_type_dialogs::PLANE_DIALOG, &patrol_type_dialogs::ApplyStationPatrolType, formationWindowType, unitID);
}

void HeloPatrolType(uint16_t formationWindowType, uint16_t unitID)
{
    patrol_type_dialogs::OpenPatrolDialog(patrol_type_dialogs::HELO_DIALOG, &patrol_type_dialogs::ApplyStationPatrolType, formationWindowType, unitID);
}

void ACPatrolType(uint16_t formationWindowType, uint16_t unitID)
{
    patrol_type_dialogs::OpenPatrolDialog(patrol_type_dialogs::AIRCRAFT_DIALOG, &patrol_type_dialogs::ApplyAircraftPatrolType, formationWindowType, unitID);
}
