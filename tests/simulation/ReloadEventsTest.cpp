// ReloadEventsTest.cpp: the transfer of weapons between two stores step by
// step (quota, reload time, a full mount, a giver that runs dry, missing
// pieces), the readiness of an aircraft record (readying time, twins, the
// report, the merge into a like record), their saved forms and the makers
// the engagement and unit models get.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "StoreWorld.h"
#include "simulation/ReloadEvents.h"

using namespace storeworld;

namespace {

// The ship, the stores and the weapon entries all have different keys, so a transfer that mixes
// them up does not find its pieces.
constexpr uint16_t SHIP = 5;
constexpr uint16_t MAGAZINE_KEY = 1;
constexpr uint16_t MOUNT_KEY = 2;
constexpr uint16_t STOCK_KEY = 3;    // the magazine's missiles
constexpr uint16_t LOADED_KEY = 4;   // the mount's missiles

// A ship whose forward hold (10 missiles, two a cycle, a reload time of -4)
// feeds a launcher of room 10 (missiles up to 8), both busy with `reserved`
// missiles reserved on every store and entry.
class Reloads : public StoreWorld {
protected:
    Reloads() { Build(5); }

    // Tables call this once per row to start from fresh stores. It deletes the units of the last
    // call, so pointers into them kept from before are dead; the five members are set anew.
    void Build(uint16_t reserved)
    {
        EmptyQueue();
        units.DeleteAll();
        ship = &AddUnit(SHIP);
        magazine = &AddStore(*ship, MAGAZINE_KEY, true, 100, 50);
        // The numbers seen changing in the tests are the 10 missiles, the quota of 2 in readyShots
        // and the reload time of -4 in fireInterval.
        stock = &AddWeapon(*magazine, STOCK_KEY, MISSILE, 10, 60, 2, -4);
        mount = &AddStore(*ship, MOUNT_KEY, false, 10, 10);
        loaded = &AddWeapon(*mount, LOADED_KEY, MISSILE, 0, 8, 0, 0);
        // A transfer expects its count to be reserved beforehand on both stores and both entries,
        // so the value given to Build should match the count given to Loading.
        for (Mount* store : {magazine, mount})
            store->inTransfer = reserved;
        for (WeaponRec* weapon : {stock, loaded})
            weapon->thirdValue = reserved;
    }

    // A transfer of `count` from the hold into the launcher of the same ship.
    static std::unique_ptr<ReloadEvent> Loading(uint16_t count)
    {
        // The giving unit is passed as 0, which the handling takes to mean the receiver's own
        // unit.
        return std::make_unique<ReloadEvent>(count, MOUNT_KEY, LOADED_KEY, SHIP, false, MAGAZINE_KEY, STOCK_KEY, 0,
                                             true);
    }

    // Holds only while this transfer is the sole one reserving: then a store and its weapon entry
    // carry the same number.
    void ExpectReserved(uint16_t onMagazine, uint16_t onMount)
    {
        EXPECT_EQ(magazine->inTransfer, onMagazine);
        EXPECT_EQ(stock->thirdValue, onMagazine);
        EXPECT_EQ(mount->inTransfer, onMount);
        EXPECT_EQ(loaded->thirdValue, onMount);
    }

public:
    // These are public because the table of missing pieces reaches them through a Reloads
    // reference, and a derived test class may not touch protected members that way.
    StoreUnit* ship = nullptr;
    Mount* magazine = nullptr;
    Mount* mount = nullptr;
    WeaponRec* stock = nullptr;
    WeaponRec* loaded = nullptr;
};

}  // namespace

