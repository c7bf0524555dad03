// sndlinkTest.cpp: the sound manager through a scripted sound library: the
// voice ladder and its messages, the flag word, the plays each flag gates,
// the sample cache over a resource file, silence until a build succeeds, the
// introduction's .wav file, the freeing at shutdown; and one build over the
// real library.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/BridgeFills.h"
#include "bridge/WavFile.h"
#include "bridge/sndlink.h"
#include "core/ConfigurationFileIO.h"
#include "core/CoreCalls.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/SoundPlayer.h"
#include "simulation/IniFile.h"
#include "support/ExitCapture.h"
#include "support/ScriptedSound.h"
#include "support/TempTree.h"

namespace {

constexpr uint32_t TONE = 0x70002;      // a block of TONE_BYTES
constexpr uint32_t CLICK = 0x70003;     // a second block
constexpr uint32_t EMPTY = 0x70001;     // an index of the file without bytes
constexpr uint32_t NO_FILE = 0x90000;   // a file ID no file has
constexpr uint32_t BEYOND = 0x70009;    // an index beyond the table of file 7
const std::string TONE_BYTES = std::string("\x80\xC0\xFF\x01\x40\x80", 6);

// A resource file of sounds (file 7) in a scratch folder, served by the
// program's resource loader as TheResourceLoader.
class SoundWorld : public testing::Test {
protected:
    SoundWorld()
    {
        ResourceWriter writer(7);
        writer.AddBlock(0, "x");
        writer.AddBlock(2, TONE_BYTES);
        writer.AddBlock(3, "abc");
        tree.Folder("RES");
        EXPECT_TRUE(writer.WriteFile(tree.root + "/RES/SOUND7.RES"));
        tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "/RES\n");
        ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
        loader = std::make_unique<ResourceLoader>(ini);
        previousLoader = TheResourceLoader;
        TheResourceLoader = loader.get();
        previousPlayer = CoreCallsSeam().SetMember(&CoreCalls::playSound, nullptr);
        sndlink::InstallSoundPlayer();
        previousIntroDir = gIniSettings.introDir;
    }
    ~SoundWorld() override
    {
        gIniSettings.introDir = previousIntroDir;
        CoreCallsSeam().SetMember(&CoreCalls::playSound, previousPlayer);
        TheResourceLoader = previousLoader;
    }

    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
    ScriptedSound sound;

private:
    ResourceLoader* previousLoader = nullptr;
    SoundPlayer previousPlayer = nullptr;
    std::string previousIntroDir;
};

std::string Captured(int32_t& result)
{
    testing::internal::CaptureStdout();
    result = sndlink::build_sound_manager();
    return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST_F(SoundWorld, VoiceLadderHalvesUntilInstalledOrNone)
{
    struct Row {
        int32_t detected, refusals;
        std::vector<int32_t> reserved;
        int32_t result;
        uint8_t flagsAfter;   // flags 0x05 before
    };
    const Row rows[] = {
        {40, INT_MAX, {16, 8, 4, 2, 1}, 0, 0},   // capped at 16 first
        {16, 0, {16}, 1, 0x05},
        {16, 2, {16, 8, 4}, 1, 0x05},
        {12, 3, {12, 6, 3, 1}, 1, 0x05},
        {3, INT_MAX, {3, 1}, 0, 0},
        {1, INT_MAX, {1}, 0, 0},
        {0, INT_MAX, {0}, 0, 0},                 // no driver: one try with no voices
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.detected << " voices, " << r.refusals << " refusals");
        sndlink::ShutdownSoundManager();
        sound.voices = r.detected;
        sound.refusals = r.refusals;
        sound.reserved.clear();
        sound.midiDetections = 0;
        sndlink::SetSoundFlags(0x05);
        int32_t result = -1;
        Captured(result);
        EXPECT_EQ(result, r.result);
        EXPECT_EQ(sound.reserved, r.reserved);
        EXPECT_EQ(sound.midiDetections, 1);
        EXPECT_EQ(sndlink::TestSoundFlags(0xFF), r.flagsAfter);
    }
}

