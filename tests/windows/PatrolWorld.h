// PatrolWorld.h: the world of the sensor and patrol-type dialog tests: the
// group world of the bridge tests (Blue's record, the group bridge, the
// sides' calls) with a window session, the two dialog titles, Blue's group
// 100 of a ship (1) and a carrier (2) holding two aircraft a launch list
// takes, a stand-in formation window of type 30001 showing the group, and a
// recorder of the air operations window.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/PlaneAnnex.h"
#include "bridge/BridgeFills.h"
#include "bridge/GroupWorld.h"
#include "bridge/InterfaceState.h"
#include "bridge/gam2side.h"
#include "core/CommandMessage.h"
#include "core/ResourceWriter.h"
#include "engagement/EngagementCalls.h"
#include "engagement/LaunchWindowCalls.h"
#include "missions/MissionsFills.h"
#include "support/ButtonByText.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "units/PlaneRec.h"
#include "units/PositionNode.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/ItemTableWindow.h"
#include "windows/PatrolSetup.h"
#include "windows/ToolBarWindow.h"
#include "windows/ToolCommandCalls.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"
#include "world/MapTestSupport.h"

namespace patrolworld {

using namespace groupworld;

constexpr uint16_t GROUP = 100;
constexpr uint16_t SHIP = 1;
constexpr uint16_t CARRIER = 2;
constexpr uint16_t FORMATION = 30001;
constexpr uint16_t PLANE_TYPE = 11;

// A unit whose sensor states by type (1 radar, 5 sonar, 7 jammer) the test
// sets; a type not set answers as any unit does.
class SensorUnit : public KindUnit {
public:
    explicit SensorUnit(char letter) : KindUnit(letter) {}
    int32_t GetSensorTypeState(uint8_t type) const override
    {
        const auto found = states.find(type);
        return found != states.end() ? found->second : KindUnit::GetSensorTypeState(type);
    }
    std::map<uint8_t, int32_t> states;
};

// A ship with aircraft and the air facilities to launch them.
class Carrier : public SensorUnit {
public:
    Carrier() : SensorUnit('S') {}
    PlaneRecList* GetPlaneRecList() override { return &records; }
    AnnexEntryList* GetAirFacilityList() override { return &facilities; }
    uint32_t GetMaxAircraftSize(bool, bool) const override { return 4; }
    PlaneRecList records;
    AnnexEntryList facilities;
};

// The formation window: its group, station axis and drawn sector are the
// test's.
class StandInFormation : public ToolBarWindow {
public:
    StandInFormation() : ToolBarWindow(2, 2, 40, 12, 0, 0)
    {
        windowType = FORMATION;
        unitID = GROUP;
        lockFlag = 1;
    }
    void Redraw() override {}
    void RedrawForced() override {}
    uint32_t GetScale() override { return 1; }
    XYRect GetShownArea() override { return {}; }
    void SetShownArea(const XYRect&) override {}
};

// What the dialogs reached outside themselves.
struct Seen {
    struct AirOperations {
        uint16_t mode;
        size_t entries;
        uint16_t groupPending;   // gSectorLaunchGroup as the window opened
        uint8_t stationKind;     // gSectorLaunchKind as the window opened
    };
    std::vector<AirOperations> airOperations;
};
inline Seen& Reached()
{
    static Seen seen;
    return seen;
}

class PatrolWorld : public GroupWorld {
protected:
    PatrolWorld()
    {
        InstallSideCalls();
        InstallSideMissionCalls();

        ResourceWriter texts(0x7B);
        texts.AddText(0x6E, "Sensor Settings");
        texts.AddText(0x6D, "Patrol Type");
        tree.Folder("RES");
        EXPECT_TRUE(texts.WriteFile(tree.root + "/RES/TEXT123.RES"));
        loader = InstallResourceLoader(tree);

        Annex::Tables().Create();
        Annex::Tables().Planes()->Insert(new PlaneAnnex(PLANE_TYPE));

        group = &AddUnit(new Group(), GROUP, PLAYER, 0, 0, true);
        ship = &AddUnit(new SensorUnit('S'), SHIP, PLAYER, 0, 0, true);
        carrier = &AddUnit(new Carrier(), CARRIER, PLAYER, 0, 0, true);
        for (uint16_t key : {1, 2}) {
            auto* record = new PlaneRec(key);
            record->planeAnnexID = PLANE_TYPE;
            record->unitID = CARRIER;
            record->count = 2;
            carrier->records.Insert(record);
        }
        group->AddMember(SHIP, nullptr);
        group->AddMember(CARRIER, nullptr);

        Reached() = Seen();
        EngagementCalls launch = EngagementCallsSeam().Get();
        launch.getFormationPick = &GetFormationWindowPick;
        launch.getFormationUnit = &GetFormationWindowUnit;
        launch.openAirOperations = [](LaunchList* list, uint16_t mode) {
            size_t entries = 0;
            for (const LaunchEntry* e = list->First(); e != nullptr; e = e->GetNext())
                ++entries;
            Reached().airOperations.push_back({mode, entries, gSectorLaunchGroup, gSectorLaunchKind});
            delete list;
        };
        launchCalls.emplace(EngagementCallsSeam(), launch);
        previousKind = gSectorLaunchKind;
        previousHooks = WindowsCallsSeam().Get();

        formation = new StandInFormation;
        session.desktop.Add(formation);
        ClearInterfaceSelection();
    }
    ~PatrolWorld() override
    {
        CloseDialogs();
        if (formation != nullptr) {
            session.desktop.Remove(formation);
            delete formation;
        }
        gPatrolEvents.DeleteAll();
        ClearPendingPatrol();
        gSectorLaunchGroup = 0;
        gLaunchWindowUnit = 0;
        gLaunchWindowFlag = 0;
        gSectorLaunchKind = previousKind;
        WindowsCallsSeam().Set(previousHooks);
        launchCalls.reset();
        ClearInterfaceSelection();
        Annex::Tables().Delete();
        TheResourceLoader = previousLoader;
        UninstallSideMissionCalls();
        UninstallSideCalls();
    }

