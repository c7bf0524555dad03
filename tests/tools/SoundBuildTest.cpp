// SoundBuildTest.cpp: the sounds the build writes (RESOURCE/SOUND6.RES,
// SOUND7.RES, SOUND8.RES and INTRO/t3intro.wav of the sample data set) read
// back as the program reads them: every sound the bridge plays through the
// sound manager's cache, the introduction through its .wav check and the
// sound library's loader; and the builder's refusals of a bad source.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "bridge/BridgeFills.h"
#include "bridge/WavFile.h"
#include "bridge/sndlink.h"
#include "core/ConfigurationFileIO.h"
#include "core/CoreCalls.h"
#include "core/ResourceLoader.h"
#include "core/SoundPlayer.h"
#include "simulation/IniFile.h"
#include "support/ScriptedSound.h"
#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;

// Checks the sample sounds through the program's own playing code, and the sound builder through
// its exit code, messages and files. The resource test puts its own loader and a scripted sound
// library in place of the global ones, plays each number in PLAYED and compares the sample handed
// over with the raw resource block. The introduction is read twice, by ReadWavFile and by
// PlayWavFile, and the two must agree. The builder tests share a fixture that runs the program in
// a scratch folder; the globals changed along the way are put back by hand.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sound resources the bridge and the windows play.
struct SoundRange {
    // Both ends belong to the range.
    uint32_t first, last;
};
// The upper 16 bits are the file ID and the lower 16 the index in that file, so 0x70000 to 0x7000C
// are the 13 sounds of file 7. Together the ranges hold 4 + 13 + 12 = 29 sounds.
constexpr SoundRange PLAYED[] = {{0x60000, 0x60003}, {0x70000, 0x7000C}, {0x80000, 0x8000B}};

}  // namespace

TEST(SampleSounds, EverySoundPlaysFromItsResource)
{
    TempTree tree;
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + std::string(TESSARN_DATA_DIR) +
                                  "/RESOURCE\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);
    ResourceLoader* const previousLoader = TheResourceLoader;
    // The global points at a local object from here on, so it has to be set back before the test
    // returns.
    TheResourceLoader = &loader;
    // SetMember answers the player that was there before, which is kept to be put back at the end.
    const SoundPlayer previousPlayer = CoreCallsSeam().SetMember(&CoreCalls::playSound, nullptr);
    {
        // The inner block ends the scripted sound's life before the player and the loader are put
        // back.
        ScriptedSound sound;
        sndlink::InstallSoundPlayer();
        sound.Install();
        sndlink::SetSoundFlags(0x04);
        for (const SoundRange& range : PLAYED) {
            for (uint32_t resource = range.first; resource <= range.last; ++resource) {
                SCOPED_TRACE(testing::Message() << std::hex << resource);
                const int32_t number = static_cast<int32_t>(resource);
                const int32_t size = loader.ValidateResource(number);
                ASSERT_GT(size, 0);
                const size_t playsBefore = sound.plays.size();
                ASSERT_TRUE(sndlink::PlaySound(resource));
                // Exactly one new play is needed, since the lines below take the last one recorded
                // to be this resource's.
                ASSERT_EQ(sound.plays.size(), playsBefore + 1);
                const SAMPLE* const sample = sound.plays.back().sample;
                EXPECT_EQ(sample->bits, 8);
                EXPECT_EQ(sample->stereo, 0);
                EXPECT_EQ(sample->freq, 11025);
                // At 8 bits and one channel a sample takes one byte, so the length in samples
                // equals the resource's size in bytes.
                ASSERT_EQ(sample->len, static_cast<unsigned long>(size));
                const char* const block = loader.Get(number);
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(std::memcmp(sample->data, block, static_cast<size_t>(size)), 0);
                // Gives back the block taken by Get above, once the comparison is done with it.
                loader.Free(number);
            }
        }
    }
    CoreCallsSeam().SetMember(&CoreCalls::playSound, previousPlayer);
    TheResourceLoader = previousLoader;
}

