// TypeLetter.h: what a unit's type letter (Unit::GetTypeLetter) tells of it
// that callers in many layers ask.
#pragma once

// True for the type letters of the units that fly: 'P' a plane, 'A' an air
// group.
constexpr bool IsAircraftTypeLetter(char letter) { return letter == 'P' || letter == 'A'; }

// True for the type letters of the units that keep to the surface, altitude
// 0: 'S' a ship, 'G' a group, 'B' a base, 'F' a facility.
constexpr bool IsSurfaceTypeLetter(char letter)
{
    return letter == 'S' || letter == 'G' || letter == 'B' || letter == 'F';
}
