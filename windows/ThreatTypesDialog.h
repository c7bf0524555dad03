// ThreatTypesDialog.h: the threat types dialog: which kinds of threat zone
// a unit's path planning respects, or the types of a zone drawn on the map.
#pragma once

// Opens the dialog for the map's current unit, or, when that is not a unit
// visible to the player, for the selected zone and the edited polygon.
void OpenThreatTypesDialog();
