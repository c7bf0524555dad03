// ProcessUnitPathEvent.cpp: following a path the player gave a unit, leg by
// leg, and the event's saved form.
#include "simulation/ProcessUnitPathEvent.h"

#include <new>
#include <utility>

#include "core/AllocationCheck.h"
#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "simulation/RequestPathEvent.h"
#include "simulation/ui2game.h"
#include "units/Nav2Game.h"
#include "units/Unit.h"

namespace {

// Appends to `to` a copy of every event of `from` that can be copied.
void CopyPointEvents(const PositionNode& from, PositionNode& to)
{
    for (const Event* event = from.GetEvents().First(); event != nullptr; event = event->GetNext())
        to.AddEvent(event->Clone());
}

}  // namespace

ProcessUnitPathEvent::ProcessUnitPathEvent(uint16_t unitId, Chain<PositionNode>& path)
    : unitID(unitId), points(std::move(path))
{
    Nav2Game::StopUnit(unitID);
}

int16_t ProcessUnitPathEvent::PathValueOf(const Unit& unit)
{
    return PathValueOfType(unit.GetStateFlags());
}

int16_t ProcessUnitPathEvent::PathValueOfType(uint16_t typeWord)
{
    switch (typeWord & SimObject::SYMBOL_KIND_MASK) {
    case 0x0200:
    case 0x1000:
    case 0x2000:
        return 2;
    case 0x0400:
    case 0x5000:
    case 0x6000:
    case 0x7000:
        return 1;
    case 0x0600:
    case 0x3000:
    case 0x4000:
        return 4;
    default:
        return 0;
    }
}

void ProcessUnitPathEvent::DropFirstPoint()
{
    if (PositionNode* const first = points.First()) {
        points.Remove(first);
        delete first;
    }
}

void ProcessUnitPathEvent::Reschedule()
{
    // While the clock stands the event stays due, so that it goes on at once
    // when the clock runs again.
    const uint32_t due = gam2arena::GetTimeCompression() != 0 ? gam2arena::GetGameTime() + RECHECK_SECONDS : 0;
    SetDueTime(GameTime(due));
}

// Each handling, while no route request of the unit is outstanding:
// - once the unit has a route (the answer to the leg asked last), the events
//   of the point the leg started from go onto the route's first point (first
//   leg only), that point is dropped, and the events of the point the leg led
//   to go onto the route's last point;
// - when the point now first has a point after it, the next leg is asked of
//   the Navigator; otherwise the path is done.
bool ProcessUnitPathEvent::HandleEvent()
{
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr)
        return false;
    if (unit->TestFlags(Nav2Game::ROUTE_PENDING)) {
        Reschedule();   // the answer to the last leg is still to come
        return true;
    }

    PositionNode* const live = unit->GetPath();
    PositionNode* first = points.First();
    if (live != nullptr) {
        if (started == 0) {
            if (first == nullptr) {
                FatalError("ProcessUnitPathEvent::HandleEvent -> currentPoint is NULL.");
                return false;   // FatalError may return
            }
            CopyPointEvents(*first, *live);
            DropFirstPoint();
            first = points.First();
            if (first == nullptr) {
                FatalError("ProcessUnitPathEvent::HandleEvent -> currentPoint is NULL (again).");
                return false;
            }
            CopyPointEvents(*first, *unit->path.Last());
            started = 1;
        } else {
            PositionNode* const last = unit->path.Last();
            DropFirstPoint();
            first = points.First();
            if (first != nullptr)
                CopyPointEvents(*first, *last);
        }
        ui2game::RefreshGameWindows(0);
    }

    if (first == nullptr || first->GetNext() == nullptr)
        return false;   // the last leg has been handed over

    const int16_t value = PathValueOf(*unit);
    if (value == 0) {
        ReportResourceText(TEXT_NO_PATH_VALUE, "ProcessUnitPathEvent", &PostToMessageLog);
        return false;
    }
    auto* const request =
        new (std::nothrow) RequestPathEvent(first->GetPosition(), first->GetNext()->GetPosition(), unitID,
                                            static_cast<uint16_t>(value),
                                            static_cast<uint8_t>(unit->GetSideID() & 0xFF));
    AllocationCheck(request);
    if (request == nullptr)
        return false;   // AllocationCheck may return
    unit->SetFlags(Nav2Game::ROUTE_PENDING);
    unit->SetStateFlags(static_cast<uint16_t>(unit->GetStateFlags() | SimObject::PATH_REQUESTED));
    ui2game::RefreshGameWindows(0);
    gam2arena::PostEvent(request);
    if (request->GetQueue() == nullptr)
        delete request;   // no queue to take it

    Reschedule();
    return true;
}

void ProcessUnitPathEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, started);
    SaveField(out, unitID);
    points.Save(out);
    SaveBase(out);
}

bool ProcessUnitPathEvent::Load(std::istream& in)
{
    uint8_t wasStarted = 0;
    uint16_t unit = 0;
    Chain<PositionNode> read;
    LoadField(in, wasStarted);
    LoadField(in, unit);
    if (!in || !read.Load(in) || !LoadBase(in))
        return false;
    started = wasStarted;
    unitID = unit;
    points = std::move(read);
    return true;
}
