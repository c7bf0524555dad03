// ClimbCalls.cpp: finding the wrappers below the bridge that climb back to
// it through a record member the bridge fills, and their calls from the
// bridge, the windows and the map windows.
#include "ClimbCalls.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace climbs {

namespace {

namespace fs = std::filesystem;

// The file's text with comments and the contents of string and character
// literals blanked out; line breaks stay, so offsets keep their lines.
std::string CodeOf(const std::string& text)
{
    std::string code;
    code.reserve(text.size());
    // Literals keep their quotes but lose their contents, so offsets differ from the raw file
    // while line numbers agree: Log("a(b)"); becomes Log("");. A literal is consumed whole, so a
    // // inside one does not start a comment.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The inner loop stops on the line break and the outer ++i then steps over it, so the
        // break has to be added by hand or every later line number would be one short.
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
            if (i < text.size())
                code += '\n';
            continue;
        }
        if (text.compare(i, 2, "/*") == 0) {
            // An unclosed comment runs to the end of the text. Its line breaks are still copied: a
            // comment spanning three lines leaves two breaks behind.
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? text.size() : end + 2;
            for (; i < stop; ++i)
                if (text[i] == '\n')
                    code += '\n';
            // The loop left i just past the comment; stepping back cancels the outer ++i, which
            // would otherwise drop the first character after it.
            --i;
            continue;
        }
        if (c == '"' || c == '\'') {
            code += c;
            // A backslash also skips the character after it, so the escaped quote in "a\"b" does
            // not end the literal.
            for (++i; i < text.size() && text[i] != c && text[i] != '\n'; ++i)
                if (text[i] == '\\')
                    ++i;
            code += c;
            continue;
        }
        code += c;
    }
    return code;
}

std::string Read(const fs::path& path)
{
    // A file that cannot be opened reads as empty text, and so contributes no fills, wrappers or
    // calls.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The .cpp and .h files under root/folder, sorted.
std::vector<fs::path> SourcesOf(const fs::path& root, const std::string& folder, bool headers)
{
    std::vector<fs::path> files;
    std::error_code error;
    const fs::path top = root / folder;
    // A missing folder gives an empty list, not an error, which lets a small tree leave out the
    // folders it does not need.
    if (!fs::is_directory(top, error))
        return files;
    for (auto it = fs::recursive_directory_iterator(top, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (error)
            break;
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file(error) && (ext == ".cpp" || (headers && ext == ".h")))
            files.push_back(it->path());
    }
    // Directory iteration has no fixed order. Sorting keeps the report stable, and also decides
    // which file wins when two of them set the same map key.
    std::sort(files.begin(), files.end());
    return files;
}

int LineAt(const std::string& code, size_t offset)
{
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

bool IsWordChar(char c)
{
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The locals of a code span taken from a record's seam: name -> record type.
std::map<std::string, std::string> SeamLocals(const std::string& code)
{
    // The record type is taken from the declaration: const UnitsCalls& calls =
    // UnitsCallsSeam().Get() maps calls to UnitsCalls. A type name not ending in Calls, such as
    // auto, does not match. A later local of the same name replaces the earlier one.
    static const std::regex local(R"re(\b(\w+Calls)\s*&?\s*(\w+)\s*=\s*\w+CallsSeam\(\)\s*\.\s*Get\(\))re");
    std::map<std::string, std::string> locals;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), local); it != std::sregex_iterator(); ++it)
        locals[(*it)[2].str()] = (*it)[1].str();
    return locals;
}

