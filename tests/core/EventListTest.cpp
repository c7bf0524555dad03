// EventListTest.cpp: the saved form of an event chain through an installed
// factory, a type code no class reads (fatal, nothing joins the chain), a
// list cut short, the codes the reader drops or makes due at once, a chain
// too long for its count, the event queue's saved form, the deep copy that
// leaves out events without a copy, and taking an event out of the queue.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/CoreCalls.h"
#include "core/EventList.h"
#include "core/EventQueue.h"
#include "core/ScenarioAdmin.h"
#include "core/StreamFields.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "support/Bytes.h"
#include "support/ReportCapture.h"

namespace {

// Saved form: code u8, value u16, due time u32. Code 0x72 cannot be copied.
class ListEvent : public Event {
public:
    explicit ListEvent(uint8_t code = 0x71, uint16_t value = 0) : code_(code), value_(value) {}
    bool HandleEvent() override { return false; }
    uint8_t TypeCode() const override { return code_; }
    bool Load(std::istream& in) override { LoadField(in, value_); return LoadBase(in); }
    void Save(std::ostream& out) const override { SaveField(out, code_); SaveField(out, value_); SaveBase(out); }
    Event* Clone() const override { return code_ == 0x72 ? nullptr : new ListEvent(code_, value_); }
    uint16_t value() const { return value_; }

private:
    uint8_t code_;
    uint16_t value_;
};

// Saved form: code 0x73, a list of its own, due time u32; lists nest through
// it as they do through the path points an event's record may hold.
class NestEvent : public Event {
public:
    bool HandleEvent() override { return false; }
    uint8_t TypeCode() const override { return 0x73; }
    bool Load(std::istream& in) override { return LoadEventList(inner, in) && LoadBase(in); }
    void Save(std::ostream& out) const override { SaveField(out, TypeCode()); SaveEventList(inner, out); SaveBase(out); }
    Chain<Event> inner;
};

// Stand-ins for the codes the reader treats apart, and two plain ones.
Event* Make(uint8_t code)
{
    switch (code) {
    case 0x73:
        return new NestEvent;
    case EventCode::SET_TIME_COMPRESSION:
    case EventCode::LAND_OR_REFUEL:
    case EventCode::EMITTER_SELECTION:
    case EventCode::SET_CURRENT_ENTRY:
    case 0x71:
    case 0x72:
        return new ListEvent(code);
    default:
        return nullptr;
    }
}

ListEvent* Due(uint8_t code, uint16_t value, uint32_t due)
{
    auto* const event = new ListEvent(code, value);
    event->SetDueTime(due);
    return event;
}

std::string Saved(const Chain<Event>& events)
{
    std::ostringstream out;
    EXPECT_TRUE(SaveEventList(events, out));
    return out.str();
}

// (code, value, due time) of every event, first to last.
struct Seen {
    int code;
    int value;
    uint32_t due;
    bool operator==(const Seen&) const = default;
};
std::vector<Seen> Contents(const Event* first)
{
    std::vector<Seen> seen;
    for (const Event* e = first; e != nullptr; e = e->GetNext())
        seen.push_back({e->TypeCode(), static_cast<const ListEvent*>(e)->value(), e->GetTime().Get()});
    return seen;
}

class EventListTest : public testing::Test {
protected:
    EventListTest() { previous = CoreCallsSeam().SetMember(&CoreCalls::makeEvent, &Make); }
    ~EventListTest() override { CoreCallsSeam().SetMember(&CoreCalls::makeEvent, previous); }
    EventFactory previous;
    ReportCapture reports;
};

}  // namespace

TEST_F(EventListTest, RoundTripsThroughTheFactory)
{
    Chain<Event> events;
    events.Append(new ListEvent(0x71, 5));
    events.Append(new ListEvent(0x72, 6));
    std::ostringstream out;
    ASSERT_TRUE(SaveEventList(events, out));
    EXPECT_EQ(out.str().substr(0, 4), Bytes({0x02, 0x00, 0x71, 0x05}));

    Chain<Event> back;
    back.Append(new ListEvent(0x71, 1));   // a load adds after what is there
    std::istringstream in(out.str());
    ASSERT_TRUE(LoadEventList(back, in));
    ASSERT_NE(back.First()->GetNext(), nullptr);
    EXPECT_EQ(static_cast<ListEvent*>(back.First()->GetNext())->value(), 5);
    EXPECT_EQ(back.Last()->TypeCode(), 0x72);
}

