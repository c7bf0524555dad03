// ContactEvents.cpp: what the contact update, the merge of two unit entries
// and the contact-area evaluation do, their saved forms and their makers.
#include "simulation/ContactEvents.h"

#include <algorithm>
#include <new>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/AddressTable.h"
#include "core/AllocationCheck.h"
#include "core/BlockPool.h"
#include "core/EventList.h"
#include "core/StreamFields.h"
#include "core/WorkerPool.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/ContactCalls.h"
#include "engagement/PairGeometry.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "simulation/RequestPathEvent.h"
#include "simulation/ui2game.h"
#include "units/UnitEvents.h"

namespace {

// Takes a queued event out of the queue and deletes it.
void DeleteQueued(Event* event)
{
    if (RemoveQueuedEvent(event))
        delete event;
}

// Every event of a kind in being, listed under a key of its own: the events
// a handler must find (a request's twins, the merges and updates naming an
// entry) are found among the few under that key instead of among every
// queued event. Never destroyed, so that an event ending after the
// program's statics still finds its list.
template <class E>
using EventsByKey = std::unordered_map<uint16_t, std::vector<E*>>;

template <class E>
EventsByKey<E>& ListedEvents()
{
    static EventsByKey<E>* const byKey = new EventsByKey<E>();
    return *byKey;
}

// Takes the event off the list under `key`; an emptied list goes.
template <class E>
void UnlistEvent(E* event, uint16_t key)
{
    EventsByKey<E>& byKey = ListedEvents<E>();
    const auto found = byKey.find(key);
    if (found == byKey.end())
        return;
    std::vector<E*>& list = found->second;
    const auto at = std::find(list.begin(), list.end(), event);
    if (at != list.end())
        list.erase(at);
    if (list.empty())
        byKey.erase(found);
}

// Contact-area requests by entry key.
using AreaEventLists = EventsByKey<ContactAreaEvent>;
AreaEventLists& AreaEventsByKey()
{
    return ListedEvents<ContactAreaEvent>();
}

void ListAreaEvent(ContactAreaEvent* event, uint16_t key)
{
    AreaEventsByKey()[key].push_back(event);
}

// Merges of unit entries under each of their keys.
using MergeEventLists = EventsByKey<MergeUnitEntriesEvent>;
MergeEventLists& MergeEventsByKey()
{
    return ListedEvents<MergeUnitEntriesEvent>();
}

// Contact updates by entry key, the key indexing the lists directly: an
// update is listed and unlisted for nearly every contact seen. Each event
// knows its place in its list, so that it leaves it by moving the list's
// last one there. A list left empty is kept, as the keys of the entries come
// again and again. Never destroyed, as the other lists.
using UpdateEventLists = std::vector<std::vector<ContactUpdateEvent*>>;
UpdateEventLists& UpdateEventsByKey()
{
    static UpdateEventLists* const byKey = new UpdateEventLists();
    return *byKey;
}

// Makes room for the list under `key`. Growing moves the lists: a list held
// across a listing is made room for first.
void MakeRoomForUpdates(uint16_t key)
{
    UpdateEventLists& byKey = UpdateEventsByKey();
    if (key >= byKey.size())
        byKey.resize(size_t{key} + 1);
}

// The updates due at once that may take over a later detection of their
// (entry, unit) pair, by that pair, in the queue whose front they stand at;
// and the one that queue placed last. While its cursor (the last event due
// at once) is still that update, every event due at once queued after the
// listed ones is a contact update; otherwise the table starts again, in a
// round of its own. Each listed update is in the queue, due at once, under
// its listed key: it leaves the table as it leaves any of these (handled,
// taken out, keyed anew or deleted), checked where it is found. Each update
// listed and each detection taken over is numbered in the order it came.
//
// A pass lists a thousand or so pairs and looks up several times as many
// detections: the pairs are kept in an open table of slots, each slot
// holding its pair, so that a look-up reads no update but the one it finds,
// and a slot of an earlier round counting as free, so that a new round
// empties the table at once.
class FoldTable {
public:
    const ContactUpdateEvent* last = nullptr;
    const EventQueue* queue = nullptr;
    uint64_t order = 0;

