// WindowLayout.h: the window layout section at the end of scenario and
// saved-game files, as the windows install it behind the scenario file's
// hooks (Interface::Save and Interface::Load are declared in Interface.h),
// and the counters that deal the zoom and formation windows their types. The
// calls the zoom and formation windows install for their records are
// WindowsCalls' (WindowsCalls.h); the records themselves are
// WindowLayoutRecord.h's.
//
// A load reads the whole section into plain values first, the end marker
// (sixteen zero bytes) included; only a section read whole changes the
// windows: the game windows close (Interface::CloseGameWindows), the message
// log takes its record, and each further record is handed to the builder of
// its type (types 4, 13 and 22: BuildGameClockWindow, BuildUnitStatusWindow
// and BuildOrderOfBattleWindow, which make the window not yet on the
// desktop, or none). A rebuilt zoom or formation window takes its
// type from the counter of its kind; the saved type only pushes the counter
// past it, so that no window made later takes it again.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>

#include "windows/WindowLayoutRecord.h"

// The next free zoom window type (1000 at the start) and formation window
// type (30000 at the start). Take answers the next free type and moves the
// counter on; 0 when the kind's range is used up (no window of the kind can
// be made then). Push moves the counter past a type seen in a file, never
// back. Reset puts both at their start, as a layout load does before it
// deals the rebuilt windows their types.
uint16_t NextZoomWindowType();
uint16_t TakeZoomWindowType();
void PushZoomWindowType(uint16_t seen);
uint16_t NextFormationWindowType();
uint16_t TakeFormationWindowType();
void PushFormationWindowType(uint16_t seen);
void ResetWindowTypeCounters();
