// FadePalette.h: the palette fades of the title pictures: the screen's
// palette brought from black up to a palette, or from a palette down to
// black, in 63 steps of one 6-bit unit, each step repainting the screen.
#pragma once

#include <cstdint>

// Fade modes: out of the palette (to black), or into it (any other mode;
// FADE_IN_AND_SET also sets the palette itself at the end).
constexpr uint8_t FADE_OUT = 0x10;
constexpr uint8_t FADE_IN_AND_SET = 0x01;
// The steps of a fade: enough to carry a 6-bit component from 63 to 0.
constexpr int32_t FADE_STEPS = 63;

// Converts palette (256 entries of red, green, blue and a fourth byte, 1024
// bytes) to 6-bit form in place unless it is marked converted, then fades the
// screen's palette out of it (FADE_OUT: from the palette itself) or into it
// (from black): FADE_STEPS times StepFade, setting the result, asking for a
// full repaint and refreshing the screen. FADE_IN_AND_SET ends by setting the
// palette itself, with one more repaint. delay is not used.
void FadePalette(uint8_t* palette, int32_t delay, uint8_t mode);

// One step of a fade on the working palette (1024 bytes): fading out, every
// component above 0 goes down by 1; fading in, every component below the
// target's (taken at most 63) goes up by 1. The fourth bytes stay.
void StepFade(uint8_t* working, const uint8_t* target, uint8_t mode);

// Sets the screen's palette from 1024 bytes of 6-bit entries (a component
// above 63 is taken as 63).
void SetScreenPalette(const uint8_t* palette);
