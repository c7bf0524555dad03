// sndlink.cpp: sound installation, the flag word, the sample cache and the
// plays of the sound manager.
#include "bridge/sndlink.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "bridge/WavFile.h"
#include "core/ResourceLoader.h"
#include "platform/Path.h"
#include "simulation/IniFile.h"
#include "widgets/SoundLibrary.h"

namespace sndlink_file {

constexpr int32_t MOST_VOICES = 16;
constexpr int32_t NO_MIDI_VOICES = 0;

// Game sounds: raw 8-bit mono data at 11025 Hz.
constexpr int32_t SAMPLE_BITS = 8;
constexpr int32_t SAMPLE_RATE = 11025;   // Hz

constexpr int32_t FULL_VOLUME = 255;
constexpr int32_t GAME_SOUND_PAN = 127;
constexpr int32_t INTRO_PAN = 128;
constexpr int32_t NORMAL_PITCH = 1000;   // 1/1000 of the recorded frequency

struct SoundManager {
    uint32_t flags = 0;       // only the low 8 bits are ever set
    bool installed = false;   // a build answered 1
    // Resource number -> sample; null after a failed load, tried again on
    // the next request.
    std::map<uint32_t, SAMPLE*> samples;
};

SoundManager gManager;

void PrintLine(const char* text, const char* more = "")
{
    std::printf("%s%s\n", text, more);
    std::fflush(stdout);
}

// The sample of the resource block, or null when there is no resource loader,
// no block, or no sample could be made; the block is handed back. The
// presence test comes first: a number beyond its file's table (a cue whose
// sound the data set lacks) is no block, where getting it would end the
// program.
SAMPLE* MakeSample(SoundLibrary& library, uint32_t resource)
{
    if (TheResourceLoader == nullptr)
        return nullptr;
    const int32_t number = static_cast<int32_t>(resource);
    const int32_t size = TheResourceLoader->BlockSize(number);
    if (size <= 0)
        return nullptr;
    const char* const block = TheResourceLoader->Get(number);
    if (block == nullptr)
        return nullptr;
    SAMPLE* sample = library.CreateSample(SAMPLE_BITS, false, SAMPLE_RATE, size);
    if (sample != nullptr)
        std::memcpy(library.SampleData(sample), block, static_cast<size_t>(size));
    TheResourceLoader->Free(number);
    return sample;
}

// Plays the resource's sample once when the flag bit is on and sound is
// installed; true when it was played.
bool PlayWhenFlagged(uint32_t resource, uint8_t flag)
{
    if ((gManager.flags & flag) == 0 || !gManager.installed)
        return false;
    SoundLibrary& library = GetSoundLibrary();
    SAMPLE*& sample = gManager.samples.try_emplace(resource, nullptr).first->second;
    if (sample == nullptr)
        sample = MakeSample(library, resource);
    if (sample == nullptr)
        return false;
    library.PlaySample(sample, FULL_VOLUME, GAME_SOUND_PAN, NORMAL_PITCH, false);
    return true;
}

// The sample of the .wav file at the Linux path, made from what ReadWavFile
// reads: null without a word when the file does not open, null with the path
// and the cause on standard output when it is damaged or no sample can be
// made. The library's 16-bit samples are unsigned in the machine's order,
// where the file's are signed little-endian.
SAMPLE* ReadWavSample(SoundLibrary& library, const std::string& nativePath, const std::string& path)
{
    std::ifstream in(nativePath, std::ios::binary | std::ios::ate);
    if (!in.is_open())
        return nullptr;
    const std::streamoff size = in.tellg();
    in.seekg(0);
    WavFormat format;
    std::string samples;
    std::string error;
    SAMPLE* sample = nullptr;
    if (size < 0 || !in) {
        error = "cannot be read";
    } else if (ReadWavFile(in, static_cast<uint64_t>(size), format, samples, error)) {
        const uint32_t frameBytes = uint32_t{format.channels} * (format.bits / 8u);
        const auto frames = static_cast<int32_t>(samples.size() / frameBytes);
        sample = library.CreateSample(format.bits, format.channels == 2, static_cast<int32_t>(format.rate), frames);
        if (sample == nullptr)
            error = "no memory for its " + std::to_string(samples.size()) + " bytes of samples";
    }
    if (sample == nullptr) {
        std::printf("sndlink::PlayWavFile: %s: %s\n", path.c_str(), error.c_str());
        std::fflush(stdout);
        return nullptr;
    }
    uint8_t* const data = library.SampleData(sample);
    if (format.bits == 8) {
        std::memcpy(data, samples.data(), samples.size());
    } else {
        for (size_t at = 0; at + 1 < samples.size(); at += 2) {
            const auto value = static_cast<uint16_t>((static_cast<uint8_t>(samples[at]) |
                                                      static_cast<uint8_t>(samples[at + 1]) << 8) ^ 0x8000);
            std::memcpy(data + at, &value, 2);
        }
    }
    return sample;
}

}  // namespace sndlink_file

