// ThreatTypesDialog.cpp: the threat types dialog's command, its OK and the
// clean-up of the zone form's polygon copy.
#include "windows/ThreatTypesDialog.h"

#include <string>

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/PlayerSide.h"
#include "bridge/ThreatZones.h"
#include "bridge/UnitPaths.h"
#include "bridge/ui2game.h"
#include "core/CommandMessage.h"
#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "simulation/RequestPathEvent.h"
#include "simulation/ui2game.h"
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "windows/ErrorServices.h"
#include "windows/ItemTableWindow.h"
#include "windows/MapWindowState.h"
#include "world/Game2UI2.h"
#include "world/game2ui.h"

namespace threat_types_dialog {

// The nibble of the mask that each row of the grid sets, top to bottom.
constexpr int32_t ROW_NIBBLES[8] = {0, 7, 1, 2, 3, 4, 5, 6};
constexpr int32_t ROWS = 8;
constexpr int32_t LEVELS = 4;
constexpr int32_t BITS_PER_NIBBLE = 4;
// The side id that names the player's side.
constexpr uint16_t CURRENT_SIDE = 0;

PositionNode* PolygonOf(const CommandMessage* command)
{
    return reinterpret_cast<PositionNode*>(command->GetHeader()->param2);
}

// Adds the 32 toggles of mask and opens the window over the command.
void OpenOver(CommandMessage* command, uint32_t mask, std::string title)
{
    for (int32_t toggle = 0; toggle < THREAT_TYPE_TOGGLES; ++toggle)
        command->AddToggle((mask & ThreatTypeBit(toggle)) != 0 ? 1 : 0, 0);
    if (title.size() > THREAT_TYPES_TITLE_CHARS)
        title.resize(THREAT_TYPES_TITLE_CHARS);
    OpenItemTableWindowAt(title.c_str(), COMMAND_THREAT_TYPES, THREAT_TYPES_LEFT, THREAT_TYPES_TOP, command, 0);
}

void ApplyToUnit(uint16_t unitID, uint32_t mask)
{
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr)
        return;
    unit->defaultThreats = mask;
    // Handing the unit its own path again plans it anew against the new
    // mask. Without a path there is nothing to plan, and handing it none
    // would stop a route still being searched for it.
    PositionNode* path = Game2UI2::CopyUnitPath(unitID);
    if (path == nullptr)
        return;
    Game2UI_calls::SetUnitPath(unitID, path);
    DeletePositionNodes(&path);
}

void ApplyToZone(CommandMessage* command, uint32_t mask)
{
    CommandHeader* const header = command->GetHeader();
    const auto zoneID = static_cast<uint16_t>(header->param1);
    if (mask & THREAT_TYPE_NEUTRAL_ZONE) {
        mask &= ~THREAT_TYPE_NEUTRAL_ZONE;
        PostToMessageLog(THREAT_TYPES_NO_NEUTRAL_ZONES);
    }
    PositionNode* polygon = PolygonOf(command);
    if (mask == 0) {
        // Cleared here, so that the clean-up does not free it a second time.
        DeletePositionNodes(&polygon);
        header->param2 = 0;
    }
    if (zoneID == 0 && polygon == nullptr)
        return;
    // SetThreatPoly builds its zone from a copy; the command keeps the
    // polygon, which the clean-up frees.
    if (Game2UI_calls::SetThreatPoly(zoneID, polygon, mask, Game2UI2_calls::GetCurrentSideID()) == 0)
        gZoneEdited = 1;
    ui2game_calls::RefreshGameWindows(0);
}

}  // namespace threat_types_dialog

uint32_t ThreatTypeBit(int32_t toggle)
{
    if (toggle < 0 || toggle >= threat_types_dialog::ROWS * threat_types_dialog::LEVELS)
        return 0;
    const int32_t level = toggle / threat_types_dialog::ROWS;
    const int32_t nibble = threat_types_dialog::ROW_NIBBLES[toggle % threat_types_dialog::ROWS];
    return (uint32_t{1} << level) << (threat_types_dialog::BITS_PER_NIBBLE * nibble);
}

void OpenThreatTypesDialog()
{
    const uint16_t unitID = gCurrentObjectID;
    if (game2ui_calls::IsVisibleToPlayer(unitID)) {
        const Unit* const unit = gam2arena::FindUnit(unitID);
        if (unit == nullptr)
            return;
        auto* command =
            new CommandMessage(COMMAND_THREAT_TYPES, THREAT_TYPES_UNIT_FORM, unitID, 0, &ApplyThreatTypes, nullptr);
        threat_types_dialog::OpenOver(command, unit->defaultThreats, THREAT_TYPES_UNIT_TITLE);
        return;
    }
    if (gCurrentPath == nullptr)
        return;
    const uint16_t zoneID = gCurrentZoneID;
    const uint32_t mask = Game2UI2::GetThreatPolyType(zoneID, threat_types_dialog::CURRENT_SIDE);
    PositionNode* polygon = PositionNode::CopyChain(gCurrentPath);
    if (polygon != nullptr)
        polygon = polygon->FirstOfChain();   // the zone is the whole chain
    auto* command = new CommandMessage(COMMAND_THREAT_TYPES, zoneID, reinterpret_cast<uintptr_t>(polygon), 0,
                                       &ApplyThreatTypes, &CleanUpThreatTypes);
    threat_types_dialog::OpenOver(command, mask, ResourceString(THREAT_TYPES_ZONE_TITLE_TEXT));
}

void ApplyThreatTypes(CommandMessage* command)
{
    if (command == nullptr)
        return;
    uint32_t mask = 0;
    command->FirstArgument();
    for (int32_t toggle = 0; toggle < THREAT_TYPE_TOGGLES; ++toggle)
        if (command->GetNextChar() == 1)
            mask |= ThreatTypeBit(toggle);
    const CommandHeader* const header = command->GetHeader();
    if (header->param1 == THREAT_TYPES_UNIT_FORM)
        threat_types_dialog::ApplyToUnit(static_cast<uint16_t>(header->param2), mask);
    else
        threat_types_dialog::ApplyToZone(command, mask);
    delete command;
}

void CleanUpThreatTypes(CommandMessage* command)
{
    if (command == nullptr)
        return;
    PositionNode* polygon = threat_types_dialog::PolygonOf(command);
    DeletePositionNodes(&polygon);
    command->GetHeader()->param2 = 0;
}
