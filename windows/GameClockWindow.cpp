// GameClockWindow.cpp: the game clock window: its parts, the clock and the
// behind rate it shows, its events, its layout record, the menu command that
// opens it and the calls it installs for the bridge and the layout section.
#include "windows/GameClockWindow.h"

#include <algorithm>
#include <string>

#include "bridge/ArenaAccessors.h"
#include "bridge/Notice.h"
#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_DATE_FIELD.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_INTEGER_FIELD.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_MAXIMIZE_BUTTON.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TIME_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/BitmapButton.h"
#include "windows/ChildWindows.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLayoutRecord.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"
#include "world/ui2map.h"

namespace game_clock_window {


// The rows of the window, in character cells from the client area's top
// left: time, date and compression one under another, the labels one cell
// in, each field right after its label.
constexpr int32_t TIME_ROW = 0;
constexpr int32_t DATE_ROW = 1;
constexpr int32_t COMPRESSION_ROW = 2;
constexpr int32_t ACTUAL_ROW = 3;

constexpr int32_t LABEL_COLUMN = 1;
constexpr int32_t TIME_FIELD_WIDTH = 10;         // cells
constexpr int32_t DATE_FIELD_WIDTH = 20;
constexpr int32_t COMPRESSION_FIELD_WIDTH = 3;
constexpr int32_t UNIT_OFFSET = 4;               // the unit label, from the compression field's column
constexpr int32_t NOTE_COLUMN = 22;              // the note beside the time
constexpr const char* COMPRESSION_RANGE = "-9999..9999";

// The fields show the clock; nothing typed into them could change it.
constexpr uint16_t FIELD_FLAGS = UI_FLAG_NOT_SELECTABLE | UI_FLAG_VIEW_ONLY;
constexpr uint16_t TITLE_FLAGS = UI_FLAG_CENTRED | UI_FLAG_BORDER;
constexpr uint16_t TIME_FLAGS = UI_TIME_SECONDS | UI_TIME_24_HOUR | UI_TIME_ZERO_FILL;   // "09:05:30"
constexpr uint16_t DATE_FLAGS = UI_DATE_MILITARY;                                       // "5 March 1991"

constexpr int32_t SECONDS_PER_MINUTE = 60;
constexpr int32_t FIRST_YEAR = 1900;   // the record's year byte counts from it

// The length of a text in cells: one a character.
int32_t CellsOf(const std::string& text)
{
    return static_cast<int32_t>(text.size());
}

// The game's clock now, with a compression of 0 once the scenario has
// ended: the game runs at none, and showing the last it ran at would tell
// the player it runs on. False, the record all zero, without a game.
bool ReadClock(GameClockRecord& record)
{
    if (!gam2arena::GetGameDateTime(record))
        return false;
    if (gam2arena::HasGameEnded())
        record.compression = 0;
    return true;
}

// ReadClock's record; all zero without a game.
GameClockRecord CurrentClock()
{
    GameClockRecord record;
    ReadClock(record);
    return record;
}

// The rate the game keeps while behind its compression; none once ended.
uint32_t CurrentBehindRate()
{
    return gam2arena::HasGameEnded() ? 0 : gam2arena::GetBehindRate();
}

}  // namespace game_clock_window

int32_t GameClockWindow::Height()
{
    return HEIGHT + CellHeight();
}

