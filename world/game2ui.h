// game2ui.h: the game2ui bridge calls through which the game model asks what
// the player may see.
//
// The units and the player's contact record live in layers above the world:
// the bridge installs the answers of IsVisibleToPlayer and IsContactOfPlayer
// at start-up (WorldCalls, world/WorldCalls.h), read from the player's
// current record.
// Without them both read a registry (a set of unit ids each, settable), the
// stand-in through which the tests of the lower layers set what the player
// sees. The show-all flag is this file's own in either case.
#pragma once

#include <cstdint>

namespace game2ui {

// True when unitID is not 0 and either everything is shown or the unit is
// one of the player's own (the installed answer; without it, the registry).
bool IsVisibleToPlayer(uint16_t unitID);

// Stand-in (see the file head).
void SetShowAll(bool showAll);
// Whether everything is shown (the show-all display setting).
bool GetShowAll();
void SetVisibleToPlayer(uint16_t unitID, bool visible);
// Clears the show-all flag and forgets every known unit.
void ClearVisibility();

// The scenario-edit flag: set while a scenario is being opened and until its
// side is chosen; while it is set the map draws no units. 0 at start.
void SetScenarioEditFlag(uint8_t editing);
uint8_t GetScenarioEditFlag();

} // namespace game2ui

namespace game2ui {

// True when unitID is not 0 and either everything is shown or the unit is of
// the player's own view (shown from the unit itself rather than from a
// contact): the installed answer; without it, the registry.
bool IsContactOfPlayer(uint16_t unitID);
void SetContactOfPlayer(uint16_t unitID, bool own);
// Forgets every unit of the player's view.
void ClearContactsOfPlayer();

} // namespace game2ui
