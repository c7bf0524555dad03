// PositionNodeTest.cpp: path points: copying a whole chain from a middle
// node with its events, deleting a chain from its last node, posting a
// point's events in order, deleting one event by its position, the chain
// built from route points, and the saved form of a node and of a whole path
// with events, damaged forms refused.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/CoreCalls.h"
#include "core/EventList.h"
#include "units/PositionNode.h"
#include "units/UnitTestSupport.h"
#include "world/PathPoint.h"

namespace {

using namespace unittest;

// Builds chains of path points on the heap, some holding events, and follows them through copying,
// posting, deletion and a round trip through a byte stream. Nodes are linked with InsertChainAfter
// or held in a Chain, and the bare chains are freed with DeletePositionNodes, which also nulls the
// caller's pointer. Reading events back needs CoreCalls::makeEvent to hold MakeCodedEvent, so the
// tests that load swap it in and put the former function back at the end. It answers null for a
// code other than 0x71, which makes the load fail with a fatal report.
Event* MakeCodedEvent(uint8_t code)
{
    return code == 0x71 ? new TestEvent(0x71) : nullptr;
}

// A chain of five nodes at (i, 2i) with altitude i, the third holding two events.
PositionNode* MakeFiveNodes()
{
    PositionNode* first = nullptr;
    PositionNode* last = nullptr;
    for (int i = 1; i <= 5; ++i) {
        auto* node = new PositionNode(LatLonPoint(i * 1000, i * 2000), static_cast<int16_t>(i));
        if (i == 3) {
            node->AddEvent(new TestEvent(0x71, 4, 1));
            node->AddEvent(new TestEvent(0x71, 4, 2));
        }
        // The tail is kept in `last` so that each new node goes behind the one before it. The
        // first node has no predecessor and becomes the head that is returned.
        if (last != nullptr)
            last->InsertChainAfter(node);
        else
            first = node;
        last = node;
    }
    return first;
}

}  // namespace

TEST(PositionNode, CopyChainFromAMiddleNodeAnswersItsCopy)
{
    PositionNode* original = MakeFiveNodes();
    PositionNode* third = original->GetNext()->GetNext();
    PositionNode* copy = PositionNode::CopyChain(third);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, third);
    EXPECT_EQ(copy->GetPosition(), LatLonPoint(3000, 6000));
    EXPECT_EQ(copy->GetAltitude(), 3);
    int count = 0;
    // Counting starts at the first node of the copy's own chain, so 5 shows that the two nodes
    // ahead of the middle one were copied as well as those behind it.
    for (PositionNode* n = copy->FirstOfChain(); n != nullptr; n = n->GetNext())
        ++count;
    EXPECT_EQ(count, 5);
    ASSERT_NE(copy->GetEvents().First(), nullptr);
    EXPECT_NE(copy->GetEvents().First(), third->GetEvents().First());   // cloned, not shared
    EXPECT_EQ(copy->GetEvents().First()->GetNext()->GetSubject(), 4);

    PositionNode* last = copy->LastOfChain();
    // The call frees the chain in both directions from the node given, so `copy` dangles after it
    // and must not be used again.
    DeletePositionNodes(&last);
    EXPECT_EQ(last, nullptr);
    DeletePositionNodes(&original);
    EXPECT_EQ(PositionNode::CopyChain(nullptr), nullptr);
}

TEST(PositionNode, PostEventsPostsInOrderAndEmptiesTheNode)
{
    UnitWorld world;
    PositionNode node;
    node.AddEvent(nullptr);   // ignored
    node.AddEvent(new TestEvent(0x71, 4, 1));
    node.AddEvent(new TestEvent(0x71, 4, 2));
    node.PostEvents();
    // The posted events must have left the node, or the node and the queue would both hold them.
    EXPECT_EQ(node.GetEvents().First(), nullptr);
    const auto queued = world.Queued(0x71);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0]->Value(), 1);
    EXPECT_EQ(queued[1]->Value(), 2);
}

