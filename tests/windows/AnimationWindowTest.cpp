// Tests of the animation window: which cues can play (names, files, a cue
// beyond the name file's table), the cue player opening one window and
// reusing it in place, the frames played from the main loop's calls and
// what they leave the game's window update, cues dropped while one plays,
// the remembered place, Esc and the close button, a cue that only sounds,
// the colour block on a layout, and the cues, sounds and colour block of the
// sample data set.
#include <gtest/gtest.h>

#include <allegro.h>

#include <array>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/WindowCalls.h"
#include "bridge/ui2game.h"
#include "core/ConfigurationFileIO.h"
#include "core/CoreCalls.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/SoundPlayer.h"
#include "platform/Clock.h"
#include "simulation/IniFile.h"
#include "support/ExitCapture.h"
#include "support/FliWriter.h"
#include "support/MemoryScreen.h"
#include "support/RecordedSounds.h"
#include "support/ScriptedInput.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_BUTTON.h"
#include "windows/AnimationWindow.h"
#include "windows/FliPlayer.h"
#include "windows/GameDisplay.h"
#include "windows/Interface.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsFills.h"

namespace {

constexpr int32_t W = 8;   // frame size of the test animations
constexpr int32_t H = 6;
constexpr int32_t PAGE_COLOUR = 9;

// Cues of the test's name file (file 0xA): 1 and 5 name animations (first
// frame colour 40 and 60, last 41 and 61), 2 an empty name, 3 a file that
// is not there, 4 a file that is no animation, 6 an animation larger than
// the window (colour 70 then 71); the table ends at 6.
constexpr uint16_t CUE_A = 1;
constexpr uint16_t CUE_B = 5;
constexpr uint16_t CUE_EMPTY_NAME = 2;
constexpr uint16_t CUE_NO_FILE = 3;
constexpr uint16_t CUE_NOT_ANIMATION = 4;
constexpr uint16_t CUE_LARGE = 6;
constexpr uint16_t CUE_BEYOND_TABLE = 9;
constexpr int32_t LARGE_W = 300;   // frame size of the large animation
constexpr int32_t LARGE_H = 200;
constexpr int32_t FRAME_HUNDREDTHS = 8;   // a frame of the test animations: 5 ticks of 1/70 s

FliTestFrame Plain(uint8_t colour, int32_t width = W, int32_t height = H)
{
    FliTestFrame f;
    f.pixels.assign(static_cast<size_t>(width * height), colour);
    return f;
}

class QuickFrames : public AnimationLibrary {
public:
    QuickFrames() { previous_ = SetAnimationLibrary(this); }
    ~QuickFrames() override { SetAnimationLibrary(previous_); }
    QuickFrames(const QuickFrames&) = delete;
    QuickFrames& operator=(const QuickFrames&) = delete;
    int32_t MouseButtons() override { return 0; }
    void WaitUntil(uint32_t) override {}

private:
    AnimationLibrary* previous_;
};

// A type-1 window standing in for the main window: it writes down the keys
// it is given.
class KeyTaker : public UI_WINDOW {
public:
    KeyTaker() : UI_WINDOW(0, 0, 10, 3) { windowType = WINDOW_MAIN; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type == UI_KEY_EVENT) {
            keys.push_back(event->code);
            return UI_KEY_EVENT;
        }
        return UI_WINDOW::Event(event);
    }
    std::vector<int32_t> keys;
};

