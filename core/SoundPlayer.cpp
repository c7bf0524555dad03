// SoundPlayer.cpp: the forwarder to the installed sound player.
#include "core/SoundPlayer.h"

#include "core/CoreCalls.h"

bool sndlink::PlaySound(uint32_t resource)
{
    const SoundPlayer player = CoreCallsSeam().Get().playSound;
    return player != nullptr && player(resource);
}
