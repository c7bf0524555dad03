// GlyphSource.cpp: reading the glyph source into stroke blocks.
#include "GlyphSource.h"

#include <map>
#include <sstream>
#include <vector>

#include "core/ResourceWriter.h"

namespace {

// Steps are limited to 127 either way, so a dx of -128 can't come from a move and marks a special
// pair; its dy then tells a toggle (0) from the end (-127).
constexpr int32_t PEN_PAIR = -128;   // dx of a pen toggle
constexpr int32_t END_DY = -127;     // dy of the end pair
constexpr int32_t STEP_LIMIT = 127;

// One command of a glyph, kept so that "like" can repeat it.
struct Command {
    // To holds an absolute place and By a step from the pen; Up and Down leave x and y at 0.
    enum Kind { Up, Down, To, By } kind;
    int32_t x = 0;
    int32_t y = 0;
};

// The strokes being written for one glyph, with the pen's place and state.
struct Pen {
    int32_t x = 0;
    int32_t y = 0;
    // A glyph starts with the pen down at (0, 0), so a first move that should not draw needs an
    // "up" before it.
    bool down = true;
    std::string bytes;

    // The bytes hold only a toggle, not the wanted state, so a second "up" in a row would put the
    // pen down again; it is refused instead. A refused command changes neither the pen nor the
    // bytes.
    bool Apply(const Command& command, std::string& error)
    {
        switch (command.kind) {
        case Command::Up:
        case Command::Down:
            if (down == (command.kind == Command::Down)) {
                error = down ? "the pen is already down" : "the pen is already up";
                return false;
            }
            down = !down;
            Pair(PEN_PAIR, 0);
            return true;
        case Command::To:
            // Absolute places are stored as steps too: with the pen at x = 100, "to -50 0" is a
            // step of -150 and fails, though -50 itself is within range.
            return Move(command.x - x, command.y - y, error);
        case Command::By:
            return Move(command.x, command.y, error);
        }
        return false;
    }

    bool Move(int32_t dx, int32_t dy, std::string& error)
    {
        if (dx < -STEP_LIMIT || dx > STEP_LIMIT || dy < -STEP_LIMIT || dy > STEP_LIMIT) {
            error = "a step of (" + std::to_string(dx) + ", " + std::to_string(dy) + ") is longer than 127";
            return false;
        }
        Pair(dx, dy);
        x += dx;
        y += dy;
        return true;
    }

    void Pair(int32_t dx, int32_t dy)
    {
        // Each part is one signed byte, so -128 is stored as 0x80 and -127 as 0x81.
        bytes.push_back(static_cast<char>(static_cast<int8_t>(dx)));
        bytes.push_back(static_cast<char>(static_cast<int8_t>(dy)));
    }
};

// The whole word must be a number, so "12a" fails; value is written only on success.
bool ParseInt(const std::string& text, int32_t low, int32_t high, int32_t& value)
{
    if (text.empty())
        return false;
    size_t used = 0;
    long parsed = 0;
    try {
        parsed = std::stol(text, &used, 10);
    } catch (...) {
        return false;
    }
    if (used != text.size() || parsed < low || parsed > high)
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

} // namespace

// Works in two passes: every line is first checked by running it through a pen, and only when the
// whole source has passed are the strokes made again and given to the writer. A failed read
// therefore adds no blocks, though the file ID may already be set.
bool ReadGlyphSource(std::istream& in, ResourceWriter& writer, std::string& error)
{
    std::map<int32_t, std::vector<Command>> glyphs;   // the commands of each glyph given
    // The map sorts by index; this keeps the order of the source for adding the blocks.
    std::vector<int32_t> order;
    bool haveFile = false;
    std::vector<Command>* current = nullptr;
    Pen pen;
    std::string line;
    int32_t lineNumber = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };

    while (std::getline(in, line)) {
        ++lineNumber;
        const size_t remark = line.find('#');
        if (remark != std::string::npos)
            line.resize(remark);
        std::istringstream words(line);
        std::string command;
        if (!(words >> command))
            continue;
        std::vector<std::string> args;
        for (std::string word; words >> word;)
            args.push_back(word);

        if (command == "file") {
            int32_t id = 0;
            if (haveFile)
                return fail("the file ID is given twice");
            if (!glyphs.empty() || args.size() != 1 || !ParseInt(args[0], 0, 65534, id))
                return fail("file takes one file ID, 0 to 65534, before any glyph");
            writer.SetFileID(static_cast<uint16_t>(id));
            haveFile = true;
            continue;
        }
        if (command == "glyph") {
            int32_t index = 0;
            if (!haveFile)
                return fail("a glyph before the file line");
            if (args.empty() || !ParseInt(args[0], 0, 65535, index))
                return fail("glyph takes an index, 0 to 65535");
            if (glyphs.count(index) != 0)
                return fail("glyph " + args[0] + " is given twice");
            // Points into the map, which is fine while more glyphs are added, since a std::map
            // never moves its elements.
            current = &glyphs[index];
            order.push_back(index);
            pen = Pen{};
            continue;
        }
        if (current == nullptr)
            return fail("'" + command + "' before the first glyph");

        std::vector<Command> commands;
        if (command == "up" || command == "down") {
            if (!args.empty())
                return fail(command + " takes nothing");
            commands.push_back({command == "up" ? Command::Up : Command::Down});
        } else if (command == "to" || command == "by") {
            Command move{command == "to" ? Command::To : Command::By};
            // The range is wider than one step because a place can be reached by several steps;
            // "by 200 0" parses here but is refused by the pen.
            if (args.size() != 2 || !ParseInt(args[0], -1000, 1000, move.x) || !ParseInt(args[1], -1000, 1000, move.y))
                return fail(command + " takes two whole numbers");
            commands.push_back(move);
        } else if (command == "like") {
            int32_t other = 0;
            if (args.size() != 1 || !ParseInt(args[0], 0, 65535, other))
                return fail("like takes a glyph index");
            const auto found = glyphs.find(other);
            // The current glyph is already in the map, so "like" with its own index would find it;
            // the address test rules that out.
            if (found == glyphs.end() || &found->second == current)
                return fail("like " + args[0] + ": no glyph " + args[0] + " given before");
            // The stored list already has any earlier "like" expanded. Its commands continue from
            // the present pen, so "to" keeps its place while "by" shifts, and a leading "up" fails
            // if the pen is up already.
            commands = found->second;
        } else {
            return fail("unknown command '" + command + "'");
        }
        for (const Command& c : commands) {
            std::string why;
            if (!pen.Apply(c, why))
                return fail(why);
            current->push_back(c);
        }
    }
    if (glyphs.empty()) {
        error = "no glyphs";
        return false;
    }

    // Each glyph's strokes again from its commands, now that all are checked.
    for (const int32_t index : order) {
        Pen strokes;
        for (const Command& c : glyphs[index]) {
            // The same commands ran without error from the same starting pen above, so Apply can't
            // fail here.
            std::string ignored;
            strokes.Apply(c, ignored);
        }
        // A glyph without commands still gets a block, made of this end pair alone.
        strokes.Pair(PEN_PAIR, END_DY);
        writer.AddBlock(static_cast<uint16_t>(index), strokes.bytes);
    }
    return true;
}
