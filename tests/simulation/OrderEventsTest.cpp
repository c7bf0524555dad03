// OrderEventsTest.cpp: the communications order: steady and alternating
// settings through the queue, the spread of the alternation and the bound on
// its jitter, the other orders of the unit dropped, the description, and the
// saved form.
#include <gtest/gtest.h>

#include <algorithm>
#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>

#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "simulation/OrderEvents.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace {

constexpr uint32_t COMMS_ACTIVE = 0x100;   // the unit's status bit

class OrderUnit : public Unit {
public:
    explicit OrderUnit(uint16_t id) { SetKey(id); }
    char GetTypeLetter() const override { return 'S'; }
    bool LoadFields(std::istream&) override { return true; }
    void SaveFields(std::ostream&) const override {}
};

class OrderEvents : public testing::Test {
protected:
    OrderEvents()
    {
        previousState = gam2arena::SetArenaState(&arena);
        previousUnits = UnitList::SetArenaList(&units);
        unit = new OrderUnit(7);
        units.Insert(unit);
        units.Insert(new OrderUnit(8));
        arena.SetGameTime(GameTime(1000));
    }
    ~OrderEvents() override
    {
        units.DeleteAll();
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }

    // Handles every event due at `time`, with the clock there.
    void RunUntil(uint32_t time)
    {
        arena.SetGameTime(GameTime(time));
        while (!arena.Queue().ProcessDueEvents(GameTime(time))) {
        }
    }

    ArenaState arena;
    UnitList units;
    OrderUnit* unit = nullptr;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
};

// Passive 600 s, active 60 s, no jitter: active now, passive 60 s later,
// active again 600 s after that, and so on while it stays queued.
TEST_F(OrderEvents, AnAlternatingOrderFlipsEveryPeriod)
{
    unit->DisableDataLink();
    auto* order = new SetCommunicationsEvent(7, SetCommunicationsEvent::MODE_ACTIVE, 600, 0, 60, 0);
    order->SetDueTime(GameTime(1000));
    gam2arena::PostEvent(order);
    struct Row { uint32_t time; bool active; uint32_t nextDue; };
    const Row rows[] = {
        {1000, true, 1060},
        {1059, true, 1060},
        {1060, false, 1660},
        {1660, true, 1720},
        {1720, false, 2320},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.time);
        RunUntil(r.time);
        EXPECT_EQ(unit->TestFlags(COMMS_ACTIVE), r.active);
        const Event* queued = arena.Queue().FindNextOfType(nullptr, EventCode::SET_COMMUNICATIONS);
        ASSERT_NE(queued, nullptr);
        EXPECT_EQ(queued->GetTime().Get(), r.nextDue);
    }
}