// The refusals go unsaid and one line says what they came to. Every refusal
// used to be written, with each smaller try: eleven lines from 16 voices.
TEST_F(SoundWorld, OneLineSaysThatNoVoiceCouldBeHad)
{
    sound.voices = 16;
    sndlink::SetSoundFlags(0x05);
    int32_t result = -1;
    EXPECT_EQ(Captured(result), "   Could not allocate any digital sound channels.  Running without sound\n");
    EXPECT_EQ(result, 0);

    sndlink::ShutdownSoundManager();
    sndlink::SetSoundFlags(0x05);
    sound.refusals = 1;
    EXPECT_EQ(Captured(result), "");
    EXPECT_EQ(result, 1);

    // Installed already: nothing more is asked of the library.
    sound.reserved.clear();
    EXPECT_EQ(Captured(result), "");
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(sound.reserved.empty());
}

// With sound off (neither play flag) no device is looked for or opened and
// nothing is said; a build once a flag is set installs it. The device used to
// be opened whatever the flags.
TEST_F(SoundWorld, SoundOffOpensNoDevice)
{
    for (const uint8_t flags : {0x00, 0x02}) {
        SCOPED_TRACE(static_cast<int>(flags));
        sndlink::SetSoundFlags(flags);
        sound.refusals = 0;
        int32_t result = -1;
        EXPECT_EQ(Captured(result), "");
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(sound.reserved.empty());
        EXPECT_EQ(sound.midiDetections, 0);
        EXPECT_EQ(sndlink::TestSoundFlags(0xFF), flags);
    }
    sndlink::SetSoundFlags(sndlink::FLAG_MESSAGE_SOUNDS);
    int32_t result = -1;
    Captured(result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(sound.reserved, std::vector<int32_t>{16});
}

TEST_F(SoundWorld, FlagWordKeepsWhatItIsGiven)
{
    sndlink::SetSoundFlags(0xFF);
    EXPECT_EQ(sndlink::TestSoundFlags(0xFF), 0xFF);
    // The options dialog: clears 0x07, sets its two boxes' bits, reads them.
    sndlink::ClearSoundFlags(0x07);
    EXPECT_EQ(sndlink::TestSoundFlags(0xFF), 0xF8);
    sndlink::SetSoundFlagBits(0x04);
    EXPECT_EQ(sndlink::TestSoundFlags(0x04), 0x04);
    EXPECT_EQ(sndlink::TestSoundFlags(0x01), 0x00);
    sndlink::SetSoundFlagBits(0x01);
    EXPECT_EQ(sndlink::TestSoundFlags(0x05), 0x05);
    sndlink::SetSoundFlags(0x02);
    EXPECT_EQ(sndlink::TestSoundFlags(0xFF), 0x02);
    sndlink::Nop();
    EXPECT_EQ(sndlink::TestSoundFlags(0xFF), 0x02);
}

TEST_F(SoundWorld, EachFlagGatesItsOwnPlays)
{
    struct Row {
        uint8_t flags;
        bool game, message;
    };
    const Row rows[] = {
        {0x04, true, false},
        {0x01, false, true},
        {0x05, true, true},
        {0x02, false, false},
        {0x00, false, false},
    };
    sound.Install();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "flags " << int{r.flags});
        sndlink::SetSoundFlags(r.flags);
        EXPECT_EQ(sndlink::PlaySound(TONE), r.game);
        EXPECT_EQ(sndlink::PlayMessageSound(CLICK), r.message);
    }
}

TEST_F(SoundWorld, FlagsZeroLoadNothing)
{
    sound.Install();
    sndlink::SetSoundFlags(0);
    EXPECT_FALSE(sndlink::PlaySound(TONE));
    EXPECT_FALSE(sndlink::PlayMessageSound(TONE));
    EXPECT_EQ(sound.created, 0);
    EXPECT_TRUE(sound.plays.empty());
    // Nothing was taken from the loader: a Free now has no use to release.
    testing::internal::CaptureStdout();
    loader->Free(static_cast<int32_t>(TONE));
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
}

