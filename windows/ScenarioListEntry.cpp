// ScenarioListEntry.cpp: the rows of the Scenario Selection window's lists.
#include "windows/ScenarioListEntry.h"

#include <cstring>

namespace {

// Copies text into a field of TEXT_BYTES, cut to fit, always ended.
void ScenarioListEntryCopyCut(char* field, const char* text)
{
    const size_t length = text != nullptr ? strnlen(text, ScenarioListEntry::TEXT_BYTES - 1) : 0;
    if (length > 0)
        std::memcpy(field, text, length);
    field[length] = '\0';
}

}  // namespace

ScenarioListEntry::ScenarioListEntry(int32_t width, const char* label, const char* fileName, const char* directory,
                                     UI_CALLBACK userFunction)
    : UI_BUTTON(0, 0, width, label != nullptr ? label : "", ENTRY_BUTTON_FLAGS, 0, userFunction, 0)
{
    ScenarioListEntryCopyCut(fileName_, fileName);
    ScenarioListEntryCopyCut(directory_, directory);
}

const char* ScenarioListEntry::GetFullPath() const
{
    static char shared[TEXT_BYTES];
    const size_t dirLength = std::strlen(directory_);
    const size_t nameLength = std::strlen(fileName_);
    if (dirLength + nameLength >= TEXT_BYTES) {
        shared[0] = '\0';
        return shared;
    }
    std::memcpy(shared, directory_, dirLength);
    std::memcpy(shared + dirLength, fileName_, nameLength);
    shared[dirLength + nameLength] = '\0';
    return shared;
}