TEST_F(EventListTest, UnknownCodeIsFatalAndNothingJoins)
{
    const std::string bytes = Bytes({0x02, 0x00, 0x71, 0x05, 0x00, 0, 0, 0, 0, 0x0b, 0, 0, 0, 0, 0, 0});
    Chain<Event> back;
    std::istringstream in(bytes);
    EXPECT_FALSE(LoadEventList(back, in));
    EXPECT_EQ(back.First(), nullptr);
    ASSERT_EQ(reports.fatals.size(), 1u);
    EXPECT_EQ(reports.fatals[0], "Attempted to Load Unknown Event!");
}

TEST_F(EventListTest, EveryCutIsRefused)
{
    Chain<Event> events;
    events.Append(new ListEvent(0x71, 5));
    events.Append(new ListEvent(0x71, 6));
    std::ostringstream out;
    SaveEventList(events, out);
    for (size_t cut = 0; cut < out.str().size(); ++cut) {
        Chain<Event> back;
        std::istringstream in(out.str().substr(0, cut));
        EXPECT_FALSE(LoadEventList(back, in)) << cut;
        EXPECT_EQ(back.First(), nullptr) << cut;
    }
}

TEST_F(EventListTest, CopyLeavesOutEventsWithoutACopy)
{
    Chain<Event> from;
    from.Append(new ListEvent(0x71, 5));
    from.Append(new ListEvent(0x72, 6));
    from.Append(new ListEvent(0x71, 7));
    Chain<Event> to;
    CopyEventList(&from, &to);
    ASSERT_NE(to.First(), nullptr);
    EXPECT_EQ(static_cast<ListEvent*>(to.First())->value(), 5);
    EXPECT_EQ(static_cast<ListEvent*>(to.Last())->value(), 7);
    EXPECT_EQ(to.First()->GetNext(), to.Last());
    CopyEventList(nullptr, &to);
    EXPECT_EQ(reports.fatals.size(), 1u);

    // Copied onto its own end, a chain gains one copy of each event that
    // copies, and the copying ends.
    CopyEventList(&from, &from);
    EXPECT_EQ(Contents(from.First()),
              (std::vector<Seen>{{0x71, 5, 0}, {0x72, 6, 0}, {0x71, 7, 0}, {0x71, 5, 0}, {0x71, 7, 0}}));
}

