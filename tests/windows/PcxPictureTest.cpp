// PcxPictureTest.cpp: the PCX decoder on entries the tests spell out (the
// refusals and their status codes, run-length decoding at the row ends, data
// that ends early, the palette, every cut of an entry), entries read through
// the resource loader, the palette fades, the title picture with its wait and
// keys, and the clipped drawing on a memory screen.
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "platform/Clock.h"
#include "support/MemoryScreen.h"
#include "support/ScriptedInput.h"
#include "support/TempTree.h"
#include "widgets/GraphicsSetup.h"
#include "windows/FadePalette.h"
#include "windows/Interface.h"
#include "windows/PcxPicture.h"
#include "windows/WindowsCalls.h"

namespace {

// A PCX entry: the header fields the decoder reads, the data as given and,
// for 8 bits a pixel, the marker and a palette whose entry i is
// (i, 255 - i, 128).
struct Entry {
    // The defaults describe a 4 x 2 picture of one byte a pixel that loads, so a case needs to
    // change only the fields it is about.
    uint16_t width = 4;
    uint16_t height = 2;
    // Bytes that one plane's row takes in the unpacked data. It is kept apart from width because a
    // row may carry padding: a width of 3 with 4 bytes a line leaves one pad byte.
    uint16_t bytesPerLine = 4;
    uint8_t bitsPerPixel = 8;
    uint8_t planes = 1;
    uint8_t manufacturer = 10;
    uint16_t xmin = 0;
    uint16_t ymin = 0;
    // When this is off, withMarker has no effect, since the marker is written only together with
    // the palette.
    bool withPalette = true;
    bool withMarker = true;   // the byte 12 before the palette

    // Builds the entry in file order: header, data unchanged, marker, palette. The fields are
    // written without any check, so contradictory headers can be made as easily as good ones.
    std::string Bytes(const std::vector<uint8_t>& data) const
    {
        // The header is 128 zero bytes, and any field not written below stays 0.
        std::string out(128, '\0');
        out[0] = static_cast<char>(manufacturer);
        out[1] = 5;
        out[2] = 1;
        out[3] = static_cast<char>(bitsPerPixel);
        PutWord(out, 4, xmin);
        PutWord(out, 6, ymin);
        // The header holds the last column, not the width, and the cast wraps at 16 bits. Width 4
        // from xmin 0 gives 3; width 0 from xmin 5 gives 4, below xmin; width 0 from xmin 0 gives
        // 65535, which means 65536 pixels.
        PutWord(out, 8, static_cast<uint16_t>(xmin + width - 1));
        // The same wrap serves the rows: ymin 3 with height 0xFFFF is 3 + 65535 - 1 = 65537,
        // stored as 1 and so below ymin.
        PutWord(out, 10, static_cast<uint16_t>(ymin + height - 1));
        out[65] = static_cast<char>(planes);
        PutWord(out, 66, bytesPerLine);
        out.append(data.begin(), data.end());
        if (withPalette) {
            if (withMarker)
                out.push_back(12);
            // This adds 768 bytes, three for each entry. Red rises while green falls, so swapped
            // components or a palette read from a shifted position would show.
            for (int i = 0; i < 256; ++i) {
                out.push_back(static_cast<char>(i));
                out.push_back(static_cast<char>(255 - i));
                out.push_back(static_cast<char>(128));
            }
        }
        return out;
    }

    // Stores the low byte first, as PCX headers do. The string must already reach at + 1, because
    // nothing here makes it longer.
    static void PutWord(std::string& out, size_t at, uint16_t value)
    {
        out[at] = static_cast<char>(value & 0xFF);
        out[at + 1] = static_cast<char>(value >> 8);
    }
};

// Decodes bytes from a heap block of exactly their length, so that the
// sanitizer sees any read past it.
void Decode(PcxPicture& picture, const std::string& bytes, uint8_t useStartupPalette = 0)
{
    // An empty entry still gets a block of one byte, while the size passed on stays 0. The block
    // is freed on return, so the picture has to own whatever it keeps.
    std::unique_ptr<uint8_t[]> block(new uint8_t[std::max<size_t>(bytes.size(), 1)]);
    std::memcpy(block.get(), bytes.data(), bytes.size());
    picture.LoadFromBlock(block.get(), static_cast<int32_t>(bytes.size()), useStartupPalette);
}

// Collects the visible pixels from top to bottom, w bytes from each row. The bitmap must exist, so
// callers assert PCX_LOADED first.
std::vector<uint8_t> Pixels(const PcxPicture& picture)
{
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < picture.bitmap->h; ++y)
        out.insert(out.end(), picture.bitmap->line[y], picture.bitmap->line[y] + picture.bitmap->w);
    return out;
}

