// MouseDeviceTest.cpp: the mouse device over a scripted mouse and a fake
// clock: the events its polls put (the 16 ms rule, buttons, shift bits, the
// button changes a mouse kept, each at its place), the pointer images it
// gives the display's pointer overlay, the codes it answers, and a device
// without a mouse.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "support/IdleRequests.h"
#include "support/RecordingDisplay.h"
#include "support/ScriptedInput.h"
#include "support/ScriptedMouse.h"
#include "widgets/TimeOfDay.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "windows/MouseChangeLog.h"
#include "windows/MouseDevice.h"
#include "windows/PointerImages.h"

namespace {

// A display that writes down what the devices do with its overlays.
class OverlayDisplay : public RecordingDisplay {
public:
    struct OverlayCall {
        std::string what;   // "set" or "move"
        int32_t index;
        int32_t left;
        int32_t top;
        int32_t width;      // set only
        int32_t height;
        std::vector<uint8_t> pixels;
    };

    int32_t MoveOverlay(int32_t index, int32_t left, int32_t top) override
    {
        overlayCalls.push_back({"move", index, left, top, 0, 0, {}});
        return 1;
    }
    int32_t SetOverlay(int32_t index, int32_t left, int32_t top, int32_t imageWidth, int32_t imageHeight,
                       const uint8_t* image) override
    {
        std::vector<uint8_t> pixels;
        if (image != nullptr)
            pixels.assign(image, image + imageWidth * imageHeight);
        overlayCalls.push_back({"set", index, left, top, imageWidth, imageHeight, pixels});
        return 1;
    }

    std::vector<OverlayCall> overlayCalls;
};

// A mouse device added to an input manager over the overlay display, with the
// clock at 1000 ms when it is made.
struct MouseScene {
    explicit MouseScene(int32_t state = UI_DEVICE_ON, int32_t imageCode = 0x512)
        : clock(1000), manager(&display, 100)
    {
        device = new MouseDevice(state, imageCode);
        manager.AddDevice(device);
    }

    // Advances the clock, polls through the manager's Get and answers the
    // events queued (at most one is expected).
    std::vector<UI_MESSAGE> PollAfter(uint32_t milliseconds)
    {
        clock.AdvanceMilliseconds(milliseconds);
        std::vector<UI_MESSAGE> events;
        UI_MESSAGE event;
        if (manager.Get(&event, UI_GET_NO_WAIT) == 0)
            events.push_back(event);
        while (manager.Get(&event, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0)
            events.push_back(event);
        return events;
    }

    int32_t Send(int32_t code)
    {
        return manager.SendToDevice(UI_MOUSE_EVENT, code);
    }

    ScriptedMouse mouse;
    ScriptedKeys keys;
    platform::FakeClock clock;
    OverlayDisplay display;
    UI_INPUT_MANAGER manager;   // deletes the device
    MouseDevice* device;
};

// A mouse whose reads take the button changes kept in a log, else the
// scripted present state, as the real library's reads do; installed over
// the scene's mouse while it lives.
class LoggedMouse : public ScriptedMouse {
public:
    void Read(int32_t& readX, int32_t& readY, int32_t& readButtons) override
    {
        ++reads;
        MouseReading reading{x, y, buttons, 0};
        changeTaken = log.TakeChange(reading);
        changeTime = reading.time;
        readX = reading.x;
        readY = reading.y;
        readButtons = reading.buttons;
    }
    uint32_t ReadTime(uint32_t now) override { return changeTaken ? changeTime : now; }
    bool ChangeWaiting(int32_t lastX, int32_t lastY, int32_t lastButtons) override
    {
        return log.Kept() || ScriptedMouse::ChangeWaiting(lastX, lastY, lastButtons);
    }

    // The mouse standing at (atX, atY), no button down, as its first
    // reading.
    void StandAt(int32_t atX, int32_t atY)
    {
        log.Record({atX, atY, 0});
        x = atX;
        y = atY;
    }

