// Facility.cpp: a facility's fields, its record figures, air facility
// queries, capability word and map symbol, height, label, status lines and
// saved record. Hits, repair and the step are in FacilityDamage.cpp.
#include "units/Facility.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "annex/AnnexTables.h"
#include "annex/DBEnum.h"
#include "annex/FacilityAnnex.h"
#include "core/ErrorReport.h"
#include "core/ScenarioAdmin.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "units/Group.h"
#include "units/SideRecords.h"
#include "units/Status.h"
#include "units/StatusWeather.h"
#include "units/UnitEvents.h"
#include "units/UnitFactory.h"
#include "units/gam2side.h"
#include "world/Nav2Game.h"
#include "world/gam2anim.h"

namespace {

// Air facility type codes.
constexpr uint32_t RUNWAY = 1;
constexpr uint32_t RUNWAY_2 = 2;
constexpr uint32_t LAST_PAD = 4;          // types 1 to 4: runways and pads
constexpr uint32_t HANGAR = 5;
constexpr uint32_t CATAPULT = 6;
constexpr uint32_t ELEVATOR = 7;
constexpr uint32_t OPEN_PARKING = 8;

// The map symbol kinds, in the state-flag bits 9 to 15.
constexpr uint16_t SYMBOL_BITS = 0xFE00;
constexpr uint16_t SYMBOL_AIRFIELD = 0x0800;
constexpr uint16_t SYMBOL_HANGAR = 0x0E00;
constexpr uint16_t SYMBOL_PARKING = 0x1600;
constexpr uint16_t SYMBOL_DEPOT = 0x1200;
constexpr uint16_t SYMBOL_ARMED = 0x0A00;
constexpr uint16_t SYMBOL_SENSOR = 0x0C00;
// The same value as SYMBOL_HANGAR, so the state flags alone cannot tell a hangar from a facility
// of no special kind.
constexpr uint16_t SYMBOL_OTHER = 0x0E00;

// The files without damageState: 2.0.1.0 and before, and 2.0.2.0.
bool HasDamageState(const VersionNumber& version)
{
    const VersionNumber lastWithout(2, 0, 1, 0);
    return lastWithout < version && !(version == VersionNumber(2, 0, 2, 0));
}

// Reports a damaged facility record and fails the stream.
bool RefuseRecord(std::istream& in)
{
    ErrorBox("Facility::LoadFields: the facility record is cut short or damaged");
    // The failed stream tells a caller that looks at the stream what the false return tells one
    // that looks at the answer.
    in.setstate(std::ios::failbit);
    return false;
}

// Relies on the codes 1 to 4 being contiguous; code 0 and codes from 5 up are no pads.
bool IsPad(uint32_t type) { return type >= RUNWAY && type <= LAST_PAD; }

bool HoldsLaunchGear(const AnnexEntry& e)
{
    return (e.typeCode == CATAPULT || e.typeCode == ELEVATOR) && e.state > AIR_STATE_OFF;
}
// Counts an entry of whatever type, and one at AIR_STATE_OFF still counts while its long3 is not
// 0.
bool HoldsAirFacility(const AnnexEntry& e) { return e.state > AIR_STATE_OFF || e.long3 != 0; }
bool HoldsHangar(const AnnexEntry& e)
{
    return (e.typeCode == HANGAR || e.typeCode == OPEN_PARKING) && e.state >= AIR_STATE_DAMAGED;
}

}  // namespace

Facility::Facility() = default;

const FacilityAnnex* Facility::FindRecord() const
{
    // Looked up afresh on every call, so the answer follows a changed annex id. It is null when
    // the table is missing or has no such id, and callers must test for that.
    const AnnexTable<FacilityAnnex>* const table = Annex::Tables().Facilities();
    return table != nullptr ? table->Find(GetAnnexID()) : nullptr;
}

uint16_t Facility::GetMaxDamagePoints() const
{
    const FacilityAnnex* const record = FindRecord();
    // Without a record the maximum equals the damage taken so far.
    return record != nullptr ? record->damagePoints : static_cast<uint16_t>(damageTaken);
}