// Allegro without a display, for the memory bitmaps and the palette.
class PcxTest : public testing::Test {
protected:
    // Googletest builds a new fixture for each test, so the memory screen is set up before the
    // test body and torn down after it.
    MemoryScreen memory;
};

}  // namespace

TEST_F(PcxTest, StatusOfEachKindOfEntry)
{
    // cutFromEnd is the number of bytes taken off the finished entry. The colours and packed
    // values are compared only for rows that load, so in refused rows they have no effect.
    struct Row {
        const char* what;
        Entry entry;
        size_t cutFromEnd;
        uint8_t status;
        uint16_t colours;
        uint16_t packed;
    };
    // Applies one change to a fresh default entry and returns it by value, so no row inherits a
    // change from another.
    auto with = [](auto change) {
        Entry e;
        change(e);
        return e;
    };
    // All values are below 0xC0, so each byte stands for itself rather than starting a run. Eight
    // of them fill the default two rows of four.
    const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 7, 8};
    const Row rows[] = {
        {"8 bits in one plane", Entry{}, 0, PCX_LOADED, 256, 0},
        {"first byte not 10", with([](Entry& e) { e.manufacturer = 11; }), 0, PCX_NOT_PCX, 0, 0},
        {"1 bit in 1 plane", with([](Entry& e) { e.bitsPerPixel = 1; }), 0, PCX_DEPTH_REFUSED, 0, 0},
        {"0 bits a pixel", with([](Entry& e) { e.bitsPerPixel = 0; }), 0, PCX_DEPTH_REFUSED, 0, 0},
        // Lines that cannot hold the width used to decode to a black picture.
        {"0 bytes a line", with([](Entry& e) { e.bytesPerLine = 0; }), 0, PCX_LINE_TOO_SHORT, 256, 0},
        {"a byte a line short", with([](Entry& e) { e.bytesPerLine = 3; }), 0, PCX_LINE_TOO_SHORT, 256, 0},
        // An odd count beyond the width used to be taken, its rows drawn as
        // skewed stripes; the width filling an odd count is a whole line.
        {"5 bytes a line for 4 pixels", with([](Entry& e) { e.bytesPerLine = 5; }), 0, PCX_LINE_ODD, 256, 0},
        {"7 bytes a line for 4 pixels", with([](Entry& e) { e.bytesPerLine = 7; }), 0, PCX_LINE_ODD, 256, 0},
        {"6 bytes a line for 4 pixels", with([](Entry& e) { e.bytesPerLine = 6; }), 0, PCX_LOADED, 256, 0},
        {"3 bytes a line for 3 pixels", with([](Entry& e) { e.width = 3; e.bytesPerLine = 3; }), 0, PCX_LOADED, 256, 0},
        {"4 bits in 1 plane, 3 bytes a line for 4 pixels",
         with([](Entry& e) {
             // Four pixels of 4 bits need 2 bytes, so 3 bytes a line is long enough but odd.
             e.bitsPerPixel = 4;
             e.bytesPerLine = 3;
             e.withPalette = false;
         }),
         0, PCX_LINE_ODD, 16, 1},
        {"4 bits in 1 plane, a byte a line short",
         with([](Entry& e) {
             e.bitsPerPixel = 4;
             // One byte holds only two 4-bit pixels, half of the width.
             e.bytesPerLine = 1;
             e.withPalette = false;
         }),
         0, PCX_LINE_TOO_SHORT, 16, 1},
        {"1 bit in 4 planes",
         with([](Entry& e) {
             // One bit in each of four planes makes 4 bits a pixel, hence 16 colours without the
             // packed mark. A row takes 4 x 4 = 16 bytes, so the 8 data bytes end inside the first
             // row, and the picture still counts as loaded.
             e.bitsPerPixel = 1;
             e.planes = 4;
             e.withPalette = false;
         }),
         0, PCX_LOADED, 16, 0},
        {"4 bits in 1 plane",
         with([](Entry& e) {
             // The default 4 bytes a line is more than the 2 needed, but it is even, so it is
             // taken as padding.
             e.bitsPerPixel = 4;
             e.withPalette = false;
         }),
         0, PCX_LOADED, 16, 1},
        // Used to be read outside the entry: a size from a damaged header,
        // a palette taken from before the entry's start.
        {"xmax below xmin", with([](Entry& e) { e.xmin = 5; e.width = 0; }), 0, PCX_NOT_PCX, 0, 0},
        {"ymax below ymin", with([](Entry& e) { e.ymin = 3; e.height = 0xFFFF; }), 0, PCX_NOT_PCX, 0, 0},
        {"palette cut by a byte", Entry{}, 8 + 1 + 1, PCX_NOT_PCX, 0, 0},
        {"side over the largest", with([](Entry& e) { e.width = PCX_LARGEST_SIDE + 1; }), 0, PCX_NO_BITMAP, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string bytes = row.entry.Bytes(data);
        // For the cut palette the whole entry has 128 + 8 + 1 + 768 = 905 bytes. Taking off 10
        // leaves 895, one fewer than a header and a palette need together.
        bytes.resize(bytes.size() - row.cutFromEnd);
        PcxPicture picture;
        Decode(picture, bytes);
        EXPECT_EQ(picture.status, row.status);
        // The bitmap exists exactly when the status is PCX_LOADED, so code that draws may go by
        // either one.
        EXPECT_EQ(picture.bitmap != nullptr, row.status == PCX_LOADED);
        if (row.status == PCX_LOADED) {
            EXPECT_EQ(picture.colourCount, row.colours);
            EXPECT_EQ(picture.packed, row.packed);
        }
    }
}

