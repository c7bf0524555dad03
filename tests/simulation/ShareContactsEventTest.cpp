// ShareContactsEventTest.cpp: the share-contacts event: which side records
// take the reporter's picture, its saved form, copy, description, and the
// maker the missions get.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>
#include <sstream>
#include <string>

#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "missions/MissionCalls.h"
#include "simulation/ShareContactsEvent.h"
#include "simulation/SimulationFills.h"
#include "support/MissionsCallsGroups.h"
#include "units/DatalinkRecord.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"

namespace {

// Checks how a reporting unit's contact picture passes to other side records over its data link,
// and how the event behind it is saved, copied, described and made. SharingUnit supplies the few
// overrides needed to put plain units into play. SharingWorld installs an arena with its own unit
// and side lists and puts the previous ones back afterwards. The last test builds the same nine
// units for each row, handles one event and reads from the contact lists which records took the
// picture.
class SharingUnit : public Unit {
public:
    char GetTypeLetter() const override { return 'S'; }
    void SaveFields(std::ostream& out) const override { SaveUnitRecord(out); }
    bool LoadFields(std::istream& in) override { return LoadUnitRecord(in); }
};

// Units round a reporter (unit 1, side 1, record 10) at 74N 0E, a hostile
// unit 9 that its record holds a contact on, and the side records.
class SharingWorld : public testing::Test {
protected:
    SharingWorld()
    {
        previousState = gam2arena::SetArenaState(&state);
        previousUnits = UnitList::SetArenaList(&units);
        previousSides = SideContactsList::SetArenaList(&sides);
        UnitsCalls calls = UnitsCallsSeam().Get();
        // No other call of an aircraft in flight answers here.
        calls.getBaseName = nullptr;
        calls.checkVictoryConditions = nullptr;
        // Two units are friendly here exactly when their side ids are equal.
        calls.areFriendly = [](uint16_t a, uint16_t b) { return a == b; };
        previousBridge.emplace(UnitsCallsSeam(), calls);
    }
    // The units and records are deleted while the arena still uses these lists; only then are the
    // previous lists and state put back.
    ~SharingWorld() override
    {
        previousBridge.reset();
        units.DeleteAll();
        sides.DeleteAll();
        SideContactsList::SetArenaList(previousSides);
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }

    // A unit `north` nautical miles north of the reporter's place.
    SharingUnit& AddUnit(uint16_t id, uint16_t side, uint16_t record, int32_t north, int16_t altitude = 0)
    {
        auto* unit = new SharingUnit();
        unit->SetKey(id);
        unit->SetSideID(side);
        unit->sideEntryID = record;
        // One degree is 245760 units, or 60 * 4096, so 4096 make one nautical mile north. Ten
        // miles add 40960.
        unit->SetPosition(LatLonPoint(HOME.lat + north * 4096, HOME.lon));
        // The qualified name calls PositionObject's own version directly, without virtual
        // dispatch.
        unit->PositionObject::SetAltitude(altitude);
        units.Insert(unit);
        return *unit;
    }
    // Creates the record if it is missing, and Held goes through here as well. Asking about a key
    // therefore brings its record into being, which matters in a test that needs a record to be
    // absent.
    SideContacts& Record(uint16_t key)
    {
        if (SideContacts* found = sides.Find(key))
            return *found;
        auto* record = new SideContacts(key);
        sides.Insert(record);
        return *record;
    }
    // The units the record holds contacts on, in key order.
    std::vector<uint16_t> Held(uint16_t key)
    {
        std::vector<uint16_t> ids;
        for (const Contact* c = Record(key).contacts.First(); c != nullptr; c = c->GetNext())
            ids.push_back(c->GetKey());
        return ids;
    }

    const LatLonPoint HOME{74 * 245760, 0};
    ArenaState state;
    UnitList units;
    SideContactsList sides;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    SideContactsList* previousSides = nullptr;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
};

TEST(ShareContactsEvent, SavedFormRoundTripsAndCutRecordsChangeNothing)
{
    ShareContactsEvent event(0x1234);
    event.SetDueTime(GameTime(0x01020304));
    std::ostringstream out;
    event.Save(out);
    const std::string bytes = out.str();
    // The type code 0x53 comes first, then the subject and the due time, both low byte first.
    EXPECT_EQ(bytes, std::string("\x53\x34\x12\x04\x03\x02\x01", 7));

    ShareContactsEvent back;
    std::istringstream in(bytes.substr(1));   // the list loader reads the code
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back.GetSubject(), 0x1234);
    EXPECT_EQ(back.GetTime().Get(), 0x01020304u);

    // Load gets 0 to 5 of the 6 bytes it needs. At cut 3 the whole subject has arrived and only
    // the time is missing, yet the event must still have subject 7.
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        ShareContactsEvent partial(7);
        partial.SetDueTime(GameTime(9));
        std::istringstream shortIn(bytes.substr(1, cut - 1));
        EXPECT_FALSE(partial.Load(shortIn)) << cut;
        EXPECT_TRUE(shortIn.fail());
        EXPECT_EQ(partial.GetSubject(), 7);
    }
}

