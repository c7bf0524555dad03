// LayoutScale.cpp: the layout scale and its two conversions.
#include "windows/LayoutScale.h"

#include "widgets/UI_SCREEN.h"
#include "widgets/UI_WIDGET.h"

LayoutScale gLayoutScale;

namespace layout_scale {

constexpr int32_t FRAME_WIDTH_TIMES_DENOMINATOR = 64000;   // 640 pixels at denominator 100
constexpr int16_t SCALE_DENOMINATOR = 100;
constexpr int32_t DEFAULT_SCREEN_WIDTH = 640;

// Needs: divisor != 0. The quotient truncated towards zero, then moved one
// further from zero when the division leaves a remainder.
int64_t DivideAwayFromZero(int64_t dividend, int64_t divisor)
{
    const int64_t quotient = dividend / divisor;
    if (dividend % divisor == 0)
        return quotient;
    return (dividend < 0) == (divisor < 0) ? quotient + 1 : quotient - 1;
}

int16_t LowSixteenBits(int32_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFF));
}

}  // namespace layout_scale

void SetLayoutScaleForWidth(int32_t screenWidth)
{
    if (screenWidth <= 0 || screenWidth > layout_scale::FRAME_WIDTH_TIMES_DENOMINATOR)
        screenWidth = layout_scale::DEFAULT_SCREEN_WIDTH;
    gLayoutScale.numerator = static_cast<int16_t>(layout_scale::FRAME_WIDTH_TIMES_DENOMINATOR / screenWidth);
    gLayoutScale.denominator = layout_scale::SCALE_DENOMINATOR;
}

void SetLayoutScaleFromScreen()
{
    SetLayoutScaleForWidth(UI_WIDGET::screen != nullptr ? UI_WIDGET::screen->width : layout_scale::DEFAULT_SCREEN_WIDTH);
}

int32_t ScaleLayoutValue(int32_t value)
{
    // A zero denominator only comes from a scale set by hand: keep the value.
    if (gLayoutScale.denominator == 0)
        return value;
    return static_cast<int32_t>(layout_scale::DivideAwayFromZero(int64_t{gLayoutScale.numerator} * value, gLayoutScale.denominator));
}

int32_t UnscaleLayoutValue(int32_t stored)
{
    if (gLayoutScale.numerator == 0)
        return stored;
    return static_cast<int32_t>(int64_t{gLayoutScale.denominator} * stored / gLayoutScale.numerator);
}

int16_t ScaleLayoutPosition(int32_t position)
{
    return layout_scale::LowSixteenBits(ScaleLayoutValue(position));
}

int16_t UnscaleLayoutPosition(int16_t stored)
{
    return layout_scale::LowSixteenBits(UnscaleLayoutValue(stored));
}
