// DatabaseReportTest.cpp: the report stream over a caller's buffer (cut at
// its room, numbers, tenths, joined names) and the description texts, with a
// text number beyond its file's table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "annex/WeaponAnnex.h"
#include "support/ReportWorld.h"
#include "windows/DatabaseReport.h"

namespace {

// Each row's lambda captures nothing, so it converts to a plain function pointer and the table can
// hold whole chains of calls. In the padded row the width counts from the remembered position:
// "123.4 nm" is 8 characters, so PadFrom(at, 13) adds 5 blanks.
TEST(ReportStream, WritesNumbersTenthsAndPaddedFields)
{
    struct Row {
        const char* what;
        void (*write)(ReportStream&);
        const char* text;
    };
    const Row rows[] = {
        {"number", [](ReportStream& s) { s.Number(1234); }, "1234"},
        {"negative", [](ReportStream& s) { s.Number(-30); }, "-30"},
        {"zero", [](ReportStream& s) { s.Number(0); }, "0"},
        {"width", [](ReportStream& s) { s.Number(7, 3); }, "  7"},
        {"width exceeded", [](ReportStream& s) { s.Number(12345, 3); }, "12345"},
        {"zero fill", [](ReportStream& s) { s.Number(7, 3, '0'); }, "007"},
        {"tenths", [](ReportStream& s) { s.Tenths(123); }, "12.3"},
        {"tenths below one", [](ReportStream& s) { s.Tenths(5); }, "0.5"},
        {"tenths zero", [](ReportStream& s) { s.Tenths(0); }, "0.0"},
        {"tenths negative", [](ReportStream& s) { s.Tenths(-15); }, "-1.5"},
        {"padded field", [](ReportStream& s) { const uint16_t at = s.Length(); s.Tenths(1234).Put(" nm").PadFrom(at, 13); },
         "123.4 nm     "},
        {"label and line", [](ReportStream& s) { s.Label("Damage Points : ").Number(40).Line(); }, "Damage Points : 40\n"},
        {"cr lf", [](ReportStream& s) { s.Put("a").CrLf(); }, "a\r\n"},
    };
    for (const Row& row : rows) {
        char buffer[64];
        // Filled with a letter so that the comparison passes only if the stream writes its own
        // terminator.
        std::memset(buffer, 'x', sizeof buffer);
        ReportStream stream(buffer, sizeof buffer);
        row.write(stream);
        EXPECT_STREQ(buffer, row.text) << row.what;
        // The length leaves out the terminator.
        EXPECT_EQ(stream.Length(), std::strlen(row.text)) << row.what;
    }
}

TEST(ReportStream, JoinsTheSecondNameBeforeTheFirstWithOneBlankOnlyWhenThereIsOne)
{
    NameString first;
    first.Set("Harpoon");
    NameString second;
    char buffer[64];
    // A new stream starts at the beginning of the buffer, so the second call writes over the first
    // result. While the second name is empty, no blank may be left in front.
    ReportStream(buffer, sizeof buffer).JoinedName(first, second);
    EXPECT_STREQ(buffer, "Harpoon");
    second.Set("RGM-1");
    ReportStream(buffer, sizeof buffer).JoinedName(first, second);
    EXPECT_STREQ(buffer, "RGM-1 Harpoon");
}

TEST(ReportStream, DropsWhatDoesNotFitAndNeverWritesPastTheBuffer)
{
    const std::string whole = "Class : 12.3\nDamage Points : 40\n";
    // Writes the same chain whatever the length, so that one function can be tried against buffers
    // of different sizes and compared with the whole text.
    auto write = [](char* buffer, uint16_t length) {
        ReportStream s(buffer, length);
        s.Put("Class : ").Tenths(123).Line().Label("Damage Points : ").Number(40).Line();
    };
    EXPECT_TRUE(LengthsNotCut(write, whole).empty());

    // The smallest buffer has room for the terminator alone: all of "text" is dropped, the byte
    // becomes '\0' and the stream reports the cut.
    char one[1] = {'x'};
    ReportStream s(one, 1);
    s.Put("text");
    EXPECT_EQ(one[0], '\0');
    EXPECT_TRUE(s.Cut());
    EXPECT_EQ(s.Room(), 0);
}

TEST(ReportStream, DescriptionIsWholeCutOrTheNotFoundLine)
{
    // A text number holds the file in its upper 16 bits and the entry in its lower 16, so 0x430001
    // is entry 1 of file 0x43.
    ReportWorld world({{0x43, 1, "A long range anti-ship missile."}, {0x43, 2, ""}});
    struct Row {
        const char* what;
        int32_t number;
        uint16_t length;
        bool found;
        const char* text;
    };
    // A length of 10 leaves 9 characters and the terminator: "ab\n" takes 3 and "A long" the other
    // 6. A cut text and an empty one still count as found; only the not-found line gets a line end
    // of its own.
    const Row rows[] = {
        {"whole", 0x430001, 64, true, "ab\nA long range anti-ship missile."},
        {"cut at the room left", 0x430001, 10, true, "ab\nA long"},
        {"empty text", 0x430002, 64, true, "ab\n"},
        // The file's table ends at 2: asking beyond it must not end the program.
        {"beyond the file's table", 0x430009, 64, false, "ab\nNot Found!\n"},
        {"no such file", 0x440001, 64, false, "ab\nNot Found!\n"},
    };
    for (const Row& row : rows) {
        char buffer[64];
        ReportStream s(buffer, row.length);
        s.Put("ab").Line();
        EXPECT_EQ(s.Description(row.number, "Not Found!"), row.found) << row.what;
        EXPECT_STREQ(buffer, row.text) << row.what;
    }
}

// No ReportWorld is made here, so there are no texts to look in. The message with its line end is
// 32 characters and fits the 40 bytes uncut.
TEST(ReportStream, DescriptionWithoutAResourceLoaderIsNotFound)
{
    char buffer[40];
    ReportStream s(buffer, sizeof buffer);
    EXPECT_FALSE(s.Description(0x430001, "Weapon Text Resource Not Found!"));
    EXPECT_STREQ(buffer, "Weapon Text Resource Not Found!\n");
}

}  // namespace