// Scratch resources (the cue names, file 0xA) and animations in a folder
// named in a mixed case with a backslash, as an INI file names it; the
// window calls installed with animations on; the memory page the player
// draws on.
class Animations : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(fg_init_640x480(), 1);
        clear_to_color(fg_get_draw_page(), PAGE_COLOUR);
        tree_.Folder("RES");
        tree_.Folder("anim");
        WriteFile("anim/a.fli", FliWriter::Build(W, H, 5, {Plain(40), Plain(41)}));
        WriteFile("anim/b.fli", FliWriter::Build(W, H, 5, {Plain(60), Plain(61)}));
        WriteFile("anim/text.fli", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'a', 'n', 'i', 'm'});
        WriteFile("anim/large.fli", FliWriter::Build(LARGE_W, LARGE_H, 5,
                                                     {Plain(70, LARGE_W, LARGE_H), Plain(71, LARGE_W, LARGE_H)}));
        ResourceWriter names(0xA);
        names.AddText(CUE_A, "A.FLI");
        names.AddText(CUE_EMPTY_NAME, "");
        names.AddText(CUE_NO_FILE, "GONE.FLI");
        names.AddText(CUE_NOT_ANIMATION, "TEXT.FLI");
        names.AddText(CUE_B, "b.fli");
        names.AddText(CUE_LARGE, "LARGE.FLI");
        ASSERT_TRUE(names.WriteFile(tree_.root + "/RES/ANIM10.RES"));
        loader_ = InstallResourceLoader(tree_);
        gIniSettings.animDir = tree_.root + "\\ANIM\\";

        InstallAnimationWindowCalls();
        WindowCalls calls = WindowCallsSeam().Get();
        calls.animationsOn = [] { return true; };
        calls.findWindowByType = [](uint16_t type) {
            UI_WIDGET* found = nullptr;
            return FindWindowByType(UI_WIDGET::desktop, type, found) ? found : nullptr;
        };
        WindowCallsSeam().Set(calls);
        previousPlayer_ = CoreCallsSeam().SetMember(&CoreCalls::playSound, &RecordSound);
        RecordedSounds().clear();
        gAnimationCueCount = 0;
        AnimationWindow::rememberedLeft = 50;
        AnimationWindow::rememberedTop = 50;
    }
    void TearDown() override
    {
        while (AnimationWindow* window = Open()) {
            session_.desktop.Remove(window);
            delete window;
        }
        CoreCallsSeam().SetMember(&CoreCalls::playSound, previousPlayer_);
        WindowCallsSeam().Set(previousCalls_);
        TheResourceLoader = previousLoader_;
        gIniSettings.animDir = previousAnimDir_;
        gAnimationCueCount = 0;
        AnimationWindow::rememberedLeft = 50;
        AnimationWindow::rememberedTop = 50;
    }

    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(tree_.root + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The animation window on the desktop; null when none.
    AnimationWindow* Open()
    {
        UI_WIDGET* found = nullptr;
        return FindWindowByType(&session_.desktop, WINDOW_ANIMATION, found) ? dynamic_cast<AnimationWindow*>(found)
                                                                           : nullptr;
    }
    int32_t WindowsOfType(uint16_t type) const
    {
        int32_t n = 0;
        for (UI_WIDGET* w = session_.desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
            n += w->windowType == type;
        return n;
    }
    // The top-left pixel of the animation in the window.
    int32_t PictureCorner(const AnimationWindow& window)
    {
        return getpixel(fg_get_draw_page(), window.screenRect.left + AnimationWindow::PICTURE_LEFT,
                        window.screenRect.top + AnimationWindow::PICTURE_TOP);
    }
    // The main loop's calls while a cue plays, the session's clock a frame
    // time on before each, until it has ended.
    void PlayOut()
    {
        for (int32_t call = 0; call < 100 && AnimationWindow::AnyPlaying(); ++call) {
            session_.time.Advance(FRAME_HUNDREDTHS);
            AnimationWindow::PlayDueFrame();
        }
        EXPECT_FALSE(AnimationWindow::AnyPlaying());
    }

    MemoryScreen screen_;
    ScriptedKeys keys_;
    QuickFrames frames_;
    platform::FakeClock clock_{1000};
    TempTree tree_;
    WindowSession session_;
    std::unique_ptr<ResourceLoader> loader_;

private:
    ResourceLoader* previousLoader_ = TheResourceLoader;
    std::string previousAnimDir_ = gIniSettings.animDir;
    WindowCalls previousCalls_ = WindowCallsSeam().Get();
    SoundPlayer previousPlayer_ = nullptr;
};

}  // namespace

TEST_F(Animations, OnlyANamedFileThatOpensCanPlay)
{
    struct Row {
        const char* what;
        uint16_t cue;
        bool canPlay;
    };
    const Row rows[] = {
        {"named, the name in another case", CUE_A, true},
        {"named in lower case", CUE_B, true},
        {"an empty name", CUE_EMPTY_NAME, false},
        {"a file that is not there", CUE_NO_FILE, false},
        {"a file that is no animation", CUE_NOT_ANIMATION, false},
        {"beyond the name file's table", CUE_BEYOND_TABLE, false},
        {"a name file's index 0, never written", 0, false},
    };
    ExitCapture exits;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        bool answer = !r.canPlay;
        EXPECT_EQ(exits.Run([&] { answer = AnimationWindow::CanPlay(r.cue); }), -1);
        EXPECT_EQ(answer, r.canPlay);
    }
    TheResourceLoader = nullptr;
    EXPECT_FALSE(AnimationWindow::CanPlay(CUE_A));

    EXPECT_EQ(AnimationWindow::SoundFor(0), 0xB0000u);
    EXPECT_EQ(AnimationWindow::SoundFor(0x1234), 0xB1234u);
    EXPECT_EQ(AnimationWindow::SoundFor(0xFFFF), 0xBFFFFu);
}

