// MountGuidanceTest.cpp: a mount's search for a sensor to guide its weapon:
// the check books nothing and the launch books the target on a channel until
// the deadline; a sensor that is off, damaged, facing away or out of reach
// guides nothing; the channels limit the targets held at once, a target held
// already costs none, and a release or the deadline frees one; the mount's
// sensor comes before the unit's, and the weapon keeps the pair as one key.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "annex/WeaponAnnex.h"
#include "core/IDNode.h"
#include "core/Units.h"
#include "SensorWorld.h"
#include "units/GuidanceKey.h"
#include "units/Mount.h"

namespace {

using sensortest::SensorWorld;
using sensortest::SensorUnit;

constexpr uint16_t ILLUMINATOR = 3;   // sensor.dat
constexpr uint16_t SEARCH = 4;
constexpr uint16_t MISSILE = 1;       // weapon.dat
constexpr uint16_t OWNER = 1;
constexpr uint16_t MOUNT_KEY = 5;
constexpr uint32_t NOW = 1000;

class MountGuidanceTest : public testing::Test {
protected:
    MountGuidanceTest() : owner(world.Add(OWNER, 'S', 1))
    {
        for (uint16_t id : {ILLUMINATOR, SEARCH}) {
            SensorAnnex& r = SensorWorld::Record(id, Sensor::TYPE_RADAR);
            r.searchBands = 0x1;
            r.trackBands = 0x1;
            r.maxRange = 40;
            r.channelCount = 2;
            r.capabilities = 0x3;
            r.trackThreshold = -3000;   // sees through the range loss of any test here
        }
        weapon = std::make_unique<WeaponAnnex>(MISSILE);
        weapon->weaponFlags = 0x2001;
        weapon->fifthIDs.Insert(new IDNode(ILLUMINATOR));
        weapon->prepared = true;   // a flight of 15 seconds
        weapon->guided = false;
        owner.SetHorizon(20);
        mount = new Mount(MOUNT_KEY);
        owner.mounts.Insert(mount);
        mount->SetOwner(&owner);
        illuminator = Fit(*mount, 1, ILLUMINATOR);
        world.SetTime(NOW);
    }

    // A sensor from the record on the mount (or the unit), switched on.
    Sensor* Fit(Mount& on, uint16_t key, uint16_t id)
    {
        auto sensor = SensorWorld::Make<RadarSensor>(id, &owner);
        sensor->SetKey(key);
        sensor->SetState(Sensor::STATE_ACTIVE);
        Sensor* raw = sensor.release();
        on.sensors.Insert(raw);
        return raw;
    }

    // An aircraft `nm` nautical miles north of the owner.
    SensorUnit& Aircraft(uint16_t id, int32_t nm = 10)
    {
        SensorUnit& unit = world.Add(id, 'P', 4, LatLonPoint(nm * RANGE_PER_NM, 0));
        unit.At(100);
        unit.radar = 100;
        unit.SetHorizon(40);
        return unit;
    }

    bool Find(uint16_t target, uint8_t mode, uint8_t hold = 1, uint8_t shortTime = 0)
    {
        mountOut = 99;
        sensorOut = 99;
        return mount->FindGuidance(target, *weapon, mode, mountOut, sensorOut, hold, shortTime);
    }

    // The booked window of a target on the illuminator's channels.
    const ChannelEntry* Booked(uint16_t target) const
    {
        for (uint8_t i = 0; i < illuminator->channelCount; ++i)
            if (const ChannelEntry* entry = illuminator->GetChannel(i)->Find(target))
                return entry;
        return nullptr;
    }

