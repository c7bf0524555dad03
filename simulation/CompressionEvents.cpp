// CompressionEvents.cpp: the time-compression event: the new compression into
// the simulation, the clock window refreshed, and its saved form.
#include "simulation/CompressionEvents.h"

#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "simulation/ui2game.h"

SetTimeCompressionEvent::SetTimeCompressionEvent(uint16_t compression) : compression(compression) {}

bool SetTimeCompressionEvent::HandleEvent()
{
    gam2arena::SetTimeCompression(compression);
    ui2game::UpdateClockWindow();
    return false;
}

void SetTimeCompressionEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, compression);
    SaveBase(out);
}

bool SetTimeCompressionEvent::Load(std::istream& in)
{
    uint16_t value = 0;
    if (!LoadField(in, value) || !LoadBase(in))
        return false;
    compression = value;
    return true;
}
