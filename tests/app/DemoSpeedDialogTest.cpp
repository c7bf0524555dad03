// DemoSpeedDialogTest.cpp: the speed dialog over the demo's destroyer
// Brannoch as the program opens the scenario: the bands its plant offers at
// sea level, and the speed each button of the dialog orders her once the
// order is carried out.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "DataSetWorld.h"
#include "app/AppFills.h"
#include "bridge/Game2UI1.h"
#include "bridge/InterfaceState.h"
#include "bridge/SpeedRequest.h"
#include "bridge/gam2side.h"
#include "core/CoreCalls.h"
#include "core/ResourceLoader.h"
#include "core/ScenarioAdmin.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "mapwin/ZoomwinLayout.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "simulation/ScenarioFileWorld.h"
#include "simulation/StartupCalls.h"
#include "simulation/UnitOrderEvents.h"
#include "support/ButtonByText.h"
#include "support/SeamsInstalled.h"
#include "support/WindowSession.h"
#include "units/Game2UI.h"
#include "units/PositionNode.h"
#include "units/Ship.h"
#include "windows/SideSetupWindow.h"
#include "windows/SpeedDialog.h"

namespace {

// The built demo opened as the command line opens it, in a start without a
// screen, then a session's desktop for the dialog.
class DemoSpeedDialogTest : public DataSetWorld {
protected:
    void TearDown() override
    {
        session.reset();
        DataSetWorld::TearDown();
    }

    static Ship* Brannoch()
    {
        for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext())
            if (std::string(unit->GetName().Text()) == "Brannoch")
                return dynamic_cast<Ship*>(unit);
        return nullptr;
    }

    static void Choose(UI_WIDGET* button)
    {
        ASSERT_NE(button, nullptr);
        UI_MESSAGE choose(UI_CODE_SELECT);
        button->Event(&choose);
    }

    // Made once the world is open: with a desktop about, the opening would
    // build the scenario's map windows too.
    std::optional<WindowSession> session;
};

// Brannoch's plant gives 10, 18, 27 and 31 knots at sea level. Her course
// plotted, each button, then Ok, orders her that speed and the order gives
// it to her; the request
// used to be read at her sensor height, where her plant has no band, and
// every button ordered 0 knots.
TEST_F(DemoSpeedDialogTest, EachButtonOrdersTheDestroyerItsBandsSpeed)
{
    ASSERT_TRUE(Open(Copy("demo")));
    Ship* const ship = Brannoch();
    ASSERT_NE(ship, nullptr);
    // Her course first, as the map window's path tool plots it (she leaves
    // the unassigned units, then takes the path): without one a speed is not
    // ordered.
    PositionNode course(LatLonPoint(static_cast<int32_t>(73.88 * ANGLE_PER_DEGREE),
                                    static_cast<int32_t>(2.55 * ANGLE_PER_DEGREE)));
    gam2side::ReturnToStandingMission(ship->GetID());
    Game2UI::SetUnitPath(ship->GetID(), &course);
    ASSERT_NE(ship->GetPath(), nullptr);
    session.emplace();

    struct Row {
        const char* button;
        uint16_t knots;
    };
    const Row rows[] = {
        {"Cr&eep", 10}, {"C&ruise", 18}, {"&Full", 27}, {"Flan&k", 31}, {"S&top", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        SpeedRequest* const request = Game2UI1::MakeSpeedRequest(ship->GetID(), nullptr);
        ASSERT_NE(request, nullptr);
        EXPECT_STREQ(request->title, "Set Speed For Brannoch");
        EXPECT_EQ(std::vector<uint16_t>(request->speedBands, request->speedBands + SpeedRequest::SPEED_BANDS),
                  (std::vector<uint16_t>{0, 10, 18, 27, 31}));
        EXPECT_STREQ(request->speedRange, "0..31");

        auto* const dialog = dynamic_cast<SpeedDialog*>(MakeSpeedDialog(request));
        ASSERT_NE(dialog, nullptr);
        session->desktop.Add(dialog);
        Choose(ButtonByText(dialog, r.button));
        Choose(ButtonByText(dialog, "&Ok"));
        session->Pump();
        ASSERT_EQ(session->desktop.First(), nullptr);

        Event* const order = gam2arena::FindUnitEvent(ship->GetID(), nullptr, EventCode::SET_SPEED);
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(static_cast<SetSpeedEvent*>(order)->GetKnots(), r.knots);
        order->HandleEvent();
        EXPECT_EQ(ship->speed, r.knots);
    }
}

// A speed refused for want of a course changes nothing: the destroyer, in
// the standing mission with no path, stays there. The refusal used to come
// after the order had moved her on to the second standing mission, the one
// of the units the player orders himself.
TEST_F(DemoSpeedDialogTest, ARefusedSpeedLeavesTheShipInHerMission)
{
    ASSERT_TRUE(Open(Copy("demo")));
    Ship* const ship = Brannoch();
    ASSERT_NE(ship, nullptr);
    ASSERT_EQ(ship->GetPath(), nullptr);
    Side* const varn = gArena->GetSideManager().GetSide(1);
    ASSERT_NE(varn, nullptr);
    const uint16_t mission = varn->FindMissionOfUnit(ship->GetID());
    ASSERT_EQ(mission, 1);

    std::vector<std::string> posted;
    static std::vector<std::string>* sink = nullptr;
    sink = &posted;
    CoreCalls calls = CoreCallsSeam().Get();
    calls.fatal = nullptr;
    calls.error = nullptr;
    calls.post = [](const char* text) { sink->push_back(text); };
    {
        const Seam<CoreCalls>::Override reports(CoreCallsSeam(), calls);
        SpeedRequest* const request = Game2UI1::MakeSpeedRequest(ship->GetID(), nullptr);
        ASSERT_NE(request, nullptr);
        request->speed = 18;
        Game2UI1::ApplySpeedDialog(request);
    }

    EXPECT_EQ(posted, std::vector<std::string>{"Brannoch needs a course first: plot her path, then set her speed."});
    EXPECT_EQ(varn->FindMissionOfUnit(ship->GetID()), mission);
    EXPECT_EQ(gam2arena::FindUnitEvent(ship->GetID(), nullptr, EventCode::SET_SPEED), nullptr);
}

}  // namespace
