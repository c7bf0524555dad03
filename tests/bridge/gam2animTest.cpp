// gam2animTest.cpp: the animation and sound cues of launches, landings,
// weapon fire and hits (tables of cases); their play; the loadout choice,
// the engaging-mount answer and the target class order over a small
// database and a holder with magazines; the side's doctrine answer; and the
// seams the cues and answers are installed behind, with a plane's
// capabilities and posture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/MountAnnex.h"
#include "bridge/BridgeFills.h"
#include "bridge/InterfaceState.h"
#include "bridge/gam2anim.h"
#include "core/CoreCalls.h"
#include "core/ScenarioAdmin.h"
#include "core/SoundPlayer.h"
#include "core/gam2arena.h"
#include "engagement/EngagementCalls.h"
#include "engagement/WeaponFireCalls.h"
#include "missions/MissionAircraftCalls.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "missions/gam2anim.h"
#include "simulation/Arena.h"
#include "simulation/SimulationCalls.h"
#include "simulation/gam2anim.h"
#include "support/MissionsCallsGroups.h"
#include "support/ReportCapture.h"
#include "units/AirGroup.h"
#include "units/Mount.h"
#include "units/Plane.h"
#include "units/PropulsionPlant.h"
#include "units/UnitTestSupport.h"
#include "units/UnitsCalls.h"
#include "units/gam2anim.h"

namespace {

using gam2anim::AnimationCue;
using gam2anim::CueKind;

constexpr AnimationCue NONE{};
constexpr AnimationCue Cue(uint32_t n) { return {CueKind::CUE, n}; }
constexpr AnimationCue Sound(uint32_t n) { return {CueKind::SOUND, n}; }

std::string Describe(const AnimationCue& cue)
{
    switch (cue.kind) {
    case CueKind::NONE: return "none";
    case CueKind::CUE: return "cue " + std::to_string(cue.number);
    case CueKind::SOUND: return "sound " + std::to_string(cue.number);
    }
    return "?";
}

// The database of the cue tests: aircraft with and without an animation and
// their first propulsion kinds.
class CueTables : public ::testing::Test {
protected:
    CueTables() { Annex::Tables().Create(); }
    ~CueTables() override { Annex::Tables().Delete(); }

