// Tests of the memory statistics window: its place and figures, the refresh
// after a game step, the layout record (minimised or not, cut short), Esc,
// the book topic, what it passes on while minimised, and a missing icon.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/StreamFields.h"
#include "support/LogWindowWorld.h"
#include "support/ReportCapture.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "widgets/UI_STRING_FIELD.h"
#include "windows/BitmapButton.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/MemoryStatisticsWindow.h"
#include "windows/WindowLookup.h"

namespace {

constexpr const char* NO_ICON_TEXT = "The memory icon is missing.";
constexpr const char* BOOK_TOPIC = "Memory Statistics";
// The figures are whole binary amounts: 134217728 is 128 * 1024 * 1024 and 786432 is 768 * 1024.
// Their difference, 133431296, is what the tests put in gMemoryOfInterface.
constexpr uint32_t START = 134217728;
constexpr uint32_t OF_START_UP = 786432;

// A session with the window's resources in a scratch folder: its book
// topic (file 4) and, when asked for, its no-icon text (file 0x7B) and its
// icon picture (file 3), 32 by 24.
struct MemoryWindowWorld : WindowSession {
    // The resource files must be on disk before the loader is installed, and the loader before a
    // test constructs the window, whose constructor already looks for its icon. The names on disk
    // carry the file number in decimal, so file 0x7B becomes TEXT123.RES.
    explicit MemoryWindowWorld(bool withIcon = true, bool withTexts = true)
    {
        tree.Folder("RES");
        ResourceWriter topics(4);
        topics.AddText(5, BOOK_TOPIC);
        EXPECT_TRUE(topics.WriteFile(tree.root + "/RES/TEXT4.RES"));
        if (withTexts) {
            ResourceWriter texts(0x7B);
            texts.AddText(0x49, NO_ICON_TEXT);
            EXPECT_TRUE(texts.WriteFile(tree.root + "/RES/TEXT123.RES"));
        }
        if (withIcon) {
            ResourceWriter pictures(3);
            pictures.AddBlock(1, PictureBlock(32, 24));
            EXPECT_TRUE(pictures.WriteFile(tree.root + "/RES/PICT3.RES"));
        }
        loader = InstallResourceLoader(tree);
        gMemoryOfInterface = 0;
    }
    // Puts the globals back so that the next test starts from the state this one found. The body
    // runs before the members are destroyed, so TheResourceLoader stops pointing at this session's
    // loader while that still exists.
    ~MemoryWindowWorld()
    {
        TheResourceLoader = previousLoader_;
        gMemoryOfInterface = previousFigure_;
        gLayoutScale = previousScale_;
    }

    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;

private:
    // These three initialisers run before the constructor's body, so they catch the globals as
    // they were before the loader was installed and the figure zeroed.
    ResourceLoader* previousLoader_ = TheResourceLoader;
    uint32_t previousFigure_ = gMemoryOfInterface;
    LayoutScale previousScale_ = gLayoutScale;
};

class MemoryWindow : public ::testing::Test {
protected:
    // The test owns the window, so it is taken off the desktop before it is deleted; otherwise the
    // desktop would keep a pointer to a deleted object. A window that was never added is just
    // deleted, and a test whose window is already gone sets window_ to null.
    void TearDown() override
    {
        UI_WIDGET* still = window_;
        if (window_ != nullptr && FindWindowByType(&world_.desktop, WINDOW_MEMORY_STATISTICS, still))
            world_.desktop.Remove(window_);
        delete window_;
    }

    // Overwrites window_ without deleting an earlier window, so a test that opens several must
    // remove and delete the last one first.
    MemoryStatisticsWindow* Open()
    {
        window_ = new MemoryStatisticsWindow;
        world_.desktop.Add(window_);
        return window_;
    }
    // Calls the window's Event directly instead of going through the queue, so the effect is there
    // on return and the window's own answer can be checked.
    int32_t Send(int32_t type)
    {
        UI_MESSAGE command(type);
        command.pointer = window_;
        return window_->Event(&command);
    }
    // Valid for n below FIELD_COUNT; at FIELD_COUNT, Field gives null, which would be dereferenced
    // here.
    std::string Shown(int32_t n) const { return window_->Field(n)->GetText(); }