    uint32_t Round() const { return round; }
    // Starts a round: every slot free.
    void Restart()
    {
        if (++round == 0) {   // a round number met again: the slots are cleared
            for (Slot& slot : slots)
                slot = Slot{};
            round = 1;
        }
        used = 0;
    }
    // The slot of `pair`, added (with a null update) when it has none.
    ContactUpdateEvent*& Find(uint32_t pair)
    {
        if (2 * (used + 1) > slots.size())
            Grow();
        const size_t mask = slots.size() - 1;
        size_t at = Hash(pair) & mask;
        Slot* free = nullptr;
        for (;; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (slot.round != round) {
                if (free == nullptr) {
                    free = &slot;
                    ++used;
                }
                break;
            }
            if (slot.pair == pair)
                return slot.update;
            if (slot.update == nullptr && free == nullptr)
                free = &slot;   // a slot given up: taken again
        }
        *free = Slot{pair, round, nullptr};
        return free->update;
    }
    // Gives up the slot of `pair` while it holds `update`.
    void Drop(uint32_t pair, const ContactUpdateEvent* update)
    {
        if (slots.empty())
            return;
        const size_t mask = slots.size() - 1;
        for (size_t at = Hash(pair) & mask; slots[at].round == round; at = (at + 1) & mask) {
            if (slots[at].pair == pair) {
                if (slots[at].update == update)
                    slots[at].update = nullptr;
                return;
            }
        }
    }

private:
    struct Slot {
        uint32_t pair = 0;
        uint32_t round = 0;   // 0: never used
        ContactUpdateEvent* update = nullptr;   // null: given up
    };
    static size_t Hash(uint32_t pair) { return (pair * 0x9E3779B1u) >> 8; }
    // Twice the room, the round's slots kept.
    void Grow()
    {
        std::vector<Slot> old(std::max<size_t>(2 * slots.size(), 1024));
        old.swap(slots);
        used = 0;
        const size_t mask = slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.round != round || slot.update == nullptr)
                continue;
            size_t at = Hash(slot.pair) & mask;
            while (slots[at].round == round)
                at = (at + 1) & mask;
            slots[at] = slot;
            ++used;
        }
    }

    std::vector<Slot> slots;   // a power of two of them
    size_t used = 0;           // slots of the round, given up or not
    uint32_t round = 1;
};

FoldTable& Folds()
{
    static FoldTable* const table = new FoldTable();
    return *table;
}

// The room an update makes for detections as it takes over its first.
constexpr size_t FOLDED_ROOM = 8;

uint32_t FoldPair(uint16_t entryKey, uint16_t unitID)
{
    return (uint32_t{entryKey} << 16) | unitID;
}

}  // namespace

// ---- ContactUpdateEvent ----

ContactUpdateEvent::ContactUpdateEvent()
{
    List();
}

ContactUpdateEvent::ContactUpdateEvent(Contact* held, uint16_t key) : contact(held), entryKey(key)
{
    List();
}

ContactUpdateEvent::~ContactUpdateEvent()
{
    LeaveFoldTable();
    Unlist();
    delete contact;
    for (const Folded& f : folded)
        delete f.detection;
}

void ContactUpdateEvent::LeaveFoldTable()
{
    FoldTable& table = Folds();
    if (table.last == this)
        table.last = nullptr;
    if (foldRound == table.Round() && contact != nullptr)
        table.Drop(FoldPair(entryKey, contact->GetKey()), this);
}

void ContactUpdateEvent::ForgetFolds()
{
    FoldTable& table = Folds();
    table.Restart();
    table.last = nullptr;
}

bool ContactUpdateEvent::FoldIntoQueued(const EventQueue& queue)
{
    FoldTable& table = Folds();
    LeaveFoldTable();   // an update queued again is listed again
    if (table.queue != &queue || table.last == nullptr || queue.GetCursor() != table.last) {
        ForgetFolds();
        table.queue = &queue;
    }
    foldRound = 0;
    if (contact == nullptr || !folded.empty())
        return false;
    ContactUpdateEvent*& listed = table.Find(FoldPair(entryKey, contact->GetKey()));
    if (ContactUpdateEvent* const held = listed; held != nullptr && held != this && held->GetQueue() == &queue
                                                 && held->GetTime().Get() == 0 && held->contact != nullptr
                                                 && held->entryKey == entryKey) {
        // Room for a pass's looks at once, rather than grown look by look.
        if (held->folded.empty())
            held->folded.reserve(FOLDED_ROOM);
        held->folded.push_back({contact, ++table.order});
        contact = nullptr;
        return true;
    }
    listed = this;
    foldRound = table.Round();
    foldOrder = ++table.order;
    table.last = this;
    return false;
}

