// Tests of the database viewer's record lists over the sample database: the
// per-kind lists (whole, and of the selected units the player may know of),
// the sensor filters, and a platform's sensors, mounts or loadouts and their
// weapons from the table set the last report named.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/PlatformList.h"
#include "annex/TempAnnex.h"
#include "core/CoreCalls.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "support/ViewerSampleDatabase.h"
#include "units/Facility.h"
#include "units/Ship.h"
#include "windows/DatabaseReport.h"
#include "windows/FacilityReport.h"
#include "windows/ViewerRecordLists.h"

namespace {

using Entries = std::vector<std::pair<std::string, intptr_t>>;

// The list's entries; the list is deleted.
Entries Take(Chain<StringNode>* list)
{
    EXPECT_NE(list, nullptr);
    Entries entries;
    if (list == nullptr)
        return entries;
    for (const StringNode* n = list->First(); n; n = n->GetNext())
        entries.emplace_back(n->GetText(), n->GetValue());
    list->DeleteAll();
    delete list;
    return entries;
}

std::map<uint16_t, Unit*>& Units()
{
    static std::map<uint16_t, Unit*> units;
    return units;
}

Unit* FindTestUnit(uint16_t unitID)
{
    const auto found = Units().find(unitID);
    return found != Units().end() ? found->second : nullptr;
}

// The player's contact record (key 10) is the current side: the units of
// its own view are the ones the player knows.
class ViewerRecordLists : public ViewerSampleDatabase {
protected:
    void SetUp() override
    {
        ViewerSampleDatabase::SetUp();
        previousLookup_ = CoreCallsSeam().SetMember(&CoreCalls::findUnit, FindTestUnit);
        previousRecords_ = SideContactsList::SetArenaList(&records_);
        record_ = new SideContacts(10);
        records_.Insert(record_);
        gam2arena::SetCurrentSide(record_);
    }
    void TearDown() override
    {
        gam2arena::SetCurrentSide(nullptr);
        SideContactsList::SetArenaList(previousRecords_);
        CoreCallsSeam().SetMember(&CoreCalls::findUnit, previousLookup_);
        Units().clear();
        ViewerSampleDatabase::TearDown();
    }
    // A unit of that id of class annexID; one of the player's own view when
    // `known`.
    template <class U>
    U& AddUnit(uint16_t unitID, uint16_t annexID, bool known)
    {
        auto unit = std::make_unique<U>();
        unit->SetAnnexID(annexID);
        Units()[unitID] = unit.get();
        if (known)
            record_->ownUnits.Insert(new IDNode(unitID));
        owned_.push_back(std::move(unit));
        return static_cast<U&>(*owned_.back());
    }