// What the bridge fills: "Record.member" -> the function it puts there.
std::map<std::string, std::string> BridgeFills(const fs::path& root)
{
    // The lookahead rejects ==, so comparisons are not taken for fills. In units.setUnitPath =
    // Placed(installing, &Game2UI_calls::SetUnitPath) the groups are units, setUnitPath and
    // Game2UI_calls::SetUnitPath; the Placed( part and the & are optional.
    static const std::regex assign(R"re(\b(\w+)\s*\.\s*(\w+)\s*=(?!=)\s*(?:Placed\s*\(\s*\w+\s*,\s*)?&?\s*([\w:]+))re");
    static const std::regex setMember(R"re(\bSetMember\s*\(\s*&\s*(\w+Calls)::(\w+)\s*,\s*&?\s*([\w:]+))re");
    std::map<std::string, std::string> filled;
    for (const fs::path& file : SourcesOf(root, "bridge", false)) {
        const std::string code = CodeOf(Read(file));
        const std::map<std::string, std::string> locals = SeamLocals(code);
        for (auto it = std::sregex_iterator(code.begin(), code.end(), assign); it != std::sregex_iterator(); ++it) {
            // The pattern matches an assignment to a member of anything, so only names known as
            // seam locals in this file count.
            const auto local = locals.find((*it)[1].str());
            if (local != locals.end())
                filled[local->second + "." + (*it)[2].str()] = (*it)[3].str();
        }
        // This form names the record type itself and needs no local. It runs after the
        // assignments, so within a file it wins for a member set both ways.
        for (auto it = std::sregex_iterator(code.begin(), code.end(), setMember); it != std::sregex_iterator(); ++it)
            filled[(*it)[1].str() + "." + (*it)[2].str()] = (*it)[3].str();
    }
    return filled;
}

// The record members a function body reads: "Record.member".
std::set<std::string> MembersRead(const std::string& body)
{
    // Here the record comes from the seam's own name: UnitsCallsSeam().Get().tellMission gives
    // UnitsCalls.tellMission.
    static const std::regex direct(R"re(\b(\w+Calls)Seam\(\)\s*\.\s*Get\(\)\s*\.\s*(\w+))re");
    std::set<std::string> read;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), direct); it != std::sregex_iterator(); ++it)
        read.insert((*it)[1].str() + "." + (*it)[2].str());
    for (const auto& [name, record] : SeamLocals(body)) {
        // The name was matched as word characters only, so it can go into a pattern unescaped.
        // Testing a member for null counts as reading it, just as calling it does.
        const std::regex use("\\b" + name + "\\s*\\.\\s*(\\w+)");
        for (auto it = std::sregex_iterator(body.begin(), body.end(), use); it != std::sregex_iterator(); ++it)
            read.insert(record + "." + (*it)[1].str());
    }
    return read;
}

struct Definition {
    std::string name;   // qualified
    std::string body;
};

// The functions defined at namespace level in code: their qualified names
// (the open namespaces and the name as written) and bodies.
std::vector<Definition> DefinitionsOf(const std::string& code)
{
    // An unnamed namespace has no word to match, so it is pushed as an ordinary brace and its
    // functions, which other files cannot call, are left out.
    static const std::regex namespaceHead(R"re(\bnamespace\s+(\w+)\s*$)re");
    // The pattern is anchored at the end of the head, so the parameter list, with an optional
    // const, noexcept or trailing return type, must come right before the brace. The name keeps
    // any qualifier written with it.
    static const std::regex functionHead(
        R"re(([A-Za-z_~][\w:]*)\s*\(([^;{}]*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:->[^{;]*)?$)re");
    static const std::regex typeHead(R"re(\b(?:class|struct|enum|union)\b)re");
    std::vector<Definition> found;
    std::vector<std::string> spaces;   // the namespaces open, innermost last
    // Holds one entry for each open brace, while spaces grows only for the true ones; a closing
    // brace pops both together only when its entry is true.
    std::vector<bool> isSpace;         // each open brace: a namespace's?
    // Offset just past the last semicolon or brace, so the text from here to the next opening
    // brace is the head that says what the brace opens.
    size_t statement = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == ';') {
            statement = i + 1;
        } else if (c == '}') {
            if (!isSpace.empty()) {
                if (isSpace.back())
                    spaces.pop_back();
                isSpace.pop_back();
            }
            statement = i + 1;
        } else if (c == '{') {
            // True for an empty stack as well, so functions in the global namespace are found.
            const bool atNamespaceLevel = std::all_of(isSpace.begin(), isSpace.end(), [](bool s) { return s; });
            std::string head = code.substr(statement, i - statement);
            while (!head.empty() && std::isspace(static_cast<unsigned char>(head.back())) != 0)
                head.pop_back();
            std::smatch match;
            if (atNamespaceLevel && std::regex_search(head, match, namespaceHead)) {
                spaces.push_back(match[1].str());
                isSpace.push_back(true);
                statement = i + 1;
                continue;
            }
            // A class, struct, enum or union word before the first parenthesis keeps the brace
            // from being read as a function's.
            if (atNamespaceLevel && std::regex_search(head, match, functionHead)
                && !std::regex_search(head.substr(0, head.find('(')), typeHead)) {
                // The body is skipped to its matching brace, so blocks inside it never reach the
                // stack. If it never closes, end is the text's size and substr cuts the body
                // there.
                size_t depth = 0;
                size_t end = i;
                for (; end < code.size(); ++end) {
                    if (code[end] == '{')
                        ++depth;
                    else if (code[end] == '}' && --depth == 0)
                        break;
                }
                std::string name;
                // SetUnitPath inside Game2UI becomes Game2UI::SetUnitPath, while
                // gam2side::TellMission written outside any namespace stays as it is.
                for (const std::string& space : spaces)
                    name += space + "::";
                found.push_back({name + match[1].str(), code.substr(i, end - i + 1)});
                i = end;
                statement = i + 1;
                continue;
            }
            // Any other brace, such as a class's, marks its contents as below namespace level, so
            // functions defined inside a class are passed over.
            isSpace.push_back(false);
            statement = i + 1;
        }
    }
    return found;
}