GameClockWindow::GameClockWindow(const GameClockRecord& record, int32_t x, int32_t y, const char* title)
    : GameWindow(0, 0, WIDTH, Height(), 0, UI_WINDOW_NO_SIZE)
{
    status |= UI_STATUS_IN_PIXELS;
    givenRect = UI_RECT{x, y, x + WIDTH - 1, y + Height() - 1};
    screenRect = givenRect;
    if (title == nullptr)
        title = "";

    const std::string timeLabel = ResourceString(GAME_CLOCK_TIME_LABEL_TEXT);
    const std::string dateLabel = ResourceString(GAME_CLOCK_DATE_LABEL_TEXT);
    const std::string compressionLabel = ResourceString(GAME_CLOCK_COMPRESSION_LABEL_TEXT);
    const std::string firstUnit = ResourceString(GAME_CLOCK_FIRST_UNIT_TEXT);
    const std::string note = ResourceString(GAME_CLOCK_TIME_NOTE_TEXT);
    minutesText_ = ResourceString(GAME_CLOCK_MINUTES_TEXT);
    secondsText_ = ResourceString(GAME_CLOCK_SECONDS_TEXT);
    stoppedText_ = ResourceString(GAME_CLOCK_STOPPED_TEXT);

    Add(new UI_BORDER);
    Add(new UI_MINIMIZE_BUTTON);
    Add(new UI_SYSTEM_BUTTON);
    Add(new UI_TITLE_BAR(title, game_clock_window::TITLE_FLAGS));
    const int32_t timeColumn = AddRowLabel(game_clock_window::TIME_ROW, timeLabel);
    const int32_t dateColumn = AddRowLabel(game_clock_window::DATE_ROW, dateLabel);
    const int32_t compressionColumn = AddRowLabel(game_clock_window::COMPRESSION_ROW, compressionLabel);

    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    UI_TIME midnight(0);
    timeField_ = new UI_TIME_FIELD(0, 0, game_clock_window::TIME_FIELD_WIDTH, &midnight, nullptr, game_clock_window::TIME_FLAGS, game_clock_window::FIELD_FLAGS, nullptr);
    PlaceInPixels(timeField_, UI_RECT{timeColumn * cw, game_clock_window::TIME_ROW * ch, (timeColumn + game_clock_window::TIME_FIELD_WIDTH) * cw - 1,
                                      (game_clock_window::TIME_ROW + 1) * ch - 1});
    dateField_ = new UI_DATE_FIELD(0, 0, game_clock_window::DATE_FIELD_WIDTH, nullptr, nullptr, game_clock_window::DATE_FLAGS, game_clock_window::FIELD_FLAGS, nullptr);
    PlaceInPixels(dateField_, UI_RECT{dateColumn * cw, game_clock_window::DATE_ROW * ch, (dateColumn + game_clock_window::DATE_FIELD_WIDTH) * cw - 1,
                                      (game_clock_window::DATE_ROW + 1) * ch - 1});
    int32_t none = 0;
    compressionField_ = new UI_INTEGER_FIELD(0, 0, game_clock_window::COMPRESSION_FIELD_WIDTH, &none, game_clock_window::COMPRESSION_RANGE, 0,
                                             game_clock_window::FIELD_FLAGS, nullptr);
    PlaceInPixels(compressionField_,
                  UI_RECT{compressionColumn * cw, game_clock_window::COMPRESSION_ROW * ch,
                          (compressionColumn + game_clock_window::COMPRESSION_FIELD_WIDTH) * cw - 1, (game_clock_window::COMPRESSION_ROW + 1) * ch - 1});
    Add(timeField_);
    Add(dateField_);
    Add(compressionField_);

    unitLabel_ = new UI_LABEL(0, 0, firstUnit.c_str());
    const int32_t unitColumn = compressionColumn + game_clock_window::UNIT_OFFSET;
    PlaceInPixels(unitLabel_, UI_RECT{unitColumn * cw, game_clock_window::COMPRESSION_ROW * ch,
                                      (unitColumn + game_clock_window::CellsOf(firstUnit)) * cw - 1, (game_clock_window::COMPRESSION_ROW + 1) * ch - 1});
    Add(unitLabel_);
    auto* noteLabel = new UI_LABEL(0, 0, note.c_str());
    PlaceInPixels(noteLabel, UI_RECT{game_clock_window::NOTE_COLUMN * cw, game_clock_window::TIME_ROW * ch, (game_clock_window::NOTE_COLUMN + game_clock_window::CellsOf(note)) * cw - 1,
                                     (game_clock_window::TIME_ROW + 1) * ch - 1});
    Add(noteLabel);

    // The fourth row, empty until the game falls behind: its label, the rate
    // under the compression and its unit under the compression's.
    const int32_t actualTop = game_clock_window::ACTUAL_ROW * ch;
    const int32_t actualBottom = (game_clock_window::ACTUAL_ROW + 1) * ch - 1;
    actualLabel_ = new UI_LABEL(0, 0, "");
    PlaceInPixels(actualLabel_, UI_RECT{game_clock_window::LABEL_COLUMN * cw, actualTop, compressionColumn * cw - 1, actualBottom});
    actualRate_ = new UI_LABEL(0, 0, "");
    PlaceInPixels(actualRate_, UI_RECT{compressionColumn * cw, actualTop, unitColumn * cw - 1, actualBottom});
    const int32_t unitCells = std::max(game_clock_window::CellsOf(minutesText_), game_clock_window::CellsOf(secondsText_));
    actualUnit_ = new UI_LABEL(0, 0, "");
    PlaceInPixels(actualUnit_, UI_RECT{unitColumn * cw, actualTop, (unitColumn + unitCells) * cw - 1, actualBottom});
    Add(actualLabel_);
    Add(actualRate_);
    Add(actualUnit_);

    iconButton_ = MakeMinimisedIcon(this, title, GAME_CLOCK_ICON_PICTURE);
    FinishWindowSetup(this);
    if (iconButton_ == nullptr)
        ReportResourceText(GAME_CLOCK_NO_ICON_TEXT, "GameClockWindow", &ErrorBox);

    windowType = WINDOW_GAME_CLOCK;
    SetClock(record);
}

