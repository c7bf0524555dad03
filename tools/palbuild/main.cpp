// palbuild: the default palette set builder. Turns readable set sources (the
// format is described in PaletteSource.h) into the set file the palette
// commands read (the DefaultPalettes key):
//
//   palbuild OUTPUT SOURCE...
//
// Set n of OUTPUT is the built-in colour tables with the changes of the n-th
// SOURCE, written by the program's own palette writer. Exit code 0 on
// success, 1 on any error, with the reason on standard error; OUTPUT is then
// left as it was.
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
    if (argc < 3) {
        std::cerr << "usage: palbuild OUTPUT SOURCE...\n";
        return 1;
    }
    const std::string output = argv[1];

    std::vector<std::vector<PaletteChange>> sets;
    for (int arg = 2; arg < argc; ++arg) {
        std::ifstream in(argv[arg], std::ios::binary);
        if (!in.is_open())
            return Fail(argv[arg], "cannot open");
        std::vector<PaletteChange> changes;
        std::string error;
        if (!ReadPaletteSource(in, changes, error))
            return Fail(argv[arg], error);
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
