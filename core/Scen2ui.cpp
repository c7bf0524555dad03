// Scen2ui.cpp: the scenario header accessors of the bridge, and the hooks of
// the scenario file into the windows with their stand-ins.
#include "core/Scen2ui.h"

#include <istream>
#include <ostream>

#include "core/ErrorReport.h"
#include "core/LaunchListText.h"
#include "core/ScenarioAdmin.h"

namespace {

Scen2ui::Hooks gHooks;
uint8_t gRecordedSymbolSet = 0;   // the stand-in's set in force

} // namespace

namespace Scen2ui {

const char* GetScenarioName()
{
    if (gAdmin == nullptr) {
        FatalError("Scen2ui::GetScenarioName : gAdmin is NULL");
        return nullptr;
    }
    return gAdmin->GetScenarioName();
}

Hooks SetHooks(const Hooks& hooks)
{
    const Hooks previous = gHooks;
    gHooks = hooks;
    return previous;
}

void LoadSymbolSet(uint16_t set)
{
    const uint8_t value = static_cast<uint8_t>(set);
    if (gHooks.loadSymbolSet != nullptr)
        gHooks.loadSymbolSet(value);
    else if (value != 0)
        gRecordedSymbolSet = value;
}

uint8_t GetSymbolSet()
{
    return gHooks.symbolSet != nullptr ? gHooks.symbolSet() : gRecordedSymbolSet;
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
    if (gHooks.loadWindowLayout != nullptr)
        return gHooks.loadWindowLayout(in);
    if (!in)
        return false;
    char marker[LAYOUT_END_SIZE];
    if (!in.read(marker, LAYOUT_END_SIZE))
        return false;
    for (const char byte : marker) {
        if (byte != 0) {               // a window record, or a damaged marker
            in.setstate(std::ios::failbit);
            return false;
        }
    }
    return true;
}

bool SaveWindowLayout(std::ostream& out)
{
    if (gHooks.saveWindowLayout != nullptr)
        return gHooks.saveWindowLayout(out);
    if (!out)
        return false;
    const char marker[LAYOUT_END_SIZE] = {};
    out.write(marker, LAYOUT_END_SIZE);
    return static_cast<bool>(out);
}

} // namespace Scen2ui
