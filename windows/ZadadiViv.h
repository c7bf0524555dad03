// ZadadiViv.h: the ZadadiViv files (*.dsd in the scenario folder) that group
// scenarios for the Scenario Selection window: a title, a description and
// one record per scenario, naming it for the list and giving its file name
// below the scenario folder. Read only here; tools/scenbuild writes them.
//
// File form, little-endian:
//   title         25 bytes   text ended by a zero inside the field
//   L             u16        length of the description
//   description   L bytes    no zero needed
//   N             u16        count of scenario records
//   records       N x 291    each: name (36 bytes), file name (255 bytes),
//                            texts ended by a zero inside their fields
//
// A damaged file never leads the reader past its own fields or buffers: a
// text without its zero ends at its field's last byte (so a title keeps at
// most 24 characters, a name 35, a file name 254); of a description longer
// than 4095 bytes the first 4095 are kept and the rest skipped; a count is
// used only when its bytes were read, and only whole records are listed, so
// a file that ends early lists the records before its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace zadadiviv {

constexpr size_t TITLE_BYTES = 25;
constexpr size_t DESCRIPTION_KEPT = 4095;    // characters kept of a description
constexpr size_t NAME_BYTES = 36;
constexpr size_t FILE_NAME_BYTES = 255;
constexpr size_t RECORD_BYTES = NAME_BYTES + FILE_NAME_BYTES;   // 291

struct Scenario {
    std::string name;       // at most NAME_BYTES - 1 characters
    std::string fileName;   // at most FILE_NAME_BYTES - 1, relative to the scenario folder
};

struct Contents {
    std::string title;
    std::string description;   // at most DESCRIPTION_KEPT characters
    std::vector<Scenario> scenarios;
};

// The text of a field of `size` bytes: up to its first zero, or its first
// size - 1 bytes when it has none.
std::string FieldText(const char* field, size_t size);

// Reads the title field only. False when fewer than TITLE_BYTES bytes could
// be read (title then empty).
bool ReadTitle(std::istream& in, std::string& title);

// Reads the whole file from its start into out (cleared first). Answers
// whether everything the counts promise was there; out holds what could be
// read either way (see the head of this file).
bool Read(std::istream& in, Contents& out);

// The same for a file named by a program path (platform/Path.h): a file that
// does not open, or is no regular file (a folder, a named pipe), reads as
// empty and answers false.
bool ReadTitleFile(const std::string& path, std::string& title);
bool ReadFile(const std::string& path, Contents& out);

}  // namespace zadadiviv
