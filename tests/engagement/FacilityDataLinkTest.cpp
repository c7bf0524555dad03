// FacilityDataLinkTest.cpp: two facilities of one side with datalink
// records sharing one side record, and the units a facility leaves to the
// unit's own link rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ContactWorld.h"
#include "engagement/EngagementFills.h"
#include "engagement/UnitDetection.h"
#include "support/UnitsCallsGroups.h"
#include "units/Facility.h"
#include "units/UnitEvents.h"
#include "units/UnitsCalls.h"

namespace {

using contacttest::ContactWorld;
using contacttest::KeyedEvent;

// Drives Facility::UpdateDataLink between two units placed in a small world. The fixture swaps the
// units' event calls for ones that can be observed, and its placing methods give each unit a side,
// a side record and a datalink record as asked. The tests drain the event queue, make one call,
// then read the answer, the links held, the record named by the facility and the events queued
// since.
class FacilityLinkWorld : public ContactWorld {
public:
    FacilityLinkWorld()
    {
        UnitsCalls events = WithoutUnitEvents(UnitsCallsSeam().Get());
        events.makeMergeUnitEntriesEvent = [](uint16_t from, uint16_t) -> Event* { return new KeyedEvent(0x05, from); };
        savedEvents.emplace(UnitsCallsSeam(), events);
    }
    ~FacilityLinkWorld()
    {
        savedEvents.reset();
    }

    // A unit of side 1 in the record of that key (made when missing), with a
    // datalink record when `linked`.
    template <class U>
    U& Place(U* unit, uint16_t id, uint16_t recordKey, bool linked)
    {
        unit->SetKey(id);
        unit->SetSideID(1);
        units.Insert(unit);
        // Key 0 skips SetSide, leaving the unit in the list with no record. Units placed with the
        // same key share one record, because a record is made only when the lookup fails.
        if (recordKey != 0) {
            SideContacts* record = sides.Find(recordKey);
            if (record == nullptr)
                record = &AddRecord(recordKey);
            unit->SetSide(*record, 0);
        }
        if (linked) {
            // Linked units all get a record of key 1, so two of them have that link in common.
            auto* link = new DatalinkRecord(1);
            link->SetKey(1);
            unit->datalinks.Insert(link);
        }
        return *unit;
    }
    Facility& PlaceFacility(uint16_t id, uint16_t recordKey, bool linked = true)
    {
        return Place(new Facility, id, recordKey, linked);
    }

private:
    std::optional<Seam<UnitsCalls>::Override> savedEvents;
};

TEST(FacilityDataLink, AnotherFacilitysRecordIsMergedIntoThisOne)
{
    FacilityLinkWorld world;
    Facility& a = world.PlaceFacility(1, 1);
    Facility& b = world.PlaceFacility(2, 2);
    // The side current before the call is the other facility's, so finding record 1 current
    // afterwards shows that the call switched it.
    gam2arena::SetCurrentSide(world.sides.Find(2));
    // Placing units may queue events too; they are discarded here so that the later take holds
    // only what UpdateDataLink queued.
    world.TakeEvents();
    EXPECT_EQ(a.UpdateDataLink(b, 500, 0, 0, 0), 1);
    EXPECT_TRUE(a.datalinks.First()->HoldsLink(2));
    EXPECT_TRUE(b.datalinks.First()->HoldsLink(1));
    EXPECT_EQ(gam2arena::GetCurrentSide(), world.sides.Find(1));
    const auto events = world.TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), std::make_pair(uint8_t{0x05}, uint16_t{2})), events.end());
    EXPECT_NE(world.sides.Find(1)->ownUnits.Find(1), nullptr);
    EXPECT_EQ(a.sideEntryID, 1);
}

TEST(FacilityDataLink, OtherCasesChangeNothingOrTakeTheUnitsRule)
{
    struct Row {
        const char* what;
        char letter;        // the other unit's
        uint16_t side;      // the other unit's
        uint16_t record;    // the other unit's record key (0: none)
        bool linked;        // the other unit has a datalink record
        int32_t answer;
    };
    // Facility 1 is the same in each row: side 1, record 1, linked. The last row is the merging
    // case of the test above with only the datalink record taken away, and the answer falls from 1
    // to 0.
    const Row rows[] = {
        {"one record already", 'F', 1, 1, true, 1},
        {"the other's record is missing", 'F', 1, 0, true, 0},
        {"a ship: the unit's rule (no link flags: no join)", 'S', 1, 2, true, 0},
        {"another side", 'F', 2, 2, true, 0},
        {"no datalink record", 'F', 1, 2, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        FacilityLinkWorld world;
        Facility& a = world.PlaceFacility(1, 1);
        // The cast gives both branches of the conditional one type; Facility* and FakeUnit* alone
        // would not convert to each other.
        Unit* other = r.letter == 'F' ? static_cast<Unit*>(new Facility)
                                      : new contacttest::FakeUnit(2, r.letter, 1);
        world.Place(other, 2, r.record, r.linked);
        // Place sets side 1 on whatever it is given, so the row's side has to be written after it.
        other->SetSideID(r.side);
        if (r.record == 0)
            other->sideEntryID = 9;   // names no record
        world.TakeEvents();
        EXPECT_EQ(a.UpdateDataLink(*other, 500, 0, 0, 0), r.answer);
        // Holds for the row answering 1 as well: facilities already sharing a record report
        // success without noting each other on the link.
        EXPECT_FALSE(a.datalinks.First()->HoldsLink(2));
        const auto events = world.TakeEvents();
        EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.first == 0x05; }), 0);
        EXPECT_EQ(a.sideEntryID, 1);
    }
}

}  // namespace
