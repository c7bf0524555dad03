// Submarine.cpp: the submarine's set-up, step, damage intake and effects,
// signatures by depth, evasion, status lines and saved record.
#include "units/Submarine.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <ostream>

#include "annex/AnnexTables.h"
#include "annex/SubAnnex.h"
#include "core/ErrorReport.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "units/DatalinkRecord.h"
#include "units/SensorFactory.h"
#include "units/Ship.h"
#include "units/SideRecords.h"
#include "units/Status.h"
#include "units/UnitComponents.h"
#include "units/UnitEvents.h"
#include "units/UnitFactory.h"
#include "units/gam2side.h"
#include "units/unit2gam.h"
#include "world/Nav2Game.h"

namespace {

// The effect a critical hit draws (0 to 9): its multi-action, where the
// amount goes (0 none, 1 the first field, 2 the second), and whether it
// also follows a hit of kind bit 8.
struct CriticalEffect {
    // The multi-action number handed to MakeMultiActionEvent.
    uint8_t action;
    uint8_t amountField;
    bool withKind8;
};
// Indexed by the draw, so repeated rows weight the odds: action 7 fills three of the ten rows and
// action 19 two.
constexpr CriticalEffect CRITICAL_EFFECTS[10] = {
    {14, 0, true}, {1, 2, true}, {19, 1, false}, {19, 1, false}, {7, 0, false},
    {7, 0, false}, {7, 0, false}, {8, 0, true},  {12, 1, false}, {13, 1, false},
};
// Kind 8 as a bit of the hit's kind, and as the whole kind.
constexpr uint32_t KIND_BIT_8 = 8;
constexpr uint32_t KIND_EFFECTS_ONLY = 8;

// Band-word bits of a threat the boat dives from.
constexpr uint16_t THREAT_TO_DIVE_FROM = 0x3000;
constexpr uint16_t EVASION_KNOTS = 20;

// The air-independent store gains one count per this many busy seconds;
// after power is lost the boat comes up and makes 5 knots half a minute on.
constexpr uint32_t RECHARGE_SECONDS = 36000;
constexpr uint16_t RESUME_KNOTS = 5;
constexpr uint32_t RESUME_DELAY_SECONDS = 30;
constexpr int32_t SURFACED_REACH_BONUS = 5;

constexpr int16_t SMALL_HULL = 40;
constexpr int16_t MEDIUM_HULL_TOP = 150;

// Makes a default boat with no annex data; BuildFromAnnex or LoadFields has to fill it.
Unit* MakeSubmarine()
{
    return new Submarine;
}

}  // namespace

// Looks the record up afresh by the current annex id on each call. The answer is null when the
// table is not loaded as well as when the id is unknown, so callers must test it.
const SubAnnex* Submarine::FindRecord() const
{
    const AnnexTable<SubAnnex>* const table = Annex::Tables().Subs();
    return table != nullptr ? table->Find(GetAnnexID()) : nullptr;
}

Submarine::Submarine(uint16_t subAnnexID)
{
    // Called from a constructor, this runs Submarine's own version even if a derived class
    // overrides it.
    BuildFromAnnex(subAnnexID);
}

void Submarine::BuildFromAnnex(uint16_t id)
{
    // The id must be set before FindRecord, which searches by it. With no record the id stays and
    // the other fields keep their values.
    SetAnnexID(id);
    const SubAnnex* const record = FindRecord();
    if (record == nullptr)
        return;
    maxDepth = record->maxDepth;
    UnitFromAnnex::TakeNames(*this, record->className, record->typeCode.Text());
    damageClass[0] = damageClass[1] = damageClass[2] = 0;
    SetDamagePoints(static_cast<int16_t>(record->damagePoints));
    speedLossLevel = 0;
    CopyTriple(sonarTriples[0], record->vesselTriple1);
    CopyTriple(sonarTriples[1], record->vesselTriple2);
    BuildEquipment(*record);
    UnitFromAnnex::CopyTriples(*this, record->triple1, record->triple2, record->triple3);
}

