// ContactEvents.h: the three events that carry contacts into the unit
// entries (the side contact records, engagement/SideContacts.h): a contact
// handed to an entry (ContactUpdateEvent, 0x02), one entry joined into
// another (MergeUnitEntriesEvent, 0x05) and an entry's contacts evaluated
// again (ContactAreaEvent, 0x55), with their saved forms.
// InstallContactEventMakers lets the contact records and the unit model make
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "core/Event.h"
#include "core/EventQueue.h"
#include "core/GameTime.h"

class Contact;
class SideContacts;

// Hands one contact to a unit entry at its due time, or several detections
// of one unit in the order they came (see FoldIntoQueued).
class ContactUpdateEvent : public Event {
public:
    // Every update in being is listed under its entry key, from its making
    // to its end, so that a merge finds the queued updates of its source
    // among those few instead of among every queued update. A load or
    // SetEntryKey that changes the key moves the listing.
    ContactUpdateEvent();
    // Takes the contact over (null: none) for the entry of that key; due at
    // once unless the maker sets a time.
    ContactUpdateEvent(Contact* contact, uint16_t entryKey);
    // Deletes the contact it still holds.
    ~ContactUpdateEvent() override;

    ContactUpdateEvent(const ContactUpdateEvent&) = delete;
    ContactUpdateEvent& operator=(const ContactUpdateEvent&) = delete;

    // The entry takes the contact over (SideContacts::MergeContact), then
    // each detection folded in, in order; for an entry that no longer exists
    // they are deleted. Handled once.
    bool HandleEvent() override;
    // A detection of a unit posted due at once while an update of the same
    // entry and unit waits in the queue, due at once too, with nothing but
    // contact updates queued after it, goes to that update as a detection
    // to merge after its own: a pass's many looks at one unit from one entry
    // make one event instead of one each. The updates it thereby goes ahead
    // of are of other (entry, unit) pairs, whose merges neither read nor
    // change its contact; the relations a merge may turn hostile are read
    // by none of them. So the entry's contact ends as it would. Not for an
    // update without a contact, nor one carrying folded detections itself.
    bool FoldIntoQueued(const EventQueue& queue) override;
    uint32_t SavedRecords() const override;
    // Empties the table of the updates that may take over later detections;
    // it starts again with the next update queued. For a caller that hands
    // queued updates to other threads, which then leave the table alone.
    static void ForgetFolds();
    // The detected unit's id (the contact's key); 0 without a contact. The
    // subject is the contact's, so SetSubject changes nothing.
    uint16_t GetSubject() const override;
    uint8_t TypeCode() const override { return EventCode::CONTACT_UPDATE; }

    // Saved form, little-endian:
    //   type code   u8     0x02
    //   contact     the contact's own record (Contact::Save); an event
    //               without a contact writes an empty contact's record
    //   entry key   u16
    //   due time    u32    game seconds
    // and each detection folded in as a record of its own in the same form,
    // as the update it came in (SavedRecords counts them). Queued, the
    // updates that stood in the fold table together, one after another,
    // write all their records at the first of them, in the order the
    // detections came: the queue is written as it would stand had no update
    // taken over another's detection. Load reads one record into a new
    // contact of its own. A damaged record (a contact that does not read, or
    // a short read) fails the stream, answers false and leaves the event as
    // it was.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    // The first detection (null once handed over); the ones folded in.
    const Contact* GetContact() const { return contact; }
    size_t FoldedCount() const { return folded.size(); }
    // Builds the contact's area where its detection put it off
    // (Contact::SettleDetectionPoint): the area it stands for all along, so
    // a queued event's reader may ask it.
    void SettleDetectionPoint() const;
    uint16_t GetEntryKey() const { return entryKey; }
    // The entry `record` takes the contact over now, then every detection
    // folded in (SideContacts::MergeContact), as HandleEvent would; the event
    // then hands nothing over when handled.
    void MergeInto(SideContacts& record);
    // The same for the first detection alone, the folded ones left for
    // MergeInto; true when any are left.
    bool MergeFirstInto(SideContacts& record);
    void SetEntryKey(uint16_t key);

private:
    // Lists the event under its key; takes it out of that list.
    void List();
    void Unlist();
    // Takes the event out of the table of updates that may take over later
    // detections (FoldIntoQueued).
    void LeaveFoldTable();
    // Writes one update record of `detection` (null: an empty contact).
    void SaveRecord(std::ostream& out, Contact* detection) const;
    // Whether the queued update ahead of this one stood in the fold table
    // with it, and so writes this one's records.
    bool SavedAhead() const;
    // The records of this update and of those behind it that stood in the
    // fold table with it, in the order their detections came (each the
    // order it came in the table, with its update), for a queued update not
    // SavedAhead; its own records otherwise.
    struct Record {
        uint64_t order;
        const ContactUpdateEvent* update;
        Contact* detection;
    };
    void GatherRecords(std::vector<Record>& out) const;

