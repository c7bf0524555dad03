// Tests of the scenario header object: the version numbers (signed
// part-by-part order, saved form, the fourth part's range on loading), the
// name and description buffers, and the file header: its layout, the version
// report, terminators of full buffers, and refusal of cut or oversized
// headers without touching the buffers; SwapBytes32.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "core/ScenarioAdmin.h"
#include "support/Bytes.h"
#include "support/ReportCapture.h"

namespace {

// Checks ScenarioAdmin and its VersionNumber through their public calls, with stream contents
// compared byte by byte. The name, description, preview texts and scratch file name are static and
// so outlive each test, while the file version and the short-header flag are set on an object.
// HeaderBytes builds a header image without using WriteHeader, so writer and reader are each held
// to the layout and not just to each other. ReadHeader fills the name and description, and
// LoadTempScenarioData fills separate preview buffers from the same bytes.
TEST(VersionNumber, ComparesPartByPartAsSignedNumbers)
{
    struct Row { VersionNumber a, b; bool less, equal; };
    const Row rows[] = {
        {{3, 6, 3, 0}, {3, 6, 3, 0}, false, true},
        {{3, 6, 2, 5}, {3, 6, 3, 0}, true, false},
        {{2, 1, 13, 0}, {2, 1, 10, 0}, false, false},
        {{-1, 0, 0, 0}, {0, 0, 0, 0}, true, false},
        {{2, 0, 1, 0}, {2, 0, 1, 1}, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.a.Text() + " vs " + r.b.Text());
        EXPECT_EQ(r.a < r.b, r.less);
        EXPECT_EQ(r.a == r.b, r.equal);
        // The remaining operators must follow from less and equal, so one row checks that all five
        // agree.
        EXPECT_EQ(r.a != r.b, !r.equal);
        EXPECT_EQ(r.a >= r.b, !r.less);
        EXPECT_EQ(r.a > r.b, !r.less && !r.equal);
    }
}

TEST(VersionNumber, SavesFourLittleEndianPartsAndClampsTheLastOnLoad)
{
    std::ostringstream out;
    VersionNumber(3, 6, 3, 0).Save(out);
    // The explicit length 8 is needed: without it the string would end at the first zero byte,
    // after only \x03.
    EXPECT_EQ(out.str(), std::string("\x03\x00\x06\x00\x03\x00\x00\x00", 8));

    struct Row { std::string bytes; std::string text; };
    // A fourth part outside 0 to 5 becomes 0, not the nearest limit: 9 loads as 0, not 5. The
    // first part has no such limit here, so FF FF stays -1.
    const Row rows[] = {
        {std::string("\x03\x00\x06\x00\x03\x00\x05\x00", 8), "3.6.3.5"},
        {std::string("\x03\x00\x06\x00\x03\x00\x09\x00", 8), "3.6.3.0"},   // above 5
        {std::string("\xFF\xFF\x01\x00\x02\x00\xFF\xFF", 8), "-1.1.2.0"},  // below 0
    };
    for (const Row& r : rows) {
        std::istringstream in(r.bytes);
        VersionNumber v;
        EXPECT_TRUE(v.Load(in));
        EXPECT_EQ(v.Text(), r.text);
    }
    // Three bytes hold one whole part and half of the second, so Load has to answer false.
    std::istringstream cut(std::string("\x03\x00\x06", 3));
    VersionNumber v;
    EXPECT_FALSE(v.Load(cut));
}

TEST(ScenarioAdmin, StartsWithTheProgramVersionAndNoFileVersion)
{
    ScenarioAdmin admin;
    // This text is the program's own version, which is also what WriteHeader stores. Raising it
    // means changing the expected texts and bytes throughout these tests.
    EXPECT_STREQ(admin.GetVersionText(), "3.6.3.0");
    EXPECT_EQ(admin.GetFileVersion(), VersionNumber(0, 0, 0, 0));
    EXPECT_EQ(admin.IsShortHeader(), 0);
    EXPECT_TRUE(admin.HasFullHeader());
}

TEST(ScenarioAdmin, KeepsTheFileVersionAndHeaderFlagTheReaderSets)
{
    ScenarioAdmin admin;
    // A version unlike the program's, so that mixing up the two would show.
    admin.SetFileVersion(VersionNumber(3, 5, 10, 0));
    admin.SetShortHeader(1);
    EXPECT_EQ(admin.GetFileVersion(), VersionNumber(3, 5, 10, 0));
    EXPECT_EQ(admin.IsShortHeader(), 1);
    EXPECT_FALSE(admin.HasFullHeader());

    admin.SetShortHeader(0);
    EXPECT_TRUE(admin.HasFullHeader());
    EXPECT_STREQ(admin.GetVersionText(), "3.6.3.0");   // the program's own stays
}

TEST(ScenarioAdmin, NameBufferHoldsThirtySixCharacters)
{
    ScenarioAdmin::SetScenarioName("Convoy");
    EXPECT_STREQ(ScenarioAdmin::GetScenarioName(), "Convoy");
    EXPECT_TRUE(ScenarioAdmin::HasScenarioName());

    // 50 characters are cut to 36, and the result still has to end in a zero, which needs room
    // beyond the 36.
    const std::string longName(50, 'n');
    ScenarioAdmin::SetScenarioName(longName.c_str());
    EXPECT_EQ(std::string(ScenarioAdmin::GetScenarioName()), longName.substr(0, 36));

    // Null empties the name; the fixture below relies on this to reset the buffers.
    ScenarioAdmin::SetScenarioName(nullptr);
    EXPECT_STREQ(ScenarioAdmin::GetScenarioName(), "");
    EXPECT_FALSE(ScenarioAdmin::HasScenarioName());
}

// A header spelled out byte by byte: version, the 36 name bytes, the u16
// length, the description bytes as given, the flag and the eight words.
std::string HeaderBytes(const VersionNumber& version, const std::string& name, uint16_t length,
                        const std::string& description, uint8_t flag = 0)
{
    std::ostringstream out;
    version.Save(out);
    std::string nameBytes = name;
    // Pads a short name with zeros and cuts a long one, so a name of 36 or more characters has no
    // terminator in the header.
    nameBytes.resize(ScenarioAdmin::NAME_SIZE, '\0');
    out << nameBytes;
    // The length goes low byte first (4096 gives 00 10) and is not checked against the
    // description, so a caller must pass a matching count, including the terminator if there is
    // one.
    out << Bytes({length & 0xFF, length >> 8}) << description << static_cast<char>(flag);
    // The words hold 0 to 7 in order, so a misplaced one can be told apart. The whole header comes
    // to 8 + 36 + 2 + length + 1 + 32 = 79 + length bytes.
    for (int word = 0; word < 8; ++word)
        out << Bytes({word, 0, 0, 0});
    return out.str();
}

// Each test starts from empty class buffers and leaves them so.
class ScenarioHeader : public testing::Test {
protected:
    ScenarioHeader() { Clear(); }
    ~ScenarioHeader() override { Clear(); }
    // Leaves the preview buffers as they are, so a test must load a preview before it checks them.
    static void Clear()
    {
        ScenarioAdmin::SetScenarioName(nullptr);
        ScenarioAdmin::SetScenarioDescription(nullptr);
    }

