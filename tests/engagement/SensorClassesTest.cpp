// SensorClassesTest.cpp: the sensor classes as the unit model builds them
// from sensor.dat records: the class each type makes in a unit's and in a
// mount's list, sector masks, the figures copied, the starting states, the
// sonar's band, the radar's fallback range (saturating), and the saved
// records of every class, damaged ones refused.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "engagement/SensorClasses.h"
#include "support/ReportCapture.h"
#include "units/MovingObject.h"
#include "units/SensorFactory.h"
#include "units/UnitsCalls.h"

namespace {

// A scenario sensor table, for one test.
class SensorRecords : public testing::Test {
protected:
    SensorRecords()
    {
        // The tables are reached through one global access point, so each test creates its own and
        // deletes them at the end. Otherwise its records would still be there for the next test.
        Annex::Tables().Create();
    }
    ~SensorRecords() override
    {
        Annex::Tables().Delete();
    }

    // A sensor.dat record of a type, with telling figures.
    static SensorAnnex& AddRecord(uint16_t id, uint32_t type, uint16_t maxRange = 40)
    {
        // The figures differ from field to field, so a value copied into the wrong member of the
        // sensor shows up in the comparisons.
        auto* r = new SensorAnnex(id);
        r->sensorType = type;
        r->searchBands = 0x00F0;
        r->trackBands = 0x0F00;
        r->searchJamGain = 11;
        r->trackJamGain = 12;
        r->searchThreshold = -130;
        r->trackThreshold = -140;
        r->jamMargin = 15;
        r->channelCount = 2;
        r->capabilities = 0x1C3;
        r->maxRange = maxRange;
        r->minRange = 2;
        r->sourceCode = 33;
        r->beamWidth = 200;
        Annex::Tables().Sensors()->Insert(r);
        // The record is already in the table, but a caller may still change a field through this
        // reference, as long as it does so before building the sensor that reads it.
        return *r;
    }

    // Each pair is a record's ID and its value. BuildSensorList reads the value as the sector
    // mask, which ends up in the sensor's targetClasses.
    static void Fill(IDRecordList& list, std::initializer_list<std::pair<uint16_t, uint32_t>> entries)
    {
        for (const auto& [id, value] : entries)
            list.Insert(new IDRecord(id, value));
    }

    static std::vector<Sensor*> Listed(const TreeListOf<Sensor>& list)
    {
        // The pointers still belong to the list and must not be used after its DeleteAll.
        std::vector<Sensor*> sensors;
        for (Sensor* s = list.First(); s != nullptr; s = s->GetNext())
            sensors.push_back(s);
        return sensors;
    }

    MovingObject owner;
};

// Which class a sensor is, by its class code.
uint8_t ClassOf(const Sensor* sensor)
{
    // The casts go by the object's real type and not by the code it reports, so a sensor built as
    // the wrong class cannot pass by naming the right one. A null pointer fails every cast and
    // gives NONE.
    if (dynamic_cast<const RadarSensor*>(sensor) != nullptr) return SensorClass::RADAR;
    if (dynamic_cast<const VisualSensor*>(sensor) != nullptr) return SensorClass::VISUAL;
    if (dynamic_cast<const InfraredSensor*>(sensor) != nullptr) return SensorClass::INFRARED;
    if (dynamic_cast<const SonarSensor*>(sensor) != nullptr) return SensorClass::SONAR;
    if (dynamic_cast<const ESMSensor*>(sensor) != nullptr) return SensorClass::ESM;
    if (dynamic_cast<const ECMSensor*>(sensor) != nullptr) return SensorClass::ECM;
    if (dynamic_cast<const SemiActiveSensor*>(sensor) != nullptr) return SensorClass::SEMI_ACTIVE;
    if (dynamic_cast<const MADSensor*>(sensor) != nullptr) return SensorClass::MAD;
    if (dynamic_cast<const LaserDesignatorSensor*>(sensor) != nullptr) return SensorClass::LASER_DESIGNATOR;
    return SensorClass::NONE;
}

}  // namespace

