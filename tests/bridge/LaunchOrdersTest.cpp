// LaunchOrdersTest.cpp: the order-of-battle text of a side, the launch list
// against a contact (its lines, what it leaves out, the null answers) and
// the launch of the marked aircraft; dropping a track and declaring contacts
// hostile.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "annex/PlaneAnnex.h"
#include "bridge/ContactOrders.h"
#include "bridge/LaunchList.h"
#include "core/LaunchListText.h"
#include "simulation/AirOrders.h"
#include "simulation/SimulationCalls.h"
#include "support/InterceptOrderSide.h"
#include "support/SimulationCallsGroups.h"
#include "units/Plane.h"
#include "units/PlaneRec.h"
#include "world/UncertainPoly.h"
#include "MapWorld.h"

namespace {

using mapworld::ENEMY;
using mapworld::NEUTRAL;
using mapworld::PLAYER;

// A plane with a fixed endurance (seconds).
class TestPlane : public Plane {
public:
    explicit TestPlane(int32_t seconds) : seconds_(seconds) {}
    // Replaces the endurance Plane would answer, so the minutes printed in a launch line follow
    // from the number the test passes in.
    int32_t GetEndurance() const override { return seconds_; }

private:
    int32_t seconds_;
};

// A ship that holds aircraft records.
class Carrier : public unittest::TestUnit {
public:
    Carrier() : TestUnit('S') {}
    PlaneRecList* GetPlaneRecList() override { return &records; }
    // The key comes from the list itself, so several records can be added without clashing. A
    // launching value other than 0 goes into onStation, which the order of battle prints as
    // "[Launching]".
    void AddRecord(uint16_t type, uint8_t count, uint8_t launching)
    {
        auto* record = new PlaneRec(records.NewKey());
        record->planeAnnexID = type;
        record->count = count;
        record->onStation = launching;
        records.Insert(record);
    }
    PlaneRecList records;
};

// A group-like unit without the group's machinery.
class Formation : public unittest::TestUnit {
public:
    Formation() : TestUnit('G') {}
    // Answers as a group but keeps no member list. Members are tied to it by the parent ID that
    // AddNamed sets on each unit, so the order of battle has to find them that way.
    bool IsGroup() const override { return true; }
};

// Aircraft types and loadouts of the database.
constexpr uint16_t TOMCAT = 301;
constexpr uint16_t SEAHAWK = 302;
// The fixture puts no plane record in the tables under this number; a carrier's record of this
// type gets no line in the order of battle.
constexpr uint16_t MISSING_TYPE = 399;
constexpr uint16_t STRIKE = 41;
// Has no loadout record either, which makes the launch line read "Loadout Broken!" instead of a
// name.
constexpr uint16_t UNKNOWN_LOADOUT = 77;

// The orders the player's side was given.
std::vector<InterceptOrder>& Orders()
{
    // One list shared by the tests of this program, so the fixture empties it before each of them.
    static std::vector<InterceptOrder> orders;
    return orders;
}

class LaunchOrders : public mapworld::MapWorld {
protected:
    LaunchOrders()
    {
        // The tables have to exist before the records below can be inserted; the destructor
        // deletes them again.
        Annex::Tables().Create();
        auto plane = [](uint16_t id, const char* name) {
            auto* type = new PlaneAnnex(id);
            type->className.Set(name);
            Annex::Tables().Planes()->Insert(type);
        };
        plane(TOMCAT, "F-14A Tomcat");
        plane(SEAHAWK, "SH-60B Seahawk");
        auto* loadout = new LoadoutAnnex(STRIKE);
        loadout->name.Set("Long Range Strike Package");
        Annex::Tables().Loadouts()->Insert(loadout);

        Orders().clear();
        // The player's side is replaced by one that writes the intercept orders it is given into
        // Orders(), where the tests read them back.
        ReplacePlayerSide(new InterceptOrderSide("Blue", PLAYER, Orders()));
        LaunchListText::Set("");
    }
    ~LaunchOrders() override
    {
        Annex::Tables().Delete();
        LaunchListText::Set("");
    }