// Works in two stages: points come off first, then the points left decide between critical hits
// and destruction. A boat with 80 points hit for 30 keeps 50, and the critical hits are reckoned
// from those 50.
int32_t Submarine::TakeDamage(int32_t amount, uint32_t kind)
{
    const int16_t pointsBefore = damagePoints;
    const int32_t hit = std::clamp<int32_t>(amount, 0, UINT16_MAX);
    if ((kind & KIND_BIT_8) == 0) {
        // The level is read before the points change, because RaiseSpeedLossSince needs the old
        // level to compare with.
        const int32_t levelBefore = GetDamageLevel();
        // Wide and clamped: an instant kill's 61439 points must not wrap the
        // 16-bit points round to more than the boat had.
        damagePoints = static_cast<int16_t>(std::max<int32_t>(int32_t{damagePoints} - hit, 0));
        RaiseSpeedLossSince(levelBefore);
    }
    int32_t result = 0;
    if (damagePoints >= 1) {
        int32_t hits = 0;
        // This tests the whole kind, unlike the bit test above: a kind of 9 takes no points off
        // but uses the second formula. For kind 8, an amount of 30 with draws of 2 and 4 gives 2 +
        // 4 + 3 = 9 hits. For other kinds, 30 against 50 points left with a draw of 3 gives 6 + 3
        // - 4 = 5. The division cannot be by zero, as this branch needs at least 1 point.
        if (kind == KIND_EFFECTS_ONLY)
            hits = std::max(gam2arena::Random(6) + gam2arena::Random(6) + hit / 10, 1);
        else
            hits = std::max(hit * 10 / damagePoints + gam2arena::Random(6) - 4, 0);
        for (int32_t i = 0; i < hits; ++i)
            ApplyCriticalHit(amount, kind);
    } else {
        if (gam2side::IsFocusUnit(GetID()))
            gam2side::ClearFocus(GetID());
        damagePoints = 0;
        // The flag is tested before it is set, so a further hit on a destroyed boat posts no
        // second message, though it still answers 1.
        if (!TestFlags(DESTROYED))
            PostSunkMessage(TYPE_LETTER);
        SetFlags(DESTROYED);
        result = 1;
    }
    // A boat already at 0 points does not have the victory conditions checked again.
    if (pointsBefore != 0)
        unit2gam::CheckVictoryConditions(GetID());
    return result;
}

// Only posts an event, so the effect is not applied here. Draw 1 with an amount of 30 posts action
// 1 with 0 in the first field and 30 in the second.
void Submarine::ApplyCriticalHit(int32_t amount, uint32_t kind)
{
    const CriticalEffect& effect = CRITICAL_EFFECTS[gam2arena::Random(10)];
    if ((kind & KIND_BIT_8) != 0 && !effect.withKind8)
        return;
    const auto hit = static_cast<uint16_t>(std::clamp<int32_t>(amount, 0, UINT16_MAX));
    const uint16_t first = effect.amountField == 1 ? hit : 0;
    const uint16_t second = effect.amountField == 2 ? hit : 0;
    PostOrDrop(MakeMultiActionEvent(GetID(), effect.action, first, second));
}

// The reported altitude is shifted: -2 reads 0 and -5 reads -3. Code in this class that needs the
// true depth must call PositionObject::GetAltitude.
int16_t Submarine::GetAltitude() const
{
    return static_cast<int16_t>(PositionObject::GetAltitude() + 2);
}

int16_t Submarine::GetRadarSignature(int aspect) const
{
    if (PositionObject::GetAltitude() >= 0)
        return static_cast<int16_t>(aspectValues[2].Get(aspect));
    // The shifted altitude is at least 0 exactly when the true one is at least NEAR_SURFACE, so -2
    // counts as near the surface and -3 as hidden.
    return GetAltitude() >= 0 ? SIGNATURE_NEAR_SURFACE : SIGNATURE_HIDDEN;
}

int16_t Submarine::GetVisualSignature(int aspect) const
{
    if (PositionObject::GetAltitude() >= 0)
        return static_cast<int16_t>(aspectValues[0].Get(aspect));
    return GetAltitude() >= 0 ? SIGNATURE_NEAR_SURFACE : SIGNATURE_HIDDEN;
}

int16_t Submarine::GetInfraredSignature(int aspect) const
{
    if (PositionObject::GetAltitude() >= 0)
        return static_cast<int16_t>(aspectValues[1].Get(aspect));
    return GetAltitude() >= 0 ? 0 : SIGNATURE_HIDDEN;
}

