// RecordLookupTest.cpp: the record lookups: which tables each searches and
// how it uses the table-set flag (one table of rows), the sensor role words,
// and the name copies' buffers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "annex/TempAnnex.h"
#include "missions/RecordNameCalls.h"
#include "support/MissionsCallsGroups.h"
#include "support/ReportWorld.h"
#include "windows/DatabaseReport.h"
#include "windows/RecordLookup.h"
#include "windows/WindowsFills.h"

namespace {

// The scenario records the rows may ask for, each named apart from the
// sample database's record of the same id.
void AddScenarioRecords(ReportWorld& w)
{
    w.Add(w.Tables().Sensors(), 1).name.Set("Scenario Sensor");
    w.Add(w.Tables().Weapons(), 1).className.Set("Scenario Weapon");
    w.Add(w.Tables().Planes(), 1).className.Set("Scenario Plane");
    w.Add(w.Tables().Subs(), 1).className.Set("Scenario Sub");
    ShipAnnex& ship = w.Add(w.Tables().Ships(), 1);
    ship.className.Set("Scenario Ship");
    // The ship rows tell the two picture sources apart by this number: 7 comes back as C0007,
    // while the viewer's ship 1 gives C0002.
    ship.pictureNumber = 7;
    w.Add(w.Tables().Facilities(), 1).name.Set("Scenario Facility");
}

// Joins the return value and the text into one string, so a row checks both at once: "0:" is a
// failed lookup that emptied the text, "0:untouched" one that never wrote to it.
std::string Named(bool found, const char* text) { return std::string(found ? "1:" : "0:") + text; }

// The copy function is a template argument, so each instance is a plain function without
// parameters and fits Row::op.
template <bool (*Copy)(uint16_t, char*, uint16_t)>
std::string CopyOne()
{
    char buffer[40];
    // A known text put in beforehand shows whether a failed copy wrote anything.
    std::strcpy(buffer, "untouched");
    const bool found = Copy(1, buffer, sizeof buffer);
    return Named(found, buffer);
}

// FindRecordName is given no length, so the buffer must hold RECORD_NAME_BYTES. Unlike the name
// copies, it empties the text when it finds nothing.
std::string FindSensorName()
{
    char name[RECORD_NAME_BYTES];
    std::strcpy(name, "untouched");
    const bool found = FindRecordName(1, name);
    return Named(found, name);
}

// Gives the resource number in upper-case hex without padding, so a missing picture reads "0".
template <char Letter>
std::string Picture()
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(GetPlatformPictureResource(Letter, 1)));
    return text;
}

// Says which tables hold record 1 for a row. Viewer and Both also need a loader in the row's view.
enum class Held { Scenario, Viewer, Both, Neither };

TEST(RecordLookup, SearchesTheTablesOfEachOperationAndUsesTheFlagAsItShould)
{
    struct Row {
        const char* what;
        Held held;
        void (*view)(uint16_t);   // the viewer loader that fills the viewer tables
        // Matters only to the pictures: false reads the scenario set and true the viewer set, with
        // no fallback to the other. Names are found under either value.
        bool flagBefore;
        std::string (*op)();
        std::string result;
    };
    // Where both tables hold the record, the scenario's name is expected, with the flag set
    // (sensor) or clear (plane).
    const Row rows[] = {
        {"sensor name, scenario first", Held::Both, LoadTempAnnexShip, true, FindSensorName, "1:Scenario Sensor"},
        {"sensor name, viewer", Held::Viewer, LoadTempAnnexShip, false, FindSensorName, "1:Halvard 3D Air Search"},
        {"sensor name, neither", Held::Neither, nullptr, false, FindSensorName, "0:"},
        {"weapon name, scenario", Held::Scenario, nullptr, true, CopyOne<CopyRecordName>, "1:Scenario Weapon"},
        {"weapon name, viewer", Held::Viewer, LoadTempAnnexWeapon, false, CopyOne<CopyRecordName>, "1:Skylance"},
        {"weapon name, neither", Held::Neither, nullptr, false, CopyOne<CopyRecordName>, "0:untouched"},
        {"plane name, viewer only", Held::Viewer, LoadTempAnnexPlane, false, CopyOne<CopyPlaneRecordName>, "1:Vesk"},
        {"plane name, scenario first", Held::Both, LoadTempAnnexPlane, false, CopyOne<CopyPlaneRecordName>,
         "1:Scenario Plane"},
        {"sub name, viewer", Held::Viewer, LoadTempAnnexSub, false, CopyOne<CopySubRecordName>, "1:Harth"},
        {"ship name, viewer", Held::Viewer, LoadTempAnnexShip, true, CopyOne<CopyShipRecordName>, "1:Varnhold"},
        {"ship name, scenario", Held::Scenario, nullptr, false, CopyOne<CopyShipRecordName>, "1:Scenario Ship"},
        {"facility name, scenario", Held::Scenario, nullptr, false, CopyOne<CopyFacilityRecordName>,
         "1:Scenario Facility"},
        {"facility name, never the viewer's", Held::Viewer, LoadTempAnnexFacility, true,
         CopyOne<CopyFacilityRecordName>, "0:untouched"},
        {"ship picture, scenario set", Held::Both, LoadTempAnnexShip, false, Picture<'S'>, "C0007"},
        {"ship picture, viewer set", Held::Both, LoadTempAnnexShip, true, Picture<'S'>, "C0002"},
        {"ship picture, viewer set lacks it", Held::Scenario, nullptr, true, Picture<'S'>, "0"},
        {"ship picture, scenario set lacks it", Held::Viewer, LoadTempAnnexShip, false, Picture<'S'>, "0"},
        {"plane picture, viewer set", Held::Viewer, LoadTempAnnexPlane, true, Picture<'P'>, "D0005"},
        {"sub picture, viewer set", Held::Viewer, LoadTempAnnexSub, true, Picture<'U'>, "E0002"},
        {"other letter", Held::Both, LoadTempAnnexShip, false, Picture<'F'>, "0"},
    };
    for (const Row& row : rows) {
        ReportWorld world;
        // The record name calls are taken out before the install, so a row doesn't start with
        // those an earlier one left.
        MissionsCallsSeam().Set(WithoutRecordNameCalls(MissionsCallsSeam().Get()));
        InstallRecordLookups();
        if (row.held == Held::Scenario || row.held == Held::Both)
            AddScenarioRecords(world);
        // Loads the same id as the scenario records, so a Both row really has two candidates.
        if (row.view != nullptr && (row.held == Held::Viewer || row.held == Held::Both))
            row.view(1);
        // Set after the loading, so the lookup sees the row's value whatever the loaders did to
        // the flag.
        gRecordFromFiles = row.flagBefore;
        EXPECT_EQ(row.op(), row.result) << row.what;
        EXPECT_EQ(gRecordFromFiles, row.flagBefore) << row.what << ": lookups only read the flag";
        // A failed EXPECT doesn't leave the loop, so this also runs after a failing row and later
        // tests don't inherit the calls.
        MissionsCallsSeam().Set(WithoutRecordNameCalls(MissionsCallsSeam().Get()));
    }
}

