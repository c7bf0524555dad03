// StepTiming.cpp: the shares of the headless loop (see StepTiming.h).
#include "simulation/StepTiming.h"

#include "core/Event.h"
#include "simulation/Arena.h"
#include "units/Unit.h"

namespace {

// Sorts a pass of the loop into a StepShare and holds the totals kept per share. ShareOfArenaStep
// goes by the arena's phase and, in the event phase, passes the head event's code to
// ShareOfEventCode. It must be asked before the step runs, because the step may move the cursor or
// change the queue head. The totals are one file-local object, handed out by reference.
constexpr char STEP_TIMING_WEAPON_LETTER = 'W';

StepTimes gStepTimes;

}  // namespace

const char* StepShareName(StepShare share)
{
    switch (share) {
    case StepShare::NAVIGATOR: return "navigator";
    case StepShare::MOVEMENT: return "movement";
    case StepShare::SENSORS: return "sensors";
    case StepShare::CONTACTS: return "contacts";
    case StepShare::MISSIONS: return "missions";
    case StepShare::WEAPONS: return "weapons";
    case StepShare::OTHER_EVENTS: return "other events";
    case StepShare::WEATHER_AND_CLOCK: return "weather and clock";
    // COUNT leaves the switch and gets the same "?" as a value outside the enum.
    case StepShare::COUNT: break;
    }
    return "?";
}

StepShare ShareOfEventCode(uint8_t code)
{
    switch (code) {
    case 0x02: case 0x05: case 0x53: case 0x55:
        return StepShare::CONTACTS;
    case 0x44: case 0x47: case 0x54:
        return StepShare::MISSIONS;
    case 0x09: case 0x0a: case 0x0c: case 0x0d: case 0x14: case 0x48: case 0x4c:
        return StepShare::WEAPONS;
    default:
        return StepShare::OTHER_EVENTS;
    }
}

StepShare ShareOfArenaStep(Arena& arena)
{
    switch (arena.GetPhase()) {
    case Arena::PHASE_MOVE: {
        // The movement phase moves its cursor's unit, or the first unit when
        // it begins.
        const Unit* unit = arena.GetUnitCursor();
        if (unit == nullptr)
            unit = arena.GetUnitList().First();
        // With no cursor and an empty unit list, unit is still null here and the pass counts as
        // MOVEMENT.
        return unit != nullptr && unit->GetTypeLetter() == STEP_TIMING_WEAPON_LETTER ? StepShare::WEAPONS
                                                                         : StepShare::MOVEMENT;
    }
    case Arena::PHASE_EVENTS: {
        const Event* const head = arena.Queue().First();
        // A waiting event does not lend its share to the pass: a head of code 0x09 gives WEAPONS
        // once due, OTHER_EVENTS before.
        if (head == nullptr || !head->IsDue(arena.GetGameTime()))
            return StepShare::OTHER_EVENTS;
        return ShareOfEventCode(head->TypeCode());
    }
    case Arena::PHASE_PARTNERS:
    case Arena::PHASE_PAIRS:
        return StepShare::SENSORS;
    case Arena::PHASE_CONTACTS:
    case Arena::PHASE_AGEING:
        return StepShare::CONTACTS;
    case Arena::PHASE_SIDES:
        return StepShare::MISSIONS;
    default:
        return StepShare::WEATHER_AND_CLOCK;
    }
}

StepTimes& GatheredStepTimes()
{
    return gStepTimes;
}

void ResetStepTimes()
{
    // Zeroes both arrays in place, so a reference from GatheredStepTimes stays valid and sees the
    // cleared totals.
    gStepTimes = StepTimes{};
}

bool StepTimingBuilt()
{
#ifdef TESSARN_STEP_TIMING
    return true;
#else
    return false;
#endif
}
