// SensorSearchGatesTest.cpp: the search gates each sensor class names
// (Sensor::MaySearch), which let the detection pass leave a sensor out: a
// refusal must never hide a detection, a random draw or any other work of
// the class's own test, on the gates' edges and on many drawn cases; the
// gates refuse what they name; and so does the gate on the target's emission.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "SensorWorld.h"
#include "engagement/Contact.h"
#include "support/SampleMap.h"
#include "world/Environment.h"

using namespace sensortest;

namespace {

// A sensor of class T whose state the test sets as it is, past the class's
// mapping of requests.
template <class T>
class Forced : public T {
public:
    using T::T;
    void Force(uint32_t state) { this->state_ = state; }
};

constexpr uint16_t MAX_RANGE = 20;   // nautical miles
constexpr uint16_t MIN_RANGE = 3;    // a search needs 6 range units at least

class SearchGatesTest : public TwoShipsTest {
protected:
    SearchGatesTest()
    {
        EXPECT_TRUE(world.state.SetStartDate(1991, 1, 5, 12, 0));
        // Loud in every way a class listens, so that a sensor past its gates
        // mostly finds the target.
        target.radar = 400;
        target.visual = 400;
        target.infrared = 400;
        target.radiated = 200;
        target.strength = 200;
        target.emission[0x00F0] = 300;
        target.emission[SonarSensor::LOW_BAND_BIT] = 200;
        target.emission[SonarSensor::MIDDLE_BAND_BIT] = 200;
        target.emission[SonarSensor::HIGH_BAND_BIT] = 200;
        world.state.Generator().SetSeed(77);
    }

    // A sensor of class T from a record of `type` with telling figures.
    template <class T>
    std::unique_ptr<Forced<T>> Make(uint16_t id, uint32_t type)
    {
        SensorAnnex& r = SensorWorld::Record(id, type);
        r.searchBands = 0x00F0;
        r.maxRange = MAX_RANGE;
        r.minRange = MIN_RANGE;
        r.capabilities = 0x1FF;
        auto sensor = std::make_unique<Forced<T>>(id);
        sensor->SetSensorType(static_cast<uint8_t>(type));
        sensor->SetOwner(&own);
        sensor->targetClasses = Sensor::ALL_SECTORS;
        return sensor;
    }

    // One of every class, each with the setter of its state.
    struct Entry {
        std::string name;
        Sensor* sensor;
        std::function<void(uint32_t)> force;
    };
    std::vector<Entry> EveryClass()
    {
        std::vector<Entry> entries;
        auto add = [&](const std::string& name, auto sensor) {
            auto* raw = sensor.get();
            entries.push_back({name, raw, [raw](uint32_t state) { raw->Force(state); }});
            kept.emplace_back(std::move(sensor));
        };
        add("radar", Make<RadarSensor>(10, Sensor::TYPE_RADAR));
        add("visual", Make<VisualSensor>(11, Sensor::TYPE_VISUAL));
        add("infrared", Make<InfraredSensor>(12, Sensor::TYPE_INFRARED));
        add("sonar", Make<SonarSensor>(13, Sensor::TYPE_ACTIVE_SONAR));
        add("esm", Make<ESMSensor>(14, Sensor::TYPE_ESM));
        add("ecm", Make<ECMSensor>(15, Sensor::TYPE_ECM));
        add("semi-active", Make<SemiActiveSensor>(16, Sensor::TYPE_SEMI_ACTIVE));
        add("mad", Make<MADSensor>(17, Sensor::TYPE_MAD));
        add("laser", Make<LaserDesignatorSensor>(18, Sensor::TYPE_LASER));
        return entries;
    }

    // Whether the search at `range` found the target, and whether it drew a
    // random number.
    struct Outcome {
        bool found;
        bool drew;
    };
    Outcome Search(Sensor& sensor, int32_t range, bool flagA, bool flagB)
    {
        const uint32_t seed = world.state.Generator().QuerySeed();
        std::unique_ptr<Contact> c(sensor.Detect(own, target, Range(range), 0, 0, flagA, flagB, false));
        const bool drew = world.state.Generator().QuerySeed() != seed;
        world.state.Generator().SetSeed(77);
        return {c != nullptr, drew};
    }

    // Every refusal of MaySearch is a search that finds nothing and draws
    // nothing; answers how many refusals there were.
    int ExpectRefusalsHideNothing(const Entry& e, uint32_t state, int32_t range, bool flagA, bool flagB)
    {
        e.force(state);
        if (e.sensor->MaySearch(range, flagA, flagB))
            return 0;
        const Outcome out = Search(*e.sensor, range, flagA, flagB);
        EXPECT_FALSE(out.found) << e.name << " state " << state << " range " << range << " flags " << flagA
                                << flagB;
        EXPECT_FALSE(out.drew) << e.name << " state " << state << " range " << range << " flags " << flagA
                               << flagB;
        return 1;
    }

    std::vector<std::unique_ptr<Sensor>> kept;
};

}  // namespace

