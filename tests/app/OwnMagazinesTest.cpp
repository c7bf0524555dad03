// OwnMagazinesTest.cpp: a ship of the built data set that has fired every
// round of a launcher takes rounds for it from her own magazines, by the
// game's own unit steps and transfer events.
#include <gtest/gtest.h>

#include <string>

#include "core/EventQueue.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "units/Mount.h"
#include "units/Unit.h"
#include "DataSetWorld.h"

namespace {

class OwnMagazines : public DataSetWorld {
protected:
    static Unit* FindNamed(const char* name)
    {
        for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext())
            if (std::string(unit->GetName().Text()) == name)
                return unit;
        return nullptr;
    }

    // The rounds of a weapon the unit's magazines hold.
    static uint32_t Stowed(const Unit& unit, uint16_t weaponID)
    {
        uint32_t rounds = 0;
        for (const Mount* magazine = unit.magazines.First(); magazine != nullptr; magazine = magazine->GetNext())
            for (const WeaponRec* weapon = magazine->weapons.First(); weapon != nullptr; weapon = weapon->GetNext())
                if (weapon->weaponID == weaponID)
                    rounds += weapon->shotsLeft;
        return rounds;
    }
};

// Still Waters: no shot is fired and no ship moves, so only the launcher's
// own restock changes her stores. Keldmar's first loaded launcher whose
// weapon her magazines hold is emptied as her launches would empty it; a
// game step starts rounds towards it from the magazines, and once they have
// come over it holds rounds again, taken from her magazines. Nothing sent a
// mount to its magazines: its counters were never found equal.
TEST_F(OwnMagazines, ALauncherThatHasFiredItsRoundsIsRefilledFromHerMagazines)
{
    ASSERT_TRUE(Open(Copy("still")));
    Unit* const ship = FindNamed("Keldmar");
    ASSERT_NE(ship, nullptr);
    Mount* launcher = nullptr;
    WeaponRec* loaded = nullptr;
    for (Mount* mount = ship->mounts.First(); mount != nullptr && launcher == nullptr; mount = mount->GetNext())
        for (WeaponRec* weapon = mount->weapons.First(); weapon != nullptr; weapon = weapon->GetNext())
            if (mount->GetState() == Mount::STATE_READY && weapon->shotsLeft != 0 && mount->capacity != 0
                && Stowed(*ship, weapon->weaponID) != 0) {
                launcher = mount;
                loaded = weapon;
                break;
            }
    ASSERT_NE(launcher, nullptr) << "no launcher of hers whose weapon her magazines hold";
    const uint16_t shipID = ship->GetID();
    const uint16_t mountKey = launcher->GetKey();
    const uint16_t weaponID = loaded->weaponID;
    const uint32_t stowed = Stowed(*ship, weaponID);
    SCOPED_TRACE(testing::Message() << "mount " << mountKey << ", weapon " << weaponID << ", " << stowed
                                    << " stowed");

    // Every round fired, as a launch spends them; the mount holds only this
    // weapon's rounds when full.
    const uint16_t fired = loaded->shotsLeft;
    loaded->shotsLeft = 0;
    launcher->emptySpace = static_cast<uint16_t>(launcher->emptySpace + fired);
    ASSERT_EQ(launcher->emptySpace, launcher->capacity);

    HeadlessOptions options;
    options.unpaced = true;
    options.compression = 15;
    options.gameSeconds = 15;
    RunHeadless(options, "still.scn");
    ASSERT_EQ(gArena->FindUnit(shipID), ship);
    EXPECT_GT(launcher->inTransfer, 0) << "no rounds on their way from her magazines";

    // A batch comes over at a time (a gun's 600 shells take five hours).
    for (int hour = 0; hour < 12 && launcher->inTransfer != 0; ++hour) {
        options.gameSeconds = 3600;
        RunHeadless(options, "still.scn");
    }
    EXPECT_GT(loaded->shotsLeft, 0);
    EXPECT_EQ(loaded->shotsLeft + Stowed(*ship, weaponID), stowed);
    EXPECT_EQ(launcher->inTransfer, 0);
    EXPECT_EQ(launcher->GetState(), Mount::STATE_READY);
    EXPECT_EQ(launcher->emptySpace, launcher->capacity - loaded->shotsLeft);
}

}  // namespace
