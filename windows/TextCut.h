// TextCut.h: copying a text into a fixed buffer, cut to the buffer's length.
#pragma once

#include <cstddef>
#include <cstring>

// Copies at most limit bytes of text into buffer and ends it with a zero
// byte (buffer holds limit + 1 bytes); a null text leaves it empty.
inline void CopyTextCut(char* buffer, size_t limit, const char* text)
{
    const size_t n = text != nullptr ? strnlen(text, limit) : 0;
    if (n > 0)
        std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}
