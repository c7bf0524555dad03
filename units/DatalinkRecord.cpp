// DatalinkRecord.cpp: a communications channel: building it from its comm.dat
// record, its links and their tests, and its saved form.
#include "units/DatalinkRecord.h"

#include <istream>
#include <ostream>
#include <vector>

#include "annex/AnnexTables.h"
#include "core/StreamFields.h"
#include "units/PairInputs.h"
#include "units/Unit.h"

namespace {

// AddLink stops counting here, so a 256th link cannot wrap the count to 0.
constexpr uint8_t MOST_LINKS = 0xFF;   // the count is one byte

// Whether a unit is at the surface or above (weapons aside, a unit below it
// links to nothing).
bool AtOrAboveSurface(const Unit& unit)
{
    // The qualified call bypasses any override of GetAltitude and reads the position's own
    // altitude; 0 counts as at the surface.
    return unit.PositionObject::GetAltitude() >= 0;
}

bool IsWeapon(const Unit& unit)
{
    return unit.GetTypeLetter() == 'W';
}

bool OpenOrFull(const DatalinkRecord& record)
{
    return record.GetState() == DatalinkRecord::STATE_OPEN || record.GetState() == DatalinkRecord::STATE_FULL;
}

// Sets a record that a forced link filled back to open.
void ReopenWhenFull(DatalinkRecord& record)
{
    if (record.GetState() == DatalinkRecord::STATE_FULL) {
        PairInputs::LinkRecordChanged(&record);
        record.linkState = DatalinkRecord::STATE_OPEN;
    }
}

}  // namespace

// The caller owns the new record. An id the table lacks still yields one, with its default fields,
// so the answer is never null.
DatalinkRecord* DatalinkRecord::FromCommRecord(uint16_t commID)
{
    auto* record = new DatalinkRecord();
    const AnnexTable<CommAnnex>* table = Annex::Tables().Comms();
    const CommAnnex* comm = table != nullptr ? table->Find(commID) : nullptr;
    if (comm == nullptr)
        return record;
    record->channelKind = comm->commType;
    record->channelFlags = comm->flags;
    record->auxWord = commID;
    record->linkRange = comm->range;
    record->maxLinks = comm->byteValue;
    return record;
}

// Any state but open or full also drops this record's links. The far records are not touched;
// CheckLink drops such a one-sided link when it is run from the unit that still holds it.
void DatalinkRecord::SetState(uint32_t state)
{
    PairInputs::LinkRecordChanged(this);
    linkState = state;
    if (state != STATE_FULL && state != STATE_OPEN) {
        links.DeleteAll();
        linkCount = 0;
    }
}

void DatalinkRecord::AddLink(uint16_t unitID)
{
    // A second link to the same unit would count twice and fill the channel early.
    if (HoldsLink(unitID))
        return;
    const uint32_t state = linkState;
    const uint32_t flags = channelFlags;
    links.Insert(new IDNode(unitID));
    if (linkCount < MOST_LINKS)
        ++linkCount;
    // The count is compared after it has risen: with maxLinks 2 the first link leaves the channel
    // open and the second fills it. A maxLinks of 0 is never met, so such a channel never fills.
    if (linkCount == maxLinks)
        linkState = STATE_FULL;
    if ((channelFlags & FLAG_NEEDS_LINK_FLAG) != 0)
        channelFlags |= FLAG_IN_USE;
    // The pair pass's verdicts read its state and use, not its links.
    if (linkState != state || channelFlags != flags)
        PairInputs::LinkRecordChanged(this);
}

void DatalinkRecord::DropLink(uint16_t unitID)
{
    IDNode* const node = links.Find(unitID);
    if (node == nullptr)
        return;
    const uint32_t state = linkState;
    const uint32_t flags = channelFlags;
    links.Remove(node);
    delete node;
    if (linkCount > 0)
        --linkCount;
    linkState = STATE_OPEN;
    // A channel that needs the data link flag stays in use until its last link is gone.
    if ((channelFlags & FLAG_NEEDS_LINK_FLAG) != 0 && links.First() == nullptr)
        channelFlags &= ~FLAG_IN_USE;
    // The pair pass's verdicts read its state and use, not its links.
    if (linkState != state || channelFlags != flags)
        PairInputs::LinkRecordChanged(this);
}

bool DatalinkRecord::AdmitsUnit(const Unit& unit) const
{
    return (channelFlags & FLAG_NEEDS_LINK_FLAG) == 0 || unit.TestFlags(UnitFlag::DATA_LINK);
}

bool DatalinkRecord::DepthAllowsLink(const Unit& a, const Unit& b)
{
    return DepthAllows(IsWeapon(b), AtOrAboveSurface(a), AtOrAboveSurface(b));
}

// A cheap test before the distance is known: when it answers false, an unforced Connect would fail
// at any distance. True promises nothing, as range and the other unit's records are not looked at.
// The walk starts at this record, so call it on the unit's first one.
bool DatalinkRecord::MayReadDistance(const Unit& a, const Unit& b) const
{
    if (!DepthAllowsLink(a, b))
        return false;
    for (const DatalinkRecord* own = this; own != nullptr; own = own->GetNext()) {
        if (own->linkState == STATE_OPEN && own->AdmitsUnit(a))
            return true;
    }
    return false;
}

