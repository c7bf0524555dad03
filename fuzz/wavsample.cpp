// wavsample.cpp: fuzz target of the sample the sound manager makes from a
// .wav file (sndlink::PlayWavFile, as the introduction's sound is played):
// the file read from the introduction folder, the library's sample made at
// the file's rate and filled from its bytes. The library is a stand-in that
// makes real samples in memory and checks what it is asked for: a rate the
// library plays, whole frames, bytes written only inside the sample.
#include <allegro.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "bridge/WavFile.h"
#include "bridge/sndlink.h"
#include "fuzz/FuzzTarget.h"
#include "simulation/IniFile.h"
#include "widgets/SoundLibrary.h"

namespace {

class MemorySound : public SoundLibrary {
public:
    int32_t DetectDigitalDriver() override { return 0; }
    int32_t DetectMidiDriver() override { return 0; }
    void ReserveVoices(int32_t, int32_t) override {}
    int32_t InstallSound() override { return -1; }
    SAMPLE* CreateSample(int32_t bits, bool stereo, int32_t frequency, int32_t length) override
    {
        if ((bits != 8 && bits != 16) || frequency < 1 || static_cast<uint32_t>(frequency) > WAV_LARGEST_RATE ||
            length < 0)
            std::abort();
        return create_sample(bits, stereo ? 1 : 0, frequency, length);
    }
    uint8_t* SampleData(SAMPLE* sample) override { return static_cast<uint8_t*>(sample->data); }
    int32_t PlaySample(SAMPLE*, int32_t, int32_t, int32_t, bool) override { std::abort(); }
    void DestroySample(SAMPLE* sample) override { destroy_sample(sample); }
};

constexpr const char* FILE_NAME = "t3intro.wav";

// The introduction folder, this process's own, with the INI file's
// backslash; the library stand-in installed; once.
void SetUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    gIniSettings.introDir = fuzz::WorkDir() + "\\";
    static MemorySound sound;
    SetSoundLibrary(&sound);
}

std::string Written(const WavFormat& format, const std::string& samples)
{
    std::ostringstream out(std::ios::binary);
    WriteWavFile(out, format, samples);
    return out.str();
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    seeds.Add("introduction", fuzz::ReadFile(fuzz::DataDir() + "/INTRO/t3intro.wav"));
    seeds.Add("mono8", Written(WavFormat{}, "\x80\x90\xA0\x90\x80\x70\x60\x70"));
    seeds.Add("stereo16", Written(WavFormat{2, 22050, 16}, std::string("\x00\x80\xFF\x7F\x01\x00\xFF\xFF", 8)));
    seeds.Add("highest-rate", Written(WavFormat{1, WAV_LARGEST_RATE, 8}, "\x80\x81"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetUp();
    if (!fuzz::WriteFile(fuzz::WorkDir() + "/" + FILE_NAME, fuzz::Bytes(data, size)))
        return 0;
    fuzz::Guarded([] {
        SAMPLE* const sample = sndlink::PlayWavFile(FILE_NAME);
        sndlink::DestroySample(sample);
    });
    return 0;
}
