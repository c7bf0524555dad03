// SensorDialog.cpp: the sensor dialog's command, its OK routine and its
// clean-up routine.
#include "windows/SensorDialog.h"

#include <algorithm>
#include <string>

#include "bridge/Game2UI1.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/UI2SIDE.h"
#include "bridge/UnitForwarders.h"
#include "core/CommandMessage.h"
#include "core/ErrorReport.h"
#include "core/IDList.h"
#include "core/IDNode.h"
#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "simulation/ScheduledEvents.h"
#include "units/PositionNode.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/PatrolSetup.h"
#include "windows/ToolCommandCalls.h"
#include "world/game2ui.h"

namespace sensor_dialog {

// The toggle columns in argument order, and the policy each stands for.
constexpr uint8_t COLUMN_POLICIES[] = {SENSOR_PASSIVE, SENSOR_ACTIVE, SENSOR_INTERMITTENT};

// Seconds per minute of the period fields; the fields' ranges.
constexpr int32_t SECONDS_PER_MINUTE = 60;

constexpr int32_t PERIOD_MINUTES_LOW = 1;
constexpr int32_t PERIOD_MINUTES_HIGH = 30;
constexpr int32_t SHARE_HIGH = 100;
// What the fields show without a pending order (minutes, percent).
constexpr int16_t DEFAULT_ACTIVE_MINUTES = 1;
constexpr int16_t DEFAULT_PASSIVE_MINUTES = 5;

// The dialog's values in the order of its arguments, and the opener's three.
struct SensorSettings {
    uint8_t policy[SENSOR_ROWS] = {};
    int16_t activeMinutes[SENSOR_ROWS] = {};
    int16_t activeShare[SENSOR_ROWS] = {};
    int16_t passiveMinutes[SENSOR_ROWS] = {};
    int16_t passiveShare[SENSOR_ROWS] = {};
    int32_t mode = 0;
    uint16_t windowType = 0;
    int8_t value = 0;
};

// Whether a command carries the selection list rather than one unit.
bool IsListForm(const CommandHeader& head)
{
    return head.param1 == SENSOR_DIALOG_LIST_FORM;
}

// The policy the unit has now for a row: its sensors of the row's type, or
// its communications link.
uint8_t UnitPolicy(int row, uint16_t unitID)
{
    if (row == SENSOR_ROW_COMMUNICATIONS)
        return Game2UI2::GetUnitStatusState(unitID);
    return Game2UI2::GetSensorState(static_cast<uint8_t>(row), unitID);
}

// The periods of the unit's first pending order of the row, in whole
// minutes; the defaults when it has none (or for unit 0).
void ReadPendingPeriods(uint16_t unitID, SensorSettings& settings)
{
    for (int row = 0; row < SENSOR_ROWS; ++row) {
        uint16_t activeSeconds = 0;
        uint16_t passiveSeconds = 0;
        uint8_t activeShare = 0;
        uint8_t passiveShare = 0;
        if (unitID != 0 && Game2UI1::GetPendingSettings(static_cast<uint8_t>(row), unitID, activeSeconds,
                                                         activeShare, passiveSeconds, passiveShare)) {
            settings.activeMinutes[row] = static_cast<int16_t>(activeSeconds / sensor_dialog::SECONDS_PER_MINUTE);
            settings.activeShare[row] = activeShare;
            settings.passiveMinutes[row] = static_cast<int16_t>(passiveSeconds / sensor_dialog::SECONDS_PER_MINUTE);
            settings.passiveShare[row] = passiveShare;
        } else {
            settings.activeMinutes[row] = DEFAULT_ACTIVE_MINUTES;
            settings.activeShare[row] = 0;
            settings.passiveMinutes[row] = DEFAULT_PASSIVE_MINUTES;
            settings.passiveShare[row] = 0;
        }
    }
}

// Adds the dialog's arguments: the toggles column by column, the four
// columns of numbers, then the opener's values.
void AddArguments(CommandMessage& command, const SensorSettings& settings)
{
    for (const uint8_t columnPolicy : COLUMN_POLICIES)
        for (int row = 0; row < SENSOR_ROWS; ++row)
            command.AddToggle(settings.policy[row] == columnPolicy ? 1 : 0, 0);
    for (const int16_t* column : {settings.activeMinutes, settings.activeShare, settings.passiveMinutes,
                                  settings.passiveShare})
        for (int row = 0; row < SENSOR_ROWS; ++row)
            command.AddShort(column[row]);
    command.AddShort(static_cast<int16_t>(settings.mode));
    command.AddShort(static_cast<int16_t>(settings.windowType));
    command.AddShort(settings.value);
}

// Reads the arguments back in the order AddArguments wrote them. A row
// whose toggles are all off is passive; of several on, the last wins.
SensorSettings ReadArguments(CommandMessage& command)
{
    SensorSettings settings;
    command.FirstArgument();
    for (const uint8_t columnPolicy : COLUMN_POLICIES)
        for (int row = 0; row < SENSOR_ROWS; ++row)
            if (command.GetNextChar() > 0)
                settings.policy[row] = columnPolicy;
    for (int16_t* column : {settings.activeMinutes, settings.activeShare, settings.passiveMinutes,
                            settings.passiveShare})
        for (int row = 0; row < SENSOR_ROWS; ++row)
            column[row] = command.GetNextShort();
    settings.mode = command.GetNextShort();
    settings.windowType = static_cast<uint16_t>(command.GetNextShort());
    settings.value = static_cast<int8_t>(command.GetNextShort());
    return settings;
}

// A row's periods as ordered: seconds and percent within the fields' ranges,
// all 0 unless the row is intermittent.
struct RowPeriods {
    uint16_t activeSeconds = 0;
    uint8_t activeShare = 0;
    uint16_t passiveSeconds = 0;
    uint8_t passiveShare = 0;
};

RowPeriods PeriodsOf(const SensorSettings& settings, int row)
{
    RowPeriods periods;
    if (settings.policy[row] != SENSOR_INTERMITTENT)
        return periods;
    const auto seconds = [](int16_t minutes) {
        return static_cast<uint16_t>(std::clamp<int32_t>(minutes, PERIOD_MINUTES_LOW, PERIOD_MINUTES_HIGH) *
                                     sensor_dialog::SECONDS_PER_MINUTE);
    };
    const auto share = [](int16_t percent) { return static_cast<uint8_t>(std::clamp<int32_t>(percent, 0, SHARE_HIGH)); };
    periods.activeSeconds = seconds(settings.activeMinutes[row]);
    periods.activeShare = share(settings.activeShare[row]);
    periods.passiveSeconds = seconds(settings.passiveMinutes[row]);
    periods.passiveShare = share(settings.passiveShare[row]);
    return periods;
}

// Orders one row for one unit, at the waypoint when one is given.
void OrderRow(const SensorSettings& settings, int row, uint16_t unitID, const PositionNode* waypoint)
{
    const RowPeriods p = PeriodsOf(settings, row);
    const auto mode = static_cast<int16_t>(settings.mode);
    if (row == SENSOR_ROW_COMMUNICATIONS)
        Game2UI1::OrderCommunications(settings.policy[row], unitID, waypoint, mode, &gPatrolEvents, p.passiveSeconds,
                                      p.passiveShare, p.activeSeconds, p.activeShare);
    else
        Game2UI1::OrderSensors(settings.policy[row], static_cast<uint8_t>(row), unitID, waypoint, mode, &gPatrolEvents,
                               p.passiveSeconds, p.passiveShare, p.activeSeconds, p.activeShare);
}

// Frees the list or path copy the command carries and clears the word that
// held it, so that nothing can free it twice.
void FreeCopies(CommandHeader& head)
{
    if (IsListForm(head)) {
        delete reinterpret_cast<IDList*>(head.param2);
        head.param2 = 0;
        return;
    }
    auto* path = reinterpret_cast<PositionNode*>(head.param1);
    DeletePositionNodes(&path);
    head.param1 = 0;
}

}  // namespace sensor_dialog

