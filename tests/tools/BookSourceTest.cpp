// Tests of the reference book builder: the resources a book source becomes
// (page table, title and keyword lists, header, page segments), the faults
// it refuses with their line, and the resbuild program's exit code.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/BookSource.h"
#include "core/ResourceWriter.h"
#include "support/TempTree.h"

namespace {

const char* const HEAD =
    "@book 0x7B1A\n@header 9 1 54 15 0 0 0 0 1 1 8 1 1 3 8 3 0 0 0 0 1 5 8 5 1 7 8 7\n";

// The blocks of the file written, by index (blocks of size 0 left out).
std::map<uint16_t, std::string> Blocks(const ResourceWriter& writer)
{
    // Takes the written file apart by its offset table: the 32-bit value at byte 2 says where the
    // data starts, and the offsets from byte 6 up to there count from that start.
    std::ostringstream out;
    // EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(writer.Write(out));
    const std::string file = out.str();
    const auto u32 = [&](size_t at) {
        uint32_t v = 0;
        // Little-endian: the highest byte is taken first and shifted up, so 1A 7B 00 00 gives
        // 0x7B1A.
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<uint8_t>(file[at + static_cast<size_t>(i)]);
        return v;
    };
    const uint32_t data = u32(2);
    std::map<uint16_t, std::string> blocks;
    // Block k runs from offset k to offset k + 1, so the last offset only closes the last block:
    // data at 26 means five offsets and four blocks, 0 to 3.
    for (uint32_t k = 0; k + 1 < (data - 6) / 4; ++k)
        if (u32(10 + 4 * k) > u32(6 + 4 * k))
            blocks[static_cast<uint16_t>(k)] = file.substr(data + u32(6 + 4 * k), u32(10 + 4 * k) - u32(6 + 4 * k));
    return blocks;
}

// The inverse of the u32 reader in Blocks: U32(8) is the bytes 08 00 00 00.
std::string U32(uint32_t v)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return bytes;
}

bool Read(const std::string& source, ResourceWriter& writer, std::string& error)
{
    std::istringstream in(source);
    return ReadBookSource(in, writer, error);
}

TEST(BookSource, WritesTheBooksResources)
{
    ResourceWriter writer;
    std::string error;
    // The links stand before the @keyword lines they need, and [[index]] differs in case from the
    // keyword Index; both must be accepted.
    ASSERT_TRUE(Read(std::string(HEAD) +
                         "# a comment\n"
                         "@page 8 The Index\n\nSee [[Radar]] now.\n  Two.\n\n"
                         "@page 9 Radar Sets\n[[index]]\nflows on\nafter a link.\n\n  Own line.\n"
                         "@keyword 9 Radar\n@keyword 8 Index\n",
                     writer, error))
        << error;
    EXPECT_EQ(writer.GetFileID(), 0x7B1A);
    const auto blocks = Blocks(writer);
    EXPECT_EQ(blocks.at(0), U32(8) + U32(9));
    // The explicit lengths keep the closing NUL, which a string built from a bare literal would
    // lose: nine letters and blanks plus the NUL make 10.
    EXPECT_EQ(blocks.at(1), std::string("The Index\0", 10) + U32(8) + std::string("Radar Sets\0", 11) + U32(9));
    // Keywords stay in source order, not sorted: Radar comes before Index.
    EXPECT_EQ(blocks.at(2), std::string("Radar\0", 6) + U32(9) + std::string("Index\0", 6) + U32(8));
    std::string header;
    for (int v : {9, 1, 54, 15, 0, 0, 0, 0, 1, 1, 8, 1, 1, 3, 8, 3, 0, 0, 0, 0, 1, 5, 8, 5, 1, 7, 8, 7})
        header += U32(static_cast<uint32_t>(v));
    EXPECT_EQ(blocks.at(3), header);
    // Blank lines at the ends dropped; the blank after a link too.
    EXPECT_EQ(blocks.at(8), std::string("\xEASee \xE0Radar\xEAnow.\n  Two.\0", 24));
    // Lines flow in paragraphs; an empty line and an indented one break.
    EXPECT_EQ(blocks.at(9), std::string("\xE0index\xEA" "flows on after a link.\n\n  Own line.") + '\0');
    EXPECT_EQ(blocks.count(10), 0u);
}

