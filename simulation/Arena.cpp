// Arena.cpp: the Arena object and its nine-phase step (see Arena.h); the
// life cycle and the file section are ArenaSection.cpp.
#include "simulation/Arena.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "core/Event.h"
#include "core/PairDraws.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SonarConditions.h"
#include "engagement/UnitDetection.h"
#include "platform/Clock.h"
#include "simulation/ui2game.h"
#include "simulation/ContactEvents.h"
#include "simulation/ContactUpkeep.h"
#include "simulation/RemovalEvents.h"
#include "simulation/SimulationCalls.h"
#include "simulation/TimeCompression.h"
#include "simulation/TourClock.h"
#include "units/PairInputs.h"
#include "units/SonobuoyLine.h"

Arena* gArena = nullptr;

namespace {

ArenaStepState gStep;
// How many calls of Arena::Step are running: a modal window opened by an
// event's handler runs inside one.
int gStepsRunning = 0;

// Counts one running step for as long as it lives.
struct RunningStep {
    RunningStep() { ++gStepsRunning; }
    ~RunningStep() { --gStepsRunning; }
    RunningStep(const RunningStep&) = delete;
    RunningStep& operator=(const RunningStep&) = delete;
};
uint8_t gLegacyLayoutA = 0;
uint8_t gLegacyLayoutB = 0;
uint8_t gDatabasePresent = 0;
bool gAutoSave = false;
// Whether the pair phase may have left the side records' pair-pass index or
// the pair geometry open (both process-wide); true at first, for whatever an
// earlier Arena left.
bool gPairStateOpen = true;

// Status bits the pair pass reads (their meaning belongs to the unit and
// sensor models).
constexpr uint32_t PAIR_BIT_1 = 0x1000;
constexpr uint32_t PAIR_BIT_2 = 0x2000;
constexpr uint32_t PAIR_BIT_4 = 0x4000;
// The same bits as the pair pass keeps them for each unit.
constexpr uint8_t PAIR_SLOT_1 = 0x1;
constexpr uint8_t PAIR_SLOT_2 = 0x2;
constexpr uint8_t PAIR_SLOT_4 = 0x4;
// Beside them, whether the unit is a weapon (its type letter, which never
// changes), so that a pair asks neither unit for its letter.
constexpr uint8_t PAIR_SLOT_WEAPON = 0x8;
constexpr uint8_t PAIR_PARTNER_BITS = PAIR_SLOT_1 | PAIR_SLOT_2 | PAIR_SLOT_4;
// Whether the unit's pair step is the pair step itself (a group and a
// sonobuoy line step none of their own), which never changes either.
constexpr uint8_t PAIR_SLOT_STEPS = 0x10;

// The first place from `from` on whose bit is set in `bits` (a bit per
// place, as PairGeometry::Visits gives them), or `count` when none is
// before it.
size_t NextVisit(const uint64_t* bits, size_t from, size_t count)
{
    if (from >= count)
        return count;
    size_t word = from / 64;
    uint64_t left = bits[word] & (~uint64_t{0} << (from % 64));
    const size_t words = (count + 63) / 64;
    while (left == 0) {
        if (++word == words)
            return count;
        left = bits[word];
    }
    return std::min(word * 64 + static_cast<size_t>(std::countr_zero(left)), count);
}

constexpr uint16_t MAX_STEP = 15;

// Whether the rest of the main loop's pass would now do nothing between two
// steps (SimulationCalls::idleBetweenSteps); false when nobody answers.
bool LoopIdleBetweenSteps()
{
    const SimulationCalls& calls = SimulationCallsSeam().Get();
    return calls.idleBetweenSteps != nullptr && calls.idleBetweenSteps();
}
constexpr int32_t PACING_INTERVAL = 1000;   // ms of real time per paced second
constexpr int16_t AUTOSAVE_EVERY = 10;      // a save at the eleventh paced second

constexpr char ARENA_WEAPON_LETTER = 'W';

} // namespace

// ---------------------------------------------------------------------------
// Process-wide values

uint8_t GetLegacyLayoutA()
{
    return gLegacyLayoutA;
}

uint8_t GetLegacyLayoutB()
{
    return gLegacyLayoutB;
}

void SetLegacyLayoutFlags(uint8_t a, uint8_t b)
{
    gLegacyLayoutA = a;
    gLegacyLayoutB = b;
}

uint8_t GetDatabasePresent()
{
    return gDatabasePresent;
}

void SetDatabasePresent(uint8_t present)
{
    gDatabasePresent = present;
}

void SetAutoSave(bool on)
{
    gAutoSave = on;
}

