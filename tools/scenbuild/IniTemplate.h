// IniTemplate.h: the ready INI file made from the INI template the program
// ships (RESOURCE/default.ini) by the program's own copy rule: nothing
// before the first "##" is copied, and every '@' after it becomes the
// working directory's text.
#pragma once

#include <iosfwd>
#include <string>

// Copies `in` to `out` by that rule with `workingDir` in place of '@'.
// Answers whether `out` is still good.
bool CopyIniTemplate(std::istream& in, std::ostream& out, const std::string& workingDir);
