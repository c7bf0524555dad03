// SoundLibrary.cpp: Allegro's sound calls behind SoundLibrary, and the
// installed library.
#include "widgets/SoundLibrary.h"

#include <allegro.h>

namespace {

// Detection and installation reach the system driver's driver list, which
// exists only once Allegro has started: without it they answer as a machine
// without sound does.
constexpr const char* NO_SYSTEM_TEXT = "the sound system cannot start before the program's library";

class AllegroSound : public SoundLibrary {
public:
    int32_t DetectDigitalDriver() override
    {
        return system_driver != nullptr ? detect_digi_driver(DIGI_AUTODETECT) : 0;
    }
    int32_t DetectMidiDriver() override
    {
        return system_driver != nullptr ? detect_midi_driver(MIDI_AUTODETECT) : 0;
    }
    void ReserveVoices(int32_t digitalVoices, int32_t midiVoices) override
    {
        reserve_voices(digitalVoices, midiVoices);
    }
    int32_t InstallSound() override
    {
        noSystem_ = system_driver == nullptr;
        if (noSystem_)
            return -1;
        return install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
    }
    const char* ErrorText() override { return noSystem_ ? NO_SYSTEM_TEXT : allegro_error; }
    SAMPLE* CreateSample(int32_t bits, bool stereo, int32_t frequency, int32_t length) override
    {
        return create_sample(bits, stereo ? 1 : 0, frequency, length);
    }
    uint8_t* SampleData(SAMPLE* sample) override { return static_cast<uint8_t*>(sample->data); }
    int32_t PlaySample(SAMPLE* sample, int32_t volume, int32_t pan, int32_t frequency, bool loop) override
    {
        return play_sample(sample, volume, pan, frequency, loop ? 1 : 0);
    }
    SAMPLE* LoadSample(const std::string& nativePath) override { return load_sample(nativePath.c_str()); }
    void DestroySample(SAMPLE* sample) override
    {
        if (sample != nullptr)
            destroy_sample(sample);
    }

private:
    bool noSystem_ = false;
};

SoundLibrary*& SoundLibraryInstalled()
{
    static SoundLibrary* installed = nullptr;
    return installed;
}

}  // namespace

SoundLibrary* SetSoundLibrary(SoundLibrary* library)
{
    SoundLibrary* const previous = SoundLibraryInstalled();
    SoundLibraryInstalled() = library;
    return previous;
}

SoundLibrary& GetSoundLibrary()
{
    static AllegroSound allegro;
    SoundLibrary* const installed = SoundLibraryInstalled();
    return installed != nullptr ? *installed : allegro;
}
