// LayoutScale.h: the layout scale of the window layout section. Window
// positions are kept in saved games in a frame 640 pixels wide, whatever the
// screen: a position p is stored as numerator * p / denominator and read back
// as denominator * stored / numerator, where the numerator is 64000 divided
// by the screen width and the denominator 100. Widths and heights travel
// unscaled.
//
// Reading truncates towards zero; storing rounds away from zero. The store is
// thus the exact inverse of the read wherever the numerator is at most the
// denominator (screens 640 pixels wide and wider): a position read from a file
// is stored again as the same value, and a layout loaded, saved and loaded
// again puts every window back on the same pixel, where truncating both ways
// would walk the windows up and left by a pixel or two on every save and load.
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

// A value in pixels as stored, in 32 bits: numerator * value / denominator,
// rounded away from zero. A zero denominator keeps the value.
int32_t ScaleLayoutValue(int32_t value);
// A stored value back in pixels, in 32 bits: denominator * stored /
// numerator, truncated towards zero. A zero numerator keeps the value.
int32_t UnscaleLayoutValue(int32_t stored);

// The same for the 16-bit fields of the records: the results cut to their low
// 16 bits.
int16_t ScaleLayoutPosition(int32_t position);
int16_t UnscaleLayoutPosition(int16_t stored);
