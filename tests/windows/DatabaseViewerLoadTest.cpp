// DatabaseViewerLoadTest.cpp: a database viewer open across whole scenario
// files opened as the windows open them (ui2map::StartScenario), with the
// window seams of a start installed: a file the loader refuses and a file
// it accepts each close the viewer as the load starts, and nothing of the
// viewer is used once the tables it read are freed (the sanitizers watch).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "support/DeletionWatch.h"
#include "bridge/ScenarioStart.h"
#include "core/CoreCalls.h"
#include "core/ResourceLoader.h"
#include "simulation/ScenarioFileWorld.h"
#include "support/SeamsInstalled.h"
#include "support/WindowSession.h"
#include "windows/DatabaseViewer.h"
#include "windows/Interface.h"
#include "windows/LetterJumpListBox.h"
#include "windows/StandInMainWindow.h"
#include "windows/WindowLookup.h"
#include "world/game2ui.h"

namespace {

using scenarioworld::ScenarioFileWorld;
using scenarioworld::WriteBytes;

void QuietViewerLoad(const char*) {}

class ViewerAcrossLoads : public ScenarioFileWorld {
protected:
    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        session_ = std::make_unique<WindowSession>();
        session_->desktop.Add(new StandInMainWindow);   // takes the loading notices
        seams_ = std::make_unique<SeamsInstalled>();
        // The loader's complaints about a refused file go nowhere.
        CoreCalls calls = CoreCallsSeam().Get();
        calls.fatal = &QuietViewerLoad;
        calls.error = &QuietViewerLoad;
        calls.post = &QuietViewerLoad;
        reports_.emplace(CoreCallsSeam(), calls);
        // The world's readers go without resource texts, as in the other
        // scenario file tests.
        previousLoader_ = TheResourceLoader;
        TheResourceLoader = nullptr;
    }

    void TearDown() override
    {
        CloseDatabaseViewers();
        TheResourceLoader = previousLoader_;
        reports_.reset();
        seams_.reset();
        session_.reset();
        Interface::SetLoading(false);
        game2ui::SetScenarioEditFlag(0);
        game2ui::SetShowAll(false);
        ScenarioFileWorld::TearDown();
    }

    // A viewer showing the rows it read from the running scenario's tables,
    // watched for its deletion.
    DatabaseViewer* OpenWithRows()
    {
        DatabaseViewer* const viewer = OpenDatabaseViewer(20, 40, nullptr, 0, false);
        EXPECT_NE(viewer, nullptr);
        if (viewer != nullptr) {
            EXPECT_NE(viewer->EntryList()->First(), nullptr);
            viewers_.Watch(viewer);
        }
        return viewer;
    }

    DeletionWatch viewers_;   // the viewers opened, seen deleted

    std::unique_ptr<WindowSession> session_;
    std::unique_ptr<SeamsInstalled> seams_;

private:
    std::optional<Seam<CoreCalls>::Override> reports_;
    ResourceLoader* previousLoader_ = nullptr;
};

TEST_F(ViewerAcrossLoads, RefusedAndAcceptedLoadsCloseTheViewer)
{
    const std::string good = SavedBytes("good.sav");
    ASSERT_FALSE(good.empty());
    // Refused early (its settings cut) and late (its arena cut): the first
    // frees no tables, yet the viewer goes all the same.
    for (size_t cut : {size_t{20}, good.size() / 2}) {
        SCOPED_TRACE(cut);
        WriteBytes("bad.sav", good.substr(0, cut));
        OpenWithRows();
        EXPECT_FALSE(ui2map::StartScenario("bad.sav"));
        EXPECT_FALSE(HasWindowOfType(&session_->desktop, WINDOW_DATABASE_VIEWER));
        EXPECT_TRUE(viewers_.AllGone());
    }

    OpenWithRows();
    ASSERT_TRUE(ui2map::StartScenario("good.sav"));
    EXPECT_FALSE(HasWindowOfType(&session_->desktop, WINDOW_DATABASE_VIEWER));
    EXPECT_TRUE(viewers_.AllGone());

    // A viewer opened afterwards reads the new scenario's tables.
    OpenWithRows();
}

}  // namespace
