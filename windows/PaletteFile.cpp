// PaletteFile.cpp: reading and writing the colour tables (the screen record,
// the window table, the map table) as palette files and default palette sets.
#include "windows/PaletteFile.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Path.h"
#include "simulation/IniFile.h"
#include "windows/DamagedFileReport.h"
#include "windows/MapColourTable.h"

namespace palette_file {

constexpr int32_t VALUES = 9;             // values 1 to 9 of a record
constexpr int32_t SWAPPED_TAIL_BYTES = SWAPPED_RECORD_BYTES - COLOUR_RECORD_BYTES;

constexpr UI_COLOUR_ENTRY BUILT_IN_SCREEN = {{32, 145, 112}, 12, 1, 1, 0, 1, 0, 1};

// The nine value fields of a record in file order, to be filled.
std::array<int32_t*, VALUES> ValueFields(UI_COLOUR_ENTRY& record)
{
    return {&record.carried[1],    &record.carried[2],    &record.fillPattern,
            &record.foreground256, &record.background256, &record.foreground2,
            &record.background2,   &record.foreground16,  &record.background16};
}

// The nine values of a record in file order.
std::array<int32_t, VALUES> Values(const UI_COLOUR_ENTRY& record)
{
    return {record.carried[1],    record.carried[2],    record.fillPattern,
            record.foreground256, record.background256, record.foreground2,
            record.background2,   record.foreground16,  record.background16};
}

bool AllInRange(const std::array<int32_t, VALUES>& values)
{
    for (int32_t value : values) {
        if (value < 0 || value > COLOUR_VALUE_LIMIT)
            return false;
    }
    return true;
}

uint32_t ReverseBytes(uint32_t word)
{
    return (word >> 24) | ((word >> 8) & 0xFF00u) | ((word << 8) & 0xFF0000u) | (word << 24);
}

// Reads exactly count bytes into bytes; false when the stream held fewer.
bool ReadBytes(std::istream& in, uint8_t* bytes, int32_t count)
{
    in.read(reinterpret_cast<char*>(bytes), count);
    return in.gcount() == count;
}

// Every table a palette file reads into, kept so that a refused file can
// put them back whole.
class KeptColours {
public:
    KeptColours() : screen_(ScreenColourRecord), loaded_(LoadedScreenRecord), map_(MapColourTable)
    {
        for (const UI_COLOUR_RECORD* row = UI_DEFAULT_COLOUR_TABLE; row->classId != UI_TABLE_END; ++row)
            window_.push_back(row->colours);
    }

    void PutBack() const
    {
        ScreenColourRecord = screen_;
        LoadedScreenRecord = loaded_;
        MapColourTable = map_;
        size_t kept = 0;
        for (UI_COLOUR_RECORD* row = UI_DEFAULT_COLOUR_TABLE; row->classId != UI_TABLE_END; ++row)
            row->colours = window_[kept++];
    }

private:
    UI_COLOUR_ENTRY screen_;
    UI_COLOUR_ENTRY loaded_;
    std::array<UI_COLOUR_ENTRY, MAP_COLOUR_ENTRIES> map_;
    std::vector<UI_COLOUR_ENTRY> window_;
};

// Reads the next record of a file into record and counts it in load; true
// when it was taken. Once the file is refused (a record refused or cut
// short) nothing more is read.
bool ReadFileRecord(std::istream& in, UI_COLOUR_ENTRY& record, PaletteLoad& load)
{
    if (load.damagedRecord != 0)
        return false;
    const ColourRecordRead read = ReadColourRecord(in, record);
    if (read == ColourRecordRead::REFUSED || read == ColourRecordRead::CUT) {
        load.damagedRecord = load.taken + 1;
        load.cut = read == ColourRecordRead::CUT;
    }
    if (read != ColourRecordRead::TAKEN)
        return false;
    ++load.taken;
    return true;
}

// The text of a refused palette file's report, after its path.
std::string RefusalText(const PaletteLoad& load)
{
    return "record " + std::to_string(load.damagedRecord) + " of " + std::to_string(PaletteRecordCount()) + ": " +
           (load.cut ? "the file ends inside it" : "a value outside 0..255 in either byte order") +
           "; the colours in force are kept";
}

// The hidden temporary a save writes before it replaces target (a Linux
// path): ".<name>.saving" in the same folder, so the rename stays on one file
// system and names no file the user keeps.
std::string SavingTemporary(const std::string& target)
{
    const size_t slash = target.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, nameStart) + "." + target.substr(nameStart) + ".saving";
}

}  // namespace palette_file

