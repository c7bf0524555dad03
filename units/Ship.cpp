// Ship.cpp: the ship's set-up, damage intake and effects, air facilities and
// aircraft room, evasion, signatures, status lines and saved record.
#include "units/Ship.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <ostream>

#include "annex/AirFacilityAnnex.h"
#include "annex/AnnexTables.h"
#include "annex/DBEnum.h"
#include "annex/ShipAnnex.h"
#include "core/ErrorReport.h"
#include "core/NavMath.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "units/DatalinkRecord.h"
#include "units/Game2UI.h"
#include "units/SensorFactory.h"
#include "units/SideRecords.h"
#include "units/Status.h"
#include "units/UnitComponents.h"
#include "units/UnitEvents.h"
#include "units/UnitFactory.h"
#include "units/gam2arena.h"
#include "units/gam2side.h"
#include "units/unit2gam.h"

namespace {

// The victory code of aircraft lost with their ship (the plane's letter).
constexpr uint8_t AIRCRAFT_LOST_CODE = 'P';

// Damage-effect codes by draw(10): for a hit of kind 16, and by class code
// 1, 3 and any other.
constexpr uint8_t EFFECTS_KIND_16[10] = {1, 7, 7, 7, 7, 6, 12, 12, 20, 14};
// A code's share of the ten slots is its chance: code 1 fills three here, so three draws in ten
// give it.
constexpr uint8_t EFFECTS_CLASS_1[10] = {1, 1, 1, 5, 5, 7, 8, 12, 13, 14};
constexpr uint8_t EFFECTS_CLASS_3[10] = {1, 16, 17, 17, 5, 7, 8, 12, 13, 14};
constexpr uint8_t EFFECTS_OTHER[10] = {1, 18, 18, 7, 7, 8, 8, 12, 13, 14};

// Damage points at which a hull counts as medium and as large, for its
// sensor height and size class.
constexpr int16_t MEDIUM_HULL = 50;
constexpr int16_t LARGE_HULL = 450;
// The divisors grow with the hull, so of two ships of equal length the one with more damage points
// gets the lower sensor height.
constexpr int32_t HEIGHT_DIVISOR_LARGE = 500;
constexpr int32_t HEIGHT_DIVISOR_MEDIUM = 400;
constexpr int32_t HEIGHT_DIVISOR_SMALL = 300;

// The evasion point lies this far off.
constexpr int32_t SHIP_EVASION_RANGE = 5 * RANGE_PER_NM;   // 20480

// Brings a bearing into 0 up to, but not including, ANGLE_FULL. The remainder keeps the sign of
// its input, so a negative one needs a full turn added: -1 becomes ANGLE_FULL - 1. The 64-bit
// parameter lets callers add turns to a bearing without overflow.
int32_t WrapBearing(int64_t bearing)
{
    int64_t wrapped = bearing % ANGLE_FULL;
    if (wrapped < 0)
        wrapped += ANGLE_FULL;
    return static_cast<int32_t>(wrapped);
}

// A range test: it relies on the runway and pad codes standing together, from AIR_FACILITY_RUNWAY
// to AIR_FACILITY_PAD_HAULDOWN.
bool IsRunwayOrPad(uint32_t type)
{
    return type >= AIR_FACILITY_RUNWAY && type <= AIR_FACILITY_PAD_HAULDOWN;
}

bool IsHangarOrParking(uint32_t type)
{
    return type == AIR_FACILITY_HANGAR || type == AIR_FACILITY_PARKING;
}

// Lets ClearFlagUnlessDamaged count damage to a facility of whatever type.
bool IsAnyFacility(uint32_t)
{
    return true;
}

bool IsCatapultOrElevator(uint32_t type)
{
    return type == AIR_FACILITY_CATAPULT || type == AIR_FACILITY_ELEVATOR;
}

Unit* MakeShip()
{
    return new Ship;
}

}  // namespace

// Null when there is no ship table or it has no row for this id; the callers below then answer 0.
const ShipAnnex* Ship::FindRecord() const
{
    const AnnexTable<ShipAnnex>* const table = Annex::Tables().Ships();
    return table != nullptr ? table->Find(GetAnnexID()) : nullptr;
}

// Length over a divisor chosen by hull points, never below 1. A length of 1200 with 60 points
// gives 1200 / 400 = 3; a length of 250 with 20 points gives 250 / 300 = 0, raised to 1.
uint16_t Ship::SensorHeightOf(uint16_t length, int16_t fullPoints)
{
    int32_t divisor = HEIGHT_DIVISOR_SMALL;
    if (fullPoints >= LARGE_HULL)
        divisor = HEIGHT_DIVISOR_LARGE;
    else if (fullPoints >= MEDIUM_HULL)
        divisor = HEIGHT_DIVISOR_MEDIUM;
    const int32_t height = length / divisor;
    return static_cast<uint16_t>(height == 0 ? 1 : height);
}