uint32_t Submarine::GetTargetMask() const
{
    return PositionObject::GetAltitude() == 0 ? 1 : 2;
}

void Submarine::UpdateLabel()
{
    Unit::UpdateLabel();
    // Follows Unit::UpdateLabel, so that the band name goes into the label it has just built.
    PutBandNameInLabel();
}

uint8_t Submarine::GetTargetClassByte(char letter) const
{
    const SubAnnex* const record = FindRecord();
    if (record == nullptr)
        return 0;
    // A letter without a target class gives a negative index and so the byte 0.
    const int index = TargetClassIndex(letter);
    return index >= 0 ? record->bytes[index] : 0;
}

bool Submarine::EvadeThreat(Contact& threat)
{
    ContactAim aim;
    threat.GetAim(aim);
    // Tested first, so a threat with bits of both kinds gets the turn and no dive is ordered.
    if ((aim.bandWord & Ship::THREAT_TO_EVADE) != 0)
        return EvadeAtRightAngles(*this, aim.position, EVASION_KNOTS);
    if ((aim.bandWord & THREAT_TO_DIVE_FROM) != 0)
        PostOrDrop(MakeSetAltitudeEvent(GetID(), EVASION_DEPTH, GameTime(gam2arena::GetGameTime())));
    return false;
}

// Judged by the full damage points, so damage taken does not change the class: 39 gives 2, 40 and
// 150 give 8, and 151 gives 16.
uint8_t Submarine::GetSizeClass() const
{
    if (maxDamagePoints < SMALL_HULL)
        return 2;
    if (maxDamagePoints <= MEDIUM_HULL_TOP)
        return 8;
    return 16;
}

// Notes the floor and the state of the stores before Unit::Move changes them; OnStepMoved compares
// against both.
void Submarine::Move(uint8_t elapsed)
{
    stepFloor = Nav2Game::GetAltitudeAt(GetPosition());
    const PropulsionPlant* const plant = plantKey != 0 ? plants.Find(plantKey) : nullptr;
    // A boat charging its battery from its engines whose spare battery is
    // already spent has run its stores down (judged before the step's charge).
    stepExhausted = plant != nullptr && !plant->AcceptsFuel(FuelType::BATTERY) && speed != 0 &&
                    GetSpareFuel(FuelType::BATTERY) == 0;
    Unit::Move(elapsed);
}

// After the run and before the fuel draw, so that the draw and the answer
// to lost power see the depth the floor left and the recharged store.
void Submarine::OnStepMoved(uint8_t elapsed)
{
    const int16_t floorAfter = Nav2Game::GetAltitudeAt(GetPosition());
    const int16_t altitude = PositionObject::GetAltitude();
    // Acts only when the floor rose during the step and the boat is submerged. With the floor
    // going from -20 to -10, a boat at -12 is lifted to -9; the limit of 0 stops rising ground
    // from lifting it above the surface.
    if (floorAfter > stepFloor && altitude < 0 && altitude < floorAfter + 1)
        SetAltitude(static_cast<int16_t>(std::min(floorAfter + 1, 0)));
    if (PositionObject::GetAltitude() >= NEAR_SURFACE && elapsed != 0) {
        for (FuelTank* tank = fuelTanks.First(); tank != nullptr; tank = tank->GetNext()) {
            if (tank->GetFuelType() != FuelType::AIR_INDEPENDENT)
                continue;
            // A full tank gathers no busy time, and the break below means that only the first
            // air-independent tank in the list is considered, even when it is full.
            if (tank->GetCount() < tank->GetCapacity()) {
                uint32_t busy = tank->GetPartial() + elapsed;
                if (busy >= RECHARGE_SECONDS) {
                    // The remainder is carried over: 35990 busy seconds plus a step of 20 add one
                    // count and leave 10.
                    busy -= RECHARGE_SECONDS;
                    tank->SetCount(tank->GetCount() + 1);
                }
                tank->SetPartial(busy);
            }
            break;
        }
    }
    if (stepExhausted)
        UpdateFuelFlags();
}

