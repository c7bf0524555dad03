// SideContacts.h: SideContacts, one data-link picture of a side: its
// contacts (one per detected unit), its own units and groups, the windows'
// two selections and the counter that numbers new contacts. The Arena's list
// of these records is SideContactsList.h; the contact report is
// ContactReport.cpp.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "core/IDList.h"
#include "core/TreeListOf.h"
#include "engagement/Contact.h"
#include "engagement/ContactCalls.h"
#include "engagement/ContactList.h"
#include "engagement/FriendlyContactIndex.h"
#include "units/PairInputs.h"

class AreaGrowthMemo;
class Unit;

class SideContacts : public TreeListNode<SideContacts> {
public:
    // Contact numbers above this, once taken, send the search back to 1.
    static constexpr uint16_t NUMBER_WRAP = 999;

    // An empty record with that key (the entry key of its picture).
    explicit SideContacts(uint16_t key = 0);
    // The picture of a unit splitting off a data link: copies of the other's
    // contacts, its contact counter and those of its selected contacts still
    // held, under a key drawn from the Arena's record list (0 without one);
    // no own units, groups or selected units.
    explicit SideContacts(const SideContacts& other);
    ~SideContacts() override;
    SideContacts& operator=(const SideContacts&) = delete;

    // The contact held on the unit, or null.
    Contact* GetContact(uint16_t unitID) const { return contacts.Find(unitID); }
    // Whether the contact held on the unit shows a known side (not 0) that
    // friendly(side, its side) accepts. While a pair pass is open the answer
    // comes from an index of the contacts showing a side friendly to the
    // asking one, built at the record's first question in the pass and kept
    // in step by MergeContact; any other change of the list, a change of the
    // relations or another asking side has it built again. Outside a pass,
    // and for a list holding a key twice, the contact is looked up. The
    // question of a current index is answered in line: the pair step asks it
    // of nearly every pair.
    bool HoldsFriendlyContact(uint16_t unitID, uint16_t side, bool (*friendly)(uint16_t, uint16_t)) const
    {
        if (IndexCurrent() && friendlyIndex.Side() == side && friendlyIndex.Test() == friendly) [[likely]]
            return friendlyIndex.Holds(unitID);
        return HoldsFriendlyContactAfresh(unitID, side, friendly);
    }
    // The pair pass opens before its first pair and closes after its last.
    // While it is open, a held contact's side changes only through
    // MergeContact or a change of the list (a new record, a load, an own
    // unit's contact dropped): the index relies on this.
    static void OpenPairPass();
    static void ClosePairPass();
    // Takes the fresh detection *fresh over in every case: discarded when it
    // is of an own unit, merged into the contact held on its unit, or listed
    // as a new contact with the next number. *fresh is null afterwards.
    void MergeContact(Contact** fresh);
    // MergeContact's work for a detection the record can take without
    // keeping it: one of an own unit (discarded) or of a unit it holds a
    // contact on (merged into that contact; the detection may lose its area
    // to it). Answers false, changing nothing, for any other unit: that
    // detection has to be listed by MergeContact. Lets a caller build the
    // detection in place and allocate it only when it is listed.
    bool MergeIntoHeld(Contact& detection);
    // Changes a contact the record holds in place by `change(held)`, keeping
    // the friendly-contact index in step with a change of its side as a
    // merge does (the index is judged current before the change). The
    // change must leave the list itself alone.
    template <class Change>
    void ChangeHeld(Contact& held, Change&& change)
    {
        const bool indexed = IndexCurrent();
        const uint8_t side = held.sideId;
        change(held);
        if (held.sideId != side)
            PairInputs::ContactChanged(&contacts, held.GetKey());
        if (indexed)
            friendlyIndex.Move(held.GetKey(), side, held.sideId);
    }
    // The next free contact number, also kept as the last one given. It
    // relies on a listed contact's number staying as it was listed: one
    // changed in place is only seen after the list's next change.
    uint16_t NewContactNumber();
    // Makes the unit one of the record's own units (and groups), drops the
    // contact held on it and posts a contact-area event; nothing when it
    // already is one.
    void AddUnit(uint16_t unitID);
    // Takes the unit out of the own units (and groups); then posts the
    // empty-record event when no own unit is left, else a contact-area event.
    void RemoveUnit(uint16_t unitID);
    // Deletes every contact held on the unit.
    void DeleteContacts(uint16_t unitID);
    // A unit that has left play for good: every record of the Arena's list
    // deletes its contacts on the unit, without a report of them, and the
    // detections of it still queued go. From then on a detection of a
    // destroyed unit makes no new contact (MergeContact).
    static void ForgetUnitEverywhere(uint16_t unitID);
    // Folds the other record (may be null) into this one: its contacts are
    // merged, its units become own units (their record key set to this one),
    // contacts on own units are dropped, selections carried over; a
    // contact-area event is posted. The record itself counts as null.
    void Absorb(SideContacts* other);
    // The upkeep after each side update: dropped contacts deleted, threat
    // values and holds renewed, change bits cleared.
    void UpdateContacts();
    // A full contact on each own unit that is not a group and on which
    // `other` holds none, merged into `other` with no change reported.
    void RevealUnitsTo(SideContacts& other);
    // The same into this record itself (whose MergeContact discards
    // detections of its own units, so nothing changes).
    void AddOwnUnitContacts();
    // Rebuilds selectedUnits from the unit and the list (own units the side
    // lets the windows select).
    void SelectUnits(const IDList& units, uint16_t unitID);
    // Rebuilds selectedContacts from the unit and the list (units held as
    // contacts).
    void SelectContacts(const IDList& units, uint16_t unitID);
    // Re-evaluates every contact against the own units; nothing without own
    // units.
    void EvaluateContacts();
    // The same for the contact held on one unit; nothing when none is held.
    void EvaluateContact(uint16_t unitID);
    // Grows the area of every contact not seen for more than 30 seconds by
    // what its assumed speed covers in `elapsed` seconds. With a memo (one
    // for the whole sweep over the records), growths already worked on other
    // records are taken over; the areas come out the same either way.
    void AgeContacts(uint8_t elapsed, AreaGrowthMemo* memo = nullptr);
    // Writes one report of the new, changed and dropped contacts and posts it
    // to the player (ContactReport.cpp).
    void ReportChanges(uint16_t sideID);

