// DatabaseReport.h: what the database reports share: the flag that tells
// which table set the last report read, the record searches over the
// scenario's and the viewer's tables, and ReportStream, the text writer laid
// over the caller's buffer (labels, tenths, joined names, description texts).
#pragma once

#include <cstdint>
#include <string_view>

#include "annex/AnnexFile.h"
#include "core/NameString.h"

// True when the last facility, weapon or mount report (or a unit class pane)
// took its record from the viewer's tables, false when from the scenario's.
// The picture lookup and the viewer's lists read it; false at start.
extern bool gRecordFromFiles;

// ---------------------------------------------------------------------------
// Record searches. A null table holds nothing.

// The record in the scenario table, else in the viewer table.
template <class T>
T* FindReportRecord(const AnnexTable<T>* scenario, const AnnexTable<T>* viewer, uint16_t id)
{
    T* record = scenario != nullptr ? scenario->Find(id) : nullptr;
    if (record == nullptr && viewer != nullptr)
        record = viewer->Find(id);
    return record;
}

// The record in the one table set that gRecordFromFiles names.
template <class T>
T* FindInRecordSet(const AnnexTable<T>* scenario, const AnnexTable<T>* viewer, uint16_t id)
{
    const AnnexTable<T>* const table = gRecordFromFiles ? viewer : scenario;
    return table != nullptr ? table->Find(id) : nullptr;
}

// The record in the scenario table only.
template <class T>
T* FindScenarioRecord(const AnnexTable<T>* scenario, uint16_t id)
{
    return scenario != nullptr ? scenario->Find(id) : nullptr;
}

// ---------------------------------------------------------------------------
// ReportStream

// Writes text into a caller's buffer of `length` bytes from its first byte.
// Whatever does not fit is dropped: the text is always zero-terminated and
// holds at most length - 1 characters; a buffer of length 0 is never
// written. The zero byte follows the text after every write, so the text so
// far can be read from the buffer at any time.
class ReportStream {
public:
    ReportStream(char* buffer, uint16_t length);

    ReportStream& Put(std::string_view text);
    ReportStream& Put(char c);
    ReportStream& Put(const NameString& name) { return Put(std::string_view(name.Text())); }
    // Decimal, no leading blanks or zeros.
    ReportStream& Number(int64_t value);
    // Decimal, right-aligned in `width` columns with `fill` before it.
    ReportStream& Number(int64_t value, int width, char fill = ' ');
    // A value stored in tenths: whole part, '.', tenths digit (123 -> 12.3,
    // 5 -> 0.5, -15 -> -1.5).
    ReportStream& Tenths(int64_t tenths);
    // `count` blanks.
    ReportStream& Blanks(int count);
    // Blanks up to `width` characters written since `start` (a Length()).
    ReportStream& PadFrom(uint16_t start, int width);
    // A label as quoted ("Damage Points : ") and a line feed.
    ReportStream& Label(std::string_view label) { return Put(label); }
    ReportStream& Line() { return Put('\n'); }
    ReportStream& CrLf() { return Put("\r\n"); }
    // The second name, one blank only when it is not empty, the first name.
    ReportStream& JoinedName(const NameString& first, const NameString& second);

    // The description text of resource `number`: asks the presence test
    // first, then writes the block up to the room left or its first zero
    // byte, with no line feed after it. A missing block (also a number
    // beyond its file's table, or no resource loader) writes `notFound`
    // and a line feed instead. Answers whether the text was there.
    bool Description(int32_t number, std::string_view notFound);

    // Characters written so far (never above length - 1).
    uint16_t Length() const { return used_; }
    // Characters that can still be written.
    uint16_t Room() const { return length_ == 0 ? 0 : static_cast<uint16_t>(length_ - 1 - used_); }
    // Whether text was dropped for want of room.
    bool Cut() const { return cut_; }
    const char* Text() const { return buffer_; }

private:
    char* buffer_;
    uint16_t length_;
    uint16_t used_ = 0;
    bool cut_ = false;
};

// The first name as a record name copy writes it: the buffer's first byte
// cleared, the name through a ReportStream, the zero byte.
void WriteRecordName(const NameString& name, char* buffer, uint16_t length);
