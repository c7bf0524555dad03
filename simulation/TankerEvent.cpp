// TankerEvent.cpp: the refuelling event, its saved form and its maker.
//
// A handling, in order: both units must exist; the receiver is told to fly
// at its best speed of setting 1 at the tanker's altitude (and a tanker
// under power to slow to its best speed of setting 0); the tanker takes the
// refuelling bit and the fuel is promised when it was not yet. When the
// receiver cannot reach the tanker the event ends with a message. Otherwise
// the receiver climbs or dives to the tanker's altitude when not level;
// farther than one nautical mile it is given a path to the tanker and the
// event comes back when it should meet it; near but not level, one pacing
// second later; near and level, one slice of fuel passes (50 per game second
// of the pacing interval) and the event comes back a pacing second later,
// until the fuel to pass is 0.
#include "simulation/TankerEvent.h"

#include <algorithm>
#include <new>
#include <string>

#include "core/AllocationCheck.h"
#include "core/ErrorReport.h"
#include "core/LongMath.h"
#include "core/NavMath.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "simulation/AirOrders.h"
#include "units/Game2UI.h"
#include "units/Group.h"
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/ui2game.h"

namespace {

constexpr const char* SOURCE = "TANKEVNT";
constexpr int32_t DIVIDE_LINE = 274;
constexpr int32_t MULTIPLY_LINE = 281;
constexpr int32_t SECONDS_PER_HOUR = 3600;

// Sets or clears a status bit on the unit and, for an air group, on every
// member that exists.
void ApplyBit(Unit& unit, uint32_t bits, bool on)
{
    on ? unit.SetFlags(bits) : unit.ClearFlags(bits);
    if (unit.GetTypeLetter() != 'A')
        return;
    const auto* const group = dynamic_cast<const Group*>(&unit);
    if (group == nullptr)
        return;
    for (const GroupEntry* entry = group->members.First(); entry != nullptr; entry = entry->GetNext())
        if (Unit* const member = gam2arena::FindUnit(entry->GetKey()))
            on ? member->SetFlags(bits) : member->ClearFlags(bits);
}

void Report(const Unit& receiver, const std::string& text)
{
    const std::string line = text + "\n";
    ui2game::PostStaffReport(receiver.GetSideID(), receiver.sideEntryID, line.c_str(), TankerEvent::MESSAGE_CLASS, ' ');
}

// Name, a blank and the class name (left empty for an air group).
std::string NamesOf(const Unit& unit)
{
    std::string text = unit.GetName().Text();
    text += ' ';
    if (unit.GetTypeLetter() != 'A')
        text += unit.GetClassName().Text();
    return text;
}

void PostSpeed(uint16_t unitID, uint16_t knots)
{
    PostOrDrop(MakeSetSpeedEvent(unitID, knots, GameTime(0)));
}

}  // namespace

TankerEvent::TankerEvent(uint16_t receiver, uint16_t tanker, uint32_t amount)
    : receiverID(receiver), tankerID(tanker), fuelToPass(amount)
{
    SetDueTime(GameTime(0));
    Unit* const tankerUnit = gam2arena::FindUnit(tankerID);
    if (tankerUnit != nullptr && amount != 0) {
        tankerUnit->committedFuel += amount;
        committed = true;
    }
}

TankerEvent::~TankerEvent()
{
    if (Unit* const tanker = gam2arena::FindUnit(tankerID)) {
        if (fuelToPass != 0 && committed) {
            tanker->committedFuel -= std::min(tanker->committedFuel, fuelToPass);
            ReleaseTankerIfDone(*tanker);
        }
    }
    if (Unit* const receiver = gam2arena::FindUnit(receiverID))
        ApplyBit(*receiver, REFUELLING, false);
}

void TankerEvent::ReleaseTankerIfDone(Unit& tanker)
{
    if (tanker.committedFuel != 0)
        return;
    ApplyBit(tanker, REFUELLING, false);
    PostSpeed(tanker.GetID(), tanker.GetMaxSpeedAtAltitude(1, tanker.GetAltitude()));
}

