// ReplenishEvent.cpp: the approach of a rearmed unit to its supplier, the
// rendezvous test, the transfer watch, the saved form, and the player's
// order that creates the event.
#include "simulation/ReplenishEvent.h"

#include <cstdlib>

#include "core/AllocationCheck.h"
#include "core/NavMath.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Intercept.h"
#include "simulation/ReloadEvents.h"
#include "simulation/ReplenishPlan.h"
#include "simulation/RequestPathEvent.h"
#include "simulation/ui2game.h"
#include "units/Nav2Game.h"
#include "units/PropulsionPlant.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

namespace {

// The route request of an approach: the navigation type of a leg to a point
// of the sea (the request's value; its mode carries the requesting side).
constexpr uint16_t APPROACH_NAV_TYPE = 2;

uint16_t gReplenishPartner = 0;

// The difference of two courses folded into -180..180 degrees (angle units).
int64_t CourseDifference(int32_t a, int32_t b)
{
    int64_t difference = (int64_t{a} - b) % ANGLE_FULL;
    if (difference >= ANGLE_HALF)
        difference -= ANGLE_FULL;
    else if (difference < -ANGLE_HALF)
        difference += ANGLE_FULL;
    return difference;
}

}  // namespace

ReplenishEvent::ReplenishEvent(uint16_t supplier, uint16_t rearmed) : supplierID(supplier), rearmedID(rearmed)
{
}

bool ReplenishEvent::IsAlongside(const Unit& supplier, const Unit& rearmed)
{
    // Two units lying stopped keep no course: their heads do not matter.
    const bool bothStopped = supplier.speed == 0 && rearmed.speed == 0;
    return (bothStopped || std::abs(CourseDifference(supplier.GetCourse(), rearmed.GetCourse())) < ALONGSIDE_COURSE)
           && supplier.speed == rearmed.speed
           && NavMath::Get_Vector(supplier.GetPosition(), rearmed.GetPosition()).range < ALONGSIDE_RANGE;
}

bool ReplenishEvent::HandleEvent()
{
    Unit* const rearmed = gam2arena::FindUnit(rearmedID);
    Unit* const supplier = supplierID != 0 ? gam2arena::FindUnit(supplierID) : rearmed;
    if (rearmed == nullptr || supplier == nullptr) {
        ui2game::SetNormalCursor();   // the order's busy pointer goes with it
        return false;
    }
    if (supplier == rearmed) {
        PlanWeaponTransfer(*supplier, *rearmed);
        return false;
    }
    if (!rendezvousStarted)
        return Approach(*supplier, *rearmed);

    if (!IsAlongside(*supplier, *rearmed)) {
        // The rendezvous is lost: the next handling starts the approach over.
        transferStarted = 0;
        rendezvousStarted = false;
        return true;
    }
    const uint32_t now = gam2arena::GetGameTime();
    if (transferStarted == 0) {
        if (!PlanWeaponTransfer(*supplier, *rearmed))
            return false;
        transferStarted = 1;
        SetTime(GameTime(now + CHECK_SECONDS));
        return true;
    }
    if (!TransferQueued(supplier->GetID()))
        return false;
    SetTime(GameTime(now + CHECK_SECONDS));
    return true;
}

uint16_t ReplenishEvent::ApproachSpeed(const Unit& supplier, const Unit& rearmed)
{
    const auto reaches = [&](uint16_t knots) {
        int32_t course = 0;
        int32_t seconds = 0;
        LatLonPoint meeting;
        return knots != 0
               && ComputeIntercept(supplier.GetPosition(), supplier.GetCourse(), supplier.speed,
                                   rearmed.GetPosition(), &course, knots, &seconds, &meeting);
    };
    if (reaches(rearmed.speed))
        return rearmed.speed;
    const int16_t altitude = rearmed.PositionObject::GetAltitude();
    for (const int16_t setting : {PlantSetting::CRUISE, PlantSetting::FULL, PlantSetting::FLANK}) {
        const uint16_t knots = rearmed.GetMaxSpeedAtAltitude(setting, altitude);
        if (knots > rearmed.speed && reaches(knots))
            return knots;
    }
    return 0;
}

