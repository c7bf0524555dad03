// RequestPathEvent.cpp: the route request of a unit.
#include "simulation/RequestPathEvent.h"

RequestPathEvent::RequestPathEvent(const LatLonPoint& from, const LatLonPoint& to, uint16_t unitId,
                                   uint16_t value, uint8_t mode)
    : start(from), end(to), unitID(unitId), pathValue(static_cast<int16_t>(value)), pathMode(mode)
{
}

bool RequestPathEvent::HandleEvent()
{
    return true;
}

bool RequestPathEvent::Load(std::istream&)
{
    return false;
}

void RequestPathEvent::Save(std::ostream&) const
{
}
