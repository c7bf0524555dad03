// SampleResources.h: the sample data set's resource files (build/data/RESOURCE)
// as the program's resources, TheResourceLoader, while an object of the class
// lives; the loader before it comes back at its end.
#pragma once

#include <memory>
#include <string>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "support/TempTree.h"

class SampleResources {
public:
    SampleResources()
    {
        tree_.File("tessarn3.ini", std::string("[Tessarn3]\nResDirCount 1\nResDir1 ") + TESSARN_DATA_DIR + "/RESOURCE\n");
        ini_ = std::make_unique<ConfigurationFileIO>((tree_.root + "/tessarn3.ini").c_str());
        loader_ = std::make_unique<ResourceLoader>(*ini_);
        previous_ = TheResourceLoader;
        TheResourceLoader = loader_.get();
    }
    ~SampleResources() { TheResourceLoader = previous_; }
    SampleResources(const SampleResources&) = delete;
    SampleResources& operator=(const SampleResources&) = delete;

    ResourceLoader& Loader() { return *loader_; }

private:
    TempTree tree_;
    std::unique_ptr<ConfigurationFileIO> ini_;
    std::unique_ptr<ResourceLoader> loader_;
    ResourceLoader* previous_ = nullptr;
};
