// UnitStatusWindow.cpp: the unit status window: its parts, the layout of its
// rows, the refresh, the buttons, the events, the layout record and the
// command that opens it.
#include "windows/UnitStatusWindow.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "bridge/InterfaceState.h"
#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "missions/SideUnitCalls.h"
#include "units/Status.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_MAXIMIZE_BUTTON.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/ActiveMapWindow.h"
#include "windows/BitmapButton.h"
#include "windows/DatabaseViewer.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/StatusReportWindow.h"
#include "windows/StatusRowLabels.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLayoutRecord.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"
#include "world/ui2map.h"

namespace unit_status_window {


// The titles by the record's kind flags, the first that holds.
constexpr const char* TITLE_UNIT = "Unit Status";
constexpr const char* TITLE_GROUP = "Group Status";
constexpr const char* TITLE_CONTACT = "Contact Status";
constexpr const char* TITLE_BASE = "Base Status";
}  // namespace unit_status_window

namespace unit_status_window {

constexpr uint16_t TITLE_FLAGS = UI_FLAG_CENTRED | UI_FLAG_BORDER;

constexpr const char* DATABASE_TEXT = "DATABASE";
constexpr const char* REPORT_TEXT = "REPORT";

// The most a value holds, characters.
constexpr int32_t VALUE_CHARS = UnitStatus::LINE_SIZE - 1;
constexpr uint16_t FIELD_FLAGS = UI_FLAG_NOT_SELECTABLE | UI_FLAG_VIEW_ONLY;

// Where the parts go, pixels inside the client area. The labels span
// characters 1 to 16; a row is a line less 4 pixels high and the first
// stands two rows down, under the buttons.
constexpr int32_t LABEL_FIRST_CHAR = 1;
constexpr int32_t LABEL_END_CHAR = 16;
constexpr int32_t ROW_SHRINK = 4;
constexpr int32_t VALUE_GAP_CHARS = 2;   // between the longest shown label and the values
constexpr int32_t BUTTON_TOP = 5;
constexpr int32_t DATABASE_LEFT = 16;
constexpr int32_t BUTTON_WIDTH = 100;
constexpr int32_t BUTTON_GAP = 4;
constexpr uint16_t BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE;

// Where the map's command opens the window (it places itself elsewhere).
constexpr int32_t OPEN_X = 20;
constexpr int32_t OPEN_Y = 40;

}  // namespace unit_status_window

namespace unit_status_window {

// Where the DATABASE button opens a viewer, and the scenario flag that
// lets the viewer stay open beside the game.
constexpr int32_t VIEWER_X = 20;
constexpr int32_t VIEWER_Y = 40;
constexpr uint16_t SCENARIO_VIEWER_NOT_MODAL = 0x100;

const char* TitleOfKind(uint16_t kind)
{
    if (kind & UnitStatus::KIND_CONTACT)
        return TITLE_CONTACT;
    if (kind & UnitStatus::KIND_GROUP)
        return TITLE_GROUP;
    if (kind & UnitStatus::KIND_AIR_BASE)
        return TITLE_BASE;
    return TITLE_UNIT;
}

void SendRedisplay(UI_WIDGET* object)
{
    UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
    object->Event(&redisplay);
}

// The selected unit while a map window is active; 0 otherwise.
uint16_t SelectedObject()
{
    return IsMapWindowActive() ? gCurrentObjectID : 0;
}

// The DATABASE button: a viewer open shows the selected unit; else one opens.
void ShowSelectionInViewer()
{
    if (!IsMapWindowActive())
        return;
    UI_WIDGET* found = nullptr;
    if (FindWindowByType(UI_WIDGET::desktop, WINDOW_DATABASE_VIEWER, found) && found != nullptr) {
        if (auto* viewer = dynamic_cast<DatabaseViewer*>(found); viewer != nullptr) {
            viewer->ShowUnit(&gSelectedObjects, gCurrentObjectID);
            UI_WIDGET::desktop->Add(viewer);
        }
        return;
    }
    const bool modal = (gam2arena::GetScenarioFlags() & SCENARIO_VIEWER_NOT_MODAL) == 0;
    OpenDatabaseViewer(VIEWER_X, VIEWER_Y, &gSelectedObjects, gCurrentObjectID, modal);
}

}  // namespace unit_status_window

