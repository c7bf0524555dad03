// ReplenishmentAtSeaTest.cpp: a replenishment at sea in the built large: a
// Varn combatant near the fleet's replenishment ship that has fired missiles
// her cargo holds gets them back. The transfer lists of BuildReloadCommand
// show the real counts, the counts edited as the reload dialog edits them
// and confirmed as its Ok confirms them reserve the weapons on both ships,
// and the game's own reload steps move them from the cargo onto the mount;
// the same transfer made with the reload dialog's own rows and Ok reserves
// and moves them alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "core/CommandMessage.h"
#include "core/EventQueue.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "simulation/ReloadEvents.h"
#include "simulation/ReplenishPlan.h"
#include "units/Mount.h"
#include "units/Ship.h"
#include "units/Unit.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/WindowMessages.h"
#include "windows/ReloadDialog.h"
#include "DataSetWorld.h"
#include "support/ButtonByText.h"
#include "support/Sanitizers.h"
#include "support/WindowSession.h"

namespace {

constexpr uint16_t VARN = 1;
constexpr uint16_t VARN_REPLENISHMENT_SHIP = 8;   // ship.dat: the fleet oiler (data/scenarios/large.json)
constexpr uint16_t CARRIER_HULL = 3;
constexpr uint16_t FIRED = 2;   // missiles the combatant has spent

int32_t MilesBetween(const Unit& a, const Unit& b)
{
    return NavMath::Get_Vector(a.GetPosition(), b.GetPosition()).range / RANGE_PER_NM;
}

// The weapons a unit's magazines hold.
std::set<uint16_t> MagazineWeapons(const Unit& unit)
{
    std::set<uint16_t> weapons;
    for (const Mount* magazine = unit.magazines.First(); magazine != nullptr; magazine = magazine->GetNext())
        for (const WeaponRec* weapon = magazine->weapons.First(); weapon != nullptr; weapon = weapon->GetNext())
            if (weapon->shotsLeft != 0)
                weapons.insert(weapon->weaponID);
    return weapons;
}

WeaponRec* CargoOf(Unit& supplier, uint16_t weaponID)
{
    for (Mount* magazine = supplier.magazines.First(); magazine != nullptr; magazine = magazine->GetNext())
        for (WeaponRec* weapon = magazine->weapons.First(); weapon != nullptr; weapon = weapon->GetNext())
            if (weapon->weaponID == weaponID)
                return weapon;
    return nullptr;
}

TransferWeaponEntry* RowOf(const TransferList& list, uint16_t storeKey, uint16_t weaponID)
{
    for (TransferStoreEntry* store = FirstStore(list); store != nullptr; store = NextStore(*store))
        for (TransferWeaponEntry* row = FirstWeapon(*store); row != nullptr; row = NextWeapon(*row))
            if ((storeKey == 0 || store->counts.storeKey == storeKey) && row->counts.weaponID == weaponID)
                return row;
    return nullptr;
}

TransferStoreEntry* StoreRowOf(const TransferList& list, uint16_t storeKey)
{
    for (TransferStoreEntry* store = FirstStore(list); store != nullptr; store = NextStore(*store))
        if (store->counts.storeKey == storeKey)
            return store;
    return nullptr;
}

// The row at index of a list; null past its end.
UI_WIDGET* RowAt(UI_LIST_BOX* list, size_t index)
{
    UI_WIDGET* row = list->First();
    for (size_t i = 0; i < index && row != nullptr; ++i)
        row = AsWidget(row->next);
    return row;
}

// The reload dialog's row of a mount (a row for each mount) and the first
// of a weapon in the magazines (a row for each weapon of each magazine).
std::optional<size_t> MountRowIndex(const TransferList& mounts, uint16_t storeKey)
{
    size_t index = 0;
    for (TransferStoreEntry* store = FirstStore(mounts); store != nullptr; store = NextStore(*store), ++index)
        if (store->counts.storeKey == storeKey)
            return index;
    return std::nullopt;
}

std::optional<size_t> MagazineRowIndex(const TransferList& magazines, uint16_t weaponID)
{
    size_t index = 0;
    for (TransferStoreEntry* store = FirstStore(magazines); store != nullptr; store = NextStore(*store))
        for (TransferWeaponEntry* row = FirstWeapon(*store); row != nullptr; row = NextWeapon(*row), ++index)
            if (row->counts.weaponID == weaponID)
                return index;
    return std::nullopt;
}

// A row or button of the dialog chosen as a click chooses it: a row first
// becomes its list's current row.
void Click(UI_WIDGET* object)
{
    ASSERT_NE(object, nullptr);
    if (auto* list = dynamic_cast<UI_LIST_BOX*>(object->parent))
        list->Add(object);
    UI_MESSAGE choose(UI_CODE_SELECT);
    object->Event(&choose);
}

class ReplenishmentAtSea : public DataSetWorld {
protected:
    // Varn's replenishment ship that sails with a carrier.
    static Unit* FleetReplenishmentShip()
    {
        for (Unit* carrier = gArena->GetUnitList().First(); carrier != nullptr; carrier = carrier->GetNext()) {
            const auto* const hull = dynamic_cast<const Ship*>(carrier);
            if (hull == nullptr || hull->classCode != CARRIER_HULL || carrier->GetSideID() != VARN)
                continue;
            for (Unit* ship = gArena->GetUnitList().First(); ship != nullptr; ship = ship->GetNext())
                if (ship->GetSideID() == VARN && ship->GetAnnexID() == VARN_REPLENISHMENT_SHIP
                    && dynamic_cast<Ship*>(ship) != nullptr && MilesBetween(*ship, *carrier) <= 2)
                    return ship;
        }
        return nullptr;
    }

