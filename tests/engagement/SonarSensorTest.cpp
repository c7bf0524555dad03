// SonarSensorTest.cpp: the sonar range table and ambient noise, the
// scenario's sonar conditions (drawing, saved form, damaged forms), the
// sound path and zone count over a map of deep, middle and shallow water,
// and the sonar test's signal excess, read through its chance at the range
// the excess reaches: passive and active excess, layer loss, the recent
// bonus, sea state 9, shallow paths, convergence zones (capped at 50 in
// 100, and an excess past the table), the listening rule of a low-band set;
// the state rule and the ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "SensorWorld.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "support/ReportCapture.h"
#include "units/PairInputs.h"
#include "support/SampleMap.h"

namespace {

using sensortest::Range;
using sensortest::SensorUnit;
using sensortest::SensorWorld;

TEST(SonarTable, TellingRowsAreExactAndColumnsRise)
{
    const uint32_t rows[][4] = {{0, 3, 3, 3},
                                {50, 725, 704, 662},
                                {60, 2268, 2088, 1788},
                                {70, 6808, 5588, 4048},
                                {80, 19148, 13888, 7648},
                                {90, 46568, 30068, 12788},
                                {100, 93788, 49228, 19328},
                                {120, 237508, 91448, 33388},
                                {150, 517428, 158748, 55528},
                                {200, 1046108, 274828, 93568},
                                {249, 1592448, 390588, 131428}};
    for (const auto& r : rows) {
        for (int band = 0; band < 3; ++band)
            EXPECT_EQ(SonarTable::Range(static_cast<int32_t>(r[0]), band), r[band + 1]) << r[0];
    }
    for (int band = 0; band < 3; ++band) {
        for (int row = 1; row < SonarTable::ROWS; ++row)
            EXPECT_LE(SonarTable::Range(row - 1, band), SonarTable::Range(row, band)) << row;
    }
    // Out of the table reads its ends.
    EXPECT_EQ(SonarTable::Range(-5, 0), 3u);
    EXPECT_EQ(SonarTable::Range(264, 0), 1592448u);
}

TEST(SonarTable, AmbientNoiseBySeaStateWithStateNineOnTheLastEntry)
{
    const int32_t ambient[] = {29, 31, 33, 35, 38, 40, 41, 43, 45};
    for (int s = 0; s <= 8; ++s)
        EXPECT_EQ(SonarTable::Ambient(s), ambient[s]);
    EXPECT_EQ(SonarTable::Ambient(9), 45);
}

class SonarConditionsTest : public testing::Test {
protected:
    SensorWorld world;
    ReportCapture reports;
};

TEST_F(SonarConditionsTest, InitDrawsWithinTheirRanges)
{
    for (int i = 0; i < 300; ++i) {
        SonarConditions::Init();
        EXPECT_GE(SonarConditions::czInterval, 50);
        EXPECT_LE(SonarConditions::czInterval, 70);
        EXPECT_GE(SonarConditions::czWidth, 3);
        EXPECT_LE(SonarConditions::czWidth, 10);
        EXPECT_EQ(SonarConditions::layerDepth, -250);
        EXPECT_EQ(SonarConditions::czFirst, SonarConditions::czInterval);
        EXPECT_EQ(SonarConditions::czLast, SonarConditions::czInterval + SonarConditions::czWidth);
    }
    SonarConditions::czInterval = 61;
    EXPECT_EQ(SonarConditions::GetHalfInterval(), 30);
}

TEST_F(SonarConditionsTest, RoundTripAndDamagedFormsKeepTheConditionsHeld)
{
    SonarConditions::czInterval = 55;
    SonarConditions::czWidth = 7;
    SonarConditions::layerDepth = -300;
    SonarConditions::czFirst = 55;
    SonarConditions::czLast = 62;
    std::ostringstream out(std::ios::binary);
    SonarConditions::Save(out);
    const std::string bytes = out.str();
    ASSERT_EQ(bytes.size(), 10u);

    SonarConditions::Init();
    std::istringstream in(bytes, std::ios::binary);
    ASSERT_TRUE(SonarConditions::Load(in));
    EXPECT_EQ(SonarConditions::czInterval, 55);
    EXPECT_EQ(SonarConditions::czWidth, 7);
    EXPECT_EQ(SonarConditions::layerDepth, -300);
    EXPECT_EQ(SonarConditions::czFirst, 55);
    EXPECT_EQ(SonarConditions::czLast, 62);

    // Cut anywhere, or with a spacing of 0: refused, reported, nothing kept.
    std::string zero = bytes;
    zero[0] = zero[1] = 0;
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        const std::string form = cut < bytes.size() ? bytes.substr(0, cut) : zero;
        SonarConditions::czInterval = 66;
        SonarConditions::czWidth = 4;
        reports.Clear();
        std::istringstream damaged(form, std::ios::binary);
        EXPECT_FALSE(SonarConditions::Load(damaged)) << cut;
        EXPECT_TRUE(damaged.fail());
        EXPECT_EQ(SonarConditions::czInterval, 66);
        EXPECT_EQ(SonarConditions::czWidth, 4);
        EXPECT_EQ(reports.errors.size(), 1u);
    }
}

