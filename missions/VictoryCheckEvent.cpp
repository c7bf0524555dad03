// VictoryCheckEvent.cpp: the periodic victory check and its saved form.
#include "missions/VictoryCheckEvent.h"

#include "core/ErrorReport.h"
#include "core/FailureCause.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "units/unit2gam.h"

VictoryCheckEvent::VictoryCheckEvent()
{
    SetDueTime(PERIOD);
}

VictoryCheckEvent::VictoryCheckEvent(std::istream& in)
{
    Load(in);
}

bool VictoryCheckEvent::HandleEvent()
{
    unit2gam::CheckVictoryConditions(0);
    // The u32 clock wraps, and so does the due time.
    SetDueTime(GetTime().Get() + PERIOD);
    return true;
}

void VictoryCheckEvent::Save(std::ostream& out) const
{
    const bool wasGood = static_cast<bool>(out);
    SaveField(out, TypeCode());
    SaveBase(out);
    // The saver sees the failed stream and refuses the save; the game goes
    // on. A stream failed before this record is no failure of it.
    if (wasGood && !out)
        ReportResourceText(NOT_SAVED_TEXT, "VictoryCheckEvent::Save", &NoteFailureCauseText);
}

bool VictoryCheckEvent::Load(std::istream& in)
{
    if (!LoadBase(in)) {
        // The event list refuses the whole load, so the program can go on.
        ReportResourceText(NOT_LOADED_TEXT, "VictoryCheckEvent::Load", &ErrorBox);
        return false;
    }
    return true;
}