TEST_F(Reloads, MovesAtMostTheQuotaAStepAndWaitsTheReloadTime)
{
    // Five are wanted but the quota is 2, so the first step moves 2 and leaves 3. The hold's free
    // space grows from 50 to 52, the launcher's shrinks from 10 to 8, and the reservations follow
    // what is still to move.
    auto reload = Loading(5);
    ASSERT_TRUE(reload->HandleEvent());
    EXPECT_EQ(reload->GetTime().Get(), NOW + 120);   // a reload time of -4
    EXPECT_EQ(reload->GetToMove(), 3);
    EXPECT_EQ(stock->shotsLeft, 8);
    EXPECT_EQ(stock->readyShots, 0);
    EXPECT_EQ(loaded->shotsLeft, 2);
    EXPECT_EQ(magazine->emptySpace, 52);
    EXPECT_EQ(mount->emptySpace, 8);
    ExpectReserved(3, 3);

    // No quota left this cycle: nothing moves, the transfer waits again.
    ASSERT_TRUE(reload->HandleEvent());
    EXPECT_EQ(reload->GetToMove(), 3);
    EXPECT_EQ(loaded->shotsLeft, 2);

    // The quota is refilled by hand. It now exceeds the 3 still to move, so the transfer finishes
    // and 2 of the quota remain.
    stock->readyShots = 5;
    EXPECT_FALSE(reload->HandleEvent());
    EXPECT_EQ(reload->GetToMove(), 0);
    EXPECT_EQ(loaded->shotsLeft, 5);
    EXPECT_EQ(stock->readyShots, 2);
    // With nothing reserved any more both stores turn from busy to ready.
    ExpectReserved(0, 0);
    EXPECT_EQ(magazine->GetState(), Mount::STATE_READY);
    EXPECT_EQ(mount->GetState(), Mount::STATE_READY);
}

TEST_F(Reloads, WaitsTheGiverWeaponsReloadTime)
{
    struct Row {
        int8_t reloadTime;
        uint32_t seconds;
    };
    // A positive reload time counts seconds and 0 is raised to 1. A negative one counts steps of
    // 30 seconds, so -4 gives 120. For -128 the sign has to be turned in a wider type, since 128
    // does not fit in int8_t; the result is 128 * 30 = 3840.
    const Row rows[] = {{10, 10}, {1, 1}, {0, 1}, {-1, 30}, {-4, 120}, {-128, 3840}};
    for (const Row& r : rows) {
        // Without the cast an int8_t would be printed as a character.
        SCOPED_TRACE(static_cast<int>(r.reloadTime));
        Build(5);
        stock->fireInterval = r.reloadTime;
        auto reload = Loading(5);
        ASSERT_TRUE(reload->HandleEvent());
        EXPECT_EQ(reload->GetTime().Get(), NOW + r.seconds);
    }
}

