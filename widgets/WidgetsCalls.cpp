// WidgetsCalls.cpp: the installed calls of the window framework into the
// layers above it.
#include "widgets/WidgetsCalls.h"

Seam<WidgetsCalls>& WidgetsCallsSeam()
{
    static Seam<WidgetsCalls> seam;
    return seam;
}
