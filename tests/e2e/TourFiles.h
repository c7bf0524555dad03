// TourFiles.h: the files the tour copies from the built data set into its
// run folder, each checked, so that a missing or failed copy stops the tour
// before the program starts instead of showing later as differing shots.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Copies each of `names` from folder `from` into folder `to`, replacing a
// file of that name there, and checks that the copy holds as many bytes as
// its source. Stops at the first that fails: false, with
//   cannot copy FROM/NAME to TO/NAME: CAUSE
// in `why` (the cause the system gives, or what the check found).
bool CopyFilesInto(const std::filesystem::path& from, const std::filesystem::path& to,
                   const std::vector<std::string>& names, std::string& why);
