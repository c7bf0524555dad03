// WeaponReport.cpp: the weapon page of the database viewer. The warhead
// text is worked out apart for the two table sets: the scenario's records
// answer through the weapon's own questions, the viewer's through the
// viewer's warhead table, where a missing warhead is only logged.
#include "windows/WeaponReport.h"

#include <string>
#include <string_view>

#include "annex/AnnexTables.h"
#include "annex/DBEnum.h"
#include "annex/TempAnnex.h"
#include "core/ErrorReport.h"
#include "core/ResourceLoader.h"
#include "windows/DatabaseReport.h"

namespace weapon_report {

// Target classes for which the surface and the air hit lines are shown; a
// weapon attacking radars (0x10) shows a line only when its value is set.
constexpr uint32_t SURFACE_LINE_CLASSES = 0x1FE3;
constexpr uint32_t AIR_LINE_CLASSES = 0x0C;
constexpr uint32_t RADAR_CLASS = 0x10;
// The air hit value is stored 30 below the chance shown.
constexpr int AIR_CHANCE_OFFSET = 30;
// Warhead type bits: a sub-munition carrier (the damage field names a
// weapon) and the nuclear types.
constexpr uint32_t SUBMUNITION_WARHEAD = 0x2;
constexpr uint32_t NUCLEAR_WARHEADS = 0x7000;

constexpr std::string_view TEXT_NOT_FOUND = "Weapon Text Resource NotFound!";
constexpr std::string_view VIEWER_WARHEAD_MISSING = "tempAnnexWarhead:: warhead annex entry not found  # ";

// The highest speed over the weapon's propulsion records that the table
// holds (0 when none is found).
uint16_t FindTopSpeed(const WeaponAnnex& weapon, const AnnexTable<PropulsionAnnex>* table)
{
    uint16_t top = 0;
    if (table == nullptr)
        return top;
    for (const IDNode* id = weapon.propulsionIDs.First(); id; id = id->GetNext())
        if (const PropulsionAnnex* plant = table->Find(id->GetKey()))
            if (plant->GetTopSpeed() > top)
                top = plant->GetTopSpeed();
    return top;
}

// The first of the weapon's warheads, in list order, whose type is exactly
// the sub-munition type; null when none is in the table.
const WarheadAnnex* FindSubmunition(const WeaponAnnex& weapon, const AnnexTable<WarheadAnnex>* table)
{
    if (table == nullptr)
        return nullptr;
    for (const IDNode* id = weapon.warheadIDs.First(); id; id = id->GetNext()) {
        const WarheadAnnex* warhead = table->Find(id->GetKey());
        if (warhead != nullptr && warhead->GetWarheadType() == SUBMUNITION_WARHEAD)
            return warhead;
    }
    return nullptr;
}

// The warhead text of a scenario record: NUCLEAR, the sub-munition's name,
// or the damage points.
void WriteScenarioWarhead(ReportStream& out, const WeaponAnnex& weapon)
{
    if (weapon.HasNuclearWarhead()) {
        out.Put("NUCLEAR");
        return;
    }
    if ((weapon.GetWarheadTypeMask() & SUBMUNITION_WARHEAD) != 0)
        if (const WarheadAnnex* carried = FindSubmunition(weapon, Annex::Tables().Warheads())) {
            out.Put(carried->name);
            return;
        }
    out.Number(weapon.GetDamagePoints()).Put(" DP");
}

// The warhead text of a viewer record, over the warheads the viewer's table
// holds; each one missing is logged. Damage is compared on 16 bits, as the
// weapon's own damage points are.
void WriteViewerWarhead(ReportStream& out, const WeaponAnnex& weapon)
{
    const AnnexTable<WarheadAnnex>* const table = TempAnnexWarhead();
    uint32_t types = 0;
    uint16_t damage = 0;
    for (const IDNode* id = weapon.warheadIDs.First(); id; id = id->GetNext()) {
        const WarheadAnnex* warhead = table != nullptr ? table->Find(id->GetKey()) : nullptr;
        if (warhead == nullptr) {
            const std::string line = std::string(VIEWER_WARHEAD_MISSING) + std::to_string(id->GetKey());
            PostToMessageLog(line.c_str());
            continue;
        }
        types |= warhead->GetWarheadType();
        // Types 0 and 1 do no damage; a carrier's damage field names a weapon.
        if (warhead->GetWarheadType() <= SUBMUNITION_WARHEAD)
            continue;
        const uint16_t points = warhead->count == 0
                                    ? warhead->damage
                                    : static_cast<uint16_t>(uint32_t{warhead->damage} * warhead->count);
        if (points > damage)
            damage = points;
    }
    if ((types & NUCLEAR_WARHEADS) != 0)
        out.Put("NUCLEAR");
    else if ((types & SUBMUNITION_WARHEAD) == 0)
        out.Number(damage).Put(" DP");
    else if (const WarheadAnnex* carried = FindSubmunition(weapon, table))
        out.Put(carried->name);
    else
        out.Put(" WEAPON");
}

// The description, or the fallback line; a text that fits ends with a line
// feed, a cut one and the fallback without.
void WriteDescription(ReportStream& out, int32_t number)
{
    const bool present = TheResourceLoader != nullptr && TheResourceLoader->BlockSize(number) > 0;
    if (!present) {
        out.Put(TEXT_NOT_FOUND);
        return;
    }
    if (out.Description(number, TEXT_NOT_FOUND))
        out.Line();   // dropped when the text took the room left
}

}  // namespace weapon_report

