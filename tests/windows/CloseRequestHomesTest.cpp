// CloseRequestHomesTest.cpp: the Esc key's code is named in one place
// (widgets/KeyTranslation.h), the windows' close request is written in one
// place (windows/GameWindow.cpp), and the windows' Esc key is taken in one
// place (the base GameWindow), which no game window bypasses by answering
// Event itself: the scan of the tree, and the scan finding each kind of
// stray planted in a small tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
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
// Where the windows' Esc key may be tested: the base of the game windows.
const std::set<std::string> ESC_KEY_PLACES = {
    "windows/GameWindow.h",
    "windows/GameWindow.cpp",
};
// The names a window would test the Esc key by, each a stray in the window
// folders outside the base: a window states its Esc in OnEsc instead.
const std::vector<std::string> ESC_KEY_NAMES = {"ESC_KEY_CODE", "IsEscKey", "CloseOnEsc"};
// The folders of the program's windows, where a close request and the Esc
// key are a window's own; the framework below builds its own (the system
// menu, Alt-F4) and its menus take Esc themselves.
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

bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The first of ESC_KEY_NAMES that code holds as a whole name; null for none.
const char* EscKeyNameIn(const std::string& code)
{
    for (const std::string& name : ESC_KEY_NAMES)
        for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
            const size_t end = at + name.size();
            if ((at == 0 || !IsNameCharacter(code[at - 1])) && (end == code.size() || !IsNameCharacter(code[end])))
                return name.c_str();
        }
    return nullptr;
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
                if (const char* name = EscKeyNameIn(code);
                    name != nullptr && WINDOW_FOLDERS.count(folder) != 0 && ESC_KEY_PLACES.count(relative) == 0)
                    strays.push_back(where + name + ": the Esc key taken outside the base of the game windows");
            }
        }
    }
    return strays;
}

// Every game window in the headers under root's folders (a class whose
// bases lead to GameWindow) that declares its own Event, as
// "folder/file:line: what": a game window answers in WindowEvent, so that
// the base's Event takes the Esc key first.
std::vector<std::string> FindEventOverrides(const fs::path& root, const std::vector<std::string>& folders)
{
    static const std::regex CLASS_HEAD(R"(^\s*class\s+(\w+)(?:\s+final)?\s*:\s*(.*?)\s*\{?\s*$)");
    static const std::regex BASE(R"((?:public|protected|private)\s+(\w+))");
    static const std::regex EVENT(R"(\bEvent\s*\(\s*UI_MESSAGE\b)");
    struct Declared {
        std::vector<std::string> bases;
        std::vector<std::string> eventLines;   // "folder/file:line"
    };
    std::map<std::string, Declared> classes;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(root / folder))
            continue;
        std::vector<fs::path> headers;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / folder))
            if (entry.path().extension() == ".h")
                headers.push_back(entry.path());
        std::sort(headers.begin(), headers.end());
        for (const fs::path& path : headers) {
            const std::string relative = folder + "/" + path.filename().string();
            std::ifstream in(path);
            std::string line;
            std::string current;   // the class whose body the lines are in
            for (int32_t number = 1; std::getline(in, line); ++number) {
                const std::string code = CodeOf(line);
                std::smatch head;
                if (std::regex_match(code, head, CLASS_HEAD)) {
                    current = head[1];
                    const std::string bases = head[2];
                    for (std::sregex_iterator base(bases.begin(), bases.end(), BASE), end; base != end; ++base)
                        classes[current].bases.push_back((*base)[1]);
                } else if (!current.empty() && std::regex_search(code, EVENT)) {
                    classes[current].eventLines.push_back(relative + ":" + std::to_string(number));
                }
            }
        }
    }
    // Whether a class's bases lead to GameWindow.
    std::function<bool(const std::string&, int32_t)> isGameWindow = [&](const std::string& name, int32_t depth) {
        if (name == "GameWindow")
            return true;
        const auto found = classes.find(name);
        if (found == classes.end() || depth > 16)
            return false;
        for (const std::string& base : found->second.bases)
            if (isGameWindow(base, depth + 1))
                return true;
        return false;
    };
    std::vector<std::string> strays;
    for (const auto& [name, declared] : classes)
        if (name != "GameWindow" && isGameWindow(name, 0))
            for (const std::string& where : declared.eventLines)
                strays.push_back(where + ": " + name + " answers Event itself, past the base's Esc (WindowEvent)");
    std::sort(strays.begin(), strays.end());
    return strays;
}

