// WorldObjects.h: the one road by which the world objects are made and
// deleted: start-up, the end of a scenario (ui2game::ResetWorld) and
// shutdown. Each is held by its global pointer (gMap, gArena, gNavigator,
// gEnvironment; gAdmin, the scenario header, is made and deleted by the
// callers), and each pointer is cleared as its object goes: before its
// destructor runs, so that nothing met during it reaches an object half
// gone; gArena by the Arena's own destructor, which hands back the process's
// annex tables and side manager calls only while it is the running Arena.
#pragma once

#include <cstdint>

// The world objects, in the order they are made.
enum class WorldObject : uint8_t { NONE, MAP, ARENA, NAVIGATOR, ENVIRONMENT };

// Makes gMap, the Arena, the Navigator and gEnvironment, in that order, the
// Arena with its sonar start values and the weather alarm posted. Answers
// WorldObject::NONE, or the first object that could not be made (those made
// before it stay).
WorldObject CreateWorldObjects();

// Deletes gEnvironment, the Navigator, the Arena and gMap, in that order, each
// only when present.
void DeleteWorldObjects();

// Deletes the object a global pointer holds, clearing the pointer first (see
// above); nothing when it is null.
template <typename T>
void DeleteAndClear(T*& pointer)
{
    if (pointer == nullptr)
        return;
    T* const doomed = pointer;
    pointer = nullptr;
    delete doomed;
}
