// DetectionOptions.h: the detection options word (the RealismLevel
// setting): the word in force, the one the player chose, its reading from the
// INI file and the options that apply to a unit. The start-up and the
// difficulty settings set it; the detection and data link read it.
#pragma once

#include <cstdint>

class ConfigurationFileIO;
class Unit;

namespace DetectionOptions {
// Bits of the options word, which counts for the player's side only.
constexpr uint16_t LINKED_SEE_EACH_OTHER = 0x1;   // same side, both with datalink records
constexpr uint16_t TRUE_SIDE = 0x2;
constexpr uint16_t TRUE_IDENTITY = 0x4;
constexpr uint16_t KNOW_EVERY_UNIT = 0x8;

// The options word in force; 0 until set.
void SetRealismLevel(uint16_t level);
uint16_t GetRealismLevel();
// The word the player chose: the INI file's at start-up, the difficulty
// settings' once applied. Choosing puts it in force as well. A saved game
// puts its own word in force for its game; a file that carries none (a
// scenario) plays under the chosen word again, whatever file was open before.
void SetChosenRealismLevel(uint16_t level);
uint16_t GetChosenRealismLevel();
// The word from the program's INI file (key RealismLevel of the program's
// section): the low 16 bits of its integer, 0 when the key is missing.
uint16_t ReadRealismLevel(ConfigurationFileIO& ini);
// The word as SetRealismLevel left it; For reads it in line, since the pair
// step asks for both units' options and the word is nearly always 0.
inline uint16_t gRealismLevel = 0;
// The word when the unit is of the player's side, 0 otherwise (For's
// answer when the word is not 0).
uint16_t ForPlayerSide(const Unit& unit);
// The options that apply to the unit: the word for a unit of the player's
// side (Game2UI2::GetCurrentSideID), 0 for every other unit.
inline uint16_t For(const Unit& unit)
{
    return gRealismLevel != 0 ? ForPlayerSide(unit) : 0;
}
}  // namespace DetectionOptions
