// Tests of the formation window records of the scenario builder's layout
// list: a record written at the end of the file as the program's formation
// window reader reads it, and the sources refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "core/Scen2ui.h"
#include "core/StreamFields.h"
#include "mapwin/FormationLayout.h"

#include "support/TempTree.h"

namespace fs = std::filesystem;

namespace {

const std::string FORMATION_DATA = std::string(TESSARN_DATA_DIR) + "/";
// Taken from the macro and not from FORMATION_DATA: with a trailing slash, parent_path would only
// drop the slash and stay in the data folder.
const std::string FORMATION_SCENBUILD =
    fs::path(TESSARN_DATA_DIR).parent_path().string() + "/tools/scenbuild/scenbuild";

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds the source; the file's bytes, or "" when the builder refused it.
std::string BuildFormation(TempTree& tree, const std::string& json)
{
    const std::string source = tree.root + "/formation.json", target = tree.root + "/formation.scn";
    std::ofstream(source, std::ios::binary) << json;
    // The tests reuse one tree for several builds. A target left by an earlier build would make a
    // refusal look as if it had written a file.
    fs::remove(target);
    const std::string command = FORMATION_SCENBUILD + " " + source + " " + TESSARN_SOURCE_DIR + "/data " +
                                FORMATION_DATA + " " + target + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        // A refusal must also leave no target behind, so each caller expecting "" checks this as
        // well.
        EXPECT_FALSE(fs::exists(target));
        return "";
    }
    return FileBytes(target);
}

// Members without the enclosing braces, so that a test can append its own layout list before
// closing the object.
const char* const FORMATION_SIDES = R"("name": "x", "sides": [{"id": 1, "name": "A"}])";

}  // namespace

TEST(ScenBuildFormationLayout, FormationRecordsAreWrittenAsTheFormationWindowsReadThem)
{
    TempTree tree;
    const std::string bytes = BuildFormation(tree, std::string("{") + FORMATION_SIDES + R"(, "layout": [
        {"type": 30002, "rect": [20, 30, 300, 200], "minimised": true, "icon": [10, 40, 40, 40],
         "area": [75, 0, 73, 3], "formation": 12, "grid": 5, "options": 3, "title": "Escort",
         "rings": [4000, 8000, 0, 16000], "show": 65535, "axis": 2},
        {"type": 30003, "rect": [0, 22, 640, 458]}]})");
    ASSERT_FALSE(bytes.empty());
    // The section ends the file: the two records (82 bytes and the title
    // each), then the end marker.
    const size_t sectionSize = (82 + 6) + 82 + Scen2ui::LAYOUT_END_SIZE;
    ASSERT_GT(bytes.size(), sectionSize);
    // Counting back from the end avoids parsing what comes before the section: 88 + 82 = 170 bytes
    // and the end marker. If a record had another size, the cut would fall elsewhere and the reads
    // below would go wrong.
    std::istringstream in(bytes.substr(bytes.size() - sectionSize), std::ios::binary);

    uint16_t type = 0;
    // The type is read here and passed on; the reader takes the rest of the record and leaves the
    // stream at the next type.
    ASSERT_TRUE(LoadField(in, type));
    EXPECT_EQ(type, 30002);
    std::unique_ptr<MapWindowLayoutValues> values = ReadFormationLayout(in, type);
    ASSERT_NE(values, nullptr);
    // Casting to a reference throws if the reader returned another kind of record, which fails the
    // test.
    const auto& escort = dynamic_cast<const FormationRecord&>(*values);
    EXPECT_EQ(escort.left, 20);
    EXPECT_EQ(escort.width, 300);
    EXPECT_EQ(escort.minimized, 1);
    EXPECT_EQ(escort.iconLeft, 10);
    EXPECT_EQ(escort.iconHeight, 40);
    // The source gives left, top, width and height, while the record holds edges: 20 + 300 = 320
    // and 30 + 200 = 230.
    EXPECT_EQ(escort.drawingArea, XYRect(20, 30, 320, 230));
    // The area is converted to map units, so only its orientation is checked: east is greater than
    // west, and north (75) greater than south (73).
    EXPECT_GT(escort.shownArea.right, escort.shownArea.left);
    EXPECT_GT(escort.shownArea.top, escort.shownArea.bottom);
    EXPECT_EQ(escort.formation, 12);
    EXPECT_EQ(escort.gridIncrement, 5);
    EXPECT_EQ(escort.displayOptions, 3u);
    EXPECT_EQ(escort.title, "Escort");
    EXPECT_EQ(escort.rings[0], 4000);
    // A ring of 0 keeps its place in the list, so the fourth ring is still at index 3.
    EXPECT_EQ(escort.rings[2], 0);
    EXPECT_EQ(escort.rings[3], 16000);
    // The largest value the 16-bit field takes; 65536 is among the refused entries below.
    EXPECT_EQ(escort.showFlags, 0xFFFF);
    EXPECT_EQ(escort.currentAxis, 2);

    // Left out: the whole map, the picture filling the window, no rings, the
    // show flags 0x3F.
    ASSERT_TRUE(LoadField(in, type));
    // Finding the second type here shows that the first read consumed its record exactly, the
    // title's six letters included.
    EXPECT_EQ(type, 30003);
    // Read into a value of its own: the first record's stays to compare.
    std::unique_ptr<MapWindowLayoutValues> plainValues = ReadFormationLayout(in, type);
    ASSERT_NE(plainValues, nullptr);
    const auto& plain = dynamic_cast<const FormationRecord&>(*plainValues);
    EXPECT_LE(plain.shownArea.left, escort.shownArea.left);
    EXPECT_GE(plain.shownArea.top, escort.shownArea.top);
    // Without a drawing entry the picture takes the window's rectangle, again as edges: 0 + 640
    // and 22 + 458 = 480.
    EXPECT_EQ(plain.drawingArea, XYRect(0, 22, 640, 480));
    EXPECT_EQ(plain.rings[1], 0);
    EXPECT_EQ(plain.showFlags, 0x3F);
    EXPECT_TRUE(plain.title.empty());

    ASSERT_TRUE(LoadField(in, type));
    EXPECT_EQ(type, 0);   // the end marker
}