TEST_F(SensorRecords, EachTypeMakesItsClassInAUnitsAndAMountsList)
{
    using C = uint8_t;
    // A class of 0 means that the builder adds nothing to that list. The state is the one a sensor
    // starts in when built for a unit; the mount's sensor is not checked for it.
    struct Row { uint32_t type; C unitClass; C mountClass; uint32_t state; };
    // The rows cover types 1 to 17 and the values just outside, 0 and 18. A built radar starts in
    // 3, although its own SetState would turn a request for 3 into 5, so the starting state does
    // not follow the mapping for requests.
    const Row rows[] = {
        {0, 0, 0, 0},
        {1, SensorClass::RADAR, SensorClass::RADAR, 3},
        {2, SensorClass::VISUAL, SensorClass::VISUAL, 3},
        {3, SensorClass::INFRARED, SensorClass::INFRARED, 3},
        {4, SensorClass::SONAR, SensorClass::SONAR, 3},
        {5, SensorClass::SONAR, SensorClass::SONAR, 3},
        {6, SensorClass::ESM, SensorClass::ESM, 3},
        {7, SensorClass::ECM, SensorClass::ECM, 3},
        {8, SensorClass::SEMI_ACTIVE, SensorClass::SEMI_ACTIVE, 5},
        {9, SensorClass::MAD, SensorClass::MAD, 3},
        {10, SensorClass::RADAR, 0, 3},   // a radar suite: a radar of the unit, nothing in a mount
        {11, SensorClass::SONAR, 0, 3},
        {12, SensorClass::SONAR, SensorClass::SONAR, 3},
        {13, SensorClass::SONAR, SensorClass::SONAR, 3},
        {14, SensorClass::SONAR, SensorClass::SONAR, 3},
        {15, SensorClass::SONAR, SensorClass::SONAR, 3},
        {16, SensorClass::LASER_DESIGNATOR, SensorClass::LASER_DESIGNATOR, 2},
        {17, SensorClass::SONAR, SensorClass::SONAR, 3},
        {18, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        EXPECT_EQ(SensorClassForType(r.type, false), r.unitClass);
        EXPECT_EQ(SensorClassForType(r.type, true), r.mountClass);
        // A separate ID for each type lets the records of earlier rows stay in the table without
        // clashing.
        const auto id = static_cast<uint16_t>(100 + r.type);
        AddRecord(id, r.type);
        IDRecordList records;
        Fill(records, {{id, 0}});
        // A mount's list carries IDs alone, so the sector mask is passed once for the whole mount,
        // here as 3.
        IDList ids;
        ids.Insert(new IDNode(id));
        TreeListOf<Sensor> unitList;
        TreeListOf<Sensor> mountList;
        BuildSensorList(unitList, records, &owner);
        BuildMountSensorList(mountList, ids, &owner, 3);
        const std::vector<Sensor*> unitSensors = Listed(unitList);
        const std::vector<Sensor*> mountSensors = Listed(mountList);
        // A type without a class must leave the list empty, not add an empty entry. The assertion
        // also guards the [0] accesses below.
        ASSERT_EQ(unitSensors.size(), r.unitClass != 0 ? 1u : 0u);
        ASSERT_EQ(mountSensors.size(), r.mountClass != 0 ? 1u : 0u);
        if (r.unitClass != 0) {
            EXPECT_EQ(ClassOf(unitSensors[0]), r.unitClass);
            EXPECT_EQ(unitSensors[0]->GetState(), r.state);
            EXPECT_EQ(unitSensors[0]->GetSensorType(), r.type);
        }
        if (r.mountClass != 0) {
            EXPECT_EQ(ClassOf(mountSensors[0]), r.mountClass);
        }
        unitList.DeleteAll();
        mountList.DeleteAll();
    }
}

TEST_F(SensorRecords, EntriesGetKeysMasksOwnerAndTheRecordsFigures)
{
    AddRecord(1, Sensor::TYPE_RADAR);
    AddRecord(2, Sensor::TYPE_ESM);
    AddRecord(3, Sensor::TYPE_VISUAL);
    TreeListOf<Sensor> list;
    IDRecordList records;
    // The value 0x10003 does not fit the 16-bit mask: only its low half, 3, is expected back. The
    // ID without a record is skipped, so four entries make three sensors.
    Fill(records, {{1, 0}, {2, 17}, {3, 0x10003}, {50, 1}});   // 50 has no record
    BuildSensorList(list, records, &owner);
    const std::vector<Sensor*> sensors = Listed(list);
    ASSERT_EQ(sensors.size(), 3u);
    const uint16_t masks[] = {255, 17, 3};   // 0 stands for all round
    for (size_t i = 0; i < sensors.size(); ++i) {
        SCOPED_TRACE(i);
        // Keys count up from 1 in list order and are unrelated to the record's ID, which
        // GetSensorID returns.
        EXPECT_EQ(sensors[i]->GetKey(), i + 1);
        EXPECT_EQ(sensors[i]->targetClasses, masks[i]);
        EXPECT_EQ(sensors[i]->GetOwner(), &owner);
    }
    const Sensor& radar = *sensors[0];
    EXPECT_EQ(radar.GetSensorID(), 1);
    EXPECT_EQ(radar.searchBands, 0x00F0u);
    EXPECT_EQ(radar.trackBands, 0x0F00u);
    EXPECT_EQ(radar.maxRange, 40);
    EXPECT_EQ(radar.minRange, 2);
    EXPECT_EQ(radar.sourceCode, 33);
    EXPECT_EQ(radar.beamWidth, 200);
    EXPECT_EQ(radar.searchJamGain, 11);
    EXPECT_EQ(radar.trackJamGain, 12);
    EXPECT_EQ(radar.searchThreshold, -130);
    EXPECT_EQ(radar.trackThreshold, -140);
    EXPECT_EQ(radar.jamMargin, 15);
    EXPECT_EQ(radar.capabilities, 0x1C3u);
    EXPECT_EQ(radar.channelCount, 2);
    // A channelCount of 2 gives the indices 0 and 1. Asking for index 2 returns null, so callers
    // can probe past the end.
    EXPECT_NE(radar.GetChannel(1), nullptr);
    EXPECT_EQ(radar.GetChannel(2), nullptr);
    EXPECT_EQ(radar.trackCount, 0);
    EXPECT_EQ(radar.trackedTargets.First(), nullptr);

    // A mount's sensors all take the mount's mask, 0 again standing for 255.
    TreeListOf<Sensor> mountList;
    IDList ids;
    ids.Insert(new IDNode(1));
    ids.Insert(new IDNode(3));
    // Both sensors receive the single mask of 0 passed here, and a null owner is accepted.
    BuildMountSensorList(mountList, ids, nullptr, 0);
    for (const Sensor* s = mountList.First(); s != nullptr; s = s->GetNext())
        EXPECT_EQ(s->targetClasses, 255);
    list.DeleteAll();
    mountList.DeleteAll();
}

TEST_F(SensorRecords, SonarBandFromTheSearchBands)
{
    struct Row { uint32_t bands; uint8_t band; };
    // The lowest of the three bits decides: 0x3000000 holds the low and the middle bit and gives
    // low. Without the low or the middle bit the band is high, even when no bit is set at all.
    const Row rows[] = {
        {0x1000000, SonarSensor::BAND_LOW},
        {0x3000000, SonarSensor::BAND_LOW},   // both bits: the low band
        {0x2000000, SonarSensor::BAND_MIDDLE},
        {0x4000000, SonarSensor::BAND_HIGH},
        {0, SonarSensor::BAND_HIGH},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bands);
        // The bands are set before the sonar is constructed, because the constructor works out the
        // band from the record.
        AddRecord(9, Sensor::TYPE_PASSIVE_SONAR).searchBands = r.bands;
        const SonarSensor sonar(9);
        EXPECT_EQ(sonar.band, r.band);
        // Every row uses ID 9 again, so the old record has to go before the next one is inserted.
        Annex::Tables().Sensors()->DeleteAll();
    }
}

