// StartupIntroTest.cpp: the introduction's sequence of calls, the "-T" path
// with its one line when sound is on, the refused 640x480 mode with its exit, a missing
// introduction sound, and the sound manager built even with no picture shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ConfigurationFileIO.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StartupIntro.h"
#include "support/StartupScene.h"

namespace {

constexpr int RETURNED = -1;

class StartupIntro : public StartupScene {
protected:
    void SetUp() override
    {
        StartupScene::SetUp();
        gIniSettings.introDir = "intro\\";
        gIniSettings.palette = "default.pal";
    }

    // A resource loader over the scratch folder with one block read and
    // released, so that a purge has something to free.
    void CacheOneBlock()
    {
        tree.File("tessarn3.ini", "[Tessarn3]\n");
        ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
        TheResourceLoader = new ResourceLoader(ini);
        const int32_t number = RESOURCE_FILE_ID << 16;
        ASSERT_NE(TheResourceLoader->Get(number), nullptr);
        TheResourceLoader->Free(number);
    }
};

// The line only with sound on (a play flag, 0x01 or 0x04, in the Sound word):
// with sound off it used to come all the same.
TEST_F(StartupIntro, SkippingWritesOneLineWithSoundOnAndBuildsTheSoundManager)
{
    struct Row {
        uint8_t sound;
        const char* console;
    };
    const Row rows[] = {
        {0x00, ""},
        {0x02, ""},
        {0x01, "Initializing Sound Manager (Please be patient :)\n"},
        {0x04, "Initializing Sound Manager (Please be patient :)\n"},
        {0x05, "Initializing Sound Manager (Please be patient :)\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.sound));
        gIniSettings.sound = row.sound;
        console.clear();
        log.clear();
        EXPECT_EQ(Run([] { StartSoundAndIntro(true); }), RETURNED);
        EXPECT_EQ(console, row.console);
        EXPECT_EQ(log, std::vector<std::string>{"sound"});   // the display is not touched
    }
}

TEST_F(StartupIntro, TheIntroductionRunsInOrderAndFreesTheResources)
{
    CacheOneBlock();
    EXPECT_EQ(Run([] { StartSoundAndIntro(false); }), RETURNED);
    EXPECT_EQ(console, "");
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0], "graphics");
    // One of the six title pictures, at (0, 0), ten seconds, fading in and out,
    // with the sound manager built while it shows.
    const std::string picturePrefix = "picture ";
    ASSERT_EQ(log[1].rfind(picturePrefix, 0), 0u);
    const int picture = std::stoi(log[1].substr(picturePrefix.size()));
    EXPECT_GE(picture, 0x9000A);
    EXPECT_LE(picture, 0x9000F);
    EXPECT_EQ(log[1].substr(log[1].find(' ', picturePrefix.size())), " 0 0 10 0x11");
    EXPECT_EQ(log[2], "sound");
    EXPECT_EQ(log[3], "sample intro\\t3intro.wav");
    EXPECT_EQ(log[4], "animation intro\\t3title.ani 0 0 640 480");
    EXPECT_EQ(log[5], "stopSample");
    EXPECT_FALSE(TheResourceLoader->Purge(1));   // nothing left cached
}

TEST_F(StartupIntro, AMissingSoundIsNotStopped)
{
    sampleLoads = false;
    EXPECT_EQ(Run([] { StartSoundAndIntro(false); }), RETURNED);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "animation intro\\t3title.ani 0 0 640 480");
}

TEST_F(StartupIntro, ARefused640x480ModeEndsWithExitCodeOne)
{
    graphicsModeSet = false;
    EXPECT_EQ(Run([] { StartSoundAndIntro(false); }), 1);
    EXPECT_EQ(console, "Tessarn3 requires at least 640x480 resolution to run.\n\n\n\nHit any key to exit\n");
    EXPECT_EQ(log, (std::vector<std::string>{"graphics", "savePalette default.pal", "exitAllegro", "shutdown",
                                             "clearKeys", "waitKey"}));
}

TEST_F(StartupIntro, WithoutAPictureCallTheSoundManagerIsStillBuilt)
{
    SimulationCalls calls = SimulationCallsSeam().Get();
    calls.showTitlePicture = nullptr;
    SimulationCallsSeam().Set(calls);
    EXPECT_EQ(Run([] { StartSoundAndIntro(false); }), RETURNED);
    EXPECT_EQ(log, (std::vector<std::string>{"graphics", "sound", "sample intro\\t3intro.wav",
                                             "animation intro\\t3title.ani 0 0 640 480", "stopSample"}));
}

}  // namespace
