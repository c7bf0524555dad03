// ClimbCallsTest.cpp: above the bridge the calls of a service the bridge
// answers go to the bridge's own function (but for the wrappers listed), and
// the checker finds a call of a climbing wrapper planted in a small tree.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ClimbCalls.h"
#include "LayerCheck.h"
#include "support/TempTree.h"

namespace {

// ClimbingCall has no equality operator, so the rows are compared as text, which also makes a
// mismatch readable.
std::vector<std::string> Described(const std::vector<climbs::ClimbingCall>& found)
{
    std::vector<std::string> lines;
    for (const climbs::ClimbingCall& call : found)
        lines.push_back(climbs::Describe(call));
    return lines;
}

// Runs the checker on the project's own sources. In a sanitizer build GTEST_SKIP returns at once,
// so nothing below it is executed.
TEST(ClimbCalls, AboveTheBridgeEveryCallGoesToTheBody)
{
#if defined(TESSARN_SANITIZE)
    // A scan of every source file, for an answer the plain build gives alike.
    GTEST_SKIP() << "the source scan runs in the plain build";
#endif
    const std::filesystem::path root = TESSARN_SOURCE_DIR;
    const std::vector<std::string> order = layers::ReadLayerOrder(root / "CMakeLists.txt");
    // Without this check an unread or empty folder list would yield no wrappers, and the test
    // would pass having looked at nothing.
    ASSERT_GE(order.size(), 3u) << "no TESSARN_FOLDERS list in the top-level CMakeLists.txt";
    // ADD_FAILURE does not end the test, so a single run reports every climbing call.
    for (const climbs::ClimbingCall& call : climbs::FindClimbingCalls(root, order))
        ADD_FAILURE() << climbs::Describe(call);
}

// A small tree: a unit model whose path wrapper, sonobuoy leg wrapper and
// mission wrapper read their record, the world's visibility wrapper, and a
// bridge that fills the path, leg and visibility members. Each row plants
// its files beside them.
struct Planted {
    // Shown through SCOPED_TRACE when a row fails, to tell the rows apart.
    const char* name;
    // Pairs of a path relative to the tree's root and the file's contents.
    std::vector<std::pair<std::string, std::string>> files;
    // Full lines as Describe writes them, in the checker's order: bridge, then windows, then
    // mapwin, with files sorted inside each folder.
    std::vector<std::string> expected;
};

// Builds a new tree for each call, so one row's files cannot affect another's result.
std::vector<std::string> CheckPlanted(const Planted& row)
{
    TempTree tree;
    EXPECT_FALSE(tree.root.empty());
    // Covers a wrapper inside a namespace block that reads its member through a local reference;
    // the name has to be put together from the block and the function.
    tree.File("units/Game2UI.cpp", "namespace Game2UI {\n"
                                   "void SetUnitPath(uint16_t unitID, const PositionNode* path)\n{\n"
                                   "    const UnitsCalls& calls = UnitsCallsSeam().Get();\n"
                                   "    if (calls.setUnitPath != nullptr)\n"
                                   "        calls.setUnitPath(unitID, path);\n}\n"
                                   "}  // namespace Game2UI\n");
    // Covers the direct form, with no local: one function in the global namespace and one whose
    // qualifier is written in its definition.
    tree.File("units/Legs.cpp", "PositionNode* CreateSonobuoyLeg(uint16_t unitID, PositionNode* path)\n{\n"
                                "    return UnitsCallsSeam().Get().createSonobuoyLeg != nullptr\n"
                                "        ? UnitsCallsSeam().Get().createSonobuoyLeg(unitID, path) : path;\n}\n"
                                "void gam2side::TellMission(uint16_t missionID)\n{\n"
                                "    if (UnitsCallsSeam().Get().tellMission)\n"
                                "        UnitsCallsSeam().Get().tellMission(missionID);\n}\n");
    // The early return puts a statement before the seam local, so the member must be found
    // anywhere in the body.
    tree.File("world/game2ui.cpp", "namespace game2ui {\nbool IsVisibleToPlayer(uint16_t unitID)\n{\n"
                                   "    if (unitID == 0)\n        return false;\n"
                                   "    const WorldCalls& calls = WorldCallsSeam().Get();\n"
                                   "    return calls.isVisibleToPlayer != nullptr && calls.isVisibleToPlayer(unitID);\n"
                                   "}\n}  // namespace game2ui\n");
    // Fills tellMission from a folder below the bridge. As only fills in bridge/ count,
    // gam2side::TellMission must not be reported even though it reads its record like the others.
    tree.File("missions/MissionsFills.cpp", "void Install()\n{\n    UnitsCalls units = UnitsCallsSeam().Get();\n"
                                            "    units.tellMission = &TellMissionOfSide;\n"
                                            "    UnitsCallsSeam().Set(units);\n}\n");
    // Uses the three ways of filling a member that the checker knows: through Placed, through
    // SetMember and by plain assignment. The second function has its own seam local, so one file
    // supplies several.
    tree.File("bridge/BridgeFills.cpp", "void Place(bool installing)\n{\n"
                                        "    UnitsCalls units = UnitsCallsSeam().Get();\n"
                                        "    units.setUnitPath = Placed(installing, &Game2UI_calls::SetUnitPath);\n"
                                        "    UnitsCallsSeam().Set(units);\n"
                                        "    WorldCallsSeam().SetMember(&WorldCalls::isVisibleToPlayer, "
                                        "&game2ui_calls::IsVisibleToPlayer);\n}\n"
                                        "void Legs()\n{\n    UnitsCalls legs = UnitsCallsSeam().Get();\n"
                                        "    legs.createSonobuoyLeg = &Game2UI2_calls::CreateSonobuoyLeg;\n"
                                        "    UnitsCallsSeam().Set(legs);\n}\n");
    // Written after the shared files and before the scan, so the checker sees both together.
    for (const auto& [path, contents] : row.files)
        tree.File(path, contents);
    // The list places world, units and missions between core and bridge, which makes them the
    // folders searched for wrappers. The tree has no core folder, and many rows leave out windows
    // or mapwin; absent folders simply give no files.
    return Described(climbs::FindClimbingCalls(tree.root, {"core", "world", "units", "missions", "bridge",
                                                           "windows", "mapwin"}));
}

TEST(ClimbCalls, FindsEveryCallOfAClimbingWrapperPlanted)
{
    const Planted rows[] = {
        {"a window calls the unit model's path wrapper",
         {{"windows/PanelButton.cpp", "void Go(uint16_t id, const PositionNode* path)\n{\n"
                                      "    Game2UI::SetUnitPath(id, path);\n}\n"}},
         {"windows/PanelButton.cpp:3: Game2UI::SetUnitPath climbs through UnitsCalls.setUnitPath; "
          "call Game2UI_calls::SetUnitPath"}},
        {"the map windows and the bridge ask the world, twice on a line",
         {{"mapwin/Keys.cpp", "bool Shown(uint16_t a, uint16_t b)\n{\n"
                              "    return game2ui::IsVisibleToPlayer(a) && game2ui::IsVisibleToPlayer (b);\n}\n"},
          {"bridge/Groups.h", "inline bool Seen(uint16_t id) { return game2ui::IsVisibleToPlayer(id); }\n"}},
         {"bridge/Groups.h:1: game2ui::IsVisibleToPlayer climbs through WorldCalls.isVisibleToPlayer; "
          "call game2ui_calls::IsVisibleToPlayer",
          "mapwin/Keys.cpp:3: game2ui::IsVisibleToPlayer climbs through WorldCalls.isVisibleToPlayer; "
          "call game2ui_calls::IsVisibleToPlayer",
          "mapwin/Keys.cpp:3: game2ui::IsVisibleToPlayer climbs through WorldCalls.isVisibleToPlayer; "
          "call game2ui_calls::IsVisibleToPlayer"}},
        {"a wrapper of the global namespace called by its bare name",
         {{"mapwin/Legs.cpp", "PositionNode* Lay(uint16_t id, PositionNode* p)\n{\n"
                              "    if (p == nullptr)\n        return nullptr;\n"
                              "    return CreateSonobuoyLeg(id, p);\n}\n"}},
         {"mapwin/Legs.cpp:5: CreateSonobuoyLeg climbs through UnitsCalls.createSonobuoyLeg; "
          "call Game2UI2_calls::CreateSonobuoyLeg"}},
        {"a bridge file calls the wrapper by its bare name inside its namespace",
         {{"bridge/Zones.cpp", "namespace game2ui {\nbool Seen(uint16_t id)\n{\n"
                               "    return IsVisibleToPlayer(id);\n}\n}  // namespace game2ui\n"
                               "bool Other(uint16_t id) { return IsVisibleToPlayer(id); }\n"}},
         {"bridge/Zones.cpp:4: game2ui::IsVisibleToPlayer climbs through WorldCalls.isVisibleToPlayer; "
          "call game2ui_calls::IsVisibleToPlayer"}},
        // What passes: the bodies themselves, a body of the same bare name,
        // a wrapper the bridge does not fill, remarks and texts, and calls
        // below the bridge.
        {"nothing climbs",
         {{"windows/PanelButton.cpp", "void Go(uint16_t id, const PositionNode* path)\n{\n"
                                      "    Game2UI_calls::SetUnitPath(id, path);\n"
                                      "    if (game2ui_calls::IsVisibleToPlayer(id))\n"
                                      "        gam2side::TellMission(id);\n"
                                      "    // Game2UI::SetUnitPath(id, path) would climb.\n"
                                      "    Log(\"game2ui::IsVisibleToPlayer(id)\");\n}\n"},
          {"bridge/SonobuoyLegs.h", "namespace Game2UI2_calls {\n"
                                    "PositionNode* CreateSonobuoyLeg(uint16_t id, PositionNode* p);\n}\n"},
          {"bridge/SonobuoyLegs.cpp", "PositionNode* Game2UI2_calls::CreateSonobuoyLeg(uint16_t id, "
                                      "PositionNode* p)\n{\n    return legs.CreateSonobuoyLeg(id, p);\n}\n"},
          {"missions/Patrol.cpp", "void Plan(uint16_t id) { Game2UI::SetUnitPath(id, nullptr); }\n"}},
         {}},
    };
    for (const Planted& row : rows) {
        SCOPED_TRACE(row.name);
        // EXPECT_EQ lets the loop go on after a mismatch, so every failing row is reported in one
        // run. It compares order and repeats too, so a call found twice would fail its row.
        EXPECT_EQ(CheckPlanted(row), row.expected);
    }
}

}  // namespace
