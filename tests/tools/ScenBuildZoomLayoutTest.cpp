// Tests of the zoom window records of the scenario builder's layout list: a
// numbered window and the overview written at the end of the file as the
// program's zoom window reader reads them, and the sources refused.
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
#include "mapwin/ZoomwinLayout.h"

#include "support/TempTree.h"

namespace fs = std::filesystem;

namespace {

// Runs the scenario builder as a separate program on small JSON sources and checks what it leaves
// behind. Each test puts a layout list behind a shared minimal scenario and passes it to Build,
// which answers the finished file's bytes, or an empty string on refusal. The accepting test cuts
// the layout section off the end of those bytes and feeds it to ReadZoomwinLayout, so writer and
// reader are held to the same format. The refusing test needs just the empty answer.
const std::string DATA = std::string(TESSARN_DATA_DIR) + "/";
// The builder's program lies beside the data folder: the parent of TESSARN_DATA_DIR, then
// tools/scenbuild. It must have been built before these tests run.
const std::string SCENBUILD = fs::path(TESSARN_DATA_DIR).parent_path().string() + "/tools/scenbuild/scenbuild";

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds the source; the file's bytes, or "" when the builder refused it.
std::string Build(TempTree& tree, const std::string& json)
{
    const std::string source = tree.root + "/zoom.json", target = tree.root + "/zoom.scn";
    std::ofstream(source, std::ios::binary) << json;
    // A file left by an earlier Build in the same tree would pass for this run's output, so it
    // goes first. Removing a file that is not there does no harm.
    fs::remove(target);
    const std::string command =
        SCENBUILD + " " + source + " " + TESSARN_SOURCE_DIR + "/data " + DATA + " " + target + " 2>/dev/null";
    // A nonzero status counts as a refusal, and a refusal must leave no target file behind. That
    // is checked here, so the callers need not repeat it.
    if (std::system(command.c_str()) != 0) {
        EXPECT_FALSE(fs::exists(target));
        return "";
    }
    return ReadBytes(target);
}

// The members that the sources here share, without the outer braces: a caller puts "{" before them
// and its layout list and "}" after them.
const char* const SIDES = R"("name": "x", "sides": [{"id": 1, "name": "A"}])";

TEST(ScenBuildZoomLayout, ZoomRecordsAreWrittenAsTheZoomWindowsReadThem)
{
    TempTree tree;
    const std::string bytes = Build(tree, std::string("{") + SIDES + R"(, "layout": [
        {"type": 1003, "rect": [20, 30, 300, 200], "area": [75, 0, 73, 3], "grid": 5, "options": 4660,
         "title": "Picket"},
        {"type": 10, "rect": [0, 22, 640, 458], "minimised": true, "icon": [10, 40, 40, 40]}]})");
    ASSERT_FALSE(bytes.empty());
    // The section ends the file: the two records (63 bytes and the title
    // each), then the end marker.
    const size_t sectionSize = (63 + 6) + 63 + Scen2ui::LAYOUT_END_SIZE;
    ASSERT_GT(bytes.size(), sectionSize);
    // The section is found by counting back from the end, so the test does not depend on the
    // length of what the builder writes before it.
    std::istringstream in(bytes.substr(bytes.size() - sectionSize), std::ios::binary);

    uint16_t type = 0;
    ASSERT_TRUE(LoadField(in, type));
    EXPECT_EQ(type, 1003);
    // The type word has already been taken from the stream by LoadField, so it is handed to the
    // reader, which goes on with the rest of the record.
    std::unique_ptr<MapWindowLayoutValues> values = ReadZoomwinLayout(in, type);
    ASSERT_NE(values, nullptr);
    const auto& zoom = dynamic_cast<const ZoomwinRecord&>(*values);
    EXPECT_EQ(zoom.left, 20);
    EXPECT_EQ(zoom.top, 30);
    EXPECT_EQ(zoom.width, 300);
    EXPECT_EQ(zoom.height, 200);
    EXPECT_EQ(zoom.minimized, 0);
    // The source gives no "drawing", so the picture fills the window. The rect holds left, top,
    // width and height, while this holds edges: 20 + 300 = 320 and 30 + 200 = 230.
    EXPECT_EQ(zoom.drawingArea, XYRect(20, 30, 320, 230));
    // The area is given as north, west, south, east: 75, 0, 73, 3. Just the order of the edges is
    // checked here, with north the greater value.
    EXPECT_GT(zoom.shownArea.right, zoom.shownArea.left);
    EXPECT_GT(zoom.shownArea.top, zoom.shownArea.bottom);
    EXPECT_EQ(zoom.gridIncrement, 5);
    EXPECT_EQ(zoom.displayOptions, 4660u);
    EXPECT_EQ(zoom.follow, 0);
    EXPECT_EQ(zoom.title, "Picket");

    ASSERT_TRUE(LoadField(in, type));
    EXPECT_EQ(type, 10);
    // Read into a value of its own: the numbered window's stays to compare.
    std::unique_ptr<MapWindowLayoutValues> overviewValues = ReadZoomwinLayout(in, type);
    ASSERT_NE(overviewValues, nullptr);
    const auto& overview = dynamic_cast<const ZoomwinRecord&>(*overviewValues);
    EXPECT_EQ(overview.minimized, 1);
    EXPECT_EQ(overview.iconLeft, 10);
    EXPECT_EQ(overview.iconWidth, 40);
    // The whole map's area: it holds the numbered window's.
    EXPECT_LE(overview.shownArea.left, zoom.shownArea.left);
    EXPECT_GE(overview.shownArea.top, zoom.shownArea.top);
    EXPECT_GE(overview.shownArea.right, zoom.shownArea.right);
    EXPECT_LE(overview.shownArea.bottom, zoom.shownArea.bottom);
    EXPECT_TRUE(overview.title.empty());

    ASSERT_TRUE(LoadField(in, type));
    EXPECT_EQ(type, 0);   // the end marker
}