TEST_F(Animations, NewWindowStandsAtTheRememberedPlace)
{
    AnimationWindow window(CUE_A, ANIMATION_MODE_STAY);
    EXPECT_EQ(window.windowType, WINDOW_ANIMATION);
    EXPECT_EQ(window.cueNumber, CUE_A);
    EXPECT_EQ(window.playMode, ANIMATION_MODE_STAY);
    EXPECT_EQ(window.givenRect.left, 50);
    EXPECT_EQ(window.givenRect.top, 50);
    EXPECT_EQ(window.givenRect.right - window.givenRect.left + 1, 164);
    EXPECT_EQ(window.givenRect.bottom - window.givenRect.top + 1, 139);
    ASSERT_NE(window.closeButton, nullptr);
    EXPECT_EQ(window.closeButton->parent, &window);
}

// The cue player makes the window once, then hands the open one the next
// cue, brings it to the front and has it play there; each play sounds the
// cue's sound and leaves the animation's last frame at the window's corner.
TEST_F(Animations, TwoCuesReuseOneWindowInPlace)
{
    ui2game::PlayAnimationCue(CUE_A);
    AnimationWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->screenRect.left, 50);
    EXPECT_EQ(window->screenRect.top, 50);
    EXPECT_EQ(PictureCorner(*window), 40);
    PlayOut();
    EXPECT_EQ(PictureCorner(*window), 41);
    EXPECT_EQ(RecordedSounds(), std::vector<uint32_t>{0xB0001});
    const UI_RECT place = window->screenRect;

    auto* other = new KeyTaker;
    session_.desktop.Add(other);
    ASSERT_EQ(session_.desktop.First(), other);
    ui2game::PlayAnimationCue(CUE_B);
    EXPECT_EQ(Open(), window);
    EXPECT_EQ(WindowsOfType(WINDOW_ANIMATION), 1);
    EXPECT_EQ(session_.desktop.First(), window);
    EXPECT_EQ(window->cueNumber, CUE_B);
    EXPECT_EQ(window->screenRect.left, place.left);
    EXPECT_EQ(window->screenRect.top, place.top);
    PlayOut();
    EXPECT_EQ(PictureCorner(*window), 61);
    EXPECT_EQ(RecordedSounds(), (std::vector<uint32_t>{0xB0001, 0xB0005}));

    // Drawn again, it shows the first frame.
    UI_MESSAGE draw(UI_CODE_DRAW_CURRENT);
    window->Event(&draw);
    EXPECT_EQ(PictureCorner(*window), 60);
    session_.desktop.Remove(other);
    delete other;
}

// The cue's first frame shows at once and the rest when the main loop's
// call finds them due; a redraw while it plays shows the frame it stands
// at. A cue that comes while one plays is heard but not shown: no
// restart, the cue number kept; after the end the next cue plays.
TEST_F(Animations, FramesPlayFromTheLoopAndACueWhileOnePlaysIsHeardNotShown)
{
    ui2game::PlayAnimationCue(CUE_A);
    AnimationWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsPlaying());
    EXPECT_EQ(PictureCorner(*window), 40);
    AnimationWindow::PlayDueFrame();
    EXPECT_FALSE(AnimationWindow::FrameDue());
    EXPECT_EQ(PictureCorner(*window), 40) << "the second frame is not yet due";
    session_.time.Advance(FRAME_HUNDREDTHS);
    EXPECT_TRUE(AnimationWindow::FrameDue());
    AnimationWindow::PlayDueFrame();
    EXPECT_EQ(PictureCorner(*window), 41);

    ui2game::PlayAnimationCue(CUE_B);
    EXPECT_EQ(Open(), window);
    EXPECT_EQ(window->cueNumber, CUE_A);
    EXPECT_EQ(PictureCorner(*window), 41);
    EXPECT_EQ(RecordedSounds(), (std::vector<uint32_t>{0xB0001, 0xB0005}));

    clear_to_color(fg_get_draw_page(), PAGE_COLOUR);
    UI_MESSAGE draw(UI_CODE_DRAW_CURRENT);
    window->Event(&draw);
    EXPECT_EQ(PictureCorner(*window), 41) << "drawn while it plays";
    PlayOut();
    EXPECT_FALSE(window->IsPlaying());
    window->Event(&draw);
    EXPECT_EQ(PictureCorner(*window), 40) << "drawn after it played";

    ui2game::PlayAnimationCue(CUE_B);
    EXPECT_EQ(window->cueNumber, CUE_B);
    PlayOut();
    EXPECT_EQ(PictureCorner(*window), 61);
    EXPECT_EQ(RecordedSounds(), (std::vector<uint32_t>{0xB0001, 0xB0005, 0xB0005}));
}

