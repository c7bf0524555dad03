// StartupIntro.cpp: the sound manager and the introduction at start-up.
#include "simulation/StartupIntro.h"

#include <cstdio>

#include "core/RandomGen.h"
#include "core/ResourceLoader.h"
#include "simulation/IniFile.h"
#include "simulation/StartupCalls.h"

namespace {

// The six title pictures: resource file 9, blocks 10 to 15.
constexpr int32_t FIRST_TITLE_PICTURE = 0x9000A;
constexpr uint16_t TITLE_PICTURE_COUNT = 6;
constexpr int32_t TITLE_WAIT_SECONDS = 10;
constexpr uint8_t SHOW_FADE_IN = 0x01;
constexpr uint8_t SHOW_FADE_OUT = 0x10;
constexpr int32_t INTRO_WIDTH = 640;   // pixels
constexpr int32_t INTRO_HEIGHT = 480;

// The play flags of the INI file's Sound word, which becomes the sound
// manager's flag word: message sounds 0x01, game sounds 0x04. With neither,
// sound is off and the sound manager opens no device.
constexpr uint8_t SOUND_PLAY_FLAGS = 0x05;

constexpr const char* INTRO_SOUND = "t3intro.wav";
constexpr const char* TITLE_ANIMATION = "t3title.ani";

}  // namespace

void StartSoundAndIntro(bool skip)
{
    RandomGen random;   // seeded from the clock

    if (skip) {
        if ((gIniSettings.sound & SOUND_PLAY_FLAGS) != 0) {
            std::printf("Initializing Sound Manager (Please be patient :)\n");
            std::fflush(stdout);
        }
        StartupCall::BuildSoundManager();
        return;
    }

    if (!StartupCall::SetGraphicsMode640x480())
        StartupExit({"Tessarn3 requires at least 640x480 resolution to run."});

    const int32_t picture = FIRST_TITLE_PICTURE + random.MPRandom(TITLE_PICTURE_COUNT);
    StartupCall::ShowTitlePicture(picture, 0, 0, TITLE_WAIT_SECONDS, SHOW_FADE_IN | SHOW_FADE_OUT,
                                  StartupCall::BuildSoundManager);

    const bool sampleLoaded = StartupCall::PlayIntroSample(gIniSettings.introDir + INTRO_SOUND);
    StartupCall::PlayTitleAnimation(gIniSettings.introDir + TITLE_ANIMATION, 0, 0, INTRO_WIDTH, INTRO_HEIGHT);
    if (sampleLoaded)
        StartupCall::StopIntroSample();

    if (TheResourceLoader != nullptr)
        TheResourceLoader->PurgeAll();
}
