// MovieMakerTest.cpp: the timed pictures in a scratch working directory over
// a memory screen: folder and picture names, the schedule file, the times
// pictures are taken at, the numbering round existing pictures, the picture
// read back, the option, and the calls the windows install.
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "bridge/ui2game.h"
#include "core/ArenaState.h"
#include "simulation/ScenarioFile.h"
#include "simulation/SimulationCalls.h"
#include "simulation/UserOptions.h"
#include "support/MemoryScreen.h"
#include "support/ReportCapture.h"
#include "support/SeamsInstalled.h"
#include "support/TempTree.h"
#include "support/WidgetWorld.h"
#include "widgets/GraphicsSetup.h"
#include "windows/MovieMaker.h"
#include "windows/StandInMainWindow.h"

namespace {

namespace fs = std::filesystem;

// The pictures in TimedSnapShots/<folder> of the working directory, sorted.
std::vector<std::string> PicturesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // With an error code passed in, a missing or unreadable folder gives an empty list instead of
    // an exception, so a test can ask about a folder that may not exist.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(MOVIE_FOLDER) / folder, error))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order; sorting lets the tests compare the result with a
    // plain list of names.
    std::sort(names.begin(), names.end());
    return names;
}

// A scratch working directory, a 640 by 480 mode on a memory screen, a game
// clock at 0 and the MovieMaker option on; no movie maker afterwards.
class MovieMakerTest : public InTempTree {
protected:
    void SetUp() override
    {
        // The scratch working directory comes first, since the schedule file and the picture
        // folder are both looked up relative to it.
        InTempTree::SetUp();
        ASSERT_EQ(fg_init_640x480(), 1);
        // The maker reads its time from the current arena state, so this fixture's own arena is
        // put in place and the earlier one kept for TearDown.
        previousArena_ = gam2arena::SetArenaState(&arena);
        optionWas_ = gUserOptionFlags[USER_OPTION_MOVIE_MAKER];
        gUserOptionFlags[USER_OPTION_MOVIE_MAKER] = 1;
        // StartMovieMaker keeps a maker that already exists, so one left by an earlier test would
        // hide the one this test starts.
        StopMovieMaker();
    }
    // Undoes SetUp in reverse: the maker goes while the arena and the scratch directory it works
    // with are still there, and the globals get their old values back for the tests that follow.
    void TearDown() override
    {
        StopMovieMaker();
        gUserOptionFlags[USER_OPTION_MOVIE_MAKER] = optionWas_;
        gam2arena::SetArenaState(previousArena_);
        InTempTree::TearDown();
    }

    // Ticks at each game time.
    void TickAt(std::initializer_list<uint32_t> times)
    {
        // The clock is set before each tick because Tick takes no time argument. No maker is
        // started here; without one the ticks do nothing.
        for (const uint32_t time : times) {
            arena.SetGameTime(time);
            MovieMaker::Tick();
        }
    }

    // A member, so it is constructed before SetUp runs and the 640 by 480 mode is set with the
    // memory screen already there.
    MemoryScreen memory;
    ArenaState arena;

private:
    ArenaState* previousArena_ = nullptr;
    uint8_t optionWas_ = 0;
};

