// ScenarioAdmin.h: ScenarioAdmin, the class of gAdmin, the one object that
// describes the open scenario (program and file versions, name, description,
// the map scratch file) and reads and writes the header that opens every
// scenario and saved-game file; VersionNumber, the four-part version that
// header carries; SwapBytes32. The windows reach gAdmin through the Scen2ui
// bridge functions.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// A version of four signed 16-bit parts a.b.c.d, compared part by part from
// the first (the first difference decides, as signed numbers).
// Saved form, little-endian: a, b, c, d, each an i16 (8 bytes).
class VersionNumber {
public:
    VersionNumber(int16_t a = 0, int16_t b = 0, int16_t c = 0, int16_t d = 0);

    bool operator==(const VersionNumber& other) const;
    bool operator!=(const VersionNumber& other) const { return !(*this == other); }
    bool operator<(const VersionNumber& other) const;
    bool operator>(const VersionNumber& other) const { return other < *this; }
    bool operator>=(const VersionNumber& other) const { return !(*this < other); }

    std::ostream& Save(std::ostream& out) const;
    // Reads the four parts; a fourth part outside 0..5 is read as 0. On a
    // short read the stream fails and the parts read so far are kept.
    std::istream& Load(std::istream& in);

    // The written form: the four parts in signed decimal joined by ".".
    std::string Text() const;

    int16_t Part(int index) const { return parts_[index & 3]; }

private:
    int16_t parts_[4];
};

// The four bytes of value in reverse order (for files written big-endian).
uint32_t SwapBytes32(uint32_t value);

// Header of a scenario or saved-game file, little-endian (n = length of the
// description with its terminating zero, 1..DESCRIPTION_SIZE):
//   version        4 x i16   the writer's ProgramVersion
//   name           36 bytes  the whole name buffer
//   n              u16
//   description    n bytes   the last one zero
//   short header   u8        0 when a game is saved, 1 for a scenario
//   words          8 x u32   0..7 when written, skipped on reading
// 79 + n bytes in all.
class ScenarioAdmin {
public:
    // Bytes of the scenario name in the file header and in the name buffer.
    static constexpr int NAME_SIZE = 36;
    // Bytes of the description buffer with its terminating zero: at most
    // DESCRIPTION_SIZE - 1 characters are kept.
    static constexpr int DESCRIPTION_SIZE = 4096;
    // Bytes of the map scratch file name with its terminating zero.
    static constexpr int SCRATCH_FILE_SIZE = 256;
    // The eight words after the header flag.
    static constexpr int HEADER_WORDS = 8;

    // The running program's version, 3.6.3.0; the file versions start 0.0.0.0.
    ScenarioAdmin();
    ~ScenarioAdmin() = default;
    ScenarioAdmin(const ScenarioAdmin&) = delete;
    ScenarioAdmin& operator=(const ScenarioAdmin&) = delete;

    // A copy of the version read from the header of the file being loaded.
    VersionNumber GetFileVersion() const { return fileVersion_; }
    // The program version in written form, "3.6.3.0".
    const char* GetVersionText() const { return versionText_.c_str(); }

    // The header flag read from the file; 0 until a header is read.
    uint8_t IsShortHeader() const { return shortHeader_; }
    bool HasFullHeader() const { return shortHeader_ == 0; }

    // Set by the header reader from the file being opened, before any record
    // of that file is read: the saved-field readers choose their layout by
    // these two.
    void SetFileVersion(const VersionNumber& version) { fileVersion_ = version; }
    void SetShortHeader(uint8_t flag) { shortHeader_ = flag; }

    // The scenario name lives in one buffer of the class, not of the object,
    // so it outlives each gAdmin; empty until a scenario is loaded.
    // SetScenarioName copies at most NAME_SIZE bytes; a null text is taken as
    // empty. A name of NAME_SIZE characters or more fills the buffer; the
    // buffer keeps one byte more so that GetScenarioName is always terminated.
    static void SetScenarioName(const char* name);
    static const char* GetScenarioName();
    static bool HasScenarioName();

    // The description buffer, of the class like the name: at most
    // DESCRIPTION_SIZE - 1 characters are copied, always terminated; a null
    // text is taken as empty.
    static void SetScenarioDescription(const char* text);
    static const char* GetScenarioDescription();

    // Name and description read by the last LoadTempScenarioData, for the
    // scenario chooser; both always terminated.
    static const char* GetTempScenarioName();
    static const char* GetTempScenarioDescription();

    // The map scratch file name (from the configuration file), at most
    // SCRATCH_FILE_SIZE - 1 characters.
    static void SetMapScratchFile(const char* fileName);
    static const char* GetMapScratchFile();

    // Writes the header (see above) with ProgramVersion, the name buffer,
    // the description and the flag `shortHeader` (0: a saved game, 1: a
    // scenario whose side is still to be chosen), which becomes ShortHeader.
    // Answers the stream's state.
    bool WriteHeader(std::ostream& out, uint8_t shortHeader = 0);
    // Reads a header: FileVersion, the name, the description, ShortHeader;
    // the eight words are skipped. A version other than the program's posts
    // "Game Version = " and "File Version = " lines to the message log once
    // the header has been read whole, and loading goes on. A description
    // length above DESCRIPTION_SIZE, or a short read, fails the stream and
    // posts no version; the name and description buffers are then left as
    // they were. Answers the stream's state.
    bool ReadHeader(std::istream& in);
    // The preview read for the scenario chooser: PreviewVersion (reported
    // like ReadHeader's), then the name and description into the preview
    // buffers; nothing after them is read. Failures as ReadHeader's, with
    // the preview buffers left as they were.
    bool LoadTempScenarioData(std::istream& in);
    // The version read by the last LoadTempScenarioData.
    VersionNumber GetPreviewVersion() const { return previewVersion_; }

private:
    VersionNumber programVersion_;
    VersionNumber fileVersion_;
    VersionNumber previewVersion_;
    uint8_t shortHeader_ = 0;
    std::string versionText_;
};

// The scenario header object; created at start-up and again for every
// scenario opened, null only while it is being replaced.
extern ScenarioAdmin* gAdmin;
