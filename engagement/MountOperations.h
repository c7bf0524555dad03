// MountOperations.h: the engagement model's mount operations (reload,
// transfers from the magazines, reach, ratings, engagement queries, point
// defence, launches, a record's target test), installed behind Mount's
// operations by InstallMountOperations (EngagementFills.h).
#pragma once

#include <cstdint>
#include <iosfwd>

#include "units/Mount.h"

struct LatLonPoint;
struct NavVector;
class TimedRecord;
class WeaponRec;

namespace mount_operations {
// The operations installed behind the unit model's mount calls.
void Reload(Mount& mount, uint8_t seconds);
bool TransferFromMagazines(Mount& mount, Mount::MountList& magazines, uint32_t value);
uint16_t GetLongestReach(const Mount& mount, uint32_t targetMask);
uint16_t GetLongestReachOfList(const Mount::MountList& mounts, uint32_t targetMask);
void GetLongestReachesOfList(const Mount::MountList& mounts, const uint32_t* masks, uint16_t* longest, int count);
uint16_t GetShortestReach(const Mount& mount, uint32_t targetMask);
int32_t SumWeaponRatings(const Mount& mount, uint32_t targetMask, uint8_t flag);
bool FireWeapon(Mount& mount, uint32_t targetValue, const NavVector& toTarget, TimedRecord& record,
                int32_t targetCourse, uint16_t targetSpeed);
void QueryEngagements(Mount& mount, const Mount::EngagementQuery& query, const LatLonPoint& targetPosition);
uint8_t PointDefenseShot(Mount& mount, TimedRecord& record, uint8_t count, uint16_t sectorMask, std::ostream* log);
bool Launch(Mount& mount, TimedRecord& record);
// WeaponRec::CanFireAt for the unit model's record call.
uint32_t CanFireAt(const WeaponRec& record, uint32_t targetMask, bool allowGuns);
}  // namespace mount_operations
