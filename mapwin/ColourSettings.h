// ColourSettings.h: the colour settings windows (map, tactical, window, text
// and weather colours): each opener fills a command with the current colour
// indexes and opens its item-table window; each callback writes the edited
// indexes back and asks for a redisplay.
#pragma once

class CommandMessage;

void OpenMapColours();
void OpenTacticalColours();
void OpenWindowColours();
void OpenTextColours();
void OpenWeatherColours();

// Each owns and deletes the command.
void ApplyMapColours(CommandMessage* command);
void ApplyTacticalColours(CommandMessage* command);
void ApplyWindowColours(CommandMessage* command);
void ApplyTextColours(CommandMessage* command);
void ApplyWeatherColours(CommandMessage* command);
