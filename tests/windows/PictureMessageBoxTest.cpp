// PictureMessageBoxTest.cpp: the picture message boxes: their place and size
// around the picture or without one, titles and button texts, the button
// that closes or leaves the Game Paused box open, the resume on closing only
// while the game stands still, the opening through the window calls, and the
// picture drawn by the program's display into the parts of the box that show.
#include <gtest/gtest.h>

#include <allegro.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/BridgeFills.h"
#include "bridge/WindowCalls.h"
#include "bridge/ui2game.h"
#include "core/ArenaState.h"
#include "core/ConfigurationFileIO.h"
#include "core/Event.h"
#include "core/EventQueue.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/Scen2ui.h"
#include "core/gam2arena.h"
#include "missions/ui2game.h"
#include "missions/unit2gam.h"
#include "simulation/Arena.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StartupCalls.h"
#include "simulation/TimeCompression.h"
#include "support/MemoryScreen.h"
#include "support/NoticeTaker.h"
#include "support/PcxBytes.h"
#include "support/ReportCapture.h"
#include "support/ResourceFolder.h"
#include "support/SeamsInstalled.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "support/WindowsCallsGroups.h"
#include "units/DetectionOptions.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/GameDisplay.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/PcxPicture.h"
#include "windows/PictureMessageBox.h"
#include "windows/StandInMainWindow.h"
#include "windows/WindowsCalls.h"
#include "windows/WindowsFills.h"

namespace {

constexpr uint8_t PICTURE_COLOUR = 77;

// The box pictures in a scratch resource file 9: 0x90010 of 200 by 100,
// 0x90011 a block that is no picture.
struct PictureFiles {
    PictureFiles()
    {
        tree.Folder("RES");
        ResourceWriter pictures(9);
        pictures.AddBlock(0x10, PcxOfOneColour(200, 100, PICTURE_COLOUR));
        pictures.AddBlock(0x11, "damaged");
        EXPECT_TRUE(pictures.WriteFile(tree.root + "/RES/TITLES.RES"));
        loader = InstallResourceLoader(tree);
    }
    ~PictureFiles() { TheResourceLoader = previous_; }

    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;

private:
    ResourceLoader* previous_ = TheResourceLoader;
};

// The pause switches told to a counting main window (PauseWorld).
int32_t gPauseSwitches = 0;

// The game's clock at a compression the test sets, and the pause switches
// counted, while it lives.
struct PauseWorld {
    PauseWorld()
    {
        previousCalls_.emplace(WindowsCallsSeam(), WithoutMapWindowCalls(WindowsCallsSeam().Get()));
        previousArena_ = gam2arena::SetArenaAccess(&arena);
        gPauseSwitches = 0;
    }
    ~PauseWorld()
    {
        gam2arena::SetArenaAccess(previousArena_);
        previousCalls_.reset();
    }

    // A main window, not yet on the desktop, that counts the pause switches
    // it is told of.
    static UI_WINDOW* NewCountingMapWindow()
    {
        return new NoticeTaker(NoticeCode::TOGGLE_PAUSE, [](const UI_MESSAGE&) { ++gPauseSwitches; });
    }
    // The pause switches: those told to a counting main window, and those
    // made without a main window (each posts a time compression).
    int32_t Switches()
    {
        return gPauseSwitches + static_cast<int32_t>(arena.Queue().CountOfType(EventCode::SET_TIME_COMPRESSION));
    }

    ArenaState arena;

private:
    std::optional<Seam<WindowsCalls>::Override> previousCalls_;
    ArenaAccess* previousArena_ = nullptr;
};

std::string TitleOf(PictureMessageBox& box)
{
    for (UI_NODE* n = box.supportList.head; n != nullptr; n = n->next) {
        if (auto* title = dynamic_cast<UI_TITLE_BAR*>(n))
            return title->text != nullptr ? title->text : "";
    }
    return "(no title)";
}

UI_RECT Rect(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return UI_RECT{left, top, left + width - 1, top + height - 1};
}

}  // namespace

