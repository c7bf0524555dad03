// UnitDetection.cpp: the unit's detection operations that need only the unit
// model and the map: the terrain and line-of-sight tests, the detection
// reach, and the detection and data-link operations, which are the
// engagement model's (engagement/UnitDetection.h).
#include "units/Unit.h"

#include <algorithm>

#include "core/NavMath.h"
#include "core/Units.h"
#include "engagement/UnitDetection.h"
#include "units/DetectionOptions.h"
#include "world/Game2UI2.h"
#include "world/Map.h"

namespace {

int32_t RangeInMiles(const LatLonPoint& from, const LatLonPoint& to)
{
    return NavMath::Get_Range(from, to) / RANGE_PER_NM;
}

}  // namespace

bool Unit::DetectUnit(Unit& other)
{
    return unit_detection::DetectUnitOf(*this, other);
}

void Unit::UpdatePairDetection(Unit& other)
{
    unit_detection::UpdatePairDetectionOf(*this, other);
}

int32_t Unit::UpdateDataLink(Unit& other, int32_t range, uint8_t sight, uint8_t withinHorizon, uint16_t options)
{
    return UnitDetection::UpdateDataLink(*this, other, range, sight, withinHorizon, options);
}

void Unit::ReportToBase(Unit& other)
{
    unit_detection::ReportToBaseOf(*this, other);
}

SignatureRecord* Unit::BuildJammingEntry(const NavVector& vector) const
{
    return unit_detection::BuildJammingEntryOf(*this, vector);
}

void Unit::LeaveDataLink()
{
    UnitDetection::LeaveDataLink(*this);
}

void Unit::NoteHostileAct(uint16_t attackerID)
{
    UnitDetection::NoteHostileAct(*this, attackerID);
}

// The slope test compares whole nautical miles. A unit right on top of the
// other (or of the highest point) gives a distance of 0 there: nothing can
// stand between them, so the answer is clear rather than a division by 0.
uint8_t Unit::HasTerrainLineOfSight(Unit& other)
{
    return TerrainClear(other);
}

bool Unit::CanSeeTarget(const Unit& target) const
{
    return TerrainClear(target) != 0;
}

uint8_t Unit::TerrainClear(const Unit& other) const
{
    if (gMap == nullptr)
        return 1;
    const ElevationPoint peak = gMap->Get_Highest_Point_Between(GetPosition(), other.GetPosition());
    return TerrainClearPast(peak, GetPosition(), GetAltitude(), other.GetPosition(), other.GetAltitude());
}

uint8_t TerrainClearPast(const ElevationPoint& peak, LatLonPoint from, int32_t fromAltitude, LatLonPoint to,
                         int32_t toAltitude)
{
    const bool fromLower = fromAltitude <= toAltitude;
    const LatLonPoint lowerAt = fromLower ? from : to;
    const LatLonPoint higherAt = fromLower ? to : from;
    const int32_t low = fromLower ? fromAltitude : toAltitude;
    const int32_t high = fromLower ? toAltitude : fromAltitude;
    const int32_t h = peak.value;
    if (low > h)
        return 1;
    if (high < h)
        return 0;
    const int32_t d1 = RangeInMiles(lowerAt, higherAt);
    const int32_t d2 = RangeInMiles(lowerAt, peak.position);
    if (d1 <= 0 || d2 <= 0)
        return 1;
    const uint32_t toHigher = static_cast<uint32_t>((high - low) * 32) / static_cast<uint32_t>(d1);
    const uint32_t toPeak = static_cast<uint32_t>((h - low) * 32) / static_cast<uint32_t>(d2);
    return toHigher <= toPeak ? 0 : 1;
}

uint8_t Unit::LineOfSightTo(const Unit& other) const
{
    if (gMap == nullptr)
        return 1;
    return gMap->Is_Path_Clear(GetPosition(), other.GetPosition()) ? 1 : 0;
}

uint8_t Unit::LineOfSightToFacility(const Unit& other) const
{
    if (gMap == nullptr)
        return 1;
    return gMap->Crosses_Coast_At_Most_Once(GetPosition(), other.GetPosition()) ? 1 : 0;
}
