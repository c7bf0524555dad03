// Status.cpp: the unit information texts. A unit of the player's view speaks
// for itself; anything else is shown as the current side knows it.
#include "units/Status.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/ErrorReport.h"
#include "core/ResourceLoader.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "units/Group.h"
#include "units/Unit.h"
#include "world/game2ui.h"

namespace {

// Builds the texts of the unit information windows in buffers the callers own. The status, weapons
// and sensor calls first ask whether the unit id belongs to the player's view. If it does, the
// live unit writes its own text; if not, the status and sensor calls turn to the current side's
// contact, while the weapons call gives a fixed refusal. The roster and facilities calls skip that
// question and share one walk over a group's members. Fixed wording comes from the resource loader
// by number.
constexpr int32_t TEXT_NO_SELECTION = 0x7B0225;
constexpr int32_t TEXT_NO_SENSORS = 0x7B0226;
constexpr int32_t TEXT_UNIT_GONE = 0x7B0227;
constexpr int32_t TEXT_NOT_OURS = 0x7B0228;

// Writes the names of the group's members that exist and pass `keep`, one a
// line, cut at size - 1 and terminated.
void WriteMemberNames(const Group& group, bool (*keep)(const Unit&), char* out, int32_t size)
{
    int32_t used = 0;
    // The bound keeps one byte back for the terminator, so a full buffer ends the walk early.
    for (const GroupEntry* e = group.members.First(); e != nullptr && used < size - 1; e = e->GetNext()) {
        const Unit* member = gam2arena::FindUnit(e->GetKey());
        if (member == nullptr || !keep(*member))
            continue;
        const char* name = member->GetName().Text();
        const int32_t length = static_cast<int32_t>(std::strlen(name));
        const int32_t room = size - 1 - used;
        // A name that does not fit is cut, not dropped: with size 8, "Alpha" and "Bravo" give
        // "Alpha", a line break and "B", which is 7 characters plus the terminator.
        const int32_t take = std::min(length, room);
        std::memcpy(out + used, name, static_cast<size_t>(take));
        used += take;
        if (used < size - 1)
            out[used++] = '\n';
    }
    out[used] = '\0';
}

bool AnyMember(const Unit&) { return true; }
bool IsFacility(const Unit& unit) { return unit.GetTypeLetter() == 'F'; }

// The group behind unitID when its type letter is one of `letters`; null
// otherwise.
const Group* FindMemberHolder(uint16_t unitID, const char* letters)
{
    const Unit* unit = unitID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
    if (unit == nullptr || std::strchr(letters, unit->GetTypeLetter()) == nullptr)
        return nullptr;
    // The letter alone does not prove the type; the cast gives null if the unit is not a Group.
    return dynamic_cast<const Group*>(unit);
}

// Starts a list text: false when there is nothing to write (a null or empty
// buffer, or unit id 0, which gives the empty text).
bool StartListText(uint16_t unitID, char* out, int32_t size)
{
    if (out == nullptr || size <= 0)
        return false;
    if (unitID == 0) {
        out[0] = '\0';
        return false;
    }
    return true;
}

}  // namespace

void CopyResourceText(int32_t number, char* out, int32_t size)
{
    // Emptied first, so that a missing loader or text still leaves a terminated string.
    out[0] = '\0';
    if (TheResourceLoader == nullptr)
        return;
    if (const char* words = TheResourceLoader->Get(number)) {
        std::snprintf(out, static_cast<size_t>(size), "%s", words);
        // The words are released only after the copy, and only when Get returned some.
        TheResourceLoader->Free(number);
    }
}

void ClearUnitStatus(UnitStatus& status)
{
    for (char* line : status.lines)
        line[0] = '\0';
    status.damageReport[0] = '\0';
    status.lineCount = UnitStatus::KIND_CLEARED;
}

void SetStatusRow(UnitStatus& status, int row, const char* text)
{
    if (row < 0 || row >= UnitStatus::LINE_COUNT)
        return;
    // Passing the text as an argument keeps any percent sign in it literal.
    std::snprintf(status.lines[row], UnitStatus::LINE_SIZE, "%.32s", text != nullptr ? text : "");
}

void SetStatusRowNumber(UnitStatus& status, int row, uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    SetStatusRow(status, row, text);
}

void GetUnitStatusText(uint16_t unitID, UnitStatus* statusInfo)
{
    if (statusInfo == nullptr) {
        FatalError("Status.cpp::GetUnitStatusText:  statusInfo == NULL");
        return;   // FatalError may return
    }
    if (unitID == 0) {
        CopyResourceText(TEXT_NO_SELECTION, statusInfo->lines[UnitStatus::ROW_NO_SELECTION], UnitStatus::LINE_SIZE);
        statusInfo->lineCount = 0;
        return;
    }
    // The view is asked before the unit is looked up, so an id in the view whose unit no longer
    // exists gives an empty panel and does not fall back to a contact.
    if (game2ui::IsContactOfPlayer(unitID)) {
        if (const Unit* unit = gam2arena::FindUnit(unitID))
            unit->GetStatus(*statusInfo);
        else
            statusInfo->lineCount = 0;
        return;
    }
    const int answer = contact_status::ShowContactStatus(unitID, *statusInfo);
    if (answer == 0)
        statusInfo->lineCount = 0;
}

void GetUnitWeaponsText(uint16_t unitID, char* out, int32_t size)
{
    if (!StartListText(unitID, out, size))
        return;
    if (!game2ui::IsContactOfPlayer(unitID)) {
        CopyResourceText(TEXT_NOT_OURS, out, size);
        return;
    }
    if (const Unit* unit = gam2arena::FindUnit(unitID))
        unit->GetWeaponsListText(out, size);
    else
        CopyResourceText(TEXT_UNIT_GONE, out, size);
}

// The no-sensors text is reached in two ways: the id is in the view but its unit is gone, or the
// contact side answers 0.
void GetUnitSensorText(uint16_t unitID, char* out, int32_t size)
{
    if (!StartListText(unitID, out, size))
        return;
    if (game2ui::IsContactOfPlayer(unitID)) {
        if (const Unit* unit = gam2arena::FindUnit(unitID)) {
            unit->GetSensorListText(out, size);
            return;
        }
    } else {
        const int answer = contact_status::ShowContactSensors(unitID, out, size);
        if (answer != 0)
            return;   // written, or no current side: the buffer stands
    }
    CopyResourceText(TEXT_NO_SENSORS, out, size);
}

void GetGroupRosterText(uint16_t unitID, char* out, int32_t size)
{
    if (out == nullptr || size <= 0)
        return;
    // Emptied before the lookup, so id 0, an unknown unit or a wrong type letter all read as an
    // empty list.
    out[0] = '\0';
    if (const Group* group = FindMemberHolder(unitID, "GA"))
        WriteMemberNames(*group, AnyMember, out, size);
}

void GetBaseFacilitiesText(uint16_t unitID, char* out, int32_t size)
{
    if (out == nullptr || size <= 0)
        return;
    out[0] = '\0';
    if (const Group* base = FindMemberHolder(unitID, "B"))
        WriteMemberNames(*base, IsFacility, out, size);
}

void FormatStatusTime(int32_t seconds, char* out)
{
    // Negative counts become 0 before the unsigned arithmetic; 3725 gives 1:02:05, and hours run
    // on past 24 without rolling into days.
    const uint32_t s = seconds > 0 ? static_cast<uint32_t>(seconds) : 0;
    std::snprintf(out, 32, "%u:%02u:%02u", s / 3600, s % 3600 / 60, s % 3600 % 60);
}
