// EditMissionsWindow.cpp: the Edit Missions window's controls, its lists of
// missions and units, the actions of its controls, the intermittence dialog,
// renaming, and its opener.
#include "windows/EditMissionsWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bridge/InterfaceState.h"
#include "bridge/PlayerSide.h"
#include "bridge/UI2SIDE.h"
#include "core/Chain.h"
#include "core/CommandMessage.h"
#include "core/StringNode.h"
#include "missions/MissionNameRecord.h"
#include "simulation/TimeCompression.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/AirOpsWindow.h"
#include "windows/DataButton.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/MissionAirOps.h"
#include "windows/ScrolledList.h"
#include "windows/ToggleButton.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace edit_missions_window {

constexpr const char* TITLE = "Edit Missions";
constexpr const char* HEADING = "Missions                Assigned Units           Unassigned Units";
constexpr const char* POINTS_LABEL = "Selected Reference Points";
constexpr const char* SENSORS_LABEL = "                           Mission Sensor Settings";

constexpr uint16_t WINDOW_FLAGS = UI_WINDOW_NO_SIZE | UI_WINDOW_LOCK;   // 0x140
constexpr uint16_t ROW_FLAGS = UI_BUTTON_FLAT;
constexpr uint16_t PUSH_FLAGS = UI_BUTTON_NO_TOGGLE;

// The standing mission whose edit settings record exists exactly while the
// side's mission edit is under way.
constexpr uint16_t STANDING_MISSION = 1;

// Pixel sizes of the layout: the lists, the buttons.
constexpr int32_t LIST_WIDTH = 190;
constexpr int32_t BUTTON_WIDTH = 100;
constexpr int32_t RENAME_WIDTH = 200;
constexpr int32_t POINT_TEXT_WIDTH = 580;
constexpr int32_t ROW_CELLS = 23;   // a row's width in cells before the list lays it out

// The bits of each sensor's three states in the settings flags: Off, Int, On.
constexpr uint32_t STATE_BITS[3][3] = {
    {0x0002, 0x0008, 0x0004},   // radar
    {0x0400, 0x1000, 0x0800},   // sonar
    {0x2000, 0x8000, 0x4000},   // ECM
};
constexpr int32_t OFF_VALUES[3] = {EDIT_MISSIONS_RADAR_OFF, EDIT_MISSIONS_SONAR_OFF, EDIT_MISSIONS_ECM_OFF};
constexpr const char* SENSOR_NAMES[3] = {"Radar", "Sonar", "ECM"};
constexpr const char* STATE_NAMES[3] = {"Off", "Int", "On"};
constexpr const char* INTERMITTENCE_TITLES[3] = {"Mission Radar Intermittance", "Mission Sonar Intermittance",
                                                 "Mission ECM Intermittance"};

// Within a sensor's four values: passive duration, passive variance, active
// duration, active variance.
constexpr int VALUES_PER_SENSOR = 4;
constexpr uint16_t SECONDS_PER_MINUTE = 60;

}  // namespace edit_missions_window

namespace edit_missions_window {

constexpr int16_t DURATION_MIN = 1;
constexpr int16_t DURATION_MAX = 30;
constexpr int16_t VARIANCE_MAX = 100;

// The sensor (0 radar, 1 sonar, 2 ECM) of a sensor button's value, or -1.
int SensorOf(int32_t value)
{
    for (int sensor = 0; sensor < 3; ++sensor)
        if (value >= edit_missions_window::OFF_VALUES[sensor] && value <= edit_missions_window::OFF_VALUES[sensor] + EDIT_MISSIONS_ON)
            return sensor;
    return -1;
}

}  // namespace edit_missions_window

namespace edit_missions_window {

UI_BUTTON* PushButton(int32_t left, int32_t top, int32_t width, int32_t height, const char* text, int32_t value)
{
    auto* button = new UI_BUTTON(0, 0, 0, text, PUSH_FLAGS, UI_FLAG_CENTRED, &EditMissionsWindow::OnControl, value);
    button->status |= UI_STATUS_IN_PIXELS;
    return Placed(button, left, top, left + width - 1, top + height - 1);
}

UI_LABEL* Label(int32_t left, int32_t top, const char* text)
{
    const auto width = static_cast<int32_t>(std::strlen(text)) * CellWidth();
    return Placed(new UI_LABEL(0, 0, text), left, top, left + width - 1, top + CellHeight() - 1);
}

}  // namespace edit_missions_window

