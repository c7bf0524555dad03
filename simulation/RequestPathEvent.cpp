// RequestPathEvent.cpp: the route request of a unit, its saved form, and the
// game windows' refresh.
#include "simulation/RequestPathEvent.h"

#include <new>

#include "core/AllocationCheck.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "simulation/Arena.h"
#include "simulation/SimulationCalls.h"
#include "simulation/ui2game.h"
#include "units/Nav2Game.h"
#include "units/Unit.h"
#include "world/Game2Nav.h"
#include "world/Nav2Game.h"
#include "world/NavPath.h"


RequestPathEvent::RequestPathEvent(const LatLonPoint& from, const LatLonPoint& to, uint16_t unitId,
                                   uint16_t value, uint8_t mode)
    : start(from), end(to), unitID(unitId), pathValue(static_cast<int16_t>(value)), pathMode(mode)
{
}

bool RequestPathEvent::HandleEvent()
{
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr)
        return false;
    if (unit->TestFlags(Nav2Game::ROUTE_PENDING)) {
        // The newer request replaces the one still being searched, and an
        // answer to it that waits in the queue: handled, that answer would
        // give the unit the older route with this one appended after it.
        Nav2Game::CancelPathRequests(unitID);
        gam2arena::RemoveUnitEvents(unitID, EventCode::PATH_RETURN);
    } else {
        unit->SetFlags(Nav2Game::ROUTE_PENDING);
        unit->SetStateFlags(static_cast<uint16_t>(unit->GetStateFlags() | SimObject::PATH_REQUESTED));
    }

    Nav_Path* const path = new (std::nothrow) Nav_Path();
    AllocationCheck(path);
    if (path == nullptr)
        return false;   // AllocationCheck may return
    gam2arena::RemoveUnitEvents(unitID, EventCode::TANKER);
    path->unitID = unitID;
    path->sideID = pathMode;
    path->navType = pathValue;
    path->threatMask = unit->defaultThreats;
    path->numPoints = 0;
    if (!path->AddPoint(start) || !path->AddPoint(end)) {
        delete path;
        AllocationCheck(nullptr);
        return false;
    }
    if (Nav2Game::RequestPath(path))
        Game2Nav::ReturnPath(path);   // answered at once: the answer owns the path

    ui2game::RefreshGameWindows(0);
    return false;
}

void RequestPathEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    start.Save(out);
    end.Save(out);
    SaveField(out, unitID);
    SaveField(out, pathValue);
    SaveField(out, pathMode);
    SaveBase(out);
}

bool RequestPathEvent::Load(std::istream& in)
{
    LatLonPoint from;
    LatLonPoint to;
    uint16_t unit = 0;
    int16_t value = 0;
    uint8_t mode = 0;
    from.Load(in);
    to.Load(in);
    LoadField(in, unit);
    LoadField(in, value);
    LoadField(in, mode);
    if (!in || !LoadBase(in))
        return false;
    start = from;
    end = to;
    unitID = unit;
    pathValue = value;
    pathMode = mode;
    return true;
}
