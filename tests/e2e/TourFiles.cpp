// TourFiles.cpp: the checked copies of the tour's data files.
#include "e2e/TourFiles.h"

#include <cstdint>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The cause when `source` cannot be copied to `target`; empty when the copy
// is whole.
std::string CopyOneFile(const fs::path& source, const fs::path& target)
{
    std::error_code fault;
    const fs::file_status status = fs::status(source, fault);
    if (!fs::exists(status))
        return std::make_error_code(std::errc::no_such_file_or_directory).message();
    if (!fs::is_regular_file(status))
        return "not a regular file";
    const uintmax_t size = fs::file_size(source, fault);
    if (fault)
        return fault.message();
    if (fs::is_directory(target, fault))
        return "a folder of that name is in the way";   // the system says only "Invalid argument"
    if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, fault))
        return fault ? fault.message() : "not copied";
    const uintmax_t copied = fs::file_size(target, fault);
    if (fault)
        return fault.message();
    if (copied != size)
        return "the copy holds " + std::to_string(copied) + " of " + std::to_string(size) + " bytes";
    return "";
}

}  // namespace

bool CopyFilesInto(const fs::path& from, const fs::path& to, const std::vector<std::string>& names,
                   std::string& why)
{
    for (const std::string& name : names) {
        const std::string cause = CopyOneFile(from / name, to / name);
        if (!cause.empty()) {
            why = "cannot copy " + (from / name).string() + " to " + (to / name).string() + ": " + cause;
            return false;
        }
    }
    return true;
}
