// AnnexFileTest.cpp: the annex container: the version rule, the record loop
// with its keep rule and damage checks, embedded lists, and whole files on
// disk. Fuel records serve as the plain record kind.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "annex/AnnexFile.h"
#include "annex/CommAnnex.h"
#include "annex/FuelAnnex.h"
#include "core/IDList.h"
#include "core/IDRecord.h"
#include "support/AnnexImage.h"
#include "support/TempTree.h"

namespace {

// thirdValue is the capacity plus one, so it can't be mistaken for the capacity, and a version-0
// read, which leaves it 0, stands out. The table a record is inserted into takes it over; after a
// Remove it is the caller's again.
FuelAnnex* NewFuel(uint16_t id, uint32_t capacity)
{
    auto* fuel = new FuelAnnex(id);
    fuel->fuelType = 1;
    fuel->capacity = capacity;
    fuel->thirdValue = capacity + 1;
    return fuel;
}

// Keys of a table in key order, with their capacities.
std::vector<std::pair<uint16_t, uint32_t>> Contents(const AnnexTable<FuelAnnex>& table)
{
    // A vector of pairs rather than a map, so that records with equal keys stay visible, each in
    // its place.
    std::vector<std::pair<uint16_t, uint32_t>> keys;
    for (const FuelAnnex* f = table.First(); f; f = f->GetNext())
        keys.emplace_back(f->GetKey(), f->capacity);
    return keys;
}

// The annex version and the loading flag outlive a test, so both are put back after each one.
// TearDown also runs when an ASSERT has ended the test early, which a reset at the end of the body
// would not.
class AnnexFileTest : public testing::Test {
protected:
    void TearDown() override { SetAnnexVersion(ANNEX_VERSION); SetAnnexLoading(false); }
    ReportCapture reports;
};

} // namespace

