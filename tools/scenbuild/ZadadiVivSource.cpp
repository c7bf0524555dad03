// ZadadiVivSource.cpp: reading a ZadadiViv source and writing the file.
#include "ZadadiVivSource.h"

#include <cstdint>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/StreamFields.h"

using nlohmann::json;

namespace {

// Field sizes of the file, with the zero that ends each text.
constexpr size_t TITLE_BYTES = 25;
// Unlike the title and the names, the description has no fixed field: it is stored as a 16-bit
// length followed by exactly that many bytes, with no padding and no ending zero.
constexpr size_t DESCRIPTION_LIMIT = 4095;
constexpr size_t NAME_BYTES = 36;
constexpr size_t FILE_BYTES = 255;
// The largest count the 16-bit field before the entries can hold; one more would wrap to 0 in the
// cast in WriteZadadiViv.
constexpr size_t MOST_SCENARIOS = 65535;

// A text of the source at key, no longer than limit characters, with no zero
// byte in it; "" when absent and not required.
bool TextAt(const json& object, const char* key, size_t limit, bool required, const std::string& where,
            std::string& text, std::string& error)
{
    text.clear();
    if (!object.contains(key)) {
        if (required)
            error = where + "." + key + ": missing";
        return !required;
    }
    const json& value = object.at(key);
    if (!value.is_string()) {
        error = where + "." + key + ": not a text";
        return false;
    }
    text = value.get<std::string>();
    // size() counts bytes, and the JSON library hands texts over as UTF-8, so an accented letter
    // uses up two or more of the limit.
    if (text.size() > limit) {
        error = where + "." + key + ": longer than " + std::to_string(limit) + " characters";
        return false;
    }
    // JSON can spell a zero byte as an escape; inside a zero-padded field it would look like the
    // end of the text.
    if (text.find('\0') != std::string::npos) {
        error = where + "." + key + ": holds a zero byte";
        return false;
    }
    return true;
}

// resize both pads and cuts: "Demo" in the 25-byte title field becomes 4 letters and 21 zeros,
// while a text of 25 or more bytes would lose its ending zero. The limits of size - 1 in
// ReadZadadiVivSource prevent that.
void WriteField(std::ostream& out, const std::string& text, size_t size)
{
    std::string field = text;
    field.resize(size, '\0');
    out.write(field.data(), static_cast<std::streamsize>(size));
}

}  // namespace

bool ReadZadadiVivSource(const std::string& path, ZadadiVivSource& source, std::string& error)
{
    // Entries are appended below, so a source used before has to be emptied first. After a failure
    // it may hold the parts read so far.
    source = ZadadiVivSource();
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        error = path + ": cannot open";
        return false;
    }
    // With exceptions turned off by the last argument, malformed JSON comes back as a discarded
    // value, tested next.
    const json root = json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    if (!TextAt(root, "title", TITLE_BYTES - 1, true, path, source.title, error) ||
        !TextAt(root, "description", DESCRIPTION_LIMIT, false, path, source.description, error))
        return false;
    if (!root.contains("scenarios") || !root.at("scenarios").is_array()) {
        error = path + ".scenarios: not a list";
        return false;
    }
    const json& list = root.at("scenarios");
    if (list.size() > MOST_SCENARIOS) {
        error = path + ".scenarios: more than " + std::to_string(MOST_SCENARIOS);
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = path + ".scenarios[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            error = where + ": not an object";
            return false;
        }
        ZadadiVivEntry entry;
        if (!TextAt(list[i], "name", NAME_BYTES - 1, true, where, entry.name, error) ||
            !TextAt(list[i], "file", FILE_BYTES - 1, true, where, entry.file, error))
            return false;
        source.scenarios.push_back(entry);
    }
    return true;
}

bool WriteZadadiViv(std::ostream& out, const ZadadiVivSource& source)
{
    WriteField(out, source.title, TITLE_BYTES);
    SaveField(out, static_cast<uint16_t>(source.description.size()));
    out.write(source.description.data(), static_cast<std::streamsize>(source.description.size()));
    // The count goes before the entries, which take 36 + 255 = 291 bytes each, so three scenarios
    // add 873 bytes.
    SaveField(out, static_cast<uint16_t>(source.scenarios.size()));
    for (const ZadadiVivEntry& entry : source.scenarios) {
        WriteField(out, entry.name, NAME_BYTES);
        WriteField(out, entry.file, FILE_BYTES);
    }
    // A failed write leaves the stream in its failed state, so this one test covers every write
    // above.
    return static_cast<bool>(out);
}
