// CompareItemText.cpp: the trimmed-text order of the sorted lists. Each side
// is trimmed in place as a span of the row's own text, so no shared buffer
// has to hold both.
#include "windows/CompareItemText.h"

#include <string_view>

#include "widgets/NaturalTextOrder.h"
#include "widgets/UI_NODE.h"
#include "widgets/UI_WIDGET.h"

namespace compare_item_text {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The row's text without blanks at either end; empty without a text.
std::string_view TrimmedTextOf(const UI_NODE* row)
{
    if (row == nullptr)
        return {};
    const auto* text =
        static_cast<const char*>(const_cast<UI_NODE*>(row)->Query(UI_QUERY_GET_TEXT, nullptr, 0));
    if (text == nullptr)
        return {};
    std::string_view trimmed(text);
    while (!trimmed.empty() && IsBlank(trimmed.front()))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && IsBlank(trimmed.back()))
        trimmed.remove_suffix(1);
    return trimmed;
}

}  // namespace compare_item_text

int32_t CompareItemText(const UI_NODE* existing, const UI_NODE* added)
{
    return NaturalTextOrder(compare_item_text::TrimmedTextOf(existing), compare_item_text::TrimmedTextOf(added));
}
