// ZoomLayoutSource.cpp: writing a scenario source's zoom window record.
#include "ZoomLayoutSource.h"

bool SourceZoomRecord::Write(std::ostream& out) const
{
    ZoomwinRecord written = record;
    return area.WriteWith(written, out);
}
