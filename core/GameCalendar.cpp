// GameCalendar.cpp: the calendar arithmetic of the game clock.
#include "core/GameCalendar.h"

uint32_t GameCalendar::Set(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return timeValue;
}

void GameCalendar::AddSeconds(uint32_t seconds)
{
    timeValue += seconds;
}

void GameCalendar::SetNow()
{
    spare[0] = spare[1] = 0;
}
