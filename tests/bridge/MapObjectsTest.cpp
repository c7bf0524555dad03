// MapObjectsTest.cpp: the objects under the cursor (repeated clicks step
// through units and contacts whose units are gone), the map point of an
// object, orders on waypoints and the launch-list text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MapWorld.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/Notice.h"
#include "bridge/PlayerSide.h"
#include "bridge/WindowCalls.h"
#include "bridge/WindowTypes.h"
#include "core/LaunchListText.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "simulation/MarkerEvent.h"
#include "support/NoticeTaker.h"
#include "support/WindowSession.h"
#include "units/AttackOptionSet.h"
#include "units/Group.h"
#include "units/PositionNode.h"

namespace {

using namespace mapworld;

class MapObjects : public MapWorld {
protected:
    const XYRect rect{0, 100, 100, 0};   // left, top, right, bottom
};

TEST_F(MapObjects, RepeatedClicksStepThroughUnitsAndContactsWhoseUnitsAreGone)
{
    AddShip(1, PLAYER, 10, 10, true);
    AddShip(2, PLAYER, 20, 20, true);
    AddShip(3, PLAYER, 500, 500, true);   // outside
    AddShip(4, ENEMY, 30, 30, false);     // not the player's, no contact: not found
    AddContact(50, 40, 40);               // their units are gone
    AddContact(51, 50, 50);
    std::vector<uint16_t> clicks;
    uint16_t id = 0;
    for (int i = 0; i < 5; ++i)
        clicks.push_back(id = game2ui::FindNearestObject(rect, id, 0));
    EXPECT_EQ(clicks, (std::vector<uint16_t>{1, 2, 50, 51, 1}));
    EXPECT_EQ(game2ui::FindObjectInRect(rect, 51, 0), 1);

    IDList list;
    list.Insert(new IDNode(2));
    Game2UI2::CollectObjectsInRect(list, rect, 0);
    std::vector<uint16_t> collected;
    for (const IDNode* node = list.First(); node != nullptr; node = node->GetNext())
        collected.push_back(node->GetKey());
    EXPECT_EQ(collected, (std::vector<uint16_t>{1, 2, 50, 51}));
}

// Space's step: the player's own units in key order and round again, past
// every contact; from a base's facility (ids after the ships', as in a
// large scenario) it comes back to the ships. With none of his units in the
// rectangle it steps through the contacts as a click does.
TEST_F(MapObjects, SpaceStepsThroughTheOwnUnitsAndRoundPastTheContacts)
{
    AddShip(1, PLAYER, 10, 10, true);      // a ship
    AddShip(2, PLAYER, 20, 20, true);      // a ship
    AddShip(3, PLAYER, 500, 500, true);    // outside
    AddShip(4, ENEMY, 30, 30, false);
    AddContact(4, 30, 30);                 // a contact on an existing unit
    AddShip(5, PLAYER, 60, 60, true);      // the base's facilities
    AddShip(6, PLAYER, 60, 60, true);
    AddShip(7, ENEMY, 35, 35, false);
    AddContact(7, 35, 35);
    AddContact(50, 40, 40);                // its unit is gone
    std::vector<uint16_t> steps;
    uint16_t id = 5;
    for (int i = 0; i < 5; ++i)
        steps.push_back(id = game2ui::FindNextOwnUnit(rect, id, 0));
    EXPECT_EQ(steps, (std::vector<uint16_t>{6, 1, 2, 5, 6}));
    EXPECT_EQ(game2ui::FindNextOwnUnit(rect, 4, 0), 5);    // from a contact: the next own unit after it
    EXPECT_EQ(game2ui::FindNextOwnUnit(rect, 50, 0), 1);   // from a contact whose unit is gone
    EXPECT_EQ(game2ui::FindNextOwnUnit(rect, 0, 0), 1);

    const XYRect contactsOnly{25, 45, 45, 25};   // 4, 7 and 50, no own unit
    EXPECT_EQ(game2ui::FindNextOwnUnit(contactsOnly, 0, 0), 4);
    EXPECT_EQ(game2ui::FindNextOwnUnit(contactsOnly, 4, 0), 7);
    EXPECT_EQ(game2ui::FindNextOwnUnit(contactsOnly, 7, 0), 50);
    gam2arena::SetCurrentSide(nullptr);
    EXPECT_EQ(game2ui::FindNextOwnUnit(rect, 0, 0), 0);
}

TEST_F(MapObjects, AContactOnAnExistingUnitIsFoundInTheUnitScan)
{
    AddShip(4, ENEMY, 30, 30, false);
    AddContact(4, 60, 60);
    EXPECT_EQ(game2ui::FindNearestObject(rect, 0, 0), 4);
    EXPECT_EQ(game2ui::FindNearestObject(rect, 4, 0), 4);   // the only one, found again
    EXPECT_EQ(game2ui::FindNearestObject({0, 10, 10, 0}, 0, 0), 0);
    gam2arena::SetCurrentSide(nullptr);
    EXPECT_EQ(game2ui::FindNearestObject(rect, 0, 0), 0);
}

TEST_F(MapObjects, ReferencePointsUnderTheCursorInTurn)
{
    std::vector<uint16_t> ids;
    for (const int32_t x : {10, 500, 20}) {
        const uint16_t id = player->AddPoint(LatLonPoint(0, 0));
        Place(*player->FindReferencePoint(id), x, x);
        ids.push_back(id);
    }
    EXPECT_EQ(game2ui::FindReferencePointInRect(rect, 0, PLAYER), ids[0]);
    EXPECT_EQ(game2ui::FindReferencePointInRect(rect, ids[0], PLAYER), ids[2]);
    EXPECT_EQ(game2ui::FindReferencePointInRect(rect, ids[2], PLAYER), 0);
    EXPECT_EQ(game2ui::FindReferencePointInRect(rect, ids[1], PLAYER), ids[0]);   // a start outside: from the first
    EXPECT_EQ(game2ui::FindReferencePointInRect(rect, 0, ENEMY), 0);
    EXPECT_EQ(game2ui::FindReferencePointInRect(rect, 0, 9), 0);
}

TEST_F(MapObjects, WhereAnObjectIs)
{
    AddShip(1, PLAYER, 10, 11, true);
    AddShip(2, ENEMY, 20, 21, false);
    AddShip(3, ENEMY, 30, 31, false);
    AddContact(2, 40, 41);
    AddContact(60, 50, 51);
    // Groups kept in records other than the one shown: the player's is known,
    // another side's is not.
    AddUnit(new Group(), 4, PLAYER, 70, 71, false);
    AddUnit(new Group(), 5, ENEMY, 80, 81, false);
    const struct {
        uint16_t id;
        bool found;
        XYPoint point;
    } rows[] = {
        {1, true, {10, 11}},   // an own unit: itself
        {4, true, {70, 71}},   // the player's group
        {5, false, {}},        // another side's group, held by no contact
        {2, true, {40, 41}},   // the contact, not the unit
        {60, true, {50, 51}},  // a contact whose unit is gone
        {3, false, {}},        // neither known nor a contact
        {99, false, {}},
    };
    for (const auto& r : rows) {
        XYPoint point;
        EXPECT_EQ(game2ui::GetObjectXY(r.id, point), r.found) << r.id;
        if (r.found) {
            EXPECT_EQ(point, r.point) << r.id;
        }
    }
}

TEST_F(MapObjects, FlaggedContactsAndUnitsWithRecords)
{
    AddShip(1, ENEMY, 0, 0, false).field6 = 1;   // jamming, and the player holds a contact on it
    AddContact(1, 0, 0);
    AddShip(2, ENEMY, 0, 0, false);              // a contact, no flag
    AddContact(2, 0, 0);
    AddShip(3, ENEMY, 0, 0, false).field6 = 1;   // flagged, but no contact
    AddShip(4, PLAYER, 0, 0, true).TargetingRecords().Insert(new AttackOptionSet(2));
    AddContact(60, 0, 0);                        // its unit is gone
    const struct {
        uint16_t id;
        bool flagged, records;
    } rows[] = {{1, true, false}, {2, false, false}, {3, false, false}, {4, false, true}, {60, false, false}};
    for (const auto& r : rows) {
        EXPECT_EQ(game2ui::IsFlaggedContact(r.id), r.flagged) << r.id;
        EXPECT_EQ(game2ui::HasRecords(r.id), r.records) << r.id;
    }
    gam2arena::SetCurrentSide(nullptr);
    EXPECT_FALSE(game2ui::IsFlaggedContact(1));   // no current record
    EXPECT_TRUE(game2ui::HasRecords(4));
}

TEST_F(MapObjects, AnOrderGoesOnTheWaypointAtThePointOrIsPostedAtOnce)
{
    auto& ship = AddShip(1, PLAYER, 0, 0, true);
    for (int i = 1; i <= 2; ++i) {
        auto* node = new PositionNode();
        node->SetPosition(LatLonPoint(i * 1000, 0));
        ship.path.Append(node);
    }
    auto queued = [this] {
        int n = 0;
        for (const Event* e = arena->Queue().First(); e != nullptr; e = e->GetNext())
            ++n;
        return n;
    };
    const int before = queued();
    PositionNode at;
    at.SetPosition(LatLonPoint(2000, 0));
    game2ui::AttachOrderToWaypoint(1, &at, new Marker(0x30, 1, 0));
    EXPECT_NE(ship.GetPath()->GetNext()->GetEvents().First(), nullptr);
    EXPECT_EQ(ship.GetPath()->GetEvents().First(), nullptr);
    EXPECT_EQ(queued(), before);

    at.SetPosition(LatLonPoint(3000, 0));
    game2ui::AttachOrderToWaypoint(1, &at, new Marker(0x30, 1, 0));
    EXPECT_EQ(queued(), before + 1);

    // The selected unit's waypoint copy is taken again, its selection kept
    // at the same place.
    gCurrentObjectID = 1;
    gCurrentPath = Game2UI2::CopyUnitPath(1);
    ASSERT_NE(gCurrentPath, nullptr);
    gCurrentWaypoint = gCurrentPath->GetNext();
    at.SetPosition(LatLonPoint(1000, 0));
    game2ui::AttachOrderToWaypoint(1, &at, new Marker(0x30, 1, 0));
    ASSERT_NE(gCurrentPath, nullptr);
    EXPECT_EQ(gCurrentWaypoint, gCurrentPath->GetNext());
    ClearInterfaceSelection();

    auto* kept = new Marker(0x30, 1, 0);
    game2ui::AttachOrderToWaypoint(9, &at, kept);   // no unit: the order stays with the caller
    game2ui::AttachOrderToWaypoint(1, nullptr, kept);
    delete kept;
}

TEST_F(MapObjects, ASelectionRebuildsThePlayersListsAndEndsAWindowsWait)
{
    AddShip(1, PLAYER, 10, 10, true);
    AddShip(2, ENEMY, 20, 20, false);
    AddContact(2, 20, 20);
    gSelectedObjects.Insert(new IDNode(2));
    gSelectedObjects.Insert(new IDNode(3));   // neither own nor held: left out

    static UI_WIDGET* refreshed = nullptr;
    WindowSession session;
    session.desktop.Add(new NoticeTaker(NoticeCode::REFRESH_CHILD_WINDOWS, [](const UI_MESSAGE& notice) {
        refreshed = static_cast<UI_WIDGET*>(notice.pointer);
    }));
    int marker = 0;   // stands for the waiting window: only its address is handed on
    UI_WIDGET* const waiter = reinterpret_cast<UI_WIDGET*>(&marker);
    gSelectionWaiter = waiter;
    gSelectionPending = 1;
    gPendingRepaint = 1;

    game2ui::UpdateSelection(1, 1);
    EXPECT_NE(record->selectedUnits.Find(1), nullptr);
    EXPECT_NE(record->selectedContacts.Find(2), nullptr);
    EXPECT_EQ(record->selectedContacts.Find(3), nullptr);
    EXPECT_EQ(refreshed, waiter);
    EXPECT_EQ(gSelectionWaiter, nullptr);
    EXPECT_EQ(gSelectionPending, 0);
    EXPECT_EQ(gPendingRepaint, 0);

    // Without the map's list only the unit is selected; no window waits now.
    refreshed = nullptr;
    game2ui::UpdateSelection(1, 0);
    EXPECT_NE(record->selectedUnits.Find(1), nullptr);
    EXPECT_EQ(record->selectedContacts.Find(2), nullptr);
    EXPECT_EQ(refreshed, nullptr);

    ClearInterfaceSelection();
}

TEST_F(MapObjects, TheMessageTextKeeps4095Characters)
{
    const std::string longText(5000, 'x');
    game2ui::SetMessageText(longText.c_str());
    EXPECT_EQ(std::strlen(gLaunchListText), 4095u);
    game2ui::SetMessageText("short");
    EXPECT_STREQ(gLaunchListText, "short");
}

}  // namespace
