// ui2map.cpp: the map windows' access to the scenario map.
#include "world/ui2map.h"

#include "core/ErrorReport.h"
#include "world/Environment.h"
#include "world/Map.h"

namespace ui2map {

bool HasMapBounds()
{
    // The null test must come first, since && then skips the call through gMap.
    return gMap != nullptr && gMap->Get_XYRect() != XYRect();
}

XYRect& GetMapBounds(XYRect& bounds)
{
    // The result refers to the caller's own rectangle, so later changes to it do not reach the
    // map.
    bounds = gMap != nullptr ? gMap->Get_XYRect() : XYRect();
    return bounds;
}

LatLonRect& XYRectToLatLonRect(LatLonRect& out, const XYRect& area)
{
    out = gMap != nullptr ? gMap->Get_View_LatLonRect(area) : LatLonRect();
    return out;
}

LatLonPoint& GetMapCentre(LatLonPoint& centre)
{
    centre = gMap != nullptr ? gMap->GetOrigin() : LatLonPoint();
    return centre;
}

void Draw_Map_In_Window(XYRect view, uint32_t flags, uint8_t gridSpacing)
{
    // Both globals are tested before the first draw call, so a missing gEnvironment cannot leave a
    // map without its weather marks.
    if (gMap == nullptr) {
        FatalError("ui2map :: Draw_Map_In_Window : gMap == NULL");
        return;
    }
    if (gEnvironment == nullptr) {
        FatalError("ui2map :: Draw_Map_In_Window : gEnvironment == NULL");
        return;
    }
    gMap->Draw_Grid_in_Window(view, gridSpacing);
    // The cast only changes the type to the signed one passed here; gEnvironment gets the same
    // flag word unsigned.
    gMap->Draw_Map_in_Window(view, static_cast<int32_t>(flags));
    // The weather marks last, so that they lie over the map.
    gEnvironment->Draw(view, flags);
}

} // namespace ui2map
