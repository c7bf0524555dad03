// GameClockWindow.h: GameClockWindow, the small window in the top right
// corner of the screen that shows the game date, the game time, the time
// compression and, while the game falls behind it, the rate the game really
// keeps (window type 4); the window menu's command that opens it or
// brings it to the front; and its builder for the window layout section. The
// bridge's notice CLOCK_CHANGED (bridge/Notice.h) shows a fresh clock in it
// after every game step.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "windows/GameWindow.h"

class BitmapButton;
class UI_DATE_FIELD;
class UI_INTEGER_FIELD;
class UI_LABEL;
class UI_TIME_FIELD;
struct GameClockRecord;
struct LayoutRecord;

// Texts (file 123) and the picture of the window.
constexpr int32_t GAME_CLOCK_TITLE_TEXT = 0x7B0042;               // the menu's title
constexpr int32_t GAME_CLOCK_COMPRESSION_LABEL_TEXT = 0x7B0055;
constexpr int32_t GAME_CLOCK_DATE_LABEL_TEXT = 0x7B0056;
constexpr int32_t GAME_CLOCK_TIME_LABEL_TEXT = 0x7B0057;
constexpr int32_t GAME_CLOCK_FIRST_UNIT_TEXT = 0x7B0058;          // the unit label before the first clock
constexpr int32_t GAME_CLOCK_NO_ICON_TEXT = 0x7B0059;
constexpr int32_t GAME_CLOCK_MINUTES_TEXT = 0x7B005A;             // game minutes per real second
constexpr int32_t GAME_CLOCK_SECONDS_TEXT = 0x7B005B;             // game seconds per real second
constexpr int32_t GAME_CLOCK_STOPPED_TEXT = 0x7B005C;             // compression 0
constexpr int32_t GAME_CLOCK_TIME_NOTE_TEXT = 0x7B005D;           // beside the time
constexpr int32_t GAME_CLOCK_BOOK_TOPIC_TEXT = 0x40009;
constexpr int32_t GAME_CLOCK_ICON_PICTURE = 0x30002;

// The title of a clock window rebuilt from a saved window layout.
constexpr const char* GAME_CLOCK_LAYOUT_TITLE = "Game Status";
// The label of the row of the rate a game behind its compression keeps.
constexpr const char* GAME_CLOCK_ACTUAL_LABEL = "Actual: ";

class GameClockWindow : public GameWindow {
public:
    static constexpr int32_t WIDTH = 250;    // pixels
    // The height of the window of three rows; it stands one row (CellHeight)
    // taller, for the row of the rate kept (Height).
    static constexpr int32_t HEIGHT = 100;
    static int32_t Height();
    // Rates kept from this many game seconds per real second on are shown
    // in game minutes: the field is three cells wide.
    static constexpr uint32_t MINUTES_FROM = 1000;
    // Where the menu opens it: this far in from the screen's right edge, and
    // this far down.
    static constexpr int32_t RIGHT_INSET = 250;
    static constexpr int32_t TOP = 20;

    // The window at (x, y) in pixels, 250 wide and Height() high, of fixed
    // size, with the title: four rows (time, date, compression with its
    // unit, and the rate kept, empty until SetBehindRate shows one) and a
    // note beside the time, a border, minimise and system buttons and a
    // title bar.
    // Its icon is a BitmapButton of the title and picture 0x30002; when that
    // picture cannot be had an error box shows text 0x7B0059 and the window
    // goes on without one. Shows the record.
    GameClockWindow(const GameClockRecord& record, int32_t x, int32_t y, const char* title);
    ~GameClockWindow() override;
    GameClockWindow(const GameClockWindow&) = delete;
    GameClockWindow& operator=(const GameClockWindow&) = delete;

    // Shows a record; nothing while the window is minimised (its fields stay
    // as they were until the next record after a restore). The year byte
    // counts from 1900 (99 is 1999, 105 is 2005). The compression, a signed
    // 16-bit value, is shown in game minutes per second with text 0x7B005A
    // when it is a whole number of minutes, else as it is with text 0x7B005B;
    // 0 shows 0 with text 0x7B005C. A date that is no date (a record of
    // zeros, as before a scenario runs) leaves the date field empty.
    void SetClock(const GameClockRecord& record);
    // Shows the game seconds per real second a game behind its compression
    // keeps on the fourth row, "Actual: " with the rate in seconds and text
    // 0x7B005B, or from MINUTES_FROM on in whole game minutes (rounded) and
    // text 0x7B005A; 0 empties the row. Nothing while minimised.
    void SetBehindRate(uint32_t rate);

