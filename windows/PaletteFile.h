// PaletteFile.h: the palette file and the default palette sets. Holds the
// screen's colour record (ScreenColourRecord), the last screen record read
// from a file (LoadedScreenRecord), and the readers and writers of the three
// colour tables. The window table is the framework's UI_DEFAULT_COLOUR_TABLE
// (widgets/EventColourTables.h), which LookUpColours reads; the map table is
// MapColourTable (MapColourTable.h).
//
// Palette file, binary, no header, count or end mark: the screen record, one
// record for each row of the window table in table order (the record only,
// not the row's class and state), then the 77 map entries in index order.
// A set file holds palette files one after another, set 0 first. A record:
//   fill byte   u8             a fill character (carried[0])
//   values 1-9  9 x i32 LE     0..255: carried[1], carried[2], fillPattern,
//                              foreground256, background256, foreground2,
//                              background2, foreground16, background16
// 37 bytes; with the built-in tables a file is 115 records, 4255 bytes. A
// record whose values are not all 0..255 was written in the other byte order,
// with three further bytes after its values (40 bytes); the readers take that
// form too, the writers never write it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "widgets/EventColourTables.h"

constexpr int32_t COLOUR_RECORD_BYTES = 37;
constexpr int32_t SWAPPED_RECORD_BYTES = 40;   // a record in the other byte order
constexpr int32_t COLOUR_VALUE_LIMIT = 255;    // values lie in 0..255

// The colours of the screen behind every window. The display takes its fill
// pattern and colours when it is built (UI_FG_DISPLAY::programBackground,
// set by InstallPaletteFileCalls). Built-in: fill 32, values 145, 112, 12, 1,
// 1, 0, 1, 0, 1.
extern UI_COLOUR_ENTRY ScreenColourRecord;
// The screen record last read from a palette or set file, whole; the
// built-in screen record until one is read.
extern UI_COLOUR_ENTRY LoadedScreenRecord;
UI_COLOUR_ENTRY DefaultScreenColour();

// The records of one palette file with the tables as they stand: the screen
// record, the window rows up to the end row, the map entries.
int32_t PaletteRecordCount();

// What ReadColourRecord did with the record.
enum class ColourRecordRead : uint8_t {
    TAKEN,     // the record now holds the values read (37 or 40 bytes read)
    REFUSED,   // a value outside 0..255 in either byte order: 40 bytes read,
               // the record keeps its values
    ENDED,     // the stream held no byte of the record: the record keeps its
               // values, the stream is failed
    CUT,       // the stream ended or failed inside the record: the record
               // keeps its values, the stream is failed
};

// Reads one record: the fill byte and nine little-endian values; when a value
// lies outside 0..255, the nine are byte-reversed and three further bytes
// read and dropped. A value still outside 0..255 after the reversal would
// index the 256-entry screen palette out of range: such a record is refused
// whole and the stream stands at the next record. Nothing is taken from a
// record the stream does not hold whole.
ColourRecordRead ReadColourRecord(std::istream& in, UI_COLOUR_ENTRY& record);

// Writes one record, 37 bytes: the fill byte (the low byte of carried[0]) and
// the nine values as held, little-endian.
void WriteColourRecord(std::ostream& out, const UI_COLOUR_ENTRY& record);

// What LoadPaletteFile read.
struct PaletteLoad {
    int32_t taken = 0;          // records taken; 0 when the file was refused
    bool complete = false;      // every record of the tables was read and taken
    int32_t damagedRecord = 0;  // the record (1 the first, in file order) that
                                // refused the file; 0 when it was not refused
    bool cut = false;           // that record was cut short, else a value was
                                // outside 0..255 in either byte order
};

// Reads the three tables from in, in file order: the screen record into
// LoadedScreenRecord, whose fill pattern, foreground and background (values
// 3 to 5) then go to ScreenColourRecord; one record into each row of the
// window table up to its end row; the 77 map entries. A file that ends
// between two records takes effect up to there: the records it does not
// reach keep their values (older files hold fewer rows). A record refused,
// or one the file ends inside, refuses the file: reading stops there and
// every table is put back as it was before the call.
PaletteLoad LoadPaletteFile(std::istream& in);

// Reports a palette file that LoadPaletteFile refused, naming path (the file
// the stream was opened on) and the record and cause: "PaletteFile: <path>:
// record <n> of <count>: <cause>; the colours in force are kept", in an error
// box once the desktop exists, else on standard output. Nothing for a file
// that was not refused.
void ReportRefusedPalette(const std::string& path, const PaletteLoad& load);

// Writes the three tables as they stand, in file order; answers whether out
// is still good.
bool WritePaletteRecords(std::ostream& out);

// Writes the tables to the palette file at path (a program path text),
// replacing it whole: into a temporary beside it, renamed over it once
// written, so a failed write leaves the old file as it was. Answers whether
// the file was written; an empty path, or one that cannot be created, writes
// nothing.
bool SavePaletteFile(const char* path);

// Opens the set file named by the DefaultPalettes key and reads sets 0 to
// setNumber in turn, each as LoadPaletteFile does, so that the last one read
// stays in force; a set past the end of the file changes nothing further. A
// negative setNumber, or a file that does not open, reads nothing. Answers
// the sets reached (a set cut short between two records counts). A set that
// LoadPaletteFile refuses refuses the file: every table is put back as it
// was before the call, the file is reported as ReportRefusedPalette does,
// with "set <n>: " before the record, and the answer is 0.
int32_t LoadDefaultPalette(int16_t setNumber);

// The start-up calls of the palette file: reads the palette file at path
// when it is a regular file that opens (a refused one is reported), and
// writes it at the exit (SavePaletteFile), except over a file that start-up
// refused: that one holds the player's own colours, damaged, and is left as
// it is (a line on standard output says so) unless the player has saved a
// palette there since (NotePlayerSaved).
namespace palette_file {
void LoadPaletteFromPath(const char* path);
void SavePaletteToPath(const char* path);
// The player's palette menu wrote the file at path.
void NotePlayerSaved(const char* path);
}  // namespace palette_file
