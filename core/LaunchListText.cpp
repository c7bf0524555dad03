// LaunchListText.cpp: the launch-list text and its record.
#include "core/LaunchListText.h"

#include <cstring>
#include <istream>
#include <ostream>
#include <string>

#include "core/StreamFields.h"

char gLaunchListText[LaunchListText::TEXT_SIZE] = {};

namespace LaunchListText {

void Set(const char* text)
{
    std::memset(gLaunchListText, 0, TEXT_SIZE);
    if (text != nullptr)
        std::strncpy(gLaunchListText, text, TEXT_SIZE - 1);
}

bool Save(std::ostream& out)
{
    if (!out)
        return false;
    const int16_t length = static_cast<int16_t>(std::strlen(gLaunchListText));   // < TEXT_SIZE
    SaveField<int16_t>(out, length);
    out.write(gLaunchListText, length);
    return static_cast<bool>(out);
}

bool Load(std::istream& in)
{
    if (!in)
        return false;
    int16_t length = 0;
    if (!LoadField(in, length))
        return false;
    if (length < 0) {                  // no text has a negative length: damaged
        in.setstate(std::ios::failbit);
        return false;
    }
    if (length == 0)
        return true;
    // Read the whole record aside first, so that a cut one leaves the text as
    // it was; the record may be longer than the text keeps.
    std::string bytes(static_cast<size_t>(length), '\0');
    if (!in.read(bytes.data(), length))
        return false;
    const size_t kept = bytes.size() < TEXT_SIZE - 1 ? bytes.size() : TEXT_SIZE - 1;
    std::memcpy(gLaunchListText, bytes.data(), kept);
    gLaunchListText[kept] = '\0';
    return true;
}

} // namespace LaunchListText