TEST(SampleSounds, IntroductionReadsIntoALibrarySample)
{
    // Allegro has to be installed before its samples can be made, but another test in the same run
    // may have done so already. SYSTEM_NONE needs no screen or sound hardware.
    if (system_driver == nullptr)
        install_allegro(SYSTEM_NONE, &errno, std::atexit);
    const fs::path path = fs::path(TESSARN_DATA_DIR) / "INTRO" / "t3intro.wav";
    const std::string bytes = ReadText(path);
    std::ifstream in(path, std::ios::binary);
    WavFormat format;
    std::string samples;
    std::string error;
    ASSERT_TRUE(ReadWavFile(in, bytes.size(), format, samples, error)) << error;
    // One byte a sample again, so this is also the length expected of the library's sample below.
    const auto dataBytes = static_cast<uint32_t>(samples.size());
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.rate, 11025u);
    EXPECT_EQ(format.bits, 8);
    EXPECT_GT(dataBytes, 11025u);   // longer than a second

    const std::string previousIntroDir = gIniSettings.introDir;
    // The folder is written with backslashes, as a setting in the DOS manner would be, so the path
    // has to be turned into the platform's form on the way to the file.
    gIniSettings.introDir = std::string(TESSARN_DATA_DIR) + "\\INTRO\\";
    SAMPLE* const sample = sndlink::PlayWavFile("t3intro.wav");   // not built: read, not played
    // Put back before the first assertion on the sample, so that a failure there cannot leave the
    // changed folder to later tests.
    gIniSettings.introDir = previousIntroDir;
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->bits, 8);
    EXPECT_EQ(sample->stereo, 0);
    EXPECT_EQ(sample->freq, 11025);
    ASSERT_EQ(sample->len, dataBytes);
    // The sound data is the last part of the file, so its first byte lies dataBytes before the
    // end.
    EXPECT_EQ(std::memcmp(sample->data, bytes.data() + bytes.size() - dataBytes, dataBytes), 0);
    sndlink::DestroySample(sample);
}

// The builder run on a source in a scratch folder.
class SoundBuild : public testing::Test {
protected:
    // Answers the builder's exit code, or -1 when the command did not end normally. What it wrote
    // to standard error is left in errors, replacing the text of the run before.
    int Build(const std::string& source)
    {
        tree.File("tones.txt", source);
        const std::string command = "'" + std::string(TESSARN_SOUNDBUILD) + "' '" + tree.root + "/tones.txt' '" +
                                    tree.root + "/RES' '" + tree.root + "/INTRO' 2> '" + tree.root + "/stderr.txt'";
        const int status = std::system(command.c_str());
        errors = ReadText(fs::path(tree.root) / "stderr.txt");
        // On POSIX systems std::system answers a wait status, not the exit code itself, so the
        // code has to be taken out with these macros.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempTree tree;
    std::string errors;
};

TEST_F(SoundBuild, WritesOneFilePerFileIDAndEachWav)
{
    // The numbers may be hexadecimal or decimal: 327680 is 0x50000. They need not come in order
    // either, as index 1 is given before index 0 here.
    ASSERT_EQ(Build("# remark\n0x50001 30 440 # a remark\n\n327680 10 880 440\nA.WAV 10 300\n"), 0) << errors;
    EXPECT_TRUE(fs::exists(fs::path(tree.root) / "INTRO" / "A.WAV"));
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "/RES\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);
    EXPECT_EQ(loader.ValidateResource(0x50000), 220);   // two notes of 10 ms at 11025 Hz
    // 30 ms at 11025 Hz are 330.75 samples, cut to 330. Likewise each 10 ms note above is 110.25,
    // cut to 110, and the two make 220.
    EXPECT_EQ(loader.ValidateResource(0x50001), 330);
}

TEST_F(SoundBuild, RefusesABadSource)
{
    struct Row {
        const char* source;
        const char* refusal;
    };
    // Repeats are found by value, not by spelling: 16 and 0x10 clash, and the message quotes the
    // second spelling. 0x100000000 is one past the largest 32-bit number.
    const Row rows[] = {
        {"", "no sounds"},
        {"0x60000 100 440\n0x60000 100 330\n", "line 2: \"0x60000\" is given twice"},
        {"16 100 440\n0x10 100 440\n", "line 2: \"0x10\" is given twice"},
        {"0x60000 5 440\n", "line 1: a note length of 10 to 5000 ms is needed"},
        {"0x60000 100\n", "line 1: no notes"},
        {"0x60000 100 6000\n", "line 1: \"6000\" is no frequency of 20 to 5000 Hz"},
        {"0x60000 100 -440\n", "line 1: \"-440\" is no frequency of 20 to 5000 Hz"},
        {"tone 100 440\n", "line 1: \"tone\" is neither a resource number nor a .wav name"},
        {"0x100000000 100 440\n", "line 1: \"0x100000000\" is neither a resource number nor a .wav name"},
        {"../a.wav 100 440\n", "line 1: the .wav name \"../a.wav\" holds a folder"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.source);
        EXPECT_EQ(Build(r.source), 1);
        EXPECT_EQ(errors, "soundbuild: " + tree.root + "/tones.txt: " + r.refusal + "\n");
        // Nothing is written until the whole source has been accepted: in the rows with a repeat
        // the first line is good, and still no folder appears.
        EXPECT_FALSE(fs::exists(fs::path(tree.root) / "RES"));
    }
}
