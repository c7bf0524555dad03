// IniTemplate.cpp: the INI template's copy rule.
#include "IniTemplate.h"

#include <istream>
#include <ostream>

bool CopyIniTemplate(std::istream& in, std::ostream& out, const std::string& workingDir)
{
    bool copying = false;
    char c = 0;
    while (in.get(c)) {
        if (!copying) {
            // A '#' is followed by a look at the next character: a second '#'
            // starts the copy, anything else is dropped with it.
            char next = 0;
            if (c == '#' && in.get(next) && next == '#')
                copying = true;
            continue;
        }
        if (c == '@')
            out << workingDir;
        else
            out.put(c);
    }
    return static_cast<bool>(out);
}