namespace edit_missions_window {

// Closes an air operations window open over a mission's aircraft ("~Add
// AC", "~Remove AC") without its commit: once the edit has ended, its
// commit would fill the missions' edit copies again, and the next edit
// would keep and commit them.
void DropMissionAirOps()
{
    UI_WIDGET* found = nullptr;
    if (UI_WIDGET::desktop == nullptr || !FindWindowByType(UI_WIDGET::desktop, WINDOW_AIR_OPERATIONS, found))
        return;
    auto* const window = dynamic_cast<AirOpsWindow*>(found);
    if (window == nullptr || (window->Mode() != AIR_OPS_ASSIGN_MISSION && window->Mode() != AIR_OPS_REMOVE_MISSION))
        return;
    UI_WIDGET::desktop->Remove(window);
    delete window;
}

// A command of code 0 naming the mission whose argument lists the rows of
// list: an empty text, the row's unit id as value.
CommandMessage* ListOfRows(UI_LIST_BOX* list, uint16_t missionID)
{
    auto* entries = new Chain<StringNode>;
    for (UI_WIDGET* row = list->First(); row != nullptr; row = AsWidget(row->next))
        if (auto* button = dynamic_cast<DataButton*>(row))
            entries->Append(new StringNode("", button->Data()));
    auto* command = new CommandMessage(0, missionID, 0, 0, nullptr, nullptr);
    command->AddTextList(entries);
    return command;
}

// Whether the side of the player holds the mission edit an editor began:
// the standing mission has its edit settings record only meanwhile. Asks
// nothing that reports a missing side.
bool SideEditUnderWay()
{
    return UI2SIDE::GetMissionSettings(edit_missions_window::STANDING_MISSION) != nullptr;
}

// A mission row shows the mission's name after a mark of the mission's own
// ("[D]" for a delayed start): whether the row's text ends with the name,
// and the mark in front of it ("" when it does not).
bool EndsWithName(const char* rowText, const std::string& name, std::string& mark)
{
    const std::string text = rowText != nullptr ? rowText : "";
    mark.clear();
    if (text.size() < name.size() || text.compare(text.size() - name.size(), name.size(), name) != 0)
        return false;
    mark = text.substr(0, text.size() - name.size());
    return true;
}

}  // namespace edit_missions_window

EditMissionsWindow::EditMissionsWindow(uint16_t missionID)
    : GameWindow(LEFT, TOP, WIDTH, HEIGHT, UI_FLAG_BORDER, edit_missions_window::WINDOW_FLAGS), selectedMission(missionID)
{
    windowType = WINDOW_EDIT_MISSIONS;
    status |= UI_STATUS_IN_PIXELS;
    // Below the main window's menu bar, which it would otherwise cover.
    int32_t top = TOP;
    UI_WIDGET* mainWindow = nullptr;
    if (FindWindowByType(desktop, WINDOW_MAIN, mainWindow) && mainWindow != nullptr)
        top = std::max(top, mainWindow->screenRect.bottom + 1 + GAP_BELOW_MENU_BAR);
    givenRect = UI_RECT{LEFT, top, LEFT + WIDTH - 1, top + HEIGHT - 1};
    screenRect = givenRect;
    // The three sensors' radio groups stand side by side in the window:
    // choosing toggles, and each group clears only itself, so that a choice
    // for one sensor leaves the others' marks.
    listFlags |= UI_LIST_MULTIPLE_SELECTION;
    PushRealTime();
    Add(new UI_BORDER);
    Add(new UI_TITLE_BAR(edit_missions_window::TITLE));
    BuildControls();
}

EditMissionsWindow::~EditMissionsWindow()
{
    // Not closed by "~Ok" or "~Cancel": the side's edit is dropped, or the
    // next edit would find this one's copies and commit them.
    if (editing && edit_missions_window::SideEditUnderWay()) {
        // The game windows' close deletes the air operations window itself.
        if (!Interface::ClosingGameWindows())
            edit_missions_window::DropMissionAirOps();
        StoreAssignments();
        UI2SIDE::StopEditingMissions(0);
    }
    lastClicked = nullptr;
    for (UI_LIST_BOX* list : {missionList, assignedList, unassignedList})
        if (list != nullptr)
            list->DeleteAll();
    delete scratch;
    scratch = nullptr;
    PopRealTime();
}