TEST_F(Reloads, AFullMountThatNobodyEmptiesGivesUpAndReleasesEveryReservation)
{
    // What else is queued: a transfer that empties the launcher into the
    // hold keeps the full launcher waiting; anything else does not.
    struct Row {
        const char* name;
        uint16_t otherToMove;       // 0: nothing else queued
        uint16_t otherGiverStore;   // the store the other transfer empties
        bool otherGiverIsMagazine;
        bool waits;
    };
    // Only a queued transfer that takes from this very launcher promises room. The last row has
    // the right key but means a magazine, so the key alone is not enough to tell the stores apart.
    const Row rows[] = {
        {"nothing queued", 0, 0, false, false},
        {"the launcher is being emptied", 3, MOUNT_KEY, false, true},
        {"another mount is being emptied", 3, 9, false, false},
        {"a magazine of the launcher's key is being emptied", 3, MOUNT_KEY, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Build(4);
        // No free space, so not one missile can move in this step.
        mount->emptySpace = 0;
        // The hold has 6 reserved but its weapon entry only this transfer's 4. Giving up must take
        // off exactly 4, leaving 2 on the hold, which therefore stays busy, and 0 on the entry.
        magazine->inTransfer = 6;   // two more held by a transfer elsewhere
        if (r.otherToMove != 0) {
            arena.Queue().Add(new ReloadEvent(r.otherToMove, MAGAZINE_KEY, STOCK_KEY, SHIP, true, r.otherGiverStore,
                                              LOADED_KEY, SHIP, r.otherGiverIsMagazine));
        }
        auto reload = Loading(4);
        EXPECT_EQ(reload->HandleEvent(), r.waits);
        // A waiting transfer keeps its count and its reservation in full, since it will try again.
        if (r.waits) {
            EXPECT_EQ(reload->GetToMove(), 4);
            EXPECT_EQ(mount->inTransfer, 4);
            continue;
        }
        EXPECT_EQ(reload->GetToMove(), 0);
        EXPECT_EQ(magazine->inTransfer, 2);
        EXPECT_EQ(stock->thirdValue, 0);
        EXPECT_EQ(mount->inTransfer, 0);
        EXPECT_EQ(loaded->thirdValue, 0);
        EXPECT_EQ(mount->GetState(), Mount::STATE_READY);
        EXPECT_EQ(magazine->GetState(), Mount::STATE_BUSY);   // still holds the other two
    }
}

TEST_F(Reloads, AGiverThatRunsDryGivesBackWhatCouldNotMove)
{
    // The rest would otherwise stay reserved and keep both stores busy, and
    // a busy launcher never fires.
    stock->shotsLeft = 3;
    // The quota is well above the 5 wanted, so the stock of 3 is the only limit. Three missiles
    // move, and the reservation for the other 2 must be released too: 5 - 3 - 2 = 0.
    stock->readyShots = 10;
    auto reload = Loading(5);
    EXPECT_FALSE(reload->HandleEvent());
    EXPECT_EQ(loaded->shotsLeft, 3);
    EXPECT_EQ(stock->shotsLeft, 0);
    ExpectReserved(0, 0);
    EXPECT_EQ(mount->GetState(), Mount::STATE_READY);
    EXPECT_EQ(magazine->GetState(), Mount::STATE_READY);
}

TEST_F(Reloads, MissingPiecesEndItQuietlyAndItsEndReleasesTheReservation)
{
    struct Row {
        const char* name;
        // Takes the fixture so that a row can alter the freshly built stores before its event is
        // made.
        std::function<ReloadEvent*(Reloads&)> make;
        uint16_t mountReservedAfter;   // once the event is gone
        uint32_t mountStateAfter;
    };
    // Whether the launcher is released depends on whether the event can still find it. With unit
    // 77 or store 9 as receiver it cannot, so the launcher keeps its 5 and stays busy. With the
    // giver or a weapon entry gone the launcher is still found and drops to 0.
    const Row rows[] = {
        {"receiver unit gone",
         [](Reloads&) { return new ReloadEvent(5, MOUNT_KEY, LOADED_KEY, 77, false, MAGAZINE_KEY, STOCK_KEY, SHIP, true); },
         5, Mount::STATE_BUSY},
        {"giver unit gone",
         [](Reloads&) { return new ReloadEvent(5, MOUNT_KEY, LOADED_KEY, SHIP, false, MAGAZINE_KEY, STOCK_KEY, 78, true); },
         0, Mount::STATE_READY},
        {"receiver store gone",
         [](Reloads&) { return new ReloadEvent(5, 9, LOADED_KEY, SHIP, false, MAGAZINE_KEY, STOCK_KEY, 0, true); }, 5,
         Mount::STATE_BUSY},
        {"receiver store idle",
         [](Reloads& w) {
             w.mount->state = Mount::STATE_READY;
             return Loading(5).release();
         },
         0, Mount::STATE_READY},
        {"receiver store damaged",
         [](Reloads& w) {
             // Releasing the reservation must not repair the store: its count drops to 0 but the
             // damaged state stays.
             w.mount->state = Mount::STATE_DAMAGED;
             return Loading(5).release();
         },
         0, Mount::STATE_DAMAGED},
        {"weapon entry gone",
         [](Reloads&) { return new ReloadEvent(5, MOUNT_KEY, 9, SHIP, false, MAGAZINE_KEY, STOCK_KEY, 0, true); }, 0,
         Mount::STATE_READY},
        {"giver weapon empty",
         [](Reloads& w) {
             w.stock->shotsLeft = 0;
             return Loading(5).release();
         },
         0, Mount::STATE_READY},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Build(5);
        std::unique_ptr<ReloadEvent> reload(r.make(*this));
        EXPECT_FALSE(reload->HandleEvent());
        // The release belongs to the end of the event, so the event is destroyed before the
        // launcher is checked.
        reload.reset();
        EXPECT_EQ(mount->inTransfer, r.mountReservedAfter);
        EXPECT_EQ(mount->GetState(), r.mountStateAfter);
    }
}

// Here the hold receives, and its quota still sets the pace: 3 are wanted, 2 move, and the quota
// falls to 0. The hold's free space of 0 neither stops the transfer nor changes.
TEST_F(Reloads, UnloadsAMountIntoAMagazineByTheMagazinesQuota)
{
    loaded->shotsLeft = 6;
    // Agrees with the 6 missiles loaded in a launcher of room 10.
    mount->emptySpace = 4;
    stock->readyShots = 2;
    magazine->emptySpace = 0;   // a magazine takes what its weapons have room for
    ReloadEvent unload(3, MAGAZINE_KEY, STOCK_KEY, SHIP, true, MOUNT_KEY, LOADED_KEY, 0, false);
    // Differs from the hold's -4, which would give 120 seconds, so the due time shows which of the
    // two weapons was asked.
    loaded->fireInterval = 7;
    ASSERT_TRUE(unload.HandleEvent());
    EXPECT_EQ(unload.GetTime().Get(), NOW + 7);   // the giving weapon's reload time
    EXPECT_EQ(loaded->shotsLeft, 4);
    EXPECT_EQ(stock->shotsLeft, 12);
    EXPECT_EQ(mount->emptySpace, 6);
    EXPECT_EQ(magazine->emptySpace, 0);
    EXPECT_EQ(stock->readyShots, 0);
}

TEST_F(Reloads, TheSavedFormHasTheDueTimeFirstAndRoundTrips)
{
    // Each field has a value of its own with two different bytes, so swapped fields or a changed
    // byte order would show.
    ReloadEvent reload(0x0102, 0x0304, 0x0506, 0x0708, true, 0x090A, 0x0B0C, 0x0D0E, false);
    reload.SetDueTime(GameTime(0x11223344));
    const std::string bytes = Saved(reload);
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end.
    EXPECT_EQ(bytes, std::string("\x12\x44\x33\x22\x11"
                                 "\x0E\x0D\x0A\x09\x0C\x0B"
                                 "\x08\x07\x04\x03\x06\x05"
                                 "\x02\x01\x00\x01",
                                 21));
    EXPECT_EQ(reload.GetSubject(), 0x0708);
    ReloadEvent back;
    ASSERT_TRUE(ReadBack(bytes, back));
    EXPECT_EQ(Saved(back), bytes);
    EXPECT_EQ(back.GetGivingUnitID(), 0x0D0E);
    EXPECT_TRUE(back.ReceiverIsMagazine());
    EXPECT_FALSE(back.GiverIsMagazine());
    // Tries every shorter record. A failed load must leave the count and the due time at 0, not
    // half filled.
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        ReloadEvent part;
        EXPECT_FALSE(ReadBack(bytes.substr(0, cut), part)) << cut;
        EXPECT_EQ(part.GetToMove(), 0) << cut;
        EXPECT_EQ(part.GetTime().Get(), 0u) << cut;
    }
}

