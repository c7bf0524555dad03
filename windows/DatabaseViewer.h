// DatabaseViewer.h: the platform database viewer, the window in which the
// player browses the classes of ships, submarines, aircraft, weapons and
// facilities and, for a platform class, its sensors, its mounts (an
// aircraft's loadouts) and the weapons of a mount. A sorted entry list on the
// left, the report of the chosen entry on the right, the entry's name in the
// title. It opens from the map's database command (OpenDatabaseWindowCommand)
// and from the unit status window (OpenDatabaseViewer, ShowUnit); it reads
// the viewer's temporary tables, so every scenario load closes it first
// (CloseDatabaseViewers).
#pragma once

#include <array>
#include <cstdint>

#include "bridge/WindowTypes.h"
#include "core/Chain.h"
#include "core/StringNode.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "windows/GameWindow.h"

class IDList;
class LetterJumpListBox;
class UI_BUTTON;
class UI_TITLE_BAR;

// Pages.
constexpr uint16_t VIEWER_PAGE_PLATFORMS = 1;
constexpr uint16_t VIEWER_PAGE_SENSORS = 2;
constexpr uint16_t VIEWER_PAGE_MOUNTS = 3;
constexpr uint16_t VIEWER_PAGE_WEAPONS = 4;

// Command values of the rows and buttons.
constexpr int32_t VIEWER_CMD_ROW = 1;
constexpr int32_t VIEWER_CMD_SHOW_ALL = 2;
constexpr int32_t VIEWER_CMD_SENSORS = 3;
constexpr int32_t VIEWER_CMD_MOUNTS = 4;
constexpr int32_t VIEWER_CMD_PICTURE = 6;
constexpr int32_t VIEWER_CMD_WEAPONS = 7;
constexpr int32_t VIEWER_CMD_PLATFORMS = 9;
constexpr int32_t VIEWER_CMD_MOUNT = 12;
constexpr int32_t VIEWER_CMD_SHIPS = 24;
constexpr int32_t VIEWER_CMD_SUBS = 25;
constexpr int32_t VIEWER_CMD_PLANES = 26;
constexpr int32_t VIEWER_CMD_WEAPON_TYPE = 27;
constexpr int32_t VIEWER_CMD_FACILITIES = 28;

// The size of the report buffer and of the title buffer.
constexpr uint16_t VIEWER_REPORT_SIZE = 2048;
constexpr uint16_t VIEWER_TITLE_SIZE = 80;

// The text of the reference book's page on the viewer (its topic).
constexpr int32_t VIEWER_BOOK_TOPIC_TEXT = 0x4001D;

// The report pane: a multi-line text field in which Esc asks for the viewer
// to be closed.
class ViewerReportPane : public UI_TEXT_FIELD {
public:
    ViewerReportPane(int32_t left, int32_t top, int32_t width, int32_t height, const char* newText,
                     int32_t newMaxLength, uint16_t listFlagBits, uint16_t objectFlags);
    ~ViewerReportPane() override = default;

    // Esc puts the close request {UI_CODE_CLOSE} for the field's top-level
    // window at the head of the input queue (CloseTopLevelOnEsc); every
    // event is then the text field's.
    int32_t Event(UI_MESSAGE* event) override;
};

class DatabaseViewer : public GameWindow {
public:
    // A 600 x 300 pixel window at (x, y) of type 7, showing the classes of
    // the kind of unit `unitID` (ships without such a unit) on its platform
    // page. `unitList` (may be null) stays the caller's and must outlive the
    // viewer or be replaced through ShowUnit.
    DatabaseViewer(int32_t x, int32_t y, const IDList* unitList, uint16_t unitID);
    // Empties the entry list, deletes every control it made once, and the
    // picture window it opened when that is still on the desktop.
    ~DatabaseViewer() override;
    DatabaseViewer(const DatabaseViewer&) = delete;
    DatabaseViewer& operator=(const DatabaseViewer&) = delete;

    // F11 opens the reference book at the viewer's page; then the global
    // keys, then the window's own handling. A viewer closed (CloseLater)
    // while it handles an event deletes itself when that event is done.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc closes the viewer (at the head of the queue) whichever of its
    // objects is current, the report pane too, unless it is closing already;
    // the key goes on.
    EscKey OnEsc(UI_MESSAGE& event) override;

    // Whether the viewer is handling an event now (its WindowEvent is
    // running).
    bool Busy() const { return eventDepth_ > 0; }
    // For a viewer already off the desktop while Busy: it deletes itself at
    // the end of the event it handles and does nothing more until then.
    void CloseLater() { closing_ = true; }

