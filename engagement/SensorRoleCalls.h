// SensorRoleCalls.h: the sensor name and role word lookups that a contact's
// sensor lines use, which the windows layer answers from the scenario's and
// the viewer's sensor tables. The owner installs them at start-up; until
// then the lines show the scenario record's name and its sensor type name.
#pragma once

#include <cstdint>

struct SensorRoleCalls {
    // The sensor's name into a buffer of at least 32 bytes; false and an
    // empty text when no table holds it.
    bool (*findRecordName)(uint16_t sensorID, char* name) = nullptr;
    // The sensor's role word into the buffer; false and an empty text when
    // no table holds it, true and the buffer as it was for a sensor whose
    // type has no role.
    bool (*getSensorRoleText)(uint16_t sensorID, char* buffer, uint16_t length) = nullptr;
};

// Installs the calls; answers the ones they replace.
SensorRoleCalls SetSensorRoleCalls(const SensorRoleCalls& calls);
const SensorRoleCalls& GetSensorRoleCalls();
