// MountOperations.cpp: what a mount does (Mount's operations): its
// per-step reload, the transfer of rounds from the magazines, its reach and
// rating over its weapon records with the reach walks of a mount list
// (MountListReach.h), the engagement query and fire request passed on to
// them, the point-defence shot step and the launch of an engagement entry.
// The launches themselves are MountLaunch.cpp, the search for a sensor to
// guide a weapon MountGuidance.cpp.
#include <algorithm>

#include "annex/AnnexTables.h"
#include "annex/TimedRecord.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "core/gam2arena.h"
#include "engagement/CombatReport.h"
#include "engagement/ReadinessCycle.h"
#include "engagement/WeaponFireCalls.h"
#include "engagement/WeaponMaxRange.h"
#include "units/Mount.h"
#include "units/MountListReach.h"
#include "units/Unit.h"

namespace mount_operations {
constexpr uint32_t MOUNT_OPERATIONS_SURFACE_CLASSES = 0x7C1;
constexpr uint32_t MOUNT_OPERATIONS_NEEDS_GUIDANCE = 0x2001;
constexpr int32_t MOUNT_OPERATIONS_PERIOD_SECONDS = 30;

Unit* OwnerUnit(const Mount& mount)
{
    MovingObject* const owner = mount.GetOwner();
    return owner != nullptr ? owner->AsUnit() : nullptr;
}

// Marks a mount or magazine busy unless it is damaged or destroyed.
void MarkBusy(Mount& mount)
{
    if (mount.state != Mount::STATE_DAMAGED && mount.state != Mount::STATE_DESTROYED)
        mount.state = Mount::STATE_BUSY;
}

uint16_t Room(uint16_t whole, uint16_t used, uint16_t moving)
{
    const uint32_t taken = uint32_t{used} + moving;
    return taken < whole ? static_cast<uint16_t>(whole - taken) : uint16_t{0};
}


// The reach of every weapon record against the mask, capped for surface
// targets of a guided weapon by the owner's horizon; `keep` picks the one
// kept. `weapons` is weapon.dat's table (Annex::Tables().Weapons()), which
// the list walk looks up once. In line: the list walk asks it of mount
// after mount.
template <typename Keep>
[[gnu::always_inline]] inline uint16_t Reach(const Mount& mount, uint32_t targetMask, Keep keep,
                                             const AnnexTable<WeaponAnnex>* weapons)
{
    uint16_t result = 0;
    if (mount.state != Mount::STATE_READY)
        return 0;
    // The owner (a dynamic cast) and the weapon's record are looked up only
    // for a surface target, the one case the cap applies to.
    const bool surface = (targetMask & MOUNT_OPERATIONS_SURFACE_CLASSES) != 0;
    uint32_t cap = 0;
    bool capKnown = false;
    for (const WeaponRec* weapon = mount.weapons.First(); weapon != nullptr; weapon = weapon->GetNext()) {
        uint32_t reach = WeaponMaxRange::Of(*weapon, targetMask, weapons);
        if (reach == 0)
            continue;
        const WeaponAnnex* record = surface ? weapons->Find(weapon->weaponID) : nullptr;
        if (record != nullptr && (record->weaponFlags & MOUNT_OPERATIONS_NEEDS_GUIDANCE) != 0) {
            if (!capKnown) {
                const Unit* const owner = OwnerUnit(mount);
                cap = uint32_t{owner != nullptr ? owner->GetHorizon() : uint16_t{0}} * 10 + 320;
                capKnown = true;
            }
            reach = std::min(reach, cap);
        }
        result = keep(result, static_cast<uint16_t>(std::min<uint32_t>(reach, UINT16_MAX)));
    }
    return result;
}

uint16_t KeepLonger(uint16_t kept, uint16_t reach)
{
    return std::max(kept, reach);
}

}  // namespace mount_operations

// The mount's round counters, then each weapon record's own cycle (as
// WeaponRec::UpdateReadiness has it), in line.
void Mount::Reload(uint8_t seconds)
{
    ReadinessCycle::Step(fireInterval, countdown, roundsReady, seconds, false);
    for (WeaponRec* weapon = weapons.First(); weapon != nullptr; weapon = weapon->GetNext())
        ReadinessCycle::Step(weapon->fireInterval, weapon->cycleTimer, weapon->readyShots, seconds, true);
}