TEST(PositionNode, DeleteEventAtTakesTheEventAtItsPosition)
{
    struct Row {
        uint32_t position;
        bool deleted;
        std::vector<int> left;   // the values of the events kept
    };
    // Positions count from 0. With events 1, 2, 3, position 1 takes the event of value 2 and
    // leaves 1 and 3, while position 3 is one past the end, so the answer is false and the list
    // stays whole.
    const Row rows[] = {
        {0, true, {2, 3}}, {1, true, {1, 3}}, {2, true, {1, 2}}, {3, false, {1, 2, 3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.position);
        PositionNode node;
        for (int value = 1; value <= 3; ++value)
            node.AddEvent(new TestEvent(0x71, 4, value));
        EXPECT_EQ(node.DeleteEventAt(r.position), r.deleted);
        std::vector<int> left;
        for (const Event* e = node.GetEvents().First(); e != nullptr; e = e->GetNext())
            left.push_back(static_cast<const TestEvent*>(e)->Value());
        EXPECT_EQ(left, r.left);
    }
    PositionNode empty;
    EXPECT_FALSE(empty.DeleteEventAt(0));
}

TEST(PositionNode, SavedFormCarriesTheEvents)
{
    // SetMember hands back the function it replaces. It is kept so that the last line can restore
    // it, since the seam outlives this test.
    const EventFactory previous = CoreCallsSeam().SetMember(&CoreCalls::makeEvent, &MakeCodedEvent);
    PositionNode node(LatLonPoint(-7, 8), -3);
    node.AddEvent(new TestEvent(0x71, 6, 9));
    std::ostringstream out;
    node.Save(out);
    // 19 bytes for the node, 2 for the number of its events and 9 for its one event make 30.
    EXPECT_EQ(out.str().size(), 19u + 2u + 9u);

    PositionNode back;
    std::istringstream in(out.str());
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back.GetPosition(), LatLonPoint(-7, 8));
    EXPECT_EQ(back.GetAltitude(), -3);
    ASSERT_NE(back.GetEvents().First(), nullptr);
    EXPECT_EQ(back.GetEvents().First()->GetSubject(), 6);
    CoreCallsSeam().SetMember(&CoreCalls::makeEvent, previous);
}

TEST(PositionNode, BuiltFromRoutePointsHeadsAWholeChainAtAltitudeZero)
{
    Chain<PathPoint> route;
    for (int i = 1; i <= 3; ++i)
        route.Append(new PathPoint(LatLonPoint(i * 100, -i * 100)));
    PositionNode* before = new PositionNode(LatLonPoint(5, 5), 7);
    // The head takes the first route point and makes further nodes for the points behind it, while
    // the second argument becomes its predecessor. The walk below starts at the head, so `before`
    // is not counted.
    auto* head = new PositionNode(route.First(), before);
    EXPECT_EQ(before->GetNext(), head);
    int count = 0;
    for (const PositionNode* n = head; n != nullptr; n = n->GetNext()) {
        ++count;
        EXPECT_EQ(n->GetPosition(), LatLonPoint(count * 100, -count * 100));
        EXPECT_EQ(n->GetAltitude(), 0);
        EXPECT_EQ(n->GetAltitudeBand(), 5);
    }
    EXPECT_EQ(count, 3);
    DeletePositionNodes(&head);   // the whole chain, `before` with it
    EXPECT_EQ(head, nullptr);
}

TEST(PositionNode, BuiltFromNoRoutePointStandsAlone)
{
    // The cast selects the constructor that takes a route point, as a bare nullptr carries no
    // pointed-to type.
    PositionNode node(static_cast<const PathPoint*>(nullptr), nullptr);
    EXPECT_EQ(node.GetNext(), nullptr);
    EXPECT_EQ(node.GetPrev(), nullptr);
    EXPECT_EQ(node.GetPosition(), LatLonPoint(0, 0));
}