TEST_F(PcxTest, RunsAndRowEnds)
{
    // The data is what the entry stores, and pixels is the expected picture without padding, row
    // after row. A byte from 0xC0 up gives a run length in its low six bits, so a pixel of value
    // 0xC1 has to be written as a run.
    struct Row {
        const char* what;
        uint16_t width, height, bytesPerLine;
        std::vector<uint8_t> data;
        std::vector<uint8_t> pixels;
    };
    const Row rows[] = {
        {"bytes and runs", 4, 2, 4, {0xC3, 7, 9, 1, 2, 0xC2, 0xC1}, {7, 7, 7, 9, 1, 2, 0xC1, 0xC1}},
        {"a run of 0 writes nothing", 3, 1, 3, {0xC0, 9, 4, 0xC2, 5}, {4, 5, 5}},
        {"odd width: the pad byte of each row is dropped", 3, 2, 4, {1, 2, 3, 99, 4, 5, 6, 98}, {1, 2, 3, 4, 5, 6}},
        {"a run past the row's end is cut there", 2, 2, 2, {0xC5, 3, 0xC2, 4}, {3, 3, 4, 4}},
        {"data ending early leaves the rest cleared", 3, 2, 3, {1, 2, 3, 4}, {1, 2, 3, 4, 0, 0}},
        {"a run mark as the last byte draws nothing", 2, 1, 2, {6, 0xC2}, {6, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Entry entry;
        entry.width = row.width;
        entry.height = row.height;
        entry.bytesPerLine = row.bytesPerLine;
        // With the marker present, the two rows that end early would take its 12 as one more data
        // byte: {6, 0xC2} would then draw 6, 12 instead of 6, 0.
        entry.withMarker = false;   // the data ends where the rows say
        PcxPicture picture;
        Decode(picture, entry.Bytes(row.data));
        // Pixels reads through the bitmap, so the test has to stop here if there is none.
        ASSERT_EQ(picture.status, PCX_LOADED);
        EXPECT_EQ(picture.width, row.width);
        EXPECT_EQ(picture.height, row.height);
        EXPECT_EQ(Pixels(picture), row.pixels);
    }
}

TEST_F(PcxTest, PaletteFromTheEntryTheStartUpOrKept)
{
    // 0xC4 is a run of four, so the two pairs fill one row each.
    const std::vector<uint8_t> data = {0xC4, 1, 0xC4, 2};
    PcxPicture own;
    Decode(own, Entry{}.Bytes(data));
    ASSERT_EQ(own.status, PCX_LOADED);
    for (int i : {0, 1, 200, 255}) {
        SCOPED_TRACE(i);
        // The picture keeps four bytes for each entry, and its 8-bit components are reduced to 6
        // bits. Entry 200 is stored as (200, 55, 128) and becomes (50, 13, 32).
        EXPECT_EQ(own.palette[i * 4], i >> 2);
        EXPECT_EQ(own.palette[i * 4 + 1], (255 - i) >> 2);
        EXPECT_EQ(own.palette[i * 4 + 2], 32);
    }

    // The start-up palette is a global shared with other tests, so it is copied here and put back
    // after the comparison.
    const std::array<uint8_t, 1024> saved = gStartupPalette;
    for (size_t i = 0; i < gStartupPalette.size(); ++i)
        gStartupPalette[i] = static_cast<uint8_t>(i % 61);
    PcxPicture startup;
    // The entry still carries its own palette, so this also shows that the flag takes precedence
    // over it.
    Decode(startup, Entry{}.Bytes(data), 1);
    EXPECT_EQ(startup.palette, gStartupPalette);
    gStartupPalette = saved;

    // A 16-colour picture keeps what the object had.
    Entry sixteen;
    sixteen.bitsPerPixel = 4;
    sixteen.withPalette = false;
    // The next decode goes into the same object, which already holds a picture and its palette.
    const std::array<uint8_t, 1024> before = own.palette;
    Decode(own, sixteen.Bytes(data));
    ASSERT_EQ(own.status, PCX_LOADED);
    EXPECT_EQ(own.palette, before);
}

// Every cut of an entry, with the sanitizer watching for a read past it.
TEST_F(PcxTest, EveryCutIsDecodedInsideItsBytes)
{
    Entry entry;
    entry.width = 5;
    entry.height = 3;
    entry.bytesPerLine = 6;
    // The data unpacks to 18 bytes, three lines of six: 6 ones; then 2, 3, 4, 5, 6, 7; then three
    // 8s and three 9s. The sixth byte of each line is padding for the width of 5.
    const std::string whole = entry.Bytes({0xC6, 1, 2, 0xC1, 3, 4, 5, 6, 7, 0xC3, 8, 0xC3, 9});
    for (size_t n = 0; n <= whole.size(); ++n) {
        SCOPED_TRACE(n);
        PcxPicture picture;
        Decode(picture, whole.substr(0, n));
        // The limit is 896 bytes, a header and a palette with no data between them. The whole
        // entry has 128 + 13 + 1 + 768 = 910 bytes, so cuts of 896 to 910 load, with whatever
        // bytes come last serving as the palette.
        EXPECT_EQ(picture.status, n < 128 + 768 ? PCX_NOT_PCX : PCX_LOADED);
    }
}

TEST_F(PcxTest, LoadAsksTheResourceLoader)
{
    TempTree tree;
    // The 9 is the upper half of the resource numbers below, and the entry is the lower half:
    // 0x90003 is entry 3 of file 9.
    ResourceWriter pictures(9);
    Entry entry;
    pictures.AddBlock(3, entry.Bytes({0xC4, 6, 0xC4, 7}));
    pictures.AddBlock(5, "not a picture at all, not even 128 bytes");
    tree.Folder("RES");
    ASSERT_TRUE(pictures.WriteFile(tree.root + "/RES/TITLES.RES"));
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "/RES\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);
    ResourceLoader* const previous = TheResourceLoader;

    struct Row {
        int32_t resource;
        uint8_t status;
    };
    // The missing cases are an entry number between two written ones, a number past the last one,
    // and a file number that no file has.
    const Row rows[] = {{0x90003, PCX_LOADED}, {0x90005, PCX_NOT_PCX}, {0x90004, PCX_MISSING},
                        {0x90040, PCX_MISSING}, {0x120003, PCX_MISSING}};
    TheResourceLoader = &loader;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.resource);
        // The picture is still alive when the purge runs, so the purge also shows that a loaded
        // picture does not hold on to the loader's block.
        PcxPicture picture;
        picture.Load(row.resource, 0);
        EXPECT_EQ(picture.status, row.status);
        // A block that was read went back to the loader: a purge frees it
        // (a block still in use stays); a missing one was never read.
        EXPECT_EQ(loader.Purge(1), row.status != PCX_MISSING);
    }
    // With no loader at all, Load has to report PCX_MISSING just as for an unknown entry.
    TheResourceLoader = nullptr;
    PcxPicture none;
    none.Load(0x90003, 0);
    EXPECT_EQ(none.status, PCX_MISSING);
    // The loader above is a local, so leaving its address in the global would give later tests a
    // dangling pointer.
    TheResourceLoader = previous;
}

