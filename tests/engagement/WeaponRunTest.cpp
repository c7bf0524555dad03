// Tests of a weapon's run: the flight step's rules (run and time to go in 64
// bits, search-pattern legs, seeker switch-on), its steps on a weapon in a
// world (a sonobuoy, out of fuel with a pending attack, surface clearance),
// the torpedo's straight run and wake, the missile chance and attack with
// point defence, the sector bits and countermeasures of point defence, and
// the area-effect burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "WeaponWorld.h"
#include "annex/AnnexTables.h"
#include "annex/PlaneAnnex.h"
#include "annex/SensorAnnex.h"
#include "engagement/ContactCalls.h"
#include "engagement/EngagementCalls.h"
#include "engagement/SensorClasses.h"
#include "engagement/UnitDetection.h"
#include "engagement/WeaponFireCalls.h"
#include "core/IDNode.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "engagement/Intercept.h"
#include "engagement/WeaponRun.h"
#include "units/UnitsCalls.h"
#include "units/Weapon.h"
#include "world/Game2UI2.h"

#include "support/EngagementCallsGroups.h"
#include "support/ReportCapture.h"

namespace {

using weapontest::WeaponWorld;

// A unit that records the damage it takes and may shoot every weapon down.
class TargetUnit : public contacttest::FakeUnit {
public:
    using FakeUnit::FakeUnit;
    int32_t ApplyDamage(int32_t amount, uint32_t kind, uint32_t) override
    {
        hits.push_back({amount, kind});
        if (destroyOnHit)
            SetFlags(DESTROYED_FLAG);   // as every unit marks itself destroyed
        return destroyOnHit ? 1 : 0;
    }
    bool PointDefense(Weapon& incoming) override
    {
        if (shootsDown)
            return true;
        return Unit::PointDefense(incoming);
    }
    std::vector<std::pair<int32_t, uint32_t>> hits;
    bool shootsDown = false;
    bool destroyOnHit = false;
    static constexpr uint32_t DESTROYED_FLAG = 0x40;
};

// An event of a weapon's run that remembers it was handled.
class MarkEvent : public Event {
public:
    MarkEvent(uint8_t code, uint16_t subject, int* handled) : code_(code), subject_(subject), handled_(handled) {}
    bool HandleEvent() override
    {
        ++*handled_;
        return false;
    }
    uint16_t GetSubject() const override { return subject_; }
    uint8_t TypeCode() const override { return code_; }
    bool Load(std::istream&) override { return true; }
    void Save(std::ostream&) const override {}

private:
    uint8_t code_;
    uint16_t subject_;
    int* handled_;
};

// The weapon world with the weapon run's lines captured.
class RunWorld : public WeaponWorld {
public:
    RunWorld()
    {
        Run() = this;
        EngagementCalls hooks = engagementcalls::WithoutWeaponRunCalls();
        hooks.addToAALog = [](const char* text) { Run()->aaLog.emplace_back(text); };
        hooks.addTimedMapRing = [](const LatLonPoint&, int32_t radius, uint8_t colour, int32_t, int32_t) {
            Run()->rings.emplace_back(radius, colour);
        };
        runCalls.emplace(EngagementCallsSeam(), hooks);
        previousSettings = SetWeaponRunSettings({});
        // No map here: every point is one a weapon may be at.
        EngagementCalls calls = EngagementCallsSeam().Get();
        calls.pointValidForType = [](const LatLonPoint&, int16_t) { return true; };
        EngagementCallsSeam().Set(calls);
    }
    ~RunWorld()
    {
        SetWeaponRunSettings(previousSettings);
        runCalls.reset();
        Run() = nullptr;
    }
    static RunWorld*& Run()
    {
        static RunWorld* run = nullptr;
        return run;
    }
    Weapon& AddWeapon(uint16_t id, uint16_t recordID, const LatLonPoint& at)
    {
        auto* w = new Weapon(recordID);
        w->SetKey(id);
        w->SetPosition(at);
        units.Insert(w);
        return *w;
    }
    TargetUnit& AddTarget(uint16_t id, char letter, uint32_t mask, const LatLonPoint& at)
    {
        auto* u = new TargetUnit(id, letter, mask);
        u->SetPosition(at);
        units.Insert(u);
        return *u;
    }

    // A 600-knot missile (300) at (0, 0) aimed through side record 1 at a
    // ship (301) standing due north at the first point it meets `seconds`
    // out; `north` answers that point's latitude.
    Weapon& MissileClosingIn(int32_t seconds, int32_t& north)
    {
        SideContacts& record = AddRecord(1);
        int32_t time = 0;
        for (north = 5000;; ++north) {
            int32_t course = 0;
            LatLonPoint point;
            ComputeIntercept(LatLonPoint(north, 0), 0, 0, LatLonPoint(0, 0), &course, 600, &time, &point);
            if (time >= seconds)
                break;
        }
        TargetUnit& target = AddTarget(301, 'S', 0x1, LatLonPoint(north, 0));
        Contact* seen = new Contact(target, 1);
        record.MergeContact(&seen);
        Weapon& weapon = AddWeapon(300, weapontest::MISSILE, LatLonPoint(0, 0));
        auto* plant = new PropulsionPlant;
        plant->SetKey(1);
        weapon.plants.Insert(plant);
        weapon.plantKey = 1;
        weapon.speed = 600;
        weapon.sideEntryID = 1;
        weapon.targetID = 301;
        weapon.SetPath(new PositionNode(LatLonPoint(north, 0)));
        return weapon;
    }

    // The combat and burst lines go to the after-action log.
    void LogToAALog()
    {
        WeaponFireSettings options;
        options.aaLog = true;
        SetWeaponFireSettings(options);
    }
    // One warhead of a weapon at (0, 0) bursts there.
    void Burst(uint32_t type, uint16_t strength)
    {
        Weapon& weapon = AddWeapon(300, weapontest::MISSILE, LatLonPoint(0, 0));
        WarheadLink entry;
        entry.warheadType = type;
        entry.warheadValue = strength;
        WeaponRun::AreaAttack(entry, weapon.GetPosition(), &weapon);
    }