namespace Sensor1 {

void OpenSensorDialog(int32_t mode, uint16_t windowType, int8_t value)
{
    sensor_dialog::SensorSettings settings;
    settings.mode = mode;
    settings.windowType = windowType;
    settings.value = value;
    uintptr_t first = 0;
    uintptr_t second = 0;
    if (gCurrentObjectID != 0) {
        const uint16_t unitID = gCurrentObjectID;
        for (int row = 0; row < SENSOR_ROWS; ++row)
            settings.policy[row] = sensor_dialog::UnitPolicy(row, unitID);
        sensor_dialog::ReadPendingPeriods(unitID, settings);
        const PositionNode* const waypoint = gCurrentPath != nullptr ? gCurrentWaypoint : nullptr;
        first = reinterpret_cast<uintptr_t>(PositionNode::CopyChain(waypoint));
        second = unitID;
    } else {
        bool anyVisible = false;
        for (const IDNode* node = gSelectedObjects.First(); node != nullptr; node = node->GetNext()) {
            if (!game2ui_calls::IsVisibleToPlayer(node->GetKey()))
                continue;
            anyVisible = true;
            for (int row = 0; row < SENSOR_ROWS; ++row)
                settings.policy[row] = std::max(settings.policy[row], sensor_dialog::UnitPolicy(row, node->GetKey()));
        }
        if (!anyVisible)
            return;
        sensor_dialog::ReadPendingPeriods(0, settings);
        first = SENSOR_DIALOG_LIST_FORM;
        second = reinterpret_cast<uintptr_t>(CopyIDList(&gSelectedObjects));
    }
    auto* command = new CommandMessage(SENSOR_DIALOG_CODE, first, second, 0, &SensDial1Creator, &SensorDialog1CleanUp);
    sensor_dialog::AddArguments(*command, settings);
    const std::string title = ResourceString(SENSOR_DIALOG_TITLE_TEXT);
    OpenItemTableWindow(title.c_str(), SENSOR_DIALOG_CODE, command, 1);
}

void SensDial1Creator(CommandMessage* command)
{
    if (command == nullptr) {
        FatalError("Sensor1::SensDial1Creator: return_data is NULL");
        return;
    }
    CommandHeader* const head = command->GetHeader();
    if (head == nullptr) {
        FatalError("Sensor1::SensDial1Creator: newhead is NULL");
        return;
    }
    const sensor_dialog::SensorSettings settings = sensor_dialog::ReadArguments(*command);
    if (settings.mode == SENSOR_MODE_PATROL)
        gPatrolEvents.DeleteAll();

    if (sensor_dialog::IsListForm(*head)) {
        const auto* const list = reinterpret_cast<const IDList*>(head->param2);
        for (int row = 0; row < SENSOR_ROWS && list != nullptr; ++row)
            for (const IDNode* node = list->First(); node != nullptr; node = node->GetNext())
                if (game2ui_calls::IsVisibleToPlayer(node->GetKey()))
                    sensor_dialog::OrderRow(settings, row, node->GetKey(), nullptr);
    } else {
        const auto unitID = static_cast<uint16_t>(head->param2);
        const auto* const waypoint = reinterpret_cast<const PositionNode*>(head->param1);
        if (game2ui_calls::IsVisibleToPlayer(unitID)) {
            for (int row = 0; row < SENSOR_ROWS; ++row) {
                if (row != SENSOR_ROW_COMMUNICATIONS && waypoint == nullptr)
                    UI2SIDE_calls::UserSetMissionUnitSensors(unitID);
                sensor_dialog::OrderRow(settings, row, unitID, waypoint);
                // From the waypoint on the unit keeps the player's settings
                // rather than its mission's.
                if (row != SENSOR_ROW_COMMUNICATIONS && waypoint != nullptr &&
                    gam2arena::FindUnit(unitID) != nullptr)
                    game2ui::AttachOrderToWaypoint(unitID, waypoint, new MissionSensorsEvent(unitID));
            }
        }
    }

    // The copies are freed here and the clean-up routine is taken off, so
    // that deleting the command neither frees them again nor continues the
    // patrol set-up a second time.
    sensor_dialog::FreeCopies(*head);
    head->onDestroy = nullptr;
    delete command;
    if (settings.mode == SENSOR_MODE_PATROL)
        ContinuePatrolSetup(settings.windowType, settings.value);
}

}  // namespace Sensor1

void SensorDialog1CleanUp(CommandMessage* command)
{
    if (command == nullptr) {
        FatalError("SensorDialog1CleanUp: data is NULL");
        return;
    }
    const sensor_dialog::SensorSettings settings = sensor_dialog::ReadArguments(*command);
    sensor_dialog::FreeCopies(*command->GetHeader());
    if (settings.mode != SENSOR_MODE_PATROL)
        return;
    // Closed with the game windows (a scenario's end, a load, the program's
    // end), the set-up belongs to the game that is ending: its events are
    // dropped and no air operations window opens over it.
    if (Interface::ClosingGameWindows()) {
        gPatrolEvents.DeleteAll();
        return;
    }
    ContinuePatrolSetup(settings.windowType, settings.value);
}