GameClockWindow::~GameClockWindow()
{
    DeleteMinimisedIcon(this, iconButton_);
}

int32_t GameClockWindow::AddRowLabel(int32_t row, const std::string& text)
{
    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    auto* label = new UI_LABEL(0, 0, text.c_str());
    PlaceInPixels(label, UI_RECT{game_clock_window::LABEL_COLUMN * cw, row * ch, (game_clock_window::LABEL_COLUMN + game_clock_window::CellsOf(text)) * cw - 1,
                                 (row + 1) * ch - 1});
    Add(label);
    return game_clock_window::LABEL_COLUMN + game_clock_window::CellsOf(text);
}

// The unit label takes one of the three kept texts; a text already shown is
// not set again (SetText redraws).
void GameClockWindow::ShowUnit(const std::string& text)
{
    if (unitShown_ == &text)
        return;
    unitShown_ = &text;
    unitLabel_->SetText(text.c_str());
}

void GameClockWindow::SetClock(const GameClockRecord& record)
{
    if (Minimised())
        return;
    // The compression travels as a signed 16-bit value.
    compression_ = static_cast<int16_t>(record.compression);
    year_ = record.year;
    month_ = record.month;
    day_ = record.day;
    hour_ = record.hour;
    minute_ = record.minute;
    second_ = record.second;

    // The date's own import adds 1900 to a year below 1000, so that the
    // byte gives 1900 to 2155. A record that is no date (zeros before a game
    // runs) shows an empty date.
    UI_DATE date;
    if (date.Import(year_, month_, day_) != 0)
        date = UI_DATE();
    else
        year_ += game_clock_window::FIRST_YEAR;
    if (date.value != dateField_->date->value)
        dateField_->SetDate(&date);

    UI_TIME time;
    if (time.Import(hour_, minute_, second_, 0) != 0)
        time = UI_TIME(0);
    if (time.value != timeField_->time->value)
        timeField_->SetTime(&time);

    int32_t shown = compression_;
    if (compression_ == 0) {
        ShowUnit(stoppedText_);
    } else if (compression_ % game_clock_window::SECONDS_PER_MINUTE == 0) {
        shown = compression_ / game_clock_window::SECONDS_PER_MINUTE;
        ShowUnit(minutesText_);
    } else {
        ShowUnit(secondsText_);
    }
    if (shown != *compressionField_->value)
        compressionField_->SetValue(&shown);
}

void GameClockWindow::SetBehindRate(uint32_t rate)
{
    if (Minimised() || rate == behindRate_)
        return;
    behindRate_ = rate;
    if (rate == 0) {
        actualLabel_->SetText("");
        actualRate_->SetText("");
        actualUnit_->SetText("");
        return;
    }
    const bool minutes = rate >= MINUTES_FROM;
    const auto minute = static_cast<uint32_t>(game_clock_window::SECONDS_PER_MINUTE);
    const uint32_t shown = minutes ? (rate + minute / 2) / minute : rate;
    actualLabel_->SetText(GAME_CLOCK_ACTUAL_LABEL);
    actualRate_->SetText(std::to_string(shown).c_str());
    actualUnit_->SetText(minutes ? minutesText_.c_str() : secondsText_.c_str());
}