    ReportCapture reports;                             // the message log's lines
    std::vector<std::string>& messages = reports.posts;
    std::vector<std::string> aaLog;
    std::vector<std::pair<int32_t, uint8_t>> rings;

private:
    std::optional<Seam<EngagementCalls>::Override> runCalls;
    WeaponRunSettings previousSettings;
};

TEST(WeaponFlightRules, RunAndTimeToGoWorkIn64Bits)
{
    // A 600-knot missile on a 4095-second leg: 2457000 x 4096 overflows a
    // signed 32-bit product (it gave a negative run).
    EXPECT_EQ(WeaponRun::RunDistance(600, 4095), 2795520);
    EXPECT_EQ(WeaponRun::RunDistance(65, 8190), 605696);
    EXPECT_EQ(WeaponRun::RunDistance(0, 15), 0);
    // 200 nm of path at 10 knots: 819200 x 3600 needs 64 bits.
    EXPECT_EQ(WeaponRun::TimeToRun(int64_t{200} * RANGE_PER_NM, 10), 72000u);
    EXPECT_EQ(WeaponRun::TimeToRun(4096, 0), 0u);
}

TEST(WeaponFlightRules, SearchLegTimesGrowByAQuarterUpTo4095)
{
    struct Row { int32_t stored, next; };
    const Row rows[] = {{15, 30}, {30, 38}, {38, 48}, {48, 60}, {60, 75}, {4000, 4095}, {4095, 4095}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        EXPECT_EQ(WeaponRun::NextLegTime(r.stored), r.next);
    }
}

TEST(WeaponFlightRules, SearchPatternStartsAndTurns)
{
    // A torpedo from a plane circles 45 degrees to one side.
    WeaponRun::SearchLeg leg = WeaponRun::PlanSearchLeg(0, WeaponKind::TORPEDO, true, 10);
    EXPECT_EQ(leg.turn, -11059200);
    EXPECT_EQ(leg.seconds, 15);
    EXPECT_EQ(leg.nextState, (30 << 4) | 1);
    leg = WeaponRun::PlanSearchLeg(leg.nextState, WeaponKind::TORPEDO, true, 99);
    EXPECT_EQ(leg.turn, -11059200);
    EXPECT_EQ(leg.seconds, 30);
    EXPECT_EQ(leg.nextState, (38 << 4) | 1);
    // Any other zigzags by 60 degrees: 5, 3 (doubled), 6, 4 (doubled), 5.
    leg = WeaponRun::PlanSearchLeg(0, 1, false, 70);
    EXPECT_EQ(leg.turn, -14745600);
    EXPECT_EQ(leg.nextState & 0xF, 3);
    leg = WeaponRun::PlanSearchLeg(leg.nextState, 1, false, 0);
    EXPECT_EQ(leg.turn, -14745600);
    EXPECT_EQ(leg.seconds, 60);
    EXPECT_EQ(leg.nextState & 0xF, 6);
    leg = WeaponRun::PlanSearchLeg(leg.nextState, 1, false, 0);
    EXPECT_EQ(leg.turn, 14745600);
    EXPECT_EQ(leg.nextState & 0xF, 4);
    EXPECT_EQ(WeaponRun::TurnCourse(1000, -2000), ANGLE_FULL - 1000);
    EXPECT_EQ(WeaponRun::TurnCourse(ANGLE_FULL - 10, 20), 10);
}

TEST(WeaponFlightRules, SeekerComesOnUnderSixteenSeconds)
{
    EXPECT_LT(15, WeaponRun::SEEKER_SWITCH_SECONDS);
    EXPECT_FALSE(16 < WeaponRun::SEEKER_SWITCH_SECONDS);
}

TEST(WeaponMove, SonobuoyNeverMovesAndAStillWeaponStays)
{
    RunWorld world;
    Weapon& buoy = world.AddWeapon(300, weapontest::TORPEDO, LatLonPoint(1000, 1000));
    buoy.weaponKind = WeaponKind::SONOBUOY;
    buoy.speed = 20;
    buoy.timeToGo = 7;
    buoy.Move(15);
    EXPECT_EQ(buoy.GetPosition(), LatLonPoint(1000, 1000));
    EXPECT_EQ(buoy.timeToGo, 7u);

    Weapon& still = world.AddWeapon(301, weapontest::TORPEDO, LatLonPoint(2000, 2000));
    still.timeToGo = 9;
    still.Move(15);
    EXPECT_EQ(still.GetPosition(), LatLonPoint(2000, 2000));
    EXPECT_EQ(still.timeToGo, 0u);
}

TEST(WeaponMove, OutOfFuelRunsThePendingAttackAtOnce)
{
    RunWorld world;
    Weapon& weapon = world.AddWeapon(300, weapontest::MISSILE, LatLonPoint(0, 0));
    weapon.speed = 400;
    int handled = 0;
    gam2arena::PostEvent(new MarkEvent(EventCode::WEAPON_TARGET, 300, &handled));
    gam2arena::PostEvent(new MarkEvent(EventCode::WEAPON_TARGET, 300, &handled));
    weapon.Move(15);
    // The first pending attack ran and left the queue; the weapon is lost.
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(weapon.speed, 0);
    EXPECT_EQ(weapon.plantKey, 0);
    int left = 0;
    for (Event* e = gam2arena::FindUnitEvent(300, nullptr, EventCode::WEAPON_TARGET); e != nullptr;
         e = gam2arena::FindUnitEvent(300, e, EventCode::WEAPON_TARGET))
        ++left;
    EXPECT_EQ(left, 0);   // the second went with the weapon's removal from play
}

TEST(WeaponMove, TerrainFollowerKeepsItsClearance)
{
    RunWorld world;
    Weapon& weapon = world.AddWeapon(300, weapontest::MISSILE, LatLonPoint(0, 0));
    weapon.weaponFlags = 0x0008;
    weapon.firstCounterValue = 3;
    weapon.SetAltitude(50);
    // Without fuel the weapon is lost, but its clearance is set first.
    weapon.Move(1);
    EXPECT_EQ(weapon.PositionObject::GetAltitude(), 3);

    Weapon& high = world.AddWeapon(301, weapontest::MISSILE, LatLonPoint(0, 0));
    high.weaponFlags = 0x0008;
    high.firstCounterValue = 12;   // out of 1 to 9: not kept over an unchanged surface
    high.SetAltitude(50);
    high.Move(1);
    EXPECT_EQ(high.PositionObject::GetAltitude(), 50);
}

// The seeker comes on in the step whose intercept lies under 16 seconds out.
TEST(WeaponMove, SeekerComesOnAtFifteenSecondsNotSixteen)
{
    struct Row { int32_t seconds; bool on; };
    const Row rows[] = {{15, true}, {16, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.seconds);
        RunWorld world;
        int32_t north = 0;
        Weapon& weapon = world.MissileClosingIn(r.seconds, north);
        int32_t course = 0;
        int32_t time = 0;
        LatLonPoint point;
        ComputeIntercept(LatLonPoint(north, 0), 0, 0, LatLonPoint(0, 0), &course, 600, &time, &point);
        ASSERT_EQ(time, r.seconds);
        weapon.Move(1);
        EXPECT_EQ(weapon.seekerActive != 0, r.on);
        EXPECT_EQ(weapon.TestFlags(UnitFlag::SEEKER_ON), r.on);
        EXPECT_EQ(weapon.timeToGo, static_cast<uint32_t>(r.seconds));
        weapon.targetID = 0;
    }
}

// A sensor whose figures alone count: it tracks nothing and saves nothing.
class StubSensor : public Sensor {
public:
    StubSensor(uint8_t type, uint16_t key) : Sensor(type) { SetKey(key); }
    Contact* Detect(Unit&, Unit&, const NavVector&, int, int32_t, bool, bool, bool) override { return nullptr; }
    bool TrackTarget(Unit&, Unit&, const NavVector&, int, bool, const ChannelEntry&, int16_t, bool, bool) override
    {
        return false;
    }
    bool CanTrack(Unit&, Unit&, const NavVector&, int, const ChannelEntry&, bool, bool) override { return false; }
    uint8_t GetClassCode() const override { return static_cast<uint8_t>(GetSensorType()); }
    void SetContactSource(Contact&) const override {}
    void Save(std::ostream&) const override {}
    bool Load(std::istream&) override { return true; }
};

// A radar that sees every target.
class SeeingSensor : public StubSensor {
public:
    explicit SeeingSensor(uint16_t key) : StubSensor(Sensor::TYPE_RADAR, key) {}
    Contact* Detect(Unit&, Unit& target, const NavVector&, int, int32_t, bool, bool, bool) override
    {
        return new Contact(target, 1);
    }
};

// A weapon guided by its launcher takes the guidance when its seeker comes
// on: through the launcher's own guiding sensor, but not through a sensor of
// the same key when the guide is one of the launcher's aircraft records
// (which hold no sensors here): that weapon is lost.
TEST(WeaponMove, LauncherGuidanceComesFromTheLaunchersOwnSensor)
{
    struct Row { uint16_t planeRecord; bool guided; };
    const Row rows[] = {{0, true}, {5, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.planeRecord);
        RunWorld world;
        int32_t north = 0;
        Weapon& weapon = world.MissileClosingIn(15, north);
        TargetUnit& launcher = world.AddTarget(302, 'S', 0x1, LatLonPoint(north, 0));
        launcher.sensors.Insert(new SeeingSensor(3));
        weapon.launcherID = 302;
        weapon.weaponFlags = 0x2000;
        weapon.guideSensorID = 3;
        weapon.guidePlaneRecID = r.planeRecord;
        weapon.Move(1);
        ASSERT_NE(weapon.seekerActive, 0);
        EXPECT_EQ(weapon.targetLocked != 0, r.guided);
        EXPECT_EQ(weapon.guideID == 302, r.guided);
        weapon.targetID = 0;
    }
}

// A radar that sees every target and books it with a hold while `free`.
class BookingSensor : public SeeingSensor {
public:
    BookingSensor(uint16_t key, uint16_t recordID, bool channelFree) : SeeingSensor(key), free(channelFree)
    {
        SetSensorID(recordID);
    }
    bool TrackTarget(Unit&, Unit& target, const NavVector&, int, bool hold, const ChannelEntry&, int16_t increment,
                     bool, bool) override
    {
        if (!free)
            return false;
        if (hold)
            Hold(target.GetID(), increment);
        return true;
    }
    void Hold(uint16_t targetID, int16_t increment)
    {
        if (TrackedTarget* held = trackedTargets.Find(targetID))
            held->holdCount = static_cast<int16_t>(held->holdCount + increment);
        else
            trackedTargets.Insert(new TrackedTarget(targetID, increment));
    }
    bool free;
};

// Without a stored guiding sensor the launcher's sensors named in the
// weapon record's guidance list take over, booking a hold of the weapon's
// own: the weapon's end gives back that hold and leaves the one another
// weapon holds on the same target. A sensor the list does not name, or one
// that cannot book the target, guides nothing.
TEST(WeaponMove, LauncherGuidanceFallsBackOnTheSensorsTheWeaponNames)
{
    constexpr uint16_t LISTED = 40, UNLISTED = 41;
    struct Row { uint16_t recordID; bool free; bool guided; };
    const Row rows[] = {{LISTED, true, true}, {UNLISTED, true, false}, {LISTED, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.recordID << " free " << r.free);
        RunWorld world;
        world.Record(weapontest::MISSILE).fifthIDs.Insert(new IDNode(LISTED));
        int32_t north = 0;
        Weapon& weapon = world.MissileClosingIn(15, north);
        TargetUnit& launcher = world.AddTarget(302, 'S', 0x1, LatLonPoint(north, 0));
        auto* sensor = new BookingSensor(4, r.recordID, r.free);
        sensor->Hold(301, 1);   // another weapon's hold
        launcher.sensors.Insert(sensor);
        weapon.launcherID = 302;
        weapon.weaponFlags = 0x2000;
        weapon.Move(1);
        ASSERT_NE(weapon.seekerActive, 0);
        EXPECT_EQ(weapon.targetLocked != 0, r.guided);
        EXPECT_EQ(weapon.guideSensorID, r.guided ? 4 : 0);
        weapon.ClearTarget(301);
        ASSERT_NE(sensor->trackedTargets.Find(301), nullptr);
        EXPECT_EQ(sensor->trackedTargets.Find(301)->holdCount, 1);
    }
}

TEST(TorpedoRules, InFrontWithinNinetyDegreesOnEitherSide)
{
    const LatLonPoint at(0, 0);
    struct Row { int32_t course, bearing; bool front; };
    const Row rows[] = {
        {0, ANGLE_RIGHT, true},
        {0, ANGLE_FULL - ANGLE_RIGHT, true},
        {ANGLE_FULL - 10 * ANGLE_PER_DEGREE, 10 * ANGLE_PER_DEGREE, true},   // across north
        {0, 170 * ANGLE_PER_DEGREE, false},
        {0, 190 * ANGLE_PER_DEGREE, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bearing);
        EXPECT_EQ(WeaponRun::InFront(at, r.course, r.bearing), r.front);
    }
}

TEST(TorpedoRules, WakeTestFoldsTheAngle)
{
    const LatLonPoint at(0, 0);
    const int32_t bearing = 90 * ANGLE_PER_DEGREE;
    struct Row { int32_t offset; bool wake; };
    const Row rows[] = {
        {5 * ANGLE_PER_DEGREE, true},
        {-5 * ANGLE_PER_DEGREE, true},
        {-6 * ANGLE_PER_DEGREE, false},   // the signed test let every negative difference pass
        {6 * ANGLE_PER_DEGREE, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.offset);
        EXPECT_EQ(WeaponRun::InWake(at, bearing, bearing + r.offset), r.wake);
    }
}

TEST(TorpedoRules, StraightRunnerRollsOnlyWithinATenth)
{
    struct Row { int32_t range; bool rolls; };
    const Row rows[] = {{409, true}, {410, false}};
    for (const Row& r : rows) {
        RunWorld world;
        WeaponRunSettings settings;
        settings.attackResolution = true;
        settings.verboseWeaponDetection = true;
        SetWeaponRunSettings(settings);
        Weapon& torpedo = world.AddWeapon(300, weapontest::TORPEDO, LatLonPoint(0, 0));
        torpedo.weaponFlags = 0x80000;
        torpedo.seekerActive = 1;
        torpedo.attackMask = 0x1;
        // The nearest point due north whose measured range is the row's.
        int32_t north = r.range - 40;
        while (NavMath::Get_Vector(LatLonPoint(0, 0), LatLonPoint(north, 0)).range < r.range)
            ++north;
        ASSERT_EQ(NavMath::Get_Vector(LatLonPoint(0, 0), LatLonPoint(north, 0)).range, r.range);
        world.AddTarget(301, 'S', 0x1, LatLonPoint(north, 0));
        torpedo.PairStep(*gam2arena::FindUnit(301));
        ASSERT_EQ(world.messages.size(), 1u);
        SCOPED_TRACE(world.messages[0]);
        EXPECT_EQ(world.messages[0].find("* target within .1NM") != std::string::npos, r.rolls);
        EXPECT_NE(world.messages[0].find("* Straight Running Torpedo"), std::string::npos);
    }
}

// A missile's seeker looks at a ship within its search reach and at none
// beyond, with the pair step's cheap range bound on or off: the bound only
// spares working out the range of units far beyond the reach.
TEST(SeekerRules, ASeekerLooksOnlyWithinItsReachWithTheBoundOnOrOff)
{
    struct Row { int32_t northNm; bool looks; };
    // The reach is 20 nm; a range counts in whole miles; 300 nm lies beyond
    // the bound's margins, 21 nm within them.
    const Row rows[] = {{10, true}, {20, true}, {21, false}, {300, false}};
    for (const Row& r : rows) {
        for (const bool bound : {true, false}) {
            SCOPED_TRACE(std::to_string(r.northNm) + (bound ? " nm, bound on" : " nm, bound off"));
            RunWorld world;
            WeaponRunSettings settings;
            settings.attackResolution = true;
            settings.verboseWeaponDetection = true;
            SetWeaponRunSettings(settings);
            SensorAnnex* record = new SensorAnnex(40);
            record->sensorType = Sensor::TYPE_RADAR;
            Annex::Tables().Sensors()->Insert(record);
            Weapon& missile = world.AddWeapon(300, weapontest::MISSILE, LatLonPoint(0, 0));
            auto* seeker = new RadarSensor(40);
            seeker->SetKey(1);
            seeker->SetState(Sensor::STATE_ACTIVE);
            missile.sensors.Insert(seeker);
            missile.seekerActive = 1;
            missile.targetLocked = 1;
            missile.targetID = 301;
            missile.attackMask = 0x1;
            missile.searchReach1 = missile.searchReach6 = missile.searchReach8 = 20;
            // Half a mile past the row's whole miles, due north.
            world.AddTarget(301, 'S', 0x1, LatLonPoint(r.northNm * ANGLE_PER_MINUTE + ANGLE_PER_MINUTE / 2, 0));
            const bool previous = SetPairReachShortcut(bound);
            missile.PairStep(*gam2arena::FindUnit(301));
            SetPairReachShortcut(previous);
            const bool looked = std::any_of(world.messages.begin(), world.messages.end(), [](const std::string& m) {
                return m.find("* Weapon Name:") != std::string::npos;
            });
            EXPECT_EQ(looked, r.looks);
        }
    }
}

// An unlocked homing torpedo turns into the wake of a ship within half the
// ship's speed in miles and of none beyond, with the bound on or off.
TEST(TorpedoRules, AHomingTorpedoTurnsIntoAWakeOnlyWithinHalfTheShipsSpeedWithTheBoundOnOrOff)
{
    struct Row { int32_t northNm; bool turns; };
    // A 20-knot ship: 10 nm.
    const Row rows[] = {{5, true}, {10, true}, {11, false}, {300, false}};
    for (const Row& r : rows) {
        for (const bool bound : {true, false}) {
            SCOPED_TRACE(std::to_string(r.northNm) + (bound ? " nm, bound on" : " nm, bound off"));
            RunWorld world;
            Weapon& torpedo = world.AddWeapon(300, weapontest::TORPEDO, LatLonPoint(0, 0));
            torpedo.weaponFlags = 0x40000;
            torpedo.seekerActive = 1;
            torpedo.attackMask = 0x1;
            torpedo.course = 90 * ANGLE_PER_DEGREE;
            // Half a mile past the row's whole miles, due north, sailing north.
            TargetUnit& ship = world.AddTarget(301, 'S', 0x1, LatLonPoint(r.northNm * ANGLE_PER_MINUTE + ANGLE_PER_MINUTE / 2, 0));
            ship.speed = 20;
            const bool previous = SetPairReachShortcut(bound);
            torpedo.PairStep(ship);
            SetPairReachShortcut(previous);
            EXPECT_EQ(torpedo.course == 0, r.turns);
        }
    }
}

TEST(MissileChance, ByTargetClass)
{
    WeaponRun::ChanceInput plane;
    plane.targetLetter = 'P';
    plane.airHitModifier = 50;
    plane.targetAltitude = 3;
    EXPECT_EQ(WeaponRun::BaseChance(plane), 40);   // 80 halved low down
    plane.targetAltitude = 4;
    EXPECT_EQ(WeaponRun::BaseChance(plane), 80);
    plane.evasionKnown = true;
    plane.evasion = 15;
    EXPECT_EQ(WeaponRun::BaseChance(plane), 80);   // the weapon was not detected: no evasion
    plane.weaponDetected = true;
    EXPECT_EQ(WeaponRun::BaseChance(plane), 65);
    plane.targetSpeed = 1300;
    plane.targetSignature = -51;
    EXPECT_EQ(WeaponRun::BaseChance(plane), 10);
    WeaponRun::ChanceInput ship;
    ship.targetLetter = 'S';
    ship.surfaceHitChance = 70;
    ship.airHitModifier = -10;
    EXPECT_EQ(WeaponRun::BaseChance(ship), 70);
    WeaponRun::ChanceInput missile;
    missile.targetLetter = 'W';
    missile.airHitModifier = -10;
    missile.targetAltitude = 10;
    missile.targetSignature = -60;
    // -10 + 30 - 20 = 0, raised to the floor of 5.
    EXPECT_EQ(std::max(WeaponRun::BaseChance(missile), WeaponRun::MINIMUM_CHANCE), 5);
}

TEST(MissileChance, CountermeasurePenalty)
{
    // An infrared seeker against a kind-1 weapon: the IRCM value counts.
    EXPECT_EQ(WeaponRun::CountermeasurePenalty(40, 25, 1, false, false, true), 25);
    EXPECT_EQ(WeaponRun::CountermeasurePenalty(40, 25, 1, true, false, false), 40);
    EXPECT_EQ(WeaponRun::CountermeasurePenalty(40, 25, 16, false, false, false), 40);
    EXPECT_EQ(WeaponRun::CountermeasurePenalty(0, 0, 1, true, true, true), 100);
    EXPECT_GE(WeaponRun::CountermeasurePenalty(120, 130, 1, true, true, true), 100);
}

TEST(MissileAttack, PointDefenseKillEndsTheAttack)
{
    RunWorld world;
    Weapon& missile = world.AddWeapon(300, weapontest::MISSILE, LatLonPoint(0, 0));
    missile.surfaceHitChance = 100;
    TargetUnit& target = world.AddTarget(301, 'S', 0x1, LatLonPoint(0, 0));
    target.shootsDown = true;
    missile.MissileAttack(&target);
    EXPECT_TRUE(target.hits.empty());
    EXPECT_EQ(missile.targetID, 0);
    EXPECT_TRUE(missile.TestFlags(Weapon::DESTROYED));   // shot down, not spent
}

TEST(MissileAttack, HitAppliesTheWarheads)
{
    RunWorld world;
    Weapon& missile = world.AddWeapon(300, weapontest::MISSILE, LatLonPoint(0, 0));
    missile.surfaceHitChance = 100;   // every roll of 0 to 99 hits
    TargetUnit& target = world.AddTarget(301, 'S', 0x1, LatLonPoint(0, 0));
    missile.MissileAttack(&target);
    // The missile's warhead: 4 hits of 200 points of type 0x20.
    ASSERT_EQ(target.hits.size(), 4u);
    EXPECT_EQ(target.hits[0], std::make_pair(200, uint32_t{0x20}));
}

// A warhead record's count is its hits; a count left at 0 is one hit, as the
// weapon's damage rating counts it (it used to strike for nothing).
TEST(MissileAttack, AWarheadCountOfZeroStrikesOnce)
{
    struct Row { uint16_t count; size_t hits; };
    const Row rows[] = {{0, 1}, {1, 1}, {3, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        RunWorld world;
        Weapon& missile = world.AddWeapon(300, weapontest::MISSILE, LatLonPoint(0, 0));
        missile.surfaceHitChance = 100;
        ASSERT_NE(missile.warheads.First(), nullptr);
        missile.warheads.First()->warheadCount = row.count;
        TargetUnit& target = world.AddTarget(301, 'S', 0x1, LatLonPoint(0, 0));
        missile.MissileAttack(&target);
        ASSERT_EQ(target.hits.size(), row.hits);
        EXPECT_EQ(target.hits[0], std::make_pair(200, uint32_t{0x20}));
    }
}

// A sub-munition warhead releases count weapons of the record its value
// names, each one a NewUnitEvent; a count left at 0 releases one (the
// sample rocket torpedo's carried torpedo), as a direct hit's count of 0
// strikes once. A weapon record that does not exist releases nothing.
TEST(MissileAttack, ASubmunitionCountOfZeroReleasesOne)
{
    struct Row { uint16_t record; uint16_t count; size_t released; };
    const Row rows[] = {{weapontest::TORPEDO, 0, 1}, {weapontest::TORPEDO, 1, 1}, {weapontest::TORPEDO, 3, 3},
                        {999, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        RunWorld world;
        Weapon& carrier = world.AddWeapon(300, weapontest::MISSILE, LatLonPoint(0, 0));
        ASSERT_NE(carrier.warheads.First(), nullptr);
        WarheadLink& entry = *carrier.warheads.First();
        entry.warheadType = 2;
        entry.warheadValue = row.record;
        entry.warheadCount = row.count;
        WeaponRun::DetonateWithoutTarget(carrier);
        ASSERT_EQ(world.launched.size(), row.released);
        for (const NewWeaponOrder& order : world.launched) {
            EXPECT_EQ(order.weaponID, weapontest::TORPEDO);
            EXPECT_EQ(order.count, 1);
        }
    }
}

// A chance below 5 is raised to 5: a roll of 4 hits, one of 5 misses.
TEST(MissileAttack, TheFloorChanceOfFive)
{
    struct Row { uint16_t roll; bool hits; };
    const Row rows[] = {{4, true}, {5, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.roll);
        RunWorld world;
        // A seed whose first draw below 100 is the row's roll.
        uint32_t seed = 1;
        for (;; ++seed) {
            RandomGen probe;
            probe.SetSeed(seed);
            if (probe.MPRandom(100) == r.roll)
                break;
        }
        world.state.Generator().SetSeed(seed);
        Weapon& missile = world.AddWeapon(300, weapontest::MISSILE, LatLonPoint(0, 0));
        missile.surfaceHitChance = 0;
        TargetUnit& target = world.AddTarget(301, 'S', 0x1, LatLonPoint(0, 0));
        missile.MissileAttack(&target);
        EXPECT_EQ(!target.hits.empty(), r.hits);
    }
}

// A plane whose side holds no contact on the missile loses its evasion, and
// the line saying so is written even without "-W": to the after-action log.
TEST(MissileAttack, UndetectedMissileLineGoesToTheAfterActionLog)
{
    struct Row { bool attackResolution; size_t messages, aaLines; };
    const Row rows[] = {{false, 0, 1}, {true, 1, 0}};
    const std::string unseen = "Incoming Missile wasn't detected.  Plane lost DATA evasion bonus.";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.attackResolution);
        RunWorld world;
        world.LogToAALog();
        WeaponRunSettings settings;
        settings.attackResolution = r.attackResolution;
        SetWeaponRunSettings(settings);
        auto* record = new PlaneAnnex(7);
        record->airValueUnloaded = 15;
        Annex::Tables().Planes()->Insert(record);
        Weapon& missile = world.AddWeapon(300, weapontest::MISSILE, LatLonPoint(0, 0));
        TargetUnit& plane = world.AddTarget(301, 'P', 0x4, LatLonPoint(0, 0));
        plane.SetAnnexID(7);
        missile.MissileAttack(&plane);
        auto count = [&](const std::vector<std::string>& lines) {
            return static_cast<size_t>(std::count(lines.begin(), lines.end(), unseen));
        };
        EXPECT_EQ(count(world.messages), r.messages);
        EXPECT_EQ(count(world.aaLog), r.aaLines);
    }
}

// The lines of a hit for the player's side (record 1): its own weapon's hit
// on anything, named as the side knows the target, and the end of a unit it
// holds a contact on; a hit on its own unit by a weapon it does not know; a
// hostile weapon its point defence shoots down. Its own losses are told by
// the units themselves, not here.
TEST(MissileAttack, ThePlayersSideIsToldOfItsHitsAndKills)
{
    struct Row {
        const char* what;
        char letter;
        uint16_t weaponSide, targetSide;   // side record; weapon 0: none, of side 1
        bool contactOnTarget, contactOnWeapon, destroyed, shootsDown;
        std::vector<std::string> lines;   // "@" stands for the contact's name (the target's, if both)
        uint32_t contactAge = 0;          // game seconds since the contacts were seen
    };
    const std::vector<Row> rows = {
        {"own missile downs a seen aircraft", 'P', 1, 2, true, false, true, false,
         {"Missile hit @", "@ has been shot down."}},
        // A guided weapon on its own seeker has left its side's record.
        {"own missile off its record downs a seen aircraft", 'P', 0, 2, true, false, true, false,
         {"Missile hit @", "@ has been shot down."}},
        // The side's sonar or radar holding a contact on its own weapon: the
        // weapon kept its own name (it used to be named by that contact).
        {"own missile off its record, seen by its side, downs a seen aircraft", 'P', 0, 2, true, true, true, false,
         {"Missile hit @", "@ has been shot down."}},
        {"own missile hits an unseen aircraft", 'P', 1, 2, false, false, true, false,
         {"Missile hit an unknown target"}},
        {"own missile downs an aircraft seen long ago", 'P', 1, 2, true, false, true, false,
         {"Missile hit @", "@ has been shot down."}, 3600},
        {"a hostile missile hits a ship seen long ago", 'S', 2, 3, true, false, false, false, {}, 3600},
        {"own missile sinks a seen ship", 'S', 1, 2, true, false, true, false,
         {"Missile hit @", "@ has been sunk."}},
        {"an unknown weapon hits an own ship", 'S', 2, 1, false, false, false, false,
         {"Target was hit by an unknown weapon"}},
        {"a seen missile shot down by own defence", 'S', 2, 1, false, true, false, true,
         {"@ has been shot down."}},
        {"hostile missile downs a hostile aircraft", 'P', 2, 2, false, false, true, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RunWorld world;
        SideContacts& player = world.AddRecord(1);
        world.AddRecord(2);
        gam2arena::SetCurrentSide(&player);
        Game2UI2::SetCurrentSideID(1);
        Weapon& missile = world.AddWeapon(300, weapontest::MISSILE, LatLonPoint(0, 0));
        missile.SetName("Missile");
        missile.surfaceHitChance = 100;
        missile.airHitModifier = 70;
        missile.sideEntryID = r.weaponSide;
        missile.SetSideID(r.weaponSide == 0 ? 1 : r.weaponSide);
        TargetUnit& target = world.AddTarget(301, r.letter, r.letter == 'P' ? 0x4 : 0x1, LatLonPoint(0, 0));
        target.SetName("Target");
        Annex::Tables().Planes()->Insert(new PlaneAnnex(7));
        target.SetAnnexID(7);
        target.sideEntryID = r.targetSide;
        target.SetSideID(r.targetSide);
        target.destroyOnHit = r.destroyed;
        target.shootsDown = r.shootsDown;
        std::string seenName;
        for (Unit* seen : {static_cast<Unit*>(&target), static_cast<Unit*>(&missile)}) {
            if (!(seen == &target ? r.contactOnTarget : r.contactOnWeapon))
                continue;
            Contact* contact = new Contact(*seen, 1);
            player.MergeContact(&contact);
            char name[NameString::SIZE + 8] = {};
            player.GetContact(seen->GetID())->GetName(name);
            if (seen == &target || !r.contactOnTarget)
                seenName = name;   // the target's name when the side sees both
        }
        world.SetTime(r.contactAge);
        missile.MissileAttack(&target);
        std::vector<std::string> want;
        for (std::string line : r.lines) {
            if (const size_t at = line.find('@'); at != std::string::npos)
                line.replace(at, 1, seenName);
            want.push_back(line);
        }
        EXPECT_EQ(world.messages, want);
        gam2arena::SetCurrentSide(nullptr);
        Game2UI2::SetCurrentSideID(0);
    }
}

// A hit on a unit of a neutral side is a violation, one between friendly
// sides friendly fire, each for the weapon's side; a hostile side's unit or
// a weapon records nothing.
TEST(MissileAttack, RulesOfEngagementOfAHit)
{
    struct Record { uint16_t side, otherSide, unitID, otherID; bool hostile; char kind; };
    static std::vector<Record>* records = nullptr;
    static uint8_t relation = 0;        // side 1 toward side 2
    static uint8_t backRelation = 0;    // side 2 toward side 1
    struct Row { uint8_t relation, backRelation; uint16_t targetSide; char letter; char kind; bool hostile; };
    const Row rows[] = {
        {3, 1, 2, 'S', 'V', true},    // neutral toward a side hostile to it
        {3, 2, 2, 'S', 'V', false},
        {2, 2, 2, 'S', 'F', false},   // friendly sides
        {0, 0, 1, 'S', 'F', false},   // its own side
        {1, 1, 2, 'S', 0, false},     // hostile: nothing
        {3, 1, 2, 'W', 0, false},     // a weapon hit: nothing
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int{r.relation} << " " << r.letter << " side " << r.targetSide);
        RunWorld world;
        std::vector<Record> seen;
        records = &seen;
        relation = r.relation;
        backRelation = r.backRelation;
        EngagementCalls relations = engagementcalls::WithoutContactCalls();
        relations.getRelation = [](uint16_t side, uint8_t other) -> uint8_t {
            if (side == 1 && other == 2)
                return relation;
            return side == 2 && other == 1 ? backRelation : uint8_t{0};
        };
        std::optional<Seam<EngagementCalls>::Override> relationCalls;
        relationCalls.emplace(EngagementCallsSeam(), relations);
        SideRelations::NoteChange();
        EngagementCalls calls = EngagementCallsSeam().Get();
        calls.recordViolation = [](uint16_t side, bool hostile, uint16_t otherSide, uint16_t violated,
                                   uint16_t violating) {
            records->push_back({side, otherSide, violated, violating, hostile, 'V'});
        };
        calls.recordUnitEvent = [](uint16_t side, uint16_t otherSide, uint16_t unit, uint16_t other) {
            records->push_back({side, otherSide, unit, other, false, 'F'});
        };
        EngagementCallsSeam().Set(calls);
        Weapon& missile = world.AddWeapon(300, weapontest::MISSILE, LatLonPoint(0, 0));
        missile.surfaceHitChance = 100;
        missile.airHitModifier = 70;
        missile.SetSideID(1);
        missile.launcherID = 42;
        TargetUnit& target = world.AddTarget(301, r.letter, 0x1, LatLonPoint(0, 0));
        target.SetSideID(r.targetSide);
        missile.MissileAttack(&target);
        relationCalls.reset();
        SideRelations::NoteChange();
        records = nullptr;
        if (r.kind == 0) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].kind, r.kind);
        EXPECT_EQ(seen[0].side, 1);
        EXPECT_EQ(seen[0].otherSide, r.targetSide);
        EXPECT_EQ(seen[0].unitID, 301);
        EXPECT_EQ(seen[0].otherID, 42);
        EXPECT_EQ(seen[0].hostile, r.hostile);
    }
}

