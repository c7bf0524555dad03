// PositionNode.cpp: path points with their events, their saved form, and
// copying and deleting whole chains of them.
#include "units/PositionNode.h"

#include <istream>
#include <ostream>

#include "core/EventList.h"
#include "core/gam2arena.h"
#include "world/PathPoint.h"

// Builds, copies, saves and deletes path nodes together with the events each node owns. Events are
// added to a node, may be given a subject, and leave it by deletion or through PostEvents, which
// hands them to the arena. Wherever a position is set here, UpdateXY follows, because SetPosition
// marks the projected point out of date. Chains are built by linking each new node after the last
// one made.
PositionNode::PositionNode(const LatLonPoint& point, int16_t altitude)
{
    SetPosition(point);
    UpdateXY();
    SetAltitude(altitude);
}

PositionNode::PositionNode(const PositionNode* source)
{
    if (source == nullptr)
        return;
    SetPosition(source->GetPosition());
    UpdateXY();
    SetAltitude(source->GetAltitude());
    CopyEventList(&source->events, &events);
}

PositionNode::PositionNode(const PathPoint* point, PositionNode* previous)
{
    // Linking comes before the null test, so a node without a route point still takes its place in
    // the chain.
    if (previous != nullptr)
        previous->InsertChainAfter(this);
    if (point == nullptr)
        return;
    SetPosition(point->pos);
    UpdateXY();
    SetAltitude(0);
    // One node per further point, each after the last one made; a loop, so a
    // long route cannot run the stack out.
    PositionNode* last = this;
    for (const PathPoint* next = point->GetNext(); next != nullptr; next = next->GetNext()) {
        auto* const node = new PositionNode(next->pos);
        last->InsertChainAfter(node);
        last = node;
    }
}

void PositionNode::AddEvent(Event* event)
{
    if (event != nullptr)
        events.Append(event);
}

bool PositionNode::DeleteEventAt(uint32_t position)
{
    Event* event = events.First();
    // Stops at the end of the chain as well as at the position: with two events, position 2 leaves
    // event null and nothing is deleted.
    for (uint32_t skipped = 0; event != nullptr && skipped < position; ++skipped)
        event = event->GetNext();
    if (event == nullptr)
        return false;
    events.Remove(event);
    delete event;
    return true;
}

void PositionNode::SetEventSubjects(uint16_t unitID)
{
    for (Event* event = events.First(); event != nullptr; event = event->GetNext())
        event->SetSubject(unitID);
}

void PositionNode::PostEvents()
{
    while (Event* const event = events.First()) {
        // Taken off before it is posted or deleted, so the node no longer owns it and the loop
        // finds the next event at the front.
        events.Remove(event);
        event->ResolveDueTime();
        if (gam2arena::GetArenaAccess() != nullptr)
            gam2arena::PostEvent(event);
        else
            delete event;
    }
}

void PositionNode::Save(std::ostream& out) const
{
    PositionObject::Save(out);
    SaveEventList(events, out);
}

bool PositionNode::Load(std::istream& in)
{
    // The events follow the position in the stream, so they are read only once the position part
    // has loaded.
    return PositionObject::Load(in) && LoadEventList(events, in);
}

PositionNode* PositionNode::CopyChain(const PositionNode* any)
{
    if (any == nullptr)
        return nullptr;
    const PositionNode* source = any;
    while (source->GetPrev() != nullptr)
        source = source->GetPrev();
    PositionNode* previous = nullptr;
    PositionNode* copyOfAny = nullptr;
    for (; source != nullptr; source = source->GetNext()) {
        auto* const copy = new PositionNode(source);
        if (previous != nullptr)
            previous->InsertChainAfter(copy);
        previous = copy;
        // Matches by address, to answer the copy at the same place in the new chain.
        if (source == any)
            copyOfAny = copy;
    }
    return copyOfAny;
}

void DeletePositionNodes(PositionNode** head)
{
    if (head == nullptr || *head == nullptr)
        return;
    PositionNode* node = (*head)->FirstOfChain();
    while (node != nullptr) {
        // Read before the delete, since a node leaves its chain as it is destroyed.
        PositionNode* const next = node->GetNext();
        delete node;
        node = next;
    }
    *head = nullptr;
}
