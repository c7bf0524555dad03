// NameHomes.cpp: scanning the sources for map mode and window type numbers,
// key codes and menu commands defined outside their one header, or written
// bare, and the key code and menu command headers for a number named twice.
#include "NameHomes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace homes {

namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path& path)
{
    static const char* const kinds[] = {".h", ".hpp", ".inl", ".cpp", ".cc"};
    const std::string ext = path.extension().string();
    return std::find(std::begin(kinds), std::end(kinds), ext) != std::end(kinds);
}

// The line without its comments and the contents of its string and
// character literals; inBlock carries an open /* */ comment across lines.
std::string CodeOf(const std::string& line, bool& inBlock)
{
    std::string code;
    for (size_t i = 0; i < line.size(); ++i) {
        if (inBlock) {
            if (line.compare(i, 2, "*/") == 0) {
                inBlock = false;
                ++i;
            }
            continue;
        }
        if (line.compare(i, 2, "//") == 0)
            break;
        if (line.compare(i, 2, "/*") == 0) {
            inBlock = true;
            ++i;
            continue;
        }
        const char c = line[i];
        if (c == '"' || c == '\'') {
            code += c;
            for (++i; i < line.size() && line[i] != c; ++i)
                if (line[i] == '\\')
                    ++i;
            code += c;
            continue;
        }
        code += c;
    }
    return code;
}

// A constant given a number: a constexpr or const definition, an enumerator
// on a line of its own, or a #define. Capture 1 is the name, 2 the number.
const std::regex& NumberDefinition()
{
    static const std::regex pattern(
        R"re((?:\bconst(?:expr)?\b[^=;()]*\b([A-Z][A-Z0-9_]*)\s*=\s*(0[xX][0-9A-Fa-f]+|\d+)\b)|)re"
        R"re((?:^\s*([A-Z][A-Z0-9_]*)\s*=\s*(0[xX][0-9A-Fa-f]+|\d+)\s*,?\s*$)|)re"
        R"re((?:^\s*#\s*define\s+([A-Z][A-Z0-9_]*)\s+(0[xX][0-9A-Fa-f]+|\d+)\b))re");
    return pattern;
}

// Any definition of a MAP_MODE_ name (capture 1 or 2).
const std::regex& MapModeDefinition()
{
    static const std::regex pattern(R"re(\b(MAP_MODE_\w+)\s*=(?!=)|^\s*#\s*define\s+(MAP_MODE_\w+))re");
    return pattern;
}

// gMapMode set or compared to a bare number.
const std::regex& BareModeNumber()
{
    static const std::regex pattern(R"re(\bgMapMode\s*(?:==|!=|=)\s*\d|\d\s*(?:==|!=)\s*gMapMode\b)re");
    return pattern;
}

const std::regex& BareCase()
{
    static const std::regex pattern(R"re(\bcase\s+\d)re");
    return pattern;
}

// A window type in a place that takes one: capture 1, 2 or 3 is a name or a
// number.
const std::regex& WindowTypeUse()
{
    static const std::regex pattern(
        R"re(\bwindowType\s*(?:==|!=|=)\s*([A-Za-z_]\w*|\d+)|)re"
        R"re(\b(?:FindWindowByType|HasWindowOfType)\s*\([^,]*,\s*([A-Za-z_]\w*|\d+)|)re"
        R"re(\bfindWindowByType\s*\(\s*([A-Za-z_]\w*|\d+))re");
    return pattern;
}

// A line of the window type home: capture 1 the name, 2 its number or the
// name it stands for.
const std::regex& HomeWindowType()
{
    static const std::regex pattern(R"re(\b(WINDOW_\w+)\s*=\s*(\w+)\s*;)re");
    return pattern;
}

// Any definition of a key code name, KEY_ first or _KEY_CODE last: a const
// or constexpr, an enumerator on a line of its own, or a #define. Capture 1,
// 2 or 3 is the name.
const std::regex& KeyCodeDefinition()
{
    static const std::regex pattern(
        R"re((?:\bconst(?:expr)?\b[^=;()]*\b(KEY_\w+|\w+_KEY_CODE)\s*=(?!=))|)re"
        R"re((?:^\s*(KEY_\w+|\w+_KEY_CODE)\s*=(?!=)[^;]*$)|)re"
        R"re((?:^\s*#\s*define\s+(KEY_\w+|\w+_KEY_CODE)\b))re");
    return pattern;
}