TEST(CloseRequestHomes, TheTreeNamesEscBuildsTheCloseRequestAndTakesEscOnce)
{
    const fs::path root = TESSARN_SOURCE_DIR;
    const std::vector<std::string> folders = {"platform", "core",       "world",   "annex",   "units",
                                              "engagement", "missions", "simulation", "widgets", "bridge",
                                              "windows",  "mapwin",     "app"};
    ASSERT_TRUE(fs::is_directory(root / "windows"));
    for (const std::string& stray : FindStrays(root, folders))
        ADD_FAILURE() << stray;
    for (const std::string& stray : FindEventOverrides(root, {"windows", "mapwin", "app"}))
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
        {"a window's own Esc test", "windows/Box.cpp", "int32_t Box::Event(UI_MESSAGE* e)\n{\n    if (IsEscKey(*e))\n",
         {"windows/Box.cpp:3: IsEscKey: the Esc key taken outside the base of the game windows"}},
        {"Esc compared by hand in the map windows", "mapwin/Steps.cpp", "if (event->code == ESC_KEY_CODE)\n",
         {"mapwin/Steps.cpp:1: ESC_KEY_CODE: the Esc key taken outside the base of the game windows"}},
        {"the old close on Esc", "app/Loop.cpp", "    CloseOnEsc(*event);\n",
         {"app/Loop.cpp:1: CloseOnEsc: the Esc key taken outside the base of the game windows"}},
        // What passes: remarks, comparisons, cases, a rewritten event, longer
        // names, and the framework's own requests.
        {"nothing stray", "windows/Fine.cpp",
         "// Esc (0x011B) closes it: UI_MESSAGE close(UI_CODE_CLOSE)\n"
         "bool Closing(UI_MESSAGE* e) { return e->type == UI_CODE_CLOSE; }\n"
         "case UI_CODE_CLOSE:\n    event->type = UI_CODE_CLOSE;\nPut(UI_CODE_CLOSED);\n"
         "// if (IsEscKey(*event)) CloseOnEsc\nEscKey OnEsc(UI_MESSAGE& event) override;\n"
         "int IsEscKeyboard = PAD_ESC_KEY_CODE_TABLE;\n",
         {}},
        {"the framework's own request", "widgets/Desk.cpp", "UI_MESSAGE close(UI_CODE_CLOSE);\n", {}},
        {"the framework's own Esc", "widgets/Menu.cpp", "if (event->code == ESC_KEY_CODE)\n", {}},
        {"the base's Esc", "windows/GameWindow.cpp", "return event.code == ESC_KEY_CODE;\nbool IsEscKey();\n", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempTree tree;
        ASSERT_FALSE(tree.root.empty());
        tree.File(row.path, row.contents);
        EXPECT_EQ(FindStrays(tree.root, {"widgets", "windows", "mapwin", "app"}), row.expected);
    }
}

TEST(CloseRequestHomes, FindsAGameWindowAnsweringEventItself)
{
    TempTree tree;
    ASSERT_FALSE(tree.root.empty());
    tree.File("windows/Box.h",
              "class Box : public GameWindow {\n"
              "    int32_t WindowEvent(UI_MESSAGE* event) override;\n"
              "};\n"
              "class Field : public UI_TEXT_FIELD {\n"
              "    int32_t Event(UI_MESSAGE* event) override;\n"
              "};\n");
    tree.File("mapwin/Map.h",
              "class Map : public Box, public Other {\n"
              "    // Event(UI_MESSAGE*) is the base's\n"
              "};\n"
              "class Zoom final : public Map\n"
              "{\n"
              "    int32_t Event(UI_MESSAGE* event) override;\n"
              "};\n");
    EXPECT_EQ(FindEventOverrides(tree.root, {"windows", "mapwin"}),
              (std::vector<std::string>{"mapwin/Map.h:6: Zoom answers Event itself, past the base's Esc (WindowEvent)"}));
}

}  // namespace