Ship::Ship(uint16_t shipAnnexID)
{
    BuildFromAnnex(shipAnnexID);
}

void Ship::BuildFromAnnex(uint16_t id)
{
    const AnnexTable<ShipAnnex>* const table = Annex::Tables().Ships();
    const ShipAnnex* const record = table != nullptr ? table->Find(id) : nullptr;
    // Leaves before anything is written, so an unknown id keeps the ship as it was and reports no
    // error.
    if (record == nullptr)
        return;
    classCode = record->shipCode;
    // Emptied first, so that building a ship a second time does not add to the facilities of the
    // first.
    airFacilities.DeleteAll();
    aircraftRoom = aircraftRoomCap = BuildAirFacilityList(airFacilities, record->airFacilityIDs);
    SetAnnexID(id);
    damageClass[0] = record->vesselCode1;
    damageClass[1] = record->vesselCode2;
    damageClass[2] = record->vesselCode3;
    SetDamagePoints(static_cast<int16_t>(record->damagePoints));
    speedLossLevel = 0;
    CopyTriple(sonarTriples[0], record->vesselTriple1);
    CopyTriple(sonarTriples[1], record->vesselTriple2);
    UnitFromAnnex::TakeNames(*this, record->className, record->typeCode.Text());
    BuildEquipment(*record);
    UnitFromAnnex::CopyTriples(*this, record->triple1, record->triple2, record->triple3);
    // Reads maxDamagePoints, so it has to stay below SetDamagePoints; the horizon in turn is
    // worked out from this height.
    sensorHeight = SensorHeightOf(record->length, maxDamagePoints);
    SetHorizon(HorizonOf(static_cast<int16_t>(sensorHeight)));
}

// Scales the hit by the hull's damage class, takes it off the damage points, then rolls for
// critical effects if the ship still floats. Returns 0 unless this hit sinks her: then 1 when it
// alone matches her full points, otherwise a random multiple of ten from 20 to 120.
int32_t Ship::TakeDamage(int32_t amount, uint32_t kind)
{
    // A sunk ship takes no more, so her loss is posted once; the check also keeps the division by
    // damagePoints below from meeting zero.
    if (damagePoints <= 0)
        return 0;
    const auto hit = static_cast<uint16_t>(std::clamp<int32_t>(amount, 0, UINT16_MAX));
    int32_t effective = DBEnum::Scale_By_Class(hit, static_cast<uint16_t>(kind), damageClass[0]);
    int32_t hits = 0;
    // This kind costs no hull points but brings at least one effect: a scaled 30 gives 3 plus two
    // draws of 0 to 5, so 3 to 13.
    if (kind == KIND_EFFECTS_ONLY) {
        hits = gam2arena::Random(6) + gam2arena::Random(6) + effective / 10;
        hits = std::max(hits, 1);
        effective = 0;
    } else {
        // Measured against the points left before this hit, so a worn hull suffers more effects. A
        // scaled 50 against 100 points left gives 5 + (0 to 5) - 4, that is 1 to 6; small hits
        // often give none.
        hits = effective * 10 / damagePoints + gam2arena::Random(6) - 4;
        hits = std::max(hits, 0);
    }
    int32_t result = 0;
    if (effective != 0) {
        if (effective < damagePoints) {
            // Taken before the subtraction, since RaiseSpeedLossSince needs the level the ship had
            // before the hit.
            const int32_t levelBefore = GetDamageLevel();
            damagePoints = static_cast<int16_t>(damagePoints - effective);
            RaiseSpeedLossSince(levelBefore);
        } else {
            if (gam2side::IsFocusUnit(GetID()))
                gam2side::ClearFocus(GetID());
            PostSunkMessage(TYPE_LETTER);
            damagePoints = 0;
            result = effective >= maxDamagePoints ? 1 : 10 * (gam2arena::Random(6) + gam2arena::Random(6) + 2);
        }
    }
    if (damagePoints == 0) {
        SetFlags(DESTROYED);
    } else {
        // Each effect is drawn separately and gets the raw amount, not the scaled one, as
        // ApplyCriticalHit makes its own checks by class.
        for (int32_t i = 0; i < hits; ++i)
            ApplyCriticalHit(amount, kind);
    }
    // Comes last, once the damage points and the DESTROYED flag stand as this hit leaves them.
    unit2gam::CheckVictoryConditions(GetID());
    return result;
}