// A window in front of the playing one over its place is not drawn over:
// the frames go on being counted, and the one reached shows once the
// window in front has gone.
TEST_F(Animations, AWindowInFrontIsNotDrawnOver)
{
    ui2game::PlayAnimationCue(CUE_A);
    AnimationWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(PictureCorner(*window), 40);
    const UI_RECT& place = window->screenRect;
    auto* front = new UI_WINDOW(place.left, place.top, 40, 40);
    front->status |= UI_STATUS_IN_PIXELS;
    front->screenRect = UI_RECT{place.left, place.top, place.left + 39, place.top + 39};
    session_.desktop.Add(front);
    clear_to_color(fg_get_draw_page(), PAGE_COLOUR);
    session_.time.Advance(FRAME_HUNDREDTHS);
    AnimationWindow::PlayDueFrame();
    EXPECT_TRUE(window->IsPlaying());
    EXPECT_EQ(PictureCorner(*window), PAGE_COLOUR);

    session_.desktop.Remove(front);
    delete front;
    UI_MESSAGE draw(UI_CODE_DRAW_CURRENT);
    window->Event(&draw);
    EXPECT_EQ(PictureCorner(*window), 41) << "the frame reached";
}

// A staff message stays in front of the animation window that a cue brings
// forward, and keeps its pixels where it lies over the picture: the cue's
// first frame, the frames after it and the redraws of the animation window
// draw only the part no window covers. The cue brought the window over the
// message, and the first frame and the redraws were drawn over the whole
// picture, over whatever stood in front.
TEST_F(Animations, AStaffMessageStaysInFrontAndKeepsItsPixels)
{
    const int32_t left = AnimationWindow::rememberedLeft + AnimationWindow::PICTURE_LEFT;
    const int32_t top = AnimationWindow::rememberedTop + AnimationWindow::PICTURE_TOP;
    auto* message = new UI_WINDOW(0, 0, 0, 0, 0, UI_WINDOW_STAYS_IN_FRONT);
    message->status |= UI_STATUS_IN_PIXELS;
    message->screenRect = message->givenRect = UI_RECT{left + W / 2, 0, left + W / 2 + 99, top + H + 10};
    session_.desktop.Add(message);
    clear_to_color(fg_get_draw_page(), PAGE_COLOUR);
    auto shown = [&] {
        return std::vector<int32_t>{getpixel(fg_get_draw_page(), left, top + 1),
                                    getpixel(fg_get_draw_page(), left + W - 1, top + 1)};
    };

    ui2game::PlayAnimationCue(CUE_A);
    AnimationWindow* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsPlaying());
    EXPECT_EQ(session_.desktop.First(), message);
    EXPECT_EQ(message->next, window);
    EXPECT_EQ(shown(), (std::vector<int32_t>{40, PAGE_COLOUR})) << "the first frame";
    session_.time.Advance(FRAME_HUNDREDTHS);
    AnimationWindow::PlayDueFrame();
    EXPECT_EQ(shown(), (std::vector<int32_t>{41, PAGE_COLOUR})) << "the next frame";
    UI_MESSAGE draw(UI_CODE_DRAW_CURRENT);
    window->Event(&draw);
    EXPECT_EQ(shown(), (std::vector<int32_t>{41, PAGE_COLOUR})) << "redrawn while it plays";
    PlayOut();
    window->Event(&draw);
    EXPECT_EQ(shown(), (std::vector<int32_t>{40, PAGE_COLOUR})) << "redrawn after it played";

    // The next cue, with another window in front: the message still first.
    auto* other = new KeyTaker;
    session_.desktop.Add(other);
    session_.desktop.Add(message);
    ui2game::PlayAnimationCue(CUE_B);
    EXPECT_EQ(session_.desktop.First(), message);
    EXPECT_EQ(message->next, window);
    EXPECT_EQ(shown(), (std::vector<int32_t>{60, PAGE_COLOUR}));
    PlayOut();

    session_.desktop.Remove(message);
    delete message;
    window->Event(&draw);
    EXPECT_EQ(shown(), (std::vector<int32_t>{60, 60})) << "uncovered";
    session_.desktop.Remove(other);
    delete other;
}

