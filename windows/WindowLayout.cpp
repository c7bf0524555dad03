// WindowLayout.cpp: Interface::Save and Interface::Load of the window layout
// section, the loading flag, the builders of the records' windows, and the
// zoom and formation window type counters.
#include "windows/WindowLayout.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "core/Scen2ui.h"
#include "core/StreamFields.h"
#include "simulation/TimeCompression.h"
#include "widgets/UI_WINDOW.h"
#include "windows/GameClockWindow.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/MapWindowCalls.h"
#include "windows/MessageLogWindow.h"
#include "windows/OrderOfBattleWindow.h"
#include "windows/UnitStatusWindow.h"
#include "windows/WindowLookup.h"
#include "windows/WindowRect.h"
#include "windows/WindowsCalls.h"

namespace window_layout {

// The next free types; past the end of a range none is left.
uint32_t gNextZoomType = WINDOW_ZOOM_FIRST;
uint32_t gNextFormationType = WINDOW_FORMATION_FIRST;

bool gLoading = false;
// The message log's text when the load began (taken: a log was there).
bool gLogTaken = false;
std::string gLogAtLoadStart;

// The window of a record of type 4, 13 or 22, not yet on the desktop; null
// for any other type, or when the window's builder makes none.
UI_WINDOW* BuildGameWindow(const LayoutRecord& record)
{
    switch (record.type) {
    case WINDOW_GAME_CLOCK: return BuildGameClockWindow(record);
    case WINDOW_UNIT_STATUS: return BuildUnitStatusWindow(record);
    case WINDOW_ORDER_OF_BATTLE: return BuildOrderOfBattleWindow(record);
    default: return nullptr;
    }
}

uint16_t TakeType(uint32_t& next, uint16_t last)
{
    if (next > last)
        return 0;
    return static_cast<uint16_t>(next++);
}

void PushType(uint32_t& next, uint16_t seen)
{
    if (seen >= next)
        next = uint32_t{seen} + 1;
}

MessageLogWindow* FirstMessageLog()
{
    UI_WIDGET* window = nullptr;
    if (!FindWindowByType(UI_WIDGET::desktop, WINDOW_MESSAGE_LOG, window))
        return nullptr;
    return dynamic_cast<MessageLogWindow*>(window);
}

// The lines at the top of `now` that came after `before` was taken: the
// shortest run of whole lines above the rest of `now`, which is what is left
// of `before` (its oldest lines may have gone to make room).
std::string LinesAddedSince(const std::string& before, const std::string& now)
{
    for (size_t start = 0; start <= now.size(); ++start) {
        if (start > 0 && now[start - 1] != '\n')
            continue;
        const size_t rest = now.size() - start;
        if (rest <= before.size() && before.compare(0, rest, now, start, rest) == 0)
            return now.substr(0, start);
    }
    return now;
}

// Puts lines (newest first, each ending in a newline) on top of the log in
// the order they came.
void PutBackLines(MessageLogWindow& log, const std::string& lines)
{
    std::vector<std::string> each;
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        each.push_back(lines.substr(start, end - start));
        start = end + 1;
    }
    for (auto line = each.rbegin(); line != each.rend(); ++line)
        log.AddLine(line->c_str());
}

// The record of one window on the desktop, when its type has one; true
// when it wrote nothing or wrote it whole.
bool SaveWindowRecord(UI_WIDGET* widget, std::ostream& out)
{
    auto* window = dynamic_cast<UI_WINDOW*>(widget);
    if (window == nullptr)
        return true;
    const uint16_t type = window->windowType;
    switch (KindOfLayoutRecord(type)) {
    case LayoutRecordKind::LOG:
        if (auto* log = dynamic_cast<MessageLogWindow*>(window); log != nullptr)
            return log->Save(out);
        return true;
    case LayoutRecordKind::PLACEMENT:
        // The memory statistics window is opened only by a record; none is
        // written for it.
        if (type == WINDOW_MEMORY_STATISTICS)
            return true;
        return WriteLayoutRecord(out, PlacementOfWindow(*window, type));
    case LayoutRecordKind::RECT:
        return WindowRect::Save(*window, out);
    case LayoutRecordKind::ZOOM:
        return !WindowsCallsSeam().Get().saveZoomLayout || WindowsCallsSeam().Get().saveZoomLayout(*window, out);
    case LayoutRecordKind::FORMATION:
        return !WindowsCallsSeam().Get().saveFormationLayout ||
               WindowsCallsSeam().Get().saveFormationLayout(*window, out);
    case LayoutRecordKind::UNKNOWN:
        return true;
    }
    return true;
}