TEST(PictureMessageBox, PlaceTitleAndButtonOfEachKind)
{
    MemoryScreen memory;   // the graphics library, for the picture's bitmap
    WindowSession session;
    PictureFiles files;
    ReportCapture reports;
    struct Row {
        const char* what;
        int32_t resource;
        uint8_t kind;
        UI_RECT rect;
        const char* title;
        const char* button;
        const char* error;
        uint8_t resumes;
    };
    const char* const noPicture = "Invalid resource number for this picture.";
    // 200 by 100 gives 212 by 128 centred on 640 by 480; without a picture
    // 500 by 300 at (170, 140). The victory line needs 53 characters, the
    // frames and a character either side: 448 pixels, 118 more either side.
    const Row rows[] = {
        {"Game Paused", 0x90010, PICTURE_BOX_GAME_PAUSED, Rect(220, 190, 212, 128), "Game Paused", "&Resume", "", 1},
        {"victory", 0x90010, PICTURE_BOX_VICTORY, Rect(220 - 118, 190, 448, 128),
         "Congratulations, you have met the victory conditions!", "Continue", "", 0},
        {"defeat, damaged picture", 0x90011, PICTURE_BOX_DEFEAT, Rect(170, 140, 500, 300),
         "Sorry, you have failed to meet the victory conditions.", "Continue", noPicture, 0},
        {"missing picture", 0x90012, PICTURE_BOX_GAME_PAUSED, Rect(170, 140, 500, 300), "Game Paused", "&Resume",
         noPicture, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        reports.Clear();
        PictureMessageBox box(row.resource, row.kind);
        EXPECT_EQ(box.givenRect.left, row.rect.left);
        EXPECT_EQ(box.givenRect.top, row.rect.top);
        EXPECT_EQ(box.givenRect.right, row.rect.right);
        EXPECT_EQ(box.givenRect.bottom, row.rect.bottom);
        EXPECT_EQ(TitleOf(box), row.title);
        ASSERT_NE(box.button, nullptr);
        EXPECT_STREQ(box.button->text, row.button);
        EXPECT_EQ(box.button->callback, &PictureMessageBox::OnResumeButton);
        // Ten cells wide about the box's middle, its top two lines less 10
        // pixels above the box's bottom; a push button with centred text.
        const int32_t cell = UI_WIDGET::screen->columnWidth;
        const int32_t line = UI_WIDGET::screen->rowHeight;
        const int32_t width = row.rect.right - row.rect.left + 1;
        const int32_t height = row.rect.bottom - row.rect.top + 1;
        EXPECT_EQ(box.button->givenRect.left, width / 2 - 10 * cell / 2);
        EXPECT_EQ(box.button->givenRect.right - box.button->givenRect.left + 1, 10 * cell);
        EXPECT_EQ(box.button->givenRect.top, height - 2 * line + 10);
        EXPECT_EQ(box.button->buttonFlags, UI_BUTTON_NO_TOGGLE | UI_BUTTON_AUTO_HEIGHT);
        EXPECT_NE(box.button->flags & UI_FLAG_CENTRED, 0);
        EXPECT_NE(box.button->status & UI_STATUS_IN_PIXELS, 0);
        EXPECT_NE(box.status & UI_STATUS_IN_PIXELS, 0);
        EXPECT_EQ(box.windowFlags & (UI_WINDOW_NO_SIZE | UI_WINDOW_NO_MOVE | UI_WINDOW_LOCK),
                  UI_WINDOW_NO_SIZE | UI_WINDOW_NO_MOVE | UI_WINDOW_LOCK);
        EXPECT_EQ(box.resumeOnClose, row.resumes);
        EXPECT_EQ(reports.errors, *row.error != '\0' ? std::vector<std::string>{row.error} : std::vector<std::string>{});
        box.resumeOnClose = 0;   // no pause switch from these
    }
}

// The title bar of each box holds its whole title, and the picture stays
// where it was, in the middle of a widened box. The victory and defeat
// boxes used to be as wide as the picture, and their titles were cut:
// "Sorry, you have failed to meet".
TEST(PictureMessageBox, TitleShowsWholeOverThePictureInTheMiddle)
{
    MemoryScreen memory;   // the graphics library, for the picture's bitmap
    WindowSession session;
    PictureFiles files;
    for (const uint8_t kind : {PICTURE_BOX_GAME_PAUSED, PICTURE_BOX_VICTORY, PICTURE_BOX_DEFEAT}) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto* box = new PictureMessageBox(0x90010, kind);
        box->resumeOnClose = 0;
        session.desktop.Add(box);
        session.Pump();
        UI_TITLE_BAR* title = nullptr;
        for (UI_NODE* n = box->supportList.head; n != nullptr; n = n->next)
            if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(n))
                title = bar;
        ASSERT_NE(title, nullptr);
        const UI_RECT& bar = title->screenRect;
        const int32_t room = bar.right - bar.left + 1 - 2;   // inside its one-pixel border
        EXPECT_GE(room, UI_WIDGET::screen->StringWidth(title->text, 0, title->font)) << title->text;
        // The picture's left edge on the screen, 200 pixels wide, as before.
        EXPECT_EQ(box->screenRect.left + box->pictureLeft, (640 - 200) / 2 + 7);
        const int32_t width = box->screenRect.right - box->screenRect.left + 1;
        EXPECT_EQ(box->pictureLeft + 200 + box->pictureLeft - 2, width);   // as much room either side
        session.desktop.Remove(box);
        delete box;
    }
}

