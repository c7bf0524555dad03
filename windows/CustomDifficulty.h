// CustomDifficulty.h: the difficulty settings the player has chosen but not
// yet applied: the detection level, the staff handles and whether real time
// is to be enforced. The Difficulty Level window fills them from its presets
// and applies them on Ok; the Custom Difficulty Settings prompt, a window of
// its own whose answer comes back through its command's routine, reads and
// writes them (PromptWindow.h). So they are kept here, once, behind the
// calls below, not in either window. Program-wide; nothing here is saved.
#pragma once

#include <cstdint>

// A pending word that holds this has not been chosen: the game's own
// setting stands in its place.
constexpr uint16_t DIFFICULTY_UNSET = 0x8000;

// The detection levels (the realism word's low bits; its real-time bit is
// REALISM_REAL_TIME, PictureMessageBox.h).
constexpr uint16_t REALISM_SHOW_ALL = 15;
constexpr uint16_t REALISM_AUTO_ID = 7;
constexpr uint16_t REALISM_AUTO_SIDE_ID = 3;
constexpr uint16_t REALISM_AUTO_DATALINK = 1;
constexpr uint16_t REALISM_FULL_REALITY = 0;

// The staff functions the computer may handle, one bit each. 0x4 and 0x8
// are set by the presets and have no control of their own.
constexpr uint16_t STAFF_NAVIGATIONS = 0x01;
constexpr uint16_t STAFF_WEAPON_ALLOCATION = 0x02;
constexpr uint16_t STAFF_THREAT_AXES = 0x10;
constexpr uint16_t STAFF_FORMATIONS = 0x20;
constexpr uint16_t STAFF_FORM_AIR_PATROL = 0x40;

// The pending settings: DIFFICULTY_UNSET, DIFFICULTY_UNSET and 0 until set.
struct CustomDifficulty {
    uint16_t realismLevel = DIFFICULTY_UNSET;
    uint16_t staffHandles = DIFFICULTY_UNSET;
    uint8_t enforceRealTime = 0;
    bool operator==(const CustomDifficulty&) const = default;
};

// The three pending values.
CustomDifficulty GetCustomDifficulty();
void SetCustomDifficulty(uint16_t realismLevel, uint16_t staffHandles, uint8_t enforceRealTime);
// Back to unset (the Difficulty Level window's end, applied or not).
void ResetCustomDifficulty();

// The game's settings: the realism word (DetectionOptions) and the staff
// handles (the ExecutiveOfficerAssistance setting).
uint16_t GameRealismLevel();
uint16_t GameStaffHandles();
// Applies the pending settings to the game: the staff handles, then the
// realism word with its real-time bit set when real time is to be enforced
// and cleared otherwise. A word still unset keeps the game's value.
void ApplyCustomDifficulty();
