// ConfigurationFileIOProbe.h: reaches the reader's private searches, whose own
// error codes (3, 5, 6) a public call reports as 1 or 2. The reader befriends
// the class by its global name, so it is declared here, at global scope,
// rather than in a test file (which may be compiled inside a namespace).
#pragma once

#include <cstdint>

#include "core/ConfigurationFileIO.h"

class ConfigurationFileIOProbe {
public:
    explicit ConfigurationFileIOProbe(ConfigurationFileIO& reader) : reader_(reader) {}
    int16_t LocateSection(const char* section) { return reader_.LocateSection(section); }
    int16_t LocateKey(const char* key, int16_t across) { return reader_.LocateKey(key, across); }

private:
    ConfigurationFileIO& reader_;
};

