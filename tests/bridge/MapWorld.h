// MapWorld.h: a small world for the bridge's map-object tests: an Arena with
// two sides (1 Blue, the player's, hostile toward 2 Red; 3 Grey neutral),
// the player's contact record (key 10) current, units and contacts placed
// at map points by hand, the bridge's answers installed and the window-side
// drawing operations recorded (the map ID list's answer; what the bridge
// draws through the map windows' notices, by a DrawingMapWindow on a
// test's desktop).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bridge/BridgeFills.h"
#include "bridge/MapSymbolRecord.h"
#include "bridge/Notice.h"
#include "bridge/WindowCalls.h"
#include "bridge/WindowTypes.h"
#include "core/IDList.h"
#include "core/ScenarioAdmin.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "support/ReportCapture.h"
#include "units/Group.h"
#include "units/UnitTestSupport.h"
#include "widgets/UI_WINDOW.h"
#include "world/game2ui.h"

namespace mapworld {

constexpr uint16_t PLAYER = 1;
constexpr uint16_t ENEMY = 2;
constexpr uint16_t NEUTRAL = 3;
constexpr uint16_t RECORD = 10;
constexpr uint16_t SHIP_GROUP = 0x1000;   // object group of a surface ship

// A unit with a weapon kind of its own choosing.
class KindUnit : public unittest::TestUnit {
public:
    explicit KindUnit(char letter, uint32_t kind = 0) : TestUnit(letter), kind_(kind) {}
    uint32_t GetWeaponKind() const override { return kind_; }

private:
    uint32_t kind_;
};

// What the window-side operations were asked.
struct Arc {
    int32_t range;
    int16_t colour;
    bool operator==(const Arc&) const = default;
};
struct Drawn {
    std::vector<MapSymbolRecord> icons;
    std::vector<Arc> arcs;
    std::vector<uint16_t> mapIds;   // ids the main map window lists
};
inline Drawn& Recorded()
{
    static Drawn drawn;
    return drawn;
}

// A map window, writing down what the bridge tells the map windows to draw
// on the one being drawn: the symbols and the range rings.
class DrawingMapWindow : public UI_WINDOW {
public:
    DrawingMapWindow() : UI_WINDOW(0, 0, 10, 1) { windowType = WINDOW_ZOOM_FIRST; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (IsNotice(*event, NoticeCode::MAP_ICON)) {
            Recorded().icons.push_back(*static_cast<const MapSymbolRecord*>(event->pointer));
            return event->code;
        }
        if (IsNotice(*event, NoticeCode::MAP_ARC)) {
            const auto& arc = *static_cast<const MapArcNotice*>(event->pointer);
            Recorded().arcs.push_back({arc.range, arc.colour});
            return event->code;
        }
        return UI_WINDOW::Event(event);
    }
};

// Puts the object at a map point (the position is not projected: no map).
inline void Place(PositionObject& object, int32_t x, int32_t y)
{
    object.UpdateXY();
    object.SetXY(XYPoint(x, y));
}

class MapWorld : public ::testing::Test {
protected:
    MapWorld()
    {
        previousAdmin = gAdmin;
        gAdmin = &admin;
        admin.SetFileVersion(VersionNumber(3, 6, 3, 0));
        arena = std::make_unique<Arena>();
        SideManager& sides = arena->GetSideManager();
        player = new Side("Blue", PLAYER);
        enemy = new Side("Red", ENEMY);
        sides.AddSide(player);
        sides.AddSide(enemy);
        sides.AddSide(new Side("Grey", NEUTRAL));
        player->SetRelation(ENEMY, 1);
        sides.SetPlayerSide(player);
        record = new SideContacts(RECORD);
        arena->GetEntryList().Insert(record);
        gam2arena::SetCurrentSide(record);
        InstallMapObjectCalls();
        Recorded() = Drawn();
        WindowCalls calls;
        calls.isInMapIdList = [](uint16_t id) {
            for (const uint16_t listed : Recorded().mapIds)
                if (listed == id)
                    return true;
            return false;
        };
        previousWindows = WindowCallsSeam().Set(calls);
    }
    ~MapWorld() override
    {
        WindowCallsSeam().Set(previousWindows);
        UninstallMapObjectCalls();
        game2ui::SetShowAll(false);
        game2ui::SetScenarioEditFlag(0);
        arena.reset();
        gAdmin = previousAdmin;
    }

    // A unit of the side at the map point; one of the player's record's own
    // units when `own`.
    template <class T = KindUnit>
    T& AddUnit(T* unit, uint16_t id, uint16_t side, int32_t x, int32_t y, bool own,
               uint16_t typeWord = SHIP_GROUP)
    {
        unit->SetKey(id);
        unit->SetSideID(side);
        unit->SetStateFlags(typeWord);
        unit->sideEntryID = own ? RECORD : 0;
        Place(*unit, x, y);
        arena->GetUnitList().Insert(unit);
        if (own)
            record->ownUnits.Insert(new IDNode(id));
        return *unit;
    }
    KindUnit& AddShip(uint16_t id, uint16_t side, int32_t x, int32_t y, bool own)
    {
        return AddUnit(new KindUnit('S'), id, side, x, y, own);
    }
    // Puts `side` (numbered PLAYER, owned from then on; a test's side that
    // watches what it is told) in the player's side's place, with its
    // relations.
    void ReplacePlayerSide(Side* side)
    {
        SideManager& sides = arena->GetSideManager();
        sides.RemoveSide(PLAYER);
        sides.AddSide(side);
        side->SetRelation(ENEMY, 1);
        sides.SetPlayerSide(side);
        player = side;
    }

    // The player's contact on unit `id` (which need not exist).
    Contact& AddContact(uint16_t id, int32_t x, int32_t y, uint32_t classes = 1, uint16_t typeWord = SHIP_GROUP,
                        uint8_t side = ENEMY)
    {
        auto* contact = new Contact();
        contact->SetKey(id);
        contact->SetTypeFlags(classes);
        contact->bandWord = typeWord;
        contact->sideId = side;
        Place(*contact, x, y);
        record->contacts.Insert(contact);
        return *contact;
    }

    ScenarioAdmin admin;
    ScenarioAdmin* previousAdmin = nullptr;
    std::unique_ptr<Arena> arena;
    Side* player = nullptr;
    Side* enemy = nullptr;
    SideContacts* record = nullptr;
    WindowCalls previousWindows;
    ReportCapture reports;
};

}  // namespace mapworld
