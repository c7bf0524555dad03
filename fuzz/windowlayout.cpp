// windowlayout.cpp: fuzz target of the window layout section
// (Interface::Load) on a desktop with the start-up windows: a section read
// whole closes the game windows and rebuilds the windows of its records
// (the clock, unit status and Order of Battle windows themselves, stand-in
// map window readers set up once for every input); whatever it rebuilt must
// save again, load back and save again as the same bytes. A section that
// loads is thus loaded twice, and each load clears the message log, lays its
// text (up to 4 KB) out afresh and draws every window it adds: such inputs
// hold the target near 40 to 100 inputs a second, the load's own work.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "core/StreamFields.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/RecordingDesk.h"
#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"
#include "windows/MessageLogWindow.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLayoutRecord.h"
#include "windows/WindowsCalls.h"

namespace {

class TypedWindow : public UI_WINDOW {
public:
    explicit TypedWindow(uint16_t type) : UI_WINDOW(0, 0, 0, 0, 0)
    {
        windowType = type;
        status |= UI_STATUS_IN_PIXELS;
    }
};

// A map window's record: one word of its own after the type.
struct MapValues : MapWindowLayoutValues {
    uint16_t savedType = 0;
    uint16_t word = 0;
    bool Write(std::ostream& out) const override { return static_cast<bool>(SaveField(out, word)); }
};

// A stand-in map window keeps the type its record was stored with: a load
// deals the numbered windows new types in file order (stored 1003 and 1007
// come back as 1000 and 1004), which a real window saves, so that its type
// words settle only over as many loads as there are windows. The stand-in
// writes the stored type back, so that the bytes of one save and load
// compare whole.
class MapStandIn : public TypedWindow {
public:
    MapStandIn(uint16_t type, uint16_t stored) : TypedWindow(type), storedType(stored) {}
    uint16_t storedType;
};

std::unique_ptr<MapWindowLayoutValues> ReadMap(std::istream& in, uint16_t savedType)
{
    auto values = std::make_unique<MapValues>();
    values->savedType = savedType;
    if (!LoadField(in, values->word))
        return nullptr;
    return values;
}

UI_WINDOW* BuildMap(const MapWindowLayoutValues& values, uint16_t type)
{
    return new MapStandIn(type, static_cast<const MapValues&>(values).savedType);
}

bool SaveMap(const UI_WINDOW& window, std::ostream& out)
{
    const auto* standIn = dynamic_cast<const MapStandIn*>(&window);
    SaveField(out, standIn != nullptr ? standIn->storedType : window.windowType);
    SaveField(out, uint16_t{0});
    return static_cast<bool>(out);
}

// The desktop with the main window and the log, and the stand-ins, once.
struct Desk : fuzz::RecordingDesk {
    Desk()
    {
        WindowsCalls calls = WindowsCallsSeam().Get();
        calls.readZoomLayout = calls.readFormationLayout = &ReadMap;
        calls.buildZoomLayout = calls.buildFormationLayout = &BuildMap;
        calls.saveZoomLayout = calls.saveFormationLayout = &SaveMap;
        WindowsCallsSeam().Set(calls);
        desktop.Add(new TypedWindow(WINDOW_MAIN));
        desktop.Add(new MessageLogWindow(&display));
    }
};

Desk& TheDesk()
{
    static Desk* desk = new Desk;
    return *desk;
}

std::string SavedSection()
{
    std::ostringstream out(std::ios::binary);
    Interface::Save(out);
    return out.str();
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    TheDesk();
    std::ostringstream section(std::ios::binary);
    LayoutRecord log;
    log.type = WINDOW_MESSAGE_LOG;
    log.rect = LayoutRect{0, 396, 639, 83};
    log.minimised = 1;
    log.icon = LayoutRect{10, 40, 40, 32};
    log.text = "Loading Map...\nLoading Arena...\n";
    LayoutRecord clock;
    clock.type = WINDOW_GAME_CLOCK;
    clock.rect = LayoutRect{390, 20, 240, 60};
    LayoutRecord orderOfBattle;
    orderOfBattle.type = WINDOW_ORDER_OF_BATTLE;
    orderOfBattle.rect = LayoutRect{100, 60, 400, 300};
    for (const LayoutRecord* record : {&log, &clock, &orderOfBattle})
        WriteLayoutRecord(section, *record);
    SaveField(section, uint16_t{1005});
    SaveField(section, uint16_t{3});
    SaveField(section, uint16_t{40000});
    SaveField(section, uint16_t{4});
    section << std::string(16, '\0');
    seeds.Add("windows", section.str());
    seeds.Add("marker", std::string(16, '\0'));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TheDesk().Forget();
    fuzz::Guarded([&] {
        std::istringstream in(fuzz::Bytes(data, size), std::ios::binary);
        if (!Interface::Load(in))
            return;
        // What a load rebuilt saves again, loads back, and saves again as
        // the same bytes.
        const std::string saved = SavedSection();
        std::istringstream again(saved, std::ios::binary);
        if (!Interface::Load(again))
            std::abort();
        if (SavedSection() != saved)
            std::abort();
    });
    return 0;
}
