// ViewerSampleDatabase.h: the sample data set as the database viewer sees
// it: the scenario's annex tables holding every record (or one in so many)
// of the sample annex files, the viewer reading the same files, the platform
// lists built, and a resource loader over the sample resource folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "annex/AnnexTables.h"
#include "annex/PlatformList.h"
#include "annex/TempAnnex.h"
#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "support/SampleAnnex.h"
#include "support/TempTree.h"
#include "windows/DatabaseReport.h"

class ViewerSampleDatabase : public ::testing::Test {
protected:
    // Records of the scenario tables: one in `Every()` of each file.
    virtual int Every() const { return 1; }

    void SetUp() override
    {
        tree_.File("tessarn3.ini", std::string("[Tessarn3]\nResDirCount 1\nResDir1 ")
                                       + TESSARN_DATA_DIR + "/RESOURCE\n");
        ConfigurationFileIO ini((tree_.root + "/tessarn3.ini").c_str());
        loader_ = std::make_unique<ResourceLoader>(ini);
        previous_ = TheResourceLoader;
        TheResourceLoader = loader_.get();
        Annex::SetAnnexDir(sampleannex::SAMPLE_DIR);
        ASSERT_TRUE(sampleannex::NameReferences(sampleannex::SAMPLE_DIR, Every()));
        ASSERT_TRUE(Annex::LoadDatabase(sampleannex::SAMPLE_DIR));
        Annex::LoadPlatformLists(sampleannex::SAMPLE_DIR);
        gRecordFromFiles = false;
    }

    void TearDown() override
    {
        Annex::FreeScenarioAnnex();
        TheResourceLoader = previous_;
        gRecordFromFiles = false;
    }

    // The resource's text as the file holds it; empty when it is missing.
    std::string Resource(int32_t number)
    {
        const int32_t size = loader_->BlockSize(number);
        if (size <= 0)
            return {};
        const char* const data = loader_->Get(number);
        std::string text(data, static_cast<size_t>(size));
        loader_->Free(number);
        return text.substr(0, text.find('\0'));
    }

    TempTree tree_;
    std::unique_ptr<ResourceLoader> loader_;
    ResourceLoader* previous_ = nullptr;
};