// Letters share bytes in pairs, and case matters: 'G' reads byte 1 but 'g' reads byte 2. An
// unlisted letter gives 0, the same as a missing record.
uint8_t Facility::GetByteForLetter(char letter) const
{
    const FacilityAnnex* const record = FindRecord();
    if (record == nullptr)
        return 0;
    switch (letter) {
    case 'A': case 'P': return record->bytes[0];
    case 'G': case 'S': return record->bytes[1];
    case 'U': case 'g': return record->bytes[2];
    case 'B': case 'F': return record->bytes[3];
    default: return 0;
    }
}

uint8_t Facility::GetFifthRecordByte() const
{
    // The fifth byte has its own getter because no letter of GetByteForLetter leads to it.
    const FacilityAnnex* const record = FindRecord();
    return record != nullptr ? record->bytes[4] : 0;
}

// The three aspect triples: visual, infrared, radar.
int16_t Facility::GetRadarSignature(int aspect) const { return static_cast<int16_t>(aspectValues[2].Get(aspect)); }
int16_t Facility::GetVisualSignature(int aspect) const { return static_cast<int16_t>(aspectValues[0].Get(aspect)); }
int16_t Facility::GetInfraredSignature(int aspect) const { return static_cast<int16_t>(aspectValues[1].Get(aspect)); }

int32_t Facility::GetDamagePercent() const
{
    // DESTROYED is tested first, so a facility with both bits set reports 100, not 50. The answer
    // comes from the state bits and not from the damage points.
    if ((damageState & DESTROYED) != 0)
        return 100;
    return (damageState & DAMAGED) != 0 ? 50 : 0;
}

uint8_t Facility::GetSizeClass() const
{
    // The bounds sit one above 5, 25, 125 and 625, and the class doubles at each: 25 points give
    // 2, 26 give 4, 625 give 8 and 626 give 16.
    if (damagePoints < 6)
        return 1;
    if (damagePoints < 26)
        return 2;
    if (damagePoints < 126)
        return 4;
    return damagePoints < 626 ? 8 : 16;
}

// Answers null for no parent, for a parent id that finds no unit, and for a parent whose type
// letter is not 'B'.
Unit* Facility::FindAirBase() const
{
    if (GetParentID() == 0)
        return nullptr;
    Unit* const parent = gam2arena::FindUnit(GetParentID());
    return parent != nullptr && parent->GetTypeLetter() == 'B' ? parent : nullptr;
}

// The base is asked only when the facility's own answer is 0, so a small pad of its own hides a
// longer runway elsewhere in the base. With both arguments false the own answer is 0 and the
// question goes to the base.
uint32_t Facility::GetMaxAircraftSize(bool first, bool second) const
{
    uint32_t answer = GetOwnMaxAircraftSize(first, second);
    if (answer == 0) {
        if (const Unit* const base = FindAirBase())
            answer = base->GetMaxAircraftSize(first, second);
    }
    return answer;
}

// `first` asks for pads alone, `second` for pads or catapults, and both together for the smaller
// of the two figures. With a pad of long2 4 and a catapult of 16, the answers are 4, 16 and 4.
// Without pads or catapults it is 0.
uint32_t Facility::GetOwnMaxAircraftSize(bool first, bool second) const
{
    uint32_t pads = 0;
    uint32_t withCatapults = 0;
    for (const AnnexEntry* e = airFacilityList.First(); e != nullptr; e = e->GetNext()) {
        if (IsPad(e->typeCode)) {
            pads = std::max(pads, e->long2);
            withCatapults = std::max(withCatapults, e->long2);
        } else if (e->typeCode == CATAPULT) {
            withCatapults = std::max(withCatapults, e->long2);
        }
    }
    uint32_t answer = 0;
    if (first && second)
        answer = static_cast<uint32_t>(std::min(static_cast<int32_t>(pads), static_cast<int32_t>(withCatapults)));
    else if (first)
        answer = pads;
    else if (second)
        answer = withCatapults;
    return answer;
}