    // A detection folded in, with the order it came in the fold table.
    struct Folded {
        Contact* detection;
        uint64_t order;
    };

    Contact* contact = nullptr;   // owned until handed over
    std::vector<Folded> folded;   // owned until handed over, in the order they came
    uint64_t foldOrder = 0;       // the order the update came in the fold table
    uint32_t foldRound = 0;       // the table's round it was listed in; 0: none
    uint16_t entryKey = 0;
    uint32_t listedAt = 0;        // its place in its key's list
};

// Joins the source entry into the destination entry and points the queued
// contact events at the survivor.
class MergeUnitEntriesEvent : public Event {
public:
    // Every merge in being is listed under each of its two keys (once when
    // they are equal), from its making to its end, so that a merge finds the
    // queued ones naming its source among those few instead of among every
    // queued merge. A load that reads other keys moves the listing.
    MergeUnitEntriesEvent();
    // Due at once unless the maker sets a time.
    MergeUnitEntriesEvent(uint16_t sourceKey, uint16_t destinationKey);
    ~MergeUnitEntriesEvent() override;
    MergeUnitEntriesEvent(const MergeUnitEntriesEvent&) = delete;
    MergeUnitEntriesEvent& operator=(const MergeUnitEntriesEvent&) = delete;

    // With both entries present and their keys apart: the destination takes
    // the source's contacts and units (SideContacts::Absorb, which also gives
    // the units the destination's key), the source leaves the Arena's list
    // (when it was the player's current entry, the destination becomes so);
    // queued contact updates for the source go to the destination, queued
    // merges that name the source name the destination instead (as their
    // destination, else as their source), and a queued merge whose two keys
    // have thereby become one is deleted; then the source is deleted. A
    // missing entry, or equal keys, changes nothing. Handled once.
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::MERGE_UNIT_ENTRIES; }

    // Saved form, little-endian, 9 bytes:
    //   type code         u8    0x05
    //   source key        u16
    //   destination key   u16
    //   due time          u32   game seconds
    // Load on a short read fails the stream, answers false and leaves the
    // event as it was.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t GetSourceKey() const { return sourceKey; }
    uint16_t GetDestinationKey() const { return destinationKey; }

private:
    // Lists the event under its keys; takes it out of those lists.
    void List();
    void Unlist();

    uint16_t sourceKey = 0;
    uint16_t destinationKey = 0;
};

// Has a unit entry evaluate all of its contacts against its own units, once
// however many of these were queued for it.
class ContactAreaEvent : public Event {
public:
    // Every request in being is listed under its entry key, from its making
    // to its end, so that a request finds its twins among its own entry's.
    ContactAreaEvent();
    // Due at once unless the maker sets a time.
    explicit ContactAreaEvent(uint16_t entryKey);
    ~ContactAreaEvent() override;

    ContactAreaEvent(const ContactAreaEvent&) = delete;
    ContactAreaEvent& operator=(const ContactAreaEvent&) = delete;

    // Deletes every queued contact-area event of the same entry (queued in
    // the installed queue, as the ones left with their owners are not), then
    // the entry, when it exists, evaluates its contacts
    // (SideContacts::EvaluateContacts). Handled once.
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::CONTACT_AREA; }
    uint16_t GetEntryKey() const { return entryKey; }

    // Saved form, little-endian, 7 bytes:
    //   type code   u8    0x55
    //   entry key   u16
    //   due time    u32   game seconds
    // Load on a short read fails the stream, answers false and leaves the
    // event as it was; a key read moves the event's listing to that key.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

private:
    uint16_t entryKey = 0;
};

namespace contact_events {
// The three events behind the contact records' makers (contact update,
// contact area) and the unit model's (merge), installed by
// InstallContactEventMakers (SimulationFills.h). The contact update takes
// the contact over, and deletes it when the event cannot be made.
Event* MakeContactUpdate(Contact* contact, uint16_t entryKey);
Event* MakeContactArea(uint16_t entryKey);
Event* MakeMerge(uint16_t sourceKey, uint16_t destinationKey);
}  // namespace contact_events

// Hands the overlaps the contact updates of `queue` due at `now` will walk
// as they merge (Contact::PrewalkOverlaps), in the queue's order, to the
// pair pass's other threads, when there are any: called as the events are
// about to run.
void PrewalkQueuedUpdates(const EventQueue& queue, GameTime now);

// Handles the contact updates at the head of `queue` due at `now`, up to the
// first event of another kind, at once, on the pair pass's other threads too
// when there are any and the run is long enough to share: each update leaves
// the records, the relations and the queue as handling the run one event
// after another would. The number of events handled (0: none, the run being
// left to be handled one by one). Called only where nothing else may run
// between two events (the main loop idle between steps).
size_t MergeUpdateRun(EventQueue& queue, GameTime now);