TEST_F(PcxTest, FadeOutReachesBlackAtTheLastStep)
{
    // Red starts at 63, the highest 6-bit value and therefore the longest way to black. Green
    // covers the whole range and blue starts one unit above 0.
    std::array<uint8_t, 1024> target{};
    for (int i = 0; i < 256; ++i) {
        target[i * 4] = 63;
        target[i * 4 + 1] = static_cast<uint8_t>(i % 64);
        target[i * 4 + 2] = 1;
    }
    // The loop starts at 1 and so makes FADE_STEPS - 1 calls, leaving the last step to be checked
    // by itself.
    std::array<uint8_t, 1024> working = target;
    for (int step = 1; step < FADE_STEPS; ++step)
        StepFade(working.data(), target.data(), FADE_OUT);
    EXPECT_EQ(working[0], 1) << "one unit left after 62 steps";
    StepFade(working.data(), target.data(), FADE_OUT);
    // The check includes the fourth byte of each entry, which started at 0 and must not be touched
    // by a fade.
    EXPECT_TRUE(std::all_of(working.begin(), working.end(), [](uint8_t b) { return b == 0; }));

    // Fading in climbs to the target, a component above 63 only to 63.
    target[5] = 200;
    std::array<uint8_t, 1024> rising{};
    for (int step = 0; step < FADE_STEPS; ++step)
        StepFade(rising.data(), target.data(), FADE_IN_AND_SET);
    // The expected value becomes the cap: entry 1's green was asked to reach 200 and must have
    // stopped at 63.
    target[5] = 63;
    for (size_t i = 0; i < target.size(); ++i) {
        // The fourth byte of an entry is no colour component, so it is left out of the comparison.
        if (i % 4 != 3) {
            ASSERT_EQ(rising[i], target[i]) << i;
        }
    }
}

