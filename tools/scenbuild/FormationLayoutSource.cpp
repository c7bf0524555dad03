// FormationLayoutSource.cpp: writing a scenario source's formation window
// record.
#include "FormationLayoutSource.h"

bool SourceFormationRecord::Write(std::ostream& out) const
{
    FormationRecord written = record;
    return area.WriteWith(written, out);
}
