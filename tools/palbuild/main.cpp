// palbuild: the default palette set builder. Turns readable set sources (the
// format is described in PaletteSource.h) into the set file the palette
// commands read (the DefaultPalettes key):
//
//   palbuild OUTPUT [--each EACH] SOURCE...
//
// Set n of OUTPUT is the built-in colour tables with the changes of EACH,
// when given, then those of the n-th SOURCE, written by the program's own
// palette writer: EACH holds what every set shares (the map's colours), a
// SOURCE what makes its set's own look. Exit code 0 on success, 1 on any
// error, with the reason on standard error; OUTPUT is then left as it was.
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "PaletteSource.h"
#include "widgets/EventColourTables.h"
#include "windows/MapColourTable.h"
#include "windows/PaletteFile.h"

namespace {

int Fail(const std::string& where, const std::string& what)
{
    std::cerr << "palbuild: " << where << ": " << what << '\n';
    return 1;
}

// Reads the source at path into changes; false, with the reason on standard
// error, when it cannot be opened or read.
bool ReadSourceFile(const char* path, std::vector<PaletteChange>& changes)
{
    std::ifstream in(path, std::ios::binary);
    std::string error = "cannot open";
    if (in.is_open() && ReadPaletteSource(in, changes, error))
        return true;
    Fail(path, error);
    return false;
}

// The built-in tables, taken before any set changes them.
class BuiltInColours {
public:
    BuiltInColours() : screen_(ScreenColourRecord), map_(MapColourTable)
    {
        for (const UI_COLOUR_RECORD* row = UI_DEFAULT_COLOUR_TABLE; row->classId != UI_TABLE_END; ++row)
            window_.push_back(row->colours);
    }
    void Restore() const
    {
        ScreenColourRecord = screen_;
        MapColourTable = map_;
        for (size_t row = 0; row < window_.size(); ++row)
            UI_DEFAULT_COLOUR_TABLE[row].colours = window_[row];
    }

private:
    UI_COLOUR_ENTRY screen_;
    std::array<UI_COLOUR_ENTRY, MAP_COLOUR_ENTRIES> map_;
    std::vector<UI_COLOUR_ENTRY> window_;
};

}  // namespace

int main(int argc, char** argv)
{
    int first = 2;
    const bool withEach = argc > 3 && std::string(argv[2]) == "--each";
    if (withEach)
        first = 4;
    if (argc <= first) {
        std::cerr << "usage: palbuild OUTPUT [--each EACH] SOURCE...\n";
        return 1;
    }
    const std::string output = argv[1];

    std::vector<PaletteChange> each;
    if (withEach && !ReadSourceFile(argv[3], each))
        return 1;
    std::vector<std::vector<PaletteChange>> sets;
    for (int arg = first; arg < argc; ++arg) {
        std::vector<PaletteChange> changes = each;
        if (!ReadSourceFile(argv[arg], changes))
            return 1;
        sets.push_back(std::move(changes));
    }

    // Written beside the output and renamed over it once whole.
    const std::string temporary = output + ".part";
    const BuiltInColours builtIn;
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.is_open())
            return Fail(output, "cannot write");
        written = true;
        for (const std::vector<PaletteChange>& changes : sets) {
            builtIn.Restore();
            ApplyPaletteChanges(changes);
            written = WritePaletteRecords(out) && written;
        }
        out.close();
        written = written && !out.fail();
    }
    if (!written || std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::remove(temporary.c_str());
        return Fail(output, "cannot write");
    }
    return 0;
}
