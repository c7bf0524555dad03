// EmitterSelection.cpp: the emitter choice of anti-radiation shots, its saved
// form and the window's routines; the intercept question.
#include "simulation/EmitterSelection.h"

#include <cstring>
#include <string>
#include <utility>

#include "annex/AnnexTables.h"
#include "annex/SensorAnnex.h"
#include "annex/WeaponAnnex.h"
#include "core/AllocationCheck.h"
#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "missions/MissionCalls.h"
#include "missions/ui2game.h"
#include "missions/unit2gam.h"
#include "simulation/AirOrders.h"
#include "simulation/Arena.h"
#include "simulation/SimulationCalls.h"
#include "simulation/ui2game.h"
#include "units/Sensor.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

// Gives anti-radiation attack records an emitter and turns player answers into orders. HandleEvent
// first presets emitters; an automatic event then posts its records onward, while an asking one
// moves them into weapon lines that a command carries to the window. The accept or cancel routine
// later empties that chain, so each record has one owner at every stage. The intercept part works
// apart from this: AskIntercept files a question under a key in this list, and AnswerIntercept
// finds it again by that key.
TreeListOf<InterceptQuestion> gInterceptQuestions;

namespace {

// Borrowed, never deleted here. It is read when the player answers, not when the question is
// asked, so the list must still exist then or have been replaced through SetAttackDialogUnits.
const IDList* gAttackDialogUnits = nullptr;

// The sensor state in which a sensor emits and can be homed on.
constexpr uint32_t EMITTING_STATE = Sensor::STATE_ACTIVE;

// Null stands both for a table that is not there and for an unknown ID; callers treat the two
// alike.
const WeaponAnnex* EmitterSelectionFindWeapon(uint16_t weaponID)
{
    const AnnexTable<WeaponAnnex>* const table = Annex::Tables().Weapons();
    return table != nullptr ? table->Find(weaponID) : nullptr;
}

const SensorAnnex* FindSensorRecord(uint16_t sensorID)
{
    const AnnexTable<SensorAnnex>* const table = Annex::Tables().Sensors();
    return table != nullptr ? table->Find(sensorID) : nullptr;
}

bool IsRadarOrJammer(const Sensor& sensor)
{
    return sensor.GetSensorType() == Sensor::TYPE_RADAR || sensor.GetSensorType() == Sensor::TYPE_ECM;
}

// The first radar or jammer of the unit from `after` on (null: from the
// first sensor), wrapping once; null when the unit has none.
Sensor* NextRadarOrJammer(Unit& unit, Sensor* after)
{
    // When `after` is the last sensor, start is null: the first loop is skipped and the second
    // walks the whole list.
    Sensor* const start = after != nullptr ? after->GetNext() : unit.sensors.First();
    for (Sensor* s = start; s != nullptr; s = s->GetNext())
        if (IsRadarOrJammer(*s))
            return s;
    // `after` itself comes last in the wrap, so a unit's only radar is returned again. With radars
    // 1, 2, 3 and `after` 2, the order tried is 3, 1, 2.
    for (Sensor* s = unit.sensors.First(); s != nullptr && s != start; s = s->GetNext())
        if (IsRadarOrJammer(*s))
            return s;
    return nullptr;
}

// The first sensor the weapon hears, visiting the target's sensors from
// `start` in key order and wrapping once; null when none.
Sensor* FindHeardSensor(Unit& target, Sensor* start, uint16_t weaponID)
{
    // `start` must belong to the target's own list, since the wrap below stops on meeting it.
    // Seeker type 0 lets any seeker of the weapon count.
    for (Sensor* s = start; s != nullptr; s = s->GetNext())
        if (EmitterSelectionEvent::HearsSensor(*s, weaponID, 0))
            return s;
    for (Sensor* s = target.sensors.First(); s != nullptr && s != start; s = s->GetNext())
        if (EmitterSelectionEvent::HearsSensor(*s, weaponID, 0))
            return s;
    return nullptr;
}

// "<name cut or padded to 10> -- <mode text>".
std::string SensorLineText(const SensorAnnex& record, const Sensor& sensor)
{
    std::string text(record.name.Text());
    text.resize(EmitterSelectionEvent::NAME_WIDTH, ' ');
    text += " -- ";
    char mode[Sensor::FUNCTION_TEXT_SIZE] = {};
    sensor.GetFunctionText(mode);
    // Ends the text even if the mode fills the whole buffer, so the append below cannot run past
    // it.
    mode[Sensor::FUNCTION_TEXT_SIZE - 1] = '\0';
    text += mode;
    return text;
}

// Posts a planned-attack event over the records (which it takes); records
// it does not take are deleted.
void PostAttackExecution(Chain<TimedRecord>& records)
{
    PostOrDrop(MakeAttackExecutionEvent(records));
    records.DeleteAll();
}

uint16_t EmitterSelectionPlayerSideID()
{
    // Side 0 when there is no Arena.
    return gArena != nullptr ? gArena->GetSideManager().GetPlayerSideID() : 0;
}

// Whether the record calls for an intercept (see AskIntercept).
bool CallsForIntercept(const TimedRecord& record)
{
    const Unit* const attacker = gam2arena::FindUnit(record.idA);
    const Unit* const target = gam2arena::FindUnit(record.idD);
    if (attacker == nullptr || target == nullptr)
        return false;
    // The two masked bits are ignored, all others must match: 0x1500 becomes 0x100 and passes,
    // 0x300 stays 0x300 and fails.
    if ((record.weaponKind & ~uint32_t{0x400 | 0x1000}) != 0x100)
        return false;
    const char shooter = attacker->GetTypeLetter();
    const char aimed = target->GetTypeLetter();
    if (shooter == 'F' || aimed == 'W')
        return false;
    return !((shooter == 'S' || shooter == 'U') && aimed == 'P');
}

}  // namespace

