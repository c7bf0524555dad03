// PromptWindow.h: the small prompts that ask for one name or one number and
// apply the answer (renaming the selected unit, contact, threat zone,
// reference point or an edited mission; the count to split off in the air
// operations window; the number of weapons to allocate), and the Custom
// Difficulty Settings prompt. Each is an item-table window over a
// CommandMessage whose result routine applies the answer; Cancel, Esc or any
// other close applies nothing.
//
// The command's header carries the asking window in param1 and, for the
// prompts that are not modal, the object the answer is for in param2 (the
// unit, contact, zone, reference point or mission id as it was when the
// prompt opened): the game goes on while such a prompt is open, so each
// result routine looks that object and the asking window up again, and does
// nothing for an object that is gone.
#pragma once

#include <cstdint>

#include "core/NameString.h"

class CommandMessage;
class UI_WIDGET;

// The command codes (also the item tables they open).
constexpr uint16_t COMMAND_PROMPT = 26;
constexpr uint16_t COMMAND_CUSTOM_DIFFICULTY = 27;

// The prompt kinds of OpenPromptWindow.
constexpr uint8_t PROMPT_RENAME = 1;                   // the selected group, contact or threat zone
constexpr uint8_t PROMPT_RENAME_REFERENCE_POINT = 2;   // the selected reference point
constexpr uint8_t PROMPT_HOW_MANY_ORDER = 3;           // modal; the air operations window splits
constexpr uint8_t PROMPT_HOW_MANY_LOADOUT = 4;         // modal; the same with its chosen loadout
constexpr uint8_t PROMPT_RENAME_MISSION = 5;           // the Edit Missions window's selected mission
constexpr uint8_t PROMPT_NUMBER_OF_WEAPONS = 7;        // the weapon allocation window allocates

// What a window that asks for a count or a mission name offers the prompts:
// the air operations window (kinds 3 and 4), the Edit Missions window (kind
// 5) and the weapon allocation window (kind 7) derive from it beside their
// window class and override what they use.
class PromptAsker {
public:
    virtual ~PromptAsker() = default;

    // Kinds 3, 4 and 7: the count the prompt proposes (the air operations
    // window's proposed count, the allocation window's available number).
    virtual uint16_t ProposedCount() const { return 0; }
    // Kind 4: the loadout chosen in the window.
    virtual uint16_t ChosenLoadout() const { return 0; }
    // Kinds 3 and 4: split count aircraft off the chosen entry, with the
    // loadout when withLoadout is 1.
    virtual void SplitEntry(uint16_t /*count*/, uint16_t /*loadout*/, uint8_t /*withLoadout*/) {}
    // Kind 5: the selected mission and the text of its row; false when there
    // is none to rename.
    virtual bool SelectedMissionName(uint16_t& /*missionID*/, char (&/*name*/)[NameString::SIZE]) const
    {
        return false;
    }
    // Kind 5: renames the mission (the one selected when the prompt opened),
    // looked up again first: a mission gone meanwhile is left alone.
    virtual void ApplyNewName(uint16_t /*missionID*/, const char* /*name*/) {}
    // Kind 7: allocates count weapons; a count above the available number
    // is ignored.
    virtual void AllocateNumber(uint16_t /*count*/) {}
};

// Opens the prompt of that kind for the asking window (null for none), or
// nothing when its condition fails:
//   1  the selected object (gCurrentObjectID) is a unit the player sees: a
//      group is renamed ("Rename Group"), any other seen unit opens nothing;
//      an object not seen: the current contact record's contact on it
//      ("Rename Contact"); no object: the selected threat zone of the
//      player's side ("Rename Threat Poly");
//   2  the selected reference point of the player's side;
//   3, 4  "How many?" with the asker's proposed count, modal;
//   5  "Rename Mission" with the asker's selected mission name;
//   7  "Number of Weapons" with the asker's available number.
// Kinds 3, 4, 5 and 7 need an asker that is a PromptAsker. Any other kind
// opens nothing. Answers the window opened, or null.
UI_WIDGET* OpenPromptWindow(UI_WIDGET* asker, uint8_t kind);

// Opens the Custom Difficulty Settings, modal, at (50, 50), showing the
// pending difficulty settings (CustomDifficulty.h); an unset word shows the
// game's setting. Answers the window, or null.
UI_WIDGET* OpenCustomDifficultySettings();

// The result routines. Each reads the command's answer, applies it and
// deletes the command.
void ApplyRenameGroup(CommandMessage* command);
void ApplyRenameContact(CommandMessage* command);
void ApplyRenameThreatPoly(CommandMessage* command);
void ApplyRenameReferencePoint(CommandMessage* command);
void ApplyHowManyOrder(CommandMessage* command);
void ApplyHowManyLoadout(CommandMessage* command);
void ApplyRenameMission(CommandMessage* command);
void ApplyNumberOfWeapons(CommandMessage* command);
// The five detection choices give the realism word (the last one on counts:
// 15, 7, 3, 1, 0), the staff checks the staff handles (the bits without a
// check keep what was shown), "Enforce Real Time" the pending flag; all
// three go to SetCustomDifficulty. "Aircraft Logistics" is set at once.
void ApplyCustomDifficultySettings(CommandMessage* command);

// A count typed into a number prompt: blanks, an optional sign and the
// leading decimal digits; no digits or a negative number give 0, and a
// number beyond 65535 gives 65535.
uint16_t PromptNumber(const char* text);