TEST_F(Reloads, TheStoresAutomaticReloadMakesItFromItsOrder)
{
    // The order says nothing here of magazine or mount as giver and receiver. The event made from
    // it has the mount as receiver and the magazine as giver, and passedValue becomes the giving
    // unit.
    RoundTransferOrder order;
    order.amount = 6;
    order.mountID = MOUNT_KEY;
    order.weaponRecID = LOADED_KEY;
    order.unitID = SHIP;
    order.magazineID = MAGAZINE_KEY;
    order.sourceRecID = STOCK_KEY;
    order.passedValue = 40;   // the supplying unit
    order.due = GameTime(NOW + 60);
    ASSERT_TRUE(WeaponFire::PostReload(order));
    const auto queued = Queued<ReloadEvent>();
    // Checked with an assert because the next line reads the first element.
    ASSERT_EQ(queued.size(), 1u);
    const ReloadEvent& reload = *queued[0];
    EXPECT_EQ(reload.GetTime().Get(), NOW + 60);
    EXPECT_EQ(reload.GetToMove(), 6);
    EXPECT_EQ(reload.GetSubject(), SHIP);
    EXPECT_EQ(reload.GetReceiverStoreKey(), MOUNT_KEY);
    EXPECT_EQ(reload.GetReceiverWeaponKey(), LOADED_KEY);
    EXPECT_FALSE(reload.ReceiverIsMagazine());
    EXPECT_EQ(reload.GetGiverID(), 40);
    EXPECT_EQ(reload.GetGiverStoreKey(), MAGAZINE_KEY);
    EXPECT_EQ(reload.GetGiverWeaponKey(), STOCK_KEY);
    EXPECT_TRUE(reload.GiverIsMagazine());
}