// Draws one effect code, lets a chance check cancel it, and posts what remains as an event. Code 0
// means no effect.
void Ship::ApplyCriticalHit(int32_t amount, uint32_t kind)
{
    const uint16_t draw = gam2arena::Random(10);
    const auto hit = static_cast<uint16_t>(std::clamp<int32_t>(amount, 0, UINT16_MAX));
    const auto category = static_cast<uint16_t>(kind);
    uint8_t code = 0;
    bool carriesAmount = false;
    if (kind == KIND_OWN_TABLE) {
        // This table has a single check for all its codes, against the first damage class, and its
        // events carry no amount.
        code = EFFECTS_KIND_16[draw];
        if (!DBEnum::Chance_Check(hit, KIND_OWN_TABLE, damageClass[0]))
            code = 0;
    } else {
        code = classCode == 1 ? EFFECTS_CLASS_1[draw] : classCode == 3 ? EFFECTS_CLASS_3[draw] : EFFECTS_OTHER[draw];
        // A hit that brings effects only cannot cause these three; the draw is lost, not repeated.
        if (kind == KIND_EFFECTS_ONLY && (code == 7 || code == 12 || code == 14))
            code = 0;
        // Codes 1, 16 and 17 pass without a check and take the hit's amount along. The others must
        // pass a check, each against the class value named in its case; a code already set to 0
        // falls to the default.
        switch (code) {
        case 1:
        case 16:
        case 17:
            carriesAmount = true;
            break;
        case 5:
            if (!DBEnum::Chance_Check(hit, category, reserved32))
                code = 0;
            break;
        case 7:
        case 8:
        case 14:
        case 18:
            if (!DBEnum::Chance_Check(hit, category, damageClass[0]))
                code = 0;
            break;
        case 12:
            if (!DBEnum::Chance_Check(hit, category, damageClass[1]))
                code = 0;
            break;
        case 13:
            if (!DBEnum::Chance_Check(hit, category, damageClass[2]))
                code = 0;
            break;
        default:
            break;
        }
    }
    if (code != 0)
        PostOrDrop(MakeMultiActionEvent(GetID(), code, 0, carriesAmount ? hit : 0));
}

void Ship::RemoveFromPlay()
{
    // The aircraft are reported as lost while their records still exist; the deletions below would
    // leave nothing to count.
    if (gam2arena::SideExists(GetSideID())) {
        for (const PlaneRec* record = aircraft.First(); record != nullptr; record = record->GetNext())
            unit2gam::CheckVictoryConditions2(GetSideID(), record->planeAnnexID, AIRCRAFT_LOST_CODE, record->count);
    }
    airFacilities.DeleteAll();
    aircraft.DeleteAll();   // each record tells its mission it is gone
    Unit::RemoveFromPlay();
}

// The aspect values are held in the order visual, infrared, radar, so this one reads index 2.
int16_t Ship::GetRadarSignature(int aspect) const
{
    return static_cast<int16_t>(aspectValues[2].Get(aspect));
}

int16_t Ship::GetVisualSignature(int aspect) const
{
    return static_cast<int16_t>(aspectValues[0].Get(aspect));
}

int16_t Ship::GetInfraredSignature(int aspect) const
{
    return static_cast<int16_t>(aspectValues[1].Get(aspect));
}

// With `a` runways and pads count, with `b` catapults as well; with both, the smaller of the two
// maxima. A pad of 0x20 and a catapult of 0x40 give 0x20 for `a`, 0x40 for `b` and 0x20 for both.
// Without either flag, or without a fitting facility, 0.
uint32_t Ship::GetMaxAircraftSize(bool a, bool b) const
{
    uint32_t largestA = 0;
    uint32_t largestB = 0;
    for (const AnnexEntry* entry = airFacilities.First(); entry != nullptr; entry = entry->GetNext()) {
        const uint32_t type = entry->GetTypeCode();
        if (IsRunwayOrPad(type))
            largestA = std::max(largestA, entry->long1);
        if (IsRunwayOrPad(type) || type == AIR_FACILITY_CATAPULT)
            largestB = std::max(largestB, entry->long1);
    }
    if (a && b)
        return std::min(largestA, largestB);
    if (a)
        return largestA;
    if (b)
        return largestB;
    return 0;
}

