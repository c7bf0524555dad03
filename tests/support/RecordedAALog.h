// RecordedAALog.h: for its scope, the after-action log's option is on and its
// entries are kept, whole and in order, in place of the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/AfterActionLog.h"

class RecordedAALog {
public:
    RecordedAALog()
        : previousFlag_(AfterActionLog::SetOptionFlag(&on_)), previousEntries_(AfterActionLog::SetTestEntries(&entries))
    {
    }
    ~RecordedAALog()
    {
        AfterActionLog::SetTestEntries(previousEntries_);
        AfterActionLog::SetOptionFlag(previousFlag_);
    }
    RecordedAALog(const RecordedAALog&) = delete;
    RecordedAALog& operator=(const RecordedAALog&) = delete;

    // The entries joined, as the file would hold them but for the line
    // feed the log adds to an entry without one.
    std::string Text() const
    {
        std::string text;
        for (const std::string& entry : entries)
            text += entry;
        return text;
    }

    std::vector<std::string> entries;

private:
    const uint8_t on_ = 1;
    const uint8_t* previousFlag_;
    std::vector<std::string>* previousEntries_;
};