TEST_F(PcxTest, FadesLeaveTheScreenPaletteAtEitherEnd)
{
    // These components use the full 8-bit range, unlike the 6-bit ones of the step test, so the
    // fade has to convert them first.
    std::array<uint8_t, 1024> palette{};
    for (int i = 0; i < 256; ++i) {
        palette[i * 4] = static_cast<uint8_t>(i);
        palette[i * 4 + 1] = 255;
        palette[i * 4 + 2] = 4;
    }
    FadePalette(palette.data(), 10, FADE_IN_AND_SET);
    EXPECT_EQ(palette[3], 0xFF) << "converted to 6-bit form and marked";
    PALETTE now;
    get_palette(now);
    // Converting divides by four: 255 gives 63, the blue 4 gives 1, and entry 4's red gives 1.
    EXPECT_EQ(now[255].r, 63);
    EXPECT_EQ(now[255].g, 63);
    EXPECT_EQ(now[255].b, 1);
    EXPECT_EQ(now[4].r, 1);

    // The palette is already marked as converted, so it must not be reduced again. A second
    // conversion would turn 63 into 15, which the last check would catch.
    FadePalette(palette.data(), 10, FADE_OUT);
    get_palette(now);
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE(now[i].r == 0 && now[i].g == 0 && now[i].b == 0) << i;
    EXPECT_EQ(palette[255 * 4], 63) << "the given palette stays";
}

namespace {

// These are globals because the hooks are plain function pointers and cannot carry state of their
// own. Each test resets the ones it relies on.
int32_t gSeconds = 0;
ScriptedKeys* gKeysDuringWait = nullptr;
int32_t gKeyAtSecond = 0;
platform::FakeClock* gClock = nullptr;
int32_t gWhileShown = 0;

// Stands in for waiting one second, so the test takes no real time. The count goes up before the
// comparison, so a gKeyAtSecond of 0 never matches and means no key.
void CountSecond()
{
    ++gSeconds;
    if (gKeysDuringWait != nullptr && gSeconds == gKeyAtSecond)
        gKeysDuringWait->Press(0x1C0D);
}

// Plays a build that takes time while the title is shown. It uses gClock without a check, so a
// test must set that pointer before passing this function on.
void TakeThreeAndAHalfSeconds()
{
    ++gWhileShown;
    gClock->AdvanceMilliseconds(3500);
}

}  // namespace