// Unlike the body of a Definition, which is source text, body here is the name of the function the
// bridge puts in member.
struct Wrapper {
    std::string member;
    std::string body;
};

// A word that may stand before a called name in a statement.
bool IsStatementWord(const std::string& word)
{
    return word == "return" || word == "else" || word == "case" || word == "do";
}

// Where code calls the wrapper `name`: offsets of the name.
std::vector<size_t> CallsOf(const std::string& code, const std::string& name)
{
    const bool qualified = name.find("::") != std::string::npos;
    std::vector<size_t> at;
    for (size_t pos = code.find(name); pos != std::string::npos; pos = code.find(name, pos + 1)) {
        const size_t after = pos + name.size();
        // The name is only the start of a longer one, as SetUnitPath is of SetUnitPathNow.
        if (after < code.size() && IsWordChar(code[after]))
            continue;
        size_t open = after;
        while (open < code.size() && std::isspace(static_cast<unsigned char>(code[open])) != 0)
            ++open;
        if (open >= code.size() || code[open] != '(')
            continue;
        if (pos > 0) {
            const char before = code[pos - 1];
            // A word character or colon in front means a different name:
            // Game2UI_calls::SetUnitPath is no call of a bare SetUnitPath. A bare name after . or
            // -> is a member call, as in legs.CreateSonobuoyLeg(id, p).
            if (IsWordChar(before) || before == ':' || (!qualified && (before == '.' || before == '>')))
                continue;
        }
        if (!qualified) {
            // A name after a type or another name is declared, not called.
            size_t back = pos;
            while (back > 0 && std::isspace(static_cast<unsigned char>(code[back - 1])) != 0)
                --back;
            size_t start = back;
            while (start > 0 && IsWordChar(code[start - 1]))
                --start;
            // In return CreateSonobuoyLeg(id, p) the word is return, so the call is kept. In
            // PositionNode* CreateSonobuoyLeg( the word is empty but the character before is *, so
            // it is taken as a declaration.
            const std::string word = code.substr(start, back - start);
            if (back > 0 && (IsWordChar(code[back - 1]) || code[back - 1] == '*' || code[back - 1] == '&')
                && !IsStatementWord(word))
                continue;
        }
        at.push_back(pos);
    }
    return at;
}

// The spans of code inside `namespace space { ... }` blocks.
std::vector<std::pair<size_t, size_t>> SpansOf(const std::string& code, const std::string& space)
{
    const std::regex opening("\\bnamespace\\s+" + space + "\\s*\\{");
    std::vector<std::pair<size_t, size_t>> spans;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), opening); it != std::sregex_iterator(); ++it) {
        const size_t begin = static_cast<size_t>(it->position() + it->length());
        // The opening brace is already matched, so depth starts at 1. The span ends just past the
        // closing brace, or at the end of the text if none closes it.
        size_t depth = 1;
        size_t end = begin;
        for (; end < code.size() && depth > 0; ++end) {
            if (code[end] == '{')
                ++depth;
            else if (code[end] == '}')
                --depth;
        }
        spans.emplace_back(begin, end);
    }
    return spans;
}