// ---- EmitterSelectionEvent ----

EmitterSelectionEvent::EmitterSelectionEvent(Chain<TimedRecord>& records, uint8_t automatic)
    : Records(std::move(records)), Automatic(automatic)
{
}

bool EmitterSelectionEvent::HearsSensor(const Sensor& sensor, uint16_t weaponID, uint32_t seekerType)
{
    // The cheap tests on the sensor itself come first, before any annex lookup.
    if (sensor.GetState() != EMITTING_STATE)
        return false;
    const bool searching = sensor.searchJamGain != 0;
    const bool tracking = sensor.trackJamGain != 0;
    if (!searching && !tracking)
        return false;
    const WeaponAnnex* const weapon = EmitterSelectionFindWeapon(weaponID);
    if (weapon == nullptr)
        return false;
    for (const IDRecord* seeker = weapon->sensors.First(); seeker != nullptr; seeker = seeker->GetNext()) {
        const SensorAnnex* const record = FindSensorRecord(seeker->GetKey());
        // An unknown seeker record, or one of another type, is passed over; a later seeker may
        // still hear the sensor.
        if (record == nullptr || (seekerType != 0 && record->GetSensorType() != seekerType))
            continue;
        // The seeker's search bands are held against both masks of the sensor. With bands 0x6,
        // searchBands 0x1 and trackBands 0x4, the sensor is heard only while trackJamGain is not
        // 0.
        const uint32_t bands = record->GetSearchBands();
        if ((searching && (bands & sensor.searchBands) != 0) || (tracking && (bands & sensor.trackBands) != 0))
            return true;
    }
    return false;
}