    PlaneAnnex& AddPlane(uint16_t id, uint16_t animation, uint32_t propulsionKind = 0)
    {
        auto* plane = new PlaneAnnex(id);
        plane->pictureNumber = animation;
        if (propulsionKind != 0) {
            auto* plant = new PropulsionAnnex(id);
            plant->primaryType = propulsionKind;
            Annex::Tables().Propulsions()->Insert(plant);
            plane->propulsionIDs.Insert(new IDNode(id));
        }
        Annex::Tables().Planes()->Insert(plane);
        return *plane;
    }
    static std::unique_ptr<WeaponAnnex> Weapon(uint32_t kind, uint16_t animation)
    {
        auto weapon = std::make_unique<WeaponAnnex>(1);
        weapon->weaponKind = kind;
        weapon->value4 = animation;
        return weapon;
    }
};

TEST_F(CueTables, PlaneLaunchAndLanding)
{
    const PlaneAnnex& animated = AddPlane(1, 5);
    struct Case {
        char letter;
        uint8_t mode;
        AnimationCue launch;
        AnimationCue land;
    };
    const Case cases[] = {
        {'S', 2, Cue(12105), Cue(16105)},   // from a ship at night
        {'F', 1, Cue(13105), Cue(17105)},   // from an air base by day
        {'S', 4, Cue(11105), Cue(15105)},   // twilight adds nothing
        {'G', 2, Cue(14105), Cue(18105)},   // any other letter is "elsewhere"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(Describe(gam2anim::PlaneLaunchCue(c.letter, &animated, c.mode)), Describe(c.launch));
        EXPECT_EQ(Describe(gam2anim::PlaneLandCue(c.letter, &animated, c.mode)), Describe(c.land));
    }
    EXPECT_EQ(gam2anim::PlaneLaunchCue('S', nullptr, 1), NONE);
    EXPECT_EQ(gam2anim::PlaneLandCue('S', nullptr, 1), NONE);
}

TEST_F(CueTables, PlaneWithoutAnimationSoundsByItsFirstPlant)
{
    struct Case {
        uint32_t kind;
        AnimationCue launch;
    };
    const Case cases[] = {{0x80, Sound(0x70002)}, {0x100, Sound(0x70000)}, {0x400, Sound(0x70001)},
                          {0x200, NONE}};
    uint16_t id = 10;
    for (const Case& c : cases) {
        const PlaneAnnex& plane = AddPlane(id++, 0, c.kind);
        EXPECT_EQ(Describe(gam2anim::PlaneLaunchCue('S', &plane, 2)), Describe(c.launch)) << c.kind;
        EXPECT_EQ(gam2anim::PlaneLandCue('S', &plane, 2), NONE);   // a landing has no sound
    }
    // No propulsion record, or one the table lacks: silent.
    EXPECT_EQ(gam2anim::PlaneLaunchCue('F', &AddPlane(20, 0), 1), NONE);
    PlaneAnnex& missing = AddPlane(21, 0);
    missing.propulsionIDs.Insert(new IDNode(999));
    EXPECT_EQ(gam2anim::PlaneLaunchCue('F', &missing, 1), NONE);
}

TEST_F(CueTables, WeaponWithAnAnimationNumber)
{
    struct Case {
        char letter;
        AnimationCue fire;   // no light condition
        AnimationCue hit;    // at night
    };
    const Case cases[] = {
        {'F', Cue(10107), Cue(7107)}, {'P', Cue(9107), Cue(3107)}, {'S', Cue(8107), Cue(1107)},
        {'U', NONE, Cue(5107)},       // a submarine's launch is never animated
        {'W', NONE, NONE},            {'G', NONE, NONE},
    };
    const auto record = Weapon(1, 7);
    const WeaponAnnex& weapon = *record;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        EXPECT_EQ(Describe(gam2anim::WeaponFireCue(c.letter, weapon)), Describe(c.fire));
        EXPECT_EQ(Describe(gam2anim::WeaponHitCue(c.letter, weapon, 2)), Describe(c.hit));
    }
    EXPECT_EQ(gam2anim::WeaponHitCue('S', weapon, 1), Cue(107));   // by day
}

TEST_F(CueTables, WeaponWithoutAnimationByKind)
{
    struct Case {
        char letter;
        uint32_t kind;
        AnimationCue fire;
        AnimationCue hit;
    };
    const AnimationCue shared = Sound(0x7000C);
    const Case cases[] = {
        {'F', 1, Cue(1), Sound(0x70004)}, {'F', 2, shared, NONE},         {'F', 0x1000, shared, NONE},
        {'P', 1, Cue(0), Cue(4)},         {'P', 0x20, shared, NONE},
        {'S', 1, Cue(2), Cue(5)},         {'S', 0x10, Cue(3), Sound(0x70006)},
        {'S', 4, shared, Sound(0x70004)}, {'S', 8, shared, Sound(0x70005)}, {'S', 2, shared, NONE},
        {'U', 1, shared, Sound(0x70004)}, {'U', 2, shared, NONE},         {'U', 4, shared, NONE},
        {'U', 8, shared, NONE},           {'U', 0x10, shared, NONE},      {'U', 0x20, shared, NONE},
        {'U', 0x1000, shared, NONE},
        {'W', 1, Cue(0), NONE},           {'W', 8, shared, NONE},         {'W', 2, NONE, NONE},
        {'G', 1, NONE, NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + " kind " + std::to_string(c.kind));
        const auto record = Weapon(c.kind, 0);
        const WeaponAnnex& weapon = *record;
        EXPECT_EQ(Describe(gam2anim::WeaponFireCue(c.letter, weapon)), Describe(c.fire));
        EXPECT_EQ(Describe(gam2anim::WeaponHitCue(c.letter, weapon, 2)), Describe(c.hit));
    }
    // Rockets, decoys, sonobuoys, no kind and a mixed value are silent for
    // every letter.
    for (const uint32_t kind : {0x80u, 0x800u, 0x100u, 0u, 3u}) {
        for (const char letter : {'F', 'P', 'S', 'U', 'W'}) {
            const auto record = Weapon(kind, 0);
            const WeaponAnnex& weapon = *record;
            EXPECT_EQ(gam2anim::WeaponFireCue(letter, weapon), NONE) << letter << " " << kind;
            EXPECT_EQ(gam2anim::WeaponHitCue(letter, weapon, 1), NONE) << letter << " " << kind;
        }
    }
}