bool ReplenishEvent::Approach(const Unit& supplier, Unit& rearmed)
{
    const LatLonPoint from = rearmed.GetPosition();
    int32_t course = 0;
    int32_t seconds = 0;
    LatLonPoint meeting = from;
    const uint16_t knots = ApproachSpeed(supplier, rearmed);
    if (knots == 0
        || !ComputeIntercept(supplier.GetPosition(), supplier.GetCourse(), supplier.speed, from, &course, knots,
                             &seconds, &meeting)) {
        // A rearmed unit that cannot reach the supplier at any speed she
        // can make ends the order; its busy pointer would otherwise stay on
        // the map for good. The player is told.
        TellCannotComeAlongside(supplier, rearmed);
        ui2game::SetNormalCursor();
        return false;
    }
    const uint32_t now = gam2arena::GetGameTime();
    // One lying stopped, or too slow to catch the supplier, sets out at the
    // speed that reaches her (the player cannot give a ship without a
    // course a speed).
    if (knots != rearmed.speed) {
        PostOrDrop(MakeSetSpeedEvent(rearmed.GetID(), knots, GameTime(now)));
        TellSettingOut(supplier, rearmed, knots);
    }
    LatLonPoint goal = meeting;
    if (seconds < RENDEZVOUS_SECONDS) {
        // Close enough: run beside the supplier, two hours of its speed
        // ahead along its course, at its speed.
        goal = NavMath::Get_LatLonPoint_From_Vector(from, int32_t{supplier.speed} * 2 * RANGE_PER_NM,
                                                    supplier.GetCourse());
        seconds = RENDEZVOUS_SECONDS;
        rendezvousStarted = true;
        PostOrDrop(MakeSetSpeedEvent(rearmed.GetID(), supplier.speed, GameTime(now + RENDEZVOUS_SECONDS)));
    }
    auto* const request = new RequestPathEvent(from, goal, rearmed.GetID(), APPROACH_NAV_TYPE,
                                               static_cast<uint8_t>(rearmed.GetSideID()));
    AllocationCheck(request);
    Nav2Game::StopUnit(rearmed.GetID());
    rearmed.ClearPath();
    PostOrDrop(request);
    SetTime(GameTime(now + static_cast<uint32_t>(seconds / 2)));
    // The order is taken: the busy pointer of the pick goes now, not when
    // she is alongside, game minutes later.
    ui2game::SetNormalCursor();
    return true;
}

bool ReplenishEvent::TransferQueued(uint16_t givingUnitID) const
{
    for (Event* e = gam2arena::FindUnitEvent(rearmedID, nullptr, EventCode::RELOAD); e != nullptr;
         e = gam2arena::FindUnitEvent(rearmedID, e, EventCode::RELOAD)) {
        const auto* const transfer = dynamic_cast<const ReloadEvent*>(e);
        if (transfer != nullptr && transfer->GetGivingUnitID() == givingUnitID)
            return true;
    }
    return false;
}

void ReplenishEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveBase(out);
    SaveField(out, transferStarted);
    SaveField(out, supplierID);
    SaveField(out, rearmedID);
}

bool ReplenishEvent::Load(std::istream& in)
{
    uint32_t due = 0;
    uint8_t started = 0;
    uint16_t supplier = 0;
    uint16_t rearmed = 0;
    LoadField(in, due);
    LoadField(in, started);
    LoadField(in, supplier);
    LoadField(in, rearmed);
    if (!in)
        return false;
    SetDueTime(GameTime(due));
    transferStarted = started;
    rendezvousStarted = false;
    supplierID = supplier;
    rearmedID = rearmed;
    return true;
}

void SetReplenishPartner(uint16_t unitID)
{
    gReplenishPartner = unitID;
}

uint16_t GetReplenishPartner()
{
    return gReplenishPartner;
}

void PostReplenishment(uint16_t supplierID)
{
    auto* const event = new ReplenishEvent(supplierID, gReplenishPartner);
    AllocationCheck(event);
    ui2game::SetBusyCursor();
    PostOrDrop(event);
}
