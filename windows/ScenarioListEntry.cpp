// ScenarioListEntry.cpp: the rows of the Scenario Selection window's lists.
#include "windows/ScenarioListEntry.h"

#include <cstring>

#include "windows/TextCut.h"

// A list row stores its file as two cut texts, folder and name, and joins them only when the path
// is asked for.
ScenarioListEntry::ScenarioListEntry(int32_t width, const char* label, const char* fileName, const char* directory,
                                     UI_CALLBACK userFunction)
    : UI_BUTTON(0, 0, width, label != nullptr ? label : "", ENTRY_BUTTON_FLAGS, 0, userFunction, 0)
{
    CopyTextCut(fileName_, ScenarioListEntry::TEXT_BYTES - 1, fileName);
    CopyTextCut(directory_, ScenarioListEntry::TEXT_BYTES - 1, directory);
}

const char* ScenarioListEntry::GetFullPath() const
{
    static char shared[TEXT_BYTES];
    const size_t dirLength = std::strlen(directory_);
    const size_t nameLength = std::strlen(fileName_);
    // One byte is needed for the zero: 200 + 54 characters just fit, 200 + 55 do not.
    if (dirLength + nameLength >= TEXT_BYTES) {
        shared[0] = '\0';
        return shared;
    }
    // No separator is put between the two, so the directory must end with one.
    std::memcpy(shared, directory_, dirLength);
    std::memcpy(shared + dirLength, fileName_, nameLength);
    shared[dirLength + nameLength] = '\0';
    return shared;
}