    MemoryWindowWorld world_;
    MemoryStatisticsWindow* window_ = nullptr;
};

// A layout record of the window (after its type word), in stored units.
std::string Record(int16_t left, int16_t top, int16_t width, int16_t height, uint8_t minimised, int16_t iconLeft,
                   int16_t iconTop, int16_t iconWidth, int16_t iconHeight)
{
    // Four 16-bit numbers, a flag byte and four more 16-bit numbers make 8 + 1 + 8 = 17 bytes, the
    // length the cut-record test relies on.
    std::stringstream out;
    for (const int16_t v : {left, top, width, height})
        SaveField(out, v);
    SaveField(out, minimised);
    for (const int16_t v : {iconLeft, iconTop, iconWidth, iconHeight})
        SaveField(out, v);
    return out.str();
}

bool SameRect(const UI_RECT& a, const UI_RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(MemoryWindow, StandsInTheCornerWithItsFiguresInRows)
{
    // Set before the window is constructed, because the interface figure is checked before the
    // window has been shown or refreshed.
    gMemoryOfInterface = START - OF_START_UP;
    window_ = new MemoryStatisticsWindow;
    EXPECT_EQ(window_->windowType, WINDOW_MEMORY_STATISTICS);
    // This works out as 287, 282 to 636, 476. Edges are inclusive, so on a 640 by 480 screen three
    // pixels stay free to the right and three below.
    EXPECT_TRUE(SameRect(window_->givenRect, UI_RECT{640 - 353, 480 - 198, 640 - 353 + 349, 480 - 198 + 194}));
    EXPECT_TRUE(SameRect(window_->restoreRegion, window_->givenRect));
    const auto* title = static_cast<const char*>(window_->Query(UI_QUERY_GET_TEXT, nullptr, 0));
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "System Memory Statistics");
    ASSERT_NE(window_->Icon(), nullptr);
    EXPECT_EQ(window_->icon, window_->Icon());
    EXPECT_STREQ(window_->Icon()->text, "Memory");
    // Before it is shown: the start and interface figures, blanks below.
    EXPECT_EQ(Shown(0), "134217728");
    EXPECT_EQ(Shown(1), "133431296");
    for (int32_t n = 2; n < MemoryStatisticsWindow::FIELD_COUNT; ++n)
        EXPECT_EQ(Shown(n), " ");
    EXPECT_EQ(window_->Field(MemoryStatisticsWindow::FIELD_COUNT), nullptr);

    world_.desktop.Add(window_);
    // Rows 0.5, 2.5, 3.5, 5.5 and 6.5 lines of 14 pixels down the client
    // area; the fields 29 characters of 8 pixels in, 15 wide.
    const int32_t firstTop = window_->Field(0)->screenRect.top;
    // Needs an entry for each field, as the loop below indexes it up to FIELD_COUNT. Only
    // distances from the first row are compared, which leaves the height of the title and border
    // out of the test.
    const int32_t rows[] = {7, 35, 49, 77, 91};
    for (int32_t n = 0; n < MemoryStatisticsWindow::FIELD_COUNT; ++n) {
        SCOPED_TRACE(n);
        const UI_RECT& r = window_->Field(n)->screenRect;
        EXPECT_EQ(r.top - firstTop, rows[n] - rows[0]);
        EXPECT_EQ(r.right - r.left + 1, 15 * 8);
        EXPECT_EQ(r.left - window_->Field(0)->screenRect.left, 0);
    }
    // The labels one character in, the fields 29.
    const auto* label = static_cast<const UI_WIDGET*>(window_->Field(0)->previous);
    // The label is reached through the child list: it stands directly before its field, so the
    // order in which the window adds its children matters here.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(window_->Field(0)->screenRect.left - label->screenRect.left, 28 * 8);
    EXPECT_EQ(label->screenRect.top, firstTop);
}

// The refresh after a game step and the initialisation both write the game
// engine's share and the largest block; the last field stays blank.
TEST_F(MemoryWindow, RefreshShowsTheEngineShareAndTheLargestBlock)
{
    struct Row { const char* name; bool byGameStep; };
    const Row rows[] = {{"game step", true}, {"initialisation", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        gMemoryOfInterface = 0;
        Open();
        // Changed after the window was opened with 0, so the engine's share below, 134217728 -
        // 133431296 = 786432, can only come from a refresh that reads the global again.
        gMemoryOfInterface = START - OF_START_UP;   // as start-up sets it
        if (r.byGameStep)
            Interface::UpdateWindows(0);
        else
            Send(UI_CODE_INITIALIZE);
        EXPECT_EQ(Shown(2), "786432");
        EXPECT_EQ(Shown(3), "134217728");
        EXPECT_EQ(Shown(4), " ");
        EXPECT_EQ(Shown(0), "134217728");
        world_.desktop.Remove(window_);
        delete window_;
        // Keeps TearDown from deleting the window a second time if this was the last round.
        window_ = nullptr;
    }
}

TEST_F(MemoryWindow, AnswersItsRefreshAtOnce)
{
    Open();
    EXPECT_EQ(Send(EVENT_MEMORY_UPDATE), EVENT_MEMORY_UPDATE);
}

TEST_F(MemoryWindow, LoadedRecordPlacesItAsSaved)
{
    // At 1280 pixels a stored position is half the pixel position.
    SetLayoutScaleForWidth(1280);
    ASSERT_EQ(UnscaleLayoutPosition(100), 200);
    // Positions are scaled but sizes are not: the stored 100, 50 becomes 200, 100, while 349 and
    // 194 are added as they are. They are the distances between inclusive edges, one less than the
    // pixel counts.
    const UI_RECT normal{200, 100, 200 + 349, 100 + 194};
    const UI_RECT atIcon{10, 40, 10 + 39, 40 + 31};
    struct Row { uint8_t flag; bool minimised; };
    // Just the value 1 means minimised; 2 is read like 0, so the flag is not a plain non-zero
    // test.
    const Row rows[] = {{1, true}, {0, false}, {2, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int{r.flag});
        window_ = new MemoryStatisticsWindow;
        std::stringstream in(Record(100, 50, 349, 194, r.flag, 5, 20, 39, 31) + "after");
        ASSERT_TRUE(window_->Load(in));
        std::string rest;
        in >> rest;
        EXPECT_EQ(rest, "after");   // the stream stands after the record
        world_.desktop.Add(window_);
        EXPECT_EQ(window_->Minimised(), r.minimised);
        EXPECT_TRUE(SameRect(window_->restoreRegion, normal));
        // While minimised, givenRect holds the icon's place and restoreRegion the normal one.
        // Restoring copies the normal place back, so the check after this block holds for all
        // three rows.
        if (r.minimised) {
            EXPECT_TRUE(SameRect(window_->givenRect, atIcon));
            EXPECT_TRUE(SameRect(window_->Icon()->screenRect, atIcon));
            Send(UI_CODE_RESTORE);
            EXPECT_FALSE(window_->Minimised());
        }
        EXPECT_TRUE(SameRect(window_->givenRect, normal));
        world_.desktop.Remove(window_);
        delete window_;
        window_ = nullptr;
    }
}

// Load has to read the whole record before it changes anything. With a cut at 9 bytes, for
// example, the normal place and the minimised flag have arrived but the icon's place has not, and
// the window must still be neither moved nor minimised.
TEST_F(MemoryWindow, RefusesACutRecordAndStaysWhereItWas)
{
    Open();
    const UI_RECT given = window_->givenRect;
    const std::string bytes = Record(1, 2, 300, 150, 1, 3, 4, 40, 30);
    ASSERT_EQ(bytes.size(), 17u);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::stringstream in(bytes.substr(0, cut));
        EXPECT_FALSE(window_->Load(in));
        EXPECT_FALSE(window_->Minimised());
        EXPECT_TRUE(SameRect(window_->givenRect, given));
        EXPECT_TRUE(SameRect(window_->restoreRegion, given));
    }
    // All 17 bytes are present here, but the stream has already failed, so having enough data is
    // not sufficient.
    std::stringstream bad(bytes);
    bad.setstate(std::ios::failbit);
    EXPECT_FALSE(window_->Load(bad));
    EXPECT_FALSE(window_->Minimised());
}

TEST_F(MemoryWindow, EscClosesIt)
{
    Open();
    world_.Dispatch(WindowSession::Key(RAW_ESC));
    // Lets messages still in the queue be handled before the desktop is searched for the window.
    world_.Pump();
    UI_WIDGET* found = nullptr;
    EXPECT_FALSE(FindWindowByType(&world_.desktop, WINDOW_MEMORY_STATISTICS, found));
    window_ = nullptr;   // the desktop deleted it
}

TEST_F(MemoryWindow, ActivationMakesItTheBookTopic)
{
    Open();
    // A different topic is set first, so the check cannot pass on a value left over from earlier.
    SetGameBookTopic("elsewhere");
    Send(UI_CODE_DRAW_CURRENT);
    EXPECT_STREQ(GameBookTopic(), BOOK_TOPIC);
}

TEST_F(MemoryWindow, PressingItsIconRestoresIt)
{
    Open();
    const UI_RECT normal = window_->givenRect;
    Send(UI_CODE_MINIMIZE);
    ASSERT_TRUE(window_->Minimised());
    // No record was loaded, so this is the icon's default place.
    EXPECT_EQ(window_->givenRect.left, 10);
    EXPECT_EQ(window_->givenRect.top, 40);
    // Read after minimising, when the icon has its place on the screen. Five pixels in from its
    // corner is well inside the 32 by 24 picture.
    const UI_RECT at = window_->Icon()->screenRect;
    world_.Press(at.left + 5, at.top + 5);
    world_.Release(at.left + 5, at.top + 5);
    world_.Pump();
    EXPECT_FALSE(window_->Minimised());
    EXPECT_TRUE(SameRect(window_->givenRect, normal));
}

TEST_F(MemoryWindow, WhileMinimisedPassesWhatItLeavesToTheMainWindow)
{
    auto* mainWindow = new KeyTaker;
    world_.desktop.Add(mainWindow);
    Open();
    Send(UI_CODE_MINIMIZE);
    UI_MESSAGE key = WindowSession::Key(0x1E61);
    EXPECT_EQ(window_->Event(&key), 777);
    EXPECT_EQ(mainWindow->keys, 1);
    // Esc too goes by: it does not close a minimised window.
    UI_MESSAGE esc = WindowSession::Key(RAW_ESC);
    window_->Event(&esc);
    EXPECT_EQ(mainWindow->keys, 2);
    // A non-zero answer from Get means that no message was waiting: Esc did not leave a close
    // request in the queue either.
    UI_MESSAGE queued;
    EXPECT_NE(world_.manager.Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
}

// Uses no fixture, since that one's session is built with icon and texts, and each row here needs
// a session of its own.
TEST(MemoryWindowWithoutIcon, SaysSoInAnErrorBoxAndMinimisesToAStrip)
{
    struct Row { bool withTexts; std::string report; };
    const Row rows[] = {
        {true, NO_ICON_TEXT},
        {false, "MemoryStatisticsWindow: resource text 0x7B0049"},   // the text missing as well
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.report);
        MemoryWindowWorld world(false, r.withTexts);
        // Must exist before the window, because the missing icon is reported from the constructor.
        ReportCapture reports;
        auto* window = new MemoryStatisticsWindow;
        // Exactly one report is expected. Without the text, it names the resource instead: file
        // 0x7B in the upper half of the number, entry 0x49 in the lower.
        EXPECT_EQ(reports.errors, std::vector<std::string>{r.report});
        EXPECT_EQ(window->Icon(), nullptr);
        EXPECT_EQ(window->icon, nullptr);
        world.desktop.Add(window);
        const UI_RECT normal = window->givenRect;
        UI_MESSAGE minimise(UI_CODE_MINIMIZE);
        minimise.pointer = window;
        window->Event(&minimise);
        EXPECT_TRUE(window->Minimised());
        // With no icon to take its size from, the minimised window is just required to be narrower
        // than the normal one, whose edges are 349 apart.
        EXPECT_LT(window->givenRect.right - window->givenRect.left, 349);
        UI_MESSAGE restore(UI_CODE_RESTORE);
        restore.pointer = window;
        window->Event(&restore);
        EXPECT_FALSE(window->Minimised());
        EXPECT_TRUE(SameRect(window->givenRect, normal));
        world.desktop.Remove(window);
        delete window;
    }
}

}  // namespace