// The size nibble of `flags` picks the least long2 an entry needs and the space one aircraft
// takes. Exactly one of the three listed bits must be set; another value, such as 0x03000000, gets
// the default of 0x80 and 8. For 0x02000000, an entry with byte1 10 offers 9, two aircraft of
// sizeFactor 3 use 6, and the 3 left make room for 1.
int32_t Facility::GetAircraftRoom(uint32_t flags) const
{
    uint32_t threshold = 0x80;
    uint32_t factor = 8;
    switch (flags & 0x0F000000) {
    case 0x01000000: threshold = 0x10; factor = 2; break;
    case 0x02000000: threshold = 0x20; factor = 3; break;
    case 0x04000000: threshold = 0x40; factor = 4; break;
    default: break;
    }
    uint32_t total = 0;
    for (const AnnexEntry* e = airFacilityList.First(); e != nullptr; e = e->GetNext()) {
        // Dividing and multiplying again rounds down to whole places within each entry, so
        // leftovers of two entries do not add up to a place.
        if (e->long2 >= threshold)
            total += e->byte1 / factor * factor;
    }
    uint32_t used = 0;
    for (const PlaneRec* r = planeRecs.First(); r != nullptr; r = r->GetNext()) {
        // Aircraft with a sizeFactor below that of the size asked about are not counted against
        // the room.
        if (r->sizeFactor >= factor)
            used += uint32_t{r->count} * r->sizeFactor;
    }
    // The subtraction is unsigned and wraps when more is used than offered; reading it as a signed
    // 16-bit number makes it negative again. A total of 9 with 12 used gives -3, which the clamp
    // turns into 0.
    int32_t room = static_cast<int16_t>(static_cast<uint16_t>(total - used));
    // The cap is in the same space units as the total, so it must be applied before the division
    // into aircraft.
    room = std::clamp<int32_t>(room, 0, aircraftSpace[0]);
    return room / static_cast<int32_t>(factor);
}

// The bit stays as long as one entry satisfies `holds`; the base is then not told. Otherwise, also
// with an empty list, the bit is cleared and the base runs its own check, which must come after
// the clearing if it is to see this facility's new flags.
void Facility::RecheckBit(uint32_t bit, bool (*holds)(const AnnexEntry&), void (Unit::*baseCheck)())
{
    for (const AnnexEntry* e = airFacilityList.First(); e != nullptr; e = e->GetNext()) {
        if (holds(*e))
            return;
    }
    ClearFlags(bit);
    if (Unit* const base = FindAirBase())
        (base->*baseCheck)();
}

void Facility::OnAction3()
{
    RecheckBit(UnitFlag::AIR_OPS_DAMAGE, &HoldsLaunchGear, &Unit::OnAction3);
}

void Facility::OnAction17()
{
    RecheckBit(UnitFlag::HANGAR_HIT, &HoldsHangar, &Unit::OnAction17);
}

void Facility::OnAction15()
{
    // Needs the capability word to equal AIRFIELD exactly; a word with further bits does not
    // qualify. The size may be the base's, through GetMaxAircraftSize. This happens whether or not
    // the recheck below clears its bit.
    if (capabilityFlags == AIRFIELD && GetMaxAircraftSize(true, true) > 8)
        damageState &= ~DESTROYED;   // the airfield takes aircraft again
    RecheckBit(UnitFlag::AIRFIELD_HIT, &HoldsAirFacility, &Unit::OnAction15);
}

void Facility::UpdateBaseCapability() const
{
    // The cast gives null both for no base and for a base that is not a Group, so one test covers
    // the two.
    if (auto* const base = dynamic_cast<Group*>(FindAirBase()))
        base->UpdateAircraftCapability();
}

void Facility::UpdateSensorReach()
{
    Unit::UpdateSensorReach();
    UpdateBaseCapability();
}