int32_t EditMissionsWindow::WindowEvent(UI_MESSAGE* event)
{
    const bool activated = FilterGlobalKeys(this, event) == UI_CODE_DRAW_CURRENT;
    if (activated)
        SetGameBookTopicFromText(EDIT_MISSIONS_TOPIC_TEXT);
    const int32_t answer = UI_WINDOW::Event(event);
    // After "~Ok" or "~Cancel" the edit has ended: nothing goes to the side.
    if (activated && editing) {
        StoreAssignments();
        ShowMission();
        // The chosen mission's row in view: a window opened on a mission far
        // down the list (a new one) shows it marked.
        Redisplay(missionList);
    }
    return answer;
}

void EditMissionsWindow::BuildControls()
{
    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    if (missionList == nullptr) {
        const int32_t listHeight = HEIGHT - 9 * ch;
        Add(edit_missions_window::Label(3, 3, edit_missions_window::HEADING));
        missionList = NewScrolledList(ListUnits::PIXELS, 3, ch, edit_missions_window::LIST_WIDTH, listHeight, &UI_TextOrder);
        assignedList = NewScrolledList(ListUnits::PIXELS, 195, ch, edit_missions_window::LIST_WIDTH, listHeight, &UI_TextOrder);
        unassignedList = NewScrolledList(ListUnits::PIXELS, 395, ch, edit_missions_window::LIST_WIDTH, listHeight, &UI_TextOrder);
        Add(missionList);
        Add(assignedList);
        Add(unassignedList);
        pointText = Placed(new UI_LABEL(0, 0, ""), 3, 382 - 8 * ch, 3 + edit_missions_window::POINT_TEXT_WIDTH - 1, 382 - 7 * ch - 1);
        Add(pointText);
        Add(edit_missions_window::Label(cw + 3, 383 - 7 * ch, edit_missions_window::POINTS_LABEL));
        Add(edit_missions_window::Label(106, 383 - 7 * ch, edit_missions_window::SENSORS_LABEL));
        Add(edit_missions_window::PushButton(3, 382 - 6 * ch, edit_missions_window::BUTTON_WIDTH, ch, "Add", EDIT_MISSIONS_ADD_POINTS));
        Add(edit_missions_window::PushButton(123, 382 - 6 * ch, edit_missions_window::BUTTON_WIDTH, ch, "Remove", EDIT_MISSIONS_REMOVE_POINTS));
        for (int sensor = 0; sensor < 3; ++sensor) {
            const int32_t top = HEIGHT - (6 - sensor) * ch;
            // Left to right: Off, Int, On.
            for (int state = 0; state < 3; ++state) {
                const std::string text = std::string(edit_missions_window::SENSOR_NAMES[sensor]) + " " + edit_missions_window::STATE_NAMES[state];
                auto* button = new ToggleButton(0, 0, 0, text.c_str(),
                                                static_cast<int16_t>(EDIT_MISSIONS_RADAR_GROUP + sensor), 0,
                                                &EditMissionsWindow::OnControl, edit_missions_window::OFF_VALUES[sensor] + state);
                button->status |= UI_STATUS_IN_PIXELS;
                const int32_t left = 243 + 120 * state;
                Add(Placed(button, left, top, left + edit_missions_window::BUTTON_WIDTH - 1, top + ch - 1));
                sensorButtons[sensor][state] = button;
            }
        }
        Add(edit_missions_window::PushButton(13, 391 - 5 * ch, edit_missions_window::RENAME_WIDTH, ch, "Change Mission Name", EDIT_MISSIONS_RENAME));
        const struct {
            const char* text;
            int32_t value;
        } bottom[] = {{"~Ok", EDIT_MISSIONS_OK},
                      {"~Add AC", EDIT_MISSIONS_ADD_AIRCRAFT},
                      {"~Remove AC", EDIT_MISSIONS_REMOVE_AIRCRAFT},
                      {"~Delete", EDIT_MISSIONS_DELETE},
                      {"~Cancel", EDIT_MISSIONS_CANCEL}};
        for (int i = 0; i < 5; ++i)
            Add(edit_missions_window::PushButton(3 + 120 * i, 386 - 3 * ch, edit_missions_window::BUTTON_WIDTH, ch, bottom[i].text, bottom[i].value));
    }

    lastClicked = nullptr;
    missionList->DeleteAll();
    delete scratch;
    scratch = UI2SIDE::GetMissionList();
    if (scratch != nullptr) {
        scratch->FirstArgument();
        if (const Chain<StringNode>* entries = scratch->GetNextTextList())
            for (const StringNode* entry = entries->First(); entry != nullptr; entry = entry->GetNext()) {
                auto* row = new DataButton(0, 0, edit_missions_window::ROW_CELLS, entry->GetText(), entry->GetValue(), edit_missions_window::ROW_FLAGS, 0,
                                           &EditMissionsWindow::OnControl);
                row->value = EDIT_MISSIONS_MISSION_ROW;
                missionList->Add(row);
            }
    }
    delete scratch;
    scratch = nullptr;

    DataButton* row = selectedMission == 0 ? static_cast<DataButton*>(missionList->First())
                                           : MissionRow(selectedMission);
    selectedMission = 0;
    if (row != nullptr)
        SelectMissionRow(row);
    SendMessage(missionList, UI_CODE_LAYOUT);
    Redisplay(missionList);
}

