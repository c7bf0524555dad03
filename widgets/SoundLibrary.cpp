// SoundLibrary.cpp: Allegro's sound calls behind SoundLibrary, ALSA kept
// quiet while they look for a device, and the installed library.
#include "widgets/SoundLibrary.h"

#include <allegro.h>
#include <dlfcn.h>

namespace {

// ALSA's error printer, as its setter takes it.
using AlsaErrorPrinter = void (*)(const char* file, int line, const char* function, int error, const char* format,
                                  ...);
using AlsaSetErrorPrinter = int (*)(AlsaErrorPrinter printer);

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...)
{
}

// While it lives, ALSA (when Allegro's sound drivers have loaded it) prints
// nothing: looking for a sound device on a machine without one, its
// configuration reader writes some forty lines to standard error, and the
// sound manager says in one line what the search came to. ALSA's own
// printer comes back when it goes.
class QuietAlsa {
public:
    QuietAlsa()
    {
        library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
        if (library_ == nullptr)
            return;
        setPrinter_ = reinterpret_cast<AlsaSetErrorPrinter>(dlsym(library_, "snd_lib_error_set_handler"));
        if (setPrinter_ != nullptr)
            setPrinter_(&IgnoreAlsaError);
    }
    ~QuietAlsa()
    {
        if (setPrinter_ != nullptr)
            setPrinter_(nullptr);   // ALSA's default printer
        if (library_ != nullptr)
            dlclose(library_);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* library_ = nullptr;
    AlsaSetErrorPrinter setPrinter_ = nullptr;
};

// Detection and installation reach the system driver's driver list, which
// exists only once Allegro has started: without it they answer as a machine
// without sound does.
class AllegroSound : public SoundLibrary {
public:
    int32_t DetectDigitalDriver() override
    {
        const QuietAlsa quiet;
        return system_driver != nullptr ? detect_digi_driver(DIGI_AUTODETECT) : 0;
    }
    int32_t DetectMidiDriver() override
    {
        const QuietAlsa quiet;
        return system_driver != nullptr ? detect_midi_driver(MIDI_AUTODETECT) : 0;
    }
    void ReserveVoices(int32_t digitalVoices, int32_t midiVoices) override
    {
        reserve_voices(digitalVoices, midiVoices);
    }
    int32_t InstallSound() override
    {
        if (system_driver == nullptr)
            return -1;
        const QuietAlsa quiet;
        return install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
    }
    SAMPLE* CreateSample(int32_t bits, bool stereo, int32_t frequency, int32_t length) override
    {
        return create_sample(bits, stereo ? 1 : 0, frequency, length);
    }
    uint8_t* SampleData(SAMPLE* sample) override { return static_cast<uint8_t*>(sample->data); }
    int32_t PlaySample(SAMPLE* sample, int32_t volume, int32_t pan, int32_t frequency, bool loop) override
    {
        return play_sample(sample, volume, pan, frequency, loop ? 1 : 0);
    }
    void DestroySample(SAMPLE* sample) override
    {
        if (sample != nullptr)
            destroy_sample(sample);
    }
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