    MouseChangeLog log;
    bool changeTaken = false;
    uint32_t changeTime = 0;
};

}  // namespace

TEST(MouseDevice, StillMouseWithoutButtonsPutsNothing)
{
    MouseScene scene;
    scene.mouse.x = 100;
    scene.mouse.y = 50;
    EXPECT_TRUE(scene.PollAfter(16).empty()) << "not more than 16 ms since the device was made";

    // The first read differs from the position of the last event (none yet).
    const std::vector<UI_MESSAGE> first = scene.PollAfter(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, UI_MOUSE_EVENT);
    EXPECT_EQ(first[0].code, 0);
    EXPECT_EQ(first[0].qualifier, 0);
    EXPECT_EQ(first[0].point.column, 100);
    EXPECT_EQ(first[0].point.line, 50);

    scene.display.overlayCalls.clear();
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(scene.PollAfter(100).empty()) << "poll " << i;
    EXPECT_TRUE(scene.display.overlayCalls.empty());
}

TEST(MouseDevice, HeldButtonGivesAnEventPerPollMoreThan16MsApart)
{
    MouseScene scene;
    scene.mouse.x = 320;
    scene.mouse.y = 240;
    scene.mouse.buttons = 1;   // left held, not moving

    struct Row {
        uint32_t after;   // ms since the previous poll
        int32_t buttons;  // library buttons at this poll
        int32_t code;     // the event's code, -1 for no event
    };
    const Row rows[] = {
        {17, 1, MOUSE_LEFT_DOWN | MOUSE_LEFT_CHANGED},
        {10, 1, -1},
        {7, 1, MOUSE_LEFT_DOWN},   // 17 ms after the last event
        {16, 1, -1},               // exactly 16: not more
        {1, 1, MOUSE_LEFT_DOWN},
        {17, 3, MOUSE_LEFT_DOWN | MOUSE_RIGHT_DOWN | MOUSE_RIGHT_CHANGED},
        {5, 0, -1},                // released within 16 ms: reported later
        {12, 0, MOUSE_LEFT_CHANGED | MOUSE_RIGHT_CHANGED},
        {17, 0, -1},               // nothing down, nothing was down: no event
        {17, 4, MOUSE_MIDDLE_DOWN | MOUSE_MIDDLE_CHANGED},
    };
    int step = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("step " + std::to_string(step++));
        scene.mouse.buttons = row.buttons;
        const std::vector<UI_MESSAGE> events = scene.PollAfter(row.after);
        if (row.code < 0) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].code, row.code);
        EXPECT_EQ(events[0].point.column, 320);
        EXPECT_EQ(events[0].point.line, 240);
    }
}

// The button changes a mouse kept come one a poll, each at the place where
// it came, also when the pointer moved on before the poll; a poll within
// 16 ms of the last event takes none of them.
TEST(MouseDevice, KeptButtonChangesComeInOrderAtTheirPlaces)
{
    MouseScene scene;
    LoggedMouse mouse;
    mouse.StandAt(200, 200);
    ASSERT_EQ(scene.PollAfter(17).size(), 1u);

    // A rectangle dragged and the pointer taken away at once, all between two
    // polls: the release used to come at (5, 5), where the pointer went.
    for (const MouseReading& reading : {MouseReading{250, 240, 0}, MouseReading{250, 240, 1}, MouseReading{300, 300, 1},
                                        MouseReading{400, 360, 1}, MouseReading{400, 360, 0}, MouseReading{5, 5, 0}})
        mouse.log.Record(reading);
    mouse.x = 5;
    mouse.y = 5;
    // A poll too soon after the last event must leave the changes for later:
    // it used to read (and drop) the press.
    EXPECT_TRUE(scene.PollAfter(5).empty());

    struct Row {
        int32_t code, x, y;
    };
    const Row rows[] = {
        {MOUSE_LEFT_DOWN | MOUSE_LEFT_CHANGED, 250, 240},
        {MOUSE_LEFT_CHANGED, 400, 360},
        {0, 5, 5},
    };
    int step = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("poll " + std::to_string(step++));
        const std::vector<UI_MESSAGE> events = scene.PollAfter(17);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].code, row.code);
        EXPECT_EQ(events[0].point.column, row.x);
        EXPECT_EQ(events[0].point.line, row.y);
    }
    EXPECT_TRUE(scene.PollAfter(17).empty());
}

