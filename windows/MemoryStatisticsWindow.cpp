// MemoryStatisticsWindow.cpp: the memory statistics window: its parts, its
// figures, its events and its layout record.
#include "windows/MemoryStatisticsWindow.h"

#include <string>

#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_MAXIMIZE_BUTTON.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/BitmapButton.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"
#include "windows/WindowLayoutRecord.h"

namespace memory_statistics_window {

constexpr const char* TITLE = "System Memory Statistics";
constexpr const char* ICON_TEXT = "Memory";
constexpr const char* EMPTY_FIGURE = " ";

// Where the window stands: this far in from the display's right and bottom
// edges, pixels.
constexpr int32_t RIGHT_INSET = 353;
constexpr int32_t BOTTOM_INSET = 198;

// The rows of the figures, in half lines from the top of the client area:
// 0.5, 2.5, 3.5, 5.5 and 6.5 lines (two groups, a line apart).
constexpr int32_t ROW_HALF_LINES[MemoryStatisticsWindow::FIELD_COUNT] = {1, 5, 7, 11, 13};
constexpr const char* LABELS[MemoryStatisticsWindow::FIELD_COUNT] = {
    "Bytes Available at Start:", "Bytes Used by Interface:", "Bytes Used by Game Engine:", "Largest Block Left:",
    "Total Memory Left:"};
// Labels start one character in; the fields 29 characters in, 15 wide,
// with room for 20 character widths' worth of characters.
constexpr int32_t LABEL_COLUMN = 1;
constexpr int32_t FIELD_COLUMN = 29;
constexpr int32_t FIELD_WIDTH_CHARS = 15;
constexpr int32_t FIELD_ROOM_FACTOR = 20;
constexpr uint16_t FIELD_FLAGS = UI_FLAG_NOT_SELECTABLE | UI_FLAG_VIEW_ONLY;

// The fields the refresh writes.
constexpr int32_t ENGINE_FIELD = 2;
constexpr int32_t LARGEST_BLOCK_FIELD = 3;

}  // namespace memory_statistics_window

MemoryStatisticsWindow::MemoryStatisticsWindow()
    : GameWindow(0, 0, WIDTH, HEIGHT, UI_FLAG_BORDER, UI_WINDOW_NO_SIZE)
{
    status |= UI_STATUS_IN_PIXELS;
    const int32_t screenWidth = ScreenWidth();
    const int32_t screenHeight = ScreenHeight();
    const int32_t left = screenWidth - memory_statistics_window::RIGHT_INSET;
    const int32_t top = screenHeight - memory_statistics_window::BOTTOM_INSET;
    givenRect = UI_RECT{left, top, left + WIDTH - 1, top + HEIGHT - 1};
    screenRect = givenRect;

    const int32_t charWidth = CellWidth();
    const int32_t lineHeight = CellHeight();
    Add(new UI_BORDER);
    Add(new UI_SYSTEM_BUTTON);
    Add(new UI_MINIMIZE_BUTTON);
    Add(new UI_TITLE_BAR(memory_statistics_window::TITLE));
    AddFigures(charWidth, lineHeight);
    windowType = WINDOW_MEMORY_STATISTICS;
    const bool iconMade = MakeIcon();
    FinishWindowSetup(this);
    if (!iconMade)
        ReportResourceText(MEMORY_STATISTICS_NO_ICON_TEXT, "MemoryStatisticsWindow", &ErrorBox);
}

MemoryStatisticsWindow::~MemoryStatisticsWindow()
{
    DeleteMinimisedIcon(this, iconButton_);
}

void MemoryStatisticsWindow::AddFigures(int32_t charWidth, int32_t lineHeight)
{
    const std::string start = std::to_string(gMemoryAtStart);
    const std::string ofInterface = std::to_string(gMemoryOfInterface);
    const char* const shown[FIELD_COUNT] = {start.c_str(), ofInterface.c_str(), memory_statistics_window::EMPTY_FIGURE, memory_statistics_window::EMPTY_FIGURE,
                                            memory_statistics_window::EMPTY_FIGURE};
    const int32_t fieldLeft = memory_statistics_window::FIELD_COLUMN * charWidth;
    for (int32_t n = 0; n < FIELD_COUNT; ++n) {
        // Half lines rounded to the nearest pixel.
        const int32_t y = (memory_statistics_window::ROW_HALF_LINES[n] * lineHeight + 1) / 2;
        auto* label = new UI_LABEL(0, 0, memory_statistics_window::LABELS[n]);
        PlaceInPixels(label, UI_RECT{memory_statistics_window::LABEL_COLUMN * charWidth, y, memory_statistics_window::LABEL_COLUMN * charWidth, y + lineHeight - 1});
        auto* field = new UI_STRING_FIELD(0, 0, memory_statistics_window::FIELD_WIDTH_CHARS, shown[n], memory_statistics_window::FIELD_ROOM_FACTOR * charWidth, 0,
                                          memory_statistics_window::FIELD_FLAGS, nullptr);
        PlaceInPixels(field, UI_RECT{fieldLeft, y, fieldLeft + memory_statistics_window::FIELD_WIDTH_CHARS * charWidth - 1, y + lineHeight - 1});
        Add(label);
        Add(field);
        fields_[n] = field;
    }
}

// The icon the window shows while minimised; false when its picture is missing.
bool MemoryStatisticsWindow::MakeIcon()
{
    iconButton_ = MakeMinimisedIcon(this, memory_statistics_window::ICON_TEXT, MEMORY_STATISTICS_ICON_PICTURE);
    return iconButton_ != nullptr;
}

UI_STRING_FIELD* MemoryStatisticsWindow::Field(int32_t n) const
{
    return n >= 0 && n < FIELD_COUNT ? fields_[n] : nullptr;
}

// The game engine's share is what the interface leaves of the start figure;
// nothing measures the largest block, which stands at the start figure.
void MemoryStatisticsWindow::ShowFigures()
{
    const uint32_t ofEngine = gMemoryAtStart - gMemoryOfInterface;
    fields_[memory_statistics_window::ENGINE_FIELD]->SetText(std::to_string(ofEngine).c_str());
    fields_[memory_statistics_window::LARGEST_BLOCK_FIELD]->SetText(std::to_string(gMemoryAtStart).c_str());
}

int32_t MemoryStatisticsWindow::WindowEvent(UI_MESSAGE* event)
{
    if (Minimised()) {
        const int32_t answer = UI_WINDOW::Event(event);
        return Minimised() ? PassOnToMainWindow(this, event, answer) : answer;
    }

    switch (FilterGlobalKeys(this, event)) {
    case UI_CODE_DRAW_CURRENT:
        SetGameBookTopicFromText(MEMORY_STATISTICS_BOOK_TOPIC_TEXT);
        break;
    case UI_CODE_INITIALIZE:
        ShowFigures();
        break;
    case EVENT_MEMORY_UPDATE:
        ShowFigures();
        return EVENT_MEMORY_UPDATE;
    default:
        break;
    }
    return UI_WINDOW::Event(event);
}

bool MemoryStatisticsWindow::Load(std::istream& in)
{
    LayoutRecord record;
    if (!ReadLayoutRecord(in, WINDOW_MEMORY_STATISTICS, record))
        return false;
    ApplyWindowPlacement(*this, record);
    return true;
}
