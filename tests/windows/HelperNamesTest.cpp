// HelperNamesTest.cpp: the libraries compile many sources as one, so a
// file's own helpers and constants live in a namespace named after the file,
// not in an anonymous namespace behind a prefix of the file's name. This test
// reads the sources of the window folders and fails, naming the file and the
// name, on a name in an anonymous namespace of a .cpp that starts with its
// file's prefix: the file's name followed by a capital (FileDialogPutEvent),
// the same after g or k (gFileDialogExit), or the file's name in capitals with
// '_' between its words, followed by '_' (FILE_DIALOG_ROW_FLAGS). Names that a
// header declares are the file's public ones and are not counted. It also
// fails on any anonymous namespace left in a .cpp of the upper folders, whose
// helpers would share one namespace with every file of their batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The folders whose sources are read.
const char* const CHECKED_FOLDERS[] = {"windows", "mapwin", "bridge"};

// The folders where a .cpp keeps no anonymous namespace at all.
const char* const NAMED_ONLY_FOLDERS[] = {"bridge", "windows", "mapwin", "app"};

// The folders whose headers declare the public names.
const char* const HEADER_FOLDERS[] = {"core",     "world",      "annex",   "units",   "engagement",
                                      "missions", "simulation", "widgets", "bridge",  "windows",
                                      "mapwin",   "platform",   "app"};

std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text with its comments and the contents of its string and character
// literals blanked out, so that only code is searched.
std::string CodeOnly(const std::string& text)
{
    std::string code;
    code.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            code += ' ';
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i++];
            while (i < text.size() && text[i] != quote && text[i] != '\n')
                i += text[i] == '\\' ? 2 : 1;
            ++i;
            code += "\"\"";
        } else {
            code += text[i++];
        }
    }
    return code;
}

// The bodies of the anonymous namespaces of code (without comments), nested
// namespaces and all.
std::vector<std::string> AnonymousBodies(const std::string& code)
{
    std::vector<std::string> bodies;
    const std::string keyword = "namespace";
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    for (size_t found = code.find(keyword); found != std::string::npos; found = code.find(keyword, found + 1)) {
        if (found > 0 && isWordChar(code[found - 1]))
            continue;
        size_t start = found + keyword.size();
        while (start < code.size() && std::isspace(static_cast<unsigned char>(code[start])) != 0)
            ++start;
        if (start >= code.size() || code[start] != '{')
            continue;
        ++start;
        int depth = 1;
        size_t at = start;
        for (; at < code.size() && depth > 0; ++at)
            depth += code[at] == '{' ? 1 : code[at] == '}' ? -1 : 0;
        bodies.push_back(code.substr(start, at - 1 - start));
    }
    return bodies;
}

