// LineFifoReaderTest.cpp: lines taken from a named pipe without waiting:
// lines cut across writes and several in one write, a pipe without a writer,
// an overlong line, a line at the limit ended by CR LF, the bound of one
// call, and paths that do not open.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/LineFifoReader.h"
#include "support/TempTree.h"

using platform::LineFifoReader;

namespace {

class LineFifoReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(tree.root.empty());
        path = tree.root + "/clock";
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        std::string why;
        ASSERT_TRUE(reader.Open(path, why)) << why;
    }
    void TearDown() override { CloseWriter(); }

    // A writer that opens now (the reader is there, so it does not wait).
    void OpenWriter()
    {
        CloseWriter();
        writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(writer, 0);
    }
    void CloseWriter()
    {
        if (writer >= 0)
            ::close(writer);
        writer = -1;
    }
    void Write(const std::string& bytes)
    {
        ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    std::vector<std::string> Read()
    {
        std::vector<std::string> lines;
        std::string why;
        EXPECT_TRUE(reader.ReadLines(lines, why)) << why;
        return lines;
    }

    TempTree tree;
    std::string path;
    LineFifoReader reader;
    int writer = -1;
};

TEST_F(LineFifoReaderTest, EachWholeLineComesOnceWhateverTheWritesCutThemInto)
{
    OpenWriter();
    struct Row {
        const char* write;
        std::vector<std::string> lines;   // what the read after it gives
    };
    const Row rows[] = {
        {"", {}},
        {"ru", {}},                                          // no newline yet: kept
        {"n 1\nrun", {"run 1"}},
        {" 2\r\nrun 3\n\nx", {"run 2", "run 3", ""}},        // CR LF ends a line too
        {"\n", {"x"}},
        {"a\nb\nc\n", {"a", "b", "c"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.write);
        Write(row.write);
        EXPECT_EQ(Read(), row.lines);
    }
}

TEST_F(LineFifoReaderTest, APipeWithoutAWriterGivesNothingAndAWriterComingLaterIsRead)
{
    EXPECT_EQ(Read(), std::vector<std::string>{});      // none has opened yet
    OpenWriter();
    Write("run 5\nrun");
    CloseWriter();
    EXPECT_EQ(Read(), std::vector<std::string>{"run 5"});
    EXPECT_EQ(Read(), std::vector<std::string>{});      // the writer gone: end of file
    OpenWriter();
    Write(" 6\n");
    EXPECT_EQ(Read(), std::vector<std::string>{"run 6"});   // the cut line joined
}

// An overlong line is handed on once, cut to the limit, and the rest of it
// is dropped up to its newline: its tail never comes as a command of its own.
TEST_F(LineFifoReaderTest, AnOverlongLineIsHandedOnOnceCutAndItsRestDropped)
{
    OpenWriter();
    const std::string cut(LineFifoReader::MAX_LINE, 'z');
    struct Row {
        std::string write;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {std::string(2 * LineFifoReader::MAX_LINE + 10, 'z'), {cut}},   // no newline yet
        {"run 7", {}},                                                  // still the same line
        {"\nrun 8\n", {"run 8"}},
        {cut + "zzrun 9\nrun 10\n", {cut, "run 10"}},                  // whole in one write
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.write.substr(0, 12));
        Write(row.write);
        EXPECT_EQ(Read(), row.lines);
    }
}

// A line at the limit whose last byte is a CR comes without it when its
// newline follows, wherever a read ends: a command padded to the limit is
// still understood. The CR used to be kept when the pipe's read of 4096
// bytes ended just after it (the line then came as "run 5   ...\r").
TEST_F(LineFifoReaderTest, ALineAtTheLimitEndedByCrLfComesWithoutTheCrWhereverTheReadsEnd)
{
    OpenWriter();
    std::string padded = "run 5";
    padded.resize(LineFifoReader::MAX_LINE - 1, ' ');
    const std::string full(LineFifoReader::MAX_LINE, 'z');
    struct Row {
        const char* what;
        std::vector<std::string> writes;   // each read after its write
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"in one write", {padded + "\r\n"}, {padded}},
        {"the newline in the next write", {padded + "\r", "\n"}, {padded}},
        {"a CR within the line is kept", {padded + "\rz", "\n"}, {padded + "\r"}},
        {"a line of the limit waits for its newline", {full, "\nrun 6\n"}, {full, "run 6"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<std::string> lines;
        for (const std::string& write : row.writes) {
            Write(write);
            for (const std::string& line : Read())
                lines.push_back(line);
        }
        EXPECT_EQ(lines, row.lines);
    }
}

// One call reads a bounded amount: a writer that keeps sending cannot hold
// the caller, and what was left comes, in order, at the next calls.
TEST(LineFifoReaderReadTest, OneCallReadsABoundedAmountAndTheRestComesLater)
{
    TempTree tree;
    ASSERT_FALSE(tree.root.empty());
    const size_t count = 40000;   // 8 bytes a line: more than one call takes
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += "run " + std::to_string(1000 + i % 9000) + "\n";
    tree.File("many.txt", text);
    LineFifoReader reader;
    std::string why;
    ASSERT_TRUE(reader.Open(tree.root + "/many.txt", why)) << why;
    std::vector<std::string> lines;
    ASSERT_TRUE(reader.ReadLines(lines, why));
    EXPECT_LE(lines.size() * 8, size_t{LineFifoReader::MAX_READS} * 4096);
    for (int call = 0; call < 100 && lines.size() < count; ++call)
        ASSERT_TRUE(reader.ReadLines(lines, why));
    ASSERT_EQ(lines.size(), count);
    EXPECT_EQ(lines.front(), "run 1000");
    EXPECT_EQ(lines.back(), "run " + std::to_string(1000 + (count - 1) % 9000));
}

TEST(LineFifoReaderOpenTest, APathThatDoesNotOpenIsNamedWithTheCause)
{
    TempTree tree;
    ASSERT_FALSE(tree.root.empty());
    tree.Folder("folder");
    tree.File("plain.txt", "run 1\nrun 2");
    struct Row {
        std::string path;
        bool opens;
        const char* cause;
    };
    const Row rows[] = {
        {tree.root + "/missing", false, "No such file or directory"},
        {tree.root + "/folder", false, "Is a directory"},
        {tree.root + "/plain.txt", true, ""},   // a file of commands is read like a pipe
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        LineFifoReader reader;
        std::string why;
        ASSERT_EQ(reader.Open(row.path, why), row.opens);
        EXPECT_EQ(reader.IsOpen(), row.opens);
        if (!row.opens) {
            EXPECT_EQ(why, row.path + ": " + row.cause);
            continue;
        }
        std::vector<std::string> lines;
        EXPECT_TRUE(reader.ReadLines(lines, why));
        EXPECT_EQ(lines, std::vector<std::string>{"run 1"});   // the last has no newline
    }
}

} // namespace
