// HelperNamesTest.cpp: the libraries compile many sources as one, so a
// file's own helpers and constants live in a namespace named after the file,
// not in an anonymous namespace behind a prefix of the file's name. This test
// reads the sources of the window folders and fails, naming the file and the
// name, on a name in the file's own namespace or in an anonymous one of a .cpp
// that starts with its file's prefix: the file's name followed by a capital
// (FileDialogPutEvent), the same after g or k (gFileDialogExit), or the
// file's name in capitals with '_' between its words, followed by '_'
// (FILE_DIALOG_ROW_FLAGS). Names that a header declares are the file's public
// ones and are not counted. The file's own namespace is its name in lower
// case with '_' between its words (file_dialog); where a header already
// declares a namespace of that name, the file's installed calls go in
// <name>_calls and its helpers in <name>_file. It fails on a namespace of a
// .cpp that is neither the file's own nor one a header declares (which the
// file adds to), and on any anonymous namespace left in a .cpp of the upper
// folders, whose helpers would share one namespace with every file of their
// batch.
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

// The folders whose sources are read, where a .cpp keeps no anonymous
// namespace at all.
const char* const CHECKED_FOLDERS[] = {"bridge", "windows", "mapwin", "app"};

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

// A namespace that code opens: its name (empty for an anonymous one) and
// its body.
struct NamespaceBody {
    std::string name;
    std::string body;
};

// The namespaces code (without comments) opens, nested ones and all, in the
// order they open. A `using namespace` opens none.
std::vector<NamespaceBody> NamespaceBodies(const std::string& code)
{
    std::vector<NamespaceBody> bodies;
    const std::string keyword = "namespace";
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    const auto skipSpace = [&code](size_t at) {
        while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at])) != 0)
            ++at;
        return at;
    };
    for (size_t found = code.find(keyword); found != std::string::npos; found = code.find(keyword, found + 1)) {
        if (found > 0 && isWordChar(code[found - 1]))
            continue;
        size_t start = found + keyword.size();
        if (start < code.size() && isWordChar(code[start]))
            continue;   // a longer word
        start = skipSpace(start);
        const size_t nameStart = start;
        while (start < code.size() && isWordChar(code[start]))
            ++start;
        const std::string name = code.substr(nameStart, start - nameStart);
        start = skipSpace(start);
        if (start >= code.size() || code[start] != '{')
            continue;
        ++start;
        int depth = 1;
        size_t at = start;
        for (; at < code.size() && depth > 0; ++at)
            depth += code[at] == '{' ? 1 : code[at] == '}' ? -1 : 0;
        bodies.push_back({name, code.substr(start, at - 1 - start)});
    }
    return bodies;
}

