// TimeCompressionTest.cpp: the compression control: the ladder, the pause
// lock that holds every post back, modal windows that drop to real time and
// give the value back, the dialog's command and reply, and the upkeep of the
// weather alarm in the queue: posted, all removed, and exactly one kept after
// a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/CommandMessage.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "simulation/AlarmEvents.h"
#include "simulation/CompressionEvents.h"
#include "simulation/SimulationCalls.h"
#include "simulation/TimeCompression.h"
#include "support/ReportCapture.h"

namespace {

struct OpenedDialog {
    int32_t resource = 0;
    CommandMessage* message = nullptr;
};
OpenedDialog gOpened;

void CatchDialog(int32_t resource, CommandMessage* message)
{
    gOpened.resource = resource;
    gOpened.message = message;
}

class TimeCompression : public testing::Test {
protected:
    TimeCompression()
    {
        previousState = gam2arena::SetArenaState(&arena);
        SimulationCalls calls = SimulationCallsSeam().Get();
        calls.openCompressionDialog = &CatchDialog;
        dialog.emplace(SimulationCallsSeam(), calls);
        gOpened = {};
        SetTimeLock(false);
        EndRealTimeLock();
        SetUserTimeCompression(15);
    }
    ~TimeCompression() override
    {
        delete gOpened.message;
        SetTimeLock(false);
        EndRealTimeLock();
        SetTimeLock(true);
        SetUserTimeCompression(15);
        dialog.reset();
        gam2arena::SetArenaState(previousState);
    }

    // The compressions posted since the last call, in queue order; the
    // queue is emptied of them.
    std::vector<uint16_t> Posted()
    {
        std::vector<uint16_t> values;
        while (Event* e = gam2arena::FindEvent(nullptr, EventCode::SET_TIME_COMPRESSION)) {
            arena.Queue().Remove(e);
            values.push_back(static_cast<SetTimeCompressionEvent*>(e)->GetCompression());
            EXPECT_EQ(e->GetTime(), GameTime(0));
            delete e;
        }
        return values;
    }
    using Posts = std::vector<uint16_t>;

    ArenaState arena;
    ArenaState* previousState = nullptr;
    std::optional<Seam<SimulationCalls>::Override> dialog;
};

TEST_F(TimeCompression, StepsMoveOneRungAndAlwaysPost)
{
    struct Row { int16_t from; int8_t direction; int16_t to; };
    const Row rows[] = {
        {1, -1, 1},       {1, 1, 5},       {5, -1, 1},      {15, 1, 30},  {30, -1, 15},
        {60, 1, 300},     {300, -1, 60},   {900, 1, 1800},  {1800, 1, 1800}, {1800, -1, 900},
        {7, 1, 7},        {7, -1, 7},      {0, 1, 0},       // off the ladder: unchanged
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.from << (r.direction < 0 ? " down" : " up"));
        SetUserTimeCompression(r.from);
        StepTimeCompression(r.direction);
        EXPECT_EQ(GetUserTimeCompression(), r.to);
        EXPECT_EQ(Posted(), (Posts{static_cast<uint16_t>(r.to)}));
    }
}

TEST_F(TimeCompression, NothingIsPostedWhilePausedAndUnpausingPostsTheChoice)
{
    Game2UI2::SetTimeCompressionLock(true);
    EXPECT_TRUE(IsTimeLocked());
    EXPECT_EQ(Posted(), (Posts{0}));

    StepTimeCompression(1);
    StepTimeCompression(1);
    EXPECT_EQ(GetUserTimeCompression(), 60);
    PushRealTime();
    EXPECT_EQ(GetUserTimeCompression(), 60);
    PopRealTime();
    EndRealTimeLock();
    OpenTimeCompressionDialog();
    ASSERT_NE(gOpened.message, nullptr);
    gOpened.message->FirstArgument();
    for (int item = 0; item < 8; ++item)
        gOpened.message->SetNextChar(item == 6 ? 1 : 0);   // 900
    TimeCompressionDialogDone(gOpened.message);
    gOpened.message = nullptr;
    EXPECT_EQ(GetUserTimeCompression(), 900);
    EXPECT_TRUE(Posted().empty());

    Game2UI2::SetTimeCompressionLock(false);
    EXPECT_FALSE(IsTimeLocked());
    EXPECT_EQ(Posted(), (Posts{900}));
}