bool GetAutoSave()
{
    return gAutoSave;
}

ArenaStepState& GetArenaStepState()
{
    return gStep;
}

void ResetArenaStepState()
{
    gStep = ArenaStepState();
}

namespace {

// The step state of the first step.
void StartStepState()
{
    gStep.started = true;
    gStep.pacingMark = 0;
    gStep.pacingInterval = PACING_INTERVAL;
    gStep.fifteenSecondFlag = 1;
}

}  // namespace


uint16_t GroupKeyOf(const Unit& unit)
{
    return unit.GetParentID() != 0 ? unit.GetParentID() : unit.GetID();
}

// ---------------------------------------------------------------------------
// The clock

GameClockRecord Arena::GetClockRecord() const
{
    GameClockRecord record;
    record.compression = timeCompression;
    record.year = static_cast<uint8_t>(calendar.year);
    record.month = static_cast<uint8_t>(calendar.month + 1);
    record.day = static_cast<uint8_t>(calendar.day);
    record.hour = static_cast<uint8_t>(calendar.hour);
    record.minute = static_cast<uint8_t>(calendar.minute);
    record.second = static_cast<uint8_t>(calendar.second);
    return record;
}

GameClockRecord Arena::GetClockRecordAt(GameTime time) const
{
    GameCalendar at;
    at.Set(start.year, start.month, start.day, start.hour, start.minute, start.second);
    at.AddSeconds(time.Get());
    GameClockRecord record;
    record.compression = timeCompression;
    record.year = static_cast<uint8_t>(at.year);
    record.month = static_cast<uint8_t>(at.month + 1);
    record.day = static_cast<uint8_t>(at.day);
    record.hour = static_cast<uint8_t>(at.hour);
    record.minute = static_cast<uint8_t>(at.minute);
    record.second = static_cast<uint8_t>(at.second);
    return record;
}

void Arena::SetGameTime(GameTime time)
{
    gameTime = time;
    calendar.Set(start.year, start.month, start.day, start.hour, start.minute, start.second);
    calendar.AddSeconds(time.Get());
}

void Arena::SetStartDate(uint16_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute,
                         uint8_t second)
{
    start.year = static_cast<uint8_t>(year >= 1900 ? year - 1900 : year);
    start.month = month;
    start.day = day;
    start.hour = hour;
    start.minute = minute;
    start.second = second;
    SetGameTime(gameTime);
}

// ---------------------------------------------------------------------------
// Services

void Arena::SetSonarStartValues()
{
    SonarConditions::Init();
}

void Arena::RandomizeStartPositions()
{
    sideManager.RandomizeStartPositions();
}

void Arena::RemoveEntryIfEmpty(uint16_t entryKey)
{
    // The current entry stays even without members: the player keeps the
    // picture on the screen (its last unit may have just been deleted).
    SideContacts* entry = entries.Find(entryKey);
    if (entry == nullptr || entry == entries.GetCurrent() || entry->ownUnits.First() != nullptr)
        return;
    if (entryCursor == entry)            // never leave the ageing pass dangling
        entryCursor = entry->GetNext();
    entries.Remove(entry);
    delete entry;
}

void Arena::UpdateContacts()
{
    UpdateEntryContacts(entries);
}

bool Arena::IsUnitDue(uint16_t unitID) const
{
    gStep.unitSlot = unitID % 15;
    const bool due = DueInStep(unitID);
    gStep.unitDue = due ? 1 : 0;
    return due;
}

bool Arena::DueInStep(uint16_t unitID) const
{
    const int32_t slot = unitID % 15;
    const int32_t p = gStep.previousRemainder;
    const int32_t c = gStep.currentRemainder;
    return gStep.grownRemainder != 0 ? (p < slot && slot <= c) : (slot > p || slot <= c);
}

// ---------------------------------------------------------------------------
// The step

bool Arena::IsStepRunning()
{
    return gStepsRunning > 0;
}