bool ContactUpdateEvent::SavedAhead() const
{
    if (foldRound == 0 || GetQueue() == nullptr || GetTime().Get() != 0)
        return false;
    const Event* const ahead = GetPrev();
    if (ahead == nullptr || ahead->TypeCode() != EventCode::CONTACT_UPDATE || ahead->GetTime().Get() != 0)
        return false;
    return static_cast<const ContactUpdateEvent*>(ahead)->foldRound == foldRound;
}

void ContactUpdateEvent::GatherRecords(std::vector<Record>& out) const
{
    out.clear();
    const auto gather = [&out](const ContactUpdateEvent& update) {
        if (update.contact != nullptr || update.folded.empty())
            out.push_back({update.foldOrder, &update, update.contact});
        for (const Folded& f : update.folded)
            out.push_back({f.order, &update, f.detection});
    };
    gather(*this);
    if (foldRound == 0 || GetQueue() == nullptr || GetTime().Get() != 0)
        return;
    // The updates of one round stand together in the queue: each was placed
    // behind the one before, with nothing but updates of the round between.
    for (const Event* behind = GetNext(); behind != nullptr && behind->TypeCode() == EventCode::CONTACT_UPDATE;
         behind = behind->GetNext()) {
        const auto* const update = static_cast<const ContactUpdateEvent*>(behind);
        if (!update->SavedAhead())
            break;
        gather(*update);
    }
    std::stable_sort(out.begin(), out.end(), [](const Record& x, const Record& y) { return x.order < y.order; });
}

uint32_t ContactUpdateEvent::SavedRecords() const
{
    if (SavedAhead())
        return 0;
    static thread_local std::vector<Record> records;
    GatherRecords(records);
    return static_cast<uint32_t>(records.size());
}

void ContactUpdateEvent::List()
{
    MakeRoomForUpdates(entryKey);
    std::vector<ContactUpdateEvent*>& list = UpdateEventsByKey()[entryKey];
    listedAt = static_cast<uint32_t>(list.size());
    list.push_back(this);
}

void ContactUpdateEvent::Unlist()
{
    UpdateEventLists& byKey = UpdateEventsByKey();
    if (entryKey >= byKey.size())
        return;
    std::vector<ContactUpdateEvent*>& list = byKey[entryKey];
    if (listedAt >= list.size() || list[listedAt] != this)
        return;
    ContactUpdateEvent* const last = list.back();
    list[listedAt] = last;
    last->listedAt = listedAt;
    list.pop_back();
}

void ContactUpdateEvent::SetEntryKey(uint16_t key)
{
    if (key == entryKey)
        return;
    LeaveFoldTable();
    Unlist();
    entryKey = key;
    List();
}

bool ContactUpdateEvent::HandleEvent()
{
    if (SideContacts* const entry = gam2arena::FindSide(entryKey))
        MergeInto(*entry);
    LeaveFoldTable();
    delete contact;
    contact = nullptr;
    for (const Folded& f : folded)
        delete f.detection;
    folded.clear();
    return false;
}

void ContactUpdateEvent::MergeInto(SideContacts& record)
{
    MergeFirstInto(record);
    // Each takes the detection over and clears its pointer.
    for (Folded& f : folded) {
        f.detection->SettleDetectionPoint();
        record.MergeContact(&f.detection);
    }
    folded.clear();
}

bool ContactUpdateEvent::MergeFirstInto(SideContacts& record)
{
    // Out of the fold table first: the table finds it by its contact.
    LeaveFoldTable();
    SettleDetectionPoint();
    record.MergeContact(&contact);
    return !folded.empty();
}

void ContactUpdateEvent::SettleDetectionPoint() const
{
    if (contact != nullptr)
        contact->SettleDetectionPoint();
}

uint16_t ContactUpdateEvent::GetSubject() const
{
    return contact != nullptr ? contact->GetKey() : 0;
}

void ContactUpdateEvent::Save(std::ostream& out) const
{
    if (SavedAhead())
        return;
    static thread_local std::vector<Record> records;
    GatherRecords(records);
    for (const Record& r : records)
        r.update->SaveRecord(out, r.detection);
}

