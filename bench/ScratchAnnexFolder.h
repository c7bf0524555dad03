// ScratchAnnexFolder.h: generated annex files for the loading benchmarks: a
// scratch folder removed when it goes, the writer of one file of made-up
// records and the writer of a whole database of them.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>

#include "annex/AnnexFile.h"
#include "annex/AnnexTables.h"

// Writes records 1 .. count of class T, each filled by fill(record, id), as
// the annex file fileName in dir (which ends with '/').
template <class T, class Fill>
bool WriteFilledAnnexFile(const std::string& dir, const char* fileName, uint16_t count, Fill fill)
{
    AnnexTable<T> table(fileName);
    for (uint16_t id = 1; id <= count; ++id) {
        T* record = new T(id);
        fill(*record, id);
        table.Insert(record);
    }
    std::ofstream out(dir + fileName, std::ios::binary);
    return WriteAnnexFile(out, table, ANNEX_VERSION) && out.flush();
}

// How many records each annex file of a generated database holds; a file
// left at 0 is written empty, so that a scenario load finds every file.
struct AnnexCounts {
    uint16_t facility = 0;
    uint16_t sensor = 0;
    uint16_t airFacility = 0;
    uint16_t comm = 0;
    uint16_t fuel = 0;
    uint16_t installation = 0;
    uint16_t loadout = 0;
    uint16_t mount = 0;
    uint16_t magazine = 0;
    uint16_t plane = 0;
    uint16_t propulsion = 0;
    uint16_t ship = 0;
    uint16_t sub = 0;
    uint16_t weapon = 0;
    uint16_t weaponRecord = 0;
    uint16_t warhead = 0;
};

// Writes every annex file into dir with the counts' records, each filled by
// fill(record, id), a callable that takes every record class.
template <class Fill>
bool WriteAnnexDatabase(const std::string& dir, const AnnexCounts& n, Fill fill)
{
    const auto write = [&](auto type, const char* fileName, uint16_t count) {
        using T = typename decltype(type)::type;
        return WriteFilledAnnexFile<T>(dir, fileName, count, [&fill](T& r, uint16_t id) { fill(r, id); });
    };
    return write(std::type_identity<FacilityAnnex>{}, ANNEX_FACILITY, n.facility) &&
           write(std::type_identity<SensorAnnex>{}, ANNEX_SENSOR, n.sensor) &&
           write(std::type_identity<AirFacilityAnnex>{}, ANNEX_AIRFACIL, n.airFacility) &&
           write(std::type_identity<CommAnnex>{}, ANNEX_COMM, n.comm) &&
           write(std::type_identity<FuelAnnex>{}, ANNEX_FUEL, n.fuel) &&
           write(std::type_identity<InstallationAnnex>{}, ANNEX_INSTALLA, n.installation) &&
           write(std::type_identity<LoadoutAnnex>{}, ANNEX_LOADOUT, n.loadout) &&
           write(std::type_identity<MountAnnex>{}, ANNEX_MOUNT, n.mount) &&
           write(std::type_identity<MountAnnex>{}, ANNEX_MAGAZINE, n.magazine) &&
           write(std::type_identity<PlaneAnnex>{}, ANNEX_PLANE, n.plane) &&
           write(std::type_identity<PropulsionAnnex>{}, ANNEX_PROPULS, n.propulsion) &&
           write(std::type_identity<ShipAnnex>{}, ANNEX_SHIP, n.ship) &&
           write(std::type_identity<SubAnnex>{}, ANNEX_SUB, n.sub) &&
           write(std::type_identity<WeaponAnnex>{}, ANNEX_WEAPON, n.weapon) &&
           write(std::type_identity<WeaponRec>{}, ANNEX_WEAPREC, n.weaponRecord) &&
           write(std::type_identity<WarheadAnnex>{}, ANNEX_WARHEAD, n.warhead);
}

// A fresh folder under /tmp named after prefix; Dir() is empty when it could
// not be made.
class ScratchAnnexFolder {
public:
    explicit ScratchAnnexFolder(const char* prefix)
    {
        std::string name = std::string("/tmp/") + prefix + "_XXXXXX";
        if (mkdtemp(name.data()) == nullptr)
            return;
        root_ = name;
        dir_ = root_ + "/";
    }
    ~ScratchAnnexFolder()
    {
        std::error_code ignored;
        if (!root_.empty())
            std::filesystem::remove_all(root_, ignored);
    }
    ScratchAnnexFolder(const ScratchAnnexFolder&) = delete;
    ScratchAnnexFolder& operator=(const ScratchAnnexFolder&) = delete;

    const std::string& Dir() const { return dir_; }

private:
    std::string root_;
    std::string dir_;
};
