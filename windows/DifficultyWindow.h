// DifficultyWindow.h: the Difficulty Level window, where the player chooses
// how much the game helps him: the detection level, the staff functions the
// computer handles and whether real time is enforced. Three presets and
// "Default" (the settings as they are) fill the pending settings
// (CustomDifficulty.h), "~Custom" opens the Custom Difficulty Settings over
// them, and only "~Ok" applies them to the game. The side set-up window's
// "Difficulty" button opens it (OpenDifficultyWindow).
#pragma once

#include <cstdint>

#include "windows/GameWindow.h"

class ToggleButton;

// The reference book's topic while the window is in front.
constexpr int32_t DIFFICULTY_TOPIC_TEXT = 0x40020;

// The radio group of the preset buttons, and their values.
constexpr int16_t DIFFICULTY_PRESET_GROUP = 16;
constexpr int32_t DIFFICULTY_EASY = 1;
constexpr int32_t DIFFICULTY_AVERAGE = 2;
constexpr int32_t DIFFICULTY_HARD = 4;
constexpr int32_t DIFFICULTY_DEFAULT = 8;

// The push buttons' values.
constexpr int32_t DIFFICULTY_BUTTON_CANCEL = 0;
constexpr int32_t DIFFICULTY_BUTTON_OK = 1;
constexpr int32_t DIFFICULTY_BUTTON_CUSTOM = 2;

// The events the push buttons put at the head of the queue for the window.
constexpr int32_t EVENT_DIFFICULTY_CUSTOM = 2;
constexpr int32_t EVENT_DIFFICULTY_OK = 10004;

// What a preset puts into the pending settings.
struct DifficultyPreset {
    uint16_t realismLevel;
    uint16_t staffHandles;
    uint8_t enforceRealTime;
};
// The preset of a preset button's value: "Easy" 15, 0x7F, 0; "Average" 3,
// 0x37, 0; "Hard" 0, 0, 1; "Default" (and any other value) the game's own
// realism word and staff handles with 0.
DifficultyPreset DifficultyPresetOf(int32_t value);

class DifficultyWindow : public GameWindow {
public:
    static constexpr int32_t WIDTH = 200;    // pixels
    static constexpr int32_t HEIGHT = 230;

    // The window centred on the screen (as 640 by 480 without a display),
    // neither sized nor moved, holding the desktop to itself while in front,
    // with a border and the title "Difficulty Level": the four preset
    // buttons in one radio group, "~Custom", "~Ok" and "~Cancel". "Default"
    // starts chosen and its preset is pending. The opener adds it to the
    // desktop.
    DifficultyWindow();
    // The pending settings back to unset, applied or not.
    ~DifficultyWindow() override;
    DifficultyWindow(const DifficultyWindow&) = delete;
    DifficultyWindow& operator=(const DifficultyWindow&) = delete;

    // Esc has asked for the window's close (the base's, at the head of the
    // queue). After the global key filter: the activation sets the book's
    // topic;
    // EVENT_DIFFICULTY_CUSTOM opens the Custom Difficulty Settings;
    // EVENT_DIFFICULTY_OK applies the pending settings (ApplyCustomDifficulty)
    // and puts the close at the head of the queue. Those two answer their
    // type; the rest is the window's.
    int32_t WindowEvent(UI_MESSAGE* event) override;

    // A preset button chosen (UI_CODE_SELECT): its preset becomes the pending
    // settings. Answers the code; nothing for other codes.
    static int32_t OnPreset(UI_WIDGET* button, UI_MESSAGE* event, int32_t code);
    // A push button chosen (UI_CODE_SELECT) puts at the head of the queue:
    // "~Cancel" the window's close, "~Ok" EVENT_DIFFICULTY_OK, "~Custom"
    // EVENT_DIFFICULTY_CUSTOM. Answers the code; nothing for other codes.
    static int32_t OnButton(UI_WIDGET* button, UI_MESSAGE* event, int32_t code);

    ToggleButton* defaultButton = nullptr;
};

// Adds a new Difficulty Level window to the desktop and answers it; null,
// with nothing made, without a desktop.
DifficultyWindow* OpenDifficultyWindow();
