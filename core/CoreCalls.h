// CoreCalls.h: CoreCalls, the one record of calls through which the core
// reaches the layers above it: the reports of trouble and news
// (ErrorReport.h), the watch of the events a queue handles (EventQueue.h),
// the scenario file's hooks into the windows (Scen2ui.h), the side contact
// records and the unit look-up (gam2arena.h), the saved events' factory
// (EventList.h) and the sound player (SoundPlayer.h). The callers that
// null-check them live beside those headers; an installer fills its own
// members and keeps the others.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "core/Seam.h"

class Event;
class SideContacts;
class SideContactsList;
class Unit;

struct CoreCalls {
    // The reports (FatalError, ErrorBox, PostToMessageLog): the handlers the
    // window layer (or a headless run, a tool or a test) installs. A null
    // member keeps the standard-output behaviour for that report.
    void (*fatal)(const char* text) = nullptr;
    void (*error)(const char* text) = nullptr;
    void (*post)(const char* text) = nullptr;

    // The handling watch (EventQueue::ProcessDueEvents), which a headless
    // run's tally installs: called with every event a queue is about to
    // handle, with handlingWatchContext. One for every queue; a null watch
    // watches nothing.
    void (*watch)(void* context, const Event& event) = nullptr;
    void* handlingWatchContext = nullptr;

    // The scenario file's hooks into the windows (Scen2ui), which the windows
    // install (windows/WindowsFills.cpp: InstallSymbolSetHooks,
    // InstallWindowLayoutHooks; a null member keeps the stand-in named with
    // it).
    // Switches the map symbol set (1 or 2; 0 does nothing). Stand-in: the set
    // is only recorded as the one in force.
    void (*loadSymbolSet)(uint8_t set) = nullptr;
    // The set a save writes: the set in force, or while none is loaded the
    // one kept for the next map window (0: none, the saver then takes the
    // INI file's). Stand-in: the recorded set.
    uint8_t (*symbolSet)() = nullptr;
    // The window layout section: the open windows' records, then the end
    // marker. Stand-ins: the section of no window, the end marker alone.
    bool (*saveWindowLayout)(std::ostream& out) = nullptr;
    bool (*loadWindowLayout)(std::istream& in) = nullptr;

    // The calls behind gam2arena's side contact accessors (FindSide,
    // GetCurrentSide, SetCurrentSide, GetSideList), which the engagement
    // model's side contact list installs while it is the Arena's; null
    // members answer "none".
    SideContacts* (*findSide)(uint16_t key) = nullptr;
    SideContacts* (*getCurrentSide)() = nullptr;
    void (*setCurrentSide)(SideContacts* record) = nullptr;
    SideContactsList* (*getSideList)() = nullptr;

    // The saved events' factory, which LoadEventList makes every saved event
    // with (EventList.h): a new, empty event of the class of a type code, or
    // null when the code names no class. The simulation fills it
    // (InstallEventFactory, simulation/SimulationFills.cpp); while it is null
    // every saved event is unknown.
    Event* (*makeEvent)(uint8_t typeCode) = nullptr;

    // The player behind sndlink::PlaySound (SoundPlayer.h): plays a sound
    // resource once, true when a sample was played. The sound manager's
    // (sndlink::InstallSoundPlayer, bridge/BridgeFills.cpp); null: silence.
    bool (*playSound)(uint32_t resource) = nullptr;

    // The look-up behind gam2arena::FindUnit: the unit of an identifier, or
    // null. The unit list that is the Arena's sets it while it is
    // (UnitList::SetArenaList, units/UnitList.cpp); null: no unit is found.
    Unit* (*findUnit)(uint16_t unitID) = nullptr;
};

// The installed core calls.
Seam<CoreCalls>& CoreCallsSeam();