void ContactUpdateEvent::SaveRecord(std::ostream& out, Contact* detection) const
{
    SaveField(out, TypeCode());
    if (detection != nullptr) {
        detection->SettleDetectionPoint();   // the saved record holds its area
        detection->Save(out);
    } else {
        const Contact empty;
        empty.Save(out);
    }
    SaveField(out, entryKey);
    SaveBase(out);
}

bool ContactUpdateEvent::Load(std::istream& in)
{
    Contact* const read = new (std::nothrow) Contact();
    AllocationCheck(read);
    if (read == nullptr) {
        in.setstate(std::ios::failbit);   // the rest cannot be read in step
        return false;
    }
    read->Load(in);
    uint16_t key = 0;
    if (!in || !LoadIdAndBase(in, key)) {
        delete read;
        return false;
    }
    LeaveFoldTable();
    delete contact;
    contact = read;
    SetEntryKey(key);
    return true;
}

// ---- MergeUnitEntriesEvent ----

MergeUnitEntriesEvent::MergeUnitEntriesEvent()
{
    List();
}

MergeUnitEntriesEvent::MergeUnitEntriesEvent(uint16_t source, uint16_t destination)
    : sourceKey(source), destinationKey(destination)
{
    List();
}

MergeUnitEntriesEvent::~MergeUnitEntriesEvent()
{
    Unlist();
}

void MergeUnitEntriesEvent::List()
{
    MergeEventLists& byKey = MergeEventsByKey();
    byKey[sourceKey].push_back(this);
    if (destinationKey != sourceKey)
        byKey[destinationKey].push_back(this);
}

void MergeUnitEntriesEvent::Unlist()
{
    UnlistEvent(this, sourceKey);
    if (destinationKey != sourceKey)
        UnlistEvent(this, destinationKey);
}

bool MergeUnitEntriesEvent::HandleEvent()
{
    // An entry joined into itself would give up its contacts and units to
    // itself and then be deleted while its units still carry its key.
    if (sourceKey == destinationKey)
        return false;
    SideContactsList* const entries = gam2arena::GetSideList();
    SideContacts* const source = gam2arena::FindSide(sourceKey);
    SideContacts* const destination = gam2arena::FindSide(destinationKey);
    if (entries == nullptr || source == nullptr || destination == nullptr)
        return false;

    destination->Absorb(source);
    // The player who watched the source watches the survivor, which now
    // holds the same units and contacts.
    const bool wasCurrent = entries->GetCurrent() == source;
    entries->Remove(source);
    if (wasCurrent)
        entries->SetCurrent(destination);

    ArenaAccess* const arena = gam2arena::GetArenaAccess();
    const EventQueue* const queue = arena != nullptr ? &arena->Queue() : nullptr;
    // The updates are those listed under the source's key that stand in the
    // Arena's queue, each pointed at the survivor on its own (a new key is
    // all that changes), so the order they come in changes nothing. The
    // list is walked from its end: an update that leaves it is replaced by
    // the last one, which has been seen already.
    // Room for the survivor's list is made first: the source's list is held
    // while updates move to it.
    MakeRoomForUpdates(destinationKey);
    const UpdateEventLists& updates = UpdateEventsByKey();
    if (sourceKey < updates.size() && queue != nullptr) {
        const std::vector<ContactUpdateEvent*>& listed = updates[sourceKey];
        for (size_t at = listed.size(); at-- > 0;) {
            ContactUpdateEvent* const update = listed[at];
            if (update->GetQueue() == queue)
                update->SetEntryKey(destinationKey);
        }
    }
    // The merges are those listed under the source's key that stand in the
    // Arena's queue (this one, being handled, does not), each treated alike
    // whatever their order; the list is copied first, as each change of keys
    // and each deletion moves the merge in the lists.
    static thread_local std::vector<MergeUnitEntriesEvent*> naming;
    naming.clear();
    const MergeEventLists& byKey = MergeEventsByKey();
    if (const auto found = byKey.find(sourceKey); found != byKey.end())
        naming = found->second;
    for (MergeUnitEntriesEvent* const merge : naming) {
        if (merge == this || queue == nullptr || merge->GetQueue() != queue)
            continue;
        merge->Unlist();
        if (merge->destinationKey == sourceKey)
            merge->destinationKey = destinationKey;
        else if (merge->sourceKey == sourceKey)
            merge->sourceKey = destinationKey;
        merge->List();
        // Both keys now name the survivor: nothing is left to join.
        if (merge->sourceKey == merge->destinationKey)
            DeleteQueued(merge);
    }

    delete source;
    // The player's map shows the units and contacts of the watched entry,
    // which now holds the source's too. With the clock standing no step
    // redraws the windows: a ship joined to the player's entry by its data
    // link at the start would stay off the map until something redrew it.
    if (entries->GetCurrent() == destination && gam2arena::GetTimeCompression() == 0)
        ui2game::RefreshGameWindows(0);
    return false;
}

void MergeUnitEntriesEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, sourceKey);
    SaveField(out, destinationKey);
    SaveBase(out);
}

bool MergeUnitEntriesEvent::Load(std::istream& in)
{
    uint16_t source = 0;
    uint16_t destination = 0;
    LoadField(in, source);
    if (!LoadIdAndBase(in, destination))
        return false;
    Unlist();
    sourceKey = source;
    destinationKey = destination;
    List();
    return true;
}

// ---- ContactAreaEvent ----

ContactAreaEvent::ContactAreaEvent()
{
    ListAreaEvent(this, entryKey);
}

ContactAreaEvent::ContactAreaEvent(uint16_t key) : entryKey(key)
{
    ListAreaEvent(this, entryKey);
}

ContactAreaEvent::~ContactAreaEvent()
{
    UnlistEvent(this, entryKey);
}

bool ContactAreaEvent::HandleEvent()
{
    // The twins are the requests of the same entry that stand in the queue
    // (the others are refused by RemoveQueuedEvent); deleting them in any
    // order leaves the same queue. The list is copied first, as each
    // deletion takes the twin out of it.
    static thread_local std::vector<ContactAreaEvent*> twins;
    twins.clear();
    const AreaEventLists& byKey = AreaEventsByKey();
    if (const auto found = byKey.find(entryKey); found != byKey.end())
        twins = found->second;
    for (ContactAreaEvent* const twin : twins) {
        if (twin != this)
            DeleteQueued(twin);
    }
    if (SideContacts* const entry = gam2arena::FindSide(entryKey))
        entry->EvaluateContacts();
    return false;
}

void ContactAreaEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, entryKey);
    SaveBase(out);
}

bool ContactAreaEvent::Load(std::istream& in)
{
    uint16_t key = entryKey;
    const bool read = LoadIdAndBase(in, key);
    if (key != entryKey) {
        UnlistEvent(this, entryKey);
        entryKey = key;
        ListAreaEvent(this, entryKey);
    }
    return read;
}

// ---- makers ----

namespace contact_events {

Event* MakeContactUpdate(Contact* contact, uint16_t entryKey)
{
    Event* const event = new (std::nothrow) ContactUpdateEvent(contact, entryKey);
    AllocationCheck(event);
    if (event == nullptr)
        delete contact;   // the maker was handed the contact
    return event;
}

Event* MakeContactArea(uint16_t entryKey)
{
    Event* const event = new (std::nothrow) ContactAreaEvent(entryKey);
    AllocationCheck(event);
    return event;
}

Event* MakeMerge(uint16_t sourceKey, uint16_t destinationKey)
{
    Event* const event = new (std::nothrow) MergeUnitEntriesEvent(sourceKey, destinationKey);
    AllocationCheck(event);
    return event;
}

}  // namespace contact_events

void PrewalkQueuedUpdates(const EventQueue& queue, GameTime now)
{
    if (PairGeometry::IdlePool() == nullptr)
        return;
    static std::vector<std::pair<const Contact*, const Contact*>> merges;
    merges.clear();
    for (const Event* event = queue.FindNextOfType(nullptr, EventCode::CONTACT_UPDATE);
         event != nullptr && event->IsDue(now); event = queue.FindNextOfType(event, EventCode::CONTACT_UPDATE)) {
        const auto* const update = static_cast<const ContactUpdateEvent*>(event);
        const Contact* const fresh = update->GetContact();
        const SideContacts* const entry = fresh != nullptr ? gam2arena::FindSide(update->GetEntryKey()) : nullptr;
        if (entry == nullptr)
            continue;
        if (const Contact* const held = entry->contacts.Find(fresh->GetKey())) {
            update->SettleDetectionPoint();   // the walk reads its area
            merges.emplace_back(held, fresh);
        }
    }
    Contact::PrewalkOverlaps(merges);
}