    // An aircraft of the player's record at a position.
    TestPlane& AddPlane(uint16_t id, const char* name, const char* className, uint16_t loadout, int32_t seconds,
                        const LatLonPoint& at, uint16_t side = PLAYER)
    {
        // The last argument puts the plane in the player's record whatever its side, so a test can
        // have an enemy plane in that record.
        auto& plane = AddUnit(new TestPlane(seconds), id, side, 0, 0, true);
        plane.SetName(name);
        plane.SetClassName(className);
        plane.loadoutID = loadout;
        plane.SetPosition(at);
        return plane;
    }
    // A unit of the side, named, in a group (0: none); not in any record.
    template <class T>
    T& AddNamed(T* unit, uint16_t id, uint16_t side, const char* name, const char* className, uint16_t group = 0)
    {
        AddUnit(unit, id, side, 0, 0, false);
        unit->SetName(name);
        unit->SetClassName(className);
        // Sets the unit's own parent only. The group is not told, and the number need not belong
        // to an existing unit.
        unit->SetParentID(group);
        return *unit;
    }
    // The lines of a launch command, in order.
    static std::vector<LaunchLine*> Lines(CommandMessage& command)
    {
        // Goes back to the first argument, so the lines can be read wherever an earlier reader
        // stopped. The pointers returned point into the command's chain and must not be used once
        // the command is deleted.
        command.FirstArgument();
        auto* chain = static_cast<Chain<LaunchLine>*>(command.GetNextPointer());
        std::vector<LaunchLine*> lines;
        for (LaunchLine* line = chain != nullptr ? chain->First() : nullptr; line != nullptr; line = line->GetNext())
            lines.push_back(line);
        return lines;
    }

};

constexpr uint16_t CONTACT = 200;

// ---- launch list ----

TEST_F(LaunchOrders, LaunchLinesShowLoadoutRangeAndEnduranceOfThePlayersAircraftOnly)
{
    // 4094 angle units of latitude are 4095 range units: still 0 nm.
    AddContact(CONTACT, 0, 0).SetPosition(LatLonPoint(4094, 0));
    // 90 * 60 + 59 is 5459 seconds; whole minutes are shown, so the odd 59 seconds drop out and
    // the line reads 90 min.
    AddPlane(11, "Tomcat 1", "F-14A", 0, 90 * 60 + 59, LatLonPoint(0, 0));
    // Class and name together are cut to 28 characters, which ends this one at "long n".
    AddPlane(12, "Tomcat 2 of the long named squadron", "F-14A", UNKNOWN_LOADOUT, 3600, LatLonPoint(0, 0));
    // The plane stands at -41060 and the contact at 4094, 45154 units apart. At 4096 to the mile
    // that is just over 11, shown as 11 nm. 59 seconds of endurance show as 0 min.
    AddPlane(13, "Striker", "A-6E", STRIKE, 59, LatLonPoint(-10 * 4096 - 100, 0));
    // A plane with flag 0x200 set is left out of the list.
    AddPlane(14, "Returning", "F-14A", 0, 3600, LatLonPoint(0, 0)).SetFlags(0x200);
    // In the player's record but of another side, so it gets no line.
    AddPlane(15, "Turncoat", "F-14A", 0, 3600, LatLonPoint(0, 0), ENEMY);
    AddShip(16, PLAYER, 0, 0, true);

    CommandMessage* command = Game2UI2::BuildLaunchList(CONTACT);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetHeader()->code, 0);
    EXPECT_EQ(command->GetHeader()->param1, CONTACT);
    EXPECT_EQ(command->GetHeader()->onResult, &Game2UI2::LaunchSelected);
    const std::vector<LaunchLine*> lines = Lines(*command);
    ASSERT_EQ(lines.size(), 3u);
    // The columns have fixed widths: 28 characters for class and name, 15 for the loadout. Loadout
    // 0 reads "Minimal".
    EXPECT_STREQ(lines[0]->GetText(), "F-14A Tomcat 1               Minimal                 0 nm  90 min");
    EXPECT_STREQ(lines[1]->GetText(), "F-14A Tomcat 2 of the long n Loadout Broken!         0 nm  60 min");
    EXPECT_STREQ(lines[2]->GetText(), "A-6E Striker                Long Range Stri        11 nm  0 min");
    EXPECT_EQ(lines[0]->unitID, 11u);
    EXPECT_EQ(lines[2]->unitID, 13u);
    for (const LaunchLine* line : lines)
        EXPECT_EQ(line->selected, 0);
    // The result callback deletes the command when it runs; here it is not called, so the test has
    // to.
    delete command;
}

TEST_F(LaunchOrders, TheRangeIsToWhereTheContactIsPlacedNotToAPointOfItsArea)
{
    // A contact 10 nm north with an area of 40 nm round it: every vertex of
    // the area lies 30 nm or more from the aircraft.
    Contact& contact = AddContact(CONTACT, 0, 0);
    contact.SetPosition(LatLonPoint(10 * 4096, 0));
    contact.SetArea(new Uncertain_Poly(LatLonPoint(10 * 4096, 0), 40 * 4096));
    AddPlane(11, "Tomcat 1", "F-14A", 0, 3600, LatLonPoint(0, 0));
    // Each build has to give the same 10 nm; a range measured to a vertex of the area would read
    // 30 nm or more.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CommandMessage* command = Game2UI2::BuildLaunchList(CONTACT);
        ASSERT_NE(command, nullptr);
        const std::vector<LaunchLine*> lines = Lines(*command);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_STREQ(lines[0]->GetText(), "F-14A Tomcat 1               Minimal                10 nm  60 min");
        delete command;
    }
}

