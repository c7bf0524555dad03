// SensorListTest.cpp: the search entries of a sensor list must ask exactly
// the sensors a walk of the list reading each sensor's own gates would ask,
// after every kind of change: a sensor added, removed, deleted with the list,
// a state set, forced or destroyed, a sector mask, range or search band
// changed, gates named, the list read back from its saved form.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "units/SensorList.h"
#include "units/UnitTestSupport.h"

namespace {

using unittest::TestSensor;

// A test sensor whose gates, state and saved base record the test controls.
class GatedSensor : public TestSensor {
public:
    GatedSensor() = default;
    GatedSensor(uint16_t key, uint16_t sectors, uint32_t states, uint8_t needs, uint32_t state)
    {
        SetKey(key);
        targetClasses = sectors;
        maxRange = 20;
        minRange = 3;
        searchBands = 0x03;
        SetSearchGates(states, needs);
        state_ = state;
    }
    void Gates(uint32_t states, uint8_t needs) { SetSearchGates(states, needs); }
    // Saved form: the class byte, then the base record.
    void Save(std::ostream& out) const override
    {
        SaveField(out, uint8_t{TYPE_RADAR});
        SaveBase(out);
    }
    bool Load(std::istream& in) override { return LoadBase(in); }
};

constexpr uint32_t ACTIVE_ONLY = Sensor::StateBit(Sensor::STATE_ACTIVE);
constexpr uint32_t LISTENING = Sensor::StateBit(Sensor::STATE_ACTIVE) | Sensor::StateBit(Sensor::STATE_PASSIVE);
constexpr uint8_t EVERY_NEED =
    Sensor::NEEDS_FLAG_A | Sensor::NEEDS_FLAG_B | Sensor::NEEDS_MAX_RANGE | Sensor::NEEDS_MIN_RANGE;

// A target as the target gate sees it: emitting in the bands it is loud in.
struct Emitter {
    uint32_t loudBands;
    int16_t GetEmissionLevel(uint32_t bands) const { return (bands & loudBands) != 0 ? 1 : 0; }
};

// The sensors a search of the sector at the range asks: by the live walk,
// and by the search entries.
std::vector<Sensor*> AskedByWalk(const SensorList& list, uint16_t sector, int32_t range, bool flagA, bool flagB,
                                 const Emitter& target)
{
    std::vector<Sensor*> asked;
    for (Sensor* s = list.First(); s != nullptr; s = s->GetNext()) {
        if ((s->targetClasses & sector) != 0 && s->MaySearch(range, flagA, flagB) && s->MayHear(target))
            asked.push_back(s);
    }
    return asked;
}

std::vector<Sensor*> AskedByEntries(SensorList& list, uint16_t sector, int32_t range, bool flagA, bool flagB,
                                    const Emitter& target)
{
    std::vector<Sensor*> asked;
    for (const SensorList::SearchEntry& e : list.SearchEntries()) {
        if ((e.targetClasses & sector) != 0 && e.MaySearch(range, flagA, flagB) && e.MayHear(target))
            asked.push_back(e.sensor);
    }
    return asked;
}

// Both ways agree for every sector, both flags, ranges on each side of the
// gates' edges (3 and 20 nautical miles, and the largest reach), negative
// ranges, whose whole miles truncate toward 0, and targets silent or loud in
// some bands.
void ExpectEntriesAnswerAsTheWalk(SensorList& list)
{
    const int32_t ranges[] = {INT32_MIN, -4097, -4096, -1, 0, 5, 6, 7, 3 * 4096, 20 * 4096 + 4095, 21 * 4096,
                              65535 * 4096 + 4095, 65536 * 4096, 0x7FFFFFFF};
    const Emitter targets[] = {{0}, {0x03}, {0x30}};
    for (uint16_t sector = 1; sector <= 0x80; sector = static_cast<uint16_t>(sector << 1)) {
        for (int32_t range : ranges) {
            for (int flags = 0; flags < 4; ++flags) {
                const bool a = (flags & 1) != 0;
                const bool b = (flags & 2) != 0;
                for (const Emitter& t : targets) {
                    EXPECT_EQ(AskedByEntries(list, sector, range, a, b, t), AskedByWalk(list, sector, range, a, b, t))
                        << "sector " << sector << " range " << range << " flags " << flags << " loud in "
                        << t.loudBands;
                }
            }
        }
    }
    EXPECT_TRUE(list.SearchEntriesCurrent());
}

class SensorListTest : public testing::Test {
public:
    SensorListTest()
    {
        Fill();
        ExpectEntriesAnswerAsTheWalk(list);
    }

