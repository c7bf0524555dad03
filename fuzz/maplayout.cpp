// maplayout.cpp: fuzz target of the zoom and formation windows' records of
// the window layout section (ReadZoomwinLayout, ReadFormationLayout), each
// read value written again, and of the windows the layout load builds from
// them (BuildZoomwinFromLayout, BuildFormationFromLayout): a record read
// makes its window over the sample sea on a desktop made once, the window is
// shown, and what it saves (SaveZoomwinLayout, SaveFormationLayout) must read
// back. The input's first byte chooses the record: even a zoom window's
// (type 1000), odd a formation window's (type 30000); the rest is the record
// after its type word.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "core/StreamFields.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/RecordingDesk.h"
#include "mapwin/FormationLayout.h"
#include "mapwin/ZoomwinLayout.h"
#include "widgets/UI_WINDOW.h"

namespace {

constexpr uint16_t ZOOM_TYPE = 1000;
constexpr uint16_t FORMATION_TYPE = 30000;

// The desktop the windows are built on, with the sample sea as the map, an
// empty arena and the sample's texts; once.
struct Desk : fuzz::RecordingDesk {
    Desk()
    {
        fuzz::UseSampleResources();
        fuzz::UseSampleMap();
    }
    fuzz::GameState state;
};

Desk& TheDesk()
{
    static Desk* desk = new Desk;
    return *desk;
}

// Builds the window of a record read, shows it, and answers what it saves
// after its type word; the window goes again.
std::string BuiltAndSaved(const MapWindowLayoutValues& values, bool formation)
{
    Desk& desk = TheDesk();
    desk.Forget();
    UI_WINDOW* const window = formation ? BuildFormationFromLayout(values, FORMATION_TYPE)
                                        : BuildZoomwinFromLayout(values, ZOOM_TYPE);
    if (window == nullptr)
        std::abort();   // a desktop, a screen and a map are there
    desk.desktop.Add(window);
    std::ostringstream out(std::ios::binary);
    const bool saved = formation ? SaveFormationLayout(*window, out) : SaveZoomwinLayout(*window, out);
    desk.desktop.Remove(window);
    delete window;
    if (!saved)
        std::abort();
    return out.str().substr(sizeof(uint16_t));
}

// A record as a window of 300 by 200 pixels over a small area writes it.
void Fill(MapWindowRecord& record)
{
    record.left = 20;
    record.top = 30;
    record.width = 300;
    record.height = 200;
    record.iconLeft = 10;
    record.iconTop = 40;
    record.iconWidth = 40;
    record.iconHeight = 30;
    record.shownArea = XYRect(1000, 9000, 7000, 3000);
    record.drawingArea = XYRect(20, 30, 320, 230);
    record.gridIncrement = 5;
    record.displayOptions = 0x1234;
    record.title = "Picket";
}

std::string Written(char kind, const MapWindowLayoutValues& record)
{
    std::ostringstream out(std::ios::binary);
    out.put(kind);
    record.Write(out);
    return out.str();
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    ZoomwinRecord zoom;
    Fill(zoom);
    seeds.Add("zoom", Written(0, zoom));
    zoom.follow = 1;
    zoom.followedUnit = 7;
    seeds.Add("zoom-following", Written(0, zoom));
    FormationRecord formation;
    Fill(formation);
    formation.formation = 12;
    formation.rings[0] = 4096;
    formation.rings[1] = 8192;
    formation.showFlags = 0x3F;
    seeds.Add("formation", Written(1, formation));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool formation = (data[0] & 1) != 0;
    std::istringstream in(fuzz::Bytes(data + 1, size - 1), std::ios::binary);
    fuzz::Guarded([&] {
        const std::unique_ptr<MapWindowLayoutValues> values =
            formation ? ReadFormationLayout(in, FORMATION_TYPE) : ReadZoomwinLayout(in, ZOOM_TYPE);
        if (values == nullptr)
            return;
        std::ostringstream out(std::ios::binary);
        values->Write(out);
        // The window's own record loads back.
        std::istringstream saved(BuiltAndSaved(*values, formation), std::ios::binary);
        if ((formation ? ReadFormationLayout(saved, FORMATION_TYPE) : ReadZoomwinLayout(saved, ZOOM_TYPE)) == nullptr)
            std::abort();
    });
    return 0;
}
