// Tests of the animation player on a memory screen: the first frame of a
// file the test writes, the rectangles and files it refuses, damaged files,
// and playing to the end or until a key or a mouse button stops it, at once
// or a frame at a time from a loop.
#include <gtest/gtest.h>

#include <allegro.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/ScreenRefresh.h"
#include "platform/Clock.h"
#include "support/FliWriter.h"
#include "support/MemoryScreen.h"
#include "support/ScriptedInput.h"
#include "support/TempTree.h"
#include "widgets/GraphicsSetup.h"
#include "windows/FliAnimation.h"
#include "windows/FliPlayer.h"

namespace {

constexpr int32_t W = 6;   // frame size of the test animations
constexpr int32_t H = 4;
constexpr int32_t PAGE_COLOUR = 9;

// A frame whose pixel (x, y) is base + x + y (a run of equal bytes in the
// first row as well, so both byte-run forms appear).
FliTestFrame Frame(uint8_t base, bool withPalette = false)
{
    FliTestFrame f;
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x)
            f.pixels.push_back(static_cast<uint8_t>(y == 0 && x < 3 ? base : base + x + y));
    if (withPalette)
        f.palette = {10, 20, 30, 40, 50, 60};   // entries 1 and 2
    f.paletteFirst = 1;
    return f;
}

class ScriptedAnimation : public AnimationLibrary {
public:
    ScriptedAnimation() { previous_ = SetAnimationLibrary(this); }
    ~ScriptedAnimation() override { SetAnimationLibrary(previous_); }
    ScriptedAnimation(const ScriptedAnimation&) = delete;
    ScriptedAnimation& operator=(const ScriptedAnimation&) = delete;

    int32_t MouseButtons() override { return buttons; }
    void WaitUntil(uint32_t due) override
    {
        waits.push_back(due);
        if (onWait)
            onWait(static_cast<int32_t>(waits.size()));
    }

    int32_t buttons = 0;
    std::vector<uint32_t> waits;
    std::function<void(int32_t)> onWait;   // with the number of the wait

private:
    AnimationLibrary* previous_;
};

class Player : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(fg_init_640x480(), 1);
        clear_to_color(fg_get_draw_page(), PAGE_COLOUR);
        fg_clear_full_refresh();
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string path = tree_.root + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    int32_t Pixel(int32_t x, int32_t y) { return getpixel(fg_get_draw_page(), x, y); }

    MemoryScreen screen_;
    TempTree tree_;
    ScriptedKeys keys_;
    ScriptedAnimation library_;
    platform::FakeClock clock_{1000};
};

TEST_F(Player, FirstFrameIsDrawnAtTheRectangleAndCutToIt)
{
    const std::string path = Write("a.fli", FliWriter::Build(W, H, 5, {Frame(40), Frame(90)}));
    ASSERT_EQ(FliPlayer::ShowFirstFrame(path.c_str(), 100, 50, 104, 53), FLI_PLAYED);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(Pixel(100 + x, 50 + y), y == 0 && x < 3 ? 40 : 40 + x + y) << x << "," << y;
    EXPECT_EQ(Pixel(104, 50), PAGE_COLOUR);   // cut to 4 by 3
    EXPECT_EQ(Pixel(100, 53), PAGE_COLOUR);
    EXPECT_EQ(CountPageColour(fg_get_draw_page(), PAGE_COLOUR, 0, 0, 639, 479), 640 * 480 - 12);
    EXPECT_EQ(fg_full_refresh_pending(), 1);
}

