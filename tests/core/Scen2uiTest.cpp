// Tests of the scenario header accessors of the bridge: the name comes from
// gAdmin, and a missing gAdmin is a fatal error with a null answer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/Scen2ui.h"
#include "core/ScenarioAdmin.h"
#include "support/ReportCapture.h"

namespace {

TEST(Scen2ui, GetScenarioNameReadsTheHeaderObject)
{
    ScenarioAdmin admin;
    gAdmin = &admin;
    ScenarioAdmin::SetScenarioName("");
    EXPECT_STREQ(Scen2ui::GetScenarioName(), "");
    ScenarioAdmin::SetScenarioName("Strait Patrol");
    EXPECT_STREQ(Scen2ui::GetScenarioName(), "Strait Patrol");
    ScenarioAdmin::SetScenarioName("");
    gAdmin = nullptr;
}

TEST(Scen2ui, GetScenarioNameWithoutHeaderObjectIsFatal)
{
    ReportCapture capture;
    gAdmin = nullptr;
    EXPECT_EQ(Scen2ui::GetScenarioName(), nullptr);
    ASSERT_EQ(capture.fatals.size(), 1u);
    EXPECT_EQ(capture.fatals[0], "Scen2ui::GetScenarioName : gAdmin is NULL");
}

TEST(Scen2ui, WindowLayoutWithoutWindowsIsTheEndMarker)
{
    std::ostringstream out(std::ios::binary);
    EXPECT_TRUE(Scen2ui::SaveWindowLayout(out));
    EXPECT_EQ(out.str(), std::string(Scen2ui::LAYOUT_END_SIZE, '\0'));

    struct Row {
        const char* what;
        std::string section;
        bool answer;
    };
    std::string window(Scen2ui::LAYOUT_END_SIZE, '\0');
    window[0] = 2;                     // a message log record nothing here can read
    std::string damaged(Scen2ui::LAYOUT_END_SIZE, '\0');
    damaged[15] = 1;
    const Row rows[] = {
        {"the end marker", std::string(Scen2ui::LAYOUT_END_SIZE, '\0') + "after", true},
        {"a marker cut short", std::string(Scen2ui::LAYOUT_END_SIZE - 1, '\0'), false},
        {"only the first type word", std::string(2, '\0'), false},
        {"a window record", window, false},
        {"a damaged marker", damaged, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::istringstream in(r.section, std::ios::binary);
        EXPECT_EQ(Scen2ui::LoadWindowLayout(in), r.answer);
        EXPECT_EQ(static_cast<bool>(in), r.answer);
        if (r.answer)
            EXPECT_EQ(in.tellg(), Scen2ui::LAYOUT_END_SIZE);
    }
}

TEST(Scen2ui, SymbolSetHookAndStandIn)
{
    Scen2ui::LoadSymbolSet(2);
    EXPECT_EQ(Scen2ui::GetSymbolSet(), 2);
    Scen2ui::LoadSymbolSet(0);         // 0 keeps the set in force
    EXPECT_EQ(Scen2ui::GetSymbolSet(), 2);

    static uint8_t loaded = 0;
    Scen2ui::Hooks hooks;
    hooks.loadSymbolSet = [](uint8_t set) { loaded = set; };
    hooks.symbolSet = [] { return uint8_t{7}; };
    const Scen2ui::Hooks previous = Scen2ui::SetHooks(hooks);
    Scen2ui::LoadSymbolSet(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Scen2ui::GetSymbolSet(), 7);
    Scen2ui::SetHooks(previous);
    EXPECT_EQ(Scen2ui::GetSymbolSet(), 2);
    Scen2ui::LoadSymbolSet(1);
}

} // namespace