    SensorWorld world;
    SensorUnit& owner;
    std::unique_ptr<WeaponAnnex> weapon;
    Mount* mount = nullptr;
    Sensor* illuminator = nullptr;
    uint16_t mountOut = 0;
    uint16_t sensorOut = 0;
};

TEST_F(MountGuidanceTest, TheCheckBooksNothingAndTheLaunchBooksTheTargetUntilTheDeadline)
{
    Aircraft(20);
    ASSERT_TRUE(Find(20, 0));
    EXPECT_EQ(mountOut, MOUNT_KEY);
    EXPECT_EQ(sensorOut, 1);
    EXPECT_EQ(Booked(20), nullptr);
    EXPECT_EQ(illuminator->trackCount, 0);

    ASSERT_TRUE(Find(20, 1, 2));
    const ChannelEntry* entry = Booked(20);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->start.Get(), NOW);
    EXPECT_EQ(entry->end.Get(), NOW + 15);   // a flight not worked out takes 15 seconds
    ASSERT_NE(illuminator->trackedTargets.Find(20), nullptr);
    EXPECT_EQ(illuminator->trackedTargets.Find(20)->holdCount, 2);   // one hold per round of the salvo
    EXPECT_EQ(GuidanceKey::Make(mountOut, sensorOut), MOUNT_KEY * 256 + 1);
    EXPECT_EQ(GuidanceKey::Find(owner, GuidanceKey::Make(mountOut, sensorOut)), illuminator);

    // A point-defence shot of a weapon whose flight is worked out: ten
    // seconds, no hold.
    weapon->guided = true;
    Aircraft(21);
    ASSERT_TRUE(Find(21, 1, 0, 1));
    ASSERT_NE(Booked(21), nullptr);
    EXPECT_EQ(Booked(21)->end.Get(), NOW + 10);
    EXPECT_EQ(illuminator->trackedTargets.Find(21), nullptr);
}

// Each case leaves the illuminator unable to guide: no launch, and the check
// answers unable with both out-values 0.
struct Spoil {
    const char* what;
    void (*spoil)(Sensor& illuminator, SensorUnit& owner, SensorUnit& aircraft, WeaponAnnex& weapon);
};

const Spoil SPOILS[] = {
    {"off", [](Sensor& s, SensorUnit&, SensorUnit&, WeaponAnnex&) { s.SetState(Sensor::STATE_OFF); }},
    {"passive", [](Sensor& s, SensorUnit&, SensorUnit&, WeaponAnnex&) { s.SetState(Sensor::STATE_PASSIVE); }},
    {"damaged", [](Sensor& s, SensorUnit&, SensorUnit&, WeaponAnnex&) { s.SetState(Sensor::STATE_DAMAGED); }},
    {"destroyed", [](Sensor& s, SensorUnit&, SensorUnit&, WeaponAnnex&) { s.Destroy(); }},
    // The beams only; the aircraft lies dead ahead.
    {"out of arc", [](Sensor& s, SensorUnit&, SensorUnit&, WeaponAnnex&) { s.targetClasses = 0x66; }},
    {"beyond its range",
     [](Sensor&, SensorUnit&, SensorUnit& a, WeaponAnnex&) { a.SetPosition(LatLonPoint(41 * RANGE_PER_NM, 0)); }},
    {"beyond the horizons",
     [](Sensor&, SensorUnit& o, SensorUnit& a, WeaponAnnex&) {
         o.SetHorizon(4);
         a.SetHorizon(5);
     }},
    {"not in the weapon's list",
     [](Sensor&, SensorUnit&, SensorUnit&, WeaponAnnex& w) {
         w.fifthIDs.DeleteAll();
         w.fifthIDs.Insert(new IDNode(SEARCH));
     }},
};

class SpoiledGuidance : public MountGuidanceTest, public testing::WithParamInterface<Spoil> {};

