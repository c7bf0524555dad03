// WeaponEngagementTest.cpp: the engagement checks of a weapon record: the
// reason bits and the reject mask, copies for a second record of the same
// weapon, decoys without a target, nuclear release, the bomb drop range,
// the plane's range bonus, the range limits at the motion an order to fire
// takes the target to have, and the mount's query and fire request.
#include <gtest/gtest.h>

#include "WeaponWorld.h"
#include "annex/TimedRecord.h"
#include "core/NavMath.h"
#include "engagement/EngagementCalls.h"
#include "engagement/WeaponRun.h"
#include "units/Weapon.h"

namespace {

using namespace weapontest;

constexpr uint16_t TARGET = 50;
constexpr int32_t TENTH = 409;

class Engagement : public testing::Test, public WeaponWorld {
protected:
    Engagement()
    {
        target = &AddUnit(TARGET, 'S', 0x1, LatLonPoint(4096, 0));
    }
    uint16_t Build(WeaponRec& rec, uint32_t mask, int32_t tenths, uint16_t reject, uint16_t targetID = TARGET)
    {
        chain.DeleteAll();   // else an entry of the same weapon is copied
        rec.BuildEngagement(mask, NavVector(tenths * TENTH, 0), chain, *mount, SHIP, targetID, 0, 0,
                            LatLonPoint(4096, 0), reject);
        if (Count() == 0)
            return 0xFFFF;   // nothing kept
        return chain.Last()->resultBits;
    }
    size_t Count() const
    {
        size_t n = 0;
        for (const TimedRecord* r = chain.First(); r != nullptr; r = r->GetNext())
            ++n;
        return n;
    }
    bool Can(WeaponRec& rec, uint32_t mask, int32_t tenths, uint16_t targetID = TARGET)
    {
        TimedRecord request;
        request.idA = SHIP;
        request.idD = targetID;
        request.position = LatLonPoint(4096, 0);
        return rec.CanEngage(mask, NavVector(tenths * TENTH, 0), request, 0, 0, *mount);
    }

    // The torpedo guided at 40 knots, minimum range 2 tenths, loaded.
    WeaponRec& GuidedTorpedo()
    {
        auto* plant = new PropulsionAnnex(8);
        plant->speedTable[1][0] = {30000, -30000, 40};
        Annex::Tables().Propulsions()->Insert(plant);
        WeaponAnnex& record = Record(TORPEDO);
        record.propulsionIDs.Insert(new IDNode(8));
        record.prepared = true;
        record.guided = true;
        record.cruiseLimit = 1000000;
        record.minRange = 2;
        return Load(1, TORPEDO, 4, 4);
    }

