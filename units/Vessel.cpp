// Vessel.cpp: the vessel's damage percentage, speed cap, noise figures and
// saved part.
#include "units/Vessel.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <ostream>

#include "core/StreamFields.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "units/PropulsionPlant.h"
#include "units/SideRecords.h"
#include "units/Status.h"
#include "units/StatusWeather.h"
#include "units/UnitCreation.h"
#include "units/UnitEvents.h"
#include "units/gam2arena.h"
#include "units/gam2side.h"
#include "units/ui2game.h"

namespace {

// By speed in knots, 0 to 45 (0 to 5 share the first entry): the moving
// object's speed-table value, and the noise step added to the rear noise.
constexpr uint8_t SPEED_TABLE[Vessel::NOISE_TABLE_TOP_KNOTS + 1] = {
    0,  0,  0,  0,  0,  0,  1,  3,  4,  5,  6,  8,  9,  10, 13, 14, 15, 16, 18, 19, 20, 21, 22,
    23, 24, 24, 25, 26, 27, 28, 29, 29, 30, 30, 31, 32, 32, 33, 34, 34, 35, 35, 36, 37, 37, 38};
// Indexed by whole knots like the table above, so both need an entry for every speed up to the
// top. Up to 6 knots nothing is added, 7 knots adds 1, and 45 knots adds 45.
constexpr uint8_t NOISE_STEP[Vessel::NOISE_TABLE_TOP_KNOTS + 1] = {
    0,  0,  0,  0,  0,  0,  0,  1,  3,  5,  8,  10, 13, 15, 18, 20, 21, 23, 24, 25, 26, 28, 29,
    30, 31, 32, 33, 34, 34, 35, 36, 37, 38, 38, 39, 39, 40, 41, 42, 42, 43, 43, 44, 44, 45, 45};

// Subtracted from the speed before halving in UpdateSpecialReach.
constexpr int32_t NOISE_FREE_KNOTS = 6;

// Resource texts of the status lines: the setting after the speed (-1, then
// 0 to 3), the percent sign and endurance without limit.
constexpr int32_t TEXT_SETTING[] = {0x7B01EE, 0x7B01EF, 0x7B019B, 0x7B019C, 0x7B01F0};
constexpr int32_t TEXT_PERCENT = 0x7B0224;
constexpr int32_t VESSEL_TEXT_ENDURANCE_UNLIMITED = 0x7B020E;
constexpr int32_t TEXT_SUNK = 0x7B0223;
constexpr uint16_t CLASS_LOSS = 0x10;   // the message class of a platform lost

constexpr int REAR = 2;

}  // namespace

// Works from the points left, not the points lost: 30 left of 80 gives 100 - 37 = 63. The answer
// 100 is kept for a hull with no points left.
int32_t Vessel::GetDamagePercent() const
{
    if (damagePoints < 1)
        return 100;
    if (maxDamagePoints < 1)
        return 99;   // more points left than a whole hull has: shown as nearly gone
    // The division rounds down, so 1 point left of 1000 would give 100; the clamp holds it at 99.
    // More points left than the maximum would give a negative figure, which becomes 0.
    const int32_t percent = 100 - int32_t{damagePoints} * 100 / maxDamagePoints;
    return std::clamp<int32_t>(percent, 0, 99);
}

// Case matters here: 'G' gives 1 but 'g' gives 2. An unknown letter gives -1, which must be ruled
// out before the result is used as an index.
int Vessel::TargetClassIndex(char letter)
{
    switch (letter) {
    case 'A':
    case 'P':
        return 0;
    case 'G':
    case 'S':
        return 1;
    case 'U':
    case 'g':
        return 2;
    case 'B':
    case 'F':
        return 3;
    default:
        return -1;
    }
}

// Levels 1 to 4 leave a shrinking share of the top speed, and any higher level leaves none. The
// additions before each division round up: a top of 30 gives 24, 15, 8 and 3 knots for levels 1 to
// 4.
uint16_t Vessel::CapSpeed(uint16_t top, uint16_t level)
{
    const uint32_t t = top;
    switch (level) {
    case 0:
        return top;
    case 1:
        // The quarter is rounded up before it is tripled, so 30 gives 8 * 3 = 24, not 22.
        return static_cast<uint16_t>((t + 3) / 4 * 3);
    case 2:
        return static_cast<uint16_t>((t + 1) / 2);
    case 3:
        return static_cast<uint16_t>((t + 3) / 4);
    case 4:
        return static_cast<uint16_t>((t + 9) / 10);
    default:
        return 0;
    }
}

