// Tests of the mission name word lists: what a list file gives (order,
// separators, cut words, the fallbacks, the count's limit), the proposed
// name drawn from the game's generator, and the lists loaded with every
// Arena once the window seams are installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ArenaState.h"
#include "core/RandomGen.h"
#include "core/gam2arena.h"
#include "simulation/Arena.h"
#include "support/SeamsInstalled.h"
#include "support/TempTree.h"
#include "windows/MissionNames.h"

namespace {

using Words = std::vector<std::string>;

// The word lists outlive a single test, so they are forgotten both before and after each one. The
// tests name the list files without a folder, which works because they run inside the temporary
// tree.
class MissionNames : public InTempTree {
protected:
    void SetUp() override
    {
        InTempTree::SetUp();
        ForgetMissionNameLists();
        previous_ = gam2arena::SetArenaAccess(&state_);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp. The previous access goes back first, because
        // state_ is a member and its address must not stay installed once the fixture is gone.
        gam2arena::SetArenaAccess(previous_);
        ForgetMissionNameLists();
        InTempTree::TearDown();
    }

    ArenaState state_;
    ArenaAccess* previous_ = nullptr;
};

TEST_F(MissionNames, AListHoldsItsFilesWordsInReverseOrderOrItsFallback)
{
    const std::string longWord(100000, 'W');
    struct Row {
        const char* what;
        bool present;
        std::string contents;
        Words nouns;
    };
    // The words come out last first. A word over 15 characters loses its end rather than being
    // split: the 20 letters A to T give A to O, and the rest does not turn up as another word.
    const Row rows[] = {
        {"missing file", false, "", {"NOUN"}},
        {"empty file", true, "", {"NOUN"}},
        {"white space only", true, " \t\r\n\n  ", {"NOUN"}},
        {"one word", true, "REEF", {"REEF"}},
        {"spaces, tabs and line ends", true, "  ANVIL\tBEACON\r\nCORAL\n\nDRIFT ", {"DRIFT", "CORAL", "BEACON", "ANVIL"}},
        {"a word cut to 15 characters", true, "ABCDEFGHIJKLMNOPQRST SHORT", {"SHORT", "ABCDEFGHIJKLMNO"}},
        {"a very long word", true, longWord + "\nEND", {"END", std::string(15, 'W')}},
        {"bytes that are no letters", true, "\x01\xff\x7f ok", {"ok", "\x01\xff\x7f"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one folder, so the file of the row before has to go first; removing a
        // file that is not there is no error.
        std::filesystem::remove("missnoun.txt");
        if (row.present)
            tree.File("missnoun.txt", row.contents);
        tree.File("missadj.txt", "SILENT");
        LoadMissionNameLists();
        EXPECT_EQ(MissionNouns(), row.nouns);
        EXPECT_EQ(MissionAdjectives(), Words{"SILENT"});
    }
    // The adjective list has its own fallback.
    std::filesystem::remove("missadj.txt");
    LoadMissionNameLists();
    EXPECT_EQ(MissionAdjectives(), Words{"ADJECTIVE"});
}

TEST_F(MissionNames, AListKeepsAtMostItsCountsWorthOfWords)
{
    std::string contents;
    // The words run from w0 to w69999. Those kept are w0 to w65534, 65535 in all, and the last
    // 4465 are left out.
    for (int i = 0; i < 70000; ++i)
        contents += "w" + std::to_string(i) + "\n";
    tree.File("missnoun.txt", contents);
    LoadMissionNameLists();
    ASSERT_EQ(MissionNouns().size(), MISSION_WORDS_MAX);
    EXPECT_EQ(MissionNouns().front(), "w65534");   // the last word kept comes first
    EXPECT_EQ(MissionNouns().back(), "w0");
}

TEST_F(MissionNames, TheProposalDrawsTheNounFirstThenTheAdjective)
{
    EXPECT_EQ(ProposeMissionName(), MISSION_GENERIC_NAME);   // nothing loaded yet

    tree.File("missnoun.txt", "ANVIL BEACON CORAL DRIFT EAGLE FORGE GALE");
    tree.File("missadj.txt", "AMBER BOLD CALM DARK");
    LoadMissionNameLists();
    state_.Generator().SetSeed(12345);
    // A second generator with the same seed gives the same numbers, so each expected name can be
    // worked out beforehand. The two draws are separate statements because their order counts: the
    // noun among 7 first, then the adjective among 4, although the name puts the adjective in
    // front.
    RandomGen copy;
    copy.SetSeed(12345);
    for (int draw = 0; draw < 20; ++draw) {
        const uint16_t noun = copy.MPRandom(7);
        const uint16_t adjective = copy.MPRandom(4);
        EXPECT_EQ(ProposeMissionName(), MissionAdjectives()[adjective] + " " + MissionNouns()[noun]);
    }
}

TEST_F(MissionNames, OneWordListsAlwaysGiveTheirWordAndTheFallbacksMakeAName)
{
    tree.File("missnoun.txt", "REEF");
    tree.File("missadj.txt", "QUIET");
    LoadMissionNameLists();
    for (int draw = 0; draw < 5; ++draw)
        EXPECT_EQ(ProposeMissionName(), "QUIET REEF");

    std::filesystem::remove("missnoun.txt");
    std::filesystem::remove("missadj.txt");
    LoadMissionNameLists();   // a later load replaces the lists
    EXPECT_EQ(ProposeMissionName(), "ADJECTIVE NOUN");
}

TEST_F(MissionNames, TheLongestNameFitsItsBuffer)
{
    tree.File("missnoun.txt", "NNNNNNNNNNNNNNNNNNNNNNNN");
    tree.File("missadj.txt", "AAAAAAAAAAAAAAAAAAAAAAAA");
    LoadMissionNameLists();
    const std::string name = ProposeMissionName();
    // Both 24-letter words are cut to 15, so the longest name is 15 + 1 + 15 = 31 characters, and
    // the buffer needs one more byte for the terminator.
    EXPECT_EQ(name, std::string(15, 'A') + " " + std::string(15, 'N'));
    EXPECT_LE(name.size(), MISSION_NAME_BUFFER - 1);
}

TEST_F(MissionNames, EveryArenaLoadsTheListsOnceTheWindowSeamsAreIn)
{
    tree.File("missnoun.txt", "REEF");
    tree.File("missadj.txt", "QUIET");
    {
        Arena bare;   // nothing installed: no list
        EXPECT_TRUE(MissionNouns().empty());
    }
    SeamsInstalled seams;
    {
        Arena arena;
        EXPECT_EQ(MissionNouns(), Words{"REEF"});
        EXPECT_EQ(MissionAdjectives(), Words{"QUIET"});
    }
    // The file changes between two Arenas, so only a fresh load can give SHOAL; lists kept from
    // the Arena before would still say REEF.
    tree.File("missnoun.txt", "SHOAL");
    Arena again;
    EXPECT_EQ(MissionNouns(), Words{"SHOAL"});
}

}  // namespace
