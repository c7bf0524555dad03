// ReportTextField.cpp: the report text field's Esc and activation.
#include "windows/ReportTextField.h"

#include "widgets/UI_INPUT_MANAGER.h"
#include "windows/GameBookTopic.h"
#include "windows/GameWindow.h"

namespace report_text_field {

// Puts two reactions in front of the base text field's event handling, closing on Esc and choosing
// the book topic, and consumes neither event.
constexpr uint16_t REPORT_FIELD_WINDOW_FLAGS = 0x80;

}  // namespace report_text_field

ReportTextField::ReportTextField(int32_t left, int32_t top, int32_t width, int32_t height, const char* newText,
                                 int32_t newMaxLength, uint16_t listFlagBits, uint16_t objectFlags,
                                 UI_CALLBACK userFunction)
    : UI_TEXT_FIELD(left, top, width, height, newText, newMaxLength, listFlagBits, objectFlags, userFunction)
{
    windowFlags |= report_text_field::REPORT_FIELD_WINDOW_FLAGS;
}

int32_t ReportTextField::Event(UI_MESSAGE* event)
{
    // The Esc check stands left of the && so that it sees every event; the topic is set only when
    // it answered false.
    if (!CloseTopLevelOnEsc(*this, *event) && event->type == UI_CODE_DRAW_CURRENT)
        SetGameBookTopicFromText(REPORT_BOOK_TOPIC_TEXT);
    return UI_TEXT_FIELD::Event(event);
}
