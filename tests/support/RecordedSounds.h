// RecordedSounds.h: a sound player for the sound seam that plays nothing and
// records the resource of every sound asked for, in order.
#pragma once

#include <cstdint>
#include <vector>

inline std::vector<uint32_t>& RecordedSounds()
{
    static std::vector<uint32_t> sounds;
    return sounds;
}

inline bool RecordSound(uint32_t resource)
{
    RecordedSounds().push_back(resource);
    return true;
}