// ---- aircraft readiness ----

namespace {

constexpr uint16_t CARRIER = 40;
constexpr uint16_t BASE = 41;
constexpr uint16_t GROUP = 42;
constexpr uint16_t MISSION = 7;

class Readiness : public StoreWorld {
protected:
    Readiness()
    {
        holder = &AddUnit(CARRIER, 'S');
        holder->SetName("Sea Queen");
        holder->SetSideID(2);
        record = &AddRecord(*holder, 2, STRIKE);
    }

    // The key comes from the unit's own list, which takes the new record over. The reference
    // returned is dead once that list deletes the record, by DeleteAll or by a merge.
    PlaneRec& AddRecord(StoreUnit& unit, uint8_t count, uint16_t loadout, uint32_t flags = 0)
    {
        auto* r = new PlaneRec(unit.records.NewKey());
        r->unitID = unit.GetID();
        r->planeAnnexID = FIGHTER;
        r->count = count;
        r->loadoutID = loadout;
        r->missionID = MISSION;
        r->flags = flags;
        unit.records.Insert(r);
        return *r;
    }

    StoreUnit* holder = nullptr;
    // Tests that clear the holder's records must not use this pointer afterwards.
    PlaneRec* record = nullptr;
};

}  // namespace

TEST_F(Readiness, TheFirstHandlingStartsTheClockByTheLoadoutsReadyingTime)
{
    struct Row {
        uint16_t loadout;
        uint16_t readyValue;   // what the creator hands on
        uint32_t seconds;
    };
    // A loadout of readying time 0, or none at all, takes 30 minutes, also
    // when a group handing aircraft over passes the 1200 seconds its old
    // record still had to go (not 1200 minutes).
    const Row rows[] = {{STRIKE, 30, 1800},    {SLOW_LOAD, 30, 2700}, {99, 30, 1800},
                        {STRIKE, 1200, 1800},  {STRIKE, 0, 1800},     {SLOW_LOAD, 1200, 2700}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.loadout << " " << r.readyValue);
        // Starts with many bits set to show which survive: of 0x12F0F only 0x10000 is kept, along
        // with ON_STATION, while ARMING is set.
        record->flags = 0x12F0F | PlaneRec::ON_STATION;
        UnitReadyEvent ready(record->GetKey(), r.loadout, CARRIER, r.readyValue);
        ASSERT_TRUE(ready.HandleEvent());
        // The same event is handled twice in its life; the stage tells the second handling that
        // the readying time has been served.
        EXPECT_EQ(ready.GetStage(), 1);
        EXPECT_EQ(ready.GetTime().Get(), NOW + r.seconds);
        EXPECT_EQ(record->flags, 0x10000u | PlaneRec::ON_STATION | PlaneRec::ARMING);
        EXPECT_EQ(record->stateTime, NOW);
        EXPECT_EQ(record->readyTime, NOW + r.seconds);
    }
}

TEST_F(Readiness, TwinsForOneRecordCollapseIntoOneThatKeepsTheLaterTime)
{
    // A second record of the same holder. Its event has to stay queued, so twins are matched by
    // record and not by holder alone.
    const PlaneRec& other = AddRecord(*holder, 1, STRIKE);
    struct Row {
        uint32_t twinDue;
        uint32_t expected;
    };
    // The event's own time would be NOW + 1800. A twin due at 5000 is later and wins; one due at
    // 600 is earlier and is ignored.
    for (const Row& r : {Row{NOW + 5000, NOW + 5000}, Row{NOW + 600, NOW + 1800}}) {
        SCOPED_TRACE(r.twinDue);
        EmptyQueue();
        auto* twin = new UnitReadyEvent(record->GetKey(), STRIKE, CARRIER, 30);
        twin->SetDueTime(GameTime(r.twinDue));
        arena.Queue().Add(twin);
        auto* otherRecords = new UnitReadyEvent(other.GetKey(), STRIKE, CARRIER, 30);
        arena.Queue().Add(otherRecords);
        UnitReadyEvent ready(record->GetKey(), STRIKE, CARRIER, 30);
        ASSERT_TRUE(ready.HandleEvent());
        EXPECT_EQ(ready.GetTime().Get(), r.expected);
        const auto queued = Queued<UnitReadyEvent>();
        // The event being handled lives outside the queue, so the one left there must be the other
        // record's; the twin has been removed.
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0], otherRecords);
    }
}