    // Saved form, little-endian:
    //   key u16; contacts (u16 count, each Contact's record);
    //   ownUnits, ownGroups (IDList: u16 count, u16 ids);
    //   lastContactNumber u16; selectedUnits, selectedContacts (IDList)
    // ownUnitCount is counted again on load.
    void Save(std::ostream& out) const;
    // Reads a record into this (empty) one. A damaged record (cut short, a
    // count beyond the stream, a damaged contact) is reported, leaves the
    // stream failed and the record as it was.
    void Load(std::istream& in);

    uint16_t lastContactNumber = 0;
    IDList selectedUnits;
    IDList selectedContacts;
    ContactList contacts;   // keyed by the detected unit's id
    IDList ownUnits;
    IDList ownGroups;
    uint16_t ownUnitCount = 0;

private:
    // The pair pass now open, numbered from 1; 0 while none is.
    static inline uint64_t openPass = 0;
    static inline uint64_t passCount = 0;

    // Whether the friendly-contact index answers for the list as it is now.
    // The index is built only while a pass is open (numbered from 1) and is
    // unusable until then, so a usable one built in the pass now numbered
    // shows that a pass is open without testing openPass against 0.
    bool IndexCurrent() const
    {
        return indexPass == openPass && indexChanges == contacts.Changes()
               && indexRelations == SideRelations::Changes() && friendlyIndex.Usable();
    }
    // HoldsFriendlyContact when the index does not answer as it stands: it is
    // built for the asking side first while a pair pass is open.
    bool HoldsFriendlyContactAfresh(uint16_t unitID, uint16_t side, bool (*friendly)(uint16_t, uint16_t)) const;

    mutable FriendlyContactIndex friendlyIndex;
    mutable uint64_t indexPass = 0;      // the pair pass it was built in
    mutable uint64_t indexChanges = 0;   // the list's changes then
    mutable uint64_t indexRelations = 0; // the relations' changes then

    // No contact listed holds a number above highestNumber while the list's
    // changes stay at numberedChanges: a held contact's number is set before
    // it is listed (MergeContact, a copy, a load) and never after, so the
    // numbers change only with the list. NewContactNumber counts them after
    // a full look, MergeContact keeps them in step with the contact it lists.
    uint64_t numberedChanges = UINT64_MAX;   // none counted yet
    uint16_t highestNumber = 0;

    // The contact-area event for this record.
    void PostContactArea();
    // The own units the unit list holds, in the order of ownUnits.
    void ResolveOwnUnits(std::vector<Unit*>& units) const;
    // What an evaluation asks of each own unit, whatever the contact: bits of
    // `marking` (below).
    static constexpr uint8_t MARKS_BY_MISSION = 0x1;   // gam2side::UnitMayMarkContacts
    static constexpr uint8_t MARKS_BY_PLANES = 0x2;    // gam2side::PlanesMayMarkContacts
    static constexpr uint8_t HOLDS_COUNTS = 0x4;       // Unit::HoldsRecordCounts
    // The one-contact evaluation of EvaluateContacts against those units.
    // `marking` holds, for each unit, the bits above: a unit is asked for
    // its contact flags, its aircraft records' flags and its shot and weapon
    // counts only where its bit is set. A unit without counts would add
    // nothing to the contact's threat, and the band flag already shows
    // whether that threat is 0.
    void EvaluateAgainstOwnUnits(Contact& contact, const std::vector<Unit*>& units,
                                 const std::vector<uint8_t>& marking);
    // Fills `marking` for the units and keeps, in their order, only those
    // with a bit set: a unit asked nothing adds nothing to any contact.
    static void AskWhichMarkContacts(std::vector<Unit*>& units, std::vector<uint8_t>& marking);
    // A full contact on each own unit that is not a group and on which
    // `target` holds none, merged into `target` with its change bits cleared.
    void GiveOwnUnitContacts(SideContacts& target);
};