// A path of three nodes, each carrying two events, saved as a chain.
class PathChainRecord : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the factory is swapped in here and
    // restored by the destructor each time. The path is saved in the body, so `out` is filled
    // before a test starts.
    PathChainRecord() : previous(CoreCallsSeam().SetMember(&CoreCalls::makeEvent, &MakeCodedEvent))
    {
        for (int i = 1; i <= 3; ++i) {
            auto* node = new PositionNode(LatLonPoint(i * 10, i * 20), static_cast<int16_t>(-i));
            // Node i carries 2i and 2i + 1, giving 2 to 7 along the path, so a lost or swapped
            // event shows in the sequence.
            node->AddEvent(new TestEvent(0x71, 9, static_cast<uint16_t>(2 * i)));
            node->AddEvent(new TestEvent(0x71, 9, static_cast<uint16_t>(2 * i + 1)));
            path.Append(node);
        }
        path.Save(out);
    }
    ~PathChainRecord() override { CoreCallsSeam().SetMember(&CoreCalls::makeEvent, previous); }

    EventFactory previous;
    Chain<PositionNode> path;
    std::ostringstream out;
    ReportCapture reports;
};

TEST_F(PathChainRecord, RoundTripsByteForByte)
{
    // A 2-byte node count, then three nodes of 19 + 2 + 18 bytes: 2 + 3 x 39 = 119.
    EXPECT_EQ(out.str().size(), 2u + 3u * (19u + 2u + 2u * 9u));
    Chain<PositionNode> back;
    std::istringstream in(out.str());
    ASSERT_TRUE(back.Load(in));
    std::vector<uint16_t> values;
    for (const PositionNode* n = back.First(); n != nullptr; n = n->GetNext())
        for (const Event* e = n->GetEvents().First(); e != nullptr; e = e->GetNext())
            values.push_back(static_cast<const TestEvent*>(e)->Value());
    EXPECT_EQ(values, (std::vector<uint16_t>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(back.Last()->GetAltitude(), -3);
    std::ostringstream again;
    back.Save(again);
    EXPECT_EQ(again.str(), out.str());
}

TEST_F(PathChainRecord, DamagedFormsAreRefusedWhole)
{
    const std::string bytes = out.str();
    std::string longCount = bytes;
    longCount[0] = 4;                       // one node more than the stream holds
    std::string unknownEvent = bytes;
    // Offset 23 skips the node count, the first node's 19 bytes and its event count.
    unknownEvent[2 + 19 + 2] = 0x0B;        // the first event's code names no class
    struct Row { const char* name; std::string bytes; bool fatal; };
    std::vector<Row> rows = {{"count beyond the stream", longCount, false},
                             {"unknown event code", unknownEvent, true}};
    // The loop stops one byte short of the full form, which would load.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        rows.push_back({"cut", bytes.substr(0, cut), false});
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name << " " << r.bytes.size());
        reports.Clear();
        Chain<PositionNode> back;
        back.Append(new PositionNode(LatLonPoint(1, 1)));   // what was there stays alone
        std::istringstream in(r.bytes);
        EXPECT_FALSE(back.Load(in));
        // First and last are the same node when the chain holds just one, so a node read before
        // the damage was met would show here.
        EXPECT_EQ(back.First(), back.Last());
        // Only the unknown code is reported as fatal; a short stream fails quietly. The assertion
        // also guards the index into `fatals` below.
        ASSERT_EQ(reports.fatals.size(), r.fatal ? 1u : 0u);
        if (r.fatal) {
            EXPECT_EQ(reports.fatals[0], "Attempted to Load Unknown Event!");
        }
    }
}

TEST(PositionNode, CopyAndDeleteOfALongPathLeaveNothingBehind)
{
    PositionNode* head = nullptr;
    PositionNode* last = nullptr;
    for (int i = 0; i < 200; ++i) {
        auto* node = new PositionNode(LatLonPoint(i, i));
        node->AddEvent(new TestEvent(0x71, 1, static_cast<uint16_t>(i)));
        if (last != nullptr)
            last->InsertChainAfter(node);
        else
            head = node;
        last = node;
    }
    // Copying from the tail answers the copy of the tail, so it has no next node and carries value
    // 199. The two chains are then deleted from opposite ends, the copy from its last node and the
    // original from its head.
    PositionNode* copy = PositionNode::CopyChain(last);
    EXPECT_EQ(copy->GetNext(), nullptr);
    EXPECT_EQ(static_cast<const TestEvent*>(copy->GetEvents().First())->Value(), 199);
    DeletePositionNodes(&copy);
    DeletePositionNodes(&head);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(head, nullptr);
}
