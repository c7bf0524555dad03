// The scenario parameters dialog (item-table window 2) in a real Allegro
// window on an X display (Xvfb in CI), drawn by the program's own display
// with the sixteen window colours of its palette: the window opens over a
// command of its eighteen arguments, its picture is compared with a
// checked-in reference, a new day is typed into the current field with
// xdotool, the picture is compared again, and a click on "&Ok" hands the
// command back with the typed day and the other seventeen values as given.
// Without DISPLAY, or without xdotool or ImageMagick's import and compare,
// the test skips.
//
// Pictures: the X window is taken with import once two pictures in a row are
// alike. The text cursor blinks, so pictures that differ in no more pixels
// than its cell count as alike. On a mismatch the picture taken, the
// reference and a picture of the differences are kept in the build folder's
// tests/xvfb/mismatch/. TESSARN_UPDATE_REFERENCE=1 writes the pictures taken
// as the new references.
//
// Focus follows the pointer (no window manager): the pointer is in the
// window before keys are sent. A bare xdotool click can fall between two
// polls, so the button is pressed, held until the window has seen it, and
// released.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include <allegro.h>

#include "core/CommandMessage.h"
#include "platform/Clock.h"
#include "support/ButtonByText.h"
#include "support/ShellCommands.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/KeyInput.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_INTEGER_FIELD.h"
#include "widgets/UI_KEYBOARD_INPUT.h"
#include "widgets/UI_TEXT_CURSOR.h"
#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"
#include "windows/GameDisplay.h"
#include "windows/ItemTableWindow.h"
#include "xvfb/XvfbDesktop.h"