TEST(BookSource, RefusesFaultsNamingTheLine)
{
    // One character over the limit of 79, for both the title and the keyword case.
    const std::string longText(80, 't');
    struct Case {
        std::string source;
        const char* error;
    };
    // A fault in one line is reported at that line, even a link that can only be judged once the
    // later keywords are known. A fault of the whole book, such as having no pages or no keywords,
    // is reported at the last line read.
    const Case cases[] = {
        {std::string(HEAD) + "@page 8 Index\nSee [[Sonar]].\n@keyword 8 Index\n", "line 4: link word \"Sonar\" is not a keyword"},
        {std::string(HEAD) + "@page 8\nText.\n", "line 3: page 8 has no title"},
        {std::string(HEAD) + "@page 8 Index\n@keyword 9 Radar\n", "line 4: keyword \"Radar\" leads to page 9, which does not exist"},
        {std::string(HEAD) + "@page 8 " + longText + "\n", "line 3: a title over 79 characters"},
        {std::string(HEAD) + "@page 8 Index\n@keyword 8 " + longText + "\n", "line 4: a keyword must have 1 to 79 characters"},
        {std::string(HEAD) + "@page 8 Index\n@page 8 Again\n", "line 4: page 8 again"},
        {std::string(HEAD) + "@page 8 Index\n@keyword 8 Index\n@keyword 8 INDEX\n", "line 5: keyword \"INDEX\" again"},
        {std::string(HEAD) + "@page 3 Index\n", "line 3: @page needs a page number from 4 to 32767"},
        {std::string(HEAD) + "@page 32768 Index\n", "line 3: @page needs a page number from 4 to 32767"},
        {std::string(HEAD) + "@page 8 Index\nSee [[Index\n@keyword 8 Index\n", "line 4: a link without its closing ]]"},
        {std::string(HEAD) + "@page 8 Index\nCaf\xC3\xA9\n", "line 4: page text must be printable ASCII"},
        {std::string(HEAD) + "Text.\n", "line 3: text outside a page"},
        {std::string(HEAD) + "@chapter 1\n", "line 3: unknown directive @chapter"},
        {"@book 0x7B1A\n@header 1 2 3\n", "line 2: @header needs 28 whole numbers"},
        {"@book 0x7B1A\n@page 8 Index\n", "line 2: no @header line"},
        {"@header 9 1 54 15 0 0 0 0 1 1 8 1 1 3 8 3 0 0 0 0 1 5 8 5 1 7 8 7\n", "line 1: no @book line"},
        {std::string(HEAD), "line 2: a book without pages"},
        {std::string(HEAD) + "@page 8 Index\nText.\n", "line 4: a book without keywords"},
    };
    for (const Case& c : cases) {
        // A new writer and error for each case, so nothing left by one refusal can satisfy the
        // next.
        ResourceWriter writer;
        std::string error;
        EXPECT_FALSE(Read(c.source, writer, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(BookSource, ResbuildWritesABookAndFailsOnAFaultyOne)
{
    TempTree tree;
    tree.File("good.txt", std::string(HEAD) + "@page 8 Index\nText.\n@keyword 8 Index\n");
    tree.File("bad.txt", std::string(HEAD) + "@page 8 Index\n[[Nowhere]]\n");
    // Each run overwrites errors.txt, so the text read at the end belongs to the last run, the
    // faulty book.
    const auto run = [&](const std::string& source, const std::string& output) {
        const std::string command = std::string("'") + TESSARN_RESBUILD + "' book '" + tree.root + "/" + source +
                                    "' '" + tree.root + "/" + output + "' 2>'" + tree.root + "/errors.txt'";
        const int status = std::system(command.c_str());
        // std::system answers a wait status, not the exit code: an exit with 1 typically arrives
        // as 256. A run ended by a signal gives -1, which matches neither expected code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("good.txt", "out/GOOD.RES"), 0);
    EXPECT_TRUE(std::ifstream(tree.root + "/out/GOOD.RES").good());
    EXPECT_EQ(run("bad.txt", "out/BAD.RES"), 1);
    std::ifstream errors(tree.root + "/errors.txt");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string said((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("line 4: link word \"Nowhere\" is not a keyword"), std::string::npos) << said;
    // A refused book must leave no output file behind, besides failing with exit code 1.
    EXPECT_FALSE(std::ifstream(tree.root + "/out/BAD.RES").good());
}

}  // namespace
