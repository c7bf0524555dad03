// PicbuildTest.cpp: the picture builder (tools/picbuild) run on sources the
// tests write and on the sample data set, its output read back as the program
// reads it: picture blocks through the resource loader, animations through
// Allegro's FLI player; and the builder's refusals of bad sources, each naming
// the file and the line.
#include <gtest/gtest.h>

#include <allegro.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "support/StillTimer.h"
#include "support/TempTree.h"
#include "windows/PcxPicture.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint8_t Byte(const char* block, size_t at)
{
    return static_cast<uint8_t>(block[at]);
}

int32_t I16(const char* block, size_t at)
{
    return static_cast<int16_t>(Byte(block, at) | (Byte(block, at + 1) << 8));
}

// A palette source: every entry black but the few lines given.
std::string PaletteSource(const std::string& lines)
{
    return "# test palette\n" + lines + "\n";
}

// An FLI file read through Allegro's player, one frame after another without
// waiting: its size and every frame's pixels, and the palette after the first
// frame in 6-bit form.
struct PlayedFli {
    int opened = FLI_ERROR;
    int32_t width = 0;
    int32_t height = 0;
    int ended = FLI_ERROR;   // what the frame after the last answered
    std::vector<std::vector<uint8_t>> frames;
    std::array<uint8_t, 768> palette{};
};

PlayedFli PlayFli(const std::string& path)
{
    if (system_driver == nullptr)
        install_allegro(SYSTEM_NONE, &errno, std::atexit);
    StillTimer timer;   // the player sets a frame timer; frames are taken here at once
    PlayedFli played;
    played.opened = open_fli(path.c_str());
    if (played.opened != FLI_OK)
        return played;
    for (int frame = 0; frame < 1000; ++frame) {
        const int answer = next_fli_frame(0);
        if (answer != FLI_OK) {
            played.ended = answer;
            break;
        }
        played.width = fli_bitmap->w;
        played.height = fli_bitmap->h;
        std::vector<uint8_t> pixels;
        for (int y = 0; y < fli_bitmap->h; ++y)
            pixels.insert(pixels.end(), fli_bitmap->line[y], fli_bitmap->line[y] + fli_bitmap->w);
        played.frames.push_back(pixels);
        if (frame == 0)
            for (int i = 0; i < 256; ++i) {
                played.palette[i * 3] = fli_palette[i].r;
                played.palette[i * 3 + 1] = fli_palette[i].g;
                played.palette[i * 3 + 2] = fli_palette[i].b;
            }
    }
    close_fli();
    return played;
}

