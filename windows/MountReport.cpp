// MountReport.cpp: the viewer's mount page and the status table of a
// unit's mount, magazine or aircraft load.
#include "windows/MountReport.h"

#include <string_view>

#include "annex/AnnexTables.h"
#include "annex/TempAnnex.h"
#include "units/Mount.h"
#include "windows/DatabaseReport.h"

namespace mount_report {

// A negative rate byte counts 30-second periods per round.
constexpr int SECONDS_PER_RATE_PERIOD = 30;

// Column widths of the status table.
constexpr int NAME_COLUMNS = 31;

constexpr int RATE_COLUMNS = 6;
constexpr int HELD_COLUMNS = 4;
constexpr int CAPACITY_COLUMNS = 3;
// Equals RATE_COLUMNS plus the blank put after the rate (6 + 1), so the rounds held by a loadout
// stand in the same column as those of a mount or magazine.
constexpr int LOADOUT_GAP = 7;   // where a mount shows its rate
constexpr int MAXIMUM_COLUMNS = 4;

// The rate shown for the record's rate byte, read as a signed byte.
int ShownRate(uint8_t rateByte)
{
    // The cast brings back the sign: byte 0xFE becomes -2 and is shown as -2 * -30 = 60, while
    // 0x05 stays 5. Without it 0xFE would be shown as 254.
    const int rate = static_cast<int8_t>(rateByte);
    return rate >= 0 ? rate : rate * -SECONDS_PER_RATE_PERIOD;
}

std::string_view StateWord(const Mount& mount)
{
    switch (mount.GetState()) {
    case Mount::STATE_READY:
        // The ready state alone does not decide the word: a nonzero transferBlock turns it into
        // ENGAGED. Each word carries its own line end, so the caller adds none after it.
        return mount.transferBlock != 0 ? "ENGAGED\r\n" : "READY\r\n";
    case Mount::STATE_BUSY:
        return "RELOADING\r\n";
    case Mount::STATE_DAMAGED:
        return "DAMAGED\r\n";
    case Mount::STATE_DESTROYED:
        return "DESTROYED\r\n";
    default:
        return "--\r\n";
    }
}

// The text left-aligned in `width` columns (a longer text is not cut).
void PutLeft(ReportStream& out, std::string_view text, int width)
{
    // The padding is measured from this position, so it has to be read before the text is put.
    const uint16_t start = out.Length();
    out.Put(text).PadFrom(start, width);
}

// Rounds held over all entries, counted whether or not the weapon is known.
uint32_t CountHeld(const Mount& mount)
{
    uint32_t held = 0;
    // A weapon the scenario lacks adds to this sum but gets no line in the table, so the header's
    // total can be higher than the sum of the lines below it.
    for (const WeaponRec* entry = mount.weapons.First(); entry; entry = entry->GetNext())
        held += entry->shotsLeft;
    return held;
}

}  // namespace mount_report

bool MountReport(uint16_t mountID, char* buffer, uint16_t length)
{
    // The scenario table is asked first, so its record wins when both tables hold the ID.
    const MountAnnex* mount = FindScenarioRecord(Annex::Tables().Mounts(), mountID);
    bool fromFiles = false;
    if (mount == nullptr) {
        mount = FindScenarioRecord(TempAnnexMount(), mountID);
        if (mount == nullptr)
            return false;
        fromFiles = true;
    }
    // Set only after a record is found, and before the stream touches the buffer, so that a failed
    // lookup changes neither.
    gRecordFromFiles = fromFiles;
    ReportStream out(buffer, length);
    out.Label("Mount Name   : ").Put(mount->name).Line();
    out.Label("Rate Of Fire : ").Number(mount_report::ShownRate(mount->rateOfFire)).Line();
    out.Label("Capacity     : ").Number(mount->capacity).Line();
    out.Line();
    return true;
}

bool MountStatusText(const Mount& mount, char* buffer, uint16_t length)
{
    // Made before the lookups, unlike in MountReport, so that a return of false leaves an empty
    // text instead of the buffer's old content.
    ReportStream out(buffer, length);
    const AnnexTables& tables = Annex::Tables();
    const uint32_t held = mount_report::CountHeld(mount);
    // mountAnnexID is a key into one of three tables, and the kind bits tell which. The loadout
    // bit is tested first and so wins over the magazine bit.
    if ((mount.capabilities & Mount::LOADOUT) != 0) {
        const LoadoutAnnex* load = FindScenarioRecord(tables.Loadouts(), mount.mountAnnexID);
        if (load == nullptr)
            return false;
        mount_report::PutLeft(out, load->name.Text(), mount_report::NAME_COLUMNS);
        out.Blanks(mount_report::LOADOUT_GAP).Number(held, mount_report::HELD_COLUMNS).CrLf();
    } else {
        const MountAnnex* record = FindScenarioRecord(
            (mount.capabilities & Mount::MAGAZINE) != 0 ? tables.Magazines() : tables.Mounts(), mount.mountAnnexID);
        if (record == nullptr)
            return false;
        mount_report::PutLeft(out, record->name.Text(), mount_report::NAME_COLUMNS);
        out.Number(mount_report::ShownRate(record->rateOfFire), mount_report::RATE_COLUMNS).Put(' ').Number(held, mount_report::HELD_COLUMNS).Put('/');
        const uint16_t start = out.Length();
        // Padded on the right, so the digits follow the slash directly and the state word still
        // starts in a fixed column: capacity 8 takes up three columns.
        out.Number(record->capacity).PadFrom(start, mount_report::CAPACITY_COLUMNS);
        out.Blanks(4).Put(mount_report::StateWord(mount));
    }
    for (const WeaponRec* entry = mount.weapons.First(); entry; entry = entry->GetNext()) {
        if (entry->shotsLeft == 0)
            continue;
        const WeaponAnnex* weapon = FindScenarioRecord(tables.Weapons(), entry->weaponID);
        if (weapon == nullptr)
            continue;
        out.Blanks(4);
        const uint16_t start = out.Length();
        out.JoinedName(weapon->className, weapon->secondName).PadFrom(start, mount_report::NAME_COLUMNS);
        // The indent, name and gap make 4 + 31 + 3 = 38 columns, the same as the header's 31 + 6 +
        // 1, so the counts and slashes line up below each other.
        out.Blanks(3).Number(entry->shotsLeft, mount_report::HELD_COLUMNS).Put('/');
        const uint16_t maximumStart = out.Length();
        out.Number(entry->secondValue).PadFrom(maximumStart, mount_report::MAXIMUM_COLUMNS);
        out.Put("    ").CrLf();
    }
    return true;
}
