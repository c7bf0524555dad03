// SoundPlayer.h: sndlink::PlaySound, the one road by which every layer plays a
// game sound by its resource number, and the player behind it that the sound
// manager (bridge/sndlink.h) installs at start-up. Until a player is installed
// every play is silent.
#pragma once

#include <cstdint>

// Plays the sound resource once; true when a sample was played.
using SoundPlayer = bool (*)(uint32_t resource);

// Installs player (nullptr: silence) and returns the one it replaces.
SoundPlayer SetSoundPlayer(SoundPlayer player);

namespace sndlink {
// The installed player with the resource number (file ID in the high 16 bits,
// block index in the low 16); false without a player.
bool PlaySound(uint32_t resource);
}  // namespace sndlink
