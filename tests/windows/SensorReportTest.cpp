// SensorReportTest.cpp: the sensor page: type and capability lines, the page
// byte for byte with its description, the tables searched without touching
// the flag, a missing sensor and description, and every buffer length.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "annex/TempAnnex.h"
#include "support/ReportWorld.h"
#include "windows/DatabaseReport.h"
#include "windows/SensorReport.h"

namespace {

// Each sensor made here has the same id 4, range and text number, so the rows of a test differ
// just in type and capabilities. Report(4) looks up the sensor by that id.
SensorAnnex& AddSensor(ReportWorld& world, uint32_t type, uint32_t capabilities)
{
    SensorAnnex& sensor = world.Add(world.Tables().Sensors(), 4);
    sensor.name.Set("Tarnwatch");
    sensor.sensorType = type;
    sensor.capabilities = capabilities;
    sensor.maxRange = 120;
    sensor.textNumber = 1;
    return sensor;
}

// Gives the page, or "(not found) " and whatever the buffer then holds, so one string comparison
// checks both the result and the text.
std::string Report(uint16_t id)
{
    char buffer[512];
    // Filled beforehand so that a failed search that wrote into the buffer would show in the
    // returned string.
    std::strcpy(buffer, "untouched");
    if (!SensorReport(id, buffer, sizeof buffer))
        return std::string("(not found) ") + buffer;
    return buffer;
}

TEST(SensorReport, WritesThePageWithItsDescriptionAtEveryBufferLength)
{
    // The text's number 1 is the textNumber that AddSensor sets; without this entry the page would
    // end in the "not found" line instead.
    ReportWorld world({{0x45, 1, "A surface search radar."}});
    AddSensor(world, 1, 0x3);
    const std::string whole =
        "Sensor Name : Tarnwatch\n"
        "Type        : Radar\n"
        "Max Range   : 120 nm\n"
        "Capabilities: \n"
        "   Surface Search\n"
        "   Air Search\n"
        "\n"
        "A surface search radar.\n";
    EXPECT_EQ(Report(4), whole);
    // LengthsNotCut needs only the buffer and its length, so the result of SensorReport is dropped
    // here.
    auto report = [](char* buffer, uint16_t length) { SensorReport(4, buffer, length); };
    EXPECT_TRUE(LengthsNotCut(report, whole).empty());
}

TEST(SensorReport, TypeAndCapabilityLines)
{
    struct Row {
        const char* what;
        uint32_t type;
        uint32_t capabilities;
        const char* lines;   // from the type line to the empty line
    };
    const Row rows[] = {
        {"no capabilities: two empty lines", 2, 0, "Type        : Visual\nMax Range   : 120 nm\nCapabilities: \n\n\n"},
        {"type 18 has no row", 18, 0x200,
         "Unknown sensor type!\nMax Range   : 120 nm\nCapabilities: \n   Backscatter\n\n"},
        {"code 12, first row wins", 12, 0x400, "Type        : Ranging Sonar\nMax Range   : 120 nm\nCapabilities: \n\n\n"},
    };
    for (const Row& row : rows) {
        // A new world for each row, so id 4 names this row's sensor alone.
        ReportWorld world;
        AddSensor(world, row.type, row.capabilities);
        const std::string page = Report(4);
        // Skips the name line. No description is loaded, so "Sensor Text" begins the last line and
        // ends the part compared with row.lines.
        const size_t start = page.find('\n') + 1;
        EXPECT_EQ(page.substr(start, page.find("Sensor Text") - start), row.lines) << row.what;
        EXPECT_EQ(page.substr(page.find("Sensor Text")), "Sensor Text Resource Not Found!\n") << row.what;
    }
}

TEST(SensorReport, FindsAViewerSensorWithoutTouchingTheFlag)
{
    // Both starting values are tried, since a search that set the flag to a fixed value would pass
    // with one of them.
    for (const bool flag : {false, true}) {
        ReportWorld world;
        LoadTempAnnexShip(1);
        gRecordFromFiles = flag;
        // rfind from position 0 can match only at the very start, so the result 0 means the page
        // begins with this line.
        EXPECT_EQ(Report(1).rfind("Sensor Name : Halvard 3D Air Search\n", 0), 0u);
        EXPECT_EQ(gRecordFromFiles, flag);
    }
}

TEST(SensorReport, ASensorNoTableHoldsLeavesTheBuffer)
{
    // No sensor is added, so id 4 is in none of the tables.
    ReportWorld world;
    EXPECT_EQ(Report(4), "(not found) untouched");
}

}  // namespace
