// DamagedLoadSweepTest.cpp: every byte of the arena section (the side
// section within it) of the duel and of a saved air defence game, damaged
// one at a time, as the command line opens the file: each copy is either
// refused with the file's name, or it loads and runs its game minutes with
// no fatal error. A whole sweep in the plain build; under the sanitizers a
// spread sample (the load-and-step fuzz target covers the rest).
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "DataSetWorld.h"
#include "core/FailureCause.h"
#include "simulation/HeadlessRun.h"
#include "support/ReportCapture.h"
#include "support/Sanitizers.h"
#include "world/Environment.h"
#include "world/Map.h"

namespace {

// Game seconds a damaged copy that loads runs.
constexpr uint32_t RUN_SECONDS = 120;

template <class Write>
size_t SizeOf(Write write)
{
    std::ostringstream out(std::ios::binary);
    write(out);
    return out.str().size();
}

class DamagedLoadSweep : public DataSetWorld {
protected:
    // Where the arena section of the open file lies in `bytes`, the file as
    // read: after the header, the settings block of a saved game, the map
    // and the weather; as long as the loaded Arena saves. False when the
    // loaded Arena does not save the file's own bytes back.
    static bool FindArena(const std::string& bytes, size_t& start, size_t& end)
    {
        start = 79 + std::strlen(ScenarioAdmin::GetScenarioDescription()) + 1;
        if (gAdmin->HasFullHeader())
            start += 5;
        start += SizeOf([](std::ostream& out) { gMap->Save(out); });
        start += SizeOf([](std::ostream& out) { gEnvironment->Save(out); });
        std::ostringstream arena(std::ios::binary);
        gArena->Save(arena);
        end = start + arena.str().size();
        return end <= bytes.size() && bytes.compare(start, end - start, arena.str()) == 0;
    }

    // Damages each byte of [start, end) of `bytes` in turn (a byte becomes 0,
    // a zero byte 0xFF), opens each copy and runs it when it loads; answers
    // the copies refused and fails on a fatal error or a refusal that does
    // not name the file.
    size_t Sweep(const std::string& bytes, size_t start, size_t end)
    {
        // The start-up seams put their own reports in place: these go over them.
        ReportCapture capture;
        size_t refused = 0;
        for (size_t cut : CutsToTry(end - start, {}, 12, 1)) {
            const size_t at = start + cut;
            SCOPED_TRACE(testing::Message() << "byte " << at << " from " << int(uint8_t(bytes[at])));
            std::string damaged = bytes;
            damaged[at] = damaged[at] == 0 ? static_cast<char>(0xFF) : '\0';
            scenarioworld::WriteBytes("damaged.sav", damaged);
            capture.Clear();
            ClearFailureCause();
            if (!OpenCommandLineScenario("damaged.sav")) {
                ++refused;
                // A damaged length may leave the arena's reader short of its
                // end, or past it: a later section is then refused.
                EXPECT_NE(GetFailureCause().find(" section"), std::string::npos) << GetFailureCause();
                EXPECT_FALSE(capture.errors.empty());
                if (!capture.errors.empty()) {
                    EXPECT_NE(capture.errors.back().find("damaged.sav: the "), std::string::npos)
                        << capture.errors.back();
                }
                continue;
            }
            HeadlessOptions options;
            options.unpaced = true;
            options.compression = 60;
            options.gameSeconds = RUN_SECONDS;
            RunHeadless(options, "damaged.sav");
            if (!capture.fatals.empty())
                ADD_FAILURE() << "fatal error after a load: " << capture.fatals.front();
        }
        return refused;
    }
};

TEST_F(DamagedLoadSweep, EveryDamagedByteOfTheArenaIsRefusedOrRuns)
{
    struct Row {
        const char* name;
        bool saved;   // a game saved after its first ten minutes
    };
    const Row rows[] = {{"duel", false}, {"airdefence", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string file = Copy(r.name);
        ShutdownWorld();   // the game of the row before
        ASSERT_TRUE(Open(file));
        if (r.saved) {
            HeadlessOptions options;
            options.unpaced = true;
            options.gameSeconds = 600;
            RunHeadless(options, file.c_str());
            ASSERT_TRUE(SaveScenarioFile("saved.sav"));
            file = "saved.sav";
            ASSERT_TRUE(OpenCommandLineScenario(file.c_str()));
        }
        const std::string bytes = scenarioworld::ReadBytes(file);
        size_t start = 0, end = 0;
        ASSERT_TRUE(FindArena(bytes, start, end));
        const size_t refused = Sweep(bytes, start, end);
        EXPECT_GT(refused, 0u);
        std::printf("%s: arena bytes %zu to %zu, %zu copies refused\n", r.name, start, end, refused);
    }
}

}  // namespace
