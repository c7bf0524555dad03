// OwnFiles.cpp: the list of the program's own files and the look-up of a path
// among them.
#include "app/OwnFiles.h"

#include "annex/AnnexFile.h"
#include "annex/AnnexTables.h"
#include "core/ResourceLoader.h"
#include "platform/Path.h"
#include "simulation/IniFile.h"
#include "windows/MissionNames.h"

// Builds the list afresh from the current settings at each call, and the look-up walks it in
// order, so the earliest entry that matches supplies the wording: were the palette setting to name
// the INI file in use, the answer would be "the INI file in use".
std::vector<OwnFile> ProgramOwnFiles()
{
    std::vector<OwnFile> files;
    if (!gIniSettings.iniPath.empty())
        files.push_back({"the INI file in use", gIniSettings.iniPath});
    files.push_back({"the template of the INI file", INI_TEMPLATE_PATH});
    if (!gIniSettings.palette.empty())
        files.push_back({"the palette file", gIniSettings.palette});
    if (!gIniSettings.defaultPalettes.empty())
        files.push_back({"the file of the default palettes", gIniSettings.defaultPalettes});
    // ShutdownWorld nulls this pointer, so a list built after it lacks the resource files.
    if (TheResourceLoader != nullptr) {
        for (const std::string& path : TheResourceLoader->FilePaths())
            files.push_back({"a resource file", path});
    }
    files.push_back({"a mission name word list", MISSION_NOUN_FILE});
    files.push_back({"a mission name word list", MISSION_ADJECTIVE_FILE});
    for (const char* name : ANNEX_FILES)
        files.push_back({"an annex file", AnnexFilePath(Annex::GetAnnexDir(), name)});
    return files;
}

std::optional<OwnFile> OwnFileAt(const std::string& path)
{
    // The temporary list lives until the loop ends; the answer is a copy of the entry, so it
    // outlasts the list.
    for (const OwnFile& file : ProgramOwnFiles()) {
        if (platform::SameFileOrPlace(path, file.path))
            return file;
    }
    return std::nullopt;
}
