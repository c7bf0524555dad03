// MessageLogWindow.cpp: the message log window: its parts, the lines, the
// events and the layout record.
#include "windows/MessageLogWindow.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_MAXIMIZE_BUTTON.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_SCROLL_BAR.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/BitmapButton.h"
#include "windows/GameDisplay.h"
#include "windows/GameBookTopic.h"
#include "windows/GameWindow.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"
#include "windows/WindowLayoutRecord.h"

namespace message_log_window {

constexpr uint16_t LOG_WINDOW_FLAGS = 0x200;
// The text field: bordered, showing the log's own buffer in place, view
// only, taking the whole client area.
constexpr uint16_t LOG_FIELD_FLAGS = UI_FLAG_TAKES_ROOM | UI_FLAG_VIEW_ONLY | UI_FLAG_TEXT_NOT_COPIED | UI_FLAG_BORDER;
constexpr uint16_t LOG_SCROLL_FLAGS = UI_FLAG_TAKES_ROOM | UI_FLAG_SUPPORT | UI_FLAG_BORDER;

// Without a display the window is laid out for 640 by 480 in 16-pixel lines.
constexpr int32_t DEFAULT_WIDTH = 640;
constexpr int32_t DEFAULT_HEIGHT = 480;
constexpr int32_t DEFAULT_LINE_HEIGHT = 16;

// The text of the last log window that went, for the next one to take.
std::string& KeptLogLines()
{
    static std::string kept;
    return kept;
}

// Ends the text after the newline of the line before the last; a log of one
// line (or of a last line without its newline) becomes empty when no newline
// comes before it.
void DropOldestLineOf(char* log)
{
    const size_t m = std::strlen(log);
    if (m == 0)
        return;
    size_t end = m - 1;   // the last line's own newline is not the one looked for
    while (end > 0 && log[end - 1] != '\n')
        --end;
    log[end] = '\0';
}

// Needs: log holds a terminated text of at most CAPACITY bytes with it.
// Puts the line (with a newline of its own) at the front of the log, the
// newest first, dropping the oldest lines it has no room for; a line too
// long for the log is cut and takes it all.
void AddLineTo(char* log, const char* text)
{
    constexpr size_t capacity = MessageLogWindow::CAPACITY;
    constexpr size_t longest = MessageLogWindow::LONGEST_LINE;
    // The line is built in a copy: callers keep their texts as they were,
    // string literals included.
    char line[longest + 2];
    size_t n = strnlen(text, longest + 1);
    if (n > longest) {
        n = longest;
        log[0] = '\0';
    }
    std::memcpy(line, text, n);
    if (n == 0 || line[n - 1] != '\n')
        line[n++] = '\n';

    size_t m = std::strlen(log);
    while (n + m + 1 > capacity && m > 0) {
        DropOldestLineOf(log);
        m = std::strlen(log);
    }
    std::memmove(log + n, log, m + 1);
    std::memcpy(log, line, n);
}

}  // namespace message_log_window

MessageLogWindow::MessageLogWindow(UI_SCREEN* display) : GameWindow(0, 0, 0, 0, message_log_window::LOG_WINDOW_FLAGS)
{
    windowType = WINDOW_MESSAGE_LOG;
    status |= UI_STATUS_IN_PIXELS;
    if (display == nullptr)
        display = screen;
    const int32_t width = display != nullptr ? display->width : message_log_window::DEFAULT_WIDTH;
    const int32_t height = display != nullptr ? display->height : message_log_window::DEFAULT_HEIGHT;
    const int32_t lineHeight = display != nullptr ? display->rowHeight : message_log_window::DEFAULT_LINE_HEIGHT;
    givenRect = UI_RECT{0, height - HEIGHT_IN_LINES * lineHeight, width - 1, height - 1};
    screenRect = givenRect;

    const std::string title = ResourceString(MESSAGE_LOG_TITLE_TEXT);
    field_ = new UI_TEXT_FIELD(0, 0, 0, 0, logText_, CAPACITY, 0, message_log_window::LOG_FIELD_FLAGS, nullptr);
    // The bars are laid out in the order they are added, each taking its
    // room out of what the ones before left: the corner piece goes first,
    // taking the square at the field's bottom right, so that the vertical
    // bar then ends above it and the horizontal bar beside it. Added after
    // the bars, it would find that square taken and cut itself out of the
    // text area instead.
    auto* vertical = new UI_SCROLL_BAR(0, 0, 0, 0, UI_SCROLL_VERTICAL, message_log_window::LOG_SCROLL_FLAGS);
    auto* horizontal = new UI_SCROLL_BAR(0, 0, 0, 0, UI_SCROLL_HORIZONTAL, message_log_window::LOG_SCROLL_FLAGS);
    auto* corner = new UI_SCROLL_BAR(0, 0, 0, 0, UI_SCROLL_CORNER, message_log_window::LOG_SCROLL_FLAGS);
    field_->Add(corner);
    field_->Add(vertical);
    field_->Add(horizontal);
    Add(new UI_BORDER);
    Add(new UI_MAXIMIZE_BUTTON);
    Add(new UI_MINIMIZE_BUTTON);
    Add(new UI_SYSTEM_BUTTON);
    Add(new UI_TITLE_BAR(title.c_str()));
    const bool iconMade = MakeIcon(title.c_str());
    Add(field_);
    FinishWindowSetup(this);
    if (!iconMade) {
        const std::string text = ResourceString(MESSAGE_LOG_NO_ICON_TEXT);
        AddLine(!text.empty() ? text.c_str() : "The message log's icon could not be made.");
    }
}