bool Mount::TransferFromMagazines(MountList& magazines, uint32_t value)
{
    if (state != STATE_BUSY && !(state == STATE_READY && transferBlock == 0))
        return false;
    const Unit* owner = mount_operations::OwnerUnit(*this);
    bool started = false;
    for (Mount* magazine = magazines.First(); magazine != nullptr; magazine = magazine->GetNext()) {
        for (WeaponRec* source = magazine->weapons.First(); source != nullptr; source = source->GetNext()) {
            for (WeaponRec* into = weapons.First(); into != nullptr; into = into->GetNext()) {
                if (into->weaponID != source->weaponID || Annex::FindWeapon(into->weaponID) == nullptr)
                    continue;
                using mount_operations::Room;
                const uint16_t amount = std::min({Room(into->secondValue, into->shotsLeft, into->thirdValue),
                                                  Room(emptySpace, 0, inTransfer),
                                                  Room(source->shotsLeft, 0, source->thirdValue)});
                if (amount == 0)
                    continue;
                RoundTransferOrder order;
                order.amount = amount;
                order.mountID = GetKey();
                order.weaponRecID = into->GetKey();
                order.unitID = owner != nullptr ? owner->GetID() : uint16_t{0};
                order.magazineID = magazine->GetKey();
                order.sourceRecID = source->GetKey();
                order.passedValue = value;
                constexpr int32_t period = mount_operations::MOUNT_OPERATIONS_PERIOD_SECONDS;
                const int32_t delay = source->fireInterval >= 0 ? source->fireInterval
                                                                : -period * source->fireInterval;
                order.due = GameTime(gam2arena::GetGameTime() + static_cast<uint32_t>(delay));
                WeaponFire::PostReload(order);
                inTransfer = static_cast<uint16_t>(inTransfer + amount);
                into->thirdValue = static_cast<uint16_t>(into->thirdValue + amount);
                magazine->inTransfer = static_cast<uint16_t>(magazine->inTransfer + amount);
                source->thirdValue = static_cast<uint16_t>(source->thirdValue + amount);
                mount_operations::MarkBusy(*magazine);
                mount_operations::MarkBusy(*this);
                started = true;
            }
        }
    }
    return started;
}

uint16_t Mount::GetLongestReach(uint32_t targetMask) const
{
    return mount_operations::Reach(*this, targetMask, &mount_operations::KeepLonger, Annex::Tables().Weapons());
}

// GetLongestReach over a mount list, each mount's reach worked out in line.
uint16_t MountListReach::Longest(const Mount::MountList& mounts, uint32_t targetMask)
{
    uint16_t longest = 0;
    const AnnexTable<WeaponAnnex>* const weapons = Annex::Tables().Weapons();
    for (const Mount* mount = mounts.First(); mount != nullptr; mount = mount->GetNext())
        longest = std::max(longest,
                           mount_operations::Reach(*mount, targetMask, &mount_operations::KeepLonger, weapons));
    return longest;
}

// Longest against `count` masks in one walk of the list,
// longest[i] for masks[i]: each weapon's weapon.dat record is looked up once
// for all the masks, and the owner's horizon once per mount, as Reach does.
void MountListReach::LongestEach(const Mount::MountList& mounts, const uint32_t* masks, uint16_t* longest, int count)
{
    for (int i = 0; i < count; ++i)
        longest[i] = 0;
    const AnnexTable<WeaponAnnex>* const weapons = Annex::Tables().Weapons();
    if (weapons == nullptr)
        return;   // without the table no weapon has a range
    for (const Mount* mount = mounts.First(); mount != nullptr; mount = mount->GetNext()) {
        if (mount->state != Mount::STATE_READY)
            continue;
        uint32_t cap = 0;
        bool capKnown = false;
        for (const WeaponRec* weapon = mount->weapons.First(); weapon != nullptr; weapon = weapon->GetNext()) {
            if (weapon->shotsLeft == 0)
                continue;
            const WeaponAnnex* const record = weapons->Find(weapon->weaponID);
            if (record == nullptr || record->GetWeaponKind() == WEAPON_KIND_DECOY)
                continue;
            for (int i = 0; i < count; ++i) {
                uint32_t reach = WeaponMaxRange::OfRecord(*record, masks[i]);
                if (reach == 0)
                    continue;
                if ((masks[i] & mount_operations::MOUNT_OPERATIONS_SURFACE_CLASSES) != 0
                    && (record->weaponFlags & mount_operations::MOUNT_OPERATIONS_NEEDS_GUIDANCE) != 0) {
                    if (!capKnown) {
                        const Unit* const owner = mount_operations::OwnerUnit(*mount);
                        cap = uint32_t{owner != nullptr ? owner->GetHorizon() : uint16_t{0}} * 10 + 320;
                        capKnown = true;
                    }
                    reach = std::min(reach, cap);
                }
                longest[i] = std::max(longest[i], static_cast<uint16_t>(std::min<uint32_t>(reach, UINT16_MAX)));
            }
        }
    }
}