TEST(ScenBuildZoomLayout, ZoomEntriesTheProgramWouldRefuseAreRefused)
{
    struct Row {
        const char* what;
        const char* layout;
    };
    // Each row has one thing wrong. A numbered window (1000) needs an area, while the overview
    // (10) does without, as the test above shows. The "drawing" is given by its edges, so left 5
    // and right 5 leave no width, whereas the third number of a "rect" is itself the width.
    const Row rows[] = {
        {"a numbered window without its area", R"([{"type": 1000, "rect": [0, 0, 300, 200]}])"},
        {"an area with north below south", R"([{"type": 1000, "rect": [0, 0, 300, 200], "area": [73, 0, 75, 3]}])"},
        {"an area with east before west", R"([{"type": 1000, "rect": [0, 0, 300, 200], "area": [75, 3, 73, 0]}])"},
        {"a window without room", R"([{"type": 10, "rect": [0, 0, 0, 200]}])"},
        {"a picture without room", R"([{"type": 10, "rect": [0, 0, 300, 200], "drawing": [5, 5, 5, 100]}])"},
        {"a grid of no size", R"([{"type": 10, "rect": [0, 0, 300, 200], "grid": 3}])"},
        {"a title too long", R"([{"type": 10, "rect": [0, 0, 300, 200], "title": ")"
                             "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                             "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                             "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                             R"("}])"},
        {"an area on a clock window", R"([{"type": 4, "rect": [0, 0, 300, 200], "area": [75, 0, 73, 3]}])"},
        {"a window type past the zoom windows", R"([{"type": 10000, "rect": [0, 0, 300, 200]}])"},
    };
    TempTree tree;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Build has also checked by now that the refused source left no file.
        EXPECT_TRUE(Build(tree, std::string("{") + SIDES + ", \"layout\": " + r.layout + "}").empty());
    }
}

}  // namespace
