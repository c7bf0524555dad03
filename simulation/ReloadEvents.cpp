// ReloadEvents.cpp: the weapon transfer step between two stores, the
// readiness of an aircraft record, their saved forms and their install.
#include "simulation/ReloadEvents.h"

#include <algorithm>
#include <string>

#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "annex/PlaneAnnex.h"
#include "core/AllocationCheck.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "units/Mount.h"
#include "units/PlaneRec.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/gam2side.h"
#include "units/ui2game.h"

namespace {

// The room a magazine offers a transfer, whatever its free capacity says.
constexpr int32_t MAGAZINE_ROOM = 32767;
// A negative reload time counts periods of this many seconds.
constexpr int32_t RELOAD_PERIOD_SECONDS = 30;
// The readying report goes to the player as a message of this class.
constexpr uint16_t READY_MESSAGE_CLASS = 0x20;
// Characters of the readying report.
constexpr size_t READY_REPORT_LENGTH = 200;
// Of the low 16 flag bits of an aircraft record a readiness step keeps only
// this one.
constexpr uint32_t LOW_FLAG_BITS = 0xFFFF;
constexpr uint8_t MAX_AIRCRAFT = 255;

uint16_t LessFloor(uint16_t value, uint16_t amount)
{
    return value > amount ? static_cast<uint16_t>(value - amount) : uint16_t{0};
}

uint16_t ReloadEventsMoreCapped(uint16_t value, uint16_t amount)
{
    const uint32_t sum = uint32_t{value} + amount;
    return sum < UINT16_MAX ? static_cast<uint16_t>(sum) : uint16_t{UINT16_MAX};
}

// The store of that key in the unit's magazine or mount list; null when gone.
Mount* FindStore(Unit& unit, uint16_t key, bool magazine)
{
    return magazine ? unit.magazines.Find(key) : unit.mounts.Find(key);
}

// Seconds until the next step of a transfer from a weapon entry of that
// reload time: a positive time is seconds, a negative one 30-second periods;
// never less than one second.
uint32_t ReloadDelay(int8_t reloadTime)
{
    const int32_t seconds = reloadTime >= 0 ? reloadTime : -RELOAD_PERIOD_SECONDS * reloadTime;
    return static_cast<uint32_t>(std::max<int32_t>(seconds, 1));
}

// Gives back `count` of the reservations a transfer holds on a store and its
// weapon entry (either may be gone).
void ReleaseReservation(Mount* store, WeaponRec* weapon, uint16_t count)
{
    if (store != nullptr)
        store->inTransfer = LessFloor(store->inTransfer, count);
    if (weapon != nullptr)
        weapon->thirdValue = LessFloor(weapon->thirdValue, count);
}

// A store whose reservations are all spent is ready again (a damaged or
// destroyed store keeps its state); its unit's weapon reach follows.
void ReadyWhenFree(Mount& store, Unit& unit)
{
    if (store.inTransfer != 0)
        return;
    store.SetState(static_cast<int32_t>(Mount::STATE_READY));
    unit.RefreshWeaponReach();
}

}  // namespace

// ---- ReloadEvent ----

ReloadEvent::ReloadEvent(uint16_t count, uint16_t receiverStore, uint16_t receiverWeapon, uint16_t receiverUnit,
                         bool receiverMagazine, uint16_t giverStore, uint16_t giverWeapon, uint16_t giverUnit,
                         bool giverMagazine)
    : giverID(giverUnit), giverStoreKey(giverStore), giverWeaponKey(giverWeapon), receiverID(receiverUnit),
      receiverStoreKey(receiverStore), receiverWeaponKey(receiverWeapon), toMove(count),
      giverIsMagazine(giverMagazine ? 1 : 0), receiverIsMagazine(receiverMagazine ? 1 : 0)
{
}

ReloadEvent::ReloadEvent(const RoundTransferOrder& order)
    : ReloadEvent(order.amount, order.mountID, order.weaponRecID, order.unitID, order.value0 != 0,
                  order.magazineID, order.sourceRecID, static_cast<uint16_t>(order.passedValue),
                  order.value1 != 0)
{
    SetDueTime(order.due);
}

ReloadEvent::~ReloadEvent()
{
    if (toMove != 0)
        Release(toMove);
}