// Tries every plant setting at this altitude and keeps the fastest, so no order of speeds among
// the settings is assumed. The speed loss is taken from that top, not from the wanted speed: with
// a top of 30 at level 2, a wish for 20 gives 15, while a wish for 10 stays 10.
uint16_t Vessel::PlantSpeedFor(uint16_t wanted, int16_t altitude) const
{
    uint16_t top = 0;
    for (int16_t setting = PlantSetting::IDLE; setting <= PlantSetting::FLANK; ++setting)
        top = std::max(top, GetMaxSpeedAtAltitude(setting, altitude));
    return std::min(wanted, CapSpeed(top, speedLossLevel));
}

// Limits the wish before the base class sees it, so a speed order given through here cannot get
// round the speed loss.
uint16_t Vessel::SetSpeed(uint16_t wanted, int16_t altitude)
{
    return Unit::SetSpeed(PlantSpeedFor(wanted, altitude), altitude);
}

void Vessel::UpdateSpecialReach()
{
    // Only the table index is limited; noiseValue below works from the full speed.
    const uint16_t s = std::min(speed, NOISE_TABLE_TOP_KNOTS);
    speedTableValue = SPEED_TABLE[s];
    noiseValue = static_cast<uint16_t>((int32_t{speed} - NOISE_FREE_KNOTS) >> 1);
    // A third of the rear signature plus the step for the speed: at 20 knots a signature of 90
    // gives 30 + 26 = 56.
    rearNoiseValue = static_cast<uint16_t>(GetFirstSonarSignature(REAR) / 3 + NOISE_STEP[s]);
}

// Moves the loss by one level. Recovery stops at 0 and posts nothing, so the speed stays as it is
// until a new order raises it.
void Vessel::ChangeSpeedLoss(bool worse)
{
    if (!worse) {
        if (speedLossLevel > 0)
            --speedLossLevel;
        return;
    }
    ++speedLossLevel;
    // The present speed is ordered again, due at once, because the higher level may no longer
    // allow it. The speed field itself is not changed here.
    PostOrDrop(MakeSetSpeedEvent(GetID(), speed, GameTime(gam2arena::GetGameTime())));
}

// Takes the damage level as it was before the harm and adds one speed loss for each level gained
// since: from 1 to 3 makes two calls, each posting its own speed order. An unchanged or lower
// level does nothing.
void Vessel::RaiseSpeedLossSince(int32_t levelBefore)
{
    for (int32_t level = GetDamageLevel(); level > levelBefore; --level)
        ChangeSpeedLoss(true);
}

// The order written here is the format, and LoadVesselFields must read the same fields in the same
// order. The speed loss level is left out because loading derives it again.
void Vessel::SaveVesselFields(std::ostream& out) const
{
    for (uint32_t value : damageClass)
        SaveField(out, value);
    SaveField(out, damagePoints);
    SaveField(out, maxDamagePoints);
    sonarTriples[0].Save(out);
    sonarTriples[1].Save(out);
    SaveUnitRecord(out);
}

bool Vessel::LoadVesselFields(std::istream& in)
{
    for (uint32_t& value : damageClass)
        LoadField(in, value);
    LoadField(in, damagePoints);
    LoadField(in, maxDamagePoints);
    sonarTriples[0].Load(in);
    sonarTriples[1].Load(in);
    // The stream is tested first, so the unit record is not read after a failed field. On false
    // the vessel may already hold some of the loaded values.
    if (!in || !LoadUnitRecord(in))
        return false;
    // Comes last, once the saved fields are in place, and sets the loss straight from the damage
    // level without posting a speed order.
    speedLossLevel = static_cast<uint16_t>(GetDamageLevel());
    return true;
}

void Vessel::PostSunkMessage(char letter) const
{
    char words[UnitStatus::LINE_SIZE * 4] = {};
    CopyResourceText(TEXT_SUNK, words, static_cast<int32_t>(sizeof words));
    char message[256] = {};
    // Nothing is put between name and words, so any space has to come from the resource text. A
    // message too long for the buffer is cut, still terminated.
    std::snprintf(message, sizeof message, "%s%s", GetName().Text(), words);
    ui2game::PostStaffReport(GetSideID(), sideEntryID, message, CLASS_LOSS, letter);
}

