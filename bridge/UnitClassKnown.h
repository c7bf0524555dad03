// UnitClassKnown.h: whether the player may know the class of a unit, the
// test by which the database viewer chooses between the unit's own class and
// the classes its contact could be.
#pragma once

#include <cstdint>

// True when the unit is one of the player's own (game2ui_calls::IsContactOfPlayer),
// or when the current side holds a contact on it that has been identified
// as a class (Contact::identifiedAs not 0). False without a current side.
bool IsUnitClassKnown(uint16_t unitID);