bool Arena::Step()
{
    const RunningStep running;
    if (stoppedForGood) {
        // The world of a scenario that is over stands; the loop rests.
        if (SimulationCallsSeam().Get().yieldTimeslice != nullptr)
            SimulationCallsSeam().Get().yieldTimeslice();
        return false;
    }
    if (!gStep.started)
        StartStepState();
    if (phase >= PHASE_COUNT)
        return false;

    // The side records' pair-pass index and the pair geometry hold only
    // while the pair phase runs: every other phase may change their contacts
    // in place. Only the pair phase opens them, so they are closed at the
    // first call after it rather than at every call (closing the geometry
    // waits on its worker pool).
    if (phase == PHASE_PAIRS) {
        gPairStateOpen = true;
    } else {
        if (gPairStateOpen) {
            SideContacts::ClosePairPass();
            PairGeometry::Close();
            gPairStateOpen = false;
        }
        pairSlotsCurrent = false;
    }

    bool done = false;
    switch (phase) {
    case PHASE_MOVE: done = MoveUnits(); break;
    case PHASE_EVENTS: done = ProcessEvents(); break;
    case PHASE_PARTNERS: done = PartnerPass(); break;
    case PHASE_PAIRS: done = PairPass(); break;
    case PHASE_CONTACTS: done = ContactUpdate(); break;
    case PHASE_AGEING: done = AgeEntryContacts(); break;
    case PHASE_SIDES: done = UpdateSides(); break;
    case PHASE_PACING: done = Pace(); break;
    case PHASE_CLOCK: done = AdvanceClock(); break;
    default: break;
    }
    if (done)
        phase = static_cast<uint8_t>(phase + 1 >= PHASE_COUNT ? 0 : phase + 1);
    return done;
}

bool Arena::MoveUnits()
{
    if (stepLength == 0)
        return true;
    if (unitCursor == nullptr)
        unitCursor = units.First();
    if (unitCursor == nullptr)
        return true;
    unitCursor->Move(static_cast<uint8_t>(std::min<uint16_t>(stepLength, 255)));
    unitCursor = unitCursor->GetNext();
    return unitCursor == nullptr;
}

bool Arena::ProcessEvents()
{
    // The run of contact updates the phase begins with is merged on the
    // pair pass's other threads too, where nothing runs between two events;
    // the overlaps the updates left will walk as they merge are worked out
    // on those threads while the events run.
    if (!prewalksHandedOut) {
        if (LoopIdleBetweenSteps())
            MergeUpdateRun(queue, gameTime);
        PrewalkQueuedUpdates(queue, gameTime);
        prewalksHandedOut = true;
    }
    const bool done = queue.ProcessDueEvents(gameTime);
    if (done) {
        Contact::EndPrewalks();
        prewalksHandedOut = false;
    }
    return done;
}

// One unit per call, asking before each further unit whether the loop is
// idle: the units and their order are those of one unit per call.
bool Arena::PartnerPass()
{
    bool done = PartnerStep();
    while (!done && LoopIdleBetweenSteps())
        done = PartnerStep();
    return done;
}

bool Arena::PartnerStep()
{
    passB = nullptr;
    if (stepLength == 0)
        return true;
    if (passA == nullptr)
        passA = units.First();
    if (passA == nullptr)
        return true;
    if (IsUnitDue(passA->GetID()) && passA->attachedID != 0) {
        if (Unit* partner = units.Find(passA->attachedID))
            passA->DetectUnit(*partner);
        else
            passA->attachedID = 0;
    }
    passA = passA->GetNext();
    return passA == nullptr;
}

void Arena::CapturePassBits()
{
    gStep.passF2 = passA->TestFlags(PAIR_BIT_2) ? 1 : 0;
    gStep.passF1 = passA->TestFlags(PAIR_BIT_1) ? 1 : 0;
    gStep.passF4 = passA->TestFlags(PAIR_BIT_4) ? 1 : 0;
    gStep.passGroupKey = static_cast<int16_t>(GroupKeyOf(*passA));
    gStep.passWeapon = passA->GetTypeLetter() == ARENA_WEAPON_LETTER ? 1 : 0;
}

void Arena::TakePairSlots()
{
    if (pairSlots.empty())
        pairSlots.resize(0x10000);
    if (++pairSlotTaking == 0) {
        // After four thousand million takings, no old slot may pass for new.
        std::fill(pairSlots.begin(), pairSlots.end(), PairSlot{});
        pairSlotTaking = 1;
    }
    pairSlotsCurrent = true;
    // Whatever draws from the game's generator while the pass is broken off
    // leaves the pass's pair streams as they are.
    pairPassBase = PairDraws::PassBase(random.QuerySeed(), GetGameTime().Get());
    for (const Unit* unit = units.First(); unit != nullptr; unit = unit->GetNext())
        PairSlotOf(*unit);
    PreparePairGeometry();
}

