// WindowLayoutRecord.cpp: the plain records of the window layout section.
#include "windows/WindowLayoutRecord.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/StreamFields.h"
#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"

// Turns window geometry into fixed-order stream fields and back. On the way out PlacementOfWindow
// fills a LayoutRecord from a window and WriteLayoutRecord streams it; on the way in
// ReadLayoutRecord, called once the type word has been taken, fills a record that
// ApplyWindowPlacement puts on a window. KindOfLayoutRecord chooses the form for both directions,
// so writer and reader agree on what follows a type. Nothing in the stream names a field, so each
// load helper must take its fields in the order its save helper writes them.
void SaveLayoutRect(std::ostream& out, const LayoutRect& r)
{
    SaveField(out, r.left);
    SaveField(out, r.top);
    SaveField(out, r.width);
    SaveField(out, r.height);
}

void LoadLayoutRect(std::istream& in, LayoutRect& r)
{
    LoadField(in, r.left);
    LoadField(in, r.top);
    LoadField(in, r.width);
    LoadField(in, r.height);
}

void SaveLayoutPlacement(std::ostream& out, const LayoutRect& rect, uint8_t minimised, const LayoutRect& icon)
{
    SaveLayoutRect(out, rect);
    SaveField(out, minimised);
    SaveLayoutRect(out, icon);
}

// The minimised byte is taken as it stands, without a range check; ApplyWindowPlacement counts
// only the value 1 as minimised.
void LoadLayoutPlacement(std::istream& in, LayoutRect& rect, uint8_t& minimised, LayoutRect& icon)
{
    LoadLayoutRect(in, rect);
    LoadField(in, minimised);
    LoadLayoutRect(in, icon);
}

LayoutRect ToLayoutRect(const UI_RECT& r)
{
    return ToLayoutRect(r.left, r.top, r.right, r.bottom);
}

UI_RECT FromLayoutRect(const LayoutRect& stored)
{
    UI_RECT r{};
    FromLayoutRect(stored, r.left, r.top, r.right, r.bottom);
    return r;
}

// Only the corner is scaled. Edges 10 and 109 store a width of 99, with no 1 added, and
// FromLayoutRect adds the same 99 back. The differences must fit 16 bits to survive the casts.
LayoutRect ToLayoutRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    LayoutRect stored;
    stored.left = ScaleLayoutPosition(left);
    stored.top = ScaleLayoutPosition(top);
    stored.width = static_cast<int16_t>(right - left);
    stored.height = static_cast<int16_t>(bottom - top);
    return stored;
}

void FromLayoutRect(const LayoutRect& stored, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom)
{
    // The corner comes first, because right and bottom are measured from the unscaled left and
    // top.
    left = UnscaleLayoutPosition(stored.left);
    top = UnscaleLayoutPosition(stored.top);
    right = left + stored.width;
    bottom = top + stored.height;
}

// Types between the ranges fall through every test: 12000 is past the zoom range's 9999 and short
// of the formation range's 30000, so it is UNKNOWN.
LayoutRecordKind KindOfLayoutRecord(uint16_t type)
{
    if (type == WINDOW_MESSAGE_LOG)
        return LayoutRecordKind::LOG;
    if (type == WINDOW_MEMORY_STATISTICS || type == WINDOW_GAME_CLOCK || type == WINDOW_UNIT_STATUS)
        return LayoutRecordKind::PLACEMENT;
    if (type == WINDOW_ORDER_OF_BATTLE)
        return LayoutRecordKind::RECT;
    if (type == WINDOW_MAIN_ZOOM || (type >= WINDOW_ZOOM_FIRST && type <= WINDOW_ZOOM_LAST))
        return LayoutRecordKind::ZOOM;
    if (type >= WINDOW_FORMATION_FIRST && type <= WINDOW_FORMATION_LAST)
        return LayoutRecordKind::FORMATION;
    return LayoutRecordKind::UNKNOWN;
}

// Saved form after the type word, little-endian:
//   log (2)          rect (4 x i16), minimised u8, icon (4 x i16),
//                    n i16 (text length + 1), n bytes ending in a zero
//   placement        rect, minimised u8, icon
//   rect (22)        rect
//   zoom, formation  the map window's own fields
// A rect is left, top (scaled), width, height.
bool WriteLayoutRecord(std::ostream& out, const LayoutRecord& record)
{
    if (!out)
        return false;
    // Both refusals come before the type word is written, so a refused record leaves no stray
    // bytes in the section.
    const LayoutRecordKind kind = KindOfLayoutRecord(record.type);
    if (kind == LayoutRecordKind::UNKNOWN)
        return false;
    if ((kind == LayoutRecordKind::ZOOM || kind == LayoutRecordKind::FORMATION) && record.mapValues == nullptr)
        return false;
    SaveField(out, record.type);
    switch (kind) {
    case LayoutRecordKind::LOG: {
        // The text ends at its first zero or at the limit, whichever comes first. A text of 5000
        // characters without a zero gives length 3999, so the count written is 4000 and 4000 bytes
        // follow, the last one the zero.
        const size_t length = strnlen(record.text.c_str(), std::min(record.text.size(), LAYOUT_LOG_TEXT_MAX));
        SaveLayoutPlacement(out, record.rect, record.minimised, record.icon);
        SaveField(out, static_cast<int16_t>(length + 1));
        out.write(record.text.data(), static_cast<std::streamsize>(length));
        out.put('\0');
        break;
    }
    case LayoutRecordKind::PLACEMENT:
        SaveLayoutPlacement(out, record.rect, record.minimised, record.icon);
        break;
    case LayoutRecordKind::RECT:
        SaveLayoutRect(out, record.rect);
        break;
    default:
        // Write may answer false while the stream still looks good; setting failbit lets the
        // return below report that too.
        if (!record.mapValues->Write(out))
            out.setstate(std::ios::failbit);
        break;
    }
    return static_cast<bool>(out);
}

