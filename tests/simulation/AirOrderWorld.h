// AirOrderWorld.h: a small running game for the aircraft order and the
// emitter choice: an Arena with three sides (1 the player's, 2 hostile to it,
// 3 friendly), the sample resource texts, and the outward calls recorded:
// messages to the player, intercept orders, message windows and message-log
// lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ConfigurationFileIO.h"
#include "core/IDList.h"
#include "core/ResourceLoader.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "missions/MissionsCalls.h"
#include "missions/unit2gam.h"
#include "simulation/AirOrders.h"
#include "simulation/Arena.h"
#include "simulation/SimulationCalls.h"
#include "support/InterceptOrderSide.h"
#include "support/ReportCapture.h"
#include "support/SimulationCallsGroups.h"
#include "support/TempTree.h"
#include "units/Unit.h"
#include "units/UnitsCalls.h"

namespace airworld {

// One postGameMessage call as the seam below records it. The letter argument has no field here,
// because the recording lambda checks it on the spot.
struct Message {
    uint16_t side;
    uint16_t entry;
    std::string text;
    uint16_t messageClass;
};


// One message window asked for. The text is copied into a string, so a test can compare it after
// the caller's own buffer has gone.
struct WindowCall {
    std::string text;
    uint16_t key;
    VictoryAnswer answer;
};

struct Recorded {
    std::vector<Message> messages;
    std::vector<InterceptOrder> intercepts;   // the sides' intercept orders
    std::vector<WindowCall> windows;
};
// The recording lambdas in SetUp capture nothing, so they reach the record through this function.
// Being inline, it gives every source file that includes the header the same static object.
inline Recorded& Calls()
{
    static Recorded calls;
    return calls;
}

inline std::vector<uint16_t> IDs(const IDList& list)
{
    std::vector<uint16_t> ids;
    for (const IDNode* node = list.First(); node != nullptr; node = node->GetNext())
        ids.push_back(node->GetKey());
    return ids;
}

// Adds to what the list already holds and does not clear it first. Each node is allocated here and
// left to the list.
inline void Fill(IDList& list, std::initializer_list<uint16_t> ids)
{
    for (const uint16_t id : ids)
        list.Insert(new IDNode(id));
}

// The resource text of a number, or an empty string without a loader or without such a text. The
// words are copied before Free, since the loader's pointer is not to be used after that. Tests
// that build expected messages from it also check that it is not empty, as an empty text would
// prove little.
inline std::string Text(int32_t number)
{
    const char* const text = TheResourceLoader != nullptr ? TheResourceLoader->Get(number) : nullptr;
    std::string words = text != nullptr ? text : "";
    if (text != nullptr)
        TheResourceLoader->Free(number);
    return words;
}

// A unit of any letter that can take aircraft: its landing size limit and
// its places for any aircraft.
class Base : public Unit {
public:
    Base(char letter, uint32_t limit, int32_t places) : letter_(letter), limit_(limit), places_(places) {}
    char GetTypeLetter() const override { return letter_; }
    uint32_t GetMaxAircraftSize(bool first, bool second) const override
    {
        // Landing code has to ask for the size limit with both arguments set; a call with either
        // one false fails the running test.
        EXPECT_TRUE(first && second);
        return limit_;
    }
    int32_t GetAircraftRoom(uint32_t) const override { return places_; }
    void SaveFields(std::ostream& out) const override { SaveUnitRecord(out); }
    bool LoadFields(std::istream& in) override { return LoadUnitRecord(in); }

private:
    char letter_;
    uint32_t limit_;
    int32_t places_;
};

class AirOrderWorld : public testing::Test {
protected:
    void SetUp() override
    {
        // Assigned in place, so the object keeps its address, and done before the sides below are
        // handed its intercepts vector.
        Calls() = Recorded();
        arena = std::make_unique<Arena>();
        SideManager& sides = arena->GetSideManager();
        sides.AddSide(new InterceptOrderSide("Blue", 1, Calls().intercepts));
        sides.AddSide(new InterceptOrderSide("Red", 2, Calls().intercepts));
        sides.AddSide(new InterceptOrderSide("Green", 3, Calls().intercepts));
        // Relations are set from side 1's view alone: 1 makes side 2 hostile, 2 makes side 3
        // friendly.
        sides.GetSide(1)->SetRelation(2, 1);
        sides.GetSide(1)->SetRelation(3, 2);
        sides.SetPlayerSide(sides.GetSide(1));

        // A copy of the table in force with one entry changed; the other calls stay as they were.
        UnitsCalls plane = UnitsCallsSeam().Get();
        plane.postGameMessage = [](uint16_t side, uint16_t entry, const char* text, uint16_t messageClass,
                                   char letter) {
            EXPECT_EQ(letter, ' ');
            Calls().messages.push_back({side, entry, text, messageClass});
        };
        previousPlane.emplace(UnitsCallsSeam(), plane);

        MissionsCalls victory = MissionsCallsSeam().Get();
        victory.showMessageWindow = [](const char* text, uint16_t key, VictoryAnswer answer) {
            Calls().windows.push_back({text, key, answer});
        };
        victoryCalls.emplace(MissionsCallsSeam(), victory);

        // The loader takes its resource directories from an ini file, so one is written into the
        // temporary tree, pointing at the real RESOURCE directory.
        tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + std::string(TESSARN_DATA_DIR) +
                                      "/RESOURCE\n");
        ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
        loader = std::make_unique<ResourceLoader>(ini);
        previousLoader = TheResourceLoader;
        TheResourceLoader = loader.get();
    }

    void TearDown() override
    {
        // The global pointer goes back before the loader is destroyed, so it does not point at a
        // dead object. The two click lists are globals that outlive the arena, and are emptied
        // here so that no ids leak into the next test.
        TheResourceLoader = previousLoader;
        loader.reset();
        victoryCalls.reset();
        previousPlane.reset();
        AirOrderUnits.DeleteAll();
        AirOrderDestinations.DeleteAll();
        arena.reset();
    }

    // Puts unit into play under id, of side.
    template <class T>
    T* Add(T* unit, uint16_t id, uint16_t side, const char* name = "", const char* second = "")
    {
        // The key and side are set before the insert, so the unit is complete when it enters the
        // list. The list owns it from then on, and the returned pointer is good until the list is
        // emptied.
        unit->SetKey(id);
        unit->SetSideID(side);
        unit->SetName(name);
        unit->SetClassName(second);
        arena->GetUnitList().Insert(unit);
        return unit;
    }

    // The queued events of a type code, head first.
    std::vector<Event*> Queued(uint8_t code) const
    {
        std::vector<Event*> events;
        // A null start searches from the head; passing the last find continues behind it, so
        // events of one type keep their queue order.
        for (Event* e = gam2arena::FindEvent(nullptr, code); e != nullptr; e = gam2arena::FindEvent(e, code))
            events.push_back(e);
        return events;
    }

    std::unique_ptr<Arena> arena;
    ReportCapture reports;
    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
    ResourceLoader* previousLoader = nullptr;
    std::optional<Seam<UnitsCalls>::Override> previousPlane;
    std::optional<Seam<MissionsCalls>::Override> victoryCalls;
};

}  // namespace airworld
