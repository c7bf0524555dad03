// LayoutScale.cpp: the layout scale and its two conversions.
#include "windows/LayoutScale.h"

#include "widgets/UI_SCREEN.h"
#include "widgets/UI_WIDGET.h"

LayoutScale gLayoutScale;

namespace {

constexpr int32_t FRAME_WIDTH_TIMES_DENOMINATOR = 64000;   // 640 pixels at denominator 100
constexpr int16_t SCALE_DENOMINATOR = 100;
constexpr int32_t DEFAULT_SCREEN_WIDTH = 640;

}  // namespace

void SetLayoutScaleForWidth(int32_t screenWidth)
{
    if (screenWidth <= 0 || screenWidth > FRAME_WIDTH_TIMES_DENOMINATOR)
        screenWidth = DEFAULT_SCREEN_WIDTH;
    gLayoutScale.numerator = static_cast<int16_t>(FRAME_WIDTH_TIMES_DENOMINATOR / screenWidth);
    gLayoutScale.denominator = SCALE_DENOMINATOR;
}

void SetLayoutScaleFromScreen()
{
    SetLayoutScaleForWidth(UI_WIDGET::screen != nullptr ? UI_WIDGET::screen->width : DEFAULT_SCREEN_WIDTH);
}

int16_t ScaleLayoutPosition(int32_t position)
{
    // A zero denominator only comes from a scale set by hand: keep the value.
    if (gLayoutScale.denominator == 0)
        return static_cast<int16_t>(position);
    const int64_t scaled = int64_t{gLayoutScale.numerator} * position / gLayoutScale.denominator;
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(scaled) & 0xFFFF));
}

int16_t UnscaleLayoutPosition(int16_t stored)
{
    if (gLayoutScale.numerator == 0)
        return stored;
    const int64_t position = int64_t{gLayoutScale.denominator} * stored / gLayoutScale.numerator;
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(position) & 0xFFFF));
}
