// SonobuoyLegsTest.cpp: the choice of a sonobuoy type (wanted class, best
// class, later equal entries, empty entries, a group's members), the buoy
// spacing, and the legs laid along a path: shorter than one step, several
// steps, a spacing too wide for the point's own move, and the refusals.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MapWorld.h"
#include "annex/AnnexTables.h"
#include "annex/SensorAnnex.h"
#include "annex/WeaponAnnex.h"
#include "bridge/BridgeFills.h"
#include "bridge/SonobuoyLegs.h"
#include "core/NavMath.h"
#include "engagement/SensorClasses.h"
#include "engagement/SideContacts.h"
#include "simulation/SonobuoyEvents.h"
#include "units/Game2UI2.h"
#include "units/Group.h"
#include "units/Mount.h"
#include "units/PositionNode.h"
#include "units/Sensor.h"
#include "units/SonobuoyLine.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"

namespace {

using mapworld::PLAYER;

// Weapon records: buoys of class 1 (reach 1 nm), 3 (reach 20 nm), another
// of class 3, one of class 3 without reach, and a torpedo.
constexpr uint16_t CLASS1_BUOY = 101;
constexpr uint16_t CLASS3_BUOY = 103;
constexpr uint16_t OTHER_CLASS3_BUOY = 104;
constexpr uint16_t DEAF_BUOY = 105;
constexpr uint16_t TORPEDO = 106;

// One step of the 10 nm spacing: 10 nm x 4096 x 4096 / 3600 range units.
constexpr int32_t STEP_10NM = 0xA000 * 4096 / 3600;
// One step of the 20 nm spacing, beyond the point's 16-bit speed.
constexpr int32_t STEP_20NM = 20 * 4096 * 4096 / 3600;

class SonobuoyLegs : public mapworld::MapWorld {
protected:
    SonobuoyLegs()
    {
        Annex::Tables().Create();
        AnnexTables& t = Annex::Tables();
        auto sensor = [&t](uint16_t id, uint32_t type, uint32_t flags, uint16_t reach) {
            auto* s = new SensorAnnex(id);
            s->sensorType = type;
            s->recordFlags = flags;
            s->maxRange = reach;
            t.Sensors()->Insert(s);
        };
        sensor(1, 5, 0, 20);      // active sonar: class 3
        sensor(2, 4, 0x20, 1);    // flagged passive sonar: class 0 | 1
        sensor(3, 17, 0x20, 0);   // directional sonar, flagged: still class 3
        sensor(4, 5, 0, 20);      // as sensor 1, listed after sensor 2
        auto weapon = [&t](uint16_t id, uint32_t kind, std::vector<uint16_t> sensors) {
            auto* w = new WeaponAnnex(id);
            w->weaponKind = kind;
            for (uint16_t s : sensors)
                w->sensors.Insert(new IDRecord(s, 0));
            t.Weapons()->Insert(w);
        };
        weapon(CLASS1_BUOY, 0x100, {2});
        weapon(CLASS3_BUOY, 0x100, {1});
        weapon(OTHER_CLASS3_BUOY, 0x100, {2, 4});   // the last sensor decides
        weapon(DEAF_BUOY, 0x100, {3});
        weapon(TORPEDO, 16, {1});
        InstallSonobuoyLegCalls();
    }
    ~SonobuoyLegs() override
    {
        UninstallSonobuoyLegCalls();
        Annex::Tables().Delete();
    }

    // A ship of the player's side with one mount holding the weapons.
    mapworld::KindUnit& AddLauncher(uint16_t id, const std::vector<uint16_t>& weapons, uint16_t shots = 4)
    {
        auto& unit = AddShip(id, PLAYER, 0, 0, true);
        auto* mount = new Mount(id);
        for (uint16_t weaponID : weapons) {
            auto* record = new WeaponRec(mount->weapons.NewKey());
            record->weaponID = weaponID;
            record->shotsLeft = shots;
            mount->weapons.Insert(record);
        }
        unit.mounts.Insert(mount);
        return unit;
    }

    // A path of two points, `north` angle units apart; owned by the fixture.
    PositionNode* Path(int32_t north)
    {
        auto* start = new PositionNode(LatLonPoint(0, 0));
        start->InsertChainAfter(new PositionNode(LatLonPoint(north, 0)));
        path = start;
        return start;
    }

    static std::vector<PositionNode*> Points(PositionNode* first)
    {
        std::vector<PositionNode*> points;
        for (PositionNode* p = first; p != nullptr; p = p->GetNext())
            points.push_back(p);
        return points;
    }
    static const DropSonobuoyEvent* DropOf(const PositionNode& point)
    {
        return dynamic_cast<const DropSonobuoyEvent*>(point.GetEvents().First());
    }
    static size_t EventCount(const PositionNode& point)
    {
        size_t n = 0;
        for (const Event* e = point.GetEvents().First(); e != nullptr; e = e->GetNext())
            ++n;
        return n;
    }
    size_t UnitCount() const
    {
        size_t n = 0;
        for (const Unit* u = arena->GetUnitList().First(); u != nullptr; u = u->GetNext())
            ++n;
        return n;
    }

