// ReloadEvents.h: the two repeating logistics events of the running game:
// ReloadEvent (0x12), which moves weapons a few at a time from one store (a
// mount or a magazine) of a unit into a store of the same or another unit,
// and UnitReadyEvent (0x0E), which readies an aircraft record on its holder.
// The replenishment that plans transfers between two units is
// ReplenishEvent.h; the stores' automatic reload lives with the engagement
// model (engagement/MountOperations.cpp).
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"
#include "engagement/WeaponFireCalls.h"

class PlaneRec;
class Unit;

class ReloadEvent : public Event {
public:
    ReloadEvent() = default;
    // Moves `count` weapons from the giver store's weapon entry into the
    // receiver store's; a giver id of 0 is the receiver unit itself. Due at
    // once until a time is set.
    ReloadEvent(uint16_t count, uint16_t receiverStoreKey, uint16_t receiverWeaponKey, uint16_t receiverUnitID,
                bool receiverIsMagazine, uint16_t giverStoreKey, uint16_t giverWeaponKey, uint16_t giverUnitID,
                bool giverIsMagazine);
    // The transfer the stores' automatic reload asks for: from the
    // magazine's weapon entry (sourceRecID) into the mount's (weaponRecID);
    // the passed value is the giving unit's id, value0 and value1 say whether
    // the receiver and the giver are magazines. Due at order.due.
    explicit ReloadEvent(const RoundTransferOrder& order);
    // Gives back what is still reserved for the transfer (see Release).
    ~ReloadEvent() override;
    ReloadEvent(const ReloadEvent&) = delete;
    ReloadEvent& operator=(const ReloadEvent&) = delete;

    // One step of the transfer: moves what the stores allow now and, while
    // something is left to move and the giver still holds weapons, asks to
    // be handled again after the giver weapon's reload time (true). Ends
    // (false) when everything has moved, when nothing more can move, or when
    // a unit, store or weapon entry is missing; the stores whose
    // reservations are then all spent go back to the ready state.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return receiverID; }
    void SetSubject(uint16_t subject) override { receiverID = subject; }
    uint8_t TypeCode() const override { return EventCode::RELOAD; }
    // No Clone: a transfer holds reservations that a copy would spend twice.

    // Saved form, little-endian, 21 bytes:
    //   type code u8 0x12, due time u32,
    //   giverID, giverStoreKey, giverWeaponKey      u16 each
    //   receiverID, receiverStoreKey, receiverWeaponKey   u16 each
    //   toMove u16 (weapons still to move),
    //   giverIsMagazine u8, receiverIsMagazine u8 (0: a mount)
    // Load on a short read fails the stream, answers false and changes
    // nothing.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t GetGiverID() const { return giverID; }
    uint16_t GetGiverStoreKey() const { return giverStoreKey; }
    uint16_t GetGiverWeaponKey() const { return giverWeaponKey; }
    uint16_t GetReceiverStoreKey() const { return receiverStoreKey; }
    uint16_t GetReceiverWeaponKey() const { return receiverWeaponKey; }
    uint16_t GetToMove() const { return toMove; }
    bool GiverIsMagazine() const { return giverIsMagazine != 0; }
    bool ReceiverIsMagazine() const { return receiverIsMagazine != 0; }
    // The giving unit's id: the receiver's when the giver id is 0.
    uint16_t GetGivingUnitID() const { return giverID != 0 ? giverID : receiverID; }

private:
    // Drops the reserved counts of both stores and both weapon entries by
    // `count` (never below 0); a store left with nothing reserved goes back
    // to the ready state. Units, stores or entries that are gone are skipped.
    void Release(uint16_t count) const;
    // Whether another queued transfer is emptying the receiver store (a
    // mount) into a magazine and still has weapons to move.
    bool ReceiverIsBeingEmptied() const;

    uint16_t giverID = 0;              // 0: the receiver unit
    uint16_t giverStoreKey = 0;
    uint16_t giverWeaponKey = 0;
    uint16_t receiverID = 0;
    uint16_t receiverStoreKey = 0;
    uint16_t receiverWeaponKey = 0;
    uint16_t toMove = 0;               // weapons still to move
    uint8_t giverIsMagazine = 0;       // non-zero: the giver store is a magazine
    uint8_t receiverIsMagazine = 0;    // non-zero: the receiver store is a magazine
};

class UnitReadyEvent : public Event {
public:
    // The readying time of a loadout that gives none (minutes).
    static constexpr uint16_t DEFAULT_READY_MINUTES = 30;

    UnitReadyEvent() = default;
    // Readies the aircraft record `recordKey` of the holder, armed with the
    // loadout. `readyValue` is the value its creators hand on (30 from the
    // record operations and the missions, the seconds still to go when a
    // group hands aircraft over); it is kept in memory and copied, but the
    // readying time is the loadout's alone, DEFAULT_READY_MINUTES when it
    // gives none. The three spare values are carried and saved only.
    // Stage 0, due at once.
    UnitReadyEvent(uint16_t recordKey, uint16_t loadoutID, uint16_t holderID, uint16_t readyValue,
                   uint16_t spare1 = 0, uint16_t spare2 = 0, uint16_t spare3 = 0);

    // Stage 0 starts the readying clock: a queued twin for the same record is
    // taken out and deleted, the record is marked arming and the event
    // becomes due after the loadout's readying time, but never before the
    // twin was (true). Stage 1 makes the record ready, tells the holder's
    // side and merges the record into a like ready one (false). A holder or
    // record that is gone ends it quietly (false).
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return holderID; }
    void SetSubject(uint16_t subject) override { holderID = subject; }
    uint8_t TypeCode() const override { return EventCode::UNIT_READY; }
    // An exact copy: stage, every field and the due time.
    Event* Clone() const override;

    // Saved form, little-endian, 18 bytes:
    //   type code u8 0x0E, stage u8, recordKey u16, loadoutID u16,
    //   holderID u16, three spare u16, due time u32
    // Load on a short read fails the stream, answers false and changes
    // nothing; the ready value becomes DEFAULT_READY_MINUTES.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint8_t GetStage() const { return stage; }
    uint16_t GetRecordKey() const { return recordKey; }
    void SetRecordKey(uint16_t key) { recordKey = key; }
    uint16_t GetLoadoutID() const { return loadoutID; }

private:
    // The report "<count> <type> ready on the <ship>." (or "ready at" the
    // group or holder) to the holder's side.
    void ReportReady(const Unit& holder, const PlaneRec& record) const;

    uint8_t stage = 0;                  // 0 before the readying clock starts, 1 after
    uint16_t recordKey = 0;             // PlaneRec key in the holder's list
    uint16_t loadoutID = 0;             // loadout.dat record
    uint16_t holderID = 0;
    uint16_t spare[3] = {};             // saved and loaded, read by nothing
    uint16_t readyValue = DEFAULT_READY_MINUTES;   // handed on by the creator; not saved
};

namespace reload_events {
// The transfer event of the stores' automatic reload
// (engagement/WeaponFireCalls.h) and the readiness event of the aircraft
// records with its readers (units/UnitEvents.h), installed by
// InstallReloadEvents (SimulationFills.h).
Event* MakeReloadEvent(const RoundTransferOrder& order);
Event* MakeUnitReadyEvent(uint16_t recordKey, uint16_t loadoutID, uint16_t holderID, uint16_t readyValue);
uint16_t GetReadyRecordID(const Event& event);
void SetReadyRecordID(Event& event, uint16_t recordKey);
}  // namespace reload_events
