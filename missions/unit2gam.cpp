// unit2gam.cpp: the victory entry points over the side manager's sides, the
// bodies of the victory members of the unit model's and the weapon code's
// records (unit2gam_calls), and the missions' forwarders of the launch
// resets, through MissionsCalls.
#include "missions/unit2gam.h"

#include <sstream>

#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "engagement/WeaponFireCalls.h"
#include "missions/SideManager.h"
#include "missions/VictoryManager.h"
#include "missions/ui2game.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "units/unit2gam.h"
#include "world/Game2UI2.h"

namespace {

// Set once the all-units-lost question has been shown; it is asked once per
// program run, also over several scenarios.
bool gAllUnitsLostAsked = false;

// The installed side manager's side of that id; null without the manager or
// the side.
const Side* FindInstalledSide(uint16_t sideID)
{
    const SideManager* const sides = InstalledSideManager();
    return sides ? sides->GetSide(sideID) : nullptr;
}

// The victory manager of the installed side manager's side of that id; null
// without the manager, the side or its victory manager.
VictoryManager* FindSideVictoryManager(uint16_t sideID)
{
    const Side* const side = FindInstalledSide(sideID);
    return side ? side->GetVictoryManager() : nullptr;
}

// The side's manager without reporting anything; null when the side or its
// manager is missing. sideID 0 is the player's side.
VictoryManager* FindManagerQuietly(uint16_t sideID)
{
    if (sideID == 0)
        sideID = Game2UI2::GetCurrentSideID();
    return FindSideVictoryManager(sideID);
}

// Runs `visit` on every side's manager in identifier order; `owner` names
// the entry point in the error boxes of a missing side manager or manager.
// False without a side manager.
template <typename Visit>
bool VisitManagers(const char* owner, Visit visit)
{
    const SideManager* const sides = InstalledSideManager();
    if (sides == nullptr) {
        ErrorBox((std::string(owner) + " : sideMan is NULL").c_str());
        return false;
    }
    // The ids first: a visit looks each side up afresh.
    std::vector<uint16_t> ids;
    for (const Side* side = sides->GetFirstSide(); side != nullptr; side = side->GetNext())
        ids.push_back(side->GetID());
    for (uint16_t sideID : ids) {
        VictoryManager* const manager = FindSideVictoryManager(sideID);
        if (manager == nullptr) {
            ErrorBox((std::string(owner) + " : vicMan is NULL").c_str());
            continue;
        }
        visit(*manager);
    }
    return true;
}

}  // namespace

namespace unit2gam_calls {

// The unit model's and the weapon code's forms of the kind-loss report.
void RecordPlaneLoss(uint16_t sideID, uint16_t planeAnnexID, uint8_t code, uint16_t count)
{
    unit2gam::RecordKindLossOfSides(sideID, planeAnnexID, code, count);
}

void RecordWeaponsSpent(uint8_t side, uint16_t weaponID, char letter, uint16_t count)
{
    unit2gam::RecordKindLossOfSides(side, weaponID, static_cast<uint8_t>(letter), count);
}

// Texts of the weapon code's records without a side manager, or without a
// victory manager for the weapon's side.
constexpr int32_t NO_SIDE_MANAGER_TEXT = 0x7B0261;
constexpr int32_t NO_WEAPON_MANAGER_TEXT = 0x7B0260;

// The victory manager of the weapon's side; both missing cases are fatal.
VictoryManager* FindWeaponSideManager(uint16_t side)
{
    if (InstalledSideManager() == nullptr) {
        ReportResourceText(NO_SIDE_MANAGER_TEXT, "RecordHit", &FatalError);
        return nullptr;
    }
    VictoryManager* const manager = FindSideVictoryManager(side);
    if (manager == nullptr)
        ReportResourceText(NO_WEAPON_MANAGER_TEXT, "RecordHit", &FatalError);
    return manager;
}

// A weapon's hit on a unit of a side the weapon's side is neutral toward:
// the weapon side's manager records the violation against the target's
// side, the target's record id naming the platform.
void RecordWeaponViolation(uint16_t side, bool hostile, uint16_t otherSide, uint16_t violatedID,
                           uint16_t violatingID)
{
    if (VictoryManager* manager = FindWeaponSideManager(side)) {
        Unit* violated = gam2arena::FindUnit(violatedID);
        manager->RecordPlatformViolation(otherSide, hostile ? 1 : 0, violated, violated, violatingID);
    }
}

// A weapon's hit on a unit of a friendly side: the weapon side's manager
// records the pair (the target, the launcher) for the target's side.
void RecordWeaponUnitEvent(uint16_t side, uint16_t otherSide, uint16_t unitID, uint16_t otherUnitID)
{
    if (VictoryManager* manager = FindWeaponSideManager(side))
        manager->RecordUnitEvent(otherSide, gam2arena::FindUnit(unitID), otherUnitID);
}

}  // namespace unit2gam_calls