TEST_F(LaunchOrders, NoLaunchListWithoutRecordContactOrAircraft)
{
    AddContact(CONTACT, 0, 0);
    AddShip(16, PLAYER, 0, 0, true);
    AddPlane(14, "Returning", "F-14A", 0, 3600, LatLonPoint(0, 0)).SetFlags(0x200);
    // Only aircraft that cannot go: the lines built so far are freed (the
    // sanitizers see a leak otherwise).
    EXPECT_EQ(Game2UI2::BuildLaunchList(CONTACT), nullptr);

    // With an aircraft that can go, the null answers below can only come from the missing contact
    // and then from the missing side.
    AddPlane(11, "Tomcat 1", "F-14A", 0, 3600, LatLonPoint(0, 0));
    EXPECT_EQ(Game2UI2::BuildLaunchList(CONTACT + 1), nullptr);   // no contact on that unit
    gam2arena::SetCurrentSide(nullptr);
    EXPECT_EQ(Game2UI2::BuildLaunchList(CONTACT), nullptr);
}

TEST_F(LaunchOrders, TheMarkedAircraftAreSentAgainstTheContact)
{
    AddContact(CONTACT, 0, 0);
    AddPlane(11, "Tomcat 1", "F-14A", 0, 3600, LatLonPoint(0, 0));
    AddPlane(12, "Tomcat 2", "F-14A", 0, 3600, LatLonPoint(0, 0));
    AddPlane(13, "Tomcat 3", "F-14A", 0, 3600, LatLonPoint(0, 0));

    CommandMessage* command = Game2UI2::BuildLaunchList(CONTACT);
    ASSERT_NE(command, nullptr);
    std::vector<LaunchLine*> lines = Lines(*command);
    ASSERT_EQ(lines.size(), 3u);
    // Marks are set straight on the lines inside the command, where the callback reads them.
    lines[0]->selected = 1;
    lines[2]->selected = 1;
    // The line pointers are dead after this call, and deleting the command again would free it
    // twice.
    command->GetHeader()->onResult(command);   // deletes the command
    // Both marked aircraft go out in one order, not one order each, and the unmarked 12 is not in
    // it.
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_EQ(Orders()[0].side, PLAYER);
    EXPECT_EQ(Orders()[0].units, (std::vector<uint16_t>{11, 13}));
    EXPECT_EQ(Orders()[0].targets, (std::vector<uint16_t>{CONTACT}));

    // Nothing marked: no order, the command is deleted all the same.
    command = Game2UI2::BuildLaunchList(CONTACT);
    ASSERT_NE(command, nullptr);
    Game2UI2::LaunchSelected(command);
    // Still the single order from the first launch.
    EXPECT_EQ(Orders().size(), 1u);
    Game2UI2::LaunchSelected(nullptr);
}

// ---- order of battle ----

TEST_F(LaunchOrders, OrderOfBattleListsGroupsWithMembersAndAircraftThenLoneUnits)
{
    AddNamed(new Formation(), 5, PLAYER, "Task Force 1", "Group");
    auto& carrier = AddNamed(new Carrier(), 6, PLAYER, "Kitty Hawk", "CV-63 Kitty Hawk", 5);
    carrier.AddRecord(TOMCAT, 12, 0);
    carrier.AddRecord(MISSING_TYPE, 3, 0);   // no plane.dat record: left out
    carrier.AddRecord(SEAHAWK, 2, 1);
    AddNamed(new mapworld::KindUnit('S'), 7, PLAYER, "Spruance", "DD", 5);
    AddNamed(new mapworld::KindUnit('S'), 8, PLAYER, "Lone Frigate", "FFG-7 Perry");
    AddNamed(new mapworld::KindUnit('S'), 9, PLAYER, "Stray", "FF-1052", 99);   // its group is gone
    AddNamed(new mapworld::KindUnit('S'), 10, ENEMY, "Kirov", "CGN Kirov");
    AddNamed(new Formation(), 20, PLAYER, "Empty Group", "Group");
    AddNamed(new mapworld::KindUnit('S'), 21, ENEMY, "Turned", "FF", 20);   // another side's unit

    // Side 0 gives the player's side here. The brackets hold the first four characters of the
    // class name, so "FFG-7 Perry" becomes "FFG-".
    Game2UI2::WriteOrderOfBattle(0);
    EXPECT_STREQ(gLaunchListText,
                 "Task Force 1\n"
                 "  Kitty Hawk  [CV-6]\n"
                 "    12 F-14A Tomcat\n"
                 "    2 SH-60B Seahawk [Launching]\n"
                 "  Spruance  [DD]\n"
                 "\n"
                 "Lone Frigate  [FFG-]\n"
                 "\n"
                 "Stray  [FF-1]\n"
                 "\n"
                 "Empty Group\n"
                 "\n");

    Game2UI2::WriteOrderOfBattle(ENEMY);
    // The second ship's parent is a group of the player's side, which is not in this listing, so
    // the ship appears as a lone unit. "CGN Kirov" cut to four characters keeps its blank.
    EXPECT_STREQ(gLaunchListText, "Kirov  [CGN ]\n\nTurned  [FF]\n\n");
    // A side without units writes an empty text.
    Game2UI2::WriteOrderOfBattle(NEUTRAL);
    EXPECT_STREQ(gLaunchListText, "");
}

