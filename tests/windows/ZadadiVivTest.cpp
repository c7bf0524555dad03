// ZadadiVivTest.cpp: reading ZadadiViv files: a whole file, and damaged
// files (cut title, long description, cut records, a count larger than the
// records, empty, unreadable, a folder or a named pipe) read no further than
// their own bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempTree.h"
#include "support/ZadadiVivBytes.h"
#include "windows/ZadadiViv.h"

namespace {

using dsd::Field;
using dsd::File;
using dsd::Record;
using dsd::U16;

// Parses the bytes from memory, so a damaged file can be tried without touching the disk. The
// contents come back even when Read answers false, because the tests check what was kept before
// the damage; the answer itself goes out through whole, which may be left null.
zadadiviv::Contents ReadBytes(const std::string& bytes, bool* whole = nullptr)
{
    std::istringstream in(bytes, std::ios::binary);
    zadadiviv::Contents contents;
    const bool answer = zadadiviv::Read(in, contents);
    if (whole != nullptr)
        *whole = answer;
    return contents;
}

TEST(ZadadiViv, ReadsTitleDescriptionAndRecordsInFileOrder)
{
    bool whole = false;
    const zadadiviv::Contents contents =
        ReadBytes(File("Northern Waters", "Two fleets.", 2,
                       {Record("Still Waters", "still.scn"), Record("Duel", "sub/duel.scn")}),
                  &whole);
    EXPECT_TRUE(whole);
    EXPECT_EQ(contents.title, "Northern Waters");
    EXPECT_EQ(contents.description, "Two fleets.");
    // An ASSERT, since the lines below index the first two records and must not run on a shorter
    // list.
    ASSERT_EQ(contents.scenarios.size(), 2u);
    EXPECT_EQ(contents.scenarios[0].name, "Still Waters");
    EXPECT_EQ(contents.scenarios[0].fileName, "still.scn");
    EXPECT_EQ(contents.scenarios[1].name, "Duel");
    EXPECT_EQ(contents.scenarios[1].fileName, "sub/duel.scn");
}

TEST(ZadadiViv, DamagedFilesReadOnlyTheirOwnBytes)
{
    const std::string full24(24, 'T');
    // One character more than the reader keeps of a name (35), so the record holds no terminating
    // zero there; longFile does the same to the file name, of which 254 are kept.
    const std::string longName(36, 'N');
    const std::string longFile(255, 'f');
    const std::string description4095(4095, 'd');
    const std::string description5000(5000, 'e');
    const std::string twoRecords = File("Set", "About", 2, {Record("One", "one.scn"), Record("Two", "two.scn")});
    // One damaged or borderline file and what must be read from it: whole is the answer expected
    // of Read, and the other fields are what it must have kept, even when that answer is false.
    struct Row {
        const char* what;
        std::string bytes;
        bool whole;
        std::string title;
        size_t descriptionLength;
        std::vector<std::string> names;
    };
    // The cuts follow the layout: 25 bytes of title, a two-byte length L, L bytes of description,
    // a two-byte count N, then the records. So 25 + 2 + 3 bytes leave three of the five letters of
    // "About", and 25 + 2 + 5 + 1 leave half of the count. With L = 5000 the reader has to pass
    // 905 bytes it does not keep before it reaches N. The count 40000 lies above 32767, so reading
    // it as a signed number would give -25536.
    const Row rows[] = {
        {"empty file", "", false, "", 0, {}},
        {"cut inside the title", std::string("Short", 5), false, "", 0, {}},
        {"title only", Field("Alone", 25), false, "Alone", 0, {}},
        {"24-character title", File(full24, "", 0, {}), true, full24, 0, {}},
        {"title without its zero is cut at its field", std::string(25, 'Z') + U16(0) + U16(0), true,
         std::string(24, 'Z'), 0, {}},
        {"L = 0, N = 0", File("Set", "", 0, {}), true, "Set", 0, {}},
        {"description of 4095 bytes shown whole", File("Set", description4095, 0, {}), true, "Set", 4095, {}},
        // The count behind a description over 4095 bytes is still found.
        {"L over 4095 keeps 4095", File("Set", description5000, 1, {Record("One", "one.scn")}), true, "Set", 4095,
         {"One"}},
        {"description cut: no count is read", File("Set", "About", 1, {}).substr(0, 25 + 2 + 3), false, "Set", 3, {}},
        {"count cut: no records", twoRecords.substr(0, 25 + 2 + 5 + 1), false, "Set", 5, {}},
        {"second record cut: the first listed", twoRecords.substr(0, twoRecords.size() - 1), false, "Set", 5,
         {"One"}},
        {"N larger than the records", File("Set", "About", 40000, {Record("One", "one.scn")}), false, "Set", 5,
         {"One"}},
        {"name without its zero is cut at its field", File("Set", "", 1, {Record(longName, "x.scn")}), true, "Set",
         0, {std::string(35, 'N')}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Starts as the opposite of the expected answer, so the check below cannot pass unless
        // ReadBytes really stored one.
        bool whole = !row.whole;
        const zadadiviv::Contents contents = ReadBytes(row.bytes, &whole);
        EXPECT_EQ(whole, row.whole);
        EXPECT_EQ(contents.title, row.title);
        EXPECT_EQ(contents.description.size(), row.descriptionLength);
        std::vector<std::string> names;
        for (const zadadiviv::Scenario& scenario : contents.scenarios)
            names.push_back(scenario.name);
        // Comparing whole lists checks the number and the order of the records as well as their
        // names.
        EXPECT_EQ(names, row.names);
    }

    // A file name that fills its field keeps 254 characters.
    const zadadiviv::Contents longFileName = ReadBytes(File("Set", "", 1, {Record("One", longFile)}));
    ASSERT_EQ(longFileName.scenarios.size(), 1u);
    EXPECT_EQ(longFileName.scenarios[0].fileName, std::string(254, 'f'));
}

TEST(ZadadiViv, FilesThatDoNotOpenReadEmpty)
{
    TempTree tree;
    // Stops here without a temporary folder, as the paths below would otherwise start at the file
    // system's root.
    ASSERT_FALSE(tree.root.empty());
    tree.Folder("folder.dsd");
    // A named pipe is not opened: the open would wait for a writer.
    ASSERT_EQ(mkfifo((tree.root + "/pipe.dsd").c_str(), 0600), 0);
    for (const std::string& path : {tree.root + "/missing.dsd", tree.root + "/folder.dsd", tree.root + "/pipe.dsd"}) {
        SCOPED_TRACE(path);
        // Filled beforehand, here and in contents below, to show that a failed read clears what
        // the caller passed in rather than leaving old values standing.
        std::string title = "old";
        EXPECT_FALSE(zadadiviv::ReadTitleFile(path, title));
        EXPECT_EQ(title, "");
        zadadiviv::Contents contents;
        contents.title = "old";
        contents.scenarios.push_back({"old", "old.scn"});
        EXPECT_FALSE(zadadiviv::ReadFile(path, contents));
        EXPECT_EQ(contents.title, "");
        EXPECT_TRUE(contents.scenarios.empty());
    }
    // Names are found without regard to case, as every program path is.
    tree.File("SET.DSD", File("Upper", "", 0, {}));
    std::string title;
    // The file was written as SET.DSD and is asked for in lower case.
    EXPECT_TRUE(zadadiviv::ReadTitleFile(tree.root + "/set.dsd", title));
    EXPECT_EQ(title, "Upper");
}

}  // namespace