namespace {

// Pixels two pictures may differ in and count as alike: the text cursor's
// cell (a bar two pixels wide, a line high) with room to spare.
constexpr int32_t TOLERANCE = 40;

// The sixteen colours the windows draw with (red, green, blue, 0 for each
// entry); the rest of the palette stays black.
std::array<uint8_t, DISPLAY_PALETTE_BYTES> WindowPalette()
{
    static constexpr uint8_t COLOURS[16][3] = {
        {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
        {170, 85, 0},  {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
        {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
    };
    std::array<uint8_t, DISPLAY_PALETTE_BYTES> palette{};
    for (int32_t i = 0; i < 16; ++i)
        for (int32_t c = 0; c < 3; ++c)
            palette[i * 4 + c] = COLOURS[i][c];
    return palette;
}

// What the dialog handed back: its eighteen arguments in order.
struct Returned {
    int32_t answers = 0;
    std::vector<int32_t> toggles;
    std::vector<int32_t> values;
};
Returned returned;

void Answer(CommandMessage* command)
{
    ++returned.answers;
    for (int32_t i = 0; i < 5; ++i)
        returned.toggles.push_back(command->GetNextChar());
    for (int32_t i = 0; i < 13; ++i)
        returned.values.push_back(command->GetNextShort());
    delete command;
}

// The numbers of the dialog in table order: day, hour, days of the
// duration, the northern, southern, eastern and western map edges, month,
// minute, hours of the duration, year, second, minutes of the duration.
const std::vector<int32_t> GIVEN = {14, 6, 3, 72, 40, 30, -10, 7, 30, 12, 1995, 0, 45};
// The projection (the first of the four) and computer generated weather.
const std::vector<int32_t> GIVEN_TOGGLES = {1, 0, 0, 0, 1};

class ItemTableWindowOnDisplay : public XvfbDesktop {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no DISPLAY: window tests need an X display (scripts/xvfb.sh starts Xvfb)";
        for (const char* tool : {"xdotool", "import", "compare"})
            if (!Shell(std::string("command -v ") + tool + " >/dev/null 2>&1"))
                GTEST_SKIP() << tool << " is not installed: the dialog test cannot drive or picture the window";
        returned = Returned{};
        const std::array<uint8_t, DISPLAY_PALETTE_BYTES> palette = WindowPalette();
        ASSERT_NO_FATAL_FAILURE(OpenWindow([&] { return new GameDisplay(0, palette.data()); },
                                           "Tessarn3 dialog test " + std::to_string(getpid()), true));
        run_ = std::string(TESSARN_XVFB_BUILD_DIR) + "/run-" + std::to_string(getpid());
        ASSERT_TRUE(Shell("mkdir -p '" + run_ + "'"));
    }

    void TearDown() override
    {
        XvfbDesktop::TearDown();
        if (!run_.empty())
            Shell("rm -rf '" + run_ + "'");
    }

    // Main-loop passes until done() holds or the deadline passes.
    template <typename Done>
    bool RunUntil(Done done, uint32_t deadline = XVFB_STEP_DEADLINE_MS)
    {
        const uint32_t start = platform::MilliClock();
        while (!done()) {
            if (platform::MilliClock() - start > deadline)
                return false;
            Pass();
        }
        return true;
    }

    void Pass()
    {
        UI_MESSAGE next;
        if (manager_->Get(&next, UI_GET_NO_WAIT) == 0)
            desktop_->Event(&next);
        else
            rest(1);
        fg_refresh_screen();
    }

    // Pixels in which two pictures differ; -1 when compare could not tell.
    static int64_t Differing(const std::string& a, const std::string& b)
    {
        const std::string answer = FirstLine("compare -metric AE '" + a + "' '" + b + "' null: 2>&1");
        char* end = nullptr;
        const double pixels = std::strtod(answer.c_str(), &end);
        return end == answer.c_str() ? -1 : static_cast<int64_t>(pixels);
    }

    // Takes the window's picture once two in a row are alike (the loop runs
    // between them) and compares it with the reference named name; on a
    // mismatch keeps the three pictures. Answers an empty text when alike.
    std::string Compare(const std::string& name)
    {
        const std::string shot = run_ + "/" + name + ".png";
        const std::string previous = run_ + "/previous.png";
        Shell("rm -f '" + previous + "'");
        bool settled = false;
        for (int32_t attempt = 0; attempt < 20 && !settled; ++attempt) {
            const uint32_t start = platform::MilliClock();
            RunUntil([&] { return platform::MilliClock() - start > 150; });
            if (!Shell("import -window " + window_ + " '" + shot + "' 2>/dev/null"))
                continue;
            const int64_t d = Differing(shot, previous);
            settled = d >= 0 && d <= TOLERANCE;
            Shell("cp '" + shot + "' '" + previous + "'");
        }
        if (!settled)
            return "the picture of the window did not settle";

        const std::string reference = std::string(TESSARN_SOURCE_DIR) + "/tests/xvfb/reference/" + name + ".png";
        const char* update = std::getenv("TESSARN_UPDATE_REFERENCE");
        if (update != nullptr && std::strcmp(update, "1") == 0) {
            Shell("cp '" + shot + "' '" + reference + "'");
            std::printf("reference written: %s\n", reference.c_str());
            return "";
        }
        const int64_t differing = Differing(shot, reference);
        if (differing >= 0 && differing <= TOLERANCE)
            return "";
        const std::string kept = std::string(TESSARN_XVFB_BUILD_DIR) + "/mismatch";
        Shell("mkdir -p '" + kept + "'");
        Shell("cp '" + shot + "' '" + kept + "/" + name + "-taken.png'");
        Shell("cp '" + reference + "' '" + kept + "/" + name + "-reference.png' 2>/dev/null");
        Shell("compare '" + shot + "' '" + reference + "' '" + kept + "/" + name + "-differences.png' 2>/dev/null");
        return "the window differs from " + reference + " in " +
               (differing < 0 ? std::string("an unknown number of") : std::to_string(differing)) +
               " pixels; kept in " + kept;
    }

    // Sends keys with xdotool and runs the loop until check() holds.
    template <typename Check>
    bool Keys(const std::string& keys, Check check)
    {
        return Shell("xdotool key --delay 30 " + keys) && RunUntil(check);
    }

    static UI_BUTTON* Button(UI_WINDOW* window, const char* text) { return ButtonByText(window, text); }

    // Moves the pointer to the middle of object and waits until the loop has
    // seen it there.
    bool PointAt(const UI_WIDGET* object)
    {
        const UI_RECT r = object->screenRect;
        const int32_t x = (r.left + r.right) / 2;
        const int32_t y = (r.top + r.bottom) / 2;
        return Shell("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y)) &&
               RunUntil([&] { return manager_->queue.Size() == 0 && mouse_x == x && mouse_y == y; });
    }

    std::string run_;
};

TEST_F(ItemTableWindowOnDisplay, ScenarioParametersTakeATypedDayAndHandBackEveryValue)
{
    auto* command = new CommandMessage(1, 0, 0, 0, &Answer, nullptr);
    for (int32_t toggle : GIVEN_TOGGLES)
        command->AddToggle(static_cast<int8_t>(toggle), 0);
    for (int32_t value : GIVEN)
        command->AddShort(static_cast<int16_t>(value));
    ItemTableWindow* window = OpenItemTableWindow("Scenario Parameters", 2, command, 1);
    ASSERT_NE(window, nullptr);
    auto* day = dynamic_cast<UI_INTEGER_FIELD*>(window->Current());
    ASSERT_NE(day, nullptr) << "the day field is not the current one";
    ASSERT_STREQ(day->GetText(), "14");
    UI_BUTTON* ok = Button(window, "&Ok");
    ASSERT_NE(ok, nullptr);

    // The pointer rests in the window, away from the items, while keys go in.
    ASSERT_TRUE(Shell("xdotool mousemove --window " + window_ + " 5 5"));
    const uint32_t entered = platform::MilliClock();
    RunUntil([&] { return platform::MilliClock() - entered > 300; });   // the first move may go unseen
    ASSERT_TRUE(Shell("xdotool mousemove --window " + window_ + " 10 10"));
    ASSERT_TRUE(RunUntil([&] { return manager_->queue.Size() == 0 && mouse_x == 10 && mouse_y == 10; }))
        << "the pointer is at " << mouse_x << ", " << mouse_y;

    EXPECT_EQ(Compare("item-window-2-open"), "");

    // The day's text is cleared and a new day typed.
    ASSERT_TRUE(Keys("End BackSpace BackSpace BackSpace", [&] { return day->GetText()[0] == '\0'; }))
        << "the day still reads \"" << day->GetText() << "\"";
    ASSERT_TRUE(Keys("2 1", [&] { return std::strcmp(day->GetText(), "21") == 0; }))
        << "the day reads \"" << day->GetText() << "\"";
    EXPECT_EQ(Compare("item-window-2-typed"), "");

    ASSERT_TRUE(PointAt(ok));
    ASSERT_TRUE(Shell("xdotool mousedown 1"));
    const bool seen = RunUntil([&] { return (ok->buttonState & UI_BUTTON_PRESSED) != 0; });
    ASSERT_TRUE(Shell("xdotool mouseup 1"));
    ASSERT_TRUE(seen) << "the press on \"&Ok\" was not seen";
    ASSERT_TRUE(RunUntil([&] { return returned.answers > 0; })) << "the command never came back";
    EXPECT_EQ(returned.answers, 1);
    EXPECT_EQ(desktop_->head, nullptr);   // the dialog closed

    EXPECT_EQ(returned.toggles, GIVEN_TOGGLES);
    std::vector<int32_t> expected = GIVEN;
    expected[0] = 21;
    EXPECT_EQ(returned.values, expected);
}

} // namespace
