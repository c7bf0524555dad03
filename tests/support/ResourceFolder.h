// ResourceFolder.h: the resource loader of a test over the resource files it
// has written into the RES folder of its temporary tree.
#pragma once

#include <memory>
#include <string>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "support/TempTree.h"

// Writes an INI file naming <tree.root>/RES as the one resource folder,
// indexes the .RES files there and installs the loader as TheResourceLoader.
// The caller keeps the loader and puts the previous one back when done.
inline std::unique_ptr<ResourceLoader> InstallResourceLoader(TempTree& tree)
{
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "/RES\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    auto loader = std::make_unique<ResourceLoader>(ini);
    TheResourceLoader = loader.get();
    return loader;
}

// The same over the program's own texts: the resource files of the built
// data set (TESSARN_DATA_DIR/RESOURCE).
inline std::unique_ptr<ResourceLoader> InstallBuiltResourceLoader(TempTree& tree)
{
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + std::string(TESSARN_DATA_DIR) + "/RESOURCE\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    auto loader = std::make_unique<ResourceLoader>(ini);
    TheResourceLoader = loader.get();
    return loader;
}