void Arena::PreparePairGeometry()
{
    passUnits.clear();
    if (PairGeometry::GetThreadCount() > 1) {
        for (Unit* unit = units.First(); unit != nullptr; unit = unit->GetNext()) {
            PairSlotOf(*unit);
            PairSlot& slot = pairSlots[unit->GetID()];
            slot.place = static_cast<uint16_t>(std::min<size_t>(passUnits.size(), 0xFFFF));
            const bool weapon = (slot.bits & PAIR_SLOT_WEAPON) != 0;
            const bool due = stepLength >= MAX_STEP || DueInStep(unit->GetID());
            uint8_t bits = 0;
            if (due && !weapon && (slot.bits & PAIR_SLOT_2) != 0)
                bits |= PairGeometry::SENSES;
            if ((slot.bits & PAIR_SLOT_4) != 0)
                bits |= PairGeometry::PAIRS_WITH_4 | PairGeometry::BIT_4;
            if (!weapon && (slot.bits & PAIR_SLOT_1) != 0)
                bits |= PairGeometry::SEEN;
            if ((slot.bits & PAIR_SLOT_2) != 0)
                bits |= PairGeometry::BIT_2;
            passUnits.push_back({unit, slot.key, bits, static_cast<uint8_t>(slot.bits & PAIR_PARTNER_BITS),
                                 unit->GetID()});
        }
    }
    PairGeometry::Prepare(passUnits);
}

void Arena::TakePairSlot(PairSlot& slot, const Unit& unit)
{
    slot.taken = pairSlotTaking;
    slot.place = 0xFFFF;
    slot.key = GroupKeyOf(unit);
    slot.bits = static_cast<uint8_t>((unit.TestFlags(PAIR_BIT_1) ? PAIR_SLOT_1 : 0)
                                     | (unit.TestFlags(PAIR_BIT_2) ? PAIR_SLOT_2 : 0)
                                     | (unit.TestFlags(PAIR_BIT_4) ? PAIR_SLOT_4 : 0)
                                     | (unit.GetTypeLetter() == ARENA_WEAPON_LETTER ? PAIR_SLOT_WEAPON : 0)
                                     | (!unit.IsGroup() && unit.GetTypeLetter() != SonobuoyLine::TYPE_LETTER
                                            ? PAIR_SLOT_STEPS
                                            : 0));
}

// The pair phase's item: the next pair stepped, or A moved on when its
// partners ran out; true when the pass is over. Taken in line into the
// pair phase's loop, which may run it for every pair of a pass.
[[gnu::always_inline]] inline bool Arena::PairStep()
{
    if (stepLength == 0) {
        SideContacts::ClosePairPass();
        return true;
    }
    if (!pairSlotsCurrent || passA == nullptr)
        TakePairSlots();

    // Taking up A: a new A when there is none or its partners ran out.
    bool takenUp = false;
    if (passA == nullptr) {
        passA = units.First();
        takenUp = true;
        SideContacts::OpenPairPass();
    } else if (passB == nullptr) {
        passA = passA->GetNext();
        takenUp = true;
    }
    for (;;) {
        if (passA == nullptr) {
            passB = nullptr;
            SideContacts::ClosePairPass();
            return true;
        }
        if (takenUp) {
            const bool due = stepLength >= MAX_STEP ? true : IsUnitDue(passA->GetID());
            gStep.unitDue = due ? 1 : 0;
            if (due)
                CapturePassBits();
        }
        if (gStep.unitDue != 0 && (gStep.passF1 | gStep.passF2 | gStep.passF4) != 0)
            break;
        passA = passA->GetNext();
        passB = nullptr;
        takenUp = true;
    }

    StepPairFrom(passB != nullptr ? passB : passA->GetNext(), PartnersOfA());
    return false;
}

// Starts fetching the unit's two lines the pass reads of nearly every unit
// it meets (its first, and its list node's with the key and the hot fields);
// a null unit, none.
[[gnu::always_inline]] inline void Arena::FetchUnit(const Unit* unit)
{
    if (unit == nullptr)
        return;
    __builtin_prefetch(unit);
    __builtin_prefetch(static_cast<const TreeListNode<Unit>*>(unit));
}

// Starts fetching what the pair step of the unit at place i and the one at
// place j will read first: j's unit, its pair slot and its sphere point, and
// the pair's geometry (PairGeometry::FetchAhead). Only fetches: nothing
// read here decides anything.
[[gnu::always_inline]] inline void Arena::FetchPassUnit(size_t i, size_t j)
{
    const PairGeometry::PassUnit& ahead = passUnits[j];
    FetchUnit(ahead.unit);
    __builtin_prefetch(&pairSlots[ahead.id]);
    UnitDetection::FetchAhead(ahead.id);
    PairGeometry::FetchAhead(i, j, ahead.id);
}

// A's bits as CapturePassBits took them up: what its partners must share.
[[gnu::always_inline]] inline Arena::PairPartners Arena::PartnersOfA() const
{
    return {gStep.passF1 != 0, gStep.passF2 != 0, gStep.passF4 != 0,
            static_cast<uint8_t>(gStep.passF1 | gStep.passF2 << 1 | gStep.passF4 << 2), gStep.passWeapon != 0};
}

