// wav.cpp: fuzz target of a .wav sample file (ReadWavFile, the one reader the
// introduction's sound is read with): the RIFF head, every chunk to the end of
// the file, the format and the samples handed over.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "bridge/WavFile.h"
#include "fuzz/FuzzTarget.h"

namespace {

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
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
    });
    return 0;
}
