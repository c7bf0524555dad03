// VictoryWorld.h: what the victory item and recording tests run in: the
// sample resource texts, an arena unit list of named units of chosen type
// letters, database name lookups answering from a table the test fills, and
// a maker of the tag-8 item.
#pragma once

#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "missions/VictoryItem.h"
#include "support/MissionsCallsGroups.h"
#include "support/TempTree.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace victorytest {

// A tag-8 item: unit id, name, two values.
inline std::unique_ptr<UnitValuesItem> MakeValuesItem(uint16_t unitID, const char* name, uint32_t first,
                                                      uint32_t second)
{
    return std::make_unique<UnitValuesItem>(unitID, name, first, second);
}

// Its type letter is fixed at construction. LoadFields reports success without reading the stream
// and SaveFields writes nothing.
class FakeUnit : public Unit {
public:
    FakeUnit(uint16_t id, char letter) : letter_(letter) { SetKey(id); }
    char GetTypeLetter() const override { return letter_; }
    bool LoadFields(std::istream&) override { return true; }
    void SaveFields(std::ostream&) const override {}

private:
    char letter_;
};

// Keep one alive at a time: the destructor sets Active() and TheResourceLoader to null, not back
// to earlier values.
class VictoryWorld {
public:
    VictoryWorld()
    {
        // Set before the name calls below go in, because their lambdas capture nothing and find
        // this world through Active().
        Active() = this;
        // The list that was in place is kept so that the destructor can put it back.
        previousUnits = UnitList::SetArenaList(&units);
        MissionsCalls calls = WithoutRecordNameCalls(MissionsCallsSeam().Get());
        calls.copyRecordName = [](uint16_t id, char* b, uint16_t n) { return Active()->Lookup('W', id, b, n); };
        calls.copyPlaneRecordName = [](uint16_t id, char* b, uint16_t n) { return Active()->Lookup('P', id, b, n); };
        calls.copySubRecordName = [](uint16_t id, char* b, uint16_t n) { return Active()->Lookup('U', id, b, n); };
        calls.copyShipRecordName = [](uint16_t id, char* b, uint16_t n) { return Active()->Lookup('S', id, b, n); };
        calls.copyFacilityRecordName = [](uint16_t id, char* b, uint16_t n) {
            return Active()->Lookup('F', id, b, n);
        };
        // Held in an optional so that the destructor can end the override at a chosen point.
        nameCalls.emplace(MissionsCallsSeam(), calls);
        tree.File("tessarn3.ini",
                  "[Tessarn3]\nResDirCount 1\nResDir1 " + std::string(TESSARN_DATA_DIR) + "/RESOURCE\n");
        ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
        loader = std::make_unique<ResourceLoader>(ini);
        TheResourceLoader = loader.get();
    }
    ~VictoryWorld()
    {
        // Cleared before the loader is destroyed, so the global never points at a dead object.
        TheResourceLoader = nullptr;
        loader.reset();
        nameCalls.reset();
        UnitList::SetArenaList(previousUnits);
        // Comes after nameCalls.reset(), as the lambdas dereference Active().
        Active() = nullptr;
    }
    // Not copyable: Active() and the arena hold addresses of this object and its unit list.
    VictoryWorld(const VictoryWorld&) = delete;
    VictoryWorld& operator=(const VictoryWorld&) = delete;

    // The returned reference is to the object put in the list, so a test can go on changing it.
    FakeUnit& AddUnit(uint16_t id, char letter, const char* name, uint16_t annexID = 0, const char* className = "")
    {
        auto* u = new FakeUnit(id, letter);
        u->SetName(name);
        u->SetClassName(className);
        u->SetAnnexID(annexID);
        units.Insert(u);
        return *u;
    }

    // Names the database record of a kind ('F', 'P', 'S', 'U', 'W').
    void Name(char letter, uint16_t id, const std::string& name) { names[{letter, id}] = name; }

    UnitList units;

private:
    // Returned by reference, so the constructor and destructor can assign the pointer through the
    // call.
    static VictoryWorld*& Active()
    {
        static VictoryWorld* active = nullptr;
        return active;
    }
    // An unnamed record gives false and leaves the buffer untouched. The length counts the
    // terminator: with 5, "Alpha" comes back as "Alph".
    bool Lookup(char letter, uint16_t id, char* buffer, uint16_t length) const
    {
        const auto found = names.find({letter, id});
        if (found == names.end())
            return false;
        std::strncpy(buffer, found->second.c_str(), length - 1u);
        // strncpy adds no terminator when the name fills the space.
        buffer[length - 1] = '\0';
        return true;
    }

    // Letter and id form the key together, so a ship and a plane may share an id.
    std::map<std::pair<char, uint16_t>, std::string> names;
    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
    UnitList* previousUnits = nullptr;
    std::optional<Seam<MissionsCalls>::Override> nameCalls;
};

}  // namespace victorytest
