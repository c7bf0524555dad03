// FormationPlot.h: what the formation window's plot shows and draws it in:
// the overlay bits of Form_Window::mShowFlags and the map colour entry of
// the plot's range rings, reference lines and station boxes. The redraw
// draws by them; the pointer interaction takes a ring or an axis only while
// its overlay is shown.
#pragma once

#include <cstdint>

namespace formation_plot {

// The overlays of mShowFlags.
constexpr uint16_t SHOW_RINGS = 0x0001;
constexpr uint16_t SHOW_REFERENCE = 0x0002;
constexpr uint16_t SHOW_AXES = 0x0004;
constexpr uint16_t SHOW_AXIS_NAME = 0x0008;
constexpr uint16_t SHOW_CURRENT_STATION = 0x0020;

// The map colour entry of the plot.
constexpr int16_t PLOT_COLOUR = 3;

}  // namespace formation_plot
