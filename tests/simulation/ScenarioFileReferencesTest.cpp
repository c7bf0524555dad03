// Tests of files whose sections read whole but name what the game lacks: a
// side numbered 0 or renumbered away from its units, victory conditions kept
// for a side that does not exist, a queued new unit of a missing side or
// plane record, a clock far past the queued events. Each used to load and
// then end the game with a fatal error, or stand for minutes, once stepped;
// each is now refused at the load with the file's name and
// the cause, and the running world stays as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "ScenarioFileWorld.h"
#include "annex/PlaneAnnex.h"
#include "core/FailureCause.h"
#include "missions/VictoryManager.h"
#include "simulation/NewUnitEvent.h"
#include "units/PositionNode.h"

namespace {

using scenarioworld::ScenarioFileWorld;
using scenarioworld::WriteBytes;

template <class Write>
size_t SizeOf(Write write)
{
    std::ostringstream out(std::ios::binary);
    write(out);
    return out.str().size();
}

// Where the fields the rows change lie in the saved file.
struct Fields {
    size_t clock = 0;            // the arena's game time, u32
    size_t side2 = 0;            // side 2's own number, u16
    size_t side2Victory = 0;     // the side of side 2's victory manager, u16
    size_t newUnitAnnex = 0;     // the queued new plane's record, u16
    size_t newUnitSide = 0;      // its side, u8
};

class LoadedReferences : public ScenarioFileWorld {
protected:
    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        // A plane of side 2 due in a minute, as a scenario queues its arrivals.
        const AnnexTable<PlaneAnnex>* planes = Annex::Tables().Planes();
        ASSERT_TRUE(planes != nullptr && planes->First() != nullptr);
        auto* arrival = new NewUnitEvent("Flight", 'P', 2, planes->First()->GetKey(), 0,
                                         new PositionNode(samplemap::At(73.8, 1.2)), 0, 0, 0, 0);
        arrival->SetTime(GameTime(60));
        std::ostringstream event(std::ios::binary);
        arrival->Save(event);
        gam2arena::PostEvent(arrival);

        saved = SavedBytes("good.sav");
        ASSERT_FALSE(saved.empty());
        const size_t settings = 79 + std::strlen(ScenarioAdmin::GetScenarioDescription()) + 1;
        const size_t map = settings + 5;
        const size_t weather = map + SizeOf([](std::ostream& out) { gMap->Save(out); });
        const size_t arena = weather + SizeOf([](std::ostream& out) { gEnvironment->Save(out); });
        fields.clock = arena + 8 + 4;
        const size_t sides = arena + 8 + 4 + 4;
        const SideManager& manager = gArena->GetSideManager();
        fields.side2 = sides + 2 + SizeOf([&](std::ostream& out) { manager.GetSide(1)->Save(out); });
        fields.side2Victory =
            fields.side2 + 2 + SizeOf([&](std::ostream& out) { manager.GetSide(2)->GetThreatZones()->Save(out); }) + 1;
        const size_t at = saved.find(event.str());
        ASSERT_NE(at, std::string::npos);
        fields.newUnitAnnex = at + 6;   // after the code, the due time and the letter
        fields.newUnitSide = at + 8;
        before = WorldState();
    }

    std::string saved;
    Fields fields;
    std::vector<std::string> before;
};

TEST_F(LoadedReferences, AFileNamingWhatTheGameLacksIsRefusedWithItsNameAndCause)
{
    ASSERT_EQ(static_cast<uint8_t>(saved[fields.side2]), 2);
    ASSERT_EQ(static_cast<uint8_t>(saved[fields.side2Victory]), 2);
    ASSERT_EQ(static_cast<uint8_t>(saved[fields.newUnitSide]), 2);

    struct Row {
        const char* what;
        size_t Fields::*field;
        uint32_t value;
        size_t width;
        const char* cause;
    };
    const Row rows[] = {
        // Each loaded, and the first step's relation query of a unit of side
        // 2 ended the game: "A side relation was asked of a side that does
        // not exist."
        {"side 2 numbered 0", &Fields::side2, 0, 2, "SideManager::Load: a side has the number 0, which names no side"},
        {"side 2 numbered 5", &Fields::side2, 5, 2,
         "SideManager::Load: the victory conditions of side 5 are kept for side 2, which does not exist"},
        // Loaded; its periodic check asked for a side that is not there.
        // Side and conditions agree; the units of side 2 are left without it.
        {"side 2 and its victory conditions numbered 5", &Fields::side2, 5, 2,
         "Arena::Load: unit 21 belongs to side 2, which does not exist"},
        {"victory conditions of side 9", &Fields::side2Victory, 9, 2,
         "SideManager::Load: the victory conditions of side 2 are kept for side 9, which does not exist"},
        // Loaded; when due, "NewUntEv::HandleEvent: mySide is NULL".
        {"a new plane of side 7", &Fields::newUnitSide, 7, 1,
         "NewUnitEvent::Load: a new unit of side 7, which does not exist"},
        // Loaded; when due, "NewUnitEvent::HandleEvent: Plane AnnexID = 174
        // is not a valid number for this Database."
        {"a new plane of record 174", &Fields::newUnitAnnex, 174, 2,
         "NewUnitEvent::Load: a new plane of database record 174, which the database does not hold"},
        // Loaded; the weather alarm and the victory checks, due about 106
        // days before the clock, caught up one firing a step for minutes.
        {"a clock 9,200,000 seconds on", &Fields::clock, 9'200'000, 4, "seconds past an event of type"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string bytes = saved;
        for (size_t i = 0; i < r.width; ++i)
            bytes[fields.*r.field + i] = static_cast<char>((r.value >> (8 * i)) & 0xFF);
        if (std::strstr(r.what, "and its victory conditions") != nullptr)
            bytes[fields.side2Victory] = static_cast<char>(r.value);
        WriteBytes("damaged.sav", bytes);
        reports.Clear();
        EXPECT_FALSE(LoadScenarioFile("damaged.sav"));
        EXPECT_FALSE(reports.errors.empty());
        const std::string box = reports.errors.empty() ? std::string() : reports.errors.back();
        EXPECT_NE(box.find("damaged.sav: the arena section"), std::string::npos) << box;
        EXPECT_NE(box.find(r.cause), std::string::npos) << box;
        EXPECT_TRUE(reports.fatals.empty());
        EXPECT_EQ(WorldState(), before);
    }
    // The file as saved loads.
    EXPECT_TRUE(LoadScenarioFile("good.sav"));
}

}  // namespace