TEST_P(SpoiledGuidance, GuidesNothing)
{
    SensorUnit& aircraft = Aircraft(20);
    GetParam().spoil(*illuminator, owner, aircraft, *weapon);
    EXPECT_FALSE(Find(20, 0));
    EXPECT_EQ(mountOut, 0);
    EXPECT_EQ(sensorOut, 0);
    EXPECT_FALSE(Find(20, 1));
    EXPECT_EQ(Booked(20), nullptr);
    EXPECT_EQ(illuminator->trackCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoiledGuidance, testing::ValuesIn(SPOILS),
                         [](const testing::TestParamInfo<Spoil>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

TEST_F(MountGuidanceTest, TheChannelsLimitTheTargetsHeldAtOnce)
{
    for (uint16_t id : {20, 21, 22})
        Aircraft(id);
    ASSERT_TRUE(Find(20, 1));
    ASSERT_TRUE(Find(21, 1));
    EXPECT_FALSE(Find(22, 0));   // both channels taken
    EXPECT_FALSE(Find(22, 1));
    EXPECT_TRUE(Find(20, 1));    // a target held already takes no new channel
    EXPECT_EQ(illuminator->trackCount, 2);

    // The release of the first target's last hold frees its channel.
    illuminator->ReleaseTarget(20);
    EXPECT_TRUE(Find(20, 0));
    illuminator->ReleaseTarget(20);
    ASSERT_TRUE(Find(22, 1));
    EXPECT_EQ(illuminator->trackCount, 2);

    // Without holds (a point-defence shot) the deadline frees the channel:
    // 15 seconds after it the entry is dropped.
    illuminator->ReleaseTarget(21);
    illuminator->ReleaseTarget(22);
    ASSERT_EQ(illuminator->trackCount, 0);
    weapon->guided = true;
    ASSERT_TRUE(Find(21, 1, 0, 1));
    ASSERT_TRUE(Find(22, 1, 0, 1));
    EXPECT_FALSE(Find(20, 1, 0, 1));
    world.SetTime(NOW + 10 + 16);
    EXPECT_TRUE(Find(20, 1, 0, 1));
}

TEST_F(MountGuidanceTest, TheMountsSensorComesFirstThenTheUnitsOwn)
{
    Aircraft(20);
    Fit(*mount, 2, SEARCH);
    weapon->fifthIDs.Insert(new IDNode(SEARCH));
    illuminator->SetState(Sensor::STATE_OFF);
    ASSERT_TRUE(Find(20, 0));
    EXPECT_EQ(mountOut, MOUNT_KEY);
    EXPECT_EQ(sensorOut, 2);

    // The unit's own sensor answers with mount 0 when the mount has none.
    mount->sensors.DeleteAll();
    illuminator = nullptr;
    auto sensor = SensorWorld::Make<RadarSensor>(ILLUMINATOR, &owner);
    sensor->SetKey(7);
    sensor->SetState(Sensor::STATE_ACTIVE);
    Sensor* unitSensor = sensor.release();
    owner.sensors.Insert(unitSensor);
    ASSERT_TRUE(Find(20, 1));
    EXPECT_EQ(mountOut, 0);
    EXPECT_EQ(sensorOut, 7);
    EXPECT_EQ(GuidanceKey::Find(owner, GuidanceKey::Make(mountOut, sensorOut)), unitSensor);
}

TEST_F(MountGuidanceTest, AWeaponThatNeedsNoGuidanceIsNotAskedAbout)
{
    weapon->weaponFlags = 0x4000;
    illuminator->SetState(Sensor::STATE_OFF);
    EXPECT_TRUE(Find(20, 1));   // no target at all: still passes
    EXPECT_EQ(mountOut, 99);    // the out-values are left as they were
    EXPECT_EQ(sensorOut, 99);
    weapon->weaponFlags = 0x2001;
    EXPECT_FALSE(Find(20, 1));   // a guided weapon without its target
}

TEST(GuidanceKey, KeepsTheMountAndTheSensorApartAndRefusesWhatItCannotTellApart)
{
    EXPECT_EQ(GuidanceKey::Make(0, 7), 7);
    EXPECT_EQ(GuidanceKey::Make(3, 2), 3 * 256 + 2);
    EXPECT_EQ(GuidanceKey::Make(0, 0), 0);
    EXPECT_EQ(GuidanceKey::Make(0, 256), 0);
    EXPECT_EQ(GuidanceKey::Make(256, 1), 0);
    EXPECT_EQ(GuidanceKey::Make(2, 300), 0);
}

}  // namespace