namespace palette_file {

// The Linux path of the palette file that start-up refused, "" when it read
// the one it was given (or found none): the exit leaves that file as it is,
// the player's own colours, until the player saves a palette over it.
std::string gRefusedAtStart;

// The start-up call: reads the palette file at path when it opens.
void LoadPaletteFromPath(const char* path)
{
    gRefusedAtStart.clear();
    if (path == nullptr || path[0] == '\0')
        return;
    // A pipe or device of that name could block the start or never end.
    if (!platform::IsRegularFile(path))
        return;
    const std::string native = platform::NativePath(path);
    std::ifstream in(native, std::ios::binary);
    if (!in.is_open())
        return;
    const PaletteLoad load = LoadPaletteFile(in);
    ReportRefusedPalette(native, load);
    if (load.damagedRecord != 0)
        gRefusedAtStart = native;
}

// The exit's call: writes the palette file at path, unless it is the file
// start-up refused.
void SavePaletteToPath(const char* path)
{
    if (path != nullptr && !gRefusedAtStart.empty() && platform::SameFile(path, gRefusedAtStart)) {
        std::printf("PaletteFile: %s: refused at the start; left as it was\n", gRefusedAtStart.c_str());
        std::fflush(stdout);
        return;
    }
    SavePaletteFile(path);
}

void NotePlayerSaved(const char* path)
{
    if (path != nullptr && !gRefusedAtStart.empty() && platform::SameFile(path, gRefusedAtStart))
        gRefusedAtStart.clear();
}

}  // namespace palette_file

UI_COLOUR_ENTRY ScreenColourRecord = palette_file::BUILT_IN_SCREEN;
UI_COLOUR_ENTRY LoadedScreenRecord = palette_file::BUILT_IN_SCREEN;

UI_COLOUR_ENTRY DefaultScreenColour()
{
    return palette_file::BUILT_IN_SCREEN;
}

int32_t PaletteRecordCount()
{
    int32_t rows = 0;
    for (const UI_COLOUR_RECORD* row = UI_DEFAULT_COLOUR_TABLE; row->classId != UI_TABLE_END; ++row)
        ++rows;
    return 1 + rows + MAP_COLOUR_ENTRIES;
}

ColourRecordRead ReadColourRecord(std::istream& in, UI_COLOUR_ENTRY& record)
{
    std::array<uint8_t, COLOUR_RECORD_BYTES> bytes{};
    if (!palette_file::ReadBytes(in, bytes.data(), COLOUR_RECORD_BYTES))
        return in.gcount() == 0 ? ColourRecordRead::ENDED : ColourRecordRead::CUT;
    std::array<int32_t, palette_file::VALUES> values{};
    for (int32_t v = 0; v < palette_file::VALUES; ++v) {
        const uint8_t* word = bytes.data() + 1 + 4 * v;
        values[v] = static_cast<int32_t>(uint32_t{word[0]} | uint32_t{word[1]} << 8 | uint32_t{word[2]} << 16 |
                                         uint32_t{word[3]} << 24);
    }
    if (!palette_file::AllInRange(values)) {
        // Written in the other byte order, with three bytes after the values.
        for (int32_t& value : values)
            value = static_cast<int32_t>(palette_file::ReverseBytes(static_cast<uint32_t>(value)));
        std::array<uint8_t, palette_file::SWAPPED_TAIL_BYTES> tail{};
        if (!palette_file::ReadBytes(in, tail.data(), palette_file::SWAPPED_TAIL_BYTES))
            return ColourRecordRead::CUT;
        // Still out of range: damaged. Values 4 and 5 index the screen
        // palette, so the record keeps what it held.
        if (!palette_file::AllInRange(values))
            return ColourRecordRead::REFUSED;
    }
    record.carried[0] = bytes[0];
    const std::array<int32_t*, palette_file::VALUES> fields = palette_file::ValueFields(record);
    for (int32_t v = 0; v < palette_file::VALUES; ++v)
        *fields[v] = values[v];
    return ColourRecordRead::TAKEN;
}