    contacttest::FakeUnit* target = nullptr;
    TimedRecordChain chain;
};

TEST_F(Engagement, ReasonBitsAndTheRejectMask)
{
    WeaponRec& gun = Load(1, GUN, 100, 5);
    EXPECT_EQ(Build(gun, 0x1, 30, 0xFFFF), 0);   // nothing against it
    EXPECT_EQ(chain.Last()->quantity, 100);
    EXPECT_EQ(chain.Last()->weaponRecKey, 1);
    EXPECT_EQ(chain.Last()->mountKey, mount->GetKey());
    EXPECT_EQ(Build(gun, 0x1, 50, 0), ATTACK_OUT_OF_RANGE);   // kept with its reason
    EXPECT_EQ(Build(gun, 0x1, 50, 0xFFFF), 0xFFFF);           // not kept
    EXPECT_EQ(Build(gun, 0x2, 30, 0), ATTACK_NOT_CAPABLE);
    chain.DeleteAll();
    Record(GUN).minRange = 10;
    EXPECT_EQ(Build(gun, 0x1, 5, 0), ATTACK_TOO_CLOSE);
    chain.DeleteAll();
    Record(GUN).minLaunchSpeed = 10;
    Record(GUN).maxLaunchAltitude = 5;
    ship->SetAltitude(20);
    EXPECT_EQ(Build(gun, 0x1, 30, 0), ATTACK_SPEED_TOO_LOW | ATTACK_ALTITUDE_TOO_HIGH);
    EXPECT_EQ(Build(gun, 0x1, 30, 0, 0), ATTACK_SPEED_TOO_LOW | ATTACK_ALTITUDE_TOO_HIGH
                                             | ATTACK_NOT_BOL_CAPABLE);   // no target unit
}

TEST_F(Engagement, EmptyLoadIsRejectedAtOnceOrReported)
{
    WeaponRec& empty = Load(1, GUN, 0, 0);
    EXPECT_EQ(Build(empty, 0x1, 30, 0x1), 0xFFFF);
    EXPECT_EQ(Build(empty, 0x1, 30, 0), ATTACK_NO_AMMO);
    EXPECT_FALSE(Can(empty, 0x1, 30));
}

TEST_F(Engagement, SecondRecordOfTheWeaponIsCopied)
{
    WeaponRec& first = Load(1, GUN, 100, 5);
    WeaponRec& second = Load(2, GUN, 7, 5);
    Build(first, 0x1, 30, 0);
    Record(GUN).maxRange = 1;   // a fresh build would now find it out of range
    EXPECT_TRUE(second.CopyEngagement(chain, SHIP, TARGET, *mount, 0));
    ASSERT_EQ(Count(), 2u);
    EXPECT_EQ(chain.Last()->weaponRecKey, 2);
    EXPECT_EQ(chain.Last()->quantity, 7);
    EXPECT_EQ(chain.Last()->resultBits, 0);
    EXPECT_FALSE(second.CopyEngagement(chain, SHIP, 99, *mount, 0));
}

// Where a unit's query starts the weapons' search of the chain: just before
// the first entry of the firing unit and target, so that a copy started
// there takes that same first entry, and past the last record when none is
// held yet, so that an entry the query itself appends is still found.
TEST_F(Engagement, CopySearchStartsBeforeTheFirstEntryOfThePair)
{
    EXPECT_EQ(WeaponRec::EngagementScanStart(chain, SHIP, TARGET), nullptr);   // empty
    WeaponRec& first = Load(1, GUN, 100, 5);
    WeaponRec& second = Load(2, GUN, 7, 5);
    const auto add = [&](uint16_t firingID, uint16_t targetID, uint16_t bits) {
        auto* record = new TimedRecord;
        record->idA = firingID;
        record->idD = targetID;
        record->weaponID = GUN;
        record->resultBits = bits;
        chain.Append(record);
        return record;
    };
    add(SHIP, 99, 1);
    const TimedRecord* const otherShip = add(SHIP + 1, TARGET, 2);
    EXPECT_EQ(WeaponRec::EngagementScanStart(chain, SHIP, TARGET), otherShip);   // none: the last
    add(SHIP, TARGET, 4);
    add(SHIP, TARGET, 8);
    EXPECT_EQ(WeaponRec::EngagementScanStart(chain, SHIP, TARGET), otherShip);
    EXPECT_EQ(WeaponRec::EngagementScanStart(chain, SHIP, 99), nullptr);   // the first record is one
    EXPECT_TRUE(first.CopyEngagement(chain, SHIP, TARGET, *mount, 0, otherShip));
    EXPECT_EQ(chain.Last()->resultBits, 4);   // the first entry of the pair, as a search from the start
    EXPECT_FALSE(second.CopyEngagement(chain, SHIP, 99, *mount, 0, otherShip));   // before the start

    // An entry appended after the start was taken is found from there.
    chain.DeleteAll();
    add(SHIP, 99, 1);
    const TimedRecord* const start = WeaponRec::EngagementScanStart(chain, SHIP, TARGET);
    EXPECT_EQ(start, chain.First());
    add(SHIP, TARGET, 16);
    EXPECT_TRUE(second.CopyEngagement(chain, SHIP, TARGET, *mount, 0, start));
    EXPECT_EQ(chain.Last()->resultBits, 16);
    EXPECT_EQ(chain.Last()->quantity, 7);
}

// A surface unit that answers, as a ship does, its sensor height (tens of
// metres above the water) as its altitude.
class MastedShip : public contacttest::FakeUnit {
public:
    using FakeUnit::FakeUnit;
    int16_t GetAltitude() const override { return 4; }
};

TEST_F(Engagement, IncomingWeaponRuleLooksAtWhatItIsAimedAt)
{
    constexpr uint16_t CIWS = 8, MISSILE_IN = 300, PLANE = 60, MASTED = 61;
    AddWeapon(CIWS, 8, 0x8, 0, 40);
    WeaponRec& gun = Load(1, CIWS, 100, 5);
    auto& plane = AddUnit(PLANE, 'P', 0x4, LatLonPoint(0, 8192));
    plane.SetAltitude(100);
    auto* missile = new Weapon();
    missile->SetKey(MISSILE_IN);
    missile->weaponKind = 1;
    missile->SetPosition(LatLonPoint(4096, 0));
    missile->launcherID = PLANE;   // fired by a plane, at the ship
    missile->targetID = SHIP;
    missile->targetLocked = 1;
    units.Insert(missile);
    struct Case {
        uint16_t aimedAt;
        uint8_t locked;
        uint8_t seeker;
        bool engaged;
    };
    // A ship answers its sensor height as its altitude; it is still on the
    // sea, and a missile aimed at it is coming at a ship.
    auto* masted = new MastedShip(MASTED, 'S', 0x1);
    masted->SetPosition(LatLonPoint(0, -8192));
    units.Insert(masted);
    const Case cases[] = {
        {SHIP, 1, 1, true},     // coming at the defender
        {MASTED, 1, 1, true},   // coming at a ship beside it
        {PLANE, 1, 1, false},   // aimed at an airborne plane
        {SHIP, 0, 1, false},    // searching, locked on nothing
        {SHIP, 0, 0, true},
    };
    for (const Case& c : cases) {
        missile->targetID = c.aimedAt;
        missile->targetLocked = c.locked;
        missile->seekerActive = c.seeker;
        EXPECT_EQ(Can(gun, 0x8, 10, MISSILE_IN), c.engaged) << c.aimedAt << int(c.locked) << int(c.seeker);
        EXPECT_EQ(Build(gun, 0x8, 10, 0, MISSILE_IN), c.engaged ? 0 : ATTACK_NOT_CAPABLE) << c.aimedAt;
        EXPECT_EQ(Build(gun, 0x8, 10, 0x2, MISSILE_IN) == 0xFFFF, !c.engaged) << c.aimedAt;
    }
}

TEST_F(Engagement, TorpedoNeedsASuitableLaunchPoint)
{
    WeaponRec& torpedo = Load(1, TORPEDO, 4, 4);
    WeaponRec& gun = Load(2, GUN, 4, 4);
    // Without a map no point is valid: only the torpedo is held back.
    EXPECT_EQ(Build(torpedo, 0x2, 5, 0) & ATTACK_BAD_LOCATION, ATTACK_BAD_LOCATION);
    EXPECT_EQ(Build(gun, 0x1, 5, 0) & ATTACK_BAD_LOCATION, 0);
    EngagementCalls calls = EngagementCallsSeam().Get();
    calls.pointValidForType = [](const LatLonPoint&, int16_t type) { return type == 4; };
    EngagementCallsSeam().Set(calls);
    EXPECT_EQ(Build(torpedo, 0x2, 5, 0) & ATTACK_BAD_LOCATION, 0);
}

TEST_F(Engagement, DecoyWithoutTargetTakesAnyMask)
{
    WeaponRec& decoy = Load(1, DECOY, 4, 4);
    EXPECT_EQ(Build(decoy, 0x1000, 0, 0, 0) & ATTACK_NOT_CAPABLE, 0);
    EXPECT_EQ(Build(decoy, 0x1000, 0, 0x2), 0xFFFF);   // a target it cannot decoy: refused
    Record(DECOY).surfaceChance = 30;
    EXPECT_EQ(Build(decoy, 0x800, 0, 0) & ATTACK_NOT_CAPABLE, 0);
}

TEST_F(Engagement, NuclearReleaseFollowsTheOption)
{
    auto* nuke = new WarheadAnnex(2);
    nuke->warheadType = 0x2000;
    Annex::Tables().Warheads()->Insert(nuke);
    Record(GUN).warheadIDs.Insert(new IDNode(2));
    WeaponRec& gun = Load(1, GUN, 10, 5);
    EXPECT_EQ(Build(gun, 0x1, 30, 0), ATTACK_NO_NUCLEAR_RELEASE);
    EXPECT_EQ(chain.Last()->value16, 65535);
    WeaponFireSettings settings;
    settings.useNukes = true;
    SetWeaponFireSettings(settings);
    EXPECT_EQ(Build(gun, 0x1, 30, 0), 0);
}

TEST_F(Engagement, BombDropRange)
{
    ship->SetAltitude(20000);   // the formula on a stored difference of 20000
    ship->speed = 400;          // D = 400 x 200 / 480 = 166 tenths
    WeaponRec& bomb = Load(1, BOMB, 4, 4);
    EXPECT_TRUE(Can(bomb, 0x1, 166));
    EXPECT_FALSE(Can(bomb, 0x1, 167));
    EXPECT_EQ(Build(bomb, 0x1, 166, 0), 0);
    EXPECT_EQ(Build(bomb, 0x1, 167, 0), ATTACK_OUT_OF_RANGE);
    // Below the target the drop range is the least, 20.
    target->SetAltitude(30000);
    EXPECT_TRUE(Can(bomb, 0x1, 20));
    EXPECT_FALSE(Can(bomb, 0x1, 21));
}

TEST_F(Engagement, PlaneGetsARangeBonus)
{
    auto& plane = AddUnit(60, 'P', 0x4, LatLonPoint(0, 0));
    plane.speed = 480;
    state.SetStepLength(15);   // B = 480 x 15 / 360 = 20
    Record(GUN).maxRange = 80;
    auto* wing = new Mount(2);
    wing->SetOwner(&plane);
    plane.mounts.Insert(wing);
    auto* rec = new WeaponRec(1);
    rec->weaponID = GUN;
    rec->shotsLeft = 100;
    wing->weapons.Insert(rec);
    TimedRecord request;
    request.idA = 60;
    request.idD = TARGET;
    EXPECT_TRUE(rec->CanEngage(0x1, NavVector(99 * TENTH, 0), request, 0, 0, *wing));
    EXPECT_TRUE(rec->CanEngage(0x1, NavVector(100 * TENTH, 0), request, 0, 0, *wing));
    EXPECT_FALSE(rec->CanEngage(0x1, NavVector(101 * TENTH, 0), request, 0, 0, *wing));
    // The same shot from the ship's mount: no bonus.
    EXPECT_FALSE(Can(*rec, 0x1, 99));
}

// A planner may take another course and speed for the target than the order
// to fire will (a mission assumes it runs away; the fire takes the contact's
// own). The guided torpedo (40 knots, minimum range 2 tenths = 818 units,
// maximum 100 tenths) is offered exactly when the fire would take the shot:
// else a target just inside the minimum range at the fire's motion, outside
// it at the planner's, is offered and refused for ever.
TEST_F(Engagement, ShotIsOfferedOnlyWhenTheFireWouldTakeIt)
{
    WeaponRec& torpedo = GuidedTorpedo();
    constexpr int32_t NORTH = 0;   // away from the ship: the target lies north of it
    constexpr int32_t SOUTH = 180 * ANGLE_PER_DEGREE;
    constexpr uint16_t RANGE_BITS = ATTACK_TOO_CLOSE | ATTACK_OUT_OF_RANGE;
    struct Case {
        int32_t units;        // the target's range
        int32_t planCourse;   // the planner's motion
        uint16_t planSpeed;
        int32_t fireCourse;   // the fire's motion
        uint16_t fireSpeed;
        uint16_t bits;        // range reasons left standing
    };
    const Case cases[] = {
        {786, NORTH, 5, NORTH, 5, 0},                   // the same motion: meets at 898, 2 tenths
        {786, NORTH, 5, NORTH, 0, ATTACK_TOO_CLOSE},    // stopped at the fire: 786, 1 tenth
        {786, NORTH, 5, SOUTH, 5, ATTACK_TOO_CLOSE},    // closing at the fire: 698
        {816, NORTH, 5, NORTH, 0, ATTACK_TOO_CLOSE},    // just short of 2 tenths
        {818, NORTH, 5, NORTH, 0, 0},
        {900, NORTH, 5, SOUTH, 0, 0},
        {700, NORTH, 5, NORTH, 0, ATTACK_TOO_CLOSE},    // too close at either
        {38000, SOUTH, 5, SOUTH, 0, 0},                 // 92 tenths when stopped
        {38000, SOUTH, 5, NORTH, 5, ATTACK_OUT_OF_RANGE},   // runs away at the fire: 106 tenths
    };
    for (const Case& c : cases) {
        const LatLonPoint where(c.units, 0);
        target->SetPosition(where);
        const NavVector toTarget = NavMath::Get_Vector(ship->GetPosition(), where);
        const AimMotion atFire{c.fireCourse, c.fireSpeed};
        chain.DeleteAll();
        torpedo.BuildEngagement(0x2, toTarget, chain, *mount, SHIP, TARGET, c.planCourse, c.planSpeed, where, 0,
                                nullptr, &atFire);
        ASSERT_EQ(Count(), 1u) << c.units;
        EXPECT_EQ(chain.Last()->resultBits & RANGE_BITS, c.bits) << c.units << " " << c.fireSpeed;
        TimedRecord request = *chain.Last();
        EXPECT_EQ(torpedo.CanEngage(0x2, toTarget, request, c.fireCourse, c.fireSpeed, *mount), c.bits == 0)
            << c.units << " " << c.fireSpeed;
    }
    // Without the fire's motion the planner's own stands: the shot of the
    // second case would be offered.
    target->SetPosition(LatLonPoint(786, 0));
    chain.DeleteAll();
    torpedo.BuildEngagement(0x2, NavMath::Get_Vector(ship->GetPosition(), LatLonPoint(786, 0)), chain, *mount,
                            SHIP, TARGET, NORTH, 5, LatLonPoint(786, 0), 0);
    ASSERT_EQ(Count(), 1u);
    EXPECT_EQ(chain.Last()->resultBits & RANGE_BITS, 0);
}

// The unit's list for a mission's plan (mode 0x1207: the course taken as the
// bearing from the shooter, a reason 0x200 or 0x1000 refusing the shot) on a
// contact 786 units off, closing at 5 knots: running away it would be met
// 2 tenths off, but the order to fire takes the contact's course, meets it
// 1 tenth off and refuses. The plan keeps no shot; a list that keeps every
// entry shows the reason.
TEST_F(Engagement, PlanOnAContactKeepsNoShotTheFireWouldRefuse)
{
    GuidedTorpedo();
    EngagementCalls calls = EngagementCallsSeam().Get();
    calls.pointValidForType = [](const LatLonPoint&, int16_t) { return true; };
    EngagementCallsSeam().Set(calls);
    const LatLonPoint where(786, 0);
    target->SetPosition(where);
    ship->sideEntryID = 1;
    SideContacts& side = AddRecord(1);
    Contact* seen = new Contact(*target, 1);
    side.MergeContact(&seen);
    Contact* const contact = side.GetContact(TARGET);
    ASSERT_NE(contact, nullptr);
    contact->knownBits = ContactKnown::SPEED | ContactKnown::COURSE;
    contact->speed = 5;
    const NavVector toTarget = NavMath::Get_Vector(ship->GetPosition(), where);
    struct Case {
        uint16_t course;   // the contact's, whole degrees
        uint32_t flags;
        size_t kept;
        uint16_t rangeBits;
    };
    const Case cases[] = {
        {180, 0x1207, 0, 0},                 // closing: refused at the fire, not planned
        {180, 0, 1, ATTACK_TOO_CLOSE},
        {0, 0x1207, 1, 0},                   // running away: the fire meets it 2 tenths off
        {360, 0x1207, 1, 0},                 // a course of a full turn is the same
    };
    for (const Case& c : cases) {
        contact->course = c.course;
        chain.DeleteAll();
        UnitDefense::BuildEngagementList(*ship, 0x2, TARGET, toTarget, chain, c.flags);
        ASSERT_EQ(Count(), c.kept) << c.course << " " << c.flags;
        if (c.kept == 0)
            continue;
        EXPECT_EQ(chain.Last()->resultBits & (ATTACK_TOO_CLOSE | ATTACK_OUT_OF_RANGE), c.rangeBits) << c.course;
    }
}

TEST_F(Engagement, MountQueryAndFireRequest)
{
    Load(1, GUN, 100, 5);
    Load(2, MISSILE, 0, 0);
    Mount::EngagementQuery query;
    query.targetMask = 0x1;
    query.toTarget = NavVector(30 * TENTH, 0);
    query.chain = &chain;
    query.firingID = 0;   // the mount names its owner as the firing unit
    query.targetID = TARGET;
    query.rejectMask = 0x1;
    mount->QueryEngagements(query, LatLonPoint(4096, 0));
    ASSERT_EQ(Count(), 1u);
    EXPECT_EQ(chain.First()->weaponID, GUN);
    EXPECT_EQ(chain.First()->idA, SHIP);
    TimedRecord request = *chain.First();
    request.position = LatLonPoint(4096, 0);
    EXPECT_TRUE(mount->FireWeapon(0x1, NavVector(30 * TENTH, 0), request, 0, 0));
    request.weaponRecKey = 9;
    EXPECT_FALSE(mount->FireWeapon(0x1, NavVector(30 * TENTH, 0), request, 0, 0));
    chain.DeleteAll();
    mount->SetState(Mount::STATE_BUSY);
    mount->QueryEngagements(query, LatLonPoint(4096, 0));
    EXPECT_EQ(Count(), 0u);
}

}  // namespace
