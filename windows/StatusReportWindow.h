// StatusReportWindow.h: StatusReportWindow, the large report that the unit
// status window's REPORT button opens on the object it shows: the status
// rows in two columns with the damage report, and below them the text panes
// of the object (sensors and mounts, a group's roster or an air base's
// facilities). A snapshot: filled once when built, never refreshed.
#pragma once

#include <cstdint>

#include "bridge/WindowTypes.h"
#include "units/UnitStatus.h"
#include "windows/GameWindow.h"

class ReportTextField;
class UI_LABEL;
class UI_STRING_FIELD;

class StatusReportWindow : public GameWindow {
public:
    static constexpr int32_t WIDTH = 620;             // pixels
    static constexpr int32_t PANE_TEXT_BYTES = 8000;  // each pane's text, its zero included
    static constexpr int32_t TITLE_LENGTH = 132;      // characters of the title
    static constexpr int32_t VALUE_LENGTH = 32;       // characters of a row's value field
    // Characters of the damage report field: the record's whole report, so
    // that its last character is shown too.
    static constexpr int32_t DAMAGE_LENGTH = UnitStatus::DAMAGE_REPORT_SIZE - 1;

    // Builds the whole window on the object `objectID` from a copy of
    // `record` (the caller's record is not kept); the caller adds it to the
    // desktop. 620 pixels wide in the middle of the screen, with a sixth of
    // the screen's height above and below it (22 pixels when that would
    // leave it less than 436 high); titled by the object's name (row 0) and
    // " Status Report". The rows with a value stand two to a line, the damage
    // report on the next free line. Kind flags with neither 0x20 (group) nor
    // 0x80 (air base) give the mounts pane above the sensors pane (titled for
    // the emissions detected when the object is not of the player's view);
    // 0x20 gives the group's roster, else 0x80 the base's facilities.
    StatusReportWindow(uint16_t objectID, const UnitStatus& record);
    ~StatusReportWindow() override;
    StatusReportWindow(const StatusReportWindow&) = delete;
    StatusReportWindow& operator=(const StatusReportWindow&) = delete;

    // Esc has asked for the window's close (the base's, at the head of the
    // input queue); every event passes the global keys; the activation event makes
    // text 0x4000B the book's topic; then the window's own handling.
    int32_t WindowEvent(UI_MESSAGE* event) override;

    uint16_t ObjectID() const { return objectID_; }
    const char* Title() const { return title_; }
    // The row's label and value field (row 0 to 31), the damage report's
    // label and field; the panes: the single pane of a group or base is
    // UpperPane(), LowerPane() then null.
    UI_LABEL* Label(int row) const;
    UI_STRING_FIELD* Field(int row) const;
    UI_LABEL* DamageLabel() const { return damageLabel_; }
    UI_STRING_FIELD* DamageField() const { return damageField_; }
    ReportTextField* UpperPane() const { return upperPane_; }
    ReportTextField* LowerPane() const { return lowerPane_; }

private:
    void PlaceRows(const UnitStatus& record);
    void MakePanes(uint16_t kindFlags);
    ReportTextField* MakePane(int32_t top, int32_t bottom, const char* title, uint16_t titleFlags,
                              void (*fill)(uint16_t, char*, int32_t));

    uint16_t objectID_ = 0;
    char title_[TITLE_LENGTH + 1] = {};
    UI_LABEL* labels_[UnitStatus::LINE_COUNT] = {};
    UI_STRING_FIELD* fields_[UnitStatus::LINE_COUNT] = {};
    UI_LABEL* damageLabel_ = nullptr;
    UI_STRING_FIELD* damageField_ = nullptr;
    ReportTextField* upperPane_ = nullptr;   // children of the window
    ReportTextField* lowerPane_ = nullptr;
};

// Makes a status report window on `objectID` from `status` and adds it to
// the desktop; answers it (null without a desktop, nothing made then).
StatusReportWindow* OpenStatusReportWindow(uint16_t objectID, const UnitStatus& status);
