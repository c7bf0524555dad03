// EventFactory.h: the event factory, the table that turns the type code at
// the head of a saved event record into a new event of that class, which
// LoadEventList (core/EventList.h) then fills from the record with the
// class's Load. Start-up installs it (InstallEventFactory, SimulationFills.h)
// before any scenario or saved game is read.
//
// The table has one row per code from 0x00 to EventCode::LAST (87 rows). A
// row is the maker of its class or nullptr: code 0 (no event, which the list
// reader handles itself), the codes that name no class, and the classes not
// written yet, whose records load as unknown events. A class joins the table
// by its one row, MakeEmpty<ItsClass>, and the include of its header.
#pragma once

#include <cstdint>

#include "core/Event.h"
#include "core/EventList.h"

// Makes a new event of one class in the state a list reader fills (its
// default constructor); nullptr when memory runs out.
using EventMaker = Event* (*)();

// Rows of the table: the codes 0x00 to EventCode::LAST.
constexpr int EVENT_FACTORY_ROWS = EventCode::LAST + 1;

// The maker of the class of a type code; nullptr for a code without one,
// every code above EventCode::LAST included.
EventMaker GetEventMaker(uint8_t typeCode);

// A new, empty event of the class of a type code, or nullptr when the code
// has no class here (the list reader reports it as an unknown event).
Event* MakeEventOfCode(uint8_t typeCode);
