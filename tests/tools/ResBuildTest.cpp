// Tests of the resource builder's parts: ResourceWriter's file layout byte for
// byte, the text source and block manifest readers with their errors, writer
// and ResourceLoader against each other, and the sample TEXT.RES the build
// makes from data/resources/texts.txt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "support/Bytes.h"

namespace {

// Serialises the writer in memory, so a test can compare whole files as strings. A failed Write is
// reported with EXPECT, because ASSERT returns without a value and cannot stand in a function that
// returns a string.
std::string Written(const ResourceWriter& writer)
{
    std::ostringstream out;
    EXPECT_TRUE(writer.Write(out));
    return out.str();
}

int32_t Number(uint16_t fileID, uint16_t index)
{
    // The file ID is widened to unsigned before the shift: as a plain uint16_t it would be
    // promoted to int, and an ID of 0x8000 or more would shift into the sign bit. File 77 (0x4D),
    // index 5 gives 0x4D0005.
    return static_cast<int32_t>((uint32_t{fileID} << 16) | index);
}

// A scratch folder, removed with its contents at the end.
class Scratch {
public:
    Scratch()
    {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array.
        // When it fails, root stays empty, which the tests check before they use the folder.
        char name[] = "/tmp/tessarn_resbuild_XXXXXX";
        if (mkdtemp(name) != nullptr)
            root = name;
    }
    ~Scratch()
    {
        std::error_code ignored;
        // The error_code form reports a failed removal without throwing, which matters in a
        // destructor.
        if (!root.empty())
            std::filesystem::remove_all(root, ignored);
    }
    // A copy would share the folder, and the first of the two to go would remove it under the
    // other.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Writes a file below root, making its folders first, and returns its full path. The name must
    // not begin with a slash, since joining an absolute path would drop root.
    std::string File(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path path = std::filesystem::path(root) / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes can be read as
        // soon as the path is returned.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path.string();
    }

    std::string root;
};

// A loader over one folder (a Linux path), through an INI file in scratch.
std::unique_ptr<ResourceLoader> LoaderOver(const Scratch& scratch, const std::string& folder)
{
    const std::string ini =
        scratch.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + folder + "\n");
    // The reader goes when this function returns while the loader lives on, so the loader's
    // constructor has to take all it needs from it.
    ConfigurationFileIO reader(ini.c_str());
    return std::make_unique<ResourceLoader>(reader);
}

}  // namespace