TEST_F(AnnexFileTest, VersionRule)
{
    struct Row {
        const char* what;
        std::string bytes;
        bool goesOn;
        uint32_t version;
        // A value of -1 means that the position is not checked, as for files too short to hold
        // even a count.
        std::streamoff countAt;    // where the stream stands afterwards
        bool warns, fatal;
    };
    // The first four bytes count as a version word when their high half is 0. Count 3 and ID 9
    // read as 0x00090003, so the stream goes back to 0 and the file is taken as version 0. 0xFFFF
    // is the largest value still seen as a version. Two or three bytes can't hold the word but do
    // hold a count, so reading goes on; a single byte or none stops it.
    const Row rows[] = {
        {"version 1", AnnexImage().U32(1).U16(0).Str(), true, 1, 4, false, false},
        {"version 0", AnnexImage().U32(0).U16(0).Str(), true, 0, 4, true, false},
        {"no version word: count 3, first ID 9", AnnexImage().U16(3).U16(9).Str(), true, 0, 0, true, false},
        {"no version word, an empty file of two bytes", AnnexImage().U16(0).Str(), true, 0, 0, true, false},
        {"no version word, three bytes", AnnexImage().U16(1).U8(5).Str(), true, 0, 0, true, false},
        {"version 2", AnnexImage().U32(2).U16(0).Str(), false, 2, 4, false, true},
        {"version 0xFFFF", AnnexImage().U32(0xFFFF).U16(0).Str(), false, 0xFFFF, 4, false, true},
        {"one byte", AnnexImage().U8(1).Str(), false, 1, -1, true, false},
        {"nothing", std::string(), false, 1, -1, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The capture belongs to the fixture and would otherwise carry one row's reports into the
        // next.
        reports.Clear();
        // The rows too short to read expect this value to be left standing. A later version, by
        // contrast, is stored even though it is refused.
        SetAnnexVersion(1);
        std::istringstream in(r.bytes);
        EXPECT_EQ(CheckAnnexVersion(in), r.goesOn);
        EXPECT_EQ(GetAnnexVersion(), r.version);
        if (r.countAt >= 0) {
            EXPECT_EQ(static_cast<std::streamoff>(in.tellg()), r.countAt);
        }
        if (r.fatal) {
            ASSERT_EQ(reports.fatals.size(), 1u);
            EXPECT_EQ(reports.fatals[0], "Annex version later than Program version.\nCannot continue!");
        } else {
            EXPECT_TRUE(reports.fatals.empty());
        }
        // Three cases: a file read as older gives exactly one fixed warning, a current or later
        // one gives no error, and one too short has to be reported, in words left open here.
        if (r.warns && r.goesOn) {
            ASSERT_EQ(reports.errors.size(), 1u);
            EXPECT_EQ(reports.errors[0], "Annex version older than Program version.");
        } else if (!r.warns) {
            EXPECT_TRUE(reports.errors.empty());
        } else {
            EXPECT_FALSE(reports.errors.empty());   // too short: reported
        }
    }
}

TEST_F(AnnexFileTest, FileWithoutVersionWordReadsFromByteZeroWithoutLastFields)
{
    // Two version-0 fuel records after a bare count: the first four bytes are
    // the count 2 and ID 7, whose high half is not 0.
    const std::string file = AnnexImage().U16(2)
        .U16(7).U32(1).U32(500)
        .U16(8).U32(3).U32(600).Str();
    std::istringstream in(file);
    // The check reads four bytes and must go back to the start; otherwise Load would take its
    // count from the middle of the first record.
    ASSERT_TRUE(CheckAnnexVersion(in));
    AnnexTable<FuelAnnex> table;
    EXPECT_TRUE(table.Load(in));
    EXPECT_EQ(Contents(table), (std::vector<std::pair<uint16_t, uint32_t>>{{7, 500}, {8, 600}}));
    // Each record here is 10 bytes, without the third value, which therefore keeps its initial 0.
    EXPECT_EQ(table.First()->thirdValue, 0u);
    EXPECT_EQ(reports.errors, std::vector<std::string>{"Annex version older than Program version."});
}

TEST_F(AnnexFileTest, LoadKeepsEveryRecordAndEqualIDsInFileOrder)
{
    AnnexTable<FuelAnnex> source;
    // Key 5 comes twice, with capacities 1 and 3. Saving walks the tree in key order, so the file
    // holds 2, 5, 5, 9, and the two equal keys must come back as 1 before 3.
    for (auto [id, cap] : {std::pair{5, 1u}, {2, 2u}, {5, 3u}, {9, 4u}})
        source.Insert(NewFuel(static_cast<uint16_t>(id), cap));
    std::stringstream io;
    ASSERT_TRUE(source.Save(io));
    AnnexTable<FuelAnnex> table;
    EXPECT_TRUE(table.Load(io));
    EXPECT_EQ(Contents(table), (std::vector<std::pair<uint16_t, uint32_t>>{{2, 2}, {5, 1}, {5, 3}, {9, 4}}));
    EXPECT_EQ(table.GetLastKey(), 9);
    EXPECT_TRUE(reports.errors.empty());
}

// The table's Find answers from its key array; after each change it must
// answer as the tree's own search, for keys held, keys gone and keys never held.
TEST_F(AnnexFileTest, FindAnswersAsTheTreeAfterEveryChange)
{
    AnnexTable<FuelAnnex> table;
    const auto expectTreeAnswers = [&table](const char* after) {
        SCOPED_TRACE(after);
        // Through the base reference Find is the tree's own search, against which the key array's
        // answer is compared.
        const TreeListOf<FuelAnnex>& tree = table;
        // 0 and 65535 are the ends of the key range. They, 3 and 7 are never in this table; the
        // others come and go below. Comparing pointers also shows which of two equal keys is
        // found.
        for (uint32_t key : {0u, 1u, 2u, 3u, 5u, 7u, 9u, 40u, 300u, 65535u})
            EXPECT_EQ(table.Find(static_cast<uint16_t>(key)), tree.Find(static_cast<uint16_t>(key))) << key;
    };
    expectTreeAnswers("nothing yet");

    FuelAnnex* const five = NewFuel(5, 1);
    FuelAnnex* const nine = NewFuel(9, 2);
    table.Insert(five);
    table.Insert(NewFuel(2, 3));
    table.Insert(nine);
    table.Insert(NewFuel(300, 4));
    expectTreeAnswers("four inserts");
    EXPECT_EQ(table.Find(5), five);
    EXPECT_EQ(table.Find(9), nine);
    EXPECT_EQ(table.Find(3), nullptr);

    // Remove takes the record out without deleting it, which is why the same pointer can go back
    // in below.
    table.Remove(nine);
    expectTreeAnswers("a removal");
    EXPECT_EQ(table.Find(9), nullptr);
    table.Insert(nine);
    EXPECT_EQ(table.Find(9), nine);

    // Refused changes leave the answers as they were.
    table.Insert(five);
    AnnexTable<FuelAnnex> other;
    FuelAnnex* const stranger = NewFuel(7, 5);
    other.Insert(stranger);
    other.Insert(NewFuel(8, 6));
    // The record belongs to the other table, so this one must refuse it. It stays where it is and
    // is freed with its owner.
    table.Remove(stranger);
    // One fatal report for inserting a record already held and one for removing another table's.
    // The capture records them, so the test can go on.
    EXPECT_EQ(reports.fatals.size(), 2u);
    expectTreeAnswers("a refused insert and a refused removal");
    EXPECT_EQ(table.Find(5), five);
    EXPECT_EQ(table.Find(7), nullptr);

    // A second record of a key: the tree decides which one is found.
    table.Insert(NewFuel(5, 7));
    table.Insert(NewFuel(40, 8));
    expectTreeAnswers("a key held twice");
    EXPECT_EQ(table.Find(40)->capacity, 8u);
    // Removal goes by record, not by key: the other record of key 5, with capacity 7, must remain
    // and be the one found. An array still pointing at the removed record would fail here.
    table.Remove(five);
    expectTreeAnswers("one of the two removed");
    EXPECT_EQ(table.Find(5)->capacity, 7u);
    delete five;   // out of the table: the test owns it again

    // This deletes the records too, so the pointer nine must not be used from here on.
    table.DeleteAll();
    expectTreeAnswers("emptied");
    table.Insert(NewFuel(1, 9));
    expectTreeAnswers("an insert after emptying");
    EXPECT_EQ(table.Find(1)->capacity, 9u);
    // The second way of emptying the table must leave the key array as empty as DeleteAll does.
    table.DeleteAllAndRestartKeys();
    expectTreeAnswers("emptied with the keys restarted");

    // A load inserts through the table, equal keys included.
    AnnexTable<FuelAnnex> source;
    for (auto [id, cap] : {std::pair{5, 1u}, {2, 2u}, {9, 4u}})
        source.Insert(NewFuel(static_cast<uint16_t>(id), cap));
    std::stringstream io;
    ASSERT_TRUE(source.Save(io));
    // Loading uses up the stream, so the bytes are copied before the first load.
    std::stringstream again(io.str());
    EXPECT_TRUE(table.Load(io));
    expectTreeAnswers("a load");
    EXPECT_EQ(table.Find(9)->capacity, 4u);
    // The table already holds 2, 5 and 9 when this load starts, so the array has to cope with
    // repeated keys coming from a file as well.
    EXPECT_TRUE(table.Load(again));
    expectTreeAnswers("the same records loaded again");
}

namespace {
// Shared at file level because the callback is a plain function and can't carry a pointer to the
// test's own data. Each row must clear it first.
std::vector<uint16_t> seen;
// Copies the key instead of keeping the pointer, since a record that the reference does not list
// won't stay in the table.
void NoteRecord(FuelAnnex* record) { seen.push_back(record->GetKey()); }
}

TEST_F(AnnexFileTest, LoadMatchingKeepsTheReferencedAndShowsEveryRecord)
{
    AnnexTable<FuelAnnex> source;
    for (uint16_t id : {1, 3, 7, 12})
        source.Insert(NewFuel(id, id * 10u));
    std::ostringstream out;
    ASSERT_TRUE(source.Save(out));

    IDList reference;
    // ID 40 is in no record of the file: a reference without a match adds nothing and is no error.
    for (uint16_t id : {3, 12, 40})
        reference.Insert(new IDNode(id));

    struct Row { const char* what; const TreeList* reference; std::vector<std::pair<uint16_t, uint32_t>> kept; };
    IDList empty;
    const Row rows[] = {
        {"reference 3, 12, 40", &reference, {{3, 30}, {12, 120}}},
        {"empty reference", &empty, {}},
        {"no reference", nullptr, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        seen.clear();
        std::istringstream in(out.str());
        AnnexTable<FuelAnnex> table;
        EXPECT_TRUE(table.LoadMatching(in, r.reference, &NoteRecord));
        EXPECT_EQ(Contents(table), r.kept);
        // The callback sees all four records in file order, even in the rows where none is kept.
        EXPECT_EQ(seen, (std::vector<uint16_t>{1, 3, 7, 12}));
    }
}

TEST_F(AnnexFileTest, PartialRecordIsDroppedAndReported)
{
    // Count 2 passes the count check (a long first name leaves room), but the
    // second record's name announces 10 bytes and only 5 follow.
    const std::string body = AnnexImage().U16(2)
        .U16(1).U16(3).U32(0).U16(50).U16(0).Name("A name of exactly thirty chars.").U8(1).U32(0)
        .U16(2).U16(3).U32(0).U16(60).U16(0).U16(10).Raw("Short").Str();
    std::istringstream in(body);
    AnnexTable<CommAnnex> table("comm.dat");
    // False does not mean an empty table: whole records read before the damage stay, so the caller
    // must go by the result and not by what the table holds.
    EXPECT_FALSE(table.Load(in));
    ASSERT_NE(table.First(), nullptr);
    EXPECT_EQ(table.First()->GetKey(), 1);
    EXPECT_EQ(table.First()->name, "A name of exactly thirty chars.");
    EXPECT_EQ(table.First()->GetNext(), nullptr);
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_EQ(reports.errors[0], "AnnexTable::Load: comm.dat: record 2 of 2 is cut short and dropped");
}

TEST_F(AnnexFileTest, CountLargerThanTheBytesLeftIsRefused)
{
    // Count 3 but room for two version-1 records of 14 bytes and 2 more.
    const std::string body = AnnexImage().U16(3)
        .U16(1).U32(1).U32(10).U32(0)
        .U16(2).U32(1).U32(20).U32(0).U16(0).Str();
    std::istringstream in(body);
    AnnexTable<FuelAnnex> table("fuel.dat");
    // Three records need 3 * 14 = 42 bytes and 30 are left, so the count is refused before the
    // first record is read. Even the two complete ones are not loaded, unlike in the partial
    // record test above.
    EXPECT_FALSE(table.Load(in));
    EXPECT_EQ(table.First(), nullptr);
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_EQ(reports.errors[0], "AnnexTable::Load: fuel.dat: record count 3 exceeds the 30 bytes left");
}

TEST_F(AnnexFileTest, EmbeddedListCountPastTheEndFailsTheStream)
{
    struct Row { const char* what; std::string bytes; bool ok; size_t count; };
    const Row rows[] = {
        {"empty list: two zero bytes", AnnexImage().U16(0).Str(), true, 0},
        {"three IDs", AnnexImage().IDs({4, 2, 9}).Str(), true, 3},
        {"count 3, two IDs there", AnnexImage().U16(3).U16(4).U16(2).Str(), false, 0},
        {"count 65535", AnnexImage().U16(0xFFFF).U16(1).Str(), false, 0},
        {"count cut short", AnnexImage().U8(1).Str(), false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::istringstream in(r.bytes);
        IDList list;
        // The last argument is the size of one entry, by which the count is checked first. Count 3
        // needs 6 bytes where 4 are left, and 65535 would need 131070. A refused list stays empty
        // instead of holding the IDs that were there.
        EXPECT_EQ(ReadAnnexList(in, list, 2), r.ok);
        size_t n = 0;
        for (const IDNode* node = list.First(); node; node = node->GetNext())
            ++n;
        EXPECT_EQ(n, r.count);
        if (r.ok && r.count) {
            EXPECT_EQ(list.GetLastKey(), 9);
        }
    }
}

TEST_F(AnnexFileTest, ReadsAndWritesWholeFilesOnDisk)
{
    TempTree tree;
    AnnexTable<FuelAnnex> source;
    source.Insert(NewFuel(4, 40));
    source.Insert(NewFuel(6, 60));

    // thirdOf4 is the third value expected for fuel 4: 41, its capacity 40 plus one, or 0 where
    // version 0 leaves the field out. word tells whether the file starts with a version word or
    // directly with the count.
    struct Row { const char* what; uint32_t version; bool word; uint32_t thirdOf4; size_t warnings; };
    const Row rows[] = {
        {"version 1", 1, true, 41, 0},
        {"version 0 with its word", 0, true, 0, 1},
        {"version 0 without a word", 0, false, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        reports.Clear();
        {
            // The inner block closes the file before it is read back; until then bytes could still
            // wait in the buffer. Opening it again in the next row empties it.
            std::ofstream out(tree.root + "/FUEL.DAT", std::ios::binary);
            ASSERT_TRUE(WriteAnnexFile(out, source, r.version, r.word));
        }
        AnnexTable<FuelAnnex> table(ANNEX_FUEL);
        // The directory text carries its own separator; the name's case on
        // disk does not matter.
        EXPECT_TRUE(ReadAnnexFile(AnnexFilePath(tree.root + "/", ANNEX_FUEL), table, true));
        EXPECT_EQ(Contents(table), (std::vector<std::pair<uint16_t, uint32_t>>{{4, 40}, {6, 60}}));
        EXPECT_EQ(table.First()->thirdValue, r.thirdOf4);
        // Version 0 warns once whether it is stated by the word or inferred from its absence.
        EXPECT_EQ(reports.errors.size(), r.warnings);
        EXPECT_EQ(GetAnnexVersion(), r.version);
    }
}

TEST_F(AnnexFileTest, MissingFileIsAFatalErrorAndLoadsNothing)
{
    TempTree tree;
    AnnexTable<FuelAnnex> table(ANNEX_FUEL);
    // The tree is left without the file on purpose. The caller learns of it both from the result
    // and from the fatal report.
    EXPECT_FALSE(ReadAnnexFile(AnnexFilePath(tree.root + "/", ANNEX_FUEL), table, true));
    EXPECT_EQ(table.First(), nullptr);
    ASSERT_EQ(reports.fatals.size(), 1u);
    // Without the resource texts the report names the file.
    EXPECT_NE(reports.fatals[0].find("fuel.dat"), std::string::npos) << reports.fatals[0];
}

TEST_F(AnnexFileTest, LaterVersionReadsNoRecord)
{
    TempTree tree;
    // Apart from the version word 2 this is a sound file, with a count of 1 and a full 14-byte
    // record, so the version alone can be what stops the load.
    tree.File("fuel.dat", AnnexImage().U32(2).U16(1).U16(1).U32(1).U32(10).U32(0).Str());
    AnnexTable<FuelAnnex> table(ANNEX_FUEL);
    EXPECT_FALSE(ReadAnnexFile(AnnexFilePath(tree.root + "/", ANNEX_FUEL), table, true));
    EXPECT_EQ(table.First(), nullptr);
    EXPECT_EQ(reports.fatals.size(), 1u);
}

TEST_F(AnnexFileTest, SixteenFilesInLoadOrder)
{
    // Asserted first, because the checks below index up to 15. They pin both ends of the table and
    // the step from mount.dat to magazine.dat.
    ASSERT_EQ(ANNEX_FILE_COUNT, 16);
    EXPECT_STREQ(ANNEX_FILES[0], "airfacil.dat");
    EXPECT_STREQ(ANNEX_FILES[6], "mount.dat");
    EXPECT_STREQ(ANNEX_FILES[7], "magazine.dat");
    EXPECT_STREQ(ANNEX_FILES[15], "warhead.dat");
}

TEST_F(AnnexFileTest, IDValueListWritesSixBytesAnEntry)
{
    IDRecordList list;
    // Inserted as 9 then 2, but written in key order: the expected 14 bytes are the count, then 2
    // with 17, then 9 with its value, at 2 + 4 bytes each.
    list.Insert(new IDRecord(9, 0xA1B2C3D4));
    list.Insert(new IDRecord(2, 17));
    std::ostringstream out;
    ASSERT_TRUE(WriteAnnexList(out, list));
    const std::string expected = AnnexImage().U16(2).U16(2).U32(17).U16(9).U32(0xA1B2C3D4).Str();
    EXPECT_EQ(out.str(), expected);

    std::istringstream in(expected);
    IDRecordList read;
    ASSERT_TRUE(ReadAnnexList(in, read, IDRecord::FILE_BYTES));
    ASSERT_NE(read.First(), nullptr);
    EXPECT_EQ(read.First()->GetValue(), 17u);
    ASSERT_NE(read.First()->GetNext(), nullptr);
    EXPECT_EQ(read.First()->GetNext()->GetValue(), 0xA1B2C3D4u);
    EXPECT_EQ(read.GetLastKey(), 9);

    // One entry short: refused before any entry is made.
    std::istringstream cut(expected.substr(0, expected.size() - 1));
    IDRecordList none;
    // After the count 11 bytes are left where two entries need 12. The first entry is complete,
    // yet it isn't read either.
    EXPECT_FALSE(ReadAnnexList(cut, none, IDRecord::FILE_BYTES));
    EXPECT_EQ(none.First(), nullptr);
}
