// Mount.cpp: a mount built from its record, its owner link, its readiness
// orders and its saved form. What it does is the engagement model's
// (engagement/MountOperations.cpp, MountLaunch.cpp, MountGuidance.cpp).
#include "units/Mount.h"

#include <istream>
#include <ostream>

#include "annex/AnnexTables.h"
#include "core/StreamFields.h"
#include "units/SensorFactory.h"
#include "units/UnitComponents.h"

Mount::Mount(uint16_t mountID, MovingObject* newOwner, uint32_t sectors) : owner(newOwner)
{
    // The owner also decides the table, so a magazine is built with a null owner and can only be
    // given one afterwards, through SetOwner.
    const AnnexTable<MountAnnex>* table =
        newOwner != nullptr ? Annex::Tables().Mounts() : Annex::Tables().Magazines();
    const MountAnnex* record = table != nullptr ? table->Find(mountID) : nullptr;
    // Leaving here keeps the member defaults, so a mount whose record was not found has
    // mountAnnexID 0, no weapons and no capacity.
    if (record == nullptr)
        return;
    const uint16_t loaded = BuildWeaponRecList(weapons, record->weaponRecIDs);
    fireInterval = static_cast<int8_t>(record->rateOfFire);
    arcMask = static_cast<uint16_t>(sectors);
    // Needs arcMask set beforehand, since the sensors get the mask already narrowed to 16 bits.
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
    // Damage holds against every order but repair: even STATE_DESTROYED leaves a damaged mount
    // damaged.
    if (state == STATE_DAMAGED) {
        if (order == ORDER_REPAIR)
            state = STATE_READY;
        return;
    }
    // Orders share the numbers of the states, so these three are stored as they come. ORDER_REPAIR
    // (8) is no state and falls to the else branch, which makes a busy mount ready.
    if (order == static_cast<int32_t>(STATE_BUSY) || order == static_cast<int32_t>(STATE_DAMAGED)
        || order == static_cast<int32_t>(STATE_DESTROYED))
        state = static_cast<uint32_t>(order);
    else
        state = STATE_READY;
}

bool Mount::RoundCountersEqual() const
{
    return capacity != 0 && emptySpace == capacity;
}

// The fields go out in the order Load reads them; a change to one needs the same change in the
// other, or every later field is read from the wrong bytes.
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
    // The stream is tested before each list, so a record cut short in the fields above never
    // reaches the list's own loading.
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
    // One test covers the fields since the sensors, because a failed stream stays failed through
    // the reads that follow.
    return static_cast<bool>(in);
}
