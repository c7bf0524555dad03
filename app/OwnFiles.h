// OwnFiles.h: the files the program itself reads or writes whatever game is
// played: the INI file in use and the template it is made from, the palette
// file and the default palette sets, the resource files, the mission name
// word lists and the annex files. A save onto one of them is refused before
// the run, as a save onto the file being run is (ProgramMain.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct OwnFile {
    std::string what;   // as a refusal names it: "the INI file in use"
    std::string path;   // as the program keeps it
};

// Every own file of the settings read (gIniSettings, TheResourceLoader and
// the annex folder), in the order above; a file the settings do not name
// yet (no INI file read, no resource loader) is left out.
std::vector<OwnFile> ProgramOwnFiles();

// The own file that `path` names, existing or not yet (a palette file the
// first exit would make counts), or none.
std::optional<OwnFile> OwnFileAt(const std::string& path);
