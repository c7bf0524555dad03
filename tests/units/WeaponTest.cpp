// WeaponTest.cpp: a weapon built from its record (attack mask, warheads,
// copied figures), its answers as a target (mask by kind, signatures,
// altitude), its target bookkeeping with the launcher and guiding sensor,
// the status time, and its record through the unit list, damaged forms
// refused. Sonobuoy lines: buoys joining and leaving, the ends, vector and
// listening area, the distance the listening measures, the line's record.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "annex/AnnexTables.h"
#include "core/NavMath.h"
#include "core/StreamFields.h"
#include "core/Units.h"
#include "units/SensorChannel.h"
#include "units/SonobuoyLine.h"
#include "units/UnitList.h"
#include "units/UnitTestSupport.h"
#include "units/UnitsCalls.h"
#include "units/Weapon.h"
#include "support/StatusRows.h"

namespace {

using namespace unittest;

// MISSING is given no record in the fixture, so building from it exercises the failed lookup.
constexpr uint16_t MISSILE = 1, DECOY = 2, MISSING = 99;


// A world with an arena unit list, a weapon annex and the weapon and line
// classes registered.
class Weapons : public testing::Test {
protected:
    // The constructor saves each global setting as it replaces it and the destructor puts it back,
    // so one test's registrations and tables don't leak into the next.
    Weapons()
    {
        previousList = UnitList::SetArenaList(&units);
        // Register hands back the maker it replaces. Registering null here serves to fetch the old
        // makers of 'W' and 'L' before the two class registrations below set the real ones.
        previousW = UnitFactory::Register('W', nullptr);
        previousL = UnitFactory::Register('L', nullptr);
        // Lists saved in these tests can hold plain 'S' units, and loading them back needs a maker
        // for that letter.
        previousS = UnitFactory::Register('S', &MakeTestUnit<'S'>);
        RegisterWeaponClass();
        RegisterSonobuoyLineClass();
        // The tables must exist before the records below can be inserted into them.
        Annex::Tables().Create();
        AnnexTables& t = Annex::Tables();
        auto* blast = new WarheadAnnex(5);
        blast->warheadType = 0x400;
        blast->damage = 120;
        blast->count = 2;
        t.Warheads()->Insert(blast);
        auto* bomblets = new WarheadAnnex(6);
        bomblets->warheadType = 2;
        bomblets->damage = 7;   // the weapon it releases
        bomblets->count = 12;
        t.Warheads()->Insert(bomblets);
        // The missile's sensor list names this record by its id, 3, and the weapon's first sensor
        // takes its type from here.
        auto* suite = new SensorAnnex(3);
        suite->sensorType = Sensor::TYPE_RADAR_SUITE;
        t.Sensors()->Insert(suite);

        auto* missile = new WeaponAnnex(MISSILE);
        missile->weaponKind = WeaponKind::ECM_COUNTERED;
        missile->targetMask = 0x5;
        for (uint16_t id : {5, 6, 6, 40})
            missile->warheadIDs.Insert(new IDNode(id));
        missile->sensors.Insert(new IDRecord(3, 0));
        // Each triple gets a different slot and a different figure, so a copy into the wrong field
        // or the wrong slot shows up in the build test.
        missile->triple1.Set(0, 11);
        missile->triple3.Set(1, 33);
        missile->triple5.Set(2, 55);
        missile->surfaceChance = 70;
        missile->surfaceChanceFar = 40;
        // A negative figure checks that the sign survives the copy into the weapon.
        missile->airChance = -5;
        missile->airChanceLong = 9;
        missile->value1 = 3;
        missile->launchAltitude = 4;
        missile->weaponFlags = 0x2001;
        missile->climbRate = 250;
        missile->className.Set("Sea Lance");
        t.Weapons()->Insert(missile);
        auto* decoy = new WeaponAnnex(DECOY);
        decoy->weaponKind = WeaponKind::DECOY;
        // The mask 0x3 is there to be overridden: a decoy must answer with DECOY_TARGET_MASK
        // whatever its record says.
        decoy->targetMask = 0x3;
        t.Weapons()->Insert(decoy);
    }
    ~Weapons() override
    {
        // Deleting a weapon can reach its launcher's tally or its sonobuoy line, as tests below
        // rely on. The units are therefore told to forget their memberships before the list is
        // emptied, when the unit reached for might already be gone.
        for (Unit* u = units.First(); u != nullptr; u = u->GetNext())
            u->ForgetMemberships();
        units.DeleteAll();
        Annex::Tables().Delete();
        UnitFactory::Register('W', previousW);
        UnitFactory::Register('L', previousL);
        UnitFactory::Register('S', previousS);
        // The arena list is put back last, so the deletions above still run with this fixture's
        // list in place.
        UnitList::SetArenaList(previousList);
    }