TEST(PointDefenseRules, SectorBits)
{
    struct Row { int32_t bearing, course; uint8_t bit; };
    const Row rows[] = {
        {0, 0, 0x01},
        {50 * ANGLE_PER_DEGREE, 0, 0x02},
        {170 * ANGLE_PER_DEGREE, 0, 0x08},
        {190 * ANGLE_PER_DEGREE, 0, 0x80},   // port side, aft first
        {350 * ANGLE_PER_DEGREE, 0, 0x10},
        {10 * ANGLE_PER_DEGREE, 20 * ANGLE_PER_DEGREE, 0x10},   // relative bearing wraps
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bearing);
        EXPECT_EQ(WeaponRun::SectorBit(r.bearing, r.course), r.bit);
    }
}

// An ECM sensor for point defence: only its type, state and figures count.
class JammerSensor : public StubSensor {
public:
    JammerSensor(uint16_t key, uint32_t caps, int16_t strength) : StubSensor(Sensor::TYPE_ECM, key)
    {
        capabilities = caps;
        jamMargin = strength;
    }
};

TEST(PointDefense, CountermeasuresByWeaponKind)
{
    struct Row { uint32_t kind; int16_t first; uint16_t second; };
    const Row rows[] = {
        {1, 30, 45},   // ECM and IRCM, the larger strength of two ECM sensors
        {16, 45, 0},   // acoustic only
        {4, 0, 0},     // no countermeasure acts on other kinds
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        RunWorld world;
        TargetUnit& ship = world.AddTarget(301, 'S', 0x1, LatLonPoint(0, 0));
        ship.sensors.Insert(new JammerSensor(1, 0x1, 30));
        ship.sensors.Insert(new JammerSensor(2, 0x300000 | 0x1000000, 45));
        auto* broken = new JammerSensor(3, 0xFFF, 90);
        broken->SetState(Sensor::STATE_DAMAGED);
        ship.sensors.Insert(broken);
        Weapon& incoming = world.AddWeapon(300, weapontest::MISSILE, LatLonPoint(100, 0));
        incoming.weaponKind = r.kind;
        EXPECT_FALSE(ship.PointDefense(incoming));
        EXPECT_EQ(incoming.firstCounterValue, r.first);
        EXPECT_EQ(incoming.secondCounterValue, r.second);
    }
}