// Depths by longitude over the sample map (grid cells hold eighths): deep
// water (below the layer) west of 0, middle depths from 0 to 2 east,
// shallows beyond. The tests stay at 75.5 north, all sea.
int16_t DepthByLongitude(bool, bool, int32_t, int32_t lon)
{
    if (lon < 0)
        return -400 * 8;
    return lon < 2 * ANGLE_PER_DEGREE ? int16_t{-100 * 8} : int16_t{-5 * 8};
}

const LatLonPoint DEEP = samplemap::At(75.5, -2.5);
const LatLonPoint DEEP_NEAR = samplemap::At(75.55, -2.5);
const LatLonPoint MIDDLE = samplemap::At(75.5, 1.0);
const LatLonPoint MIDDLE_NEAR = samplemap::At(75.55, 1.0);
const LatLonPoint SHALLOW = samplemap::At(75.5, 4.5);
const LatLonPoint SHALLOW_NEAR = samplemap::At(75.55, 4.5);

// A passive sonar (middle band, type 4) on a ship against a submarine, over
// the depth map; the own side holds a contact on the target.
class SonarTest : public testing::Test {
protected:
    SonarTest()
    {
        std::string error;
        map = samplemap::LoadSampleMap(error, &DepthByLongitude);
        EXPECT_NE(map, nullptr) << error;
        previousMap = gMap;
        gMap = map.get();

        own = &world.Add(1, 'S', 1, MIDDLE);
        target = &world.Add(2, 'U', 2, MIDDLE_NEAR);
        own->sideEntryID = 5;
        side = &world.AddRecord(5);
        SensorAnnex& r = SensorWorld::Record(20, Sensor::TYPE_PASSIVE_SONAR);
        r.searchBands = SonarSensor::MIDDLE_BAND_BIT;
        r.maxRange = 500;
        r.capabilities = 0x9;
        r.sourceCode = 9;
        r.beamWidth = 30;
        sonar = SensorWorld::Make<SonarSensor>(20, own);
        world.SetTime(10000);
        target->radiated = 129;   // excess 100 against ambient 29
    }
    ~SonarTest() override { gMap = previousMap; }

    // The sets the drawn tests pick from: the fixture's passive set in the
    // middle band, a passive one in the low band, an active one and, with
    // `towed`, a towed array kept off its nearest range.
    std::vector<std::unique_ptr<SonarSensor>> DrawnSets(bool towed)
    {
        SensorAnnex& low = SensorWorld::Record(22, Sensor::TYPE_PASSIVE_SONAR);
        low.searchBands = SonarSensor::LOW_BAND_BIT;
        low.maxRange = 500;
        SensorAnnex& active = SensorWorld::Record(21, Sensor::TYPE_ACTIVE_SONAR);
        active.searchBands = SonarSensor::MIDDLE_BAND_BIT;
        active.maxRange = 500;
        active.searchJamGain = 200;
        active.searchThreshold = 73;
        std::vector<std::unique_ptr<SonarSensor>> sets;
        sets.push_back(std::move(sonar));
        sets.push_back(SensorWorld::Make<SonarSensor>(22, own));
        sets.push_back(SensorWorld::Make<SonarSensor>(21, own));
        sets[2]->SetState(Sensor::STATE_ACTIVE);
        if (towed) {
            SensorAnnex& array = SensorWorld::Record(23, Sensor::TYPE_TOWED_ARRAY);
            array.searchBands = SonarSensor::MIDDLE_BAND_BIT;
            array.maxRange = 300;
            array.minRange = 2;
            sets.push_back(SensorWorld::Make<SonarSensor>(23, own));
        }
        return sets;
    }
    // A drawn case's set, its margin, the two units' places (over deep,
    // middle and shallow water, and across from deep to shallow) and their
    // depths, drawn from `depths`.
    SonarSensor& DrawCase(std::mt19937& draw, const std::vector<std::unique_ptr<SonarSensor>>& sets,
                          const int16_t (&depths)[6])
    {
        static const std::pair<LatLonPoint, LatLonPoint> places[] = {
            {DEEP, DEEP_NEAR}, {MIDDLE, MIDDLE_NEAR}, {SHALLOW, SHALLOW_NEAR}, {DEEP, SHALLOW_NEAR}};
        SonarSensor& set = *sets[draw() % sets.size()];
        set.jamMargin = static_cast<int16_t>(static_cast<int>(draw() % 90) - 60);
        const auto& [from, to] = places[draw() % 4];
        own->SetPosition(from);
        target->SetPosition(to);
        own->At(depths[draw() % 6]);
        target->At(depths[draw() % 6]);
        return set;
    }
    // The own side's contact on the target, last seen long ago.
    Contact& Hold()
    {
        auto* c = new Contact(*target, 4);
        c->lastDetection = GameTime(100);
        side->contacts.Insert(c);
        return *c;
    }
    // How many of `runs` tests at `range` detect.
    int Count(int32_t range, int runs = 100)
    {
        Contact* held = side->GetContact(target->GetID());
        return SensorWorld::Count(runs, [&] {
            if (held != nullptr)
                held->auxA = 49;   // only a chance above 49 may detect
            return sonar->Detect(*own, *target, Range(range), 0, 0, true, true, false);
        });
    }
    // With the floor at 49, a test at the range row `e` reaches detects (at
    // 50 in 100) exactly when the signal excess is at least e.
    void ExpectExcess(int e)
    {
        const int band = sonar->band;
        EXPECT_GT(Count(static_cast<int32_t>(SonarTable::Range(e, band))), 0) << "excess below " << e;
        EXPECT_EQ(Count(static_cast<int32_t>(SonarTable::Range(e + 1, band))), 0) << "excess above " << e;
    }