DataButton* EditMissionsWindow::MissionRow(uint16_t missionID) const
{
    for (UI_WIDGET* row = missionList->First(); row != nullptr; row = AsWidget(row->next))
        if (auto* button = dynamic_cast<DataButton*>(row); button != nullptr && button->Data() == missionID)
            return button;
    return nullptr;
}

void EditMissionsWindow::SelectMissionRow(DataButton* row)
{
    for (UI_WIDGET* other = missionList->First(); other != nullptr; other = AsWidget(other->next))
        other->status &= static_cast<uint16_t>(~UI_STATUS_SELECTED);
    row->status |= UI_STATUS_SELECTED;
    missionList->current = row;
    lastClicked = row;
    selectedMission = static_cast<uint16_t>(row->Data());
}

void EditMissionsWindow::FillUnitList(UI_LIST_BOX* list, CommandMessage* units, int32_t value)
{
    if (units == nullptr)
        return;
    units->FirstArgument();
    if (const Chain<StringNode>* entries = units->GetNextTextList())
        for (const StringNode* entry = entries->First(); entry != nullptr; entry = entry->GetNext()) {
            // The aircraft line (value 0) stays where it is.
            const bool moves = entry->GetValue() != 0;
            auto* row = new DataButton(0, 0, edit_missions_window::ROW_CELLS, entry->GetText(), entry->GetValue(), edit_missions_window::ROW_FLAGS, 0,
                                       moves ? &EditMissionsWindow::OnControl : nullptr);
            row->value = moves ? value : 0;
            list->Add(row);
        }
    // No row is marked yet: the list opens at its top with none of its rows
    // shown as current (the last row added would be, and the list would
    // scroll to it).
    list->current = nullptr;
}

void EditMissionsWindow::ShowMission()
{
    // A remembered unit row goes with its list.
    if (lastClicked != nullptr && lastClicked->parent != missionList)
        lastClicked = nullptr;
    unassignedList->DeleteAll();
    assignedList->DeleteAll();

    scratch = UI2SIDE::GetUnAssigned(selectedMission);
    FillUnitList(unassignedList, scratch, EDIT_MISSIONS_UNASSIGNED_ROW);
    delete scratch;
    scratch = UI2SIDE::GetAssigned(selectedMission);
    FillUnitList(assignedList, scratch, EDIT_MISSIONS_ASSIGNED_ROW);
    delete scratch;
    scratch = nullptr;

    ReadReferencePoints();
    LookUpSettings();
    ShowSensors();
    SendMessage(unassignedList, UI_CODE_LAYOUT);
    SendMessage(assignedList, UI_CODE_LAYOUT);
    Redisplay(unassignedList);
    Redisplay(assignedList);
}

void EditMissionsWindow::ReadReferencePoints()
{
    char* text = UI2SIDE::GetReferencePointText(selectedMission);
    pointText->SetText(text != nullptr ? text : "");
    delete[] text;
}

