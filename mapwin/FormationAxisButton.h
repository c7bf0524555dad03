// FormationAxisButton.h: FormationAxisButton, the formation window's panel
// button that ties the window's current threat axis to a unit: pressed
// down it arms the axis-unit pick; a double click on a unit, in this window
// or another map window, then ties the axis and brings the button up. The
// pick itself lives with the window's pointer code (FormationEvent.cpp).
#pragma once

#include <cstdint>

#include "windows/PanelButton.h"

class FormationAxisButton : public PanelButton {
public:
    // A button at (left, 0) of the tool bar with the hot key (0: none) and
    // the axis pick's picture.
    FormationAxisButton(int32_t hotKeyCode, int16_t left);
    // Ends a pick the button armed, so that no other pick is refused for it
    // once its window has closed.
    ~FormationAxisButton() override;
    FormationAxisButton(const FormationAxisButton&) = delete;
    FormationAxisButton& operator=(const FormationAxisButton&) = delete;

    // What the player is told when the pick is armed.
    static constexpr const char* PICK_TEXT = "Now double-click the unit the current threat axis is to follow.";

protected:
    // Down: the pick is armed for the button's formation window, when no
    // map mode is under way and no other pick waits (else the button stays
    // up), and the message log says what to do. Up: the pick ends unpicked
    // and the plot is drawn again.
    bool RunCommand(bool down) override;
};
