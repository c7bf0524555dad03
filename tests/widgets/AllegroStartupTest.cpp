// AllegroStartupTest.cpp: with no display, Allegro's real start fails and
// reading the INI file takes the start-up exit with exit code 1 and the
// failure's text, before any keyboard, mouse or graphics call.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/StartupScene.h"
#include "widgets/WidgetsFills.h"

namespace {

// Takes DISPLAY away while it lives.
class NoDisplay {
public:
    NoDisplay()
    {
        if (const char* display = std::getenv("DISPLAY"))
            saved_ = display;
        unsetenv("DISPLAY");
    }
    ~NoDisplay()
    {
        if (saved_)
            setenv("DISPLAY", saved_->c_str(), 1);
    }

private:
    std::optional<std::string> saved_;
};

using AllegroStartup = StartupScene;

TEST_F(AllegroStartup, WithoutADisplayTheStartFailsWithExitCodeOne)
{
    if (system_driver != nullptr)
        GTEST_SKIP() << "Allegro is already running in this test program";
    NoDisplay noDisplay;
    InstallAllegroStartupCalls();
    tree.File("tessarn3.ini", "[Tessarn3]\n");

    char path[255] = {};
    EXPECT_EQ(Run([&] { ReadIniFile(path, sizeof path); }), 1);
    EXPECT_EQ(system_driver, nullptr);
    const std::vector<std::string> lines = ConsoleLines();
    ASSERT_EQ(lines.size(), 7u) << console;
    const std::string prefix = "Could not start Allegro: ";
    ASSERT_EQ(lines[0].rfind(prefix, 0), 0u);
    EXPECT_GT(lines[0].size(), prefix.size());   // a text always follows
    EXPECT_EQ(lines[1], "Tessarn3 needs a display to run.");
    EXPECT_EQ(lines[2], "Without one, run a scenario with --headless (Tessarn3 --help lists the options).");
    EXPECT_EQ(lines[6], "Hit any key to exit");
    // The platform calls of the exit ran; the fakes left in place show the rest.
    EXPECT_EQ(log, (std::vector<std::string>{"savePalette ", "shutdown", "waitKey"}));
    EXPECT_EQ(TheResourceLoader, nullptr);
}

}  // namespace