    gam2arena::UnitLookup previousLookup_ = nullptr;
    std::vector<std::unique_ptr<Unit>> owned_;
    SideContactsList records_;
    SideContactsList* previousRecords_ = nullptr;
    SideContacts* record_ = nullptr;
};

TEST_F(ViewerRecordLists, NoUnitAndNoSelectionCopyTheWholeList)
{
    Chain<StringNode> all;
    Annex::GetShipButtonList(all);
    Entries expected;
    for (const StringNode* n = all.First(); n; n = n->GetNext())
        expected.emplace_back(n->GetText(), n->GetValue());
    all.DeleteAll();
    ASSERT_EQ(expected.size(), 18u);
    EXPECT_EQ(Take(ListKnownShips(0, nullptr)), expected);
}

// A ship, a facility, a second ship of the same class, a ship the player
// may not know of, a unit that does not exist and a ship of a class the
// scenario lacks: each kind's list takes its own, one entry per unit.
TEST_F(ViewerRecordLists, SelectionGivesEachKindItsKnownUnits)
{
    AddUnit<Ship>(101, 1, true);
    AddUnit<Facility>(102, 7, true);
    AddUnit<Ship>(103, 1, true);
    AddUnit<Ship>(104, 2, false);
    AddUnit<Ship>(106, 9999, true);
    IDList selection;
    for (uint16_t id : {102, 103, 104, 105, 106})
        selection.Insert(new IDNode(id));
    EXPECT_EQ(Take(ListKnownShips(101, &selection)),
              (Entries{{"Fleet Carrier Varnhold", 1}, {"Fleet Carrier Varnhold", 1}}));
    EXPECT_EQ(Take(ListKnownFacilities(0, &selection)), (Entries{{"Varn Radar Station", 7}}));
    EXPECT_TRUE(Take(ListKnownSubs(0, &selection)).empty());
    EXPECT_TRUE(Take(ListKnownShips(104, nullptr)).empty());
}

// A unit outside the player's view counts when the current side holds a
// contact on it.
TEST_F(ViewerRecordLists, CurrentSideContactCounts)
{
    AddUnit<Ship>(104, 2, false);
    EXPECT_TRUE(Take(ListKnownShips(104, nullptr)).empty());
    auto* const contact = new Contact();
    contact->SetKey(104);
    record_->contacts.Insert(contact);
    EXPECT_EQ(Take(ListKnownShips(104, nullptr)).size(), 1u);
}

TEST_F(ViewerRecordLists, SensorFilterListsAreNeverNull)
{
    IDList none;
    EXPECT_TRUE(Take(ListShipEntries(none)).empty());
    IDList sensors;
    sensors.Insert(new IDNode(1));
    const Entries ships = Take(ListShipEntries(sensors));
    ASSERT_FALSE(ships.empty());
    EXPECT_EQ(ships.front(), (Entries::value_type{"Fleet Carrier Varnhold", 1}));
    EXPECT_TRUE(Take(ListFacilityEntries(sensors)).empty());
}

// Sensors and mounts by letter, from the scenario's tables; unknown letters
// and platforms give empty lists.
TEST_F(ViewerRecordLists, PlatformComponentsByLetter)
{
    const ShipAnnex* const ship = Annex::Tables().Ships()->Find(1);
    const Entries sensors = Take(ListPlatformSensors(1, 'S'));
    ASSERT_EQ(sensors.size(), 7u);   // sensor 3 listed twice stays twice
    EXPECT_EQ(sensors.front(), (Entries::value_type{"Halvard 3D Air Search", 1}));
    size_t mounts = 0;
    for (const IDRecord* m = ship->mounts.First(); m; m = m->GetNext())
        ++mounts;
    EXPECT_EQ(Take(ListPlatformMounts(1, 'S')).size(), mounts);
    for (char letter : {'W', 'X', ' '}) {
        EXPECT_TRUE(Take(ListPlatformSensors(1, letter)).empty());
        EXPECT_TRUE(Take(ListPlatformMounts(1, letter)).empty());
    }
    EXPECT_TRUE(Take(ListPlatformSensors(9999, 'S')).empty());
}

// Letter P reads a plane's loadouts and a loadout's weapons, not a mount's.
TEST_F(ViewerRecordLists, PlaneLettersReadLoadouts)
{
    const Entries loadouts = Take(ListPlatformMounts(1, 'P'));
    ASSERT_EQ(loadouts.size(), 4u);
    EXPECT_EQ(loadouts.front().second, 1);
    EXPECT_EQ(loadouts.front().first, Annex::Tables().Loadouts()->Find(1)->name.Text());

    const LoadoutAnnex* const loadout = Annex::Tables().Loadouts()->Find(1);
    Entries expected;
    for (const IDNode* id = loadout->weaponRecIDs.First(); id; id = id->GetNext()) {
        const WeaponRec* const entry = Annex::Tables().WeaponRecs()->Find(id->GetKey());
        const WeaponAnnex* const weapon = Annex::Tables().Weapons()->Find(entry->weaponID);
        expected.emplace_back(std::string(weapon->secondName.Text()) + " " + weapon->className.Text(),
                              entry->weaponID);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Take(ListMountWeapons(1, 'P')), expected);
    EXPECT_NE(Take(ListMountWeapons(1, 'S')), expected);
}

// The scenario holds no facility 8: after its report read it from the files,
// the flag chooses the viewer's tables.
class ViewerRecordListsFromFiles : public ViewerSampleDatabase {
protected:
    int Every() const override { return 1000; }
};

TEST_F(ViewerRecordListsFromFiles, FlagChoosesTheTableSet)
{
    const uint16_t id = 8;
    ASSERT_EQ(Annex::Tables().Facilities()->Find(id), nullptr);
    char page[2048];
    ASSERT_TRUE(FacilityReport(id, page, sizeof page));
    ASSERT_TRUE(gRecordFromFiles);
    const FacilityAnnex* const facility = TempAnnexFacility()->Find(id);
    ASSERT_NE(facility, nullptr);
    ASSERT_NE(facility->mounts.First(), nullptr);
    EXPECT_FALSE(Take(ListPlatformMounts(id, 'F')).empty());
    EXPECT_FALSE(Take(ListPlatformSensors(id, 'F')).empty());
    gRecordFromFiles = false;
    EXPECT_TRUE(Take(ListPlatformMounts(id, 'F')).empty());
}

}  // namespace
