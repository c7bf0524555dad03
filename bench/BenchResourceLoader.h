// BenchResourceLoader.h: a resource loader over one folder of resource
// files, for the benchmarks that read texts or pictures: it is made from an
// INI file written at iniPath naming that folder (ResDir1), which is then
// removed.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"

inline std::unique_ptr<ResourceLoader> MakeBenchResourceLoader(const std::string& iniPath,
                                                               const std::string& folder)
{
    if (FILE* file = std::fopen(iniPath.c_str(), "w")) {
        std::fprintf(file, "[Tessarn3]\nResDirCount 1\nResDir1 %s\n", folder.c_str());
        std::fclose(file);
    }
    auto loader = [&] {
        ConfigurationFileIO config(iniPath.c_str());
        return std::make_unique<ResourceLoader>(config);
    }();
    std::remove(iniPath.c_str());
    return loader;
}
