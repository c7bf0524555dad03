// MapToolCancel.cpp: the cancel of the map tool.
#include "mapwin/MapToolCancel.h"

#include "bridge/InterfaceState.h"
#include "mapwin/Map_Window.h"
#include "windows/MapWindowState.h"

void CancelActiveMapTool()
{
    gMapMode = MAP_MODE_NORMAL;
    if (auto* const window = dynamic_cast<Map_Window*>(gActiveMapWindow))
        window->MapUpdate_Window(window->GetClientRegion(), true);
}
