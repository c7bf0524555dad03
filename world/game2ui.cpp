// game2ui.cpp: what the player may see: the installed answers, or the
// stand-in registry without them.
#include "world/game2ui.h"

#include <set>

#include "world/WorldCalls.h"

namespace {

struct Visibility {
    bool showAll = false;
    uint8_t scenarioEdit = 0;
    std::set<uint16_t> known;   // unit ids the player's side knows
};

Visibility& State()
{
    // Built on the first call and shared by every later one, so the setters and the queries work
    // on the same flags and set.
    static Visibility state;
    return state;
}

} // namespace

namespace game2ui {

bool IsVisibleToPlayer(uint16_t unitID)
{
    // Tested before show-all, so id 0 stays hidden even when everything is shown.
    if (unitID == 0)
        return false;
    if (State().showAll)
        return true;
    const WorldCalls& calls = WorldCallsSeam().Get();
    // An installed answer wins outright: the registry is not consulted, even when the answer is
    // false.
    if (calls.isVisibleToPlayer != nullptr)
        return calls.isVisibleToPlayer(unitID);
    return State().known.count(unitID) != 0;
}

void SetShowAll(bool showAll)
{
    State().showAll = showAll;
}

bool GetShowAll()
{
    return State().showAll;
}

void SetScenarioEditFlag(uint8_t editing)
{
    State().scenarioEdit = editing;
}

uint8_t GetScenarioEditFlag()
{
    return State().scenarioEdit;
}

void SetVisibleToPlayer(uint16_t unitID, bool visible)
{
    if (visible)
        State().known.insert(unitID);
    else
        State().known.erase(unitID);
}

void ClearVisibility()
{
    // The scenario-edit flag keeps its value here; only SetScenarioEditFlag changes it.
    State().showAll = false;
    State().known.clear();
}

} // namespace game2ui

namespace {

// Kept apart from State().known: an id may be in one set and not the other, and ClearVisibility
// leaves this one alone.
std::set<uint16_t>& OwnUnits()
{
    static std::set<uint16_t> own;   // unit ids of the player's view
    return own;
}

}  // namespace

namespace game2ui {

bool IsContactOfPlayer(uint16_t unitID)
{
    if (unitID == 0)
        return false;
    // The same flag as in IsVisibleToPlayer, so one SetShowAll(true) turns both answers true for
    // any nonzero id.
    if (GetShowAll())
        return true;
    const WorldCalls& calls = WorldCallsSeam().Get();
    if (calls.isContactOfPlayer != nullptr)
        return calls.isContactOfPlayer(unitID);
    return OwnUnits().count(unitID) != 0;
}

void SetContactOfPlayer(uint16_t unitID, bool own)
{
    if (own)
        OwnUnits().insert(unitID);
    else
        OwnUnits().erase(unitID);
}

void ClearContactsOfPlayer()
{
    OwnUnits().clear();
}

}  // namespace game2ui
