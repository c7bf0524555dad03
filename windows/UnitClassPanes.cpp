// UnitClassPanes.cpp: the ship, submarine and aircraft class panes.
#include "windows/UnitClassPanes.h"

#include <cstring>

#include "annex/AnnexTables.h"
#include "annex/TempAnnex.h"
#include "windows/DatabaseReport.h"

namespace unit_class_panes {

// The class record: the scenario's table first (flag false), else the
// database files read into the viewer's tables (flag true).
template <class T>
const T* FindClass(const AnnexTable<T>* scenario, void (*loadForViewer)(uint16_t),
                   const AnnexTable<T>* (*viewer)(), uint16_t recordID)
{
    // Without a scenario table the search goes straight to the database files.
    if (scenario != nullptr) {
        // Set before the lookup, so a hit returns with the flag already right; a miss falls
        // through and the flag is overwritten below.
        gRecordFromFiles = false;
        if (const T* const record = scenario->Find(recordID))
            return record;
    }
    // Must run before viewer() is asked for its table, since this call reads the record into it.
    loadForViewer(recordID);
    gRecordFromFiles = true;
    const AnnexTable<T>* const table = viewer();
    // A missing table and an unknown id both give null, and the flag stays true in either case.
    return table != nullptr ? table->Find(recordID) : nullptr;
}

// The highest top speed of the propulsion records of `ids`, in the table set
// the record came from; ids without a record are skipped, none gives 0.
unsigned MaxSpeed(const IDList& ids)
{
    // Starting from 0 and replacing only on a greater value gives the maximum: speeds of 12, 30
    // and 18 leave 30.
    unsigned speed = 0;
    for (const IDNode* id = ids.First(); id != nullptr; id = id->GetNext()) {
        // The scenario's table goes first and the viewer's second. The ids come from a record
        // FindClass has just found, so its flag still tells which set they belong to.
        const PropulsionAnnex* const propulsion = FindInRecordSet<PropulsionAnnex>(
            Annex::Tables().Propulsions(), TempAnnexPropuls(), id->GetKey());
        if (propulsion != nullptr && propulsion->GetTopSpeed() > speed)
            speed = propulsion->GetTopSpeed();
    }
    return speed;
}

void Clear(char* buffer, uint16_t size)
{
    // Zeroing the whole buffer leaves an empty string even when no record is found. With size 0
    // nothing is written.
    if (size != 0)
        std::memset(buffer, 0, size);
}

// The first name, a blank and the second name.
void ClassName(ReportStream& out, const NameString& first, const NameString& second)
{
    // The caller passes the stream that Label returns, so the label is already written when the
    // names follow it. An empty second name still leaves the blank after the first.
    out.Put(first).Put(' ').Put(second).Line();
}

}  // namespace unit_class_panes

// Fills buffer with the ship's report and returns true, or returns false with the buffer cleared
// when neither table set has the record. FindClass comes before MaxSpeed because it settles which
// propulsion table the speeds are read from.
bool ShipDataText(uint16_t recordID, char* buffer, uint16_t size)
{
    unit_class_panes::Clear(buffer, size);
    const ShipAnnex* const ship =
        unit_class_panes::FindClass<ShipAnnex>(Annex::Tables().Ships(), LoadTempAnnexShip, TempAnnexShip, recordID);
    if (ship == nullptr)
        return false;
    ReportStream out(buffer, size);
    unit_class_panes::ClassName(out.Label("Class: "), ship->className, ship->secondName);
    out.Label("Max Speed     : ").Number(unit_class_panes::MaxSpeed(ship->propulsionIDs)).Put(" knots").Line();
    out.Label("Displacement  : ").Number(ship->displacement).Put(" tons").Line();
    out.Label("Damage Points : ").Number(ship->damagePoints).Put(" DP").Line();
    // The length is kept in tenths of a metre, so 1555 stands for 155.5 metres.
    out.Label("Length        : ").Tenths(ship->length).Put(" meters").Line();
    out.Label("Crew          : ").Number(ship->crew).Line();
    out.Line();
    // The free text comes last, after the fixed lines; the second argument is the wording for a
    // class whose text is not found. The result is true either way.
    out.Description(ship->GetTextResource(), "Ship Text Resource Not Found!");
    return true;
}

// Works as ShipDataText does, with a depth line added. A stored maxDepth of -30 becomes -30 * -10
// = 300 metres, and widening to 64 bits first keeps the product from overflowing.
bool SubDataText(uint16_t recordID, char* buffer, uint16_t size)
{
    unit_class_panes::Clear(buffer, size);
    const SubAnnex* const sub =
        unit_class_panes::FindClass<SubAnnex>(Annex::Tables().Subs(), LoadTempAnnexSub, TempAnnexSub, recordID);
    if (sub == nullptr)
        return false;
    ReportStream out(buffer, size);
    unit_class_panes::ClassName(out.Label("Class Name   : "), sub->className, sub->secondName);
    out.Label("Max Speed    : ").Number(unit_class_panes::MaxSpeed(sub->propulsionIDs)).Put(" knots").Line();
    out.Label("Displacement : ").Number(sub->displacement).Put(" tons").Line();
    out.Label("Damage Pts   : ").Number(sub->damagePoints).Put(" DP").Line();
    out.Label("Length       : ").Tenths(sub->length).Put(" meters").Line();
    out.Label("Crew         : ").Number(sub->crew).Line();
    // Stored in tens of metres below the surface, negative.
    out.Label("Max Depth    : ").Number(int64_t{sub->maxDepth} * -10).Put(" meters").Line();
    out.Line();
    out.Description(sub->GetTextResource(), "Submarine Text Resource Not Found!");
    return true;
}

// Same lookup and same failure result as the ship and submarine panes, with the aircraft's own
// figures. Length and span are kept in tenths, while weight and climb rate are printed as whole
// numbers.
bool PlaneDataText(uint16_t recordID, char* buffer, uint16_t size)
{
    unit_class_panes::Clear(buffer, size);
    const PlaneAnnex* const plane = unit_class_panes::FindClass<PlaneAnnex>(Annex::Tables().Planes(),
                                                                            LoadTempAnnexPlane, TempAnnexPlane, recordID);
    if (plane == nullptr)
        return false;
    ReportStream out(buffer, size);
    unit_class_panes::ClassName(out.Label("Model      : "), plane->className, plane->secondName);
    out.Label("Max Speed  : ").Number(unit_class_panes::MaxSpeed(plane->propulsionIDs)).Put(" knots").Line();
    out.Label("Length     : ").Tenths(plane->length).Put(" meters").Line();
    out.Label("Span       : ").Tenths(plane->span).Put(" meters").Line();
    out.Label("Weight     : ").Number(plane->weight).Put(" kg").Line();
    out.Label("Crew       : ").Number(plane->crew).Line();
    out.Label("Climb Rate : ").Number(plane->climbRate).Put(" m/s at SL").Line();
    // A heading without a value; the two indented lines below belong to it.
    out.Put("Defensive Air-to-Air").Line();
    // Both air-to-air values are ratings in tenths, so they carry no unit.
    out.Label("  Unloaded : ").Tenths(plane->airValueUnloaded).Line();
    out.Label("  Loaded   : ").Tenths(plane->airValueLoaded).Line();
    out.Line();
    out.Description(plane->GetTextResource(), "Plane Text Resource Not Found!");
    return true;
}
