// SoundLibrary.h: the sound library's calls (driver detection, installation,
// samples and their playing) behind one interface, so that a test can script
// them; the real calls are Allegro's, with the system's audio layer (ALSA)
// kept from printing to standard error while they look for a device. What is
// played, and when, lives in the sound manager (bridge/sndlink.h).
#pragma once

#include <cstdint>

struct SAMPLE;   // the sound library's sample

class SoundLibrary {
public:
    virtual ~SoundLibrary() = default;
    // The number of voices the autodetected digital driver offers; 0 when no
    // driver is found.
    virtual int32_t DetectDigitalDriver() = 0;
    // Autodetects the MIDI driver; the answer is the driver's voice count.
    virtual int32_t DetectMidiDriver() = 0;
    // Sets the voices the next installation asks for.
    virtual void ReserveVoices(int32_t digitalVoices, int32_t midiVoices) = 0;
    // Installs sound with the autodetected digital driver and no MIDI driver;
    // 0 or more on success (also when sound is installed already), negative
    // when refused.
    virtual int32_t InstallSound() = 0;
    // A new sample of length samples (8 or 16 bits, mono or stereo, frequency
    // in Hz) whose data SampleData reaches; null when it cannot be made.
    virtual SAMPLE* CreateSample(int32_t bits, bool stereo, int32_t frequency, int32_t length) = 0;
    // The bytes of a sample.
    virtual uint8_t* SampleData(SAMPLE* sample) = 0;
    // Plays a sample at volume 0-255, pan 0-255 (128 centre) and frequency
    // in 1/1000 of its own (1000: as recorded); the voice number, negative
    // when no voice could be had.
    virtual int32_t PlaySample(SAMPLE* sample, int32_t volume, int32_t pan, int32_t frequency, bool loop) = 0;
    // Stops and frees a sample; null is ignored.
    virtual void DestroySample(SAMPLE* sample) = 0;
};

// Installs library (nullptr: the real library) and returns the one it
// replaces, nullptr meaning the real library.
SoundLibrary* SetSoundLibrary(SoundLibrary* library);

// The library in force.
SoundLibrary& GetSoundLibrary();