TEST_F(SensorRecords, RadarWithoutARangeTakesItFromItsSearchThreshold)
{
    struct Row { int16_t threshold; uint16_t recordRange; uint16_t maxRange; };
    // The figures follow from x = -threshold / 4. While x is above 100, it drops by 100 and m,
    // starting at 1, grows tenfold; the range is x * 0.1 * m / 1850, cut to a whole number. For
    // -2000, x is 500 and reaches 100 after four passes, so 100 * 0.1 * 10000 / 1850 = 54.05 gives
    // 54. Results above 65535 are held there.
    const Row rows[] = {
        {-400, 0, 0},          // x = 100 is not above 100: 100 x 0.1 / 1850
        {-1600, 0, 5},         // x = 400: m = 1000, x = 100
        {-2000, 0, 54},
        {-2400, 0, 540},
        {-3240, 0, 54054},     // x = 10 after eight passes
        {-3249, 0, 65535},     // 66,216
        {-3250, 0, 65535},     // 67,567 saturates (the u16 conversion used to be undefined)
        {-3600, 0, 65535},     // 540,540
        {-32768, 0, 65535},
        {0, 0, 0},
        {400, 0, 0},           // a positive threshold gives no negative range
        {-2000, 77, 77},       // a record's own range stands
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.threshold);
        AddRecord(5, Sensor::TYPE_RADAR, r.recordRange).searchThreshold = r.threshold;
        const RadarSensor radar(5);
        EXPECT_EQ(radar.maxRange, r.maxRange);
        // The row with a range of its own is left out: the formula would give 54 for its threshold
        // of -2000, while the sensor keeps the record's 77.
        if (r.recordRange == 0) {
            EXPECT_EQ(RadarSensor::FallbackMaxRange(r.threshold), r.maxRange);
        }
        Annex::Tables().Sensors()->DeleteAll();
    }
    // The table was emptied by the last pass. Without a record there is no fallback range either,
    // and the state is 0 instead of a built sensor's 3.
    const RadarSensor missing(5);   // no record: the default sensor
    EXPECT_EQ(missing.maxRange, 0);
    EXPECT_EQ(missing.GetState(), 0u);
}

