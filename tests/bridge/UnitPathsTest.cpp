// UnitPathsTest.cpp: a unit's new path taken, handed to the Navigator's
// planning or dropped; the start-changed flag a group is told; the mission
// notices; the path check's travel medium; a unit's speed order and the
// contact report.
#include <gtest/gtest.h>

#include <vector>

#include "MapWorld.h"
#include "support/PathCheck.h"
#include "bridge/BridgeFills.h"
#include "bridge/UnitPaths.h"
#include "simulation/IniFile.h"
#include "simulation/MissionEvents.h"
#include "simulation/ProcessUnitPathEvent.h"
#include "simulation/UnitOrderEvents.h"
#include "units/Game2UI.h"
#include "units/Nav2Game.h"
#include "world/AreaPolygonList.h"
#include "world/MapTestSupport.h"
#include "world/Navigator.h"

namespace {

using namespace mapworld;
using maptest::At;

// A group that notes the start-changed flag of each path change.
class RecordingGroup : public Group {
public:
    void UpdateStations(bool reaim) override { told.push_back(reaim); }
    std::vector<bool> told;
};

// The sea map of 10N-12N, 20E-22E with the Navigator; a surface-threat zone
// of the player's side over 11.2N-11.6N, 20.8E-21.2E; the bridge's path
// calls installed; no navigation help for the player.
class UnitPaths : public MapWorld {
protected:
    UnitPaths()
    {
        PositionNode* corners = MakeChain({At(11.2, 20.8), At(11.2, 21.2), At(11.6, 21.2), At(11.6, 20.8)});
        EXPECT_EQ(player->GetThreatZones()->Add(0x10, corners), 1);
        DeletePositionNodes(&corners);
    }

    static PositionNode* MakeChain(const std::vector<LatLonPoint>& points)
    {
        PositionNode* first = nullptr;
        PositionNode* last = nullptr;
        for (const LatLonPoint& p : points) {
            auto* node = new PositionNode(p);
            if (last != nullptr)
                last->InsertChainAfter(node);
            else
                first = node;
            last = node;
        }
        return first;
    }
    static std::vector<LatLonPoint> Points(const PositionNode* node)
    {
        std::vector<LatLonPoint> out;
        for (; node != nullptr; node = node->GetNext())
            out.push_back(node->GetPosition());
        return out;
    }
    // A unit of the side at 10.5N 20.5E with a surface threat mask.
    template <class T>
    T& Put(T* unit, uint16_t id, uint16_t side, bool own, uint16_t typeWord = SHIP_GROUP)
    {
        AddUnit(unit, id, side, 0, 0, own, typeWord);
        unit->SetPosition(At(10.5, 20.5));
        unit->defaultThreats = 0xF0000FFF;
        return *unit;
    }
    KindUnit& PutShip(uint16_t id, uint16_t side, bool own, uint16_t typeWord = SHIP_GROUP)
    {
        return Put(new KindUnit('S'), id, side, own, typeWord);
    }
    static int Queued(uint16_t unitID, uint8_t code) { return PathCheck::Queued(unitID, code); }

