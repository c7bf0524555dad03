// StartupSeamsTest.cpp: what the start-up list hands the unit model about
// the contact records a group shares with its members.
#include <gtest/gtest.h>

#include "app/ProgramMain.h"
#include "app/StartupSeams.h"
#include "core/LatLonPoint.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "simulation/Arena.h"
#include "units/GroupBridge.h"

namespace {

class StartupSeamsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetArenaStepState();
        ASSERT_EQ(BuildWorld(), ExitCode::NORMAL);
        InstallStartupSeams(false);
        record = new SideContacts(5);
        gArena->GetEntryList().Insert(record);
    }
    void TearDown() override
    {
        ShutdownWorld();
        ResetArenaStepState();
    }
    SideContacts* record = nullptr;
};

TEST_F(StartupSeamsTest, AGroupEntersAndLeavesItsMembersRecord)
{
    UnitEntry::AddMember(5, 40);
    UnitEntry::AddMember(5, 41);
    UnitEntry::AddMember(9, 42);   // no such record: nothing happens
    EXPECT_NE(record->ownUnits.Find(40), nullptr);
    EXPECT_NE(record->ownUnits.Find(41), nullptr);
    EXPECT_EQ(record->ownUnitCount, 2);

    UnitEntry::RemoveMember(5, 40);
    UnitEntry::RemoveMember(9, 41);
    EXPECT_EQ(record->ownUnits.Find(40), nullptr);
    EXPECT_NE(record->ownUnits.Find(41), nullptr);
    EXPECT_EQ(record->ownUnitCount, 1);
}

TEST_F(StartupSeamsTest, AGroupFindsWhereItsRecordPlacesAContact)
{
    auto* const contact = new Contact();
    contact->SetKey(77);
    contact->SetPosition(LatLonPoint(1234, -5678));
    record->contacts.Insert(contact);

    LatLonPoint at(0, 0);
    ASSERT_TRUE(UnitEntry::FindContact(5, 77, at));
    EXPECT_EQ(at.lat, 1234);
    EXPECT_EQ(at.lon, -5678);
    EXPECT_FALSE(UnitEntry::FindContact(5, 78, at));   // no contact on that unit
    EXPECT_FALSE(UnitEntry::FindContact(9, 77, at));   // no such record
    EXPECT_FALSE(UnitEntry::FindContact(0, 77, at));
}

}  // namespace