    // Sector masks and gates of several kinds, in a list emptied first.
    void Fill()
    {
        list.DeleteAll();
        radar = Add(1, Sensor::ALL_SECTORS, ACTIVE_ONLY, EVERY_NEED, Sensor::STATE_ACTIVE);
        forward = Add(2, 0x81, LISTENING, Sensor::NEEDS_MAX_RANGE, Sensor::STATE_PASSIVE);
        off = Add(3, 0x0F, LISTENING, 0, Sensor::STATE_OFF);
        anyState = Add(4, 0x30, Sensor::ALL_STATES, Sensor::NEEDS_MIN_RANGE | Sensor::NEEDS_EMISSION,
                       Sensor::STATE_OFF);
    }

    GatedSensor* Add(uint16_t key, uint16_t sectors, uint32_t states, uint8_t needs, uint32_t state)
    {
        auto* s = new GatedSensor(key, sectors, states, needs, state);
        list.Insert(s);
        return s;
    }

    SensorList list;
    GatedSensor* radar = nullptr;
    GatedSensor* forward = nullptr;
    GatedSensor* off = nullptr;
    GatedSensor* anyState = nullptr;
};

}  // namespace

TEST_F(SensorListTest, EntriesAnswerAsTheWalkAfterEveryKindOfChange)
{
    struct Row {
        const char* change;
        std::function<void(SensorListTest&)> apply;
    };
    const Row rows[] = {
        {"sensor added", [](SensorListTest& t) { t.Add(9, 0x04, LISTENING, 0, Sensor::STATE_PASSIVE); }},
        {"sensor added in front", [](SensorListTest& t) { t.Add(0, 0xFF, Sensor::ALL_STATES, 0, 0); }},
        {"sensor removed and deleted",
         [](SensorListTest& t) {
             t.list.Remove(t.radar);
             delete t.radar;
         }},
        {"every sensor deleted", [](SensorListTest& t) { t.list.DeleteAll(); }},
        {"switched on", [](SensorListTest& t) { t.off->SetState(Sensor::STATE_PASSIVE); }},
        {"switched off", [](SensorListTest& t) { t.radar->SetState(Sensor::STATE_OFF); }},
        {"state forced by its class", [](SensorListTest& t) { t.forward->Set(Sensor::STATE_ACTIVE); }},
        {"damaged", [](SensorListTest& t) { t.radar->SetState(Sensor::STATE_DAMAGED); }},
        {"destroyed", [](SensorListTest& t) { t.forward->Destroy(); }},
        {"repaired",
         [](SensorListTest& t) {
             t.off->SetState(Sensor::STATE_DAMAGED);
             EXPECT_EQ(AskedByEntries(t.list, 0x01, 0, true, true, {0}), AskedByWalk(t.list, 0x01, 0, true, true, {0}));
             t.off->SetState(Sensor::REQUEST_REPAIR);
         }},
        {"sectors narrowed", [](SensorListTest& t) { t.radar->targetClasses = 0x10; }},
        {"sectors emptied", [](SensorListTest& t) { t.forward->targetClasses = 0; }},
        {"sectors copied from another", [](SensorListTest& t) { t.forward->targetClasses = t.off->targetClasses; }},
        {"longer reach", [](SensorListTest& t) { t.radar->maxRange = 40; }},
        {"longest reach", [](SensorListTest& t) { t.radar->maxRange = 65535; }},
        {"shorter least range", [](SensorListTest& t) { t.anyState->minRange = 0; }},
        {"other search bands", [](SensorListTest& t) { t.anyState->SetSearchBands(0x30); }},
        {"gates named again", [](SensorListTest& t) { t.off->Gates(Sensor::StateBit(Sensor::STATE_OFF), 0); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.change);
        Fill();
        list.SearchEntries();   // every change meets entries already made
        r.apply(*this);
        ExpectEntriesAnswerAsTheWalk(list);
    }
}

TEST_F(SensorListTest, AChangeThatLeavesTheGatesAsTheyWereKeepsTheEntries)
{
    list.SearchEntries();
    radar->SetState(Sensor::STATE_ACTIVE);
    radar->targetClasses = Sensor::ALL_SECTORS;
    radar->searchBands = 0x03;   // as it was
    radar->trackBands = 0x0F;    // no gate reads it
    EXPECT_TRUE(list.SearchEntriesCurrent());
    radar->maxRange = 21;
    EXPECT_FALSE(list.SearchEntriesCurrent());
}

TEST_F(SensorListTest, ALoadedListAnswersAsTheWalk)
{
    radar->SetState(Sensor::STATE_OFF);
    off->SetState(Sensor::STATE_ACTIVE);
    std::stringstream saved;
    ASSERT_TRUE(SaveSensorList(list, saved));

    SensorList back;
    back.SearchEntries();   // made while empty
    ASSERT_TRUE(LoadSensorList(back, saved, nullptr, "SensorListTest"));
    // Each sensor comes back a radar of the sensor classes, with the gates
    // of its class: only the one now active searches, and the entries ask
    // what the walk asks.
    ExpectEntriesAnswerAsTheWalk(back);
    ASSERT_EQ(back.SearchEntries().size(), 1u);
    EXPECT_EQ(back.SearchEntries()[0].sensor->GetKey(), off->GetKey());
}