TEST_F(EventListTest, EmptyListAndNoEventRecords)
{
    Chain<Event> empty;
    EXPECT_EQ(Saved(empty), Bytes({0x00, 0x00}));

    struct Row { const char* what; std::string bytes; std::streamoff after; };
    const Row rows[] = {
        {"empty list", Bytes({0x00, 0x00, 0xEE}), 2},
        {"one record of code 0 is its byte alone", Bytes({0x01, 0x00, 0x00, 0xEE}), 3},
        {"code 0 between two events",
         Bytes({0x03, 0x00, 0x71, 0x05, 0x00, 9, 0, 0, 0, 0x00, 0x71, 0x06, 0x00, 9, 0, 0, 0, 0xEE}), 17},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Chain<Event> back;
        std::istringstream in(r.bytes);
        ASSERT_TRUE(LoadEventList(back, in));
        EXPECT_EQ(in.tellg(), r.after);
        for (const Event* e = back.First(); e != nullptr; e = e->GetNext())
            EXPECT_EQ(e->TypeCode(), 0x71);
    }
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(EventListTest, ReaderDropsCompressionChangesAndMakesUntimedEventsDue)
{
    Chain<Event> events;
    events.Append(Due(0x71, 1, 50));
    events.Append(Due(EventCode::SET_TIME_COMPRESSION, 2, 60));
    events.Append(Due(EventCode::LAND_OR_REFUEL, 3, 70));
    events.Append(Due(EventCode::EMITTER_SELECTION, 4, 80));
    events.Append(Due(EventCode::SET_CURRENT_ENTRY, 5, 90));
    events.Append(Due(0x72, 6, 100));
    const std::string bytes = Saved(events) + Bytes({0xEE});

    ScenarioAdmin admin;
    ScenarioAdmin* const previousAdmin = gAdmin;
    gAdmin = &admin;
    struct Row { uint8_t shortHeader; std::vector<Seen> expected; };
    const Row rows[] = {
        {0, {{0x71, 1, 50}, {0x11, 3, 0}, {0x14, 4, 0}, {0x51, 5, 90}, {0x72, 6, 100}}},
        {1, {{0x71, 1, 50}, {0x11, 3, 0}, {0x14, 4, 0}, {0x72, 6, 100}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.shortHeader));
        admin.SetShortHeader(r.shortHeader);
        Chain<Event> back;
        std::istringstream in(bytes);
        ASSERT_TRUE(LoadEventList(back, in));
        EXPECT_EQ(Contents(back.First()), r.expected);
        EXPECT_EQ(in.get(), 0xEE);   // every record read whole, dropped ones too
    }
    gAdmin = previousAdmin;
}

TEST_F(EventListTest, UnknownCodesAndNoFactoryAppendNothing)
{
    // An event already in the chain stays; the known first record of the
    // list does not join it.
    for (int code : {0x0b, 0x41, 0x57, 0x80, 0xFF}) {
        SCOPED_TRACE(code);
        reports.Clear();
        Chain<Event> back;
        back.Append(Due(0x71, 9, 1));
        std::istringstream in(Bytes({0x02, 0x00, 0x71, 0x05, 0x00, 0, 0, 0, 0, code, 0, 0, 0, 0, 0, 0}));
        EXPECT_FALSE(LoadEventList(back, in));
        EXPECT_TRUE(in.fail());
        EXPECT_EQ(Contents(back.First()), (std::vector<Seen>{{0x71, 9, 1}}));
        EXPECT_EQ(reports.fatals, std::vector<std::string>{"Attempted to Load Unknown Event!"});
    }

    CoreCallsSeam().SetMember(&CoreCalls::makeEvent, nullptr);
    Chain<Event> back;
    std::istringstream in(Bytes({0x01, 0x00, 0x71, 0x05, 0x00, 0, 0, 0, 0}));
    EXPECT_FALSE(LoadEventList(back, in));
    EXPECT_EQ(back.First(), nullptr);
}

TEST_F(EventListTest, ChainTooLongForTheCountFailsTheSave)
{
    Chain<Event> events;
    for (uint32_t i = 0; i < MAX_LISTED_EVENTS; ++i)
        events.Append(new ListEvent(0x71, static_cast<uint16_t>(i)));

    // The most a list holds goes out whole.
    std::ostringstream full;
    EXPECT_TRUE(SaveEventList(events, full));
    ASSERT_EQ(full.str().size(), 2u + 7u * MAX_LISTED_EVENTS);
    EXPECT_EQ(full.str().substr(0, 2), Bytes({0xFF, 0xFF}));
    EXPECT_TRUE(reports.errors.empty());

    // One more would wrap the count to 0: the count is reported and the
    // stream fails with nothing written.
    events.Append(new ListEvent(0x71, 1));
    std::ostringstream over;
    over << "before";
    EXPECT_FALSE(SaveEventList(events, over));
    EXPECT_TRUE(over.fail());
    EXPECT_EQ(over.str(), "before");
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_NE(reports.errors[0].find("65536"), std::string::npos) << reports.errors[0];
}

TEST_F(EventListTest, QueueSavesItsListAndPlacesLoadedEventsByDueTime)
{
    ArenaState state;
    ArenaState* const previous = gam2arena::SetArenaState(&state);
    EventQueue& queue = state.Queue();
    queue.Add(Due(0x71, 1, 0));
    queue.Add(Due(0x71, 2, 40));
    queue.Add(Due(EventCode::SET_TIME_COMPRESSION, 3, 40));
    queue.Add(Due(0x72, 4, 40));
    queue.Add(Due(EventCode::LAND_OR_REFUEL, 5, 70));
    queue.Add(Due(0x71, 6, 90));
    std::ostringstream out;
    ASSERT_TRUE(queue.Save(out));
    EXPECT_EQ(out.str(), Saved(queue.Events()));

    // Into an empty queue: the compression change is gone, the event made
    // due at once joins the front, all others keep their order.
    EventQueue back;
    std::istringstream in(out.str());
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(Contents(back.First()),
              (std::vector<Seen>{{0x71, 1, 0}, {0x11, 5, 0}, {0x71, 2, 40}, {0x72, 4, 40}, {0x71, 6, 90}}));
    EXPECT_EQ(back.GetCursor(), back.First()->GetNext());
    EXPECT_EQ(back.GetTailTime().Get(), 90u);
    for (const Event* e = back.First(); e != nullptr; e = e->GetNext())
        EXPECT_EQ(e->GetQueue(), &back);

    // A list that is refused adds nothing to what the queue holds.
    std::istringstream cut(out.str().substr(0, out.str().size() - 1));
    EXPECT_FALSE(back.Load(cut));
    EXPECT_EQ(Contents(back.First()).size(), 5u);
    gam2arena::SetArenaState(previous);
}

TEST_F(EventListTest, NullChainsToCopyAreFatalAndNamed)
{
    Chain<Event> chain;
    chain.Append(new ListEvent(0x71, 5));
    CopyEventList(nullptr, nullptr);
    CopyEventList(&chain, nullptr);
    ASSERT_EQ(reports.fatals.size(), 2u);
    EXPECT_EQ(reports.fatals[0].rfind("CopyEventList ->  from is NULL.  Please report this error to ", 0), 0u)
        << reports.fatals[0];
    EXPECT_EQ(reports.fatals[1].rfind("CopyEventList ->  to is NULL.  Please report this error to ", 0), 0u)
        << reports.fatals[1];
    EXPECT_EQ(chain.First(), chain.Last());
}

TEST_F(EventListTest, RemoveQueuedEventTakesOutOnlyTheRunningQueuesEvents)
{
    // No queue installed: nothing happens to an event in a chain.
    Chain<Event> chain;
    ListEvent* const held = Due(0x71, 1, 5);
    chain.Append(held);
    EXPECT_FALSE(RemoveQueuedEvent(held));
    EXPECT_EQ(chain.First(), held);
    EXPECT_FALSE(RemoveQueuedEvent(nullptr));

    ArenaState state;
    ArenaState* const previous = gam2arena::SetArenaState(&state);
    ListEvent* const first = Due(0x71, 2, 10);
    ListEvent* const second = Due(0x71, 3, 20);
    state.Queue().Add(first);
    state.Queue().Add(second);
    EXPECT_FALSE(RemoveQueuedEvent(held));   // another chain's event stays there
    EXPECT_EQ(chain.First(), held);
    EXPECT_TRUE(RemoveQueuedEvent(second));
    EXPECT_EQ(second->GetQueue(), nullptr);
    EXPECT_EQ(state.Queue().First(), first);
    EXPECT_EQ(first->GetNext(), nullptr);
    EXPECT_EQ(state.Queue().GetTailTime().Get(), 10u);
    delete second;                           // the caller's now
    gam2arena::SetArenaState(previous);
}

TEST_F(EventListTest, ListsNestedTooDeepAreRefusedWithoutExhaustingTheStack)
{
    // `lists` lists one inside the other, the innermost empty.
    const auto nested = [](int lists) {
        std::string bytes;
        for (int i = 1; i < lists; ++i)
            bytes += Bytes({0x01, 0x00, 0x73});
        bytes += Bytes({0x00, 0x00});
        for (int i = 1; i < lists; ++i)
            bytes += Bytes({0x05, 0, 0, 0});
        return bytes;
    };
    struct Row { int lists; bool loads; };
    const Row rows[] = {
        {2, true},
        {MAX_EVENT_LIST_NESTING, true},
        {MAX_EVENT_LIST_NESTING + 1, false},
        {200000, false},   // a damaged file deep enough to overflow the stack
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lists);
        const std::string bytes = nested(r.lists) + Bytes({0xEE});
        Chain<Event> back;
        std::istringstream in(bytes);
        EXPECT_EQ(LoadEventList(back, in), r.loads);
        if (r.loads) {
            int depth = 1;
            for (const Event* e = back.First(); e != nullptr;
                 e = static_cast<const NestEvent*>(e)->inner.First())
                ++depth;
            EXPECT_EQ(depth, r.lists);
            EXPECT_EQ(in.get(), 0xEE);
        } else {
            EXPECT_TRUE(in.fail());
            EXPECT_EQ(back.First(), nullptr);
        }
    }
    // A refused load leaves no nesting counted: a plain list still loads.
    Chain<Event> back;
    std::istringstream in(nested(MAX_EVENT_LIST_NESTING));
    EXPECT_TRUE(LoadEventList(back, in));
    EXPECT_TRUE(reports.fatals.empty());
}