TEST_F(PcxTest, TitleWaitsTheSecondsLeftOrUntilAKey)
{
    // The title is drawn on the draw page, which must exist before the page is cleared or read.
    ASSERT_EQ(fg_init_640x480(), 1);
    Entry entry;
    PcxPicture picture;
    Decode(picture, entry.Bytes({0xC4, 40, 0xC4, 41}));
    ASSERT_EQ(picture.status, PCX_LOADED);

    platform::FakeClock clock(1000, 0);
    gClock = &clock;
    ScriptedKeys keys;
    // Starts from the calls now in place and replaces just the one-second wait. The optional lets
    // the override be ended by reset before the test returns.
    WindowsCalls calls = WindowsCallsSeam().Get();
    calls.waitTitleSecond = &CountSecond;
    std::optional<Seam<WindowsCalls>::Override> secondWait(std::in_place, WindowsCallsSeam(), calls);

    // The waited column counts calls of the one-second wait. A build of 3.5 seconds takes 3 whole
    // seconds off, so 10 leaves 7, while 2 leaves no wait at all.
    struct Row {
        const char* what;
        int32_t seconds;
        bool whileShown;
        int32_t keyAtSecond;   // 0: none
        int32_t waited;
        bool pressed;
    };
    const Row rows[] = {
        {"the whole wait", 10, false, 0, 10, false},
        {"whole seconds of the build come off", 10, true, 0, 7, false},
        {"a build longer than the wait", 2, true, 0, 0, false},
        {"a key ends it", 10, false, 4, 4, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        gSeconds = 0;
        gWhileShown = 0;
        gKeyAtSecond = row.keyAtSecond;
        gKeysDuringWait = &keys;
        keys.Press('a');   // waiting before the title: dropped
        // Colour 9 does not occur in the picture, so a pixel that still has it was not drawn on.
        clear_to_color(fg_get_draw_page(), 9);
        const bool pressed = picture.ShowTitle(3, 5, row.seconds, PCX_FADE_IN | PCX_FADE_OUT,
                                               row.whileShown ? &TakeThreeAndAHalfSeconds : nullptr);
        EXPECT_EQ(pressed, row.pressed);
        EXPECT_EQ(gSeconds, row.waited);
        EXPECT_EQ(gWhileShown, row.whileShown ? 1 : 0);
        // The picture's top left corner is at (3, 5). The next check reads the last pixel of its
        // second row at (6, 6), and the one after it reads (7, 6), just past the right edge.
        EXPECT_EQ(getpixel(fg_get_draw_page(), 3, 5), 40);
        EXPECT_EQ(getpixel(fg_get_draw_page(), 6, 6), 41);
        EXPECT_EQ(getpixel(fg_get_draw_page(), 7, 6), 9);
        PALETTE now;
        get_palette(now);
        EXPECT_EQ(now[40].r + now[40].g + now[40].b, 0) << "faded out";
        // Drops any key left unread, so that it cannot end the next row's wait.
        keys.keys.clear();
    }
    // The keys and the clock are locals of this test, so the globals must not keep pointing to
    // them.
    gKeysDuringWait = nullptr;
    secondWait.reset();
    gClock = nullptr;
}

TEST_F(PcxTest, TitlePictureThatDoesNotLoadStillRunsTheBuild)
{
    ResourceLoader* const previous = TheResourceLoader;
    TheResourceLoader = nullptr;
    gWhileShown = 0;
    platform::FakeClock clock(1000, 0);
    // The clock is needed even without a picture, because the build function advances it.
    gClock = &clock;
    // With no loader the picture is missing, yet the caller's work must still run, and exactly
    // once.
    ShowTitlePicture(0x9000A, 0, 0, 10, PCX_FADE_IN | PCX_FADE_OUT, &TakeThreeAndAHalfSeconds);
    EXPECT_EQ(gWhileShown, 1);
    gClock = nullptr;
    TheResourceLoader = previous;
}

// A title picture refused for its damage is reported with its resource file,
// its entry and the cause (before the desktop exists, on standard output);
// one of 65536 x 65536 pixels, like every refused one, was skipped without a
// word. A missing entry is no damage.
TEST_F(PcxTest, ARefusedTitlePictureIsReportedWithItsFileAndCause)
{
    TempTree tree;
    ResourceWriter pictures(9);
    Entry huge;
    huge.width = 0;    // xmax 65535: 65536 pixels
    huge.height = 0;
    Entry flat;
    // One bit in the default single plane gives a depth of 1.
    flat.bitsPerPixel = 1;
    // This header has 4 bytes a line for 65536 pixels, so its lines are too short as well. The
    // expected message names the size, which shows that the size is checked first.
    pictures.AddBlock(1, huge.Bytes({}));
    pictures.AddBlock(2, flat.Bytes({}));
    pictures.AddBlock(3, "not a picture at all, not even 128 bytes");
    Entry noLines;
    // The width stays at the default 4, which is the pixel count named in the message.
    noLines.bytesPerLine = 0;
    pictures.AddBlock(5, noLines.Bytes({}));
    Entry oddLines;
    oddLines.bytesPerLine = 5;
    pictures.AddBlock(6, oddLines.Bytes({}));
    tree.Folder("RES");
    ASSERT_TRUE(pictures.WriteFile(tree.root + "/RES/TITLES.RES"));
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "/RES\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);
    ResourceLoader* const previous = TheResourceLoader;
    TheResourceLoader = &loader;
    platform::FakeClock clock(1000, 0);
    gClock = &clock;

    // The messages are compared whole, so this must match the path the loader forms from the ini's
    // folder and the file name.
    const std::string file = tree.root + "/RES/TITLES.RES";
    struct Row {
        int32_t resource;
        std::string said;
    };
    const Row rows[] = {
        {0x90001, "PcxPicture: " + file + ": entry 1: 65536 x 65536 pixels, more than 4096 a side\n"},
        {0x90002, "PcxPicture: " + file + ": entry 2: depth 1, below 2 bits a pixel\n"},
        {0x90003, "PcxPicture: " + file + ": entry 3: not a PCX picture, or cut short\n"},
        {0x90004, ""},   // no such entry
        {0x90005, "PcxPicture: " + file + ": entry 5: 0 bytes a line, too few for its 4 pixels\n"},
        {0x90006, "PcxPicture: " + file + ": entry 6: 5 bytes a line for its 4 pixels, an odd count beyond them "
                                           "(a line is padded to an even count)\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.resource);
        gWhileShown = 0;
        // Each capture has to be closed by GetCapturedStdout before the next begins, so both calls
        // stay inside the loop.
        testing::internal::CaptureStdout();
        ShowTitlePicture(r.resource, 0, 0, 10, PCX_FADE_IN | PCX_FADE_OUT, &TakeThreeAndAHalfSeconds);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), r.said);
        // The build runs once for a refused picture and for a missing one alike.
        EXPECT_EQ(gWhileShown, 1);
    }
    gClock = nullptr;
    TheResourceLoader = previous;
}