    SensorWorld world;
    std::unique_ptr<Map> map;
    Map* previousMap = nullptr;
    SensorUnit* own = nullptr;
    SensorUnit* target = nullptr;
    SideContacts* side = nullptr;
    std::unique_ptr<SonarSensor> sonar;
};

TEST_F(SonarTest, PathTypesByDepthAndZone)
{
    own->SetPosition(DEEP);
    target->SetPosition(DEEP_NEAR);
    const std::pair<int32_t, int16_t> cases[] = {
        {59 * 2000, 0}, {60 * 2000, 0}, {61 * 2000, 1}, {70 * 2000, 1}, {71 * 2000, 0}, {121 * 2000, 2}, {181 * 2000, 3}};
    for (const auto& [range, path] : cases)
        EXPECT_EQ(SonarSensor::GetPathType(*own, *target, range), path) << range;
    own->SetPosition(MIDDLE);
    target->SetPosition(MIDDLE_NEAR);
    EXPECT_EQ(SonarSensor::GetPathType(*own, *target, 61 * 2000), 0);
    own->SetPosition(SHALLOW);
    target->SetPosition(SHALLOW_NEAR);
    EXPECT_EQ(SonarSensor::GetPathType(*own, *target, 61 * 2000), -1);
}

// The path type is the range's zone, or 0 or -1 where the sea bed is too
// high: a range in no zone is never a zone path, whatever the bed.
TEST_F(SonarTest, APathIsAZoneOnlyWhereTheRangeAloneIsOne)
{
    const std::pair<LatLonPoint, LatLonPoint> places[] = {
        {DEEP, DEEP_NEAR}, {MIDDLE, MIDDLE_NEAR}, {SHALLOW, SHALLOW_NEAR}};
    std::vector<int32_t> ranges = {0, 1, 59 * 2000, 60 * 2000, 61 * 2000 - 1, 61 * 2000, 70 * 2000,
                                   71 * 2000 - 1, 71 * 2000, 120 * 2000, 121 * 2000, 130 * 2000, 131 * 2000,
                                   65535 * 2000, 65536 * 2000, 0x7FFFFFFF};
    std::mt19937 draw(11);
    for (int i = 0; i < 400; ++i)
        ranges.push_back(static_cast<int32_t>(draw() % (400 * 2000)));
    for (const uint16_t width : {uint16_t{0}, uint16_t{10}}) {
        SonarConditions::czWidth = width;
        for (const auto& [from, to] : places) {
            own->SetPosition(from);
            target->SetPosition(to);
            for (const int32_t range : ranges) {
                const int16_t zone = SonarSensor::ZoneOfRange(range);
                const int16_t path = SonarSensor::GetPathType(*own, *target, range);
                EXPECT_TRUE(path == zone || path == 0 || path == -1) << range;
                if (zone == 0) {
                    EXPECT_LT(path, 1) << range;
                }
            }
        }
    }
    SonarConditions::czWidth = 10;
    EXPECT_EQ(SonarSensor::ZoneOfRange(61 * 2000), 1);
    EXPECT_EQ(SonarSensor::ZoneOfRange(71 * 2000), 0);
}

