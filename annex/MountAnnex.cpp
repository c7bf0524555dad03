// MountAnnex.cpp: the file layout of a mount.dat or magazine.dat record, and
// whether a unit's mounts can carry a loadout.
#include "annex/MountAnnex.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "annex/WeaponRec.h"

// Writes and reads mount and magazine records, and works out how many complete loads of a loadout
// a set of stocks can supply. CanEngage touches no record of this class: it matches the loadout's
// weapon records to stock entries by weapon ID, and the scarcest weapon sets the answer.
void MountAnnex::Save(std::ostream& out, uint32_t annexVersion) const
{
    SaveKey(out);
    SaveField(out, code);
    WriteAnnexList(out, sensorIDs);
    WriteAnnexList(out, weaponRecIDs);
    SaveField(out, rateOfFire);
    SaveField(out, capacity);
    SaveField(out, value);
    SaveField(out, mountFlags);
    name.Save(out);
    if (annexVersion != 0)
        SaveField(out, lastValue);
}

bool MountAnnex::Read(std::istream& in)
{
    LoadKey(in);
    LoadField(in, code);
    ReadAnnexList(in, sensorIDs, 2);
    ReadAnnexList(in, weaponRecIDs, 2);
    LoadField(in, rateOfFire);
    LoadField(in, capacity);
    LoadField(in, value);
    LoadField(in, mountFlags);
    name.Load(in);
    if (GetAnnexVersion() != 0)
        LoadField(in, lastValue);
    return static_cast<bool>(in);
}

int32_t MountAnnex::CanEngage(uint16_t unitID, const StockChain& mounts, const LoadoutAnnex& loadout)
{
    bool ownEntries = false;
    // The condition tests ownEntries before the next pass, so a hit is not overwritten by a later
    // entry.
    for (const StockEntry* entry = mounts.First(); entry != nullptr && !ownEntries; entry = entry->GetNext())
        ownEntries = entry->unitID == unitID;
    int32_t loads = LOADS_UNLIMITED;
    // Once loads is 0 no further weapon can raise it, so the scan ends.
    for (const IDNode* id = loadout.weaponRecIDs.First(); id != nullptr && loads != 0; id = id->GetNext()) {
        const WeaponRec* rec = Annex::FindWeaponRecord(id->GetKey());
        if (rec == nullptr || Annex::FindWeapon(rec->weaponID) == nullptr)
            continue;
        bool held = false;
        uint32_t rounds = 0;
        for (const StockEntry* entry = mounts.First(); entry != nullptr; entry = entry->GetNext()) {
            if (entry->weaponID != rec->weaponID || (ownEntries && entry->unitID != unitID))
                continue;
            // Set even when the entry's count is 0, so a record needing no rounds still passes
            // with an empty mount.
            held = true;
            rounds += entry->count;
        }
        if (!held)
            return 0;
        // Skipping 0 also avoids dividing by it. With 7 rounds at 2 per load this gives 3; a
        // second weapon with 4 rounds at 4 per load lowers it to 1.
        if (rec->shotsLeft != 0)
            loads = static_cast<int32_t>(std::min<uint32_t>(static_cast<uint32_t>(loads), rounds / rec->shotsLeft));
    }
    return loads;
}
