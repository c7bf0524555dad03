// SymbuildTest.cpp: the map symbols the build writes (RESOURCE/SYMBOLS.RES
// of the sample data set, resource file 2) read back by the program's own
// symbol set loader and drawn, and the symbol builder's strokes and refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "support/RecordingDisplay.h"
#include "support/TempTree.h"
#include "widgets/UI_WIDGET.h"
#include "windows/SymbolSet.h"

namespace {

namespace fs = std::filesystem;

const std::string SYMBUILD = TESSARN_SYMBUILD;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every glyph of both sets of the sample data: present, ended by the end
// pair at its block's end, and drawn as a symbol of a few lines within 8
// pixels of its anchor at size 2. Indexing the whole resource folder also
// shows that no other resource file takes file ID 2 (that ends the program).
TEST(SymbolData, BothSetsLoadAndDrawSmallSymbols)
{
    TempTree tree;
    tree.File("tessarn3.ini", std::string("[Tessarn3]\nResDirCount 1\nResDir1 ") + TESSARN_DATA_DIR + "/RESOURCE\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);
    RecordingDisplay display;
    // Puts the loader, the screen and the symbol sets back also when an
    // assertion ends the test early, so that no later test meets the
    // loader or display of this one.
    struct Restore {
        ResourceLoader* loader = TheResourceLoader;
        UI_SCREEN* screen = UI_WIDGET::screen;
        ~Restore()
        {
            FreeSymbolSet();
            ResetStoredSymbolSet();
            UI_WIDGET::screen = screen;
            TheResourceLoader = loader;
        }
    } restore;
    TheResourceLoader = &loader;
    UI_WIDGET::screen = &display;
    UI_WIDGET object(0, 0, 10, 10);

    for (const uint8_t set : {1, 2}) {
        LoadSymbolSet(set);
        ASSERT_EQ(CurrentSymbolSet(), set);
        for (uint16_t glyph = 0; glyph < SYMBOL_GLYPHS; ++glyph) {
            SCOPED_TRACE("set " + std::to_string(set) + " glyph " + std::to_string(glyph));
            size_t size = 0;
            const int8_t* strokes = SymbolGlyphStrokes(glyph, size);
            ASSERT_NE(strokes, nullptr);
            ASSERT_GE(size, 4u);
            ASSERT_EQ(size % 2, 0u);
            EXPECT_EQ(strokes[size - 2], GLYPH_PEN);
            EXPECT_EQ(strokes[size - 1], GLYPH_END);
            display.calls.clear();
            DrawSymbolGlyph(object, glyph, XYPoint(100, 100), 2);
            const std::vector<RecordingDisplay::Call> lines = display.Of("line");
            EXPECT_GE(lines.size(), 2u);
            for (const RecordingDisplay::Call& line : lines) {
                for (const int32_t v : {line.rect.left, line.rect.top, line.rect.right, line.rect.bottom}) {
                    EXPECT_GE(v, 100 - 8);
                    EXPECT_LE(v, 100 + 8);
                }
            }
        }
    }
    // The sets differ: set 2 draws pictures where set 1 draws frames.
    auto surfaceUnit = [](uint8_t set) {
        LoadSymbolSet(set);
        size_t size = 0;
        const int8_t* strokes = SymbolGlyphStrokes(0, size);
        return std::string(reinterpret_cast<const char*>(strokes), size);
    };
    EXPECT_NE(surfaceUnit(1), surfaceUnit(2));
}

// Runs the builder on source; answers its exit code, the file in out.
int Build(const TempTree& tree, const std::string& source, std::string& out)
{
    tree.File("glyphs.txt", source);
    const std::string output = tree.root + "/out/SYMBOLS.RES";
    std::error_code ignored;
    fs::remove(output, ignored);
    const std::string command = SYMBUILD + " " + tree.root + "/glyphs.txt " + output + " 2>" + tree.root + "/err.txt";
    const int code = std::system(command.c_str());
    out = ReadFile(output);
    return code;
}

// The block of index in a resource file's bytes ("" when absent).
std::string Block(const std::string& file, uint32_t index)
{
    if (file.size() < 6)
        return "";
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(file[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(file[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(file[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(file[at + 3])) << 24;
    };
    const uint32_t data = u32(2);
    const uint32_t blocks = (data - 6) / 4 - 1;
    if (index >= blocks)
        return "";
    const uint32_t start = u32(6 + 4 * index);
    const uint32_t end = u32(6 + 4 * (index + 1));
    return file.substr(data + start, end - start);
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int v : values)
        bytes.push_back(static_cast<char>(static_cast<int8_t>(v)));
    return bytes;
}

TEST(Symbuild, WritesStrokesFromMovesPenCommandsAndLikes)
{
    TempTree tree;
    std::string out;
    ASSERT_EQ(Build(tree,
                    "# remark\nfile 2\n"
                    "glyph 1  a line\n  up\n  to -4 -4   # there\n  down\n  by 8 0\n"
                    "glyph 3\n  like 1\n  to 4 4\n",
                    out),
              0)
        << ReadFile(tree.root + "/err.txt");
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(static_cast<uint8_t>(out[0]) | static_cast<uint8_t>(out[1]) << 8, 2);   // the file ID
    EXPECT_EQ(Block(out, 0), "");
    EXPECT_EQ(Block(out, 1), Bytes({-128, 0, -4, -4, -128, 0, 8, 0, -128, -127}));
    EXPECT_EQ(Block(out, 2), "");
    EXPECT_EQ(Block(out, 3), Bytes({-128, 0, -4, -4, -128, 0, 8, 0, 0, 8, -128, -127}));
}

TEST(Symbuild, RefusesABadSourceAndWritesNothing)
{
    TempTree tree;
    const char* const sources[] = {
        "glyph 0\nby 1 1\n",                          // no file line
        "file 2\nfile 2\nglyph 0\n",                  // file twice
        "file 2\n",                                   // no glyphs
        "file 2\nby 1 1\n",                           // a move before any glyph
        "file 2\nglyph 0\nglyph 0\n",                 // a glyph twice
        "file 2\nglyph 65536\n",                      // index out of range
        "file 2\nglyph 0\ndown\n",                    // the pen starts down
        "file 2\nglyph 0\nup\nup\n",                  // already up
        "file 2\nglyph 0\nby 128 0\n",                // a step too long
        "file 2\nglyph 0\nto 0 -128\n",               // the pen-toggle byte
        "file 2\nglyph 0\nby 1\n",                    // a move of one number
        "file 2\nglyph 0\nlike 4\n",                  // no glyph 4 before
        "file 2\nglyph 0\nlike 0\n",                  // itself
        "file 2\nglyph 0\njump 1 1\n",                // no such command
        "file 2\nglyph 0\nup\nglyph 1\nlike 0\nup\n", // like leaves the pen up
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        std::string out;
        EXPECT_NE(Build(tree, source, out), 0);
        EXPECT_TRUE(out.empty());
        EXPECT_NE(ReadFile(tree.root + "/err.txt").find("symbuild: "), std::string::npos);
    }
}

} // namespace
