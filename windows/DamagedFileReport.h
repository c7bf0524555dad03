// DamagedFileReport.h: ReportDamagedFile, the one way the window layer's
// loaders say that a file was refused or fallen back from for its damage.
// The report gateway itself is core/ErrorReport.h.
#pragma once

#include <string>

// Shows text (which names the file and the cause) in an error box once the
// desktop exists; before it, writes text and a newline to standard output,
// where start-up's reports go (an error box is then shown to no one).
void ReportDamagedFile(const std::string& text);
