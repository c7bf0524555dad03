// ScratchAnnexFolder.h: generated annex files for the loading benchmarks: a
// scratch folder removed when it goes, and the writer of one file of made-up
// records.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "annex/AnnexFile.h"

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
