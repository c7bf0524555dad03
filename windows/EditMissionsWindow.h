// EditMissionsWindow.h: the Edit Missions window, where the player edits the
// missions of his side: which units each mission holds, its radar, sonar and
// ECM emissions with their intermittence timing, its reference points and
// its name; missions are deleted here, and aircraft are added or removed
// through the air operations window (MissionAirOps.h). Everything goes
// through UI2SIDE: asking for the mission list begins the side's mission
// edit, "~Ok" commits it and "~Cancel" (or any other close) drops it. The
// window keeps only the rows it shows and the selected mission's edit
// settings record (the mission's).
#pragma once

#include <cstdint>

#include "core/NameString.h"
#include "windows/GameWindow.h"
#include "windows/PromptWindow.h"

class CommandMessage;
class DataButton;
class ToggleButton;
class UI_LABEL;
class UI_LIST_BOX;
struct MissionNameRecord;

// The values of the window's controls (OnControl acts on them).
constexpr int32_t EDIT_MISSIONS_MISSION_ROW = 2;
constexpr int32_t EDIT_MISSIONS_UNASSIGNED_ROW = 3;
constexpr int32_t EDIT_MISSIONS_ASSIGNED_ROW = 4;
constexpr int32_t EDIT_MISSIONS_OK = 11;
constexpr int32_t EDIT_MISSIONS_DELETE = 12;
constexpr int32_t EDIT_MISSIONS_ADD_AIRCRAFT = 13;
constexpr int32_t EDIT_MISSIONS_CANCEL = 14;
constexpr int32_t EDIT_MISSIONS_REMOVE_AIRCRAFT = 15;
constexpr int32_t EDIT_MISSIONS_RADAR_OFF = 17;   // Int 18, On 19
constexpr int32_t EDIT_MISSIONS_ADD_POINTS = 20;
constexpr int32_t EDIT_MISSIONS_REMOVE_POINTS = 21;
constexpr int32_t EDIT_MISSIONS_RENAME = 22;
constexpr int32_t EDIT_MISSIONS_SONAR_OFF = 27;   // Int 28, On 29
constexpr int32_t EDIT_MISSIONS_ECM_OFF = 37;     // Int 38, On 39
// What a sensor button's value adds to its sensor's Off value.
constexpr int32_t EDIT_MISSIONS_INT = 1;
constexpr int32_t EDIT_MISSIONS_ON = 2;

// The radio groups of the sensor buttons: radar, sonar, ECM.
constexpr int16_t EDIT_MISSIONS_RADAR_GROUP = 101;

// The reference book's topic while the window is in front.
constexpr int32_t EDIT_MISSIONS_TOPIC_TEXT = 0x40026;

// The intermittence dialog's command code, which is also its item table.
constexpr uint16_t COMMAND_INTERMITTENCE = 16;

// The mission that no emission but Off, no new name and no deletion reach.
constexpr uint16_t EDIT_MISSIONS_HOLDING_MISSION = 2;

class EditMissionsWindow : public GameWindow, public PromptAsker {
public:
    static constexpr int32_t LEFT = 10;   // pixels
    static constexpr int32_t TOP = 10;   // without a main window; with one, below its menu bar
    static constexpr int32_t GAP_BELOW_MENU_BAR = 8;
    static constexpr int32_t WIDTH = 600;
    static constexpr int32_t HEIGHT = 380;

    // The window (type 18) for missionID (0: the first mission of the list),
    // with a border and the title "Edit Missions", neither sized nor letting
    // anything behind it take input while in front. Holds the time
    // compression at 1 and builds the controls, which begins the side's
    // mission edit. The mission's units
    // are shown when the window comes to the front. The opener adds it to
    // the desktop.
    explicit EditMissionsWindow(uint16_t missionID);
    // Closed while it is still editing (Esc, Alt-F4, the game windows
    // closing), the window does what "~Cancel" does, as long as its side's
    // edit is still under way: the lists go to the side, which drops the
    // edit. Then the rows go and the time compression is given back.
    ~EditMissionsWindow() override;
    EditMissionsWindow(const EditMissionsWindow&) = delete;
    EditMissionsWindow& operator=(const EditMissionsWindow&) = delete;

    // Esc has posted the window's close (the base's, at the head of the
    // queue); every event passes the global key filter, then the window's
    // own handling. On coming to
    // the front (-204) the window sets the book's topic and, while the edit
    // is open, the lists go to the side and
    // the mission is shown again, so that changes made elsewhere (the air
    // operations window) appear.
    int32_t WindowEvent(UI_MESSAGE* event) override;