namespace {

// A run's updates into contacts their records held as it began: one chain
// for each held contact, its updates in the queue's order.
struct RunMerges {
    std::vector<ContactUpdateEvent*> events;   // the run, in the queue's order
    std::vector<int32_t> units;                // each update's unit, NO_UNIT without a contact
    std::vector<SideContacts*> records;        // ... its record
    std::vector<const Contact*> held;          // ... and its contact on the unit as the run began
    std::vector<int32_t> next;                 // the next update of the chain, -1 at its end
    std::vector<int32_t> heads;                // each chain's first update
    std::vector<int32_t> tails;                // ... and its last
    AddressTable chainOf;                      // each held contact's chain
    std::vector<std::vector<Contact::HostileTurn>> turns;   // kept by each share
    std::vector<BlockPool::Kept> kept;         // the memory each share gave back
};

// The chain of `held`, made when the contact is first met.
size_t ChainOf(RunMerges& run, const Contact* held)
{
    bool made = false;
    const int32_t chain = run.chainOf.Find(held, static_cast<int32_t>(run.heads.size()), made);
    if (made) {
        run.heads.push_back(-1);
        run.tails.push_back(-1);
    }
    return static_cast<size_t>(chain);
}

// Asks the processor to fetch a queued update, which may lie across two
// lines.
inline void PrefetchUpdate(const Event* update)
{
    __builtin_prefetch(update);
    __builtin_prefetch(reinterpret_cast<const char*>(update) + sizeof(ContactUpdateEvent) - 1);
}

// RunMerges::units of an update without a contact.
constexpr int32_t NO_UNIT = -1;
// Fewer updates than this are handled one by one: handing them out would
// cost more than it saves.
constexpr size_t SHARED_RUN = 64;
// The chains are handed out in this many shares for each thread.
constexpr size_t SHARES_PER_THREAD = 16;
// The other threads keep this many of the overlaps they walked lately.
constexpr size_t SHARE_RECENT_WALKS = 2048;

}  // namespace

