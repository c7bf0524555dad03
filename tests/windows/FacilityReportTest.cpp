// FacilityReportTest.cpp: the facility page: hangar space and runway size
// from the air facilities, the page byte for byte, the record's source and
// the flag, a missing description (also a text number beyond its file), and
// every buffer length.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/ReportWorld.h"
#include "windows/DatabaseReport.h"
#include "windows/FacilityReport.h"

namespace {

// One air facility of a test row. AddFacility packs size and count into a single 16-bit value, so
// each has one byte.
struct Air {
    uint32_t kind;
    uint8_t size;
    uint8_t count;
};

// A scenario facility 1 with the air facilities given (ids 1, 2, ...) and
// text number 1.
FacilityAnnex& AddFacility(ReportWorld& world, const std::vector<Air>& airs)
{
    // The returned reference lets a test change the record afterwards, as the missing description
    // test does with textNumber.
    FacilityAnnex& facility = world.Add(world.Tables().Facilities(), 1);
    facility.name.Set("Northern Airbase");
    facility.damagePoints = 400;
    facility.textNumber = 1;
    uint16_t id = 0;
    for (const Air& air : airs) {
        AirFacilityAnnex& record = world.Add(world.Tables().AirFacilities(), ++id);
        record.kindCode = air.kind;
        // The count goes in the high byte and the size code in the low one: 4 of size 0x10 gives
        // 0x0410.
        record.value = static_cast<uint16_t>(air.count << 8 | air.size);
        facility.airFacilityIDs.Insert(new IDNode(id));
    }
    return facility;
}

std::string Report(uint16_t id, uint16_t length = 512)
{
    // Filled with x so that the page ends where FacilityReport itself wrote a zero, not at one
    // left by the allocation.
    std::vector<char> buffer(length, 'x');
    if (!FacilityReport(id, buffer.data(), length))
        return "(not found)";
    return buffer.data();
}

// The value after a label on the page.
std::string LineOf(const std::string& page, const std::string& label)
{
    // The value runs to the end of its line, or to the end of the page if no newline follows. A
    // missing label gives a text that no expected value equals.
    const size_t at = page.find(label);
    if (at == std::string::npos)
        return "(no line)";
    const size_t start = at + label.size();
    return page.substr(start, page.find('\n', start) - start);
}

TEST(FacilityReport, HangarSpaceAndRunwaySizeFromTheAirFacilities)
{
    struct Row {
        const char* what;
        std::vector<Air> airs;
        const char* hangar;
        const char* runway;
    };
    // Hangar space is counted in small aircraft: size 0x10 weighs 1, 0x20 weighs 1.5 and 0x80
    // weighs 4. So 4 small and 1 very large make 4 + 4 = 8, and three medium helos make 4.5, shown
    // as 4. In the row with hangars and runways apart, kind 6 sets only the runway and its count
    // of 9 adds nothing, while two of 0x20 make 3.
    const Row rows[] = {
        {"4 small and 1 very large aircraft", {{5, 0x10, 4}, {8, 0x80, 1}}, "8 small aircraft.", "None."},
        {"three medium helos, halves dropped", {{5, 0x02, 3}}, "4 small aircraft.", "None."},
        {"the largest runway wins", {{1, 0x08, 1}, {3, 0x40, 1}, {2, 0x04, 1}}, "0 small aircraft.", "Large Aircraft."},
        {"hangars and runways apart", {{6, 0x10, 9}, {8, 0x20, 2}}, "3 small aircraft.", "Small Aircraft."},
        {"elevators and unknown kinds count for nothing", {{7, 0x80, 5}, {9, 0x80, 5}}, "0 small aircraft.", "None."},
        {"a size code of two bits weighs nothing", {{5, 0x03, 4}, {4, 0x03, 1}}, "0 small aircraft.", "None."},
        {"no air facilities", {}, "0 small aircraft.", "None."},
    };
    for (const Row& row : rows) {
        // A new world for each row, since AddFacility numbers its records from 1 again.
        ReportWorld world;
        AddFacility(world, row.airs);
        const std::string page = Report(1);
        EXPECT_EQ(LineOf(page, "Hangar Space  : "), row.hangar) << row.what;
        EXPECT_EQ(LineOf(page, "Runway Length : "), row.runway) << row.what;
    }
}

TEST(FacilityReport, SkipsAnAirFacilityTheTableLacks)
{
    ReportWorld world;
    FacilityAnnex& facility = AddFacility(world, {{5, 0x10, 2}});
    // Id 40 is in the facility's list but has no record, so only the two small aircraft of id 1
    // are counted.
    facility.airFacilityIDs.Insert(new IDNode(40));
    EXPECT_EQ(LineOf(Report(1), "Hangar Space  : "), "2 small aircraft.");
}

TEST(FacilityReport, WritesThePageWithItsDescriptionAtEveryBufferLength)
{
    ReportWorld world({{0x46, 1, "A forward air base."}});
    AddFacility(world, {{1, 0x20, 1}, {5, 0x10, 6}});
    const std::string whole =
        "Class         : Northern Airbase\n"
        "Damage Points : 400\n"
        "Hangar Space  : 6 small aircraft.\n"
        "Runway Length : Medium Aircraft.\n"
        "\n"
        "A forward air base.";
    EXPECT_EQ(Report(1), whole);
    // The record came from the scenario's own table, not from the files.
    EXPECT_FALSE(gRecordFromFiles);
    auto report = [](char* buffer, uint16_t length) { FacilityReport(1, buffer, length); };
    // The lambda drops the return value, leaving only the buffer to be judged. An empty result
    // means no length failed.
    EXPECT_TRUE(LengthsNotCut(report, whole).empty());
}

TEST(FacilityReport, AMissingDescriptionGivesTheNotFoundLine)
{
    struct Row {
        const char* what;
        uint16_t textNumber;
    };
    // The file holds texts 0 to 1: 5 lies beyond its table.
    const Row rows[] = {{"a text number beyond its file", 5}, {"an empty entry", 0}};
    for (const Row& row : rows) {
        ReportWorld world({{0x46, 1, "A forward air base."}});
        AddFacility(world, {}).textNumber = row.textNumber;
        const std::string page = Report(1);
        // The description starts after the first blank line, so the two newlines are stepped over
        // before comparing.
        EXPECT_EQ(page.substr(page.find("\n\n") + 2), "Facility Text Resource Not Found!\n") << row.what;
    }
}

TEST(FacilityReport, TakesAFacilityOnlyTheFilesHoldThroughTheViewerLoader)
{
    ReportWorld world;
    // Cleared first, so that finding it true afterwards shows that this call set it.
    gRecordFromFiles = false;
    const std::string page = Report(1);
    EXPECT_TRUE(gRecordFromFiles);
    EXPECT_EQ(LineOf(page, "Class         : "), "Varn Airfield Runway");
    EXPECT_EQ(LineOf(page, "Damage Points : "), "400");

    // Facility 1 now exists in the scenario too. Its record wins over the one in the files, and
    // the flag goes back to false.
    AddFacility(world, {});
    EXPECT_EQ(LineOf(Report(1), "Class         : "), "Northern Airbase");
    EXPECT_FALSE(gRecordFromFiles);
}

TEST(FacilityReport, AFacilityNoTableHoldsLeavesTheBufferAllZero)
{
    ReportWorld world;
    // Filled with x so that the check on all 64 bytes shows the whole buffer was cleared, not just
    // its first character.
    std::vector<char> buffer(64, 'x');
    EXPECT_FALSE(FacilityReport(900, buffer.data(), 64));
    EXPECT_EQ(std::vector<char>(64, '\0'), buffer);
    // The flag is set even though the lookup failed, so it does not by itself mean that a record
    // was found.
    EXPECT_TRUE(gRecordFromFiles);
}

}  // namespace