TEST(MoviePictureName, FourDigitsAtLeast)
{
    struct Row {
        uint32_t number;
        const char* name;
    };
    // The number is padded with zeros to four digits and written whole beyond that: 12 gives
    // P0012, 10000 gives P10000. The last row is the largest uint32_t, which must not be cut or
    // turn negative.
    const Row rows[] = {
        {1, "P0001.PCX"},         {12, "P0012.PCX"},         {123, "P0123.PCX"},
        {1234, "P1234.PCX"},      {9999, "P9999.PCX"},       {10000, "P10000.PCX"},
        {123456, "P123456.PCX"},  {4294967295u, "P4294967295.PCX"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MoviePictureName("P", r.number), r.name) << r.number;
}

TEST(FirstFreePictureNumber, TheFirstGapFromOne)
{
    struct Row {
        const char* what;
        const char* fileName;
        std::vector<std::string> names;
        uint32_t expected;
    };
    // A name counts only if it is the prefix, the digits MoviePictureName would write and the
    // extension, in any letter case. Gulf00001 and Gulf01234 fail because a five-digit number has
    // no leading zero. With the prefix G2, G20001.PCX is picture 1, while G2001.PCX leaves only
    // 001, one digit short, so the first free number is 2.
    const Row rows[] = {
        {"empty folder", "Gulf", {}, 1},
        {"a run", "Gulf", {"Gulf0001.PCX", "Gulf0002.PCX", "Gulf0003.PCX"}, 4},
        {"a gap", "Gulf", {"Gulf0003.PCX", "Gulf0001.PCX"}, 2},
        {"another case opens all the same", "Gulf", {"gulf0001.pcx", "GULF0002.Pcx"}, 3},
        {"names no picture of ours", "Gulf",
         {"Gulf00001.PCX", "Gulf001.PCX", "Gulf0001.BMP", "Other0001.PCX", "Gulf0001.PCX.bak", "Gulf01234.PCX",
          "Gulf00a1.PCX", "Gulf-001.PCX", "Gulf0001", "Gulf"},
         1},
        {"a name ending in digits", "G2", {"G20001.PCX", "G2001.PCX"}, 2},
        {"five digits count from 10000", "Gulf", {"Gulf10000.PCX", "Gulf0001.PCX"}, 2},
        {"more digits than a number holds", "Gulf", {"Gulf99999999999999.PCX"}, 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FirstFreePictureNumber(r.fileName, r.names), r.expected) << r.what;

    // 9999 pictures: the next one has five digits.
    std::vector<std::string> many;
    for (uint32_t n = 1; n <= 9999; ++n)
        many.push_back(MoviePictureName("Gulf", n));
    const uint32_t next = FirstFreePictureNumber("Gulf", many);
    EXPECT_EQ(next, 10000u);
    EXPECT_EQ(MoviePictureName("Gulf", next), "Gulf10000.PCX");
}

TEST_F(MovieMakerTest, FoldersAndPrefixFollowTheName)
{
    struct Row {
        const char* what;
        const char* given;   // null: none
        const char* name;
    };
    // Each dot or separator in the bad names turns into one underscore, so the ten characters of
    // the separators row stay ten. The backslash counts as a separator whatever the platform.
    const Row rows[] = {
        {"a name", "Gulf", "Gulf"},
        {"no name", nullptr, "NoName"},
        {"an empty name", "", "NoName"},
        {"a name with blanks", "Gulf War", "Gulf War"},
        // Separators and ".." would leave the folder.
        {"separators", "../up/..\\x", "___up____x"},
        {"just a dot", ".", "_"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Constructing a maker directly, without StartMovieMaker, already creates its folder but
        // reads no schedule, which is why the interval below is still 0.
        MovieMaker maker(r.given);
        EXPECT_EQ(maker.Name(), r.name);
        // The prefix names the folder and then the start of the file name, so a picture's path
        // needs only the number and extension added.
        EXPECT_EQ(maker.PathPrefix(), std::string("TimedSnapShots\\") + r.name + "\\" + r.name);
        // A next shot time of 0 makes the first tick due whatever the game time is.
        EXPECT_EQ(maker.NextShotTime(), 0u);
        EXPECT_EQ(maker.Interval(), 0);
        EXPECT_TRUE(fs::is_directory(fs::path(MOVIE_FOLDER) / r.name));
    }
    // Nothing was made outside the folder of pictures.
    std::vector<std::string> top;
    for (const fs::directory_entry& entry : fs::directory_iterator(tree.root))
        top.push_back(entry.path().filename().string());
    EXPECT_EQ(top, std::vector<std::string>{MOVIE_FOLDER});
    // An empty folder name lists the picture folder itself. Six rows leave five folders because
    // the null and the empty name share NoName.
    EXPECT_EQ(PicturesIn(""), (std::vector<std::string>{"Gulf", "Gulf War", "NoName", "_", "___up____x"}));
}

TEST_F(MovieMakerTest, TheScheduleFile)
{
    struct Row {
        const char* what;
        const char* contents;   // null: no file
        int32_t interval;
        bool reported;          // the no-number line in the message log
    };
    // No file means the default of 15, whereas a file without a number gives 0 and a report.
    // Numbers out of range are clamped: -5 becomes 0, and twenty nines become the largest int32_t.
    const Row rows[] = {
        {"no file", nullptr, 15, false},
        {"a number", "60", 60, false},
        {"white space before, words after", " \t\r\n 42 seconds\n7", 42, false},
        {"a plus sign", "+7", 7, false},
        {"zero", "0", 0, false},
        {"below zero counts as zero", "-5", 0, false},
        {"past the largest i32", "99999999999999999999", std::numeric_limits<int32_t>::max(), false},
        {"no number", "sixty", 0, true},
        {"an empty file", "", 0, true},
        {"a sign alone", "-", 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Clears the file of the row before, so that a row with null contents really has none;
        // removing a missing file is no error.
        fs::remove(MOVIE_SCHEDULE_FILE);
        if (r.contents != nullptr)
            tree.File(MOVIE_SCHEDULE_FILE, r.contents);
        ReportCapture reports;
        EXPECT_EQ(ReadMovieInterval(), r.interval);
        // The interval alone can't tell the text 0 from text without a number, as both give 0; the
        // report is what separates them.
        EXPECT_EQ(reports.posts, r.reported ? std::vector<std::string>{MOVIE_NO_NUMBER_TEXT}
                                            : std::vector<std::string>{});
    }
    // The file found in another case; a folder of that name is no file.
    fs::remove(MOVIE_SCHEDULE_FILE);
    tree.File("movietime.TXT", "30");
    EXPECT_EQ(ReadMovieInterval(), 30);
    fs::remove("movietime.TXT");
    tree.Folder(MOVIE_SCHEDULE_FILE);
    // The folder is treated like a missing file, so the default comes back and not the 0 of an
    // unreadable number.
    EXPECT_EQ(ReadMovieInterval(), 15);
}

TEST_F(MovieMakerTest, StartAndStop)
{
    // With the option off nothing is made and the schedule is not read (its
    // lack of a number would be reported).
    tree.File(MOVIE_SCHEDULE_FILE, "none");
    gUserOptionFlags[USER_OPTION_MOVIE_MAKER] = 0;
    {
        ReportCapture reports;
        StartMovieMaker("Gulf");
        EXPECT_EQ(gMovieMaker, nullptr);
        EXPECT_FALSE(fs::exists(MOVIE_FOLDER));
        EXPECT_TRUE(reports.posts.empty());
    }

    gUserOptionFlags[USER_OPTION_MOVIE_MAKER] = 1;
    tree.File(MOVIE_SCHEDULE_FILE, "60");
    StartMovieMaker("Gulf");
    ASSERT_NE(gMovieMaker, nullptr);
    // Kept to compare addresses: the second start must leave this very object in place, not build
    // an equal one.
    MovieMaker* const first = gMovieMaker;
    EXPECT_EQ(first->Name(), "Gulf");
    EXPECT_EQ(first->Interval(), 60);
    // One exists already: the next start keeps it.
    StartMovieMaker("Other");
    EXPECT_EQ(gMovieMaker, first);
    EXPECT_FALSE(fs::exists(fs::path(MOVIE_FOLDER) / "Other"));

    StopMovieMaker();
    EXPECT_EQ(gMovieMaker, nullptr);
    StopMovieMaker();   // none left: nothing to do
    MovieMaker::Tick();   // none: nothing to do
    StartMovieMaker("Other");
    ASSERT_NE(gMovieMaker, nullptr);
    EXPECT_EQ(gMovieMaker->Name(), "Other");
}

TEST_F(MovieMakerTest, PicturesAtTheirTimes)
{
    struct Row {
        const char* what;
        const char* schedule;   // null: no file
        std::vector<uint32_t> ticks;
        size_t pictures;
        uint32_t nextShot;
    };
    // A tick takes a picture when the game time has reached the next shot time, which then becomes
    // that tick's time plus the interval. Ticks at 0 and 100 thus give 115, not 30 or 105. In the
    // last row 0xFFFFFFF0 plus 60 would wrap to 44 and make each later tick due; held at the
    // largest value, it skips 0xFFFFFFFE and takes one at 0xFFFFFFFF.
    const Row rows[] = {
        {"the first tick takes one at once", nullptr, {500}, 1, 515},
        {"then every 15 seconds", nullptr, {0, 14, 15, 16, 29, 30}, 3, 45},
        {"a late tick takes one, not one per missed interval", nullptr, {0, 100}, 2, 115},
        {"60 seconds, whatever the steps", "60", {0, 1, 59, 60, 75, 119, 120, 180}, 4, 240},
        {"an interval of 0: every tick", "0", {0, 0, 1, 1}, 4, 1},
        {"the next shot stops at the largest time", "60", {0xFFFFFFF0u, 0xFFFFFFFEu, 0xFFFFFFFFu}, 2,
         0xFFFFFFFFu},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The old maker must go first, or StartMovieMaker would keep it along with its interval
        // and next shot time from the row before.
        StopMovieMaker();
        fs::remove_all(MOVIE_FOLDER);
        fs::remove(MOVIE_SCHEDULE_FILE);
        if (r.schedule != nullptr)
            tree.File(MOVIE_SCHEDULE_FILE, r.schedule);
        StartMovieMaker("Gulf");
        ASSERT_NE(gMovieMaker, nullptr);
        for (const uint32_t time : r.ticks) {
            arena.SetGameTime(time);
            MovieMaker::Tick();
        }
        std::vector<std::string> expected;
        for (uint32_t n = 1; n <= r.pictures; ++n)
            expected.push_back(MoviePictureName("Gulf", n));
        // Comparing whole lists checks the count and also that numbering starts at 1 without gaps.
        EXPECT_EQ(PicturesIn("Gulf"), expected);
        EXPECT_EQ(gMovieMaker->NextShotTime(), r.nextShot);
    }
}

TEST_F(MovieMakerTest, NumbersFillTheFirstGapAndOverwriteNothing)
{
    StartMovieMaker("Gulf");
    ASSERT_NE(gMovieMaker, nullptr);
    // With an interval of 0 each tick takes a picture, so the ticks below map one to one onto
    // pictures.
    gMovieMaker->SetInterval(0);
    TickAt({0, 1, 2});
    ASSERT_EQ(PicturesIn("Gulf"), (std::vector<std::string>{"Gulf0001.PCX", "Gulf0002.PCX", "Gulf0003.PCX"}));
    const std::string third = "TimedSnapShots/Gulf/Gulf0003.PCX";
    const auto thirdSize = fs::file_size(third);

    // The tick at 3 must reuse number 2: the folder is looked at again for each picture, not a
    // running count.
    fs::remove("TimedSnapShots/Gulf/Gulf0002.PCX");
    TickAt({3});
    EXPECT_EQ(PicturesIn("Gulf"), (std::vector<std::string>{"Gulf0001.PCX", "Gulf0002.PCX", "Gulf0003.PCX"}));
    // A picture of an earlier run in another case is kept too.
    tree.File("TimedSnapShots/Gulf/gulf0004.pcx", "earlier run");
    // Numbers 1 to 3 are taken and the lower-case file counts as 4, so this picture gets 5. On a
    // file system that ignores case, writing Gulf0004.PCX would have replaced the earlier file.
    TickAt({4});
    EXPECT_TRUE(fs::exists("TimedSnapShots/Gulf/Gulf0005.PCX"));
    std::ifstream earlier("TimedSnapShots/Gulf/gulf0004.pcx");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "earlier run");
    EXPECT_EQ(fs::file_size(third), thirdSize);
}

TEST_F(MovieMakerTest, ThePictureReadsBackAtScreenSize)
{
    BITMAP* const page = fg_get_page(FG_PAGE_DRAW);
    ASSERT_NE(page, nullptr);
    clear_to_color(page, 3);
    rectfill(page, 10, 20, 99, 59, 200);
    // The bottom right pixel has a colour of its own, so a picture one row or column short shows
    // up.
    putpixel(page, 639, 479, 77);
    PALETTE palette;
    // Allegro palette components run from 0 to 63. The three ramps differ, so swapped channels are
    // noticed: entry 100 is red 36, green 25, blue 27.
    for (int i = 0; i < PAL_SIZE; ++i)
        palette[i] = RGB{static_cast<unsigned char>(i % 64), static_cast<unsigned char>((i / 4) % 64),
                         static_cast<unsigned char>(63 - i % 64), 0};
    // Must come before the tick, because the picture stores the palette in force when it is taken.
    set_palette(palette);

    StartMovieMaker("Gulf");
    ASSERT_NE(gMovieMaker, nullptr);
    MovieMaker::Tick();

    PALETTE read;
    BITMAP* const picture = load_pcx("TimedSnapShots/Gulf/Gulf0001.PCX", read);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 480);
    // Differences are counted so that a bad picture gives one failure instead of up to 307200.
    int32_t differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            differing += getpixel(picture, x, y) != getpixel(page, x, y);
    EXPECT_EQ(differing, 0);
    for (int i = 0; i < PAL_SIZE; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].r, palette[i].r);
        EXPECT_EQ(read[i].g, palette[i].g);
        EXPECT_EQ(read[i].b, palette[i].b);
    }
    // load_pcx hands its bitmap to the caller; the drawing page is not ours to destroy.
    destroy_bitmap(picture);
}

