// StepTiming.h: where the time of the headless loop goes. Every pass is
// charged to one share by what it is about to do (the Arena's phase, the
// unit the movement phase moves next, the code of the event due next); the
// Navigator's and the Environment's steps have shares of their own.
//
// The clock is read only in the timing build (the CMake option
// TESSARN_STEP_TIMING, which defines the macro of that name for the loop's
// own source alone); an ordinary build's loop carries no cost. The sorting
// of a pass into its share is always there (it reads and changes nothing),
// so that every build can test it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class Arena;

enum class StepShare : uint8_t {
    NAVIGATOR,          // the Navigator's step
    MOVEMENT,           // phase 0, units other than weapons
    SENSORS,            // phases 2 and 3: the partner and pair passes
    CONTACTS,           // phases 4 and 5, and the contact events
    MISSIONS,           // phase 6, and the mission events
    WEAPONS,            // phase 0 for weapons, and the weapon and attack events
    OTHER_EVENTS,       // phase 1 for every other event, or none due
    WEATHER_AND_CLOCK,  // phases 7 and 8, and the Environment's update
    COUNT
};
constexpr size_t STEP_SHARE_COUNT = static_cast<size_t>(StepShare::COUNT);

// The name of a share as the benchmark prints it.
const char* StepShareName(StepShare share);

// The share of the event of that type code.
StepShare ShareOfEventCode(uint8_t code);

// The share of the coming Step of that Arena.
StepShare ShareOfArenaStep(Arena& arena);

// What the timing build has gathered since the last reset.
struct StepTimes {
    std::array<uint64_t, STEP_SHARE_COUNT> nanoseconds{};
    std::array<uint64_t, STEP_SHARE_COUNT> calls{};
};

// True in the timing build, where HeadlessPass gathers StepTimes.
bool StepTimingBuilt();

StepTimes& GatheredStepTimes();
void ResetStepTimes();
