// WorldObjects.cpp: making and deleting the world objects.
#include "bridge/WorldObjects.h"

#include <new>

#include "simulation/Arena.h"
#include "simulation/TimeCompression.h"
#include "world/Environment.h"
#include "world/Map.h"
#include "world/Navigator.h"

WorldObject CreateWorldObjects()
{
    gMap = new (std::nothrow) Map;
    if (gMap == nullptr)
        return WorldObject::MAP;
    // The Arena installs itself as gArena.
    Arena* const arena = new (std::nothrow) Arena;
    if (arena == nullptr)
        return WorldObject::ARENA;
    arena->SetSonarStartValues();
    ScheduleWeatherAlarm();
    gNavigator = new (std::nothrow) Navigator;
    if (gNavigator == nullptr)
        return WorldObject::NAVIGATOR;
    gEnvironment = new (std::nothrow) Environment;
    if (gEnvironment == nullptr)
        return WorldObject::ENVIRONMENT;
    return WorldObject::NONE;
}

void DeleteWorldObjects()
{
    DeleteAndClear(gEnvironment);
    DeleteAndClear(gNavigator);
    // The Arena clears gArena itself, as the last step of its destructor: it
    // gives back the process's tables only while it is the running one.
    if (gArena != nullptr) {
        Arena* const doomed = gArena;
        delete doomed;
        gArena = nullptr;
    }
    DeleteAndClear(gMap);
}