TEST(PictureMessageBox, ResumeButtonClosesUnlessTheGameRuns)
{
    MemoryScreen memory;   // the graphics library, for the picture's bitmap
    WindowSession session;
    PictureFiles files;
    PauseWorld pause;
    struct Row {
        const char* what;
        uint8_t kind;
        uint16_t compression;
        int32_t code;
        int32_t answer;
        bool closes;
    };
    const Row rows[] = {
        {"Game Paused, game stands", PICTURE_BOX_GAME_PAUSED, 0, UI_CODE_SELECT, UI_CODE_SELECT, true},
        {"Game Paused, game runs: stays", PICTURE_BOX_GAME_PAUSED, 15, UI_CODE_SELECT, UI_CODE_SELECT, false},
        {"victory, game runs", PICTURE_BOX_VICTORY, 15, UI_CODE_SELECT, UI_CODE_SELECT, true},
        {"another code", PICTURE_BOX_VICTORY, 0, UI_CODE_DOUBLE_CLICK, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        pause.arena.SetTimeCompression(row.compression);
        auto* box = new PictureMessageBox(0x90010, row.kind);
        session.desktop.Add(box);
        session.Pump();
        UI_MESSAGE chosen(UI_MOUSE_EVENT);
        EXPECT_EQ(PictureMessageBox::OnResumeButton(box->button, &chosen, row.code), row.answer);
        session.Pump();
        const bool open = session.desktop.First() == box;
        EXPECT_EQ(open, !row.closes);
        if (open) {
            box->resumeOnClose = 0;
            session.desktop.Remove(box);
            delete box;
        }
    }
}

// Closing the Game Paused box resumes a game that stands still and only
// such a game; the other boxes never touch the pause.
TEST(PictureMessageBox, ClosingResumesOnlyAPausedGame)
{
    MemoryScreen memory;   // the graphics library, for the picture's bitmap
    WindowSession session;
    PictureFiles files;
    PauseWorld pause;
    struct Row {
        const char* what;
        uint8_t kind;
        bool mainWindow;
        uint16_t compression;
        int32_t switches;
    };
    const Row rows[] = {
        {"paused game", PICTURE_BOX_GAME_PAUSED, true, 0, 1},
        // Used to pause a game that the pause key had started again.
        {"running game", PICTURE_BOX_GAME_PAUSED, true, 15, 0},
        {"no main window", PICTURE_BOX_GAME_PAUSED, false, 0, 0},
        {"victory box", PICTURE_BOX_VICTORY, true, 0, 0},
        {"defeat box", PICTURE_BOX_DEFEAT, true, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        gPauseSwitches = 0;
        UI_WINDOW* const main = PauseWorld::NewCountingMapWindow();
        if (row.mainWindow)
            session.desktop.Add(main);
        pause.arena.SetTimeCompression(row.compression);
        auto* box = new PictureMessageBox(0x90010, row.kind);
        session.desktop.Add(box);
        session.Dispatch(WindowSession::Key(RAW_ALT_F4));   // the desktop closes and deletes it
        session.Pump();
        EXPECT_NE(session.desktop.First(), box);
        EXPECT_EQ(pause.Switches(), row.switches);
        if (row.mainWindow)
            session.desktop.Remove(main);
        delete main;
    }
}

TEST(PictureMessageBox, OpenedThroughTheWindowCalls)
{
    MemoryScreen memory;   // the graphics library, for the picture's bitmap
    WindowSession session;
    PictureFiles files;
    PauseWorld pause;
    {
        SeamsInstalled seams;
        EXPECT_EQ(SimulationCallsSeam().Get().showTitlePicture, &ShowTitlePicture);
        ASSERT_NE(WindowCallsSeam().Get().makePictureWindow, nullptr);
        for (uint8_t mode : {PICTURE_BOX_VICTORY, PICTURE_BOX_DEFEAT}) {
            UI_WIDGET* const window = WindowCallsSeam().Get().makePictureWindow(0x90010, mode);
            auto* const box = dynamic_cast<PictureMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->kind, mode);
            EXPECT_EQ(box->resumeOnClose, 0);
            delete box;
        }
        EXPECT_EQ(WindowCallsSeam().Get().makePictureWindow(0x90010, 0), nullptr);
    }

    pause.arena.SetTimeCompression(15);
    OpenGamePausedBox();
    auto* const paused = dynamic_cast<PictureMessageBox*>(session.desktop.First());
    ASSERT_NE(paused, nullptr);
    EXPECT_EQ(paused->kind, PICTURE_BOX_GAME_PAUSED);
    EXPECT_EQ(paused->pictureResource, GAME_PAUSED_PICTURE);
    session.desktop.Remove(paused);
    delete paused;
}

// The end of a scenario: the bridge's loop runs the victory or defeat box
// until its "Continue" closes it, and the pause is left alone.
TEST(PictureMessageBox, EndOfScenarioBoxRunsUntilContinue)
{
    MemoryScreen memory;
    WindowSession session;
    PictureFiles files;
    PauseWorld pause;
    WindowCalls calls = WindowCallsSeam().Get();
    const WindowCalls saved = calls;
    calls.makePictureWindow = &MakeEndOfScenarioBox;
    WindowCallsSeam().Set(calls);
    InstallWindowServices();
    for (uint8_t met : {1, 0}) {
        SCOPED_TRACE(static_cast<int>(met));
        pause.arena.SetTimeCompression(0);
        session.mouse->Script(WindowSession::Key(RAW_ENTER));   // "Continue" is the box's current object
        ui2game::ShowEndOfGamePicture(met);
        EXPECT_TRUE(session.mouse->script.empty());
        EXPECT_EQ(session.desktop.First(), nullptr) << "closed and deleted by the desktop";
        EXPECT_EQ(pause.Switches(), 0);
    }
    UninstallWindowServices();
    WindowCallsSeam().Set(saved);
}

// The main window's pause (here the stand-in's switch, or the same switch
// without a main window) opens the Game Paused box under the real-time rule,
// and only when it pauses.
TEST(PictureMessageBox, PauseUnderTheRealTimeRuleOpensTheBox)
{
    MemoryScreen memory;
    WindowSession session;
    PictureFiles files;
    ArenaState arena;
    ArenaAccess* const previousArena = gam2arena::SetArenaAccess(&arena);
    const Seam<WindowsCalls>::Override previousCalls(WindowsCallsSeam(),
                                                     WithoutMapWindowCalls(WindowsCallsSeam().Get()));
    const uint16_t previousRealism = DetectionOptions::GetRealismLevel();
    struct Row {
        const char* what;
        uint16_t realism;
        uint16_t compression;
        bool opens;
    };
    const Row rows[] = {
        {"pausing under the rule", 0x105, 15, true},
        {"pausing without it", 0x005, 15, false},
        {"resuming under the rule", 0x100, 0, false},
    };
    for (const bool standIn : {false, true}) {
        SCOPED_TRACE(standIn ? "the stand-in main window" : "no main window");
        auto* const main = new StandInMainWindow;
        if (standIn)
            session.desktop.Add(main);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            DetectionOptions::SetRealismLevel(row.realism);
            arena.SetTimeCompression(row.compression);
            MapWindowCall::TogglePause();
            auto* const box = dynamic_cast<PictureMessageBox*>(session.desktop.First());
            EXPECT_EQ(box != nullptr, row.opens);
            if (box != nullptr) {
                EXPECT_EQ(box->kind, PICTURE_BOX_GAME_PAUSED);
                session.desktop.Remove(box);
                delete box;
            }
        }
        if (standIn)
            session.desktop.Remove(main);
        delete main;
    }
    DetectionOptions::SetRealismLevel(previousRealism);
    gam2arena::SetArenaAccess(previousArena);
}

