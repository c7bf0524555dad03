// PlayerSideTest.cpp: the player side from the side manager, the player's
// view from the current record, the selection tests of units, contacts and
// objects, and the small unit and clock questions.
#include <gtest/gtest.h>

#include "MapWorld.h"
#include "bridge/PlayerSide.h"
#include "core/IDList.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "simulation/IniFile.h"
#include "units/PositionNode.h"
#include "units/game2ui.h"
#include "world/Game2UI2.h"

namespace {

using namespace mapworld;

class PlayerSide : public MapWorld {};

TEST_F(PlayerSide, ThePlayerSideIsTheSideManagersWhateverTheStandIn)
{
    Game2UI2::SetCurrentSideID(7);
    EXPECT_EQ(Game2UI2_calls::GetCurrentSideID(), PLAYER);   // the bridge's and the windows' call
    EXPECT_EQ(Game2UI2::GetCurrentSideID(), PLAYER);
    EXPECT_EQ(game2ui::GetCurrentSideID(), PLAYER);   // the groups' call
    arena->GetSideManager().SetPlayerSide(enemy);
    EXPECT_EQ(Game2UI2_calls::GetCurrentSideID(), ENEMY);
    EXPECT_EQ(Game2UI2::GetCurrentSideID(), ENEMY);
    EXPECT_EQ(Game2UI2::GetSideOrCurrent(0), enemy);
    EXPECT_EQ(Game2UI2::GetSideOrCurrent(PLAYER), player);
    EXPECT_EQ(Game2UI2::GetSideOrCurrent(9), nullptr);
    Game2UI2::SetCurrentSideID(0);
}

TEST_F(PlayerSide, TheGroupsGameOptionsAreTheExecutiveOfficersAssistance)
{
    const uint16_t kept = gIniSettings.executiveOfficerAssistance;
    for (const uint16_t word : {0x00, 0x37, 0x7F}) {
        gIniSettings.executiveOfficerAssistance = word;
        EXPECT_EQ(game2ui::GetGameOptions(), word);
    }
    gIniSettings.executiveOfficerAssistance = kept;
}

TEST_F(PlayerSide, ThePlayersViewIsTheCurrentRecord)
{
    AddShip(1, PLAYER, 0, 0, true);
    AddShip(2, ENEMY, 0, 0, false);
    AddShip(3, PLAYER, 0, 0, false);   // the player's side, another picture
    AddShip(4, ENEMY, 0, 0, true);     // listed by the record, of another side
    const struct {
        uint16_t id;
        bool visible, own;
    } rows[] = {{1, true, true}, {2, false, false}, {3, false, false}, {4, false, true}, {0, false, false},
                {99, false, false}};
    for (const auto& r : rows) {
        EXPECT_EQ(game2ui::IsVisibleToPlayer(r.id), r.visible) << r.id;
        EXPECT_EQ(game2ui::IsContactOfPlayer(r.id), r.own) << r.id;
    }
    game2ui::SetShowAll(true);
    EXPECT_TRUE(game2ui::IsVisibleToPlayer(2));
    EXPECT_TRUE(game2ui::IsContactOfPlayer(2));
    EXPECT_FALSE(game2ui::IsVisibleToPlayer(0));
    game2ui::SetShowAll(false);
    gam2arena::SetCurrentSide(nullptr);
    EXPECT_FALSE(game2ui::IsVisibleToPlayer(1));
    EXPECT_FALSE(game2ui::IsContactOfPlayer(1));
}

TEST_F(PlayerSide, SelectableUnits)
{
    auto& group = AddUnit(new Group, 100, PLAYER, 0, 0, true);
    AddShip(1, PLAYER, 0, 0, true);
    AddShip(2, PLAYER, 0, 0, true).SetParentID(100);
    AddUnit(new KindUnit('L'), 3, PLAYER, 0, 0, true, 0x9000);
    AddUnit(new KindUnit('W', 0x100), 4, PLAYER, 0, 0, true, 0x9100);
    AddUnit(new KindUnit('W'), 5, PLAYER, 0, 0, true, 0x6000);
    (void)group;
    const struct {
        uint16_t id;
        bool units, groups, unitsBuoys, groupsBuoys;   // flags 0, 0x100, 0x200, 0x300
    } rows[] = {
        {1, true, true, true, true},       // in no group: both ways
        {100, false, true, false, true},   // a group only while groups are shown
        {2, true, false, true, false},     // a member only while units are shown
        {3, false, false, false, false},   // a sonobuoy line never
        {4, false, false, true, true},     // a sonobuoy only while they are shown
        {5, true, true, true, true},       // another weapon
    };
    for (const auto& r : rows) {
        const Unit* unit = gam2arena::FindUnit(r.id);
        EXPECT_EQ(Game2UI2::IsSelectableUnit(unit, 0), r.units) << r.id;
        EXPECT_EQ(Game2UI2::IsSelectableUnit(unit, 0x100), r.groups) << r.id;
        EXPECT_EQ(Game2UI2::IsSelectableUnit(unit, 0x200), r.unitsBuoys) << r.id;
        EXPECT_EQ(Game2UI2::IsSelectableUnit(unit, 0x300), r.groupsBuoys) << r.id;
        // An own unit is selectable as an object by the same rules, a
        // sonobuoy line not at all.
        EXPECT_EQ(Game2UI2::IsSelectableObject(r.id, 0), r.units) << r.id;
        EXPECT_EQ(Game2UI2::IsSelectableObject(r.id, 0x100), r.groups) << r.id;
    }
}

TEST_F(PlayerSide, SelectableContacts)
{
    AddUnit(new Group, 100, ENEMY, 0, 0, false);
    AddShip(20, ENEMY, 0, 0, false).SetParentID(100);
    const struct {
        uint16_t id;
        uint32_t classes;
        bool units, groups;   // flags 0 and 0x100
    } rows[] = {
        {30, 0x400, false, true},    // a group's picture
        {31, 0x401, false, true},
        {32, 0x1, true, true},       // a moving class
        {33, 0x800, true, true},
        {20, 0x10, true, false},     // its unit is in a group: picked through the group
        {100, 0x10, true, false},    // its unit is a group
        {34, 0x10, true, true},      // its unit is gone
    };
    for (const auto& r : rows) {
        const Contact& contact = AddContact(r.id, 0, 0, r.classes);
        EXPECT_EQ(Game2UI2::IsSelectableContact(&contact, 0), r.units) << r.id;
        EXPECT_EQ(Game2UI2::IsSelectableContact(&contact, 0x100), r.groups) << r.id;
        EXPECT_EQ(Game2UI2::IsSelectableObject(r.id, 0), r.units) << r.id;
        EXPECT_EQ(Game2UI2::IsSelectableObject(r.id, 0x100), r.groups) << r.id;
    }
    EXPECT_FALSE(Game2UI2::IsSelectableObject(99, 0));   // neither a unit nor a contact
    gam2arena::SetCurrentSide(nullptr);
    EXPECT_FALSE(Game2UI2::IsSelectableObject(32, 0));
}

TEST_F(PlayerSide, ANullUnitOrContactIsFatal)
{
    EXPECT_FALSE(Game2UI2::IsSelectableUnit(nullptr, 0));
    EXPECT_FALSE(Game2UI2::IsSelectableContact(nullptr, 0));
    EXPECT_EQ(reports.fatals, (std::vector<std::string>{"Game2UI2::IsSelectableUnit: aUnit is NULL",
                                                       "Game2UI2::IsSelectableContact: aContact is NULL"}));
}

TEST_F(PlayerSide, UnitsClockAndPaths)
{
    auto& ship = AddShip(1, PLAYER, 0, 0, true);
    EXPECT_TRUE(Game2UI2::UnitExists(1));
    EXPECT_FALSE(Game2UI2::UnitExists(2));

    arena->SetTimeCompression(0);
    EXPECT_TRUE(Game2UI2::IsTimeStopped());
    arena->SetTimeCompression(15);
    EXPECT_FALSE(Game2UI2::IsTimeStopped());
    GameClockRecord clock;
    EXPECT_TRUE(Game2UI2::GetGameDateTime(clock));
    EXPECT_EQ(clock.compression, 15);

    ship.path.Append(new PositionNode());
    ship.path.Append(new PositionNode());
    Game2UI2::ClearUnitPath(2);   // no such unit: nothing
    EXPECT_NE(ship.GetPath(), nullptr);
    Game2UI2::ClearUnitPath(1);
    EXPECT_EQ(ship.GetPath(), nullptr);
    EXPECT_EQ(Game2UI2::CopyUnitPath(1), nullptr);   // no waypoints, no copy
}

TEST(PlayerSideWithoutArena, TimeStandsAndNothingIsKnown)
{
    EXPECT_TRUE(Game2UI2::IsTimeStopped());
    EXPECT_FALSE(Game2UI2::UnitExists(1));
    GameClockRecord clock;
    EXPECT_FALSE(Game2UI2::GetGameDateTime(clock));
    EXPECT_EQ(Game2UI2_calls::GetCurrentSideID(), 0);
    EXPECT_EQ(Game2UI2::GetSideOrCurrent(0), nullptr);
}

}  // namespace