size_t MergeUpdateRun(EventQueue& queue, GameTime now)
{
    WorkerPool* const pool = PairGeometry::IdlePool();
    if (pool == nullptr)
        return 0;
    static RunMerges run;
    run.events.clear();
    // The walk along the chain reads each queued update in turn, each read
    // waiting for the one before; fetched ahead from the queue's own list of
    // them (nearly all are the run's), the reads overlap.
    for (const Event* event : queue.OfType(EventCode::CONTACT_UPDATE))
        PrefetchUpdate(event);
    for (Event* event = queue.First();
         event != nullptr && event->IsDue(now) && event->TypeCode() == EventCode::CONTACT_UPDATE;
         event = event->GetNext())
        run.events.push_back(static_cast<ContactUpdateEvent*>(event));
    const size_t count = run.events.size();
    // The detections the run carries, folded ones with their updates.
    size_t detections = count;
    for (const ContactUpdateEvent* update : run.events)
        detections += update->FoldedCount();
    if (detections < SHARED_RUN)
        return 0;
    // The updates are merged on other threads, which leave the table alone.
    ContactUpdateEvent::ForgetFolds();

    // Each update's unit, then its record and the contact the record holds on
    // the unit as the run begins. The units are read first, every detection
    // asked for at once, in a loop that only reads them, so that their
    // fetches overlap. All are looked up before any update changes a record:
    // a record's index of its contacts, once changed, is built again at its
    // next search.
    for (const ContactUpdateEvent* update : run.events)
        __builtin_prefetch(update->GetContact());
    run.units.resize(count);
    for (size_t k = 0; k < count; ++k) {
        const Contact* const fresh = run.events[k]->GetContact();
        run.units[k] = fresh != nullptr ? fresh->GetKey() : NO_UNIT;
    }
    run.records.assign(count, nullptr);
    run.held.assign(count, nullptr);
    for (size_t k = 0; k < count; ++k) {
        if (run.units[k] == NO_UNIT)
            continue;
        SideContacts* const record = gam2arena::FindSide(run.events[k]->GetEntryKey());
        run.records[k] = record;
        run.held[k] = record != nullptr ? record->contacts.Find(static_cast<uint16_t>(run.units[k])) : nullptr;
    }

    // In the queue's order on this thread: the updates whose record holds no
    // contact on the unit yet, whose first detection numbers and lists a new
    // one (or is dropped, for one of the record's own units: a record holds
    // no contact on one, adding the unit drops it). No merge into a held
    // contact reads what they change. The detections folded into such an
    // update, and later updates of a unit given a contact, so merge into
    // that contact. The others are chained by the contact they merge into.
    run.next.assign(count, -1);
    run.heads.clear();
    run.tails.clear();
    run.chainOf.Reset(count);
    for (size_t k = 0; k < count; ++k) {
        SideContacts* const record = run.records[k];
        if (record == nullptr)
            continue;
        const Contact* held = run.held[k];
        if (held == nullptr) {
            held = record->contacts.Find(static_cast<uint16_t>(run.units[k]));
            if (held == nullptr) {
                // A detection dropped leaves its folded ones no contact to
                // merge into: they are dropped too, here.
                if (run.events[k]->MergeFirstInto(*record))
                    held = record->contacts.Find(static_cast<uint16_t>(run.units[k]));
                if (held == nullptr) {
                    run.events[k]->MergeInto(*record);
                    run.records[k] = nullptr;
                    continue;
                }
            }
        }
        const size_t chain = ChainOf(run, held);
        if (run.tails[chain] < 0)
            run.heads[chain] = static_cast<int32_t>(k);
        else
            run.next[static_cast<size_t>(run.tails[chain])] = static_cast<int32_t>(k);
        run.tails[chain] = static_cast<int32_t>(k);
    }

    // The chains on every thread, each chain's merges in order on one.
    const size_t chains = run.heads.size();
    const size_t shares = std::min<size_t>(chains, SHARES_PER_THREAD * pool->GetThreadCount());
    // The memory the merges give back (the detections, the areas they
    // replace) comes back to this thread, which made most of it and makes
    // the next pass's detections.
    if (run.turns.size() < shares) {
        run.turns.resize(shares);
        run.kept.resize(shares);
    }
    for (size_t s = 0; s < shares; ++s)
        run.turns[s].clear();
    if (shares > 0) {
        const std::thread::id caller = std::this_thread::get_id();
        pool->Run(shares, [chains, shares, caller](size_t share) {
            if (std::this_thread::get_id() != caller)
                Contact::KeepFewerRecentWalks(SHARE_RECENT_WALKS);
            BlockPool::KeepGiven();
            std::vector<Contact::HostileTurn>* const turns = &run.turns[share];
            for (size_t c = share * chains / shares; c < (share + 1) * chains / shares; ++c) {
                for (int32_t k = run.heads[c]; k >= 0; k = run.next[static_cast<size_t>(k)]) {
                    Contact::KeepHostileTurns(turns, static_cast<uint32_t>(k));
                    run.events[static_cast<size_t>(k)]->MergeInto(*run.records[static_cast<size_t>(k)]);
                }
            }
            Contact::KeepHostileTurns(nullptr, 0);
            run.kept[share] = BlockPool::TakeKept();
        });
    }
    for (size_t s = 0; s < shares; ++s)
        BlockPool::Adopt(run.kept[s]);

    // The events leave the queue in its order, each followed by the hostile
    // turns of its merge, as handling them one by one would make them. A
    // turn posts no event (a side's relation is set and the change counted),
    // so the queue's head is always the run's next update.
    static std::vector<Contact::HostileTurn> turns;
    turns.clear();
    for (size_t s = 0; s < shares; ++s)
        turns.insert(turns.end(), run.turns[s].begin(), run.turns[s].end());
    std::stable_sort(turns.begin(), turns.end(),
                     [](const Contact::HostileTurn& x, const Contact::HostileTurn& y) { return x.order < y.order; });
    // The events, last written on the threads that merged them, fetched
    // ahead of their handling here.
    for (const ContactUpdateEvent* update : run.events)
        PrefetchUpdate(update);
    size_t turn = 0;
    for (size_t k = 0; k < count; ++k) {
        queue.ProcessDueEvents(now);
        for (; turn < turns.size() && turns[turn].order == k; ++turn)
            Contact::MakeHostileTurn(turns[turn]);
    }
    return count;
}
