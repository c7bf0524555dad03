// RadioItem.cpp: the radio item's construction and its mark.
#include "windows/RadioItem.h"

RadioItem::RadioItem(int32_t left, int32_t top, int32_t width, const char* text, int16_t group, uint16_t itemStyle)
    : ToggleButton(left, top, width, text != nullptr ? text : "", group), style(itemStyle)
{
}

void RadioItem::SetChecked(bool checked)
{
    if (checked)
        status |= UI_STATUS_SELECTED;
    else
        status &= ~UI_STATUS_SELECTED;
}