TEST_F(SensorRecords, EveryClassRoundTripsThroughASavedListAndCutsAreRefused)
{
    // One type for each of the nine classes. The numbers are sensor types and not class codes:
    // type 5 comes back as class 4 in the list expected below.
    const uint32_t types[] = {1, 2, 3, 5, 6, 7, 8, 9, 16};
    IDRecordList records;
    for (uint32_t type : types) {
        const auto id = static_cast<uint16_t>(type);
        AddRecord(id, type);
        records.Insert(new IDRecord(id, type));
    }
    TreeListOf<Sensor> list;
    BuildSensorList(list, records, &owner);
    Sensor* radar = list.First();
    // The tracked target and the channel entry give the nested lists something to save. Channel 0
    // stays empty, so an empty list inside a record is covered as well.
    radar->trackedTargets.Insert(new TrackedTarget(44, 3));
    radar->trackCount = 1;
    radar->GetChannel(1)->Insert(new ChannelEntry(44, GameTime(100), GameTime(160)));
    // Key 7 is the seventh sensor built, here the one of type 8. The cast is unchecked, so adding
    // or reordering types before it would make this write go through the wrong class.
    static_cast<SemiActiveSensor*>(list.Find(7))->firstValue = 0x1234;

    std::ostringstream out;
    ASSERT_TRUE(SaveSensorList(list, out));
    TreeListOf<Sensor> back;
    {
        std::istringstream in(out.str());
        ASSERT_TRUE(LoadSensorList(back, in, &owner, "test"));
    }
    std::vector<uint8_t> classes;
    for (const Sensor* s = back.First(); s != nullptr; s = s->GetNext()) {
        classes.push_back(ClassOf(s));
        EXPECT_EQ(s->GetOwner(), &owner);
    }
    EXPECT_EQ(classes, (std::vector<uint8_t>{1, 2, 3, 4, 6, 7, 8, 9, 16}));
    std::ostringstream again;
    // Saving the loaded list again and comparing the bytes covers every saved field at once. A
    // field left out by both saving and loading would not show here.
    SaveSensorList(back, again);
    EXPECT_EQ(again.str(), out.str());
    EXPECT_EQ(back.First()->GetChannel(1)->First()->end.Get(), 160u);

    ReportCapture reports;
    const std::string bytes = out.str();
    // Tries every length short of the whole, including 0: an empty stream is a damaged list and
    // not a list without sensors.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        TreeListOf<Sensor> damaged;
        std::istringstream in(bytes.substr(0, cut));
        // Cleared on each pass, so the one error expected below belongs to this cut alone.
        reports.Clear();
        EXPECT_FALSE(LoadSensorList(damaged, in, &owner, "test"));
        EXPECT_EQ(damaged.First(), nullptr);   // nothing half-read is kept
        EXPECT_EQ(reports.errors.size(), 1u);
        damaged.DeleteAll();
    }
    EXPECT_TRUE(reports.fatals.empty());
    list.DeleteAll();
    back.DeleteAll();
}