TEST(PointDefense, LinesOnlyWithBothOptions)
{
    RunWorld world;
    TargetUnit& ship = world.AddTarget(301, 'S', 0x1, LatLonPoint(0, 0));
    ship.sensors.Insert(new JammerSensor(1, 0x1, 30));
    Weapon& incoming = world.AddWeapon(300, weapontest::MISSILE, LatLonPoint(100, 0));
    incoming.weaponKind = 1;
    world.LogToAALog();
    ship.PointDefense(incoming);
    EXPECT_TRUE(world.aaLog.empty());
    WeaponFireSettings options = GetWeaponFireSettings();
    options.showPointDefense = true;
    options.extraShortPointDefense = true;
    SetWeaponFireSettings(options);
    incoming.firstCounterValue = 0;
    ship.PointDefense(incoming);
    ASSERT_EQ(world.aaLog.size(), 1u);
    EXPECT_EQ(world.aaLog[0].rfind("++++++++\n+ Point Defense\n", 0), 0u);
    EXPECT_NE(world.aaLog[0].find("+ Zot! (ECM)\n"), std::string::npos);
    EXPECT_NE(world.aaLog[0].find("+++++++++\n"), std::string::npos);
}

TEST(AreaEffect, BurstRadii)
{
    WeaponRun::Burst b = WeaponRun::PlanBurst(0x2000, 1);   // a 1-kiloton surface burst
    EXPECT_EQ(b.shipKill, 1300);
    EXPECT_EQ(b.shipDamage, 13000);
    EXPECT_EQ(b.subKill, 13);
    EXPECT_EQ(b.subDamage, 1300);
    EXPECT_EQ(b.baseDamage, 130);
    EXPECT_EQ(b.airKill, 1300);
    EXPECT_EQ(b.effectRange, 13000);
    EXPECT_TRUE(b.fallOff);
    b = WeaponRun::PlanBurst(0x2000, 65536 - 500);            // 500 tons
    EXPECT_EQ(b.airKill, 1031);
    EXPECT_TRUE(b.yieldInTons);
    EXPECT_EQ(b.yieldAmount, 500);
    b = WeaponRun::PlanBurst(0x4, 200);                        // a depth charge
    EXPECT_EQ(b.subDamage, 4096);
    EXPECT_EQ(b.effectRange, 4096);
    EXPECT_EQ(b.baseDamage, 200);
    EXPECT_FALSE(b.fallOff);
    b = WeaponRun::PlanBurst(0x800, 75);                       // a cluster
    EXPECT_EQ(b.shownType, 0u);
    EXPECT_EQ(b.shipDamage, 409);
    EXPECT_EQ(b.effectRange, 409);
    EXPECT_EQ(b.baseDamage, 75);
}

