// GroupJoinTest.cpp: the missions' group join: a unit into the first unit's
// group or the group the first unit belongs to, out of its old group first;
// a group's members handed over; and the cases that change nothing.
#include <gtest/gtest.h>

#include <vector>

#include "bridge/BridgeFills.h"
#include "bridge/gam2grp.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "missions/MissionCalls.h"
#include "missions/gam2grp.h"
#include "support/MissionsCallsGroups.h"
#include "units/StationTestSupport.h"

namespace {

using namespace stationtest;

constexpr uint16_t OTHER_GROUP = 200;

class GroupJoin : public StationWorld {
protected:
    GroupJoin()
    {
        previousState = gam2arena::SetArenaState(&state);
        previousSides = SideContactsList::SetArenaList(&sides);
        record = new SideContacts(10);
        sides.Insert(record);
        gam2arena::SetCurrentSide(record);
        other = new Group;
        other->SetKey(OTHER_GROUP);
        units.Insert(other);
        for (uint16_t id = 1; id <= 8; ++id) {
            auto* unit = new unittest::TestUnit(id == 8 ? 'W' : 'S');
            unit->SetKey(id);
            units.Insert(unit);
        }
        group->AddMember(1, nullptr);
        other->AddMember(2, nullptr);
        other->AddMember(3, nullptr);
    }
    ~GroupJoin() override
    {
        gam2arena::SetCurrentSide(nullptr);
        SideContactsList::SetArenaList(previousSides);
        gam2arena::SetArenaState(previousState);
    }
    std::vector<uint16_t> Members(const Group& g) const
    {
        std::vector<uint16_t> ids;
        for (const GroupEntry* e = g.members.First(); e != nullptr; e = e->GetNext())
            ids.push_back(e->GetKey());
        return ids;
    }
    uint16_t ParentOf(uint16_t id) const { return gam2arena::FindUnit(id)->GetParentID(); }

    ArenaState state;
    SideContactsList sides;
    SideContacts* record = nullptr;
    Group* other = nullptr;
    ArenaState* previousState = nullptr;
    SideContactsList* previousSides = nullptr;
};

TEST_F(GroupJoin, IntoTheFirstUnitsGroup)
{
    const struct {
        uint16_t first;
        uint16_t second;
        std::vector<uint16_t> group;   // members of group 100 afterwards
        std::vector<uint16_t> other;   // members of group 200 afterwards
    } rows[] = {
        {GROUP_ID, 4, {1, 4}, {2, 3}},          // the first unit is the group
        {1, 4, {1, 4}, {2, 3}},                 // the first unit's group
        {1, 2, {1, 2}, {3}},                    // out of its old group first
        {1, OTHER_GROUP, {1, 2, 3}, {}},        // a group hands over its members
        {4, 5, {1}, {2, 3}},                    // in no group: no Arena to form one in
        {1, 8, {1}, {2, 3}},                    // weapons join nothing
        {8, 4, {1}, {2, 3}},
        {1, 99, {1}, {2, 3}},                   // no such unit
        {1, 1, {1}, {2, 3}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.first << " " << row.second);
        // Back to the start: 1 in group 100, 2 and 3 in group 200.
        for (const uint16_t id : Members(*group))
            if (id != 1)
                group->RemoveMember(id);
        for (const uint16_t id : {2, 3})
            if (ParentOf(id) != OTHER_GROUP) {
                if (ParentOf(id) == GROUP_ID)
                    group->RemoveMember(id);
                other->AddMember(id, nullptr);
            }
        gam2grp::JoinUnits(row.first, row.second, nullptr);
        EXPECT_EQ(Members(*group), row.group);
        EXPECT_EQ(Members(*other), row.other);
        for (const uint16_t id : row.group)
            EXPECT_EQ(ParentOf(id), GROUP_ID) << id;
    }
}

TEST_F(GroupJoin, NothingWithoutACurrentSideOrWithAContactOnEitherUnit)
{
    gam2arena::SetCurrentSide(nullptr);
    gam2grp::JoinUnits(1, 4, nullptr);
    EXPECT_EQ(Members(*group), std::vector<uint16_t>{1});
    gam2arena::SetCurrentSide(record);
    for (const uint16_t held : {1, 4}) {
        auto* c = new Contact();
        c->SetKey(held);
        record->contacts.Insert(c);
        gam2grp::JoinUnits(1, 4, nullptr);
        EXPECT_EQ(Members(*group), std::vector<uint16_t>{1}) << held;
        record->contacts.Remove(c);
        delete c;
    }
    gam2grp::JoinUnits(1, 4, nullptr);
    EXPECT_EQ(Members(*group), (std::vector<uint16_t>{1, 4}));
}

TEST_F(GroupJoin, InstalledAsTheMissionsCall)
{
    const Seam<MissionsCalls>::Override installed(MissionsCallsSeam(), WithoutMissionEventCalls(MissionsCallsSeam().Get()));
    gam2grp::JoinGroup(1, 4, 0);
    EXPECT_EQ(Members(*group), std::vector<uint16_t>{1});
    InstallGroupCalls();
    gam2grp::JoinGroup(1, 4, 0);
    EXPECT_EQ(Members(*group), (std::vector<uint16_t>{1, 4}));
    UninstallGroupCalls();
}

} // namespace
