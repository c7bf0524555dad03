// SymbolSetScenarioTest.cpp: the symbol set travels with the scenario file
// once the symbol sets' hooks are installed: a save writes the stored set
// byte after the header's settings words, and opening a file switches to
// the set it stores.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "core/CoreCalls.h"
#include "core/ScenarioAdmin.h"
#include "core/Scen2ui.h"
#include "simulation/ScenarioFile.h"
#include "simulation/ScenarioFileWorld.h"
#include "windows/SymbolSet.h"
#include "windows/WindowsFills.h"

namespace {

class SymbolSetScenario : public scenarioworld::ScenarioFileWorld {
protected:
    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        CoreCalls calls = CoreCallsSeam().Get();
        calls.loadSymbolSet = nullptr;
        calls.symbolSet = nullptr;
        calls.saveWindowLayout = nullptr;
        calls.loadWindowLayout = nullptr;
        previous_.emplace(CoreCallsSeam(), calls);
        InstallSymbolSetHooks();
        FreeSymbolSet();
        ResetStoredSymbolSet();
    }
    void TearDown() override
    {
        FreeSymbolSet();
        ResetStoredSymbolSet();
        previous_.reset();
        ScenarioFileWorld::TearDown();
    }

    // The stored set byte of a saved file: after the header and two words.
    uint8_t SetByte(const std::string& bytes) const
    {
        const size_t at = 79 + std::strlen(ScenarioAdmin::GetScenarioDescription()) + 1 + 4;
        return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0;
    }

private:
    std::optional<Seam<CoreCalls>::Override> previous_;   // the scenario hooks
};

TEST_F(SymbolSetScenario, OpeningAFileSwitchesToItsSet)
{
    ApplySymbolSet(1);   // the map window's set
    EXPECT_EQ(SetByte(SavedBytes("one.sav")), 1);
    LoadSymbolSet(2);
    EXPECT_EQ(SetByte(SavedBytes("two.sav")), 2);

    ASSERT_TRUE(LoadScenarioFile("one.sav"));
    EXPECT_EQ(CurrentSymbolSet(), 1);
    EXPECT_EQ(StoredSymbolSet(), 1);

    // Without a map window the set is loaded and kept for the next one, and
    // a save writes it.
    FreeSymbolSet();
    ASSERT_TRUE(LoadScenarioFile("two.sav"));
    EXPECT_EQ(StoredSymbolSet(), 2);
    FreeSymbolSet();
    EXPECT_EQ(SetByte(SavedBytes("again.sav")), 2);
    ApplySymbolSet(0);
    EXPECT_EQ(CurrentSymbolSet(), 2);
}

} // namespace
