// PromptWindow.cpp: the name and number prompts and the Custom Difficulty
// Settings prompt.
#include "windows/PromptWindow.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/ThreatZones.h"
#include "bridge/gam2grp.h"
#include "bridge/unit2gam.h"
#include "core/CommandMessage.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "units/AircraftLogistics.h"
#include "units/ReferencePoint.h"
#include "units/Unit.h"
#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"
#include "windows/CustomDifficulty.h"
#include "windows/GameWindow.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/PictureMessageBox.h"
#include "world/AreaPolygonList.h"
#include "world/Game2UI2.h"
#include "world/game2ui.h"

namespace prompt_window {

constexpr int32_t CUSTOM_DIFFICULTY_LEFT = 50;
constexpr int32_t CUSTOM_DIFFICULTY_TOP = 50;

// The detection choices in item order, each with the bit of the halved
// realism word it stands for.
constexpr uint16_t DETECTION_BITS[] = {8, 4, 2, 1, 0};
// The staff checks after "Enforce Real Time", in item order.
constexpr uint16_t STAFF_BITS[] = {STAFF_NAVIGATIONS, STAFF_WEAPON_ALLOCATION, STAFF_THREAT_AXES, STAFF_FORMATIONS,
                                   STAFF_FORM_AIR_PATROL};
// Must name the same bits as STAFF_BITS. ApplyCustomDifficultySettings clears these bits from the
// old word and then sets the checked ones: a bit listed only in STAFF_BITS could not be switched
// off, and one listed only here would be lost whenever the prompt is applied.
constexpr uint16_t STAFF_SHOWN =
    STAFF_NAVIGATIONS | STAFF_WEAPON_ALLOCATION | STAFF_THREAT_AXES | STAFF_FORMATIONS | STAFF_FORM_AIR_PATROL;

// A new 32-byte buffer holding text cut to a name's length.
char* NameBuffer(const char* text)
{
    // The empty parentheses zero the buffer, so a null text leaves a proper empty string.
    char* buffer = new char[NameString::SIZE]();
    if (text != nullptr)
        std::snprintf(buffer, NameString::SIZE, "%s", text);
    return buffer;
}

// Writes the proposed count as decimal text, in a buffer of the same size as a name's. The largest
// value, 65535, needs five digits and the terminator.
char* NumberBuffer(uint16_t value)
{
    char* buffer = new char[NameString::SIZE]();
    std::snprintf(buffer, NameString::SIZE, "%u", static_cast<unsigned>(value));
    return buffer;
}

// Packs all that the answer will need into one command: the asking window in param1, the object's
// id in param2, the routine that applies the answer, and the starting text as first argument. Read
// takes these apart again in the matching places, so the two must change together.
UI_WIDGET* OpenPrompt(const char* title, UI_WIDGET* asker, uintptr_t object, CommandRoutine apply, char* text,
                      uint8_t modal)
{
    auto* command = new CommandMessage(COMMAND_PROMPT, reinterpret_cast<uintptr_t>(asker), object, 0, apply, nullptr);
    command->AddText(text);
    return OpenItemTableWindow(title, COMMAND_PROMPT, command, modal);
}

// The answer of a finished prompt: its text (never null), the asking window
// and the object it was opened for.
struct Answer {
    // Read does not copy the text out of the command, so the Apply routines delete the command
    // only after their last use of the answer.
    const char* text;
    UI_WIDGET* asker;
    uintptr_t object;
};

Answer Read(CommandMessage* command)
{
    // Goes back to the first argument, where OpenPrompt put the text; the pointer read next
    // depends on this.
    command->FirstArgument();
    const auto* text = static_cast<const char*>(command->GetNextPointer());
    const CommandHeader* header = command->GetHeader();
    return {text != nullptr ? text : "", reinterpret_cast<UI_WIDGET*>(header->param1), header->param2};
}

// The asking window when it is still on the desktop (null otherwise): a
// window that closed meanwhile is never touched.
UI_WIDGET* AskerOnDesktop(UI_WIDGET* asker)
{
    if (asker == nullptr || UI_WIDGET::desktop == nullptr)
        return nullptr;
    // The asker is only compared by address and not dereferenced, because it may have been deleted
    // while the prompt was open. The search covers the desktop's own list, not the children of the
    // windows in it.
    for (UI_WIDGET* window = UI_WIDGET::desktop->First(); window != nullptr; window = AsWidget(window->next))
        if (window == asker)
            return window;
    return nullptr;
}

PromptAsker* AsAsker(UI_WIDGET* window)
{
    // Gives null for a null window and for one that does not implement PromptAsker, so callers
    // need a single test.
    return dynamic_cast<PromptAsker*>(window);
}

// After a rename: the asking map window (a zoom or formation window still on
// the desktop, not minimised) shows the new name, unless refreshing is
// suppressed.
void RefreshAsker(UI_WIDGET* asker)
{
    UI_WIDGET* window = AskerOnDesktop(asker);
    if (window == nullptr)
        return;
    const uint16_t type = window->windowType;
    const bool mapWindow = (type >= WINDOW_ZOOM_FIRST && type <= WINDOW_ZOOM_LAST) ||
                           (type >= WINDOW_FORMATION_FIRST && type <= WINDOW_FORMATION_LAST);
    if (!mapWindow || (window->status & UI_STATUS_MINIMIZED) != 0 || Interface::RefreshSuppressed())
        return;
    if (auto* gameWindow = dynamic_cast<GameWindow*>(window); gameWindow != nullptr)
        gameWindow->MapUpdate(0);
}

// The ids are 16 bits wide and were widened to fill param2, so cutting the value back gives the
// same id.
uint16_t AnsweredID(uintptr_t object)
{
    return static_cast<uint16_t>(object);
}

AreaPolygon* FindThreatPoly(uint16_t zoneID)
{
    const AreaPolygonList* zones = Game2UI2_calls::GetThreatZoneList(0);
    return zones != nullptr ? zones->Find(static_cast<int16_t>(zoneID)) : nullptr;
}

Contact* FindContact(uint16_t objectID)
{
    SideContacts* record = gam2arena::GetCurrentSide();
    return record != nullptr ? record->GetContact(objectID) : nullptr;
}

// The selection decides what is renamed, in a fixed order: an object visible to the player, then
// any other selected object as a contact, and the threat zone only when no object is selected. A
// selected object that cannot be renamed ends the search with null and does not fall through to
// the zone.
UI_WIDGET* OpenRename(UI_WIDGET* asker)
{
    const uint16_t selected = gCurrentObjectID;
    if (selected != 0 && game2ui_calls::IsVisibleToPlayer(selected)) {
        Unit* unit = gam2arena::FindUnit(selected);
        // Among visible objects only groups get a prompt; a single unit gives null.
        if (unit == nullptr || !gam2grp::IsGroup(selected))
            return nullptr;
        return OpenPrompt("Rename Group", asker, selected, &ApplyRenameGroup, NameBuffer(unit->GetName().Text()), 0);
    }
    if (selected != 0) {
        const Contact* contact = FindContact(selected);
        if (contact == nullptr)
            return nullptr;
        return OpenPrompt("Rename Contact", asker, selected, &ApplyRenameContact, NameBuffer(contact->name.Text()),
                          0);
    }
    const AreaPolygon* zone = gCurrentZoneID != 0 ? FindThreatPoly(gCurrentZoneID) : nullptr;
    if (zone == nullptr)
        return nullptr;
    return OpenPrompt("Rename Threat Poly", asker, gCurrentZoneID, &ApplyRenameThreatPoly,
                      NameBuffer(zone->name.Text()), 0);
}

UI_WIDGET* OpenRenameReferencePoint(UI_WIDGET* asker)
{
    const ReferencePoint* point = gCurrentRefPoint != 0 ? unit2gam::FindSideRecord(gCurrentRefPoint, 0) : nullptr;
    if (point == nullptr)
        return nullptr;
    return OpenPrompt("Rename Reference Point", asker, gCurrentRefPoint, &ApplyRenameReferencePoint,
                      NameBuffer(point->name.Text()), 0);
}

// Kinds 3 and 4 reach the air operations window that asked, while it is
// still on the desktop.
PromptAsker* AirOperationsAsker(UI_WIDGET* asker)
{
    UI_WIDGET* window = AskerOnDesktop(asker);
    if (window == nullptr || window->windowType != WINDOW_AIR_OPERATIONS)
        return nullptr;
    return AsAsker(window);
}

}  // namespace prompt_window