// ---- playing and the seams ----

struct Played {
    std::vector<uint32_t> sounds;
};
Played& Heard()
{
    static Played played;
    return played;
}

class CuePlay : public CueTables {
protected:
    CuePlay()
    {
        Heard() = Played();
        previousPlayer = CoreCallsSeam().SetMember(&CoreCalls::playSound, [](uint32_t resource) {
            Heard().sounds.push_back(resource);
            return true;
        });
        gAnimationCueCount = 0;
        InstallAnimationCues();
    }
    ~CuePlay() override
    {
        UninstallAnimationCues();
        gAnimationCueCount = 0;
        CoreCallsSeam().SetMember(&CoreCalls::playSound, previousPlayer);
    }
    SoundPlayer previousPlayer = nullptr;
    ReportCapture reports;
};

TEST_F(CuePlay, LaunchAndLandingThroughTheSimulationsCalls)
{
    const PlaneAnnex& animated = AddPlane(1, 5);
    const PlaneAnnex& jet = AddPlane(2, 0, 0x100);
    gam2anim::ShowPlaneLaunchAnimation('S', &animated, 2);   // a cue: counted (no desktop shows it)
    EXPECT_EQ(gAnimationCueCount, 1);
    gam2anim::ShowPlaneLaunchAnimation('F', &jet, 1);
    gam2anim::ShowPlaneLandAnimation('F', &jet, 1);          // nothing
    gam2anim::ShowPlaneLandAnimation('S', &animated, 1);
    EXPECT_EQ(gAnimationCueCount, 2);
    EXPECT_EQ(Heard().sounds, std::vector<uint32_t>{0x70000});
    EXPECT_TRUE(reports.errors.empty());

    gam2anim::ShowPlaneLaunchAnimation('S', nullptr, 1);
    EXPECT_EQ(reports.errors, std::vector<std::string>{"ShowPlaneLaunchAnimation:  planeAnnexEntry is NULL"});
    EXPECT_EQ(gAnimationCueCount, 2);

    UninstallAnimationCues();
    gam2anim::ShowPlaneLaunchAnimation('F', &jet, 1);
    EXPECT_EQ(Heard().sounds.size(), 1u);
}

TEST_F(CuePlay, FireAndHitThroughTheWeaponCalls)
{
    const auto torpedoRecord = Weapon(0x10, 0);
    const WeaponAnnex& torpedo = *torpedoRecord;
    const auto animatedRecord = Weapon(1, 3);
    const WeaponAnnex& animated = *animatedRecord;
    // Fire: the torpedo of a submarine sounds, the ship's missile is a cue.
    WeaponFire::ShowWeaponFire('U', torpedo, LatLonPoint(0, 0));
    WeaponFire::ShowWeaponFire('S', animated, LatLonPoint(0, 0));
    // Hit: a torpedo on a ship sounds; an animated missile on a submarine
    // is a cue (the light there is day without an environment).
    WeaponFire::ShowWeaponAnimation('S', torpedo, LatLonPoint(0, 0));
    WeaponFire::ShowWeaponAnimation('U', animated, LatLonPoint(0, 0));
    EXPECT_EQ(Heard().sounds, (std::vector<uint32_t>{0x7000C, 0x70006}));
    EXPECT_EQ(gAnimationCueCount, 2);

    UninstallAnimationCues();
    EXPECT_EQ(EngagementCallsSeam().Get().showWeaponFire, nullptr);
    EXPECT_EQ(EngagementCallsSeam().Get().showWeaponAnimation, nullptr);
}