void EditMissionsWindow::ShowSensors()
{
    const uint32_t flags = settings != nullptr ? settings->flagBits : 0;
    for (int sensor = 0; sensor < 3; ++sensor) {
        int chosen = 0;
        if (flags & edit_missions_window::STATE_BITS[sensor][EDIT_MISSIONS_ON])
            chosen = EDIT_MISSIONS_ON;
        else if (flags & edit_missions_window::STATE_BITS[sensor][EDIT_MISSIONS_INT])
            chosen = EDIT_MISSIONS_INT;
        for (int state = 0; state < 3; ++state) {
            ToggleButton* button = sensorButtons[sensor][state];
            if (state == chosen)
                button->status |= UI_STATUS_SELECTED;
            else
                button->status &= static_cast<uint16_t>(~UI_STATUS_SELECTED);
            Redisplay(button);
        }
    }
}

void EditMissionsWindow::StoreAssignments()
{
    if (assignedList == nullptr)
        return;
    UI2SIDE::SetAssigned(selectedMission, edit_missions_window::ListOfRows(assignedList, selectedMission));
    UI2SIDE::SetUnAssigned(selectedMission, edit_missions_window::ListOfRows(unassignedList, selectedMission));
}

void EditMissionsWindow::Redisplay(UI_WIDGET* object)
{
    if (object != nullptr && object->screenNumber != 0)
        SendMessage(object, UI_CODE_REDISPLAY);
}

int32_t EditMissionsWindow::OnControl(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return code;
    EditMissionsWindow* const window = EnclosingWindow<EditMissionsWindow>(object);
    auto* const control = dynamic_cast<UI_BUTTON*>(object);
    if (window == nullptr || control == nullptr || !window->editing)
        return code;
    window->Act(object, control->value);
    return code;
}

void EditMissionsWindow::Act(UI_WIDGET* control, int32_t value)
{
    switch (value) {
    case EDIT_MISSIONS_MISSION_ROW:
        if (auto* row = dynamic_cast<DataButton*>(control); row != nullptr && row->parent == missionList) {
            StoreAssignments();
            SelectMissionRow(row);
            ShowMission();
        }
        return;
    case EDIT_MISSIONS_UNASSIGNED_ROW:
        ClickRow(dynamic_cast<DataButton*>(control), assignedList, EDIT_MISSIONS_ASSIGNED_ROW);
        return;
    case EDIT_MISSIONS_ASSIGNED_ROW:
        ClickRow(dynamic_cast<DataButton*>(control), unassignedList, EDIT_MISSIONS_UNASSIGNED_ROW);
        return;
    case EDIT_MISSIONS_OK:
        Close(1);
        return;
    case EDIT_MISSIONS_CANCEL:
        Close(0);
        return;
    case EDIT_MISSIONS_DELETE:
        DeleteShownMission();
        return;
    case EDIT_MISSIONS_ADD_AIRCRAFT:
        OpenMissionAirOps(selectedMission, true);
        return;
    case EDIT_MISSIONS_REMOVE_AIRCRAFT:
        OpenMissionAirOps(selectedMission, false);
        return;
    case EDIT_MISSIONS_ADD_POINTS:
    case EDIT_MISSIONS_REMOVE_POINTS:
        if (selectedMission == 0)
            return;
        if (value == EDIT_MISSIONS_ADD_POINTS)
            UI2SIDE::MissionOperationB(selectedMission, &gMarkedObjects);
        else
            UI2SIDE::MissionOperationA(selectedMission, &gMarkedObjects);
        ReadReferencePoints();
        return;
    case EDIT_MISSIONS_RENAME:
        if (selectedMission != EDIT_MISSIONS_HOLDING_MISSION)
            OpenPromptWindow(this, PROMPT_RENAME_MISSION);
        return;
    default:
        break;
    }
    if (const int sensor = edit_missions_window::SensorOf(value); sensor >= 0)
        ChooseSensor(sensor, value - edit_missions_window::OFF_VALUES[sensor]);
}

void EditMissionsWindow::ClickRow(DataButton* row, UI_LIST_BOX* to, int32_t toValue)
{
    if (row == nullptr)
        return;
    if (row != lastClicked) {
        lastClicked = row;
        return;
    }
    // The second click in a row on the same row moves it; the next click on
    // it starts again.
    lastClicked = nullptr;
    auto* from = dynamic_cast<UI_LIST_BOX*>(row->parent);
    if (from == nullptr || from == to)
        return;
    from->Remove(row);
    row->status &= static_cast<uint16_t>(~(UI_STATUS_SELECTED | UI_STATUS_CURRENT));
    row->value = toValue;
    to->Add(row);
    SendMessage(from, UI_CODE_LAYOUT);
    SendMessage(to, UI_CODE_LAYOUT);
    Redisplay(from);
    Redisplay(to);
}