// A double click that came while the program was busy: its events are put
// late, but each carries when its change came, so that the two releases
// stay a tenth of a second apart (in hundredths of the time of day). A read
// of the present state carries the time of the read.
TEST(MouseDevice, KeptButtonChangesCarryTheTimeTheyCame)
{
    MouseScene scene;   // the clock at 1000 ms
    LoggedMouse mouse;
    mouse.StandAt(200, 200);
    ASSERT_EQ(scene.PollAfter(17).size(), 1u);   // 1017 ms
    for (const MouseReading& reading : {MouseReading{200, 200, 1, 1020}, MouseReading{200, 200, 0, 1030},
                                        MouseReading{200, 200, 1, 1110}, MouseReading{200, 200, 0, 1120}})
        mouse.log.Record(reading);

    struct Row {
        uint32_t after;     // ms since the previous poll
        int32_t code;
        uint32_t cameAt;    // ms of the platform clock
    };
    const Row rows[] = {
        {400, MOUSE_LEFT_DOWN | MOUSE_LEFT_CHANGED, 1020},   // taken at 1417 ms
        {300, MOUSE_LEFT_CHANGED, 1030},
        {300, MOUSE_LEFT_DOWN | MOUSE_LEFT_CHANGED, 1110},
        {300, MOUSE_LEFT_CHANGED, 1120},                     // taken at 2317 ms
    };
    int step = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("poll " + std::to_string(step++));
        const std::vector<UI_MESSAGE> events = scene.PollAfter(row.after);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].code, row.code);
        const uint32_t takenAgo = platform::MilliClock() - row.cameAt;
        EXPECT_EQ(ElapsedHundredths(events[0].changeTime, TimeOfDayHundredths()), static_cast<int32_t>(takenAgo / 10));
    }
    mouse.x = 300;   // a move read from the present state
    const std::vector<UI_MESSAGE> moved = scene.PollAfter(17);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].changeTime, TimeOfDayHundredths());
}

// A click that came whole between two polls: a scripted run asking whether
// the program is idle is answered only once the release too has been read,
// not by the quiet passes within 16 ms of the press. The answer used to come
// before the release, and the tour's next step met a button still held.
TEST(MouseDevice, AnIdleRequestWaitsForTheChangesKept)
{
    MouseScene scene;
    LoggedMouse mouse;
    mouse.StandAt(68, 370);
    ASSERT_EQ(scene.PollAfter(17).size(), 1u);
    mouse.log.Record({68, 370, 1});
    mouse.log.Record({68, 370, 0});

    IdleRequests requests;
    ASSERT_TRUE(requests.Opened()) << requests.Why();
    requests.Ask("idle 1");
    IdleSignal::ScreenShown();
    struct Row {
        uint32_t after;   // ms since the previous pass
        size_t events;    // the pass's events
    };
    const Row rows[] = {{17, 1}, {5, 0}, {5, 0}, {5, 0}, {12, 1}, {17, 0}, {17, 0}};
    int step = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("pass " + std::to_string(step++));
        EXPECT_EQ(requests.Answers(), "");
        EXPECT_EQ(scene.PollAfter(row.after).size(), row.events);
        IdleSignal::ScreenShown();
    }
    EXPECT_EQ(requests.Answers(), "idle 1\n");
}