TEST(ShareContactsEvent, CopyDescriptionAndMaker)
{
    ShareContactsEvent event(12);
    event.SetDueTime(GameTime(40));
    const std::unique_ptr<Event> copy(event.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->TypeCode(), EventCode::SHARE_CONTACTS);
    EXPECT_EQ(copy->GetSubject(), 12);
    EXPECT_EQ(copy->GetTime().Get(), 40u);

    // The size includes the closing zero. The text has 14 characters, so 15 just holds it, 7
    // leaves room for "Share " and 1 for nothing but the zero.
    const struct {
        uint16_t size;
        const char* text;
    } rows[] = {
        {64, "Share contacts"},   // was "Delete Unit", the deletion's text, in order lists
        {15, "Share contacts"},
        {7, "Share "},
        {1, ""},
    };
    for (const auto& row : rows) {
        // The filling of x shows up in the comparison if the closing zero is not written.
        char text[64] = "xxxxxxxxxxxxxxxxxxxx";
        EXPECT_TRUE(event.Describe(text, row.size));
        EXPECT_EQ(std::string(text), row.text) << row.size;
    }

    // The mission event calls are taken out first, so the maker returns null until the real one is
    // installed. The override ends with the test.
    const Seam<MissionsCalls>::Override installed(MissionsCallsSeam(), WithoutMissionEventCalls(MissionsCallsSeam().Get()));
    EXPECT_EQ(MakeShareContactsEvent(5), nullptr);
    InstallShareContactsEventMaker();
    const std::unique_ptr<Event> made(MakeShareContactsEvent(5));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeCode(), 0x53);
    EXPECT_EQ(made->GetSubject(), 5);
    EXPECT_EQ(made->GetTime().Get(), 0u);
}

} // namespace

// Every row builds the same units and varies only the link's flag, its reach and whether the
// reporter's record exists. Sharing needs all three.
TEST_F(SharingWorld, FriendlyRecordsInReachTakeThePictureOnce)
{
    struct Row {
        const char* what;
        uint32_t linkFlags;
        uint16_t reach;
        bool reporterRecord;
        std::vector<uint16_t> shared;   // records given the picture
    };
    const Row rows[] = {
        {"a flagged link of 50 nm", DatalinkRecord::FLAG_NEEDS_LINK_FLAG, 50, true, {20, 60}},
        {"no flagged link: nothing", 0, 50, true, {}},
        {"a flagged link without reach: nothing", DatalinkRecord::FLAG_NEEDS_LINK_FLAG, 0, true, {}},
        {"the reporter's record gone: nothing", DatalinkRecord::FLAG_NEEDS_LINK_FLAG, 50, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SharingUnit& reporter = AddUnit(1, 1, 10, 0);
        auto* link = new DatalinkRecord();
        link->SetKey(1);
        link->channelFlags = r.linkFlags;
        link->linkRange = r.reach;
        reporter.datalinks.Insert(link);
        AddUnit(2, 1, 20, 10);        // friendly, in reach
        // Units 2 and 3 both lead to record 20, which must still end up with a single set of
        // contacts.
        AddUnit(3, 1, 20, 20);        // the same record again
        AddUnit(4, 2, 30, 5);         // another side
        AddUnit(5, 1, 40, 51);        // out of reach
        AddUnit(6, 1, 50, 5, -4);     // 40 m deep
        // Altitude counts in tens of metres, so -4 at 5 miles is too deep while -3 is accepted.
        // Unit 7 also sits at exactly 50 miles, which shows that the limit itself is in reach.
        AddUnit(7, 1, 60, 50, -3);    // just in reach, shallower
        AddUnit(8, 1, 10, 5);         // the reporter's own record
        SharingUnit& hostile = AddUnit(9, 2, 0, 30);
        for (uint16_t key : {20, 30, 40, 50, 60})
            Record(key);
        // In the last row record 10 is never created, although units 1 and 8 still name it as
        // theirs.
        if (r.reporterRecord) {
            SideContacts& own = Record(10);
            own.AddUnit(1);
            own.AddUnit(8);
            Contact* seen = new Contact(hostile, 1);
            own.MergeContact(&seen);
            ASSERT_EQ(Held(10), (std::vector<uint16_t>{9}));
        }

        EXPECT_FALSE(ShareContactsEvent(1).HandleEvent());
        for (uint16_t key : {20, 30, 40, 50, 60}) {
            // Records 30, 40 and 50 are expected to stay empty in every row, as another side, out
            // of reach and too deep.
            const bool shared = std::find(r.shared.begin(), r.shared.end(), key) != r.shared.end();
            // Contacts on the reporter's record's own units and on what it sees.
            EXPECT_EQ(Held(key), shared ? std::vector<uint16_t>({1, 8, 9}) : std::vector<uint16_t>()) << key;
        }
        // The next row uses the same ids again, so units and records both have to go first.
        units.DeleteAll();
        sides.DeleteAll();
    }
    // Both lists are empty by now, so the event finds no unit 77 and simply ends.
    EXPECT_FALSE(ShareContactsEvent(77).HandleEvent()) << "no reporter";
}