    ScenarioAdmin admin;
    ReportCapture reports;
};

TEST_F(ScenarioHeader, EmptyDescriptionGivesTheEightyByteLayoutAndReadsBack)
{
    ScenarioAdmin::SetScenarioName("Straits");
    // Set to 1 beforehand to show that WriteHeader itself puts the flag back to 0, in the object
    // as well as in the bytes.
    admin.SetShortHeader(1);
    std::ostringstream out;
    ASSERT_TRUE(admin.WriteHeader(out));
    EXPECT_EQ(admin.IsShortHeader(), 0);
    const std::string bytes = out.str();
    // 8 version bytes, 36 name bytes, 2 for the length, 1 for the description's zero, 1 flag and
    // 32 for the words. An empty description still takes one byte, because the length counts the
    // terminator.
    ASSERT_EQ(bytes.size(), 80u);
    EXPECT_EQ(bytes.substr(0, 8), Bytes({3, 0, 6, 0, 3, 0, 0, 0}));
    EXPECT_EQ(bytes.substr(8, 8), std::string("Straits\0", 8));
    EXPECT_EQ(bytes.substr(44, 4), Bytes({1, 0, 0, 0}));   // n = 1, the zero, the flag
    for (int word = 0; word < 8; ++word)
        EXPECT_EQ(bytes.substr(48 + 4 * word, 4), Bytes({word, 0, 0, 0})) << word;
    EXPECT_EQ(bytes, HeaderBytes({3, 6, 3, 0}, "Straits", 1, std::string(1, '\0')));

    // Different texts and a flag of 1 go in first, so the values checked below can only come from
    // the bytes read.
    ScenarioAdmin::SetScenarioName("other");
    ScenarioAdmin::SetScenarioDescription("other text");
    ScenarioAdmin reader;
    reader.SetShortHeader(1);
    std::istringstream in(bytes);
    ASSERT_TRUE(reader.ReadHeader(in));
    EXPECT_EQ(in.tellg(), std::streampos(80));
    EXPECT_EQ(reader.GetFileVersion(), VersionNumber(3, 6, 3, 0));
    EXPECT_EQ(reader.IsShortHeader(), 0);
    EXPECT_STREQ(ScenarioAdmin::GetScenarioName(), "Straits");
    EXPECT_STREQ(ScenarioAdmin::GetScenarioDescription(), "");
    EXPECT_TRUE(reports.posts.empty());
}

TEST_F(ScenarioHeader, OtherVersionsAreReportedAndReadOn)
{
    struct Row { VersionNumber file; const char* read; bool reported; };
    const Row rows[] = {
        {{3, 6, 3, 9}, "3.6.3.0", false},   // fourth part above 5 reads as 0
        {{3, 6, 2, 0}, "3.6.2.0", true},
        {{3, 7, 0, 0}, "3.7.0.0", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file.Text());
        // Posts pile up across reads, so they are cleared before each one to make the counts
        // belong to that read.
        reports.Clear();
        std::istringstream in(HeaderBytes(r.file, "Gulf", 5, std::string("abcd\0", 5), 1));
        ASSERT_TRUE(admin.ReadHeader(in));
        EXPECT_EQ(admin.GetFileVersion().Text(), r.read);
        EXPECT_EQ(admin.IsShortHeader(), 1);
        EXPECT_STREQ(ScenarioAdmin::GetScenarioDescription(), "abcd");
        if (r.reported) {
            ASSERT_EQ(reports.posts.size(), 2u);
            EXPECT_EQ(reports.posts[0], "Game Version = 3.6.3.0");
            EXPECT_EQ(reports.posts[1], std::string("File Version = ") + r.read);
        } else {
            EXPECT_TRUE(reports.posts.empty());
        }

        reports.Clear();
        std::istringstream preview(HeaderBytes(r.file, "Gulf", 5, std::string("abcd\0", 5)));
        ASSERT_TRUE(admin.LoadTempScenarioData(preview));
        EXPECT_EQ(admin.GetPreviewVersion().Text(), r.read);
        EXPECT_EQ(reports.posts.size(), r.reported ? 2u : 0u);
    }

    // A header refused after its version tells none: the first bytes of a
    // text file once showed as "File Version = 26708.29545...".
    const std::string whole = HeaderBytes({3, 6, 2, 0}, "Gulf", 5, std::string("abcd\0", 5), 1);
    // The cuts fall after the version, after the name, and one byte before the end (83 of 84). The
    // version differs from the program's, so a report made before the header is complete would
    // show up here.
    for (const size_t cut : {size_t{8}, size_t{44}, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        reports.Clear();
        std::istringstream in(whole.substr(0, cut));
        EXPECT_FALSE(admin.ReadHeader(in));
        // The description fills bytes 46 to 50, so 50 bytes leave it one short. With all 83 bytes
        // the preview would succeed, since it needs nothing after the description.
        std::istringstream preview(whole.substr(0, std::min(cut, size_t{50})));   // its description cut
        EXPECT_FALSE(admin.LoadTempScenarioData(preview));
        EXPECT_TRUE(reports.posts.empty());
    }
}

TEST_F(ScenarioHeader, FullNameAndDescriptionStayTerminated)
{
    const std::string longName(50, 'N');
    const std::string longText(5000, 'd');
    ScenarioAdmin::SetScenarioName(longName.c_str());
    ScenarioAdmin::SetScenarioDescription(longText.c_str());
    EXPECT_EQ(std::string(ScenarioAdmin::GetScenarioDescription()), longText.substr(0, 4095));

    std::ostringstream out;
    ASSERT_TRUE(admin.WriteHeader(out));
    const std::string bytes = out.str();
    // 79 fixed bytes plus 4,095 characters and their terminator.
    ASSERT_EQ(bytes.size(), 79u + 4096u);
    EXPECT_EQ(bytes.substr(44, 2), Bytes({0x00, 0x10}));   // n = 4096
    EXPECT_EQ(bytes[46 + 4095], '\0');

    ScenarioAdmin::SetScenarioName(nullptr);
    ScenarioAdmin::SetScenarioDescription(nullptr);
    std::istringstream in(bytes);
    ASSERT_TRUE(admin.ReadHeader(in));
    EXPECT_EQ(std::string(ScenarioAdmin::GetScenarioName()), longName.substr(0, 36));
    EXPECT_EQ(std::string(ScenarioAdmin::GetScenarioDescription()), longText.substr(0, 4095));

    std::istringstream preview(bytes);
    ASSERT_TRUE(admin.LoadTempScenarioData(preview));
    EXPECT_EQ(preview.tellg(), std::streampos(46 + 4096));   // nothing after the description
    EXPECT_EQ(std::string(ScenarioAdmin::GetTempScenarioName()), longName.substr(0, 36));
    EXPECT_EQ(std::string(ScenarioAdmin::GetTempScenarioDescription()), longText.substr(0, 4095));

    // A file whose 4,096 description bytes hold no zero keeps 4,095 of them.
    std::istringstream unterminated(HeaderBytes({3, 6, 3, 0}, longName, 4096, std::string(4096, 'u')));
    // The last of the 4,096 bytes gives way to the terminator.
    ASSERT_TRUE(admin.ReadHeader(unterminated));
    EXPECT_EQ(std::string(ScenarioAdmin::GetScenarioDescription()), std::string(4095, 'u'));

    // n = 0, no zero on disk at all: the old text goes, and the flag is read
    // from the byte right after the length.
    std::istringstream bare(HeaderBytes({3, 6, 3, 0}, "Bare", 0, "", 1));
    ASSERT_TRUE(admin.ReadHeader(bare));
    EXPECT_STREQ(ScenarioAdmin::GetScenarioName(), "Bare");
    EXPECT_STREQ(ScenarioAdmin::GetScenarioDescription(), "");
    EXPECT_EQ(admin.IsShortHeader(), 1);
    EXPECT_EQ(bare.tellg(), std::streampos(79));
    std::istringstream barePreview(HeaderBytes({3, 6, 3, 0}, "Bare", 0, ""));
    ASSERT_TRUE(admin.LoadTempScenarioData(barePreview));
    EXPECT_STREQ(ScenarioAdmin::GetTempScenarioName(), "Bare");
    EXPECT_STREQ(ScenarioAdmin::GetTempScenarioDescription(), "");
}

TEST_F(ScenarioHeader, CutOrOversizedHeadersAreRefusedAndTheBuffersKept)
{
    ScenarioAdmin::SetScenarioName("Kept");
    ScenarioAdmin::SetScenarioDescription("kept text");
    std::ostringstream out;
    ASSERT_TRUE(admin.WriteHeader(out));
    const std::string whole = out.str();
    // The description starts at 8 + 36 + 2 = 46, and "kept text" with its zero takes 10 bytes.
    const size_t previewEnd = 46 + 10;   // the preview reads up to the description's end

    // Good preview buffers to keep.
    std::istringstream first(whole);
    ASSERT_TRUE(admin.LoadTempScenarioData(first));
    // The preview now holds "Kept" and the main buffers "Good", while the bytes say "Kept", so a
    // refused ReadHeader that copied even the name would be noticed.
    ScenarioAdmin::SetScenarioName("Good");
    ScenarioAdmin::SetScenarioDescription("good text");

    for (size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::string bytes = whole.substr(0, cut);
        std::istringstream in(bytes);
        EXPECT_FALSE(admin.ReadHeader(in));
        EXPECT_TRUE(in.fail());
        EXPECT_STREQ(ScenarioAdmin::GetScenarioName(), "Good");
        EXPECT_STREQ(ScenarioAdmin::GetScenarioDescription(), "good text");
        std::istringstream preview(bytes);
        // From 56 bytes on the preview succeeds, while ReadHeader still refuses because the flag
        // and words are incomplete.
        EXPECT_EQ(admin.LoadTempScenarioData(preview), cut >= previewEnd);
        if (cut < previewEnd) {
            EXPECT_STREQ(ScenarioAdmin::GetTempScenarioName(), "Kept");
            EXPECT_STREQ(ScenarioAdmin::GetTempScenarioDescription(), "kept text");
        }
    }

    // n above the 4,096-byte buffer is damage, however many bytes follow.
    const std::string big = HeaderBytes({3, 6, 3, 0}, "Huge", 4097, std::string(4096, 'h') + '\0');
    // All 4,097 bytes are present, so the refusal comes from the size limit and not from a short
    // read.
    std::istringstream in(big);
    EXPECT_FALSE(admin.ReadHeader(in));
    EXPECT_STREQ(ScenarioAdmin::GetScenarioName(), "Good");
    std::istringstream preview(big);
    EXPECT_FALSE(admin.LoadTempScenarioData(preview));
    EXPECT_STREQ(ScenarioAdmin::GetTempScenarioName(), "Kept");
}

TEST(ScenarioAdmin, ScratchFileNameIsCutToItsBuffer)
{
    ScenarioAdmin::SetMapScratchFile("/tmp/map.scr");
    EXPECT_STREQ(ScenarioAdmin::GetMapScratchFile(), "/tmp/map.scr");
    // 300 characters are cut to 255, and null then empties the static buffer again.
    const std::string longName(300, 'f');
    ScenarioAdmin::SetMapScratchFile(longName.c_str());
    EXPECT_EQ(std::string(ScenarioAdmin::GetMapScratchFile()), longName.substr(0, 255));
    ScenarioAdmin::SetMapScratchFile(nullptr);
    EXPECT_STREQ(ScenarioAdmin::GetMapScratchFile(), "");
}

TEST(SwapBytes32, ReversesTheFourBytes)
{
    EXPECT_EQ(SwapBytes32(0x12345678u), 0x78563412u);
    // A top byte of FF would spread into the other bytes if it were shifted down as a signed
    // number.
    EXPECT_EQ(SwapBytes32(0xFF000001u), 0x010000FFu);
    EXPECT_EQ(SwapBytes32(SwapBytes32(0xDEADBEEFu)), 0xDEADBEEFu);
}

} // namespace
