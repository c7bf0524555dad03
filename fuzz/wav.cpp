// wav.cpp: fuzz target of a .wav sample file (ReadWavFile, the one reader the
// introduction's sound is read with): the RIFF head, every chunk to the end of
// the file, the format and the samples handed over; then the sample the sound
// manager makes of the file (sndlink::PlayWavFile, the file in the
// introduction folder named with the INI file's backslash), over a library
// stand-in that makes real samples in memory and checks what it is asked
// for: a rate the library plays, 8 or 16 bits, no play.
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

// The introduction folder, this process's own; the library stand-in; once.
void SetUpSound()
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
    // A chunk the reader passes over before the samples.
    std::string listed = Written(WavFormat{}, "\x80\x81\x82");
    listed.insert(36, std::string("LIST\x04\0\0\0abcd", 12));
    seeds.Add("other-chunk", listed);
    seeds.Add("highest-rate", Written(WavFormat{1, WAV_LARGEST_RATE, 8}, "\x80\x81"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetUpSound();
    const std::string bytes = fuzz::Bytes(data, size);
    fuzz::Guarded([&] {
        std::istringstream in(bytes, std::ios::binary);
        WavFormat format;
        std::string samples;
        std::string error;
        if (ReadWavFile(in, bytes.size(), format, samples, error)) {
            // What the sound manager relies on when it makes the sample.
            const uint32_t frameBytes = uint32_t{format.channels} * (format.bits / 8u);
            if (frameBytes == 0 || samples.size() % frameBytes != 0 || samples.size() > bytes.size())
                std::abort();
        } else if (error.empty()) {
            std::abort();
        }
        if (fuzz::WriteFile(fuzz::WorkDir() + "/" + FILE_NAME, bytes))
            sndlink::DestroySample(sndlink::PlayWavFile(FILE_NAME));
    });
    return 0;
}