TEST_F(TimeCompression, ModalWindowsDropToRealTimeUntilTheLastCloses)
{
    // Two windows open; whichever closes first, only the second close
    // brings the compression back.
    SetUserTimeCompression(300);
    PushRealTime();
    PushRealTime();
    EXPECT_EQ(GetUserTimeCompression(), 1);
    EXPECT_EQ(Posted(), (Posts{1, 1}));
    PopRealTime();
    EXPECT_EQ(GetUserTimeCompression(), 1);
    EXPECT_TRUE(Posted().empty());
    PopRealTime();
    EXPECT_EQ(GetUserTimeCompression(), 300);
    EXPECT_EQ(Posted(), (Posts{300}));

    // A close without an open restores nothing and does not count below 0.
    PopRealTime();
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(GetUserTimeCompression(), 300);
    PushRealTime();
    PopRealTime();
    EXPECT_EQ(Posted(), (Posts{1, 300}));

    // Ending the nesting leaves real time on until the next change.
    PushRealTime();
    EndRealTimeLock();
    PopRealTime();
    EXPECT_EQ(GetUserTimeCompression(), 1);
    EXPECT_EQ(Posted(), (Posts{1}));
}

// The keypad's steps and the dialog's choice while a window holds real time
// change what the last close gives back; the game stays at 1 until then.
// (They used to step the held 1 and post it at once, and the close then
// gave back the compression of before the window: 30 with four steps up
// came back as 30, not 1800.)
TEST_F(TimeCompression, ChoicesMadeWhileHeldAtRealTimeComeBackAtTheLastClose)
{
    struct Row {
        const char* name;
        int16_t before;
        int windows;          // opened one after another, closed the same way
        std::vector<int8_t> steps;
        int dialogItem;       // -1: no dialog reply
        int16_t after;
    };
    const Row rows[] = {
        {"four steps up", 30, 1, {1, 1, 1, 1}, -1, 1800},
        {"past the top", 900, 1, {1, 1, 1}, -1, 1800},
        {"down to the bottom", 15, 1, {-1, -1, -1}, -1, 1},
        {"up and down", 60, 2, {1, -1, -1}, -1, 30},
        {"the dialog", 15, 1, {}, 5, 300},
        {"steps after the dialog", 15, 2, {-1}, 5, 60},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUserTimeCompression(r.before);
        for (int i = 0; i < r.windows; ++i)
            PushRealTime();
        Posted();
        if (r.dialogItem >= 0) {
            auto* reply = new CommandMessage(TIME_COMPRESSION_COMMAND, 0, 0, 0, &TimeCompressionDialogDone, nullptr);
            for (int item = 0; item < 8; ++item)
                reply->AddToggle(item == r.dialogItem ? 1 : 0, 0);
            TimeCompressionDialogDone(reply);
        }
        for (const int8_t step : r.steps)
            StepTimeCompression(step);
        EXPECT_EQ(GetUserTimeCompression(), 1);
        EXPECT_TRUE(Posted().empty());
        for (int i = 0; i < r.windows; ++i)
            PopRealTime();
        EXPECT_EQ(GetUserTimeCompression(), r.after);
        EXPECT_EQ(Posted(), (Posts{static_cast<uint16_t>(r.after)}));
    }

    // The dialog opened while held shows the choice it would give back.
    SetUserTimeCompression(300);
    PushRealTime();
    OpenTimeCompressionDialog();
    ASSERT_NE(gOpened.message, nullptr);
    gOpened.message->FirstArgument();
    for (int item = 0; item < 8; ++item)
        EXPECT_EQ(gOpened.message->GetNextChar(), item == 5 ? 1 : 0) << item;
    PopRealTime();
    EXPECT_EQ(Posted(), (Posts{1, 300}));

    // "Keep 1-1" ends the hold: the game stays at 1, and the next step
    // starts from there.
    SetUserTimeCompression(300);
    PushRealTime();
    StepTimeCompression(1);
    EndRealTimeLock();
    PopRealTime();
    EXPECT_EQ(GetUserTimeCompression(), 1);
    StepTimeCompression(1);
    EXPECT_EQ(GetUserTimeCompression(), 5);
    EXPECT_EQ(Posted(), (Posts{1, 5}));
}