TEST_F(SensorRecords, DamagedSensorRecordsAreRefused)
{
    AddRecord(1, Sensor::TYPE_RADAR);
    IDRecordList records;
    records.Insert(new IDRecord(1, 0));
    TreeListOf<Sensor> list;
    BuildSensorList(list, records, &owner);
    std::ostringstream out;
    SaveSensorList(list, out);
    list.DeleteAll();
    const std::string bytes = out.str();
    // count u16, class u8, key u16, two bands u32, two ranges u16: the type
    // u32 follows at 17; the tracked-target count at 21.
    std::string badType = bytes;
    // The type is stored low byte first, so changing the byte at 17 turns it from 1 into 18, the
    // first value past the valid types. These offsets depend on the saved layout and must move
    // with any change to the fields before them.
    badType[17] = 18;
    std::string longTargets = bytes;
    // The record was saved with no tracked targets. Claiming five makes the loader take the bytes
    // that follow as entries and run out of stream.
    longTargets[21] = 5;
    std::string suite = bytes;
    suite[2] = 10;   // a class code no class answers to
    // channelCount u8 at 39, then each channel's u16 count.
    std::string manyChannels = bytes;
    // The radar was saved with two channels, so nearly all of the 200 claimed have no bytes behind
    // them. The cast is needed because 200 does not fit a signed char.
    manyChannels[39] = static_cast<char>(200);
    std::string longChannel = bytes;
    // Channel 0 was saved empty; now it claims nine entries, with only the second channel's count
    // left in the stream.
    longChannel[40] = 9;
    struct Row { const char* name; std::string bytes; bool fatal; };
    // Four rows expect an ordinary error and the unknown class code a fatal one. In both cases the
    // load fails and the list stays empty.
    const Row rows[] = {{"type beyond 17", badType, false},
                        {"tracked targets beyond the stream", longTargets, false},
                        {"channels beyond the stream", manyChannels, false},
                        {"channel entries beyond the stream", longChannel, false},
                        {"class code of a suite", suite, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new capture for each row, so one row's reports cannot count towards the next. Exactly
        // one report is expected, of one kind and none of the other.
        ReportCapture reports;
        TreeListOf<Sensor> back;
        std::istringstream in(r.bytes);
        EXPECT_FALSE(LoadSensorList(back, in, &owner, "test"));
        EXPECT_EQ(back.First(), nullptr);
        EXPECT_EQ(reports.fatals.size(), r.fatal ? 1u : 0u);
        EXPECT_EQ(reports.errors.size(), r.fatal ? 0u : 1u);
    }
}