// Reads blanks, one optional sign and then digits up to the first other character. " 12abc" gives
// 12, "-5" gives 0, "70000" gives 65535, and text without leading digits gives 0.
uint16_t PromptNumber(const char* text)
{
    if (text == nullptr)
        return 0;
    // The cast matters because isspace and isdigit are undefined for negative values, which a
    // plain char above 127 can be.
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    uint32_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        // Cannot overflow: value is at most 65536 here, and 65536 * 10 + 9 fits easily in 32 bits.
        value = value * 10 + static_cast<uint32_t>(*text - '0');
        if (value > UINT16_MAX)
            value = UINT16_MAX + 1u;   // stays beyond the range however many digits follow
    }
    if (negative)
        return 0;
    return value > UINT16_MAX ? UINT16_MAX : static_cast<uint16_t>(value);
}

UI_WIDGET* OpenPromptWindow(UI_WIDGET* asker, uint8_t kind)
{
    switch (kind) {
    case PROMPT_RENAME:
        return prompt_window::OpenRename(asker);
    case PROMPT_RENAME_REFERENCE_POINT:
        return prompt_window::OpenRenameReferencePoint(asker);
    case PROMPT_HOW_MANY_ORDER:
    case PROMPT_HOW_MANY_LOADOUT: {
        const PromptAsker* window = prompt_window::AsAsker(asker);
        if (window == nullptr)
            return nullptr;
        // Both kinds show the same modal prompt and differ in the routine that takes the answer.
        // The object is 0 because neither routine reads it.
        return prompt_window::OpenPrompt("How many?", asker, 0,
                                         kind == PROMPT_HOW_MANY_ORDER ? &ApplyHowManyOrder : &ApplyHowManyLoadout,
                                         prompt_window::NumberBuffer(window->ProposedCount()), 1);
    }
    case PROMPT_RENAME_MISSION: {
        const PromptAsker* window = prompt_window::AsAsker(asker);
        uint16_t missionID = 0;
        char name[NameString::SIZE] = {};
        // The window fills in both the id and the name; without a chosen mission it answers false
        // and no prompt opens.
        if (window == nullptr || !window->SelectedMissionName(missionID, name))
            return nullptr;
        // Ends the text within the array whatever the window wrote, since NameBuffer reads up to a
        // terminator.
        name[NameString::MAX_LENGTH] = '\0';
        return prompt_window::OpenPrompt("Rename Mission", asker, missionID, &ApplyRenameMission, prompt_window::NameBuffer(name), 0);
    }
    case PROMPT_NUMBER_OF_WEAPONS: {
        const PromptAsker* window = prompt_window::AsAsker(asker);
        if (window == nullptr)
            return nullptr;
        return prompt_window::OpenPrompt("Number of Weapons", asker, 0, &ApplyNumberOfWeapons, prompt_window::NumberBuffer(window->ProposedCount()),
                                         0);
    }
    default:
        return nullptr;
    }
}