// The game's update of the windows closes the animation window (without
// AnimationPersist) only once its cue has played, so that a cue is seen to
// its end while the game steps on: asked while the cue plays, the window
// closes itself after the last frame; after the cue, the update closes it.
TEST_F(Animations, TheGamesUpdateClosesTheWindowAfterItsCue)
{
    const uint8_t persist = gAnimationPersist;
    gAnimationPersist = 0;
    ui2game::PlayAnimationCue(CUE_A);
    ASSERT_NE(Open(), nullptr);
    Interface::UpdateWindows(1);
    session_.Pump();
    ASSERT_NE(Open(), nullptr);
    PlayOut();
    session_.Pump();
    EXPECT_EQ(Open(), nullptr);

    gAnimationCueCount = 0;
    ui2game::PlayAnimationCue(CUE_B);
    PlayOut();
    session_.Pump();
    ASSERT_NE(Open(), nullptr);
    Interface::UpdateWindows(1);
    EXPECT_EQ(Open(), nullptr);

    gAnimationPersist = 1;
    gAnimationCueCount = 0;
    ui2game::PlayAnimationCue(CUE_A);
    Interface::UpdateWindows(1);
    PlayOut();
    session_.Pump();
    Interface::UpdateWindows(1);
    EXPECT_NE(Open(), nullptr) << "kept with AnimationPersist";
    gAnimationPersist = persist;
}

// A key given to the window ends its cue on the frame shown (the key goes
// on as ever); so does minimising it, at the loop's next call; a closed
// window plays nothing more.
TEST_F(Animations, AKeyMinimisingOrClosingEndsTheCue)
{
    auto* main = new KeyTaker;
    session_.desktop.Add(main);
    ui2game::PlayAnimationCue(CUE_A);
    AnimationWindow* window = Open();
    ASSERT_NE(window, nullptr);
    UI_MESSAGE key = WindowSession::KeyWith(0x2D78, UI_SHIFT_CTRL);   // Ctrl-x: on to the main window
    window->Event(&key);
    EXPECT_FALSE(window->IsPlaying());
    EXPECT_EQ(main->keys, std::vector<int32_t>{0x2D78});
    PlayOut();
    EXPECT_EQ(PictureCorner(*window), 40);

    gAnimationCueCount = 0;
    ui2game::PlayAnimationCue(CUE_B);
    ASSERT_TRUE(window->IsPlaying());
    window->status |= UI_STATUS_MINIMIZED;
    clear_to_color(fg_get_draw_page(), PAGE_COLOUR);
    session_.time.Advance(FRAME_HUNDREDTHS);
    AnimationWindow::PlayDueFrame();
    EXPECT_FALSE(window->IsPlaying());
    EXPECT_EQ(CountPageColour(fg_get_draw_page(), PAGE_COLOUR, 0, 0, 639, 479), 640 * 480);
    window->status &= ~UI_STATUS_MINIMIZED;

    gAnimationCueCount = 0;
    ui2game::PlayAnimationCue(CUE_A);
    ASSERT_TRUE(AnimationWindow::AnyPlaying());
    session_.desktop.Remove(window);
    delete window;
    EXPECT_FALSE(AnimationWindow::AnyPlaying());
    session_.time.Advance(FRAME_HUNDREDTHS);
    AnimationWindow::PlayDueFrame();   // nothing left to draw into
    session_.desktop.Remove(main);
    delete main;
}