// The test with the sea bed left unwalked where the path's answer changes
// nothing, against the test that walks it whenever the path is asked: the
// same contact, the same held contact's chance record and the same draws,
// over drawn sets, depths, places, levels, ranges and held contacts.
TEST_F(SonarTest, LeavingTheBedUnwalkedChangesNoAnswer)
{
    std::vector<std::unique_ptr<SonarSensor>> sets = DrawnSets(false);
    const int16_t depths[] = {0, -100, -149, -150, -151, -400};
    const uint16_t bests[] = {0, 1, 30, 100, 249, 65535};

    struct Outcome {
        std::string contact;   // saved form, empty for none
        uint16_t auxA = 0, auxB = 0;
        uint32_t auxTime = 0;
        uint32_t seed = 0;
        bool operator==(const Outcome&) const = default;
    };
    std::mt19937 draw(5);
    int detected = 0;
    for (int i = 0; i < 20000; ++i) {
        SonarSensor& set = DrawCase(draw, sets, depths);
        target->radiated = static_cast<int16_t>(40 + draw() % 120);
        target->strength = static_cast<int16_t>(draw() % 60);
        const int32_t range = draw() % 4 == 0 ? static_cast<int32_t>((61 + draw() % 140) * 2000)
                                              : static_cast<int32_t>(draw() % (200 * 2000));
        const bool hold = draw() % 3 != 0;
        const uint16_t floor = static_cast<uint16_t>(draw() % 70);
        const uint16_t best = bests[draw() % 6];
        const uint32_t seen = draw() % 2 ? 9900 : 100;
        const uint32_t seed = draw();

        auto run = [&](bool shortcut) {
            Contact* held = nullptr;
            if (hold) {
                held = &Hold();
                held->lastDetection = GameTime(seen);
                held->auxA = floor;
                held->auxB = best;
            }
            world.state.Generator().SetSeed(seed);
            const bool previous = SonarSensor::SetWalkShortcut(shortcut);
            std::unique_ptr<Contact> found(set.Detect(*own, *target, Range(range), 0, 0, true, true, false));
            SonarSensor::SetWalkShortcut(previous);
            Outcome out;
            if (found != nullptr) {
                std::ostringstream saved;
                found->Save(saved);
                out.contact = saved.str();
            }
            if (held != nullptr) {
                out.auxA = held->auxA;
                out.auxB = held->auxB;
                out.auxTime = held->auxTime.Get();
                side->contacts.Remove(held);
                delete held;
            }
            out.seed = world.state.Generator().QuerySeed();
            return out;
        };
        const Outcome walked = run(false);
        const Outcome skipped = run(true);
        detected += !walked.contact.empty();
        ASSERT_TRUE(skipped == walked) << "case " << i << " range " << range;
    }
    EXPECT_GT(detected, 100);   // the drawn cases detect too
}

// The sight asked of a test, counted (Listen's SightQuery).
int gSightsAsked = 0;
uint8_t CountSight(const Unit&, const Unit&)
{
    ++gSightsAsked;
    return 1;
}

// A test taken to end unheard (EndsUnheard, from the values taken apart)
// ends with no contact before it asks the sight, draws or notes anything in
// the held contact, whatever the pass may change of that contact meanwhile
// (its last detection, its floor, its best raised), over drawn sets, states,
// depths, places, levels, aspects, ranges and held contacts; and most tests
// that end so are told. A test that lowers the held contact's best marks
// that contact for the pass (which may then hold back what it told), and no
// other test marks anything.
TEST_F(SonarTest, ATestTakenToEndUnheardEndsBeforeItAsksDrawsOrNotes)
{
    std::vector<std::unique_ptr<SonarSensor>> sets = DrawnSets(true);
    const int16_t depths[] = {0, 3, -100, -150, -151, -400};
    const uint16_t bests[] = {0, 1, 30, 100, 249, 65535};
    std::mt19937 draw(11);
    int told = 0;
    int endedBefore = 0;
    int lowerings = 0;
    for (int i = 0; i < 20000; ++i) {
        SonarSensor& set = DrawCase(draw, sets, depths);
        own->speed = static_cast<uint16_t>(draw() % 3 * 6);
        own->Weather(static_cast<uint8_t>(draw() % 10));
        target->radiated = static_cast<int16_t>(40 + draw() % 120);
        target->strength = static_cast<int16_t>(draw() % 60);
        target->noiseAddition = static_cast<uint16_t>(draw() % 2 * 20);
        const int aspect = static_cast<int>(draw() % 3);
        const int32_t range = draw() % 4 == 0 ? static_cast<int32_t>((61 + draw() % 140) * 2000)
                                              : static_cast<int32_t>(draw() % (200 * 2000));
        const bool hold = draw() % 3 != 0;
        // One reading of the test answers for every best, as the pass reads
        // it for the best it held and for none.
        const int32_t least = SonarSensor::LeastBestUnheard(set.EarOf(), SonarSensor::HeardOf(*own),
                                                            SonarSensor::HeardOf(*target), aspect, range, hold,
                                                            gam2arena::GetGameTime());
        for (const uint16_t best : bests) {
            const bool unheard = int32_t{best} >= least;
            told += unheard;
            // What the pass may have made of the held contact since.
            for (const auto& [seen, floor, raised] : {std::tuple{9900u, 0, 0}, std::tuple{100u, 60, 0},
                                                      std::tuple{9900u, 30, 40}, std::tuple{100u, 0, 65535}}) {
                Contact* held = nullptr;
                if (hold) {
                    held = &Hold();
                    held->lastDetection = GameTime(seen);
                    held->auxA = static_cast<uint16_t>(floor);
                    held->auxB = static_cast<uint16_t>(std::min(best + raised, 65535));
                }
                const uint16_t heldBest = held != nullptr ? held->auxB : 0;
                const uint32_t seed = draw();
                world.state.Generator().SetSeed(seed);
                gSightsAsked = 0;
                PairInputs::SetMarking(true);
                std::unique_ptr<Contact> found(set.Listen(*own, *target, Range(range), aspect, &CountSight));
                const size_t marks = PairInputs::MarkCount();
                PairInputs::SetMarking(false);
                const bool lowered = held != nullptr && held->auxB < heldBest;
                lowerings += lowered;
                ASSERT_EQ(marks, lowered ? 1u : 0u) << "case " << i;
                if (lowered) {
                    EXPECT_EQ(PairInputs::gMarks[0].kind, PairInputs::Mark::CONTACT);
                    EXPECT_EQ(PairInputs::gMarks[0].object, &side->contacts);
                    EXPECT_EQ(PairInputs::gMarks[0].unit, target->GetID());
                }
                const bool before = found == nullptr && gSightsAsked == 0
                                    && world.state.Generator().QuerySeed() == seed
                                    && (held == nullptr || held->auxB == heldBest);
                endedBefore += before && raised == 0 && floor == 0 && seen == 9900u;
                if (held != nullptr) {
                    side->contacts.Remove(held);
                    delete held;
                }
                if (unheard) {
                    ASSERT_TRUE(before) << "case " << i << " range " << range << " seen " << seen << " floor "
                                        << floor << " raised " << raised;
                }
            }
        }
    }
    EXPECT_GT(told, 2000);
    EXPECT_GE(told, endedBefore * 9 / 10);
    EXPECT_GT(lowerings, 10);
}