void EditMissionsWindow::DeleteShownMission()
{
    if (selectedMission == 0 || selectedMission == EDIT_MISSIONS_HOLDING_MISSION)
        return;
    StoreAssignments();
    UI2SIDE::DeleteMission(Game2UI2_calls::GetCurrentSideID(), selectedMission);
    if (DataButton* row = MissionRow(selectedMission)) {
        if (lastClicked == row)
            lastClicked = nullptr;
        missionList->Remove(row);
        delete row;
    }
    selectedMission = 0;
    if (auto* first = static_cast<DataButton*>(missionList->First()))
        SelectMissionRow(first);
    ShowMission();
    SendMessage(missionList, UI_CODE_LAYOUT);
    Redisplay(missionList);
}

void EditMissionsWindow::Close(uint8_t apply)
{
    edit_missions_window::DropMissionAirOps();
    StoreAssignments();
    UI2SIDE::StopEditingMissions(apply);
    // The edit has ended before the window comes to the front, so that its
    // activation sends nothing more to the side.
    editing = false;
    if (apply != 0 && desktop != nullptr)
        desktop->Add(this);
    RequestClose();
}

MissionNameRecord* EditMissionsWindow::LookUpSettings()
{
    settings = UI2SIDE::GetMissionSettings(selectedMission);
    return settings;
}

void EditMissionsWindow::ChooseSensor(int sensor, int32_t state)
{
    // The game goes on while the window is open: a mission that ended since
    // it was shown took its settings record with it. Without a record the
    // buttons change nothing: the display goes back.
    if (LookUpSettings() == nullptr) {
        ShowSensors();
        return;
    }
    // The holding mission keeps its emissions: Int or On choose Off again,
    // whose own handling then runs (and does nothing here).
    if (selectedMission == EDIT_MISSIONS_HOLDING_MISSION) {
        if (state != 0) {
            for (int other = 0; other < 3; ++other) {
                ToggleButton* button = sensorButtons[sensor][other];
                if (other == 0)
                    button->status |= UI_STATUS_SELECTED;
                else
                    button->status &= static_cast<uint16_t>(~UI_STATUS_SELECTED);
                Redisplay(button);
            }
            UI_MESSAGE select(UI_CODE_SELECT);
            OnControl(sensorButtons[sensor][0], &select, UI_CODE_SELECT);
        }
        return;
    }
    const uint32_t mask = edit_missions_window::STATE_BITS[sensor][0] | edit_missions_window::STATE_BITS[sensor][1] | edit_missions_window::STATE_BITS[sensor][2];
    settings->flagBits = (settings->flagBits & ~mask) | edit_missions_window::STATE_BITS[sensor][state];
    if (state == EDIT_MISSIONS_INT) {
        const uint16_t* values = &settings->settingValues[edit_missions_window::VALUES_PER_SENSOR * sensor];
        OpenIntermittenceDialog(selectedMission, edit_missions_window::OFF_VALUES[sensor], values[2], values[3], values[0], values[1]);
    }
}

bool EditMissionsWindow::SelectedMissionName(uint16_t& missionID, char (&name)[NameString::SIZE]) const
{
    if (selectedMission == EDIT_MISSIONS_HOLDING_MISSION)
        return false;
    const DataButton* row = MissionRow(selectedMission);
    if (row == nullptr || row->text == nullptr)
        return false;
    missionID = selectedMission;
    // The prompt proposes the name without the row's mark, so that an
    // unchanged answer leaves the name as it was.
    const std::string missionName = UI2SIDE::GetMissionName(selectedMission);
    std::string mark;
    const bool named = !missionName.empty() && edit_missions_window::EndsWithName(row->text, missionName, mark);
    std::snprintf(name, NameString::SIZE, "%s", named ? missionName.c_str() : row->text);
    return true;
}

