// SensorReport.cpp: the sensor page of the database viewer.
#include "windows/SensorReport.h"

#include "annex/AnnexTables.h"
#include "annex/DBEnum.h"
#include "annex/TempAnnex.h"
#include "windows/DatabaseReport.h"

namespace sensor_report {

// The first row of the table carrying the code, or null.
const DBEnumRow* FindRow(const DBEnumTable& table, uint32_t code)
{
    // An empty table falls straight through to null, and when two rows share a code the lower
    // index wins.
    for (uint16_t i = 0; i < table.count; ++i)
        if (table.rows[i].code == code)
            return &table.rows[i];
    return nullptr;
}

}  // namespace sensor_report

bool SensorReport(uint16_t sensorID, char* buffer, uint16_t length)
{
    const SensorAnnex* const sensor =
        FindReportRecord(Annex::Tables().Sensors(), TempAnnexSensor(), sensorID);
    // Leaving before the stream is built is what keeps the buffer untouched for an unknown sensor.
    if (sensor == nullptr)
        return false;

    ReportStream out(buffer, length);
    out.Label("Sensor Name : ").Put(sensor->name).Line();
    if (const DBEnumRow* type = sensor_report::FindRow(DBEnum::SensorTypes(), sensor->GetSensorType()))
        out.Label("Type        : ").Put(type->name).Line();
    else
        out.Put("Unknown sensor type!").Line();
    out.Label("Max Range   : ").Number(sensor->maxRange).Put(" nm").Line();
    out.Label("Capabilities: ").Line();
    bool any = false;
    const DBEnumTable& capabilities = DBEnum::SensorCapabilities();
    for (uint16_t i = 0; i < capabilities.count; ++i) {
        // Each row's code is a bit mask tested against the sensor's capability word: with
        // capabilities 0x5, rows coded 1 and 4 are listed and one coded 2 is skipped. A row coded
        // 0 can't match.
        if ((sensor->capabilities & capabilities.rows[i].code) == 0)
            continue;
        out.Blanks(3).Put(capabilities.rows[i].name).Line();
        any = true;
    }
    // An empty line stands in for the list when no row matched, before the blank line that
    // precedes the description.
    if (!any)
        out.Line();
    out.Line();
    if (out.Description(SENSOR_TEXT_BASE + sensor->textNumber, "Sensor Text Resource Not Found!"))
        out.Line();
    return true;
}
