// unit2gam.cpp: the game clock as the contact records read it.
#include "engagement/unit2gam.h"

namespace unit2gam {

bool GetGameDate(uint32_t seconds, GameClockRecord& record)
{
    return gam2arena::GetGameDateTimeAt(seconds, record);
}

}  // namespace unit2gam