void ReloadEvent::Release(uint16_t count) const
{
    Unit* const receiver = gam2arena::FindUnit(receiverID);
    Unit* const giver = giverID != 0 ? gam2arena::FindUnit(giverID) : receiver;
    Mount* const into = receiver != nullptr ? FindStore(*receiver, receiverStoreKey, ReceiverIsMagazine()) : nullptr;
    Mount* const from = giver != nullptr ? FindStore(*giver, giverStoreKey, GiverIsMagazine()) : nullptr;
    ReleaseReservation(into, into != nullptr ? into->weapons.Find(receiverWeaponKey) : nullptr, count);
    ReleaseReservation(from, from != nullptr ? from->weapons.Find(giverWeaponKey) : nullptr, count);
    for (Mount* store : {into, from}) {
        if (store != nullptr && store->inTransfer == 0)
            store->SetState(static_cast<int32_t>(Mount::STATE_READY));
    }
}

bool ReloadEvent::ReceiverIsBeingEmptied() const
{
    for (Event* e = gam2arena::FindEvent(nullptr, EventCode::RELOAD); e != nullptr;
         e = gam2arena::FindEvent(e, EventCode::RELOAD)) {
        const auto* const other = dynamic_cast<const ReloadEvent*>(e);
        if (other != nullptr && other != this && other->GetGivingUnitID() == receiverID
            && other->giverStoreKey == receiverStoreKey && !other->GiverIsMagazine() && other->ReceiverIsMagazine()
            && other->toMove != 0)
            return true;
    }
    return false;
}

bool ReloadEvent::HandleEvent()
{
    Unit* const receiver = gam2arena::FindUnit(receiverID);
    Unit* const giver = giverID != 0 ? gam2arena::FindUnit(giverID) : receiver;
    if (receiver == nullptr || giver == nullptr)
        return false;
    Mount* const into = FindStore(*receiver, receiverStoreKey, ReceiverIsMagazine());
    Mount* const from = FindStore(*giver, giverStoreKey, GiverIsMagazine());
    if (into == nullptr || from == nullptr || into->GetState() != Mount::STATE_BUSY
        || from->GetState() != Mount::STATE_BUSY)
        return false;
    WeaponRec* const intoWeapon = into->weapons.Find(receiverWeaponKey);
    WeaponRec* const fromWeapon = from->weapons.Find(giverWeaponKey);
    if (intoWeapon == nullptr || fromWeapon == nullptr || fromWeapon->shotsLeft == 0)
        return false;

    // What moves now: the receiver's room (a mount's free capacity bounds it),
    // this cycle's quota (the magazine side's when one gives, else the
    // receiver's), what the giver holds and what is still to move.
    const int32_t roomLimit = ReceiverIsMagazine() ? MAGAZINE_ROOM : int32_t{into->emptySpace};
    int8_t& quota = GiverIsMagazine() ? fromWeapon->readyShots : intoWeapon->readyShots;
    const int32_t room = std::min(int32_t{intoWeapon->secondValue} - int32_t{intoWeapon->shotsLeft}, roomLimit);
    const int32_t moving = std::max(std::min({room, int32_t{quota}, int32_t{fromWeapon->shotsLeft}, int32_t{toMove}}), 0);
    const auto count = static_cast<uint16_t>(moving);

    if (count == 0 && !ReceiverIsMagazine() && into->emptySpace == 0 && !ReceiverIsBeingEmptied()) {
        // A full mount that nobody empties: the transfer gives up.
        ReleaseReservation(into, intoWeapon, toMove);
        ReleaseReservation(from, fromWeapon, toMove);
        toMove = 0;
    }
    if (count != 0) {
        quota = static_cast<int8_t>(quota - moving);
        fromWeapon->shotsLeft = LessFloor(fromWeapon->shotsLeft, count);
        fromWeapon->thirdValue = LessFloor(fromWeapon->thirdValue, count);
        from->emptySpace = ReloadEventsMoreCapped(from->emptySpace, count);
        from->inTransfer = LessFloor(from->inTransfer, count);
        intoWeapon->shotsLeft = ReloadEventsMoreCapped(intoWeapon->shotsLeft, count);
        intoWeapon->thirdValue = LessFloor(intoWeapon->thirdValue, count);
        into->emptySpace = LessFloor(into->emptySpace, count);
        into->inTransfer = LessFloor(into->inTransfer, count);
    }
    if (count < toMove && fromWeapon->shotsLeft != 0) {
        toMove = static_cast<uint16_t>(toMove - count);
        SetTime(GameTime(gam2arena::GetGameTime() + ReloadDelay(fromWeapon->fireInterval)));
        return true;
    }
    // Done, or the giver ran dry: what can no longer move gives its
    // reservation back, or the stores would stay busy for good.
    if (toMove > count) {
        ReleaseReservation(into, intoWeapon, static_cast<uint16_t>(toMove - count));
        ReleaseReservation(from, fromWeapon, static_cast<uint16_t>(toMove - count));
    }
    toMove = 0;
    ReadyWhenFree(*into, *receiver);
    ReadyWhenFree(*from, *giver);
    return false;
}

void ReloadEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveBase(out);
    SaveField(out, giverID);
    SaveField(out, giverStoreKey);
    SaveField(out, giverWeaponKey);
    SaveField(out, receiverID);
    SaveField(out, receiverStoreKey);
    SaveField(out, receiverWeaponKey);
    SaveField(out, toMove);
    SaveField(out, giverIsMagazine);
    SaveField(out, receiverIsMagazine);
}

bool ReloadEvent::Load(std::istream& in)
{
    uint32_t due = 0;
    uint16_t fields[7] = {};
    uint8_t magazines[2] = {};
    LoadField(in, due);
    for (uint16_t& field : fields)
        LoadField(in, field);
    for (uint8_t& flag : magazines)
        LoadField(in, flag);
    if (!in)
        return false;
    SetDueTime(GameTime(due));
    giverID = fields[0];
    giverStoreKey = fields[1];
    giverWeaponKey = fields[2];
    receiverID = fields[3];
    receiverStoreKey = fields[4];
    receiverWeaponKey = fields[5];
    toMove = fields[6];
    giverIsMagazine = magazines[0];
    receiverIsMagazine = magazines[1];
    return true;
}

// ---- UnitReadyEvent ----

UnitReadyEvent::UnitReadyEvent(uint16_t record, uint16_t loadout, uint16_t holder, uint16_t value,
                               uint16_t spare1, uint16_t spare2, uint16_t spare3)
    : recordKey(record), loadoutID(loadout), holderID(holder), spare{spare1, spare2, spare3},
      readyValue(value)
{
}

Event* UnitReadyEvent::Clone() const
{
    auto* const copy = new UnitReadyEvent(recordKey, loadoutID, holderID, readyValue, spare[0], spare[1],
                                          spare[2]);
    AllocationCheck(copy);
    if (copy != nullptr) {
        copy->stage = stage;
        copy->SetDueTime(GetTime());
    }
    return copy;
}

