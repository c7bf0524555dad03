// NaturalTextOrder.cpp: the text order with numbers read as numbers.
#include "widgets/NaturalTextOrder.h"

namespace natural_text_order {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the run of digits that starts at from.
size_t DigitRun(std::string_view text, size_t from)
{
    size_t end = from;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end - from;
}

// Two digit runs: by value first (the run without its leading zeros, the
// longer the larger, then digit by digit), then the fewer zeros first.
int32_t CompareRuns(std::string_view x, std::string_view y)
{
    size_t xZeros = 0;
    while (xZeros + 1 < x.size() && x[xZeros] == '0')
        ++xZeros;
    size_t yZeros = 0;
    while (yZeros + 1 < y.size() && y[yZeros] == '0')
        ++yZeros;
    const std::string_view xValue = x.substr(xZeros);
    const std::string_view yValue = y.substr(yZeros);
    if (xValue.size() != yValue.size())
        return xValue.size() < yValue.size() ? -1 : 1;
    const int order = xValue.compare(yValue);   // same length: digit by digit
    if (order != 0)
        return order < 0 ? -1 : 1;
    if (xZeros != yZeros)
        return xZeros < yZeros ? -1 : 1;
    return 0;
}

}  // namespace natural_text_order

int32_t NaturalTextOrder(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (natural_text_order::IsDigit(a[i]) && natural_text_order::IsDigit(b[j])) {
            const size_t aRun = natural_text_order::DigitRun(a, i);
            const size_t bRun = natural_text_order::DigitRun(b, j);
            const int32_t order = natural_text_order::CompareRuns(a.substr(i, aRun), b.substr(j, bRun));
            if (order != 0)
                return order;
            i += aRun;
            j += bRun;
            continue;
        }
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[j]);
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    const bool aLeft = i < a.size();
    const bool bLeft = j < b.size();
    return static_cast<int32_t>(aLeft) - static_cast<int32_t>(bLeft);
}
