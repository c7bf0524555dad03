// DatabaseReport.cpp: the report stream over the caller's buffer and the
// description texts of the resource files.
#include "windows/DatabaseReport.h"

#include <algorithm>
#include <cstring>

#include "core/ResourceLoader.h"

bool gRecordFromFiles = false;

// The zero byte written here makes Text() an empty string before the first Put.
ReportStream::ReportStream(char* buffer, uint16_t length) : buffer_(buffer), length_(length)
{
    if (length_ > 0)
        buffer_[0] = '\0';
}

// The other writers all end here, so the room check, the cut flag and the closing zero are kept in
// this one place.
ReportStream& ReportStream::Put(std::string_view text)
{
    if (length_ == 0) {
        cut_ = cut_ || !text.empty();
        return *this;
    }
    const size_t room = Room();
    // With length 10 and 7 characters used the room is 2: "abcd" writes "ab", sets the cut flag
    // and puts the zero at index 9.
    const size_t count = std::min(room, text.size());
    if (count < text.size())
        cut_ = true;
    if (count > 0)
        std::memcpy(buffer_ + used_, text.data(), count);
    used_ = static_cast<uint16_t>(used_ + count);
    buffer_[used_] = '\0';
    return *this;
}

ReportStream& ReportStream::Put(char c)
{
    return Put(std::string_view(&c, 1));
}

namespace database_report {

// Decimal digits of value into the end of `digits`; answers the first.
char* FormatDecimal(int64_t value, char* end)
{
    // Negating as unsigned keeps the lowest int64_t value, whose magnitude does not fit the signed
    // type, from overflowing.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char* p = end;
    // The body runs once even for 0, which therefore gives "0" and not an empty text.
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = '-';
    return p;
}

}  // namespace database_report

ReportStream& ReportStream::Number(int64_t value)
{
    // The longest value takes 20 characters, 19 digits and a sign, so 24 bytes are enough.
    char digits[24];
    char* const end = digits + sizeof digits;
    const char* first = database_report::FormatDecimal(value, end);
    return Put(std::string_view(first, static_cast<size_t>(end - first)));
}

ReportStream& ReportStream::Number(int64_t value, int width, char fill)
{
    char digits[24];
    char* const end = digits + sizeof digits;
    const char* first = database_report::FormatDecimal(value, end);
    const int size = static_cast<int>(end - first);
    // 42 in width 5 gets three fill characters; a number wider than the field is written whole.
    for (int i = size; i < width; ++i)
        Put(fill);
    return Put(std::string_view(first, static_cast<size_t>(size)));
}

ReportStream& ReportStream::Tenths(int64_t tenths)
{
    const uint64_t magnitude = tenths < 0 ? 0 - static_cast<uint64_t>(tenths) : static_cast<uint64_t>(tenths);
    // The sign is written apart because the whole part may be 0: -5 gives "-0.5", where -5 / 10
    // alone would lose the minus.
    if (tenths < 0)
        Put('-');
    char digits[24];
    char* const end = digits + sizeof digits;
    const char* first = database_report::FormatDecimal(static_cast<int64_t>(magnitude / 10), end);
    Put(std::string_view(first, static_cast<size_t>(end - first)));
    Put('.');
    return Put(static_cast<char>('0' + magnitude % 10));
}

ReportStream& ReportStream::Blanks(int count)
{
    for (int i = 0; i < count; ++i)
        Put(' ');
    return *this;
}

ReportStream& ReportStream::PadFrom(uint16_t start, int width)
{
    // With start 12, width 20 and 19 characters used, 7 are written and 13 blanks follow. Text
    // already past the width makes the count negative, and Blanks then writes nothing.
    const int written = used_ >= start ? used_ - start : 0;
    return Blanks(width - written);
}

ReportStream& ReportStream::JoinedName(const NameString& first, const NameString& second)
{
    if (second.Text()[0] != '\0')
        Put(second).Put(' ');
    return Put(first);
}

bool ReportStream::Description(int32_t number, std::string_view notFound)
{
    // The presence test never ends the program: a text number beyond its
    // file's table is only a missing text.
    const int32_t size = TheResourceLoader != nullptr ? TheResourceLoader->BlockSize(number) : 0;
    // A null loader leaves size at 0, so this line never calls through it.
    const char* const block = size > 0 ? TheResourceLoader->Get(number) : nullptr;
    if (block == nullptr) {
        Put(notFound).Line();
        return false;
    }
    // The search for the zero byte stops at the block's size, so a block without one is not read
    // past its end.
    const size_t cut = std::min<size_t>(static_cast<size_t>(size), Room());
    Put(std::string_view(block, strnlen(block, cut)));
    // Put has copied the text by now, so the block can be released; the path without a block has
    // nothing to free.
    TheResourceLoader->Free(number);
    return true;
}

void WriteRecordName(const NameString& name, char* buffer, uint16_t length)
{
    ReportStream(buffer, length).Put(name);
}
