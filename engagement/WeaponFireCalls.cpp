// WeaponFireCalls.cpp: the installed calls of weapon fire and their
// defaults.
#include "engagement/WeaponFireCalls.h"

#include "units/PositionNode.h"
#include "units/UnitEvents.h"
#include "world/Nav2Game.h"

namespace {
WeaponFireCalls gWeaponFireCallsCalls;
WeaponFireSettings gWeaponFireCallsSettings;
}  // namespace

WeaponFireCalls SetWeaponFireCalls(const WeaponFireCalls& calls)
{
    const WeaponFireCalls previous = gWeaponFireCallsCalls;
    gWeaponFireCallsCalls = calls;
    return previous;
}

WeaponFireSettings SetWeaponFireSettings(const WeaponFireSettings& settings)
{
    const WeaponFireSettings previous = gWeaponFireCallsSettings;
    gWeaponFireCallsSettings = settings;
    return previous;
}

const WeaponFireCalls& GetWeaponFireCalls()
{
    return gWeaponFireCallsCalls;
}

const WeaponFireSettings& GetWeaponFireSettings()
{
    return gWeaponFireCallsSettings;
}

namespace WeaponFire {

void PostNewUnit(const NewWeaponOrder& order)
{
    Event* const event = gWeaponFireCallsCalls.makeNewUnitEvent != nullptr ? gWeaponFireCallsCalls.makeNewUnitEvent(order) : nullptr;
    if (event == nullptr) {
        PositionNode* path = order.path;
        DeletePositionNodes(&path);
        return;
    }
    PostOrDrop(event);
}

void PostGunFire(uint16_t weaponID, uint16_t targetID, uint16_t firingID, uint8_t count)
{
    if (gWeaponFireCallsCalls.makeGunFireEvent != nullptr)
        PostOrDrop(gWeaponFireCallsCalls.makeGunFireEvent(weaponID, targetID, firingID, count));
}

bool PostReload(const RoundTransferOrder& order)
{
    Event* const event = gWeaponFireCallsCalls.makeReloadEvent != nullptr ? gWeaponFireCallsCalls.makeReloadEvent(order) : nullptr;
    if (event == nullptr)
        return false;
    event->SetTime(order.due);
    PostOrDrop(event);
    return true;
}

void CheckVictoryConditions2(uint8_t side, uint16_t weaponID, char letter, uint16_t count)
{
    if (gWeaponFireCallsCalls.checkVictoryConditions2 != nullptr)
        gWeaponFireCallsCalls.checkVictoryConditions2(side, weaponID, letter, count);
}

void RecordViolation(uint16_t side, bool hostile, uint16_t otherSide, uint16_t violatedID, uint16_t violatingID)
{
    if (gWeaponFireCallsCalls.recordViolation != nullptr)
        gWeaponFireCallsCalls.recordViolation(side, hostile, otherSide, violatedID, violatingID);
}

void RecordUnitEvent(uint16_t side, uint16_t otherSide, uint16_t unitID, uint16_t otherUnitID)
{
    if (gWeaponFireCallsCalls.recordUnitEvent != nullptr)
        gWeaponFireCallsCalls.recordUnitEvent(side, otherSide, unitID, otherUnitID);
}

bool IsContactOfPlayer(uint16_t unitID)
{
    return gWeaponFireCallsCalls.isContactOfPlayer != nullptr && gWeaponFireCallsCalls.isContactOfPlayer(unitID);
}

void ShowWeaponFire(char letter, const WeaponAnnex& weapon, const LatLonPoint& at)
{
    if (gWeaponFireCallsCalls.showWeaponFire != nullptr)
        gWeaponFireCallsCalls.showWeaponFire(letter, weapon, at);
}

void ShowWeaponAnimation(char letter, const WeaponAnnex& weapon, const LatLonPoint& at)
{
    if (gWeaponFireCallsCalls.showWeaponAnimation != nullptr)
        gWeaponFireCallsCalls.showWeaponAnimation(letter, weapon, at);
}

bool PointValidForType(const LatLonPoint& point, int16_t type)
{
    return gWeaponFireCallsCalls.pointValidForType != nullptr ? gWeaponFireCallsCalls.pointValidForType(point, type)
                                               : Nav2Game::PointValidForType(type, point);
}

uint16_t GetArenaStateWord()
{
    return gWeaponFireCallsCalls.getArenaStateWord != nullptr ? gWeaponFireCallsCalls.getArenaStateWord() : 0;
}

}  // namespace WeaponFire