// Two facilities of one side that both have datalink records are joined without regard to range,
// sight or horizon; every other pair takes the general rule of Unit. The answer 1 means that they
// share a side entry or that a merge has been asked for.
int32_t Facility::UpdateDataLink(Unit& other, int32_t range, uint8_t sight, uint8_t withinHorizon, uint16_t options)
{
    DatalinkRecord* const mine = datalinks.First();
    DatalinkRecord* const theirs = other.datalinks.First();
    if (other.GetTypeLetter() != TYPE_LETTER || other.GetSideID() != GetSideID() || mine == nullptr
        || theirs == nullptr)
        return Unit::UpdateDataLink(other, range, sight, withinHorizon, options);
    if (other.sideEntryID == sideEntryID)
        return 1;
    SideContacts* const into = gam2arena::FindSide(sideEntryID);
    SideContacts* const from = gam2arena::FindSide(other.sideEntryID);
    // Both entries are looked up before anything is linked, so a missing one leaves both
    // facilities as they were.
    if (into == nullptr || from == nullptr)
        return 0;
    // The first records are linked directly, without the tests for kind, reach and state that
    // DatalinkRecord::Connect makes.
    mine->AddLink(other.GetID());
    theirs->AddLink(GetID());
    PostOrDrop(MakeMergeUnitEntriesEvent(other.sideEntryID, sideEntryID));
    // When the entry being merged is the current side, the current side moves to the one that
    // takes it in.
    if (gam2arena::GetCurrentSide() == from)
        gam2arena::SetCurrentSide(into);
    into->AddUnit(GetID());
    return 1;
}

// With `own` clear the request climbs to the parent, which, if it is a facility too, passes it on
// to its own parent. A facility without a parent calls itself with `own` set, which ends the
// climb.
void Facility::CollectWeaponEntries(StockChain& chain, bool own)
{
    if (own) {
        Unit::CollectWeaponEntries(chain, false);
        return;
    }
    Unit* const parent = GetParentID() != 0 ? gam2arena::FindUnit(GetParentID()) : nullptr;
    if (parent != nullptr)
        parent->CollectWeaponEntries(chain, false);
    else
        CollectWeaponEntries(chain, true);
}

// The air facilities set their bits first, then the last test adds exactly one more, so the word
// is never 0. A runway with no mounts and facilityCode2 1 gives 0x20 and 0x40, that is 0x60.
void Facility::DeriveCapability()
{
    uint32_t word = 0;
    for (const AnnexEntry* e = airFacilityList.First(); e != nullptr; e = e->GetNext()) {
        if (e->typeCode == RUNWAY || e->typeCode == RUNWAY_2)
            word |= 0x20;
        else if (e->typeCode == HANGAR)
            word |= e->thirdCode <= 2 ? 0x40 : 0x80;
        else if (e->typeCode == OPEN_PARKING && planeRecs.First() != nullptr)
            word |= 0x100;
    }
    const int32_t code = static_cast<int32_t>(facilityCode2);
    // Fuel tanks outweigh mounts: a facility with both takes the second branch. The limits differ
    // too, as code 2 gives 0x200 here but 0x40 there.
    if (fuelTanks.First() == nullptr && mounts.First() != nullptr)
        word |= code < 2 ? 0x100 : 0x200;
    else
        word |= code > 2 ? 0x80 : 0x40;
    capabilityFlags = word;
}

void Facility::SetSymbolKind()
{
    bool pad = false, hangar = false, parking = false;
    for (const AnnexEntry* e = airFacilityList.First(); e != nullptr; e = e->GetNext()) {
        pad = pad || IsPad(e->typeCode);
        hangar = hangar || e->typeCode == HANGAR;
        parking = parking || e->typeCode == OPEN_PARKING;
    }
    // The first match wins, so a pad outranks a hangar and fuel tanks outrank mounts. Datalink key
    // 2 is looked for because key 1 is the land line, which does not make a sensor symbol.
    uint16_t kind = SYMBOL_OTHER;
    if (pad)
        kind = SYMBOL_AIRFIELD;
    else if (hangar)
        kind = SYMBOL_HANGAR;
    else if (parking)
        kind = SYMBOL_PARKING;
    else if (fuelTanks.First() != nullptr)
        kind = SYMBOL_DEPOT;
    else if (mounts.First() != nullptr)
        kind = SYMBOL_ARMED;
    else if (sensors.First() != nullptr || datalinks.Find(2) != nullptr)
        kind = SYMBOL_SENSOR;
    // Replaces bits 9 to 15 and keeps the lower nine: 0x0E05 becomes 0x0A05 for an armed facility.
    SetStateFlags(static_cast<uint16_t>((GetStateFlags() & ~SYMBOL_BITS) | kind));
}

