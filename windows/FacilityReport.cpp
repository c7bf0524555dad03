// FacilityReport.cpp: the facility page of the database viewer.
#include "windows/FacilityReport.h"

#include <cstring>

#include "annex/AnnexTables.h"
#include "annex/TempAnnex.h"
#include "windows/DatabaseReport.h"

namespace facility_report {

// Builds the text page for one facility record. A single table keyed by aircraft size code
// supplies both the runway wording and the hangar weight, so the two lookups recognise the same
// codes. The page function chooses where the facility and its air facilities come from, folds the
// linked air facilities into a largest size and a hangar total, then writes the lines through a
// ReportStream.
struct SizeRow {
    uint32_t code;
    const char* runwayText;
    uint32_t hangarWeight;
};

constexpr SizeRow SIZE_ROWS[] = {
    {0x01, "Small Helo.", 2},     {0x02, "Medium Helo.", 3},
    {0x04, "Large Helo.", 4},     {0x08, "STOL Aircraft.", 2},
    {0x10, "Small Aircraft.", 2}, {0x20, "Medium Aircraft.", 3},
    {0x40, "Large Aircraft.", 4}, {0x80, "Very Large Aircraft.", 8},
};

const SizeRow* FindSizeRow(uint32_t sizeCode)
{
    for (const SizeRow& row : SIZE_ROWS)
        if (row.code == sizeCode)
            return &row;
    return nullptr;
}

}  // namespace facility_report

const char* RunwaySizeText(uint32_t sizeCode)
{
    const facility_report::SizeRow* const row = facility_report::FindSizeRow(sizeCode);
    return row != nullptr ? row->runwayText : "None.";
}

uint32_t HangarWeight(uint32_t sizeCode)
{
    const facility_report::SizeRow* const row = facility_report::FindSizeRow(sizeCode);
    return row != nullptr ? row->hangarWeight : 0;
}

bool FacilityReport(uint16_t facilityID, char* buffer, uint16_t length)
{
    if (length > 0)
        std::memset(buffer, 0, length);

    const AnnexTables& tables = Annex::Tables();
    const FacilityAnnex* facility = FindScenarioRecord(tables.Facilities(), facilityID);
    const AnnexTable<AirFacilityAnnex>* airFacilities = tables.AirFacilities();
    if (facility != nullptr) {
        gRecordFromFiles = false;
    } else {
        // The load has to come before the temporary tables are read. Both tables switch together,
        // so the facility's links are looked up in the same source as the facility itself.
        LoadTempAnnexFacility(facilityID);
        facility = FindScenarioRecord(TempAnnexFacility(), facilityID);
        gRecordFromFiles = true;
        airFacilities = TempAnnexAirFacil();
    }
    if (facility == nullptr)
        return false;

    // Landing areas raise the runway size to the largest aircraft they take;
    // hangars and parking add their aircraft, weighed in halves of a small
    // aircraft. Elevators and unknown kinds count for neither.
    uint32_t runwaySize = 0;
    uint32_t hangarUnits = 0;
    for (const IDNode* id = facility->airFacilityIDs.First(); id != nullptr; id = id->GetNext()) {
        const AirFacilityAnnex* const air = FindScenarioRecord(airFacilities, id->GetKey());
        // A link with no record in the chosen table adds nothing, and the page is still written.
        if (air == nullptr)
            continue;
        switch (air->GetKindCode()) {
        case AIR_FACILITY_RUNWAY:
        case AIR_FACILITY_RUNWAY_ARREST:
        case AIR_FACILITY_PAD:
        case AIR_FACILITY_PAD_HAULDOWN:
        case AIR_FACILITY_CATAPULT:
            // Codes compare as plain numbers, so a runway for small aircraft (0x10) outranks a pad
            // for large helicopters (0x04).
            if (air->GetSizeClass() > runwaySize)
                runwaySize = air->GetSizeClass();
            break;
        case AIR_FACILITY_HANGAR:
        case AIR_FACILITY_PARKING:
            // A capacity basis of 6 at size 0x02 adds 6 * 3 = 18 units, shown as 9 small aircraft.
            hangarUnits += air->GetCapacityBasis() * HangarWeight(air->GetSizeClass());
            break;
        default:
            break;
        }
    }

    ReportStream out(buffer, length);
    out.Label("Class         : ").Put(facility->name).Line();
    out.Label("Damage Points : ").Number(facility->damagePoints).Line();
    // The low 16 bits of the total are halved, and an odd unit is dropped: 3 units print as 1.
    out.Label("Hangar Space  : ").Number((hangarUnits & 0xFFFF) / 2).Put(" small aircraft.").Line();
    out.Label("Runway Length : ").Put(RunwaySizeText(runwaySize)).Line();
    out.Line();
    out.Description(facility->GetTextResource(), "Facility Text Resource Not Found!");
    return true;
}
