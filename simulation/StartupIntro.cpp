// StartupIntro.cpp: the sound manager and the introduction at start-up.
#include "simulation/StartupIntro.h"

void StartSoundAndIntro(bool)
{
}