// A name shaped as a key code's: KEY_ first or _KEY_CODE last.
const std::regex& KeyCodeName()
{
    static const std::regex pattern(R"re(^KEY_\w+$|^\w+_KEY_CODE$)re");
    return pattern;
}

// A line of the key code home: capture 1 the name, 2 its code or the name it
// stands for.
const std::regex& HomeKeyCode()
{
    static const std::regex pattern(R"re(\b(\w+_KEY_CODE)\s*=\s*(\w+)\s*;)re");
    return pattern;
}

// The opening of the menu commands' namespace (not a using-directive).
const std::regex& MenuCommandNamespace()
{
    static const std::regex pattern(R"re(^\s*namespace\s+MenuCommand\b)re");
    return pattern;
}

// A name shaped as a command's: CMD_ first or _COMMAND last.
const std::regex& CommandName()
{
    static const std::regex pattern(R"re(^CMD_\w+$|^\w+_COMMAND$)re");
    return pattern;
}

// Cheap test before NumberDefinition: an '=' and a const, a #define or a
// capital letter first.
bool MayDefineNumber(const std::string& code)
{
    if (code.find('=') == std::string::npos)
        return false;
    const size_t first = code.find_first_not_of(" \t");
    return code.find("const") != std::string::npos || code.find("define") != std::string::npos ||
           (first != std::string::npos && std::isupper(static_cast<unsigned char>(code[first])));
}

struct Definition {
    std::string file;
    int line = 0;
    std::string name;
    unsigned long value = 0;
    bool hexKeyCandidate = false;   // written in hex in a key folder, outside the key code home
    bool menuFolder = false;        // in a folder that can see the menu commands (mapwin and above, their tests)
};

unsigned long ValueOf(const std::string& number)
{
    return std::strtoul(number.c_str(), nullptr, 0);   // no throw on a huge number
}

struct Scan {
    std::vector<Stray> strays;
    std::vector<Definition> definitions;   // every constant given a number, outside the homes
    std::set<std::string> typeNames;       // names used as window types
    std::set<unsigned long> menuCommands;  // the numbers of the menu command home
};