TEST_F(SoundWorld, TwoPlaysLoadOnce)
{
    sound.Install();
    sndlink::SetSoundFlags(0x05);
    EXPECT_TRUE(sndlink::PlaySound(TONE));
    EXPECT_TRUE(sndlink::PlayMessageSound(TONE));
    EXPECT_EQ(sound.created, 1);
    ASSERT_EQ(sound.plays.size(), 2u);
    EXPECT_EQ(sound.plays[0].sample, sound.plays[1].sample);

    const SAMPLE* const sample = sound.plays[0].sample;
    EXPECT_EQ(sample->bits, 8);
    EXPECT_EQ(sample->stereo, 0);
    EXPECT_EQ(sample->freq, 11025);
    ASSERT_EQ(sample->len, TONE_BYTES.size());
    EXPECT_EQ(std::memcmp(sample->data, TONE_BYTES.data(), TONE_BYTES.size()), 0);
    for (const ScriptedSound::Play& play : sound.plays) {
        EXPECT_EQ(play.volume, 255);
        EXPECT_EQ(play.pan, 127);
        EXPECT_EQ(play.frequency, 1000);
        EXPECT_FALSE(play.loop);
    }
    // The block went back to the loader: no use is left to release.
    testing::internal::CaptureStdout();
    loader->Free(static_cast<int32_t>(TONE));
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
}

TEST_F(SoundWorld, MissingResourceIsFalseEachTime)
{
    sound.Install();
    sndlink::SetSoundFlags(0x05);
    // A number beyond its file's table (a cue sound the data set lacks) is
    // as missing as the others: silence, and the program goes on.
    ExitCapture exits;
    for (const uint32_t resource : {EMPTY, NO_FILE, BEYOND}) {
        SCOPED_TRACE(testing::Message() << std::hex << resource);
        testing::internal::CaptureStdout();
        EXPECT_EQ(exits.Run([&] {
            EXPECT_FALSE(sndlink::PlaySound(resource));
            EXPECT_FALSE(sndlink::PlaySound(resource));
            EXPECT_FALSE(sndlink::PlayMessageSound(resource));
        }), -1);
        EXPECT_EQ(testing::internal::GetCapturedStdout().find("Invalid Resource"), std::string::npos);
    }
    EXPECT_EQ(sound.created, 0);
    EXPECT_TRUE(sound.plays.empty());

    // Without a resource loader nothing can be had either.
    TheResourceLoader = nullptr;
    EXPECT_FALSE(sndlink::PlaySound(TONE));
    EXPECT_EQ(sound.created, 0);
    // Once it is back the same number plays: the failure was not kept.
    TheResourceLoader = loader.get();
    EXPECT_TRUE(sndlink::PlaySound(TONE));
}

TEST_F(SoundWorld, SampleThatCannotBeMadeIsFalseAndTriedAgain)
{
    sound.Install();
    sndlink::SetSoundFlags(0x05);
    sound.createFails = true;
    EXPECT_FALSE(sndlink::PlaySound(TONE));
    EXPECT_FALSE(sndlink::PlayMessageSound(TONE));
    EXPECT_EQ(sound.created, 2);   // asked again on the second request
    EXPECT_TRUE(sound.plays.empty());
    // The block went back to the loader each time: no use is left to release.
    testing::internal::CaptureStdout();
    loader->Free(static_cast<int32_t>(TONE));
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");

    sound.createFails = false;
    EXPECT_TRUE(sndlink::PlaySound(TONE));
    EXPECT_EQ(sound.created, 3);
    ASSERT_EQ(sound.plays.size(), 1u);
    EXPECT_EQ(std::memcmp(sound.plays[0].sample->data, TONE_BYTES.data(), TONE_BYTES.size()), 0);
}

