// TypeLetter.h: what a unit's type letter (Unit::GetTypeLetter) tells of it
// that callers in many layers ask.
#pragma once

// True for the type letters of the units that fly: 'P' a plane, 'A' an air
// group.
constexpr bool IsAircraftTypeLetter(char letter) { return letter == 'P' || letter == 'A'; }