TEST_F(SonarTest, PassiveExcessIsLevelLessNoiseAndMargin)
{
    Hold();
    ExpectExcess(100);
    target->noiseAddition = 5;
    ExpectExcess(105);
    sonar->jamMargin = 10;
    ExpectExcess(95);
    own->rearNoiseValue = 29;   // self noise equal to ambient: 29 + 2
    ExpectExcess(93);
}

TEST_F(SonarTest, ZeroExcessNeverDetectsAndGetsNoBonus)
{
    Contact& held = Hold();
    held.lastDetection = GameTime(9990);   // recent
    target->radiated = 29;
    EXPECT_EQ(Count(1), 0);
    target->radiated = 30;   // 1 + 2 recent
    ExpectExcess(3);
}

TEST_F(SonarTest, LayerLossOnlyBetweenLayersOnNearPaths)
{
    Hold();
    own->At(-200);            // below the layer, the target at the surface
    ExpectExcess(99);
    target->At(-160);         // both below
    ExpectExcess(100);
    own->At(0);
    target->At(-149);         // both above (the layer lies at -150)
    ExpectExcess(100);
    SensorWorld::Settings({.fixThermalLayer = true});   // the layer at -4
    ExpectExcess(99);
}

// A passive set hears the target in its own band or one above it, in the
// band whose level reaches farthest on the range table; the level it hears
// becomes the contact's signal. The middle-band set hears 129 radiated to
// about 110000 range units.
TEST_F(SonarTest, PassiveSetHearsTheBandThatReachesFarthest)
{
    struct Case {
        int16_t low, middle, high;
        uint32_t heard;
    };
    const Case cases[] = {
        {0, 0, 0, 129},       // no band louder than the radiated noise
        {249, 0, 0, 129},     // the low band is below the set's own
        {0, 0, 200, 129},     // high 200 reaches 93568: less far
        {0, 0, 249, 249},     // high 249 reaches 131428
        {0, 150, 0, 150},     // middle 150 reaches 158748
        {0, 150, 249, 150},   // the middle band still reaches farther
    };
    for (const Case& c : cases) {
        target->emission[SonarSensor::LOW_BAND_BIT] = c.low;
        target->emission[SonarSensor::MIDDLE_BAND_BIT] = c.middle;
        target->emission[SonarSensor::HIGH_BAND_BIT] = c.high;
        std::unique_ptr<Contact> contact;
        for (int i = 0; i < 50 && contact == nullptr; ++i)
            contact.reset(sonar->Detect(*own, *target, Range(4096), 0, 0, true, true, false));
        ASSERT_NE(contact, nullptr) << c.low << " " << c.middle << " " << c.high;
        EXPECT_EQ(contact->signalValue, c.heard) << c.low << " " << c.middle << " " << c.high;
    }
}

