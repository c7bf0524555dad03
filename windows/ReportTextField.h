// ReportTextField.h: ReportTextField, the text field of the report and status
// windows: Esc in it asks for its window to be closed, and when its window
// comes to the front it makes the reference book open at the report pages.
#pragma once

#include <cstdint>

#include "widgets/UI_TEXT_FIELD.h"

// The text that names the report pages of the reference book.
constexpr int32_t REPORT_BOOK_TOPIC_TEXT = 0x4000B;

class ReportTextField : public UI_TEXT_FIELD {
public:
    // As UI_TEXT_FIELD, with window flag 0x80 added.
    ReportTextField(int32_t left, int32_t top, int32_t width, int32_t height, const char* newText,
                    int32_t newMaxLength, uint16_t listFlagBits, uint16_t objectFlags, UI_CALLBACK userFunction);
    ~ReportTextField() override = default;

    // Esc first puts the close request {UI_CODE_CLOSE} for the field's
    // window at the head of the input queue (CloseTopLevelOnEsc); the
    // activation event
    // (UI_CODE_DRAW_CURRENT) first sets the book topic to text 0x4000B. Then
    // every event is the text field's.
    int32_t Event(UI_MESSAGE* event) override;
};
