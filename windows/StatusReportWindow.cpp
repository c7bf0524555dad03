// StatusReportWindow.cpp: the status report window: its placement and title,
// the status rows in two columns, the damage report, the text panes chosen by
// the object's kind, and its events.
#include "windows/StatusReportWindow.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/MapObjects.h"
#include "units/Status.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/GameBookTopic.h"
#include "windows/ReportTextField.h"
#include "windows/ScrolledList.h"
#include "windows/StatusRowLabels.h"
#include "windows/TextCut.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace status_report_window {


// The window is a fixed size; its title bar centred and bordered, as are the
// titles of the roster and facilities panes.
constexpr uint16_t REPORT_WINDOW_FLAGS = UI_WINDOW_NO_SIZE;
constexpr uint16_t CENTRED_TITLE_FLAGS = UI_FLAG_CENTRED | UI_FLAG_BORDER;
constexpr uint16_t PLAIN_TITLE_FLAGS = 0;
// The value fields and panes show the snapshot: the user reads them only.
constexpr uint16_t VALUE_FIELD_FLAGS = UI_FLAG_VIEW_ONLY;

constexpr uint16_t PANE_FLAGS = UI_FLAG_VIEW_ONLY | UI_FLAG_BORDER;

// Below this height the window keeps 22 pixels above and below it rather
// than a sixth of the screen.
constexpr int32_t LEAST_HEIGHT = 436;
constexpr int32_t NARROW_MARGIN = 22;

// The panes span x from PANE_LEFT to the window's width less PANE_RIGHT_GAP,
// and end PANE_BOTTOM_GAP above its bottom; the text rows take the top nine
// lines.
constexpr int32_t PANE_LEFT = 5;

constexpr int32_t PANE_RIGHT_GAP = 12;
constexpr int32_t PANE_BOTTOM_GAP = 27;
constexpr int32_t PANE_GAP = 5;
constexpr int32_t ROW_LINES = 9;
// The sensor pane of a unit or contact starts halfway between the rows' end
// and this far above the window's bottom; the mount pane takes the room above.
constexpr int32_t PANE_SPLIT_BASE = 22;

constexpr const char* TITLE_TAIL = " Status Report";
// The column titles of the panes.
constexpr const char* SENSOR_TITLE = " SENSOR NAME                     STATUS";
constexpr const char* EMISSION_TITLE = "  DETECTED EMISSIONS              TYPE";
constexpr const char* MOUNT_TITLE = "     MOUNT NAME                    ROF CAPACITY   STATUS";
constexpr const char* ROSTER_TITLE = "ROSTER";
constexpr const char* FACILITIES_TITLE = "FACILITIES";

// The first column of the rows, in characters.
constexpr int32_t FIRST_COLUMN = 1;
// The damage report's value starts here, in characters.
constexpr int32_t DAMAGE_VALUE_COLUMN = 17;

// The text of a record's row, never past its 33 bytes.
std::string RowText(const UnitStatus& status, int row)
{
    return std::string(status.lines[row], strnlen(status.lines[row], UnitStatus::LINE_SIZE - 1));
}

}  // namespace status_report_window