TEST_F(SonarTest, SeaStateNineReadsTheLastAmbientEntry)
{
    Hold();
    own->Weather(9);          // ambient 45; layer loss min(1, 10 - 9) = 1
    ExpectExcess(129 - 45);
    own->At(-200);
    ExpectExcess(129 - 45 - 1);
    target->Weather(8);
    ExpectExcess(129 - 45 - 1);
}

TEST_F(SonarTest, ShallowPathsLoseByBand)
{
    own->SetPosition(SHALLOW);
    target->SetPosition(SHALLOW_NEAR);
    Hold();
    ExpectExcess(100 - 5);
}

TEST_F(SonarTest, ActiveExcessFromSourceLevelAndOwnNoise)
{
    SensorAnnex& r = SensorWorld::Record(21, Sensor::TYPE_ACTIVE_SONAR);
    r.searchBands = SonarSensor::MIDDLE_BAND_BIT;
    r.maxRange = 500;
    r.searchJamGain = 200;
    r.searchThreshold = 73;
    sonar = SensorWorld::Make<SonarSensor>(21, own);
    sonar->SetState(Sensor::STATE_ACTIVE);
    ASSERT_EQ(sonar->GetState(), Sensor::STATE_ACTIVE);
    EXPECT_EQ(sonar->GetClassCode(), 5);
    target->strength = 20;
    // An active set has no floor: read the excess from the chances at the
    // ranges of rows e - 1, e and e + 1 (about 56, 51 and 36 in 100 in this
    // steep part of the table), each far from its neighbours'.
    auto expectExcess = [&](int e) {
        const int64_t reach = SonarTable::Range(e, 1);
        for (int row = e - 1; row <= e + 1; ++row) {
            const int64_t range = SonarTable::Range(row, 1);
            const int64_t d = reach - range;
            const int64_t chance = (d < 0 ? d * 150 : d * 50) / reach + 50;
            const int seen = SensorWorld::Count(
                2000, [&] { return sonar->Detect(*own, *target, Range(static_cast<int32_t>(range)), 0, 0, true, true, false); });
            EXPECT_NEAR(seen, 20 * (chance + 1), 80) << "excess " << e << " row " << row;
        }
    };
    // (200 + 20 - 0 - (0 + 29) / 2) / 2 - 73 = 30.
    expectExcess(30);
    own->noiseValue = 0xFFFE;   // -2 below 6 knots: 208 / 2 - 73
    expectExcess(31);
    own->noiseValue = 1;        // 205 / 2 rounds down: 102 - 73
    expectExcess(29);
    own->noiseValue = 0;
    own->Weather(2);            // ambient 33: (220 - (10 + 33) / 2) / 2 = 99
    expectExcess(26);
}

TEST_F(SonarTest, ConvergenceZonesAreCappedAtFiftyAndStayInTheTable)
{
    own->SetPosition(DEEP);
    target->SetPosition(DEEP_NEAR);
    Contact& held = Hold();
    const int32_t zoneRange = 61 * 2000;   // first zone
    // A strong signal: excess 245 + 15 passes the table; the row stays 249.
    target->radiated = 29 + 245;
    const int seen = SensorWorld::Count(2000, [&] {
        held.auxA = 0;
        return sonar->Detect(*own, *target, Range(zoneRange), 0, 0, true, true, false);
    });
    EXPECT_NEAR(seen, 1020, 90);   // at most 51 in 100 (a draw of 0 to 50)
    // Without a held contact the zone is heard alike (a passive middle-band
    // set listens without one).
    side->contacts.DeleteAll();
    EXPECT_NEAR(SensorWorld::Count(2000, [&] {
                    return sonar->Detect(*own, *target, Range(zoneRange), 0, 0, true, true, false);
                }),
                1020, 90);
    Contact& again = Hold();
    // A weak one whose chance is below 50 never detects in a zone.
    target->radiated = 29 + 30;    // 30 + 15 = 45: range 0.3 nm < 29.8 nm
    EXPECT_EQ(SensorWorld::Count(300, [&] {
                  again.auxA = 0;
                  return sonar->Detect(*own, *target, Range(zoneRange), 0, 0, true, true, false);
              }),
              0);
    // The zone contact's range band is the zone's.
    target->radiated = 29 + 245;
    Contact* c = nullptr;
    for (int i = 0; i < 100 && c == nullptr; ++i)
        c = sonar->Detect(*own, *target, Range(zoneRange), 0, 0, true, true, false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->minRange, 60u * 1 * 2048);
    EXPECT_EQ(c->maxRange, (10 + 60) / 2);
    EXPECT_EQ(c->sensorBitsLatest, 16u);
    delete c;
}

TEST_F(SonarTest, NearPathChanceIsCappedAtNinety)
{
    Hold();
    const int seen = SensorWorld::Count(2000, [&] {
        side->GetContact(2)->auxA = 0;
        return sonar->Detect(*own, *target, Range(100), 0, 0, true, true, false);
    });
    EXPECT_NEAR(seen, 1820, 80);   // draws of 0 to 90
}