// How many more aircraft of the size named in the flags fit aboard. The size sets the least
// facility code that can take them and the room units each one needs; a size not listed counts as
// the largest, 0x80 with 8 units.
int32_t Ship::GetAircraftRoom(uint32_t flags) const
{
    uint32_t code = 0x80;
    int32_t unit = 8;
    switch (flags & 0x0F000000) {
    case 0x01000000:
        code = 0x10;
        unit = 2;
        break;
    case 0x02000000:
        code = 0x20;
        unit = 3;
        break;
    case 0x04000000:
        code = 0x40;
        unit = 4;
        break;
    default:
        break;
    }
    int32_t total = 0;
    for (const AnnexEntry* entry = airFacilities.First(); entry != nullptr; entry = entry->GetNext()) {
        // Rounded down per facility, as leftovers in two of them cannot be joined: with 4 units a
        // plane, rooms of 7 and 5 give 4 + 4 = 8, not 12.
        if (entry->long1 >= code)
            total += entry->byte1 / unit * unit;
    }
    int32_t used = 0;
    for (const PlaneRec* record = aircraft.First(); record != nullptr; record = record->GetNext()) {
        // Aircraft smaller than the asked size are not counted against the room.
        if (record->sizeFactor >= unit)
            used += int32_t{record->count} * record->sizeFactor;
    }
    // An overfull ship gives 0, not a negative number. With 12 units in all, 6 used and 4 a plane,
    // 6 / 4 leaves room for 1.
    const int32_t free = std::clamp<int32_t>(total - used, 0, aircraftRoomCap);
    return free / unit;
}

// A letter without a target class has a negative index and gives 0, as a missing record does.
uint8_t Ship::GetTargetClassByte(char letter) const
{
    const ShipAnnex* const record = FindRecord();
    if (record == nullptr)
        return 0;
    const int index = TargetClassIndex(letter);
    return index >= 0 ? record->bytes[index] : 0;
}

int32_t Ship::GetSpecialValue() const
{
    const ShipAnnex* const record = FindRecord();
    return record != nullptr ? record->bytes[4] : 0;
}

bool Ship::CanAttackType(char letter) const
{
    if (letter == 'P')
        return (capabilityMask & 0x80000000) != 0;
    if (letter == 'S' || letter == 'U')
        return (capabilityMask & 0x3f3) != 0;
    return false;
}

// The bits tested here are all different from those CanAttackType tests.
bool Ship::CanSupportType(char letter) const
{
    return letter == 'S' && (capabilityMask & 0xdc0c) != 0;
}

// Goes by the full points, so damage does not change a ship's class. The limits belong to the
// class above: 139 points give 4, 140 give 8, 450 give 16.
uint8_t Ship::GetSizeClass() const
{
    if (maxDamagePoints < 10)
        return 1;
    if (maxDamagePoints < MEDIUM_HULL)
        return 2;
    if (maxDamagePoints < 140)
        return 4;
    if (maxDamagePoints < LARGE_HULL)
        return 8;
    return 16;
}

// One matching facility at AIR_STATE_DAMAGED or beyond keeps the flag; otherwise it is cleared,
// also when the ship has no facilities. The flag is never set here.
void Ship::ClearFlagUnlessDamaged(uint32_t flag, bool (*matches)(uint32_t type))
{
    for (const AnnexEntry* entry = airFacilities.First(); entry != nullptr; entry = entry->GetNext()) {
        if (entry->GetSecondCode() >= AIR_STATE_DAMAGED && matches(entry->GetTypeCode()))
            return;
    }
    ClearFlags(flag);
}

void Ship::CheckMountFlagA()
{
    ClearFlagUnlessDamaged(UnitFlag::HANGAR_HIT, &IsHangarOrParking);
}

void Ship::CheckMountFlagB()
{
    ClearFlagUnlessDamaged(UnitFlag::FLIGHT_DECK_HIT, &IsAnyFacility);
}

void Ship::CheckMountFlagC()
{
    ClearFlagUnlessDamaged(UnitFlag::AIR_OPS_DAMAGE, &IsCatapultOrElevator);
}

bool Ship::EvadeThreat(Contact& threat)
{
    ContactAim aim;
    threat.GetAim(aim);
    if ((aim.bandWord & THREAT_TO_EVADE) == 0)
        return false;
    // The 0 asks for the ship's present speed to be restored after the evasion.
    return EvadeAtRightAngles(*this, aim.position, 0);
}