    // The Varn ship nearest the supplier with a ready mount of a missile
    // her cargo holds and her own magazines do not, so that only the
    // replenishment can fill it again; its mount and weapon entry.
    static Unit* NearestCombatant(Unit& supplier, Mount*& mount, WeaponRec*& weapon)
    {
        const std::set<uint16_t> cargo = MagazineWeapons(supplier);
        Unit* nearest = nullptr;
        for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
            if (unit == &supplier || unit->GetSideID() != VARN || dynamic_cast<Ship*>(unit) == nullptr
                || (nearest != nullptr && MilesBetween(*unit, supplier) >= MilesBetween(*nearest, supplier)))
                continue;
            const std::set<uint16_t> own = MagazineWeapons(*unit);
            for (Mount* m = unit->mounts.First(); m != nullptr; m = m->GetNext()) {
                if (m->GetState() != Mount::STATE_READY)
                    continue;
                for (WeaponRec* w = m->weapons.First(); w != nullptr; w = w->GetNext())
                    if (w->shotsLeft > FIRED && cargo.count(w->weaponID) != 0 && own.count(w->weaponID) == 0) {
                        nearest = unit;
                        mount = m;
                        weapon = w;
                    }
            }
        }
        return nearest;
    }

    // Both ships hold the transfer reserved (the mount's room, the
    // launcher's weapon and the cargo's), and a reload from the supplier's
    // magazines onto the combatant's mount waits in the queue.
    static void ExpectReserved(uint16_t supplierID, uint16_t combatantID, const Mount& mount, const WeaponRec& weapon,
                               const WeaponRec& cargo, uint16_t moved)
    {
        EXPECT_EQ(mount.inTransfer, moved);
        EXPECT_EQ(weapon.thirdValue, moved);
        EXPECT_EQ(cargo.thirdValue, moved);
        bool queued = false;
        for (Event* e = gArena->Queue().FindNextOfType(nullptr, EventCode::RELOAD); e != nullptr;
             e = gArena->Queue().FindNextOfType(e, EventCode::RELOAD))
            if (const auto* reload = dynamic_cast<const ReloadEvent*>(e))
                queued |= reload->GetGiverID() == supplierID && reload->GetSubject() == combatantID
                          && reload->GiverIsMagazine() && !reload->ReceiverIsMagazine() && reload->GetToMove() == moved;
        EXPECT_TRUE(queued);
    }

