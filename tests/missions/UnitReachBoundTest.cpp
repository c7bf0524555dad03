// UnitReachBoundTest.cpp: the bound of a unit's reach from its mount and
// sensor records: never below MissionRecord::GetUnitReach whatever the
// weapons' shots, the mounts' and sonars' states, with the sensor reach from
// the kept figures the unit's own; its figures for each kind of weapon mask
// and sonar capability, the classes and units it leaves unbounded, and the
// list changes that make kept figures stale.
#include <gtest/gtest.h>


#include <memory>

#include "annex/AnnexTables.h"
#include "engagement/SensorClasses.h"
#include "missions/MissionRecord.h"
#include "missions/UnitReachBound.h"
#include "units/AirGroup.h"
#include "units/Ship.h"

namespace {

// Weapon ids of the fixture's weapon.dat.
constexpr uint16_t LAND_GUN = 10;      // mask 0x200, 12.0 miles
constexpr uint16_t SHIP_MISSILE = 11;  // mask 0x1, 90.0 miles
constexpr uint16_t CHAFF = 12;         // mask 16 with a surface chance, 5.0 miles
constexpr uint16_t DECOY = 13;         // a decoy, 200.0 miles

// A scenario annex with the four weapons and no shared lookout; both put
// back afterwards.
class ReachBound : public testing::Test {
protected:
    ReachBound()
        : previousLookout(gDefaultSensor)
    {
        gDefaultSensor = nullptr;
        Annex::Tables().Create();
        AddWeapon(LAND_GUN, 0x200, 120, 0);
        AddWeapon(SHIP_MISSILE, 0x1, 900, 0);
        AddWeapon(CHAFF, DECOY_TARGET_MASK, 50, 0).surfaceChance = 30;
        AddWeapon(DECOY, 0x200, 2000, WEAPON_KIND_DECOY);
    }
    ~ReachBound() override
    {
        Annex::Tables().Delete();
        gDefaultSensor = previousLookout;
    }

    static WeaponAnnex& AddWeapon(uint16_t id, uint32_t mask, uint32_t tenths, uint32_t kind)
    {
        auto* weapon = new WeaponAnnex(id);
        weapon->targetMask = mask;
        weapon->maxRange = tenths;
        weapon->weaponKind = kind;
        Annex::Tables().Weapons()->Insert(weapon);
        return *weapon;
    }
    // A ready mount with one record of each weapon id, `shots` rounds each.
    static Mount& AddMount(Unit& unit, std::initializer_list<uint16_t> weaponIDs, uint16_t shots)
    {
        auto* mount = new Mount();
        mount->SetKey(unit.mounts.NewKey());
        mount->state = Mount::STATE_READY;
        mount->SetOwner(&unit);
        for (const uint16_t id : weaponIDs)
            AddRecord(*mount, id, shots);
        unit.mounts.Insert(mount);
        return *mount;
    }
    static void AddRecord(Mount& mount, uint16_t weaponID, uint16_t shots)
    {
        auto* rec = new WeaponRec(mount.weapons.NewKey());
        rec->weaponID = weaponID;
        rec->shotsLeft = shots;
        mount.weapons.Insert(rec);
    }
    // A passive sonar of the type, capabilities and maximum range (miles).
    static SonarSensor& AddSonar(Unit& unit, uint8_t type, uint32_t capabilities, uint16_t miles)
    {
        auto* sonar = new SonarSensor();
        sonar->SetKey(unit.sensors.NewKey());
        sonar->SetSensorType(type);
        sonar->capabilities = capabilities;
        sonar->maxRange = miles;
        sonar->SetOwner(&unit);
        sonar->SetState(Sensor::STATE_PASSIVE);
        unit.sensors.Insert(sonar);
        return *sonar;
    }
    static uint32_t BoundOf(const Unit& unit, uint32_t targetClass)
    {
        const UnitReachBound::Question question(targetClass);
        UnitReachBound bound;
        bound.Make(unit, question);
        return bound.Of(question).reach;
    }