TEST_F(PcxTest, DrawClippedCopiesOnlyTheOverlap)
{
    ASSERT_EQ(fg_init_640x480(), 1);
    Entry entry;
    // Four columns and three rows drawn from column 20 cover columns 20 to 23 and page rows 98 to
    // 100.
    entry.width = 4;
    entry.height = 3;
    PcxPicture picture;
    // Rows 10 10 10 10 / 11 ... / 12 ...
    Decode(picture, entry.Bytes({0xC4, 10, 0xC4, 11, 0xC4, 12}));
    ASSERT_EQ(picture.status, PCX_LOADED);
    BITMAP* page = fg_get_draw_page();

    // The bottom row counted up from the page's bottom: 479 - 100 is row 100.
    struct Row {
        const char* what;
        // The clip counts rows from the top and includes its edges: {0, 99, 21, 479} meets columns
        // 20 and 21 in rows 99 and 100, which is 4 pixels.
        UI_RECT clip;
        int32_t drawn;
    };
    const Row rows[] = {
        {"whole", {0, 0, 639, 479}, 12},
        {"left half, lower two rows", {0, 99, 21, 479}, 4},
        {"one pixel", {23, 100, 23, 100}, 1},
        {"beside it", {24, 0, 639, 479}, 0},
        {"above it", {0, 0, 639, 97}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The picture's values are 10 to 12, so on a page cleared to 0 every pixel that is not
        // zero was drawn.
        clear_to_color(page, 0);
        picture.DrawClipped(20, 479 - 100, row.clip);
        int32_t drawn = 0;
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 640; ++x)
                drawn += getpixel(page, x, y) != 0;
        EXPECT_EQ(drawn, row.drawn);
        // A count alone would not notice an upside-down picture. The first data row must land on
        // row 98 and the last one on row 100.
        if (row.drawn == 12) {
            EXPECT_EQ(getpixel(page, 20, 98), 10);
            EXPECT_EQ(getpixel(page, 23, 100), 12);
        }
    }
}
