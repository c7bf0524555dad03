// DoctrineDir.cpp: the doctrine directory text, read from the INI file, and
// where it is held.
#include "missions/DoctrineDir.h"

#include <vector>

#include "core/ConfigurationFileIO.h"

namespace {

std::string& HeldDoctrineDir()
{
    static std::string held = ".\\";
    return held;
}

} // namespace

std::string MakeDoctrineDir(const char* value)
{
    if (value == nullptr || value[0] == '\0')
        return ".\\";
    std::string dir(value);
    if (dir.back() != '\\')
        dir += '\\';
    return dir;
}

std::string ReadDoctrineDir(ConfigurationFileIO& ini)
{
    std::vector<char> value(4096, '\0');   // the longest path Linux opens, and its zero
    if (ini.GetString("Tessarn3", "DoctrineDir", value.data(), static_cast<int32_t>(value.size()), '\0') != 1)
        return MakeDoctrineDir(nullptr);
    return MakeDoctrineDir(value.data());
}

const std::string& GetDoctrineDir() { return HeldDoctrineDir(); }

void SetDoctrineDir(const std::string& directory) { HeldDoctrineDir() = directory; }