class Picbuild : public testing::Test {
protected:
    // Runs the builder; answers its exit code, keeping its error text.
    int Run(const std::string& kind, const std::string& source, const std::string& output)
    {
        const std::string command = "'" + std::string(TESSARN_PICBUILD) + "' " + kind + " '" + tree.root + "/" +
                                    source + "' '" + tree.root + "/" + output + "' 2> '" + tree.root +
                                    "/stderr.txt'";
        const int status = std::system(command.c_str());
        errors = ReadAll(fs::path(tree.root) / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool Exists(const std::string& relative) const
    {
        return fs::exists(fs::path(tree.root) / relative);
    }

    TempTree tree;
    std::string errors;
};

}  // namespace

TEST_F(Picbuild, PictureBlocksReadBackThroughTheResourceLoader)
{
    tree.File("src/colours.pal.txt", PaletteSource("0-3 0 0 0 255 128 30  # a ramp\n4 1 2 3\n5-255 9 9 9 9 9 9"));
    tree.File("src/box.pic.txt",
              "# a box\npalette colours.pal.txt\nsize 6 4\nscale 2\nlegend # 4\nlegend . 1\npixels\n#.#\n.##\n");
    tree.File("src/empty.pic.txt", "palette colours.pal.txt\nsize 0 0\n");
    tree.File("src/set.res.txt", "# pictures\nfile 7\n0x0002 box.pic.txt\n\n3 empty.pic.txt\r\n");
    ASSERT_EQ(Run("resource", "src/set.res.txt", "RES/SET.RES"), 0) << errors;

    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "/RES\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);
    EXPECT_EQ(loader.BlockSize(0x70000), 0);
    EXPECT_EQ(loader.BlockSize(0x70002), 772 + 24);
    EXPECT_EQ(loader.BlockSize(0x70003), 772);
    EXPECT_EQ(loader.BlockSize(0x70004), 0);

    const char* box = loader.Get(0x70002);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(I16(box, 0), 6);
    EXPECT_EQ(I16(box, 2), 4);
    // The ramp 0-3 rounds to the nearest value: 0, 85, 170, 255 of red.
    const uint8_t ramp[][3] = {{0, 0, 0}, {85, 43, 10}, {170, 85, 20}, {255, 128, 30}, {1, 2, 3}, {9, 9, 9}};
    for (size_t i = 0; i < 6; ++i)
        for (size_t c = 0; c < 3; ++c)
            EXPECT_EQ(Byte(box, 4 + i * 3 + c), ramp[i][c]) << "entry " << i << " component " << c;
    const uint8_t pixels[] = {4, 4, 1, 1, 4, 4,   //
                              4, 4, 1, 1, 4, 4,   //
                              1, 1, 4, 4, 4, 4,   //
                              1, 1, 4, 4, 4, 4};
    for (size_t i = 0; i < sizeof pixels; ++i)
        EXPECT_EQ(Byte(box, 772 + i), pixels[i]) << "pixel " << i;
    loader.Free(0x70002);

    const char* empty = loader.Get(0x70003);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(I16(empty, 0), 0);
    EXPECT_EQ(I16(empty, 2), 0);
    EXPECT_EQ(Byte(empty, 4 + 3), 85);
    loader.Free(0x70003);
}

// Frames chosen to reach every road of the writer: long runs and long stretches
// of differing bytes (beyond one packet's 127), changes beyond 255 columns
// from the last, an unchanged frame, a frame that changes everything, a row
// whose changes need more than 255 packets.
TEST_F(Picbuild, AnimationsPlayBackFrameForFrameInAllegro)
{
    const int32_t width = 600;
    const int32_t height = 3;
    std::vector<std::string> frames;
    std::string first(static_cast<size_t>(width), 'a');
    for (int32_t x = 0; x < 300; ++x)
        first[static_cast<size_t>(x)] = "abc"[x % 3];   // no run at all for 300 bytes
    std::string second = first;
    second[599] = 'b';   // one change 599 columns in
    second[400] = 'c';
    std::string alternate;   // every other byte changes: more packets than a row may hold
    for (int32_t x = 0; x < width; ++x)
        alternate += x % 2 == 0 ? 'a' : 'b';
    frames = {first + "\n" + first + "\n" + std::string(width, 'b'),
              first + "\n" + second + "\n" + std::string(width, 'b'),
              first + "\n" + second + "\n" + std::string(width, 'b'),   // unchanged
              std::string(width, 'c') + "\n" + std::string(width, 'a') + "\n" + second,
              std::string(width, 'c') + "\n" + alternate + "\n" + second};
    std::string source = "palette p.pal.txt\nsize 600 3\nspeed 50\nlegend a 0\nlegend b 200\nlegend c 255\n";
    for (const std::string& frame : frames)
        source += "frame\n" + frame + "\n";
    tree.File("p.pal.txt", PaletteSource("0-255 0 0 0 255 255 255"));
    tree.File("wide.ani.txt", source);
    ASSERT_EQ(Run("animation", "wide.ani.txt", "out/wide.ani"), 0) << errors;

    const std::string bytes = ReadAll(fs::path(tree.root) / "out" / "wide.ani");
    ASSERT_GE(bytes.size(), 128u);
    EXPECT_EQ(static_cast<size_t>(I16(bytes.data(), 0) & 0xFFFF) | (static_cast<size_t>(I16(bytes.data(), 2) & 0xFFFF) << 16),
              bytes.size());
    EXPECT_EQ(I16(bytes.data(), 16), 4) << "50 ms is 3.5 ticks of 1/70 s, rounded up";

    const PlayedFli played = PlayFli(tree.root + "/out/wide.ani");
    ASSERT_EQ(played.opened, FLI_OK);
    EXPECT_EQ(played.ended, FLI_EOF);
    EXPECT_EQ(played.width, width);
    EXPECT_EQ(played.height, height);
    ASSERT_EQ(played.frames.size(), frames.size());
    const auto Index = [](char c) { return c == 'a' ? 0 : c == 'b' ? 200 : 255; };
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        std::vector<uint8_t> expected;
        for (char c : frames[f])
            if (c != '\n')
                expected.push_back(static_cast<uint8_t>(Index(c)));
        EXPECT_EQ(played.frames[f], expected);
    }
    // The palette reaches Allegro in 6-bit form.
    EXPECT_EQ(played.palette[0], 0);
    EXPECT_EQ(played.palette[255 * 3], 63);
    EXPECT_EQ(played.palette[128 * 3 + 1], 128 / 4);
}