    void TearDown() override { DeletePositionNodes(&path); }

    PositionNode* path = nullptr;
};

// ---- the choice of a type ----

TEST_F(SonobuoyLegs, TypeChoiceTakesTheBestClassAtOrAboveTheWantedOne)
{
    AddLauncher(11, {CLASS1_BUOY, CLASS3_BUOY, TORPEDO});
    AddLauncher(12, {CLASS3_BUOY, OTHER_CLASS3_BUOY});
    AddLauncher(13, {CLASS1_BUOY}, 0);   // an empty magazine entry
    struct Case {
        uint16_t unit;
        uint16_t kind;
        uint16_t expected;
    };
    const Case cases[] = {
        {11, 1, CLASS1_BUOY},
        {11, 2, CLASS3_BUOY},
        {11, 3, CLASS3_BUOY},
        {11, 0, CLASS1_BUOY},
        {11, 0x11, CLASS1_BUOY},         // the directional bit is no class
        {11, 4, 0},
        {12, 3, OTHER_CLASS3_BUOY},      // of equal classes the later wins
        {13, 1, 0},
        {99, 1, 0},                      // no such unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " kind " << c.kind);
        EXPECT_EQ(Game2UI2::FindSonobuoyTypeOf(c.unit, static_cast<uint8_t>(c.kind)), c.expected);
    }
    EXPECT_EQ(Game2UI2::SonobuoyClassOf(OTHER_CLASS3_BUOY), 3);
    EXPECT_EQ(Game2UI2::SonobuoyClassOf(DEAF_BUOY), 3);
    EXPECT_EQ(Game2UI2::SonobuoyClassOf(CLASS1_BUOY), 1);
}

TEST_F(SonobuoyLegs, AGroupOffersItsMembersBuoys)
{
    AddLauncher(11, {CLASS3_BUOY});
    AddLauncher(12, {CLASS1_BUOY});
    auto& group = AddUnit(new Group(), 5, PLAYER, 0, 0, true);
    group.members.Insert(new GroupEntry(11));
    group.members.Insert(new GroupEntry(12));
    group.members.Insert(new GroupEntry(77));   // gone: skipped
    EXPECT_EQ(Game2UI2::FindSonobuoyTypeOf(5, 1), CLASS1_BUOY);
    EXPECT_EQ(Game2UI2::FindSonobuoyTypeOf(5, 2), CLASS3_BUOY);
    // Through the unit model's station call.
    EXPECT_EQ(Game2UI2::FindSonobuoyType(group, 2), CLASS3_BUOY);
}

TEST_F(SonobuoyLegs, SpacingComesFromTheBuoysReach)
{
    EXPECT_EQ(Game2UI2::SonobuoySpacing(AddLauncher(11, {CLASS3_BUOY}), 3), 20u * 4096u);
    EXPECT_EQ(Game2UI2::SonobuoySpacing(AddLauncher(12, {CLASS1_BUOY}), 1), 2u * 4096u);   // short: doubled
    EXPECT_EQ(Game2UI2::SonobuoySpacing(AddLauncher(13, {DEAF_BUOY}), 3), 0x5000u);       // no reach: 5 nm
    EXPECT_EQ(Game2UI2::SonobuoySpacing(AddLauncher(14, {TORPEDO}), 1), 0xA000u);         // no buoy: 10 nm
}

// ---- legs ----

TEST_F(SonobuoyLegs, ALegShorterThanAStepDropsAtItsStartOnly)
{
    AddLauncher(11, {});
    const size_t before = UnitCount();
    PositionNode* start = Path(5 * 4096);
    PositionNode* const end = start->GetNext();

    SonobuoyLegLaid laid;
    EXPECT_EQ(Game2UI2::CreateSonobuoyLeg(11, start, 2, &laid), start);
    EXPECT_EQ(Points(start), (std::vector<PositionNode*>{start, end}));
    ASSERT_EQ(EventCount(*start), 1u);
    EXPECT_EQ(EventCount(*end), 0u);
    const DropSonobuoyEvent* drop = DropOf(*start);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetSubject(), 11);
    EXPECT_EQ(drop->GetBuoyKind(), 2);

    // The new line stands at the leg's start for the launcher's side, and
    // reports to the launcher's side record (it used to have none, and what
    // it heard reached no record).
    EXPECT_EQ(UnitCount(), before + 1);
    Unit* const line = gam2arena::FindUnit(drop->GetLineID());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetTypeLetter(), SonobuoyLine::TYPE_LETTER);
    EXPECT_EQ(line->GetSideID(), PLAYER);
    ASSERT_NE(gam2arena::FindUnit(11)->sideEntryID, 0);
    EXPECT_EQ(line->sideEntryID, gam2arena::FindUnit(11)->sideEntryID);
    // It joins the record, which thus stays while the line does.
    const SideContacts* const record = gam2arena::FindSide(line->sideEntryID);
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->ownUnits.Find(line->GetID()), nullptr);
    EXPECT_EQ(line->GetStateFlags() & 0x9000, 0x9000);
    EXPECT_EQ(line->GetPosition(), LatLonPoint(0, 0));
    // The caller learns the line and the spacing (no buoy type: 10 nm).
    EXPECT_EQ(laid.lineID, drop->GetLineID());
    EXPECT_EQ(laid.spacing, 0xA000u);
}