    // Gives the unit its id and puts it in the arena list, where launchers, lines and tests look
    // it up by that id. The fixture deletes what is still in the list at the end, so a test that
    // takes a unit out must delete it or insert it again.
    template <class T>
    T* Add(T* unit, uint16_t id)
    {
        unit->SetKey(id);
        units.Insert(unit);
        return unit;
    }

    // Declared before the unit list, so it is built first and destroyed after it.
    UnitWorld world;
    UnitList units;
    UnitList* previousList = nullptr;
    UnitFactory::Maker previousW = nullptr;
    UnitFactory::Maker previousL = nullptr;
    UnitFactory::Maker previousS = nullptr;
};

TEST_F(Weapons, BuildsFromItsRecord)
{
    Weapon w(MISSILE);
    EXPECT_EQ(w.GetAnnexID(), MISSILE);
    EXPECT_EQ(w.attackMask, 0x5u);
    // The record's class name becomes the weapon's name, while GetClassName answers with the type
    // letter.
    EXPECT_STREQ(w.GetName().Text(), "Sea Lance");
    EXPECT_STREQ(w.GetClassName().Text(), "W");
    // The record's triple1 lands in signature4, triple3 in aspectValues[0] and triple5 in
    // aspectValues[2], each in the slot it was set in.
    EXPECT_EQ(w.signature4.Get(0), 11);
    EXPECT_EQ(w.aspectValues[0].Get(1), 33);
    EXPECT_EQ(w.aspectValues[2].Get(2), 55);
    EXPECT_EQ(w.surfaceHitChance, 70);
    EXPECT_EQ(w.secondHitValue, 40);
    EXPECT_EQ(w.airHitModifier, -5);
    EXPECT_EQ(w.fourthHitValue, 9);
    EXPECT_EQ(w.guidanceByte, 3);
    EXPECT_EQ(w.firstCounterValue, 4);
    EXPECT_EQ(w.weaponFlags, 0x2001u);
    EXPECT_EQ(w.secondCounterValue, 250);
    ASSERT_NE(w.sensors.First(), nullptr);
    EXPECT_EQ(w.sensors.First()->GetSensorType(), Sensor::TYPE_RADAR_SUITE);
    // A positive argument gives the climb rate as it stands, 250, and a negative one gives twice
    // that, 500.
    EXPECT_EQ(w.GetCountermeasure(1), 250);
    EXPECT_EQ(w.GetCountermeasure(-1), 500);
}

TEST_F(Weapons, WarheadsInRecordOrderDuplicatesKeptMissingTypeZero)
{
    // The record's list holds 5, 6, 6 and 40, which has no warhead record.
    Weapon w(MISSILE);
    std::vector<std::tuple<uint32_t, uint16_t, uint16_t>> got;
    for (const WarheadLink* l = w.warheads.First(); l != nullptr; l = l->GetNext())
        got.emplace_back(l->warheadType, l->warheadValue, l->warheadCount);
    std::vector<std::tuple<uint32_t, uint16_t, uint16_t>> want{
        {0x400, 120, 2}, {2, 7, 12}, {2, 7, 12}, {WarheadLink::NO_WARHEAD_TYPE, 0, 0}};
    // Record 40 is not found but still yields a link, with NO_WARHEAD_TYPE and zero figures, so
    // four ids give four links.
    EXPECT_EQ(got, want);
}

TEST_F(Weapons, DecoyTakesMask16AndMissingRecordGivesEmptyWeapon)
{
    Weapon decoy(DECOY);
    EXPECT_EQ(decoy.attackMask, DECOY_TARGET_MASK);
    EXPECT_EQ(decoy.GetTargetMask(), DECOY_TARGET_MASK);
    Weapon none(MISSING);
    // A failed lookup leaves the annex id at 0 and does not keep the 99 that was asked for.
    EXPECT_EQ(none.GetAnnexID(), 0);
    EXPECT_EQ(none.warheads.First(), nullptr);
    EXPECT_EQ(none.weaponKind, 0u);
    // Even a mask written straight into the field is ignored for a decoy: GetAttackMask answers
    // from the weapon's kind.
    decoy.attackMask = 0x4;
    EXPECT_EQ(decoy.GetAttackMask(), DECOY_TARGET_MASK);
}

TEST_F(Weapons, TargetMaskByKind)
{
    // Each pair is a weapon kind and the mask it must answer with. Kinds 256 and 0 have no mask of
    // their own and give 0.
    const std::pair<uint32_t, uint32_t> cases[] = {{1, 8}, {16, 0x800}, {4096, 0x1000}, {256, 0}, {0, 0}};
    for (auto [kind, mask] : cases) {
        Weapon w;
        w.weaponKind = kind;
        // The attack mask is filled with other bits to show that the target mask comes from the
        // kind and not from this field.
        w.attackMask = 0xFF;
        EXPECT_EQ(w.GetTargetMask(), mask) << "kind " << kind;
    }
}

TEST_F(Weapons, SignaturesByAltitudeAndRunningTorpedo)
{
    Weapon w;
    w.aspectValues[0].Set(1, 40);
    w.signature4.Set(1, 100);
    struct Case { int16_t altitude; int16_t visual; };
    // The visual signature is the stored 40, raised to 90 at altitudes 9 and 10. The cases 8 and
    // 11 sit just outside that band and pin both of its edges.
    for (Case c : {Case{0, 40}, Case{8, 40}, Case{9, 90}, Case{10, 90}, Case{11, 40}}) {
        w.SetAltitude(c.altitude);
        EXPECT_EQ(w.GetVisualSignature(1), c.visual) << c.altitude;
    }
    w.weaponKind = WeaponKind::TORPEDO;
    auto* plant = new PropulsionPlant;
    plant->SetKey(1);
    w.plants.Insert(plant);
    // The weapon finds its running plant by this key, so the key must match a plant in its list
    // for the setting to count.
    w.plantKey = plant->GetKey();
    plant->setting = PlantSetting::CRUISE;
    EXPECT_EQ(w.GetFirstSonarSignature(1), 100);
    plant->setting = PlantSetting::FULL;
    // A torpedo at full setting is louder by a fifth: 100 becomes 120.
    EXPECT_EQ(w.GetFirstSonarSignature(1), 120);
    // The plant still runs at full, so the return to 100 shows that the increase belongs to the
    // torpedo kind alone.
    w.weaponKind = WeaponKind::ECM_COUNTERED;
    EXPECT_EQ(w.GetFirstSonarSignature(1), 100);
}

TEST_F(Weapons, SonobuoyAtSurfaceClassCodeHasAltitudeZero)
{
    Weapon w;
    w.SetAltitude(-5);
    EXPECT_EQ(w.GetAltitude(), -5);
    // The extra low bit shows that the class code is recognised with other state bits set beside
    // it.
    w.SetStateFlags(Weapon::SURFACE_CLASS_CODE | 0x1);
    EXPECT_EQ(w.GetAltitude(), 0);
    w.SetStateFlags(0xA000);
    // With 0xA000 the code no longer matches and -5 comes back, so the 0 was an answer given on
    // the way out and the stored altitude was not overwritten.
    EXPECT_EQ(w.GetAltitude(), -5);
}

TEST_F(Weapons, TargetBookkeepingKeepsLauncherTallyAndReleasesGuidingSensor)
{
    auto* launcher = Add(new TestUnit('S'), 10);
    auto* sensor = new TestSensor(Sensor::TYPE_RADAR);
    sensor->SetKey(3);
    launcher->sensors.Insert(sensor);
    // The sensor must already track target 300, or there would be nothing for ClearTarget to
    // release.
    sensor->trackedTargets.Insert(new TrackedTarget(300, 1));
    auto* w = Add(new Weapon, 20);
    w->launcherID = 10;
    w->guideSensorID = sensor->GetKey();
    // Setting the target locks it and enters it in the launcher's tally. The launcher is found
    // through its id, so it must be in the arena list first.
    w->SetTarget(300);
    EXPECT_EQ(w->targetLocked, 1);
    ASSERT_NE(launcher->WeaponTallies().Find(300), nullptr);
    w->ClearTarget(300);
    EXPECT_EQ(w->targetLocked, 0);
    EXPECT_EQ(w->targetID, 0);
    EXPECT_EQ(launcher->WeaponTallies().Find(300), nullptr);
    EXPECT_EQ(sensor->trackedTargets.Find(300), nullptr);

    // Another id leaves the target; a launcher gone is skipped.
    w->SetTarget(301);
    w->ClearTarget(999);
    EXPECT_EQ(w->targetID, 301);
    // No unit has id 77. Clearing must still reset the weapon's own target when the launcher can't
    // be found.
    w->launcherID = 77;
    w->ClearTarget(301);
    EXPECT_EQ(w->targetID, 0);
}

TEST_F(Weapons, DamageDestroysAndDestructionClearsTheTally)
{
    auto* launcher = Add(new TestUnit('S'), 10);
    auto* w = Add(new Weapon, 20);
    w->launcherID = 10;
    w->SetTarget(300);
    // These bits are set so that the check below can see the destruction clear them.
    w->SetFlags(0x3000);
    // A single point of damage is enough to destroy a weapon.
    EXPECT_EQ(w->TakeDamage(1, 0), 1);
    EXPECT_TRUE(w->TestFlags(Weapon::DESTROYED));
    EXPECT_FALSE(w->TestFlags(0x3000));
    EXPECT_EQ(launcher->WeaponTallies().Find(300), nullptr);

    auto* second = Add(new Weapon, 21);
    second->launcherID = 10;
    second->SetTarget(302);
    // The weapon leaves the list before it is deleted, or the fixture would delete it a second
    // time. Here the deletion itself must clear the tally, with no damage and no ClearTarget
    // before it.
    units.Remove(second);
    delete second;
    EXPECT_EQ(launcher->WeaponTallies().Find(302), nullptr);
}

TEST_F(Weapons, EndingTheRunPostsItsDeletionAndClearsTheTarget)
{
    auto* launcher = Add(new TestUnit('S'), 10);
    auto* w = Add(new Weapon, 20);
    w->launcherID = 10;
    w->SetTarget(300);
    w->EndRun();
    EXPECT_EQ(w->targetID, 0);
    EXPECT_EQ(launcher->WeaponTallies().Find(300), nullptr);
    // EndRun does not delete the weapon at once. It queues one event naming unit 20, and the
    // weapon stays valid to read until that event is handled.
    ASSERT_EQ(world.Queued(EventCode::DELETE_UNIT).size(), 1u);
    EXPECT_EQ(world.Queued(EventCode::DELETE_UNIT)[0]->GetSubject(), 20);
}

TEST_F(Weapons, StatusShowsTimeToGoAsHoursMinutesSeconds)
{
    char text[16];
    // 3725 seconds are 1 × 3600 + 2 × 60 + 5, which gives 01:02:05.
    Weapon::FormatTimeToGo(3725, text, sizeof text);
    EXPECT_STREQ(text, "01:02:05");
}

TEST_F(Weapons, StatusRowsHoldNameClassMotionAndTimeToGo)
{
    Weapon w(MISSILE);
    w.timeToGo = 59;
    // Altitude is held in steps of ten metres, so 12 is shown as 120m.
    w.SetAltitude(12);
    w.speed = 540;
    w.course = 30 * ANGLE_PER_DEGREE;
    w.SetFlags(UnitFlag::ENGINE_FAILURE | UnitFlag::STEERING_FAILURE | UnitFlag::ON_FIRE);
    UnitStatus status;
    // With old text in each line, an expected row that GetStatus failed to write would still read
    // "old" and not match.
    for (auto& line : status.lines)
        std::snprintf(line, UnitStatus::LINE_SIZE, "old");   // a record used before
    w.GetStatus(status);
    ExpectStatusRows(status, {
                                 {UnitStatus::ROW_NAME, "Sea Lance"},
                                 {UnitStatus::ROW_CLASS, w.GetClassName().Text()},
                                 {UnitStatus::ROW_COURSE, "30"},
                                 {UnitStatus::ROW_SPEED, "540"},
                                 {UnitStatus::ROW_ALTITUDE, "120m"},
                                 {UnitStatus::ROW_FUEL, std::to_string(w.GetEndurance())},
                                 {UnitStatus::ROW_ETA, "00:00:59"},
                             });
    // For a weapon, lineCount carries a word that marks the kind of status, not the number of rows
    // filled.
    EXPECT_EQ(status.lineCount, UnitStatus::KIND_WORD_WEAPON);
    ExpectDamageReport(status, w);
}

// ---- records through the unit list ----

std::string Saved(const UnitList& list)
{
    // Binary mode keeps the record's bytes as they are, with no line-end translation on platforms
    // that do it.
    std::ostringstream out(std::ios::binary);
    list.Save(out);
    return out.str();
}

TEST_F(Weapons, WeaponAndLineRoundTripThroughTheUnitList)
{
    auto* w = Add(new Weapon(MISSILE), 20);
    w->targetID = 300;
    w->seekerScore = -4;
    w->timeToGo = 77;
    // Set to a value other than zero so that the check after loading can tell that the clock is
    // not carried over.
    w->launchClock.Set(900);
    auto* empty = Add(new Weapon, 22);
    empty->weaponKind = WeaponKind::SONOBUOY;
    auto* line = Add(new SonobuoyLine, 30);
    line->SetArea(LatLonRect(100, -50, -100, 50));
    empty->SetPosition(LatLonPoint(0, 0));
    line->AddBuoy(*empty);
    // AddBuoy works the area out again from the line's ends, so the wanted rectangle is set once
    // more before saving.
    line->SetArea(LatLonRect(100, -50, -100, 50));
    const std::string bytes = Saved(units);

    UnitList copy;
    std::istringstream in(bytes, std::ios::binary);
    ASSERT_TRUE(copy.Load(in));
    // Saving the copy again and comparing bytes covers the saved fields in one go. The checks
    // below add what equal bytes can't show, such as the clock that starts again at 0.
    EXPECT_EQ(Saved(copy), bytes);
    auto* w2 = static_cast<Weapon*>(copy.Find(20));
    ASSERT_EQ(w2->GetTypeLetter(), 'W');
    EXPECT_EQ(w2->launchClock.Get(), 0);
    EXPECT_EQ(static_cast<Weapon*>(copy.Find(22))->warheads.First(), nullptr);
    auto* line2 = static_cast<SonobuoyLine*>(copy.Find(30));
    EXPECT_TRUE(line2->IsActive());
    EXPECT_EQ(line2->GetArea().north, 100);
    EXPECT_EQ(line2->GetListeningBuoyID(), 22);
    // The copies have the same ids as units still live in the arena list. They forget their
    // memberships before they are deleted, so that their deletion does not act on the live line.
    for (Unit* u = copy.First(); u != nullptr; u = u->GetNext())
        u->ForgetMemberships();
}

TEST_F(Weapons, LineLoadedWithoutBuoysStaysInactive)
{
    Add(new SonobuoyLine, 30);
    UnitList copy;
    std::istringstream in(Saved(units), std::ios::binary);
    ASSERT_TRUE(copy.Load(in));
    // A line becomes active through its buoys, so one saved with none must come back inactive.
    EXPECT_FALSE(static_cast<SonobuoyLine*>(copy.Find(30))->IsActive());
}

// The header of a record up to its warhead (or buoy) count, then the count.
std::string WithCount(const std::string& list, size_t countAt, uint16_t count)
{
    std::string bytes = list;
    // The count is written low byte first, as the saved list holds it, whatever the byte order of
    // the machine.
    bytes[countAt] = static_cast<char>(count & 0xFF);
    bytes[countAt + 1] = static_cast<char>(count >> 8);
    return bytes;
}

TEST_F(Weapons, DamagedRecordsAreRefusedAndNothingIsKept)
{
    auto* launcher = Add(new TestUnit('S'), 10);
    auto* w = Add(new Weapon(MISSILE), 20);
    w->launcherID = 10;
    w->SetTarget(300);
    auto* line = Add(new SonobuoyLine, 30);
    auto* buoy = Add(new Weapon, 31);
    buoy->weaponKind = WeaponKind::SONOBUOY;
    buoy->SetSideID(2);   // a buoy of a side leaves its line when deleted
    line->AddBuoy(*buoy);
    const std::string bytes = Saved(units);
    // Where the weapon's and the line's records begin in the list.
    std::ostringstream one(std::ios::binary);
    // The record is saved alone and its bytes are searched for in the whole list, so the test
    // needs no fixed offset for where each unit begins.
    w->SaveFields(one);
    const size_t weaponAt = bytes.find(one.str());
    ASSERT_NE(weaponAt, std::string::npos);
    std::ostringstream lineBytes(std::ios::binary);
    line->SaveFields(lineBytes);
    const size_t lineAt = bytes.find(lineBytes.str());
    ASSERT_NE(lineAt, std::string::npos);

    std::vector<std::pair<std::string, std::string>> cases;
    // The cuts fall one byte after the list's two-byte count, at three distances from the weapon's
    // start, and one byte before the end. The braces make 3 a size_t, since the values in the list
    // must share one type.
    for (size_t cut : {size_t{3}, weaponAt + 5, weaponAt + 12, weaponAt + 40, bytes.size() - 1})
        cases.emplace_back("cut at " + std::to_string(cut), bytes.substr(0, cut));
    // Every record whole, but the list promises one more: the weapon and
    // the buoy read in full are refused with it.
    const auto held = static_cast<uint16_t>(static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8);
    cases.emplace_back("one unit more", WithCount(bytes, 0, static_cast<uint16_t>(held + 1)));
    // The warhead count lies 9 bytes into a weapon's record and the buoy count 17 bytes into a
    // line's. These offsets must follow any change to the record layout. A count of 65535 promises
    // far more entries than the data holds.
    cases.emplace_back("warhead count", WithCount(bytes, weaponAt + 9, 0xFFFF));
    cases.emplace_back("buoy count", WithCount(bytes, lineAt + 17, 0xFFFF));
    for (const auto& [name, damaged] : cases) {
        UnitList copy;
        std::istringstream in(damaged, std::ios::binary);
        EXPECT_FALSE(copy.Load(in)) << name;
        EXPECT_EQ(copy.First(), nullptr) << name;
        // The launcher's tally of the live weapon is untouched.
        EXPECT_NE(launcher->WeaponTallies().Find(300), nullptr) << name;
        // The live line has just one buoy, 31. If a discarded copy of that buoy left the live line
        // when deleted, the line would end and this would fail.
        EXPECT_TRUE(line->IsActive()) << name;
    }
}

// ---- sonobuoy lines ----

class Lines : public Weapons {
protected:
    // A buoy at (lat, lon) minutes, hearing `reach` nautical miles.
    Weapon* Buoy(uint16_t id, int32_t latMinutes, int32_t lonMinutes, uint16_t reach = 0)
    {
        auto* b = Add(new Weapon, id);
        b->weaponKind = WeaponKind::SONOBUOY;
        b->SetSideID(2);
        b->SetPosition(LatLonPoint(latMinutes * ANGLE_PER_MINUTE, lonMinutes * ANGLE_PER_MINUTE));
        // With a reach of 0 the buoy gets no sensor, so it adds nothing to the line's area.
        if (reach != 0) {
            auto* s = new TestSensor(Sensor::TYPE_PASSIVE_SONAR);
            s->maxRange = reach;
            b->sensors.Insert(s);
        }
        // Set so that a test can see AddBuoy clear these bits when the buoy joins.
        b->SetFlags(0x3000);
        return b;
    }
    // This initializer runs after the base fixture's constructor, so the arena list is already in
    // place when the line is added. The list then deletes it along with the other units.
    SonobuoyLine* line = Add(new SonobuoyLine, 100);
};

TEST_F(Lines, FirstBuoySetsStartAndSideLaterOnesMoveTheEndAndTheArea)
{
    Weapon* a = Buoy(1, 0, 0, 10);
    line->AddBuoy(*a);
    EXPECT_EQ(line->GetSideID(), 2);
    // Joining writes the line's id into the buoy's guideID, which is how the buoy finds its line
    // again when it is destroyed.
    EXPECT_EQ(a->guideID, 100);
    EXPECT_FALSE(a->TestFlags(0x3000));
    EXPECT_TRUE(line->IsActive());
    EXPECT_TRUE(line->TestFlags(SonobuoyLine::LISTENING));
    EXPECT_EQ(line->GetStartPoint(), a->GetPosition());
    line->AddBuoy(*Buoy(2, 0, 20));
    EXPECT_EQ(line->GetStartPoint(), a->GetPosition());
    EXPECT_EQ(line->GetEndPoint(), LatLonPoint(0, 20 * ANGLE_PER_MINUTE));
    // The vector is worked out as the end moves: 20 nm due east.
    EXPECT_NEAR(line->GetLineLength(), 20 * RANGE_PER_NM, RANGE_PER_NM / 10);
    EXPECT_NEAR(line->GetLineBearing(), ANGLE_RIGHT, ANGLE_PER_DEGREE);
    // The area: both ends widened by the listening buoy's 10 nm.
    const LatLonRect& area = line->GetArea();
    // Ten nautical miles are ten minutes of latitude and, at the equator, ten minutes of longitude
    // too. West is 0 - 10 and east is 20 + 10 = 30, although the buoy at the eastern end has no
    // sensor.
    EXPECT_EQ(area.north, 10 * ANGLE_PER_MINUTE);
    EXPECT_EQ(area.south, -10 * ANGLE_PER_MINUTE);
    EXPECT_EQ(area.west, -10 * ANGLE_PER_MINUTE);
    EXPECT_EQ(area.east, 30 * ANGLE_PER_MINUTE);
}

TEST_F(Lines, AListeningBuoyNotYetInTheUnitListWidensTheArea)
{
    // Dropped and joined before the unit list takes it.
    Weapon* a = Buoy(1, 0, 0, 10);
    // Out of the list, the buoy can't be found by its id, so the line has to take the reach from
    // the buoy it is handed.
    units.Remove(a);
    line->AddBuoy(*a);
    EXPECT_EQ(line->GetArea().north, 10 * ANGLE_PER_MINUTE);
    EXPECT_EQ(line->GetArea().west, -10 * ANGLE_PER_MINUTE);
    // Back into the list, so that the fixture deletes it.
    units.Insert(a);
}

TEST_F(Lines, DistanceBehindBeyondAndOnTheAxis)
{
    line->AddBuoy(*Buoy(1, 0, 0));
    line->AddBuoy(*Buoy(2, 0, 20));
    struct Case { const char* name; int32_t lat, lon; int32_t nm; };
    // Outside the ends the distance runs to the nearer end. Behind the start, 3 and 4 minutes off
    // give 5 nm, and 24 lies 4 beyond the end at 20, giving 5 again. Between the ends, the
    // distance is measured straight across to the axis: 6 or 0.
    const Case cases[] = {
        {"behind the start", 3, -4, 5},
        {"beyond the end", 3, 24, 5},
        {"abeam", 6, 10, 6},
        {"on the axis", 0, 10, 0},
    };
    for (const Case& c : cases) {
        const LatLonPoint p(c.lat * ANGLE_PER_MINUTE, c.lon * ANGLE_PER_MINUTE);
        // DistanceTo takes the point together with its vector from the line's start, so the two
        // must describe the same target.
        NavVector v = NavMath::Get_Vector(line->GetStartPoint(), p);
        const int32_t d = line->DistanceTo(p, v);
        EXPECT_NEAR(d, c.nm * RANGE_PER_NM, RANGE_PER_NM / 5) << c.name;
    }
}

TEST_F(Lines, FarFromTheEquatorTheDistanceAcrossIsMeasuredOnTheGround)
{
    // A line at 60 degrees north laid to the north-east, 200 nm long; a
    // target 60 nm off its middle at right angles on the ground. The
    // bearings of the vectors are ground bearings already: taken again as
    // flat-plane directions they would put the target some 70 nm off.
    const LatLonPoint start(60 * ANGLE_PER_DEGREE, 0);
    const int32_t bearing = 45 * ANGLE_PER_DEGREE;
    const LatLonPoint end = NavMath::Get_LatLonPoint_From_Vector(start, 200 * RANGE_PER_NM, bearing);
    Weapon* a = Buoy(1, 0, 0);
    Weapon* b = Buoy(2, 0, 0);
    // Buoy places units at whole minutes, so computed positions are set afterwards. This must come
    // before AddBuoy, which takes the line's ends from where the buoys are at that moment.
    a->SetPosition(start);
    b->SetPosition(end);
    line->AddBuoy(*a);
    line->AddBuoy(*b);
    const LatLonPoint middle = NavMath::Get_LatLonPoint_From_Vector(start, 100 * RANGE_PER_NM, bearing);
    const LatLonPoint target = NavMath::Get_LatLonPoint_From_Vector(middle, 60 * RANGE_PER_NM, bearing + ANGLE_RIGHT);
    NavVector v = NavMath::Get_Vector(start, target);
    // The tolerance of 1 nm is well below the error of some 10 nm that the flat-plane reading
    // would bring.
    EXPECT_NEAR(line->DistanceTo(target, v), 60 * RANGE_PER_NM, RANGE_PER_NM);
}

TEST_F(Lines, RemovingBuoysMovesOnlyTheEndsThatLoseThem)
{
    Weapon* a = Buoy(1, 0, 0);
    Weapon* b = Buoy(2, 0, 10);
    Weapon* c = Buoy(3, 0, 20);
    Weapon* d = Buoy(4, 0, 30);
    for (Weapon* w : {a, b, c, d})
        line->AddBuoy(*w);
    // This buoy did not join the line, so the removal is refused and the line stays as it was.
    EXPECT_FALSE(line->RemoveBuoy(*Buoy(9, 0, 0)));
    // The middle: neither end moves.
    EXPECT_TRUE(line->RemoveBuoy(*c));
    EXPECT_EQ(line->GetEndPoint(), d->GetPosition());
    EXPECT_EQ(line->GetStartPoint(), a->GetPosition());
    // The first, when the next one is gone already: the start moves on to
    // the first buoy still in play.
    b->SetSideID(0);   // gone without leaving its line
    units.Remove(b);
    delete b;
    EXPECT_TRUE(line->RemoveBuoy(*a));
    // Buoy 2 is deleted and buoy 3 has left, so the start passes to buoy 4, which is now both ends
    // and the listening buoy.
    EXPECT_EQ(line->GetStartPoint(), d->GetPosition());
    EXPECT_EQ(line->GetListeningBuoyID(), 4);
    // One buoy is still in play, so the line must not have asked for its own deletion yet.
    EXPECT_TRUE(world.Queued(EventCode::DELETE_UNIT).empty());
    // The last one ends the line and schedules its deletion.
    EXPECT_TRUE(line->RemoveBuoy(*d));
    EXPECT_FALSE(line->IsActive());
    EXPECT_FALSE(line->TestFlags(SonobuoyLine::LISTENING));
    ASSERT_EQ(world.Queued(EventCode::DELETE_UNIT).size(), 1u);
    EXPECT_EQ(world.Queued(EventCode::DELETE_UNIT)[0]->GetSubject(), 100);
}

TEST_F(Lines, DestroyedBuoyLeavesItsLine)
{
    Weapon* a = Buoy(1, 0, 0);
    Weapon* b = Buoy(2, 0, 10);
    line->AddBuoy(*a);
    line->AddBuoy(*b);
    units.Remove(b);
    // The deletion alone must take the buoy off its line, which it reaches through its guideID.
    // Buoy 1 remains, so the line stays active.
    delete b;
    EXPECT_EQ(line->Buoys().Find(2), nullptr);
    EXPECT_TRUE(line->IsActive());
    // A buoy whose guide is no line only clears its target.
    Weapon* stray = Buoy(3, 0, 0);
    stray->guideID = 1;   // a weapon, not a line
    units.Remove(stray);
    delete stray;
    // The stray's guideID named buoy 1, which is a weapon. Deleting the stray must neither treat
    // that weapon as a line nor disturb the line that buoy 1 belongs to.
    EXPECT_NE(line->Buoys().Find(1), nullptr);
}

}  // namespace