void Facility::AddGroundHeight()
{
    // Adds to the present height, so a second call would add the ground again. Ground below sea
    // level adds nothing.
    const int16_t ground = Nav2Game::GetAltitudeAt(GetPosition());
    if (ground >= 0)
        height = static_cast<int16_t>(height + ground);
}

void Facility::SetPositionRebased(const LatLonPoint& point)
{
    // Takes the old ground out of the height, leaving what stands above it, before the position
    // changes. A height of 130 at altitude 100 leaves 30; on new ground of 250 it becomes 280, and
    // over a negative altitude it stays 30.
    int32_t h = height - std::max<int16_t>(PositionObject::GetAltitude(), 0);
    Unit::SetPosition(point);
    const int16_t ground = Nav2Game::GetAltitudeAt(point);
    if (ground > 0)
        h += ground;
    height = static_cast<int16_t>(h);
}

void Facility::TryMoveTo(const LatLonPoint& point)
{
    // The path goes even when the move is then refused because the point is not on land.
    ClearPath();
    if (!Nav2Game::IsLandAt(point))
        return;
    SetPositionRebased(point);
    UpdateXY();
}

void Facility::SetPath(PositionNode* first)
{
    delete first;   // taken over and dropped: a facility has no path
}

void Facility::UpdateLabel()
{
    SetNameLabel();
}

void Facility::GetStatus(UnitStatus& status) const
{
    ClearUnitStatus(status);
    constexpr size_t SIZE = UnitStatus::LINE_SIZE;
    // One buffer serves several rows, so each text must be handed to its row before the next one
    // overwrites it.
    char text[SIZE * 2] = {};
    SetStatusRow(status, UnitStatus::ROW_NAME, GetName().Text());
    CopyResourceText(CAPTION_TEXT, text, static_cast<int32_t>(SIZE));
    SetStatusRow(status, UnitStatus::ROW_TYPE, text);
    SetStatusRow(status, UnitStatus::ROW_SIDE, gam2side::GetBaseName(GetSideID()));
    // Shows the seen damage, which is a different call from GetDamagePercent.
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(GetSeenDamagePercent()));
    SetStatusRow(status, UnitStatus::ROW_DAMAGE, text);
    CopyResourceText(HasActiveEmitter() ? STATUS_EMITTING_TEXT : STATUS_SILENT_TEXT, text, static_cast<int32_t>(SIZE));
    SetStatusRow(status, UnitStatus::ROW_EMCON, text);
    SetStatusRow(status, UnitStatus::ROW_MISSION, gam2side::GetUnitMissionInfo(GetID()));
    // Its own runways: a fuel farm of an airfield has none, "None", as a
    // ship without a deck; the base's runway is the base's to show.
    DBEnum::GetAircraftSizeName(GetOwnMaxAircraftSize(true, false), text);
    SetStatusRow(status, UnitStatus::ROW_RUNWAY, text);
    std::snprintf(text, sizeof text, "%u/%u", unsigned{planeRecs.CountReadyAircraft()},
                  unsigned{planeRecs.CountAircraft()});
    SetStatusRow(status, UnitStatus::ROW_READY_AIRCRAFT, text);
    PutWeatherLines(status, GetPosition());
    SetStatusRowNumber(status, UnitStatus::ROW_ACTIVE_COMM, GetBestLinkRange(true));
    SetStatusRowNumber(status, UnitStatus::ROW_PASSIVE_COMM, GetBestLinkRange(false));
    GetConditionText(status.damageReport, UnitStatus::DAMAGE_REPORT_SIZE);
}

void Facility::SaveFields(std::ostream& out) const
{
    // LoadFields reads the same fields in this order, except for this letter: its stream must
    // already stand behind it. A field added here must be added there at the same place.
    SaveField(out, static_cast<uint8_t>(TYPE_LETTER));
    SaveField(out, GetID());
    airFacilityList.Save(out);
    planeRecs.Save(out);
    SaveField(out, GetAnnexID());
    GetName().Save(out);
    SaveField(out, aircraftSpace[0]);
    SaveField(out, aircraftSpace[1]);
    SaveField(out, capabilityFlags);
    SaveField(out, facilityCode2);
    SaveField(out, facilityCode1);
    SaveField(out, damageTaken);
    SaveField(out, damagePoints);
    SaveField(out, damageState);
    SaveUnitRecord(out);
}