TEST_F(Animations, ACueWithoutNameOrFileOnlySounds)
{
    ExitCapture exits;
    for (const uint16_t cue : {CUE_EMPTY_NAME, CUE_NO_FILE, CUE_NOT_ANIMATION, CUE_BEYOND_TABLE}) {
        SCOPED_TRACE(cue);
        gAnimationCueCount = 0;
        RecordedSounds().clear();
        EXPECT_EQ(exits.Run([&] { ui2game::PlayAnimationCue(cue); }), -1);
        EXPECT_EQ(Open(), nullptr);
        EXPECT_EQ(RecordedSounds(), std::vector<uint32_t>{AnimationWindow::SoundFor(cue)});
    }
    EXPECT_EQ(CountPageColour(fg_get_draw_page(), PAGE_COLOUR, 0, 0, 639, 479), 640 * 480);
}

TEST_F(Animations, PlayModesAndTheStillPicture)
{
    struct Row {
        const char* what;
        uint8_t mode;
        int32_t event;
        int32_t corner;   // afterwards
        bool closes;
        size_t sounds;
    };
    const Row rows[] = {
        {"stay: play", ANIMATION_MODE_STAY, ANIMATION_PLAY_EVENT, 41, false, 1},
        {"stay: drawn as current", ANIMATION_MODE_STAY, UI_CODE_DRAW_CURRENT, 40, false, 0},
        {"stay: left", ANIMATION_MODE_STAY, UI_CODE_DEACTIVATE, 40, false, 0},
        {"once: play, then closed", ANIMATION_MODE_ONCE, ANIMATION_PLAY_EVENT, 41, true, 1},
        {"once: still, then closed", ANIMATION_MODE_ONCE, UI_CODE_DRAW_CURRENT, 40, true, 0},
        {"none: play does nothing", ANIMATION_MODE_NONE, ANIMATION_PLAY_EVENT, PAGE_COLOUR, false, 0},
        {"none: nor a still", ANIMATION_MODE_NONE, UI_CODE_DRAW_CURRENT, PAGE_COLOUR, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clear_to_color(fg_get_draw_page(), PAGE_COLOUR);
        RecordedSounds().clear();
        AnimationWindow window(CUE_A, r.mode);
        UI_MESSAGE event(r.event);
        event.pointer = &window;
        window.Event(&event);
        PlayOut();
        EXPECT_EQ(PictureCorner(window), r.corner);
        EXPECT_EQ(RecordedSounds().size(), r.sounds);
        // A window that closes itself asks for it at the head of the queue
        // and has nothing left to play.
        UI_MESSAGE queued;
        const bool closeAsked = session_.manager.Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0;
        EXPECT_EQ(closeAsked, r.closes);
        if (closeAsked) {
            EXPECT_EQ(queued.type, UI_CODE_CLOSE);
            EXPECT_EQ(queued.pointer, &window);
        }
        EXPECT_EQ(window.playMode, r.closes ? ANIMATION_MODE_NONE : r.mode);
    }
}

// An animation larger than the window is cut at the window's right and
// bottom edges, played and as a still picture: nothing beside or below the
// window is drawn over.
TEST_F(Animations, ALargeAnimationStaysInsideTheWindow)
{
    struct Row {
        const char* what;
        int32_t event;
        int32_t colour;
    };
    const Row rows[] = {
        {"played", ANIMATION_PLAY_EVENT, 71},
        {"still", UI_CODE_DRAW_CURRENT, 70},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clear_to_color(fg_get_draw_page(), PAGE_COLOUR);
        AnimationWindow window(CUE_LARGE, ANIMATION_MODE_STAY);
        UI_MESSAGE event(r.event);
        window.Event(&event);
        PlayOut();
        const UI_RECT& w = window.screenRect;
        const int32_t pictureWidth = w.right - (w.left + AnimationWindow::PICTURE_LEFT) + 1;
        const int32_t pictureHeight = w.bottom - (w.top + AnimationWindow::PICTURE_TOP) + 1;
        EXPECT_EQ(CountPageColour(fg_get_draw_page(), r.colour, 0, 0, 639, 479), pictureWidth * pictureHeight);
        EXPECT_EQ(CountPageColour(fg_get_draw_page(), r.colour, w.left + AnimationWindow::PICTURE_LEFT,
                                  w.top + AnimationWindow::PICTURE_TOP, w.right, w.bottom),
                  pictureWidth * pictureHeight);
    }
}

TEST_F(Animations, AMovedWindowReopensWhereItWas)
{
    ui2game::PlayAnimationCue(CUE_A);
    AnimationWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Moved two columns right and a line down with the keys, then closed.
    for (const int32_t key : {RAW_RIGHT, RAW_RIGHT, RAW_DOWN, RAW_ENTER})
        session_.mouse->Script(WindowSession::Key(key));
    session_.Dispatch(WindowSession::KeyWith(RAW_ALT_F7, UI_SHIFT_ALT));
    const int32_t left = window->screenRect.left;
    const int32_t top = window->screenRect.top;
    EXPECT_EQ(left, 50 + 16);
    EXPECT_EQ(top, 50 + 14);
    session_.Dispatch(WindowSession::Key(RAW_ESC));
    session_.Pump();
    ASSERT_EQ(Open(), nullptr);

    gAnimationCueCount = 0;
    ui2game::PlayAnimationCue(CUE_B);
    window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->screenRect.left, left);
    EXPECT_EQ(window->screenRect.top, top);
    PlayOut();
    EXPECT_EQ(PictureCorner(*window), 61);
}