TEST(ResourceWriter, LaysOutHeaderTableAndBlocks)
{
    ResourceWriter writer(0x1234);
    EXPECT_TRUE(writer.AddBlock(0, "ab"));
    EXPECT_TRUE(writer.AddText(2, "xy"));
    EXPECT_FALSE(writer.AddBlock(2, "other"));   // an index holds one block
    // The count is the highest index plus one: the gap at index 1 counts although nothing was
    // added there.
    EXPECT_EQ(writer.BlockCount(), 3u);
    // Numbers are stored low byte first. A block's size is the next table entry less its own, so
    // three blocks need four entries: block 1 is 2 - 2 = 0 bytes, block 2 is 5 - 2 = 3, its two
    // letters and the terminator AddText appends.
    EXPECT_EQ(Written(writer), Bytes({0x34, 0x12,       // file ID
                                      22, 0, 0, 0,      // D = 6 + 4 x 4
                                      0, 0, 0, 0,       // block 0 at 0
                                      2, 0, 0, 0,       // block 1 empty
                                      2, 0, 0, 0,       // block 2 at 2
                                      5, 0, 0, 0})      // end of block 2
                                   + "abxy" + std::string(1, '\0'));

    // No block at all: one table entry, which ends nothing.
    EXPECT_EQ(Written(ResourceWriter(5)), Bytes({5, 0, 10, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ResourceWriter, LoaderReadsBackEveryBlock)
{
    Scratch scratch;
    ASSERT_FALSE(scratch.root.empty());
    ResourceWriter writer(77);
    // The blocks cover zero bytes at both ends (hence the explicit length 4), a size past 16 bits
    // that pushes the later offsets beyond 65535, neighbours, and gaps at 2 to 4 and 7 to 299.
    std::map<uint16_t, std::string> blocks = {
        {0, std::string("\0\x01\xFF\0", 4)},
        {1, "one"},
        {5, std::string(70000, 'z')},
        {6, "x"},
        {300, "last"},
    };
    for (const auto& [index, bytes] : blocks)
        writer.AddBlock(index, bytes);
    // WriteFile does not make a missing folder, so it has to exist first.
    std::filesystem::create_directories(scratch.root + "/res");
    ASSERT_TRUE(writer.WriteFile(scratch.root + "/res/BLOCKS.RES"));

    std::unique_ptr<ResourceLoader> loader = LoaderOver(scratch, scratch.root + "/res");
    for (uint16_t index = 0; index <= 300; ++index) {
        SCOPED_TRACE(index);
        const auto given = blocks.find(index);
        const std::string expected = given != blocks.end() ? given->second : "";
        // Must hold before the block is read: the comparison below takes this many bytes from the
        // pointer. An index in a gap has size 0, and Get then gives null.
        ASSERT_EQ(loader->ValidateResource(Number(77, index)), static_cast<int32_t>(expected.size()));
        const char* block = loader->Get(Number(77, index));
        if (expected.empty()) {
            EXPECT_EQ(block, nullptr);
            continue;
        }
        ASSERT_NE(block, nullptr);
        // The length is passed because a block may hold zero bytes and AddBlock stores no
        // terminator.
        EXPECT_EQ(std::string(block, expected.size()), expected);
        loader->Free(Number(77, index));
    }
}

TEST(ResourceWriter, WriteFileToAMissingFolderFails)
{
    EXPECT_FALSE(ResourceWriter(1).WriteFile("/nonexistent-folder/X.RES"));
}

TEST(TextSource, ReadsNumberedTexts)
{
    struct Row {
        const char* name;
        const char* source;
        uint16_t fileID;
        std::map<uint16_t, std::string> texts;
    };
    // In these rows 0x7B is file 123, and decimal 8060930 is 123 x 65536 + 2, so text 2 of the
    // same file. The byte order mark is a literal of its own because the 0 after \xBF would
    // otherwise be read as another hex digit of that escape.
    const Row rows[] = {
        {"plain", "0x7B0001 Hello there\n0x7B0003 Bye\n", 123, {{1, "Hello there"}, {3, "Bye"}}},
        {"comments, blank lines, indent",
         "# head\n\n   \n  0x7B0002\tTabbed text  \n# 0x7B0009 not a text\n", 123, {{2, "Tabbed text"}}},
        {"CR LF and byte order mark", "\xEF\xBB\xBF" "0x7B0000 a\r\n0x7B0001 b\r\n", 123,
         {{0, "a"}, {1, "b"}}},
        {"quotes keep blanks", "0x7B00C2 \"Zone \"\n0x7B00C3 \" both \"\n", 123,
         {{0xC2, "Zone "}, {0xC3, " both "}}},
        {"lone quote stays", "0x7B0000 \"\n", 123, {{0, "\""}}},
        {"escapes", "0x7B0000 a\\nb\\tc\\\\d\\\"e\\x41\\x7e\n", 123, {{0, "a\nb\tc\\d\"eA~"}}},
        {"no text: an empty text", "0x7B0004\n", 123, {{4, ""}}},
        {"decimal numbers, any order", "8060930 two\n8060929 one\n", 123, {{2, "two"}, {1, "one"}}},
        {"another file", "0x10008 palette name\n", 1, {{8, "palette name"}}},
        {"highest number", "0xFFFFFFFF top\n", 65535, {{65535, "top"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::istringstream in(row.source);
        // The writer starts without a file ID; the reader sets it from the numbers it finds.
        ResourceWriter writer;
        std::string error;
        ASSERT_TRUE(ReadTextSource(in, writer, error)) << error;
        EXPECT_EQ(writer.GetFileID(), row.fileID);
        ResourceWriter expected(row.fileID);
        // The map adds its texts by rising index whatever the source's order, so the comparison
        // also shows that the order of adding leaves no trace in the file.
        for (const auto& [index, text] : row.texts)
            expected.AddText(index, text);
        EXPECT_EQ(Written(writer), Written(expected));
    }
}

TEST(TextSource, RefusesMalformedSources)
{
    struct Row {
        const char* source;
        const char* error;
    };
    const Row rows[] = {
        {"0x7B00G1 text\n", "line 1: not a resource number: 0x7B00G1"},
        {"# c\nhello there\n", "line 2: not a resource number: hello"},
        {"0x1FFFFFFFF text\n", "line 1: not a resource number: 0x1FFFFFFFF"},
        {"-1 text\n", "line 1: not a resource number: -1"},
        {"0x text\n", "line 1: not a resource number: 0x"},
        {"0x7B0001 a\n\n0x7C0002 b\n", "line 3: file ID 124 differs from 123 of line 1"},
        {"0x7B0001 a\n0x7B0001 b\n", "line 2: resource 0x7B0001 given twice"},
        {"0x7B0001 a\\qb\n", "line 1: bad escape in text"},
        {"0x7B0001 ends in \\\n", "line 1: bad escape in text"},
        {"0x7B0001 \\x4\n", "line 1: bad escape in text"},
        {"0x7B0001 \\xG1\n", "line 1: bad escape in text"},
        {"# only a comment\n", "no texts"},
        {"", "no texts"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        std::istringstream in(row.source);
        // A new writer for each row, or a file ID or text left by the row before could cause a
        // different error.
        ResourceWriter writer;
        std::string error;
        EXPECT_FALSE(ReadTextSource(in, writer, error));
        EXPECT_EQ(error, row.error);
    }
}

TEST(BlockManifest, ReadsListedFiles)
{
    Scratch scratch;
    ASSERT_FALSE(scratch.root.empty());
    scratch.File("pics/a.bin", std::string("\0A\xFF", 3));
    const std::string absolute = scratch.File("b.bin", "bee");

    // The manifest mixes decimal and hex numbers, lists block 8 before block 2, and ends a path
    // with blanks that must not become part of the name. The relative path is looked up under the
    // folder passed to the reader, the absolute one as it stands.
    std::istringstream in("# sample\nfile 0x0001\n\n8 pics/a.bin\n0x2   " + absolute + "  \n");
    ResourceWriter writer;
    std::string error;
    ASSERT_TRUE(ReadBlockManifest(in, scratch.root, writer, error)) << error;

    ResourceWriter expected(1);
    expected.AddBlock(8, std::string("\0A\xFF", 3));
    expected.AddBlock(2, "bee");
    EXPECT_EQ(Written(writer), Written(expected));
}

TEST(BlockManifest, RefusesMalformedManifests)
{
    Scratch scratch;
    ASSERT_FALSE(scratch.root.empty());
    scratch.File("a.bin", "a");
    struct Row {
        const char* manifest;
        std::string error;
    };
    // 65536 is the first value too large for a 16-bit file ID. The error is a std::string because
    // the last row's text contains the scratch path, known only at run time.
    const Row rows[] = {
        {"0 a.bin\n", "line 1: a block comes before the file line"},
        {"# nothing\n", "no file line"},
        {"file 1\nfile 2\n", "line 2: file ID given twice"},
        {"file 65536\n", "line 1: not a file ID: 65536"},
        {"file\n", "line 1: not a file ID: "},
        {"file 1\n70000 a.bin\n", "line 2: not a block index: 70000"},
        {"file 1\n3\n", "line 2: no file for block 3"},
        {"file 1\n3 a.bin\n3 a.bin\n", "line 3: block 3 given twice"},
        {"file 1\n3 missing.bin\n", "line 2: cannot read " + scratch.root + "/missing.bin"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.manifest);
        std::istringstream in(row.manifest);
        ResourceWriter writer;
        std::string error;
        EXPECT_FALSE(ReadBlockManifest(in, scratch.root, writer, error));
        EXPECT_EQ(error, row.error);
    }
}

// The sample text file holds every text of its source, and every numbered
// text that the map, weather and zone code show.
TEST(SampleResources, TextFileMatchesItsSource)
{
    Scratch scratch;
    ASSERT_FALSE(scratch.root.empty());
    std::unique_ptr<ResourceLoader> loader =
        LoaderOver(scratch, std::string(TESSARN_DATA_DIR) + "/RESOURCE");

    std::ifstream source(std::string(TESSARN_SOURCE_DIR) + "/data/resources/texts.txt");
    ASSERT_TRUE(source.is_open());
    std::string line;
    int texts = 0;
    // Parses the source by simpler rules than ReadTextSource: a comment starts in the first
    // column, one blank ends the number, and numbers are read as hex with or without 0x.
    while (std::getline(source, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t blank = line.find(' ');
        ASSERT_NE(blank, std::string::npos) << line;
        const int32_t number = static_cast<int32_t>(std::stoul(line.substr(0, blank), nullptr, 16));
        std::string text = line.substr(blank + 1);
        // The size test keeps a lone quote, which is both first and last character, from being
        // stripped.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        std::string decoded;
        // Decoding follows the stripping, so quotes written as escapes are not mistaken for the
        // enclosing pair.
        ASSERT_TRUE(DecodeEscapes(text, decoded)) << line;
        text = decoded;
        const char* block = loader->Get(number);
        ASSERT_NE(block, nullptr) << line;
        EXPECT_EQ(block, text);
        // One byte more than the text, for the terminator stored with it.
        EXPECT_EQ(loader->ValidateResource(number), static_cast<int32_t>(text.size() + 1));
        loader->Free(number);
        ++texts;
    }
    // Without this, a source holding no texts would pass with nothing compared.
    EXPECT_GT(texts, 0);

    const int32_t named[] = {0x7B00B1, 0x7B00B2, 0x7B00B4, 0x7B00B5, 0x7B00B6, 0x7B00B7,
                             0x7B00B8, 0x7B00B9, 0x7B00BA, 0x7B00BB, 0x7B00BC, 0x7B00BD,
                             0x7B00BE, 0x7B00BF, 0x7B00C0, 0x7B00C1, 0x7B00C2};
    for (int32_t number : named) {
        // An empty text still takes one byte for its terminator, so more than 1 means there is
        // something to show.
        EXPECT_GT(loader->ValidateResource(number), 1) << std::hex << number;
    }
    EXPECT_EQ(loader->ValidateResource(0x7B0085), 0);   // a number left out
}
