// annex.cpp: fuzz target of the annex tables: the first byte picks one of the
// sixteen annex files, the rest of the input is that file in a folder where
// the other fifteen hold no records; the tables are loaded (every ID named in
// the reference lists) and the platform lists read, as a scenario's start
// does, and the database viewer's page loader of a platform file's kind runs
// for its first record. No file's records depend on another's while loading,
// so the others being empty hides nothing. The reference lists are named
// once: the load only reads them. An input still opens some thirty files (the
// sixteen, the platform lists' five, the viewer page's), which holds the
// target near a hundred inputs a second.
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "annex/AnnexFile.h"
#include "annex/AnnexTables.h"
#include "annex/PlatformList.h"
#include "annex/TempAnnex.h"
#include "core/StreamFields.h"
#include "fuzz/FuzzTarget.h"

using namespace Annex;

namespace {

const char* const FILES[16] = {ANNEX_AIRFACIL, ANNEX_COMM, ANNEX_FACILITY, ANNEX_FUEL, ANNEX_INSTALLA,
                               ANNEX_LOADOUT,  ANNEX_MOUNT, ANNEX_MAGAZINE, ANNEX_PLANE, ANNEX_PROPULS,
                               ANNEX_SENSOR,   ANNEX_SHIP, ANNEX_SUB, ANNEX_WEAPON, ANNEX_WEAPREC,
                               ANNEX_WARHEAD};

std::string SampleFile(int file)
{
    return fuzz::ReadFile(fuzz::DataDir() + "/ANNEX/" + FILES[file]);
}

// An annex file of the current version without records.
std::string EmptyFile()
{
    std::ostringstream out(std::ios::binary);
    SaveField(out, ANNEX_VERSION);
    SaveField(out, uint16_t{0});
    return out.str();
}

// Reference lists naming IDs 0 to 599 in every table.
void NameEveryID()
{
    std::ostringstream out(std::ios::binary);
    for (int list = 0; list < 16; ++list) {
        SaveField(out, uint16_t{600});
        for (uint16_t id = 0; id < 600; ++id)
            SaveField(out, id);
    }
    std::istringstream in(out.str(), std::ios::binary);
    LoadReferenceLists(in);
}

// The viewer's page of the first record of table.
template <class T>
void ShowFirstPage(const AnnexTable<T>* table, void (*load)(uint16_t))
{
    if (table != nullptr && table->First() != nullptr)
        load(table->First()->GetKey());
}

// The viewer's pages of the platforms of the file read, when it is a
// platform file.
void ShowViewerPages(const char* file)
{
    const AnnexTables& t = Tables();
    const std::string name = file;
    if (name == ANNEX_SHIP)
        ShowFirstPage(t.Ships(), &LoadTempAnnexShip);
    else if (name == ANNEX_SUB)
        ShowFirstPage(t.Subs(), &LoadTempAnnexSub);
    else if (name == ANNEX_PLANE)
        ShowFirstPage(t.Planes(), &LoadTempAnnexPlane);
    else if (name == ANNEX_FACILITY)
        ShowFirstPage(t.Facilities(), &LoadTempAnnexFacility);
    else if (name == ANNEX_WEAPON)
        ShowFirstPage(t.Weapons(), &LoadTempAnnexWeapon);
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    for (int file = 0; file < 16; ++file)
        seeds.Add(FILES[file], std::string(1, static_cast<char>(file)) + SampleFile(file));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        const std::string dir = fuzz::WorkDir() + "/ANNEX";
        std::filesystem::create_directories(dir);
        for (int file = 0; file < 16; ++file)
            fuzz::WriteFile(dir + "/" + FILES[file], EmptyFile());
        fuzz::UseSampleResources();
        NameEveryID();
        SetAnnexDir(dir + "/");
        return dir + "/";
    }();
    if (size < 1)
        return 0;
    const int file = data[0] % 16;
    fuzz::WriteFile(folder + FILES[file], fuzz::Bytes(data + 1, size - 1));
    fuzz::Guarded([&] {
        LoadDatabase(folder);
        LoadPlatformLists(folder);
        ShowViewerPages(FILES[file]);
    });
    // What FreeScenarioAnnex frees but the reference lists (the platform
    // lists' release takes the viewer's tables with them).
    Tables().Delete();
    FreePlatformLists();
    FreeSensorIndexes();
    fuzz::WriteFile(folder + FILES[file], EmptyFile());
    return 0;
}
