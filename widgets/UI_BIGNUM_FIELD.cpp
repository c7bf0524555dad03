// UI_BIGNUM_FIELD.cpp: the big-number field's construction, requests,
// leaving step, and validation against its range list with the report of a
// refused number.
#include "widgets/UI_BIGNUM_FIELD.h"

#include "core/TextUtil.h"
#include "widgets/FrameworkHooks.h"
#include "widgets/UI_WINDOW.h"

// Keeps a decimal number and its typed text in step: ShowValue exports the number into the text,
// and Import reads the text back. Reading and writing go through value, which points at ownValue
// or at the caller's own number. Event hands leaving and confirming to EndEditing, with one step
// that reads the text and one that shows the value. Validate parses into a number of its own, so a
// refused text never touches value there.
const char* const UI_BIGNUM_OUT_OF_RANGE = "The number %s must be in the range %s.";
const char* const UI_BIGNUM_INVALID = "The number %s is invalid.";

namespace {

constexpr int32_t UI_BIGNUM_FIELD_OUT_OF_RANGE = 1;
constexpr int32_t INVALID = 2;

// True when one item of the range list holds number.
bool InsideRanges(const char* range, const UI_BIGNUM& number)
{
    char low[UI_FIELD_MAX_LENGTH];
    char high[UI_FIELD_MAX_LENGTH];
    // ParseRange answers where the next item starts, or null after the last one. The null test
    // comes after the comparison, so the last item is checked too: with "1..10/20..30", 25 fails
    // the first item and passes the second.
    for (const char* rest = range;;) {
        rest = UI_STRING_FIELD::ParseRange(rest, low, high);
        UI_BIGNUM lowNumber;
        UI_BIGNUM highNumber;
        lowNumber.Import(low);
        highNumber.Import(high);
        // Both ends belong to the range. For 10 in 1..10 the first Compare answers 1 for greater
        // and the second answers 1 for equal.
        if (number.Compare(lowNumber, 1, 0, 1) == 1 && number.Compare(highNumber, 0, 1, 1) == 1)
            return true;
        if (rest == nullptr)
            return false;
    }
}

} // namespace

UI_BIGNUM_FIELD::UI_BIGNUM_FIELD(int32_t left, int32_t top, int32_t width, UI_BIGNUM* newValue,
                                 const char* newRange, uint16_t newNumberFlags, uint16_t objectFlags,
                                 UI_CALLBACK userFunction)
    : UI_STRING_FIELD(left, top, width, nullptr, UI_FIELD_MAX_LENGTH, 0, objectFlags, userFunction),
      numberFlags(newNumberFlags), value(&ownValue), range(StringDuplicate(newRange))
{
    // Here the flag speaks of the number, which stays the caller's. The base was given the same
    // flag with a null text, so the field needs a buffer for the formatted digits.
    if (flags & UI_FLAG_TEXT_NOT_COPIED)
        TakeOwnBuffer();
    UI_BIGNUM_FIELD::Query(UI_QUERY_INITIALISE, nullptr, UI_ID_BIGNUM_FIELD);
    SetValue(newValue);
}

UI_BIGNUM_FIELD::~UI_BIGNUM_FIELD()
{
    delete[] range;
}

void* UI_BIGNUM_FIELD::Query(int32_t request, void* data, uint16_t objectID)
{
    if (objectID == 0)
        objectID = UI_ID_BIGNUM_FIELD;
    if (request != UI_QUERY_INITIALISE)
        return TypedFieldQuery(request, data, objectID, UI_ID_BIGNUM_FIELD, &numberFlags);
    SetClassChain({UI_ID_BIGNUM_FIELD, UI_ID_NUMBER_FIELD, UI_ID_STRING_FIELD});
    RelayOutIfShown(objectID, UI_ID_BIGNUM_FIELD);
    return data;
}

void UI_BIGNUM_FIELD::SetValue(UI_BIGNUM* newValue)
{
    // With the flag the field works directly on the caller's number, which must outlive it.
    // Otherwise the contents are copied, and a null newValue only shows the present value again.
    if ((flags & UI_FLAG_TEXT_NOT_COPIED) && newValue != nullptr)
        value = newValue;
    else if (newValue != nullptr && newValue != value)
        value->Copy(*newValue);
    ShowValue(*value);
}

UI_BIGNUM* UI_BIGNUM_FIELD::GetValue()
{
    value->Import(text);
    return value;
}

void UI_BIGNUM_FIELD::ShowValue(const UI_BIGNUM& shown)
{
    char formatted[UI_FIELD_MAX_LENGTH];
    shown.Export(formatted, numberFlags, sizeof formatted);
    ShowText(formatted);
}

int32_t UI_BIGNUM_FIELD::Validate(int32_t processError)
{
    UI_BIGNUM work;
    const bool tooLong = work.Import(text);
    // Import leaves zero when there are more than 30 integer digits, so the overflow must be
    // remembered apart from the number.
    int32_t result = tooLong ? UI_BIGNUM_FIELD_OUT_OF_RANGE : 0;
    // A number refused for its length stays refused, whatever the ranges.
    if (range != nullptr && !tooLong && !InsideRanges(range, work))
        result = UI_BIGNUM_FIELD_OUT_OF_RANGE;
    status &= ~UI_STATUS_INVALID;
    if (result == 0 || errorSystem == nullptr) {
        ShowValue(work);
        return result;
    }
    if (processError == 0)
        return result;
    // Without a range list the refusal can only come from the length, and the range message would
    // have no range to name.
    if (result == UI_BIGNUM_FIELD_OUT_OF_RANGE && range == nullptr)
        result = INVALID;
    // A callback status already set by an outer call must survive this report, so it is cleared
    // below only if it was set here.
    const bool busy = status & UI_STATUS_IN_CALLBACK;
    status |= UI_STATUS_IN_CALLBACK;
    const int32_t answer = errorSystem->ReportError(desktop, UI_ERROR_LET_STAND,
                                                    result == INVALID ? UI_BIGNUM_INVALID : UI_BIGNUM_OUT_OF_RANGE,
                                                    text, range != nullptr ? range : "");
    if (!busy)
        status &= ~UI_STATUS_IN_CALLBACK;
    if (answer != UI_ERROR_LET_STAND)
        return -1;
    status |= UI_STATUS_INVALID;
    // A number the user lets stand counts as accepted when it was out of range, but the field
    // keeps its invalid mark.
    return result == UI_BIGNUM_FIELD_OUT_OF_RANGE ? 0 : INVALID;
}

int32_t UI_BIGNUM_FIELD::Event(UI_MESSAGE* event)
{
    const int32_t code = MapEvent(event, UI_ID_BIGNUM_FIELD);
    switch (code) {
    case UI_CODE_DEACTIVATE:
    case UI_CODE_SELECT:
        return EndEditing(event, *value, [this] { value->Import(text); }, [this] { ShowValue(*value); });
    case UI_CODE_LAYOUT:
        // The text is rewritten from the value first, so the string field lays out the current
        // number.
        ShowValue(*value);
        return UI_STRING_FIELD::Event(event);
    default:
        return UI_STRING_FIELD::Event(event);
    }
}
