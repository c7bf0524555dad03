// Path.cpp: path conversion with case-insensitive lookup, and the file queries.
#include "platform/Path.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Rebuilds a path text with '/' between its names and, for as many leading names as the caller
// asks, swaps a name missing on disk for the entry of its folder that differs only in case. Texts
// pass through SplitPath into ResolveParts, and the resolve count is what sets the three public
// conversions apart: all names, none, or all but the last. The file queries turn away an empty
// path, convert the rest and ask the system at once, so nothing is cached between calls. Relative
// results depend on the process's working directory, which ChangeDirectory moves.
char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A path text taken apart: whether it is a Linux absolute path, its names in
// order (empty ones dropped), and whether it ended in a separator.
struct PathParts {
    bool absolute = false;
    std::vector<std::string> names;
    bool trailingSeparator = false;
};

PathParts SplitPath(std::string_view path)
{
    PathParts parts;
    // Tests for '/' alone, not IsSeparator: "\a\b" leaves this false and is rebuilt as "a/b".
    parts.absolute = !path.empty() && path.front() == '/';
    parts.trailingSeparator = !path.empty() && IsSeparator(path.back());
    size_t start = 0;
    while (start < path.size()) {
        size_t end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        if (end > start)
            parts.names.emplace_back(path.substr(start, end - start));
        // Steps over the separator. In "a//b" the second '/' gives end == start, so no empty name
        // is stored; after the last name start passes size() and the loop ends.
        start = end + 1;
    }
    return parts;
}