bool WeaponReport(uint16_t weaponID, char* buffer, uint16_t length)
{
    const WeaponAnnex* weapon = FindScenarioRecord(Annex::Tables().Weapons(), weaponID);
    bool fromFiles = false;
    if (weapon == nullptr) {
        // The viewer's table set is the one asked, also when it lacks the
        // record too.
        LoadTempAnnexWeapon(weaponID);
        weapon = FindScenarioRecord(TempAnnexWeapon(), weaponID);
        fromFiles = true;
    }
    gRecordFromFiles = fromFiles;
    if (weapon == nullptr)
        return false;
    const uint16_t topSpeed =
        weapon_report::FindTopSpeed(*weapon, fromFiles ? TempAnnexPropuls() : Annex::Tables().Propulsions());
    const uint32_t mask = weapon->GetTargetMask();

    ReportStream out(buffer, length);
    out.Label("Weapon Name : ").JoinedName(weapon->className, weapon->secondName).Line();
    if (topSpeed != 0)
        out.Label("Max Speed   : ").Number(topSpeed).Put(" knots").Line();
    if (weapon->length != 0)
        out.Label("Length               : ").Tenths(weapon->length).Put(" meters    ").Line();
    if (weapon->span != 0)
        out.Label("Span                 : ").Tenths(weapon->span).Put(" meters").Line();
    if (weapon->weight != 0)
        out.Label("Weight               : ").Number(weapon->weight).Put(" kg").Line();
    if ((mask & weapon_report::SURFACE_LINE_CLASSES) != 0 || ((mask & weapon_report::RADAR_CLASS) != 0 && weapon->surfaceChance != 0)) {
        out.Label("Surface % Hit (Near) : ").Number(weapon->surfaceChance).Put("    ").Line();
        out.Label("              (Far)  : ").Number(weapon->surfaceChanceFar).Line();
    }
    if ((mask & weapon_report::AIR_LINE_CLASSES) != 0 || ((mask & weapon_report::RADAR_CLASS) != 0 && weapon->airChance != 0)) {
        const int air = weapon->airChance + weapon_report::AIR_CHANCE_OFFSET;
        out.Label("Air     % Hit (Near) : ").Number(air).Line();
        out.Label("              (Far)  : ").Number(air).Line();
    }
    if (weapon->climbRate != 0)
        out.Label("Climb Rate           : ").Number(weapon->climbRate).Put(" m/s at SL").Line();
    out.Label("Warhead              : ");
    if (fromFiles)
        weapon_report::WriteViewerWarhead(out, *weapon);
    else
        weapon_report::WriteScenarioWarhead(out, *weapon);
    out.Line();
    out.Label("Range (Maximum)      : ").Tenths(weapon->maxRange).Put(" nm     ").Line();
    out.Label("      (Minimum)      : ").Tenths(weapon->minRange).Put(" nm").Line();
    out.Put("Legal Targets ").Line();
    for (int bit = 0; bit < 32; ++bit) {
        const uint32_t targetClass = uint32_t{1} << bit;
        if ((mask & targetClass) == 0)
            continue;
        char name[DBEnum::NAME_SIZE];
        DBEnum::GetTargetClassName(targetClass, name);
        out.Put('\t').Put(std::string_view(name)).Line();
    }
    out.Line();
    weapon_report::WriteDescription(out, weapon->GetTextResource());
    return true;
}
