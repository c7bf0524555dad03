// ColourSettings.cpp: the colour settings windows.
#include "mapwin/ColourSettings.h"

#include "core/CommandMessage.h"

void OpenMapColours() {}
void OpenTacticalColours() {}
void OpenWindowColours() {}
void OpenTextColours() {}
void OpenWeatherColours() {}

void ApplyMapColours(CommandMessage* command) { delete command; }
void ApplyTacticalColours(CommandMessage* command) { delete command; }
void ApplyWindowColours(CommandMessage* command) { delete command; }
void ApplyTextColours(CommandMessage* command) { delete command; }
void ApplyWeatherColours(CommandMessage* command) { delete command; }