VictoryManager* unit2gam::GetVictoryManager(uint16_t sideID)
{
    if (InstalledSideManager() == nullptr) {
        FatalError("unit2gam::GetVictoryManager : sideMan is NULL");
        return nullptr;
    }
    const Side* const side = FindInstalledSide(sideID);
    if (side == nullptr) {
        FatalError("unit2gam::GetVictoryManager : side is NULL");
        return nullptr;
    }
    return side->GetVictoryManager();
}

void unit2gam::CheckVictoryConditionsOfSides(uint16_t unitID)
{
    Unit* unit = nullptr;
    if (unitID != 0) {
        unit = gam2arena::FindUnit(unitID);
        if (unit == nullptr)
            return;
    }
    if (!VisitManagers("unit2gam::CheckVictoryConditions", [unit](VictoryManager& m) { m.Evaluate(unit); }))
        return;
    CheckAllUnitsLost();
}

void unit2gam::RecordKindLossOfSides(uint16_t loserSide, uint16_t platformID, uint16_t typeLetter, uint16_t count)
{
    if (count == 0)
        return;
    VisitManagers("unit2gam::CheckVictoryConditions2", [=](VictoryManager& m) {
        m.RecordKindLoss(platformID, typeLetter, loserSide, count);
    });
}

void unit2gam::CheckAllUnitsLost()
{
    if (gAllUnitsLostAsked || gam2arena::GetCurrentSide() != nullptr)
        return;
    const uint16_t player = Game2UI2::GetCurrentSideID();
    const UnitList* units = UnitList::GetArenaList();
    if (units == nullptr)
        return;   // no scenario running
    for (const Unit* u = units->First(); u != nullptr; u = u->GetNext()) {
        if (u->GetSideID() == player)
            return;
    }
    gAllUnitsLostAsked = true;
    ui2game::ShowMessageWindow("All of your units have been destroyed.  Would you like to continue playing?\n", 0,
                               &VictoryManager::OnVictoryAnswer);
}

void unit2gam::ResetAllUnitsLostQuestion()
{
    gAllUnitsLostAsked = false;
}

bool unit2gam::VictoryStatusText(uint16_t sideID, std::string& out)
{
    VictoryManager* manager = FindManagerQuietly(sideID);
    if (manager == nullptr)
        return false;
    std::ostringstream text;
    manager->DescribeStatus(text);
    out = text.str();
    return true;
}

std::string unit2gam::EvaluationText(uint16_t sideID, uint8_t showOutcome)
{
    std::ostringstream text;
    if (VictoryManager* manager = FindManagerQuietly(sideID))
        manager->WriteReport(showOutcome, text);
    else
        text << "There is no Victory Manager, probably because there " << "is no side." << '\n' << '\0';
    return text.str();
}

void unit2gam::ShowVictoryStatus(uint16_t sideID)
{
    std::string text;
    if (!VictoryStatusText(sideID, text))
        return;
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    if (calls.showEvaluationText != nullptr)
        calls.showEvaluationText(text.c_str());
}

void unit2gam::ShowEvaluation(uint16_t sideID, uint8_t showOutcome)
{
    const std::string text = EvaluationText(sideID, showOutcome);
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    if (calls.showEvaluationText != nullptr)
        calls.showEvaluationText(text.c_str());
}

void unit2gam::RemoveMissionEvents(uint16_t holderID, uint16_t recordID)
{
    if (MissionsCallsSeam().Get().removeMissionEvents)
        MissionsCallsSeam().Get().removeMissionEvents(holderID, recordID);
}

void unit2gam::CancelAircraftLaunches(uint16_t unitID)
{
    if (MissionsCallsSeam().Get().cancelAircraftLaunches)
        MissionsCallsSeam().Get().cancelAircraftLaunches(unitID);
}