TEST_F(SoundWorld, SilentUntilABuildSucceeds)
{
    // Never built (a run without a screen): silent whatever the flags.
    sndlink::SetSoundFlags(0x05);
    EXPECT_FALSE(sndlink::PlaySound(TONE));
    EXPECT_FALSE(sndlink::PlayMessageSound(TONE));

    // A failed build: silent, with the flags as it left them and set again.
    int32_t result = -1;
    Captured(result);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(sndlink::PlaySound(TONE));
    sndlink::SetSoundFlags(0x05);
    EXPECT_FALSE(sndlink::PlaySound(TONE));
    EXPECT_FALSE(sndlink::PlayMessageSound(TONE));
    EXPECT_EQ(sound.created, 0);
    EXPECT_TRUE(sound.plays.empty());

    // A later build that succeeds lets the flags speak.
    sound.refusals = 0;
    Captured(result);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(sndlink::PlaySound(TONE));
}

TEST_F(SoundWorld, OneRoadForEveryLayer)
{
    sound.Install();
    sndlink::SetSoundFlags(0x04);
    EXPECT_TRUE(sndlink::PlaySound(TONE));
    CoreCallsSeam().SetMember(&CoreCalls::playSound, nullptr);
    EXPECT_FALSE(sndlink::PlaySound(TONE));
    EXPECT_EQ(sound.plays.size(), 1u);
}

TEST_F(SoundWorld, ShutdownFreesEveryCachedSample)
{
    sound.Install();
    sndlink::SetSoundFlags(0x04);
    EXPECT_TRUE(sndlink::PlaySound(TONE));
    EXPECT_TRUE(sndlink::PlaySound(CLICK));
    EXPECT_FALSE(sndlink::PlaySound(EMPTY));
    sndlink::ShutdownSoundManager();
    EXPECT_EQ(sound.destroyed, 2);
    EXPECT_FALSE(sndlink::PlaySound(TONE));   // silent until built again
    sndlink::ShutdownSoundManager();
    EXPECT_EQ(sound.destroyed, 2);
}

TEST_F(SoundWorld, WavFileComesFromTheIntroductionFolder)
{
    std::ostringstream bytes;
    ASSERT_TRUE(WriteWavFile(bytes, WavFormat{}, "abcd"));
    tree.File("Intro/t3intro.wav", bytes.str());
    gIniSettings.introDir = tree.root + "\\INTRO\\";   // joined as it stands, case found on disk

    // Not built: read for its caller, not played.
    SAMPLE* sample = sndlink::PlayWavFile("T3INTRO.WAV");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sound.created, 1);
    EXPECT_EQ(std::string(static_cast<const char*>(sample->data), sample->len), "abcd");
    EXPECT_TRUE(sound.plays.empty());
    sndlink::DestroySample(sample);
    EXPECT_EQ(sound.destroyed, 1);

    sound.Install();
    sndlink::SetSoundFlags(0);   // the flags do not gate the introduction
    sample = sndlink::PlayWavFile("t3intro.wav");
    ASSERT_EQ(sound.plays.size(), 1u);
    EXPECT_EQ(sound.plays[0].sample, sample);
    EXPECT_EQ(sound.plays[0].volume, 255);
    EXPECT_EQ(sound.plays[0].pan, 128);
    EXPECT_EQ(sound.plays[0].frequency, 1000);
    EXPECT_FALSE(sound.plays[0].loop);
    sndlink::DestroySample(sample);
    sndlink::DestroySample(nullptr);
    EXPECT_EQ(sound.destroyed, 2);

    // No sample to be had: null, nothing played, the cause said.
    sound.createFails = true;
    testing::internal::CaptureStdout();
    EXPECT_EQ(sndlink::PlayWavFile("t3intro.wav"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "sndlink::PlayWavFile: " + tree.root +
                                                          "\\INTRO\\t3intro.wav: no memory for its 4 bytes of samples\n");
    EXPECT_EQ(sound.plays.size(), 1u);
    EXPECT_EQ(sndlink::PlayWavFile(nullptr), nullptr);
}