    // A rearming reserved for the fired missiles: the ships, the launcher,
    // her weapon entry and its missile, and the counts before the firing.
    struct Rearming {
        uint16_t supplierID, combatantID, mountKey, weaponKey, weaponID;
        uint16_t fullLoad, roomWhenFull, stowed;
    };
    // Runs the game on (a cargo missile comes over every ten periods of 30
    // seconds): the launcher holds her full load again, the cargo the
    // fired fewer, and nothing is left reserved.
    static void ExpectRearmedAfterRun(const Rearming& r)
    {
        HeadlessOptions options;
        options.unpaced = true;
        options.gameSeconds = 900;
        RunHeadless(options, "large.scn");
        Unit* const after = gArena->FindUnit(r.combatantID);
        Unit* const giver = gArena->FindUnit(r.supplierID);
        ASSERT_TRUE(after != nullptr && giver != nullptr);
        Mount* const mount = after->mounts.Find(r.mountKey);
        ASSERT_NE(mount, nullptr);
        const WeaponRec* const weapon = mount->weapons.Find(r.weaponKey);
        const WeaponRec* const cargo = CargoOf(*giver, r.weaponID);
        ASSERT_TRUE(weapon != nullptr && cargo != nullptr);
        EXPECT_EQ(weapon->shotsLeft, r.fullLoad);
        EXPECT_EQ(mount->emptySpace, r.roomWhenFull);
        EXPECT_EQ(cargo->shotsLeft, r.stowed - FIRED);
        // Nothing left reserved: both stores ready again.
        EXPECT_EQ(mount->inTransfer, 0);
        EXPECT_EQ(weapon->thirdValue, 0);
        EXPECT_EQ(cargo->thirdValue, 0);
        EXPECT_EQ(mount->GetState(), Mount::STATE_READY);
    }
};

TEST_F(ReplenishmentAtSea, TheOilerRearmsACombatantFromHerCargo)
{
    ASSERT_TRUE(Open(Copy("large")));
    Unit* const supplier = FleetReplenishmentShip();
    ASSERT_NE(supplier, nullptr);
    Mount* mount = nullptr;
    WeaponRec* weapon = nullptr;
    Unit* const combatant = NearestCombatant(*supplier, mount, weapon);
    ASSERT_NE(combatant, nullptr);
    SCOPED_TRACE(testing::Message() << "supplier " << supplier->GetID() << ", combatant " << combatant->GetID() << " "
                                    << MilesBetween(*combatant, *supplier) << " nm off, weapon " << weapon->weaponID);
    const uint16_t supplierID = supplier->GetID();
    const uint16_t combatantID = combatant->GetID();
    const uint16_t mountKey = mount->GetKey();
    const uint16_t weaponKey = weapon->GetKey();
    const uint16_t weaponID = weapon->weaponID;
    const uint16_t fullLoad = weapon->shotsLeft;
    const uint16_t roomWhenFull = mount->emptySpace;
    // Her launcher holds its full load, and so the most it takes.
    EXPECT_EQ(weapon->secondValue, fullLoad);
    WeaponRec* cargo = CargoOf(*supplier, weaponID);
    ASSERT_NE(cargo, nullptr);
    const uint16_t stowed = cargo->shotsLeft;
    EXPECT_EQ(cargo->secondValue, stowed);

    // She has fired two, as a launch spends them.
    weapon->shotsLeft = static_cast<uint16_t>(weapon->shotsLeft - FIRED);
    mount->emptySpace = static_cast<uint16_t>(mount->emptySpace + FIRED);

    CommandMessage* const command = BuildReloadCommand(*supplier, *combatant);
    ASSERT_NE(command, nullptr);
    TransferList* const mounts = GetTransferList(*command, MOUNT_LIST);
    TransferList* const magazines = GetTransferList(*command, MAGAZINE_LIST);
    ASSERT_TRUE(mounts != nullptr && magazines != nullptr);
    TransferStoreEntry* const launcherRow = StoreRowOf(*mounts, mountKey);
    TransferWeaponEntry* const carriedRow = RowOf(*mounts, mountKey, weaponID);
    TransferWeaponEntry* const cargoRow = RowOf(*magazines, 0, weaponID);
    ASSERT_TRUE(launcherRow != nullptr && carriedRow != nullptr && cargoRow != nullptr);
    // The counts the dialog's rows show: none "/ 0".
    EXPECT_EQ(carriedRow->counts.count, fullLoad - FIRED);
    EXPECT_EQ(carriedRow->counts.capacity, fullLoad);
    EXPECT_EQ(launcherRow->counts.capacity - launcherRow->counts.count, roomWhenFull + FIRED);
    EXPECT_EQ(cargoRow->counts.count, stowed);
    EXPECT_EQ(cargoRow->counts.capacity, stowed);

    // Two loads of one, as two clicks on the selected magazine row make
    // them, then Ok: the dialog hands the command to its result routine and
    // deletes it.
    for (int click = 0; click < FIRED; ++click) {
        ++launcherRow->counts.count;
        ++carriedRow->counts.count;
        --cargoRow->counts.count;
    }
    const CommandRoutine apply = command->GetHeader()->onResult;
    ASSERT_NE(apply, nullptr);
    apply(command);
    delete command;

    // Reserved on both ships, with a transfer from her cargo on its way.
    ExpectReserved(supplierID, combatantID, *mount, *weapon, *cargo, FIRED);
    if (UNDER_SANITIZERS)
        GTEST_SKIP() << "a cycle of large takes some 20 s under the sanitizers";
    ExpectRearmedAfterRun({supplierID, combatantID, mountKey, weaponKey, weaponID, fullLoad, roomWhenFull, stowed});
}

