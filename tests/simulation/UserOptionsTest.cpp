// UserOptionsTest.cpp: option files turn their flags on by existing, the
// flags reach the code that tests them, and the report posts one line per
// option that is on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AfterActionLog.h"
#include "support/ReportCapture.h"
#include "support/StartupScene.h"

namespace {

using UserOptions = StartupScene;

TEST_F(UserOptions, NoOptionFilesNoFlagsNoLines)
{
    // The capture is in place before the read, so a line posted by either call would show up in
    // posts.
    ReportCapture reports;
    ReadUserOptions();
    for (int option = 0; option < USER_OPTION_COUNT; ++option)
        EXPECT_EQ(gUserOptionFlags[option], 0) << gUserOptionNames[option];
    ReportUserOptions();
    EXPECT_TRUE(reports.posts.empty());
}

TEST_F(UserOptions, AnEmptyAALogFileTurnsItOn)
{
    tree.File("options/AALog.opt", "");
    ReportCapture reports;
    ReadUserOptions();
    EXPECT_TRUE(IsUserOptionOn(USER_OPTION_AA_LOG));
    // ReadUserOptions alone must carry the flag into the weapon-fire settings; nothing else runs
    // between the read and this check.
    EXPECT_TRUE(GetWeaponFireSettings().aaLog);
    ReportUserOptions();
    EXPECT_EQ(reports.posts, std::vector<std::string>{"User Option 'AALog' is on.\n"});
}

TEST_F(UserOptions, EveryOptionIsReadAndReportedInTableOrder)
{
    std::vector<std::string> expected;
    // The files are made from the last option to the first, so a scan that followed creation order
    // would post its lines in the wrong order. Their text is not empty here, unlike AALog.opt
    // above: the content makes no difference.
    for (int option = USER_OPTION_COUNT - 1; option >= 0; --option)
        tree.File(std::string("options/") + gUserOptionNames[option] + ".opt", "anything");
    for (int option = 0; option < USER_OPTION_COUNT; ++option)
        expected.push_back(std::string("User Option '") + gUserOptionNames[option] + "' is on.\n");

    ReportCapture reports;
    ReadUserOptions();
    ReportUserOptions();
    EXPECT_EQ(reports.posts, expected);

    EXPECT_TRUE(GetSensorSettings().noRandomFringeRadar);
    EXPECT_TRUE(GetSensorSettings().no3XEyeballs);
    EXPECT_TRUE(GetSensorSettings().fixThermalLayer);
    EXPECT_TRUE(GetWeaponFireSettings().showPointDefense);
    EXPECT_TRUE(GetWeaponFireSettings().extraShortPointDefense);
    EXPECT_TRUE(GetWeaponFireSettings().extraVerbosePointDefense);
    EXPECT_TRUE(GetWeaponFireSettings().useNukes);
    EXPECT_TRUE(GetWeaponRunSettings().verboseWeaponDetection);
}

TEST_F(UserOptions, AScanTurnsOffWhatIsNoLongerThere)
{
    tree.File("options/UseNukes.opt");
    ReadUserOptions();
    // Stops the test if the flag never came on; the checks after the second read would then pass
    // without proving anything.
    ASSERT_TRUE(IsUserOptionOn(USER_OPTION_USE_NUKES));
    std::filesystem::remove(tree.root + "/options/UseNukes.opt");
    tree.Folder("options/MovieMaker.opt");   // a folder is no option file
    ReadUserOptions();
    EXPECT_FALSE(IsUserOptionOn(USER_OPTION_USE_NUKES));
    EXPECT_FALSE(IsUserOptionOn(USER_OPTION_MOVIE_MAKER));
    // The second read has to clear the setting along with the flag.
    EXPECT_FALSE(GetWeaponFireSettings().useNukes);
}

}  // namespace
