// SideChoiceSteps.cpp: the real steps of the side set-up window's accept:
// the selection cleared, the Arena's player side, its orders and contact
// picture, and the bridge's calls that finish the choice.
#include "windows/SideChoiceSteps.h"

#include "bridge/ArenaAccessors.h"
#include "bridge/InterfaceState.h"
#include "bridge/LaunchList.h"
#include "bridge/ui2game.h"
#include "core/gam2arena.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/RequestPathEvent.h"
#include "simulation/ui2game.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "windows/WindowLookup.h"
#include "world/game2ui.h"

// The map selection of the side played before: the selected object and the
// further selected objects, then the path copy, its waypoint and the zone.
void SideChoiceSteps::ClearSelection()
{
    gCurrentObjectID = 0;
    gSelectedObjects.DeleteAll();
    ::ClearSelection();
}

void SideChoiceSteps::SetPlayerSide(uint16_t sideID)
{
    SideManager* const sides = gam2arena::GetSideManager();
    if (sides != nullptr && sides->GetSide(sideID) != nullptr)
        sides->SetPlayerSide(sides->GetSide(sideID));
}

void SideChoiceSteps::ClearOrders(uint16_t sideID)
{
    SideManager* const sides = gam2arena::GetSideManager();
    if (Side* const side = sides != nullptr ? sides->GetSide(sideID) : nullptr)
        side->SetClearOrders(1);
}

// The contact picture the map shows becomes the one of the side's units
// (the record of its first unit); a side without units leaves it.
void SideChoiceSteps::PlayerSideChanged(uint16_t sideID)
{
    UnitList* const units = gam2arena::GetUnitTable();
    if (units == nullptr)
        return;
    for (Unit* unit = units->First(); unit != nullptr; unit = unit->GetNext()) {
        if (unit->GetSideID() != sideID)
            continue;
        if (SideContacts* const record = gam2arena::FindSide(unit->sideEntryID)) {
            gam2arena::SetCurrentSide(record);
            return;
        }
    }
}

void SideChoiceSteps::SetShowAll(bool showAll)
{
    game2ui::SetShowAll(showAll);
}

void SideChoiceSteps::SetScenarioEditFlag(uint8_t editing)
{
    game2ui::SetScenarioEditFlag(editing);
}

void SideChoiceSteps::RegisterPlayerUnits()
{
    game2ui::RegisterPlayerUnits();
}

void SideChoiceSteps::WriteOrderOfBattle(uint16_t sideID)
{
    Game2UI2::WriteOrderOfBattle(sideID);
}

void SideChoiceSteps::RefreshGameWindows(uint8_t flag)
{
    ui2game_calls::RefreshGameWindows(flag);
}