// ---- the loadout choice over a small database ----

// Weapons: 1 a surface missile, 2 a torpedo (submarines), 3 a gun (surface).
// Weapon records: 11 and 12 one and three surface missiles, 13 a torpedo, 14
// a gun, 15 two surface missiles (each missile rates 10 against surface
// ships, the gun one shot). Loadouts of aircraft type 50 in this order: 21
// (surface, record 11), 22 (surface, 12), 23 (surface, 15), 24 (submarine,
// 13), 25 (surface and submarine, 11 and 13), 26 (surface, 14); aircraft
// type 51 lists nothing. Holder 100 has one magazine, ship 101 none.
class LoadoutWorld : public ::testing::Test {
protected:
    static constexpr uint16_t TYPE = 50, BARE_TYPE = 51, HOLDER = 100, SHIP = 101;

    LoadoutWorld()
    {
        previousAdmin = gAdmin;
        gAdmin = &admin;
        admin.SetFileVersion(VersionNumber(3, 6, 3, 0));
        arena = std::make_unique<Arena>();
        previousDatabase = GetDatabasePresent();
        SetDatabasePresent(0);
        Annex::Tables().Create();
        auto* warhead = new WarheadAnnex(1);
        warhead->warheadType = 0x20;
        warhead->damage = 10;
        warhead->count = 1;
        Annex::Tables().Warheads()->Insert(warhead);
        AddWeapon(1, 1, 0x1);
        AddWeapon(2, 16, 0x2);
        AddWeapon(3, 8, 0x1);
        AddRecord(11, 1, 1);
        AddRecord(12, 1, 3);
        AddRecord(13, 2, 1);
        AddRecord(14, 3, 40);
        AddRecord(15, 1, 2);
        auto* type = new PlaneAnnex(TYPE);
        AddLoadout(*type, 21, 0x1, {11});
        AddLoadout(*type, 22, 0x1, {12});
        AddLoadout(*type, 23, 0x1, {15});
        AddLoadout(*type, 24, 0x2, {13});
        AddLoadout(*type, 25, 0x3, {11, 13});
        AddLoadout(*type, 26, 0x1, {14});
        Annex::Tables().Planes()->Insert(type);
        Annex::Tables().Planes()->Insert(new PlaneAnnex(BARE_TYPE));

        holder = new unittest::TestUnit('F');
        holder->SetKey(HOLDER);
        magazine = new Mount(1);
        holder->magazines.Insert(magazine);
        arena->GetUnitList().Insert(holder);
        auto* ship = new unittest::TestUnit('S');
        ship->SetKey(SHIP);
        arena->GetUnitList().Insert(ship);
        InstallAnimationCues();
    }
    ~LoadoutWorld() override
    {
        UninstallAnimationCues();
        Annex::Tables().Delete();
        SetDatabasePresent(previousDatabase);
        arena.reset();
        gAdmin = previousAdmin;
    }

    void AddWeapon(uint16_t id, uint32_t kind, uint32_t mask)
    {
        auto* weapon = new WeaponAnnex(id);
        weapon->weaponKind = kind;
        weapon->targetMask = mask;
        weapon->surfaceChance = 100;
        weapon->maxRange = 10;
        weapon->warheadIDs.Insert(new IDNode(1));
        Annex::Tables().Weapons()->Insert(weapon);
    }
    void AddRecord(uint16_t id, uint16_t weapon, uint16_t rounds)
    {
        auto* rec = new WeaponRec(id);
        rec->weaponID = weapon;
        rec->shotsLeft = rounds;
        Annex::Tables().WeaponRecs()->Insert(rec);
    }
    void AddLoadout(PlaneAnnex& type, uint16_t id, uint32_t classes, std::initializer_list<uint16_t> records)
    {
        auto* loadout = new LoadoutAnnex(id);
        loadout->secondCode = classes;
        for (const uint16_t rec : records)
            loadout->weaponRecIDs.Insert(new IDNode(rec));
        Annex::Tables().Loadouts()->Insert(loadout);
        type.loadouts.Insert(new NavIDNode(id));
    }
    // Rounds of a weapon in the holder's magazine.
    void Stock(uint16_t key, uint16_t weapon, uint16_t rounds)
    {
        auto* rec = new WeaponRec(key);
        rec->weaponID = weapon;
        rec->shotsLeft = rounds;
        magazine->weapons.Insert(rec);
    }

