// AlarmEventsTest.cpp: the repeating alarm fires every interval from the
// interval itself, catches up one firing per queue step when posted late,
// refuses unusable arguments, and its saved form, including a damaged record
// that must leave the queue instead of staying due for ever.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "simulation/AlarmEvents.h"
#include "support/Bytes.h"
#include "support/ReportCapture.h"
#include "world/Environment.h"

namespace {

// Runs an AlarmEvent through the queue of a private arena and watches its effect from outside, as
// the update request it leaves on the global environment. The constructor installs the arena, so a
// test's PostEvent reaches the queue that Step then works. Step takes the game time as an argument
// and does not set the arena's clock, so a test picks any moment directly. The destructor puts
// both globals back before the members they pointed to are destroyed.
class AlarmEvents : public testing::Test {
protected:
    AlarmEvents() { previousState = gam2arena::SetArenaState(&arena); }
    ~AlarmEvents() override
    {
        gEnvironment = previousEnvironment;
        gam2arena::SetArenaState(previousState);
    }

    // One queue step at game time now, with a fresh environment: answers
    // whether an event was handled, and `fired` whether a weather update was
    // asked for.
    bool Step(uint32_t now, bool& fired)
    {
        // A new environment per step keeps a request left by an earlier firing from counting as
        // this one's.
        environment = std::make_unique<Environment>();
        gEnvironment = environment.get();
        // ProcessDueEvents answers false when it has handled an event, hence the negation.
        const bool handled = !arena.Queue().ProcessDueEvents(GameTime(now));
        fired = environment->IsUpdateRequested();
        return handled;
    }

    ArenaState arena;
    ArenaState* previousState = nullptr;
    Environment* previousEnvironment = gEnvironment;
    std::unique_ptr<Environment> environment;
    ReportCapture reports;
};

TEST_F(AlarmEvents, FiresEveryIntervalFromTheIntervalItself)
{
    auto* alarm = new AlarmEvent(900, ALARM_KIND_WEATHER);
    EXPECT_TRUE(alarm->IsValid());
    gam2arena::PostEvent(alarm);
    bool fired = false;
    EXPECT_FALSE(Step(899, fired));
    // The firing at 900 moves the same object on to 1800, so the next round finds nothing at 1799
    // and a firing at 1800.
    for (uint32_t due : {900u, 1800u, 2700u}) {
        SCOPED_TRACE(due);
        EXPECT_FALSE(Step(due - 1, fired));
        EXPECT_TRUE(Step(due, fired));
        EXPECT_TRUE(fired);
        // Asserted, not expected: the next line reads through the pointer, which holds only while
        // the alarm is still queued.
        ASSERT_EQ(arena.Queue().First(), alarm);
        EXPECT_EQ(alarm->GetTime(), GameTime(due + 900));
    }
    EXPECT_TRUE(reports.posts.empty());
}

TEST_F(AlarmEvents, PostedLateCatchesUpOneFiringPerStep)
{
    arena.SetGameTime(GameTime(4000));
    auto* alarm = new AlarmEvent(900, ALARM_KIND_WEATHER);
    gam2arena::PostEvent(alarm);
    bool fired = false;
    // The first due time is 900, not 4000 + 900. Firings for 900, 1800, 2700 and 3600 are all due
    // at 4000, and the fourth leaves 4500.
    for (int firing = 1; firing <= 4; ++firing) {
        SCOPED_TRACE(firing);
        EXPECT_TRUE(Step(4000, fired));
        EXPECT_TRUE(fired);
    }
    EXPECT_EQ(alarm->GetTime(), GameTime(4500));
    EXPECT_FALSE(Step(4000, fired));
    EXPECT_FALSE(Step(4499, fired));
    EXPECT_TRUE(Step(4500, fired));
    EXPECT_TRUE(fired);
}

TEST_F(AlarmEvents, UnusableArgumentsAreReportedAndNeverFire)
{
    struct Row { uint16_t interval, kind; };
    const Row rows[] = {{0, 1}, {900, 0}, {900, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.interval << ", " << r.kind);
        reports.Clear();
        auto* alarm = new AlarmEvent(r.interval, r.kind);
        ASSERT_EQ(reports.posts.size(), 1u);
        EXPECT_EQ(reports.posts[0], "Invalid alarm event requested.");
        EXPECT_FALSE(alarm->IsValid());
        EXPECT_EQ(alarm->GetInterval(), r.interval);
        EXPECT_EQ(alarm->GetKind(), r.kind);
        gam2arena::PostEvent(alarm);
        bool fired = true;
        // The interval is also the time by which the event is due: 0 in the first row, 900 in the
        // others.
        EXPECT_TRUE(Step(r.interval, fired));   // handled once and deleted
        EXPECT_FALSE(fired);
        EXPECT_TRUE(arena.Queue().IsEmpty());
    }
}

TEST_F(AlarmEvents, SavedFormIsTenBytesAndRoundTrips)
{
    AlarmEvent alarm(900, ALARM_KIND_WEATHER);
    // Four different bytes make the byte order visible: the low byte 0x04 is written first.
    alarm.SetTime(GameTime(0x01020304));
    EXPECT_EQ(alarm.Clone(), nullptr);
    std::ostringstream out;
    alarm.Save(out);
    const std::string bytes = out.str();
    // After the leading byte come the valid mark, the interval (900 = 0x0384, so 84 03), the kind
    // and the time: 1 + 1 + 2 + 2 + 4 = 10 bytes.
    EXPECT_EQ(bytes, Bytes({0x46, 0x01, 0x84, 0x03, 0x01, 0x00, 0x04, 0x03, 0x02, 0x01}));

    AlarmEvent copy;
    // Load starts behind the leading byte, so it is given nine bytes.
    std::istringstream in(bytes.substr(1));
    ASSERT_TRUE(copy.Load(in));
    EXPECT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.GetInterval(), 900);
    EXPECT_EQ(copy.GetKind(), ALARM_KIND_WEATHER);
    EXPECT_EQ(copy.GetTime(), GameTime(0x01020304));

    // The cut counts the leading byte too: 1 leaves Load an empty stream, 9 leaves it one byte
    // short.
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        AlarmEvent damaged;
        std::istringstream part(bytes.substr(1, cut - 1));
        EXPECT_FALSE(damaged.Load(part));
        // From cut 4 on the interval's bytes are all there, yet a failed load must not keep them.
        EXPECT_EQ(damaged.GetInterval(), 0);
    }
}

TEST_F(AlarmEvents, DamagedRecordsMarkedValidLeaveTheQueueWhenDue)
{
    struct Row { const char* what; std::string record; };
    // Records as Load reads them, without the leading byte; their time is 0, so they are due in
    // the first step.
    const Row rows[] = {
        {"interval 0", Bytes({0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00})},
        {"kind without handler", Bytes({0x01, 0x84, 0x03, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00})},
        {"kind 0", Bytes({0x01, 0x84, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto* alarm = new AlarmEvent;
        std::istringstream in(r.record);
        // A complete record loads even with unusable values; only IsValid tells them apart,
        // whatever the stored mark says.
        ASSERT_TRUE(alarm->Load(in));
        EXPECT_FALSE(alarm->IsValid());
        gam2arena::PostEvent(alarm);
        bool fired = true;
        EXPECT_TRUE(Step(0, fired));
        EXPECT_FALSE(fired);
        EXPECT_TRUE(arena.Queue().IsEmpty());
        EXPECT_FALSE(Step(0, fired));   // the phase of due events ends
    }
}

} // namespace
