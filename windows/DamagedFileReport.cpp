// DamagedFileReport.cpp: the report of a damaged file, before and after the
// desktop exists.
#include "windows/DamagedFileReport.h"

#include <cstdio>

#include "core/ErrorReport.h"
#include "widgets/UI_WIDGET.h"

void ReportDamagedFile(const std::string& text)
{
    if (UI_WIDGET::desktop != nullptr) {
        ErrorBox(text.c_str());
        return;
    }
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}
