// SensorRoleCalls.cpp: the installed sensor name and role word lookups.
#include "engagement/SensorRoleCalls.h"

namespace {

SensorRoleCalls& Installed()
{
    static SensorRoleCalls calls;
    return calls;
}

}  // namespace

SensorRoleCalls SetSensorRoleCalls(const SensorRoleCalls& calls)
{
    const SensorRoleCalls previous = Installed();
    Installed() = calls;
    return previous;
}

const SensorRoleCalls& GetSensorRoleCalls()
{
    return Installed();
}
