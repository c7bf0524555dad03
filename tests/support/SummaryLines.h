// SummaryLines.h: a headless run's printed summary as lines, for tests that
// check what a user reads.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "simulation/HeadlessRun.h"

// The summary as PrintHeadlessReport writes it, one string a line, without
// the line ends.
inline std::vector<std::string> SummaryLines(const HeadlessReport& report)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
        return {};
    PrintHeadlessReport(report, file);
    std::rewind(file);
    std::vector<std::string> lines;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    std::fclose(file);
    return lines;
}