void ApplyRenameGroup(CommandMessage* command)
{
    const prompt_window::Answer answer = prompt_window::Read(command);
    // The prompt is not modal, so the group may be gone by now; it is looked up afresh by id, and
    // a missing one drops the answer.
    if (Unit* unit = gam2arena::FindUnit(prompt_window::AnsweredID(answer.object)); unit != nullptr) {
        unit->SetName(answer.text);
        unit->UpdateLabel();
        prompt_window::RefreshAsker(answer.asker);
    }
    // Stands outside the test, so the command is freed whether or not the group was found. The
    // other Apply routines do the same.
    delete command;
}

void ApplyRenameContact(CommandMessage* command)
{
    const prompt_window::Answer answer = prompt_window::Read(command);
    if (Contact* contact = prompt_window::FindContact(prompt_window::AnsweredID(answer.object)); contact != nullptr) {
        contact->name.Set(answer.text);
        prompt_window::RefreshAsker(answer.asker);
    }
    delete command;
}

void ApplyRenameThreatPoly(CommandMessage* command)
{
    const prompt_window::Answer answer = prompt_window::Read(command);
    if (AreaPolygon* zone = prompt_window::FindThreatPoly(prompt_window::AnsweredID(answer.object)); zone != nullptr) {
        // The zone's name is the text and one blank, cut to the field.
        char name[NameString::SIZE] = {};
        std::snprintf(name, sizeof name, "%s ", answer.text);
        zone->name.Set(name);
        prompt_window::RefreshAsker(answer.asker);
    }
    delete command;
}

void ApplyRenameReferencePoint(CommandMessage* command)
{
    const prompt_window::Answer answer = prompt_window::Read(command);
    if (ReferencePoint* point = unit2gam::FindSideRecord(prompt_window::AnsweredID(answer.object), 0); point != nullptr) {
        point->name.Set(answer.text);
        point->MakeLabel();
        prompt_window::RefreshAsker(answer.asker);
    }
    delete command;
}

void ApplyHowManyOrder(CommandMessage* command)
{
    const prompt_window::Answer answer = prompt_window::Read(command);
    if (PromptAsker* window = prompt_window::AirOperationsAsker(answer.asker); window != nullptr)
        window->SplitEntry(PromptNumber(answer.text), 0, 0);
    delete command;
}

void ApplyHowManyLoadout(CommandMessage* command)
{
    const prompt_window::Answer answer = prompt_window::Read(command);
    // Unlike the plain order, this passes the loadout chosen in the window at the time of the
    // answer, with 1 as last argument.
    if (PromptAsker* window = prompt_window::AirOperationsAsker(answer.asker); window != nullptr)
        window->SplitEntry(PromptNumber(answer.text), window->ChosenLoadout(), 1);
    delete command;
}