TEST(MouseDevice, EventsCarryShiftBitsAndGoToTheTail)
{
    MouseScene scene;
    UI_MESSAGE key(UI_KEY_EVENT);
    key.code = 0x1C0D;
    scene.manager.Put(&key, UI_PUT_AT_TAIL);

    scene.keys.held = KB_CTRL_FLAG | KB_SHIFT_FLAG;
    scene.mouse.x = 7;
    scene.mouse.y = 9;
    const std::vector<UI_MESSAGE> events = scene.PollAfter(20);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, UI_KEY_EVENT) << "the mouse event queues behind the key";
    EXPECT_EQ(events[1].type, UI_MOUSE_EVENT);
    EXPECT_EQ(events[1].code, UI_SHIFT_CTRL | UI_SHIFT_SHIFT);
}

TEST(MouseDevice, PollMovesThePointerByItsHotSpot)
{
    MouseScene scene;   // busy pointer, hot spot (7, 13)
    scene.display.overlayCalls.clear();
    scene.mouse.x = 200;
    scene.mouse.y = 100;
    ASSERT_EQ(scene.PollAfter(20).size(), 1u);
    ASSERT_EQ(scene.display.overlayCalls.size(), 1u);
    const OverlayDisplay::OverlayCall& move = scene.display.overlayCalls[0];
    EXPECT_EQ(move.what, "move");
    EXPECT_EQ(move.index, UI_OVERLAY_POINTER);
    EXPECT_EQ(move.left, 193);
    EXPECT_EQ(move.top, 87);
    EXPECT_EQ(scene.device->x, 200);
    EXPECT_EQ(scene.device->y, 100);
}

TEST(MouseDevice, BusyPointerIsThe15By27ImageAtItsHotSpot)
{
    MouseScene scene(UI_DEVICE_ON, 0x510);
    UI_MESSAGE place(UI_CODE_CURSOR_POSITION);
    place.point = UI_POINT{100, 60};
    EXPECT_EQ(scene.device->Event(&place), UI_CODE_CURSOR_POSITION);
    scene.display.overlayCalls.clear();

    EXPECT_EQ(scene.Send(0x512), 0x512);
    ASSERT_EQ(scene.display.overlayCalls.size(), 1u);
    const OverlayDisplay::OverlayCall& set = scene.display.overlayCalls[0];
    EXPECT_EQ(set.what, "set");
    EXPECT_EQ(set.index, UI_OVERLAY_POINTER);
    EXPECT_EQ(set.width, 15);
    EXPECT_EQ(set.height, 27);
    EXPECT_EQ(set.left, 100 - 7);
    EXPECT_EQ(set.top, 60 - 13);
    // The pixels come from the device's own buffer: the record of 0x512.
    const uint8_t* record = FindPointerImage(0x512);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(set.pixels, std::vector<uint8_t>(record + 4, record + 4 + 15 * 27));
    EXPECT_EQ(scene.device->hotX, 7);
    EXPECT_EQ(scene.device->hotY, 13);
    EXPECT_EQ(scene.device->image, 0x512);
    EXPECT_EQ(scene.device->deviceState, UI_DEVICE_ON);

    // The same image again changes nothing.
    EXPECT_EQ(scene.Send(0x512), 0x512);
    EXPECT_EQ(scene.display.overlayCalls.size(), 1u);
}

TEST(MouseDevice, CodesOutsideTheTableAreAnsweredUnchanged)
{
    MouseScene scene;
    scene.display.overlayCalls.clear();
    for (int32_t code : {0x520, 0x503, 0x519, 0x52F, 0x540, 10, -17}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(scene.Send(code), code);
        EXPECT_EQ(scene.device->image, 0x512);
        EXPECT_EQ(scene.device->deviceState, UI_DEVICE_ON);
    }
    EXPECT_TRUE(scene.display.overlayCalls.empty());
}

