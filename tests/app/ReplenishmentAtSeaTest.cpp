// ReplenishmentAtSeaTest.cpp: a replenishment at sea in the built large: a
// Varn combatant near the fleet's replenishment ship that has fired missiles
// her cargo holds gets them back. The transfer lists of BuildReloadCommand
// show the real counts, the counts edited as the reload dialog edits them
// and confirmed as its Ok confirms them reserve the weapons on both ships,
// and the game's own reload steps move them from the cargo onto the mount.
#include <gtest/gtest.h>

#include <cstdint>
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
#include "DataSetWorld.h"
#include "support/Sanitizers.h"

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
    EXPECT_EQ(mount->inTransfer, FIRED);
    EXPECT_EQ(weapon->thirdValue, FIRED);
    EXPECT_EQ(cargo->thirdValue, FIRED);
    bool queued = false;
    for (Event* e = gArena->Queue().FindNextOfType(nullptr, EventCode::RELOAD); e != nullptr;
         e = gArena->Queue().FindNextOfType(e, EventCode::RELOAD))
        if (const auto* reload = dynamic_cast<const ReloadEvent*>(e))
            queued |= reload->GetGiverID() == supplierID && reload->GetSubject() == combatantID
                      && reload->GiverIsMagazine() && !reload->ReceiverIsMagazine();
    EXPECT_TRUE(queued);
    if (UNDER_SANITIZERS)
        GTEST_SKIP() << "a cycle of large takes some 20 s under the sanitizers";

    // A cargo missile comes over every ten periods of 30 seconds.
    HeadlessOptions options;
    options.unpaced = true;
    options.gameSeconds = 900;
    RunHeadless(options, "large.scn");
    Unit* const after = gArena->FindUnit(combatantID);
    Unit* const giver = gArena->FindUnit(supplierID);
    ASSERT_TRUE(after != nullptr && giver != nullptr);
    mount = after->mounts.Find(mountKey);
    ASSERT_NE(mount, nullptr);
    weapon = mount->weapons.Find(weaponKey);
    cargo = CargoOf(*giver, weaponID);
    ASSERT_TRUE(weapon != nullptr && cargo != nullptr);
    EXPECT_EQ(weapon->shotsLeft, fullLoad);
    EXPECT_EQ(mount->emptySpace, roomWhenFull);
    EXPECT_EQ(cargo->shotsLeft, stowed - FIRED);
    // Nothing left reserved: both stores ready again.
    EXPECT_EQ(mount->inTransfer, 0);
    EXPECT_EQ(weapon->thirdValue, 0);
    EXPECT_EQ(cargo->thirdValue, 0);
    EXPECT_EQ(mount->GetState(), Mount::STATE_READY);
}

}  // namespace