// A steady order applies its mode once: 2 active, anything else passive.
// The first order to fall due drops the unit's other communications orders,
// not another unit's; an order for a unit gone does nothing.
TEST_F(OrderEvents, ASteadyOrderAppliesOnceAndDropsTheOthers)
{
    struct Row { uint32_t mode; bool active; };
    const Row rows[] = {{2, true}, {3, false}, {5, false}, {0, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        r.active ? unit->DisableDataLink() : unit->EnableDataLink();
        SetCommunicationsEvent order;
        order.SetSubject(7);
        order.SetMode(r.mode);
        gam2arena::PostEvent(new SetCommunicationsEvent(7, 3, 0, 0, 0, 0));
        gam2arena::PostEvent(new SetCommunicationsEvent(8, 3, 0, 0, 0, 0));
        EXPECT_FALSE(order.HandleEvent());
        EXPECT_EQ(unit->TestFlags(COMMS_ACTIVE), r.active);
        EXPECT_EQ(gam2arena::FindUnitEvent(7, nullptr, EventCode::SET_COMMUNICATIONS), nullptr);
        EXPECT_NE(gam2arena::FindUnitEvent(8, nullptr, EventCode::SET_COMMUNICATIONS), nullptr);
        gam2arena::RemoveUnitEvents(8, 0);
    }
    SetCommunicationsEvent gone(99, 2, 600, 0, 60, 0);
    EXPECT_FALSE(gone.HandleEvent());
}

// With jitter j the wait is period x 100 / (100 + j - 2r), r in 0..j-1: for
// 10 percent between 600 x 100 / 110 and 600 x 100 / 92. A jitter above 100
// is held to 100, so the divisor never reaches 0.
TEST_F(OrderEvents, TheSpreadStaysWithinItsJitter)
{
    struct Row { uint8_t jitter; uint8_t held; uint32_t shortest, longest; };
    const Row rows[] = {
        {0, 0, 600, 600},
        {10, 10, 545, 652},
        {100, 100, 300, 30000},
        {255, 100, 300, 30000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int{r.jitter});
        SetCommunicationsEvent order(7, SetCommunicationsEvent::MODE_PASSIVE, 600, r.jitter, 60, 0);
        EXPECT_EQ(order.GetPassiveJitter(), r.held);
        uint32_t shortest = UINT32_MAX;
        uint32_t longest = 0;
        arena.Generator().SetSeed(12345);
        for (int draw = 0; draw < 3000; ++draw) {
            order.SetMode(SetCommunicationsEvent::MODE_PASSIVE);   // waits the passive period
            ASSERT_TRUE(order.HandleEvent());
            const uint32_t wait = order.GetTime().Get() - 1000;
            shortest = std::min(shortest, wait);
            longest = std::max(longest, wait);
        }
        EXPECT_EQ(shortest, r.shortest);
        EXPECT_EQ(longest, r.longest);
    }
}

TEST_F(OrderEvents, DescribeNamesTheSetting)
{
    struct Row { uint32_t mode; uint16_t passive; const char* text; };
    const Row rows[] = {
        {2, 600, "Set communications  intermittant."},
        {3, 600, "Set communications  intermittant."},
        {2, 0, "Set communications Active."},
        {3, 0, "Set communications Passive."},
        {5, 0, "Set communications "},
    };
    for (const Row& r : rows) {
        SetCommunicationsEvent order(7, r.mode, r.passive, 0, 60, 0);
        char text[64];
        EXPECT_TRUE(order.Describe(text, sizeof text));
        EXPECT_STREQ(text, r.text);
    }
    SetCommunicationsEvent alternating(7, 2, 600, 0, 60, 0);
    char shortText[30];
    EXPECT_TRUE(alternating.Describe(shortText, sizeof shortText));
    EXPECT_STREQ(shortText, "Set communications  intermitt");
}

// The record round-trips, with a copy made by Clone alike; a cut record is
// refused and leaves the event as it was; a jitter above 100 loads as 100.
TEST_F(OrderEvents, SavedFormRoundTripsAndACutRecordIsRefused)
{
    SetCommunicationsEvent order(0x1234, 3, 600, 10, 60, 20);
    order.SetDueTime(GameTime(0x01020304));
    std::unique_ptr<Event> copy(order.Clone());
    for (const Event* e : {static_cast<const Event*>(&order), static_cast<const Event*>(copy.get())}) {
        std::ostringstream out;
        e->Save(out);
        const std::string bytes = out.str();
        ASSERT_EQ(bytes.size(), 17u);
        EXPECT_EQ(bytes, std::string("\x4F\x04\x03\x02\x01\x03\x00\x00\x00\x58\x02\x0A\x3C\x00\x14\x34\x12", 17));
        SetCommunicationsEvent back;
        std::istringstream in(bytes.substr(1));
        ASSERT_TRUE(back.Load(in));
        EXPECT_EQ(back.GetSubject(), 0x1234);
        EXPECT_EQ(back.GetMode(), 3u);
        EXPECT_EQ(back.GetPassivePeriod(), 600);
        EXPECT_EQ(back.GetPassiveJitter(), 10);
        EXPECT_EQ(back.GetActivePeriod(), 60);
        EXPECT_EQ(back.GetActiveJitter(), 20);
        EXPECT_EQ(back.GetTime().Get(), 0x01020304u);
        for (size_t cut = 1; cut < bytes.size(); ++cut) {
            SetCommunicationsEvent damaged(9, 2, 1, 2, 3, 4);
            std::istringstream part(bytes.substr(1, cut - 1));
            EXPECT_FALSE(damaged.Load(part)) << cut;
            EXPECT_EQ(damaged.GetSubject(), 9) << cut;
            EXPECT_EQ(damaged.GetTime().Get(), 0u) << cut;
        }
    }
    std::string wide("\x00\x00\x00\x00\x02\x00\x00\x00\x58\x02\xFF\x3C\x00\xC8\x07\x00", 16);
    SetCommunicationsEvent held;
    std::istringstream in(wide);
    ASSERT_TRUE(held.Load(in));
    EXPECT_EQ(held.GetPassiveJitter(), 100);
    EXPECT_EQ(held.GetActiveJitter(), 100);
}

}  // namespace
