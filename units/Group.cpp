// Group.cpp: the group's construction and naming, its own plant, and its
// saved record.
#include "units/Group.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <string>

#include "core/AllocationCheck.h"
#include "core/ResourceText.h"
#include "core/ScenarioAdmin.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "units/PropulsionPlant.h"
#include "units/UnitFactory.h"

namespace {

// Counts the groups made since start-up, modulo 256; saved with each group.
uint8_t gNameCounter = 0;

// Bits of the status word a new group clears.
constexpr uint32_t NEW_GROUP_CLEARED_FLAGS = 0x1000 | 0x2000 | 0x4000;

// The first file version that saves the air stations.
const VersionNumber AIR_STATIONS_VERSION(2, 1, 0, 0);

}  // namespace

void GroupEntry::Save(std::ostream& out) const
{
    SaveField(out, GetKey());
    for (uint8_t b : capability)
        SaveField(out, b);
    // sonarValue goes out ahead of loadValue, the reverse of their declaration; Load has to keep
    // the same order.
    SaveField(out, sonarValue);
    SaveField(out, loadValue);
}

bool GroupEntry::Load(std::istream& in)
{
    uint16_t key = 0;
    LoadField(in, key);
    SetKey(key);
    for (uint8_t& b : capability)
        LoadField(in, b);
    LoadField(in, sonarValue);
    LoadField(in, loadValue);
    // The reads are not tested singly: a failed stream stays failed, so this one test covers them
    // all, though the entry may by then be partly overwritten.
    return static_cast<bool>(in);
}

uint8_t Group::GetNameCounter()
{
    return gNameCounter;
}

// The constructor counts up before it names, so after a value of 0 the next group is numbered 01,
// and after 255 it is 00.
void Group::SetNameCounter(uint8_t value)
{
    gNameCounter = value;
}

// The plant comes back in no list: the caller gives it a key from plants.NewKey and inserts it.
PropulsionPlant* Group::MakeOwnPlant()
{
    auto* const plant = new PropulsionPlant;
    AllocationCheck(plant);
    plant->engineType = EngineType::UNNAMED;
    plant->secondEngineType = 0;
    plant->hasFuel = 1;   // the group's plant burns nothing and always runs
    for (int s = 0; s < PropulsionPlant::SETTINGS; ++s) {
        plant->speedTable[s][0].ceiling = 0;
        plant->speedTable[s][0].floor = 0;
        plant->speedTable[s][0].speed = s == 0 ? IDLE_SPEED : OPEN_SPEED;
    }
    return plant;
}

Group::Group() : formation(new Formation(this))
{
    AllocationCheck(formation);
    // The 8-bit count wraps from 255 to 0 and the name shows at most its last two digits, so
    // numbers repeat: 12, 112 and 212 all give 12.
    ++gNameCounter;
    char number[8];
    if (gNameCounter < 10)
        std::snprintf(number, sizeof number, "0%u", static_cast<unsigned>(gNameCounter));
    else
        std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(gNameCounter % 100));
    SetName((ResourceString(NAME_PREFIX_TEXT) + number).c_str());
    for (int i = 0; i < AXIS_COUNT; ++i) {
        axes[i] = new ArcRecord(i * AXIS_STEP, AXIS_HALF_WIDTH);
        AllocationCheck(axes[i]);
    }
    PropulsionPlant* const plant = MakeOwnPlant();
    plant->SetKey(plants.NewKey());
    plants.Insert(plant);
    ClearFlags(NEW_GROUP_CLEARED_FLAGS);
    SetParentID(GetID());
    needsStationPlan = 1;
}

Group::~Group()
{
    for (ArcRecord*& a : axes) {
        delete a;
        a = nullptr;
    }
    delete formation;
}

int32_t Group::GetAxisBearing(uint16_t axis) const
{
    return HasAxis(axis) ? axes[axis]->bearing : -1;
}

int32_t Group::GetAxisWidth(uint16_t axis) const
{
    return HasAxis(axis) ? axes[axis]->halfWidth : -1;
}

StationRecord* Group::GetMemberStation(uint16_t unitID)
{
    return formation->Find(unitID);
}

void Group::SaveFields(std::ostream& out) const
{
    SaveField(out, static_cast<uint8_t>(GetTypeLetter()));
    SaveUnitRecord(out);
    members.Save(out);
    // Empty slots are skipped, so each sector needs its slot number before it: with axis 1 missing
    // the list reads slot 0, sector, slot 2, sector, slot 3.
    for (uint16_t i = 0; i < AXIS_COUNT; ++i) {
        if (axes[i] == nullptr)
            continue;
        SaveField(out, i);
        axes[i]->Save(out);
    }
    SaveField(out, uint16_t{AXIS_COUNT});
    formation->Save(out);
    airStations.Save(out);
    SaveField(out, speedCarry);
    SaveField(out, leadID);
    lastStationUpdate.Save(out);
    SaveField(out, needsStationPlan);
    SaveField(out, gNameCounter);
}

bool Group::LoadFields(std::istream& in)
{
    // The constructor's plant goes: the record brings the group's plants.
    plants.DeleteAll();
    if (!LoadUnitRecord(in) || !members.Load(in))
        return false;
    // The key is changed while the plant is out of the list, because the list looks its plants up
    // by key.
    if (PropulsionPlant* const zero = plants.Find(0)) {
        plants.Remove(zero);
        zero->SetKey(plants.NewKey());
        plants.Insert(zero);
    }
    // OwnPlant answers the first plant of the list, so a record that brought none gets a fresh
    // one.
    if (plants.First() == nullptr) {
        PropulsionPlant* const plant = MakeOwnPlant();
        plant->SetKey(plants.NewKey());
        plants.Insert(plant);
    }
    // The axis list: slot and sector pairs closed by slot 3. A slot above 3
    // or a stream that ends first marks the record as damaged.
    for (;;) {
        uint16_t slot = 0;
        if (!LoadField(in, slot))
            return false;
        if (slot == AXIS_COUNT)
            break;
        if (slot > AXIS_COUNT) {
            // The read itself succeeded, so the stream is failed by hand for callers that test it
            // instead of the answer.
            in.setstate(std::ios::failbit);
            return false;
        }
        // Read into a local first, so a stream that ends inside a sector leaves the group's axis
        // as it was.
        ArcRecord arc(0, AXIS_HALF_WIDTH);
        if (!arc.Load(in))
            return false;
        if (axes[slot] == nullptr)
            axes[slot] = new ArcRecord;
        *axes[slot] = arc;
    }
    if (!formation->Load(in))
        return false;
    if (ScenarioAdmin::HasScenarioName() || gAdmin == nullptr
        || !(gAdmin->GetFileVersion() < AIR_STATIONS_VERSION)) {
        if (!airStations.Load(in))
            return false;
    }
    uint8_t counter = 0;
    LoadField(in, speedCarry);
    LoadField(in, leadID);
    lastStationUpdate.Load(in);
    LoadField(in, needsStationPlan);
    if (!LoadField(in, counter))
        return false;
    // Undoes the step the constructor took when this group was made for loading: with 5 saved,
    // construction may have moved the count on, but it returns to 5 and the next new group is 06.
    gNameCounter = counter;
    return true;
}

void RegisterGroupClass()
{
    UnitFactory::Register('G', []() -> Unit* { return new Group(); });
}
