// OrderEvents.cpp: the communications order, its alternation and its saved
// form.
#include "simulation/OrderEvents.h"

#include <algorithm>
#include <cstdio>

#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "units/Unit.h"

namespace {

uint8_t OrderEventsHoldJitter(uint8_t jitter)
{
    return std::min(jitter, SetCommunicationsEvent::MAX_JITTER);
}

// The next wait of an alternating order: period x 100 / (100 + jitter - 2r)
// with r drawn in 0..jitter-1 (0 for jitter 0), so the wait lies between
// period x 100 / (100 + jitter) and period x 100 / (102 - jitter). Needs:
// jitter <= MAX_JITTER, which keeps the divisor at 2 or more.
uint32_t SpreadPeriod(uint16_t period, uint8_t jitter)
{
    const uint32_t r = gam2arena::Random(jitter);
    const uint32_t divisor = 100u + jitter - 2u * r;
    return uint32_t{period} * 100u / divisor;
}

}  // namespace

SetCommunicationsEvent::SetCommunicationsEvent(uint16_t unit, uint32_t mode, uint16_t passivePeriod,
                                               uint8_t passiveJitter, uint16_t activePeriod,
                                               uint8_t activeJitter)
    : mode(mode), unitID(unit)
{
    SetPeriods(passivePeriod, passiveJitter, activePeriod, activeJitter);
}

void SetCommunicationsEvent::SetPeriods(uint16_t passive, uint8_t passiveSpread, uint16_t active,
                                        uint8_t activeSpread)
{
    passivePeriod = passive;
    passiveJitter = OrderEventsHoldJitter(passiveSpread);
    activePeriod = active;
    activeJitter = OrderEventsHoldJitter(activeSpread);
}

bool SetCommunicationsEvent::HandleEvent()
{
    // This event is out of the queue while it runs, so only the others go.
    gam2arena::RemoveUnitEvents(unitID, EventCode::SET_COMMUNICATIONS);
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr)
        return false;
    if (mode == MODE_ACTIVE)
        unit->EnableDataLink();
    else
        unit->DisableDataLink();
    if (passivePeriod == 0)
        return false;
    // The mode just set lasts its own period; then the other one follows.
    uint16_t period = passivePeriod;
    uint8_t jitter = passiveJitter;
    if (mode == MODE_ACTIVE) {
        mode = MODE_PASSIVE;
        period = activePeriod;
        jitter = activeJitter;
    } else {
        mode = MODE_ACTIVE;
    }
    SetTime(GameTime(gam2arena::GetGameTime() + SpreadPeriod(period, OrderEventsHoldJitter(jitter))));
    return true;
}

Event* SetCommunicationsEvent::Clone() const
{
    auto* copy = new SetCommunicationsEvent(unitID, mode, passivePeriod, passiveJitter, activePeriod,
                                            activeJitter);
    copy->SetDueTime(GetTime());
    return copy;
}

bool SetCommunicationsEvent::Describe(char* text, uint16_t size) const
{
    if (text == nullptr || size == 0)
        return false;
    const char* tail = "";
    if (passivePeriod != 0)
        tail = " intermittant.";
    else if (mode == MODE_ACTIVE)
        tail = "Active.";
    else if (mode == MODE_PASSIVE)
        tail = "Passive.";
    std::snprintf(text, size, "Set communications %s", tail);
    return true;
}

// Saved form: see the header.
void SetCommunicationsEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveBase(out);
    SaveField(out, mode);
    SaveField(out, passivePeriod);
    SaveField(out, passiveJitter);
    SaveField(out, activePeriod);
    SaveField(out, activeJitter);
    SaveField(out, unitID);
}

bool SetCommunicationsEvent::Load(std::istream& in)
{
    SetCommunicationsEvent read;
    read.SetDueTime(GetTime());
    if (!read.LoadBase(in))
        return false;
    LoadField(in, read.mode);
    LoadField(in, read.passivePeriod);
    LoadField(in, read.passiveJitter);
    LoadField(in, read.activePeriod);
    LoadField(in, read.activeJitter);
    LoadField(in, read.unitID);
    if (!in)
        return false;
    SetDueTime(read.GetTime());
    mode = read.mode;
    unitID = read.unitID;
    SetPeriods(read.passivePeriod, read.passiveJitter, read.activePeriod, read.activeJitter);
    return true;
}