// The unit's place in the walk's table, taken first when it is not yet
// taken in this run or when PairInputs noted a change of a unit since (a
// record's contacts it does not read); SIZE_MAX outside the run, once the
// list of units changed, or for a unit the table does not hold. The place
// after the latest B stepped is tried before the unit's own.
[[gnu::always_inline]] inline size_t Arena::LinkWalkPlaceOf(const Unit& unit)
{
    if (!linkWalkOpen)
        return SIZE_MAX;
    if (PairInputs::UnitChanges() != linkWalkChanges || !linkWalkTaken) [[unlikely]] {
        if (!TakeLinkWalk())
            return SIZE_MAX;
    }
    size_t place = linkWalkNext;
    if (place >= linkWalk.size() || linkWalk[place].unit != &unit) {
        place = linkWalkPlaces[unit.GetID()];
        if (place >= linkWalk.size() || linkWalk[place].unit != &unit)
            return SIZE_MAX;
    }
    return place;
}

// Takes the walk's table, or closes the run's walk (false) once a unit came
// or went in it: a unit that joins is taken into the pass as first met.
// Nothing else changes the slots within the run: the pass takes them again
// only as a new pass begins, after the run.
[[gnu::noinline]] bool Arena::TakeLinkWalk()
{
    if (units.GetChangeCount() != linkWalkList) {
        linkWalkOpen = false;
        return false;
    }
    if (linkWalkPlaces.empty())
        linkWalkPlaces.resize(0x10000);
    linkWalk.clear();
    for (const Unit* unit = units.First(); unit != nullptr; unit = unit->GetNext()) {
        const PairSlot& slot = PairSlotOf(*unit);
        linkWalkPlaces[unit->GetID()] = static_cast<uint16_t>(std::min<size_t>(linkWalk.size(), 0xFFFF));
        linkWalk.push_back({unit, slot.key, slot.bits, UnitDetection::OwnRecordLinkOf(*unit)});
    }
    linkWalkTaken = true;
    linkWalkChanges = PairInputs::UnitChanges();
    return true;
}