TEST_F(Readiness, TheSecondHandlingMakesTheRecordReadyAndTellsTheHolderSide)
{
    StoreUnit& base = AddUnit(BASE, 'F');
    base.SetName("Shore Field");
    StoreUnit& group = AddUnit(GROUP, 'G');
    group.SetName("Task Group Two");
    struct Row {
        const char* name;
        StoreUnit* unit;
        uint16_t parent;
        const char* text;
    };
    // A ship is named with "on the", a base with "at". A base inside a group is reported under the
    // group's name, and a group that cannot be found leaves the name empty while the message is
    // still sent.
    const Row rows[] = {
        {"a ship", holder, 0, "2 Hornet ready on the Sea Queen."},
        {"a base alone", &base, 0, "2 Hornet ready at Shore Field."},
        {"a base in a group", &base, GROUP, "2 Hornet ready at Task Group Two."},
        {"a base in a group that is gone", &base, 99, "2 Hornet ready at ."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Calls().messages.clear();
        // The base serves three rows, so the records of the row before are cleared to leave
        // nothing the new one could merge with.
        r.unit->records.DeleteAll();
        r.unit->SetParentID(r.parent);
        // Differs from the side 2 the holder was built with, so the message is seen to take its
        // side from the unit as it is now.
        r.unit->SetSideID(3);
        PlaneRec& readied = AddRecord(*r.unit, 2, STRIKE, PlaneRec::ARMING | PlaneRec::ON_STATION);
        readied.SetAirGroupID(12);
        UnitReadyEvent ready(readied.GetKey(), STRIKE, r.unit->GetID(), 30);
        // Only starts the clock. The second call can follow at once because the test calls the
        // handling directly and no queue waits for the due time.
        ready.HandleEvent();   // stage 0
        EXPECT_FALSE(ready.HandleEvent());
        // ARMING gives way to the ready flags while ON_STATION is kept, and the air group of 12 is
        // cleared.
        EXPECT_EQ(readied.flags, PlaneRec::READY_FLAGS | PlaneRec::ON_STATION);
        EXPECT_EQ(readied.airGroupID, 0);
        ASSERT_EQ(Calls().messages.size(), 1u);
        EXPECT_EQ(Calls().messages[0].text, r.text);
        EXPECT_EQ(Calls().messages[0].side, 3);
        EXPECT_EQ(Calls().messages[0].messageClass, 0x20);
    }
}

TEST_F(Readiness, ARecordReadyBesideAnIdenticalReadyRecordMergesIntoIt)
{
    struct Row {
        const char* name;
        std::function<void(PlaneRec&)> differ;   // applied to the ready record
        bool merges;
    };
    // Each row after the first changes a single field of the waiting record, so each condition is
    // shown to prevent the merge by itself.
    const Row rows[] = {
        {"identical", [](PlaneRec&) {}, true},
        {"another loadout", [](PlaneRec& r) { r.loadoutID = SLOW_LOAD; }, false},
        {"another mission", [](PlaneRec& r) { r.missionID = MISSION + 1; }, false},
        {"another type", [](PlaneRec& r) { r.planeAnnexID = FIGHTER + 1; }, false},
        {"not ready", [](PlaneRec& r) { r.flags = 0x10E; }, false},
        {"held for a station", [](PlaneRec& r) { r.onStation = 1; }, false},
        // A count holds at most 255 aircraft: 254 + 2 would wrap to 1.
        {"too many to hold in one", [](PlaneRec& r) { r.count = 254; }, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        holder->records.DeleteAll();
        Calls().askedMissions.clear();
        PlaneRec& waiting = AddRecord(*holder, 3, STRIKE, PlaneRec::READY_FLAGS);
        r.differ(waiting);
        // Read after differ has run, since one row sets the count itself.
        const uint8_t waitingCount = waiting.count;
        PlaneRec& readied = AddRecord(*holder, 2, STRIKE);
        // A merge deletes the readied record, so its key must be copied now and the reference left
        // alone after the handling.
        const uint16_t readiedKey = readied.GetKey();
        UnitReadyEvent ready(readiedKey, STRIKE, CARRIER, 30);
        ready.HandleEvent();
        EXPECT_FALSE(ready.HandleEvent());
        if (!r.merges) {
            EXPECT_NE(holder->records.Find(readiedKey), nullptr);
            EXPECT_EQ(waiting.count, waitingCount);
            EXPECT_TRUE(Calls().askedMissions.empty());
            continue;
        }
        // The new record goes into the one that was already ready, not the other way round: 3 + 2
        // = 5, and the old key stays valid.
        EXPECT_EQ(holder->records.Find(readiedKey), nullptr);
        EXPECT_EQ(holder->records.First(), &waiting);
        EXPECT_EQ(waiting.GetNext(), nullptr);
        EXPECT_EQ(waiting.count, 5);
        ASSERT_EQ(Calls().askedMissions.size(), 1u);
        // The mission is given the holder, then the key that stays, then the key that vanished, so
        // that order matters.
        EXPECT_EQ(Calls().askedMissions[0], (std::vector<uint16_t>{MISSION, CARRIER, waiting.GetKey(), readiedKey}));
    }
}

TEST_F(Readiness, AHolderOrRecordThatIsGoneEndsItQuietly)
{
    // The first pair names a holder that does not exist, the second a record the carrier does not
    // have. The stage stays 0 because the event ends before any clock is started.
    for (auto [holderID, key] : {std::pair<uint16_t, uint16_t>{99, 1}, {CARRIER, 99}}) {
        UnitReadyEvent ready(key, STRIKE, holderID, 30);
        EXPECT_FALSE(ready.HandleEvent());
        EXPECT_EQ(ready.GetStage(), 0);
    }
    EXPECT_TRUE(Calls().messages.empty());
}

TEST_F(Readiness, TheSavedFormRoundTripsAndACopyIsExact)
{
    UnitReadyEvent ready(0x0102, 0x0304, 0x0506, 30, 0x0708, 0x090A, 0x0B0C);
    ready.SetDueTime(GameTime(0x11223344));
    std::string bytes = Saved(ready);
    EXPECT_EQ(bytes, std::string("\x0E\x00\x02\x01\x04\x03\x06\x05\x08\x07\x0A\x09\x0C\x0B\x44\x33\x22\x11", 18));
    // Patches the stage in the saved bytes, which gives an event in its second stage without a
    // world to handle the first. The copy below must carry that stage as well.
    bytes[1] = 1;   // the second stage
    UnitReadyEvent back;
    ASSERT_TRUE(ReadBack(bytes, back));
    EXPECT_EQ(Saved(back), bytes);
    EXPECT_EQ(back.GetStage(), 1);
    EXPECT_EQ(back.GetSubject(), 0x0506);
    const std::unique_ptr<Event> copy(back.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Saved(*copy), bytes);
    // A record cut at any length is refused and leaves the record key at 0.
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        UnitReadyEvent part;
        EXPECT_FALSE(ReadBack(bytes.substr(0, cut), part)) << cut;
        EXPECT_EQ(part.GetRecordKey(), 0) << cut;
    }
}

TEST_F(Readiness, TheAircraftRecordsMakeAndFindItThroughTheirCalls)
{
    PostOrDrop(MakeUnitReadyEvent(record->GetKey(), STRIKE, CARRIER, PlaneRec::READY_VALUE));
    Event* const found = FindUnitReadyEvent(CARRIER, record->GetKey());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->TypeCode(), EventCode::UNIT_READY);
    EXPECT_EQ(GetReadyRecordID(*found), record->GetKey());
    // Changes the key inside the queued event. The old key then finds nothing and 9 finds the same
    // event, so a waiting event can be pointed at another record without being posted again.
    SetReadyRecordID(*found, 9);
    EXPECT_EQ(FindUnitReadyEvent(CARRIER, record->GetKey()), nullptr);
    EXPECT_EQ(FindUnitReadyEvent(CARRIER, 9), found);
}
