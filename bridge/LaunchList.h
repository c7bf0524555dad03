// LaunchList.h: the Game2UI2 calls of a side's order of battle and of the
// launch against a contact: the order-of-battle text of a side, the list of
// the player's aircraft that can be sent against a contact (a command whose
// one argument is a chain of LaunchLines, which the contact's order window
// shows and marks), and the launch of the marked aircraft as a new mission
// of the player's side. Ids are resolved anew on every call; a missing
// Arena, side, contact or unit makes a call do nothing and answer null.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Chain.h"
#include "core/ChainLink.h"
#include "core/CommandMessage.h"

// One aircraft of a launch list: the line shown (an owned copy), the mark
// the choosing window sets and the aircraft's unit id.
class LaunchLine : public ChainLink<LaunchLine> {
public:
    LaunchLine(const char* text, uint16_t unitID);
    LaunchLine(const LaunchLine&) = delete;
    LaunchLine& operator=(const LaunchLine&) = delete;

    const char* GetText() const { return text.get(); }

    uint8_t selected = 0;   // 0 when built; the choosing window sets it
    uint32_t unitID = 0;    // the aircraft's u16 unit id

private:
    std::unique_ptr<char[]> text;
};

// The launch command's one argument: it owns the chain of launch lines,
// which GetPointer (and CommandMessage::GetNextPointer) answers as a
// Chain<LaunchLine>*.
class LaunchLineArgument : public CommandArgument {
public:
    LaunchLineArgument() = default;
    int32_t GetValue() const override { return 0; }
    void SetValue(int32_t) override {}
    void* GetPointer() const override { return const_cast<Chain<LaunchLine>*>(&lines); }

    Chain<LaunchLine>& Lines() { return lines; }

private:
    Chain<LaunchLine> lines;
};

namespace Game2UI2 {

// The launch command's code.
constexpr uint16_t LAUNCH_COMMAND_CODE = 0;

// Writes the order of battle of side `sideID` (0: the player's side) into
// the launch-list text (game2ui::SetMessageText), walking the unit list once:
// each group with its member units (of the same side, no groups) and their
// aircraft records, then each unit in no group, in unit-id order. A unit
// whose group id names no group of its side is written as a unit in no
// group. Nothing happens when the side resolves to 0.
void WriteOrderOfBattle(uint16_t sideID);

// The order of battle of side `sideID` (never 0) as one text; what
// WriteOrderOfBattle hands on, before it is cut to the text's size.
std::string OrderOfBattleText(uint16_t sideID);

// A new launch command against the player's contact on unit contactID: code
// 0, first parameter the contact's unit id, result routine LaunchSelected,
// and one LaunchLineArgument listing, in unit-id order, every own unit of
// the player's current contact record that is a plane ('P') of the player's
// side whose status flags lack 0x200 (see the .cpp for the line). Null when
// there is no player side or record, no such contact, or no aircraft.
CommandMessage* BuildLaunchList(uint16_t contactID);

// The result routine of the launch command: the marked aircraft are sent
// against the contact as a new mission of the player's side
// (gam2side::OrderSideMission); nothing is ordered when none is marked. The
// command is deleted in every case (null does nothing).
void LaunchSelected(CommandMessage* command);

}  // namespace Game2UI2