// Esc asks for the close; the key also goes through the global key filter,
// which hands a Ctrl key to the main window.
TEST_F(Animations, EscClosesItAndStillPassesTheKeyFilter)
{
    struct Row {
        const char* what;
        int32_t shifts;
        std::vector<int32_t> mainWindowKeys;
    };
    const Row rows[] = {
        {"Esc", 0, {}},
        {"Ctrl-Esc", UI_SHIFT_CTRL, {RAW_ESC}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto* main = new KeyTaker;
        session_.desktop.Add(main);
        auto* window = new AnimationWindow(CUE_A, ANIMATION_MODE_STAY);
        session_.desktop.Add(window);
        session_.Pump();
        UI_MESSAGE key = WindowSession::KeyWith(RAW_ESC, r.shifts);
        window->Event(&key);
        EXPECT_EQ(main->keys, r.mainWindowKeys);
        session_.Pump();
        EXPECT_EQ(Open(), nullptr);
        session_.desktop.Remove(main);
        delete main;
    }
}

TEST_F(Animations, CloseButtonClosesItsWindow)
{
    auto* window = new AnimationWindow(CUE_A, ANIMATION_MODE_STAY);
    session_.desktop.Add(window);
    session_.Pump();
    // Only the choice closes.
    EXPECT_EQ(AnimationWindow::OnCloseButton(window->closeButton, nullptr, UI_CODE_PRESS), 0);
    session_.Pump();
    ASSERT_EQ(Open(), window);

    const UI_RECT& r = window->closeButton->screenRect;
    const int32_t x = (r.left + r.right) / 2;
    const int32_t y = (r.top + r.bottom) / 2;
    session_.Press(x, y);
    session_.Release(x, y);
    session_.Pump();
    EXPECT_EQ(Open(), nullptr);
}

// A layout puts the colour block (file 4) over entries 0 and 1 of the
// display's default map; a block shorter than two records changes nothing.
TEST(AnimationColours, LayoutLoadsTheColourBlock)
{
    MemoryScreen screen;
    std::array<uint8_t, 1024> palette{};
    GameDisplay display(0, palette.data());
    ASSERT_EQ(display.ready, 1);
    UI_SCREEN* const previousScreen = UI_WIDGET::screen;
    ResourceLoader* const previousLoader = TheResourceLoader;

    // Entry 0 draws 44 and entry 1 draws 45; the rest of each record as an
    // identity entry of that colour holds it.
    std::string block(80, '\0');
    block[12] = 1;
    block[16] = 44;
    block[52] = 1;
    block[56] = 45;
    struct Row {
        const char* what;
        std::string bytes;
        int32_t colour0, colour1;
    };
    const Row rows[] = {
        {"80 bytes", block, 44, 45},
        {"79 bytes", block.substr(0, 79), 0, 1},
        {"81 bytes", block + "x", 44, 45},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempTree tree;
        tree.Folder("RES");
        ResourceWriter topics(4);
        topics.AddBlock(0, r.bytes);
        ASSERT_TRUE(topics.WriteFile(tree.root + "/RES/TOPICS.RES"));
        tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "/RES\n");
        ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
        ResourceLoader loader(ini);
        TheResourceLoader = &loader;
        for (int32_t v = 0; v < 2; ++v)
            display.defaultColourMap[static_cast<size_t>(v)] = UI_COLOUR_ENTRY{{0, 0, 0}, 1, v, v, v, v, v, v};
        UI_WIDGET::screen = &display;
        {
            AnimationWindow window(CUE_A, ANIMATION_MODE_STAY);
            UI_MESSAGE layout(UI_CODE_LAYOUT);
            window.Event(&layout);
        }
        UI_WIDGET::screen = previousScreen;
        TheResourceLoader = previousLoader;
        EXPECT_EQ(display.defaultColourMap[0].foreground256, r.colour0);
        EXPECT_EQ(display.defaultColourMap[1].foreground256, r.colour1);
        EXPECT_EQ(display.defaultColourMap[2].foreground256, 2);
    }
    AnimationWindow::rememberedLeft = 50;
    AnimationWindow::rememberedTop = 50;
}

