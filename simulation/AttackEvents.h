// AttackEvents.h: the attack order and its execution. AttackEvent (0x0c) is
// an order to attack selected targets, or a position: each attacker plans
// its shots, the weapons are tallied by launcher, and either the player
// shares them out in the "Attack Dialog" or they are shared out at once.
// AttackExecutionEvent (0x0d) hands the assignments to their shooters every
// 1 to 15 game seconds until every one is spent. gLastAttackers keeps the
// attackers of the last order on selected targets (the intercept question
// reads it). What the windows and the emitter selection provide comes in
// through SimulationCalls (SimulationCalls.h).
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "annex/TimedRecord.h"
#include "core/Chain.h"
#include "core/CommandMessage.h"
#include "core/Event.h"
#include "core/IDList.h"
#include "core/LatLonPoint.h"
#include "core/ListLink.h"

// The attackers of the last attack order on selected targets.
extern IDList gLastAttackers;

// The weapons of one weapon type on one launcher of a shooter: the rows of
// the weapon allocation, highest damage first.
struct LauncherRow : ListLink {
    uint16_t shooterID = 0;
    uint16_t launcherID = 0;   // mount key
    uint16_t weaponID = 0;
    uint16_t available = 0;    // weapons left to share out
    uint16_t damage = 0;       // the weapon's damage points: the rows' order
};

// What one target calls for while weapons are shared out.
struct TargetAllocation : ChainLink<TargetAllocation> {
    uint16_t targetID = 0;
    uint16_t needed = 0;        // weapons the target calls for
    uint16_t classValue = 0;    // the contact's size class
    uint16_t assigned = 0;      // weapons already aimed at it
    uint16_t furtherCount = 0;  // their damage
};

class AttackEvent : public Event {
public:
    // Empty lists, side 0, no attack point: for Load.
    AttackEvent() = default;
    // An attack on a position by the attackers selected in the unit entry
    // entryKey, which are moved out of its selection; the side is the first
    // attacker's. Without the entry the lists stay empty.
    AttackEvent(uint16_t entryKey, const LatLonPoint& point);
    // An attack on the targets selected in the entry by its selected
    // attackers, both moved out of its selections; gLastAttackers becomes
    // the attackers.
    explicit AttackEvent(uint16_t entryKey);

    // Plans, allocates and either opens the dialog or posts the execution
    // (see the .cpp). Answers false: the queue deletes the event.
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::ATTACK; }

    // Saved form, little-endian:
    //   type code u8 0x0c, due time u32, attackers (u16 count, u16 ids),
    //   targets (u16 count, u16 ids), sideID u16, attack point 2 x i32
    //   (latitude, longitude)
    // automatic is not saved. Load on a short read fails the stream and
    // answers false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    // Carried out without the dialog even for the player (not saved).
    void SetAutomatic(uint8_t value) { automatic = value; }
    uint8_t GetAutomatic() const { return automatic; }
    const IDList& GetAttackers() const { return attackers; }
    const IDList& GetTargets() const { return targets; }
    uint16_t GetSideID() const { return sideID; }
    const LatLonPoint& GetAttackPoint() const { return attackPoint; }

    // Tallies the planned shots by launcher into rows and, when automatic,
    // shares the rows out to the targets (see the .cpp). Every record's
    // count is set; duplicates are deleted. True when any weapon can fire.
    static bool AllocateWeapons(Chain<TimedRecord>& records, Chain<ListLink>& rows, bool automatic);

private:
    IDList attackers;
    IDList targets;
    uint16_t sideID = 0;
    LatLonPoint attackPoint;
    uint8_t automatic = 0;
};

class AttackExecutionEvent : public Event {
public:
    AttackExecutionEvent() = default;
    // Takes every record out of the given chain (see the .cpp): records with
    // flags or a count of 0 are deleted, anti-land records on a target go to
    // an emitter-selection event, the rest are kept and told to their
    // shooters.
    explicit AttackExecutionEvent(Chain<TimedRecord>& records);

    // Each shooter fires from its records; true (due again after the time
    // compression clamped to 1..15 seconds) while any is left.
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::ATTACK_EXECUTION; }

    // Saved form, little-endian:
    //   type code u8 0x0d, records (u16 count, each 41-byte record),
    //   due time u32
    // Load on a short read fails the stream, keeps no record and answers
    // false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    const Chain<TimedRecord>& GetRecords() const { return records; }

    // Gives up every shot at the unit: each such record is withdrawn from
    // its shooter (Unit::WithdrawAssignment) and deleted. Answers whether
    // no record is left.
    bool DropTarget(uint16_t targetID);

    // The dialog's execute routine: the fourth argument of the command is a
    // text list whose values point at assignment records; each record with a
    // count and no flags is taken (its value cleared), the others deleted,
    // and an execution of the taken ones is posted.
    static void PostFromCommand(CommandMessage* command);

private:
    Chain<TimedRecord> records;
};

namespace ui2game {
// Opens the "Attack Dialog" over the command; without the window the
// command is deleted (its clean-up frees the rows and records).
void AllocateWeapons(const char* title, CommandMessage* command);
}  // namespace ui2game

// The check of a player's order (attack_events::CheckAssignments): true
// when it refused the order.
bool CheckAttackAssignments(Chain<TimedRecord>& records);
// The emitter selection (0x14) of anti-land shots, taking the records
// (attack_events::MakeEmitterSelection); null only when it cannot be made.
Event* MakeEmitterSelectionEvent(Chain<TimedRecord>& records, uint8_t automatic);

namespace attack_events {
// The missions' planned-attack event, installed by InstallAttackEventMakers
// (SimulationFills.h).
Event* MakeAttackExecutionEvent(Chain<TimedRecord>& records);
// Every queued attack execution gives up its shots at the unit, one left
// with none is taken off the queue and deleted; installed with the makers.
void DropAttacksOn(uint16_t targetID);
// The attack order's check (CheckAttackAssignments) and its emitter
// selection (MakeEmitterSelectionEvent): a player's order with nothing to
// fire asks the intercept question (AskIntercept), whose answer orders
// gLastAttackers; without the question, an order none of whose planned
// shots can be fired is refused with a message saying so; anti-land shots on
// a target go to an EmitterSelectionEvent, whose chosen shots come back as an
// AttackExecutionEvent.
bool CheckAssignments(Chain<TimedRecord>& records);
Event* MakeEmitterSelection(Chain<TimedRecord>& records, uint8_t automatic);
}  // namespace attack_events
