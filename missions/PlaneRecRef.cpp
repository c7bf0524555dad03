// PlaneRecRef.cpp: the aircraft reference record, its copies, split and saved
// form.
#include "missions/PlaneRecRef.h"

#include <istream>
#include <ostream>

#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "units/LoadoutExchange.h"
#include "units/PlaneRec.h"
#include "units/Unit.h"

namespace {

constexpr uint32_t PLANE_REC_REF_SECONDS_PER_MINUTE = 60;
// The ready minutes of aircraft armed with a loadout that names no arming
// time: at least this long.
constexpr uint16_t LEAST_ARMING_MINUTES = 30;

// Adds fresh nodes without emptying the target first. Both callers pass the list of an object
// still being constructed, so it starts empty and the two lists never share a node.
void CopySubstitutions(const NavIDList& from, NavIDList& to)
{
    for (const NavIDNode* node = static_cast<const NavIDNode*>(from.First()); node; node = node->GetNext())
        to.Insert(new NavIDNode(node->GetKey(), node->GetValue()));
}

}  // namespace

PlaneRecRef::PlaneRecRef(const PlaneRec& record, uint16_t key)
    : TreeListNode<PlaneRecRef>(key),
      holderID(record.unitID),
      recordID(record.GetKey()),
      count(record.count),
      loadoutID(record.loadoutID),
      recordFlags(record.flags & RECORD_FLAG_MASK),
      recordWord(record.spare16)
{
    CopySubstitutions(record.substitutions, substitutions);
    const uint32_t now = gam2arena::GetGameTime();
    // Comparing before subtracting keeps the unsigned difference from wrapping when the ready time
    // has passed. Whole minutes are kept: 150 seconds left give 2, 59 give 0. Anything above 65535
    // minutes is held at 65535 instead of being cut to its low 16 bits.
    if (!record.HasFlags(PlaneRec::READY_FLAGS) && record.readyTime > now) {
        const uint32_t minutes = (record.readyTime - now) / PLANE_REC_REF_SECONDS_PER_MINUTE;
        readyMinutes = static_cast<uint16_t>(minutes > 0xFFFF ? 0xFFFF : minutes);
    }
}

PlaneRecRef::PlaneRecRef(const PlaneRecRef& other)
    : TreeListNode<PlaneRecRef>(other),
      holderID(other.holderID),
      recordID(other.recordID),
      count(other.count),
      loadoutID(other.loadoutID),
      released(other.released),
      recordFlags(other.recordFlags),
      orderState(other.orderState),
      orderTarget(other.orderTarget),
      orderValue(other.orderValue),
      refState(other.refState),
      recordWord(other.recordWord),
      readyMinutes(other.readyMinutes)
{
    CopySubstitutions(other.substitutions, substitutions);
}

void PlaneRecRef::Save(std::ostream& out) const
{
    // Load reads the fields back in exactly this order, so the two must change together, along
    // with SAVED_SIZE: 2+2+2+1+2+1+4+2+2+4+2 = 24 bytes.
    SaveField(out, GetKey());
    SaveField(out, holderID);
    SaveField(out, recordID);
    SaveField(out, count);
    SaveField(out, loadoutID);
    SaveField(out, released);
    SaveField(out, recordFlags);
    SaveField(out, orderState);
    SaveField(out, orderTarget);
    SaveField(out, orderValue);
    SaveField(out, refState);
}

void PlaneRecRef::Load(std::istream& in)
{
    // The key is read aside and set only if the whole record was read. The other fields are read
    // straight into the object, so after a short read they can be a mix of new and old values.
    uint16_t key = 0;
    LoadField(in, key);
    LoadField(in, holderID);
    LoadField(in, recordID);
    LoadField(in, count);
    LoadField(in, loadoutID);
    LoadField(in, released);
    LoadField(in, recordFlags);
    LoadField(in, orderState);
    LoadField(in, orderTarget);
    LoadField(in, orderValue);
    LoadField(in, refState);
    if (in)
        SetKey(key);
}

PlaneRecRef* PlaneRecRef::Split(const PlaneRecRef& other)
{
    // This check keeps the 8-bit count from wrapping below 0. Splitting 2 off 6 leaves 4;
    // splitting 6 off 6 leaves a reference with count 0, which is not removed here.
    if (other.count > count)
        return nullptr;
    count = static_cast<uint8_t>(count - other.count);
    return new PlaneRecRef(other);
}

PlaneRec* PlaneRecRef::GetPlaneRec() const
{
    // The record is looked up by its ids on each call and no pointer is kept, so a holder or
    // record that has since gone gives null instead of a stale pointer.
    Unit* const holder = gam2arena::FindUnit(holderID);
    PlaneRecList* const list = holder ? holder->GetPlaneRecList() : nullptr;
    return list ? list->Find(recordID) : nullptr;
}

void PlaneRecRef::SetOrder(uint16_t state, uint16_t target, uint32_t value)
{
    orderState = state;
    orderTarget = target;
    orderValue = value;
}

void PlaneRecRef::SetLoadout(uint16_t newLoadout, StockChain& stocks)
{
    if (!Annex::Tables().Exist()) {
        loadoutID = newLoadout;
        return;
    }
    // A loadout of 0 is the aircraft record's own.
    const PlaneRec* const record = GetPlaneRec();
    // Replacing 0 on both sides lets equal loadouts compare equal: with loadoutID 0, a record
    // loadout of 12 and newLoadout 12, both sides are 12. If the record is missing, 0 stays 0.
    const uint16_t ownLoadout = record != nullptr ? record->loadoutID : uint16_t{0};
    const uint16_t oldLoadout = loadoutID != 0 ? loadoutID : ownLoadout;
    const uint16_t armedLoadout = newLoadout != 0 ? newLoadout : ownLoadout;
    ExchangeLoadoutStock(stocks, holderID, count, oldLoadout, armedLoadout, substitutions);

    const AnnexTable<LoadoutAnnex>* const loadouts = Annex::Tables().Loadouts();
    const LoadoutAnnex* const named = loadouts != nullptr && newLoadout != 0 ? loadouts->Find(newLoadout) : nullptr;
    // The lookup uses newLoadout, not the record's own loadout, so a request for 0 takes the
    // minimum instead. An arming time of 20 replaces 45 ready minutes, while without one 45 stays
    // and 10 rises to 30.
    if (named != nullptr && named->armingMinutes != 0)
        readyMinutes = named->armingMinutes;
    else if (readyMinutes < LEAST_ARMING_MINUTES)
        readyMinutes = LEAST_ARMING_MINUTES;
    // The number is stored as given, so a 0 goes on following the aircraft record's loadout.
    loadoutID = newLoadout;
}