// The line goes by its buoys' names, which the contact report gives after
// "Detected by" for a contact the line hears (the line had no name, and the
// report named no one); a launcher without buoys lays a nameless line.
TEST_F(SonobuoyLegs, TheLineIsNamedAfterItsBuoys)
{
    WeaponAnnex* const buoy = Annex::FindWeapon(CLASS3_BUOY);
    ASSERT_NE(buoy, nullptr);
    buoy->className.Set("Seedpod");
    buoy->secondName.Set("Sonobuoy");
    struct Row {
        uint16_t launcher;
        std::vector<uint16_t> buoys;
        const char* name;
    } rows[] = {
        {11, {CLASS3_BUOY}, "Seedpod Sonobuoy"},
        {12, {}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.launcher);
        AddLauncher(r.launcher, r.buoys);
        PositionNode* start = Path(5 * 4096);
        Game2UI2::CreateSonobuoyLeg(r.launcher, start, 3);
        const Unit* const line = gam2arena::FindUnit(DropOf(*start)->GetLineID());
        ASSERT_NE(line, nullptr);
        EXPECT_STREQ(line->GetName().Text(), r.name);
        DeletePositionNodes(&path);
    }
}

TEST_F(SonobuoyLegs, ALegOfThreeStepsAndAHalfGetsThreePointsBetween)
{
    AddLauncher(11, {});
    PositionNode* start = Path(3 * STEP_10NM + STEP_10NM / 2);
    PositionNode* const end = start->GetNext();
    Game2UI2::CreateSonobuoyLeg(11, start, 1);

    const std::vector<PositionNode*> points = Points(start);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front(), start);
    EXPECT_EQ(points.back(), end);
    const uint16_t lineID = DropOf(*start)->GetLineID();
    for (size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int32_t gap = NavMath::Get_Vector_Planar(points[i - 1]->GetPosition(), points[i]->GetPosition()).range;
        EXPECT_NEAR(gap, STEP_10NM, 16);   // rounding of the stepped points
        ASSERT_EQ(EventCount(*points[i]), 1u);
        EXPECT_EQ(DropOf(*points[i])->GetLineID(), lineID);
    }
    EXPECT_EQ(EventCount(*end), 0u);
}

TEST_F(SonobuoyLegs, ATwentyMileSpacingStillStepsForwardAndEnds)
{
    AddLauncher(11, {CLASS3_BUOY});
    PositionNode* start = Path(100 * 4096);
    Game2UI2::CreateSonobuoyLeg(11, start, 3);

    // 100 nm at steps of about 22.8 nm: four points between.
    const std::vector<PositionNode*> points = Points(start);
    ASSERT_EQ(points.size(), 6u);
    for (size_t i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        const int32_t gap = NavMath::Get_Vector_Planar(points[i - 1]->GetPosition(), points[i]->GetPosition()).range;
        EXPECT_NEAR(gap, STEP_20NM, 16);
    }
}

TEST_F(SonobuoyLegs, NoLegWithoutAPointANextPointOrALauncher)
{
    AddLauncher(11, {});
    const size_t before = UnitCount();
    EXPECT_EQ(Game2UI2::CreateSonobuoyLeg(11, nullptr, 1), nullptr);

    PositionNode* start = Path(100 * 4096);
    PositionNode* const end = start->GetNext();
    // Nothing laid tells the caller so, whatever it held before.
    SonobuoyLegLaid laid{7, 7};
    EXPECT_EQ(Game2UI2::CreateSonobuoyLeg(11, end, 1, &laid), start);   // the last point: nothing laid
    EXPECT_EQ(laid.lineID, 0);
    EXPECT_EQ(laid.spacing, 0u);
    laid = SonobuoyLegLaid{7, 7};
    EXPECT_EQ(Game2UI2::CreateSonobuoyLeg(99, start, 1, &laid), start);
    EXPECT_EQ(laid.lineID, 0);
    EXPECT_EQ(reports.errors, (std::vector<std::string>{"CreateSonobuoyLeg:: unit nonexistant"}));
    EXPECT_EQ(Points(start).size(), 2u);
    EXPECT_EQ(EventCount(*start) + EventCount(*end), 0u);
    EXPECT_EQ(UnitCount(), before);

    // Without the bridge the unit model's call leaves the path alone.
    UninstallSonobuoyLegCalls();
    laid = SonobuoyLegLaid{7, 7};
    EXPECT_EQ(Game2UI2::CreateSonobuoyLeg(11, start, 1, &laid), start);
    EXPECT_EQ(Points(start).size(), 2u);
    EXPECT_EQ(laid.lineID, 0);
}

}  // namespace