    // The window's record of the window layout section, little-endian:
    //   type            u16   4 (written by SaveLayout; LoadLayout starts after it)
    //   left, top       i16   the normal rectangle (while minimised, the one
    //                         it is restored to), positions scaled by
    //                         gLayoutScale
    //   width, height   i16   right - left, bottom - top
    //   minimised       u8    1 minimised
    //   left, top       i16   the icon's rectangle, positions scaled
    //   width, height   i16
    // Each answers false when the stream is not good. LoadLayout also answers
    // false, the window unchanged, for a record cut short or of a width or
    // height below 1 (no window is that small: the record is damaged); a
    // record with the minimised byte 1 restores to its rectangle and stands
    // minimised at the icon's.
    bool SaveLayout(std::ostream& out) const;
    bool LoadLayout(std::istream& in);
    // The same placement from a record read whole; false, the window
    // unchanged, for a width or height below 1. The window keeps its own
    // size whatever size the record gives: it cannot be sized, and a layout
    // saved when it was a row lower would cut off its fourth row.
    bool ApplyLayout(const LayoutRecord& record);

    // The notice CLOCK_CHANGED is taken, minimised or not: it sets the clock
    // to the game's and the rate kept to the game's behind rate (nothing
    // when the game has none, or while minimised). Once the scenario has
    // ended (gam2arena::HasGameEnded) the compression shows as 0 and no
    // rate kept shows: the game no longer runs at either.
    // While minimised, the window's own handling, and what that leaves
    // unused (UI_KEY_EVENT or UI_CODE_NOT_HANDLED) goes to the main window.
    // Otherwise a key never reaches the window: every key, Esc included,
    // goes to the main window and its answer comes back (UI_KEY_EVENT
    // without one). The activation
    // event makes text 0x40009 the book's topic; UI_CODE_INITIALIZE (which
    // the desktop also sends when the window is added) sets the kept date and
    // time to 0, leaving the fields as they are; both, and every other event,
    // then go to the window.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc first asks for this window's close (at the head of the queue),
    // unless the window is minimised; the key goes on.
    EscKey OnEsc(UI_MESSAGE& /*event*/) override { return CloseUnlessMinimised(); }

    // The date and time of the last record shown: year (1900 onwards),
    // month, day, hour, minute, second; and the compression as shown.
    int32_t Year() const { return year_; }
    int32_t Month() const { return month_; }
    int32_t Day() const { return day_; }
    int32_t Hour() const { return hour_; }
    int32_t Minute() const { return minute_; }
    int32_t Second() const { return second_; }
    int32_t Compression() const { return compression_; }
    uint32_t BehindRate() const { return behindRate_; }

    UI_TIME_FIELD* TimeField() const { return timeField_; }
    UI_DATE_FIELD* DateField() const { return dateField_; }
    UI_INTEGER_FIELD* CompressionField() const { return compressionField_; }
    UI_LABEL* UnitLabel() const { return unitLabel_; }
    // The fourth row: its label, the rate and the rate's unit.
    UI_LABEL* ActualLabel() const { return actualLabel_; }
    UI_LABEL* ActualRate() const { return actualRate_; }
    UI_LABEL* ActualUnit() const { return actualUnit_; }
    BitmapButton* Icon() const { return iconButton_; }

private:
    // Adds a row's label at column 1 of row; answers the column after it,
    // where the row's field starts.
    int32_t AddRowLabel(int32_t row, const std::string& text);
    void ShowUnit(const std::string& text);

    int32_t compression_ = 0;
    uint32_t behindRate_ = 0;
    int32_t year_ = 0;
    int32_t month_ = 0;
    int32_t day_ = 0;
    int32_t hour_ = 0;
    int32_t minute_ = 0;
    int32_t second_ = 0;

    // The unit texts, read once: SetClock runs after every game step.
    std::string minutesText_;
    std::string secondsText_;
    std::string stoppedText_;
    const std::string* unitShown_ = nullptr;   // which of them the unit label shows

    UI_TIME_FIELD* timeField_ = nullptr;          // client objects of the window
    UI_DATE_FIELD* dateField_ = nullptr;
    UI_INTEGER_FIELD* compressionField_ = nullptr;
    UI_LABEL* unitLabel_ = nullptr;
    UI_LABEL* actualLabel_ = nullptr;
    UI_LABEL* actualRate_ = nullptr;
    UI_LABEL* actualUnit_ = nullptr;
    BitmapButton* iconButton_ = nullptr;          // held as icon, in no list; owned
};

// The window menu's clock command: while a scenario is loaded (the map has
// its bounds), brings the desktop's clock window to the front, or opens one
// at (screen width - 250, 20) titled by text 0x7B0042 with the game's clock
// (a record of zeros without one; a compression of 0 once the scenario has
// ended) and its behind rate. Nothing without a desktop.
void OpenClockWindowCommand();

// The window of a type-4 record of the window layout section, not yet on the
// desktop: titled "Game Status" at (screen width - 250, 20) with the game's
// clock, then placed by the record. Null for a record of a width or height
// below 1.
UI_WINDOW* BuildGameClockWindow(const LayoutRecord& record);
