// LayerCheckTest.cpp: every include and library link of the tree keeps to the
// layer order, and the checker finds what climbs in a small planted tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayerCheck.h"
#include "support/TempTree.h"

namespace {

// Turns violations into their report lines, in the order found, so a test can compare file, line
// and both folders as plain text.
std::vector<std::string> Described(const std::vector<layers::Violation>& found)
{
    std::vector<std::string> lines;
    for (const layers::Violation& v : found)
        lines.push_back(layers::Describe(v));
    return lines;
}

TEST(LayerOrder, TheTreeIncludesAndLinksOnlyDownward)
{
    const std::filesystem::path root = TESSARN_SOURCE_DIR;
    const std::vector<std::vector<std::string>> order = layers::ReadLayerRanks(root / "CMakeLists.txt");
    // Without this stop an empty order would pass unnoticed: FindClimbing loops over the ranks, so
    // with none it scans nothing and finds nothing.
    ASSERT_GE(order.size(), 3u) << "no TESSARN_FOLDERS list in the top-level CMakeLists.txt";
    EXPECT_EQ(order.front(), std::vector<std::string>{"platform"});
    // One non-fatal failure for each climb, so a single run lists them all.
    for (const std::string& line : Described(layers::FindClimbing(root, order)))
        ADD_FAILURE() << line;
}

class PlantedTree : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(tree.root.empty());
        // The list is split at any whitespace, line breaks included, and each word at `+`:
        // platform is rank 0, core and model share rank 1, world is rank 2.
        tree.File("CMakeLists.txt", "project(x)\nset(TESSARN_FOLDERS platform core+model\n    world)\n");
    }
    std::vector<std::string> Check()
    {
        const std::vector<std::vector<std::string>> order = layers::ReadLayerRanks(tree.root + "/CMakeLists.txt");
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning a vector cannot do.
        EXPECT_EQ(order, (std::vector<std::vector<std::string>>{{"platform"}, {"core", "model"}, {"world"}}));
        EXPECT_EQ(layers::ReadLayerOrder(tree.root + "/CMakeLists.txt"),
                  (std::vector<std::string>{"platform", "core", "model", "world"}));
        return Described(layers::FindClimbing(tree.root, order));
    }
    TempTree tree;
};

TEST_F(PlantedTree, DownwardAndSideIncludesPass)
{
    tree.File("world/Map.h", "#include \"core/Units.h\"\n#include \"world/Tile.h\"\n");
    // None of these counts: `<vector>` has no folder part, support is no layer and no such header
    // is planted, and the pattern wants `#` first on the line, which the remark lacks.
    tree.File("core/Units.cpp", "#include <vector>\n#include \"support/Bytes.h\"\n"
                                "// #include \"world/Map.h\" in a remark\n");
    // The link pattern also matches tessarn_library, but "library" is neither a layer nor a folder
    // of the tree, so it is passed over.
    tree.File("core/CMakeLists.txt", "tessarn_library(core LINKS tessarn_platform)\n");
    tree.File("tools/build/main.cpp", "#include \"world/Map.h\"\n");
    // Folders of one rank name each other both ways.
    tree.File("core/Step.cpp", "#include \"model/Ship.h\"\n");
    tree.File("model/Ship.cpp", "#include \"core/Units.h\"\n");
    tree.File("tests/model/ShipTest.cpp", "#include \"core/Step.h\"\n");
    EXPECT_TRUE(Check().empty());
}

TEST_F(PlantedTree, EachClimbNamesItsFileAndLine)
{
    tree.File("core/Units.cpp", "#include \"core/Units.h\"\n\n  #  include \"world/Map.h\"\n"
                                "#include <world/Tile.h>\n#include \"../world/Sea.h\"\n"
                                "#include \"tools/build/Table.h\"\n");
    tree.File("tools/build/Table.h");
    tree.File("platform/sub/Path.hpp", "#include \"core/Units.h\"\n");
    tree.File("tests/core/UnitsTest.cpp", "#include \"support/Pen.h\"\n#include \"world/Map.h\"\n");
    // Sorts before UnitsTest.cpp, so Pen.h is scanned from here, as part of core, and skipped when
    // UnitsTest.cpp includes it again.
    tree.File("tests/core/MoreTest.cpp", "#include \"support/Pen.h\"\n");
    tree.File("tests/support/Pen.h", "#include \"core/Units.h\"\n#include \"world/Map.h\"\n");
    tree.File("core/CMakeLists.txt", "target_link_libraries(tessarn_core PUBLIC\n  tessarn_world tessarn_platform)\n");
    tree.File("model/Ship.cpp", "#include \"world/Map.h\"\n");
    // The order matters: folders go by rank, and within each come its sources, its tests, then its
    // build file.
    const std::vector<std::string> expected = {
        "platform/sub/Path.hpp:1: platform names core, which does not lie below it",
        "core/Units.cpp:3: core names world, which does not lie below it",
        "core/Units.cpp:4: core names world, which does not lie below it",
        "core/Units.cpp:5: core names world, which does not lie below it",
        "core/Units.cpp:6: core names tools, which does not lie below it",
        "tests/support/Pen.h:2: core names world, which does not lie below it",   // once
        "tests/core/UnitsTest.cpp:2: core names world, which does not lie below it",
        "core/CMakeLists.txt:2: core names world, which does not lie below it",
        "model/Ship.cpp:1: model names world, which does not lie below it",
    };
    EXPECT_EQ(Check(), expected);
}

TEST(LayerOrder, AMissingListReadsAsNoOrder)
{
    TempTree tree;
    tree.File("CMakeLists.txt", "project(x)\n");
    EXPECT_TRUE(layers::ReadLayerOrder(tree.root + "/CMakeLists.txt").empty());
    // A file that cannot be opened reads as empty text, so the list is not found and no exception
    // is thrown.
    EXPECT_TRUE(layers::ReadLayerOrder(tree.root + "/absent.txt").empty());
    EXPECT_TRUE(layers::ReadLayerRanks(tree.root + "/absent.txt").empty());
}

} // namespace