void ScanFile(const fs::path& root, const fs::path& file, bool layerFolder, bool keyFolder, bool menuFolder,
              Scan& scan)
{
    const std::string relative = file.lexically_relative(root).generic_string();
    const bool modeHome = relative == HOME_OF_MAP_MODES;
    const bool typeHome = relative == HOME_OF_WINDOW_TYPES;
    const bool keyHome = relative == HOME_OF_KEY_CODES;
    const bool menuHome = relative == HOME_OF_MENU_COMMANDS;
    std::ifstream in(file);
    std::vector<std::string> lines;
    bool readsMode = false;
    bool inBlock = false;
    for (std::string text; std::getline(in, text);) {
        lines.push_back(CodeOf(text, inBlock));
        readsMode = readsMode || lines.back().find("gMapMode") != std::string::npos;
    }

    std::map<std::string, int> homeNumbers;   // window type home: number -> first line
    std::map<unsigned long, int> keyCodes;    // key code home: code -> first line
    std::map<unsigned long, int> menuNumbers; // menu command home: number -> first line
    bool inMenuCommands = false;              // within the home's namespace MenuCommand
    int switchDepth = -1;                     // brace depth of a switch on gMapMode; -1 none
    int depth = 0;
    bool awaitingSwitchBody = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& code = lines[i];
        const int line = static_cast<int>(i) + 1;
        std::smatch m;

        if (code.find("MAP_MODE_") != std::string::npos && !modeHome &&
            std::regex_search(code, m, MapModeDefinition()))
            scan.strays.push_back({relative, line, (m[1].matched ? m[1] : m[2]).str() + " is defined outside " +
                                                       HOME_OF_MAP_MODES});

        if (code.find("MenuCommand") != std::string::npos && std::regex_search(code, m, MenuCommandNamespace())) {
            if (menuHome)
                inMenuCommands = true;
            else
                scan.strays.push_back({relative, line, std::string("namespace MenuCommand is opened outside ") +
                                                           HOME_OF_MENU_COMMANDS});
        }
        if (inMenuCommands) {
            if (code.find('}') != std::string::npos)
                inMenuCommands = false;
            else if (MayDefineNumber(code) && std::regex_search(code, m, NumberDefinition()) && m[2].matched) {
                const auto [at, fresh] = menuNumbers.emplace(ValueOf(m[2].str()), line);
                if (!fresh)
                    scan.strays.push_back({relative, line, "menu command " + m[2].str() +
                                                               " is named again (first on line " +
                                                               std::to_string(at->second) + ")"});
                scan.menuCommands.insert(ValueOf(m[2].str()));
                continue;
            }
        }

        if (!modeHome && !typeHome && MayDefineNumber(code) && std::regex_search(code, m, NumberDefinition())) {
            const std::string name = m[1].matched ? m[1].str() : (m[3].matched ? m[3].str() : m[5].str());
            const std::string number = m[2].matched ? m[2].str() : (m[4].matched ? m[4].str() : m[6].str());
            const bool hex = number.size() > 1 && (number[1] == 'x' || number[1] == 'X');
            scan.definitions.push_back({relative, line, name, ValueOf(number), keyFolder && !keyHome && hex, menuFolder});
            if (readsMode && name.rfind("MODE_", 0) == 0)
                scan.strays.push_back({relative, line, name + " names a map mode outside " + HOME_OF_MAP_MODES});
        }

        if (typeHome && std::regex_search(code, m, HomeWindowType())) {
            const std::string value = m[2].str();
            if (std::isdigit(static_cast<unsigned char>(value[0]))) {
                const auto [at, fresh] = homeNumbers.emplace(value, line);
                if (!fresh)
                    scan.strays.push_back({relative, line, "window type " + value + " is named again (first on line " +
                                                               std::to_string(at->second) + ")"});
            }
        }

        if (keyFolder && !keyHome && code.find("KEY_") != std::string::npos &&
            std::regex_search(code, m, KeyCodeDefinition())) {
            const std::string name = m[1].matched ? m[1].str() : (m[2].matched ? m[2].str() : m[3].str());
            scan.strays.push_back({relative, line, name + " is a key code defined outside " + HOME_OF_KEY_CODES});
        }

        if (keyHome && std::regex_search(code, m, HomeKeyCode())) {
            const std::string value = m[2].str();
            if (!std::isdigit(static_cast<unsigned char>(value[0]))) {
                scan.strays.push_back({relative, line, m[1].str() + " names the key code of " + value + " again"});
            } else {
                const auto [at, fresh] = keyCodes.emplace(ValueOf(value), line);
                if (!fresh)
                    scan.strays.push_back({relative, line, "key code " + value + " is named again (first on line " +
                                                               std::to_string(at->second) + ")"});
            }
        }

        const bool typeUse = code.find("indowType") != std::string::npos ||
                             code.find("WindowByType") != std::string::npos ||
                             code.find("WindowOfType") != std::string::npos;
        const std::sregex_iterator end;
        for (auto it = typeUse ? std::sregex_iterator(code.begin(), code.end(), WindowTypeUse()) : end; it != end;
             ++it) {
            const std::smatch& use = *it;
            const std::string value = use[1].matched ? use[1].str() : (use[2].matched ? use[2].str() : use[3].str());
            if (!std::isdigit(static_cast<unsigned char>(value[0])))
                scan.typeNames.insert(value);
            else if (layerFolder && value != "0")
                scan.strays.push_back({relative, line, "window type " + value + " written as a bare number"});
        }

        if (layerFolder && readsMode) {
            if (std::regex_search(code, m, BareModeNumber()))
                scan.strays.push_back({relative, line, "gMapMode meets a bare number"});
            if (code.find("switch") != std::string::npos && code.find("gMapMode") != std::string::npos &&
                switchDepth < 0)
                awaitingSwitchBody = true;
            if (switchDepth >= 0 && std::regex_search(code, m, BareCase()))
                scan.strays.push_back({relative, line, "a map mode written as a bare case"});
            for (char c : code) {
                if (c == '{') {
                    ++depth;
                    if (awaitingSwitchBody) {
                        switchDepth = depth;
                        awaitingSwitchBody = false;
                    }
                } else if (c == '}') {
                    if (depth == switchDepth)
                        switchDepth = -1;
                    --depth;
                }
            }
        }
    }
}

}  // namespace

