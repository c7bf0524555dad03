// PendingPicks.cpp: the one instance of the picks' pending state.
#include "windows/PendingPicks.h"

PendingPicks gPendingPicks;