TEST(ScenBuildFormationLayout, FormationEntriesTheProgramWouldRefuseAreRefused)
{
    struct Row {
        const char* what;
        const char* layout;
    };
    // Each row has one thing wrong in an otherwise ordinary entry. The area row puts north at 73
    // under south at 75, and the last three rows give formation fields to other window types or
    // use a type out of range.
    const Row rows[] = {
        {"a window without room", R"([{"type": 30000, "rect": [0, 0, 300, 0]}])"},
        {"three rings", R"([{"type": 30000, "rect": [0, 0, 300, 200], "rings": [1, 2, 3]}])"},
        {"a negative ring", R"([{"type": 30000, "rect": [0, 0, 300, 200], "rings": [1, -2, 3, 4]}])"},
        {"an area with north below south",
         R"([{"type": 30000, "rect": [0, 0, 300, 200], "area": [73, 0, 75, 3]}])"},
        {"a picture without room", R"([{"type": 30000, "rect": [0, 0, 300, 200], "drawing": [5, 5, 100, 5]}])"},
        {"show flags past 16 bits", R"([{"type": 30000, "rect": [0, 0, 300, 200], "show": 65536}])"},
        {"rings on a zoom window", R"([{"type": 1000, "rect": [0, 0, 300, 200], "area": [75, 0, 73, 3],
                                       "rings": [1, 2, 3, 4]}])"},
        {"a formation on a clock window", R"([{"type": 4, "rect": [0, 0, 300, 200], "formation": 3}])"},
        {"a window type past the formation windows", R"([{"type": 65001, "rect": [0, 0, 300, 200]}])"},
    };
    TempTree tree;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // An empty result means the builder refused the source; BuildFormation has then already
        // checked that no file was written.
        EXPECT_TRUE(BuildFormation(tree, std::string("{") + FORMATION_SIDES + ", \"layout\": " + r.layout + "}").empty());
    }
}
