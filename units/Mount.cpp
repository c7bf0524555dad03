// Mount.cpp: a mount built from its record, its owner link, its saved form,
// and the hand-over of its operations to the engagement model (UnitsCalls.h),
// with the walk of a mount list for its longest reach (MountListReach.h).
#include "units/Mount.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "annex/AnnexTables.h"
#include "core/StreamFields.h"
#include "units/MountListReach.h"
#include "units/SensorFactory.h"
#include "units/UnitComponents.h"
#include "units/UnitsCalls.h"

// The installed walks are only read on these paths, which the pair passes
// take on worker threads.
uint16_t MountListReach::Longest(const Mount::MountList& mounts, uint32_t targetMask)
{
    if (const LongestWalk walk = UnitsCallsSeam().Get().longestWalk)
        return walk(mounts, targetMask);
    uint16_t longest = 0;
    for (const Mount* mount = mounts.First(); mount != nullptr; mount = mount->GetNext())
        longest = std::max(longest, mount->GetLongestReach(targetMask));
    return longest;
}

void MountListReach::LongestEach(const Mount::MountList& mounts, const uint32_t* masks, uint16_t* longest,
                                 int count)
{
    if (const LongestEachWalk walk = UnitsCallsSeam().Get().longestEachWalk) {
        walk(mounts, masks, longest, count);
        return;
    }
    for (int i = 0; i < count; ++i)
        longest[i] = Longest(mounts, masks[i]);
}

Mount::Mount(uint16_t mountID, MovingObject* newOwner, uint32_t sectors) : owner(newOwner)
{
    const AnnexTable<MountAnnex>* table =
        newOwner != nullptr ? Annex::Tables().Mounts() : Annex::Tables().Magazines();
    const MountAnnex* record = table != nullptr ? table->Find(mountID) : nullptr;
    if (record == nullptr)
        return;
    const uint16_t loaded = BuildWeaponRecList(weapons, record->weaponRecIDs);
    fireInterval = static_cast<int8_t>(record->rateOfFire);
    arcMask = static_cast<uint16_t>(sectors);
    BuildMountSensorList(sensors, record->sensorIDs, newOwner, arcMask);
    capacity = record->capacity;
    // More rounds loaded than the mount holds leaves no room, not the
    // 16-bit wrap of the difference (some 65,000 rounds).
    emptySpace = loaded < capacity ? static_cast<uint16_t>(capacity - loaded) : uint16_t{0};
    mountAnnexID = mountID;
    capabilities = record->mountFlags;
}

void Mount::SetOwner(MovingObject* newOwner)
{
    owner = newOwner;
    for (Sensor* sensor = sensors.First(); sensor != nullptr; sensor = sensor->GetNext())
        sensor->SetOwner(newOwner);
}

void Mount::SetState(int32_t order)
{
    if (state == STATE_DESTROYED)
        return;
    if (state == STATE_DAMAGED) {
        if (order == ORDER_REPAIR)
            state = STATE_READY;
        return;
    }
    if (order == static_cast<int32_t>(STATE_BUSY) || order == static_cast<int32_t>(STATE_DAMAGED)
        || order == static_cast<int32_t>(STATE_DESTROYED))
        state = static_cast<uint32_t>(order);
    else
        state = STATE_READY;
}

void Mount::Reload(uint8_t seconds)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.reload != nullptr)
        calls.reload(*this, seconds);
}

bool Mount::RoundCountersEqual() const
{
    return capacity != 0 && emptySpace == capacity;
}

bool Mount::TransferFromMagazines(MountList& magazines, uint32_t value)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.transferFromMagazines != nullptr
           && calls.transferFromMagazines(*this, magazines, value);
}

uint16_t Mount::GetLongestReach(uint32_t targetMask) const
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.getLongestReach != nullptr ? calls.getLongestReach(*this, targetMask) : 0;
}

uint16_t Mount::GetShortestReach(uint32_t targetMask) const
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.getShortestReach != nullptr ? calls.getShortestReach(*this, targetMask) : 0;
}

int32_t Mount::SumWeaponRatings(uint32_t targetMask, uint8_t flag) const
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.sumWeaponRatings != nullptr ? calls.sumWeaponRatings(*this, targetMask, flag)
                                             : 0;
}

bool Mount::FireWeapon(uint32_t targetValue, const NavVector& toTarget, TimedRecord& record,
                       int32_t targetCourse, uint16_t targetSpeed)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.fireWeapon != nullptr
           && calls.fireWeapon(*this, targetValue, toTarget, record, targetCourse, targetSpeed);
}

bool Mount::Launch(TimedRecord& record)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.launch == nullptr || calls.launch(*this, record);
}

void Mount::QueryEngagements(const EngagementQuery& query, const LatLonPoint& targetPosition)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.queryEngagements != nullptr)
        calls.queryEngagements(*this, query, targetPosition);
}

uint8_t Mount::PointDefenseShot(TimedRecord& record, uint8_t count, uint16_t sectorMask, std::ostream* log)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.pointDefenseShot != nullptr
               ? calls.pointDefenseShot(*this, record, count, sectorMask, log)
               : uint8_t{0};
}

bool Mount::FindGuidance(uint16_t targetID, const WeaponAnnex& weapon, uint8_t mode, uint16_t& outMountID,
                         uint16_t& outSensorID, uint8_t sensorValue, uint8_t shortTime)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.findGuidance != nullptr
           && calls.findGuidance(*this, targetID, weapon, mode, outMountID, outSensorID, sensorValue,
                                       shortTime);
}

uint8_t Mount::LaunchAtPosition(const LatLonPoint& target, WeaponRec& weapon, uint8_t wanted, int32_t sensorMode,
                                int32_t setting)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.launchAtPosition != nullptr
               ? calls.launchAtPosition(*this, target, weapon, wanted, sensorMode, setting)
               : uint8_t{0};
}

uint8_t Mount::LaunchAtUnit(TimedRecord& record, WeaponRec& weapon)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.launchAtUnit != nullptr ? calls.launchAtUnit(*this, record, weapon) : uint8_t{0};
}

void Mount::Save(std::ostream& out) const
{
    SaveKey(out);
    SaveField(out, state);
    SaveField(out, mountCode);
    weapons.Save(out);
    SaveField(out, fireInterval);
    SaveField(out, countdown);
    SaveField(out, roundsReady);
    SaveSensorList(sensors, out);
    SaveField(out, mountAnnexID);
    SaveField(out, arcMask);
    SaveField(out, capacity);
    SaveField(out, emptySpace);
    SaveField(out, transferBlock);
    SaveField(out, inTransfer);
    SaveField(out, capabilities);
}

bool Mount::Load(std::istream& in)
{
    LoadKey(in);
    LoadField(in, state);
    LoadField(in, mountCode);
    if (!in || !weapons.Load(in))
        return false;
    LoadField(in, fireInterval);
    LoadField(in, countdown);
    LoadField(in, roundsReady);
    if (!in || !LoadSensorList(sensors, in, owner, "Mount::Load"))
        return false;
    LoadField(in, mountAnnexID);
    LoadField(in, arcMask);
    LoadField(in, capacity);
    LoadField(in, emptySpace);
    LoadField(in, transferBlock);
    LoadField(in, inTransfer);
    LoadField(in, capabilities);
    return static_cast<bool>(in);
}
