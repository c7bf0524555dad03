// CombatReport.h: the message log's lines of a fight for the player's side
// (the Arena's current side record): a launch by one of its units, a hit by
// or on one of its units (or, on a ship or submarine, one it knows of), and
// the destruction of a unit it holds a contact on. Whoever ordered the fire,
// the player or a mission, the lines are the same; the player's own losses
// are told by the unit classes themselves.
#pragma once

#include <cstdint>
#include <string>

class Unit;
class Weapon;

namespace CombatReport {

// Resource texts of the lines.
constexpr int32_t FIRED_TEXT = 0x7B0272;              // " fired "
constexpr int32_t AT_TEXT = 0x7B0273;                 // " at "
constexpr int32_t FULL_STOP_TEXT = 0x7B0274;          // "."
constexpr int32_t KNOWN_VERB_TEXT = 0x7B0248;         // " was hit by "
constexpr int32_t UNKNOWN_TARGET_TEXT = 0x7B0249;     // "an unknown target"
constexpr int32_t WEAPON_VERB_TEXT = 0x7B024A;        // " hit "
constexpr int32_t UNKNOWN_WEAPON_TEXT = 0x7B024B;     // "an unknown weapon"
constexpr int32_t SUNK_TEXT = 0x7B0223;               // " has been sunk."
constexpr int32_t SHOT_DOWN_TEXT = 0x7B020D;          // " has been shot down."
constexpr int32_t DESTROYED_TEXT = 0x7B01EA;          // " has been destroyed."

// `count` weapons of record `weaponID` launched by `launcher` at the unit
// `targetID` (0: at a position): "Keldmar fired Minnow at Submerged
// Contact-1." when the launcher is the player's, the target named as the
// player's side knows it. Nothing for another side's launch.
void Launch(const Unit& launcher, uint16_t weaponID, uint8_t count, uint16_t targetID);

// The weapon hit the target: the line of the hit as the player's side
// knows the two (its own units by label and name, others by a fresh
// contact's name). A hit on a ship or submarine goes to the log when either
// is known; a hit on anything else when either is the side's own. Answers
// whether the target or the weapon was known.
bool Hit(const Weapon& weapon, const Unit& target);

// The unit was destroyed just now: "Aircraft-1 has been shot down." when the
// player's side holds a contact on it and it is not of that side (the side's
// own losses are told by the unit itself).
void Kill(const Unit& victim);
// Kill's line for the unit as things stand, empty when Kill would post
// none; and its posting (nothing for an empty line). For a caller whose
// step may destroy the unit: the destruction takes it out of every side's
// contacts, by which the line names it, so the line is made before.
std::string KillLine(const Unit& victim);
void PostKillLine(const std::string& line);

}  // namespace CombatReport
