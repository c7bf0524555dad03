// CoreCalls.h: CoreCalls, the one record of calls through which the core
// reaches the layers above it: the reports of trouble and news
// (ErrorReport.h), the watch of the events a queue handles (EventQueue.h),
// the scenario file's hooks into the windows (Scen2ui.h) and the side contact
// records (gam2arena.h). The callers that null-check them live beside those
// headers; an installer fills its own members and keeps the others.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "core/Seam.h"

class Event;
class SideContacts;
class SideContactsList;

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
};

// The installed core calls.
Seam<CoreCalls>& CoreCallsSeam();
