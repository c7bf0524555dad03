// ScenarioAdmin.cpp: the scenario header object, its buffers and the file
// header, and version numbers.
#include "core/ScenarioAdmin.h"

#include <cstring>
#include <istream>
#include <ostream>

#include "core/ErrorReport.h"
#include "core/StreamFields.h"

ScenarioAdmin* gAdmin = nullptr;

namespace {

// The class's buffers. The name buffers keep one byte more than the file's
// 36 so that a full name stays terminated; the description buffers keep at
// most DESCRIPTION_SIZE - 1 characters and the zero.
char scenarioName[ScenarioAdmin::NAME_SIZE + 1] = {};
char scenarioDescription[ScenarioAdmin::DESCRIPTION_SIZE] = {};
char previewName[ScenarioAdmin::NAME_SIZE + 1] = {};
char previewDescription[ScenarioAdmin::DESCRIPTION_SIZE] = {};
char mapScratchFile[ScenarioAdmin::SCRATCH_FILE_SIZE] = {};

// Copies at most size - 1 bytes of text into buffer and zeroes the rest; a
// null text empties it.
void CopyTerminated(char* buffer, size_t size, const char* text)
{
    std::memset(buffer, 0, size);
    if (text != nullptr)
        std::strncpy(buffer, text, size - 1);
}

// The version lines of the message log for a file of another version.
void ReportVersion(const VersionNumber& program, const VersionNumber& file)
{
    if (file == program)
        return;
    PostToMessageLog(("Game Version = " + program.Text()).c_str());
    PostToMessageLog(("File Version = " + file.Text()).c_str());
}

// The name and description of a header as read: the 36 name bytes and the n
// description bytes, both terminated. A length above DESCRIPTION_SIZE or a
// short read fails the stream and answers false; the caller's buffers are
// only written after a whole read.
struct HeaderTexts {
    char name[ScenarioAdmin::NAME_SIZE + 1] = {};
    char description[ScenarioAdmin::DESCRIPTION_SIZE] = {};

    bool Read(std::istream& in)
    {
        uint16_t length = 0;
        if (!in.read(name, ScenarioAdmin::NAME_SIZE) || !LoadField(in, length))
            return false;
        if (length > ScenarioAdmin::DESCRIPTION_SIZE) {
            in.setstate(std::ios::failbit);
            return false;
        }
        if (!in.read(description, length))
            return false;
        // The file's last byte should be the zero; keep one whatever it holds.
        description[ScenarioAdmin::DESCRIPTION_SIZE - 1] = '\0';
        return true;
    }
};

} // namespace

uint32_t SwapBytes32(uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

VersionNumber::VersionNumber(int16_t a, int16_t b, int16_t c, int16_t d) : parts_{a, b, c, d} {}

bool VersionNumber::operator==(const VersionNumber& other) const
{
    for (int i = 0; i < 4; ++i) {
        if (parts_[i] != other.parts_[i])
            return false;
    }
    return true;
}

bool VersionNumber::operator<(const VersionNumber& other) const
{
    for (int i = 0; i < 4; ++i) {
        if (parts_[i] != other.parts_[i])
            return parts_[i] < other.parts_[i];
    }
    return false;
}

std::ostream& VersionNumber::Save(std::ostream& out) const
{
    for (int16_t part : parts_)
        SaveField(out, part);
    return out;
}

std::istream& VersionNumber::Load(std::istream& in)
{
    for (int16_t& part : parts_)
        LoadField(in, part);
    if (parts_[3] < 0 || parts_[3] > 5)
        parts_[3] = 0;
    return in;
}

std::string VersionNumber::Text() const
{
    return std::to_string(parts_[0]) + "." + std::to_string(parts_[1]) + "." +
           std::to_string(parts_[2]) + "." + std::to_string(parts_[3]);
}

ScenarioAdmin::ScenarioAdmin()
    : programVersion_(3, 6, 3, 0), versionText_(programVersion_.Text())
{
}

void ScenarioAdmin::SetScenarioName(const char* name)
{
    CopyTerminated(scenarioName, sizeof scenarioName, name);
}

const char* ScenarioAdmin::GetScenarioName()
{
    return scenarioName;
}

bool ScenarioAdmin::HasScenarioName()
{
    return scenarioName[0] != '\0';
}

void ScenarioAdmin::SetScenarioDescription(const char* text)
{
    CopyTerminated(scenarioDescription, sizeof scenarioDescription, text);
}

const char* ScenarioAdmin::GetScenarioDescription()
{
    return scenarioDescription;
}

const char* ScenarioAdmin::GetTempScenarioName()
{
    return previewName;
}

const char* ScenarioAdmin::GetTempScenarioDescription()
{
    return previewDescription;
}

void ScenarioAdmin::SetMapScratchFile(const char* fileName)
{
    CopyTerminated(mapScratchFile, sizeof mapScratchFile, fileName);
}

const char* ScenarioAdmin::GetMapScratchFile()
{
    return mapScratchFile;
}

bool ScenarioAdmin::WriteHeader(std::ostream& out, uint8_t shortHeader)
{
    programVersion_.Save(out);
    out.write(scenarioName, NAME_SIZE);
    // The buffer always holds its zero, so n stays within DESCRIPTION_SIZE.
    const uint16_t length = static_cast<uint16_t>(std::strlen(scenarioDescription) + 1);
    SaveField(out, length);
    out.write(scenarioDescription, length);
    shortHeader_ = shortHeader;
    SaveField(out, shortHeader_);
    for (uint32_t word = 0; word < HEADER_WORDS; ++word)
        SaveField(out, word);
    return static_cast<bool>(out);
}

bool ScenarioAdmin::ReadHeader(std::istream& in)
{
    VersionNumber version;
    if (!version.Load(in))
        return false;
    fileVersion_ = version;
    HeaderTexts texts;
    uint8_t flag = 0;
    if (!texts.Read(in) || !LoadField(in, flag))
        return false;
    uint32_t word = 0;
    for (int i = 0; i < HEADER_WORDS; ++i)
        LoadField(in, word);
    if (!in)
        return false;
    // Only a header read whole tells a version: the first bytes of a file
    // that is no scenario at all would report one made of its text.
    ReportVersion(programVersion_, fileVersion_);
    std::memcpy(scenarioName, texts.name, sizeof scenarioName);
    std::memcpy(scenarioDescription, texts.description, sizeof scenarioDescription);
    shortHeader_ = flag;
    return true;
}

bool ScenarioAdmin::LoadTempScenarioData(std::istream& in)
{
    VersionNumber version;
    if (!version.Load(in))
        return false;
    previewVersion_ = version;
    HeaderTexts texts;
    if (!texts.Read(in))
        return false;
    ReportVersion(programVersion_, previewVersion_);
    std::memcpy(previewName, texts.name, sizeof previewName);
    std::memcpy(previewDescription, texts.description, sizeof previewDescription);
    return true;
}