int32_t GameClockWindow::WindowEvent(UI_MESSAGE* event)
{
    // The game's clock moved. Taken also while minimised, so that it never
    // goes on to the main window; SetClock leaves a minimised window as it
    // is.
    if (IsNotice(*event, NoticeCode::CLOCK_CHANGED)) {
        GameClockRecord record;
        if (game_clock_window::ReadClock(record)) {
            SetClock(record);
            SetBehindRate(game_clock_window::CurrentBehindRate());
        }
        return event->code;
    }
    if (Minimised()) {
        const int32_t answer = UI_WINDOW::Event(event);
        return Minimised() ? PassOnToMainWindow(this, event, answer) : answer;
    }

    if (event->type == UI_KEY_EVENT) {
        // The clock takes no keys: each one acts as in the main window, Esc
        // included, so that closing the clock also reaches the map.
        UI_WIDGET* mainWindow = nullptr;
        if (!FindWindowByType(desktop, WINDOW_MAIN, mainWindow) || mainWindow == nullptr || mainWindow == this)
            return UI_KEY_EVENT;
        return mainWindow->Event(event);
    }

    if (event->type == UI_CODE_DRAW_CURRENT) {
        SetGameBookTopicFromText(GAME_CLOCK_BOOK_TOPIC_TEXT);
    } else if (event->type == UI_CODE_INITIALIZE) {
        year_ = month_ = day_ = 0;
        hour_ = minute_ = second_ = 0;
    }
    return UI_WINDOW::Event(event);
}

bool GameClockWindow::SaveLayout(std::ostream& out) const
{
    if (!out)
        return false;
    return WriteLayoutRecord(out, PlacementOfWindow(*this, WINDOW_GAME_CLOCK));
}

bool GameClockWindow::LoadLayout(std::istream& in)
{
    LayoutRecord record;
    if (!in || !ReadLayoutRecord(in, WINDOW_GAME_CLOCK, record))
        return false;
    return ApplyLayout(record);
}

bool GameClockWindow::ApplyLayout(const LayoutRecord& record)
{
    if (record.rect.width < 1 || record.rect.height < 1)
        return false;
    // The window cannot be sized: it keeps its own size, so that a layout
    // saved when it had three rows does not cut off the fourth.
    LayoutRecord placed = record;
    placed.rect.width = static_cast<int16_t>(WIDTH - 1);   // right less left
    placed.rect.height = static_cast<int16_t>(Height() - 1);
    ApplyWindowPlacement(*this, placed);
    return true;
}

void OpenClockWindowCommand()
{
    if (UI_WIDGET::desktop == nullptr || !ui2map::HasMapBounds())
        return;
    if (BringWindowOfTypeToFront(WINDOW_GAME_CLOCK))
        return;
    const std::string title = ResourceString(GAME_CLOCK_TITLE_TEXT);
    auto* clock = new GameClockWindow(game_clock_window::CurrentClock(), ScreenWidth() - GameClockWindow::RIGHT_INSET,
                                      GameClockWindow::TOP, title.c_str());
    clock->SetBehindRate(game_clock_window::CurrentBehindRate());
    UI_WIDGET::desktop->Add(clock);
}

UI_WINDOW* BuildGameClockWindow(const LayoutRecord& record)
{
    if (record.rect.width < 1 || record.rect.height < 1)
        return nullptr;
    auto* clock = new GameClockWindow(game_clock_window::CurrentClock(), ScreenWidth() - GameClockWindow::RIGHT_INSET,
                                      GameClockWindow::TOP, GAME_CLOCK_LAYOUT_TITLE);
    clock->ApplyLayout(record);
    clock->SetBehindRate(game_clock_window::CurrentBehindRate());
    return clock;
}