UI_WINDOW* BuildUnitStatusWindow(const LayoutRecord& record)
{
    auto* window = new UnitStatusWindow(0, 0, 0);
    if (!window->ApplyLayout(record)) {
        delete window;
        return nullptr;
    }
    return window;
}

UnitStatusWindow::UnitStatusWindow(int32_t /*x*/, int32_t /*y*/, uint16_t /*objectID*/)
    : GameWindow(0, 0, WIDTH, HEIGHT)
{
    windowType = WINDOW_UNIT_STATUS;
    status |= UI_STATUS_IN_PIXELS;
    const int32_t left = ScreenWidth() - WIDTH;
    givenRect = UI_RECT{left, TOP, left + WIDTH - 1, TOP + HEIGHT - 1};
    screenRect = givenRect;

    ClearUnitStatus(status_);
    objectID_ = 0;

    titleBar_ = new UI_TITLE_BAR(unit_status_window::TITLE_UNIT, unit_status_window::TITLE_FLAGS);
    MakeRows();
    Add(new UI_BORDER);
    Add(new UI_MAXIMIZE_BUTTON);
    Add(new UI_MINIMIZE_BUTTON);
    Add(new UI_SYSTEM_BUTTON);
    Add(titleBar_);

    const bool iconMade = MakeIcon();
    FinishWindowSetup(this);
    if (!iconMade)
        ReportResourceText(UNIT_STATUS_NO_ICON_TEXT, "UnitStatusWindow", &ErrorBox);
}

UnitStatusWindow::~UnitStatusWindow()
{
    TakeOutRows();
    for (int32_t row = 0; row < ROW_COUNT; ++row) {
        delete labels_[row];
        delete fields_[row];
    }
    delete damageLabel_;
    delete databaseButton_;
    delete reportButton_;
    DeleteMinimisedIcon(this, iconButton_);
}

// The labels, fields and buttons, made once and kept apart from the window
// until a layout adds the ones it shows.
void UnitStatusWindow::MakeRows()
{
    for (int32_t row = 0; row < ROW_COUNT; ++row) {
        labels_[row] = new UI_LABEL(0, 0, STATUS_LABEL_CELLS, STATUS_ROW_LABELS[row]);
        labels_[row]->status |= UI_STATUS_IN_PIXELS;
        fields_[row] = new UI_STRING_FIELD(0, 0, unit_status_window::VALUE_CHARS, "", unit_status_window::VALUE_CHARS + 1, 0, unit_status_window::FIELD_FLAGS, nullptr);
        fields_[row]->status |= UI_STATUS_IN_PIXELS;
    }
    damageLabel_ = new UI_LABEL(0, 0, STATUS_DAMAGE_LABEL_CELLS, STATUS_DAMAGE_LABEL);
    databaseButton_ = new UI_BUTTON(0, 0, 0, unit_status_window::DATABASE_TEXT, unit_status_window::BUTTON_FLAGS, UI_FLAG_CENTRED, &ButtonPressed,
                                    UNIT_STATUS_DATABASE);
    reportButton_ = new UI_BUTTON(0, 0, 0, unit_status_window::REPORT_TEXT, unit_status_window::BUTTON_FLAGS, UI_FLAG_CENTRED, &ButtonPressed,
                                  UNIT_STATUS_REPORT);
}

bool UnitStatusWindow::MakeIcon()
{
    const std::string title = ResourceString(UNIT_STATUS_ICON_TEXT);
    iconButton_ = MakeMinimisedIcon(this, title.c_str(), UNIT_STATUS_ICON_PICTURE);
    return iconButton_ != nullptr;
}

void UnitStatusWindow::TakeOutRows()
{
    for (int32_t row = 0; row < ROW_COUNT; ++row) {
        Remove(labels_[row]);
        Remove(fields_[row]);
        shown_[row] = false;
    }
    Remove(databaseButton_);
    Remove(reportButton_);
}

