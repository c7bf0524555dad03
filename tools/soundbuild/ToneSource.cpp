// ToneSource.cpp: reading the tone source and synthesizing its notes.
#include "ToneSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>

namespace {

// A whole number, decimal or 0x hexadecimal, within [low, high].
bool ParseNumber(const std::string& text, int64_t low, int64_t high, int64_t& value)
{
    if (text.empty())
        return false;
    // A bare "0x" is not taken as hexadecimal; it goes to the decimal parse, which stops after the
    // "0" and is refused below for the unused "x".
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    size_t used = 0;
    try {
        value = std::stoll(hex ? text.substr(2) : text, &used, hex ? 16 : 10);
    } catch (...) {
        // stoll throws both when there are no digits and when the number does not fit 64 bits.
        return false;
    }
    // stoll stops quietly at the first character it can't use, so "12ab" is caught by comparing
    // the count used with the whole length. It also accepts a sign, hence the separate test of the
    // first digit's place.
    return used == (hex ? text.size() - 2 : text.size()) && text[hex ? 2 : 0] != '-' &&
           text[hex ? 2 : 0] != '+' && value >= low && value <= high;
}

// Upper and lower case both match. The bare name ".wav" does not count, as at least one character
// must come before the ending.
bool EndsWithWav(const std::string& name)
{
    if (name.size() <= 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".wav";
}

}  // namespace

bool ReadToneSource(std::istream& in, std::vector<ToneLine>& lines, std::string& error)
{
    std::set<std::string> targets;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (const size_t remark = text.find('#'); remark != std::string::npos)
            text.erase(remark);
        std::istringstream fields(text);
        std::string target;
        if (!(fields >> target))
            continue;

        ToneLine line;
        int64_t value = 0;
        std::string key = target;   // 0x10 and 16 are one target
        if (EndsWithWav(target)) {
            // The builder's main joins this name to the introduction folder, so a separator would
            // lead the file elsewhere.
            if (target.find_first_of("/\\") != std::string::npos) {
                error = where + "the .wav name \"" + target + "\" holds a folder";
                return false;
            }
            line.wavName = target;
        } else if (ParseNumber(target, 0, UINT32_MAX, value)) {
            line.resource = static_cast<uint32_t>(value);
            key = std::to_string(value);
        } else {
            error = where + "\"" + target + "\" is neither a resource number nor a .wav name";
            return false;
        }
        // Without this, a repeated .wav name would silently replace the earlier sound in main's
        // map.
        if (!targets.insert(key).second) {
            error = where + "\"" + target + "\" is given twice";
            return false;
        }

        std::string field;
        if (!(fields >> field) || !ParseNumber(field, SHORTEST_NOTE_MS, LONGEST_NOTE_MS, value)) {
            error = where + "a note length of " + std::to_string(SHORTEST_NOTE_MS) + " to " +
                    std::to_string(LONGEST_NOTE_MS) + " ms is needed";
            return false;
        }
        line.noteMilliseconds = static_cast<int32_t>(value);
        while (fields >> field) {
            if (!ParseNumber(field, LOWEST_FREQUENCY, HIGHEST_FREQUENCY, value)) {
                error = where + "\"" + field + "\" is no frequency of " + std::to_string(LOWEST_FREQUENCY) +
                        " to " + std::to_string(HIGHEST_FREQUENCY) + " Hz";
                return false;
            }
            line.frequencies.push_back(static_cast<int32_t>(value));
        }
        if (line.frequencies.empty()) {
            error = where + "no notes";
            return false;
        }
        lines.push_back(std::move(line));
    }
    if (lines.empty()) {
        error = "no sounds";
        return false;
    }
    return true;
}

std::string SynthesizeTones(const ToneLine& line)
{
    constexpr double AMPLITUDE = 96.0;          // of the 127 steps either side of silence
    constexpr int32_t EDGE_SAMPLES = TONE_SAMPLE_RATE / 200;   // 5 ms
    // The fraction is dropped: 10 ms at 11025 samples per second is 110.25, so 110 samples.
    const int32_t noteSamples =
        static_cast<int32_t>(int64_t{line.noteMilliseconds} * TONE_SAMPLE_RATE / 1000);
    // The edge is 55 samples for ordinary notes, but at most a quarter of a short one: a 10 ms
    // note gets 110 / 4 = 27, so rise and fall never overlap.
    const int32_t edge = std::min(EDGE_SAMPLES, noteSamples / 4);
    std::string samples;
    samples.reserve(static_cast<size_t>(noteSamples) * line.frequencies.size());
    for (const int32_t frequency : line.frequencies) {
        for (int32_t i = 0; i < noteSamples; ++i) {
            double envelope = 1.0;
            if (edge > 0) {
                // The two ramps are 0 at the first and last sample of the note, so each note
                // begins and ends exactly at the silent level 128 and joins the next without a
                // jump.
                envelope = std::min(envelope, static_cast<double>(i) / edge);
                envelope = std::min(envelope, static_cast<double>(noteSamples - 1 - i) / edge);
            }
            // i restarts with every note, so the sine does too; the jump in phase between notes
            // falls where the envelope is 0.
            const double phase = 2.0 * std::numbers::pi * frequency * i / TONE_SAMPLE_RATE;
            const long level = std::lround(128.0 + AMPLITUDE * envelope * std::sin(phase));
            // Levels run from 128 - 96 = 32 to 128 + 96 = 224, so the clamp matters only if the
            // amplitude is raised; it then keeps the value within one unsigned byte.
            samples.push_back(static_cast<char>(std::clamp(level, 1L, 255L)));
        }
    }
    return samples;
}