StatusReportWindow::StatusReportWindow(uint16_t objectID, const UnitStatus& record)
    : GameWindow(0, 0, 0, 0, 0, status_report_window::REPORT_WINDOW_FLAGS), objectID_(objectID)
{
    // A sixth of the screen above and below, unless that leaves the window
    // less than 436 pixels high.
    const int32_t screenWidth = ScreenWidth();
    const int32_t screenHeight = ScreenHeight();
    int32_t margin = screenHeight / 6;
    if (screenHeight - 2 * margin < status_report_window::LEAST_HEIGHT)
        margin = status_report_window::NARROW_MARGIN;
    const int32_t left = (screenWidth - WIDTH) >> 1;
    status |= UI_STATUS_IN_PIXELS;
    givenRect = UI_RECT{left, margin, left + WIDTH, screenHeight - margin};
    screenRect = givenRect;

    const std::string name = status_report_window::RowText(record, 0);
    CopyTextCut(title_, TITLE_LENGTH, (name + status_report_window::TITLE_TAIL).c_str());

    for (int row = 0; row < UnitStatus::LINE_COUNT; ++row) {
        labels_[row] = new UI_LABEL(0, 0, STATUS_LABEL_CELLS, STATUS_ROW_LABELS[row]);
        fields_[row] = new UI_STRING_FIELD(0, 0, VALUE_LENGTH, "", VALUE_LENGTH + 1, 0, status_report_window::VALUE_FIELD_FLAGS, nullptr);
    }
    damageLabel_ = new UI_LABEL(0, 0, STATUS_DAMAGE_LABEL_CELLS, STATUS_DAMAGE_LABEL);
    damageField_ = new UI_STRING_FIELD(0, 0, DAMAGE_LENGTH, "", DAMAGE_LENGTH + 1, 0, status_report_window::VALUE_FIELD_FLAGS, nullptr);

    PlaceRows(record);
    Add(new UI_BORDER);
    Add(new UI_SYSTEM_BUTTON);
    Add(new UI_TITLE_BAR(title_, status_report_window::CENTRED_TITLE_FLAGS));
    MakePanes(record.lineCount);
    windowType = WINDOW_STATUS_REPORT;
    FinishWindowSetup(this);
}

StatusReportWindow::~StatusReportWindow()
{
    // The rows, shown or not, are this window's own; the damage report's
    // field too, which an empty report leaves out of the window.
    for (int row = 0; row < UnitStatus::LINE_COUNT; ++row) {
        Remove(labels_[row]);
        delete labels_[row];
        Remove(fields_[row]);
        delete fields_[row];
    }
    Remove(damageLabel_);
    delete damageLabel_;
    Remove(damageField_);
    delete damageField_;
}

UI_LABEL* StatusReportWindow::Label(int row) const
{
    return row >= 0 && row < UnitStatus::LINE_COUNT ? labels_[row] : nullptr;
}

UI_STRING_FIELD* StatusReportWindow::Field(int row) const
{
    return row >= 0 && row < UnitStatus::LINE_COUNT ? fields_[row] : nullptr;
}

// The rows with a value, two to a line: the first at column 1, the second at
// half the window's width; each label 15 characters wide and its value two
// characters after the longest shown label. The damage report follows on a
// line of its own.
void StatusReportWindow::PlaceRows(const UnitStatus& record)
{
    const int32_t cell = CellWidth();
    const int32_t lineStep = CellHeight() - 2;
    const int32_t half = ((givenRect.right - givenRect.left) / 2) / cell;

    int32_t longest = 0;
    for (int row = 0; row < UnitStatus::LINE_COUNT; ++row)
        if (record.lines[row][0] != '\0')
            longest = std::max<int32_t>(longest, static_cast<int32_t>(std::strlen(STATUS_ROW_LABELS[row])));

    int32_t y = 0;
    bool secondColumn = false;
    for (int row = 0; row < UnitStatus::LINE_COUNT; ++row) {
        const std::string value = status_report_window::RowText(record, row);
        if (value.empty())
            continue;
        const int32_t x = secondColumn ? half : status_report_window::FIRST_COLUMN;
        const auto n = static_cast<int32_t>(value.size());
        Add(Placed(labels_[row], x * cell, y, (x + STATUS_LABEL_CELLS) * cell, y + lineStep - 1));
        fields_[row]->SetText(value.c_str());
        Add(Placed(fields_[row], (x + longest + 1) * cell, y, (x + longest + n + 2) * cell, y + lineStep - 1));
        if (secondColumn)
            y += lineStep;
        secondColumn = !secondColumn;
    }
    if (secondColumn)
        y += lineStep;   // the damage report starts the line after a half-filled one

    const std::string damage(record.damageReport, strnlen(record.damageReport, UnitStatus::DAMAGE_REPORT_SIZE - 1));
    if (damage.empty())
        return;
    const auto n = static_cast<int32_t>(damage.size());
    Add(Placed(damageLabel_, status_report_window::FIRST_COLUMN * cell, y, (status_report_window::FIRST_COLUMN + STATUS_LABEL_CELLS) * cell, y + lineStep - 1));
    damageField_->SetText(damage.c_str());
    Add(Placed(damageField_, status_report_window::DAMAGE_VALUE_COLUMN * cell, y, (status_report_window::DAMAGE_VALUE_COLUMN + n + 1) * cell, y + lineStep - 1));
}