std::vector<Stray> FindStrays(const fs::path& root, const std::vector<std::string>& layers)
{
    std::vector<std::string> folders = layers;
    for (const char* other : {"tests", "bench", "fuzz", "tools"})
        folders.emplace_back(other);

    Scan scan;
    for (const std::string& folder : folders) {
        const fs::path top = root / folder;
        std::error_code error;
        if (!fs::is_directory(top, error))
            continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(top, error); it != fs::recursive_directory_iterator();
             it.increment(error)) {
            if (error)
                break;
            if (it->is_regular_file(error) && IsSource(it->path()))
                files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        const auto layer = std::find(layers.begin(), layers.end(), folder);
        const bool layerFolder = layer != layers.end();
        // Keys are delivered from widgets up: the folders below it use KEY_
        // names of their own.
        const auto widgets = std::find(layers.begin(), layers.end(), "widgets");
        const bool keyFolder = layerFolder && widgets != layers.end() && layer >= widgets;
        // The menu commands are seen from mapwin up, and by those folders'
        // tests.
        const auto mapwin = std::find(layers.begin(), layers.end(), "mapwin");
        for (const fs::path& file : files) {
            bool menuFolder = layerFolder && mapwin != layers.end() && layer >= mapwin;
            if (!layerFolder) {
                const fs::path inner = file.lexically_relative(top);
                const std::string first = inner.empty() ? std::string() : inner.begin()->string();
                const auto tested = std::find(layers.begin(), layers.end(), first);
                menuFolder = tested != layers.end() && mapwin != layers.end() && tested >= mapwin;
            }
            ScanFile(root, file, layerFolder, keyFolder, menuFolder, scan);
        }
    }

    // The names of the window type home, and every name used as a window
    // type, are defined there or nowhere.
    std::set<std::string> homeNames;
    std::set<unsigned long> homeNumbers;
    {
        std::ifstream in(root / HOME_OF_WINDOW_TYPES);
        bool inBlock = false;
        for (std::string text; std::getline(in, text);) {
            const std::string code = CodeOf(text, inBlock);
            std::smatch m;
            if (std::regex_search(code, m, HomeWindowType())) {
                homeNames.insert(m[1].str());
                if (std::isdigit(static_cast<unsigned char>(m[2].str()[0])))
                    homeNumbers.insert(ValueOf(m[2].str()));
            }
        }
    }
    // The codes of the key code home. A constant written in hex in widgets or
    // above with one of them as its value names that key again, whatever its
    // name (those named as key codes are reported already). A single bit, as
    // F6's 0x4000, is read as a flag.
    std::set<unsigned long> keyCodes;
    {
        std::ifstream in(root / HOME_OF_KEY_CODES);
        bool inBlock = false;
        for (std::string text; std::getline(in, text);) {
            const std::string code = CodeOf(text, inBlock);
            std::smatch m;
            if (std::regex_search(code, m, HomeKeyCode()) && std::isdigit(static_cast<unsigned char>(m[2].str()[0])))
                keyCodes.insert(ValueOf(m[2].str()));
        }
    }
    for (const Definition& d : scan.definitions) {
        if (d.hexKeyCandidate && (d.value & (d.value - 1)) != 0 && keyCodes.count(d.value) != 0 && !std::regex_search(d.name, KeyCodeName())) {
            std::ostringstream value;
            value << "0x" << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << d.value;
            scan.strays.push_back({d.file, d.line, d.name + " is the key code " + value.str() + " defined outside " +
                                                       HOME_OF_KEY_CODES});
        }
        if (d.menuFolder && scan.menuCommands.count(d.value) != 0 && std::regex_search(d.name, CommandName()))
            scan.strays.push_back({d.file, d.line, d.name + " is a menu command defined outside " +
                                                       HOME_OF_MENU_COMMANDS});
        if (homeNames.count(d.name) != 0)
            scan.strays.push_back({d.file, d.line, d.name + " is defined outside " + HOME_OF_WINDOW_TYPES});
        else if (scan.typeNames.count(d.name) != 0 && homeNumbers.count(d.value) != 0)
            scan.strays.push_back(
                {d.file, d.line, d.name + " is a window type defined outside " + HOME_OF_WINDOW_TYPES});
    }
    std::stable_sort(scan.strays.begin(), scan.strays.end(), [](const Stray& a, const Stray& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return scan.strays;
}

std::string Describe(const Stray& stray)
{
    return stray.file + ":" + std::to_string(stray.line) + ": " + stray.what;
}

}  // namespace homes