uint16_t Mount::GetShortestReach(uint32_t targetMask) const
{
    return mount_operations::Reach(
        *this, targetMask, [](uint16_t kept, uint16_t reach) { return kept == 0 ? reach : std::min(kept, reach); },
        Annex::Tables().Weapons());
}

int32_t Mount::SumWeaponRatings(uint32_t targetMask, uint8_t flag) const
{
    if (state != STATE_READY)
        return 0;
    int32_t sum = 0;
    for (const WeaponRec* weapon = weapons.First(); weapon != nullptr; weapon = weapon->GetNext())
        sum += static_cast<int32_t>(weapon->CanFireAt(targetMask, flag != 0));
    return sum;
}

bool Mount::FireWeapon(uint32_t targetValue, const NavVector& toTarget, TimedRecord& record, int32_t targetCourse,
                       uint16_t targetSpeed)
{
    WeaponRec* weapon = weapons.Find(record.weaponRecKey);
    return weapon != nullptr && weapon->CanEngage(targetValue, toTarget, record, targetCourse, targetSpeed, *this);
}

void Mount::QueryEngagements(const EngagementQuery& query, const LatLonPoint& targetPosition)
{
    if (state != STATE_READY || query.chain == nullptr)
        return;
    const Unit* owner = mount_operations::OwnerUnit(*this);
    const uint16_t firingID = owner != nullptr ? owner->GetID() : query.firingID;
    // The query's start of the search holds for its own firing unit only.
    const TimedRecord* const after = firingID == query.firingID ? query.scanAfter : nullptr;
    for (WeaponRec* weapon = weapons.First(); weapon != nullptr; weapon = weapon->GetNext())
        weapon->BuildEngagement(query.targetMask, query.toTarget, *query.chain, *this, firingID,
                                query.targetID, query.targetCourse, query.targetSpeed, targetPosition,
                                query.rejectMask, after, query.atFire);
}

uint8_t Mount::PointDefenseShot(TimedRecord& record, uint8_t count, uint16_t sectorMask, std::ostream* log)
{
    const bool inArc = (arcMask & sectorMask) != 0;
    WeaponRec* weapon = weapons.Find(record.weaponRecKey);
    if (weapon == nullptr)
        return 0;
    int32_t offered = std::min<int32_t>(static_cast<int8_t>(record.quantity), roundsReady);
    offered = std::min<int32_t>(offered, weapon->GetReadyShots());
    int8_t kills = 0;
    const uint8_t used = weapon->FirePointDefense(this, record.idD, inArc, static_cast<int8_t>(count),
                                                  static_cast<int8_t>(offered), kills, log);
    roundsReady = static_cast<int8_t>(roundsReady - used);
    emptySpace = static_cast<uint16_t>(emptySpace + used);
    return kills != 0 ? uint8_t{1} : uint8_t{0};
}

bool Mount::Launch(TimedRecord& record)
{
    WeaponRec* weapon = weapons.Find(record.weaponRecKey);
    if (weapon == nullptr || weapon->shotsLeft == 0)
        return true;
    uint8_t launched = 0;
    if (record.idD == 0) {
        launched = LaunchAtPosition(record.position, *weapon, record.quantity, 1, 0);
    } else {
        launched = LaunchAtUnit(record, *weapon);
        if (launched != 0) {
            const Unit* owner = mount_operations::OwnerUnit(*this);
            if (Unit* target = gam2arena::FindUnit(record.idD); target != nullptr && owner != nullptr)
                target->NoteHostileAct(owner->GetID());
        }
    }
    if (launched == 0)
        return record.quantity == 0;
    if (const Unit* owner = mount_operations::OwnerUnit(*this); owner != nullptr)
        CombatReport::Launch(*owner, weapon->weaponID, launched, record.idD);
    // The one decrease of the ready rounds for a launch: the launches at a
    // position or a unit leave the counter to this step.
    roundsReady = static_cast<int8_t>(roundsReady - launched);
    emptySpace = static_cast<uint16_t>(emptySpace + launched);
    if (launched < record.quantity) {
        record.quantity = static_cast<uint8_t>(record.quantity - launched);
        return false;
    }
    return true;
}