TEST_F(SonarTest, LowBandSetListensInWindowsWithoutAContact)
{
    SensorAnnex& r = SensorWorld::Record(22, Sensor::TYPE_PASSIVE_SONAR);
    r.searchBands = SonarSensor::LOW_BAND_BIT;
    r.maxRange = 500;
    sonar = SensorWorld::Make<SonarSensor>(22, own);
    ASSERT_EQ(sonar->band, SonarSensor::BAND_LOW);
    auto near = [&] { return sonar->Detect(*own, *target, Range(100), 0, 0, true, true, false); };
    world.SetTime(300 * 40 + 14);
    EXPECT_NEAR(SensorWorld::Count(1000, near), 910, 50);
    world.SetTime(300 * 40 + 15);
    EXPECT_NEAR(SensorWorld::Count(3000, near), 3000 * 6 / 100 * 91 / 100, 40);
    target->classBits = 0x800;   // a torpedo is always listened for
    EXPECT_NEAR(SensorWorld::Count(1000, near), 910, 50);
}

// Listen asked for the sight answers and draws as Detect told that sight,
// and asks it only where the test goes past its reads: not for a target
// beyond every path's reach, before the draw of a low-band set listening
// outside its windows, before the chance of a near target.
TEST_F(SonarTest, ListenAsksTheSightOnlyPastItsReads)
{
    static int asked = 0;
    static uint8_t answer = 0;
    const SonarSensor::SightQuery ask = [](const Unit&, const Unit&) -> uint8_t {
        ++asked;
        return answer;
    };
    SensorAnnex& low = SensorWorld::Record(22, Sensor::TYPE_PASSIVE_SONAR);
    low.searchBands = SonarSensor::LOW_BAND_BIT;
    low.maxRange = 500;
    const int32_t beyond = 3 * static_cast<int32_t>(SonarTable::Range(120, SonarSensor::BAND_MIDDLE));
    struct Row {
        const char* name;
        uint16_t sensorID;
        int32_t range;
        int asks;
    };
    const Row rows[] = {
        {"beyond every path", 20, beyond, 0},
        {"low band out of its window", 22, 100, 1},
        {"near", 20, 100, 1},
    };
    world.SetTime(300 * 40 + 15);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        sonar = SensorWorld::Make<SonarSensor>(r.sensorID, own);
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            world.state.Generator().SetSeed(seed);
            std::unique_ptr<Contact> told(sonar->Detect(*own, *target, Range(r.range), 0, 0, true, true, false));
            const uint32_t toldSeed = world.state.Generator().QuerySeed();
            for (const uint8_t sight : {uint8_t{1}, uint8_t{0}}) {
                world.state.Generator().SetSeed(seed);
                asked = 0;
                answer = sight;
                std::unique_ptr<Contact> heard(sonar->Listen(*own, *target, Range(r.range), 0, ask));
                EXPECT_EQ(asked, r.asks);
                if (sight != 0) {
                    EXPECT_EQ(heard != nullptr, told != nullptr) << seed;
                    EXPECT_EQ(world.state.Generator().QuerySeed(), toldSeed) << seed;
                } else {
                    EXPECT_EQ(heard, nullptr);
                    EXPECT_EQ(world.state.Generator().QuerySeed(), seed);   // nothing drawn
                }
            }
        }
    }
}

TEST_F(SonarTest, RangingSonarNeedsAHeldContact)
{
    SensorAnnex& r = SensorWorld::Record(23, Sensor::TYPE_RANGING_SONAR);
    r.searchBands = SonarSensor::MIDDLE_BAND_BIT;
    r.maxRange = 500;
    sonar = SensorWorld::Make<SonarSensor>(23, own);
    EXPECT_EQ(Count(100, 200), 0);
    Hold();
    std::unique_ptr<Contact> c;
    for (int i = 0; i < 100 && c == nullptr; ++i) {
        side->GetContact(2)->auxA = 0;
        c.reset(sonar->Detect(*own, *target, Range(100), 0, 0, true, true, false));
    }
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->auxValue, 252);
    EXPECT_EQ(c->statusValue, 1);
    EXPECT_EQ(c->sizeClass, 16);   // level 129
}

TEST_F(SonarTest, SurfaceRuleAndHoveringAircraft)
{
    Hold();
    own->At(1);
    EXPECT_EQ(Count(100), 0);
    auto& helo = world.Add(3, 'P', 4, MIDDLE);
    helo.sideEntryID = 5;
    sonar->SetOwner(&helo);
    helo.speed = 0;
    helo.At(5);
    EXPECT_GT(SensorWorld::Count(100, [&] {
                  side->GetContact(2)->auxA = 0;
                  return sonar->Detect(helo, *target, Range(100), 0, 0, true, true, false);
              }),
              0);
    helo.At(6);
    EXPECT_EQ(SensorWorld::Count(100, [&] { return sonar->Detect(helo, *target, Range(100), 0, 0, true, true, false); }),
              0);
}

