// Scen2ui.cpp: the scenario header accessors of the bridge, and the hooks of
// the scenario file into the windows with their stand-ins.
#include "core/Scen2ui.h"

#include <fstream>
#include <istream>
#include <ostream>

#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "core/LaunchListText.h"
#include "core/ScenarioAdmin.h"
#include "platform/Path.h"

namespace {

uint8_t gRecordedSymbolSet = 0;   // the stand-in's set in force

// Whether gAdmin is there; without it the fatal error of the accessor.
bool HaveAdmin(const char* fatalText)
{
    if (gAdmin != nullptr)
        return true;
    FatalError(fatalText);
    return false;
}

} // namespace

namespace Scen2ui {

// Hands on the pointer gAdmin answers without copying the text.
const char* GetScenarioName()
{
    if (!HaveAdmin("Scen2ui::GetScenarioName : gAdmin is NULL"))
        return nullptr;
    return gAdmin->GetScenarioName();
}

void SetScenarioName(const char* name)
{
    if (HaveAdmin("Scen2ui::SetScenarioName : gAdmin is NULL"))
        gAdmin->SetScenarioName(name);
}

const char* GetScenarioDescription()
{
    if (!HaveAdmin("Scen2ui::GetScenarioDescription : gAdmin is NULL"))
        return nullptr;
    return gAdmin->GetScenarioDescription();
}

void SetScenarioDescription(const char* text)
{
    if (HaveAdmin("Scen2ui::SetScenarioDescription : gAdmin is NULL"))
        gAdmin->SetScenarioDescription(text);
}

const char* GetTempScenarioName()
{
    if (!HaveAdmin("Scen2ui::GetTempScenarioName : gAdmin is NULL"))
        return nullptr;
    return gAdmin->GetTempScenarioName();
}

const char* GetTempScenarioDescription()
{
    if (!HaveAdmin("Scen2ui::GetTempScenarioDescription : gAdmin is NULL"))
        return nullptr;
    return gAdmin->GetTempScenarioDescription();
}

bool LoadTempScenarioData(const char* path)
{
    if (!HaveAdmin("Scen2ui::LoadTempScenarioData : gAdmin is NULL"))
        return false;
    // A null path is treated as an empty one, since a std::string may not be built from null.
    const std::string given = path != nullptr ? path : "";
    const std::string opening = OPEN_FAILED_TEXT + platform::ShownPath(given);
    std::ifstream in(platform::NativePath(given), std::ios::binary);
    if (!in.is_open()) {
        // Whether the file exists is asked only after the open has failed, to choose the wording
        // of the report.
        ErrorBox((opening + (platform::FileExists(given) ? UNREADABLE_TEXT : MISSING_TEXT)).c_str());
        return false;
    }
    if (!gAdmin->LoadTempScenarioData(in)) {
        ErrorBox((opening + NOT_A_GAME_TEXT).c_str());
        return false;
    }
    return true;
}

bool IsScenarioLoaded()
{
    if (!HaveAdmin("Scen2ui::IsScenarioLoaded : gAdmin is NULL"))
        return false;
    // An empty name is the only sign that nothing is loaded, so a scenario whose name is set to ""
    // counts as not loaded.
    return gAdmin->GetScenarioName()[0] != '\0';
}

const char* GetMapScratchFile()
{
    if (!HaveAdmin("Scen2ui::GetMapScratchFile : gAdmin is NULL"))
        return nullptr;
    return gAdmin->GetMapScratchFile();
}

void SetMapScratchFile(const char* fileName)
{
    if (HaveAdmin("Scen2ui::SetMapScratchFile : gAdmin is NULL"))
        gAdmin->SetMapScratchFile(fileName);
}

bool SplitPath(std::string& path, std::string& name, std::string& dir)
{
    size_t lastSlash = std::string::npos;
    // Cleared at each separator, so only a dot in the last name counts: "my.dir/save" answers
    // false.
    bool dotAfter = false;
    for (size_t i = 0; i < path.size(); ++i) {
        if (platform::IsSeparator(path[i])) {
            lastSlash = i;
            dotAfter = false;
        } else if (path[i] == '.') {
            dotAfter = true;
        }
    }
    if (!dotAfter)
        return false;
    // For "saves/a.sav" the last separator is at 5: name becomes "a.sav", path and dir "saves/".
    // The name has to be taken before the path is cut.
    if (lastSlash != std::string::npos && lastSlash > 0) {
        name = path.substr(lastSlash + 1);
        path.resize(lastSlash + 1);
        dir = path;
    } else {
        name = path;
        dir.clear();
    }
    return true;
}

void LoadSymbolSet(uint16_t set)
{
    // Only sets 1 and 2 exist; any other value (also one that a byte cut
    // would turn into 1 or 2) changes nothing, and the stand-in never
    // records a set that a save would write and its loader refuse.
    if (set != 1 && set != 2)
        return;
    const uint8_t value = static_cast<uint8_t>(set);
    const CoreCalls& calls = CoreCallsSeam().Get();
    // A set handed to the hook is not recorded here, so GetSymbolSet sees it only through the
    // symbolSet hook, which is tested separately.
    if (calls.loadSymbolSet != nullptr)
        calls.loadSymbolSet(value);
    else
        gRecordedSymbolSet = value;
}

uint8_t GetSymbolSet()
{
    const CoreCalls& calls = CoreCallsSeam().Get();
    return calls.symbolSet != nullptr ? calls.symbolSet() : gRecordedSymbolSet;
}

bool LoadOrderOfBattle(std::istream& in)
{
    return LaunchListText::Load(in);
}

bool SaveOrderOfBattle(std::ostream& out)
{
    return LaunchListText::Save(out);
}

bool LoadWindowLayout(std::istream& in)
{
    const CoreCalls& calls = CoreCallsSeam().Get();
    if (calls.loadWindowLayout != nullptr)
        return calls.loadWindowLayout(in);
    if (!in)
        return false;
    char marker[LAYOUT_END_SIZE];
    // A read of fewer than 16 bytes fails the stream by itself.
    if (!in.read(marker, LAYOUT_END_SIZE))
        return false;
    for (const char byte : marker) {
        if (byte != 0) {               // a window record, or a damaged marker
            // The read itself succeeded, so the stream is failed by hand for callers that test
            // only the stream.
            in.setstate(std::ios::failbit);
            return false;
        }
    }
    return true;
}

bool SaveWindowLayout(std::ostream& out)
{
    const CoreCalls& calls = CoreCallsSeam().Get();
    if (calls.saveWindowLayout != nullptr)
        return calls.saveWindowLayout(out);
    if (!out)
        return false;
    const char marker[LAYOUT_END_SIZE] = {};
    out.write(marker, LAYOUT_END_SIZE);
    return static_cast<bool>(out);
}

} // namespace Scen2ui
