// MapUnitDrawingTest.cpp: the symbols, rings, data-link lines and paths the
// unit drawing hands the main map window, and what it leaves out.
#include <gtest/gtest.h>

#include <vector>

#include "MapWorld.h"
#include "bridge/MapIconTable.h"
#include "bridge/MapUnitDrawing.h"
#include "support/RecordingPen.h"
#include "support/WindowSession.h"
#include "units/PositionNode.h"

namespace {

using namespace mapworld;

// ...and a desktop with the main window that records the drawing.
class MapUnitDrawing : public MapWorld {
protected:
    MapUnitDrawing() { session.desktop.Add(new DrawingMapWindow); }

    const XYRect view{0, 100, 100, 0};
    WindowSession session;

    std::vector<uint16_t> DrawnIds() const
    {
        std::vector<uint16_t> ids;
        for (const MapSymbolRecord& r : Recorded().icons)
            ids.push_back(r.id);
        return ids;
    }
};

TEST_F(MapUnitDrawing, TheRecordsUnitsAndThePlayersContacts)
{
    auto& own = AddShip(1, PLAYER, 10, 10, true);
    own.SetName("Alpha");
    own.speed = 12;
    own.course = 90 * ANGLE_PER_DEGREE;
    AddShip(2, ENEMY, 20, 20, false);              // not the record's: shown by its contact
    AddShip(3, PLAYER, 500, 500, true);            // outside the view
    AddUnit(new KindUnit('L'), 4, PLAYER, 30, 30, true, 0x9000);   // never drawn
    Contact& contact = AddContact(2, 40, 40, 1, 0x1020);
    contact.knownBits = 2;
    contact.course = 45;
    contact.speed = 20;
    contact.lastDetection = GameTime(1000);         // old: keeps its own figures

    game2ui::DrawUnits(view, 0, 0, 0, false);
    ASSERT_EQ(DrawnIds(), (std::vector<uint16_t>{1, 2}));
    const MapSymbolRecord& unit = Recorded().icons[0];
    EXPECT_EQ(unit.icon, 21);                       // a friendly surface ship
    EXPECT_EQ(unit.point, XYPoint(10, 10));
    EXPECT_EQ(unit.typeWord, SHIP_GROUP);
    EXPECT_EQ(unit.name, nullptr);
    EXPECT_EQ(unit.speed, 12);
    EXPECT_EQ(unit.course, 90 * ANGLE_PER_DEGREE);
    const MapSymbolRecord& seen = Recorded().icons[1];
    EXPECT_EQ(seen.icon, 0);                        // hostile
    EXPECT_EQ(seen.point, XYPoint(40, 40));         // the contact's point, not the unit's
    EXPECT_EQ(seen.typeWord, SHIP_GROUP);           // bit 0x20 cleared
    EXPECT_EQ(seen.speed, 0);                       // not known
    EXPECT_EQ(seen.course, 45 * ANGLE_PER_DEGREE);

    // Names: all with 0x20, the selected one's alone with 0x400.
    Recorded().icons.clear();
    game2ui::DrawUnits(view, 0, 2, 0x400, false);
    EXPECT_EQ(Recorded().icons[0].name, nullptr);
    EXPECT_NE(Recorded().icons[1].name, nullptr);
    Recorded().icons.clear();
    game2ui::DrawUnits(view, 0, 0, 0x20, false);
    ASSERT_NE(Recorded().icons[0].name, nullptr);
    EXPECT_STREQ(Recorded().icons[0].name->Text(), "Alpha");

    // Everything shown: every unit but the line, no contacts.
    Recorded().icons.clear();
    game2ui::SetShowAll(true);
    game2ui::DrawUnits(view, 0, 0, 0, false);
    EXPECT_EQ(DrawnIds(), (std::vector<uint16_t>{1, 2}));
    EXPECT_EQ(Recorded().icons[1].point, XYPoint(20, 20));

    // While a scenario is being set up nothing is drawn.
    Recorded().icons.clear();
    game2ui::SetScenarioEditFlag(1);
    game2ui::DrawUnits(view, 0x7F, 0, 0x10080, false);
    EXPECT_TRUE(Recorded().icons.empty());
    EXPECT_TRUE(Recorded().arcs.empty());
}

TEST_F(MapUnitDrawing, AFreshExactContactFollowsItsUnit)
{
    // A contact seen less than 31 game seconds ago, exact and on a unit that
    // still exists takes the unit's known figures and its true position;
    // otherwise it keeps its own. Its speed leader needs both its speed and
    // its course known.
    arena->SetGameTime(GameTime(1000));
    const struct {
        uint16_t known;
        uint32_t seenAt;
        bool unitExists;
        uint16_t speed;     // in the symbol record
        int32_t course;     // degrees, in the symbol record
        bool moved;         // the contact's position is the unit's
    } rows[] = {
        {3, 1000, true, 18, 100, true},
        {3, 970, true, 18, 100, true},    // 30 seconds old
        {1, 1000, true, 0, 0, true},      // the course not known: no leader
        {2, 1000, true, 0, 100, true},    // the speed not known
        {3, 969, true, 7, 45, false},     // 31 seconds old
        {3, 1000, false, 7, 45, false},   // its unit gone
    };
    const LatLonPoint truePosition(3 * ANGLE_PER_DEGREE, 4 * ANGLE_PER_DEGREE);
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "known " << r.known << " seen " << r.seenAt << " unit " << r.unitExists);
        if (r.unitExists) {
            auto& ship = AddShip(2, ENEMY, 20, 20, false);
            ship.speed = 18;
            ship.course = 100 * ANGLE_PER_DEGREE;
            ship.SetPosition(truePosition);
            Place(ship, 20, 20);
        }
        Contact& contact = AddContact(2, 40, 40);
        contact.knownBits = r.known;
        contact.speed = 7;
        contact.course = 45;
        contact.lastDetection = GameTime(r.seenAt);
        Recorded().icons.clear();
        game2ui::DrawUnits(view, 0, 0, 0, false);
        ASSERT_EQ(DrawnIds(), (std::vector<uint16_t>{2}));
        EXPECT_EQ(Recorded().icons[0].speed, r.speed);
        EXPECT_EQ(Recorded().icons[0].course, r.course * ANGLE_PER_DEGREE);
        EXPECT_EQ(contact.PositionObject::GetPosition() == truePosition, r.moved);
        record->contacts.Remove(&contact);
        delete &contact;
        if (Unit* const unit = arena->GetUnitList().Find(2)) {
            arena->GetUnitList().Remove(unit);
            delete unit;
        }
    }
}