// The sample data set: every cue file 10 names plays from the ANIM folder and
// has its sound in file 11, the aircraft of the sample database (animation
// numbers 1 to 6) have their launch and landing cues by day and night, and
// the colour block holds entries 0 and 1 as the display starts with them.
TEST(AnimationSampleData, CuesPlayAndSoundAndTheColourBlockChangesNothing)
{
    MemoryScreen screen;   // the animation's frame is a library bitmap
    const std::string data = TESSARN_DATA_DIR;
    TempTree tree;
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + data + "/RESOURCE\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);
    ResourceLoader* const previousLoader = TheResourceLoader;
    const std::string previousAnimDir = gIniSettings.animDir;
    TheResourceLoader = &loader;
    gIniSettings.animDir = data + "\\ANIM\\";

    std::vector<uint16_t> cues = {0, 1, 2, 3, 4, 5};
    for (const uint16_t base : {11100, 12100, 13100, 14100, 15100, 16100, 17100, 18100})
        for (uint16_t n = 1; n <= 6; ++n)
            cues.push_back(static_cast<uint16_t>(base + n));
    for (const uint16_t cue : cues) {
        SCOPED_TRACE(cue);
        EXPECT_TRUE(AnimationWindow::CanPlay(cue));
        EXPECT_GT(loader.BlockSize(static_cast<int32_t>(AnimationWindow::SoundFor(cue))), 0);
    }

    ASSERT_GE(loader.BlockSize(ANIMATION_COLOUR_BLOCK), 80);
    const char* block = loader.Get(ANIMATION_COLOUR_BLOCK);
    ASSERT_NE(block, nullptr);
    for (int32_t e = 0; e < 2; ++e) {
        const int32_t expected[10] = {0, 0, 0, 1, e, e, e, e, e, e};
        for (int32_t i = 0; i < 10; ++i) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(block + 40 * e + 4 * i);
            const auto value = static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                                    static_cast<uint32_t>(bytes[3]) << 24);
            EXPECT_EQ(value, expected[i]) << "entry " << e << ", value " << i;
        }
    }
    loader.Free(ANIMATION_COLOUR_BLOCK);
    TheResourceLoader = previousLoader;
    gIniSettings.animDir = previousAnimDir;
}

// Minimised, what the window leaves unused goes on to the main window, and
// nothing plays.
TEST_F(Animations, MinimisedItPassesKeysOnAndPlaysNothing)
{
    auto* main = new KeyTaker;
    session_.desktop.Add(main);
    auto* window = new AnimationWindow(CUE_A, ANIMATION_MODE_STAY);
    session_.desktop.Add(window);
    session_.Pump();
    window->status |= UI_STATUS_MINIMIZED;
    clear_to_color(fg_get_draw_page(), PAGE_COLOUR);

    UI_MESSAGE key = WindowSession::Key(0x2D78);   // 'x'
    EXPECT_EQ(window->Event(&key), UI_KEY_EVENT);
    EXPECT_EQ(main->keys, std::vector<int32_t>{0x2D78});
    UI_MESSAGE play(ANIMATION_PLAY_EVENT);
    window->Event(&play);
    EXPECT_TRUE(RecordedSounds().empty());
    EXPECT_EQ(CountPageColour(fg_get_draw_page(), PAGE_COLOUR, 0, 0, 639, 479), 640 * 480);
    session_.desktop.Remove(main);
    delete main;
}
