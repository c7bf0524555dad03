// MessageBoxOptOutsTest.cpp: the files that keep the message-box kinds turned
// off: made and removed in the options folder of the working directory (made
// too when missing), read by existing, another case of the name counted, and
// a folder or a file in the way refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "simulation/MessageBoxOptOuts.h"
#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;

using MessageBoxOptOuts = InTempTree;

TEST_F(MessageBoxOptOuts, EachKindIsOffWhileItsFileExists)
{
    for (int kind = 0; kind < MESSAGE_BOX_KINDS; ++kind) {
        SCOPED_TRACE(gMessageBoxOptOutNames[kind]);
        const fs::path file = fs::path("options") / (std::string(gMessageBoxOptOutNames[kind]) + ".opt");
        EXPECT_EQ(MessageBoxOptOutPath(kind), std::string(".\\options\\") + gMessageBoxOptOutNames[kind] + ".opt");
        EXPECT_FALSE(IsMessageBoxOptedOut(kind));
        EXPECT_TRUE(KeepMessageBoxOptOut(kind, true));   // the folder is made the first time
        EXPECT_TRUE(fs::is_regular_file(file));
        EXPECT_TRUE(IsMessageBoxOptedOut(kind));
        EXPECT_TRUE(KeepMessageBoxOptOut(kind, true));   // kept as it is
        EXPECT_TRUE(KeepMessageBoxOptOut(kind, false));
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(IsMessageBoxOptedOut(kind));
        EXPECT_TRUE(KeepMessageBoxOptOut(kind, false));  // nothing to remove
    }
    for (const int kind : {-1, MESSAGE_BOX_KINDS}) {
        EXPECT_EQ(MessageBoxOptOutPath(kind), "");
        EXPECT_FALSE(IsMessageBoxOptedOut(kind));
        EXPECT_FALSE(KeepMessageBoxOptOut(kind, true));
    }
}

TEST_F(MessageBoxOptOuts, AnotherCaseOfTheNameCountsAndGoes)
{
    tree.File("Options/nonewcontactsbox.OPT");
    EXPECT_TRUE(IsMessageBoxOptedOut(1));
    EXPECT_TRUE(KeepMessageBoxOptOut(1, true));
    EXPECT_EQ(std::distance(fs::directory_iterator("Options"), fs::directory_iterator()), 1);   // no second file
    EXPECT_TRUE(KeepMessageBoxOptOut(1, false));
    EXPECT_FALSE(fs::exists("Options/nonewcontactsbox.OPT"));
}

TEST_F(MessageBoxOptOuts, WhatStandsInTheWayIsRefused)
{
    // A folder of the file's name is no opt-out, and no file can be made there.
    tree.Folder("options/NoGeneralInfoBox.opt");
    EXPECT_FALSE(IsMessageBoxOptedOut(3));
    EXPECT_FALSE(KeepMessageBoxOptOut(3, true));
    EXPECT_TRUE(fs::is_directory("options/NoGeneralInfoBox.opt"));

    // A file where the folder should be.
    fs::remove_all("options");
    tree.File("options", "not a folder");
    EXPECT_FALSE(KeepMessageBoxOptOut(0, true));
    EXPECT_TRUE(fs::is_regular_file("options"));
}

}  // namespace