    Sensor* previousLookout;
};

// The bound is never below the reach, and the sensor half from the kept
// figures is the unit's own.
TEST_F(ReachBound, NeverBelowTheReachAndTheSensorReachItsOwn)
{
    Ship ship;
    Mount& guns = AddMount(ship, {LAND_GUN, SHIP_MISSILE, CHAFF, DECOY}, 4);
    SonarSensor& sonar = AddSonar(ship, Sensor::TYPE_PASSIVE_SONAR, 0x9, 30);
    SonarSensor& towed = AddSonar(ship, Sensor::TYPE_TOWED_ARRAY, 0x1, 3);
    std::unique_ptr<Sensor> lookout(MakeLookoutSensor());   // 50 miles, surface and air
    struct Case {
        const char* name;
        uint32_t mountState;
        uint16_t shots;
        uint32_t sonarState;
        uint32_t towedState;
        bool withLookout;
    };
    const Case cases[] = {
        {"ready, passive", Mount::STATE_READY, 4, Sensor::STATE_PASSIVE, Sensor::STATE_PASSIVE, false},
        {"ready, active", Mount::STATE_READY, 4, Sensor::STATE_ACTIVE, Sensor::STATE_OFF, false},
        {"no shots, sonar off", Mount::STATE_READY, 0, Sensor::STATE_OFF, Sensor::STATE_PASSIVE, false},
        {"damaged mount", Mount::STATE_DAMAGED, 4, Sensor::STATE_PASSIVE, Sensor::STATE_PASSIVE, false},
        {"with the lookout", Mount::STATE_READY, 4, Sensor::STATE_PASSIVE, Sensor::STATE_PASSIVE, true},
    };
    for (const Case& c : cases) {
        guns.state = c.mountState;
        for (WeaponRec* rec = guns.weapons.First(); rec != nullptr; rec = rec->GetNext())
            rec->shotsLeft = c.shots;
        sonar.SetState(c.sonarState);
        towed.SetState(c.towedState);
        gDefaultSensor = c.withLookout ? lookout.get() : nullptr;
        for (const uint32_t targetClass : {0x0u, 0x20u, 0x200u, 0x210u, 0x400u, 0x1000u}) {
            SCOPED_TRACE(testing::Message() << c.name << ", class 0x" << std::hex << targetClass);
            const UnitReachBound::Question question(targetClass);
            UnitReachBound bound;
            bound.Make(ship, question);
            EXPECT_GE(bound.Of(question).reach, MissionRecord::GetUnitReach(&ship, targetClass));
            EXPECT_EQ(bound.SensorReachOf(question), MissionRecord::GetUnitSensorReach(&ship, targetClass));
        }
    }
    gDefaultSensor = nullptr;
}

TEST_F(ReachBound, FiguresByMaskAndCapability)
{
    Ship ship;
    AddMount(ship, {LAND_GUN, SHIP_MISSILE, DECOY}, 4);
    AddSonar(ship, Sensor::TYPE_TOWED_ARRAY, 0x1, 20);
    AddSonar(ship, Sensor::TYPE_PASSIVE_SONAR, 0x8, 60);   // subsurface only
    struct Case {
        uint32_t targetClass;
        uint32_t weapons;   // WeaponsOf
        uint32_t bound;     // Of
    };
    const Case cases[] = {
        {0x200, 120 * 409, 20 * RANGE_PER_NM},   // the gun, under the surface sonar's 20 miles
        {0x210, 120 * 409, 20 * RANGE_PER_NM},   // bit 0x10 ignored
        {0x400, 0, 20 * RANGE_PER_NM},           // no weapon's mask: the decoy's does not count
        {0x1000, 0, 60 * RANGE_PER_NM},          // subsurface mode
        {0x201, 900 * 409, 900 * 409},           // the missile's mask meets it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class 0x" << std::hex << c.targetClass);
        const UnitReachBound::Question question(c.targetClass);
        UnitReachBound bound;
        bound.Make(ship, question);
        EXPECT_EQ(bound.WeaponsOf(question), c.weapons);
        EXPECT_EQ(bound.Of(question).reach, c.bound);
    }

    // A mask of 16 may reach any class by its chances.
    AddMount(ship, {CHAFF}, 1);
    const UnitReachBound::Question question(0x400);
    UnitReachBound bound;
    bound.Make(ship, question);
    EXPECT_EQ(bound.WeaponsOf(question), 50u * 409);
    EXPECT_EQ(bound.Of(question).reach, 20u * RANGE_PER_NM);
}

TEST_F(ReachBound, UnboundedClassesAndUnits)
{
    for (const uint32_t cached : {0x1u, 0x2u, 0x800u, 0x4u, 0x8u, 0xCu, 0x14u})
        EXPECT_TRUE(UnitReachBound::Question(cached).Unbounded()) << std::hex << cached;
    EXPECT_FALSE(UnitReachBound::Question(0x200).Unbounded());

    AirGroup group;   // answers with its lead's reach
    EXPECT_EQ(BoundOf(group, 0x200), UnitReachBound::UNBOUNDED);
    Ship ship;
    EXPECT_EQ(BoundOf(ship, 0x200), 0u);   // nothing aboard
}

TEST_F(ReachBound, KeptFiguresHoldUntilAListChanges)
{
    Ship ship;
    Mount& guns = AddMount(ship, {SHIP_MISSILE}, 4);
    const UnitReachBound::Question question(0x200);
    UnitReachBound bound;
    bound.Make(ship, question);
    EXPECT_TRUE(bound.Holds(ship, question));
    guns.weapons.First()->shotsLeft = 0;   // shots do not count
    EXPECT_TRUE(bound.Holds(ship, question));

    AddRecord(guns, LAND_GUN, 1);
    EXPECT_FALSE(bound.Holds(ship, question));
    bound.Make(ship, question);
    EXPECT_EQ(bound.Of(question).reach, 120u * 409);

    AddMount(ship, {}, 0);
    EXPECT_FALSE(bound.Holds(ship, question));
    bound.Make(ship, question);
    AddSonar(ship, Sensor::TYPE_PASSIVE_SONAR, 0x1, 40);
    EXPECT_FALSE(bound.Holds(ship, question));
    bound.Make(ship, question);
    EXPECT_EQ(bound.Of(question).reach, 40u * RANGE_PER_NM);

    Ship other;   // another object, even with lists alike
    EXPECT_FALSE(bound.Holds(other, question));
    AddWeapon(99, 0x200, 10, 0);   // weapon.dat changed
    EXPECT_FALSE(bound.Holds(ship, UnitReachBound::Question(0x200)));
}

}  // namespace