bool DatalinkRecord::Connect(Unit& a, Unit& b, int32_t distance, int32_t /*sight*/, int32_t /*spare*/,
                             bool force)
{
    // A forced link joins this record to the other unit's first one without testing state, range,
    // depth or flags. A channel it leaves full is reopened, so forced links do not shut out
    // ordinary ones.
    if (force) {
        DatalinkRecord* const other = b.datalinks.First();
        if (other == nullptr)
            return false;
        AddLink(b.GetID());
        other->AddLink(a.GetID());
        ReopenWhenFull(*this);
        ReopenWhenFull(*other);
        return true;
    }
    // A unit below the surface links to nothing but a weapon, whichever
    // records the two have: no record need be looked at.
    if (!DepthAllowsLink(a, b))
        return false;
    const bool aDataLink = a.TestFlags(UnitFlag::DATA_LINK);
    const bool bDataLink = b.TestFlags(UnitFlag::DATA_LINK);
    // The first pair that fits wins, so list order decides which channel is used. A distance equal
    // to the range still links. Both ends are recorded, because CheckLink needs to find each unit
    // in the other's records.
    for (DatalinkRecord* own = this; own != nullptr; own = own->GetNext()) {
        if (own->linkState != STATE_OPEN || !own->AdmitsUnit(a) || distance > int32_t{own->linkRange})
            continue;
        for (DatalinkRecord* other = b.datalinks.First(); other != nullptr; other = other->GetNext()) {
            if (RecordsLink(*own, *other, aDataLink, bDataLink, distance)) {
                other->AddLink(a.GetID());
                own->AddLink(b.GetID());
                return true;
            }
        }
    }
    return false;
}

// Holds only for the unit that a is attached to. It finds the record at each end that carries the
// link, then tests the pair again; on failure both ends are dropped, so neither channel keeps a
// slot for a dead link.
bool DatalinkRecord::CheckLink(Unit& a, Unit& b, int32_t distance, int32_t /*sight*/, int32_t /*spare*/,
                               bool keep)
{
    if (b.GetID() != a.attachedID)
        return false;
    DatalinkRecord* own = this;
    while (own != nullptr && !own->HoldsLink(b.GetID()))
        own = own->GetNext();
    if (own == nullptr)
        return false;
    DatalinkRecord* other = b.datalinks.First();
    while (other != nullptr && !other->HoldsLink(a.GetID()))
        other = other->GetNext();
    if (other == nullptr) {
        own->DropLink(b.GetID());
        return false;
    }
    // A full channel passes here, though Connect wants an open one, because it still carries the
    // links it has. With keep set the tests are skipped, but both ends must still have been found
    // above.
    const bool holds = keep
                       || (OpenOrFull(*own) && OpenOrFull(*other) && own->AdmitsUnit(a) && other->AdmitsUnit(b)
                           && distance <= int32_t{own->linkRange}
                           && (IsWeapon(a) || (AtOrAboveSurface(a) && AtOrAboveSurface(b))));
    if (holds)
        return true;
    other->DropLink(a.GetID());
    own->DropLink(b.GetID());
    return false;
}

void DatalinkRecord::Save(std::ostream& out) const
{
    SaveKey(out);
    SaveField(out, linkState);
    SaveField(out, channelKind);
    SaveField(out, auxWord);
    SaveField(out, linkRange);
    SaveField(out, maxLinks);
    SaveField(out, linkCount);
    links.Save(out);
    SaveField(out, channelFlags);
}

// Reads straight into this record, so after a false answer it may be partly filled. The flags come
// after the links, as Save writes them.
bool DatalinkRecord::Load(std::istream& in)
{
    LoadKey(in);
    LoadField(in, linkState);
    LoadField(in, channelKind);
    LoadField(in, auxWord);
    LoadField(in, linkRange);
    LoadField(in, maxLinks);
    LoadField(in, linkCount);
    if (!in || !links.Load(in))
        return false;
    LoadField(in, channelFlags);
    return static_cast<bool>(in);
}

void BuildCommList(DatalinkList& list, const IDList& ids)
{
    std::vector<DatalinkRecord*> built;
    for (const IDNode* id = ids.First(); id != nullptr; id = id->GetNext())
        built.push_back(DatalinkRecord::FromCommRecord(id->GetKey()));
    // Records without flag 0x1 first: they are the ones every unit can use.
    for (const bool flagged : {false, true}) {
        // Each record matches exactly one of the two passes, so the list receives all of them
        // once. Flagged 5, plain 7 and flagged 9 go in as 7, 5, 9, the given order kept within
        // each group.
        for (DatalinkRecord* record : built) {
            if (((record->channelFlags & DatalinkRecord::FLAG_NEEDS_LINK_FLAG) != 0) != flagged)
                continue;
            record->SetKey(list.NewKey());
            list.Insert(record);
        }
    }
}

void AddLandLine(DatalinkList& list)
{
    auto* line = new DatalinkRecord(DatalinkRecord::KIND_NO_REACH);
    line->SetKey(1);
    line->linkRange = DatalinkRecord::LAND_LINE_RANGE;
    // AddLink compares the count after raising it to at least 1, so a limit of 0 keeps the line
    // from ever filling.
    line->maxLinks = 0;
    list.Insert(line);
}
