// CompareItemText.h: CompareItemText, the order of the game's sorted lists:
// the rows' texts without their leading and trailing blanks, numbers read
// as numbers (NaturalTextOrder). The framework's own text order
// (UI_TextOrder, widgets/UI_WINDOW.h) compares whole texts.
#pragma once

#include <cstdint>

class UI_NODE;

// Called as order(existing, added) by the list: negative when existing's
// text sorts before added's, zero when equal, positive when after. Blanks
// (spaces and tabs) at either end of a text do not count; what remains is
// compared in NaturalTextOrder (numbers as numbers, other bytes unsigned), a
// text that is the start of the other sorting first. A row without text
// reads as an empty text.
int32_t CompareItemText(const UI_NODE* existing, const UI_NODE* added);