// "FileDialog" -> "FILE_DIALOG", "ARMTargetWindow" -> "ARM_TARGET_WINDOW".
std::string UpperSnake(const std::string& stem)
{
    std::string out;
    for (size_t i = 0; i < stem.size(); ++i) {
        const char c = stem[i];
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        if (upper && i > 0) {
            const char before = stem[i - 1];
            const bool afterLowerOrDigit =
                std::islower(static_cast<unsigned char>(before)) != 0 || std::isdigit(static_cast<unsigned char>(before)) != 0;
            const bool startsWord = std::isupper(static_cast<unsigned char>(before)) != 0 && i + 1 < stem.size() &&
                                    std::islower(static_cast<unsigned char>(stem[i + 1])) != 0;
            if (afterLowerOrDigit || startsWord)
                out += '_';
        }
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// The identifiers of code, in order.
std::vector<std::string> Identifiers(const std::string& code)
{
    std::vector<std::string> names;
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    for (size_t i = 0; i < code.size();) {
        if (!isWordChar(code[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < code.size() && isWordChar(code[i]))
            ++i;
        if (std::isdigit(static_cast<unsigned char>(code[start])) == 0)
            names.push_back(code.substr(start, i - start));
    }
    return names;
}

// Whether name starts with the prefix of the file named stem, whose name in
// capitals is upper.
bool HasFilePrefix(const std::string& name, const std::string& stem, const std::string& upper)
{
    for (const std::string& candidate : {name, name.size() > 1 && (name[0] == 'g' || name[0] == 'k') ? name.substr(1) : ""})
        if (candidate.size() > stem.size() && candidate.compare(0, stem.size(), stem) == 0 &&
            std::isupper(static_cast<unsigned char>(candidate[stem.size()])) != 0)
            return true;
    const std::string head = upper + "_";
    return name.size() > head.size() && name.compare(0, head.size(), head) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(head.size()), name.end(), [](char c) {
               return std::isupper(static_cast<unsigned char>(c)) != 0 || std::isdigit(static_cast<unsigned char>(c)) != 0 ||
                      c == '_';
           });
}

// The names with the file's prefix in the anonymous namespaces of the file
// text, sorted, without those in publicNames.
std::vector<std::string> PrefixedNames(const std::string& text, const std::string& stem,
                                       const std::set<std::string>& publicNames)
{
    const std::string upper = UpperSnake(stem);
    std::set<std::string> found;
    for (const std::string& body : AnonymousBodies(CodeOnly(text)))
        for (const std::string& name : Identifiers(body))
            if (HasFilePrefix(name, stem, upper) && publicNames.count(name) == 0)
                found.insert(name);
    return {found.begin(), found.end()};
}

// Every identifier in the headers of the layer folders.
std::set<std::string> HeaderNames(const std::filesystem::path& root)
{
    std::set<std::string> names;
    for (const char* folder : HEADER_FOLDERS) {
        if (!std::filesystem::is_directory(root / folder))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            if (entry.path().extension() != ".h")
                continue;
            for (const std::string& name : Identifiers(CodeOnly(ReadWhole(entry.path()))))
                names.insert(name);
        }
    }
    return names;
}

TEST(HelperNames, FindsThePrefixedNamesOfAnonymousNamespacesOnly)
{
    const std::set<std::string> publicNames = {"FILE_DIALOG_OPEN_GAME", "FileDialogResult"};
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"each form of the prefix",
         "namespace {\nconstexpr int FILE_DIALOG_ROW_CELLS = 2;\nbool FileDialogHolds();\nint gFileDialogExit;\n"
         "int kFileDialogLimit;\n}  // namespace\n",
         {"FILE_DIALOG_ROW_CELLS", "FileDialogHolds", "gFileDialogExit", "kFileDialogLimit"}},
        {"names in a file namespace, outside or nested", 
         "namespace file_dialog {\nint FILE_DIALOG_A;\n}\nnamespace {\nnamespace file_dialog {\nint ROW_CELLS;\n}\n}\n",
         {}},
        {"a use inside a function body counts; one outside the namespace does not",
         "namespace {\nvoid F()\n{\n    if (x) { FileDialogPut(); }\n}\n}\nvoid G() { FileDialogLater(); }\n",
         {"FileDialogPut"}},
        {"comments and strings", 
         "namespace {\n// FileDialogOld was here\n/* FILE_DIALOG_GONE */\nconst char* t = \"FileDialogText\";\n}\n", {}},
        {"public names from the headers", "namespace {\nint x = FILE_DIALOG_OPEN_GAME;\nFileDialogResult r;\n}\n", {}},
        {"the stem without a capital after it, or inside a longer name",
         "namespace {\nint FileDialogs;\nint FileDialog_;\nint MyFileDialogX;\nint FILE_DIALOGUE;\n}\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrefixedNames(c.text, "FileDialog", publicNames), c.found) << c.what;
}

TEST(HelperNames, UpperSnakeSplitsTheFileNameIntoWords)
{
    const std::pair<const char*, const char*> cases[] = {
        {"FileDialog", "FILE_DIALOG"},       {"ARMTargetWindow", "ARM_TARGET_WINDOW"},
        {"Main_Window", "MAIN_WINDOW"},      {"ui2game", "UI2GAME"},
        {"GameBook", "GAME_BOOK"},           {"Zoomwin", "ZOOMWIN"},
    };
    for (const auto& [stem, upper] : cases)
        EXPECT_EQ(UpperSnake(stem), upper) << stem;
}

TEST(HelperNames, NoFileOfTheWindowFoldersHidesItsHelpersBehindItsPrefix)
{
    const std::filesystem::path root = TESSARN_SOURCE_DIR;
    const std::set<std::string> publicNames = HeaderNames(root);
    size_t files = 0;
    for (const char* folder : CHECKED_FOLDERS) {
        ASSERT_TRUE(std::filesystem::is_directory(root / folder)) << folder;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            if (entry.path().extension() != ".cpp")
                continue;
            ++files;
            const std::string file = std::string(folder) + "/" + entry.path().filename().string();
            const std::vector<std::string> names =
                PrefixedNames(ReadWhole(entry.path()), entry.path().stem().string(), publicNames);
            for (const std::string& name : names)
                ADD_FAILURE() << file << ": " << name
                              << " in an anonymous namespace: put it in the file's namespace without the prefix";
        }
    }
    EXPECT_GT(files, 100u);
}

TEST(HelperNames, AnAnonymousNamespaceIsFoundWhereverItOpens)
{
    struct Case {
        const char* what;
        const char* text;
        size_t found;
    };
    const Case cases[] = {
        {"none: the file's own namespace", "namespace file_dialog {\nint x;\n}  // namespace file_dialog\n", 0},
        {"one at file level", "namespace {\nint x;\n}  // namespace\n", 1},
        {"one nested in a named one", "namespace a {\nnamespace\n{\nint x;\n}\n}\n", 1},
        {"in a comment or a string only", "// namespace {\nconst char* t = \"namespace {\";\n", 0},
        {"two", "namespace {\n}\nint y;\nnamespace {\n}\n", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnonymousBodies(CodeOnly(c.text)).size(), c.found) << c.what;
}

TEST(HelperNames, NoFileOfTheUpperFoldersKeepsAnAnonymousNamespace)
{
    const std::filesystem::path root = TESSARN_SOURCE_DIR;
    size_t files = 0;
    for (const char* folder : NAMED_ONLY_FOLDERS) {
        ASSERT_TRUE(std::filesystem::is_directory(root / folder)) << folder;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            if (entry.path().extension() != ".cpp")
                continue;
            ++files;
            if (!AnonymousBodies(CodeOnly(ReadWhole(entry.path()))).empty())
                ADD_FAILURE() << folder << "/" << entry.path().filename().string()
                              << ": an anonymous namespace: name it after the file (CONTRIBUTING.md, Naming helpers)";
        }
    }
    EXPECT_GT(files, 150u);
}

}  // namespace
