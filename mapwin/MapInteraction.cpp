// MapInteraction.cpp: the one instance of the map windows' shared pointer
// state.
#include "mapwin/MapInteraction.h"

MapInteraction gMapInteraction;
