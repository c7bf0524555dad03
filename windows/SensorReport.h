// SensorReport.h: the database viewer's page for a sensor record: name, type,
// maximum range, capabilities and description.
#pragma once

#include <cstdint>

// Writes the page into the buffer (never past length bytes) from the
// scenario sensor table, else the viewer's, leaving gRecordFromFiles as it
// is. False, the buffer untouched, when neither holds the sensor.
bool SensorReport(uint16_t sensorID, char* buffer, uint16_t length);