TEST(RecordLookup, SensorRoleWords)
{
    struct Row {
        const char* what;
        uint32_t type;
        uint32_t capabilities;
        uint32_t fireControl;
        const char* role;
    };
    // The first two rows differ only in the track bands: 0x10 puts fire control ahead of the
    // search roles. With capabilities 0x3, air search wins over surface search.
    const Row rows[] = {
        {"surface and air search with fire control", 1, 0x3, 0x10, "Fire Control"},
        {"surface and air search", 1, 0x3, 0, "Air Search"},
        {"surface search", 3, 0x1, 0, "Surface Search"},
        {"no role", 17, 0x100, 0, ""},
        {"even type leaves the buffer", 4, 0x3, 0x10, "untouched"},
    };
    for (const Row& row : rows) {
        ReportWorld world;
        SensorAnnex& sensor = world.Add(world.Tables().Sensors(), 9);
        sensor.sensorType = row.type;
        sensor.capabilities = row.capabilities;
        sensor.trackBands = row.fireControl;
        char buffer[20];
        // "untouched" and its terminator cover 10 of the 20 bytes; the x's behind them reveal a
        // role word that isn't padded with zeros to the end.
        std::memset(buffer, 'x', sizeof buffer);
        std::strcpy(buffer, "untouched");
        // True means the sensor was found, not that a role was written: the even type and the type
        // without a role return it too.
        EXPECT_TRUE(GetSensorRoleText(9, buffer, sizeof buffer)) << row.what;
        EXPECT_STREQ(buffer, row.role) << row.what;
        // The even type writes nothing, so its x's remain and the padding check doesn't apply.
        if (std::strcmp(row.role, "untouched") != 0) {
            for (size_t i = std::strlen(row.role); i < sizeof buffer; ++i) {
                EXPECT_EQ(buffer[i], '\0') << row.what << " byte " << i;
            }
        }
    }
}

TEST(RecordLookup, SensorRoleWordIsCutAndAMissingSensorEmptiesTheText)
{
    ReportWorld world;
    SensorAnnex& sensor = world.Add(world.Tables().Sensors(), 9);
    sensor.sensorType = 1;
    sensor.capabilities = 0x2;
    // Five bytes leave room for four characters and the terminator, so "Air Search" becomes "Air "
    // with its space.
    char buffer[5];
    EXPECT_TRUE(GetSensorRoleText(9, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Air ");
    std::strcpy(buffer, "abc");
    // Only sensor 9 was added; the text left from before must not survive the failed lookup.
    EXPECT_FALSE(GetSensorRoleText(10, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
}

TEST(RecordLookup, NameCopiesKeepToTheirBuffer)
{
    ReportWorld world;
    world.Add(world.Tables().Weapons(), 1).className.Set("Skylance");
    // One byte holds just the terminator, yet the record still counts as found.
    char one[1] = {'x'};
    EXPECT_TRUE(RecordLookup::CopyRecordName(1, one, 1));
    EXPECT_EQ(one[0], '\0');
    // Fixes the id and drops the result, leaving only buffer and length to vary.
    auto copy = [](char* buffer, uint16_t length) { RecordLookup::CopyRecordName(1, buffer, length); };
    EXPECT_TRUE(LengthsNotCut(copy, "Skylance").empty());
}

}  // namespace