// The picture drawn by the program's display: at 7 pixels in and 5 up from
// the box's bottom (in the middle of a box widened for its title), under the
// button, and nowhere a window in front covers.
TEST(PictureMessageBox, PictureFillsTheShowingPartsOfTheBox)
{
    PictureFiles files;
    MemoryScreen memory;
    auto display = std::make_unique<GameDisplay>(0, nullptr);
    ASSERT_EQ(display->ready, 1);
    auto manager = std::make_unique<UI_INPUT_MANAGER>(display.get(), 10);
    auto desktop = std::make_unique<UI_DESKTOP>(display.get(), manager.get());
    BITMAP* page = fg_get_draw_page();

    struct Row {
        uint8_t kind;
        int32_t width;   // of the box
        int32_t in;      // pixels from its left edge to the picture
    };
    const Row rows[] = {{PICTURE_BOX_GAME_PAUSED, 212, 7}, {PICTURE_BOX_VICTORY, 448, 7 + 118}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        auto* box = new PictureMessageBox(0x90010, row.kind);
        box->resumeOnClose = 0;
        desktop->Add(box);
        const UI_RECT r = box->screenRect;
        ASSERT_EQ(r.right - r.left + 1, row.width);
        ASSERT_EQ(r.bottom - r.top + 1, 128);
        // Picture columns left + in .. left + in + 199, rows bottom - 104 .. bottom - 5.
        const int32_t first = r.left + row.in;
        const int32_t last = first + 199;
        EXPECT_EQ(getpixel(page, first, r.bottom - 5), PICTURE_COLOUR);
        EXPECT_EQ(getpixel(page, last, r.bottom - 104), PICTURE_COLOUR);
        EXPECT_NE(getpixel(page, first - 1, r.bottom - 5), PICTURE_COLOUR);
        EXPECT_NE(getpixel(page, first, r.bottom - 4), PICTURE_COLOUR);
        EXPECT_NE(getpixel(page, last + 1, r.bottom - 104), PICTURE_COLOUR);
        const UI_RECT b = box->button->screenRect;
        EXPECT_NE(getpixel(page, (b.left + b.right) / 2, (b.top + b.bottom) / 2), PICTURE_COLOUR)
            << "the button lies over the picture";

        // A window in front over the picture's left half; the box drawn again behind it.
        auto* front = new UI_WINDOW(0, 0, -1, 1);
        front->status |= UI_STATUS_IN_PIXELS;
        front->givenRect = UI_RECT{0, 0, first + 93, 479};
        desktop->Add(front);
        clear_to_color(page, 0);
        UI_MESSAGE draw(UI_CODE_DRAW_CURRENT);
        box->Event(&draw);
        EXPECT_NE(getpixel(page, first + 43, r.bottom - 50), PICTURE_COLOUR);
        EXPECT_EQ(getpixel(page, first + 143, r.bottom - 50), PICTURE_COLOUR);

        desktop->Remove(front);
        delete front;
        desktop->Remove(box);
        delete box;
    }
    desktop.reset();
    manager.reset();
    display.reset();
}
