// SampleSea.h: SampleSea, a map the test or benchmark loaded (the sample sea
// of SampleMap.h, as a rule) made gMap while a scene stands, with an empty
// environment as gEnvironment and the game's time lock off when the scene
// redraws through the whole map window; Restore gives back what it
// replaced. It holds only what the map window scenes of tests/mapwin and
// bench/ set up alike.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "simulation/TimeCompression.h"
#include "world/Environment.h"
#include "world/Map.h"

class SampleSea {
public:
    // Makes loaded gMap (held here); withEnvironment also makes the empty
    // environment gEnvironment and turns the time lock off. False, nothing
    // changed, without a map.
    bool Install(std::unique_ptr<Map> loaded, bool withEnvironment)
    {
        map = std::move(loaded);
        if (!map)
            return false;
        previousMap_ = gMap;
        gMap = map.get();
        if (withEnvironment) {
            environmentSet_ = true;
            previousEnvironment_ = gEnvironment;
            gEnvironment = &environment_;
            wasLocked_ = IsTimeLocked();
            SetTimeLock(false);
        }
        return true;
    }
    // Gives back the time lock, environment and map Install replaced;
    // nothing after a failed Install.
    void Restore()
    {
        if (!map)
            return;
        if (environmentSet_) {
            SetTimeLock(wasLocked_);
            gEnvironment = previousEnvironment_;
        }
        gMap = previousMap_;
    }

    std::string error;          // the loader's reason when the map did not load
    std::unique_ptr<Map> map;   // null: none loaded

private:
    Map* previousMap_ = nullptr;
    Environment environment_;
    Environment* previousEnvironment_ = nullptr;
    bool environmentSet_ = false;
    bool wasLocked_ = false;
};
