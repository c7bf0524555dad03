// PlaneAnnex.cpp: the file layout of a plane.dat record and the loadout
// range lookup.
#include "annex/PlaneAnnex.h"

#include <istream>
#include <ostream>

// Writes and reads plane records and looks up the range that goes with a loadout. The file holds
// bare loadout IDs, while in memory each is paired with a value, which GetCombatRange returns.
// Read sets those values and the other figures missing from the file to 0, so they have to be
// filled in again after each read before the lookup is useful.
uint16_t PlaneAnnex::GetCombatRange(uint16_t loadoutID) const
{
    // Loadout 0 and a loadout the plane does not list fall through to usableRange; a listed one
    // returns its own value even when that is 0.
    if (loadoutID != 0)
        if (const NavIDNode* const entry = loadouts.Find(loadoutID))
            return entry->GetValue();
    return usableRange;
}

// Read calls this because the stream does not supply these figures, and a reused record would
// otherwise keep those of its earlier contents.
void PlaneAnnex::ClearWorkedOutFigures()
{
    usableRange = 0;
    for (int i = 0; i < PERF_ENTRIES; ++i) {
        perfSpeed[i] = 0;
        perfRange[i] = 0;
        perfCeiling[i] = 0;
    }
}

void PlaneAnnex::Save(std::ostream& out, uint32_t annexVersion) const
{
    SaveKey(out);
    typeCode.Save(out);
    triple1.Save(out);
    triple2.Save(out);
    triple3.Save(out);
    WriteAnnexList(out, propulsionIDs);
    WriteAnnexList(out, sensorIDs);
    WriteAnnexList(out, mountIDs);
    IDList loadoutIDs;   // the file holds the IDs alone
    // Only the keys are copied, so the paired values are lost on saving and come back as 0.
    for (const NavIDNode* entry = loadouts.First(); entry; entry = entry->GetNext())
        loadoutIDs.Insert(new IDNode(entry->GetKey()));
    WriteAnnexList(out, loadoutIDs);
    WriteAnnexList(out, commIDs);
    WriteAnnexList(out, fuelIDs);
    SaveField(out, length);
    SaveField(out, span);
    SaveField(out, weight);
    SaveField(out, crew);
    SaveField(out, airValueUnloaded);
    SaveField(out, airValueLoaded);
    SaveField(out, aircraftFlags);
    SaveField(out, climbRate);
    SaveField(out, textID);
    SaveField(out, pictureNumber);
    className.Save(out);
    secondName.Save(out);
    for (uint8_t byte : bytes)
        SaveField(out, byte);
    if (annexVersion != 0)
        SaveField(out, lastWord);
}

bool PlaneAnnex::Read(std::istream& in)
{
    propulsionIDs.DeleteAll();
    sensorIDs.DeleteAll();
    mountIDs.DeleteAll();
    loadouts.DeleteAll();
    commIDs.DeleteAll();
    fuelIDs.DeleteAll();
    lastWord = 0;
    ClearWorkedOutFigures();

    LoadKey(in);
    typeCode.Load(in);
    triple1.Load(in);
    triple2.Load(in);
    triple3.Load(in);
    ReadAnnexList(in, propulsionIDs, 2);
    ReadAnnexList(in, sensorIDs, IDRecord::FILE_BYTES);
    ReadAnnexList(in, mountIDs, IDRecord::FILE_BYTES);
    IDList loadoutIDs;
    // When the list cannot be read, loadouts stays empty as cleared above. Otherwise each ID
    // enters with value 0 until its range is set.
    if (ReadAnnexList(in, loadoutIDs, 2))
        for (const IDNode* id = loadoutIDs.First(); id; id = id->GetNext())
            loadouts.Insert(new NavIDNode(id->GetKey(), 0));
    ReadAnnexList(in, commIDs, 2);
    ReadAnnexList(in, fuelIDs, 2);
    LoadField(in, length);
    LoadField(in, span);
    LoadField(in, weight);
    LoadField(in, crew);
    LoadField(in, airValueUnloaded);
    LoadField(in, airValueLoaded);
    LoadField(in, aircraftFlags);
    LoadField(in, climbRate);
    LoadField(in, textID);
    LoadField(in, pictureNumber);
    className.Load(in);
    secondName.Load(in);
    for (uint8_t& byte : bytes)
        LoadField(in, byte);
    if (GetAnnexVersion() != 0)
        LoadField(in, lastWord);
    // Later fields are still attempted after a failure, so on false the caller should not rely on
    // the contents.
    return static_cast<bool>(in);
}
