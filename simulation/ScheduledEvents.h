// ScheduledEvents.h: the small scheduled events, each a carrier of one
// action at a game time: the member check of a group that changed sides
// (GroupMemberCheckEvent, 0x42), the player's current side record chosen
// again from a side's focus unit (SetCurrentEntryEvent, 0x51), a scenario
// message to the player of a side (GameMessageEvent, 0x52), the end of the
// scenario's time (TimesUpEvent, 0x49), the settling of a unit's towed
// arrays after a turn (TowedArrayEvent, 0x16), the player's sensor settings
// applied to a mission's units (MissionSensorsEvent, 0x56) and the move of a
// group member to its station (StationMoveEvent, 0x3F). InstallScheduledEventMakers
// gives the unit model the makers it posts them through (units/UnitEvents.h).
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/GameTime.h"

class GroupMemberCheckEvent : public Event {
public:
    GroupMemberCheckEvent() = default;
    GroupMemberCheckEvent(uint16_t groupID, GameTime due);

    // Deletes the group's other queued checks; then, for a group, drops
    // every member that is gone or whose side record differs from the
    // group's. An air base's lead first tries to take a facility member into
    // its own record (its data link with range 1, in sight and in horizon),
    // and drops it only when the records still differ. Answers false.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return groupID; }
    uint8_t TypeCode() const override { return EventCode::GROUP_MEMBER_CHECK; }
    // The same group and due time.
    Event* Clone() const override;

    // Saved form, little-endian, 7 bytes:
    //   type code u8 0x42, groupID u16, due time u32
    // Load on a short read fails the stream, changes nothing and answers
    // false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

private:
    uint16_t groupID = 0;
};

class SetCurrentEntryEvent : public Event {
public:
    SetCurrentEntryEvent() = default;
    // Due at once unless the maker sets another time.
    explicit SetCurrentEntryEvent(uint16_t sideID);

    // When sideID is the player's side, the side record of the side's focus
    // unit becomes the current one; without a side, a focus unit or its
    // record the current record is cleared. Other sides change nothing.
    // Answers false.
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::SET_CURRENT_ENTRY; }
    // The same side, due at once.
    Event* Clone() const override;

    // Saved form, little-endian, 7 bytes:
    //   type code u8 0x51, sideID u16, due time u32
    // Load on a short read fails the stream, changes nothing and answers
    // false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t GetSideID() const { return sideID; }

private:
    uint16_t sideID = 0;
};

class GameMessageEvent : public Event {
public:
    // Message class and type letter of the line shown to the player.
    static constexpr uint16_t MESSAGE_CLASS = 0x20;
    static constexpr char MESSAGE_LETTER = ' ';

    // Side 0, no text: only scenario and saved-game files make these.
    GameMessageEvent() = default;
    // For tests and editors: a message of the given bytes to side sideID.
    GameMessageEvent(uint16_t sideID, const std::string& text);

    // When sideID is the player's side, shows the text to the player, up to
    // its first zero byte. Answers false.
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::GAME_MESSAGE; }

    // Saved form, little-endian, 11 bytes and the text:
    //   type code u8 0x52, due time u32, sideID u16, text length u32, the
    //   text bytes as stored
    // A length beyond the bytes the stream still holds is refused: Load
    // reads what is there, fails the stream and answers false, never
    // reserving room for more than it has read. On any failure the event
    // keeps its old side, time and text.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t GetSideID() const { return sideID; }
    // The stored bytes (zeros included).
    const std::vector<char>& GetStoredText() const { return text; }
    // The text as shown: up to the first zero byte.
    std::string GetShownText() const;

private:
    uint16_t sideID = 0;
    std::vector<char> text;   // owned block of the stored length
};

class TimesUpEvent : public Event {
public:
    // The fatal report of a stream that is broken before the event is read.
    static constexpr const char* BROKEN_STREAM_TEXT = "TimesUpEvent(INSTREAM) : invalid loadFile";

    TimesUpEvent() = default;

