// ZadadiVivBuildTest.cpp: the ZadadiViv files of the sample data set name
// scenarios that are there, and the builder's ZadadiViv writer (scenbuild
// --dsd) gives files the program's reader reads back as their sources say,
// at every limit; sources past a limit are refused and leave no file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/DirSearch.h"
#include "support/TempTree.h"
#include "windows/ZadadiViv.h"

namespace fs = std::filesystem;

namespace {

// Checks the set files from two sides: those of the sample data are searched for and read with
// zadadiviv::ReadFile, and new ones are made by running the builder with --dsd and then read by
// the same function. The limits are tested in pairs, the longest text that fits in one test and
// one character more in the next. Source and output lie in a TempTree, so nothing is written to
// the sample data.
const std::string SCENARIOS = std::string(TESSARN_DATA_DIR) + "/SCENARIO/";
const std::string SCENBUILD = fs::path(TESSARN_DATA_DIR).parent_path().string() + "/tools/scenbuild/scenbuild";

int BuildDsd(const std::string& source, const std::string& output)
{
    // The raw status of std::system is answered; the callers just tell zero, success, from
    // anything else.
    return std::system((SCENBUILD + " --dsd " + source + " " + output + " 2>/dev/null").c_str());
}

TEST(ZadadiVivBuild, SampleSetsNameTheDemoScenarios)
{
    std::set<std::string> named;
    platform::DirSearch search;
    int sets = 0;
    for (bool found = search.FindFirst(SCENARIOS + "*.dsd"); found; found = search.FindNext()) {
        ++sets;
        SCOPED_TRACE(search.Current().name);
        zadadiviv::Contents contents;
        ASSERT_TRUE(zadadiviv::ReadFile(SCENARIOS + search.Current().name, contents));
        EXPECT_FALSE(contents.title.empty());
        EXPECT_FALSE(contents.description.empty());
        for (const zadadiviv::Scenario& scenario : contents.scenarios) {
            // A set that lists a scenario the data folder lacks fails here, with the missing name
            // in the message.
            EXPECT_TRUE(fs::is_regular_file(SCENARIOS + scenario.fileName)) << scenario.fileName;
            named.insert(scenario.fileName);
        }
    }
    // Without this an empty search would pass the loop unnoticed.
    EXPECT_GE(sets, 1);
    for (const char* file : {"demo.scn", "still.scn", "duel.scn", "large.scn"})
        EXPECT_EQ(named.count(file), 1u) << file;
}

TEST(ZadadiVivBuild, WriterAndReaderAgreeAtEveryLimit)
{
    TempTree tree;
    ASSERT_FALSE(tree.root.empty());
    const std::string title(24, 'T');
    const std::string description(4095, 'd');
    const std::string name(35, 'n');
    // "sub/" and 250 letters make 254 characters, the longest file name taken; 255 are refused
    // below. The other limits are 24, 4095 and 35.
    const std::string file = "sub/" + std::string(250, 'f');
    tree.File("set.dsd.json", "{ \"title\": \"" + title + "\", \"description\": \"" + description +
                                  "\", \"scenarios\": [ { \"name\": \"" + name + "\", \"file\": \"" + file +
                                  "\" }, { \"name\": \"Short\", \"file\": \"a.scn\" } ] }");
    // The test does not make the folder "out" itself.
    ASSERT_EQ(BuildDsd(tree.root + "/set.dsd.json", tree.root + "/out/set.dsd"), 0);
    zadadiviv::Contents contents;
    ASSERT_TRUE(zadadiviv::ReadFile(tree.root + "/out/set.dsd", contents));
    EXPECT_EQ(contents.title, title);
    EXPECT_EQ(contents.description, description);
    ASSERT_EQ(contents.scenarios.size(), 2u);
    EXPECT_EQ(contents.scenarios[0].name, name);
    EXPECT_EQ(contents.scenarios[0].fileName, file);
    EXPECT_EQ(contents.scenarios[1].name, "Short");
    EXPECT_EQ(contents.scenarios[1].fileName, "a.scn");
    // The title's 24 characters take 25 bytes. A scenario takes 291 = 36 + 255 bytes, one more
    // than the longest name and the longest file name together, and "Short" with "a.scn" takes as
    // much as the full one.
    EXPECT_EQ(fs::file_size(tree.root + "/out/set.dsd"), 25u + 2 + 4095 + 2 + 2 * 291);

    // An empty set: no description, no scenarios.
    tree.File("empty.dsd.json", R"({ "title": "Empty", "scenarios": [] })");
    ASSERT_EQ(BuildDsd(tree.root + "/empty.dsd.json", tree.root + "/empty.dsd"), 0);
    // The same contents object is read into again, so the long description and the two scenarios
    // from before must be gone afterwards.
    ASSERT_TRUE(zadadiviv::ReadFile(tree.root + "/empty.dsd", contents));
    EXPECT_EQ(contents.title, "Empty");
    EXPECT_EQ(contents.description, "");
    EXPECT_TRUE(contents.scenarios.empty());
}

TEST(ZadadiVivBuild, SourcesPastALimitAreRefused)
{
    TempTree tree;
    ASSERT_FALSE(tree.root.empty());
    // The first four sources are each one character past a limit. The others lack a scenario's
    // file, hold a zero character inside the title, lack the title or the scenario list, are no
    // object, or are no valid JSON.
    const std::vector<std::string> sources = {
        R"({ "title": ")" + std::string(25, 'T') + R"(", "scenarios": [] })",
        R"({ "title": "T", "description": ")" + std::string(4096, 'd') + R"(", "scenarios": [] })",
        R"({ "title": "T", "scenarios": [ { "name": ")" + std::string(36, 'n') + R"(", "file": "a.scn" } ] })",
        R"({ "title": "T", "scenarios": [ { "name": "N", "file": ")" + std::string(255, 'f') + R"(" } ] })",
        R"({ "title": "T", "scenarios": [ { "name": "N" } ] })",
        R"({ "title": "T\u0000Z", "scenarios": [] })",
        R"({ "scenarios": [] })",
        R"({ "title": "T" })",
        R"([ "not an object" ])",
        "{ broken",
    };
    for (size_t i = 0; i < sources.size(); ++i) {
        // The start is enough to tell the sources apart; the one with the long description would
        // fill the log with over 4000 characters.
        SCOPED_TRACE(sources[i].substr(0, 60));
        tree.File("bad.dsd.json", sources[i]);
        EXPECT_NE(BuildDsd(tree.root + "/bad.dsd.json", tree.root + "/bad.dsd"), 0);
        EXPECT_FALSE(fs::exists(tree.root + "/bad.dsd"));
    }
    // A source file that cannot be found is a failure too, not an empty set.
    EXPECT_NE(BuildDsd(tree.root + "/missing.dsd.json", tree.root + "/bad.dsd"), 0);
}

}  // namespace
