// SoundPlayer.cpp: the installed sound player and its forwarder.
#include "core/SoundPlayer.h"

namespace {

SoundPlayer gPlayer = nullptr;

}  // namespace

SoundPlayer SetSoundPlayer(SoundPlayer player)
{
    const SoundPlayer previous = gPlayer;
    gPlayer = player;
    return previous;
}

bool sndlink::PlaySound(uint32_t resource)
{
    return gPlayer != nullptr && gPlayer(resource);
}