TEST_F(LaunchOrders, OrderOfBattleIsCutToTheTextSize)
{
    for (uint16_t id = 1; id <= 200; ++id)
        AddNamed(new mapworld::KindUnit('S'), static_cast<uint16_t>(100 + id), PLAYER,
                 "A ship with a rather long name", "Class");
    Game2UI2::WriteOrderOfBattle(PLAYER);
    // One character of the buffer is left for the closing null.
    EXPECT_EQ(std::string(gLaunchListText).size(), LaunchListText::TEXT_SIZE - 1);
    // The text itself is not cut, only the copy in the buffer. Each unit takes 40 characters: 30
    // of name, 2 blanks, "[Clas]" and 2 line ends, so 200 units make 8000.
    EXPECT_EQ(Game2UI2::OrderOfBattleText(PLAYER).size(), 200u * 40u);
}

// ---- contact orders ----

TEST_F(LaunchOrders, DroppingATrackLogsItAndForgetsTheContact)
{
    Contact& contact = AddContact(CONTACT, 0, 0);
    contact.name.Set("Kirov");
    contact.contactNumber = 17;
    Game2UI2::DropTrack(CONTACT + 1);   // no contact: nothing
    EXPECT_TRUE(reports.posts.empty());
    Game2UI2::DropTrack(CONTACT);
    EXPECT_EQ(reports.posts, (std::vector<std::string>{"Dropping track for Kirov - 17"}));
    // Asked of the record by number, because the reference taken above may no longer be valid
    // after the drop.
    EXPECT_EQ(record->GetContact(CONTACT), nullptr);
}

TEST_F(LaunchOrders, DeclaringAContactOfUnknownSideMarksItOnce)
{
    AddShip(16, PLAYER, 0, 0, true);
    // The closing 0 leaves the contact's side unknown, so the declaration can only mark the
    // contact and has no side to turn.
    Contact& contact = AddContact(CONTACT, 0, 0, 1, mapworld::SHIP_GROUP, 0);
    const uint8_t neutral = player->GetRelation(NEUTRAL);
    Game2UI2::DeclareHostile(CONTACT, nullptr);
    EXPECT_EQ(contact.hostileAct, 1);
    EXPECT_EQ(contact.changeBits & 0x20, 0x20);
    EXPECT_EQ(player->GetRelation(NEUTRAL), neutral);
    EXPECT_EQ(player->GetRelation(ENEMY), 1);

    // Again: already declared, nothing changes.
    contact.changeBits = 0;
    // The change bits were cleared first, so a second marking would show up here.
    Game2UI2::DeclareHostile(CONTACT, nullptr);
    EXPECT_EQ(contact.changeBits, 0);
}

TEST_F(LaunchOrders, DeclaringAContactOfAKnownSideTurnsTheOwnSidesHostileUnlessFriendly)
{
    AddShip(16, PLAYER, 0, 0, true);
    AddContact(CONTACT, 0, 0, 1, mapworld::SHIP_GROUP, NEUTRAL);
    AddContact(CONTACT + 1, 0, 0, 1, mapworld::SHIP_GROUP, PLAYER);   // one of the player's own side
    // Starts at neither 1 (hostile) nor 2 (friendly), so the change to 1 below is the work of the
    // call.
    player->SetRelation(NEUTRAL, 3);
    IDList more;
    more.Insert(new IDNode(CONTACT + 1));
    more.Insert(new IDNode(CONTACT + 2));   // no contact: skipped
    // The contact given and those in the list are handled in one call: the first turns its side
    // hostile, the second belongs to the player's own side, whose relation stays 2.
    Game2UI2::DeclareHostile(CONTACT, &more);
    EXPECT_EQ(player->GetRelation(NEUTRAL), 1);
    EXPECT_EQ(player->GetRelation(PLAYER), 2);
    // With the side known, the side's relation carries the declaration and the contact itself is
    // not marked.
    EXPECT_EQ(record->GetContact(CONTACT)->hostileAct, 0);

    // A friendly side stays friendly.
    player->SetRelation(NEUTRAL, 2);
    Game2UI2::DeclareHostile(CONTACT, nullptr);
    EXPECT_EQ(player->GetRelation(NEUTRAL), 2);
}

}  // namespace
