// ZadadiVivSource.h: the readable source of a ZadadiViv file (a JSON file
// data/scenarios/<name>.dsd.json) and its writer, which gives the bytes the
// Scenario Selection window reads (windows/ZadadiViv.h):
//   { "title": text (required, at most 24 characters),
//     "description": text (at most 4095 bytes),
//     "scenarios": [ { "name": text (at most 35 characters),
//                      "file": scenario file name below the scenario
//                              folder (at most 254 characters) } ] }
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct ZadadiVivEntry {
    std::string name;
    std::string file;
};

struct ZadadiVivSource {
    std::string title;
    std::string description;
    std::vector<ZadadiVivEntry> scenarios;
};

// Reads a source file; false with the reason (the entry named) in `error`.
bool ReadZadadiVivSource(const std::string& path, ZadadiVivSource& source, std::string& error);

// Writes the file's bytes; false when out failed.
bool WriteZadadiViv(std::ostream& out, const ZadadiVivSource& source);
