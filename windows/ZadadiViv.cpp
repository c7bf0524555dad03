// ZadadiViv.cpp: reading the ZadadiViv files.
#include "windows/ZadadiViv.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "core/StreamFields.h"
#include "platform/Path.h"

namespace zadadiviv {

namespace zadadiviv {

// Reads exactly size bytes into field; false on a short read.
bool ReadField(std::istream& in, char* field, size_t size)
{
    in.read(field, static_cast<std::streamsize>(size));
    return static_cast<size_t>(in.gcount()) == size;
}

bool ReadCount(std::istream& in, uint16_t& count)
{
    StreamInt16 value;
    if (!value.Load(in))
        return false;
    count = value;
    return true;
}

}  // namespace zadadiviv

std::string FieldText(const char* field, size_t size)
{
    if (size == 0)
        return std::string();
    const void* zero = std::memchr(field, '\0', size);
    const size_t length = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - field) : size - 1;
    return std::string(field, length);
}

bool ReadTitle(std::istream& in, std::string& title)
{
    title.clear();
    char field[TITLE_BYTES];
    if (!zadadiviv::ReadField(in, field, TITLE_BYTES))
        return false;
    title = FieldText(field, TITLE_BYTES);
    return true;
}

bool Read(std::istream& in, Contents& out)
{
    out = Contents();
    if (!ReadTitle(in, out.title))
        return false;

    uint16_t length = 0;
    if (!zadadiviv::ReadCount(in, length))
        return false;
    // The kept part of the description, then the rest skipped byte for byte:
    // the count after it stands behind the whole text.
    const size_t kept = std::min<size_t>(length, DESCRIPTION_KEPT);
    std::string text(kept, '\0');
    in.read(text.data(), static_cast<std::streamsize>(kept));
    text.resize(static_cast<size_t>(in.gcount()));
    // A zero inside the text ends it, as it ends the text the window shows.
    out.description = std::string(text.c_str());
    if (text.size() < kept)
        return false;
    if (length > kept) {
        in.ignore(static_cast<std::streamsize>(length - kept));
        if (static_cast<size_t>(in.gcount()) != length - kept)
            return false;
    }

    uint16_t count = 0;
    if (!zadadiviv::ReadCount(in, count))
        return false;
    char record[RECORD_BYTES];
    for (uint16_t i = 0; i < count; ++i) {
        if (!zadadiviv::ReadField(in, record, RECORD_BYTES))
            return false;
        out.scenarios.push_back(
            Scenario{FieldText(record, NAME_BYTES), FieldText(record + NAME_BYTES, FILE_NAME_BYTES)});
    }
    return true;
}

bool ReadTitleFile(const std::string& path, std::string& title)
{
    // Only a regular file is opened: opening a named pipe waits for a writer.
    std::ifstream in;
    if (platform::IsRegularFile(path))
        in.open(platform::NativePath(path), std::ios::binary);
    if (!in.is_open()) {
        title.clear();
        return false;
    }
    return ReadTitle(in, title);
}

bool ReadFile(const std::string& path, Contents& out)
{
    std::ifstream in;
    if (platform::IsRegularFile(path))
        in.open(platform::NativePath(path), std::ios::binary);
    if (!in.is_open()) {
        out = Contents();
        return false;
    }
    return Read(in, out);
}

}  // namespace zadadiviv
