// TourFilesTest.cpp: the tour's checked copies of its data files: every file
// copied whole (one already there replaced), and each way a copy fails named
// with the file and its cause, the copying stopped there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/TourFiles.h"
#include "support/TempTree.h"

namespace fs = std::filesystem;

namespace {

// Runs CopyFilesInto on real files in a temporary tree, with data/ as the source folder and run/
// as the target. One test reads both sides back through ReadAll and compares them byte by byte;
// the other goes through a table of arranged failures and checks the message and where the copying
// stopped. Each table row builds its own tree, so no row sees the files of another.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::vector<std::string> NAMES = {"missnoun.txt", "missadj.txt", "default.pal"};

TEST(CopyFilesInto, CopiesEveryFileWholeAndReplacesOneAlreadyThere)
{
    TempTree tree;
    ASSERT_FALSE(tree.root.empty());
    tree.File("data/missnoun.txt", "Anvil\nBeacon\n");
    tree.File("data/missadj.txt", "");
    // The length is given because the text starts with a zero byte, at which a plain literal would
    // end. The line-end bytes would show a copy that translates text.
    tree.File("data/default.pal", std::string("\0\x01\xff\r\n", 5));
    // Longer than its replacement, so a copy that failed to cut the old file short would leave a
    // tail behind.
    tree.File("run/default.pal", "an older palette, longer than the new one");
    std::string why;
    ASSERT_TRUE(CopyFilesInto(tree.root + "/data", tree.root + "/run", NAMES, why)) << why;
    for (const std::string& name : NAMES) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadAll(tree.root + "/run/" + name), ReadAll(tree.root + "/data/" + name));
    }
}

TEST(CopyFilesInto, AFailedCopyNamesTheFileAndItsCauseAndStopsThere)
{
    struct Row {
        const char* what;
        // A plain function pointer, so the lambdas can't capture and work only on the tree handed
        // to them.
        void (*arrange)(const TempTree& tree);
        const char* file;    // the file named, under data/
        const char* cause;
    };
    const Row rows[] = {
        {"the palette missing from the data set", [](const TempTree&) {}, "default.pal",
         "No such file or directory"},
        {"a folder in place of the palette", [](const TempTree& tree) { tree.Folder("data/default.pal"); },
         "default.pal", "not a regular file"},
        {"a folder where the palette goes",
         [](const TempTree& tree) {
             tree.File("data/default.pal", "palette");
             tree.Folder("run/default.pal/inside");
         },
         "default.pal", "a folder of that name is in the way"},
        {"no run folder",
         [](const TempTree& tree) {
             tree.File("data/default.pal", "palette");
             fs::remove_all(tree.root + "/run");
         },
         "missnoun.txt", "No such file or directory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempTree tree;
        ASSERT_FALSE(tree.root.empty());
        tree.File("data/missnoun.txt", "Anvil\n");
        tree.File("data/missadj.txt", "Swift\n");
        tree.Folder("run");
        // Runs after the common files and the run folder are made, so a row can add to them or, as
        // the last one does, take the folder away.
        row.arrange(tree);
        std::string why;
        // The palette stands in the middle: the name behind it shows by its absence that the
        // copying stopped.
        EXPECT_FALSE(CopyFilesInto(tree.root + "/data", tree.root + "/run", {"missnoun.txt", "default.pal",
                                                                             "missadj.txt"}, why));
        const std::string named = "cannot copy " + tree.root + "/data/" + row.file + " to " + tree.root + "/run/" +
                                  row.file + ": ";
        // Searching backwards from position 0 can only match at the start, so this tests a prefix.
        EXPECT_EQ(why.rfind(named, 0), 0u) << why;
        // Starts behind the prefix, so that a match within the paths doesn't pass for the cause.
        EXPECT_NE(why.find(row.cause, named.size()), std::string::npos) << why;
        EXPECT_GT(why.size(), named.size()) << "no cause: " << why;
        EXPECT_FALSE(fs::exists(tree.root + "/run/missadj.txt")) << "the copying went on after the failure";
    }
}

}  // namespace