bool sndlink::PlayGameSound(uint32_t resource)
{
    return sndlink_file::PlayWhenFlagged(resource, sndlink::FLAG_GAME_SOUNDS);
}

int32_t sndlink::build_sound_manager()
{
    if (sndlink_file::gManager.installed)
        return 1;
    // Sound off: no device is opened, and nothing is said.
    if ((sndlink_file::gManager.flags & (FLAG_MESSAGE_SOUNDS | FLAG_GAME_SOUNDS)) == 0)
        return 0;

    SoundLibrary& library = GetSoundLibrary();
    int32_t voices = library.DetectDigitalDriver();
    library.DetectMidiDriver();
    if (voices > sndlink_file::MOST_VOICES)
        voices = sndlink_file::MOST_VOICES;

    library.ReserveVoices(voices, sndlink_file::NO_MIDI_VOICES);
    bool installed = library.InstallSound() >= 0;
    // Each refusal tries again with half the voices; the refusals themselves
    // go unsaid, as on a machine without a sound device every one of them
    // comes, and one line says what they come to.
    while (!installed && voices / 2 != 0) {
        voices /= 2;
        library.ReserveVoices(voices, sndlink_file::NO_MIDI_VOICES);
        installed = library.InstallSound() >= 0;
    }
    if (installed) {
        sndlink_file::gManager.installed = true;
        return 1;
    }
    sndlink_file::PrintLine("   Could not allocate any digital sound channels.  Running without sound");
    SetSoundFlags(0);
    return 0;
}

bool sndlink::PlayMessageSound(uint32_t resource)
{
    return sndlink_file::PlayWhenFlagged(resource, FLAG_MESSAGE_SOUNDS);
}

SAMPLE* sndlink::PlayWavFile(const char* fileName)
{
    if (fileName == nullptr)
        return nullptr;
    SoundLibrary& library = GetSoundLibrary();
    const std::string path = gIniSettings.introDir + fileName;
    SAMPLE* const sample = sndlink_file::ReadWavSample(library, platform::NativePath(path), path);
    if (sample != nullptr && sndlink_file::gManager.installed)
        library.PlaySample(sample, sndlink_file::FULL_VOLUME, sndlink_file::INTRO_PAN, sndlink_file::NORMAL_PITCH, false);
    return sample;
}

void sndlink::DestroySample(SAMPLE* sample)
{
    if (sample != nullptr)
        GetSoundLibrary().DestroySample(sample);
}

void sndlink::SetSoundFlags(uint8_t value)
{
    sndlink_file::gManager.flags = value;
}

void sndlink::SetSoundFlagBits(uint8_t bits)
{
    sndlink_file::gManager.flags = (sndlink_file::gManager.flags | bits) & 0xFF;
}

void sndlink::ClearSoundFlags(uint8_t bits)
{
    sndlink_file::gManager.flags = sndlink_file::gManager.flags & static_cast<uint32_t>(~bits) & 0xFF;
}

uint8_t sndlink::TestSoundFlags(uint8_t bits)
{
    return static_cast<uint8_t>(sndlink_file::gManager.flags & bits);
}

void sndlink::Nop()
{
}

void sndlink::ShutdownSoundManager()
{
    SoundLibrary& library = GetSoundLibrary();
    for (auto& [resource, sample] : sndlink_file::gManager.samples) {
        if (sample != nullptr)
            library.DestroySample(sample);
    }
    sndlink_file::gManager.samples.clear();
    sndlink_file::gManager.installed = false;
}