// Finding B from `b` on: the next unit of another group that shares any of
// A's three bits (A with bit 1 alone pairs with a B of bit 1); then the pair
// of A and that B, with passB on the unit after it. False, with passB null,
// when A's partners ran out (the next PairStep moves A on). Needs: A taken
// up, due and with bits (CapturePassBits).
[[gnu::always_inline]] inline bool Arena::StepPairFrom(Unit* b, const PairPartners& partners)
{
    const bool f1 = partners.f1;
    const bool f2 = partners.f2;
    const bool f4 = partners.f4;
    const uint8_t partnerBits = partners.bits;
    const uint16_t key = static_cast<uint16_t>(gStep.passGroupKey);
    uint8_t bBits = 0;
    size_t bPlace = 0;
    Unit& a = *passA;
    // While the pair geometry's verdicts stand for A's row (with A's key
    // and bits as they were worked out from), the next partner to step is
    // the next place they leave to visit; the walk from B finds it
    // otherwise. Without them (one thread) nothing here is asked.
    bool jumped = false;
    size_t aPlace = SIZE_MAX;
    const uint64_t* aVisits = nullptr;
    if (PairGeometry::VerdictsStand() && b != nullptr) {
        const PairSlot& aSlot = PairSlotOf(a);
        aPlace = aSlot.place;
        const uint64_t* const visits = aSlot.key == key && (aSlot.bits & PAIR_PARTNER_BITS) == partnerBits
                                           ? PairGeometry::Visits(aPlace)
                                           : nullptr;
        const size_t from = b == passB ? passBPlace : aPlace + 1;
        if (visits != nullptr && from < passUnits.size() && passUnits[from].unit == b) {
            aVisits = visits;
            bPlace = NextVisit(visits, from, passUnits.size());
            // The pass's own units: passUnits keeps them as it found them.
            b = bPlace < passUnits.size() ? const_cast<Unit*>(passUnits[bPlace].unit) : nullptr;
            if (b != nullptr)
                bBits = PairSlotOf(*b).bits;
            jumped = true;
        }
    }
    // Without the verdicts, the walk reads the table of the pass's units
    // where it stands (LinkWalkPlaceOf). There it also passes over the
    // partners whose step would be StepLinkedPairOfOneRecord's below with
    // nothing to do: A's link activity stands marked, and B, of A's record,
    // is one OnlyMarksCurrentLink lets through. Such a B pairs with a stepping
    // A that is no weapon and has bit 2, and has bits 1 and 2 itself, both as
    // the pass began (its slot, which chose it) and now (the table's flags,
    // which the step reads), so its step would reach that test; the step's
    // pair streams draw nothing there, and A's group key stays as the step
    // would set it again.
    const size_t walkPlace = !jumped && b != nullptr && !PairGeometry::VerdictsStand() ? LinkWalkPlaceOf(*b) : SIZE_MAX;
    if (walkPlace != SIZE_MAX) {
        const size_t aWalk = linkWalkPlaces[a.GetID()];
        const bool aWalks = aWalk < linkWalk.size() && linkWalk[aWalk].unit == &a;
        const UnitDetection::OwnRecordLink& aLink = linkWalk[aWalks ? aWalk : walkPlace].link;
        const bool passesOver = aWalks && aLink.marked && f2 && !partners.weapon;
        constexpr uint8_t ONLY_MARKS_BITS = PAIR_SLOT_1 | PAIR_SLOT_2 | PAIR_SLOT_WEAPON;
        const size_t count = linkWalk.size();
        size_t j = walkPlace;
        for (; j < count; ++j) {
            const LinkWalkUnit& walk = linkWalk[j];
            if (walk.key == key || (walk.bits & partnerBits) == 0)
                continue;
            if (passesOver && (walk.bits & ONLY_MARKS_BITS) == (PAIR_SLOT_1 | PAIR_SLOT_2)
                && (walk.link.flags & (PAIR_BIT_1 | PAIR_BIT_2)) == (PAIR_BIT_1 | PAIR_BIT_2)
                && UnitDetection::OnlyMarksCurrentLink(aLink, walk.link))
                continue;
            break;
        }
        // The pass's own units: the table keeps them as it found them.
        b = j < count ? const_cast<Unit*>(linkWalk[j].unit) : nullptr;
        if (b != nullptr) {
            const PairSlot& slot = PairSlotOf(*b);
            bBits = slot.bits;
            bPlace = slot.place;
            linkWalkNext = j + 1;
        }
    } else if (!jumped) {
        for (; b != nullptr; b = b->GetNext()) {
            const PairSlot& slot = PairSlotOf(*b);
            if (slot.key != key && (slot.bits & partnerBits) != 0) {
                bBits = slot.bits;
                bPlace = slot.place;
                break;
            }
        }
    }
    passB = b;
    if (b == nullptr)
        return false;
    // The next partner's memory is fetched while this pair steps: the pass
    // meets each unit about once a row, so its fields are seldom cached.
    if (jumped) {
        const size_t ahead = NextVisit(aVisits, bPlace + 1, passUnits.size());
        if (ahead < passUnits.size())
            FetchPassUnit(aPlace, ahead);
    } else {
        FetchUnit(b->GetNext());
    }

    // Each direction of the pair draws from a stream of its own (PairDraws,
    // DirectionDraws): A's look at B (with the pair step's link) from the
    // stream of (A, B), B's at A from that of (B, A). What one direction
    // draws hangs neither on the other's draws, nor on the pairs stepped
    // before it, nor on the thread that steps it.
    PairDraws draws(pairPassBase, a.GetID(), b->GetID());
    if (partners.weapon || (bBits & PAIR_SLOT_WEAPON) != 0) {
        if (f2 && b->TestFlags(PAIR_BIT_2))
            a.DetectUnit(*b);
        if (f1 && b->TestFlags(PAIR_BIT_1)) {
            const DirectionDraws drawsOfB(b->GetID(), a.GetID());
            b->DetectUnit(a);
        }
    } else {
        if ((f2 && b->TestFlags(PAIR_BIT_2))
            || (f4 && b->TestFlags(PAIR_BIT_4)
                && sideManager.AreFriendly(a.GetSideID(), b->GetSideID()))) {
            if (b->TestFlags(PAIR_BIT_1) && f2) {
                // A pair the geometry found would be left as it is needs no
                // step (a place visited is none of those), one that would
                // only report a base only those reports. Walking without the
                // places to visit, Quiet is asked first, which reads the
                // row RevealsOnly answers from.
                if (jumped) {
                    if (PairGeometry::RevealsOnly(a, *b, aPlace, bPlace))
                        UnitDetection::RevealBases(a, *b);
                    else
                        a.UpdatePairDetection(*b);
                } else if (PairGeometry::VerdictsStand()) {
                    const size_t place = aPlace != SIZE_MAX ? aPlace : PairSlotOf(a).place;
                    if (!PairGeometry::Quiet(a, *b, place, bPlace)) {
                        if (PairGeometry::RevealsOnly(a, *b, place, bPlace))
                            UnitDetection::RevealBases(a, *b);
                        else
                            a.UpdatePairDetection(*b);
                    }
                } else if (b->sideEntryID != a.sideEntryID || (PairSlotOf(a).bits & PAIR_SLOT_STEPS) == 0
                           || !UnitDetection::StepLinkedPairOfOneRecord(a, *b)) {
                    // Most pairs of one record only mark the link activity,
                    // which the unit's own pair step would do.
                    a.UpdatePairDetection(*b);
                }
            } else
                a.DetectUnit(*b);
        } else if (f1 && b->TestFlags(PAIR_BIT_1)) {
            const DirectionDraws drawsOfB(b->GetID(), a.GetID());
            b->DetectUnit(a);
        }
        gStep.passGroupKey = static_cast<int16_t>(GroupKeyOf(a));
    }
    passB = b->GetNext();
    passBPlace = bPlace + 1;
    return true;
}

