// ScenarioListEntry.h: ScenarioListEntry, a row of the Scenario Selection
// window's two lists: a flat button showing a ZadadiViv title or a scenario
// name that keeps the file it stands for, as a file name and the scenario
// folder it lies in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "widgets/UI_BUTTON.h"

class ScenarioListEntry : public UI_BUTTON {
public:
    // Bytes of each text with its zero: longer texts are cut to 254 characters.
    static constexpr size_t TEXT_BYTES = 255;
    // The rows' button flags: flat, and a quick second click is a double click.
    static constexpr uint16_t ENTRY_BUTTON_FLAGS = UI_BUTTON_DOUBLE_CLICK | UI_BUTTON_FLAT;

    // A row width cells wide showing label, for fileName in directory, calling
    // userFunction when chosen. Null texts count as empty.
    ScenarioListEntry(int32_t width, const char* label, const char* fileName, const char* directory,
                      UI_CALLBACK userFunction);
    ~ScenarioListEntry() override = default;

    // The directory followed by the file name, in one buffer shared by every
    // row that the next call overwrites: use it at once. A path that would
    // take 255 characters or more names no file: the answer is then "".
    const char* GetFullPath() const;

    const char* FileName() const { return fileName_; }
    const char* Directory() const { return directory_; }

private:
    char fileName_[TEXT_BYTES] = {};
    char directory_[TEXT_BYTES] = {};
};
