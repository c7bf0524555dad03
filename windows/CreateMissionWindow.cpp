// CreateMissionWindow.cpp: the command the Create Mission window is built
// over, and reading the user's choice back from it into a new mission.
#include "windows/CreateMissionWindow.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "bridge/InterfaceState.h"
#include "bridge/PlayerSide.h"
#include "bridge/UI2SIDE.h"
#include "core/CommandMessage.h"
#include "units/PositionNode.h"
#include "widgets/UI_WINDOW.h"
#include "windows/EditMissionsWindow.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/MissionNames.h"

uint32_t gLastMissionType = 0;

namespace create_mission_window {

// The longest name the window gives back, in characters.
constexpr size_t NAME_LENGTH_MAX = 40;

// The twelve mission radio items in the order of their arguments.
constexpr uint32_t TYPE_ORDER[] = {
    MISSION_TYPE_TRANSIT,       MISSION_TYPE_FERRY,         MISSION_TYPE_AIR_INTERCEPT,
    MISSION_TYPE_GROUND_STRIKE, MISSION_TYPE_SHIP_STRIKE,   MISSION_TYPE_SUB_STRIKE,
    MISSION_TYPE_PATROL_AAW,    MISSION_TYPE_PATROL_ASU,    MISSION_TYPE_PATROL_ASW,
    MISSION_TYPE_SUPPORT,       MISSION_TYPE_RECON_GROUND,  MISSION_TYPE_RECON_SHIP,
};

struct TypeKind {
    uint32_t type;
    uint16_t kind;
};
constexpr TypeKind KINDS[] = {
    {MISSION_TYPE_PATROL_AAW, 1},    {MISSION_TYPE_PATROL_ASU, 2},     {MISSION_TYPE_PATROL_ASW, 3},
    {MISSION_TYPE_TRANSIT, 4},       {MISSION_TYPE_RECON_GROUND, 5},   {MISSION_TYPE_SUPPORT, 6},
    {MISSION_TYPE_RECON_SHIP, 7},    {MISSION_TYPE_AIR_INTERCEPT, 9},  {MISSION_TYPE_GROUND_STRIKE, 10},
    {MISSION_TYPE_SHIP_STRIKE, 11},  {MISSION_TYPE_SUB_STRIKE, 12},    {MISSION_TYPE_FERRY, 13},
};
constexpr uint16_t LAST_AREA_KIND = 7;
constexpr uint16_t FIRST_TARGETED_KIND = 9;

// The emission rows' bits, RAD, SON, ECM, for each column.
constexpr uint32_t PASSIVE_BITS[] = {MISSION_RADAR_PASSIVE, MISSION_SONAR_PASSIVE, MISSION_ECM_PASSIVE};
constexpr uint32_t INTERMITTENT_BITS[] = {MISSION_RADAR_INTERMITTENT, MISSION_SONAR_INTERMITTENT,
                                          MISSION_ECM_INTERMITTENT};
constexpr uint32_t ACTIVE_BITS[] = {MISSION_RADAR_ACTIVE, MISSION_SONAR_ACTIVE, MISSION_ECM_ACTIVE};

// Reads a delay field's short and the three toggles after it, adding the
// bits of the toggles that are on to flags; the field's value, within
// [0, max].
int16_t ReadColumn(CommandMessage* command, int16_t max, const uint32_t (&bits)[3], uint32_t& flags)
{
    const int16_t value = std::clamp<int16_t>(command->GetNextShort(), 0, max);
    for (uint32_t bit : bits) {
        if (command->GetNextChar() == 1)
            flags |= bit;
    }
    return value;
}

char* CopyText(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace create_mission_window

uint16_t MissionKindOfType(uint32_t missionType)
{
    for (const create_mission_window::TypeKind& row : create_mission_window::KINDS) {
        if (row.type == missionType)
            return row.kind;
    }
    return 0;
}

CreateMissionChoice ReadCreateMissionChoice(CommandMessage* command)
{
    CreateMissionChoice choice;
    command->FirstArgument();
    if (const char* name = static_cast<const char*>(command->GetNextPointer()); name != nullptr)
        choice.name.assign(name, strnlen(name, create_mission_window::NAME_LENGTH_MAX));
    for (uint32_t type : create_mission_window::TYPE_ORDER) {
        if (command->GetNextChar() == 1 && choice.missionType == 0)
            choice.missionType = type;
    }
    choice.editNow = command->GetNextChar() == 1 ? 1 : 0;

    uint32_t flags = command->GetNextChar() == 1 ? MISSION_ONE_THIRD_RULE : 0;
    const uint32_t days = static_cast<uint32_t>(create_mission_window::ReadColumn(command, MISSION_DELAY_DAYS_MAX, create_mission_window::PASSIVE_BITS, flags));
    const uint32_t hours =
        static_cast<uint32_t>(create_mission_window::ReadColumn(command, MISSION_DELAY_HOURS_MAX, create_mission_window::INTERMITTENT_BITS, flags));
    const uint32_t minutes =
        static_cast<uint32_t>(create_mission_window::ReadColumn(command, MISSION_DELAY_MINUTES_MAX, create_mission_window::ACTIVE_BITS, flags));
    choice.settings.flagBits = flags;
    choice.settings.delay = ((days * 24 + hours) * 60 + minutes) * 60;
    return choice;
}

ItemTableWindow* OpenCreateMissionWindow(UI_WIDGET* asker)
{
    auto* command = new CommandMessage(CREATE_MISSION_WINDOW, reinterpret_cast<uintptr_t>(asker), 0, 0,
                                       &ApplyCreateMission, nullptr);
    command->AddText(create_mission_window::CopyText(ProposeMissionName()));
    for (uint32_t type : create_mission_window::TYPE_ORDER)
        command->AddToggle(gLastMissionType == type ? 1 : 0, 0);
    command->AddToggle(0, 0);   // "Edit now"
    command->AddToggle(1, 0);   // "1/3 Rule"
    command->AddShort(0);       // days
    for (int row = 0; row < 3; ++row)
        command->AddToggle(1, 0);   // RAD, SON, ECM passive
    command->AddShort(0);           // hours
    for (int row = 0; row < 3; ++row)
        command->AddToggle(0, 0);   // intermittent
    command->AddShort(0);           // minutes
    for (int row = 0; row < 3; ++row)
        command->AddToggle(0, 0);   // active
    return OpenItemTableWindow("Create Mission", CREATE_MISSION_WINDOW, command, 0);
}

void ApplyCreateMission(CommandMessage* command)
{
    if (command == nullptr)
        return;
    const CreateMissionChoice choice = ReadCreateMissionChoice(command);
    delete command;

    if (choice.missionType != 0)
        gLastMissionType = choice.missionType;

    // No type chosen creates nothing (the last type stays as it was).
    const uint16_t kind = MissionKindOfType(choice.missionType);
    uint16_t missionID = 0;
    if (kind != 0 && kind <= create_mission_window::LAST_AREA_KIND) {
        missionID = UI2SIDE::CREATENEWMISSION(Game2UI2_calls::GetCurrentSideID(), choice.name.c_str(), kind,
                                              choice.settings, &gMapPickList);
        gMapPickList.DeleteAll();
        Interface::UpdateWindows(0);
    } else if (kind >= create_mission_window::FIRST_TARGETED_KIND) {
        missionID = UI2SIDE::CREATENEWMISSION(Game2UI2_calls::GetCurrentSideID(), choice.name.c_str(), kind,
                                              choice.settings, gCurrentObjectID, &gSelectedObjects);
        // The selected object goes, and with it the copy of its path.
        gCurrentObjectID = 0;
        ReplaceCurrentPath(nullptr);
        gSelectedObjects.DeleteAll();
        Interface::UpdateWindows(0);
    }

    // The editor opens only over the main map window and never twice.
    if (choice.editNow != 0 && missionID != 0)
        OpenEditMissionsWindow(missionID);
}
