// SoundPlayer.h: sndlink::PlaySound, the one road by which every layer plays a
// game sound by its resource number. The player behind it is a member of the
// core's calls (CoreCalls::playSound), which the sound manager
// (bridge/sndlink.h) fills at start-up. Until a player is installed every
// play is silent.
#pragma once

#include <cstdint>

// Plays the sound resource once; true when a sample was played: the type of
// CoreCalls::playSound.
using SoundPlayer = bool (*)(uint32_t resource);

namespace sndlink {
// The installed player with the resource number (file ID in the high 16 bits,
// block index in the low 16); false without a player.
bool PlaySound(uint32_t resource);
}  // namespace sndlink