// Shows the rows that have a value, one under the other, the values in a
// column two characters after the longest label shown; then the buttons
// and the title of the record's kind.
void UnitStatusWindow::LayOutRows()
{
    ++layouts_;
    TakeOutRows();
    const int32_t charWidth = CellWidth();
    const int32_t rowHeight = CellHeight() - unit_status_window::ROW_SHRINK;

    size_t longest = 0;
    for (int32_t row = 0; row < ROW_COUNT; ++row)
        if (status_.lines[row][0] != '\0')
            longest = std::max(longest, std::strlen(STATUS_ROW_LABELS[row]));
    const int32_t valueLeft = (static_cast<int32_t>(longest) + unit_status_window::VALUE_GAP_CHARS) * charWidth;

    int32_t top = 2 * rowHeight;
    for (int32_t row = 0; row < ROW_COUNT; ++row) {
        const char* value = status_.lines[row];
        if (value[0] == '\0')
            continue;
        const auto length = static_cast<int32_t>(strnlen(value, unit_status_window::VALUE_CHARS));
        PlaceInPixels(labels_[row], UI_RECT{unit_status_window::LABEL_FIRST_CHAR * charWidth, top, unit_status_window::LABEL_END_CHAR * charWidth - 1,
                                            top + rowHeight - 1});
        PlaceInPixels(fields_[row], UI_RECT{valueLeft, top, valueLeft + (length + 1) * charWidth - 1,
                                            top + rowHeight - 1});
        fields_[row]->SetText(value);
        Add(labels_[row]);
        Add(fields_[row]);
        shown_[row] = true;
        top += rowHeight;
    }

    const int32_t buttonBottom = unit_status_window::BUTTON_TOP + CellHeight() - 1;
    const int32_t reportLeft = unit_status_window::DATABASE_LEFT + unit_status_window::BUTTON_WIDTH + unit_status_window::BUTTON_GAP;
    PlaceInPixels(databaseButton_,
                  UI_RECT{unit_status_window::DATABASE_LEFT, unit_status_window::BUTTON_TOP, unit_status_window::DATABASE_LEFT + unit_status_window::BUTTON_WIDTH - 1, buttonBottom});
    PlaceInPixels(reportButton_, UI_RECT{reportLeft, unit_status_window::BUTTON_TOP, reportLeft + unit_status_window::BUTTON_WIDTH - 1, buttonBottom});
    titleBar_->SetText(unit_status_window::TitleOfKind(status_.lineCount));
    Add(databaseButton_);
    Add(reportButton_);

    // The longest value shown whole: a contact's name ("Submerged
    // Contact-12") beside "Detect Time:" ran past the window's edge.
    int32_t clientWidth = reportLeft + unit_status_window::BUTTON_WIDTH;
    for (int32_t row = 0; row < ROW_COUNT; ++row)
        if (shown_[row])
            clientWidth = std::max(clientWidth, fields_[row]->givenRect.right + 1);
    FitClientWidth(clientWidth);
    UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
    UI_WINDOW::Event(&redisplay);
    unit_status_window::SendRedisplay(databaseButton_);
    unit_status_window::SendRedisplay(reportButton_);
}

void UnitStatusWindow::FitClientWidth(int32_t clientWidth)
{
    if (desktop == nullptr || desktop->PositionOf(this) < 0 || (status & (UI_STATUS_MINIMIZED | UI_STATUS_MAXIMIZED)) != 0)
        return;
    // The frame's side, from where the DATABASE button, placed in the
    // client area, stands on the screen.
    const int32_t side = databaseButton_->screenRect.left - databaseButton_->givenRect.left - screenRect.left;
    const int32_t width = givenRect.right - givenRect.left + 1;
    // Only ever wider: narrowed back for the next object, the window would
    // change its width and jump sideways as Space steps from unit to unit.
    const int32_t wanted = clientWidth + 2 * side;
    if (wanted <= width)
        return;
    const UI_RECT old = screenRect;
    givenRect.left = givenRect.right - wanted + 1;
    if (givenRect.left < 0) {
        givenRect.right -= givenRect.left;
        givenRect.left = 0;
    }
    screenRect = givenRect;
    SendMessage(this, UI_CODE_LAYOUT);
    RepaintAfterChange(old, false);
}

// A row that appears or goes, or a value of another length, needs a new
// layout; a value of the same length is written over the old one. Rows
// keep nothing on screen that the record no longer holds: a target or an
// incoming missile that went is gone from the window at once.
bool UnitStatusWindow::UpdateInPlace()
{
    for (int32_t row = 0; row < ROW_COUNT; ++row) {
        const char* value = status_.lines[row];
        const bool hasValue = value[0] != '\0';
        if (hasValue != shown_[row])
            return false;
        if (!hasValue)
            continue;
        const char* old = fields_[row]->GetText();
        if (old != nullptr && std::strcmp(old, value) == 0)
            continue;
        if (old == nullptr || std::strlen(old) != strnlen(value, unit_status_window::VALUE_CHARS))
            return false;
        // Setting the text redraws a field on the screen.
        fields_[row]->SetText(value);
    }
    return true;
}

