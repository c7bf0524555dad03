// ZadadiVivBytes.h: ZadadiViv (.dsd) files spelled as bytes for tests: the
// 25-byte title, the description counted in two bytes, the record count and
// the records (a 36-byte name and a 255-byte file name, zero-padded).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dsd {

inline std::string U16(uint32_t value)
{
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// A field of size bytes holding text, padded with zeros (text may fill it).
inline std::string Field(const std::string& text, size_t size)
{
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    return field;
}

inline std::string Record(const std::string& name, const std::string& fileName)
{
    return Field(name, 36) + Field(fileName, 255);
}

// A file with the title, the description (its length written as given) and
// the records, with count written as given.
inline std::string File(const std::string& title, const std::string& description, uint32_t count,
                        const std::vector<std::string>& records)
{
    std::string bytes = Field(title, 25) + U16(static_cast<uint32_t>(description.size())) + description + U16(count);
    for (const std::string& record : records)
        bytes += record;
    return bytes;
}

struct Entry {
    std::string name;
    std::string fileName;
};

// A whole file: the count is the number of entries.
inline std::string File(const std::string& title, const std::string& description, const std::vector<Entry>& entries)
{
    std::vector<std::string> records;
    for (const Entry& entry : entries)
        records.push_back(Record(entry.name, entry.fileName));
    return File(title, description, static_cast<uint32_t>(entries.size()), records);
}

}  // namespace dsd
