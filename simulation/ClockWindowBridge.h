// ClockWindowBridge.h: ui2game::UpdateClockWindow, the call through which the
// simulation has the game clock window show the clock's date, time and
// compression. The window lives above the simulation: its owner installs the
// handler at start-up (SimulationCalls::updateClockWindow); until then the
// call does nothing.
#pragma once

namespace ui2game {

// Sets the clock window to the game's date, time and compression.
void UpdateClockWindow();

} // namespace ui2game
