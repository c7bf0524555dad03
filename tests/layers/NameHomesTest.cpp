// NameHomesTest.cpp: every map mode and window type number, every key code and
// every menu command of the tree is named in its one header, and the checker finds a second
// name, or a bare number, planted in a small tree.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LayerCheck.h"
#include "NameHomes.h"
#include "support/TempTree.h"

namespace {

// Turns the strays into their one-line texts in the order found, so that one comparison covers the
// file, the line and the wording together. No strays give an empty list, which is what a row that
// must pass expects.
std::vector<std::string> Described(const std::vector<homes::Stray>& found)
{
    std::vector<std::string> lines;
    for (const homes::Stray& stray : found)
        lines.push_back(homes::Describe(stray));
    return lines;
}

// Runs the checker over the real source tree, with the layer list read from the build file, and
// makes each stray a failure of its own. Where TESSARN_SANITIZE is defined the test ends at the
// skip and nothing below it runs.
TEST(NameHomes, TheTreeNamesEachModeWindowTypeKeyAndMenuCommandOnce)
{
#if defined(TESSARN_SANITIZE)
    // A scan of every source file: some 18 s under the sanitizers, for an
    // answer the plain build gives alike.
    GTEST_SKIP() << "the source scan runs in the plain build";
#endif
    // The root is a macro fixed when the test is built, so it is not taken from the directory the
    // test is started in.
    const std::filesystem::path root = TESSARN_SOURCE_DIR;
    const std::vector<std::string> order = layers::ReadLayerOrder(root / "CMakeLists.txt");
    // A list that was not found would leave the scan without its layer folders, and it could then
    // pass without having looked at them. The assertion stops the test before that.
    ASSERT_GE(order.size(), 3u) << "no TESSARN_FOLDERS list in the top-level CMakeLists.txt";
    // ADD_FAILURE does not end the test, so one run lists all the strays instead of stopping at
    // the first.
    for (const std::string& line : Described(homes::FindStrays(root, order)))
        ADD_FAILURE() << line;
}

// A small tree with three of the homes; each row plants its files beside them.
struct Planted {
    const char* name;
    // Path from the tree's root, then the file's whole text. The line numbers in the expected
    // strays count the \n marks in this text, starting at 1.
    std::vector<std::pair<std::string, std::string>> files;
    // In the checker's order, which goes by path and not by the order of planting: the key code
    // row plants windows/Interface.cpp before widgets/Keys.h but expects the widgets strays first.
    // An empty list means that the row must pass.
    std::vector<std::string> expected;
};

// Builds a new tree for the row, writes the homes and then the row's own files, and returns what
// the checker says about the whole. Nothing planted by one row can reach the next.
std::vector<std::string> CheckPlanted(const Planted& row)
{
    TempTree tree;
    // An ASSERT_ macro returns without a value and so cannot stand in a function that returns one;
    // this only records the failure and goes on.
    EXPECT_FALSE(tree.root.empty());
    // The rows plant modes whose numbers are not in this home, such as 1 and 10, so a second mode
    // name has to be found by its form and its use, not by a matching number.
    tree.File("bridge/MapMode.h", "enum MapMode : uint16_t {\n    MAP_MODE_NORMAL = 0,\n"
                                  "    MAP_MODE_RUBBER_BAND = 7,\n};\n");
    // Window types under other names are matched by number: CLOCK_WINDOW = 4 meets
    // WINDOW_GAME_CLOCK and KIND_LOG = 2 meets WINDOW_MESSAGE_LOG. The reload dialog shares 12 by
    // naming the other constant, which is allowed, so rows that keep this home also check that an
    // alias raises nothing.
    tree.File("bridge/WindowTypes.h", "constexpr uint16_t WINDOW_MAIN = 1;\n"
                                      "constexpr uint16_t WINDOW_MESSAGE_LOG = 2;\n"
                                      "constexpr uint16_t WINDOW_GAME_CLOCK = 4;\n"
                                      "constexpr uint16_t WINDOW_SPEED_DIALOG = 12;\n"
                                      "constexpr uint16_t WINDOW_RELOAD_DIALOG = WINDOW_SPEED_DIALOG;\n");
    // The rows use these values again in other spellings: 0x011b in small letters must still be
    // matched to Esc, while 7181, which is 0x1C0D in decimal, must pass.
    tree.File("widgets/KeyTranslation.h", "constexpr int32_t ESC_KEY_CODE = 0x011B;   // Esc\n"
                                    "constexpr int32_t F6_KEY_CODE = 0x4000;   // F6\n"
                                    "constexpr int32_t ENTER_KEY_CODE = 0x1C0D;   // Enter\n");
    for (const auto& [path, contents] : row.files)
        tree.File(path, contents);
    // The order decides where the key code rules begin. core stands below widgets, so BOOK_KEY =
    // 0x1C0D passes in core/Index.h, while the same constant in mapwin/Keys.h is a stray.
    return Described(homes::FindStrays(tree.root, {"platform", "core", "widgets", "bridge", "windows", "mapwin"}));
}

// Rows with planted strays stand beside rows of near misses that expect nothing, so the test fails
// for a checker that reports too much as well as for one that overlooks something.
TEST(NameHomes, FindsEverySecondNameAndBareNumberPlanted)
{
    const Planted rows[] = {
        {"a mode named again",
         {{"mapwin/Zoomwin.h", "constexpr uint16_t MAP_MODE_ZOOM_RECTANGLE = 1;\n"}},
         {"mapwin/Zoomwin.h:1: MAP_MODE_ZOOM_RECTANGLE is defined outside bridge/MapMode.h"}},
        {"a mode under a file's own name",
         {{"mapwin/Form.cpp", "void Ring() { gMapMode = MODE_RING; }\nconstexpr uint16_t MODE_RING = 10;\n"}},
         {"mapwin/Form.cpp:2: MODE_RING names a map mode outside bridge/MapMode.h"}},
        {"bare mode numbers",
         {{"windows/Interface.cpp", "bool Held()\n{\n    switch (gMapMode) {\n    case 1: case MAP_MODE_RUBBER_BAND:\n"
                                    "        return true;\n    default:\n        break;\n    }\n"
                                    "    return gMapMode == 9;\n}\nint Other(int k)\n{\n    switch (k) {\n"
                                    "    case 1:\n        return 2;\n    }\n    return 0;\n}\n"}},
         {"windows/Interface.cpp:4: a map mode written as a bare case",
          "windows/Interface.cpp:9: gMapMode meets a bare number"}},
        {"a window type named again",
         {{"windows/SpeedDialog.h", "constexpr uint16_t WINDOW_SPEED_DIALOG = 12;\n"}},
         {"windows/SpeedDialog.h:1: WINDOW_SPEED_DIALOG is defined outside bridge/WindowTypes.h"}},
        {"window types under other names, and a bare one",
         {{"bridge/ui2game.cpp", "constexpr uint16_t CLOCK_WINDOW = 4;\n"
                                 "void Clock() { windows.findWindowByType(CLOCK_WINDOW); }\n"},
          {"windows/Lookup.cpp", "enum Kinds {\n    KIND_LOG = 2,\n};\n"
                                 "bool Log() { return HasWindowOfType(desktop, KIND_LOG) || "
                                 "FindWindowByType(desktop, 21, w); }\n"}},
         {"bridge/ui2game.cpp:1: CLOCK_WINDOW is a window type defined outside bridge/WindowTypes.h",
          "windows/Lookup.cpp:2: KIND_LOG is a window type defined outside bridge/WindowTypes.h",
          "windows/Lookup.cpp:4: window type 21 written as a bare number"}},
        {"one window type number under two names in the home",
         {{"bridge/WindowTypes.h", "constexpr uint16_t WINDOW_A = 12;\nconstexpr uint16_t WINDOW_B = 12;\n"}},
         {"bridge/WindowTypes.h:2: window type 12 is named again (first on line 1)"}},
        {"key codes defined outside their header",
         {{"mapwin/Zoomwin.cpp", "namespace zoomwin {\nconstexpr int32_t KEY_F1 = 0x3B00;\n}\n"},
          {"windows/Interface.cpp", "static const int32_t ALT_F1_KEY_CODE = 0x6800;\n"
                                    "const int32_t RETURN_KEY_CODE = ENTER_KEY_CODE;\n"},
          {"widgets/Keys.h", "#define KEY_ALT_X 0x2D00\nenum Keys {\n    KEY_TAB = 0x0F09,\n};\n"}},
         {"mapwin/Zoomwin.cpp:2: KEY_F1 is a key code defined outside widgets/KeyTranslation.h",
          "widgets/Keys.h:1: KEY_ALT_X is a key code defined outside widgets/KeyTranslation.h",
          "widgets/Keys.h:3: KEY_TAB is a key code defined outside widgets/KeyTranslation.h",
          "windows/Interface.cpp:1: ALT_F1_KEY_CODE is a key code defined outside widgets/KeyTranslation.h",
          "windows/Interface.cpp:2: RETURN_KEY_CODE is a key code defined outside widgets/KeyTranslation.h"}},
        {"key codes under names of their own",
         {{"windows/Viewer.cpp", "namespace viewer {\nconstexpr int32_t RAW_ESC = 0x011b;\n}\n"},
          {"mapwin/Keys.h", "const int32_t BOOK_KEY = 0x1C0D;\nenum Keys {\n    OK_KEY = 0x1C0D,\n};\n"}},
         {"mapwin/Keys.h:1: BOOK_KEY is the key code 0x1C0D defined outside widgets/KeyTranslation.h",
          "mapwin/Keys.h:3: OK_KEY is the key code 0x1C0D defined outside widgets/KeyTranslation.h",
          "windows/Viewer.cpp:2: RAW_ESC is the key code 0x011B defined outside widgets/KeyTranslation.h"}},
        {"one key code under two names in its header",
         {{"widgets/KeyTranslation.h", "constexpr int32_t ENTER_KEY_CODE = 0x1C0D;\n"
                                 "constexpr int32_t RETURN_KEY_CODE = 0x1c0d;   // the same key\n"
                                 "constexpr int32_t OK_KEY_CODE = ENTER_KEY_CODE;\n"}},
         {"widgets/KeyTranslation.h:2: key code 0x1c0d is named again (first on line 1)",
          "widgets/KeyTranslation.h:3: OK_KEY_CODE names the key code of ENTER_KEY_CODE again"}},
        {"menu commands named again",
         {{"mapwin/MenuCommands.h", "namespace MenuCommand {\nconstexpr int32_t SAVE_AS = 0x3E8;\n"
                                    "constexpr int32_t CLOCK = 0x3EF;\nconstexpr int32_t TIME = 6;\n"
                                    "constexpr int32_t SAVE_AGAIN = 0x3e8;\n}  // namespace MenuCommand\n"
                                    "constexpr int32_t OTHER = 0x3E8;\n"},
          {"mapwin/Main_Window.cpp", "namespace main_window {\nconstexpr int32_t CMD_SAVE_AS = 0x3E8;\n}\n"
                                     "constexpr int32_t WINDOW_ENTRY_COMMAND = 0x3EF;\n"},
          {"mapwin/Rows.cpp", "namespace MenuCommand {\nconstexpr int32_t ABOUT = 0x420;\n}\n"},
          {"tests/mapwin/MenuTest.cpp", "constexpr int32_t CMD_CLOCK = 1007;\n"},
          // Below the map windows a command of the same number is a dialog's.
          {"windows/Dialog.h", "constexpr uint16_t TIME_COMMAND = 6;\n"},
          {"tests/windows/DialogTest.cpp", "constexpr uint16_t CMD_TIME = 6;\n"}},
         {"mapwin/Main_Window.cpp:2: CMD_SAVE_AS is a menu command defined outside mapwin/MenuCommands.h",
          "mapwin/Main_Window.cpp:4: WINDOW_ENTRY_COMMAND is a menu command defined outside mapwin/MenuCommands.h",
          "mapwin/MenuCommands.h:5: menu command 0x3e8 is named again (first on line 2)",
          "mapwin/Rows.cpp:1: namespace MenuCommand is opened outside mapwin/MenuCommands.h",
          "tests/mapwin/MenuTest.cpp:1: CMD_CLOCK is a menu command defined outside mapwin/MenuCommands.h"}},
        // What passes for key codes: their uses, remarks, other KEY names,
        // KEY_ names below the widgets, and the tests' own names.
        {"key codes only used",
         {{"windows/Lookup.cpp", "// constexpr int32_t KEY_F1 = 0x3B00;\n"
                                 "const bool done = event.code == ENTER_KEY_CODE;\n"
                                 "constexpr int32_t UI_KEY_EVENT = 10;\n"
                                 "bool Esc(int32_t c) { return c == ESC_KEY_CODE; }\n"},
          {"core/Index.h", "constexpr int32_t KEY_WORDS = 4;\nconstexpr int32_t BOOK_KEY = 0x1C0D;\n"},
          {"windows/Sizes.h", "constexpr int32_t AREA = 7181;   // 0x1C0D in decimal\n"
                              "constexpr uint16_t STATUS_BUSY = 0x4000;   // a flag, not F6\n"},
          {"tests/windows/ViewerTest.cpp", "constexpr int32_t RAW_ESC = 0x011B;\n"},
          {"tests/mapwin/ZoomTest.cpp", "constexpr int32_t KEY_PAD_ENTER = 0xE00D;\n"}},
         {}},
        // What passes: remarks and texts, the tests' own bare numbers, type 0,
        // a MODE_ constant where no map mode is read, and the homes' alias.
        {"nothing stray",
         {{"mapwin/Notes.cpp", "// constexpr uint16_t MAP_MODE_PATH = 2;\n/* MAP_MODE_ZONE = 8 */\n"
                               "const char* text = \"MAP_MODE_PATH = 2\";\n"
                               "void Idle() { gMapMode = MAP_MODE_NORMAL; }\nuint16_t windowType = 0;\n"},
          {"core/Moving.cpp", "constexpr uint16_t MODE_SURFACE = 1;\n"},
          {"tests/windows/LookupTest.cpp", "void T() { gMapMode = 9; w->windowType = 1003; "
                                           "FindWindowByType(d, 21, w); }\n"}},
         {}},
    };
    for (const Planted& row : rows) {
        SCOPED_TRACE(row.name);
        // Compares whole lists, so a missing, an extra or a misplaced stray fails the row. The
        // rows after it still run.
        EXPECT_EQ(CheckPlanted(row), row.expected);
    }
}

}  // namespace
