// CompareItemText.cpp: the trimmed-text order of the sorted lists. Each side
// is trimmed in place as a span of the row's own text, so no shared buffer
// has to hold both.
#include "windows/CompareItemText.h"

#include <cstring>
#include <string_view>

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
    const std::string_view a = compare_item_text::TrimmedTextOf(existing);
    const std::string_view b = compare_item_text::TrimmedTextOf(added);
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    if (common > 0) {
        const int order = std::memcmp(a.data(), b.data(), common);   // unsigned bytes
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}