// A ship's altitude for the sensors is its mast height; its hull, which a
// sonar hears and listens from, is at the sea surface.
TEST_F(SonarTest, AShipsMastHeightNeitherDeafensItNorHidesIt)
{
    Hold();
    own->altitude = 3;   // mast height; the position stays at 0
    EXPECT_GT(Count(100), 0);

    auto& ship = world.Add(4, 'S', 1, MIDDLE_NEAR);
    ship.altitude = 3;
    ship.radiated = 129;
    auto* held = new Contact(ship, 4);
    held->lastDetection = GameTime(100);
    side->contacts.Insert(held);
    EXPECT_GT(SensorWorld::Count(100, [&] {
                  held->auxA = 49;
                  return sonar->Detect(*own, ship, Range(100), 0, 0, true, true, false);
              }),
              0);
}

TEST_F(SonarTest, AircraftSonarSwitchesAsItHovers)
{
    auto& helo = world.Add(3, 'P', 4, MIDDLE);
    sonar->SetOwner(&helo);
    sonar->Sensor::SetState(Sensor::STATE_OFF);
    helo.At(5);
    sonar->GetRange(0x8, false);
    EXPECT_EQ(sonar->GetState(), Sensor::STATE_PASSIVE);   // a passive-only type
    helo.At(6);
    sonar->GetRange(0x8, false);
    EXPECT_EQ(sonar->GetState(), Sensor::STATE_OFF);
    EXPECT_EQ(sonar->GetRange(0x8, false), 0);
    EXPECT_EQ(sonar->GetRange(0x2, false), 0);
}

TEST_F(SonarTest, StateRuleByType)
{
    struct Case {
        uint8_t type;
        uint32_t request;
        uint32_t state;
    };
    const Case cases[] = {{17, 1, 5}, {17, 3, 5}, {17, 4, 5}, {17, 2, 2}, {5, 1, 3}, {5, 4, 3}, {5, 2, 2},
                          {4, 2, 3},  {12, 2, 3}, {14, 2, 3}, {15, 2, 3}, {13, 2, 2}, {5, 5, 5}};
    for (const Case& c : cases) {
        SonarSensor s;
        s.SetSensorType(c.type);
        s.SetState(c.request);
        EXPECT_EQ(s.GetState(), c.state) << int(c.type) << " " << c.request;
    }
}

TEST_F(SonarTest, RangesAndZoneCount)
{
    own->SetPosition(DEEP);
    // Passive, middle band: (200 - 0) - 0 + 3 = 203.
    EXPECT_EQ(sonar->GetRange(0x1, false), SonarTable::Range(203, 1) / 4096);
    EXPECT_EQ(sonar->GetRange(0x1, true), std::min<uint32_t>(SonarTable::Range(253, 1) / 4096, 500));
    // Default: 80 - (29 + 0 differing by 29 -> 29) - 0 = 51.
    EXPECT_EQ(sonar->GetRangeDefault(0x9), std::max<uint32_t>(SonarTable::Range(51, 1) / 4096, 1));
    EXPECT_EQ(sonar->GetRangeDefault(0x2), 0);
    own->Weather(9);
    const uint16_t rough = sonar->GetRangeDefault(0x9);
    own->Weather(8);
    EXPECT_EQ(sonar->GetRangeDefault(0x9), rough);
    own->Weather(0);

    // Zones from deep water: 80 - 29 + 15 = 66.
    const uint32_t reach = SonarTable::Range(66, 1) / 4096;
    EXPECT_EQ(sonar->GetZoneCount(), 2 * reach / 60);
    own->SetPosition(MIDDLE);
    EXPECT_EQ(sonar->GetZoneCount(), 0);
}

TEST_F(SonarTest, SourceHandedByState)
{
    std::unique_ptr<Contact> c(new Contact(*target, 4));
    sonar->capabilities = 0x30;
    sonar->minRange = 7;
    sonar->SetContactSource(*c);
    EXPECT_EQ(c->rangeError, 9u);
    EXPECT_EQ(c->rangeErrorValid, 0);   // the source flag is left out while passive
    EXPECT_EQ(c->bearingError, 30);
    EXPECT_EQ(c->minRange, 14u);
    sonar->SetSensorType(Sensor::TYPE_ACTIVE_SONAR);
    sonar->SetState(Sensor::STATE_ACTIVE);
    sonar->SetContactSource(*c);
    EXPECT_EQ(c->rangeError, 0u);
    EXPECT_EQ(c->rangeErrorValid, 1);
    EXPECT_EQ(c->bearingError, 0);
}

}  // namespace