std::string JoinName(const std::string& folder, const std::string& name)
{
    // An empty folder is the start of a relative path; adding '/' here would make it absolute.
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

bool LinkExists(const std::string& native)
{
    // lstat looks at the link itself, so a link whose target is gone still counts as an exact
    // match and keeps its name.
    struct stat info;
    return lstat(native.c_str(), &info) == 0;
}

bool NativeIsDirectory(const std::string& native)
{
    struct stat info;
    return stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Finds the entry of folder whose name equals name ignoring case; with several,
// a folder is preferred when wantFolder is set, then the first in NameLess
// order. Needs: the exact name does not exist. Empty when nothing matches.
std::string FindNameIgnoringCase(const std::string& folder, const std::string& name, bool wantFolder)
{
    std::vector<std::string> entries;
    // The empty prefix of a relative path stands for the working directory, which has to be opened
    // as ".".
    if (!ReadNativeDirectory(folder.empty() ? std::string(".") : folder, entries))
        return {};
    std::string best;
    bool bestIsFolder = false;
    for (const std::string& entry : entries) {
        if (!EqualIgnoringCase(entry, name))
            continue;
        const bool isFolder = wantFolder && NativeIsDirectory(JoinName(folder, entry));
        // An empty best means no match yet. With "SAVE" a file and "Save" a folder, a search for
        // "save" that wants a folder takes "Save", though "SAVE" sorts first; without that wish
        // isFolder stays false throughout and NameLess alone decides.
        const bool better = best.empty()
            || (isFolder && !bestIsFolder)
            || (isFolder == bestIsFolder && NameLess(entry, best));
        if (better) {
            best = entry;
            bestIsFolder = isFolder;
        }
    }
    return best;
}

// Builds the Linux path of parts, resolving the first resolveCount names.
std::string ResolveParts(const PathParts& parts, size_t resolveCount)
{
    // The names to resolve that exist exactly as given are each their own
    // match: one look-up of the whole then does instead of one per name.
    if (resolveCount > 0 && resolveCount <= parts.names.size()) {
        PathParts leading;
        leading.absolute = parts.absolute;
        leading.names.assign(parts.names.begin(), parts.names.begin() + static_cast<ptrdiff_t>(resolveCount));
        // A count of 0 skips this block and looks nothing up, so the recursion goes one level
        // deep. Only the names to resolve are tested: a new file's missing last name does not
        // force the slower search when its folders exist as given.
        if (LinkExists(ResolveParts(leading, 0)))
            return ResolveParts(parts, 0);
    }

    std::string result = parts.absolute ? "/" : "";
    bool stillFound = true;
    for (size_t i = 0; i < parts.names.size(); ++i) {
        const std::string& name = parts.names[i];
        std::string chosen = name;
        if (stillFound && i < resolveCount && name != "." && name != "..") {
            if (!LinkExists(JoinName(result, name))) {
                // A name with others after it has to be a folder for the path to lead on; the last
                // name has no such preference.
                const bool wantFolder = i + 1 < parts.names.size();
                std::string found = FindNameIgnoringCase(result, name, wantFolder);
                if (found.empty())
                    stillFound = false;   // nothing below a missing name exists
                else
                    chosen = std::move(found);
            }
        }
        // The spelling found on disk becomes the folder in which the next name is searched, so
        // names must be resolved from left to right.
        result = JoinName(result, chosen);
    }
    // Empty here means a relative path without names: "\" becomes ".", while "" stays "". This has
    // to come before the call of back() below, which needs a non-empty string.
    if (result.empty())
        return parts.names.empty() && parts.trailingSeparator ? "." : result;
    if (parts.trailingSeparator && result.back() != '/')
        result += '/';
    return result;
}

} // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

bool NameLess(std::string_view a, std::string_view b)
{
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        // Compared as unsigned, so bytes above 127 sort after ASCII whether or not plain char is
        // signed.
        const unsigned char ca = static_cast<unsigned char>(FoldCase(a[i]));
        const unsigned char cb = static_cast<unsigned char>(FoldCase(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    // One name is the start of the other under folding, and the shorter goes first: "MAP" before
    // "map1".
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;   // equal under folding: upper case first, by bytes
}

std::string NativePath(std::string_view path)
{
    const PathParts parts = SplitPath(path);
    return ResolveParts(parts, parts.names.size());
}

std::string ShownPath(std::string_view path)
{
    return ResolveParts(SplitPath(path), 0);
}

std::string NativePathForCreate(std::string_view path)
{
    const PathParts parts = SplitPath(path);
    // The size is unsigned, so taking 1 from an empty list would wrap to a huge count.
    // "Save\New.sav" has two names, of which one is resolved.
    const size_t folders = parts.names.empty() ? 0 : parts.names.size() - 1;
    return ResolveParts(parts, folders);
}

bool FileExists(std::string_view path)
{
    if (path.empty())
        return false;
    struct stat info;
    return stat(NativePath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool IsDirectory(std::string_view path)
{
    if (path.empty())
        return false;
    return NativeIsDirectory(NativePath(path));
}

bool IsRegularFile(std::string_view path)
{
    if (path.empty())
        return false;
    struct stat info;
    return stat(NativePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool SameFile(std::string_view a, std::string_view b)
{
    if (a.empty() || b.empty())
        return false;
    struct stat first;
    struct stat second;
    // Inode numbers are unique only within one device, so both fields must agree.
    return stat(NativePath(a).c_str(), &first) == 0 && stat(NativePath(b).c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool SameFileOrPlace(std::string_view a, std::string_view b)
{
    if (a.empty() || b.empty())
        return false;
    struct stat first;
    struct stat second;
    const bool firstExists = stat(NativePath(a).c_str(), &first) == 0;
    const bool secondExists = stat(NativePath(b).c_str(), &second) == 0;
    if (firstExists && secondExists)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // One or neither is there: the folder each would be made in, and the name.
    const std::string createA = NativePathForCreate(a);
    const std::string createB = NativePathForCreate(b);
    const size_t slashA = createA.find_last_of('/');
    const size_t slashB = createB.find_last_of('/');
    const std::string nameA = slashA == std::string::npos ? createA : createA.substr(slashA + 1);
    const std::string nameB = slashB == std::string::npos ? createB : createB.substr(slashB + 1);
    // The last name is empty after a trailing separator, and "." or ".." names a folder rather
    // than a file to be made. Testing nameA is enough, as nameB must equal it apart from case.
    if (nameA.empty() || nameA == "." || nameA == ".." || !EqualIgnoringCase(nameA, nameB))
        return false;
    // A slash at position 0 needs its own case, because substr(0, 0) would give "" instead of the
    // root. "Save/a.sav" gives "Save".
    const std::string folderA = slashA == std::string::npos ? "." : slashA == 0 ? "/" : createA.substr(0, slashA);
    const std::string folderB = slashB == std::string::npos ? "." : slashB == 0 ? "/" : createB.substr(0, slashB);
    // Reuses both structs for the folders. Comparing device and inode lets "Save/x" and "./Save/x"
    // count as one place.
    return stat(folderA.c_str(), &first) == 0 && stat(folderB.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::optional<int64_t> ModifiedTime(std::string_view path)
{
    if (path.empty())
        return std::nullopt;
    struct stat info;
    if (stat(NativePath(path).c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<int64_t>(info.st_mtime);
}

bool MakeDirectory(std::string_view path)
{
    if (path.empty())
        return false;
    // Resolving the whole path finds a folder that exists in another case.
    if (IsDirectory(path))
        return true;
    const std::string native = NativePathForCreate(path);
    if (mkdir(native.c_str(), 0777) == 0)
        return true;
    // EEXIST also comes when a file has the name, or when a folder appeared after the check above;
    // only the folder is success. errno is read first, before the stat inside NativeIsDirectory
    // can change it.
    return errno == EEXIST && NativeIsDirectory(native);
}

std::string CurrentDirectory()
{
    std::string buffer(PATH_MAX, '\0');
    if (getcwd(buffer.data(), buffer.size()) == nullptr)
        return {};
    // getcwd ends its text with a null, so on success one is found, and the unused rest of the
    // buffer is cut off.
    buffer.resize(buffer.find('\0'));
    return buffer;
}

bool ChangeDirectory(std::string_view path)
{
    if (path.empty())
        return false;
    return chdir(NativePath(path).c_str()) == 0;
}

bool ReadNativeDirectory(const std::string& nativeFolder, std::vector<std::string>& names)
{
    // Cleared before the folder is opened, so a failure leaves the list empty rather than holding
    // earlier names.
    names.clear();
    DIR* folder = opendir(nativeFolder.c_str());
    if (folder == nullptr)
        return false;
    while (const dirent* entry = readdir(folder)) {
        // This view points into the entry, which a later readdir may overwrite; emplace_back makes
        // the copy that lasts.
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    closedir(folder);
    return true;
}

} // namespace platform