void ApplyRenameMission(CommandMessage* command)
{
    const prompt_window::Answer answer = prompt_window::Read(command);
    // The desktop search has to come before the cast, because dynamic_cast reads the object and
    // must not meet a deleted window.
    if (PromptAsker* window = prompt_window::AsAsker(prompt_window::AskerOnDesktop(answer.asker)); window != nullptr)
        window->ApplyNewName(prompt_window::AnsweredID(answer.object), answer.text);
    delete command;
}

void ApplyNumberOfWeapons(CommandMessage* command)
{
    const prompt_window::Answer answer = prompt_window::Read(command);
    if (PromptAsker* window = prompt_window::AsAsker(prompt_window::AskerOnDesktop(answer.asker)); window != nullptr)
        window->AllocateNumber(PromptNumber(answer.text));
    delete command;
}

UI_WIDGET* OpenCustomDifficultySettings()
{
    const CustomDifficulty pending = GetCustomDifficulty();
    // A pending choice goes before the running game's value, so reopening the prompt shows what
    // was last set.
    const uint16_t realism = pending.realismLevel != DIFFICULTY_UNSET ? pending.realismLevel : GameRealismLevel();
    const uint16_t staff = pending.staffHandles != DIFFICULTY_UNSET ? pending.staffHandles : GameStaffHandles();
    // Turns a realism word of the form 2 * bit - 1 back into its bit: 15 gives 8, 7 gives 4, 3
    // gives 2 and 1 gives 1. The real-time bit does not disturb this: 0x107 gives 0x84, which
    // still holds bit 4 and none of the other choices.
    const uint32_t level = (static_cast<uint32_t>(realism) + 1) / 2;
    const uint16_t detection = realism & static_cast<uint16_t>(~REALISM_REAL_TIME);

    // The shown staff handles travel in param2, so that the bits without a
    // check of their own come back unchanged.
    auto* command = new CommandMessage(COMMAND_CUSTOM_DIFFICULTY, 0, staff, 0, &ApplyCustomDifficultySettings, nullptr);
    // The entry 0 has no bit to test, so the last choice is on when the word without the real-time
    // bit is 0. The order in which toggles are added here and below is the order in which
    // ApplyCustomDifficultySettings reads them.
    for (const uint16_t bit : prompt_window::DETECTION_BITS)
        command->AddToggle(bit != 0 ? (level & bit) != 0 : detection == 0, 0);
    const bool enforce = pending.enforceRealTime != 0 || realism == 0 || (realism & REALISM_REAL_TIME) != 0;
    command->AddToggle(enforce, 0);
    for (const uint16_t bit : prompt_window::STAFF_BITS)
        command->AddToggle((staff & bit) != 0, 0);
    command->AddToggle(AircraftLogistics::IsOn(), 0);
    return OpenItemTableWindowAt("Custom Difficulty Settings", COMMAND_CUSTOM_DIFFICULTY, prompt_window::CUSTOM_DIFFICULTY_LEFT,
                                 prompt_window::CUSTOM_DIFFICULTY_TOP, command, 1);
}

// Reads the twelve toggles back in the order they were added: five detection choices, real time,
// five staff checks and aircraft logistics. A toggle added or moved on one side must be changed on
// the other too.
void ApplyCustomDifficultySettings(CommandMessage* command)
{
    command->FirstArgument();
    uint16_t levelBit = 0;
    // Runs through all five choices without stopping at the first hit, because each read moves on
    // by one argument and the next must be the real-time check.
    for (const uint16_t bit : prompt_window::DETECTION_BITS)
        if (command->GetNextChar() > 0)
            levelBit = bit;
    // The reverse of the halving when the prompt opened: bit 8 gives 15, bit 4 gives 7, bit 1
    // gives 1. The real-time bit is left out and travels separately as enforce.
    const uint16_t realism = levelBit != 0 ? static_cast<uint16_t>(levelBit * 2 - 1) : 0;
    const uint8_t enforce = command->GetNextChar() > 0 ? 1 : 0;
    // Starts from the word shown at opening with the five checked bits cleared, so the loop below
    // needs only to set bits.
    auto staff = static_cast<uint16_t>(command->GetHeader()->param2 & static_cast<uint16_t>(~prompt_window::STAFF_SHOWN));
    for (const uint16_t bit : prompt_window::STAFF_BITS)
        if (command->GetNextChar() > 0)
            staff |= bit;
    // Logistics is switched at once through its own setter, while the other answers go together to
    // SetCustomDifficulty.
    AircraftLogistics::SetOn(command->GetNextChar() > 0);
    SetCustomDifficulty(realism, staff, enforce);
    delete command;
}
