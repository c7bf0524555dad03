// LayoutScale.h: the layout scale of the window layout section. Window
// positions are kept in saved games in a frame 640 pixels wide, whatever the
// screen: a position p is stored as numerator * p / denominator and read back
// as denominator * stored / numerator, where the numerator is 64000 divided
// by the screen width and the denominator 100. Widths and heights travel
// unscaled.
#pragma once

#include <cstdint>

struct LayoutScale {
    int16_t numerator = 100;     // 64000 / screen width in pixels
    int16_t denominator = 100;
};

// Set at the start of every save and load of the layout section.
extern LayoutScale gLayoutScale;

// Sets the scale from the width of the display (UI_WIDGET::screen); 640
// pixels when there is no display: 100 at 640, 80 at 800, 62 at 1024, 50 at
// 1280.
void SetLayoutScaleFromScreen();
// Sets the scale for a screen width in pixels; a width of 0 or less, or one
// that would make the numerator 0, counts as 640.
void SetLayoutScaleForWidth(int32_t screenWidth);

// A position in pixels as stored (integer division, cut to 16 bits).
int16_t ScaleLayoutPosition(int32_t position);
// A stored position back in pixels (integer division, cut to 16 bits).
int16_t UnscaleLayoutPosition(int16_t stored);
