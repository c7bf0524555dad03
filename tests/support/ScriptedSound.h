// ScriptedSound.h: a stand-in for the sound library while it lives: detection
// and installation answer from a script, every call is recorded, and samples
// are real library samples in memory (no sound device is touched), so a test
// can read their format and bytes. Frees the sound manager's samples and
// resets its flags and installation when it goes.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "bridge/sndlink.h"
#include "widgets/SoundLibrary.h"

class ScriptedSound : public SoundLibrary {
public:
    struct Play {
        SAMPLE* sample;
        int32_t volume, pan, frequency;
        bool loop;
    };

    ScriptedSound()
    {
        previous_ = SetSoundLibrary(this);
        sndlink::ShutdownSoundManager();
        sndlink::SetSoundFlags(0);
    }
    ~ScriptedSound() override
    {
        sndlink::ShutdownSoundManager();
        sndlink::SetSoundFlags(0);
        for (SAMPLE* sample : made_)
            destroy_sample(sample);
        SetSoundLibrary(previous_);
    }
    ScriptedSound(const ScriptedSound&) = delete;
    ScriptedSound& operator=(const ScriptedSound&) = delete;

    // ---- the script ----
    int32_t voices = 16;          // what the digital driver detection answers
    int32_t refusals = INT_MAX;   // installations refused before one succeeds
    bool createFails = false;     // CreateSample answers null

    // ---- what was called ----
    int32_t midiDetections = 0;
    std::vector<int32_t> reserved;   // digital voices of each ReserveVoices
    int32_t created = 0;
    int32_t destroyed = 0;
    std::vector<Play> plays;

    // Builds the sound manager with installation accepted at once, sound on
    // for the build (the flags are as they were afterwards).
    void Install()
    {
        refusals = 0;
        const uint8_t flags = sndlink::TestSoundFlags(0xFF);
        sndlink::SetSoundFlags(flags | sndlink::FLAG_GAME_SOUNDS);
        sndlink::build_sound_manager();
        sndlink::SetSoundFlags(flags);
    }

    int32_t DetectDigitalDriver() override { return voices; }
    int32_t DetectMidiDriver() override
    {
        ++midiDetections;
        return 0;
    }
    void ReserveVoices(int32_t digitalVoices, int32_t midiVoices) override
    {
        EXPECT_EQ(midiVoices, 0);
        reserved.push_back(digitalVoices);
    }
    int32_t InstallSound() override
    {
        if (refusals == 0)
            return 0;
        if (refusals != INT_MAX)
            --refusals;
        return -1;
    }
    SAMPLE* CreateSample(int32_t bits, bool stereo, int32_t frequency, int32_t length) override
    {
        ++created;
        if (createFails)
            return nullptr;
        SAMPLE* const sample = create_sample(bits, stereo ? 1 : 0, frequency, length);
        made_.push_back(sample);
        return sample;
    }
    uint8_t* SampleData(SAMPLE* sample) override { return static_cast<uint8_t*>(sample->data); }
    int32_t PlaySample(SAMPLE* sample, int32_t volume, int32_t pan, int32_t frequency, bool loop) override
    {
        plays.push_back({sample, volume, pan, frequency, loop});
        return 0;
    }
    void DestroySample(SAMPLE* sample) override
    {
        ++destroyed;
        for (SAMPLE*& made : made_)
            if (made == sample)
                made = nullptr;
        destroy_sample(sample);
    }

private:
    SoundLibrary* previous_ = nullptr;
    // Samples made and not yet destroyed by DestroySample; the sound
    // manager's cache is shut down first, so each is freed once.
    std::vector<SAMPLE*> made_;
};