// A PCX entry written by the builder and read back by the program's decoder:
// an odd width (a pad byte in every row), a run longer than one count byte
// holds, and single bytes that need the run form (0xC0 and above).
TEST_F(Picbuild, PcxEntriesDecodeToTheirSource)
{
    if (system_driver == nullptr)
        install_allegro(SYSTEM_NONE, &errno, std::atexit);
    set_color_depth(8);
    tree.File("src/p.pal.txt", PaletteSource("0-255 0 0 0 255 255 255"));
    const int32_t width = 71;
    std::string rows = std::string(70, 'a') + "b\n";
    for (int32_t x = 0; x < width; ++x)
        rows += x % 2 == 0 ? 'b' : 'c';
    rows += "\n" + std::string(width, 'c') + "\n";
    tree.File("src/odd.pic.txt", "palette p.pal.txt\nsize 71 3\nlegend a 5\nlegend b 200\nlegend c 192\npixels\n" +
                                     rows);
    tree.File("src/set.res.txt", "file 9\n0x10 odd.pic.txt pcx\n");
    ASSERT_EQ(Run("resource", "src/set.res.txt", "RES/TITLES.RES"), 0) << errors;

    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "/RES\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);
    ResourceLoader* const previous = TheResourceLoader;
    TheResourceLoader = &loader;
    PcxPicture picture;
    picture.Load(0x90010, 0);
    TheResourceLoader = previous;
    ASSERT_EQ(picture.status, PCX_LOADED);
    EXPECT_EQ(picture.width, width);
    EXPECT_EQ(picture.height, 3);
    EXPECT_EQ(picture.bytesPerLine, 72);
    EXPECT_EQ(picture.colourCount, 256);
    for (int32_t x = 0; x < width; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(picture.bitmap->line[0][x], x < 70 ? 5 : 200);
        EXPECT_EQ(picture.bitmap->line[1][x], x % 2 == 0 ? 200 : 192);
        EXPECT_EQ(picture.bitmap->line[2][x], 192);
    }
    // The grey ramp in 6-bit form: entry i is i / 4.
    for (int32_t i : {0, 128, 255})
        EXPECT_EQ(picture.palette[i * 4], i >> 2) << i;
}