TEST(AreaEffect, KillAndDamageRadii)
{
    RunWorld world;
    world.LogToAALog();
    TargetUnit& near = world.AddTarget(301, 'S', 0x1, LatLonPoint(1000, 0));
    TargetUnit& middle = world.AddTarget(302, 'S', 0x1, LatLonPoint(7150, 0));
    TargetUnit& far = world.AddTarget(303, 'S', 0x1, LatLonPoint(14000, 0));
    TargetUnit& resistant = world.AddTarget(304, 'S', 0x1, LatLonPoint(0, 1000));
    resistant.SetFlags(0x40000000);
    near.destroyOnHit = true;
    world.Burst(0x2000, 1);
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_EQ(near.hits[0], std::make_pair(0xEFFF, uint32_t{0x10}));
    ASSERT_EQ(middle.hits.size(), 1u);
    EXPECT_EQ(middle.hits[0].first, 16);   // 130 x 0.5^3
    EXPECT_TRUE(far.hits.empty());
    ASSERT_EQ(resistant.hits.size(), 1u);  // tested at 1500: damaged, not killed
    EXPECT_NE(resistant.hits[0].first, 0xEFFF);
    ASSERT_EQ(world.aaLog.size(), 1u);
    EXPECT_NE(world.aaLog[0].find("Executing Area Effect Weapon Attack\nWeapon Yield       = 1 kilotons\n"),
              std::string::npos);
    EXPECT_NE(world.aaLog[0].find(" has been destroyed by an Area Effect Weapon."), std::string::npos);
    EXPECT_NE(world.aaLog[0].find(" has Shock Resistance."), std::string::npos);
    EXPECT_EQ(world.rings.size(), 6u);
}