TEST(MouseDevice, InitializeCentresAndGivesTheImageAfresh)
{
    struct Row {
        int32_t width, height, x, y;
    };
    for (const Row& row : {Row{640, 480, 320, 240}, Row{641, 479, 320, 239}, Row{1, 1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        MouseScene scene(UI_DEVICE_ON, 0x510);
        scene.display.width = row.width;
        scene.display.height = row.height;
        scene.display.overlayCalls.clear();
        EXPECT_EQ(scene.Send(UI_CODE_INITIALIZE), UI_CODE_INITIALIZE);
        EXPECT_EQ(scene.device->x, row.x);
        EXPECT_EQ(scene.device->y, row.y);
        ASSERT_EQ(scene.display.overlayCalls.size(), 1u);
        EXPECT_EQ(scene.display.overlayCalls[0].what, "set");
        EXPECT_EQ(scene.display.overlayCalls[0].left, row.x);   // hot spot (0, 0)
        EXPECT_EQ(scene.display.overlayCalls[0].top, row.y);
    }
}

TEST(MouseDevice, HidingPutsThePointerBeyondTheScreen)
{
    MouseScene scene;
    scene.display.overlayCalls.clear();

    // The display went: hidden wholly (not at (-1, -1), where most of the
    // image would still show), device off.
    EXPECT_EQ(scene.Send(UI_CODE_REMOVED), UI_CODE_REMOVED);
    EXPECT_EQ(scene.device->deviceState, UI_DEVICE_OFF);
    ASSERT_EQ(scene.display.overlayCalls.size(), 1u);
    EXPECT_EQ(scene.display.overlayCalls[0].what, "move");
    EXPECT_EQ(scene.display.overlayCalls[0].left, 640);
    EXPECT_EQ(scene.display.overlayCalls[0].top, 480);

    // A hidden pointer stays hidden while the mouse moves; events still come.
    scene.mouse.x = 30;
    scene.mouse.y = 40;
    EXPECT_EQ(scene.PollAfter(20).size(), 1u);
    EXPECT_EQ(scene.display.overlayCalls.size(), 1u);

    // Shown again where the mouse is.
    EXPECT_EQ(scene.Send(UI_DEVICE_ON), UI_DEVICE_ON);
    ASSERT_EQ(scene.display.overlayCalls.size(), 2u);
    EXPECT_EQ(scene.display.overlayCalls[1].what, "set");
    EXPECT_EQ(scene.display.overlayCalls[1].left, 30 - 7);
    EXPECT_EQ(scene.display.overlayCalls[1].top, 40 - 13);

    // Hidden on request, then a pointer code shows it again.
    EXPECT_EQ(scene.Send(MOUSE_HIDDEN_ON_REQUEST), MOUSE_HIDDEN_ON_REQUEST);
    EXPECT_EQ(scene.device->deviceState, MOUSE_HIDDEN_ON_REQUEST);
    EXPECT_EQ(scene.display.overlayCalls.back().left, 640);
    EXPECT_EQ(scene.Send(UI_DEVICE_OFF), UI_DEVICE_OFF);   // nothing
    EXPECT_EQ(scene.device->deviceState, MOUSE_HIDDEN_ON_REQUEST);
    EXPECT_EQ(scene.Send(0x510), 0x510);
    EXPECT_EQ(scene.device->deviceState, UI_DEVICE_ON);
    EXPECT_EQ(scene.display.overlayCalls.back().what, "set");
    EXPECT_EQ(scene.display.overlayCalls.back().left, 30);
}

TEST(MouseDevice, WithoutAMouseTheDeviceAnswersOffAndPutsNothing)
{
    ScriptedMouse mouse;
    mouse.present = false;
    mouse.installWorks = false;
    platform::FakeClock clock;
    OverlayDisplay display;
    {
        UI_INPUT_MANAGER manager(&display, 10);   // deletes the device
        auto* device = new MouseDevice(UI_DEVICE_ON, 0x512);
        EXPECT_FALSE(device->installed);
        EXPECT_EQ(device->ready, 0);
        EXPECT_EQ(mouse.installs, 1);
        manager.AddDevice(device);
        for (int32_t code : {UI_CODE_INITIALIZE, 0x512, UI_DEVICE_ON, 0x520})
            EXPECT_EQ(manager.SendToDevice(UI_MOUSE_EVENT, code), UI_DEVICE_OFF) << code;
        mouse.x = 5;
        clock.AdvanceMilliseconds(100);
        UI_MESSAGE event;
        EXPECT_EQ(manager.Get(&event, UI_GET_NO_WAIT), UI_CODE_NOT_HANDLED);
    }
    EXPECT_EQ(mouse.reads, 0);
    EXPECT_TRUE(display.overlayCalls.empty());
    EXPECT_EQ(mouse.removes, 0);
}

TEST(MouseDevice, RemovesTheMouseOnlyWhenItInstalledIt)
{
    struct Row {
        bool present;
        int32_t installs;
        int32_t removes;
    };
    for (const Row& row : {Row{true, 0, 0}, Row{false, 1, 1}}) {
        SCOPED_TRACE(row.present ? "start-up's mouse" : "its own mouse");
        ScriptedMouse mouse;
        mouse.present = row.present;
        {
            MouseDevice device(UI_DEVICE_ON, 0x510);
            EXPECT_TRUE(device.installed);
            EXPECT_EQ(device.ready, 1);
            ASSERT_NE(device.pointerBuffer, nullptr);
            for (int32_t i = 0; i < MOUSE_POINTER_BUFFER_SIZE; ++i)
                ASSERT_EQ(device.pointerBuffer[i], POINTER_TRANSPARENT) << i;
        }
        EXPECT_EQ(mouse.installs, row.installs);
        EXPECT_EQ(mouse.removes, row.removes);
    }
}

TEST(PointerImages, TheTwentyFiveImagesHaveTheirSizesAndHotSpots)
{
    struct Row {
        int32_t code, hotX, hotY, width, height;
    };
    const Row rows[] = {
        {0x510, 0, 0, 10, 16}, {0x511, 2, 6, 5, 15},   {0x512, 7, 13, 15, 27}, {0x513, 9, 9, 19, 19},
        {0x514, 7, 5, 16, 12}, {0x515, 5, 7, 12, 16},  {0x516, 5, 5, 12, 12},  {0x517, 5, 5, 12, 12},
        {0x518, 5, 5, 11, 11}, {0x530, 7, 8, 16, 16},  {0x531, 7, 0, 16, 16},  {0x532, 7, 7, 16, 16},
        {0x533, 1, 14, 16, 16}, {0x534, 2, 1, 16, 16}, {0x535, 5, 0, 16, 16},  {0x536, 0, 0, 16, 16},
        {0x537, 7, 7, 16, 16}, {0x538, 7, 7, 16, 16},  {0x539, 7, 11, 16, 16}, {0x53A, 2, 14, 16, 16},
        {0x53B, 0, 2, 16, 16}, {0x53C, 0, 9, 16, 16},  {0x53D, 8, 7, 16, 16},  {0x53E, 7, 7, 16, 16},
        {0x53F, 1, 8, 16, 16},
    };
    std::set<int32_t> codes;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        codes.insert(row.code);
        const uint8_t* record = FindPointerImage(row.code);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record[0], row.hotX);
        EXPECT_EQ(record[1], row.hotY);
        EXPECT_EQ(record[2], row.width);
        EXPECT_EQ(record[3], row.height);
        // Something to see, something to see through, nothing but the three
        // colours the pointers are drawn in.
        std::set<uint8_t> colours(record + 4, record + 4 + row.width * row.height);
        EXPECT_TRUE(colours.count(POINTER_TRANSPARENT) != 0);
        colours.erase(POINTER_TRANSPARENT);
        EXPECT_FALSE(colours.empty());
        colours.erase(POINTER_BLACK);
        colours.erase(POINTER_WHITE);
        EXPECT_TRUE(colours.empty());
        EXPECT_LE(4 + row.width * row.height, MOUSE_POINTER_BUFFER_SIZE);
    }
    const std::vector<int32_t> listed = PointerImageCodes();
    EXPECT_EQ(std::set<int32_t>(listed.begin(), listed.end()), codes);
    EXPECT_EQ(listed.size(), 25u);
    EXPECT_EQ(FindPointerImage(0x520), nullptr);
    EXPECT_EQ(FindPointerImage(0x519), nullptr);
}