bool Facility::LoadFields(std::istream& in)
{
    // Read into a fresh facility first, so that a damaged record leaves this
    // one as it was.
    Facility read;
    uint16_t id = 0;
    uint16_t annex = 0;
    NameString name;
    LoadField(in, id);
    if (!in || !read.airFacilityList.Load(in) || !read.planeRecs.Load(in))
        return RefuseRecord(in);
    LoadField(in, annex);
    name.Load(in);
    LoadField(in, read.aircraftSpace[0]);
    LoadField(in, read.aircraftSpace[1]);
    LoadField(in, read.capabilityFlags);
    LoadField(in, read.facilityCode2);
    LoadField(in, read.facilityCode1);
    LoadField(in, read.damageTaken);
    LoadField(in, read.damagePoints);
    // An older file has no such field, and reading one would shift everything after it; the fresh
    // facility's value then stands. Without gAdmin no version is known and the field is expected.
    if (gAdmin == nullptr || HasDamageState(gAdmin->GetFileVersion()))
        LoadField(in, read.damageState);
    // One test is enough for all the reads above, since a failed stream stays failed.
    if (!in)
        return RefuseRecord(in);
    // The unit's part goes straight into this facility: LoadUnitRecord reads
    // into a unit outside every list, and the caller discards it on failure.
    datalinks.DeleteAll();
    if (!LoadUnitRecord(in))
        return RefuseRecord(in);
    airFacilityList.DeleteAll();
    while (AnnexEntry* e = read.airFacilityList.First()) {
        // Taken out of the temporary list before it is inserted, so that it belongs to one list at
        // a time and `read` no longer holds it when it goes out of scope.
        read.airFacilityList.Remove(e);
        airFacilityList.Insert(e);
    }
    planeRecs.DeleteAll();
    while (PlaneRec* r = read.planeRecs.First()) {
        read.planeRecs.Remove(r);
        planeRecs.Insert(r);
    }
    // Must come before FindRecord below, which looks up the record by this id.
    SetAnnexID(annex);
    SetName(name.Text());
    aircraftSpace[0] = read.aircraftSpace[0];
    aircraftSpace[1] = read.aircraftSpace[1];
    capabilityFlags = read.capabilityFlags;
    facilityCode2 = read.facilityCode2;
    facilityCode1 = read.facilityCode1;
    damageTaken = read.damageTaken;
    damagePoints = read.damagePoints;
    damageState = read.damageState;
    recentDamage = 0;

    // Uses the position that LoadUnitRecord has just read, so it cannot move above that call.
    // Ground below sea level counts as 0.
    const int16_t ground = std::max<int16_t>(Nav2Game::GetAltitudeAt(GetPosition()), 0);
    PositionObject::SetAltitude(ground);
    const FacilityAnnex* const record = FindRecord();
    // Ground 120 and a record height of 15 give 135; with no record, or a record height of 0, the
    // result is 121, one above the ground.
    height = static_cast<int16_t>(ground + (record != nullptr ? record->height : 0));
    if (record == nullptr || record->height == 0)
        ++height;
    // The moving-object part worked out the horizon while it was read, from
    // the height of a facility not yet loaded: 0. It follows the height
    // again, as it does when the facility is set up in its base.
    SetHorizon(HorizonOf(height));
    // More links than the land line: the facility links side records.
    const DatalinkRecord* const first = datalinks.First();
    if (first != nullptr && first->GetNext() != nullptr)
        SetFlags(UnitFlag::LINKS_RECORDS);
    else
        ClearFlags(UnitFlag::LINKS_RECORDS);
    // Comes after the capability word and damage state are in place; it does nothing when the base
    // cannot be found.
    UpdateBaseCapability();
    return true;
}

namespace {

Unit* MakeFacility()
{
    // Makes an empty facility for the factory; LoadFields fills in the rest.
    return new Facility;
}

}  // namespace

void RegisterFacilityClass()
{
    UnitFactory::Register(Facility::TYPE_LETTER, &MakeFacility);
}
