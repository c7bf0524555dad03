// ToolButton.h: ToolButton, the picture push button of the tool bars of the
// zoom and formation windows (and the type buttons of the database viewer).
// Its value, the kind, chooses the picture it shows and the command it
// carries out: map preferences, zoom box, formation window, sensor dialog,
// speed dialog, following the selected unit, detaching from a group,
// formation window preferences. It also answers the hot keys of every button
// beside it in its tool bar.
//
// Pictures (file 1 of the resources): i16 width, i16 height, a 768-byte
// palette the button skips, then width x height pixels, rows from the top.
// Kinds 2 to 17 take entry 18 x ButtonSize + n (one set of 18 pictures for
// each button size), kinds 24 to 28 entries 0x36 to 0x3A.
#pragma once

#include <cstdint>

#include "widgets/UI_BUTTON.h"
#include "windows/ButtonPicture.h"

// Kinds of tool buttons: the value that chooses picture and command.
constexpr int16_t TOOL_MAP_PREFERENCES = 2;
constexpr int16_t TOOL_ZOOM_BOX = 3;
constexpr int16_t TOOL_FORMATION_WINDOW = 5;
constexpr int16_t TOOL_SENSORS = 8;
constexpr int16_t TOOL_SPEED = 9;
constexpr int16_t TOOL_UNUSED_10 = 10;
constexpr int16_t TOOL_FOLLOW = 11;
constexpr int16_t TOOL_CLICK_ONLY = 12;
constexpr int16_t TOOL_DETACH = 13;
constexpr int16_t TOOL_UNUSED_14 = 14;
constexpr int16_t TOOL_FORMATION_PREFERENCES = 16;
constexpr int16_t TOOL_STATION_SENSORS = 17;
constexpr int16_t TOOL_TYPE_SHIP = 24;
constexpr int16_t TOOL_TYPE_SUBMARINE = 25;
constexpr int16_t TOOL_TYPE_AIRCRAFT = 26;
constexpr int16_t TOOL_TYPE_WEAPON = 27;
constexpr int16_t TOOL_TYPE_FACILITY = 28;

// The click every tool button plays when its command runs.
constexpr uint32_t TOOL_CLICK_SOUND = 0x7000A;
// Titles of a window that stops and starts following a unit.
constexpr int32_t TOOL_TITLE_NOT_FOLLOWING = 0x7B008B;
constexpr int32_t TOOL_TITLE_FOLLOWING = 0x7B008C;
// What the message log says when the formation button finds no formation.
constexpr const char* FORMATION_NO_UNIT_TEXT = "Select one of your units first: the formation window shows its group.";
constexpr const char* FORMATION_NO_GROUP_TEXT = "The selected unit is in no group: there is no formation to show.";

class ToolButton : public UI_BUTTON {
public:
    // The picture resource of kind at buttonSize; 0 for a kind without one.
    static int32_t PictureResource(int32_t kind, uint8_t buttonSize);

    // A button at left (pixels), top 0, that the tool bar places; the
    // picture of the kind at the INI's ButtonSize sets its size. A picture
    // the resources lack, or a damaged one, leaves a button one pixel wide
    // without an image.
    ToolButton(int32_t hotKeyCode, int16_t left, int16_t kind, UI_CALLBACK userFunction = nullptr);
    // Returns the picture to the loader when the button holds one.
    ~ToolButton() override;
    ToolButton(const ToolButton&) = delete;
    ToolButton& operator=(const ToolButton&) = delete;

    // Hot keys of the tool bar, select (first of two), releases inside the
    // button: the click and the command; the rest to the base button.
    int32_t Event(UI_MESSAGE* event) override;

    // The resource number of the picture held; 0 when none.
    int32_t HeldPicture() const { return picture_.Held(); }

    // 1 after construction; a select event flips it and runs the command
    // only on the flip from 1 to 0.
    uint8_t selectLatch = 1;

private:
    // The window that holds the button's tool bar.
    UI_WIDGET* Window() const;
    void RunCommand(int32_t kind);
    void OpenCurrentFormation(UI_WIDGET* window);
    void ToggleFollow();
    void Detach();

    ButtonPicture picture_;
};
