// OptionsDialog.cpp: the game options dialog's command, built from the
// settings as they stand and read back into them.
#include "windows/OptionsDialog.h"

#include <iterator>
#include <string>

#include "bridge/InterfaceState.h"
#include "bridge/UI2SIDE.h"
#include "bridge/sndlink.h"
#include "core/CommandMessage.h"
#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "simulation/IniFile.h"
#include "simulation/MessageBoxOptOuts.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"

namespace options_dialog {

// The weapon states of the side's missions.
constexpr uint8_t WEAPONS_TIGHT = 0;
constexpr uint8_t WEAPONS_FREE = 1;
// Every mission of the current side (reading: the one the side's weapon
// state is taken from).
constexpr uint16_t ALL_MISSIONS = 0;

// The sound flags the dialog rebuilds: voices, the flag that nothing else
// sets back, and sounds and music.
constexpr uint8_t SOUND_FLAGS_REBUILT = 0x07;

int8_t On(bool on)
{
    return on ? 1 : 0;
}

static_assert(std::size(OPTIONS_MESSAGE_STORED) == MESSAGE_BOX_KINDS, "one opt-out file per message-box toggle");

// Keeps a message-box toggle for the next runs (its opt-out file made while
// it is off); the message log says so when the file cannot be made or removed.
void KeepBoxChoice(int kind, bool on)
{
    if (KeepMessageBoxOptOut(kind, !on))
        return;
    const std::string line = "The message box choice could not be kept in " + MessageBoxOptOutPath(kind) + ".";
    PostToMessageLog(line.c_str());
}

}  // namespace options_dialog

UI_WIDGET* OpenOptionsDialog()
{
    auto* command = new CommandMessage(COMMAND_GAME_OPTIONS, 0, 0, 0, &ApplyOptions, nullptr);

    const uint16_t staff = gIniSettings.executiveOfficerAssistance;
    for (const uint16_t bit : OPTIONS_STAFF_BITS)
        command->AddToggle(options_dialog::On((staff & bit) != 0), 0);

    const bool tight = UI2SIDE::GetMissionSetting(options_dialog::ALL_MISSIONS) == options_dialog::WEAPONS_TIGHT;
    command->AddChoice(options_dialog::On(tight), 0);
    command->AddChoice(options_dialog::On(!tight), 0);

    for (const uint16_t shown : OPTIONS_MESSAGE_SHOWN)
        command->AddToggle(options_dialog::On((gMessageMask & shown) != 0), 0);

    command->AddToggle(options_dialog::On(gInterface != nullptr && gInterface->animations != 0), 0);
    command->AddToggle(options_dialog::On(gAnimationPersist != 0), 0);
    command->AddToggle(options_dialog::On(sndlink::TestSoundFlags(sndlink::FLAG_GAME_SOUNDS) != 0), 0);
    command->AddToggle(options_dialog::On(sndlink::TestSoundFlags(sndlink::FLAG_MESSAGE_SOUNDS) != 0), 0);

    const std::string title = ResourceString(GAME_OPTIONS_TITLE_TEXT);
    return OpenItemTableWindowAt(title.c_str(), COMMAND_GAME_OPTIONS, GAME_OPTIONS_LEFT, GAME_OPTIONS_TOP, command,
                                 0);
}

void ApplyOptions(CommandMessage* command)
{
    command->FirstArgument();

    uint16_t staff = 0;
    for (const uint16_t bit : OPTIONS_STAFF_BITS)
        if (command->GetNextChar() > 0)
            staff |= bit;
    gIniSettings.executiveOfficerAssistance = staff;

    if (command->GetNextChar() > 0)
        UI2SIDE::SetMissionSetting(options_dialog::WEAPONS_TIGHT, options_dialog::ALL_MISSIONS);
    if (command->GetNextChar() > 0)
        UI2SIDE::SetMissionSetting(options_dialog::WEAPONS_FREE, options_dialog::ALL_MISSIONS);

    uint16_t mask = 0;
    for (int kind = 0; kind < MESSAGE_BOX_KINDS; ++kind) {
        const bool on = command->GetNextChar() > 0;
        if (on)
            mask |= OPTIONS_MESSAGE_STORED[kind];
        options_dialog::KeepBoxChoice(kind, on);
    }
    gMessageMask = mask;

    const uint8_t animations = command->GetNextChar() > 0 ? 1 : 0;
    if (gInterface != nullptr)
        gInterface->animations = animations;
    gAnimationPersist = command->GetNextChar() > 0 ? 1 : 0;

    sndlink::ClearSoundFlags(options_dialog::SOUND_FLAGS_REBUILT);
    if (command->GetNextChar() > 0)
        sndlink::SetSoundFlagBits(sndlink::FLAG_GAME_SOUNDS);
    if (command->GetNextChar() > 0)
        sndlink::SetSoundFlagBits(sndlink::FLAG_MESSAGE_SOUNDS);
    // A run that started with sound off has opened no sound device yet.
    if (sndlink::TestSoundFlags(sndlink::FLAG_GAME_SOUNDS | sndlink::FLAG_MESSAGE_SOUNDS) != 0)
        sndlink::build_sound_manager();

    delete command;
}

uint16_t MessageMaskAtStart(uint16_t iniMask)
{
    uint16_t mask = iniMask;
    for (int kind = 0; kind < MESSAGE_BOX_KINDS; ++kind)
        if (IsMessageBoxOptedOut(kind))
            mask = static_cast<uint16_t>(mask & ~OPTIONS_MESSAGE_STORED[kind]);
    return mask;
}
