// MapWindowTypes.h: which window types are map windows.
#pragma once

#include <cstdint>

#include "bridge/WindowTypes.h"

// Whether type is a map window's: the main zoom window, a zoom window or a
// formation window.
inline bool IsMapWindowType(uint16_t type)
{
    return type == WINDOW_MAIN_ZOOM || (type >= WINDOW_ZOOM_FIRST && type <= WINDOW_ZOOM_LAST) ||
           (type >= WINDOW_FORMATION_FIRST && type <= WINDOW_FORMATION_LAST);
}