// One pair, or the end of the pass, per call; the rest of the pass when the
// main loop is idle between steps after the first (SimulationCalls::idleBetweenSteps).
bool Arena::PairPass()
{
    const bool done = PairStep();
    if (done)
        return true;
    if (!LoopIdleBetweenSteps()) {
        // Whatever runs before the next pair may change the units.
        PairGeometry::Interrupt();
        return false;
    }
    // A's partners pair after pair, then the next A, as many calls of one
    // pair would take them. Nothing but pair steps runs here, which the walk
    // for B's table may count on.
    linkWalkOpen = true;
    linkWalkTaken = false;
    linkWalkList = units.GetChangeCount();
    do {
        const PairPartners partners = PartnersOfA();
        while (passB != nullptr && StepPairFrom(passB, partners)) {
        }
    } while (!PairStep());
    linkWalkOpen = false;
    return true;
}

bool Arena::ContactUpdate()
{
    if (gStep.fifteenSecondFlag == 0) {
        ++phase;          // with the call's own advance, the ageing is skipped too
        return true;
    }
    UpdateContacts();
    if (SimulationCallsSeam().Get().resetCueCount != nullptr)
        SimulationCallsSeam().Get().resetCueCount();
    return true;
}

// As the partner pass: one entry per call, and on while the loop is idle.
bool Arena::AgeEntryContacts()
{
    bool done = AgeingStep();
    while (!done && LoopIdleBetweenSteps())
        done = AgeingStep();
    return done;
}

Event* Arena::MakeRemoveEmptyEntryEvent(uint16_t entryKey)
{
    return removal_events::MakeRemoveEmptyEntry(entryKey);
}

bool Arena::AgeingStep()
{
    if (entryCursor == nullptr) {
        entryCursor = entries.First();
        growthMemo.Clear();
    } else {
        SideContacts* const current = entries.GetCurrent();
        if (entryCursor->ownUnits.First() == nullptr && entryCursor != current) {
            if (Event* event = MakeRemoveEmptyEntryEvent(entryCursor->GetKey())) {
                event->SetTime(gameTime);
                queue.Add(event);
            }
        }
        entryCursor = entryCursor->GetNext();
    }
    if (entryCursor != nullptr) {
        // The seconds since the last finished pass, held to the byte the
        // ageing takes rather than wrapped.
        const uint32_t elapsed = gameTime.Get() - gStep.ageingTime;
        entryCursor->AgeContacts(static_cast<uint8_t>(std::min<uint32_t>(elapsed, 255)), &growthMemo);
        return false;
    }
    gStep.ageingTime = gameTime.Get();
    return true;
}

// As the partner pass: one step of the side manager per call, and on while
// the loop is idle.
bool Arena::UpdateSides()
{
    bool done = sideManager.Update(stepLength);
    while (!done && LoopIdleBetweenSteps())
        done = sideManager.Update(stepLength);
    return done;
}

void Arena::PaceFromNow()
{
    if (!gStep.started)
        StartStepState();
    gStep.pacingMark = static_cast<int32_t>(platform::MilliClock());
    unpacedSeconds = 0;
}