    ScenarioAdmin admin;
    ScenarioAdmin* previousAdmin = nullptr;
    std::unique_ptr<Arena> arena;
    uint8_t previousDatabase = 0;
    unittest::TestUnit* holder = nullptr;
    Mount* magazine = nullptr;
};

TEST_F(LoadoutWorld, StrictlyGreatestValueWinsAndTheFirstOfEqualsStays)
{
    // Surface: 22 (three missiles) beats 21 and 23; 25 has the torpedo last
    // (no surface value) and 26's gun rates one shot.
    EXPECT_EQ(gam2anim::CanUnitEngage(0x1, TYPE, HOLDER), 22);
    // Submarines: 24 and 25 rate alike (their last record, the torpedo):
    // the first stays.
    EXPECT_EQ(gam2anim::CanUnitEngage(0x2, TYPE, HOLDER), 24);
    // No loadout for the class, no such type or unit: none.
    EXPECT_EQ(gam2anim::CanUnitEngage(0x4, TYPE, HOLDER), 0);
    EXPECT_EQ(gam2anim::CanUnitEngage(0x1, BARE_TYPE, HOLDER), 0);
    EXPECT_EQ(gam2anim::CanUnitEngage(0x1, 99, HOLDER), 0);
    EXPECT_EQ(gam2anim::CanUnitEngage(0x1, TYPE, 999), 0);
    // A listed loadout missing from the table is passed over.
    LoadoutAnnex* const gone = Annex::Tables().Loadouts()->Find(22);
    Annex::Tables().Loadouts()->Remove(gone);
    delete gone;
    EXPECT_EQ(gam2anim::CanUnitEngage(0x1, TYPE, HOLDER), 23);
}

TEST_F(LoadoutWorld, TheFirstQualifyingLoadoutStandsEvenAtValueZero)
{
    // 25 meets the surface class but its last record, the torpedo, rates 0
    // against it: as the type's only such loadout it is still the answer.
    auto* type = new PlaneAnnex(52);
    type->loadouts.Insert(new NavIDNode(25));
    Annex::Tables().Planes()->Insert(type);
    EXPECT_EQ(gam2anim::CanUnitEngage(0x1, 52, HOLDER), 25);
    // One of any value above 0 replaces it: the gun of 26 (one shot).
    type->loadouts.Insert(new NavIDNode(26));
    EXPECT_EQ(gam2anim::CanUnitEngage(0x1, 52, HOLDER), 26);
}

TEST_F(LoadoutWorld, WithTheDatabaseTheHoldersMagazinesMustSupplyTheLoadout)
{
    SetDatabasePresent(1);
    EXPECT_EQ(gam2anim::CanUnitEngage(0x1, TYPE, HOLDER), 0);   // empty magazine
    Stock(1, 1, 2);                                              // two surface missiles
    EXPECT_EQ(gam2anim::CanUnitEngage(0x1, TYPE, HOLDER), 23);  // 22 needs three
    Stock(2, 1, 1);                                              // a second entry of the same weapon
    EXPECT_EQ(gam2anim::CanUnitEngage(0x1, TYPE, HOLDER), 22);
    EXPECT_EQ(gam2anim::CanUnitEngage(0x2, TYPE, HOLDER), 0);   // no torpedo
}

