// WeaponFireCalls.cpp: the callers of weapon fire's installed calls, their
// defaults, and the installed settings.
#include "engagement/WeaponFireCalls.h"

#include "core/gam2arena.h"
#include "engagement/EngagementCalls.h"
#include "units/PositionNode.h"
#include "units/UnitEvents.h"
#include "world/Nav2Game.h"

namespace {
// One set shared by the whole program; only SetWeaponFireSettings writes to it.
WeaponFireSettings gWeaponFireCallsSettings;
}  // namespace

WeaponFireSettings SetWeaponFireSettings(const WeaponFireSettings& settings)
{
    // The old values are copied before they are overwritten, so a caller can restore them by
    // passing the result back in.
    const WeaponFireSettings previous = gWeaponFireCallsSettings;
    gWeaponFireCallsSettings = settings;
    return previous;
}

const WeaponFireSettings& GetWeaponFireSettings()
{
    // This is a reference to the shared set, not a snapshot, so a later SetWeaponFireSettings
    // shows through it.
    return gWeaponFireCallsSettings;
}

namespace WeaponFire {

void PostNewUnit(const NewWeaponOrder& order)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    // A call that is not installed and a call that returns null end up in the same branch below.
    Event* const event = calls.makeNewUnitEvent != nullptr ? calls.makeNewUnitEvent(order) : nullptr;
    if (event == nullptr) {
        // The order is const, so a local copy of the pointer is handed to the deletion. The
        // caller's order.path then still points at deleted nodes and must be given a new chain
        // before the order is used again, as Fire does for each shot.
        PositionNode* path = order.path;
        DeletePositionNodes(&path);
        return;
    }
    // The path is not deleted on this route, because it was handed over with the order.
    PostOrDrop(event);
}

void PostGunFire(uint16_t weaponID, uint16_t targetID, uint16_t firingID, uint8_t count)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    // Nothing is returned, so the caller cannot tell whether a burst was made, and Fire spends the
    // rounds either way.
    if (calls.makeGunFireEvent != nullptr)
        PostOrDrop(calls.makeGunFireEvent(weaponID, targetID, firingID, count));
}

bool PostReload(const RoundTransferOrder& order)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    Event* const event = calls.makeReloadEvent != nullptr ? calls.makeReloadEvent(order) : nullptr;
    // False tells the caller that no transfer was posted.
    if (event == nullptr)
        return false;
    // The time has to be set before posting, because PostOrDrop takes the event over and may
    // delete it.
    event->SetTime(order.due);
    PostOrDrop(event);
    return true;
}

void CheckVictoryConditions2(uint8_t side, uint16_t weaponID, char letter, uint16_t count)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    // Without an installed call the count is dropped, not kept for later.
    if (calls.checkVictoryConditions2 != nullptr)
        calls.checkVictoryConditions2(side, weaponID, letter, count);
}

void RecordViolation(uint16_t side, bool hostile, uint16_t otherSide, uint16_t violatedID, uint16_t violatingID)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    if (calls.recordViolation != nullptr)
        calls.recordViolation(side, hostile, otherSide, violatedID, violatingID);
}

void RecordUnitEvent(uint16_t side, uint16_t otherSide, uint16_t unitID, uint16_t otherUnitID)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    if (calls.recordUnitEvent != nullptr)
        calls.recordUnitEvent(side, otherSide, unitID, otherUnitID);
}

bool IsContactOfPlayer(uint16_t unitID)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    // With no call installed no unit counts as a contact, which also keeps Fire from showing
    // launches.
    return calls.isContactOfPlayer != nullptr && calls.isContactOfPlayer(unitID);
}

void ShowWeaponFire(char letter, const WeaponAnnex& weapon, const LatLonPoint& at)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    if (calls.showWeaponFire != nullptr)
        calls.showWeaponFire(letter, weapon, at);
}

void ShowWeaponAnimation(char letter, const WeaponAnnex& weapon, const LatLonPoint& at)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    if (calls.showWeaponAnimation != nullptr)
        calls.showWeaponAnimation(letter, weapon, at);
}

bool PointValidForType(const LatLonPoint& point, int16_t type)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    // The two checks take their arguments in opposite order: point then type for the installed
    // call, type then point for the map.
    return calls.pointValidForType != nullptr ? calls.pointValidForType(point, type)
                                              : Nav2Game::PointValidForType(type, point);
}

uint16_t GetArenaStateWord()
{
    // Unlike its neighbours, this goes straight to the arena and has no installed call.
    return gam2arena::GetArenaStateWord();
}

}  // namespace WeaponFire