// Turns the unit to a point at right angles to the threat's bearing, on a random side, then back
// to its old route. Returns false, with path and speed unchanged, when neither side gives a path.
bool EvadeAtRightAngles(Unit& unit, const LatLonPoint& threatPosition, uint16_t returnKnots)
{
    const uint16_t id = unit.GetID();
    const LatLonPoint here = unit.GetPosition();
    const int32_t bearing = NavMath::Get_Vector(here, threatPosition).bearing;
    const int32_t side = gam2arena::Random(2) == 0 ? -ANGLE_RIGHT : ANGLE_RIGHT;
    const uint16_t before = unit.speed;
    const int16_t altitude = unit.PositionObject::GetAltitude();
    uint16_t escape = unit.GetMaxSpeedAtAltitude(PlantSetting::FLANK, altitude);
    // Lower settings are tried only while nothing beats the present speed, and the best so far is
    // kept: at 20 knots, with 18 at flank and 22 one setting down, it stops at 22.
    for (int16_t setting = PlantSetting::FLANK - 1; setting >= PlantSetting::IDLE && escape <= before; --setting)
        escape = std::max(escape, unit.GetMaxSpeedAtAltitude(setting, altitude));

    Chain<PositionNode> escapeRoute;   // deletes the points when done
    auto* const point =
        new PositionNode(NavMath::Get_LatLonPoint_From_Vector(here, SHIP_EVASION_RANGE, WrapBearing(int64_t{bearing} + side)));
    const GameTime now(gam2arena::GetGameTime());
    point->AddEvent(MakeMissionUnitEvent(id, GameTime()));
    // Hung on the evasion point, not posted, so that the speed comes back there; the escape speed
    // is posted for now at the end.
    point->AddEvent(MakeSetSpeedEvent(id, returnKnots != 0 ? returnKnots : before, GameTime()));
    escapeRoute.Append(point);
    // A copy, because escapeRoute deletes its points while the unit's own path is still in use.
    if (PositionNode* const rest = PositionNode::CopyChain(unit.GetPath()))
        escapeRoute.Append(rest);
    bool found = Game2UI::BuildNavPath(id, point);
    if (!found) {
        // Half a turn more is the other side: a threat at 30 degrees with the right-hand side
        // gives 120, then 300. The same point is moved, so its events and the route behind it
        // stay.
        point->SetPosition(NavMath::Get_LatLonPoint_From_Vector(
            here, SHIP_EVASION_RANGE, WrapBearing(int64_t{bearing} + side + ANGLE_HALF)));
        point->UpdateXY();
        found = Game2UI::BuildNavPath(id, point);
    }
    if (!found)
        return false;
    Game2UI::SetUnitPath(id, point);
    PostOrDrop(MakeSetSpeedEvent(id, escape, now));
    return true;
}

void Ship::GetStatus(UnitStatus& status) const
{
    char sizeName[UnitStatus::LINE_SIZE] = {};
    DBEnum::GetAircraftSizeName(GetMaxAircraftSize(true, false), sizeName);
    char count[UnitStatus::LINE_SIZE] = {};
    // Ready aircraft over all aboard: three ready out of eight show as "3/8".
    std::snprintf(count, sizeof count, "%u/%u", static_cast<unsigned>(CountFlaggedAircraft(aircraft)),
                  static_cast<unsigned>(CountAircraft(aircraft)));
    FillVesselStatus(status, nullptr, nullptr, sizeName, count);
}

// LoadFields reads these in the same order, so a change here needs the same change there. The type
// letter is the exception: LoadFields does not read it, so the stream must already be past it.
void Ship::SaveFields(std::ostream& out) const
{
    SaveField(out, static_cast<uint8_t>(TYPE_LETTER));
    SaveField(out, GetAnnexID());
    SaveField(out, classCode);
    airFacilities.Save(out);
    aircraft.Save(out);
    SaveField(out, sensorHeight);
    SaveField(out, aircraftRoomCap);
    SaveField(out, aircraftRoom);
    SaveVesselFields(out);
}

bool Ship::LoadFields(std::istream& in)
{
    uint16_t annex = 0;
    LoadField(in, annex);
    LoadField(in, classCode);
    // Stops at the first list that fails; the result then stays false whatever the later reads do.
    bool read = in && airFacilities.Load(in) && aircraft.Load(in);
    LoadField(in, sensorHeight);
    LoadField(in, aircraftRoomCap);
    LoadField(in, aircraftRoom);
    SetAnnexID(annex);
    capabilityMask = 0;
    read = read && in && LoadVesselFields(in);
    // The fields read so far are not undone, so a ship that failed to load may be partly filled.
    if (!read)
        ErrorBox("Ship::LoadFields: the ship's record is cut short or damaged");
    return read;
}

uint32_t CountAircraft(const PlaneRecList& list)
{
    return list.CountAircraft();
}

uint32_t CountFlaggedAircraft(const PlaneRecList& list)
{
    return list.CountReadyAircraft();
}

// Has to run before UnitFactory is asked for a unit by the ship's letter.
void RegisterShipClass()
{
    UnitFactory::Register(Ship::TYPE_LETTER, &MakeShip);
}