TEST_F(LoadoutWorld, EngagingMount)
{
    // Not one of the type's loadouts: 0, whatever the flag.
    EXPECT_EQ(gam2anim::FindEngagingMount(99, TYPE, HOLDER), 0);
    EXPECT_EQ(gam2anim::FindEngagingMount(0, TYPE, HOLDER), 0);
    EXPECT_EQ(gam2anim::FindEngagingMount(21, BARE_TYPE, HOLDER), 0);
    // One of them without the database: -1 (not counted).
    EXPECT_EQ(gam2anim::FindEngagingMount(21, TYPE, HOLDER), -1);
    EXPECT_EQ(gam2anim::FindEngagingMount(21, TYPE, 999), -1);

    SetDatabasePresent(1);
    EXPECT_EQ(gam2anim::FindEngagingMount(21, TYPE, HOLDER), 0);
    Stock(1, 1, 7);
    EXPECT_EQ(gam2anim::FindEngagingMount(21, TYPE, HOLDER), 7);
    EXPECT_EQ(gam2anim::FindEngagingMount(22, TYPE, HOLDER), 2);
    EXPECT_EQ(gam2anim::FindEngagingMount(25, TYPE, HOLDER), 0);   // no torpedo
    EXPECT_EQ(gam2anim::FindEngagingMount(21, TYPE, SHIP), 0);     // a unit without magazines
    EXPECT_EQ(gam2anim::FindEngagingMount(21, TYPE, 999), 0);      // no unit
}

TEST_F(LoadoutWorld, MountsCanEngageCountsTheUnitsOwnEntriesElseTheSuppliers)
{
    const LoadoutAnnex& two = *Annex::FindLoadoutRecord(25);   // a missile and a torpedo
    StockChain mounts;
    EXPECT_EQ(MountAnnex::CanEngage(HOLDER, mounts, two), 0);
    mounts.Append(new StockEntry(HOLDER, 1, 1, 5, 5));
    mounts.Append(new StockEntry(HOLDER, 2, 2, 3, 3));
    mounts.Append(new StockEntry(200, 1, 2, 90, 90));   // another unit's torpedoes
    EXPECT_EQ(MountAnnex::CanEngage(HOLDER, mounts, two), 3);
    // A unit with no entries of its own counts every entry: its supplier's.
    EXPECT_EQ(MountAnnex::CanEngage(300, mounts, two), 5);
    // A loadout of no weapon record, or only of records the table lacks,
    // is limited by nothing.
    LoadoutAnnex empty(90);
    EXPECT_EQ(MountAnnex::CanEngage(HOLDER, mounts, empty), MountAnnex::LOADS_UNLIMITED);
    empty.weaponRecIDs.Insert(new IDNode(777));
    EXPECT_EQ(MountAnnex::CanEngage(HOLDER, StockChain(), empty), MountAnnex::LOADS_UNLIMITED);
}

TEST_F(LoadoutWorld, TargetClassInItsOrder)
{
    EXPECT_EQ(gam2anim_calls::GetRoleClass(TYPE, 21), 1);
    EXPECT_EQ(gam2anim_calls::GetRoleClass(TYPE, 24), 2);
    EXPECT_EQ(gam2anim_calls::GetRoleClass(TYPE, 25), 2);   // submarines come first
    EXPECT_EQ(gam2anim_calls::GetRoleClass(TYPE, 99), 0);   // no loadout
    EXPECT_EQ(gam2anim_calls::GetRoleClass(99, 21), 0);     // no aircraft record
    // The missions' role class is the same answer.
    EXPECT_EQ(gam2anim::GetRoleClass(TYPE, 25), 2);
    // A weapon attacking aircraft and land targets: 0x3E0 before 4.
    AddWeapon(4, 1, 0x24);
    AddRecord(16, 4, 1);
    auto* type = Annex::Tables().Planes()->Find(TYPE);
    AddLoadout(*type, 27, 0x4, {16});
    EXPECT_EQ(gam2anim_calls::GetRoleClass(TYPE, 27), 0x3E0);
}