// A pane of the object's text from fill over the rows [top, bottom] of the
// window, with its column title and scroll bar.
ReportTextField* StatusReportWindow::MakePane(int32_t top, int32_t bottom, const char* title, uint16_t titleFlags,
                                              void (*fill)(uint16_t, char*, int32_t))
{
    std::vector<char> text(PANE_TEXT_BYTES, '\0');
    fill(objectID_, text.data(), PANE_TEXT_BYTES);
    text.back() = '\0';
    auto* pane = new ReportTextField(0, 0, 0, 0, text.data(), PANE_TEXT_BYTES - 1, 0, status_report_window::PANE_FLAGS, nullptr);
    // The title goes in before the bar: the support objects take their room
    // in the order they were added.
    pane->Add(new UI_TITLE_BAR(title, titleFlags));
    const int32_t right = givenRect.right - givenRect.left - status_report_window::PANE_RIGHT_GAP;
    return NewScrolledPane(pane, status_report_window::PANE_LEFT, top, right - status_report_window::PANE_LEFT + 1, bottom - top + 1,
                           ListBorders::LIST_AND_BAR);
}

// An own unit or a contact (neither group nor air base): its sensors (or the
// emissions detected from it) below and its mounts above; a group: its
// roster; an air base: its facilities.
void StatusReportWindow::MakePanes(uint16_t kindFlags)
{
    const int32_t lineHeight = CellHeight();
    const int32_t height = givenRect.bottom - givenRect.top;
    const int32_t top = status_report_window::ROW_LINES * lineHeight + status_report_window::PANE_GAP;
    const int32_t bottom = height - status_report_window::PANE_BOTTOM_GAP;

    if ((kindFlags & (UnitStatus::KIND_GROUP | UnitStatus::KIND_AIR_BASE)) == 0) {
        const int32_t lowerTop = (status_report_window::ROW_LINES * lineHeight + (height - status_report_window::PANE_SPLIT_BASE)) >> 1;
        const char* sensorTitle = game2ui_calls::IsContactOfPlayer(objectID_) ? status_report_window::SENSOR_TITLE : status_report_window::EMISSION_TITLE;
        lowerPane_ = MakePane(lowerTop, bottom, sensorTitle, status_report_window::PLAIN_TITLE_FLAGS, &GetUnitSensorText);
        upperPane_ = MakePane(top, lowerTop - status_report_window::PANE_GAP, status_report_window::MOUNT_TITLE, status_report_window::PLAIN_TITLE_FLAGS, &GetUnitWeaponsText);
        Add(lowerPane_);
        Add(upperPane_);
        return;
    }
    if ((kindFlags & UnitStatus::KIND_GROUP) != 0)
        upperPane_ = MakePane(top, bottom, status_report_window::ROSTER_TITLE, status_report_window::CENTRED_TITLE_FLAGS, &GetGroupRosterText);
    else
        upperPane_ = MakePane(top, bottom, status_report_window::FACILITIES_TITLE, status_report_window::CENTRED_TITLE_FLAGS, &GetBaseFacilitiesText);
    Add(upperPane_);
}

int32_t StatusReportWindow::WindowEvent(UI_MESSAGE* event)
{
    const int32_t filtered = FilterGlobalKeys(this, event);
    if (filtered == UI_CODE_DRAW_CURRENT)
        SetGameBookTopicFromText(REPORT_BOOK_TOPIC_TEXT);
    return UI_WINDOW::Event(event);
}

StatusReportWindow* OpenStatusReportWindow(uint16_t objectID, const UnitStatus& status)
{
    if (UI_WIDGET::desktop == nullptr)
        return nullptr;
    auto* window = new StatusReportWindow(objectID, status);
    UI_WIDGET::desktop->Add(window);
    return window;
}