// Fills the rows common to vessels from the unit's own state; the caller supplies the depth,
// second time and aircraft texts ready made. The status is cleared first, so rows not set here
// keep nothing from an earlier unit.
void Vessel::FillVesselStatus(UnitStatus& status, const char* depth, const char* secondTime,
                              const char* largestAircraft, const char* readyAircraft) const
{
    ClearUnitStatus(status);
    constexpr size_t SIZE = UnitStatus::LINE_SIZE;
    char text[SIZE * 2] = {};
    char words[SIZE] = {};
    SetStatusRow(status, UnitStatus::ROW_NAME, GetName().Text());
    SetStatusRow(status, UnitStatus::ROW_SIDE, gam2side::GetBaseName(GetSideID()));
    SetStatusRow(status, UnitStatus::ROW_CLASS, GetClassName().Text());
    // Whole degrees, with the fraction dropped.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(GetCourse() / ANGLE_PER_DEGREE));
    SetStatusRow(status, UnitStatus::ROW_COURSE, text);
    // A vessel lying stopped reads "Stopped", not the setting her plant keeps.
    const int16_t setting = speed == 0 ? -1 : std::clamp<int16_t>(GetPlantSetting(), -1, PlantSetting::FLANK);
    // The shift by one maps setting -1 to the first text, and the clamp above keeps the index
    // inside the table.
    CopyResourceText(TEXT_SETTING[setting + 1], words, static_cast<int32_t>(SIZE));
    std::snprintf(text, sizeof text, "%u %s", unsigned{speed}, words);
    SetStatusRow(status, UnitStatus::ROW_SPEED, text);
    SetStatusRow(status, UnitStatus::ROW_DEPTH, depth);
    CopyResourceText(TEXT_PERCENT, words, static_cast<int32_t>(SIZE));
    std::snprintf(text, sizeof text, "%d%s", static_cast<int>(GetDamagePercent()), words);
    SetStatusRow(status, UnitStatus::ROW_DAMAGE, text);
    // An endurance of -1 stands for no limit and must be caught before it is formatted as a time.
    const int32_t endurance = GetEndurance();
    if (endurance == -1)
        CopyResourceText(VESSEL_TEXT_ENDURANCE_UNLIMITED, text, static_cast<int32_t>(SIZE));
    else
        FormatStatusTime(endurance, text);
    SetStatusRow(status, UnitStatus::ROW_FUEL, text);
    SetStatusRow(status, UnitStatus::ROW_BATTERY, secondTime);
    CopyResourceText(HasActiveEmitter() ? STATUS_EMITTING_TEXT : STATUS_SILENT_TEXT, text, static_cast<int32_t>(SIZE));
    SetStatusRow(status, UnitStatus::ROW_EMCON, text);
    SetStatusRow(status, UnitStatus::ROW_MISSION, gam2side::GetUnitMissionInfo(GetID()));
    SetStatusRow(status, UnitStatus::ROW_RUNWAY, largestAircraft);
    SetStatusRow(status, UnitStatus::ROW_READY_AIRCRAFT, readyAircraft);
    PutWeatherLines(status, GetPosition());
    SetStatusRowNumber(status, UnitStatus::ROW_ACTIVE_COMM, GetLinkReach1());
    SetStatusRowNumber(status, UnitStatus::ROW_PASSIVE_COMM, GetLinkReach0());
    GetConditionText(status.damageReport, UnitStatus::DAMAGE_REPORT_SIZE);
}

// Builds the vessel afresh from her annex record while keeping her name, side and speed order.
// Side and name are read before the components are cleared, and the name is held as a copy because
// the build may set another.
void Vessel::RebuildFromAnnex()
{
    const uint16_t side = GetSideID();
    const bool sideExists = gam2arena::SideExists(side);
    const NameString keptName = GetName();
    LeaveDataLink();
    UnitFromAnnex::ClearComponents(*this);
    BuildFromAnnex(GetAnnexID());
    SetName(keptName.Text());
    // Goes through SetSpeed so that the rebuilt plant and the current speed loss limit the speed
    // again.
    SetSpeed(speed, PositionObject::GetAltitude());
    // Joins the side only if it existed when the rebuild began.
    if (sideExists)
        gam2side::AddUnit(side, GetID());
}