TEST_F(MapUnitDrawing, RingsInTheirOrderEachOnlyWhenItHasARadius)
{
    auto& own = AddShip(1, PLAYER, 500, 500, true);   // out of view: rings all the same
    own.passiveSonarReach = 3;
    own.weaponReach1 = 5;
    own.weaponReach2 = 6;
    own.weaponReach4 = 7;
    game2ui::DrawUnits(view, 0x7F, 0, 0, false);
    EXPECT_TRUE(Recorded().icons.empty());
    EXPECT_EQ(Recorded().arcs, (std::vector<Arc>{{3 * 4096, 41}, {5 * 4096, 28}, {7 * 4096, 27}, {6 * 4096, 29}}));
    Recorded().arcs.clear();
    game2ui::DrawUnits(view, RangeRing::ANTI_AIR, 0, 0, false);
    EXPECT_EQ(Recorded().arcs, (std::vector<Arc>{{7 * 4096, 27}}));
}

TEST_F(MapUnitDrawing, TheEnduranceRingOfAnAircraft)
{
    EXPECT_EQ(game2ui::EnduranceRange(400, 7200), 360);          // 800 nm, 45 %
    EXPECT_EQ(game2ui::EnduranceRange(0, 7200), 0);
    EXPECT_EQ(game2ui::EnduranceRange(600, 3600 * 200), 24508);  // 120000 kept to 16 bits: 54464
}

TEST_F(MapUnitDrawing, DataLinksAndPaths)
{
    auto& own = AddShip(1, PLAYER, 10, 10, true);
    AddShip(5, PLAYER, 60, 60, true);
    own.attachedID = 5;
    for (const int32_t x : {20, 30}) {
        auto* node = new PositionNode();
        Place(*node, x, x);
        own.path.Append(node);
    }
    RecordingPenScope pen;
    game2ui::DrawUnits(view, 0, 0, 0x10000, false);
    own.SetFlags(UnitFlag::LINK_ACTIVE);
    game2ui::DrawUnits(view, 0, 0, 0x10080, false);
    const std::vector<PenCall> expected = {
        {PenCall::Move, {10, 10}, 0},       {PenCall::StyledLine, {60, 60}, 25},
        {PenCall::Move, {10, 10}, 0},       {PenCall::StyledLine, {60, 60}, 47},
        {PenCall::Move, {10, 10}, 0},       {PenCall::StyledLine, {20, 20}, 20},
        {PenCall::StyledLine, {30, 30}, 20},
    };
    EXPECT_EQ(pen.calls, expected);
}

TEST_F(MapUnitDrawing, ReferencePointsOfThePlayerSide)
{
    // Three points of the player side: listed by the map, plain, out of view.
    const int32_t xs[] = {50, 60, 600};
    std::vector<uint16_t> ids;
    for (const int32_t x : xs) {
        const uint16_t id = player->AddPoint(LatLonPoint(0, 0));
        Place(*player->FindReferencePoint(id), x, 50);
        ids.push_back(id);
    }
    player->FindReferencePoint(ids[0])->name.Set("Gate");
    Recorded().mapIds = {ids[0]};
    game2ui::DrawUnits(view, 0, 0, 0, true);
    ASSERT_EQ(DrawnIds(), (std::vector<uint16_t>{ids[0], ids[1]}));
    EXPECT_EQ(Recorded().icons[0].icon, game2ui::SELECTED_REFERENCE_POINT_ICON);
    EXPECT_EQ(Recorded().icons[1].icon, game2ui::REFERENCE_POINT_ICON);
    ASSERT_NE(Recorded().icons[0].name, nullptr);
    EXPECT_STREQ(Recorded().icons[0].name->Text(), "Gate");
}

}  // namespace