void EmitterSelectionEvent::PresetEmitters()
{
    // The first record without an emitter starts the sharing for all later ones at its target.
    // Three shots at a target with two audible radars, 1 and 2, get 1, 2, 1.
    for (TimedRecord* r = Records.First(); r != nullptr; r = r->GetNext()) {
        if (r->idC != 0)
            continue;
        Unit* const target = gam2arena::FindUnit(r->idD);
        if (target == nullptr)
            continue;
        Sensor* preferred = NextRadarOrJammer(*target, nullptr);
        if (preferred == nullptr)
            continue;   // nothing of the target's worth homing on
        // This record and the later ones at the same target take turns, so
        // that successive shots spread over the target's emitters. A record
        // that already has an emitter keeps it: a shot here that hears
        // nothing must not send the shots after it, spread already, back to
        // the first emitter.
        for (TimedRecord* s = r; s != nullptr; s = s->GetNext()) {
            if (s->idD != r->idD || s->idC != 0 || EmitterSelectionFindWeapon(s->weaponID) == nullptr)
                continue;
            // The search begins at the preferred emitter but may end on another sensor, even one
            // that is neither radar nor jammer.
            Sensor* const heard = FindHeardSensor(*target, preferred, s->weaponID);
            if (heard == nullptr)
                continue;
            s->idC = heard->GetKey();
            // The turn passes on only when the preferred emitter was really taken; a shot that had
            // to settle for another sensor leaves it for the next shot.
            if (heard == preferred)
                preferred = NextRadarOrJammer(*target, preferred);
        }
    }
}

// Drains Records: each record is either deleted or handed to a weapon line, so the event owns none
// afterwards. The caller owns the returned chain, which may be empty.
Chain<StringNode>* EmitterSelectionEvent::ListChoices()
{
    auto* const lines = new Chain<StringNode>();
    AllocationCheck(lines);
    while (TimedRecord* const record = Records.First()) {
        Records.Remove(record);
        Unit* const target = gam2arena::FindUnit(record->idD);
        const WeaponAnnex* const weapon = EmitterSelectionFindWeapon(record->weaponID);
        if (target == nullptr || weapon == nullptr) {
            delete record;
            continue;
        }
        auto* const line = new ArmWeaponLine();
        AllocationCheck(line);
        // From here the line's destructor frees the record, so deleting the line below is enough
        // to drop both.
        line->record = record;
        for (const Sensor* s = target->sensors.First(); s != nullptr; s = s->GetNext()) {
            // Narrower than the preset, which accepts seekers of any type: only ESM seekers count
            // for the lines offered.
            if (!HearsSensor(*s, record->weaponID, Sensor::TYPE_ESM))
                continue;
            const SensorAnnex* const own = FindSensorRecord(s->GetSensorID());
            if (own == nullptr)
                continue;
            auto* const sensorLine = new StringNode(SensorLineText(*own, *s).c_str(), s->GetKey(), SENSOR_LINE_SIZE);
            AllocationCheck(sensorLine);
            line->sensorLines.Append(sensorLine);
        }
        if (line->sensorLines.First() == nullptr) {
            delete line;
            continue;
        }
        // The node holds the line as a plain integer, so deleting the node does not free the line;
        // whoever empties the chain must delete both.
        auto* const node =
            new StringNode(weapon->className.Text(), reinterpret_cast<intptr_t>(line), WEAPON_LINE_SIZE);
        AllocationCheck(node);
        lines->Append(node);
    }
    return lines;
}

bool EmitterSelectionEvent::HandleEvent()
{
    PresetEmitters();
    if (Automatic != 0) {
        // One record with an emitter sends the whole chain on, records without one included. The
        // loop must stop there, because posting empties Records and r can no longer be followed.
        for (const TimedRecord* r = Records.First(); r != nullptr; r = r->GetNext()) {
            if (r->idC != 0) {
                PostAttackExecution(Records);
                break;
            }
        }
        return false;
    }
    Chain<StringNode>* const lines = ListChoices();
    if (lines->First() == nullptr) {
        delete lines;
        return false;
    }
    // The command carries the lines from here on, so the event can be deleted while the window is
    // still open.
    auto* const command = new CommandMessage(0, 0, 0, 0, &ArmSelectionAccepted, &ArmSelectionCancelled);
    AllocationCheck(command);
    command->AddTextList(lines);
    ui2game::OpenARMTargetSelection(command);
    return false;
}

void EmitterSelectionEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    Records.Save(out);
    SaveField(out, Automatic);
}

bool EmitterSelectionEvent::Load(std::istream& in)
{
    // The type code that Save writes first is not read here: it was used to pick this class.
    // Reading into locals keeps a short read from leaving half a record in the event.
    Chain<TimedRecord> records;
    uint8_t automatic = 0;
    if (!records.Load(in) || !LoadField(in, automatic))
        return false;
    Records = std::move(records);
    Automatic = automatic;
    SetDueTime(GameTime(0));
    return true;
}

// ---- the window's routines ----

void ArmSelectionAccepted(CommandMessage* command)
{
    if (command == nullptr)
        return;
    command->FirstArgument();
    Chain<StringNode>* const lines = command->GetNextTextList();
    if (lines == nullptr)
        return;
    Chain<TimedRecord> chosen;
    while (StringNode* const node = lines->First()) {
        lines->Remove(node);
        if (ArmWeaponLine* const line = WeaponLineOf(*node)) {
            if (line->record != nullptr && line->record->idC != 0) {
                chosen.Append(line->record);
                // Without this the line's destructor would delete a record that `chosen` now owns.
                line->record = nullptr;
            }
            delete line;
        }
        delete node;
    }
    if (chosen.First() != nullptr)
        PostAttackExecution(chosen);
}

void ArmSelectionCancelled(CommandMessage* command)
{
    if (command == nullptr)
        return;
    command->FirstArgument();
    Chain<StringNode>* const lines = command->GetNextTextList();
    if (lines == nullptr)
        return;
    while (StringNode* const node = lines->First()) {
        lines->Remove(node);
        // The line goes before its node, since the pointer to it is read from the node. Its
        // destructor deletes the record as well.
        delete WeaponLineOf(*node);
        delete node;
    }
}

// ---- the intercept question ----

bool AskIntercept(const Chain<TimedRecord>& records)
{
    InterceptQuestion* question = nullptr;
    for (const TimedRecord* r = records.First(); r != nullptr; r = r->GetNext()) {
        if (!CallsForIntercept(*r))
            continue;
        // The question is made at the first record that calls for one, so an order without such
        // records leaves no empty question in the list.
        if (question == nullptr) {
            question = new InterceptQuestion(gInterceptQuestions.NewKey());
            AllocationCheck(question);
            gInterceptQuestions.Insert(question);
        }
        // Several records at one target add it only once.
        if (question->targets.Find(r->idD) == nullptr) {
            auto* const node = new IDNode(r->idD);
            AllocationCheck(node);
            question->targets.Insert(node);
        }
    }
    if (question == nullptr)
        return false;
    const std::string text = ResourceString(INTERCEPT_QUESTION_TEXT);
    // The window gets the key, not a pointer, so an answer to a question already gone simply finds
    // nothing.
    ui2game::ShowMessageWindow(text.c_str(), question->GetKey(), &AnswerIntercept);
    return true;
}

void AnswerIntercept(uint16_t key, uint8_t answer)
{
    InterceptQuestion* const question = gInterceptQuestions.Find(key);
    if (question == nullptr)
        return;
    // Off the list before the order is given, so the same key cannot be answered twice. The
    // question itself is deleted only at the end, because the order reads its targets.
    gInterceptQuestions.Remove(question);
    if (answer != 0) {
        PostToMessageLog("Ordering intercept.");
        // Stands in when no dialog list is set, as the order takes a reference and not a pointer.
        const IDList none;
        gam2side::OrderIntercept(EmitterSelectionPlayerSideID(), gAttackDialogUnits != nullptr ? *gAttackDialogUnits : none,
                                 question->targets);
    }
    delete question;
}

const IDList* SetAttackDialogUnits(const IDList* units)
{
    // Handing back the old list lets a caller restore it later.
    const IDList* const previous = gAttackDialogUnits;
    gAttackDialogUnits = units;
    return previous;
}
