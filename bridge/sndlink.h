// sndlink.h: the sound manager: sound installation with fewer voices on each
// refusal, the sound flag word that the INI file and the options dialog set,
// and the short samples it plays: game sounds by resource number (raw 8-bit
// mono at 11025 Hz, cached after the first use) and the introduction's .wav
// file. sndlink::PlaySound, which every layer calls, is declared in
// core/SoundPlayer.h; InstallSoundPlayer (BridgeFills.h) puts the manager's
// play behind it.
// The library calls go through widgets/SoundLibrary.h.
#pragma once

#include <cstdint>

#include "core/SoundPlayer.h"

struct SAMPLE;

namespace sndlink {

// Sound flag bits (the options dialog clears 0x02 with them).
constexpr uint8_t FLAG_MESSAGE_SOUNDS = 0x01;   // PlayMessageSound
constexpr uint8_t FLAG_GAME_SOUNDS = 0x04;      // PlaySound

// Installs sound: the autodetected digital driver with as many voices as it
// offers, at most 16, then half as many on each refusal down to 1. Answers 1
// once sound is installed (at once when it is already); 0, with the flags set
// to 0 and one line on standard output, when even one voice is refused. With
// neither play flag (0x01, 0x04) set, sound is off: no device is opened,
// nothing is written and the answer is 0; a later build, once a flag is set,
// installs it. Until a build answers 1 every play is silent, whatever the
// flags.
int32_t build_sound_manager();

// Plays the sound resource once when flag 0x01 is set (PlaySound: 0x04) and
// sound is installed; true when a sample was played. The sample is made from
// the resource block on the first request and cached for the rest of the
// run; a resource that cannot be had (also a number beyond its file's
// table), or a sample that cannot be made, answers false and is tried again
// on the next request.
bool PlayMessageSound(uint32_t resource);

// Loads the .wav file fileName of the introduction folder (IntroDir and the
// name joined as they stand) and, once sound is installed, plays it once at
// full volume. The caller owns the sample (DestroySample); null when it did
// not load or fileName is null. The file is read by ReadWavFile (WavFile.h)
// and the sample made from its format and samples; a file it refuses, or
// whose sample cannot be made, has its path and the cause written to
// standard output.
SAMPLE* PlayWavFile(const char* fileName);

// Stops and frees a sample; null is ignored.
void DestroySample(SAMPLE* sample);

// The flag word: zero at program start; every write keeps only its low 8 bits.
void SetSoundFlags(uint8_t value);
void SetSoundFlagBits(uint8_t bits);
void ClearSoundFlags(uint8_t bits);
// The flag word AND bits.
uint8_t TestSoundFlags(uint8_t bits);

// Does nothing.
void Nop();

// The game-sound play behind PlaySound (InstallSoundPlayer, BridgeFills.h):
// the resource once when flag 0x04 is set and sound is installed, as
// PlayMessageSound.
bool PlayGameSound(uint32_t resource);

// Frees every cached sample and empties the cache; plays are silent again
// until the next successful build (the program's shutdown).
void ShutdownSoundManager();

}  // namespace sndlink