TEST(AreaEffect, DepthChargeHurtsOnlySubmarines)
{
    RunWorld world;
    TargetUnit& sub = world.AddTarget(301, 'U', 0x802, LatLonPoint(2000, 0));
    TargetUnit& ship = world.AddTarget(302, 'S', 0x1, LatLonPoint(2000, 0));
    world.Burst(0x4, 200);
    ASSERT_EQ(sub.hits.size(), 1u);
    EXPECT_EQ(sub.hits[0], std::make_pair(200, uint32_t{0x4}));
    EXPECT_TRUE(ship.hits.empty());
    EXPECT_TRUE(world.rings.empty());
}

TEST(AreaEffect, ClusterNamedNoneReachesOnlyItsShortRadius)
{
    RunWorld world;
    world.LogToAALog();
    TargetUnit& inside = world.AddTarget(301, 'S', 0x1, LatLonPoint(300, 0));
    TargetUnit& outside = world.AddTarget(302, 'S', 0x1, LatLonPoint(500, 0));
    world.Burst(0x800, 75);
    ASSERT_EQ(inside.hits.size(), 1u);
    EXPECT_EQ(inside.hits[0], std::make_pair(75, uint32_t{0x800}));
    EXPECT_TRUE(outside.hits.empty());
    ASSERT_EQ(world.aaLog.size(), 1u);
    EXPECT_NE(world.aaLog[0].find("Weapon type        = None\n"), std::string::npos);
    EXPECT_EQ(world.aaLog[0].find("Weapon Yield"), std::string::npos);
}

}  // namespace