// Play, its first frame and a playback refuse a bad rectangle or file
// alike, drawing nothing.
TEST_F(Player, BadRectanglesAndFilesDrawNothing)
{
    const std::string path = Write("a.fli", FliWriter::Build(W, H, 5, {Frame(40)}));
    struct Row {
        const char* what;
        std::string file;
        int32_t left, top, right, bottom;
    };
    const Row rows[] = {
        {"left before the page", path, -1, 0, 10, 10},
        {"left past the page", path, 640, 0, 650, 10},
        {"top past the page", path, 0, 480, 10, 490},
        {"top before the page", path, 0, -5, 10, 10},
        {"no width", path, 10, 10, 10, 20},
        {"no height", path, 10, 10, 20, 10},
        {"missing file", tree_.root + "/none.fli", 0, 0, 10, 10},
        {"not an animation", Write("text.fli", {'n', 'o'}), 0, 0, 10, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testing::internal::CaptureStdout();
        EXPECT_EQ(FliPlayer::ShowFirstFrame(r.file.c_str(), r.left, r.top, r.right, r.bottom), FLI_NOT_PLAYED);
        EXPECT_EQ(FliPlayer::Play(r.file.c_str(), r.left, r.top, r.right, r.bottom), FLI_NOT_PLAYED);
        FliPlayback playback;
        EXPECT_FALSE(playback.Start(r.file.c_str(), r.left, r.top, r.right, r.bottom));
        EXPECT_FALSE(playback.Playing());
        testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(CountPageColour(fg_get_draw_page(), PAGE_COLOUR, 0, 0, 639, 479), 640 * 480);
    EXPECT_EQ(fg_full_refresh_pending(), 0);
}

TEST_F(Player, CanOpenOnlyAnAnimation)
{
    const std::vector<uint8_t> good = FliWriter::Build(W, H, 5, {Frame(40)});
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[4] = 0x12;
    wrongMagic[5] = 0x34;
    std::vector<uint8_t> tooWide = good;
    tooWide[8] = 0x01;
    tooWide[9] = 0x20;   // 8193 pixels
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
        bool opens;
    };
    const Row rows[] = {
        {"animation", good, true},
        {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 100), false},
        {"text", std::vector<uint8_t>(200, 'x'), false},
        {"other magic", wrongMagic, false},
        {"frame too wide", tooWide, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(FliPlayer::CanOpen(Write("f.fli", r.bytes).c_str()), r.opens);
    }
    EXPECT_FALSE(FliPlayer::CanOpen((tree_.root + "/none.fli").c_str()));
    EXPECT_FALSE(FliPlayer::CanOpen(tree_.root.c_str()));   // a folder
}

// A path as the INI file gives it, with the program's backslashes and a
// folder in another case than on disk, plays like its Linux spelling.
TEST_F(Player, PathsInTheProgramsFormOpen)
{
    tree_.File("INTRO/t3title.ani");
    Write("INTRO/t3title.ani", FliWriter::Build(W, H, 5, {Frame(40), Frame(90)}));
    const std::string given = tree_.root + "\\intro\\t3title.ani";
    EXPECT_TRUE(FliPlayer::CanOpen(given.c_str()));
    EXPECT_EQ(FliPlayer::ShowFirstFrame(given.c_str(), 0, 0, W, H), FLI_PLAYED);
    EXPECT_EQ(FliPlayer::Play(given.c_str(), 0, 0, W, H), FLI_PLAYED);
    EXPECT_EQ(Pixel(W - 1, H - 1), 90 + W - 1 + H - 1);   // the last frame
    FliPlayback playback;
    EXPECT_TRUE(playback.Start(given.c_str(), 0, 0, W, H));
}

// Counts and sizes inside a frame that point past what is there end the
// frame as damaged; nothing is read beyond the file (the sanitizers watch).
TEST_F(Player, DamagedFramesAreRefused)
{
    const std::vector<uint8_t> good = FliWriter::Build(W, H, 5, {Frame(40, true)});
    const size_t palette = FliWriter::FIRST_CHUNK;   // palette chunk header, then packet count
    struct Row {
        const char* what;
        size_t at;
        uint32_t value;
        bool longValue;
    };
    const Row rows[] = {
        {"frame longer than the file", 128, 100000, true},
        {"chunk longer than its frame", palette, 5000, true},
        {"chunk shorter than its header", palette, 3, true},
        {"palette packets beyond the chunk", palette + 6, 200, false},
        {"palette entries past 256", palette + 8, 255, false},
        {"a second frame the file does not hold", 6, 2, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::vector<uint8_t> bytes = good;
        if (r.longValue)
            FliWriter::Put(bytes, r.at, r.value);
        else
            bytes[r.at] = static_cast<uint8_t>(r.value);
        const std::string path = Write("bad.fli", bytes);
        EXPECT_TRUE(FliPlayer::CanOpen(path.c_str()));
        testing::internal::CaptureStdout();   // the reports of the damage
        if (r.at == 6) {   // the first frame is fine; the second is not there
            EXPECT_EQ(FliPlayer::ShowFirstFrame(path.c_str(), 0, 0, W, H), FLI_PLAYED);
            EXPECT_EQ(FliPlayer::Play(path.c_str(), 0, 0, W, H), FLI_NOT_PLAYED);
            testing::internal::GetCapturedStdout();
            continue;
        }
        EXPECT_EQ(FliPlayer::ShowFirstFrame(path.c_str(), 0, 0, W, H), FLI_NOT_PLAYED);
        EXPECT_EQ(FliPlayer::Play(path.c_str(), 0, 0, W, H), FLI_NOT_PLAYED);
        testing::internal::GetCapturedStdout();
    }

    // A byte run longer than its row.
    std::vector<uint8_t> bytes = FliWriter::Build(W, H, 5, {Frame(40)});
    const size_t run = FliWriter::FIRST_CHUNK + 6 + 1;   // the first row's first packet
    bytes[run] = 100;
    testing::internal::CaptureStdout();
    EXPECT_EQ(FliPlayer::ShowFirstFrame(Write("run.fli", bytes).c_str(), 0, 0, W, H), FLI_NOT_PLAYED);
    testing::internal::GetCapturedStdout();
}

// A file that is there but cannot be played to its end is reported with its
// path and cause (before the desktop exists, on standard output): a count of
// no frames or more than the file holds was played as nothing or cut off, and
// a file cut short stopped, all without a word.
TEST_F(Player, ADamagedFileIsReportedWithItsPathAndCause)
{
    const std::vector<uint8_t> good = FliWriter::Build(W, H, 5, {Frame(40, true), Frame(50)});
    std::vector<uint8_t> none = good;
    none[6] = 0;
    std::vector<uint8_t> many = good;
    many[6] = 0xFF;
    many[7] = 0xFF;
    const std::vector<uint8_t> cut(good.begin(), good.end() - 4);
    struct Row {
        const char* name;
        const std::vector<uint8_t>* bytes;
        std::string cause;
    };
    const Row rows[] = {
        {"none.fli", &none, "holds no frames"},
        {"many.fli", &many, "counts 65535 frames, more than its " + std::to_string(good.size()) + " bytes can hold"},
        {"cut.fli", &cut, "frame 2: frame size out of range"},
        {"good.fli", &good, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = Write(r.name, *r.bytes);
        testing::internal::CaptureStdout();
        FliPlayer::Play(path.c_str(), 0, 0, W, H);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(said, r.cause.empty() ? "" : "FliPlayer: " + path + ": " + r.cause + "\n");
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(FliPlayer::Play((tree_.root + "/absent.fli").c_str(), 0, 0, W, H), FLI_NOT_PLAYED);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");   // no file is no damage
}

std::vector<int32_t> FramePixels(const FliAnimation& a)
{
    std::vector<int32_t> pixels;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            pixels.push_back(getpixel(a.Frame(), x, y));
    return pixels;
}

// The chunks of later frames: line and word deltas over the frame before, a
// whole copy, black; and an FLC's frame time in milliseconds.
TEST_F(Player, DeltaCopyAndBlackChunksChangeTheFrameBefore)
{
    FliTestFrame deltas;
    deltas.chunks = {
        // rows 1 and 2: row 1 copies 7 8 9 from column 2; row 2 repeats 3 twice from column 1
        {12, {1, 0, 2, 0, 1, 2, 3, 7, 8, 9, 1, 1, 0xFE, 3}},
        // two rows: skip one row, then pixel pair 11 12 at column 0; on the
        // next, its last pixel 0x21 and the pair 13 14 once at column 2
        {7, {2, 0, 0xFF, 0xFF, 1, 0, 0, 1, 11, 12, 0x21, 0x80, 1, 0, 2, 0xFF, 13, 14}},
    };
    FliTestFrame copy;
    std::vector<uint8_t> all(W * H);
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<uint8_t>(i);
    copy.chunks = {{16, all}};
    FliTestFrame black;
    black.chunks = {{13, {}}, {18, {1, 2, 3, 4}}};   // a stamp is passed over
    const std::string path =
        Write("d.flc", FliWriter::Build(W, H, 40, {Frame(40), deltas, copy, black}, FliWriter::FLC));

    FliAnimation a;
    ASSERT_TRUE(a.Open(path));
    EXPECT_EQ(a.FrameMilliseconds(), 40u);
    ASSERT_EQ(a.NextFrame(), FLI_FRAME_READ);
    ASSERT_EQ(a.NextFrame(), FLI_FRAME_READ) << a.Error();
    EXPECT_EQ(FramePixels(a), (std::vector<int32_t>{40, 40, 40, 43, 44, 45,   //
                                                    11, 12, 7, 8, 9, 46,      //
                                                    42, 3, 13, 14, 46, 0x21,  //
                                                    43, 44, 45, 46, 47, 48}));
    ASSERT_EQ(a.NextFrame(), FLI_FRAME_READ);
    EXPECT_EQ(FramePixels(a), std::vector<int32_t>(all.begin(), all.end()));
    ASSERT_EQ(a.NextFrame(), FLI_FRAME_READ);
    EXPECT_EQ(FramePixels(a), std::vector<int32_t>(W * H, 0));
    EXPECT_EQ(a.NextFrame(), FLI_FRAME_END);
    EXPECT_EQ(a.FramesRead(), 4);
}

TEST_F(Player, DeltasPastTheFrameAreRefused)
{
    struct Row {
        const char* what;
        int32_t type;
        std::vector<uint8_t> bytes;
    };
    const Row rows[] = {
        {"line delta past the last row", 12, {3, 0, 2, 0, 0, 0}},
        {"line delta past the end of its row", 12, {0, 0, 1, 0, 1, 5, 2, 1, 2}},
        {"line delta shorter than its packets", 12, {0, 0, 1, 0, 1, 0, 4, 1}},
        {"word delta past the last row", 7, {1, 0, 0xF0, 0xFF, 0, 0}},
        {"word delta past the end of its row", 7, {1, 0, 1, 0, 4, 2, 1, 2, 3, 4}},
        {"word delta without its rows", 7, {3, 0, 0, 0}},
        {"copy shorter than the frame", 16, {1, 2, 3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        FliTestFrame bad;
        bad.chunks = {{r.type, r.bytes}};
        FliAnimation a;
        ASSERT_TRUE(a.Open(Write("bad.fli", FliWriter::Build(W, H, 5, {Frame(40), bad}))));
        EXPECT_EQ(a.NextFrame(), FLI_FRAME_READ);
        EXPECT_EQ(a.NextFrame(), FLI_FRAME_ERROR);
        EXPECT_FALSE(a.Error().empty());
    }
}

// Row skips of a word delta that add up beyond any frame, here to 2^32 - 1
// (wrapping a 32-bit row number to -1), end the frame as damaged instead of
// writing above the frame's first row.
TEST_F(Player, WordDeltaSkipsPastTheFrameAreRefused)
{
    std::vector<uint8_t> bytes = {1, 0};   // one row
    for (int32_t i = 0; i < 262143; ++i) { // 16384 rows each
        bytes.push_back(0x00);
        bytes.push_back(0xC0);
    }
    bytes.insert(bytes.end(), {0x01, 0xC0, 1, 0, 0, 0xFF, 5, 5});   // 16383 more, then one pair
    FliTestFrame bad;
    bad.chunks = {{7, bytes}};
    FliAnimation a;
    ASSERT_TRUE(a.Open(Write("skips.flc", FliWriter::Build(W, H, 40, {Frame(40), bad}, FliWriter::FLC))));
    EXPECT_EQ(a.NextFrame(), FLI_FRAME_READ);
    EXPECT_EQ(a.NextFrame(), FLI_FRAME_ERROR);
    EXPECT_FALSE(a.Error().empty());
}

TEST_F(Player, OpeningAgainStartsFromTheFirstFrame)
{
    FliAnimation a;
    ASSERT_TRUE(a.Open(Write("one.fli", FliWriter::Build(W, H, 5, {Frame(40)}))));
    ASSERT_EQ(a.NextFrame(), FLI_FRAME_READ);
    ASSERT_EQ(a.NextFrame(), FLI_FRAME_END);
    ASSERT_TRUE(a.Open(Write("two.fli", FliWriter::Build(8, 2, 5, {Frame(60)}))));
    EXPECT_EQ(a.FramesRead(), 0);
    EXPECT_EQ(a.Width(), 8);
    EXPECT_EQ(a.Frame()->w, 8);
    EXPECT_EQ(a.NextFrame(), FLI_FRAME_READ);
    EXPECT_EQ(getpixel(a.Frame(), 0, 0), 60);
    EXPECT_FALSE(a.Open(Write("none.fli", {1, 2, 3})));
    EXPECT_EQ(a.Frame(), nullptr);
    EXPECT_EQ(a.NextFrame(), FLI_FRAME_ERROR);
}

TEST_F(Player, PlaysToTheEndWithItsPaletteAndFrameTime)
{
    const std::string path =
        Write("a.fli", FliWriter::Build(W, H, 7, {Frame(40, true), Frame(60), Frame(80)}));   // 100 ms
    keys_.Press(0x1C0D);   // waiting before the start: dropped
    EXPECT_EQ(FliPlayer::Play(path.c_str(), 200, 100, 200 + W, 100 + H), FLI_PLAYED);
    EXPECT_EQ(Pixel(200, 100), 80);
    EXPECT_EQ(Pixel(205, 103), 80 + 5 + 3);
    EXPECT_EQ(Pixel(206, 100), PAGE_COLOUR);
    EXPECT_EQ(library_.waits, (std::vector<uint32_t>{1100, 1200, 1300}));
    RGB colour;
    get_color(2, &colour);
    EXPECT_EQ(colour.r, 40);
    EXPECT_EQ(colour.b, 60);
    EXPECT_TRUE(keys_.keys.empty());
}

TEST_F(Player, KeyOrMouseButtonStopsAtTheNextFrame)
{
    const std::string path = Write("a.fli", FliWriter::Build(W, H, 7, {Frame(40), Frame(60), Frame(80)}));
    struct Row {
        const char* what;
        bool key;
        int32_t buttonsAtStart, buttonsLater;
    };
    const Row rows[] = {
        {"key", true, 0, 0},
        {"left button pressed", false, 0, 1},
        {"held button released", false, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        library_.waits.clear();
        library_.buttons = r.buttonsAtStart;
        library_.onWait = [&](int32_t wait) {
            if (wait != 1)
                return;
            if (r.key)
                keys_.Press(0x3920);
            library_.buttons = r.buttonsLater;
        };
        EXPECT_EQ(FliPlayer::Play(path.c_str(), 0, 0, W, H), FLI_NOT_PLAYED);
        EXPECT_EQ(library_.waits.size(), 1u);   // the second frame shown, then stopped
        EXPECT_EQ(Pixel(0, 0), 60);
        keys_.keys.clear();
    }
}

TEST_F(Player, HeldButtonAloneDoesNotStop)
{
    const std::string path = Write("a.fli", FliWriter::Build(W, H, 7, {Frame(40), Frame(60)}));
    library_.buttons = 1;
    EXPECT_EQ(FliPlayer::Play(path.c_str(), 0, 0, W, H), FLI_PLAYED);
    EXPECT_EQ(Pixel(0, 0), 60);
}

// The page's pixels in the rectangle of a test animation at (left, top).
std::vector<int32_t> PagePixels(int32_t left, int32_t top)
{
    std::vector<int32_t> pixels;
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x)
            pixels.push_back(getpixel(fg_get_draw_page(), left + x, top + y));
    return pixels;
}

// Played a frame at a time, the animation shows the frames Play shows, each
// as long: the first at the start, each further one when the clock reaches
// the time Play waited for; a call before that draws nothing. The last frame
// is shown its frame time before the end is seen.
TEST_F(Player, PlaybackShowsPlaysFramesAtPlaysTimes)
{
    const std::string path =
        Write("a.fli", FliWriter::Build(W, H, 7, {Frame(40, true), Frame(60), Frame(80)}));   // 100 ms
    std::vector<std::vector<int32_t>> played;
    library_.onWait = [&](int32_t) { played.push_back(PagePixels(200, 100)); };
    ASSERT_EQ(FliPlayer::Play(path.c_str(), 200, 100, 200 + W, 100 + H), FLI_PLAYED);
    ASSERT_EQ(played.size(), 3u);
    const std::vector<uint32_t> playWaits = library_.waits;

    clear_to_color(fg_get_draw_page(), PAGE_COLOUR);
    RGB black{0, 0, 0, 0};
    set_color(2, &black);
    keys_.Press(0x1C0D);   // waiting at the start: left to the game
    FliPlayback playback;
    ASSERT_TRUE(playback.Start(path.c_str(), 200, 100, 200 + W, 100 + H));
    EXPECT_EQ(PagePixels(200, 100), played[0]);
    EXPECT_EQ(fg_full_refresh_pending(), 1);
    keys_.keys.clear();
    RGB colour;
    get_color(2, &colour);
    EXPECT_EQ(colour.r, 40);
    std::vector<uint32_t> shownAt;
    for (size_t frame = 1; frame <= played.size(); ++frame) {
        SCOPED_TRACE(frame);
        clock_.SetMilliseconds(playWaits[frame - 1] - 1);
        EXPECT_FALSE(playback.FrameDue());
        EXPECT_TRUE(playback.PlayDueFrame(200, 100, 200 + W, 100 + H));
        EXPECT_EQ(PagePixels(200, 100), played[frame - 1]);
        clock_.SetMilliseconds(playWaits[frame - 1]);
        EXPECT_TRUE(playback.FrameDue());
        const bool more = playback.PlayDueFrame(200, 100, 200 + W, 100 + H);
        EXPECT_EQ(more, frame < played.size());
        if (more) {
            EXPECT_EQ(PagePixels(200, 100), played[frame]);
        }
    }
    EXPECT_FALSE(playback.Playing());
    EXPECT_EQ(playback.Outcome(), FLI_PLAYED);
    EXPECT_EQ(Pixel(206, 100), PAGE_COLOUR);
}

// A key waiting or a change of the buttons is seen when the next frame is
// due and ends the playback on the frame shown; a button held from the
// start does not. The key stays for the game.
TEST_F(Player, PlaybackStopsAtTheNextDueFrame)
{
    const std::string path = Write("a.fli", FliWriter::Build(W, H, 7, {Frame(40), Frame(60), Frame(80)}));
    struct Row {
        const char* what;
        bool key;
        int32_t buttonsAtStart, buttonsLater;
        bool stops;
    };
    const Row rows[] = {
        {"key", true, 0, 0, true},
        {"left button pressed", false, 0, 1, true},
        {"held button released", false, 1, 0, true},
        {"held button kept", false, 1, 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clock_.SetMilliseconds(1000);
        library_.buttons = r.buttonsAtStart;
        FliPlayback playback;
        ASSERT_TRUE(playback.Start(path.c_str(), 0, 0, W, H));
        if (r.key)
            keys_.Press(0x3920);
        library_.buttons = r.buttonsLater;
        clock_.SetMilliseconds(1100);
        EXPECT_EQ(playback.PlayDueFrame(0, 0, W, H), !r.stops);
        EXPECT_EQ(Pixel(0, 0), r.stops ? 40 : 60);
        EXPECT_EQ(playback.Outcome(), FLI_NOT_PLAYED);
        EXPECT_EQ(keys_.keys.size(), r.key ? 1u : 0u);
        keys_.keys.clear();
    }
}

// A frame time read from the file is held to MOST_FRAME_MILLISECONDS, so a
// damaged one never keeps a cue playing for long; and a key or a change of
// the buttons ends the playback at the next call, due or not.
TEST_F(Player, PlaybackHoldsALongFrameTimeAndSeesAStopBeforeTheFrameIsDue)
{
    const std::string path =
        Write("a.flc", FliWriter::Build(W, H, 60000, {Frame(40), Frame(60)}, FliWriter::FLC));   // a minute a frame
    clock_.SetMilliseconds(1000);
    FliPlayback held;
    ASSERT_TRUE(held.Start(path.c_str(), 0, 0, W, H));
    clock_.SetMilliseconds(1000 + FliPlayback::MOST_FRAME_MILLISECONDS - 1);
    EXPECT_FALSE(held.FrameDue());
    clock_.SetMilliseconds(1000 + FliPlayback::MOST_FRAME_MILLISECONDS);
    EXPECT_TRUE(held.FrameDue());
    EXPECT_TRUE(held.PlayDueFrame(0, 0, W, H));
    EXPECT_EQ(Pixel(0, 0), 60);

    for (const bool key : {true, false}) {
        SCOPED_TRACE(key ? "key" : "button");
        clock_.SetMilliseconds(1000);
        library_.buttons = 0;
        FliPlayback playback;
        ASSERT_TRUE(playback.Start(path.c_str(), 0, 0, W, H));
        clock_.SetMilliseconds(1001);
        EXPECT_TRUE(playback.PlayDueFrame(0, 0, W, H));
        if (key)
            keys_.Press(0x3920);
        else
            library_.buttons = 1;
        EXPECT_FALSE(playback.PlayDueFrame(0, 0, W, H));
        EXPECT_EQ(playback.Outcome(), FLI_NOT_PLAYED);
        EXPECT_EQ(Pixel(0, 0), 40);
        keys_.keys.clear();
    }
    library_.buttons = 0;
}

// Each frame goes where it is asked for (the window moved); the frame shown
// can be drawn again while it plays, and nothing is drawn once it has ended.
TEST_F(Player, PlaybackFollowsItsRectangleAndRedrawsItsFrame)
{
    const std::string path = Write("a.fli", FliWriter::Build(W, H, 7, {Frame(40), Frame(60)}));
    FliPlayback playback;
    ASSERT_TRUE(playback.Start(path.c_str(), 10, 10, 10 + W, 10 + H));
    clock_.SetMilliseconds(1100);
    EXPECT_TRUE(playback.PlayDueFrame(300, 200, 300 + W, 200 + H));
    EXPECT_EQ(Pixel(300, 200), 60);
    EXPECT_EQ(Pixel(10, 10), 40);
    playback.DrawShownFrame(100, 50, 103, 52);
    EXPECT_EQ(Pixel(100, 50), 60);
    EXPECT_EQ(Pixel(103, 50), PAGE_COLOUR);   // cut to 3 by 2
    playback.Stop();
    EXPECT_FALSE(playback.Playing());
    playback.DrawShownFrame(400, 50, 400 + W, 50 + H);
    EXPECT_EQ(Pixel(400, 50), PAGE_COLOUR);
    clock_.SetMilliseconds(5000);
    EXPECT_FALSE(playback.FrameDue());
    EXPECT_FALSE(playback.PlayDueFrame(0, 0, W, H));
    EXPECT_EQ(Pixel(0, 0), PAGE_COLOUR);
}

// A damaged frame ends a playback, reported as Play reports it.
TEST_F(Player, PlaybackEndsOnADamagedFrame)
{
    const std::vector<uint8_t> good = FliWriter::Build(W, H, 7, {Frame(40), Frame(50)});
    const std::string cut = Write("cut.fli", std::vector<uint8_t>(good.begin(), good.end() - 4));
    FliPlayback playback;
    ASSERT_TRUE(playback.Start(cut.c_str(), 0, 0, W, H));
    clock_.SetMilliseconds(1100);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(playback.PlayDueFrame(0, 0, W, H));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FliPlayer: " + cut + ": frame 2: frame size out of range\n");
    EXPECT_EQ(playback.Outcome(), FLI_NOT_PLAYED);
    EXPECT_EQ(Pixel(0, 0), 40);
}

} // namespace

// The sample data's title animation, as start-up plays it: it opens, its
// first frame shows, and it plays to its end.
TEST_F(Player, TheSampleTitleAnimationPlaysToItsEnd)
{
    const std::string path = std::string(TESSARN_DATA_DIR) + "/INTRO/t3title.ani";
    ASSERT_TRUE(FliPlayer::CanOpen(path.c_str())) << path;
    EXPECT_EQ(FliPlayer::ShowFirstFrame(path.c_str(), 0, 0, 320, 200), FLI_PLAYED);
    EXPECT_EQ(FliPlayer::Play(path.c_str(), 0, 0, 320, 200), FLI_PLAYED);
    EXPECT_GE(library_.waits.size(), 2u);
}