bool Arena::Pace()
{
    if (TourClock* const tour = GetTourClock())
        return PaceByTour(*tour);
    if (unpacedSeconds < timeCompression) {
        gStep.paced = true;
        return true;
    }
    const uint32_t now = platform::MilliClock();
    // The difference on the wrapping counter: negative when the clock went
    // back (or wrapped past the mark), which restarts the pacing at once.
    const int32_t elapsed = static_cast<int32_t>(now - static_cast<uint32_t>(gStep.pacingMark));
    if (elapsed >= gStep.pacingInterval || elapsed < 0) {
        gStep.pacingMark = static_cast<int32_t>(now);
        unpacedSeconds = static_cast<uint16_t>(unpacedSeconds - timeCompression);
        gStep.paced = true;
        AfterPacedSecond();
        return true;
    }
    pacingWaited = true;
    if (SimulationCallsSeam().Get().yieldTimeslice != nullptr)
        SimulationCallsSeam().Get().yieldTimeslice();
    return false;
}

void Arena::MarkEnded()
{
    ended = true;
    endedAt = gameTime;
}

bool Arena::HasEnded() const
{
    return ended && gameTime.Get() == endedAt.Get();
}

bool Arena::AwaitsFirstPacedSecond() const
{
    return !gStep.paced && GetTourClock() == nullptr;
}

// A scripted run's pacing: the paced second that the game seconds run so far
// owe is had at once (the windows redrawn, the automatic save counted), as an
// unpaced run has it; then the tour clock tells whether the clock advances.
// A run that ends has the windows brought up to the world as it stands
// before it is told ended, so that a screenshot taken then shows that world.
bool Arena::PaceByTour(TourClock& tour)
{
    bool refreshed = false;
    if (timeCompression != 0 && unpacedSeconds >= timeCompression) {
        unpacedSeconds = static_cast<uint16_t>(unpacedSeconds - timeCompression);
        AfterPacedSecond();
        refreshed = stepLength != 0;   // a standing clock redraws nothing there
    }
    switch (tour.Consult(gameTime.Get(), timeCompression, IsTimeLocked())) {
    case TourClock::Verdict::ADVANCE:
        return true;
    case TourClock::Verdict::ARRIVED:
        if (!refreshed && SimulationCallsSeam().Get().refreshGameWindows != nullptr)
            SimulationCallsSeam().Get().refreshGameWindows(1);
        tour.Arrive(gameTime.Get());
        break;
    case TourClock::Verdict::STAND:
        break;
    }
    if (SimulationCallsSeam().Get().yieldTimeslice != nullptr)
        SimulationCallsSeam().Get().yieldTimeslice();
    return false;
}

void Arena::AfterPacedSecond()
{
    if (stepLength == 0)
        return;
    const SimulationCalls& calls = SimulationCallsSeam().Get();
    if (calls.refreshGameWindows != nullptr)
        calls.refreshGameWindows(1);
    const bool zoomOpen = calls.isWindowKindOpen != nullptr && calls.isWindowKindOpen(MAIN_ZOOM_WINDOW_KIND);
    if (!zoomOpen || !gAutoSave)
        return;
    if (gStep.autosaveCounter >= AUTOSAVE_EVERY) {
        if (SimulationCallsSeam().Get().saveGame != nullptr)
            SimulationCallsSeam().Get().saveGame(AUTOSAVE_FILE);
        gStep.autosaveCounter = 0;
    } else {
        ++gStep.autosaveCounter;
    }
}

bool Arena::AdvanceClock()
{
    stepLength = std::min<uint16_t>(MAX_STEP, timeCompression);
    gameTime = GameTime(gameTime.Get() + stepLength);
    calendar.AddSeconds(stepLength);
    unpacedSeconds = static_cast<uint16_t>(unpacedSeconds + stepLength);
    gStep.previousRemainder = gStep.currentRemainder;
    gStep.currentRemainder = static_cast<int32_t>(gameTime.Get() % 15);
    gStep.grownRemainder =
        gStep.currentRemainder > gStep.previousRemainder ? gStep.currentRemainder : 0;
    if (gameTime.Get() - lastMark.Get() >= 15) {
        gStep.fifteenSecondFlag = 1;
        lastMark = GameTime(lastMark.Get() + 15);
    } else {
        gStep.fifteenSecondFlag = 0;
    }
    // Only a game paced by the real clock can fall behind it: a scripted
    // clock runs the steps as it is told.
    if (GetTourClock() == nullptr)
        paceMeter.Note(timeCompression, platform::MilliClock(), gameTime.Get(), pacingWaited);
    pacingWaited = false;
    // The clock window shows every step's time, also where the steps come
    // faster than the paced seconds' refresh of the windows (a game slower
    // than its compression refreshes them seldom) and in the last step
    // before a modal box stops the game (the end of its time).
    if (stepLength != 0)
        ui2game::UpdateClockWindow();
    return true;
}

uint16_t Arena::GetCurrentEntryKey() const
{
    const SideContacts* current = entries.GetCurrent();
    return current != nullptr ? current->GetKey() : 0;
}
