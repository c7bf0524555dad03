// AfterActionLog.cpp: the after-action log. Every entry is flushed when it is
// written, so the file is complete whenever the program ends; the stream is
// therefore never deleted at shutdown.
#include "core/AfterActionLog.h"

#include <cstring>
#include <new>
#include <string>

#include "core/AllocationCheck.h"
#include "core/Scen2ui.h"
#include "platform/FileName.h"
#include "platform/Path.h"

// Keeps one log stream for the whole program. SetUpAALog closes the previous run's stream and
// opens a new numbered file; AddToAALog then writes to it, and AddToAALogIfEnabled does the same
// behind the option test. Entries that come before a log is open are dropped, unless a test list
// is set, which takes them in place of the file.
std::ofstream* AfterActionLog::mAALog = nullptr;
const uint8_t* AfterActionLog::optionFlag_ = nullptr;
std::vector<std::string>* AfterActionLog::testEntries_ = nullptr;

namespace {

constexpr const char* LOG_FOLDER = "AALogs";
// "AALogs\AALog_" (13 characters) and at most 11 of the scenario name.
constexpr size_t BASE_LENGTH = 24;

// True when a file of that name can be opened for reading.
bool CanOpenForReading(const std::string& path)
{
    std::ifstream probe(platform::NativePath(path));
    return probe.is_open();
}

} // namespace

const uint8_t* AfterActionLog::SetOptionFlag(const uint8_t* flag)
{
    const uint8_t* const previous = optionFlag_;
    optionFlag_ = flag;
    return previous;
}

bool AfterActionLog::IsOptionOn()
{
    return optionFlag_ != nullptr && *optionFlag_ != 0;
}

void AfterActionLog::SetUpAALog()
{
    if (!IsOptionOn())
        return;
    // The old log goes before the scenario name is looked at, so without a name no stream is left
    // and later entries are dropped rather than added to the previous run's file.
    if (mAALog != nullptr) {
        if (mAALog->is_open()) {
            mAALog->flush();
            mAALog->close();
        }
        delete mAALog;
        mAALog = nullptr;
    }
    platform::MakeDirectory(LOG_FOLDER);

    const char* name = Scen2ui::GetScenarioName();
    if (name == nullptr || name[0] == '\0')
        return;

    // The name comes from a scenario file: keep it to one plain file name.
    std::string base = std::string(LOG_FOLDER) + "\\" + "AALog_" + platform::SafeFileName(name);
    // Cut before the run number is added, so the number and extension survive a long name; names
    // that agree in their first 11 characters share one numbering.
    if (base.size() > BASE_LENGTH)
        base.resize(BASE_LENGTH);

    // With runs 1 and 2 already on disk, run 3 is the first that cannot be opened and becomes the
    // new log.
    for (uint64_t run = 1;; ++run) {
        const std::string candidate = base + std::to_string(run) + ".txt";
        if (CanOpenForReading(candidate))
            continue;
        mAALog = new (std::nothrow) std::ofstream(platform::NativePathForCreate(candidate),
                                                  std::ios::out | std::ios::trunc);
        AllocationCheck(mAALog);
        return;
    }
}

char* AfterActionLog::CorrectFormat(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = std::strlen(text);
    const bool endsInLineFeed = length > 0 && text[length - 1] == '\n';
    // Counts the text with its line feed but without the terminator: "ab" and "ab\n" both give 3,
    // so both take 4 bytes.
    const size_t copyLength = endsInLineFeed ? length : length + 1;
    char* copy = new (std::nothrow) char[copyLength + 1];
    AllocationCheck(copy);
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, text, length);
    if (!endsInLineFeed)
        copy[length] = '\n';
    copy[copyLength] = '\0';
    return copy;
}

void AfterActionLog::AddToAALog(const char* text, bool formatted)
{
    if (text == nullptr)
        return;
    // Tested ahead of the stream, so a test needs no open log; the list gets the text before any
    // line feed is added.
    if (testEntries_ != nullptr) {
        testEntries_->emplace_back(text);
        return;
    }
    if (mAALog == nullptr)
        return;
    char* corrected = formatted ? nullptr : CorrectFormat(text);
    const char* entry = formatted ? text : corrected;
    if (entry != nullptr) {
        *mAALog << entry;
        mAALog->flush();
    }
    delete[] corrected;
}

void AfterActionLog::AddToAALogIfEnabled(const char* text, bool formatted)
{
    if (text == nullptr || !IsOptionOn() || (mAALog == nullptr && testEntries_ == nullptr))
        return;
    AddToAALog(text, formatted);
}

std::vector<std::string>* AfterActionLog::SetTestEntries(std::vector<std::string>* entries)
{
    std::vector<std::string>* const previous = testEntries_;
    testEntries_ = entries;
    return previous;
}