// The sample is made from the file's format, 16-bit samples turned from the
// file's signed little-endian form into the library's unsigned one.
TEST_F(SoundWorld, WavSampleHoldsTheFilesFormatAndSamples)
{
    std::ostringstream bytes;
    ASSERT_TRUE(WriteWavFile(bytes, WavFormat{2, 22050, 16}, std::string("\x00\x80\xFF\x7F\x01\x00\xFF\xFF", 8)));
    tree.File("stereo.wav", bytes.str());
    gIniSettings.introDir = tree.root + "/";
    SAMPLE* const sample = sndlink::PlayWavFile("stereo.wav");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->bits, 16);
    EXPECT_EQ(sample->stereo, 1);
    EXPECT_EQ(sample->freq, 22050);
    ASSERT_EQ(sample->len, 2u);   // frames
    const auto* values = static_cast<const uint16_t*>(sample->data);
    const std::vector<uint16_t> expected = {0x0000, 0xFFFF, 0x8001, 0x7FFF};   // -32768, 32767, 1, -1
    EXPECT_EQ(std::vector<uint16_t>(values, values + 4), expected);
    sndlink::DestroySample(sample);
}

TEST_F(SoundWorld, MissingOrDamagedWavFileMakesNoSample)
{
    sound.Install();
    gIniSettings.introDir = tree.root + "/";
    testing::internal::CaptureStdout();
    EXPECT_EQ(sndlink::PlayWavFile("absent.wav"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    std::ostringstream bytes;
    ASSERT_TRUE(WriteWavFile(bytes, WavFormat{}, std::string(100, '\x80')));
    tree.File("cut.wav", bytes.str().substr(0, 60));
    tree.File("twice.wav", bytes.str() + bytes.str().substr(36));   // a second data chunk
    tree.File("tag.wav", bytes.str() + "data");                     // a data tag with no length
    struct Row {
        const char* name;
        const char* cause;
    };
    const Row rows[] = {
        {"cut.wav", "chunk \"data\" of 100 bytes runs past the end of the file"},
        {"twice.wav", "a second data chunk at byte 144"},
        {"tag.wav", "the 4 bytes at byte 144 are no whole chunk head"},
        {"folder.wav", "not a RIFF WAVE file"},
    };
    tree.Folder("folder.wav");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testing::internal::CaptureStdout();
        EXPECT_EQ(sndlink::PlayWavFile(r.name), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "sndlink::PlayWavFile: " + tree.root + "/" + r.name + ": " + r.cause + "\n");
    }
    EXPECT_EQ(sound.created, 0);
    EXPECT_TRUE(sound.plays.empty());
}

// The real library on a machine without a sound device (any build machine):
// the ladder ends silent, with flags 0, and the program goes on. Where a
// device answers, sound is installed and the flags are kept.
TEST(SoundManagerOverTheLibrary, BuildEndsSilentWithoutADevice)
{
    if (system_driver == nullptr)
        install_allegro(SYSTEM_NONE, &errno, std::atexit);
    SoundLibrary* const previous = SetSoundLibrary(nullptr);
    sndlink::SetSoundFlags(0x05);
    testing::internal::CaptureStdout();
    const int32_t result = sndlink::build_sound_manager();
    const std::string output = testing::internal::GetCapturedStdout();
    if (result == 0) {
        EXPECT_EQ(sndlink::TestSoundFlags(0xFF), 0);
        EXPECT_NE(output.find("Could not allocate any digital sound channels.  Running without sound\n"),
                  std::string::npos)
            << output;
    } else {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(sndlink::TestSoundFlags(0xFF), 0x05);
        remove_sound();
    }
    sndlink::ShutdownSoundManager();
    sndlink::SetSoundFlags(0);
    SetSoundLibrary(previous);
}