// A window that opened while the game ran and closes while it is paused:
// the unpause brings back the player's compression, and the next window's
// close does too, as though the pause had not come between.
TEST_F(TimeCompression, AWindowClosedWhilePausedStillGivesTheCompressionBack)
{
    SetUserTimeCompression(900);
    Game2UI2::SetTimeCompressionLock(false);
    PushRealTime();
    Game2UI2::SetTimeCompressionLock(true);
    EXPECT_EQ(Posted(), (Posts{900, 1, 0}));
    PopRealTime();
    EXPECT_EQ(GetUserTimeCompression(), 900);
    EXPECT_TRUE(Posted().empty());
    Game2UI2::SetTimeCompressionLock(false);
    EXPECT_EQ(Posted(), (Posts{900}));

    PushRealTime();
    PopRealTime();
    EXPECT_EQ(Posted(), (Posts{1, 900}));
}

TEST_F(TimeCompression, DialogShowsTheChoiceAndItsReplyPostsTheFirstSetItem)
{
    struct Row { int16_t user; int shown; };
    const Row rows[] = {{300, 5}, {1, 0}, {1800, 7}, {7, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.user);
        SetUserTimeCompression(r.user);
        OpenTimeCompressionDialog();
        ASSERT_NE(gOpened.message, nullptr);
        EXPECT_EQ(gOpened.resource, TIME_COMPRESSION_DIALOG);
        EXPECT_EQ(gOpened.message->GetHeader()->code, TIME_COMPRESSION_COMMAND);
        EXPECT_EQ(gOpened.message->GetHeader()->onResult, &TimeCompressionDialogDone);
        gOpened.message->FirstArgument();
        for (int item = 0; item < 8; ++item)
            EXPECT_EQ(gOpened.message->GetNextChar(), item == r.shown ? 1 : 0) << item;
        delete gOpened.message;
        gOpened.message = nullptr;
    }

    // The reply: the first set item wins (any value but 0 sets it); none set
    // changes nothing.
    struct Reply { int first, second; int16_t chosen; int8_t set = 1; };
    const Reply replies[] = {{1, 4, 5}, {7, -1, 1800}, {-1, -1, 7}, {2, -1, 15, -1}};
    for (const Reply& r : replies) {
        SCOPED_TRACE(r.chosen);
        SetUserTimeCompression(7);
        auto* reply = new CommandMessage(TIME_COMPRESSION_COMMAND, 0, 0, 0, &TimeCompressionDialogDone, nullptr);
        for (int item = 0; item < 8; ++item)
            reply->AddToggle(item == r.first || item == r.second ? r.set : 0, 0);
        TimeCompressionDialogDone(reply);   // destroys the command
        EXPECT_EQ(GetUserTimeCompression(), r.chosen);
        EXPECT_EQ(Posted(), r.first < 0 ? Posts{} : Posts{static_cast<uint16_t>(r.chosen)});
    }

    // Without a dialog to open, the command is simply dropped.
    SimulationCalls withoutDialog = SimulationCallsSeam().Get();
    withoutDialog.openCompressionDialog = nullptr;
    const Seam<SimulationCalls>::Override noDialog(SimulationCallsSeam(), withoutDialog);
    OpenTimeCompressionDialog();
    EXPECT_EQ(gOpened.message, nullptr);
}

TEST_F(TimeCompression, WeatherAlarmsAreScheduledAndAllRemoved)
{
    ScheduleWeatherAlarm();
    gam2arena::PostEvent(new SetTimeCompressionEvent(30));
    ScheduleWeatherAlarm();
    const auto* alarm = static_cast<const AlarmEvent*>(gam2arena::FindEvent(nullptr, EventCode::ALARM));
    ASSERT_NE(alarm, nullptr);
    EXPECT_TRUE(alarm->IsValid());
    EXPECT_EQ(alarm->GetInterval(), 900);
    EXPECT_EQ(alarm->GetKind(), ALARM_KIND_WEATHER);
    EXPECT_EQ(alarm->GetTime(), GameTime(900));

    RemoveAlarmEvents();
    EXPECT_EQ(gam2arena::FindEvent(nullptr, EventCode::ALARM), nullptr);
    EXPECT_EQ(Posted(), (Posts{30}));
    RemoveAlarmEvents();   // none left: nothing

    // Without a simulation nothing is posted and nothing is kept.
    gam2arena::SetArenaState(nullptr);
    ScheduleWeatherAlarm();
    StepTimeCompression(1);
    RemoveAlarmEvents();
    gam2arena::SetArenaState(&arena);
    EXPECT_TRUE(arena.Queue().IsEmpty());
}