// Reads records up to the end marker, which is read whole. False, the
// stream failed, at the first record nothing can read or that is cut short
// or damaged, or at a marker cut short or not zero.
bool ReadSection(std::istream& in, std::vector<LayoutRecord>& records)
{
    for (;;) {
        uint16_t type = 0;
        if (!LoadField(in, type))
            return false;
        if (type == 0) {
            std::array<char, Scen2ui::LAYOUT_END_SIZE - sizeof type> rest{};
            if (!in.read(rest.data(), static_cast<std::streamsize>(rest.size())))
                return false;
            if (std::any_of(rest.begin(), rest.end(), [](char byte) { return byte != 0; })) {
                in.setstate(std::ios::failbit);
                return false;
            }
            return true;
        }
        LayoutRecord record;
        const LayoutRecordKind kind = KindOfLayoutRecord(type);
        if (kind == LayoutRecordKind::ZOOM || kind == LayoutRecordKind::FORMATION) {
            const WindowsCalls& calls = WindowsCallsSeam().Get();
            const auto read = kind == LayoutRecordKind::ZOOM ? calls.readZoomLayout : calls.readFormationLayout;
            if (read == nullptr) {
                in.setstate(std::ios::failbit);
                return false;
            }
            std::unique_ptr<MapWindowLayoutValues> values = read(in, type);
            if (values == nullptr || !in) {
                in.setstate(std::ios::failbit);
                return false;
            }
            record.type = type;
            record.mapValues = std::move(values);
        } else if (!ReadLayoutRecord(in, type, record)) {
            return false;
        }
        records.push_back(std::move(record));
    }
}

// The window of one record, not yet on the desktop; null for none. Zoom and
// formation windows are dealt their types here, in file order.
UI_WINDOW* BuildWindow(const LayoutRecord& record)
{
    switch (KindOfLayoutRecord(record.type)) {
    case LayoutRecordKind::LOG: {
        auto* log = new MessageLogWindow(UI_WIDGET::screen);
        // The record's values go through the log's own reader.
        std::stringstream bytes(std::ios::in | std::ios::out | std::ios::binary);
        WriteLayoutRecord(bytes, record);
        uint16_t type = 0;
        LoadField(bytes, type);
        if (!log->Load(bytes)) {
            delete log;
            return nullptr;
        }
        return log;
    }
    case LayoutRecordKind::PLACEMENT:
    case LayoutRecordKind::RECT: {
        // The memory statistics window's record is read and dropped: the
        // window only ever stood apart from the desktop.
        return BuildGameWindow(record);
    }
    case LayoutRecordKind::ZOOM: {
        const uint16_t type = record.type == WINDOW_MAIN_ZOOM ? WINDOW_MAIN_ZOOM : TakeZoomWindowType();
        if (record.type != WINDOW_MAIN_ZOOM)
            PushZoomWindowType(record.type);
        if (type == 0 || WindowsCallsSeam().Get().buildZoomLayout == nullptr)
            return nullptr;
        return WindowsCallsSeam().Get().buildZoomLayout(*record.mapValues, type);
    }
    case LayoutRecordKind::FORMATION: {
        const uint16_t type = TakeFormationWindowType();
        PushFormationWindowType(record.type);
        if (type == 0 || WindowsCallsSeam().Get().buildFormationLayout == nullptr)
            return nullptr;
        return WindowsCallsSeam().Get().buildFormationLayout(*record.mapValues, type);
    }
    case LayoutRecordKind::UNKNOWN:
        break;
    }
    return nullptr;
}