    // Makes the controls that do not exist yet, fills the missions list from
    // the side (one row per mission, by text) and makes the row of the
    // selected mission (the first when it is 0) current; without such a row
    // no mission is selected.
    void BuildControls();
    // Refills both unit lists from the side (a row of value 0, the aircraft
    // line, takes no clicks), sets the reference-point text, takes the
    // mission's edit settings record and marks each sensor's chosen button.
    void ShowMission();
    // Hands the side the assigned list for the shown mission and the
    // unassigned list, one entry per row in list order.
    void StoreAssignments();

    // The user function of every control: on a control's activation
    // (UI_CODE_SELECT) while its window is editing, the action of its value;
    // any other code comes back unchanged.
    static int32_t OnControl(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);

    // The rename prompt's side: the selected mission and its name (its
    // row's text without the row's mark, such as "[D]"); false for the
    // holding mission (2) and without a row.
    bool SelectedMissionName(uint16_t& missionID, char (&name)[NameString::SIZE]) const override;
    // Renames the mission, when its row is still listed, and shows the new
    // name in its row; the edit goes on as it was.
    void ApplyNewName(uint16_t missionID, const char* name) override;

    uint16_t SelectedMission() const { return selectedMission; }
    // True from the window's making until "~Ok" or "~Cancel" ends the edit;
    // after that, while its close waits, the controls do nothing and the
    // window sends nothing more to the side.
    bool Editing() const { return editing; }
    MissionNameRecord* Settings() const { return settings; }
    // Asks the side again for the selected mission's edit settings record
    // (null once the mission or the edit has ended), keeps and answers it.
    MissionNameRecord* LookUpSettings();
    UI_LIST_BOX* MissionList() const { return missionList; }
    UI_LIST_BOX* AssignedList() const { return assignedList; }
    UI_LIST_BOX* UnassignedList() const { return unassignedList; }
    UI_LABEL* ReferencePointText() const { return pointText; }
    // The button of a sensor (0 radar, 1 sonar, 2 ECM) and state (0 Off,
    // 1 Int, 2 On).
    ToggleButton* SensorButton(int sensor, int state) const { return sensorButtons[sensor][state]; }

private:
    void Act(UI_WIDGET* control, int32_t value);
    void ClickRow(DataButton* row, UI_LIST_BOX* to, int32_t toValue);
    void SelectMissionRow(DataButton* row);
    void DeleteShownMission();
    void Close(uint8_t apply);
    void ChooseSensor(int sensor, int32_t offset);
    void ShowSensors();
    void ReadReferencePoints();
    DataButton* MissionRow(uint16_t missionID) const;
    void FillUnitList(UI_LIST_BOX* list, CommandMessage* units, int32_t value);
    void Redisplay(UI_WIDGET* object);

    uint16_t selectedMission = 0;
    bool editing = true;
    MissionNameRecord* settings = nullptr;
    DataButton* lastClicked = nullptr;
    CommandMessage* scratch = nullptr;
    UI_LIST_BOX* missionList = nullptr;
    UI_LIST_BOX* assignedList = nullptr;
    UI_LIST_BOX* unassignedList = nullptr;
    UI_LABEL* pointText = nullptr;
    ToggleButton* sensorButtons[3][3] = {};
};

// The intermittence dialog of a sensor of the mission (sensor value 17
// radar, 27 sonar, 37 ECM): item table 16, modal, centred, showing the
// durations (given in seconds) in whole minutes and the variances. Any other
// sensor value opens nothing.
void OpenIntermittenceDialog(uint16_t missionID, int32_t sensorValue, uint16_t activeDuration,
                             uint16_t activeVariance, uint16_t passiveDuration, uint16_t passiveVariance);
// Its result routine: while an Edit Missions window still shows that mission
// and has its settings record, stores the durations in seconds (minutes
// held to 1..30) and the variances (held to 0..100) in the sensor's four
// values. Deletes the command.
void ApplyIntermittence(CommandMessage* command);

// Opens the Edit Missions window on missionID (0: the first mission) and
// answers it, when there is a desktop with the main map window and no
// editor on it; null otherwise. The Create Mission window's "Edit now"
// opens it on the new mission.
EditMissionsWindow* OpenEditMissionsWindow(uint16_t missionID);
