// CloseRequestHomesTest.cpp: the Esc key's code is named in one place
// (widgets/KeyTranslation.h) and the windows' close request is written in
// one place (windows/GameWindow.cpp): the scan of the tree, and the scan
// finding each kind of stray planted in a small tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;

// Where the key code may stand: its home, and the two tables of every key
// the framework translates or maps.
const std::set<std::string> KEY_CODE_PLACES = {
    "widgets/KeyTranslation.h",
    "widgets/KeyTranslation.cpp",
    "widgets/EventColourTables.cpp",
};
// Where a close request may be built: its home.
const std::set<std::string> CLOSE_REQUEST_PLACES = {
    "windows/GameWindow.cpp",
};
// The folders of the program's windows, where a close request is a window's
// own; the framework below builds its own (the system menu, Alt-F4).
const std::set<std::string> WINDOW_FOLDERS = {"windows", "mapwin", "app"};

std::string CodeOf(const std::string& line)
{
    const size_t remark = line.find("//");
    return remark == std::string::npos ? line : line.substr(0, remark);
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Whether code passes UI_CODE_CLOSE as an argument or an initialiser: a
// message built or put as a close request (a comparison or a case is not).
bool BuildsCloseRequest(const std::string& code)
{
    const std::string name = "UI_CODE_CLOSE";
    for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        const size_t end = at + name.size();
        if (end < code.size() && (std::isalnum(static_cast<unsigned char>(code[end])) || code[end] == '_'))
            continue;   // a longer name
        size_t before = at;
        while (before > 0 && code[before - 1] == ' ')
            --before;
        if (before > 0 && (code[before - 1] == '(' || code[before - 1] == '{' || code[before - 1] == ','))
            return true;
    }
    return false;
}

// Every stray under root's folders, as "folder/file:line: what".
std::vector<std::string> FindStrays(const fs::path& root, const std::vector<std::string>& folders)
{
    std::vector<std::string> strays;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(root / folder))
            continue;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / folder))
            if (entry.path().extension() == ".h" || entry.path().extension() == ".cpp")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            const std::string relative = folder + "/" + path.filename().string();
            std::ifstream in(path);
            std::string line;
            for (int32_t number = 1; std::getline(in, line); ++number) {
                const std::string code = CodeOf(line);
                const std::string where = relative + ":" + std::to_string(number) + ": ";
                if (Upper(code).find("0X011B") != std::string::npos && KEY_CODE_PLACES.count(relative) == 0)
                    strays.push_back(where + "the Esc key's code outside widgets/KeyTranslation.h");
                if (WINDOW_FOLDERS.count(folder) != 0 && BuildsCloseRequest(code) &&
                    CLOSE_REQUEST_PLACES.count(relative) == 0)
                    strays.push_back(where + "a close request built outside windows/GameWindow.cpp");
            }
        }
    }
    return strays;
}

TEST(CloseRequestHomes, TheTreeNamesEscAndBuildsTheCloseRequestOnce)
{
    const fs::path root = TESSARN_SOURCE_DIR;
    const std::vector<std::string> folders = {"platform", "core",       "world",   "annex",   "units",
                                              "engagement", "missions", "simulation", "widgets", "bridge",
                                              "windows",  "mapwin",     "app"};
    ASSERT_TRUE(fs::is_directory(root / "windows"));
    for (const std::string& stray : FindStrays(root, folders))
        ADD_FAILURE() << stray;
}

TEST(CloseRequestHomes, FindsEachStrayPlanted)
{
    struct Row {
        const char* name;
        const char* path;
        const char* contents;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"a window's own Esc name", "windows/Box.cpp", "constexpr int32_t BOX_RAW_ESC = 0x011b;\n",
         {"windows/Box.cpp:1: the Esc key's code outside widgets/KeyTranslation.h"}},
        {"a bare Esc code in the map windows", "mapwin/Keys.cpp", "bool Esc(int k)\n{\n    return k == 0x011B;\n}\n",
         {"mapwin/Keys.cpp:3: the Esc key's code outside widgets/KeyTranslation.h"}},
        {"a close request by hand", "windows/Box.cpp",
         "void Close()\n{\n    UI_MESSAGE close(UI_CODE_CLOSE);\n    manager->Put(&close, 0);\n}\n",
         {"windows/Box.cpp:3: a close request built outside windows/GameWindow.cpp"}},
        {"a close request through a helper", "app/Loop.cpp", "    PutFirst(UI_CODE_CLOSE, window);\n",
         {"app/Loop.cpp:1: a close request built outside windows/GameWindow.cpp"}},
        {"a close request as an initialiser", "mapwin/Menu.cpp", "UI_MESSAGE close{ UI_CODE_CLOSE };\n",
         {"mapwin/Menu.cpp:1: a close request built outside windows/GameWindow.cpp"}},
        // What passes: remarks, comparisons, cases, a rewritten event, longer
        // names, and the framework's own requests.
        {"nothing stray", "windows/Fine.cpp",
         "// Esc (0x011B) closes it: UI_MESSAGE close(UI_CODE_CLOSE)\n"
         "bool Closing(UI_MESSAGE* e) { return e->type == UI_CODE_CLOSE; }\n"
         "case UI_CODE_CLOSE:\n    event->type = UI_CODE_CLOSE;\nPut(UI_CODE_CLOSED);\n",
         {}},
        {"the framework's own request", "widgets/Desk.cpp", "UI_MESSAGE close(UI_CODE_CLOSE);\n", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempTree tree;
        ASSERT_FALSE(tree.root.empty());
        tree.File(row.path, row.contents);
        EXPECT_EQ(FindStrays(tree.root, {"widgets", "windows", "mapwin", "app"}), row.expected);
    }
}

}  // namespace