    // Opens the end-of-scenario box (ui2game::RunModalWindow with 0), which
    // holds the game still until it closes. Answers false.
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::TIMES_UP; }

    // Saved form, little-endian, 5 bytes:
    //   type code u8 0x49, due time u32
    // A stream already failed when Load starts is reported as fatal
    // (BROKEN_STREAM_TEXT); Load then, like on a short read, changes nothing
    // and answers false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;
};

class TowedArrayEvent : public Event {
public:
    // Game seconds between two looks at a unit whose arrays are settling.
    static constexpr uint32_t INTERVAL = 300;
    // Above this speed (knots) a settling array lies straight again.
    static constexpr uint16_t SETTLED_ABOVE = 4;

    TowedArrayEvent() = default;
    // Not yet active; due at once unless the maker sets another time.
    explicit TowedArrayEvent(uint16_t unitID);

    // The unit model posts this after every sharp turn of a unit: its towed
    // arrays are disturbed and hear nothing until they have settled.
    // Not active: every towed array of the unit is switched off and the
    // event becomes active when there was one. Active and faster than
    // SETTLED_ABOVE: the arrays listen again (passive) and the event ends;
    // at SETTLED_ABOVE or slower they stay off. While active the unit's
    // sensor reach is refreshed and the event comes back INTERVAL seconds
    // from now (answers true); otherwise it answers false. A unit that is
    // gone ends it.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::TOWED_ARRAY; }

    // Saved form, little-endian, 8 bytes:
    //   type code u8 0x16, due time u32, active u8, unitID u16
    // Load on a short read fails the stream, changes nothing and answers
    // false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    bool IsActive() const { return active != 0; }

private:
    uint8_t active = 0;
    uint16_t unitID = 0;
};

class MissionSensorsEvent : public Event {
public:
    MissionSensorsEvent() = default;
    // Due at once. The id is the unit whose mission's units take the
    // player's sensor settings.
    explicit MissionSensorsEvent(uint16_t missionUnitID);

    // UI2SIDE::UserSetMissionUnitSensors with the id. Answers false.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return missionUnitID; }
    void SetSubject(uint16_t subject) override { missionUnitID = subject; }
    uint8_t TypeCode() const override { return EventCode::MISSION_SENSORS; }
    // The same id and due time.
    Event* Clone() const override;

    // Saved form, little-endian, 7 bytes:
    //   type code u8 0x56, id u16, due time u32
    // Load on a short read fails the stream, changes nothing and answers
    // false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

private:
    uint16_t missionUnitID = 0;
};

class StationMoveEvent : public Event {
public:
    StationMoveEvent() = default;
    StationMoveEvent(uint16_t unitID, GameTime due);

    // Deletes the unit's other queued station moves; then, when the unit is
    // a member of a group that keeps a station for it, the station moves the
    // unit there. Answers false.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::STATION_MOVE; }
    // The same unit and due time.
    Event* Clone() const override;

    // Saved form, little-endian, 7 bytes:
    //   type code u8 0x3F, unitID u16, due time u32
    // Load on a short read fails the stream, changes nothing and answers
    // false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

private:
    uint16_t unitID = 0;
};

namespace scheduled_events {
// The unit model's makers of the towed-array, current-record, station-move
// and member-check events, installed by InstallScheduledEventMakers
// (SimulationFills.h).
using StationEventMaker = Event* (*)(uint8_t typeCode, uint16_t unitID, GameTime due);
Event* MakeTowedArrayEvent(uint16_t unitID);
Event* MakeSetCurrentEntryEvent(uint16_t sideID);
// The station maker: answers the station update, move and member-check
// codes and hands every other code to the station maker installed before it.
Event* MakeStationOrCheck(uint8_t typeCode, uint16_t unitID, GameTime due);
// The station maker to install in place of `installed`: MakeStationOrCheck,
// which keeps `installed` for the other codes unless `installed` is itself
// (so a second install keeps the maker of the first).
StationEventMaker StationMakerOver(StationEventMaker installed);
}  // namespace scheduled_events