TEST_F(LoadoutWorld, SideQueryAsksTheSidesDoctrine)
{
    const std::vector<DoctrineValue> none;
    EXPECT_EQ(gam2anim::SideQuery(1, none, none), -1);   // no such side
    auto* side = new Side("Blue", 1);
    arena->GetSideManager().AddSide(side);
    EXPECT_EQ(gam2anim::SideQuery(1, none, none), DecideByDoctrine(side->GetSideDoctrine(), none, none));
}

TEST_F(LoadoutWorld, PlanesAnswerCapabilitiesAndKeepTheirPosture)
{
    auto* plane = new Plane();
    plane->SetKey(300);
    arena->GetUnitList().Insert(plane);
    auto* group = new AirGroup();
    group->SetKey(301);
    arena->GetUnitList().Insert(group);
    Unit& ship = *gam2arena::FindUnit(SHIP);

    SetPlanePosture(*plane, 0x22);
    SetPlanePosture(*group, 4);
    SetPlanePosture(ship, 8);   // kept nowhere
    EXPECT_EQ(plane->postureCode, 0x22u);
    EXPECT_EQ(group->postureCode, 4u);

    // A plane with a sonar answers its own bits; any other unit 0.
    auto* sonar = new unittest::TestSensor(Sensor::TYPE_ACTIVE_SONAR);
    sonar->SetKey(1);
    plane->sensors.Insert(sonar);
    EXPECT_EQ(GetUnitCapabilities(*plane, 2), 4);
    EXPECT_EQ(GetUnitCapabilities(ship, 2), 0);
    // An air group answers as its lead plane; without a lead, 0.
    EXPECT_EQ(GetUnitCapabilities(*group, 2), 0);
    auto* plant = new PropulsionPlant;   // a plane joins an air group by its plant
    plant->SetKey(1);
    plane->plants.Insert(plant);
    group->AddMember(300, nullptr);
    EXPECT_EQ(GetUnitCapabilities(*group, 2), 4);

    // Once taken away, no posture is kept.
    UninstallAnimationCues();
    SetPlanePosture(*plane, 1);
    EXPECT_EQ(plane->postureCode, 0x22u);
}

TEST_F(LoadoutWorld, EveryCallIsPlacedAndTakenAway)
{
    const UnitsCalls stations = UnitsCallsSeam().Get();
    EXPECT_NE(stations.canUnitEngage, nullptr);
    EXPECT_NE(stations.findEngagingMount, nullptr);
    EXPECT_NE(stations.planeCapability, nullptr);
    const MissionsCalls aircraft = MissionsCallsSeam().Get();
    EXPECT_NE(aircraft.roleClass, nullptr);
    EXPECT_NE(aircraft.getCapabilities, nullptr);
    EXPECT_NE(aircraft.setPosture, nullptr);
    const SimulationCalls cues = SimulationCallsSeam().Get();
    EXPECT_NE(cues.showPlaneLaunchAnimation, nullptr);
    EXPECT_NE(cues.showPlaneLandAnimation, nullptr);

    UninstallAnimationCues();
    const UnitsCalls after = UnitsCallsSeam().Get();
    EXPECT_EQ(after.canUnitEngage, nullptr);
    EXPECT_EQ(after.findEngagingMount, nullptr);
    EXPECT_EQ(after.planeCapability, nullptr);
    const MissionsCalls aircraftAfter = MissionsCallsSeam().Set(WithoutMissionAircraftCalls(MissionsCallsSeam().Get()));
    EXPECT_EQ(aircraftAfter.roleClass, nullptr);
    EXPECT_EQ(aircraftAfter.setPosture, nullptr);
    EXPECT_EQ(aircraftAfter.getCapabilities, nullptr);
    const SimulationCalls cuesAfter = SimulationCallsSeam().Get();
    EXPECT_EQ(cuesAfter.showPlaneLaunchAnimation, nullptr);
    EXPECT_EQ(cuesAfter.showPlaneLandAnimation, nullptr);
}

}  // namespace
