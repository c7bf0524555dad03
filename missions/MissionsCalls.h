// MissionsCalls.h: MissionsCalls, the one record of calls through which the
// missions, the sides and the victory bookkeeping reach the layers above
// them, and its installed seam. A null member takes its neutral answer
// (no event made, no side found, nothing shown, no record name); the
// wrappers of an interface module live in the file named after it
// (gam2arena.h, gam2anim.h, gam2grp.h, gam2side.h, ui2game.h, unit2gam.h),
// the others in MissionCalls.h, MissionAircraftCalls.h, SideUnitCalls.h and
// RecordNameCalls.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "annex/TimedRecord.h"
#include "core/Event.h"
#include "core/Seam.h"

class Side;
class Unit;
class VictoryManager;

// The message window's answer: the key the window was opened with (a side
// id, or 0 for the all-units-lost question) and the player's answer byte.
using VictoryAnswer = void (*)(uint16_t key, uint8_t answer);

struct MissionsCalls {
    // ---- The missions' events, sides and groups: the events the unit
    // model's makers do not cover (simulation/SimulationFills.cpp), the side
    // list (the side manager) and the bridge's parent and group calls
    // (bridge/BridgeFills.cpp: InstallSideCalls, InstallGroupCalls).
    // New events, owned by the caller; null when the class cannot be made.
    // A mission event for mission missionID of side sideID with a code, due
    // `delay` game seconds from now.
    Event* (*makeMissionEvent)(uint16_t sideID, uint16_t missionID, uint16_t code, uint32_t delay) = nullptr;
    // A set-sensors order for the unit's sensors of a type (1 radar, 5 sonar,
    // 7 ECM; 0 all) to take a mode (2 active, 3 passive), with the active
    // and passive periods (game seconds) and their jitters (percent) of an
    // intermittent cycle; all 0 for a plain order. Due at once.
    Event* (*makeSetSensorsEvent)(uint16_t unitID, uint32_t mode, uint32_t sensorType, uint16_t activePeriod,
                                  uint8_t activeJitter, uint16_t passivePeriod, uint8_t passiveJitter) = nullptr;
    // The planned attack over a chain of assignment records, which it takes
    // out of the chain; due at once.
    Event* (*makeAttackExecutionEvent)(Chain<TimedRecord>& records) = nullptr;
    // The share-contacts event (0x53) of a reporting unit; due at once.
    Event* (*makeShareContactsEvent)(uint16_t unitID) = nullptr;
    // The second unit joins the first unit's group; see gam2grp::JoinGroup.
    void (*joinGroup)(uint16_t firstUnitID, uint16_t secondUnitID, uint16_t value) = nullptr;

    // ---- The mission aircraft operations, installed by the bridge: the role
    // class of an aircraft type and loadout, the removal of a holder's queued
    // events for one aircraft record, a plane's posture and a unit's
    // capability bits (0 without the call) (bridge/BridgeFills.cpp:
    // InstallAnimationCues, the removal InstallVictoryBridgeCalls).
    uint16_t (*roleClass)(uint16_t aircraftType, uint16_t loadout) = nullptr;
    void (*removeMissionEvents)(uint16_t holderID, uint16_t recordID) = nullptr;
    void (*setPosture)(Unit& unit, uint32_t posture) = nullptr;
    uint16_t (*getCapabilities)(Unit& unit, uint16_t kind) = nullptr;

    // ---- The database name lookups of the victory descriptions, installed
    // by the windows (windows/WindowsFills.cpp, InstallRecordLookups) from
    // the scenario's and the viewer's record tables.
    // Each writes the record's name into the buffer (at most `length` bytes,
    // its zero byte included) and answers true, or answers false and leaves
    // the buffer as it was when the database has no record with that id.
    bool (*copyRecordName)(uint16_t weaponID, char* buffer, uint16_t length) = nullptr;
    bool (*copyPlaneRecordName)(uint16_t planeID, char* buffer, uint16_t length) = nullptr;
    bool (*copySubRecordName)(uint16_t subID, char* buffer, uint16_t length) = nullptr;
    bool (*copyShipRecordName)(uint16_t shipID, char* buffer, uint16_t length) = nullptr;
    bool (*copyFacilityRecordName)(uint16_t facilityID, char* buffer, uint16_t length) = nullptr;

    // ---- What a side needs: the bridge's unit reset
    // (InstallVictoryBridgeCalls, bridge/BridgeFills.cpp).
    void (*cancelAircraftLaunches)(uint16_t unitID) = nullptr;

    // ---- The victory bookkeeping: the player's message window with its
    // answer, the end-of-scenario window and picture (the bridge's window
    // services, InstallWindowServices), and the evaluation window's text pane
    // (the bridge's unit calls, InstallVictoryBridgeCalls; both in
    // bridge/BridgeFills.cpp). The sides and their victory managers are the
    // installed side manager's (InstalledSideManager, SideManager.h).
    // ui2game::ShowMessageWindow: opens a message window with the text; the
    // player's answer later calls `answer` with the key. Does not wait.
    void (*showMessageWindow)(const char* text, uint16_t key, VictoryAnswer answer) = nullptr;
    // ui2game::RunModalWindow: the modal window of that kind (0: end of
    // scenario), returning when it closes.
    void (*runModalWindow)(uint32_t kind) = nullptr;
    // ui2game::ShowEndOfGamePicture: the victory (met) or defeat picture
    // with its sound, returning when the player closes it.
    void (*showEndOfGamePicture)(uint8_t met) = nullptr;
    // The evaluation window's text pane takes a finished text.
    void (*showEvaluationText)(const char* text) = nullptr;
};

// The installed calls; Set answers the ones it replaces.
Seam<MissionsCalls>& MissionsCallsSeam();