// The same transfer as the player makes it in the reload dialog: the
// combatant's launcher chosen in the mount list, the cargo's row of her
// missile chosen, then clicked once for each missile fired, and Ok.
TEST_F(ReplenishmentAtSea, TheReloadDialogsRowsAndOkRearmACombatantThatHasFired)
{
    WindowSession session;
    ASSERT_TRUE(Open(Copy("large")));
    Unit* const supplier = FleetReplenishmentShip();
    ASSERT_NE(supplier, nullptr);
    Mount* mount = nullptr;
    WeaponRec* weapon = nullptr;
    Unit* const combatant = NearestCombatant(*supplier, mount, weapon);
    ASSERT_NE(combatant, nullptr);
    WeaponRec* const cargo = CargoOf(*supplier, weapon->weaponID);
    ASSERT_NE(cargo, nullptr);
    const Rearming rearming{supplier->GetID(), combatant->GetID(), mount->GetKey(), weapon->GetKey(),
                            weapon->weaponID, weapon->shotsLeft, mount->emptySpace, cargo->shotsLeft};
    weapon->shotsLeft = static_cast<uint16_t>(weapon->shotsLeft - FIRED);
    mount->emptySpace = static_cast<uint16_t>(mount->emptySpace + FIRED);

    CommandMessage* const command = BuildReloadCommand(*supplier, *combatant);
    ASSERT_NE(command, nullptr);
    // Where the launcher and the cargo's missile stand in the dialog's lists.
    const std::optional<size_t> mountIndex = MountRowIndex(*GetTransferList(*command, MOUNT_LIST), mount->GetKey());
    const std::optional<size_t> cargoIndex =
        MagazineRowIndex(*GetTransferList(*command, MAGAZINE_LIST), weapon->weaponID);
    ASSERT_TRUE(mountIndex && cargoIndex);

    OpenReloadDialog(command);
    auto* const dialog = dynamic_cast<ReloadDialog*>(session.desktop.First());
    ASSERT_NE(dialog, nullptr);
    Click(RowAt(dialog->MountList(), *mountIndex));
    UI_WIDGET* const cargoRow = RowAt(dialog->MagazineList(), *cargoIndex);
    ASSERT_NE(cargoRow, nullptr);
    if (dialog->SelectedMagazine() != cargoRow)
        Click(cargoRow);   // the first click on a row only selects it
    for (int click = 0; click < FIRED; ++click)
        Click(cargoRow);
    Click(ButtonByText(dialog, "&Ok"));
    session.Pump();
    EXPECT_EQ(session.desktop.First(), nullptr);

    // Reserved on both ships; nothing has moved yet.
    ExpectReserved(rearming.supplierID, rearming.combatantID, *mount, *weapon, *cargo, FIRED);
    EXPECT_EQ(weapon->shotsLeft, rearming.fullLoad - FIRED);
    EXPECT_EQ(cargo->shotsLeft, rearming.stowed);
    if (UNDER_SANITIZERS)
        GTEST_SKIP() << "a cycle of large takes some 20 s under the sanitizers";
    ExpectRearmedAfterRun(rearming);
}

}  // namespace