    PathCheck paths{true};
    // A path clear of the zone, and one across it.
    const std::vector<LatLonPoint> clear = {At(10.8, 20.5), At(11.0, 20.6)};
    const std::vector<LatLonPoint> crossing = {At(11.4, 20.5), At(11.4, 21.5)};
};

TEST_F(UnitPaths, NoChainStopsTheUnitClearsItsPathAndStillTellsItsMission)
{
    KindUnit& ship = PutShip(5, PLAYER, true);
    ship.SetPath(MakeChain(clear));
    ship.SetFlags(Nav2Game::ROUTE_PENDING);
    Chain<PositionNode> pending;
    pending.Append(MakeChain(crossing));
    gam2arena::PostEvent(new ProcessUnitPathEvent(5, pending));

    Game2UI::SetUnitPath(5, nullptr);
    EXPECT_EQ(ship.GetPath(), nullptr);
    EXPECT_FALSE(ship.TestFlags(Nav2Game::ROUTE_PENDING));
    EXPECT_EQ(Queued(5, EventCode::PROCESS_UNIT_PATH), 0);
    EXPECT_EQ(Queued(5, EventCode::MISSION_UNIT), 1);

    Game2UI::SetUnitPath(9, nullptr);   // no such unit: nothing
    EXPECT_EQ(Queued(9, EventCode::MISSION_UNIT), 0);
}

// The caller's chain stays its own; the copy's last point loses its mission
// notices (the new notice is posted instead) and keeps its other events.
// The old path's last point carried a notice too: it went with the old
// path, and nothing of that path is touched afterwards.
TEST_F(UnitPaths, AnAcceptedPathIsACopyCleanedOfItsMissionNotices)
{
    KindUnit& ship = PutShip(5, PLAYER, true);
    PositionNode* old = MakeChain({At(10.6, 20.6), At(10.7, 20.7)});
    old->LastOfChain()->AddEvent(new MissionUnitEvent(5));
    ship.SetPath(old);

    PositionNode* given = MakeChain(clear);
    given->LastOfChain()->AddEvent(new MissionUnitEvent(5));
    given->LastOfChain()->AddEvent(new SetSpeedEvent(5, 12));
    Game2UI::SetUnitPath(5, given);

    EXPECT_EQ(Points(ship.GetPath()), clear);
    ASSERT_NE(ship.GetPath(), given);
    const Chain<Event>& kept = ship.path.Last()->GetEvents();
    ASSERT_NE(kept.First(), nullptr);
    EXPECT_EQ(kept.First()->TypeCode(), EventCode::SET_SPEED);
    EXPECT_EQ(kept.First()->GetNext(), nullptr);
    EXPECT_NE(given->LastOfChain()->GetEvents().First(), nullptr);   // the caller's chain is untouched
    EXPECT_EQ(Queued(5, EventCode::MISSION_UNIT), 1);
    EXPECT_EQ(Queued(5, EventCode::PROCESS_UNIT_PATH), 0);
    DeletePositionNodes(&given);
}

// A group is told of the change twice: with the start-changed flag when the
// path is taken, and with false afterwards (the clearing of its old path
// has already laid its stations anew, aimed again).
TEST_F(UnitPaths, AGroupLearnsWhetherItsPathStartMoved)
{
    const struct {
        const char* name;
        std::vector<LatLonPoint> old;
        std::vector<bool> told;
    } rows[] = {
        {"same first point", {At(10.8, 20.5), At(10.9, 20.9)}, {true, false, false}},
        {"another first point", {At(10.6, 20.6)}, {true, true, false}},
        {"no path before", {}, {true, true, false}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto& group = Put(new RecordingGroup, 100, PLAYER, true, 0x0200);
        if (!r.old.empty())
            group.SetPath(MakeChain(r.old));
        PositionNode* given = MakeChain(clear);
        group.told.clear();
        Game2UI::SetUnitPath(100, given);
        DeletePositionNodes(&given);
        EXPECT_EQ(Points(group.GetPath()), clear);
        EXPECT_EQ(group.told, r.told);
        arena->GetUnitList().Remove(&group);
        record->ownUnits.DeleteAll();
        gam2arena::RemoveUnitEvents(100, 0);
        delete &group;
    }
}

// A path across the zone: a unit the player commands by hand (its record
// the current one, in no group, without navigation help) keeps no path at
// all; any other unit is handed the path to plan, its position first, and
// its mission is not told yet.
TEST_F(UnitPaths, ARefusedPathIsDroppedOnlyForThePlayersOwnUnitWithoutHelp)
{
    const struct {
        const char* name;
        uint16_t side;
        bool own;
        uint16_t parent;
        uint16_t assistance;
        bool planned;
    } rows[] = {
        {"player's unit, no help", PLAYER, true, 0, 0, false},
        {"player's unit, navigation help", PLAYER, true, 0, 0x01, true},
        {"player's unit, other help only", PLAYER, true, 0, 0x7E, false},
        {"player's unit in a group", PLAYER, true, 100, 0, true},
        {"a unit of another record", PLAYER, false, 0, 0, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        gIniSettings.executiveOfficerAssistance = r.assistance;
        KindUnit& ship = PutShip(5, r.side, r.own);
        ship.SetParentID(r.parent);
        ship.SetPath(MakeChain(clear));
        PositionNode* given = MakeChain(crossing);
        Game2UI::SetUnitPath(5, given);
        DeletePositionNodes(&given);

        EXPECT_EQ(ship.GetPath(), nullptr);
        EXPECT_EQ(Queued(5, EventCode::MISSION_UNIT), 0);
        const auto* planning = static_cast<const ProcessUnitPathEvent*>(
            gam2arena::FindUnitEvent(5, nullptr, EventCode::PROCESS_UNIT_PATH));
        ASSERT_EQ(planning != nullptr, r.planned);
        if (planning != nullptr) {
            std::vector<LatLonPoint> expected = {At(10.5, 20.5)};
            expected.insert(expected.end(), crossing.begin(), crossing.end());
            EXPECT_EQ(Points(planning->GetPoints().First()), expected);
        }
        arena->GetUnitList().Remove(&ship);
        record->ownUnits.DeleteAll();
        gam2arena::RemoveUnitEvents(5, 0);
        delete &ship;
    }
}

// The path check: the unit's own position first, then the chain, for the
// unit's travel medium; a unit of an object group without one never has a
// path accepted, however clear.
TEST_F(UnitPaths, ThePathCheckGoesByTheUnitsTravelMedium)
{
    PutShip(5, PLAYER, true);
    PutShip(6, PLAYER, true, 0x0800);   // a facility's group: no medium
    PutShip(7, PLAYER, true, 0x9000);   // none either, though a leg test takes it as subsurface
    PositionNode* open = MakeChain(clear);
    PositionNode* across = MakeChain(crossing);
    EXPECT_TRUE(Game2UI::BuildNavPath(5, open));
    EXPECT_FALSE(Game2UI::BuildNavPath(5, across));
    EXPECT_FALSE(Game2UI::BuildNavPath(6, open));
    EXPECT_FALSE(Game2UI::BuildNavPath(7, open));
    EXPECT_FALSE(Game2UI::BuildNavPath(9, open));   // no such unit
    EXPECT_FALSE(Game2UI_calls::BuildNavPath(5, nullptr));

    gIniSettings.executiveOfficerAssistance = 0x01;
    Game2UI::SetUnitPath(6, open);
    EXPECT_EQ(arena->GetUnitList().Find(6)->GetPath(), nullptr);
    EXPECT_EQ(Queued(6, EventCode::MISSION_UNIT), 0);
    EXPECT_EQ(Queued(6, EventCode::PROCESS_UNIT_PATH), 1);   // handed on, where it is reported
    DeletePositionNodes(&open);
    DeletePositionNodes(&across);
}

TEST_F(UnitPaths, ASpeedOrderReplacesThePendingOne)
{
    PutShip(5, PLAYER, true);
    PutShip(6, PLAYER, true);
    gam2arena::PostEvent(new SetSpeedEvent(5, 10, GameTime(500)));
    gam2arena::PostEvent(new SetSpeedEvent(5, 11, GameTime(900)));
    gam2arena::PostEvent(new SetSpeedEvent(6, 12, GameTime(500)));

    Game2UI::SetUnitSpeed(5, 25);
    ASSERT_EQ(Queued(5, EventCode::SET_SPEED), 1);
    const auto* order = static_cast<const SetSpeedEvent*>(gam2arena::FindUnitEvent(5, nullptr, EventCode::SET_SPEED));
    EXPECT_EQ(order->GetKnots(), 25);
    EXPECT_EQ(order->GetTime().Get(), 0u);
    EXPECT_EQ(Queued(6, EventCode::SET_SPEED), 1);   // another unit's stays

    Game2UI::SetUnitSpeed(9, 25);   // no such unit
    EXPECT_EQ(Queued(9, EventCode::SET_SPEED), 0);
}

TEST_F(UnitPaths, TheContactReportIsTheContactsDisplayLine)
{
    Contact& contact = AddContact(40, 0, 0);
    char line[32] = {};
    contact.GetDisplayLine(line);
    Game2UI::ReportContact(40);
    Game2UI::ReportContact(41);   // the record has no contact on that unit
    EXPECT_EQ(reports.posts, (std::vector<std::string>{line}));
    gam2arena::SetCurrentSide(nullptr);
    Game2UI::ReportContact(40);
    EXPECT_EQ(reports.posts.size(), 1u);
}

}  // namespace