TEST_F(MovieMakerTest, NoPictureWithoutPageOrFolder)
{
    StartMovieMaker("Gulf");
    ASSERT_NE(gMovieMaker, nullptr);
    // No drawing page for now: nothing is written, the schedule goes on.
    fg_select_page(-1);
    TickAt({0});
    fg_restore_page();
    EXPECT_TRUE(PicturesIn("Gulf").empty());
    // The tick at 0 moved the next shot on by the default 15 although it wrote nothing.
    EXPECT_EQ(gMovieMaker->NextShotTime(), 15u);
    TickAt({15});
    // The failed shot used up no number, so the first picture written is still 1.
    EXPECT_EQ(PicturesIn("Gulf"), std::vector<std::string>{"Gulf0001.PCX"});

    // A file where the folder should be: no picture, no report, no stop.
    StopMovieMaker();
    tree.File("TimedSnapShots/Blocked", "a file");
    ReportCapture reports;
    StartMovieMaker("Blocked");
    ASSERT_NE(gMovieMaker, nullptr);
    TickAt({100, 115});
    // Both ticks were due and failed: 100 set the next shot to 115, and 115 set it to 130.
    EXPECT_EQ(gMovieMaker->NextShotTime(), 130u);
    EXPECT_TRUE(reports.posts.empty());
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_TRUE(fs::is_regular_file("TimedSnapShots/Blocked"));
}

TEST_F(MovieMakerTest, InstalledForLoadsAndTheRefresh)
{
    SeamsInstalled seams;
    const SimulationCalls files = SimulationCallsSeam().Get();
    EXPECT_EQ(files.startMovieMaker, &StartMovieMaker);
    EXPECT_EQ(files.stopMovieMaker, &StopMovieMaker);

    // A load stops the old maker and starts one named after the new scenario.
    files.startMovieMaker("First");
    // Without this stop the second start would keep the maker named First.
    files.stopMovieMaker();
    files.startMovieMaker("Second");
    ASSERT_NE(gMovieMaker, nullptr);
    EXPECT_EQ(gMovieMaker->Name(), "Second");
    // The refresh after a game step ticks it through the main window's
    // notice.
    WidgetWorld session;
    session.desktop.Add(new StandInMainWindow);
    ui2game_calls::RefreshGameWindows(0);
    // The new maker's first tick is due at once, so a single refresh is enough for one picture.
    EXPECT_EQ(PicturesIn("Second"), std::vector<std::string>{"Second0001.PCX"});
    // The first maker made its folder but was stopped before a tick, so the folder is empty.
    EXPECT_TRUE(PicturesIn("First").empty());
}

}  // namespace