    // Shows the classes of another unit: takes the unit and list, builds the
    // present page anew and comes to the front. Page, type, record ids and
    // "show all" stay.
    void ShowUnit(const IDList* unitList, uint16_t unitID);

    // Acts on a row's or button's command value as the user's choosing does.
    void Command(int32_t value, UI_WIDGET* source);

    // What the window shows, for its opener and its tests.
    uint16_t Page() const { return page_; }
    char TypeLetter() const { return static_cast<char>(typeLetter_); }
    bool ShowAll() const { return showAll_ != 0; }
    uint32_t CurrentRecord() const { return currentRecord_; }
    uint32_t SavedPlatform() const { return savedPlatform_; }
    uint32_t SavedMount() const { return savedMount_; }
    const char* Title() const { return title_; }
    const char* ReportText() const { return report_; }
    LetterJumpListBox* EntryList() const { return entryList_; }
    UI_WIDGET* PictureWindow() const { return pictureWindow_; }
    // The button of that command value when the present page shows it.
    UI_BUTTON* ShownButton(int32_t value) const;

    // Writes the title and the report for one entry (empty: none).
    void ShowEntry(const char* name, uint16_t page, char typeLetter, bool empty);

private:
    void BuildPage();
    Chain<StringNode>* PlatformList();
    void ClearPage();
    // The page's controls that the viewer owns (null where not made).
    std::array<UI_WIDGET*, 14> PageControls() const;
    void PageChange();
    void OpenPicture();
    void AddControl(UI_WIDGET* control);
    UI_BUTTON* TextButton(UI_BUTTON*& field, int32_t column, const char* text, int32_t value);

    uint16_t unitID_ = 0;
    uint32_t savedPlatform_ = 0;
    uint32_t savedMount_ = 0;
    uint32_t currentRecord_ = 0;
    uint16_t typeLetter_ = 'S';
    const IDList* unitList_ = nullptr;
    uint8_t showAll_ = 0;
    char report_[VIEWER_REPORT_SIZE] = {};
    char title_[VIEWER_TITLE_SIZE] = {};

    UI_BUTTON* pictureButton_ = nullptr;
    UI_BUTTON* mountButton_ = nullptr;
    UI_BUTTON* mountsButton_ = nullptr;
    UI_BUTTON* sensorsButton_ = nullptr;
    UI_BUTTON* showAllButton_ = nullptr;
    UI_BUTTON* weaponsButton_ = nullptr;
    UI_BUTTON* platformsButton_ = nullptr;
    UI_BUTTON* typeButtons_[5] = {};
    UI_TITLE_BAR* titleBar_ = nullptr;
    ViewerReportPane* reportPane_ = nullptr;
    LetterJumpListBox* entryList_ = nullptr;
    UI_WIDGET* border_ = nullptr;
    UI_WIDGET* systemButton_ = nullptr;
    UI_WIDGET* pictureWindow_ = nullptr;
    uint16_t page_ = VIEWER_PAGE_PLATFORMS;
    uint16_t eventDepth_ = 0;
    bool closing_ = false;

    int32_t HandleEvent(UI_MESSAGE* event);
};

// The command value of the last row or button any viewer handled (0 at
// start; a new viewer does not reset it).
extern uint16_t gViewerLastCommand;

// Creates a viewer at (x, y) for the unit and list and adds it to the
// desktop. Modal: the viewer locks the desktop and this call serves it until
// it is closed (Esc, its close request, Alt-F4, the program's exit request,
// which is passed on, or a scenario load), then removes and deletes it if it
// is still there. Answers the viewer when not modal, else null. Nothing
// without a desktop.
DatabaseViewer* OpenDatabaseViewer(int32_t x, int32_t y, const IDList* unitList, uint16_t unitID, bool modal);

// The map's database command: a viewer already open comes to the front;
// else a viewer opens at (20, 40) on the selection and the selected unit
// (no list and no unit unless a map window is active), modal unless the
// realism flags (RealismLevel) have 0x100.
void OpenDatabaseWindowCommand(bool mapWindowActive);

// Removes and deletes every viewer on the desktop and ends a modal loop
// serving one; a viewer whose own event led here (a load asked for with a
// key it passed on) goes off the desktop now and is deleted when that event
// is done. Runs before the viewer's temporary tables are freed.
void CloseDatabaseViewers();