void EditMissionsWindow::ApplyNewName(uint16_t missionID, const char* name)
{
    DataButton* row = MissionRow(missionID);
    if (row == nullptr || missionID == EDIT_MISSIONS_HOLDING_MISSION || !editing)
        return;
    // The row's mark stays in front of the new name.
    std::string mark;
    edit_missions_window::EndsWithName(row->text, UI2SIDE::GetMissionName(missionID), mark);
    UI2SIDE::MissionNewName(name, missionID);
    StoreAssignments();
    // The list is not asked of the side again: that would begin the edit
    // anew and lose every change made in it so far.
    const std::string text = mark + UI2SIDE::GetMissionName(missionID);
    const bool selected = (row->status & UI_STATUS_SELECTED) != 0;
    UI_NODE* const current = missionList->current;
    missionList->Remove(row);
    row->SetText(text.c_str());
    missionList->Add(row);
    if (selected)
        row->status |= UI_STATUS_SELECTED;
    if (current == row)
        missionList->current = row;
    ShowMission();
    SendMessage(missionList, UI_CODE_LAYOUT);
    Redisplay(missionList);
}

void OpenIntermittenceDialog(uint16_t missionID, int32_t sensorValue, uint16_t activeDuration,
                             uint16_t activeVariance, uint16_t passiveDuration, uint16_t passiveVariance)
{
    const int sensor = edit_missions_window::SensorOf(sensorValue);
    if (sensor < 0 || sensorValue != edit_missions_window::OFF_VALUES[sensor])
        return;
    auto* command = new CommandMessage(COMMAND_INTERMITTENCE, missionID, static_cast<uintptr_t>(sensorValue), 0,
                                       &ApplyIntermittence, nullptr);
    command->AddShort(static_cast<int16_t>(activeDuration / edit_missions_window::SECONDS_PER_MINUTE));
    command->AddShort(static_cast<int16_t>(activeVariance));
    command->AddShort(static_cast<int16_t>(passiveDuration / edit_missions_window::SECONDS_PER_MINUTE));
    command->AddShort(static_cast<int16_t>(passiveVariance));
    OpenItemTableWindow(edit_missions_window::INTERMITTENCE_TITLES[sensor], COMMAND_INTERMITTENCE, command, 1);
}

void ApplyIntermittence(CommandMessage* command)
{
    if (command == nullptr)
        return;
    command->FirstArgument();
    const int16_t activeDuration = std::clamp<int16_t>(command->GetNextShort(), edit_missions_window::DURATION_MIN, edit_missions_window::DURATION_MAX);
    const int16_t activeVariance = std::clamp<int16_t>(command->GetNextShort(), 0, edit_missions_window::VARIANCE_MAX);
    const int16_t passiveDuration = std::clamp<int16_t>(command->GetNextShort(), edit_missions_window::DURATION_MIN, edit_missions_window::DURATION_MAX);
    const int16_t passiveVariance = std::clamp<int16_t>(command->GetNextShort(), 0, edit_missions_window::VARIANCE_MAX);
    const CommandHeader* header = command->GetHeader();
    const auto missionID = static_cast<uint16_t>(header->param1);
    const auto sensorValue = static_cast<int32_t>(header->param2);
    int sensor = edit_missions_window::SensorOf(sensorValue);
    if (sensor >= 0 && sensorValue != edit_missions_window::OFF_VALUES[sensor])
        sensor = -1;

    UI_WIDGET* found = nullptr;
    auto* window = FindWindowByType(UI_WIDGET::desktop, WINDOW_EDIT_MISSIONS, found)
                       ? dynamic_cast<EditMissionsWindow*>(found)
                       : nullptr;
    MissionNameRecord* const settings =
        window != nullptr && window->SelectedMission() == missionID ? window->LookUpSettings() : nullptr;
    if (sensor >= 0 && settings != nullptr) {
        uint16_t* values = &settings->settingValues[edit_missions_window::VALUES_PER_SENSOR * sensor];
        values[0] = static_cast<uint16_t>(passiveDuration * edit_missions_window::SECONDS_PER_MINUTE);
        values[1] = static_cast<uint16_t>(passiveVariance);
        values[2] = static_cast<uint16_t>(activeDuration * edit_missions_window::SECONDS_PER_MINUTE);
        values[3] = static_cast<uint16_t>(activeVariance);
    }
    delete command;
}

EditMissionsWindow* OpenEditMissionsWindow(uint16_t missionID)
{
    UI_WINDOW* const desktop = UI_WIDGET::desktop;
    if (desktop == nullptr || !HasWindowOfType(desktop, WINDOW_MAIN) || HasWindowOfType(desktop, WINDOW_EDIT_MISSIONS))
        return nullptr;
    auto* window = new EditMissionsWindow(missionID);
    desktop->Add(window);
    return window;
}