void WriteColourRecord(std::ostream& out, const UI_COLOUR_ENTRY& record)
{
    std::array<uint8_t, COLOUR_RECORD_BYTES> bytes{};
    bytes[0] = static_cast<uint8_t>(record.carried[0]);
    const std::array<int32_t, palette_file::VALUES> values = palette_file::Values(record);
    for (int32_t v = 0; v < palette_file::VALUES; ++v) {
        const uint32_t value = static_cast<uint32_t>(values[v]);
        uint8_t* word = bytes.data() + 1 + 4 * v;
        word[0] = static_cast<uint8_t>(value);
        word[1] = static_cast<uint8_t>(value >> 8);
        word[2] = static_cast<uint8_t>(value >> 16);
        word[3] = static_cast<uint8_t>(value >> 24);
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), COLOUR_RECORD_BYTES);
}

PaletteLoad LoadPaletteFile(std::istream& in)
{
    const palette_file::KeptColours before;
    PaletteLoad load;
    // The screen record is read whole into LoadedScreenRecord; of it only the
    // fill pattern and the two colours reach the screen.
    if (palette_file::ReadFileRecord(in, LoadedScreenRecord, load)) {
        ScreenColourRecord.fillPattern = LoadedScreenRecord.fillPattern;
        ScreenColourRecord.foreground256 = LoadedScreenRecord.foreground256;
        ScreenColourRecord.background256 = LoadedScreenRecord.background256;
    }
    for (UI_COLOUR_RECORD* row = UI_DEFAULT_COLOUR_TABLE; row->classId != UI_TABLE_END; ++row)
        palette_file::ReadFileRecord(in, row->colours, load);
    for (UI_COLOUR_ENTRY& entry : MapColourTable)
        palette_file::ReadFileRecord(in, entry, load);
    if (load.damagedRecord != 0) {
        before.PutBack();
        load.taken = 0;
    }
    load.complete = load.taken == PaletteRecordCount();
    return load;
}

void ReportRefusedPalette(const std::string& path, const PaletteLoad& load)
{
    if (load.damagedRecord != 0)
        ReportDamagedFile("PaletteFile: " + path + ": " + palette_file::RefusalText(load));
}

bool WritePaletteRecords(std::ostream& out)
{
    WriteColourRecord(out, ScreenColourRecord);
    for (const UI_COLOUR_RECORD* row = UI_DEFAULT_COLOUR_TABLE; row->classId != UI_TABLE_END; ++row)
        WriteColourRecord(out, row->colours);
    for (const UI_COLOUR_ENTRY& entry : MapColourTable)
        WriteColourRecord(out, entry);
    return out.good();
}

bool SavePaletteFile(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    const std::string target = platform::NativePathForCreate(path);
    const std::string temporary = palette_file::SavingTemporary(target);
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.is_open())
            return false;
        written = WritePaletteRecords(out);
        out.close();
        written = written && !out.fail();
    }
    if (written && std::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

int32_t LoadDefaultPalette(int16_t setNumber)
{
    if (gIniSettings.defaultPalettes.empty() || !platform::IsRegularFile(gIniSettings.defaultPalettes))
        return 0;
    std::ifstream in(platform::NativePath(gIniSettings.defaultPalettes), std::ios::binary);
    if (!in.is_open() || setNumber < 0)
        return 0;
    const palette_file::KeptColours before;
    int32_t reached = 0;
    for (int32_t set = 0; set <= setNumber && in.good(); ++set) {
        const PaletteLoad load = LoadPaletteFile(in);
        if (load.damagedRecord != 0) {
            before.PutBack();
            ReportDamagedFile("PaletteFile: " + platform::NativePath(gIniSettings.defaultPalettes) + ": set " +
                              std::to_string(set) + ": " + palette_file::RefusalText(load));
            return 0;
        }
        if (load.taken > 0)
            ++reached;
    }
    return reached;
}
