// ordersatwaypoint.cpp: the cost of the orders at waypoint window on a 1024
// by 768 display over a memory screen, over a waypoint carrying 200 orders:
// opening it (built, its list filled, shown on the desktop), discarding one
// order (the list filled again) and closing it. Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "bench/BenchDesk.h"
#include "bridge/InterfaceState.h"
#include "core/Event.h"
#include "units/PositionNode.h"
#include "widgets/UI_BUTTON.h"
#include "windows/OrdersAtWaypointWindow.h"

namespace {

constexpr int32_t ORDERS = 200;
constexpr uint16_t UNIT = 7;

// An order that describes itself by its number.
class NumberedOrder : public Event {
public:
    explicit NumberedOrder(int32_t number) : number_(number) {}
    bool HandleEvent() override { return false; }
    uint8_t TypeCode() const override { return 0x3D; }
    bool Load(std::istream&) override { return true; }
    void Save(std::ostream&) const override {}
    bool Describe(char* text, uint16_t size) const override
    {
        std::snprintf(text, size, "Set speed %d knots", number_);
        return true;
    }

private:
    int32_t number_;
};

void OpenDiscardClose(benchmark::State& state)
{
    BenchDesk desk;
    gCurrentObjectID = UNIT;
    ReplaceCurrentPath(new PositionNode(LatLonPoint(0, 0)));
    gCurrentWaypoint = gCurrentPath;
    for (int32_t n = 0; n < ORDERS; ++n)
        gCurrentWaypoint->AddEvent(new NumberedOrder(n));
    int32_t next = ORDERS;
    for (auto _ : state) {
        auto* window = new OrdersAtWaypointWindow(nullptr);
        desk.desktop.Add(window);
        UI_MESSAGE select(UI_CODE_SELECT);
        window->DiscardButton()->Event(&select);
        desk.desktop.Remove(window);
        delete window;
        gCurrentWaypoint->AddEvent(new NumberedOrder(next++));   // back to 200
    }
    ClearInterfaceSelection();
}
BENCHMARK(OpenDiscardClose)->Unit(benchmark::kMicrosecond);

}  // namespace