bool UnitReadyEvent::HandleEvent()
{
    Unit* const holder = gam2arena::FindUnit(holderID);
    PlaneRecList* const records = holder != nullptr ? holder->GetPlaneRecList() : nullptr;
    PlaneRec* const record = records != nullptr ? records->Find(recordKey) : nullptr;
    if (record == nullptr)
        return false;
    record->ClearFlags(LOW_FLAG_BITS & ~PlaneRec::ON_STATION);
    const uint32_t now = gam2arena::GetGameTime();

    if (stage == 0) {
        // A twin readying the same record gives way, keeping its time.
        GameTime twinDue;
        for (Event* e = gam2arena::FindUnitEvent(holderID, nullptr, EventCode::UNIT_READY); e != nullptr;
             e = gam2arena::FindUnitEvent(holderID, e, EventCode::UNIT_READY)) {
            auto* const twin = dynamic_cast<UnitReadyEvent*>(e);
            if (twin == nullptr || twin == this || twin->recordKey != recordKey)
                continue;
            twinDue = twin->GetTime();
            gam2arena::GetArenaAccess()->Queue().Remove(twin);
            delete twin;
            break;
        }
        record->SetFlags(PlaneRec::ARMING);
        const AnnexTable<LoadoutAnnex>* const loadouts = Annex::Tables().Loadouts();
        const LoadoutAnnex* const loadout = loadouts != nullptr ? loadouts->Find(loadoutID) : nullptr;
        uint32_t minutes = loadout != nullptr ? loadout->armingMinutes : 0;
        // The creator's value is no readying time: a group handing aircraft
        // over passes the seconds its old record still had to go.
        if (minutes == 0)
            minutes = DEFAULT_READY_MINUTES;
        GameTime ready(now + minutes * 60);
        if (twinDue.IsLater(ready))
            ready = twinDue;
        SetTime(ready);
        record->SetStateTime(now);
        record->SetReadyTime(ready.Get());
        stage = 1;
        return true;
    }

    record->SetFlags(PlaneRec::READY_FLAGS);
    record->SetAirGroupID(0);
    ReportReady(*holder, *record);
    // A like record already ready takes these aircraft in. Stations are the
    // records' own copies, so only two records without one compare equal.
    for (PlaneRec* other = records->First(); other != nullptr; other = other->GetNext()) {
        if (other == record || other->planeAnnexID != record->planeAnnexID
            || !other->HasFlags(PlaneRec::READY_FLAGS) || other->onStation != 0
            || other->loadoutID != record->loadoutID || other->missionID != record->missionID
            || other->GetStation() != record->GetStation())
            continue;
        const uint32_t sum = uint32_t{other->count} + record->count;
        if (sum > MAX_AIRCRAFT)
            break;   // a count holds at most 255: both records stay
        other->SetActive(static_cast<uint8_t>(sum));
        gam2side::AskMission(other->missionID, holderID, other->GetKey(), record->GetKey());
        record->SetAirGroupID(0);
        records->Remove(record);
        delete record;
        break;
    }
    return false;
}

void UnitReadyEvent::ReportReady(const Unit& holder, const PlaneRec& record) const
{
    std::string text = std::to_string(record.count) + " ";
    if (const PlaneAnnex* const type = record.FindType())
        text += type->className.Text();
    if (holder.GetTypeLetter() == 'S') {
        text += " ready on the ";
        text += holder.GetName().Text();
    } else if (holder.GetParentID() != 0) {
        text += " ready at ";
        if (const Unit* const group = gam2arena::FindUnit(holder.GetParentID()))
            text += group->GetName().Text();
    } else {
        text += " ready at ";
        text += holder.GetName().Text();
    }
    text += ".";
    if (text.size() > READY_REPORT_LENGTH)
        text.resize(READY_REPORT_LENGTH);
    ui2game::PostStaffReport(holder.GetSideID(), 0, text.c_str(), READY_MESSAGE_CLASS, ' ');
}

void UnitReadyEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, stage);
    SaveField(out, recordKey);
    SaveField(out, loadoutID);
    SaveField(out, holderID);
    for (uint16_t value : spare)
        SaveField(out, value);
    SaveBase(out);
}

bool UnitReadyEvent::Load(std::istream& in)
{
    uint8_t readStage = 0;
    uint16_t fields[6] = {};
    uint32_t due = 0;
    LoadField(in, readStage);
    for (uint16_t& field : fields)
        LoadField(in, field);
    LoadField(in, due);
    if (!in)
        return false;
    stage = readStage;
    recordKey = fields[0];
    loadoutID = fields[1];
    holderID = fields[2];
    std::copy(fields + 3, fields + 6, spare);
    readyValue = DEFAULT_READY_MINUTES;
    SetDueTime(GameTime(due));
    return true;
}

// ---- makers ----

namespace reload_events {

Event* MakeReloadEvent(const RoundTransferOrder& order)
{
    auto* const event = new ReloadEvent(order);
    AllocationCheck(event);
    return event;
}

Event* MakeUnitReadyEvent(uint16_t recordKey, uint16_t loadoutID, uint16_t holderID, uint16_t readyValue)
{
    auto* const event = new UnitReadyEvent(recordKey, loadoutID, holderID, readyValue);
    AllocationCheck(event);
    return event;
}

uint16_t GetReadyRecordID(const Event& event)
{
    const auto* const ready = dynamic_cast<const UnitReadyEvent*>(&event);
    return ready != nullptr ? ready->GetRecordKey() : uint16_t{0};
}

void SetReadyRecordID(Event& event, uint16_t recordKey)
{
    if (auto* const ready = dynamic_cast<UnitReadyEvent*>(&event))
        ready->SetRecordKey(recordKey);
}

}  // namespace reload_events