// After a load the queue holds exactly one weather alarm: none brought back
// gets one, first due at the next multiple of 900 s after the game time (as
// in a game that held one from its start); of several the first stays.
// Invalid alarms and the queue's other events are left alone.
TEST_F(TimeCompression, ExactlyOneWeatherAlarmIsKept)
{
    struct Alarm { uint16_t interval; uint16_t kind; uint32_t due; };
    struct Row {
        const char* name;
        uint32_t now;
        std::vector<Alarm> queued;
        uint32_t keptDue;          // the weather alarm left
        size_t keptIndex;          // which of queued it is; queued.size(): a new one
        size_t alarmsLeft;         // alarms of any kind in the queue afterwards
    };
    const Row rows[] = {
        {"none, at the start", 0, {}, 900, 0, 1},
        {"none, mid-game", 2000, {}, 2700, 0, 1},
        {"none, on a firing time", 1800, {}, 2700, 0, 1},
        {"one", 2000, {{900, ALARM_KIND_WEATHER, 2700}}, 2700, 0, 1},
        {"one, due later than the grid", 2000, {{900, ALARM_KIND_WEATHER, 2950}}, 2950, 0, 1},
        {"one, due less than an interval ago", 2000, {{900, ALARM_KIND_WEATHER, 1800}}, 1800, 0, 1},
        // A damaged clock far ahead of its alarm: one firing at the next
        // multiple, not one a step for ten thousand steps.
        {"one, due far behind the clock", 9'200'100, {{900, ALARM_KIND_WEATHER, 900}}, 9'200'700, 0, 1},
        {"two", 2000, {{900, ALARM_KIND_WEATHER, 2700}, {900, ALARM_KIND_WEATHER, 3000}}, 2700, 0, 1},
        {"an invalid one only", 100, {{0, ALARM_KIND_WEATHER, 900}}, 900, 1, 2},
        {"one of kind 0 only", 100, {{900, 0, 900}}, 900, 1, 2},
    };
    ReportCapture reports;   // an invalid alarm is told on the message log
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        arena.SetGameTime(GameTime(r.now));
        std::vector<Event*> queued;
        for (const Alarm& a : r.queued) {
            auto* alarm = new AlarmEvent(a.interval, a.kind);
            alarm->SetDueTime(GameTime(a.due));
            gam2arena::PostEvent(alarm);
            queued.push_back(alarm);
        }
        gam2arena::PostEvent(new SetTimeCompressionEvent(30));

        // The valid weather alarms in the queue; `alarms` counts every alarm.
        size_t alarms = 0;
        auto weatherAlarms = [&alarms] {
            std::vector<const AlarmEvent*> found;
            alarms = 0;
            for (Event* e = gam2arena::FindEvent(nullptr, EventCode::ALARM); e != nullptr;
                 e = gam2arena::FindEvent(e, EventCode::ALARM)) {
                ++alarms;
                const auto* alarm = static_cast<const AlarmEvent*>(e);
                if (alarm->IsValid() && alarm->GetKind() == ALARM_KIND_WEATHER)
                    found.push_back(alarm);
            }
            return found;
        };

        KeepOneWeatherAlarm();
        const std::vector<const AlarmEvent*> weather = weatherAlarms();
        EXPECT_EQ(alarms, r.alarmsLeft);
        ASSERT_EQ(weather.size(), 1u);
        EXPECT_EQ(weather[0]->GetTime(), GameTime(r.keptDue));
        EXPECT_EQ(weather[0]->GetInterval(), 900);
        if (r.keptIndex < queued.size())
            EXPECT_EQ(weather[0], queued[r.keptIndex]);
        else
            EXPECT_EQ(std::count(queued.begin(), queued.end(), weather[0]), 0);
        EXPECT_EQ(Posted(), (Posts{30}));

        KeepOneWeatherAlarm();   // one is there: nothing changes
        EXPECT_EQ(weatherAlarms(), weather);
        EXPECT_EQ(alarms, r.alarmsLeft);
        RemoveAlarmEvents();
    }

    // Without a simulation nothing is posted.
    gam2arena::SetArenaState(nullptr);
    KeepOneWeatherAlarm();
    gam2arena::SetArenaState(&arena);
    EXPECT_TRUE(arena.Queue().IsEmpty());
}

} // namespace