// The section read whole: the game windows close, the windows of the records
// are made in file order and go on the desktop back to front, so that they
// stand stacked as they were saved; a log record's window takes the place of
// the log there. The lines posted since the load began go back on top of the
// log.
void RebuildWindows(const std::vector<LayoutRecord>& records)
{
    std::string postedLines;
    if (gLogTaken) {
        if (const MessageLogWindow* log = FirstMessageLog(); log != nullptr)
            postedLines = LinesAddedSince(gLogAtLoadStart, log->Text());
    }
    Interface::CloseGameWindows();
    ResetWindowTypeCounters();

    std::vector<UI_WINDOW*> made;
    UI_WINDOW* newLog = nullptr;
    bool mainZoomMade = false;
    for (const LayoutRecord& record : records) {
        // One main zoom window: the game windows' closing takes only the
        // first, and a second would stay on over every later game.
        if (record.type == WINDOW_MAIN_ZOOM && mainZoomMade)
            continue;
        UI_WINDOW* window = BuildWindow(record);
        if (window != nullptr && record.type == WINDOW_MAIN_ZOOM)
            mainZoomMade = true;
        if (window == nullptr)
            continue;
        if (record.type == WINDOW_MESSAGE_LOG) {
            // A later log record takes the place of an earlier one.
            if (newLog != nullptr) {
                made.erase(std::find(made.begin(), made.end(), newLog));
                delete newLog;
            }
            newLog = window;
        }
        made.push_back(window);
    }
    for (auto window = made.rbegin(); window != made.rend(); ++window) {
        if (*window == newLog) {
            if (MessageLogWindow* old = FirstMessageLog(); old != nullptr) {
                UI_WIDGET::desktop->Remove(old);
                delete old;
            }
        }
        UI_WIDGET::desktop->Add(*window);
    }
    if (!postedLines.empty()) {
        if (MessageLogWindow* log = FirstMessageLog(); log != nullptr)
            PutBackLines(*log, postedLines);
    }
}

}  // namespace window_layout

uint16_t NextZoomWindowType()
{
    return window_layout::gNextZoomType <= WINDOW_ZOOM_LAST ? static_cast<uint16_t>(window_layout::gNextZoomType) : 0;
}

uint16_t TakeZoomWindowType()
{
    return window_layout::TakeType(window_layout::gNextZoomType, WINDOW_ZOOM_LAST);
}

void PushZoomWindowType(uint16_t seen)
{
    if (seen >= WINDOW_ZOOM_FIRST && seen <= WINDOW_ZOOM_LAST)
        window_layout::PushType(window_layout::gNextZoomType, seen);
}

uint16_t NextFormationWindowType()
{
    return window_layout::gNextFormationType <= WINDOW_FORMATION_LAST ? static_cast<uint16_t>(window_layout::gNextFormationType) : 0;
}

uint16_t TakeFormationWindowType()
{
    return window_layout::TakeType(window_layout::gNextFormationType, WINDOW_FORMATION_LAST);
}

void PushFormationWindowType(uint16_t seen)
{
    if (seen >= WINDOW_FORMATION_FIRST && seen <= WINDOW_FORMATION_LAST)
        window_layout::PushType(window_layout::gNextFormationType, seen);
}

void ResetWindowTypeCounters()
{
    window_layout::gNextZoomType = WINDOW_ZOOM_FIRST;
    window_layout::gNextFormationType = WINDOW_FORMATION_FIRST;
}

bool Interface::Save(std::ostream& out)
{
    SetLayoutScaleFromScreen();
    if (!out)
        return false;
    if (UI_WIDGET::desktop != nullptr) {
        for (UI_WIDGET* window = UI_WIDGET::desktop->First(); window != nullptr;
             window = static_cast<UI_WIDGET*>(window->next)) {
            if (!window_layout::SaveWindowRecord(window, out) || !out) {
                out.setstate(std::ios::failbit);
                return false;
            }
        }
    }
    const std::array<char, Scen2ui::LAYOUT_END_SIZE> marker{};
    out.write(marker.data(), static_cast<std::streamsize>(marker.size()));
    return static_cast<bool>(out);
}

bool Interface::Load(std::istream& in)
{
    SetLayoutScaleFromScreen();
    if (!in)
        return false;
    std::vector<LayoutRecord> records;
    if (!window_layout::ReadSection(in, records))
        return false;
    // A loaded game comes up paused, and is paused before its windows are
    // rebuilt: a modal window of the running game (a staff message) that the
    // rebuild closes would otherwise give the compression it held back to
    // the loaded game, which then ran while the game stood paused. The
    // nesting of those windows is forgotten first, as they all close: left
    // counted, no later modal window would give the compression back.
    EndRealTimeLock();
    SetTimeLock(true);
    if (UI_WIDGET::desktop != nullptr)
        window_layout::RebuildWindows(records);
    return true;
}

void Interface::SetLoading(bool loading)
{
    window_layout::gLoading = loading;
    window_layout::gLogTaken = false;
    window_layout::gLogAtLoadStart.clear();
    if (loading) {
        if (const MessageLogWindow* log = window_layout::FirstMessageLog(); log != nullptr) {
            window_layout::gLogTaken = true;
            window_layout::gLogAtLoadStart = log->Text();
        }
        return;
    }
    // The load is over, its window layout read or absent: a game whose
    // layout made no overview map window gets one.
    MapWindowCall::OpenOverviewWindow();
}

bool Interface::Loading()
{
    return window_layout::gLoading;
}