bool TankerEvent::HandleEvent()
{
    Unit* const receiver = gam2arena::FindUnit(receiverID);
    Unit* const tanker = gam2arena::FindUnit(tankerID);
    if (receiver == nullptr || tanker == nullptr)
        return false;
    if (!interceptMessageSent) {
        Report(*receiver, std::string(receiver->GetName().Text()) + " is now attempting to intercept " +
                              tanker->GetName().Text() + " for refueling.");
        interceptMessageSent = true;
    }
    const int16_t altitude = tanker->GetAltitude();
    const LatLonPoint target = tanker->GetPosition();
    const uint16_t bestSpeed = receiver->GetMaxSpeedAtAltitude(1, altitude);
    PostSpeed(receiverID, bestSpeed);
    if (tanker->GetPlantSetting() != 0)
        PostSpeed(tankerID, tanker->GetMaxSpeedAtAltitude(0, altitude));
    ApplyBit(*tanker, REFUELLING, true);
    if (!committed && fuelToPass != 0) {
        tanker->committedFuel += fuelToPass;
        committed = true;
    }
    if (!receiver->CanReachPoint(target, bestSpeed, altitude)) {
        Report(*receiver, NamesOf(*receiver) + ResourceString(TEXT_CANNOT_REACH) + NamesOf(*tanker) + ".");
        return false;
    }
    bool level = true;
    if (receiver->GetAltitude() != altitude) {
        PostOrDrop(MakeSetAltitudeEvent(receiverID, altitude, GameTime(0)));
        level = false;
    }
    const NavVector toTanker = NavMath::Get_Vector(receiver->GetPosition(), target);
    if (bestSpeed == 0) {
        ErrorBox("TankerEvent::HandleEvent:  bestSpeed == 0 but CanIntercept was true?  please report this");
        return false;
    }
    const int32_t hours = LongMath::LongDivLong_TableShiftLeft(toTanker.range, int32_t{bestSpeed} * 4096, true,
                                                               SOURCE, DIVIDE_LINE);
    const int32_t seconds = LongMath::LongMulLong(hours, SECONDS_PER_HOUR, true, SOURCE, MULTIPLY_LINE);
    const uint32_t now = gam2arena::GetGameTime();
    const uint32_t compression = gam2arena::GetTimeCompression();
    // Never due again in the same second: a stopped clock (compression 0)
    // or a meeting under a second away would hold the queue on this event.
    const uint32_t pace = std::max<uint32_t>(compression, 1);
    if (toTanker.range > CONTACT_RANGE) {
        auto* const point = new (std::nothrow) PositionNode(target);
        AllocationCheck(point);
        Game2UI::SetUnitPath(receiverID, point);
        delete point;
        SetDueTime(GameTime(now + std::max<uint32_t>(static_cast<uint32_t>(std::max(seconds, 0)), 1)));
        return true;
    }
    if (!level) {
        SetDueTime(GameTime(now + pace));
        return true;
    }

    // In contact and level: one slice of fuel.
    if (!refuelMessageSent) {
        Report(*receiver, std::string(receiver->GetName().Text()) + " is now starting to refuel from " +
                              tanker->GetName().Text() + ".");
        refuelMessageSent = true;
    }
    ApplyBit(*receiver, REFUELLING, true);
    const uint32_t slice = std::min(FUEL_PER_SECOND * compression, fuelToPass);
    const uint32_t taken = tanker->DrainFuel(slice, AIRCRAFT_FUEL);
    const auto given = static_cast<uint32_t>(std::max(receiver->AddFuel(taken, AIRCRAFT_FUEL), 0));
    if (taken < slice) {
        // The tanker is dry: nothing more is promised. What a receiver that
        // filled up at the same time could not take goes back into the
        // tanker rather than into the air.
        if (given < taken)
            tanker->AddFuel(taken - given, AIRCRAFT_FUEL);
        tanker->committedFuel = 0;
        fuelToPass = 0;
    } else if (given < slice) {
        // The receiver is full: the rest goes back to the tanker.
        tanker->AddFuel(taken - given, AIRCRAFT_FUEL);
        tanker->committedFuel -= std::min(tanker->committedFuel, fuelToPass);
        fuelToPass = 0;
        Report(*receiver, std::string(tanker->GetName().Text()) + " has finished refueling " +
                              receiver->GetName().Text() + ".");
    } else {
        tanker->committedFuel -= std::min(tanker->committedFuel, slice);
        fuelToPass -= slice;
    }
    SetDueTime(GameTime(now + pace));
    if (fuelToPass != 0)
        return true;
    ApplyBit(*receiver, RETURNING | REFUELLING, false);
    ReleaseTankerIfDone(*tanker);
    return false;
}

void TankerEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveBase(out);
    SaveField(out, receiverID);
    SaveField(out, tankerID);
    SaveField(out, fuelToPass);
}

bool TankerEvent::Load(std::istream& in)
{
    GameTime due;
    uint16_t receiver = 0;
    uint16_t tanker = 0;
    uint32_t fuel = 0;
    if (!due.Load(in))
        return false;
    LoadField(in, receiver);
    LoadField(in, tanker);
    LoadField(in, fuel);
    if (!in)
        return false;
    SetDueTime(due);
    receiverID = receiver;
    tankerID = tanker;
    fuelToPass = fuel;
    committed = false;
    refuelMessageSent = false;
    interceptMessageSent = false;
    return true;
}

namespace tanker_event {

Event* MakeTankerEvent(uint16_t receiverID, uint16_t tankerID, int32_t amount)
{
    auto* const event =
        new (std::nothrow) TankerEvent(receiverID, tankerID, static_cast<uint32_t>(std::max(amount, 0)));
    AllocationCheck(event);
    return event;
}

}  // namespace tanker_event
