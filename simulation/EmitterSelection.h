// EmitterSelection.h: EmitterSelectionEvent (0x14), which gives each attack
// record of anti-radiation shots an emitter of the target to home on, by
// itself or through the player's "ARM Target Selection" window, and passes
// the records on to the planned-attack event (0x0D); the window's two
// routines; and the intercept question that a new attack order on aircraft
// raises (AskIntercept, AnswerIntercept, gInterceptQuestions).
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "annex/TimedRecord.h"
#include "core/Chain.h"
#include "core/CommandMessage.h"
#include "core/Event.h"
#include "core/IDList.h"
#include "core/StringNode.h"
#include "core/TreeListOf.h"

class Sensor;
class Unit;

// Attack record fields read here: idA the attacker, idC the emitter (a key
// of the target's sensor list; 0 none yet), idD the target, weaponID the
// weapon.dat record, weaponKind the kind word.
class EmitterSelectionEvent : public Event {
public:
    // A sensor line: the sensor's name cut or padded to NAME_WIDTH, " -- ",
    // then its mode text.
    static constexpr int NAME_WIDTH = 10;           // characters of the sensor's name in a line
    static constexpr size_t SENSOR_LINE_SIZE = 64;  // bytes of a sensor line's buffer
    static constexpr size_t WEAPON_LINE_SIZE = 32;  // bytes of a weapon line's name buffer

    // No records, automatic; the factory's form before Load.
    EmitterSelectionEvent() = default;
    // Takes every record of `records`, which ends empty.
    EmitterSelectionEvent(Chain<TimedRecord>& records, uint8_t automatic);

    // Presets an emitter for every record without one, spreading the shots
    // at one target over its radars and jammers. Automatic: the records go
    // on to a planned-attack event when any has an emitter. Otherwise the
    // records with candidates are offered to the player in the window and
    // the others deleted. Answers false: the queue deletes the event.
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::EMITTER_SELECTION; }
    // No Clone.

    // Saved form, little-endian, no due time (a loaded event is due at once):
    //   type code   u8   0x14
    //   Records     u16 count, each TimedRecord (41 bytes)
    //   Automatic   u8   1: choose without asking; 0: ask the player
    // Load changes nothing unless the whole record was read; a short read
    // fails the stream and answers false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    Chain<TimedRecord> Records;   // owned
    uint8_t Automatic = 1;

    // Whether the weapon's seekers hear the sensor: the sensor is active and
    // one of the weapon's seeker records (of sensor type seekerType only,
    // unless that is 0) shares a band with the sensor's search bands while
    // it searches (searchJamGain not 0), or with its track bands while it
    // can track (trackJamGain not 0). Each sensor is judged on its own.
    static bool HearsSensor(const Sensor& sensor, uint16_t weaponID, uint32_t seekerType);

private:
    void PresetEmitters();
    // Builds the window's weapon lines; the records end there or deleted.
    Chain<StringNode>* ListChoices();
};

// One weapon line of the window: the node's text is the weapon's name, its
// value a pointer to this line (owned by whoever empties the chain: the
// window's two routines). The window writes the chosen sensor's key into
// the record's idC; a sensor line's text is the sensor's name and mode, its
// value the sensor's key, and it is preselected when that key equals idC.
struct ArmWeaponLine {
    TimedRecord* record = nullptr;   // owned
    Chain<StringNode> sensorLines;
    ~ArmWeaponLine() { delete record; }
};
// The weapon line a node of the command's chain carries.
inline ArmWeaponLine* WeaponLineOf(const StringNode& node)
{
    return reinterpret_cast<ArmWeaponLine*>(node.GetValue());
}

// The window's OK routine: the records given an emitter go on to a new
// planned-attack event, the others are deleted; the weapon lines are freed
// and the command's chain emptied, so that the cancel routine, which the
// command's destruction runs afterwards, finds nothing left.
void ArmSelectionAccepted(CommandMessage* command);
// The window's cancel routine (and the command's clean-up): every weapon
// line left is freed with its record.
void ArmSelectionCancelled(CommandMessage* command);

// ---- the intercept question ----

// One open question: its key, issued by gInterceptQuestions, and the
// aircraft targets it is about.
class InterceptQuestion : public TreeListNode<InterceptQuestion> {
public:
    explicit InterceptQuestion(uint16_t key) : TreeListNode<InterceptQuestion>(key) {}
    IDList targets;
};

// The questions waiting for the player's answer.
extern TreeListOf<InterceptQuestion> gInterceptQuestions;

// The text of the question.
constexpr int32_t INTERCEPT_QUESTION_TEXT = 0x7B00B0;

// Looks at the records of a new attack order: a record whose attacker and
// target exist, whose kind word without the bits 0x400 and 0x1000 is 0x100,
// and which is not a facility's, not at a weapon, nor a ship's or
// submarine's at a plane, calls for an intercept. For such records one
// question is made with their targets and put to the player; true when a
// question was asked.
bool AskIntercept(const Chain<TimedRecord>& records);
// The player's answer to question `key`: the question is taken off the list
// and, on yes (answer not 0), the side orders the attack dialog's units to
// intercept its targets. An unknown key does nothing.
void AnswerIntercept(uint16_t key, uint8_t answer);

// The attack dialog's list of attacking units, which the attack order owns;
// null: none. Returns the one it replaces.
const IDList* SetAttackDialogUnits(const IDList* units);