bool ReadLayoutRecord(std::istream& in, uint16_t type, LayoutRecord& record)
{
    const LayoutRecordKind kind = KindOfLayoutRecord(type);
    if (!in || (kind != LayoutRecordKind::LOG && kind != LayoutRecordKind::PLACEMENT &&
                kind != LayoutRecordKind::RECT)) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // Reading goes into a local record, so the caller's record stays untouched whenever the answer
    // is false.
    LayoutRecord read;
    read.type = type;
    if (kind == LayoutRecordKind::RECT)
        LoadLayoutRect(in, read.rect);
    else
        LoadLayoutPlacement(in, read.rect, read.minimised, read.icon);
    if (kind == LayoutRecordKind::LOG) {
        int16_t count = 0;
        LoadField(in, count);
        // The count includes the closing zero, so an empty text has 1. This test must precede the
        // vector: a negative count cast to size_t would ask for an enormous buffer.
        if (in && count < 1)
            in.setstate(std::ios::failbit);
        if (!in)
            return false;
        // Every byte is read, so that the stream stands after the record
        // also when the text is cut.
        std::vector<char> bytes(static_cast<size_t>(count));
        if (!in.read(bytes.data(), count))
            return false;
        // The bound keeps strnlen inside the buffer even when the bytes hold no zero. Three bytes
        // "ab" and a zero give the text "ab".
        read.text.assign(bytes.data(), strnlen(bytes.data(), std::min(bytes.size(), LAYOUT_LOG_TEXT_MAX)));
    }
    // No clock or unit status window is narrower or lower than a pixel: such
    // a record is damaged, and the file with it refused.
    if (in && (type == WINDOW_GAME_CLOCK || type == WINDOW_UNIT_STATUS) &&
        (read.rect.width < 1 || read.rect.height < 1))
        in.setstate(std::ios::failbit);
    if (!in)
        return false;
    record = std::move(read);
    return true;
}

LayoutRecord PlacementOfWindow(const UI_WINDOW& window, uint16_t type)
{
    LayoutRecord record;
    record.type = type;
    const bool minimised = (window.status & UI_STATUS_MINIMIZED) != 0;
    // In either state givenRect is not the normal rectangle, which restoreRegion holds instead.
    // The record has no mark for maximised, so a window saved maximised is recorded at its normal
    // rectangle.
    const bool resized = minimised || (window.status & UI_STATUS_MAXIMIZED) != 0;
    const UI_RECT& normal = resized ? window.restoreRegion : window.givenRect;
    record.rect = ToLayoutRect(normal);
    record.minimised = minimised ? 1 : 0;
    if (window.icon != nullptr)
        record.icon = ToLayoutRect(window.icon->screenRect);
    else if (minimised)
        record.icon = ToLayoutRect(window.givenRect);   // the strip it stands as
    else
        record.icon = ToLayoutRect(UI_RECT{window.givenRect.left, window.givenRect.top, window.givenRect.left,
                                       window.givenRect.top});
    return record;
}

void ApplyWindowPlacement(UI_WINDOW& window, const LayoutRecord& record)
{
    const UI_RECT normal = FromLayoutRect(record.rect);
    // Set in both cases, so that a later restore finds the normal rectangle even when the window
    // is put up minimised.
    window.restoreRegion = normal;
    if (record.minimised == 1) {
        const UI_RECT iconPlace = FromLayoutRect(record.icon);
        if (window.icon != nullptr) {
            window.icon->givenRect = iconPlace;
            window.icon->screenRect = iconPlace;
            window.icon->clipRect = iconPlace;
        }
        // The window itself takes the icon's place, with or without an icon object; the normal
        // rectangle then survives only in restoreRegion.
        window.givenRect = iconPlace;
        window.status |= UI_STATUS_MINIMIZED;
    } else {
        window.givenRect = normal;
        window.status &= static_cast<uint16_t>(~UI_STATUS_MINIMIZED);
    }
    window.screenRect = window.givenRect;
}