void UnitStatusWindow::Refresh()
{
    // Minimised, the window shows nothing of the object; a refresh after
    // the restore brings it up to date. (The framework's state 0x100 is not
    // tested here: this framework sets it for every window on the screen.)
    if (Minimised())
        return;
    const uint16_t object = unit_status_window::SelectedObject();
    ClearUnitStatus(status_);
    GetUnitStatusText(object, &status_);
    if (object != objectID_) {
        objectID_ = object;
        LayOutRows();
        return;
    }
    if (!UpdateInPlace())
        LayOutRows();
}

int32_t UnitStatusWindow::WindowEvent(UI_MESSAGE* event)
{
    if (Minimised()) {
        FilterGlobalKeys(this, event);
        return UI_WINDOW::Event(event);
    }
    if (FilterGlobalKeys(this, event) == UI_CODE_DRAW_CURRENT)
        SetGameBookTopicFromText(UNIT_STATUS_BOOK_TOPIC_TEXT);
    return UI_WINDOW::Event(event);
}

int32_t UnitStatusWindow::ButtonPressed(UI_WIDGET* object, UI_MESSAGE* /*event*/, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return code;
    auto* const button = dynamic_cast<UI_BUTTON*>(object);
    auto* const window = EnclosingWindow<UnitStatusWindow>(button);
    if (button == nullptr)
        return UI_CODE_SELECT;
    if (button->value == UNIT_STATUS_DATABASE)
        unit_status_window::ShowSelectionInViewer();
    else if (button->value == UNIT_STATUS_REPORT && window != nullptr)
        OpenStatusReportWindow(window->objectID_, window->status_);
    return UI_CODE_SELECT;
}

const char* UnitStatusWindow::Title() const
{
    return titleBar_->GetText();
}

UI_LABEL* UnitStatusWindow::Label(int32_t row) const
{
    return row >= 0 && row < ROW_COUNT ? labels_[row] : nullptr;
}

UI_STRING_FIELD* UnitStatusWindow::Field(int32_t row) const
{
    return row >= 0 && row < ROW_COUNT ? fields_[row] : nullptr;
}

bool UnitStatusWindow::RowShown(int32_t row) const
{
    return row >= 0 && row < ROW_COUNT && shown_[row];
}

bool UnitStatusWindow::Save(std::ostream& out) const
{
    if (!out)
        return false;
    return WriteLayoutRecord(out, PlacementOfWindow(*this, WINDOW_UNIT_STATUS));
}

bool UnitStatusWindow::Load(std::istream& in)
{
    if (!in)
        return false;
    LayoutRecord record;
    if (!ReadLayoutRecord(in, WINDOW_UNIT_STATUS, record))
        return false;
    return ApplyLayout(record);
}

bool UnitStatusWindow::ApplyLayout(const LayoutRecord& record)
{
    if (record.rect.width < 1 || record.rect.height < 1)
        return false;
    // The icon takes its stored place whether or not the window stands
    // minimised, so that it comes up there when the window is minimised. A
    // place without room (a scenario's record written without one) leaves
    // the icon where it was made: minimised to a point, the window could not
    // be found again.
    if (iconButton_ != nullptr && record.icon.width >= 1 && record.icon.height >= 1) {
        const UI_RECT iconPlace = FromLayoutRect(record.icon);
        PlaceInPixels(iconButton_, iconPlace);
        iconButton_->clipRect = iconPlace;
    }
    ApplyWindowPlacement(*this, record);
    return true;
}

void OpenUnitStatusWindowCommand()
{
    if (UI_WIDGET::desktop == nullptr || !ui2map::HasMapBounds())
        return;
    UI_WIDGET* window = nullptr;
    if (FindWindowByType(UI_WIDGET::desktop, WINDOW_UNIT_STATUS, window) && window != nullptr)
        UI_WIDGET::desktop->Add(window);
    else
        UI_WIDGET::desktop->Add(new UnitStatusWindow(unit_status_window::OPEN_X, unit_status_window::OPEN_Y, unit_status_window::SelectedObject()));
    // Shown at once: the map's next redraw, which refreshes it otherwise,
    // does not come while the game is paused.
    Interface::RefreshStatusWindow();
}
