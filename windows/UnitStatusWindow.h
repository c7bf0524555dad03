// UnitStatusWindow.h: UnitStatusWindow, the small window at the right edge
// of the screen that describes the object selected on the map (an own unit,
// a group, an air base or a contact) as rows of a label and a value, with
// the DATABASE and REPORT buttons; its layout record (type 13) and the
// command that opens it or brings it to the front. The rows come from the
// unit model's status texts (units/Status.h); the report window it opens is
// StatusReportWindow.h's.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "units/UnitStatus.h"
#include "windows/GameWindow.h"

class BitmapButton;
class UI_BUTTON;
class UI_LABEL;
class UI_STRING_FIELD;
class UI_TITLE_BAR;
struct LayoutRecord;

// The icon's text and picture, the text shown when the icon cannot be made,
// and the book topic set when the window comes to the front.
constexpr int32_t UNIT_STATUS_ICON_TEXT = 0x7B0061;
constexpr int32_t UNIT_STATUS_NO_ICON_TEXT = 0x7B0062;
constexpr int32_t UNIT_STATUS_ICON_PICTURE = 0x30006;
constexpr int32_t UNIT_STATUS_BOOK_TOPIC_TEXT = 0x4000B;

// The button values of DATABASE and REPORT.
constexpr int32_t UNIT_STATUS_DATABASE = 3;
constexpr int32_t UNIT_STATUS_REPORT = 4;

class UnitStatusWindow : public GameWindow {
public:
    static constexpr int32_t WIDTH = 250;   // pixels
    static constexpr int32_t HEIGHT = 264;
    static constexpr int32_t TOP = 122;
    static constexpr int32_t ROW_COUNT = UnitStatus::LINE_COUNT;

    // 250 by 264 pixels at the right edge of the display, 122 from its top,
    // window type 13, empty (object 0, nothing laid out: only the frame,
    // the title "Unit Status" and the icon). The position and object given
    // are not used: the window always starts there and empty. The icon is a
    // BitmapButton of picture 0x30006 titled by text 0x7B0061; when it
    // cannot be made an error box shows text 0x7B0062 and the window goes on
    // without one.
    UnitStatusWindow(int32_t x, int32_t y, uint16_t objectID);
    // Deletes the rows' labels and fields, the "Damage Report:" label and
    // both buttons, shown or not, and the icon.
    ~UnitStatusWindow() override;
    UnitStatusWindow(const UnitStatusWindow&) = delete;
    UnitStatusWindow& operator=(const UnitStatusWindow&) = delete;

    // Shows the selection afresh (Interface::RefreshStatusWindow calls it
    // after every map update). Minimised, nothing. The object is the
    // selected unit (gCurrentObjectID) while a map window is active, else 0;
    // its status record is filled anew. A new object, or a row that appears
    // or goes, lays the window out again; so does a value that changes its
    // length; a value of the same length is written into its field in place.
    void Refresh() override;

    // Every event passes the global keys (FilterGlobalKeys); the activation
    // event makes text 0x4000B the book's topic; the window's own handling
    // follows in every case. Minimised, only the global keys and the
    // window's own handling.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc asks for the window's close (at the head of the input queue),
    // unless the window is minimised; the key goes on.
    EscKey OnEsc(UI_MESSAGE& /*event*/) override { return CloseUnlessMinimised(); }

    // The type-13 record of the window layout section, little-endian:
    //   type            u16   13 (written by Save; Load starts after it)
    //   left, top       i16   the normal rectangle (while minimised or
    //   width, height   i16   maximised, the one it is restored to),
    //                         positions scaled by gLayoutScale
    //   minimised       u8    1 minimised, anything else not
    //   left, top       i16   the icon's rectangle, positions scaled
    //   width, height   i16
    // Save answers false when the stream is bad (nothing written), else
    // whether every byte went. Load answers false, with the window
    // unchanged, for a bad stream, a record cut short, or a width or height
    // below 1 (a damaged record). A record with the minimised byte 1 keeps
    // its rectangle to restore to and stands minimised at the icon's.
    bool Save(std::ostream& out) const;
    bool Load(std::istream& in);
    // The placement of a record read whole; false, nothing changed, for a
    // width or height below 1. The icon takes the record's place for it
    // unless that place has no room (a width or height below 1).
    bool ApplyLayout(const LayoutRecord& record);

    // The button routine of DATABASE and REPORT (code 1002, the press; any
    // other code comes back unchanged). DATABASE, while a map window is
    // active: a database viewer already open shows the selected unit and
    // comes to the front; else a viewer opens at (20, 40) on the selection
    // and the selected unit, modal unless the scenario's flags hold 0x100.
    // REPORT opens a status report window on the shown object with this
    // window's status record.
    static int32_t ButtonPressed(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);

    // What the window shows.
    uint16_t ObjectID() const { return objectID_; }
    const UnitStatus& Status() const { return status_; }
    const char* Title() const;
    // Row 0 to 31's label and field; the "Damage Report:" label.
    UI_LABEL* Label(int32_t row) const;
    UI_STRING_FIELD* Field(int32_t row) const;
    UI_LABEL* DamageReportLabel() const { return damageLabel_; }
    UI_BUTTON* DatabaseButton() const { return databaseButton_; }
    UI_BUTTON* ReportButton() const { return reportButton_; }
    BitmapButton* Icon() const { return iconButton_; }
    // Whether the row stands in the window now.
    bool RowShown(int32_t row) const;
    // Layouts run since the window was made.
    uint32_t Layouts() const { return layouts_; }

private:
    void MakeRows();
    void LayOutRows();
    // Widens the window leftwards, its right edge kept, until a client area
    // clientWidth pixels wide fits in it; never narrows it, so that it keeps
    // one width from object to object. Only on the screen, neither
    // minimised nor maximised.
    void FitClientWidth(int32_t clientWidth);
    void TakeOutRows();
    // Whether the fields match the record row for row (false: a new layout
    // is due); writes same-length changes in place meanwhile.
    bool UpdateInPlace();
    bool MakeIcon();

    uint16_t objectID_ = 0;
    UnitStatus status_;
    UI_TITLE_BAR* titleBar_ = nullptr;
    UI_LABEL* labels_[ROW_COUNT] = {};
    UI_STRING_FIELD* fields_[ROW_COUNT] = {};
    bool shown_[ROW_COUNT] = {};
    UI_LABEL* damageLabel_ = nullptr;       // made, never shown here
    UI_BUTTON* databaseButton_ = nullptr;
    UI_BUTTON* reportButton_ = nullptr;
    BitmapButton* iconButton_ = nullptr;    // held as icon, in no list; owned
    uint32_t layouts_ = 0;
};

// The map's Unit Status command: with a scenario loaded, the unit status
// window on the desktop comes to the front, or a new one opens at (20, 40)
// (it places itself); either is refreshed at once, as a map redraw would,
// so that it shows the selected object even in a paused game. Nothing
// without a desktop or a scenario.
void OpenUnitStatusWindowCommand();

// The window of a type-13 record of the window layout section, not yet on
// the desktop: a record read whole makes a window placed as the record says;
// null otherwise.
UI_WINDOW* BuildUnitStatusWindow(const LayoutRecord& record);