// Where code calls the wrapper `name` (qualified, or bare where it is
// global), and by its bare name inside a block of its own namespace.
std::vector<size_t> WrapperCallsOf(const std::string& code, const std::string& name)
{
    std::vector<size_t> at = CallsOf(code, name);
    const size_t last = name.rfind("::");
    if (last == std::string::npos)
        return at;
    // Only the innermost namespace is looked for: a::b::F gives space b and bare name F.
    const std::string qualifier = name.substr(0, last);
    const size_t inner = qualifier.rfind("::");
    const std::string space = inner == std::string::npos ? qualifier : qualifier.substr(inner + 2);
    const std::string bare = name.substr(last + 2);
    // A quick text test that spares most files the pattern search; SpansOf then matches the name
    // exactly.
    if (code.find("namespace " + space) == std::string::npos)
        return at;
    const std::vector<std::pair<size_t, size_t>> spans = SpansOf(code, space);
    // A qualified call is not added twice, because CallsOf rejects a bare name that follows a
    // colon.
    for (const size_t pos : CallsOf(code, bare)) {
        for (const auto& [begin, end] : spans) {
            if (pos >= begin && pos < end) {
                at.push_back(pos);
                // Stops at the first span holding the call, so nested blocks of the same name do
                // not count it twice.
                break;
            }
        }
    }
    return at;
}

}  // namespace

// Works in two passes: the first collects the functions below the bridge that read a member the
// bridge fills, the second searches the upper folders for calls of them by name. BridgeFills has
// to come first, since it decides which readers count as wrappers.
std::vector<ClimbingCall> FindClimbingCalls(const fs::path& root, const std::vector<std::string>& layers)
{
    const std::map<std::string, std::string> filled = BridgeFills(root);
    std::map<std::string, Wrapper> wrappers;
    // The floor the wrappers stand on: the folders above the core (whose
    // forwarders, the sound player's and the Arena's, every layer shares) and
    // below the bridge.
    const auto core = std::find(layers.begin(), layers.end(), "core");
    // Relies on layers being lowest first. For core, world, units, missions, bridge it scans
    // world, units and missions; with no core in the list it starts at the first folder.
    for (auto folder = core == layers.end() ? layers.begin() : core + 1; folder != layers.end(); ++folder) {
        if (*folder == "bridge")
            break;
        for (const fs::path& file : SourcesOf(root, *folder, false)) {
            for (const Definition& definition : DefinitionsOf(CodeOf(Read(file)))) {
                for (const std::string& member : MembersRead(definition.body)) {
                    const auto fill = filled.find(member);
                    if (fill != filled.end()) {
                        // One member is kept per wrapper, the first filled one in the set's sorted
                        // order. Overloads share a name and so a single entry, with the last one
                        // read winning.
                        wrappers[definition.name] = {member, fill->second};
                        break;
                    }
                }
            }
        }
    }
    std::vector<ClimbingCall> calls;
    // These folders are fixed here, not taken from layers, and their order is the order of the
    // report.
    for (const char* folder : {"bridge", "windows", "mapwin"}) {
        for (const fs::path& file : SourcesOf(root, folder, true)) {
            const std::string code = CodeOf(Read(file));
            // The generic form uses forward slashes on every platform, so the reported paths
            // compare equal everywhere.
            const std::string relative = file.lexically_relative(root).generic_string();
            std::vector<ClimbingCall> found;
            for (const auto& [name, wrapper] : wrappers)
                for (const size_t pos : WrapperCallsOf(code, name))
                    found.push_back({relative, LineAt(code, pos), name, wrapper.member, wrapper.body});
            // The loops above group the calls by wrapper, so they are put back in line order here.
            // Two calls on one line stay as two entries.
            std::sort(found.begin(), found.end(), [](const ClimbingCall& a, const ClimbingCall& b) {
                return a.line != b.line ? a.line < b.line : a.wrapper < b.wrapper;
            });
            calls.insert(calls.end(), found.begin(), found.end());
        }
    }
    return calls;
}

std::string Describe(const ClimbingCall& call)
{
    // The tests compare this text exactly, so a change of wording has to be made in their expected
    // lines too.
    return call.file + ":" + std::to_string(call.line) + ": " + call.wrapper + " climbs through " + call.member
           + "; call " + call.body;
}

}  // namespace climbs
