// CombatReport.cpp: the message log's lines of a fight for the player's side.
#include "engagement/CombatReport.h"

#include <string>

#include "annex/AnnexTables.h"
#include "annex/WeaponAnnex.h"
#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/WeaponRun.h"
#include "units/Unit.h"
#include "units/Weapon.h"
#include "world/Game2UI2.h"

namespace combat_report {

// A contact this many game seconds old or less names its unit in a hit line.
constexpr uint32_t FRESH_SECONDS = 30;

bool Fresh(const Contact* contact)
{
    return contact != nullptr && gam2arena::GetGameTime() - contact->lastDetection.Get() <= FRESH_SECONDS;
}

std::string ContactName(const Contact& contact)
{
    char name[NameString::SIZE + 8] = {};
    contact.GetName(name);
    return name;
}

// An own unit as the player reads it: its label, a blank and its name,
// without the blanks the label pads itself with.
std::string OwnName(const Unit& unit)
{
    std::string label = unit.GetLabel();
    label.erase(0, label.find_first_not_of(' '));
    label.erase(label.find_last_not_of(' ') + 1);
    return label.empty() ? std::string(unit.GetName().Text()) : label + " " + unit.GetName().Text();
}

// Whether the unit is one of the player's: in the side's record, or of the
// player's side (a guided weapon leaves its side record once it runs on its
// own seeker, and stays the player's).
bool Own(const Unit& unit, const SideContacts& side)
{
    const uint16_t player = Game2UI2::GetCurrentSideID();
    return unit.sideEntryID == side.GetKey() || (player != 0 && unit.GetSideID() == player);
}

// The end of a destroyed unit of this letter.
int32_t EndText(char letter)
{
    switch (letter) {
    case 'S':
    case 'U':
        return CombatReport::SUNK_TEXT;
    case 'P':
    case 'W':
        return CombatReport::SHOT_DOWN_TEXT;
    default:
        return CombatReport::DESTROYED_TEXT;
    }
}

}  // namespace combat_report

void CombatReport::Launch(const Unit& launcher, uint16_t weaponID, uint8_t count, uint16_t targetID)
{
    using namespace combat_report;
    SideContacts* const side = gam2arena::GetCurrentSide();
    if (side == nullptr || count == 0 || !Own(launcher, *side))
        return;
    const WeaponAnnex* const record = Annex::FindWeapon(weaponID);
    std::string line = launcher.GetName().Text() + WeaponRun::Text(FIRED_TEXT);
    if (count > 1)
        line += std::to_string(count) + " ";
    line += record != nullptr ? record->className.Text() : WeaponRun::Text(UNKNOWN_WEAPON_TEXT);
    if (targetID != 0) {
        line += WeaponRun::Text(AT_TEXT);
        const Unit* const target = gam2arena::FindUnit(targetID);
        if (target != nullptr && Own(*target, *side))
            line += OwnName(*target);
        else if (const Contact* contact = side->GetContact(targetID); contact != nullptr)
            line += ContactName(*contact);
        else
            line += WeaponRun::Text(UNKNOWN_TARGET_TEXT);
    }
    WeaponRun::PostMessage(line + WeaponRun::Text(FULL_STOP_TEXT));
}

bool CombatReport::Hit(const Weapon& weapon, const Unit& target)
{
    using namespace combat_report;
    SideContacts* const side = gam2arena::GetCurrentSide();
    if (side == nullptr)
        return false;
    const bool weaponOwn = Own(weapon, *side);
    std::string targetText;
    std::string verb;
    bool targetKnown = true;
    const bool targetOwn = Own(target, *side);
    // A target the side's own weapon was fired at is named by the side's
    // contact on it however old; any other only by a fresh one.
    if (targetOwn) {
        targetText = OwnName(target);
        verb = WeaponRun::Text(KNOWN_VERB_TEXT);
    } else if (const Contact* contact = side->GetContact(target.GetID());
               contact != nullptr && (weaponOwn || Fresh(contact))) {
        targetText = ContactName(*contact);
        verb = WeaponRun::Text(KNOWN_VERB_TEXT);
    } else {
        targetText = WeaponRun::Text(UNKNOWN_TARGET_TEXT);
        targetKnown = false;
    }
    std::string weaponText;
    bool weaponKnown = true;
    // The side's own weapon always by its label and name, in its side's
    // record or out of it on its own seeker, even when the side also holds
    // a contact on it; another side's by the side's fresh contact on it.
    const Contact* const weaponContact = side->GetContact(weapon.GetID());
    if (weaponOwn) {
        weaponText = OwnName(weapon);
    } else if (Fresh(weaponContact)) {
        weaponText = ContactName(*weaponContact);
    } else {
        weaponKnown = false;
        weaponText = WeaponRun::Text(UNKNOWN_WEAPON_TEXT);
    }
    const bool weaponLeads = weaponKnown && !targetOwn;
    if (weaponLeads)
        verb = WeaponRun::Text(WEAPON_VERB_TEXT);
    const bool known = targetKnown || weaponKnown;
    const char letter = target.GetTypeLetter();
    if (known && (letter == 'S' || letter == 'U' || targetOwn || weaponOwn))
        WeaponRun::PostMessage(weaponLeads ? weaponText + verb + targetText : targetText + verb + weaponText);
    return known;
}

void CombatReport::Kill(const Unit& victim)
{
    PostKillLine(KillLine(victim));
}

std::string CombatReport::KillLine(const Unit& victim)
{
    using namespace combat_report;
    SideContacts* const side = gam2arena::GetCurrentSide();
    if (side == nullptr || Own(victim, *side))
        return std::string();
    const Contact* const contact = side->GetContact(victim.GetID());
    if (contact == nullptr)
        return std::string();
    return ContactName(*contact) + WeaponRun::Text(EndText(victim.GetTypeLetter()));
}

void CombatReport::PostKillLine(const std::string& line)
{
    if (!line.empty())
        WeaponRun::PostMessage(line);
}
