// MapPrefs.cpp: the Map Preferences window.
#include "mapwin/MapPrefs.h"

#include "core/CommandMessage.h"

void OpenMapPreferences(uint16_t /*windowType*/) {}

void ApplyMapPrefs(CommandMessage* command)
{
    delete command;
}