void Submarine::OnOutOfPower()
{
    // A boat still moving, or already near the surface, gets no orders, not even the 5 knots.
    if (speed != 0 || PositionObject::GetAltitude() >= NEAR_SURFACE)
        return;
    const uint32_t now = gam2arena::GetGameTime();
    PostOrDrop(MakeSetAltitudeEvent(GetID(), NEAR_SURFACE, GameTime(now)));
    PostOrDrop(MakeSetSpeedEvent(GetID(), RESUME_KNOTS, GameTime(now + RESUME_DELAY_SECONDS)));
}

void Submarine::UpdateSpecialReach()
{
    // The vessel's figure has to be worked out first, since the bonus is added on top of it.
    Vessel::UpdateSpecialReach();
    if (PositionObject::GetAltitude() >= 0)
        speedTableValue = static_cast<uint16_t>(speedTableValue + SURFACED_REACH_BONUS);
}

// Battery counts are taken as seconds. Air-independent running needs both its own store and
// diesel, so the scarcer of the two sets the time, divided by the lowest nonzero use rate among
// the air-independent plants. With 2 counts of one, 3 of the other, no busy time and a rate of 2,
// that is 2 x 36000 / 2 = 36000 seconds on top of the battery.
int32_t Submarine::GetStoreSeconds() const
{
    uint64_t battery = 0;
    uint64_t airIndependent = 0, diesel = 0, airIndependentBusy = 0, dieselBusy = 0;
    for (const FuelTank* tank = fuelTanks.First(); tank != nullptr; tank = tank->GetNext()) {
        switch (tank->GetFuelType()) {
        case FuelType::BATTERY:
            battery += tank->GetCount();
            break;
        case FuelType::AIR_INDEPENDENT:
            airIndependent += tank->GetCount();
            airIndependentBusy += tank->GetPartial();
            break;
        case FuelType::DIESEL:
            diesel += tank->GetCount();
            dieselBusy += tank->GetPartial();
            break;
        default:
            break;
        }
    }
    const uint64_t store = std::min(airIndependent, diesel);
    if (store != 0) {
        const uint64_t seconds = (store * RECHARGE_SECONDS + std::min(airIndependentBusy, dieselBusy)) * 60;
        uint64_t rate = 0;
        for (const PropulsionPlant* p = plants.First(); p != nullptr; p = p->GetNext()) {
            if (p->engineType == EngineType::AIR_INDEPENDENT && (rate == 0 || p->useRate[0] < rate))
                rate = p->useRate[0];
        }
        battery += rate != 0 ? seconds / (rate * 60) : seconds;
    }
    // The sums are 64-bit and are capped here, so large stores cannot turn negative in the result.
    return static_cast<int32_t>(std::min<uint64_t>(battery, INT32_MAX));
}

void Submarine::GetStatus(UnitStatus& status) const
{
    char band[LABEL_SIZE] = {};
    GetAltitudeBandName(band);
    char depth[UnitStatus::LINE_SIZE * 2] = {};
    // Shows the true altitude, not the shifted one, followed by the band name.
    std::snprintf(depth, sizeof depth, "%d %s", static_cast<int>(PositionObject::GetAltitude()), band);
    char stores[UnitStatus::LINE_SIZE] = {};
    FormatStatusTime(GetStoreSeconds(), stores);
    FillVesselStatus(status, depth, stores, nullptr, nullptr);
}

// LoadFields must read the same fields in the same order, apart from the type letter, which it
// expects to be consumed already.
void Submarine::SaveFields(std::ostream& out) const
{
    SaveField(out, static_cast<uint8_t>(TYPE_LETTER));
    SaveField(out, GetAnnexID());
    SaveField(out, maxDepth);
    SaveVesselFields(out);
}

bool Submarine::LoadFields(std::istream& in)
{
    uint16_t annex = 0;
    LoadField(in, annex);
    LoadField(in, maxDepth);
    SetAnnexID(annex);
    // The vessel's part is read only if the stream is still good. On failure the id and maximum
    // depth have already been assigned, so a false answer leaves a partly filled boat.
    const bool read = in && LoadVesselFields(in);
    if (!read)
        ErrorBox("Submarine::LoadFields: the submarine's record is cut short or damaged");
    return read;
}

// Has to run before the factory is asked for a unit of this letter.
void RegisterSubmarineClass()
{
    UnitFactory::Register(Submarine::TYPE_LETTER, &MakeSubmarine);
}