// The bodies of the anonymous namespaces of code (without comments), nested
// namespaces and all.
std::vector<std::string> AnonymousBodies(const std::string& code)
{
    std::vector<std::string> bodies;
    for (NamespaceBody& opened : NamespaceBodies(code))
        if (opened.name.empty())
            bodies.push_back(std::move(opened.body));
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

// The names with the prefix of the file named stem in bodies, sorted,
// without those in publicNames.
std::vector<std::string> PrefixedNamesIn(const std::vector<std::string>& bodies, const std::string& stem,
                                         const std::set<std::string>& publicNames)
{
    const std::string upper = UpperSnake(stem);
    std::set<std::string> found;
    for (const std::string& body : bodies)
        for (const std::string& name : Identifiers(body))
            if (HasFilePrefix(name, stem, upper) && publicNames.count(name) == 0)
                found.insert(name);
    return {found.begin(), found.end()};
}

// The names with the file's prefix in the anonymous namespaces of the file
// text, sorted, without those in publicNames.
std::vector<std::string> PrefixedNames(const std::string& text, const std::string& stem,
                                       const std::set<std::string>& publicNames)
{
    return PrefixedNamesIn(AnonymousBodies(CodeOnly(text)), stem, publicNames);
}

// The name of the own namespace of the file named stem: its words in lower
// case, joined by '_'. A word starts at a capital after a small letter, or at
// a capital followed by a small letter; a digit stays with the letters around
// it unless a word starts after it, and a '_' of the name stays:
// "FileDialog" -> "file_dialog", "ARMTargetWindow" -> "arm_target_window",
// "Game2UI1Weather" -> "game2ui1_weather", "Main_Window" -> "main_window".
std::string FileNamespace(const std::string& stem)
{
    const auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    const auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    for (size_t i = 0; i < stem.size(); ++i) {
        const char c = stem[i];
        if (upper(c) && i > 0) {
            const char before = stem[i - 1];
            const bool startsWord = (upper(before) || digit(before)) && i + 1 < stem.size() && lower(stem[i + 1]);
            if (lower(before) || startsWord)
                out += '_';
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The names the own namespaces of the file named stem may have: its
// FileNamespace, and where a header already declares a namespace of that
// name (one of wrappers, as ui2game), that name followed by _calls (the
// functions the file installs) or by _file (its helpers).
std::set<std::string> OwnNamespaces(const std::string& stem, const std::set<std::string>& headerNamespaces)
{
    const std::string own = FileNamespace(stem);
    if (headerNamespaces.count(own) == 0)
        return {own};
    return {own, own + "_calls", own + "_file"};
}

// The names with the file's prefix in the own namespaces of the file text
// (OwnNamespaces, wherever they open), sorted, without those in publicNames.
std::vector<std::string> PrefixedNamesInOwnNamespaces(const std::string& text, const std::string& stem,
                                                      const std::set<std::string>& publicNames,
                                                      const std::set<std::string>& headerNamespaces)
{
    const std::set<std::string> own = OwnNamespaces(stem, headerNamespaces);
    std::vector<std::string> bodies;
    for (NamespaceBody& opened : NamespaceBodies(CodeOnly(text)))
        if (own.count(opened.name) != 0)
            bodies.push_back(std::move(opened.body));
    return PrefixedNamesIn(bodies, stem, publicNames);
}

// The named namespaces the file text opens that are neither its own
// (OwnNamespaces) nor declared by a header (headerNamespaces: a file adds
// the public functions of its header to the header's namespace), sorted.
std::vector<std::string> StrayNamespaces(const std::string& text, const std::string& stem,
                                         const std::set<std::string>& headerNamespaces)
{
    const std::set<std::string> own = OwnNamespaces(stem, headerNamespaces);
    std::set<std::string> stray;
    for (const NamespaceBody& opened : NamespaceBodies(CodeOnly(text)))
        if (!opened.name.empty() && own.count(opened.name) == 0 && headerNamespaces.count(opened.name) == 0)
            stray.insert(opened.name);
    return {stray.begin(), stray.end()};
}

// The files ending in `extension` in the folders below root, each folder's
// in directory order; a folder that is not there adds none, and goes to
// `missing` where one is given.
template <size_t N>
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& root, const char* const (&folders)[N],
                                           const char* extension, std::vector<std::string>* missing = nullptr)
{
    std::vector<std::filesystem::path> files;
    for (const char* folder : folders) {
        if (!std::filesystem::is_directory(root / folder)) {
            if (missing != nullptr)
                missing->push_back(folder);
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(root / folder))
            if (entry.path().extension() == extension)
                files.push_back(entry.path());
    }
    return files;
}

// The header files of the layer folders.
std::vector<std::filesystem::path> LayerHeaders(const std::filesystem::path& root)
{
    return FilesIn(root, HEADER_FOLDERS, ".h");
}

// Every identifier in the headers of the layer folders.
std::set<std::string> HeaderNames(const std::filesystem::path& root)
{
    std::set<std::string> names;
    for (const auto& header : LayerHeaders(root))
        for (const std::string& name : Identifiers(CodeOnly(ReadWhole(header))))
            names.insert(name);
    return names;
}

// Every namespace the headers of the layer folders open.
std::set<std::string> HeaderNamespaces(const std::filesystem::path& root)
{
    std::set<std::string> names;
    for (const auto& header : LayerHeaders(root))
        for (const NamespaceBody& opened : NamespaceBodies(CodeOnly(ReadWhole(header))))
            if (!opened.name.empty())
                names.insert(opened.name);
    return names;
}

// The .cpp files of folders below root, each folder's in directory order; a
// folder that is not there fails.
template <size_t N>
std::vector<std::filesystem::path> Sources(const std::filesystem::path& root, const char* const (&folders)[N])
{
    std::vector<std::string> missing;
    std::vector<std::filesystem::path> sources = FilesIn(root, folders, ".cpp", &missing);
    for (const std::string& folder : missing)
        ADD_FAILURE() << folder;
    return sources;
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

// A case of the readings of a file's namespaces: what it shows, the name of
// the file, its text and the names the reading finds, sorted.
struct NamedSourceCase {
    const char* what;
    const char* stem;
    const char* text;
    std::vector<std::string> found;
};

// The same reading in the file's own namespaces: the namespace named after
// the file is no licence to keep the prefix.
TEST(HelperNames, FindsThePrefixedNamesOfTheFilesOwnNamespaces)
{
    const std::set<std::string> publicNames = {"FILE_DIALOG_OPEN_GAME", "FileDialogResult", "ui2gameWrapped"};
    const std::set<std::string> headerNamespaces = {"Game2UI2", "ui2game"};
    const NamedSourceCase cases[] = {
        {"each form of the prefix", "FileDialog",
         "namespace file_dialog {\nconstexpr int FILE_DIALOG_ROW_CELLS = 2;\nbool FileDialogHolds();\n"
         "int gFileDialogExit;\nint kFileDialogLimit;\n}  // namespace file_dialog\n",
         {"FILE_DIALOG_ROW_CELLS", "FileDialogHolds", "gFileDialogExit", "kFileDialogLimit"}},
        {"the namespace opened twice, or nested in a header's", "FileDialog",
         "namespace file_dialog {\nint FileDialogOne;\n}\nvoid F();\n"
         "namespace Game2UI2 {\nnamespace file_dialog {\nint FileDialogTwo;\n}\n}\n",
         {"FileDialogOne", "FileDialogTwo"}},
        {"the _calls and _file namespaces beside a header's of the file's name", "ui2game",
         "namespace ui2game_calls {\nvoid ui2gameWrapped();\nint ui2gameCount;\n}\n"
         "namespace ui2game_file {\nint UI2GAME_LIMIT;\n}\n",
         {"UI2GAME_LIMIT", "ui2gameCount"}},
        {"another namespace is not read", "FileDialog",
         "namespace Game2UI2 {\nint FileDialogPublic;\n}\nnamespace file_dialogs {\nint FILE_DIALOG_X;\n}\n", {}},
        {"unprefixed and public names, comments and strings", "FileDialog",
         "namespace file_dialog {\nconstexpr int ROW_CELLS = 2;\nint x = FILE_DIALOG_OPEN_GAME;\nFileDialogResult r;\n"
         "// FileDialogOld was here\nconst char* t = \"FileDialogText\";\n}\n",
         {}},
    };
    for (const NamedSourceCase& c : cases)
        EXPECT_EQ(PrefixedNamesInOwnNamespaces(c.text, c.stem, publicNames, headerNamespaces), c.found) << c.what;
}

// A named namespace of a .cpp is the file's own or one a header declares.
TEST(HelperNames, FindsTheNamespacesNamedAfterNeitherTheFileNorAHeader)
{
    const std::set<std::string> headerNamespaces = {"Game2UI2", "ui2game", "ui2game_calls"};
    const NamedSourceCase cases[] = {
        {"the file's own and a header's", "FileDialog",
         "namespace file_dialog {\n}\nnamespace Game2UI2 {\n}\nnamespace {\n}\n", {}},
        {"_calls and _file beside a header's namespace of the file's name", "ui2game",
         "namespace ui2game {\n}\nnamespace ui2game_calls {\n}\nnamespace ui2game_file {\n}\n", {}},
        {"_file where no header has the file's name", "FileDialog", "namespace file_dialog_file {\n}\n",
         {"file_dialog_file"}},
        {"the file's name as written, or another file's", "FileDialog",
         "namespace FileDialog {\n}\nnamespace dialog_helpers {\n}\n", {"FileDialog", "dialog_helpers"}},
        {"nested in a header's", "FileDialog", "namespace Game2UI2 {\nnamespace helpers {\n}\n}\n", {"helpers"}},
        {"a using directive, a comment and a string", "FileDialog",
         "using namespace std;\n// namespace stray {\nconst char* t = \"namespace quoted {\";\n", {}},
    };
    for (const NamedSourceCase& c : cases)
        EXPECT_EQ(StrayNamespaces(c.text, c.stem, headerNamespaces), c.found) << c.what;
}

// The file's name in words: in capitals for its constants' prefix, in small
// letters for its namespace.
TEST(HelperNames, UpperSnakeAndFileNamespaceSplitTheFileNameIntoWords)
{
    const struct {
        const char* stem;
        const char* upper;
        const char* space;
    } cases[] = {
        {"FileDialog", "FILE_DIALOG", "file_dialog"},
        {"ARMTargetWindow", "ARM_TARGET_WINDOW", "arm_target_window"},
        {"Main_Window", "MAIN_WINDOW", "main_window"},
        {"ui2game", "UI2GAME", "ui2game"},
        {"GameBook", "GAME_BOOK", "game_book"},
        {"Zoomwin", "ZOOMWIN", "zoomwin"},
        {"Game2UI1Weather", "GAME2_UI1_WEATHER", "game2ui1_weather"},
        {"UI2SIDE", "UI2_SIDE", "ui2side"},
        {"WavFile", "WAV_FILE", "wav_file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpperSnake(c.stem), c.upper) << c.stem;
        EXPECT_EQ(FileNamespace(c.stem), c.space) << c.stem;
    }
}

TEST(HelperNames, NoFileOfTheWindowFoldersHidesItsHelpersBehindItsPrefix)
{
    const std::filesystem::path root = TESSARN_SOURCE_DIR;
    const std::set<std::string> publicNames = HeaderNames(root);
    const std::set<std::string> headerNamespaces = HeaderNamespaces(root);
    const std::vector<std::filesystem::path> sources = Sources(root, CHECKED_FOLDERS);
    for (const auto& path : sources) {
        const std::string file = path.lexically_relative(root).generic_string();
        const std::string text = ReadWhole(path);
        const std::string stem = path.stem().string();
        for (const std::string& name : PrefixedNames(text, stem, publicNames))
            ADD_FAILURE() << file << ": " << name
                          << " in an anonymous namespace: put it in the file's namespace without the prefix";
        for (const std::string& name : PrefixedNamesInOwnNamespaces(text, stem, publicNames, headerNamespaces))
            ADD_FAILURE() << file << ": " << name
                          << " in the file's namespace: the namespace says whose it is, drop the prefix";
    }
    EXPECT_GT(sources.size(), 100u);
}

TEST(HelperNames, EveryNamespaceOfTheWindowFoldersIsTheFilesOwnOrAHeaders)
{
    const std::filesystem::path root = TESSARN_SOURCE_DIR;
    const std::set<std::string> headerNamespaces = HeaderNamespaces(root);
    const std::vector<std::filesystem::path> sources = Sources(root, CHECKED_FOLDERS);
    for (const auto& path : sources) {
        const std::string stem = path.stem().string();
        for (const std::string& name : StrayNamespaces(ReadWhole(path), stem, headerNamespaces))
            ADD_FAILURE() << path.lexically_relative(root).generic_string() << ": namespace " << name
                          << " is neither the file's (" << FileNamespace(stem)
                          << ") nor one a header declares (CONTRIBUTING.md, Naming helpers)";
    }
    EXPECT_GT(sources.size(), 100u);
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
    const std::vector<std::filesystem::path> sources = Sources(root, CHECKED_FOLDERS);
    for (const auto& path : sources)
        if (!AnonymousBodies(CodeOnly(ReadWhole(path))).empty())
            ADD_FAILURE() << path.lexically_relative(root).generic_string()
                          << ": an anonymous namespace: name it after the file (CONTRIBUTING.md, Naming helpers)";
    EXPECT_GT(sources.size(), 150u);
}

}  // namespace
