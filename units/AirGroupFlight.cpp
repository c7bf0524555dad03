// AirGroupFlight.cpp: the air group's step (along its own path or in the
// wake of its lead), its stations, its label and its status lines.
#include <algorithm>
#include <cstdio>

#include "annex/AnnexTables.h"
#include "core/NavMath.h"
#include "core/ResourceText.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "units/AirGroup.h"
#include "units/Plane.h"
#include "units/PositionNode.h"
#include "units/PropulsionPlant.h"
#include "units/Status.h"
#include "units/StatusWeather.h"
#include "units/UnitStatus.h"
#include "units/gam2side.h"
#include "units/ui2game.h"

namespace {

// Folds the angle into one circle, then drops the fraction: the first remainder may be negative,
// so a full circle is added and the remainder taken again. -10 degrees gives 350, 725 gives 5 and
// 359.9 gives 359, so the result never reaches 360.
unsigned WholeDegrees(int32_t course)
{
    const int64_t folded = ((int64_t{course} % ANGLE_FULL) + ANGLE_FULL) % ANGLE_FULL;
    return static_cast<unsigned>(folded / ANGLE_PER_DEGREE);
}

}  // namespace

// Flies the group's own path while it has a waypoint, a plant setting other than 0, a passed
// station check and members still out; otherwise it copies position, course and speed from the
// lead. Without a lead in that second case nothing changes.
void AirGroup::Move(uint8_t elapsed)
{
    PositionNode* const next = GetPath();
    if (next != nullptr && !HasReturned() && (airGroupFlags & STATIONS_FAILED) == 0 && GetPlantSetting() != 0) {
        course = NavMath::Get_Vector(GetPosition(), next->GetPosition()).bearing;
        const PropulsionPlant* const plant = OwnPlant();
        // With no speed band in force at this altitude the group stays where it is for this step,
        // though its course has already turned to the waypoint. A negative setting is looked up as
        // setting 0.
        if (plant == nullptr || plant->BandInForce(std::max<int16_t>(plant->setting, 0), GetAltitude()) < 0)
            return;
        // Speed is read as a signed 16-bit number, so a value above 32767 counts as negative and
        // becomes 0 knots.
        const uint16_t knots = static_cast<uint16_t>(std::max<int16_t>(0, static_cast<int16_t>(speed)));
        if (MoveToward(next->GetPosition(), knots, elapsed)) {
            // The reached waypoint leaves the path before its events are posted, so they do not
            // find it there, and is deleted only after them. UpdateStations comes last because it
            // centres the stations on the waypoint that is now first.
            path.Remove(next);
            next->PostEvents();
            delete next;
            ui2game::PathChanged(GetID());
            UpdateStations(true);
        }
        return;
    }
    const Unit* const lead = leadID != 0 ? gam2arena::FindUnit(leadID) : nullptr;
    if (lead == nullptr)
        return;
    SetPosition(lead->GetPosition());
    course = lead->GetCourse();
    speed = lead->speed;
    // The first branch takes a group that passes these three tests unless it has returned, so only
    // a returned group loses its path here. One whose station check failed keeps its path and can
    // take it up again later.
    if (GetPlantSetting() != 0 && GetPath() != nullptr && (airGroupFlags & STATIONS_FAILED) == 0)
        ClearPath();
    UpdateLabel();
}

void AirGroup::UpdateStations(bool changed)
{
    const PositionNode* const next = GetPath();
    if (changed)
        formation->Refresh(next != nullptr ? next->GetPosition() : GetPosition());
    CheckStations(changed);
    UpdateLabel();
    formation->PostStationSetEvents();
}

void AirGroup::UpdateLabel()
{
    int32_t shownCourse = course;
    uint16_t shownSpeed = speed;
    if (HasReturned()) {
        if (const Unit* const lead = leadID != 0 ? gam2arena::FindUnit(leadID) : nullptr) {
            shownCourse = lead->GetCourse();
            shownSpeed = lead->speed;
        }
    }
    char band[BAND_NAME_SIZE] = {};
    GetAltitudeBandName(band);
    char text[2 * LABEL_SIZE];   // cut to the label by SetLabelText
    // Name and band are cut to four characters, and the name and speed padded to four, so the
    // columns line up: "Falcon" at 45 degrees and 420 knots begins "Falc 045 420 ".
    std::snprintf(text, sizeof text, "%-4.4s %03u %-4u %.4s ", GetName().Text(), WholeDegrees(shownCourse),
                  unsigned{shownSpeed}, band);
    SetLabelText(text);
}

void AirGroup::GetStatus(UnitStatus& status) const
{
    ClearUnitStatus(status);
    constexpr int32_t SIZE = UnitStatus::LINE_SIZE;
    const auto* const lead = dynamic_cast<const Plane*>(leadID != 0 ? gam2arena::FindUnit(leadID) : nullptr);
    char text[4 * SIZE];
    std::snprintf(text, sizeof text, "%s (%s)", GetName().Text(), lead != nullptr ? lead->GetName().Text() : "");
    SetStatusRow(status, UnitStatus::ROW_NAME, text);
    SetStatusRow(status, UnitStatus::ROW_SIDE, gam2side::GetBaseName(GetSideID()));
    SetStatusRowNumber(status, UnitStatus::ROW_COURSE, WholeDegrees(course));
    const int16_t setting = std::clamp<int16_t>(GetPlantSetting(), -1, PropulsionPlant::SETTINGS - 1);
    char settingText[SIZE] = {};
    // The clamp above keeps the text number inside the five setting names: setting -1 reads
    // SETTING_TEXT itself and setting 3 the fourth text after it.
    CopyResourceText(SETTING_TEXT + 1 + setting, settingText, SIZE);
    std::snprintf(text, sizeof text, "%u %s", unsigned{speed}, settingText);
    SetStatusRow(status, UnitStatus::ROW_SPEED, text);
    char band[BAND_NAME_SIZE] = {};
    GetAltitudeBandName(band);
    // Altitude counts tens of metres, so the literal 0 completes the figure: 915 prints as 9150m.
    std::snprintf(text, sizeof text, "%d0m (%s)", static_cast<int>(GetAltitude()), band);
    SetStatusRow(status, UnitStatus::ROW_ALTITUDE, text);
    unsigned count = 0;
    for (const GroupEntry* e = members.First(); e != nullptr; e = e->GetNext())
        ++count;
    SetStatusRowNumber(status, UnitStatus::ROW_PLANE_COUNT, count);
    SetStatusRow(status, UnitStatus::ROW_MISSION, gam2side::GetUnitMissionInfo(GetID()));
    if (lead != nullptr) {
        const AnnexTable<LoadoutAnnex>* const loadouts = Annex::Tables().Loadouts();
        const LoadoutAnnex* const loadout = loadouts != nullptr ? loadouts->Find(lead->loadoutID) : nullptr;
        SetStatusRow(status, UnitStatus::ROW_LOADOUT, loadout != nullptr ? loadout->name.Text() : "Minimal");
    }
    PutWeatherLines(status, GetPosition());
    GetConditionText(status.damageReport, UnitStatus::DAMAGE_REPORT_SIZE);
    status.lineCount = UnitStatus::KIND_WORD_AIR_GROUP;
}