TEST_F(Picbuild, RefusesBadSourcesNamingFileAndLine)
{
    tree.File("good.pal.txt", PaletteSource("0-255 0 0 0 255 255 255"));
    const std::string head = "palette good.pal.txt\nsize 2 2\nlegend a 1\n";
    struct Row {
        const char* what;
        const char* kind;       // "resource" or "animation"
        const char* file;       // the source the builder is given
        std::string text;
        const char* bad;        // another file the source names, and its text
        std::string badText;
        const char* expected;   // the error names the file and line
    };
    const Row rows[] = {
        {"unknown key", "resource", "m.res.txt", "file 5\n1 a.pic.txt\n", "a.pic.txt", head + "colour 3\n",
         "a.pic.txt: line 4: unknown key \"colour\""},
        {"short row", "resource", "m.res.txt", "file 5\n1 a.pic.txt\n", "a.pic.txt", head + "pixels\naa\na\n",
         "a.pic.txt: line 6: the row has 1 characters, not 2"},
        {"character not in the legend", "resource", "m.res.txt", "file 5\n1 a.pic.txt\n", "a.pic.txt",
         head + "pixels\naa\nab\n", "a.pic.txt: line 6: the character 'b' is not in the legend"},
        {"rows missing", "resource", "m.res.txt", "file 5\n1 a.pic.txt\n", "a.pic.txt", head + "pixels\naa\n",
         "a.pic.txt: line 6: the file ends 1 rows short of the height"},
        {"size not a multiple of the scale", "resource", "m.res.txt", "file 5\n1 a.pic.txt\n", "a.pic.txt",
         head + "scale 3\npixels\na\n", "a.pic.txt: line 5: the size is not a multiple of the scale 3"},
        {"two pixel sections", "resource", "m.res.txt", "file 5\n1 a.pic.txt\n", "a.pic.txt",
         head + "pixels\naa\naa\npixels\n", "a.pic.txt: line 7: a picture has one pixels section"},
        {"legend index too high", "resource", "m.res.txt", "file 5\n1 a.pic.txt\n", "a.pic.txt",
         "palette good.pal.txt\nlegend a 256\n", "a.pic.txt: line 2: legend takes one character"},
        {"no palette", "resource", "m.res.txt", "file 5\n1 a.pic.txt\n", "a.pic.txt", "size 0 0\n",
         "a.pic.txt: no palette is given"},
        {"palette entry missing", "resource", "m.res.txt", "file 5\n1 a.pic.txt\n", "a.pic.txt",
         "palette short.pal.txt\nsize 0 0\n", "short.pal.txt: entry 255 is not given"},
        {"picture missing", "resource", "m.res.txt", "file 5\n1 none.pic.txt\n", "a.pic.txt", "",
         "none.pic.txt: cannot be opened"},
        {"block twice", "resource", "m.res.txt", "file 5\n1 a.pic.txt\n0x1 a.pic.txt\n", "a.pic.txt",
         head + "pixels\naa\naa\n", "m.res.txt: line 3: block 0x1 is given twice"},
        {"no file line", "resource", "m.res.txt", "1 a.pic.txt\n", "a.pic.txt", head,
         "m.res.txt: line 1: the file line comes before the pictures"},
        {"file ID out of range", "resource", "m.res.txt", "file 65535\n", "a.pic.txt", head,
         "m.res.txt: line 1: file takes one file ID"},
        {"PCX entry of no pixels", "resource", "m.res.txt", "file 5\n1 a.pic.txt pcx\n", "a.pic.txt",
         "palette good.pal.txt\nsize 0 0\n", "m.res.txt: line 2: a PCX entry needs a picture of at least 1 by 1"},
        {"third word not pcx", "resource", "m.res.txt", "file 5\n1 a.pic.txt png\n", "a.pic.txt",
         head + "pixels\naa\naa\n", "m.res.txt: line 2: a picture line is a block index"},
        {"animation without frames", "animation", "a.ani.txt", head, "x.txt", "",
         "a.ani.txt: an animation needs a size above 0 and at least one frame"},
        {"animation rows after pixels", "animation", "a.ani.txt", head + "pixels\naa\naa\n", "x.txt", "",
         "a.ani.txt: line 4: an animation's rows follow \"frame\""},
    };
    tree.File("short.pal.txt", PaletteSource("0-254 0 0 0 9 9 9"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        tree.File(row.file, row.text);
        tree.File(row.bad, row.badText);
        EXPECT_EQ(Run(row.kind, row.file, "out/OUT"), 1);
        EXPECT_NE(errors.find(row.expected), std::string::npos) << errors;
        EXPECT_FALSE(Exists("out/OUT")) << "nothing is written";
    }
}

TEST(PaletteSources, RefuseMalformedLines)
{
    // Run through the builder: a picture naming the palette.
    TempTree tree;
    struct Row {
        const char* what;
        const char* palette;
        const char* expected;
    };
    const Row rows[] = {
        {"entry twice", "0-255 0 0 0 1 1 1\n7 1 1 1\n", "line 2: entry 7 is given twice"},
        {"value too high", "0-255 0 0 0 1 1 1 # ok\n300 1 1 1\n", "line 2: \"300\" is not a palette index"},
        {"colour out of range", "0-254 0 0 0 1 1 1\n255 1 256 1\n", "line 2: \"256\" is not a colour value"},
        {"range backwards", "9-3 0 0 0 1 1 1\n", "line 1: the range 9-3 runs backwards"},
        {"ramp with one colour", "0-255 0 0 0\n", "line 1: a range takes two colours"},
        {"entry with two colours", "\n\n0 1 1 1 2 2 2\n", "line 3: an entry takes red, green and blue"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        tree.File("p.pal.txt", row.palette);
        tree.File("a.pic.txt", "palette p.pal.txt\nsize 0 0\n");
        tree.File("m.res.txt", "file 2\n0 a.pic.txt\n");
        const std::string command = "'" + std::string(TESSARN_PICBUILD) + "' resource '" + tree.root +
                                    "/m.res.txt' '" + tree.root + "/OUT.RES' 2> '" + tree.root + "/stderr.txt'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
        const std::string errors = ReadAll(fs::path(tree.root) / "stderr.txt");
        EXPECT_NE(errors.find(std::string("p.pal.txt: ") + row.expected), std::string::npos) << errors;
    }
}

// The sample data set: the start-up palette, the message log's icon and its
// texts, and the title animation, read as the program reads them.
TEST(SamplePictures, PaletteIconAndTextsLoadFromTheResourceFiles)
{
    TempTree tree;
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + std::string(TESSARN_DATA_DIR) +
                                  "/RESOURCE\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);

    // Entry 8 is also a tool button's picture: its palette follows the size
    // words all the same.
    ASSERT_GE(loader.BlockSize(0x10008), 772);
    const char* start = loader.Get(0x10008);
    ASSERT_NE(start, nullptr);
    // The sixteen text-mode colours first, then greys from black to white.
    const uint8_t colours[][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                  {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                  {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                  {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
                                  {0, 0, 0}};
    for (size_t i = 0; i < 17; ++i)
        for (size_t c = 0; c < 3; ++c)
            EXPECT_EQ(Byte(start, 4 + i * 3 + c), colours[i][c]) << "entry " << i;
    EXPECT_EQ(Byte(start, 4 + 31 * 3), 255);
    const std::string palette(start + 4, 768);
    loader.Free(0x10008);

    ASSERT_EQ(loader.BlockSize(0x30005), 772 + 32 * 32);
    const char* icon = loader.Get(0x30005);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(I16(icon, 0), 32);
    EXPECT_EQ(I16(icon, 2), 32);
    EXPECT_EQ(std::string(icon + 4, 768), palette) << "the icon carries the program's palette";
    EXPECT_EQ(Byte(icon, 772), 7) << "the corner is the light grey around the notepad";
    loader.Free(0x30005);

    for (const auto& [number, text] : {std::pair<int32_t, std::string>{0x7B005F, "Message Log"},
                                       {0x40001, "Message Log"}}) {
        const char* found = loader.Get(number);
        ASSERT_NE(found, nullptr) << std::hex << number;
        EXPECT_EQ(std::string(found), text);
        loader.Free(number);
    }
    EXPECT_GT(loader.BlockSize(0x7B0060), 1);
}

// The memory statistics window's icon, its failure text, the time-compression
// dialog's title and the help topics of the memory window and of the
// table-driven dialogs (0x4000C to 0x4001B, one for each group of them).
TEST(SamplePictures, MemoryIconDialogTitleAndHelpTopicsLoadFromTheResourceFiles)
{
    TempTree tree;
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + std::string(TESSARN_DATA_DIR) +
                                  "/RESOURCE\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);

    ASSERT_EQ(loader.BlockSize(0x30001), 772 + 32 * 32);
    const char* icon = loader.Get(0x30001);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(I16(icon, 0), 32);
    EXPECT_EQ(I16(icon, 2), 32);
    const char* logIcon = loader.Get(0x30005);
    ASSERT_NE(logIcon, nullptr);
    EXPECT_EQ(std::string(icon + 4, 768), std::string(logIcon + 4, 768)) << "both icons carry the program's palette";
    loader.Free(0x30005);
    loader.Free(0x30001);

    for (const auto& [number, text] : {std::pair<int32_t, std::string>{0x7B0229, "Time Compression"},
                                       {0x40005, "Memory Statistics"},
                                       {0x40011, "Time Compression"}}) {
        const char* found = loader.Get(number);
        ASSERT_NE(found, nullptr) << std::hex << number;
        EXPECT_EQ(std::string(found), text);
        loader.Free(number);
    }
    EXPECT_GT(loader.BlockSize(0x7B0049), 1);
    for (int32_t topic = 0x4000C; topic <= 0x4001B; ++topic)
        EXPECT_GT(loader.BlockSize(topic), 1) << std::hex << topic;
}

// The title pictures of start-up and the pictures of the boxes: each a PCX
// entry of resource file 9 that the program decodes.
TEST(SamplePictures, TitleAndBoxPicturesDecode)
{
    if (system_driver == nullptr)
        install_allegro(SYSTEM_NONE, &errno, std::atexit);
    set_color_depth(8);
    TempTree tree;
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + std::string(TESSARN_DATA_DIR) +
                                  "/RESOURCE\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);
    ResourceLoader* const previous = TheResourceLoader;
    TheResourceLoader = &loader;
    struct Row {
        int32_t resource;
        uint16_t width, height;
    };
    const Row rows[] = {{0x9000A, 640, 480}, {0x9000B, 640, 480}, {0x9000C, 640, 480}, {0x9000D, 640, 480},
                        {0x9000E, 640, 480}, {0x9000F, 640, 480}, {0x90010, 240, 120}, {0x90011, 240, 120}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.resource);
        PcxPicture picture;
        picture.Load(row.resource, 0);
        ASSERT_EQ(picture.status, PCX_LOADED);
        EXPECT_EQ(picture.width, row.width);
        EXPECT_EQ(picture.height, row.height);
        EXPECT_EQ(picture.palette[15 * 4], 63) << "the program's palette: white";
    }
    TheResourceLoader = previous;
}

TEST(SamplePictures, TitleAnimationPlaysToItsEnd)
{
    const PlayedFli played = PlayFli(std::string(TESSARN_DATA_DIR) + "/INTRO/t3title.ani");
    ASSERT_EQ(played.opened, FLI_OK);
    EXPECT_EQ(played.ended, FLI_EOF);
    EXPECT_EQ(played.width, 320);
    EXPECT_EQ(played.height, 200);
    EXPECT_EQ(played.frames.size(), 10u);
    EXPECT_EQ(played.palette[15 * 3], 63) << "white";
    ASSERT_FALSE(played.frames.empty());
    EXPECT_NE(played.frames.front(), played.frames.back());
}