    // The front item-table window; null when none is open.
    ItemTableWindow* Dialog()
    {
        UI_WIDGET* window = nullptr;
        FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, window);
        return dynamic_cast<ItemTableWindow*>(window);
    }
    size_t DialogCount()
    {
        size_t count = 0;
        for (UI_WIDGET* w = session.desktop.First(); w != nullptr; w = AsWidget(w->next))
            if (dynamic_cast<ItemTableWindow*>(w) != nullptr)
                ++count;
        return count;
    }
    // Deletes the open dialogs unanswered, as a Cancel does.
    void CloseDialogs()
    {
        while (ItemTableWindow* window = Dialog()) {
            session.desktop.Remove(window);
            delete window;
        }
    }
    std::string Title(ItemTableWindow* window)
    {
        for (UI_NODE* n = window->supportList.head; n != nullptr; n = n->next)
            if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(n))
                return bar->GetText();
        return "";
    }
    // The value items as shown: 1 chosen, 0 not (the toggles only).
    std::vector<int> Toggles()
    {
        std::vector<int> marks;
        for (const ItemTableWindow::Item& item : Dialog()->Items())
            if (item.kind == ITEM_KIND_RADIO)
                marks.push_back((item.object->status & UI_STATUS_SELECTED) != 0 ? 1 : 0);
        return marks;
    }
    // The mode, window type and value an open sensor dialog's command
    // carries after its 28 values.
    std::vector<int32_t> OpenerValues()
    {
        CommandMessage* command = Dialog()->Command();
        command->FirstArgument();
        for (int skipped = 0; skipped < 28; ++skipped)
            command->GetNextShort();
        const int32_t mode = command->GetNextShort();
        const int32_t type = static_cast<uint16_t>(command->GetNextShort());
        const int32_t value = command->GetNextShort();
        command->FirstArgument();
        return {mode, type, value};
    }
    void Click(UI_WIDGET* object)
    {
        const UI_RECT r = object->screenRect;
        session.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Pump();
    }
    void ClickItem(size_t item) { Click(Dialog()->Items().at(item).object); }
    void Press(const char* button)
    {
        UI_BUTTON* pressed = ButtonByText(Dialog(), button);
        ASSERT_NE(pressed, nullptr) << button;
        Click(pressed);
    }

    // Gives the unit a path through two points and makes a copy of it the
    // map's edited path, with its second point the current waypoint.
    void SelectSecondWaypoint(Unit& unit)
    {
        auto* first = new PositionNode(maptest::At(10.6, 20.6));
        first->InsertChainAfter(new PositionNode(maptest::At(10.8, 20.8)));
        unit.SetPath(first);
        gCurrentObjectID = unit.GetID();
        ReplaceCurrentPath(PositionNode::CopyChain(unit.GetPath()));
        gCurrentWaypoint = gCurrentPath->GetNext();
    }

    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
    ResourceLoader* previousLoader = TheResourceLoader;
    std::optional<Seam<EngagementCalls>::Override> launchCalls;
    WindowsCalls previousHooks;
    uint8_t previousKind = 0;
    WindowSession session;
    Group* group = nullptr;
    SensorUnit* ship = nullptr;
    Carrier* carrier = nullptr;
    StandInFormation* formation = nullptr;
};

}  // namespace patrolworld
