// LoadoutReport.cpp: the viewer's table of an aircraft loadout's weapons
// and stores.
#include "windows/LoadoutReport.h"

#include <cstring>

#include "annex/AnnexTables.h"
#include "annex/TempAnnex.h"
#include "core/ErrorReport.h"
#include "windows/DatabaseReport.h"

namespace loadout_report {

// A row is 28 + 2 + 3 = 33 columns when the name and the number fit.
constexpr int NAME_COLUMNS = 28;

constexpr int QUANTITY_COLUMNS = 3;

}  // namespace loadout_report

// Follows each id in the load to its weapon record, which gives the quantity, and from there to
// the weapon, which gives the names.
bool LoadoutReport(uint16_t loadoutID, char* buffer, uint16_t length)
{
    ReportStream out(buffer, length);
    const AnnexTables& tables = Annex::Tables();
    const LoadoutAnnex* load = FindReportRecord(tables.Loadouts(), TempAnnexLoadout(), loadoutID);
    // False means no such loadout, not an empty buffer: the text has already been put out.
    if (load == nullptr) {
        out.Put("Internal fuel and stores only");
        return false;
    }
    out.Put(" Weapon/Store           Quan.");
    for (const IDNode* id = load->weaponRecIDs.First(); id; id = id->GetNext()) {
        const WeaponRec* record = FindReportRecord(tables.WeaponRecs(), TempAnnexWeapRec(), id->GetKey());
        // A broken link costs only its own row; the loop goes on with the next id.
        if (record == nullptr) {
            PostToMessageLog("Loadout error: weapon list corrupt");
            out.Put('\0');
            continue;
        }
        const WeaponAnnex* weapon = FindReportRecord(tables.Weapons(), TempAnnexWeapon(), record->weaponID);
        if (weapon == nullptr) {
            PostToMessageLog("Loadout error: weapon record corrupt.");
            out.Put('\0');
            continue;
        }
        // The joined name right-aligned: measure it first, then pad before.
        const size_t second = strnlen(weapon->secondName.Text(), NameString::SIZE);
        // Bounded by SIZE, so a name without a terminator is not read past its array.
        const size_t first = strnlen(weapon->className.Text(), NameString::SIZE);
        // The extra 1 is the space between the names: lengths 6 and 4 make 11, leaving 17 blanks
        // before them.
        const int nameLength = static_cast<int>(first + (second != 0 ? second + 1 : 0));
        out.Line().Blanks(loadout_report::NAME_COLUMNS - nameLength).JoinedName(weapon->className, weapon->secondName);
        out.Blanks(2).Number(record->shotsLeft, loadout_report::QUANTITY_COLUMNS);
    }
    // Also true when the list was empty or its entries were skipped.
    return true;
}