MessageLogWindow::~MessageLogWindow()
{
    message_log_window::KeptLogLines().assign(logText_, strnlen(logText_, CAPACITY - 1));
    // The field shows this window's buffer in place: it goes while the
    // buffer is still there.
    DeleteFieldAndIcon(field_, iconButton_);
}

// The icon the window shows while minimised; false when its picture is missing.
bool MessageLogWindow::MakeIcon(const char* title)
{
    iconButton_ = MakeMinimisedIcon(this, title, MESSAGE_LOG_ICON_PICTURE);
    return iconButton_ != nullptr;
}

void MessageLogWindow::AddLine(const char* text)
{
    if (text == nullptr)
        return;
    message_log_window::AddLineTo(logText_, text);
    if (!Minimised())
        ShowText();
}

void MessageLogWindow::Clear()
{
    std::memset(logText_, 0, sizeof logText_);
    if (!Minimised())
        ShowText();
}

void MessageLogWindow::KeepLine(const char* text)
{
    if (text == nullptr)
        return;
    std::string& kept = message_log_window::KeptLogLines();
    std::vector<char> log(CAPACITY, '\0');
    std::memcpy(log.data(), kept.data(), std::min(kept.size(), static_cast<size_t>(CAPACITY - 1)));
    message_log_window::AddLineTo(log.data(), text);
    kept.assign(log.data());
}

void MessageLogWindow::ForgetKeptLines()
{
    message_log_window::KeptLogLines().clear();
}

void MessageLogWindow::TakeKeptLines()
{
    const std::string& kept = message_log_window::KeptLogLines();
    std::memset(logText_, 0, sizeof logText_);
    std::memcpy(logText_, kept.data(), std::min(kept.size(), static_cast<size_t>(CAPACITY - 1)));
    if (!Minimised())
        ShowText();
}

// The text field takes the whole log again, drawn straight to the screen
// while the game display draws into its back buffer.
void MessageLogWindow::ShowText()
{
    if (field_ == nullptr)
        return;
    auto* display = dynamic_cast<GameDisplay*>(screen);
    if (display != nullptr)
        display->BeginScreenDraw();
    field_->SetText(logText_);
    if (display != nullptr)
        display->EndScreenDraw();
}

EscKey MessageLogWindow::OnEsc(UI_MESSAGE& /*event*/)
{
    if (!Minimised())
        PostCloseRequest(nullptr, CloseOrder::NEXT);
    return EscKey::PASS_ON;
}

int32_t MessageLogWindow::WindowEvent(UI_MESSAGE* event)
{
    if (Minimised()) {
        const int32_t answer = UI_WINDOW::Event(event);
        if (!Minimised()) {
            // Restored: the lines that came while minimised are shown now.
            ShowText();
            return answer;
        }
        return PassOnToMainWindow(this, event, answer);
    }

    const int32_t filtered = FilterGlobalKeys(this, event);
    if (filtered == UI_CODE_DRAW_CURRENT)
        SetGameBookTopicFromText(MESSAGE_LOG_BOOK_TOPIC_TEXT);
    const int32_t answer = UI_WINDOW::Event(event);
    if (filtered == UI_CODE_RESTORE)
        ShowText();
    return answer;
}

bool MessageLogWindow::Save(std::ostream& out) const
{
    if (!out)
        return false;
    const bool minimised = Minimised();
    // Minimised or maximised, the normal rectangle is the one it is restored to.
    const bool resized = minimised || (status & UI_STATUS_MAXIMIZED) != 0;
    const UI_RECT& normal = resized ? restoreRegion : givenRect;
    LayoutRect iconRect;
    if (iconButton_ != nullptr)
        iconRect = ToLayoutRect(iconButton_->screenRect);
    else if (minimised)
        iconRect = ToLayoutRect(givenRect);   // the strip it stands as
    else
        iconRect = ToLayoutRect(UI_RECT{givenRect.left, givenRect.top, givenRect.left, givenRect.top});
    LayoutRecord record;
    record.type = WINDOW_MESSAGE_LOG;
    record.rect = ToLayoutRect(normal);
    record.minimised = minimised ? 1 : 0;
    record.icon = iconRect;
    // The writer cuts the text to LAYOUT_LOG_TEXT_MAX, the log's capacity
    // less its terminator.
    record.text.assign(logText_, strnlen(logText_, CAPACITY - 1));
    return WriteLayoutRecord(out, record);
}

bool MessageLogWindow::Load(std::istream& in)
{
    // The record's reader takes every byte of the text, so the stream stands
    // after the record also when the text is cut to the log's capacity.
    LayoutRecord record;
    if (!ReadLayoutRecord(in, WINDOW_MESSAGE_LOG, record))
        return false;

    std::memset(logText_, 0, sizeof logText_);
    std::memcpy(logText_, record.text.data(), std::min(record.text.size(), static_cast<size_t>(CAPACITY - 1)));
    ApplyWindowPlacement(*this, record);
    if (!Minimised())
        ShowText();
    return true;
}