TEST_F(SearchGatesTest, RefusalsOnTheGatesEdgesHideNoDetectionAndNoDraw)
{
    // Each range edge a class tests, both sides of it.
    const int32_t ranges[] = {0,
                              2 * MIN_RANGE - 1,
                              2 * MIN_RANGE,
                              4096,
                              MAX_RANGE * 4096,
                              (MAX_RANGE + 1) * 4096 - 1,
                              (MAX_RANGE + 1) * 4096,
                              40 * 4096};
    for (const Entry& e : EveryClass()) {
        int refused = 0;
        for (uint32_t state = 0; state <= Sensor::REQUEST_REPAIR + 1; ++state) {
            for (const int32_t range : ranges) {
                for (const bool flagA : {false, true}) {
                    for (const bool flagB : {false, true})
                        refused += ExpectRefusalsHideNothing(e, state, range, flagA, flagB);
                }
            }
        }
        EXPECT_GT(refused, 0) << e.name;
    }
}

TEST_F(SearchGatesTest, DrawnCasesHideNoDetectionAndNoDraw)
{
    std::mt19937 draw(5);
    std::uniform_int_distribution<uint32_t> states(0, 9);
    std::uniform_int_distribution<int32_t> ranges(0, 2 * MAX_RANGE * 4096);
    std::bernoulli_distribution flag(0.7);
    for (const Entry& e : EveryClass()) {
        for (int i = 0; i < 300; ++i)
            ExpectRefusalsHideNothing(e, states(draw), ranges(draw), flag(draw), flag(draw));
    }
}

// Each gate refuses on its own: the state, each flag, each range; a sensor
// past all of them is asked. The radar needs everything.
TEST_F(SearchGatesTest, RadarGatesRefuseWhatTheyName)
{
    auto radar = Make<RadarSensor>(10, Sensor::TYPE_RADAR);
    struct Case {
        uint32_t state;
        int32_t range;
        bool flagA, flagB;
        bool asked;
    };
    const Case cases[] = {
        {Sensor::STATE_ACTIVE, 5 * 4096, true, true, true},
        {Sensor::STATE_PASSIVE, 5 * 4096, true, true, false},
        {Sensor::STATE_DAMAGED, 5 * 4096, true, true, false},
        {Sensor::STATE_ACTIVE, 5 * 4096, false, true, false},
        {Sensor::STATE_ACTIVE, 5 * 4096, true, false, false},
        {Sensor::STATE_ACTIVE, (MAX_RANGE + 1) * 4096 - 1, true, true, true},
        {Sensor::STATE_ACTIVE, (MAX_RANGE + 1) * 4096, true, true, false},
        {Sensor::STATE_ACTIVE, 2 * MIN_RANGE, true, true, true},
        {Sensor::STATE_ACTIVE, 2 * MIN_RANGE - 1, true, true, false},
    };
    for (const Case& c : cases) {
        radar->Force(c.state);
        EXPECT_EQ(radar->MaySearch(c.range, c.flagA, c.flagB), c.asked)
            << "state " << c.state << " range " << c.range << " flags " << c.flagA << c.flagB;
    }
    // Past the gates the radar finds the loud target.
    radar->Force(Sensor::STATE_ACTIVE);
    EXPECT_TRUE(Search(*radar, 5 * 4096, true, true).found);
}

// The target gate (MayHear): the ESM hears only a target that emits in its
// search bands; a refusal of any class, whatever the state, range or flags,
// hides no detection and no draw.
TEST_F(SearchGatesTest, TheTargetGateHearsOnlyEmittersAndHidesNothing)
{
    struct Row {
        const char* emits;
        std::map<uint32_t, int16_t> emission;
        bool esmHears;
    };
    const Row rows[] = {
        {"nothing", {}, false},
        {"in other bands", {{0x000F, 300}}, false},
        {"in the searched bands", {{0x00F0, 300}}, true},
        {"below the zero level", {{0x00F0, -40}}, true},
    };
    const std::vector<Entry> classes = EveryClass();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.emits);
        target.emission = r.emission;
        for (const Entry& e : classes) {
            if (e.name == "esm")
                EXPECT_EQ(e.sensor->MayHear(target), r.esmHears);
            else
                EXPECT_TRUE(e.sensor->MayHear(target)) << e.name;
            if (e.sensor->MayHear(target))
                continue;
            for (uint32_t state = 0; state <= Sensor::REQUEST_REPAIR + 1; ++state) {
                e.force(state);
                for (const int32_t range : {0, 5 * 4096, MAX_RANGE * 4096, 40 * 4096}) {
                    for (const bool flagA : {false, true}) {
                        for (const bool flagB : {false, true}) {
                            const Outcome out = Search(*e.sensor, range, flagA, flagB);
                            EXPECT_FALSE(out.found) << e.name << " state " << state << " range " << range;
                            EXPECT_FALSE(out.drew) << e.name << " state " << state << " range " << range;
                        }
                    }
                }
            }
        }
    }
}

// A sensor class that names no gates is always asked, in any state.
TEST_F(SearchGatesTest, ASensorWithoutGatesIsAlwaysAsked)
{
    class Plain : public Forced<VisualSensor> {
    public:
        Plain() { SetSearchGates(ALL_STATES, 0); }
    };
    Plain plain;
    for (const uint32_t state : {0u, Sensor::STATE_OFF, Sensor::STATE_DESTROYED, 40u}) {
        plain.Force(state);
        EXPECT_TRUE(plain.MaySearch(1000 * 4096, false, false)) << state;
    }
}
