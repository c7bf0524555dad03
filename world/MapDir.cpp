// MapDir.cpp: reading the map directory from the INI file.
#include "world/MapDir.h"

#include <vector>

#include "core/ConfigurationFileIO.h"

std::string MakeMapDir(const char* value)
{
    if (value == nullptr || value[0] == '\0')
        return ".\\";
    std::string dir(value);
    if (dir.back() != '\\')
        dir += '\\';
    return dir;
}

std::string ReadMapDir(ConfigurationFileIO& ini)
{
    std::vector<char> value(4096, '\0');   // the longest path Linux opens, and its zero
    if (ini.GetString("Tessarn3", "MapDir", value.data(), static_cast<int32_t>(value.size()), '\0') != 1)
        return MakeMapDir(nullptr);
    return MakeMapDir(value.data());
}
