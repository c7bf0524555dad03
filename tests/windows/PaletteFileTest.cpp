// PaletteFileTest.cpp: the palette file and the default palette sets, reader
// and writer together: the built-in file's size and first record, round
// trips, both byte orders, damaged and short files, the sets, the colours a
// widget then gets, and the start-up calls (the file read at start, written
// at the first exit, the display's background).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "simulation/IniFile.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StartupCalls.h"
#include "support/Bytes.h"
#include "support/MemoryScreen.h"
#include "support/Sanitizers.h"
#include "support/StartupScene.h"
#include "support/TempTree.h"
#include "widgets/EventColourTables.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "windows/MapColourTable.h"
#include "windows/PaletteFile.h"
#include "windows/WindowsFills.h"

namespace {

// Checks the palette code by pushing the global colour tables through it and comparing what comes
// back. Scramble or a single edit changes the tables, Written turns them into bytes, the bytes may
// then be cut, damaged or byte-swapped, and the loader reads them from a string stream or from a
// file in the temporary tree. Results are compared as text per record or as the bytes of a second
// Written. The tables are shared by the whole program, so the fixtures hold a SavedColours, and
// tests call its Restore between writing and loading so that a load that did nothing cannot pass.
constexpr size_t BUILT_IN_FILE_BYTES = 4255;
// One screen record, 37 window rows and 77 map entries make 115; at 37 bytes each (a fill byte and
// nine 4-byte values) that gives the 4255 above.
constexpr int32_t BUILT_IN_RECORDS = 115;
constexpr int32_t WINDOW_ROWS = UI_DEFAULT_COLOUR_RECORDS;   // 37
constexpr int32_t FIRST_MAP_RECORD = 1 + WINDOW_ROWS;

// Joins all ten values of a record into one string, so that a single EXPECT_EQ compares the whole
// record and a failure prints every value.
std::string Text(const UI_COLOUR_ENTRY& e)
{
    std::ostringstream out;
    out << e.carried[0] << " | " << e.carried[1] << ' ' << e.carried[2] << ' ' << e.fillPattern << ' '
        << e.foreground256 << ' ' << e.background256 << ' ' << e.foreground2 << ' ' << e.background2 << ' '
        << e.foreground16 << ' ' << e.background16;
    return out.str();
}

// Takes the values in file order, so expectations can be written like the bytes of RecordBytes:
// the fill and the first two values go to carried, the third to fillPattern, the fourth and fifth
// to the 256-colour pair. Exactly nine values are needed, since v[8] is read without a check.
UI_COLOUR_ENTRY Entry(int32_t fill, std::initializer_list<int32_t> nine)
{
    const std::vector<int32_t> v(nine);
    return UI_COLOUR_ENTRY{{fill, v[0], v[1]}, v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
}

// One record's bytes: the fill byte and nine values, little-endian, or
// big-endian followed by the three bytes of that form.
std::string RecordBytes(int fill, std::initializer_list<uint32_t> nine, bool bigEndian = false)
{
    std::string s(1, static_cast<char>(fill));
    for (uint32_t value : nine) {
        for (int b = 0; b < 4; ++b) {
            // For 0x01020304 the shifts 0, 8, 16, 24 give the bytes 04 03 02 01; the big-endian
            // shifts 24, 16, 8, 0 give 01 02 03 04.
            const int shift = bigEndian ? 24 - 8 * b : 8 * b;
            s.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    // Brings the big-endian form to 40 bytes. The filler is not zero, so a reader that fails to
    // skip it takes 7E as the start of the next record.
    if (bigEndian)
        s += std::string(3, '\x7E');
    return s;
}

// The record at index in file order: the screen record, the window rows,
// the map entries. The screen's slot answers the loaded screen record.
UI_COLOUR_ENTRY& RecordInFileOrder(int32_t index)
{
    if (index == 0)
        return LoadedScreenRecord;
    // Indexes 1 to 37 are window rows 0 to 36; index 38 is map entry 0 and index 114 is map entry
    // 76.
    if (index < FIRST_MAP_RECORD)
        return UI_DEFAULT_COLOUR_TABLE[index - 1].colours;
    return MapColourTable[index - FIRST_MAP_RECORD];
}

// Every record of the tables, in file order, with its values made distinct
// from the built-in ones and from each other (all within 0..255); the screen
// record goes to ScreenColourRecord.
void Scramble(int32_t seed)
{
    for (int32_t index = 0; index < BUILT_IN_RECORDS; ++index) {
        // The writer takes record 0 from ScreenColourRecord, while RecordInFileOrder answers the
        // loaded one, so the screen needs its own case here. LoadedScreenRecord is left as it was.
        UI_COLOUR_ENTRY& e = index == 0 ? ScreenColourRecord : RecordInFileOrder(index);
        // Steps of 29 between fields and 7 between records keep neighbours apart, so a shifted
        // field or record shows. With index 1 and seed 1, value(1) is 7 + 29 + 201 = 237 and
        // value(2) is 266 % 256 = 10.
        const auto value = [&](int32_t v) { return (index * 7 + v * 29 + seed + 200) % 256; };
        e = UI_COLOUR_ENTRY{{(index + seed + 33) % 256, value(1), value(2)}, value(3), value(4), value(5),
                            value(6), value(7), value(8), value(9)};
    }
}

// Serves as a snapshot of the colours in force: two equal results mean that no screen, window or
// map value changed. LoadedScreenRecord is not part of it, so tests that care compare that one
// separately.
std::string Written()
{
    std::ostringstream out;
    EXPECT_TRUE(WritePaletteRecords(out));
    return out.str();
}

// Binary mode keeps bytes that look like line ends from being translated. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps every colour table, the screen records, the set file's name, the
// start-up calls and the display's background as they were, and puts them
// back after the test.
class SavedColours {
public:
    // Copies values, except for programBackground, where the pointer itself is kept because
    // InstallPaletteFileCalls points it elsewhere.
    SavedColours()
        : screen_(ScreenColourRecord), loaded_(LoadedScreenRecord), map_(MapColourTable),
          defaultPalettes_(gIniSettings.defaultPalettes), calls_(SimulationCallsSeam().Get()),
          programBackground_(UI_FG_DISPLAY::programBackground), background_(UI_FG_DISPLAY::backgroundColours)
    {
        // Only the colours of a row are kept, not the rest of the row, because a palette load
        // replaces nothing else there.
        for (int32_t row = 0; row < WINDOW_ROWS; ++row)
            window_.push_back(UI_DEFAULT_COLOUR_TABLE[row].colours);
    }
    ~SavedColours() { Restore(); }
    SavedColours(const SavedColours&) = delete;
    SavedColours& operator=(const SavedColours&) = delete;

    // The colours as they were (the built-in ones in these tests).
    void Restore() const
    {
        // May be called any number of times during a test, as the saved copies are never changed.
        // It also undoes InstallPaletteFileCalls and the defaultPalettes name, so a loop that
        // restores has to set those again afterwards.
        ScreenColourRecord = screen_;
        LoadedScreenRecord = loaded_;
        MapColourTable = map_;
        for (int32_t row = 0; row < WINDOW_ROWS; ++row)
            UI_DEFAULT_COLOUR_TABLE[row].colours = window_[row];
        gIniSettings.defaultPalettes = defaultPalettes_;
        SimulationCallsSeam().Set(calls_);
        UI_FG_DISPLAY::programBackground = programBackground_;
        UI_FG_DISPLAY::backgroundColours = background_;
    }

private:
    UI_COLOUR_ENTRY screen_, loaded_;
    std::array<UI_COLOUR_ENTRY, MAP_COLOUR_ENTRIES> map_;
    std::vector<UI_COLOUR_ENTRY> window_;
    std::string defaultPalettes_;
    SimulationCalls calls_;
    const UI_COLOUR_ENTRY* programBackground_;
    UI_COLOUR_ENTRY background_;
};

// The member is built after the temporary tree and destroyed before it, so the colours and calls
// are back in place before the tree is torn down.
class PaletteFile : public InTempTree {
protected:
    SavedColours saved;
};

// As the base is built first, the calls saved here are those in force once the start-up scene
// stands, and they are put back before the scene is taken down.
class PaletteAtExit : public StartupScene {
protected:
    SavedColours saved;
};

}  // namespace

// ---- the built-in tables ----

TEST_F(PaletteFile, TheBuiltInTablesWrite4255BytesScreenRecordFirst)
{
    EXPECT_EQ(PaletteRecordCount(), BUILT_IN_RECORDS);
    const std::string file = Written();
    // Fatal on purpose: the substr calls below throw if the file is too short to reach their
    // offset.
    ASSERT_EQ(file.size(), BUILT_IN_FILE_BYTES);
    EXPECT_EQ(file.substr(0, COLOUR_RECORD_BYTES), RecordBytes(32, {145, 112, 12, 1, 1, 0, 1, 0, 1}));

    struct Row {
        const char* name;
        int32_t record;   // in file order
        std::string bytes;
    };
    // Samples both ends of each group and the entries where the colour changes. Map entry 0 is
    // record 38 at byte 38 * 37 = 1406; map entry 76 is record 114 at byte 4218 and ends the file
    // at 4255.
    const Row rows[] = {
        {"window row 0 (18/4)", 1, RecordBytes(32, {63, 15, 1, 1, 15, 1, 0, 0, 1})},
        {"window row 16 (1005/0), the one fill byte 176", 17, RecordBytes(176, {113, 15, 1, 7, 7, 0, 1, 0, 3})},
        {"window row 36 (2104/0)", 37, RecordBytes(32, {17, 0, 1, 1, 1, 0, 0, 0, 0})},
        {"map entry 0", FIRST_MAP_RECORD, RecordBytes(32, {241, 112, 1, 1, 1, 1, 0, 3, 0})},
        {"map entry 13", FIRST_MAP_RECORD + 13, RecordBytes(32, {241, 112, 1, 11, 11, 1, 0, 3, 0})},
        {"map entry 26", FIRST_MAP_RECORD + 26, RecordBytes(32, {241, 112, 1, 12, 12, 1, 0, 3, 0})},
        {"map entry 27, first area", FIRST_MAP_RECORD + 27, RecordBytes(32, {17, 0, 1, 245, 245, 0, 0, 0, 0})},
        {"map entry 32, last area", FIRST_MAP_RECORD + 32, RecordBytes(32, {17, 0, 1, 0, 15, 0, 0, 0, 0})},
        {"map entry 35", FIRST_MAP_RECORD + 35, RecordBytes(32, {241, 112, 1, 14, 14, 1, 0, 3, 0})},
        {"map entry 76", FIRST_MAP_RECORD + 76, RecordBytes(32, {241, 112, 1, 5, 5, 1, 0, 3, 0})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(file.substr(static_cast<size_t>(r.record) * COLOUR_RECORD_BYTES, COLOUR_RECORD_BYTES), r.bytes);
    }
}

TEST_F(PaletteFile, EveryMapEntryStartsFromItsBuiltInColour)
{
    // Foreground and background of entries 0 to 13, which use one colour for both.
    const int32_t lines[] = {1, 2, 7, 8, 15, 1, 1, 4, 14, 5, 6, 9, 10, 11};
    // Foreground and background of entries 27 to 32, the only ones where the two can differ; index
    // 30 takes areas[3], which is 13 on 15.
    const int32_t areas[][2] = {{245, 245}, {228, 228}, {17, 17}, {13, 15}, {5, 15}, {0, 15}};
    const int32_t symbols[] = {1, 4, 14};   // entries 33 to 35
    for (int32_t index = 0; index < MAP_COLOUR_ENTRIES; ++index) {
        SCOPED_TRACE(index);
        UI_COLOUR_ENTRY expected;
        if (index >= 27 && index <= 32) {
            expected = Entry(32, {17, 0, 1, areas[index - 27][0], areas[index - 27][1], 0, 0, 0, 0});
        } else {
            // The ranges are tested in rising order, so each branch relies on those before it:
            // entry 13 gives lines[13] = 11, entry 20 gives 12, entry 34 gives symbols[1] = 4, and
            // entry 40 keeps 5.
            int32_t c = 5;   // entries 36 to 76
            if (index < 14)
                c = lines[index];
            else if (index < 27)
                c = 12;
            else if (index <= 35)
                c = symbols[index - 33];
            expected = Entry(32, {241, 112, 1, c, c, 1, 0, 3, 0});
        }
        EXPECT_EQ(Text(MapColourTable[index]), Text(expected));
        // The live table and the function that answers the built-in colour must agree as long as
        // nothing has been loaded.
        EXPECT_EQ(Text(DefaultMapColour(index)), Text(expected));
    }
    // 77 is one past the last entry; an index outside the table on either side gets the colour of
    // entry 0.
    EXPECT_EQ(Text(DefaultMapColour(77)), Text(DefaultMapColour(0)));
    EXPECT_EQ(Text(DefaultMapColour(-1)), Text(DefaultMapColour(0)));
}

// ---- round trips ----

TEST_F(PaletteFile, ARoundTripRestoresEveryWindowRowAndMapEntry)
{
    Scramble(1);
    const std::string file = Written();
    std::vector<std::string> expected;
    // Starts at 1 because slot 0 answers LoadedScreenRecord, which Scramble does not touch; the
    // screen is compared on its own through writtenScreen.
    for (int32_t index = 1; index < BUILT_IN_RECORDS; ++index)
        expected.push_back(Text(RecordInFileOrder(index)));
    const UI_COLOUR_ENTRY writtenScreen = ScreenColourRecord;
    // Without this the tables would still hold the scrambled values, and the comparison would pass
    // even if the load took nothing.
    saved.Restore();

    std::istringstream in(file);
    const PaletteLoad load = LoadPaletteFile(in);
    EXPECT_EQ(load.taken, BUILT_IN_RECORDS);
    EXPECT_EQ(load.damagedRecord, 0);
    EXPECT_TRUE(load.complete);
    // The reader must stop exactly at the end of the last record, with no byte left over.
    EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
    for (int32_t index = 1; index < BUILT_IN_RECORDS; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Text(RecordInFileOrder(index)), expected[index - 1]);
    }
    EXPECT_EQ(Text(LoadedScreenRecord), Text(writtenScreen));
    // Written again: the same bytes but the screen record's unapplied fields.
    const std::string again = Written();
    EXPECT_EQ(again.substr(COLOUR_RECORD_BYTES), file.substr(COLOUR_RECORD_BYTES));
}

// All ten values of a file's first record end up in LoadedScreenRecord, but only three of them
// reach ScreenColourRecord.
TEST_F(PaletteFile, TheScreenRecordChangesOnlyPatternAndColoursOfTheScreen)
{
    const UI_COLOUR_ENTRY before = ScreenColourRecord;
    std::string file = Written();
    // Every value differs from the built-in screen record, so a field copied by mistake would show
    // up in the text.
    file.replace(0, COLOUR_RECORD_BYTES, RecordBytes(65, {200, 201, 9, 4, 14, 202, 203, 204, 205}));
    std::istringstream in(file);
    LoadPaletteFile(in);

    UI_COLOUR_ENTRY expected = before;
    expected.fillPattern = 9;
    expected.foreground256 = 4;
    expected.background256 = 14;
    EXPECT_EQ(Text(ScreenColourRecord), Text(expected));
    EXPECT_EQ(Text(LoadedScreenRecord), Text(Entry(65, {200, 201, 9, 4, 14, 202, 203, 204, 205})));
}

// ---- one record ----

TEST(ReadColourRecord, TakesEitherByteOrderAndRefusesAValueOutOfRangeInBoth)
{
    // Ten distinct values that no row's bytes contain as a whole, so a refused or cut read that
    // wrote even one field is noticed.
    const UI_COLOUR_ENTRY previous = Entry(32, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    struct Row {
        const char* name;
        std::string bytes;
        ColourRecordRead answer;
        UI_COLOUR_ENTRY record;
        std::streamoff position;   // where the stream stands after it; -1 failed
    };
    // Bytes after the record that are not part of it: the stream position then tells whether 37 or
    // 40 bytes were consumed.
    const std::string next = "NEXT";
    // The byte order follows from the range 0..255. A big-endian 241 read as little-endian is
    // 0xF1000000, out of range, so the reversed reading is used and three more bytes are consumed.
    // A record is refused when neither order fits, and its 40 bytes are consumed all the same. An
    // empty stream answers ENDED, not CUT, which lets a file end between two records without
    // damage.
    const Row rows[] = {
        {"little-endian, 37 bytes", RecordBytes(176, {113, 15, 1, 7, 7, 0, 1, 0, 3}) + next,
         ColourRecordRead::TAKEN, Entry(176, {113, 15, 1, 7, 7, 0, 1, 0, 3}), 37},
        {"all values at the edges", RecordBytes(0, {0, 255, 0, 255, 0, 255, 0, 255, 0}) + next,
         ColourRecordRead::TAKEN, Entry(0, {0, 255, 0, 255, 0, 255, 0, 255, 0}), 37},
        {"big-endian with three bytes after, 40 bytes", RecordBytes(32, {241, 112, 1, 9, 5, 1, 0, 3, 0}, true) + next,
         ColourRecordRead::TAKEN, Entry(32, {241, 112, 1, 9, 5, 1, 0, 3, 0}), 40},
        {"big-endian all 0 reads as little-endian, the next 3 bytes stay",
         RecordBytes(32, {0, 0, 0, 0, 0, 0, 0, 0, 0}, true) + next, ColourRecordRead::TAKEN,
         Entry(32, {0, 0, 0, 0, 0, 0, 0, 0, 0}), 37},
        // Used to be taken byte-reversed as 65536, an index far past the
        // 256-entry palette.
        {"256 little-endian is 65536 reversed: refused, 40 bytes",
         RecordBytes(32, {1, 1, 1, 256, 1, 1, 1, 1, 1}) + Bytes({1, 2, 3}) + next, ColourRecordRead::REFUSED,
         previous, 40},
        {"-1 in either order: refused", RecordBytes(32, {1, 1, 1, 1, 0xFFFFFFFFu, 1, 1, 1, 1}) + Bytes({1, 2, 3}) + next,
         ColourRecordRead::REFUSED, previous, 40},
        {"big-endian with a value out of range: refused",
         RecordBytes(32, {1, 2, 3, 0x00000100u, 5, 6, 7, 8, 9}, true) + next, ColourRecordRead::REFUSED, previous,
         40},
        {"36 bytes: cut, record kept", RecordBytes(32, {9, 9, 9, 9, 9, 9, 9, 9, 9}).substr(0, 36),
         ColourRecordRead::CUT, previous, -1},
        {"1 byte: cut", "\x20", ColourRecordRead::CUT, previous, -1},
        {"big-endian without its three bytes: cut, record kept",
         RecordBytes(32, {9, 9, 9, 9, 9, 9, 9, 9, 9}, true).substr(0, 38), ColourRecordRead::CUT, previous, -1},
        {"nothing", "", ColourRecordRead::ENDED, previous, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UI_COLOUR_ENTRY record = previous;
        std::istringstream in(r.bytes);
        EXPECT_EQ(ReadColourRecord(in, record), r.answer);
        EXPECT_EQ(Text(record), Text(r.record));
        // tellg answers -1 on a failed stream, so for cut and ended input the failure itself is
        // checked.
        if (r.position < 0) {
            EXPECT_TRUE(in.fail());
        } else {
            EXPECT_EQ(static_cast<std::streamoff>(in.tellg()), r.position);
        }
    }
}

TEST(WriteColourRecord, WritesTheFillByteAndNineLittleEndianValues)
{
    std::ostringstream out;
    WriteColourRecord(out, Entry(176, {113, 15, 1, 7, 7, 0, 1, 0, 3}));
    // The writer does not check ranges: a fill of 0x1FF keeps only its low byte FF, and 0x01020304
    // goes out in full as 04 03 02 01.
    WriteColourRecord(out, Entry(0x1FF, {255, 0, 0, 0, 0, 0, 0, 0, 0x01020304}));
    EXPECT_EQ(out.str(), RecordBytes(176, {113, 15, 1, 7, 7, 0, 1, 0, 3}) +
                             RecordBytes(0xFF, {255, 0, 0, 0, 0, 0, 0, 0, 0x01020304}));
}

// ---- whole files ----

TEST_F(PaletteFile, ABigEndianFileReadsAsTheLittleEndianOne)
{
    Scramble(2);
    const std::string little = Written();
    std::string big;
    for (size_t at = 0; at < little.size(); at += COLOUR_RECORD_BYTES) {
        big.push_back(little[at]);
        // The words start after the fill byte, at offsets 1, 5 and so on up to 33, and each is
        // reversed in place; the fill byte has no byte order.
        for (size_t word = at + 1; word < at + COLOUR_RECORD_BYTES; word += 4)
            big += std::string{little[word + 3], little[word + 2], little[word + 1], little[word]};
        // The big-endian form takes 40 bytes a record, so the whole file grows from 4255 to 115 *
        // 40 = 4600.
        big += "\x01\x02\x03";
    }
    saved.Restore();
    std::istringstream fromLittle(little);
    LoadPaletteFile(fromLittle);
    // The reference is what the tables write after loading the little-endian file, not that file
    // itself: the screen record is applied only in part, so its bytes would differ.
    const std::string expected = Written();

    // Takes the first load back, so the equality below can only come from the big-endian file.
    saved.Restore();
    std::istringstream fromBig(big);
    const PaletteLoad load = LoadPaletteFile(fromBig);
    EXPECT_EQ(load.taken, BUILT_IN_RECORDS);
    EXPECT_EQ(Written(), expected);
}

// A refused record refuses the file whole: the records before it were taken
// and those after it read, half a palette over the colours in force.
TEST_F(PaletteFile, ADamagedRecordRefusesTheWholeFile)
{
    Scramble(3);
    std::string file = Written();
    // Window row 3 (record 5) damaged: a value out of range in both orders,
    // in a record of the 40-byte form.
    const size_t at = 4 * COLOUR_RECORD_BYTES;
    // The new record is 40 bytes in place of 37, so the records after it still line up for a
    // reader that carries on past the damage.
    file.replace(at, COLOUR_RECORD_BYTES, RecordBytes(32, {1, 1, 1, 1, 0x7FFFFF00u, 1, 1, 1, 1}) + "xyz");
    // The colours in force now differ both from the file and from the built-in ones, so a partial
    // load and a reset to the defaults would both be seen.
    Scramble(4);
    const std::string before = Written();
    const std::string beforeLoaded = Text(LoadedScreenRecord);
    std::istringstream in(file);
    const PaletteLoad load = LoadPaletteFile(in);
    // Damaged records are counted from 1: the one at byte 4 * 37 = 148 is number 5.
    EXPECT_EQ(load.damagedRecord, 5);
    EXPECT_FALSE(load.cut);
    // The four sound records before the damage count for nothing, as none of them is applied.
    EXPECT_EQ(load.taken, 0);
    EXPECT_FALSE(load.complete);
    EXPECT_EQ(Written(), before);
    EXPECT_EQ(Text(LoadedScreenRecord), beforeLoaded);
}

// The smallest case of a refused file: the damage is in the first record, so no sound record comes
// before it.
TEST_F(PaletteFile, AFileOfBytesOutOfRangeChangesNothing)
{
    const std::string before = Written();
    const std::string beforeLoaded = Text(LoadedScreenRecord);
    // Every value is -1 in either byte order: the first record is refused.
    std::istringstream in(std::string(BUILT_IN_FILE_BYTES, '\xFF'));
    const PaletteLoad load = LoadPaletteFile(in);
    EXPECT_EQ(load.taken, 0);
    EXPECT_EQ(load.damagedRecord, 1);
    EXPECT_FALSE(load.complete);
    EXPECT_EQ(Written(), before);
    EXPECT_EQ(Text(LoadedScreenRecord), beforeLoaded);
}

// Cuts the same file at many lengths, with the end of the screen record (37) and the start of the
// map entries (1406) among the points given to CutsToTry.
TEST_F(PaletteFile, AShortFileKeepsTheRecordsItDoesNotReach)
{
    Scramble(5);
    const std::string file = Written();
    std::vector<std::string> fromFile;
    for (int32_t index = 0; index < BUILT_IN_RECORDS; ++index)
        fromFile.push_back(Text(RecordInFileOrder(index)));
    fromFile[0] = Text(ScreenColourRecord);   // the loaded screen record then holds it whole
    saved.Restore();
    std::vector<std::string> builtIn;
    for (int32_t index = 0; index < BUILT_IN_RECORDS; ++index)
        builtIn.push_back(Text(RecordInFileOrder(index)));
    const std::string builtInScreen = Text(ScreenColourRecord);

    for (size_t cut : CutsToTry(file.size(), {COLOUR_RECORD_BYTES, FIRST_MAP_RECORD * COLOUR_RECORD_BYTES})) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut);
        saved.Restore();
        std::istringstream in(file.substr(0, cut));
        const PaletteLoad load = LoadPaletteFile(in);
        // Cut between two records, as an older file with fewer rows is, the
        // records it holds are taken; cut inside one, none is.
        const bool betweenRecords = cut % COLOUR_RECORD_BYTES == 0;
        // A cut at 74 leaves two whole records and both are taken. A cut at 80 ends inside the
        // third, so nothing is taken and damagedRecord is 80 / 37 + 1 = 3. A cut at 0 is an empty
        // file: no record, no damage.
        const int32_t whole = betweenRecords ? static_cast<int32_t>(cut / COLOUR_RECORD_BYTES) : 0;
        ASSERT_EQ(load.taken, whole);
        ASSERT_EQ(load.damagedRecord, betweenRecords ? 0 : static_cast<int32_t>(cut / COLOUR_RECORD_BYTES) + 1);
        ASSERT_EQ(load.cut, !betweenRecords);
        EXPECT_FALSE(load.complete);
        for (int32_t index = 0; index < BUILT_IN_RECORDS; ++index) {
            const std::string& expected = index < whole ? fromFile[index] : builtIn[index];
            ASSERT_EQ(Text(RecordInFileOrder(index)), expected) << "record " << index;
        }
        // With a record taken, the screen colours do change, so they must equal the built-in ones
        // only when none was.
        if (whole == 0) {
            ASSERT_EQ(Text(ScreenColourRecord), builtInScreen);
        }
    }
}

// Ties the file to what widgets see: the lookup answers a pointer into the live table, so a loaded
// row takes effect without rebuilding anything.
TEST_F(PaletteFile, AChangedWindowRowChangesTheColoursAWidgetGets)
{
    constexpr uint16_t BUTTON = 2, BASE = 18;
    const UI_COLOUR_ENTRY* before = LookUpColours(UI_DEFAULT_COLOUR_TABLE, 0, BUTTON, BASE, BASE, BASE, BASE);
    ASSERT_EQ(before, &UI_DEFAULT_COLOUR_TABLE[5].colours);   // 2/0
    // Has to be checked before the load, because the pointer leads to the table row that the load
    // overwrites.
    EXPECT_EQ(before->background256, 7);

    std::string file = Written();
    // Window row 5 is record 6 in file order, after the screen record and rows 0 to 4.
    file.replace(6 * COLOUR_RECORD_BYTES, COLOUR_RECORD_BYTES, RecordBytes(32, {113, 7, 1, 14, 4, 0, 1, 0, 1}));
    std::istringstream in(file);
    LoadPaletteFile(in);
    const UI_COLOUR_ENTRY* after = LookUpColours(UI_DEFAULT_COLOUR_TABLE, 0, BUTTON, BASE, BASE, BASE, BASE);
    EXPECT_EQ(after->foreground256, 14);
    EXPECT_EQ(after->background256, 4);
    // The pressed button's row (2/4) was not changed.
    EXPECT_EQ(LookUpColours(UI_DEFAULT_COLOUR_TABLE, 4, BUTTON, BASE, BASE, BASE, BASE)->background256, 7);
}

// ---- the default palette sets ----

TEST_F(PaletteFile, TheSetsUpToTheNumberAreReadAndTheLastStaysInForce)
{
    // Three sets told apart by their screen background and map entry 0.
    std::vector<std::string> sets;
    for (int32_t set = 0; set < 3; ++set) {
        // Each set starts from the built-in colours, so the sets differ in the two marked values
        // alone.
        saved.Restore();
        ScreenColourRecord.background256 = 100 + set;
        MapColourTable[0].foreground256 = 50 + set;
        sets.push_back(Written());
    }
    const std::string threeSets = sets[0] + sets[1] + sets[2];
    // Set 2 cut short after its window rows: the map comes from set 1.
    const std::string setTwoShort = sets[0] + sets[1] + sets[2].substr(0, FIRST_MAP_RECORD * COLOUR_RECORD_BYTES);

    struct Row {
        const char* name;
        std::string fileName;   // the DefaultPalettes key
        const std::string* contents;
        int16_t number;
        // The number of sets read, counted from 1 while sets are numbered from 0: number 2 gives
        // 3. It stops at what the file holds, so 9 and 32767 also give 3, and a last set that ends
        // early between two records still counts.
        int32_t reached;
        int32_t background;   // of ScreenColourRecord after it
        int32_t mapForeground;
    };
    // Where nothing is read, both colours stay at their built-in value 1. The short set 2 brings
    // its own screen background 102 but no map entries, so 51 remains from set 1.
    const Row rows[] = {
        {"set 2 of three", "pal.bin", &threeSets, 2, 3, 102, 52},
        {"set 0", "pal.bin", &threeSets, 0, 1, 100, 50},
        {"negative: nothing read", "pal.bin", &threeSets, -1, 0, 1, 1},
        {"past the end: the last set", "pal.bin", &threeSets, 9, 3, 102, 52},
        {"the largest number", "pal.bin", &threeSets, 32767, 3, 102, 52},
        {"set 2 cut short: its map entries from set 1", "pal.bin", &setTwoShort, 2, 3, 102, 51},
        {"the name found in another case", "PAL.BIN", &threeSets, 1, 2, 101, 51},
        {"no such file", "none.bin", &threeSets, 2, 0, 1, 1},
        {"no name", "", &threeSets, 2, 0, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Must come before the name is set, since it also puts back gIniSettings.defaultPalettes,
        // and it keeps one row's colours from reaching the next.
        saved.Restore();
        tree.File("pal.bin", *r.contents);
        gIniSettings.defaultPalettes = r.fileName;
        EXPECT_EQ(LoadDefaultPalette(r.number), r.reached);
        EXPECT_EQ(ScreenColourRecord.background256, r.background);
        EXPECT_EQ(MapColourTable[0].foreground256, r.mapForeground);
    }
}

// A palette or set file refused for a damaged record, or cut inside one, is
// reported with its path, where and why, and changes no colour: such files
// were taken in part without a word. A file that ends between two records is
// no damage (an older file with fewer rows).
TEST_F(PaletteFile, ARefusedFileIsReportedWithItsPathAndChangesNoColour)
{
    Scramble(6);
    const std::string good = Written();
    std::string refused = good;
    refused.replace(2 * COLOUR_RECORD_BYTES, COLOUR_RECORD_BYTES,
                    RecordBytes(32, {1, 1, 1, 1, 0x7FFFFF00u, 1, 1, 1, 1}) + "xyz");
    // 40 whole records and 10 bytes of the next, which is why the message names record 41.
    const std::string cutInside = good.substr(0, 40 * COLOUR_RECORD_BYTES + 10);
    const std::string cutBetween = good.substr(0, 40 * COLOUR_RECORD_BYTES);
    const std::string outOfRange = "a value outside 0..255 in either byte order; the colours in force are kept\n";
    const std::string endsInside = "the file ends inside it; the colours in force are kept\n";

    struct Row {
        const char* name;
        std::string bytes;
        bool asSets;   // read as the set file, sets 0 and 1; else at start-up
        std::string said;
    };
    // In the messages records count from 1 but sets from 0, so the second set in the file is "set
    // 1". A damaged set 1 also drops the sound set 0 before it.
    const Row rows[] = {
        {"a record out of range", refused, false, "PaletteFile: damaged.pal: record 3 of 115: " + outOfRange},
        {"cut inside a record", cutInside, false, "PaletteFile: damaged.pal: record 41 of 115: " + endsInside},
        {"cut between two records", cutBetween, false, ""},
        {"set 1 out of range", good + refused, true, "PaletteFile: damaged.pal: set 1: record 3 of 115: " + outOfRange},
        {"set 1 cut inside a record", good + cutInside, true,
         "PaletteFile: damaged.pal: set 1: record 41 of 115: " + endsInside},
        {"set 1 cut between two records", good + cutBetween, true, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        saved.Restore();
        // Needed in every round, because the Restore above has taken the installed calls out
        // again.
        InstallPaletteFileCalls();
        const std::string before = Written();
        tree.File("damaged.pal", r.bytes);
        gIniSettings.defaultPalettes = "damaged.pal";
        testing::internal::CaptureStdout();
        // Number 1 asks for sets 0 and 1: two are reached when both can be taken, and 0 when
        // either is refused.
        if (r.asSets)
            EXPECT_EQ(LoadDefaultPalette(1), r.said.empty() ? 2 : 0);
        else
            StartupCall::LoadPaletteFile("damaged.pal");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), r.said);
        // The files hold scrambled colours and the tables the built-in ones, so taking any of them
        // changes Written; silence and a changed table must go together.
        EXPECT_EQ(Written() == before, !r.said.empty()) << "refused: nothing changed; else taken";
    }
}

// ---- start-up and exit ----

TEST_F(PaletteFile, TheInstalledCallsReadAndWriteThePaletteFile)
{
    InstallPaletteFileCalls();
    // The display gets the address of the live record, not a copy, so a palette loaded later still
    // sets its background.
    EXPECT_EQ(UI_FG_DISPLAY::programBackground, &ScreenColourRecord);

    MapColourTable[40].foreground256 = 200;
    StartupCall::SavePaletteFile("colours\\game.pal");   // no such folder: nothing written
    EXPECT_FALSE(std::filesystem::exists("colours"));
    tree.Folder("Colours");
    // The name differs from the folder in case and uses a backslash, yet the file must land in the
    // existing folder.
    StartupCall::SavePaletteFile("colours\\game.pal");
    ASSERT_EQ(std::filesystem::file_size("Colours/game.pal"), BUILT_IN_FILE_BYTES);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Colours"), std::filesystem::directory_iterator()), 1)
        << "the temporary is gone";

    // Back to the built-in value, so the 200 below has to come from the file.
    MapColourTable[40].foreground256 = 5;
    StartupCall::LoadPaletteFile("COLOURS/GAME.PAL");
    EXPECT_EQ(MapColourTable[40].foreground256, 200);

    // An empty name, a folder: nothing written, nothing read.
    EXPECT_FALSE(SavePaletteFile(""));
    EXPECT_FALSE(SavePaletteFile("Colours"));
    EXPECT_TRUE(std::filesystem::is_directory("Colours"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1)
        << "no temporary left beside the folder";
    MapColourTable[40].foreground256 = 5;
    StartupCall::LoadPaletteFile("");
    StartupCall::LoadPaletteFile("Colours");
    EXPECT_EQ(MapColourTable[40].foreground256, 5);
}

TEST_F(PaletteFile, ASaveReplacesTheOldFileWhole)
{
    // Longer than the 4255 bytes of a palette file, so writing over it without replacing it would
    // leave a tail of x.
    tree.File("default.pal", std::string(9000, 'x'));
    ASSERT_TRUE(SavePaletteFile("default.pal"));
    EXPECT_EQ(ReadFile("default.pal"), Written());
}

TEST_F(PaletteFile, TheDisplayComesUpInTheLoadedScreenColours)
{
    InstallPaletteFileCalls();
    std::string file = Written();
    file.replace(0, COLOUR_RECORD_BYTES, RecordBytes(32, {145, 112, 1, 4, 9, 0, 1, 0, 1}));
    tree.File("default.pal", file);
    // Before the display is made, since this test checks the colours it comes up with.
    StartupCall::LoadPaletteFile("default.pal");

    MemoryScreen screen;
    testing::internal::CaptureStdout();
    UI_FG_DISPLAY display(0);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(display.ready, 1);
    // A solid pattern fills with the background colour.
    EXPECT_EQ(CountPageColour(fg_get_page(FG_PAGE_BACK), 9, 0, 0, 639, 479), 640 * 480);
}

// Plays two starts with an exit between them: a colour changed in the first run has to reach the
// second through the written file alone.
TEST_F(PaletteAtExit, AMissingPaletteKeyGivesDefaultPalWrittenAtTheFirstExitAndReadAtTheNextStart)
{
    tree.File("tessarn3.ini", "[Tessarn3]\nSVGAMode 101\n");
    InstallPaletteFileCalls();
    char path[255] = {};
    ASSERT_EQ(Run([&] { ReadIniFile(path, sizeof path); }), -1) << console;
    EXPECT_EQ(gIniSettings.palette, "default.pal");
    // Reading the INI file only settles the name; the palette file is first written on the way
    // out.
    EXPECT_FALSE(std::filesystem::exists(tree.root + "/default.pal"));

    MapColourTable[12].background256 = 99;
    EXPECT_EQ(Run([] { StartupExit({"Out of something."}); }), 1);
    ASSERT_TRUE(std::filesystem::exists(tree.root + "/default.pal"));
    EXPECT_EQ(std::filesystem::file_size(tree.root + "/default.pal"), BUILT_IN_FILE_BYTES);

    // Any value other than 99 would do; without it the changed colour would still be in memory and
    // the second start would prove nothing.
    MapColourTable[12].background256 = 12;
    char nextPath[255] = {};   // ReadIniFile leaves the INI path in the first
    ASSERT_EQ(Run([&] { ReadIniFile(nextPath, sizeof nextPath); }), -1) << console;
    EXPECT_EQ(MapColourTable[12].background256, 99);
}
